// Business and special agricultural production (13 to 22): the domestic amounts from the first
// PIT/B, or from part C of the single PIT/Z when position 11 is ticked, the foreign amounts of
// art. 30c ust. 4 and 5 from the enabled PIT/ZG, the agricultural amounts from the first PIT/DS.

#include "engine/core/EngineYear.h"
#include "engine/forms/pit36l/PIT36LRules.h"

namespace vimo {

using namespace pit36l;

namespace {

// A missing PIT/B comes back as null, so callers make one test and read the totals only when it
// passes. The nodes below the totals (revenue, costs) are then used without a test of their own.
TPITB_LaczneKwoty* LaczneKwoty(TPITB* APITB) {
    return APITB ? APITB->PITB_LaczneKwoty : nullptr;
}

// Position 11 ticked with exactly one enabled PIT/Z: the PIT/Z whose part C the income uses.
TPITZ* PITZDoliczenia(TPIT36L& F) {
    return F.Zaznaczono11() ? F.JedynyWlaczonyPITZ() : nullptr;
}

// X = PIT/Z income + PIT/B foreign costs, Y = PIT/Z loss + PIT/B foreign revenue.
std::pair<Amount, Amount> SaldoPITZ(TPIT36L& F, TPITZ& Z) {
    // The PIT/B counts as 0 when there is none, so X and Y are then the bare PIT/Z amounts. With a
    // PIT/Z income of 1000 and foreign revenue 500 and costs 200 in the PIT/B, X = 1000 + 200 =
    // 1200 and Y = 0 + 500 = 500. X - Y = 700 is the PIT/Z income without the foreign 300. Putting
    // the foreign amounts on opposite sides keeps negative numbers out of both sums.
    TPITB_LaczneKwoty* b = LaczneKwoty(F.PierwszyPITB());
    const Amount kosztyZagr = b ? W(b->PITB_LaczneKoszty->PITB_ppZagrLaczneKoszty) : Amount();
    const Amount przychZagr = b ? W(b->PITB_LacznyPrzych->PITB_ppZagrLacznyPrzych) : Amount();
    return {W(Z.PITZ_LacznyDochodArt44Ust7f) + kosztyZagr,
            W(Z.PITZ_LacznaStrataArt44Ust7f) + przychZagr};
}

OptAmount ZPITZG(TPIT36L& F, bool APrzychod) {
    OptAmount suma;
    // The sum starts empty and not at 0, so PIT/ZG without an amount leave the position empty.
    // Amounts of 100, none and 50 give 150. The cast gives both branches of the conditional one
    // common pointer type, since the revenue and cost fields may be of different classes.
    for (TPITZG* zg : F.WlaczonePITZG()) {
        TPITZG_DochodDGLin* d = zg->PIT36L->PITZG_DochodDGLin;
        suma = Suma({suma, O(APrzychod ? static_cast<TPFKwotowe*>(d->PITZG_ppBPrzychDGLin)
                                       : d->PITZG_ppBKosztyDGLin)});
    }
    return suma;
}

// The message for a typed 13a or 14a that differs from the carried amount.
std::unique_ptr<TError> KomunikatKrajowy(TPoleFormularza& APole, bool APrzychod) {
    TPIT36L* f = Form(&APole);
    if (!f)
        return nullptr;
    // Position 11 picks the attachment the amount comes from, in the same way as in DoCalculate of
    // 13a and 14a, so both choices must change together. If no such attachment is enabled, the
    // message says it is missing; otherwise it names the revenue or the costs carried from it.
    int numer;
    if (f->Zaznaczono11())
        numer = f->PIT36L_VimoZ->CountEnabled() == 0
                    ? komunikat::BrakPITZ
                    : (APrzychod ? komunikat::PrzychodZPITZ : komunikat::KosztyZPITZ);
    else
        numer = f->PIT36L_VimoB->CountEnabled() == 0
                    ? komunikat::BrakPITB
                    : (APrzychod ? komunikat::PrzychodZPITB : komunikat::KosztyZPITB);
    return Blad(errHigh, numer, {APole.NumerPola()});
}

// Position 11 plays no part here, unlike in KomunikatKrajowy: the foreign amounts come from the
// PIT/ZG in both cases. An empty list of enabled PIT/ZG gives the message about the missing form.
std::unique_ptr<TError> KomunikatZagraniczny(TPoleFormularza& APole, bool APrzychod) {
    TPIT36L* f = Form(&APole);
    if (!f)
        return nullptr;
    const int numer = f->WlaczonePITZG().empty()
                          ? komunikat::BrakPITZG
                          : (APrzychod ? komunikat::PrzychodZPITZG : komunikat::KosztyZPITZG);
    return Blad(errHigh, numer, {APole.NumerPola()});
}

std::unique_ptr<TError> KomunikatPITDS(TPoleFormularza& APole, bool APrzychod) {
    TPIT36L* f = Form(&APole);
    if (!f)
        return nullptr;
    // VimoDS is tested before CountEnabled, because the list itself may be null. A null list and a
    // list with nothing enabled both lead to the message about the missing PIT/DS.
    const int numer = !f->VimoDS || f->VimoDS->CountEnabled() == 0
                          ? komunikat::BrakPITDS
                          : (APrzychod ? komunikat::PrzychodZPITDS : komunikat::KosztyZPITDS);
    return Blad(errHigh, numer, {APole.NumerPola()});
}

// The foreign total of the PIT/B against the PIT/ZG total: both empty count as equal.
void SprawdzZPITB(TKwota2Nieujemna& APole, TPFKwotowe* (*AZPITB)(TPITB_LaczneKwoty&), int AKom) {
    TPIT36L* f = Form(&APole);
    // The comparison waits for the check of every message and stays silent while the person types.
    if (!f || !APole.CheckAllErrors())
        return;
    TPITB_LaczneKwoty* b = LaczneKwoty(f->PierwszyPITB());
    const OptAmount zPITB = b ? O(AZPITB(*b)) : std::nullopt;
    // Two optionals are compared, not two numbers, so an empty total and a total of 0 differ and
    // raise the error. Using W here would make them equal.
    if (zPITB != O(&APole))
        APole.AddErr(errHigh, Msg(AKom));
}

} // namespace

// ---- 13 and 14 ----

void TPIT36L_ppPrzychDG::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    // With 11 ticked the branch returns in each case and never falls back to the PIT/B. If there
    // is no single enabled PIT/Z, 13a becomes empty even when a PIT/B holds revenue.
    if (f->Zaznaczono11()) {
        TPITZ* z = f->JedynyWlaczonyPITZ();
        SetNullableValue(z ? O(z->PITZ_ppKrajLacznyPrzychArt44Ust7f) : std::nullopt);
        return;
    }
    TPITB_LaczneKwoty* b = LaczneKwoty(f->PierwszyWlaczonyPITB());
    SetNullableValue(b ? O(b->PITB_LacznyPrzych->PITB_ppKrajLacznyPrzych) : std::nullopt);
}

