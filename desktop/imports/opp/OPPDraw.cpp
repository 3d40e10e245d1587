/*
 * Draws an organisation at random, by weight, and finds display names by KRS. The weights file is
 * parsed first, then the register is walked once to fill a name list and a draw list in which a
 * KRS is repeated as often as its weight. The free functions share one such object, made at the
 * first call and kept until the program ends.
 */
#include "desktop/imports/opp/OPPDraw.h"

#include "base/containers/SortedList.h"
#include "base/resources/TextResources.h"
#include "base/text/StringRoutines.h"
#include "platform/DynamicLibrary.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace vimo {

namespace {

struct TWeights {
    std::vector<std::pair<std::u16string, std::u16string>> values; // name, value
    bool excludeRest = false;

    explicit TWeights(const std::vector<std::u16string>& lines) {
        for (const std::u16string& line : lines) {
            // The line is split at its first "=", so a later one belongs to the value; lines
            // without any are skipped.
            const size_t eq = line.find(u'=');
            if (eq == std::u16string::npos)
                continue;
            std::u16string name = line.substr(0, eq);
            std::u16string value = line.substr(eq + 1);
            // The name may be in any letter case, but the value must be exactly "*": with a blank
            // before the star the line has no effect.
            if (toUpperPl(name) == u"EXCLUDE" && value == u"*")
                excludeRest = true;
            values.emplace_back(std::move(name), std::move(value));
        }
    }

    // The weight of the file's own line for a KRS, when it has a usable one.
    std::optional<int64_t> of(std::u16string_view krs) const {
        // Both sides are raised to upper case before comparing. The first line naming the KRS
        // decides, so a later duplicate is not looked at.
        const std::u16string upperKRS = toUpperPl(krs);
        for (const auto& [name, value] : values) {
            if (toUpperPl(name) != upperKRS)
                continue;
            int64_t weight = 0;
            if (TryStrToIntVal(value, weight))
                return weight;
            return std::nullopt;
        }
        return std::nullopt;
    }
};

} // namespace

TOPPDrawLists::TOPPDrawLists(const TSpisOPP& spis, const std::vector<std::u16string>& weightLines) {
    const TWeights weights(weightLines);
    for (int i = 0; i < spis.Count(); ++i) {
        std::u16string krs = spis.DajKRSOPP(i);
        // Names are stored whatever the weight, so an organisation that can't be drawn is still
        // found by NameByKRS.
        FNames.emplace_back(krs, spis.TworzNazweOPP(i));
        int64_t weight = 0;
        const std::optional<int64_t> own = weights.of(krs);
        // An own weight of 0 counts and takes the organisation out of the draw. With "-1" and a
        // share count of 2, the last branch gives 2.
        if (own && *own >= 0)
            weight = *own;
        else if (!own && weights.excludeRest)
            weight = 0;
        else
            weight = spis.DajIloscUdzialow(i);
        // Weights 3 and 1 give four entries, so the first KRS is drawn three times in four. The
        // list's length is the sum of the weights.
        for (int64_t n = 0; n < weight; ++n)
            FDrawList.push_back(krs);
    }
}

std::u16string TOPPDrawLists::Draw(const TOPPRandomIndex& random) const {
    // Must come first: for an empty list size() - 1 would wrap round to a huge number.
    if (FDrawList.empty())
        return {};
    // An index at or above the size is lowered to the last entry, so a supplied random function
    // can't lead outside the list.
    return FDrawList[std::min(random(FDrawList.size()), FDrawList.size() - 1)];
}

std::u16string TOPPDrawLists::NameByKRS(std::u16string_view krs) const {
    // Otherwise an empty KRS would match a register item whose own KRS is empty.
    if (krs.empty())
        return {};
    const std::u16string upperKRS = toUpperPl(krs);
    for (const auto& [k, name] : FNames)
        if (toUpperPl(k) == upperKRS)
            return name;
    return {};
}

std::string OPPWeightsPath() {
    return moduleFolderOf(reinterpret_cast<const void*>(&OPPWeightsPath)) + "/OPP.txt";
}

const TOPPDrawLists& BuildOPPDrawLists() {
    // Initialised once, even with several threads calling; changes to the weights file therefore
    // count only after a restart.
    static const TOPPDrawLists lists = [] {
        std::vector<std::u16string> weightLines;
        // A missing file is no error: no weights are read and the register's share counts serve.
        if (std::ifstream in(OPPWeightsPath(), std::ios::binary); in) {
            std::ostringstream s;
            s << in.rdbuf();
            weightLines = splitLines(decodeTextBytes(s.str()));
        }
        // Only PolishError is turned into empty lists, and these are then kept. Another exception
        // leaves the static unset, so the next call would try again.
        try {
            return TOPPDrawLists(TSpisOPP::FromProgramRegister(u"", false), weightLines);
        } catch (const PolishError&) {
            return TOPPDrawLists();
        }
    }();
    return lists;
}

std::u16string DrawRandomOPPKRS() {
    return BuildOPPDrawLists().Draw();
}

std::u16string GetOPPNameByKRS(std::u16string_view krs) {
    return BuildOPPDrawLists().NameByKRS(krs);
}

} // namespace vimo
