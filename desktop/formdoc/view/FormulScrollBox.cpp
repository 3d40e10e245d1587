/*
 * Shows a document as a scrolling set of page panels, one per page, which are laid out, zoomed,
 * fitted to the window, turned and dragged with the mouse. A data link drives their life:
 * activation makes them, deactivation destroys them, a change of data refreshes their fields.
 * Scale changes set the panels' scale, then place them, then set the scroll bar ranges, and a
 * moved bar places them again. That circle is held open by FSettingPosition, which blocks
 * updateRanges, and NoPanelsScale, which blocks a nested UpdatePanelsScale. A negative FScale
 * means that pages are fitted to the window. Panel coordinates are relative to the viewport, so
 * adding HPosition or VPosition gives the place in the content.
 */
#include "desktop/formdoc/view/FormulScrollBox.h"

#include "base/graphics/Geometry.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/TickTimer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vimo::formdoc {

namespace {

// Whether a window of the program is on the screen, where a cursor can be seen.
bool anyWindowOnScreen() {
    const QList<QWindow*> windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWindow* w) { return w->isExposed(); });
}

// The busy cursor while pages are made, zoomed or redrawn. Qt keeps override cursors on a
// stack, so brackets nest and the last one closed brings back the cursor of before; the
// bracket also closes when an update throws. While no window of the program is on the screen
// (the pages made and fitted as the first window opens) no one could see it, and the first
// busy cursor of a process reads the cursor theme's file (some seven million instructions of
// the start): the bracket then leaves the cursor alone.
class TBusyCursor {
public:
    // The answer is kept in FSet because windows may appear or vanish while the bracket is open.
    // Asking again at the end could pop a cursor that this bracket never pushed.
    TBusyCursor() : FSet(anyWindowOnScreen()) {
        if (FSet)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TBusyCursor() {
        if (FSet)
            QApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time and take an outer bracket's entry off Qt's
    // stack.
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;

private:
    bool FSet;
};

// Held while the panels are rescaled: a failed update must not leave the view refusing every
// later zoom, nor its scroll bars ignoring their positions.
class TPanelsScaleScope {
public:
    // Holds references to the view's own members, so the scope must not outlive the view. The flag
    // is only cleared here, at the end; raising it is left to UpdatePanelsScale.
    TPanelsScaleScope(int32_t& count, bool& settingPosition)
        : count_(count), settingPosition_(settingPosition) {
        ++count_;
    }
    ~TPanelsScaleScope() {
        settingPosition_ = false;
        --count_;
    }
    TPanelsScaleScope(const TPanelsScaleScope&) = delete;
    TPanelsScaleScope& operator=(const TPanelsScaleScope&) = delete;

private:
    int32_t& count_;
    bool& settingPosition_;
};

} // namespace

TPageNumLabel::TPageNumLabel(QWidget* parent) : QLabel(parent) {
    setAutoFillBackground(true);
}

// Keeps one entry per field, compared by pointer: a field already listed gets its frame changed in
// place and holds its position in the list.
void TControlFrameList::AddOrReplace(TFormulField* f, TControlFrame cf) {
    const int32_t i = IndexOf(f);
    if (i >= 0)
        FItems[static_cast<size_t>(i)].cf = cf;
    else
        Add(f, cf);
}

// A field that is not listed is ignored, so callers need not look first. Removal shifts later
// entries down, which matters to loops by index such as the one in DeleteAllControlFrame.
void TControlFrameList::Remove(TFormulField* f) {
    const int32_t i = IndexOf(f);
    if (i >= 0)
        FItems.erase(FItems.begin() + i);
}

int32_t TControlFrameList::IndexOf(const TFormulField* f) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Field == f)
            return static_cast<int32_t>(i);
    return -1;
}

// Gives nullptr when no panel shows the page. createPanels relies on that to find the pages that
// still need a panel, and SetActivePage to ignore an unknown page number.
TFormulPanel* TFormulPanelList::PanelByPage(int32_t PageNum) const {
    for (TFormulPanel* p : FItems)
        if (p->ActivePage() == PageNum)
            return p;
    return nullptr;
}

