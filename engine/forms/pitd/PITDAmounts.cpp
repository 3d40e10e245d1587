// The amounts of the PIT/D annex: the interest relief, the housing expenses and the
// housing-savings relief, their totals and the shares left for PIT-36/PIT-37.

#include "engine/core/TaxLimits.h"
#include "engine/core/YearBases.h"
#include "engine/forms/pit2k/PIT2K.h"
#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pitd/PITDMessages.h"
#include "engine/forms/pitd/PITDTexts.h"

#include <algorithm>

namespace vimo {

using namespace pitd;

namespace {

// Key of the yearly limit of the interest relief in GlobalSettings()->LimitPodatkowy; it is looked
// up there together with the year the investment ended, not the tax year.
constexpr int32_t kLimitRocznyUlgaOdsetkowa = 4;
// Earliest end year accepted by RokWZakresie; the year itself is allowed.
constexpr int32_t kPierwszyRokInwestycji = 2002;

// The constants of the housing-savings relief are the statute's own, not the limits table's.
constexpr Amount kKasaLimit = Amount::fromUnits(35910);
// The last cap of the savings relief, applied whether or not the used limit was given. It is
// reached at expenses of 37 800 zł, since 30% of that is 11 340.
constexpr Amount kKasaMaksimum = Amount::fromUnits(11340);

// The raw value counts units of 0.0001 zł, so adding 50 before dividing by 100 rounds a half
// upwards: raw 5 at 30% gives 150, then 200 / 100 = 2. The trick holds only for amounts that are
// not negative.
Amount Procent(Amount AKwota, int64_t AProcent) {
    // Half away from zero to 0.0001 zł (the amounts here are never negative).
    const Amount times = AKwota * AProcent;
    // A product in the Stopped() state is handed on as it is; calculating on its raw value would
    // turn it into an ordinary amount.
    return times.Stopped() ? times : Amount::fromRaw((times.raw + 50) / 100);
}

// AKwota × ALicznik / AMianownik, to 0.0001 zł; the field rounds it to the grosz when stored.
Amount Proporcja(Amount AKwota, Extended ALicznik, Extended AMianownik) {
    // The caller must make sure that AMianownik is not zero. Multiplying before dividing keeps the
    // rounding to the single conversion at the end.
    return Amount::fromExtended(AKwota.toExtended() * ALicznik / AMianownik);
}

// The remainder of a total after the PIT-28 part: empty when both are empty, 0 when the part is
// above the total (an empty total is below any filled part).
std::optional<Amount> Reszta(TPFKwotowe* ASuma, TPFKwotowe* ACzesc) {
    const std::optional<Amount> suma = ASuma->NullableValue();
    const std::optional<Amount> czesc = ACzesc->NullableValue();
    if (!suma && !czesc)
        return std::nullopt;
    // This test also guards the line below: once it is passed, suma is filled, because an empty
    // total with a filled part ends here and two empty ones ended above. Total 100 and part 130
    // give 0; total 100 and an empty part give 100.
    if (czesc && (!suma || *czesc > *suma))
        return Amount();
    return *suma - czesc.value_or(Amount());
}

// Keeps "nothing entered" apart from zero: two empty fields give an empty total, while a filled 0
// beside an empty field gives 0.
std::optional<Amount> Suma(TPFKwotowe* A, TPFKwotowe* B) {
    const std::optional<Amount> a = A->NullableValue();
    const std::optional<Amount> b = B->NullableValue();
    if (!a && !b)
        return std::nullopt;
    return a.value_or(Amount()) + b.value_or(Amount());
}

// Stricter than "not empty": a field filled with 0 does not count. The checks choose between the
// two tests on purpose, so they are not interchangeable.
bool Powyzej0(TPFKwotowe* APole) {
    return !APole->Empty() && APole->Value() > Amount();
}

// The used limit is filled and above the granted one (an empty granted limit is below it).
bool WykorzystanoPonadLimit(TPFKwotowe* APrzyslugujacy, TPFKwotowe* AWykorzystany) {
    // A used limit filled with 0 beside an empty granted limit also counts as exceeded. Equal
    // limits do not: the remaining limit is then 0.
    return !AWykorzystany->Empty() &&
           (APrzyslugujacy->Empty() || AWykorzystany->Value() > APrzyslugujacy->Value());
}

// Both ends are included, so an investment finished in the tax year itself is accepted.
bool RokWZakresie(int32_t ARok) {
    return ARok >= kPierwszyRokInwestycji && ARok <= TaxYear();
}

// Ties one total to its two shares. The pointers refer to nodes of the annex and are not owned
// here; the pair numbers are the creation-order indexes that PodzielPare expects.
struct Czesci {
    TPFKwotowe* suma;
    TPFKwotowe* pit28;
    size_t para28;   // the request pair of the PIT-28 part
    size_t para3637; // the request pair of the PIT-36/PIT-37 part
    int komunikat;   // the PIT-28 part above the total
};

// The total, the PIT-28 part and their request pairs of a part position of the annex.
std::optional<Czesci> CzesciOf(TPITD* P, const TFormNode* APole) {
    // Positions are recognised by node address. The PIT-28 part and the remainder get the same
    // record, and each caller picks its own pair from it. A new share position needs a branch
    // here, otherwise its calculation and check do nothing.
    if (APole == P->PITD_OdliczOdDoch_Odsetki_PIT28 ||
        APole == P->PITD_OdliczOdDoch_Odsetki_PIT36PIT37)
        return Czesci{P->PITD_OdliczOdDoch_Odsetki, P->PITD_OdliczOdDoch_Odsetki_PIT28, 0, 1,
                      komunikat::Poz11WiekszaOdPoz10};
    if (APole == P->PITD_OdliczOdDoch_PrawaNabyte_PIT28 ||
        APole == P->PITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37)
        return Czesci{P->PITD_OgolemDoOdliczeniaOdDochodu, P->PITD_OdliczOdDoch_PrawaNabyte_PIT28,
                      2, 3, komunikat::Poz21WiekszaOdPoz20};
    if (APole == P->PITD_OdliczOdPod_PIT28 || APole == P->PITD_OdliczOdPod_PIT36PIT37)
        return Czesci{P->PITD_OgolemDoOdliczeniaOdPodatku, P->PITD_OdliczOdPod_PIT28, 4, 5,
                      komunikat::Poz30WiekszaOdPoz29};
    return std::nullopt;
}

} // namespace

// ---- interest relief ----

void TPITD_OdliczOdDoch_Odsetki::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    // The creation order matters to the reader of DoCalculate: its locals b, c, d and e stand for
    // the second to the fifth child created here.
    PITD_ppRokZakonczeniaInwestycji = CreateChild<TPITD_ppRokZakonczeniaInwestycji>(
        true, std::u16string(u"Rok zakończenia inwestycji"));
    PITD_ppKwotaKredytu = CreateChild<TPITD_ppKwotaKredytu>(
        true, std::u16string(u"Kwota zaciągniętego kredytu (pożyczki) udzielonego podatnikowi po "
                             u"dniu 1 stycznia 2002 r. a przed dniem 1 stycznia 2007 r. "
                             u"przeznaczona na własne potrzeby mieszkaniowe"));
    PITD_ppKwotaZaplaconychOdsetek = CreateChild<TPITD_ppKwotaZaplaconychOdsetek>(
        true, std::u16string(u"Kwota zapłaconych odsetek od kredytu (pożyczki) przeznaczonego na "
                             u"własne potrzeby mieszkaniowe (jeszcze nieodliczonych w poprzednich "
                             u"latach)"));
    PITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz =
        CreateChild<TPITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz>(
            true, std::u16string(u"Kwota kredytu (pożyczki) przeznaczona na wydatki niepodlegające "
                                 u"odliczeniu, zakup gruntu"));
    PITD_ppLacznaKwotaPoniesionychWydatkow = CreateChild<TPITD_ppLacznaKwotaPoniesionychWydatkow>(
        true, std::u16string(u"Łączna kwota wydatków poniesionych w związku z inwestycją"));
    PITD_ppKwotaUlgiObliczonaSamodzielnie = CreateChild<TPITD_ppKwotaUlgiObliczonaSamodzielnie>(
        true, std::u16string(u"Kwota obliczona samodzielnie"));
}

