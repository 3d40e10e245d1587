/*
 * Takes a return from each person's income to the income after deductions. In each column the
 * exempt income, losses and social contributions come off first, and the result then caps the
 * PIT/O deductions, the additional reduction and the special-zone exemption. On a PIT-37 a final
 * step joins both columns and subtracts the housing amounts of the whole return. Two habits run
 * through the calculations: an absent amount is kept apart from zero so that positions can stay
 * empty, and results below zero are replaced by 0, in several places with an information message.
 * Limits are kept in helper positions that the error checks compare against, so the helpers must
 * be calculated before the checks run.
 */
#include "engine/forms/pitskala/IncomeDeductions.h"

#include "engine/core/PositionNumbers.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoIncomeDeductions.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/PastYearLosses.h"

#include <algorithm>

namespace vimo {

using namespace pitskala_nodes;
using pitskala::Kwota;
using pitskala::KwotaOpt;
using pitskala::plain;
using pitskala::roundToGrosz;

namespace pitskala_nodes {

// Null when the return has no such section. The calculations that use this lookup give up on null
// and leave their position as it was.
TOdliczeniaOdDochoduStratOsoby* StratyOsoby(const TFormNode* ANode, TKogoDane AKogo) {
    auto* part = FormPart<TOdliczeniaOdDochoduStratMalzonkow>(ANode);
    return part ? part->DochodyOsoby(AKogo) : nullptr;
}

TOdliczeniaOdDochoduOsoby* OdliczeniaOsoby(const TFormNode* ANode, TKogoDane AKogo) {
    auto* part = FormPart<TOdliczeniaOdDochoduMalzonkow>(ANode);
    return part ? part->DochodyOsoby(AKogo) : nullptr;
}

TOdliczeniaOdDochodu* OdliczeniaZwrotu(const TFormNode* ANode) {
    return FormPart<TOdliczeniaOdDochodu>(ANode);
}

// The total stands in a section of the form itself, not in the deductions, so it is reached
// through the form. A form without that section gives null.
TPFKwotowe* RazemDochodOsoby(const TFormNode* ANode, TKogoDane AKogo) {
    TPITSkala* form = Form(ANode);
    if (!form || !form->RazemDochodyMalzonkow)
        return nullptr;
    return form->RazemDochodyMalzonkow->DochodyOsoby(AKogo)->PIT36PIT37_RazemDochod;
}

// Null when the return has no section for minors' income; K and plain then turn it into zero in
// the sums below.
TPFKwotowe* DochodMaloletnichOsoby(const TFormNode* ANode, TKogoDane AKogo) {
    TPITSkala* form = Form(ANode);
    auto* minors = form ? form->CzytajDochodMaloletnichDzieci() : nullptr;
    return minors ? minors->DochodyOsoby(AKogo)->PIT36_DochodMaloletnichDzieci : nullptr;
}

// Tells the reader whose part of a joint amount a message means. It is empty when the spouse's
// fields may not be filled, since there is then no split to explain. A node outside any column is
// described as the taxpayer's.
std::u16string JointSuffix(const TFormNode* ANode) {
    TPITSkala* form = Form(ANode);
    if (!form || !form->WypelnianiePolMalzonkaDozwolone())
        return {};
    TFormulKogoData* column = Column(ANode);
    return column && !column->PodatnikOnForm() ? u" (w części przypadającej na małżonka)"
                                               : u" (w części przypadającej na podatnika)";
}

} // namespace pitskala_nodes

namespace {

std::u16string CaptionWord(const TFormulKogoData* ASection) {
    return ASection->PodatnikOnForm() ? u"podatnika" : u"małżonka";
}

// The person's deductions of the first PIT/O numbered 1 of the return: absent outer value when
// no annex has that number.
std::optional<KwotaOpt> OdliczeniaZPITONr1(const TFormNode* ANode, TKogoDane AKogo) {
    TPITSkala* form = Form(ANode);
    if (!form || !form->VimoO)
        return std::nullopt;
    for (int32_t i = 0; i < form->VimoO->Count(); ++i) {
        pito::TPITO* annex = form->VimoO->PITO(i);
        if (!annex || annex->Numer() != 1)
            continue;
        auto* column = annex->OdliczeniaOdDochodu->OdliczeniaOdDochoduOsoby(AKogo);
        // The two levels of the optional mean different things to the caller. A present outer
        // value with an empty inner one says that annex 1 exists but holds nothing for this
        // person, so the position is cleared; an absent outer value leaves the position untouched.
        return column ? K(column->RazemOdliczeniaOdDochodu) : KwotaOpt{};
    }
    return std::nullopt;
}

} // namespace

// ---- per person: exempt income, losses, contributions ----

void TPIT36PIT37_SkladkaZUS::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    // The caption names the person, so the enclosing person's section is looked up here instead of
    // being passed in.
    auto* section = FindParent<TFormulKogoData>();
    PIT36PIT37_ppSkladkaZUS = CreateChild<TPIT36PIT37_ppSkladkaZUS>(
        true, u"Składki na ubezpieczenia społeczne " + CaptionWord(section));
}

