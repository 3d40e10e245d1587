/*
 * Checks the form document as a whole, from the layout text it is loaded with to the values, flags
 * and notices it gives out. Tests build a document of their own, mostly load it through
 * LoadProject, then reach its fields by symbol and compare what the document, the field and any
 * attached data links report. Two ways of quieting a document are set apart here: disabling
 * changes, after which a write leaves no changed flag, and holding notices, which delays the
 * announcement but keeps the flags. The module defaults are shared by the whole process, so the
 * test that fills them also clears them.
 */
#include "desktop/formdoc/model/FormulData.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::formdoc;

namespace {

// Widens each literal to UTF-16 and keeps one list entry per layout line, the form in which
// LoadProject and AddStrings take a layout.
TStrings documentLayout(std::initializer_list<const char*> ls) {
    TStrings out;
    for (const char* l : ls)
        out.push_back(u16(l));
    return out;
}

// Two fields stand on page 1 and one on page 2, which gives the page count of 2 below. Only field
// 11 has a label of its own (11a), and only 10 and 12 carry typPola=1, the currency type. Other
// tests rely on these differences, so a change here reaches well beyond the first test.
const TStrings kThreeFields = documentLayout(
    {"[OPIS]", "symbol=PIT37_23", "[Pole]", "nrp=10", "nrStr=1", "typPola=1", "[Pole]", "nrp=11",
     "nrTx=11a", "nrStr=1", "[Pole]", "nrp=12", "nrStr=2", "typPola=1"});

} // namespace

TEST(FormDocument, LayoutGivesFieldsAndIdentity) {
    TFormulData doc;
    EXPECT_TRUE(doc.IsEmpty());
    doc.LoadProject(kThreeFields, fft_DIG, 1);
    EXPECT_EQ(doc.ProjectSymbol(), u"PIT37_23");
    EXPECT_EQ(doc.AliasSymbol(), u"PIT37_23");
    EXPECT_EQ(doc.FieldList.Count(), 3);
    EXPECT_EQ(doc.PageCount(), 2);
    EXPECT_EQ(doc.Pages(), u"1,2");
    TFormulField* f = doc.GetField_(u"10", u"");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->NoNegativeCurrency);
    EXPECT_EQ(f->DataType, dt_Currency);
    // The label was written as 11a, so finding it as 11A shows that the lookup ignores case.
    EXPECT_EQ(doc.FieldList.FieldByExtSymbol(u"11A"), doc.GetField_(u"11", u""));
    // A second load replaces the first: the count falls from 3 to 1 instead of growing to 4.
    doc.LoadProject(documentLayout({"[Pole]", "nrp=1"}), fft_DIG, 1);
    EXPECT_EQ(doc.FieldList.Count(), 1);
    // The same three-field lines passed as fft_HTM add no field, so the count stays at 1.
    doc.AddStrings(kThreeFields, fft_HTM, 1);
    EXPECT_EQ(doc.FieldList.Count(), 1);
}

TEST(FormDocument, LayoutErrorPropagatesAndNotificationRecovers) {
    TFormulData doc;
    // The page number x cannot be read, so the load throws. It must not leave changes disabled or
    // a half-built field behind, which the next two checks confirm.
    EXPECT_THROW(doc.LoadProject(documentLayout({"[Pole]", "nrStr=x"}), fft_DIG, 1), PolishError);
    EXPECT_FALSE(doc.IsDisableChange());
    EXPECT_TRUE(doc.IsEmpty());
}

TEST(FormDocument, MissingFieldsReadEmptyAndAreMadeOnWrite) {
    TFormulData doc;
    doc.LoadProject(kThreeFields, fft_DIG, 1);
    // Reading an unknown symbol gives empty text, and only the write after it creates the field.
    // The new field is hidden, not editable and out of the tab order, because no layout element
    // places it on a page.
    EXPECT_EQ(VarToText(doc.GetFieldValue(u"99", u"")), u"");
    doc.SetFieldValue(u"99", u"", TextVar(u"x"));
    TFormulField* f = doc.GetField_(u"99", u"");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Hidden);
    EXPECT_TRUE(f->NoEdit());
    EXPECT_TRUE(f->NoTab);
    EXPECT_EQ(VarToText(doc.GetFieldValue(u"99", u"")), u"x");
    f->SetFormula(u"=1+1");
    // The formula comes back as its own text, =1+1, and not as the result 2.
    EXPECT_EQ(VarToText(doc.GetFieldFormulaValue(u"99", u"")), u"=1+1");
}

