// The generator's own rules: every map position needs a place, places name only known
// positions, aliases expand, and the same input gives the same bytes.

#include "GeneratedForms.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"
#include "tools/formgen/FormLayout.h"
#include "tools/formgen/FormOutputs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace vimo;
using namespace vimo::formgen;
using namespace vimo::formgen::test;

namespace {

// A bare position whose number is also its symbol. It has no path and no subfields, so the tests
// that use it depend only on numbers and kinds.
EngineItem item(uint16_t nr, ValueKind kind = ValueKind::Amount) {
    EngineItem e;
    e.number = nr;
    e.symbol = u16(std::to_string(nr));
    e.userSymbol = e.symbol;
    e.kind = kind;
    return e;
}

// One section with one group of rows, two fields side by side. The list goes through
// ParseFieldList, so a malformed one throws here, before any layout is tried.
FormDescription description(std::u16string_view rows) {
    FormDescription d;
    d.symbol = u"TEST_1";
    d.family = u"TEST";
    d.version = 1;
    d.date = u"2017-01-05";
    d.sections.push_back({u"A", u"CZĘŚĆ", false, {{ParseFieldList(rows), 2}}});
    return d;
}

} // namespace

TEST(FormGenerator, FieldListsTakeRangesAndRejectNonsense) {
    // Blanks and commas both separate, and the order written is kept: 20 stays ahead of 7.
    EXPECT_EQ(ParseFieldList(u"11-13, 20 7"), (std::vector<uint16_t>{11, 12, 13, 20, 7}));
    EXPECT_TRUE(ParseFieldList(u"").empty());
    // A range running backwards, a letter, zero, a number beyond the 16 bits of a position, and a
    // range without an end.
    for (const char16_t* bad : {u"5-3", u"a", u"0", u"70000", u"4-"})
        EXPECT_THROW(ParseFieldList(bad), PolishError) << utf16ToUtf8(bad);
}

TEST(FormGenerator, PlacesOnlyAndAllPositionsOfTheMap) {
    const std::vector<EngineItem> items = {item(1), item(2), item(3, ValueKind::Bits)};
    // The refused lists, in order: position 3 has no place, 4 is not among the items, and 2 is
    // placed twice.
    struct Case {
        const char16_t* rows;
        bool ok;
    } cases[] = {{u"1 2 3", true}, {u"1 2", false}, {u"1 2 3 4", false}, {u"1 2 3 2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.rows));
        if (c.ok)
            EXPECT_NO_THROW(LayOutForm(description(c.rows), items));
        else
            EXPECT_THROW(LayOutForm(description(c.rows), items), PolishError);
    }
    // Naming 4 as documentOnly makes the list that was refused above acceptable, and the position
    // gets a field although the engine's items lack it.
    FormDescription withExtra = description(u"1 2 3 4");
    withExtra.documentOnly = {4};
    EXPECT_EQ(LayOutForm(withExtra, items).fields.size(), 4u);
}

TEST(FormGenerator, RowsBreakToTheNextPageWithinTheSheet) {
    std::vector<EngineItem> items;
    std::u16string rows;
    // 120 positions, two to a row, make 60 rows, which need three pages. No cell may reach into
    // the last 100 units of a page.
    for (uint16_t nr = 1; nr <= 120; ++nr) {
        items.push_back(item(nr));
        rows += u16(std::to_string(nr)) + u" ";
    }
    const FormLayout layout = LayOutForm(description(rows), items);
    EXPECT_EQ(layout.pages, 3);
    for (const LaidField& f : layout.fields)
        EXPECT_LE(f.cell.bottom(), kPageHeight - 100) << f.item.number;
}

TEST(FormGenerator, AliasesExpandToTheirMaximumWithOrdinals) {
    // The first alias has a maximum of 3: "%n" becomes 1 to 3 and "%s" the Polish ordinal, each
    // with its "opis_" line. The second, with maximum 0 and no description, gives a single line
    // and no "opis_" line.
    const std::vector<std::u16string> lines = AliasLines(
        {{u"PITO_M_Z%n", u"PITO_22", u"PIT/O %s małżonka", 3}, {u"PITD", u"PITD_26", u"", 0}});
    EXPECT_EQ(lines, (std::vector<std::u16string>{
                         u"a_PITO_M_Z1=PITO_22", u16("opis_PITO_M_Z1=PIT/O pierwszy małżonka"),
                         u"a_PITO_M_Z2=PITO_22", u16("opis_PITO_M_Z2=PIT/O drugi małżonka"),
                         u"a_PITO_M_Z3=PITO_22", u16("opis_PITO_M_Z3=PIT/O trzeci małżonka"),
                         u"a_PITD=PITD_26"}));
}

TEST(FormGenerator, SameDescriptionAndEngineGiveTheSameBytes) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("formgen_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const GeneratedVersion& v : GeneratedVersions()) {
        SCOPED_TRACE(utf16ToUtf8(v.description.symbol));
        // Each form is generated twice in one process, so a result that depends on leftover state
        // shows up as a difference. The comparison with v then ties it to what the build stored:
        // resources that no longer match their descriptions fail as well.
        const GeneratedForm a = GenerateForm(v.description, Engine());
        const GeneratedForm b = GenerateForm(v.description, Engine());
        EXPECT_EQ(a.digText, b.digText);
        EXPECT_EQ(a.zerfText, b.zerfText);
        EXPECT_EQ(a.zerfText, v.zerfText);
        if (!v.description.hasLayout)
            continue;
        const std::string first = (dir / "a").string(), second = (dir / "b").string();
        // The two files have different names but must hold the same bytes, so nothing of the path
        // may enter the container. The first is also compared with the compiled resource.
        WriteDigContainer(first, a.digText);
        WriteDigContainer(second, b.digText);
        EXPECT_EQ(ReadWholeFile(first), ReadWholeFile(second));
        EXPECT_EQ(ReadWholeFile(first), v.container);
    }
    std::filesystem::remove_all(dir);
}