std::unique_ptr<TError> TPIT36L_ppPrzychDG::ValueNotEqualMessage() {
    return KomunikatKrajowy(*this, true);
}

void TPIT36L_ppKosztyDG::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    // The same choice of source as for 13a, so revenue and costs come from one attachment.
    // Changing one of the two alone would set the revenue of one form against the costs of
    // another.
    if (f->Zaznaczono11()) {
        TPITZ* z = f->JedynyWlaczonyPITZ();
        SetNullableValue(z ? O(z->PITZ_ppKrajLaczneKosztyArt44Ust7f) : std::nullopt);
        return;
    }
    TPITB_LaczneKwoty* b = LaczneKwoty(f->PierwszyWlaczonyPITB());
    SetNullableValue(b ? O(b->PITB_LaczneKoszty->PITB_ppKrajLaczneKoszty) : std::nullopt);
}

std::unique_ptr<TError> TPIT36L_ppKosztyDG::ValueNotEqualMessage() {
    return KomunikatKrajowy(*this, false);
}

void TPIT36L_ppPrzychDGZZagr::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (TPIT36L* f = Form(this))
        SetNullableValue(ZPITZG(*f, true));
}

void TPIT36L_ppPrzychDGZZagr::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    // The lambda captures nothing, which lets it pass as the plain function pointer SprawdzZPITB
    // takes. It is called only after the totals of the PIT/B were found, so it needs no null test
    // for them.
    SprawdzZPITB(
        *this,
        [](TPITB_LaczneKwoty& B) -> TPFKwotowe* {
            return B.PITB_LacznyPrzych->PITB_ppZagrLacznyPrzych;
        },
        komunikat::SumyPrzychodowZagrNierowne);
}

