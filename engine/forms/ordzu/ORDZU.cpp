/*
 * Calculates and checks the ORD-ZU annex: a column for the taxpayer, one for the spouse, and the
 * text of the justification. A field finds its column through its parents and reaches its sibling
 * fields from there; in an inactive column it only reports needless content and skips its other
 * rules. In an active column the identifier drives both strike-outs, and the birth date depends on
 * the identifier and the REGON. Which message an empty name or date gets depends on whether the
 * root form is a natural person's return.
 */
#include "engine/forms/ordzu/ORDZU.h"

#include "engine/core/IdentificationSync.h"
#include "engine/core/IdentifierChecks.h"
#include "engine/core/RuleHelpers.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/ordzu/OrdzuMessages.h"
#include "platform/PolishError.h"

#include <array>
#include <cmath>

namespace vimo {

using namespace ordzu;

namespace {

// The return the annex belongs to; nullptr for an annex outside a return.
TFormularzKogoData* GlownyFormularz(const TFormNode* ANode) {
    // A PolishError from RootForm is taken to mean that there is no return; a root of another
    // class ends as nullptr too, through the failed cast.
    try {
        return dynamic_cast<TFormularzKogoData*>(ANode->RootForm());
    } catch (const PolishError&) {
        return nullptr;
    }
}

// The returns of one person that hold an ORD-ZU list: their subjects are natural persons.
constexpr std::array<std::u16string_view, 8> kZeznaniaOsoby = {
    u"TPIT28", u"TPIT36L", u"TPITSkala", u"TPIT38", u"TPIT39", u"TPITCFC", u"TPIT16A", u"TPIT19A"};

bool ZeznanieOsoby(const TFormNode* ANode) {
    const TFormularzKogoData* form = GlownyFormularz(ANode);
    for (auto name : kZeznaniaOsoby)
        if (IsFormOfClass(form, name))
            return true;
    return false;
}

// A name field of an active column that is empty: the message depends on the return.
void BrakNazwy(TPoleFormularza* APole, int AOsoby, int AInne) {
    if (!APole->CheckAllErrors() || !APole->Empty())
        return;
    // Three cases: outside a person's return the annex's own message AInne is used; on a person's
    // return with identification messages active, AOsoby from the general catalogue; with them
    // inactive, AInne again. The two numbers belong to different catalogues and must not be
    // swapped.
    if (!ZeznanieOsoby(APole))
        APole->AddErr(errLow, Komunikat(AInne));
    else if (APole->IdentDataMessagesActive())
        APole->AddErr(errLow, KomunikatOgolny(AOsoby));
    else
        APole->AddErr(errLow, Komunikat(AInne));
}

bool WaznyPESEL(const std::u16string& AText) {
    // The shape is tested first, so CheckPESEL sees only text that looks like a PESEL.
    return IsPESELFormat(AText) && CheckPESEL(AText);
}

} // namespace

// ---- fields of a column ----

TORDZU_Podmiot* TORDZU_PoleKolumny::Kolumna(const TFormNode* APole) {
    return APole->FindParent<TORDZU_Podmiot>();
}

// True tells the caller to stop, because the column is inactive. A field outside a column gets
// false, which is why the callers that go on to use the column test its pointer first.
bool TORDZU_PoleKolumny::ObslugaNieaktywnej(TFormNode* APole) {
    TORDZU_Podmiot* kolumna = Kolumna(APole);
    if (!kolumna || kolumna->Aktywna())
        return false;
    // The cast is unchecked, so callers must pass a form field and not just some node.
    auto* pole = static_cast<TPoleFormularza*>(APole);
    // Needless content is reported but stays in the field; nothing is cleared here.
    if (pole->CheckAllErrors() && pole->Wypelniono())
        pole->AddErr(errLow, Komunikat(komunikat::ZbednieWypelniono),
                     TFormatArgs{pole->NumerPola()});
    return true;
}

void TORDZU_NumerID::DoCalculate() {
    TPFTekst240::DoCalculate();
    TORDZU_Podmiot* k = Kolumna(this);
    // Set before the early return, so that a column that has become inactive also stops
    // synchronising.
    SetSynchronization(k && k->Aktywna());
    if (!k || ObslugaNieaktywnej(this))
        return;
    TPFLogiczne* nip = k->ORDZU_SkreslenieNIP;
    TPFLogiczne* pesel = k->ORDZU_SkresleniePESEL;
    const std::u16string v = Value();
    // A strike-out left from an identifier that is gone.
    if (v.empty()) {
        if (pesel->Value())
            pesel->SetValue(false);
        else if (nip->Value())
            nip->SetValue(false);
    }
    // NIP is tried first and PESEL only when that fails, so at most one of the two flags is true,
    // and neither for an empty field.
    const bool ksztaltNIP = !v.empty() && IsNIPFormat(v);
    const bool ksztaltPESEL = !v.empty() && !ksztaltNIP && IsPESELFormat(v);
    if (ksztaltNIP) {
        // The name that does not apply is struck out and the other one is released: a NIP strikes
        // out PESEL, a PESEL strikes out NIP.
        pesel->SetValue(true);
        nip->SetValue(false);
    } else if (ksztaltPESEL) {
        nip->SetValue(true);
        pesel->SetValue(false);
    }
    if (v.empty()) {
        if (CheckAllErrors() && IdentDataMessagesActive())
            AddErr(errLow, KomunikatOgolny(komunikat_ogolny::NiePodanoNIPLubPESEL));
        return;
    }
    // Read after the writes above, so the checks judge the strike-outs as they now stand. For a
    // text shaped like a NIP, n is true only if the field kept its strike-out in spite of
    // SetValue(false).
    const bool n = nip->Value();
    const bool p = pesel->Value();
    const TFormatArgs pozycja{NumerPola()};
    if (ksztaltNIP) {
        if (n)
            AddErr(errMid, KomunikatOgolny(komunikat_ogolny::PrzekreslonoNIPChociazWpisanoNIP),
                   pozycja);
        else if (!CheckNIP(v))
            AddErr(errMid, KomunikatOgolny(komunikat_ogolny::WpisanoBlednyNIP));
    } else if (ksztaltPESEL) {
        if (p)
            AddErr(errMid, KomunikatOgolny(komunikat_ogolny::PrzekreslonoPESELChociazWpisanoPESEL),
                   pozycja);
        else if (!CheckPESEL(v))
            AddErr(errMid, KomunikatOgolny(komunikat_ogolny::WpisanoBlednyPESEL));
    } else if (!n && !p) {
        // From here on the text has neither shape, and the strike-outs decide what is reported.
        AddErr(errMid, KomunikatOgolny(komunikat_ogolny::IdentyfikatorNieRozpoznany));
    } else if (n && p) {
        AddErr(errMid, KomunikatOgolny(komunikat_ogolny::IdentyfikatorISkreslonoObaNapisy));
    } else if (n) {
        // With only NIP struck out a PESEL was meant, so the text is reported as a wrong PESEL;
        // the last branch is the mirror case.
        AddErr(errMid, KomunikatOgolny(komunikat_ogolny::WpisanoBlednyPESEL));
    } else {
        AddErr(errMid, KomunikatOgolny(komunikat_ogolny::WpisanoBlednyNIP));
    }
}
std::u16string TORDZU_NumerID::GetContextData() {
    return PersonContextKey(this);
}
std::u16string TORDZU_NumerID::SynchroTypes() {
    return std::u16string(SynchroKey::NumerIdentyfikacyjny);
}

// Only the rule for inactive columns runs here; in an active column the value is set by
// TORDZU_NumerID::DoCalculate.
void TORDZU_SkreslenieNIP::DoCalculate() {
    TPFLogiczne::DoCalculate();
    ObslugaNieaktywnej(this);
}

void TORDZU_SkresleniePESEL::DoCalculate() {
    TPFLogiczne::DoCalculate();
    ObslugaNieaktywnej(this);
}

void TORDZU_NazwaPelnaNazwisko::DoCalculate() {
    TPFTekst3500::DoCalculate();
    TORDZU_Podmiot* k = Kolumna(this);
    SetSynchronization(k && k->Aktywna());
    if (!k || ObslugaNieaktywnej(this))
        return;
    BrakNazwy(this, komunikat_ogolny::NiePodanoNazwiska, komunikat::NiePodanoNazwyLubNazwiska);
}
std::u16string TORDZU_NazwaPelnaNazwisko::GetContextData() {
    return PersonContextKey(this);
}
std::u16string TORDZU_NazwaPelnaNazwisko::SynchroTypes() {
    // The field holds either a full name or a surname, but it is synchronised under the surname's
    // key.
    return std::u16string(SynchroKey::Nazwisko);
}

void TORDZU_NazwaSkrocPierwszeImie::DoCalculate() {
    TPFTekst3500::DoCalculate();
    TORDZU_Podmiot* k = Kolumna(this);
    SetSynchronization(k && k->Aktywna());
    if (!k || ObslugaNieaktywnej(this))
        return;
    BrakNazwy(this, komunikat_ogolny::NiePodanoPierwszegoImienia,
              komunikat::NiePodanoNazwySkroconejLubImienia);
}
std::u16string TORDZU_NazwaSkrocPierwszeImie::GetContextData() {
    return PersonContextKey(this);
}
std::u16string TORDZU_NazwaSkrocPierwszeImie::SynchroTypes() {
    return std::u16string(SynchroKey::PierwszeImie);
}

void TORDZU_DataUrodzenia::DoCalculate() {
    TPFData::DoCalculate();
    TORDZU_Podmiot* k = Kolumna(this);
    SetSynchronization(k && k->Aktywna());
    if (!k || ObslugaNieaktywnej(this))
        return;
    TORDZU_NumerID* id = k->ORDZU_NumerID;
    const std::u16string pesel = id->Value();
    if (WaznyPESEL(pesel)) {
        const double zPESEL = PESELToBirthDate(pesel);
        // An empty date is filled from the PESEL unless a lock holds it, and a filled one is
        // compared with it by whole days. The branches exclude each other, so a date written here
        // is not compared in the same pass.
        if (Empty() && !CalcLock() && !ShortLock()) {
            SetValue(zPESEL);
            // Taken from the PESEL, the date counts as the user's answer.
            SetIsResultField(false);
        } else if (!Empty() && CheckAllErrors() && std::trunc(Value()) != std::trunc(zPESEL)) {
            AddErr(errLow, KomunikatOgolny(komunikat_ogolny::DataUrodzeniaNiezgodnaZPESEL),
                   TFormatArgs{id->NumerPola()});
        }
    }
    if (!CheckAllErrors())
        return;
    const bool osoby = ZeznanieOsoby(this);
    // Asked again after the filling above, so a date just taken from the PESEL is not reported as
    // missing.
    if (Empty()) {
        if (osoby) {
            if (IdentDataMessagesActive())
                AddErr(errLow, KomunikatOgolny(komunikat_ogolny::NiePodanoDatyUrodzenia));
        } else if (k->ORDZU_REGON->Empty()) {
            // Outside a person's return either the birth date or the REGON is enough, so this
            // appears only when both are empty. TORDZU_REGON reports the opposite case, both
            // filled.
            AddErr(errLow, Komunikat(komunikat::NiePodanoDatyUrodzeniaLubREGON));
        }
    }
}
std::u16string TORDZU_DataUrodzenia::GetContextData() {
    return PersonContextKey(this);
}
std::u16string TORDZU_DataUrodzenia::SynchroTypes() {
    return std::u16string(SynchroKey::DataUrodzenia);
}

void TORDZU_REGON::DoCalculate() {
    TPFTekst3500::DoCalculate();
    TORDZU_Podmiot* k = Kolumna(this);
    // An empty REGON raises nothing here, since the birth date field already speaks for the pair.
    if (!k || ObslugaNieaktywnej(this) || Empty())
        return;
    // A wrong REGON is reported even when not all errors are asked for; the message about the pair
    // below waits for that.
    if (!CheckREGON(Value()))
        AddErr(errMid, KomunikatOgolny(komunikat_ogolny::WpisanoBlednyREGON));
    // A subject other than a natural person gives either its REGON or a birth date; on the
    // returns of a person a REGON beside the birth date is the business's own and stays quiet.
    if (CheckAllErrors() && !k->ORDZU_DataUrodzenia->Empty() && !ZeznanieOsoby(this))
        AddErr(errLow, Komunikat(komunikat::PodanoDateIREGON));
}

// ---- columns ----

void TORDZU_Podmiot::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    // The fields' rules use these members without testing them for nullptr, so all of them have to
    // exist before the first calculation.
    ORDZU_NumerID =
        CreateChild<TORDZU_NumerID>(true, u"Identyfikator podatkowy NIP / numer PESEL podmiotu");
    ORDZU_SkreslenieNIP = CreateChild<TORDZU_SkreslenieNIP>(true, u"NIP");
    ORDZU_SkresleniePESEL = CreateChild<TORDZU_SkresleniePESEL>(true, u"numer PESEL");
    ORDZU_NazwaPelnaNazwisko =
        CreateChild<TORDZU_NazwaPelnaNazwisko>(true, u"Nazwa pełna * / Nazwisko **");
    ORDZU_NazwaSkrocPierwszeImie =
        CreateChild<TORDZU_NazwaSkrocPierwszeImie>(true, u"Nazwa skrócona * / Pierwsze imię **");
    ORDZU_DataUrodzenia = CreateChild<TORDZU_DataUrodzenia>(true, u"Data urodzenia **");
    ORDZU_REGON = CreateChild<TORDZU_REGON>(true, u"REGON *");
}

