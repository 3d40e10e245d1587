/*
 * Turns a filed declaration and its receipt into numbered text lines, with ReadUPOFields driving
 * the other functions. Receipt values are found by exact tag after the entities are decoded,
 * whereas declaration values go through a scan of opening tags that tolerates differing namespace
 * prefixes. The office name comes from a search in the schema text. Lookups run on an upper-case
 * copy and cut the result out of the original by the same positions, so toUpperPl has to keep the
 * length of the text. No state is kept between calls.
 */
#include "engine/settlement/UPOReader.h"

#include "engine/settlement/HandOverText.h"

#include "platform/TextCodec.h"
#include "platform/TextLines.h"
#include "platform/TextTrim.h"

#include <optional>

namespace vimo::efiling {
namespace upo {
namespace {

constexpr size_t npos = std::u16string::npos;

// The search resumes behind the inserted text, so a replacement is never itself replaced and a to
// that contains from cannot loop. The from text must not be empty.
void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
    size_t at = 0;
    while ((at = text.find(from, at)) != npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

// Gives -1 for a character that is no hexadecimal digit, which lets the caller leave such a
// sequence undecoded.
int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Polish letters with diacritics do not count here, so WrapReceiptText may end a piece right after
// one.
bool IsAsciiAlnum(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// A whole UTF-8 sequence of two to five bytes starts at i.
bool Utf8SequenceAt(const std::string& bytes, size_t i) {
    // Plain char may be signed, in which case bytes from 0x80 up would be negative and miss every
    // range below.
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    size_t follow = 0;
    if (lead >= 0xC0 && lead <= 0xDF)
        follow = 1;
    else if (lead >= 0xE0 && lead <= 0xEF)
        follow = 2;
    else if (lead >= 0xF0 && lead <= 0xF7)
        follow = 3;
    else if (lead >= 0xF8 && lead <= 0xFB)
        follow = 4;
    else
        return false;
    // The last following byte must still lie inside the text; a sequence cut off at the end does
    // not count.
    if (i + follow >= bytes.size())
        return false;
    for (size_t k = 1; k <= follow; ++k) {
        const unsigned char c = static_cast<unsigned char>(bytes[i + k]);
        if (c < 0x80 || c > 0xBF)
            return false;
    }
    return true;
}

// ---- elements of the declaration, whatever their namespace prefix ---------------------------

struct Tag {
    size_t open = 0;         // the "<"
    size_t contentStart = 0; // after the ">"
    std::u16string name;     // as written, prefix included
    // Everything between the name and the closing bracket, including the final slash of an empty
    // element.
    std::u16string attributes;
    bool empty = false; // "<x/>"
};

// Reads an opening tag at the given bracket. Closing tags, processing instructions, comments, a
// bracket with no name after it and a tag that is never closed all give nullopt, so the scan can
// offer every bracket it meets.
std::optional<Tag> TagAt(std::u16string_view text, size_t open) {
    if (open + 1 >= text.size())
        return std::nullopt;
    const char16_t first = text[open + 1];
    if (first == u'/' || first == u'?' || first == u'!')
        return std::nullopt;
    size_t end = open + 1;
    while (end < text.size() && !IsBlank(text[end]) && text[end] != u'>' && text[end] != u'/')
        ++end;
    const size_t close = text.find(u'>', end);
    if (close == npos || end == open + 1)
        return std::nullopt;
    Tag tag;
    tag.open = open;
    tag.contentStart = close + 1;
    tag.name = std::u16string(text.substr(open + 1, end - open - 1));
    tag.attributes = std::u16string(text.substr(end, close - end));
    tag.empty = close > open && text[close - 1] == u'/';
    return tag;
}

std::u16string LocalPart(std::u16string_view name) {
    const size_t colon = name.find(u':');
    return std::u16string(colon == npos ? name : name.substr(colon + 1));
}

bool HasPrefix(std::u16string_view name) {
    return name.find(u':') != npos;
}

// The content of an element found by its opening tag: up to the closing tag of the same name
// that matches it, counting nested elements of that name.
std::u16string ContentOf(std::u16string_view text, std::u16string_view upper, const Tag& tag) {
    if (tag.empty)
        return {};
    const std::u16string name = toUpperPl(tag.name);
    const std::u16string opening = u"<" + name;
    const std::u16string closing = u"</" + name;
    // Starts at 1 for the element itself. With one nested element of the same name, depth rises to
    // 2, the first closing tag lowers it to 1 and the second to 0, which ends the content.
    int depth = 1;
    size_t at = tag.contentStart;
    while (true) {
        const size_t close = upper.find(closing, at);
        // An element that is never closed yields the rest of the text.
        if (close == npos)
            return std::u16string(text.substr(tag.contentStart));
        size_t open = upper.find(opening, at);
        while (open != npos && open < close) {
            const size_t after = open + opening.size();
            // The name has to end here, otherwise a longer name with the same beginning, such as
            // Podmiot10 for Podmiot1, would raise the depth.
            if (after < upper.size() && (upper[after] == u'>' || IsBlank(upper[after])))
                ++depth;
            open = upper.find(opening, after);
        }
        if (--depth == 0)
            return std::u16string(text.substr(tag.contentStart, close - tag.contentStart));
        at = close + closing.size();
    }
}

// The tolerant lookup of a declaration element: the name as written; else the same local name
// under any prefix; else the local name without a prefix. With filters, each filter text must
// occur in the opening tag's attributes (compared in upper case).
std::optional<std::u16string> DeclarationElement(std::u16string_view text, std::u16string_view name,
                                                 std::u16string_view filter = {}) {
    const std::u16string upper = toUpperPl(text);
    const std::u16string wanted = toUpperPl(name);
    const std::u16string local = LocalPart(wanted);
    const std::u16string upperFilter = toUpperPl(filter);
    // Collected once in document order, because up to three passes go over the same tags.
    std::vector<Tag> tags;
    for (size_t at = text.find(u'<'); at != npos; at = text.find(u'<', at + 1))
        if (auto tag = TagAt(text, at))
            tags.push_back(std::move(*tag));
    auto matches = [&](int strategy, const Tag& tag) {
        const std::u16string tagName = toUpperPl(tag.name);
        switch (strategy) {
        case 0:
            return tagName == wanted;
        case 1:
            return HasPrefix(tagName) && LocalPart(tagName) == local;
        default:
            return !HasPrefix(tagName) && tagName == local;
        }
    };
    // The strategy is the outer loop, so an exact name late in the text wins over a looser match
    // earlier. Within one strategy the first tag wins. Looking for "Rok" takes a bare Rok if there
    // is one, otherwise Rok under some prefix.
    for (int strategy = 0; strategy < 3; ++strategy)
        for (const Tag& tag : tags)
            if (matches(strategy, tag) &&
                (upperFilter.empty() || toUpperPl(tag.attributes).find(upperFilter) != npos))
                return ContentOf(text, upper, tag);
    // Nullopt means the element is absent, while an empty text means it is present without
    // content; TaxpayerName chooses its branches by this difference.
    return std::nullopt;
}

std::u16string DeclarationValue(std::u16string_view text, std::u16string_view name) {
    return DeclarationElement(text, name).value_or(u"");
}

std::u16string PersonName(std::u16string_view person, std::u16string_view prefix) {
    const std::u16string p(prefix);
    // Trimming drops the joining space when one part is missing, and leaves an empty text when
    // both are, which TaxpayerName takes as the sign to try another prefix.
    return trimmed(DeclarationValue(person, p + u"ImiePierwsze") + u" " +
                   DeclarationValue(person, p + u"Nazwisko"));
}

// Looks first for a Podmiot1 that carries a role attribute, then for one without that condition,
// and inside it prefers a natural person to an organisation. Without a subject the name is empty.
std::u16string TaxpayerName(std::u16string_view declaration) {
    std::optional<std::u16string> subject = DeclarationElement(declaration, u"Podmiot1", u"rola=");
    if (!subject || subject->empty())
        subject = DeclarationElement(declaration, u"Podmiot1");
    if (!subject)
        return {};
    std::u16string name;
    if (auto person = DeclarationElement(*subject, u"tns:OsobaFizyczna")) {
        name = PersonName(*person, u"tns:");
        if (name.empty())
            name = PersonName(*person, u"etd:");
    } else if (auto body = DeclarationElement(*subject, u"tns:OsobaNiefizyczna")) {
        name = DeclarationValue(*body, u"tns:PelnaNazwa");
        // Unlike PersonName, this value is not trimmed yet, so a name of blanks alone has to be
        // recognised as missing here.
        if (trimmed(name).empty())
            name = DeclarationValue(*body, u"etd:PelnaNazwa");
    }
    const struct {
        const char16_t* person;
        const char16_t* body;
        const char16_t* prefix;
    } fallbacks[] = {{u"etd:OsobaFizyczna", u"etd:OsobaNiefizyczna", u"etd:"},
                     {u"OsobaFizyczna", u"OsobaNiefizyczna", u""}};
    // These alternatives run in order and stop as soon as a name has been found.
    for (const auto& f : fallbacks) {
        if (!name.empty())
            break;
        if (auto person = DeclarationElement(*subject, f.person))
            name = PersonName(*person, f.prefix);
        else if (auto body = DeclarationElement(*subject, f.body))
            name = DeclarationValue(*body, std::u16string(f.prefix) + u"PelnaNazwa");
    }
    return name;
}

// Reads only inside the header, so elements of the same name elsewhere are not taken. Year 2023
// with month 04 gives "2023-04"; a month takes precedence over a quarter, and with neither the
// year stands alone.
std::u16string Period(std::u16string_view declaration) {
    const std::u16string header = DeclarationValue(declaration, u"Naglowek");
    std::u16string period = DeclarationValue(header, u"Rok");
    const std::u16string month = DeclarationValue(header, u"Miesiac");
    const std::u16string quarter = DeclarationValue(header, u"Kwartal");
    if (!month.empty())
        period += u"-" + month;
    else if (!quarter.empty())
        period += u"-" + quarter;
    return period;
}

} // namespace

std::u16string DecodeReceiptText(std::u16string_view pText) {
    std::u16string text(pText);
    ReplaceAll(text, u"&nbsp;", u" ");
    // Ampersands are decoded before quotes and angle brackets, so a bracket that was escaped twice
    // is still resolved in this one run.
    ReplaceAll(text, u"&amp;", u"&");
    ReplaceAll(text, u"&quot;", u"\"");
    ReplaceAll(text, u"&lt;", u"<");
    ReplaceAll(text, u"&gt;", u">");
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The sequence takes six characters, i to i + 5. For "&#x41;" the digits 4 and 1 give 65,
        // the letter A; i then moves on by 5 and the loop's own step passes the semicolon.
        // Anything malformed is copied character by character.
        if (text.compare(i, 3, u"&#x") == 0 && i + 5 < text.size() && text[i + 5] == u';') {
            const int hi = HexDigit(text[i + 3]), lo = HexDigit(text[i + 4]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char16_t>(hi * 16 + lo);
                i += 5;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The opening tag must have no attributes to be found. A missing tag, or a closing tag that stands
// before the opening one, gives an empty text, the same as an empty element.
std::u16string ReceiptElement(std::u16string_view pText, std::u16string_view pName) {
    const std::u16string upper = toUpperPl(pText);
    const std::u16string name = toUpperPl(pName);
    const std::u16string opening = u"<" + name + u">";
    const size_t open = upper.find(opening);
    const size_t close = upper.find(u"</" + name + u">");
    if (open == npos || close == npos)
        return {};
    const size_t start = open + opening.size();
    return close > start ? std::u16string(pText.substr(start, close - start)) : std::u16string();
}

// One complete multi-byte sequence anywhere makes the whole text count as UTF-8. For example "ł"
// is the bytes C5 82, which Windows-1250 shows as "Ĺ‚"; turned back into these bytes, they decode
// to "ł" again.
std::u16string RepairUtf8(std::u16string_view pValue) {
    const std::string bytes = utf16ToCp1250(pValue);
    for (size_t i = 0; i < bytes.size(); ++i)
        if (Utf8SequenceAt(bytes, i))
            return utf8ToUtf16(bytes);
    return cp1250ToUtf16(bytes);
}

std::u16string WrapReceiptText(std::u16string_view pText, std::u16string_view pSeparator) {
    constexpr size_t kPiece = 150, kLookAhead = 10;
    std::u16string text(pText);
    ReplaceAll(text, u"<br>", u"\r\n");
    std::u16string out;
    for (const std::u16string& line : splitLines(text)) {
        size_t at = 0;
        // The body runs at least once, so an empty line still produces its line end.
        do {
            size_t length = std::min(kPiece, line.size() - at);
            const size_t cut = at + length;
            // Looks for the end of a word in the ten characters from the cut on and keeps the
            // character found with this piece. In a long line whose next blank is at index 153, k
            // is 3 and the piece has 154 characters. When none is found, the word is split at 150.
            for (size_t k = 0; k < kLookAhead && cut + k < line.size(); ++k)
                if (!IsAsciiAlnum(line[cut + k])) {
                    length += k + 1;
                    break;
                }
            out += line.substr(at, length);
            out += u"\r\n";
            at += length;
        } while (at < line.size());
    }
    // Done after the wrapping, so the length of the separator has no influence on where lines are
    // cut.
    if (!pSeparator.empty())
        ReplaceAll(out, u"\r\n", pSeparator);
    return out;
}

// Finds the code as a quoted value attribute and takes the first documentation text after it. When
// any of the three searches fails, the code itself is returned, so the field still shows
// something.
std::u16string OfficeName(std::u16string_view pSchema, std::u16string_view pCode) {
    const std::u16string upper = toUpperPl(pSchema);
    const size_t value = upper.find(u"VALUE=\"" + toUpperPl(pCode) + u"\"");
    if (value == npos)
        return std::u16string(pCode);
    const std::u16string_view opening = u"<XSD:DOCUMENTATION>";
    const size_t open = upper.find(opening, value);
    if (open == npos)
        return std::u16string(pCode);
    const size_t start = open + opening.size();
    const size_t close = upper.find(u"</XSD:DOCUMENTATION>", start);
    if (close == npos)
        return std::u16string(pCode);
    return RepairUtf8(cp1250ToUtf16(utf16ToCp1250(pSchema.substr(start, close - start))));
}

} // namespace upo

// Lines are appended in the order of the calls, not by number, so a reader has to go by the number
// before the equals sign. A value that is not found still gets its line, with nothing after the
// sign; only fields 7 to 10 can be absent.
bool ReadUPOFields(std::vector<std::u16string>& List, std::u16string_view XML,
                   std::u16string_view UPO, std::u16string_view KodyUS, std::u16string_view Extra,
                   bool Flag) {
    using namespace upo;
    std::u16string declaration(XML);
    // Line breaks are removed from the declaration before the lookups, so values taken from it,
    // such as the name, stay on one line.
    std::erase_if(declaration, [](char16_t c) { return c == u'\r' || c == u'\n'; });
    const std::u16string receipt = DecodeReceiptText(UPO);
    ReplaceAll(declaration, u"&nbsp;", u" ");
    ReplaceAll(declaration, u"&lt;", u"<");
    ReplaceAll(declaration, u"&gt;", u">");

    // A character zero (written in the receipt or as "&#x00;") is left out of a value: the
    // fields travel on as one comma text, which ends at it, and every later field would be
    // lost with it.
    auto add = [&](int number, std::u16string value) {
        std::erase(value, u'\0');
        List.push_back(utf8ToUtf16(std::to_string(number)) + u"=" + value);
    };
    auto element = [&](std::u16string_view name) { return ReceiptElement(receipt, name); };

    add(1, RepairUtf8(element(u"NazwaPodmiotuPrzyjmujacego")));
    add(2, element(u"NumerReferencyjny"));
    add(3, element(u"DataWplyniecia"));
    add(4, element(u"SkrotDokumentu"));
    add(5, element(u"SkrotZlozonejStruktury"));
    add(6, element(u"NazwaStrukturyLogicznej"));
    const struct {
        int number;
        const char16_t* nip;
        const char16_t* pesel;
    } identifiers[] = {{7, u"NIP1", u"PESEL1"}, {9, u"NIP2", u"PESEL2"}};
    // Each person fills a pair of fields, a label and a number, with NIP preferred to PESEL. If
    // only PESEL1 is given, field 7 is "Numer PESEL" and field 8 the number. With neither, both
    // lines are left out.
    for (const auto& id : identifiers) {
        if (std::u16string nip = element(id.nip); !nip.empty()) {
            add(id.number, u"Numer NIP");
            add(id.number + 1, nip);
        } else if (std::u16string pesel = element(id.pesel); !pesel.empty()) {
            add(id.number, u"Numer PESEL");
            add(id.number + 1, pesel);
        }
    }
    add(11, OfficeName(KodyUS, element(u"KodUrzedu")));
    add(12, element(u"StempelCzasu"));
    // ReceiptElement compares the prefix as well, so each of the two possible prefixes needs its
    // own lookup.
    std::u16string signedAt = element(u"xades:SigningTime");
    if (signedAt.empty())
        signedAt = element(u"etsi:SigningTime");
    add(13, signedAt);
    add(24, element(u"KodFormularza"));
    const std::u16string name = TaxpayerName(declaration);
    add(23, Flag ? RepairUtf8(name) : name);
    add(25, Period(declaration));
    add(21, RepairUtf8(element(u"NazwaPodmiotuPrzyjmujacego")));
    // Without a plain ns:upo element the whole decoded receipt becomes the printed text.
    std::u16string content = element(u"ns:upo");
    if (content.empty())
        content = receipt;
    // Repairing comes before wrapping, because it can turn several characters into one and the
    // line widths are counted in characters.
    add(22, WrapReceiptText(RepairUtf8(content), Extra));
    return !List.empty();
}

} // namespace vimo::efiling
