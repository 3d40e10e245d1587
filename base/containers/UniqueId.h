#pragma once

#include <string>

namespace vimo {

// The process id, the current date-time as a day count with 10 decimals and a running
// counter, joined by "-" when asked (the newer library's form).
std::u16string CreateUniqueID(bool withDashes);
// The older library's form: always with dashes, its own counter.
std::u16string GetUniqueID();

// The current local date-time as a day count since 30 December 1899.
double NowAsDateTime();

} // namespace vimo
