/*
 * Checks the identification data kept for each person of a set and fills in the birth date where
 * it can be worked out. Each text field supplies only a rule; its shared CheckErrors passes that
 * rule to ReportMissingValue, which looks through the forms of the set to decide whether the gap
 * deserves a message. Fields have no direct links to one another: they climb to the enclosing
 * block or person and read their neighbours from there. The birth date depends in this way on the
 * identifier, and the Poland-only rules on the country. The block itself checks the postal code,
 * because that test needs two fields.
 */
#include "engine/core/PersonIdentification.h"

#include "engine/core/AddressFields.h"
#include "engine/core/CoreMessageNumbers.h"
#include "engine/core/CustomFormSet.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/IdentificationSync.h"
#include "engine/core/IdentifierChecks.h"
#include "engine/core/MessageCatalog.h"
#include "engine/core/Persons.h"
#include "engine/core/ZestawFormularzy.h"

#include <cmath>

namespace vimo {

namespace {

using Z = TZakresBrakuDanych;

TPodatnik* PersonOf(const TFormNode* ANode) {
    return ANode->FindParent<TPodatnik>();
}

TDaneIdentyfikacyjnePodatnika* BlockOf(const TFormNode* ANode) {
    return ANode->FindParent<TDaneIdentyfikacyjnePodatnika>();
}

// Also false for a field that stands outside a block, so a Poland-only rule would stay silent
// there.
bool PersonInPoland(const TFormNode* ANode) {
    auto* block = BlockOf(ANode);
    return block && IsPolska(block->Kraj->Value());
}

// The spouse's block of an annex carries data: a struck-out designation or a filled value.
bool CarriesSpouseData(TCustomDaneIdentyfikacyjneOsobyFizycznej* ABlock) {
    if (!ABlock)
        return false;
    // A struck-out designation counts even while the number itself is empty.
    auto* nr = ABlock->NrIdent;
    return nr->SkreslenieNIP->Value() || nr->SkresleniePESEL->Value() ||
           !nr->NumerIdentyfikacyjnyOsobyFizycznej->Empty() || !ABlock->Nazwisko->Empty() ||
           !ABlock->PierwszeImie->Empty() || !ABlock->DataUrodzenia->Empty();
}

// The first annex of a PIT/O or PIT/D list carries the spouse's data, unless its own switch
// (PIT/O: not filling them in, PIT/D: a separation ruling) keeps them out.
bool FirstAnnexCarriesSpouseData(TFormulDataList* AList) {
    if (!AList || AList->Count() == 0)
        return false;
    // Only item 0 is examined; the spouse's data on a later annex of the list do not count.
    auto* first = dynamic_cast<TZalacznikKogoData*>(AList->GetItem(0));
    return first && !first->DaneMalzonkaPominiete() &&
           CarriesSpouseData(first->GetDaneIdentyfikacyjne(kdMal));
}

bool ReportMissingValue(TPoleFormularza* AField, const TRegulaBrakuDanych& ARegula) {
    // The cheap tests come first, so a filled field never causes a search through the set. The
    // result tells whether a message was added.
    if (ARegula.Zakres == Z::Nigdy || !AField->Empty() || !AField->CheckAllErrors())
        return false;
    TPodatnik* person = PersonOf(AField);
    if (!person)
        return false;
    // An address part that exists only in Poland is not asked for when the country is another one.
    if (ARegula.TylkoPolska && !PersonInPoland(AField))
        return false;
    // IdentDataMessagesActive limits only this route; the spouse-on-annex route below can report
    // without it.
    const bool filed = AField->IdentDataMessagesActive() &&
                       ZeznaniePodatnikaSkladane(person, ARegula.Zakres == Z::BezPIT36L);
    // The set is searched only when the rule asks for it and the field belongs to the spouse.
    const bool spouseOnAnnex = ARegula.TakzeDaneMalzonkaNaZalaczniku &&
                               person->KogoDane() == kdMal && DaneMalzonkaNaZalaczniku(person);
    if (!filed && !spouseOnAnnex)
        return false;
    AField->AddErr(errLow, UserMsgCore(ARegula.Komunikat));
    return true;
}

} // namespace

bool ZeznaniePodatnikaSkladane(TPodatnik* APodatnik, bool ABezPIT36L) {
    TCustomZestawFormularzy* set = APodatnik->Zestaw();
    if (!set)
        return false;
    // Worked out once before the loop, and needed only for the spouse; a taxpayer must match a
    // form by its own person.
    const bool spouseInJoint = APodatnik->KogoDane() == kdMal && JointSettlement(set);
    const int32_t n = set->Count();
    for (int32_t i = 0; i < n; ++i) {
        // An annex standing directly in the set is not of this class, so it does not make a
        // return.
        auto* form = dynamic_cast<TCustomFormularzKogoData*>(set->GetItem(i));
        if (!form || (ABezPIT36L && IsFormOfClass(form, u"TPIT36L")))
            continue;
        if (form->KogoDane() == APodatnik->KogoDane())
            return true;
        // A joint return may be recorded under the taxpayer alone, yet it is the spouse's return
        // too. For a set holding just a taxpayer's TPITSkala settled jointly, the answer for kdMal
        // is therefore true.
        if (spouseInJoint && IsFormOfClass(form, u"TPITSkala"))
            return true;
    }
    return false;
}

bool DaneMalzonkaNaZalaczniku(TPodatnik* APodatnik) {
    // The person serves only to reach the set. The owner of the form is not compared, since the
    // annex may hang on anyone's return.
    TCustomZestawFormularzy* set = APodatnik->Zestaw();
    if (!set)
        return false;
    const int32_t n = set->Count();
    for (int32_t i = 0; i < n; ++i) {
        TFormNode* node = set->GetItem(i);
        if (!IsFormOfClass(node, u"TPITSkala") && !IsFormOfClass(node, u"TPIT28"))
            continue;
        auto* form = dynamic_cast<TFormularzKogoData*>(node);
        // Either list is enough, and the search ends at the first form that qualifies.
        if (form && (FirstAnnexCarriesSpouseData(form->ListaPITO()) ||
                     FirstAnnexCarriesSpouseData(form->ListaPITD())))
            return true;
    }
    return false;
}

// ---- fields ----

std::u16string TPoleTekstowePodatnika::GetContextData() {
    return PersonContextKey(this);
}

void TPoleTekstowePodatnika::CheckErrors() {
    TPFTekst::CheckErrors();
    // The rule comes from a virtual method, so a derived field reports its own message without
    // overriding this check.
    ReportMissingValue(this, RegulaBrakuDanych());
}

std::u16string TNumerIdentyfikacyjnyPodatnika::SynchroTypes() {
    return std::u16string(SynchroKey::NumerIdentyfikacyjny);
}

TRegulaBrakuDanych TNumerIdentyfikacyjnyPodatnika::RegulaBrakuDanych() const {
    // The values follow the order of the struct: scope, spouse on an annex, Poland only, message
    // number.
    return {Z::Wszystkie, true, false, komunikat_ogolny::NiePodanoNIPLubPESEL};
}

bool TNumerIdentyfikacyjnyPodatnika::PoprawnyPESEL() {
    return CheckPESEL(Value());
}

void TNumerIdentyfikacyjnyPodatnika::CheckErrors() {
    TPoleTekstowePodatnika::CheckErrors();
    // An empty field has already been handled by the missing-value rule; going on would add a
    // second message about the same gap.
    if (Empty())
        return;
    const std::u16string v = Value();
    // One valid reading is enough. The value is refused only when it passes neither as NIP nor as
    // PESEL.
    if (!CheckNIP(v) && !CheckPESEL(v))
        AddErr(errMid, UserMsgCore(komunikat_ogolny::IdentyfikatorNieRozpoznany));
}

std::u16string TDataUrodzeniaPodatnika::GetContextData() {
    return PersonContextKey(this);
}

std::u16string TDataUrodzeniaPodatnika::SynchroTypes() {
    return std::u16string(SynchroKey::DataUrodzenia);
}

void TDataUrodzeniaPodatnika::DoCalculate() {
    TPFData::DoCalculate();
    auto* block = BlockOf(this);
    // A date already present is never replaced, even when the PESEL says otherwise; CheckErrors
    // reports that difference instead. Without a valid PESEL there is nothing to derive the date
    // from.
    if (!block || !Empty() || ShortLock() || !block->NrIdent->PoprawnyPESEL())
        return;
    SetValue(PESELToBirthDate(block->NrIdent->Value()));
    // Taken from the PESEL, the date counts as the user's answer, which the user may change.
    SetIsResultField(false);
}

void TDataUrodzeniaPodatnika::CheckErrors() {
    TPFData::CheckErrors();
    // This class does not descend from TPoleTekstowePodatnika, so it has to pass its rule to
    // ReportMissingValue itself.
    ReportMissingValue(this, {Z::Wszystkie, true, false, komunikat_ogolny::NiePodanoDatyUrodzenia});
    auto* block = BlockOf(this);
    // The comparison needs a readable date and a valid PESEL; if either is lacking, other checks
    // have to speak.
    if (!block || Empty() || BadFormat() || !block->NrIdent->PoprawnyPESEL())
        return;
    // Only whole days are compared: 30000.0 and 30000.75 count as the same date.
    if (std::trunc(PESELToBirthDate(block->NrIdent->Value())) == std::trunc(Value()))
        return;
    // The argument is the form number of the identifier field, so that the message can point to
    // it.
    AddErr(errLow, UserMsgCore(komunikat_ogolny::DataUrodzeniaNiezgodnaZPESEL),
           TFormatArgs{block->NrIdent->NumerPola()});
}

// The trailing arguments become the members of TRegulaBrakuDanych in their declared order: scope,
// spouse on an annex, Poland only, message. A variadic tail lets the commas between them pass
// through the macro.
#define VIMO_PERSON_FIELD_RULES(Name, Key, ...)                                                    \
    std::u16string Name::SynchroTypes() {                                                          \
        return std::u16string(SynchroKey::Key);                                                    \
    }                                                                                              \
    TRegulaBrakuDanych Name::RegulaBrakuDanych() const {                                           \
        return {__VA_ARGS__};                                                                      \
    }

// Names are also asked for when the spouse stands only on an annex; the address fields and the tax
// office are not. A rule with Z::Nigdy carries message 0, which is never looked up because
// ReportMissingValue returns at its first test.
VIMO_PERSON_FIELD_RULES(TNazwiskoPodatnika, Nazwisko, Z::Wszystkie, true, false,
                        komunikat_ogolny::NiePodanoNazwiska)
VIMO_PERSON_FIELD_RULES(TPierwszeImiePodatnika, PierwszeImie, Z::Wszystkie, true, false,
                        komunikat_ogolny::NiePodanoPierwszegoImienia)
VIMO_PERSON_FIELD_RULES(TKrajPodatnika, Kraj, Z::BezPIT36L, false, false,
                        komunikat_ogolny::NiePodanoKraju)
VIMO_PERSON_FIELD_RULES(TWojewodztwoPodatnika, Wojewodztwo, Z::BezPIT36L, false, true,
                        komunikat_ogolny::NiePodanoWojewodztwa)
VIMO_PERSON_FIELD_RULES(TPowiatPodatnika, Powiat, Z::BezPIT36L, false, true,
                        komunikat_ogolny::NiePodanoPowiatu)
VIMO_PERSON_FIELD_RULES(TGminaPodatnika, Gmina, Z::BezPIT36L, false, true,
                        komunikat_ogolny::NiePodanoGminy)
VIMO_PERSON_FIELD_RULES(TUlicaPodatnika, Ulica, Z::Nigdy, false, false, 0)
VIMO_PERSON_FIELD_RULES(TNrDomuPodatnika, NrDomu, Z::BezPIT36L, false, false,
                        komunikat_ogolny::NiePodanoNumeruDomu)
VIMO_PERSON_FIELD_RULES(TNrLokaluPodatnika, NrLokalu, Z::Nigdy, false, false, 0)
VIMO_PERSON_FIELD_RULES(TMiejscowoscPodatnika, Miejscowosc, Z::BezPIT36L, false, false,
                        komunikat_ogolny::NiePodanoMiejscowosci)
VIMO_PERSON_FIELD_RULES(TKodPocztowyPodatnika, KodPocztowy, Z::BezPIT36L, false, false,
                        komunikat_ogolny::NiePodanoKoduPocztowego)
VIMO_PERSON_FIELD_RULES(TPocztaPodatnika, Poczta, Z::BezPIT36L, false, true,
                        komunikat_ogolny::NiePodanoPoczty)
VIMO_PERSON_FIELD_RULES(TUrzadSkarbowyPodatnika, UrzadSkarbowy, Z::Wszystkie, false, false,
                        komunikat_ogolny::NiePodanoUrzeduZeznania)

#undef VIMO_PERSON_FIELD_RULES

// ---- block ----

void TDaneIdentyfikacyjnePodatnika::InitializeChilds() {
    TFormNode::InitializeChilds();
    // The methods here read these pointers without a null test, so every one must be set before a
    // calculation or a check runs. The tax office is not among them: the person node holds it
    // beside this block.
    NrIdent = CreateChild<TNumerIdentyfikacyjnyPodatnika>(true, std::u16string());
    DataUrodzenia = CreateChild<TDataUrodzeniaPodatnika>(true, std::u16string());
    Nazwisko = CreateChild<TNazwiskoPodatnika>(true, std::u16string());
    PierwszeImie = CreateChild<TPierwszeImiePodatnika>(true, std::u16string());
    Kraj = CreateChild<TKrajPodatnika>(true, std::u16string());
    Wojewodztwo = CreateChild<TWojewodztwoPodatnika>(true, std::u16string());
    Powiat = CreateChild<TPowiatPodatnika>(true, std::u16string());
    Gmina = CreateChild<TGminaPodatnika>(true, std::u16string());
    Ulica = CreateChild<TUlicaPodatnika>(true, std::u16string());
    NrDomu = CreateChild<TNrDomuPodatnika>(true, std::u16string());
    NrLokalu = CreateChild<TNrLokaluPodatnika>(true, std::u16string());
    Miejscowosc = CreateChild<TMiejscowoscPodatnika>(true, std::u16string());
    KodPocztowy = CreateChild<TKodPocztowyPodatnika>(true, std::u16string());
    Poczta = CreateChild<TPocztaPodatnika>(true, std::u16string());
}

void TDaneIdentyfikacyjnePodatnika::CheckErrors() {
    TFormNode::CheckErrors();
    // An empty code is left to the field's own missing-value rule, and a foreign one is not held
    // to the Polish pattern.
    if (!CheckAllErrors() || !IsPolska(Kraj->Value()) || KodPocztowy->Empty())
        return;
    // The message is attached to the code field rather than to the block, so it shows where the
    // correction belongs.
    if (!CheckPostalCode(KodPocztowy->Value()))
        KodPocztowy->AddErr(errMid, UserMsgCore(komunikat_ogolny::WpisanoNiepoprawnyKodPocztowy));
}

} // namespace vimo
