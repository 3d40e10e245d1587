/*
 * Calculates and checks the SSE-R form. Aid received and eligible costs give the aid still
 * available, this is set against the tax on the zone income to find the exempt income, and the
 * remaining income is then taxed to reach the amount due to the zone fund. Each field is a node
 * whose DoCalculate reads other fields through the TSSER above it, so a result depends on the
 * earlier positions being up to date. CheckErrors methods report missing or conflicting entries.
 * TSSER::InitializeChilds builds the tree, including the two attachment lists that the form checks
 * and reloads from XML.
 */
#include "engine/forms/sser/SSER.h"
#include "engine/core/EngineYear.h"

#include "engine/core/NumberFormat.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/sser/SSERMessages.h"
#include "platform/PolishError.h"

#include <pugixml.hpp>

#include <cmath>
#include <initializer_list>
#include <optional>

namespace vimo {

using namespace sser;

namespace {

// Kinds of the tax limits: the two rates of the scale, the threshold and the reducing amount.
constexpr int32_t kStawkaPierwszegoPrzedzialu = 20;
// Like the first rate, this limit is a percentage, so PodatekWgSposobu divides it by 100; the next
// two are amounts of money.
constexpr int32_t kStawkaDrugiegoPrzedzialu = 21;
constexpr int32_t kPierwszyProg = 22;
constexpr int32_t kKwotaZmniejszajaca = 23;

using Kwota = std::optional<Amount>;

// The way from a field to its siblings. The result is nullptr outside an SSE-R: the CheckErrors
// methods test for that, while the DoCalculate methods follow the pointer at once and so require a
// TSSER above.
TSSER* Formularz(const TFormNode* ANode) {
    return ANode->FindParent<TSSER>();
}

// The return above the form; nullptr outside one.
TFormularzKogoData* Zeznanie(const TFormNode* ANode) {
    // RootForm can report failure by throwing PolishError. Both that and a root of another type
    // end up as nullptr, so callers have one case to test.
    try {
        return dynamic_cast<TFormularzKogoData*>(ANode->RootForm());
    } catch (const PolishError&) {
        return nullptr;
    }
}

// Drives the defaults proposed for a natural person and decides whether an SSE-R may be added at
// all.
bool NaPIT36(const TFormNode* ANode) {
    TFormularzKogoData* form = Zeznanie(ANode);
    return form && form->WybranoPIT36();
}

bool WszystkiePuste(std::initializer_list<TFormNode*> APola) {
    // Takes plain nodes, so text, date and amount fields can be mixed in one question; the first
    // filled field ends the search.
    for (TFormNode* p : APola)
        if (!p->Empty())
            return false;
    return true;
}

Amount V(TPFKwotowe* APole) {
    return APole->Value();
}

// Products and quotients are worked out in Extended and turned back into Amount at the end, so the
// rounding happens once.
Extended X(TPFKwotowe* APole) {
    return APole->Value().toExtended();
}

Amount Grosze(Extended AValue) {
    // Rounds to two decimals, halves away from zero: 493.824 becomes 493.82.
    return Amount::fromExtended(std::round(AValue * 100) / 100);
}

Amount Zlote(Extended AValue) {
    // Rounds to whole units, halves away from zero: 200.40 becomes 200 and 200.50 becomes 201.
    return Amount::fromExtended(std::round(AValue));
}

// Cuts a negative difference to 0; the form keeps income and loss in separate fields instead of
// using a sign.
Amount NieUjemna(Amount AValue) {
    return AValue < Amount() ? Amount() : AValue;
}

// Empty when every field is empty, else the sum (an empty field counts as 0).
Kwota Suma(std::initializer_list<TPFKwotowe*> APola) {
    // Keeps "nothing entered" apart from zero: an empty field and a field holding 0 give 0, two
    // empty fields give no value.
    bool puste = true;
    Amount suma;
    for (TPFKwotowe* p : APola)
        if (!p->Empty()) {
            puste = false;
            suma += p->Value();
        }
    return puste ? std::nullopt : Kwota(suma);
}

Extended Limit(const TFormNode* ANode, int32_t ARodzaj) {
    // Limits depend on the tax year, so the same base can give another tax when TaxYear changes.
    return ANode->GlobalSettings()->LimitPodatkowy(ARodzaj, TaxYear());
}

// Tax by the 2016 scale or at 19 %, rounded by ARound; empty for a legal person or no choice.
Kwota PodatekWgSposobu(const TFormNode* ANode, TSposobOpodatkowania* ASposob, Amount APodstawa,
                       Amount (*ARound)(Extended)) {
    const Extended podstawa = APodstawa.toExtended();
    // The flat rate knows no threshold and no reducing amount: a base of 1000 gives 190 before
    // rounding.
    if (ASposob->Liniowy())
        return ARound(podstawa * 0.19L);
    // Having no value lets the caller leave its field empty, which differs from a tax of 0.
    if (!ASposob->Skala())
        return std::nullopt;
    const Extended r1 = Limit(ANode, kStawkaPierwszegoPrzedzialu);
    const Extended r2 = Limit(ANode, kStawkaDrugiegoPrzedzialu);
    const Extended prog = Limit(ANode, kPierwszyProg);
    const Extended kwotaZmn = Limit(ANode, kKwotaZmniejszajaca);
    // The threshold itself still belongs to the first bracket. With made-up limits of 10 % and a
    // reducing amount of 50, a base of 800 gives 80 - 50 = 30, while a base of 300 gives 30 - 50
    // and is raised to 0.
    if (podstawa <= prog) {
        const Amount podatek = ARound(podstawa * r1 / 100 - kwotaZmn);
        return podatek > Amount() ? podatek : Amount();
    }
    // The full first bracket less the reducing amount, plus the second rate on the excess. With
    // made-up limits of 10 %, 20 %, a threshold of 1000 and a reducing amount of 50, a base of
    // 1500 gives (100 - 50) + 0.2 * 500 = 150.
    return ARound((prog * r1 / 100 - kwotaZmn) + r2 / 100 * (podstawa - prog));
}

// A deduction capped at the amount it is taken from; the cap is noted on AZrodlo.
void Ograniczona(TPFKwotowe* AWynik, TPFKwotowe* AZrodlo, TPFKwotowe* AGranica, int AKomunikat,
                 bool APozycjaGranicy) {
    // No deduction entered means no result; clearing it also removes a result from an earlier
    // calculation.
    if (AZrodlo->Empty()) {
        AWynik->SetEmpty(true);
        return;
    }
    // A source of 500 against a cap of 300 gives 300 and a note; a source equal to the cap passes
    // unchanged and without one.
    if (V(AZrodlo) > V(AGranica)) {
        AWynik->SetValue(V(AGranica));
        if (AWynik->CheckAllErrors()) {
            // The message receives the uncapped amount and, with APozycjaGranicy, also the
            // position number of the cap. That flag moves the note as well: it goes on the result
            // when set, on the source field otherwise.
            TFormatArgs args{AZrodlo->Value().toExtended()};
            if (APozycjaGranicy)
                args.emplace_back(AGranica->NumerPola());
            (APozycjaGranicy ? AWynik : AZrodlo)->AddErr(errInfo, Komunikat(AKomunikat), args);
        }
        return;
    }
    AWynik->SetValue(V(AZrodlo));
}

} // namespace

// ---- helpers of the namespace ----

template <class Base> void sser::TWymagane<Base>::CheckErrors() {
    Base::CheckErrors();
    // Required on its own, whatever else is filled in; TWymaganeWSekcji instead asks first whether
    // its section has been begun.
    if (this->CheckAllErrors() && this->Empty())
        this->AddErr(errLow, Komunikat(FBrak));
}

// The template body is visible in this source file alone, so each base type in use needs an
// instantiation here for the link to succeed.
template class sser::TWymagane<TPFTekst>;
template class sser::TWymagane<TPFData>;
template class sser::TWymagane<TPoleLogiczneTakNie>;

void TSposobOpodatkowania::DoCalculate() {
    // FSkala is assigned by InitializeChilds of the derived class, after that of the base, so it
    // is tested before use.
    TPFEnum::DoCalculate();
    // Proposed once; the user's choice stays.
    if (FSkala && Empty() && NaPIT36(this))
        FSkala->Check();
}

// ---- identification and permit ----

void TSSER_ZaRokPodatkowyOd::CheckErrors() {
    TPFData::CheckErrors();
    if (CheckAllErrors() && Empty())
        AddErr(errLow, Komunikat(komunikat::NiePodanoDatyOd));
}

void TSSER_ZaRokPodatkowyDo::CheckErrors() {
    TPFData::CheckErrors();
    TSSER* f = Formularz(this);
    if (!f || !CheckAllErrors())
        return;
    // Returning here keeps an empty end date out of the order test below.
    if (Empty()) {
        AddErr(errLow, Komunikat(komunikat::NiePodanoDatyDo));
        return;
    }
    // Dates are numbers whose fraction is the time of day. Truncating both compares whole days: a
    // start of 42370.75 and an end of 42370.00 are the same day and raise no error.
    if (!f->SSER_ZaRokPodatkowyOd->Empty() &&
        std::trunc(f->SSER_ZaRokPodatkowyOd->Value()) > std::trunc(Value()))
        AddErr(errMid, Komunikat(komunikat::DataDoWczesniejsza));
}

void TSSER_InformacjaOSkaladajacym::InitializeChilds() {
    TPFEnum::InitializeChilds();
    Fizycznych = AddEnum<TFizycznych>();
    Fizycznych->SetCaption(u"fizycznych");
    Prawnych = AddEnum<TPrawnych>();
    Prawnych->SetCaption(u"prawnych");
}

void TSSER_InformacjaOSkaladajacym::DoCalculate() {
    TPFEnum::DoCalculate();
    // A PIT-36 is filed by natural persons, so that choice is proposed. It is made while the field
    // is empty, so an answer already given is kept.
    if (Empty() && NaPIT36(this))
        Fizycznych->Check();
}

void TSSER_InformacjaOSkaladajacym::CheckErrors() {
    TPFEnum::CheckErrors();
    if (CheckAllErrors() && Empty())
        AddErr(errLow, Komunikat(komunikat::NiePodanoRodzajuPodatnika));
}

void TSSER_InformacjaOPrzedsiebiorcy::InitializeChilds() {
    TPFEnum::InitializeChilds();
    Malym = AddEnum<TMalym>();
    Malym->SetCaption(u"małym przedsiębiorcą");
    Srednim = AddEnum<TSrednim>();
    Srednim->SetCaption(u"średnim przedsiębiorcą");
    Duzym = AddEnum<TDuzym>();
    Duzym->SetCaption(u"dużym przedsiębiorcą");
}

void TSSER_InformacjaOPrzedsiebiorcy::CheckErrors() {
    TPFEnum::CheckErrors();
    TSSER* f = Formularz(this);
    // The size is demanded from natural persons alone. It matters further on: it selects the
    // source of the income outside the settlement and decides whether SSE-R/A attachments apply.
    if (f && CheckAllErrors() && Empty() && f->SSER_InformacjaOSkaladajacym->Fizycznych->Value())
        AddErr(errLow, Komunikat(komunikat::NiePodanoWielkosciPrzedsiebiorcy));
}

// ---- aid received and costs ----

void TSSER_InnaPomocRokZlozeniaInformacji::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TSSER* f = Formularz(this);
    // One half of a pair of checks: other aid is described, but all its amounts are missing. The
    // message gets the numbers of the first and the last amount field as the range to fill in.
    if (f && CheckAllErrors() && !f->SSER_InnaPomoc->Empty() &&
        WszystkiePuste({f->SSER_InnaPomocWOkresieOdDo, f->SSER_InnaPomocRokPodatkowy, this}))
        AddErr(errLow, Komunikat(komunikat::InnaPomocBezKwot),
               TFormatArgs{f->SSER_InnaPomocWOkresieOdDo->NumerPola(), NumerPola()});
}

