/*
 * Searches and replaces text without regard to case, one UTF-16 unit at a time, and evaluates the
 * tax year expression of a tag. Replacement is built on the search and resumes behind each hit, so
 * inserted text is never searched again.
 */
#include "base/fmx/TextScan.h"

#include "base/formula/FormulaParse.h"
#include "platform/TextCodec.h"

#include <cmath>

namespace vimo::fmx {

namespace {
constexpr std::u16string_view kYearName = u"RokPodatkowyZaKtoryDokonywaneJestRozliczenie";
constexpr int32_t kTaxYear = 2016;
} // namespace

size_t FindNoCase(std::u16string_view text, std::u16string_view needle, size_t from) {
    if (needle.empty())
        return from <= text.size() ? from : std::u16string_view::npos;
    for (size_t i = from; i + needle.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < needle.size() && toLowerPl(text[i + k]) == toLowerPl(needle[k]))
            ++k;
        if (k == needle.size())
            return i;
    }
    return std::u16string_view::npos;
}

std::u16string ReplaceAllNoCase(std::u16string_view text, std::u16string_view what,
                                std::u16string_view with) {
    std::u16string out;
    size_t at = 0;
    for (;;) {
        size_t hit = FindNoCase(text, what, at);
        // An empty what is found at once at every position; stopping here returns the text
        // unchanged instead of looping for ever.
        if (hit == std::u16string_view::npos || what.empty())
            break;
        out.append(text.substr(at, hit - at));
        out.append(with);
        at = hit + what.size();
    }
    out.append(text.substr(at));
    return out;
}

int64_t EvaluateYearExpression(std::u16string_view expression) {
    if (sameTextPl(expression, kYearName))
        return kTaxYear;
    // The callback supplies 2016 wherever the formula names the year, so the name followed by -1
    // gives 2015.
    long double v = EvaluateFormula(std::u16string(expression),
                                    [](TKuvoLIBFormulaParse&, const std::u16string& phrase,
                                       const TValueDynArray&, TValue& value, bool& handled) {
                                        if (sameTextPl(phrase, kYearName)) {
                                            value = TValue(kTaxYear);
                                            handled = true;
                                        }
                                    });
    // Infinite, NaN or huge results become 0; this also keeps llround within the range of int64_t.
    if (!std::isfinite(static_cast<double>(v)) || std::fabs(static_cast<double>(v)) > 1e15)
        return 0;
    return static_cast<int64_t>(std::llround(static_cast<double>(v)));
}

} // namespace vimo::fmx
