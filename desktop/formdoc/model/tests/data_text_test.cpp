#include "desktop/formdoc/model/DocumentList.h"
#include "desktop/formdoc/model/FormulData.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vimo;
using namespace vimo::formdoc;

namespace {

TStrings lines(std::initializer_list<const char*> ls) {
    TStrings out;
    for (const char* l : ls)
        out.push_back(u16(l));
    return out;
}

const TStrings kLayout =
    lines({"[OPIS]", "symbol=PIT37_23", "[Pole]", "nrp=12", "typPola=1", "nrStr=1", "[Pole]",
           "nrp=13", "nrStr=1", "maxLinii=3", "[Pole]", "nrp=14", "nrStr=1"});

std::unique_ptr<TFormulData> newDocument() {
    auto doc = std::make_unique<TFormulData>();
    doc->LoadProject(kLayout, fft_DIG, 1);
    return doc;
}

bool has(const TStrings& s, std::u16string_view line) {
    return std::find(s.begin(), s.end(), line) != s.end();
}

} // namespace

TEST(DataText, AmountIsQuotedAndReadsBack) {
    auto doc = newDocument();
    doc->GetField_(u"12", u"")->SetValueText(u"1 234,50");
    TStrings text;
    doc->DataSave(&text, false, false, false, true);
    EXPECT_TRUE(has(text, u"12=\"1 234,50\""));
    EXPECT_TRUE(has(text, u"[PARAM]"));
    EXPECT_TRUE(has(text, u"ID=" + doc->ID()));
    auto back = newDocument();
    EXPECT_EQ(back->DataLoad(&text, true, false, false), static_cast<int32_t>(text.size()));
    EXPECT_EQ(back->GetField_(u"12", u"")->AsCurrency(), 12345000);
    EXPECT_EQ(back->GetField_(u"12", u"")->ValueText(), u"1 234,50");
    EXPECT_EQ(back->ID(), doc->ID());
    EXPECT_FALSE(back->Changed());
    EXPECT_TRUE(back->DataLoadToVimoCalc);
}

TEST(DataText, MultiLineTextSurvives) {
    auto doc = newDocument();
    doc->GetField_(u"13", u"")->SetValueText(u"jeden\r\ndwa, \"trzy\"");
    TStrings text;
    doc->DataSave(&text, false, false, false, false);
    auto back = newDocument();
    back->DataLoad(&text, true, false, false);
    EXPECT_EQ(back->GetField_(u"13", u"")->ValueText(), u"jeden\r\ndwa, \"trzy\"");
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](const std::u16string& l) {
        return l.find(u'\u02D9') != std::u16string::npos;
    }));
}

TEST(DataText, NoteOnlyFieldNeedsWithNull) {
    auto doc = newDocument();
    doc->GetField_(u"14", u"")->Note = u"uwaga";
    TStrings withNull;
    doc->DataSave(&withNull, true, false, false, false);
    EXPECT_TRUE(has(withNull, u"14=,no=uwaga"));
    auto back = newDocument();
    back->DataLoad(&withNull, true, false, false);
    EXPECT_EQ(back->GetField_(u"14", u"")->Note, u"uwaga");
    TStrings without;
    doc->DataSave(&without, false, false, false, false);
    EXPECT_TRUE(has(without, u"14="));
    EXPECT_FALSE(has(without, u"14=,no=uwaga"));
}

TEST(DataText, StateAttributesOfFieldsWithoutLayout) {
    auto doc = newDocument();
    doc->SetFieldValue(u"77", u"", TextVar(u""));
    TStrings text;
    doc->DataSave(&text, false, false, false, true);
    EXPECT_TRUE(has(text, u"77=v=,hi=1,ne=1,nt=1"));
    auto back = newDocument();
    back->DataLoad(&text, true, false, false);
    TFormulField* f = back->GetField_(u"77", u"");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Hidden);
    EXPECT_TRUE(f->NoTab);
}

TEST(DataText, ValueThatIsExactlyVReadsEmpty) {
    auto doc = newDocument();
    DataLoadText(*doc, u"[FormulData]\r\n13=v=\n14=V=,nc=1\r\n", true, false, false);
    EXPECT_EQ(doc->GetField_(u"13", u"")->ValueText(), u"");
    EXPECT_EQ(doc->GetField_(u"14", u"")->ValueText(), u"");
    EXPECT_TRUE(doc->GetField_(u"14", u"")->NoCalc);
}

TEST(DataText, SystemValues) {
    auto doc = newDocument();
    const TStrings text = lines({"[PARAM]", "SysValues=1", "[FormulData]", "12=1234.5"});
    doc->DataLoad(&text, true, false, false);
    TFormulField* f = doc->GetField_(u"12", u"");
    EXPECT_EQ(f->AsCurrency(), 12345000);
    EXPECT_EQ(f->ValueText(), u"1 234,50");
    TStrings saved;
    doc->DataSave(&saved, false, true, false, true);
    EXPECT_TRUE(has(saved, u"SysValues=1"));
    EXPECT_TRUE(has(saved, u"12=1234.50"));
}

TEST(DataText, ReadingStopsAfterEndData) {
    auto doc = newDocument();
    const TStrings text =
        lines({"[BEGINDATA]", "[Files]", "ProjectSymbol=PIT37_23", "[FormulData]", "13=pierwszy",
               "[ENDDATA]", "[BEGINDATA]", "[FormulData]", "13=drugi", "[ENDDATA]"});
    EXPECT_EQ(doc->DataLoad(&text, true, false, false), 6);
    EXPECT_EQ(doc->GetField_(u"13", u"")->ValueText(), u"pierwszy");
}

TEST(DataText, ClashingIdGetsAFreshOneAndRenamesReferences) {
    TFormulDataList set;
    auto first = newDocument();
    auto second = newDocument();
    set.Add(first.get());
    set.Add(second.get());
    const std::u16string taken = first->ID();
    const TStrings text = lines({"[PARAM]"});
    TStrings withIds = text;
    withIds.push_back(u"ID=" + taken);
    withIds.push_back(u"MDID1=" + taken);
    withIds.push_back(u"LDID1=other");
    second->DataLoad(&withIds, true, false, false);
    EXPECT_NE(second->ID(), taken);
    EXPECT_EQ(set.DataByID(taken), first.get());
    EXPECT_EQ(set.DataByID(second->ID()), second.get());
    ASSERT_EQ(second->MainDataIDCount(), 1);
    EXPECT_EQ(second->MainDataID(0), second->ID());
    EXPECT_EQ(second->LinkedDataID(0), u"other");
    TStrings own = text;
    own.push_back(u"ID=" + second->ID());
    const std::u16string keep = second->ID();
    second->DataLoad(&own, true, false, false);
    EXPECT_EQ(second->ID(), keep);
    TStrings fresh = text;
    fresh.push_back(u"ID=NEW-1");
    second->DataLoad(&fresh, true, false, false);
    EXPECT_EQ(second->ID(), u"NEW-1");
    EXPECT_EQ(set.DataByID(u"new-1"), second.get());
}

TEST(DataText, BadPrintDateIsReported) {
    auto doc = newDocument();
    const TStrings text = lines({"[PARAM]", "print=xx", "print2=05-03-2017 14:30:00"});
    doc->DataLoad(&text, true, false, false);
    ASSERT_EQ(doc->Err.Count(), 1);
    EXPECT_EQ(doc->Err.ErrorText(0), u16("W odczytanych danych jest błędna data wydruku."));
    EXPECT_EQ(doc->Err.Error(0).err, fe_UserTextError3);
    EXPECT_EQ(doc->PrintedDateTime, 0);
    EXPECT_GT(doc->PrintedDateTimeLast, 0);
    TStrings saved;
    doc->PrintedDateTime = doc->PrintedDateTimeLast;
    doc->DataSave(&saved, false, false, false, true);
    EXPECT_TRUE(has(saved, u"print=05-03-2017 14:30:00"));
}

TEST(DataText, UnknownFieldsAndParameters) {
    auto doc = newDocument();
    doc->AcceptUndefinedField = false;
    const TStrings text = lines({"[PARAM]", "NOCALC=1", "NOSUBFIELDS=1", "[FormulData]", "500=x"});
    doc->DataLoad(&text, true, false, false);
    EXPECT_EQ(doc->GetField_(u"500", u""), nullptr);
    ASSERT_EQ(doc->Err.Count(), 3);
    EXPECT_EQ(doc->Err.ErrorText(0), u16("W dokumencie nie odnaleziono pola: \"500\"!"));
    EXPECT_EQ(doc->Err.ErrorText(1), u16("Formularz ma wyłączone przeliczanie i kontrolę błędów."));
    EXPECT_EQ(doc->Err.ErrorText(2), u16("Formularz ma wyłączone \"podpola\"."));
}

TEST(DataText, KeyThatWouldBeSavedUnderAnotherNameIsRefused) {
    auto doc = newDocument();
    const TStrings text = lines({"[FormulData]", "/=x", "a/=y", "b/c=z"});
    doc->DataLoad(&text, true, false, false);
    ASSERT_EQ(doc->Err.Count(), 2);
    EXPECT_EQ(doc->Err.ErrorText(0), u16("Błędny symbol pola w odczytanych danych: \"/\"!"));
    EXPECT_EQ(doc->Err.ErrorText(1), u16("Błędny symbol pola w odczytanych danych: \"A/\"!"));
    TStrings saved;
    doc->DataSave(&saved, false, false, false, false);
    EXPECT_TRUE(has(saved, u"B/C=z"));
    auto back = newDocument();
    back->DataLoad(&saved, true, false, false);
    TStrings again;
    back->DataSave(&again, false, false, false, false);
    EXPECT_EQ(again, saved);
    EXPECT_EQ(back->Err.Count(), 0);
}