void TSSER_InnaPomoc::CheckErrors() {
    TPFTekst::CheckErrors();
    TSSER* f = Formularz(this);
    // The other half: at least one amount is given, but the aid it stands for is not named. At
    // most one of the two messages can arise from the same entries.
    if (f && CheckAllErrors() && Empty() &&
        !WszystkiePuste({f->SSER_InnaPomocWOkresieOdDo, f->SSER_InnaPomocRokPodatkowy,
                         f->SSER_InnaPomocRokZlozeniaInformacji}))
        AddErr(errLow, Komunikat(komunikat::NieWymienionoInnejPomocy));
}

void TSSER_LacznaWartoscPomocyWOkresieOdDo::DoCalculate() {
    TSSER* f = Formularz(this);
    // Adds the income tax relief, the property tax relief and the other aid of this period. The
    // total stays empty when all three are, which the later fields use to tell an unfilled form
    // from zero aid.
    SetNullableValue(
        Suma({f->SSER_ZwolnienieWPodatkuDochodowymWOkresieOdDo,
              f->SSER_UlgaPodatekOdNieruchomosciWOkresieOdDo, f->SSER_InnaPomocWOkresieOdDo}));
}

void TSSER_LacznaWartoscPomocyRokPodatkowy::DoCalculate() {
    TSSER* f = Formularz(this);
    SetNullableValue(
        Suma({f->SSER_ZwolnienieWPodatkuDochodowymRokPodatkowy,
              f->SSER_UlgaPodatekOdNieruchomosciRokPodatkowy, f->SSER_InnaPomocRokPodatkowy}));
}

void TSSER_LacznaWartoscPomocyRokZlozeniaInformacji::DoCalculate() {
    TSSER* f = Formularz(this);
    // Two parts instead of three: the year of filing has no income tax relief field.
    SetNullableValue(Suma({f->SSER_UlgaPodatekOdNieruchomosciRokZlozeniaInformacji,
                           f->SSER_InnaPomocRokZlozeniaInformacji}));
}

void TSSER_LacznaWartoscKosztow::DoCalculate() {
    TSSER* f = Formularz(this);
    // The cost total is the divisor of the aid intensity and the base of the maximum aid.
    SetNullableValue(
        Suma({f->SSER_KosztZakupSrodkowTrwalych, f->SSER_KosztRozbudowaSrodkowTrwalych,
              f->SSER_KosztWytworzenieWartNiematerialnych, f->SSER_KosztWniesionyWklad}));
}

// ---- aid intensity and aid available ----

void TSSER_IntensywnoscPomocy::DoCalculate() {
    TPFDouble::DoCalculate();
    TSSER* f = Formularz(this);
    auto* a = f->SSER_LacznaWartoscPomocyWOkresieOdDo;
    auto* b = f->SSER_LacznaWartoscPomocyRokPodatkowy;
    auto* c = f->SSER_LacznaWartoscPomocyRokZlozeniaInformacji;
    auto* koszty = f->SSER_LacznaWartoscKosztow;
    // The test for costs above 0 also prevents a division by zero.
    if (!WszystkiePuste({a, b, c}) && V(koszty) > Amount()) {
        // Aid of 100, 50 and 25 against costs of 600 gives 29.1666..., stored as 29.17 percent.
        const Extended intensywnosc = (X(a) + X(b) + X(c)) / X(koszty) * 100;
        SetValue(std::round(intensywnosc * 100) / 100);
        return;
    }
    // Without aid or costs the intensity is written as 0, whereas most totals around it are left
    // empty.
    SetValue(0);
}

