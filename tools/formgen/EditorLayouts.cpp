/*
 * Builds the text of the panels in which positions with subfields are edited. EditorLayoutsOf
 * passes each item of the form to EditorLayoutOf, which runs down the subfields with a vertical
 * offset y, writing a heading and then one row after another through an EditorLayoutWriter.
 * Captions come from the description where it has them, else from the engine, cleaned and with
 * position references turned into printed numbers by EditorPositionNames. The panel's height is
 * known only after the last row, so the rows are collected first and the opening of the outer
 * object is put before them at the end.
 */
#include "tools/formgen/EditorLayouts.h"

#include "platform/TextCodec.h"

#include <algorithm>

namespace vimo::formgen {

namespace {

// Layout units of the panel's rows: captions on the left, controls on the right.
constexpr int kEditorLeft = 6;
// The caption column ends at 6 + 220 = 226, six units before the controls at 232. The full width
// is 232 + 230 - 6 = 456, so headings and check box rows end level with the controls.
constexpr int kEditorCaptionWidth = 220;
constexpr int kEditorControlLeft = 232;
constexpr int kEditorControlWidth = 230;
constexpr int kEditorFullWidth = kEditorControlLeft + kEditorControlWidth - kEditorLeft;
constexpr int kEditorLineHeight = 17;
constexpr int kEditorBoxHeight = 21;
constexpr int kEditorRowGap = 8;

// A text in the component format: printable ASCII in quotes (a quote doubled), every other
// character as #code.
std::string editorFmxString(std::u16string_view text) {
    // `open` tells whether a quoted run is in progress. It has to be closed before a #code and
    // opened again after it: "Żona's" becomes #379'ona''s'. An empty text gives two quotes, so
    // that the property still has a value.
    std::string out;
    bool open = false;
    for (char16_t c : text) {
        if (c >= 32 && c < 127) {
            if (!open) {
                out += '\'';
                open = true;
            }
            if (c == u'\'')
                out += '\'';
            out += char(c);
        } else {
            if (open) {
                out += '\'';
                open = false;
            }
            out += '#' + std::to_string(unsigned(c));
        }
    }
    if (open)
        out += '\'';
    return out.empty() ? "''" : out;
}

// The label tags of the panel start with "$" and "<": captions keep neither.
std::u16string editorPlainCaption(std::u16string text) {
    // Since "<" is replaced here, position references must be resolved before a caption comes
    // through this function; afterwards their opening mark is gone.
    for (char16_t& c : text)
        if (c == u'$')
            c = u' ';
        else if (c == u'<')
            c = u'(';
        else if (c == u'>')
            c = u')';
    return text;
}

// Lines a caption takes in a box of that width (Arial 9 averages about six units a letter).
int editorCaptionLines(std::u16string_view text, int width) {
    // Rounds up and keeps the result between 1 and 4. In the caption column 220 / 6 gives 36
    // letters a line, so 80 letters take (80 + 35) / 36 = 3 lines. An empty caption still counts
    // as one line, and a very long one gets the height of four.
    const size_t perLine = std::max<size_t>(1, size_t(width / 6));
    return int(std::clamp<size_t>((text.size() + perLine - 1) / perLine, 1, 4));
}

// Appends objects in the component text format. label, line and control each write a complete
// object, with object() before the properties and close() after them. begin() opens the outer
// object but nothing here closes it: the caller adds the last "end". The text is moved out by
// take(), so a writer is finished after that call.
class EditorLayoutWriter {
public:
    // Writes the outer object's own properties. It must not be called between object() and
    // close(), as inside_ sets the indentation. The width comes to 6 + 456 + 6 + 10 = 478.
    void begin(int height) {
        text_ += "object FMXEditorScheme1: TFMXEditorScheme\r\n";
        property("Size.Width", number(kEditorLeft + kEditorFullWidth + kEditorLeft + 10));
        property("Size.Height", number(height));
        property("Size.PlatformDefault", "False");
    }
    void label(int x, int y, int w, int h, std::u16string_view caption, bool bold) {
        object("Label", "TFMXEditorLabel");
        place(x, y, w, h);
        if (bold)
            property("TextSettings.Font.Style", "[fsBold]");
        property("TextSettings.WordWrap", "True");
        property("Text", editorFmxString(caption));
        close();
    }
    void line(int y) {
        object("Line", "TFMXEditorLine");
        place(kEditorLeft, y, kEditorFullWidth, 2);
        property("LineType", "Bottom");
        property("FMXEditorLineType", "ltHorizontal");
        property("Stroke.Color", "claGray");
        close();
    }
    void control(const char* kind, int x, int y, int w, int h, std::u16string_view analytic,
                 std::u16string_view caption = {}) {
        // The pointer skips the ten characters of "TFMXEditor", so "TFMXEditorEdit" gives the name
        // "Edit". A kind passed here must start with that prefix.
        object(kind + 10, kind); // the name drops the class prefix "TFMXEditor"
        place(x, y, w, h);
        // Tab order starts at 1 and follows the order of the calls; labels and lines take no
        // number.
        property("TabOrder", std::to_string(++tabOrder_));
        if (!caption.empty()) {
            property("TextSettings.WordWrap", "True");
            property("Text", editorFmxString(caption));
        }
        // The analytic path in braces is what binds the control to its engine item.
        property("AnalysisClassName", editorFmxString(u"{" + std::u16string(analytic) + u"}"));
        close();
    }
    std::string take() { return std::move(text_); }

private:
    static std::string number(int v) { return std::to_string(v) + ".000000000000000000"; }
    void object(const char* name, const char* cls) {
        // One counter serves objects of all kinds, which keeps the names unique within the panel:
        // Label1, Line2, CheckBox3.
        text_ += "  object " + std::string(name) + std::to_string(++count_) + ": " + cls + "\r\n";
        inside_ = true;
    }
    void close() {
        text_ += "  end\r\n";
        inside_ = false;
    }
    void property(const char* name, const std::string& value) {
        text_ += (inside_ ? "    " : "  ") + std::string(name) + " = " + value + "\r\n";
    }
    void place(int x, int y, int w, int h) {
        property("Position.X", number(x));
        property("Position.Y", number(y));
        property("Size.Width", number(w));
        property("Size.Height", number(h));
    }