TEST(FormDocument, DisabledChangesDoNotReachDataLinks) {
    TFormulData doc;
    doc.LoadProject(kThreeFields, fft_DIG, 1);
    int changes = 0;
    TDataLink link;
    link.OnDataChange = [&](TDataLink*) { ++changes; };
    doc.AddDataLink(&link);
    doc.DisableChange();
    // Disabling twice and enabling three times checks that a surplus EnableChange does no harm:
    // the later write of 6,00 is still announced.
    doc.DisableChange();
    doc.GetField_(u"10", u"")->SetValueText(u"5,00");
    // A write made while changes are disabled is still remembered as the last changed field,
    // although it leaves the document unchanged and is not announced later.
    EXPECT_EQ(doc.LastChangedField, doc.GetField_(u"10", u""));
    EXPECT_FALSE(doc.Changed());
    doc.EnableChange();
    doc.EnableChange();
    doc.EnableChange();
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(doc.Changed());
    doc.GetField_(u"10", u"")->SetValueText(u"6,00");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(doc.Changed());
    // The document is already changed when this pair starts. Its end sends one more notice, taking
    // the count from 1 to 2, and then clears the flags of both document and field. Releasing held
    // notices, in the next test, keeps those flags.
    doc.DisableChange();
    doc.EnableChange();
    EXPECT_EQ(changes, 2) << "a change from before the disabled period is announced at its end";
    EXPECT_FALSE(doc.Changed());
    EXPECT_FALSE(doc.GetField_(u"10", u"")->Changed);
}

// A recalculation writes many fields: while the notices are held the writes mark the document
// changed as always, and its data links hear of them once, at the last release.
TEST(FormDocument, HeldChangeNoticesReachDataLinksOnceAndKeepTheChangedFlags) {
    TFormulData doc;
    doc.LoadProject(kThreeFields, fft_DIG, 1);
    int changes = 0;
    TDataLink link;
    link.OnDataChange = [&](TDataLink*) { ++changes; };
    doc.AddDataLink(&link);
    // Nothing written: nothing announced, the document stays unchanged.
    doc.HoldChangeNotices();
    doc.ReleaseChangeNotices();
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(doc.Changed());
    // Two holds need two releases. After the first release the count is still 0, and the second
    // reports the writes to fields 10 and 12 as a single notice.
    doc.HoldChangeNotices();
    doc.HoldChangeNotices();
    doc.GetField_(u"10", u"")->SetValueText(u"5,00");
    doc.GetField_(u"12", u"")->SetValueText(u"7,00");
    EXPECT_TRUE(doc.Changed());
    doc.ReleaseChangeNotices();
    EXPECT_EQ(changes, 0);
    doc.ReleaseChangeNotices();
    EXPECT_EQ(changes, 1);
    doc.ReleaseChangeNotices(); // one release too many changes nothing
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(doc.Changed()) << "the release keeps the document changed";
    EXPECT_TRUE(doc.GetField_(u"10", u"")->Changed);
    EXPECT_TRUE(doc.GetField_(u"12", u"")->Changed);
    // A saved document (changed flag off) written while held is changed after the release.
    doc.SetChanged(false);
    doc.HoldChangeNotices();
    doc.GetField_(u"10", u"")->SetValueText(u"6,00");
    doc.ReleaseChangeNotices();
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(doc.Changed());
}

TEST(FormDocument, ActivationOrderAndLoadingState) {
    TFormulData doc;
    std::vector<std::string> calls;
    TDataLink a, b;
    a.OnDataActivate = [&](TDataLink*) { calls.push_back("a+"); };
    a.OnDataDeactivate = [&](TDataLink*) { calls.push_back("a-"); };
    b.OnDataActivate = [&](TDataLink*) { calls.push_back("b+"); };
    b.OnDataDeactivate = [&](TDataLink*) { calls.push_back("b-"); };
    doc.AddDataLink(&a);
    doc.AddDataLink(&b);
    // Adding the same link again must not register it twice, otherwise a+ and a- would each show
    // up twice in the expected calls.
    doc.AddDataLink(&a);
    calls.clear();
    doc.SetActive(true);
    doc.SetActive(false);
    // Links are activated in the order they were added and deactivated in reverse, so a link added
    // later can depend on an earlier one for its whole active time.
    EXPECT_EQ(calls, (std::vector<std::string>{"a+", "b+", "b-", "a-"}));
    calls.clear();
    doc.BeginLoading();
    // While loading is under way the request calls no link, but it is not lost: the document reads
    // as active once EndLoading has run.
    doc.SetActive(true);
    EXPECT_TRUE(calls.empty());
    doc.EndLoading();
    EXPECT_TRUE(doc.Active());
}