void TSSER_MaxWartoscPomocy::DoCalculate() {
    TSSER* f = Formularz(this);
    auto* koszty = f->SSER_LacznaWartoscKosztow;
    auto* max = f->SSER_MaxIntensywnoscPomocy;
    // Left empty only if both inputs are missing; one of them is enough to produce a value.
    if (koszty->Empty() && max->Empty()) {
        SetEmpty(true);
        return;
    }
    // The intensity is a percentage: 40 percent of costs of 1234.56 is 493.824, stored as 493.82.
    SetValue(Grosze(max->Value() / 100 * X(koszty)));
}

void TSSER_ppWartoscPomocyDoWykorzystania::DoCalculate() {
    TSSER* f = Formularz(this);
    auto* a = f->SSER_LacznaWartoscPomocyWOkresieOdDo;
    auto* b = f->SSER_LacznaWartoscPomocyRokPodatkowy;
    auto* c = f->SSER_LacznaWartoscPomocyRokZlozeniaInformacji;
    auto* max = f->SSER_MaxWartoscPomocy;
    if (WszystkiePuste({max, a, b, c})) {
        SetEmpty(true);
        return;
    }
    // Aid already received in all three periods comes off the maximum: 1000 less 300, 200 and 100
    // leaves 400. Aid above the maximum gives 0, not a negative amount.
    SetValue(NieUjemna(V(max) - (V(a) + V(b) + V(c))));
}

void TSSER_WartoscPomocyDoWykorzystania::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TSSER* f = Formularz(this);
    // The formula result sits in a child field of this one. Once it exists while this field is
    // still empty, the user is asked to enter the amount; the later calculations read this field
    // and not the formula.
    if (f && CheckAllErrors() && Empty() && !f->SSER_ppWartoscPomocyDoWykorzystania->Empty())
        AddErr(errLow, Komunikat(komunikat::NieWpisanoPomocyDoWykorzystania));
}

// ---- income, tax and the exempt part ----

void TSSER_PoniesioneStratyNieodliczoneWSSER::DoCalculate() {
    TSSER* f = Formularz(this);
    // The loss carried over can be deducted up to the zone income. The true makes the note name
    // the position of that income and places it on this field.
    Ograniczona(this, f->SSER_ppPoniesioneStratyNieodliczoneWSSER,
                f->SSER_DochodSSENaPodstZezwolenia, komunikat::StratyOgraniczone, true);
}

void TSSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty::DoCalculate() {
    TSSER* f = Formularz(this);
    auto* dochod = f->SSER_DochodSSENaPodstZezwolenia;
    auto* straty = f->SSER_PoniesioneStratyNieodliczoneWSSER;
    if (WszystkiePuste({dochod, straty})) {
        SetEmpty(true);
        return;
    }
    // The deduction is already capped at the income, so the floor of 0 matters when a value has
    // been entered by hand.
    SetValue(NieUjemna(V(dochod) - V(straty)));
}

void TSSER_PodatekOdDochodu::DoCalculate() {
    TSSER* f = Formularz(this);
    auto* dochod = f->SSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty;
    if (dochod->Empty()) {
        SetEmpty(true);
        return;
    }
    // Rounded to two decimals, as this tax serves to measure the aid; the tax in TSSER_Podatek
    // uses the same scale but whole units. The method of taxation comes from the child field of
    // this one.
    SetNullableValue(PodatekWgSposobu(this, f->SSER_pp1PodatekOdDochodu, V(dochod), Grosze));
}

void TSSER_pp1PodatekOdDochodu::InitializeChilds() {
    TSposobOpodatkowania::InitializeChilds();
    // FSkala remembers the scale entry so that the base class can propose it on a PIT-36; the
    // other two entries are never proposed.
    FSkala = AddEnum<TFormaOpodatPodatekWgSkaliPodatkowej>();
    FSkala->SetCaption(u"Podatnik podatku dochodowego od osób fizycznych wg skali podatkowej");
    AddEnum<TFormaOpodatPodatekLiniowy>()->SetCaption(
        u"Podatnik podatku dochodowego od osób fizycznych - stawka 19% \"podatek liniowy\"");
    AddEnum<TFormaOpodatPodatekOsPrawnych>()->SetCaption(
        u"Podatnik podatku dochodowego od osób prawnych");
}

void TSSER_pp1PodatekOdDochodu::CheckErrors() {
    TSposobOpodatkowania::CheckErrors();
    TSSER* f = Formularz(this);
    // The choice is asked for once there is income to tax, since without it the tax above stays
    // empty.
    if (f && CheckAllErrors() && Empty() &&
        !f->SSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty->Empty())
        AddErr(errLow, Komunikat(komunikat::NieWybranoSposobuOpodatkowania38));
}

void TSSER_DopuszczalnaPomoc::DoCalculate() {
    TSSER* f = Formularz(this);
    auto* pomoc = f->SSER_WartoscPomocyDoWykorzystania;
    auto* podatek = f->SSER_PodatekOdDochodu;
    if (WszystkiePuste({pomoc, podatek})) {
        SetEmpty(true);
        return;
    }
    // This field and the next two split one comparison of available aid and tax. Aid of 1000 and
    // tax of 300 give 700 left here, 0 in excess and 300 covered; aid of 200 and the same tax give
    // 0, 100 and 200.
    SetValue(V(podatek) <= V(pomoc) ? V(pomoc) - V(podatek) : Amount());
}

void TSSER_PodatekPrzekrIntensywnoscPomocy::DoCalculate() {
    TSSER* f = Formularz(this);
    auto* pomoc = f->SSER_WartoscPomocyDoWykorzystania;
    auto* podatek = f->SSER_PodatekOdDochodu;
    if (WszystkiePuste({pomoc, podatek})) {
        SetEmpty(true);
        return;
    }
    // The mirror image of the aid left over: with equal amounts both fields are 0, and otherwise
    // at most one is above 0.
    SetValue(V(pomoc) <= V(podatek) ? V(podatek) - V(pomoc) : Amount());
}

void TSSER_PodatekOdDochoduZwolnionego::DoCalculate() {
    TSSER* f = Formularz(this);
    auto* pomoc = f->SSER_WartoscPomocyDoWykorzystania;
    auto* podatek = f->SSER_PodatekOdDochodu;
    if (WszystkiePuste({pomoc, podatek})) {
        SetEmpty(true);
        return;
    }
    // The smaller of the two amounts: aid covers the tax as far as it reaches.
    SetValue(V(podatek) <= V(pomoc) ? V(podatek) : V(pomoc));
}

void TSSER_DochodZwolniony::DoCalculate() {
    TSSER* f = Formularz(this);
    const Amount dochod = V(f->SSER_DochodSSENaPodstZezwolenia);
    // The order of the tests matters. Without available aid nothing is exempt, even if there is
    // income.
    if (V(f->SSER_WartoscPomocyDoWykorzystania) == Amount()) {
        SetValue(Amount());
        return;
    }
    // Aid left after covering the tax means that all of it is covered, so the whole income is
    // exempt, before the deduction of losses.
    if (V(f->SSER_DopuszczalnaPomoc) > Amount()) {
        SetValue(dochod);
        return;
    }
    auto* podatekZwolniony = f->SSER_PodatekOdDochoduZwolnionego;
    auto* podatek = f->SSER_PodatekOdDochodu;
    auto* poStracie = f->SSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty;
    // Aid does not exceed the tax here, so a share of the income is exempt. The test for tax above
    // 0 guards the division below.
    if (V(podatekZwolniony) > Amount() && V(podatek) > Amount() && V(poStracie) > Amount()) {
        // The covered share of the tax is applied to the income after losses, and the deducted
        // loss is added back. With income 10000, loss 2000, tax 1520 and covered tax 760: 760 *
        // 8000 / 1520 + 2000 = 6000.
        const Amount x = Amount::fromExtended(X(podatekZwolniony) * X(poStracie) / X(podatek)) +
                         V(f->SSER_PoniesioneStratyNieodliczoneWSSER);
        // The exempt part may not exceed the income; if aid equals tax, the formula arrives at the
        // full income by itself, apart from rounding.
        SetValue(x > dochod ? dochod : x);
        return;
    }
    SetValue(Amount());
}

