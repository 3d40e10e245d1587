// Losses of past years, social contributions, IKZE, the research-and-development relief carried
// from PIT/BR, the lost reliefs and the tax base (23 to 38).

#include "engine/core/EngineYear.h"
#include "engine/forms/pit36l/PIT36LRules.h"

#include "engine/core/GlobalSettings.h"

namespace vimo {

using namespace pit36l;

namespace {

// Index handed to LimitPodatkowy together with the tax year to fetch the yearly cap on IKZE
// deposits.
constexpr int32_t kLimitIKZE = 3;

// 15 + 20 less the deductions before: the income left for the next deduction.
Amount Dochody(TPIT36L& F) {
    // Just the two incomes are added here. Losses and contributions are not taken off, so a caller
    // that needs the remaining income subtracts them itself, as the IKZE calculation does.
    return W(F.PIT36L_DochodDG) + W(F.PIT36L_DochodDSPR);
}

// Reports a missing yes/no answer as a low error. AWarunek tells whether the question matters at
// the moment, so a form on which the choice has no effect is not asked for an answer.
void SprawdzWybor(TPoleLogiczneTakNie& AWybor, bool AWarunek, int AKomunikat) {
    if (AWybor.CheckAllErrors() && AWarunek && AWybor.Empty())
        AWybor.AddErr(errLow, Msg(AKomunikat), {AWybor.NumerPola()});
}

// B and its number: the qualified costs of the first PIT/BR (0 and "17" without one).
std::pair<Amount, std::u16string> KosztyKwalifikowane(TPIT36L& F) {
    // The amount and its position number travel together because the messages about 30 quote the
    // number. Without an attachment the fixed "17" still lets those messages name the position.
    if (TPITBR* br = F.PierwszyPITBR())
        return {W(br->PITBR_KwKosztKwalifikPodlegOdlicz),
                br->PITBR_KwKosztKwalifikPodlegOdlicz->NumerPola()};
    return {Amount(), u"17"};
}

} // namespace

// ---- 23 ----

void TPIT36L_ppStratyZLatUbieglychDG::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPIT36L* f = Form(this);
    // The comparison is strict, so a loss equal to the income passes: with an income of 1000, a
    // deduction of 1000 is accepted and 1001 is reported. The amount stays as entered, because
    // this is a check and not a cap.
    if (f && !Empty() && W(f->PIT36L_DochodDG) < Value())
        AddErr(errLow, Msg(komunikat::StrataDGPonadDochod), {NumerPola(), W(f->PIT36L_DochodDG)});
}

void TPIT36L_ppStratyZLatUbieglychDSPR::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPIT36L* f = Form(this);
    if (f && !Empty() && W(f->PIT36L_DochodDSPR) < Value())
        AddErr(errLow, Msg(komunikat::StrataDSPRPonadDochod),
               {NumerPola(), W(f->PIT36L_DochodDSPR)});
}

void TPIT36L_StratyZLatUbieglych::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PIT36L_ppStratyZLatUbieglychDG = CreateChild<TPIT36L_ppStratyZLatUbieglychDG>(
        true, u"Straty z lat ubiegłych z pozarolniczej działalności gospodarczej");
    PIT36L_ppStratyZLatUbieglychDSPR = CreateChild<TPIT36L_ppStratyZLatUbieglychDSPR>(
        true, u"Straty z lat ubiegłych z działów specjalnych produkcji rolnej");
}

void TPIT36L_StratyZLatUbieglych::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // Both parts go in as optional amounts rather than through W, so Suma can tell a part left
    // empty from one holding zero.
    SetNullableValue(
        Suma({O(PIT36L_ppStratyZLatUbieglychDG), O(PIT36L_ppStratyZLatUbieglychDSPR)}));
}

void TPIT36L_StratyZLatUbieglych::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPIT36L* f = Form(this);
    if (!f || !CheckAllErrors())
        return;
    TPIT36L_StratyZLatUbieglych_zrodla* zrodla = f->PIT36L_StratyZLatUbieglych_zrodla;
    // The amount and the list of its sources must be filled in together or left empty together.
    // Sources without an amount are reported on this field, while an amount without sources is
    // reported on the sources field, where the entry is missing.
    if (Empty() && !zrodla->Empty())
        AddErr(errLow, Msg(komunikat::ZrodlaBezStrat));
    else if (!Empty() && zrodla->Empty())
        zrodla->AddErr(errLow, Msg(komunikat::StratyBezZrodel));
}

