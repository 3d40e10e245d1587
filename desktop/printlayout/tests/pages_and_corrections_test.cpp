// Pages and figures as read (running attributes, figures inside pages), clone pages, the
// field an element shows, correction sets and the corrections a page is recorded with.

#include "desktop/printlayout/Zerf2DataFieldClasses.h"
#include "desktop/printlayout/Zerf2FieldsCorrect.h"
#include "desktop/printlayout/Zerf2GraphicAttributes.h"
#include "desktop/printlayout/Zerf2MetaGraphic.h"
#include "desktop/printlayout/tests/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace vimo::zerf2 {
namespace {

// Puts the body into a document with a single definition. Its symbol X and version 1 matter beyond
// loading: the test of users' sets counts by exactly that pair.
std::u16string wrapGraphics(const std::u16string& body) {
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><FDEF SYMBOL=\"X\" VERSION=\"1\">"
           u"<GRAPHICS>" +
           body + u"</GRAPHICS></FDEF></root>";
}

// Keeps the loaded document alive for the test. Pages, elements and fields taken from it belong to
// m, so they must not be used after this object is gone.
struct LoadedPages {
    TZerf2Formuls m;
    explicit LoadedPages(const std::u16string& graphics) {
        // A constructor cannot use ASSERT, which returns from the function. A failed load is
        // therefore reported, but the test goes on.
        EXPECT_TRUE(m.LoadFromText(wrapGraphics(graphics)));
    }
    TZerf2FormulDefinition& def() { return *m.Definitions(0); }
    TZerf2FormulDesign& g() { return *def().Graphics(); }
};

// Returns -1 when the element has no pen, which keeps that case apart from a real width of 0. The
// element must not be null.
int32_t penWidth(TZerf2BasicGraph* e) {
    auto* element = static_cast<TZerf2GraphicElement*>(e);
    auto* pen =
        static_cast<TZerf2Pen*>(element->Attributes().ItemByClass(TZerf2Pen::StaticClass()));
    return pen ? pen->Width : -1;
}

// The reader carries the current attributes on from one container to the next: the pen of figure 7
// is still current when page 100 begins, so polyline 2 gets width 5 without a pen of its own.
TEST(Figures, PenOfAFigureRunsIntoTheNextPageAndInnerFiguresAreNotDrawn) {
    LoadedPages l(u"<FD ID=\"7\"><PN ID=\"3\"><W>5</W></PN><PL ID=\"1\"><XY>0,0,1,1</XY></PL></FD>"
                  u"<PD ID=\"100\"><PL ID=\"2\"><XY>0,0,9,9</XY></PL>"
                  u"<FD ID=\"8\"><PL ID=\"4\"><XY>5,5,6,6</XY></PL></FD></PD>");
    TZerf2BasicGraph* page = l.g().Pages().ItemByID(100);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(penWidth(page->ElementByID(2)), 5);
    // The figure written inside the page is a figure of the graphics, not a page element.
    EXPECT_EQ(page->ElementCount(), 1);
    ASSERT_NE(l.g().FigureByID(8), nullptr);
    EXPECT_EQ(page->ElementByID(4), nullptr);

    TZerf2MetaGraphic meta;
    TPaintParams params;
    // With a MetaGraphic in the parameters, Paint records instead of drawing. The canvas sees the
    // shapes only when Play runs, so it has to be set before that.
    params.MetaGraphic = &meta;
    page->Paint(params);
    test::RecordingCanvas canvas;
    meta.SetCanvas(&canvas);
    meta.Play(nullptr);
    // Just the page's own polyline appears; the one of figure 8, 5,5 to 6,6, must be absent.
    EXPECT_EQ(canvas.Drawings(), (std::vector<std::string>{"polyline 0,0 9,9"}));
}

// The third pen repeats ID 3 with width 7. The reader takes the pen first read under that ID, so
// polyline 5 gets 5, not 7. Pen 4 in between shows that the first pen really becomes current
// again.
TEST(Figures, AttributeOfARepeatedIDIsTheFirstOneAgain) {
    LoadedPages l(u"<PD ID=\"100\"><PN ID=\"3\"><W>5</W></PN><PL ID=\"1\"><XY>0,0,1,1</XY></PL>"
                  u"<PN ID=\"4\"><W>9</W></PN><PL ID=\"2\"><XY>0,0,2,2</XY></PL>"
                  u"<PN ID=\"3\"><W>7</W></PN><PL ID=\"5\"><XY>0,0,3,3</XY></PL></PD>");
    TZerf2BasicGraph* page = l.g().Pages().ItemByID(100);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(penWidth(page->ElementByID(1)), 5);
    EXPECT_EQ(penWidth(page->ElementByID(2)), 9);
    EXPECT_EQ(penWidth(page->ElementByID(5)), 5);
}

TEST(Pages, MarginsAnglesAndGivenRectangle) {
    LoadedPages l(u"<PD ID=\"1\"><M>700,500</M><RA>900</RA><CLX>-1</CLX><R>0,0,21000,29700</R>"
                  u"<PL ID=\"2\"><XY>100,100,200,200</XY></PL></PD>");
    auto* page = static_cast<TZerf2PageDefinition*>(l.g().Pages().ItemByID(1));
    ASSERT_NE(page, nullptr);
    // Two numbers fill left and top; right and bottom stay 0.
    EXPECT_EQ(page->DefaultPrintMargins, (TRect{700, 500, 0, 0}));
    EXPECT_EQ(page->DefaultPrintRotateAngle, 900);
    EXPECT_EQ(page->CloneMax, -1);
    TPaintParams params;
    TRect r;
    page->GetRect(params, false, r);
    // The rectangle written with the page wins over the bounds of its elements, which would be
    // 100,100 to 200,200.
    EXPECT_EQ(r, (TRect{0, 0, 21000, 29700}));
}

// A page without its own rectangle takes the bounds of its elements. The rectangle is asked for
// before and after the move, so a stored first answer would show up as a failure.
TEST(Pages, RectangleFollowsElementsThatMoved) {
    LoadedPages l(u"<PD ID=\"1\"><PL ID=\"2\"><XY>100,100,200,300</XY></PL></PD>");
    TZerf2BasicGraph* page = l.g().Pages().ItemByID(1);
    TPaintParams params;
    TRect r;
    page->GetRect(params, false, r);
    EXPECT_EQ(r, (TRect{100, 100, 200, 300}));
    page->ElementByID(2)->MovePosition({10, 20});
    page->GetRect(params, false, r);
    EXPECT_EQ(r, (TRect{110, 120, 210, 320}));
}

// The limit CLX decides how many clones a page may have: 2 for page 1, no limit for -1, and none
// for page 3, which gives no limit. The result is the clone's ID, or 0 when no clone was made.
TEST(Pages, ClonesUpToTheirLimit) {
    LoadedPages l(u"<PD ID=\"1\"><CLX>2</CLX><PL ID=\"5\"><XY>0,0,1,1</XY></PL></PD>"
                  u"<PD ID=\"2\"><CLX>-1</CLX></PD><PD ID=\"3\"/>");
    TZerf2FormulDefinition& d = l.def();
    EXPECT_EQ(d.ClonePageDefinition(1, 50, true), 50);
    // A requested ID of 0 asks for a generated one, so the test can only require that the result
    // is not 0. This is the second clone, which is why the next request fails.
    EXPECT_NE(d.ClonePageDefinition(1, 0, false), 0);
    EXPECT_EQ(d.ClonePageDefinition(1, 52, true), 0);
    EXPECT_EQ(l.g().ClonePageDefCount(1), 2);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(d.ClonePageDefinition(2, 60 + i, false), 60 + i);
    EXPECT_EQ(d.ClonePageDefinition(3, 70, false), 0);
    // Source pages that do not exist give 0 as well, just like a page at its limit.
    EXPECT_EQ(d.ClonePageDefinition(9, 71, false), 0);
    EXPECT_EQ(d.ClonePageDefinition(0, 72, false), 0);
    // Placed right after its source when asked so.
    EXPECT_EQ(l.g().Pages().GetItems(1)->ID(), 50);

    // A clone shows its source's elements; a clone of a clone shows the first source.
    auto* clone = static_cast<TZerf2ClonePageDefinition*>(l.g().Pages().ItemByID(50));
    EXPECT_EQ(clone->ElementCount(), 1);
    EXPECT_NE(clone->ElementByID(5), nullptr);
    EXPECT_EQ(l.g().ClonePageDefinition(50, 80, -1), 0); // a clone allows no clones itself
    // Given a clone as its source, the new clone resolves it to page 1, so clones do not form
    // chains.
    TZerf2ClonePageDefinition second;
    second.SetSourcePageDefinition(clone);
    EXPECT_EQ(second.SourcePageDefinition(), clone->SourcePageDefinition());
    EXPECT_EQ(second.SourcePageDefinition()->ID(), 1);

    // A deleted clone cannot be deleted twice, and it no longer counts for its source: 2 becomes
    // 1.
    EXPECT_TRUE(d.DeletePageDefinition(50));
    EXPECT_FALSE(d.DeletePageDefinition(50));
    EXPECT_EQ(l.g().ClonePageDefCount(1), 1);
}

// Several fields may name the same element. Element 10 is listed by "first" and "second" and
// answers with the earlier one; element 20 is listed by "bits" and "b1" and answers with "bits".
// Elements 11 and 21 have one field each.
TEST(FieldsDef, ElementShowsTheFirstFieldAndTheMainFieldOverItsBox) {
    LoadedPages l(u"<PD ID=\"1\"/><FIELDSDEF>"
                  u"<SF ID=\"1\" S=\"first\"><GID>10</GID></SF><SF ID=\"2\" S=\"second\">"
                  u"<GID>10,11</GID></SF>"
                  u"<BIF ID=\"3\" S=\"bits\"><GID>20</GID><BI>4,5</BI></BIF>"
                  u"<BF ID=\"4\" S=\"b1\"><GID>20</GID><BI>3</BI></BF>"
                  u"<BF ID=\"5\" S=\"b2\"><GID>21</GID><BI>3</BI></BF></FIELDSDEF>");
    TZerf2DataFieldsDefinitions* f = l.g().FieldsDef();
    ASSERT_NE(f, nullptr);
    struct Case {
        int32_t element;
        const char16_t* symbol;
    } cases[] = {{10, u"first"}, {11, u"second"}, {20, u"bits"}, {21, u"b2"}, {99, nullptr}};
    for (const Case& c : cases) {
        TZerf2FieldDefinition* field = f->FieldByGraphicID(c.element);
        // A null symbol marks an element that no field names. The loop moves on here because there
        // is no field to read a symbol from.
        if (!c.symbol) {
            EXPECT_EQ(field, nullptr);
            continue;
        }
        ASSERT_NE(field, nullptr) << c.element;
        EXPECT_EQ(field->Symbol(), c.symbol);
    }
}

// The caller owns the new correction until a set accepts it.
TZerf2CustomFieldCorrect* correction(const std::u16string& symbol, TRect r) {
    auto* c = new TZerf2CustomFieldCorrect;
    c->FieldSymbol = symbol;
    c->Rect = r;
    return c;
}

// Add returns the index, or -1 for a field that already has a correction, for an empty symbol and
// for null. A refused correction stays with the caller, so the test deletes it.
TEST(CorrectionSets, OneCorrectionPerFieldAndTheIDFromTheTitle) {
    TZerf2CustomFieldsCorrect set;
    EXPECT_EQ(set.Add(correction(u"1", {0, 0, 5, 5})), 0);
    auto* again = correction(u"1", {1, 1, 2, 2});
    EXPECT_EQ(set.Add(again), -1);
    delete again;
    auto* unnamed = correction(u"", {});
    EXPECT_EQ(set.Add(unnamed), -1);
    delete unnamed;
    EXPECT_EQ(set.Add(nullptr), -1);
    EXPECT_EQ(set.Count(), 1);
    EXPECT_EQ(set.FieldCorrectByFieldSymbol(u"1")->Rect, (TRect{0, 0, 5, 5}));

    // The ID is the TextID if there is one, otherwise the title with its spaces turned into
    // underscores. With neither it is empty.
    EXPECT_EQ(set.CorrectionID(), u"");
    set.Title = u"a b c";
    EXPECT_EQ(set.CorrectionID(), u"a_b_c");
    set.TextID = u"k";
    EXPECT_EQ(set.CorrectionID(), u"k");

    TZerf2CustomFieldsCorrect copy;
    // The copy gets corrections of its own, as the differing pointers show; sharing them would
    // leave two sets owning one object.
    set.AssignTo(copy);
    EXPECT_EQ(copy.CorrectionID(), u"k");
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_NE(copy.GetFieldCorrect(0), set.GetFieldCorrect(0));
    EXPECT_TRUE(copy.RemoveFieldCorect(copy.GetFieldCorrect(0)));
    EXPECT_EQ(copy.Count(), 0);
}

// No TextID is set, so the ID written is the one derived from the title. Reading it back must find
// the set under that ID while the title keeps its spaces.
TEST(CorrectionSets, WrittenUnderTheTitleIDAndReadBack) {
    TZerf2CustomFieldsCorrect set;
    set.Title = u"a b c";
    set.Add(correction(u"1", {2810, 1020, 8020, 1450}));
    TStrings lines;
    set.SaveToStrings(lines, false, false);
    EXPECT_EQ(lines, (TStrings{u"<FSC ID=\"a_b_c\" T=\"a b c\">",
                               u"<FC S=\"1\"><XY>2810,1020,8020,1450</XY></FC>", u"</FSC>"}));
    std::u16string body;
    for (const auto& line : lines)
        body += line;
    // The saved lines go in as a section beside the page, joined without line breaks.
    LoadedPages l(u"<PD ID=\"1\"/>" + body);
    ASSERT_EQ(l.g().FieldsCorrectCount(), 1);
    TZerf2CustomFieldsCorrect* back = l.g().FieldsCorrectByID(u"a_b_c");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Title, u"a b c");
    ASSERT_EQ(back->Count(), 1);
    EXPECT_EQ(back->GetFieldCorrect(0)->FieldSymbol, u"1");
    EXPECT_EQ(back->GetFieldCorrect(0)->Rect, (TRect{2810, 1020, 8020, 1450}));
}