TEST(DataText, KeyNamingAnotherFieldByTheOtherSymbolIsRefused) {
    // Keys that read under extended symbols but would be saved by field number under another
    // name. Field 14 is known by its label "14A" among extended symbols, field 12 by "12".
    const TStrings layout = lines({"[OPIS]", "symbol=PIT37_23", "[Pole]", "nrp=12", "nrStr=1",
                                   "[Pole]", "nrp=14", "nrTx=14a", "nrStr=1"});
    const struct {
        const char* params;
        const char* line;
        const char* refused;
    } cases[] = {
        {"EXTSYMBOLS=1", "14=abcd", "14"},   {"EXTSYMBOLS=1", "14", "14"},
        {"EXTSYMBOLS=0", "14A=abcd", "14A"}, {"EXTSYMBOLS=1", "/=abcd", "/"},
        {"EXTSYMBOLS=1", "b/=abcd", "B/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        TFormulData doc;
        doc.LoadProject(layout, fft_DIG, 1);
        const TStrings text = lines({"[PARAM]", c.params, "[FormulData]", "12=x", c.line});
        doc.DataLoad(&text, true, false, false);
        ASSERT_EQ(doc.Err.Count(), 1);
        EXPECT_EQ(doc.Err.ErrorText(0),
                  u16("Błędny symbol pola w odczytanych danych: \"") + u16(c.refused) + u"\"!");
        EXPECT_EQ(doc.FieldList.Count(), 2);
        EXPECT_EQ(doc.GetField_(u"14", u"")->ValueText(), u"");
        for (bool ext : {false, true}) {
            TStrings saved;
            doc.DataSave(&saved, false, false, ext, true);
            TFormulData back;
            back.LoadProject(layout, fft_DIG, 1);
            back.DataLoad(&saved, true, false, false);
            EXPECT_EQ(back.Err.Count(), 0);
            EXPECT_EQ(back.GetField_(u"12", u"")->ValueText(), u"x");
            EXPECT_EQ(back.GetField_(u"14", u"")->ValueText(), u"");
        }
    }
    // A key that names no field either way is still taken as a field of its own.
    TFormulData doc;
    doc.LoadProject(layout, fft_DIG, 1);
    const TStrings text = lines({"[PARAM]", "EXTSYMBOLS=1", "[FormulData]", "99=abcd"});
    doc.DataLoad(&text, true, false, false);
    EXPECT_EQ(doc.Err.Count(), 0);
    EXPECT_EQ(doc.FieldList.Count(), 3);
}

TEST(DataText, LoadParamHookSeesAndSkipsKeys) {
    auto doc = newDocument();
    std::vector<std::u16string> seen;
    doc->OnLoadParam = [&](TFormulData*, std::u16string& key, std::u16string&) {
        seen.push_back(key);
        if (key == u"NOTE")
            key.clear();
    };
    const TStrings text = lines({"[PARAM]", "Note=x", "Host=1"});
    doc->DataLoad(&text, true, false, false);
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"NOTE", u"HOST"}));
    EXPECT_EQ(doc->Note(), u"");
}

TEST(DataText, LinkData) {
    auto doc = newDocument();
    TFormulField* f = doc->GetField_(u"14", u"");
    f->LinkSymbols = u"\"1@Nazwisko\",\"2@Nazwisko\"";
    f->SetValueText(u"Kowalski");
    TStrings out;
    doc->LinkSymbolsDataSaveToStrings(out, false);
    EXPECT_EQ(out, (TStrings{u"1@Nazwisko=Kowalski", u"2@Nazwisko=Kowalski"}));
    doc->LinkSymbolsDataLoadFromStrings(lines({"1@NAZWISKO=Nowak", "x=y"}));
    EXPECT_EQ(f->ValueText(), u"Nowak");
}

