// The cost of running a field map on a new transfer form: every row's field found in the
// calc form and registered with its indexes.

#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pit11/PIT11.h"
#include "engine/forms/pitr/PITR.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/transfer/CoreBinding.h"
#include "engine/transfer/maps/FormMaps.h"
#include "engine/transfer/tests/TestObjects.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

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

namespace vimo::transfer {
namespace {

void Drain(TFormNode& node) {
    while (TFormNode* n = node.GetNextModifedObject())
        if (n != &node && n->HasRegisterChanges())
            Drain(*n);
}

// (a) one level closer to the exports: every form gets its transfer form and field map, the
// PIT-11 positions are typed by field number as text, then the set is calculated.
void BM_CreateMapFillByNumberCalculatePIT37WithThreePIT11(benchmark::State& state) {
    constexpr std::array<std::array<const char16_t*, 5>, 3> kTyped = {{
        {u"30000", u"1335", u"3000", u"4113", u"2000"},
        {u"20000", u"1335", u"2000", u"2742", u"1300"},
        {u"10000", u"1335", u"1000", u"1371", u"700"},
    }};
    constexpr std::array<uint16_t, 5> kNumbers = {29, 1030, 33, 70, 72};
    for (auto _ : state) {
        auto calcSet = NewRoot<TZestawFormularzy>(rroPodatnika);
        auto* set = new test::TestSet();
        ComPtr<ICustomDataTransferSet> setRef(set);
        set->setNoRemoveForms(true);
        std::vector<ComPtr<IDataTransferForm>> held;
        auto map = [&](TFormularz* calc) {
            auto* form = new test::TestForm(set, bindForm(calc));
            held.push_back(test::holdForm(form));
            maps::RegisterFormItemsOf(*calc, *form);
            return form;
        };
        auto* pit = calcSet->AddForm<TPITSkala>(kdPod);
        pit->PITSkala_CzymJestem->JestemPIT37->SetValue(true);
        map(pit);
        for (const auto& values : kTyped) {
            auto* form = map(calcSet->AddForm<TPIT11>(kdPod));
            for (size_t i = 0; i < kNumbers.size(); ++i)
                form->findItem(kNumbers[i])->setAsText(values[i]);
        }
        Drain(*calcSet);
        benchmark::DoNotOptimize(pit);
    }
}
BENCHMARK(BM_CreateMapFillByNumberCalculatePIT37WithThreePIT11)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vimo::transfer