// The graphics list their own sets first and then those from the shared list that were made for
// them: index 0 is "own", 1 is mine, and 2 is past the end. The set called other has no design, so
// it does not appear.
TEST(CorrectionSets, UsersSetsJoinTheDefinitionsOwn) {
    LoadedPages l(u"<PD ID=\"1\"/><FSC ID=\"own\"/>");
    auto* mine = new TZerf2CustomFieldsCorrect;
    mine->SetFormulDesign(&l.g());
    mine->TextID = u"mine";
    auto* other = new TZerf2CustomFieldsCorrect;
    other->TextID = u"other";
    FieldsCorrectList().Add(mine);
    FieldsCorrectList().Add(other);
    EXPECT_EQ(FieldsCorrectList().Count(u"X", u"1"), 1);
    EXPECT_EQ(l.g().FieldsCorrectCount(), 2);
    EXPECT_EQ(l.g().GetFieldsCorrect(1), mine);
    EXPECT_EQ(l.g().GetFieldsCorrect(2), nullptr);
    EXPECT_EQ(l.g().FieldsCorrectByID(u"mine"), mine);
    EXPECT_EQ(l.g().FieldsCorrectByID(u"other"), nullptr);
    // The list is shared by the whole process. A set left in it would outlast the design it points
    // to and would be counted in later tests.
    FieldsCorrectList().Clear();
}

