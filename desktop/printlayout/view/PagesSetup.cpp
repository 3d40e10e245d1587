/*
 * Keeps the print settings of sheets, writes them as one line of named values and reads them back.
 * A sheet lives as long as some holder counts it, and a setup is a list of such holders, each
 * paired with the ID of its document. Calls that take an index look the entry up first, so an
 * index outside the list reads as a default and writes nothing. Edits go straight into the shared
 * sheet, and a change is found by comparing the sheet with a snapshot taken earlier, so no setter
 * has to mark anything.
 */
#include "desktop/printlayout/view/PagesSetup.h"

#include "base/containers/SortedList.h"
#include "base/text/StringRoutines.h"
#include "desktop/printlayout/Zerf2Params.h"
#include "platform/CNumbers.h"
#include "platform/TextCodec.h"

#include <map>

namespace vimo::zerf2 {
namespace {

std::u16string number(int64_t v) {
    return utf8ToUtf16(std::to_string(v));
}

// Writes up to 15 significant digits, so 100 becomes "100" and 0.1 becomes "0.1". The decimal sign
// must be a point, as a comma would cut the item in two when the text is split.
std::u16string decimal(double v) {
    char buf[40];
    FormatC(buf, sizeof buf, "%.15g", v);
    return utf8ToUtf16(buf);
}

// Lookup over the items of a setup text. A missing name reads as empty text or 0, so a short text
// still loads.
class TNamedValues {
public:
    explicit TNamedValues(std::u16string_view text) {
        for (const std::u16string& item : vimo::SplitCommaText(text)) {
            // The cut is at the first equals sign, so a value may hold more of them. An item
            // without one is skipped, and emplace keeps the first of two items with the same name.
            const size_t eq = item.find(u'=');
            if (eq != std::u16string::npos)
                FValues.emplace(item.substr(0, eq), item.substr(eq + 1));
        }
    }
    std::u16string text(const std::u16string& name) const {
        auto it = FValues.find(name);
        return it == FValues.end() ? std::u16string() : it->second;
    }
    int32_t integer(const std::u16string& name) const { return static_cast<int32_t>(wide(name)); }
    int64_t wide(const std::u16string& name) const {
        int64_t v = 0;
        return TryStrToIntVal(text(name), v) ? v : 0;
    }
    double real(const std::u16string& name) const {
        const std::string s = utf16ToUtf8(text(name));
        if (s.empty())
            return 0;
        char* end = nullptr;
        const double v = StrToDoubleC(s.c_str(), &end);
        // The number counts only when the whole text was used: "50" gives 50, but "50x" gives 0.
        return end && *end == 0 ? v : 0;
    }

private:
    std::map<std::u16string, std::u16string> FValues;
};

} // namespace

// The sheet deletes itself, so it must come from new, and a caller must not touch it after giving
// up its own hold.
void TRLargePages::ReleaseRef() noexcept {
    if (--RefCount <= 0)
        delete this;
}

TRLargePageRec TRLargePages::record() const {
    return {PageAngle, Scale, ScaleMethod, SmallPages, FieldCorrectID};
}

// Scales are compared exactly, without a tolerance. The definition symbol and version are not in
// the record, so changing them does not count as a modification, while a new page definition in a
// small page does.
bool TRLargePages::differs(const TRLargePageRec& rec) const {
    return PageAngle != rec.PageAngle || Scale.scaleX != rec.Scale.scaleX ||
           Scale.scaleY != rec.Scale.scaleY || ScaleMethod != rec.ScaleMethod ||
           SmallPages.size() != rec.SmallPages.size() || FieldCorrectID != rec.FieldCorrectID ||
           SmallPages != rec.SmallPages;
}

void TRLargePages::ClearLastModified() {
    FLastRec = record();
}

void TRLargePages::ClearOrgModified() {
    FOrgRec = record();
}

bool TRLargePages::LastModified() const {
    return differs(FLastRec);
}

bool TRLargePages::OrgModified() const {
    return differs(FOrgRec);
}

// The holder count, the loaded flag and both snapshots stay the target's own, so taking over
// different settings makes the target read as modified.
void TRLargePages::Assign(const TRLargePages& source) {
    FormulDefSymbol = source.FormulDefSymbol;
    FormulDefVersion = source.FormulDefVersion;
    PageAngle = source.PageAngle;
    Scale = source.Scale;
    ScaleMethod = source.ScaleMethod;
    FieldCorrectID = source.FieldCorrectID;
    SmallPages = source.SmallPages;
}

std::u16string TRLargePages::SetupData() const {
    // The correction set is quoted together with its name, as its ID is free text and a comma in
    // it would otherwise end the item.
    std::u16string text = u"PA=" + number(PageAngle) + u",SM=" + number(ScaleMethod) + u",SCX=" +
                          decimal(Scale.scaleX) + u",SCY=" + decimal(Scale.scaleY) + u"," +
                          QuoteCommaItem(u"FCID=" + FieldCorrectID) + u",SPC=" +
                          number(static_cast<int64_t>(SmallPages.size()));
    for (size_t i = 0; i < SmallPages.size(); ++i) {
        const std::u16string n = number(static_cast<int64_t>(i));
        const TRPageSetup& p = SmallPages[i];
        // The index ties the five items to their place: a first page turned by 90 at 10, 20
        // without correction adds "SPA_0=90,SPPX_0=10,SPPY_0=20,SPPCX_0=0,SPPCY_0=0". The page
        // definition is not written.
        text += u",SPA_" + n + u"=" + number(p.PageAngle) + u",SPPX_" + n + u"=" +
                number(p.PagePos.X) + u",SPPY_" + n + u"=" + number(p.PagePos.Y) + u",SPPCX_" + n +
                u"=" + number(p.PagePosCorrect.X) + u",SPPCY_" + n + u"=" +
                number(p.PagePosCorrect.Y);
    }
    return text;
}

bool TRLargePages::SetSetupData(std::u16string_view text, std::u16string* message) {
    const TNamedValues v(text);
    PageAngle = v.integer(u"PA");
    const int32_t method = v.integer(u"SM");
    // The number is checked before the cast, so that SM=7 falls back to psm_auto instead of
    // becoming a value outside the enum.
    ScaleMethod = method >= psm_auto && method <= psm_ProportionalJustify
                      ? static_cast<TPageScaleMethod>(method)
                      : psm_auto;
    Scale = {v.real(u"SCX"), v.real(u"SCY")};
    FieldCorrectID = v.text(u"FCID");
    // The count is read in 64 bits, as narrowing first would turn 4294967297 into 1 and slip past
    // the limit. A negative count becomes 0. With 20 asked, 16 pages are read and the answer is
    // false, though the settings are applied all the same.
    const int64_t asked = std::max<int64_t>(0, v.wide(u"SPC"));
    const int32_t count = static_cast<int32_t>(std::min<int64_t>(asked, MaxSmallPages));
    if (asked > MaxSmallPages && message)
        *message = u"Ustawienia wydruku arkusza są uszkodzone: liczba stron na arkuszu (" +
                   number(asked) + u") przekracza " + number(MaxSmallPages) +
                   u"; odczytano pierwsze " + number(MaxSmallPages) + u".";
    SmallPages.resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const std::u16string n = number(i);
        // PageDefID is left alone because the text does not carry it: a page that was there keeps
        // its definition, and one added by the resize starts with 0.
        TRPageSetup& p = SmallPages[static_cast<size_t>(i)];
        p.PageAngle = v.integer(u"SPA_" + n);
        p.PagePos = {v.integer(u"SPPX_" + n), v.integer(u"SPPY_" + n)};
        p.PagePosCorrect = {v.integer(u"SPPCX_" + n), v.integer(u"SPPCY_" + n)};
    }
    IsDataLoaded = true;
    // Must come after all fields are set, since it takes the snapshot. The original snapshot is
    // not renewed, so OrgModified still compares with the state before loading.
    ClearLastModified();
    return asked <= MaxSmallPages;
}