TEST(DataText, OdditiesAreListedWithTheLineTheyWereMetOn) {
    const std::string longest(kFieldNameLimit, 'N');
    const std::string beyond = longest + "N";
    const struct {
        std::string line;
        std::string symbol;
        bool fatal;
        bool undefined;
        const char* said;
    } cases[] = {
        {"12=123456789012345678901234567890.00", "12", true, false, "zbyt duża"},
        {"12=dwanaście", "12", true, false, "nie jest prawidłową liczbą"},
        {"500=x", "500", false, true, "nie występuje w formularzu"},
        {"13=druga", "13", false, false, "pierwszy raz w wierszu 4"},
        // A blank or comma outside quotes would leave the field only the value's first part.
        {"12=60 000.00", "12", true, false, "dzieli ją na części"},
        {"12=60.000,00", "12", true, false, "dzieli ją na części"},
        {"12=60000,50", "12", true, false, "dzieli ją na części"},
        // A name beyond the limit, before "=" or a whole line without it, is refused: kept as
        // a field it was indexed and queued for its whole length.
        {beyond + "=1", beyond, true, false, "nazwa pola ma 256 znaków, a może mieć najwyżej 255."},
        {beyond, beyond, true, false, "nazwa pola ma 256 znaków"},
        {longest + "=1", longest, false, true, "nie występuje w formularzu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 40));
        auto doc = newDocument();
        const TStrings text = lines(
            {"[PARAM]", "SysValues=1", "[FormulData]", "13=pierwsza", "14=x", c.line.c_str()});
        doc->DataLoad(&text, true, false, false);
        ASSERT_EQ(doc->LoadIssues.size(), 1u);
        const auto& issue = doc->LoadIssues.front();
        EXPECT_EQ(issue.Line, 6);
        EXPECT_EQ(issue.Symbol, u16(c.symbol));
        EXPECT_EQ(issue.Fatal, c.fatal);
        EXPECT_EQ(issue.UndefinedField, c.undefined);
        EXPECT_NE(issue.Text.find(u16(c.said)), std::u16string::npos) << utf16ToUtf8(issue.Text);
        // The check a data file's blocks pass before the open documents go finds the same line.
        const bool nameRefused = issue.Text.starts_with(u"nazwa pola");
        EXPECT_EQ(FirstTooLongFieldName(text, nullptr), nameRefused ? 6 : 0);
    }
    // So is a text that a blank outside quotes cuts.
    {
        auto doc = newDocument();
        const TStrings text = lines({"[FormulData]", "14=JAN KOWALSKI", "13=\"JAN KOWALSKI\""});
        doc->DataLoad(&text, true, false, false);
        ASSERT_EQ(doc->LoadIssues.size(), 1u);
        EXPECT_EQ(doc->LoadIssues.front().Symbol, u"14");
        EXPECT_TRUE(doc->LoadIssues.front().Fatal);
        EXPECT_EQ(doc->GetField_(u"13", u"")->ValueText(), u"JAN KOWALSKI");
    }
    // A field given twice keeps the last value; a plain load says nothing.
    auto doc = newDocument();
    const TStrings text = lines({"[FormulData]", "13=pierwsza", "13=druga", "12=\"1 335,00\""});
    doc->DataLoad(&text, true, false, false);
    EXPECT_EQ(doc->GetField_(u"13", u"")->ValueText(), u"druga");
    EXPECT_EQ(doc->GetField_(u"12", u"")->AsCurrency(), 13350000);
    ASSERT_EQ(doc->LoadIssues.size(), 1u);
    EXPECT_EQ(doc->LoadIssues.front().Line, 3);
}

TEST(DataText, AnAmountBeyondTheFieldIsAnErrorNotZero) {
    auto doc = newDocument();
    TFormulField* f = doc->GetField_(u"12", u"");
    f->SetValueSys(u"123456789012345678901234567890.00");
    EXPECT_EQ(f->Error(), fe_CurrNotValid);
    f->SetValueSys(u"1335.00");
    EXPECT_EQ(f->Error(), fe_none);
    EXPECT_EQ(f->AsCurrency(), 13350000);
    // Grouped as the data text's check takes it, by blanks of either kind.
    f->SetValueSys(u"60\u00A0000.00");
    EXPECT_EQ(f->Error(), fe_none);
    EXPECT_EQ(f->AsCurrency(), 600000000);
}

TEST(DataText, ASubFieldReadBeforeItsTableIsReadAgainByItsKind) {
    const struct {
        const char* line;
    } cases[] = {{"1012=1335.00"}, {"1012=1335.00,dt=1"}, {"1012=\"1 335,00\""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto doc = newDocument();
        const TStrings text = lines({"[PARAM]", "SysValues=1", "[FormulData]", c.line});
        doc->DataLoad(&text, true, false, false);
        TFormulField* main = doc->GetField_(u"12", u"");
        TRTabPodpol entry;
        entry.typ = tp_kwota;
        TFormulField* sub = doc->CreateSubField(u"1012", u"", main, u"", u"", &entry);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->DataType, dt_Currency);
        EXPECT_EQ(sub->AsCurrency(), 13350000);
        EXPECT_EQ(sub->ValueSys(), u"1335.00");
    }
    // Read again in the form its line was written in; a value the kind cannot hold is refused
    // as at the reading, with the line that gave it (it used to become 1.34 or 0.00).
    const struct {
        bool system;
        const char* line;
        int64_t amount; // -1: refused
    } again[] = {
        {false, "1012=1335.00", 13350000},
        {false, "1012=\"1 335,00\"", 13350000},
        {false, "1012=1.335", -1},
        {false, "1012=1335.0", -1},
        {true, "1012=abc", -1},
    };
    for (const auto& c : again) {
        SCOPED_TRACE(c.line);
        auto doc = newDocument();
        const TStrings text =
            lines({"[PARAM]", c.system ? "SysValues=1" : "SysValues=0", "[FormulData]", c.line});
        doc->DataLoad(&text, true, false, false);
        TRTabPodpol entry;
        entry.typ = tp_kwota;
        TFormulField* sub =
            doc->CreateSubField(u"1012", u"", doc->GetField_(u"12", u""), u"", u"", &entry);
        ASSERT_NE(sub, nullptr);
        const bool refused =
            std::any_of(doc->LoadIssues.begin(), doc->LoadIssues.end(), [](const auto& issue) {
                return issue.Fatal && issue.ShownByField && issue.Line == 4 &&
                       issue.Symbol == u"1012";
            });
        EXPECT_EQ(refused, c.amount < 0);
        if (c.amount >= 0) {
            EXPECT_EQ(sub->AsCurrency(), c.amount);
        }
    }
}

// A box of a sub-field's group given by its own line before the tables made the group
// ("1012_1=1") was kept as a text field: the table took it over as a box still holding the text,
// so the group showed no box ticked and the check found "1" changed to "True", and "12.00" was
// taken without a word. The box is read again as a box once its group is made, in the order of
// the lines the group and its boxes were given in, the last line giving the group.
TEST(DataText, ABoxGivenBeforeItsGroupIsMadeIsReadAsABoxOrRefused) {
    const struct {
        std::vector<const char*> given; // lines after "[FormulData]", from line 4
        const char* group;              // the group's bits afterwards
        const char* said;               // part of the one issue besides the fields made, or ""
        bool refused;
    } cases[] = {
        {{"1012_1=1"}, "01", "", false},
        {{"1012_2=1"}, "001", "", false},
        {{"1012_2=True"}, "001", "", false},
        {{"1012_1=0"}, "", "", false},
        {{"1012_1=12.00"}, "", "wartość \"12.00\" nie mieści się w polu", true},
        {{"1012_2=tak"}, "", "nie jest prawidłową wartością logiczną", true},
        // The group and a box: the last line gives the group, and says so.
        {{"1012=001", "1012_1=1"}, "01", "podano ponownie (wcześniej w wierszu 4)", false},
        {{"1012_1=1", "1012=001"}, "001", "podano ponownie (wcześniej w wierszu 4)", false},
        {{"1012_1=1", "1012_2=1"}, "001", "podano ponownie (wcześniej w wierszu 4)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.back());
        auto doc = newDocument();
        TStrings text = lines({"[PARAM]", "SysValues=1", "[FormulData]"});
        for (const char* l : c.given)
            text.push_back(u16(l));
        doc->DataLoad(&text, true, false, false);
        TRTabPodpol entry;
        entry.typ = tp_przelZalezne;
        entry.bitsTx = u"tak,nie";
        TFormulField* group =
            doc->CreateSubField(u"1012", u"", doc->GetField_(u"12", u""), u"12a", u"", &entry);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->ValueText(), u16(c.group));
        for (int32_t k = 0; k < group->BoolFieldCount(); ++k)
            EXPECT_EQ(group->BoolField(k)->DataType, dt_Boolean);
        std::vector<const TFormulData::TDataLoadIssue*> said;
        for (const auto& issue : doc->LoadIssues)
            if (!issue.UndefinedField)
                said.push_back(&issue);
        if (!*c.said) {
            EXPECT_TRUE(said.empty()) << utf16ToUtf8(said[0]->Text);
        } else {
            ASSERT_EQ(said.size(), 1u);
            EXPECT_NE(said[0]->Text.find(u16(c.said)), std::u16string::npos)
                << utf16ToUtf8(said[0]->Text);
            EXPECT_EQ(said[0]->Fatal, c.refused);
            EXPECT_EQ(said[0]->Line, 3 + static_cast<int32_t>(c.given.size()));
        }
        // Nothing the lines gave is changed without a word.
        EXPECT_TRUE(CheckReadLedger(*doc, {}).empty())
            << utf16ToUtf8(ReadDifferenceText(CheckReadLedger(*doc, {}).front()));
    }
}

namespace {

// One field of every kind a layout makes: an amount, a percent, a number, a date, a text
// with room for several lines, two boxes of a group, an amount split into sub-fields.
const TStrings kEveryKindLayout =
    lines({"[OPIS]",    "symbol=PIT37_23", "[Pole]",        "nrp=12",     "typPola=1", "nrStr=1",
           "[Pole]",    "nrp=13",          "nrStr=1",       "maxLinii=3", "[Pole]",    "nrp=14",
           "nrStr=1",   "[Pole]",          "nrp=15",        "typPola=2",  "dokl=2",    "nrStr=1",
           "[Pole]",    "nrp=16",          "typPola=3",     "nrStr=1",    "[Pole]",    "nrp=17",
           "typPola=4", "nrStr=1",         "[Przelacznik]", "nrp=6",      "nrPrzel=1", "typ=0",
           "nrStr=1",   "[Przelacznik]",   "nrp=6",         "nrPrzel=2",  "typ=0",     "nrStr=1",
           "[Pole]",    "nrp=20",          "nrPrzel=1",     "typPola=1",  "nrStr=1",   "[Pole]",
           "nrp=20",    "nrPrzel=2",       "typPola=1",     "nrStr=1"});

std::unique_ptr<TFormulData> everyKindDocument() {
    auto doc = std::make_unique<TFormulData>();
    doc->LoadProject(kEveryKindLayout, fft_DIG, 1);
    doc->SetID(u"DOC-1");
    doc->GetField_(u"12", u"")->SetValueText(u"1 234,50");
    doc->GetField_(u"12", u"")->Note = u"uwaga, \"ważna\"\r\ndruga linia";
    doc->GetField_(u"13", u"")->SetValueText(u16("pierwsza, \"cytat\"\r\ndruga linia\r\nżółw"));
    doc->GetField_(u"15", u"")->SetValueText(u"19,5");
    doc->GetField_(u"14", u"")->Note = u"sama uwaga";
    doc->GetField_(u"15", u"")->SetValueVisible(u"19,5 %");
    doc->GetField_(u"16", u"")->SetValueText(u"42");
    doc->GetField_(u"16", u"")->NoCalc = true;
    doc->GetField_(u"17", u"")->SetValueText(u"05-03-2017");
    doc->GetField_(u"6", u"2")->SetValueText(u"1");
    doc->GetField_(u"20", u"1")->SetValueText(u"100,00");
    doc->GetField_(u"20", u"2")->SetFormula(u"20/1*2");
    doc->GetField_(u"20", u"2")->SetAddendsString(u"1,2 3");
    doc->SetFieldValue(u"77", u"3", TextVar(u"poza, układem"));
    doc->SetFieldValue(u"78", u"", TextVar(u""));
    return doc;
}

std::u16string joined(const TStrings& s) {
    std::u16string out;
    for (const auto& l : s)
        out += l + u"\n";
    return out;
}

} // namespace

// The text a document writes, byte for byte, for every kind of field and every way of writing
// it: the undo steps, the saved sets and the batch road's output all rest on it.
TEST(DataText, EveryKindOfFieldIsWrittenByteForByte) {
    struct Case {
        bool withNull, sysValues, extSymbols, saveParams;
        const char* expected;
    };
    const Case cases[] = {
        {false, false, false, false,
         R"x([FormulData]
12="1 234,50","no=uwaga, ""ważna""˙druga linia"
13="pierwsza, ""cytat""˙druga linia˙żółw"
14=
15="19,5","vv=19,5 %"
16=42,nc=1
17=05-03-2017
20/1="100,00"
20/2=,f=20/1*2,"as=1,2 3"
6=001
77/3="poza, układem"
78=
)x"},
        {true, false, false, false,
         R"x([FormulData]
12="1 234,50","no=uwaga, ""ważna""˙druga linia"
13="pierwsza, ""cytat""˙druga linia˙żółw"
14=,"no=sama uwaga"
15="19,5","vv=19,5 %"
16=42,nc=1
17=05-03-2017
20/1="100,00"
20/2=,f=20/1*2,"as=1,2 3"
6=001
77/3="poza, układem"
78=
)x"},
        {false, true, false, true,
         R"x([PARAM]
ID=DOC-1
SysValues=1
UpperCase=0
FontName=
FontStyle=0
FontDef=1
[FormulData]
12=1234.50,"no=uwaga, ""ważna""˙druga linia"
13="pierwsza, ""cytat""˙druga linia˙żółw"
14=
15=19.50,"vv=19,5 %"
16=42,nc=1
17=4.2799e+04
20/1=100.00
20/2=,f=20/1*2,"as=1,2 3"
6=001,dt=6,hi=1,ne=1,nt=1
77/3="poza, układem",hi=1,ne=1,nt=1
78=v=,hi=1,ne=1,nt=1
)x"},
        {true, false, true, true,
         R"x([PARAM]
ID=DOC-1
EXTSYMBOLS=1
UpperCase=0
FontName=
FontStyle=0
FontDef=1
[FormulData]
12="1 234,50","no=uwaga, ""ważna""˙druga linia"
13="pierwsza, ""cytat""˙druga linia˙żółw"
14=,"no=sama uwaga"
15="19,5","vv=19,5 %"
16=42,nc=1
17=05-03-2017
20\1="100,00"
20\2=,f=20/1*2,"as=1,2 3"
6=001,dt=6,hi=1,ne=1,nt=1
77\3="poza, układem",hi=1,ne=1,nt=1
78=v=,hi=1,ne=1,nt=1
)x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.withNull << c.sysValues << c.extSymbols << c.saveParams);
        auto doc = everyKindDocument();
        TStrings text;
        doc->DataSave(&text, c.withNull, c.sysValues, c.extSymbols, c.saveParams);
        EXPECT_EQ(joined(text), u16(c.expected));
    }
}

