#pragma once

// The printer sheet on screen: one sheet of paper at a time with its document pages placed,
// scaled and turned as the sheet layout says, the printable area drawn as a red dashed frame.
// Positions are kept in 0.1 mm from the printable area's corner, as the print goes.

#include "desktop/formdoc/print/SheetLayout.h"
#include "desktop/lib/print/CustomPrinter.h"

#include <QWidget>

#include <memory>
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
};

} // namespace vimo::formdoc
