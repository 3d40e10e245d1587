/*
 * Checks how the text of a DIG layout becomes a list of source elements. Lines are joined and
 * passed to ReadDigLayoutText, which looks keywords up in a key index, gathers each section's
 * values and adds one or more elements: a comb field also brings its dividing lines, and a check
 * box its frame and marks. Positions in the expected results are worked out from the p1.x, p1.y,
 * szer and wys lines. A sample layout is also compared with a stored dump, and a fields-only
 * reading with a full one.
 */
#include "desktop/formdoc/model/DigLayout.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace vimo;
using namespace vimo::formdoc;

namespace {

// Ends each line with a carriage return and line feed, the last one included.
std::u16string joinedLines(std::initializer_list<const char*> ls) {
    std::u16string out;
    for (const char* l : ls)
        out += u16(l) + u"\r\n";
    return out;
}

// Opened in binary so that the bytes reach the code page conversion, and the comparison with the
// stored dump, without any line end being changed.
std::string readFile(const std::string& name) {
    std::ifstream in(std::string(VIMO_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The pointers still belong to the list, so they are valid only as long as it lives and keeps its
// elements.
std::vector<const TSourceElement*> ofKind(const TSourceElementList& list, TSourceKind kind) {
    std::vector<const TSourceElement*> out;
    for (int32_t i = 0; i < list.Count(); ++i)
        if (list.Source(i)->Kind() == kind)
            out.push_back(list.Source(i));
    return out;
}

} // namespace

TEST(LayoutReader, KeywordTableHoldsEveryWord) {
    EXPECT_EQ(DigKeys().Count(), 86);
    EXPECT_EQ(DigKeys().FindID(u"[POLE]"), 9);
    EXPECT_EQ(DigKeys().FindID(u"nrStr"), 45);
    EXPECT_EQ(DigKeys().FindID(u"OPIS"), 82);
    // The brackets are part of the word: [OPIS] is a section with id 13, while OPIS is a key with
    // id 82. An unknown word gives 0, so no real keyword may use that id.
    EXPECT_EQ(DigKeys().FindID(u"[OPIS]"), 13);
    EXPECT_EQ(DigKeys().FindID(u"ZATW"), 0);
}

// The key index finds what a search of the word list finds: every word in any case of its
// letters, the first of two equal words, and nothing for a near miss, in a table large enough
// for words to share their first slots.
TEST(LayoutReader, KeyIndexFindsWhatASearchOfTheWordsFinds) {
    std::vector<std::u16string> words = {u"[POLE]",
                                         u"P1.X",
                                         u"P1.Y",
                                         u"NRODPOLA",
                                         u"NRDOPOLA",
                                         u"OPIS",
                                         u"OPISK",
                                         u"OPISK2",
                                         u"[OPIS]",
                                         u"ID",
                                         u"I",
                                         u"\u017B\u00D3\u0141W",
                                         u"NAPIS",
                                         u"ABCDEFGHI",
                                         u"ABCDEFGHIJKLMNOP",
                                         u"PUSTEPOLAPRZEKRESLONE"};
    // 7919 shares no factor with 1000, so the 300 remainders are all different: K0, K919, K838 and
    // so on. They fill the table enough for collisions without adding duplicates.
    for (int i = 0; i < 300; ++i)
        words.push_back(u"K" + IntToText(i * 7919 % 1000));
    words.push_back(u"OPIS"); // a second OPIS: the first one counts
    // The keys point into the strings in words, so that vector must not change from here on. Ids
    // start at 1 because 0 means not found.
    std::vector<TRKeys> keys;
    for (size_t i = 0; i < words.size(); ++i)
        keys.push_back({words[i].c_str(), static_cast<int32_t>(i + 1)});
    const TKeysMan index(keys);
    // The plain search that the index is measured against. Only the asked key is folded, since the
    // words are already in capitals, and the first match wins.
    auto searched = [&](std::u16string_view key) {
        const std::u16string folded = toUpperPl(key);
        for (size_t i = 0; i < words.size(); ++i)
            if (words[i] == folded)
                return static_cast<int32_t>(i + 1);
        return 0;
    };
    std::vector<std::u16string> asked;
    for (const auto& w : words) {
        // Near misses are made from every word by adding a letter, cutting the last one off or
        // putting brackets round it. Some of them are words again, as OPISK2 cut short is OPISK
        // and OPIS in brackets is [OPIS], so the expected id comes from the search and is not
        // assumed to be 0.
        asked.push_back(w);
        asked.push_back(toLowerPl(w));
        asked.push_back(w + u"X");
        asked.push_back(w.substr(0, w.size() - 1));
        asked.push_back(u"[" + w + u"]");
    }
    for (const char16_t* other :
         {u"", u"nrStr", u"p1.x ", u"OPIS\u0105", u"\u017C\u00F3\u0142w", u"ZATW", u"K1000", u"K-1",
          u"KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK"})
        asked.push_back(other);
    for (const auto& key : asked) {
        SCOPED_TRACE(utf16ToUtf8(key));
        EXPECT_EQ(index.FindID(key), searched(key));
    }
    // OPIS stands sixth and again at the very end, and the earlier id counts. The next check does
    // the same for Polish letters, which also have to fold to capitals.
    EXPECT_EQ(index.FindID(u"opis"), 6);
    EXPECT_EQ(index.FindID(u"\u017C\u00F3\u0142w"), 12);
}

TEST(LayoutReader, ExampleFieldGivesOneCentredWholeNumberField) {
    TSourceElementList list;
    ReadDigLayoutText(joinedLines({"[Pole]", "nrp=142", "nrTx=", "p1.x=83", "p1.y=1155", "szer=155",
                                   "wys=44", "typMarg=1", "typPola=3", "dokl=2", "zaokr=0.01",
                                   "maxZnakow=0", "nrStr=4", "*"}),
                      list, 1);
    ASSERT_EQ(list.Count(), 1);
    const TSourceElement& e = *list.Source(0);
    EXPECT_EQ(e.Kind(), TSourceKind::Field);
    EXPECT_EQ(e.Symbol(), u"142");
    EXPECT_EQ(e.PageNum, 4);
    EXPECT_EQ(e.FieldType(), dt_Number);
    EXPECT_EQ(e.Decimal, 2);
    EXPECT_DOUBLE_EQ(e.Round, 0.01);
    EXPECT_EQ(e.Align, 2);
    // The text area is smaller than the given box. On the left 83 + 10 = 93 and at the top 1155 +
    // 2 = 1157. The box ends at 83 + 155 - 1 = 237 and 1155 + 44 - 1 = 1198, and the right side
    // gives up 10 more, which makes 227.
    EXPECT_EQ(e.p1(), (TPoint{93, 1157}));
    EXPECT_EQ(e.p2(), (TPoint{227, 1198}));
    EXPECT_EQ(e.LayerId, 2);
    EXPECT_EQ(e.LayerName, u"Dane");
    EXPECT_TRUE(e.NullVisible);
}

TEST(LayoutReader, CombFieldAddsCellLines) {
    TSourceElementList list;
    ReadDigLayoutText(joinedLines({"[POLE]", "nrp=7", "MAXZNAKOW=4", "CZYROWNO=1", "GRKRATKI=2",
                                   "p1.x=0", "p1.y=10", "szer=400", "wys=40"}),
                      list, 1);
    const auto combLines = ofKind(list, TSourceKind::Line);
    ASSERT_EQ(combLines.size(), 3u);
    // Four equal cells in a width of 400 are 100 wide and need three dividers, each one unit
    // before the next cell: 100 - 1, 200 - 1 and 300 - 1. They run from 10 + 1 to 10 + 40 - 1, so
    // they stay inside the field's frame.
    const int32_t xs[] = {99, 199, 299};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(combLines[i]->p1().X, xs[i]);
        EXPECT_EQ(combLines[i]->p1().Y, 11);
        EXPECT_EQ(combLines[i]->p2().Y, 49);
        EXPECT_EQ(combLines[i]->PenWidth, 2);
    }
}

TEST(LayoutReader, BuiltInPaletteWithoutColourTable) {
    EXPECT_EQ(DigColor({}, 1), 7237230);
    EXPECT_EQ(DigColor({}, 9), 16777215);
    EXPECT_EQ(DigColor({}, 11), 65535);
    EXPECT_EQ(DigColor({}, 0), 0);
    // With a colour table given, numbers count from 1, so 2 picks the second entry, 6. The empty
    // table above falls back to the built-in palette, where number 0 gives 0.
    EXPECT_EQ(DigColor({5, 6}, 2), 6);
    TSourceElementList list;
    ReadDigLayoutText(joinedLines({"[Obszar]", "typ=0", "p1.x=1", "p1.y=1", "szer=5", "wys=5",
                                   "[Napis]", "napis=A", "nrKoloru=9"}),
                      list, 1);
    ASSERT_EQ(list.Count(), 2);
    // The area names no colour and gets the same one as palette number 1, on layer 1.
    EXPECT_EQ(list.Source(0)->BrushColor, 7237230);
    EXPECT_EQ(list.Source(0)->LayerId, 1);
    EXPECT_EQ(list.Source(1)->FontColor, 16777215);
}

TEST(LayoutReader, ColourTableOverridesPalette) {
    TSourceElementList list;
    // The table has no line for 2, so colour 3 must be found by its number and not by its place
    // among the lines.
    ReadDigLayoutText(joinedLines({"[KOLORY]", "1=255", "3=65280", "[Kreska]", "nrKoloru=3"}), list,
                      1);
    const auto l = ofKind(list, TSourceKind::Line);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0]->PenColor, 65280);
}

