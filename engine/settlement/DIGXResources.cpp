/*
 * Looks up packed definitions by name in a table and turns their stored bytes into lines of text.
 * DIGXLines cuts off the header, Inflate unpacks the rest under a size limit and TextOf chooses
 * the encoding. FindDIGXResource hands out a view of the table's own bytes, so a stored definition
 * is not copied before it is unpacked.
 */
#include "engine/settlement/DIGXResources.h"

#include "engine/settlement/HandOverText.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"
#include "platform/ZlibInflate.h"

namespace vimo::efiling {

namespace {

constexpr size_t kHeaderSize = 11; // "zipdeflate:"

bool SameName(std::u16string_view a, const char* b) {
    size_t i = 0;
    // Only the ASCII letters a to z are folded. The loop ends at the shorter name, so the final
    // test is what tells PIT2 from PIT28.
    for (; i < a.size() && b[i]; ++i) {
        char16_t x = a[i], y = char16_t(static_cast<unsigned char>(b[i]));
        if (x >= u'a' && x <= u'z')
            x = char16_t(x - 32);
        if (y >= u'a' && y <= u'z')
            y = char16_t(y - 32);
        if (x != y)
            return false;
    }
    return i == a.size() && !b[i];
}

std::u16string Utf16le(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size() / 2);
    // A unit needs two bytes, so an odd last byte is dropped.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += char16_t(static_cast<unsigned char>(bytes[i]) |
                         static_cast<unsigned char>(bytes[i + 1]) << 8);
    return text;
}

std::u16string Utf16be(std::string_view bytes) {
    std::u16string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += char16_t(static_cast<unsigned char>(bytes[i]) << 8 |
                         static_cast<unsigned char>(bytes[i + 1]));
    return text;
}

// Text by its byte-order mark; without one, Windows-1250.
std::u16string TextOf(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return utf8ToUtf16(bytes.substr(3));
    if (bytes.substr(0, 2) == "\xFF\xFE")
        return Utf16le(bytes.substr(2));
    if (bytes.substr(0, 2) == "\xFE\xFF")
        return Utf16be(bytes.substr(2));
    // Line reading stops at a zero byte, so UTF-16 text read this way gives at most one line
    // and is then read again as UTF-16.
    return cp1250ToUtf16(bytes.substr(0, bytes.find('\0')));
}

} // namespace

std::optional<std::string_view> FindDIGXResource(std::u16string_view pName) {
    for (const TDIGXResource* r = DIGXResourceTable(); r->Name; ++r)
        if (SameName(pName, r->Name))
            return std::string_view(reinterpret_cast<const char*>(r->Data), r->Size);
    return std::nullopt;
}

std::u16string DIGXAlternativeSymbol(std::u16string_view pName) {
    auto up = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    // Has to come before the test for a single P, or PIT28 would turn into PITIT28.
    if (pName.size() >= 3 && up(pName[0]) == u'P' && up(pName[1]) == u'I' && up(pName[2]) == u'T')
        return std::u16string(pName.substr(0, 1)) + std::u16string(pName.substr(3));
    if (!pName.empty() && up(pName[0]) == u'P')
        return std::u16string(pName.substr(0, 1)) + u"IT" + std::u16string(pName.substr(1));
    return std::u16string(pName);
}

std::string Inflate(std::string_view pPacked, size_t pMaxSize) {
    std::string out;
    switch (inflateZlibStreamWithin(pPacked, out, pMaxSize)) {
    case TInflateResult::Ok:
        return out;
    case TInflateResult::TooLarge:
        // The limit is rounded up to whole megabytes for the message: 16 MB shows as 16, one byte
        // more as 17.
        throw PolishError(u"Dane spakowane po rozpakowaniu przekraczają dopuszczalny rozmiar " +
                          utf8ToUtf16(std::to_string((pMaxSize + (1u << 20) - 1) >> 20)) + u" MB.");
    case TInflateResult::Damaged:
        break;
    }
    throw PolishError("Uszkodzony strumień danych spakowanych.");
}

std::vector<std::u16string> DIGXLines(std::string_view pStored) {
    if (pStored.size() < kHeaderSize)
        return splitLines(TextOf(pStored));
    const std::string inflated = Inflate(pStored.substr(kHeaderSize));
    auto lines = splitLines(TextOf(inflated));
    // Unmarked UTF-16LE such as 41 00 42 00 is cut by TextOf at its first zero byte, leaving just
    // "A". Too few lines is therefore the sign to read the inflated bytes again, two at a time.
    if (lines.size() < 2)
        lines = splitLines(Utf16le(inflated));
    return lines;
}

} // namespace vimo::efiling
