/*
 * Places document pages on print sheets, scales them to the margins and sends the sheets to a
 * print target. A page has two positions: OrgPositionLog, the starting point for scaling, and
 * PositionLog, where it lies now. CalcPagesPosition gives a position to pages that have none and
 * marks them as placed; the other steps measure the group of pages and move or rescale it.
 * PrintSheets runs a sheet's pending actions, completes the positions and then draws.
 */
#include "desktop/formdoc/print/SheetLayout.h"

#include "base/program/UiServices.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cmath>

namespace vimo::formdoc {
namespace {

// Halves to even, as the layout has always rounded.
int32_t Round(long double v) {
    return static_cast<int32_t>(std::nearbyint(v));
}

int32_t Floor(long double v) {
    return static_cast<int32_t>(std::floor(v));
}

} // namespace

TSheetLayout::TSheetLayout(TLogPagesList& APages, TSheetPageSizes ASizes)
    : FPages(APages), FSizes(std::move(ASizes)) {}

// 0 stands for the current sheet. The result is null when there is no sheet of that number, so
// callers test it.
TLogPagesRec* TSheetLayout::sheet(int32_t ALogNum) {
    return FPages.FindLogPageRec(ALogNum == 0 ? CurrentLogPage : ALogNum);
}

// Visits the pages in the order of IdPages, on which their placing depends, and passes over ids
// that have no page.
template <class F> void TSheetLayout::forPages(TLogPagesRec& ASheet, F f) {
    for (int32_t id : ASheet.IdPages)
        if (TPagesRec* page = FPages.PagesList().GetItemsById(id))
            f(*page);
}

TPointLog TSheetLayout::PageSize(const TLogPagesRec& ASheet, const TPagesRec& APage) const {
    if (!FSizes)
        return {};
    TPointLog base = FSizes(APage.Num);
    // A page with number 0 borrows the size of the first numbered page on its sheet; if there is
    // none, the size given for 0 stays.
    if (APage.Num == 0)
        for (int32_t id : ASheet.IdPages)
            if (const TPagesRec* p = FPages.PagesList().GetItemsById(id); p && p->Num != 0) {
                base = FSizes(p->Num);
                break;
            }
    const long double s = ASheet.Scale > 0 ? ASheet.Scale : Scale;
    const long double h = ASheet.ScaleHeight > 0 ? ASheet.ScaleHeight : ScaleHeight;
    // ScaleHeight is a percentage on top of Scale: 1000 by 1000 at Scale 50 and ScaleHeight 120
    // gives 500 by 600.
    const long double w = base.x * s / 100, hh = base.y * s * h / 10000;
    const long double a = APage.Angle() * 3.14159265358979323846L / 180;
    // The result is the upright box around the turned page: 500 by 600 at 90 degrees takes 600 by
    // 500. Absolute values keep the sides positive at any angle.
    const long double c = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
    return {Round(w * c + hh * sn), Round(w * sn + hh * c)};
}

TRectLog TSheetLayout::GroupRect(int32_t ALogNum) {
    TLogPagesRec* s = sheet(ALogNum);
    TRectLog g;
    // The first page replaces the default rectangle instead of joining it, or the group would also
    // take in that rectangle's corner.
    bool first = true;
    if (!s)
        return g;
    forPages(*s, [&](TPagesRec& p) {
        const TPointLog size = PageSize(*s, p);
        const TRectLog r{p.PositionLog.x, p.PositionLog.y, p.PositionLog.x + size.x,
                         p.PositionLog.y + size.y};
        if (first) {
            g = r;
            first = false;
        } else {
            g = {std::min(g.left, r.left), std::min(g.top, r.top), std::max(g.right, r.right),
                 std::max(g.bottom, r.bottom)};
        }
    });
    return g;
}

void TSheetLayout::CalcPagesPosition(bool ARecalcAll, int32_t ALogNum) {
    TLogPagesRec* s = sheet(ALogNum);
    if (!s || FPages.PagesList().Count() == 0)
        return;
    // bx and by hold the margin plus the gaps, dx and dy the sizes of the pages passed. Going left
    // to right with Cols 2 and pages 500 wide, the second page lands at PageLeftMarg +
    // DistancePageX + 500 and the third starts a new row at PageLeftMarg.
    int32_t bx = PageLeftMarg, by = PageTopMarg, dx = 0, dy = 0, c = 1, r = 1, count = 0;
    bool computed = false;
    forPages(*s, [&](TPagesRec& p) {
        if (!p.NoCalcPanelPos || ARecalcAll) {
            if (count == 0) {
                bx = PageLeftMarg;
                by = PageTopMarg;
            }
            p.PositionLog = p.OrgPositionLog = {bx + dx, by + dy};
            computed = true;
        } else {
            // A page already placed stays and becomes the new starting point; the sums restart, so
            // the pages after it follow on from there.
            bx = p.PositionLog.x;
            by = p.PositionLog.y;
            dx = dy = 0;
        }
        p.NoCalcPanelPos = true;
        ++count;
        const TPointLog size = PageSize(*s, p);
        if (ArrangePages == ap_LeftToRight) {
            if (c < std::max(Cols, 1)) {
                bx += DistancePageX;
                dx += size.x;
                ++c;
            } else {
                by += DistancePageY;
                dy += size.y;
                ++r;
                bx = PageLeftMarg;
                dx = 0;
                c = 1;
            }
        } else if (r < std::max(Rows, 1)) {
            by += DistancePageY;
            dy += size.y;
            ++r;
        } else {
            bx += DistancePageX;
            dx += size.x;
            ++c;
            by = PageTopMarg;
            dy = 0;
            r = 1;
        }
    });
    // The whole group is shifted to the left and top margins, but just when a page was newly
    // placed, so a finished arrangement isn't moved. The shift changes PositionLog and leaves
    // OrgPositionLog alone.
    if (computed) {
        const TRectLog g = GroupRect(ALogNum);
        moveX(*s, SheetMargRectLog.left - g.left);
        const TRectLog g2 = GroupRect(ALogNum);
        moveY(*s, -Round(g2.top - SheetMargRectLog.top * AspectX));
    }
}

void TSheetLayout::moveX(TLogPagesRec& ASheet, int32_t dx) {
    forPages(ASheet, [&](TPagesRec& p) {
        p.PositionLog.x += dx;
        p.NoCalcPanelPos = true;
    });
}

void TSheetLayout::moveY(TLogPagesRec& ASheet, int32_t dy) {
    forPages(ASheet, [&](TPagesRec& p) {
        p.PositionLog.y += dy;
        p.NoCalcPanelPos = true;
    });
}

// Starts from OrgPositionLog on each call, so repeated scaling doesn't pile up rounding errors. An
// x of 333 at 50 % is 166.5, floored to 166.
void TSheetLayout::rescalePositions(TLogPagesRec& ASheet, long double s, long double h) {
    forPages(ASheet, [&](TPagesRec& p) {
        p.PositionLog = {Floor(p.OrgPositionLog.x * s / 100),
                         Floor(s * h / 10000 * p.OrgPositionLog.y)};
    });
}

void TSheetLayout::setScales(TLogPagesRec& ASheet, long double s, long double h) {
    ASheet.Scale = s;
    ASheet.ScaleHeight = h;
}

void TSheetLayout::fit(int32_t ALogNum, bool AWidth, bool AHeight, bool ASmaller,
                       TLogPagesAction AAction) {
    TLogPagesRec* s = sheet(ALogNum);
    if (!s)
        return;
    const TRectLog& m = SheetMargRectLog;
    // The group is measured at 100 % so that the factors below are absolute scales, whatever scale
    // the sheet had before.
    setScales(*s, 100, 100);
    rescalePositions(*s, 100, 100);
    CalcPagesPosition(false, ALogNum);
    TRectLog g = GroupRect(ALogNum);
    // The added 1 keeps the divisor above zero for a group without width. Margins 1000 wide and a
    // group 1999 wide give 1000 / 2000, a Scale of 50.
    const long double fw = (long double)m.width() / (g.width() + 1);
    const long double fh = (long double)m.height() / Round((g.height() + 1) * AspectY);
    long double scale = 100, heightScale = 100;
    if (ASmaller)
        scale = (fh >= fw ? fw : fh) * 100;
    else if (AWidth)
        scale = fw * 100;
    else
        scale = fh * 100;
    setScales(*s, scale, 100);
    rescalePositions(*s, scale, 100);
    CalcPagesPosition(false, ALogNum);
    // The height is measured again after the width fit, because ScaleHeight multiplies Scale. With
    // AspectY 1, a group then 599 high and margins 900 high give 900 / 600, a ScaleHeight of 150.
    if (AWidth && AHeight && !ASmaller) {
        g = GroupRect(ALogNum);
        heightScale = (long double)m.height() / Round((g.height() + 1) * AspectY) * 100;
        setScales(*s, scale, heightScale);
        rescalePositions(*s, scale, heightScale);
        CalcPagesPosition(false, ALogNum);
    }
    g = GroupRect(ALogNum);
    if (AWidth || ASmaller)
        moveX(*s, m.left - g.left);
    if (AHeight || ASmaller)
        moveY(*s, -Round(g.top - m.top * AspectX));
    CalcPagesPosition(false, ALogNum);
    // The action is taken off the sheet, so DoLogPageActions doesn't repeat it the next time.
    s->DelAction(AAction);
}

void TSheetLayout::AdjustWidth(int32_t n) {
    fit(n, true, false, false, lpa_AdjWidth);
}
void TSheetLayout::AdjustHeight(int32_t n) {
    fit(n, false, true, false, lpa_AdjHeight);
}
void TSheetLayout::AdjustWidthHeight(int32_t n) {
    fit(n, true, true, false, lpa_AdjWH);
}
// Uses the smaller of the two factors, so the group fits both ways and keeps its proportions.
void TSheetLayout::AdjustWidthOrHeight(int32_t n) {
    fit(n, false, false, true, lpa_AdjWOrH);
}

void TSheetLayout::arrange(int32_t ALogNum, TArrangePages AOrder) {
    TLogPagesRec* s = sheet(ALogNum);
    if (!s)
        return;
    // The scales in force are remembered, the pages arranged at 100 % so that OrgPositionLog is
    // unscaled, and the scales then put back. A sheet that was using the layout's general scale
    // has that value as its own afterwards.
    const long double scale = s->Scale > 0 ? s->Scale : Scale;
    const long double height = s->ScaleHeight > 0 ? s->ScaleHeight : ScaleHeight;
    setScales(*s, 100, 100);
    ArrangePages = AOrder;
    CalcPagesPosition(true, ALogNum);
    setScales(*s, scale, height);
    rescalePositions(*s, scale, height);
    CalcPagesPosition(false, ALogNum);
    s->DelAction(lpa_LeftToRight);
    s->DelAction(lpa_UpToDown);
}

void TSheetLayout::ArrangeLeftToRight(int32_t n) {
    arrange(n, ap_LeftToRight);
}
void TSheetLayout::ArrangeTopToDown(int32_t n) {
    arrange(n, ap_TopToBottom);
}

void TSheetLayout::MovetoLeftMarg(int32_t n) {
    if (TLogPagesRec* s = sheet(n)) {
        moveX(*s, SheetMargRectLog.left - GroupRect(n).left);
        s->DelAction(lpa_ToLeftMarg);
    }
}

void TSheetLayout::MoveToRightMarg(int32_t n) {
    if (TLogPagesRec* s = sheet(n)) {
        moveX(*s, SheetMargRectLog.right - GroupRect(n).right);
        s->DelAction(lpa_ToRightMarg);
    }
}

void TSheetLayout::MoveToTopMarg(int32_t n) {
    if (TLogPagesRec* s = sheet(n)) {
        moveY(*s, -Round(GroupRect(n).top - SheetMargRectLog.top * AspectX));
        s->DelAction(lpa_ToTopMarg);
    }
}

void TSheetLayout::DoLogPageActions(int32_t n) {
    TLogPagesRec* s = sheet(n);
    if (!s)
        return;
    // A copy, because the steps below take their actions out of s->Actions as they run. Arranging
    // comes first, then the margins, then the fits, since each step measures what the one before
    // it left.
    const TLogPagesActions a = s->Actions;
    if (a.contains(lpa_LeftToRight))
        ArrangeLeftToRight(n);
    else if (a.contains(lpa_UpToDown))
        ArrangeTopToDown(n);
    if (a.contains(lpa_ToTopMarg))
        MoveToTopMarg(n);
    if (a.contains(lpa_ToLeftMarg))
        MovetoLeftMarg(n);
    else if (a.contains(lpa_ToRightMarg))
        MoveToRightMarg(n);
    // Each fit starts again from 100 %, so with several set the scales of the last one in this
    // table remain.
    const std::pair<TLogPagesAction, void (TSheetLayout::*)(int32_t)> fits[] = {
        {lpa_AdjWidth, &TSheetLayout::AdjustWidth},
        {lpa_AdjHeight, &TSheetLayout::AdjustHeight},
        {lpa_AdjWH, &TSheetLayout::AdjustWidthHeight},
        {lpa_AdjWOrH, &TSheetLayout::AdjustWidthOrHeight}};
    for (const auto& [action, run] : fits)
        if (a.contains(action)) {
            CalcPagesPosition(false, n);
            (this->*run)(n);
        }
}

// Both positions are set, so later scaling starts from the new place, and the flag keeps
// CalcPagesPosition from moving the page unless it recalculates all.
void TSheetLayout::MovePanelTo(TPagesRec& APage, TPointLog APosition) {
    APage.PositionLog = APage.OrgPositionLog = APosition;
    APage.NoCalcPanelPos = true;
}

int32_t TSheetLayout::GetActivePageId() {
    TLogPagesRec* s = sheet(0);
    if (!s)
        return 0;
    // A page alone on its sheet is active without being selected. Otherwise the last selected page
    // counts, and 0 means none.
    if (s->IdPages.size() == 1)
        return s->IdPages[0];
    int32_t found = 0;
    forPages(*s, [&](TPagesRec& p) {
        if (p.Selected())
            found = p.Id;
    });
    return found;
}

void TSheetLayout::AnglePage(double AAngle, bool AAllPages, int32_t ALogNum) {
    for (int32_t i = 0; i < FPages.Count(); ++i) {
        TLogPagesRec& s = *FPages.GetLogPagesRec(i);
        forPages(s, [&](TPagesRec& p) {
            if (AAllPages || (p.Selected() && (ALogNum == 0 || s.LogNum == ALogNum)))
                p.SetAngle(AAngle);
        });
    }
    // The active page may be unselected and so missed by the loop; setting the same angle twice
    // does no harm.
    if (TPagesRec* active = FPages.PagesList().GetItemsById(GetActivePageId()))
        active->SetAngle(AAngle);
}

void TSheetLayout::RotatePage(double ADAngle, bool AAllPages, int32_t ALogNum) {
    // Angles end up in whole degrees: 12.4 turned by 10 gives 22.
    auto turn = [&](TPagesRec& p) { p.SetAngle(Round(Round(ADAngle) + p.Angle())); };
    for (int32_t i = 0; i < FPages.Count(); ++i) {
        TLogPagesRec& s = *FPages.GetLogPagesRec(i);
        forPages(s, [&](TPagesRec& p) {
            if (AAllPages || (p.Selected() && (ALogNum == 0 || s.LogNum == ALogNum)))
                turn(p);
        });
    }
    // Turning adds to the angle, so the active page is turned here just when the loop has not
    // reached it, that is when it isn't selected and not all pages were asked for.
    TPagesRec* active = FPages.PagesList().GetItemsById(GetActivePageId());
    if (active && !AAllPages && !active->Selected())
        turn(*active);
}

std::u16string TSheetLayout::MakePagesString(const TLogPagesRec& ASheet) const {
    std::u16string text;
    for (int32_t id : ASheet.IdPages)
        if (const TPagesRec* p = FPages.PagesList().GetItemsById(id)) {
            if (!text.empty())
                text += u',';
            text += utf8ToUtf16(std::to_string(p->Num));
        }
    return text;
}

std::u16string TSheetLayout::WaitQuestion(const TLogPagesRec& ASheet) const {
    // The Polish texts say "Blank page" and "Waiting before printing page(s) ... (no. ...) - press
    // OK".
    std::u16string pages = MakePagesString(ASheet);
    if (pages.empty())
        pages = u"Pusta strona";
    return u"Oczekiwanie przed drukowaniem stron(y) " + pages + u"  (lp." +
           utf8ToUtf16(std::to_string(ASheet.LogNum)) + u") - naciśnij OK";
}

// The document must be open on entry and is still open on return, also after false: nothing is
// begun before the first sheet or ended after the last. Sheet numbers not found are skipped.
bool TSheetLayout::PrintSheets(TSheetPrintTarget& ATarget, const std::vector<int32_t>& ALogNums) {
    const TLogPagesRec* previous = nullptr;
    auto waitAfter = [&](const TLogPagesRec& s) {
        if (OnSheet)
            OnSheet(s, WaitQuestion(s));
        return uiServices().ask({u"UWAGA !", WaitQuestion(s), UiServices::Buttons::OkCancel,
                                 UiServices::Answer::Yes, UiServices::Icon::Information}) ==
               UiServices::Answer::Yes;
    };
    for (int32_t num : ALogNums) {
        TLogPagesRec* s = FPages.FindLogPageRec(num);
        if (!s)
            continue;
        if (BreakPrint && BreakPrint())
            return false;
        // A sheet with Wait gets a document to itself. For sheets 1, 2 with Wait, and 3: 1 is
        // drawn, a new document begins, 2 is drawn, the question is asked, a new document begins
        // and 3 is drawn. Otherwise a new page is enough.
        if (previous) {
            if (previous->Wait) {
                if (!waitAfter(*previous))
                    return false;
                ATarget.EndDoc();
                ATarget.BeginDoc();
            } else if (s->Wait) {
                ATarget.EndDoc();
                ATarget.BeginDoc();
            } else {
                ATarget.NewPage();
            }
        }
        if (OnSheet)
            OnSheet(*s, {});
        // The actions may rescale or move pages, so they run before drawing; the next call then
        // places pages still without a position.
        DoLogPageActions(num);
        CalcPagesPosition(false, num);
        forPages(*s, [&](TPagesRec& p) { ATarget.DrawPage(*s, p); });
        previous = s;
    }
    // The last sheet has no successor to trigger its question, so it is asked here, and any answer
    // but Yes gives false.
    return !(previous && previous->Wait && !waitAfter(*previous));
}

} // namespace vimo::formdoc
