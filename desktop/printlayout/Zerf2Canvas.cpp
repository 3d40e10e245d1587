/*
 * Turns logical units into device pixels and keeps the state of an abstract drawing surface:
 * matrix, pen, brush, font and measured character widths. A scaler holds one integer fraction per
 * axis; BuildTransform combines these fractions with a rotation, and SetTransform passes the
 * matrix through ApplyTransform to the device. ApplyTransform and UseLogFont both empty the width
 * caches, so widths measured before such a change are not reused. CalcAddPitch reads natural
 * advances through those caches and spreads the difference to a wanted width over the characters.
 */
#include "desktop/printlayout/Zerf2Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vimo::zerf2 {

namespace {

// Looks at the 2x2 part alone, so a matrix holding nothing but a translation also counts as unset,
// and ApplyXForm then drops that translation.
bool isZero(const XFORM& w) {
    return w.eM11 == 0 && w.eM12 == 0 && w.eM21 == 0 && w.eM22 == 0;
}

const XFORM kIdentity{1, 0, 0, 1, 0, 0};

// Rounds halves to the even neighbour under the default rounding mode: 2.5 gives 2, 3.5 gives 4.
// The negated range test also catches NaN, which fails every comparison, so NaN and out-of-range
// values both give 0.
int32_t roundEven(long double v) {
    const long double r = std::nearbyintl(v);
    if (!(r >= INT32_MIN && r <= INT32_MAX))
        return 0;
    return static_cast<int32_t>(r);
}

// Rounds halves away from zero, unlike roundEven: 2.5 gives 3 and -2.5 gives -3. NaN and values
// outside int32 give 0.
int32_t toInt(double v) {
    if (!(v >= INT32_MIN && v <= INT32_MAX))
        return 0;
    return static_cast<int32_t>(std::lround(v));
}

} // namespace

XFORM CombineXForm(const XFORM& a, const XFORM& b) {
    XFORM r;
    r.eM11 = a.eM11 * b.eM11 + a.eM12 * b.eM21;
    r.eM12 = a.eM11 * b.eM12 + a.eM12 * b.eM22;
    r.eM21 = a.eM21 * b.eM11 + a.eM22 * b.eM21;
    r.eM22 = a.eM21 * b.eM12 + a.eM22 * b.eM22;
    // The shift of a passes through b's 2x2 part before b's own shift is added, so the order of
    // arguments matters. A shift of 10 followed by a scale of 2 ends as 20; the reverse order
    // leaves 10.
    r.eDx = a.eDx * b.eM11 + a.eDy * b.eM21 + b.eDx;
    r.eDy = a.eDx * b.eM12 + a.eDy * b.eM22 + b.eDy;
    return r;
}

TPoint ApplyXForm(const XFORM& t0, TPoint p) {
    // A canvas that has not been given a matrix yet holds all zeros, which would collapse every
    // point to the origin, so zero is read as identity.
    const XFORM& t = isZero(t0) ? kIdentity : t0;
    return {toInt(p.X * t.eM11 + p.Y * t.eM21 + t.eDx), toInt(p.X * t.eM12 + p.Y * t.eM22 + t.eDy)};
}

// ---- TZerf2Scaler

TZerf2Scaler::TZerf2Scaler(double scaleX, double scaleY, const TZerf2CustomCanvas* canvas) {
    FPrecisionMM = 1000;
    Update(scaleX, scaleY, canvas);
}

void TZerf2Scaler::Update(double scaleX, double scaleY, const TZerf2CustomCanvas* canvas) {
    if (canvas) {
        // The denominator is 1000 * 2.54 * 100 = 254000. At 600 dpi and scale 100 the fraction is
        // 60000/254000, so 2540 units give 600 pixels.
        const long double denominator = std::nearbyintl(FPrecisionMM * 2.54L * 100);
        SetArgs(static_cast<long double>(canvas->DpiX()) * scaleX, denominator,
                static_cast<long double>(canvas->DpiY()) * scaleY, denominator);
        return;
    }
    // Without a canvas the scale is a plain ratio kept to five decimals: 0.5 becomes 50000/100000.
    SetArgs(scaleX * 100000.0L, 100000, scaleY * 100000.0L, 100000);
}

