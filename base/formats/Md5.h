#pragma once

// The MD5 message digest (RFC 1321); it names the program's form resources.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vimo::calc {

std::array<uint8_t, 16> Md5(std::string_view bytes);
// The digest as 32 upper-case hexadecimal digits.
std::string Md5HexUpper(std::string_view bytes);

} // namespace vimo::calc
