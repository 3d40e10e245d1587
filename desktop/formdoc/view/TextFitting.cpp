#include "desktop/formdoc/view/TextFitting.h"

#include "base/text/StringRoutines.h"
#include "desktop/widgets/QtText.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace vimo::formdoc {

namespace {

int qtFlags(uint32_t format) {
    int f = 0;
    if (format & tf_Center)
        f |= Qt::AlignHCenter;
    else if (format & tf_Right)
        f |= Qt::AlignRight;
    else
        f |= Qt::AlignLeft;
    f |= (format & tf_VCenter) ? Qt::AlignVCenter : Qt::AlignTop;
    if (format & tf_WordBreak)
        f |= Qt::TextWordWrap;
    if (format & tf_NoClip)
        f |= Qt::TextDontClip;
    return f;
}

struct Extent {
    int w = 0;
    int h = 0;
};

Extent measure(const QPainter& canvas, const QString& text, bool multiLine, int boxWidth) {
    const QFontMetrics fm(canvas.font());
    if (multiLine) {
        const QRect r =
            fm.boundingRect(QRect(0, 0, std::max(boxWidth, 1), 1000000), Qt::TextWordWrap, text);
        return {r.width(), r.height()};
    }
    return {fm.horizontalAdvance(text), fm.height()};
}

// Whether a font asked for without a width (as the layouts ask) stands for the same face as at
// 100 per cent: true when the family it resolves to has faces of one width only. Such a font at
// 100 per cent draws and measures exactly as without a width, yet the font database would make
// and set up an engine of its own for it (a fontconfig match, about two million instructions),
// so the natural width is measured and drawn with the engine the layout's font already has.
// A family with condensed or expanded faces keeps its explicit 100 per cent: there a request
// without a width may match another face.
class TSingleWidthFamilies {
public:
    static TSingleWidthFamilies& Instance() {
        static TSingleWidthFamilies families;
        return families;
    }
    bool SingleWidth(const QFont& font) {
        QFont any(font);
        any.setStretch(QFont::AnyStretch);
        const QString family = QFontInfo(any).family();
        const std::lock_guard lock(FMutex);
        const auto it = FFamilies.constFind(family);
        if (it != FFamilies.cend())
            return *it;
        static const char* const widthWords[] = {"condensed", "narrow",   "compressed",
                                                 "expanded",  "extended", "wide"};
        bool single = true;
        for (const QString& style : QFontDatabase::styles(family))
            for (const char* word : widthWords)
                if (style.contains(QLatin1String(word), Qt::CaseInsensitive))
                    single = false;
        FFamilies.insert(family, single);
        return single;
    }
    void Clear() {
        const std::lock_guard lock(FMutex);
        FFamilies.clear();
    }

private:
    std::mutex FMutex;
    QHash<QString, bool> FFamilies;
};

// The font at its natural width, without a width of its own where that is the same face.
QFont naturalWidthFont(const QFont& font) {
    QFont f(font);
    const bool single = TSingleWidthFamilies::Instance().SingleWidth(font);
    f.setStretch(single ? static_cast<int>(QFont::AnyStretch) : 100);
    return f;
}

// The average character width of the font at its natural width.
int naturalAverage(const QFont& font) {
    return std::max(QFontMetrics(naturalWidthFont(font)).averageCharWidth(), 1);
}

// A font width in pixels of the average character, through the font's stretch.
void setFontWidth(QFont& font, int width) {
    const int stretch =
        std::clamp(static_cast<int>(std::lround(width * 100.0 / naturalAverage(font))), 1, 4000);
    if (stretch == 100)
        font = naturalWidthFont(font);
    else
        font.setStretch(stretch);
}

int fontWidth(const QFont& font) {
    const int stretch = font.stretch() == 0 ? 100 : font.stretch();
    return static_cast<int>(std::lround(naturalAverage(font) * stretch / 100.0));
}

// Makes the font of a text broken at the box's width as large as lets its lines stand in the
// box's height. A smaller font puts more words on a line, so the height falls about as the
// square of the font's size: the first try takes the square root of the overflow (a font
// shrunk by the overflow itself leaves a long text in a corner of its box); from there the cell
// goes down a pixel at a time until the lines fit, or up while they still fit (small sizes do
// not scale evenly).
Extent fitLinesToHeight(QPainter& canvas, const QString& text, const QRect& rect, Extent ext) {
    const QFont start = canvas.font();
    const int cell = QFontMetrics(start).height();
    const auto tryCell = [&](int n) {
        QFont font = start;
        SetFontCellHeight(font, n);
        setFontWidth(font, naturalAverage(font));
        canvas.setFont(font);
        return measure(canvas, text, true, rect.width());
    };
    int n = std::clamp(
        static_cast<int>(std::floor(cell * std::sqrt(static_cast<double>(rect.height()) / ext.h))),
        1, std::max(cell - 1, 1));
    ext = tryCell(n);
    if (ext.h > rect.height()) {
        while (ext.h > rect.height() && n > 1)
            ext = tryCell(--n);
        return ext;
    }
    while (n + 1 < cell) {
        const Extent larger = tryCell(n + 1);
        if (larger.h > rect.height())
            break;
        ext = larger;
        ++n;
    }
    ext = tryCell(n);
    return ext;
}

// Narrows the font until the text fits the box's width. ext is the text's extent; measured says
// it was measured on one line with the canvas's font, so that it stands for the natural width
// when that font is already at its natural width.
void squeeze(QPainter& canvas, const QString& text, bool multiLine, TLabelMemValues& memo,
             uint32_t format, int rightMargin, int leftMargin, QRect& rect, Extent ext,
             bool measured) {
    QFont font = canvas.font();
    int width = naturalAverage(font);
    setFontWidth(font, width);
    const bool sameFont = font == canvas.font();
    canvas.setFont(font);
    if (multiLine && rect.height() < ext.h && ext.h > 0) {
        fitLinesToHeight(canvas, text, rect, ext);
        font = canvas.font();
        width = fontWidth(font);
    }
    if (multiLine || !measured || !sameFont)
        ext = measure(canvas, text, multiLine, rect.width());
    if (rect.width() < ext.w && ext.w > 0) {
        width = static_cast<int>(static_cast<double>(rect.width()) / ext.w * width);
        setFontWidth(font, std::max(width, 1));
        canvas.setFont(font);
        ext = measure(canvas, text, multiLine, rect.width());
        if (rect.width() < ext.w && width > 1) {
            int next = static_cast<int>(static_cast<double>(rect.width()) / ext.w * width);
            if (next == width)
                --next;
            width = std::max(next, 1);
            setFontWidth(font, width);
            canvas.setFont(font);
            ext = measure(canvas, text, multiLine, rect.width());
        }
    }
    if (ext.w < rect.width()) {
        const int freeSpace = rect.width() - ext.w;
        if (format & tf_Right)
            rect.setRight(rect.right() - (rightMargin < freeSpace ? rightMargin : freeSpace - 1));
        else if (!(format & tf_Center))
            rect.setLeft(rect.left() + (leftMargin < freeSpace ? leftMargin : freeSpace - 1));
    }
    memo.LogFont = font;
    memo.FontSet = true;
}

} // namespace