TFormulScrollBox::TFormulScrollBox(QWidget* AOwner)
    : QAbstractScrollArea(AOwner), DataLink(std::make_unique<TDataLink>()) {
    // The callbacks capture this, so the link has to be taken off the document before the view
    // goes; the destructor does so.
    DataLink->OnDataActivate = [this](TDataLink*) { activated(); };
    DataLink->OnDataDeactivate = [this](TDataLink*) {
        FPanelsWaiting = false;
        destroyPanels();
    };
    DataLink->OnDataChange = [this](TDataLink*) { UpdateFieldValue(); };
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

// The timer goes first because its callback uses this view and could push the drag cursor again
// after restoreCursor. The link is removed before the panels are deleted, and destroyPanels may
// safely follow an earlier call because it empties both lists.
TFormulScrollBox::~TFormulScrollBox() {
    timer1.reset();
    restoreCursor();
    if (Data)
        Data->RemoveDataLink(DataLink.get());
    destroyPanels();
}

// The old document is unlinked and its panels destroyed while Data still points to it; only then
// is the pointer switched. No panels are made here directly: they come through the link's
// activation callback.
void TFormulScrollBox::SetFormulData(TFormulData* d) {
    if (d == Data)
        return;
    if (Data)
        Data->RemoveDataLink(DataLink.get());
    FPanelsWaiting = false;
    destroyPanels();
    Data = d;
    if (Data)
        Data->AddDataLink(DataLink.get());
}

void TFormulScrollBox::activated() {
    // With PanelsWhenShown set, a hidden view only notes that panels are due and setVisible makes
    // them later. isHidden tells about the view's own state, not about whether its parents are on
    // the screen.
    FPanelsWaiting = PanelsWhenShown && isHidden();
    if (FPanelsWaiting)
        destroyPanels();
    else
        createPanels(false);
}

void TFormulScrollBox::setVisible(bool visible) {
    QAbstractScrollArea::setVisible(visible);
    // The order of the tests matters: the waiting flag is read and cleared only when the view is
    // being shown, so hiding it again does not lose the request. The document may have been closed
    // meanwhile, hence the check of Active.
    if (visible && std::exchange(FPanelsWaiting, false) && Data && Data->Active())
        createPanels(false);
}

// Captions are children of the viewport, not of their panels, so deleting the panels leaves them
// behind and they need a loop of their own.
void TFormulScrollBox::destroyPanels() {
    for (int32_t i = 0; i < PanelList.Count(); ++i)
        delete PanelList.GetPanel(i);
    PanelList.Clear();
    for (TPageNumLabel* l : PageNumControlList)
        delete l;
    PageNumControlList.clear();
}

// Fills the template by hand: the first %s takes the page, the second the count, and %% gives one
// percent sign. For page 2 of 5, "%s / %s" becomes "2 / 5". A third %s, another letter after the
// percent sign or a lone one at the end yields an empty string, which callers treat as "no usable
// text".
std::u16string TFormulScrollBox::PageCaption(int32_t page, int32_t count) const {
    const std::u16string args[2] = {IntToText(page), IntToText(count)};
    std::u16string out;
    size_t next = 0;
    const std::u16string& t = FPageNumberTemplate;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != u'%') {
            out += t[i];
            continue;
        }
        if (i + 1 < t.size() && t[i + 1] == u'%') {
            out += u'%';
            ++i;
        } else if (i + 1 < t.size() && t[i + 1] == u's' && next < 2) {
            out += args[next++];
            ++i;
        } else {
            return {}; // a template that does not format
        }
    }
    return out;
}

void TFormulScrollBox::SetPageNumberTemplate(std::u16string_view t) {
    // An empty template falls back to the bare page number, so page 3 is captioned "3".
    FPageNumberTemplate = t.empty() ? u"%s" : std::u16string(t);
    UpdatePageNumControls();
}

// With keep set, pages that already have a panel are skipped and only the missing ones are made;
// otherwise all are made anew. The running y gives each new panel a provisional place only, since
// the layout call at the end positions old and new panels together.
void TFormulScrollBox::createPanels(bool keep) {
    if (!Data)
        return;
    if (!keep)
        destroyPanels();
    const TBusyCursor busy;
    // The fitted scale depends on the sheet and the window, so in fit mode panels start at 100 and
    // UpdatePanelsScale works out the real value once all of them exist.
    const bool fit = FScale < 0;
    const double scale = fit ? 100 : FScale;
    int32_t y = FTopMarg - VPosition();
    const int32_t count = Data->PageCount();
    for (int32_t page = 1; page <= count; ++page) {
        if (PanelList.PanelByPage(page))
            continue;
        auto* panel = new TFormulPanel(viewport());
        // Listed before it is given the document: a panel that memory ran out for on the way is
        // still destroyed with the others, not left holding a document that goes.
        try {
            PanelList.Add(panel);
        } catch (...) {
            delete panel;
            throw;
        }
        panel->setVisible(fit);
        panel->SetKeepImage(PanelsKeepImage);
        panel->SetActivePage(page);
        panel->AutoSelected = false;
        panel->SetParentScrollBox(this);
        panel->MovedPanel = true;
        panel->setCursor(FPanelsCursor);
        panel->SetAngle(FAngle);
        panel->move(FLeftMarg - HPosition(), y);
        panel->SetScaleXY(scale, scale * FScaleHeight / 100);
        panel->SetFormulData(Data);
        if (PageNumberCaption) {
            auto* caption = new TPageNumLabel(viewport());
            caption->setPalette(PageNumberCaption->palette());
            caption->setFont(PageNumberCaption->font());
            const std::u16string text = PageCaption(page, count);
            // Text that failed to format is not set, so the new caption stays blank.
            if (!text.empty() || FPageNumberTemplate.empty())
                caption->setText(ToQString(text));
            caption->adjustSize();
            panel->SetPageNumControl(caption);
            PageNumControlList.push_back(caption);
            caption->move(FLeftMarg - HPosition(), y - caption->height());
            caption->show();
        }
        y = panel->y() + panel->height() + DistancePanels;
        panel->show();
    }
    if (fit)
        UpdatePanelsScale(0);
    else
        UpdatePanelsPosition();
}

void TFormulScrollBox::UpdatePageNumControls() {
    const int32_t count = PanelList.Count();
    for (int32_t i = 0; i < count; ++i) {
        TFormulPanel* p = PanelList.GetPanel(i);
        if (QLabel* l = p->PageNumControl()) {
            const std::u16string text = PageCaption(p->ActivePage(), count);
            // When the template does not format, the caption keeps the text it had instead of
            // going blank.
            if (!text.empty())
                l->setText(ToQString(text));
            l->adjustSize();
        }
    }
}

int32_t TFormulScrollBox::HPosition() const {
    return horizontalScrollBar()->value();
}

int32_t TFormulScrollBox::VPosition() const {
    return verticalScrollBar()->value();
}