void TSSER_ppDochodNieobjetyRozliczeniemDuzyPrzeds::DoCalculate() {
    TSSER* f = Formularz(this);
    auto* dochod = f->SSER_DochodSSENaPodstZezwolenia;
    auto* zwolniony = f->SSER_DochodZwolniony;
    // Applies to a large enterprise alone; any other size, or none, clears the field so that a
    // value from an earlier choice does not linger.
    if (!f->SSER_InformacjaOPrzedsiebiorcy->Duzym->Value() || WszystkiePuste({dochod, zwolniony})) {
        SetEmpty(true);
        return;
    }
    // Income of 10000 with 6000 exempt leaves 4000 for the second part of the form.
    SetValue(V(zwolniony) <= V(dochod) ? V(dochod) - V(zwolniony) : Amount());
}

void TSSER_DochodNieobjetyRozliczeniem::DoCalculate() {
    TSSER* f = Formularz(this);
    TSSER_InformacjaOPrzedsiebiorcy* wielkosc = f->SSER_InformacjaOPrzedsiebiorcy;
    // Passes on the child field that belongs to the chosen size, empty or not. The calculations
    // after this read the one common field and need not know the size.
    if (wielkosc->Duzym->Value())
        SetNullableValue(f->SSER_ppDochodNieobjetyRozliczeniemDuzyPrzeds->NullableValue());
    else if (wielkosc->Malym->Value() || wielkosc->Srednim->Value())
        SetNullableValue(f->SSER_ppDochodNieobjetyRozliczeniemMalyLubSredniPrzeds->NullableValue());
    else
        SetEmpty(true);
}

void TSSER_WielkoscZwolnieniaKwotowo::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TSSER* f = Formularz(this);
    // Percentage and amount are alternatives. The conflict is reported whether or not
    // CheckAllErrors holds, because the calculation then ignores the amount.
    if (f && !Empty() && !f->SSER_WielkoscZwolnieniaProcentowo->Empty())
        AddErr(errLow, Komunikat(komunikat::ZwolnienieKwotowoIProcentowo));
}

void TSSER_DochodJakiBylbyMozliwyDoZwolnienia::DoCalculate() {
    TSSER* f = Formularz(this);
    auto* dochod = f->SSER_DochodNieobjetyRozliczeniem;
    auto* procent = f->SSER_WielkoscZwolnieniaProcentowo;
    auto* kwota = f->SSER_WielkoscZwolnieniaKwotowo;
    // Income of 0 is treated like missing income: nothing could be exempt, so the field is empty.
    if (dochod->Empty() || V(dochod) == Amount()) {
        SetEmpty(true);
        return;
    }
    // The percentage wins when both are given.
    if (!procent->Empty() && procent->Value() > 0)
        SetValue(Grosze(procent->Value() / 100 * X(dochod)));
    else if (V(kwota) > Amount())
        SetValue(V(dochod) < V(kwota) ? V(dochod) : V(kwota));
    else
        SetEmpty(true);
}

void TSSER_DochodJakiNiePodlegalbyZwolnieniu::DoCalculate() {
    TSSER* f = Formularz(this);
    auto* dochod = f->SSER_DochodNieobjetyRozliczeniem;
    auto* zwolniony = f->SSER_DochodJakiBylbyMozliwyDoZwolnienia;
    if (WszystkiePuste({dochod, zwolniony})) {
        SetEmpty(true);
        return;
    }
    // Income of 5000 with 1500 exempt leaves 3500. If the exempt part is empty because no relief
    // was given, the field is still calculated.
    SetValue(NieUjemna(V(dochod) - V(zwolniony)));
}

void TSSER_StrataNiePrzypisanaDoDochodu::DoCalculate() {
    TSSER* f = Formularz(this);
    auto* strata = f->SSER_StrataRokPodatkowy;
    auto* procent = f->SSER_WielkoscZwolnieniaProcentowo;
    // The part of the loss outside the exemption: a loss of 1000 with 30 percent exempt gives 700.
    // Full exemption leaves no part to show, and without a percentage the split is unknown, so
    // both leave the field empty.
    if (!strata->Empty() && !procent->Empty() && V(strata) > Amount() && procent->Value() < 100)
        SetValue(Grosze((1 - procent->Value() / 100) * X(strata)));
    else
        SetEmpty(true);
}

void TSSER_Dochod::DoCalculate() {
    TSSER* f = Formularz(this);
    auto* a = f->SSER_DochodJakiNiePodlegalbyZwolnieniu;
    auto* b = f->SSER_DochodInnaDzialalnosc;
    auto* c = f->SSER_StrataNiePrzypisanaDoDochodu;
    auto* d = f->SSER_StrataInnaDzialalnosc;
    if (WszystkiePuste({a, b, c, d})) {
        SetEmpty(true);
        return;
    }
    // Incomes less losses of both kinds: with a 300, b 200, c 100 and d 50 the result is 350. When
    // losses prevail it is 0 and the difference appears in the next field.
    SetValue(NieUjemna((V(b) + V(a)) - (V(d) + V(c))));
}

void TSSER_StrataPrzedZmniejszeniamiZwiekszeniami::DoCalculate() {
    TSSER* f = Formularz(this);
    auto* a = f->SSER_DochodJakiNiePodlegalbyZwolnieniu;
    auto* b = f->SSER_DochodInnaDzialalnosc;
    auto* c = f->SSER_StrataNiePrzypisanaDoDochodu;
    auto* d = f->SSER_StrataInnaDzialalnosc;
    if (WszystkiePuste({a, b, c, d})) {
        SetEmpty(true);
        return;
    }
    // The same four amounts with the signs turned round, so income and this loss cannot both be
    // above 0. A change to one formula has to be made in the other too.
    SetValue(NieUjemna((V(d) + V(c)) - (V(b) + V(a))));
}

void TSSER_UlgaOdDochodu::DoCalculate() {
    TSSER* f = Formularz(this);
    // The relief is capped at the income. The false puts the note on the field where the user
    // typed the larger amount, without naming a position.
    Ograniczona(this, f->SSER_ppUlgaOdDochodu, f->SSER_Dochod, komunikat::UlgaSkorygowana, false);
}

void TSSER_PodstawaOpodatkowania::DoCalculate() {
    TSSER* f = Formularz(this);
    const Amount dochod = V(f->SSER_Dochod);
    const Amount ulga = V(f->SSER_UlgaOdDochodu);
    const Amount zwiekszenie = V(f->SSER_KwotaZwiekszajacaPodstOpodatkowania);
    const Amount strata = V(f->SSER_StrataPrzedZmniejszeniamiZwiekszeniami);
    // Starts at 0, which remains the result when neither branch below applies.
    Amount podstawa;
    // With income, the relief comes off and the increase is added: 1000 - 200 + 50 = 850. Without
    // income, the increase first has to make up for the loss: a loss of 300 and an increase of
    // 500.40 leave 200.40.
    if (dochod > Amount())
        podstawa = NieUjemna(dochod - ulga + zwiekszenie);
    else if (strata <= zwiekszenie && zwiekszenie - (strata + ulga) >= Amount())
        podstawa = zwiekszenie - (strata + ulga);
    // The base is rounded to whole units before the tax is taken from it, so 200.40 is taxed as
    // 200. A value is written in each case, also 0.
    SetValue(Zlote(podstawa.toExtended()));
}