TEST(FormDocument, TabQueueWrapsBothWays) {
    TFormulData doc;
    doc.LoadProject(kThreeFields, fft_DIG, 1);
    // Each entry is a symbol with its sub-symbol. In the calls below the last argument allows
    // wrapping past either end, and the one before it lists fields to skip.
    doc.SetTabsQueue({{u"10", u""}, {u"11", u""}, {u"12", u""}});
    EXPECT_EQ(doc.GetNextField(u"10", u"", true, true, nullptr, false), doc.GetField_(u"11", u""));
    EXPECT_EQ(doc.GetNextField(u"12", u"", true, true, nullptr, false), nullptr);
    EXPECT_EQ(doc.GetNextField(u"12", u"", true, true, nullptr, true), doc.GetField_(u"10", u""));
    EXPECT_EQ(doc.GetPrevField(u"10", u"", true, true, nullptr, true), doc.GetField_(u"12", u""));
    EXPECT_EQ(doc.GetPrevField(u"10", u"", true, true, nullptr, false), nullptr);
    const std::vector<TFormulField*> exclude{doc.GetField_(u"11", u"")};
    // With 11 excluded, the step from 10 goes on to 12.
    EXPECT_EQ(doc.GetNextField(u"10", u"", true, true, &exclude, false), doc.GetField_(u"12", u""));
    EXPECT_EQ(doc.GetNextField(u"11", u"", true, true, nullptr, true), doc.GetField_(u"12", u""));
    // Symbol 9 is not queued, so the search starts at the nearest entry above it, 10, and then
    // steps on to 11. The comparison is by number: as text, 9 would come after 12.
    EXPECT_EQ(doc.GetNextField(u"9", u"", true, true, nullptr, true), doc.GetField_(u"11", u""))
        << "a symbol out of the queue starts from the nearest entry above it";
    // 105 is higher than the last entry, 12, so there is no entry to start from and even wrapping
    // gives null. Compared as text it would fall between 10 and 11.
    EXPECT_EQ(doc.GetNextField(u"105", u"", true, true, nullptr, true), nullptr);
    EXPECT_EQ(doc.FindIndexTabsQueue(u"11", u"", 0, -1), 1);
    // A search that does not meet the symbol returns -1, while 11 itself sits at index 1.
    EXPECT_EQ(doc.FindIndexTabsQueue(u"11", u"", 2, 1), -1);
}

TEST(FormDocument, GoToFieldListSortsNumbersNumerically) {
    TFormulData doc;
    // Four fields go in and three come out, since ukryte=1 hides field 20. An entry shows the
    // label where there is one, so field 9 is listed as 9b. AB is no number and comes first, and
    // 9b precedes 100, which plain text order would reverse.
    doc.LoadProject(documentLayout({"[Pole]", "nrp=100", "[Pole]", "nrp=9", "nrTx=9b", "[Pole]",
                                    "nrp=20", "ukryte=1", "[Pole]", "nrp=AB"}),
                    fft_DIG, 1);
    std::vector<std::pair<std::u16string, TFormulField*>> list;
    doc.GetFieldList(&list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].first, u"AB");
    EXPECT_EQ(list[1].first, u"9b");
    EXPECT_EQ(list[2].first, u"100");
}

// A value the field's own reading keeps as written ("x" in an amount) keeps its error: it is the
// person's to mend, and a calculation that cleared it would put its own figure in its place
// without a word. Errors a calculation gave go.
TEST(FormDocument, ClearingAttributesOfOneSender) {
    TFormulData doc;
    doc.LoadProject(kThreeFields, fft_DIG, 1);
    TFormulField* f = doc.GetField_(u"10", u"");
    f->SetValueText(u"x");
    f->ExtErrors.Add(u"e", fe_UserTextError1, u"calc");
    TFormulField* computed = doc.GetField_(u"12", u"");
    computed->SetValueText(u"5,00");
    // The value 5,00 reads well, so this error can only be a calculation's and has to go, unlike
    // the one that the text x gives field 10.
    computed->SetError(fe_ValueNoComp);
    doc.Err.Add(u"calc error", fe_UserTextError1, u"calc");
    doc.Err.Add(u"user error", fe_UserTextError1, u"user");
    f->SetIsCalculated(true);
    // The sender name picks which added errors go: of the two entries in doc.Err only the one from
    // calc is removed. The same call also clears the calculated mark set on field 10.
    doc.ClearAttribField(false, false, false, u"calc");
    EXPECT_EQ(f->Error(), fe_TextNotValid);
    EXPECT_EQ(f->ValueText(), u"x");
    EXPECT_EQ(computed->Error(), fe_none);
    EXPECT_EQ(f->ExtErrors.Count(), 0);
    EXPECT_FALSE(f->IsCalculated());
    ASSERT_EQ(doc.Err.Count(), 1);
    EXPECT_EQ(doc.Err.ErrorText(0), u"user error");
}

