/*
 * Builds, calculates and checks the PIT/B annex, which reports business income to a main return.
 * InitializeChilds creates the fields of each block and links the calculated ones to their
 * sources; DoCalculate then derives sums, the taxpayer's share, differences and totals, and
 * CheckErrors looks for wrong or missing entries. An annex holds two rows for a business run alone
 * and three for partnerships, all reached through Wiersze(). Annexes sit in a TVimoB list, and the
 * grand totals are calculated only on the first one, over the rows of the whole list. Empty is
 * kept distinct from zero throughout.
 */
#include "engine/forms/pitb/PITB.h"

#include "engine/core/IdentifierChecks.h"
#include "engine/forms/pitb/PITBMessages.h"
#include "engine/forms/pitb/PitbMainReturn.h"

#include <cmath>

namespace vimo {

using namespace pitb;

namespace {

// Reads an amount without turning empty into zero; a null field also counts as empty. The sums
// below rely on this to stay empty when nothing was entered.
std::optional<Amount> Wartosc(TPFKwotowe* AField) {
    return AField && !AField->Empty() ? std::optional<Amount>(AField->Value()) : std::nullopt;
}

// Sum of amounts: empty when every part is, an empty part counting 0 otherwise.
std::optional<Amount> Suma(std::initializer_list<TPFKwotowe*> AParts) {
    // Turns into a number at the first filled part: 100 and empty give 100, a typed 0 and empty
    // give 0.
    std::optional<Amount> sum;
    for (TPFKwotowe* p : AParts)
        if (auto v = Wartosc(p))
            sum = sum.value_or(Amount()) + *v;
    return sum;
}

// Tells a row that was started from one left blank: true as soon as one node holds something,
// false for an empty list.
bool Wypelnione(std::initializer_list<TFormNode*> ANodes) {
    for (TFormNode* n : ANodes)
        if (!n->Empty())
            return true;
    return false;
}

// Lower-cases the letters A to Z only, as every country comparison of the annexes does.
std::u16string MaleLitery(std::u16string_view AText) {
    std::u16string out(AText);
    for (char16_t& c : out)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return out;
}

// Returns a view into the caller's text, not a copy, so the text must outlive the result.
std::u16string_view BezOdstepow(std::u16string_view AText) {
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    // The emptiness test comes first because front() and back() are undefined on an empty view; a
    // text of blanks only is consumed here.
    while (!AText.empty() && blank(AText.front()))
        AText.remove_prefix(1);
    while (!AText.empty() && blank(AText.back()))
        AText.remove_suffix(1);
    return AText;
}

// Climbs from the node itself through its parents to the nearest main return, or gives null when
// the annex is not under one. The const_cast lets const nodes use it while handing out a return
// that can be modified.
pitb::TPITBZeznanieGlowne* Zeznanie(const TFormNode* ANode) {
    for (const TFormNode* p = ANode; p; p = p->Parent())
        if (auto* z = dynamic_cast<pitb::TPITBZeznanieGlowne*>(const_cast<TFormNode*>(p)))
            return z;
    return nullptr;
}

// The foreign revenue captions name the article of the return the annex is attached to.
std::u16string Artykul(const TFormNode* ANode) {
    // Captions are composed while the children are created, so the annex must already be attached
    // to its return by then. Without a return the text falls back to art. 30c, and later
    // attachment does not rewrite it.
    pitb::TPITBZeznanieGlowne* z = Zeznanie(ANode);
    return z && z->PITBRodzajZeznania() == pitb::TPITBRodzajZeznania::PIT36
               ? u"art. 27 ust. 9 i 9a"
               : u"art. 30c ust. 4 i 5";
}

// Revenue and costs of a pair of amounts of a row: costs without revenue, or revenue without
// costs.
void SprawdzPare(TPFKwotowe* APrzychod, TPFKwotowe* AKoszty, int AKosztyBezPrzychodu,
                 int APrzychodBezKosztow) {
    // The message goes to the empty field of the pair, with the filled position named first and
    // the empty one second. The two conditions exclude each other, so a pair gets at most one
    // message.
    if (APrzychod->Empty() && !AKoszty->Empty())
        APrzychod->AddErr(errLow, Komunikat(AKosztyBezPrzychodu),
                          {AKoszty->NumerPola(), APrzychod->NumerPola()});
    if (AKoszty->Empty() && !APrzychod->Empty())
        AKoszty->AddErr(errLow, Komunikat(APrzychodBezKosztow),
                        {APrzychod->NumerPola(), AKoszty->NumerPola()});
}

// The country of a row: given without foreign amounts, or missing while the list holds more
// than one row with foreign amounts.
void SprawdzKraj(TPITB_Wiersz& AWiersz, int ABezKwot, int ABrakKraju) {
    TPITB_Kraj* kraj = AWiersz.Kraj();
    // Without foreign amounts a country has nothing to refer to, so a filled one is reported and
    // the search through the list is skipped.
    if (!AWiersz.MaKwotyZagraniczne()) {
        if (!kraj->Empty())
            kraj->AddErr(errLow, Komunikat(ABezKwot));
        return;
    }
    if (!kraj->Empty())
        return;
    auto* annex = AWiersz.FindParent<TPITB>();
    TVimoB* list = annex ? annex->Lista() : nullptr;
    // Counts over all annexes in the list, not just this one. A single foreign row needs no
    // country, since there is nothing to confuse it with; with one such row on each of two
    // annexes, each row lacking a country is reported.
    int foreign = 0;
    // An annex outside a list leaves the count at 0, so a missing country is not reported there.
    if (list) {
        // Two are enough to decide, so the break leaves the inner loop and this condition ends the
        // outer one.
        for (int32_t i = 0; i < list->Count() && foreign <= 1; ++i)
            for (TPITB_Wiersz* w : list->Item(i)->Wiersze())
                if (w->MaKwotyZagraniczne() && ++foreign > 1)
                    break;
    }
    if (foreign > 1)
        kraj->AddErr(errLow, Komunikat(ABrakKraju));
}

} // namespace

// ---- sums and differences ----

void TPITB_Suma::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // FKraj and FZagr are set by the derived InitializeChilds. While they are null, Suma skips
    // them and the field comes out empty.
    SetNullableValue(Suma({FKraj, FZagr}));
}