// A scroll bar clamps its value to the maximum, so the maximum is raised first or the move would
// stop short. The raised limit lasts only until updateRanges next sets the range from the pages.
// Negative positions become 0.
void TFormulScrollBox::SetHPosition(int32_t v) {
    QScrollBar* bar = horizontalScrollBar();
    if (v > bar->maximum())
        bar->setMaximum(v);
    bar->setValue(std::max(v, 0));
}

void TFormulScrollBox::SetVPosition(int32_t v) {
    QScrollBar* bar = verticalScrollBar();
    if (v > bar->maximum())
        bar->setMaximum(v);
    bar->setValue(std::max(v, 0));
}

// The deltas are not used: panels are placed anew from the bars' absolute values, so rounding or
// missed steps cannot add up. Any change of a bar's value comes through here, whether made by the
// user or by SetVPosition, and OnScroll is told of both.
void TFormulScrollBox::scrollContentsBy(int, int) {
    UpdatePanelsPosition();
    if (OnScroll)
        OnScroll(this);
}

// Places panels in list order. From top to down, ColCount panels form a row and the next row
// starts below the tallest of them; otherwise ColCount panels form a column and the next starts
// right of the widest. With ColCount 2, the panels with index 1 and 3 each end a group. A ColCount
// below 1 counts as 1, which also keeps the remainder and the divisions valid.
void TFormulScrollBox::UpdatePanelsPosition() {
    const int32_t left0 = FScale >= 0 ? FLeftMarg : 2;
    const bool down = PagesArrange == pa_TopToDown;
    int32_t x = down ? left0 - HPosition() : -HPosition();
    int32_t y = down ? FTopMarg - VPosition() : DistancePanels - VPosition();
    int32_t tallest = 0, widest = 0;
    const int32_t cols = std::max(ColCount, 1);
    for (int32_t i = 0; i < PanelList.Count(); ++i) {
        TFormulPanel* p = PanelList.GetPanel(i);
        if (QLabel* caption = p->PageNumControl())
            caption->move(x, y - caption->height() - 1);
        tallest = std::max(tallest, p->height());
        widest = std::max(widest, p->width());
        p->move(x, y);
        if ((i + 1) % cols == 0) {
            if (down) {
                x = left0 - HPosition();
                y += tallest + DistancePanels;
            } else {
                x += widest + DistancePanels;
                y = DistancePanels - VPosition();
            }
            tallest = widest = 0;
        } else if (FScale >= 0) {
            if (down)
                x += p->width() + DistanceXPanels;
            else
                y += p->height() + DistanceXPanels;
        } else {
            // In fit mode the pages stand on an even grid, not one behind the other: a viewport
            // 800 wide with 2 columns puts them 400 apart, matching the share that fitPanels gives
            // each page.
            if (down)
                x += viewport()->width() / cols;
            else
                y += viewport()->height() / cols;
        }
    }
    updateRanges();
}

void TFormulScrollBox::SetAutoScroll(bool v) {
    // OrgAutoScroll keeps what the caller asked for, because UpdatePanelsScale forces FAutoScroll
    // on outside fit mode and needs the wish back when fitting resumes.
    OrgAutoScroll = v;
    FAutoScroll = v;
    updateRanges();
}

int32_t TFormulScrollBox::barExtent(bool vertical) const {
    const QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    // The size hint is used, not the actual size, so that the thickness is known while the bar is
    // still hidden.
    return vertical ? bar->sizeHint().width() : bar->sizeHint().height();
}

// Used when FAutoScroll is off, where UpdatePanelsScale sets the ranges itself. Gives 0 when there
// are no panels.
int32_t TFormulScrollBox::panelsExtent(bool vertical) const {
    const int32_t margin = vertical ? VertBarMargin : HorzBarMargin;
    int32_t extent = 0;
    for (int32_t i = 0; i < PanelList.Count(); ++i) {
        const TFormulPanel* p = PanelList.GetPanel(i);
        // In content coordinates, so that the range does not depend on the scroll position.
        const int32_t end =
            vertical ? p->y() + VPosition() + p->height() : p->x() + HPosition() + p->width();
        if (end - 1 > extent)
            extent = end + margin - 1;
    }
    return extent;
}

void TFormulScrollBox::updateRanges() {
    // Setting a range can clamp the bar's value, which calls scrollContentsBy,
    // UpdatePanelsPosition and then this method again. The flag ends that circle, and it also lets
    // UpdatePanelsScale hold the ranges back until its sizes are final.
    if (FSettingPosition)
        return;
    FSettingPosition = true;
    // Without FAutoScroll the ranges already stored by UpdatePanelsScale are used as they stand.
    if (FAutoScroll) {
        int32_t bottom = 0, right = 0;
        for (int32_t i = 0; i < PanelList.Count(); ++i) {
            const TFormulPanel* p = PanelList.GetPanel(i);
            bottom = std::max(bottom, p->y() + p->height() + VPosition());
            right = std::max(right, p->x() + p->width() + HPosition());
        }
        FVertRange = bottom == 0 ? 0 : bottom + VertBarMargin;
        FHorzRange = right == 0 ? 0 : right + HorzBarMargin;
    }
    // The stored range is the full content length, while a bar counts only how far the view can
    // move: content of 1500 in a viewport of 600 gives a maximum of 900. Content shorter than the
    // viewport gives 0, and the bar has nothing to scroll.
    verticalScrollBar()->setRange(0, std::max(0, FVertRange - viewport()->height()));
    horizontalScrollBar()->setRange(0, std::max(0, FHorzRange - viewport()->width()));
    verticalScrollBar()->setPageStep(std::max(viewport()->height(), 1));
    horizontalScrollBar()->setPageStep(std::max(viewport()->width(), 1));
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    FSettingPosition = false;
}

