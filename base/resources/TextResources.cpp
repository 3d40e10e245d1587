/*
 * Looks up text resources compiled into a module and turns their bytes into UTF-16 lines. A
 * look-up scans the module's table for the name; the bytes found are inflated when they carry the
 * packed mark, decoded by their byte-order mark and split into lines. The line splitter for data
 * and list files stands apart from that path and works on text already decoded.
 */
#include "base/resources/TextResources.h"

#include "base/formats/AnsiCodePage.h"
#include "base/formats/TextLines.h"
#include "base/program/AppLog.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

namespace vimo {
namespace {

// The length is given so that the mark is exactly four bytes. It is also the least size
// LoadRCDataStrings accepts, so a plain text of three bytes counts as missing.
constexpr std::string_view kPackedMark("ziP\x01", 4);

char16_t upperAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

std::u16string resourceName(std::u16string_view name) {
    std::u16string s(name);
    if (const size_t dot = s.find(u'.'); dot != std::u16string::npos)
        s[dot] = u'_';
    return s;
}

// Walks the table from its start without the module's name index, so of two entries with the same
// name the first wins. A null table has no entries.
const RcDataEntry* findExact(std::u16string_view name, const ResourceModule* module) {
    const ResourceModule& m = module ? *module : programResources();
    const std::u16string wanted = resourceName(name);
    for (const RcDataEntry* e = m.entries; e && e->name; ++e) {
        const std::string_view candidate(e->name);
        if (candidate.size() != wanted.size())
            continue;
        bool same = true;
        // The cast through unsigned char keeps a name byte above 0x7F from being sign-extended
        // where char is signed: 0xE9 must compare as 0x00E9, not 0xFFE9.
        for (size_t i = 0; i < wanted.size() && same; ++i)
            same = upperAscii(wanted[i]) ==
                   upperAscii(static_cast<char16_t>(static_cast<unsigned char>(candidate[i])));
        if (same)
            return e;
    }
    return nullptr;
}

} // namespace

std::u16string decodeTextBytes(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return utf8ToUtf16(bytes.substr(3));
    const bool le = bytes.starts_with("\xFF\xFE");
    if (le || bytes.starts_with("\xFE\xFF")) {
        std::u16string text;
        // Starts past the two-byte mark; an odd last byte is dropped. The bytes 41 00 after FF FE,
        // or 00 41 after FE FF, both give "A".
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const auto a = static_cast<unsigned char>(bytes[i]);
            const auto b = static_cast<unsigned char>(bytes[i + 1]);
            text += static_cast<char16_t>(le ? (a | (b << 8)) : ((a << 8) | b));
        }
        return text;
    }
    return cp1250ToUtf16(bytes);
}

std::vector<std::u16string> splitAtLineFeeds(std::u16string_view text) {
    // Layouts of thousands of lines come through here every time a form is opened: each line
    // is made at once from its span; carriage returns, wherever they stand, are left out.
    std::vector<std::u16string> lines;
    lines.reserve(text.size() / 32);
    const char16_t* const p = text.data();
    size_t start = 0;
    size_t returns = 0;
    // Takes the span from start up to end; returns is the number of carriage returns in it, which
    // picks a plain copy, a copy one shorter for an ordinary CR LF, or a filtering copy.
    auto take = [&](size_t end) {
        if (returns == 0) {
            lines.emplace_back(p + start, end - start);
        } else if (returns == 1 && p[end - 1] == u'\r') {
            lines.emplace_back(p + start, end - 1 - start);
        } else {
            std::u16string line;
            line.reserve(end - start);
            for (size_t i = start; i < end; ++i)
                if (p[i] != u'\r')
                    line += p[i];
            lines.push_back(std::move(line));
        }
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (p[i] == u'\n') {
            take(i);
            start = i + 1;
            returns = 0;
        } else if (p[i] == u'\r') {
            ++returns;
        }
    }
    // What follows the last line feed is a line only if it holds something besides carriage
    // returns: "a\n\r" gives one line, since 3 - 2 is not more than 1.
    if (text.size() - start > returns) {
        take(text.size());
    }
    return lines;
}

bool RCDataResourceExists(std::u16string_view name, const ResourceModule* module) {
    return findExact(name, module) != nullptr;
}

bool LoadRCDataStrings(std::u16string_view name, std::vector<std::u16string>& list,
                       const ResourceModule* module) {
    const RcDataEntry* e = findExact(name, module);
    if (!e || e->size < kPackedMark.size())
        return false;
    const std::string_view raw(reinterpret_cast<const char*>(e->data), e->size);
    std::string text(raw);
    if (raw.starts_with(kPackedMark)) {
        try {
            // The source is raw, which views the table and not text, so assigning the result to
            // text cannot disturb it.
            text = inflateZlibStreamOrThrow(raw.substr(4), kMaxUnpackedResource,
                                            u"Zawartość zasobu " + std::u16string(name));
        } catch (const PolishError& e) {
            SendToAppLog(e.text());
            return false;
        }
    }
    list = splitLines(decodeTextBytes(text));
    return true;
}

} // namespace vimo