// Revenue less costs, where a negative result is a loss: 100 and 150 give -50. That is why it
// builds on TKwota2 and not on the non-negative type used by the sums.
void TPITB_Roznica::DoCalculate() {
    TKwota2::DoCalculate();
    // Ustaw has not linked the operands yet, so the value is left as it is.
    if (!FPrzychod || !FKoszty)
        return;
    // Two blank sides give a blank result, not 0; a single filled side is enough to calculate.
    if (FPrzychod->Empty() && FKoszty->Empty()) {
        SetEmpty(true);
        return;
    }
    SetValue(FPrzychod->Value() - FKoszty->Value());
}

void TPITB_Kraj::CheckErrors() {
    TPFTekst::CheckErrors();
    // The temporary made by MaleLitery lives until the end of this condition, so the trimmed view
    // is valid for the comparison but must not be stored. " POLSKA " matches, while a longer name
    // containing the word does not.
    if (!Empty() && BezOdstepow(MaleLitery(Value())) == u"polska")
        AddErr(errMid, Komunikat(komunikat::WpisanoPolska));
}

// ---- business run alone ----

void TPITB_PrzychDG::InitializeChilds() {
    TPITB_Suma::InitializeChilds();
    const std::u16string art = Artykul(this);
    PITB_ppKrajPrzychDG =
        CreateChild<TPITB_ppKrajPrzychDG>(true, u"Przychód uzyskany na terytorium RP");
    PITB_ppZagrPrzychDG = CreateChild<TPITB_ppZagrPrzychDG>(
        true, u"Przychód uzyskany z zagranicy, o którym mowa w " + art +
                  u" ustawy (wykazany także w informacji PIT/ZG)");
    PITB_ppZagrKraj = CreateChild<TPITB_ppZagrKraj>(
        true, u"Kraj uzyskania przychodu i poniesienia kosztów uzyskania przychodów z zagranicy "
              u"(wykazany także w informacji PIT/ZG)");
    // Hands the two amounts to TPITB_Suma for adding. The country is a child of the same node but
    // takes no part in the sum.
    FKraj = PITB_ppKrajPrzychDG;
    FZagr = PITB_ppZagrPrzychDG;
}

void TPITB_KosztyDG::InitializeChilds() {
    TPITB_Suma::InitializeChilds();
    PITB_ppKrajKosztyDG = CreateChild<TPITB_ppKrajKosztyDG>(
        true, u"Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów "
              u"uzyskanych na terytorium RP");
    PITB_ppZagrKosztyDG = CreateChild<TPITB_ppZagrKosztyDG>(
        true, u"Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów, o "
              u"którym mowa w " +
                  Artykul(this) + u" ustawy (wykazanych także w informacji PIT/ZG)");
    // The same link as for revenue; without it the costs would stay empty whatever was typed
    // below.
    FKraj = PITB_ppKrajKosztyDG;
    FZagr = PITB_ppZagrKosztyDG;
}

