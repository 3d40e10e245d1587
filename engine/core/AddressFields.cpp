/*
 * Builds the address block of a form and raises its messages. Each address field, when calculated,
 * decides whether it is synchronised, and answers one key for its kind and one for its person. The
 * checks are separate calls: the messages for empty fields go through ReportMissing, and those
 * that apply to Polish addresses only ask KrajPolska first. InitializeChilds must run before any
 * check, because the field pointers are null until then.
 */
#include "engine/core/AddressFields.h"

#include "engine/core/CoreMessageNumbers.h"
#include "engine/core/IdentificationSync.h"
#include "engine/core/IdentifierChecks.h"
#include "engine/core/MessageCatalog.h"
#include "platform/TextCodec.h"

namespace vimo {

// The switch is set again on every calculation, after the base one. PitCfcRule is virtual:
// Wojewodztwo, Powiat, Gmina and Poczta answer false, the other fields keep true.
void TAdresPole::DoCalculate() {
    TPFTekst240::DoCalculate();
    SetSynchronization(AddressSyncOn(this, PitCfcRule()));
}

std::u16string TAdresPole::GetContextData() {
    return PersonContextKey(this);
}

// The inherited caption wins; the fixed word stands in only when that caption is empty.
std::u16string TKraj::GetCaption() const {
    auto c = TAdresPole::GetCaption();
    return c.empty() ? u"Kraj" : c;
}
std::u16string TKraj::SynchroTypes() {
    return std::u16string(SynchroKey::Kraj);
}

std::u16string TMiejscowosc::GetCaption() const {
    auto c = TAdresPole::GetCaption();
    return c.empty() ? u"Miejscowość" : c;
}
std::u16string TMiejscowosc::SynchroTypes() {
    return std::u16string(SynchroKey::Miejscowosc);
}
std::u16string TUlica::SynchroTypes() {
    return std::u16string(SynchroKey::Ulica);
}
std::u16string TNrDomu::SynchroTypes() {
    return std::u16string(SynchroKey::NrDomu);
}
std::u16string TNrLokalu::SynchroTypes() {
    return std::u16string(SynchroKey::NrLokalu);
}
std::u16string TKodPocztowy::SynchroTypes() {
    return std::u16string(SynchroKey::KodPocztowy);
}
std::u16string TWojewodztwo::SynchroTypes() {
    return std::u16string(SynchroKey::Wojewodztwo);
}
std::u16string TPowiat::SynchroTypes() {
    return std::u16string(SynchroKey::Powiat);
}
std::u16string TGmina::SynchroTypes() {
    return std::u16string(SynchroKey::Gmina);
}
std::u16string TPoczta::SynchroTypes() {
    return std::u16string(SynchroKey::Poczta);
}

// Only letter case is evened out, so "POLSKA" matches but "PL" does not.
bool IsPolska(std::u16string_view AKraj) {
    return toLowerPl(AKraj) == u"polska";
}

void TAdres::InitializeChilds() {
    TFormNode::InitializeChilds();
    Wojewodztwo = CreateChild<TWojewodztwo>(true, u"Województwo");
    Powiat = CreateChild<TPowiat>(true, u"Powiat");
    Gmina = CreateChild<TGmina>(true, u"Gmina");
    Ulica = CreateChild<TUlica>(true, u"Ulica");
    NrDomu = CreateChild<TNrDomu>(true, u"Nr domu");
    NrLokalu = CreateChild<TNrLokalu>(true, u"Nr lokalu");
    Miejscowosc = CreateChild<TMiejscowosc>(true, u"Miejscowość");
    KodPocztowy = CreateChild<TKodPocztowy>(true, u"Kod pocztowy");
    Poczta = CreateChild<TPoczta>(true, u"Poczta");
}

void TAdres::ReportMissing(TPoleFormularza* AField, int AKomunikat) {
    if (IdentificationMessagesOn(this) && AField->Empty())
        AField->AddErr(errLow, UserMsgCore(AKomunikat));
}

void TAdres::CheckKodPocztowy() {
    ReportMissing(KodPocztowy, komunikat_ogolny::NiePodanoKoduPocztowego);
}
void TAdres::CheckMiejscowosc() {
    ReportMissing(Miejscowosc, komunikat_ogolny::NiePodanoMiejscowosci);
}
void TAdres::CheckNrDomu() {
    ReportMissing(NrDomu, komunikat_ogolny::NiePodanoNumeruDomu);
}

void TAdresZKrajem::InitializeChilds() {
    // The country comes first on every form that has it.
    Kraj = CreateChild<TKraj>(true, u"Kraj");
    // Called after Kraj is created, since the base makes its nine fields in one go and the country
    // would otherwise follow them.
    TAdres::InitializeChilds();
}

bool TAdresZKrajem::KrajPolska() {
    return IsPolska(Kraj->Value());
}

void TAdresZKrajem::CheckKraj() {
    ReportMissing(Kraj, komunikat_ogolny::NiePodanoKraju);
}

// With "Niemcy" or an empty country nothing is reported here; the empty country itself is left to
// CheckKraj.
void TAdresZKrajem::CheckWojewodztwo() {
    if (KrajPolska())
        ReportMissing(Wojewodztwo, komunikat_ogolny::NiePodanoWojewodztwa);
}

void TAdresZKrajem::CheckPowiat() {
    if (KrajPolska())
        ReportMissing(Powiat, komunikat_ogolny::NiePodanoPowiatu);
}

void TAdresZKrajem::CheckGmina() {
    if (KrajPolska())
        ReportMissing(Gmina, komunikat_ogolny::NiePodanoGminy);
}

void TAdresZKrajem::CheckPoczta() {
    if (KrajPolska())
        ReportMissing(Poczta, komunikat_ogolny::NiePodanoPoczty);
}

// At most one of the two checks reports, as the first needs an empty field and the second a filled
// one. The first does not ask for the country, so a foreign address without a code is reported
// too.
void TAdresZKrajem::CheckKodPocztowy() {
    TAdres::CheckKodPocztowy();
    CheckKodPocztowyFormat();
}

void TAdresZKrajem::CheckKodPocztowyFormat() {
    if (!CheckAllErrors() || !KrajPolska() || KodPocztowy->Empty())
        return;
    if (!CheckPostalCode(KodPocztowy->Value()))
        KodPocztowy->AddErr(errMid, UserMsgCore(komunikat_ogolny::WpisanoNiepoprawnyKodPocztowy));
}

} // namespace vimo