int32_t TPagesSetup::New() {
    auto* sheet = new TRLargePages;
    // A new sheet starts with a count of 0, so this hold is the list's own, given back by Delete
    // or Clear.
    sheet->AddRef();
    FLargePages.push_back({sheet, {}});
    return Count() - 1;
}

int32_t TPagesSetup::Add(TRLargePages* pageSetup) {
    if (!pageSetup)
        return -1;
    pageSetup->AddRef();
    FLargePages.push_back({pageSetup, {}});
    return Count() - 1;
}

void TPagesSetup::Delete(int32_t index) {
    if (index < 0 || index >= Count())
        return;
    // The pointer is saved because erasing drops the entry that holds it. Entries behind it move
    // down by one index.
    TRLargePages* sheet = FLargePages[static_cast<size_t>(index)].SetupData;
    FLargePages.erase(FLargePages.begin() + index);
    sheet->ReleaseRef();
}

void TPagesSetup::Clear() {
    std::vector<Entry> entries;
    // The list is emptied before any sheet is released, so it never holds a pointer to a freed
    // sheet.
    entries.swap(FLargePages);
    for (Entry& e : entries)
        e.SetupData->ReleaseRef();
}

int32_t TPagesSetup::PageCount(int32_t index) const {
    const TRLargePages* sheet = LargePage(index);
    return sheet ? static_cast<int32_t>(sheet->SmallPages.size()) : 0;
}

void TPagesSetup::Assign(const TPagesSetup& source) {
    // Without this check Clear would empty the source before it is copied.
    if (&source == this)
        return;
    Clear();
    for (const Entry& e : source.FLargePages) {
        // Each copied entry needs its own hold. Sheets that both setups already shared survive the
        // Clear above, because the source still holds them.
        e.SetupData->AddRef();
        FLargePages.push_back(e);
    }
}

TRLargePages* TPagesSetup::LargePage(int32_t index) const {
    return index >= 0 && index < Count() ? FLargePages[static_cast<size_t>(index)].SetupData
                                         : nullptr;
}

std::u16string TPagesSetup::FormulDataID(int32_t index) const {
    return index >= 0 && index < Count() ? FLargePages[static_cast<size_t>(index)].FormulDataID
                                         : std::u16string();
}