// Gives each page its own scale so that it fills its share of the given client size. Width decides
// when pages run from top to down, height otherwise. The size is passed in, not read from the
// viewport, so that callers can leave out the room of a bar that is not there yet.
void TFormulScrollBox::fitPanels(int32_t cw, int32_t ch) {
    const int32_t cols = std::max(ColCount, 1);
    for (int32_t i = 0; i < PanelList.Count(); ++i) {
        TFormulPanel* p = PanelList.GetPanel(i);
        // Pages are measured with a scaler made here, not with the panel's own, so the outcome
        // does not depend on the zoom the panel had before.
        const auto scaler = CreateDeviceScaler(ScreenCaps(this), true, ScreenAspectRatio);
        const TSourceElement* sheet = p->SourceSheet();
        int32_t w = sheet ? sheet->Width() : 0, h = sheet ? sheet->Height() : 0;
        // A turned page is fitted by the box that encloses it, which can be wider or higher than
        // the sheet itself.
        if (p->Angle() != 0) {
            TXForm xf;
            RotatedBoundsSize(w, h, xf, p->Angle());
        }
        const int32_t pw = scaler->LogToPix(w, true, true);
        const int32_t ph = scaler->LogToPix(h, false, true);
        // A missing sheet or a size of zero would leave nothing to divide by below.
        if (!sheet || (PagesArrange == pa_TopToDown ? pw : ph) <= 0) {
            p->SetScale(100);
            FScale = 100; // a page that cannot be fitted ends the fit mode
            continue;
        }
        if (PagesArrange == pa_TopToDown) {
            // Four pixels of each column's share stay free. With a client width of 804, one column
            // and a page of 1000 pixels, the scale is 800 / 1000 * 100 = 80; FScaleHeight then
            // stretches the height in proportion.
            const double sx = static_cast<double>(cw / cols - 4) / pw * 100;
            p->SetScaleXY(sx, sx * FScaleHeight / 100);
        } else {
            const double sy = static_cast<double>(ch / cols - DistancePanels - 4) / ph * 100;
            // Here the height is the fitted side, so the stretch is divided out of the width.
            // SetScaleHeight keeps FScaleHeight above zero for this division.
            p->SetScaleXY(sy * 100 / FScaleHeight, sy);
        }
    }
}

void TFormulScrollBox::fitAndLay(int32_t cw, int32_t ch) {
    fitPanels(cw, ch);
    UpdatePanelsPosition();
}

// Rescales all panels, places them and sets the ranges last. With AIncScale 0 the scale follows
// FScale; otherwise each panel's own scale is moved by that amount, within 10 and 1000.
void TFormulScrollBox::UpdatePanelsScale(double AIncScale) {
    // Changing the ranges can show or hide a bar, which resizes the viewport, and resizeEvent then
    // asks for a new fit. The count makes such a nested call return at once instead of fitting
    // without end.
    if (NoPanelsScale > 0)
        return;
    const TPanelsScaleScope scope(NoPanelsScale, FSettingPosition);
    const TBusyCursor busy;
    // Taken once at the start, because fitPanels may set FScale to 100 on the way and the rest of
    // this pass must still follow the mode it began in.
    const bool fit = FScale < 0;
    const bool down = PagesArrange == pa_TopToDown;
    FAutoScroll = fit ? OrgAutoScroll : true;
    // The former ranges are saved before they may be zeroed below; they tell whether the content
    // already exceeded the window before this pass.
    const int32_t oldV = FVertRange, oldH = FHorzRange;
    const int32_t cw = viewport()->width(), ch = viewport()->height();
    if (!FAutoScroll)
        FVertRange = FHorzRange = 0;
    // The bars take their ranges once the pages have their final size and place.
    FSettingPosition = true;
    if (AIncScale != 0) {
        for (int32_t i = 0; i < PanelList.Count(); ++i) {
            TFormulPanel* p = PanelList.GetPanel(i);
            double sx = p->ScaleX() + AIncScale;
            sx = AIncScale > 0 ? std::min(sx, 1000.0) : std::max(sx, 10.0);
            p->SetScaleXY(sx, sx * FScaleHeight / 100);
        }
    } else if (!fit) {
        for (int32_t i = 0; i < PanelList.Count(); ++i)
            PanelList.GetPanel(i)->SetScaleXY(FScale, FScale * FScaleHeight / 100);
    } else {
        fitPanels(cw, ch);
    }
    UpdatePanelsPosition();
    // Whether a bar already takes its room from the client area.
    const QRect inner = contentsRect();
    // The contents rectangle includes the room of the bars and the viewport does not, so a
    // difference of at least a bar's thickness means that the bar is shown.
    const bool vbarShown = inner.width() - cw >= barExtent(true);
    const bool hbarShown = inner.height() - ch >= barExtent(false);
    const bool vbarCanShow = verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
    const bool hbarCanShow = horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
    if (!FAutoScroll) {
        // The pages are fitted to the room the bar leaves before it appears, so that its
        // appearing does not make them too wide for the window.
        if (down) {
            int32_t bottom = panelsExtent(true);
            // A second fit is made only when the pages turn out too long, the bar may appear and
            // does not take its room yet. In a viewport of 800 by 600 with a bar 16 thick, one
            // column is first fitted to 796; if it is longer than 600 it is fitted again to 784 -
            // 4 = 780. The length is measured again because narrower pages are shorter.
            if (fit && ch < bottom && oldV < ch && vbarCanShow && !vbarShown) {
                fitAndLay(cw - barExtent(true), ch);
                bottom = panelsExtent(true);
            }
            FVertRange = bottom;
            FHorzRange = 0;
        } else {
            int32_t right = panelsExtent(false);
            if (fit && cw < right && oldH < cw && hbarCanShow && !hbarShown) {
                fitAndLay(cw, ch - barExtent(false));
                right = panelsExtent(false);
            }
            FHorzRange = right;
            FVertRange = 0;
        }
    } else if (fit && AIncScale == 0) {
        // The flag is lowered for this one call, since updateRanges would otherwise return at once
        // and the tests below need fresh values of FVertRange and FHorzRange.
        FSettingPosition = false;
        updateRanges();
        FSettingPosition = true;
        // A bar that is about to appear narrows the client area: the pages fit what is left.
        if (down) {
            const int32_t clientW =
                cw - (vbarCanShow && !vbarShown && FVertRange > ch ? barExtent(true) : 0);
            if (FHorzRange > clientW)
                fitAndLay(clientW, ch);
        } else {
            const int32_t clientH =
                ch - (hbarCanShow && !hbarShown && FHorzRange > cw ? barExtent(false) : 0);
            if (FVertRange > clientH)
                fitAndLay(cw, clientH);
        }
    }
    // The flag must be down before the last updateRanges, or the bars would keep their old ranges.
    FSettingPosition = false;
    updateRanges();
}