// ---- 24 to 27 ----

void TPIT36L_SkladkiZUS::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PIT36L_pp1SkladkiZUS =
        CreateChild<TPIT36L_pp1SkladkiZUS>(true, u"Składki na ubezpieczenia społeczne");
}

// Takes the contributions entered in the child and caps them at both incomes less the losses of
// past years. With incomes of 1000 and 500, losses of 300 and contributions of 1400, the room is
// 1200, so the field gets 1200 and the child gets a note quoting 1400.
void TPIT36L_SkladkiZUS::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    const OptAmount skladki = O(PIT36L_pp1SkladkiZUS);
    // No contributions entered means an empty position, not a zero one. This also clears a result
    // left by an earlier calculation.
    if (!skladki) {
        SetEmpty(true);
        return;
    }
    const OptAmount l = Suma(
        {O(f->PIT36L_DochodDG), O(f->PIT36L_DochodDSPR), Minus(O(f->PIT36L_StratyZLatUbieglych))});
    if (l && *skladki <= *l) {
        SetValue(*skladki);
        return;
    }
    // With neither income present, the sum above could consist of the losses alone and be
    // negative: losses of 300 would give -300. Zero is written instead.
    if (!O(f->PIT36L_DochodDG) && !O(f->PIT36L_DochodDSPR))
        SetValue(Amount());
    else
        SetValue(l.value_or(Amount()));
    PIT36L_pp1SkladkiZUS->AddInfo(Msg(komunikat::SkladkiZUSSkorygowane), {*skladki});
}

void TPIT36L_ZagraniczneSkladkiZUS::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPIT36L* f = Form(this);
    if (!f || Empty() || !CheckAllErrors())
        return;
    TPIT36L_SkladkiZUS* s = f->PIT36L_SkladkiZUS;
    // The foreign part is contained in the contributions position, so it may not exceed it. The
    // comparison uses the amount after capping to income, not the one typed in the child. Foreign
    // contributions of 500 against a position of 400 give a high error quoting the excess of 100.
    if (W(s) < Value())
        AddErr(errHigh, Msg(komunikat::ZagraniczneSkladkiZUS),
               {NumerPola(), s->NumerPola(), Value() - W(s)});
}

void TPIT36L_WplatyNaKontoIKZE::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PIT36L_ppWplatyNaKontoIKZE = CreateChild<TPIT36L_ppWplatyNaKontoIKZE>(
        true, u"Wpłaty na indywidualne konto zabezpieczenia emerytalnego (IKZE)");
    PIT36L_WplatyNaKontoIKZEPrzedLimitem =
        CreateChild<TPIT36L_WplatyNaKontoIKZEPrzedLimitem>(true, std::u16string());
}

// Applies two caps in turn: first the income left after losses and contributions, then the yearly
// limit. With incomes of 10000, losses of 2000 and contributions of 1000 the first cap is 7000.
// Deposits of 8000 are then held as 7000 in the intermediate child, and a yearly limit of 5000
// would bring the position down to 5000.
void TPIT36L_WplatyNaKontoIKZE::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    const OptAmount wplaty = O(PIT36L_ppWplatyNaKontoIKZE);
    if (!wplaty) {
        SetEmpty(true);
        // The intermediate child is cleared along with the position, otherwise it would keep the
        // amount from a calculation made before the deposits were removed.
        PIT36L_WplatyNaKontoIKZEPrzedLimitem->SetEmpty(true);
        return;
    }
    const Amount r = Dochody(*f) - W(f->PIT36L_StratyZLatUbieglych) - W(f->PIT36L_SkladkiZUS);
    const Amount przedLimitem = *wplaty <= r ? *wplaty : r;
    PIT36L_WplatyNaKontoIKZEPrzedLimitem->SetValue(przedLimitem);
    const Amount limit =
        Amount::fromExtended(GlobalSettings()->LimitPodatkowy(kLimitIKZE, TaxYear()));
    // The yearly limit is applied to what the intermediate child holds after SetValue, not to the
    // local amount.
    const Amount pomniejszona = W(PIT36L_WplatyNaKontoIKZEPrzedLimitem);
    if (pomniejszona <= limit) {
        SetValue(pomniejszona);
        // Both notes tell that the deposits were cut to the income and differ in wording only.
        // Without losses and contributions r equals the plain income, so the first note fits;
        // otherwise the cut came from the income after deductions.
        if (!O(f->PIT36L_StratyZLatUbieglych) && !O(f->PIT36L_SkladkiZUS) && *wplaty > Dochody(*f))
            PIT36L_ppWplatyNaKontoIKZE->AddInfo(Msg(komunikat::IKZEDoDochodu));
        else if (*wplaty > r)
            PIT36L_ppWplatyNaKontoIKZE->AddInfo(Msg(komunikat::IKZEDoDochoduPoOdliczeniach));
        return;
    }
    SetValue(limit);
    // When the yearly limit decides, this is the single note added, even if the income cap had
    // already lowered the deposits.
    PIT36L_ppWplatyNaKontoIKZE->AddInfo(Msg(komunikat::IKZEDoLimitu), {Value()});
}