// The ID belongs to this list's entry, not to the sheet: other setups sharing the sheet do not see
// the change, and Modified does not report it.
void TPagesSetup::SetFormulDataID(int32_t index, const std::u16string& id) {
    if (index >= 0 && index < Count())
        FLargePages[static_cast<size_t>(index)].FormulDataID = id;
}

std::u16string TPagesSetup::PagesSetupData(int32_t index) const {
    const TRLargePages* sheet = LargePage(index);
    return sheet ? sheet->SetupData() : std::u16string();
}

bool TPagesSetup::SetPagesSetupData(int32_t index, std::u16string_view text,
                                    std::u16string* message) {
    TRLargePages* sheet = LargePage(index);
    return !sheet || sheet->SetSetupData(text, message);
}

int32_t TPagesSetup::LargePageAngle(int32_t index) const {
    const TRLargePages* sheet = LargePage(index);
    return sheet ? sheet->PageAngle : 0;
}

void TPagesSetup::SetLargePageAngle(int32_t index, int32_t angle) {
    if (TRLargePages* sheet = LargePage(index))
        sheet->PageAngle = angle;
}

TScaleXY TPagesSetup::LargePageScale(int32_t index) const {
    const TRLargePages* sheet = LargePage(index);
    return sheet ? sheet->Scale : TScaleXY{};
}

void TPagesSetup::SetLargePageScale(int32_t index, TScaleXY scale) {
    if (TRLargePages* sheet = LargePage(index))
        sheet->Scale = scale;
}

TPageScaleMethod TPagesSetup::PageScaleMethod(int32_t index) const {
    const TRLargePages* sheet = LargePage(index);
    return sheet ? sheet->ScaleMethod : psm_auto;
}

void TPagesSetup::SetPageScaleMethod(int32_t index, TPageScaleMethod method) {
    if (TRLargePages* sheet = LargePage(index))
        sheet->ScaleMethod = method;
}

// Gives a copy, and unlike the setters never grows the sheet: a place not there yet reads as an
// empty page.
TRPageSetup TPagesSetup::SmallPage(int32_t index, int32_t smallPageIndex) const {
    const TRLargePages* sheet = LargePage(index);
    if (!sheet || smallPageIndex < 0 ||
        smallPageIndex >= static_cast<int32_t>(sheet->SmallPages.size()))
        return {};
    return sheet->SmallPages[static_cast<size_t>(smallPageIndex)];
}

TRPageSetup* TPagesSetup::smallPage(int32_t index, int32_t smallPageIndex) {
    TRLargePages* sheet = LargePage(index);
    if (!sheet || smallPageIndex < 0)
        return nullptr;
    // Setting place 2 on a sheet without pages makes three, of which places 0 and 1 stay empty
    // with definition 0. Growing may move the pages in memory, so the returned pointer is for
    // immediate use only.
    if (smallPageIndex >= static_cast<int32_t>(sheet->SmallPages.size()))
        sheet->SmallPages.resize(static_cast<size_t>(smallPageIndex) + 1);
    return &sheet->SmallPages[static_cast<size_t>(smallPageIndex)];
}

void TPagesSetup::SetPageDefID(int32_t index, int32_t smallPageIndex, int32_t pageDefID) {
    if (TRPageSetup* p = smallPage(index, smallPageIndex))
        p->PageDefID = pageDefID;
}

void TPagesSetup::SetPageAngle(int32_t index, int32_t smallPageIndex, int32_t angle) {
    if (TRPageSetup* p = smallPage(index, smallPageIndex))
        p->PageAngle = angle;
}

void TPagesSetup::SetPagePos(int32_t index, int32_t smallPageIndex, TPoint pos) {
    if (TRPageSetup* p = smallPage(index, smallPageIndex))
        p->PagePos = pos;
}

void TPagesSetup::SetPagePosCorrect(int32_t index, int32_t smallPageIndex, TPoint pos) {
    if (TRPageSetup* p = smallPage(index, smallPageIndex))
        p->PagePosCorrect = pos;
}

std::u16string TPagesSetup::FieldCorrectID(const std::u16string& formulDataID) const {
    // The first matching entry decides, even when its correction set is empty.
    for (const Entry& e : FLargePages)
        if (e.FormulDataID == formulDataID)
            return e.SetupData->FieldCorrectID;
    return {};
}

void TPagesSetup::SetFieldCorrectID(const std::u16string& formulDataID, const std::u16string& id) {
    for (Entry& e : FLargePages)
        if (e.FormulDataID == formulDataID)
            e.SetupData->FieldCorrectID = id;
}

// Measures against the last snapshot, which loading a setup text renews, so a freshly loaded sheet
// does not count as modified.
bool TPagesSetup::Modified() const {
    for (const Entry& e : FLargePages)
        if (e.SetupData->LastModified())
            return true;
    return false;
}

void TPagesSetup::ClearModified() {
    for (Entry& e : FLargePages) {
        // Both snapshots are renewed, so the present state also becomes the one OrgModified
        // compares with.
        e.SetupData->ClearOrgModified();
        e.SetupData->ClearLastModified();
    }
}

} // namespace vimo::zerf2
