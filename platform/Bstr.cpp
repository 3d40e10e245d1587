/*
 * Allocates, measures and frees length-prefixed UTF-16 strings. SysAllocStringLen lays out each
 * block, and freeing and measuring step back from the payload to its prefix. The vimo helpers turn
 * a failed allocation into std::bad_alloc and a null into an empty view.
 */
#include "platform/Bstr.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

uint32_t* prefixOf(const char16_t* text) {
    return reinterpret_cast<uint32_t*>(const_cast<char16_t*>(text)) - 1;
}

} // namespace

extern "C" {

BSTR SysAllocStringLen(const char16_t* text, uint32_t length) {
    const size_t bytes = size_t(length) * sizeof(char16_t);
    auto* block = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) + bytes + sizeof(char16_t)));
    if (!block)
        return nullptr;
    // The prefix leaves out the terminator: three characters store 6 in a block of 4 + 6 + 2 = 12
    // bytes.
    block[0] = static_cast<uint32_t>(bytes);
    auto* payload = reinterpret_cast<char16_t*>(block + 1);
    if (text)
        std::memcpy(payload, text, bytes);
    else
        std::memset(payload, 0, bytes);
    payload[length] = 0;
    return payload;
}

BSTR SysAllocString(const char16_t* text) {
    if (!text)
        return nullptr;
    return SysAllocStringLen(text, static_cast<uint32_t>(std::char_traits<char16_t>::length(text)));
}

void SysFreeString(BSTR text) {
    if (text)
        std::free(prefixOf(text));
}

uint32_t SysStringByteLen(const char16_t* text) { return text ? *prefixOf(text) : 0; }

uint32_t SysStringLen(const char16_t* text) {
    return SysStringByteLen(text) / sizeof(char16_t);
}
}

namespace vimo {

BSTR allocBstr(std::u16string_view text) {
    BSTR b = SysAllocStringLen(text.data(), static_cast<uint32_t>(text.size()));
    if (!b)
        throw std::bad_alloc();
    return b;
}

std::u16string_view bstrView(const char16_t* text) noexcept {
    if (!text)
        return {};
    // Taking the length from the prefix keeps embedded NULs; the view dies with the string.
    return std::u16string_view(text, SysStringLen(text));
}

} // namespace vimo
