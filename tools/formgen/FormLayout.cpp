/*
 * Places the positions of a form description on pages and gathers the areas, outlines, texts and
 * fields in a FormLayout. LayOutForm walks sections, rows and positions in the order of the
 * description, joins each position with its engine item and its overrides, and moves a Placer,
 * which holds the current page and height, down the paper. Engine and description must agree: a
 * position without a place, with two places or unknown to both sides stops the run with a
 * PolishError. Footers and the narrowing of labels come last, because they need the page count and
 * the complete list of texts.
 */
#include "tools/formgen/FormLayout.h"

#include "platform/PolishError.h"
#include "tools/formgen/CaptionKeys.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

namespace vimo::formgen {

namespace {

// Geometry of the generated pages, in 0.1 mm.
constexpr int32_t kMargin = 50;
constexpr int32_t kContentWidth = kPageWidth - 2 * kMargin;
// The first page starts lower to leave room for the title, which ends at 210 in one line and at
// 216 in two.
constexpr int32_t kTopFirst = 240;
// Later pages carry only the form symbol above their content, and its box ends at 90.
constexpr int32_t kTopNext = 130;
constexpr int32_t kBottom = 2870;
constexpr int32_t kBarHeight = 50;
constexpr int32_t kRowHeight = 110;
constexpr int32_t kTextHeight = 22;
// Average advance of an Arial character of kTextHeight, for fitting captions to their box.
constexpr int32_t kCharWidth = 11;
constexpr int32_t kCellWidth = 45; // one comb cell
constexpr int32_t kCheckSize = 34;

const char16_t* const kOrdinals[] = {
    u"pierwszy",  u"drugi",       u"trzeci",     u"czwarty",       u"piąty",
    u"szósty",    u"siódmy",      u"ósmy",       u"dziewiąty",     u"dziesiąty",
    u"jedenasty", u"dwunasty",    u"trzynasty",  u"czternasty",    u"piętnasty",
    u"szesnasty", u"siedemnasty", u"osiemnasty", u"dziewiętnasty", u"dwudziesty"};

// Annexes past the twentieth are told apart by their number.
std::u16string ordinal(int32_t n) {
    // The table holds twenty words, so 1 gives "pierwszy", 20 gives "dwudziesty" and 21 gives
    // "21.".
    if (n >= 1 && n <= static_cast<int32_t>(std::size(kOrdinals)))
        return kOrdinals[n - 1];
    return Utf16Number(n) + u".";
}

std::u16string replaceAll(std::u16string s, std::u16string_view what, std::u16string_view with) {
    // The search goes on after the inserted text, so a replacement that contains the pattern is
    // not replaced again and the loop ends. The pattern must not be empty, as an empty one would
    // be found without end.
    for (size_t at = s.find(what); at != std::u16string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
    return s;
}

// The caption broken at blanks into lines of the box's width; what does not fit in maxLines
// ends in an ellipsis (the full text stays in the print definition's field caption).
std::vector<std::u16string> fitLines(std::u16string_view text, int32_t width, size_t maxLines) {
    bool cut = false;
    // The width becomes a count of characters, never below four: a box 100 wide takes 100 / 11 = 9
    // characters a line.
    return BreakLines(text, static_cast<size_t>(std::max(4, width / kCharWidth)), maxLines, cut);
}

// The width a line of text takes at a cell height of h (layout units), from the advances of
// Arial's capitals, small letters, digits and blanks. The page view spreads a label's text
// over its whole box, so a label's box is kept to its text.
int32_t textWidth(std::u16string_view text, int32_t h, bool bold) {
    // Sums the advances in em and scales them to the cell height. "Tak" in plain type at height 22
    // gives 0.68 + 0.53 + 0.53 = 1.74 em, then 1.74 · 22 / 1.15 = 33 and, with 4 units of slack,
    // 37.
    double em = 0;
    for (char16_t c : text) {
        if (c == u' ')
            em += 0.28;
        else if (c >= u'0' && c <= u'9')
            em += 0.56;
        else if ((c >= u'A' && c <= u'Z') || c == u'Ą' || c == u'Ć' || c == u'Ę' || c == u'Ł' ||
                 c == u'Ń' || c == u'Ó' || c == u'Ś' || c == u'Ź' || c == u'Ż')
            em += bold ? 0.72 : 0.68;
        else if (c == u'i' || c == u'l' || c == u'j' || c == u'.' || c == u',' || c == u'(' ||
                 c == u')' || c == u'/' || c == u'-' || c == u'f' || c == u't' || c == u'r')
            em += 0.30;
        else
            em += bold ? 0.58 : 0.53;
    }
    // The cell height is about 1.15 em of Arial.
    return static_cast<int32_t>(em * h / 1.15) + 4;
}

std::u16string numberText(uint16_t nr) {
    return Utf16Number(nr);
}

// The place where the next item goes, and the layout collected so far. Page 0 means that no page
// is open yet; y is the top of the free space on the current page. The description is held by
// reference and must outlive the placer.
struct Placer {
    const FormDescription& d;
    FormLayout out;
    int32_t page = 0;
    int32_t y = 0;

    void newPage() {
        ++page;
        // The page number has to be raised before this choice and before anything is added, as
        // each rectangle carries its page.
        y = page == 1 ? kTopFirst : kTopNext;
        out.areas.push_back(
            {{page, kMargin, 20, kContentWidth, kPageHeight - 40}, Shade::Background});
        out.texts.push_back({{page, kMargin + 10, 30, 600, 60},
                             d.family + u"(" + Utf16Number(d.version) + u")",
                             TextRole::Symbol,
                             0});
        if (page == 1 && !d.title.empty())
            title();
    }

    // The page view squeezes a text into its box. A title that would be squeezed to less than
    // two fifths of its width (the longest official titles) takes two lines at half the height.
    void title() {
        const int32_t w = kContentWidth - 20;
        const std::u16string& t = d.title;
        size_t cut = std::u16string::npos;
        // Compares without fractions: the title is split when its natural width is over 2.5 times
        // the room, so for a room of 1000 from 2501 on.
        if (textWidth(t, 90, true) * 2 > w * 5) {
            // Looks for the blank nearest the middle. Positions are doubled so that an odd length
            // needs no halves: with 21 characters and blanks at 8 and 12 the distances are 5 and
            // 3, and 12 wins. On a tie the earlier blank stays.
            for (size_t i = 0; i < t.size(); ++i)
                if (t[i] == u' ' &&
                    (cut == std::u16string::npos ||
                     std::abs(static_cast<int64_t>(2 * i) - static_cast<int64_t>(t.size())) <
                         std::abs(static_cast<int64_t>(2 * cut) - static_cast<int64_t>(t.size()))))
                    cut = i;
        }
        // Reached by a title that is short enough and by a long one without a single blank, which
        // cannot be split and is left to be squeezed.
        if (cut == std::u16string::npos) {
            out.texts.push_back({{page, kMargin + 10, 120, w, 90}, t, TextRole::Title, 2});
            return;
        }
        out.texts.push_back(
            {{page, kMargin + 10, 112, w, 50}, t.substr(0, cut), TextRole::Title, 2});
        // The blank at the cut belongs to neither line.
        out.texts.push_back(
            {{page, kMargin + 10, 166, w, 50}, t.substr(cut + 1), TextRole::Title, 2});
    }

    // The first call opens page one. The call may change both page and y, so a rectangle must be
    // built from them after it and not before.
    void ensureRoom(int32_t height) {
        if (page == 0 || y + height > kBottom)
            newPage();
    }

    void sectionBar(const SectionSpec& s) {
        // Puts y past the bottom so that ensureRoom opens the page. A section that already stands
        // at the top of a page, or comes before the first page, is left alone; otherwise an empty
        // page would come out.
        if (s.newPage && page > 0 && y > (page == 1 ? kTopFirst : kTopNext))
            y = kBottom + 1;
        // Asks for the bar and one plain row together, 50 + 110 = 160, so a bar starts no lower
        // than 2710.
        ensureRoom(kBarHeight + kRowHeight);
        const Rect bar{page, kMargin, y, kContentWidth, kBarHeight};
        out.areas.push_back({bar, Shade::Bar});
        std::u16string heading = s.letter.empty() ? s.heading : s.letter + u". " + s.heading;
        out.texts.push_back(
            {{page, kMargin + 10, y + 10, kContentWidth - 20, 32}, heading, TextRole::Heading, 0});
        y += kBarHeight + 6;
    }
};

// Gives the alignment code of the texts and fields: 0 left, 1 right, 2 centre. Without one of the
// three words the kind decides, and amounts and numbers go to the right.
int32_t alignOf(const std::u16string& a, ValueKind kind) {
    if (a == u"right")
        return 1;
    if (a == u"center")
        return 2;
    if (a == u"left")
        return 0;
    return kind == ValueKind::Amount || kind == ValueKind::Number ? 1 : 0;
}

} // namespace

std::u16string Utf16Number(int64_t n) {
    const std::string s = std::to_string(n);
    // Decimal digits and the minus sign are ASCII, so each char widens to the same UTF-16 unit.
    return std::u16string(s.begin(), s.end());
}

// Writes an "a_" line for each alias and an "opis_" line only where there is a caption. The alias
// X%n with max 2 and the caption "Y %s" gives a_X1, opis_X1=Y pierwszy, a_X2 and opis_X2=Y drugi.
// The number goes into the alias and the ordinal into the caption; without "%n" in the alias both
// are written as they stand.
std::vector<std::u16string> AliasLines(const std::vector<AliasSpec>& aliases) {
    std::vector<std::u16string> lines;
    auto add = [&](const std::u16string& alias, const std::u16string& form,
                   const std::u16string& caption) {
        lines.push_back(u"a_" + alias + u"=" + form);
        if (!caption.empty())
            lines.push_back(u"opis_" + alias + u"=" + caption);
    };
    for (const AliasSpec& a : aliases) {
        if (a.alias.find(u"%n") == std::u16string::npos) {
            add(a.alias, a.form, a.caption);
            continue;
        }
        // A pattern with no max still gives one numbered alias, and the number never has more than
        // two digits.
        const int32_t max = std::clamp(a.max, 1, 99);
        for (int32_t n = 1; n <= max; ++n)
            add(replaceAll(a.alias, u"%n", Utf16Number(n)), a.form,
                replaceAll(a.caption, u"%s", ordinal(n)));
    }
    return lines;
}

FormLayout LayOutForm(const FormDescription& d, const std::vector<EngineItem>& items) {
    // Holds pointers into items, which must stay unchanged while the layout is made. The map is
    // sorted, so the check at the end reports the lowest position without a place.
    std::map<uint16_t, const EngineItem*> byNumber;
    for (const EngineItem& e : items)
        byNumber[e.number] = &e;
    const std::set<uint16_t> documentOnly(d.documentOnly.begin(), d.documentOnly.end());

    Placer p{d, {}, 0, 0};
    // Kept over all sections, so a position repeated in another section is caught as well as one
    // repeated in its own row.
    std::set<uint16_t> placed;
    for (const SectionSpec& s : d.sections) {
        p.sectionBar(s);
        // The captions of the section, told apart from each other before any is placed.
        std::vector<SectionCaption> captions;
        std::map<uint16_t, size_t> captionOf;
        for (const RowSpec& row : s.rows)
            for (uint16_t nr : row.fields) {
                const auto engine = byNumber.find(nr);
                const auto spec = d.fields.find(nr);
                SectionCaption c;
                // A position the engine does not give has no item here; its caption can only come
                // from the description.
                c.item = engine == byNumber.end() ? nullptr : engine->second;
                if (spec != d.fields.end()) {
                    c.caption = spec->second.caption;
                    c.key = spec->second.key;
                }
                if (c.caption.empty() && c.item)
                    c.caption = c.item->caption;
                // Remembers the caption by its index, so DistinguishCaptions must keep the order
                // and the number of the entries.
                captionOf[nr] = captions.size();
                captions.push_back(std::move(c));
            }
        DistinguishCaptions(captions);
        for (const RowSpec& row : s.rows) {
            // Without a column count the row gets one column for each position. An empty row never
            // reaches the division by columns below and only moves y down by one row height.
            const int32_t columns =
                row.columns > 0 ? row.columns : static_cast<int32_t>(row.fields.size());
            int32_t column = 0;
            int32_t rowHeight = kRowHeight;
            bool firstOfRow = true;
            for (uint16_t nr : row.fields) {
                if (!placed.insert(nr).second)
                    throw PolishError(u"Pozycja " + numberText(nr) + u" formularza " + d.symbol +
                                      u" ma w opisie więcej niż jedno miejsce.");
                const auto engine = byNumber.find(nr);
                // A position missing from the engine's items is accepted only when the description
                // lists it under documentOnly.
                if (engine == byNumber.end() && !documentOnly.count(nr))
                    throw PolishError(u"Pozycji " + numberText(nr) + u" z opisu formularza " +
                                      d.symbol + u" nie ma w mapie pól obliczeń.");
                LaidField f;
                if (engine != byNumber.end())
                    f.item = *engine->second;
                const auto spec = d.fields.find(nr);
                if (spec != d.fields.end())
                    f.spec = spec->second;
                // Builds a stand-alone item for a document-only position: the number serves as
                // both symbols, and the kind comes from the description, Text when none is given.
                if (engine == byNumber.end()) {
                    f.item.number = nr;
                    f.item.symbol = numberText(nr);
                    f.item.userSymbol = f.item.symbol;
                    f.item.kind = f.spec.kind == u"amount"   ? ValueKind::Amount
                                  : f.spec.kind == u"number" ? ValueKind::Number
                                  : f.spec.kind == u"date"   ? ValueKind::Date
                                                             : ValueKind::Text;
                }
                const int32_t span = std::min(f.spec.span, columns);
                // A position that does not fit in the rest of the line starts a new one: in 4
                // columns with 3 taken, a span of 2 would reach 5. The cap above makes sure that
                // it fits an empty line.
                if (column + span > columns)
                    column = 0;
                // Starts a new line of the row. y first moves by the height of the line just
                // finished, and only then does rowHeight take the new value; the first line skips
                // the move because y already stands at free space. The first position of a line
                // sets the height for all cells in it.
                if (column == 0) {
                    if (!firstOfRow)
                        p.y += rowHeight;
                    firstOfRow = false;
                    rowHeight = kRowHeight * f.spec.lines;
                    p.ensureRoom(rowHeight);
                }
                // The division drops a remainder, so a little room may stay free at the right
                // edge. Four units are left between neighbouring cells and between lines.
                const int32_t slot = kContentWidth / columns;
                f.cell = {p.page, kMargin + column * slot, p.y, slot * span - 4, rowHeight - 4};
                column += span;
                // A full line sends the next position to a new one; the height of the last line is
                // added after the loop.
                if (column >= columns)
                    column = 0;

                f.label = f.spec.label.empty() ? f.item.userSymbol : f.spec.label;
                f.captionFromEngine = f.spec.caption.empty();
                f.caption = captions[captionOf.at(nr)].caption;
                const std::vector<uint8_t>& keep = captions[captionOf.at(nr)].keep;
                f.align = alignOf(f.spec.align, f.item.kind);
                f.cells = f.spec.cells;
                f.grouping = f.spec.grouping;
                // The kind's comb applies only when the description gives no cell count, and for a
                // date it then replaces a grouping given alone.
                if (f.cells == 0 && f.item.kind == ValueKind::Date) {
                    f.cells = 10;
                    f.grouping = u"2-2-4";
                }
                if (f.cells == 0 && f.item.kind == ValueKind::Year)
                    f.cells = 4;

                const Rect& c = f.cell;
                p.out.areas.push_back({c, Shade::White});
                p.out.outlines.push_back(c);
                p.out.texts.push_back(
                    {{c.page, c.x + 6, c.y + 4, 70, kTextHeight}, f.label, TextRole::Number, 0});
                // The label takes the first 80 units of the cell and 6 stay free at the right. A
                // cell 306 wide leaves 220 for the caption, which is 20 characters a line.
                const int32_t captionWidth = std::max<int32_t>(40, c.w - 86);
                int32_t lineY = c.y + 4;
                const size_t perLine = static_cast<size_t>(std::max(4, captionWidth / kCharWidth));
                // Two lines are all that fits above the entry box: they start at 4 and 27 and end
                // at 49, and the box begins at 52.
                for (const std::u16string& line :
                     FitCaption(f.caption, keep, perLine, 2, f.captionCut)) {
                    p.out.texts.push_back({{c.page, c.x + 80, lineY, captionWidth, kTextHeight},
                                           line,
                                           TextRole::Caption,
                                           0});
                    lineY += kTextHeight + 1;
                }
                if (f.item.kind == ValueKind::Bits || f.item.kind == ValueKind::Enum) {
                    // At least one slot is counted, so an item without boxes does not divide by
                    // zero.
                    const size_t n = std::max<size_t>(1, f.item.bits.size());
                    const int32_t slotW = (c.w - 20) / static_cast<int32_t>(n);
                    const int32_t boxCaptionWidth = std::max<int32_t>(20, slotW - kCheckSize - 14);
                    // Captions of the description go to the boxes by place. Past the end of its
                    // list the engine's caption is used; a caption that is empty, also one left
                    // empty between two bars, gives way to the box's user symbol.
                    const auto plainCaption = [&](size_t b) {
                        std::u16string caption =
                            b < f.spec.boxes.size() ? f.spec.boxes[b] : f.item.bits[b].caption;
                        return caption.empty() ? f.item.bits[b].userSymbol : caption;
                    };
                    const auto numberedCaption = [&](size_t b) {
                        return Utf16Number(static_cast<int64_t>(b + 1)) + u". " + plainCaption(b);
                    };
                    // The boxes are numbered when a caption does not fit without its number
                    // (the months of a year in one row): then every box of the row keeps its
                    // number, so that none reads as if it had lost its place (October
                    // without its "10.").
                    bool numbered = false;
                    for (size_t b = 0; b < f.item.bits.size() && !numbered; ++b)
                        numbered =
                            textWidth(numberedCaption(b), kTextHeight, false) <= boxCaptionWidth ||
                            textWidth(plainCaption(b), kTextHeight, false) > boxCaptionWidth;
                    for (size_t b = 0; b < f.item.bits.size(); ++b) {
                        const int32_t bx = c.x + 10 + static_cast<int32_t>(b) * slotW;
                        const Rect box{c.page, bx, c.y + c.h - kCheckSize - 14, kCheckSize,
                                       kCheckSize};
                        f.boxes.push_back(box);
                        const std::u16string boxCaption =
                            numbered ? numberedCaption(b) : plainCaption(b);
                        // A caption measured as fitting is kept whole. fitLines counts 11 units
                        // for each character whatever its shape, and could shorten a text of
                        // narrow letters that has room enough.
                        const std::vector<std::u16string> fitted =
                            textWidth(boxCaption, kTextHeight, false) <= boxCaptionWidth
                                ? std::vector<std::u16string>{boxCaption}
                                : fitLines(boxCaption, boxCaptionWidth, 1);
                        p.out.texts.push_back(
                            {{c.page, bx + kCheckSize + 8, box.y + 6, boxCaptionWidth, kTextHeight},
                             fitted.empty() ? boxCaption : fitted.front(),
                             TextRole::BoxCaption,
                             0});
                    }
                } else {
                    // A comb is as wide as its cells but never wider than the cell of the
                    // position: ten date cells take 450.
                    int32_t w = c.w - 20;
                    if (f.cells > 0)
                        w = std::min(w, f.cells * kCellWidth);
                    // The box leaves 52 units above for the caption and 8 below. A plain row gives
                    // 106 - 60 = 46; three rows give a cell of 326 and a box of 266, so a text
                    // there gets 266 / 22 = 12 lines.
                    f.box = {c.page, c.x + 10, c.y + 52, w, c.h - 60};
                    // A text box several rows tall is written in lines of the captions'
                    // height: the page takes its font from the box's height and its line count,
                    // and the justification of an ORD-ZU (3500 characters) fits its box so.
                    if (f.spec.lines > 1 && f.cells == 0 && f.item.kind == ValueKind::Text)
                        f.lines = std::max(1, f.box.h / kTextHeight);
                }
                // The field is moved away here, so nothing after this line may use f or the
                // reference to its cell.
                p.out.fields.push_back(std::move(f));
            }
            p.y += rowHeight;
        }
        p.y += 10;
    }
    // The reverse of the check made while placing: an engine position the description leaves out
    // is an error too. It can run only when every section has been placed.
    for (const auto& [nr, e] : byNumber)
        if (!placed.count(nr))
            throw PolishError(u"Pozycja " + numberText(nr) + u" (" + e->analytic +
                              u") formularza " + d.symbol + u" nie ma miejsca w opisie.");

    // Overrides for a position that stands in no row would have no effect, so they are refused.
    for (const auto& [nr, spec] : d.fields)
        if (!placed.count(nr))
            throw PolishError(u"Opis formularza " + d.symbol + u" podaje pozycję " +
                              numberText(nr) + u", której nie umieszcza na stronie.");

    p.out.pages = p.page;
    // Footers wait until now because each shows the total number of pages.
    for (int32_t page = 1; page <= p.page; ++page)
        p.out.texts.push_back({{page, kMargin + 10, kPageHeight - 80, kContentWidth - 20, 30},
                               d.family + u"(" + Utf16Number(d.version) + u")   " +
                                   Utf16Number(page) + u"/" + Utf16Number(p.page),
                               TextRole::Footer,
                               1});
    // Labels keep to their text, on the side they are aligned to, so that the view does not
    // spread them over their boxes.
    for (LaidText& t : p.out.texts) {
        const bool bold = t.role != TextRole::Caption && t.role != TextRole::BoxCaption &&
                          t.role != TextRole::Footer;
        // A box is only ever narrowed; a text wider than its box keeps the box's width.
        const int32_t w = std::min(t.r.w, textWidth(t.text, t.r.h, bold));
        // x must move before the width changes, as the shift is taken from the old width. A text
        // 100 wide in a box 300 wide at x 100 goes to 300 when aligned right and to 200 when
        // centred.
        t.r.x += t.align == 1 ? t.r.w - w : t.align == 2 ? (t.r.w - w) / 2 : 0;
        t.r.w = w;
    }
    p.out.aliasLines = AliasLines(d.aliases);
    return p.out;
}

} // namespace vimo::formgen