// Finds the panel at the window's top-left, trying the top edge first and then a lower point for
// the case that a gap or the top margin lies there. The probe used is returned through at, which
// restoreReference needs to put the point back at the same height.
TFormulPanel* TFormulScrollBox::referencePanel(QPoint& at) const {
    const int32_t x = FScale < 0 ? 2 : FLeftMarg;
    auto under = [this](const QPoint& pt) {
        TFormulPanel* found = nullptr;
        for (int32_t i = 0; i < PanelList.Count(); ++i)
            if (PanelList.GetPanel(i)->geometry().contains(pt))
                found = PanelList.GetPanel(i); // the last wins
        return found;
    };
    at = QPoint(x, 0);
    if (TFormulPanel* p = under(at))
        return p;
    at = QPoint(x, FTopMarg < DistancePanels ? viewport()->height() / 3 : FTopMarg);
    return under(at);
}

// Call it after the panels have been rescaled and placed. Say the first page lies at y -300 and
// the point was 300 pixels into it at the window's top; when the zoom doubles, the point is 600
// pixels in, so the position grows by -300 + 600 = 300 and the point is at the top again.
void TFormulScrollBox::restoreReference(TFormulPanel* panel, const vimo::TPoint& logical,
                                        const QPoint& at) {
    // The point goes back to the height it was measured at: the window's top, or the lower probe
    // when nothing lay under the top one. Across, it goes to the left margin.
    vimo::TPoint px = logical;
    panel->Scaler()->LogToPix(px, true);
    SetVPosition(VPosition() + panel->y() + px.Y - at.y());
    SetHPosition(HPosition() + panel->x() + px.X - FLeftMarg);
}

// The point is stored in the page's logical units before change runs, because pixel distances lose
// their meaning once the scale is different. Without a page at either probe the change is made and
// the scroll position is not corrected.
void TFormulScrollBox::rescaleKeepingTopLeft(const std::function<void()>& change) {
    // The point at the window's top-left stays there.
    QPoint at;
    TFormulPanel* ref = referencePanel(at);
    vimo::TPoint logical;
    if (ref) {
        logical = {at.x() - ref->x(), at.y() - ref->y()};
        ref->Scaler()->PixToLog(logical, true);
    }
    change();
    UpdatePanelsScale(0);
    if (ref)
        restoreReference(ref, logical, at);
}

void TFormulScrollBox::SetScale(double v) {
    // Only a positive scale can be skipped as unchanged. A negative one is worked out again even
    // when equal, because the fit depends on the window's size; resizeEvent relies on this.
    if (v == FScale && v > 0)
        return;
    rescaleKeepingTopLeft([&] { FScale = v; });
}

void TFormulScrollBox::SetScaleHeight(double v) {
    if (v == FScaleHeight && v > 0)
        return;
    // No stretch (zero or less) would make the pages flat: it counts as none.
    rescaleKeepingTopLeft([&] { FScaleHeight = v <= 0 ? 100 : v; });
}

// Steps the zoom within 10 and 1000. From fit mode it starts at the scale the reference page
// actually has and leaves the mode: a page fitted at 83 and a step of 10 give a fixed scale of 93.
// Only this switch restores the top-left point; without a reference page, fit mode stays and
// nothing happens.
void TFormulScrollBox::IncScale(double AIncScale) {
    if (AIncScale == 0)
        return;
    TFormulPanel* ref = nullptr;
    vimo::TPoint logical;
    QPoint at;
    if (FScale < 0) {
        ref = referencePanel(at);
        if (!ref)
            return;
        FScale = ref->ScaleX();
        logical = {at.x() - ref->x(), at.y() - ref->y()};
        ref->Scaler()->PixToLog(logical, true);
    }
    const double v = FScale + AIncScale;
    FScale = AIncScale > 0 ? std::min(v, 1000.0) : std::max(v, 10.0);
    UpdatePanelsScale(0);
    if (ref)
        restoreReference(ref, logical, at);
}

