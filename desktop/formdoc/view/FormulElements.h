#pragma once

// The elements of one page: one light object per visible layout source, drawn by the page
// panel in one pass and hit-tested by geometry, and the two label controls that fit static
// texts and field values into their printed boxes.

#include "base/graphics/PointTypes.h"
#include "base/graphics/Scaler.h"
#include "desktop/formdoc/model/FieldMask.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/view/TextFitting.h"
#include "desktop/widgets/AdvLine.h"

#include <QColor>
#include <QFont>
#include <QRect>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace vimo::formdoc {

class TFormulPanel;

enum TControlFrame : uint8_t { cf_none, cf_dash, cf_select, cf_NoSelect };
using TControlFrames = uint8_t; // bit n = TControlFrame n
enum TTextStyle : uint8_t { tsNone, tsRaised, tsRecessed };

// A layout colour (0x00BBGGRR) as a colour of the painter.
QColor LayoutColor(TColor c);

// The look of a shape: brush (none when not solid), pen and pen style.
struct TShapeStyle {
    bool BrushSolid = false;
    QColor BrushColor = Qt::white;
    QColor PenColor = Qt::black;
    Qt::PenStyle PenStyle = Qt::SolidLine;
    int32_t PenWidth = 1;
};

// Draws a box or an ellipse of the given look, its outline inside the box. pixelRuns lets a
// plain box go as filled rows and columns where that gives the same pixels.
void PaintShape(QPainter& p, const QRect& r, const TShapeStyle& s, bool ellipse,
                bool pixelRuns = true);

// Colours a field's frame: by its highest error, as a result field, in the Tab queue.
void UpdateFormulShape(TShapeStyle& Shape, TFormulField* Field, const TFormulData* Data);

// Escapement in degrees brought into 0..360 (360 itself stays).
int32_t NormalizeEscapement(int32_t degrees);

// What the strike-out settings of a field make of a value: whether the text is drawn and
// whether the strike line is.
struct TStrikeOutDecision {
    bool DrawText = true;
    bool DrawStrike = false;
};
TStrikeOutDecision StrikeOutDecision(TStrikeOutField mode, char16_t strikeOutChar,
                                     const std::u16string& text);

// A label that fits its text into its box.
class TLabelForFormulLabel {
public:
    TLabelForFormulLabel();
    // A label in the font given (the default is Arial).
    explicit TLabelForFormulLabel(const QFont& font) : FFont(font) {}
    virtual ~TLabelForFormulLabel() = default;

    QRect Bounds() const { return FBounds; }
    void SetBounds(const QRect& r);
    const std::u16string& Text() const noexcept { return FText; }
    // Both answer whether the label changed (and forgot its fitting).
    bool SetText(std::u16string_view t);
    QFont Font() const { return FFont; }
    bool SetFont(const QFont& f);
    void ClearMemValues() { MemValues.Clear(); }

    int32_t Escapement() const noexcept { return fEscapement; }
    void SetEscapement(int32_t v) { fEscapement = NormalizeEscapement(v); }
    virtual void SetUpperCase(bool v) { FUpperCase = v; }
    bool UpperCase() const noexcept { return FUpperCase; }

    // Draws the label; level -1 takes the page's smoothing level.
    void Paint(QPainter& p, int32_t aliasLevel);
    // How far the label's drawing may reach beyond its box; -1 when it may reach anywhere
    // its size allows (a turned text).
    int32_t DrawnMargin() const;
    virtual void DrawLabelText(QPainter& p, QRect rect, uint32_t format, int32_t level);
    // Where a text turned by the escapement starts, for a box in a label of the given size.
    static QPoint TurnedOrigin(int32_t escapement, const QRect& rect, const QSize& client);

    TTextStyle TextStyle = tsNone;
    int32_t FontWeight = 400;
    bool Squeeze = false;
    bool AutoAdjust = false;
    int32_t DefLineCount = 1;
    int32_t RightMargin = 0;
    int32_t LeftMargin = 0;
    int32_t Alignment = 0; // 0 left, 1 right, 2 centre
    QColor FontColor = Qt::black;
    QColor Color = Qt::white;
    bool Transparent = true;
    bool WordWrap = false;
    bool Enabled = true;
    TLabelMemValues MemValues;
    std::u16string TextToDraw;
    bool AutoBreak = false;
    const TSourceElement* Element = nullptr;
    int32_t ResolvedAliasLevel = 0;

protected:
    int32_t fEscapement = 0;
    bool FUpperCase = false;
    QRect FBounds;
    std::u16string FText;
    QFont FFont;
    void drawRotated(QPainter& p, const QRect& rect, uint32_t format, int32_t level,
                     const QString& text);
    void drawStyled(QPainter& p, QRect rect, uint32_t format, int32_t level, const QString& text);
    void drawPlain(QPainter& p, QRect rect, uint32_t format, int32_t level, const QString& text);
    // Whether DrawLabelText may draw anything in a box of the label's size.
    virtual bool mayDrawTextIn(const QRect& box) const {
        return box.width() > 2 && box.height() > 2;
    }
};

