/*
 * Turns a placed form into the sectioned text of a DIG layout. WriteDigText starts with a fixed
 * header and colour table, then walks the layout's lists in turn: pages, shaded areas, outlines,
 * texts, hints for shortened captions and last the fields. Everything goes through one Writer,
 * which appends to a single string, so the order of the calls is the order of the records in the
 * result. Positions and sizes come ready from the FormLayout; here they are only written out, with
 * shades, roles and value kinds turned into the format's numbers.
 */
#include "tools/formgen/DigText.h"

namespace vimo::formgen {

namespace {

// Colour table of the generated layouts (blue-green-red numbers): 1 black lines and texts,
// 2 the light page background, 3 the shaded section bars.
constexpr const char16_t* kColours = u"[KOLORY]\r\n1=0\r\n2=15790320\r\n3=13421772\r\n"
                                     u"[KOLORYDEF]\r\n1=1\r\n2=1\r\n3=1\r\n4=1\r\n";

// Area kinds: TYP n fills with colour n + 1, 255 with white.
int32_t areaType(Shade s) {
    // The numbers are one less than the entry in kColours: Background gives 1 and so colour 2
    // (15790320), Bar gives 2 and so colour 3. Keep the two in step when the table changes.
    switch (s) {
    case Shade::Background:
        return 1;
    case Shade::Bar:
        return 2;
    case Shade::White:
        break;
    }
    return 255;
}

int32_t weightOf(TextRole r) {
    return r == TextRole::Symbol || r == TextRole::Title || r == TextRole::Heading ||
                   r == TextRole::Number
               ? 700
               : 400;
}

// Collects the records of the layout. A record is opened with line("[NAME]"), filled with key and
// rect, and closed by the caller with line("*"); the writer itself does not check that a record
// was closed.
class Writer {
public:
    std::u16string text;

