/*
 * Works out the revenue, costs, income and loss of one kind of sale for each person of a PIT-36.
 * The parts from abroad are summed from the person's PIT/ZG annexes and added to the domestic
 * parts, and the income and loss fields then compare the two totals through their common section.
 * The income for the proportional method repeats the comparison on the parts from abroad alone.
 * Outside a PIT-36 the calculated fields are emptied.
 */
#include "engine/forms/pitskala/SaleOfOtherThings.h"

#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/ForeignTaxCredit.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/PITSkalaParts.h"

namespace vimo {

using namespace pitskala_nodes;

namespace {

// Message numbers that TKwotaZagrOdplatZbycia::ValueNotEqualMessage hands to MakeError.
constexpr int kNieZalaczonoPITZG = 312;
constexpr int kPrzychodZPITZG = 313;
constexpr int kKosztyZPITZG = 314;

// Common first line of the four captions; the closing line break puts each field's own word on a
// second line.
const std::u16string kOdplatneZbycie =
    u"Odpłatne zbycie rzeczy określonych w art. 10 ust. 1 pkt 8 lit. d ustawy\r\n";

// Revenue and costs of the person's section, compared the way the return shows them: both
// empty give nothing; otherwise the revenue less the costs, or the costs less the revenue.
struct Wynik {
    // Both stay empty when there is nothing to compare, and both are filled when the sides are
    // equal.
    std::optional<Amount> dochod, strata;
};

Wynik Porownaj(TPFKwotowe* APrzychod, TPFKwotowe* AKoszty) {
    const pitskala::KwotaOpt r = K(APrzychod), k = K(AKoszty);
    if (!r && !k)
        return {};
    const pitskala::Kwota rv = pitskala::plain(r), kv = pitskala::plain(k);
    Wynik w;
    // Both tests include equality: 500 against 500 gives income 0 and loss 0, while revenue 500
    // with costs 300 gives income 200 and leaves the loss empty.
    if (kv <= rv)
        w.dochod = Amount::fromRaw(rv - kv);
    if (rv <= kv)
        w.strata = Amount::fromRaw(kv - rv);
    return w;
}

// Searches upwards from the node, so a field reads the section it stands in and not the other
// person's.
TPIT36_OdplatZbycInnychRzeczy* SekcjaZbycia(const TFormNode* ANode) {
    return ANode->FindParent<TPIT36_OdplatZbycInnychRzeczy>();
}

// The domestic and foreign totals of the node's section compared; nothing outside a PIT-36.
Wynik WynikSekcji(const TFormNode* ANode) {
    TPIT36_OdplatZbycInnychRzeczy* s = SekcjaZbycia(ANode);
    if (!s || !Pit36(ANode))
        return {};
    return Porownaj(s->PIT36_PrzychOdplatZbycInnychRzeczy, s->PIT36_KosztyOdplatZbycInnychRzeczy);
}

} // namespace

void TKwotaKrajOdplatZbycia::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    if (ColumnAllowed(this))
        return;
    if (TPITSkala* form = Form(this))
        form->AddSpouseDataMessage(this);
}

void TKwotaZagrOdplatZbycia::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36_VimoZG* list = PersonZG(this);
    // Without an annex the field becomes empty, not 0.
    if (!ColumnAllowed(this) || !Pit36(this) || !list || list->Count() == 0) {
        SetNullableValue(std::nullopt);
        return;
    }
    // Stays empty until a first amount is found, so annexes with blank positions do not add up to
    // 0. Amounts of 100, blank and 250 give 350.
    std::optional<Amount> sum;
    for (int32_t i = 0; i < list->Count(); ++i) {
        // One loop serves both derived classes: Koszty() picks the costs position, otherwise the
        // revenue position is read.
        auto* b = list->Item(i)->PIT36->InneZrodla->PITZG_BDochodInneZrodlaIEmer;
        if (auto v =
                (Koszty() ? b->PITZG_pp6BInneZrodla : b->PITZG_pp5BInneZrodla)->NullableValue())
            sum = sum.value_or(Amount{}) + *v;
    }
    SetNullableValue(sum);
}

std::unique_ptr<TError> TKwotaZagrOdplatZbycia::ValueNotEqualMessage() {
    if (!ColumnAllowed(this) || !Pit36(this))
        return TKwota2Nieujemna::ValueNotEqualMessage();
    const std::u16string w = PersonWord(this);
    TPIT36_VimoZG* list = PersonZG(this);
    // This message takes the person's word first and the position number second; the two below
    // start with the position number, so the argument lists are not interchangeable.
    if (!list || list->Count() == 0)
        return MakeError(errHigh, kNieZalaczonoPITZG, {w, NumerPola(), w, w});
    return MakeError(errHigh, Koszty() ? kKosztyZPITZG : kPrzychodZPITZG, {NumerPola(), w, w});
}