void TPIT36PIT37_SkladkaZUS::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // The helper child holds the contributions as given, and this position shows the part of them
    // that the income covers. Without contributions the position is emptied, whatever the income
    // is.
    const KwotaOpt contributions = K(PIT36PIT37_ppSkladkaZUS);
    if (!contributions) {
        SetNullableValue(std::nullopt);
        return;
    }
    const TKogoDane kogo = Person(this);
    TPFKwotowe* income = RazemDochodOsoby(this, kogo);
    if (!income)
        return;
    // Rounded to the grosz so that the comparison with the rounded income below does not fail on a
    // smaller fraction.
    const Kwota c = roundToGrosz(*contributions);
    Kwota room = 0;
    std::u16string position = income->NumerPola();
    if (Pit36(this)) {
        auto* s = static_cast<TOdliczeniaOdDochoduStratOsoby*>(Parent());
        // On a PIT-36 the contributions come after the exemption and the losses. Income of 10000,
        // minors' income of 500, an exemption of 1000 and losses of 2000 leave room for 7500, so
        // contributions of 8000 are cut to 7500 and the message is added.
        room = roundToGrosz(roundToGrosz(plain(K(income))) +
                            plain(K(DochodMaloletnichOsoby(this, kogo))) -
                            plain(K(s->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a)) -
                            plain(K(s->PIT36_StratyZLatUbieglych)));
        position += u" pomniejszonego o odliczenia";
    } else {
        room = roundToGrosz(plain(K(income)));
    }
    if (c <= room) {
        // The rounded amount serves the comparison alone; the position takes the contributions
        // themselves.
        SetNullableValue(A(contributions));
        return;
    }
    // The room can be negative when exemption and losses exceed the income, hence the floor at
    // zero. The message goes on the helper child, where the uncut amount stands.
    SetValue(Amount::fromRaw(std::max<Kwota>(room, 0)));
    PIT36PIT37_ppSkladkaZUS->AddErr(errInfo, Msg(komunikat::SkorygowanoKwoteSkladkiNaUbezpieczenia),
                                    {PersonWord(this), position});
}

void TPIT36PIT37_ZagranicznaSkladkaZUS::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    if (!ColumnAllowed(this) || !CheckAllErrors())
        return;
    const KwotaOpt foreign = K(this);
    if (!foreign)
        return;
    auto* s = static_cast<TOdliczeniaOdDochoduStratOsoby*>(Parent());
    // The foreign contributions are a part of the total, so they may equal it but not exceed it.
    // An empty total counts as zero. With a total of 1000 and 1200 foreign, the message reports
    // 200.
    const Kwota domestic = plain(K(s->PIT36PIT37_SkladkaZUS));
    if (domestic >= *foreign)
        return;
    const std::u16string w = PersonWord(this);
    AddErr(errMid, Msg(komunikat::ZagraniczneSkladkiNaUbezpieczenia),
           {w, s->PIT36PIT37_SkladkaZUS->NumerPola(), Amount::fromRaw(*foreign - domestic), w});
}