TEST(FormGenerator, OverridesMustNamePlacedPositions) {
    const std::vector<EngineItem> items = {item(1), item(2)};
    FormDescription d = description(u"1 2");
    // Indexing the map creates the entry. Position 2 is placed, so its caption is accepted; the
    // entry for 3 refers to no placed position, and the whole layout is refused.
    d.fields[2].caption = u"Druga";
    EXPECT_NO_THROW(LayOutForm(d, items));
    d.fields[3].caption = u"Trzecia";
    EXPECT_THROW(LayOutForm(d, items), PolishError);
}

TEST(FormGenerator, DescriptionsWithUnknownNamesAreRefused) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("formgen_desc_" + std::to_string(::getpid()) + ".xml");
    // One mistake in each text: a misspelt attribute, an unknown element, a date without month and
    // day, a range without an end, a form left unclosed, and a misspelt attribute on the title.
    const char* const texts[] = {
        R"(<form symbol="X_1" engine="PIT37" date="2017-01-05"><field nr="1" cels="11"/></form>)",
        R"(<form symbol="X_1" engine="PIT37" date="2017-01-05"><sekcja/></form>)",
        R"(<form symbol="X_1" engine="PIT37" date="2017"></form>)",
        R"(<form symbol="X_1" engine="PIT37" date="2017-01-05"><section><row fields="1-"/></section></form>)",
        R"(<form symbol="X_1" engine="PIT37" date="2017-01-05">)",
        R"(<form symbol="X_1" engine="PIT37" date="2017-01-05"><title reviw="1">T</title></form>)",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        {
            // The inner block closes the stream, so the text is fully written before the
            // description is read from the same path.
            std::ofstream out(file);
            out << t;
        }
        EXPECT_THROW(ReadFormDescription(file.string()), PolishError);
    }
    {
        // The well-formed counterpart: it shows that the header used in the refused texts is
        // acceptable in itself. It gives no resource or print name, so both follow from the
        // symbol, the latter with "_ZERF2" added.
        std::ofstream out(file);
        out << R"(<form symbol="X_1" engine="PIT37" date="2017-01-05"><section heading="A">)"
               R"(<row fields="1 2" columns="2"/></section><field nr="1" cells="11"/></form>)";
    }
    const FormDescription d = ReadFormDescription(file.string());
    EXPECT_EQ(d.resource, u"X_1");
    EXPECT_EQ(d.printName, u"X_1_ZERF2");
    EXPECT_EQ(d.fields.at(1).cells, 11);
    std::filesystem::remove(file);
}

TEST(FormGenerator, RowsFollowEachOtherWithoutGaps) {
    const std::vector<EngineItem> items = {item(1), item(2), item(3), item(4), item(5)};
    // Three fields in two columns leave position 3 alone on the second line. The next group must
    // begin on the line below it, neither filling the free place nor leaving a gap.
    FormDescription d = description(u"1 2 3");
    d.sections.front().rows.push_back({ParseFieldList(u"4 5"), 2});
    const FormLayout layout = LayOutForm(d, items);
    ASSERT_EQ(layout.fields.size(), 5u);
    // Field 2 opens the second line, so its distance from field 0 is the height of one line; the
    // step to field 3, on the third line, has to be the same.
    const int32_t step = layout.fields[2].cell.y - layout.fields[0].cell.y;
    EXPECT_GT(step, 0);
    EXPECT_EQ(layout.fields[1].cell.y, layout.fields[0].cell.y);
    EXPECT_EQ(layout.fields[3].cell.y - layout.fields[2].cell.y, step);
    EXPECT_EQ(layout.fields[4].cell.y, layout.fields[3].cell.y);
}

