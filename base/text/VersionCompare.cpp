/*
 * Compares two version texts by number, not by letter: readVersion turns each into four parts and
 * the first unequal pair decides, so "V_1.10" is newer than "V_1.9".
 */
#include "base/text/VersionCompare.h"

#include "base/text/StringRoutines.h"

#include <array>

namespace vimo {
namespace {

bool readVersion(std::u16string_view text, std::array<uint16_t, 4>& parts) {
    if (text.size() < 2 || text[0] != u'V' || text[1] != u'_')
        return false;
    std::u16string_view rest = text.substr(2);
    parts = {};
    for (size_t i = 0; i < parts.size() && !rest.empty(); ++i) {
        const size_t dot = rest.find(u'.');
        int64_t v = 0;
        if (!TryStrToIntVal(rest.substr(0, dot), v))
            return false;
        parts[i] = static_cast<uint16_t>(v);
        if (dot == std::u16string_view::npos)
            break;
        rest = rest.substr(dot + 1);
    }
    return true;
}

} // namespace

int32_t CompareVersionText(std::u16string_view first, std::u16string_view second) {
    std::array<uint16_t, 4> a{};
    std::array<uint16_t, 4> b{};
    if (!readVersion(first, a) || !readVersion(second, b))
        return -2;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

} // namespace vimo