void TPIT36L_DochodPoOdliczeniach::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    // Contributions and IKZE enter as already capped by their own calculations, so those must be
    // up to date before this one. Continuing the IKZE example: 10000 - 2000 - 1000 - 5000 leaves
    // 2000.
    SetNullableValue(Suma({O(f->PIT36L_DochodDG), O(f->PIT36L_DochodDSPR),
                           Minus(O(f->PIT36L_StratyZLatUbieglych)), Minus(O(f->PIT36L_SkladkiZUS)),
                           Minus(O(f->PIT36L_WplatyNaKontoIKZE))}));
}

// ---- 28 to 30: research and development ----

void TPIT36L_KwKosztKwalifikWykazNaPITBR::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    TPITBR* br = f ? f->PierwszyPITBR() : nullptr;
    // Reads the costs already limited to the qualified income, unlike KosztyKwalifikowane, which
    // reads them before that limit. Without a PIT/BR the position gets no value rather than zero.
    SetNullableValue(br ? O(br->PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG)
                        : std::nullopt);
}

std::unique_ptr<TError> TPIT36L_KwKosztKwalifikWykazNaPITBR::ValueNotEqualMessage() {
    TPIT36L* f = Form(this);
    // The wording depends on whether an enabled PIT/BR exists: if so, the amount disagrees with
    // the attachment; if not, there is no attachment to support it.
    const bool jest = f && f->PIT36L_VimoBR && f->PIT36L_VimoBR->CountEnabled() > 0;
    return Blad(errHigh, jest ? komunikat::KosztyKwalifikZPITBR : komunikat::BrakPITBR,
                {NumerPola()});
}

void TPIT36L_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan::CheckErrors() {
    TPoleLogiczneTakNie::CheckErrors();
    TPIT36L* f = Form(this);
    // The answer is required as soon as 28 has a value, since without 28 there is nothing to copy
    // or cap.
    if (f)
        SprawdzWybor(*this, O(f->PIT36L_KwKosztKwalifikWykazNaPITBR).has_value(),
                     komunikat::NieWybrano29a);
}

void TPIT36L_OdliczZTytKosztKwalifikWRokuPodatk::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    DodatkDzialan = CreateChild<TPIT36L_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan>(
        true, u"Czy program ma obliczyć kwotę w poz. 29 (tj. przepisać kwotę z poz. 28 ewentualnie "
              u"przyciętą do limitu z poz. 27)?\r\nUwaga: zweryfikuj stan faktyczny z warunkami "
              u"wymienionymi w art. 26e ustawy możliwości zastosowania tego sposobu obliczeń.");
}

