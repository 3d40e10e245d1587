/*
 * Draws, measures and edits print layout elements that need more than stored keys. Geometry is
 * read from the element's parameters when it is needed, so a rotation or scaling writes changed
 * points back to them. The repeating and placing elements look up other nodes by ID, show shared
 * nodes or private copies, and pass painting, measuring and scaling on to them. Two states steer
 * this: bgs_hide suppresses painting, and bgs_transform marks a placed copy as current. A
 * thread-wide nesting counter stops nodes that lead back to themselves.
 */
#include "desktop/printlayout/Zerf2GraphicElements.h"

#include "base/text/HexText.h"
#include "desktop/printlayout/Zerf2GraphicAttributes.h"
#include "desktop/printlayout/Zerf2MetaGraphic.h"
#include "desktop/printlayout/Zerf2Params.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace vimo::zerf2 {

namespace {

// Works edge by edge, so both rectangles must have Left <= Right and Top <= Bottom for the result
// to enclose them.
TRect unionOf(const TRect& a, const TRect& b) {
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

// PointsBoundsRect takes the index of the last point, not the count, so an empty list is answered
// here before the index could become -1.
TRect boundsOf(const TPoints& points) {
    return points.empty() ? TRect{}
                          : PointsBoundsRect(points, static_cast<int32_t>(points.size()) - 1);
}

// Walks the outline in order, starting at Left/Top, so the result can be drawn directly as a
// polygon. Edges are not sorted: swapped input gives swapped corners.
TPoints cornersOf(const TRect& r) {
    return {{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}};
}

// Repetitions and placed figures may name figures that contain them again; a definition can
// never mean more than a few levels, so deeper nesting draws and measures nothing.
constexpr int kMaxNesting = 8;
// One counter per thread, shared by repetitions and placed figures, so a chain that alternates
// between the two is still counted as one depth.
thread_local int nesting = 0;

// Counts one level for the lifetime of a scope, so early returns restore the counter too. Copying
// is deleted because a copy would decrement without having incremented.
class NestingGuard {
public:
    NestingGuard() { ++nesting; }
    ~NestingGuard() { --nesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    // Asked after the constructor has counted the current level: the eighth nested call sees 8 and
    // proceeds, the ninth sees 9 and gives up.
    bool tooDeep() const { return nesting > kMaxNesting; }
};

// Skips null nodes and those that refuse painting, so callers can pass on looked-up nodes
// unchecked.
void paintNode(TZerf2BasicGraph* node, TPaintParams& params) {
    if (node && node->CheckPaint(params))
        node->Paint(params);
}

} // namespace

// ---- filtered elements

std::vector<std::u16string> TZerf2FilteredElement::VisibleFilters() const {
    std::vector<std::u16string> out;
    if (const TVariants* v = param(u"VF"))
        for (const TVariant& item : *v)
            out.push_back(item.AsString());
    return out;
}

// Recomputes visibility from the new text, ignoring case. With filters "A" and "B", the text "b"
// shows the element and "c" hides it.
void TZerf2FilteredElement::SetText(const std::u16string& text) {
    TZerf2GraphicElement::SetText(text);
    bool hide = false;
    // The key itself is tested because VisibleFilters() returns an empty list both for a missing
    // VF and for an empty one. Without VF the element shows; with an empty VF none_of is true and
    // it hides.
    if (param(u"VF")) {
        const std::u16string upper = toUpperPl(text);
        const auto filters = VisibleFilters();
        hide = std::none_of(filters.begin(), filters.end(),
                            [&](const std::u16string& f) { return toUpperPl(f) == upper; });
    }
    if (hide != HasState(bgs_hide)) {
        hide ? Include(bgs_hide) : Exclude(bgs_hide);
        // Only a real change of visibility drops the transform state, which makes a placed figure
        // build its copy again at the next Transform.
        Exclude(bgs_transform);
    }
}

bool TZerf2FilteredElement::AddParamValues(const std::u16string& symbol, const TVariants& values) {
    if (!TZerf2GraphicElement::AddParamValues(symbol, values))
        return false;
    // A new filter applies to the text the element holds at once.
    if (param(u"VF") && ValueIDByName(symbol) == ValueIDByName(u"VF"))
        SetText(GetText());
    return true;
}

// ID 0 means no reference. Figures and elements are searched in turn, so if both use the same ID
// the figure wins. The returned node is not referenced here; a caller that keeps a copy of it must
// add its own reference.
TZerf2BasicGraph* TZerf2FilteredElement::findNode(int32_t id) const {
    if (id == 0 || !FormulDesign())
        return nullptr;
    if (TZerf2BasicGraph* figure = FormulDesign()->FigureByID(id))
        return figure;
    return FormulDesign()->GraphicElementByID(id);
}

// ---- repetition

TZerf2Repeat::~TZerf2Repeat() {
    releaseElements();
}

// Drops references only if the list holds private copies; shared nodes are merely forgotten.
void TZerf2Repeat::releaseElements() const {
    std::vector<TZerf2BasicGraph*> list;
    // The member list is emptied before any release, so code that runs while a node is released no
    // longer finds the old pointers in it.
    list.swap(FDrawElements);
    if (FDupElem)
        for (TZerf2BasicGraph* node : list)
            Zerf2ReleaseRef(node, true);
    FDupElem = false;
}

std::vector<int32_t> TZerf2Repeat::DrawElementsID() const {
    std::vector<int32_t> ids;
    if (const TVariants* v = param(u"E"))
        for (const TVariant& item : *v)
            ids.push_back(item.AsInteger());
    return ids;
}

TPoints TZerf2Repeat::Offsets() const {
    return paramPoints(u"XY");
}

// Brings the list up to date with the E key, and is called before each use because an ID may
// become resolvable later. IDs that find nothing are skipped and tried again next time; IDs
// already held are not added twice, so E = 5, 5 shows one node.
void TZerf2Repeat::updateDrawElements(bool duplicate) const {
    const std::vector<int32_t> ids = DrawElementsID();
    if (ids.empty())
        return;
    for (int32_t id : ids) {
        const bool held = std::any_of(FDrawElements.begin(), FDrawElements.end(),
                                      [id](TZerf2BasicGraph* n) { return n->ID() == id; });
        if (held)
            continue;
        TZerf2BasicGraph* node = findNode(id);
        if (!node)
            continue;
        // Once the repetition owns copies, late arrivals must be copied as well: FDupElem
        // describes the whole list, and releaseElements() releases each entry by it.
        if (FDupElem) {
            node = node->GetDuplicate(true);
            Zerf2AddRef(node);
        }
        FDrawElements.push_back(node);
    }
    if (duplicate && !FDupElem) {
        // Iterates by reference to a pointer so that each shared entry is replaced in place by its
        // referenced copy. This happens once; later calls see FDupElem set.
        for (TZerf2BasicGraph*& node : FDrawElements) {
            node = node->GetDuplicate(true);
            Zerf2AddRef(node);
        }
        FDupElem = true;
    }
}

int32_t TZerf2Repeat::ElementCount() const {
    updateDrawElements(false);
    return static_cast<int32_t>(FDrawElements.size());
}

TZerf2BasicGraph* TZerf2Repeat::GetElements(int32_t index) const {
    updateDrawElements(false);
    return index >= 0 && static_cast<size_t>(index) < FDrawElements.size()
               ? FDrawElements[static_cast<size_t>(index)]
               : nullptr;
}

// Direct entries are compared before any of them is searched in depth, so a shallow match wins.
// The guard ends the search when a figure contains the repetition that shows it.
TZerf2BasicGraph* TZerf2Repeat::ElementByID(int32_t id) const {
    const NestingGuard guard;
    if (guard.tooDeep())
        return nullptr;
    updateDrawElements(false);
    for (TZerf2BasicGraph* node : FDrawElements)
        if (node->ID() == id)
            return node;
    for (TZerf2BasicGraph* node : FDrawElements)
        if (TZerf2BasicGraph* found = node->ElementByID(id))
            return found;
    return nullptr;
}

void TZerf2Repeat::Clear() {
    TZerf2GraphicElement::Clear();
    for (TZerf2BasicGraph* node : FDrawElements)
        node->Clear();
}

// Returns each node's points once per offset: a point (10, 5) with offsets (0, 0) and (100, 0)
// gives (10, 5) and (110, 5). Without offsets the result is empty.
void TZerf2Repeat::GetPoints(TPaintParams& params, bool useTransformate, TPoints& points, bool) {
    points.clear();
    const NestingGuard guard;
    if (guard.tooDeep())
        return;
    updateDrawElements(false);
    const TPoints offsets = Offsets();
    for (TZerf2BasicGraph* node : FDrawElements) {
        TPoints own;
        node->GetPoints(params, useTransformate, own, false);
        for (const TPoint& o : offsets)
            for (const TPoint& p : own)
                points.push_back({p.X + o.X, p.Y + o.Y});
    }
}

void TZerf2Repeat::GetRect(TPaintParams& params, bool useTransformate, TRect& rect) {
    rect = {};
    const NestingGuard guard;
    if (guard.tooDeep())
        return;
    updateDrawElements(false);
    const TPoints offsets = Offsets();
    // The first rectangle is taken over as it is; merging it with the zero start value would pull
    // the origin into the result. A node at 10, 10, 20, 20 with offsets (0, 0) and (50, 0) yields
    // 10, 10, 70, 20.
    bool first = true;
    for (TZerf2BasicGraph* node : FDrawElements) {
        TRect r;
        node->GetRect(params, useTransformate, r);
        for (const TPoint& o : offsets) {
            const TRect shifted{r.Left + o.X, r.Top + o.Y, r.Right + o.X, r.Bottom + o.Y};
            rect = first ? shifted : unionOf(rect, shifted);
            first = false;
        }
    }
}

void TZerf2Repeat::Paint(TPaintParams& params) {
    const NestingGuard guard;
    if (guard.tooDeep() || !CheckPaint(params) || !params.MetaGraphic)
        return;
    updateDrawElements(false);
    for (const TPoint& o : Offsets()) {
        // Shifts the graphic's origin instead of the nodes, which may be shared. IncXY and DecXY
        // must stay paired, or later repetitions and elements would be drawn displaced.
        params.MetaGraphic->IncXY(o);
        for (TZerf2BasicGraph* node : FDrawElements)
            paintNode(node, params);
        params.MetaGraphic->DecXY(o);
    }
}

// Ignores the given point. The offsets turn about the first offset, which therefore stays put, and
// each node turns about its own top left corner. With offsets (100, 100) and (200, 100), half a
// turn moves the second to (0, 100).
void TZerf2Repeat::Rotate(TPoint, int32_t angle) {
    const NestingGuard guard;
    if (guard.tooDeep())
        return;
    // Private copies are taken first, because the nodes themselves are changed below and shared
    // ones would turn everywhere they are used.
    updateDrawElements(true);
    TPoints offsets = Offsets();
    if (!offsets.empty()) {
        const TPoint centre = offsets[0];
        RotatePoints(offsets, static_cast<int32_t>(offsets.size()) - 1, centre, angle);
        setParamPoints(u"XY", offsets);
    }
    TPaintParams params;
    for (TZerf2BasicGraph* node : FDrawElements) {
        TRect r;
        node->GetRect(params, true, r);
        node->Rotate({r.Left, r.Top}, angle);
    }
}

// Scales the offsets and the private copies by the same factors, so spacing and size keep their
// proportion.
void TZerf2Repeat::ScaleSize(const TZerf2Scaler& scaler) {
    const NestingGuard guard;
    if (guard.tooDeep())
        return;
    updateDrawElements(true);
    setParamPoints(u"XY", scaler.MulDivPoints(Offsets()));
    for (TZerf2BasicGraph* node : FDrawElements)
        node->ScaleSize(scaler);
}

// ---- placed figure

TZerf2Draw::~TZerf2Draw() {
    dropDuplicate();
}

// Clears the pointer after giving up the reference, so it can be called repeatedly, from the
// destructor as well as before each rebuild.
void TZerf2Draw::dropDuplicate() {
    if (FDupElement) {
        Zerf2ReleaseRef(FDupElement, true);
        FDupElement = nullptr;
    }
}

int32_t TZerf2Draw::ElementID() const {
    return paramInt(u"E");
}

int32_t TZerf2Draw::Angle() const {
    return paramInt(u"AE");
}

TRect TZerf2Draw::TargetRect() const {
    const TPoints p = paramPoints(u"RC");
    return p.size() < 2 ? TRect{} : TRect{p[0].X, p[0].Y, p[1].X, p[1].Y};
}

bool TZerf2Draw::AddParamValues(const std::u16string& symbol, const TVariants& values) {
    if (!TZerf2FilteredElement::AddParamValues(symbol, values))
        return false;
    // Any accepted parameter may affect the placement, so the copy counts as outdated and the next
    // Transform rebuilds it.
    Exclude(bgs_transform);
    return true;
}

void TZerf2Draw::GetPoints(TPaintParams&, bool useTransformate, TPoints& points, bool) {
    points.clear();
    // Tested separately because TargetRect() answers a missing rectangle with zeros, which would
    // otherwise yield four points at the origin.
    if (paramPoints(u"RC").size() < 2)
        return;
    const TRect r = TargetRect();
    points = cornersOf(r);
    // Angles are in tenths of a degree, so multiples of 3600 are full turns and need no rotation.
    // The 3 is the index of the last corner.
    if (useTransformate && Angle() % 3600 != 0)
        RotatePoints(points, 3, {r.Left, r.Top}, Angle());
}

// Unrotated, the target is returned as given, possibly with swapped edges. Rotated, it is the box
// around the four turned corners.
void TZerf2Draw::GetRect(TPaintParams& params, bool useTransformate, TRect& rect) {
    if (!useTransformate || Angle() % 3600 == 0) {
        rect = TargetRect();
        return;
    }
    TPoints points;
    GetPoints(params, true, points, false);
    rect = boundsOf(points);
}

// Builds the placed copy unless bgs_transform says it is current. The source node stays untouched,
// since scaling, moving and rotating are applied to the duplicate only.
bool TZerf2Draw::Transform(TPaintParams& params) {
    const bool result = TZerf2FilteredElement::Transform(params);
    if (HasState(bgs_transform) || paramPoints(u"RC").size() < 2)
        return result;
    dropDuplicate();
    if (TZerf2BasicGraph* node = findNode(ElementID())) {
        FDupElement = node->GetDuplicate(true);
        Zerf2AddRef(FDupElement);
        const TRect target = TargetRect();
        TRect source;
        FDupElement->GetRect(params, true, source);
        TZerf2Scaler scaler(1, 1);
        // Target extent over source extent for each axis: a source 50 wide in a target 100 wide
        // passes 100 and 50, doubling the width. The axes are independent, so proportions may
        // change.
        scaler.SetArgs(target.Right - target.Left, source.Right - source.Left,
                       target.Bottom - target.Top, source.Bottom - source.Top);
        FDupElement->ScaleSize(scaler);
        // Measured again because scaling can move the corner as well as change the size. Rotation
        // comes last, as its pivot is the target corner the copy has just been moved to.
        FDupElement->GetRect(params, true, source);
        FDupElement->MovePosition({target.Left - source.Left, target.Top - source.Top});
        if (Angle() % 3600 != 0)
            FDupElement->Rotate({target.Left, target.Top}, Angle());
    }
    // Set even if the ID names nothing, so the lookup is not repeated until something clears the
    // state.
    Include(bgs_transform);
    return result;
}

void TZerf2Draw::Paint(TPaintParams& params) {
    const NestingGuard guard;
    if (guard.tooDeep() || !CheckPaint(params))
        return;
    Transform(params);
    if (HasState(bgs_hide) || !FDupElement)
        return;
    paintNode(FDupElement, params);
}

// ---- rectangle shapes

const char16_t* TZerf2RectCustom::pointsKey() const {
    return param(u"R") ? u"R" : u"XY";
}

TPoints TZerf2RectCustom::corners() const {
    TPoints points = paramPoints(u"R");
    return points.empty() ? paramPoints(u"XY") : points;
}

// Two corners become an outline widened by the pen: (10, 10) and (50, 30) with width 3 give
// corners from (7, 7) to (53, 33). Polygons, and lists with fewer than two points, are returned
// unchanged.
void TZerf2RectCustom::GetPoints(TPaintParams&, bool, TPoints& points, bool) {
    points = corners();
    if (points.size() >= 3 || points.size() < 2)
        return;
    const int32_t w = penWidth();
    const TRect r{points[0].X - w, points[0].Y - w, points[1].X + w, points[1].Y + w};
    points = cornersOf(r);
}

// Unlike GetPoints, this leaves out the pen width, and two corners keep the order in which they
// were given.
void TZerf2RectCustom::GetRect(TPaintParams&, bool, TRect& rect) {
    const TPoints points = corners();
    if (points.size() == 2)
        rect = {points[0].X, points[0].Y, points[1].X, points[1].Y};
    else
        rect = boundsOf(points);
}

void TZerf2RectCustom::Rotate(TPoint rotatePoint, int32_t angle) {
    TPoints points = corners();
    if (points.size() == 2) {
        const TRect r{points[0].X, points[0].Y, points[1].X, points[1].Y};
        points = cornersOf(r);
        // Repeats the first corner to close the outline. The stored list then has five points, so
        // later calls treat the shape as a polygon.
        points.push_back(points[0]);
    }
    if (!points.empty())
        RotatePoints(points, static_cast<int32_t>(points.size()) - 1, rotatePoint, angle);
    setParamPoints(pointsKey(), points);
}

void TZerf2RectCustom::Paint(TPaintParams& params) {
    TZerf2MetaGraphic* meta = params.MetaGraphic;
    if (!meta || !CheckPaint(params))
        return;
    // Attributes are painted first so that what they set on the graphic applies to the shape.
    for (int32_t i = 0; i < Attributes().Count(); ++i)
        Attributes().GetItems(i)->Paint(params);
    const TPoints points = corners();
    if (points.size() < 2)
        return;
    const std::u16string key = GraphicClassesRegister().KeyNameByClass(ClassType());
    // RR is tested before the point count, so a rotated rounded rectangle still goes to RoundRect
    // with its whole outline. A missing RA gives a zero radius.
    if (key == u"RR") {
        const TPoints radius = paramPoints(u"RA");
        meta->RoundRect(points, radius.empty() ? TPoint{} : radius[0]);
    } else if (points.size() >= 3) {
        meta->Polygon(points);
    } else if (key == u"EL") {
        meta->Ellipse(points);
    } else {
        meta->Rectangle(points);
    }
}

// ---- Bezier curves

bool TZerf2PolyBezier::AddParamValues(const std::u16string& symbol, const TVariants& values) {
    if (!TZerf2GraphicElement::AddParamValues(symbol, values))
        return false;
    if (values.empty() || ValueIDByName(symbol) != ValueIDByName(u"S"))
        return true;
    bool ok = true;
    // A new S replaces the earlier style; an empty one has already returned and leaves it as it
    // was.
    FStyle = 0;
    for (const TVariant& v : values) {
        if (v.IsNumber()) {
            const int32_t n = v.AsInteger();
            if (n >= 0 && n <= 7)
                FStyle |= static_cast<TZerf2PolyBezierStyles>(1u << n);
        } else if (v.IsString() && ValueIDByName(v.Str) == 10) {
            FStyle |= 1u << pbs_Fill;
        } else {
            ok = false;
        }
    }
    return ok;
}

void TZerf2PolyBezier::Paint(TPaintParams& params) {
    TZerf2MetaGraphic* meta = params.MetaGraphic;
    if (!meta || !CheckPaint(params))
        return;
    for (int32_t i = 0; i < Attributes().Count(); ++i)
        Attributes().GetItems(i)->Paint(params);
    const TPoints points = paramPoints(u"XY");
    if (!points.empty())
        meta->PolyBezier(points, FStyle);
}

TZerf2BasicGraph* TZerf2PolyBezier::GetDuplicate(bool copy) {
    TZerf2BasicGraph* d = TZerf2GraphicElement::GetDuplicate(copy);
    // The base may return this very object. Otherwise the style is copied by hand, as it lives in
    // a member of this class; the cast relies on the duplicate having the same class.
    if (d != this)
        static_cast<TZerf2PolyBezier*>(d)->FStyle = FStyle;
    return d;
}

// ---- pictures

bool TZerf2Bitmap::AddParamValues(const std::u16string& symbol, const TVariants& values) {
    if (!TZerf2GraphicElement::AddParamValues(symbol, values))
        return false;
    if (values.empty() || ValueIDByName(symbol) != ValueIDByName(u"B"))
        return true;
    // The chunks of the element's comma text join into one picture.
    for (const TVariant& v : values) {
        std::string digits;
        for (char16_t c : v.AsString())
            if (c != u' ')
                digits += static_cast<char>(c < 128 ? c : '?');
        // Pairs do not cross chunks, and an odd last digit is dropped: "424" yields only 0x42.
        // Both characters are tested first because std::stoi throws when it finds no digit.
        for (size_t k = 0; k + 1 < digits.size(); k += 2) {
            const std::string pair = digits.substr(k, 2);
            if (std::isxdigit(static_cast<unsigned char>(pair[0])) &&
                std::isxdigit(static_cast<unsigned char>(pair[1])))
                FBMP += static_cast<char>(std::stoi(pair, nullptr, 16));
        }
    }
    return true;
}

bool TZerf2Bitmap::GetParamValues(int32_t index, std::u16string& symbol, TVariants& values,
                                  bool& isNull) {
    if (!TZerf2GraphicElement::GetParamValues(index, symbol, values, isNull))
        return false;
    // Writes the picture back from the decoded bytes as one hex string, however many chunks it was
    // read from.
    if (index > 0 && ValueIDByName(symbol) == ValueIDByName(u"B"))
        values = {TVariant::String(
            utf8ToUtf16(BufferToHex(FBMP.data(), static_cast<int64_t>(FBMP.size()))))};
    return true;
}

void TZerf2Bitmap::Paint(TPaintParams& params) {
    TZerf2MetaGraphic* meta = params.MetaGraphic;
    TPoints points = paramPoints(u"XY");
    if (!meta || points.size() < 2 || !CheckPaint(params))
        return;
    for (int32_t i = 0; i < Attributes().Count(); ++i)
        if (&Attributes().GetItems(i)->ClassType() == &TZerf2Layer::StaticClass())
            Attributes().GetItems(i)->Paint(params);
    if (points.size() == 2)
        points = cornersOf({points[0].X, points[0].Y, points[1].X, points[1].Y});
    meta->StrechDraw(points, FBMP);
}

TZerf2BasicGraph* TZerf2Bitmap::GetDuplicate(bool copy) {
    TZerf2BasicGraph* d = TZerf2GraphicElement::GetDuplicate(copy);
    // FBMP is a member of this class, so a separate duplicate must be given the bytes here.
    if (d != this)
        static_cast<TZerf2Bitmap*>(d)->FBMP = FBMP;
    return d;
}

// ---- field rectangles

bool TZerf2FieldRectangle::AddParamValues(const std::u16string& symbol, const TVariants& values) {
    if (values.empty() || ValueIDByName(symbol) != ValueIDByName(u"R"))
        return TZerf2GraphicElement::AddParamValues(symbol, values);
    // A rectangle becomes the outline's four corners; only the outline is kept and written.
    TPoints points;
    for (size_t k = 0; k + 1 < values.size(); k += 2)
        points.push_back({values[k].AsInteger(), values[k + 1].AsInteger()});
    if (points.size() == 2)
        points = cornersOf({points[0].X, points[0].Y, points[1].X, points[1].Y});
    setParamPoints(u"XY", points);
    return true;
}

bool TZerf2FieldRectangle::GetParamValues(int32_t index, std::u16string& symbol, TVariants& values,
                                          bool& isNull) {
    return TZerf2GraphicElement::GetParamValues(index, symbol, values, isNull);
}

std::u16string TZerf2FieldRectangle::FieldSymbol() const {
    const TVariants* v = param(u"FS");
    return v && !v->empty() ? (*v)[0].AsString() : std::u16string();
}

// With onlyRect, pushes each point away from the centre by the pen width. For an outline from (0,
// 0) to (100, 40) and width 2, the centre is (50, 20) and the corners become (-2, -2) and (102,
// 42).
void TZerf2FieldRectangle::GetPoints(TPaintParams&, bool, TPoints& points, bool onlyRect) {
    points = paramPoints(u"XY");
    const int32_t w = penWidth();
    if (!onlyRect || w == 0 || points.empty())
        return;
    const TRect b = boundsOf(points);
    const int32_t cx = (b.Left + b.Right) / 2, cy = (b.Top + b.Bottom) / 2;
    for (TPoint& p : points) {
        p.X += p.X < cx ? -w : w;
        p.Y += p.Y < cy ? -w : w;
    }
}

// Fetches the element's current text for the data record and panel being painted. It needs an ID
// and a design to ask, and bgs_NoTextChange protects a text that must stay.
void TZerf2FieldRectangle::UpdateTextAndParam(TPaintParams& params) {
    if (ID() == 0 || HasState(bgs_NoTextChange) || !FormulDesign())
        return;
    std::u16string text;
    FormulDesign()->GetTempTextForElement(ID(), params.FormulDataID, text, params.PanelID);
    SetText(text);
}

void TZerf2FieldRectangle::Paint(TPaintParams& params) {
    TZerf2MetaGraphic* meta = params.MetaGraphic;
    if (!meta || !VisibleMouseFrame() || !CheckPaint(params))
        return;
    for (int32_t i = 0; i < Attributes().Count(); ++i)
        if (&Attributes().GetItems(i)->ClassType() == &TZerf2Layer::StaticClass())
            Attributes().GetItems(i)->Paint(params);
    // Two device pixels at any zoom.
    const int32_t width = params.Scaler ? params.Scaler->PixToLog(TPoint{2, 0}).X : 2;
    meta->UseBrush({BS_SOLID, 0x00FFFF, 0});
    meta->UsePen({PS_DASH, {width, width}, 0});
    const TPoints points = paramPoints(u"XY");
    meta->UseROP(5);
    meta->Polygon(points);
    meta->Polygon(points);
    meta->UseROP(6);
}

} // namespace vimo::zerf2
