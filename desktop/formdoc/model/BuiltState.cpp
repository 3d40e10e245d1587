// A document emptied back to what it held when its project was built into it.

#include "desktop/formdoc/model/DocumentList.h"
#include "desktop/formdoc/model/FormulData.h"

#include <algorithm>

namespace vimo::formdoc {

// The kept state, the emptying and the state's text (StateDump.cpp) name every member of these
// classes one by one. A member added to one of them must be kept and given back here and written
// by the dump, or a set could see what the set before left in it: then set the new size.
static_assert(sizeof(TFormulData) == 2080, "a member of TFormulData to keep, empty and dump");
static_assert(sizeof(TFormulField) == 808, "a member of TFormulField to keep, empty and dump");
static_assert(sizeof(TFormulFieldList) == 888,
              "a member of TFormulFieldList to keep, empty and dump");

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
#define KEEP(m) s->m = m
    KEEP(Caption);
    KEEP(ShortCaption);
    KEEP(ShortCaption2);
    KEEP(UserCaption);
    KEEP(UserShortCaption);
    KEEP(TestVersion);
    KEEP(HelpFileName);
    KEEP(HelpIndexFileName);
    KEEP(HelpHomeLink);
    KEEP(DefDateFormat);
    KEEP(DefDateSeparator);
    KEEP(DefTimeFormat);
    KEEP(DefTimeSeparator);
    KEEP(DefThSeparator);
    KEEP(DefDecSeparator);
    KEEP(DefCurrformat);
    KEEP(DefNegCurrformat);
    KEEP(DefCurrDecimal);
    KEEP(ReadOnlyData);
    KEEP(UpperCaseDoc);
    KEEP(FontDocDefault);
    KEEP(FontNameDoc);
    KEEP(FontStyleDoc);
    KEEP(FontColorDoc);
    KEEP(FontColorDocSelect);
    KEEP(MainWindow);
    KEEP(NoCalc);
    KEEP(NoEdit);
    KEEP(NoSubfields);
    KEEP(PrintedDateTime);
    KEEP(PrintedDateTimeLast);
    KEEP(AcceptUndefinedField);
    s->HelpIndex.Assign(HelpIndex);
    KEEP(CorrectList);
    KEEP(LoadIssues);
    KEEP(Err);
    KEEP(LayoutScope);
    KEEP(TempMark1);
    KEEP(TempMark2);
    KEEP(TempMark3);
    KEEP(PodpolaUtworzone);
    KEEP(DataLoadToVimoCalc);
    KEEP(DataLoadOnlyNoEmpty);
    KEEP(NoShortLockVimoCalc);
    KEEP(AssociateFileNameList);
    KEEP(MainDataIDs);
    KEEP(LinkedDataIDs);
    KEEP(FActive);
    KEEP(FLoading);
    KEEP(LoadActive);
    KEEP(ChangeDisableCount);
    KEEP(FProjectSymbol);
    KEEP(FAliasSymbol);
    KEEP(TimePrintedAll);
    KEEP(ClearAttribFieldTime);
    KEEP(FDefCharSet);
    KEEP(StaySubDataByAlias);
    KEEP(StayLinkedDataByAlias);
    KEEP(StayAddLinkedData);
    KEEP(FNote);
    KEEP(FStrikeOutDoc);
    KEEP(FStrikeOutTypeDoc);
    KEEP(FChanged);
    KEEP(ChangeNoticeHold);
    KEEP(ChangeNoticePending);
    KEEP(TabsQueue);
#undef KEEP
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
#define BACK(m) m = s.m
    BACK(Caption);
    BACK(ShortCaption);
    BACK(ShortCaption2);
    BACK(UserCaption);
    BACK(UserShortCaption);
    BACK(TestVersion);
    BACK(HelpFileName);
    BACK(HelpIndexFileName);
    BACK(HelpHomeLink);
    BACK(DefDateFormat);
    BACK(DefDateSeparator);
    BACK(DefTimeFormat);
    BACK(DefTimeSeparator);
    BACK(DefThSeparator);
    BACK(DefDecSeparator);
    BACK(DefCurrformat);
    BACK(DefNegCurrformat);
    BACK(DefCurrDecimal);
    BACK(ReadOnlyData);
    BACK(UpperCaseDoc);
    BACK(FontDocDefault);
    BACK(FontNameDoc);
    BACK(FontStyleDoc);
    BACK(FontColorDoc);
    BACK(FontColorDocSelect);
    BACK(MainWindow);
    BACK(NoCalc);
    BACK(NoEdit);
    BACK(NoSubfields);
    BACK(PrintedDateTime);
    BACK(PrintedDateTimeLast);
    BACK(AcceptUndefinedField);
    HelpIndex.Assign(s.HelpIndex);
    BACK(CorrectList);
    BACK(LoadIssues);
    BACK(Err);
    BACK(LayoutScope);
    BACK(TempMark1);
    BACK(TempMark2);
    BACK(TempMark3);
    BACK(PodpolaUtworzone);
    BACK(DataLoadToVimoCalc);
    BACK(DataLoadOnlyNoEmpty);
    BACK(NoShortLockVimoCalc);
    BACK(AssociateFileNameList);
    BACK(MainDataIDs);
    BACK(LinkedDataIDs);
    BACK(FActive);
    BACK(FLoading);
    BACK(LoadActive);
    BACK(ChangeDisableCount);
    BACK(FProjectSymbol);
    BACK(FAliasSymbol);
    BACK(TimePrintedAll);
    BACK(ClearAttribFieldTime);
    BACK(FDefCharSet);
    BACK(StaySubDataByAlias);
    BACK(StayLinkedDataByAlias);
    BACK(StayAddLinkedData);
    BACK(FNote);
    BACK(FStrikeOutDoc);
    BACK(FStrikeOutTypeDoc);
    BACK(FChanged);
    BACK(ChangeNoticeHold);
    BACK(ChangeNoticePending);
    BACK(TabsQueue);
#undef BACK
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

} // namespace vimo::formdoc
