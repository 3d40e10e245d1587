/*
 * Copies UTF-16 texts into large blocks and hands back views into them. Each keep measures its
 * text first, takes that many characters from room and copies into them; keepDecimal formats on
 * the stack and then goes the same way. Only the last block is filled further.
 */
#include "engine/transfer/TextBlocks.h"

#include <algorithm>
#include <cstring>

namespace vimo::transfer {
namespace {

constexpr size_t kBlockChars = 8192;

} // namespace

std::u16string_view DecimalInto(int64_t n, char16_t (&out)[24]) {
    char16_t* end = out + 24;
    char16_t* at = end;
    // Negated as unsigned, so that the smallest value has its digits too.
    uint64_t u = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    // Runs at least once, so 0 gives one digit; -120 is stored backwards as 0, 2, 1, then the
    // sign.
    do {
        *--at = static_cast<char16_t>(u'0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (n < 0)
        *--at = u'-';
    return {at, static_cast<size_t>(end - at)};
}

std::u16string_view TextBlocks::keepDecimal(int64_t n) {
    char16_t digits[24];
    return keep(DecimalInto(n, digits));
}

char16_t* TextBlocks::room(size_t size) {
    // With 8190 of 8192 used, a text of 5 starts a new block and 2 characters stay unused. The
    // empty test also covers a moved-from object, whose size_ and used_ keep their old numbers.
    if (blocks_.empty() || size_ - used_ < size) {
        // A text longer than a block gets a block of its own.
        size_ = std::max(kBlockChars, size);
        blocks_.push_back(std::make_unique_for_overwrite<char16_t[]>(size_));
        used_ = 0;
    }
    char16_t* const at = blocks_.back().get() + used_;
    used_ += size;
    return at;
}

std::u16string_view TextBlocks::keep(std::u16string_view text) {
    if (text.empty())
        return {};
    char16_t* const at = room(text.size());
    std::memcpy(at, text.data(), text.size() * sizeof(char16_t));
    return {at, text.size()};
}

std::u16string_view TextBlocks::keep(Parts parts) {
    size_t size = 0;
    for (size_t i = 0; i < parts.count; ++i)
        size += parts.first[i].size();
    if (size == 0)
        return {};
    char16_t* const begin = room(size);
    char16_t* at = begin;
    for (size_t i = 0; i < parts.count; ++i) {
        const std::u16string_view part = parts.first[i];
        if (!part.empty())
            std::memcpy(at, part.data(), part.size() * sizeof(char16_t));
        at += part.size();
    }
    return {begin, size};
}

} // namespace vimo::transfer
