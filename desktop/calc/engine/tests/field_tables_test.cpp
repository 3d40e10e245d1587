/*
 * Checks how form resources are named and how a form's field numbers, sub-field tables, navigation
 * order, values and labels are derived. The first tests call the helpers on literal data; the
 * FieldTables ones work on a real PIT-37 form. Those share one order: a kind of set is chosen with
 * SetZestaw, a document is then bound with NewPit37, and its results are compared with values read
 * straight from the form or written out by hand. Several pass through StartAnew and Calculate as
 * well, since a set still as made may use tables and labels kept from earlier forms, while a
 * calculated one must give the same content.
 */
#include "base/formats/Md5.h"
#include "base/program/UiServices.h"
#include "desktop/calc/engine/OneLineText.h"
#include "desktop/calc/engine/PolaFormulVimoCalc.h"
#include "desktop/calc/engine/tests/EngineFixture.h"

using namespace vimo;
using namespace vimo::calc;
using namespace vimo::calc::test;

TEST(FormResourceNames, Md5OfTheUpperCasedKey) {
    // Vectors of RFC 1321 and of Python's hashlib.
    EXPECT_EQ(Md5HexUpper(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(Md5HexUpper("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // A thousand bytes fill fifteen 64-byte blocks and leave 40 over, so this vector runs the
    // digest across many blocks and pads the last one, which the two short inputs don't do.
    EXPECT_EQ(Md5HexUpper(std::string(1000, 'a')), "CABE45DCC9AE5B66BA86600CCA6B8BA8");
    // The name is "MD5" followed directly by the 32 upper-case hex digits of the key's digest. The
    // mixed-case key also holds dots and an underscore, which are part of what is hashed.
    EXPECT_EQ(FormResourceName(u"usPW.uspw_NrRachunku.Tekst"),
              u"MD5E1E024759B229C65E8DB97144FA05858");
    // Polish letters make the digest depend on how they are upper-cased and turned into bytes. A
    // change to either step gives another name, and the resource would no longer be found.
    EXPECT_EQ(FormResourceName(u"zażółć"), u"MD5771465D8BB6A2779F8A6BB3A51829310");
}

// Line breaks are looked for byte by byte: a letter one of whose bytes is that of a CR or LF
// is no line break, and a break is found wherever it stands in a long caption.
TEST(OneLineText, OnlyRealLineBreaksBecomeMarks) {
    struct Case {
        std::u16string text;
        std::u16string oneLine;
    };
    // Both bytes of U+0105, 01 and 05, differ from those of CR and LF, so 300 of them make a long
    // stretch with nothing to find. Placed before or after a break, it tests the search at the far
    // ends of a long text.
    const std::u16string caption(300, u'\u0105');
    // A LF becomes the mark U+02D9, and a CR directly before it goes with it, so CR LF gives one
    // mark and not two. In "a\r\r\nb" only the second CR belongs to the break; the first stays,
    // giving "a\r˙b".
    const Case cases[] = {
        {u"\u010A\u010D\u0A00\u0D00\u0A0D", u"\u010A\u010D\u0A00\u0D00\u0A0D"},
        {u"\u010Aa\nb", u"\u010Aa\u02D9b"},
        {u"a\rb", u"a\rb"}, // a CR alone stays as it is
        {u"a\r\r\nb", u"a\r\u02D9b"},
        {u"\n" + caption, u"\u02D9" + caption},
        {caption + u"\r\n", caption + u"\u02D9"},
        {caption + u"\u0A0D" + caption, caption + u"\u0A0D" + caption},
    };
    for (const Case& c : cases) {
        // The length stands for the text in a failure's trace. It isn't unique: the first and the
        // fourth case are both 5 long.
        SCOPED_TRACE(c.text.size());
        // Appended after what a store holds already, as a sub-field table keeps its texts.
        std::u16string store = u"\n";
        // The line feed already in the store must come through unchanged: only the appended part
        // is converted, never what earlier calls left there.
        AppendOneLine(store, c.text);
        EXPECT_EQ(store, u"\n" + c.oneLine);
        // A text on one line already stays as it is.
        std::u16string again;
        // Running a converted text through again must change nothing, so the mark itself and any
        // lone CR are stable.
        AppendOneLine(again, c.oneLine);
        EXPECT_EQ(again, c.oneLine);
    }
}

// A box's caption goes into its row's list of choices as one item, quoted when it holds a comma.
// A table's rows point into its texts: a table handed on keeps them where its rows point, even
// when they are as short as a string keeps within itself.
TEST(SubfieldTable, ATableHandedOnKeepsItsRowsTexts) {
    // The text is built with an explicit length of 4 because it holds NULs: "7" starts at offset 0
    // and "a" at offset 2, each with its own terminator. Without the length the literal would end
    // after the "7".
    TPolaFormulVimoCalc::TSubFieldTable made;
    *made.texts = std::u16string(u"7\0a\0", 4);
    formdoc::TRTabPodpol row;
    // Rows hold bare pointers into the shared text. The text must be complete before they are
    // taken, as growing it later could move the characters and leave the rows dangling.
    row.nrTx = made.texts->data();
    row.o = made.texts->data() + 2;
    made.rows.push_back(row);
    // Four characters usually fit inside the string object itself, so moving the string would give
    // them a new address. Holding it through texts lets the move hand over the owner while the
    // characters stay put.
    const TPolaFormulVimoCalc::TSubFieldTable handedOn = std::move(made);
    EXPECT_EQ(std::u16string_view(handedOn.rows[0].nrTx), u"7");
    EXPECT_EQ(std::u16string_view(handedOn.rows[0].o), u"a");
    // Equal content could also come from a copy, so the address is compared too: the row must
    // still point into the text that its own table holds.
    EXPECT_EQ(handedOn.rows[0].nrTx, handedOn.texts->data());
}

TEST(SubfieldTable, ACaptionWithACommaIsQuoted) {
    // Without the quotes the comma inside the caption would read as a separator, and one choice
    // would become two.
    EXPECT_EQ(formdoc::MakeCommaText({u"tak, nie"}), u"\"tak, nie\"");
    EXPECT_EQ(formdoc::MakeCommaText({u"tak", u"nie"}), u"tak,nie");
}

TEST(FieldRanges, RangesNumbersAndMissingOnes) {
    // A range's bounds may come in either order and both belong to it: {120, 110} holds 110 and
    // 115 but not 121.
    EXPECT_TRUE(TPolaFormulVimoCalc::NrPolaExistsInTab(115, {{120, 110}}));
    EXPECT_TRUE(TPolaFormulVimoCalc::NrPolaExistsInTab(110, {{120, 110}}));
    EXPECT_FALSE(TPolaFormulVimoCalc::NrPolaExistsInTab(121, {{120, 110}}));
    // Each range is written out upwards whichever way its bounds stand, and the ranges keep their
    // order. A number in two ranges is not merged: {3, 1} gives 1, 2, 3 and {2, 3} adds 2, 3
    // again.
    EXPECT_EQ(TPolaFormulVimoCalc::RangesToNumbers({{3, 1}, {2, 3}}),
              (std::vector<uint16_t>{1, 2, 3, 2, 3}));
    // The first list keeps its own order and is not sorted. From the second, 1 and 5 are passed
    // over as present, then 7 and 8 are added at the end in the order they stand there.
    EXPECT_EQ(TPolaFormulVimoCalc::AppendMissingNumbers({5, 1}, {1, 7, 5, 8}),
              (std::vector<uint16_t>{5, 1, 7, 8}));
}

namespace {

// One path in braces on each line, with CR LF ends and blanks allowed around it. The first path
// leads to symbol 137 and the last to 139. Since the unknown second path adds nothing, the third
// line's 137 comes right after the first and is dropped, so the resource gives 137, 139.
const std::string kNavigation = "{PIT37.PIT36PIT37.KRSOPP.Tekst}\r\n"
                                "  {Nie.Ma.Takiej.Sciezki}  \r\n"
                                "{PIT37.PIT36PIT37.KRSOPP.Tekst}\r\n"
                                "{PIT37.PIT36PIT37.CelSzczegolowyOPP.Tekst}\r\n";
const std::string kNavName = "MD583CF8E80A4609854054103CB05CE84E8"; // "PIT37_23"
// The entry points into the two strings above and copies neither, so they must be defined before
// it and live as long as it does. A null entry closes the array.
const RcDataEntry kEntries[] = {{kNavName.c_str(),
                                 reinterpret_cast<const unsigned char*>(kNavigation.data()),
                                 kNavigation.size()},
                                {nullptr, nullptr, 0}};
const ResourceModule kModule{kEntries};

} // namespace

using FieldTables = EngineCalcTest;

TEST_F(FieldTables, EveryNumberOfTheFormButTheExcludedOne) {
    zestaw->SetZestaw(rrPodatnika);
    TestPIT37* calc = NewPit37();
    ASSERT_NE(calc, nullptr);
    IDataTransferForm* form = calc->MainForm();
    ASSERT_NE(form, nullptr);
    std::vector<uint16_t> expected;
    // The expected numbers keep the order of the form's items. Items without a number and number
    // 600 are left out.
    for (int32_t i = 0; i < form->ItemCount(); ++i) {
        auto item = ComPtr<IDataTransferItem>::attach(form->GetItem(i));
        if (item && item->GetnrPola() != 0 && item->GetnrPola() != 600)
            expected.push_back(item->GetnrPola());
    }
    // Empty range lists set no limit, so the whole form is taken, in item order.
    EXPECT_EQ(calc->TworzTabNumerowPol({}, {}, {}, tnp_WithSubfields), expected);
    // Two empty lists would also be equal, so this makes sure that the form really gave its
    // numbers.
    EXPECT_GT(expected.size(), 100u);

    // The range (120, 110) covers 110 to 120; an excluded number stays out.
    calc->FTablicaWykluczenDef = {600, 112};
    std::vector<uint16_t> inRange;
    // Numbers in the range for which the form has no item are not expected either: a range selects
    // among existing fields and doesn't create any. Counting upwards matches the result's order
    // although the range is written from 120 down to 110.
    for (uint16_t n = 110; n <= 120; ++n)
        if (n != 112 && ComPtr<IDataTransferItem>::attach(form->FindItem(n)))
            inRange.push_back(n);
    EXPECT_EQ(calc->TworzTabNumerowPol({{120, 110}}, {}, {}, tnp_WithSubfields), inRange);
    EXPECT_FALSE(inRange.empty());
}

TEST_F(FieldTables, NavigationOrderFromFormResources) {
    zestaw->SetZestaw(rrPodatnika);
    TestPIT37* calc = NewPit37();
    ASSERT_NE(calc, nullptr);
    calc->FormResources = &kModule;
    // The recorder has to exist before the calls whose messages it collects; entries then grows by
    // one for each message.
    RecordingUiServices ui;
    // Case is ignored and the ending _FO or .fo is dropped, so both lines lead to the key
    // PIT37_23. Each line adds 137, 139 in turn; the second 137 follows a 139, so it is no
    // immediate repeat and stays.
    calc->TworzTabKolejnosci(u"pit37_23_FO\r\nPIT37_23.fo");
    // Both lines name the same resource; the unknown path adds nothing, a repeated symbol
    // right after itself is added once.
    EXPECT_EQ(calc->LastKolPor(), (std::vector<std::u16string>{u"137", u"139", u"137", u"139"}));
    EXPECT_TRUE(ui.entries.empty());
    // A name without a resource gives one message and leaves the order empty, so the four symbols
    // of the call before don't linger.
    calc->TworzTabKolejnosci(u"BRAK");
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text,
              u"Brak zasobów tabeli kolejności poruszania dla: TPolaFormulPIT37_23");
    EXPECT_TRUE(calc->LastKolPor().empty());

    // Another document of the form version takes the paths read for the first: the same
    // order, and a missing resource is said for it as well.
    TestPIT37* second = NewPit37();
    ASSERT_NE(second, nullptr);
    second->FormResources = &kModule;
    // The missing first name is reported but doesn't end the work: the next line is still read and
    // gives its two symbols.
    second->TworzTabKolejnosci(u"BRAK\r\nPIT37_23_fo");
    EXPECT_EQ(second->LastKolPor(), (std::vector<std::u16string>{u"137", u"139"}));
    ASSERT_EQ(ui.entries.size(), 2u);
    EXPECT_EQ(ui.entries[1].text, ui.entries[0].text);
}

// A set made anew gives its forms the navigation symbols found for the forms made as they
// were; a list a missing resource cut short is looked for again, and its message said again.
TEST_F(FieldTables, NavigationSymbolsOfASetAsMadeAreThoseOfItsFormsKind) {
    zestaw->SetZestaw(rrPodatnika);
    TestPIT37* calc = NewPit37();
    ASSERT_NE(calc, nullptr);
    calc->FormResources = &kModule;
    RecordingUiServices ui;
    const std::vector<std::u16string> order{u"137", u"139", u"137", u"139"};
    // The same document goes through all three states. The first two are sets as made, which may
    // use symbols found earlier; the calculated one no longer counts as made, yet must give the
    // same order.
    for (const char* set : {"the first set", "a set made anew", "a set calculated"}) {
        SCOPED_TRACE(set);
        // The comparisons go through string_view because comparing two char pointers would compare
        // addresses, not the words.
        if (std::string_view(set) != "the first set")
            zestaw->StartAnew();
        if (std::string_view(set) == "a set calculated") {
            calc->MainForm();
            zestaw->Calculate();
            EXPECT_FALSE(zestaw->AsMade());
        }
        calc->TworzTabKolejnosci(u"pit37_23_FO\r\nPIT37_23.fo");
        EXPECT_EQ(calc->LastKolPor(), order);
        calc->TworzTabKolejnosci(u"BRAK\r\nPIT37_23_fo");
        EXPECT_EQ(calc->LastKolPor(), (std::vector<std::u16string>{u"137", u"139"}));
    }
    // Each pass asks once for the missing BRAK, so three passes give three messages. Symbols kept
    // from an earlier pass must not silence the later ones.
    ASSERT_EQ(ui.entries.size(), 3u);
    for (const auto& e : ui.entries)
        EXPECT_EQ(e.text, u"Brak zasobów tabeli kolejności poruszania dla: TPolaFormulPIT37_23");
}

TEST_F(FieldTables, FormValuesRoundTrip) {
    zestaw->SetZestaw(rrPodatnika);
    TestPIT37* calc = NewPit37();
    ASSERT_NE(calc, nullptr);
    IDataTransferForm* form = calc->MainForm();
    auto krs = calc->FindItemByAnalytic(u"OPP_KRS", false);
    ASSERT_NE(krs, nullptr);
    BstrHolder v(std::u16string_view(u"0000012345"));
    krs->SetAsString(v.get());
    // The snapshot is taken while the KRS field holds 0000012345. It has at least one value for
    // each item of the form.
    TFormValues values = TPolaFormulVimoCalc::GetFormValues(form);
    EXPECT_GE(values.size(), static_cast<size_t>(form->ItemCount()));
    // Another value goes in after the snapshot, so the check below can pass only if SetFormValues
    // really writes the old one back.
    BstrHolder other(std::u16string_view(u"1"));
    krs->SetAsString(other.get());
    TPolaFormulVimoCalc::SetFormValues(form, values, true);
    // The leading zeros must survive, which they would not if the value passed through a number on
    // its way.
    EXPECT_EQ(BstrHolder(krs->GetAsString()).str(), u"0000012345");
    // Neither an unknown analytic name nor a field holding the text 0000012345 reads as true; the
    // unknown name is answered with false rather than a failure.
    EXPECT_FALSE(TPolaFormulVimoCalc::GetBoolByAnalytic(form, u"Nie.Ma.Takiej"));
    EXPECT_FALSE(TPolaFormulVimoCalc::GetBoolByAnalytic(form, u"OPP_KRS"));
}

namespace {

// A missing text prints as "-", which keeps it apart from an empty one.
std::string tableText(const char16_t* t) {
    return t ? utf16ToUtf8(t) : "-";
}

// The row's kind is the index, so the names must stay in the order of the kind values: 1 gives
// "kwota", 5 "przelZalezne". Values past the last name give "?" instead of reading beyond the
// array.
const char* kindName(uint8_t typ) {
    static const char* const names[] = {"tekst", "kwota",        "procent",         "numer",
                                        "data",  "przelZalezne", "przelNiezalezne", "inny"};
    return typ < std::size(names) ? names[typ] : "?";
}

// The start of a long text of the table and its length.
std::string tableStart(const char16_t* t) {
    // Null gives "-" while an empty text gives "/0"; the expected rows below hold both.
    if (!t)
        return "-";
    const std::u16string_view v(t);
    // The length after the slash covers the whole text, so a change past the first 24 characters
    // still shows if it alters the length. "Tak,Nie" prints as "Tak,Nie/7".
    return utf16ToUtf8(v.substr(0, 24)) + "/" + std::to_string(v.size());
}

// A row as one line: its numbers, label, kind, source, choices and the start of its caption.
std::string describeRow(const formdoc::TRTabPodpol& r) {
    return std::to_string(r.p) + " " + std::to_string(r.pp) + " " + tableText(r.nrTx) + " " +
           kindName(r.typ) + " param=" + std::to_string(r.param) +
           " typParam=" + std::to_string(r.typParam) + " source=" + std::to_string(r.nrPolaSource) +
           " bits=" + tableStart(r.bitsTx) + " caption=" + tableStart(r.o);
}

// The engine's caption as one line: CR LF and LF alike become the mark.
std::u16string oneLineCaption(std::u16string_view text) {
    std::u16string out;
    // Written apart from AppendOneLine so that the table is checked against a second reckoning. A
    // CR is skipped only when a LF follows, and that LF then becomes the mark: "a\r\nb" gives
    // "a˙b". The bound on i + 1 lets a CR at the very end stay.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        out += text[i] == u'\n' ? u'\u02D9' : text[i];
    }
    return out;
}

} // namespace

TEST_F(FieldTables, TheSubFieldTableHoldsEverySubFieldOfTheFormsItemsButTheExcluded) {
    zestaw->SetZestaw(rrPodatnika);
    TestPIT37* calc = NewPit37();
    ASSERT_NE(calc, nullptr);
    IDataTransferForm* form = calc->MainForm();
    ASSERT_NE(form, nullptr);
    const auto table = TPolaFormulVimoCalc::BuildTabPodpolFromForm(form, {38});
    // Every row against its sub-field: the caption on one line, the label, the source.
    std::vector<std::string> got;
    // Each row names its main item in p and its sub-field in pp, and both must be found in the
    // form by number. In the rows expected below, a lettered sub-field has the main number plus a
    // thousand for each letter: 48a is 1048, 48b is 2048.
    for (const formdoc::TRTabPodpol& r : table.rows) {
        got.push_back(describeRow(r));
        auto main = ComPtr<IDataTransferItem>::attach(form->FindItem(r.p));
        auto sub = ComPtr<IDataTransferItem>::attach(form->FindItem(r.pp));
        // These stop the test at once, since the checks below read through sub.
        ASSERT_NE(main, nullptr) << got.back();
        ASSERT_NE(sub, nullptr) << got.back();
        // The row's caption and label are turned into strings to compare characters rather than
        // pointers. Both must be non-null for that, whereas the list of choices may be missing.
        EXPECT_EQ(std::u16string(r.o), oneLineCaption(BstrHolder(sub->Caption()).view()))
            << got.back();
        EXPECT_EQ(std::u16string(r.nrTx), BstrHolder(sub->GetUserSymbol()).view()) << got.back();
    }
    // Item 38 is left out; 99, 100 and others list themselves among their sub-fields.
    const std::vector<std::string> expected = {
        "48 1048 48a kwota param=1 typParam=0 source=0 bits=- caption=Koszty uzyskania przycho/135",
        "48 2048 48b przelZalezne param=1 typParam=1 source=0 bits=\"Z JEDNEGO stosunku praw/130 "
        "caption=Ilość podmiotów dotycząc/176",
        "48 3048 48c kwota param=1 typParam=0 source=0 bits=- caption=Koszty uzyskania przycho/125",
        "48 4048 48d przelZalezne param=1 typParam=1 source=0 bits=\"Z JEDNEGO stosunku praw/130 "
        "caption=Ilość podmiotów dotycząc/176",
        "48 5048 48e kwota param=1 typParam=0 source=0 bits=- caption=Koszty uzyskania przycho/125",
        "48 6048 48f przelZalezne param=1 typParam=1 source=0 bits=\"Z JEDNEGO stosunku praw/130 "
        "caption=Ilość podmiotów dotycząc/176",
        "48 7048 48g kwota param=1 typParam=0 source=0 bits=- caption=Koszty uzyskania przycho/125",
        "69 1069 69a kwota param=1 typParam=0 source=0 bits=- caption=Koszty uzyskania przycho/36",
        "69 2069 69b przelZalezne param=1 typParam=1 source=0 bits=\"Z jednego stosunku prac/52 "
        "caption=/0",
        "69 3069 69c przelZalezne param=1 typParam=1 source=0 bits=\"Bez dojazdu z innej mie/64 "
        "caption=/0",
        "69 4069 69d przelZalezne param=1 typParam=1 source=0 bits=\"Nie był wypłacany dodat/73 "
        "caption=/0",
        "69 5069 69e kwota param=1 typParam=0 source=0 bits=- caption=Wydatki z Polski (udokum/195",
        "69 6069 69f kwota param=1 typParam=0 source=0 bits=- caption=Faktycznie poniesione ko/259",
        "79 1079 79a kwota param=1 typParam=0 source=0 bits=- caption=Koszty uzyskania przycho/135",
        "79 2079 79b przelZalezne param=1 typParam=1 source=0 bits=\"Z JEDNEGO stosunku praw/130 "
        "caption=Ilość podmiotów dotycząc/176",
        "79 3079 79c kwota param=1 typParam=0 source=0 bits=- caption=Koszty uzyskania przycho/125",
        "79 4079 79d przelZalezne param=1 typParam=1 source=0 bits=\"Z JEDNEGO stosunku praw/130 "
        "caption=Ilość podmiotów dotycząc/176",
        "79 5079 79e kwota param=1 typParam=0 source=0 bits=- caption=Koszty uzyskania przycho/125",
        "79 6079 79f przelZalezne param=1 typParam=1 source=0 bits=\"Z JEDNEGO stosunku praw/130 "
        "caption=Ilość podmiotów dotycząc/176",
        "79 7079 79g kwota param=1 typParam=0 source=0 bits=- caption=Koszty uzyskania przycho/125",
        "99 1099 99a kwota param=1 typParam=0 source=0 bits=- caption=Składki na ubezpieczenia/44",
        "99 99 99 kwota param=1 typParam=0 source=0 bits=- caption=Składki na ubezpieczenia/44",
        "100 1100 100a kwota param=1 typParam=0 source=0 bits=- caption=Składki na "
        "ubezpieczenia/43",
        "100 100 100 kwota param=1 typParam=0 source=0 bits=- caption=Składki na ubezpieczenia/43",
        "116 1116 116a kwota param=1 typParam=0 source=0 bits=- caption=Składki na "
        "ubezpieczenie/185",
        "116 116 116 kwota param=1 typParam=0 source=0 bits=- caption=Składki na ubezpieczenie/34",
        "117 1117 117a kwota param=1 typParam=0 source=0 bits=- caption=Składki na "
        "ubezpieczenie/183",
        "117 117 117 kwota param=1 typParam=0 source=0 bits=- caption=Składki na ubezpieczenie/34",
        "130 1130 130a przelZalezne param=1 typParam=1 source=0 bits=Tak,Nie/7 caption=Czy program "
        "ma obliczyć /156",
        "130 2130 130b kwota param=1 typParam=0 source=0 bits=- caption=Składki na "
        "ubezpieczenia/70",
        "130 3130 130c kwota param=1 typParam=0 source=0 bits=- caption=Składki na "
        "ubezpieczenia/95",
        "130 4130 130d kwota param=1 typParam=0 source=0 bits=- caption=Składki na "
        "ubezpieczenia/94",
        "130 5130 130e kwota param=1 typParam=0 source=0 bits=- caption=Składki na "
        "ubezpieczenie/70",
        "130 6130 130f kwota param=1 typParam=0 source=0 bits=- caption=Składki na "
        "ubezpieczenie/95",
        "130 7130 130g kwota param=1 typParam=0 source=0 bits=- caption=Składki na "
        "ubezpieczenie/94",
        "130 8130 130h kwota param=1 typParam=0 source=0 bits=- caption=Składki na "
        "ubezpieczenie/109",
        "130 9130 130i kwota param=1 typParam=0 source=0 bits=- caption=Składki na "
        "ubezpieczenie/86",
        "130 130 130 kwota param=1 typParam=0 source=0 bits=- caption=Składki na ubezpieczenia/46",
        "131 1131 131a przelZalezne param=1 typParam=1 source=0 bits=Tak,Nie/7 caption=Czy program "
        "ma obliczyć /156",
        "131 2131 131b kwota param=1 typParam=0 source=0 bits=- caption=Składki na "
        "ubezpieczenia/70",
        "131 3131 131c kwota param=1 typParam=0 source=0 bits=- caption=Składki na "
        "ubezpieczenia/95",
        "131 4131 131d kwota param=1 typParam=0 source=0 bits=- caption=Składki na "
        "ubezpieczenia/94",
        "131 5131 131e kwota param=1 typParam=0 source=0 bits=- caption=Składki na "
        "ubezpieczenie/70",
        "131 6131 131f kwota param=1 typParam=0 source=0 bits=- caption=Składki na "
        "ubezpieczenie/95",
        "131 7131 131g kwota param=1 typParam=0 source=0 bits=- caption=Składki na "
        "ubezpieczenie/94",
        "131 8131 131h kwota param=1 typParam=0 source=0 bits=- caption=Składki na "
        "ubezpieczenie/109",
        "131 9131 131i kwota param=1 typParam=0 source=0 bits=- caption=Składki na "
        "ubezpieczenie/86",
        "131 131 131 kwota param=1 typParam=0 source=0 bits=- caption=Składki na ubezpieczenia/46",
        "132 1132 132a przelZalezne param=1 typParam=1 source=0 bits=\"Kwoty w poz. <poz_TPIT3/765 "
        "caption=/0",
        "132 132 132 kwota param=1 typParam=0 source=0 bits=- caption=Różnica między kwotą prz/87",
        "134 1134 134a kwota param=1 typParam=0 source=0 bits=- caption=Przysługująca kwota "
        "różn/336",
        "134 134 134 kwota param=1 typParam=0 source=0 bits=- caption=Przysługująca kwota różn/27",
        "137 137 137 tekst param=1 typParam=0 source=0 bits=- caption=Numer KRS/9",
        "137 1137 137a tekst param=1 typParam=0 source=0 bits=- caption=Nazwa organizacji "
        "pożytk/37",
        "138 1138 138a kwota param=1 typParam=0 source=0 bits=- caption=Maksymalna kwota jaką "
        "po/124",
        "138 138 138 kwota param=1 typParam=0 source=0 bits=- caption=Wnioskowana kwota/17",
    };
    // Running to the longer of the two lists makes a missing or surplus row show up as "(none)"
    // beside its counterpart, where comparing only the common part would hide it.
    for (size_t i = 0; i < std::max(got.size(), expected.size()); ++i)
        EXPECT_EQ(i < got.size() ? got[i] : "(none)", i < expected.size() ? expected[i] : "(none)")
            << "row " << i;
}

// A form of a set as the engine made it takes the sub-field table kept for the forms made as it
// was: the rows its own form gives, made once. Other excluded fields or another kind of set
// have tables of their own; a set written into or calculated makes its table from its form.
TEST_F(FieldTables, ASetAsMadeTakesTheSubFieldTableOfItsFormsKind) {
    // Turns the rows into strings of their own, so a comparison doesn't depend on how long the
    // table and its texts live.
    const auto described = [](const formdoc::TDynTabPodpol& rows) {
        std::vector<std::string> out;
        for (const formdoc::TRTabPodpol& r : rows)
            out.push_back(describeRow(r));
        return out;
    };
    zestaw->SetZestaw(rrPodatnika);
    TestPIT37* calc = NewPit37();
    ASSERT_NE(calc, nullptr);
    // Builds a fresh table as the reference on each call. The form is asked for anew each time, as
    // the set may have been restarted or changed in kind since. The temporary table lasts until
    // its rows have been described.
    const auto fromForm = [&](const std::vector<uint16_t>& excluded) {
        return described(
            TPolaFormulVimoCalc::BuildTabPodpolFromForm(calc->MainForm(), excluded).rows);
    };
    ASSERT_TRUE(zestaw->AsMade());
    TPolaFormulVimoCalc::TSubFieldTable made;
    // The result points either to a table kept for this kind of form or to the rows of the table
    // passed in, which are filled only in the second case. The address therefore tells which way
    // was taken.
    const formdoc::TDynTabPodpol* kept = calc->SubFieldTable({38}, made);
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept, &made.rows);
    EXPECT_GT(kept->size(), 20u);
    EXPECT_EQ(described(*kept), fromForm({38}));

    zestaw->StartAnew();
    ASSERT_TRUE(zestaw->AsMade());
    TPolaFormulVimoCalc::TSubFieldTable unused;
    // The same address after StartAnew shows that the table was reused and not built again with
    // equal content; the passed table stays empty for the same reason.
    EXPECT_EQ(calc->SubFieldTable({38}, unused), kept);
    EXPECT_TRUE(unused.rows.empty());
    EXPECT_EQ(described(*kept), fromForm({38}));
    // The excluded numbers are part of what a kept table is found by. Handing out the one made
    // without item 38 here would lose that item's rows.
    const formdoc::TDynTabPodpol* whole = calc->SubFieldTable({}, unused);
    EXPECT_NE(whole, kept);
    EXPECT_EQ(described(*whole), fromForm({}));

    // A joint set is still as made but of another kind, so it must not get the table kept for the
    // single taxpayer, even with the same exclusions.
    zestaw->SetZestaw(rrMalzonkowRazem);
    ASSERT_TRUE(zestaw->AsMade());
    const formdoc::TDynTabPodpol* joint = calc->SubFieldTable({38}, unused);
    EXPECT_NE(joint, kept);
    EXPECT_EQ(described(*joint), fromForm({38}));

    zestaw->Calculate();
    EXPECT_FALSE(zestaw->AsMade());
    TPolaFormulVimoCalc::TSubFieldTable own;
    // Once calculated, the set builds its rows into the caller's table and returns their address,
    // so that table has to outlive the pointer.
    EXPECT_EQ(calc->SubFieldTable({38}, own), &own.rows);
    EXPECT_EQ(described(own.rows), fromForm({38}));
}

// Every document bound to a form of a set as made gives its fields the labels a document bound
// to a calculated set's form gives them: read from the form the first times, then kept.
TEST_F(FieldTables, EachFieldOfASetAsMadeHasTheLabelItsFormGives) {
    zestaw->SetZestaw(rrPodatnika);
    // Each item's field and the label it holds after the binding.
    const auto labels = [&](IDataTransferForm* form, const formdoc::TFormulData& doc) {
        std::vector<std::u16string> out;
        for (int32_t i = 0; i < form->ItemCount(); ++i) {
            auto item = ComPtr<IDataTransferItem>::attach(form->GetItem(i));
            const std::u16string symbol(BstrHolder(item->GetSymbol()).view());
            // The field is looked up by the item's symbol. An item without a field gives "-";
            // otherwise the line holds the field's symbol, "=" and its label, so a field with an
            // empty label ends in "=".
            const formdoc::TFormulField* field = doc.GetField_(symbol, u"");
            out.push_back(
                symbol + u" " +
                (field ? field->Symbol() + u"=" + field->OwnExtSymbol() : std::u16string(u"-")));
        }
        return out;
    };
    std::vector<std::u16string> calculated;
    // The calculated set has to come first: its labels are the measure for the three sets as made.
    // Three of those are needed to cover both labels read from the form and labels kept from
    // earlier bindings.
    for (const char* set :
         {"a set calculated", "the first set as made", "the second", "the third"}) {
        SCOPED_TRACE(set);
        // Each pass starts from a set made anew, so the calculation in the first pass doesn't
        // carry over into the later ones.
        zestaw->StartAnew();
        const bool first = calculated.empty();
        if (first) {
            // The calculation comes before NewPit37, so the document is bound to a form whose set
            // no longer counts as made.
            zestaw->Calculate();
            EXPECT_FALSE(zestaw->AsMade());
        }
        TestPIT37* calc = NewPit37();
        ASSERT_NE(calc, nullptr);
        IDataTransferForm* form = calc->MainForm();
        ASSERT_NE(form, nullptr);
        // Takes the last of the fixture's documents as the one just bound, so no other document
        // may be added between NewPit37 and here.
        const std::vector<std::u16string> got = labels(form, *docs.back());
        if (first) {
            calculated = got;
            // Lines ending in "=" are fields with an empty label and don't count. Without this
            // floor, the later passes could agree on a form whose labels were all empty.
            EXPECT_GT(std::count_if(got.begin(), got.end(),
                                    [](const std::u16string& l) { return !l.ends_with(u"="); }),
                      100);
        } else {
            EXPECT_EQ(got, calculated);
        }
    }
}
