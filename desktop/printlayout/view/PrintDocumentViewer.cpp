/*
 * Previews one sheet as it will print: the widget draws the paper and its printable area, and
 * child panels show the small pages on top. The owner names the sheet and may supply the setup
 * through callbacks; positions come from LayoutSheetPages, the routine printing uses too. A
 * refresh has to run UpdateSize, UpdatePanels and UpdatePanelsPosition in that order, since
 * placing needs both the view scale and the panels. Mouse events on panels are passed to the same
 * handlers as those on the bare widget. CreateOrgPagesSetup keeps the basic setup in step with the
 * documents and hands out the requested pages.
 */
#include "desktop/printlayout/view/PrintDocumentViewer.h"

#include "desktop/printlayout/Zerf2Design.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/view/PagePanel.h"
#include "desktop/printlayout/view/PrintDocument.h"
#include "desktop/widgets/TickTimer.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <map>

namespace vimo::zerf2 {

// The list only points at panels and never deletes them; the viewer owns them in FOwnedPanels.
int32_t TPagePanelList::Add(TZerf2VCLCustomPagePanel* panel) {
    FItems.push_back(panel);
    return Count() - 1;
}

void TPagePanelList::Insert(int32_t index, TZerf2VCLCustomPagePanel* panel) {
    // An index below 0 inserts at the front, one past the end appends.
    index = std::clamp(index, 0, Count());
    FItems.insert(FItems.begin() + index, panel);
}

void TPagePanelList::Delete(int32_t index) {
    // An index out of range is ignored. Remove relies on this when the panel is not in the list
    // and IndexOf gives -1.
    if (index >= 0 && index < Count())
        FItems.erase(FItems.begin() + index);
}

// Returns the place the panel had, or -1 when it was not there.
int32_t TPagePanelList::Remove(TZerf2VCLCustomPagePanel* panel) {
    const int32_t i = IndexOf(panel);
    Delete(i);
    return i;
}

int32_t TPagePanelList::IndexOf(const TZerf2VCLCustomPagePanel* panel) const {
    auto it = std::find(FItems.begin(), FItems.end(), panel);
    return it == FItems.end() ? -1 : static_cast<int32_t>(it - FItems.begin());
}

// The new index is the place after the move: taking item 0 of A, B, C to 2 gives B, C, A. A bad
// index leaves the list as it was.
void TPagePanelList::Move(int32_t curIndex, int32_t newIndex) {
    if (curIndex < 0 || curIndex >= Count() || newIndex < 0 || newIndex >= Count())
        return;
    TZerf2VCLCustomPagePanel* p = FItems[static_cast<size_t>(curIndex)];
    FItems.erase(FItems.begin() + curIndex);
    FItems.insert(FItems.begin() + newIndex, p);
}

TZerf2VCLCustomPagePanel* TPagePanelList::Items(int32_t index) const {
    // Null past the end is what stops the loop in UpdatePanelsPosition when there are fewer panels
    // than pages.
    return index >= 0 && index < Count() ? FItems[static_cast<size_t>(index)] : nullptr;
}

struct TZerf2VCLCustomPrintDocumentViewer::TTimers {
    widgets::TTickTimer Cursor{500};
    widgets::TTickTimer Move{50};
    widgets::TTickTimer Update{50};
};

TZerf2VCLCustomPrintDocumentViewer::TZerf2VCLCustomPrintDocumentViewer(QWidget* parent)
    : QWidget(parent), FTimers(std::make_unique<TTimers>()) {
    // Fires once after a press that is held still, so the move cursor appears even before the
    // mouse has moved.
    FTimers->Cursor.OnTimer = [this] {
        setCursor(MovePageCursor);
        FTimers->Cursor.Stop();
    };
    // Runs once after resizing has paused and brings back the panels that resizeEvent hid.
    FTimers->Update.OnTimer = [this] {
        FTimers->Update.Stop();
        UpdatePanels();
        UpdatePanelsPosition();
    };
}

void TZerf2VCLCustomPrintDocumentViewer::SetPageLabelsVisible(bool on) {
    // An unchanged value returns here, which spares destroying and rebuilding the panels.
    if (on == FPageLabelsVisible)
        return;
    FPageLabelsVisible = on;
    UpdatePanels();
    UpdatePanelsPosition();
    update();
}

TZerf2VCLCustomPrintDocumentViewer::~TZerf2VCLCustomPrintDocumentViewer() {
    // The panels are child widgets but belong to FOwnedPanels, so they go before the QWidget base
    // deletes its remaining children.
    removePanels();
    if (FPrinter)
        FPrinter->ReleaseRef();
}

void TZerf2VCLCustomPrintDocumentViewer::SetVCLFormuls(TZerf2VCLFormuls* formuls) {
    // The panels were given the old form set, so they go before it is replaced. New ones appear at
    // the next UpdatePanels.
    removePanels();
    FVCLFormuls = formuls;
    // The basic setups describe sheets of the old documents.
    ClearBasicPagesSetup();
}

print::TKUVOLIBCustomPrinter& TZerf2VCLCustomPrintDocumentViewer::Printer() {
    if (!FPrinter) {
        FPrinter = print::CreatePrinterByClassName(u"TKUVOLIBPrinter").release();
        if (!FPrinter)
            throw PolishError(u"Brak drukarki.");
        FPrinter->AddRef();
        // The view scale depends on the paper. UpdateSize comes back to Printer() through
        // PrinterMargins, so it may run only after FPrinter is set; otherwise each call would
        // create another printer.
        UpdateSize();
    }
    return *FPrinter;
}

void TZerf2VCLCustomPrintDocumentViewer::SetPrinter(print::TKUVOLIBCustomPrinter* printer) {
    // Adding before releasing keeps the printer alive when the same one is set again. With null,
    // UpdateSize returns at once and the last scale stays.
    if (printer)
        printer->AddRef();
    if (FPrinter)
        FPrinter->ReleaseRef();
    FPrinter = printer;
    UpdateSize();
}

// Any error from the printer, a missing one included, becomes default margins, so painting and
// resizing do not throw.
print::TPrinterMargins TZerf2VCLCustomPrintDocumentViewer::PrinterMargins() {
    try {
        return Printer().GetPrinterMargins();
    } catch (...) {
        return {};
    }
}

// A setup supplied by the handler comes first; without a handler, or when it leaves null, the
// viewer's own is used. The reference is to the setup itself, so changes through it stay.
TPagesSetup& TZerf2VCLCustomPrintDocumentViewer::PagesSetup() {
    TPagesSetup* setup = nullptr;
    if (OnGetPagesSetup)
        OnGetPagesSetup(setup);
    return setup ? *setup : BasicPagesSetup();
}

void TZerf2VCLCustomPrintDocumentViewer::ClearBasicPagesSetup() {
    FBasicPagesSetup[0].Clear();
    FBasicPagesSetup[1].Clear();
}

int32_t TZerf2VCLCustomPrintDocumentViewer::GetMaxPageNum() const {
    if (!FVCLFormuls)
        return 0;
    TZerf2Formuls& f = FVCLFormuls->Formuls();
    int32_t n = 0;
    for (int32_t i = 0; i < f.DocumentCount(); ++i) {
        // A FormulDataIndex of -1 counts all documents. In dual mode the unit is a pair of pages,
        // the same unit GetSheet numbers by.
        if (FormulDataIndex != -1 && i != FormulDataIndex)
            continue;
        if (TZerf2FormulDefinition* def = f.Documents(i)->Definition())
            n += FDualPagesMode ? def->DualPagesCount() : def->DefaultPageCount();
    }
    return n;
}

// Finds the sheet with a number that runs from 1 through the documents. False past the last sheet
// ends the loop in CreateOrgPagesSetup, and the sheet argument is then left alone.
bool TZerf2VCLCustomPrintDocumentViewer::GetSheet(int32_t pageNum, int32_t formulDataIndex,
                                                  TSheetOfDocuments& sheet) const {
    if (!FVCLFormuls || pageNum < 1)
        return false;
    TZerf2Formuls& f = FVCLFormuls->Formuls();
    int32_t left = pageNum;
    for (int32_t i = 0; i < f.DocumentCount(); ++i) {
        if (formulDataIndex != -1 && i != formulDataIndex)
            continue;
        TZerf2FormulData* doc = f.Documents(i);
        TZerf2FormulDefinition* def = doc->Definition();
        if (!def)
            continue;
        const int32_t count = FDualPagesMode ? def->DualPagesCount() : def->DefaultPageCount();
        // With documents of 3 and 2 sheets, number 5 passes the first, leaves 2, and so means the
        // second sheet of the second document.
        if (left > count) {
            left -= count;
            continue;
        }
        sheet = {doc->DocID(), def->Symbol, def->Version, left, {}};
        if (FDualPagesMode) {
            const TZerf2DualPage pair = def->GetDualPages(left - 1);
            // A pair gives two definition IDs and a single page one; a filler page has ID 0.
            sheet.PageDefIDs = {pair.FirstID, pair.SecondID};
        } else {
            const TZerf2DefaultPage page = def->GetDefaultPage(left - 1);
            sheet.PageDefIDs = {page.EmptyPage ? 0 : page.PageDefID};
        }
        return true;
    }
    return false;
}

// First brings the basic setup in line with the documents, adding missing sheets and deleting
// leftover ones, then returns a new setup with the requested pages. Those pages are numbered from
// 1 within the selected document, or through the whole set when none is selected. Null without a
// form set.
std::unique_ptr<TPagesSetup>
TZerf2VCLCustomPrintDocumentViewer::CreateOrgPagesSetup(const std::vector<int32_t>& pages) {
    if (!FVCLFormuls)
        return nullptr;
    TPagesSetup& basic = BasicPagesSetup();
    // Existing sheets by document ID. Each sheet the documents need takes one entry out; what is
    // left at the end has no use any more.
    std::multimap<std::u16string, int32_t> unclaimed;
    for (int32_t i = 0; i < basic.Count(); ++i)
        unclaimed.emplace(basic.FormulDataID(i), i);
    TZerf2Formuls& f = FVCLFormuls->Formuls();
    TSheetOfDocuments sheet;
    for (int32_t p = 1; GetSheet(p, -1, sheet); ++p) {
        // A sheet already there is kept with its settings.
        if (auto it = unclaimed.find(sheet.FormulDataID); it != unclaimed.end()) {
            unclaimed.erase(it);
            continue;
        }
        // The c-th sheet of the same definition, shared.
        int32_t seen = 0, shared = -1;
        // Only sheets of the same symbol and version are counted, so for the second page of a
        // document this finds the second matching sheet. The count goes up only after both
        // comparisons hold.
        for (int32_t i = 0; i < basic.Count() && shared < 0; ++i) {
            const TRLargePages* s = basic.LargePage(i);
            if (s->FormulDefSymbol == sheet.DefSymbol && s->FormulDefVersion == sheet.DefVersion &&
                ++seen == sheet.Ordinal)
                shared = i;
        }
        if (shared >= 0) {
            const int32_t added = basic.Add(basic.LargePage(shared));
            // The layout is shared, but the entry keeps the ID of its own document, which decides
            // the data shown.
            basic.SetFormulDataID(added, sheet.FormulDataID);
            continue;
        }
        const int32_t s = basic.New();
        basic.SetFormulDataID(s, sheet.FormulDataID);
        TRLargePages* large = basic.LargePage(s);
        large->FormulDefSymbol = sheet.DefSymbol;
        large->FormulDefVersion = sheet.DefVersion;
        TZerf2FormulDefinition* def = f.FormulDefinitionBySymbol(sheet.DefSymbol, sheet.DefVersion);
        for (size_t k = 0; k < sheet.PageDefIDs.size(); ++k) {
            const int32_t id = sheet.PageDefIDs[k];
            basic.SetPageDefID(s, static_cast<int32_t>(k), id);
            // A filler or an unknown ID finds no definition, and its page keeps the angle and
            // position of a new sheet.
            auto* page =
                def && def->Graphics() && id
                    ? dynamic_cast<TZerf2PageDefinition*>(def->Graphics()->Pages().ItemByID(id))
                    : nullptr;
            if (!page)
                continue;
            basic.SetPageAngle(s, static_cast<int32_t>(k),
                               FDualPagesMode ? page->DefaultPrintRotateAngleForDualMode
                                              : page->DefaultPrintRotateAngle);
            const TRect margins =
                FDualPagesMode ? page->DefaultPrintMarginsForDualMode : page->DefaultPrintMargins;
            // The left and top default margins become the page's position.
            basic.SetPagePos(s, static_cast<int32_t>(k), {margins.Left, margins.Top});
        }
        // The defaults just written are not to count as changes made to the sheet.
        large->ClearOrgModified();
        large->ClearLastModified();
    }
    // Sheets of documents no longer there.
    std::vector<int32_t> gone;
    for (const auto& [id, index] : unclaimed)
        gone.push_back(index);
    // Highest index first, because a deletion moves the later sheets down: with 1 and 3 to go,
    // deleting 1 first would make 3 point at the wrong sheet.
    std::sort(gone.rbegin(), gone.rend());
    for (int32_t index : gone)
        basic.Delete(index);

    // Counts the sheets of the documents ahead of the selected one, in the unit of the current
    // mode.
    int32_t before = 0;
    for (int32_t i = 0; i < FormulDataIndex && i < f.DocumentCount(); ++i)
        if (TZerf2FormulDefinition* def = f.Documents(i)->Definition())
            before += FDualPagesMode ? def->DualPagesCount() : def->DefaultPageCount();
    auto result = std::make_unique<TPagesSetup>();
    for (int32_t q : pages) {
        // With 3 sheets before the selected document, its page 2 is index 4. This relies on the
        // basic setup standing in the documents' order; an index without a sheet is skipped.
        const int32_t index = (FormulDataIndex == -1 ? 0 : before) + q - 1;
        if (TRLargePages* s = basic.LargePage(index)) {
            const int32_t added = result->Add(s);
            result->SetFormulDataID(added, basic.FormulDataID(index));
        }
    }
    return result;
}

void TZerf2VCLCustomPrintDocumentViewer::UpdateSize() {
    // No printer is created just for measuring; the scale stays as it was until there is one.
    if (!FPrinter)
        return;
    const print::TPrinterMargins m = PrinterMargins();
    // Unknown paper would mean dividing by zero below.
    if (m.sheetWidth == 0 || m.sheetHeight == 0)
        return;
    const double paperW = m.sheetWidth * logicalDpiX() / 2540.0;
    const double paperH = m.sheetHeight * logicalDpiY() / 2540.0;
    // The factor at which the whole paper just fits the widget. Paper 21000 wide is 793.7 pixels
    // at 96 dpi, so in a widget 400 wide, with height to spare, it is 0.504; a print scale of 100
    // then gives 50.4 percent.
    const double f = std::min(width() / paperW, height() / paperH);
    FScaleX = f * PrintScaleX;
    FScaleY = f * PrintScaleY;
    // Centres the paper; the margin turns negative when the paper is zoomed beyond the widget.
    FMarginLeft = static_cast<int>(std::lround((width() - paperW * FScaleX / 100) / 2));
    FMarginTop = static_cast<int>(std::lround((height() - paperH * FScaleY / 100) / 2));
}

void TZerf2VCLCustomPrintDocumentViewer::currentSheet(int32_t& pageNum, int32_t& pageIndex) {
    // Without a handler the values mean no sheet: index -1 finds none and no panels are made.
    pageNum = 0;
    pageIndex = -1;
    if (OnGetPageToPrint)
        OnGetPageToPrint(pageNum, pageIndex);
}

void TZerf2VCLCustomPrintDocumentViewer::removePanels() {
    // The pointers are dropped before the panels are destroyed, so the list never holds a dead
    // one.
    FPagePanels.Clear();
    FOwnedPanels.clear();
}

// Rebuilds the panels of the current sheet from nothing. They are created hidden and without a
// place, so UpdatePanelsPosition has to follow.
void TZerf2VCLCustomPrintDocumentViewer::UpdatePanels() {
    removePanels();
    if (!FVCLFormuls)
        return;
    int32_t pageNum = 0, pageIndex = -1;
    currentSheet(pageNum, pageIndex);
    TPagesSetup& setup = PagesSetup();
    const TRLargePages* sheet = setup.LargePage(pageIndex);
    if (!sheet)
        return;
    for (size_t k = 0; k < sheet->SmallPages.size(); ++k) {
        const int32_t id = sheet->SmallPages[k].PageDefID;
        std::unique_ptr<TZerf2VCLCustomPagePanel> panel;
        // In dual mode a filler gets a panel too, so that panels and small pages keep the same
        // order; in single mode it gets none.
        if (id != 0)
            panel = std::make_unique<TZerf2VCLPagePanel>(this);
        else if (FDualPagesMode)
            panel = std::make_unique<TZerf2VCLSimulatingPagePanel>(this);
        else
            continue;
        panel->hide();
        panel->SetVCLFormuls(FVCLFormuls);
        panel->SetFormulDefSymbol(sheet->FormulDefSymbol);
        panel->SetFormulDefVersion(sheet->FormulDefVersion);
        panel->SetFormulDataID(setup.FormulDataID(pageIndex));
        panel->SetPageNum(pageNum);
        panel->SetMargins(PanelsMarginX, PanelsMarginY);
        panel->SetAdjustProp(false);
        panel->SetFieldsCorrectID(setup.FieldCorrectID(setup.FormulDataID(pageIndex)));
        panel->SetPageDefID(id);
        // Without the filter a press on a page would stay with the panel and never reach the
        // viewer's drag and click handling.
        panel->installEventFilter(this);
        // The plain pointer is stored first, because the move on the next line empties the local
        // one.
        FPagePanels.Add(panel.get());
        FOwnedPanels.push_back(std::move(panel));
    }
}

void TZerf2VCLCustomPrintDocumentViewer::UpdatePanelsPosition() {
    if (FPagePanels.Count() == 0 || !FVCLFormuls)
        return;
    int32_t pageNum = 0, pageIndex = -1;
    currentSheet(pageNum, pageIndex);
    TPagesSetup& setup = PagesSetup();
    const TRLargePages* sheet = setup.LargePage(pageIndex);
    TZerf2FormulData* doc = FVCLFormuls->Formuls().DocumentByID(setup.FormulDataID(pageIndex));
    TZerf2FormulDefinition* def = doc ? doc->Definition() : nullptr;
    if (!sheet || !def)
        return;
    // These are the rectangles paintSheet would use for the same settings, so the preview follows
    // the print.
    const std::vector<TPlacedPage> placed = LayoutSheetPages(
        *sheet, *def, PrinterMargins(), FDualPagesMode, VisibleLayersSymbols == u"dt");
    int32_t next = 0;
    for (const TPlacedPage& p : placed) {
        // Panels are matched to pages by order.
        TZerf2VCLCustomPagePanel* panel = FPagePanels.Items(next++);
        if (!panel)
            break;
        // The page's scale on paper times the view scale: 66 percent seen at 50 gives 33. Scale
        // and angle are set before GetRect is asked for the size.
        panel->SetScaleX(p.Scale.scaleX * FScaleX / 100);
        panel->SetScaleY(p.Scale.scaleY * FScaleY / 100);
        panel->SetRotateAngle(p.Angle);
        panel->SetVisibleLayersSymbols(VisibleLayersSymbols);
        const TRect r = panel->GetRect({panel->ScaleX(), panel->ScaleY()});
        // From 0.01 mm to screen pixels: 1000 at 96 dpi and a view scale of 50 is 18.9, rounded to
        // 19, plus the paper's margin.
        const int x =
            FMarginLeft +
            static_cast<int>(std::lround(p.Rect.Left * logicalDpiX() / 2540.0 * FScaleX / 100));
        const int y =
            FMarginTop +
            static_cast<int>(std::lround(p.Rect.Top * logicalDpiY() / 2540.0 * FScaleY / 100));
        // The panel is larger than its page by the panel margin on each side, so it starts that
        // much earlier and the page itself lands on x and y.
        panel->setGeometry(x - PanelsMarginX, y - PanelsMarginY,
                           r.Right - r.Left + 2 * PanelsMarginX,
                           r.Bottom - r.Top + 2 * PanelsMarginY);
        // A filler's panel is placed but stays hidden.
        if (p.PageDefID != 0)
            panel->show();
    }
}

void TZerf2VCLCustomPrintDocumentViewer::UpdateAndRepaint(bool repaint) {
    UpdateSize();
    UpdatePanels();
    UpdatePanelsPosition();
    // repaint() draws before it returns; update() queues the drawing and lets several requests
    // merge.
    if (repaint)
        this->repaint();
    else
        update();
}

void TZerf2VCLCustomPrintDocumentViewer::paintEvent(QPaintEvent*) {
    QPainter qp(this);
    qp.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
    // Without a printer just the grey background is drawn; painting must not create one.
    if (!FPrinter)
        return;
    const print::TPrinterMargins m = PrinterMargins();
    // Turns 0.01 mm into view pixels with the resolution and scale of the given axis, as
    // UpdatePanelsPosition does, so paper and panels line up.
    auto px = [&](int32_t v, bool x) {
        return static_cast<int>(std::lround(v * (x ? logicalDpiX() : logicalDpiY()) / 2540.0 *
                                            (x ? FScaleX : FScaleY) / 100));
    };
    const QColor paper(0xF6, 0xF6, 0xF6);
    qp.setPen(paper);
    qp.setBrush(paper);
    qp.drawRect(FMarginLeft, FMarginTop, px(m.sheetWidth, true), px(m.sheetHeight, false));
    // The dashed frame is the printable area, the one fitted pages are sized to.
    qp.setBrush(Qt::white);
    qp.setPen(QPen(Qt::red, 1, Qt::DashLine));
    qp.drawRect(FMarginLeft + px(m.LeftMarg, true), FMarginTop + px(m.TopMarg, false),
                px(m.sheetAreaW, true), px(m.sheetAreaH, false));
}

void TZerf2VCLCustomPrintDocumentViewer::resizeEvent(QResizeEvent* event) {
    // Each resize event restarts the wait, so the costly rebuild comes after the last one and not
    // during the drag.
    FTimers->Update.Stop();
    QWidget::resizeEvent(event);
    // With AutoSize on the timer is not started, and the panels hidden below stay so until another
    // update places them.
    if (!AutoSize)
        FTimers->Update.Start();
    for (int32_t i = 0; i < FPagePanels.Count(); ++i)
        FPagePanels.Items(i)->hide();
    // The paper follows the new size at once, ahead of the panels.
    UpdateSize();
}

void TZerf2VCLCustomPrintDocumentViewer::pressAt(QPoint point) {
    FIsMouseDown = true;
    FMousePoint = point;
    // The start point is kept apart from the current one so that releaseAt can tell a click from a
    // drag.
    FMousePointStart = point;
    FTimers->Cursor.Start();
}

void TZerf2VCLCustomPrintDocumentViewer::moveTo(QPoint point) {
    if (!FIsMouseDown)
        return;
    // The move timer runs only while the button is held and the mouse is outside the widget;
    // coming back inside stops it.
    FTimers->Move.Stop();
    if (!rect().contains(point))
        FTimers->Move.Start();
    // The first real movement shows the move cursor without waiting for the timer.
    if (point != FMousePointStart && cursor().shape() != MovePageCursor)
        setCursor(MovePageCursor);
    FMousePoint = point;
}

void TZerf2VCLCustomPrintDocumentViewer::releaseAt(QPoint p) {
    // Timers and cursor are reset even when no press was recorded, so neither can stay behind.
    FTimers->Move.Stop();
    FTimers->Cursor.Stop();
    unsetCursor();
    if (!FIsMouseDown)
        return;
    FIsMouseDown = false;
    FMousePoint = p;
    // Up to 3 pixels on each axis still count as a click: 3 across and 3 down is one, 4 across is
    // a drag. The handler gets the point of the press, not of the release.
    if (std::abs(p.x() - FMousePointStart.x()) <= 3 &&
        std::abs(p.y() - FMousePointStart.y()) <= 3 && OnMouseClick) {
        bool used = false;
        OnMouseClick(FMousePointStart, used);
    }
    // Takes the keyboard focus unless a widget inside the viewer has it.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus))
        setFocus(Qt::MouseFocusReason);
}

void TZerf2VCLCustomPrintDocumentViewer::mousePressEvent(QMouseEvent* event) {
    pressAt(event->position().toPoint());
}

void TZerf2VCLCustomPrintDocumentViewer::mouseMoveEvent(QMouseEvent* event) {
    moveTo(event->position().toPoint());
}

void TZerf2VCLCustomPrintDocumentViewer::mouseReleaseEvent(QMouseEvent* event) {
    releaseAt(event->position().toPoint());
}

void TZerf2VCLCustomPrintDocumentViewer::wheelEvent(QWheelEvent* event) {
    if (OnMouseScroll)
        OnMouseScroll(event->modifiers(), static_cast<int32_t>(event->buttons()),
                      event->angleDelta().y());
    // Accepted even without a handler, so the wheel does not scroll a parent widget.
    event->accept();
}

bool TZerf2VCLCustomPrintDocumentViewer::eventFilter(QObject* watched, QEvent* event) {
    auto* panel = dynamic_cast<TZerf2VCLCustomPagePanel*>(watched);
    // Only panels now in the list count; events of other watched objects go straight to the base
    // class.
    if (panel && FPagePanels.IndexOf(panel) >= 0) {
        const auto type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
            type == QEvent::MouseButtonRelease) {
            // The event carries the panel's own coordinates, while pressAt and the others compare
            // points across the whole viewer.
            const QPoint p =
                panel->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
            if (type == QEvent::MouseButtonPress)
                pressAt(p);
            else if (type == QEvent::MouseMove)
                moveTo(p);
            else
                releaseAt(p);
        }
    }
    // The base class does not hold the event back, so the panel handles it as well.
    return QWidget::eventFilter(watched, event);
}

} // namespace vimo::zerf2
