/*
 * Decides whether a PIT/D annex stands behind a return and warns about housing amounts
 * accordingly. The search starts with the return's own annexes and, failing that, follows the
 * marks on the return to another form of the same set, filed by the taxpayer or the spouse. The
 * comparison message relies on that full search. The error checks of the two housing deductions
 * run the base checks first, then look at the return's own annexes and marks without searching
 * other forms.
 */
#include "engine/forms/pitskala/HousingCarryOver.h"

#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/PitdMarksAndSignatures.h"

namespace vimo {

using namespace pitskala_nodes;

namespace {

// A missing form or a missing annex list counts as having no PIT/D, so callers need no null check
// of their own.
bool MaPITD(TFormularzKogoData* AForm) {
    TFormulDataList* list = AForm ? AForm->ListaPITD() : nullptr;
    return list && list->Count() > 0;
}

// The first form of the person that is a PIT-28 (APIT28) or a PIT-36/PIT-37 and carries a PIT/D.
bool OsobaMaPITD(TZestawFormularzy* ASet, TKogoDane AKogo, bool APIT28) {
    if (!ASet)
        return false;
    for (TFormularzKogoData* f : ASet->KazdyFormularz()) {
        const bool kind = APIT28 ? f->ClassName() == u"TPIT28" : TZestawFormularzy::IsPITSkala(f);
        if (kind && f->KogoDane() == AKogo && MaPITD(f))
            return true;
    }
    return false;
}

// "Kwotę %s wpisuje się na załączniku PIT/D..." for a typed amount without a PIT/D in sight.
void SprawdzWpisanaBezPITD(TPITSkala_GeneratorCalcs* AField, std::u16string_view AKwota) {
    TPITSkala* form = Form(AField);
    if (!form || AField->LastUpdateBy() != lubExternal || AField->Empty())
        return;
    if (MaPITD(form))
        return;
    auto* who = FormPart<TPIT36PIT37_ZalacznikPITDDolacza>(AField);
    // Either mark is enough to stay silent: it says the annex was attached elsewhere, and whether
    // that form exists in the set is not checked here.
    if (!who || who->Podatnik->Value() || who->Malzonek->Value())
        return;
    AField->AddErr(errMid, Msg(komunikat::KwoteWpisujeSieNaZalacznikuPIT),
                   {std::u16string(AKwota), who->NumerPola()});
}

} // namespace

bool PITDZaZeznaniem(TPITSkala* AForm) {
    if (MaPITD(AForm))
        return true;
    auto* who = FormPart<TPIT36PIT37_ZalacznikPITDDolacza>(AForm);
    auto* code = FormPart<TPIT36PIT37_KodFormularzaDlaPITD>(AForm);
    if (!who || !code)
        return false;
    TZestawFormularzy* set = AForm->Zestaw();
    const TKogoDane own = AForm->KogoDane();
    // The taxpayer's mark settles the answer before the spouse's is read. With it only a PIT-28 of
    // the same person counts, because this return's own annexes were already tried above.
    if (who->Podatnik->Value())
        return code->PIT28->Value() && OsobaMaPITD(set, own, true);
    if (!who->Malzonek->Value())
        return false;
    const TKogoDane other = TZestawFormularzy::Malzonek(own);
    if (code->PIT28->Value())
        return OsobaMaPITD(set, other, true);
    return (code->PIT37->Value() || code->PIT36->Value()) && OsobaMaPITD(set, other, false);
}

std::unique_ptr<TError> TPITSkala_GeneratorCalcs::ValueNotEqualMessage() {
    TPITSkala* form = Form(this);
    // The message is put on the field itself, so the result is null even when an error was added.
    if (!Empty() && form && PITDZaZeznaniem(form))
        AddErr(errHigh, Msg(komunikat::DoPozZostaniePrzeniesionaKwotaOdliczen), {NumerPola()});
    return nullptr;
}

void TPITSkala_GeneratorCalcs::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
}

void TPIT36PIT37_OdliczeniaMieszkanioweOdDochodu::CheckErrors() {
    TPITSkala_GeneratorCalcs::CheckErrors();
    SprawdzWpisanaBezPITD(this, u"odliczeń mieszkaniowych od dochodu");
}

void TPIT36PIT37_OdliczeniaMieszkanioweOdPodatku::CheckErrors() {
    TPITSkala_GeneratorCalcs::CheckErrors();
    SprawdzWpisanaBezPITD(this, u"odliczeń mieszkaniowych od podatku");
}

} // namespace vimo