// A column for which PodatnikOnForm holds is active at once. Any other needs a return that allows
// the spouse's fields, so outside a return it is inactive.
bool TORDZU_Podmiot::Aktywna() const {
    if (PodatnikOnForm())
        return true;
    TFormularzKogoData* form = GlownyFormularz(this);
    return form && form->WypelnianiePolMalzonkaDozwolone();
}

void TORDZU_Podmioty::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    // The first slot takes the annex's own person and the second the one given by Malzonek();
    // GetPodmiotByIndex relies on this order.
    FPodmioty[0] = CreateChild<TORDZU_Podmiot>(true, u"Dane podatnika", true, KogoDane());
    FPodmioty[1] = CreateChild<TORDZU_Podmiot>(true, u"Dane małżonka", false, Malzonek());
}

TORDZU_Podmiot* TORDZU_Podmioty::GetPodmiotByIndex(TKogoDane AKolumna) const {
    // Chooses by place, not by person: every value other than kdMal leads to the first slot.
    return AKolumna == kdMal ? FPodmioty[1] : FPodmioty[0];
}

TORDZU_Podmiot* TORDZU_Podmioty::PodmiotByKogoData(TKogoDane pKogoDane) const {
    // Searches by the person a column is bound to, which may differ from its place because the
    // first slot follows the annex's KogoDane(). With no match the result is nullptr.
    for (TKogoDane kolumna : {kdPod, kdMal})
        if (TORDZU_Podmiot* p = GetPodmiotByIndex(kolumna); p->KogoDane() == pKogoDane)
            return p;
    return nullptr;
}

