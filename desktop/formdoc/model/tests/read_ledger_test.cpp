// The ledger of what a data text gave a document's fields and its check: a value the document
// holds otherwise than read is a difference unless a line said why, a position the form computes
// is told as such, and a default where the line gave nothing is no change.

#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/formdoc/model/ReadLedger.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::formdoc;

namespace {

TStrings ledgerLines(std::initializer_list<const char*> ls) {
    TStrings out;
    for (const char* l : ls)
        out.push_back(u16(l));
    return out;
}

// An amount, a text, a number, a date and a group of two boxes.
const TStrings kLedgerLayout = ledgerLines(
    {"[OPIS]",  "symbol=PIT37_23", "[Pole]",  "nrp=12",        "typPola=1", "nrStr=1",   "[Pole]",
     "nrp=14",  "nrStr=1",         "[Pole]",  "nrp=16",        "typPola=3", "nrStr=1",   "[Pole]",
     "nrp=17",  "typPola=4",       "nrStr=1", "[Przelacznik]", "nrp=6",     "nrPrzel=1", "typ=0",
     "nrStr=1", "[Przelacznik]",   "nrp=6",   "nrPrzel=2",     "typ=0",     "nrStr=1"});

std::unique_ptr<TFormulData> ledgerDocument(const TStrings& text) {
    auto doc = std::make_unique<TFormulData>();
    doc->LoadProject(kLedgerLayout, fft_DIG, 1);
    doc->DataLoad(&text, true, false, false);
    return doc;
}

} // namespace

TEST(ReadLedger, EveryFieldLineIsKeptWithItsLineAndTheValueAsTaken) {
    auto doc = ledgerDocument(ledgerLines({"[PARAM]", "SysValues=1", "[FormulData]", "12=1234.5",
                                           "14=ABC", "16=007", "17=25600", "6=001", "99=obcy"}));
    ASSERT_EQ(doc->ReadLedger.size(), 6u);
    const TReadEntry& amount = doc->ReadLedger[0];
    EXPECT_EQ(amount.Line, 4);
    EXPECT_EQ(amount.Key, u"12");
    EXPECT_EQ(amount.Symbol, u"12");
    EXPECT_EQ(amount.Value, u"1234.50");
    EXPECT_FALSE(amount.Said);
    EXPECT_EQ(doc->ReadLedger[2].Value, u"7");
    EXPECT_EQ(doc->ReadLedger[3].Value, u"25600");
    EXPECT_EQ(doc->ReadLedger[4].Value, u"001");
    EXPECT_EQ(doc->ReadLedger[5].Symbol, u"99");
    for (const TReadDifference& r : CheckReadLedger(*doc))
        ADD_FAILURE() << utf16ToUtf8(r.Field) << ": " << utf16ToUtf8(ReadDifferenceText(r));
}

