/*
 * Holds a person's losses of past years on a PIT-36 to the income that can take them, in two
 * steps. A source field takes its typed loss up to the year's income from that source, a sum field
 * adds the seven results, and the person's total is then held to the income left after the exempt
 * income. The source fields record their cuts in FWystapieniaKorekt and the total reads that set
 * to word its message, so the sources have to be calculated before the total. Cuts are reported as
 * infos on the way, and CheckErrors then compares the deductions with the income.
 */
#include "engine/forms/pitskala/PastYearLosses.h"

#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/IncomeDeductions.h"
#include "engine/forms/pitskala/LossesDescription.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/PensionBusinessSections.h"
#include "engine/forms/pitskala/PersonalActivitySection.h"

#include <algorithm>

namespace vimo {

using namespace pitskala_nodes;
using pitskala::Kwota;
using pitskala::KwotaOpt;
using pitskala::plain;
using pitskala::roundToGrosz;

namespace {

// Joins the two captions of a source with the message shown when its loss is cut. Entries are
// found by the numeric value of TWystapienieKorekty, so a new source has to take the same place in
// the enum and in the table.
struct ZrodloStraty {
    const char16_t* capped;
    const char16_t* typed;
    int info;
};

// Captions and the info text of each source, in the order of TWystapienieKorekty.
constexpr ZrodloStraty kZrodla[kZrodlaStrat] = {
    {u"Straty z lat ubiegłych ze stosunku: pracy, służbowego, spółdzielczego i z pracy nakładczej "
     u"- w wysokości nieprzekraczającej dochodu",
     u"Straty z lat ubiegłych ze stosunku: pracy, służbowego, spółdzielczego i z pracy nakładczej",
     komunikat::KwoteStratZLatUbieglychZeStosunku},
    {u"Straty z lat ubiegłych z pozarolniczej działalności gospodarczej - w wysokości "
     u"nieprzekraczającej dochodu",
     u"Straty z lat ubiegłych z pozarolniczej działalności gospodarczej",
     komunikat::KwoteStratZLatUbieglychZPozarolniczej},
    {u"Straty z lat ubiegłych z działów specjalnych produkcji rolnej - w wysokości "
     u"nieprzekraczającej dochodu",
     u"Straty z lat ubiegłych z działów specjalnych produkcji rolnej",
     komunikat::KwoteStratyZLatUbieglychZDzialow},
    {u"Straty z lat ubiegłych z działalności wykonywanej osobiście - w wysokości "
     u"nieprzekraczającej dochodu",
     u"Straty z lat ubiegłych z działalności wykonywanej osobiście",
     komunikat::KwoteStratZLatUbieglychZDzialalnosci},
    {u"Straty z najmu i dzierżawy - w wysokości nieprzekraczającej dochodu",
     u"Straty z lat ubiegłych z najmu i dzierżawy", komunikat::KwoteStratZLatUbieglychZNajmuI},
    {u"Straty z praw autorskich i innych praw, o których mowa w art. 18 ustawy - w wysokości "
     u"nieprzekraczającej dochodu",
     u"Straty z praw autorskich i innych praw, o których mowa w art. 18 ustawy",
     komunikat::KwoteStratZLatUbieglychZPrawAutorskich},
    {u"Straty z lat ubiegłych z pozostałych innych źródeł - w wysokości nieprzekraczającej "
     u"dochodu",
     u"Straty z lat ubiegłych z pozostałych innych źródeł",
     komunikat::KwoteStratyZLatUbieglychZInnych},
};

// The person's income of the year from a source (plain value).
Kwota DochodZrodla(const TFormNode* ANode, TWystapienieKorekty AZrodlo) {
    TPITSkala* form = Form(ANode);
    if (!form)
        return 0;
    const TKogoDane kogo = Person(ANode);
    switch (AZrodlo) {
    case wkSP:
        return plain(K(form->DochodyStosunekPracy->DochodyOsoby(kogo)->PIT36PIT37_DochodSP));
    // An absent section has no income.
    case wkDG: {
        auto* section = form->CzytajDochodyDG();
        auto* dg = section ? section->DochodyOsoby(kogo) : nullptr;
        // Both business incomes can take the loss: 1000.00 in PIT36_DochodDG and 500.00 in
        // PIT36_DochodDGZwol allow a loss of up to 1500.00.
        return dg ? plain(K(dg->PIT36_DochodDG)) + plain(K(dg->PIT36_DochodDGZwol)) : 0;
    }
    case wkDSPR: {
        auto* section = form->CzytajDochodyDSPR();
        return section ? plain(K(section->DochodyOsoby(kogo)->PIT36_DochodDSPR)) : 0;
    }
    case wkDO:
        return plain(K(form->DochodyDzialOsob->DochodyOsoby(kogo)->PIT36PIT37_DochodDzialOsob));
    case wkNajem: {
        auto* section = form->CzytajDochodyNajem();
        return section ? plain(K(section->DochodyOsoby(kogo)->PIT36_DochodNajem)) : 0;
    }
    case wkPrawa:
        return plain(K(form->DochodyPrawa->DochodyOsoby(kogo)->PIT36PIT37_DochodPrawa));
    case wkInneZrodla:
        // Reads the part for the remaining sources below PIT36PIT37_DochodInneZrodla, not the
        // value of that field itself.
        return plain(K(form->DochodyInneZrodla->DochodyOsoby(kogo)
                           ->PIT36PIT37_DochodInneZrodla->PIT36_DochodPozostaleInneZrodla));
    }
    // Each enumerator returns above, so this is reached just for a value outside the enum.
    return 0;
}

TPIT36_StratyZLatUbieglych* SekcjaStrat(const TFormNode* ANode) {
    return ANode->FindParent<TPIT36_StratyZLatUbieglych>();
}

} // namespace

bool TStrataZrodlaWpisana::ZmiennaFormularza() const {
    return Pit36(this);
}

bool TStrataZrodla::ZmiennaFormularza() const {
    return Pit36(this);
}

bool TPIT36_StratyZLatUbieglychOgol::ZmiennaFormularza() const {
    return Pit36(this);
}

void TStrataZrodla::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36_StratyZLatUbieglych* losses = SekcjaStrat(this);
    if (!losses || !Pit36(this))
        return;
    // Cleared before the returns below, since they leave the set alone; a flag kept from an
    // earlier calculation would make the total word its message as if this source were still cut.
    losses->FWystapieniaKorekt.Exclude(FZrodlo);
    if (!FWpisana)
        return;
    const KwotaOpt typed = K(FWpisana);
    if (!typed) {
        // No entry gives an empty field, not 0, so that a loss that was not typed stays distinct
        // from one cut to 0.
        SetNullableValue(std::nullopt);
        return;
    }
    const Kwota income = DochodZrodla(this, FZrodlo);
    // A loss equal to the income is taken whole and is not a cut.
    if (*typed <= income) {
        SetNullableValue(A(typed));
        return;
    }
    SetValue(Amount::fromRaw(income));
    losses->FWystapieniaKorekt.Include(FZrodlo);
    // Goes to the typed entry, where the user can change the amount, and quotes the income that
    // was accepted instead.
    FWpisana->AddErr(errInfo, Msg(kZrodla[static_cast<int>(FZrodlo)].info),
                     {Amount::fromRaw(income)});
}

