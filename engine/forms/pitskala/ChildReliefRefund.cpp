/*
 * Works out how much child relief that could not be deducted is paid back with a scale return. One
 * choice decides whether the program or the user fills the section. When the program does, the
 * two-column container writes each column's difference between relief granted and relief deducted
 * in the PIT/O annexes, the entitled field caps their sum at the contributions, and on a PIT-37
 * the closing field adds the overpayment. Two returns in one set read each other's choice and,
 * when the spouses settle separately, the amount already taken, so fixed rules on which return
 * leads keep the values from chasing each other.
 */
#include "engine/forms/pitskala/ChildReliefRefund.h"

#include "engine/core/PositionNumbers.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoChildReliefChoices.h"
#include "engine/forms/pito/PitoChildren.h"
#include "engine/forms/pito/PitoTaxDeductions.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/TaxDue.h"

namespace pitskala {

// The cap never goes below zero, even when the spouse's share has pushed the contributions
// negative. With D1 = 100 and D2 = 50, contributions of 120 give 120 and capped, contributions of
// 200 give 150 and not capped, and contributions of -30 give 0 and capped. Callers empty their
// field beforehand when no relief is left, because this function would answer with a number.
EntitledDifference entitledDifference(KwotaOpt d1, KwotaOpt d2, Kwota contributions) {
    const Kwota d = plain(d1) + plain(d2);
    if (d <= contributions)
        return {d, false};
    return {contributions < 0 ? 0 : contributions, true};
}

} // namespace pitskala