std::unique_ptr<TError> TPIT36L_ppPrzychDGZZagr::ValueNotEqualMessage() {
    return KomunikatZagraniczny(*this, true);
}

void TPIT36L_ppKosztyDGZZagr::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (TPIT36L* f = Form(this))
        SetNullableValue(ZPITZG(*f, false));
}

void TPIT36L_ppKosztyDGZZagr::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    SprawdzZPITB(
        *this,
        [](TPITB_LaczneKwoty& B) -> TPFKwotowe* {
            return B.PITB_LaczneKoszty->PITB_ppZagrLaczneKoszty;
        },
        komunikat::SumyKosztowZagrNierowne);
}

std::unique_ptr<TError> TPIT36L_ppKosztyDGZZagr::ValueNotEqualMessage() {
    return KomunikatZagraniczny(*this, false);
}

void TPIT36L_LacznyDochodPITZArt44Ust7F::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    TPITZ* z = f ? PITZDoliczenia(*f) : nullptr;
    // Without 11, or without exactly one enabled PIT/Z, the amount is cleared, so nothing from an
    // earlier state of the form stays in it.
    if (!z) {
        SetEmpty(true);
        return;
    }
    const auto [x, y] = SaldoPITZ(*f, *z);
    // The comparison is strict, so this amount and the matching loss are never both filled, and
    // both are empty when X equals Y. With X = 1200 and Y = 500 this one becomes 700 and the loss
    // stays empty.
    SetNullableValue(x > y ? OptAmount(x - y) : std::nullopt);
}

void TPIT36L_LacznaStrataPITZArt44Ust7F::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    TPITZ* z = f ? PITZDoliczenia(*f) : nullptr;
    if (!z) {
        SetEmpty(true);
        return;
    }
    const auto [x, y] = SaldoPITZ(*f, *z);
    // The other side of the same balance. A PIT/Z loss of 100 with foreign revenue 500 and costs
    // 200 gives X = 200 and Y = 600, so the loss here is 400 and the income is empty.
    SetNullableValue(y > x ? OptAmount(y - x) : std::nullopt);
}

void TPIT36L_PrzychDG::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PIT36L_ppPrzychDG = CreateChild<TPIT36L_ppPrzychDG>(
        true, u"Przychód z pozarolniczej działalności gospodarczej uzyskany na terytorium RP "
              u"wykazany w informacji PIT/B");
    PIT36L_ppPrzychDGUtrataPrawIDoliczen = CreateChild<TPIT36L_ppPrzychDGUtrataPrawIDoliczen>(
        true, u"Kwoty zwiększające przychód z tytułu utraty przez podatnika prawa do ulg "
              u"inwestycyjnych, w związku z art. 7 ust. 19 i 20 ustawy z dnia 9 listopada 2000 r. "
              u"(Dz. U. Nr 104, poz. 1104, z późn. zm.) - jeśli tej kwoty nie wykazano w "
              u"przychodzie w załączniku PIT/B - i doliczenia do dochodu z tytułów wymienionych w "
              u"art. 45 ust. 3a ustawy (tj. otrzymania zwrotu uprzednio odliczonych od dochodu "
              u"kwot), w wysokości uprzednio odliczonej od źródła przychodów");
    PIT36L_ppPrzychDGZZagr = CreateChild<TPIT36L_ppPrzychDGZZagr>(
        true, u"Przychód uzyskany z zagranicy, o którym mowa w art. 30c ust. 4 i 5 ustawy "
              u"wykazany w informacji PIT/ZG (te same kwoty wykazane w PIT/B)");
    PIT36L_LacznyDochodPITZArt44Ust7F = CreateChild<TPIT36L_LacznyDochodPITZArt44Ust7F>(
        true, u"Łączny dochód na podstawie art. 44 ust. 7f ustawy wynikający z zeznania PIT/Z "
              u"pomniejszony o różnicę przychodu z zagranicy i kosztów z zagranicy wykazanych na "
              u"PIT/B");
}