void TFormulScrollBox::SetAngle(double v) {
    // The angle is kept as well as passed on, so that panels made later by createPanels are turned
    // the same way.
    FAngle = NormalizeAngle(v);
    for (int32_t i = 0; i < PanelList.Count(); ++i)
        PanelList.GetPanel(i)->SetAngle(FAngle);
    UpdatePanelsPosition();
}

void TFormulScrollBox::SetLeftMarg(int32_t v) {
    FLeftMarg = v;
    UpdatePanelsPosition();
}

void TFormulScrollBox::SetTopMarg(int32_t v) {
    FTopMarg = v;
    UpdatePanelsPosition();
}

// Looks for a page down a line just inside the left edge, starting a third of the way down the
// window, so a page that only shows its end at the top is not the one reported. The step is at
// least 1, or the loop would not end with zero margins. Gives 0 when no page is met.
int32_t TFormulScrollBox::ActivePage() const {
    const int32_t x = FScale < 0 ? 3 : FLeftMarg + 1;
    const int32_t ch = viewport()->height();
    for (int32_t y = ch / 3; y < ch; y += std::max({FTopMarg, DistancePanels, 1}))
        for (int32_t i = 0; i < PanelList.Count(); ++i)
            if (PanelList.GetPanel(i)->geometry().contains(QPoint(x, y)))
                return PanelList.GetPanel(i)->ActivePage();
    return 0;
}

void TFormulScrollBox::SetActivePage(int32_t n) {
    TFormulPanel* p = PanelList.PanelByPage(n);
    if (!p)
        return;
    const int32_t index = [&] {
        for (int32_t i = 0; i < PanelList.Count(); ++i)
            if (PanelList.GetPanel(i) == p)
                return i;
        return 0;
    }();
    // Pages of the first group have the top margin above them, later ones the gap between panels,
    // and the scroll leaves the matching strip visible above the page.
    const bool firstRow = index < std::max(ColCount, 1);
    SetVPosition(p->y() + VPosition() - (firstRow ? FTopMarg : DistancePanels));
    SetHPosition(p->x() + HPosition() - (ColCount == 1 ? FLeftMarg : 2));
}

void TFormulScrollBox::FormulPanelToFront(TFormulPanel* Panel) {
    if (!Panel)
        return;
    // Creates the page until its count reaches 2, and only if the document has elements. The break
    // ends the loop when a call does not raise the count, which would otherwise run forever.
    while (Panel->CreateCount < 2 && Panel->FormulData() &&
           Panel->FormulData()->ElementList().Count() > 0) {
        const int32_t before = Panel->CreateCount;
        Panel->CreatePage();
        if (Panel->CreateCount == before)
            break;
    }
    Panel->raise();
}

// Exact hits are tried on all panels before the tolerance is applied. In one pass, an earlier
// panel whose widened edge reaches the point could win over the page that really contains it.
TFormulPanel* TFormulScrollBox::PanelByPoint(const QPoint& Pt, int32_t Dx, int32_t Dy) const {
    for (int32_t i = 0; i < PanelList.Count(); ++i)
        if (PanelList.GetPanel(i)->geometry().contains(Pt))
            return PanelList.GetPanel(i);
    for (int32_t i = 0; i < PanelList.Count(); ++i)
        if (PanelList.GetPanel(i)->geometry().adjusted(-Dx, -Dy, Dx, Dy).contains(Pt))
            return PanelList.GetPanel(i);
    return nullptr;
}

TFormulField* TFormulScrollBox::FieldByPoint(const QPoint& Pt, int32_t Dx, int32_t Dy) const {
    TFormulPanel* p = PanelByPoint(Pt, 0, 0);
    if (!p)
        return nullptr;
    // The panel expects a point relative to its own corner, so its position in the viewport is
    // taken off.
    return p->FieldByPoint(Pt - p->pos(), Dx, Dy);
}

// With param 0 the point P of the panel goes to the middle of the window. With param 1 a panel
// that fits is centred whole, and a larger one is scrolled in proportion: in a window 500 high,
// point 400 of a panel 2000 high lands 100 from the top. Other values do nothing.
void TFormulScrollBox::ShowPanelPos(TFormulPanel* Panel, const QPoint& P, int32_t param) {
    if (!Panel)
        return;
    const int32_t cw = viewport()->width(), ch = viewport()->height();
    if (param == 0) {
        SetVPosition(VPosition() + Panel->y() + P.y() - ch / 2);
        SetHPosition(HPosition() + Panel->x() + P.x() - cw / 2);
    } else if (param == 1) {
        if (Panel->height() > 0) {
            if (Panel->height() > ch)
                SetVPosition(VPosition() + Panel->y() + P.y() -
                             static_cast<int32_t>(
                                 std::lround(static_cast<double>(ch) * P.y() / Panel->height())));
            else
                SetVPosition(VPosition() + Panel->y() + Panel->height() / 2 - ch / 2);
        }
        if (Panel->width() > 0) {
            if (Panel->width() > cw)
                SetHPosition(HPosition() + Panel->x() + P.x() -
                             static_cast<int32_t>(
                                 std::lround(static_cast<double>(cw) * P.x() / Panel->width())));
            else
                SetHPosition(HPosition() + Panel->x() + Panel->width() / 2 - cw / 2);
        }
    }
}