void TSSER_Strata::DoCalculate() {
    TSSER* f = Formularz(this);
    auto* strata = f->SSER_StrataPrzedZmniejszeniamiZwiekszeniami;
    auto* ulga = f->SSER_UlgaOdDochodu;
    auto* dochod = f->SSER_Dochod;
    auto* zwiekszenie = f->SSER_KwotaZwiekszajacaPodstOpodatkowania;
    if (WszystkiePuste({strata, ulga, dochod, zwiekszenie})) {
        SetEmpty(true);
        return;
    }
    // The loss side of the base calculation: a loss of 500 and an increase of 120 leave 380,
    // without rounding to whole units. Once the increase and the income outweigh the loss and the
    // relief, it is 0.
    SetValue(NieUjemna((V(ulga) + V(strata)) - (V(zwiekszenie) + V(dochod))));
}

void TSSER_Podatek::DoCalculate() {
    TSSER* f = Formularz(this);
    auto* podstawa = f->SSER_PodstawaOpodatkowania;
    if (podstawa->Empty()) {
        SetEmpty(true);
        return;
    }
    // Zlote rounds this tax to whole units. The method is chosen in a child field separate from
    // that of the aid tax, so the two can differ.
    SetNullableValue(PodatekWgSposobu(this, f->SSER_pp1Podatek, V(podstawa), Zlote));
}

void TSSER_pp1Podatek::InitializeChilds() {
    TSposobOpodatkowania::InitializeChilds();
    // Each of the two choice fields uses enum classes of its own for the same three answers;
    // FSkala again marks the one proposed on a PIT-36.
    FSkala = AddEnum<TFormaOpodatPodatekWgSkaliPodatkowej1>();
    FSkala->SetCaption(u"Podatnik podatku dochodowego od osób fizycznych wg skali podatkowej");
    AddEnum<TFormaOpodatPodatekLiniowy1>()->SetCaption(
        u"Podatnik podatku dochodowego od osób fizycznych - stawka 19% \"podatek liniowy\"");
    AddEnum<TFormaOpodatPodatekOsPrawnych1>()->SetCaption(
        u"Podatnik podatku dochodowego od osób prawnych");
}

void TSSER_pp1Podatek::CheckErrors() {
    TSposobOpodatkowania::CheckErrors();
    TSSER* f = Formularz(this);
    // Asked for once there is a taxable base, because without a method the tax is left empty.
    if (f && CheckAllErrors() && Empty() && !f->SSER_PodstawaOpodatkowania->Empty())
        AddErr(errLow, Komunikat(komunikat::NieWybranoSposobuOpodatkowania58));
}

void TSSER_OdliczeniaOdPodatku::DoCalculate() {
    TSSER* f = Formularz(this);
    // Deductions are limited to the tax, so the subtraction that follows does not fall below 0
    // through them. The note goes on the field with the uncapped entry.
    Ograniczona(this, f->SSER_ppOdliczeniaOdPodatku, f->SSER_Podatek,
                komunikat::OdliczeniaSkorygowane, false);
}

void TSSER_PodatekPrzyUwzglZwolnien::DoCalculate() {
    TSSER* f = Formularz(this);
    auto* podatek = f->SSER_Podatek;
    auto* odliczenia = f->SSER_OdliczeniaOdPodatku;
    if (WszystkiePuste({podatek, odliczenia})) {
        SetEmpty(true);
        return;
    }
    SetValue(NieUjemna(V(podatek) - V(odliczenia)));
}

void TSSER_PodatekNaRachFunduszuStrefowego::DoCalculate() {
    TSSER* f = Formularz(this);
    auto* nalezny = f->SSER_NaleznyPodatek;
    auto* zwolnienia = f->SSER_PodatekPrzyUwzglZwolnien;
    if (WszystkiePuste({nalezny, zwolnienia})) {
        SetEmpty(true);
        return;
    }
    // The tax paid less the tax that would be due with the old exemptions: 1000 against 600 puts
    // 400 on the fund account, and a higher second amount gives 0.
    SetValue(NieUjemna(V(nalezny) - V(zwolnienia)));
}

// ---- partnerships and attachments ----

void TSSER_DaneSpolkiIAdresSiedziby::InitializeChilds() {
    // The fields follow the pattern of the SSE/A sections but use message ids of the SSE-R, so a
    // message points to the right form.
    TFormNode::InitializeChilds();
    SSER_NIPSpolki = CreateChild<TSSER_NIPSpolki>(true, u"Identyfikator podatkowy NIP spółki",
                                                  komunikat::SSER_NiePodanoNIPSpolki);
    SSER_Udzial = CreateChild<TSSER_Udzial>(true, u"Udział w %", komunikat::SSER_NiePodanoUdzialu);
    SSER_NazwaPelnaSpolki = CreateChild<TSSER_NazwaPelnaSpolki>(
        true, u"Nazwa pełna", komunikat::SSER_NiePodanoNazwyPelnej);
    SSER_KodStrefyDGSpolki = CreateChild<TSSER_KodStrefyDGSpolki>(
        true,
        u"Kod strefy, na której terenie spółka prowadzi działalność gospodarczą na podstawie "
        u"zezwolenia wydanego przed dniem 01.01.2001 r.",
        komunikat::SSER_NiePodanoKoduStrefySpolki);
    SSER_AdresSiedzibySpolki = CreateChild<TSSER_AdresSiedzibySpolki>(
        true, u"Adres siedziby spółki", komunikat::SSER_NiePodanoAdresuSiedziby);
}

TFormulDataList* TSSER_IloscZalacznikow::Lista() const {
    TSSER* f = Formularz(this);
    if (!f)
        return nullptr;
    // The two lists have unrelated pointer types for the conditional operator; casting one to the
    // common base makes both convert to it.
    return FSSERA ? static_cast<TFormulDataList*>(f->SSERAy) : f->SSEAy;
}

void TSSER_IloscZalacznikow::DoCalculate() {
    TABSLiczba::DoCalculate();
    TFormulDataList* lista = Lista();
    // The list decides the count. No attachments, or no form above, gives an empty field and not a
    // 0.
    const int32_t n = lista ? lista->Count() : 0;
    if (n == 0)
        SetEmpty(true);
    else
        SetValue(n);
}

std::unique_ptr<TError> TSSER_IloscZalacznikow::ValueNotEqualMessage() {
    TFormulDataList* lista = Lista();
    if (!lista || Empty())
        return nullptr;
    // Chooses between two kinds of mismatch: attachments exist but their number differs, or a
    // count was given with no attachments at all. Each has its wording for either list.
    if (lista->Count() > 0)
        return std::make_unique<TError>(
            errHigh,
            Komunikat(FSSERA ? komunikat::LiczbaSSERANiezgodna : komunikat::LiczbaSSEANiezgodna));
    if (Value() > 0)
        return std::make_unique<TError>(errHigh,
                                        Komunikat(FSSERA ? komunikat::LiczbaSSERABezZalacznikow
                                                         : komunikat::LiczbaSSEABezZalacznikow));
    return nullptr;
}

// ---- form ----

