#pragma once

// The links of an edition's own information panel that concern public-benefit organisations:
// "cmd:spisopp.krs<KRS>" (an organisation's description), "cmd:spisopp" (the list of chosen
// organisations) and "cmd:tworzspis?count=<n>,file=<page>" (a page of the panel's archive with
// an organisation list in place of "%spisopp%"), compared without regard to letter case.

#include "desktop/imports/opp/SpisOPP.h"

#include <string>
#include <string_view>

namespace vimo::app {

struct TInfoTopLink {
    enum class Kind { Other, Description, List, MakeList };
    Kind kind = Kind::Other;
    std::u16string krs;  // Description
    int count = 0;       // MakeList: how many organisations, 0 for all
    std::u16string file; // MakeList: the archive's page, in lower case
};

// What a link of the panel asks for. A "cmd:tworzspis?" link without a file is another link.
TInfoTopLink ClassifyInfoTopLink(std::u16string_view url);

// The list items of the organisations of the register (in its order) that the page does not
// name yet by KRS or by name, each "<li><a href=\"cmd:spisopp.krs<KRS>\"><name></a></li>",
// at most count of them (every one for 0). Register texts go in as text.
std::u16string OPPListItems(const TSpisOPP& spis, int count, std::u16string_view page);

// The page with its first "%spisopp%" replaced by the list above.
std::u16string FillOPPListPage(std::u16string_view page, const TSpisOPP& spis, int count);

} // namespace vimo::app
