/*
 * Converts text between UTF-8, UTF-16 and Windows-1250, guesses which encoding raw bytes are in,
 * and folds letter case. One table of the upper 128 bytes serves both directions of Windows-1250:
 * read by index when decoding, searched when encoding. The guess looks for a byte-order mark first
 * and otherwise runs the bytes through an incremental checker, whose verdict picks one of the two
 * decoders. The decoders and encoders replace what they cannot map instead of failing, so a caller
 * that must not lose characters has to test beforehand.
 */
#include "platform/TextCodec.h"

#include <array>
#include <cstdint>

namespace vimo {
namespace {

// Unicode code points of the bytes 0x80..0xFF of Windows-1250. The five bytes the code page
// leaves undefined map to the C1 control with the same number, as Windows itself does.
constexpr std::array<char16_t, 128> kCp1250High = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

constexpr char16_t kReplacement = 0xFFFD;

// Expects a code point up to U+10FFFF that is no surrogate, as nothing is checked here. The lead
// byte's high bits tell the length and each later byte carries six bits: U+20AC gives E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Beyond U+FFFF the 20 bits left after subtracting 0x10000 are split into two halves: U+1F600
// leaves 0xF600, which gives D83D DE00.
void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
        return;
    }
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
}

// The Windows-1250 byte of a UTF-16 unit, or -1 when there is none; the result is an int so that
// -1 stays apart from all 256 byte values. U+0141 stands at index 35 of the table and so gives
// 0xA3.
int cp1250ByteOf(char16_t c) noexcept {
    if (c < 0x80)
        return c;
    for (size_t i = 0; i < kCp1250High.size(); ++i)
        if (kCp1250High[i] == c)
            return static_cast<int>(0x80 + i);
    return -1;
}

// Case pairs of Latin Extended-A: most capitals are even with the small letter next; in
// U+0139..U+0148 and U+0179..U+017E the capitals are odd.
bool capitalIsOdd(char16_t c) noexcept {
    return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
}

} // namespace

// Decodes one sequence at a time. A bad one costs a single U+FFFD and a single byte, and reading
// resumes at the very next byte, so a valid character after a broken lead byte is kept. The
// cut-off ending E2 82 therefore gives two U+FFFD.
std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // The byte count is enough room: no sequence gives more UTF-16 units than it has bytes.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<uint8_t>(text[i]);
        if (b0 < 0x80) {
            out += static_cast<char16_t>(b0);
            ++i;
            continue;
        }
        size_t extra = 0;
        char32_t cp = 0;
        if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07;
        } else {
            out += kReplacement;
            ++i;
            continue;
        }
        // Settles that the whole sequence lies within the text before the loop reads ahead.
        bool ok = i + extra < text.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            const auto b = static_cast<uint8_t>(text[i + k]);
            ok = (b & 0xC0) == 0x80;
            cp = (cp << 6) | (b & 0x3F);
        }
        // The least code of each length: below it the form is overlong.
        constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        // C0 80 would decode to 0, below the least code 0x80 of two bytes, and is refused.
        // Surrogates are refused too, since in UTF-16 they could pair up into another character.
        if (!ok || cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += kReplacement;
            ++i;
            continue;
        }
        appendUtf16(out, cp);
        i += extra + 1;
    }
    return out;
}

// The state between bytes lives in the members, so a character may be split across two calls: C5
// at the end of one piece leaves FCode 5 and one byte due, and 82 at the start of the next
// completes U+0142. Once FBroken is set, it stays and further bytes are ignored.
void Utf8Check::Add(std::string_view bytes) noexcept {
    for (const char ch : bytes) {
        if (FBroken)
            return;
        const auto b = static_cast<uint8_t>(ch);
        if (FPending > 0) {
            if ((b & 0xC0) != 0x80) {
                FBroken = true;
                return;
            }
            FCode = (FCode << 6) | (b & 0x3F);
            // Overlong forms, surrogates and codes past U+10FFFF can be told only when the last
            // byte due has come in.
            if (--FPending == 0) {
                FBroken =
                    FCode < FLeast || FCode > 0x10FFFF || (FCode >= 0xD800 && FCode <= 0xDFFF);
                if (!FBroken) {
                    // The range test must come before the cast, which would otherwise cut U+10141
                    // down to U+0141 and count it as held.
                    const bool held =
                        FCode <= 0xFFFF && cp1250ByteOf(static_cast<char16_t>(FCode)) >= 0;
                    (held ? FInsideCp1250 : FOutsideCp1250) = true;
                }
            }
            continue;
        }
        if (b < 0x80)
            continue;
        // Set before the lead byte is judged, so it has meaning for the encoding guess only
        // together with WellFormed().
        FMultiByte = true;
        if ((b & 0xE0) == 0xC0) {
            FPending = 1;
            FCode = b & 0x1F;
            FLeast = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            FPending = 2;
            FCode = b & 0x0F;
            FLeast = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            FPending = 3;
            FCode = b & 0x07;
            FLeast = 0x10000;
        } else {
            FBroken = true;
        }
    }
}

