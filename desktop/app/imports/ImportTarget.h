#pragma once

// The tax-return window as an import sees it: its documents, their calculators and the
// window's menus, captions and undo list. The window implements it over its frame; tests use
// a small stand-in.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::app {

using TImportLines = std::vector<std::u16string>;

class IImportTarget {
public:
    // Stops field editing and asks to save; false when the user cancelled either.
    virtual bool StopEditAndSaveQuery() = 0;
    virtual bool HasDocuments() = 0;
    // The settlement way recorded in field "65535" (the last document holding it); 0 for none.
    virtual int32_t SettlementWay() = 0;
    // The load flags of the frame and all its documents (no short engine lock, values into the
    // engine set, only non-empty values).
    virtual void SetLoadFlags(bool on) = 0;
    // Recalculates the set from scratch.
    virtual void RecalculateAll() = 0;
    // Loads a data text into this (empty) window, calculating; false when nothing was loaded.
    virtual bool LoadDataText(const TImportLines& text) = 0;
    // Opens a data text in a new tax-return window (calculated and saved after); null when no
    // window was made. The returned target belongs to the new window.
    virtual IImportTarget* OpenInNewWindow(const TImportLines& text) = 0;
    // Gives every document its caption and updates the tab captions.
    virtual void SetCaptions(bool jointly, bool separately) = 0;
    virtual std::vector<std::u16string> TabCaptions() = 0;
    // Every document's calculator loads the link-data lines.
    virtual void LoadLinkData(const TImportLines& lines) = 0;
    virtual bool HasCalculator(std::u16string_view alias) = 0;
    // Writes an amount (1/10,000 zł) into a field of the calculator of the alias.
    virtual void SetAmount(std::u16string_view alias, uint16_t field, int64_t amount) = 0;
    // Copies the non-empty fields of every document of a data text into the calculator of the
    // same alias (an import into the open set).
    virtual void MergeDataText(const TImportLines& text) = 0;
    virtual std::u16string ImportMenuCaption() = 0;
    virtual void RecordUndoStep(std::u16string_view caption) = 0;
    virtual void UpdateMenus() = 0;
    // The captions of every document window of the program.
    virtual void UpdateAllWindowCaptions() = 0;

protected:
    ~IImportTarget() = default;
};

} // namespace vimo::app
