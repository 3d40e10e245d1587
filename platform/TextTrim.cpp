/*
 * Narrows a view from both ends in one shared loop, to which each trimming rule passes its own
 * character test.
 */
#include "platform/TextTrim.h"

namespace vimo {

namespace {

template <class IsTrimmed>
std::u16string_view trimmedBy(std::u16string_view text, IsTrimmed isTrimmed) noexcept {
    size_t b = 0;
    size_t e = text.size();
    while (b < e && isTrimmed(text[b]))
        ++b;
    // Stops at b, so a text of nothing but trimmed characters gives an empty view.
    while (e > b && isTrimmed(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

} // namespace

// The view points into the caller's characters and must not outlive them.
std::u16string_view trimmedView(std::u16string_view text) noexcept {
    return trimmedBy(text, [](char16_t c) { return c <= u' '; });
}

std::u16string trimmed(std::u16string_view text) {
    return std::u16string(trimmedView(text));
}

std::u16string_view trimmedSpacesView(std::u16string_view text) noexcept {
    return trimmedBy(text, [](char16_t c) { return c == u' '; });
}

std::u16string trimmedSpaces(std::u16string_view text) {
    return std::u16string(trimmedSpacesView(text));
}

} // namespace vimo