namespace vimo {

using namespace pitskala_nodes;

namespace {

bool RefundCalcPass(const TFormNode* ANode) {
    return ANode->GlobalSettings()->Calculation();
}

// Null when the node does not sit under the section; the callers test for that before they use it.
TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci* RefundSekcja(const TFormNode* ANode) {
    return ANode->FindParent<TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci>();
}

// Empties a value the program wrote; a typed one stays. Either way it is the user's now.
void Zwolnij(TPoleFormularza* AField) {
    if (AField->LastUpdateBy() != lubExternal)
        AField->SetEmpty(true);
    AField->SetIsResultField(false);
}

// Used throughout as the test for a joint return: only then does the second column take part in
// the refund.
bool Joint(TPITSkala* AForm) {
    return AForm->WypelnianiePolMalzonkaDozwolone();
}

// Some scale return of the set (or this form outside a set) has a PIT/O annex.
bool PITOWZestawie(TPITSkala* AForm) {
    TZestawFormularzy* set = AForm->Zestaw();
    if (!set)
        return AForm->VimoO && AForm->VimoO->Count() > 0;
    for (TFormularzKogoData* f : set->KazdyFormularz()) {
        // A set can hold other kinds of forms too, so the cast picks out the scale returns.
        auto* skala = NodeCast<TPITSkala>(f);
        if (skala && skala->VimoO && skala->VimoO->Count() > 0)
            return true;
    }
    return false;
}

// The first scale return of the set filed by the other person.
TPITSkala* DrugiZwrot(TPITSkala* AForm) {
    TZestawFormularzy* set = AForm->Zestaw();
    if (!set)
        return nullptr;
    for (TFormularzKogoData* f : set->KazdyFormularz()) {
        auto* skala = NodeCast<TPITSkala>(f);
        // Comparing the person as well as the pointer passes over a second return of the same
        // person.
        if (skala && skala != AForm && skala->KogoDane() != AForm->KogoDane())
            return skala;
    }
    return nullptr;
}

// The scale returns of the set (the form alone outside a set).
std::vector<TPITSkala*> ZwrotySkali(TPITSkala* AForm) {
    TZestawFormularzy* set = AForm->Zestaw();
    if (!set)
        return {AForm};
    std::vector<TPITSkala*> out;
    for (TFormularzKogoData* f : set->KazdyFormularz())
        if (auto* skala = NodeCast<TPITSkala>(f))
            out.push_back(skala);
    return out;
}

// The child relief the PIT/O annexes of one return grant (entitled) and deduct, in one column.
struct UlgaNaDzieci {
    Amount przyslugujaca;
    Amount odliczona;
};

// The granted relief is summed child by child, while the deducted relief is a single figure per
// annex. An annex with two children granted 1000 and 500 and a deduction of 1200 yields 1500 and
// 1200; further annexes add to both. A return without annexes yields the initial amounts.
UlgaNaDzieci UlgaZwrotu(TPITSkala* AForm, TKogoDane AKolumna) {
    UlgaNaDzieci u;
    if (!AForm->VimoO)
        return u;
    for (int32_t i = 0; i < AForm->VimoO->Count(); ++i) {
        pito::TPITO* annex = AForm->VimoO->PITO(i);
        if (!annex)
            continue;
        for (pito::TPITO_DaneIdentyfikacyjneDziecka* child : annex->Dzieci)
            u.przyslugujaca +=
                child->OdliczeniePIT->GetOdliczeniePIT(AKolumna)->PrzyslugOdliczenie->Value();
        u.odliczona += annex->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(AKolumna)
                           ->UlgaNaDzieci->Value();
    }
    return u;
}

// Entitled or deducted relief in a column, over the scale returns of the person (any person
// when AKogo is kdUndef).
Amount Suma(TPITSkala* AForm, TKogoDane AKogo, TKogoDane AKolumna, bool APrzyslugujaca) {
    // AKogo selects whose returns are read and AKolumna which column inside them; the two are
    // independent, so one person's returns can be asked for the other person's column.
    Amount sum;
    for (TPITSkala* f : ZwrotySkali(AForm))
        if (AKogo == kdUndef || f->KogoDane() == AKogo) {
            const UlgaNaDzieci u = UlgaZwrotu(f, AKolumna);
            sum += APrzyslugujaca ? u.przyslugujaca : u.odliczona;
        }
    return sum;
}

} // namespace

bool UlgaNaDzieciWszystkiePITZnane(TPITSkala* AForm) {
    // Only the first annex is consulted; later ones have no say. A missing annex or an unanswered
    // choice counts as no.
    pito::TPITO* first =
        AForm->VimoO && AForm->VimoO->Count() > 0 ? AForm->VimoO->PITO(0) : nullptr;
    if (!first)
        return false;
    pito::TPITO_pp1UlgaNaDzieci* choice = first->OdliczeniaOdPodatku->pp1UlgaNaDzieci;
    return !choice->Empty() && choice->WszystkiePITZnane->Value();
}

void DodajUwageOZwrocie(TPoleFormularza* AField, Amount ADifference) {
    AField->AddErr(errInfo, Msg(komunikat::UwagaNaZeznaniuWykazanoLacznaKwote));
    (void)ADifference;
}

// ---- choice and differences ----

void TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci::InitializeChilds() {
    TPFEnum::InitializeChilds();
    KwDodatkZwrotUlgaNaDzieciObliczPrzezProgram =
        AddEnum<TKwDodatkZwrotUlgaNaDzieciObliczPrzezProgram>();
    KwDodatkZwrotUlgaNaDzieciObliczSamodzielnie =
        AddEnum<TKwDodatkZwrotUlgaNaDzieciObliczSamodzielnie>();
}

// A couple's two returns end with the same choice: a choice the user made on either return
// carries over to the other; without one, the choice created first leads.
void TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci::DoCalculate() {
    TPFEnum::DoCalculate();
    TPITSkala* form = Form(this);
    TFormulKogoData* column = Column(this);
    // Only the choice in the taxpayer's column of a return is matched with the other return, and
    // only during the calculation pass.
    if (!form || !column || !column->PodatnikOnForm() || !RefundCalcPass(this))
        return;
    TPITSkala* other = DrugiZwrot(form);
    if (!other || !other->DodatkowyZwrotZTytuluUlgiNaDzieci)
        return;
    TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci* source =
        other->DodatkowyZwrotZTytuluUlgiNaDzieci
            ->PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow->Wybor();
    // Read so that a change there brings this choice round again.
    const bool empty = source->Empty();
    const uint8_t value = source->Value();
    (void)source->KwDodatkZwrotUlgaNaDzieciObliczPrzezProgram->Value();
    (void)source->KwDodatkZwrotUlgaNaDzieciObliczSamodzielnie->Value();
    // A locked choice is kept as it stands, so two locked choices may differ.
    if (DeepShortLock() || DeepUserLock())
        return;
    // Between two unlocked choices the lower ID leads. With IDs 40 and 90, number 40 stops here
    // and number 90 copies it; without the test each would copy the other. A locked source skips
    // the comparison and is copied whatever its ID.
    if (!source->DeepShortLock() && !source->DeepUserLock() && source->ID() >= ID())
        return;
    if (empty)
        SetEmpty(true);
    else
        SetValue(value);
    // A copied choice is not marked as a result, so the user can still change it on this return.
    SetIsResultField(false);
}

bool TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci::PrzezProgram() {
    return Empty() || KwDodatkZwrotUlgaNaDzieciObliczPrzezProgram->Value();
}

void TPIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci =
        CreateChild<TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci>();
}

void TPIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPITSkala* form = Form(this);
    TFormulKogoData* column = Column(this);
    TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci* s = RefundSekcja(this);
    if (!form || !column || !s || !CheckAllErrors())
        return;
    const bool first = column->PodatnikOnForm();
    // The second column belongs to joint returns only, so an amount there on any other return is
    // reported.
    if (!first && !Joint(form) && !Empty())
        AddErr(errMid, Msg(komunikat::PozWypelniaSieJedynieWPrzypadku), {NumerPola()});
    // Computed by hand: a relief left over asks for the difference.
    TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci* choice =
        s->PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow->Wybor();
    if (choice->Empty() || choice->PrzezProgram() || Wypelniono())
        return;
    if (!first && !Joint(form))
        return;
    const TKogoDane kolumna = first ? kdPod : kdMal;
    // The first column takes the relief granted by this return's own annexes; the second takes
    // what all the scale returns of this form's person grant in the spouse's column.
    const Amount entitled =
        first ? UlgaZwrotu(form, kdPod).przyslugujaca : Suma(form, form->KogoDane(), kdMal, true);
    // Deductions are taken from every scale return of the set, whoever files it. If 2000 is
    // granted and 700 is deducted here and 800 on the other return, 500 is left and the message
    // appears; a remainder of zero or less stays silent.
    if (entitled - Suma(form, kdUndef, kolumna, false) > Amount())
        AddErr(errLow, Msg(komunikat::NiePodanoKwotyRoznicyMiedzyKwota),
               {std::u16string(first ? u"podatnika" : u"małżonka")});
}

void TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci::CheckErrors() {
    TPFEnum::CheckErrors();
    TPITSkala* form = Form(this);
    TFormulKogoData* column = Column(this);
    if (!form || !column || !column->PodatnikOnForm() || !CheckAllErrors() || !Empty())
        return;
    // Looks at this return alone, column by column. If the first column grants and deducts 1500
    // while the second grants 400 and deducts 100, the 300 left in the second is enough to ask for
    // a choice. Columns are not netted against each other.
    const UlgaNaDzieci u1 = UlgaZwrotu(form, kdPod);
    const UlgaNaDzieci u2 = UlgaZwrotu(form, kdMal);
    if (u1.przyslugujaca - u1.odliczona > Amount() || u2.przyslugujaca - u2.odliczona > Amount())
        AddErr(errLow, Msg(komunikat::NieDokonanoWyboruWPoz), {NumerPola()});
}

void TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    PIT36PIT37_SkladNaUbezpSpoleczIZdrow = CreateChild<TPIT36PIT37_SkladNaUbezpSpoleczIZdrow>(
        true, std::u16string(u"Składki na ubezpieczenia społeczne i zdrowotne"));
    PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod =
        CreateChild<TPIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod>(
            true, std::u16string(u"Różnica między kwotą przysługującego odliczenia a kwotą "
                                 u"odliczoną w zeznaniu podatkowym"));
}

void TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow::InitializeChilds() {
    // The base call has to come first: it builds the two columns that the next statement reaches
    // into.
    TDwieKolumny::InitializeChilds();
    // Only the first column's choice governs the section.
    FKolumny[1]
        ->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod
        ->PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci->SetEnabled(false);
}

TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci*
TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow::Wybor() const {
    // Goes by column position, not by person, so it finds the governing choice on the spouse's
    // form as well. Valid only once the columns and their children have been created.
    return FKolumny[0]
        ->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod
        ->PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci;
}

void TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow::DoCalculate() {
    TDwieKolumny::DoCalculate();
    TPITSkala* form = Form(this);
    if (!form || !RefundCalcPass(this))
        return;
    TPoleFormularza* d1 = FKolumny[0]->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod;
    TPoleFormularza* d2 = FKolumny[1]->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod;
    // When the user computes, amounts the program left behind are cleared and typed ones survive,
    // and both fields become editable.
    if (!Wybor()->PrzezProgram()) {
        Zwolnij(d1);
        Zwolnij(d2);
        return;
    }
    // With no annex in the whole set there is nothing to derive a difference from, so both fields
    // are emptied, typed amounts included.
    if (!PITOWZestawie(form)) {
        d1->SetEmpty(true);
        d2->SetEmpty(true);
        return;
    }
    const TKogoDane q = form->KogoDane();
    // Writes positive differences only. 2000 granted and 1400 deducted gives 600; when all is
    // deducted, or more than was granted, the field is left empty and does not show zero.
    auto difference = [](TPoleFormularza* ADifference, Amount AValue) {
        if (AValue > Amount())
            static_cast<TPFKwotowe*>(ADifference)->SetValue(AValue);
        else
            ADifference->SetEmpty(true);
    };
    difference(d1, Suma(form, q, kdPod, true) - Suma(form, q, kdPod, false));
    // The spouse's column: the relief the taxpayer's returns grant, less what this person's
    // returns deduct (the same returns on the taxpayer's own form).
    if (Joint(form))
        difference(d2, Suma(form, kdPod, kdMal, true) - Suma(form, q, kdMal, false));
    else
        d2->SetEmpty(true);
}

// ---- entitled difference ----

void TPIT36PIT37_ppPrzyslugKwRoznicy::DoCalculate() {
    // Brings in the amount the spouse takes on a separate return, which the entitled field then
    // subtracts from the contributions. Nothing is done outside a set or outside the calculation
    // pass.
    TKwota2Nieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci* s = RefundSekcja(this);
    TZestawFormularzy* set = form ? form->Zestaw() : nullptr;
    if (!form || !s || !set || !RefundCalcPass(this))
        return;
    const bool program =
        s->PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow->Wybor()->PrzezProgram();
    // A joint or still undefined settlement leaves the field as it is; on a joint return
    // CheckErrors reports an amount found here.
    if (set->_IsRodzajRozliczenia(TEnumRodzajRozliczenia::rroMalzonkowRazem) ||
        set->_IsRodzajRozliczenia(TEnumRodzajRozliczenia::rroUndefined))
        return;
    if (!program) {
        Zwolnij(this);
        return;
    }
    if (set->_IsRodzajRozliczenia(TEnumRodzajRozliczenia::rroMalzonkowOsobno)) {
        if (TPITSkala* other = DrugiZwrot(form)) {
            // Copies the spouse's final entitled amount, after its cap. The nullable form carries
            // an empty field over as empty, not as zero.
            auto* p = other->DodatkowyZwrotZTytuluUlgiNaDzieci->PIT36PIT37_PrzyslugKwRoznicy;
            SetNullableValue(p->NullableValue());
            return;
        }
    }
    // Reached when there is no spouse's return to copy from. If the first annex says all returns
    // are known, the spouse's share is zero; otherwise the field is handed to the user to fill in.
    if (UlgaNaDzieciWszystkiePITZnane(form))
        SetValue(Amount());
    else
        Zwolnij(this);
}