void TPIT36_StratyZLatUbieglychOgol::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36_StratyZLatUbieglych* losses = SekcjaStrat(this);
    if (!losses || !Pit36(this) || !GlobalSettings()->Calculation())
        return;
    // Starts without a value rather than at 0, because the person's total treats an empty sum and
    // a sum of 0 differently.
    KwotaOpt sum;
    for (TStrataZrodla* capped : losses->Ograniczone())
        sum = pitskala::variantSum({sum, K(capped)});
    SetNullableValue(A(sum));
}

// Follows the order of TWystapienieKorekty; the sum and the amounts listed in the total's message
// run through it. The pointers are null until InitializeChilds has run, and an entry left out here
// would still compile, as a null at the end of the array.
std::array<TStrataZrodla*, kZrodlaStrat> TPIT36_StratyZLatUbieglych::Ograniczone() const {
    return {PIT36_StratyZLatUbieglychSP,        PIT36_StratyZLatUbieglychDG,
            PIT36_StratyZLatUbieglychDSPR,      PIT36_StratyZLatUbieglychDzialOsob,
            PIT36_StratyZLatUbieglychNajem,     PIT36_StratyZLatUbieglychPrawaAutorskie,
            PIT36_StratyZLatUbieglychInneZrodla};
}

void TPIT36_StratyZLatUbieglych::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    auto* section = FindParent<TFormulKogoData>();
    const std::u16string p = section && !section->PodatnikOnForm() ? u"małżonka" : u"podatnika";
    PIT36_StratyZLatUbieglychOgol =
        CreateChild<TPIT36_StratyZLatUbieglychOgol>(true, u"Straty z lat ubiegłych " + p);
    // Makes both fields of a source, with their classes deduced from the member pointers passed
    // in. The capped field is created first and the typed one right after it, which sets their
    // order in the form.
    auto pair = [this]<class TCapped, class TTyped>(TCapped*& ACapped, TTyped*& ATyped,
                                                    TWystapienieKorekty AZrodlo) {
        const ZrodloStraty& z = kZrodla[static_cast<int>(AZrodlo)];
        ACapped = CreateChild<TCapped>(true, std::u16string(z.capped), AZrodlo);
        ATyped = CreateChild<TTyped>(true, std::u16string(z.typed));
        // Without this link the capped field would leave DoCalculate before taking a value.
        ACapped->SetWpisana(ATyped);
    };
    pair(PIT36_StratyZLatUbieglychSP, PIT36_ppStratyZLatUbieglychSP, wkSP);
    pair(PIT36_StratyZLatUbieglychDG, PIT36_ppStratyZLatUbieglychDG, wkDG);
    pair(PIT36_StratyZLatUbieglychDSPR, PIT36_ppStratyZLatUbieglychDSPR, wkDSPR);
    pair(PIT36_StratyZLatUbieglychDzialOsob, PIT36_ppStratyZLatUbieglychDzialOsob, wkDO);
    pair(PIT36_StratyZLatUbieglychNajem, PIT36_ppStratyZLatUbieglychNajem, wkNajem);
    pair(PIT36_StratyZLatUbieglychPrawaAutorskie, PIT36_ppStratyZLatUbieglychPrawaAutorskie,
         wkPrawa);
    pair(PIT36_StratyZLatUbieglychInneZrodla, PIT36_ppStratyZLatUbieglychInneZrodla, wkInneZrodla);
}

