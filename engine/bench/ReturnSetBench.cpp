// The costs of a PIT-37 set at the level of the set of forms: creating and calculating it,
// recalculating after one typed amount, saving and loading it.

#include "engine/core/NodeXml.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/generator/MiniGenerator.h"
#include "engine/forms/pit11/PIT11.h"
#include "engine/forms/pit36l/PIT36L.h"
#include "engine/forms/pit38/PIT38.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoTaxDeductions.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/ReturnAnnexes.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitskala/TaxComputation.h"

#include <benchmark/benchmark.h>

#include <array>

namespace vimo {
namespace {

// Runs the passes and takes every changed object out, forms and annexes in turn, as the
// data-transfer layer does after every change.
void Drain(TFormNode& node) {
    while (TFormNode* n = node.GetNextModifedObject())
        if (n != &node && n->HasRegisterChanges())
            Drain(*n);
}

struct Pit11Data {
    int64_t przychod, koszty, zaliczka, zus, zdrowotna;
};
constexpr std::array<Pit11Data, 3> kPit11 = {{{30000, 1335, 3000, 4113, 2000},
                                              {20000, 1335, 2000, 2742, 1300},
                                              {10000, 1335, 1000, 1371, 700}}};

void Fill(TPIT11& f, const Pit11Data& d) {
    f.SPKraj->PrzychodSP->SetValue(Amount::fromUnits(d.przychod));
    f.SPKraj->KosztUstawaSP->SetValue(Amount::fromUnits(d.koszty));
    f.SP->ZaliczkaSP->SetValue(Amount::fromUnits(d.zaliczka));
    f.SkladkaZUS->SetValue(Amount::fromUnits(d.zus));
    f.SkladkaZdrowotna->SetValue(Amount::fromUnits(d.zdrowotna));
}

struct Pit37Set {
    NodePtr<TZestawFormularzy> set = NewRoot<TZestawFormularzy>(rroPodatnika);
    TPITSkala* pit = nullptr;
    std::array<TPIT11*, 3> pit11{};

