#include "engine/transfer/SetParams.h"

#include "engine/core/EngineYear.h"
#include "engine/core/FormNode.h"
#include "engine/transfer/DataTransferParams.h"

namespace vimo::transfer {
namespace {

// The limit kind of the income that causes no tax due.
constexpr int32_t kLimitDochoduBezPodatku = 24;

} // namespace

void AddSetParameters(TCustomDataTransferParams& params, TFormNode& calcSet) {
    const int32_t year = TaxYear();
    params.Add(calcSet.GlobalSettings()->LimitPodatkowy(kLimitDochoduBezPodatku, year),
               u"LimitDochodNiePowodujacyZaplatyPodatku", year);
}

} // namespace vimo::transfer