TEST(LayoutReader, NumberThatDoesNotReadStopsAndAddsNothing) {
    TSourceElementList list;
    // One element is read first, so that the failed readings below can show that they neither add
    // to the list nor empty it.
    ReadDigLayoutText(joinedLines({"[Kreska]", "p1.x=1"}), list, 1);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_THROW(ReadDigLayoutText(joinedLines({"[Pole]", "nrp=1", "nrStr=x"}), list, 1),
                 PolishError);
    EXPECT_EQ(list.Count(), 1);
    // Rounding is read with a decimal point whatever the Polish habit, so 0,01 is refused where
    // 0.01 is accepted.
    EXPECT_THROW(ReadDigLayoutText(joinedLines({"[Pole]", "zaokr=0,01"}), list, 1), PolishError);
    EXPECT_EQ(list.Count(), 1);
}

TEST(LayoutReader, SectionAndKeyCaseDoNotMatter) {
    for (const char* head : {"[Pole]", "[POLE]", "[pole]"}) {
        SCOPED_TRACE(head);
        TSourceElementList list;
        ReadDigLayoutText(joinedLines({head, "NRSTR=2", "nrp=5"}), list, 1);
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.Source(0)->Kind(), TSourceKind::Field);
        EXPECT_EQ(list.Source(0)->PageNum, 2);
    }
    TSourceElementList list;
    // Without an nrStr line the field takes the page passed by the caller, here 3. In the loop
    // above NRSTR=2 overrides the caller's 1.
    ReadDigLayoutText(joinedLines({"[Pole]", "nrp=5"}), list, 3);
    EXPECT_EQ(list.Source(0)->PageNum, 3);
}

