// Node lists, hit tests, field values, field texts per document, and the attribute classes.

#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/Zerf2GraphicAttributes.h"
#include "desktop/printlayout/Zerf2MetaGraphic.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace vimo::zerf2 {
namespace {

// Creates the element through the class register by its key and feeds it parameters as integers:
// "0,0,2,2" arrives as four values. The key must name a graphic element class, since the cast is
// unchecked. No reference is added here, so a test either puts the node in a container or takes a
// reference itself.
TZerf2GraphicElement* newElement(const char16_t* key, int32_t id, const char16_t* xy) {
    auto* e = static_cast<TZerf2GraphicElement*>(GraphicClassesRegister().CreateByKeyName(key));
    e->SetID(id);
    std::vector<TVariant> v;
    std::u16string s = xy;
    size_t at = 0;
    // The last piece sets at to size + 1, which ends the loop. An empty string or a trailing comma
    // would still produce an empty piece, and std::stoi throws on that, so xy needs a number in
    // each place.
    while (at <= s.size()) {
        size_t comma = s.find(u',', at);
        if (comma == std::u16string::npos)
            comma = s.size();
        v.push_back(TVariant::Integer(std::stoi(utf16ToUtf8(s.substr(at, comma - at)))));
        at = comma + 1;
    }
    // Rectangles are filled through the key R; the other shapes built here take their points
    // through XY.
    e->AddParamValues(std::u16string(key) == u"RC" ? u"R" : u"XY", v);
    return e;
}

TEST(GraphList, EqualIDsStayAndTheLaterIsFound) {
    TZerf2BasicGraphList list;
    TZerf2GraphicElement* a = newElement(u"PL", 4, u"0,0,1,1");
    TZerf2GraphicElement* b = newElement(u"PL", 4, u"0,0,2,2");
    list.Add(a);
    list.Add(b);
    EXPECT_EQ(list.Count(), 2);
    // The list keeps both nodes with ID 4, and the lookup by ID answers with the one added last.
    // IndexOf tells them apart because it goes by node, not by ID.
    EXPECT_EQ(list.ItemByID(4), b);
    EXPECT_EQ(list.IndexOf(a), 0);
    EXPECT_EQ(list.IndexOf(b), 1);
    // Putting the node where it already sits changes nothing.
    list.SetItems(0, a);
    // The list holds the sole reference to a, so a replacement that let go of the old node before
    // taking the new one would bring the count to zero on the way.
    EXPECT_EQ(a->RefCount(), 1);
    TZerf2GraphicElement* stranger = newElement(u"PL", 9, u"0,0,1,1");
    // The test's own reference keeps the node alive through the failed Remove and through Clear.
    // The count runs 1, still 1 after Remove, 2 after Insert, and 1 again after Clear.
    Zerf2AddRef(stranger);
    EXPECT_EQ(list.Remove(stranger), -1);
    EXPECT_EQ(stranger->RefCount(), 1);
    list.Insert(0, stranger);
    EXPECT_EQ(list.GetItems(0), stranger);
    EXPECT_EQ(stranger->RefCount(), 2);
    list.Clear();
    EXPECT_EQ(stranger->RefCount(), 1);
    Zerf2ReleaseRef(stranger, true);
}

TEST(GraphList, ReleaseAllFreesNodesOthersStillHold) {
    TZerf2BasicGraphList list;
    TZerf2GraphicElement* a = newElement(u"PL", 1, u"0,0,1,1");
    list.Add(a);
    // With the list's own reference this makes three. The two taken here are not given back,
    // because ReleaseAll frees the node whatever its count; a must not be touched afterwards.
    Zerf2AddRef(a);
    Zerf2AddRef(a);
    list.ReleaseAll();
    EXPECT_EQ(list.Count(), 0);
}

// The list holds one attribute per class. Adding another pen puts it at the old pen's index, so
// the layer at 0 and the count of 2 stay as they were.
TEST(ActualAttributes, SecondPenReplacesTheFirstInPlace) {
    TZerf2ActualAttributesList list;
    auto* layer = new TZerf2Layer;
    auto* pen1 = new TZerf2Pen;
    auto* pen2 = new TZerf2Pen;
    // Without this extra reference pen1 could be gone once pen2 replaces it, and its count could
    // not be read below.
    Zerf2AddRef(pen1);
    list.Add(layer);
    list.Add(pen1);
    // Adding the pen that is already there returns its index and takes no further reference: the
    // count of 2 is the test's plus the list's.
    EXPECT_EQ(list.Add(pen1), 1);
    EXPECT_EQ(pen1->RefCount(), 2);
    EXPECT_EQ(list.Add(pen2), 1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.ItemByClass(TZerf2Pen::StaticClass()), pen2);
    EXPECT_EQ(pen1->RefCount(), 1);
    Zerf2ReleaseRef(pen1, true);
}

// The two small rectangles span 0,0 to 100,100 together, so a test against the bounds alone would
// wrongly accept 50,50. The point 150,50 lies outside even those bounds.
TEST(HitTest, FigureAnswersOnlyThroughItsChildren) {
    TZerf2FigureDefinition figure;
    figure.Elements().Add(newElement(u"RC", 1, u"0,0,10,10"));
    figure.Elements().Add(newElement(u"RC", 2, u"90,90,100,100"));
    TPaintParams params;
    EXPECT_TRUE(figure.PtIn(params, {5, 5}));
    EXPECT_FALSE(figure.PtIn(params, {50, 50})); // inside the bounds, in no child
    EXPECT_FALSE(figure.PtIn(params, {150, 50}));
    EXPECT_TRUE(figure.ElementByID(2)->PtIn(params, {95, 95}));
}

// Adds nothing to the base but the class query, and answers it with the inherited StaticClass, so
// the object reports the base's class.
class Value : public TZerf2CustomFieldData {
public:
    const TZerf2Class& ClassType() const override { return StaticClass(); }
};

// Follows one value slot through its changes. ClearModified is called between the steps so that
// each check sees just the state raised by the call before it.
TEST(FieldValue, VisibleTextAndModifiedStates) {
    Value v;
    v.SetValue(0, TVariant::Integer(1));
    EXPECT_TRUE(v.HasState(ds_Modified));
    v.ClearModified();
    v.SetValueVisible(0, u"jeden");
    EXPECT_TRUE(v.HasState(ds_ModifiedVisible));
    EXPECT_EQ(v.GetValueVisible(0), u"jeden");
    v.ClearModified();
    // Setting the same visible text again is no change, so the state cleared one line earlier
    // stays clear.
    v.SetValueVisible(0, u"jeden");
    EXPECT_FALSE(v.HasState(ds_ModifiedVisible));
    v.SetValue(0, TVariant::Double(1.0)); // equal as a variant
    EXPECT_FALSE(v.Modified());
    // Although the value counts as unchanged, SetValue still drops the visible text set by hand.
    // The text shown therefore falls back from "jeden" to the value's own "1".
    EXPECT_FALSE(v.HasState(ds_SetValueVisible));
    EXPECT_EQ(v.GetValueVisible(0), u"1");
    // With no formula set, the value's text stands in for it; after SetFormula the formula itself
    // comes back.
    EXPECT_EQ(v.GetFormula(0), u"1");
    v.SetFormula(0, u"=A+B");
    EXPECT_EQ(v.GetFormula(0), u"=A+B");
}

TEST(FormulData, GeneratedIDIsKept) {
    TZerf2FormulData d;
    // Kept as a copy, so the second call is compared with the first answer and not with itself. An
    // ID generated anew on each call would fail here.
    const std::u16string id = d.DocID();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(d.DocID(), id);
}

// The documents run B, A, C, A, so a missing text is asked for after a found one twice. Each time
// the label must end up empty and not go on showing the previous document's text.
TEST(FieldText, TextNotFoundForOneDocumentDoesNotStickToTheNext) {
    TZerf2FormulDesign design;
    TZerf2GraphicElement* label = newElement(u"LL", 7, u"0,0,1,1");
    label->SetFormulDesign(&design);
    // The label sits in no list, so the test holds the reference and gives it back at the end.
    Zerf2AddRef(label);
    design.TextProvider = [](int32_t id, const std::u16string& doc, std::u16string& text,
                             TRParamForFieldData&) {
        // For document A the provider returns false and leaves text untouched. The label has to
        // clear its text on that result itself.
        if (id != 7 || doc == u"A")
            return false;
        text = u"tekst " + doc;
        return true;
    };
    TPaintParams params;
    params.FormulDataID = u"B";
    label->UpdateTextAndParam(params);
    EXPECT_EQ(label->Text(), u"tekst B");
    params.FormulDataID = u"A";
    label->UpdateTextAndParam(params);
    EXPECT_EQ(label->Text(), u"");
    // The state raised by the failed lookup must not block the next one: document C still gets its
    // text below.
    EXPECT_TRUE(label->HasState(bgs_NoTextChange));
    params.FormulDataID = u"C";
    label->UpdateTextAndParam(params);
    EXPECT_EQ(label->Text(), u"tekst C");
    params.FormulDataID = u"A";
    label->UpdateTextAndParam(params);
    EXPECT_EQ(label->Text(), u"");
    Zerf2ReleaseRef(label, true);
}

// Loads a small document with the body inside a page and takes the first attribute read. The
// caller owns the result, and T must match the element in the body because the casts are
// unchecked.
template <class T> T* readAttribute(const std::u16string& body) {
    TZerf2Formuls m;
    EXPECT_TRUE(m.LoadFromText(u"<root><FDEF SYMBOL=\"A\"><GRAPHICS><PD ID=\"1\">" + body +
                               u"</PD></GRAPHICS></FDEF></root>"));
    auto* a = static_cast<T*>(m.Definitions(0)->Graphics()->AttributesRead().GetItems(0));
    // The attribute read belongs to m, which is destroyed on return, so a duplicate is handed out.
    auto* copy = static_cast<T*>(a->GetDuplicate(true));
    // The design goes away together with m; the copy must not keep pointing at it.
    copy->SetFormulDesign(nullptr);
    return copy;
}

TEST(Pen, StylesBuildPlainOrExtendedPens) {
    TPaintParams params;
    // The flag extended tells which of the two pen records Transform has to fill. An omitted width
    // reads as 100, while a written 0 stays 0. A numeric style is a set of bits: 3 is bits 0 and
    // 1, solid and dash.
    struct Case {
        const char16_t* xml;
        bool extended;
        uint32_t style;
        int32_t width;
    } cases[] = {
        {u"<PN><S>CLEAR</S></PN>", false, PS_NULL, 100},
        {u"<PN><S>DASH</S><W>20</W></PN>", true, PS_DASH | PS_GEOMETRIC, 20},
        {u"<PN><S>SOLID,ENDCAPFLAT</S></PN>", true, PS_SOLID | PS_ENDCAP_FLAT | PS_GEOMETRIC, 100},
        {u"<PN><S>3</S></PN>", false, PS_SOLID | PS_DASH, 100},
        {u"<PN><W>0</W></PN>", false, PS_SOLID, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.xml));
        std::unique_ptr<TZerf2Pen> pen(readAttribute<TZerf2Pen>(c.xml));
        pen->Transform(params);
        if (c.extended) {
            // An ASSERT and not an EXPECT, because the next lines dereference the pointer.
            ASSERT_NE(pen->ExtLogPen(), nullptr);
            EXPECT_EQ(pen->ExtLogPen()->elpPenStyle, c.style);
            EXPECT_EQ(pen->ExtLogPen()->elpWidth, static_cast<uint32_t>(c.width));
        } else {
            ASSERT_NE(pen->LogPen(), nullptr);
            EXPECT_EQ(pen->LogPen()->lopnStyle, c.style);
            EXPECT_EQ(pen->LogPen()->lopnWidth.X, c.width);
        }
    }
    std::unique_ptr<TZerf2Pen> three(readAttribute<TZerf2Pen>(u"<PN><S>3</S></PN>"));
    EXPECT_EQ(three->Style, (TZerf2PenStyles{psSolid, psDash}));
    TZerf2Pen plain;
    std::u16string name;
    TVariants values;
    bool isNull = false;
    // On a default pen the call succeeds and reports the missing value through isNull, so callers
    // have to look at both.
    ASSERT_TRUE(plain.GetParamValues(3, name, values, isNull));
    EXPECT_TRUE(isNull);
    // The unknown name makes the call return false, yet the 2 beside it is still applied: bit 1
    // gives dash, and solid is no longer in the set.
    EXPECT_FALSE(plain.AddParamValues(u"S", {TVariant::String(u"WAVY"), TVariant::Integer(2)}));
    EXPECT_EQ(plain.Style, (TZerf2PenStyles{psDash}));
    TZerf2Scaler negative(-1, -1);
    // Scaling the default width of 100 by -1 would give -100; the width stops at 0 instead.
    plain.ScaleSize(negative);
    EXPECT_EQ(plain.Width, 0);
}

