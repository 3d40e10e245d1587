// Everything a document holds, as text: two documents that hold the same give the same text.

#include "desktop/formdoc/model/DocumentList.h"
#include "desktop/formdoc/model/FormulData.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace vimo::formdoc {

namespace {

// Every digit the value holds: a leftover in the last place must show.
std::u16string num(long double v) {
    // Twenty-one significant digits tell apart any two values of an 80-bit long double, so a
    // double 0.1 comes out as 0.100000000000000005551 and an amount off in its last bit gives
    // another text.
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%.21Lg", v);
    // snprintf returns the length the text would need, or a negative number on failure. The clamp
    // keeps the copy within the characters really written: a failure gives an empty text, and a
    // result of 64 or more gives 63 characters, without the closing zero.
    return std::u16string(buf, buf + std::max(0, std::min(n, static_cast<int>(sizeof buf) - 1)));
}
// Both overloads are one conversion away from an int, a bool or a char16_t, which makes an uncast
// call with one of these ambiguous; hence the casts to int64_t or long double at the calls.
std::u16string num(int64_t v) {
    const std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
}
std::u16string var(const TVariant& v) {
    // The index of the variant's alternative goes first, so two values of different types that
    // read alike, such as a number and its digits kept as text, still give different lines.
    return num(static_cast<int64_t>(v.index())) + u":" + VarToText(v);
}
void line(std::u16string& out, std::u16string_view name, std::u16string_view value) {
    out += name;
    out += u'=';
    out += value;
    out += u'\n';
}
std::u16string bits(const TBits& b) {
    const std::string s = b.to_string();
    return std::u16string(s.begin(), s.end());
}
std::u16string errors(const TErrorList& e) {
    std::u16string t = num(static_cast<int64_t>(e.LastErrIndex));
    for (const TErrorRec& r : e.List)
        t += u"|" + r.errTx + u"/" + num(static_cast<int64_t>(r.err)) + u"/" + r.SenderID;
    return t;
}
// A bar closes each item instead of standing between items: an empty list gives an empty text, a
// list of one empty item gives "|".
std::u16string strings(const TStrings& l) {
    std::u16string t;
    for (const auto& s : l)
        t += s + u"|";
    return t;
}

} // namespace

