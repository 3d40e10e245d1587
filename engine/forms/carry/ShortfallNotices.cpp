// The person's notices about contributions and deductions that did not fit into the returns the
// person files: a return deducted less than was claimed on it while another return could still
// take the rest, or a share of the deductions has no PIT/O to go to.

#include "engine/core/InputSplits.h"
#include "engine/core/Persons.h"
#include "engine/core/PositionNumbers.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/carry/CarrySteps.h"
#include "engine/forms/carry/InputTransfer.h"
#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pit36l/PIT36L.h"
#include "engine/forms/pitskala/IncomeDeductions.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/TaxDeductions.h"

namespace vimo {

namespace {

// The person's returns as the notices see them: the last of each kind in the set's order; a
// scale return counts for both spouses of a joint settlement.
struct TZeznaniaOsoby {
    TPITSkala* Skala = nullptr;
    TPIT28* PIT28 = nullptr;
    TPIT36L* PIT36L = nullptr;
};

TZeznaniaOsoby Zeznania(TPodatnik* P, TZestawFormularzy* AZestaw) {
    TZeznaniaOsoby z;
    const bool razem = AZestaw->_IsRodzajRozliczenia(rroMalzonkowRazem);
    for (TFormularzKogoData* f : AZestaw->KazdyFormularz()) {
        const bool osoby = f->KogoDane() == P->KogoDane();
        if (auto* s = NodeCast<TPITSkala>(f); s && (osoby || razem))
            z.Skala = s;
        else if (auto* p28 = NodeCast<TPIT28>(f); p28 && osoby)
            z.PIT28 = p28;
        else if (auto* p36l = NodeCast<TPIT36L>(f); p36l && osoby)
            z.PIT36L = p36l;
    }
    return z;
}

std::u16string SymbolSkali(TPITSkala* S) {
    if (!S)
        return u"PIT-36 / PIT-37";
    return S->PITSkala_CzymJestem->JestemPIT36->Value() ? u"PIT-36" : u"PIT-37";
}

// One return in a notice: what was claimed on it and what it deducted.
struct TPozycjaZeznania {
    std::u16string Symbol;
    TPFKwotowe* Wykazana = nullptr; // nullptr: the person does not file the return
    TPFKwotowe* Odliczona = nullptr;
    bool Brakuje() const { return Wykazana && Odliczona->Value() < Wykazana->Value(); }
};

std::u16string Polacz(const std::vector<std::u16string>& ASymbole) {
    std::u16string out;
    for (const std::u16string& s : ASymbole)
        out += (out.empty() ? u"" : u", ") + s;
    return out;
}

// Raises the notice on the claimed field of the one return that fell short.
void ZglosBrak(const std::vector<TPozycjaZeznania>& AZeznania, int AKomunikat) {
    std::vector<std::u16string> krotkie, pozostale;
    const TPozycjaZeznania* krotkie0 = nullptr;
    for (const TPozycjaZeznania& z : AZeznania) {
        if (z.Brakuje()) {
            krotkie.push_back(z.Symbol);
            krotkie0 = &z;
        } else {
            pozostale.push_back(z.Symbol);
        }
    }
    if (krotkie.size() != 1)
        return;
    krotkie0->Wykazana->AddErr(errMid, carry::Komunikat(AKomunikat),
                               {Polacz(krotkie), Polacz(pozostale)});
}

} // namespace

namespace carry {

void KomunikatNieodliczonychSkladekZUS(TPodatnik* P) {
    auto* zestaw = dynamic_cast<TZestawFormularzy*>(P->Zestaw());
    if (!zestaw || !zestaw->GetKomunikatyNaZakladcePodsumowaniaAktywne())
        return;
    const TZeznaniaOsoby z = Zeznania(P, zestaw);
    TPozycjaZeznania skala{SymbolSkali(z.Skala)};
    if (TOdliczeniaOdDochoduStratOsoby* k =
            z.Skala ? pitskala_nodes::StratyOsoby(z.Skala, P->KogoDane()) : nullptr) {
        skala.Wykazana = k->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS;
        skala.Odliczona = k->PIT36PIT37_SkladkaZUS;
    }
    TPozycjaZeznania pit28{u"PIT-28"};
    if (z.PIT28) {
        pit28.Wykazana = z.PIT28->PIT28_ppSkladkiZUS;
        pit28.Odliczona = z.PIT28->PIT28_SkladkiZUS;
    }
    ZglosBrak({skala, pit28}, komunikat::NieOdliczonoCalychSkladekZUS);
}

void KomunikatNieodliczonejSkladkiZdrowotnej(TPodatnik* P) {
    auto* zestaw = dynamic_cast<TZestawFormularzy*>(P->Zestaw());
    if (!zestaw || !zestaw->GetKomunikatyNaZakladcePodsumowaniaAktywne())
        return;
    const TZeznaniaOsoby z = Zeznania(P, zestaw);
    std::vector<TPozycjaZeznania> zeznania;
    TPozycjaZeznania skala{SymbolSkali(z.Skala)};
    if (z.Skala) {
        auto* wiersz =
            z.Skala->OdliczeniaOdPodatkuMalzonkow->OdliczeniaOdPodatkuOsoby(P->KogoDane())
                ->PIT36PIT37_SkladkaZdrowotna;
        skala.Wykazana = wiersz->PIT36PIT37_ppSkladkaZdrowotna;
        skala.Odliczona = wiersz;
    }
    zeznania.push_back(skala);
    TPozycjaZeznania pit28{u"PIT-28"};
    if (z.PIT28) {
        pit28.Wykazana = z.PIT28->PIT28_ppSkladkaZdrowotna;
        pit28.Odliczona = z.PIT28->PIT28_SkladkaZdrowotna;
    }
    zeznania.push_back(pit28);
    // A PIT-36L stays out of a joint settlement and that of a single parent.
    if (!zestaw->_IsRodzajRozliczenia(rroOsobySamotnieWychowujacejDziecko) &&
        !zestaw->_IsRodzajRozliczenia(rroMalzonkowRazem)) {
        TPozycjaZeznania pit36l{u"PIT-36L"};
        if (z.PIT36L) {
            pit36l.Wykazana = z.PIT36L->PIT36L_ppSkladkaZdrowotna;
            pit36l.Odliczona = z.PIT36L->PIT36L_SkladkaZdrowotna;
        }
        zeznania.push_back(pit36l);
    }
    ZglosBrak(zeznania, komunikat::NieOdliczonoCalejSkladkiZdrowotnej);
}

void KomunikatPodzialuOdliczenPIT40A11A(TPodatnik* P) {
    TCustomZestawFormularzy* zestaw = P->Zestaw();
    if (!zestaw)
        return;
    auto* sekcja = P->PodzialOdliczOdDochPrzychRazemPITWejsc;
    auto bezPITO = [](TFormularzKogoData* AZeznanie) {
        TFormulDataList* lista = AZeznanie ? AZeznanie->ListaPITO() : nullptr;
        return !lista || lista->Count() == 0;
    };
    auto* skala = dynamic_cast<TFormularzKogoData*>(P->PITSkala());
    auto* pit28 = dynamic_cast<TFormularzKogoData*>(P->PIT28());
    const bool brak = (sekcja->NaPIT36PIT37->Value() > Amount() && bezPITO(skala)) ||
                      (sekcja->NaPIT28->Value() > Amount() && bezPITO(pit28));
    // The wizard keeps the forms of the set up to date itself.
    if (!brak || zestaw->GetTulmerAktywny())
        return;
    const std::u16string numer =
        NumerPolaWgSciezki(u"PIT40A11A.PIT40A11A_ZwrotPotracenieArt34Ust10Ust10b.Kwota");
    zestaw->AddErr(errMid, Komunikat(komunikat::DaneDotDochodowPrzychodowUlegly),
                   {std::u16string(P->KogoDane() == kdPod ? u"podatnika" : u"małżonka"), numer});
}

} // namespace carry
} // namespace vimo
