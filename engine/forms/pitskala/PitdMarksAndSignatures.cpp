/*
 * Checks the marks about the PIT/D annex against each other and against the spouse's data. The
 * field for who attaches the annex and the field for the return's code look each other up in the
 * form, and the one left blank reports the gap. The spouse's fields look up the first of these to
 * decide whether their datum is missing or superfluous.
 */
#include "engine/forms/pitskala/PitdMarksAndSignatures.h"

#include "engine/core/IdentifierChecks.h"

#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/PITSkalaParts.h"

namespace vimo {

using namespace pitskala_nodes;

namespace {

// The marks are cross-checked only while the return carries no PIT/D of its own.
bool CheckMarks(const TFormNode* ANode) {
    // Without a form or its PIT/D list the answer is false, so the marks are then not compared at
    // all.
    TPITSkala* form = Form(ANode);
    return form && form->VimoD && form->VimoD->Count() == 0;
}

// May give null, so the callers test the result before using it.
TPIT36PIT37_KodFormularzaDlaPITD* KodFormularza(const TFormNode* ANode) {
    return FormPart<TPIT36PIT37_KodFormularzaDlaPITD>(ANode);
}

TPIT36PIT37_ZalacznikPITDDolacza* KtoDolacza(const TFormNode* ANode) {
    return FormPart<TPIT36PIT37_ZalacznikPITDDolacza>(ANode);
}

// Both directions of the check share this text. It is built on the first call, and the reference
// stays valid afterwards.
const TUserMsg& MarkText() {
    static const TUserMsg text = Msg(komunikat::WPozZaznaczonoJedenZKwadratowA);
    return text;
}

} // namespace

void TPIT36PIT37_ZalacznikPITDDolacza::InitializeChilds() {
    TPFEnum::InitializeChilds();
    Podatnik = AddEnum<TPITDDolaczaPodatnik>();
    Podatnik->SetCaption(u"podatnik");
    Malzonek = AddEnum<TPITDDolaczaMalzonek>();
    Malzonek->SetCaption(u"małżonek");
}

// Reports a code chosen without saying who attaches the annex. The check of the code field covers
// the reverse, and as each needs the other field marked and its own blank, at most one of them
// reports.
void TPIT36PIT37_ZalacznikPITDDolacza::CheckErrors() {
    TPFEnum::CheckErrors();
    if (!CheckAllErrors() || !CheckMarks(this))
        return;
    TPIT36PIT37_KodFormularzaDlaPITD* code = KodFormularza(this);
    if (!code)
        return;
    const bool codeSet = code->PIT28->Value() || code->PIT36->Value() || code->PIT37->Value();
    // The message is put on the blank field and quotes the marked position first.
    if (codeSet && !Podatnik->Value() && !Malzonek->Value())
        AddErr(errLow, MarkText(), {code->NumerPola(), NumerPola()});
}

void TPIT36PIT37_KodFormularzaDlaPITD::InitializeChilds() {
    TPFEnum::InitializeChilds();
    PIT28 = AddEnum<TKodFormularzaPIT28>();
    PIT28->SetCaption(u"PIT-28");
    PIT36 = AddEnum<TKodFormularzaPIT36>();
    PIT36->SetCaption(u"PIT-36");
    PIT37 = AddEnum<TKodFormularzaPIT37>();
    PIT37->SetCaption(u"PIT-37");
}

void TPIT36PIT37_KodFormularzaDlaPITD::CheckErrors() {
    TPFEnum::CheckErrors();
    if (!CheckAllErrors() || !CheckMarks(this))
        return;
    TPIT36PIT37_ZalacznikPITDDolacza* owner = KtoDolacza(this);
    if (!owner)
        return;
    const bool ownerSet = owner->Podatnik->Value() || owner->Malzonek->Value();
    if (ownerSet && !PIT28->Value() && !PIT36->Value() && !PIT37->Value())
        AddErr(errLow, MarkText(), {owner->NumerPola(), NumerPola()});
}

void TDanaMalzonkaPITD::DoCalculate() {
    TPFTekst240::DoCalculate();
    // A value whose last writer was not the calculation passes through untouched, as does
    // everything while calculation is off.
    if (!GlobalSettings()->Calculation() || LastUpdateBy() != lubCalculations)
        return;
    SetEmpty(true);
    SetIsResultField(false);
}

void TDanaMalzonkaPITD::CheckErrors() {
    TPFTekst240::CheckErrors();
    if (!CheckAllErrors())
        return;
    TPIT36PIT37_ZalacznikPITDDolacza* owner = KtoDolacza(this);
    // If the field for who attaches the annex is not found, this counts as "not the spouse", and a
    // filled datum is reported as superfluous.
    const bool bySpouse = owner && owner->Malzonek->Value();
    if (bySpouse && Empty())
        AddErr(errLow, Msg(BrakDanej()));
    else if (!bySpouse && !Empty())
        AddErr(errLow, Msg(ZbednaDana()));
}

void TPIT36PIT37_NumerIDMalzonka::CheckErrors() {
    // A mistyped identifier is worth a word even when not every message is asked for.
    if (!Empty()) {
        // Either kind of number will do; the message comes only when the text fails both checks.
        // An empty field is left to the base class.
        const std::u16string id = Value();
        if (!CheckPESEL(id) && !CheckNIP(id))
            AddErr(errLow, Msg(komunikat::IdentyfikatorPodatkowyWpisanyW), {NumerPola()});
    }
    // Called last because the base check stops early when not all messages are asked for; the
    // check above does not depend on that.
    TDanaMalzonkaPITD::CheckErrors();
}

void TPIT36PIT37_InforOZalacznikachDaneMalzonka::InitializeChilds() {
    TFormNode::InitializeChilds();
    PIT36PIT37_NumerIDMalzonka = CreateChild<TPIT36PIT37_NumerIDMalzonka>(
        true, std::u16string(u"Identyfikator podatkowy małżonka"));
    PIT36PIT37_ppImieNazwiskoMalzonka = CreateChild<TPIT36PIT37_ppImieNazwiskoMalzonka>(
        true, std::u16string(u"Nazwisko i imię małżonka"));
    PIT36PIT37_ppUSMalzonka = CreateChild<TPIT36PIT37_ppUSMalzonka>(
        true, std::u16string(u"Urząd, do którego został złożony załącznik PIT/D"));
}

void TPITSkala_PodpisOsoby::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    PIT36PIT37_Podpis = CreateChild<TPFTekst240>(true, std::u16string(u"Podpis"));
}

} // namespace vimo