    // Only the forms, no values (what a load fills in).
    void AddForms() {
        pit = set->AddForm<TPITSkala>(kdPod);
        pit->PITSkala_CzymJestem->JestemPIT37->SetValue(true);
        for (auto& f : pit11)
            f = set->AddForm<TPIT11>(kdPod);
    }
    void Build() {
        AddForms();
        for (size_t i = 0; i < pit11.size(); ++i)
            Fill(*pit11[i], kPit11[i]);
        Drain(*set);
    }
};

void BM_CreateFillCalculatePIT37WithThreePIT11(benchmark::State& state) {
    for (auto _ : state) {
        Pit37Set s;
        s.Build();
        benchmark::DoNotOptimize(s.pit);
    }
}
BENCHMARK(BM_CreateFillCalculatePIT37WithThreePIT11)->Unit(benchmark::kMicrosecond);

void BM_ChangeOneAmountAndRecalculate(benchmark::State& state) {
    Pit37Set s;
    s.Build();
    int64_t v = 30000;
    for (auto _ : state) {
        v = v == 30000 ? 30001 : 30000;
        s.pit11[0]->SPKraj->PrzychodSP->SetValue(Amount::fromUnits(v));
        Drain(*s.set);
    }
}
BENCHMARK(BM_ChangeOneAmountAndRecalculate)->Unit(benchmark::kMicrosecond);

void BM_SaveSet(benchmark::State& state) {
    Pit37Set s;
    s.Build();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveBranchToXmlText(*s.set));
}
BENCHMARK(BM_SaveSet)->Unit(benchmark::kMicrosecond);

void BM_LoadSet(benchmark::State& state) {
    Pit37Set saved;
    saved.Build();
    const std::string xml = SaveBranchToXmlText(*saved.set);
    for (auto _ : state) {
        Pit37Set s;
        s.AddForms();
        LoadBranchFromXmlText(*s.set, xml);
        Drain(*s.set);
        benchmark::DoNotOptimize(s.pit);
    }
}
BENCHMARK(BM_LoadSet)->Unit(benchmark::kMicrosecond);

// A PIT-36L that asks the program for the art. 27g relief, with a PIT/B of domestic and German
// business and the PIT/ZG of that income: every recalculation of 45 copies the set into a mirror
// (an in-memory XML document), drops the PIT/ZG of ordinary countries there and calculates it.
void BM_RecalculatePIT36LWithReliefMirror(benchmark::State& state) {
    RejestrujPIT36L();
    NodePtr<TZestawFormularzy> set = NewRoot<TZestawFormularzy>(rroPodatnika);
    auto* pit = set->AddForm<TPIT36L>(kdPod);
    TPITB* b = pit->PIT36L_VimoB->AddPITB();
    auto* row = b->PITB_DaneDotyczaceDzialalnosciGospodarczej1;
    row->PrzychodKraj()->SetValue(Amount::fromUnits(60000));
    row->KosztyKraj()->SetValue(Amount::fromUnits(0));
    row->Kraj()->SetValue(u"NIEMCY");
    row->PrzychodZagr()->SetValue(Amount::fromUnits(50000));
    row->KosztyZagr()->SetValue(Amount::fromUnits(10000));
    TPITZG* zg = pit->VimoZG->AddPITZG();
    zg->Panstwo->SetValue(u"NIEMCY");
    zg->PIT36L->PITZG_PodatekDGLin->SetValue(Amount::fromUnits(5000));
    pit->PIT36L_UlgaArt27g->PIT36L_pp1UlgaArt27g->UlgaAbolicyjnaObliczonaPrzezProgram->SetValue(
        true);
    Drain(*set);
    int64_t v = 5000;
    for (auto _ : state) {
        v = v == 5000 ? 5001 : 5000;
        zg->PIT36L->PITZG_PodatekDGLin->SetValue(Amount::fromUnits(v));
        Drain(*set);
    }
}
BENCHMARK(BM_RecalculatePIT36LWithReliefMirror)->Unit(benchmark::kMicrosecond);

// A PIT-38 with one PIT/ZG, the lump-sum taxes and the note of the footnote: one revenue changed
// and the return recalculated.
void BM_ChangeOneAmountAndRecalculatePIT38(benchmark::State& state) {
    NodePtr<TZestawFormularzy> set = NewRoot<TZestawFormularzy>(rroPodatnika);
    auto* pit38 = set->AddForm<TPIT38>(kdPod);
    TPITZG* zg = pit38->VimoZG()->AddPITZG();
    zg->PIT38->PITZG_DochodPapiery->PITZG_ppBPrzychPapiery->SetValue(Amount::fromUnits(1000));
    zg->PIT38->PITZG_DochodPapiery->PITZG_ppBKosztyPapiery->SetValue(Amount::fromUnits(200));
    zg->PIT38->PITZG_PodatekPapiery->SetValue(Amount::fromUnits(200));
    pit38->PrzychodyPIT8C->PIT38_KosztyPIT8C->SetValue(Amount::fromUnits(1000));
    pit38->PIT38_StawkaPodatku->SetValue(19.0L);
    pit38->PIT38_ZryczPodatekOdDochArt30aUst1Pkt1_5->PIT38_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5
        ->SetValue(Amount::fromRaw(1005500));
    int64_t v = 4000;
    pit38->PrzychodyPIT8C->PIT38_PrzychPIT8C->SetValue(Amount::fromUnits(v));
    Drain(*set);
    for (auto _ : state) {
        v = v == 4000 ? 4001 : 4000;
        pit38->PrzychodyPIT8C->PIT38_PrzychPIT8C->SetValue(Amount::fromUnits(v));
        Drain(*set);
    }
}
BENCHMARK(BM_ChangeOneAmountAndRecalculatePIT38)->Unit(benchmark::kMicrosecond);

// A PIT-36 whose PIT/O asks the program for the abolition relief: every recalculation copies
// the set into a mirror and calculates it too. It registers the set-level generators for the
// rest of the process, so it stays the last case of the file.
void BM_RecalculateWithAbolitionReliefMirror(benchmark::State& state) {
    RejestrujGeneratorZestawu();
    NodePtr<TZestawFormularzy> set = NewRoot<TZestawFormularzy>(rroPodatnika);
    auto* pit = set->AddForm<TPITSkala>(kdPod);
    pit->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
    pit->PIT36PIT37_SposOpodatkowania->OpodatkowIndywidualne->SetValue(true);
    PrzygotujDomyslneDochodyZagraniczne(pit);
    pito::TPITO* pito = pit->PITOLista()->AddPITO();
    TPITZG* zg = pit->VimoZG->GetVimoZG(kdPod)->AddPITZG();
    zg->Panstwo->SetValue(u"Niemcy");
    auto* b = zg->PIT36->StosunekPracy->PITZG_BDochodSP->PITZG_ppBSPBezAutors50Proc;
    b->KosztySPKw->SetValue(Amount::fromUnits(1000));
    pito->SposobObliczeniaUlgaArt27g->Pod->PrzezProgram->SetValue(true);
    int64_t v = 80000;
    b->PrzychSP->SetValue(Amount::fromUnits(v));
    Drain(*set);
    for (auto _ : state) {
        v = v == 80000 ? 80001 : 80000;
        b->PrzychSP->SetValue(Amount::fromUnits(v));
        Drain(*set);
    }
}
BENCHMARK(BM_RecalculateWithAbolitionReliefMirror)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vimo

BENCHMARK_MAIN();