namespace {

// The cell height of each font at 100 pixels: every label of a page asks for the few fonts of
// its layout, each time a page is made or zoomed.
class TCellRatioCache {
public:
    static TCellRatioCache& Instance() {
        static TCellRatioCache cache;
        return cache;
    }
    double Ratio(const QFont& probe) {
        const std::lock_guard lock(FMutex);
        for (const auto& [font, ratio] : FRatios)
            if (font == probe)
                return ratio;
        const double ratio = std::max(QFontMetricsF(probe).height(), 1.0) / 100.0;
        if (FRatios.size() >= kMaxFonts)
            FRatios.clear();
        FRatios.emplace_back(probe, ratio);
        return ratio;
    }
    void Clear() {
        const std::lock_guard lock(FMutex);
        FRatios.clear();
    }

private:
    static constexpr size_t kMaxFonts = 64;
    std::mutex FMutex;
    std::vector<std::pair<QFont, double>> FRatios;
};

} // namespace

void SetFontCellHeight(QFont& font, int32_t cellHeight) {
    QFont probe(font);
    probe.setPixelSize(100);
    const double ratio = TCellRatioCache::Instance().Ratio(probe);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(cellHeight / ratio))));
}

namespace {

// The fonts the layouts asked for: a page's hundreds of labels ask for a few fonts, each time
// the page is made, and each label's font made afresh (a family looked up, a cell height
// worked out, a font copied three times over) was most of making the label. A font given out
// shares its data with the one kept, as a copy of it would.
class TLayoutFontCache {
public:
    static TLayoutFontCache& Instance() {
        static TLayoutFontCache cache;
        return cache;
    }
    QFont Font(std::u16string_view family, TLayoutBold bold, int32_t cellHeight, bool italic) {
        const std::lock_guard lock(FMutex);
        const TKeyView key{family, bold, cellHeight, italic};
        if (const auto it = FFonts.find(key); it != FFonts.end())
            return it->second;
        QFont font(ToQString(family));
        if (bold != TLayoutBold::Unset)
            font.setBold(bold == TLayoutBold::Yes);
        SetFontCellHeight(font, cellHeight);
        font.setItalic(italic);
        if (FFonts.size() >= kMaxFonts)
            FFonts.clear();
        FFonts.emplace(TKey{std::u16string(family), bold, cellHeight, italic}, font);
        return font;
    }
    void Clear() {
        const std::lock_guard lock(FMutex);
        FFonts.clear();
    }

private:
    template <typename Text> struct TKeyOf {
        Text Family;
        TLayoutBold Bold;
        int32_t CellHeight;
        bool Italic;
    };
    using TKey = TKeyOf<std::u16string>;
    using TKeyView = TKeyOf<std::u16string_view>;
    struct THash {
        using is_transparent = void;
        template <typename Text> size_t operator()(const TKeyOf<Text>& k) const noexcept {
            const size_t h = std::hash<std::u16string_view>{}(k.Family);
            return h ^ (static_cast<size_t>(k.CellHeight) * 0x9E3779B97F4A7C15ull +
                        (static_cast<size_t>(static_cast<uint8_t>(k.Bold)) << 1) +
                        static_cast<size_t>(k.Italic));
        }
    };
    struct TEqual {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const TKeyOf<A>& a, const TKeyOf<B>& b) const noexcept {
            return a.CellHeight == b.CellHeight && a.Bold == b.Bold && a.Italic == b.Italic &&
                   std::u16string_view(a.Family) == std::u16string_view(b.Family);
        }
    };
    static constexpr size_t kMaxFonts = 1024;
    std::mutex FMutex;
    std::unordered_map<TKey, QFont, THash, TEqual> FFonts;
};

} // namespace