// Each way a field may end otherwise than its line gave it, and what the check makes of it.
TEST(ReadLedger, TheCheckReportsOnlyAChangeNoLineSaid) {
    struct Case {
        const char* name;
        std::vector<const char*> lines;
        // What happens to the document after its load (the calculation, a fault).
        std::function<void(TFormulData&)> after;
        bool reported;
        bool computed;
        const char* said; // part of the difference's text
    };
    auto set = [](const char16_t* symbol, const char16_t* value) {
        return [=](TFormulData& d) {
            d.FieldList.FieldBySymbol(symbol, u"", true)->SetValueText(value);
        };
    };
    const Case cases[] = {
        {"taken as written", {"12=\"1 234,50\"", "14=ABC"}, [](TFormulData&) {}, false, false, ""},
        {"the same amount written otherwise",
         {"12=\"1 234,50\""},
         set(u"12", u"1234,5"),
         false,
         false,
         ""},
        {"rounded with a line",
         {"[PARAM]", "SysValues=1", "[FormulData]", "12=600.001"},
         set(u"12", u"600,00"),
         false,
         false,
         ""},
        {"refused", {"12=\"60.000\""}, set(u"12", u"0,00"), false, false, ""},
        {"a later line of the field won",
         {"14=PIERWSZY", "14=DRUGI"},
         [](TFormulData&) {},
         false,
         false,
         ""},
        {"a default where the line gave none",
         {"14=", "6="},
         set(u"14", u"DOMYŚLNY"),
         false,
         false,
         ""},
        {"no box ticked, one ticked by the form", {"6=0"}, set(u"6", u"01"), false, false, ""},
        {"a note of the calculation says the rounding",
         {"12=600.50"},
         [](TFormulData& d) {
             TFormulField* f = d.GetField_(u"12", u"");
             f->SetValueText(u"601,00");
             f->ExtErrors.Add(u"Wpisaną kwotę 600,50 zł zapisano jako 601,00 zł", fe_ValueNoComp,
                              u"rounded");
         },
         false,
         false,
         ""},
        {"computed and replaced",
         {"12=100.00"},
         [](TFormulData& d) {
             TFormulField* f = d.GetField_(u"12", u"");
             f->SetValueText(u"200,00");
             f->SetIsResultField(true);
         },
         true,
         true,
         "pozycję oblicza program: podaną wartość \"100.00\" zastąpiono obliczoną "
         "\"200.00\""},
        {"computed and left empty",
         {"12=100.00"},
         [](TFormulData& d) {
             TFormulField* f = d.GetField_(u"12", u"");
             f->SetValueText(u"");
             f->SetIsResultField(true);
         },
         true,
         true,
         "pozycję oblicza program: podaną wartość \"100.00\" zastąpiono obliczoną (puste)"},
        {"a text changed without a word",
         {"14=ABC"},
         set(u"14", u"XYZ"),
         true,
         false,
         "podaną wartość \"ABC\" zmieniono bez żadnego komunikatu na \"XYZ\""},
        {"an amount emptied without a word",
         {"12=5.00"},
         set(u"12", u""),
         true,
         false,
         "podaną wartość \"5.00\" zmieniono bez żadnego komunikatu na (puste)"},
        {"a box changed without a word", {"6=01"}, set(u"6", u"001"), true, false, "\"01\""},
        {"a date changed without a word",
         {"17=01-02-1970"},
         set(u"17", u"02-02-1970"),
         true,
         false,
         "\"25600\""},
        {"a number changed without a word", {"16=7"}, set(u"16", u"8"), true, false, "\"8\""},
        // A whole number's 0 is the field's nothing, as an amount's 0,00 is: "0" among system
        // values was refused as read as nothing, and a 0 the calculation wrote back as nothing
        // was told as replaced.
        {"a number 0 the field shows as nothing", {"16=0"}, set(u"16", u""), false, false, ""},
        {"a system 0 the field shows as nothing",
         {"[PARAM]", "SysValues=1", "[FormulData]", "16=0"},
         [](TFormulData&) {},
         false,
         false,
         ""},
        {"a number emptied without a word", {"16=7"}, set(u"16", u""), true, false, "\"7\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TStrings text;
        for (const char* l : c.lines)
            text.push_back(u16(l));
        auto doc = ledgerDocument(text);
        c.after(*doc);
        constexpr std::u16string_view noting[] = {u"rounded"};
        const std::vector<TReadDifference> found = CheckReadLedger(*doc, noting);
        ASSERT_EQ(found.size(), c.reported ? 1u : 0u);
        if (!c.reported)
            continue;
        EXPECT_EQ(found[0].Document, doc.get());
        EXPECT_EQ(found[0].Line, static_cast<int32_t>(text.size()));
        EXPECT_EQ(found[0].Computed, c.computed);
        EXPECT_NE(ReadDifferenceText(found[0]).find(u16(c.said)), std::u16string::npos)
            << utf16ToUtf8(ReadDifferenceText(found[0]));
    }
}

// A field the form does not have is kept as the reading made it and found by its symbol and
// sub-symbol.
TEST(ReadLedger, AFieldTheFormDoesNotHaveIsFoundBySymbolAndSubSymbol) {
    auto doc = ledgerDocument(ledgerLines({"[FormulData]", "20/1=1234.5"}));
    ASSERT_EQ(doc->ReadLedger.size(), 1u);
    EXPECT_EQ(doc->ReadLedger[0].Symbol, u"20");
    EXPECT_EQ(doc->ReadLedger[0].SubSymbol, u"1");
    EXPECT_TRUE(CheckReadLedger(*doc).empty());
    doc->GetField_(u"20", u"1")->SetValueText(u"1234.6");
    const std::vector<TReadDifference> found = CheckReadLedger(*doc);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Field, u"20/1");
    EXPECT_EQ(found[0].Line, 2);
}