TEST(FormDocument, ClipboardKeepsValuesByKey) {
    TFormulData doc;
    // A key that was not set reads as null and raises no error. Setting a key twice keeps the
    // later value, B.
    EXPECT_TRUE(zoq::TVariantList::IsNull(doc.GetClipboard(u"ProjectId")));
    doc.SetClipboard(u"ProjectId", TextVar(u"A"));
    doc.SetClipboard(u"ProjectId", TextVar(u"B"));
    EXPECT_EQ(VarToText(doc.GetClipboard(u"ProjectId")), u"B");
    doc.ClipboardClear();
    EXPECT_TRUE(zoq::TVariantList::IsNull(doc.GetClipboard(u"ProjectId")));
}

TEST(FormDocument, ExternalSymbolChangeRekeysTheField) {
    TFormulData doc;
    doc.LoadProject(kThreeFields, fft_DIG, 1);
    TFormulField* f = doc.GetField_(u"11", u"");
    // The field list is indexed by this symbol, so the change has to drop the old key as well as
    // add the new one. Otherwise 11a would still lead to the field.
    f->SetExtSymbol(u"11b");
    EXPECT_EQ(doc.FieldList.FieldByExtSymbol(u"11b"), f);
    EXPECT_EQ(doc.FieldList.FieldByExtSymbol(u"11a"), nullptr);
}

TEST(FormDocument, ModuleDefaultsAndHelpLinks) {
    // Defaults are registered for a project symbol and a field before the load, and reach field 10
    // because the layout names the same project, PITX_1.
    DefFields().Add(u"PITX_1", u"10", u"",
                    {{u"HIDE", TVariant(true)}, {u"DECIMAL", TVariant(int64_t{0})}});
    TFormulData doc;
    // One help line serves both fields 10 and 146, and the link for 146 also reaches its sub-field
    // 146/2. The label's range from 10 to 10 makes its text the hint of field 10.
    doc.LoadProject(documentLayout({"[OPIS]", "symbol=PITX_1", "[HELPINDEX]", "10,146=T1", "[Pole]",
                                    "nrp=10", "typPola=1", "[Przelacznik]", "nrp=146", "nrPrzel=1",
                                    "[Przelacznik]", "nrp=146", "nrPrzel=2", "[Napis]",
                                    "napis=Opis pola", "nrOdPola=10", "nrDoPola=10"}),
                    fft_DIG, 1);
    TFormulField* f = doc.GetField_(u"10", u"");
    EXPECT_TRUE(f->Hidden);
    EXPECT_EQ(f->Decimal, 0);
    // The default is also written to the layout element behind the field, so both agree on the
    // field being hidden.
    EXPECT_TRUE(f->Source->Hidden);
    EXPECT_EQ(f->HelpLink(), u"T1");
    EXPECT_EQ(doc.FieldList.FieldByLongSymbol(u"146/2")->HelpLink(), u"T1");
    EXPECT_EQ(f->Hint(), u"Opis pola");
    // The registry outlives this document, so an entry left here would change any later load of
    // PITX_1.
    DefFields().Clear();
}

TEST(FormDocument, EmptyFieldsStruckOutWhenTheLayoutSaysSo) {
    TFormulData doc;
    doc.LoadProject(
        documentLayout({"[PARAM]", "PustePolaPrzekr=0", "[Pole]", "nrp=1", "[HELPINDEX]", "10_1=T",
                        "[Pole]", "nrp=10", "nrPrzel=1", "[Pole]", "nrp=10", "nrPrzel=2"}),
        fft_DIG, 1);
    // The setting is made once for the document, and field 1 takes it over without a line of its
    // own.
    EXPECT_EQ(doc.StrikeOutDoc(), sof_ByNullAndChar);
    EXPECT_EQ(doc.GetField_(u"1", u"")->StrikeOut(), sof_ByNullAndChar);
    // In the help index 10_1 means sub-field 1 of field 10, so 10/1 gets the link and 10/2 stays
    // without one.
    EXPECT_EQ(doc.FieldList.FieldByLongSymbol(u"10/1")->HelpLink(), u"T");
    EXPECT_EQ(doc.FieldList.FieldByLongSymbol(u"10/2")->HelpLink(), u"");
}