QFont LayoutFont(std::u16string_view family, TLayoutBold bold, int32_t cellHeight, bool italic) {
    return TLayoutFontCache::Instance().Font(family, bold, cellHeight, italic);
}

namespace {

void fitTextToBoxMeasured(QPainter& canvas, QString& text, bool& multiLine, TLabelMemValues& memo,
                          int32_t textWidth, uint32_t format, int32_t rightMargin,
                          int32_t leftMargin, QRect& rect, bool allowSqueeze, bool allowBreak);

// What fitting gave for one text, font, box and set of switches. Measuring a text is most of
// the time of a page's first paint, and the same labels come again in every document of a
// form, in every window and at every new paint of a page whose elements were made anew.
struct TTextFitResult {
    QString Text;
    bool MultiLine = false;
    QRect Rect;
    bool FontSet = false;
    QFont MemoFont;
    QFont CanvasFont;
};

// Everything fitting reads: the text, the font with the resolution of the device it is
// measured for, the box and the switches.
struct TTextFitKey {
    QFont Font;
    QString Text;
    std::array<int, 13> Values{};
    bool operator==(const TTextFitKey&) const = default;
};

size_t qHash(const TTextFitKey& key, size_t seed = 0) noexcept {
    return qHashRange(key.Values.begin(), key.Values.end(), qHashMulti(seed, key.Font, key.Text));
}

TTextFitKey textFitKey(const QPainter& canvas, const QString& text, bool multiLine,
                       int32_t textWidth, uint32_t format, int32_t rightMargin, int32_t leftMargin,
                       const QRect& rect, bool allowSqueeze, bool allowBreak) {
    const QPaintDevice* device = canvas.device();
    return {canvas.font(),
            text,
            {device ? device->logicalDpiX() : 0, device ? device->logicalDpiY() : 0,
             static_cast<int>(multiLine), textWidth, static_cast<int>(format), rightMargin,
             leftMargin, rect.left(), rect.top(), rect.width(), rect.height(),
             static_cast<int>(allowSqueeze), static_cast<int>(allowBreak)}};
}

class TTextFitCache {
public:
    static TTextFitCache& Instance() {
        static TTextFitCache cache;
        return cache;
    }
    bool Find(const TTextFitKey& key, TTextFitResult& out) {
        const std::lock_guard lock(FMutex);
        const auto it = FResults.constFind(key);
        if (it == FResults.cend())
            return false;
        out = *it;
        return true;
    }
    void Keep(const TTextFitKey& key, const TTextFitResult& result) {
        const std::lock_guard lock(FMutex);
        if (FResults.size() >= kMaxResults)
            FResults.clear();
        FResults.insert(key, result);
    }
    void Clear() {
        const std::lock_guard lock(FMutex);
        FResults.clear();
    }

private:
    static constexpr qsizetype kMaxResults = 4096;
    std::mutex FMutex;
    QHash<TTextFitKey, TTextFitResult> FResults;
};

} // namespace