void TPIT36L_PrzychDG::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // The income under art. 44 ust. 7f is a child of this position but stays out of the sum. It is
    // a net figure, and it enters only the income and loss in 15 and 16. The sum is empty when all
    // three parts are empty.
    SetNullableValue(Suma({O(PIT36L_ppPrzychDG), O(PIT36L_ppPrzychDGZZagr),
                           O(PIT36L_ppPrzychDGUtrataPrawIDoliczen)}));
}

void TPIT36L_KosztyDG::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PIT36L_ppKosztyDG = CreateChild<TPIT36L_ppKosztyDG>(
        true, u"Koszty uzyskania przychodów z pozarolniczej działalności gospodarczej "
              u"prowadzonej na terytorium RP wykazane w informacji PIT/B");
    PIT36L_ppKosztyDGZZagr = CreateChild<TPIT36L_ppKosztyDGZZagr>(
        true, u"Koszty uzyskania przychodów z zagranicy, o których mowa w art. 30c ust. 4 i 5 "
              u"ustawy wykazanych w informacji PIT/ZG (te same kwoty wykazane w PIT/B)");
    PIT36L_LacznaStrataPITZArt44Ust7F = CreateChild<TPIT36L_LacznaStrataPITZArt44Ust7F>(
        true, u"Łączna strata na podstawie art. 44 ust. 7f ustawy wynikająca z zeznania PIT/Z "
              u"pomniejszona o różnicę przychodu z zagranicy i kosztów z zagranicy wykazanych na "
              u"PIT/B");
}

void TPIT36L_KosztyDG::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // As with the revenue, the child with the art. 44 ust. 7f loss is left out, because it is a
    // net figure used only in 15 and 16.
    SetNullableValue(Suma({O(PIT36L_ppKosztyDG), O(PIT36L_ppKosztyDGZZagr)}));
}

// ---- 15 to 17 ----

void TPIT36L_DochodDG::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    TPIT36L_PrzychDG* p = f->PIT36L_PrzychDG;
    TPIT36L_KosztyDG* k = f->PIT36L_KosztyDG;
    // With 11 ticked the domestic 13a and 14a are not used, since the balance of the PIT/Z already
    // nets them; adding them would count them twice. Take foreign revenue 500, foreign costs 200
    // and a balance of 700: revenue is 500 + 700 = 1200, costs are 200, and the income is 1000,
    // the same as in the PIT/Z.
    if (f->Zaznaczono11()) {
        const OptAmount h1 = O(p->PIT36L_LacznyDochodPITZArt44Ust7F);
        const OptAmount h2 = O(k->PIT36L_LacznaStrataPITZArt44Ust7F);
        // The result is empty only when nothing at all was filled in. A single amount, even 0, is
        // enough to go on, and the missing ones then count as 0.
        if (!O(p) && !O(k) && !h1 && !h2) {
            SetEmpty(true);
            return;
        }
        const Amount przychod = W(p->PIT36L_ppPrzychDGUtrataPrawIDoliczen) +
                                W(p->PIT36L_ppPrzychDGZZagr) + h1.value_or(Amount());
        const Amount koszty = W(k->PIT36L_ppKosztyDGZZagr) + h2.value_or(Amount());
        // Equal sums give an income of 0 and not an empty field. TPIT36L_StrataDG also gives 0
        // then, so a break-even year shows 0 in both positions.
        SetNullableValue(przychod >= koszty ? OptAmount(przychod - koszty) : std::nullopt);
        return;
    }
    if (!O(p) && !O(k)) {
        SetEmpty(true);
        return;
    }
    // Without 11 the full sums of 13 and 14 are compared. Revenue of 1000 and costs of 400 give an
    // income of 600 while the loss has no amount.
    SetNullableValue(W(k) <= W(p) ? OptAmount(W(p) - W(k)) : std::nullopt);
}