void TSSER::CheckErrors() {
    TZalacznikKogoData::CheckErrors();
    const int32_t nA = SSEAy->Count();
    // Expected numbers are built from the current order, so the second of three must read "02/03".
    // An empty number is skipped here, as the field reports that itself.
    for (int32_t i = 0; i < nA; ++i) {
        TSSEA_NrZalacznika* nr = SSEAy->Item(i)->SSEA_NrZalacznika;
        if (!nr->Empty() && nr->Value() != sser::NumerZalacznika(i + 1, nA))
            nr->AddErr(errMid, Komunikat(komunikat::SSEA_NumerNiezgodny));
    }
    const int32_t nRA = SSERAy->Count();
    // Numbering starts afresh in this list, with its own total: two SSE/A and one SSE-R/A are
    // numbered "01/02", "02/02" and "01/01".
    for (int32_t i = 0; i < nRA; ++i) {
        TSSERA_NrZalacznika* nr = SSERAy->Item(i)->SSERA_NrZalacznika;
        if (!nr->Empty() && nr->Value() != sser::NumerZalacznika(i + 1, nRA))
            nr->AddErr(errMid, Komunikat(komunikat::SSERA_NumerNiezgodny));
    }
}

void TSSER::RecreateZalaczniki(const pugi::xml_node& ANode) {
    TZalacznikKogoData::RecreateZalaczniki(ANode);
    std::vector<pugi::xml_node> saved;
    // The saved nodes are collected first and then worked through in their order, so attachments
    // of a kind keep the sequence on which their numbers rest. An element with another name
    // creates nothing.
    CollectZalacznikNodes(ANode, saved);
    for (const pugi::xml_node& el : saved) {
        const std::string_view name = el.name();
        TFormNode* annex = nullptr;
        if (name == "TSSEA")
            annex = SSEAy->AddSSEA();
        else if (name == "TSSERA")
            annex = SSERAy->AddSSERA();
        // Beyond 99 attachments of a kind the list refuses: the surplus is not loaded.
        if (annex)
            annex->LoadFromNode(el, 0);
    }
}