void ClearTextFitCache() {
    TTextFitCache::Instance().Clear();
    TCellRatioCache::Instance().Clear();
    TLayoutFontCache::Instance().Clear();
    TSingleWidthFamilies::Instance().Clear();
}

void FitTextToBox(QPainter& canvas, QString& text, bool& multiLine, TLabelMemValues& memo,
                  int32_t textWidth, uint32_t format, int32_t rightMargin, int32_t leftMargin,
                  QRect& rect, bool allowSqueeze, bool allowBreak) {
    if (memo.FontSet) {
        canvas.setFont(memo.LogFont);
        return;
    }
    const TTextFitKey key = textFitKey(canvas, text, multiLine, textWidth, format, rightMargin,
                                       leftMargin, rect, allowSqueeze, allowBreak);
    TTextFitCache& cache = TTextFitCache::Instance();
    TTextFitResult result;
    if (cache.Find(key, result)) {
        text = result.Text;
        multiLine = result.MultiLine;
        rect = result.Rect;
        if (result.FontSet) {
            memo.LogFont = result.MemoFont;
            memo.FontSet = true;
        }
        canvas.setFont(result.CanvasFont);
        return;
    }
    fitTextToBoxMeasured(canvas, text, multiLine, memo, textWidth, format, rightMargin, leftMargin,
                         rect, allowSqueeze, allowBreak);
    result.Text = text;
    result.MultiLine = multiLine;
    result.Rect = rect;
    result.FontSet = memo.FontSet;
    if (memo.FontSet)
        result.MemoFont = memo.LogFont;
    result.CanvasFont = canvas.font();
    cache.Keep(key, result);
}

