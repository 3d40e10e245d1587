#pragma once

// The previous year's income amount that the gateway's authorisation asks for: the page of
// amounts read from the user's previous-year files, and the amount of a chosen link.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::app {

inline constexpr std::u16string_view kKwotaPopTitle = u"Wybór kwoty przychodu z poprzedniego roku";

// One paragraph per return of the taxpayer or the spouse found in the files (W7Q containers of
// the previous year, one document per block), each entry with links "cmd:KwotaPrzychodu?" +
// amount. A file that cannot be read costs only the rest of that file. Empty when nothing
// usable was found.
std::u16string BuildKwotaPopHtml(const std::vector<std::u16string>& fileNames);
// The same for the blocks already read (each a document's data-text lines).
std::u16string BuildKwotaPopHtml(const std::vector<std::vector<std::u16string>>& blocks);

// The amount of a link's parameter ("." as decimal separator, no thousands separator) in
// 1/10,000 zł, rounded to whole grosze; 0 when it cannot be read.
int64_t KwotaFromLink(std::u16string_view param);

} // namespace vimo::app