void TPIT36PIT37_DochodPoOdliczeniach::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    if (!form)
        return;
    // The wording depends on the kind of form, because a PIT-37 deducts just the contributions at
    // this step.
    if (form->JestemPIT36())
        SetCaption(u"Dochód po odliczeniu dochodu zwolnionego, strat i składek na ubezpieczenia "
                   u"społeczne");
    else if (Pit37(this))
        SetCaption(u"Dochód po odliczeniu składek na ubezpieczenia społeczne");
    const TKogoDane kogo = Person(this);
    auto* s = static_cast<TOdliczeniaOdDochoduStratOsoby*>(Parent());
    TPFKwotowe* incomeField = RazemDochodOsoby(this, kogo);
    const KwotaOpt r = K(incomeField);
    const KwotaOpt zus = K(s->PIT36PIT37_SkladkaZUS);
    if (Pit37(this)) {
        // Contributions above the income give 0 here without a message: 3000 against 2500 does not
        // become -500.
        if (plain(zus) <= plain(r))
            SetNullableValue(A(pitskala::variantDiff(r, zus)));
        else
            SetValue(Amount{});
        return;
    }
    TPFKwotowe* minorsField = DochodMaloletnichOsoby(this, kogo);
    const KwotaOpt m = K(minorsField);
    const KwotaOpt x = K(s->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a);
    const KwotaOpt l = K(s->PIT36_StratyZLatUbieglych);
    // With all five sources empty the position stays empty; a single filled one, even with 0, is
    // enough to go on.
    if (!r && !m && !x && !l && !zus) {
        SetNullableValue(std::nullopt);
        return;
    }
    // Losses and exemption can exceed the income even though the calculated contributions were
    // already limited. Income of 5000 with an exemption of 3000 and losses of 3000 brings the
    // contributions down to 0, and the sum here is still -1000, so 0 is shown with the message.
    const Kwota left = plain(m) + plain(r) - plain(x) - plain(l) - plain(zus);
    if (left >= 0) {
        // Absent terms are passed on as absent, not as zeros, and the deductions enter with a
        // minus sign. The sum is therefore the same as the one just tested.
        SetNullableValue(A(pitskala::variantSum({r, m, x ? KwotaOpt(-*x) : KwotaOpt{},
                                                 l ? KwotaOpt(-*l) : KwotaOpt{},
                                                 zus ? KwotaOpt(-*zus) : KwotaOpt{}})));
        return;
    }
    SetValue(Amount{});
    AddErr(errInfo, Msg(komunikat::WPozSkorygowanoSumeOdliczenZPoz),
           {NumerPola(), s->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a->NumerPola(),
            s->PIT36_StratyZLatUbieglych->NumerPola(), s->PIT36PIT37_SkladkaZUS->NumerPola(),
            incomeField ? incomeField->NumerPola() : std::u16string(),
            minorsField ? minorsField->NumerPola() : std::u16string()});
}

// The calculations of these positions reach each other by casting Parent() to this type without a
// check. They have to remain direct children of this section; moving one under another node would
// make the cast invalid.
void TOdliczeniaOdDochoduStratOsoby::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    const std::u16string p = CaptionWord(this);
    PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a =
        CreateChild<TPIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a>(
            true, u"Dochód zwolniony od podatku " + p +
                      u" - na podstawie art. 21 ust. 1 pkt 63a ustawy - w wysokości "
                      u"nieprzekraczającej dochodu");
    PIT36_StratyZLatUbieglych = CreateChild<TPIT36_StratyZLatUbieglych>(
        true, u"Straty z lat ubiegłych " + p + u" - w wysokości nieprzekraczającej dochodu");
    PIT36PIT37_SkladkaZUS =
        CreateChild<TPIT36PIT37_SkladkaZUS>(true, u"Składki na ubezpieczenia społeczne " + p);
    PIT36PIT37_ZagranicznaSkladkaZUS = CreateChild<TPIT36PIT37_ZagranicznaSkladkaZUS>(
        true, std::u16string(u"w tym zagraniczne, o których mowa w art. 26 ust. 1 pkt 2a ustawy"));
    PIT36PIT37_DochodPoOdliczeniach = CreateChild<TPIT36PIT37_DochodPoOdliczeniach>();
}

// ---- the whole return ----

