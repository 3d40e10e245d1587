#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vimo {

// Every code unit from U+0061 to U+FF5A replaced by its simple upper-case mapping where the
// Unicode character data gives one; all others unchanged.
std::u16string WideMapChars(std::u16string_view text);
char16_t WideMapChar(char16_t c);
// The number of mappings in the table.
size_t UpperCaseMappingCount();

} // namespace vimo
