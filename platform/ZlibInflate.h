#pragma once

// Bounded inflating of zlib streams, shared by the engine and the program: a damaged stream or
// one that unpacks beyond its limit never grows memory without end.

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace vimo {

// How inflating a zlib stream ended.
enum class TInflateResult { Ok, Damaged, TooLarge };
// The inflated bytes of a zlib stream into out (untouched unless Ok): Damaged for damaged or
// truncated data, TooLarge as soon as more than maxSize bytes come out.
TInflateResult inflateZlibStreamWithin(std::string_view packed, std::string& out, size_t maxSize);
// The same as true or false.
bool inflateZlibStream(std::string_view packed, std::string& out,
                       size_t maxSize = std::numeric_limits<size_t>::max());
// The inflated bytes, or a PolishError that starts with what (a feminine noun phrase such as
// "Odpowiedź serwera"): the data are damaged, or they unpack to more than maxSize bytes (the
// limit named in MB).
std::string inflateZlibStreamOrThrow(std::string_view packed, size_t maxSize,
                                     std::u16string_view what);

} // namespace vimo