void TFormulScrollBox::ScrollInView(const QWidget* control) {
    // mapTo needs the viewport to be a parent of the control, so any other widget is turned away
    // here.
    if (!control || !viewport()->isAncestorOf(control))
        return;
    const QRect r(control->mapTo(viewport(), QPoint(0, 0)), control->size());
    const QRect view = viewport()->rect();
    // A control not wholly in sight is brought to the middle, with its surroundings; one that
    // the view cannot hold shows its beginning, not its middle with the start above the view.
    if (r.top() < view.top() || r.bottom() > view.bottom())
        SetVPosition(VPosition() + (r.height() > view.height()
                                        ? r.top() - view.top()
                                        : r.center().y() - view.center().y()));
    if (r.left() < view.left() || r.right() > view.right())
        SetHPosition(HPosition() + (r.width() > view.width() ? r.left() - view.left()
                                                             : r.center().x() - view.center().x()));
}

void TFormulScrollBox::UpdateGraphic() {
    const TBusyCursor busy;
    for (int32_t i = 0; i < PanelList.Count(); ++i)
        PanelList.GetPanel(i)->UpdateGraphic();
}

void TFormulScrollBox::UpdateFieldValue() {
    if (!Data)
        return;
    for (int32_t i = 0; i < PanelList.Count(); ++i)
        PanelList.GetPanel(i)->UpdateFieldValue(&Data->FieldList);
}

void TFormulScrollBox::DestroyGraphicControls() {
    for (int32_t i = 0; i < PanelList.Count(); ++i)
        PanelList.GetPanel(i)->DropGraphics();
}

void TFormulScrollBox::UpdatePanelsScaler() {
    for (int32_t i = 0; i < PanelList.Count(); ++i)
        PanelList.GetPanel(i)->UpdateScaler();
    UpdatePanelsPosition();
}

void TFormulScrollBox::RepaintPanels() {
    for (int32_t i = 0; i < PanelList.Count(); ++i)
        PanelList.GetPanel(i)->repaint();
}

void TFormulScrollBox::SetPanelsCursor(Qt::CursorShape c) {
    // Remembered for the panels that createPanels makes later.
    FPanelsCursor = c;
    for (int32_t i = 0; i < PanelList.Count(); ++i)
        PanelList.GetPanel(i)->setCursor(c);
}

void TFormulScrollBox::SetAliasLevel(int32_t Level) {
    for (int32_t i = 0; i < PanelList.Count(); ++i)
        PanelList.GetPanel(i)->SetAliasLevel(Level);
}

// Records the frame for the field, then shows it on the field's page. A selection is the stronger
// state: cf_dash does not replace it and cf_none does not take it off the list, only cf_NoSelect
// does. The list is updated even when the page has no panel.
void TFormulScrollBox::AddControlFrame(TFormulField* AField, TControlFrame Frame) {
    if (!AField)
        return;
    const TControlFrame old = GetControlFrame(AField);
    switch (Frame) {
    case cf_none:
        if (old != cf_select && ControlFrameList)
            ControlFrameList->Remove(AField);
        break;
    case cf_dash:
    case cf_select:
        if (!ControlFrameList)
            ControlFrameList = std::make_unique<TControlFrameList>();
        if (old != cf_select)
            ControlFrameList->AddOrReplace(AField, Frame);
        break;
    case cf_NoSelect:
        if (old == cf_select && ControlFrameList)
            ControlFrameList->Remove(AField);
        break;
    }
    TFormulPanel* p = nullptr;
    for (int32_t i = 0; i < PanelList.Count() && !p; ++i)
        if (PanelList.GetPanel(i)->ActivePage() == AField->PageNum())
            p = PanelList.GetPanel(i);
    if (!p)
        return;
    const TFormulElementList& list = p->Elements();
    for (int32_t i = 0; i < list.Count(); ++i) {
        TFormulElement* e = list.GetElement(i);
        // Elements are matched by symbol and subsymbol, not by the field's address, so every place
        // on the page that shows the field gets the frame.
        if (!e->Source || e->Source->Symbol() != AField->Symbol() ||
            e->Source->SubSymbol != AField->SubSymbol())
            continue;
        const TControlFrame before = e->ControlFrame();
        e->SetControlFrame(Frame);
        // The handler is called only for elements whose frame really differs after the call, so
        // repeating the same frame raises no event.
        if (e->ControlFrame() != before && OnChangeControlFrame)
            OnChangeControlFrame(this, AField, e);
    }
    p->Redraw();
}

// Only is a bit mask with one bit per frame kind, and 0 stands for all of them. A mask of 1u <<
// cf_dash therefore leaves selected fields alone.
void TFormulScrollBox::DeleteAllControlFrame(TControlFrames Only) {
    if (!ControlFrameList)
        return;
    // Runs backwards because entries are removed on the way. The index is checked again since a
    // handler called from AddControlFrame may shorten the list further, and the entry is copied
    // because it is used after its removal.
    for (int32_t i = ControlFrameList->Count() - 1; i >= 0; --i) {
        if (i >= ControlFrameList->Count())
            continue;
        const TRControlFrameList item = ControlFrameList->GetItems(i);
        if (Only == 0 || (Only & (1u << item.cf))) {
            // A solid frame is taken off as such: cf_none alone never removes it.
            if (item.cf == cf_select)
                ControlFrameList->Remove(item.Field);
            AddControlFrame(item.Field, cf_none);
        }
    }
}

bool TFormulScrollBox::ControlFrameExists(const TFormulField* AField) const {
    return ControlFrameList && ControlFrameList->IndexOf(AField) >= 0;
}

TControlFrame TFormulScrollBox::GetControlFrame(const TFormulField* AField) const {
    if (!ControlFrameList)
        return cf_none;
    const int32_t i = ControlFrameList->IndexOf(AField);
    return i < 0 ? cf_none : ControlFrameList->GetItems(i).cf;
}

