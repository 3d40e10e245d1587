// The graphics' reading rules, the page painter (recording once, replay, page size, element
// regions), repetitions, placed figures, shape keys and field rectangles.

#include "desktop/printlayout/Zerf2DataFieldClasses.h"
#include "desktop/printlayout/Zerf2GraphicAttributes.h"
#include "desktop/printlayout/Zerf2GraphicElements.h"
#include "desktop/printlayout/Zerf2PagePainter.h"
#include "desktop/printlayout/tests/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace vimo::zerf2 {
namespace {

using test::RecordingCanvas;

// Documents go in after the definition, as its siblings. They refer to it by symbol X and version
// 1, so the values written here must match the FDS and FDV in the tests.
std::u16string wrapPainted(const std::u16string& graphics, const std::u16string& documents = {}) {
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><FDEF SYMBOL=\"X\" VERSION=\"1\">"
           u"<GRAPHICS>" +
           graphics + u"</GRAPHICS></FDEF>" + documents + u"</root>";
}

struct LoadedShapes {
    TZerf2Formuls m;
    explicit LoadedShapes(const std::u16string& graphics, const std::u16string& documents = {}) {
        EXPECT_TRUE(m.LoadFromText(wrapPainted(graphics, documents)));
    }
    TZerf2FormulDesign& g() { return *m.Definitions(0)->Graphics(); }
    // The drawings of a page recorded for a document and replayed unscaled.
    std::vector<std::string> drawn(int32_t pageID, const std::u16string& documentID = {}) {
        // The caller owns the painter and deletes it, which has to happen while the design still
        // exists.
        TZerf2PagePainter* painter = g().NewPagePainter(pageID);
        EXPECT_NE(painter, nullptr);
        // EXPECT reports the null but does not stop, so the function has to leave by itself.
        if (!painter)
            return {};
        RecordingCanvas canvas;
        // Recording comes first; Paint then replays what was recorded onto the same canvas.
        painter->CreateMetaFile(&canvas, u"", documentID);
        painter->Paint(&canvas, nullptr);
        delete painter;
        return canvas.Drawings();
    }
};

// A pen is accepted inside a page or a figure, not directly in the graphics. A second FIELDSDEF is
// reported too, yet it replaces the first: "b" is found and "a" is gone.
TEST(Graphics, DuplicateFieldsDefAndMisplacedPen) {
    LoadedShapes l(u"<PN ID=\"3\"><W>5</W></PN><FIELDSDEF><SF ID=\"1\" S=\"a\"/></FIELDSDEF>"
                   u"<FIELDSDEF><SF ID=\"2\" S=\"b\"/></FIELDSDEF>"
                   u"<PD ID=\"1\"><PL ID=\"10\"><XY>0,0,1,1</XY></PL></PD>");
    // The messages come in document order: the pen stands before the second section.
    EXPECT_EQ(l.g().ErrorsList(),
              (TStrings{u"Niewłaściwe miejsce elementu PN.", u"Zdublowana sekcja FIELDSDEF"}));
    ASSERT_NE(l.g().FieldsDef(), nullptr);
    EXPECT_NE(l.g().FieldsDef()->FieldBySymbol(u"b"), nullptr);
    EXPECT_EQ(l.g().FieldsDef()->FieldBySymbol(u"a"), nullptr);
    // The misplaced pen did not become current.
    auto* e = static_cast<TZerf2GraphicElement*>(l.g().GraphicElementByID(10));
    EXPECT_EQ(e->Attributes().ItemByClass(TZerf2Pen::StaticClass()), nullptr);

    // The message quotes the key as it was written, here the long form PEN.
    LoadedShapes named(u"<PEN ID=\"3\"><W>5</W></PEN><PD ID=\"1\"/>");
    EXPECT_EQ(named.g().ErrorsList(), TStrings{u"Niewłaściwe miejsce elementu PEN."});
}

// E names the figure and XY lists offsets in pairs: 0,110 then 0,2550 then 0,2650. The figure's
// line from 0,0 to 100,0 is drawn once at each of them.
TEST(Repeat, PaintsItsFigureAtEveryOffset) {
    LoadedShapes l(u"<FD ID=\"7\"><PL ID=\"70\"><XY>0,0,100,0</XY></PL></FD>"
                   u"<PD ID=\"1\"><RT ID=\"5\"><E>7</E><XY>0,110,0,2550,0,2650</XY></RT></PD>"
                   u"<PD ID=\"2\"><RT ID=\"6\"><E>99</E><XY>0,10</XY></RT></PD>");
    EXPECT_EQ(l.drawn(1),
              (std::vector<std::string>{"polyline 0,110 100,110", "polyline 0,2550 100,2550",
                                        "polyline 0,2650 100,2650"}));
    TPaintParams params;
    TRect r;
    l.g().GraphicElementByID(5)->GetRect(params, false, r);
    // The union of the three placements: the width is the figure's 100, and the top and bottom
    // come from the first and last offsets.
    EXPECT_EQ(r, (TRect{0, 110, 100, 2650}));
    // IDs that name nothing paint nothing and span nothing.
    EXPECT_TRUE(l.drawn(2).empty());
    l.g().GraphicElementByID(6)->GetRect(params, false, r);
    EXPECT_EQ(r, TRect{});
}

// The two diagonals of a 100 by 100 square. Each placement gives two polylines, and the tests
// below rely on that count.
const std::u16string kCross =
    u"<FD ID=\"7\"><PL ID=\"70\"><XY>0,0,100,100</XY></PL><PL ID=\"71\"><XY>0,100,100,0</XY></PL>"
    u"</FD>";

// Figure 7 holds a repetition that names both the figure and itself, and a placed figure that
// names 7 again. Painting, measuring, scaling and searching each walk down these references, and
// without a stop they would recurse until the stack ran out.
TEST(Repeat, FiguresThatNameThemselvesEndQuietly) {
    LoadedShapes l(u"<FD ID=\"7\"><PL ID=\"70\"><XY>0,0,1,1</XY></PL><RT ID=\"8\"><E>7,8</E>"
                   u"<XY>0,0,5,5</XY></RT><DW ID=\"9\"><E>7</E><RC>0,0,10,10</RC></DW></FD>"
                   u"<PD ID=\"1\"><RT ID=\"5\"><E>7</E><XY>0,0</XY></RT></PD>");
    EXPECT_FALSE(l.drawn(1).empty());
    TPaintParams params;
    TRect r;
    l.g().GraphicElementByID(5)->GetRect(params, false, r);
    l.g().GraphicElementByID(5)->ScaleSize(TZerf2Scaler(2, 2));
    // An ID that does not exist forces the search through the whole structure instead of ending at
    // an early match.
    EXPECT_EQ(l.g().GraphicElementByID(5)->ElementByID(12345), nullptr);
}

// The filter text VF is compared with the text of the field that shows the element: field "box"
// names element 20, so its value in document "d" decides. "1" draws the two diagonals; "0" and an
// empty text draw nothing.
TEST(Draw, ShownOnlyForItsFilterText) {
    const std::u16string graphics =
        kCross +
        u"<PD ID=\"1\"><DW ID=\"20\"><E>7</E><RC>1130,11300,1470,11640</RC><VF>1</VF></DW></PD>"
        u"<FIELDSDEF><SF ID=\"1\" S=\"box\"><GID>20</GID></SF></FIELDSDEF>";
    for (const char16_t* text : {u"1", u"0", u""}) {
        LoadedShapes l(graphics, u"<DOCDATA ID=\"d\"><FDS>X</FDS><FDV>1</FDV><S S=\"box\"><V>\"" +
                                     std::u16string(text) + u"\"</V></S></DOCDATA>");
        const auto drawn = l.drawn(1, u"d");
        EXPECT_EQ(drawn.size(), text == std::u16string(u"1") ? 2u : 0u) << utf16ToUtf8(text);
    }
    // Without a filter text the figure is drawn even with no document and no field.
    LoadedShapes unfiltered(kCross + u"<PD ID=\"1\"><DW><E>7</E><RC>0,0,10,10</RC></DW></PD>");
    EXPECT_EQ(unfiltered.drawn(1).size(), 2u);
}

// The 100 by 100 figure is fitted to its rectangle separately in each direction. The first is 340
// by 340, a factor of 3.4 both ways; the second is 680 by 340, so 6.8 across and 3.4 down. Each
// placement adds two drawings, which puts the rotated one at index 4.
TEST(Draw, FigureScaledIntoItsRectangleAndRotatedAboutItsCorner) {
    LoadedShapes l(kCross +
                   u"<PD ID=\"1\"><DW ID=\"20\"><E>7</E><RC>1130,11300,1470,11640</RC></DW>"
                   u"<DW ID=\"21\"><E>7</E><RC>1130,11300,1810,11640</RC></DW>"
                   u"<DW ID=\"22\"><E>7</E><RC>1130,11300,1470,11640</RC><AE>900</AE></DW>"
                   u"</PD>");
    const auto drawn = l.drawn(1);
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn[0], "polyline 1130,11300 1470,11640");
    EXPECT_EQ(drawn[1], "polyline 1130,11640 1470,11300");
    EXPECT_EQ(drawn[2], "polyline 1130,11300 1810,11640"); // stretched horizontally only
    // The expected end point comes from RotatePoint itself, so the test checks the centre and the
    // order, scaling first and then rotating about the upper left corner.
    TPoint a{1470, 11640};
    RotatePoint(a, {1130, 11300}, 900);
    EXPECT_EQ(drawn[4], "polyline 1130,11300 " + std::to_string(a.X) + "," + std::to_string(a.Y));
    // Makes sure the rotation moved the point; otherwise the comparison above would also accept an
    // unrotated figure.
    EXPECT_NE(a, (TPoint{1470, 11640}));
}