// A field "f" shown by two rectangles whose union is 1000,2000-1999,2499 (1000 by 500 units).
const std::u16string kCorrected = u"<PD ID=\"1\"><RC ID=\"10\"><R>1000,2000,1499,2499</R></RC>"
                                  u"<RC ID=\"11\"><R>1500,2000,1999,2249</R></RC>"
                                  u"<RC ID=\"12\"><R>0,0,10,10</R></RC></PD>"
                                  u"<FIELDSDEF><SF ID=\"1\" S=\"f\"><GID>10,11,99</GID></SF>"
                                  u"<SF ID=\"2\" S=\"z\"><GID>12</GID></SF></FIELDSDEF>";

// Records the page with the given corrections, then replays it and returns the drawings in
// painting order. Null corrections give the page as it was defined.
std::vector<std::string> recorded(TZerf2BasicGraph& page, TZerf2IDBasicList* corrections) {
    TZerf2MetaGraphic meta;
    TPaintParams params;
    params.MetaGraphic = &meta;
    params.CorrectPositionsList = corrections;
    page.Paint(params);
    test::RecordingCanvas canvas;
    meta.SetCanvas(&canvas);
    meta.Play(nullptr);
    return canvas.Drawings();
}

TEST(Corrections, FactorsAndRecordedPositions) {
    struct Case {
        TRect rectNew;
        double scaleWidth, scaleHeight;
        std::vector<std::string> drawn;
    } cases[] = {
        // Unchanged: exactly in place.
        {{1000, 2000, 1999, 2499},
         1.0,
         1.0,
         {"rectangle 1000,2000 1499,2499", "rectangle 1500,2000 1999,2249"}},
        // Only moved.
        {{3000, 100, 3999, 599},
         1.0,
         1.0,
         {"rectangle 3000,100 3499,599", "rectangle 3500,100 3999,349"}},
        // Only the height doubles: the elements scale about the field's corner.
        {{1000, 2000, 1999, 2999},
         1.0,
         2.0,
         {"rectangle 1000,2000 1499,2998", "rectangle 1500,2000 1999,2498"}},
    };
    // The document is loaded anew for each case, so no case can see what an earlier one did to the
    // page.
    for (const Case& c : cases) {
        LoadedPages l(kCorrected);
        TZerf2CustomFieldsCorrect set;
        set.Add(correction(u"f", c.rectNew));
        TZerf2IDBasicList list;
        // The set must be complete before this call, which turns its field rectangles into one
        // entry for each element found.
        MakeCorrectPositions(l.g(), set, list);
        ASSERT_EQ(list.Count(), 2); // the missing element 99 gives none
        for (int32_t i = 0; i < 2; ++i) {
            auto* e = static_cast<TCorrectPositionElement*>(list.GetItems(i));
            EXPECT_EQ(e->ID(), 10 + i);
            EXPECT_EQ(e->ScaleWidth, c.scaleWidth);
            EXPECT_EQ(e->ScaleHeight, c.scaleHeight);
            // Both elements carry the corner of the whole field, not their own. In the moved case
            // element 11 therefore goes from 1500 to 1500 - 1000 + 3000 = 3500 and keeps its
            // distance from element 10. With the height doubled, the bottom 2499 becomes 2000 +
            // 499 * 2 = 2998.
            EXPECT_EQ(e->OrgPosition, (TPoint{1000, 2000}));
            EXPECT_EQ(e->NewPosition, (TPoint{c.rectNew.Left, c.rectNew.Top}));
        }
        std::vector<std::string> drawn = c.drawn;
        // Element 12 belongs to field "z", which has no correction, so it is drawn where it was
        // defined.
        drawn.push_back("rectangle 0,0 10,10");
        EXPECT_EQ(recorded(*l.g().Pages().ItemByID(1), &list), drawn);
        // The page's own elements stay where the definition put them.
        EXPECT_EQ(recorded(*l.g().Pages().ItemByID(1), nullptr)[0],
                  "rectangle 1000,2000 1499,2499");
    }
}

// Both ends belong to the side, so its length is high - low + 1: 0 to 1999 against 0 to 999 is
// 2000 / 1000 = 2.0, and 100 to 599 is 500 / 1000 = 0.5. An old side of 500 to 499 has length 0
// and gives 1.0 instead of a division by zero.
TEST(Corrections, ScaleMeasuresBothSidesAlike) {
    struct Case {
        int32_t newLow, newHigh, oldLow, oldHigh;
        double factor;
    } cases[] = {
        {0, 999, 0, 999, 1.0},     // unchanged
        {600, 900, 500, 499, 1.0}, // an area of zero width is only moved
        {0, 1999, 0, 999, 2.0},    //
        {100, 599, 0, 999, 0.5},   //
        {0, 0, 0, 0, 1.0},         // one unit on both sides
    };
    for (const Case& c : cases)
        EXPECT_EQ(CorrectionScale(c.newLow, c.newHigh, c.oldLow, c.oldHigh), c.factor)
            << c.newLow << " " << c.newHigh << " " << c.oldLow << " " << c.oldHigh;
}

} // namespace
} // namespace vimo::zerf2
