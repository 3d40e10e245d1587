/*
 * Runs as a child node of a form set and, for the taxpayer and then the spouse, fills fields of
 * the first PIT-36 or PIT-37 found for that person. It sets the PIT/D and PIT-2K annex counts and
 * carries three housing deductions from a PIT/D into the return. For each deduction it clears the
 * earlier result, chooses a source amount from the return's own annex or from one on another form
 * of the set, and writes it, the interest only up to a limit. PrzeliczGeneratorZestawu marks the
 * node for another calculation.
 */
#include "engine/forms/pitskala/MiniGenerator.h"

#include "engine/core/NodeCast.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/IncomeDeductions.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/PITSkalaStandIns.h"
#include "engine/forms/pitskala/PitdMarksAndSignatures.h"
#include "engine/forms/pitskala/TaxDeductions.h"

#include <optional>

namespace vimo {

using namespace pitskala_nodes;

namespace {

TFormulDataList* ListaPITD(TFormularzKogoData* AForm) {
    return AForm ? AForm->ListaPITD() : nullptr;
}

TPITD* PierwszyPITD(TFormularzKogoData* AForm) {
    TFormulDataList* list = ListaPITD(AForm);
    // Only the first annex of the list is ever read; a missing list, an empty one and a first item
    // of another type all give nullptr.
    return list && list->Count() > 0 ? NodeCast<TPITD>(list->GetItem(0)) : nullptr;
}

bool JestPIT28(const TFormNode* ANode) {
    return ANode->ClassName() == u"TPIT28";
}

// The first PIT/D of the person's first PIT-28 (APIT28) or PIT-36/PIT-37 that carries one.
TPITD* PITDOsoby(TZestawFormularzy* ASet, TKogoDane AKogo, bool APIT28) {
    for (TFormularzKogoData* f : ASet->Formularze()) {
        const bool kind = APIT28 ? JestPIT28(f) : TZestawFormularzy::IsPITSkala(f);
        if (kind && f->KogoDane() == AKogo)
            if (TPITD* annex = PierwszyPITD(f))
                return annex;
    }
    return nullptr;
}

// The three housing deductions: 1 credit interest, 2 acquired rights, 3 from the tax.
enum class Rodzaj { Odsetki, PrawaNabyte, OdPodatku };

TPFKwotowe* SumaPITD(TPITD* P, Rodzaj ARodzaj) {
    switch (ARodzaj) {
    case Rodzaj::Odsetki:
        return P->PITD_OdliczOdDoch_Odsetki_PIT36PIT37;
    case Rodzaj::PrawaNabyte:
        return P->PITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37;
    case Rodzaj::OdPodatku:
        // The deduction from the tax leaves the switch for the final return, so every path gives a
        // field. KwotaOsoby and Cel are built the same way.
        break;
    }
    return P->PITD_OdliczOdPod_PIT36PIT37;
}

TPFKwotowe* KwotaOsoby(TPITD* P, TKogoDane AKolumna, Rodzaj ARodzaj) {
    TPITD_DaneOsobyFizycznej* o = P->PITD_DaneMalzonkow->GetDaneOsobyFizycznej(AKolumna);
    switch (ARodzaj) {
    case Rodzaj::Odsetki:
        return o->PITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37;
    case Rodzaj::PrawaNabyte:
        return o->PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37;
    case Rodzaj::OdPodatku:
        break;
    }
    return o->PITD_KwotaOdliczOdPod_PIT36PIT37;
}

// The annex splits the kind between the spouses.
bool PokazujeKwotyOsob(TPITD* P, Rodzaj ARodzaj) {
    // One filled column is enough. With the taxpayer's amount empty and the spouse's 500, the
    // annex counts as split, and a caller asking for the taxpayer's column gets the empty field.
    return !KwotaOsoby(P, kdPod, ARodzaj)->Empty() || !KwotaOsoby(P, kdMal, ARodzaj)->Empty();
}

// Needs both deduction sections of the return to exist; PrzeniesOdliczeniaMieszkaniowe checks them
// before calling.
TPITSkala_GeneratorCalcs* Cel(TPITSkala* R, Rodzaj ARodzaj) {
    switch (ARodzaj) {
    case Rodzaj::Odsetki:
        return OdliczeniaZwrotu(R)->PIT36PIT37_OdsetkiOdKredytu;
    case Rodzaj::PrawaNabyte:
        return OdliczeniaZwrotu(R)->PIT36PIT37_OdliczeniaMieszkanioweOdDochodu;
    case Rodzaj::OdPodatku:
        break;
    }
    return R->OdliczeniaOdPodatku->PIT36PIT37_OdliczeniaMieszkanioweOdPodatku;
}

// The amount of the kind the return takes, or nothing to carry.
struct Zrodlo {
    TPFKwotowe* kwota = nullptr;
};

Zrodlo WybierzZrodlo(TPITSkala* R, TZestawFormularzy* ASet, Rodzaj ARodzaj) {
    // The return's own PIT/D comes first, and the marks below are read only without one. The total
    // is taken when the spouse's fields may be filled or the annex shows no split; otherwise only
    // the taxpayer's column counts.
    if (TPITD* P = PierwszyPITD(R)) {
        if (R->WypelnianiePolMalzonkaDozwolone() || !PokazujeKwotyOsob(P, ARodzaj))
            return {SumaPITD(P, ARodzaj)};
        return {KwotaOsoby(P, kdPod, ARodzaj)};
    }
    auto* who = FormPart<TPIT36PIT37_ZalacznikPITDDolacza>(R);
    auto* code = FormPart<TPIT36PIT37_KodFormularzaDlaPITD>(R);
    if (!who || !code)
        return {};
    // This mark is tested before the spouse's and ends the search either way: if the person has no
    // PIT-28 with a PIT/D, the spouse's forms are not tried.
    if (who->Podatnik->Value()) {
        if (!code->PIT28->Value())
            return {};
        TPITD* P = PITDOsoby(ASet, R->KogoDane(), true);
        if (!P)
            return {};
        return {PokazujeKwotyOsob(P, ARodzaj) ? KwotaOsoby(P, kdPod, ARodzaj)
                                              : SumaPITD(P, ARodzaj)};
    }
    if (!who->Malzonek->Value())
        return {};
    const TKogoDane other = TZestawFormularzy::Malzonek(R->KogoDane());
    TPITD* P = nullptr;
    if (code->PIT28->Value())
        P = PITDOsoby(ASet, other, true);
    // The spouse's PIT-28 is preferred; a PIT-36 or PIT-37 is searched only when that gave no
    // annex. Either of the two marks accepts both kinds of return.
    if (!P && (code->PIT37->Value() || code->PIT36->Value()))
        P = PITDOsoby(ASet, other, false);
    // Without the split the spouse's annex gives this return nothing.
    if (!P || !PokazujeKwotyOsob(P, ARodzaj))
        return {};
    // On the spouse's annex the columns are swapped: the person of this return stands there as the
    // spouse, hence kdMal.
    return {KwotaOsoby(P, kdMal, ARodzaj)};
}

} // namespace

void TMiniGenerator::DoCalculate() {
    TFormNode::DoCalculate();
    PrzetworzPITSkala(kdPod);
    PrzetworzPITSkala(kdMal);
}

void TMiniGenerator::PrzetworzPITSkala(TKogoDane AKogo) {
    auto* set = NodeParent<TZestawFormularzy>(this);
    if (!set)
        return;
    TPITSkala* R = nullptr;
    // A failed cast leaves R null and the search goes on, so other forms of the same person are
    // passed over.
    for (TFormularzKogoData* f : set->Formularze())
        if (f->KogoDane() == AKogo && (R = NodeCast<TPITSkala>(f)))
            break;
    if (!R)
        return;
    UstawIloscPITD(R);
    UstawIloscPIT2K(R);
    PrzeniesOdliczeniaMieszkaniowe(R);
}

void TMiniGenerator::UstawIloscPITD(TPITSkala* R) {
    auto* field = FormPart<TPIT36PIT37_IloscPITD>(R);
    if (!field || !R->VimoD)
        return;
    // Any non-empty list gives 1, whatever its length; an empty list clears the field, so no old
    // count stays behind.
    if (R->VimoD->Count() > 0)
        field->SetValue(1);
    else
        field->SetEmpty(true);
}

void TMiniGenerator::UstawIloscPIT2K(TPITSkala* R) {
    auto* field = FormPart<TPIT36PIT37_IloscPIT2K>(R);
    if (!field || !R->Vimo2K)
        return;
    if (R->Vimo2K->Count() > 0)
        field->SetValue(1);
    else
        field->SetEmpty(true);
}

void TMiniGenerator::PrzeniesOdliczeniaMieszkaniowe(TPITSkala* R) {
    auto* set = NodeParent<TZestawFormularzy>(this);
    if (!set || !OdliczeniaZwrotu(R) || !R->OdliczeniaOdPodatku)
        return;
    const bool anyPITD = set->PITDExist();
    for (Rodzaj rodzaj : {Rodzaj::Odsetki, Rodzaj::PrawaNabyte, Rodzaj::OdPodatku}) {
        TPITSkala_GeneratorCalcs* target = Cel(R, rodzaj);
        // A value the program wrote earlier goes; a typed one stays for the write below, which
        // follows the locks of the field.
        if (target->LastUpdateBy() != lubExternal)
            target->SetEmpty(true);
        // The flag follows the whole set, not the source chosen below: a PIT/D on one form also
        // marks the fields of a return that takes nothing from it.
        target->SetIsResultField(anyPITD);
        const Zrodlo z = WybierzZrodlo(R, set, rodzaj);
        // With no source the target stays as the clearing above left it: empty, or with the typed
        // value.
        if (!z.kwota)
            continue;
        if (rodzaj != Rodzaj::Odsetki) {
            target->SetNullableValue(z.kwota->NullableValue());
            continue;
        }
        // The interest relief reaches no further than the income left after the deductions.
        auto* straty = FormPart<TOdliczeniaOdDochoduStratMalzonkow>(R);
        auto* odliczenia = FormPart<TOdliczeniaOdDochoduMalzonkow>(R);
        TPFKwotowe* dochod1 = straty->GetDochody(kdPod)->PIT36PIT37_DochodPoOdliczeniach;
        TPFKwotowe* dochod2 = straty->GetDochody(kdMal)->PIT36PIT37_DochodPoOdliczeniach;
        TPFKwotowe* odl1 = odliczenia->GetDochody(kdPod)->PIT36PIT37_OdliczeniaOdDochodu;
        TPFKwotowe* odl2 = odliczenia->GetDochody(kdMal)->PIT36PIT37_OdliczeniaOdDochodu;
        // Both persons' columns enter the limit. Incomes of 30000 and 10000 with deductions of
        // 5000 and 2000 leave 33000: interest of 35000 is cut to 33000 and reported, while exactly
        // 33000 is carried unchanged and without a message.
        const Amount limit = dochod1->Value() + dochod2->Value() - (odl1->Value() + odl2->Value());
        if (z.kwota->Value() > limit) {
            target->SetValue(limit);
            target->AddErr(errInfo, Msg(komunikat::SkorygowanoKwoteWPozDoWysokosciSumy),
                           {target->NumerPola(), dochod1->NumerPola(), dochod2->NumerPola(),
                            odl1->NumerPola(), odl2->NumerPola()});
        } else {
            target->SetNullableValue(z.kwota->NullableValue());
        }
    }
}

namespace {

void UtworzGenerator(TZestawFormularzy& ASet) {
    ASet.CreateChild<TMiniGenerator>(true, std::u16string())->SetSysObject(true);
}

} // namespace

void RejestrujGeneratorZestawu() {
    // Hands over the function that adds a generator to a set. The generator has to be a child of
    // the set, because its calculation finds the forms through that parent.
    RegisterRozszerzenieZestawu(&UtworzGenerator);
}

void PrzeliczGeneratorZestawu(TFormNode* ANode) {
    auto* set = ANode ? NodeParent<TZestawFormularzy>(ANode) : nullptr;
    if (!set)
        return;
    // Looks only at direct children, where UtworzGenerator puts the node, and just marks it; the
    // amounts change when the node is next calculated.
    for (int32_t i = 0; i < set->ChildCount(); ++i)
        if (auto* generator = NodeCast<TMiniGenerator>(set->GetChilds(i)))
            generator->SetToCalculate(true);
}

} // namespace vimo
