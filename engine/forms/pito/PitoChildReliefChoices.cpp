/*
 * Builds the two choices that steer the child relief, the method and the income criterion, and
 * keeps the shared value of each in step with its two column copies.
 * SynchronizujWyboryUlgiNaDzieci drives the writing in the calculation pass: on annex no. 1 it
 * settles the method first, then proposes a criterion on the copies, then carries that criterion
 * to the shared choice. The order matters because the proposal reads the method just settled. The
 * CheckErrors methods report copies that disagree and children given without a method. The same
 * synchronisation also serves the art27g choice of the annex.
 */
#include "engine/forms/pito/PitoChildReliefChoices.h"

#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoChildRelief.h"
#include "engine/forms/pito/PitoChildren.h"
#include "engine/forms/pito/PitoMessages.h"
#include "engine/forms/pito/PitoTaxDeductions.h"

#include <initializer_list>

namespace vimo::pito {
namespace {

const std::u16string kPrefiksMetody = u"Kwoty przysługujących odliczeń w części E będą obliczone: ";

// The choice or one of its items holds the short lock (typed in this calculation).
bool Wpisany(TPFEnum* AChoice) {
    if (AChoice->ShortLock())
        return true;
    for (int32_t i = 0; i < AChoice->EnumCount(); ++i)
        if (AChoice->GetItems(i)->ShortLock())
            return true;
    return false;
}

// The index of the first ticked item, or nothing when none is ticked. Item 0 is a real choice, so
// callers test the optional itself and not the number in it.
std::optional<int32_t> Wybrana(TPFEnum* AChoice) {
    for (int32_t i = 0; i < AChoice->EnumCount(); ++i)
        if (AChoice->GetItems(i)->Value())
            return i;
    return std::nullopt;
}

// Writes only on a difference, since a write into another node marks the writer stale and an
// unconditional one would do so on each run. An empty AItem clears the choice.
void Ustaw(TPFEnum* AChoice, std::optional<int32_t> AItem) {
    if (Wybrana(AChoice) == AItem)
        return;
    if (AItem)
        AChoice->SetValue(static_cast<uint8_t>(*AItem));
    else
        AChoice->SetEmpty(true);
}

// Values copied by the synchronisation must not pass for computed results. Each flag is tested
// first, so a choice that is already plain input gets no needless write.
void WyczyscWynik(std::initializer_list<TPFEnum*> AChoices) {
    for (TPFEnum* choice : AChoices) {
        if (choice->IsResultField())
            choice->SetIsResultField(false);
        for (int32_t i = 0; i < choice->EnumCount(); ++i)
            if (choice->GetItems(i)->IsResultField())
                choice->GetItems(i)->SetIsResultField(false);
    }
}

// Locks the items along with their choice, because each item is a node with a calculation lock of
// its own.
void BlokadaPozycji(TPFEnum* AChoice, bool AValue) {
    for (int32_t i = 0; i < AChoice->EnumCount(); ++i)
        AChoice->GetItems(i)->SetCalcLock(AValue);
}

constexpr int kNiezgodnyWybor = komunikat::WyborWPozNieJestZgodnyZWyborem;

// The shared choice S with its copies P and M, synchronised on annex no. 1 during the
// calculation pass.
template <class Choice> void SynchronizujWybor(TPITO* AAnnex, TPFEnum* S, Choice* P, Choice* M) {
    // S writes itself before its copies: a write into another node marks the writer stale.
    if (AAnnex->OpodatkowanieWspolne()) {
        // A choice typed on S wins, then one typed on M unless P is locked, and in the remaining
        // cases P leads. With nothing typed or locked, P holding item 1 and M holding item 0, both
        // S and M become item 1.
        TPFEnum* source = Wpisany(S) ? S : (!P->CalcLock() && Wpisany(M)) ? M : P;
        const std::optional<int32_t> v = Wybrana(source);
        // An empty v passes even a calculation lock, so clearing the choice reaches locked copies;
        // a short lock still holds P back. With item 0 typed on P and item 1 typed on M, v is 1
        // but P is not free, so p is 0. S then takes 0, M keeps 1, and SprawdzZgodnosc reports the
        // difference for jointly settled spouses.
        const bool pFree = !P->DeepShortLock() && (!v || !P->CalcLock());
        const std::optional<int32_t> p = pFree ? v : Wybrana(P);
        if (!Wpisany(S) && (!v || !S->CalcLock()))
            Ustaw(S, p);
        if (pFree)
            Ustaw(P, v);
        if (!M->DeepShortLock() && (!v || !M->CalcLock()))
            Ustaw(M, v);
    } else if (!S->CalcLock()) {
        // Without joint taxation the filer's copy alone decides, and M is left as it stands.
        Ustaw(S, Wybrana(P));
    }
    WyczyscWynik({S, P, M});
}

// Copies may still differ after synchronising, when a typed value or a lock kept one of them from
// being written. The error goes on P and names both fields.
template <class Choice> void SprawdzZgodnosc(TPITO* AAnnex, Choice* P, Choice* M) {
    if (!AAnnex->CzyWykonacObliczenia(P) || RodzajRozliczeniaPITO(AAnnex) != rroMalzonkowRazem)
        return;
    if (Wybrana(P) != Wybrana(M))
        P->AddErr(errHigh, Komunikat(kNiezgodnyWybor),
                  {M->NumerPola(), P->NumerPola(), P->NumerPola()});
}

} // namespace

// Reads the shared choice and not a copy. A null annex answers Brak, which spares callers the null
// test.
TMetodaUlgiNaDzieci MetodaUlgiNaDzieci(TPITO* AAnnex) {
    return AAnnex ? AAnnex->OdliczeniaOdPodatku->pp1UlgaNaDzieci->Metoda()
                  : TMetodaUlgiNaDzieci::Brak;
}

// ---- method ----

void TPITO_WyborMetodyUlgiNaDzieci::InitializeChilds() {
    TPFEnum::InitializeChilds();
    // The order of the AddEnum calls fixes the indexes 0, 1 and 2 that Metoda and UstawMetode
    // translate.
    Samodzielnie = AddEnum<TUlgaNaDzieciObliczanaSamodzielnie>();
    Samodzielnie->SetCaption(kPrefiksMetody + u"1. samodzielnie");
    PrzezProgram = AddEnum<TUlgaNaDzieciObliczanaPrzezProgram>();
    PrzezProgram->SetCaption(kPrefiksMetody +
                             u"2. przez program na podst. ilości pełnych miesięcy wykazanych w "
                             u"części E");
    WszystkiePITZnane = AddEnum<TUlgaNaDzieciObliczanaPrzezProgramWszystkiePITZnane>();
    WszystkiePITZnane->SetCaption(kPrefiksMetody +
                                  u"3. przez program na podst. ilości pełnych miesięcy wykazanych "
                                  u"w części E z założeniem, że wszystkie \"PIT-y\" małżonków / "
                                  u"opiekunów dołączono do tego rozliczenia");
}

void TPITO_WyborMetodyUlgiNaDzieci::SetCalcLock(bool Value) {
    TPFEnum::SetCalcLock(Value);
    BlokadaPozycji(this, Value);
}

// No ticked item becomes -1 and falls to the default branch.
TMetodaUlgiNaDzieci TPITO_WyborMetodyUlgiNaDzieci::Metoda() {
    switch (Wybrana(this).value_or(-1)) {
    case 0:
        return TMetodaUlgiNaDzieci::Samodzielnie;
    case 1:
        return TMetodaUlgiNaDzieci::PrzezProgram;
    case 2:
        return TMetodaUlgiNaDzieci::WszystkiePITZnane;
    default:
        return TMetodaUlgiNaDzieci::Brak;
    }
}

// Items lie one below their enum value, as Brak takes 0: PrzezProgram is 2 and ticks item 1. A new
// enumerator has to keep this shift and the cases of Metoda in step.
void TPITO_WyborMetodyUlgiNaDzieci::UstawMetode(TMetodaUlgiNaDzieci AMetoda) {
    if (AMetoda == TMetodaUlgiNaDzieci::Brak)
        Ustaw(this, std::nullopt);
    else
        Ustaw(this, static_cast<int32_t>(AMetoda) - 1);
}

void TPITO_pp1UlgaNaDzieci_pod::CheckErrors() {
    TPITO_WyborMetodyUlgiNaDzieci::CheckErrors();
    TPITO* annex = PITOOf(this);
    if (!annex)
        return;
    // Asked for its messages only.
    annex->CzyWykonacObliczenia(this);
    // The spouse's copy inherits this method. The column test keeps the check from running twice,
    // as it puts its message on both copies itself.
    if (KolumnaKopii() == 1)
        BrakMetodyMimoDanychDzieci(annex);
}

// Runs once for the person's whole list: annex no. 1 speaks for the sections of all annexes that
// SekcjeDzieci gathers.
void TPITO_pp1UlgaNaDzieci_pod::BrakMetodyMimoDanychDzieci(TPITO* AAnnex) {
    auto* shared = dynamic_cast<TPITO_pp1UlgaNaDzieci*>(Parent());
    if (!shared || !CheckAllErrors() || AAnnex->Numer() != 1 || !AAnnex->JestPITSkala())
        return;
    // Jointly settled spouses choose on either copy; otherwise only the filer's column counts.
    const bool razem = RodzajRozliczeniaPITO(AAnnex) == rroMalzonkowRazem;
    // A claim is a ticked year or month, or an entitled amount that is not empty even with no box
    // ticked.
    auto claims = [](TPITO_OdliczeniePITOsoby* AColumn) {
        return AColumn->ZaznaczonoCokolwiek() || !AColumn->PrzyslugOdliczenie->Empty();
    };
    bool data = false;
    for (TPITO_DaneIdentyfikacyjneDziecka* section : SekcjeDzieci(AAnnex))
        if (section->PodanoDaneDziecka() || claims(section->OdliczeniePIT->Kolumna1) ||
            (razem && claims(section->OdliczeniePIT->Kolumna2))) {
            data = true;
            break;
        }
    // One copy with a method is enough for jointly settled spouses; a disagreement between the
    // copies is left to SprawdzZgodnosc.
    if (!data || Metoda() != TMetodaUlgiNaDzieci::Brak ||
        (razem && shared->Mal->Metoda() != TMetodaUlgiNaDzieci::Brak))
        return;
    AddErr(errLow, Komunikat(komunikat::NieOkreslonoSposobuObliczeniaUlgiNaDzieci));
    if (razem)
        shared->Mal->AddErr(errLow,
                            Komunikat(komunikat::NieOkreslonoSposobuObliczeniaUlgiNaDzieci));
}

void TPITO_pp1UlgaNaDzieci::InitializeChilds() {
    TPITO_WyborMetodyUlgiNaDzieci::InitializeChilds();
    // The copies are children of the shared choice, which is how BrakMetodyMimoDanychDzieci
    // reaches it through Parent().
    Pod = CreateChild<TPITO_pp1UlgaNaDzieci_pod>(true, std::u16string());
    Mal = CreateChild<TPITO_pp1UlgaNaDzieci_mal>(true, std::u16string());
}

void TPITO_pp1UlgaNaDzieci::CheckErrors() {
    TPITO_WyborMetodyUlgiNaDzieci::CheckErrors();
    TPITO* annex = PITOOf(this);
    if (!annex)
        return;
    // Both copies are passed as the _pod type, the base of the _mal one, because the template
    // takes a single type for the two.
    SprawdzZgodnosc(annex, static_cast<TPITO_pp1UlgaNaDzieci_pod*>(Pod),
                    static_cast<TPITO_pp1UlgaNaDzieci_pod*>(Mal));
}

// ---- income criterion ----

void TPITO_WyborKryteriumDochodowego::InitializeChilds() {
    TPFEnum::InitializeChilds();
    // Indexes 0, 1 and 2 come from this order, and ZaproponujKryterium writes them as plain
    // numbers.
    DochodMalzonkowWZwiazkuPrzezCalyRok = AddEnum<TDochodMalzonkowWZwiazkuPrzezCalyRok>();
    DochodMalzonkowWZwiazkuPrzezCalyRok->SetCaption(
        u"\"łączny\" - małżonków będących w związku małż. przez cały rok nie przekracza kwoty "
        u"112 tys. zł");
    DochodOsSamotnieWychowujacejDziecko = AddEnum<TDochodOsSamotnieWychowujacejDziecko>();
    DochodOsSamotnieWychowujacejDziecko->SetCaption(
        u"os. samotnie wychowującej dziecko nie przekracza 112 tys. zł.");
    DochodOsNiePozostajacejWZwiazku = AddEnum<TDochodOsNiePozostajacejWZwiazku>();
    DochodOsNiePozostajacejWZwiazku->SetCaption(u"os. niebędącej w związku małż., (także przez "
                                                u"część roku) nie przekracza kwoty 56 tys. zł");
}

void TPITO_WyborKryteriumDochodowego::SetCalcLock(bool Value) {
    TPFEnum::SetCalcLock(Value);
    BlokadaPozycji(this, Value);
}

std::optional<int32_t> TPITO_WyborKryteriumDochodowego::Kryterium() {
    return Wybrana(this);
}

void TPITO_WyborKryteriumDochodowego::UstawKryterium(std::optional<int32_t> AKryterium) {
    Ustaw(this, AKryterium);
}

void TPITO_pp3UlgaNaDzieci::InitializeChilds() {
    TPITO_WyborKryteriumDochodowego::InitializeChilds();
    Pod = CreateChild<TPITO_pp3UlgaNaDzieci_pod>(true, std::u16string());
    Mal = CreateChild<TPITO_pp3UlgaNaDzieci_mal>(true, std::u16string());
}

void TPITO_pp3UlgaNaDzieci::CheckErrors() {
    TPITO_WyborKryteriumDochodowego::CheckErrors();
    TPITO* annex = PITOOf(this);
    if (!annex)
        return;
    SprawdzZgodnosc(annex, static_cast<TPITO_pp3UlgaNaDzieci_pod*>(Pod),
                    static_cast<TPITO_pp3UlgaNaDzieci_pod*>(Mal));
}

// ---- synchronisation ----

namespace {

// The criterion proposed for one child under method 3 (each copy the gate lets through).
void ZaproponujKryterium(TPITO* AAnnex, TPITO_pp3UlgaNaDzieci_pod* ACopy) {
    if (!AAnnex->CzyWykonacObliczenia(ACopy))
        return;
    TPITO_pp3UlgaNaDzieci* shared = AAnnex->OdliczeniaOdPodatku->pp3UlgaNaDzieci;
    // A return taxed as a single parent leaves the single parent's criterion the only one to
    // choose: it is ticked for the person under either program method, so that nobody is asked
    // for the one box that applies and the relief is tested against that parent's limit.
    TPITOZeznanieGlowne* main = AAnnex->JestPITSkala() ? AAnnex->ZeznanieGlowne() : nullptr;
    if (LiczbaDzieciPITO(AAnnex) == 1 && Automatyczna(AAnnex) && !shared->DeepShortLock() && main &&
        main->PITOOpodatkowanieSamotnie() && RodzajRozliczeniaPITO(AAnnex) != rroMalzonkowRazem) {
        // Another criterion on the copy is replaced here, not just an empty one.
        if (ACopy->Kryterium() != 1)
            ACopy->UstawKryterium(1);
        return;
    }
    // From here the kind of settlement suggests the criterion, under method 3 alone and for
    // exactly one child.
    if (LiczbaDzieciPITO(AAnnex) == 1 &&
        MetodaUlgiNaDzieci(AAnnex) == TMetodaUlgiNaDzieci::WszystkiePITZnane &&
        !shared->DeepShortLock()) {
        switch (RodzajRozliczeniaPITO(AAnnex)) {
        case rroMalzonkowRazem:
            // Joint settlement puts item 0 over another choice, unless LockUpdateLastMofifiedBy is
            // set.
            if (ACopy->Kryterium() != 0 && !AAnnex->GlobalSettings()->LockUpdateLastMofifiedBy)
                ACopy->UstawKryterium(0);
            break;
        case rroOsobySamotnieWychowujacejDziecko:
            if (ACopy->Kryterium() != 1)
                ACopy->UstawKryterium(1);
            break;
        case rroPodatnika:
            // Only an empty copy is filled here and for spouses filing separately, so a criterion
            // already chosen stays: item 1 on the copy is not turned into 2.
            if (!ACopy->Kryterium())
                ACopy->UstawKryterium(2);
            break;
        case rroMalzonkowOsobno:
            if (!ACopy->Kryterium())
                ACopy->UstawKryterium(0);
            break;
        default:
            break;
        }
        return;
    }
    // Reached when no proposal applied. Amounts the person works out alone need no criterion, so
    // it is cleared; under another method the copy keeps what it has.
    if (AAnnex->OdliczeniaOdPodatku->pp1UlgaNaDzieci->Pod->Metoda() ==
        TMetodaUlgiNaDzieci::Samodzielnie)
        ACopy->UstawKryterium(std::nullopt);
}

} // namespace

namespace {

// Matches items by index, so the shared choice and its copies must list their items in the same
// order.
void KopiujDostepnosc(TPITO_pp3UlgaNaDzieci* AShared) {
    for (TPFEnum* copy : std::initializer_list<TPFEnum*>{AShared->Pod, AShared->Mal})
        for (int32_t i = 0; i < AShared->EnumCount(); ++i)
            copy->GetItems(i)->SetEnabled(AShared->GetItems(i)->Enabled());
}

// Which income criteria the way of taxation and the kind of settlement leave open.
void UstawDostepnoscKryteriow(TPITO* AAnnex, TPITO_pp3UlgaNaDzieci* AShared) {
    // With no main return the three taxation flags are false and every criterion is disabled.
    // Individual taxation opens all three outside a joint set and item 0 alone within one.
    // Taxation as a single parent opens item 1, again outside a joint set.
    TPITOZeznanieGlowne* main = AAnnex->JestPITSkala() ? AAnnex->ZeznanieGlowne() : nullptr;
    const bool samotnie = main && main->PITOOpodatkowanieSamotnie();
    const bool indywidualnie = main && main->PITOOpodatkowanieIndywidualne() && !samotnie;
    const bool wspolnie = main && AAnnex->OpodatkowanieWspolne();
    const bool razem = RodzajRozliczeniaPITO(AAnnex) == rroMalzonkowRazem;
    AShared->DochodMalzonkowWZwiazkuPrzezCalyRok->SetEnabled(indywidualnie || wspolnie);
    AShared->DochodOsSamotnieWychowujacejDziecko->SetEnabled((indywidualnie || samotnie) && !razem);
    AShared->DochodOsNiePozostajacejWZwiazku->SetEnabled(indywidualnie && !razem);
    KopiujDostepnosc(AShared);
}

} // namespace

void SynchronizujWyboryUlgiNaDzieci(TPITO* AAnnex) {
    if (!AAnnex || !AAnnex->GlobalSettings()->Calculation())
        return;
    TPITO_OdliczeniaOdPodatku* section = AAnnex->OdliczeniaOdPodatku;
    TPITO_pp1UlgaNaDzieci* method = section->pp1UlgaNaDzieci;
    TPITO_pp3UlgaNaDzieci* criterion = section->pp3UlgaNaDzieci;
    // The choices are led from annex no. 1. On the other annexes the method is not touched and the
    // criterion is just cleared further down.
    if (AAnnex->Numer() == 1) {
        UstawDostepnoscKryteriow(AAnnex, criterion);
        SynchronizujWybor(AAnnex, method, static_cast<TPITO_pp1UlgaNaDzieci_pod*>(method->Pod),
                          static_cast<TPITO_pp1UlgaNaDzieci_pod*>(method->Mal));
        TPITO_ppSposobObliczeniaUlgaArt27g* art27g = AAnnex->SposobObliczeniaUlgaArt27g;
        SynchronizujWybor(AAnnex, art27g,
                          static_cast<TPITO_ppSposobObliczeniaUlgaArt27g_pod*>(art27g->Pod),
                          static_cast<TPITO_ppSposobObliczeniaUlgaArt27g_pod*>(art27g->Mal));
        // The proposals go to the copies before the final SynchronizujWybor, which lifts them into
        // the shared criterion.
        ZaproponujKryterium(AAnnex, criterion->Pod);
        ZaproponujKryterium(AAnnex, criterion->Mal);
    }
    // Only one child is tested against the income limits.
    if (AAnnex->Numer() != 1 || LiczbaDzieciPITO(AAnnex->PierwszyZalacznik()) > 1 ||
        !Automatyczna(AAnnex)) {
        // The shared choice is cleared before its copies, the same order as in SynchronizujWybor.
        // A count of 0 children does not lead here on annex no. 1, as the test asks for more than
        // one.
        for (TPFEnum* choice :
             std::initializer_list<TPFEnum*>{criterion, criterion->Pod, criterion->Mal})
            Ustaw(choice, std::nullopt);
        // Nothing is left to choose until the test applies again.
        for (int32_t i = 0; i < criterion->EnumCount(); ++i)
            criterion->GetItems(i)->SetEnabled(false);
        // On annex no. 1 UstawDostepnoscKryteriow opens the items again early in each run, before
        // this branch closes them.
        KopiujDostepnosc(criterion);
        return;
    }
    SynchronizujWybor(AAnnex, criterion, static_cast<TPITO_pp3UlgaNaDzieci_pod*>(criterion->Pod),
                      static_cast<TPITO_pp3UlgaNaDzieci_pod*>(criterion->Mal));
}

} // namespace vimo::pito