// The DodatkDzialan answer decides who owns the amount. With "Tak" the program writes the smaller
// of 28 and 27; otherwise the typed amount is kept and just checked against 27.
void TPIT36L_OdliczZTytKosztKwalifikWRokuPodatk::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    const bool tak = Tak(DodatkDzialan);
    const OptAmount p28 = O(f->PIT36L_KwKosztKwalifikWykazNaPITBR);
    TPFKwotowe* p27 = f->PIT36L_DochodPoOdliczeniach;
    if (!p28) {
        // Without 28 a computed amount has lost its basis and is removed. An amount typed without
        // "Tak" is left in place and still goes through the check against 27 below.
        if (tak)
            SetEmpty(true);
    } else if (tak) {
        // With 27 at 800 and 28 at 1000 the field gets 800 and a note about the limit. When both
        // are 1000 the comparison is false, so 28 is copied whole with the plain note.
        if (W(p27) < *p28) {
            SetValue(W(p27));
            if (CheckAllErrors())
                AddInfo(Msg(komunikat::OgraniczonoDoLimitu),
                        {f->PIT36L_KwKosztKwalifikWykazNaPITBR->NumerPola(), p27->NumerPola()});
        } else {
            SetValue(*p28);
            if (CheckAllErrors())
                AddInfo(Msg(komunikat::PrzepisanoKwote),
                        {f->PIT36L_KwKosztKwalifikWykazNaPITBR->NumerPola()});
        }
    } else if (Empty()) {
        if (CheckAllErrors())
            AddErr(errLow, Msg(komunikat::Brak29),
                   {f->PIT36L_KwKosztKwalifikWykazNaPITBR->NumerPola()});
        // Emptied by "Tak" before PIT/BR gave 28, it is the person's to type after "Nie".
        SetIsResultField(false);
        return;
    }
    // Aimed at typed amounts, because the "Tak" branches never write more than 27. The excess is
    // reported, not corrected.
    if (W(this) > W(p27))
        AddErr(errHigh, Msg(komunikat::OdliczeniePonad27), {p27->NumerPola()});
    if (!tak)
        SetIsResultField(false);
}

void TPIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan::CheckErrors() {
    TPoleLogiczneTakNie::CheckErrors();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    // The question about 30 matters only when something is left to carry forward: costs of 1000
    // with 600 deducted leave 400 and need an answer, while costs deducted in full need none.
    const Amount d =
        KosztyKwalifikowane(*f).first - W(f->PIT36L_OdliczZTytKosztKwalifikWRokuPodatk);
    SprawdzWybor(*this, d > Amount(), komunikat::NieWybrano30a);
}

void TPIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    DodatkDzialan =
        CreateChild<TPIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan>(
            true,
            u"Czy program ma obliczyć kwotę w poz. 30 jako różnicę kwot z poz. 17 z PIT/BR i z "
            u"poz. 29 z PIT-36L?\r\nUwaga: zweryfikuj stan faktyczny z warunkami wymienionymi w "
            u"art. 26e ustawy możliwości zastosowania tego sposobu obliczeń.");
}

// Works out what may be carried to later years as the costs from 17 of PIT/BR less the deduction
// in 29. It starts from 17 and not from 28, so costs cut off by the income limits stay in the
// remainder. It needs 29 to be calculated first.
void TPIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    const bool tak = Tak(DodatkDzialan);
    const auto [b, nb] = KosztyKwalifikowane(*f);
    TPFKwotowe* p29 = f->PIT36L_OdliczZTytKosztKwalifikWRokuPodatk;
    // With 1000 in 17 and 600 in 29 the difference is 400. "Tak" writes 400, an empty field
    // without "Tak" gives a low error, and a typed 450 is kept but gives a high error further
    // down.
    const Amount d = b - W(p29);
    if (d > Amount() && tak) {
        SetValue(d);
        if (CheckAllErrors())
            AddInfo(Msg(komunikat::RoznicaPITBR), {nb, p29->NumerPola()});
    } else if (d > Amount() && Empty()) {
        if (CheckAllErrors())
            AddErr(errLow, Msg(komunikat::Brak30), {nb, p29->NumerPola()});
        // The branch above has already taken the "Tak" case, so the flag is false here and the
        // field is open for typing.
        SetIsResultField(tak);
        return;
    } else if (d <= Amount() && tak) {
        // Nothing is left to carry forward, so a previously computed amount is removed instead of
        // being shown as zero.
        SetEmpty(true);
    }
    if (W(this) > d)
        AddErr(errHigh, Msg(komunikat::Kwota30PonadRoznice), {nb, p29->NumerPola()});
    SetIsResultField(tak);
}

// ---- 31 to 36: lost reliefs ----

