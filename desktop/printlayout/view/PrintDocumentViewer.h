#pragma once

// The print preview: one sheet as it will be printed (the paper, its printable area and the
// pages placed as the print document places them) at a zoom that fits the paper into the
// window, and the sheet setups of the documents built from their print definitions.

#include "desktop/printers/CustomPrinter.h"
#include "desktop/printlayout/view/PagesSetup.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vimo::zerf2 {

class TZerf2VCLFormuls;
class TZerf2VCLCustomPagePanel;

// Page panels held, not owned.
class TPagePanelList {
public:
    int32_t Add(TZerf2VCLCustomPagePanel* panel);
    void Insert(int32_t index, TZerf2VCLCustomPagePanel* panel);
    void Delete(int32_t index);
    int32_t Remove(TZerf2VCLCustomPagePanel* panel);
    int32_t IndexOf(const TZerf2VCLCustomPagePanel* panel) const;
    void Move(int32_t curIndex, int32_t newIndex);
    void Clear() { FItems.clear(); }
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    TZerf2VCLCustomPagePanel* Items(int32_t index) const;

private:
    std::vector<TZerf2VCLCustomPagePanel*> FItems;
};

// One sheet of the documents: the document, the sheet's ordinal in it (from 1) and the page
// definitions of its pages (0 for an empty place).
struct TSheetOfDocuments {
    std::u16string FormulDataID;
    std::u16string DefSymbol, DefVersion;
    int32_t Ordinal = 0;
    std::vector<int32_t> PageDefIDs;
};

class TZerf2VCLCustomPrintDocumentViewer : public QWidget {
public:
    explicit TZerf2VCLCustomPrintDocumentViewer(QWidget* parent = nullptr);
    ~TZerf2VCLCustomPrintDocumentViewer() override;

    TZerf2VCLFormuls* VCLFormuls() const noexcept { return FVCLFormuls; }
    // Clears both basic setups and the panels.
    void SetVCLFormuls(TZerf2VCLFormuls* formuls);
    // A paper printer of the system when none was given; one reference held.
    print::TKUVOLIBCustomPrinter& Printer();
    void SetPrinter(print::TKUVOLIBCustomPrinter* printer);
    // All zero when the printer fails.
    print::TPrinterMargins PrinterMargins();

    bool DualPagesMode() const noexcept { return FDualPagesMode; }
    void SetDualPagesMode(bool on) { FDualPagesMode = on; }
    // The shown document, -1 for all.
    int32_t FormulDataIndex = -1;
    double PrintScaleX = 100, PrintScaleY = 100;
    double ScaleX() const noexcept { return FScaleX; }
    double ScaleY() const noexcept { return FScaleY; }
    int32_t PanelsMarginX = 0, PanelsMarginY = 0;
    std::u16string VisibleLayersSymbols;
    // The paper's corner in the window.
    QPoint PaperOrigin() const noexcept { return {FMarginLeft, FMarginTop}; }

    // The current sheet: its number and its index in PagesSetup (-1 none).
    std::function<void(int32_t& pageNum, int32_t& pageIndex)> OnGetPageToPrint;
    // The setup the sheets come from; the basic one when unset or answering null.
    std::function<void(TPagesSetup*& setup)> OnGetPagesSetup;
    // A press and release within 3 pixels.
    std::function<void(QPoint clickPoint, bool& used)> OnMouseClick;
    // The wheel turned over the preview: the modifier keys, the buttons held and the distance
    // (120 a notch).
    std::function<void(Qt::KeyboardModifiers shift, int32_t keyFlags, int32_t delta)> OnMouseScroll;
    // Page labels are not drawn; switching them lays the sheet out again.
    bool PageLabelsVisible() const noexcept { return FPageLabelsVisible; }
    void SetPageLabelsVisible(bool on);
    // The cursor while a sheet is dragged.
    Qt::CursorShape MovePageCursor = Qt::ClosedHandCursor;
    // Off: a size change lays the panels out again 50 ms after it stopped.
    bool AutoSize = false;

    TPagesSetup& BasicPagesSetup() noexcept { return FBasicPagesSetup[FDualPagesMode ? 1 : 0]; }
    TPagesSetup& PagesSetup();
    void ClearBasicPagesSetup();
    // The number of sheets of the shown document, or of all documents.
    int32_t GetMaxPageNum() const;
    // The sheet with a number (1-based), counting the documents' sheets in order (only the
    // document of that index when not -1); false when there is none.
    bool GetSheet(int32_t pageNum, int32_t formulDataIndex, TSheetOfDocuments& sheet) const;
    // Builds the basic setup of the documents (keeping the sheets of documents still there,
    // sharing the sheets of one definition between its documents) and answers a setup of the
    // asked sheets of the shown document; null without documents.
    std::unique_ptr<TPagesSetup> CreateOrgPagesSetup(const std::vector<int32_t>& pages);

    int32_t PagePanelsCount() const { return FPagePanels.Count(); }
    TZerf2VCLCustomPagePanel* PagePanels(int32_t index) const { return FPagePanels.Items(index); }

    // The zoom fitting the paper, and the paper centred.
    void UpdateSize();
    // The panels of the current sheet.
    void UpdatePanels();
    void UpdatePanelsPosition();
    void UpdateAndRepaint(bool repaint);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pressAt(QPoint point);
    void moveTo(QPoint point);
    void releaseAt(QPoint point);
    struct TTimers;
    std::unique_ptr<TTimers> FTimers;
    bool FPageLabelsVisible = false;
    QPoint FMousePoint;
    void currentSheet(int32_t& pageNum, int32_t& pageIndex);
    void removePanels();

    TPagesSetup FBasicPagesSetup[2];
    bool FDualPagesMode = false;
    TZerf2VCLFormuls* FVCLFormuls = nullptr;
    print::TKUVOLIBCustomPrinter* FPrinter = nullptr;
    TPagePanelList FPagePanels;
    std::vector<std::unique_ptr<TZerf2VCLCustomPagePanel>> FOwnedPanels;
    double FScaleX = 100, FScaleY = 100;
    int FMarginLeft = 0, FMarginTop = 0;
    bool FIsMouseDown = false;
    QPoint FMousePointStart;
};

class TZerf2VCLPrintDocumentViewer : public TZerf2VCLCustomPrintDocumentViewer {
public:
    using TZerf2VCLCustomPrintDocumentViewer::TZerf2VCLCustomPrintDocumentViewer;
};

} // namespace vimo::zerf2
