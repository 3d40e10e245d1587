#pragma once

// The tax-return window as the e-filing command sees it: its documents in the frame's order,
// their calculators and engine forms, the set's saving and the engine's sender. The window
// implements it over its frame; tests use a small stand-in.

#include "engine/settlement/include/SendToEDeklaracjeIntf.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vimo::app {

class IEFilingTarget {
public:
    // Stops field editing; false when the editor keeps a value that cannot be taken.
    virtual bool StopEdit() = 0;

    virtual int32_t DocumentCount() = 0;
    // A document without main documents.
    virtual bool IsMain(int32_t index) = 0;
    virtual std::u16string ID(int32_t index) = 0;
    // The ID of the document's first main document; empty for a main document.
    virtual std::u16string FirstMainID(int32_t index) = 0;
    virtual std::u16string ProjectSymbol(int32_t index) = 0;
    virtual std::u16string ShortCaption(int32_t index) = 0;
    virtual std::u16string UserCaption(int32_t index) = 0;
    // Whether the document's calculator is a per-form engine calculator; the three below are
    // asked only then.
    virtual bool HasFormCalculator(int32_t index) = 0;
    virtual std::u16string AliasSymbol(int32_t index) = 0;
    // The calculator's engine form (not referenced again; lives with the calculator).
    virtual dti::IDataTransferForm* EngineForm(int32_t index) = 0;
    // The calculator writes every visible value and the user caption into its engine form.
    virtual void SaveAnyValues(int32_t index) = 0;

    // The numeric Tag of an engine form.
    virtual uint16_t TagOf(dti::IDataTransferForm* form) = 0;
    virtual void SetTag(dti::IDataTransferForm* form, uint16_t tag) = 0;

    // A field's value, nothing when the document has no field of that name.
    virtual std::optional<std::u16string> FieldValue(int32_t index, std::u16string_view name) = 0;
    // Writes a field, creating it hidden when missing; the value keeps its letter case.
    virtual void SetHiddenField(int32_t index, std::u16string_view name,
                                std::u16string_view value) = 0;
    // Writes the gateway's reference number into the document's reference-number field (the
    // first one linked to section "EDEKLARACJE" with the symbol "NRREF") and recalculates from
    // it; nothing when the document has none.
    virtual void SetReferenceNumber(int32_t index, std::u16string_view value) = 0;

    // Recalculates a main document from scratch with all checks; the document's error notice
    // when the checks found errors.
    virtual std::optional<std::u16string> RecalculateForSending(int32_t index) = 0;
    // Recalculates every main document once more and repaints.
    virtual void RecalculateAfterSending() = 0;

    virtual bool Modified() = 0;
    virtual void SetModified(bool value) = 0;
    virtual bool HasDataFileName() = 0;
    // The set's save command; false when it was cancelled or failed.
    virtual bool Save() = 0;

    // The engine's sender for the window's set; null when the engine offers none.
    virtual ComPtr<efiling::ICustomSendToEDeklaracje> Sender() = 0;
    virtual uint64_t WindowHandle() = 0;

protected:
    ~IEFilingTarget() = default;
};

} // namespace vimo::app
