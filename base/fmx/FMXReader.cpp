/*
 * Turns a layout text into a tree of component objects and keeps the trees read from resources in
 * a process-wide cache. A recursive-descent parser walks the text: it creates a component by class
 * name, then reads its properties and child objects until the closing word. Faults leave as
 * PolishError with a line number, so position and line count must move together. On a cache miss
 * the resource lines are joined, parsed, stored and given their tab order; later requests return
 * the stored root.
 */
#include "base/fmx/FMXReader.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <cwctype>
#include <map>
#include <string>

namespace vimo::fmx {

namespace {

// Bounds that keep a hostile text from exhausting the stack or memory.
constexpr int kMaxDepth = 64;
constexpr size_t kMaxText = 4u << 20;

bool isIdentStart(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}
bool isIdentChar(char16_t c) {
    return isIdentStart(c) || (c >= u'0' && c <= u'9');
}
bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

class LayoutParser {
public:
    explicit LayoutParser(std::u16string_view text) : s_(text) {}

    std::unique_ptr<TFMXComponent> parseRoot() {
        skipBlanks();
        auto root = parseObject(nullptr, 0);
        skipBlanks();
        if (pos_ < s_.size())
            fail(u"tekst po końcu opisu");
        return root;
    }

private:
    // Reports line_ as it stands at the call, so a caller that has already read past the faulty
    // line must set line_ back first.
    [[noreturn]] void fail(std::u16string_view what) const {
        throw PolishError(u"Błąd w opisie układu pól (wiersz " +
                          utf8ToUtf16(std::to_string(line_)) + u"): " + std::u16string(what));
    }

    // Only \n counts as a line, so \r\n adds one and not two. A byte order mark is passed over
    // like a space.
    void skipBlanks() {
        while (pos_ < s_.size()) {
            char16_t c = s_[pos_];
            if (c == u'\n')
                ++line_;
            if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xFEFF)
                ++pos_;
            else
                break;
        }
    }

    bool atEnd() const { return pos_ >= s_.size(); }
    // The 0 given at the end matches no character the parser looks for, so callers can compare
    // without testing atEnd first.
    char16_t peek() const { return atEnd() ? 0 : s_[pos_]; }

    // With dotted set, a dot belongs to the name only when a letter or underscore follows:
    // Position.X is one name, while A.1 stops after A.
    std::u16string_view ident(bool dotted) {
        skipBlanks();
        size_t start = pos_;
        if (!isIdentStart(peek()))
            fail(u"oczekiwano nazwy");
        while (!atEnd() &&
               (isIdentChar(s_[pos_]) ||
                (dotted && s_[pos_] == u'.' && pos_ + 1 < s_.size() && isIdentStart(s_[pos_ + 1]))))
            ++pos_;
        return s_.substr(start, pos_ - start);
    }

    void expect(char16_t c) {
        skipBlanks();
        if (peek() != c)
            fail(std::u16string(u"oczekiwano znaku ") + c);
        ++pos_;
    }

    // Reads one block and calls itself for nested ones. The returned pointer owns the whole
    // subtree, while parent is only a back reference. Depth 64 is refused, so at most 64 objects
    // can be open at once.
    std::unique_ptr<TFMXComponent> parseObject(TFMXControl* parent, int depth) {
        if (depth >= kMaxDepth)
            fail(u"zbyt głębokie zagnieżdżenie");
        std::u16string_view word = ident(false);
        if (!sameTextPl(word, u"object") && !sameTextPl(word, u"inherited") &&
            !sameTextPl(word, u"inline"))
            fail(u"oczekiwano słowa object");
        std::u16string_view first = ident(false);
        std::u16string name, className(first);
        skipBlanks();
        // The name is optional. In "object A: TFMXEditorEdit" the first word is the name; without
        // a colon, as in "object TFMXEditorCheckBox", it is the class and Name stays empty.
        if (peek() == u':') {
            ++pos_;
            name = first;
            className = ident(false);
        }
        const int classLine = line_;
        skipBlanks();
        if (peek() == u'[') { // position in the parent's list of an inherited form
            ++pos_;
            while (!atEnd() && peek() != u']')
                ++pos_;
            expect(u']');
        }
        std::unique_ptr<TFMXComponent> obj = CreateFMXComponent(className);
        if (!obj) {
            // The blanks after the class name may have carried line_ to the next line; the saved
            // number points the message at the class.
            line_ = classLine;
            fail(u"nieznana klasa " + className);
        }
        obj->Name = name;
        TFMXControl* self = obj->AsControl();
        if (self)
            self->FParent = parent;
        for (;;) {
            skipBlanks();
            if (atEnd())
                fail(u"brak słowa end");
            // The word decides what follows. For a nested object both position and line are put
            // back, since the recursive call reads that word again.
            size_t save = pos_;
            int saveLine = line_;
            std::u16string_view w = ident(true);
            if (sameTextPl(w, u"end"))
                break;
            if (sameTextPl(w, u"object") || sameTextPl(w, u"inherited") ||
                sameTextPl(w, u"inline")) {
                pos_ = save;
                line_ = saveLine;
                auto child = parseObject(self, depth + 1);
                // Ownership moves to the parent's list only when both are controls. Otherwise the
                // child has been read just to get past its text and is destroyed here.
                if (self && child->AsControl()) {
                    std::unique_ptr<TFMXControl> c(child.release()->AsControl());
                    self->FChildControls.push_back(std::move(c));
                }
                continue;
            }
            std::u16string path(w);
            expect(u'=');
            // Values share the depth limit with objects, so nested lists cannot recurse further
            // either.
            TFMXValue v = parseValue(depth + 1);
            obj->SetProperty(path, v); // a property the class lacks is skipped
        }
        return obj;
    }

