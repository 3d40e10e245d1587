/*
 * Lays out and draws the three text elements: a label stretched into its rectangle, a text set
 * character by character into cells, and a memo of several lines with margins. Paint calls
 * Transform, which measures on the canvas, narrows the font until the text fits and stores the
 * font, positions and advances; Paint then sends these to the meta graphic. The bgs_transform
 * state marks a layout as current, and changes to the text clear it. The laid-out font is kept
 * among the element's attributes, so paintAttributes has to run after Transform and before the
 * text is put out.
 */
#include "desktop/printlayout/Zerf2TextElements.h"

#include "desktop/printlayout/Zerf2GraphicAttributes.h"
#include "desktop/printlayout/Zerf2MetaGraphic.h"
#include "desktop/printlayout/Zerf2Params.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cmath>

namespace vimo::zerf2 {

const char16_t* const kZerf2PrintedByNotice1 = u"Wydrukowano z programu Vimo2016NG";
const char16_t* const kZerf2PrintedByNotice2 = u"Wydrukowano w programie Vimo2016NG";
const char16_t* const kZerf2WebAddressText = u"Program Vimo2016NG w sieci";

// One settings object shared by all labels. A label remembers the IsFooterText it was laid out
// with and lays itself out again when the flag differs.
TZerf2FooterSettings& Zerf2Footer() {
    static TZerf2FooterSettings footer;
    return footer;
}

namespace {

int32_t nearestEven(double v) {
    return RoundHalfEven(v);
}

// Both corners belong to the rectangle, which is why callers add 1 to get a width or height. Fewer
// than two points give an all-zero rectangle.
TRect rectOf(const TPoints& p) {
    return p.size() < 2 ? TRect{} : TRect{p[0].X, p[0].Y, p[1].X, p[1].Y};
}

// Splits at CR, LF or a CR LF pair, which counts as one break. "a\r\nb" gives two lines, "a\n"
// gives one, and an empty text gives none.
std::vector<std::u16string> splitLines(const std::u16string& text) {
    std::vector<std::u16string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    // A text ending in a line break read from a definition has no empty line after it.
    if (lines.size() > 1 && lines.back().empty())
        lines.pop_back();
    if (text.empty())
        lines.clear();
    return lines;
}

// The layout keeps one advance past the last character; the drawing takes one per character.
std::vector<int32_t> advancesOf(const std::vector<int32_t>& pitch, const std::u16string& text) {
    // Takes the smaller of the two sizes, so a pitch list shorter than the text is not read past
    // its end.
    return {pitch.begin(),
            pitch.begin() + static_cast<std::ptrdiff_t>(std::min(pitch.size(), text.size()))};
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

// Returns the 1-based position of the separator, or 0 when the text does not end like a number.
// The scan runs from the right: in "12,50" it meets the comma at index 2 and returns 3. Two blanks
// side by side also count as a separator, so "12  50" returns 4. A single blank between digits is
// taken as grouping and passed over.
int32_t GetDecimalPosition(const std::u16string& text, char16_t decimalChar) {
    if (decimalChar == 0)
        return 0;
    size_t b = text.find_first_not_of(u' ');
    size_t e = text.find_last_not_of(u' ');
    if (b == std::u16string::npos)
        return 0;
    const char16_t last = text[e];
    if (!isDigit(last) && last != decimalChar)
        return 0;
    int32_t blanks = 0;
    for (size_t i = text.size(); i-- > 0;) {
        const char16_t c = text[i];
        if (c == decimalChar)
            return static_cast<int32_t>(i) + 1;
        if (c == u' ') {
            if (blanks == 1)
                return static_cast<int32_t>(i) + 2; // the blank passed just before
            ++blanks;
            continue;
        }
        if (isDigit(c)) {
            // A digit ends a run of blanks, so only adjacent blanks can add up to a separator.
            blanks = 0;
            continue;
        }
        return 0;
    }
    return 0;
}

std::u16string GetDecimalFraction(const std::u16string& text, char16_t decimalChar) {
    const int32_t pos = GetDecimalPosition(text, decimalChar);
    // The 1-based position is also the 0-based index of the character after the separator, so
    // "12,50" gives "50".
    return pos == 0 ? std::u16string() : text.substr(static_cast<size_t>(pos));
}

// ---- common

std::vector<std::u16string> TZerf2TextElement::HideFilters() const {
    // An item may itself be a comma text, so each one is split again and the parts are joined into
    // one flat list.
    std::vector<std::u16string> out;
    if (const TVariants* v = param(u"HF"))
        for (const TVariant& item : *v)
            for (const std::u16string& part : SplitCommaText(item.AsString()))
                out.push_back(part);
    return out;
}

// The base part only decides visibility: the element is hidden when the whole text equals one of
// the filters, letter case aside. The derived classes store the text themselves after calling
// this.
void TZerf2TextElement::SetText(const std::u16string& text) {
    bool hide = false;
    if (param(u"HF")) {
        const std::u16string upper = toUpperPl(text);
        for (const std::u16string& f : HideFilters())
            hide = hide || toUpperPl(f) == upper;
    }
    // The layout is dropped only when visibility changes, so setting the same text again costs no
    // new measuring.
    if (hide != HasState(bgs_hide)) {
        hide ? Include(bgs_hide) : Exclude(bgs_hide);
        Exclude(bgs_transform);
    }
}

// Null until a layout has stored a font. The const_cast is needed because Attributes() is called
// on a non-const object; nothing is changed.
const TLogFont* TZerf2TextElement::LaidOutFont() const {
    auto* f = dynamic_cast<TZerf2InternalFont*>(
        const_cast<TZerf2TextElement*>(this)->Attributes().ItemByClass(
            TZerf2InternalFont::StaticClass()));
    return f ? &f->LogFont() : nullptr;
}

// Fills in the face, weight and styles from the font attribute and leaves height, width and angle
// at zero for the caller's layout. Without a font attribute it returns false, and the callers then
// give up the layout.
bool TZerf2TextElement::baseLogFont(TLogFont& font, bool withCharset) const {
    auto* attr = dynamic_cast<TZerf2Font*>(
        const_cast<TZerf2TextElement*>(this)->Attributes().ItemByClass(TZerf2Font::StaticClass()));
    if (!attr)
        return false;
    font = {};
    // A Windows LOGFONT face name holds 32 characters including the final zero.
    font.lfFaceName = attr->FontName().substr(0, 31);
    // A stored weight comes first; otherwise bold gives 800 and plain text 400.
    font.lfWeight = attr->StoredWeight() != 0 ? attr->Weight() : attr->HasStyle(fsBold) ? 800 : 400;
    font.lfItalic = attr->HasStyle(fsItalic) ? 1 : 0;
    font.lfUnderline = attr->HasStyle(fsUnderline) ? 1 : 0;
    font.lfStrikeOut = attr->HasStyle(fsStrikeOut) ? 1 : 0;
    if (withCharset && attr->Charset != 0)
        font.lfCharSet = static_cast<uint8_t>(attr->Charset);
    return true;
}

void TZerf2TextElement::storeLaidOutFont(const TLogFont& font) {
    auto* f = dynamic_cast<TZerf2InternalFont*>(
        Attributes().ItemByClass(TZerf2InternalFont::StaticClass()));
    // Created at the first layout and updated in place later, so repeated layouts do not pile up
    // font attributes.
    if (!f) {
        f = static_cast<TZerf2InternalFont*>(TZerf2InternalFont::StaticClass().Create());
        Attributes().Add(f);
    }
    f->SetLogFont(font);
}

void TZerf2TextElement::paintAttributes(TPaintParams& params) {
    for (int32_t i = 0; i < Attributes().Count(); ++i)
        Attributes().GetItems(i)->Paint(params);
}

int32_t TZerf2TextElement::averageWidth(TZerf2CustomCanvas& canvas) {
    // Measured in the font now on the canvas, so UseLogFont has to come first. At least 1, because
    // the result becomes a font width that is scaled further.
    return std::max(1, canvas.TextWidth(u"x"));
}

int32_t TZerf2TextElement::measure(TZerf2CustomCanvas& canvas, const std::u16string& s) {
    int32_t widest = 0;
    for (const std::u16string& line : splitLines(s))
        widest = std::max(widest, canvas.TextWidth(line));
    return widest;
}

// Narrows the font until s fits into a, and returns the width finally measured. It does not widen,
// and it stops at a font width of 1, so the result may still be larger than a. For an empty text
// it returns 0 and leaves the font alone.
int32_t TZerf2TextElement::fitWidth(TZerf2CustomCanvas& canvas, TLogFont& font,
                                    const std::u16string& s, int32_t a) {
    if (s.empty())
        return 0;
    font.lfWidth = averageWidth(canvas);
    canvas.UseLogFont(font);
    int32_t width = std::max(1, measure(canvas, s));
    if (a < width) {
        // A first proportional guess: with a 100, a measured width of 200 and an average of 10,
        // the font width becomes 5.
        const auto w = static_cast<int32_t>(static_cast<double>(a) / width * font.lfWidth);
        if (w != font.lfWidth) {
            font.lfWidth = w;
            canvas.UseLogFont(font);
            width = std::max(1, measure(canvas, s));
        }
    }
    // Real widths do not scale exactly with the font width, so the result is measured again and
    // reduced further. Each step lowers the width by at least 1, which makes the loop end.
    while (a < width && font.lfWidth > 1) {
        auto w = static_cast<int32_t>(static_cast<double>(a) / width * font.lfWidth);
        if (w == font.lfWidth)
            --w;
        font.lfWidth = std::max(1, w);
        canvas.UseLogFont(font);
        width = std::max(1, measure(canvas, s));
    }
    return width;
}

// ---- label

void TZerf2LabelElement::SetText(const std::u16string& text) {
    // Runs even when the text is unchanged, so that the hidden state always follows the filters.
    TZerf2TextElement::SetText(text);
    if (text != GetText()) {
        TZerf2GraphicElement::SetText(text);
        Exclude(bgs_transform);
    }
}

bool TZerf2LabelElement::Transform(TPaintParams& params) {
    const bool result = TZerf2GraphicElement::Transform(params);
    const TZerf2FooterSettings& footer = Zerf2Footer();
    // A layout made under the other footer setting does not count, although bgs_transform is still
    // set.
    if (HasState(bgs_transform) && FFooterAtLayout == footer.IsFooterText)
        return result;
    FFooterAtLayout = footer.IsFooterText;
    // Set before the checks below, so a label that cannot be laid out is not tried again until
    // something clears the state. Its FTabPitch stays empty, and Paint draws no text.
    Include(bgs_transform);
    FShown = GetText();
    FTabPitch.clear();
    TZerf2CustomCanvas* canvas = params.Canvas();
    const TPoints points = paramPoints(u"R");
    TLogFont font;
    if (FShown.empty() || !canvas || points.size() < 2 || !baseLogFont(font, true))
        return false;
    TRect r = rectOf(points);
    // The footer replaces the notices and leaves out the web address for this layout only:
    // the label's own text stays, so it prints again once the footer is off.
    if (footer.IsFooterText) {
        if (FShown == kZerf2WebAddressText) {
            FShown.clear();
            return false;
        }
        if (FShown == kZerf2PrintedByNotice1 || FShown == kZerf2PrintedByNotice2) {
            const int32_t w = r.Right - r.Left + 1;
            const int32_t oldWidth = canvas->TextWidth(FShown);
            FShown = footer.FooterText;
            // The box grows or shrinks in the ratio of the two texts. With w 1000, the notice 200
            // wide and the footer 300, the new width is 1500 and Right moves by 500. A zero old
            // width would divide by zero, so the box is then kept.
            if (oldWidth != 0)
                r.Right +=
                    nearestEven(static_cast<double>(canvas->TextWidth(FShown)) / oldWidth * w) - w;
            // Keeps a long footer within 13500 units of the left edge; the font is then narrowed
            // to fit.
            r.Right = std::min(r.Right, r.Left + 13500);
        }
        if (FShown.empty())
            return false;
    }
    const int32_t w = r.Right - r.Left + 1;
    font.lfHeight = r.Bottom - r.Top + 1;
    if (w == 0)
        return false;
    if (Angle() != 0) {
        font.lfEscapement = Angle();
        font.lfOrientation = Angle();
    }
    // With width 0 the font takes its natural proportions for this height. Their average is then
    // set as an explicit width, which gives the scaling below a number to start from.
    canvas->UseLogFont(font);
    const int32_t average = averageWidth(*canvas);
    font.lfWidth = average;
    canvas->UseLogFont(font);
    int32_t width = std::max(1, canvas->TextWidth(FShown));
    if (w != width) {
        // Unlike fitWidth this also stretches: with w 300, a measured width of 200 and an average
        // of 10, the font width becomes 15. The loop below only narrows.
        const auto nw = static_cast<int32_t>(static_cast<double>(w) / width * average);
        if (nw != font.lfWidth) {
            font.lfWidth = nw;
            canvas->UseLogFont(font);
            width = std::max(1, canvas->TextWidth(FShown));
        }
    }
    while (w < width && font.lfWidth > 1) {
        auto nw = static_cast<int32_t>(static_cast<double>(w) / width * font.lfWidth);
        if (nw == font.lfWidth)
            --nw;
        font.lfWidth = std::max(1, nw);
        canvas->UseLogFont(font);
        width = std::max(1, canvas->TextWidth(FShown));
    }
    FTabPitch.assign(FShown.size() + 1, 0);
    // What the font width could not settle is left to the advances, worked out from the measured
    // width and the wanted width w.
    canvas->CalcAddPitch(FShown, width, w, FTabPitch, false);
    PStart = points[0];
    storeLaidOutFont(font);
    return result;
}

void TZerf2LabelElement::Paint(TPaintParams& params) {
    if (!CheckPaint(params) || !params.MetaGraphic)
        return;
    Transform(params);
    // Asked after Transform, so a hidden label still has a current layout.
    if (HasState(bgs_hide))
        return;
    paintAttributes(params);
    // The layout leaves one advance more than there are characters, so this test fails when
    // Transform gave up early.
    if (!FShown.empty() && FTabPitch.size() > FShown.size())
        params.MetaGraphic->TextOut(PStart.X, PStart.Y, advancesOf(FTabPitch, FShown), FShown);
}

// ---- cell label

void TZerf2CellLabelElement::SetText(const std::u16string& text) {
    TZerf2TextElement::SetText(text);
    if (text != GetText()) {
        TZerf2GraphicElement::SetText(text);
        Exclude(bgs_transform);
    }
}

bool TZerf2CellLabelElement::spreadOverRows() const {
    // The first XY point is the size of a cell and the others are the cells' corners, so rows are
    // compared from the second cell on.
    const TPoints p = paramPoints(u"XY");
    for (size_t i = 2; i < p.size(); ++i)
        if (p[i].Y != p[1].Y)
            return true;
    return false;
}

bool TZerf2CellLabelElement::AddParamValues(const std::u16string& symbol, const TVariants& values) {
    if (!TZerf2TextElement::AddParamValues(symbol, values))
        return false;
    // New cells may span several rows, so the flag is worked out again. Names are compared by ID,
    // so letter case or an alias is left to the lookup.
    if (ValueIDByName(symbol) == ValueIDByName(u"XY"))
        SetTruncate(FTruncate);
    return true;
}

void TZerf2CellLabelElement::SetTruncate(bool truncate) {
    // Cells in several rows cannot share one running pitch, so they force one character per cell
    // even when the caller asks for no truncation.
    FTruncate = truncate || spreadOverRows();
    Exclude(bgs_transform);
}

bool TZerf2CellLabelElement::Truncate() const {
    return FTruncate;
}

void TZerf2CellLabelElement::GetPoints(TPaintParams&, bool useTransformate, TPoints& points,
                                       bool onlyRect) {
    points.clear();
    const TPoints p = paramPoints(u"XY");
    for (size_t i = 1; i < p.size(); ++i) {
        const TPoint a = p[i];
        points.insert(points.end(),
                      {a, {a.X + p[0].X, a.Y}, {a.X + p[0].X, a.Y + p[0].Y}, {a.X, a.Y + p[0].Y}});
    }
    // Also covers an XY list with fewer than two points, which makes p[1] valid further down.
    if (points.empty())
        return;
    if (onlyRect) {
        // Reduces the cells to one outer rectangle before any rotation, so that its four corners
        // turn as a unit around the first cell.
        const TRect r = PointsBoundsRect(points, static_cast<int32_t>(points.size()) - 1);
        points = {{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}};
    }
    if (useTransformate && Angle() % 3600 != 0)
        RotatePoints(points, static_cast<int32_t>(points.size()) - 1, p[1], Angle());
}

void TZerf2CellLabelElement::GetRect(TPaintParams& params, bool useTransformate, TRect& rect) {
    TPoints points;
    GetPoints(params, useTransformate, points, true);
    // Bounds are taken again because corners that were rotated no longer form an upright
    // rectangle.
    rect = points.empty() ? TRect{}
                          : PointsBoundsRect(points, static_cast<int32_t>(points.size()) - 1);
}

void TZerf2CellLabelElement::MovePosition(TPoint offset) {
    TPoints p = paramPoints(u"XY");
    // Starts at 1 because the first point is a size and must not move; Rotate does the same.
    for (size_t i = 1; i < p.size(); ++i) {
        p[i].X += offset.X;
        p[i].Y += offset.Y;
    }
    setParamPoints(u"XY", p);
}

void TZerf2CellLabelElement::Rotate(TPoint rotatePoint, int32_t angle) {
    TPoints p = paramPoints(u"XY");
    for (size_t i = 1; i < p.size(); ++i)
        RotatePoint(p[i], rotatePoint, angle);
    setParamPoints(u"XY", p);
}

TZerf2TextAlign TZerf2CellLabelElement::Align() const {
    const TVariants* v = param(u"AL");
    if (!v || v->empty())
        return ata_Left;
    const TVariant& a = (*v)[0];
    // A word is turned into a number by its distance from Left, and a numeric value is used as it
    // is. Values other than right and center fall back to left.
    const int32_t n = a.IsString() ? ValueIDByName(a.Str) - ValueIDByName(u"Left") : a.AsInteger();
    return n == ata_Right ? ata_Right : n == ata_Center ? ata_Center : ata_Left;
}

int32_t TZerf2CellLabelElement::MaxChars() const {
    const TPoints p = paramPoints(u"XY");
    const int32_t cells = p.size() > 1 ? static_cast<int32_t>(p.size()) - 1 : 0;
    // The number of slots to lay out. Without truncation a text longer than the cells gets a slot
    // per character; with it, the surplus is cut.
    return FTruncate ? cells : std::max(cells, static_cast<int32_t>(GetText().size()));
}

bool TZerf2CellLabelElement::Transform(TPaintParams& params) {
    const bool result = TZerf2GraphicElement::Transform(params);
    if (HasState(bgs_transform))
        return result;
    Include(bgs_transform);
    PStart.clear();
    FTabPitch.clear();
    const TPoints p = paramPoints(u"XY");
    TZerf2CustomCanvas* canvas = params.Canvas();
    TLogFont font;
    if (p.size() < 2 || !canvas || !baseLogFont(font, false))
        return false;
    const std::u16string text = GetText();
    const auto length = static_cast<int32_t>(text.size());
    const auto cells = static_cast<int32_t>(p.size()) - 1;
    const int32_t n = MaxChars();
    float scale = 1;
    // Squeezes a long text into the cells: 20 characters over 10 cells give 0.5, so a cell width
    // of 40 leaves a pitch of 20.
    if (!FTruncate && length > cells)
        scale = static_cast<float>(cells) / static_cast<float>(length);
    FPitch = nearestEven(static_cast<double>(p[0].X) * scale);
    if (FPitch == 0)
        return false;
    font.lfHeight = p[0].Y;
    if (Angle() != 0) {
        font.lfEscapement = Angle();
        font.lfOrientation = Angle();
    }
    canvas->UseLogFont(font);
    const int32_t wideW = canvas->TextWidth(u"W");
    // Narrowed only when the wide letter W would not fit into one pitch.
    if (wideW != 0 && FPitch < wideW) {
        font.lfWidth = static_cast<int32_t>(static_cast<double>(FPitch) / wideW *
                                            averageWidth(*canvas) * scale);
        canvas->UseLogFont(font);
    }
    const TZerf2TextAlign align = Align();
    // The 1-based text index that falls into the first slot; it may lie outside the text. With 3
    // characters and 5 slots, right alignment starts at -1 and leaves two slots empty in front,
    // while center starts at 0 and leaves one on each side. With 7 characters cut to 5 slots,
    // right alignment starts at 3 and keeps the end.
    const int32_t first = align == ata_Right    ? length - n + 1
                          : align == ata_Center ? (length - n) / 2 + 1
                                                : 1;
    const TPoint origin = p[1];
    for (int32_t i = 0; i < n; ++i) {
        const int32_t index = first + i;
        const TPoint cell = FTruncate && i < cells ? p[static_cast<size_t>(i) + 1] : origin;
        TRCellPosition pos;
        int32_t pitch = p[0].X;
        if (index >= 1 && index <= length) {
            pos.Char = text[static_cast<size_t>(index) - 1];
            const auto abc = canvas->GetCharABC(pos.Char, pos.Char);
            const auto b = abc.empty() ? 0 : static_cast<int32_t>(abc[0].abcB);
            pitch = b;
            // Centers the inked width of the glyph in its slot: a pitch of 40 and a glyph of 20
            // shift it by 10. Truncated text uses each cell's own corner, other text counts
            // pitches from the first cell.
            pos.XY = FTruncate ? TPoint{cell.X + (FPitch - b) / 2, cell.Y}
                               : TPoint{origin.X + i * FPitch + (FPitch - b) / 2, origin.Y};
        } else {
            pos.XY = FTruncate ? cell : TPoint{origin.X + i * FPitch, origin.Y};
        }
        if (Angle() % 3600 != 0)
            RotatePoint(pos.XY, origin, Angle());
        // Empty slots are stored too, so entries match slots by index; Paint passes over those
        // whose Char is 0.
        PStart.push_back(pos);
        FTabPitch.push_back(pitch);
    }
    storeLaidOutFont(font);
    return result;
}

void TZerf2CellLabelElement::Paint(TPaintParams& params) {
    if (!CheckPaint(params) || !params.MetaGraphic)
        return;
    Transform(params);
    if (HasState(bgs_hide))
        return;
    paintAttributes(params);
    // Each character has its own position, so it goes out alone and without advances.
    for (const TRCellPosition& pos : PStart)
        if (pos.Char != 0)
            params.MetaGraphic->TextOut(pos.XY.X, pos.XY.Y, {}, std::u16string(1, pos.Char));
}

// ---- memo

std::u16string TZerf2MemoElement::GetText() const {
    // A single line comes back bare, while several lines each end in CR LF, the last one included.
    if (FLines.size() == 1)
        return FLines[0];
    std::u16string t;
    for (const auto& line : FLines)
        t += line + u"\r\n";
    return t;
}

void TZerf2MemoElement::SetText(const std::u16string& text) {
    TZerf2TextElement::SetText(text);
    // Compared with the text as it was set, because GetText rebuilds the line breaks and could
    // differ from it.
    if (text == FOrgText)
        return;
    FLines = splitLines(text);
    // splitLines drops the empty line after a final break, and here it is put back. Setting "a\n"
    // gives two lines, while the same text from a definition gives one.
    if (!text.empty() && (text.back() == u'\r' || text.back() == u'\n'))
        FLines.emplace_back();
    FOrgText = text;
    Exclude(bgs_transform);
}

bool TZerf2MemoElement::AddParamValues(const std::u16string& symbol, const TVariants& values) {
    if (!TZerf2TextElement::AddParamValues(symbol, values))
        return false;
    // The text from a definition goes into the lines as splitLines leaves it, and only the first
    // value is used.
    if (!values.empty() && ValueIDByName(symbol) == ValueIDByName(u"TX")) {
        FOrgText = values[0].AsString();
        FLines = splitLines(FOrgText);
    }
    return true;
}

TZerf2TextAlign TZerf2MemoElement::Align() const {
    const TVariants* v = param(u"AL");
    if (!v || v->empty())
        return ata_Left;
    const TVariant& a = (*v)[0];
    const int32_t n = a.IsString() ? ValueIDByName(a.Str) - ValueIDByName(u"Left") : a.AsInteger();
    return n >= ata_Left && n <= ata_Decimal ? static_cast<TZerf2TextAlign>(n) : ata_Left;
}

TPoint TZerf2MemoElement::GetLinePosition(int32_t line) const {
    return line >= 0 && static_cast<size_t>(line) < PStart.size()
               ? PStart[static_cast<size_t>(line)]
               : TPoint{};
}

std::vector<int32_t> TZerf2MemoElement::GetArrayPitch(int32_t line) const {
    return line >= 0 && static_cast<size_t>(line) < FTabPitch.size()
               ? FTabPitch[static_cast<size_t>(line)]
               : std::vector<int32_t>{};
}

bool TZerf2MemoElement::Transform(TPaintParams& params) {
    const bool result = TZerf2GraphicElement::Transform(params);
    if (HasState(bgs_transform))
        return result;
    Include(bgs_transform);
    FTabPitch.clear();
    // Holds at least one entry even without lines. With FTabPitch cleared, a layout that stops
    // early leaves nothing for Paint to draw.
    PStart.assign(std::max<size_t>(1, FLines.size()), TPoint{});
    TZerf2CustomCanvas* canvas = params.Canvas();
    const TPoints p = paramPoints(u"R");
    TLogFont font;
    if (!canvas || p.size() < 2 || !baseLogFont(font, false))
        return false;
    char16_t decimalChar = u',';
    if (const TVariants* dc = param(u"DC"); dc && !dc->empty() && !(*dc)[0].AsString().empty())
        decimalChar = (*dc)[0].AsString()[0];
    // The order of precedence for the decimal character is the form's defaults, then the DC key,
    // then a comma.
    if (FormulDesign()) {
        const TRDefaultParams d = FormulDesign()->GetDefaultParams(ID(), params.FormulDataID);
        if (!d.DecimalChar.empty())
            decimalChar = d.DecimalChar[0];
    }
    const std::u16string t = GetText();
    const TRect r = rectOf(p);
    const int32_t w = r.Right - r.Left + 1, h = r.Bottom - r.Top + 1;
    if (w == 0 || h == 0)
        return false;
    TZerf2TextAlign align = Align();
    const auto lines = static_cast<int32_t>(FLines.size());
    // Only a single number can be placed by its separator; several lines are set to the right
    // instead.
    if (align == ata_Decimal && lines > 1)
        align = ata_Right;
    int32_t ml = paramInt(u"MGL"), mr = paramInt(u"MGR");
    const bool leftFixed = paramInt(u"MGLT") == atm_Fixed,
               rightFixed = paramInt(u"MGRT") == atm_Fixed;
    const int32_t defLines = std::max(1, paramInt(u"LC", 1));
    double lineHeight = static_cast<double>(h) / defLines;
    if (!t.empty()) {
        const int32_t fh = paramInt(u"FH");
        font.lfHeight = fh != 0 ? fh : static_cast<int32_t>(lineHeight);
        canvas->UseLogFont(font);
        font.lfWidth = averageWidth(*canvas);
        // More lines than planned share the same height. With h 100, LC 2 and 5 lines, the line
        // height falls from 50 to 20 and a font height of 50 becomes 20.
        if (lines > defLines) {
            lineHeight = lineHeight * defLines / lines;
            font.lfHeight =
                static_cast<int32_t>(static_cast<double>(defLines) / lines * font.lfHeight);
        }
        if (Angle() != 0) {
            font.lfEscapement = Angle();
            font.lfOrientation = Angle();
        }
        canvas->UseLogFont(font);
    }
    int32_t fitted = 0;
    std::u16string integerPart;
    if (align == ata_Decimal) {
        const std::u16string fraction = GetDecimalFraction(t, decimalChar);
        // The integer part keeps the separator, and its right end stands at the right margin,
        // where the fraction begins.
        integerPart = t.substr(0, t.size() - fraction.size());
        ml = 0;
        font.lfWidth = averageWidth(*canvas);
        canvas->UseLogFont(font);
        const int32_t fw = fraction.empty() ? 0 : canvas->TextWidth(fraction);
        const int32_t iw = canvas->TextWidth(integerPart);
        if (fw + iw > w)
            mr = nearestEven(static_cast<double>(static_cast<float>(fw) * w / (fw + iw)));
        else if (mr < fw)
            // The fraction stands in the right margin: a definition that leaves too narrow a
            // margin (none at all) would draw the grosze across the box's right edge.
            mr = fw;
        fitted = fitWidth(*canvas, font, integerPart, w - mr);
        if (!fraction.empty())
            fitted = fitWidth(*canvas, font, fraction, ml + mr);
    } else {
        // Only fixed margins are taken off beforehand. Floating ones can still give way below, so
        // the text may use their room before it is narrowed.
        fitted = fitWidth(*canvas, font, t, w - (leftFixed ? ml : 0) - (rightFixed ? mr : 0));
    }
    // Takes the missing room from one floating margin, down to 0. It reads both margins anew at
    // each call, so the one passed first gives way first: with w 100, both margins 10 and a text
    // of 90, the first becomes 0 and the second stays 10.
    auto shrink = [&](int32_t& margin, bool fixed) {
        const int32_t room = w - ml - mr;
        if (margin >= 1 && !fixed && room < fitted)
            margin = std::max(0, margin - (fitted - room));
    };
    if (align == ata_Right) {
        shrink(ml, leftFixed);
        shrink(mr, rightFixed);
    } else if (align == ata_Center) {
        const int32_t room = w - ml - mr;
        if (!leftFixed && !rightFixed && room < fitted && ml + mr > 0) {
            // Splits the shortage between two floating margins. With w 100, ml 10, mr 30 and a
            // text of 80, the shortage is 20, so ml becomes 0 and mr 20. What the left cannot give
            // is taken from the right.
            const int32_t overflow = fitted - room, half = overflow / 2;
            const int32_t fromLeft = std::min(ml, half);
            ml -= fromLeft;
            mr = std::max(0, mr - (overflow - fromLeft));
        }
        shrink(ml, leftFixed);
        shrink(mr, rightFixed);
    } else {
        shrink(mr, rightFixed);
        shrink(ml, leftFixed);
    }
    FMargin[0] = ml;
    FMargin[1] = mr;
    if (!t.empty())
        storeLaidOutFont(font);
    for (int32_t i = 0; i < lines; ++i) {
        const std::u16string& line = FLines[static_cast<size_t>(i)];
        std::vector<int32_t> pitch(line.size() + 1, 0);
        if (!t.empty()) {
            // Each line but the last is spread to the full width between the margins; the last
            // keeps its natural spacing.
            if (align == ata_Justify && i + 1 < lines)
                canvas->CalcAddPitch(line, canvas->TextWidth(line), w - ml - mr, pitch, true);
            else
                canvas->CalcAddPitch(line, 0, 0, pitch, false);
        }
        FTabPitch.push_back(pitch);
        TPoint at = p[0];
        // Counted from the first line each time, so rounding does not add up: a line height of
        // 33.3 gives 33, 67 and 100.
        if (i > 0)
            at.Y += nearestEven(i * lineHeight);
        const int32_t lw = canvas->TextWidth(line);
        switch (align) {
        case ata_Right:
            at.X += w - mr - lw;
            break;
        case ata_Center:
            at.X += (w - ml - mr - lw) / 2 + ml;
            break;
        case ata_Decimal:
            // Puts the separator at the right margin, with the fraction running on into it.
            at.X += w - mr - canvas->TextWidth(integerPart);
            break;
        default:
            at.X += ml;
            break;
        }
        if (Angle() % 3600 != 0)
            RotatePoint(at, p[0], Angle());
        PStart[static_cast<size_t>(i)] = at;
    }
    return result;
}

void TZerf2MemoElement::Paint(TPaintParams& params) {
    if (!CheckPaint(params) || !params.MetaGraphic)
        return;
    Transform(params);
    if (HasState(bgs_hide))
        return;
    paintAttributes(params);
    if (GetText().empty())
        return;
    // Stops at the shortest of the three lists. Empty lines are not put out, but their index still
    // holds their vertical space.
    for (size_t i = 0; i < FLines.size() && i < PStart.size() && i < FTabPitch.size(); ++i)
        if (!FLines[i].empty())
            params.MetaGraphic->TextOut(PStart[i].X, PStart[i].Y,
                                        advancesOf(FTabPitch[i], FLines[i]), FLines[i]);
}

} // namespace vimo::zerf2