void TZerf2Scaler::SetArgs(long double numeratorX, long double denominatorX, long double numeratorY,
                           long double denominatorY) {
    FNumeratorX = roundEven(numeratorX);
    FDenominatorX = roundEven(denominatorX);
    FNumeratorY = roundEven(numeratorY);
    FDenominatorY = roundEven(denominatorY);
    // A zero denominator takes the numerator's value, which makes the ratio 1. If the numerator is
    // zero too, the pair stays 0/0, and BuildTransform tests the denominator for that case.
    if (FDenominatorX == 0)
        FDenominatorX = FNumeratorX;
    if (FDenominatorY == 0)
        FDenominatorY = FNumeratorY;
}

TPoint TZerf2Scaler::LogToPix(TPoint p) const {
    return {MulDiv(p.X, FNumeratorX, FDenominatorX), MulDiv(p.Y, FNumeratorY, FDenominatorY)};
}

TPoints TZerf2Scaler::LogToPix(const TPoints& points) const {
    TPoints out;
    out.reserve(points.size());
    for (const TPoint& p : points)
        out.push_back(LogToPix(p));
    return out;
}

// Each edge is converted on its own, so two rectangles sharing a logical edge also share the pixel
// edge. The pixel width may therefore differ slightly from what the TSize overload gives for the
// same logical width.
TRect TZerf2Scaler::LogToPix(const TRect& r) const {
    const TPoint a = LogToPix(TPoint{r.Left, r.Top});
    const TPoint b = LogToPix(TPoint{r.Right, r.Bottom});
    return {a.X, a.Y, b.X, b.Y};
}

TSize TZerf2Scaler::LogToPix(TSize s) const {
    const TPoint p = LogToPix(TPoint{s.cx, s.cy});
    return {p.X, p.Y};
}

// Swaps numerator and denominator of LogToPix. The round trip loses detail because pixels are
// whole: with 60000/254000, 1 unit maps to 0 pixels and comes back as 0.
TPoint TZerf2Scaler::PixToLog(TPoint p) const {
    return {MulDiv(p.X, FDenominatorX, FNumeratorX), MulDiv(p.Y, FDenominatorY, FNumeratorY)};
}

TPoints TZerf2Scaler::PixToLog(const TPoints& points) const {
    TPoints out;
    out.reserve(points.size());
    for (const TPoint& p : points)
        out.push_back(PixToLog(p));
    return out;
}

TSize TZerf2Scaler::PixToLog(TSize s) const {
    const TPoint p = PixToLog(TPoint{s.cx, s.cy});
    return {p.X, p.Y};
}

TRect TZerf2Scaler::PixtoLog(const TRect& r) const {
    const TPoint a = PixToLog(TPoint{r.Left, r.Top});
    const TPoint b = PixToLog(TPoint{r.Right, r.Bottom});
    return {a.X, a.Y, b.X, b.Y};
}

// Compares the axes by what 1000 units become, so tiny differences pass: 60000/254000 and
// 60050/254000 both give 236.
bool TZerf2Scaler::Isproportional() const {
    return MulDiv(1000, FNumeratorX, FDenominatorX) == MulDiv(1000, FNumeratorY, FDenominatorY);
}

TRect InflatedBounds(const TRect& r) {
    return {r.Left - 10, r.Top - 10, r.Right + 10, r.Bottom + 10};
}

// The comparisons are strict, so rectangles that merely share an edge do not touch: {0,0,10,10}
// and {10,0,20,10} give false. With no rectangles the answer is false.
bool TZerf2Region::Touches(const TRect& r) const {
    for (const TRect& q : Rects)
        if (r.Left < q.Right && q.Left < r.Right && r.Top < q.Bottom && q.Top < r.Bottom)
            return true;
    return false;
}

// ---- width caches

