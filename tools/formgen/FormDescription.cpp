/*
 * Reads the XML description of a form into a FormDescription. ReadFormDescription first compares
 * the names of elements and attributes with fixed lists and only then reads values, so a misspelt
 * name is reported before a missing symbol or date. Small helpers turn attributes into text,
 * numbers, bar-separated captions and lists of positions; an absent attribute becomes an empty
 * string or a default, which the layout takes as no override. Problems found on the way end in a
 * PolishError, and no partly filled description is returned.
 */
#include "tools/formgen/FormDescription.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <pugixml.hpp>

#include <initializer_list>
#include <string_view>

namespace vimo::formgen {

namespace {

// A null pointer reads as empty text, so callers need no check of their own.
std::u16string text(const char* s) {
    return utf8ToUtf16(s ? s : "");
}

// An absent attribute and one written empty give the same empty string, so the two cannot be told
// apart later.
std::u16string attr(const pugi::xml_node& n, const char* name) {
    return text(n.attribute(name).value());
}

// The default stands in for an absent attribute; a present one whose text is not a number gives 0
// rather than def.
int32_t number(const pugi::xml_node& n, const char* name, int32_t def) {
    const pugi::xml_attribute a = n.attribute(name);
    return a ? a.as_int(def) : def;
}

// Empty parts are kept, because a caption's place decides which box it belongs to: "A||C" gives
// "A", "" and "C". An empty string gives no parts at all rather than one empty part, so the boxes
// then keep the engine's captions.
std::vector<std::u16string> splitBar(const std::u16string& s) {
    std::vector<std::u16string> r;
    if (s.empty())
        return r;
    size_t start = 0;
    for (;;) {
        const size_t bar = s.find(u'|', start);
        r.push_back(
            s.substr(start, bar == std::u16string::npos ? std::u16string::npos : bar - start));
        if (bar == std::u16string::npos)
            return r;
        start = bar + 1;
    }
}

// A misspelt attribute would silently keep the engine's default; every name is checked.
void checkAttributes(const pugi::xml_node& n, std::initializer_list<const char*> allowed,
                     const std::u16string& where) {
    // An empty node has no attributes and passes, so an optional element such as <title> can be
    // checked without testing that it exists.
    for (pugi::xml_attribute a : n.attributes()) {
        bool known = false;
        for (const char* name : allowed)
            known = known || std::string_view(a.name()) == name;
        if (!known)
            throw PolishError(u"Nieznany atrybut \"" + text(a.name()) + u"\" elementu <" +
                              text(n.name()) + u"> w " + where + u".");
    }
}

void checkChildren(const pugi::xml_node& n, std::initializer_list<const char*> allowed,
                   const std::u16string& where) {
    for (pugi::xml_node c : n.children()) {
        // Text between the elements forms nodes as well and must not be compared with the allowed
        // names.
        if (c.type() != pugi::node_element)
            continue;
        bool known = false;
        for (const char* name : allowed)
            known = known || std::string_view(c.name()) == name;
        if (!known)
            throw PolishError(u"Nieznany element <" + text(c.name()) + u"> w " + where + u".");
    }
}

} // namespace

// Numbers keep the order they are written in, repeats included, and an empty list gives an empty
// vector: "11-13 37" gives 11, 12, 13, 37. A range takes no blanks round its dash; in "11 - 13"
// the dash stands where a number must begin, and the list is refused.
std::vector<uint16_t> ParseFieldList(std::u16string_view t) {
    std::vector<uint16_t> r;
    size_t i = 0;
    auto readNumber = [&](uint32_t& v) {
        const size_t start = i;
        v = 0;
        // Reading stops once the value passes 65535, so a long run of digits cannot overflow v: it
        // reaches at most 655359 (65535 · 10 + 9), which the test below refuses along with 0.
        while (i < t.size() && t[i] >= u'0' && t[i] <= u'9' && v <= 65535)
            v = v * 10 + (t[i++] - u'0');
        return i > start && v >= 1 && v <= 65535;
    };
    while (i < t.size()) {
        if (t[i] == u' ' || t[i] == u',' || t[i] == u'\n' || t[i] == u'\t' || t[i] == u'\r') {
            ++i;
            continue;
        }
        uint32_t a = 0;
        if (!readNumber(a))
            throw PolishError(u"Niepoprawna lista pól: \"" + std::u16string(t) + u"\".");
        // A single number is a range of one, so the loop below serves both forms.
        uint32_t b = a;
        if (i < t.size() && t[i] == u'-') {
            ++i;
            if (!readNumber(b) || b < a)
                throw PolishError(u"Niepoprawny zakres pól: \"" + std::u16string(t) + u"\".");
        }
        // The counter must be wider than 16 bits: with b at 65535 a uint16_t would wrap to 0 and
        // the loop would not end.
        for (uint32_t n = a; n <= b; ++n)
            r.push_back(static_cast<uint16_t>(n));
    }
    return r;
}

FormDescription ReadFormDescription(const std::string& path) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    const std::u16string where = utf8ToUtf16(path);
    if (!parsed)
        throw PolishError(u"Błąd w opisie formularza " + where + u": " +
                          text(parsed.description()));
    const pugi::xml_node root = doc.child("form");
    if (!root)
        throw PolishError(u"Opis formularza " + where + u" nie ma elementu <form>.");