void TPITB_DaneDotyczaceDzialalnosciGospodarczej::InitializeChilds() {
    TPITB_Wiersz::InitializeChilds();
    PITB_RodzajDG = CreateChild<TPITB_RodzajDG>(true, u"Rodzaj działalności");
    PITB_REGONDG = CreateChild<TPITB_REGONDG>(true, u"REGON");
    PITB_MiejsceProwadzeniaDG =
        CreateChild<TPITB_MiejsceProwadzeniaDG>(true, u"Miejsce prowadzenia działalności");
    PITB_PrzychDG = CreateChild<TPITB_PrzychDG>(true, u"Przychód");
    PITB_KosztyDG = CreateChild<TPITB_KosztyDG>(true, u"Koszty uzyskania przychodu");
    PITB_DochodDG = CreateChild<TPITB_DochodDG>(true, u"Dochód/strata");
    // Must follow the creation of both groups, because it passes their pointers, which are null
    // before that.
    PITB_DochodDG->Ustaw(PITB_PrzychDG, PITB_KosztyDG);
}

// Either foreign revenue or foreign costs make the row foreign. It dereferences the children, so
// it may be called only after InitializeChilds.
bool TPITB_DaneDotyczaceDzialalnosciGospodarczej::MaKwotyZagraniczne() {
    return !PITB_PrzychDG->PITB_ppZagrPrzychDG->Empty() ||
           !PITB_KosztyDG->PITB_ppZagrKosztyDG->Empty();
}

void TPITB_DaneDotyczaceDzialalnosciGospodarczej::CheckErrors() {
    TPITB_Wiersz::CheckErrors();
    // Checked before the early return below, so a wrong number is reported even when the
    // completeness checks are skipped. An empty number is left to those checks.
    if (!PITB_REGONDG->Empty() && !CheckREGON(PITB_REGONDG->Value()))
        PITB_REGONDG->AddErr(errMid, UserMsgCore(komunikat_ogolny::WpisanoBlednyREGON));
    // The checks for missing entries, pairs and country run only when CheckAllErrors() allows
    // them.
    if (!CheckAllErrors())
        return;
    TFormNode* rodzaj = PITB_RodzajDG;
    TFormNode* regon = PITB_REGONDG;
    TFormNode* miejsce = PITB_MiejsceProwadzeniaDG;
    TFormNode* przychod = PITB_PrzychDG;
    TFormNode* koszty = PITB_KosztyDG;
    // The row was started but has no amounts. A filled country is left out here because
    // SprawdzKraj already reports a country without foreign amounts, and the row would otherwise
    // get two messages for one gap.
    if (przychod->Empty() && koszty->Empty() && Wypelnione({rodzaj, regon, miejsce}) &&
        Kraj()->Empty())
        PrzychodKraj()->AddErr(errLow, Komunikat(komunikat::NiePodanoPrzychoduIKosztow));
    // Each identifying field is asked for only when something else in the row is filled, so a
    // blank row stays without messages. The field itself is left out of its own list, as it is
    // known to be empty.
    if (rodzaj->Empty() && Wypelnione({regon, miejsce, przychod, koszty}))
        rodzaj->AddErr(errLow, Komunikat(komunikat::NiePodanoRodzajuDzialalnosci));
    if (regon->Empty() && Wypelnione({rodzaj, miejsce, przychod, koszty}))
        regon->AddErr(errLow, Komunikat(komunikat::NiePodanoNumeruREGON));
    if (miejsce->Empty() && Wypelnione({rodzaj, regon, przychod, koszty}))
        miejsce->AddErr(errLow, Komunikat(komunikat::NiePodanoMiejscaProwadzeniaDzialalnosci));
    // Domestic and foreign amounts are paired separately: domestic revenue with only foreign costs
    // gives two messages, one for each incomplete pair.
    SprawdzPare(PrzychodKraj(), KosztyKraj(), komunikat::PodanoKosztyANiePodanoPrzychodu,
                komunikat::PodanoPrzychodANiePodanoKosztow);
    SprawdzPare(PITB_PrzychDG->PITB_ppZagrPrzychDG, PITB_KosztyDG->PITB_ppZagrKosztyDG,
                komunikat::PodanoKosztyANiePodanoPrzychodu,
                komunikat::PodanoPrzychodANiePodanoKosztow);
    SprawdzKraj(*this, komunikat::PodanoKrajANiePodanoKwotDG, komunikat::NiePodanoKrajuDG);
}

