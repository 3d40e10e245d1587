#pragma once

// The edition settings the tax-return window reads once from the files beside the program:
// the promoted public-benefit organisation (its KRS number and how it is offered) from the
// edition file "<program>_html.w7q", the licence archive, and whether the welcome window has
// something to show.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::app {

struct TEditionSettings {
    std::u16string DefaultOPPKRS;
    bool OPPExclusive = false;
    bool OPPNoDraw = false;
    bool OPPFieldsLocked = false;
    int64_t OPPLowerLimit = 0; // 1/10,000 zł
    bool OPPLowerLimitSet = false;
    std::u16string OPPDetailText;
    std::u16string LicenceTextArchive = u"teksty.hta";
    std::vector<std::u16string> OPPAddedKRSList;
};

TEditionSettings& EditionSettings();

// "KRS.htm": line 1 the organisation's number, line 2 "wyłączność" or "bezLosowaniaOPP",
// line 3 "blokadaPólOPP", line 4 "dolnyLimitOPP=<amount>" ("." as the decimal separator).
void ReadKrsLines(const std::vector<std::u16string>& lines, TEditionSettings& settings);
// "INFOEx.htm": name=value lines; "CelSzczegolowy" with "˙" for each line break.
void ReadInfoExLines(const std::vector<std::u16string>& lines, TEditionSettings& settings);

struct TEditionFile {
    bool InfoTop = false;  // the first block was read: the edition panel replaces the
                           // organisation controls
    bool OdAutora = false; // the welcome window has a text ("Okno powitalne" shown)
};
// Reads the edition file of the program file (same folder, "_html.w7q" in place of the
// extension): its first block becomes the in-memory archive "infoTop.hta" and sets the
// organisation, its second "odAutora.hta". A missing or damaged file changes nothing.
TEditionFile ReadEditionFile(const std::string& programFile, TEditionSettings& settings);
// "portal.hta" among the in-memory files: "index_menu.html" makes "Więcej >>" visible,
// "licencja.htm" names it the licence archive, "dodajOPP.txt" adds organisations.
bool ReadPortalArchive(TEditionSettings& settings);

// The edition's organisation settings handed to the calculators' designation rules.
void ApplyEditionToDesignation(const TEditionSettings& settings);

} // namespace vimo::app
