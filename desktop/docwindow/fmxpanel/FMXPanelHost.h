#pragma once

// What the sub-field panel asks of the document it edits: engine items by analytic path, the
// stored tab order, field numbers, limit texts and legal-basis texts. The engine-backed
// calculator answers through TVimoCalcPanelHost.

#include "base/resources/ResourceMan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vimo::calc {
class TPolaFormulVimoCalc;
}

namespace vimo::widgets {

struct TFMXItemInfo {
    uint16_t nrPola = 0;
    std::u16string Symbol;
    // A yes/no member of a bit group: the group's number and the member's index.
    bool BitMember = false;
    uint16_t GroupNrPola = 0;
    int32_t Index = -1;
    // A number typed as exactly this many digits (the organisation's KRS number); 0 for any
    // other item.
    uint8_t Digits = 0;
};

class IFMXPanelHost {
public:
    virtual ~IFMXPanelHost() = default;
    virtual std::optional<TFMXItemInfo> FindItemByAnalytic(std::u16string_view analytic) = 0;
    virtual std::vector<std::u16string> LastKolPor() = 0;
    // Empty when the path is unknown.
    virtual std::u16string FieldNumberOfAnalytic(std::u16string_view analytic) = 0;
    // False when the engine's limit-text export is not bound.
    virtual bool LimitTextBound() = 0;
    virtual std::u16string LimitText(std::u16string_view name) = 0;
    // Whether the item of that field number (or of member bitIndex of that bit group) is
    // enabled; nothing when there is no such item.
    virtual std::optional<bool> ItemEnabled(uint16_t nrPola, int32_t bitIndex) = 0;
    virtual const ResourceModule* Resources() = 0;
    // The legal-basis text of a code, looked up in the document's main engine form.
    virtual std::u16string LegalBasis(std::u16string_view code) = 0;
};

// The host over an engine-backed document calculator.
class TVimoCalcPanelHost : public IFMXPanelHost {
public:
    explicit TVimoCalcPanelHost(calc::TPolaFormulVimoCalc* calc) : FCalc(calc) {}
    std::optional<TFMXItemInfo> FindItemByAnalytic(std::u16string_view analytic) override;
    std::vector<std::u16string> LastKolPor() override;
    std::u16string FieldNumberOfAnalytic(std::u16string_view analytic) override;
    bool LimitTextBound() override;
    std::u16string LimitText(std::u16string_view name) override;
    std::optional<bool> ItemEnabled(uint16_t nrPola, int32_t bitIndex) override;
    const ResourceModule* Resources() override;
    std::u16string LegalBasis(std::u16string_view code) override;

private:
    calc::TPolaFormulVimoCalc* FCalc;
};

} // namespace vimo::widgets