void TPIT37_DochodPoOdliczeniach::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Pit37(this))
        return;
    auto* pod = StratyOsoby(this, kdPod);
    auto* mal = StratyOsoby(this, kdMal);
    auto* odlPod = OdliczeniaOsoby(this, kdPod);
    auto* odlMal = OdliczeniaOsoby(this, kdMal);
    auto* section = static_cast<TOdliczeniaOdDochodu*>(Parent());
    // All four person sections are needed. If one is missing, the previous value is kept instead
    // of being computed from half of the return.
    if (!pod || !mal || !odlPod || !odlMal)
        return;
    const KwotaOpt dpoPod = K(pod->PIT36PIT37_DochodPoOdliczeniach);
    const KwotaOpt dpoMal = K(mal->PIT36PIT37_DochodPoOdliczeniach);
    // The PIT/O deductions are taken per person, the interest and the housing expenses once for
    // the whole return. The expenses are the part already fitted to this year's income, not the
    // full PIT/D amount.
    const KwotaOpt deductions = pitskala::variantSum(
        {K(odlPod->PIT36PIT37_OdliczeniaOdDochodu), K(odlMal->PIT36PIT37_OdliczeniaOdDochodu),
         K(section->PIT36PIT37_OdsetkiOdKredytu),
         K(section->PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu)});
    const KwotaOpt income = pitskala::variantSum({dpoPod, dpoMal});
    // Nothing to compute from: the position stays empty rather than showing 0.
    if (!income && !deductions) {
        SetNullableValue(std::nullopt);
        return;
    }
    // Both columns are pooled, so one person's surplus deductions can use the other's income.
    // Incomes of 8000 and 3000 with deductions of 10000 give 1000; with deductions of 11500 the
    // result would be -500 and 0 is shown with the message.
    const Kwota r = plain(income) - plain(deductions);
    if (r >= 0) {
        SetValue(Amount::fromRaw(r));
        return;
    }
    SetValue(Amount{});
    AddErr(errInfo, Msg(komunikat::ObliczonoDochodWPozKorygujacKwote),
           {NumerPola(), pod->PIT36PIT37_DochodPoOdliczeniach->NumerPola(),
            mal->PIT36PIT37_DochodPoOdliczeniach->NumerPola()});
}

// These positions belong to the return as a whole, outside the person columns. The PIT-37 result
// casts its parent to this type to read its siblings, so it must stay a direct child.
void TOdliczeniaOdDochodu::InitializeChilds() {
    TFormNode::InitializeChilds();
    PIT36PIT37_OdsetkiOdKredytu = CreateChild<TPIT36PIT37_OdsetkiOdKredytu>(
        true, std::u16string(u"Ulga odsetkowa - wykazana w części: ulga odsetkowa z tytułu "
                             u"spłaty odsetek od kredytu (pożyczki) zaciągniętego na cele "
                             u"mieszkaniowe załącznika PIT/D"));
    PIT36PIT37_OdliczeniaMieszkanioweOdDochodu =
        CreateChild<TPIT36PIT37_OdliczeniaMieszkanioweOdDochodu>(
            true, std::u16string(u"Odliczenia od dochodu wydatków mieszkaniowych - wykazane w "
                                 u"części: kwota przypadająca do odliczenia od dochodu "
                                 u"(przychodu) w roku podatkowym załącznika PIT/D"));
    PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu =
        CreateChild<TPIT36PIT37_WydatkiMieszkDoOdliczOdDochodu>(
            true, std::u16string(u"Wydatki mieszkaniowe do odliczenia w roku podatkowym"));
    PIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych =
        CreateChild<TPIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych>(
            true, std::u16string(u"Wydatki mieszkaniowe do odliczenia w latach następnych"));
    PIT37_DochodPoOdliczeniach =
        CreateChild<TPIT37_DochodPoOdliczeniach>(true, std::u16string(u"Dochód po odliczeniach"));
}

// ---- per person: annex deductions, reduction, special-zone exemption ----