    std::string text_;
    int count_ = 0;
    int tabOrder_ = 0;
    bool inside_ = false;
};

// A caption the engine made from the item's name ("pp1 ulga na dzieci"): the marker of the
// subfield dropped, the first letter capital.
std::u16string editorEngineCaption(std::u16string text) {
    if (text.size() > 2 && text.starts_with(u"pp")) {
        size_t i = 2;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        // The marker is dropped only when a blank follows "pp" and its digits, so a word that
        // merely begins with "pp" stays whole. "pp1 ulga na dzieci" becomes "Ulga na dzieci".
        if (i < text.size() && text[i] == u' ')
            text.erase(0, i + 1);
    }
    if (!text.empty() && text[0] >= u'a' && text[0] <= u'z')
        text[0] = char16_t(text[0] - u'a' + u'A');
    return text;
}

// The items of the form a caption may name, with the number the form prints for each.
class EditorPositionNames {
public:
    // Keeps the pointer and the view without copying, so the items and the path passed as `near`
    // must outlive this object.
    EditorPositionNames(const std::vector<EngineItem>* items, std::u16string_view near)
        : items_(items), near_(near) {}

    // The engine names a position inside a caption as "<poz_" class "_id" n ">"; the panel
    // shows its printed number instead: the item whose path holds the class (without its
    // "T"), the one nearest the panel's own position when several do (the taxpayer's and the
    // spouse's), "…" when the form has none.
    std::u16string resolve(std::u16string text) const {
        constexpr std::u16string_view kOpen = u"<poz_";
        for (size_t at = text.find(kOpen); at != std::u16string::npos; at = text.find(kOpen, at)) {
            const size_t end = text.find(u'>', at);
            // A reference without its closing ">" ends the search and the rest of the text stays
            // as it is.
            if (end == std::u16string::npos)
                break;
            // For "<poz_TUlga_id3>" the name is first "TUlga_id3", then "TUlga", then "Ulga". It
            // is a view into `text`, so numberOf must be called before the replace below changes
            // the string.
            std::u16string_view name(text.data() + at + kOpen.size(), end - at - kOpen.size());
            if (const size_t id = name.rfind(u"_id"); id != std::u16string_view::npos)
                name = name.substr(0, id);
            if (name.starts_with(u'T'))
                name.remove_prefix(1);
            const std::u16string number = numberOf(name);
            text.replace(at, end + 1 - at, number);
            // The search goes on after the inserted number, so what was put in is not scanned
            // again.
            at += number.size();
        }
        return text;
    }

private:
    // Compares whole parts of the path between dots, with an index in brackets dropped:
    // "Dziecko[2]" matches "Dziecko", while "DzieckoInne" does not.
    static bool holdsClass(std::u16string_view analytic, std::u16string_view name) {
        while (!analytic.empty()) {
            const size_t dot = analytic.find(u'.');
            std::u16string_view part = analytic.substr(0, dot);
            if (const size_t bracket = part.find(u'['); bracket != std::u16string_view::npos)
                part = part.substr(0, bracket);
            if (part == name)
                return true;
            if (dot == std::u16string_view::npos)
                break;
            analytic.remove_prefix(dot + 1);
        }
        return false;
    }
    // Nearness is the count of equal characters from the start of both paths. For a panel at
    // "Malzonek.Dochod", the path "Malzonek.Ulga" scores 9 and "Podatnik.Ulga" 0.
    size_t shared(std::u16string_view analytic) const {
        size_t n = 0;
        while (n < analytic.size() && n < near_.size() && analytic[n] == near_[n])
            ++n;
        return n;
    }
    std::u16string numberOf(std::u16string_view name) const {
        std::u16string best = u"…";
        size_t bestShared = 0;
        bool found = false;
        auto consider = [&](std::u16string_view analytic, const std::u16string& userSymbol,
                            const std::u16string& symbol, uint16_t number) {
            if (!holdsClass(analytic, name))
                return;
            const size_t s = shared(analytic);
            // `found` is needed beside the score because a first match may share nothing and still
            // has to be taken. On equal scores the earlier item stays.
            if (found && s <= bestShared)
                return;
            found = true;
            bestShared = s;
            best = !userSymbol.empty() ? userSymbol
                   : !symbol.empty()   ? symbol
                                       : utf8ToUtf16(std::to_string(number));
        };
        // Subfields are considered as well as the items themselves. They are passed with an empty
        // symbol, so a subfield without a user symbol is shown by its plain number. Without an
        // item list the result is the ellipsis.
        if (items_)
            for (const EngineItem& e : *items_) {
                consider(e.analytic, e.userSymbol, e.symbol, e.number);
                for (const EngineSubfield& f : e.subfieldItems)
                    consider(f.analytic, f.userSymbol, {}, f.number);
            }
        return best;
    }
    const std::vector<EngineItem>* items_;
    std::u16string_view near_;
};

// A caption from the description is taken without resolving references; an engine caption is
// resolved first and cleaned after. The user symbol is added last, giving for example "Ulga (poz.
// 118a)".
std::u16string editorRowCaption(const EngineSubfield& f, const SubfieldSpec* spec,
                                const EditorPositionNames& names) {
    std::u16string caption = editorPlainCaption(
        spec && !spec->caption.empty() ? spec->caption
                                       : names.resolve(editorEngineCaption(f.caption)));
    if (!f.userSymbol.empty())
        caption += u" (poz. " + f.userSymbol + u")";
    return caption;
}

} // namespace

EditorLayout EditorLayoutOf(const EngineItem& item, const FieldSpec* spec,
                            const std::vector<EngineItem>* formItems) {
    EditorLayout layout;
    layout.key = toUpperPl(item.analytic);
    // The key is set but the text stays empty, which is how EditorLayoutsOf recognises a position
    // that needs no panel.
    if (item.subfieldItems.empty())
        return layout;
    // Choices of one kind are exclusive: as radio buttons while the panel has only one such
    // group (radio buttons of one panel exclude each other).
    const bool radios = std::count_if(item.subfieldItems.begin(), item.subfieldItems.end(),
                                      [](const EngineSubfield& f) {
                                          // Counts the subfields that offer exclusive choices.
                                          // With two such groups, picking in one would clear the
                                          // other if both were radio buttons, so all of them then
                                          // become check boxes.
                                          return f.kind == ValueKind::Enum && !f.bits.empty();
                                      }) == 1;
    EditorLayoutWriter body;
    int y = 6;
    const EditorPositionNames names(formItems, item.analytic);
    const std::u16string heading = editorPlainCaption(
        spec && !spec->caption.empty() ? spec->caption
                                       : names.resolve(editorEngineCaption(item.caption)));
    const int headingLines = editorCaptionLines(heading, kEditorFullWidth);
    body.label(kEditorLeft, y, kEditorFullWidth, headingLines * kEditorLineHeight, heading, true);
    y += headingLines * kEditorLineHeight + 2;
    body.line(y);
    y += kEditorRowGap;
    int32_t index = 0;
    for (const EngineSubfield& f : item.subfieldItems) {
        const SubfieldSpec* sub = nullptr;
        // The description numbers the subfields from 1 in the engine's order. The increment stands
        // in the lookup, so it also counts rows the description has no entry for, and must run
        // before any `continue`.
        if (spec)
            if (auto at = spec->subfields.find(++index); at != spec->subfields.end())
                sub = &at->second;
        const std::u16string caption = editorRowCaption(f, sub, names);
        // A yes/no subfield is one check box across the full width that carries the caption
        // itself, so there is no label on the left. Twenty units are kept back for the box when
        // the lines are counted.
        if (f.kind == ValueKind::Bool) {
            const int lines = editorCaptionLines(caption, kEditorFullWidth - 20);
            const int h = std::max(kEditorBoxHeight, lines * kEditorLineHeight);
            body.control("TFMXEditorCheckBox", kEditorLeft, y, kEditorFullWidth, h, f.analytic,
                         caption);
            y += h + kEditorRowGap;
            continue;
        }
        const int lines = editorCaptionLines(caption, kEditorCaptionWidth);
        const int captionHeight = lines * kEditorLineHeight;
        body.label(kEditorLeft, y, kEditorCaptionWidth, captionHeight, caption, false);
        int controlsHeight = kEditorBoxHeight;
        if (!f.bits.empty()) {
            const char* kind = f.kind == ValueKind::Enum && radios ? "TFMXEditorRadioButton"
                                                                   : "TFMXEditorCheckBox";
            int by = y;
            // Choices are stacked in the right column, each bound to its own path and not to the
            // subfield's. When the description names fewer boxes than the engine has, the
            // remaining ones keep the engine's captions.
            for (size_t k = 0; k < f.bits.size(); ++k) {
                const EngineBit& b = f.bits[k];
                const std::u16string boxCaption = editorPlainCaption(
                    sub && k < sub->boxes.size() ? sub->boxes[k] : editorEngineCaption(b.caption));
                const int h = std::max(kEditorBoxHeight,
                                       editorCaptionLines(boxCaption, kEditorControlWidth - 20) *
                                           kEditorLineHeight);
                body.control(kind, kEditorControlLeft, by, kEditorControlWidth, h, b.analytic,
                             boxCaption);
                by += h + 2;
            }
            controlsHeight = by - y;
        } else {
            body.control("TFMXEditorEdit", kEditorControlLeft, y, kEditorControlWidth,
                         kEditorBoxHeight, f.analytic);
        }
        // The taller column decides where the next row starts. A three-line caption (51) beside an
        // edit (21) moves y by 51 + 8 = 59; three one-line boxes take 3 * 23 = 69 and move it by
        // 77.
        y += std::max(captionHeight, controlsHeight) + kEditorRowGap;
    }
    // A second writer makes the opening lines now that y is final. It writes no child objects, so
    // the names and tab order counted by `body` are not disturbed.
    EditorLayoutWriter whole;
    whole.begin(y + 4);
    layout.text = whole.take() + body.take();
    // Closes the outer object opened by begin(); the rows have closed their own.
    layout.text += "end\r\n";
    return layout;
}

std::vector<EditorLayout> EditorLayoutsOf(const FormDescription& d,
                                          const std::vector<EngineItem>& items) {
    std::vector<EditorLayout> out;
    for (const EngineItem& item : items) {
        // A position the description does not mention still gets its panel, with the engine's
        // captions alone. The full item list goes along so that captions can refer to any position
        // of the form.
        const auto spec = d.fields.find(item.number);
        if (EditorLayout l =
                EditorLayoutOf(item, spec == d.fields.end() ? nullptr : &spec->second, &items);
            !l.text.empty())
            out.push_back(std::move(l));
    }
    return out;
}

} // namespace vimo::formgen