// ---- shares in partnerships ----

void TPITB_Czesc::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    auto* row = FindParent<TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce>();
    // The percentage is kept on the partnership row, so the share can be calculated only below
    // such a row and after Ustaw has named the company amount.
    if (!row || !FZrodlo)
        return;
    TPITB_Udzial* share = row->PITB_Udzial;
    // A missing percentage or company amount gives an empty share, not zero, so the sums above it
    // can stay empty too.
    if (share->Empty() || FZrodlo->Empty()) {
        SetEmpty(true);
        return;
    }
    // To four decimals ties to even; storing rounds to the grosz.
    const Extended units = static_cast<Extended>(FZrodlo->Value().raw) * share->Value() / 100;
    // For 100.01 zł at 33.33 percent, raw 1000100 gives 333333.33, which becomes 333333, or
    // 33.3333 zł, and is stored as 33.33. Ties go to even because that is the default
    // floating-point rounding mode, which nearbyint follows.
    SetValue(Amount::fromRaw(static_cast<int64_t>(std::nearbyint(units))));
}

void TPITB_PrzychSP::InitializeChilds() {
    TPITB_Suma::InitializeChilds();
    PITB_ppKrajPrzychSP =
        CreateChild<TPITB_ppKrajPrzychSP>(true, u"Przychód spółki uzyskany na terytorium RP");
    PITB_ppZagrPrzychSP = CreateChild<TPITB_ppZagrPrzychSP>(
        true, u"Przychód spółki uzyskany z zagranicy, o którym mowa w " + Artykul(this) +
                  u" ustawy (przeliczony także w informacji PIT/ZG)");
    // The company's own amounts; the taxpayer's part is derived from each of the two separately,
    // not from their sum.
    FKraj = PITB_ppKrajPrzychSP;
    FZagr = PITB_ppZagrPrzychSP;
}

void TPITB_KosztySP::InitializeChilds() {
    TPITB_Suma::InitializeChilds();
    PITB_ppKrajKosztySP = CreateChild<TPITB_ppKrajKosztySP>(
        true, u"Kwota kosztów uzyskania przychodu spółki - poniesionych w celu osiągnięcia "
              u"przychodów uzyskanych na terytorium RP");
    PITB_ppZagrKosztySP = CreateChild<TPITB_ppZagrKosztySP>(
        true, u"Kwota kosztów uzyskania przychodu spółki - poniesionych w celu osiągnięcia "
              u"przychodów, o którym mowa w " +
                  Artykul(this) + u" ustawy (przeliczonych także w informacji PIT/ZG)");
    FKraj = PITB_ppKrajKosztySP;
    FZagr = PITB_ppZagrKosztySP;
}

void TPITB_PrzychPodatnika::InitializeChilds() {
    TPITB_Suma::InitializeChilds();
    PITB_ppKrajPrzychPodatnika = CreateChild<TPITB_ppKrajPrzychPodatnika>(
        true, u"Przychód przypadający na podatnika uzyskany na terytorium RP");
    PITB_ppZagrPrzychPodatnika = CreateChild<TPITB_ppZagrPrzychPodatnika>(
        true, u"Przychód przypadający na podatnika uzyskany z zagranicy, o którym mowa w " +
                  Artykul(this) + u" ustawy (wykazany także w informacji PIT/ZG)");
    // The country is kept with the taxpayer's revenue, not the company's, and covers the costs as
    // well. MaKwotyZagraniczne of this row looks at the taxpayer's amounts to match.
    PITB_ppZagrPrzychIKosztPodatnikaKraj = CreateChild<TPITB_ppZagrPrzychIKosztPodatnikaKraj>(
        true, u"Kraj uzyskania przychodu i poniesienia kosztów uzyskania przychodów z zagranicy "
              u"przypadających na podatnika (wykazany także w informacji PIT/ZG)");
    FKraj = PITB_ppKrajPrzychPodatnika;
    FZagr = PITB_ppZagrPrzychPodatnika;
}