// Takes the amount worked out by the user if there is one; otherwise reduces the interest by the
// non-deductible share of the expenses and then by the limit. With a limit of 100 000, credit 200
// 000, interest 10 000, non-deductible 50 000 and expenses 250 000: 10 000 − 2 000 = 8 000, and
// half of that, 4 000, is the relief.
void TPITD_OdliczOdDoch_Odsetki::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // Cleared first, so that every early return below leaves the position empty and not holding
    // the result of an earlier calculation.
    SetEmpty(true);
    // The test is for a filled field, so an own amount of 0 also overrides the calculation, and no
    // year is needed for it.
    if (!PITD_ppKwotaUlgiObliczonaSamodzielnie->Empty()) {
        SetValue(PITD_ppKwotaUlgiObliczonaSamodzielnie->Value());
        return;
    }
    TPFKwotowe* kredyt = PITD_ppKwotaKredytu;
    TPFKwotowe* odsetki = PITD_ppKwotaZaplaconychOdsetek;
    TPFKwotowe* niePodl = PITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz;
    TPFKwotowe* wydatki = PITD_ppLacznaKwotaPoniesionychWydatkow;
    if (PITD_ppRokZakonczeniaInwestycji->Empty())
        return; // the year's message belongs to the check pass
    if (kredyt->Empty() && odsetki->Empty())
        return;
    // The year must be filled by this point, as it selects the limit.
    const Amount limit = Amount::fromExtended(GlobalSettings()->LimitPodatkowy(
        kLimitRocznyUlgaOdsetkowa, PITD_ppRokZakonczeniaInwestycji->Value()));
    const Amount b = kredyt->Value();
    const Amount c = odsetki->Value();
    // Interest on the part of the credit above the limit is not deductible.
    auto wgLimitu = [&](Amount AOdsetki) {
        // The division is reached only for a credit above the limit; a credit equal to the limit
        // keeps the whole interest.
        return b <= limit ? AOdsetki : Proporcja(AOdsetki, limit.toExtended(), b.toExtended());
    };
    // Both amounts are needed for the reduction; with only one of them filled the interest goes
    // straight to the limit step at the end.
    if (!niePodl->Empty() && !wydatki->Empty()) {
        const Amount d = niePodl->Value();
        const Amount e = wydatki->Value();
        // A non-deductible amount above the total would make the share larger than 1 and the
        // reduced interest negative, so the interest is taken here without that reduction. The
        // check of the non-deductible field reports the pair.
        if (d > e) {
            SetValue(wgLimitu(c));
            return;
        }
        // Since d is not above e here, e can be zero only together with d; returning avoids a
        // division by zero. A zero limit leaves the position empty, not 0.
        if (limit == Amount() || e == Amount())
            return;
        // r is the interest left after taking off the share d / e: with c = 10 000, d = 50 000 and
        // e = 250 000 it is 8 000.
        const Amount r = c - Proporcja(d, c.toExtended(), e.toExtended());
        SetValue(wgLimitu(r));
        return;
    }
    if (limit == Amount())
        return;
    SetValue(wgLimitu(c));
}

