/*
 * Finds print definitions inside larger texts, keeps them in a sorted list and builds a definition
 * object from a stored text on request. DefinitionElements does the scanning for both sides:
 * RegisterFromData turns its finds into entries, and LoadDefinitionFromData runs it again on the
 * same text to locate the element it has to cut out. Searching goes through an upper-cased copy
 * while cutting uses the original text, so the two must keep equal positions.
 */
#include "desktop/printlayout/module/FormDefinitionRegistry.h"

#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/Zerf2XML.h"
#include "platform/TextCodec.h"

#include <pugixml.hpp>

#include <algorithm>

namespace vimo::formzoq {
namespace {

// The one form of the key, used for sorting, inserting and looking up: "inv" with version "2"
// gives "INV=2".
std::u16string keyOf(const std::u16string& symbol, const std::u16string& version) {
    return UpperAZ(symbol) + u"=" + UpperAZ(version);
}

// Keeps a marker from matching the front of a longer name: FDEF followed by a space counts, FDEFS
// does not.
bool isNameEnd(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'>' || c == u'/';
}

// The next definition element at or after from: its start, or npos.
size_t nextElement(const std::u16string& upper, size_t from) {
    for (const std::u16string_view marker : {u"<FORMDEFINITION", u"<FDEF"}) {
        for (size_t at = upper.find(marker, from); at != std::u16string::npos;
             at = upper.find(marker, at + 1))
            if (at + marker.size() < upper.size() && isNameEnd(upper[at + marker.size()]))
                return at;
    }
    return std::u16string::npos;
}

// The end of the start tag beginning at start (the position after its ">"), quotes skipped;
// npos when the tag does not end.
size_t tagEnd(const std::u16string& text, size_t start) {
    // Holds the quote character that opened the current attribute value, or 0 outside one, so the
    // ">" in S="A>B" does not end the tag and an apostrophe inside double quotes opens nothing.
    char16_t quote = 0;
    for (size_t i = start + 1; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i + 1;
        }
    }
    return std::u16string::npos;
}

std::u16string attributeAnyCase(const pugi::xml_node& node, const char* longName,
                                const char* shortName) {
    // The long name is tried over all attributes before the short one; the first match answers
    // even when its value is empty.
    for (const char* name : {longName, shortName})
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
            if (UpperAZ(utf8ToUtf16(a.name())) == utf8ToUtf16(name))
                return utf8ToUtf16(a.value());
    return {};
}

} // namespace

// Swaps characters one for one, so the result is as long as the input and a position found in it
// is valid in the original. Letters such as "ł" stay as they are.
std::u16string UpperAZ(std::u16string_view text) {
    std::u16string r(text);
    for (char16_t& c : r)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    return r;
}

std::vector<TDefinitionElement> DefinitionElements(const std::u16string& text) {
    std::vector<TDefinitionElement> found;
    const std::u16string upper = UpperAZ(text);
    size_t start = nextElement(upper, 0);
    while (start != std::u16string::npos) {
        const size_t end = tagEnd(text, start);
        // A start tag that does not end stops the scan; what was found before it is kept.
        if (end == std::u16string::npos)
            break;
        // The start tag alone, closed, read as an element of its own.
        std::u16string tag = text.substr(start, end - start - 1);
        // A self-closing tag loses its slash here, so that the "/>" added below ends both kinds of
        // tag alike.
        if (!tag.empty() && tag.back() == u'/')
            tag.pop_back();
        pugi::xml_document doc;
        if (doc.load_string(utf16ToUtf8(tag + u"/>").c_str())) {
            const pugi::xml_node node = doc.document_element();
            TDefinitionElement e{start, end, UpperAZ(attributeAnyCase(node, "SYMBOL", "S")),
                                 UpperAZ(attributeAnyCase(node, "VERSION", "V"))};
            if (!e.Symbol.empty())
                found.push_back(std::move(e));
        }
        start = nextElement(upper, end);
    }
    return found;
}

