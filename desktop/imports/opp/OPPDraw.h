#pragma once

#include "desktop/imports/opp/SpisOPP.h"

#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// The name list and the weighted draw list of the register. Weights come from "OPP.txt"
// lines "<KRS>=<weight>"; "exclude=*" gives 0 to every organisation without a line of its own;
// otherwise (or for a negative or unreadable weight) the register's share count serves.
class TOPPDrawLists {
public:
    TOPPDrawLists() = default;
    TOPPDrawLists(const TSpisOPP& spis, const std::vector<std::u16string>& weightLines);

    // A KRS drawn with probability weight / sum of weights; empty when nothing can be drawn.
    std::u16string Draw(const TOPPRandomIndex& random = DefaultOPPRandomIndex) const;
    // The display name for a KRS; empty for an empty KRS or one not listed.
    std::u16string NameByKRS(std::u16string_view krs) const;

    const std::vector<std::u16string>& DrawList() const { return FDrawList; }

private:
    std::vector<std::pair<std::u16string, std::u16string>> FNames; // KRS, name
    std::vector<std::u16string> FDrawList;
};

// "OPP.txt" beside the program.
std::string OPPWeightsPath();

// The lists of the program's own register, built once per run (an unreadable register gives
// empty lists).
const TOPPDrawLists& BuildOPPDrawLists();
std::u16string DrawRandomOPPKRS();
std::u16string GetOPPNameByKRS(std::u16string_view krs);

} // namespace vimo
