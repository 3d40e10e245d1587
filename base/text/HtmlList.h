#pragma once

#include <string>
#include <string_view>

namespace vimo {

// Lines beginning with "- " (after CR LF) become an HTML list; other line breaks "<BR>".
std::u16string TextToHtmlList(std::u16string_view text);

} // namespace vimo
