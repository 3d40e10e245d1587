#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// True when the name matches a mask of "*" and "?" (letters compared without regard to
// case, as file masks are).
bool MatchesFileMask(std::u16string_view name, std::u16string_view mask);

// Adds every file of the folder matching the mask, then searches its sub-folders the same
// way; names beginning with "." are skipped and symbolic links to folders are not followed.
// The callback gets the path of each entry reached; answering true abandons the search.
// Nothing happens without a list or with an empty mask.
void FindFilesRecursive(std::u16string_view mask, std::u16string_view folder,
                        std::vector<std::u16string>* list,
                        const std::function<bool(const std::u16string&)>& abort = {});

} // namespace vimo