void TPITB_KosztyPodatnika::InitializeChilds() {
    TPITB_Suma::InitializeChilds();
    PITB_ppKrajKosztyPodatnika = CreateChild<TPITB_ppKrajKosztyPodatnika>(
        true, u"Kwota kosztów uzyskania przychodu spółki przypadających na podatnika - "
              u"poniesionych w celu osiągnięcia przychodów uzyskanych na terytorium RP");
    PITB_ppZagrKosztyPodatnika = CreateChild<TPITB_ppZagrKosztyPodatnika>(
        true, u"Kwota kosztów uzyskania przychodu spółki przypadających na podatnika - "
              u"poniesionych w celu osiągnięcia przychodów, o którym mowa w " +
                  Artykul(this) + u" ustawy (wykazanych także w informacji PIT/ZG)");
    // Both parts are themselves calculated shares, so this sum depends on the percentage as well
    // as on the company's costs.
    FKraj = PITB_ppKrajKosztyPodatnika;
    FZagr = PITB_ppZagrKosztyPodatnika;
}

void TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce::InitializeChilds() {
    TPITB_Wiersz::InitializeChilds();
    PITB_NazwaSpolki = CreateChild<TPITB_NazwaSpolki>(true, u"Nazwa spółki");
    PITB_Udzial = CreateChild<TPITB_Udzial>(true, u"Udział");
    PITB_NIPSP = CreateChild<TPITB_NIPSP>(true, u"Identyfikator podatkowy NIP");
    PITB_REGONSP = CreateChild<TPITB_REGONSP>(true, u"REGON");
    PITB_MiejsceProwadzeniaSP =
        CreateChild<TPITB_MiejsceProwadzeniaSP>(true, u"Miejsce prowadzenia działalności");
    PITB_PrzychSP = CreateChild<TPITB_PrzychSP>(true, u"Przychód spółki");
    PITB_PrzychPodatnika =
        CreateChild<TPITB_PrzychPodatnika>(true, u"Przychód przypadający na podatnika");
    PITB_KosztySP = CreateChild<TPITB_KosztySP>(true, u"Koszty uzyskania przychodu spółki");
    PITB_KosztyPodatnika = CreateChild<TPITB_KosztyPodatnika>(
        true, u"Koszty uzyskania przychodu przypadające na podatnika");
    PITB_DochodSP = CreateChild<TPITB_DochodSP>(true, u"Dochód/strata spółki");
    PITB_DochodPodatnika =
        CreateChild<TPITB_DochodPodatnika>(true, u"Dochód/strata przypadający na podatnika");
    // Each share is tied to the company amount of the same kind, domestic to domestic and foreign
    // to foreign. Crossing two of these would still compile but would move money between the
    // parts. All four groups must exist before this point.
    PITB_PrzychPodatnika->PITB_ppKrajPrzychPodatnika->Ustaw(PITB_PrzychSP->PITB_ppKrajPrzychSP);
    PITB_PrzychPodatnika->PITB_ppZagrPrzychPodatnika->Ustaw(PITB_PrzychSP->PITB_ppZagrPrzychSP);
    PITB_KosztyPodatnika->PITB_ppKrajKosztyPodatnika->Ustaw(PITB_KosztySP->PITB_ppKrajKosztySP);
    PITB_KosztyPodatnika->PITB_ppZagrKosztyPodatnika->Ustaw(PITB_KosztySP->PITB_ppZagrKosztySP);
    PITB_DochodSP->Ustaw(PITB_PrzychSP, PITB_KosztySP);
    PITB_DochodPodatnika->Ustaw(PITB_PrzychPodatnika, PITB_KosztyPodatnika);
}

// Looks at the taxpayer's shares. As TPITB_Czesc is empty without a percentage, foreign company
// amounts alone do not make the row foreign until the share is entered.
bool TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce::MaKwotyZagraniczne() {
    return !PITB_PrzychPodatnika->PITB_ppZagrPrzychPodatnika->Empty() ||
           !PITB_KosztyPodatnika->PITB_ppZagrKosztyPodatnika->Empty();
}

void TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce::CheckErrors() {
    TPITB_Wiersz::CheckErrors();
    // Both ends of the range are allowed: 0 and 100 pass, while a value below 0 or above 100 gets
    // its own message.
    if (!PITB_Udzial->Empty()) {
        if (PITB_Udzial->Value() < 0)
            PITB_Udzial->AddErr(errMid,
                                Komunikat(komunikat::WpisanyProcentUdzialuNieMozeBycUjemny));
        if (PITB_Udzial->Value() > 100)
            PITB_Udzial->AddErr(errMid, Komunikat(komunikat::WpisanyProcentUdzialuPrzekracza100));
    }
    // The check digits matter only for a number that was entered; a missing NIP or REGON is
    // handled further down with a lower severity.
    if (!PITB_NIPSP->Empty() && !CheckNIP(PITB_NIPSP->Value()))
        PITB_NIPSP->AddErr(errMid, UserMsgCore(komunikat_ogolny::WpisanoBlednyNIP));
    if (!PITB_REGONSP->Empty() && !CheckREGON(PITB_REGONSP->Value()))
        PITB_REGONSP->AddErr(errMid, UserMsgCore(komunikat_ogolny::WpisanoBlednyREGON));
    if (!CheckAllErrors())
        return;
    TFormNode* nazwa = PITB_NazwaSpolki;
    TFormNode* udzial = PITB_Udzial;
    TFormNode* nip = PITB_NIPSP;
    TFormNode* regon = PITB_REGONSP;
    TFormNode* miejsce = PITB_MiejsceProwadzeniaSP;
    TFormNode* przychod = PITB_PrzychSP;
    TFormNode* koszty = PITB_KosztySP;
    // Placed on the company's domestic revenue, the first amount the user would type, because the
    // sum that was tested is a calculated field.
    if (przychod->Empty() && koszty->Empty() && Wypelnione({nazwa, udzial, nip, regon, miejsce}))
        PITB_PrzychSP->PITB_ppKrajPrzychSP->AddErr(
            errLow, Komunikat(komunikat::NiePodanoPrzychoduIKosztowSpolki));
    // As in the business rows, one filled entry makes the row count as started and each blank one
    // is then asked for. A new identifying field has to be added to all of these lists.
    if (nazwa->Empty() && Wypelnione({przychod, koszty, udzial, nip, regon, miejsce}))
        nazwa->AddErr(errLow, Komunikat(komunikat::NiePodanoNazwySpolki));
    if (udzial->Empty() && Wypelnione({nazwa, nip, regon, miejsce, przychod, koszty}))
        udzial->AddErr(errLow, Komunikat(komunikat::NiePodanoUdzialu));
    if (nip->Empty() && Wypelnione({nazwa, udzial, regon, miejsce, przychod, koszty}))
        nip->AddErr(errLow, UserMsgCore(komunikat_ogolny::NiePodanoNIP));
    if (regon->Empty() && Wypelnione({nazwa, udzial, nip, miejsce, przychod, koszty}))
        regon->AddErr(errLow, Komunikat(komunikat::NiePodanoNumeruREGON));
    if (miejsce->Empty() && Wypelnione({nazwa, udzial, nip, regon, przychod, koszty}))
        miejsce->AddErr(errLow, Komunikat(komunikat::NiePodanoMiejscaProwadzeniaDzialalnosci));
    // Pairs the company's amounts and not the taxpayer's, since the latter are calculated from
    // them and would only repeat the same gap.
    SprawdzPare(PITB_PrzychSP->PITB_ppKrajPrzychSP, PITB_KosztySP->PITB_ppKrajKosztySP,
                komunikat::PodanoKosztySpolkiANiePodanoPrzychodu,
                komunikat::PodanoPrzychodSpolkiANiePodanoKosztow);
    SprawdzPare(PITB_PrzychSP->PITB_ppZagrPrzychSP, PITB_KosztySP->PITB_ppZagrKosztySP,
                komunikat::PodanoKosztySpolkiANiePodanoPrzychodu,
                komunikat::PodanoPrzychodSpolkiANiePodanoKosztow);
    SprawdzKraj(*this, komunikat::PodanoKrajANiePodanoKwotSpolki, komunikat::NiePodanoKrajuSpolki);
}

// ---- totals ----

void TPITB_LacznaKwota::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    auto* annex = FindParent<TPITB>();
    // On later annexes the value is left untouched instead of being cleared, so an amount typed
    // there remains and CheckErrors can report it.
    if (!annex || !annex->Pierwszy())
        return;
    // Not null here, because Pierwszy() is true only for an annex within a list.
    TVimoB* list = annex->Lista();
    std::optional<Amount> sum;
    // Covers the rows of all annexes, with Skladnik choosing the amount that this total collects.
    // Rows of 100 on the first annex and 50 on the second give 150 on the first; if no row has the
    // amount, the total is empty.
    for (int32_t i = 0; i < list->Count(); ++i)
        for (TPITB_Wiersz* w : list->Item(i)->Wiersze())
            if (auto v = Wartosc(Skladnik(*w)))
                sum = sum.value_or(Amount()) + *v;
    SetNullableValue(sum);
}

