/*
 * Keeps a form's graphics in memory: builds them from XML, records pages into a meta graphic and
 * writes the whole back to XML. TZerf2FormulDesign holds figures, pages, attributes and correction
 * sets, plus one field section. While reading, an attribute becomes current and is handed to the
 * elements after it, so document order matters, and DesignWriter keeps to that order. Parameters
 * are stored under the class register's codes, and reading, copying and writing all work on that
 * store. Clone pages have no elements of their own and answer with those of their source page.
 */
#include "desktop/printlayout/Zerf2Design.h"

#include "desktop/printlayout/Zerf2FieldsCorrect.h"

#include "desktop/printlayout/Zerf2GraphicAttributes.h"
#include "desktop/printlayout/Zerf2MetaGraphic.h"
#include "desktop/printlayout/Zerf2PagePainter.h"
#include "desktop/printlayout/Zerf2Params.h"
#include "desktop/printlayout/Zerf2XML.h"
#include "platform/CNumbers.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

namespace vimo::zerf2 {

namespace {

std::string u8(const std::u16string& s) {
    return utf16ToUtf8(s);
}

std::u16string fmt(const char* format, double v) {
    char buf[64];
    FormatC(buf, sizeof buf, format, v);
    return utf8ToUtf16(buf);
}

std::u16string valueText(const TVariant& v) {
    switch (v.Type) {
    case vtInteger:
        return utf8ToUtf16(std::to_string(v.Int));
    case vtBoolean:
        return v.Int ? u"1" : u"0";
    case vtSingle:
    case vtDouble:
        // Seventeen significant digits are enough for a double to be read back as the same number.
        return fmt("%.17g", v.Real);
    case vtCurrency: {
        const int64_t a = v.Int < 0 ? -v.Int : v.Int;
        char buf[48];
        std::snprintf(buf, sizeof buf, "%s%lld,%04lld", v.Int < 0 ? "-" : "",
                      static_cast<long long>(a / 10000), static_cast<long long>(a % 10000));
        return utf8ToUtf16(buf);
    }
    case vtDate: {
        // Day count since 30 December 1899 back to yyyy-mm-dd.
        const int64_t z = static_cast<int64_t>(v.Real) - 25569 + 719468;
        // z counts days from 1 March of year 0, which puts the leap day at the end of a counted
        // year, and an era is 400 years of 146097 days. For day 36526, z is 730425, era 4, doe
        // 146037, yoe 399 and doy 306; that gives mp 10, d 1, m 1 and y 2000, printed as
        // 2000-01-01. Subtracting 146096 makes the division round down for a negative z.
        const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
        const int64_t doe = z - era * 146097;
        const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const int64_t mp = (5 * doy + 2) / 153;
        const int64_t d = doy - (153 * mp + 2) / 5 + 1;
        const int64_t m = mp < 10 ? mp + 3 : mp - 9;
        // Counted years begin in March, so January and February belong to the next calendar year.
        const int64_t y = yoe + era * 400 + (m <= 2);
        char buf[80];
        std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld", static_cast<long long>(y),
                      static_cast<long long>(m), static_cast<long long>(d));
        return utf8ToUtf16(buf);
    }
    case vtString:
        // A string is quoted as a comma-text item, so a comma inside it does not split the list
        // that ParamText builds.
        return QuoteCommaItem(v.Str);
    default:
        return {};
    }
}

void setText(pugi::xml_node e, const std::u16string& text) {
    e.append_child(pugi::node_pcdata).set_value(u8(text).c_str());
}

// Only the node's name is converted to capitals, so a and b must be given in capitals.
bool isAttrName(pugi::xml_node n, const char* a, const char* b) {
    const std::u16string up = toUpperPl(NodeNameOf(n));
    return up == utf8ToUtf16(a) || up == utf8ToUtf16(b);
}

// Text that is not a number gives 0, the value that the rest of the code treats as having no ID.
int32_t intOf(const std::u16string& s) {
    int32_t v = 0;
    return TryStrToIntOrHexText(s, v) ? v : 0;
}

// An object made by a register that nothing took: freed here.
void dropUnheld(TZerf2Basic* obj) {
    // A count above zero means that a list or a pointer holds the object, and then its last holder
    // frees it.
    if (obj && obj->RefCount() <= 0)
        delete obj;
}

} // namespace

// With wholeText only the first value is written, as it stands between quotes, and an empty list
// gives an empty pair of quotes. Otherwise the values are joined with commas, so the integers 10
// and 20 become 10,20.
std::u16string ParamText(const TVariants& values, bool wholeText) {
    if (wholeText)
        return u"\"" + (values.empty() ? std::u16string() : values[0].AsString()) + u"\"";
    std::u16string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i)
            out += u',';
        out += valueText(values[i]);
    }
    return out;
}

void WriteParams(TZerf2Basic& node, pugi::xml_node element) {
    // Stored parameters start at index 1; index 0 is left to the base class. The walk ends at the
    // first index the node refuses, while a null parameter is passed over without ending it, which
    // is how a field's symbol is left out.
    for (int32_t i = 1; i < 10000; ++i) {
        std::u16string name;
        TVariants values;
        bool isNull = false;
        if (!node.GetParamValues(i, name, values, isNull))
            break;
        if (isNull || name.empty())
            continue;
        pugi::xml_node c = element.append_child(u8(name).c_str());
        // IsWholeTextKey compares with names in capitals, hence the conversion of the name.
        setText(c, ParamText(values, node.IsWholeTextKey(toUpperPl(name))));
    }
}

// ---- parameter nodes

bool TZerf2ParamNode::storeParam(const TZerf2Basic& self, const TZerf2ClassesRegister& reg,
                                 const std::u16string& symbol, const TVariants& values) {
    // The name is translated into the register's code for this object's class. Code 0 means that
    // the class does not know the name; nothing is stored then and the caller learns it from
    // false.
    const int32_t code = reg.ValueIDByName(self.ClassType(), symbol);
    if (code == 0)
        return false;
    Params.Set(code, values);
    return true;
}

// The index is 1-based while Params is 0-based. The name comes from the register by the stored
// code, so a parameter is written back under the register's name and not under the spelling it was
// read with.
bool TZerf2ParamNode::storedParam(const TZerf2Basic& self, const TZerf2ClassesRegister& reg,
                                  int32_t index, std::u16string& symbol, TVariants& values,
                                  bool& isNull) const {
    if (index < 1 || index > Params.Count())
        return false;
    const TZerf2Param& p = Params.At(index - 1);
    symbol = reg.ValueNameByID(self.ClassType(), p.Code);
    values = p.Values;
    isNull = false;
    return true;
}

// Null is answered for a name that the class does not know, so callers test the pointer, and then
// the list's size, before they take a value.
const TVariants* TZerf2ParamNode::Param(const TZerf2Basic& self, const TZerf2ClassesRegister& reg,
                                        const std::u16string& name) const {
    const int32_t code = reg.ValueIDByName(self.ClassType(), name);
    return code ? Params.Get(code) : nullptr;
}

// ---- graphic elements

const TZerf2Class& TZerf2GraphicElement::StaticClass() {
    // The empty third member leaves this class without a creator; an element is made through the
    // class held in FKind, as GetDuplicate does.
    static const TZerf2Class c{u"TZerf2GraphicElement", &TZerf2BasicGraph::StaticClass(), {}};
    return c;
}

TZerf2GraphicElement::~TZerf2GraphicElement() = default;

