#pragma once

#include <string>
#include <string_view>

namespace vimo {

// Text made safe to stand in HTML or XML as text: "&", "<" and ">" become entities, and so
// does the double quote when quotes is true (text that goes into an attribute).
std::u16string EscapeMarkup(std::u16string_view text, bool quotes = true);

} // namespace vimo