class TLabelForFormulFieldLabel : public TLabelForFormulLabel {
public:
    using TLabelForFormulLabel::TLabelForFormulLabel;
    void SetUpperCase(bool v) override;
    void DrawLabelText(QPainter& p, QRect rect, uint32_t format, int32_t level) override;
    virtual void DrawStrikeLine(QPainter& p);
    // The visible value of the label's field; whether it changed.
    bool UpdateData(const TFormulFieldList& FormulFields);

    std::u16string Symbol, SubSymbol, ExtSymbol;
    TFormulField* Field = nullptr;
    int32_t StrikeLineWidth = 0;

protected:
    // A value's box moves by its margins, and a struck-out value draws its line at any size.
    bool mayDrawTextIn(const QRect&) const override { return true; }
};

// One element of a page.
class TFormulElement {
public:
    TFormulElement(TFormulData* AData, const TSourceElement* ASource, TFormulPanel* AParent,
                   TScaler* AScaler);
    virtual ~TFormulElement() = default;
    TFormulElement(const TFormulElement&) = delete;
    TFormulElement& operator=(const TFormulElement&) = delete;

    virtual void SetControlFrame(TControlFrame Value);
    virtual void UpdateControlFrame() {}
    virtual void FreeControl();
    virtual void SetVisible(bool Value);
    virtual void UpdateControl() {}
    // Brings the element up to the document's values; answers whether what it draws changed
    // (its visibility, a value's text, font, case or strike-out).
    virtual bool UpdateData(const TFormulFieldList* FieldList);
    // The part of the page the element may draw on: its box widened on every side by
    // DrawnMargin, and its frame; empty for an element without a box (a bare line), which may
    // draw anywhere.
    QRect DrawnExtent() const;
    // How far the element may draw beyond its box: its own size (a turned or overflowing text
    // stays within that).
    virtual int32_t DrawnMargin() const;
    // Draws the control (the frame shape is drawn by PaintFrame, behind everything).
    virtual void Paint(QPainter&, int32_t /*aliasLevel*/) {}
    void PaintFrame(QPainter& p) const;
    // Whether the element is a mark the page draws on a ticked box of the field (the cross or
    // the circle the layout gives the box).
    bool MarksTickedBox(const TFormulField& field) const;
    // Draws the element as it shows while its condition holds, whatever the page shows now;
    // an element whose layer is off draws nothing.
    void PaintAsShown(QPainter& p, int32_t aliasLevel);
    // Draws what the element shows over a background another has laid: as Paint, but without
    // a fill of its own (a filled shape gives its outline, an opaque text its letters, a
    // picture nothing).
    virtual void PaintOver(QPainter& p, int32_t aliasLevel) { Paint(p, aliasLevel); }

    bool HasControl() const noexcept { return FHasControl; }
    bool Visible() const noexcept { return FHasControl && FVisible; }
    QRect BoundRect() const;
    TRect BoundRectLog() const;
    const TRect& CorrectRect() const noexcept { return FCorrectRect; }
    void SetCorrectRect(const TRect& r) { FCorrectRect = r; }
    bool LayerVisible() const noexcept { return FLayerVisible; }
    void SetLayerVisible(bool v) { FLayerVisible = v; }
    TControlFrame ControlFrame() const noexcept { return FControlFrame; }
    bool HasControlFrameControl() const noexcept { return FFrame.has_value(); }
    QRect ControlFrameBounds() const { return FFrame ? FFrame->Bounds : QRect(); }
    bool ControlFrameDashed() const { return FFrame && FFrame->Style.PenStyle == Qt::DashLine; }
    TShapeStyle ControlFrameStyle() const { return FFrame ? FFrame->Style : TShapeStyle{}; }