// The ID is left to the base class. An empty list is accepted but stores nothing, so an earlier
// value of the key stays, and an unknown name answers false. The transform flag is cleared in both
// of these cases too.
bool TZerf2GraphicElement::AddParamValues(const std::u16string& symbol, const TVariants& values) {
    if (toUpperPl(symbol) == u"ID")
        return TZerf2BasicGraph::AddParamValues(symbol, values);
    Exclude(bgs_transform);
    if (values.empty())
        return true;
    if (!storeParam(*this, GraphicClassesRegister(), symbol, values))
        return false;
    // FText repeats the first value of the text parameter. GetDuplicate copies both, so they stay
    // in step.
    if (FWholeText && IsWholeTextKey(toUpperPl(symbol)))
        FText = values[0].AsString();
    return true;
}

bool TZerf2GraphicElement::GetParamValues(int32_t index, std::u16string& symbol, TVariants& values,
                                          bool& isNull) {
    if (index == 0)
        return TZerf2BasicGraph::GetParamValues(index, symbol, values, isNull);
    return storedParam(*this, GraphicClassesRegister(), index, symbol, values, isNull);
}

bool TZerf2GraphicElement::IsWholeTextKey(const std::u16string& upperName) const {
    return FWholeText && (upperName == u"TEXT" || upperName == u"TX");
}

void TZerf2GraphicElement::AddErr(const std::u16string& errText) {
    if (FormulDesign())
        FormulDesign()->AddErr(errText);
}

// Children named ATTR or A list attribute IDs, and the other children are parameters. The IDs are
// looked up among the attributes read so far, so a list can point back in the document but not
// forward. Numbers that are not positive or that match no attribute are passed over.
bool TZerf2GraphicElement::LoadFromNode(TZerf2XMLParser&, pugi::xml_node actualNode) {
    bool present = false;
    const std::u16string id = AttributeText(actualNode, "ID", &present);
    if (present)
        SetID(intOf(id));
    for (pugi::xml_node c = actualNode.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        if (!isAttrName(c, "ATTR", "A")) {
            LoadParamsFromNode(c, GraphicClassesRegister());
            continue;
        }
        std::u16string text;
        if (!NodeValue(c, text) || !FormulDesign())
            continue;
        for (const std::u16string& item : SplitCommaText(text)) {
            const int32_t attrID = intOf(item);
            if (attrID <= 0)
                continue;
            if (TZerf2BasicGraph* a = FormulDesign()->AttributesRead().ItemByID(attrID))
                FAttributes.Add(a);
        }
    }
    return true;
}

bool TZerf2GraphicElement::CheckPaint(TPaintParams&) {
    return !HasState(bgs_hide);
}

int32_t TZerf2GraphicElement::paramInt(const char16_t* name, int32_t fallback) const {
    const TVariants* v = param(name);
    return v && !v->empty() ? (*v)[0].AsInteger() : fallback;
}

// Numbers are taken in pairs and an odd last one is ignored, so 1,2,3,4,5 gives the points (1,2)
// and (3,4).
TPoints TZerf2GraphicElement::paramPoints(const char16_t* name) const {
    TPoints points;
    if (const TVariants* v = param(name))
        for (size_t k = 0; k + 1 < v->size(); k += 2)
            points.push_back({(*v)[k].AsInteger(), (*v)[k + 1].AsInteger()});
    return points;
}

// Stores the points in the form that paramPoints reads: (1,2) and (3,4) become 1,2,3,4.
void TZerf2GraphicElement::setParamPoints(const char16_t* name, const TPoints& points) {
    TVariants values;
    for (const TPoint& p : points) {
        values.push_back(TVariant::Integer(p.X));
        values.push_back(TVariant::Integer(p.Y));
    }
    // This goes straight to the store and not through AddParamValues, and the answer is not looked
    // at, so the name must be one that the element's class knows.
    storeParam(*this, GraphicClassesRegister(), name, values);
    Exclude(bgs_transform);
}

// Answers 0 when the element has no pen among its attributes.
int32_t TZerf2GraphicElement::penWidth() const {
    auto* pen = dynamic_cast<TZerf2Pen*>(FAttributes.ItemByClass(TZerf2Pen::StaticClass()));
    return pen ? pen->Width : 0;
}

// Without copy the element itself is answered, so there is nothing new to free. A copy gets its
// own parameters but shares the attribute objects, so a change to an attribute shows in both. A
// copy starts unheld: the caller must add a reference or put it into a list.
TZerf2BasicGraph* TZerf2GraphicElement::GetDuplicate(bool copy) {
    if (!copy)
        return this;
    // The element's own kind makes the copy, so that the copy behaves as the element.
    auto* d = static_cast<TZerf2GraphicElement*>(FKind.Create());
    d->SetFormulDesign(FormulDesign());
    d->SetID(ID());
    d->Params = Params;
    d->FText = FText;
    for (int32_t i = 0; i < FAttributes.Count(); ++i)
        d->FAttributes.Add(FAttributes.GetItems(i));
    return d;
}

// PointsBoundsRect takes the index of the last point, hence the size minus one, which is -1 for an
// element without points.
void TZerf2GraphicElement::GetRect(TPaintParams& params, bool useTransformate, TRect& rect) {
    TPoints points;
    GetPoints(params, useTransformate, points, false);
    rect = PointsBoundsRect(points, static_cast<int32_t>(points.size()) - 1);
}

// The first coordinate parameter in stored order decides. R or RC needs four numbers and becomes
// the points of a rectangle; with fewer it is passed over and the search goes on. XY gives one
// point for each pair, or with onlyRect the rectangle around them. When nothing fits, points stays
// empty, which Paint takes as no shape to record.
void TZerf2GraphicElement::GetPoints(TPaintParams&, bool, TPoints& points, bool onlyRect) {
    points.clear();
    const auto& reg = GraphicClassesRegister();
    for (int32_t i = 0; i < Params.Count(); ++i) {
        const TZerf2Param& p = Params.At(i);
        const std::u16string name = reg.ValueNameByID(FKind, p.Code);
        if ((name == u"R" || name == u"RC") && p.Values.size() >= 4) {
            const TRect r{p.Values[0].AsInteger(), p.Values[1].AsInteger(), p.Values[2].AsInteger(),
                          p.Values[3].AsInteger()};
            RectToPoints(r, false, points);
            return;
        }
        if (name == u"XY") {
            for (size_t k = 0; k + 1 < p.Values.size(); k += 2)
                points.push_back({p.Values[k].AsInteger(), p.Values[k + 1].AsInteger()});
            if (onlyRect && !points.empty()) {
                const TRect r = PointsBoundsRect(points, static_cast<int32_t>(points.size()) - 1);
                RectToPoints(r, false, points);
            }
            return;
        }
    }
}

// MovePosition, Rotate and ScaleSize all work through here: the values of each coordinate
// parameter are copied, changed pair by pair and stored under the same code. With an offset of
// (5,0) the rectangle 10,20,30,40 becomes 15,20,35,40. The names tested must be the ones GetPoints
// reads, or a shape would be drawn from coordinates that were not changed.
void TZerf2GraphicElement::changePoints(const std::function<void(TPoint&)>& change) {
    const auto& reg = GraphicClassesRegister();
    for (int32_t i = 0; i < Params.Count(); ++i) {
        const TZerf2Param& p = Params.At(i);
        const std::u16string name = reg.ValueNameByID(FKind, p.Code);
        if (name != u"R" && name != u"RC" && name != u"XY")
            continue;
        TVariants values = p.Values;
        for (size_t k = 0; k + 1 < values.size(); k += 2) {
            TPoint pt{values[k].AsInteger(), values[k + 1].AsInteger()};
            change(pt);
            values[k] = TVariant::Integer(pt.X);
            values[k + 1] = TVariant::Integer(pt.Y);
        }
        Params.Set(p.Code, values);
    }
}

void TZerf2GraphicElement::MovePosition(TPoint offset) {
    changePoints([offset](TPoint& p) {
        p.X += offset.X;
        p.Y += offset.Y;
    });
}