void TPIT36L_OdliczeniaDoKtorychUtraconoPrawo::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDG =
        CreateChild<TPIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDG>(
            true, u"Utrata prawa do odliczeń z pozarolniczej działalności gospodarczej albo "
                  u"utrata prawa do zwolnienia na podst. przepisów wykonawcz. do ustawy o SSE lub "
                  u"art. 21 ust. 5b - 5c ustawy");
    PIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDSPR =
        CreateChild<TPIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDSPR>(
            true, u"Utrata prawa do odliczeń z działów specjalnych produkcji rolnej");
}

void TPIT36L_OdliczeniaDoKtorychUtraconoPrawo::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    SetNullableValue(Suma({O(PIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDG),
                           O(PIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDSPR)}));
}

// Pairs the lost reliefs of one source with the loss of the same source; ADSPR picks the DSPR pair
// and false the DG pair. Keeping the choice here stops the six derived fields from mixing one
// source's reliefs with the other's loss.
std::pair<TPFKwotowe*, TPFKwotowe*> TPIT36L_UtraconeOdliczenie::Zrodlo(bool ADSPR) const {
    TPIT36L* f = Form(this);
    if (!f)
        return {nullptr, nullptr};
    TPIT36L_OdliczeniaDoKtorychUtraconoPrawo* u = f->PIT36L_OdliczeniaDoKtorychUtraconoPrawo;
    if (ADSPR)
        return {u->PIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDSPR, f->PIT36L_StrataDSPR};
    return {u->PIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDG, f->PIT36L_StrataDG};
}

namespace {

// What the lost reliefs of a source give: the reduction of the loss, the loss left and the
// increase of the base.
struct TUtrata {
    // Empty when there are no lost reliefs or no loss to reduce.
    OptAmount Zmniejszenie;
    // Empty also when the lost reliefs use up the whole loss, so a remaining loss of zero is not
    // shown.
    OptAmount StrataPo;
    // Set whenever lost reliefs are present, and zero if the loss absorbs them in full.
    OptAmount Zwiekszenie;
};

// Lost reliefs first reduce the loss of their source, and what exceeds it increases the tax base.
// Reliefs of 300 against a loss of 1000 give a reduction of 300, a loss left of 700 and an
// increase of 0. Reliefs of 1000 against a loss of 300 give a reduction of 300, no loss left and
// an increase of 700.
TUtrata Utrata(TPFKwotowe* AUtracone, TPFKwotowe* AStrata) {
    TUtrata u;
    const OptAmount utracone = O(AUtracone);
    if (!utracone)
        return u;
    const Amount strata = W(AStrata);
    if (strata > Amount()) {
        u.Zmniejszenie = *utracone < strata ? *utracone : strata;
        if (*u.Zmniejszenie < strata)
            u.StrataPo = strata - *u.Zmniejszenie;
    }
    // Without a loss the full amount goes to the base. Equal amounts reach the last branch, where
    // the subtraction gives zero.
    if (strata <= Amount())
        u.Zwiekszenie = *utracone;
    else if (*utracone < strata)
        u.Zwiekszenie = Amount();
    else
        u.Zwiekszenie = *utracone - strata;
    return u;
}

} // namespace

// This and the five calculations below run Utrata afresh and take one part of its result. They
// therefore do not depend on each other's order, only on the lost reliefs and the loss being
// current. The flag given to Zrodlo must match the source in the class name.
void TPIT36L_ZwiekszeniePodstOpodatkowaniaDG::DoCalculate() {
    TPIT36L_UtraconeOdliczenie::DoCalculate();
    const auto [u, s] = Zrodlo(false);
    SetNullableValue(Utrata(u, s).Zwiekszenie);
}

void TPIT36L_ZwiekszeniePodstOpodatkowaniaDSPR::DoCalculate() {
    TPIT36L_UtraconeOdliczenie::DoCalculate();
    const auto [u, s] = Zrodlo(true);
    SetNullableValue(Utrata(u, s).Zwiekszenie);
}

void TPIT36L_ZmniejszenieStratyDG::DoCalculate() {
    TPIT36L_UtraconeOdliczenie::DoCalculate();
    const auto [u, s] = Zrodlo(false);
    SetNullableValue(Utrata(u, s).Zmniejszenie);
}

