/*
 * Matches a format name against the comma-separated list of known names, and builds the "later
 * version" text from the program's version data.
 */
#include "base/resources/DocFormats.h"

#include "base/resources/VersionInfo.h"
#include "platform/Bstr.h"
#include "platform/TextCodec.h"

namespace vimo {

bool IsKnownDocFormat(std::u16string_view formatName) {
    const std::u16string wanted = toUpperPl(formatName);
    std::u16string_view rest = kKnownDocFormats;
    while (!rest.empty()) {
        const size_t comma = rest.find(u',');
        if (toUpperPl(rest.substr(0, comma)) == wanted)
            return true;
        // After the last name there is no comma, so the rest becomes empty and the loop ends.
        rest = comma == std::u16string_view::npos ? std::u16string_view() : rest.substr(comma + 1);
    }
    return false;
}

std::u16string GetVersionLaterText() {
    std::u16string product;
    // Without version data the product stays empty and the text begins with the space.
    if (ComPtr<IVersionInfo> info = GetVersionInfo(u"")) {
        product = BstrHolder(info->GetProductName()).str();
    }
    return product + u16(" wersja późniejsza od 1.0.0.0");
}

} // namespace vimo