void TPIT36L_StrataDG::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    TPIT36L_PrzychDG* p = f->PIT36L_PrzychDG;
    TPIT36L_KosztyDG* k = f->PIT36L_KosztyDG;
    // Both sums are built exactly as in TPIT36L_DochodDG. They must stay the same there and here,
    // or income and loss could both be filled, or both be missing, for one set of amounts.
    if (f->Zaznaczono11()) {
        const OptAmount h1 = O(p->PIT36L_LacznyDochodPITZArt44Ust7F);
        const OptAmount h2 = O(k->PIT36L_LacznaStrataPITZArt44Ust7F);
        if (!O(p) && !O(k) && !h1 && !h2) {
            SetEmpty(true);
            return;
        }
        const Amount przychod = W(p->PIT36L_ppPrzychDGUtrataPrawIDoliczen) +
                                W(p->PIT36L_ppPrzychDGZZagr) + h1.value_or(Amount());
        const Amount koszty = W(k->PIT36L_ppKosztyDGZZagr) + h2.value_or(Amount());
        // With foreign revenue 500, foreign costs 200 and a PIT/Z balance loss of 400, the costs
        // are 600 and the loss is 100.
        SetNullableValue(przychod > koszty ? std::nullopt : OptAmount(koszty - przychod));
        return;
    }
    if (!O(p) && !O(k)) {
        SetEmpty(true);
        return;
    }
    SetNullableValue(W(p) <= W(k) ? OptAmount(W(k) - W(p)) : std::nullopt);
}

void TPIT36L_ZaliczkaDG::DoCalculate() {
    TKwotaCNieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    // A reminder of low weight: domestic revenue was entered but the advance due is empty. O
    // counts a revenue of 0 as filled, so 0 brings the reminder too. An advance typed as 0 should
    // be a filled field, and only an empty one is asked about.
    if (f && CheckAllErrors() && Empty() && O(f->PIT36L_PrzychDG->PIT36L_ppPrzychDG))
        AddErr(errLow, Msg(komunikat::PrzychodBezKwoty),
               {std::u16string(u"należnej zaliczki"), std::u16string(u"należnej zaliczki")});
}

// ---- 18 to 22 ----

void TPIT36L_ppPrzychDSPR::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    TPITDS* ds = f ? f->PierwszyPITDS() : nullptr;
    // Without a PIT/DS the amount is set to none, so it does not keep the figure of a form that
    // has gone.
    SetNullableValue(ds ? O(ds->PITDS_LacznyPrzych) : std::nullopt);
}

std::unique_ptr<TError> TPIT36L_ppPrzychDSPR::ValueNotEqualMessage() {
    return KomunikatPITDS(*this, true);
}

void TPIT36L_PrzychDSPR::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PIT36L_ppPrzychDSPR = CreateChild<TPIT36L_ppPrzychDSPR>(
        true, u"Przychód z działów specjalnych produkcji rolnej wykazany w informacji PIT/DS");
    PIT36L_ppPrzychDSPRUtrataPrawIDoliczen = CreateChild<TPIT36L_ppPrzychDSPRUtrataPrawIDoliczen>(
        true, u"Kwoty zwiększające przychód z tytułu utraty przez podatnika prawa do ulg "
              u"inwestycyjnych, w związku z art. 7 ust. 19 i 20 ustawy z dnia 9 listopada 2000 r. "
              u"(Dz. U. Nr 104, poz. 1104, z późn. zm.) - jeśli tej kwoty nie wykazano w "
              u"przychodzie w załączniku PIT/DS - i doliczenia do dochodu z tytułów wymienionych "
              u"w art. 45 ust. 3a ustawy (tj. otrzymania zwrotu uprzednio odliczonych od dochodu "
              u"kwot), w wysokości uprzednio odliczonej od źródła przychodów");
}

void TPIT36L_PrzychDSPR::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // The return of a year without PIT/DS takes the amount as typed.
    if (!EngineYear().hasPitBrAndPitDs)
        return;
    SetNullableValue(Suma({O(PIT36L_ppPrzychDSPR), O(PIT36L_ppPrzychDSPRUtrataPrawIDoliczen)}));
}

void TPIT36L_KosztyDSPR::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // The early return keeps a typed amount from being overwritten, as in TPIT36L_PrzychDSPR. Both
    // tests must agree, or one of the two positions would be carried and the other typed.
    if (!EngineYear().hasPitBrAndPitDs)
        return;
    TPIT36L* f = Form(this);
    TPITDS* ds = f ? f->PierwszyPITDS() : nullptr;
    SetNullableValue(ds ? O(ds->PITDS_LaczneKoszty) : std::nullopt);
}

