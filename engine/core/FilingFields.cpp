/*
 * Gives the tax office, identifier, year, purpose and choice fields of a form their captions,
 * items, calculated values and checks. InitializeChilds creates the items whose pointers the later
 * checks use, so it has to run before them. Calculation fills in the tax year and switches the tax
 * office's synchronisation, while the checks raise the errors, after those of the base class.
 * Missing entries are reported only when the matching setting asks for it; a year out of range is
 * reported regardless.
 */
#include "engine/core/FilingFields.h"

#include "engine/core/CoreMessageNumbers.h"
#include "engine/core/EngineYear.h"
#include "engine/core/FormStructure.h"
#include "engine/core/IdentificationSync.h"
#include "engine/core/MessageCatalog.h"
#include "engine/core/ZestawFormularzy.h"

namespace vimo {

namespace {

// A caption set on the field wins; the default stands in only for an empty one.
std::u16string CaptionOr(const std::u16string& ACaption, std::u16string_view ADefault) {
    return ACaption.empty() ? std::u16string(ADefault) : ACaption;
}

} // namespace

std::u16string TKodUS::GetCaption() const {
    return CaptionOr(TPFTekst240::GetCaption(), u"Kod urzędu skarbowego");
}

void TUrzadSkarbowy::InitializeChilds() {
    TPFTekst240::InitializeChilds();
    KodUS = CreateChild<TKodUS>(true, std::u16string());
}

std::u16string TUrzadSkarbowy::GetCaption() const {
    return CaptionOr(TPFTekst240::GetCaption(), u"Nazwa Urzędu Skarbowego");
}

void TUrzadSkarbowy::DoCalculate() {
    TPFTekst240::DoCalculate();
    // Set again at each calculation, so the field follows a change of the setting.
    SetSynchronization(TaxOfficeSyncOn(this));
}

void TUrzadSkarbowy::CheckErrors() {
    TPFTekst240::CheckErrors();
    // An empty office is no error while identification messages are switched off.
    if (Empty() && IdentificationMessagesOn(this))
        AddErr(errLow, UserMsgCore(komunikat_ogolny::NiePodanoUrzeduZeznania));
}

// PerformSynchro copies only between fields with equal context data, so a key made per person
// keeps one person's office from reaching another's.
std::u16string TUrzadSkarbowy::GetContextData() {
    return PersonContextKey(this);
}
// Partners are found by searching for this text within the other field's types.
std::u16string TUrzadSkarbowy::SynchroTypes() {
    return std::u16string(SynchroKey::UrzadSkarbowy);
}

std::u16string TPesel::GetCaption() const {
    return CaptionOr(TPFTekst240::GetCaption(), u"numer PESEL");
}

std::u16string TNrKRS::GetCaption() const {
    return CaptionOr(TPFTekst240::GetCaption(), u"Numer KRS");
}

// Accepts any four-digit year, 1000 to 9999. An empty field passes here; whether a year is
// required is left to the derived class.
void TABSRok::CheckErrors() {
    TPFNumeryczne::CheckErrors();
    if (Empty())
        return;
    const int32_t v = Value();
    if (v < 1000 || v > 9999)
        AddErr(errMid, UserMsgObliczen(komunikat_obliczen::WprowadzonyRokNieprawidlowy));
}

void TRok::DoCalculate() {
    TABSRok::DoCalculate();
    // The year comes from the profile of the linked engine, not from the form.
    SetCalculatedValue(TaxYear());
}

void TRok::CheckErrors() {
    // The range check runs before the exit for later annexes, so a malformed year is reported
    // there too.
    TABSRok::CheckErrors();
    // Only the first PIT/O of a return states the year.
    if (auto* pito = dynamic_cast<TZalacznikKogoData*>(OwnerForm());
        pito && IsFormOfClass(pito, u"TPITO") && pito->NumerZalacznika() != 1)
        return;
    if (!Empty()) {
        // A year such as 201 gets two errors, the range error from the base and this one, which
        // also carries the expected year as its argument.
        if (Value() != TaxYear())
            AddErr(errHigh, UserMsgCore(komunikat_ogolny::NieprawidlowyRokPodatkowy),
                   TFormatArgs{int64_t{TaxYear()}});
        return;
    }
    // A blank year counts as an error only when all errors are asked for.
    if (CheckAllErrors())
        AddErr(CreateRequiredError());
}

std::unique_ptr<TError> TRok::CreateRequiredError() {
    return std::make_unique<TError>(errLow,
                                    UserMsgCore(komunikat_ogolny::NiePodanoRokuPodatkowego));
}

// Both pointers must be set before CheckPurposeGiven, which reads the items without a null test.
void TCustomCelZlozeniaFormularza::InitializeChilds() {
    TPFEnum::InitializeChilds();
    ZlozenieZeznania = AddEnum<TZlozenieZeznania>();
    ZlozenieZeznania->SetCaption(u"Złożenie zeznania");
    KorektaZeznania = AddEnum<TKorektaZeznania>();
    KorektaZeznania->SetCaption(u"Korekta zeznania");
}

std::u16string TCustomCelZlozeniaFormularza::GetCaption() const {
    return CaptionOr(TPFEnum::GetCaption(), u"Cel złożenia formularza");
}

// An empty purpose is reported in the check pass: raised by the calculation step it would be
// missed when all errors are asked for after the field was last calculated (the window's
// "Przeliczaj i wykrywaj wszystkie błędy" over a return already on screen).
void TCustomCelZlozeniaFormularza::CheckPurposeGiven() {
    // Covers both checks below, so the ORD-ZU message too appears only when all errors are asked
    // for.
    if (!CheckAllErrors())
        return;
    // With a purpose chosen, an attached ORD-ZU is reported if the choice is a first submission
    // and not a correction.
    if (Empty())
        AddErr(errLow, UserMsgCore(komunikat_ogolny::NiePodanoCeluZlozenia));
    else if (ZlozenieZeznania->Value() && !KorektaZeznania->Value() && OrdZuAttached(OwnerForm()))
        AddErr(errLow, UserMsgObliczen(komunikat_obliczen::OrdZuBezKorekty));
}

void TCelZlozeniaFormularza::CheckErrors() {
    TCustomCelZlozeniaFormularza::CheckErrors();
    CheckPurposeGiven();
}

void TCelZlozeniaDeklaracji::InitializeChilds() {
    // The base creates the two items, so it must run before they are given the wording for
    // declarations.
    TCustomCelZlozeniaFormularza::InitializeChilds();
    ZlozenieZeznania->SetCaption(u"Złożenie deklaracji");
    KorektaZeznania->SetCaption(u"Korekta deklaracji");
}

void TCelZlozeniaDeklaracji::CheckErrors() {
    TCustomCelZlozeniaFormularza::CheckErrors();
    CheckPurposeGiven();
}

// Looks only at the direct children of the form. An ORD-ZU list without entries does not count as
// attached, and a null form answers false, so a field without an owner form can ask.
bool OrdZuAttached(const TFormNode* AForm) {
    if (!AForm)
        return false;
    for (int32_t i = 0; i < AForm->ChildCount(); ++i)
        if (auto* list = dynamic_cast<TFormulDataList*>(AForm->GetChilds(i));
            list && list->JestListaORDZU() && list->Count() > 0)
            return true;
    return false;
}

// The item pointers are kept so that other code can ask which way of calculating the relief was
// chosen.
void TUlgaAbolicyjnaObliczonaPrzez::InitializeChilds() {
    TPFEnum::InitializeChilds();
    UlgaAbolicyjnaObliczonaPrzezProgram = AddEnum<TUlgaAbolicyjnaObliczonaPrzezProgram>();
    UlgaAbolicyjnaObliczonaPrzezProgram->SetCaption(u"- przez program");
    UlgaAbolicyjnaObliczonaSamodzielnie = AddEnum<TUlgaAbolicyjnaObliczonaSamodzielnie>();
    UlgaAbolicyjnaObliczonaSamodzielnie->SetCaption(u"- samodzielnie");
}

std::u16string TUlgaAbolicyjnaObliczonaPrzez::GetCaption() const {
    return CaptionOr(TPFEnum::GetCaption(), u"Kwota ulgi będzie obliczona:");
}

// Yes and no are two separate items, so a field where neither is chosen can be told apart from a
// "Nie".
void TPoleLogiczneTakNie::InitializeChilds() {
    TPFEnum::InitializeChilds();
    Tak = AddEnum<TItemTak>();
    Tak->SetCaption(u"Tak");
    Nie = AddEnum<TItemNie>();
    Nie->SetCaption(u"Nie");
}

} // namespace vimo
