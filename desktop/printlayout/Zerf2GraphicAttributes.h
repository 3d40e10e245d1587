/*
 * Gives layers, pens, brushes and fonts the form of graph nodes, so that drawing state passes
 * through the same virtual calls as figures. Parameters enter through AddParamValues, are listed
 * by GetParamValues, and reach the canvas side through Paint with its shared paint context. Among
 * these types only the pen overrides ScaleSize; the others inherit the empty version, so scaling
 * leaves them unchanged. The logical font stands apart from the named font and is handed over as
 * one complete structure.
 */
#pragma once

// The drawing state of the print layouts: layer, pen, brush, font, and the complete logical
// font that text elements build at run time.

#include "desktop/printlayout/Zerf2GraphicClasses.h"

namespace vimo::zerf2 {

enum TBrushStyle : uint8_t {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross,
};

// The Windows brush style and hatch of a brush style (used by brushes and geometric pens).
void BrushStyleToWindows(TBrushStyle style, uint32_t& lbStyle, uint32_t& hatch);
// A Windows system colour (high byte 0x80 / 0xFF) as RGB; other colours as they are.
TColor ColorToRGB(int32_t color);

// The ordinal is also the bit position in the font's style mask: bold 1, italic 2, underline 4,
// strike-out 8. Since the ordinals are written out as well, reordering the names would change the
// meaning of saved layouts.
enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// Paint stays pure here, so this level cannot be instantiated; it only gives the concrete layer a
// class identity of its own below the general attribute. The custom pen, brush and font bases work
// the same way.
class TZerf2CustomLayer : public TZerf2GraphicAttribute {
public:
    static const TZerf2Class& StaticClass();
};

class TZerf2Layer : public TZerf2CustomLayer {
public:
    static const TZerf2Class& StaticClass();
    const TZerf2Class& ClassType() const override { return StaticClass(); }
    bool AddParamValues(const std::u16string& symbol, const TVariants& values) override;
    bool GetParamValues(int32_t index, std::u16string& symbol, TVariants& values,
                        bool& isNull) override;
    TZerf2BasicGraph* GetDuplicate(bool copy) override;
    void Paint(TPaintParams& params) override;

    std::u16string Caption, Symbol;
};

class TZerf2CustomPen : public TZerf2GraphicAttribute {
public:
    static const TZerf2Class& StaticClass();
};

class TZerf2Pen : public TZerf2CustomPen {
public:
    static const TZerf2Class& StaticClass();
    const TZerf2Class& ClassType() const override { return StaticClass(); }
    bool AddParamValues(const std::u16string& symbol, const TVariants& values) override;
    bool GetParamValues(int32_t index, std::u16string& symbol, TVariants& values,
                        bool& isNull) override;
    TZerf2BasicGraph* GetDuplicate(bool copy) override;
    void ScaleSize(const TZerf2Scaler& scaler) override;
    bool Transform(TPaintParams& params) override;
    void Paint(TPaintParams& params) override;

    // Null until a logical pen has been built. The node keeps ownership, so callers must neither
    // free the pointer nor hold it longer than the pen.
    const TLogPen* LogPen() const noexcept { return FLogPen.get(); }
    const TExtLogPen* ExtLogPen() const noexcept { return FExtLogPen.get(); }

    TBrushStyle BrushStyle = bsSolid;
    int32_t Color = 0;
    TZerf2PenStyles Style{psSolid};
    int32_t Width = 100;

private:
    // Owning these through unique_ptr makes the pen non-copyable, so a duplicate has to be a new
    // node that receives the plain fields one by one.
    std::unique_ptr<TExtLogPen> FExtLogPen;
    std::unique_ptr<TLogPen> FLogPen;
};

class TZerf2CustomBrush : public TZerf2GraphicAttribute {
public:
    static const TZerf2Class& StaticClass();
};

class TZerf2Brush : public TZerf2CustomBrush {
public:
    static const TZerf2Class& StaticClass();
    const TZerf2Class& ClassType() const override { return StaticClass(); }
    bool AddParamValues(const std::u16string& symbol, const TVariants& values) override;
    bool GetParamValues(int32_t index, std::u16string& symbol, TVariants& values,
                        bool& isNull) override;
    TZerf2BasicGraph* GetDuplicate(bool copy) override;
    bool Transform(TPaintParams& params) override;
    void Paint(TPaintParams& params) override;

    int32_t Color = 0;
    TBrushStyle Style = bsSolid;
};

class TZerf2CustomFont : public TZerf2GraphicAttribute {
public:
    static const TZerf2Class& StaticClass();
};

class TZerf2Font : public TZerf2CustomFont {
public:
    static const TZerf2Class& StaticClass();
    const TZerf2Class& ClassType() const override { return StaticClass(); }
    // Loading is overridden because a style number can be read in two ways: 3 as an ordinal is
    // strike-out, while 3 as a bit mask is bold plus italic.
    bool LoadFromNode(TZerf2XMLParser& parser, pugi::xml_node actualNode) override;
    bool AddParamValues(const std::u16string& symbol, const TVariants& values) override;
    // The style is written as the list of its ordinals (0 bold .. 3 strike-out).
    bool GetParamValues(int32_t index, std::u16string& symbol, TVariants& values,
                        bool& isNull) override;
    TZerf2BasicGraph* GetDuplicate(bool copy) override;
    void Paint(TPaintParams& params) override;

    const std::u16string& FontName() const noexcept { return FFontName; }
    void SetFontName(const std::u16string& name);
    int32_t Weight() const;
    // The bare field, 0 while no weight was set. It takes no account of the bold bit in FStyle.
    int32_t StoredWeight() const noexcept { return FWeight; }
    // Leaves FStyle alone, so the weight and the bold bit can be set independently of each other.
    void SetWeight(int32_t w) noexcept { FWeight = w; }
    // With FStyle 5 (binary 0101), fsUnderline gives (5 >> 2) & 1 = 1 and fsItalic gives (5 >> 1)
    // & 1 = 0.
    bool HasStyle(TFontStyle s) const noexcept { return (FStyle >> s) & 1u; }

    int32_t Color = 0;
    int32_t Charset = 0;

private:
    std::u16string FFontName = u"Arial";
    uint8_t FStyle = 0;
    int32_t FWeight = 0;
    // While a text of the earlier writer is read: a style number is a bit mask.
    bool FStyleNumbersAreMasks = false;
};

// Overrides no parameter methods, so the ID is the one thing that can be read or written as a
// parameter; the font itself travels through SetLogFont and LogFont.
class TZerf2InternalFont : public TZerf2GraphicAttribute {
public:
    static const TZerf2Class& StaticClass();
    const TZerf2Class& ClassType() const override { return StaticClass(); }
    const TLogFont& LogFont() const noexcept { return FLogFont; }
    void SetLogFont(const TLogFont& font);
    void Paint(TPaintParams& params) override;

private:
    TLogFont FLogFont;
};

} // namespace vimo::zerf2