bool TKwotaZagrOdplatZbycia::ZmiennaFormularza() const {
    return Pit36(this);
}

void TKwotaOdplatZbycia::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Pit36(this)) {
        SetNullableValue(std::nullopt);
        return;
    }
    // Kraj and Zagr are set by InitializeChilds of the derived class, which must have run before
    // the first calculation.
    SetNullableValue(A(pitskala::variantSum({K(Kraj), K(Zagr)})));
}

bool TKwotaOdplatZbycia::ZmiennaFormularza() const {
    return Pit36(this);
}

void TPIT36_PrzychOdplatZbycInnychRzeczy::InitializeChilds() {
    TKwotaOdplatZbycia::InitializeChilds();
    PIT36_ppKrajPrzychOdplatZbycInnychRzeczy = Child<TPIT36_ppKrajPrzychOdplatZbycInnychRzeczy>(
        this, u"Przychód uzyskany na terytorium RP");
    PIT36_ppZagrPrzychOdplatZbycInnychRzeczy = Child<TPIT36_ppZagrPrzychOdplatZbycInnychRzeczy>(
        this, u"Przychód uzyskany z zagranicy wykazany w informacji PIT/ZG");
    // The same children under their base types: the shared DoCalculate sums through these two
    // pointers without knowing whether it handles revenue or costs.
    Kraj = PIT36_ppKrajPrzychOdplatZbycInnychRzeczy;
    Zagr = PIT36_ppZagrPrzychOdplatZbycInnychRzeczy;
}

void TPIT36_KosztyOdplatZbycInnychRzeczy::InitializeChilds() {
    TKwotaOdplatZbycia::InitializeChilds();
    PIT36_ppKrajKosztyOdplatZbycInnychRzeczy = Child<TPIT36_ppKrajKosztyOdplatZbycInnychRzeczy>(
        this, u"Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów "
              u"uzyskanych na terytorium RP");
    PIT36_ppZagrKosztyOdplatZbycInnychRzeczy = Child<TPIT36_ppZagrKosztyOdplatZbycInnychRzeczy>(
        this, u"Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów z "
              u"zagranicy wykazanych w informacji PIT/ZG");
    Kraj = PIT36_ppKrajKosztyOdplatZbycInnychRzeczy;
    Zagr = PIT36_ppZagrKosztyOdplatZbycInnychRzeczy;
}

void TPIT36_DochodOdplatZbycInnychRzeczy::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // Empty when the costs are higher; the loss field then holds the difference.
    SetNullableValue(WynikSekcji(this).dochod);
}

void TPIT36_StrataOdplatZbycInnychRzeczy::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    SetNullableValue(WynikSekcji(this).strata);
}

void TPIT36_OdplatZbycInnychRzeczy::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    PIT36_PrzychOdplatZbycInnychRzeczy =
        Child<TPIT36_PrzychOdplatZbycInnychRzeczy>(this, kOdplatneZbycie + u"Przychód");
    PIT36_KosztyOdplatZbycInnychRzeczy = Child<TPIT36_KosztyOdplatZbycInnychRzeczy>(
        this, kOdplatneZbycie + u"Koszty uzyskania przychodów");
    PIT36_DochodOdplatZbycInnychRzeczy =
        Child<TPIT36_DochodOdplatZbycInnychRzeczy>(this, kOdplatneZbycie + u"Dochód");
    PIT36_StrataOdplatZbycInnychRzeczy =
        Child<TPIT36_StrataOdplatZbycInnychRzeczy>(this, kOdplatneZbycie + u"Strata");
}

// Under the proportional method the income from abroad of this source is its own: the section's
// revenue and costs from abroad, 0 rather than a loss.
void TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProporcjon::DoCalculate() {
    TKwotaZagr::DoCalculate();
    TPITSkala* form = Form(this);
    if (!form || !ColumnAllowed(this) || !Pit36(this) || !form->DochodyOdplatZbycInnychRzeczy) {
        SetNullableValue(std::nullopt);
        return;
    }
    // The section is looked up by person, and a person without one leaves the field empty.
    auto* s = form->DochodyOdplatZbycInnychRzeczy->DochodyOsoby(Person(this));
    if (!s) {
        SetNullableValue(std::nullopt);
        return;
    }
    const Wynik w =
        Porownaj(s->PIT36_PrzychOdplatZbycInnychRzeczy->PIT36_ppZagrPrzychOdplatZbycInnychRzeczy,
                 s->PIT36_KosztyOdplatZbycInnychRzeczy->PIT36_ppZagrKosztyOdplatZbycInnychRzeczy);
    // Tells "nothing entered" from "a loss": with both sides empty the field is empty, while
    // revenue 200 and costs 300 give only a loss of 100, shown below as 0.
    if (!w.dochod && !w.strata) {
        SetNullableValue(std::nullopt);
        return;
    }
    SetNullableValue(w.dochod.value_or(Amount{}));
}

} // namespace vimo