void TORDZU_UzasadnPrzyczynZlozeniaKorekty::CheckErrors() {
    TPFTekst3500::CheckErrors();
    if (CheckAllErrors() && Empty())
        AddErr(errLow, Komunikat(komunikat::NiePodanoUzasadnienia));
}

// ---- annex and list ----

void TORDZU::InitializeChilds() {
    TZalacznikKogoData::InitializeChilds();
    SetCaption(u"ORD-ZU");
    Version = u"2";
    NrDokumentu = CreateChild<TPFTekst>(true, u"Nr dokumentu");
    ORDZU_Podmioty = CreateChild<TORDZU_Podmioty>(true, std::u16string());
    ORDZU_UzasadnPrzyczynZlozeniaKorekty =
        CreateChild<TORDZU_UzasadnPrzyczynZlozeniaKorekty>(true, u"Treść uzasadnienia");
}

TORDZU* TORDZUy::AddORDZU() {
    // The list takes one annex by this route; a second request gets nullptr, not the existing
    // annex, so callers have to test the result.
    if (Count() > 0)
        return nullptr;
    TORDZU* annex = CreateItem<TORDZU>(nullptr, true, std::u16string(u"ORD-ZU"), KogoDane());
    annex->InvalidateBranch();
    return annex;
}

} // namespace vimo