namespace {

// Everything a reading leaves in a document: its own state, its messages, what the reading
// could not take, and every field with every setting a line can give.
std::u16string readState(TFormulData& doc, int32_t read) {
    // Line breaks shown as \r and \n, so that a line of the state is a line of text.
    auto esc = [](std::u16string_view text) {
        std::u16string out;
        for (char16_t ch : text)
            out += ch == u'\r' ? u"\\r" : ch == u'\n' ? u"\\n" : std::u16string(1, ch);
        return out;
    };
    std::u16string out =
        u"read=" + IntToText(read) + u"\nID=" + doc.ID() + u"\nalias=" + doc.AliasSymbol() + u"\n";
    for (int32_t i = 0; i < doc.MainDataIDCount(); ++i)
        out += u"MDID=" + doc.MainDataID(i) + u"\n";
    for (int32_t i = 0; i < doc.LinkedDataIDCount(); ++i)
        out += u"LDID=" + doc.LinkedDataID(i) + u"\n";
    out += u"doc=" + IntToText(doc.UpperCaseDoc) + u"," + IntToText(doc.StrikeOutDoc()) + u"," +
           IntToText(doc.StrikeOutTypeDoc()) + u"," + doc.FontNameDoc + u"," +
           IntToText(doc.FontStyleDoc) + u"," + IntToText(doc.FontColorDoc) + u"," +
           IntToText(doc.FontColorDocSelect) + u"," + IntToText(doc.FontDocDefault) + u"," +
           esc(doc.Note()) + u"," + IntToText(static_cast<int64_t>(doc.PrintedDateTime * 86400)) +
           u"," + IntToText(static_cast<int64_t>(doc.PrintedDateTimeLast * 86400)) + u"," +
           IntToText(doc.NoCalc) + u"," + IntToText(doc.NoEdit) + u"," +
           IntToText(doc.NoSubfields) + u"," + IntToText(doc.DataLoadToVimoCalc) + u"\n";
    for (int32_t i = 0; i < doc.Err.Count(); ++i)
        out += u"err " + IntToText(doc.Err.Error(i).err) + u" " + esc(doc.Err.ErrorText(i)) + u"\n";
    for (const auto& issue : doc.LoadIssues)
        out += u"issue " + IntToText(issue.Line) + u" " + issue.Symbol + u" " +
               IntToText(issue.Fatal) + IntToText(issue.UndefinedField) +
               IntToText(issue.ShownByField) + u" " + issue.Text + u"\n";
    for (int32_t i = 0; i < doc.FieldList.Count(); ++i) {
        TFormulField* f = doc.FieldList.FormulField(i);
        out += f->LongSymbol() + u"|" + f->OwnExtSymbol() + u"|" + IntToText(f->DataType) + u"|" +
               esc(f->ValueText()) + u"|" + esc(f->ValueSys()) + u"|" + esc(f->Formula()) + u"|" +
               (f->HasValueVisible() ? u"vv:" + esc(f->ValueVisible()) : u"") + u"|" +
               esc(f->AddendsString()) + u"|" + IntToText(f->DynamicLockValue) + u"|" +
               esc(f->Note) + u"|" + IntToText(f->NoCalc) + IntToText(f->Hidden) +
               IntToText(f->OwnNoEdit()) + IntToText(f->NoTab) + u"|" + IntToText(f->Error()) +
               u"\n";
    }
    return out;
}

} // namespace

