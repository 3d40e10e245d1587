#pragma once

// How each sheet of the documents to print is printed: the sheet's rotation, scale method and
// scale, the correction set of its document, and for each small page of the sheet its page
// definition, rotation, position and position correction. Sheets are shared by counting
// holders, so setups assigned from one another see each other's changes.

#include "desktop/printlayout/Zerf2Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vimo::zerf2 {

enum TPageScaleMethod : uint8_t {
    psm_auto = 0,
    psm_orginal = 1,
    psm_scale = 2,
    psm_Justify = 3,
    psm_ProportionalJustify = 4,
};

struct TRPageSetup {
    int32_t PageDefID = 0; // 0: an empty place on the sheet
    int32_t PageAngle = 0;
    TPoint PagePos{};
    TPoint PagePosCorrect{};
    friend bool operator==(const TRPageSetup&, const TRPageSetup&) = default;
};

struct TRLargePageRec {
    int32_t PageAngle = 0;
    TScaleXY Scale{};
    TPageScaleMethod ScaleMethod = psm_auto;
    std::vector<TRPageSetup> SmallPages;
    std::u16string FieldCorrectID;
};

// One sheet.
class TRLargePages {
public:
    void AddRef() noexcept { ++RefCount; }
    // Frees the sheet when its last holder lets it go.
    void ReleaseRef() noexcept;
    int32_t RefCountValue() const noexcept { return RefCount; }

    void ClearLastModified();
    void ClearOrgModified();
    bool LastModified() const;
    bool OrgModified() const;
    // Copies the definition, angle, scale, scale method, correction set and small pages.
    void Assign(const TRLargePages& source);

    // The most small pages a sheet holds; a setup text that asks for more is read up to this
    // many (a damaged or foreign text could otherwise ask for billions).
    static constexpr int32_t MaxSmallPages = 16;

    // The setup data text: "PA=..,SM=..,SCX=..,SCY=..,FCID=..,SPC=n" and five items for each
    // small page. Reading resizes the small pages (keeping the page definitions of those that
    // stay) and counts as not changed since. A count beyond MaxSmallPages is cut to it, and the
    // answer is false with the reason in message.
    std::u16string SetupData() const;
    bool SetSetupData(std::u16string_view text, std::u16string* message = nullptr);

    std::u16string FieldCorrectID;
    std::u16string FormulDefSymbol;
    std::u16string FormulDefVersion;
    bool IsDataLoaded = false;
    int32_t PageAngle = 0;
    TScaleXY Scale{100, 100};
    TPageScaleMethod ScaleMethod = psm_auto;
    std::vector<TRPageSetup> SmallPages;

private:
    TRLargePageRec record() const;
    bool differs(const TRLargePageRec& rec) const;
    TRLargePageRec FLastRec;
    TRLargePageRec FOrgRec;
    int32_t RefCount = 0;
};

class TPagesSetup {
public:
    TPagesSetup() = default;
    TPagesSetup(const TPagesSetup&) = delete;
    TPagesSetup& operator=(const TPagesSetup&) = delete;
    ~TPagesSetup() { Clear(); }

    int32_t New();
    // -1 for a null sheet.
    int32_t Add(TRLargePages* pageSetup);
    void Delete(int32_t index);
    void Clear();
    int32_t Count() const noexcept { return static_cast<int32_t>(FLargePages.size()); }
    int32_t PageCount(int32_t index) const;
    // The target refers to the same sheets afterwards.
    void Assign(const TPagesSetup& source);

    // Null outside the setup.
    TRLargePages* LargePage(int32_t index) const;
    std::u16string FormulDataID(int32_t index) const;
    void SetFormulDataID(int32_t index, const std::u16string& id);
    std::u16string PagesSetupData(int32_t index) const;
    // As TRLargePages::SetSetupData; an index outside answers true and changes nothing.
    bool SetPagesSetupData(int32_t index, std::u16string_view text,
                           std::u16string* message = nullptr);
    int32_t LargePageAngle(int32_t index) const;
    void SetLargePageAngle(int32_t index, int32_t angle);
    TScaleXY LargePageScale(int32_t index) const;
    void SetLargePageScale(int32_t index, TScaleXY scale);
    TPageScaleMethod PageScaleMethod(int32_t index) const;
    void SetPageScaleMethod(int32_t index, TPageScaleMethod method);

    // A small page; a setter grows the sheet's small pages to reach it.
    TRPageSetup SmallPage(int32_t index, int32_t smallPageIndex) const;
    void SetPageDefID(int32_t index, int32_t smallPageIndex, int32_t pageDefID);
    void SetPageAngle(int32_t index, int32_t smallPageIndex, int32_t angle);
    void SetPagePos(int32_t index, int32_t smallPageIndex, TPoint pos);
    void SetPagePosCorrect(int32_t index, int32_t smallPageIndex, TPoint pos);

    // The correction set of the first sheet of a document; writing sets every sheet of it.
    std::u16string FieldCorrectID(const std::u16string& formulDataID) const;
    void SetFieldCorrectID(const std::u16string& formulDataID, const std::u16string& id);

    bool Modified() const;
    void ClearModified();

private:
    struct Entry {
        TRLargePages* SetupData;
        std::u16string FormulDataID;
    };
    TRPageSetup* smallPage(int32_t index, int32_t smallPageIndex);
    std::vector<Entry> FLargePages;
};

// One sheet to print.
struct TRPagesToPrint {
    int32_t PageNo = 0;
    int32_t PageIndex = 0;
    int32_t PageSetupIndex = 0;
    bool StopBeforePrint = false;
    bool EmptyPage = false;
};
using TPagesToPrint = std::vector<TRPagesToPrint>;

} // namespace vimo::zerf2
