#pragma once

// Hashing and comparison of text keys without regard to letter case (Polish letters
// included), so that an index can be searched with any view of the text: no upper-cased copy
// is made for a look-up.

#include "platform/TextCodec.h"

#include <cstddef>
#include <string_view>

namespace vimo::transfer {

inline char16_t foldCase(char16_t c) noexcept {
    if (c < 128)
        return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
    return toUpperPl(c);
}

struct CaseFoldHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view s) const noexcept {
        // FNV-1a over the folded characters.
        size_t h = 1469598103934665603ull;
        for (char16_t c : s) {
            h ^= foldCase(c);
            h *= 1099511628211ull;
        }
        return h;
    }
};

struct CaseFoldEqual {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const noexcept {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i] && foldCase(a[i]) != foldCase(b[i]))
                return false;
        return true;
    }
};

} // namespace vimo::transfer