void TZerf2GraphicElement::Rotate(TPoint rotatePoint, int32_t angle) {
    changePoints([rotatePoint, angle](TPoint& p) { RotatePoint(p, rotatePoint, angle); });
}

// The scaled coordinates replace the stored ones, so scale a duplicate when the original measures
// are still needed.
void TZerf2GraphicElement::ScaleSize(const TZerf2Scaler& scaler) {
    changePoints([&scaler](TPoint& p) { p = scaler.LogToPix(p); });
}

// Attributes are recorded before the shape so that they apply to it. The shape is chosen by the
// register key of FKind: PL, PG, RC or EL. A kind with another key records its attributes here and
// no shape, and an element without points stops before the choice.
void TZerf2GraphicElement::Paint(TPaintParams& params) {
    TZerf2MetaGraphic* meta = params.MetaGraphic;
    if (!meta)
        return;
    for (int32_t i = 0; i < FAttributes.Count(); ++i)
        if (TZerf2BasicGraph* a = FAttributes.GetItems(i))
            a->Paint(params);
    TPoints points;
    GetPoints(params, false, points, false);
    if (points.empty())
        return;
    const std::u16string key = GraphicClassesRegister().KeyNameByClass(FKind);
    if (key == u"PL")
        meta->PolyLine(points);
    else if (key == u"PG")
        meta->Polygon(points);
    else if (key == u"RC" || key == u"EL") {
        // After Rotate the stored corners may have changed places, so the bounds are taken anew
        // and passed on as the left top and right bottom corners.
        const TRect r = PointsBoundsRect(points, static_cast<int32_t>(points.size()) - 1);
        const TPoints corners{{r.Left, r.Top}, {r.Right, r.Bottom}};
        if (key == u"RC")
            meta->Rectangle(corners);
        else
            meta->Ellipse(corners);
    }
}

// ---- figures and pages

const TZerf2Class& TZerf2FigureDefinition::StaticClass() {
    // There is one such object for the class, and the readers compare its address to tell exactly
    // this class from one derived from it.
    static const TZerf2Class c{u"TZerf2FigureDefinition", &TZerf2BasicGraph::StaticClass(), [] {
                                   return static_cast<TZerf2Basic*>(new TZerf2FigureDefinition);
                               }};
    return c;
}

TZerf2FigureDefinition::~TZerf2FigureDefinition() = default;

void TZerf2FigureDefinition::AddErr(const std::u16string& errText) {
    if (FormulDesign())
        FormulDesign()->AddErr(errText);
}

// The children are read through the design, because it keeps the current attributes and the list
// that nested figures go to. This figure counts as depth 0. Without a design only the ID is read.
bool TZerf2FigureDefinition::LoadFromNode(TZerf2XMLParser& parser, pugi::xml_node actualNode) {
    if (FormulDesign())
        FormulDesign()->ReadFigureChildren(parser, actualNode, *this, 0);
    bool present = false;
    const std::u16string id = AttributeText(actualNode, "ID", &present);
    if (present)
        SetID(intOf(id));
    return true;
}

void TZerf2FigureDefinition::SetElements(int32_t index, TZerf2BasicGraph* node) {
    FElements.SetItems(index, node);
}

TZerf2BasicGraph* TZerf2FigureDefinition::GetElements(int32_t index) const {
    return FElements.GetItems(index);
}

// Joins the bounds of the elements. A rectangle of four zeros counts as no extent and is left out,
// as it would otherwise pull the result towards the origin. Bounds 10,20,30,40 and 5,25,20,60 give
// 5,20,30,60; with no usable element the result stays all zeros.
void TZerf2FigureDefinition::GetRect(TPaintParams& params, bool useTransformate, TRect& rect) {
    bool first = true;
    rect = {};
    for (int32_t i = 0; i < FElements.Count(); ++i) {
        TRect r;
        FElements.GetItems(i)->GetRect(params, useTransformate, r);
        if (r == TRect{})
            continue;
        if (first) {
            rect = r;
            first = false;
            continue;
        }
        rect = {std::min(rect.Left, r.Left), std::min(rect.Top, r.Top),
                std::max(rect.Right, r.Right), std::max(rect.Bottom, r.Bottom)};
    }
}

void TZerf2FigureDefinition::GetPoints(TPaintParams& params, bool useTransformate, TPoints& points,
                                       bool) {
    TRect r;
    GetRect(params, useTransformate, r);
    RectToPoints(r, false, points);
}

// Each element first takes its text, then its correction is looked up by ID, and only then is it
// asked whether it may be painted. An element with ID 0 is not looked up, so it stays where the
// definition puts it.
void TZerf2FigureDefinition::Paint(TPaintParams& params) {
    if (!CheckPaint(params))
        return;
    // Through the virtual access, so that a clone records its source's elements.
    for (int32_t i = 0; i < ElementCount(); ++i) {
        TZerf2BasicGraph* e = GetElements(i);
        // An element bound to a field takes the field's text of the recorded document.
        e->UpdateTextAndParam(params);
        TZerf2IDBasic* found = params.CorrectPositionsList && e->ID() != 0
                                   ? params.CorrectPositionsList->ItemByID(e->ID())
                                   : nullptr;
        auto* correction = dynamic_cast<TCorrectPositionElement*>(found);
        if (!correction) {
            if (e->CheckPaint(params))
                e->Paint(params);
            continue;
        }
        // The correction is applied to a duplicate, so the definition keeps its own position for
        // the next document. The duplicate is taken from the element as it stands now, so the text
        // update above must come first.
        TZerf2BasicGraph* copy = e->GetDuplicate(true);
        // A duplicate starts unheld; this is the reference that the release after painting gives
        // up, which frees the copy.
        Zerf2AddRef(copy);
        copy->SetID(e->ID());
        ApplyCorrectPosition(*copy, *correction);
        if (copy->CheckPaint(params))
            copy->Paint(params);
        Zerf2ReleaseRef(copy, true);
    }
}

// Works on the elements that GetElements answers, as do Rotate and ScaleSize, so for a clone page
// the change lands on the source page's elements.
void TZerf2FigureDefinition::MovePosition(TPoint offset) {
    for (int32_t i = 0; i < ElementCount(); ++i)
        GetElements(i)->MovePosition(offset);
}

void TZerf2FigureDefinition::Rotate(TPoint rotatePoint, int32_t angle) {
    for (int32_t i = 0; i < ElementCount(); ++i)
        GetElements(i)->Rotate(rotatePoint, angle);
}

void TZerf2FigureDefinition::ScaleSize(const TZerf2Scaler& scaler) {
    for (int32_t i = 0; i < ElementCount(); ++i)
        GetElements(i)->ScaleSize(scaler);
}

// The copy is deep as far as the elements: each is duplicated, while graphic elements go on
// sharing their attributes with the originals.
TZerf2BasicGraph* TZerf2FigureDefinition::GetDuplicate(bool copy) {
    if (!copy)
        return this;
    auto* d = static_cast<TZerf2FigureDefinition*>(ClassType().Create());
    d->SetFormulDesign(FormulDesign());
    d->SetID(ID());
    for (int32_t i = 0; i < ElementCount(); ++i)
        d->FElements.Add(GetElements(i)->GetDuplicate(true));
    return d;
}

// The elements are cleared but stay in the list.
void TZerf2FigureDefinition::Clear() {
    TZerf2BasicGraph::Clear();
    for (int32_t i = 0; i < FElements.Count(); ++i)
        FElements.GetItems(i)->Clear();
}

const TZerf2Class& TZerf2PageDefinition::StaticClass() {
    static const TZerf2Class c{u"TZerf2PageDefinition", &TZerf2FigureDefinition::StaticClass(),
                               [] { return static_cast<TZerf2Basic*>(new TZerf2PageDefinition); }};
    return c;
}