int32_t TFormDefinitionRegistry::RegisterFromData(const std::u16string& text) {
    int32_t count = 0;
    for (const TDefinitionElement& e : DefinitionElements(text)) {
        const std::u16string key = keyOf(e.Symbol, e.Version);
        // The lower bound is both the place of an equal entry and the place where a new one keeps
        // the order. A known key is left alone, so the first text registered for it stays in
        // force.
        auto at = std::lower_bound(FEntries.begin(), FEntries.end(), key,
                                   [](const TRFormsDefs& d, const std::u16string& k) {
                                       return keyOf(d.Symbol, d.Version) < k;
                                   });
        if (at != FEntries.end() && keyOf(at->Symbol, at->Version) == key)
            continue;
        // Inserting may move the entries, so pointers got earlier from At, FindSymbol or Find must
        // not be used afterwards.
        FEntries.insert(at, TRFormsDefs{e.Symbol, e.Version, text, fddt_Zerf2XMLString, 0});
        ++count;
    }
    return count;
}

const TRFormsDefs* TFormDefinitionRegistry::At(int32_t index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return &FEntries[static_cast<size_t>(index)];
}

// Keys compare as text, not as numbers: with versions "9" and "10" of a symbol registered, the
// answer is "10".
const TRFormsDefs* TFormDefinitionRegistry::FindSymbol(const std::u16string& symbol) const {
    const std::u16string wanted = UpperAZ(symbol);
    for (const TRFormsDefs& d : FEntries)
        if (d.Symbol == wanted)
            return &d;
    return nullptr;
}

const TRFormsDefs* TFormDefinitionRegistry::Find(const std::u16string& symbol,
                                                 const std::u16string& version) const {
    const std::u16string key = keyOf(symbol, version);
    for (const TRFormsDefs& d : FEntries)
        if (keyOf(d.Symbol, d.Version) == key)
            return &d;
    return nullptr;
}

zerf2::TZerf2FormulDefinition* LoadDefinitionFromData(const std::u16string& text,
                                                      const std::u16string& symbol,
                                                      const std::u16string& version) {
    const std::u16string upper = UpperAZ(text);
    const std::u16string wantedSymbol = UpperAZ(symbol);
    const std::u16string wantedVersion = UpperAZ(version);
    for (const TDefinitionElement& e : DefinitionElements(text)) {
        if (e.Symbol != wantedSymbol || e.Version != wantedVersion)
            continue;
        size_t end = std::u16string::npos;
        for (const std::u16string_view close : {u"</FORMDEFINITION>", u"</FDEF>"}) {
            if (const size_t at = upper.find(close, e.TagEnd); at != std::u16string::npos) {
                end = at + close.size();
                break;
            }
        }
        // An element whose closing tag is not found is passed over; a later one with the same
        // symbol and version may still serve.
        if (end == std::u16string::npos)
            continue;
        try {
            zerf2::TZerf2XMLParser parser;
            // The cut is wrapped in a root element with its own XML declaration, so it is read as
            // a document apart from whatever surrounded it in the text.
            parser.CheckXMLText(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><root>" +
                                text.substr(e.Start, end - e.Start) + u"</root>");
            pugi::xml_node node = parser.DocumentElement().first_child();
            while (node && node.type() != pugi::node_element)
                node = node.next_sibling();
            if (!node)
                continue;
            // The reader takes the long attribute names; a short one is given its long name.
            for (const auto& [longName, shortName] :
                 {std::pair{"SYMBOL", "S"}, std::pair{"VERSION", "V"}}) {
                if (node.attribute(longName))
                    continue;
                if (pugi::xml_attribute a = node.attribute(shortName))
                    node.append_attribute(longName).set_value(a.value());
            }
            auto* def = new zerf2::TZerf2FormulDefinition;
            // On success def passes to the caller, who must free it; a definition that refuses the
            // node is deleted and the loop goes on.
            if (def->LoadFromNode(parser, node))
                return def;
            delete def;
        } catch (const std::exception&) {
            // A text that does not read gives no definition; the next element is tried.
        }
    }
    return nullptr;
}

} // namespace vimo::formzoq