void TPIT36PIT37_OdliczeniaOdDochodu::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    if (!form || !form->VimoO)
        return;
    // An empty annex list clears the amount, so a sum carried over earlier does not outlive its
    // PIT/O. When annexes exist but none has number 1, the position is left alone a few lines
    // below.
    if (form->VimoO->Count() == 0) {
        SetNullableValue(std::nullopt);
        return;
    }
    const TKogoDane kogo = Person(this);
    const std::optional<KwotaOpt> annex = OdliczeniaZPITONr1(this, kogo);
    if (!annex)
        return;
    auto* straty = StratyOsoby(this, kogo);
    if (!straty)
        return;
    const KwotaOpt dpo = K(straty->PIT36PIT37_DochodPoOdliczeniach);
    // The deduction may not exceed the person's income after contributions. An annex total of 4000
    // against 3500 is cut to 3500 and the message names both positions. An absent annex total
    // skips this test and empties the position.
    if (*annex && plain(dpo) < **annex) {
        SetValue(Amount::fromRaw(plain(dpo)));
        AddErr(errInfo, Msg(komunikat::SkorygowanoKwoteWPozDoWysokosci),
               {NumerPola(), straty->PIT36PIT37_DochodPoOdliczeniach->NumerPola()});
        return;
    }
    SetNullableValue(A(*annex));
}

std::unique_ptr<TError> TPIT36PIT37_OdliczeniaOdDochodu::ValueNotEqualMessage() {
    TPITSkala* form = Form(this);
    if (!form || !form->VimoO)
        return nullptr;
    auto* straty = StratyOsoby(this, Person(this));
    if (straty) {
        const Kwota dpo = plain(K(straty->PIT36PIT37_DochodPoOdliczeniach));
        const Kwota value = plain(K(this));
        // This error is added to the field in addition to the one returned below, so a typed
        // amount above the income can show two messages.
        if (value > dpo) {
            const std::u16string w = PersonWord(this);
            AddErr(errMid, Msg(komunikat::KwotaOdliczenZPozJestWiekszaOd),
                   {w, NumerPola(), straty->PIT36PIT37_DochodPoOdliczeniach->NumerPola(),
                    Amount::fromRaw(value - dpo).toExtended(), NumerPola(), w});
        }
    }
    // With no PIT/O attached the user is told that the annex is missing; with one, that its amount
    // will replace the typed one.
    if (form->VimoO->Count() == 0)
        return MakeError(errHigh, komunikat::NieZalaczonoZalacznikaOwPITODo, {NumerPola()});
    return MakeError(errHigh, komunikat::DoPozZostaniePrzeniesionaKwotaOdliczenZ, {NumerPola()});
}

void TPIT36_ppDodatkowaObnizkaDochod::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Pit36(this) || !GlobalSettings()->Calculation())
        return;
    auto* reduction = static_cast<TPIT36_DodatkowaObnizkaDochod*>(Parent());
    // The limit is shown just when a reduction was entered. An empty reduction empties its limit
    // as well.
    if (reduction->Empty()) {
        SetNullableValue(std::nullopt);
        return;
    }
    const TKogoDane kogo = Person(this);
    auto* straty = StratyOsoby(this, kogo);
    auto* odl = OdliczeniaOsoby(this, kogo);
    if (!straty || !odl)
        return;
    // The reduction comes after the PIT/O deductions and the person's share of the credit
    // interest, so that share has to be known first. Income of 10000, deductions of 2000 and
    // interest of 500 leave 7500. Below zero the limit is 0.
    const Kwota room = plain(K(straty->PIT36PIT37_DochodPoOdliczeniach)) -
                       plain(K(odl->PIT36PIT37_OdliczeniaOdDochodu)) -
                       plain(K(odl->PIT36_ppOdsetkiOdKredytu));
    SetValue(Amount::fromRaw(std::max<Kwota>(room, 0)));
}

void TPIT36_DodatkowaObnizkaDochod::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    auto* section = FindParent<TFormulKogoData>();
    PIT36_ppDodatkowaObnizkaDochod = CreateChild<TPIT36_ppDodatkowaObnizkaDochod>(
        true, u"Dodatkowa obniżka - na podstawie rozporządzenia Rady Ministrów z dnia 24 stycznia "
              u"1995 r. (Dz. U. Nr 14, poz. 63, z późn. zm.) - zgodnie z art. 5 ust. 2 ustawy z "
              u"dnia 21 listopada 1996 r. (Dz. U. Nr 137, poz. 638, z późn. zm.) - " +
                  CaptionWord(section));
}