void TPIT36PIT37_ppPrzyslugKwRoznicy::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPITSkala* form = Form(this);
    TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci* s = RefundSekcja(this);
    if (!form || !s)
        return;
    if (Joint(form)) {
        if (!Empty())
            AddErr(errMid, Msg(komunikat::PozNieWypelniaSieWPrzypadkuWybrania), {NumerPola()});
        return;
    }
    auto* persons = s->PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow;
    TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci* choice = persons->Wybor();
    TZestawFormularzy* set = form->Zestaw();
    // The amount is asked for only when the program computes and the annex does not already settle
    // it, since in that case DoCalculate writes zero.
    if (set && CheckAllErrors() && choice->PrzezProgram() && !UlgaNaDzieciWszystkiePITZnane(form)) {
        auto* c1 = persons->GetDodatkowyZwrotZTytuluUlgiNaDzieci(kdPod);
        auto* c2 = persons->GetDodatkowyZwrotZTytuluUlgiNaDzieci(kdMal);
        // The spouse's amount matters only if this return has relief left over and there are
        // contributions to pay it from; with either at zero the result would be the same without
        // it.
        const bool asked =
            c1->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->Value() > Amount() &&
            c1->PIT36PIT37_SkladNaUbezpSpoleczIZdrow->Value() +
                    c2->PIT36PIT37_SkladNaUbezpSpoleczIZdrow->Value() >
                Amount();
        if (set->_IsRodzajRozliczenia(TEnumRodzajRozliczenia::rroMalzonkowOsobno)) {
            // The spouse's own return in the set brings the amount itself.
            if (asked && Empty() &&
                !set->PITSkalaWKtorymPodatnikWykazujeSwojeDane(
                    TZestawFormularzy::Malzonek(form->KogoDane())))
                AddErr(errLow, Msg(komunikat::NiePodanoPrzyslugujacejKwotyRoznicy));
        } else if (asked && !Wypelniono()) {
            AddErr(errLow, Msg(komunikat::NiePodanoPrzyslugujacejKwotyRoznicyZ));
        }
    }
    // When the user computes the section, this field has no part in it. DoCalculate clears only
    // amounts the program wrote, so a typed one stays and is reported here.
    if (!choice->Empty() && choice->KwDodatkZwrotUlgaNaDzieciObliczSamodzielnie->Value() &&
        !Empty())
        AddErr(errLow, Msg(komunikat::PozNieWypelniaSieWPrzypadkuZaznaczenia),
               {NumerPola(), choice->NumerPola()});
}

void TPIT36PIT37_PrzyslugKwRoznicy::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PIT36PIT37_ppPrzyslugKwRoznicy = CreateChild<TPIT36PIT37_ppPrzyslugKwRoznicy>();
}