    // One string: quoted pieces and #nn character codes written next to each other.
    bool stringPiece(std::u16string& out) {
        bool any = false;
        for (;;) {
            char16_t c = peek();
            if (c == u'\'') {
                ++pos_;
                for (;;) {
                    if (atEnd() || s_[pos_] == u'\n')
                        fail(u"niezamknięty tekst");
                    if (s_[pos_] == u'\'') {
                        if (pos_ + 1 < s_.size() && s_[pos_ + 1] == u'\'') {
                            out += u'\'';
                            pos_ += 2;
                            continue;
                        }
                        ++pos_;
                        break;
                    }
                    out += s_[pos_++];
                }
                any = true;
            } else if (c == u'#') {
                // Decimal or, after $, hexadecimal: #8211 and #$2013 both give the en dash.
                ++pos_;
                uint32_t code = 0;
                bool hex = peek() == u'$';
                if (hex)
                    ++pos_;
                size_t digits = 0;
                while (!atEnd()) {
                    char16_t d = s_[pos_];
                    int v = -1;
                    if (isDigit(d))
                        v = d - u'0';
                    else if (hex && d >= u'a' && d <= u'f')
                        v = d - u'a' + 10;
                    else if (hex && d >= u'A' && d <= u'F')
                        v = d - u'A' + 10;
                    if (v < 0)
                        break;
                    code = code * (hex ? 16 : 10) + static_cast<uint32_t>(v);
                    // Testing after each digit keeps code from wrapping: it is at most 65535
                    // before a step, so at most 65535 * 16 + 15 = 1048575 after it.
                    if (code > 0xFFFF)
                        fail(u"niepoprawny kod znaku");
                    ++pos_;
                    ++digits;
                }
                if (digits == 0)
                    fail(u"niepoprawny kod znaku");
                out += static_cast<char16_t>(code);
                any = true;
            } else {
                return any;
            }
        }
    }

    std::u16string stringExpr() {
        std::u16string out;
        for (;;) {
            skipBlanks();
            if (!stringPiece(out))
                fail(u"oczekiwano tekstu");
            // A plus sign may stand on the next line and continue the text. Without one the value
            // ends, so 'a' 'b' is two strings, which is how list items are separated.
            skipBlanks();
            if (peek() != u'+')
                return out;
            ++pos_;
        }
    }