// Writes one field, its pointers through pos, which gives a place in the document such as "f3".
// Addresses themselves differ between two documents or runs and would make equal fields look
// different. RFF has to point at a record, since its values are read without a test for null.
void TFormulField::DumpState(std::u16string& out,
                             const std::function<std::u16string(const void*)>& pos) const {
// The member's own name becomes the line's name, u"" joined to the quoted argument giving a
// char16_t literal: S(Note) writes "Note=" and the text. Renaming a member therefore changes the
// dump.
#define S(m) line(out, u"" #m, m)
#define N(m) line(out, u"" #m, num(static_cast<int64_t>(m)))
#define F(m) line(out, u"" #m, num(static_cast<long double>(m)))
    S(FSymbol);
    S(FExtSymbol);
    S(FSubSymbol);
    S(Caption);
    N(TabIndex);
    N(SubTabIndex);
    N(DataType);
    N(DataSubType);
    N(TruncDec);
    N(Decimal);
    F(FloatRound);
    N(RoundToUp);
    line(out, u"DateFormat", DateFormat.view());
    line(out, u"DateFormatVisible", DateFormatVisible.view());
    N(NullVisible);
    N(NumNullVisible);
    N(NoNegativeCurrency);
    N(FNoEdit);
    N(NoTab);
    N(NoSave);
    N(Hidden);
    N(NoCalc);
    N(FCalculate);
    N(FIsCalculated);
    N(FIsCalculatedFormatMode);
    N(FIsResultField);
    N(FOnlyTestErrors);
    N(FNoErrorValue);
    N(SaveAll);
    N(NoUpperCase);
    N(Changed);
    N(IsValueChanged);
    N(FError);
    S(FErrorText);
    line(out, u"FErrorSender", FErrorSender ? u"set" : u"none");
    N(FStrikeOutType);
    N(FStrikeOut);
    N(StrikeOutChar);
    line(out, u"Source", pos(Source));
    line(out, u"FormulData", pos(FormulData));
    line(out, u"OnChange", OnChange ? u"set" : u"none");
    line(out, u"FMainField", pos(FMainField));
    line(out, u"FBitsField", pos(FBitsField));
    line(out, u"FSourceField", pos(FSourceField));
    S(FHelpLink);
    S(LinkSymbols);
    S(FAddendsString);
    S(Note);
    S(LinkSection);
    N(LinkType);
    S(LinkVariantId);
    // A field either owns its value record or uses one from elsewhere; the second case is written
    // with the place of FSourceField. The value lines below come from RFF, so a record used by
    // several fields shows up under each of them.
    line(out, u"RFF", RFF == FOwnRFF.get() ? u"own" : u"shared " + pos(FSourceField));
    line(out, u"R.FValue", var(RFF->R.FValue));
    line(out, u"R.FFormula", RFF->R.FFormula);
    line(out, u"R.FValueVisible", RFF->R.FValueVisible);
    line(out, u"R.FPageNum", num(static_cast<int64_t>(RFF->R.FPageNum)));
    line(out, u"R2.FCurrency", num(RFF->R2.FCurrency));
    line(out, u"R2.FFloat", num(RFF->R2.FFloat));
    line(out, u"R2.FNumber", num(static_cast<int64_t>(RFF->R2.FNumber)));
    line(out, u"R2.FDate", num(static_cast<long double>(RFF->R2.FDate)));
    line(out, u"R2.FBits", bits(RFF->R2.FBits));
    line(out, u"R2.FBool", num(static_cast<int64_t>(RFF->R2.FBool)));
    line(out, u"ExtErrors", errors(ExtErrors));
    N(DynamicLockValue);
    line(out, u"OrgValue", var(OrgValue));
    N(IsValueVisible);
    N(Destroyed);
    // One buffer serves the four field lists and the hints, cleared before each reuse. Members are
    // written by place in the order the container gives them, so the same fields in another order
    // count as a difference.
    std::u16string t;
    for (const TFormulField* f : SubFields)
        t += pos(f) + u",";
    line(out, u"SubFields", t);
    t.clear();
    for (const auto& [k, f] : BoolFields)
        t += k + u":" + pos(f) + u",";
    line(out, u"BoolFields", t);
    t.clear();
    for (const TFormulField* f : FBitsMembers)
        t += pos(f) + u",";
    line(out, u"FBitsMembers", t);
    t.clear();
    for (const TFormulField* f : FMirrors)
        t += pos(f) + u",";
    line(out, u"FMirrors", t);
    t.clear();
    for (const auto& h : HintList)
        t += h + u"|";
    line(out, u"HintList", t);
    N(SetValueTime);
    N(IsUpdateFormat);
    line(out, u"FListedIn", FListedIn ? u"set" : u"none");
    N(FListCount);
    for (const TFieldIndexEntry* e : FListEntries)
        line(out, u"FListEntry", e ? e->key() : u"-");
#undef S
#undef N
#undef F
}

// Writes the four lookup indexes with what a lookup finds, since two field lists can hold equal
// fields and still answer a search differently.
void TFormulFieldList::DumpIndexes(std::u16string& out,
                                   const std::function<std::u16string(const void*)>& pos) const {
    const TFieldIndex* indexes[4] = {&SymbolList, &SubSymbolList, &ExtSymbolList, &IndexList};
    for (int k = 0; k < 4; ++k) {
        out += u"index " + num(static_cast<int64_t>(k)) + u"\n";
        for (const TFieldIndexEntry* e : indexes[k]->Entries()) {
            // Several entries may share a key, and First tells which of them a lookup takes. With
            // f7 and f8 both under "20" and f7 found first, the lines read "20 -> f7 first f7" and
            // "20 -> f8 first f7".
            const TFieldIndexEntry* first = indexes[k]->First(e->key());
            out += e->key();
            out +=
                u" -> " + pos(e->field) + u" first " + pos(first ? first->field : nullptr) + u"\n";
        }
    }
}

