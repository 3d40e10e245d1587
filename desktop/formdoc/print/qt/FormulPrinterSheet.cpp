/*
 * Shows one sheet of paper at a time and keeps its child panels in step with the page records of
 * LogPagesList. A change of document, paper, scale, layers or correction ends in createPanels,
 * which discards the panels and builds them anew from the records and Layout; choosing or moving a
 * page adjusts the existing panels instead. Clicks and drags come back from the panels through
 * callbacks and are written to the page records, so those hold the state that outlives a rebuild.
 * FSheetScale, derived from the widget's size, links screen pixels with sheet positions.
 */
#include "desktop/formdoc/print/qt/FormulPrinterSheet.h"

#include "base/graphics/Scaler.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/print/qt/PrintSheets.h"
#include "desktop/formdoc/view/FormulPanel.h"

#include <QPainter>

#include <cmath>

namespace vimo::formdoc {

namespace {

// A4 portrait with 5 mm margins until a printer says otherwise (0.01 mm).
print::TPrinterMargins defaultPaper() {
    // The printable area must agree with the margins: 21000 - 2 * 500 = 20000 wide and 29700 - 2 *
    // 500 = 28700 high.
    print::TPrinterMargins m;
    m.LeftMarg = m.TopMarg = m.RightMarg = m.BottomMarg = 500;
    m.sheetWidth = 21000;
    m.sheetHeight = 29700;
    m.sheetAreaW = 20000;
    m.sheetAreaH = 28700;
    m.lpx = m.lpy = 300;
    return m;
}

} // namespace

TFormulPrinterSheet::TFormulPrinterSheet(QWidget* AOwner)
    : QWidget(AOwner), Layout(LogPagesList, TSheetPageSizes{}) {
    setAutoFillBackground(false);
    SetPaper(defaultPaper());
}

TFormulPrinterSheet::~TFormulPrinterSheet() {
    // The panels go while the other members are still alive, since their callbacks reach into this
    // object. Each one leaves the widget's child list as it dies, so QWidget does not delete it a
    // second time.
    FPanels.clear();
}

void TFormulPrinterSheet::SetFormulData(TFormulData* AData) {
    if (AData == FData)
        return;
    FPanels.clear();
    FData = AData;
    // The new page sizes must be in place before SetPaper lays the sheet out. SetPages then drops
    // the pages text of the previous document; with a null document the list ends up empty.
    Layout.SetPageSizes(FData ? DocumentPageSizes(*FData) : TSheetPageSizes{});
    SetPaper(FPaper);
    SetPages(u"");
}

void TFormulPrinterSheet::SetPaper(const print::TPrinterMargins& AMargins) {
    // Margins that are all zero stand for no printer, and the default paper is used.
    FPaper = AMargins.IsZero() ? defaultPaper() : AMargins;
    // 0.01 mm becomes 0.1 mm by integer division, so 20000 gives 2000 and a remainder below 0.1 mm
    // is dropped.
    const TRectLog area{0, 0, FPaper.sheetAreaW / 10, FPaper.sheetAreaH / 10};
    Layout.PageLeftMarg = Layout.PageTopMarg = 0;
    // Pages placed on the same printable area (a stored profile's) keep their places.
    if (area != Layout.SheetMargRectLog)
        for (int32_t i = 0; i < LogPagesList.PagesList().Count(); ++i)
            LogPagesList.PagesList().GetPagesRec(i)->NoCalcPanelPos = false;
    Layout.SheetMargRectLog = area;
    UpdateSheet();
}

void TFormulPrinterSheet::SetPages(std::u16string_view AText) {
    FPanels.clear();
    if (AText.empty())
        LogPagesList.SetPageCount(FData ? FData->PageCount() : 0);
    else
        LogPagesList.SetText(AText);
    // New sheet records take over the sheet-wide scales, so a scale set earlier survives a change
    // of the pages text.
    for (int32_t i = 0; i < LogPagesList.Count(); ++i) {
        TLogPagesRec* s = LogPagesList.GetLogPagesRec(i);
        s->Scale = Layout.Scale;
        s->ScaleHeight = Layout.ScaleHeight;
    }
    Layout.CurrentLogPage = 0;
    SetCurrentLogPage(1);
}

void TFormulPrinterSheet::SetCurrentLogPage(int32_t AValue) {
    // A number outside 1..Count falls back to the first sheet, or to 0 when there are no sheets.
    if (AValue < 1 || AValue > LogPagesList.Count())
        AValue = LogPagesList.Count() > 0 ? 1 : 0;
    Layout.CurrentLogPage = AValue;
    // Pending actions run before the panels are built, because createPanels reads the sheet's
    // scales and page positions.
    if (AValue > 0)
        Layout.DoLogPageActions(AValue);
    createPanels();
}

void TFormulPrinterSheet::SetScale(long double AValue) {
    // Kept in Layout as well, for the sheets a later SetPages creates.
    Layout.Scale = AValue;
    for (int32_t i = 0; i < LogPagesList.Count(); ++i)
        SetScaleLogPage(LogPagesList.GetLogPagesRec(i)->LogNum, AValue);
}

void TFormulPrinterSheet::SetScaleHeight(long double AValue) {
    Layout.ScaleHeight = AValue;
    for (int32_t i = 0; i < LogPagesList.Count(); ++i)
        SetScaleHeightLogPage(LogPagesList.GetLogPagesRec(i)->LogNum, AValue);
}

void TFormulPrinterSheet::SetScaleLogPage(int32_t ALogNum, long double AValue) {
    if (TLogPagesRec* s = LogPagesList.FindLogPageRec(ALogNum); s && s->Scale != AValue) {
        s->Scale = AValue;
        // Places computed for the old scale no longer fit, so the sheet's pages are released for a
        // new layout. Sheets not on show are just marked, without a rebuild.
        for (int32_t id : s->IdPages)
            if (TPagesRec* p = LogPagesList.PagesList().GetItemsById(id))
                p->NoCalcPanelPos = false;
        if (ALogNum == CurrentLogPage())
            UpdateSheet();
    }
}

void TFormulPrinterSheet::SetScaleHeightLogPage(int32_t ALogNum, long double AValue) {
    if (TLogPagesRec* s = LogPagesList.FindLogPageRec(ALogNum); s && s->ScaleHeight != AValue) {
        s->ScaleHeight = AValue;
        for (int32_t id : s->IdPages)
            if (TPagesRec* p = LogPagesList.PagesList().GetItemsById(id))
                p->NoCalcPanelPos = false;
        if (ALogNum == CurrentLogPage())
            UpdateSheet();
    }
}

void TFormulPrinterSheet::LogPagesSetAction(TLogPagesAction AAction) {
    // Nothing is redrawn here; in this class the queued actions are run by SetCurrentLogPage.
    for (int32_t i = 0; i < LogPagesList.Count(); ++i)
        LogPagesList.GetLogPagesRec(i)->AddAction(AAction);
}

QPoint TFormulPrinterSheet::toScreen(TPointLog APos) const {
    const double ox = FPaper.LeftMarg / 10.0;
    const double oy = FPaper.TopMarg / 10.0;
    // Positions count from the printable area, pixels from the paper's edge, hence the added
    // margin. With a 5 mm margin (50 units) and a scale of 0.25, x = 100 gives 150 * 0.25 = 37.5,
    // floored to 37.
    return {int(std::floor((ox + APos.x) * FSheetScale)),
            int(std::floor((oy + APos.y) * FSheetScale))};
}

QRect TFormulPrinterSheet::SheetMargRect() const {
    const QPoint tl = toScreen({0, 0});
    const QPoint br = toScreen({FPaper.sheetAreaW / 10, FPaper.sheetAreaH / 10});
    // QRect takes both corners as inside the rectangle, so it is one pixel wider and higher than
    // their difference.
    return {tl, br};
}

void TFormulPrinterSheet::createPanels() {
    // The panels hold a raw pointer to FScaler, so they must be gone before it is replaced below.
    // FPanelIds runs parallel to FPanels and is cleared with it.
    FPanels.clear();
    FPanelIds.clear();
    TLogPagesRec* s = LogPagesList.FindLogPageRec(CurrentLogPage());
    if (!FData || !s) {
        update();
        return;
    }
    // The layout has to run first: the panels below take their place from PositionLog.
    Layout.CalcPagesPosition(false, s->LogNum);
    // The scale goes to the scaler as a fraction over 10000; 0.25 becomes 2500/10000.
    const int32_t k = int32_t(std::lround(FSheetScale * 10000));
    FScaler = std::make_unique<TScaler>(k, 10000, k, 10000);
    const double scale = s->Scale > 0 ? double(s->Scale) : 100;
    const double height = s->ScaleHeight > 0 ? double(s->ScaleHeight) : 100;
    for (int32_t id : s->IdPages) {
        TPagesRec* p = LogPagesList.PagesList().GetItemsById(id);
        if (!p || p->Num < 1 || p->Num > FData->PageCount())
            continue; // a blank page shows as paper
        auto panel = std::make_unique<TFormulPanel>(this);
        panel->BevelOuter = bvNone;
        panel->MovedPanel = true;
        panel->SetSelected(p->Selected());
        panel->SetScaler(FScaler.get());
        panel->SetFormulData(FData);
        // The height scale is relative to the sheet's scale: 80 with a height of 50 gives 80 %
        // across and 40 % down.
        panel->SetScaleXY(scale, scale * height / 100);
        panel->SetActivePage(p->Num);
        panel->SetAngle(p->Angle());
        panel->UpdateLayerVisible(FActiveLayers ? &*FActiveLayers : nullptr);
        panel->SetCorrectElementList(CorrectLines());
        panel->CreatePage();
        panel->move(toScreen(p->PositionLog));
        const int32_t pageId = id;
        // Callbacks are attached after the selection and position are set, so building a panel
        // does not report a user action. They keep the page's Id and look the record up at each
        // call instead of holding a pointer to it.
        panel->OnSelected = [this, pageId](TFormulPanel* chosen) {
            if (!FSelecting)
                SelectPage(chosen->Selected() ? pageId : 0);
        };
        panel->OnMove = [this, pageId](TFormulPanel* moved) {
            if (TPagesRec* page = LogPagesList.PagesList().GetItemsById(pageId)) {
                Layout.MovePanelTo(*page, FromScreen(moved->pos()));
                if (OnPageMoved)
                    OnPageMoved();
            }
        };
        panel->show();
        FPanels.push_back(std::move(panel));
        FPanelIds.push_back(id);
    }
    update();
}

void TFormulPrinterSheet::SetActiveLayers(std::optional<TActiveLayers> AValue) {
    FActiveLayers = std::move(AValue);
    createPanels();
}

void TFormulPrinterSheet::SetUseCorrectName(std::u16string_view AValue) {
    // An unknown name counts as no correction. Name and lines are set together because
    // CorrectLines judges by the name alone.
    const int32_t at = AValue.empty() ? -1 : LayersCorrects.IndexOf(AValue);
    FUseCorrectName = at < 0 ? std::u16string() : std::u16string(AValue);
    FCorrectLines = at < 0 ? TStrings{} : LayersCorrects.GetCorrectLines(at);
    createPanels();
}

TPagesRec* TFormulPrinterSheet::ActivePage() {
    return LogPagesList.PagesList().GetItemsById(Layout.GetActivePageId());
}

void TFormulPrinterSheet::SelectPage(int32_t AId) {
    // Selecting panels from code may call OnSelected, which would come back here; the counter
    // makes those calls do nothing. It is lowered before OnPageSelected, so that handler may
    // choose another page.
    ++FSelecting;
    if (const TLogPagesRec* s = LogPagesList.FindLogPageRec(CurrentLogPage()))
        for (int32_t id : s->IdPages)
            if (TPagesRec* p = LogPagesList.PagesList().GetItemsById(id))
                p->SetSelected(id == AId);
    for (size_t i = 0; i < FPanels.size(); ++i)
        FPanels[i]->SetSelected(FPanelIds[i] == AId);
    --FSelecting;
    if (OnPageSelected)
        OnPageSelected();
}

void TFormulPrinterSheet::MoveActivePage(TPointLog APosition) {
    TPagesRec* page = ActivePage();
    if (!page)
        return;
    Layout.MovePanelTo(*page, APosition);
    // Moving the one panel is enough, no rebuild is needed. A page of the sheet without a panel
    // just has its record changed.
    for (size_t i = 0; i < FPanels.size(); ++i)
        if (FPanelIds[i] == page->Id)
            FPanels[i]->move(toScreen(APosition));
}

TPointLog TFormulPrinterSheet::FromScreen(QPoint APoint) const {
    // The reverse of toScreen, rounded to the nearest unit. At a scale of 0.25 one pixel spans 4
    // units, so a drag places a page in steps of 0.4 mm.
    return {int32_t(std::lround(APoint.x() / FSheetScale - FPaper.LeftMarg / 10.0)),
            int32_t(std::lround(APoint.y() / FSheetScale - FPaper.TopMarg / 10.0))};
}

void TFormulPrinterSheet::UpdateSheet() {
    createPanels();
}

void TFormulPrinterSheet::Replace() {
    // Unlike UpdateSheet, this releases pages on all sheets, including those placed by hand.
    for (int32_t i = 0; i < LogPagesList.PagesList().Count(); ++i)
        LogPagesList.PagesList().GetPagesRec(i)->NoCalcPanelPos = false;
    createPanels();
}

void TFormulPrinterSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect paper(0, 0, int(FPaper.sheetWidth / 10.0 * FSheetScale),
                      int(FPaper.sheetHeight / 10.0 * FSheetScale));
    // The paper covers the window colour and the frame covers the paper; the panels are child
    // widgets and appear on top of all three.
    p.fillRect(rect(), palette().window());
    p.fillRect(paper, Qt::white);
    p.setPen(QPen(Qt::red, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(SheetMargRect());
}

void TFormulPrinterSheet::resizeEvent(QResizeEvent*) {
    if (FPaper.sheetWidth <= 0 || FPaper.sheetHeight <= 0)
        return;
    const double sx = width() / (FPaper.sheetWidth / 10.0);
    const double sy = height() / (FPaper.sheetHeight / 10.0);
    // The tighter direction wins, so the whole sheet fits: 840 x 990 pixels on A4 give 840 / 2100
    // = 0.4 and 990 / 2970 = 0.333, and 0.333 is used. The lower bound keeps the divisions in
    // FromScreen away from zero.
    const double scale = std::max(0.01, std::min(sx, sy));
    // Rebuilding the panels is skipped when the resize leaves the scale as it was, as when just
    // the looser direction grows.
    if (std::abs(scale - FSheetScale) < 1e-6)
        return;
    FSheetScale = scale;
    createPanels();
}

} // namespace vimo::formdoc