    checkAttributes(root,
                    {"symbol", "resource", "printName", "family", "familySymbol", "version",
                     "engine", "parent", "date", "layout"},
                    where);
    checkChildren(
        root, {"caption", "shortCaption", "title", "documentOnly", "section", "field", "aliases"},
        where);
    for (pugi::xml_node s : root.children("section")) {
        checkAttributes(s, {"letter", "heading", "newPage", "review"}, where);
        checkChildren(s, {"row"}, where);
        for (pugi::xml_node r : s.children("row"))
            checkAttributes(r, {"fields", "columns"}, where);
    }
    for (pugi::xml_node f : root.children("field")) {
        checkAttributes(f,
                        {"nr", "label", "caption", "key", "cells", "grouping", "align", "boxes",
                         "independent", "span", "lines", "link", "kind", "review"},
                        where);
        checkChildren(f, {"subfield"}, where);
        for (pugi::xml_node sub : f.children("subfield"))
            checkAttributes(sub, {"index", "caption", "boxes"}, where);
    }
    checkAttributes(root.child("title"), {"review"}, where);
    checkChildren(root.child("aliases"), {"alias"}, where);
    for (pugi::xml_node a : root.child("aliases").children("alias"))
        checkAttributes(a, {"name", "form", "caption", "max"}, where);

    FormDescription d;
    d.symbol = attr(root, "symbol");
    d.resource = attr(root, "resource");
    // This fallback has to come before printName is built from the resource: a description with
    // only symbol="ABC" gets the resource "ABC" and the print name "ABC_ZERF2".
    if (d.resource.empty())
        d.resource = d.symbol;
    d.printName = attr(root, "printName");
    if (d.printName.empty())
        d.printName = d.resource + u"_ZERF2";
    d.family = attr(root, "family");
    d.familySymbol = attr(root, "familySymbol");
    d.version = number(root, "version", 0);
    d.date = attr(root, "date");
    d.engineKind = attr(root, "engine");
    d.engineParent = attr(root, "parent");
    d.caption = text(root.child_value("caption"));
    d.shortCaption = text(root.child_value("shortCaption"));
    d.title = text(root.child_value("title"));
    d.titleReview = root.child("title").attribute("review").as_bool(false);
    d.documentOnly = ParseFieldList(text(root.child_value("documentOnly")));
    d.hasLayout = root.attribute("layout").as_bool(true);
    if (d.symbol.empty() || d.date.size() != 10)
        throw PolishError(u"Opis formularza " + where +
                          u" musi podawać symbol i datę (rrrr-mm-dd).");

    for (pugi::xml_node s : root.children("section")) {
        SectionSpec sec;
        sec.letter = attr(s, "letter");
        sec.heading = attr(s, "heading");
        sec.newPage = s.attribute("newPage").as_bool(false);
        sec.review = s.attribute("review").as_bool(false);
        for (pugi::xml_node r : s.children("row")) {
            RowSpec row;
            row.fields = ParseFieldList(attr(r, "fields"));
            row.columns = number(r, "columns", 0);
            sec.rows.push_back(std::move(row));
        }
        d.sections.push_back(std::move(sec));
    }
    for (pugi::xml_node f : root.children("field")) {
        // One element may describe several positions: nr="11-13" gives each of the three its own
        // copy of the spec.
        const std::vector<uint16_t> nrs = ParseFieldList(attr(f, "nr"));
        FieldSpec spec;
        spec.label = attr(f, "label");
        spec.caption = attr(f, "caption");
        spec.key = attr(f, "key");
        // The key must occur literally in the caption of the same element, so a key beside a
        // caption left to the engine is refused too.
        if (!spec.key.empty() && spec.caption.find(spec.key) == std::u16string::npos)
            throw PolishError(u"Wyróżnik \"" + spec.key + u"\" nie należy do opisu pozycji w " +
                              where + u".");
        spec.cells = number(f, "cells", 0);
        spec.grouping = attr(f, "grouping");
        spec.align = attr(f, "align");
        spec.boxes = splitBar(attr(f, "boxes"));
        spec.independent = f.attribute("independent").as_bool(false);
        // Zero and negative values become 1, since the layout multiplies slot widths by the span
        // and row heights by the lines, and steps its column by the span.
        spec.span = std::max(1, number(f, "span", 1));
        spec.lines = std::max(1, number(f, "lines", 1));
        spec.link = attr(f, "link");
        spec.kind = attr(f, "kind");
        spec.review = f.attribute("review").as_bool(false);
        for (pugi::xml_node sub : f.children("subfield")) {
            const int32_t index = number(sub, "index", 0);
            // The index counts from 1; an absent one reads as 0 and is refused here. When an index
            // is given twice, the later entry stays.
            if (index < 1)
                throw PolishError(u"Podpole bez numeru (index) w " + where + u".");
            spec.subfields[index] = {attr(sub, "caption"), splitBar(attr(sub, "boxes"))};
        }
        // An empty kind is accepted. LayOutForm consults the kind only for positions the engine
        // does not give, and an empty one becomes Text there.
        if (!spec.kind.empty() && spec.kind != u"text" && spec.kind != u"amount" &&
            spec.kind != u"number" && spec.kind != u"date")
            throw PolishError(u"Nieznany rodzaj pola \"" + spec.kind + u"\" w " + where + u".");
        // A later element for the same number replaces the whole spec; the attributes of the two
        // are not merged.
        for (uint16_t nr : nrs)
            d.fields[nr] = spec;
    }
    // Aliases keep their order, and AliasLines writes its lines in the same order. A max left out
    // stays 0, which AliasLines raises to 1.
    for (pugi::xml_node a : root.child("aliases").children("alias")) {
        AliasSpec al;
        al.alias = attr(a, "name");
        al.form = attr(a, "form");
        al.caption = attr(a, "caption");
        al.max = number(a, "max", 0);
        if (al.alias.empty() || al.form.empty())
            throw PolishError(u"Alias bez nazwy lub symbolu formularza w " + where + u".");
        d.aliases.push_back(std::move(al));
    }
    return d;
}

} // namespace vimo::formgen
