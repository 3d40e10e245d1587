#include "base/setdocs/DataTextReader.h"

#include "base/setdocs/SetDocs.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::app;

namespace {

std::vector<std::u16string> linesOf(std::initializer_list<std::u16string_view> lines) {
    return {lines.begin(), lines.end()};
}

} // namespace

// The markers as the roads met them: the writer's own, other letter cases from texts typed by
// hand or by other programs, a CR left by a split at LF only. A blank or other text on the
// line makes it no marker.
TEST(DataTextReader, MarkersInEveryCaseAndWithACrButNothingElse) {
    struct Case {
        std::u16string_view line;
        bool begin, end;
    };
    const Case cases[] = {
        {u"[BEGINDATA]", true, false},
        {u"[begindata]", true, false},
        {u"[BeginData]\r", true, false},
        {u"[ENDDATA]", false, true},
        {u"[enddata]", false, true},
        {u"[EndData]\r", false, true},
        {u"[ENDDATA]\r\r", false, false},
        {u" [ENDDATA]", false, false},
        {u"[ENDDATA] ", false, false},
        {u"[ENDDATA]x", false, false},
        {u"ENDDATA", false, false},
        {u"[ĘNDDATA]", false, false},
        {u"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.line));
        EXPECT_EQ(IsDataTextBegin(c.line), c.begin);
        EXPECT_EQ(IsDataTextEnd(c.line), c.end);
    }
}

TEST(DataTextReader, SectionsAndEntriesTakeTheirKeysInUpperCase) {
    struct Case {
        std::u16string_view line;
        std::u16string_view section, key, value;
    };
    const Case cases[] = {
        {u"[Files]", u"[FILES]", u"[FILES]", u""},
        {u"[FormulData]\r", u"[FORMULDATA]", u"[FORMULDATA]", u""},
        {u"ProjectSymbol=PIT37_23", u"", u"PROJECTSYMBOL", u"PIT37_23"},
        {u"projectsymbol=pit37_23\r", u"", u"PROJECTSYMBOL", u"pit37_23"},
        {u"37=60000.00", u"", u"37", u"60000.00"},
        {u"ID=a=b", u"", u"ID", u"a=b"},
        {u"Nazwisko=Żółć ", u"", u"NAZWISKO", u"Żółć "},
        {u"bez wartości", u"", u"BEZ WARTOśCI", u""},
        {u"=x", u"", u"", u"x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.line));
        EXPECT_EQ(DataTextSectionOf(c.line), c.section);
        const TDataTextEntry e = DataTextEntryOf(c.line);
        EXPECT_EQ(e.Key, c.key);
        EXPECT_EQ(e.Value, c.value);
    }
}

TEST(DataTextReader, AValueByItsKeyInEitherCase) {
    const auto lines = linesOf({u"[Files]", u"projectSymbol=PITO_22\r", u"UC=", u"UCX=1", u"U=2"});
    bool found = false;
    EXPECT_EQ(DataTextValue(lines, u"ProjectSymbol", &found), u"PITO_22");
    EXPECT_TRUE(found);
    EXPECT_EQ(DataTextValue(lines, u"uc", &found), u"");
    EXPECT_TRUE(found);
    EXPECT_EQ(DataTextValue(lines, u"FN", &found), u"");
    EXPECT_FALSE(found);
    // Given twice, the last line counts, as for a field given twice: the first used to win
    // here while the document and the batch road took the last.
    const auto twice = linesOf({u"[Files]", u"ProjectSymbol=PIT37_23", u"ProjectSymbol=PITO_22",
                                u"[PARAM]", u"ID=A", u"id=B"});
    EXPECT_EQ(DataTextValue(twice, u"ProjectSymbol"), u"PITO_22");
    EXPECT_EQ(DataTextValue(twice, u"ID"), u"B");
}

// The keys of a document's heading count in their own sections only: a field of "[FormulData]"
// named "ProjectSymbol" or "ID" used to be taken as the form's symbol or the document's ID.
// Lines before any section (a loose block) still count; other keys count anywhere.
TEST(DataTextReader, TheHeadingsKeysCountInTheirOwnSectionsOnly) {
    const struct {
        const char* what;
        std::vector<std::u16string> lines;
        std::u16string_view key;
        std::u16string value;
    } cases[] = {
        {"a symbol among the fields",
         {u"[BEGINDATA]", u"[Files]", u"ProjectSymbol=PIT37_23", u"[PARAM]", u"ID=A",
          u"[FormulData]", u"ProjectSymbol=PITO_22", u"ID=B", u"[ENDDATA]"},
         u"ProjectSymbol",
         u"PIT37_23"},
        {"an ID among the fields", {u"[PARAM]", u"ID=A", u"[formuldata]", u"id=B"}, u"ID", u"A"},
        {"an ID among the files", {u"[Param]", u"ID=A", u"[Files]", u"ID=B"}, u"ID", u"A"},
        {"the project's file among the fields",
         {u"[Files]", u"ProjectFileName=PIT37_23.ZrDEF", u"[FormulData]",
          u"ProjectFileName=Inny.ZrDEF"},
         u"ProjectFileName",
         u"PIT37_23.ZrDEF"},
        {"a dedication in its section",
         {u"[FILES]", u"DedicationId=VIMO2016NG_2_0"},
         u"DedicationId",
         u"VIMO2016NG_2_0"},
        {"only among the fields",
         {u"[FormulData]", u"ProjectSymbol=PITO_22"},
         u"ProjectSymbol",
         u""},
        {"a loose block without sections",
         {u"ProjectSymbol=PIT37_22", u"1=1"},
         u"ProjectSymbol",
         u"PIT37_22"},
        {"before the first section",
         {u"ProjectSymbol=PIT37_22", u"[FormulData]", u"1=1"},
         u"ProjectSymbol",
         u"PIT37_22"},
        {"a key of no heading, anywhere", {u"[FormulData]", u"UC=1"}, u"UC", u"1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DataTextValue(c.lines, c.key), c.value);
    }
}

// A text split into its documents: what the writer writes, texts with their markers in other
// cases and line ends, a text cut off inside a document, empty lines after the last one.
TEST(DataTextReader, BlocksOfATextEndAtEachEndMarker) {
    TDoc pit;
    pit.SetSymbol(u"PIT37_23");
    pit.SetId(u"A1");
    pit.SetTekst(37, u"60000.00");
    TDoc pito;
    pito.SetSymbol(u"PITO_22");
    pito.SetId(u"A2");
    std::vector<std::u16string> written;
    pit.SaveToStrings(written);
    const auto second = int32_t(written.size()) + 1;
    pito.SaveToStrings(written);

    struct Case {
        const char* what;
        std::vector<std::u16string> lines;
        std::vector<int32_t> firstLines;
        std::vector<bool> ended;
    };
    const Case cases[] = {
        {"as written", written, {1, second}, {true, true}},
        {"other cases and CR",
         linesOf({u"[begindata]\r", u"[files]\r", u"ProjectSymbol=X\r", u"[EndData]\r",
                  u"[BEGINDATA]", u"[ENDDATA]"}),
         {1, 5},
         {true, true}},
        {"cut off",
         linesOf({u"[BEGINDATA]", u"[ENDDATA]", u"[BEGINDATA]", u"[Files]"}),
         {1, 3},
         {true, false}},
        {"empty lines after the last",
         linesOf({u"[BEGINDATA]", u"[ENDDATA]", u"", u"\r"}),
         {1},
         {true}},
        {"no marker at all", linesOf({u"37=1"}), {1}, {false}},
        {"nothing", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<TDataTextBlock> blocks = SplitDataTextBlocks(c.lines);
        ASSERT_EQ(blocks.size(), c.firstLines.size());
        size_t lines = 0;
        for (size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_EQ(blocks[i].FirstLine, c.firstLines[i]);
            EXPECT_EQ(blocks[i].Ended, c.ended[i]);
            lines += blocks[i].Lines.size();
        }
        // Every line is in a block but the empty ones after the last.
        EXPECT_LE(lines, c.lines.size());
    }
    // A text read in parts numbers its lines from where the part starts.
    EXPECT_EQ(SplitDataTextBlocks(written, 41).back().FirstLine, 40 + second);
}

// Outside every document only empty lines and other writers' section headings may stand: a line
// of data there belongs to no document. A text without "[BEGINDATA]" is one document's lines,
// as the reader of a single document takes it.
TEST(DataTextReader, ALineOfDataOutsideEveryDocumentIsFound) {
    struct Case {
        const char* what;
        std::vector<std::u16string> lines; // one block as SplitDataTextBlocks gives it
        bool lastAfterOthers;
        int32_t at;
        std::u16string_view section;
    };
    const Case cases[] = {
        {"a whole block", linesOf({u"[BEGINDATA]", u"[FormulData]", u"37=1", u"[ENDDATA]"}), false,
         -1, u""},
        {"empty lines and another writer's section before it",
         linesOf({u"", u"[Uwagi]", u"\r", u"[BEGINDATA]", u"37=1", u"[ENDDATA]"}), false, -1, u""},
        {"a field before its marker", linesOf({u"37=1", u"[BEGINDATA]", u"[ENDDATA]"}), false, 0,
         u""},
        {"a key in another writer's section before it",
         linesOf({u"[Uwagi]", u"Autor=Jan", u"[begindata]\r", u"[ENDDATA]"}), false, 1, u"[Uwagi]"},
        {"a line without \"=\" before it", linesOf({u"", u"uwaga", u"[BEGINDATA]", u"[ENDDATA]"}),
         false, 1, u""},
        {"a document without its marker", linesOf({u"[Files]", u"37=1", u"[ENDDATA]"}), false, -1,
         u""},
        {"a text of one document without markers", linesOf({u"37=1"}), false, -1, u""},
        {"after the last document", linesOf({u"[]", u"37=1"}), true, 1, u"[]"},
        {"only another writer's section after the last", linesOf({u"[Uwagi]", u""}), true, -1, u""},
        {"a document cut off after the last", linesOf({u"[BEGINDATA]", u"[Files]", u"37=1"}), true,
         -1, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::u16string section = u"?";
        EXPECT_EQ(FirstLineOutsideDocuments(c.lines, c.lastAfterOthers, &section), c.at);
        if (c.at >= 0) {
            EXPECT_EQ(section, c.section);
        }
    }
    for (std::u16string_view known :
         {u"[BEGINDATA]", u"[ENDDATA]", u"[FILEINFO]", u"[FILES]", u"[PARAM]", u"[FORMULDATA]"})
        EXPECT_TRUE(IsKnownDataTextSection(known));
    for (std::u16string_view other : {u"[UWAGI]", u"[]", u"[FORMULDTA]", u"[D7Q]", u"[FormulData]"})
        EXPECT_FALSE(IsKnownDataTextSection(other));
}
