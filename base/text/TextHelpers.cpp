/*
 * Formats numbers and short texts and looks up code tables, for modules that call it through plain
 * C functions. The Roman numeral and the two text exports convert their arguments, call the
 * matching function in vimo and hand its result back. The three code-table exports ask
 * builtinCodeTable first and turn to resourceCodeLines only when that gives null. Every export
 * runs its body inside guardExport or guardExportVoid.
 */
#include "base/text/TextHelpers.h"

#include "base/text/CodeTables.h"
#include "platform/Export.h"
#include "platform/TextTrim.h"

#include <cstdlib>
#include <cstring>

namespace vimo {
namespace {

// Texts pass through the single-byte short strings of the original interface.
constexpr size_t kShortLimit = 255;

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool isOneOf(char16_t c, std::u16string_view set) {
    return set.find(c) != std::u16string_view::npos;
}

std::u16string withoutChars(std::u16string_view text, std::u16string_view set, size_t from = 0) {
    std::u16string out(text.substr(0, from));
    for (size_t i = from; i < text.size(); ++i)
        if (!isOneOf(text[i], set))
            out += text[i];
    return out;
}

// The first from characters are copied whatever they are and only the rest is filtered; telephone
// relies on this to keep the dash after the area code.
std::u16string digitsOnly(std::u16string_view text, size_t from = 0) {
    std::u16string out(text.substr(0, from));
    for (size_t i = from; i < text.size(); ++i)
        if (isDigit(text[i]))
            out += text[i];
    return out;
}

// Splits off an area code only when the text starts with a bracket, dash, slash or 0, or held
// "+48"; otherwise just the digits remain. "(22) 123-45-67" loses its bracket, the ")" at index 2
// becomes "-", areaEnd is 3, and the result is "22-1234567".
std::u16string telephone(std::u16string s) {
    s.erase(0, s.find_first_not_of(u' ') == std::u16string::npos ? s.size()
                                                                 : s.find_first_not_of(u' '));
    if (s.empty())
        return s;
    bool international = false;
    if (const auto at = s.find(u"+48"); at != std::u16string::npos) {
        s.erase(at, 3);
        international = true;
        if (!s.empty() && isOneOf(s[0], u" (-/\\"))
            s.erase(0, 1);
    }
    size_t areaEnd = 0;
    if (!s.empty() && (isOneOf(s[0], u"(-/0[") || international)) {
        // A number given with +48 gets the 0 before its area code: "+48 22 1234567" becomes "022
        // 1234567" here and "022-1234567" at the end.
        if (international && s[0] >= u'1' && s[0] <= u'9')
            s.insert(0, 1, u'0');
        if (isOneOf(s[0], u"(-["))
            s.erase(0, 1);
        constexpr std::u16string_view kEnds = u" )-/\\]";
        auto at = s.find_first_of(kEnds, 1);
        // A separator right after the first character does not end the area code, so it is dropped
        // and the search repeated: "0-22 1234567" gives "022-1234567".
        while (at == 1) {
            s.erase(1, 1);
            at = s.find_first_of(kEnds, 1);
        }
        if (at != std::u16string::npos) {
            s[at] = u'-';
            areaEnd = at + 1;
        } else {
            // With no separator left there is no area code to mark; the first character is kept as
            // it is, and the minimum covers a text that is now empty.
            areaEnd = std::min<size_t>(1, s.size());
        }
    }
    return digitsOnly(s, areaEnd);
}

std::u16string leadingCode(std::u16string_view code) {
    // For a code of blanks alone the search gives npos, which the minimum turns into the size, so
    // substr yields an empty text instead of throwing.
    std::u16string c =
        std::u16string(code.substr(std::min(code.size(), code.find_first_not_of(u' '))));
    if (!c.empty() && c[0] == u'-')
        c.clear();
    return c;
}

std::u16string afterFirstEquals(const std::u16string& line) {
    const auto eq = line.find(u'=');
    return eq == std::u16string::npos ? std::u16string() : line.substr(eq + 1);
}

} // namespace

// Each decimal digit picks its numeral from a table, and the thousands are repeated M's without an
// upper limit: 1994 gives M, CM, XC, IV. The early return also keeps negative remainders from
// indexing the tables.
std::u16string intToRoman(int32_t n) {
    if (n <= 0)
        return {};
    static constexpr std::u16string_view kOnes[] = {u"",  u"I",  u"II",  u"III",  u"IV",
                                                    u"V", u"VI", u"VII", u"VIII", u"IX"};
    static constexpr std::u16string_view kTens[] = {u"",  u"X",  u"XX",  u"XXX",  u"XL",
                                                    u"L", u"LX", u"LXX", u"LXXX", u"XC"};
    static constexpr std::u16string_view kHundreds[] = {u"",  u"C",  u"CC",  u"CCC",  u"CD",
                                                        u"D", u"DC", u"DCC", u"DCCC", u"CM"};
    std::u16string out(static_cast<size_t>(n / 1000), u'M');
    out += kHundreds[(n / 100) % 10];
    out += kTens[(n / 10) % 10];
    out += kOnes[n % 10];
    return out;
}

std::u16string formatujTekst(int32_t kind, std::u16string_view input) {
    // Kinds 1 to 6 work on at most 255 characters; an unknown kind returns the whole input, uncut.
    std::u16string text(input.substr(0, kShortLimit));
    switch (kind) {
    case 1:
        return digitsOnly(text);
    case 2: {
        text = withoutChars(text, u" ");
        for (auto& c : text)
            if (c == u'-' || c == u'.')
                c = u'/';
        return text;
    }
    case 3:
        // The 9th character goes only when it is not a digit: "12345678-90" becomes "1234567890".
        if (text.size() > 8 && !isDigit(text[8]))
            text.erase(8, 1);
        return withoutChars(text, u" ");
    case 4:
        return telephone(text);
    case 5:
        return withoutChars(text, u" -./");
    case 6: {
        text = trimmedSpaces(text);
        size_t firstOther = 0;
        while (firstOther < text.size() && isDigit(text[firstOther]))
            ++firstOther;
        // "7a" has its first non-digit at index 1, so two spaces go in front and the letter lands
        // at index 3. A text of digits alone is left unpadded.
        if (firstOther < text.size() && firstOther < 3)
            text.insert(0, 3 - firstOther, u' ');
        return text;
    }
    default:
        return std::u16string(input);
    }
}

std::string formatTekst(std::string_view s, uint8_t index, uint8_t last) {
    int start = index;
    int count = int(last) - int(index) + 1;
    // Positions count from 1, so an Index of 0 loses the place before the text: 0..3 gives a count
    // of 4, cut to 3, and the first three characters. A Last past the end is cut by substr.
    if (start < 1) {
        count += start - 1;
        start = 1;
    }
    if (count <= 0 || start > static_cast<int>(s.size()))
        return {};
    return std::string(s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count)));
}

} // namespace vimo