TEST(Shapes, BezierStyleAndPictureBytes) {
    LoadedShapes l(u"<PD ID=\"1\"><PB ID=\"1\"><XY>0,0,1,1,2,2,3,3</XY><S>FILL</S></PB>"
                   u"<PB ID=\"2\"><XY>0,0</XY><S>0</S></PB><PB ID=\"3\"><XY>0,0</XY><S>9</S></PB>"
                   u"<BM ID=\"4\"><XY>0,0,10,10</XY><B>4D 5A,00</B></BM></PD>");
    // The style is kept as a bit, but a number in the file is the style's position: 0 gives the
    // same bit as FILL. The unknown 9 sets nothing.
    auto style = [&](int32_t id) {
        return static_cast<TZerf2PolyBezier*>(l.g().GraphicElementByID(id))->Style();
    };
    EXPECT_EQ(style(1), 1u << pbs_Fill);
    EXPECT_EQ(style(2), 1u << pbs_Fill);
    EXPECT_EQ(style(3), 0u);

    auto* bitmap = static_cast<TZerf2Bitmap*>(l.g().GraphicElementByID(4));
    // The length is given because the data ends in a zero byte, at which a plain literal would be
    // cut short. Spaces and commas between the hex digits are skipped on reading and are not
    // written back.
    EXPECT_EQ(bitmap->BMP(), std::string("\x4D\x5A\x00", 3));
    TStrings written;
    l.m.SaveToStrings(written, true, false);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_NE(written[0].find(u"<B>4D5A00</B>"), std::u16string::npos);
}

