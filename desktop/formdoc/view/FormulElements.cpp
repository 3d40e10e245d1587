/*
 * Turns the elements of a form layout into positioned, styled objects and paints them with
 * QPainter. CreateFormulElement picks a class by source kind, and UpdateControl then converts the
 * logical box to pixels through the scaler and builds what Paint draws from. UpdateData later
 * brings in field values and display conditions and reports whether an element must be drawn
 * again. Text passes from an element to its label, which fits it to the box and keeps that fitting
 * in MemValues until text, font or bounds change. Until UpdateControl has built a control, an
 * element ignores visibility changes and draws no frame.
 */
#include "desktop/formdoc/view/FormulElements.h"

#include "base/text/WideMapChars.h"
#include "desktop/formdoc/model/PictureStore.h"
#include "desktop/formdoc/view/FormulPanel.h"
#include "desktop/widgets/MetaFilePainter.h"
#include "desktop/widgets/QtText.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vimo::formdoc {

int32_t DefaultAliasLevel = 0;
// Read in TFormulFieldLabel::UpdateControl, so a new value shows only after the controls are built
// again.
bool StrikeoutNoScreenFlag = false;

namespace {

// Any value other than 1 or 2 falls back to left alignment.
uint32_t alignFlag(int32_t align) {
    return align == 1 ? tf_Right : align == 2 ? tf_Center : tf_Left;
}

Qt::PenStyle penStyle(TPenStyle s) {
    return s == psDot ? Qt::DotLine : s == psClear ? Qt::NoPen : Qt::SolidLine;
}

// The cases are positions in the variant's list of types, so reordering the types of TVariant
// would break them. An index without a case here counts as false.
bool variantTrue(const TVariant& v) {
    switch (v.index()) {
    case 2:
        return std::get<bool>(v);
    case 3:
        return std::get<int64_t>(v) != 0;
    case 4:
        return std::get<double>(v) != 0;
    case 0:
        return true; // no condition value: the field alone decides
    default:
        return false;
    }
}

} // namespace

namespace {

// A box of whole pixels with a solid outline one pixel wide, on a raster device without
// antialiasing and moved by whole pixels, is the same pixels as rows and columns filled: the
// outline stroked as a path costs a great deal more, and a page has hundreds of such boxes.
bool shapeGoesAsPixelRuns(const QPainter& p, const QRect& r, const TShapeStyle& s) {
    if (!p.paintEngine() || p.paintEngine()->type() != QPaintEngine::Raster ||
        p.testRenderHint(QPainter::Antialiasing))
        return false;
    // Pixel runs match the stroked outline only when whole pixels land on whole pixels, so
    // scaling, turning or a shift such as 0.5 sends the box to the ordinary path.
    const QTransform t = p.combinedTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) ||
        t.dy() != std::floor(t.dy()))
        return false;
    // A pen width of 0 passes as well, because PaintShape raises it to 1 anyway.
    if (s.PenStyle != Qt::NoPen && (s.PenStyle != Qt::SolidLine || s.PenWidth > 1))
        return false;
    // With at least 3 pixels each way, the inner rectangles of w - 2 and h - 2 still hold a pixel
    // and never become empty or negative.
    return r.width() >= 3 && r.height() >= 3;
}

// An opaque colour drawn over a pixel leaves that colour whatever was there before, so an opaque
// outline may go over an opaque filling that covers the whole box.
bool drawsOpaque(const QPainter& p, const QColor& c) {
    return c.alpha() == 255 && p.opacity() == 1.0 &&
           p.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// Expects a box that shapeGoesAsPixelRuns has accepted; it checks neither the size nor the pen
// itself.
void paintShapeAsPixelRuns(QPainter& p, const QRect& r, const TShapeStyle& s) {
    const int l = r.left(), t = r.top(), w = r.width(), h = r.height();
    const bool outline = s.PenStyle != Qt::NoPen;
    // Two fills replace five here: a 10 by 6 box is filled with the pen colour, then its inner 8
    // by 4 with the brush colour. With a translucent colour the pen would show through the
    // filling, so that case takes the longer way below.
    if (outline && s.BrushSolid && drawsOpaque(p, s.PenColor) && drawsOpaque(p, s.BrushColor)) {
        p.fillRect(r, s.PenColor);
        if (s.BrushColor != s.PenColor)
            p.fillRect(QRect(l + 1, t + 1, w - 2, h - 2), s.BrushColor);
        return;
    }
    // The shape's filling lies one pixel in from the top and left and reaches the right and
    // bottom edges, under the outline.
    if (s.BrushSolid)
        p.fillRect(QRect(l + 1, t + 1, w - 1, h - 1), s.BrushColor);
    if (!outline)
        return;
    p.fillRect(QRect(l, t, w, 1), s.PenColor);
    p.fillRect(QRect(l, t + h - 1, w, 1), s.PenColor);
    // The sides leave out the top and bottom rows already drawn, since a translucent pen would
    // otherwise be blended twice in the corners.
    p.fillRect(QRect(l, t + 1, 1, h - 2), s.PenColor);
    p.fillRect(QRect(l + w - 1, t + 1, 1, h - 2), s.PenColor);
}

} // namespace

// The caller can turn the pixel runs off with pixelRuns; ellipses never use them. Both ways leave
// the painter's pen and brush as they were.
void PaintShape(QPainter& p, const QRect& r, const TShapeStyle& s, bool ellipse, bool pixelRuns) {
    if (pixelRuns && !ellipse && shapeGoesAsPixelRuns(p, r, s)) {
        paintShapeAsPixelRuns(p, r, s);
        return;
    }
    p.save();
    // Qt takes a pen width of 0 as a cosmetic pen, so the width is raised to at least 1.
    QPen pen(s.PenColor, std::max(s.PenWidth, 1), s.PenStyle);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(s.PenStyle == Qt::NoPen ? QPen(Qt::NoPen) : pen);
    p.setBrush(s.BrushSolid ? QBrush(s.BrushColor) : QBrush(Qt::NoBrush));
    // The outline lies inside the box, as the platform's shapes draw it.
    const int half = s.PenStyle == Qt::NoPen ? 0 : std::max(s.PenWidth, 1) / 2;
    // The stroke is centred on the path, so the path moves in by half the pen. For a 10 pixel box
    // and a pen of 3, half is 1 and the path runs from 1.5 to 8.5, which makes the stroke cover 0
    // to 10 exactly.
    const QRectF box = QRectF(r).adjusted(half + 0.5, half + 0.5, -half - 0.5, -half - 0.5);
    if (ellipse)
        p.drawEllipse(box);
    else
        p.drawRect(box);
    p.restore();
}

