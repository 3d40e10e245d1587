#include "base/resources/ResourceMan.h"

#include "base/formats/AnsiCodePage.h"
#include "base/formats/TextLines.h"
#include "platform/TextCodec.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace vimo {
namespace {

// The look-up's rule applied to one character: "." reads as "_", ASCII letters as capitals.
// Names hold single bytes, so a wider character matches none.
constexpr char16_t resourceNameKeyChar(char16_t c) {
    if (c == u'.')
        return u'_';
    if (c >= u'a' && c <= u'z')
        return static_cast<char16_t>(c - u'a' + u'A');
    return c;
}

// The hash of a name under that rule. Only the length and the last characters count: the
// names of a table differ mostly at their ends ("MD5" and a digest, a form and its suffix), and
// equal hashes are compared in full anyway.
template <typename Char> uint32_t resourceNameHash(const Char* name, size_t length) {
    constexpr size_t kHashedTail = 8;
    uint32_t hash = 2166136261u ^ static_cast<uint32_t>(length);
    for (size_t i = length > kHashedTail ? length - kHashedTail : 0; i < length; ++i) {
        const auto c = static_cast<std::make_unsigned_t<Char>>(name[i]);
        hash = (hash ^ resourceNameKeyChar(c)) * 16777619u;
    }
    return hash;
}

// A name and its hash under the look-up's rule.
struct ResourceNameKey {
    std::u16string_view name;
    uint32_t hash = 0;
};

bool sameResourceName(const ResourceNameKey& key, const char* entryName) {
    for (const char16_t c : key.name) {
        if (*entryName == '\0' ||
            resourceNameKeyChar(c) != resourceNameKeyChar(static_cast<unsigned char>(*entryName)))
            return false;
        ++entryName;
    }
    return *entryName == '\0';
}

bool sameResourceEntryNames(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (resourceNameKeyChar(static_cast<unsigned char>(*a)) !=
            resourceNameKeyChar(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

} // namespace

// The table's entries by the hash of their names (open addressing, a power of two of slots, at
// most half of them taken). Where two names read alike the earlier entry is kept, as a walk
// through the table would find it.
struct ResourceNameIndex {
    struct Slot {
        uint32_t hash = 0;
        uint32_t entry = 0; // the entry's number + 1; 0 for a free slot
    };
    std::vector<Slot> slots;

    const RcDataEntry* find(const RcDataEntry* entries, const ResourceNameKey& key) const {
        const size_t mask = slots.size() - 1;
        for (size_t i = key.hash & mask; slots[i].entry != 0; i = (i + 1) & mask) {
            const RcDataEntry* e = entries + (slots[i].entry - 1);
            if (slots[i].hash == key.hash && sameResourceName(key, e->name))
                return e;
        }
        return nullptr;
    }
};

void ResourceNameIndexDeleter::operator()(ResourceNameIndex* index) const noexcept {
    delete index;
}

namespace {

const ResourceNameIndex& resourceNameIndexOf(const ResourceModule& module) {
    std::call_once(module.indexed, [&module] {
        auto index =
            std::unique_ptr<ResourceNameIndex, ResourceNameIndexDeleter>(new ResourceNameIndex);
        size_t count = 0;
        for (const RcDataEntry* e = module.entries; e && e->name; ++e)
            ++count;
        size_t size = 8;
        while (size < 2 * count)
            size *= 2;
        index->slots.resize(size);
        const size_t mask = size - 1;
        for (size_t n = 0; n < count; ++n) {
            const char* name = module.entries[n].name;
            const uint32_t hash = resourceNameHash(name, std::strlen(name));
            size_t i = hash & mask;
            bool earlier = false;
            for (; index->slots[i].entry != 0 && !earlier; i = (i + 1) & mask)
                earlier =
                    index->slots[i].hash == hash &&
                    sameResourceEntryNames(module.entries[index->slots[i].entry - 1].name, name);
            if (!earlier)
                index->slots[i] = {hash, static_cast<uint32_t>(n + 1)};
        }
        module.index = std::move(index);
    });
    return *module.index;
}

const RcDataEntry* findResource(std::u16string_view name, const ResourceModule* instance) {
    const ResourceModule& module = instance ? *instance : programResources();
    // A character wider than a byte can only fail the comparison; it needs no test of its own.
    const ResourceNameKey key{name, resourceNameHash(name.data(), name.size())};
    return resourceNameIndexOf(module).find(module.entries, key);
}

} // namespace

bool ResourceExists(std::u16string_view name, const ResourceModule* instance) {
    return findResource(name, instance) != nullptr;
}

bool LoadResourceToStream(std::u16string_view name, std::string& stream,
                          const ResourceModule* instance) {
    const RcDataEntry* e = findResource(name, instance);
    if (!e || e->size == 0)
        return false;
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
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8));
    } else {
        Cp1250Scope cp;
        text = ansiToUnicode(bytes);
    }
    text = text.substr(0, text.find(u'\0'));
    list = splitLines(text);
    return true;
}

} // namespace vimo
