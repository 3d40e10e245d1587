#pragma once

// The drawable elements that have behaviour of their own: repetitions of figures, figures
// placed into a rectangle, rectangle shapes, Bezier curves, pictures and field rectangles.
// Their keys stay stored as read (the writer gives them back); geometry is taken from them.

#include "desktop/printlayout/Zerf2Design.h"

namespace vimo::zerf2 {

// The repetition and the placed figure are hidden while a filter list exists that does not
// hold the element's text.
class TZerf2FilteredElement : public TZerf2GraphicElement {
public:
    using TZerf2GraphicElement::TZerf2GraphicElement;
    void SetText(const std::u16string& text) override;
    bool AddParamValues(const std::u16string& symbol, const TVariants& values) override;
    bool CheckPaint(TPaintParams& params) override { return !HasState(bgs_hide); }
    std::vector<std::u16string> VisibleFilters() const;

protected:
    // The node a figure or element ID names: a figure first, then an element.
    TZerf2BasicGraph* findNode(int32_t id) const;
};

class TZerf2Repeat : public TZerf2FilteredElement {
public:
    using TZerf2FilteredElement::TZerf2FilteredElement;
    ~TZerf2Repeat() override;
    std::vector<int32_t> DrawElementsID() const;
    TPoints Offsets() const;

    TZerf2BasicGraph* GetElements(int32_t index) const override;
    int32_t ElementCount() const override;
    TZerf2BasicGraph* ElementByID(int32_t id) const override;
    void Clear() override;
    void GetPoints(TPaintParams& params, bool useTransformate, TPoints& points,
                   bool onlyRect) override;
    void GetRect(TPaintParams& params, bool useTransformate, TRect& rect) override;
    void Paint(TPaintParams& params) override;
    void Rotate(TPoint rotatePoint, int32_t angle) override;
    void ScaleSize(const TZerf2Scaler& scaler) override;

private:
    // Resolves the IDs; with duplicate the repetition takes private copies of what it shows.
    void updateDrawElements(bool duplicate) const;
    void releaseElements() const;
    // The shared figures and elements are the graphics' own (a repetition inside the figure it
    // repeats would otherwise keep itself alive); private copies are held with a reference.
    mutable std::vector<TZerf2BasicGraph*> FDrawElements;
    mutable bool FDupElem = false;
};

class TZerf2Draw : public TZerf2FilteredElement {
public:
    using TZerf2FilteredElement::TZerf2FilteredElement;
    ~TZerf2Draw() override;
    int32_t ElementID() const;
    int32_t Angle() const;
    // The target rectangle as given (not normalised); empty without two points.
    TRect TargetRect() const;

    void GetPoints(TPaintParams& params, bool useTransformate, TPoints& points,
                   bool onlyRect) override;
    void GetRect(TPaintParams& params, bool useTransformate, TRect& rect) override;
    bool Transform(TPaintParams& params) override;
    void Paint(TPaintParams& params) override;
    bool AddParamValues(const std::u16string& symbol, const TVariants& values) override;
    // The figure as placed by the last paint (null before it).
    TZerf2BasicGraph* PlacedDuplicate() const noexcept { return FDupElement; }

private:
    void dropDuplicate();
    TZerf2BasicGraph* FDupElement = nullptr;
};

// Rectangle, rounded rectangle and ellipse: two corners until a rotation makes them polygons.
class TZerf2RectCustom : public TZerf2GraphicElement {
public:
    using TZerf2GraphicElement::TZerf2GraphicElement;
    void GetPoints(TPaintParams& params, bool useTransformate, TPoints& points,
                   bool onlyRect) override;
    void GetRect(TPaintParams& params, bool useTransformate, TRect& rect) override;
    void Rotate(TPoint rotatePoint, int32_t angle) override;
    void Paint(TPaintParams& params) override;

protected:
    TPoints corners() const;
    const char16_t* pointsKey() const;
};

class TZerf2PolyBezier : public TZerf2GraphicElement {
public:
    using TZerf2GraphicElement::TZerf2GraphicElement;
    bool AddParamValues(const std::u16string& symbol, const TVariants& values) override;
    TZerf2PolyBezierStyles Style() const noexcept { return FStyle; }
    void Paint(TPaintParams& params) override;
    TZerf2BasicGraph* GetDuplicate(bool copy) override;

private:
    TZerf2PolyBezierStyles FStyle = 0;
};

class TZerf2Bitmap : public TZerf2GraphicElement {
public:
    using TZerf2GraphicElement::TZerf2GraphicElement;
    bool AddParamValues(const std::u16string& symbol, const TVariants& values) override;
    bool GetParamValues(int32_t index, std::u16string& symbol, TVariants& values,
                        bool& isNull) override;
    const std::string& BMP() const noexcept { return FBMP; }
    void Paint(TPaintParams& params) override;
    TZerf2BasicGraph* GetDuplicate(bool copy) override;

private:
    std::string FBMP;
};

class TZerf2FieldRectangle : public TZerf2GraphicElement {
public:
    using TZerf2GraphicElement::TZerf2GraphicElement;
    bool AddParamValues(const std::u16string& symbol, const TVariants& values) override;
    bool GetParamValues(int32_t index, std::u16string& symbol, TVariants& values,
                        bool& isNull) override;
    std::u16string FieldSymbol() const;
    bool VisibleMouseFrame() const { return GetText() == u"mf"; }
    void GetPoints(TPaintParams& params, bool useTransformate, TPoints& points,
                   bool onlyRect) override;
    void UpdateTextAndParam(TPaintParams& params) override;
    void Paint(TPaintParams& params) override;
};

} // namespace vimo::zerf2