void TSSER::InitializeChilds() {
    // The creation order below matters in places: a node has to exist before another is created
    // under it or reads its position number.
    TZalacznikKogoData::InitializeChilds();
    SetCaption(u"SSE-R");
    Version = u"5";
    // The true makes the name field of the identification block read "Nazwa pełna / Nazwisko",
    // since the filer may be a company.
    SSER_DaneSkladajacego = CreateChild<TSSER_DaneSkladajacego>(
        true, u"Nazwa pełna / Nazwisko, pierwsze imię, data urodzenia", true);
    NrDokumentu = CreateChild<TPFTekst>(true, u"Nr dokumentu");
    SSER_ZaRokPodatkowyOd = CreateChild<TSSER_ZaRokPodatkowyOd>(true, u"Od");
    SSER_ZaRokPodatkowyDo = CreateChild<TSSER_ZaRokPodatkowyDo>(true, u"Do");
    // These two choices steer the rest of the form: the kind of taxpayer makes the size due, and
    // the size selects an income field.
    SSER_InformacjaOSkaladajacym = CreateChild<TSSER_InformacjaOSkaladajacym>(
        true, u"Składający informację jest podatnikiem podatku dochodowego od osób");
    SSER_InformacjaOPrzedsiebiorcy = CreateChild<TSSER_InformacjaOPrzedsiebiorcy>(
        true, u"Składana informacja dotyczy przedsiębiorcy będącego w dniu wejścia w życie ustawy");
    SSER_KodStrefyEkonomicznejDG = CreateChild<TSSER_KodStrefyEkonomicznejDG>(
        true,
        u"Kod strefy ekonomicznej, na której terenie podatnik prowadzi działalność gospodarczą",
        komunikat::NiePodanoKoduStrefy);
    SSER_NumerZezwolenia = CreateChild<TSSER_NumerZezwolenia>(true, u"Numer zezwolenia",
                                                              komunikat::NiePodanoNumeruZezwolenia);
    SSER_DataWydaniaZezwolenia = CreateChild<TSSER_DataWydaniaZezwolenia>(
        true, u"Data wydania zezwolenia", komunikat::NiePodanoDatyWydaniaZezwolenia);
    SSER_DataRozpoczeciaDzialalnosci = CreateChild<TSSER_DataRozpoczeciaDzialalnosci>(
        true, u"Data rozpoczęcia działalności", komunikat::NiePodanoDatyRozpoczecia);
    SSER_DataZmianyZezwolenia =
        CreateChild<TSSER_DataZmianyZezwolenia>(true, u"Data zmiany zezwolenia");
    SSER_DzialalnoscSektorMotoryzacyjnyArt5Ust5 =
        CreateChild<TSSER_DzialalnoscSektorMotoryzacyjnyArt5Ust5>(
            true,
            u"Podatnik prowadzi działalność w sektorze motoryzacyjnym w rozumieniu art. 5 ust. 5 "
            u"ustawy",
            komunikat::NiePodanoSektoraMotoryzacyjnego);

    // The aid table is captioned from two halves, the kind of aid and the period, so rows and
    // columns are worded alike. The kind ends in ". " because the period is appended directly.
    const std::u16string okres = u"W okresie od 01.01.2001 r. do końca roku poprzedzającego rok "
                                 u"podatkowy";
    const std::u16string rok = u"W roku podatkowym";
    const std::u16string zlozenie =
        u"W roku, w którym składana jest informacja, do dnia jej złożenia";
    const std::u16string zwolnienia = u"Zwolnienia i preferencje w podatku dochodowym. ";
    const std::u16string nieruchomosci = u"Ulgi w podatku od nieruchomości, zgodnie z przepisami "
                                         u"ustawy o podatkach i opłatach lokalnych. ";
    const std::u16string inne = u"Inne. ";
    const std::u16string laczna = u"Łączna wartość pomocy. ";
    SSER_ZwolnienieWPodatkuDochodowymWOkresieOdDo =
        CreateChild<TSSER_ZwolnienieWPodatkuDochodowymWOkresieOdDo>(true, zwolnienia + okres);
    SSER_ZwolnienieWPodatkuDochodowymRokPodatkowy =
        CreateChild<TSSER_ZwolnienieWPodatkuDochodowymRokPodatkowy>(true, zwolnienia + rok);
    SSER_UlgaPodatekOdNieruchomosciWOkresieOdDo =
        CreateChild<TSSER_UlgaPodatekOdNieruchomosciWOkresieOdDo>(true, nieruchomosci + okres);
    SSER_UlgaPodatekOdNieruchomosciRokPodatkowy =
        CreateChild<TSSER_UlgaPodatekOdNieruchomosciRokPodatkowy>(true, nieruchomosci + rok);
    SSER_UlgaPodatekOdNieruchomosciRokZlozeniaInformacji =
        CreateChild<TSSER_UlgaPodatekOdNieruchomosciRokZlozeniaInformacji>(true, nieruchomosci +
                                                                                     zlozenie);
    SSER_InnaPomocWOkresieOdDo = CreateChild<TSSER_InnaPomocWOkresieOdDo>(true, inne + okres);
    SSER_InnaPomocRokPodatkowy = CreateChild<TSSER_InnaPomocRokPodatkowy>(true, inne + rok);
    SSER_InnaPomocRokZlozeniaInformacji =
        CreateChild<TSSER_InnaPomocRokZlozeniaInformacji>(true, inne + zlozenie);
    // Names the other aid; its check and that of the last amount field above depend on each other.
    SSER_InnaPomoc = CreateChild<TSSER_InnaPomoc>(true, u"Inne (podać jakie):");
    SSER_LacznaWartoscPomocyWOkresieOdDo =
        CreateChild<TSSER_LacznaWartoscPomocyWOkresieOdDo>(true, laczna + okres);
    SSER_LacznaWartoscPomocyRokPodatkowy =
        CreateChild<TSSER_LacznaWartoscPomocyRokPodatkowy>(true, laczna + rok);
    SSER_LacznaWartoscPomocyRokZlozeniaInformacji =
        CreateChild<TSSER_LacznaWartoscPomocyRokZlozeniaInformacji>(true, laczna + zlozenie);

    const std::u16string koszty = u"Wielkość poniesionych kosztów. ";
    SSER_KosztZakupSrodkowTrwalych = CreateChild<TSSER_KosztZakupSrodkowTrwalych>(
        true, koszty + u"Zakup albo wytworzenie we własnym zakresie środków trwałych lub ich "
                       u"spłata określona w umowie leasingu  lub innej umowie o podobnym "
                       u"charakterze, z wyłączeniem środków transportu nabywanych przez "
                       u"przedsiębiorcę prowadzącego działalność gospodarczą w sektorze "
                       u"transportu,");
    SSER_KosztRozbudowaSrodkowTrwalych = CreateChild<TSSER_KosztRozbudowaSrodkowTrwalych>(
        true, koszty + u"Rozbudowa lub modernizacja istniejących środków trwałych, zaliczonych "
                       u"do wartości początkowej tych środków trwałych zgodnie z przepisami o "
                       u"podatku dochodowym");
    SSER_KosztWytworzenieWartNiematerialnych =
        CreateChild<TSSER_KosztWytworzenieWartNiematerialnych>(
            true, koszty + u"Wytworzenie lub zakup wartości niematerialnych i prawnych "
                           u"związanych z uzyskaniem patentów, licencji operacyjnych bądź "
                           u"opatentowanych licencji typu know-how");
    SSER_KosztWniesionyWklad = CreateChild<TSSER_KosztWniesionyWklad>(
        true, koszty + u"Wkłady niepieniężne wniesione do przedsiębiorstwa przed dniem "
                       u"01.05.2004 r., spełniające kryteria kosztów kwalifikujących się do "
                       u"objęcia pomocą - zgodnie z odrębnymi przepisami");
    SSER_LacznaWartoscKosztow =
        CreateChild<TSSER_LacznaWartoscKosztow>(true, u"Łączna wartość kosztów");
    SSER_IntensywnoscPomocy =
        CreateChild<TSSER_IntensywnoscPomocy>(true, u"Osiągnięta intensywność pomocy");
    SSER_MaxIntensywnoscPomocy = CreateChild<TSSER_MaxIntensywnoscPomocy>(
        true, u"Maksymalna intensywność pomocy właściwa dla danego przedsiębiorcy, którego "
              u"dotyczy informacja, określona w art. 5 ust. 2 i 8 ustawy");
    SSER_MaxWartoscPomocy = CreateChild<TSSER_MaxWartoscPomocy>(true, u"Maksymalna wartość pomocy");
    SSER_WartoscPomocyDoWykorzystania =
        CreateChild<TSSER_WartoscPomocyDoWykorzystania>(true, u"Wartość pomocy do wykorzystania");
    // Created under the field the user fills in, yet stored in a member of the form, so that other
    // fields reach it without going through its parent.
    SSER_ppWartoscPomocyDoWykorzystania =
        SSER_WartoscPomocyDoWykorzystania->CreateChild<TSSER_ppWartoscPomocyDoWykorzystania>(
            true, u"Wartość pomocy do wykorzystania wyliczana wg wzoru");
    SSER_DochodSSENaPodstZezwolenia = CreateChild<TSSER_DochodSSENaPodstZezwolenia>(
        true, u"Dochód osiągnięty z działalności w SSE na podstawie zezwolenia wydanego przed "
              u"dniem 01.01.2001 r. w okresie, za który składana jest niniejsza informacja");
    const std::u16string straty =
        u"Równowartość strat poniesionych na tej działalności nieodliczonych w informacjach "
        u"SSE-R składanych za poprzednie lata podatkowe";
    // The capped loss has to exist first, because the uncapped entry is created as its child right
    // after it. Relief and deductions further down are paired in the same way.
    SSER_PoniesioneStratyNieodliczoneWSSER = CreateChild<TSSER_PoniesioneStratyNieodliczoneWSSER>(
        true, straty + u" - możliwa do odliczenia");
    SSER_ppPoniesioneStratyNieodliczoneWSSER =
        SSER_PoniesioneStratyNieodliczoneWSSER
            ->CreateChild<TSSER_ppPoniesioneStratyNieodliczoneWSSER>(true, straty);
    // Must be created before the tax field, whose caption asks this one for its position number
    // through the pointer set here.
    SSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty =
        CreateChild<TSSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty>(
            true, u"Dochód osiągnięty w roku objętym informacją, z działalności w SSE na "
                  u"podstawie zezwolenia wydanego przed dniem 01.01.2001 r. po odliczeniu "
                  u"straty, ustalony w celu określenia wielkości pomocy");
    // The caption names position 37 where the printed form has its number.
    SSER_PodatekOdDochodu = CreateChild<TSSER_PodatekOdDochodu>(
        true, u"Podatek od dochodu wykazanego w poz. " +
                  SSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty->NumerPola() +
                  u" wyliczony w celu ustalenia wielkości pomocy publicznej");
    // Shared by both choice fields, the one for the aid tax and the one for the final tax.
    const std::u16string sposob = u"Oznaczenie sposobu opodatkowania (proszę wybrać z listy)";
    SSER_pp1PodatekOdDochodu =
        SSER_PodatekOdDochodu->CreateChild<TSSER_pp1PodatekOdDochodu>(true, sposob);
    SSER_DopuszczalnaPomoc = CreateChild<TSSER_DopuszczalnaPomoc>(
        true, u"Dopuszczalna kwota udzielenia pomocy po uwzględnieniu rozliczenia podatku za "
              u"dany rok podatkowy");
    SSER_PodatekPrzekrIntensywnoscPomocy = CreateChild<TSSER_PodatekPrzekrIntensywnoscPomocy>(
        true, u"Kwota podatku przekraczająca dopuszczalną intensywność pomocy");
    SSER_PodatekOdDochoduZwolnionego = CreateChild<TSSER_PodatekOdDochoduZwolnionego>(
        true, u"Podatek od dochodu zwolnionego z tytułu prowadzenia działalności w SSE na "
              u"podstawie zezwolenia wydanego przed dniem 01.01.2001 r.");
    SSER_DochodZwolniony = CreateChild<TSSER_DochodZwolniony>(
        true, u"Kwota dochodu zwolnionego z tytułu prowadzenia działalności na terenie strefy "
              u"na podstawie zezwolenia wydanego przed dniem 01.01.2001 r.");
    const std::u16string czesc = u"w zakresie nieobjętym rozliczeniem pomocy publicznej "
                                 u"(zwolnieniem), o którym mowa w części \"Rozliczenie podatku "
                                 u"stanowiącego źródło finansowania przedsiębiorców, o których "
                                 u"mowa w art. 5 ust. 2 ustawy\"";
    // Holds the value of whichever child applies; the two children below keep the large and the
    // small or medium enterprise apart.
    SSER_DochodNieobjetyRozliczeniem = CreateChild<TSSER_DochodNieobjetyRozliczeniem>(
        true, u"Dochód osiągnięty w roku podatkowym, " + czesc +
                  u". W przypadku małego lub średniego przedsiębiorcy należy wpisać");
    SSER_ppDochodNieobjetyRozliczeniemDuzyPrzeds =
        SSER_DochodNieobjetyRozliczeniem
            ->CreateChild<TSSER_ppDochodNieobjetyRozliczeniemDuzyPrzeds>(
                true, u"Dochód osiągnięty w roku podatkowym przez dużego przedsiębiorcę, " + czesc);
    SSER_ppDochodNieobjetyRozliczeniemMalyLubSredniPrzeds =
        SSER_DochodNieobjetyRozliczeniem
            ->CreateChild<TSSER_ppDochodNieobjetyRozliczeniemMalyLubSredniPrzeds>(
                true,
                u"Dochód osiągnięty w roku podatkowym przez małego lub średniego przedsiębiorcę, " +
                    czesc);
    SSER_StrataRokPodatkowy =
        CreateChild<TSSER_StrataRokPodatkowy>(true, u"Strata poniesiona w roku podatkowym");
    const std::u16string wielkosc =
        u"Wielkość zwolnienia dochodu, jaka przysługiwałaby podatnikowi na podstawie przepisów o "
        u"specjalnych strefach ekonomicznych w brzmieniu obowiązującym w dniu 31 grudnia 2000 r. ";
    // Percentage and amount share the same opening text because they are two ways to state one
    // relief; the check on the amount field reports when both are used.
    SSER_WielkoscZwolnieniaProcentowo =
        CreateChild<TSSER_WielkoscZwolnieniaProcentowo>(true, wielkosc + u"Podać procentowo");
    SSER_WielkoscZwolnieniaKwotowo =
        CreateChild<TSSER_WielkoscZwolnieniaKwotowo>(true, wielkosc + u"Podać kwotowo");
    SSER_DochodJakiBylbyMozliwyDoZwolnienia = CreateChild<TSSER_DochodJakiBylbyMozliwyDoZwolnienia>(
        true, u"Dochód, jaki byłby zwolniony od podatku na podstawie przepisów o specjalnych "
              u"strefach ekonomicznych w brzmieniu obowiązującym w dniu 31 grudnia 2000 r.");
    SSER_DochodJakiNiePodlegalbyZwolnieniu = CreateChild<TSSER_DochodJakiNiePodlegalbyZwolnieniu>(
        true, u"Dochód, jaki nie podlegałby zwolnieniu od podatku");
    SSER_StrataNiePrzypisanaDoDochodu = CreateChild<TSSER_StrataNiePrzypisanaDoDochodu>(
        true, u"Strata nieprzypisana do części źródła dochodu zwolnionej od podatku");
    const std::u16string inna = u" z działalności innej niż wymieniona w części  \"Dane "
                                u"dotyczące działalności w SSE wymienionej w zezwoleniu wydanym "
                                u"przed dniem 1 stycznia 2001 r.\"";
    SSER_DochodInnaDzialalnosc = CreateChild<TSSER_DochodInnaDzialalnosc>(true, u"Dochody" + inna);
    SSER_StrataInnaDzialalnosc = CreateChild<TSSER_StrataInnaDzialalnosc>(true, u"Straty" + inna);
    // Income and the loss before adjustments are the positive and negative side of one balance,
    // and all later fields of this part start from them.
    SSER_Dochod = CreateChild<TSSER_Dochod>(true, u"Dochód");
    SSER_StrataPrzedZmniejszeniamiZwiekszeniami =
        CreateChild<TSSER_StrataPrzedZmniejszeniamiZwiekszeniami>(
            true, u"Strata przed zmniejszeniami i zwiększeniami");
    SSER_UlgaOdDochodu =
        CreateChild<TSSER_UlgaOdDochodu>(true, u"Ulgi od dochodu/przychodu - do wysokości dochodu");
    SSER_ppUlgaOdDochodu =
        SSER_UlgaOdDochodu->CreateChild<TSSER_ppUlgaOdDochodu>(true, u"Ulgi od dochodu/przychodu");
    SSER_KwotaZwiekszajacaPodstOpodatkowania =
        CreateChild<TSSER_KwotaZwiekszajacaPodstOpodatkowania>(
            true, u"Kwota zwiększająca podstawę opodatkowania/zmniejszająca stratę");
    // Comes before the tax field for the same reason as above: its number goes into that caption.
    SSER_PodstawaOpodatkowania =
        CreateChild<TSSER_PodstawaOpodatkowania>(true, u"Podstawa opodatkowania");
    SSER_Strata = CreateChild<TSSER_Strata>(true, u"Strata");
    // The caption names position 56 where the printed form has its number.
    SSER_Podatek =
        CreateChild<TSSER_Podatek>(true, u"Podatek obliczony od podstawy opodatkowania z poz. " +
                                             SSER_PodstawaOpodatkowania->NumerPola());
    SSER_pp1Podatek = SSER_Podatek->CreateChild<TSSER_pp1Podatek>(true, sposob);
    SSER_OdliczeniaOdPodatku = CreateChild<TSSER_OdliczeniaOdPodatku>(
        true, u"Odliczenia od podatku - do wysokości podatku");
    SSER_ppOdliczeniaOdPodatku = SSER_OdliczeniaOdPodatku->CreateChild<TSSER_ppOdliczeniaOdPodatku>(
        true, u"Odliczenia od podatku");
    SSER_NaleznyPodatek = CreateChild<TSSER_NaleznyPodatek>(
        true, u"Kwota należnego i zapłaconego podatku dochodowego w terminie złożenia deklaracji "
              u"o wysokości osiągniętego dochodu, do której informacja stanowi załącznik");
    SSER_PodatekPrzyUwzglZwolnien = CreateChild<TSSER_PodatekPrzyUwzglZwolnien>(
        true, u"Kwota podatku, która podlegałaby zapłacie przy uwzględnieniu zwolnień podatkowych "
              u"wynikających z art. 12 ustawy o SSE w brzmieniu obowiązującym w dniu 31 grudnia "
              u"2000 r.");
    SSER_PodatekNaRachFunduszuStrefowego = CreateChild<TSSER_PodatekNaRachFunduszuStrefowego>(
        true, u"Kwota podatku podlegająca zgromadzeniu na rachunku Funduszu Strefowego za rok "
              u"podatkowy");
    // Two partnerships fit on the form itself, so unlike the attachment sections these have
    // members of their own instead of an array.
    SSER_DaneSpolkiIAdresSiedziby1 =
        CreateChild<TSSER_DaneSpolkiIAdresSiedziby>(true, u"Dane spółki i adres siedziby");
    SSER_DaneSpolkiIAdresSiedziby2 =
        CreateChild<TSSER_DaneSpolkiIAdresSiedziby>(true, u"Dane spółki i adres siedziby");
    // The last argument tells the count field which list it counts: false for SSE/A, true for
    // SSE-R/A.
    SSER_IloscSSEA = CreateChild<TSSER_IloscSSEA>(true, u"SSE/A", false);
    SSER_IloscSSERA = CreateChild<TSSER_IloscSSERA>(true, u"SSE-R/A", true);
    // The lists start empty. TSSER::CheckErrors reads both without a test for nullptr, so they
    // have to be created here in any case.
    SSEAy = CreateChild<TSSEAy>(true, std::u16string());
    SSERAy = CreateChild<TSSERAy>(true, std::u16string());
}

TSSER* TSSERy::AddSSER() {
    // An SSE-R is added under a PIT-36 alone. On another return, or outside one, nothing is
    // created and the caller gets nullptr.
    if (!NaPIT36(this))
        return nullptr;
    TSSER* annex = CreateItem<TSSER>(nullptr, true, std::u16string(u"SSE-R"), KogoDane());
    annex->InvalidateBranch();
    return annex;
}

} // namespace vimo