TEST(Font, NameAndWeight) {
    TZerf2Font f;
    // The ending " CE" is cut off only in capitals; the lower-case form below stays part of the
    // name.
    f.SetFontName(u"Arial CE");
    EXPECT_EQ(f.FontName(), u"Arial");
    f.SetFontName(u"Arial ce");
    EXPECT_EQ(f.FontName(), u"Arial ce");
    // Weights are mapped when read: 0 and 1000 give 100, 33468 gives 700 with either sign, and 400
    // passes through.
    for (auto [stored, read] :
         {std::pair{0, 100}, {1000, 100}, {33468, 700}, {-33468, 700}, {400, 400}}) {
        f.SetWeight(stored);
        EXPECT_EQ(f.Weight(), read) << stored;
    }
    // The number 3 stands here for one style, strike-out, and not for a set of bits as in the
    // pen's S.
    EXPECT_TRUE(f.AddParamValues(u"S", {TVariant::String(u"B"), TVariant::Integer(3)}));
    EXPECT_TRUE(f.HasStyle(fsBold));
    EXPECT_TRUE(f.HasStyle(fsStrikeOut));
    EXPECT_FALSE(f.AddParamValues(u"S", {TVariant::String(u"Underline")}));
}

// The name the register knows is "Vartical", matched without regard to case, and "VERTICAL" is
// refused. The key may be S or STYLE.
TEST(Brush, StyleNamesAsRegistered) {
    TZerf2Brush b;
    EXPECT_FALSE(b.AddParamValues(u"S", {TVariant::String(u"VERTICAL")}));
    for (const char16_t* n : {u"Vartical", u"VARTICAL", u"vartical"}) {
        TZerf2Brush v;
        EXPECT_TRUE(v.AddParamValues(u"STYLE", {TVariant::String(n)}));
        EXPECT_EQ(v.Style, bsVertical);
    }
    // Both start at a value that is neither expected result, which proves that the call writes
    // them.
    uint32_t style = 9, hatch = 9;
    BrushStyleToWindows(bsDiagCross, style, hatch);
    EXPECT_EQ(style, BS_HATCHED);
    EXPECT_EQ(hatch, HS_DIAGCROSS);
}

TEST(Attributes, PaintRecordsWhatChanged) {
    TZerf2MetaGraphic meta;
    TPaintParams params;
    params.MetaGraphic = &meta;
    TZerf2Layer layer;
    layer.Symbol = u"dt";
    layer.Paint(params);
    TZerf2Font font;
    font.Color = 255;
    font.Paint(params);
    TZerf2Brush brush;
    brush.Paint(params); // solid black: what a new list already assumes
    TZerf2InternalFont logo;
    TLogFont lf;
    lf.lfFaceName = u"zoq logo";
    lf.lfCharSet = 2;
    logo.SetLogFont(lf);
    // SetLogFont does not keep the character set it was given for this font: the 2 comes back as
    // DEFAULT_CHARSET.
    EXPECT_EQ(logo.LogFont().lfCharSet, DEFAULT_CHARSET);
    logo.Paint(params);
    // The layer and the two fonts make one record each; the brush adds none because it changes
    // nothing.
    EXPECT_EQ(meta.RecordCount(), 3);
}

} // namespace
} // namespace vimo::zerf2
