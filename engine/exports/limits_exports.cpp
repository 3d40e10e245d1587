// Exports of the tax-limits table.
#include "engine/core/TaxLimits.h"
#include "engine/exports/include/EngineExports.h"
#include "platform/Bstr.h"
#include "platform/Export.h"

#include <cstdint>

using namespace vimo;

namespace {

// An unknown kind has no answer of its own; callers in other deliverables get 0 (or an empty
// text) rather than an exception they could not catch.
constexpr long double kUnknownKindAnswer = 0.0L;

BSTR textOrEmpty(int32_t kind, int32_t year) {
    if (kind == 0)
        return nullptr;
    return allocBstr(TaxLimitText(kind, year));
}

} // namespace

VIMO_EXPORT int32_t GetRokPodatkowy() {
    return TaxYear();
}

VIMO_EXPORT long double LimitPodatkowy(const char16_t* name, int32_t year) {
    return guardExport(kUnknownKindAnswer,
                       [&] { return TaxLimitValue(TaxLimitKindByName(bstrView(name)), year); });
}

VIMO_EXPORT BSTR LimitPodatkowyAsText(const char16_t* name, int32_t year) {
    return guardExport(BSTR{nullptr},
                       [&] { return textOrEmpty(TaxLimitKindByName(bstrView(name)), year); });
}
