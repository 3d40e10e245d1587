#pragma once

#include "base/resources/ResourceMan.h"
#include "platform/ZlibInflate.h" // the bounded inflating the resources use

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// Raw-data texts of a module (null: the program). The first "." of the name stands for "_"
// ("a.b.c" is the resource "a_b.c"); names are matched without regard to ASCII case.
bool RCDataResourceExists(std::u16string_view name, const ResourceModule* module = nullptr);
// Fills list with the resource's lines. A resource that begins with "ziP" and the byte 1 is
// a zlib stream of the text. The text is Windows-1250 unless it starts with a byte-order
// mark. False, with list untouched, for a missing, empty, short or damaged resource, and for
// one that unpacks to more than kMaxUnpackedResource bytes (said in the diagnostic log).
bool LoadRCDataStrings(std::u16string_view name, std::vector<std::u16string>& list,
                       const ResourceModule* module = nullptr);

// Packed text resources are refused beyond this unpacked size.
inline constexpr size_t kMaxUnpackedResource = 64u << 20;
// Text bytes as a string list reads them: a byte-order mark selects UTF-8 or UTF-16, else
// Windows-1250.
std::u16string decodeTextBytes(std::string_view bytes);
// The lines of a data or list file's text: split at line feeds with every carriage return
// dropped; a last line without its line feed counts, a line feed at the very end adds no
// empty line.
std::vector<std::u16string> splitAtLineFeeds(std::u16string_view text);

} // namespace vimo
