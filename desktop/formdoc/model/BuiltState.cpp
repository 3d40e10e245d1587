// A document emptied back to what it held when its project was built into it.

#include "desktop/formdoc/model/DocumentList.h"
#include "desktop/formdoc/model/FormulData.h"

#include <algorithm>

namespace vimo::formdoc {

// The kept state, the emptying and the state's text (StateDump.cpp) name every member of these
// classes one by one. A member added to one of them must be kept and given back here and written
// by the dump, or a set could see what the set before left in it: then set the new size.
static_assert(sizeof(TFormulData) == 2112, "a member of TFormulData to keep, empty and dump");
static_assert(sizeof(TFormulField) == 808, "a member of TFormulField to keep, empty and dump");
static_assert(sizeof(TFormulFieldList) == 888,
              "a member of TFormulFieldList to keep, empty and dump");

// The document's own members that a build sets and a set may change, kept and given back
// alike (HelpIndex, the clipboard and the aliases are copied by hand below).
// clang-format off
#define VIMO_BUILT_DOCUMENT_MEMBERS(X) \
    X(Caption) X(ShortCaption) X(ShortCaption2) X(UserCaption) X(UserShortCaption) \
    X(TestVersion) X(HelpFileName) X(HelpIndexFileName) X(HelpHomeLink) X(DefDateFormat) \
    X(DefDateSeparator) X(DefTimeFormat) X(DefTimeSeparator) X(DefThSeparator) \
    X(DefDecSeparator) X(DefCurrformat) X(DefNegCurrformat) X(DefCurrDecimal) X(ReadOnlyData) \
    X(UpperCaseDoc) X(FontDocDefault) X(FontNameDoc) X(FontStyleDoc) X(FontColorDoc) \
    X(FontColorDocSelect) X(MainWindow) X(NoCalc) X(NoEdit) X(NoSubfields) X(PrintedDateTime) \
    X(PrintedDateTimeLast) X(AcceptUndefinedField) X(CorrectList) X(LoadIssues) X(Err) \
    X(LayoutScope) X(TempMark1) X(TempMark2) X(TempMark3) X(PodpolaUtworzone) \
    X(DataLoadToVimoCalc) X(DataLoadOnlyNoEmpty) X(NoShortLockVimoCalc) X(AssociateFileNameList) \
    X(MainDataIDs) X(LinkedDataIDs) X(FActive) X(FLoading) X(LoadActive) X(ChangeDisableCount) \
    X(FProjectSymbol) X(FAliasSymbol) X(TimePrintedAll) X(ClearAttribFieldTime) X(FDefCharSet) \
    X(StaySubDataByAlias) X(StayLinkedDataByAlias) X(StayAddLinkedData) X(FNote) \
    X(FStrikeOutDoc) X(FStrikeOutTypeDoc) X(FChanged) X(ChangeNoticeHold) X(ChangeNoticePending) \
    X(TabsQueue) X(ReadLedger) X(TextFirstLine)
// clang-format on

std::unique_ptr<TFormulData::TBuiltState> TFormulData::KeepBuiltState() const {
    auto s = std::make_unique<TBuiltState>();
    for (int32_t i = 0; i < FieldList.Count(); ++i) {
        TFormulField* f = FieldList.FormulField(i);
        TBuiltState::TField kept;
        kept.field = f;
        kept.copy = std::make_unique<TFormulField>();
        kept.copy->CopyStateFrom(*f);
        kept.bitsField = f->BitsField();
        kept.mainField = f->MainField();
        s->fields.push_back(std::move(kept));
    }
    s->listing = FieldList.KeepListing();
    s->sortedFields = s->listing.items;
    std::sort(s->sortedFields.begin(), s->sortedFields.end(), std::less<>());
#define KEEP(m) s->m = m;
    VIMO_BUILT_DOCUMENT_MEMBERS(KEEP)
#undef KEEP
    s->HelpIndex.Assign(HelpIndex);
    for (int32_t i = 0; i < ClipList.Count(); ++i)
        s->ClipList.emplace_back(ClipList.Names(i),
                                 const_cast<zoq::TVariantList&>(ClipList).GetVariants(i));
    if (FAliases) {
        s->FAliases = std::make_unique<TAliases>();
        s->FAliases->Assign(FAliases.get());
    }
    return s;
}

void TFormulData::EmptyToBuiltState(const TBuiltState& s, std::u16string_view id) {
    std::vector<TFormulField*> made;
    for (int32_t i = 0; i < FieldList.Count(); ++i) {
        TFormulField* f = FieldList.FormulField(i);
        if (!std::binary_search(s.sortedFields.begin(), s.sortedFields.end(), f, std::less<>()))
            made.push_back(f);
    }
    for (const auto& k : s.fields) {
        k.field->CopyStateFrom(*k.copy);
        if (k.field->BitsField() != k.bitsField)
            k.field->SetBitsField(k.bitsField);
        if (k.field->MainField() != k.mainField)
            k.field->SetMainField(k.mainField);
    }
    FieldList.RestoreListing(s.listing);
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        delete *it;
#define BACK(m) m = s.m;
    VIMO_BUILT_DOCUMENT_MEMBERS(BACK)
#undef BACK
    HelpIndex.Assign(s.HelpIndex);
    ClipList.Clear();
    for (const auto& [name, value] : s.ClipList)
        ClipList.Add(name, value);
    FAliases.reset();
    if (s.FAliases) {
        FAliases = std::make_unique<TAliases>();
        FAliases->Assign(s.FAliases.get());
    }
    DropOutsideLinks();
    LastChangedField = nullptr;
    FID = id;
}

void TFormulData::DropOutsideLinks() {
    MainDatas.reset();
    SubDatas.reset();
    LinkedDatas.reset();
    DataLinkList.clear();
    OnSaveParams = nullptr;
    OnLoadParam = nullptr;
    OnAfterActivate = nullptr;
    OnAfterDeactivate = nullptr;
    OnJestZapisDoPola = nullptr;
}

#undef VIMO_BUILT_DOCUMENT_MEMBERS

} // namespace vimo::formdoc
