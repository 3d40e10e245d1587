/*
 * Converts between byte strings and UTF-16 in a code page chosen for the whole process: 1250, 1252
 * or UTF-8. One global variable holds the choice and each conversion reads it at the call, so a
 * switch affects all later conversions. It starts as UTF-8 and is switched to 1250 during static
 * initialisation; a scope object can force 1250 for a while.
 */
#include "base/formats/AnsiCodePage.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <array>

namespace vimo {
namespace {

// The bytes 0x80..0x9F of Windows-1252; the rest of the page is Latin-1. Undefined bytes map
// to the C1 control of the same number, as Windows does.
constexpr std::array<char16_t, 32> kCp1252C1 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// constinit sets the value before any dynamic initialiser runs, so it cannot overwrite the switch
// made below.
constinit uint32_t gAnsiCodePage = kCodePageUtf8;

std::u16string cp1252ToUtf16(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Byte 0x80 takes entry 0, the euro sign 0x20AC; bytes outside this range equal their code
        // point.
        out += (b >= 0x80 && b < 0xA0) ? kCp1252C1[b - 0x80] : static_cast<char16_t>(b);
    }
    return out;
}

std::string utf16ToCp1252(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char16_t c : text) {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
            continue;
        }
        // Stays a question mark for a character the page lacks; a surrogate pair gives two of
        // them.
        char byte = '?';
        for (size_t i = 0; i < kCp1252C1.size(); ++i)
            if (kCp1252C1[i] == c)
                byte = static_cast<char>(0x80 + i);
        out += byte;
    }
    return out;
}

// The unit's initialisation: the program's own code must find 1250 from its first line on.
const bool kSwitchedAtStart = (switchAnsiCodePageAtStart(systemAnsiCodePage()), true);

} // namespace

uint32_t systemAnsiCodePage() noexcept {
    return kCodePageUtf8;
}

uint32_t GetAnsiCodePage() noexcept {
    return gAnsiCodePage;
}

void SetAnsiCodePage(uint32_t codePage) {
    // A refused page throws before the assignment, so the current one stays.
    if (codePage != kCodePageCentralEurope && codePage != kCodePageWestEurope &&
        codePage != kCodePageUtf8)
        throw PolishError("Nieobsługiwana strona kodowa " + std::to_string(codePage) + ".");
    gAnsiCodePage = codePage;
}

void switchAnsiCodePageAtStart(uint32_t systemCodePage) {
    (void)kSwitchedAtStart;
    if (systemCodePage != kCodePageCentralEurope)
        SetAnsiCodePage(kCodePageCentralEurope);
}

std::u16string ansiToUnicode(std::string_view bytes) {
    switch (gAnsiCodePage) {
    case kCodePageWestEurope:
        return cp1252ToUtf16(bytes);
    case kCodePageUtf8:
        return utf8ToUtf16(bytes);
    // Only 1250 is left here, as SetAnsiCodePage lets no fourth value in.
    default:
        return cp1250ToUtf16(bytes);
    }
}

std::string unicodeToAnsi(std::u16string_view text) {
    switch (gAnsiCodePage) {
    case kCodePageWestEurope:
        return utf16ToCp1252(text);
    case kCodePageUtf8:
        return utf16ToUtf8(text);
    default:
        return utf16ToCp1250(text);
    }
}

Cp1250Scope::Cp1250Scope() : previous_(gAnsiCodePage) {
    gAnsiCodePage = kCodePageCentralEurope;
}

// Puts back the page found when the scope began, so nested scopes unwind in turn; a page set in
// between is dropped.
Cp1250Scope::~Cp1250Scope() {
    gAnsiCodePage = previous_;
}

} // namespace vimo