// Checks in stages, each ending the method: a missing year, a year out of range, then disagreement
// with PIT/2K. At most one message of these is added per pass.
void TPITD_ppRokZakonczeniaInwestycji::CheckErrors() {
    TPFNumeryczne::CheckErrors();
    auto* odsetki = dynamic_cast<TPITD_OdliczOdDoch_Odsetki*>(Parent());
    if (!odsetki)
        return;
    // Filled is enough here, even with 0, because any entry shows that the calculation was
    // started; the PIT/2K comparison below asks for amounts above 0.
    const bool kwoty = !odsetki->PITD_ppKwotaKredytu->Empty() ||
                       !odsetki->PITD_ppKwotaZaplaconychOdsetek->Empty() ||
                       !odsetki->PITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz->Empty() ||
                       !odsetki->PITD_ppLacznaKwotaPoniesionychWydatkow->Empty();
    const bool samodzielnie = Powyzej0(odsetki->PITD_ppKwotaUlgiObliczonaSamodzielnie);
    if (Empty()) {
        // An own amount, even 0, makes the year unnecessary, just as in the calculation of the
        // relief.
        if (kwoty && odsetki->PITD_ppKwotaUlgiObliczonaSamodzielnie->Empty())
            AddErr(errMid, Komunikat(komunikat::BrakRokuZakonczeniaInwestycji));
        return;
    }
    if (!RokWZakresie(Value())) {
        AddErr(errMid, Komunikat(komunikat::RokSpozaLat2002), {int64_t{TaxYear()}});
        return;
    }
    // An own amount above 0 skips only the comparison with PIT/2K; the range check above has
    // already run.
    if (samodzielnie)
        return;
    const bool kwotyPowyzej0 = Powyzej0(odsetki->PITD_ppKwotaKredytu) ||
                               Powyzej0(odsetki->PITD_ppKwotaZaplaconychOdsetek) ||
                               Powyzej0(odsetki->PITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz) ||
                               Powyzej0(odsetki->PITD_ppLacznaKwotaPoniesionychWydatkow);
    if (!kwotyPowyzej0)
        return;
    auto* zwrot = dynamic_cast<TFormularzKogoData*>(RootForm());
    TFormulDataList* lista = zwrot ? zwrot->ListaPIT2K() : nullptr;
    // Only the first PIT/2K on the list is compared. Without a list, an item or a year in it there
    // is nothing to compare, so no message is added.
    auto* pit2k = lista && lista->Count() > 0 ? dynamic_cast<TPIT2K*>(lista->GetItem(0)) : nullptr;
    if (!pit2k || pit2k->PIT2K_RokZakonczeniaBudowy->Empty())
        return;
    if (pit2k->PIT2K_RokZakonczeniaBudowy->Value() != Value())
        AddErr(errMid, Komunikat(komunikat::RokNiezgodnyZPIT2K), {NumerPola()});
}

void TPITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    auto* odsetki = dynamic_cast<TPITD_OdliczOdDoch_Odsetki*>(Parent());
    if (!odsetki || Empty() || odsetki->PITD_ppLacznaKwotaPoniesionychWydatkow->Empty())
        return;
    // Reported where the relief takes the branch that compares the two amounts.
    if (!odsetki->PITD_ppKwotaUlgiObliczonaSamodzielnie->Empty() ||
        odsetki->PITD_ppRokZakonczeniaInwestycji->Empty() ||
        (odsetki->PITD_ppKwotaKredytu->Empty() && odsetki->PITD_ppKwotaZaplaconychOdsetek->Empty()))
        return;
    // The conditions above mirror the early returns of TPITD_OdliczOdDoch_Odsetki::DoCalculate; a
    // change of the branches there must be repeated here.
    if (Value() > odsetki->PITD_ppLacznaKwotaPoniesionychWydatkow->Value())
        AddErr(errLow, Komunikat(komunikat::WydatkiNiepodlegajaceWiekszeOdLacznych));
}

void TPITD_ppLacznaKwotaPoniesionychWydatkow::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    auto* odsetki = dynamic_cast<TPITD_OdliczOdDoch_Odsetki*>(Parent());
    // The message goes to the total, though the non-deductible amount triggers it. An empty total
    // and a total of 0 are treated alike.
    if (odsetki && !Powyzej0(this) && Powyzej0(odsetki->PITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz))
        AddErrText(errLow, BrakLacznejKwotyWydatkow());
}

// ---- the PIT-28 parts and the remainders ----

void TPITD_CzescPIT28::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITD* P = PITDOf(this);
    // The part itself is not calculated, only its pair of the request is split. The second
    // argument of PodzielPare is false for pair 0 and true for pairs 2 and 4.
    const std::optional<Czesci> c = P ? CzesciOf(P, this) : std::nullopt;
    if (c)
        P->PodzielPare(c->para28, c->para28 != 0);
}

void TPITD_CzescPIT28::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPITD* P = PITDOf(this);
    const std::optional<Czesci> c = P ? CzesciOf(P, this) : std::nullopt;
    if (!c || Empty())
        return;
    // Same comparison as in Reszta: where this message appears, the remainder for PIT-36/PIT-37 is
    // 0 and not a negative amount.
    if (c->suma->Empty() || Value() > c->suma->Value())
        AddErr(errMid, Komunikat(c->komunikat), {NumerPola(), c->suma->NumerPola(), NumerPola()});
}

void TPITD_CzescPIT36PIT37::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITD* P = PITDOf(this);
    const std::optional<Czesci> c = P ? CzesciOf(P, this) : std::nullopt;
    if (!c)
        return;
    // Stored before the split below, because the split divides the amount of this position.
    SetNullableValue(Reszta(c->suma, c->pit28));
    // The last pair is split by the person columns themselves.
    if (c->para3637 != 5)
        P->PodzielPare(c->para3637, true);
}

// ---- housing expenses under acquired rights ----

