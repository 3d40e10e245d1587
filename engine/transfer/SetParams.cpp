#include "engine/transfer/SetParams.h"

#include "engine/core/FormNode.h"
#include "engine/transfer/DataTransferParams.h"

namespace vimo::transfer {
namespace {

// The limit kind of the income that causes no tax due.
constexpr int32_t kLimitDochoduBezPodatku = 24;

} // namespace

void AddSetParameters(TCustomDataTransferParams& params, TFormNode& calcSet) {
    params.Add(calcSet.GlobalSettings()->LimitPodatkowy(kLimitDochoduBezPodatku, kSetParamsYear),
               u"LimitDochodNiePowodujacyZaplatyPodatku", kSetParamsYear);
}

} // namespace vimo::transfer
