#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vimo {

// Binary layout of a Windows GUID (16 bytes).
struct TGUID {
    uint32_t D1 = 0;
    uint16_t D2 = 0;
    uint16_t D3 = 0;
    uint8_t D4[8] = {};

    friend bool operator==(const TGUID&, const TGUID&) = default;
};
static_assert(sizeof(TGUID) == 16);

// Parses "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (hex digits in either case); throws
// PolishError on any other text.
TGUID parseGuid(std::string_view text);
TGUID parseGuid(std::u16string_view text);
// Returns false instead of throwing.
bool tryParseGuid(std::string_view text, TGUID& out) noexcept;

// Upper-case "{8-4-4-4-12}" form.
std::string formatGuid(const TGUID& guid);
std::u16string formatGuidU16(const TGUID& guid);

} // namespace vimo
