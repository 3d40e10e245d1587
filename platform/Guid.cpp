/*
 * Converts GUIDs between their braced text and the binary form. Parsing first checks the length
 * and the punctuation, then reads the hex digits at fixed positions; the throwing and UTF-16 forms
 * build on the one that answers false.
 */
#include "platform/Guid.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <cstdio>

namespace vimo {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The caller ensures that pos + digits lies within the text, as no bound is checked here. Each
// digit shifts the sum by 16, so "1F" gives 1 * 16 + 15 = 31.
bool readHex(std::string_view text, size_t pos, size_t digits, uint64_t& out) {
    out = 0;
    for (size_t i = 0; i < digits; ++i) {
        int v = hexValue(text[pos + i]);
        if (v < 0)
            return false;
        out = out * 16 + static_cast<uint64_t>(v);
    }
    return true;
}

} // namespace

bool tryParseGuid(std::string_view text, TGUID& out) noexcept {
    // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
    if (text.size() != 38 || text[0] != '{' || text[37] != '}' || text[9] != '-' ||
        text[14] != '-' || text[19] != '-' || text[24] != '-')
        return false;
    uint64_t v = 0;
    TGUID g;
    if (!readHex(text, 1, 8, v))
        return false;
    g.D1 = static_cast<uint32_t>(v);
    if (!readHex(text, 10, 4, v))
        return false;
    g.D2 = static_cast<uint16_t>(v);
    if (!readHex(text, 15, 4, v))
        return false;
    g.D3 = static_cast<uint16_t>(v);
    // The positions step over the hyphen at 24, which parts the first two bytes from the last six.
    const size_t bytePos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        if (!readHex(text, bytePos[i], 2, v))
            return false;
        g.D4[i] = static_cast<uint8_t>(v);
    }
    // Assigned only after every digit was read, so a refused text leaves the caller's value as it
    // was.
    out = g;
    return true;
}

TGUID parseGuid(std::string_view text) {
    TGUID g;
    if (!tryParseGuid(text, g))
        throw PolishError("Nieprawidłowy identyfikator GUID: \"" + std::string(text) + "\".");
    return g;
}

TGUID parseGuid(std::u16string_view text) { return parseGuid(utf16ToUtf8(text)); }

std::string formatGuid(const TGUID& g) {
    // The text takes 38 characters, and one more for the closing zero.
    char buf[39];
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(g.D1), g.D2, g.D3, g.D4[0], g.D4[1], g.D4[2], g.D4[3],
                  g.D4[4], g.D4[5], g.D4[6], g.D4[7]);
    return buf;
}

std::u16string formatGuidU16(const TGUID& g) { return utf8ToUtf16(formatGuid(g)); }

} // namespace vimo