// Names the places of elements and fields first, then writes the document's own values, the
// elements, the fields and the indexes. The naming has to be finished before any pointer is
// written, because a field may point at one later in the list.
std::u16string TFormulData::DumpState() {
    std::map<const void*, std::u16string> places;
    places[nullptr] = u"null";
    places[this] = u"doc";
    for (int32_t i = 0; i < FElementList.Count(); ++i)
        places[FElementList.Source(i)] = u"e" + num(static_cast<int64_t>(i));
    for (int32_t i = 0; i < FieldList.Count(); ++i)
        places[FieldList.FormulField(i)] = u"f" + num(static_cast<int64_t>(i));
    // The address serves just as a key and is not followed, so even a pointer to something gone
    // can be written. What is neither null, this document nor one of its elements or fields comes
    // out as "foreign".
    auto pos = [&](const void* p) -> std::u16string {
        auto it = places.find(p);
        return it != places.end() ? it->second : u"foreign";
    };
    std::u16string out;
#define S(m) line(out, u"" #m, m)
#define N(m) line(out, u"" #m, num(static_cast<int64_t>(m)))
#define F(m) line(out, u"" #m, num(static_cast<long double>(m)))
    S(Caption);
    S(ShortCaption);
    S(ShortCaption2);
    S(UserCaption);
    S(UserShortCaption);
    S(TestVersion);
    S(HelpFileName);
    S(HelpIndexFileName);
    S(HelpHomeLink);
    S(DefDateFormat);
    N(DefDateSeparator);
    S(DefTimeFormat);
    N(DefTimeSeparator);
    N(DefThSeparator);
    N(DefDecSeparator);
    N(DefCurrformat);
    N(DefNegCurrformat);
    N(DefCurrDecimal);
    N(ReadOnlyData);
    N(UpperCaseDoc);
    N(FontDocDefault);
    S(FontNameDoc);
    N(FontStyleDoc);
    N(FontColorDoc);
    N(FontColorDocSelect);
    line(out, u"MainWindow", MainWindow ? u"set" : u"none");
    N(NoCalc);
    N(NoEdit);
    N(NoSubfields);
    F(PrintedDateTime);
    F(PrintedDateTimeLast);
    N(AcceptUndefinedField);
    line(out, u"HelpIndex", strings(HelpIndex.List()));
    line(out, u"CorrectList", strings(CorrectList));
    for (const auto& i : LoadIssues)
        line(out, u"LoadIssue",
             num(static_cast<int64_t>(i.Line)) + u"/" + i.Symbol + u"/" + i.Text);
    for (const auto& e : ReadLedger)
        line(out, u"ReadEntry",
             num(static_cast<int64_t>(e.Line)) + u"/" + e.Key + u"/" + e.Symbol + u"/" +
                 e.SubSymbol + u"/" + e.Value + u"/" + num(int64_t(e.Said)) +
                 num(int64_t(e.NoValue)));
    line(out, u"TextFirstLine", num(static_cast<int64_t>(TextFirstLine)));
    line(out, u"OnSaveParams", OnSaveParams ? u"set" : u"none");
    line(out, u"OnLoadParam", OnLoadParam ? u"set" : u"none");
    line(out, u"OnAfterActivate", OnAfterActivate ? u"set" : u"none");
    line(out, u"OnAfterDeactivate", OnAfterDeactivate ? u"set" : u"none");
    line(out, u"OnJestZapisDoPola", OnJestZapisDoPola ? u"set" : u"none");
    line(out, u"LastChangedField", pos(LastChangedField));
    line(out, u"Err", errors(Err));
    N(LayoutScope);
    N(TempMark1);
    N(TempMark2);
    N(TempMark3);
    N(PodpolaUtworzone);
    N(DataLoadToVimoCalc);
    N(DataLoadOnlyNoEmpty);
    N(NoShortLockVimoCalc);
    line(out, u"AssociateFileNameList", strings(AssociateFileNameList));
    line(out, u"MainDataIDs", strings(MainDataIDs));
    line(out, u"LinkedDataIDs", strings(LinkedDataIDs));
    N(FActive);
    N(FLoading);
    N(LoadActive);
    N(ChangeDisableCount);
    S(FProjectSymbol);
    S(FAliasSymbol);
    for (int32_t i = 0; i < ClipList.Count(); ++i)
        line(out, u"Clip " + ClipList.Names(i), var(ClipList.GetVariants(i)));
    // A missing alias list gives "none" and an empty one an empty value, so the two differ. In the
    // three counts below a missing list and an empty one both give 0.
    line(out, u"FAliases", FAliases ? strings(FAliases->List()) : u"none");
    line(out, u"MainDatas", num(static_cast<int64_t>(MainDatas ? MainDatas->Count() : 0)));
    line(out, u"SubDatas", num(static_cast<int64_t>(SubDatas ? SubDatas->Count() : 0)));
    line(out, u"LinkedDatas", num(static_cast<int64_t>(LinkedDatas ? LinkedDatas->Count() : 0)));
    N(Destroyed);
    N(TimePrintedAll);
    N(ClearAttribFieldTime);
    N(FDefCharSet);
    N(StaySubDataByAlias);
    N(StayLinkedDataByAlias);
    N(StayAddLinkedData);
    S(FNote);
    line(out, u"FFormulDataList", FFormulDataList ? u"set" : u"none");
    N(FStrikeOutDoc);
    N(FStrikeOutTypeDoc);
    N(FChanged);
    N(ChangeNoticeHold);
    N(ChangeNoticePending);
    for (const auto& t : TabsQueue)
        line(out, u"Tab", t.Symbol + u"!" + t.SubSymbol);
    line(out, u"DataLinkList", num(static_cast<int64_t>(DataLinkList.size())));
    line(out, u"Elements", num(static_cast<int64_t>(FElementList.Count())));
    for (int32_t i = 0; i < FElementList.Count(); ++i) {
        // Read through Source, since OwnSource may replace a shared element with a copy: the dump
        // would then change the document it describes, and the addresses in places would no longer
        // match.
        const TSourceElement& e = *FElementList.Source(i);
        out += u"element " + num(static_cast<int64_t>(i)) + u"\n";
#define T(m) line(out, u"" #m, e.m.view())
// The argument may be a path or a call, as it is pasted after "e." and quoted whole: EN(Fp1.X)
// writes the name "Fp1.X", EN(Kind()) the name "Kind()".
#define EN(m) line(out, u"" #m, num(static_cast<int64_t>(e.m)))
        EN(Kind());
        EN(FFieldType);
        T(FSymbol);
        T(Id);
        T(ExtSymbol);
        T(SubSymbol);
        EN(PageNum);
        EN(Fp1.X);
        EN(Fp1.Y);
        EN(Fp2.X);
        EN(Fp2.Y);
        EN(OrgP1.X);
        EN(OrgP1.Y);
        EN(OrgP2.X);
        EN(OrgP2.Y);
        T(Caption);
        EN(TabIndex);
        EN(SubTabIndex);
        EN(FieldSubType);
        T(DateFormat);
        T(DateFormatVisible);
        EN(DateSeparator);
        T(TimeFormat);
        T(TimeFormatVisible);
        EN(TimeSeparator);
        T(Mask);
        T(ExcludeChars);
        T(AcceptChars);
        T(LinkSection);
        T(LinkSymbol);
        T(LinkVariantId);
        T(LinkVariantType);
        EN(Decimal);
        EN(DecTrunc);
        EN(DecSeparator);
        EN(ThSeparator);
        EN(CurrFormat);
        EN(NegCurrFormat);
        line(out, u"Round", num(static_cast<long double>(e.Round)));
        EN(LineCount);
        EN(MaxChars);
        EN(Hidden);
        EN(NoEdit);
        EN(NoTab);
        EN(NullVisible);
        EN(NumNullVisible);
        EN(IsLabelField);
        EN(IsFieldValue);
        T(FieldConditionSymbol);
        T(FieldConditionSubSymbol);
        EN(FieldConditionPosition);
        line(out, u"VisibleCondition", var(e.VisibleCondition));
        T(FormulSymbol);
        T(FormulCaption);
        T(TestVersion);
        T(HelpFileName);
        T(PictureName);
        T(IdAkapitu);
        T(IdGR);
        EN(PustePolaPrzekreslone);
        EN(DrawingOnly);
        line(out, u"Aliases", e.Aliases ? strings(e.Aliases->List()) : u"none");
        line(out, u"CorrectList", e.CorrectList ? strings(*e.CorrectList) : u"none");
        line(out, u"Fields", strings(e.Fields));
#undef T
#undef EN
    }
    line(out, u"DrawingReader", FDrawingReader ? u"set" : u"none");
#undef S
#undef N
#undef F
    for (int32_t i = 0; i < FieldList.Count(); ++i) {
        out += u"field " + pos(FieldList.FormulField(i)) + u"\n";
        // The same naming goes to every field, so a link to the third field reads "f2" in both
        // dumps whatever its address.
        FieldList.FormulField(i)->DumpState(out, pos);
    }
    FieldList.DumpIndexes(out, pos);
    return out;
}

} // namespace vimo::formdoc