// Two corners are read and four are kept, going round from the upper left. The file is written
// with all four under XY.
TEST(FieldRectangle, CornersAndFrameOutline) {
    LoadedShapes l(u"<PD ID=\"1\"><FRC ID=\"20\"><R>1130,11300,1470,11640</R><FS>6_1</FS></FRC>"
                   u"<PN ID=\"3\"><W>20</W></PN><FRC ID=\"21\"><R>0,0,100,50</R></FRC></PD>");
    TPaintParams params;
    TPoints points;
    auto* frc = static_cast<TZerf2FieldRectangle*>(l.g().GraphicElementByID(20));
    frc->GetPoints(params, false, points, false);
    EXPECT_EQ(points, (TPoints{{1130, 11300}, {1470, 11300}, {1470, 11640}, {1130, 11640}}));
    EXPECT_EQ(frc->FieldSymbol(), u"6_1");
    TStrings written;
    l.m.SaveToStrings(written, true, false);
    EXPECT_NE(written[0].find(u"<XY>1130,11300,1470,11300,1470,11640,1130,11640</XY>"),
              std::u16string::npos);

    l.g().GraphicElementByID(21)->GetPoints(params, false, points, true);
    // The outline lies a whole pen width outside the rectangle: with width 20, 0 becomes -20, 100
    // becomes 120 and 50 becomes 70. The pen stands after element 20 in the page, so it applies to
    // element 21.
    EXPECT_EQ(points, (TPoints{{-20, -20}, {120, -20}, {120, 70}, {-20, 70}}));
}

