#pragma once

// The navigation-order resources of a form version: each navigation key of a module stands
// for parts of the form (sections by their letter, or positions by number), listed in a table
// beside the form description (resources/forms/<symbol>.nav). A key's resource holds the
// analytic paths of those parts' positions in reading order, one per line in braces, and is
// named "MD5" followed by the upper-case MD5 digest of the upper-cased key.

#include "tools/formgen/EngineForm.h"
#include "tools/formgen/FormDescription.h"

#include <string>
#include <utility>
#include <vector>

namespace vimo::formgen {

struct NavigationKey {
    std::u16string key;
    std::vector<std::u16string> parts; // section letters, position lists ("14-23"), "*", "$"
};

struct NavigationTable {
    // From a line "engine = <kind> [<return>]": the engine form, for a table whose form has no
    // description yet (its parts are then positions only).
    EngineFormRef engine;
    std::vector<NavigationKey> keys;
};

// Lines "<key> = <part> <part> ...", "#" starts a comment; throws PolishError naming the file
// and line of a malformed entry. A key is a GUID, possibly followed by the module's symbol.
NavigationTable ReadNavigationTable(const std::string& path);

// Whether an analytic path names a position of the spouse's column.
bool IsSpousePath(std::u16string_view analytic);

// The positions of the parts in reading order (a position listed twice is kept once); a part
// ending in "/P" keeps the taxpayer's and common positions, one ending in "/M" the spouse's;
// "*" stands for every position of the engine form in its order, "$" for its last position.
std::vector<uint16_t> NavigationFields(const FormDescription& d, const NavigationKey& k,
                                       const std::vector<EngineItem>& items);

// The resource text of a key ("{path}" lines, CR LF); throws PolishError when a part names no
// section of the form or a position the engine form lacks.
std::string NavigationResourceText(const FormDescription& d, const NavigationKey& k,
                                   const std::vector<EngineItem>& items);

} // namespace vimo::formgen