void TPIT36_DodatkowaObnizkaDochod::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    if (!ColumnAllowed(this) || !Pit36(this))
        return;
    const KwotaOpt reduction = K(this);
    if (!reduction)
        return;
    // The limit is read from the helper child and not computed again, so check and displayed limit
    // agree. An empty helper counts as zero, and any reduction above 0 is then reported. The
    // entered amount itself is not changed.
    const Kwota room = roundToGrosz(plain(K(PIT36_ppDodatkowaObnizkaDochod)));
    if (*reduction <= room)
        return;
    auto* section = static_cast<TOdliczeniaOdDochoduOsoby*>(Parent());
    auto* straty = StratyOsoby(this, Person(this));
    if (!straty)
        return;
    AddErr(errMid, Msg(komunikat::KwotaObnizkiZPozJestWiekszaOdKwoty),
           {NumerPola(), straty->PIT36PIT37_DochodPoOdliczeniach->NumerPola(),
            section->PIT36PIT37_OdliczeniaOdDochodu->NumerPola(),
            section->PIT36_ppOdsetkiOdKredytu->NumerPola() + JointSuffix(this),
            Amount::fromRaw(room)});
}

void TPIT36_ppDochodZwolnionyOdPodatku::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Pit36(this) || !ColumnAllowed(this))
        return;
    const TKogoDane kogo = Person(this);
    auto* straty = StratyOsoby(this, kogo);
    auto* odl = OdliczeniaOsoby(this, kogo);
    if (!straty || !odl)
        return;
    // The exemption stands last in the order, so the reduction and the share of the housing
    // expenses come off as well. Income of 10000 less 2000, 500, 1000 and 1500 leaves 5000. Unlike
    // the limit of the reduction, this one is calculated even if no exemption was entered.
    const Kwota room = roundToGrosz(plain(K(straty->PIT36PIT37_DochodPoOdliczeniach))) -
                       plain(K(odl->PIT36PIT37_OdliczeniaOdDochodu)) -
                       plain(K(odl->PIT36_ppOdsetkiOdKredytu)) -
                       plain(K(odl->PIT36_DodatkowaObnizkaDochod)) -
                       plain(K(odl->PIT36_ppWydatkiMieszkDoOdliczOdDochodu));
    SetValue(Amount::fromRaw(std::max<Kwota>(room, 0)));
}

void TPIT36_DochodZwolnionyOdPodatku::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    auto* section = FindParent<TFormulKogoData>();
    PIT36_ppDochodZwolnionyOdPodatku = CreateChild<TPIT36_ppDochodZwolnionyOdPodatku>(
        true, u"Dochód zwolniony od podatku - na podstawie przepisów wykonawczych do ustawy z "
              u"dnia 20 października 1994 r. o specjalnych strefach ekonomicznych (Dz. U. z 2007 "
              u"r. Nr 42, poz. 274, z późn. zm.) " +
                  CaptionWord(section));
}

void TPIT36_DochodZwolnionyOdPodatku::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    if (!ColumnAllowed(this) || !Pit36(this))
        return;
    const KwotaOpt exempt = K(this);
    if (!exempt)
        return;
    const TKogoDane kogo = Person(this);
    auto* section = static_cast<TOdliczeniaOdDochoduOsoby*>(Parent());
    auto* straty = StratyOsoby(this, kogo);
    TOdliczeniaOdDochodu* zwrot = OdliczeniaZwrotu(this);
    if (!straty || !zwrot)
        return;
    // The three checks from here on are independent, so one amount can collect several errors. The
    // first two go by whether the other position is filled, not by its size: a 0 entered there
    // counts as filled if Empty() reports it so.
    if (!straty->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a->Empty())
        AddErr(errMid, Msg(komunikat::JednoczesnieWpisanoKwotyWPozOraz),
               {NumerPola(), straty->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a->NumerPola()});
    if (!section->PIT36_DodatkowaObnizkaDochod->Empty())
        AddErr(errMid, Msg(komunikat::JednoczesnieWpisanoKwotyWPozOrazNie),
               {NumerPola(), section->PIT36_DodatkowaObnizkaDochod->NumerPola()});
    const Kwota room = roundToGrosz(plain(K(PIT36_ppDochodZwolnionyOdPodatku)));
    // An exemption equal to the limit passes. The housing amounts in the message are those of the
    // whole return, while the limit used the person's share, which is why the suffix is added for
    // a joint return.
    if (*exempt > room)
        AddErr(errMid, Msg(komunikat::KwotaDochoduZwolnionegoOdPodatku),
               {NumerPola(), straty->PIT36PIT37_DochodPoOdliczeniach->NumerPola(),
                section->PIT36PIT37_OdliczeniaOdDochodu->NumerPola(),
                zwrot->PIT36PIT37_OdsetkiOdKredytu->NumerPola(),
                zwrot->PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu->NumerPola() + JointSuffix(this),
                Amount::fromRaw(room)});
}