template <class T>
void TCharCache<T>::Analyze(TZerf2CustomCanvas& canvas, const std::u16string& text) {
    // A repeated text costs no device call. The font is not part of this test, which is why a font
    // or matrix change must go through Clear.
    if (text.empty() || text == FLastText)
        return;
    FLastText = text;
    char16_t lo = 0xFFFF, hi = 0;
    for (char16_t c : text) {
        // Codes from 256 up are left out, so one distant character cannot stretch the range; Get
        // fetches those singly. For "cab€" the range is a..c and € ends up in FList.
        if (c >= 256)
            continue;
        lo = std::min(lo, c);
        hi = std::max(hi, c);
    }
    // No character below 256 was seen, so lo and hi still hold their start values; the range
    // shrinks to code 0 alone.
    if (lo > hi)
        lo = hi = 0;
    FFirstChar = lo;
    FLastChar = hi;
    if constexpr (std::is_same_v<T, TABC>)
        FArr = canvas.GetCharABC(lo, hi);
    else
        FArr = canvas.GetCharWidth(lo, hi);
}

template <class T> T TCharCache<T>::Get(TZerf2CustomCanvas& canvas, char16_t ch) {
    // The size test covers a device that returned fewer entries than the range asked for; such
    // characters fall through to the single lookup.
    if (!FArr.empty() && ch >= FFirstChar && ch <= FLastChar &&
        static_cast<size_t>(ch - FFirstChar) < FArr.size())
        return FArr[ch - FFirstChar];
    if (auto it = FList.find(ch); it != FList.end())
        return it->second;
    // If the device returns nothing, the zero value is stored as well, so the same character is
    // not asked for again until Clear.
    T value{};
    if constexpr (std::is_same_v<T, TABC>) {
        auto one = canvas.GetCharABC(ch, ch);
        if (!one.empty())
            value = one[0];
    } else {
        auto one = canvas.GetCharWidth(ch, ch);
        if (!one.empty())
            value = one[0];
    }
    FList.emplace(ch, value);
    return value;
}

template <class T> void TCharCache<T>::Clear() {
    FFirstChar = FLastChar = 0;
    FArr.clear();
    FLastText.clear();
    FList.clear();
}

// The template bodies live in this source file, so another element type needs its own
// instantiation line here to link.
template class TCharCache<int32_t>;
template class TCharCache<TABC>;

// ---- TZerf2CustomCanvas

TZerf2CustomCanvas::~TZerf2CustomCanvas() = default;

XFORM TZerf2CustomCanvas::BuildTransform(const TScaleXY& scale, int32_t rotateAngle,
                                         TPoint dxy) const {
    const TZerf2Scaler scaler(scale.scaleX, scale.scaleY, this);
    XFORM s;
    s.eM11 = scaler.DenominatorX()
                 ? static_cast<double>(scaler.NumeratorX()) / scaler.DenominatorX()
                 : 1;
    s.eM22 = scaler.DenominatorY()
                 ? static_cast<double>(scaler.NumeratorY()) / scaler.DenominatorY()
                 : 1;
    // Angles are tenths of a degree and turn the opposite way to theta. For 900, b is 2700 (270°),
    // so (1,0) maps to (0,-1), upwards when y grows downwards. Zero is kept apart so that it
    // yields an exact identity rotation.
    const int32_t b = rotateAngle == 0 ? 0 : 3600 - (rotateAngle % 3600);
    const double theta = b * std::numbers::pi / 1800.0;
    XFORM r;
    r.eM11 = std::cos(theta);
    r.eM12 = std::sin(theta);
    r.eM21 = -std::sin(theta);
    r.eM22 = std::cos(theta);
    // A zero scaleX switches scaling off for both axes, whatever scaleY holds; only the rotation
    // remains.
    XFORM w = scale.scaleX == 0 ? r : CombineXForm(r, s);
    // The shift is written after rotation and scale are combined, so dxy is in output units and is
    // neither rotated nor scaled.
    w.eDx = dxy.X;
    w.eDy = dxy.Y;
    return w;
}

bool TZerf2CustomCanvas::SetTransform(const TScaleXY& scale, int32_t rotateAngle, TPoint dxy) {
    const bool ok = ApplyTransform(BuildTransform(scale, rotateAngle, dxy));
    // The parts are recorded even when the device refuses the matrix, and only after
    // ApplyTransform, which itself leaves them alone.
    FLastScaleTransform = scale;
    FLastRotateTransform = rotateAngle;
    FLastDXYTransform = dxy;
    return ok;
}