void TPIT36_StratyZLatUbieglych::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Pit36(this))
        return;
    const KwotaOpt total = K(PIT36_StratyZLatUbieglychOgol);
    if (!total) {
        SetNullableValue(std::nullopt);
        return;
    }
    const TKogoDane kogo = Person(this);
    auto* section = static_cast<TOdliczeniaOdDochoduStratOsoby*>(Parent());
    // Income 10000.00, minors' income 2000.00 and exempt income 3000.00 leave room for 9000.00: a
    // sum of 8000.00 passes unchanged and one of 9500.00 is cut to 9000.00. The parent has to be a
    // TOdliczeniaOdDochoduStratOsoby, as the cast above does not test it.
    const Kwota room =
        roundToGrosz(roundToGrosz(plain(K(RazemDochodOsoby(this, kogo)))) +
                     plain(K(DochodMaloletnichOsoby(this, kogo))) -
                     plain(K(section->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a)));
    if (*total <= room) {
        SetNullableValue(A(total));
        return;
    }
    // Exempt income above the income makes the room negative; the deduction then becomes 0.
    SetValue(Amount::fromRaw(std::max<Kwota>(room, 0)));
    std::u16string amounts;
    // If no source was cut, the message quotes the sum as one amount. Otherwise it lists the
    // sources' amounts after their own cuts, joined by " + ", so that they can be matched with the
    // fields.
    if (FWystapieniaKorekt.IsEmpty()) {
        const TFormatArg arg = Amount::fromRaw(*total);
        amounts = u"kwotę " + FormatText(u"%m", std::span<const TFormatArg>(&arg, 1));
    } else {
        for (TStrataZrodla* capped : Ograniczone()) {
            const Kwota v = plain(K(capped));
            if (v <= 0)
                continue;
            const TFormatArg arg = Amount::fromRaw(v);
            if (!amounts.empty())
                amounts += u" + ";
            amounts += FormatText(u"%m", std::span<const TFormatArg>(&arg, 1));
        }
    }
    AddErr(errInfo, Msg(komunikat::LacznaKwoteStratZLatUbieglychTj), {PersonWord(this), amounts});
}