void TOdliczeniaOdDochoduOsoby::DoCalculate() {
    TFormulKogoData::DoCalculate();
    // The caption quotes a position number looked up by its path in the PIT/BR annex, so it is set
    // again at each calculation. The child is created without a caption for this reason.
    PIT36_KwKosztKwalifikWykazNaPITBR->SetCaption(
        u"Kwota kosztów kwalifikowanych wykazana w poz. " +
        NumerPolaWgSciezki(u"PITBR.PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG.Kwota") +
        u" załącznika PIT/BR");
}

// The layout matters beyond display. The housing shares recognise their column by comparing
// Parent() with this section, and the second column finds the first one's share by class name
// among its direct children. The checks of the reduction and the exemption also cast their parent
// to this type.
void TOdliczeniaOdDochoduOsoby::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    const std::u16string p = CaptionWord(this);
    PIT36PIT37_OdliczeniaOdDochodu = CreateChild<TPIT36PIT37_OdliczeniaOdDochodu>(
        true, std::u16string(u"Odliczenia od dochodu - wykazane w części: odliczenia od dochodu "
                             u"(przychodu) załącznika PIT/O"));
    PIT36_KwKosztKwalifikWykazNaPITBR = CreateChild<TPIT36_KwKosztKwalifikWykazNaPITBR>();
    PIT36_OdliczZTytKosztKwalifikWRokuPodatk =
        CreateChild<TPIT36_OdliczZTytKosztKwalifikWRokuPodatk>(
            true, std::u16string(u"Odliczenie z tytułu kosztów kwalifikowanych w roku podatkowym"));
    PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8 =
        CreateChild<TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8>(
            true, std::u16string(u"Kwota kosztów kwalifikowanych do odliczenia w latach "
                                 u"następnych zgodnie z art. 26e ust. 8 ustawy"));
    PIT36_DodatkowaObnizkaDochod = CreateChild<TPIT36_DodatkowaObnizkaDochod>(
        true, u"Dodatkowa obniżka - na podstawie rozporządzenia Rady Ministrów z dnia 24 stycznia "
              u"1995 r. (Dz. U. Nr 14, poz. 63, z późn. zm.) - zgodnie z art. 5 ust. 2 ustawy z "
              u"dnia 21 listopada 1996 r. (Dz. U. Nr 137, poz. 638, z późn. zm.) - " +
                  p + u" - w wysokości nieprzekraczającej limitu");
    PIT36_DochodZwolnionyOdPodatku = CreateChild<TPIT36_DochodZwolnionyOdPodatku>(
        true, u"Dochód zwolniony od podatku - na podstawie przepisów wykonawczych do ustawy z dnia "
              u"20 października 1994 r. o specjalnych strefach ekonomicznych (Dz. U. z 2007 r. Nr "
              u"42, poz. 274, z późn. zm.) - " +
                  p + u" - w wysokości nieprzekraczającej limitu");
    // Both persons' sections get these two shares, though on an individually taxed return the
    // second column's stay empty.
    PIT36_ppOdsetkiOdKredytu = CreateChild<TPIT36_ppOdsetkiOdKredytu>(
        true, u"Odsetki od kredytu (pożyczki) mieszkaniowego przypadające na " + p);
    PIT36_ppWydatkiMieszkDoOdliczOdDochodu = CreateChild<TPIT36_ppWydatkiMieszkDoOdliczOdDochodu>(
        true, u"Wydatki mieszkaniowe przypadające na " + p + u" do odliczenia w roku podatkowym");
}

} // namespace vimo