namespace {

void fitTextToBoxMeasured(QPainter& canvas, QString& text, bool& multiLine, TLabelMemValues& memo,
                          int32_t textWidth, uint32_t format, int32_t rightMargin,
                          int32_t leftMargin, QRect& rect, bool allowSqueeze, bool allowBreak) {
    Extent ext{textWidth, QFontMetrics(canvas.font()).height()};
    if (textWidth == 0)
        ext = measure(canvas, text, multiLine, rect.width());
    const int boxWidth = std::max(rect.width(), 1);
    if (allowBreak && rect.width() < ext.w && ext.w / boxWidth > 1) {
        multiLine = true;
        text = ToQString(WrapTextLines(FromQString(text), ext.w / boxWidth));
        ext = measure(canvas, text, multiLine, rect.width());
    }
    if (rect.width() < ext.w) {
        const int total = rect.width() + leftMargin + rightMargin;
        if (format & tf_Right) {
            rect.setRight(rect.right() +
                          (ext.w < total && rightMargin > 0 ? total - ext.w : rightMargin));
            rect.setLeft(rect.left() - leftMargin);
        } else if (format & tf_Center) {
            rect.setLeft(rect.left() - leftMargin);
            rect.setRight(rect.right() + rightMargin);
        } else {
            rect.setLeft(rect.left() -
                         (ext.w < total && leftMargin > 0 ? total - ext.w : leftMargin));
            rect.setRight(rect.right() + rightMargin);
        }
    }
    if (allowSqueeze && rect.width() < ext.w) {
        squeeze(canvas, text, multiLine, memo, format, rightMargin, leftMargin, rect, ext,
                textWidth == 0);
    } else if (allowSqueeze && multiLine && rect.height() < ext.h && ext.h > 0) {
        ext = fitLinesToHeight(canvas, text, rect, ext);
        if (ext.w > rect.width())
            squeeze(canvas, text, multiLine, memo, format, rightMargin, leftMargin, rect, ext,
                    true);
    }
}

} // namespace

TSmoothing SmoothingFor(int32_t level, int32_t heightOfA) {
    if (level > 1 && heightOfA > 10)
        --level;
    level = std::clamp(level, 0, 4);
    return {level, 1 << level};
}

void ComputeCharSpacing(const QFontMetrics& fm, const QString& text, int32_t targetWidth,
                        TPitchArray& advances) {
    const int n = static_cast<int>(text.size());
    advances.assign(static_cast<size_t>(n) + 1, 0);
    if (n <= 1)
        return;
    int natural = 0;
    for (int i = 0; i < n; ++i) {
        advances[static_cast<size_t>(i)] = fm.horizontalAdvance(text.at(i));
        natural += advances[static_cast<size_t>(i)];
    }
    if (targetWidth == natural)
        return;
    const int gaps = n - 1;
    int d = targetWidth - natural;
    if (std::abs(d) > gaps) {
        const int q = d / gaps;
        for (int i = 0; i < gaps; ++i)
            advances[static_cast<size_t>(i)] += q;
        d -= gaps * q;
    }
    const int sign = d < 0 ? -1 : 1;
    int e = n;
    for (int m = std::abs(d); m > 0; --m) {
        const int s = e / (m + 1);
        const int at = s + gaps - e;
        if (at >= 0 && at < n)
            advances[static_cast<size_t>(at)] += sign;
        e -= s;
    }
}

void DrawSpacedText(QPainter& canvas, const QPoint& topLeft, const QString& text,
                    const TPitchArray& advances) {
    const QFontMetrics fm(canvas.font());
    // On the screen and on images the letters go as one run of glyphs at their pitches: drawn
    // one by one, every letter would be laid out as a text of its own (most of a page's drawing
    // time). Printers, PDF and EMF keep letters (a run carries only glyphs), and lines under,
    // over or through the letters (drawn under each letter alone), a letter the font has no
    // glyph for (another font stands in for it) and a pair of surrogates go letter by letter.
    const QFont& font = canvas.font();
    const bool raster =
        canvas.paintEngine() && canvas.paintEngine()->type() == QPaintEngine::Raster;
    const QRawFont raw = !raster || font.underline() || font.strikeOut() || font.overline()
                             ? QRawFont()
                             : QRawFont::fromFont(font);
    if (raw.isValid() && !text.isEmpty()) {
        const QList<quint32> glyphs = raw.glyphIndexesForString(text);
        if (glyphs.size() == text.size() &&
            std::none_of(glyphs.begin(), glyphs.end(), [](quint32 g) { return g == 0; })) {
            QList<QPointF> positions;
            positions.reserve(glyphs.size());
            int dx = 0;
            for (int i = 0; i < text.size(); ++i) {
                positions.append(QPointF(dx, 0));
                dx += static_cast<size_t>(i) < advances.size() ? advances[static_cast<size_t>(i)]
                                                               : fm.horizontalAdvance(text.at(i));
            }
            QGlyphRun run;
            run.setRawFont(raw);
            run.setGlyphIndexes(glyphs);
            run.setPositions(positions);
            canvas.drawGlyphRun(QPointF(topLeft.x(), topLeft.y() + fm.ascent()), run);
            return;
        }
    }
    int x = topLeft.x();
    for (int i = 0; i < text.size(); ++i) {
        canvas.drawText(QPoint(x, topLeft.y() + fm.ascent()), QString(text.at(i)));
        x += static_cast<size_t>(i) < advances.size() ? advances[static_cast<size_t>(i)]
                                                      : fm.horizontalAdvance(text.at(i));
    }
}

