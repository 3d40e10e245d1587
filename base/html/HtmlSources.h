#pragma once

// Where the HTML views find their pages, without drawing anything: plain files kept inside
// their base folder, W7Q-wrapped answers and the link table of the help texts.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vimo {

// The file for a page URL under a base folder: the URL ("/" or "\" separated, without its
// anchor) is normalised and refused when it would leave the folder or names no regular file.
// The result is the file's path in the file system's encoding.
std::optional<std::string> PlainFileUnder(std::u16string_view basePath, std::u16string_view url);

// An answer that is a W7Q container (FF FF FF "W7Q" ...) becomes the payload of its first
// block; other answers stay. A damaged container leaves an empty answer.
void UnwrapW7Q(std::string& stream);

// Name=value lines; a name without entry maps to itself (names compared without regard to
// case).
class THtmlLinkTable {
public:
    void LoadFromText(std::u16string_view text);
    std::u16string Map(std::u16string_view url) const;
    bool empty() const noexcept { return FLinks.empty(); }

private:
    std::map<std::u16string, std::u16string> FLinks;
};

// The link table of the help texts: the document "LinkTable.htm" of the archive "TEKSTY.HTA"
// beside the program (programDir), else of the program's resource of that name; an archive in
// the current folder is not read.
THtmlLinkTable LoadHtmlLinkTable(const std::string& programDir);

} // namespace vimo
