#pragma once

// Which document pages go on which sheet of paper, in which order and turned by which angle:
// the sheets ("logical pages") with their placed pages, and the pages text the user types,
// the page-order dialog writes and print profiles store ("1,S [2,3],[0,4]").

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::formdoc {

using TIntegers = std::vector<int32_t>;

// Layout actions still to be applied to a sheet; what each does is the printer sheet's.
enum TLogPagesAction : uint8_t {
    lpa_AdjWidth,
    lpa_AdjHeight,
    lpa_AdjWH,
    lpa_LeftToRight,
    lpa_UpToDown,
    lpa_ToLeftMarg,
    lpa_ToRightMarg,
    lpa_ToTopMarg,
    lpa_ToBottomMarg,
    lpa_AdjWOrH,
};

// A set of actions, bit n = ordinal n.
class TLogPagesActions {
public:
    bool contains(TLogPagesAction a) const noexcept { return (FBits >> a) & 1u; }
    void include(TLogPagesAction a) noexcept { FBits = uint16_t(FBits | (1u << a)); }
    void exclude(TLogPagesAction a) noexcept { FBits = uint16_t(FBits & ~(1u << a)); }
    uint16_t bits() const noexcept { return FBits; }
    bool operator==(const TLogPagesActions&) const = default;

private:
    uint16_t FBits = 0;
};

struct TPointLog {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const TPointLog&) const = default;
};

// The on-screen page panel that shows a placed page; the printer sheet implements it over its
// page widgets.
class TPagePanelLink {
public:
    virtual void SetAngle(double AAngle) = 0;
    virtual void MoveTo(const TPointLog& APosition) = 0;
    virtual bool Selected() const = 0;
    virtual void SetSelected(bool AValue) = 0;

protected:
    ~TPagePanelLink() = default;
};

// One document page placed on a sheet.
class TPagesRec {
public:
    TPagesRec(int32_t AId, int32_t ANum) : Id(AId), Num(ANum) {}

    double Angle() const noexcept { return FAngle; }
    // Kept in [0, 360); the panel gets the angle as given.
    void SetAngle(double AValue);
    TPagePanelLink* Panel() const noexcept { return FPanel; }
    // A new panel takes the page's angle and moves to its position.
    void SetPanel(TPagePanelLink* AValue);
    bool Selected() const;
    void SetSelected(bool AValue);

    int32_t Id;
    int32_t Num; // document page from 1; 0 = a blank page
    TPointLog PositionLog;
    TPointLog Position;
    TPointLog OrgPositionLog;
    bool NoCalcPanelPos = false;

private:
    double FAngle = 0;
    TPagePanelLink* FPanel = nullptr; // not owned
    bool FSelected = false;
};

class TPagesList {
public:
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    TPagesRec* GetPagesRec(int32_t AIndex) const { return FItems.at(size_t(AIndex)).get(); }
    TPagesRec* GetItemsById(int32_t AId) const;
    TPagesRec* Add(int32_t AId, int32_t ANum);
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TPagesRec>> FItems;
};

// One sheet.
struct TLogPagesRec {
    TLogPagesRec(int32_t ALogNum, TIntegers AIdPages)
        : LogNum(ALogNum), IdPages(std::move(AIdPages)) {}

    // Removes the actions the new one excludes, then adds it.
    void AddAction(TLogPagesAction AAction);
    void DelAction(TLogPagesAction AAction) { Actions.exclude(AAction); }

    int32_t LogNum;
    TIntegers IdPages;
    bool Wait = false;
    long double Scale = 0;       // width scale of the sheet's pages, percent
    long double ScaleHeight = 0; // height scale, percent of Scale
    TLogPagesActions Actions;
};

class TLogPagesList {
public:
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    TLogPagesRec* GetLogPagesRec(int32_t AIndex) const { return FItems.at(size_t(AIndex)).get(); }
    TLogPagesRec* FindLogPageRec(int32_t ALogNum) const;
    TPagesList& PagesList() noexcept { return FPagesList; }
    const TPagesList& PagesList() const noexcept { return FPagesList; }

    void Clear();
    // One document page per sheet, pages 1..N.
    void SetPageCount(int32_t N);

    std::u16string Text() const;
    // An empty text leaves the list as it is; any other replaces the whole content.
    void SetText(std::u16string_view AText);

private:
    std::vector<std::unique_ptr<TLogPagesRec>> FItems;
    TPagesList FPagesList;
    std::u16string FText;
};

} // namespace vimo::formdoc
