/*
 * Gives drawing code one surface with logical coordinates and leaves the device work to a derived
 * class. The non-virtual Use methods for pens, brushes and fonts keep a copy in the canvas and
 * then pass it to a protected Device method; matrices take the same route through ApplyTransform.
 * TZerf2Scaler reads the resolution from the canvas to form its fractions, and BuildTransform
 * turns these into matrix entries. TCharCache calls back into the canvas for metrics it does not
 * hold yet, and the canvas owns both of its caches.
 */
#pragma once

// Logical units (0.01 mm) to device pixels, and the drawing surface of the graphic elements:
// world transforms in tenths of a degree, logical pens, brushes and fonts, text with a separate
// advance per character, and the per-character width caches. The surface is abstract over a
// device: the Qt painter draws, a recording device serves the tests.

#include "desktop/printlayout/Zerf2Types.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vimo::zerf2 {

// Windows constants kept as the stored values of pens, brushes and texts.
enum : uint32_t {
    // Style, end cap, join and pen type share one number and are combined with |. Solid, round
    // cap, round join and cosmetic are all 0, so they cannot be tested with a plain &; mask the
    // field first and compare.
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
    PS_INSIDEFRAME = 6,
    PS_ENDCAP_ROUND = 0,
    PS_ENDCAP_SQUARE = 256,
    PS_ENDCAP_FLAT = 512,
    PS_JOIN_ROUND = 0,
    PS_JOIN_BEVEL = 4096,
    PS_JOIN_MITER = 8192,
    PS_COSMETIC = 0,
    PS_GEOMETRIC = 65536,
    // The masks take a combined style apart: 65536 | 8192 | 512 | 1 gives 1 under the style mask,
    // 512 under the cap mask and 8192 under the join mask.
    PS_STYLE_MASK = 0x0F,
    PS_ENDCAP_MASK = 0xF00,
    PS_JOIN_MASK = 0xF000,
    BS_SOLID = 0,
    BS_NULL = 1,
    BS_HATCHED = 2,
    HS_HORIZONTAL = 0,
    HS_VERTICAL = 1,
    HS_FDIAGONAL = 2,
    HS_BDIAGONAL = 3,
    HS_CROSS = 4,
    HS_DIAGCROSS = 5,
    DEFAULT_CHARSET = 1,
};

using TColor = uint32_t; // 0x00BBGGRR

struct TLogPen {
    uint32_t lopnStyle = 0;
    // A point rather than a number; the default comparison includes its Y, so pens that differ
    // only there are unequal.
    TPoint lopnWidth;
    TColor lopnColor = 0;
    friend bool operator==(const TLogPen&, const TLogPen&) = default;
};

struct TExtLogPen {
    uint32_t elpPenStyle = 0;
    uint32_t elpWidth = 0;
    uint32_t elpBrushStyle = 0;
    TColor elpColor = 0;
    uint32_t elpHatch = 0;
    // Compared by content, so two pens with equal but separately built entries are equal.
    std::vector<uint32_t> elpStyleEntry;
    friend bool operator==(const TExtLogPen&, const TExtLogPen&) = default;
};

struct TLogBrush {
    uint32_t lbStyle = 0;
    TColor lbColor = 0;
    uint32_t lbHatch = 0;
    friend bool operator==(const TLogBrush&, const TLogBrush&) = default;
};

struct TLogFont {
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    // Starts at 0, which is not DEFAULT_CHARSET (1); a caller who wants the latter must set it.
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    std::u16string lfFaceName;
    friend bool operator==(const TLogFont&, const TLogFont&) = default;
};

// x' = x·eM11 + y·eM21 + eDx, y' = x·eM12 + y·eM22 + eDy.
struct XFORM {
    // The default is all zeros, not identity. ApplyXForm and TransformStore read that as identity,
    // but CombineXForm does not: a default matrix on either side wipes out the scale and rotation
    // of the other.
    double eM11 = 0, eM12 = 0, eM21 = 0, eM22 = 0, eDx = 0, eDy = 0;
};
XFORM CombineXForm(const XFORM& t1, const XFORM& t2); // t1 followed by t2
TPoint ApplyXForm(const XFORM& t, TPoint p);

class TZerf2CustomCanvas;

// Converts by one integer fraction per axis: pixels = units * numerator / denominator. The canvas
// is read during the constructor or Update and not remembered, so a changed resolution needs
// another Update.
class TZerf2Scaler {
public:
    TZerf2Scaler(double scaleX, double scaleY, const TZerf2CustomCanvas* canvas = nullptr);

    void Update(double scaleX, double scaleY, const TZerf2CustomCanvas* canvas);
    // Values are rounded to int32 on entry, and a value out of range becomes 0.
    void SetArgs(long double numeratorX, long double denominatorX, long double numeratorY,
                 long double denominatorY);