using namespace vimo;

BSTR IntToRoman(int32_t N) {
    return guardExport<BSTR>(nullptr, [&] { return allocBstr(intToRoman(N)); });
}

BSTR FormatujTekst(int32_t Kind, const char16_t* Text, uint8_t* Ok) {
    return guardExport<BSTR>(nullptr, [&] {
        BSTR result = allocBstr(formatujTekst(Kind, bstrView(Text)));
        // Set only once the result is made, so an exception before this leaves *Ok untouched.
        if (Ok)
            *Ok = 1;
        return result;
    });
}

void FormatTekst(const uint8_t* S, uint8_t Index, uint8_t Last, uint8_t* Result) {
    guardExportVoid([&] {
        if (!Result)
            return;
        const std::string_view s =
            S ? std::string_view(reinterpret_cast<const char*>(S + 1), S[0]) : std::string_view();
        const std::string part = formatTekst(s, Index, Last);
        // The part comes from at most 255 bytes, so its length fits the length byte. It is a copy,
        // which lets Result be the same buffer as S.
        Result[0] = static_cast<uint8_t>(part.size());
        std::memcpy(Result + 1, part.data(), part.size());
    });
}

char16_t* DajTabWyboru(int32_t Kind) {
    return guardExport<char16_t*>(nullptr, [&]() -> char16_t* {
        std::u16string text;
        if (const auto* rows = builtinCodeTable(Kind)) {
            for (const auto& row : *rows)
                text += codeRowLine(row) + u"\r\n";
        } else {
            for (const auto& line : resourceCodeLines(Kind))
                text += line + u"\r\n";
        }
        if (text.empty())
            return nullptr;
        // calloc because the caller releases the block with free(); the extra zeroed element is
        // the terminator.
        auto* block = static_cast<char16_t*>(std::calloc(text.size() + 1, sizeof(char16_t)));
        if (block)
            std::memcpy(block, text.data(), text.size() * sizeof(char16_t));
        return block;
    });
}

uint8_t CzyJestKod(int32_t Kind, const char16_t* Code) {
    return guardExport<uint8_t>(0, [&]() -> uint8_t {
        const std::u16string_view code = bstrView(Code);
        if (const auto* rows = builtinCodeTable(Kind)) {
            for (const auto& row : *rows)
                if (leadingCode(row.code) == code)
                    return 1;
            // A built-in table settles the answer: the resource lines are not tried when it lacks
            // the code.
            return 0;
        }
        for (const auto& line : resourceCodeLines(Kind))
            if (leadingCode(afterFirstEquals(line)) == code)
                return 1;
        return 0;
    });
}

BSTR DajOpisKodu(int32_t Kind, const char16_t* Code) {
    return guardExport<BSTR>(nullptr, [&]() -> BSTR {
        const std::u16string_view code = bstrView(Code);
        if (const auto* rows = builtinCodeTable(Kind)) {
            // Codes are compared whole here, without leadingCode, so leading blanks and a leading
            // "-" count, unlike in CzyJestKod.
            for (const auto& row : *rows)
                if (row.code == code)
                    return allocBstr(row.description);
            return allocBstr(u"");
        }
        for (const auto& line : resourceCodeLines(Kind))
            if (line.find(u'=') != std::u16string::npos && afterFirstEquals(line) == code)
                return allocBstr(line.substr(0, line.find(u'=')));
        return allocBstr(u"");
    });
}
