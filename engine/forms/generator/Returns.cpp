/*
 * Maps a PIT-28 or a PIT-36/PIT-37 onto one record of pointers, so that steps linking a PIT/D can
 * work without asking which return they hold. The two builders fill the record from the form's own
 * nodes. It copies no values, so it is usable only while that form exists. The lookups pick a
 * person's return out of the set, and the clearing helpers empty single fields whose value no
 * longer applies.
 */
#include "engine/forms/generator/Returns.h"

#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pitskala/AnnexCounts.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/HousingCarryOver.h"
#include "engine/forms/pitskala/IncomeDeductions.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/PitdMarksAndSignatures.h"
#include "engine/forms/pitskala/TaxDeductions.h"

namespace vimo::generator {

using namespace pitskala_nodes;

TKogoDane Zeznanie::Kogo() const {
    return form->KogoDane();
}

// A return without a PIT/D list and one with an empty list give the same answer.
bool Zeznanie::MaWlasnyPITD() const {
    return listaPITD && listaPITD->Count() > 0;
}

TPITD* Zeznanie::PierwszyPITD() const {
    return MaWlasnyPITD() ? NodeCast<TPITD>(listaPITD->GetItem(0)) : nullptr;
}

Zeznanie ZeznaniePIT28(TPIT28* AForm) {
    Zeznanie z;
    z.form = AForm;
    z.pit28 = true;
    z.p28 = AForm;
    z.listaPITD = AForm->PIT28_VimoD;
    z.lista2K = AForm->PIT28_Vimo2K;
    z.iloscPITD = AForm->PIT28_IloscPITD;
    z.iloscPIT2K = AForm->PIT28_IloscPIT2K;
    z.dolacza = AForm->PIT28_ZalacznikPITDDolacza;
    z.dolaczaPodatnik = AForm->PIT28_ZalacznikPITDDolacza->Podatnik;
    z.dolaczaMalzonek = AForm->PIT28_ZalacznikPITDDolacza->Malzonek;
    z.kod = AForm->PIT28_KodFormularzaDlaPITD;
    // Both builders use the order PIT-28, PIT-36, PIT-37, so an index into kodPozycje means the
    // same box for either return.
    z.kodPozycje = {AForm->PIT28_KodFormularzaDlaPITD->PIT28,
                    AForm->PIT28_KodFormularzaDlaPITD->PIT36,
                    AForm->PIT28_KodFormularzaDlaPITD->PIT37};
    z.numerIDMalzonka = AForm->PIT28_ppNumerIDMalzonka;
    z.imieNazwiskoMalzonka = AForm->PIT28_ppImieNazwiskoMalzonka;
    z.usMalzonka = AForm->PIT28_ppUSMalzonka;
    // Cel() indexes this array with the numeric value of Rodzaj, so the order must follow the
    // enum: Rodzaj::OdPodatku is 2 and must find the deduction from the tax in the third place.
    z.cele = {AForm->PIT28_UlgaOdsetkowa, AForm->PIT28_OdliczeniaMieszkanioweOdPrzychodu,
              AForm->PIT28_OdliczeniaMieszkanioweOdRyczaltu};
    return z;
}

Zeznanie ZeznaniePITSkala(TPITSkala* AForm) {
    Zeznanie z;
    z.form = AForm;
    z.skala = AForm;
    z.listaPITD = AForm->VimoD;
    z.lista2K = AForm->Vimo2K;
    z.iloscPITD = FormPart<TPIT36PIT37_IloscPITD>(AForm);
    z.iloscPIT2K = FormPart<TPIT36PIT37_IloscPIT2K>(AForm);
    // The box pointers are read through the part, so they are taken only when the lookup finds it;
    // otherwise all three keep their nullptr defaults.
    if (auto* who = FormPart<TPIT36PIT37_ZalacznikPITDDolacza>(AForm)) {
        z.dolacza = who;
        z.dolaczaPodatnik = who->Podatnik;
        z.dolaczaMalzonek = who->Malzonek;
    }
    if (auto* code = FormPart<TPIT36PIT37_KodFormularzaDlaPITD>(AForm)) {
        z.kod = code;
        z.kodPozycje = {code->PIT28, code->PIT36, code->PIT37};
    }
    if (auto* spouse = FormPart<TPIT36PIT37_InforOZalacznikachDaneMalzonka>(AForm)) {
        z.numerIDMalzonka = spouse->PIT36PIT37_NumerIDMalzonka;
        z.imieNazwiskoMalzonka = spouse->PIT36PIT37_ppImieNazwiskoMalzonka;
        z.usMalzonka = spouse->PIT36PIT37_ppUSMalzonka;
    }
    // The three targets are set together or not at all: if either deduction block is absent, Cel()
    // gives nullptr for each Rodzaj.
    if (TOdliczeniaOdDochodu* odl = OdliczeniaZwrotu(AForm); odl && AForm->OdliczeniaOdPodatku)
        z.cele = {odl->PIT36PIT37_OdsetkiOdKredytu, odl->PIT36PIT37_OdliczeniaMieszkanioweOdDochodu,
                  AForm->OdliczeniaOdPodatku->PIT36PIT37_OdliczeniaMieszkanioweOdPodatku};
    return z;
}

bool JestPIT28(const TFormNode* ANode) {
    return ANode && ANode->ClassName() == u"TPIT28";
}

TPITD* PierwszyPITD(TFormularzKogoData* AForm) {
    TFormulDataList* list = AForm ? AForm->ListaPITD() : nullptr;
    return list && list->Count() > 0 ? NodeCast<TPITD>(list->GetItem(0)) : nullptr;
}

namespace {

bool JestRodzaju(const TFormNode* ANode, bool APIT28) {
    return APIT28 ? JestPIT28(ANode) : TZestawFormularzy::IsPITSkala(ANode);
}

} // namespace

// The PIT/D test is part of the search condition, so a matching return with an empty list is
// passed over and the search goes on to the person's next one.
TFormularzKogoData* FormularzZPITD(TZestawFormularzy* ASet, TKogoDane AKogo, bool APIT28) {
    return ASet->ZnajdzFormularz([AKogo, APIT28](TFormularzKogoData* f) {
        return JestRodzaju(f, APIT28) && f->KogoDane() == AKogo && PierwszyPITD(f);
    });
}

TFormularzKogoData* PierwszyFormularz(TZestawFormularzy* ASet, TKogoDane AKogo, bool APIT28) {
    return ASet->ZnajdzFormularz([AKogo, APIT28](TFormularzKogoData* f) {
        return JestRodzaju(f, APIT28) && f->KogoDane() == AKogo;
    });
}

void WyczyscWynik(TPoleFormularza* AField) {
    if (!AField || !AField->IsResultField())
        return;
    // A value the calculation may not change (typed, or given from outside) stands: a rule
    // that has nothing for the position any more only gives up its marks. Emptying it would be
    // a write held off, told as "niezgodna z obliczoną" where nothing is computed.
    const bool held = (AField->ShortLock() || AField->CalcLock()) && !AField->HasUserSumatorItems();
    if (!held)
        AField->SetEmpty(true);
    AField->SetIsResultField(false);
    // A choice field carries result marks on its items as well as on itself, so both levels are
    // reset, even when a held value was left in place.
    if (auto* choice = NodeCast<TPFEnum>(AField))
        for (int32_t i = 0; i < choice->EnumCount(); ++i)
            choice->GetItems(i)->SetIsResultField(false);
}

// Decides by who wrote last, not by the result mark: a value last set with lubExternal stays, and
// the marks are not touched here.
void WyczyscNiewpisane(TPoleFormularza* AField) {
    if (AField && AField->LastUpdateBy() != lubExternal)
        AField->SetEmpty(true);
}

} // namespace vimo::generator
