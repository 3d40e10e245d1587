/*
 * Builds the SPR/MT annex as a tree of form nodes and gives its fields their checks.
 * InitializeChilds creates the children, sets captions and presets the report period; a field's
 * CheckErrors runs the inherited check first and then adds its own messages. Rules that depend on
 * another field climb with FindParent to the annex or the related entity and read the sibling from
 * there, so they need a fully built tree. Missing data is reported as errLow, and errMid marks
 * content that is present but not accepted.
 */
#include "engine/forms/sprmt/SPRMT.h"
#include "engine/core/EngineYear.h"

#include "engine/core/AddressFields.h"
#include "engine/core/IdentificationSync.h"
#include "engine/core/IdentifierChecks.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/sprmt/SprmtMessages.h"
#include "platform/PolishError.h"

#include <cmath>

namespace vimo {

using namespace sprmt;

namespace {

// Gives null when no TSPRMT stands above the node; callers test for that before they read sibling
// fields through the result.
TSPRMT* Zalacznik(const TFormNode* ANode) {
    return ANode->FindParent<TSPRMT>();
}

// Same climb for fields of the related entity, with the same duty to test for null.
TSPRMT_PodmiotPowiazany* Podmiot(const TFormNode* ANode) {
    return ANode->FindParent<TSPRMT_PodmiotPowiazany>();
}

int Rok(TDateTime ADate) {
    int year = 0, month = 0, day = 0;
    DecodeDate(ADate, year, month, day);
    return year;
}

// Drops the time of day, which is the fraction of the day count, so two moments of one day compare
// equal: 42522.25 and 42522.75 both give 42522.
double Dzien(TDateTime ADate) {
    return std::trunc(ADate);
}

// The period must cover the tax year on the returns of a business: PIT-28, PIT-36L and the
// scale return filed as PIT-36.
bool ZeznanieZRokiemPodatkowym(const TFormNode* ANode) {
    TFormularz* root = nullptr;
    // RootForm() can throw PolishError. The answer is then false, so the date check goes on
    // without the tax-year rule instead of being cut short by the exception.
    try {
        root = ANode->RootForm();
    } catch (const PolishError&) {
        return false;
    }
    if (IsFormOfClass(root, u"TPIT28") || IsFormOfClass(root, u"TPIT36L"))
        return true;
    // A scale return qualifies only while PIT-36 is chosen on it. For a root of another kind the
    // cast gives null and the && chain ends before WybranoPIT36() is reached.
    auto* skala = dynamic_cast<TFormularzKogoData*>(root);
    return skala && IsFormOfClass(root, u"TPITSkala") && skala->WybranoPIT36();
}

} // namespace

// ---- helpers of the namespace ----

namespace sprmt {

// One body serves all the required texts; the number stored at construction picks the message, so
// the subclasses need no rule of their own.
void TWymaganyTekst::CheckErrors() {
    TPFTekst3500::CheckErrors();
    if (CheckAllErrors() && Empty())
        AddErr(errLow, Komunikat(FBrak));
}

// Also false when the field has no related entity above it, which silences the rules meant for
// Poland. The country is read afresh on each call, so a changed country takes effect at the next
// check.
bool TPoleAdresu::KrajPolska() const {
    TSPRMT_PodmiotPowiazany* p = Podmiot(this);
    return p && IsPolska(p->Kraj->Value());
}

// The switch here is IdentificationMessagesOn(), not a direct CheckAllErrors() test as in the
// province, district and commune rules.
void TPoleAdresu::BrakDanychIdentyfikacyjnych(int AKomunikat) {
    if (Empty() && IdentificationMessagesOn(this))
        AddErr(errLow, KomunikatOgolny(AKomunikat));
}

void TKraj::CheckErrors() {
    TPoleAdresu::CheckErrors();
    BrakDanychIdentyfikacyjnych(komunikat_ogolny::NiePodanoKraju);
}

// Province, district and commune follow one pattern: an empty field is reported only when the
// country is Poland, so with "Niemcy" all three may stay blank.
void TWojewodztwo::CheckErrors() {
    TPoleAdresu::CheckErrors();
    if (CheckAllErrors() && Empty() && KrajPolska())
        AddErr(errLow, KomunikatOgolny(komunikat_ogolny::NiePodanoWojewodztwa));
}

void TPowiat::CheckErrors() {
    TPoleAdresu::CheckErrors();
    if (CheckAllErrors() && Empty() && KrajPolska())
        AddErr(errLow, KomunikatOgolny(komunikat_ogolny::NiePodanoPowiatu));
}

void TGmina::CheckErrors() {
    TPoleAdresu::CheckErrors();
    if (CheckAllErrors() && Empty() && KrajPolska())
        AddErr(errLow, KomunikatOgolny(komunikat_ogolny::NiePodanoGminy));
}

// Adds no rule, so an empty street draws no message from this annex whatever the country; the flat
// number is treated the same way.
void TUlica::CheckErrors() {
    TPoleAdresu::CheckErrors();
}

void TNrDomu::CheckErrors() {
    TPoleAdresu::CheckErrors();
    BrakDanychIdentyfikacyjnych(komunikat_ogolny::NiePodanoNumeruDomu);
}

void TNrLokalu::CheckErrors() {
    TPoleAdresu::CheckErrors();
}

void TMiejscowosc::CheckErrors() {
    TPoleAdresu::CheckErrors();
    BrakDanychIdentyfikacyjnych(komunikat_ogolny::NiePodanoMiejscowosci);
}

// The two messages exclude each other, as one needs a filled field and the other an empty one. The
// format matters only for Poland: "0095" is reported there but not with "Niemcy". A missing code
// is asked for whatever the country.
void TKodPocztowy::CheckErrors() {
    TPoleAdresu::CheckErrors();
    if (CheckAllErrors() && !Empty() && KrajPolska() && !CheckPostalCode(Value()))
        AddErr(errMid, KomunikatOgolny(komunikat_ogolny::WpisanoNiepoprawnyKodPocztowy));
    BrakDanychIdentyfikacyjnych(komunikat_ogolny::NiePodanoKoduPocztowego);
}

void TPoczta::CheckErrors() {
    TPoleAdresu::CheckErrors();
    // Unlike the town and the postal code, the post office is asked for only when the country is
    // Poland.
    if (KrajPolska())
        BrakDanychIdentyfikacyjnych(komunikat_ogolny::NiePodanoPoczty);
}

} // namespace sprmt

// ---- identification ----

void TSPRMT_DaneIdentyfikacyjneOsobyFizycznej::InitializeChilds() {
    TCustomDaneIdentyfikacyjneOsobyFizycznej::InitializeChilds();
    // NrIdent is used right after the inherited initialization, which therefore has to come first.
    // The block is fixed to NIP: PESEL is switched off, and both strike-out fields are disabled
    // because no choice is left to mark.
    NrIdent->SetNIPEnabled(true);
    NrIdent->SetPESELEnabled(false);
    NrIdent->SkreslenieNIP->SetEnabled(false);
    NrIdent->SkresleniePESEL->SetEnabled(false);
    NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->SetCaption(
        u"Identyfikator podatkowy NIP podatnika");
}

void TSPRMT_DaneIdentyfikacyjneOsobyFizycznej::DoCalculate() {
    TCustomDaneIdentyfikacyjneOsobyFizycznej::DoCalculate();
    CalculateIdentification();
}

void TSPRMT_DaneIdentyfikacyjneOsobyFizycznej::CheckErrors() {
    TCustomDaneIdentyfikacyjneOsobyFizycznej::CheckErrors();
    CheckIdentification();
}

// ---- period and decision ----

void TSPRMT_DataOd::CheckErrors() {
    TPFData::CheckErrors();
    // Only presence is checked here. The rules that compare the two dates sit in TSPRMT_DataDo, so
    // a bad pair is reported once, at the end date.
    if (CheckAllErrors() && Empty())
        AddErr(errLow, Komunikat(komunikat::NiePodanoDatyOd));
}

// The rules run in a fixed order and stop at the first failure, so this method adds at most one
// message: end missing, end before start, or tax year outside the period.
void TSPRMT_DataDo::CheckErrors() {
    TPFData::CheckErrors();
    TSPRMT* annex = Zalacznik(this);
    if (!annex || !CheckAllErrors())
        return;
    if (Empty()) {
        AddErr(errLow, Komunikat(komunikat::NiePodanoDatyDo));
        return;
    }
    TSPRMT_DataOd* od = annex->SPRMT_DataOd;
    // A missing start is reported by its own field, and neither comparison below would mean
    // anything without it.
    if (od->Empty())
        return;
    // Whole days are compared and equality is allowed, so a period of a single day passes.
    if (Dzien(od->Value()) > Dzien(Value())) {
        AddErr(errMid, Komunikat(komunikat::DataDoWczesniejsza));
        return;
    }
    // Only year numbers count, so the period must reach the tax year, not fill it. For 2016,
    // 2015-07-01 to 2016-06-30 passes because 2015 <= 2016 <= 2016, while the whole of 2017 fails
    // because 2017 <= 2016 is false.
    if (ZeznanieZRokiemPodatkowym(this) &&
        !(Rok(od->Value()) <= TaxYear() && TaxYear() <= Rok(Value())))
        AddErr(errMid, Komunikat(komunikat::DatyBezRokuPodatkowego));
}

void TSPRMT_DataDecyzji::CheckErrors() {
    TPFData::CheckErrors();
    if (CheckAllErrors() && Empty())
        AddErr(errLow, Komunikat(komunikat::NiePodanoDatyDecyzji));
}

void TSPRMT_NumerDecyzji::CheckErrors() {
    TPFTekst240::CheckErrors();
    if (CheckAllErrors() && Empty())
        AddErr(errLow, Komunikat(komunikat::NiePodanoNumeruDecyzji));
}

void TSPRMT_OkrObowDecyzOd::CheckErrors() {
    TPFData::CheckErrors();
    if (CheckAllErrors() && Empty())
        AddErr(errLow, Komunikat(komunikat::NiePodanoOkresuOd));
}

// Reversed dates give the same message as in the report period, but there is no tax-year rule: a
// decision valid wholly in other years gets no message here.
void TSPRMT_OkrObowDecyzDo::CheckErrors() {
    TPFData::CheckErrors();
    TSPRMT* annex = Zalacznik(this);
    if (!annex || !CheckAllErrors())
        return;
    if (Empty()) {
        AddErr(errLow, Komunikat(komunikat::NiePodanoOkresuDo));
        return;
    }
    TSPRMT_OkrObowDecyzOd* od = annex->SPRMT_OkrObowDecyzOd;
    if (!od->Empty() && Dzien(Value()) < Dzien(od->Value()))
        AddErr(errMid, Komunikat(komunikat::DataDoWczesniejsza));
}

void TSPRMT_RodzajPorozumienia::InitializeChilds() {
    TPFEnum::InitializeChilds();
    // The returned item is kept in a member so that other code can address this choice directly.
    Porozumienie_Jednostronne = AddEnum<TPorozumienie_Jednostronne>();
    Porozumienie_Jednostronne->SetCaption(u"jednostronne");
    Porozumienie_Dwustronne = AddEnum<TPorozumienie_Dwustronne>();
    Porozumienie_Dwustronne->SetCaption(u"dwustronne");
    Porozumienie_Wielostronne = AddEnum<TPorozumienie_Wielostronne>();
    Porozumienie_Wielostronne->SetCaption(u"wielostronne");
}

void TSPRMT_RodzajPorozumienia::CheckErrors() {
    TPFEnum::CheckErrors();
    if (CheckAllErrors() && Empty())
        AddErr(errLow, Komunikat(komunikat::NiePodanoRodzajuPorozumienia));
}

// ---- related entity ----

void TSPRMT_IdPodatkNIPPodmPowiaz::CheckErrors() {
    TPFTekst3500::CheckErrors();
    TSPRMT_PodmiotPowiazany* p = Podmiot(this);
    // A filled NIP is tested even without CheckAllErrors(); only the rule for missing data below
    // depends on that switch.
    if (!Empty() && !CheckNIP(Value()))
        AddErr(errMid, KomunikatOgolny(komunikat_ogolny::WpisanoBlednyNIP));
    // Speaks up only when the NIP, the foreign number and the country code are all empty. If one
    // of the foreign pair is filled, its partner reports the gap instead. The arguments name the
    // two fields where an identifier can be entered.
    if (p && CheckAllErrors() && Empty() && p->SPRMT_NrIdentPodatkPodmZagrPodmPowiaz->Empty() &&
        p->SPRMT_KodKrajuIdentPodatPodmPowiaz->Empty())
        AddErr(errLow, Komunikat(komunikat::NiePodanoDanychWPoz),
               TFormatArgs{NumerPola(), p->SPRMT_NrIdentPodatkPodmZagrPodmPowiaz->NumerPola()});
}

// The foreign number and its country code belong together: when one is filled, the empty one
// reports itself and names the filled one. When both are empty the matter is left to the NIP
// field.
void TSPRMT_NrIdentPodatkPodmZagrPodmPowiaz::CheckErrors() {
    TPFTekst3500::CheckErrors();
    TSPRMT_PodmiotPowiazany* p = Podmiot(this);
    if (p && CheckAllErrors() && Empty() && !p->SPRMT_KodKrajuIdentPodatPodmPowiaz->Empty())
        AddErr(errLow, Komunikat(komunikat::NiePodanoNumeruZagranicznego),
               TFormatArgs{p->SPRMT_KodKrajuIdentPodatPodmPowiaz->NumerPola()});
}

// The mirror rule: a number such as DE123456789 with no country code is reported here, pointing to
// the field of that number.
void TSPRMT_KodKrajuIdentPodatPodmPowiaz::CheckErrors() {
    TPFTekst3500::CheckErrors();
    TSPRMT_PodmiotPowiazany* p = Podmiot(this);
    if (p && CheckAllErrors() && Empty() && !p->SPRMT_NrIdentPodatkPodmZagrPodmPowiaz->Empty())
        AddErr(errLow, Komunikat(komunikat::NiePodanoKoduKraju),
               TFormatArgs{p->SPRMT_NrIdentPodatkPodmZagrPodmPowiaz->NumerPola()});
}

void TSPRMT_PodmiotPowiazany::InitializeChilds() {
    TFormNode::InitializeChilds();
    SPRMT_NazwaNazwiskoPodmPowiaz = CreateChild<TSPRMT_NazwaNazwiskoPodmPowiaz>(
        true, u"Nazwa pełna */ Nazwisko **", komunikat::NiePodanoNazwyPodmiotu);
    SPRMT_PierwszeImiePodmPowiaz =
        CreateChild<TSPRMT_PierwszeImiePodmPowiaz>(true, u"Pierwsze imię **");
    SPRMT_IdPodatkNIPPodmPowiaz =
        CreateChild<TSPRMT_IdPodatkNIPPodmPowiaz>(true, u"Identyfikator podatkowy NIP");
    SPRMT_NrIdentPodatkPodmZagrPodmPowiaz = CreateChild<TSPRMT_NrIdentPodatkPodmZagrPodmPowiaz>(
        true, u"Numer identyfikacji podatkowej podmiotu zagranicznego");
    // The caption quotes the number of the field created just before, so that field must exist
    // first; with the order swapped its pointer would still be null.
    SPRMT_KodKrajuIdentPodatPodmPowiaz = CreateChild<TSPRMT_KodKrajuIdentPodatPodmPowiaz>(
        true,
        u"Kod kraju, o którym mowa w poz. " + SPRMT_NrIdentPodatkPodmZagrPodmPowiaz->NumerPola());
    // The sprmt:: prefix selects the related entity's own address types, which share their names
    // with the address fields of the identification blocks.
    Kraj = CreateChild<sprmt::TKraj>(true, u"Kraj");
    Wojewodztwo = CreateChild<sprmt::TWojewodztwo>(true, u"Województwo");
    Powiat = CreateChild<sprmt::TPowiat>(true, u"Powiat");
    Gmina = CreateChild<sprmt::TGmina>(true, u"Gmina");
    Ulica = CreateChild<sprmt::TUlica>(true, u"Ulica");
    NrDomu = CreateChild<sprmt::TNrDomu>(true, u"Nr domu");
    NrLokalu = CreateChild<sprmt::TNrLokalu>(true, u"Nr lokalu");
    Miejscowosc = CreateChild<sprmt::TMiejscowosc>(true, u"Miejscowość");
    KodPocztowy = CreateChild<sprmt::TKodPocztowy>(true, u"Kod pocztowy");
    Poczta = CreateChild<sprmt::TPoczta>(true, u"Poczta");
}

// ---- method, change and dates of the report ----

void TSPRMT_InformacjaOZmianie::CheckErrors() {
    TPFTekst3500::CheckErrors();
    TSPRMT* annex = Zalacznik(this);
    if (!annex || !CheckAllErrors() || !Empty())
        return;
    // One filled text is enough, and the return keeps it to one message when both others are
    // filled. With only the reason given, the kind and the effects each report themselves; with
    // all three empty none does. The casts give the list elements one common type.
    for (TPFTekst* inna : {static_cast<TPFTekst*>(annex->SPRMT_RodzajZmiany),
                           static_cast<TPFTekst*>(annex->SPRMT_PrzyczynaZmiany),
                           static_cast<TPFTekst*>(annex->SPRMT_SkutkiFinansowe)})
        if (inna != this && !inna->Empty()) {
            AddErr(errLow, Komunikat(FBrak));
            return;
        }
}

void TSPRMT_DataWypelnSprawozd::CheckErrors() {
    TPFData::CheckErrors();
    TSPRMT* annex = Zalacznik(this);
    // Either of the two dates is enough. Only when both are empty is there a message, and it lands
    // on this field, not on the submission date.
    if (annex && CheckAllErrors() && Empty() && annex->SPRMT_DataZlozeniaSprawozd->Empty())
        AddErr(errLow, Komunikat(komunikat::NiePodanoDatySprawozdania));
}

void TSPRMT_PodpisOsobySkladajacejSprawozd::CheckErrors() {
    TPFTekst3500::CheckErrors();
    // Any text is reported regardless of CheckAllErrors(), because the signature has to be written
    // by hand on the paper form.
    if (!Empty())
        AddErr(errMid, Komunikat(komunikat::PodpisNaPapierze));
}

// ---- annex and list ----

void TSPRMT::InitializeChilds() {
    TZalacznikKogoData::InitializeChilds();
    SetCaption(u"SPR/MT");
    Version = u"1";
    DaneIdentyfikacyjne =
        CreateChild<TSPRMT_DaneIdentyfikacyjneOsobyFizycznej>(true, u"Dane identyfikacyjne");
    SPRMT_DataOd = CreateChild<TSPRMT_DataOd>(true, u"Od");
    SPRMT_DataDo = CreateChild<TSPRMT_DataDo>(true, u"Do");
    SPRMT_DataDecyzji = CreateChild<TSPRMT_DataDecyzji>(true, u"Data decyzji");
    SPRMT_NumerDecyzji = CreateChild<TSPRMT_NumerDecyzji>(true, u"Numer decyzji");
    SPRMT_OkrObowDecyzOd =
        CreateChild<TSPRMT_OkrObowDecyzOd>(true, u"Okres obowiązywania decyzji\r\nOd");
    SPRMT_OkrObowDecyzDo =
        CreateChild<TSPRMT_OkrObowDecyzDo>(true, u"Okres obowiązywania decyzji\r\nDo");
    SPRMT_RodzajPorozumienia = CreateChild<TSPRMT_RodzajPorozumienia>(true, u"Rodzaj porozumienia");
    SPRMT_PodmiotPowiazany = CreateChild<TSPRMT_PodmiotPowiazany>(true, std::u16string());
    // The third argument is the message for an empty text; the types built on TWymaganyTekst and
    // TSPRMT_InformacjaOZmianie need it, the other fields take only the enabled flag and the
    // caption.
    SPRMT_PrzyjWDecMetUstalCenTransak = CreateChild<TSPRMT_PrzyjWDecMetUstalCenTransak>(
        true, u"Przyjęta w decyzji metoda ustalania ceny transakcyjnej",
        komunikat::NiePodanoMetody);
    SPRMT_WielkSprzedTowIUsługObjetDecyz = CreateChild<TSPRMT_WielkSprzedTowIUsługObjetDecyz>(
        true, u"Wielkość sprzedaży towarów i usług objętych decyzją",
        komunikat::NiePodanoWielkosciSprzedazy);
    SPRMT_CenyTransakObjDecyzStosowZPodmPowiaz =
        CreateChild<TSPRMT_CenyTransakObjDecyzStosowZPodmPowiaz>(
            true, u"Ceny transakcyjne objęte decyzją stosowane z podmiotami powiązanymi",
            komunikat::NiePodanoCenyTransakcyjnej);
    SPRMT_OkresStosowMetUstalCenTransak = CreateChild<TSPRMT_OkresStosowMetUstalCenTransak>(
        true, u"Okres stosowania metody ustalania ceny transakcyjnej",
        komunikat::NiePodanoOkresuStosowania);
    SPRMT_RodzajZmiany =
        CreateChild<TSPRMT_RodzajZmiany>(true, u"Rodzaj zmiany", komunikat::NiePodanoRodzajuZmiany);
    SPRMT_PrzyczynaZmiany = CreateChild<TSPRMT_PrzyczynaZmiany>(
        true, u"Przyczyna zmiany", komunikat::NiePodanoPrzyczynyZmiany);
    SPRMT_SkutkiFinansowe = CreateChild<TSPRMT_SkutkiFinansowe>(
        true, u"Skutki finansowe", komunikat::NiePodanoSkutkowFinansowych);
    SPRMT_DataWypelnSprawozd =
        CreateChild<TSPRMT_DataWypelnSprawozd>(true, u"Data wypełnienia sprawozdania");
    SPRMT_DataZlozeniaSprawozd =
        CreateChild<TSPRMT_DataZlozeniaSprawozd>(true, u"(data złożenia sprawozdania)");
    SPRMT_PodpisOsobySkladajacejSprawozd = CreateChild<TSPRMT_PodpisOsobySkladajacejSprawozd>(
        true, u"(podpis osoby składającej sprawozdanie)");
    // The report covers the tax year unless the user says otherwise.
    SPRMT_DataOd->SetValue(EncodeDateSerial(TaxYear(), 1, 1));
    // For tax year 2016 the preset runs from 2016-01-01 to 2016-12-31, which satisfies the order
    // and tax-year rules of TSPRMT_DataDo as it stands.
    SPRMT_DataDo->SetValue(EncodeDateSerial(TaxYear(), 12, 31));
}

// Passes on the list's own KogoDane(), which ties the new annex to the same person. AddItem() ends
// here too, so both ways of adding produce the same kind of item.
TSPRMT* TSPRMTy::AddSPRMT() {
    TSPRMT* annex = CreateItem<TSPRMT>(nullptr, true, std::u16string(u"SPR/MT(1)"), KogoDane());
    annex->InvalidateBranch();
    return annex;
}

} // namespace vimo