// A page value is kept twice: in Params, which writing reads, and in a typed member. Setting a
// typed member directly therefore does not reach the written XML. As with elements, an empty list
// is accepted and stores nothing.
bool TZerf2PageDefinition::AddParamValues(const std::u16string& symbol, const TVariants& values) {
    if (toUpperPl(symbol) == u"ID")
        return TZerf2BasicGraph::AddParamValues(symbol, values);
    Exclude(bgs_transform);
    if (values.empty())
        return true;
    if (!storeParam(*this, GraphicClassesRegister(), symbol, values))
        return false;
    auto margins = [&values](TRect& r) {
        // With fewer than four numbers the remaining sides keep their earlier values, so 10,20
        // sets the left and top sides alone.
        int32_t* sides[] = {&r.Left, &r.Top, &r.Right, &r.Bottom};
        for (size_t i = 0; i < 4 && i < values.size(); ++i)
            *sides[i] = values[i].AsInteger();
    };
    switch (ValueIDByName(symbol)) {
    case 1:
        margins(DefaultPrintMargins);
        break;
    case 2:
        margins(DefaultPrintMarginsForDualMode);
        break;
    case 3:
        CloneMax = values[0].AsInteger();
        break;
    case 4:
        // The earlier points are dropped first, so a repeated parameter replaces the rectangle and
        // does not extend it. GetRect uses it only when at least two points were given.
        PageRect.clear();
        for (size_t k = 0; k + 1 < values.size(); k += 2)
            PageRect.push_back({values[k].AsInteger(), values[k + 1].AsInteger()});
        break;
    case 5:
        DefaultPrintRotateAngle = values[0].AsInteger();
        break;
    case 6:
        DefaultPrintRotateAngleForDualMode = values[0].AsInteger();
        break;
    default:
        break;
    }
    return true;
}

// A new page is made in both cases. With copy false the elements answer themselves, so both pages
// hold the same element objects and moving one there moves it in both. The typed members are
// copied beside Params because assigning Params does not run AddParamValues.
TZerf2BasicGraph* TZerf2PageDefinition::GetDuplicate(bool copy) {
    auto* d = static_cast<TZerf2PageDefinition*>(ClassType().Create());
    d->SetFormulDesign(FormulDesign());
    d->SetID(ID());
    d->Params = Params;
    d->CloneMax = CloneMax;
    d->DefaultPrintMargins = DefaultPrintMargins;
    d->DefaultPrintMarginsForDualMode = DefaultPrintMarginsForDualMode;
    d->DefaultPrintRotateAngle = DefaultPrintRotateAngle;
    d->DefaultPrintRotateAngleForDualMode = DefaultPrintRotateAngleForDualMode;
    d->PageRect = PageRect;
    for (int32_t i = 0; i < FElements.Count(); ++i)
        d->FElements.Add(FElements.GetItems(i)->GetDuplicate(copy));
    return d;
}

// The page's own rectangle goes before the bounds of its elements once it has two points. They are
// taken as the left top and right bottom corners, without sorting.
void TZerf2PageDefinition::GetRect(TPaintParams& params, bool useTransformate, TRect& rect) {
    if (PageRect.size() >= 2) {
        rect = {PageRect[0].X, PageRect[0].Y, PageRect[1].X, PageRect[1].Y};
        return;
    }
    TZerf2FigureDefinition::GetRect(params, useTransformate, rect);
}

// Follows the same choice as GetRect, so that both describe the same area.
void TZerf2PageDefinition::GetPoints(TPaintParams& params, bool useTransformate, TPoints& points,
                                     bool onlyRect) {
    if (PageRect.size() >= 2) {
        RectToPoints({PageRect[0].X, PageRect[0].Y, PageRect[1].X, PageRect[1].Y}, false, points);
        return;
    }
    TZerf2FigureDefinition::GetPoints(params, useTransformate, points, onlyRect);
}

const TZerf2Class& TZerf2ClonePageDefinition::StaticClass() {
    static const TZerf2Class c{
        u"TZerf2ClonePageDefinition", &TZerf2PageDefinition::StaticClass(),
        [] { return static_cast<TZerf2Basic*>(new TZerf2ClonePageDefinition); }};
    return c;
}

// The clone holds a counted reference to its source and gives it up here; the source lives on
// while a list or another clone holds it.
TZerf2ClonePageDefinition::~TZerf2ClonePageDefinition() {
    Zerf2ReleaseRef(FSource, true);
}

// A clone given as the source is replaced by its own source, so clones do not form chains and each
// points straight at a real page. Null detaches the clone from its source.
void TZerf2ClonePageDefinition::SetSourcePageDefinition(TZerf2PageDefinition* page) {
    if (page == FSource)
        return;
    if (auto* clone = dynamic_cast<TZerf2ClonePageDefinition*>(page))
        page = clone->SourcePageDefinition();
    // The new reference is added before the old one is released. After the step above page may
    // equal FSource, and releasing first could free the very page that is about to be kept.
    Zerf2AddRef(page);
    Zerf2ReleaseRef(FSource, true);
    FSource = page;
}

// Without a source the answer is null and ElementCount is 0, so loops over the elements do
// nothing.
TZerf2BasicGraph* TZerf2ClonePageDefinition::GetElements(int32_t index) const {
    return FSource ? FSource->GetElements(index) : nullptr;
}

TZerf2BasicGraph* TZerf2ClonePageDefinition::ElementByID(int32_t id) const {
    return FSource ? FSource->ElementByID(id) : nullptr;
}

int32_t TZerf2ClonePageDefinition::ElementCount() const {
    return FSource ? FSource->ElementCount() : 0;
}

// This clears the elements of the source page, and with them what its other clones show.
void TZerf2ClonePageDefinition::Clear() {
    if (FSource)
        FSource->Clear();
}

void TZerf2ClonePageDefinition::GetPoints(TPaintParams& params, bool useTransformate,
                                          TPoints& points, bool) {
    points.clear();
    if (FSource)
        FSource->GetPoints(params, useTransformate, points, false);
}

void TZerf2ClonePageDefinition::GetRect(TPaintParams& params, bool useTransformate, TRect& rect) {
    rect = {};
    if (FSource)
        FSource->GetRect(params, useTransformate, rect);
}

// The source is duplicated as well, so the new clone does not depend on the old source page. With
// copy false the two source pages still share their element objects.
TZerf2BasicGraph* TZerf2ClonePageDefinition::GetDuplicate(bool copy) {
    auto* d = new TZerf2ClonePageDefinition;
    d->SetFormulDesign(FormulDesign());
    d->SetID(ID());
    if (FSource) {
        auto* source = static_cast<TZerf2PageDefinition*>(FSource->GetDuplicate(copy));
        d->SetSourcePageDefinition(source);
        // The setter holds the new source by now, so this frees it only if the setter did not take
        // it.
        dropUnheld(source);
    }
    return d;
}

bool TZerf2PageDefinition::GetParamValues(int32_t index, std::u16string& symbol, TVariants& values,
                                          bool& isNull) {
    if (index == 0)
        return TZerf2BasicGraph::GetParamValues(index, symbol, values, isNull);
    return storedParam(*this, GraphicClassesRegister(), index, symbol, values, isNull);
}

// ---- field definitions

const TZerf2Class& TZerf2FieldDefinition::StaticClass() {
    static const TZerf2Class c{u"TZerf2FieldDefinition", &TZerf2BasicGraph::StaticClass(), {}};
    return c;
}

void TZerf2FieldDefinition::AddErr(const std::u16string& errText) {
    if (FormulDesign())
        FormulDesign()->AddErr(errText);
}