// Appends to the caller's vector without clearing it, so earlier contents stay.
void TFormulScrollBox::GetControlFrameFields(std::vector<TFormulField*>& FieldList) const {
    if (!ControlFrameList)
        return;
    for (int32_t i = 0; i < ControlFrameList->Count(); ++i)
        FieldList.push_back(ControlFrameList->GetItems(i).Field);
}

TRect TFormulScrollBox::GetVisibleRectLog(TFormulPanel* Panel) const {
    if (!Panel)
        return {};
    const QRect visible = Panel->geometry().intersected(viewport()->rect());
    if (visible.isEmpty())
        return {};
    // QRect's right and bottom name the last pixel inside, hence the + 1: a page seen from 0 to
    // 799 gives an edge of 800. The rectangle is made relative to the panel before the scaler
    // turns it into logical units.
    TRect r{visible.left() - Panel->x(), visible.top() - Panel->y(),
            visible.right() + 1 - Panel->x(), visible.bottom() + 1 - Panel->y()};
    Panel->Scaler()->PixToLog(r, true);
    return r;
}

void TFormulScrollBox::PanelMouseDown(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        IsMouseDown = true;
        IsMouseMove = false;
        // Global coordinates are used because the pages move under the mouse during a drag, which
        // would shift any position measured relative to them.
        LastMousePoint = OrgMousePoint = e->globalPosition().toPoint();
        // A press held a moment turns the cursor into the hand that drags the pages.
        if (!timer1) {
            timer1 = std::make_unique<widgets::TTickTimer>(200);
            timer1->OnTimer = [this] {
                // Stopped on its first tick, so that it fires once per press. The flag beside it
                // makes sure the cursor is pushed once, to match the single restore in
                // restoreCursor.
                timer1->Stop();
                if (!FMoveCursorShown) {
                    QApplication::setOverrideCursor(Qt::SizeAllCursor);
                    FMoveCursorShown = true;
                }
            };
        }
        timer1->Start();
    } else if (e->button() == Qt::RightButton && PopupMenu) {
        PopupMenu->popup(e->globalPosition().toPoint());
    }
}

void TFormulScrollBox::restoreCursor() {
    if (FMoveCursorShown) {
        QApplication::restoreOverrideCursor();
        FMoveCursorShown = false;
    }
}

void TFormulScrollBox::PanelMouseMove(QMouseEvent* e) {
    if (!IsMouseDown)
        return;
    const QPoint pt = e->globalPosition().toPoint();
    if (pt == LastMousePoint)
        return;
    IsMouseMove = true;
    // The content follows the mouse: moving down from 300 to 315 lowers the vertical position by
    // 15. LastMousePoint is advanced afterwards, so each event scrolls only by its own distance.
    SetHPosition(HPosition() + LastMousePoint.x() - pt.x());
    SetVPosition(VPosition() + LastMousePoint.y() - pt.y());
    LastMousePoint = pt;
}

void TFormulScrollBox::PanelMouseUp(QMouseEvent* e) {
    timer1.reset();
    if (e->button() == Qt::LeftButton && !hasFocus() && !isAncestorOf(QApplication::focusWidget()))
        setFocus();
    const QPoint pt = e->globalPosition().toPoint();
    // Only a release of the page's own press is a click: OrgMousePoint is the last press.
    IsMouseClick = IsMouseDown && std::abs(pt.x() - OrgMousePoint.x()) <= 3 &&
                   std::abs(pt.y() - OrgMousePoint.y()) <= 3;
    restoreCursor();
    if (OnMouseUp)
        OnMouseUp(this, e);
    // Cleared only after the handler has run, so that it can still see whether the pages were
    // being dragged.
    if (e->button() == Qt::LeftButton) {
        IsMouseDown = false;
        IsMouseMove = false;
    }
}

bool TFormulScrollBox::event(QEvent* e) {
    // The press is over once the mouse belongs elsewhere.
    if ((e->type() == QEvent::UngrabMouse || e->type() == QEvent::WindowDeactivate) &&
        IsMouseDown) {
        // A release may not arrive here any more, so the timer and the drag cursor are put away
        // now; the cursor is set for the whole application and would otherwise stay. With
        // IsMouseDown cleared, a late release does not count as a click.
        timer1.reset();
        restoreCursor();
        IsMouseDown = false;
    }
    return QAbstractScrollArea::event(e);
}

void TFormulScrollBox::mousePressEvent(QMouseEvent* e) {
    PanelMouseDown(e);
}

void TFormulScrollBox::mouseMoveEvent(QMouseEvent* e) {
    PanelMouseMove(e);
}

void TFormulScrollBox::mouseReleaseEvent(QMouseEvent* e) {
    PanelMouseUp(e);
}

void TFormulScrollBox::wheelEvent(QWheelEvent* e) {
    // The angle is used directly as pixels: a usual wheel notch reports 120, so it scrolls 120
    // pixels, and turning the wheel away from the user moves towards the start.
    SetVPosition(VPosition() - e->angleDelta().y());
    e->accept();
}

void TFormulScrollBox::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Up)
        SetVPosition(VPosition() - 10);
    else if (e->key() == Qt::Key_Down)
        SetVPosition(VPosition() + 10);
    QAbstractScrollArea::keyPressEvent(e);
}

void TFormulScrollBox::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    // Fitted pages depend on the window's size and are scaled again. At a fixed scale their sizes
    // stay, and only the bars' ranges and page steps have to follow the viewport.
    if (FScale < 0)
        SetScale(-1);
    else
        updateRanges();
}

} // namespace vimo::formdoc