void TPIT36L_ZmniejszenieStratyDSPR::DoCalculate() {
    TPIT36L_UtraconeOdliczenie::DoCalculate();
    const auto [u, s] = Zrodlo(true);
    SetNullableValue(Utrata(u, s).Zmniejszenie);
}

void TPIT36L_StrataDGPoZmniejszeniach::DoCalculate() {
    TPIT36L_UtraconeOdliczenie::DoCalculate();
    const auto [u, s] = Zrodlo(false);
    SetNullableValue(Utrata(u, s).StrataPo);
}

void TPIT36L_StrataDSPRPoZmniejszeniach::DoCalculate() {
    TPIT36L_UtraconeOdliczenie::DoCalculate();
    const auto [u, s] = Zrodlo(true);
    SetNullableValue(Utrata(u, s).StrataPo);
}

void TPIT36L_ZwiekszeniePodstOpodatkowania::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PIT36L_ZwiekszeniePodstOpodatkowaniaDG = CreateChild<TPIT36L_ZwiekszeniePodstOpodatkowaniaDG>(
        true, u"Kwoty wpływające na zwiększenie podstawy opodatkowania z pozarolniczej dział. "
              u"gospodarczej");
    PIT36L_ZwiekszeniePodstOpodatkowaniaDSPR =
        CreateChild<TPIT36L_ZwiekszeniePodstOpodatkowaniaDSPR>(
            true, u"Kwoty wpływające na zwiększenie podstawy opodatkowania z działów spec. prod. "
                  u"rolnej");
}

void TPIT36L_ZwiekszeniePodstOpodatkowania::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // The sources are joined only after each was set against its own loss, so a DG loss never
    // absorbs reliefs lost in DSPR, or the other way round.
    SetNullableValue(Suma(
        {O(PIT36L_ZwiekszeniePodstOpodatkowaniaDG), O(PIT36L_ZwiekszeniePodstOpodatkowaniaDSPR)}));
}

// ---- 37 and 38 ----

void TPIT36L_DochodDoOpodatkowania::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    // The increase from lost reliefs is added after the deductions, so it does not enlarge the
    // income that limits them. For example, 2000 after deductions, less 800 for research costs,
    // plus 700 of lost reliefs, gives 1900.
    SetNullableValue(Suma({O(f->PIT36L_DochodPoOdliczeniach),
                           Minus(O(f->PIT36L_OdliczZTytKosztKwalifikWRokuPodatk)),
                           O(f->PIT36L_ZwiekszeniePodstOpodatkowania)}));
}

void TPIT36L_PodstawaObliczeniaPodatku::DoCalculate() {
    TKwotaCNieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    // The amount is passed on unchanged from the income to be taxed. This field derives from
    // TKwotaCNieujemna rather than TKwota2Nieujemna, so any difference in how the amount is held
    // comes from that base.
    if (f)
        SetNullableValue(O(f->PIT36L_DochodDoOpodatkowania));
}

