/*
 * Loads text resources that may be stored packed, and offers the zlib unpacking and text decoding
 * steps on their own too. LoadRCDataStrings finds the entry, inflates it if it starts with the
 * packed mark, decodes the bytes and splits them into lines. Unpacking is bounded by a size limit,
 * and its three outcomes reach callers as an enum, a bool or an exception, depending on the
 * function chosen.
 */
#include "desktop/lib/TextResources.h"

#include "desktop/lib/AppLog.h"
#include "desktop/lib/formats/AnsiCodePage.h"
#include "desktop/lib/formats/TextLines.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <zlib.h>

namespace vimo {
namespace {

// LoadRCDataStrings cuts off these four bytes by a literal 4, so a mark of another length needs a
// change there too.
constexpr std::string_view kPackedMark("ziP\x01", 4);

char16_t upperAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

std::u16string resourceName(std::u16string_view name) {
    std::u16string s(name);
    // Just the first dot is replaced: "a.b.c" becomes "a_b.c".
    if (const size_t dot = s.find(u'.'); dot != std::u16string::npos)
        s[dot] = u'_';
    return s;
}

// The dot is replaced in the wanted name alone, so an entry that has a dot in that place is not
// matched.
const RcDataEntry* findExact(std::u16string_view name, const ResourceModule* module) {
    const ResourceModule& m = module ? *module : programResources();
    const std::u16string wanted = resourceName(name);
    for (const RcDataEntry* e = m.entries; e && e->name; ++e) {
        const std::string_view candidate(e->name);
        if (candidate.size() != wanted.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < wanted.size() && same; ++i)
            same = upperAscii(wanted[i]) ==
                   upperAscii(static_cast<char16_t>(static_cast<unsigned char>(candidate[i])));
        if (same)
            return e;
    }
    return nullptr;
}

} // namespace

TInflateResult inflateZlibStreamWithin(std::string_view packed, std::string& out, size_t maxSize) {
    // zlib counts its input in 32-bit pieces: a longer stream is not one we make or read.
    if (packed.size() > std::numeric_limits<uInt>::max())
        return TInflateResult::TooLarge;
    // Zeroed fields make zlib use its default memory functions.
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return TInflateResult::Damaged;
    // zlib only reads this input; the cast is there because next_in may be declared without const.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    std::string result;
    char buf[16384];
    int rc = Z_OK;
    // The size is checked after each piece, so the result passes the limit by at most one buffer,
    // however far the data would expand. With maxSize 20000 the second full piece makes 32768 and
    // the loop stops. A result of exactly maxSize goes on, so that the end of the stream can still
    // be seen.
    while (rc == Z_OK && result.size() <= maxSize) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        result.append(buf, sizeof buf - z.avail_out);
        if (rc == Z_BUF_ERROR && z.avail_in == 0)
            break;
    }
    inflateEnd(&z);
    // Must come before the check of rc: a loop stopped by size usually leaves Z_OK, which would
    // otherwise read as damage.
    if (result.size() > maxSize)
        return TInflateResult::TooLarge;
    // A stream cut short, or an empty one, runs out of input before Z_STREAM_END and counts as
    // damaged. The caller's out is untouched unless the result is Ok.
    if (rc != Z_STREAM_END)
        return TInflateResult::Damaged;
    out = std::move(result);
    return TInflateResult::Ok;
}

bool inflateZlibStream(std::string_view packed, std::string& out, size_t maxSize) {
    return inflateZlibStreamWithin(packed, out, maxSize) == TInflateResult::Ok;
}

std::string inflateZlibStreamOrThrow(std::string_view packed, size_t maxSize,
                                     std::u16string_view what) {
    std::string out;
    switch (inflateZlibStreamWithin(packed, out, maxSize)) {
    case TInflateResult::Ok:
        return out;
    case TInflateResult::TooLarge:
        // The limit is rounded up to whole megabytes: 1048576 bytes show as 1, one byte more as 2.
        throw PolishError(std::u16string(what) +
                          u" po rozpakowaniu przekracza dopuszczalny rozmiar " +
                          utf8ToUtf16(std::to_string((maxSize + (1u << 20) - 1) >> 20)) +
                          u" MB i nie zostanie odczytana.");
    case TInflateResult::Damaged:
        break;
    }
    throw PolishError(std::u16string(what) + u" jest uszkodzona (błędne dane spakowane).");
}

std::u16string decodeTextBytes(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return utf8ToUtf16(bytes.substr(3));
    // The mark decides the byte order: 41 01 after FF FE and 01 41 after FE FF both give U+0141.
    // An odd last byte is dropped.
    const bool le = bytes.starts_with("\xFF\xFE");
    if (le || bytes.starts_with("\xFE\xFF")) {
        std::u16string text;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const auto a = static_cast<unsigned char>(bytes[i]);
            const auto b = static_cast<unsigned char>(bytes[i + 1]);
            text += static_cast<char16_t>(le ? (a | (b << 8)) : ((a << 8) | b));
        }
        return text;
    }
    // Without a mark the bytes are read as code page 1250, even if they happen to be UTF-8.
    return cp1250ToUtf16(bytes);
}

bool RCDataResourceExists(std::u16string_view name, const ResourceModule* module) {
    return findExact(name, module) != nullptr;
}

bool LoadRCDataStrings(std::u16string_view name, std::vector<std::u16string>& list,
                       const ResourceModule* module) {
    const RcDataEntry* e = findExact(name, module);
    // An entry too short to hold the mark counts as not loaded, plain text included.
    if (!e || e->size < kPackedMark.size())
        return false;
    const std::string_view raw(reinterpret_cast<const char*>(e->data), e->size);
    std::string text(raw);
    if (raw.starts_with(kPackedMark)) {
        try {
            text = inflateZlibStreamOrThrow(raw.substr(4), kMaxUnpackedResource,
                                            u"Zawartość zasobu " + std::u16string(name));
        } catch (const PolishError& e) {
            // The reason goes to the log alone; the caller gets false, as for an absent resource,
            // and its list is unchanged.
            SendToAppLog(e.text());
            return false;
        }
    }
    list = splitLines(decodeTextBytes(text));
    return true;
}

} // namespace vimo
