// Text layout: labels stretched over their rectangles, characters in boxes, blocks of lines
// with decimal alignment, hide lists and the footer.

#include "desktop/printlayout/Zerf2DataFieldClasses.h"
#include "desktop/printlayout/Zerf2PagePainter.h"
#include "desktop/printlayout/Zerf2TextElements.h"
#include "desktop/printlayout/tests/RecordingCanvas.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <numeric>

namespace vimo::zerf2 {
namespace {

using test::RecordingCanvas;

// The ID keeps clear of the elements' own, which start at 10.
const std::u16string kFont = u"<FN ID=\"900\"><N>Arial</N></FN>";

// Wraps a page body in the smallest form definition the tests need, with symbol X and version 1.
// The text in rest lands beside the page, inside GRAPHICS, which is where the field definitions
// go.
struct LoadedText {
    TZerf2Formuls m;
    explicit LoadedText(const std::u16string& pageBody, const std::u16string& rest = {}) {
        EXPECT_TRUE(m.LoadFromText(
            u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><FDEF SYMBOL=\"X\" VERSION=\"1\">"
            u"<GRAPHICS><PD ID=\"1\">" +
            kFont + pageBody + u"</PD>" + rest + u"</GRAPHICS></FDEF></root>"));
    }
    TZerf2FormulDesign& g() { return *m.Definitions(0)->Graphics(); }
    // The cast is unchecked and the pointer is dereferenced, so the ID must exist and T must fit
    // the tag that made the element.
    template <class T> T& element(int32_t id) {
        return *static_cast<T*>(g().GraphicElementByID(id));
    }
    // Records the page for the given document, paints it and returns only the text commands, in
    // drawing order. A new painter for each call lets a changed footer take effect; the caller
    // owns it and deletes it.
    std::vector<std::string> drawn(const std::u16string& documentID = {}) {
        TZerf2PagePainter* painter = g().NewPagePainter(1);
        RecordingCanvas canvas;
        painter->CreateMetaFile(&canvas, u"", documentID);
        painter->Paint(&canvas, nullptr);
        delete painter;
        std::vector<std::string> texts;
        for (const auto& d : canvas.Drawings())
            if (d.rfind("text ", 0) == 0)
                texts.push_back(d);
        return texts;
    }
};

TEST(Label, FillsItsRectangleWhateverTheFontsWidth) {
    // Six letters at these widths are both much narrower and wider than the rectangle, so the text
    // has to be stretched as well as squeezed.
    for (int32_t charWidth : {10, 37, 400}) {
        LoadedText l(u"<LL ID=\"10\"><R>370,119,1900,549</R><TX>VEDERU</TX></LL>");
        auto& label = l.element<TZerf2LabelElement>(10);
        RecordingCanvas canvas;
        canvas.CharWidth = charWidth;
        TPaintParams params;
        params.SetCanvas(&canvas);
        label.Transform(params);
        const auto& pitch = label.TabPitch();
        ASSERT_EQ(pitch.size(), 7u);
        // Rectangle edges are inclusive: 1900 - 370 + 1 = 1531 wide and 549 - 119 + 1 = 431 high.
        // The list has one entry more than the six letters, and that last one is left out of the
        // sum.
        EXPECT_EQ(std::accumulate(pitch.begin(), pitch.end() - 1, 0), 1531) << charWidth;
        ASSERT_NE(label.LaidOutFont(), nullptr);
        EXPECT_EQ(label.LaidOutFont()->lfHeight, 431);
        EXPECT_EQ(label.LinePosition(), (TPoint{370, 119}));
    }
}

// Ten boxes 522 wide on one row, or five on each of two rows.
std::u16string cells(bool twoRows, const std::u16string& extra = {}) {
    // The list opens with the width and height of a box, followed by one x,y pair for each box.
    // With two rows, box 7 has column 2 and row 1, so its pair is 1044,600.
    std::u16string xy = u"522,440";
    for (int32_t i = 0; i < 10; ++i) {
        const int32_t col = twoRows ? i % 5 : i, row = twoRows ? i / 5 : 0;
        xy += u"," + utf8ToUtf16(std::to_string(col * 522)) + u"," +
              utf8ToUtf16(std::to_string(row * 600));
    }
    return u"<CL ID=\"10\"><XY>" + xy + u"</XY>" + extra + u"</CL>";
}

std::u16string charsOf(const TZerf2CellLabelElement& cl) {
    std::u16string s;
    for (const auto& p : cl.Positions())
        s += p.Char ? p.Char : u'_';
    return s;
}

TEST(CellLabel, LongTextSqueezedIntoOneRowAndCutOverTwo) {
    LoadedText one(cells(false));
    auto& a = one.element<TZerf2CellLabelElement>(10);
    RecordingCanvas canvas;
    TPaintParams params;
    params.SetCanvas(&canvas);
    a.SetText(u"1234567890123");
    a.Transform(params);
    EXPECT_FALSE(a.Truncate());
    // Ten boxes of 522 make 5220, and shared by 13 characters that is 401.5, giving 402. On a
    // single row the text is squeezed and loses nothing.
    EXPECT_EQ(a.Pitch(), 402);
    ASSERT_EQ(a.Positions().size(), 13u);
    // Each character is centred in its share: 12 * 402 + 196 = 5020 for the last one.
    EXPECT_EQ(a.Positions()[12].XY, (TPoint{12 * 402 + (402 - 10) / 2, 0}));
    EXPECT_EQ(charsOf(a), u"1234567890123");

    LoadedText two(cells(true));
    auto& b = two.element<TZerf2CellLabelElement>(10);
    b.SetText(u"1234567890123");
    b.Transform(params);
    // Over two rows the boxes keep their places, so the text is cut to ten characters. Character 7
    // sits in the third box of the second row, at 1044 + 256 = 1300.
    EXPECT_TRUE(b.Truncate());
    EXPECT_EQ(charsOf(b), u"1234567890");
    EXPECT_EQ(b.Positions()[7].XY, (TPoint{2 * 522 + (522 - 10) / 2, 600}));
}

TEST(CellLabel, AlignedTextLeavesCellsEmpty) {
    struct Case {
        const char16_t* align;
        const char16_t* text;
        const char16_t* cells;
    } cases[] = {{u"Right", u"abc", u"__abc"}, {u"2", u"ab", u"_ab__"}, {u"Left", u"ab", u"ab___"}};
    for (const Case& c : cases) {
        LoadedText l(u"<CL ID=\"10\"><XY>100,100,0,0,100,0,200,0,300,0,400,0</XY><AL>" +
                     std::u16string(c.align) + u"</AL></CL>");
        auto& cl = l.element<TZerf2CellLabelElement>(10);
        RecordingCanvas canvas;
        TPaintParams params;
        params.SetCanvas(&canvas);
        cl.SetText(c.text);
        cl.Transform(params);
        EXPECT_EQ(charsOf(cl), c.cells) << utf16ToUtf8(c.align);
    }
}

TEST(Memo, DecimalAlignmentKeepsTheFractionAtTheRightMargin) {
    LoadedText l(u"<ML ID=\"10\"><R>0,0,4999,499</R><AL>Decimal</AL><MGR>500</MGR><DC>,</DC></ML>");
    auto& memo = l.element<TZerf2MemoElement>(10);
    RecordingCanvas canvas;
    TPaintParams params;
    params.SetCanvas(&canvas);
    memo.SetText(u"1 234,56");
    memo.Transform(params);
    // The integer part with its comma ends, and the two digits begin, 500 before the edge.
    EXPECT_EQ(memo.GetLinePosition(0).X + canvas.TextWidth(u"1 234,"), 5000 - 500);
    memo.SetText(u"7");
    memo.Transform(params);
    // Without a comma the whole text counts as the integer part and ends at the same place.
    EXPECT_EQ(memo.GetLinePosition(0).X + canvas.TextWidth(u"7"), 5000 - 500);
    // Two lines are aligned to the right.
    memo.SetText(u"12,5\r\n3");
    memo.Transform(params);
    // Here the end of the whole line meets the margin, not a decimal position.
    EXPECT_EQ(memo.GetLinePosition(1).X + canvas.TextWidth(u"3"), 5000 - 500);
}

// With no margin set there is no room reserved to the right of the comma, so the line has to move
// left far enough for its fraction to fit.
TEST(Memo, AnAmountWithoutARightMarginKeepsItsFractionInsideTheBox) {
    LoadedText l(u"<ML ID=\"10\"><R>0,0,4999,499</R><AL>Decimal</AL><DC>,</DC></ML>");
    auto& memo = l.element<TZerf2MemoElement>(10);
    RecordingCanvas canvas;
    TPaintParams params;
    params.SetCanvas(&canvas);
    for (const char16_t* amount : {u"60 000,00", u"7,50", u"123 456 789 012,34"}) {
        SCOPED_TRACE(utf16ToUtf8(amount));
        memo.SetText(amount);
        memo.Transform(params);
        EXPECT_GE(memo.GetLinePosition(0).X, 0);
        EXPECT_LE(memo.GetLinePosition(0).X + canvas.TextWidth(amount), 5000);
    }
}

TEST(Memo, MoreLinesThanItsCountShareTheHeight) {
    LoadedText l(u"<ML ID=\"10\"><R>0,0,999,299</R><LC>1</LC></ML>");
    auto& memo = l.element<TZerf2MemoElement>(10);
    RecordingCanvas canvas;
    TPaintParams params;
    params.SetCanvas(&canvas);
    memo.SetText(u"a");
    memo.Transform(params);
    // One line takes the full height, 299 - 0 + 1 = 300.
    EXPECT_EQ(memo.LaidOutFont()->lfHeight, 300);
    memo.SetText(u"a\r\nb\nc");
    memo.Transform(params);
    ASSERT_EQ(memo.LineCount(), 3);
    // Three lines exceed the line count of 1, so they share the height, 300 / 3 = 100, and start
    // at 0, 100 and 200. Both kinds of line break count.
    EXPECT_EQ(memo.LaidOutFont()->lfHeight, 100);
    EXPECT_EQ(memo.GetLinePosition(1), (TPoint{0, 100}));
    EXPECT_EQ(memo.GetLinePosition(2), (TPoint{0, 200}));
    memo.SetText(u"a\r\n");
    // A break at the end opens a second, empty line.
    EXPECT_EQ(memo.LineCount(), 2);
}

// A comma marks the fraction, and so does a double blank, as in "12  34". A single blank only
// groups digits or separates words, so "ab 12" has no fraction.
TEST(DecimalPosition, FractionOfAmounts) {
    struct Case {
        const char16_t* text;
        const char16_t* fraction;
    } cases[] = {{u"1 234,56", u"56"}, {u"1234", u""},  {u"12  34", u"34"}, {u"12,", u""},
                 {u"ab,12", u"12"},    {u"ab 12", u""}, {u"  ", u""}};
    for (const Case& c : cases)
        EXPECT_EQ(GetDecimalFraction(c.text, u','), c.fraction) << utf16ToUtf8(c.text);
    // With 0 in place of a separator no position is found, even though the text has a comma.
    EXPECT_EQ(GetDecimalPosition(u"1,5", 0), 0);
}

TEST(TextElements, CrossedOutFieldHidesItsTexts) {
    // The quotes keep the three hide values together as one item although commas stand between
    // them.
    const std::u16string hide = u"<HF>\"!!X,!!x,!!-\"</HF>";
    const std::u16string page =
        u"<LL ID=\"10\"><R>0,0,999,99</R>" + hide + u"</LL><ML ID=\"11\"><R>0,200,999,299</R>" +
        hide + u"</ML><CL ID=\"12\"><XY>100,100,0,400,100,400</XY>" + hide + u"</CL>";
    // GID ties the field to all three elements, so one value reaches the label, the memo and the
    // boxes.
    const std::u16string fields =
        u"<FIELDSDEF><SF ID=\"1\" S=\"f\"><GID>10,11,12</GID></SF></FIELDSDEF>";
    for (const char16_t* value : {u"!!X", u"ab"}) {
        // The definition must be loaded first; the document then refers to it by symbol X and
        // version 1.
        LoadedText l(page, fields);
        ASSERT_TRUE(
            l.m.LoadFromText(u"<root><DOCDATA ID=\"d\"><FDS>X</FDS><FDV>1</FDV><S S=\"f\"><V>\"" +
                             std::u16string(value) + u"\"</V></S></DOCDATA></root>"));
        const auto texts = l.drawn(u"d");
        // The text ab gives one text each for the label and the memo and one for each of the two
        // boxes, 4 in all. A value on the hide list leaves nothing.
        EXPECT_EQ(texts.size(), value == std::u16string(u"ab") ? 4u : 0u) << utf16ToUtf8(value);
    }
}

TEST(TextElements, FooterReplacesNoticesAndLeavesTheWebAddressOnlyWhileOn) {
    LoadedText l(u"<LL ID=\"10\"><R>0,0,999,99</R><TX>\"" + std::u16string(kZerf2WebAddressText) +
                 u"\"</TX></LL><LL ID=\"11\"><R>0,200,999,299</R><TX>\"" +
                 std::u16string(kZerf2PrintedByNotice1) + u"\"</TX></LL>");
    ASSERT_EQ(l.drawn().size(), 2u);
    // The footer is global state, so it applies to every painter made from here until it is reset
    // below.
    Zerf2Footer() = {true, u"Biuro rachunkowe"};
    const auto withFooter = l.drawn();
    ASSERT_EQ(withFooter.size(), 1u);
    EXPECT_NE(withFooter[0].find("Biuro rachunkowe"), std::string::npos);
    // The replacement happens in the drawing alone; the element keeps its own text, which is why
    // switching the footer off brings it back.
    EXPECT_EQ(l.element<TZerf2LabelElement>(11).GetText(), kZerf2PrintedByNotice1);
    // Needed for the check that follows, and so that later tests do not draw with this footer.
    Zerf2Footer() = {};
    const auto without = l.drawn();
    ASSERT_EQ(without.size(), 2u);
    EXPECT_NE(without[0].find("Vimo2016NG"), std::string::npos);
}

} // namespace
} // namespace vimo::zerf2