// The value with ID 1 is the symbol; it is kept in FSymbol as well as among the parameters.
bool TZerf2FieldDefinition::AddParamValues(const std::u16string& symbol, const TVariants& values) {
    if (toUpperPl(symbol) == u"ID")
        return TZerf2BasicGraph::AddParamValues(symbol, values);
    Exclude(bgs_transform);
    if (values.empty())
        return true;
    if (!storeParam(*this, GraphicClassesRegister(), symbol, values))
        return false;
    if (ValueIDByName(symbol) == 1)
        FSymbol = values[0].AsString();
    return true;
}

// The symbol, code 1, is reported as null so that WriteParams skips it;
// TZerf2FormulDesign::WriteTo writes it as the S attribute. It still takes up its index, so the
// indexes go on matching the positions in Params.
bool TZerf2FieldDefinition::GetParamValues(int32_t index, std::u16string& symbol, TVariants& values,
                                           bool& isNull) {
    if (index == 0)
        return TZerf2BasicGraph::GetParamValues(index, symbol, values, isNull);
    if (!storedParam(*this, GraphicClassesRegister(), index, symbol, values, isNull))
        return false;
    // The symbol travels as an attribute.
    if (Params.At(index - 1).Code == 1)
        isNull = true;
    return true;
}

// The long attribute SYMBOL is tried before the short S, and with neither of them FSymbol keeps
// its value. The child elements are all read as parameters.
bool TZerf2FieldDefinition::LoadFromNode(TZerf2XMLParser&, pugi::xml_node actualNode) {
    bool present = false;
    const std::u16string id = AttributeText(actualNode, "ID", &present);
    if (present)
        SetID(intOf(id));
    std::u16string symbol = AttributeText(actualNode, "SYMBOL", &present);
    if (!present)
        symbol = AttributeText(actualNode, "S", &present);
    if (present)
        FSymbol = symbol;
    for (pugi::xml_node c = actualNode.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            LoadParamsFromNode(c, GraphicClassesRegister());
    return true;
}

// One field may name several graphic elements. FieldByGraphicID builds its map from this list,
// which is empty when the field has no GID.
std::vector<int32_t> TZerf2FieldDefinition::GraphicIDs() const {
    std::vector<int32_t> out;
    if (const TVariants* v = Param(*this, GraphicClassesRegister(), u"GID"))
        for (const TVariant& x : *v)
            out.push_back(x.AsInteger());
    return out;
}

const TZerf2Class& TZerf2DataFieldsDefinitions::StaticClass() {
    static const TZerf2Class c{
        u"TZerf2DataFieldsDefinitions", &TZerf2BasicGraph::StaticClass(),
        [] { return static_cast<TZerf2Basic*>(new TZerf2DataFieldsDefinitions); }};
    return c;
}

// A child for which the register makes no object is read as a parameter of the section. An object
// that is not a field definition is reported and dropped, so what this reader adds to the list is
// fields only, and the static casts in the lookups below rely on that.
bool TZerf2DataFieldsDefinitions::LoadFromNode(TZerf2XMLParser& parser, pugi::xml_node actualNode) {
    for (pugi::xml_node c = actualNode.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        TZerf2Basic* obj = GraphicClassesRegister().CreateByKeyName(NodeNameOf(c));
        if (!obj) {
            LoadParamsFromNode(c, GraphicClassesRegister());
            continue;
        }
        if (!obj->InheritsFrom(TZerf2FieldDefinition::StaticClass())) {
            if (FormulDesign())
                FormulDesign()->AddErr(u"Niewłaściwe miejsce elementu " + NodeNameOf(c) + u".");
            dropUnheld(obj);
            continue;
        }
        auto* field = static_cast<TZerf2FieldDefinition*>(obj);
        // The design is set before loading, because AddErr reports through it and would otherwise
        // drop the message.
        field->SetFormulDesign(FormulDesign());
        field->LoadFromNode(parser, c);
        FFields.Add(field);
    }
    return true;
}

// Symbols are compared without regard to case, and the first field in list order wins. Null means
// that no field has the symbol.
TZerf2FieldDefinition*
TZerf2DataFieldsDefinitions::FieldBySymbol(const std::u16string& symbol) const {
    for (int32_t i = 0; i < FFields.Count(); ++i) {
        auto* f = static_cast<TZerf2FieldDefinition*>(FFields.GetItems(i));
        if (toUpperPl(f->Symbol()) == toUpperPl(symbol))
            return f;
    }
    return nullptr;
}

// Looks the element up in a map that is kept between calls. The map is built again when the number
// of fields differs from the number it was built for; that count is the only sign of change it
// looks at.
TZerf2FieldDefinition* TZerf2DataFieldsDefinitions::FieldByGraphicID(int32_t graphicID) const {
    if (FIndexedCount != FFields.Count()) {
        FByGraphicID.clear();
        // The first field naming an element shows it; a field's parts are indexed right after
        // it, so an element that a main field and its part both name belongs to the main field.
        auto index = [this](TZerf2FieldDefinition* f) {
            // emplace leaves an existing entry alone, which is what lets the first field keep the
            // element.
            for (int32_t id : f->GraphicIDs())
                FByGraphicID.emplace(id, f);
        };
        for (int32_t i = 0; i < FFields.Count(); ++i) {
            auto* f = static_cast<TZerf2FieldDefinition*>(FFields.GetItems(i));
            index(f);
            for (int32_t k = 0; k < f->SubFieldCount(); ++k)
                if (auto* sub =
                        static_cast<TZerf2FieldDefinition*>(FFields.ItemByID(f->GetSubFieldID(k))))
                    index(sub);
        }
        FIndexedCount = FFields.Count();
    }
    auto it = FByGraphicID.find(graphicID);
    return it == FByGraphicID.end() ? nullptr : it->second;
}

// ---- corrections

const TZerf2Class& TZerf2CustomFieldCorrect::StaticClass() {
    static const TZerf2Class c{
        u"TZerf2CustomFieldCorrect", &TZerf2BasicGraphNoAbstract::StaticClass(),
        [] { return static_cast<TZerf2Basic*>(new TZerf2CustomFieldCorrect); }};
    return c;
}

// Apart from the ID, the only value known here is the rectangle, with value ID 1. Missing numbers
// count as 0, so 10,20 gives 10,20,0,0, and numbers after the fourth are ignored.
bool TZerf2CustomFieldCorrect::AddParamValues(const std::u16string& symbol,
                                              const TVariants& values) {
    if (toUpperPl(symbol) == u"ID")
        return TZerf2BasicGraph::AddParamValues(symbol, values);
    if (ValueIDByName(symbol) != 1)
        return false;
    int32_t v[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < 4 && i < values.size(); ++i)
        v[i] = values[i].AsInteger();
    Rect = {v[0], v[1], v[2], v[3]};
    return true;
}

// Here the short attribute S is tried first, the form that WriteTo produces, and SYMBOL only when
// S is absent.
bool TZerf2CustomFieldCorrect::LoadFromNode(TZerf2XMLParser&, pugi::xml_node actualNode) {
    bool present = false;
    FieldSymbol = AttributeText(actualNode, "S", &present);
    if (!present)
        FieldSymbol = AttributeText(actualNode, "SYMBOL");
    const std::u16string id = AttributeText(actualNode, "ID", &present);
    if (present)
        SetID(intOf(id));
    for (pugi::xml_node c = actualNode.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            LoadParamsFromNode(c, GraphicClassesRegister());
    return true;
}

const TZerf2Class& TZerf2CustomFieldsCorrect::StaticClass() {
    static const TZerf2Class c{
        u"TZerf2CustomFieldsCorrect", &TZerf2BasicGraphNoAbstract::StaticClass(),
        [] { return static_cast<TZerf2Basic*>(new TZerf2CustomFieldsCorrect); }};
    return c;
}

// The set's ID is text and goes to TextID, not to the numeric ID that other nodes use. The test on
// the class is exact, so an object of another class is reported and dropped, even one derived from
// the expected class.
bool TZerf2CustomFieldsCorrect::LoadFromNode(TZerf2XMLParser& parser, pugi::xml_node actualNode) {
    TextID = AttributeText(actualNode, "ID");
    bool present = false;
    Title = AttributeText(actualNode, "TITLE", &present);
    if (!present)
        Title = AttributeText(actualNode, "T");
    for (pugi::xml_node c = actualNode.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        TZerf2Basic* obj = GraphicClassesRegister().CreateByKeyName(NodeNameOf(c));
        if (!obj) {
            LoadParamsFromNode(c, GraphicClassesRegister());
            continue;
        }
        if (&obj->ClassType() != &TZerf2CustomFieldCorrect::StaticClass()) {
            if (FormulDesign())
                FormulDesign()->AddErr(u"Niewłaściwe miejsce elementu " + NodeNameOf(c) + u".");
            dropUnheld(obj);
            continue;
        }
        auto* fc = static_cast<TZerf2CustomFieldCorrect*>(obj);
        fc->SetFormulDesign(FormulDesign());
        fc->LoadFromNode(parser, c);
        // An entry from the XML goes straight to the list, without the checks made by the set's
        // own Add. If two entries share a symbol, the lookup answers the earlier one.
        FCorrections.Add(fc);
    }
    return true;
}

// The ID is written even when CorrectionID made it from the title, so at the next reading it
// becomes TextID. An entry's own ID is written only when it has one. The rectangle goes out as
// left, top, right, bottom, the order in which AddParamValues takes it.
void TZerf2CustomFieldsCorrect::WriteTo(pugi::xml_node parent) const {
    pugi::xml_node s = parent.append_child("FSC");
    s.append_attribute("ID").set_value(u8(CorrectionID()).c_str());
    s.append_attribute("T").set_value(u8(Title).c_str());
    for (int32_t i = 0; i < FCorrections.Count(); ++i) {
        auto* fc = static_cast<TZerf2CustomFieldCorrect*>(FCorrections.GetItems(i));
        pugi::xml_node c = s.append_child("FC");
        c.append_attribute("S").set_value(u8(fc->FieldSymbol).c_str());
        if (fc->ID() != 0)
            c.append_attribute("ID").set_value(fc->ID());
        const TRect& r = fc->Rect;
        setText(c.append_child("XY"),
                utf8ToUtf16(std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
                            std::to_string(r.Right) + "," + std::to_string(r.Bottom)));
    }
}

// Only the symbol and the rectangle are copied; the destination keeps its own ID and design.
void TZerf2CustomFieldCorrect::AssignTo(TZerf2CustomFieldCorrect& destination) const {
    destination.FieldSymbol = FieldSymbol;
    destination.Rect = Rect;
}

// A set without a text ID is known by its title with spaces turned into underscores: "Form A"
// gives "Form_A". Renaming such a set therefore changes its ID.
std::u16string TZerf2CustomFieldsCorrect::CorrectionID() const {
    if (!TextID.empty())
        return TextID;
    std::u16string id = Title;
    for (char16_t& c : id)
        if (c == u' ')
            c = u'_';
    return id;
}

// Answers the position in the list, or -1 for null, an empty symbol or a symbol that already has
// an entry. After -1 the list has not taken the object, so it is still the caller's to free. The
// symbol is compared with regard to case, unlike in FieldBySymbol.
int32_t TZerf2CustomFieldsCorrect::Add(TZerf2CustomFieldCorrect* correction) {
    if (!correction || correction->FieldSymbol.empty() ||
        FieldCorrectByFieldSymbol(correction->FieldSymbol))
        return -1;
    return FCorrections.Add(correction);
}

TZerf2CustomFieldCorrect* TZerf2CustomFieldsCorrect::GetFieldCorrect(int32_t index) const {
    return static_cast<TZerf2CustomFieldCorrect*>(FCorrections.GetItems(index));
}

TZerf2CustomFieldCorrect*
TZerf2CustomFieldsCorrect::FieldCorrectByFieldSymbol(const std::u16string& symbol) const {
    for (int32_t i = 0; i < FCorrections.Count(); ++i)
        if (GetFieldCorrect(i)->FieldSymbol == symbol)
            return GetFieldCorrect(i);
    return nullptr;
}

bool TZerf2CustomFieldsCorrect::RemoveFieldCorect(TZerf2CustomFieldCorrect* correction) {
    return correction && FCorrections.Remove(correction) >= 0;
}

// The destination's own entries are dropped first, then new objects are added, so the two sets
// share no entry and can be changed separately. The destination's design is left as it is.
void TZerf2CustomFieldsCorrect::AssignTo(TZerf2CustomFieldsCorrect& destination) const {
    destination.TextID = TextID;
    destination.Title = Title;
    destination.FCorrections.Clear();
    for (int32_t i = 0; i < Count(); ++i) {
        auto* copy = new TZerf2CustomFieldCorrect;
        GetFieldCorrect(i)->AssignTo(*copy);
        destination.FCorrections.Add(copy);
    }
}

std::u16string TZerf2CustomFieldsCorrect::FormulSymbol() const {
    return FormulDesign() ? FormulDesign()->Symbol : std::u16string();
}

std::u16string TZerf2CustomFieldsCorrect::FormulVersion() const {
    return FormulDesign() ? FormulDesign()->Version : std::u16string();
}

// Gives the set as text lines: an opening line, one line for each entry and a closing line. The
// markup is joined by hand, so the ID, title and symbols must be escaped here, which pugixml does
// by itself for WriteTo.
void TZerf2CustomFieldsCorrect::SaveToStrings(TStrings& strings, bool, bool) {
    strings.push_back(u"<FSC ID=\"" + XmlEscaped(CorrectionID(), true) + u"\" T=\"" +
                      XmlEscaped(Title, true) + u"\">");
    for (int32_t i = 0; i < FCorrections.Count(); ++i) {
        auto* fc = static_cast<TZerf2CustomFieldCorrect*>(FCorrections.GetItems(i));
        const TRect& r = fc->Rect;
        strings.push_back(u"<FC S=\"" + XmlEscaped(fc->FieldSymbol, true) + u"\"><XY>" +
                          utf8ToUtf16(std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
                                      std::to_string(r.Right) + "," + std::to_string(r.Bottom)) +
                          u"</XY></FC>");
    }
    strings.push_back(u"</FSC>");
}

// ---- graphics

const TZerf2Class& TZerf2FormulDesign::StaticClass() {
    static const TZerf2Class c{u"TZerf2FormulDesign", &TZerf2BasicManager::StaticClass(),
                               [] { return static_cast<TZerf2Basic*>(new TZerf2FormulDesign); }};
    return c;
}

TZerf2FormulDesign::TZerf2FormulDesign() = default;

TZerf2FormulDesign::~TZerf2FormulDesign() {
    Clear();
}

void TZerf2FormulDesign::Clear() {
    std::vector<TZerf2PagePainter*> painters;
    // The vector is emptied before the painters are deleted, so a Notification arriving meanwhile
    // cannot change the vector being walked. Painters go before the pages, because each was made
    // for a page of this design.
    painters.swap(FPainters);
    for (TZerf2PagePainter* p : painters) {
        // Taking back the notification first keeps the painter's destruction from calling back
        // into this design.
        p->RemoveFreeNotification(this);
        delete p;
    }
    FActualAttributes.Clear();
    FPages.Clear();
    FFigures.Clear();
    FAttributes.Clear();
    FCorrectionSets.Clear();
    Zerf2ReleaseRef(FFieldsDef, true);
    // The pointer is reset so that a second Clear, such as the one from the destructor, does not
    // release the section again.
    FFieldsDef = nullptr;
}

// Answers null when no page has the ID. The design keeps the painter in FPainters and deletes it
// in Clear, so a caller must not use it after that.
TZerf2PagePainter* TZerf2FormulDesign::NewPagePainter(int32_t pageDefID) {
    auto* page = dynamic_cast<TZerf2PageDefinition*>(FPages.ItemByID(pageDefID));
    if (!page)
        return nullptr;
    auto* painter = new TZerf2PagePainter(this, page);
    painter->SetID(NewID());
    FPainters.push_back(painter);
    return painter;
}

// A painter destroyed elsewhere is taken out of FPainters here; otherwise Clear would delete it a
// second time.
void TZerf2FormulDesign::Notification(TZerf2BasicComponent* component, TOperation operation) {
    if (operation == TOperation::opRemove)
        FPainters.erase(std::remove(FPainters.begin(), FPainters.end(), component),
                        FPainters.end());
    TZerf2BasicManager::Notification(component, operation);
}

namespace {
// Builds the key of a temporary text from the document, the panel and the element: document "Doc",
// panel 2 and element 15 give "Doc_2_15". Both users convert it to capitals, so the case of the
// document's ID does not matter.
std::u16string tempSection(int32_t elementID, const std::u16string& documentID, int32_t panelID) {
    return documentID + u"_" + utf8ToUtf16(std::to_string(panelID)) + u"_" +
           utf8ToUtf16(std::to_string(elementID));
}
} // namespace

void TZerf2FormulDesign::SetTempTextForElement(int32_t elementID, const std::u16string& documentID,
                                               const std::u16string& text, int32_t panelID) {
    FTempTexts[toUpperPl(tempSection(elementID, documentID, panelID))] = text;
}

// False means that no text was set for this element, document and panel, and text is then left
// untouched. A stored empty text answers true.
bool TZerf2FormulDesign::GetTempTextForElement(int32_t elementID, const std::u16string& documentID,
                                               std::u16string& text, int32_t panelID) const {
    auto it = FTempTexts.find(toUpperPl(tempSection(elementID, documentID, panelID)));
    if (it == FTempTexts.end())
        return false;
    text = it->second;
    return true;
}

// Clones point straight at a real page, so a clone made from another clone counts for the original
// page.
int32_t TZerf2FormulDesign::ClonePageDefCount(int32_t sourcePageDefID) const {
    int32_t n = 0;
    for (int32_t i = 0; i < FPages.Count(); ++i) {
        auto* clone = dynamic_cast<TZerf2ClonePageDefinition*>(FPages.GetItems(i));
        if (clone && clone->SourcePageDefinition() &&
            clone->SourcePageDefinition()->ID() == sourcePageDefID)
            ++n;
    }
    return n;
}

// Answers the new page's ID, or 0 when the source is not found or may not be cloned again.
// CloneMax 0 forbids clones, a negative value sets no limit, and a positive one is the highest
// number at a time: with CloneMax 2 and two clones present the answer is 0.
int32_t TZerf2FormulDesign::ClonePageDefinition(int32_t sourcePageDefID, int32_t clonePageDefID,
                                                int32_t index) {
    auto* source = dynamic_cast<TZerf2PageDefinition*>(FPages.ItemByID(sourcePageDefID));
    if (!source || source->CloneMax == 0 ||
        (source->CloneMax > 0 && ClonePageDefCount(source->ID()) >= source->CloneMax))
        return 0;
    auto* clone = new TZerf2ClonePageDefinition;
    clone->SetFormulDesign(this);
    clone->SetSourcePageDefinition(source);
    clone->SetID(clonePageDefID != 0 ? clonePageDefID : NewID());
    // An index outside the list, such as -1 or the current count, appends the clone at the end.
    if (index < 0 || index >= FPages.Count())
        FPages.Add(clone);
    else
        FPages.Insert(index, clone);
    return clone->ID();
}

// The list gives up the page, but clones made from it hold references of their own, so their
// source stays valid after the page has left the list.
bool TZerf2FormulDesign::DeletePageDefinition(int32_t pageDefID) {
    TZerf2BasicGraph* page = FPages.ItemByID(pageDefID);
    return page && FPages.Remove(page) >= 0;
}

// Finds the highest ID among figures, pages, attributes and the elements inside them, starting
// from 0. For a clone page the elements seen are those of its source.
void TZerf2FormulDesign::CalcMaxID() {
    int32_t m = 0;
    auto scan = [&](TZerf2BasicGraphList& list) {
        for (int32_t i = 0; i < list.Count(); ++i) {
            m = std::max(m, list.GetItems(i)->ID());
            for (int32_t k = 0; k < list.GetItems(i)->ElementCount(); ++k)
                if (TZerf2BasicGraph* e = list.GetItems(i)->GetElements(k))
                    m = std::max(m, e->ID());
        }
    };
    scan(FFigures);
    scan(FPages);
    scan(FAttributes);
    FMaxID = m;
}

// False is answered when no TextProvider is set, so callers must be ready to go without a text.
bool TZerf2FormulDesign::GetVisibleTextAndParamForElement(int32_t elementID,
                                                          const std::u16string& documentID,
                                                          std::u16string& text,
                                                          TRParamForFieldData& params) const {
    return TextProvider && TextProvider(elementID, documentID, text, params);
}

// Each child is handed to the class that the register makes for its name. A name that makes no
// object is tried as a parameter of the design, and reported if that fails too. Faulty children
// are reported or dropped one by one and reading goes on, so the answer is always true.
bool TZerf2FormulDesign::LoadFromNode(TZerf2XMLParser& parser, pugi::xml_node actualNode) {
    for (pugi::xml_node c = actualNode.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        const std::u16string name = NodeNameOf(c);
        TZerf2Basic* obj = GraphicClassesRegister().CreateByKeyName(name);
        if (!obj) {
            if (!LoadParamsFromNode(c, GraphicClassesRegister()))
                AddErr(u"Nieznany element " + name + u".");
            continue;
        }
        auto* node = static_cast<TZerf2BasicGraph*>(obj);
        const TZerf2Class& cls = obj->ClassType();
        // Classes are compared exactly, not by descent. A clone page also derives from the page
        // class, but it is not accepted here as a section of its own.
        const bool placeable = &cls == &TZerf2DataFieldsDefinitions::StaticClass() ||
                               &cls == &TZerf2CustomFieldsCorrect::StaticClass() ||
                               &cls == &TZerf2PageDefinition::StaticClass() ||
                               &cls == &TZerf2FigureDefinition::StaticClass();
        if (!placeable) {
            AddErr(u"Niewłaściwe miejsce elementu " + name + u".");
            dropUnheld(obj);
            continue;
        }
        // This must come before loading: figures and pages read their children through the design,
        // and errors are reported through it.
        node->SetFormulDesign(this);
        if (!node->LoadFromNode(parser, c)) {
            dropUnheld(obj);
            continue;
        }
        if (&cls == &TZerf2DataFieldsDefinitions::StaticClass()) {
            // A second field section replaces the first, which is released, and the repetition is
            // reported.
            if (FFieldsDef) {
                Zerf2ReleaseRef(FFieldsDef, true);
                AddErr(u"Zdublowana sekcja FIELDSDEF");
            }
            FFieldsDef = static_cast<TZerf2DataFieldsDefinitions*>(node);
            // The section is held by a plain pointer and not by a list, so its reference is
            // counted by hand; Clear gives it up.
            Zerf2AddRef(FFieldsDef);
        } else if (&cls == &TZerf2CustomFieldsCorrect::StaticClass()) {
            FCorrectionSets.Add(node);
        } else if (&cls == &TZerf2PageDefinition::StaticClass()) {
            FPages.Add(node);
        } else {
            FFigures.Add(node);
        }
    }
    return true;
}

// The attribute has to be loaded before its ID is known. If one of the same class name and ID was
// read earlier, that one becomes current and the new object is dropped, so a repeated element
// carrying just an ID works as a reference. Contents given with the repetition are not taken over.
// An attribute with ID 0 is kept as new each time.
void TZerf2FormulDesign::readAttribute(TZerf2XMLParser& parser, pugi::xml_node node,
                                       TZerf2GraphicAttribute* attr) {
    attr->SetFormulDesign(this);
    attr->LoadFromNode(parser, node);
    if (attr->ID() != 0) {
        TZerf2BasicGraph* earlier = FAttributes.ItemByID(attr->ID());
        if (earlier && earlier->ClassType().Name == attr->ClassType().Name) {
            FActualAttributes.Add(earlier);
            dropUnheld(attr);
            return;
        }
    }
    FAttributes.Add(attr);
    FActualAttributes.Add(attr);
}

// Walks the children in document order, which carries meaning: an attribute applies to the
// elements after it. FActualAttributes is not reset here, so what was current in a nested or an
// earlier figure stays current afterwards. Elements go to target, while nested figures go to the
// design's own list.
void TZerf2FormulDesign::ReadFigureChildren(TZerf2XMLParser& parser, pugi::xml_node node,
                                            TZerf2FigureDefinition& target, int depth) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        const std::u16string name = NodeNameOf(c);
        TZerf2Basic* obj = GraphicClassesRegister().CreateByKeyName(name);
        if (!obj) {
            if (!target.LoadParamsFromNode(c, GraphicClassesRegister()))
                AddErr(u"Nieznany element " + name + u".");
            continue;
        }
        const TZerf2Class& cls = obj->ClassType();
        if (&cls == &TZerf2FigureDefinition::StaticClass()) {
            auto* figure = static_cast<TZerf2FigureDefinition*>(obj);
            figure->SetFormulDesign(this);
            // Figures nest in figures only as deep as a layout could mean it.
            if (depth < kMaxFigureDepth)
                ReadFigureChildren(parser, c, *figure, depth + 1);
            // A figure below the depth limit is still added with its ID, but its children are not
            // read.
            bool present = false;
            const std::u16string id = AttributeText(c, "ID", &present);
            if (present)
                figure->SetID(intOf(id));
            FFigures.Add(figure);
            continue;
        }
        if (obj->InheritsFrom(TZerf2GraphicAttribute::StaticClass())) {
            readAttribute(parser, c, static_cast<TZerf2GraphicAttribute*>(obj));
            continue;
        }
        if (obj->InheritsFrom(TZerf2GraphicElement::StaticClass())) {
            auto* element = static_cast<TZerf2GraphicElement*>(obj);
            element->SetFormulDesign(this);
            // The element takes the attributes current at this point, before it is loaded, so
            // those named in its own ATTR list are added after them.
            for (int32_t i = 0; i < FActualAttributes.Count(); ++i)
                element->Attributes().Add(FActualAttributes.GetItems(i));
            element->LoadFromNode(parser, c);
            target.Elements().Add(element);
            continue;
        }
        AddErr(u"Niewłaściwe miejsce elementu " + name + u".");
        dropUnheld(obj);
    }
}

