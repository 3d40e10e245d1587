// The cost of running a field map on a new transfer form: every row's field found in the
// calc form and registered with its indexes.

#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pit11/PIT11.h"
#include "engine/forms/pitr/PITR.h"
#include "engine/transfer/CoreBinding.h"
#include "engine/transfer/maps/FormMaps.h"
#include "engine/transfer/tests/TestObjects.h"

#include <benchmark/benchmark.h>

namespace vimo::transfer {
namespace {

template <class Form> void RegisterMapOnNewForm(benchmark::State& state) {
    auto calcSet = NewRoot<TZestawFormularzy>(rroPodatnika);
    auto* calc = calcSet->AddForm<Form>(kdPod);
    for (auto _ : state) {
        auto* set = new test::TestSet();
        ComPtr<ICustomDataTransferSet> setRef(set);
        set->setNoRemoveForms(true);
        auto* form = new test::TestForm(set, bindForm(calc));
        auto formRef = test::holdForm(form);
        maps::RegisterFormItemsOf(*calc, *form);
        benchmark::DoNotOptimize(form->itemCount());
    }
}

void BM_RegisterPIT11Map(benchmark::State& state) {
    RegisterMapOnNewForm<TPIT11>(state);
}
BENCHMARK(BM_RegisterPIT11Map)->Unit(benchmark::kMicrosecond);

void BM_RegisterPITRMap(benchmark::State& state) {
    RegisterMapOnNewForm<TPITR>(state);
}
BENCHMARK(BM_RegisterPITRMap)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vimo::transfer