TEST(LayoutReader, NegativeLabelMakesFieldNotEditable) {
    TSourceElementList list;
    // The minus is only a mark: it switches editing off and is cut from the label, leaving 12.
    ReadDigLayoutText(joinedLines({"[Pole]", "nrp=5", "nrTx=-12"}), list, 1);
    EXPECT_TRUE(list.Source(0)->NoEdit);
    EXPECT_EQ(list.Source(0)->ExtSymbol, u"12");
}

TEST(LayoutReader, FieldNumberListsOfLabels) {
    // A range keeps the direction it was written in, so 7..5 gives 7, 6, 5. A start given by
    // NRODPOLA alone makes no list: the range is filled only when nrDoPola closes it, as 11 to 13
    // below.
    struct Case {
        const char* line;
        std::vector<std::u16string> fields;
    } cases[] = {{"POLA=5..7,9", {u"5", u"6", u"7", u"9"}},
                 {"POLA=7..5", {u"7", u"6", u"5"}},
                 {"NRODPOLA=11", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        TSourceElementList list;
        ReadDigLayoutText(joinedLines({"[Napis]", "napis=x", c.line}), list, 1);
        EXPECT_EQ(list.Source(0)->Fields, c.fields);
    }
    TSourceElementList list;
    ReadDigLayoutText(joinedLines({"[Napis]", "napis=x", "nrOdPola=11", "nrDoPola=13"}), list, 1);
    EXPECT_EQ(list.Source(0)->Fields, (std::vector<std::u16string>{u"11", u"12", u"13"}));
}

TEST(LayoutReader, PenWidthFrom128IsDotted) {
    TSourceElementList list;
    // From 128 upwards the pen is dotted and its width is what remains after taking 128 off, so
    // 129 becomes width 1. The value 4 is a solid line of width 4.
    ReadDigLayoutText(joinedLines({"[Kreska]", "gr=129", "[Kreska]", "gr=4"}), list, 1);
    EXPECT_EQ(list.Source(0)->PenStyle, psDot);
    EXPECT_EQ(list.Source(0)->PenWidth, 1);
    EXPECT_EQ(list.Source(1)->PenStyle, psSolid);
    EXPECT_EQ(list.Source(1)->PenWidth, 4);
}

TEST(LayoutReader, CellGroupsMakeMask) {
    // Each cell becomes the character \x01 and each dash or slash stays as a fixed separator.
    // 2-2-4 thus gives 8 cells and 2 separators, which together make the 10 of maxZnakow. Groups
    // split by bars make no mask.
    struct Case {
        const char* podz;
        std::u16string mask;
    } cases[] = {{"PODZ=2-2-4", u"\x01\x01-\x01\x01-\x01\x01\x01\x01"},
                 {"PODZ=2/2/4", u"\x01\x01/\x01\x01/\x01\x01\x01\x01"},
                 {"PODZ=2|1|2|2", u""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.podz);
        TSourceElementList list;
        ReadDigLayoutText(joinedLines({"[Pole]", "nrp=1", "maxZnakow=10", c.podz}), list, 1);
        EXPECT_EQ(list.Source(0)->Mask, c.mask);
    }
}

TEST(LayoutReader, CheckBoxKindsAndGroupDependence) {
    for (const char* typ : {"typ=1", "typ=0"}) {
        SCOPED_TRACE(typ);
        TSourceElementList list;
        ReadDigLayoutText(joinedLines({"[Przelacznik]", typ, "nrp=146", "nrPrzel=1", "p1.x=10",
                                       "p1.y=10", "szer=30", "wys=20"}),
                          list, 1);
        const auto boxes = ofKind(list, TSourceKind::CheckBox);
        ASSERT_EQ(boxes.size(), 1u);
        // typ[4] is the digit after the equals sign: 1 stands for a box on its own, 0 for one that
        // depends on the others in its group.
        EXPECT_EQ(boxes[0]->FieldSubType, typ[4] == '1' ? dst_BoolInd : dst_BoolDepend);
        EXPECT_EQ(boxes[0]->FieldType(), dt_Boolean);
        // The height follows szer, 30, and not the given wys of 20, so the box comes out square.
        EXPECT_EQ(boxes[0]->Height(), 30);
        EXPECT_EQ(boxes[0]->SubSymbol, u"1");
        EXPECT_EQ(boxes[0]->SubTabIndex, 1);
        const auto frames = ofKind(list, TSourceKind::Rectangle);
        ASSERT_EQ(frames.size(), 1u);
        // The frame lies just outside the box: it starts at 10 - 1 and ends at 10 + 30.
        EXPECT_EQ(frames[0]->p1(), (TPoint{9, 9}));
        EXPECT_EQ(frames[0]->p2(), (TPoint{40, 40}));
        const auto marks = ofKind(list, TSourceKind::Line);
        ASSERT_EQ(marks.size(), 2u);
        // Both strokes of the mark are tied to the value of field 146/1 and lie on the data layer
        // with it. That is why a fields-only reading has to keep them although they are lines.
        for (auto* m : marks) {
            EXPECT_TRUE(m->IsFieldValue);
            EXPECT_EQ(m->FieldConditionSymbol, u"146");
            EXPECT_EQ(m->FieldConditionSubSymbol, u"1");
            EXPECT_EQ(m->LayerId, 2);
        }
    }
}

TEST(LayoutReader, RectangleKindOneBecomesEllipse) {
    TSourceElementList list;
    ReadDigLayoutText(
        joinedLines({"[Prostokat]", "rodzaj=1", "p1.x=5", "p1.y=5", "szer=10", "wys=10", "gr=2"}),
        list, 1);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Source(0)->Kind(), TSourceKind::Ellipse);
    // The corner is inclusive: 5 + 10 - 1 = 14. The change to an ellipse keeps this rule and the
    // pen.
    EXPECT_EQ(list.Source(0)->p2(), (TPoint{14, 14}));
    EXPECT_EQ(list.Source(0)->PenStyle, psSolid);
}

