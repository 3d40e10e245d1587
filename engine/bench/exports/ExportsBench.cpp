// The costs of the engine as a host sees them: the library loaded with dlopen and driven only
// through its exports and the public interface header, every value typed by field number.
//
// With VIMO_BENCH_ITERATIONS=n each benchmark runs exactly n iterations, so that an
// instruction count of one of the step functions (callgrind --toggle-collect) divides by n.

#include "engine/transfer/include/DataTransferIntf.h"
#include "platform/Bstr.h"
#include "platform/DynamicLibrary.h"
#include "platform/Interface.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace vimo {
namespace {

using namespace vimo::dti;

// Loaded once and never unloaded: no object of the engine may outlive its code.
CreateDataTransferSetFn createSet() {
    static CreateDataTransferSetFn fn = [] {
        auto* lib = new DynamicLibrary;
        if (!lib->tryLoad(VIMO_ENGINE_LIB)) {
            std::fprintf(stderr, "%s\n", lib->lastError().c_str());
            std::exit(1);
        }
        return lib->get<CreateDataTransferSetFn>("CreateDataTransferSet");
    }();
    return fn;
}

template <class T> ComPtr<T> own(T* p) {
    return ComPtr<T>::attach(p);
}

void type(IDataTransferForm* form, uint16_t nr, std::u16string_view text) {
    auto item = own(form->FindItem(nr));
    if (!item) {
        std::fprintf(stderr, "no field %u\n", nr);
        std::exit(1);
    }
    BstrHolder value(text);
    item->SetAsText(value.get());
}

void tick(IDataTransferForm* form, std::u16string_view symbol) {
    BstrHolder s(symbol);
    auto item = own(form->FindItem(s.get()));
    if (!item) {
        std::fprintf(stderr, "no field with that symbol\n");
        std::exit(1);
    }
    item->SetAsBool(1);
}

struct Pit11Data {
    std::u16string_view przychod, koszty, zaliczka, zus, zdrowotna;
};
constexpr std::array<Pit11Data, 3> kPit11 = {
    {{u"30000,00", u"1335,00", u"3000,00", u"4113,00", u"2000,00"},
     {u"20000,00", u"1335,00", u"2000,00", u"2742,00", u"1300,00"},
     {u"10000,00", u"1335,00", u"1000,00", u"1371,00", u"700,00"}}};

// A taxpayer filing alone: a PIT-37 with a PIT/O claiming the child relief for one child all
// year, and three PIT-11 of employment, filled by field number and calculated.
struct TaxpayerSet {
    ComPtr<IDataTransferSet> set;
    ComPtr<IDataTransferPITSkala> pit37;
    ComPtr<IDataTransferPITO> pito;
    std::array<ComPtr<IDataTransferPIT11>, 3> pit11;

    [[gnu::noinline]] void build() {
        set = own(createSet()(rrPodatnika));
        set->SetinitializingValues(1);
        pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
        pito = own(pit37->GetDataTransferPITO(0, 1));
        for (int32_t i = 0; i < 3; ++i)
            pit11[static_cast<size_t>(i)] = own(set->GetPIT11(kogo_podatnika, i, 1));
        set->SetinitializingValues(0);
        for (size_t i = 0; i < pit11.size(); ++i) {
            IDataTransferForm* f = pit11[i].get();
            type(f, 29, kPit11[i].przychod);
            type(f, 1030, kPit11[i].koszty);
            type(f, 33, kPit11[i].zaliczka);
            type(f, 70, kPit11[i].zus);
            type(f, 72, kPit11[i].zdrowotna);
        }
        type(pito.get(), 151, u"12222212343");
        tick(pito.get(), u"155_1");
        set->Calculate();
    }
};

// The set freed with everything in it.
[[gnu::noinline]] void createFillCalculateSet() {
    TaxpayerSet s;
    s.build();
    benchmark::DoNotOptimize(s.set.get());
}

// What the first sets of a process do once is left out: the library's own tables, the places
// a field map learns on the first form of a shape and the keys it shares from the second on.
void warmUp() {
    for (int i = 0; i < 2; ++i) {
        TaxpayerSet s;
        s.build();
    }
}

void BM_Exports_CreateFillCalculatePIT37WithPITOAndThreePIT11(benchmark::State& state) {
    warmUp();
    for (auto _ : state)
        createFillCalculateSet();
}

[[gnu::noinline]] void changeOneAmount(TaxpayerSet& s, bool high) {
    type(s.pit11[0].get(), 29, high ? u"30001,00" : u"30000,00");
    s.set->Calculate();
}

void BM_Exports_ChangeOneAmountAndRecalculate(benchmark::State& state) {
    TaxpayerSet s;
    s.build();
    bool high = false;
    for (auto _ : state) {
        high = !high;
        changeOneAmount(s, high);
    }
}

// The sample PIT-37 of resources/samples (one employment all year), one return after another.
[[gnu::noinline]] void calculatePIT37Alone() {
    auto set = own(createSet()(rrPodatnika));
    auto pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
    type(pit37.get(), 37, u"60000,00");
    type(pit37.get(), 1038, u"1335,00");
    type(pit37.get(), 41, u"6000,00");
    type(pit37.get(), 1099, u"8226,00");
    type(pit37.get(), 1116, u"4000,00");
    set->Calculate();
    benchmark::DoNotOptimize(own(pit37->FindItem(129))->GetAsCurr());
}

void BM_Exports_PIT37Alone(benchmark::State& state) {
    warmUp();
    for (auto _ : state)
        calculatePIT37Alone();
}

} // namespace
} // namespace vimo

int main(int argc, char** argv) {
    using namespace vimo;
    const char* fixed = std::getenv("VIMO_BENCH_ITERATIONS");
    const long iterations = fixed ? std::strtol(fixed, nullptr, 10) : 0;
    for (auto [name, fn] : {std::pair{"BM_Exports_CreateFillCalculatePIT37WithPITOAndThreePIT11",
                                      &BM_Exports_CreateFillCalculatePIT37WithPITOAndThreePIT11},
                            std::pair{"BM_Exports_ChangeOneAmountAndRecalculate",
                                      &BM_Exports_ChangeOneAmountAndRecalculate},
                            std::pair{"BM_Exports_PIT37Alone", &BM_Exports_PIT37Alone}}) {
        auto* b = benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMicrosecond);
        if (iterations > 0)
            b->Iterations(iterations);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
