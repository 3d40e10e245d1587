#pragma once

// The printer sheet on screen: one sheet of paper at a time with its document pages placed,
// scaled and turned as the sheet layout says, the printable area drawn as a red dashed frame.
// Positions are kept in 0.1 mm from the printable area's corner, as the print goes.

#include "desktop/formdoc/print/SheetLayout.h"
#include "desktop/formdoc/view/Layers.h"
#include "desktop/printers/CustomPrinter.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vimo {
class TScaler;
}

namespace vimo::formdoc {

class TFormulData;
class TFormulPanel;

class TFormulPrinterSheet : public QWidget {
public:
    explicit TFormulPrinterSheet(QWidget* AOwner = nullptr);
    ~TFormulPrinterSheet() override;

    TFormulData* FormulData() const noexcept { return FData; }
    void SetFormulData(TFormulData* AData);

    // The paper and its printable area, from the printer's margins.
    void SetPaper(const print::TPrinterMargins& AMargins);
    const print::TPrinterMargins& Paper() const noexcept { return FPaper; }

    // The pages text; empty gives one document page per sheet.
    std::u16string Pages() const { return LogPagesList.Text(); }
    void SetPages(std::u16string_view AText);
    int32_t LogPageCount() const { return LogPagesList.Count(); }
    int32_t CurrentLogPage() const noexcept { return Layout.CurrentLogPage; }
    void SetCurrentLogPage(int32_t AValue);

    // Scales of every sheet (sheet-wide) or of one sheet.
    void SetScale(long double AValue);
    void SetScaleHeight(long double AValue);
    void SetScaleLogPage(int32_t ALogNum, long double AValue);
    void SetScaleHeightLogPage(int32_t ALogNum, long double AValue);

    // The pending action goes to every sheet.
    void LogPagesSetAction(TLogPagesAction AAction);

    // Re-places and redraws the current sheet's pages.
    void UpdateSheet();
    // Lays every page out anew (after turning, whose sizes change) and redraws.
    void Replace();

    // The panels of the sheet shown, one per placed page.
    const std::vector<std::unique_ptr<TFormulPanel>>& PanelList() const noexcept { return FPanels; }
    // Screen pixels per 0.1 mm.
    double SheetScale() const noexcept { return FSheetScale; }
    // The printable area on screen.
    QRect SheetMargRect() const;

    // The page of the current sheet whose panel is chosen (a sheet's only page counts as
    // chosen); null when none is.
    TPagesRec* ActivePage();
    // Chooses one page of the current sheet by its Id (0: none) and tells OnPageSelected.
    void SelectPage(int32_t AId);
    // Puts the chosen page at a position (0.1 mm from the printable area's corner); it stays
    // there when the sheet is laid out again.
    void MoveActivePage(TPointLog APosition);
    // The position on the sheet of a point on screen.
    TPointLog FromScreen(QPoint APoint) const;
    // A panel was chosen (or its choice taken off) / dragged by the user.
    std::function<void()> OnPageSelected;
    std::function<void()> OnPageMoved;

    // The layers shown on screen and printed (sources on no layer always are); none: all.
    const std::optional<TActiveLayers>& ActiveLayers() const noexcept { return FActiveLayers; }
    void SetActiveLayers(std::optional<TActiveLayers> AValue);
    // The corrections for printing on pre-printed forms and the one in use (empty: none).
    TLayersCorrects LayersCorrects;
    const std::u16string& UseCorrectName() const noexcept { return FUseCorrectName; }
    void SetUseCorrectName(std::u16string_view AValue);
    // The lines of the correction in use; null without one.
    const TStrings* CorrectLines() const {
        return FUseCorrectName.empty() ? nullptr : &FCorrectLines;
    }

    bool BreakPrint = false;
    TLogPagesList LogPagesList;
    TSheetLayout Layout;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void createPanels();
    QPoint toScreen(TPointLog APos) const;

    TFormulData* FData = nullptr;
    print::TPrinterMargins FPaper;
    double FSheetScale = 0.25;
    std::unique_ptr<TScaler> FScaler;
    std::vector<std::unique_ptr<TFormulPanel>> FPanels;
    std::vector<int32_t> FPanelIds; // the page Id of each panel
    int32_t FSelecting = 0;
    std::optional<TActiveLayers> FActiveLayers;
    std::u16string FUseCorrectName;
    TStrings FCorrectLines;
};

} // namespace vimo::formdoc