// What a reading takes from a data text, byte for byte: the document's own lines, every
// setting of a field's line, quoted and marked values, keys by either kind of symbol, fields
// the form does not have, refused values and keys, lines given twice, and the reading into a
// document that already holds values (added to, or its fields cleared first).
TEST(DataText, EveryLineIsReadIntoTheDocumentByteForByte) {
    struct Case {
        const char* name;
        bool noDefault, clearFields, add;
        std::vector<const char*> text;
        const char* expected;
    };
    const Case cases[] = {
        {"params",
         true,
         false,
         false,
         {"[PARAM]",
          "ID=DOC-7",
          "MDID1=MAIN-1",
          "MDID2=MAIN-2",
          "LDID1=LINK-1",
          "alias=PIT37_23/2",
          "UpperCase=1",
          "StrikeOut=0",
          "StrikeOutType=2",
          "FontName=Times",
          "FontStyle=3",
          "FontDef=0",
          "FontColor=255",
          "NOTE=uwaga\xcb\x99"
          "druga",
          "print=05-03-2017 14:30:00",
          "print2=06-03-2017",
          "NOCALC=1",
          "NOEDIT=1",
          "ERR0=pierwszy",
          "ERR3=czwarty",
          "ERR4=nie",
          "NOSUBFIELDS=1",
          "Unknown=1",
          "=bez klucza",
          "[FormulData]",
          "12=100.50"},
         R"x(read=26
ID=DOC-7
alias=PIT37_23/2
MDID=MAIN-1
MDID=MAIN-2
LDID=LINK-1
doc=1,0,2,Times,3,255,1,0,uwaga\r\ndruga,3697885800,3697920000,1,1,1,1
err 6 pierwszy
err 9 czwarty
12||1|100.50|100.50||||0||0000|0
13||0||||||0||0000|0
14||0||||||0||0000|0
15||2||||||0||0000|0
16||3||||||0||0000|0
17||4||||||0||0000|0
20/1||1||||||0||0000|0
20/2||1||||||0||0000|0
6/1||7||||||0||0000|0
6||6||||||0||0111|0
6/2||7||||||0||0000|0
)x"},
        {"settings",
         true,
         false,
         false,
         {"[FormulData]",
          "12=\"1 234,50\",\"no=uwaga, \"\"ważna\"\"\xcb\x99"
          "druga\"",
          "13=\"pierwsza, \"\"cytat\"\"\xcb\x99"
          "druga\",hi=1,ne=1,nt=1",
          "14=,vv=widoczna,nc=1", "15=\"19,5\",\"vv=19,5 %\",f=12*2",
          "16=42,\"as=1,2 3\",NC=1,xx=nieznane", "17=05-03-2017,dt=1", "20/1=\"100,00\",f=20/2",
          "20/2=V=,\"as=5\"", "6=001", "6/2=1", "77/3=poza,dt=1", "78=v=,dt=2,hi=0", "79", "",
          "80=\"\""},
         R"x(read=16
ID=DOC-1
alias=PIT37_23
doc=0,3,1,,0,0,0,1,,0,0,0,0,0,1
issue 12 77/3 100 wartość "poza" nie mieści się w polu: Wprowadzony tekst nie jest prawidłową liczbą ani wyrażeniem matematycznym.
issue 12 77/3 010 pole nie występuje w formularzu; zachowano je jako pole nieokreślone
issue 13 78 010 pole nie występuje w formularzu; zachowano je jako pole nieokreślone
issue 14 79 010 pole nie występuje w formularzu; zachowano je jako pole nieokreślone
issue 16 80 010 pole nie występuje w formularzu; zachowano je jako pole nieokreślone
12||1|1 234,50|1234.50||||0|uwaga, "ważna"\r\ndruga|0000|0
13||0|pierwsza, "cytat"\r\ndruga|pierwsza, "cytat"\r\ndruga||||0||0111|0
14||0||||vv:widoczna||0||1000|0
15||2|19,5|19.50|12*2|vv:19,5 %||0||0000|0
16||3|42|42|||1,2 3|1||1000|0
17||4|05-03-2017|4.2799e+04||||0||0000|0
20/1||1|100,00|100.00|20/2|||0||0000|0
20/2||1|||||5|1||0000|0
6/1||7|False|False||||0||0000|0
6||6|001|001||||0||0111|0
6/2||7|1|1||||0||0000|0
77/3||1|poza|0.0000000000||||0||0000|1
78||2||||||0||0000|0
79||0||||||0||0000|0
80||0||||||0||0000|0
)x"},
        {"system values and extended symbols",
         true,
         false,
         false,
         {"[PARAM]", "SysValues=1", "EXTSYMBOLS=1", "[Inne]", "12=pominięta", "[FormulData]",
          "12=1234.5", "15=19.50", "16=7", "17=4.2799e+04", "20\\1=100.00", "20\\2=0.00,f=20/1*2",
          "6=010", "90\\1=x", "99=y"},
         R"x(read=15
ID=DOC-1
alias=PIT37_23
doc=0,3,1,,0,0,0,1,,0,0,0,0,0,1
issue 5 12 100 wiersz stoi w sekcji [Inne], której program nie zna, a pola dokumentu czyta się tylko z sekcji [FormulData]: wartość "pominięta" nie trafiłaby do pola.
issue 14 90\1 010 pole nie występuje w formularzu; zachowano je jako pole nieokreślone
issue 15 99 010 pole nie występuje w formularzu; zachowano je jako pole nieokreślone
12||1|1 234,50|1234.50||||0||0000|0
13||0||||||0||0000|0
14||0||||||0||0000|0
15||2|19,50|19.50||||0||0000|0
16||3|7|7||||0||0000|0
17||4|05-03-2017|4.2799e+04||||0||0000|0
20/1||1|100,00|100.00||||0||0000|0
20/2||1|0,00|0.00|20/1*2|||0||0000|0
6/1||7|True|True||||0||0000|0
6||6|010|010||||0||0111|0
6/2||7|False|False||||0||0000|0
90\1|90\1|0|x|x||||0||0000|0
99|99|0|y|y||||0||0000|0
)x"},
        {"refusals and repeats",
         true,
         false,
         false,
         {"[PARAM]", "SysValues=1", "[FormulData]", "12=dwanaście", "12=60 000.00",
          "16=99999999999", "13=pierwsza", "13=druga", "/=x", "a/=y", "15=1,5", "[ENDDATA]",
          "14=po końcu"},
         R"x(read=12
ID=DOC-1
alias=PIT37_23
doc=0,3,1,,0,0,0,1,,0,0,0,0,0,1
err 11 Błędny symbol pola w odczytanych danych: "/"!
err 11 Błędny symbol pola w odczytanych danych: "A/"!
issue 4 12 100 wartość "dwanaście" nie mieści się w polu: Wprowadzony tekst nie jest prawidłową liczbą ani wyrażeniem matematycznym.
issue 5 12 100 wartość "60 000.00" nie mieści się w polu: odstęp lub przecinek poza cudzysłowem dzieli ją na części; kwotę podaj bez odstępów, z kropką dziesiętną, a tekst w cudzysłowie.
issue 5 12 000 pole podano ponownie (pierwszy raz w wierszu 4); obowiązuje ostatnia wartość
issue 6 16 100 wartość "99999999999" nie mieści się w polu: Liczba jest nieprawidłowa (zbyt duża ?).
issue 8 13 000 pole podano ponownie (pierwszy raz w wierszu 7); obowiązuje ostatnia wartość
issue 9 / 000 błędny symbol pola, wiersz pominięto
issue 10 A/ 000 błędny symbol pola, wiersz pominięto
issue 11 15 100 wartość "1,5" nie mieści się w polu: odstęp lub przecinek poza cudzysłowem dzieli ją na części; kwotę podaj bez odstępów, z kropką dziesiętną, a tekst w cudzysłowie.
12||1|60,00|60.00||||0||0000|0
13||0|druga|druga||||0||0000|0
14||0||||||0||0000|0
15||2|1,00|1.00||||0||0000|0
16||3||||||0||0000|3
17||4||||||0||0000|0
20/1||1||||||0||0000|0
20/2||1||||||0||0000|0
6/1||7||||||0||0000|0
6||6||||||0||0111|0
6/2||7||||||0||0000|0
)x"},
        // Values the fields read and keep as their errors, as written: saved or calculated they
        // used to come out as 0.00, an empty date or no box at all, with nothing said.
        {"values the fields keep as errors",
         true,
         false,
         false,
         {"[FormulData]", "12=60.000", "15=12.5", "16=12abc", "17=31-02-1970", "6=07"},
         R"x(read=6
ID=DOC-1
alias=PIT37_23
doc=0,3,1,,0,0,0,1,,0,0,0,0,0,1
issue 2 12 101 wartość "60.000" nie mieści się w polu: Wprowadzony tekst nie jest prawidłową liczbą ani wyrażeniem matematycznym.
issue 3 15 101 wartość "12.5" nie mieści się w polu: Wprowadzony tekst nie jest prawidłową liczbą ani wyrażeniem matematycznym.
issue 4 16 101 wartość "12abc" nie mieści się w polu: Wprowadzony tekst nie jest prawidłową liczbą ani wyrażeniem matematycznym.
issue 5 17 101 wartość "31-02-1970" nie mieści się w polu: Wprowadzona data nie jest prawidłowa.
issue 6 6 101 wartość "07" nie mieści się w polu: Pole wyboru przyjmuje tylko znaki 0 i 1, po jednym na kratkę, a pierwszy znak nie należy do żadnej kratki; to pole ma 2 kratki, z których zaznacza się najwyżej jedną: 01 – kratka 1, 001 – kratka 2.
12||1|60.000|0.00||||0||0000|1
13||0||||||0||0000|0
14||0||||||0||0000|0
15||2|12.5|0.00||||0||0000|1
16||3|12abc|12abc||||0||0000|1
17||4|31-02-1970|||||0||0000|2
20/1||1||||||0||0000|0
20/2||1||||||0||0000|0
6/1||7|False|False||||0||0000|0
6||6|07|07||||0||0111|1
6/2||7|False|False||||0||0000|0
)x"},
        {"values the fields keep as errors, among system values",
         true,
         false,
         false,
         {"[PARAM]", "SysValues=1", "[FormulData]", "17=31-02-1970", "6=07", "12=60000.0",
          "15=12.5"},
         R"x(read=7
ID=DOC-1
alias=PIT37_23
doc=0,3,1,,0,0,0,1,,0,0,0,0,0,1
issue 4 17 101 wartość "31-02-1970" nie mieści się w polu: Wprowadzona data nie jest prawidłowa.
issue 5 6 101 wartość "07" nie mieści się w polu: Pole wyboru przyjmuje tylko znaki 0 i 1, po jednym na kratkę, a pierwszy znak nie należy do żadnej kratki; to pole ma 2 kratki, z których zaznacza się najwyżej jedną: 01 – kratka 1, 001 – kratka 2.
12||1|60 000,00|60000.00||||0||0000|0
13||0||||||0||0000|0
14||0||||||0||0000|0
15||2|12,50|12.50||||0||0000|0
16||3||||||0||0000|0
17||4|31-02-1970|||||0||0000|2
20/1||1||||||0||0000|0
20/2||1||||||0||0000|0
6/1||7|False|False||||0||0000|0
6||6|07|07||||0||0111|1
6/2||7|False|False||||0||0000|0
)x"},
        // Among system values a date is its day number; one written as a person writes it
        // used to give no date at all.
        {"a date as a person writes it among system values",
         true,
         false,
         false,
         {"[PARAM]", "SysValues=1", "[FormulData]", "17=01-02-1970"},
         R"x(read=4
ID=DOC-1
alias=PIT37_23
doc=0,3,1,,0,0,0,1,,0,0,0,0,0,1
12||1||||||0||0000|0
13||0||||||0||0000|0
14||0||||||0||0000|0
15||2||||||0||0000|0
16||3||||||0||0000|0
17||4|01-02-1970|2.56e+04||||0||0000|0
20/1||1||||||0||0000|0
20/2||1||||||0||0000|0
6/1||7||||||0||0000|0
6||6||||||0||0111|0
6/2||7||||||0||0000|0
)x"},
        {"into a filled document, cleared",
         false,
         true,
         true,
         {"[FormulData]", "13=nowa", "14=,no=druga uwaga"},
         R"x(read=3
ID=DOC-1
alias=PIT37_23
doc=1,3,1,,0,0,0,0,,0,0,0,0,0,1
issue 3 14 100 wartość ",no=druga uwaga" nie mieści się w polu: odstęp lub przecinek poza cudzysłowem dzieli ją na części; kwotę podaj bez odstępów, z kropką dziesiętną, a tekst w cudzysłowie.
12||1|5,00|5.00||||0||0000|0
13||0|nowa|nowa||||0||0000|0
14||0||||||0|druga|0000|0
15||2||||||0||0000|0
16||3|||12+1||1 2|1||0000|0
17||4||||||0||0000|0
20/1||1||||||0||0000|0
20/2||1||||||0||0000|0
6/1||7||||||0||0000|0
6||6||||||0||0111|0
6/2||7||||||0||0000|0
)x"},
        {"into a filled document, added to",
         true,
         false,
         true,
         {"[FormulData]", "13=nowa"},
         R"x(read=2
ID=DOC-1
alias=PIT37_23
doc=0,3,1,,0,0,0,1,,0,0,0,0,0,1
12||1|5,00|5.00||||0||0000|0
13||0|nowa|nowa||||0||0000|0
14||0||||||0|stara uwaga|0000|0
15||2||||||0||0000|0
16||3|||12+1||1 2|1||0000|0
17||4||||||0||0000|0
20/1||1||||||0||0000|0
20/2||1||||||0||0000|0
6/1||7||||||0||0000|0
6||6||||||0||0111|0
6/2||7||||||0||0000|0
)x"},
        {"into a filled document, read anew",
         true,
         false,
         false,
         {"[FormulData]", "13=nowa"},
         R"x(read=2
ID=DOC-1
alias=PIT37_23
doc=0,3,1,,0,0,0,1,,0,0,0,0,0,1
12||1||||||0||0000|0
13||0|nowa|nowa||||0||0000|0
14||0||||||0|stara uwaga|0000|0
15||2||||||0||0000|0
16||3||||||0||0000|0
17||4||||||0||0000|0
20/1||1||||||0||0000|0
20/2||1||||||0||0000|0
6/1||7||||||0||0000|0
6||6||||||0||0111|0
6/2||7||||||0||0000|0
)x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = std::make_unique<TFormulData>();
        doc->LoadProject(kEveryKindLayout, fft_DIG, 1);
        doc->SetID(u"DOC-1");
        if (std::string_view(c.name).starts_with("into")) {
            doc->GetField_(u"12", u"")->SetValueText(u"5,00");
            doc->GetField_(u"13", u"")->SetValueText(u"stara");
            doc->GetField_(u"14", u"")->Note = u"stara uwaga";
            doc->GetField_(u"16", u"")->SetFormula(u"12+1");
            doc->GetField_(u"16", u"")->SetAddendsString(u"1 2");
        }
        TStrings text;
        for (const char* l : c.text)
            text.push_back(u16(l));
        const int32_t read = doc->DataLoad(&text, c.noDefault, c.clearFields, c.add);
        const std::u16string got = readState(*doc, read);
        EXPECT_EQ(got, u16(c.expected)) << utf16ToUtf8(got);
    }
}