    void line(std::u16string_view s) {
        text += s;
        text += u"\r\n";
    }
    void key(std::u16string_view k, std::u16string_view v) {
        text += k;
        text += u'=';
        text += v;
        text += u"\r\n";
    }
    void key(std::u16string_view k, int64_t v) { key(k, Utf16Number(v)); }
    // The page number comes last here although it is the first member in the braces that build a
    // Rect in WriteDigText.
    void rect(const Rect& r) {
        key(u"p1.x", r.x);
        key(u"p1.y", r.y);
        key(u"szer", r.w);
        key(u"wys", r.h);
        key(u"nrStr", r.page);
    }
};

// Texts of a layout keep to one line: a line break or "=" problem never arises in a value,
// since the reader takes everything after the first "=".
std::u16string oneLine(std::u16string s) {
    // CR and LF are replaced one by one, so the length stays the same and a CR LF pair becomes two
    // blanks.
    for (char16_t& c : s)
        if (c == u'\r' || c == u'\n')
            c = u' ';
    return s;
}

} // namespace

std::u16string HelpPageOf(const FormDescription& d) {
    // Without a family symbol the part before the first underscore is used: "PIT37_23" gives
    // "pit37.htm". A symbol without an underscore is taken whole, since find then returns npos and
    // substr runs to the end.
    std::u16string name =
        d.familySymbol.empty() ? d.symbol.substr(0, d.symbol.find(u'_')) : d.familySymbol;
    // Lowers the letters A to Z and leaves other characters, Polish capitals included, as they
    // are.
    for (char16_t& c : name)
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
    return name + u".htm";
}

std::u16string WriteDigText(const FormDescription& d, const FormLayout& layout) {
    Writer w;
    w.line(u".DIG_V_1.0.0#U=1#D=" + d.date + u"#S=" + d.symbol + u"##");
    w.text += kColours;
    w.line(u"[OPIS]");
    w.key(u"SYMBOL", d.symbol);
    w.key(u"OPIS", oneLine(d.caption));
    w.key(u"OPISK", oneLine(d.shortCaption));
    w.line(u"[PARAM]");
    w.key(u"FormatDaty", u"dd-mm-yyyy");
    w.line(u"[HELPINDEX]");
    w.key(u"NPL", u"Vimo2016NG.hta");
    w.key(u"INDEX", HelpPageOf(d));
    if (!layout.aliasLines.empty()) {
        w.line(u"[ZESTAW]");
        for (const std::u16string& l : layout.aliasLines)
            w.line(l);
    }
    // Pages count from 1, and each page record is a rectangle of the full page size at the origin.
    for (int32_t page = 1; page <= layout.pages; ++page) {
        w.line(u"[KARTKA]");
        w.rect({page, 0, 0, kPageWidth, kPageHeight});
        w.line(u"*");
    }
    for (const LaidArea& a : layout.areas) {
        w.line(u"[OBSZAR]");
        w.key(u"typ", areaType(a.shade));
        w.rect(a.r);
        w.line(u"*");
    }
    for (const Rect& r : layout.outlines) {
        w.line(u"[PROSTOKAT]");
        w.key(u"gr", 2);
        w.key(u"typWypel", 1);
        w.rect(r);
        w.line(u"*");
    }
    for (const LaidText& t : layout.texts) {
        w.line(u"[NAPIS]");
        w.key(u"napis", oneLine(t.text));
        w.key(u"czcionka", u"Arial");
        w.key(u"gr", weightOf(t.role));
        // The numbers for alignment are crossed between the layout and the file: align 1 is
        // written as 2 and align 2 as 1. For other values the key is left out. The fields below
        // cross them the same way in typMarg, but write 0 for the rest.
        if (t.align == 1)
            w.key(u"wyr", 2);
        else if (t.align == 2)
            w.key(u"wyr", 1);
        w.rect(t.r);
        w.line(u"*");
    }
    // A shortened caption is the box's hint in full: a hidden label that describes its field.
    for (const LaidField& f : layout.fields) {
        // The hint is tied to its field by the number in "pola" and covers the whole cell, not
        // just the input box.
        if (!f.captionCut)
            continue;
        w.line(u"[NAPIS]");
        w.key(u"napis", oneLine(f.caption));
        w.key(u"czcionka", u"Arial");
        w.key(u"gr", 400);
        w.key(u"ukryte", 1);
        w.key(u"pola", f.item.number);
        w.rect(f.cell);
        w.line(u"*");
    }
    for (const LaidField& f : layout.fields) {
        if (!f.boxes.empty()) {
            // The boxes of one field share its number in nrp and are told apart by nrPrzel, which
            // counts from 1. A field with several boxes gets typ 0 unless the description marks
            // them independent; a single box gets typ 1.
            for (size_t b = 0; b < f.boxes.size(); ++b) {
                w.line(u"[PRZELACZNIK]");
                w.key(u"typ", f.boxes.size() > 1 && !f.spec.independent ? 0 : 1);
                w.key(u"nrp", f.item.number);
                w.key(u"nrPrzel", static_cast<int64_t>(b + 1));
                w.rect(f.boxes[b]);
                w.line(u"*");
            }
            // A field drawn as boxes is complete here; going on would add a [POLE] record with the
            // same number.
            continue;
        }
        w.line(u"[POLE]");
        w.key(u"nrp", f.item.number);
        w.key(u"nrTx", oneLine(f.label));
        w.rect(f.box);
        w.key(u"typMarg", f.align == 1 ? 2 : f.align == 2 ? 1 : 0);
        switch (f.item.kind) {
        case ValueKind::Amount:
            w.key(u"typPola", 1);
            w.key(u"dokl", 2);
            w.key(u"zaokr", u"0.01");
            break;
        case ValueKind::Number:
            // Decimals choose the type as well as the precision: 2 decimals give typPola 2 and
            // dokl 2, none give typPola 3 and dokl 0.
            w.key(u"typPola", f.item.decimals > 0 ? 2 : 3);
            w.key(u"dokl", f.item.decimals);
            break;
        case ValueKind::Year:
            // A whole-number field would group the year's thousands ("2 016") and
            // overflow the four-cell comb; the year is kept as its four digits.
            w.key(u"typPola", 0);
            break;
        case ValueKind::Date:
            w.key(u"typPola", 4);
            break;
        default:
            w.key(u"typPola", 0);
            break;
        }
        // The comb keys are written for fields divided into character cells, with the number of
        // cells as the length limit. A field with cells of 0 gets no limit from here.
        if (f.cells > 0) {
            w.key(u"maxZnakow", f.cells);
            w.key(u"grKratki", 2);
            w.key(u"czyRowno", 1);
            if (!f.grouping.empty())
                w.key(u"podz", f.grouping);
        }
        if (f.lines > 1)
            w.key(u"maxLinii", f.lines);
        if (!f.spec.link.empty())
            w.key(u"symbol1", f.spec.link);
        w.line(u"*");
    }
    return w.text;
}

} // namespace vimo::formgen
