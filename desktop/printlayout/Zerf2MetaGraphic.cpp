/*
 * Turns drawing calls into a list of record objects and later performs them on a canvas. The
 * recording methods for shapes, pictures and text shift their coordinates by FDXY and append one
 * record; Play then walks the list from FPosition and hands the graphic itself to the Paint of
 * each record. Records influence later ones through that shared object: a layer record switches
 * FNullPaint, a font record sets FFontAscentCorrect for the text after it, and a transform record
 * leaves oldTransform for combined transforms. The canvas must be set before Play, and since
 * FPosition ends behind the last record, another replay needs SetPosition(0) first.
 */
#include "desktop/printlayout/Zerf2MetaGraphic.h"

#include "platform/TextCodec.h"

#include <algorithm>

namespace vimo::zerf2 {

namespace {

// kLayer has to keep the value 0: TMetaUseLayer::Kind() in the header returns a literal 0, and
// ReplayLatestAttributesBefore tells layer records apart by comparing with kLayer. The other
// values only need to differ from one another.
enum AttrKind { kLayer, kTextColor, kTextAlign, kBrush, kPen, kExtPen, kFont, kROP };

// A drawing record: skipped while a hidden layer is in force or outside the repaint region.
class TMetaDrawing : public TMetaRecord {
public:
    explicit TMetaDrawing(TPoints points) : FPoints(std::move(points)) {}
    void Paint(TZerf2MetaGraphic& meta) override {
        if (meta.FNullPaint || !meta.Canvas())
            return;
        // PointsBoundsRect takes the index of the last point rather than a count, hence the minus
        // one. The margin of 10 device pixels leaves room for ink outside the bare points, such as
        // half the width of a thick pen, which these bounds do not include.
        if (!meta.InPaintRegion(PointsBoundsRect(FPoints, static_cast<int32_t>(FPoints.size()) - 1),
                                10))
            return;
        draw(*meta.Canvas());
    }

protected:
    virtual void draw(TZerf2CustomCanvas& c) = 0;
    TPoints FPoints;
};

class TMetaPolygon : public TMetaDrawing {
public:
    using TMetaDrawing::TMetaDrawing;
    void draw(TZerf2CustomCanvas& c) override { c.Polygon(FPoints); }
};

class TMetaPolyLine : public TMetaDrawing {
public:
    using TMetaDrawing::TMetaDrawing;
    void draw(TZerf2CustomCanvas& c) override { c.PolyLine(FPoints); }
};

class TMetaPolyBezier : public TMetaDrawing {
public:
    TMetaPolyBezier(TPoints p, TZerf2PolyBezierStyles s) : TMetaDrawing(std::move(p)), FStyle(s) {}
    void draw(TZerf2CustomCanvas& c) override {
        // pbs_Fill is a bit position within the style set, so it is shifted into a mask before the
        // test.
        if (FStyle & (1u << pbs_Fill))
            c.PolyBezierFill(FPoints);
        else
            c.PolyBezier(FPoints);
    }
    TZerf2PolyBezierStyles FStyle;
};

class TMetaPolyPolygon : public TMetaDrawing {
public:
    TMetaPolyPolygon(TPoints p, std::vector<int32_t> counts)
        : TMetaDrawing(std::move(p)), FPolygonPointsCount(std::move(counts)) {}
    void draw(TZerf2CustomCanvas& c) override { c.PolyPolygon(FPoints, FPolygonPointsCount); }
    std::vector<int32_t> FPolygonPointsCount;
};

class TMetaEllipse : public TMetaDrawing {
public:
    using TMetaDrawing::TMetaDrawing;
    void draw(TZerf2CustomCanvas& c) override {
        // The region test in Paint does not look at the number of points, so the two corners are
        // checked here; a shorter list draws nothing.
        if (FPoints.size() >= 2)
            c.Ellipse(FPoints[0], FPoints[1]);
    }
};

class TMetaRectangle : public TMetaDrawing {
public:
    using TMetaDrawing::TMetaDrawing;
    void draw(TZerf2CustomCanvas& c) override {
        if (FPoints.size() >= 2)
            c.Rectangle(FPoints[0], FPoints[1]);
    }
};

class TMetaRoundRect : public TMetaDrawing {
public:
    TMetaRoundRect(TPoints p, TPoint radius) : TMetaDrawing(std::move(p)), FRadius(radius) {}
    void draw(TZerf2CustomCanvas& c) override {
        if (FPoints.size() >= 2)
            c.RoundRect(FPoints[0], FPoints[1], FRadius);
    }
    TPoint FRadius;
};

class TMetaTextOut : public TMetaRecord {
public:
    TMetaTextOut(int32_t x, int32_t y, std::vector<int32_t> pitch, std::u16string text)
        : FTabPitch(std::move(pitch)), FText(std::move(text)), FX(x), FY(y) {}
    void Paint(TZerf2MetaGraphic& meta) override {
        TZerf2CustomCanvas* c = meta.Canvas();
        if (meta.FNullPaint || !c)
            return;
        // The correction comes from the font record played last, so a font has to precede its text
        // in the list. With a correction of (0, 10), text recorded at y 200 is drawn at y 190.
        const int32_t x = FX - meta.FFontAscentCorrect.X, y = FY - meta.FFontAscentCorrect.Y;
        // The record holds only a start point, so its bounds need a text measurement on the
        // canvas. That is done only when a region restricts the replay, because without one the
        // answer would not matter.
        if (meta.RGPaint) {
            const TSize s = c->TextExtent(FText, FTabPitch);
            if (!meta.InPaintRegion({x, y, x + s.cx, y + s.cy}, 0))
                return;
        }
        c->TextOut(x, y, FText, FTabPitch);
    }
    std::vector<int32_t> FTabPitch;
    std::u16string FText;
    int32_t FX, FY;
};

class TMetaDrawText : public TMetaRecord {
public:
    TMetaDrawText(std::u16string text, TRect r, uint32_t format)
        : FFormat(format), FRect(r), FText(std::move(text)) {}
    void Paint(TZerf2MetaGraphic& meta) override {
        TZerf2CustomCanvas* c = meta.Canvas();
        if (meta.FNullPaint || !c)
            return;
        const TPoint k = meta.FFontAscentCorrect;
        // Both edges move by the same amount, so the rectangle keeps its width and height and the
        // format flags work on the same space as recorded.
        const TRect r{FRect.Left - k.X, FRect.Top - k.Y, FRect.Right - k.X, FRect.Bottom - k.Y};
        if (!meta.InPaintRegion(r, 0))
            return;
        c->DrawText(FText, r, FFormat);
    }
    uint32_t FFormat;
    TRect FRect;
    std::u16string FText;
};

// Pictures are drawn whatever the layer filter and the repaint region say.
class TMetaStrechDraw : public TMetaRecord {
public:
    TMetaStrechDraw(TPoints p, std::string bmp) : FBMP(std::move(bmp)), FPoints(std::move(p)) {}
    void Paint(TZerf2MetaGraphic& meta) override {
        TZerf2CustomCanvas* c = meta.Canvas();
        if (!c || FPoints.size() < 3)
            return;
        // Points 0 and 2 are opposite corners and point 1 gives the direction of the first edge. A
        // full turn is 3600 units, so a remainder of 0 means an upright picture that needs no
        // change of transform.
        const int32_t angle = LineAngle(FPoints[0], FPoints[1]);
        if (angle % 3600 == 0) {
            c->StretchDraw({FPoints[0].X, FPoints[0].Y, FPoints[2].X, FPoints[2].Y}, FBMP);
            return;
        }
        // Turning a copy back around point 0 makes the edges parallel to the axes again, so the
        // differences between corners 0 and 2 below are the true width and height. FPoints itself
        // stays unchanged for the next replay.
        TPoints straight = FPoints;
        RotatePoints(straight, static_cast<int32_t>(straight.size()) - 1, FPoints[0], -angle);
        c->TransformStore();
        // The canvas origin is moved onto point 0, because the picture is then drawn from (0, 0).
        // The point goes through the current rotation and scale to become a device distance, which
        // is added to the current offset: a distance of (40, 25) on an offset of (10, 5) gives
        // (50, 30). The picture's own angle is added to the rotation in force, and the store and
        // restore around it keep this from reaching later records.
        TPoint origin = FPoints[0];
        RotatePoint(origin, {0, 0}, c->LastRotateTransform());
        const TScaleXY scale = c->LastScaleTransform();
        const TZerf2Scaler scaler(scale.scaleX, scale.scaleY, c);
        const TPoint dev = scaler.LogToPix(origin);
        const TPoint last = c->LastDXYTransform();
        c->SetTransform(scale, c->LastRotateTransform() + angle, {last.X + dev.X, last.Y + dev.Y});
        c->StretchDraw({0, 0, straight[2].X - straight[0].X, straight[2].Y - straight[0].Y}, FBMP);
        c->TransformRestore();
    }
    std::string FBMP;
    TPoints FPoints;
};

class TMetaSetTransform : public TMetaRecord {
public:
    TMetaSetTransform(TScaleXY s, int32_t a, TPoint d, bool m)
        : FDXY(d), FModify(m), FRotateAngle(a), FScale(s) {}
    void Paint(TZerf2MetaGraphic& meta) override {
        if (!meta.FNullPaint && meta.Canvas())
            meta.Canvas()->SetTransform(FScale, FRotateAngle, FDXY);
        // Kept outside the visibility test, so a combined transform played after the layer becomes
        // visible again still starts from the latest recorded base.
        meta.oldTransform = {FDXY, FRotateAngle, FScale};
    }
    TPoint FDXY;
    bool FModify;
    int32_t FRotateAngle;
    TScaleXY FScale;
};

class TMetaCombineTransform : public TMetaRecord {
public:
    TMetaCombineTransform(TScaleXY s, int32_t a, TPoint d) : FDXY(d), FRotateAngle(a), FScale(s) {}
    void Paint(TZerf2MetaGraphic& meta) override {
        if (meta.FNullPaint || !meta.Canvas())
            return;
        // The angle is added to the stored base and the base is not updated, so combined
        // transforms do not add up. With a base angle of 900, records of 100 and then 200 give
        // 1000 and then 1100, not 1200.
        const auto& b = meta.oldTransform;
        meta.Canvas()->SetTransform(b.Scale, b.RotateAngle + FRotateAngle, b.DXY);
    }
    TPoint FDXY;
    int32_t FRotateAngle;
    TScaleXY FScale;
};

// Pairs with TMetaRestoreTransform. Both are skipped while a layer is hidden, so a store and its
// restore belong under the same layer state, or the canvas ends with unequal numbers of the two.
class TMetaStoreTransform : public TMetaRecord {
public:
    void Paint(TZerf2MetaGraphic& meta) override {
        if (!meta.FNullPaint && meta.Canvas())
            meta.Canvas()->TransformStore();
    }
};

class TMetaRestoreTransform : public TMetaRecord {
public:
    void Paint(TZerf2MetaGraphic& meta) override {
        if (!meta.FNullPaint && meta.Canvas())
            meta.Canvas()->TransformRestore();
    }
};

// This and the attribute records below test only for a canvas and not FNullPaint, so colours, pens
// and fonts keep following the list while a layer is hidden.
class TMetaTextColor : public TMetaRecordAttribute {
public:
    explicit TMetaTextColor(TColor c) : FColor(c) {}
    int Kind() const override { return kTextColor; }
    void Paint(TZerf2MetaGraphic& meta) override {
        if (meta.Canvas())
            meta.Canvas()->UseTextColor(FColor);
    }
    TColor FColor;
};

class TMetaTextAlign : public TMetaRecordAttribute {
public:
    explicit TMetaTextAlign(uint32_t a) : FAlign(a) {}
    int Kind() const override { return kTextAlign; }
    void Paint(TZerf2MetaGraphic& meta) override {
        if (meta.Canvas())
            meta.Canvas()->SetTextAlign(FAlign);
    }
    uint32_t FAlign;
};

class TMetaUseBrush : public TMetaRecordAttribute {
public:
    explicit TMetaUseBrush(TLogBrush b) : RBrush(b) {}
    int Kind() const override { return kBrush; }
    void Paint(TZerf2MetaGraphic& meta) override {
        if (meta.Canvas())
            meta.Canvas()->UseLogBrush(RBrush);
    }
    TLogBrush RBrush;
};

class TMetaUsePen : public TMetaRecordAttribute {
public:
    explicit TMetaUsePen(TLogPen p) : RPen(p) {}
    int Kind() const override { return kPen; }
    void Paint(TZerf2MetaGraphic& meta) override {
        if (meta.Canvas())
            meta.Canvas()->UseLogPen(RPen);
    }
    TLogPen RPen;
};

class TMetaUseExtPen : public TMetaRecordAttribute {
public:
    explicit TMetaUseExtPen(TExtLogPen p) : RPen(std::move(p)) {}
    int Kind() const override { return kExtPen; }
    void Paint(TZerf2MetaGraphic& meta) override {
        if (meta.Canvas())
            meta.Canvas()->UseExtLogPen(RPen);
    }
    TExtLogPen RPen;
};

class TMetaUseFont : public TMetaRecordAttribute {
public:
    explicit TMetaUseFont(TLogFont f) : RFont(std::move(f)) {}
    int Kind() const override { return kFont; }
    void Paint(TZerf2MetaGraphic& meta) override {
        TZerf2CustomCanvas* c = meta.Canvas();
        if (!c)
            return;
        c->UseLogFont(RFont);
        int32_t ascent = 0, macAscent = 0;
        c->GetOutlineAscents(ascent, macAscent);
        // The correction is the difference between the two ascents the canvas reports for the font
        // just selected, so UseLogFont has to run first. Ascents of 90 and 80 give (0, 10). For
        // turned text the vector is rotated by the escapement, so that it stays perpendicular to
        // the baseline.
        TPoint k{0, ascent - macAscent};
        if (RFont.lfOrientation % 3600 != 0)
            RotatePoint(k, {0, 0}, RFont.lfEscapement);
        meta.FFontAscentCorrect = k;
    }
    TLogFont RFont;
};

class TMetaUseROP : public TMetaRecordAttribute {
public:
    explicit TMetaUseROP(int32_t r) : RROP(r) {}
    int Kind() const override { return kROP; }
    void Paint(TZerf2MetaGraphic& meta) override {
        if (meta.Canvas())
            meta.Canvas()->UseROP(RROP);
    }
    int32_t RROP;
};

} // namespace

void TMetaRecord::Paint(TZerf2MetaGraphic&) {}

// Acts only when visibility really changes; two visible or two hidden layers in a row leave
// everything as it is. The record that starts the hiding marks itself with FChangeNullPaint, which
// is where the backward scan stops once a later layer is visible again.
void TMetaUseLayer::Paint(TZerf2MetaGraphic& meta) {
    const bool hidden = !meta.IsLayerVisible(FSymbol);
    if (hidden == meta.FNullPaint)
        return;
    if (hidden) {
        meta.FNullPaint = true;
        FChangeNullPaint = true;
        return;
    }
    meta.FNullPaint = false;
    meta.ReplayLatestAttributesBefore(meta.Position());
}

TZerf2MetaGraphic::TZerf2MetaGraphic() = default;

TZerf2MetaGraphic::~TZerf2MetaGraphic() {
    Clear();
}

void TZerf2MetaGraphic::Clear() {
    MetaRecords.clear();
}

void TZerf2MetaGraphic::AddActiveLayer(const std::u16string& layerSymbol) {
    FActiveLayers.insert(toUpperPl(layerSymbol));
}

// With no active layers the answer is false for any symbol, so each layer record then hides what
// follows it. Symbols are compared in upper case on both sides.
bool TZerf2MetaGraphic::IsLayerVisible(const std::u16string& symbol) const {
    return !FActiveLayers.empty() && FActiveLayers.count(toUpperPl(symbol)) > 0;
}

bool TZerf2MetaGraphic::InPaintRegion(const TRect& logicalBounds, int32_t marginPixels) const {
    if (!RGPaint || !FCanvas)
        return true;
    // A rotated or mirrored transform can swap the edges, so they are put in order before the
    // margin is applied.
    TRect d = FCanvas->LPToDP(logicalBounds);
    if (d.Left > d.Right)
        std::swap(d.Left, d.Right);
    if (d.Top > d.Bottom)
        std::swap(d.Top, d.Bottom);
    // The extra 1 on the right and bottom keeps a flat shape from having an empty rectangle. With
    // a margin of 10, a device line from (100, 50) to (200, 50) becomes (90, 40, 211, 61).
    d = {d.Left - marginPixels, d.Top - marginPixels, d.Right + marginPixels + 1,
         d.Bottom + marginPixels + 1};
    return RGPaint->Touches(d);
}

// Scans backward from the record before index and keeps the first one met of each kind, which is
// the latest in the list. It ends at a layer record marked with FChangeNullPaint or at the start
// of the list. Of two text colours in that stretch, only the second is applied again.
void TZerf2MetaGraphic::ReplayLatestAttributesBefore(int32_t index) {
    std::vector<TMetaRecordAttribute*> collected;
    std::set<int> kinds;
    for (int32_t i = index - 1; i >= 0; --i) {
        TMetaRecord* r = MetaRecords[static_cast<size_t>(i)].get();
        if (!r->IsAttribute())
            continue;
        // The cast relies on IsAttribute() being true only for classes derived from
        // TMetaRecordAttribute; a new record type has to keep to that.
        auto* a = static_cast<TMetaRecordAttribute*>(r);
        if (a->Kind() == kLayer) {
            if (static_cast<TMetaUseLayer*>(a)->FChangeNullPaint)
                break;
            continue;
        }
        if (kinds.insert(a->Kind()).second)
            collected.push_back(a);
    }
    for (TMetaRecordAttribute* a : collected)
        a->Paint(*this);
}

// The offset is added while recording, so a change affects only records appended afterwards. A
// matching DecXY brings back the previous offset.
void TZerf2MetaGraphic::IncXY(TPoint p) {
    FDXY.X += p.X;
    FDXY.Y += p.Y;
}

void TZerf2MetaGraphic::DecXY(TPoint p) {
    FDXY.X -= p.X;
    FDXY.Y -= p.Y;
}

void TZerf2MetaGraphic::append(std::unique_ptr<TMetaRecord> record) {
    MetaRecords.push_back(std::move(record));
}

// Works on a copy, so the caller's points stay as they were and can be recorded again under
// another offset.
TPoints TZerf2MetaGraphic::shifted(const TPoints& points) const {
    TPoints out(points);
    MovePoints(out, static_cast<int32_t>(out.size()) - 1, FDXY);
    return out;
}

void TZerf2MetaGraphic::Polygon(const TPoints& points) {
    append(std::make_unique<TMetaPolygon>(shifted(points)));
}
void TZerf2MetaGraphic::PolyLine(const TPoints& points) {
    append(std::make_unique<TMetaPolyLine>(shifted(points)));
}
void TZerf2MetaGraphic::Ellipse(const TPoints& points) {
    append(std::make_unique<TMetaEllipse>(shifted(points)));
}
void TZerf2MetaGraphic::Rectangle(const TPoints& points) {
    append(std::make_unique<TMetaRectangle>(shifted(points)));
}
void TZerf2MetaGraphic::PolyBezier(const TPoints& points, TZerf2PolyBezierStyles style) {
    append(std::make_unique<TMetaPolyBezier>(shifted(points), style));
}
void TZerf2MetaGraphic::RoundRect(const TPoints& points, TPoint radius) {
    append(std::make_unique<TMetaRoundRect>(shifted(points), radius));
}
void TZerf2MetaGraphic::StrechDraw(const TPoints& points, std::string bitmapBytes) {
    append(std::make_unique<TMetaStrechDraw>(shifted(points), std::move(bitmapBytes)));
}
void TZerf2MetaGraphic::PolyPolygon(const std::vector<int32_t>& counts, const TPoints& points) {
    append(std::make_unique<TMetaPolyPolygon>(shifted(points), counts));
}

void TZerf2MetaGraphic::TextOut(int32_t x, int32_t y, const std::vector<int32_t>& tabPitch,
                                const std::u16string& text) {
    // One zero among the tab pitches drops the whole text without a record; an empty list is
    // accepted.
    if (std::find(tabPitch.begin(), tabPitch.end(), 0) != tabPitch.end())
        return;
    append(std::make_unique<TMetaTextOut>(x + FDXY.X, y + FDXY.Y, tabPitch, text));
}

void TZerf2MetaGraphic::DrawText(const std::u16string& text, const TRect& r, uint32_t format) {
    append(std::make_unique<TMetaDrawText>(
        text, TRect{r.Left + FDXY.X, r.Top + FDXY.Y, r.Right + FDXY.X, r.Bottom + FDXY.Y}, format));
}

// Like the other attribute setters, compares with the value recorded last and appends nothing when
// they are equal. The first comparison is with the member's initial value, so until a different
// one is given, the replay draws with what the canvas already has.
void TZerf2MetaGraphic::UseBrush(const TLogBrush& brush) {
    if (brush == oldBrush)
        return;
    oldBrush = brush;
    append(std::make_unique<TMetaUseBrush>(brush));
}

void TZerf2MetaGraphic::UsePen(const TLogPen& pen) {
    if (pen == oldPen)
        return;
    oldPen = pen;
    // A plain pen and an extended pen replace each other on the canvas, so the remembered extended
    // pen is overwritten with a marker style. Extended pen E, plain pen P and E again thus give
    // three records; without the marker the second E would look unchanged and be left out.
    // UseExtPen does the same in the other direction.
    oldExtPen = {};
    oldExtPen.elpPenStyle = 0xFFFFFF;
    append(std::make_unique<TMetaUsePen>(pen));
}

void TZerf2MetaGraphic::UseExtPen(const TExtLogPen& pen) {
    if (pen == oldExtPen)
        return;
    oldExtPen = pen;
    oldPen = {};
    oldPen.lopnStyle = 0xFFFFFF;
    append(std::make_unique<TMetaUseExtPen>(pen));
}

void TZerf2MetaGraphic::UseFont(const TLogFont& font) {
    if (font == oldFont)
        return;
    oldFont = font;
    append(std::make_unique<TMetaUseFont>(font));
}

void TZerf2MetaGraphic::SetTextColor(TColor color) {
    if (color == oldColor)
        return;
    oldColor = color;
    append(std::make_unique<TMetaTextColor>(color));
}

void TZerf2MetaGraphic::SetTextAlign(uint32_t align) {
    if (align == oldTextAlign)
        return;
    oldTextAlign = align;
    append(std::make_unique<TMetaTextAlign>(align));
}

void TZerf2MetaGraphic::UseROP(int32_t rop) {
    if (rop == oldROP)
        return;
    oldROP = rop;
    append(std::make_unique<TMetaUseROP>(rop));
}

// This comparison is case sensitive while the visibility lookup is not, so the same symbol in
// another case adds a record that changes nothing on replay.
void TZerf2MetaGraphic::UseLayer(const std::u16string& symbol) {
    if (symbol == oldLeyerSymbol)
        return;
    oldLeyerSymbol = symbol;
    append(std::make_unique<TMetaUseLayer>(symbol));
}

// Transforms are appended on each call, without a comparison with the previous one, and the offset
// is stored as given, without FDXY.
void TZerf2MetaGraphic::SetTransform(const TScaleXY& scale, int32_t angle, TPoint offset,
                                     bool modify) {
    append(std::make_unique<TMetaSetTransform>(scale, angle, offset, modify));
}

void TZerf2MetaGraphic::CombineTransform(const TScaleXY& scale, int32_t angle, TPoint offset) {
    append(std::make_unique<TMetaCombineTransform>(scale, angle, offset));
}

void TZerf2MetaGraphic::StoreTransform() {
    append(std::make_unique<TMetaStoreTransform>());
}

void TZerf2MetaGraphic::RestoreTransform() {
    append(std::make_unique<TMetaRestoreTransform>());
}

void TZerf2MetaGraphic::Play(const TZerf2Region* rgPaint) {
    RGPaint = rgPaint;
    // A rewound replay starts visible, whatever layer the previous replay ended in.
    if (FPosition == 0)
        FNullPaint = false;
    while (FPosition >= 0 && FPosition < RecordCount()) {
        // The position advances only after Paint, because a layer record reads Position() as its
        // own index when it replays earlier attributes.
        MetaRecords[static_cast<size_t>(FPosition)]->Paint(*this);
        ++FPosition;
    }
    // The region belongs to the caller and is held only during the replay; with null,
    // InPaintRegion lets everything through.
    RGPaint = nullptr;
}

} // namespace vimo::zerf2