std::unique_ptr<TError> TPIT36L_KosztyDSPR::ValueNotEqualMessage() {
    return KomunikatPITDS(*this, false);
}

void TPIT36L_DochodDSPR::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    // The income is left empty only when both positions are empty. When one is filled the other
    // counts as 0, so revenue of 300 without costs gives an income of 300.
    if (!O(f->PIT36L_PrzychDSPR) && !O(f->PIT36L_KosztyDSPR)) {
        SetEmpty(true);
        return;
    }
    const Amount p = W(f->PIT36L_PrzychDSPR);
    const Amount k = W(f->PIT36L_KosztyDSPR);
    SetNullableValue(k <= p ? OptAmount(p - k) : std::nullopt);
}

void TPIT36L_StrataDSPR::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    if (!O(f->PIT36L_PrzychDSPR) && !O(f->PIT36L_KosztyDSPR)) {
        SetEmpty(true);
        return;
    }
    const Amount p = W(f->PIT36L_PrzychDSPR);
    const Amount k = W(f->PIT36L_KosztyDSPR);
    // Both this test and the one for the income let equality through, so 300 against 300 gives 0
    // in both positions. With 200 against 300 only the loss is filled, with 100.
    SetNullableValue(p <= k ? OptAmount(k - p) : std::nullopt);
}

void TPIT36L_ZaliczkaDSPR::CheckErrors() {
    TKwotaCNieujemna::CheckErrors();
    TPIT36L* f = Form(this);
    // The same reminder as for the business advance, here tied to the revenue carried from the
    // PIT/DS and not to the whole of position 18.
    if (f && CheckAllErrors() && Empty() && O(f->PIT36L_PrzychDSPR->PIT36L_ppPrzychDSPR))
        AddErr(errLow, Msg(komunikat::PrzychodBezKwoty),
               {std::u16string(u"należnej zaliczki"), std::u16string(u"należnej zaliczki")});
}

namespace pit36l {

// The calculations above follow these pointers from the form without testing them, for example 15
// reading 13 and 14. All ten positions must therefore exist before the first calculation runs.
void UtworzDochody(TPIT36L& F) {
    F.PIT36L_PrzychDG = F.CreateChild<TPIT36L_PrzychDG>(
        true, std::u16string(u"Pozarolnicza działalność gospodarcza - przychód"));
    F.PIT36L_KosztyDG = F.CreateChild<TPIT36L_KosztyDG>(
        true,
        std::u16string(u"Pozarolnicza działalność gospodarcza - koszty uzyskania przychodów"));
    F.PIT36L_DochodDG = F.CreateChild<TPIT36L_DochodDG>(
        true, std::u16string(u"Pozarolnicza działalność gospodarcza - dochód"));
    F.PIT36L_StrataDG = F.CreateChild<TPIT36L_StrataDG>(
        true, std::u16string(u"Pozarolnicza działalność gospodarcza - strata"));
    F.PIT36L_ZaliczkaDG = F.CreateChild<TPIT36L_ZaliczkaDG>(
        true, std::u16string(u"Pozarolnicza działalność gospodarcza - należna zaliczka"));
    F.PIT36L_PrzychDSPR = F.CreateChild<TPIT36L_PrzychDSPR>(
        true, std::u16string(u"Działy specjalne produkcji rolnej - przychód"));
    F.PIT36L_KosztyDSPR = F.CreateChild<TPIT36L_KosztyDSPR>(
        true, std::u16string(u"Działy specjalne produkcji rolnej - koszty uzyskania przychodów"));
    F.PIT36L_DochodDSPR = F.CreateChild<TPIT36L_DochodDSPR>(
        true, std::u16string(u"Działy specjalne produkcji rolnej - dochód"));
    F.PIT36L_StrataDSPR = F.CreateChild<TPIT36L_StrataDSPR>(
        true, std::u16string(u"Działy specjalne produkcji rolnej - strata"));
    F.PIT36L_ZaliczkaDSPR = F.CreateChild<TPIT36L_ZaliczkaDSPR>(
        true, std::u16string(u"Działy specjalne produkcji rolnej - należna zaliczka"));
}

} // namespace pit36l

} // namespace vimo