// Other writers' sections are skipped, but a line in one of them, in "[PARAM]", in "[Files]" or
// between "[BEGINDATA]" and the document's first section whose key names a field of the
// document (of its layout by number or extended symbol, or a sub-field of one) is a field meant
// and lost: each used to be skipped without a word, the field left empty. It is refused naming
// its line and section; keys of no field there stay other writers' own.
TEST(DataText, AFieldOutsideItsSectionIsRefusedWithItsLineAndSection) {
    const TStrings layout = lines({"[OPIS]", "symbol=PIT37_23", "[Pole]", "nrp=12", "typPola=1",
                                   "nrStr=1", "[Pole]", "nrp=14", "nrTx=14a", "nrStr=1"});
    const struct {
        const char* what;
        TStrings text;
        int32_t line; // 0: nothing refused
        const char* said;
    } cases[] = {
        {"another writer's section", lines({"[FormulData]", "[Uwagi]", "12=600,00"}), 3,
         "wiersz stoi w sekcji [Uwagi], której program nie zna"},
        {"a section without a name", lines({"[FormulData]", "14=x", "[]", "12=\"1 234,50\""}), 4,
         "wiersz stoi w sekcji [], której program nie zna, a pola dokumentu czyta się tylko z "
         "sekcji [FormulData]: wartość \"1 234,50\" nie trafiłaby do pola."},
        {"a misspelled field section", lines({"[PARAM]", "ID=A", "[FormulDta]", "12=600,00"}), 4,
         "w sekcji [FormulDta], której program nie zna"},
        {"the document's settings", lines({"[PARAM]", "ID=A", "12=600,00", "[FormulData]"}), 3,
         "wiersz stoi w sekcji [PARAM], a pola"},
        {"the writer's files", lines({"[Files]", "ProjectSymbol=PIT37_23", "12=1"}), 3,
         "w sekcji [Files], a pola"},
        {"the set's heading", lines({"[FileInfo]", "UseSymbols=PIT37_23", "12=1"}), 3,
         "w sekcji [FileInfo], a pola"},
        {"right after the marker", lines({"[BEGINDATA]", "12=1", "[Files]"}), 2,
         "wiersz stoi po wierszu [BEGINDATA], przed sekcjami dokumentu"},
        {"by its extended symbol", lines({"[Uwagi]", "14A=x"}), 2, "[Uwagi]"},
        {"a sub-field of a field", lines({"[Uwagi]", "12/1=x"}), 2, "[Uwagi]"},
        // A sub-field by its number as the writer writes it (12a is 1012, 12b 2012), which
        // the tables make only after the reading.
        {"a sub-field's number in the settings",
         lines({"[PARAM]", "ID=A", "1012=1335.00", "[FormulData]"}), 3,
         "wiersz stoi w sekcji [PARAM], a pola"},
        {"a sub-field's number in the writer's files",
         lines({"[Files]", "ProjectSymbol=PIT37_23", "2012=1"}), 3, "w sekcji [Files], a pola"},
        {"a sub-field's number after another writer's section",
         lines({"[FormulData]", "12=1", "[Uwagi]", "1014=1"}), 4,
         "w sekcji [Uwagi], której program nie zna"},
        {"keys of no field",
         lines({"[Uwagi]", "Autor=Jan", "99=x", "1099=x", "27012=x", "01012=x", "[PARAM]", "Host=1",
                "[Files]", "DedicationId=VIMO2016NG_2_0", "[FormulData]", "12=1"}),
         0, ""},
        {"a line without \"=\"", lines({"[Uwagi]", "12"}), 0, ""},
        {"a field after the end", lines({"[FormulData]", "[ENDDATA]", "[Uwagi]", "12=1"}), 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFormulData doc;
        doc.LoadProject(layout, fft_DIG, 1);
        doc.DataLoad(&c.text, true, false, false);
        std::vector<TFormulData::TDataLoadIssue> fatal;
        for (const auto& issue : doc.LoadIssues)
            if (issue.Fatal)
                fatal.push_back(issue);
        if (c.line == 0) {
            EXPECT_TRUE(fatal.empty()) << utf16ToUtf8(fatal.front().Text);
            continue;
        }
        ASSERT_EQ(fatal.size(), 1u);
        EXPECT_EQ(fatal[0].Line, c.line);
        EXPECT_FALSE(fatal[0].Setting);
        EXPECT_NE(fatal[0].Text.find(u16(c.said)), std::u16string::npos)
            << utf16ToUtf8(fatal[0].Text);
    }
}

// "SysValues=" and "EXTSYMBOLS=" decide how every line after them is read; a value other than
// 0 or 1 used to be taken as 0 without a word ("SysValues=tak" read every value in the display
// form). It is refused naming the line, as a setting, not a field.
TEST(DataText, ASettingOfTheReadingOtherThanZeroOrOneIsRefused) {
    const struct {
        const char* line;
        bool refused;
    } cases[] = {
        {"SysValues=1", false},  {"SysValues=0", false},   {"sysvalues=tak", true},
        {"SysValues=2", true},   {"SysValues=", true},     {"SysValues= 1", true},
        {"EXTSYMBOLS=1", false}, {"EXTSYMBOLS=tak", true}, {"ExtSymbols=", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto doc = newDocument();
        const TStrings text = lines({"[PARAM]", "ID=A", c.line, "[FormulData]", "12=1"});
        doc->DataLoad(&text, true, false, false);
        int32_t refused = 0;
        for (const auto& issue : doc->LoadIssues) {
            if (!issue.Fatal)
                continue;
            ++refused;
            EXPECT_EQ(issue.Line, 3);
            EXPECT_TRUE(issue.Setting);
            EXPECT_EQ(issue.Text.rfind(u16("wiersz \"") + u16(c.line) + u"\"", 0), 0u)
                << utf16ToUtf8(issue.Text);
        }
        EXPECT_EQ(refused, c.refused ? 1 : 0);
    }
}

namespace {

// A field of each kind whose positions hold fewer places than a text may give, and boxes of each
// kind: one box (7), a group with one answer (10), a group with several (8).
const TStrings kPlacesAndBoxesLayout =
    lines({"[OPIS]",        "symbol=PIT37_23", "[Pole]",    "nrp=12",  "typPola=1",
           "dokl=2",        "zaokr=0.01",      "nrStr=1",   "[Pole]",  "nrp=11",
           "typPola=1",     "dokl=2",          "zaokr=1",   "nrStr=1", "[Pole]",
           "nrp=15",        "typPola=2",       "dokl=2",    "nrStr=1", "[Pole]",
           "nrp=16",        "typPola=3",       "dokl=0",    "nrStr=1", "[Pole]",
           "nrp=20",        "nrPrzel=1",       "typPola=1", "dokl=2",  "nrStr=1",
           "[Przelacznik]", "nrp=7",           "nrPrzel=1", "typ=1",   "nrStr=1",
           "[Przelacznik]", "nrp=10",          "nrPrzel=1", "typ=0",   "nrStr=1",
           "[Przelacznik]", "nrp=10",          "nrPrzel=2", "typ=0",   "nrStr=1",
           "[Przelacznik]", "nrp=8",           "nrPrzel=1", "typ=1",   "nrStr=1",
           "[Przelacznik]", "nrp=8",           "nrPrzel=2", "typ=1",   "nrStr=1",
           "[Przelacznik]", "nrp=8",           "nrPrzel=3", "typ=1",   "nrStr=1"});

} // namespace

// A value that the field would show otherwise than written used to be taken without a word: a
// box value that no box has ("1", a bit past the last box) or two answers where one is taken
// came out unticked, and an amount, percentage or number with more places than the field keeps
// was rounded (600,001 became 600,00). Among display values each is refused as written, the
// field keeping the text with the words of why (which the window shows); a system value is
// rounded as the field's rounding says, with an issue naming both amounts.
TEST(DataText, AValueTheFieldWouldShowOtherwiseIsRefusedOrRoundedWithAWord) {
    enum Outcome { Taken, Refused, Rounded };
    const struct {
        const char* line;
        bool system;
        Outcome outcome;
        const char* said; // part of the issue's text (refused: the field's error too)
        const char* kept; // the field's value text afterwards
    } cases[] = {
        // One box: "01" ticks it, nothing else but its absence reads.
        {"7=01", false, Taken, "", "01"},
        {"7=TRUE", false, Taken, "", "TRUE"},
        {"7=0", false, Taken, "", "0"},
        {"7=1", false, Refused, "to pole ma jedną kratkę: 01 – zaznaczona, 0 lub nic", "1"},
        {"7=001", true, Refused, "to pole ma jedną kratkę", "001"},
        // A group with one answer.
        {"10=001", false, Taken, "", "001"},
        {"10=1", false, Refused, "2 kratki, z których zaznacza się najwyżej jedną: 01 – kratka 1",
         "1"},
        {"10=011", false, Refused, "najwyżej jedną", "011"},
        {"10=0001", true, Refused, "001 – kratka 2.", "0001"},
        // A group with several answers.
        {"8=0101", false, Taken, "", "0101"},
        {"8=00001", false, Refused,
         "3 kratki, z których można zaznaczyć kilka: 01 – kratka 1, 001 – kratka 2, 0001 – "
         "kratka 3, np. 011 – kratki 1 i 2.",
         "00001"},
        {"8=1", false, Refused, "można zaznaczyć kilka", "1"},
        // Amounts of grosze.
        {"12=\"600,10\"", false, Taken, "", "600,10"},
        {"12=\"600,100\"", false, Taken, "", "600,100"},
        {"12=\"600,001\"", false, Refused, "W tym polu kwotę podaje się z dokładnością do grosza.",
         "600,001"},
        {"12=\"60 000,005\"", false, Refused, "z dokładnością do grosza", "60 000,005"},
        {"12=\"0,005\"", false, Refused, "z dokładnością do grosza", "0,005"},
        {"12=600.001", true, Rounded,
         "W tym polu kwotę podaje się z dokładnością do grosza. Podaną kwotę 600,001 zł zapisano "
         "jako 600,00 zł",
         "600,00"},
        {"12=60000.005", true, Rounded, "Podaną kwotę 60 000,005 zł zapisano jako 60 000,01 zł",
         "60 000,01"},
        {"12=600.00001", true, Rounded, "Podaną kwotę 600,00001 zł zapisano jako 600,00 zł",
         "600,00"},
        // More places than an amount's four are rounded once, from the digits given: through
        // the four first, 0,004999 was 0,0050 and then 0,01.
        {"12=0.004999", true, Rounded, "Podaną kwotę 0,004999 zł zapisano jako 0,00 zł", "0,00"},
        {"12=-0.004999", true, Rounded, "Podaną kwotę -0,004999 zł zapisano jako 0,00 zł", "0,00"},
        {"12=4.999e-3", true, Rounded, "Podaną kwotę 0,004999 zł zapisano jako 0,00 zł", "0,00"},
        {"12=1234.004999", true, Rounded, "Podaną kwotę 1 234,004999 zł zapisano jako 1 234,00 zł",
         "1 234,00"},
        {"12=1234.005000", true, Rounded, "Podaną kwotę 1 234,005 zł zapisano jako 1 234,01 zł",
         "1 234,01"},
        {"12=600.10", true, Taken, "", "600,10"},
        // In exponent form, as the same amount written with its decimals.
        {"12=6e-3", true, Rounded, "Podaną kwotę 0,006 zł zapisano jako 0,01 zł", "0,01"},
        {"12=1.5e-3", true, Rounded, "Podaną kwotę 0,0015 zł zapisano jako 0,00 zł", "0,00"},
        {"12=1e-5", true, Rounded, "Podaną kwotę 0,00001 zł zapisano jako 0,00 zł", "0,00"},
        {"12=6.0000006E4", true, Rounded, "Podaną kwotę 60 000,006 zł zapisano jako 60 000,01 zł",
         "60 000,01"},
        {"12=6.1e2", true, Taken, "", "610,00"},
        // A sub-field's amount.
        {"20/1=\"1,001\"", false, Refused, "z dokładnością do grosza", "1,001"},
        {"20/1=1.001", true, Rounded, "Podaną kwotę 1,001 zł zapisano jako 1,00 zł", "1,00"},
        // Whole złoty (a step of 1).
        {"11=\"6 000,00\"", false, Taken, "", "6 000,00"},
        {"11=\"6 000,50\"", false, Refused, "W tym polu kwotę podaje się w pełnych złotych.",
         "6 000,50"},
        {"11=6000.50", true, Rounded, "Podaną kwotę 6 000,50 zł zapisano jako 6 001,00 zł",
         "6 001,00"},
        {"11=6000.49996", true, Rounded, "Podaną kwotę 6 000,49996 zł zapisano jako 6 000,00 zł",
         "6 000,00"},
        {"11=\"6 000,49996\"", true, Rounded,
         "Podaną kwotę 6 000,49996 zł zapisano jako 6 000,00 zł", "6 000,00"},
        {"11=6.00049996E3", true, Rounded, "Podaną kwotę 6 000,49996 zł zapisano jako 6 000,00 zł",
         "6 000,00"},
        // A percentage of two places and a whole number.
        {"15=\"12,35\"", false, Taken, "", "12,35"},
        {"15=\"12,345\"", false, Refused,
         "W tym polu liczbę podaje się z dokładnością do dwóch miejsc po przecinku.", "12,345"},
        {"15=12.346", true, Rounded, "Podaną liczbę 12.346 zapisano jako 12,35", "12,35"},
        {"16=12.5", true, Rounded,
         "W tym polu podaje się liczbę całkowitą. Podaną liczbę 12.5 "
         "zapisano jako 12",
         "12"},
        {"16=12", true, Taken, "", "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto doc = std::make_unique<TFormulData>();
        doc->LoadProject(kPlacesAndBoxesLayout, fft_DIG, 1);
        TStrings text = {u"[PARAM]", u"[FormulData]", u16(c.line)};
        if (c.system)
            text.insert(text.begin() + 1, u"SysValues=1");
        doc->DataLoad(&text, true, false, false);
        const std::u16string line = u16(c.line);
        const size_t eq = line.find(u'=');
        const size_t slash = line.find(u'/');
        // The field the line names: a group's bits field, not one of its boxes.
        const std::u16string symbol = line.substr(0, std::min(slash, eq));
        const std::u16string sub = slash < eq ? line.substr(slash + 1, eq - slash - 1) : u"";
        const TFormulField* f = nullptr;
        for (int32_t i = 0; i < doc->FieldList.Count(); ++i) {
            const TFormulField* x = doc->FieldList.FormulField(i);
            if (x->Symbol() == symbol && x->SubSymbol() == sub && x->DataType != dt_Boolean)
                f = x;
        }
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->ValueText(), u16(c.kept));
        if (c.outcome == Taken) {
            EXPECT_TRUE(doc->LoadIssues.empty()) << utf16ToUtf8(doc->LoadIssues[0].Text);
            EXPECT_EQ(f->Error(), fe_none);
            continue;
        }
        ASSERT_EQ(doc->LoadIssues.size(), 1u);
        const TFormulData::TDataLoadIssue& issue = doc->LoadIssues[0];
        EXPECT_EQ(issue.Line, 3 + (c.system ? 1 : 0));
        EXPECT_NE(issue.Text.find(u16(c.said)), std::u16string::npos) << utf16ToUtf8(issue.Text);
        EXPECT_EQ(issue.Fatal, c.outcome == Refused);
        EXPECT_EQ(issue.ShownByField, c.outcome == Refused);
        EXPECT_EQ(issue.Rounded, c.outcome == Rounded);
        if (c.outcome == Refused) {
            // The field keeps the text as written with the same words, for a window to show.
            EXPECT_EQ(f->Error(), fe_TextNotValid);
            EXPECT_NE(f->ErrorText().find(u16(c.said)), std::u16string::npos)
                << utf16ToUtf8(f->ErrorText());
        } else {
            EXPECT_EQ(f->Error(), fe_none);
        }
    }
}

// A position of the calculation that keeps fewer places than its field's layout takes a system
// value the reading rounded again from the amount as given, rounded once as the position rounds
// it: to the nearest, up, or cut down (ten grosze of the 1% for a public benefit organisation).
// A position that cuts down used to round to the nearest (12,3756 zł kept as 12,40, where the
// calculation keeps 12,30), and digits beyond an amount's four were lost before rounding up
// (1 234,00001 kept as 1 234,00 in a position of whole złoty rounded up).
TEST(DataText, APositionTakesAnAmountTheReadingRoundedOnceByItsOwnRounding) {
    const struct {
        const char* given;
        double step;
        bool up;
        bool cut;
        int64_t amount;
        const char* said;
    } cases[] = {
        {"12.3756", 0.1, false, true, 123000,
         "z dokładnością do 10 groszy. Podaną kwotę 12,3756 zł zapisano jako 12,30 zł"},
        {"12.3756", 0.1, false, false, 124000, "Podaną kwotę 12,3756 zł zapisano jako 12,40 zł"},
        {"12.34999", 0.1, false, false, 123000, "Podaną kwotę 12,34999 zł zapisano jako 12,30 zł"},
        {"1234.001", 1, true, false, 12350000,
         "w pełnych złotych. Podaną kwotę 1 234,001 zł zapisano jako 1 235,00 zł"},
        {"1234.00001", 1, true, false, 12350000,
         "Podaną kwotę 1 234,00001 zł zapisano jako 1 235,00 zł"},
        {"1234.49996", 1, false, false, 12340000,
         "Podaną kwotę 1 234,49996 zł zapisano jako 1 234,00 zł"},
        {"1.23499996e3", 1, false, false, 12350000,
         "Podaną kwotę 1 234,99996 zł zapisano jako 1 235,00 zł"},
        {"1234.99996", 1, false, true, 12340000,
         "Podaną kwotę 1 234,99996 zł zapisano jako 1 234,00 zł"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.given) + (c.up ? " up" : c.cut ? " cut" : ""));
        auto doc = std::make_unique<TFormulData>();
        doc->LoadProject(kPlacesAndBoxesLayout, fft_DIG, 1);
        TStrings text = {u"[PARAM]", u"SysValues=1", u"[FormulData]", u"12=" + u16(c.given)};
        doc->DataLoad(&text, true, false, false);
        TFormulField* f = doc->GetField_(u"12", u"");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(doc->LoadIssues.size(), 1u);
        EXPECT_TRUE(doc->TakePositionRounding(*f, c.step, c.up, c.cut));
        EXPECT_EQ(f->AsCurrency(), c.amount);
        // One line tells the rounding, in the position's words and with its amount.
        ASSERT_EQ(doc->LoadIssues.size(), 1u);
        EXPECT_TRUE(doc->LoadIssues[0].Rounded);
        EXPECT_NE(doc->LoadIssues[0].Text.find(u16(c.said)), std::u16string::npos)
            << utf16ToUtf8(doc->LoadIssues[0].Text);
        // The field rounds what is written into it later as the position does.
        EXPECT_EQ(f->FloatRound, c.step);
        EXPECT_EQ(f->RoundToUp, c.up);
        EXPECT_EQ(f->TruncDec, c.cut);
    }
}

// A key that differs from a field's own only by blanks around it or around its "=", a no-break
// space, a sign or zeros before its number (" 37=", "37 =", "037=", "+37=") was kept as a field
// the form does not have, with a warning: the field the person meant stayed empty and the tax
// came out 0. It is refused naming the field it resembles; a key that resembles none stays
// another writer's field.
TEST(DataText, AKeyThatDiffersFromAFieldsOnlyByBlanksSignOrZerosIsRefusedNamingTheField) {
    const TStrings layout = lines({"[OPIS]", "symbol=PIT37_23", "[Pole]", "nrp=12", "typPola=1",
                                   "nrStr=1", "[Pole]", "nrp=14", "nrTx=14a", "nrStr=1"});
    const struct {
        const char* key;
        bool extSymbols;
        const char* meant; // null: kept as a field the form does not have
        const char* said;
    } cases[] = {
        {" 12", false, "12", "bez odstępów wokół klucza lub znaku \"=\" byłby symbolem pola 12"},
        {"12 ", false, "12", "odstępów wokół klucza"},
        {"\t12", false, "12", "odstępów wokół klucza"},
        {"012", false, "12", "zer na początku numeru"},
        {"0012", false, "12", "zer na początku numeru"},
        {"+12", false, "12", "znaku + lub - przed numerem"},
        {"-12", false, "12", "znaku + lub - przed numerem"},
        {"\xC2\xA0"
         "12",
         false, "12", "twardej spacji"},
        {" +012", false, "12",
         "odstępów wokół klucza lub znaku \"=\", znaku + lub - przed numerem "
         "i zer na początku numeru"},
        // A sub-field by its number, before its table made it.
        {"01012", false, "1012", "czy chodziło o pole 1012?"},
        // By the extended symbols, when the text names fields by them.
        {" 14a", true, "14A", "czy chodziło o pole 14A?"},
        {"099", false, nullptr, ""},
        {"012A", false, nullptr, ""},
        {"X12", false, nullptr, ""},
        {"00", false, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        TFormulData doc;
        doc.LoadProject(layout, fft_DIG, 1);
        const TStrings text = {u"[PARAM]", c.extSymbols ? u"EXTSYMBOLS=1" : u"ID=A",
                               u"[FormulData]", u16(c.key) + u"=600.00"};
        doc.DataLoad(&text, true, false, false);
        EXPECT_TRUE(doc.GetField_(u"12", u"")->ValueText().empty());
        ASSERT_EQ(doc.LoadIssues.size(), 1u);
        const TFormulData::TDataLoadIssue& issue = doc.LoadIssues[0];
        EXPECT_EQ(issue.Line, 4);
        if (!c.meant) {
            EXPECT_FALSE(issue.Fatal);
            EXPECT_TRUE(issue.UndefinedField);
            continue;
        }
        EXPECT_TRUE(issue.Fatal);
        EXPECT_FALSE(issue.ShownByField);
        EXPECT_EQ(issue.Symbol, u16(c.key));
        EXPECT_EQ(
            issue.Text.rfind(u16("klucz \"") + u16(c.key) + u16("\" nie jest symbolem pola"), 0),
            0u)
            << utf16ToUtf8(issue.Text);
        EXPECT_NE(issue.Text.find(u16("czy chodziło o pole ") + u16(c.meant) + u"?"),
                  std::u16string::npos)
            << utf16ToUtf8(issue.Text);
        EXPECT_NE(issue.Text.find(u16(c.said)), std::u16string::npos) << utf16ToUtf8(issue.Text);
    }
}

// The form's own sub-fields named by their numbers before the tables made them counted against
// the 10 000 names a form may lack: a document naming fewer strangers than that was refused at
// a sub-field the form has.
TEST(DataText, SubFieldNumbersAreNotCountedAmongTheNamesAFormLacks) {
    for (const bool strangersOver : {false, true}) {
        SCOPED_TRACE(strangersOver ? "a stranger past the limit" : "strangers up to the limit");
        auto doc = newDocument();
        TStrings text = {u"[FormulData]"};
        for (int32_t i = 1; i <= kUndefinedFieldLimit - 1; ++i)
            text.push_back(u"OBCE" + IntToText(i) + u"=1");
        for (const char16_t* sub : {u"1012=1", u"2012=1", u"3013=x", u"26014=1"})
            text.push_back(sub);
        text.push_back(strangersOver ? u"OSTATNIE=1" : u"12=600");
        text.push_back(u"OBCE=1");
        doc->DataLoad(&text, true, false, false);
        const auto stop = std::find_if(doc->LoadIssues.begin(), doc->LoadIssues.end(),
                                       [](const auto& issue) { return issue.EndsReading; });
        if (!strangersOver) {
            EXPECT_EQ(stop, doc->LoadIssues.end()) << utf16ToUtf8(stop->Symbol);
            EXPECT_EQ(doc->GetField_(u"12", u"")->ValueText(), u"600");
            continue;
        }
        ASSERT_NE(stop, doc->LoadIssues.end());
        EXPECT_EQ(stop->Symbol, u"OBCE");
    }
}

// A date among system values is the number of its day. "20160301" (a date as some programs write
// its digits) was taken as a day of the year 57 000 and "42430.5" lost its fraction, without a
// word: each is refused naming the line, the field keeping the text as written with why.
TEST(DataText, ASystemDateIsAWholeDayWithinTheYearsADateShows) {
    const TStrings layout =
        lines({"[OPIS]", "symbol=PIT37_23", "[Pole]", "nrp=17", "typPola=4", "nrStr=1"});
    const struct {
        const char* value;
        const char* shown; // taken: the field's text
        const char* said;  // refused: part of why
    } cases[] = {
        {"42430", "01-03-2016", nullptr},
        {"4.243e+04", "01-03-2016", nullptr},
        {"\"42 430\"", "01-03-2016", nullptr},
        {"01-03-2016", "01-03-2016", nullptr},
        {"2958465", "31-12-9999", nullptr},
        {"-693593", "01-01-0001", nullptr},
        {"20160301", nullptr, "Czy chodziło o 01-03-2016 (42430)?"},
        {"42430.5", nullptr, "liczbą całkowitą od -693593 (01-01-0001) do 2958465 (31-12-9999)"},
        {"42430.000001", nullptr, "liczbą całkowitą"},
        {"2958466", nullptr, "np. 01-03-2016 to 42430."},
        {"-693594", nullptr, "liczbą całkowitą"},
        {"1e300", nullptr, "liczbą całkowitą"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TFormulData doc;
        doc.LoadProject(layout, fft_DIG, 1);
        const TStrings text = {u"[PARAM]", u"SysValues=1", u"[FormulData]", u"17=" + u16(c.value)};
        doc.DataLoad(&text, true, false, false);
        const TFormulField* f = doc.GetField_(u"17", u"");
        if (c.shown) {
            EXPECT_TRUE(doc.LoadIssues.empty()) << utf16ToUtf8(doc.LoadIssues[0].Text);
            EXPECT_EQ(f->ValueText(), u16(c.shown));
            EXPECT_EQ(f->Error(), fe_none);
            continue;
        }
        ASSERT_EQ(doc.LoadIssues.size(), 1u);
        const TFormulData::TDataLoadIssue& issue = doc.LoadIssues[0];
        EXPECT_TRUE(issue.Fatal);
        EXPECT_TRUE(issue.ShownByField);
        EXPECT_EQ(issue.Line, 4);
        EXPECT_EQ(issue.Text.rfind(u16("wartość \"") + u16(c.value) + u"\"", 0), 0u)
            << utf16ToUtf8(issue.Text);
        EXPECT_NE(issue.Text.find(u16(c.said)), std::u16string::npos) << utf16ToUtf8(issue.Text);
        EXPECT_EQ(f->ValueText(), u16(c.value));
        EXPECT_EQ(f->Error(), fe_DateNotValid);
        EXPECT_NE(f->ErrorText().find(u16(c.said)), std::u16string::npos);
    }
}