// Computes the amount paid back. Each path past the null check ends in finish(), which marks the
// field as a result exactly when the program computes; a new early return has to call it too.
void TPIT36PIT37_PrzyslugKwRoznicy::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci* s = RefundSekcja(this);
    if (!form || !s)
        return;
    auto* persons = s->PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow;
    auto* c1 = persons->GetDodatkowyZwrotZTytuluUlgiNaDzieci(kdPod);
    auto* c2 = persons->GetDodatkowyZwrotZTytuluUlgiNaDzieci(kdMal);
    TPFKwotowe* d1 = c1->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod;
    TPFKwotowe* d2 = c2->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod;
    TPFKwotowe* s1 = c1->PIT36PIT37_SkladNaUbezpSpoleczIZdrow;
    TPFKwotowe* s2 = c2->PIT36PIT37_SkladNaUbezpSpoleczIZdrow;
    const bool program = persons->Wybor()->PrzezProgram();
    // Drops the amount of the previous run so that a stale one cannot outlast a change of the
    // choice or of the inputs.
    if (LastUpdateBy() != lubExternal)
        Zwolnij(this);
    auto finish = [this, program] { SetIsResultField(program); };
    if (!program) {
        // The reminder is held back during the calculation pass and appears only if a difference
        // was entered while the entitled amount is still empty.
        if (CheckAllErrors() && !RefundCalcPass(this) && (!d1->Empty() || !d2->Empty()) && Empty())
            AddErr(errLow, Msg(komunikat::BrakPrzyslugujacejKwotyRoznicy));
        finish();
        return;
    }
    pitskala::Kwota contributions = s1->Value().raw + s2->Value().raw;
    // A joint return covers both spouses, so both differences and both contributions count and no
    // share is subtracted. Differences of 700 and 300 against contributions of 600 and 250 give
    // 850, with the notice that the amount was cut down from 1000.
    if (Joint(form)) {
        // Without this exit entitledDifference would return 0 and the field would show zero where
        // it should be empty.
        if (d1->Value().raw + d2->Value().raw <= 0) {
            SetEmpty(true);
            finish();
            return;
        }
        const auto r = pitskala::entitledDifference(K(d1), K(d2), contributions);
        SetNullableValue(A(r.value));
        if (r.capped)
            AddErr(errInfo, Msg(komunikat::WPozSkorygowanoPrzyslugujacaKwote),
                   {NumerPola(), s1->NumerPola(), s2->NumerPola()});
        finish();
        return;
    }
    // On a return that is not joint the first column alone decides whether anything is refundable;
    // the program leaves the second difference empty there.
    if (d1->Value().raw <= 0) {
        SetEmpty(true);
        finish();
        return;
    }
    TZestawFormularzy* set = form->Zestaw();
    // When the spouses settle separately and both returns are in the set, the taxpayer's return
    // draws on the contributions first.
    const bool ownShareFirst =
        form->KogoDane() == kdPod && set &&
        set->_IsRodzajRozliczenia(TEnumRodzajRozliczenia::rroMalzonkowOsobno) &&
        set->IstniejaDwaFormularzePITSkala();
    TPFKwotowe* e = PIT36PIT37_ppPrzyslugKwRoznicy;
    // The leading return must not read the spouse's amount, because that amount is itself computed
    // from this one. Say contributions are 1000 on both returns, the taxpayer has 900 left and the
    // spouse 500: the taxpayer gets 900, and the spouse's return has 1000 - 900 = 100 to draw on
    // and gets 100.
    if (!ownShareFirst)
        contributions -= e->Value().raw;
    const auto r = pitskala::entitledDifference(K(d1), K(d2), contributions);
    SetNullableValue(A(r.value));
    // Two notices tell the cases apart. Contributions of 300 less a spouse's share of 200 leave a
    // cap of 100 and the ordinary notice; a share of 450 leaves -150, so the amount becomes 0 and
    // the second notice explains that the shares together exceed the contributions.
    if (r.capped && contributions >= 0)
        AddErr(errInfo, Msg(komunikat::WPozSkorygowanoPrzyslugujacaKwoteRoznicy),
               {NumerPola(), s1->NumerPola(), s2->NumerPola(), e->NumerPola()});
    else if (r.capped)
        AddErr(errInfo, Msg(komunikat::WPozSkorygowanoKwoteDo000SumaKwot),
               {NumerPola(),
                NumerPolaWgSciezki(u"PIT36.PIT36PIT37.PIT36PIT37_PrzyslugKwRoznicy.Kwota"),
                NumerPolaWgSciezki(u"PIT37.PIT36PIT37.PIT36PIT37_PrzyslugKwRoznicy.Kwota"),
                s1->NumerPola(), s2->NumerPola()});
    finish();
}

// ---- closing amounts ----

void TPIT37_LacznaKwZwrotu::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci* s = RefundSekcja(this);
    if (!form || !s)
        return;
    // The total exists on a PIT-37 only; emptying it keeps an old amount from staying behind when
    // the return becomes a PIT-36.
    if (!Pit37(form)) {
        SetEmpty(true);
        return;
    }
    // An overpayment of 500 and an entitled difference of 300 make a total of 800.
    SetValue(form->ObliczenieZobowiazaniaPodatkowego->PIT37_Nadplata->Value() +
             s->PIT36PIT37_PrzyslugKwRoznicy->Value());
}

