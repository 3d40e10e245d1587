#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// The block checksum of W7Q containers: CRC-32 (IEEE 802.3, reflected) started at FFFFFFFF and
// taken WITHOUT the final inversion, so it is the complement of the usual CRC-32 ("abc" gives
// CADBBE3D, nothing gives FFFFFFFF). Stored containers depend on this exact value.
class TCRC32 {
public:
    TCRC32() = default;

    void Clear() noexcept { CRCValue = 0xFFFFFFFFu; }
    uint32_t CRC() const noexcept { return CRCValue; }
    // Adds bytes to the register (the Stream property).
    void add(std::string_view bytes) noexcept;
    // Adds the text of a list as its lines in UTF-8, each ended by CR LF (the Lines property).
    void addLines(const std::vector<std::u16string>& lines);

    uint32_t CRCValue = 0xFFFFFFFFu;
};

// The checksum of one payload.
uint32_t blockCrc(std::string_view bytes) noexcept;

} // namespace vimo