// A sub-field line read before the form's tables existed is made as text; the table that makes
// the sub-field later (by its number, or by its label under which the line named it) reads the
// value again by its kind, and the ledger follows: its entry holds the amount as the field of
// its kind took it, under the sub-field's name.
TEST(ReadLedger, ASubFieldATableMakesLaterIsCheckedByTheKindItTakes) {
    for (const bool label : {false, true}) {
        SCOPED_TRACE(label ? "named by its label" : "named by its number");
        TFormulData doc;
        doc.LoadProject(ledgerLines({"[OPIS]", "symbol=PIT37_23", "[Pole]", "nrp=10", "nrTx=10a",
                                     "nrStr=1", "typPola=1"}),
                        fft_DIG, 1);
        const TStrings text =
            label ? ledgerLines(
                        {"[PARAM]", "SysValues=1", "EXTSYMBOLS=1", "[FormulData]", "10b=12.5"})
                  : ledgerLines({"[PARAM]", "SysValues=1", "[FormulData]", "1010=12.5"});
        doc.DataLoad(&text, true, false, false);
        TRTabPodpol row;
        row.typ = tp_kwota;
        TFormulField* sub =
            doc.CreateSubField(u"1010", u"", doc.GetField_(u"10", u""), u"10b", u"Kwota", &row);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->DataType, dt_Currency);
        ASSERT_EQ(doc.ReadLedger.size(), 1u);
        EXPECT_EQ(doc.ReadLedger[0].Symbol, u"1010");
        EXPECT_EQ(doc.ReadLedger[0].Value, u"12.50");
        EXPECT_TRUE(CheckReadLedger(doc).empty());
        sub->SetValueSys(u"13");
        const std::vector<TReadDifference> found = CheckReadLedger(doc);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].Field, u"1010");
        EXPECT_EQ(found[0].Line, static_cast<int32_t>(text.size()));
        EXPECT_EQ(found[0].ValueNow, u"13.00");
    }
}

// The text a line gave, read strictly by the field's kind, against the value the field
// took: a reader that takes a part of the text, or another number than it means, is found
// whatever the text; only a compare where both are written alike.
TEST(ReadLedger, TheValueTakenIsJudgedByWhatTheTextGivenMeans) {
    const struct {
        const char16_t* field;
        const char* given;
        bool system;
        const char* taken;
        TReadJudgement judged;
    } cases[] = {
        {u"16", "12ab", true, "12", TReadJudgement::Unreadable},
        {u"16", "6e3", true, "6", TReadJudgement::Misread},
        {u"16", "6e3", true, "6000", TReadJudgement::AsMeant},
        {u"16", "007", false, "7", TReadJudgement::AsMeant},
        {u"16", "1 000", false, "1000", TReadJudgement::AsMeant},
        {u"12", "1 234,50", false, "1234.50", TReadJudgement::AsMeant},
        {u"12", "1234.5x", true, "1234.50", TReadJudgement::Unreadable},
        {u"12", "6e-3", true, "0.006", TReadJudgement::AsMeant},
        {u"12", "6e-3", true, "6.00", TReadJudgement::Misread},
        {u"12", "1234", true, "1234.00", TReadJudgement::AsMeant},
        {u"17", "01-02-1970", false, "25600", TReadJudgement::AsMeant},
        {u"17", "1.2.70", false, "25600", TReadJudgement::AsMeant},
        {u"17", "1970-02-01", false, "25600", TReadJudgement::AsMeant},
        {u"17", "01021970", false, "25600", TReadJudgement::AsMeant},
        {u"17", "03-02-1970", false, "25600", TReadJudgement::Misread},
        {u"17", "20160301", true, "57000", TReadJudgement::Misread},
        {u"17", "1a2", false, "25600", TReadJudgement::Unreadable},
        {u"6", "010", true, "01", TReadJudgement::AsMeant},
        {u"6", "001", true, "01", TReadJudgement::Misread},
        {u"6", "0x1", true, "01", TReadJudgement::Unreadable},
        {u"14", "abc", false, "ABC", TReadJudgement::AsMeant},
    };
    auto doc = ledgerDocument({});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.given) + " taken as " + c.taken);
        TReadEntry entry;
        entry.Given = u16(c.given);
        entry.System = c.system;
        entry.Value = u16(c.taken);
        const TFormulField* f = doc->FieldList.FieldBySymbol(c.field, u"", true);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(JudgeReadValue(*f, entry), c.judged);
    }
}