bool TZerf2CustomCanvas::ApplyTransform(const XFORM& w) {
    ClearFontsInfo();
    FGMAdvenced = true;
    FWT = w;
    return DeviceSetWorldTransform(w);
}

void TZerf2CustomCanvas::TransformStore() {
    // An unset matrix is stored as identity, so the later restore hands the device a usable matrix
    // instead of zeros.
    FStored.push_back({isZero(FWT) ? kIdentity : FWT, FLastDXYTransform, FLastRotateTransform,
                       FLastScaleTransform});
}

void TZerf2CustomCanvas::TransformRestore() {
    // Stores and restores come in pairs; an unpaired restore has nothing to put back.
    if (FStored.empty())
        return;
    const Stored s = FStored.back();
    FStored.pop_back();
    ApplyTransform(s.WT);
    // ApplyTransform knows the matrix only, so the three parts it was built from are put back by
    // hand.
    FLastDXYTransform = s.DXY;
    FLastRotateTransform = s.RotateAngle;
    FLastScaleTransform = s.Scale;
}

void TZerf2CustomCanvas::UseLogFont(const TLogFont& font) {
    // The copy is made before the former font is freed, so passing *ActualFont() works. Pointers
    // taken earlier from ActualFont() dangle afterwards.
    FFont = std::make_unique<TLogFont>(font);
    ClearFontsInfo();
    DeviceSelectFont(*FFont);
}

void TZerf2CustomCanvas::UseLogPen(const TLogPen& pen) {
    FPen = std::make_unique<TLogPen>(pen);
    // Only one kind of pen is current at a time; dropping the other keeps ActualPen() and
    // ActualExtPen() from both being set.
    FExtPen.reset();
    DeviceSelectPen(FPen.get(), nullptr);
}

void TZerf2CustomCanvas::UseExtLogPen(const TExtLogPen& pen) {
    FExtPen = std::make_unique<TExtLogPen>(pen);
    FPen.reset();
    DeviceSelectPen(nullptr, FExtPen.get());
}

void TZerf2CustomCanvas::UseLogBrush(const TLogBrush& brush) {
    FBrush = std::make_unique<TLogBrush>(brush);
    DeviceSelectBrush(*FBrush);
}

TPoints TZerf2CustomCanvas::LPToDP(const TPoints& points) const {
    TPoints out;
    out.reserve(points.size());
    for (const TPoint& p : points)
        out.push_back(LPToDP(p));
    return out;
}

// Maps two corners, not a bounding box. Under an unscaled rotation of 900, {0,0,10,20} becomes
// {0,0,20,-10}, so Bottom may lie above Top.
TRect TZerf2CustomCanvas::LPToDP(const TRect& r) const {
    const TPoint a = LPToDP(TPoint{r.Left, r.Top});
    const TPoint b = LPToDP(TPoint{r.Right, r.Bottom});
    return {a.X, a.Y, b.X, b.Y};
}

TSize TZerf2CustomCanvas::TextExtent(const std::u16string& text,
                                     const std::vector<int32_t>& tabPitch) {
    TSize s = TextExtent(text);
    // Given pitches replace the measured width by their sum, while the height still comes from the
    // measurement. The 64-bit sum is clamped rather than wrapped.
    if (!tabPitch.empty()) {
        int64_t sum = 0;
        for (int32_t p : tabPitch)
            sum += p;
        s.cx = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    }
    return s;
}

// Passing the whole text lets one range call serve all its characters below 256; ch itself may lie
// outside that text.
int32_t TZerf2CustomCanvas::GetFontWidth(char16_t ch, const std::u16string& analyzeText) {
    if (!FFontsWidths)
        FFontsWidths = std::make_unique<TCharCache<int32_t>>();
    FFontsWidths->Analyze(*this, analyzeText);
    return FFontsWidths->Get(*this, ch);
}

TABC TZerf2CustomCanvas::GetABC(char16_t ch, const std::u16string& analyzeText) {
    if (!FABCS)
        FABCS = std::make_unique<TCharCache<TABC>>();
    FABCS->Analyze(*this, analyzeText);
    return FABCS->Get(*this, ch);
}