void TPITD_WydatkiMieszkaniowe::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    // The captions read TaxYear() once, when the children are created, so the tax year must be set
    // before that.
    PITD_ppPrzyslugujacyLimitOdliczen = CreateChild<TPITD_ppPrzyslugujacyLimitOdliczen>(
        true, u"Przysługujący podatnikowi (i/lub małżonkowi) limit odliczeń w latach 1992-" +
                  RokTekst(TaxYear()));
    PITD_ppWykorzystanyLimitOdliczen = CreateChild<TPITD_ppWykorzystanyLimitOdliczen>(
        true, u"Limit odliczeń wykorzystany w latach 1992-" + RokTekst(TaxYear() - 1));
    PITD_ppPoniesioneWydatkiMieszkaniowe = CreateChild<TPITD_ppPoniesioneWydatkiMieszkaniowe>(
        true, u"Kwota wydatków mieszkaniowych poniesionych w " + RokTekst(TaxYear()) +
                  u" r. (na zasadzie praw nabytych) - wpisz pełną kwotę");
}

// The empty result covers two cases that the callers treat differently from a limit of 0: the
// calculation turns it into a relief of 0, while the check of the expenses then stays silent.
std::optional<Amount> TPITD_WydatkiMieszkaniowe::PozostalyLimit() {
    TPFKwotowe* przyslugujacy = PITD_ppPrzyslugujacyLimitOdliczen;
    TPFKwotowe* wykorzystany = PITD_ppWykorzystanyLimitOdliczen;
    if (przyslugujacy->Empty() && wykorzystany->Empty())
        return std::nullopt;
    if (WykorzystanoPonadLimit(przyslugujacy, wykorzystany))
        return std::nullopt;
    // The granted limit is certainly filled here; the used one may be empty. Granted 20 000 and
    // used 15 000 leave 5 000.
    return przyslugujacy->Value() - wykorzystany->Value();
}

void TPITD_WydatkiMieszkaniowe::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (PITD_ppPoniesioneWydatkiMieszkaniowe->Empty()) {
        SetEmpty(true);
        return;
    }
    const std::optional<Amount> limit = PozostalyLimit();
    // Expenses of 8 000 with 5 000 of the limit left give 5 000. Without a usable limit the result
    // is 0, not empty, since the expenses were entered.
    SetValue(limit ? std::min(PITD_ppPoniesioneWydatkiMieszkaniowe->Value(), *limit) : Amount());
}

void TPITD_WydatkiMieszkaniowe::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPITD* P = PITDOf(this);
    if (!P)
        return;
    if (!Empty() && PITD_ppPoniesioneWydatkiMieszkaniowe->Empty())
        AddErrText(errLow, Poz18BezPelnejKwoty());
    if (CheckAllErrors() && Empty() && !P->PITD_WydatkiMieszkaniowe_opis->Empty())
        AddErrText(errLow, Poz18BezKwoty());
    // This message and the next are added to the field the user has to fill, not to this position.
    if (Powyzej0(this) && P->PITD_WydatkiMieszkaniowe_opis->Empty())
        P->PITD_WydatkiMieszkaniowe_opis->AddErrText(errLow, BrakRodzajuWydatkow());
    if (Powyzej0(PITD_ppPoniesioneWydatkiMieszkaniowe) &&
        PITD_ppPrzyslugujacyLimitOdliczen->Empty())
        PITD_ppPrzyslugujacyLimitOdliczen->AddErrText(errLow, BrakLimitu18a());
}

void TPITD_ppWykorzystanyLimitOdliczen::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    auto* wydatki = dynamic_cast<TPITD_WydatkiMieszkaniowe*>(Parent());
    if (!wydatki || Empty())
        return;
    // Uses the same test as PozostalyLimit, so the case that brings the relief down to 0 there is
    // explained to the user here.
    if (WykorzystanoPonadLimit(wydatki->PITD_ppPrzyslugujacyLimitOdliczen, this))
        AddErrText(errMid, WykorzystanyPonadLimit());
}

void TPITD_ppPoniesioneWydatkiMieszkaniowe::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    auto* wydatki = dynamic_cast<TPITD_WydatkiMieszkaniowe*>(Parent());
    if (!wydatki || !CheckAllErrors() || Empty())
        return;
    const std::optional<Amount> limit = wydatki->PozostalyLimit();
    // Information only: the calculation already cuts the relief to the remaining limit. Expenses
    // equal to the limit give no message.
    if (limit && Value() > *limit)
        AddErrText(errInfo, LimitWydatkowPrzekroczony());
}