namespace pit36l {

// Creates the fields of this section and stores their pointers in the form. The calculations above
// follow these pointers without testing them, so the whole set has to exist before any of them
// runs.
void UtworzOdliczenia(TPIT36L& F) {
    F.PIT36L_StratyZLatUbieglych_zrodla = F.CreateChild<TPIT36L_StratyZLatUbieglych_zrodla>(
        true, std::u16string(u"Straty z lat ubiegłych (wymienić źródła):"));
    F.PIT36L_StratyZLatUbieglych =
        F.CreateChild<TPIT36L_StratyZLatUbieglych>(true, std::u16string(u"Straty z lat ubiegłych"));
    F.PIT36L_SkladkiZUS = F.CreateChild<TPIT36L_SkladkiZUS>(
        true, std::u16string(u"Składki na ubezpieczenia społeczne - w wysokości nieprzekraczającej "
                             u"dochodu pomniejszonego o straty z lat ubiegłych"));
    // A second pointer to the child that TPIT36L_SkladkiZUS makes in InitializeChilds, not another
    // field. It must stay after the creation of its parent, because it copies the pointer as it
    // stands at that moment.
    F.PIT36L_pp1SkladkiZUS = F.PIT36L_SkladkiZUS->PIT36L_pp1SkladkiZUS;
    F.PIT36L_ZagraniczneSkladkiZUS = F.CreateChild<TPIT36L_ZagraniczneSkladkiZUS>(
        true, std::u16string(u"w tym zagraniczne, o których mowa w art. 26 ust. 1 pkt 2a ustawy"));
    F.PIT36L_WplatyNaKontoIKZE = F.CreateChild<TPIT36L_WplatyNaKontoIKZE>(
        true, std::u16string(u"Wpłaty na indywidualne konto zabezpieczenia emerytalnego (IKZE) - w "
                             u"wysokości nieprzekraczającej dochodu pomniejszonego o straty z lat "
                             u"ubiegłych i o składki na ubezpieczenia społeczne"));
    F.PIT36L_DochodPoOdliczeniach = F.CreateChild<TPIT36L_DochodPoOdliczeniach>(
        true, std::u16string(u"Dochód po odliczeniach"));
    F.PIT36L_KwKosztKwalifikWykazNaPITBR = F.CreateChild<TPIT36L_KwKosztKwalifikWykazNaPITBR>(
        true,
        std::u16string(u"Kwota kosztów kwalifikowanych wykazana w poz. 18 załącznika PIT/BR"));
    F.PIT36L_OdliczZTytKosztKwalifikWRokuPodatk =
        F.CreateChild<TPIT36L_OdliczZTytKosztKwalifikWRokuPodatk>(
            true, std::u16string(u"Odliczenie z tytułu kosztów kwalifikowanych w roku podatkowym"));
    F.PIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8 =
        F.CreateChild<TPIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8>(
            true, std::u16string(u"Kwota kosztów kwalifikowanych do odliczenia w latach następnych "
                                 u"zgodnie z art. 26e ust. 8 ustawy"));
    F.PIT36L_OdliczeniaDoKtorychUtraconoPrawo = F.CreateChild<
        TPIT36L_OdliczeniaDoKtorychUtraconoPrawo>(
        true,
        std::u16string(
            u"Utrata prawa do odliczeń z tytułu ulg inwestycyjnych lub utrata prawa do "
            u"odliczeń związanych z nabyciem nowych technologii albo utrata prawa do "
            u"zwolnienia na podstawie przepisów wykonawczych do ustawy z dnia 20 października "
            u"1994 r. o specjalnych strefach ekonomicznych (Dz. U. z 2007 r. Nr 42, poz. 274, z "
            u"późn. zm.) lub art. 21 ust. 5b - 5c ustawy"));
    F.PIT36L_ZwiekszeniePodstOpodatkowania = F.CreateChild<TPIT36L_ZwiekszeniePodstOpodatkowania>(
        true, std::u16string(u"Kwoty wpływające na zwiększenie podstawy opodatkowania"));
    F.PIT36L_ZmniejszenieStratyDG = F.CreateChild<TPIT36L_ZmniejszenieStratyDG>(
        true, std::u16string(u"Kwoty wpływające na zmniejszenie straty z pozarolniczej "
                             u"działalności gospodarczej"));
    F.PIT36L_ZmniejszenieStratyDSPR = F.CreateChild<TPIT36L_ZmniejszenieStratyDSPR>(
        true, std::u16string(u"Kwoty wpływające na zmniejszenie straty z działów specjalnych "
                             u"produkcji rolnej"));
    F.PIT36L_StrataDGPoZmniejszeniach = F.CreateChild<TPIT36L_StrataDGPoZmniejszeniach>(
        true,
        std::u16string(u"Strata z pozarolniczej działalności gospodarczej po zmniejszeniach"));
    F.PIT36L_StrataDSPRPoZmniejszeniach = F.CreateChild<TPIT36L_StrataDSPRPoZmniejszeniach>(
        true, std::u16string(u"Strata z działów specjalnych produkcji rolnej po zmniejszeniach"));
    F.PIT36L_DochodDoOpodatkowania = F.CreateChild<TPIT36L_DochodDoOpodatkowania>(
        true, std::u16string(u"Dochód do opodatkowania"));
    F.PIT36L_PodstawaObliczeniaPodatku = F.CreateChild<TPIT36L_PodstawaObliczeniaPodatku>(
        true, std::u16string(u"Podstawa obliczenia podatku"));
}

} // namespace pit36l

} // namespace vimo
