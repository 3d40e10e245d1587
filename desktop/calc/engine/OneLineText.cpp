#include "desktop/calc/engine/OneLineText.h"

#include <cstring>

namespace vimo::calc {

namespace {

// Where the character stands in the text from a place on: its bytes searched as bytes, each
// byte found that is one of the character's own checked as a whole character.
size_t find(std::u16string_view text, char16_t c, size_t from) noexcept {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size() * sizeof(char16_t);
    const auto low = static_cast<unsigned char>(c & 0xFF);
    for (size_t at = from * sizeof(char16_t); at < size;) {
        const void* hit = std::memchr(bytes + at, low, size - at);
        if (!hit)
            return std::u16string_view::npos;
        const auto offset = static_cast<size_t>(static_cast<const unsigned char*>(hit) - bytes);
        if (offset % sizeof(char16_t) == 0 && text[offset / sizeof(char16_t)] == c)
            return offset / sizeof(char16_t);
        at = offset + 1;
    }
    return std::u16string_view::npos;
}

} // namespace

void AppendOneLine(std::u16string& out, std::u16string_view text) {
    size_t from = 0;
    for (size_t lf = find(text, u'\n', 0); lf != std::u16string_view::npos;
         lf = find(text, u'\n', from)) {
        const size_t end = lf > from && text[lf - 1] == u'\r' ? lf - 1 : lf;
        out.append(text.substr(from, end - from));
        out += u'\u02D9';
        from = lf + 1;
    }
    out.append(text.substr(from));
}

} // namespace vimo::calc