TEST(LayoutReader, DataSectionsShareOneElement) {
    TSourceElementList list;
    ReadDigLayoutText(cp1250ToUtf16(readFile("example.dig")), list, 1);
    const auto data = ofKind(list, TSourceKind::Data);
    // The symbol, aliases, help index and date format come from different parts of the layout but
    // must all land in a single element. It also has to be the first in the list, as the last
    // check says.
    ASSERT_EQ(data.size(), 1u);
    const TSourceElement& d = *data[0];
    EXPECT_EQ(d.FormulSymbol, u"PIT37_23");
    EXPECT_EQ(d.FormulShortCaption, u"PIT-37(23)");
    ASSERT_TRUE(d.Aliases);
    EXPECT_EQ(d.Aliases->GetProjectSymbol(u"PITO_Z1"), u"PITO_22");
    EXPECT_EQ(d.HelpFileName, u"pomoc.hta");
    EXPECT_EQ(d.HelpIndexFileName, u"pomoc.htm");
    // Links are asked for with a slash between symbol and sub-symbol, or by the bare symbol when
    // there is no sub-symbol.
    EXPECT_EQ(d.HelpIndex.GetLink(u"10/1"), u"CA");
    EXPECT_EQ(d.HelpIndex.GetLink(u"2"), u"CA");
    EXPECT_EQ(d.DateFormat, u"dd-mm-yyyy");
    EXPECT_EQ(list.Source(0), data[0]);
}