namespace {

// Writes elements with their attributes in the order that ReadFigureChildren needs. It remembers
// the current attribute of each class and the attributes already written in full, so one writer
// must serve the whole document.
class DesignWriter {
public:
    explicit DesignWriter(pugi::xml_node g) : FGraph(g) {}

    void elementsOf(TZerf2FigureDefinition& figure, pugi::xml_node into) {
        for (int32_t i = 0; i < figure.ElementCount(); ++i) {
            auto* e = static_cast<TZerf2GraphicElement*>(figure.GetElements(i));
            if (e->HasState(bgs_noSave))
                continue; // made for a view only
            // Attributes go out before their element, because on reading they apply to what
            // follows them.
            for (int32_t a = 0; a < e->Attributes().Count(); ++a)
                attribute(e->Attributes().GetItems(a), into);
            node(*e, into);
        }
    }

    // Creates the child under the register's key for the class, with the ID as an attribute when
    // there is one and the parameters as child elements. The new child is answered so that a
    // figure's elements can be put inside it.
    pugi::xml_node node(TZerf2BasicGraph& n, pugi::xml_node into) {
        const std::u16string key = GraphicClassesRegister().KeyNameByClass(n.ClassType());
        pugi::xml_node x = into.append_child(u8(key).c_str());
        if (n.ID() != 0)
            x.append_attribute("ID").set_value(n.ID());
        WriteParams(n, x);
        return x;
    }

private:
    void attribute(TZerf2BasicGraph* a, pugi::xml_node into) {
        // This is a reference into the map, so assigning to it below records the new current
        // attribute. A class not met before starts as null and so differs from the attribute
        // given.
        auto& current = FCurrent[a->ClassType().Name];
        if (current == a)
            return;
        current = a;
        // An attribute already written in full is repeated as an empty element with its ID, which
        // readAttribute resolves to the earlier object. With ID 0 no such reference is possible,
        // so the whole attribute is written again.
        if (a->ID() != 0 && FWritten.count(a)) {
            const std::u16string key = GraphicClassesRegister().KeyNameByClass(a->ClassType());
            into.append_child(u8(key).c_str()).append_attribute("ID").set_value(a->ID());
            return;
        }
        FWritten.insert(a);
        node(*a, into);
    }

