/*
 * Finds embedded resources by name and returns them as raw bytes or as decoded lines. The public
 * functions share one search, in which a null module stands for the program's own resources. Text
 * loading builds on the byte loading and chooses the encoding by the mark at the start.
 */
#include "desktop/lib/ResourceMan.h"

#include "desktop/lib/formats/AnsiCodePage.h"
#include "desktop/lib/formats/TextLines.h"
#include "platform/TextCodec.h"

namespace vimo {
namespace {

// Case of ASCII letters is ignored and "." equals "_" on both sides, so "code_tables.txt" finds
// "CODE_TABLES_TXT". The first match wins.
const RcDataEntry* findResource(std::u16string_view name, const ResourceModule* instance) {
    const ResourceModule& module = instance ? *instance : programResources();
    // The table ends at an entry with a null name; a null table counts as empty.
    for (const RcDataEntry* e = module.entries; e && e->name; ++e) {
        const std::string_view candidate(e->name);
        if (candidate.size() != name.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i) {
            char16_t c = name[i] == u'.' ? u'_' : name[i];
            if (c >= u'a' && c <= u'z')
                c = static_cast<char16_t>(c - u'a' + u'A');
            char r = candidate[i] == '.' ? '_' : candidate[i];
            if (r >= 'a' && r <= 'z')
                r = static_cast<char>(r - 'a' + 'A');
            // Without the unsigned cast a byte above 127 could turn negative and match no
            // character.
            same = c == static_cast<unsigned char>(r);
        }
        if (same)
            return e;
    }
    return nullptr;
}

} // namespace

bool ResourceExists(std::u16string_view name, const ResourceModule* instance) {
    return findResource(name, instance) != nullptr;
}

bool LoadResourceToStream(std::u16string_view name, std::string& stream,
                          const ResourceModule* instance) {
    const RcDataEntry* e = findResource(name, instance);
    // An empty entry counts as not loaded, although ResourceExists reports it.
    if (!e || e->size == 0)
        return false;
    // Appends, so what the stream already holds stays in front.
    stream.append(reinterpret_cast<const char*>(e->data), e->size);
    return true;
}

bool LoadResourceToStrings(std::u16string_view name, std::vector<std::u16string>& list,
                           const ResourceModule* instance) {
    std::string bytes;
    if (!LoadResourceToStream(name, bytes, instance))
        return false;
    std::u16string text;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        text = utf8ToUtf16(std::string_view(bytes).substr(3));
    } else if (bytes.starts_with("\xFF\xFE")) {
        // Starts behind the two-byte mark, low byte first: 41 01 gives U+0141. An odd last byte is
        // dropped.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8));
    } else {
        Cp1250Scope cp;
        text = ansiToUnicode(bytes);
    }
    // Text ends at its first zero character; when there is none, find gives npos and all of it is
    // kept.
    text = text.substr(0, text.find(u'\0'));
    list = splitLines(text);
    return true;
}

} // namespace vimo