// Temporary texts are stored per element, document and painter, so two painters of the same page
// can differ. The text "mf" makes the frame appear on the first, while the second has an empty
// text and draws nothing.
TEST(FieldRectangle, MouseFrameOnlyOnItsPanel) {
    LoadedShapes l(u"<PD ID=\"1\"><FRC ID=\"20\"><R>0,0,100,50</R></FRC></PD>");
    TZerf2PagePainter* one = l.g().NewPagePainter(1);
    TZerf2PagePainter* two = l.g().NewPagePainter(1);
    l.g().SetTempTextForElement(20, u"d", u"mf", one->ID());
    l.g().SetTempTextForElement(20, u"d", u"", two->ID());
    // Starts with a different text, so the empty result shows that the call wrote it. An empty
    // stored text still counts as found, unlike document "e", which has none.
    std::u16string text = u"x";
    EXPECT_TRUE(l.g().GetTempTextForElement(20, u"d", text, two->ID()));
    EXPECT_EQ(text, u"");
    EXPECT_FALSE(l.g().GetTempTextForElement(20, u"e", text, two->ID()));
    for (TZerf2PagePainter* p : {one, two}) {
        RecordingCanvas canvas;
        p->CreateMetaFile(&canvas, u"", u"d");
        p->Paint(&canvas, nullptr);
        EXPECT_EQ(canvas.Drawings().size(), p == one ? 2u : 0u);
    }
    EXPECT_EQ(l.g().PagePainterCount(), 2);
    // Deleting a painter also takes it off the design's list.
    delete one;
    EXPECT_EQ(l.g().PagePainterCount(), 1);
}