    TPoint LogToPix(TPoint p) const;
    TPoints LogToPix(const TPoints& points) const;
    TRect LogToPix(const TRect& r) const;
    TSize LogToPix(TSize s) const;
    TPoints MulDivPoints(const TPoints& points) const { return LogToPix(points); }
    TPoint PixToLog(TPoint p) const;
    TPoints PixToLog(const TPoints& points) const;
    TSize PixToLog(TSize s) const;
    TRect PixtoLog(const TRect& r) const;
    // True when both axes scale 1000 units to the same whole number.
    bool Isproportional() const;

    int32_t NumeratorX() const noexcept { return FNumeratorX; }
    int32_t NumeratorY() const noexcept { return FNumeratorY; }
    int32_t DenominatorX() const noexcept { return FDenominatorX; }
    int32_t DenominatorY() const noexcept { return FDenominatorY; }
    int32_t PrecisionMM() const noexcept { return FPrecisionMM; }

private:
    int32_t FDenominatorX = 0, FDenominatorY = 0, FNumeratorX = 0, FNumeratorY = 0;
    // Update multiplies this into the denominator when a canvas is given; without a canvas it has
    // no effect.
    int32_t FPrecisionMM = 1000;
};

TRect InflatedBounds(const TRect& r);

// A repaint region in device pixels: a union of rectangles (empty: nothing to repaint).
struct TZerf2Region {
    std::vector<TRect> Rects;
    bool Touches(const TRect& r) const;
};

// A and C are signed because a glyph may reach outside its cell; the advance is the sum of the
// three. abcB is unsigned, so cast it before adding, or a negative sum turns into a huge positive
// one.
struct TABC {
    int32_t abcA = 0;
    uint32_t abcB = 0;
    int32_t abcC = 0;
    friend bool operator==(const TABC&, const TABC&) = default;
};

// Per-character advances of the current font: one device call per range of a distinct text,
// single characters outside the range kept in a list by code.
template <class T> class TCharCache {
public:
    void Analyze(TZerf2CustomCanvas& canvas, const std::u16string& text);
    // Answers from the analyzed range first, then from the list, and asks the device last, keeping
    // what it returns.
    T Get(TZerf2CustomCanvas& canvas, char16_t ch);
    void Clear();
    char16_t FirstChar() const noexcept { return FFirstChar; }
    char16_t LastChar() const noexcept { return FLastChar; }
    size_t ListCount() const noexcept { return FList.size(); }

private:
    char16_t FFirstChar = 0, FLastChar = 0;
    // The text the present range was taken from; an equal text skips the device call.
    std::u16string FLastText;
    // Indexed by ch - FFirstChar, so it must change together with the two bounds.
    std::vector<T> FArr;
    // Grows across texts and is emptied only by Clear, since an advance holds for as long as font
    // and matrix stay the same.
    std::map<char16_t, T> FList;
};

// Base of the concrete devices. It owns the selected attributes, the matrix with its stack and the
// width caches, while a derived class draws and measures.
class TZerf2CustomCanvas {
public:
    virtual ~TZerf2CustomCanvas();

    // ---- transforms
    XFORM BuildTransform(const TScaleXY& scale, int32_t rotateAngle, TPoint dxy) const;
    // Builds the matrix, applies it and records its parts for the Last getters.
    bool SetTransform(const TScaleXY& scale, int32_t rotateAngle, TPoint dxy);
    static XFORM CombineTransform(const XFORM& t1, const XFORM& t2) { return CombineXForm(t1, t2); }
    XFORM GetCurrentTransform() const { return FWT; }
    // Sets a ready matrix. The Last getters keep their former values, because the parts cannot be
    // read off a matrix here.
    bool ApplyTransform(const XFORM& w);
    // Stores nest: each restore takes back the most recent one.
    void TransformStore();
    void TransformRestore();
    TPoint LastDXYTransform() const noexcept { return FLastDXYTransform; }
    int32_t LastRotateTransform() const noexcept { return FLastRotateTransform; }
    TScaleXY LastScaleTransform() const noexcept { return FLastScaleTransform; }

    // ---- attributes
    void UseLogFont(const TLogFont& font);
    void UseLogPen(const TLogPen& pen);
    void UseExtLogPen(const TExtLogPen& pen);
    void UseLogBrush(const TLogBrush& brush);
    virtual void UseROP(int32_t rop) = 0;
    virtual void UseTextColor(TColor color) = 0;
    virtual void SetBkMode(int32_t mode) = 0;
    virtual void SetTextAlign(uint32_t align) = 0;
    virtual uint32_t TextAlign() const = 0;
    TPoint BrushOrg() const noexcept { return FBrushOrg; }
    // An override has to call this one, because BrushOrg() reads a private field that nothing else
    // sets.
    virtual void SetBrushOrg(TPoint p) { FBrushOrg = p; }

