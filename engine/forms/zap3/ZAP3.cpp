/*
 * Builds the ZAP-3 form and holds the rules that check it. The form creates its fields as child
 * nodes; each field's rule finds the form through its parents and reads sibling fields from there,
 * so the bank fields judge one another and the signature and representative fields all depend on
 * the two crossing-out marks. Rules about missing or superfluous entries wait until all errors are
 * asked for, while malformed entries are mostly reported at once. The representative's identifier
 * is the exception in kind: its calculation also writes to other fields, the NIP and PESEL boxes.
 */
#include "engine/forms/zap3/ZAP3.h"

#include "engine/core/IdentifierChecks.h"
#include "engine/core/RuleHelpers.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/zap3/Zap3Messages.h"
#include "platform/TextCodec.h"

namespace vimo {

using namespace zap3;

namespace {

// Gives null when the node does not stand under a ZAP-3 form; the callers test for that and then
// skip the rules that need sibling fields.
TZAP3* Formularz(const TFormNode* ANode) {
    return ANode->FindParent<TZAP3>();
}

// The bank country names no foreign country: empty or Poland.
bool KrajKrajowy(TPFTekst* AKraj) {
    // An empty country counts as domestic, so an account given without a country is checked as a
    // Polish one.
    return AKraj->Empty() || sameTextAscii(AKraj->Value(), u"polska");
}

bool Litera(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Any of the bank fields except AExcept is filled.
bool InneDaneBanku(TZAP3& F, const TFormNode* AExcept) {
    // The asking field is left out so that it looks only at its siblings. A wholly empty section
    // therefore raises nothing, while a country alone is enough to make the bank's name, the
    // holder and the account number each report that they are missing.
    for (TPFTekst* pole : std::initializer_list<TPFTekst*>{
             F.ZAP3_KrajSiedzibyBanku, F.ZAP3_NazwaBanku, F.ZAP3_PosiadaczRachunku,
             F.ZAP3_NumerIBAN, F.ZAP3_KodSWIFT})
        if (pole != AExcept && !pole->Empty())
            return true;
    return false;
}

} // namespace

// ---- contact and correspondence ----

void TZAP3_Email::CheckErrors() {
    TPFTekst3500::CheckErrors();
    if (!Empty() && !CheckEmail(Value()))
        AddErr(errMid, Komunikat(komunikat::NiepoprawnyEmail));
}

void TZAP3_AdresDoKorespondencji::CheckErrors() {
    TAdresZKrajem::CheckErrors();
    // An empty block is how the form says the home address serves for correspondence.
    if (DeepEmpty())
        return;
    // From here on the block counts as used, so even one filled field brings in the checks of all
    // its parts.
    CheckNrDomu();
    CheckMiejscowosc();
    CheckKodPocztowy();
    CheckWojewodztwo();
    CheckPowiat();
    CheckGmina();
    CheckPoczta();
    CheckKraj();
    TZAP3* form = Formularz(this);
    if (!CheckAllErrors() || !form)
        return;
    TAdresZKrajem* dom = form->DaneIdentyfikacyjneIAdres->AdresZamieszkania;
    // Each field of the correspondence address is paired with its counterpart in the home address.
    // The first pair that differs ends the check, so the message needs all ten to agree; two
    // fields that are both empty agree as well.
    const std::pair<TPFTekst*, TPFTekst*> pary[] = {{Kraj, dom->Kraj},
                                                    {Wojewodztwo, dom->Wojewodztwo},
                                                    {Powiat, dom->Powiat},
                                                    {Gmina, dom->Gmina},
                                                    {Ulica, dom->Ulica},
                                                    {NrDomu, dom->NrDomu},
                                                    {NrLokalu, dom->NrLokalu},
                                                    {Miejscowosc, dom->Miejscowosc},
                                                    {KodPocztowy, dom->KodPocztowy},
                                                    {Poczta, dom->Poczta}};
    for (const auto& [moje, domowe] : pary)
        if (!sameTextAscii(moje->Value(), domowe->Value()))
            return;
    // The message belongs to the block as a whole but is attached once, to its last compared
    // field.
    Poczta->AddErr(errMid, Komunikat(komunikat::AdresTakiSamJakZamieszkania));
}

// ---- bank account ----

void TZAP3_KrajSiedzibyBanku::CheckErrors() {
    TPFTekst3500::CheckErrors();
    // Naming Poland is only a low-level remark; the other rules treat it the same as an empty
    // country.
    if (CheckAllErrors() && !Empty() && sameTextAscii(Value(), u"polska"))
        AddErr(errLow, Komunikat(komunikat::KrajBankuPolska));
}

void TZAP3_NazwaBanku::CheckErrors() {
    TPFTekst3500::CheckErrors();
    TZAP3* form = Formularz(this);
    if (form && CheckAllErrors() && Empty() && InneDaneBanku(*form, this))
        AddErr(errLow, Komunikat(komunikat::NiePodanoNazwyBanku));
}

void TZAP3_PosiadaczRachunku::CheckErrors() {
    TPFTekst3500::CheckErrors();
    TZAP3* form = Formularz(this);
    if (form && CheckAllErrors() && Empty() && InneDaneBanku(*form, this))
        AddErr(errLow, Komunikat(komunikat::NiePodanoPosiadacza));
}

// Dashes and spaces are dropped only if the number is then accepted, which ValidateAccountNumber
// signals with 0. Anything else, such as a foreign number typed in groups, is stored exactly as
// entered, so the user's text is not altered.
void TZAP3_NumerIBAN::SetValue(const std::u16string& Value) {
    std::u16string bezOdstepow;
    for (char16_t c : Value)
        if (c != u'-' && c != u' ')
            bezOdstepow += c;
    TPFTekst3500::SetValue(ValidateAccountNumber(bezOdstepow) == 0 ? bezOdstepow : Value);
}

void TZAP3_NumerIBAN::CheckErrors() {
    TPFTekst3500::CheckErrors();
    TZAP3* form = Formularz(this);
    if (!form)
        return;
    TPFTekst* kraj = form->ZAP3_KrajSiedzibyBanku;
    const std::u16string v = Value();
    // The stored text can be tested as it is: SetValue has already removed the separators from a
    // number that is valid without them. With a foreign country this test is skipped, since the
    // number need not follow the Polish pattern.
    if (!Empty() && KrajKrajowy(kraj) && ValidateAccountNumber(v) != 0)
        AddErr(errMid, Komunikat(komunikat::NiepoprawnyRachunek));
    // An empty number is missing only when another bank field is filled, and the country-code rule
    // below is likewise not applied to a number standing alone.
    if (!CheckAllErrors() || !InneDaneBanku(*form, this))
        return;
    if (Empty()) {
        AddErr(errLow, Komunikat(komunikat::NiePodanoIBAN));
        return;
    }
    // Only the first two characters are examined: "DE89" passes as carrying a country code, "8937"
    // does not. The length test comes first so that a one-character value is not read past its
    // end.
    const bool kodKraju = v.size() >= 2 && Litera(v[0]) && Litera(v[1]);
    if (!kodKraju && !KrajKrajowy(kraj))
        AddErr(errLow, Komunikat(komunikat::RachunekBezKoduKraju), TFormatArgs{NumerPola()});
}

void TZAP3_KodSWIFT::CheckErrors() {
    TPFTekst3500::CheckErrors();
    TZAP3* form = Formularz(this);
    // No look at the other bank fields is needed: a country that is not domestic is itself a
    // filled field, so the section is in use.
    if (form && CheckAllErrors() && Empty() && !KrajKrajowy(form->ZAP3_KrajSiedzibyBanku))
        AddErr(errLow, Komunikat(komunikat::BrakSWIFT));
}

// ---- signature and representative ----

void TZAP3_Podpis::CheckErrors() {
    TPFTekst240::CheckErrors();
    TZAP3* form = Formularz(this);
    if (!form || Empty())
        return;
    const bool reprezentant = form->PodpisujeReprezentant();
    const bool skladajacy = form->PodpisujeSkladajacy();
    // Equal marks mean that both or neither are set, so the signer is unknown and the general
    // message is used. A filled signature is reported in each of the three cases; the marks only
    // choose the text.
    if (reprezentant == skladajacy)
        AddErr(errMid, Komunikat(komunikat::PodpisKtorykolwiek));
    else if (reprezentant)
        AddErr(errMid, Komunikat(komunikat::PodpisReprezentanta));
    else
        AddErr(errMid, Komunikat(komunikat::PodpisSkladajacego));
}

// Reports on the pair of marks from one of the two fields, so that a wrong pair gives one message
// and not two. Exactly one mark set is the valid state.
void TZAP3_SkresleniePodpisSkladajacego::CheckErrors() {
    TPFLogiczne::CheckErrors();
    TZAP3* form = Formularz(this);
    if (!form || !CheckAllErrors())
        return;
    const bool reprezentant = form->PodpisujeReprezentant();
    const bool skladajacy = form->PodpisujeSkladajacy();
    if (reprezentant && skladajacy)
        AddErr(errLow, Komunikat(komunikat::SkreslonoObaPodpisy));
    else if (!reprezentant && !skladajacy)
        AddErr(errLow, Komunikat(komunikat::NieSkreslonoPodpisu));
}

// Shared rule for a detail of the representative, with the message numbers held by each field. If
// the submitter signs, a filled detail is superfluous; if only the representative signs, an empty
// one is missing. With neither mark set nothing is reported, and with both set the submitter's
// side decides.
void TZAP3_DanaReprezentanta::CheckErrors() {
    TPFTekst3500::CheckErrors();
    TZAP3* form = Formularz(this);
    if (!form || !CheckAllErrors())
        return;
    const bool skladajacy = form->PodpisujeSkladajacy();
    if (Wypelniono() && skladajacy)
        AddErr(errLow, Komunikat(FZbedna));
    else if (!Wypelniono() && form->PodpisujeReprezentant() && !skladajacy)
        AddErr(errLow, Komunikat(FBrak));
}

void TZAP3_DataWypZgloszenia::CheckErrors() {
    TPFData::CheckErrors();
    if (CheckAllErrors() && Empty())
        AddErr(errLow, Komunikat(komunikat::NiePodanoDatyWypelnienia));
}

// Keeps the crossing-out boxes in step with the identifier and then checks it. When the submitter
// signs, nothing is crossed out automatically and a filled identifier is merely superfluous.
// Otherwise the boxes are set first, because Sprawdz judges the identifier against them. This
// setting happens even while no signer is marked; only the messages wait for the representative's
// mark.
void TZAP3_NumerIDOsReprezentujacej::DoCalculate() {
    TPFTekst240::DoCalculate();
    TZAP3* form = Formularz(this);
    if (!form)
        return;
    if (form->PodpisujeSkladajacy()) {
        if (CheckAllErrors() && !Empty())
            AddErr(errLow, Komunikat(komunikat::ZbednyIdentyfikatorReprezentanta));
        UsunNieaktualneSkreslenie(*form);
        return;
    }
    SkreslAutomatycznie(*form);
    UsunNieaktualneSkreslenie(*form);
    if (!form->PodpisujeReprezentant())
        return;
    if (CheckAllErrors() && Empty())
        AddErr(errLow, Komunikat(komunikat::NiePodanoIdentyfikatoraReprezentanta));
    Sprawdz(*form);
}

// Acts only when the identifier's text is empty, since a crossing-out then has nothing to refer
// to. The PESEL box is looked at first, and the NIP box only if that one is not set.
void TZAP3_NumerIDOsReprezentujacej::UsunNieaktualneSkreslenie(TZAP3& AForm) {
    if (!Value().empty())
        return;
    if (AForm.ZAP3_SkresleniePESELOsReprezentujacej->Value())
        AForm.ZAP3_SkresleniePESELOsReprezentujacej->SetValue(false);
    else if (AForm.ZAP3_SkreslenieNIPOsReprezentujacej->Value())
        AForm.ZAP3_SkreslenieNIPOsReprezentujacej->SetValue(false);
}

// Crosses out the label that does not apply: a valid NIP sets the PESEL box and empties the NIP
// box, and a valid PESEL does the reverse. A value that is neither leaves both boxes as they were,
// so that Sprawdz can use the user's own choice to pick its message.
void TZAP3_NumerIDOsReprezentujacej::SkreslAutomatycznie(TZAP3& AForm) {
    if (Empty())
        return;
    TPFLogiczne* nip = AForm.ZAP3_SkreslenieNIPOsReprezentujacej;
    TPFLogiczne* pesel = AForm.ZAP3_SkresleniePESELOsReprezentujacej;
    const std::u16string v = Value();
    // A box the user is writing keeps the user's answer.
    if (CheckNIP(v)) {
        if (!pesel->ShortLock())
            pesel->SetValue(true);
        if (!nip->ShortLock())
            nip->SetEmpty(true);
    } else if (CheckPESEL(v)) {
        if (!nip->ShortLock())
            nip->SetValue(true);
        if (!pesel->ShortLock())
            pesel->SetEmpty(true);
    }
}

void TZAP3_NumerIDOsReprezentujacej::Sprawdz(TZAP3& AForm) {
    if (Empty())
        return;
    TPFLogiczne* nip = AForm.ZAP3_SkreslenieNIPOsReprezentujacej;
    TPFLogiczne* pesel = AForm.ZAP3_SkresleniePESELOsReprezentujacej;
    // Untouched means that neither box has an answer, which is not the same as both reading false;
    // the last branches below depend on the difference.
    const bool nietkniete = nip->Empty() && pesel->Empty();
    const bool n = nip->Value();
    const bool p = pesel->Value();
    const std::u16string v = Value();
    const TFormatArgs pozycja{NumerPola()};
    // The pattern is tested before the checksum, so a mistyped number of the right shape is called
    // a wrong NIP or PESEL instead of unrecognised. A crossed-out label that contradicts the shape
    // takes precedence over a failed checksum.
    if (IsNIPFormat(v)) {
        if (!nietkniete && n)
            AddErr(errMid, KomunikatOgolny(komunikat_ogolny::PrzekreslonoNIPChociazWpisanoNIP),
                   pozycja);
        else if (!CheckNIP(v))
            AddErr(errMid, KomunikatOgolny(komunikat_ogolny::WpisanoBlednyNIP));
    } else if (IsPESELFormat(v)) {
        if (nietkniete || !p) {
            if (!CheckPESEL(v))
                AddErr(errMid, KomunikatOgolny(komunikat_ogolny::WpisanoBlednyPESEL));
        } else {
            AddErr(errMid, KomunikatOgolny(komunikat_ogolny::PrzekreslonoPESELChociazWpisanoPESEL),
                   pozycja);
        }
    } else if (nietkniete) {
        AddErr(errMid, KomunikatOgolny(komunikat_ogolny::IdentyfikatorNieRozpoznany));
    } else if (n && p) {
        AddErr(errMid, KomunikatOgolny(komunikat_ogolny::IdentyfikatorISkreslonoObaNapisy));
    } else if (n) {
        // Crossing out NIP leaves PESEL as the declared kind, so text matching neither pattern is
        // reported as a wrong PESEL; the remaining case is reported as a wrong NIP.
        AddErr(errMid, KomunikatOgolny(komunikat_ogolny::WpisanoBlednyPESEL));
    } else {
        AddErr(errMid, KomunikatOgolny(komunikat_ogolny::WpisanoBlednyNIP));
    }
}

// ---- form ----

bool TZAP3::PodpisujeReprezentant() {
    // The marks work by exclusion: crossing out the submitter's label leaves the representative as
    // the signer, and the method below reads the opposite mark in the same way. Swapping the two
    // fields would turn round every signature rule above.
    return ZAP3_SkresleniePodpisSkladajacego->Value();
}

bool TZAP3::PodpisujeSkladajacy() {
    return ZAP3_SkresleniePodpisOsReprezentujSklad->Value();
}

// Names the home address alone; the correspondence address is not offered, and its own rule even
// reports it when it repeats the home address.
TFormNode* TZAP3::JedynyAdresSynchronizowany() {
    return DaneIdentyfikacyjneIAdres->AdresZamieszkania;
}

// Builds the whole node tree. The rules follow these pointers to sibling fields without testing
// them for null, so a field used by a rule must be created here before anything is checked or
// calculated.
void TZAP3::InitializeChilds() {
    TFormularzKogoData::InitializeChilds();
    SetCaption(u"ZAP-3");
    Version = u"3";
    DaneIdentyfikacyjneIAdres =
        CreateChild<TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania>(true, std::u16string());
    // The shared identification block can take either identifier; here it is limited to PESEL, so
    // its caption is narrowed to match.
    DaneIdentyfikacyjneIAdres->NrIdent->SetPESELEnabled(true);
    DaneIdentyfikacyjneIAdres->NrIdent->SetNIPEnabled(false);
    DaneIdentyfikacyjneIAdres->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->SetCaption(
        u"Identyfikator podatkowy numer PESEL");
    DaneIdentyfikacyjneIAdres->DataUrodzenia->SetEnabled(false);
    NrDokumentu = CreateChild<TZAP3_NrDokumentu>(true, u"Nr dokumentu");
    NaczelnikAdresowaniaZgloszenia = CreateChild<TNaczelnikAdresowaniaZgloszenia>(
        true, u"Naczelnik urzędu skarbowego, do którego jest adresowane zgłoszenie");
    ZAP3_Telefon = CreateChild<TZAP3_Telefon>(true, u"Telefon");
    ZAP3_Fax = CreateChild<TPFTekst3500>(true, u"Fax");
    ZAP3_Email = CreateChild<TZAP3_Email>(true, u"E-mail");
    ZAP3_AdresElektroniczny = CreateChild<TPFTekst3500>(true, u"Adres elektroniczny");
    ZAP3_RezygnacjaZAdresElektroniczny =
        CreateChild<TPFLogiczne>(true, u"Rezygnacja z adresu elektronicznego");
    ZAP3_AdresDoKorespondencji = CreateChild<TZAP3_AdresDoKorespondencji>(true, std::u16string());
    ZAP3_KrajSiedzibyBanku =
        CreateChild<TZAP3_KrajSiedzibyBanku>(true, u"Kraj siedziby banku (oddziału)");
    ZAP3_NazwaBanku = CreateChild<TZAP3_NazwaBanku>(true, u"Pełna nazwa banku (oddziału) / SKOK");
    ZAP3_PosiadaczRachunku = CreateChild<TZAP3_PosiadaczRachunku>(true, u"Posiadacz rachunku");
    ZAP3_NumerIBAN = CreateChild<TZAP3_NumerIBAN>(
        true, u"Numer IBAN: Pełny numer rachunku (w przypadku rachunku zagranicznego numer "
              u"rachunku powinien zawierać kod SWIFT)");
    ZAP3_KodSWIFT = CreateChild<TZAP3_KodSWIFT>(
        true, u"Kod SWIFT: Pełny numer rachunku (w przypadku rachunku zagranicznego numer "
              u"rachunku powinien zawierać kod SWIFT)");
    ZAP3_RezygnacjaZwrotNadplatyPodatku = CreateChild<TPFLogiczne>(true, u"Rezygnacja");
    ZAP3_Podpis = CreateChild<TZAP3_Podpis>(
        true, u"Podpis składającego / osoby reprezentującej składającego");
    ZAP3_SkresleniePodpisSkladajacego =
        CreateChild<TZAP3_SkresleniePodpisSkladajacego>(true, u"Skreśl: \"składającego\"");
    ZAP3_SkresleniePodpisOsReprezentujSklad = CreateChild<TZAP3_SkresleniePodpisOsReprezentujSklad>(
        true, u"Skreśl: \"osoby reprezentującej składającego\"");
    // For each detail of the representative the message for a superfluous entry is passed first
    // and the one for a missing entry second.
    ZAP3_ImieOsReprezentujacej =
        CreateChild<TZAP3_ImieOsReprezentujacej>(true, u"Imię", komunikat::ZbedneImieReprezentanta,
                                                 komunikat::NiePodanoImieniaReprezentanta);
    ZAP3_AdresOsReprezentujacej = CreateChild<TZAP3_AdresOsReprezentujacej>(
        true, u"Adres do korespondencji", komunikat::ZbednyAdresReprezentanta,
        komunikat::NiePodanoAdresuReprezentanta);
    ZAP3_NazwiskoOsReprezentujacej = CreateChild<TZAP3_NazwiskoOsReprezentujacej>(
        true, u"Nazwisko", komunikat::ZbedneNazwiskoReprezentanta,
        komunikat::NiePodanoNazwiskaReprezentanta);
    ZAP3_DataWypZgloszenia =
        CreateChild<TZAP3_DataWypZgloszenia>(true, u"Data wypełnienia zgłoszenia");
    ZAP3_NumerIDOsReprezentujacej = CreateChild<TZAP3_NumerIDOsReprezentujacej>(
        true, u"Identyfikator podatkowy NIP / numer PESEL");
    ZAP3_SkreslenieNIPOsReprezentujacej = CreateChild<TPFLogiczne>(true, u"Skreśl: \"NIP\"");
    ZAP3_SkresleniePESELOsReprezentujacej =
        CreateChild<TPFLogiczne>(true, u"Skreśl: \"numer PESEL\"");
}

void RejestrujZAP3() {
    RegisterFormularzClass(TFormularzKogoDataClass::Of<TZAP3>());
}

} // namespace vimo