// Empties the caches without freeing them, so a pointer from FontsWidths() stays valid across font
// and matrix changes.
void TZerf2CustomCanvas::ClearFontsInfo() {
    if (FFontsWidths)
        FFontsWidths->Clear();
    if (FABCS)
        FABCS->Clear();
}

namespace {
bool isBreak(char16_t c) {
    return c == u' ' || c == u',' || c == u'.' || c == u':' || c == u';';
}
} // namespace

// Fills pitch with natural advances, then spreads width - textWidth over them: across the
// characters, or only on break characters when breaks is set. The caller sizes pitch, which is
// never resized; with fewer than two entries a non-empty text gives false.
bool TZerf2CustomCanvas::CalcAddPitch(const std::u16string& text, int32_t textWidth, int32_t width,
                                      std::vector<int32_t>& pitch, bool breaks) {
    if (text.empty())
        return true;
    const int32_t h = static_cast<int32_t>(pitch.size()) - 1;
    if (h == 0) {
        pitch[0] = 0;
        return false;
    }
    if (h < 0)
        return false;
    const int32_t len = static_cast<int32_t>(text.size());
    // With pitch one entry longer than the text, g is the number of gaps between characters, so
    // the last character gets no share of the even split.
    const int32_t g = h - 1;
    for (int32_t i = 0; i < len && i <= h; ++i)
        pitch[static_cast<size_t>(i)] = GetFontWidth(text[static_cast<size_t>(i)], text);
    // Besides the exact fit, this stops h == 1, where g would be 0 and the division below would
    // fail.
    if (textWidth == width || h <= 1)
        return true;
    int64_t d = static_cast<int64_t>(width) - textWidth;
    auto add = [&](int64_t i, int64_t v) {
        if (i >= 0 && i <= h)
            pitch[static_cast<size_t>(i)] += static_cast<int32_t>(v);
    };
    if (!breaks) {
        // Whole shares go first. With 4 characters, 5 entries and d = 7, g is 3 and q is 2, which
        // leaves d = 1. Division truncates towards zero, so for d = -7 the rest is -1 and keeps
        // its sign.
        if (std::llabs(d) > g) {
            const int64_t q = d / g;
            for (int32_t i = 0; i < g; ++i)
                add(i, q);
            d -= g * q;
        }
        if (d != 0) {
            const int64_t s = d > 0 ? 1 : -1;
            int64_t n = std::llabs(d);
            int64_t r = len;
            do {
                // Spaces the single units evenly instead of piling them up at the start. In the
                // example above n = 1 and r = 4, so i = 4/2 + (3 - 4) = 1 and the extras become 2,
                // 3, 2, which sum to 7.
                const int64_t i = r / (n + 1) + (g - r);
                add(i, s);
                r = g - i;
                --n;
            } while (n > 0);
        }
        return true;
    }
    int64_t c = 0;
    for (char16_t ch : text)
        c += isBreak(ch);
    // Without a break character the natural advances stand and the result is still true, though
    // the wanted width is not reached.
    if (c == 0)
        return true;
    // Each break before index g takes q, and got counts those served. For "a b c" with 6 entries
    // and d = 5, c is 2 and q is 2, so 1 unit remains and goes to the first break: 3 and 2.
    if (std::llabs(d) >= c) {
        const int64_t q = d / c;
        int64_t got = 0;
        for (int32_t i = 0; i < g && i < len; ++i)
            if (isBreak(text[static_cast<size_t>(i)])) {
                add(i, q);
                ++got;
            }
        d -= q * got;
    }
    if (d != 0) {
        const int64_t s = d > 0 ? 1 : -1;
        int64_t left = std::llabs(d);
        for (int32_t i = 0; i < len && left > 0; ++i)
            if (isBreak(text[static_cast<size_t>(i)])) {
                add(i, s);
                --left;
            }
    }
    return true;
}

bool TZerf2CustomCanvas::CalcAddPitch(const std::u16string& text, int32_t width,
                                      std::vector<int32_t>& pitch, bool breaks) {
    if (text.empty())
        return true;
    return CalcAddPitch(text, TextWidth(text), width, pitch, breaks);
}

} // namespace vimo::zerf2