void TPITB_LacznaKwota::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    auto* annex = FindParent<TPITB>();
    // An annex outside any list is treated like a later one, because neither counts as the first.
    if (!Empty() && (!annex || !annex->Pierwszy()))
        AddErr(errLow, Komunikat(komunikat::PozWypelniaSieTylkoNaPierwszym), {NumerPola()});
}

// On a later annex the usual message about a differing sum would mislead, as the field should not
// be filled there at all. A filled field therefore gets the "first annex only" message, while an
// empty one and the first annex keep the standard behaviour.
std::unique_ptr<TError> TPITB_SumaLaczna::ValueNotEqualMessage() {
    auto* annex = FindParent<TPITB>();
    if (Empty() || (annex && annex->Pierwszy()))
        return TPITB_Suma::ValueNotEqualMessage();
    return std::make_unique<TError>(errLow, std::span<const TFormatArg>(TFormatArgs{NumerPola()}),
                                    Komunikat(komunikat::PozWypelniaSieTylkoNaPierwszym));
}

void TPITB_LacznyPrzych::InitializeChilds() {
    TPITB_SumaLaczna::InitializeChilds();
    PITB_ppKrajLacznyPrzych =
        CreateChild<TPITB_ppKrajLacznyPrzych>(true, u"Przychody uzyskane na terytorium RP");
    PITB_ppZagrLacznyPrzych = CreateChild<TPITB_ppZagrLacznyPrzych>(
        true, u"Przychody uzyskane z zagranicy, o których mowa w " + Artykul(this) +
                  u" ustawy (wykazane także w informacji PIT/ZG)");
    // The parts are already totals over the list, so this field adds just the two of them and does
    // not go through the rows again.
    FKraj = PITB_ppKrajLacznyPrzych;
    FZagr = PITB_ppZagrLacznyPrzych;
}

void TPITB_LaczneKoszty::InitializeChilds() {
    TPITB_SumaLaczna::InitializeChilds();
    PITB_ppKrajLaczneKoszty = CreateChild<TPITB_ppKrajLaczneKoszty>(
        true, u"Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów "
              u"uzyskanych na terytorium RP");
    PITB_ppZagrLaczneKoszty = CreateChild<TPITB_ppZagrLaczneKoszty>(
        true, u"Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów, o "
              u"którym mowa w " +
                  Artykul(this) + u" ustawy (wykazanych także w informacji PIT/ZG)");
    FKraj = PITB_ppKrajLaczneKoszty;
    FZagr = PITB_ppZagrLaczneKoszty;
}

// One method serves both income and loss, with Dochod() deciding which side is subtracted from
// which. Revenue of 100 and costs of 150 leave income empty and give a loss of 50; equal amounts
// give 0 in both.
void TPITB_LacznyWynik::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // The operands are found through the parent at calculation time, so no linking is needed, but
    // the field works only as a direct child of TPITB_LaczneKwoty.
    auto* totals = dynamic_cast<TPITB_LaczneKwoty*>(Parent());
    if (!totals)
        return;
    TPFKwotowe* p = totals->PITB_LacznyPrzych;
    TPFKwotowe* k = totals->PITB_LaczneKoszty;
    if (p->Empty() && k->Empty()) {
        SetEmpty(true);
        return;
    }
    const Amount a = Dochod() ? p->Value() : k->Value();
    const Amount b = Dochod() ? k->Value() : p->Value();
    if (a >= b)
        SetValue(a - b);
    else
        SetEmpty(true);
}

void TPITB_LaczneKwoty::InitializeChilds() {
    TFormNode::InitializeChilds();
    // Revenue and costs come before the two results that are calculated from them through this
    // node.
    PITB_LacznyPrzych = CreateChild<TPITB_LacznyPrzych>(true, u"Przychody");
    PITB_LaczneKoszty = CreateChild<TPITB_LaczneKoszty>(true, u"Koszty uzyskania przychodów");
    PITB_LacznyDochod = CreateChild<TPITB_LacznyDochod>(true, u"Dochód");
    PITB_LacznaStrata = CreateChild<TPITB_LacznaStrata>(true, u"Strata");
}

// ---- the count of annexes ----

void TPITB_LacznaLiczbaPITB::DoCalculate() {
    TABSLiczba::DoCalculate();
    auto* annex = FindParent<TPITB>();
    pitb::TPITBZeznanieGlowne* z = Zeznanie(this);
    // The count comes from the return, so without one the value is left as it is.
    if (!annex || !z)
        return;
    // Asks the return for the list of the person this annex belongs to, so another person's
    // annexes are not counted. With two annexes in that list, each of them shows 2.
    if (TVimoB* list = z->PITBLista(annex->KogoDane()))
        SetValue(list->Count());
}