    const TSourceElement* Source;
    TScaler* Scaler;
    TFormulPanel* Parent;
    TFormulData* FormulData;

protected:
    struct TFrameShape {
        QRect Bounds;
        TShapeStyle Style;
    };
    // The source box in logical units: the correction box when there is one.
    TRect LogBox() const;
    int32_t px(int32_t v, bool horizontal) const;
    void makeFrame(const QRect& bounds, TFormulField* field);

    QRect FBoundsRect;
    bool FLayerVisible = true;
    TRect FCorrectRect;
    TControlFrame FControlFrame = cf_none;
    bool FHasControl = false;
    bool FVisible = true;
    QRect FControlBounds;
    std::optional<TFrameShape> FFrame;
};

class TFormulRectangle : public TFormulElement {
public:
    using TFormulElement::TFormulElement;
    void UpdateControl() override;
    void Paint(QPainter& p, int32_t aliasLevel) override;
    void PaintOver(QPainter& p, int32_t aliasLevel) override;
    TShapeStyle Shape;
    bool Ellipse = false;
};

class TFormulEllipse : public TFormulRectangle {
public:
    using TFormulRectangle::TFormulRectangle;
    void UpdateControl() override;
};

class TFormulLine : public TFormulElement {
public:
    using TFormulElement::TFormulElement;
    void UpdateControl() override;
    void Paint(QPainter& p, int32_t aliasLevel) override;
    widgets::TAdvLine Line;
};

class TFormulLabel : public TFormulElement {
public:
    using TFormulElement::TFormulElement;
    void UpdateControl() override;
    void FreeControl() override;
    void Paint(QPainter& p, int32_t aliasLevel) override;
    void PaintOver(QPainter& p, int32_t aliasLevel) override;
    int32_t DrawnMargin() const override;
    std::unique_ptr<TLabelForFormulLabel> Text;
};

class TFormulFieldLabel : public TFormulElement {
public:
    using TFormulElement::TFormulElement;
    void UpdateControl() override;
    void FreeControl() override;
    bool UpdateData(const TFormulFieldList* FieldList) override;
    void UpdateControlFrame() override;
    void Paint(QPainter& p, int32_t aliasLevel) override;
    void PaintOver(QPainter& p, int32_t aliasLevel) override;
    int32_t DrawnMargin() const override;
    std::unique_ptr<TLabelForFormulFieldLabel> Text;

private:
    // The strike-out of the field as last drawn: type, setting and character.
    uint32_t FStrikeState = 0;
};

class TFormulFieldCheckBox : public TFormulRectangle {
public:
    using TFormulRectangle::TFormulRectangle;
    void UpdateControl() override;
    void SetVisible(bool Value) override;
    void UpdateControlFrame() override;
    void Paint(QPainter&, int32_t) override {}
    TFormulField* Field = nullptr;
};

class TFormulPicture : public TFormulElement {
public:
    using TFormulElement::TFormulElement;
    void UpdateControl() override;
    void Paint(QPainter& p, int32_t aliasLevel) override;
    void PaintOver(QPainter&, int32_t) override {}
};

// The elements of a page in drawing order; owns them.
class TFormulElementList {
public:
    void Add(std::unique_ptr<TFormulElement> e);
    void DestroyElements();
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    TFormulElement* GetElement(int32_t i) const { return FItems.at(static_cast<size_t>(i)).get(); }
    void UpdateGraphic();
    void UpdateVisible();
    // Brings every element up to the document's values; those whose look changed are added to
    // changed when given.
    void UpdateData(const TFormulFieldList* FieldList,
                    std::vector<const TFormulElement*>* changed = nullptr);
    TFormulElement* ElementByLongSymbol(std::u16string_view LSymbol) const;
    TFormulElement* ElementByPoint(const QPoint& Pt, int32_t Dx, int32_t Dy, bool WithSymbol) const;
    TFormulElement* ElementBySource(const TSourceElement* source) const;

private:
    std::vector<std::unique_ptr<TFormulElement>> FItems;
};

// The element the panel's factory makes for a source (none for data and colour sources).
std::unique_ptr<TFormulElement> CreateFormulElement(TFormulData* data, const TSourceElement* source,
                                                    TFormulPanel* parent, TScaler* scaler);

// The smoothing level of texts until a page sets its own (the setting "AALevel").
extern int32_t DefaultAliasLevel;
// Set from the setting "StrikeoutNoScreen": no strike lines on pages in a document view.
extern bool StrikeoutNoScreenFlag;

} // namespace vimo::formdoc
