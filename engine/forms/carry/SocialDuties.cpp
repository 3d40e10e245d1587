// Revenue from social and civic duties: the taxable total from the PIT-R forms (the monthly
// free amounts of all payers are capped together) and its carrying into the return.

#include "engine/core/Persons.h"
#include "engine/forms/carry/CarrySteps.h"
#include "engine/forms/pit11/PIT11.h"
#include "engine/forms/pit11/PIT11Activity.h"
#include "engine/forms/pitr/PITR.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PersonalActivitySection.h"

namespace vimo::carry {

namespace {

constexpr int kBrakPITR = komunikat::JesliPrzychodyZTytPelnieniaObowiazkow;

std::vector<TPITR*> FormularzePITR(TPodatnik* P, bool AZalaczniki) {
    TPodatnik::TObjectList list;
    if (AZalaczniki)
        P->PITRGlownyZalacznikExists(&list);
    else
        P->PITRGlownyExists(&list);
    std::vector<TPITR*> out;
    for (TFormNode* f : list)
        if (auto* r = dynamic_cast<TPITR*>(f))
            out.push_back(r);
    return out;
}

// Revenue reported without the PIT-R that would allow the total to be computed.
bool Niepokryty(TPIT11* F) {
    return !F->CzynSpol->PrzychodCzynnSpolKraj->Empty() &&
           !F->CzynSpol->CzynSpolPITRIstnieje->Value();
}

} // namespace

void ObowiazkiSpoleczneSuma(TFormNode* ANode, TPodatnik* P) {
    const std::vector<TPITR*> pitr = FormularzePITR(P, true);
    if (pitr.empty())
        return;
    bool niepokryte = false;
    for (TPIT11* f : FormularzePIT11(P))
        if (Niepokryty(f)) {
            niepokryte = true;
            f->CzynSpol->PrzychodCzynnSpolKraj->AddErr(errLow, Komunikat(kBrakPITR));
        }
    // With one PIT-R the total is recomputed as well: a value kept from an earlier set of
    // forms would be carried although the forms changed.
    auto* razem = P->LacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj;
    razem->SetEmpty(true);
    if (niepokryte)
        return;
    const Amount limit = Limit(ANode, 30);
    std::optional<Amount> suma;
    for (size_t m = 0; m < 12; ++m) {
        std::optional<Amount> wolne, poOdliczeniu;
        for (TPITR* r : pitr) {
            auto* miesiac = r->InforKwWyplMiesiacami[m];
            wolne = Plus(wolne, miesiac->KwWolnaArt21Ust1Pkt17Kraj->NullableValue());
            poOdliczeniu = Plus(poOdliczeniu, miesiac->KwPoOdliczKwWolnychKraj->NullableValue());
        }
        Amount t = poOdliczeniu.value_or(Amount());
        if (wolne.value_or(Amount()) > limit)
            t += *wolne - limit;
        suma = suma.value_or(Amount()) + t;
    }
    razem->SetNullableValue(suma);
}

void ObowiazkiSpoleczneDodaj(TPodatnik* P, TPITSkala* S, const std::vector<TPIT11*>& pit11) {
    const std::vector<TPITR*> pitr = FormularzePITR(P, true);
    auto* cel = S->DochodyDzialOsob->DochodyOsoby(P->KogoDane())
                    ->PIT36PIT37_PrzychDzialOsob->PIT36PIT37_ppKrajPrzychDzialOsob;
    bool niepokryte = false;
    std::vector<TPIT11*> zPrzychodem;
    for (TPIT11* f : pit11) {
        niepokryte = niepokryte || Niepokryty(f);
        if (!f->CzynSpol->PrzychodCzynnSpolKraj->Empty())
            zPrzychodem.push_back(f);
    }
    auto przychod = [](TPIT11* f) { return f->CzynSpol->PrzychodCzynnSpolKraj; };
    if (pitr.size() >= 2) {
        if (!niepokryte)
            Dodaj(cel, P->LacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj->NullableValue(),
                  kDanePIT11LubPITR);
    } else if (pitr.size() == 1) {
        if (!zPrzychodem.empty()) {
            if (!niepokryte)
                Dodaj(cel, Suma(pit11, przychod), kDanePIT11LubPITR);
        } else if (P->PITRGlownyIstnieje()) {
            Dodaj(cel,
                  Suma(FormularzePITR(P, false),
                       [](TPITR* r) { return r->RazemKwPoOdliczKwWolnychKraj; }),
                  kDanePIT11LubPITR);
        }
    } else if (zPrzychodem.size() == 1) {
        Dodaj(cel, Suma(zPrzychodem, przychod), kDanePIT11LubPITR);
    }
}

} // namespace vimo::carry
