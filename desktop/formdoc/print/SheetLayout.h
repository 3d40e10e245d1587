#pragma once

// Where the placed pages of a sheet stand on the paper, in 0.1 mm: the grid they are laid out
// in, fitting them to the printable area, moving and turning them, and the order in which the
// sheets go to the printer with their pauses. The printer sheet on screen draws what this
// computes; page sizes come from the document through TSheetPageSizes.

#include "desktop/formdoc/print/LogPages.h"

#include <functional>
#include <string>
#include <vector>

namespace vimo::formdoc {

struct TRectLog {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool operator==(const TRectLog&) const = default;
};

enum TArrangePages : uint8_t { ap_LeftToRight, ap_TopToBottom };

// The size of a document page at 100 %, in 0.1 mm (a blank page, number 0, takes the size of
// the sheet's first real page).
using TSheetPageSizes = std::function<TPointLog(int32_t ANum)>;

// Where printed sheets go: a document per run of sheets between pauses.
class TSheetPrintTarget {
public:
    virtual void BeginDoc() = 0;
    virtual void EndDoc() = 0;
    virtual void NewPage() = 0;
    virtual void DrawPage(const TLogPagesRec& ASheet, const TPagesRec& APage) = 0;

protected:
    ~TSheetPrintTarget() = default;
};

class TSheetLayout {
public:
    TSheetLayout(TLogPagesList& APages, TSheetPageSizes ASizes);
    void SetPageSizes(TSheetPageSizes ASizes) { FSizes = std::move(ASizes); }

    // The printable area of the paper.
    TRectLog SheetMargRectLog;
    int32_t PageLeftMarg = 100;
    int32_t PageTopMarg = 100;
    int32_t DistancePageX = 100;
    int32_t DistancePageY = 100;
    int32_t Rows = 1;
    int32_t Cols = 1;
    TArrangePages ArrangePages = ap_LeftToRight;
    // The printer's aspect factors (vertical, horizontal); 1 on square pixels.
    double AspectY = 1;
    double AspectX = 1;
    long double Scale = 100;
    long double ScaleHeight = 100;
    int32_t CurrentLogPage = 1;

    // The size of a placed page on its sheet at the sheet's scales, of its turned bounds.
    TPointLog PageSize(const TLogPagesRec& ASheet, const TPagesRec& APage) const;
    // The union of the sheet's pages.
    TRectLog GroupRect(int32_t ALogNum);

    // Lays out the sheet's pages not yet placed (all of them with ARecalcAll); 0 = current.
    void CalcPagesPosition(bool ARecalcAll, int32_t ALogNum);
    void AdjustWidth(int32_t ALogNum);
    void AdjustHeight(int32_t ALogNum);
    void AdjustWidthHeight(int32_t ALogNum);
    void AdjustWidthOrHeight(int32_t ALogNum);
    void ArrangeLeftToRight(int32_t ALogNum);
    void ArrangeTopToDown(int32_t ALogNum);
    void MovetoLeftMarg(int32_t ALogNum);
    void MoveToRightMarg(int32_t ALogNum);
    void MoveToTopMarg(int32_t ALogNum);
    // The sheet's pending actions, in their fixed order.
    void DoLogPageActions(int32_t ALogNum);
    void MovePanelTo(TPagesRec& APage, TPointLog APosition);

    int32_t GetActivePageId();
    void AnglePage(double AAngle, bool AAllPages, int32_t ALogNum);
    void RotatePage(double ADAngle, bool AAllPages, int32_t ALogNum);

    // "1,2" for a sheet with pages 1 and 2; empty for a sheet without pages.
    std::u16string MakePagesString(const TLogPagesRec& ASheet) const;
    // The question asked before the sheet after one marked to wait.
    std::u16string WaitQuestion(const TLogPagesRec& ASheet) const;

    // Prints the listed sheets in order, pausing after each sheet marked to wait with an
    // OK/Cancel question; false when the user stopped the run.
    bool PrintSheets(TSheetPrintTarget& ATarget, const std::vector<int32_t>& ALogNums);
    // Asked before each sheet of a run: true stops it (the stop button of the status window).
    std::function<bool()> BreakPrint;
    // Told of each sheet before it is printed, and of the wait question before it is asked.
    std::function<void(const TLogPagesRec& ASheet, std::u16string_view AMessage)> OnSheet;

private:
    TLogPagesRec* sheet(int32_t ALogNum);
    void rescalePositions(TLogPagesRec& ASheet, long double s, long double h);
    void setScales(TLogPagesRec& ASheet, long double s, long double h);
    void moveX(TLogPagesRec& ASheet, int32_t dx);
    void moveY(TLogPagesRec& ASheet, int32_t dy);
    void fit(int32_t ALogNum, bool AWidth, bool AHeight, bool ASmaller, TLogPagesAction AAction);
    void arrange(int32_t ALogNum, TArrangePages AOrder);
    template <class F> void forPages(TLogPagesRec& ASheet, F f);

    TLogPagesList& FPages;
    TSheetPageSizes FSizes;
};

} // namespace vimo::formdoc