// The lowest byte is red, then green, then blue: 0xFF8000 gives red 0x00, green 0x80 and blue
// 0xFF. clNone has to be caught first, or its low bytes would be read as a colour.
QColor LayoutColor(TColor c) {
    if (c == clNone)
        return QColor(Qt::transparent);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Picks the filling by the first rule that applies: an error on the field, then a result field,
// then a place in the tabs queue, otherwise none. Pen style and width are left alone, and
// makeFrame sets the style after this call.
void UpdateFormulShape(TShapeStyle& Shape, TFormulField* Field, const TFormulData* Data) {
    Shape.PenColor = QColor(0xC0, 0xC0, 0xC0);
    if (!Field) {
        Shape.BrushSolid = false;
        return;
    }
    TErrorMsgType weight = emt_Info;
    if (Field->GetMaxErrorWeight(weight, false)) {
        Shape.BrushSolid = true;
        switch (weight) {
        case emt_Info:
            Shape.BrushColor = QColor(0xD5, 0xFF, 0xFE);
            break;
        case emt_Low:
        case emt_Mid:
            Shape.BrushColor = QColor(0xFF, 0xCC, 0xCC);
            break;
        case emt_High:
            Shape.BrushColor = QColor(0xFF, 0x9F, 0x9F);
            break;
        }
        return;
    }
    if (Field->IsResultFieldAll()) {
        Shape.BrushSolid = true;
        Shape.BrushColor = QColor(0xC0, 0xC0, 0xC0);
        return;
    }
    // FindIndexTabsQueue gives an index, so 0 is a hit too and only a negative result means the
    // field is not queued.
    if (Data && Data->FindIndexTabsQueue(Field->Symbol(), Field->SubSymbol(), 0, -1) >= 0) {
        Shape.BrushSolid = true;
        Shape.BrushColor = QColor(0xDB, 0xF9, 0xD2);
        return;
    }
    Shape.BrushSolid = false;
}

// Brings an angle into 0 to 360, both ends included: -90 becomes 270 and 450 becomes 90. A full
// turn may stay 360 (from 360 or -360) or become 0 (from 720), so a test for unturned text has to
// accept both.
int32_t NormalizeEscapement(int32_t degrees) {
    if (degrees < 0)
        return degrees % 360 + 360;
    if (degrees > 360)
        return degrees % 360;
    return degrees;
}

// Decides separately whether the value and its strike mark are drawn. With sof_ByNullAndChar an
// empty value or the strike character gives the mark alone, while "12" gives the text alone. Modes
// that do not assign DrawText leave it at the default of TStrikeOutDecision.
TStrikeOutDecision StrikeOutDecision(TStrikeOutField mode, char16_t strikeOutChar,
                                     const std::u16string& text) {
    const bool empty = text.empty();
    // The strike character typed into a field stands for its strike mark, on the screen as on
    // paper; any other one-character value (one PIT/O attached: "1") is shown as it is.
    const bool strikeChar = text.size() == 1 && WideMapChar(text[0]) == WideMapChar(strikeOutChar);
    TStrikeOutDecision d;
    switch (mode) {
    case sof_ByChar:
        d.DrawText = !strikeChar;
        d.DrawStrike = strikeChar;
        break;
    case sof_ByNullAndChar:
        d.DrawText = !(empty || strikeChar);
        d.DrawStrike = empty || strikeChar;
        break;
    case sof_Ever:
        d.DrawStrike = true;
        break;
    case sof_OnlyNull:
        d.DrawStrike = empty;
        break;
    case sof_None:
        break;
    }
    return d;
}

TLabelForFormulLabel::TLabelForFormulLabel() {
    FFont = QFont(QStringLiteral("Arial"));
}

// The kept fitting belongs to one box, so it is dropped when the bounds change. Equal bounds
// return early, which spares fitting the text again.
void TLabelForFormulLabel::SetBounds(const QRect& r) {
    if (r != FBounds) {
        FBounds = r;
        ClearMemValues();
    }
}

// Returns whether the text differs from before; UpdateData passes this on as the sign that the
// label must be drawn again.
bool TLabelForFormulLabel::SetText(std::u16string_view t) {
    if (t == FText)
        return false;
    FText = t;
    ClearMemValues();
    return true;
}

bool TLabelForFormulLabel::SetFont(const QFont& f) {
    if (f == FFont)
        return false;
    FFont = f;
    ClearMemValues();
    return true;
}

// Sets up what DrawLabelText works from: the alias level that stands in for -1, and TextToDraw, a
// working copy that a derived label may replace without touching FText.
void TLabelForFormulLabel::Paint(QPainter& p, int32_t aliasLevel) {
    ResolvedAliasLevel = aliasLevel;
    TextToDraw = FText;
    // The box starts at 0, 0 because the painter is moved to the label's corner below; drawing
    // code called from here works in label coordinates.
    const QRect box(0, 0, FBounds.width(), FBounds.height());
    // Most labels of a page drawn small (a thumbnail) have no room for a text: a transparent
    // one draws nothing, without the painter's state saved and moved for it.
    if (Transparent && !mayDrawTextIn(box))
        return;
    p.save();
    p.translate(FBounds.topLeft());
    if (!Transparent)
        p.fillRect(box, Color);
    DrawLabelText(p, box, (WordWrap ? uint32_t{tf_WordBreak} : 0u) | alignFlag(Alignment), -1);
    p.restore();
}

// Tells how far the drawing may reach beyond the bounds, or -1 for a turned text, where the
// callers use the element's own estimate. With height 20, a 12 pixel font and margins of 3 and 0
// it is 2 * 20 + 3 + 0 + 8 = 51.
int32_t TLabelForFormulLabel::DrawnMargin() const {
    if (fEscapement != 0 && fEscapement != 360)
        return -1;
    // An unturned text is fitted into its box, which may grow into its margins; its glyphs
    // may stand out of the box by about a line's height (a raised or recessed copy by one
    // pixel more), a strike line by half its width.
    return 2 * std::max(FBounds.height(), FFont.pixelSize()) + std::max(LeftMargin, 0) +
           std::max(RightMargin, 0) + 8;
}

// Draws TextToDraw, not FText, and leaves turned text to drawRotated. A box 2 pixels or less in
// either direction is skipped.
void TLabelForFormulLabel::DrawLabelText(QPainter& p, QRect rect, uint32_t format, int32_t level) {
    if (rect.width() <= 2 || rect.height() <= 2)
        return;
    // A level of -1 stands for the one given to Paint.
    if (level == -1)
        level = ResolvedAliasLevel;
    std::u16string text = FUpperCase ? WideMapChars(TextToDraw) : TextToDraw;
    if ((format & tf_CalcRect) && text.empty())
        text += u' ';
    format |= tf_NoPrefix;
    p.setFont(FFont);
    p.setPen(Enabled ? FontColor : QColor(Qt::gray));
    if (fEscapement != 0 && fEscapement != 360) {
        drawRotated(p, rect, format, level, ToQString(text));
        return;
    }
    QFont f = p.font();
    // A weight from 1 to 1000 overrides the font's own and is held to 100 to 900, so 950 becomes
    // 900. Outside that range, as with 0, the font keeps its weight.
    if (FontWeight >= 1 && FontWeight <= 1000)
        f.setWeight(static_cast<QFont::Weight>(std::clamp(FontWeight, 100, 900)));
    p.setFont(f);
    drawStyled(p, rect, format, level, ToQString(text));
}

// Chooses between a comb of equal cells, a fitted text and a plain one. Fitting reads and fills
// MemValues, which is why the setters clear it.
void TLabelForFormulLabel::drawPlain(QPainter& p, QRect rect, uint32_t format, int32_t level,
                                     const QString& qt) {
    // A text longer than the comb would run out of cells, so 12 characters for a MaxChars of 11
    // are fitted as ordinary text, unless the element forbids that with NoStretchEqualSpansChar.
    if (Element && Element->EqualSpansChar &&
        (static_cast<int32_t>(qt.size()) <= Element->MaxChars ||
         Element->NoStretchEqualSpansChar)) {
        DrawCombText(p, qt, rect, Element->MaxChars, format);
    } else if (AutoAdjust || Squeeze) {
        DrawFittedText(p, qt, rect, MemValues, level, RightMargin, LeftMargin, Squeeze, AutoAdjust,
                       AutoBreak, DefLineCount > 1 || MemValues.MultiLine, format);
    } else {
        DrawFittedText(p, qt, rect, MemValues, 0, 0, 0, false, false, false, false, format);
    }
}

// Gives the point where the turned text begins, in label coordinates. For a 100 by 20 box at 0, 0
// it is 0, 20 at 90 degrees, 100, 20 at 180 and 100, 0 at 270; other angles start at the top left.
QPoint TLabelForFormulLabel::TurnedOrigin(int32_t escapement, const QRect& rect,
                                          const QSize& client) {
    // The bottom is top plus height, because QRect::bottom() lies one pixel short of it.
    const int l = rect.left(), t = rect.top(), b = t + rect.height();
    switch (escapement) {
    case 90:
        return {l, b}; // the text rises from the box's bottom-left corner
    case 180:
        return {client.width() + l, client.height() + t};
    case 270:
        return {client.width() + l, t};
    default:
        return {l, t};
    }
}

void TLabelForFormulLabel::drawRotated(QPainter& p, const QRect& rect, uint32_t format,
                                       int32_t level, const QString& text) {
    // The drawing origin moves to the corner the turned text starts from (the bottom-left
    // corner at 90 degrees, the bottom-right at 180, the top-right at 270); the text is laid
    // out there in the turned frame, along the box's side that runs with it.
    QFont f = p.font();
    if (FontWeight >= 1 && FontWeight <= 1000)
        f.setWeight(static_cast<QFont::Weight>(std::clamp(FontWeight, 100, 900)));
    p.setFont(f);
    p.save();
    p.translate(TurnedOrigin(fEscapement, rect, FBounds.size()));
    // Escapement counts anticlockwise, while QPainter turns clockwise for positive angles, hence
    // the minus sign.
    p.rotate(-fEscapement);
    const bool quarter = fEscapement == 90 || fEscapement == 270;
    // On a quarter turn the text runs along the box's height, so the sides swap: a box 20 wide and
    // 100 high gives a frame 100 wide and 20 high.
    QRect turned(0, 0, quarter ? rect.height() : rect.width(),
                 quarter ? rect.width() : rect.height());
    if (AutoAdjust)
        DrawFittedText(p, text, turned, MemValues, level, LeftMargin, LeftMargin, Squeeze,
                       AutoAdjust, AutoBreak, DefLineCount > 1 || MemValues.MultiLine, format);
    else
        p.drawText(turned, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    p.restore();
}

void TLabelForFormulLabel::drawStyled(QPainter& p, QRect rect, uint32_t format, int32_t level,
                                      const QString& text) {
    // Raised text has its light edge up and left and its shadow down and right; recessed
    // text the other way about. Both copies come before the text itself.
    if (TextStyle != tsNone) {
        const QColor light = QColor(Qt::white);
        const QColor shadow = QColor(128, 128, 128);
        // The light copy moves by -d and the shadow by d on both axes. Raised text thus has light
        // at -1, -1 and shadow at 1, 1, and recessed text has them exchanged.
        const int d = TextStyle == tsRaised ? 1 : -1;
        const QColor saved = p.pen().color();
        for (const auto& [dx, colour] : {std::pair{-d, light}, std::pair{d, shadow}}) {
            QRect r = rect.translated(dx, dx);
            p.setPen(colour);
            drawPlain(p, r, format, level, text);
        }
        p.setPen(saved);
    }
    drawPlain(p, rect, format, level, text);
}

// A field marked NoUpperCase overrules the request, so Field must be assigned before this call.
// The kept fitting is not cleared here; UpdateData does that when the case really changes.
void TLabelForFormulFieldLabel::SetUpperCase(bool v) {
    FUpperCase = v && !(Field && Field->NoUpperCase);
}

// Prepares a field's value before the base class draws it: the mask first, then the margins, then
// the choice of strike mark. The order matters, since the strike decision looks at the masked
// text.
void TLabelForFormulFieldLabel::DrawLabelText(QPainter& p, QRect rect, uint32_t format,
                                              int32_t level) {
    std::u16string text = TextToDraw;
    const int32_t maxChars = Element ? Element->MaxChars : 0;
    if (Element && !Element->Mask.empty()) {
        // Turns the format flags back into the alignment codes that alignFlag reads.
        const int32_t align = (format & tf_Center) ? 2 : (format & tf_Right) ? 1 : 0;
        // A comb's separator cells show blank: the page draws the cells themselves.
        const std::u16string masked = ApplyFieldMask(text, Element->Mask, align, u' ');
        // A masked text too long for the comb is dropped and the bare value stays: with MaxChars
        // 4, a masked result of 5 characters is not used. A MaxChars of 0 sets no limit.
        if (!(maxChars > 0 && static_cast<int32_t>(masked.size()) > maxChars))
            text = masked;
    }
    // Margins do not apply to a value that keeps to its MaxChars, which has the whole box for its
    // cells.
    if (maxChars == 0 || (static_cast<int32_t>(text.size()) > maxChars && fEscapement != 0)) {
        switch (fEscapement) {
        case 90:
            rect.setTop(rect.top() - LeftMargin);
            rect.setBottom(rect.bottom() + RightMargin);
            break;
        case 180:
            rect.setLeft(rect.left() - LeftMargin);
            rect.setRight(rect.right() + RightMargin);
            break;
        case 270:
            // Text at 270 degrees runs downwards, so the left margin comes off the top and the
            // right one off the bottom. Margins of 3 and 2 in a box 100 high leave 95 pixels,
            // starting 3 down.
            rect.setTop(rect.top() + LeftMargin);
            rect.setBottom(rect.bottom() - RightMargin);
            break;
        default:
            rect.setLeft(rect.left() + LeftMargin);
            rect.setRight(rect.right() - RightMargin);
            break;
        }
    }
    TStrikeOutDecision d;
    if (Field)
        d = StrikeOutDecision(Field->StrikeOut(), Field->StrikeOutChar, text);
    if (d.DrawText) {
        // The base class reads its text from TextToDraw, so the masked value has to be put there
        // before the call.
        TextToDraw = text;
        TLabelForFormulLabel::DrawLabelText(p, rect, format, level);
    }
    // The mark is drawn after the text and so lies over it. A line width of 0 switches the mark
    // off.
    if (Field && StrikeLineWidth > 0 && d.DrawStrike)
        DrawStrikeLine(p);
}

// Works in label coordinates and reads Field unchecked, so it may be called only from within
// Paint's translation and with a field set.
void TLabelForFormulFieldLabel::DrawStrikeLine(QPainter& p) {
    const int w = StrikeLineWidth;
    const int W = FBounds.width(), H = FBounds.height();
    p.save();
    p.setPen(QPen(FontColor, w, Qt::SolidLine));
    // The ends move in by half the pen so that the line stays within the height: with a pen of 2
    // and a height of 20 it runs from 1 to 19.
    const int up = w / 2, down = H - (w + 1) / 2;
    switch (Field->StrikeOutType()) {
    case sot_Cross:
        p.drawLine(0, up, W, down);
        p.drawLine(W, up, 0, down);
        break;
    case sot_UpLeftDownRightLine:
        p.drawLine(0, up, W, down);
        break;
    case sot_HorzLine:
        p.drawLine(0, H / 2, W, H / 2);
        break;
    case sot_None:
        break;
    }
    p.restore();
}

// Uses the bound field and looks one up by Symbol only if none is bound. Without a field the text
// stays as it is and the result is false.
bool TLabelForFormulFieldLabel::UpdateData(const TFormulFieldList& FormulFields) {
    TFormulField* f = Field ? Field : FormulFields.FieldBySymbol(Symbol, {});
    return f && SetText(f->ValueVisible());
}

// Keeps plain pointers and deletes none of them, so the data, source, panel and scaler must
// outlive the element. No control is built here; that is left to UpdateControl.
TFormulElement::TFormulElement(TFormulData* AData, const TSourceElement* ASource,
                               TFormulPanel* AParent, TScaler* AScaler)
    : Source(ASource), Scaler(AScaler), Parent(AParent), FormulData(AData) {}

void TFormulElement::SetControlFrame(TControlFrame Value) {
    if (Value != FControlFrame) {
        FControlFrame = Value;
        UpdateControlFrame();
    }
}

void TFormulElement::FreeControl() {
    FHasControl = false;
    FFrame.reset();
}

// Ignored while there is no control, so a call made before UpdateControl has no effect.
void TFormulElement::SetVisible(bool Value) {
    if (FHasControl)
        FVisible = Value;
}

// Works out visibility from the condition field and returns whether it changed. An element without
// a condition, or whose condition field is not found, keeps its present state.
bool TFormulElement::UpdateData(const TFormulFieldList* FieldList) {
    if (!Source || !FieldList ||
        (Source->FieldConditionSymbol.empty() && Source->FieldConditionSubSymbol.empty()))
        return false;
    TFormulField* f = FieldList->FieldBySymbol(Source->FieldConditionSymbol,
                                               Source->FieldConditionSubSymbol, true);
    if (!f)
        return false;
    const bool shown = Visible();
    const bool fieldOn = f->AsBooleanVisible();
    bool on = false;
    if (Source->VisibleCondition.index() == 3) {
        // Integers combine bitwise, a true Boolean counting as all bits set.
        const int64_t c = std::get<int64_t>(Source->VisibleCondition);
        // The integer condition passes through whole when field and layer are both on: -1 & 2 & -1
        // is 2, so the element shows. Either one off puts a 0 in the chain and hides it, as does a
        // condition of 0.
        on = ((fieldOn ? -1 : 0) & c & (FLayerVisible ? -1 : 0)) != 0;
    } else {
        on = fieldOn && variantTrue(Source->VisibleCondition) && FLayerVisible;
    }
    SetVisible(on);
    // Visible is read again instead of comparing with the computed value, because SetVisible may
    // ignore it: there may be no control, and a check box stays hidden.
    return Visible() != shown;
}

// True only for an element shown as a field value on a condition that is a Boolean true, and only
// when its condition field is this very object; the comparison is by address.
bool TFormulElement::MarksTickedBox(const TFormulField& field) const {
    if (!Source || !FormulData || !Source->IsFieldValue || !Source->FieldConditionPosition ||
        Source->VisibleCondition.index() != 2 || !variantTrue(Source->VisibleCondition))
        return false;
    return FormulData->FieldList.FieldBySymbol(Source->FieldConditionSymbol,
                                               Source->FieldConditionSubSymbol, true) == &field;
}

// Draws an element as if its condition held, though a hidden layer still keeps it out. FVisible is
// set just for the call to Paint and then put back.
void TFormulElement::PaintAsShown(QPainter& p, int32_t aliasLevel) {
    if (!FHasControl || !FLayerVisible)
        return;
    const bool visible = FVisible;
    FVisible = true;
    Paint(p, aliasLevel);
    FVisible = visible;
}

// A broad estimate for content that may turn out of its box: the longer side plus 8, so 108 for a
// box of 100 by 20.
int32_t TFormulElement::DrawnMargin() const {
    const QRect b = BoundRect();
    return std::max(b.width(), b.height()) + 8;
}

// The area to repaint for this element, with its frame included. An empty box gives an empty area,
// without a margin around it.
QRect TFormulElement::DrawnExtent() const {
    const QRect b = BoundRect();
    if (b.isEmpty())
        return {};
    const int m = DrawnMargin();
    QRect r = b.adjusted(-m, -m, m, m);
    if (FFrame)
        r |= FFrame->Bounds;
    return r;
}

// Does not look at Visible, which lets a check box show its frame although it is itself always
// hidden.
void TFormulElement::PaintFrame(QPainter& p) const {
    if (FFrame && FHasControl)
        PaintShape(p, FFrame->Bounds, FFrame->Style, false);
}

// A hidden field builds no control and leaves its box in FBoundsRect, so it still has a place on
// the page.
QRect TFormulElement::BoundRect() const {
    return FHasControl ? FControlBounds : FBoundsRect;
}

TRect TFormulElement::BoundRectLog() const {
    const QRect b = BoundRect();
    // Uses left plus width because QRect::right() is one pixel less. Without a scaler the result
    // stays in pixels.
    TRect r{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
    if (Scaler)
        Scaler->PixToLog(r, true);
    return r;
}

// A corrected box takes the place of the source's own; one equal to a default TRect counts as not
// set. Source is read unchecked in that case.
TRect TFormulElement::LogBox() const {
    if (!(FCorrectRect == TRect{}))
        return FCorrectRect;
    return {Source->Fp1.X, Source->Fp1.Y, Source->Fp2.X, Source->Fp2.Y};
}

int32_t TFormulElement::px(int32_t v, bool horizontal) const {
    return Scaler ? Scaler->LogToPix(v, horizontal, true) : v;
}

void TFormulElement::makeFrame(const QRect& bounds, TFormulField* field) {
    TFrameShape frame;
    frame.Bounds = bounds;
    UpdateFormulShape(frame.Style, field, FormulData);
    // Set after UpdateFormulShape, which does not touch the pen style. Frames other than cf_dash
    // get a solid line.
    frame.Style.PenStyle = FControlFrame == cf_dash ? Qt::DashLine : Qt::SolidLine;
    FFrame = frame;
}

void TFormulRectangle::UpdateControl() {
    const TRect b = LogBox();
    FHasControl = true;
    Shape.BrushColor = LayoutColor(Source->BrushColor);
    Shape.BrushSolid = Source->BrushStyle == bsSolid && Source->BrushColor != clNone;
    Shape.PenColor = LayoutColor(Source->PenColor);
    Shape.PenWidth = px(Source->PenWidth, false);
    Shape.PenStyle = Source->PenColor == clNone ? Qt::NoPen : penStyle(Source->PenStyle);
    // Edges are converted one by one and the size taken from their difference, so two boxes with a
    // common logical edge also meet on the same pixel. Converting the width on its own could round
    // to a gap or an overlap.
    const int l = px(b.Left, true), t = px(b.Top, false);
    FControlBounds = QRect(l, t, px(b.Right, true) - l, px(b.Bottom, false) - t);
}

void TFormulRectangle::Paint(QPainter& p, int32_t) {
    if (Visible())
        PaintShape(p, FControlBounds, Shape, Ellipse);
}

// Repeats only the outline, with the filling off, so that what has been drawn inside the box is
// not covered.
void TFormulRectangle::PaintOver(QPainter& p, int32_t) {
    if (!Visible())
        return;
    TShapeStyle outline = Shape;
    outline.BrushSolid = false;
    PaintShape(p, FControlBounds, outline, Ellipse);
}

void TFormulEllipse::UpdateControl() {
    TFormulRectangle::UpdateControl();
    Ellipse = true;
}

void TFormulLine::UpdateControl() {
    const TRect b = LogBox();
    FHasControl = true;
    int l = px(std::min(b.Left, b.Right), true);
    int t = px(std::min(b.Top, b.Bottom), false);
    const int w = std::max(px(Source->PenWidth, true), 1);
    int width = std::abs(px(b.Right, true) - px(b.Left, true));
    int height = std::abs(px(b.Bottom, false) - px(b.Top, false));
    // The box holds only its smaller corner and size, so the slope has to be kept apart: a line
    // from 0, 50 to 100, 0 rises to the right and counts as mirrored.
    const bool mirrored =
        (b.Right > b.Left && b.Bottom < b.Top) || (b.Right < b.Left && b.Bottom > b.Top);
    Line.SetOdbicie(mirrored);
    Line.SetPenWidth(w);
    Line.SetColor(LayoutColor(Source->PenColor));
    Line.SetPenStyle(penStyle(Source->PenStyle));
    if (b.Top == b.Bottom) {
        l += w / 2;
        if (w == 1)
            ++width;
        // A level line has a box of no height, so it is widened to the pen and centred: at y 100
        // with a pen of 4 the box starts at 98 and is 4 high. Upright lines do the same sideways.
        t -= w / 2;
        height += w;
    } else if (b.Left == b.Right) {
        l -= w / 2;
        width += w;
        t += w / 2;
        if (w == 1)
            ++height;
    } else if (w == 1) {
        // The difference of two pixel positions leaves out the last pixel, which a one pixel line
        // needs to reach its end point.
        ++width;
        ++height;
    }
    FControlBounds = QRect(l, t, width, height);
}

void TFormulLine::Paint(QPainter& p, int32_t) {
    if (Visible() && Line.PenStyle() != Qt::NoPen)
        Line.Paint(p, FControlBounds);
}

void TFormulLabel::UpdateControl() {
    const int a = NormalizeEscapement(Source->angle);
    // After a quarter turn the height of the text runs across the page, so the font is scaled with
    // the horizontal factor.
    const bool quarter = a == 90 || a == 270;
    const std::u16string& fontName =
        Parent ? Parent->SwappedFontName(Source->FontName) : Source->FontName.str();
    const QFont font =
        LayoutFont(fontName.empty() ? std::u16string_view(u"Arial") : fontName, TLayoutBold::Unset,
                   px(Source->Height(), quarter), Source->Italic > 0);
    // The label is reused when the control is built again, but its fitting is dropped, since the
    // scale may have changed.
    if (!Text)
        Text = std::make_unique<TLabelForFormulLabel>(font);
    else
        Text->ClearMemValues();
    FHasControl = true;
    TLabelForFormulLabel& L = *Text;
    L.Element = Source;
    L.TextStyle = tsNone;
    L.Alignment = Source->Align;
    L.FontColor = LayoutColor(Source->FontColor);
    if (Source->BrushColor != clNone) {
        L.Color = LayoutColor(Source->BrushColor);
        L.Transparent = false;
    }
    L.SetEscapement(Source->angle);
    const TRect b = LogBox();
    const int l = px(b.Left, true);
    if (!quarter) {
        const int t = px(b.Top, false);
        // The added 1 takes in the pixel of the far edge: edges at 10 and 50 give a width of 41.
        L.SetBounds(QRect(l, t, px(b.Right, true) - l + 1, px(b.Bottom, false) - t + 1));
    } else {
        // The layout gives a turned text's box unturned, its top lowered by the text's height
        // (the reader's turn): the label stands on the box's top-left corner and rises by the
        // box's width, converted to vertical pixels and back so that it ends on a pixel.
        const int32_t width = b.Right - b.Left;
        const int32_t w2 = Scaler ? Scaler->PixToLog(px(width, false), false, true) : width;
        // The top is Top less the box's height less its width. Without a scaler, Top 100, Bottom
        // 110 and width 40 give 200 - 40 - 110 = 50, so the label rises from 90 to 50.
        const int t = px(2 * b.Top - w2 - b.Bottom, false);
        L.SetBounds(QRect(l, t, px(b.Bottom, true) - px(b.Top, true) + 1,
                          px(b.Right, false) - px(b.Left, false) + 1));
    }
    // A weight of 0 means none was given and becomes the normal 400.
    L.FontWeight = Source->FontWeight ? Source->FontWeight : 400;
    L.SetFont(font);
    L.SetText(Source->Caption);
    L.AutoAdjust = true;
    L.Squeeze = true;
    FControlBounds = L.Bounds();
}

// The label goes together with the frame; Paint and DrawnMargin test Text, so they may still be
// called afterwards.
void TFormulLabel::FreeControl() {
    TFormulElement::FreeControl();
    Text.reset();
}

namespace {

// The letters of a label without the box an opaque one fills first.
void paintLettersOnly(TLabelForFormulLabel& text, QPainter& p, int32_t aliasLevel) {
    // Paint fills the box only when Transparent is false, so the flag is set for one call and then
    // put back for ordinary painting.
    const bool transparent = text.Transparent;
    text.Transparent = true;
    text.Paint(p, aliasLevel);
    text.Transparent = transparent;
}

} // namespace

// A hidden label only describes its fields (their hint); it is never drawn.
void TFormulLabel::Paint(QPainter& p, int32_t aliasLevel) {
    if (Visible() && Text && !Source->Hidden)
        Text->Paint(p, aliasLevel);
}

void TFormulLabel::PaintOver(QPainter& p, int32_t aliasLevel) {
    if (Visible() && Text && !Source->Hidden)
        paintLettersOnly(*Text, p, aliasLevel);
}

// Builds the label for a field's value, or only notes the box when the source or the field is
// hidden. Nothing happens without data, source and scaler.
void TFormulFieldLabel::UpdateControl() {
    if (!FormulData || !Source || !Scaler)
        return;
    const TRect b = LogBox();
    const int l = px(b.Left, true), t = px(b.Top, false);
    // A quarter-turned value measures its width with the vertical factor and its height with
    // the horizontal one.
    const int32_t turn = NormalizeEscapement(Source->angle);
    const bool quarterBox = turn == 90 || turn == 270;
    const QRect box(l, t, px(b.Right, !quarterBox) - px(b.Left, !quarterBox),
                    px(b.Bottom, quarterBox) - px(b.Top, quarterBox));
    if (Source->Hidden) {
        FBoundsRect = box;
        return;
    }
    TFormulField* field =
        FormulData->FieldList.FieldBySymbol(Source->Symbol(), Source->SubSymbol, true);
    if (field && field->Hidden) {
        FBoundsRect = box;
        return;
    }
    std::u16string_view fontName = FormulData->FontNameDoc;
    if (!Source->FontName.empty())
        fontName = Source->FontName;
    if (fontName.empty())
        fontName = u"Arial";
    // Without a font height of its own, the value shares the box among its lines: 60 pixels for 3
    // lines give 20 each. A LineCount of 0 is taken as 1, which avoids dividing by zero.
    const int cell = Source->DefFontHeight
                         ? px(Source->DefFontHeight, quarterBox)
                         : px(Source->Height(), quarterBox) / std::max(Source->LineCount, 1);
    const QFont font =
        LayoutFont(fontName, (FormulData->FontStyleDoc & 1) ? TLayoutBold::Yes : TLayoutBold::No,
                   cell, Source->Italic > 0);
    if (!Text)
        Text = std::make_unique<TLabelForFormulFieldLabel>(font);
    else
        Text->ClearMemValues();
    FHasControl = true;
    TLabelForFormulFieldLabel& L = *Text;
    L.Element = Source;
    L.Field = field;
    L.AutoBreak = field && field->DataType == dt_Text;
    L.Alignment = Source->Align;
    L.Symbol = Source->Symbol();
    L.SubSymbol = Source->SubSymbol;
    L.ExtSymbol = Source->ExtSymbol;
    L.LeftMargin = px(Source->LeftMargin, true);
    L.RightMargin = px(Source->RightMargin, false);
    // The flag suppresses strike marks for a label with no panel or with a panel inside a scroll
    // box; a panel without a scroll box keeps them. The width of 0 set below is what switches them
    // off.
    const bool noScreenStrike =
        StrikeoutNoScreenFlag && (!Parent || Parent->ParentScrollBox() != nullptr);
    L.StrikeLineWidth = noScreenStrike ? 0 : px(2, true);
    // Has to come after L.Field is set, because the field may refuse upper case.
    L.SetUpperCase(FormulData->UpperCaseDoc);
    L.DefLineCount = std::max(Source->LineCount, 1);
    // A source colour of 0 means none was given, so the document's colour is used.
    L.FontColor = LayoutColor(Source->FontColor ? Source->FontColor : FormulData->FontColorDoc);
    L.SetEscapement(Source->angle);
    L.FontWeight =
        Source->FontWeight ? Source->FontWeight : ((FormulData->FontStyleDoc & 1) ? 700 : 400);
    L.SetFont(font);
    L.SetBounds(box);
    // The caption fills in only while there is no value, so building the control again keeps the
    // value already shown.
    if (L.Text().empty())
        L.SetText(Source->Caption);
    L.Squeeze = true;
    FControlBounds = box;
    // The frame copies the bounds and the field's state, so it is made anew after both are in
    // place.
    UpdateControlFrame();
}

int32_t TFormulLabel::DrawnMargin() const {
    const int32_t m = Text ? Text->DrawnMargin() : -1;
    return m < 0 ? TFormulElement::DrawnMargin() : m;
}

int32_t TFormulFieldLabel::DrawnMargin() const {
    const int32_t m = Text ? Text->DrawnMargin() : -1;
    // The strike mark may reach further out than the text, so the larger of the two margins
    // counts.
    return m < 0 ? TFormulElement::DrawnMargin() : std::max(m, Text->StrikeLineWidth + 8);
}

void TFormulFieldLabel::FreeControl() {
    TFormulElement::FreeControl();
    Text.reset();
}

// Gathers several causes for a redraw into one result. The steps use |= and not ||, so that an
// earlier change does not keep a later update from running.
bool TFormulFieldLabel::UpdateData(const TFormulFieldList* FieldList) {
    bool changed = TFormulElement::UpdateData(FieldList);
    if (!Text || !FieldList)
        return changed;
    // The label keeps its fitting while its text, font and case stay: a recalculation changes
    // a few values of a page, and the others are drawn again as they were fitted.
    if (FormulData) {
        const bool upper = Text->UpperCase();
        Text->SetUpperCase(FormulData->UpperCaseDoc);
        if (Text->UpperCase() != upper) {
            Text->ClearMemValues();
            changed = true;
        }
        // The document's font reaches only values whose source names no font, as in UpdateControl.
        if (!FormulData->FontNameDoc.empty() && Source->FontName.empty()) {
            QFont f = Text->Font();
            f.setFamily(ToQString(FormulData->FontNameDoc));
            changed |= Text->SetFont(f);
        }
    }
    changed |= Text->UpdateData(*FieldList);
    // The strike-out is read from the field as the value is drawn.
    const TFormulField* f = Text->Field;
    // Packs the strike settings into one number to compare with the last one, since they can
    // change while the text stays the same. Bit 0 tells a field from no field; mode 1, type 2 and
    // character 0x58 give 0x580203.
    const uint32_t strike = f ? 1u | static_cast<uint32_t>(f->StrikeOut()) << 1 |
                                    static_cast<uint32_t>(f->StrikeOutType()) << 8 |
                                    static_cast<uint32_t>(f->StrikeOutChar) << 16
                              : 0u;
    changed |= strike != FStrikeState;
    FStrikeState = strike;
    return changed;
}

void TFormulFieldLabel::UpdateControlFrame() {
    if ((FControlFrame == cf_dash || FControlFrame == cf_select) && Text)
        makeFrame(FControlBounds, Text->Field);
    else
        FFrame.reset();
}

void TFormulFieldLabel::Paint(QPainter& p, int32_t aliasLevel) {
    if (Visible() && Text)
        Text->Paint(p, aliasLevel);
}

void TFormulFieldLabel::PaintOver(QPainter& p, int32_t aliasLevel) {
    if (Visible() && Text)
        paintLettersOnly(*Text, p, aliasLevel);
}

// Takes its box from the rectangle but draws neither outline nor filling. The control still
// exists, so the box can be found by point and framed.
void TFormulFieldCheckBox::UpdateControl() {
    TFormulRectangle::UpdateControl();
    Shape.PenStyle = Qt::NoPen;
    Shape.BrushSolid = false;
    if (FormulData)
        Field = FormulData->FieldList.FieldBySymbol(Source->Symbol(), Source->SubSymbol, true);
    FVisible = false;
    UpdateControlFrame();
}

void TFormulFieldCheckBox::SetVisible(bool) {
    FVisible = false; // only its frame is ever seen
}

void TFormulFieldCheckBox::UpdateControlFrame() {
    // The frame stands 2 pixels outside the box on each side, so a 10 by 10 box gets one of 14 by
    // 14. Any frame kind except cf_none is shown.
    if (FControlFrame != cf_none && FHasControl)
        makeFrame(FControlBounds.adjusted(-2, -2, 2, 2), Field);
    else
        FFrame.reset();
}

void TFormulPicture::UpdateControl() {
    const TRect b = LogBox();
    FHasControl = true;
    const int l = px(b.Left, true), t = px(b.Top, false);
    FControlBounds = QRect(l, t, px(b.Right, true) - l, px(b.Bottom, false) - t);
}

void TFormulPicture::Paint(QPainter& p, int32_t) {
    if (!Visible())
        return;
    const TPicture* pic = PictureByName(Source->PictureName);
    if (pic && widgets::PaintMetaFile(p, pic->Data, QRectF(FControlBounds)))
        return;
    // A picture that cannot be read shows an empty frame.
    p.save();
    p.setPen(QPen(Qt::gray, 1));
    p.setBrush(Qt::NoBrush);
    // A one pixel outline from drawRect covers one pixel more than the rectangle's size, so 1 is
    // taken off to stay inside the bounds.
    p.drawRect(FControlBounds.adjusted(0, 0, -1, -1));
    p.restore();
}

void TFormulElementList::Add(std::unique_ptr<TFormulElement> e) {
    FItems.push_back(std::move(e));
}

// Removes the elements from last to first, an order that clearing the vector would not guarantee.
void TFormulElementList::DestroyElements() {
    while (!FItems.empty())
        FItems.pop_back();
}

void TFormulElementList::UpdateGraphic() {
    for (auto& e : FItems)
        e->UpdateControl();
}

// Sets visibility by layer alone, which overwrites the outcome of a condition; UpdateData has to
// run afterwards to apply the conditions again.
void TFormulElementList::UpdateVisible() {
    for (auto& e : FItems)
        e->SetVisible(e->LayerVisible());
}

void TFormulElementList::UpdateData(const TFormulFieldList* FieldList,
                                    std::vector<const TFormulElement*>* changed) {
    for (auto& e : FItems)
        if (e->UpdateData(FieldList) && changed)
            changed->push_back(e.get());
}

// Compares with the symbol, followed by a slash and the subsymbol if there is one: "A" and "1" are
// found as "A/1". The first match is returned, or null.
TFormulElement* TFormulElementList::ElementByLongSymbol(std::u16string_view LSymbol) const {
    for (const auto& e : FItems) {
        const TSourceElement* s = e->Source;
        if (!s || s->Symbol().empty())
            continue;
        const std::u16string ls =
            s->SubSymbol.empty() ? s->Symbol() : s->Symbol() + u"/" + s->SubSymbol;
        if (SameText(ls, LSymbol))
            return e.get();
    }
    return nullptr;
}

// Searches from the end, so the element added last wins where boxes overlap. Elements without a
// control or marked NoEdit are passed over, and WithSymbol also passes over those without a
// symbol.
TFormulElement* TFormulElementList::ElementByPoint(const QPoint& Pt, int32_t Dx, int32_t Dy,
                                                   bool WithSymbol) const {
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) {
        const TFormulElement* e = it->get();
        if (!e->HasControl() || !e->Source || e->Source->NoEdit)
            continue;
        // A check box hides its rectangle but still answers for its box.
        const bool checkBox = e->Source->Kind() == TSourceKind::CheckBox;
        if (!e->Visible() && !checkBox)
            continue;
        const QRect b = e->BoundRect();
        // Dx and Dy widen the box on both sides. The corners are inclusive, hence the - 1: left
        // 10, width 5 and Dx 2 accept x from 8 to 16.
        const QRect box(QPoint(b.left() - Dx, b.top() - Dy),
                        QPoint(b.left() + b.width() - 1 + Dx, b.top() + b.height() - 1 + Dy));
        if (!box.contains(Pt))
            continue;
        if (WithSymbol && e->Source->Symbol().empty())
            continue;
        return it->get();
    }
    return nullptr;
}

TFormulElement* TFormulElementList::ElementBySource(const TSourceElement* source) const {
    for (const auto& e : FItems)
        if (e->Source == source)
            return e.get();
    return nullptr;
}

// Returns an element whose control is not built yet, or null for a kind without a case. The loops
// of TFormulElementList use their items unchecked, so a null result must not be added.
std::unique_ptr<TFormulElement> CreateFormulElement(TFormulData* data, const TSourceElement* source,
                                                    TFormulPanel* parent, TScaler* scaler) {
    switch (source->Kind()) {
    case TSourceKind::Rectangle:
    case TSourceKind::Background:
        return std::make_unique<TFormulRectangle>(data, source, parent, scaler);
    case TSourceKind::Ellipse:
        return std::make_unique<TFormulEllipse>(data, source, parent, scaler);
    case TSourceKind::Line:
        return std::make_unique<TFormulLine>(data, source, parent, scaler);
    case TSourceKind::Text:
        return std::make_unique<TFormulLabel>(data, source, parent, scaler);
    case TSourceKind::Field:
        return std::make_unique<TFormulFieldLabel>(data, source, parent, scaler);
    case TSourceKind::CheckBox:
        return std::make_unique<TFormulFieldCheckBox>(data, source, parent, scaler);
    case TSourceKind::Picture:
        return std::make_unique<TFormulPicture>(data, source, parent, scaler);
    default:
        return nullptr;
    }
}

} // namespace vimo::formdoc