TEST(LayoutReader, ExampleLayoutDumpsAsItsGoldenText) {
    TSourceElementList list;
    ReadDigLayoutText(cp1250ToUtf16(readFile("example.dig")), list, 1);
    // The whole text is compared, so any change to the reader's results, their order or the dump
    // format fails here and has to be matched in example.dump.
    EXPECT_EQ(utf16ToUtf8(DumpElementList(list)), readFile("example.dump"));
}

namespace {

// The dump of a whole reading without the background and drawing layers (1 and 3); the form's
// data, the sheets and the data layer (fields, check boxes and their marks) stay.
std::string withoutDrawing(const std::string& dump) {
    // The spaces around the layer number keep a longer one, such as 10, from matching. Each kept
    // line is written back with a line feed, so the dump compared with it has to end its last line
    // the same way.
    std::string out;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);)
        if (line.find(" layer=1 ") == std::string::npos &&
            line.find(" layer=3 ") == std::string::npos)
            out += line + "\n";
    return out;
}

} // namespace

TEST(LayoutReader, AFieldsOnlyReadingKeepsAllButTheDrawing) {
    // The second text puts a page, an area, a rectangle, a picture, a comb field, a label and a
    // check box side by side, so both the dropped and the kept kinds occur in it.
    const std::u16string texts[] = {
        cp1250ToUtf16(readFile("example.dig")),
        joinedLines(
            {"[KOLORY]",   "1=255",          "[Kartka]",      "nrStr=1",     "szer=2100",
             "wys=2970",   "[Obszar]",       "p1.x=0",        "p1.y=0",      "szer=50",
             "wys=50",     "[Prostokat]",    "p1.x=5",        "p1.y=5",      "szer=10",
             "wys=10",     "elipsa=1",       "[Rysunek_bin]", "nazwa=logo",  "rodzaj=0",
             "dane=0102",  "[POLE]",         "nrp=7",         "MAXZNAKOW=4", "CZYROWNO=1",
             "GRKRATKI=2", "p1.x=0",         "p1.y=10",       "szer=400",    "wys=40",
             "[Napis]",    "tekst=Nazwisko", "p1.x=1",        "p1.y=1",      "[Przelacznik]",
             "nrp=8",      "p1.x=500",       "p1.y=500",      "szer=30",     "wys=30"})};
    for (const std::u16string& text : texts) {
        TSourceElementList whole, fields;
        ReadDigLayoutText(text, whole, 1);
        ReadDigLayoutText(text, fields, 1, TDigReadScope::FieldsOnly);
        const std::string wholeDump = utf16ToUtf8(DumpElementList(whole));
        const std::string fieldsDump = utf16ToUtf8(DumpElementList(fields));
        // This and the next check keep the comparison from passing for nothing: the shorter
        // reading must really leave something out and must still hold fields.
        EXPECT_LT(fields.Count(), whole.Count());
        EXPECT_NE(fieldsDump.find("Field symbol="), std::string::npos);
        EXPECT_EQ(fieldsDump, withoutDrawing(wholeDump)) << wholeDump;
        // Leaving out the drawing must not lose a page.
        EXPECT_EQ(fields.PageCount(), whole.PageCount());
    }
}
