#include "base/formats/Md5.h"
#include "base/program/UiServices.h"
#include "desktop/calc/engine/PolaFormulVimoCalc.h"
#include "desktop/calc/engine/TextPool.h"
#include "desktop/calc/engine/tests/EngineFixture.h"

using namespace vimo;
using namespace vimo::calc;
using namespace vimo::calc::test;

TEST(FormResourceNames, Md5OfTheUpperCasedKey) {
    // Vectors of RFC 1321 and of Python's hashlib.
    EXPECT_EQ(Md5HexUpper(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(Md5HexUpper("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(Md5HexUpper(std::string(1000, 'a')), "CABE45DCC9AE5B66BA86600CCA6B8BA8");
    EXPECT_EQ(FormResourceName(u"usPW.uspw_NrRachunku.Tekst"),
              u"MD5E1E024759B229C65E8DB97144FA05858");
    EXPECT_EQ(FormResourceName(u"zażółć"), u"MD5771465D8BB6A2779F8A6BB3A51829310");
}

TEST(TextPoolTest, LineBreaksBecomeMarksAndEqualTextsShareACopy) {
    ClearTextPool();
    const char16_t* first = PoolText(u"a\r\nb");
    EXPECT_EQ(std::u16string(first), u"a\u02D9b");
    EXPECT_EQ(PoolText(u"a\r\nb"), first);
    EXPECT_EQ(PoolText(u"a\nb"), first);
    EXPECT_EQ(PoolText(u"a\u02D9b"), first) << "a text on one line already finds its copy";
    EXPECT_EQ(TextPoolCount(), 1);
    // Texts longer than a short string's own room, pooled from a temporary.
    const char16_t* longOne = PoolText(std::u16string(40, u'x') + u"\r\n");
    EXPECT_EQ(PoolText(std::u16string(40, u'x') + u"\u02D9"), longOne);
    EXPECT_NE(PoolText(std::u16string(41, u'x')), longOne);
    EXPECT_EQ(TextPoolCount(), 3);
    ClearTextPool();
}

// Line breaks are looked for byte by byte: a letter one of whose bytes is that of a CR or LF
// is no line break, and a break is found wherever it stands in a long caption.
TEST(TextPoolTest, OnlyRealLineBreaksBecomeMarks) {
    struct Case {
        std::u16string text;
        std::u16string pooled;
    };
    const std::u16string caption(300, u'\u0105');
    const Case cases[] = {
        {u"\u010A\u010D\u0A00\u0D00\u0A0D", u"\u010A\u010D\u0A00\u0D00\u0A0D"},
        {u"\u010Aa\nb", u"\u010Aa\u02D9b"},
        {u"a\rb", u"a\rb"}, // a CR alone stays as it is
        {u"a\r\r\nb", u"a\r\u02D9b"},
        {u"\n" + caption, u"\u02D9" + caption},
        {caption + u"\r\n", caption + u"\u02D9"},
        {caption + u"\u0A0D" + caption, caption + u"\u0A0D" + caption},
    };
    ClearTextPool();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        EXPECT_EQ(std::u16string(PoolText(c.text)), c.pooled);
        EXPECT_EQ(PoolText(c.pooled), PoolText(c.text));
    }
    ClearTextPool();
}

TEST(SubfieldTable, ACaptionWithACommaIsQuoted) {
    ClearTextPool();
    EXPECT_EQ(std::u16string(TPolaFormulVimoCalc::PooledCommaText({u"tak, nie"})), u"\"tak, nie\"");
    EXPECT_EQ(std::u16string(TPolaFormulVimoCalc::PooledCommaText({u"tak", u"nie"})), u"tak,nie");
    ClearTextPool();
}

TEST(FieldRanges, RangesNumbersAndMissingOnes) {
    EXPECT_TRUE(TPolaFormulVimoCalc::NrPolaExistsInTab(115, {{120, 110}}));
    EXPECT_TRUE(TPolaFormulVimoCalc::NrPolaExistsInTab(110, {{120, 110}}));
    EXPECT_FALSE(TPolaFormulVimoCalc::NrPolaExistsInTab(121, {{120, 110}}));
    EXPECT_EQ(TPolaFormulVimoCalc::RangesToNumbers({{3, 1}, {2, 3}}),
              (std::vector<uint16_t>{1, 2, 3, 2, 3}));
    EXPECT_EQ(TPolaFormulVimoCalc::AppendMissingNumbers({5, 1}, {1, 7, 5, 8}),
              (std::vector<uint16_t>{5, 1, 7, 8}));
}

namespace {

const std::string kNavigation = "{PIT37.PIT36PIT37.KRSOPP.Tekst}\r\n"
                                "  {Nie.Ma.Takiej.Sciezki}  \r\n"
                                "{PIT37.PIT36PIT37.KRSOPP.Tekst}\r\n"
                                "{PIT37.PIT36PIT37.CelSzczegolowyOPP.Tekst}\r\n";
const std::string kNavName = "MD583CF8E80A4609854054103CB05CE84E8"; // "PIT37_23"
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
    for (int32_t i = 0; i < form->ItemCount(); ++i) {
        auto item = ComPtr<IDataTransferItem>::attach(form->GetItem(i));
        if (item && item->GetnrPola() != 0 && item->GetnrPola() != 600)
            expected.push_back(item->GetnrPola());
    }
    EXPECT_EQ(calc->TworzTabNumerowPol({}, {}, {}, tnp_WithSubfields), expected);
    EXPECT_GT(expected.size(), 100u);

    // The range (120, 110) covers 110 to 120; an excluded number stays out.
    calc->FTablicaWykluczenDef = {600, 112};
    std::vector<uint16_t> inRange;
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
    RecordingUiServices ui;
    calc->TworzTabKolejnosci(u"pit37_23_FO\r\nPIT37_23.fo");
    // Both lines name the same resource; the unknown path adds nothing, a repeated symbol
    // right after itself is added once.
    EXPECT_EQ(calc->LastKolPor(), (std::vector<std::u16string>{u"137", u"139", u"137", u"139"}));
    EXPECT_TRUE(ui.entries.empty());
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
    second->TworzTabKolejnosci(u"BRAK\r\nPIT37_23_fo");
    EXPECT_EQ(second->LastKolPor(), (std::vector<std::u16string>{u"137", u"139"}));
    ASSERT_EQ(ui.entries.size(), 2u);
    EXPECT_EQ(ui.entries[1].text, ui.entries[0].text);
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
    TFormValues values = TPolaFormulVimoCalc::GetFormValues(form);
    EXPECT_GE(values.size(), static_cast<size_t>(form->ItemCount()));
    BstrHolder other(std::u16string_view(u"1"));
    krs->SetAsString(other.get());
    TPolaFormulVimoCalc::SetFormValues(form, values, true);
    EXPECT_EQ(BstrHolder(krs->GetAsString()).str(), u"0000012345");
    EXPECT_FALSE(TPolaFormulVimoCalc::GetBoolByAnalytic(form, u"Nie.Ma.Takiej"));
    EXPECT_FALSE(TPolaFormulVimoCalc::GetBoolByAnalytic(form, u"OPP_KRS"));
}
