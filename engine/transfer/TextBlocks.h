#pragma once

// Texts kept for the life of their owner in blocks that never move, so that views of them stay
// valid as more are added: one allocation for many short texts instead of one apiece. Moved,
// never copied (a copy's views would still point into the original's blocks).

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

namespace vimo::transfer {

class TextBlocks {
public:
    TextBlocks() = default;
    TextBlocks(TextBlocks&&) = default;
    TextBlocks& operator=(TextBlocks&&) = default;
    TextBlocks(const TextBlocks&) = delete;
    TextBlocks& operator=(const TextBlocks&) = delete;

    // A kept copy of the texts one after another; empty texts give an empty view.
    std::u16string_view keep(std::u16string_view text);
    std::u16string_view keep(std::initializer_list<std::u16string_view> parts) {
        return keep({parts.begin(), parts.size()});
    }
    // The decimal digits of n (a '-' before them when it is negative).
    std::u16string_view keepDecimal(int64_t n);

private:
    struct Parts {
        const std::u16string_view* first;
        size_t count;
    };
    std::u16string_view keep(Parts parts);
    // Room for size more characters (size > 0), in the last block or a new one.
    char16_t* room(size_t size);

    std::vector<std::unique_ptr<char16_t[]>> blocks_;
    size_t used_ = 0;
    size_t size_ = 0;
};

// The decimal digits of n into out (at least 20 characters), written from its end; the view
// of them.
std::u16string_view DecimalInto(int64_t n, char16_t (&out)[24]);

} // namespace vimo::transfer
