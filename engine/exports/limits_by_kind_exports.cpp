// The limits by kind number: exports of the current year's engine only.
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

} // namespace

VIMO_EXPORT long double LimitPodatkowyEx(uint8_t kind, int32_t year) {
    return guardExport(kUnknownKindAnswer, [&] { return TaxLimitValue(kind, year); });
}

VIMO_EXPORT BSTR LimitPodatkowyAsTextEx(uint8_t kind, int32_t year) {
    return guardExport(BSTR{nullptr},
                       [&] { return kind == 0 ? nullptr : allocBstr(TaxLimitText(kind, year)); });
}