// The check reports a value misread at the reading with both texts, though the field still
// holds what it took.
TEST(ReadLedger, TheCheckReportsAValueMisreadAtTheReading) {
    auto doc = ledgerDocument(ledgerLines({"[PARAM]", "SysValues=1", "[FormulData]", "16=6"}));
    ASSERT_EQ(doc->ReadLedger.size(), 1u);
    EXPECT_TRUE(CheckReadLedger(*doc).empty());
    // As a reader that took the leading digits would have kept it.
    doc->ReadLedger[0].Given = u"6e3";
    const std::vector<TReadDifference> found = CheckReadLedger(*doc);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].Misread);
    EXPECT_FALSE(found[0].Computed);
    EXPECT_EQ(found[0].Line, 4);
    EXPECT_NE(ReadDifferenceText(found[0]).find(u16("podaną wartość \"6e3\" odczytano jako \"6\"")),
              std::u16string::npos)
        << utf16ToUtf8(ReadDifferenceText(found[0]));
    doc->ReadLedger[0].Given = u"6ab";
    const std::vector<TReadDifference> unreadable = CheckReadLedger(*doc);
    ASSERT_EQ(unreadable.size(), 1u);
    EXPECT_TRUE(unreadable[0].Unreadable);
}

// A whole-number field reads its whole text: a system value in exponent form is the number
// it means, as an amount's is (a fraction so written is refused, as no whole number); one
// with anything else after its digits is refused naming the line and kept as written, as an
// amount field refuses it. Among display values an exponent is refused, as there in an
// amount field.
TEST(ReadLedger, AWholeNumberFieldReadsItsWholeText) {
    const struct {
        const char* value;
        bool system;
        // Taken: the number; refused: the field's text as written (null: not looked at).
        const char* kept;
        bool refused;
        bool rounded;
    } cases[] = {
        {"6e3", true, "6000", false, false},  {"1.5e1", true, "15", false, false},
        {"12", true, "12", false, false},     {"\"1 200\"", true, "1200", false, false},
        {"12ab", true, "12ab", true, false},  {"12ab", false, "12ab", true, false},
        {"6e3", false, "6e3", true, false},   {"15e-1", true, "15e-1", true, false},
        {"9e99", true, nullptr, true, false}, {"-7", true, "-7", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + (c.system ? " among system values" : ""));
        TStrings text = c.system ? ledgerLines({"[PARAM]", "SysValues=1", "[FormulData]"})
                                 : ledgerLines({"[FormulData]"});
        text.push_back(u"16=" + u16(c.value));
        auto doc = ledgerDocument(text);
        ASSERT_EQ(doc->ReadLedger.size(), 1u);
        if (c.kept) {
            EXPECT_EQ(utf16ToUtf8(c.refused ? doc->GetField_(u"16", u"")->ValueText()
                                            : doc->ReadLedger[0].Value),
                      c.kept);
        }
        bool refused = false, rounded = false;
        for (const TFormulData::TDataLoadIssue& issue : doc->LoadIssues) {
            EXPECT_EQ(issue.Line, static_cast<int32_t>(text.size()));
            refused = refused || issue.Fatal;
            rounded = rounded || issue.Rounded;
        }
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(rounded, c.rounded);
        for (const TReadDifference& r : CheckReadLedger(*doc))
            ADD_FAILURE() << utf16ToUtf8(r.Field) << ": " << utf16ToUtf8(ReadDifferenceText(r));
    }
}
