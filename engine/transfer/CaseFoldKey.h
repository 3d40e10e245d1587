#pragma once

// Hashing and comparison of text keys without regard to letter case (Polish letters
// included), so that an index can be searched with any view of the text: no upper-cased copy
// is made for a look-up.

#include "platform/TextCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vimo::transfer {

inline char16_t foldCase(char16_t c) noexcept {
    if (c < 128)
        return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
    return toUpperPl(c);
}

// What the hash takes of a character: its folded form, ASCII letters in lower case (c | 0x20,
// which a word of ASCII characters gets in one step; other ASCII characters may then share a
// value, which only costs a compare).
inline char16_t hashFold(char16_t c) noexcept {
    const char16_t f = foldCase(c);
    return f < 128 ? static_cast<char16_t>(f | 0x20) : f;
}

struct CaseFoldHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view s) const noexcept {
        // Four characters to a word, one multiply and shift per word (paths run to a hundred
        // characters and more, and every index of the layer hashes them); a word of ASCII
        // characters is folded at once.
        uint64_t h = 1469598103934665603ull ^ s.size();
        const char16_t* p = s.data();
        size_t i = 0;
        for (; i + 4 <= s.size(); i += 4) {
            uint64_t w;
            std::memcpy(&w, p + i, sizeof w);
            if (w & 0xFF80FF80FF80FF80ull) {
                const char16_t folded[4] = {hashFold(p[i]), hashFold(p[i + 1]), hashFold(p[i + 2]),
                                            hashFold(p[i + 3])};
                std::memcpy(&w, folded, sizeof w);
            } else {
                w |= 0x0020002000200020ull;
            }
            h = (h ^ w) * 0x9E3779B97F4A7C15ull;
            h ^= h >> 29;
        }
        for (; i < s.size(); ++i)
            h = (h ^ hashFold(p[i])) * 1099511628211ull;
        h ^= h >> 32;
        return static_cast<size_t>(h);
    }
};

struct CaseFoldEqual {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const noexcept {
        if (a.size() != b.size())
            return false;
        // A key found is mostly asked in the letter case it was given in: the texts are
        // compared whole first, character by character only when they differ somewhere.
        if (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0)
            return true;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i] && foldCase(a[i]) != foldCase(b[i]))
                return false;
        return true;
    }
};

// A view of a text with its case-blind hash, worked out once: an index keyed by such views
// hashes a key when it is asked or added, never again when the index grows.
struct HashedKey {
    std::u16string_view text;
    size_t hash = 0;
    explicit HashedKey(std::u16string_view s) noexcept : text(s), hash(CaseFoldHash{}(s)) {}
    HashedKey(std::u16string_view s, size_t h) noexcept : text(s), hash(h) {}
};

struct HashedKeyHash {
    size_t operator()(const HashedKey& k) const noexcept { return k.hash; }
};

struct HashedKeyEqual {
    bool operator()(const HashedKey& a, const HashedKey& b) const noexcept {
        return a.hash == b.hash && CaseFoldEqual{}(a.text, b.text);
    }
};

} // namespace vimo::transfer
