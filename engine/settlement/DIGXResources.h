#pragma once

// The schema-mapping definitions the engine carries, packed at build time from resources/efiling.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::efiling {

struct TDIGXResource {
    const char* Name;
    const unsigned char* Data;
    size_t Size;
};

// Ended by an entry with a null name.
const TDIGXResource* DIGXResourceTable();

// The stored bytes of a resource (case-insensitive name); nothing when there is none.
std::optional<std::string_view> FindDIGXResource(std::u16string_view pName);

// "PIT28_19A_DIGX" -> "P28_19A_DIGX", "P36L_12_DIGX" -> "PIT36L_12_DIGX"; others unchanged.
std::u16string DIGXAlternativeSymbol(std::u16string_view pName);

// The lines of a stored definition: after the 11-byte header a zlib stream of text, read by its
// byte-order mark, else as Windows-1250, else (fewer than two lines) as UTF-16LE. A resource
// shorter than the header is read as text. Throws PolishError on a corrupt stream.
std::vector<std::u16string> DIGXLines(std::string_view pStored);

// A definition or a receipt unpacks to no more than this.
inline constexpr size_t kMaxUnpackedData = 16u << 20;
// Inflates one zlib stream; throws PolishError when it is corrupt or cut short, or as soon as
// it unpacks to more than pMaxSize bytes.
std::string Inflate(std::string_view pPacked, size_t pMaxSize = kMaxUnpackedData);

} // namespace vimo::efiling