// A high surrogate followed by a low one becomes one code point: D83D DE00 gives U+1F600. A
// surrogate without its partner becomes U+FFFD, as it has no valid UTF-8 form.
std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::u16string cp1250ToUtf16(std::string_view bytes) {
    std::u16string out;
    cp1250ToUtf16(bytes, out);
    return out;
}

void cp1250ToUtf16(std::string_view bytes, std::u16string& out) {
    // One unit per byte, so the size is exact and the loop overwrites whatever out held before.
    out.resize(bytes.size());
    char16_t* to = out.data();
    for (const char ch : bytes) {
        const auto b = static_cast<uint8_t>(ch);
        *to++ = b < 0x80 ? static_cast<char16_t>(b) : kCp1250High[b - 0x80];
    }
}

std::u16string textOfBytes(std::string_view bytes) {
    // With a byte-order mark the encoding is settled and no guess is made.
    const bool little = bytes.starts_with("\xFF\xFE");
    if (little || bytes.starts_with("\xFE\xFF")) {
        std::u16string text;
        text.reserve(bytes.size() / 2);
        // Starts behind the mark; an odd last byte is dropped. The bytes FF FE 41 01 give U+0141.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const auto lo = static_cast<uint8_t>(bytes[little ? i : i + 1]);
            const auto hi = static_cast<uint8_t>(bytes[little ? i + 1 : i]);
            text += static_cast<char16_t>(lo | (hi << 8));
        }
        return text;
    }
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return utf8ToUtf16(bytes.substr(3));
    Utf8Check check;
    check.Add(bytes);
    // Plain ASCII takes the Windows-1250 branch, with the same text as result.
    return check.TakenAsUtf8() ? utf8ToUtf16(bytes) : cp1250ToUtf16(bytes);
}

// Works by UTF-16 units, so a character beyond U+FFFF becomes two question marks.
std::string utf16ToCp1250(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        const int b = cp1250ByteOf(c);
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

bool isCp1250Representable(std::u16string_view text) noexcept {
    for (char16_t c : text)
        if (cp1250ByteOf(c) < 0)
            return false;
    return true;
}

// Must agree with the entries of kCp1250High that hold C1 controls.
bool isCp1250UndefinedByte(unsigned char byte) noexcept {
    return byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98;
}

// In Latin-1 the small letter lies 32 above its capital, except that 0xD7 is the multiplication
// sign. In Latin Extended-A parity decides: U+0104 is even where capitals are even and becomes
// U+0105, while U+017C is even where capitals are odd and stays.
char16_t toLowerPl(char16_t c) noexcept {
    if (c >= u'A' && c <= u'Z')
        return static_cast<char16_t>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<char16_t>(c + 32);
    if (c >= 0x100 && c <= 0x17F && (c % 2 == 1) == capitalIsOdd(c))
        return static_cast<char16_t>(c + 1);
    return c;
}

// The mirror of toLowerPl: 0xF7 is the division sign, and 0xFF is left out because its capital
// does not lie 32 below.
char16_t toUpperPl(char16_t c) noexcept {
    if (c >= u'a' && c <= u'z')
        return static_cast<char16_t>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<char16_t>(c - 32);
    if (c >= 0x101 && c <= 0x17F && (c % 2 == 1) != capitalIsOdd(c))
        return static_cast<char16_t>(c - 1);
    return c;
}

std::u16string toLowerPl(std::u16string_view text) {
    std::u16string out(text);
    for (auto& c : out)
        c = toLowerPl(c);
    return out;
}

std::u16string toUpperPl(std::u16string_view text) {
    std::u16string out(text);
    for (auto& c : out)
        c = toUpperPl(c);
    return out;
}

// Comparing lengths first is sound because folding maps one unit to one unit.
bool sameTextPl(std::u16string_view a, std::u16string_view b) noexcept {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && toUpperPl(a[i]) != toUpperPl(b[i]))
            return false;
    return true;
}

// Unlike in sameTextPl, "Ł" and "ł" differ here.
bool sameTextAscii(std::u16string_view a, std::u16string_view b) noexcept {
    if (a.size() != b.size())
        return false;
    const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

} // namespace vimo