// Document "a" passes the filter and draws two lines, and "b" draws none, so the number of
// drawings tells which document was recorded.
TEST(Painter, RecordsOnceUntilSomethingChanges) {
    LoadedShapes l(
        u"<PD ID=\"1\"><RT ID=\"5\"><E>7</E><XY>0,0</XY><VF>1</VF></RT></PD>" + kCross +
            u"<FIELDSDEF><SF ID=\"1\" S=\"box\"><GID>5</GID></SF></FIELDSDEF>",
        u"<DOCDATA ID=\"a\"><FDS>X</FDS><FDV>1</FDV><S S=\"box\"><V>1</V></S></DOCDATA>"
        u"<DOCDATA ID=\"b\"><FDS>X</FDS><FDV>1</FDV><S S=\"box\"><V>0</V></S></DOCDATA>");
    TZerf2PagePainter* p = l.g().NewPagePainter(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(l.g().NewPagePainter(42), nullptr);
    RecordingCanvas canvas;
    p->CreateMetaFile(&canvas, u"", u"a");
    TZerf2MetaGraphic* first = p->MetaGraphic();
    // Another document without Update keeps the first recording.
    p->CreateMetaFile(&canvas, u"", u"b");
    EXPECT_EQ(p->MetaGraphic(), first);
    p->Paint(&canvas, nullptr);
    EXPECT_EQ(canvas.Drawings().size(), 2u);

    // Setting the scale already in force keeps the recording; a different one drops it, and it has
    // to be made again before the next Paint.
    p->SetScale({100, 100});
    EXPECT_EQ(p->MetaGraphic(), first);
    p->SetScale({100, 50});
    EXPECT_EQ(p->MetaGraphic(), nullptr);
    // A new canvas, because the first one still holds the two drawings of document "a".
    RecordingCanvas again;
    p->CreateMetaFile(&again, u"", u"b");
    p->Paint(&again, nullptr);
    EXPECT_TRUE(again.Drawings().empty());
    // A change of the correction set drops the recording as well, even though no set has this ID.
    p->SetFieldsCorrectID(u"none");
    EXPECT_EQ(p->MetaGraphic(), nullptr);
}

TEST(Painter, PageSizeAndRegionsOfElements) {
    LoadedShapes l(
        u"<PD ID=\"1\"><R>0,0,21000,29700</R><RC ID=\"10\"><R>2540,2540,5080,5080</R></RC>"
        u"</PD><FSC ID=\"moved\"><FC S=\"f\"><XY>5080,2540,7620,5080</XY></FC></FSC>"
        u"<FIELDSDEF><SF ID=\"1\" S=\"f\"><GID>10</GID></SF></FIELDSDEF>");
    TZerf2PagePainter* p = l.g().NewPagePainter(1);
    RecordingCanvas screen(96);
    EXPECT_EQ(p->GetRectLog(false), (TRect{0, 0, 21000, 29700}));
    // At 96 dots per inch 2540 units make 96 pixels, so 21000 * 96 / 2540 = 793.7 rounds to 794
    // and 29700 gives 1122.5, rounded up to 1123.
    EXPECT_EQ(p->GetRect(&screen, {100, 100}), (TRect{0, 0, 794, 1123}));
    p->SetRotateAngle(900);
    const TRect turned = p->GetRectLog(true);
    // The angle 900 turns the page on its side, so the height becomes the width. Asked with false,
    // GetRectLog ignores the rotation.
    EXPECT_EQ(turned.Right - turned.Left, 29700);
    EXPECT_EQ(p->GetRectLog(false), (TRect{0, 0, 21000, 29700}));
    // Back to upright, since the regions expected below are those of an unrotated page.
    p->SetRotateAngle(0);

    TZerf2Region region;
    std::vector<TZerf2BasicGraph*> items{l.g().Pages().ItemByID(1), l.g().GraphicElementByID(10)};
    ASSERT_TRUE(p->CreateRegionByElements(&screen, items, region));
    // The page in the list adds no rectangle of its own; the single one is element 10, from 2540
    // to 5080 units, or 96 to 192 pixels.
    EXPECT_EQ(region.Rects, (std::vector<TRect>{{96, 96, 192, 192}}));
    p->SetFieldsCorrectID(u"moved");
    ASSERT_TRUE(p->CreateRegionByElements(&screen, items, region));
    // Regions follow the correction: the field moves right by 2540 units, so its left edge goes
    // from 96 to 192 and the height stays.
    EXPECT_EQ(region.Rects, (std::vector<TRect>{{192, 96, 288, 192}}));
    // With no elements there is no region, and the call says so by returning false.
    EXPECT_FALSE(p->CreateRegionByElements(&screen, {}, region));
}

} // namespace
} // namespace vimo::zerf2