void TPIT37_LacznaKwZwrotu::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPITSkala* form = Form(this);
    TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci* s = RefundSekcja(this);
    if (!form || !s || !Pit37(form))
        return;
    const Amount p = s->PIT36PIT37_PrzyslugKwRoznicy->Value();
    // The notice is tied to the difference: a total that consists of the overpayment alone does
    // not get it.
    if (Value() > Amount() && p > Amount())
        DodajUwageOZwrocie(this, p);
}

void TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci::InitializeChilds() {
    TFormNode::InitializeChilds();
    TPITSkala* form = Form(this);
    // The person whose data the section opens with; without a form it falls back to the taxpayer.
    const TKogoDane own = form && form->KogoDane() == kdMal ? kdMal : kdPod;
    PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow =
        CreateChild<TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow>(true, std::u16string(),
                                                                          true, own);
    PIT36PIT37_PrzyslugKwRoznicy = CreateChild<TPIT36PIT37_PrzyslugKwRoznicy>(
        true, std::u16string(u"Przysługująca kwota różnicy"));
    PIT37_LacznaKwZwrotu =
        CreateChild<TPIT37_LacznaKwZwrotu>(true, std::u16string(u"Łączna kwota zwrotu"));

    // The captions quote position numbers, so they can be built only after the fields above have
    // been created.
    auto* persons = PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow;
    // Spans from the taxpayer's difference to the entitled amount, for instance "Kwoty w poz. 10 -
    // 14"; both items of the choice start with it.
    const std::u16string range =
        u"Kwoty w poz. " +
        persons->GetDodatkowyZwrotZTytuluUlgiNaDzieci(kdPod)
            ->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->NumerPola() +
        u" - " + PIT36PIT37_PrzyslugKwRoznicy->NumerPola();
    const std::u16string automatic =
        range + u" będą obliczone automatycznie na podstawie danych z dołączonego(-ych) "
                u"załącznika(-ów) - dotyczy sytuacji gdy oboje małżonkowie byli rodzicami, "
                u"opiekunami prawnymi, rodzicami zastępczymi wszystkich dzieci wymienionych w "
                u"części E na PIT/O przez cały rok podatkowy i pozostawali w związku małżeńskim "
                u"przez cały rok podatkowy (także w sytuacji gdy podatnik zawarł związek "
                u"małżeński przed rozpoczęciem roku podatkowego a jego małżonek zmarł w trakcie "
                u"roku podatkowego)";
    // Both columns get the captions, although the second column's choice is disabled.
    for (TKogoDane k : {kdPod, kdMal}) {
        auto* choice = persons->GetDodatkowyZwrotZTytuluUlgiNaDzieci(k)
                           ->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod
                           ->PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci;
        choice->KwDodatkZwrotUlgaNaDzieciObliczPrzezProgram->SetCaption(automatic);
        choice->KwDodatkZwrotUlgaNaDzieciObliczSamodzielnie->SetCaption(
            range + u" będą obliczone samodzielnie - dotyczy pozostałych sytuacji");
    }
    // Since the automatic caption begins with the range, cutting it to the range's length gives
    // the range back, and a shortened ending replaces the long explanation.
    PIT36PIT37_PrzyslugKwRoznicy->PIT36PIT37_ppPrzyslugKwRoznicy->SetCaption(
        u"Przysługująca kwota różnicy z odrębnego PIT-36 / PIT-37 małżonka (dotyczy przypadku gdy "
        u"w poz. " +
        persons->Wybor()->NumerPola() + u" wybrano \"" + automatic.substr(0, range.size()) +
        u" będą obliczone automatycznie na podstawie danych ...\")");
}

void TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci::DoCalculate() {
    TFormNode::DoCalculate();
    TPITSkala* form = Form(this);
    if (!form)
        return;
    const bool pit37 = Pit37(form);
    // Switched only on an actual change, so recalculating with the same form kind leaves the
    // field's state untouched.
    if (PIT37_LacznaKwZwrotu->Enabled() != pit37)
        PIT37_LacznaKwZwrotu->SetEnabled(pit37);
}

} // namespace vimo