// Captions the developer could not compare with the official form are listed for review with
// those taken from the engine; a caption given without the mark is not.
TEST(FormGenerator, CaptionsMarkedForReviewAreListed) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("formgen_review_" + std::to_string(::getpid()) + ".xml");
    {
        std::ofstream out(file);
        // The form names no engine, so its three positions come from documentOnly alone. Field 3
        // carries review="0", which has to read the same as no mark.
        out << R"(<form symbol="X_1" date="2017-01-05"><title review="1">TYTUŁ</title>)"
               R"(<documentOnly>1-3</documentOnly><section heading="A">)"
               R"(<row fields="1 2 3" columns="3"/></section>)"
               R"(<field nr="1" caption="Pewny"/><field nr="2" caption="Niepewny" review="1"/>)"
               R"(<field nr="3" caption="Też pewny" review="0"/></form>)";
    }
    const FormDescription d = ReadFormDescription(file.string());
    std::filesystem::remove(file);
    EXPECT_TRUE(d.titleReview);
    EXPECT_TRUE(d.fields.at(2).review);
    const GeneratedForm g = GenerateForm(d, Engine());
    EXPECT_EQ(g.captionsToReview, (std::vector<uint16_t>{2}));
    EXPECT_TRUE(g.titleToReview);
    // The mark changes nothing that the program reads.
    FormDescription unmarked = d;
    unmarked.titleReview = false;
    unmarked.fields.at(2).review = false;
    EXPECT_EQ(GenerateForm(unmarked, Engine()).digText, g.digText);
}

// Part headings are marked the same way and listed by their letter; the mark changes nothing
// that the program reads.
TEST(FormGenerator, SectionHeadingsMarkedForReviewAreListed) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("formgen_section_review_" + std::to_string(::getpid()) + ".xml");
    {
        std::ofstream out(file);
        // Only B and C carry the mark; their letters are expected back in the order of the
        // sections.
        out << R"(<form symbol="X_1" date="2017-01-05"><title>TYTUŁ</title>)"
               R"(<documentOnly>1-3</documentOnly>)"
               R"(<section letter="A" heading="PEWNY"><row fields="1"/></section>)"
               R"(<section letter="B" heading="NIEPEWNY" review="1"><row fields="2"/></section>)"
               R"(<section letter="C" heading="TEŻ NIEPEWNY" review="1"><row fields="3"/></section>)"
               R"(</form>)";
    }
    const FormDescription d = ReadFormDescription(file.string());
    std::filesystem::remove(file);
    // Stops the test if a section is lost, since the checks below index the list.
    ASSERT_EQ(d.sections.size(), 3u);
    EXPECT_FALSE(d.sections[0].review);
    EXPECT_TRUE(d.sections[1].review);
    const GeneratedForm g = GenerateForm(d, Engine());
    EXPECT_EQ(g.sectionsToReview, (std::vector<std::u16string>{u"B", u"C"}));
    // The marks are cleared in a copy, and both outputs are compared, the layout text as well as
    // the print text.
    FormDescription unmarked = d;
    for (SectionSpec& s : unmarked.sections)
        s.review = false;
    EXPECT_EQ(GenerateForm(unmarked, Engine()).digText, g.digText);
    EXPECT_EQ(GenerateForm(unmarked, Engine()).zerfText, g.zerfText);
}

// The longest official titles would be squeezed past reading in one line; they take two,
// split at the blank nearest the middle. Shorter ones stay whole.
TEST(FormGenerator, LongTitlesTakeTwoLines) {
    const std::vector<EngineItem> items = {item(1)};
    // Lays out a one-field form under the given title and returns its title lines in order. Along
    // the way each line is checked to end within the page width and above 240 units.
    auto titles = [&](std::u16string_view title) {
        FormDescription d = description(u"1");
        d.title = title;
        std::vector<std::u16string> r;
        for (const LaidText& t : LayOutForm(d, items).texts)
            if (t.role == TextRole::Title) {
                EXPECT_LE(t.r.x + t.r.w, kPageWidth);
                EXPECT_LT(t.r.bottom(), 240);
                r.push_back(t.text);
            }
        return r;
    };
    const std::u16string shortTitle = u16(
        "ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY) W ROKU PODATKOWYM 2016");
    EXPECT_EQ(titles(shortTitle), std::vector<std::u16string>{shortTitle});
    // The title has 154 characters, so its middle is at 77. The blank after "PROWADZONEJ", at 75,
    // is two away, while the next one, at 88, is eleven away. The title splits at the nearer one,
    // and that blank belongs to neither line.
    EXPECT_EQ(
        titles(u16("ROZLICZENIE PODATKU DOCHODOWEGO OD DOCHODÓW OSIĄGANYCH Z TYTUŁU "
                   "PROWADZONEJ DZIAŁALNOŚCI NA TERENIE SPECJALNEJ STREFY EKONOMICZNEJ NA "
                   "PODSTAWIE ZEZWOLENIA")),
        (std::vector<std::u16string>{
            u16("ROZLICZENIE PODATKU DOCHODOWEGO OD DOCHODÓW OSIĄGANYCH Z TYTUŁU PROWADZONEJ"),
            u16("DZIAŁALNOŚCI NA TERENIE SPECJALNEJ STREFY EKONOMICZNEJ NA PODSTAWIE "
                "ZEZWOLENIA")}));
}