    // ---- shapes, in logical units under the world transform
    virtual void Polygon(const TPoints& points) = 0;
    virtual void PolyLine(const TPoints& points) = 0;
    virtual void PolyBezier(const TPoints& points) = 0;
    virtual void PolyBezierFill(const TPoints& points) = 0;
    virtual void PolyPolygon(const TPoints& points, const std::vector<int32_t>& counts) = 0;
    virtual void Ellipse(TPoint p1, TPoint p2) = 0;
    virtual void Rectangle(TPoint p1, TPoint p2) = 0;
    virtual void RoundRect(TPoint p1, TPoint p2, TPoint radius) = 0;
    // A bitmap file's bytes stretched into the rectangle; false when they are no picture.
    virtual bool StretchDraw(const TRect& rect, const std::string& bitmapBytes) = 0;

    // ---- coordinates
    TPoint LPToDP(TPoint p) const { return ApplyXForm(FWT, p); }
    TPoints LPToDP(const TPoints& points) const;
    TRect LPToDP(const TRect& r) const;
    // Read whenever BuildTransform makes its scaler, so a new resolution shows in the next built
    // matrix, not in the current one.
    virtual int32_t DpiX() const = 0;
    virtual int32_t DpiY() const = 0;

    // ---- text
    virtual void TextOut(int32_t x, int32_t y, const std::u16string& text,
                         const std::vector<int32_t>& tabPitch) = 0;
    virtual void DrawText(const std::u16string& text, const TRect& rect, uint32_t format) = 0;
    virtual TSize TextExtent(const std::u16string& text) = 0;
    TSize TextExtent(const std::u16string& text, const std::vector<int32_t>& tabPitch);
    // Measures afresh on every call; when both width and height are needed, a single TextExtent
    // call saves one measurement.
    int32_t TextWidth(const std::u16string& text) { return TextExtent(text).cx; }
    int32_t TextHeight(const std::u16string& text) { return TextExtent(text).cy; }
    // Ascent of the selected font and the Macintosh ascent of its face, in logical units.
    virtual void GetOutlineAscents(int32_t& ascent, int32_t& macAscent) = 0;

    // ---- character metrics
    virtual std::vector<int32_t> GetCharWidth(char16_t firstChar, char16_t lastChar) = 0;
    // Both bounds are included, and entry i must belong to firstChar + i, because the cache finds
    // a character by that offset. A short or empty result is tolerated.
    virtual std::vector<TABC> GetCharABC(char16_t firstChar, char16_t lastChar) = 0;
    int32_t GetFontWidth(char16_t ch, const std::u16string& analyzeText);
    TABC GetABC(char16_t ch, const std::u16string& analyzeText);
    void ClearFontsInfo();
    // Null until the first GetFontWidth call.
    const TCharCache<int32_t>* FontsWidths() const noexcept { return FFontsWidths.get(); }

    bool CalcAddPitch(const std::u16string& text, int32_t textWidth, int32_t width,
                      std::vector<int32_t>& pitch, bool breaks);
    // Measures the text itself and passes the result on as textWidth; use the longer form when the
    // width is already known.
    bool CalcAddPitch(const std::u16string& text, int32_t width, std::vector<int32_t>& pitch,
                      bool breaks);

    void StoreStates() {}
    void RestoreStates() {}

    // These getters return null until the matching Use call, and their pointers last only until
    // the next one. Selecting either kind of pen makes the other getter null.
    const TLogPen* ActualPen() const noexcept { return FPen.get(); }
    const TExtLogPen* ActualExtPen() const noexcept { return FExtPen.get(); }
    const TLogBrush* ActualBrush() const noexcept { return FBrush.get(); }
    const TLogFont* ActualFont() const noexcept { return FFont.get(); }

protected:
    // The device side: select what was built, set the matrix.
    virtual void DeviceSelectPen(const TLogPen* pen, const TExtLogPen* extPen) = 0;
    virtual void DeviceSelectBrush(const TLogBrush& brush) = 0;
    virtual void DeviceSelectFont(const TLogFont& font) = 0;
    // The result travels back through ApplyTransform and SetTransform; TransformRestore ignores
    // it.
    virtual bool DeviceSetWorldTransform(const XFORM& w) = 0;

private:
    // Keeps the matrix together with the parts it came from, so that a restore brings the Last
    // getters back in step with it.
    struct Stored {
        XFORM WT;
        TPoint DXY;
        int32_t RotateAngle = 0;
        TScaleXY Scale;
    };
    // At most one of FPen and FExtPen is set.
    std::unique_ptr<TLogPen> FPen;
    std::unique_ptr<TExtLogPen> FExtPen;
    std::unique_ptr<TLogBrush> FBrush;
    std::unique_ptr<TLogFont> FFont;
    std::unique_ptr<TCharCache<TABC>> FABCS;
    TPoint FBrushOrg;
    std::unique_ptr<TCharCache<int32_t>> FFontsWidths;
    bool FGMAdvenced = false;
    TPoint FLastDXYTransform;
    int32_t FLastRotateTransform = 0;
    TScaleXY FLastScaleTransform;
    std::vector<Stored> FStored;
    // All zeros until the first ApplyTransform; LPToDP treats that as identity.
    XFORM FWT;
};

} // namespace vimo::zerf2
