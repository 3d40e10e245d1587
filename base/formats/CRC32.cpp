/*
 * Folds bytes through a table built at compile time into a running register, so data added in
 * pieces gives the same checksum as in one call.
 */
#include "base/formats/CRC32.h"

#include "platform/TextCodec.h"

#include <array>

namespace vimo {
namespace {

constexpr std::array<uint32_t, 256> makeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = makeTable();
// Breaks the build if an edit to the polynomial or shift direction changes this entry.
static_assert(kTable[1] == 0x77073096u);

} // namespace

void TCRC32::add(std::string_view bytes) noexcept {
    uint32_t r = CRCValue;
    for (const char ch : bytes)
        r = kTable[(r ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (r >> 8);
    CRCValue = r;
}

void TCRC32::addLines(const std::vector<std::u16string>& lines) {
    for (const auto& line : lines) {
        add(utf16ToUtf8(line));
        // The last line gets it too, so one empty line changes the register while an empty list
        // does not.
        add("\r\n");
    }
}

uint32_t blockCrc(std::string_view bytes) noexcept {
    TCRC32 crc;
    crc.add(bytes);
    return crc.CRC();
}

} // namespace vimo