namespace {

void drawSmoothed(QPainter& canvas, const QString& text, QRect& rect, TLabelMemValues& memo,
                  int32_t level, int32_t rightMargin, int32_t leftMargin, bool squeezeText,
                  bool justify, bool allowBreak, bool allowMultiLine, uint32_t format) {
    const QFont baseFont = canvas.font();
    const TSmoothing sm =
        SmoothingFor(level, QFontMetrics(baseFont).tightBoundingRect(QStringLiteral("A")).height());
    const int f = sm.Factor;
    QColor color = canvas.pen().color();
    if (!color.isValid())
        color = QColor(254, 254, 254);

    QFont big(baseFont);
    SetFontCellHeight(big, QFontMetrics(baseFont).height() * f);
    if (baseFont.stretch() != 0 && baseFont.stretch() != 100)
        big.setStretch(baseFont.stretch());
    QRect scaled(rect.left() * f, rect.top() * f, rect.width() * f, rect.height() * f);

    if (memo.Tx.isEmpty()) {
        memo.Tx = text;
        if (allowMultiLine)
            memo.MultiLine = true;
    }
    QImage scratch(8, 8, QImage::Format_RGB32);
    {
        QPainter sp(&scratch);
        sp.setFont(big);
        if (squeezeText) {
            if (!memo.RectSet) {
                memo.Rect = scaled;
                memo.RectSet = true;
            }
            FitTextToBox(sp, memo.Tx, memo.MultiLine, memo, 0, format, rightMargin * f,
                         leftMargin * f, memo.Rect, true, allowBreak);
            scaled = memo.Rect;
            big = sp.font();
        }
    }
    if (memo.MultiLine)
        format |= tf_WordBreak;
    if (scaled.width() <= 0 || scaled.height() <= 0)
        return;
    QImage mask(scaled.size(), QImage::Format_RGB32);
    mask.fill(Qt::black);
    {
        QPainter mp(&mask);
        mp.setFont(big);
        mp.setPen(Qt::white);
        if (justify) {
            if (memo.Arr.size() != static_cast<size_t>(memo.Tx.size()) + 1)
                ComputeCharSpacing(QFontMetrics(big), memo.Tx, scaled.width(), memo.Arr);
            DrawSpacedText(mp, QPoint(0, 0), memo.Tx, memo.Arr);
        } else {
            mp.drawText(QRect(0, 0, scaled.width(), scaled.height()),
                        qtFlags(format) | Qt::TextDontClip, memo.Tx);
        }
    }
    // The mean coverage of each block becomes the alpha of the text colour.
    const int w = std::max(scaled.width() / f, 1);
    const int h = std::max(scaled.height() / f, 1);
    QImage out(w, h, QImage::Format_ARGB32);
    const int maskWidth = mask.width(), maskHeight = mask.height();
    const int red = color.red(), green = color.green(), blue = color.blue();
    const int colorAlpha = color.alpha();
    for (int y = 0; y < h; ++y) {
        auto* outLine = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int by = 0; by < f; ++by) {
                const int sy = y * f + by;
                if (sy >= maskHeight)
                    break;
                const auto* maskLine = reinterpret_cast<const QRgb*>(mask.constScanLine(sy));
                for (int bx = 0; bx < f; ++bx) {
                    const int sx = x * f + bx;
                    if (sx < maskWidth)
                        sum += qRed(maskLine[sx]);
                }
            }
            const int alpha = std::min(sum >> (2 * sm.Level), 255);
            outLine[x] = qRgba(red, green, blue, alpha * colorAlpha / 255);
        }
    }
    canvas.drawImage(QPoint(scaled.left() / f, scaled.top() / f), out);
    rect = QRect(scaled.left() / f, scaled.top() / f, w, h);
}

} // namespace