void TPIT36_StratyZLatUbieglych::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    if (!Pit36(this))
        return;
    const TKogoDane kogo = Person(this);
    auto* section = static_cast<TOdliczeniaOdDochoduStratOsoby*>(Parent());
    TPFKwotowe* exemptField = section->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a;
    TPFKwotowe* incomeField = RazemDochodOsoby(this, kogo);
    TPFKwotowe* minorsField = DochodMaloletnichOsoby(this, kogo);
    if (!incomeField || !minorsField)
        return;
    const KwotaOpt exempt = K(exemptField);
    const KwotaOpt losses = K(this);
    // Stands before the return below, so a description without a loss is reported even when there
    // is no exempt income either.
    if (!losses)
        CheckDescriptionWithoutLoss();
    if (!exempt && !losses)
        return;
    const KwotaOpt income = K(incomeField);
    const KwotaOpt minors = K(minorsField);
    // A negative income also counts as income here; just empty and 0 do not.
    const bool someIncome = (income && *income != 0) || (minors && *minors != 0);
    if (!someIncome) {
        // The exempt income gets the error when both amounts are filled. Presence is what is
        // tested, so an amount of 0 counts as filled.
        TFormNode* target = exempt ? static_cast<TFormNode*>(exemptField) : this;
        target->AddErr(errMid, Msg(komunikat::WPozILubWpisanoOdliczeniaChociaz),
                       {exemptField->NumerPola(), NumerPola(), incomeField->NumerPola(),
                        minorsField->NumerPola()});
        return;
    }
    const Kwota deducted = roundToGrosz(plain(losses) + plain(exempt));
    const Kwota available = roundToGrosz(plain(minors) + plain(income));
    if (deducted <= available)
        return;
    // Here the loss field comes first. With an income of 10000.00, no minors' income, an exempt
    // income of 11000.00 and no loss, the excess of 1000.00 is reported on the exempt field; with
    // a loss of 0 it is reported on the loss field.
    TFormNode* target = losses ? static_cast<TFormNode*>(this) : exemptField;
    target->AddErr(errMid, Msg(komunikat::SumaOdliczenZPozIPrzekraczaDochod),
                   {exemptField->NumerPola(), NumerPola(), PersonWord(this),
                    incomeField->NumerPola(), minorsField->NumerPola(),
                    Amount::fromRaw(deducted - available)});
}

// Sources named while no loss is deducted: either the amount or the text is missing.
void TPIT36_StratyZLatUbieglych::CheckDescriptionWithoutLoss() {
    TPIT36_StratyZLatUbieglychOpis* description = OpisStrat(this);
    if (!CheckAllErrors() || !description)
        return;
    TPIT36_StratyZLatUbieglychOpisMalzonkow* persons =
        description->PIT36_StratyZLatUbieglychOpisMalzonkow;
    const TKogoDane kogo = Person(this);
    if (persons->StratyOpisOsoby(kogo)->PIT36_ppStratyZLatUbieglychOpis->Empty())
        return;
    // Attached to the typed entry of the last source, while the numbers quoted are those of the
    // person's total and of the description.
    PIT36_ppStratyZLatUbieglychInneZrodla->AddErr(
        errLow, Msg(komunikat::NieWpisanoKwotyWPozLubNiepotrzebnie),
        {NumerPola(), persons->GetStratyOpis(kogo)->PIT36_ppStratyZLatUbieglychOpis->NumerPola()});
}

} // namespace vimo
