/*
 * Writes a placed form as the XML text of its print definition. WriteZerfText puts out the header,
 * then each page as four layers (background, drawing, field captions, data), and last the field
 * definitions. ZerfWriter collects the text, numbers the drawn elements and remembers the active
 * pen, brush and font. The ids of the value elements are kept per field while the pages are
 * written, because the field definitions refer to them; the pages must therefore come first.
 */
#include "tools/formgen/ZerfText.h"

#include "platform/TextCodec.h"

#include <string_view>
#include <utility>

namespace vimo::formgen {

namespace {

constexpr int32_t kScale = 10; // layout units of 0.1 mm to print units of 0.01 mm
constexpr const char* kHideList = "\"!!X,!!x,!!-,!!\\,!!/\"";
// Id of the one shared figure; the check mark elements of the data layer refer to it in their E
// tag.
constexpr int32_t kCrossFigure = 1;

// Working byte by byte on UTF-8 is sound here, because the bytes of a multi-byte character are all
// above the ASCII range and cannot equal a character handled below. A line break becomes a space,
// so CR LF gives two.
std::string escape(std::u16string_view s) {
    std::string out;
    for (char c : utf16ToUtf8(s)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\r':
        case '\n':
            out += ' ';
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A comma-text item: in double quotes, inner quotes doubled.
std::string quoted(std::u16string_view s) {
    // XML escaping and quote doubling do not disturb each other, as no entity written by escape
    // contains a quote. The text a"b becomes "a""b".
    std::string e = escape(s);
    std::string out = "\"";
    for (char c : e) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

std::string num(int64_t n) {
    return std::to_string(n);
}

// Left, top, right, bottom in print units. The far edges are x + w and y + h, not the inclusive
// right() and bottom(), so neighbouring boxes share an edge. For x 100, y 50, w 200, h 60 the text
// is "1000,500,3000,1100".
std::string rectText(const Rect& r) {
    return num(r.x * kScale) + "," + num(r.y * kScale) + "," + num((r.x + r.w) * kScale) + "," +
           num((r.y + r.h) * kScale);
}

struct Layer {
    int32_t id;
    const char* symbol;
    const char16_t* caption;
};
const Layer kBg{2, "bg", u"Tło"};
const Layer kIm{3, "im", u"Rysunek"};
const Layer kCf{4, "cf", u"Opisy pól"};
const Layer kDt{5, "dt", u"Dane"};

// Attribute ids: 2..5 layers, then the pens, brushes and fonts below.
enum : int32_t {
    kPenNone = 10,
    kPenLine = 11,
    kBrushBg = 20,
    kBrushBar = 21,
    kBrushWhite = 22,
    kBrushNone = 23,
    kFontLabel = 30,
    kFontBold = 31,
    kFontData = 32,
    // Drawn elements are numbered from here up, clear of the layer, pen, brush and font ids; a new
    // attribute id has to stay below it.
    kFirstElement = 100,
};

class ZerfWriter {
public:
    std::string out;
    int32_t nextId = kFirstElement;
    // The active attribute of each kind: an element takes the last one written before it, so
    // an attribute is written only when it changes.
    int32_t pen_ = 0, brush_ = 0, font_ = 0;

    void layer(const Layer& l) {
        out += "<LY ID=\"" + num(l.id) + "\"><S>" + l.symbol + "</S><CP>" + quoted(l.caption) +
               "</CP></LY>\n";
    }
    // Only the id is compared with the active one, so an id must always be passed with the same
    // width and visibility; a different width under an active id would not be written. The same
    // holds for brush and font. The remembered ids are not cleared between pages.
    void pen(int32_t id, int32_t width, bool visible) {
        if (std::exchange(pen_, id) == id)
            return;
        out += "<PN ID=\"" + num(id) + "\"><C>0</C><W>" + num(width) + "</W><S>" +
               (visible ? "Solid" : "Clear") + "</S></PN>\n";
    }
    void brush(int32_t id, int64_t colour, bool solid) {
        if (std::exchange(brush_, id) == id)
            return;
        out += "<BR ID=\"" + num(id) + "\"><C>" + num(colour) + "</C><S>" +
               (solid ? "Solid" : "Clear") + "</S></BR>\n";
    }
    void font(int32_t id, bool bold) {
        if (std::exchange(font_, id) == id)
            return;
        out += "<FN ID=\"" + num(id) + "\"><C>0</C><N>Arial</N><W>" + num(bold ? 700 : 400) +
               "</W><CS>238</CS></FN>\n";
    }
    // Returns the id so that the caller can link a field definition to the element; pure
    // decoration ignores it.
    int32_t element(std::string_view name, const std::string& body) {
        const int32_t id = nextId++;
        out += "<" + std::string(name) + " ID=\"" + num(id) + "\">" + body + "</" +
               std::string(name) + ">\n";
        return id;
    }
};

// Held in a vector parallel to layout.fields. A bit set has one id per box in box order, another
// field has a single id.
struct FieldGraphics {
    std::vector<int32_t> ids; // value elements (or check marks, one per box)
};

// The values are the greys F0F0F0 and CCCCCC and white FFFFFF in hexadecimal. With equal channels
// the order of red and blue does not matter.
int64_t shadeColour(Shade s) {
    switch (s) {
    case Shade::Background:
        return 15790320;
    case Shade::Bar:
        return 13421772;
    case Shade::White:
        break;
    }
    return 16777215;
}

} // namespace

// Each field's cell must lie on a page from 1 to layout.pages. A field's element ids are stored
// only while its page is written, and the bit set definitions later index them without a check.
std::string WriteZerfText(const FormDescription& d, const FormLayout& layout) {
    ZerfWriter w;
    w.out = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n";
    w.out += "<FDEF SYMBOL=\"" + escape(d.symbol) + "\" VERSION=\"FORMUL3\">\n";
    w.out += "<C>" + quoted(d.caption) + "</C>\n";
    w.out += "<SC>" + quoted(d.shortCaption) + "</SC>\n";
    w.out += "<FFSC>" + quoted(d.family) + "</FFSC>\n";
    w.out += "<FFS>" + quoted(d.familySymbol) + "</FFS>\n";
    w.out += "<FV>" + num(d.version) + "</FV>\n";
    std::string dp, dpl;
    for (int32_t page = 1; page <= layout.pages; ++page)
        dp += (page > 1 ? "," : "") + std::string("\"") + num(page) + "," + num(page) + "\"";
    // Two pages share a sheet, and a sheet exists as soon as its front page does. Three pages give
    // "1=1,2","2=3,": the back of the last sheet stays empty after the comma.
    for (int32_t sheet = 1; 2 * sheet - 1 <= layout.pages; ++sheet) {
        const int32_t second = 2 * sheet <= layout.pages ? 2 * sheet : 0;
        dpl += (sheet > 1 ? "," : "") + std::string("\"") + num(sheet) + "=" + num(2 * sheet - 1) +
               "," + (second ? num(second) : std::string()) + "\"";
    }
    w.out += "<DP>" + dp + "</DP>\n<DPL>" + dpl + "</DPL>\n<GRAPHICS>\n";
    // The check mark: a cross drawn into the box's rectangle.
    w.out += "<FD ID=\"" + num(kCrossFigure) +
             "\"><PL><XY>0,0,1000,1000</XY></PL><PL><XY>0,1000,1000,0</XY></PL></FD>\n";

    // Sized up front, because the pages fill it by field index, whatever order the fields take
    // over the pages.
    std::vector<FieldGraphics> graphics(layout.fields.size());
    for (int32_t page = 1; page <= layout.pages; ++page) {
        w.out += "<PAGEDEF ID=\"" + num(page) + "\">\n<R>0,0," + num(kPageWidth * kScale) + "," +
                 num(kPageHeight * kScale) + "</R>\n";
        w.layer(kBg);
        w.pen(kPenNone, 0, false);
        for (const LaidArea& a : layout.areas) {
            if (a.r.page != page)
                continue;
            const int32_t brush = a.shade == Shade::Background ? kBrushBg
                                  : a.shade == Shade::Bar      ? kBrushBar
                                                               : kBrushWhite;
            w.brush(brush, shadeColour(a.shade), true);
            w.element("RC", "<R>" + rectText(a.r) + "</R>");
        }
        w.layer(kIm);
        w.pen(kPenLine, 20, true);
        // The clear brush lets the shaded areas of the layer below show through the frames.
        w.brush(kBrushNone, 0, false);
        for (const Rect& r : layout.outlines)
            if (r.page == page)
                w.element("RC", "<R>" + rectText(r) + "</R>");
        for (const LaidField& f : layout.fields) {
            if (f.cell.page != page)
                continue;
            for (const Rect& b : f.boxes)
                w.element("RC", "<R>" + rectText(b) + "</R>");
            if (f.cells > 1 && f.boxes.empty()) {
                // Comb: the cell walls as polylines.
                for (int32_t c = 1; c < f.cells; ++c) {
                    // Multiplying before dividing spreads the rounding over the comb: a box 110
                    // wide with 4 cells has walls at 27, 55 and 82, where a fixed step of 27 would
                    // drift to 81. The data layer uses the same expression for its cells, and the
                    // two must stay equal or characters leave their cells.
                    const int32_t x = (f.box.x + f.box.w * c / f.cells) * kScale;
                    w.element("PL", "<XY>" + num(x) + "," + num((f.box.y + f.box.h / 2) * kScale) +
                                        "," + num(x) + "," + num((f.box.y + f.box.h) * kScale) +
                                        "</XY>");
                }
            } else if (f.boxes.empty()) {
                // A field without a comb or check boxes gets a single line along the bottom of its
                // value box.
                w.element("PL", "<XY>" + num(f.box.x * kScale) + "," +
                                    num((f.box.y + f.box.h) * kScale) + "," +
                                    num((f.box.x + f.box.w) * kScale) + "," +
                                    num((f.box.y + f.box.h) * kScale) + "</XY>");
            }
        }
        // Bold texts first, then the others: one font change per page instead of one per text.
        for (const bool bold : {true, false}) {
            for (const LaidText& t : layout.texts) {
                const bool isBold = t.role == TextRole::Symbol || t.role == TextRole::Title ||
                                    t.role == TextRole::Heading || t.role == TextRole::Number;
                if (t.r.page != page || isBold != bold)
                    continue;
                w.font(bold ? kFontBold : kFontLabel, bold);
                w.element("LL", "<R>" + rectText(t.r) + "</R><TX>\"" + escape(t.text) + "\"</TX>");
            }
        }
        w.layer(kCf);
        // One element per field, covering the whole cell and not just the value box, tied to the
        // field by the engine's symbol.
        for (const LaidField& f : layout.fields)
            if (f.cell.page == page)
                w.element("FRC",
                          "<R>" + rectText(f.cell) + "</R><FS>" + quoted(f.item.symbol) + "</FS>");
        w.layer(kDt);
        w.font(kFontData, false);
        // Loops by index because the ids go into graphics at the field's own place.
        for (size_t i = 0; i < layout.fields.size(); ++i) {
            const LaidField& f = layout.fields[i];
            if (f.cell.page != page)
                continue;
            if (!f.boxes.empty()) {
                // The marks follow the order of the boxes, since the definitions below pair box b
                // with ids[b]. The box frames were already drawn in the drawing layer.
                for (const Rect& b : f.boxes)
                    graphics[i].ids.push_back(w.element("DW", "<E>" + num(kCrossFigure) +
                                                                  "</E><RC>" + rectText(b) +
                                                                  "</RC><VF>\"1\"</VF>"));
                continue;
            }
            // The width is divided in whole layout units before scaling, so it is the narrowest
            // cell. A box at x 200, y 300, 110 wide and 60 high with 4 cells gives
            // "270,600,2000,3000,2270,3000,2550,3000,2820,3000".
            if (f.cells > 1) {
                // The cell size first, then each cell's left-top corner, on the comb lines.
                std::string xy = num(f.box.w / f.cells * kScale) + "," + num(f.box.h * kScale);
                for (int32_t c = 0; c < f.cells; ++c) {
                    const int32_t x = (f.box.x + f.box.w * c / f.cells) * kScale;
                    xy += "," + num(x) + "," + num(f.box.y * kScale);
                }
                graphics[i].ids.push_back(
                    w.element("CL", "<XY>" + xy + "</XY><TX>\"\"</TX><AL>Center</AL><HF>" +
                                        kHideList + "</HF>"));
                continue;
            }
            // The kind wins over the layout here: an amount is aligned on its decimal sign even
            // when f.align says otherwise.
            const char* align = f.item.kind == ValueKind::Amount ? "Decimal"
                                : f.align == 1                   ? "Right"
                                : f.align == 2                   ? "Center"
                                                                 : "Left";
            // A box several rows tall prints in its lines, as the page draws it.
            const std::string lines = f.lines > 1 ? "<LC>" + num(f.lines) + "</LC>" : "";
            graphics[i].ids.push_back(
                w.element("ML", "<R>" + rectText(f.box) + "</R><TX>\"\"</TX><AL>" + align +
                                    "</AL>" + lines + "<HF>" + kHideList + "</HF>"));
        }
        w.out += "</PAGEDEF>\n";
    }

    w.out += "<FIELDSDEF>\n";
    // Field ids form a sequence of their own, apart from the element ids. A GID tag holds element
    // ids, while a BI tag holds field ids.
    int32_t fieldId = 1;
    auto gidText = [](const std::vector<int32_t>& ids) {
        std::string s;
        for (size_t k = 0; k < ids.size(); ++k)
            s += (k ? "," : "") + num(ids[k]);
        return s;
    };
    for (size_t i = 0; i < layout.fields.size(); ++i) {
        const LaidField& f = layout.fields[i];
        // Begins inside the opening tag, right after the ID attribute, and closes that tag itself,
        // so it must directly follow the ID in each definition.
        const std::string common = " S=\"" + escape(f.item.symbol) + "\"><SV>" + quoted(f.label) +
                                   "</SV><CP>" + quoted(f.caption) + "</CP>";
        if (!f.boxes.empty()) {
            const int32_t bitsId = fieldId++;
            // The ids of the boxes are reserved before anything is written, because the set names
            // its boxes and each box names its set. With fieldId at 7 and three boxes, the set is
            // 7, the boxes are 8, 9 and 10, and the next field gets 11.
            const int32_t firstBox = fieldId;
            fieldId += static_cast<int32_t>(f.boxes.size());
            std::vector<int32_t> boxIds;
            for (size_t b = 0; b < f.boxes.size(); ++b)
                boxIds.push_back(firstBox + static_cast<int32_t>(b));
            w.out += "<BIF ID=\"" + num(bitsId) + "\"" + common + "<BI>" + gidText(boxIds) +
                     "</BI></BIF>\n";
            // Several boxes exclude one another unless the description marks them independent; a
            // single box has nothing to exclude.
            const bool exclusive = f.boxes.size() > 1 && !f.spec.independent;
            // The symbol suffix counts from 1 while b counts from 0, so the first box of a set
            // ends in "_1".
            for (size_t b = 0; b < f.boxes.size(); ++b)
                w.out += "<BF ID=\"" + num(boxIds[b]) + "\" S=\"" + escape(f.item.symbol) + "_" +
                         num(static_cast<int64_t>(b + 1)) + "\"><GID>" + num(graphics[i].ids[b]) +
                         "</GID><G>" + (exclusive ? "1" : "0") + "</G><BI>" + num(bitsId) +
                         "</BI></BF>\n";
            continue;
        }
        const std::string gid = "<GID>" + gidText(graphics[i].ids) + "</GID>";
        const std::string id = num(fieldId++);
        switch (f.item.kind) {
        case ValueKind::Amount:
            w.out += "<CF ID=\"" + id + "\"" + common + gid + "<D>2</D><R>0.01</R></CF>\n";
            break;
        case ValueKind::Number:
            // A number with decimals is written as FF with their count, one without as OF, which
            // carries none.
            if (f.item.decimals > 0)
                w.out += "<FF ID=\"" + id + "\"" + common + gid + "<D>" + num(f.item.decimals) +
                         "</D></FF>\n";
            else
                w.out += "<OF ID=\"" + id + "\"" + common + gid + "</OF>\n";
            break;
        case ValueKind::Date:
            w.out += "<DF ID=\"" + id + "\"" + common + gid + "<F>dd-mm-yyyy</F></DF>\n";
            break;
        default:
            // Kinds without a case above are written as text. A comb limits the length to its
            // number of cells, so the value cannot outgrow them; other boxes get 255.
            w.out += "<SF ID=\"" + id + "\"" + common + gid + "<ML>" +
                     num(f.cells > 0 ? f.cells : 255) + "</ML></SF>\n";
            break;
        }
    }
    w.out += "</FIELDSDEF>\n</GRAPHICS>\n</FDEF>\n</root>\n";
    return w.out;
}

} // namespace vimo::formgen