void DrawFittedText(QPainter& canvas, const QString& text, QRect& rect, TLabelMemValues& memo,
                    int32_t level, int32_t rightMargin, int32_t leftMargin, bool squeezeText,
                    bool justify, bool allowBreak, bool allowMultiLine, uint32_t format) {
    if (level > 0) {
        drawSmoothed(canvas, text, rect, memo, level, rightMargin, leftMargin, squeezeText, justify,
                     allowBreak, allowMultiLine, format);
        return;
    }
    if (memo.Tx.isEmpty()) {
        memo.Tx = text;
        if (allowMultiLine)
            memo.MultiLine = true;
    }
    if (squeezeText) {
        if (!memo.RectSet) {
            memo.Rect = rect;
            memo.RectSet = true;
        }
        FitTextToBox(canvas, memo.Tx, memo.MultiLine, memo, 0, format, rightMargin, leftMargin,
                     memo.Rect, true, allowBreak);
        if (memo.MultiLine)
            format |= tf_WordBreak;
        rect = memo.Rect;
    }
    if (justify) {
        if (memo.Arr.size() != static_cast<size_t>(memo.Tx.size()) + 1)
            ComputeCharSpacing(QFontMetrics(canvas.font()), memo.Tx, rect.width(), memo.Arr);
        DrawSpacedText(canvas, rect.topLeft(), memo.Tx, memo.Arr);
    } else {
        memo.Arr.clear();
        canvas.drawText(rect, qtFlags(format), memo.Tx);
    }
}

TCombLayout CombLayout(const QString& text, const QRect& rect, int32_t cells, uint32_t format) {
    TCombLayout out;
    out.Text = text;
    if (cells <= 0)
        return out;
    const double cellReal = static_cast<double>(rect.width()) / cells;
    const int cellInt = rect.width() / cells;
    if (format & tf_Right) {
        while (out.Text.size() < cells)
            out.Text.prepend(QLatin1Char(' '));
    } else if (format & tf_Center) {
        bool front = true;
        while (out.Text.size() < cells) {
            if (front)
                out.Text.prepend(QLatin1Char(' '));
            else
                out.Text.append(QLatin1Char(' '));
            front = !front;
        }
    }
    const int n = std::min<int>(cells, static_cast<int>(out.Text.size()));
    double x = rect.left();
    for (int i = 0; i < n; ++i) {
        const int left = static_cast<int>(std::lround(x));
        out.Cells.emplace_back(left, rect.top(), cellInt, rect.height());
        x += cellReal;
    }
    return out;
}

void DrawCombText(QPainter& canvas, const QString& text, const QRect& rect, int32_t cells,
                  uint32_t format) {
    const int cellInt = cells > 0 ? rect.width() / cells : 0;
    if (QFontMetrics(canvas.font()).horizontalAdvance(QLatin1Char('W')) > cellInt) {
        QFont font = canvas.font();
        setFontWidth(font, std::max(cellInt / 2, 1));
        canvas.setFont(font);
    }
    const TCombLayout layout = CombLayout(text, rect, cells, format);
    for (size_t i = 0; i < layout.Cells.size(); ++i)
        canvas.drawText(layout.Cells[i], Qt::AlignCenter | Qt::TextDontClip,
                        QString(layout.Text.at(static_cast<qsizetype>(i))));
}

} // namespace vimo::formdoc