    TFMXValue parseValue(int depth) {
        if (depth >= kMaxDepth)
            fail(u"zbyt głębokie zagnieżdżenie");
        skipBlanks();
        TFMXValue v;
        char16_t c = peek();
        if (c == u'\'' || c == u'#') {
            v.kind = TFMXValue::Kind::String;
            v.text = stringExpr();
            return v;
        }
        if (isDigit(c) || c == u'-' || c == u'+' || c == u'.') {
            v.kind = TFMXValue::Kind::Number;
            size_t start = pos_;
            if (c == u'-' || c == u'+')
                ++pos_;
            bool dot = false, exp = false;
            while (!atEnd()) {
                char16_t d = s_[pos_];
                if (isDigit(d)) {
                    ++pos_;
                } else if (d == u'.' && !dot && !exp) {
                    dot = true;
                    ++pos_;
                } else if ((d == u'e' || d == u'E') && !exp) {
                    exp = true;
                    ++pos_;
                    if (peek() == u'-' || peek() == u'+')
                        ++pos_;
                } else {
                    break;
                }
            }
            std::string ascii;
            for (size_t i = start; i < pos_; ++i)
                ascii += static_cast<char>(s_[i]);
            try {
                size_t used = 0;
                // stold may stop early: "1e" is read as 1 with used = 1 of 2 characters, which is
                // refused. A lone sign or a number out of range makes it throw a logic_error
                // instead.
                v.number = std::stold(ascii, &used);
                if (used != ascii.size())
                    fail(u"niepoprawna liczba");
            } catch (const std::logic_error&) {
                fail(u"niepoprawna liczba");
            }
            // Decided by spelling, not by value: 2.0 and 1e3 are not integral.
            v.integral = !dot && !exp;
            return v;
        }
        if (isIdentStart(c)) {
            v.kind = TFMXValue::Kind::Identifier;
            v.text = ident(true);
            return v;
        }
        if (c == u'[') {
            ++pos_;
            v.kind = TFMXValue::Kind::Set;
            v.text = u"[";
            for (;;) {
                skipBlanks();
                if (peek() == u']') {
                    ++pos_;
                    break;
                }
                // Text longer than the opening bracket means an element is already there, so a
                // comma must come next. Blanks are dropped: [fsBold, fsItalic] becomes
                // [fsBold,fsItalic], and a trailing comma is an error.
                if (v.text.size() > 1) {
                    expect(u',');
                    v.text += u',';
                }
                v.text += ident(false);
            }
            v.text += u']';
            return v;
        }
        if (c == u'(') {
            ++pos_;
            v.kind = TFMXValue::Kind::List;
            for (;;) {
                skipBlanks();
                if (peek() == u')') {
                    ++pos_;
                    break;
                }
                if (atEnd())
                    fail(u"niezamknięta lista");
                TFMXValue item = parseValue(depth + 1);
                if (item.kind == TFMXValue::Kind::String)
                    v.list.push_back(item.text);
            }
            return v;
        }
        if (c == u'{') {
            ++pos_;
            v.kind = TFMXValue::Kind::Binary;
            while (!atEnd() && s_[pos_] != u'}') {
                // The content is dropped, but its line breaks must count or later messages would
                // name too small a line.
                if (s_[pos_] == u'\n')
                    ++line_;
                ++pos_;
            }
            expect(u'}');
            return v;
        }
        if (c == u'<') {
            ++pos_;
            v.kind = TFMXValue::Kind::Collection;
            for (;;) {
                skipBlanks();
                if (peek() == u'>') {
                    ++pos_;
                    break;
                }
                std::u16string_view w = ident(false);
                if (!sameTextPl(w, u"item"))
                    fail(u"oczekiwano słowa item");
                for (;;) {
                    std::u16string_view p = ident(true);
                    if (sameTextPl(p, u"end"))
                        break;
                    expect(u'=');
                    parseValue(depth + 1);
                }
            }
            return v;
        }
        fail(u"oczekiwano wartości");
    }

    std::u16string_view s_;
    size_t pos_ = 0;
    int line_ = 1;
};

struct LayoutCache {
    std::map<std::u16string, std::unique_ptr<TFMXComponent>> roots; // key: upper-case name
    int32_t reads = 0;
};

// A function-local static is built on first use, so even a caller running during static
// initialisation finds it ready.
LayoutCache& layoutCache() {
    static LayoutCache cache;
    return cache;
}

} // namespace

std::unique_ptr<TFMXComponent> ReadFMXLayoutText(std::u16string_view text) {
    if (text.size() > kMaxText)
        throw PolishError(u"Opis układu pól jest zbyt duży.");
    LayoutParser parser(text);
    return parser.parseRoot();
}

TFMXComponent*
TComponentsCreatorFromFMX::CreateComponentsFromResource(const ResourceModule* instance,
                                                        std::u16string_view resName) {
    LayoutCache& cache = layoutCache();
    std::u16string key = toUpperPl(resName);
    // The upper-case name alone decides a hit; instance matters only for a miss.
    if (auto at = cache.roots.find(key); at != cache.roots.end())
        return at->second.get();
    std::vector<std::u16string> lines;
    if (!LoadResourceToStrings(resName, lines, instance))
        throw PolishError(u"Brak zasobu układu pól: " + std::u16string(resName));
    // Counted before parsing, so a layout that fails to parse counts as a read, is not cached and
    // is read again next time.
    ++cache.reads;
    std::u16string text;
    // Each entry gets its own line end, so line n in an error message is entry n of the resource.
    for (const auto& l : lines) {
        text += l;
        text += u'\n';
    }
    auto root = ReadFMXLayoutText(text);
    TFMXComponent* raw = root.get();
    cache.roots.emplace(std::move(key), std::move(root));
    raw->RepareTabOrder();
    return raw;
}

int32_t TComponentsCreatorFromFMX::ResourceReadCount() {
    return layoutCache().reads;
}

// Destroys each cached tree, so roots returned earlier must no longer be used; the read count
// starts again from 0.
void TComponentsCreatorFromFMX::FreeLayoutCache() {
    layoutCache().roots.clear();
    layoutCache().reads = 0;
}

} // namespace vimo::fmx