    pugi::xml_node FGraph;
    std::map<std::u16string, TZerf2BasicGraph*> FCurrent;
    std::set<TZerf2BasicGraph*> FWritten;
};

} // namespace

// Writes figures, pages, the field section and the correction sets, in that order. The same
// DesignWriter serves figures and pages, so an attribute written under a figure can be referred to
// by ID under a later page.
void TZerf2FormulDesign::WriteTo(pugi::xml_node parent) const {
    const std::u16string key = DocumentClassesRegister().KeyNameByClass(StaticClass());
    pugi::xml_node g = parent.append_child(u8(key).c_str());
    DesignWriter w(g);
    auto group = [&](const TZerf2BasicGraphList& list) {
        for (int32_t i = 0; i < list.Count(); ++i) {
            auto* f = static_cast<TZerf2FigureDefinition*>(list.GetItems(i));
            pugi::xml_node x = w.node(*f, g);
            w.elementsOf(*f, x);
        }
    };
    group(FFigures);
    group(FPages);
    if (FFieldsDef) {
        pugi::xml_node fd = g.append_child("FIELDSDEF");
        for (int32_t i = 0; i < FFieldsDef->Fields().Count(); ++i) {
            auto* f = static_cast<TZerf2FieldDefinition*>(FFieldsDef->Fields().GetItems(i));
            const std::u16string k = GraphicClassesRegister().KeyNameByClass(f->ClassType());
            pugi::xml_node x = fd.append_child(u8(k).c_str());
            if (f->ID() != 0)
                x.append_attribute("ID").set_value(f->ID());
            // The symbol is written here as an attribute, because WriteParams gets it as null and
            // leaves it out.
            x.append_attribute("S").set_value(u8(f->Symbol()).c_str());
            WriteParams(*f, x);
        }
    }
    for (int32_t i = 0; i < FCorrectionSets.Count(); ++i)
        static_cast<TZerf2CustomFieldsCorrect*>(FCorrectionSets.GetItems(i))->WriteTo(g);
}

} // namespace vimo::zerf2