void TPITD_Ogolem::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITD* P = PITDOf(this);
    if (!P)
        return;
    // One method serves both totals and tells them apart by address; whatever is not the income
    // total is summed as the tax total.
    if (this == P->PITD_OgolemDoOdliczeniaOdDochodu)
        SetNullableValue(Suma(P->PITD_WydatkiMieszkaniowe, P->PITD_OdliczBezPokryciaWDochodzie));
    else
        SetNullableValue(Suma(P->PITD_KwotaOdliczOdPodatku_KasaMieszkaniowa,
                              P->PITD_KwotaOdliczBezPokryciaWLatachUbieglych));
}

// ---- housing savings account ----

void TPITD_KwotaOdliczOdPodatku_KasaMieszkaniowa::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PITD_ppWykorzystanyLimit_KasaMieszk = CreateChild<TPITD_ppWykorzystanyLimit_KasaMieszk>(
        true, u"Limit odliczeń wykorzystany w latach ubiegłych 1992-" + RokTekst(TaxYear() - 1));
    PITD_ppKwotaDalszychWydatkow_KasaMieszk = CreateChild<TPITD_ppKwotaDalszychWydatkow_KasaMieszk>(
        true, u"Kwota dalszych wydatków poniesionych w " + RokTekst(TaxYear()) +
                  u" r. na kontynuację systemat. gromadzenia oszczędności w kasie mieszkaniowej");
    PITD_ppKwotaSplaconychOdsetek_KasaMieszk =
        CreateChild<TPITD_ppKwotaSplaconychOdsetek_KasaMieszk>(
            true, u"Kwota spłaconych w " + RokTekst(TaxYear()) +
                      u" r. odsetek od kredytu bankowego lub pożyczki z zakładu pracy " +
                      u"otrzymanych w latach 1992-1993 na cele mieszkaniowe - w celu ustalenia "
                      u"przysługującego limitu odliczeń");
}

// Takes 30% of the expenses, within the remaining limit and the fixed maximum. Expenses 10 000,
// used limit 33 000 and interest 1 000 give min(35 910 − 33 000 − 190, 3 000) = 2 720.
void TPITD_KwotaOdliczOdPodatku_KasaMieszkaniowa::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (PITD_ppKwotaDalszychWydatkow_KasaMieszk->Empty()) {
        SetEmpty(true);
        return;
    }
    const Amount trzydziesci = Procent(PITD_ppKwotaDalszychWydatkow_KasaMieszk->Value(), 30);
    Amount x = trzydziesci;
    // With both fields empty the remaining limit is not calculated at all, and only the maximum
    // below restricts the 30%.
    if (!PITD_ppWykorzystanyLimit_KasaMieszk->Empty() ||
        !PITD_ppKwotaSplaconychOdsetek_KasaMieszk->Empty()) {
        const Amount pozostalo = kKasaLimit - PITD_ppWykorzystanyLimit_KasaMieszk->Value() -
                                 Procent(PITD_ppKwotaSplaconychOdsetek_KasaMieszk->Value(), 19);
        // An exhausted limit must not give a negative relief: a used limit of 36 000 leaves −90,
        // which becomes 0.
        x = std::min(std::max(Amount(), pozostalo), trzydziesci);
    }
    SetValue(std::min(x, kKasaMaksimum));
}

void TPITD_KwotaOdliczOdPodatku_KasaMieszkaniowa::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    // DoCalculate empties the position when the expenses are empty, so this concerns an amount
    // that did not come from that calculation.
    if (!Empty() && PITD_ppKwotaDalszychWydatkow_KasaMieszk->Empty())
        AddErrText(errLow, Poz27BezDalszychWydatkow());
}

void TPITD_ppKwotaSplaconychOdsetek_KasaMieszk::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPITD* P = PITDOf(this);
    if (!P || Empty())
        return;
    // The interest is compared with the full housing expenses of another position, those entered
    // under TPITD_WydatkiMieszkaniowe.
    TPFKwotowe* pelna = P->PITD_WydatkiMieszkaniowe->PITD_ppPoniesioneWydatkiMieszkaniowe;
    const Amount pelnaKwota = pelna->Value();
    // Interest equal to the expenses is accepted, but empty expenses are reported for any filled
    // interest, even 0.
    if (!pelna->Empty() && Value() <= pelnaKwota)
        return;
    // The message receives the excess: interest 1 500 against expenses of 1 200 passes 300.
    AddErrText(errMid, OdsetkiPonadWydatki(pelna->NumerPola(), Value() - pelnaKwota));
}

} // namespace vimo
