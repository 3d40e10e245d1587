#pragma once

// The import seam over a document-window frame and its loader: what the tax-return window
// gives its import commands.

#include "desktop/app/imports/ImportTarget.h"

#include <functional>

namespace vimo::docwindow {
class TFrame_FormulWindow;
class TFormulWindowData;
} // namespace vimo::docwindow

namespace vimo::app {

class TFrameImportTarget : public IImportTarget {
public:
    TFrameImportTarget(docwindow::TFrame_FormulWindow& frame, docwindow::TFormulWindowData& data);

    bool StopEditAndSaveQuery() override;
    bool HasDocuments() override;
    int32_t SettlementWay() override;
    void SetLoadFlags(bool on) override;
    void RecalculateAll() override;
    bool LoadDataText(const TImportLines& text) override;
    IImportTarget* OpenInNewWindow(const TImportLines& text) override;
    void SetCaptions(bool jointly, bool separately) override;
    std::vector<std::u16string> TabCaptions() override;
    void LoadLinkData(const TImportLines& lines) override;
    bool HasCalculator(std::u16string_view alias) override;
    void SetAmount(std::u16string_view alias, uint16_t field, int64_t amount) override;
    void MergeDataText(const TImportLines& text) override;
    std::u16string ImportMenuCaption() override;
    void RecordUndoStep(std::u16string_view caption) override;
    void UpdateMenus() override;
    void UpdateAllWindowCaptions() override;

    // Opens a data text in a new tax-return window and gives that window's seam; the window
    // installs it.
    std::function<IImportTarget*(const TImportLines&)> OnOpenInNewWindow;

private:
    docwindow::TFrame_FormulWindow& FFrame;
    docwindow::TFormulWindowData& FData;
    // The frame's own load flags, given back when the import clears them.
    bool FSaved = false;
    bool FNoShortLock = false, FToVimoCalc = false, FOnlyNoEmpty = false;
};

} // namespace vimo::app