TUserMsg TPITB_LacznaLiczbaPITB::NiePodano() const {
    return Komunikat(komunikat::NiePodanoLacznejLiczbyZalacznikow);
}

TUserMsg TPITB_LacznaLiczbaPITB::Niezgodna() const {
    return Komunikat(komunikat::PodanoLiczbeZalacznikowNiezgodna);
}

// ---- the annex ----

void TPITB::InitializeChilds() {
    TZalacznikKogoData::InitializeChilds();
    SetCaption(u"PIT/B");
    Version = u"14a";
    DaneIdentyfikacyjne = CreateChild<TDaneIdentyfikacyjneOsobyFizycznej>(
        true, u"Dane identyfikacyjne", true, KogoDane());
    // The annex identifies the taxpayer by NIP alone, so PESEL is switched off and the caption
    // names the one identifier that is left.
    DaneIdentyfikacyjne->NrIdent->SetNIPEnabled(true);
    DaneIdentyfikacyjne->NrIdent->SetPESELEnabled(false);
    DaneIdentyfikacyjne->NrIdent->SetCaption(u"Identyfikator podatkowy NIP");
    Rok = CreateChild<TPITB_Rok>(true, u"Rok");
    PITB_LacznaLiczbaPITB =
        CreateChild<TPITB_LacznaLiczbaPITB>(true, u"Łączna liczba składanych załączników PIT/B");
    PITB_DaneDotyczaceDzialalnosciGospodarczej1 =
        CreateChild<TPITB_DaneDotyczaceDzialalnosciGospodarczej>(
            true, u"Dane dotyczące działalności gospodarczej (1)");
    PITB_DaneDotyczaceDzialalnosciGospodarczej2 =
        CreateChild<TPITB_DaneDotyczaceDzialalnosciGospodarczej>(
            true, u"Dane dotyczące działalności gospodarczej (2)");
    // Common caption of the three partnership rows; each adds its own number so that the rows can
    // be told apart.
    const std::u16string spolka =
        u"Dane dotyczące dochodów / strat podatnika z udziału w spółce (ze współwłasności "
        u"małżonków)";
    PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce1 =
        CreateChild<TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce>(true,
                                                                              spolka + u"(1)");
    PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce2 =
        CreateChild<TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce>(true,
                                                                              spolka + u"(2)");
    PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce3 =
        CreateChild<TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce>(true,
                                                                              spolka + u"(3)");
    PITB_LaczneKwoty = CreateChild<TPITB_LaczneKwoty>(
        true, u"Łączny przychód, koszty, dochód lub strata podatnika z działalności gospodarczej");
}

// The one place that lists the rows; the totals, the country check and BrakDanychUzytkownika all
// go through it. A new row must be added here and to the size constants: too many entries do not
// compile, but too few leave null pointers that the callers would dereference.
std::array<TPITB_Wiersz*, TPITB::kWierszeDG + TPITB::kWierszeSpolek> TPITB::Wiersze() const {
    return {PITB_DaneDotyczaceDzialalnosciGospodarczej1,
            PITB_DaneDotyczaceDzialalnosciGospodarczej2,
            PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce1,
            PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce2,
            PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce3};
}

// Null when the annex stands outside a TVimoB list, so callers have to test it or check Pierwszy()
// first.
TVimoB* TPITB::Lista() const {
    return dynamic_cast<TVimoB*>(Parent());
}

// Decided by identity with the item at position 0, at the time of the call. If the first annex is
// removed from the list, the next one takes over the totals.
bool TPITB::Pierwszy() const {
    TVimoB* list = Lista();
    return list && list->Count() > 0 && list->GetItem(0) == this;
}

// Looks at the count, the totals and the rows. The identification data and the year are not
// consulted, so an annex holding only those still counts as having no user data.
bool TPITB::BrakDanychUzytkownika() {
    if (!PITB_LacznaLiczbaPITB->BrakDanychUzytkownika() ||
        !PITB_LaczneKwoty->BrakDanychUzytkownika())
        return false;
    for (TPITB_Wiersz* w : Wiersze())
        if (!w->BrakDanychUzytkownika())
            return false;
    return true;
}

// The new annex joins this list, so its rows enter the totals on the first annex and the count of
// annexes at their next calculation.
TPITB* TVimoB::AddPITB() {
    return CreateItem<TPITB>(true, std::u16string(u"PIT/B"));
}

} // namespace vimo
