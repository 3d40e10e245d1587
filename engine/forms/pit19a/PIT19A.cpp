/*
 * Builds the PIT-19A form, adds up its quarterly contributions and checks its amounts, address,
 * tax office and signature. InitializeChilds creates the fields and stores them in the form's
 * members. Each total then finds its parent form, asks it for the four quarters of its row and
 * sums those that are filled. The check on the contribution paid abroad compares against the
 * stored deducted total, so that total has to be calculated before the check runs. Saved ORD-ZU
 * annexes are recreated separately from the form's XML node.
 */
#include "engine/forms/pit19a/PIT19A.h"

#include "engine/core/AnnexCollector.h"
#include "engine/core/IdentificationSync.h"
#include "engine/core/IdentifierChecks.h"
#include "engine/forms/pit19a/PIT19AMessages.h"

#include <pugixml.hpp>

namespace vimo {

using namespace pit19a;

namespace {

constexpr std::u16string_view kKwartaly[] = {u"I kwartał", u"II kwartał", u"III kwartał",
                                             u"IV kwartał"};

// Joins the row and column headings into a two-line caption: the kind of amount first, then the
// quarter or "Razem" below it.
std::u16string Podpis(std::u16string_view AWiersz, std::u16string_view AKolumna) {
    return std::u16string(AWiersz) + u"\r\n" + std::u16string(AKolumna);
}

constexpr std::u16string_view kZaplacona = u"Zapłacona kwota składki";
constexpr std::u16string_view kOdliczona = u"Odliczona kwota składki";

} // namespace

void TPIT19A_US::CheckErrors() {
    TPFTekst3500::CheckErrors();
    // As on PIT-16A, the identification messages switch governs this message, not CheckAllErrors.
    if (Empty() && IdentificationMessagesOn(this))
        AddErr(errLow, UserMsgCore(komunikat_ogolny::NiePodanoUrzeduDeklaracji));
}

// The address check dereferences these children without testing them, so they must all exist
// before it runs.
void TPIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim::InitializeChilds() {
    TFormNode::InitializeChilds();
    Kraj = CreateChild<TKraj>(true, std::u16string(u"Kraj"));
    Wojewodztwo = CreateChild<TWojewodztwo>(true, std::u16string(u"Województwo"));
    Powiat = CreateChild<TPowiat>(true, std::u16string(u"Powiat"));
    Gmina = CreateChild<TGmina>(true, std::u16string(u"Gmina"));
    Ulica = CreateChild<TUlica>(true, std::u16string(u"Ulica"));
    NrDomu = CreateChild<TNrDomu>(true, std::u16string(u"Nr domu"));
    NrLokalu = CreateChild<TNrLokalu>(true, std::u16string(u"Nr lokalu"));
    Miejscowosc = CreateChild<TMiejscowosc>(true, std::u16string(u"Miejscowość"));
    KodPocztowy = CreateChild<TKodPocztowy>(true, std::u16string(u"Kod pocztowy"));
    Poczta = CreateChild<TPoczta>(true, std::u16string(u"Poczta"));
}

// Nothing of this address is checked unless all errors are asked for, not even the format of the
// postal code. The street and the flat number are never demanded.
void TPIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim::CheckErrors() {
    TFormNode::CheckErrors();
    if (!CheckAllErrors())
        return;
    // An empty country counts as not Polish. An untouched address is therefore asked for the
    // country, house number, town and postal code, but not for the voivodeship, county, commune or
    // post office.
    const bool polska = !Kraj->Empty() && IsPolska(Kraj->Value());
    // The message is attached to the empty field itself, not to the address node, so it shows
    // where the value is missing.
    auto brak = [](TPoleFormularza* APole, int AKomunikat) {
        if (APole->Empty())
            APole->AddErr(errLow, UserMsgCore(AKomunikat));
    };
    brak(Kraj, komunikat_ogolny::NiePodanoKraju);
    if (polska) {
        brak(Wojewodztwo, komunikat_ogolny::NiePodanoWojewodztwa);
        brak(Powiat, komunikat_ogolny::NiePodanoPowiatu);
        brak(Gmina, komunikat_ogolny::NiePodanoGminy);
    }
    brak(NrDomu, komunikat_ogolny::NiePodanoNumeruDomu);
    brak(Miejscowosc, komunikat_ogolny::NiePodanoMiejscowosci);
    brak(KodPocztowy, komunikat_ogolny::NiePodanoKoduPocztowego);
    // The format is tested for Polish addresses only, since foreign codes follow other patterns.
    // An empty code has already been reported above, and the Empty test keeps it from getting a
    // second message.
    if (polska && !KodPocztowy->Empty() && !CheckPostalCode(KodPocztowy->Value()))
        KodPocztowy->AddErr(errMid, UserMsgCore(komunikat_ogolny::WpisanoNiepoprawnyKodPocztowy));
    if (polska)
        brak(Poczta, komunikat_ogolny::NiePodanoPoczty);
}

void TPIT19A_SumaKwartalow::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // The optional keeps "nothing entered" apart from a sum of zero. Quarters of 100, empty, 50
    // and empty give 150; a single 0 with the rest empty gives 0; four empty quarters leave the
    // total empty.
    std::optional<Amount> suma;
    for (TPFKwotowe* kwartal : Kwartaly())
        if (kwartal)
            if (auto v = kwartal->NullableValue())
                suma = suma.value_or(Amount()) + *v;
    // This also runs when no quarter is filled, so a total left from an earlier calculation is
    // cleared once the quarters are emptied.
    SetNullableValue(suma);
}

std::array<TPFKwotowe*, 4> TPIT19A_ZaplaconaKwotaSkladkiRazem::Kwartaly() const {
    auto* form = FindParent<TPIT19A>();
    // Without a parent form the four entries are null, and DoCalculate then leaves the total
    // empty.
    return form ? form->ZaplaconeKwartaly() : std::array<TPFKwotowe*, 4>{};
}

std::array<TPFKwotowe*, 4> TPIT19A_OdliczonaKwotaSkladkiRazem::Kwartaly() const {
    auto* form = FindParent<TPIT19A>();
    return form ? form->OdliczoneKwartaly() : std::array<TPFKwotowe*, 4>{};
}

void TPIT19A_SkladkaArt27bUst1Pkt2::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    auto* form = FindParent<TPIT19A>();
    if (!form || Empty() || !CheckAllErrors())
        return;
    // Equality is allowed: with a deducted total of 400, a value of 400 passes and 400.01 is
    // reported. Unlike PIT-16A, which adds up the months inside its check, this relies on the
    // total field being up to date.
    if (form->PIT19A_OdliczonaKwotaSkladkiRazem->Value() < Value())
        AddErr(errLow, UserMsgObliczen(komunikat::SkladkaWiekszaOdOdliczonych), {NumerPola()});
}

void TPIT19A_PodpisPodatnika::CheckErrors() {
    TPFTekst240::CheckErrors();
    // Any text in the signature field brings the message; leaving it empty brings none.
    if (!Empty())
        AddErr(errMid, UserMsgObliczen(komunikat::PodpisPodatnika));
}

void TPIT19A::InitializeChilds() {
    TFormularzKogoData::InitializeChilds();
    SetCaption(u"PIT-19A");
    Version = u"8";
    NrDokumentu = CreateChild<TPFTekst>(true, std::u16string(u"Nr dokumentu"));
    Rok = CreateChild<TPIT19A_Rok>(true, std::u16string(u"Rok"));
    UrzadSkarbowy = CreateChild<TPIT19A_US>(
        true, std::u16string(u"Urząd, do którego adresowana jest deklaracja"));
    CelZlozenia = CreateChild<TPIT19A_CelZlozeniaFormularza>(
        true, std::u16string(u"Cel złożenia formularza"));
    DaneIdentyfikacyjne = CreateChild<TDaneIdentyfikacyjneOsobyFizycznej>(
        true, u"Dane identyfikacyjne", true, KogoDane());
    // Only the NIP is accepted as the identifier on this form, and the caption says so.
    DaneIdentyfikacyjne->NrIdent->SetNIPEnabled(true);
    DaneIdentyfikacyjne->NrIdent->SetPESELEnabled(false);
    DaneIdentyfikacyjne->NrIdent->SetCaption(u"Identyfikator podatkowy NIP");
    PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim =
        CreateChild<TPIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim>(true, std::u16string());
    // Each quarter must be stored in its own member, because the totals reach the quarters through
    // those members. A quarter left unassigned would drop out of its total without any error,
    // since null entries are skipped.
    PIT19A_ZaplaconaKwotaSkladkiIKw =
        CreateChild<TPIT19A_ZaplaconaKwotaSkladkiIKw>(true, Podpis(kZaplacona, kKwartaly[0]));
    PIT19A_ZaplaconaKwotaSkladkiIIKw =
        CreateChild<TPIT19A_ZaplaconaKwotaSkladkiIIKw>(true, Podpis(kZaplacona, kKwartaly[1]));
    PIT19A_ZaplaconaKwotaSkladkiIIIKw =
        CreateChild<TPIT19A_ZaplaconaKwotaSkladkiIIIKw>(true, Podpis(kZaplacona, kKwartaly[2]));
    PIT19A_ZaplaconaKwotaSkladkiIVKw =
        CreateChild<TPIT19A_ZaplaconaKwotaSkladkiIVKw>(true, Podpis(kZaplacona, kKwartaly[3]));
    PIT19A_ZaplaconaKwotaSkladkiRazem =
        CreateChild<TPIT19A_ZaplaconaKwotaSkladkiRazem>(true, Podpis(kZaplacona, u"Razem"));
    PIT19A_OdliczonaKwotaSkladkiIKw =
        CreateChild<TPIT19A_OdliczonaKwotaSkladkiIKw>(true, Podpis(kOdliczona, kKwartaly[0]));
    PIT19A_OdliczonaKwotaSkladkiIIKw =
        CreateChild<TPIT19A_OdliczonaKwotaSkladkiIIKw>(true, Podpis(kOdliczona, kKwartaly[1]));
    PIT19A_OdliczonaKwotaSkladkiIIIKw =
        CreateChild<TPIT19A_OdliczonaKwotaSkladkiIIIKw>(true, Podpis(kOdliczona, kKwartaly[2]));
    PIT19A_OdliczonaKwotaSkladkiIVKw =
        CreateChild<TPIT19A_OdliczonaKwotaSkladkiIVKw>(true, Podpis(kOdliczona, kKwartaly[3]));
    // Same class of sum as the paid total; only the row it asks the form for differs.
    PIT19A_OdliczonaKwotaSkladkiRazem =
        CreateChild<TPIT19A_OdliczonaKwotaSkladkiRazem>(true, Podpis(kOdliczona, u"Razem"));
    PIT19A_SkladkaArt27bUst1Pkt2 = CreateChild<TPIT19A_SkladkaArt27bUst1Pkt2>(
        true, std::u16string(
                  u"w tym składka, o której mowa w art. 27b ust. 1 pkt 2 ustawy z dnia 26 lipca "
                  u"1991 r. o podatku dochodowym od osób fizycznych (Dz. U. z 2012 r. poz. 361, z "
                  u"późn. zm.) w związku z art. 44 ust. 5 ustawy, odliczona od ryczałtu"));
    PodpisPodatnika =
        CreateChild<TPIT19A_PodpisPodatnika>(true, std::u16string(u"Podpis podatnika"));
    ImieNazwiskoPelnomocnika = CreateChild<TPIT19A_ImieNazwiskoPelnomocnika>(
        true, std::u16string(u"Imię i nazwisko oraz podpis pełnomocnika"));
    ORDZUy = CreateChild<TORDZUy>(true, std::u16string());
}

// The quarters have separate classes, so they are handed out through their common base. Entries
// are null until InitializeChilds has run, and callers must allow for that.
std::array<TPFKwotowe*, 4> TPIT19A::ZaplaconeKwartaly() const {
    return {PIT19A_ZaplaconaKwotaSkladkiIKw, PIT19A_ZaplaconaKwotaSkladkiIIKw,
            PIT19A_ZaplaconaKwotaSkladkiIIIKw, PIT19A_ZaplaconaKwotaSkladkiIVKw};
}

// Must list the deducted fields only; a paid field here would raise the ceiling for the
// contribution paid abroad.
std::array<TPFKwotowe*, 4> TPIT19A::OdliczoneKwartaly() const {
    return {PIT19A_OdliczonaKwotaSkladkiIKw, PIT19A_OdliczonaKwotaSkladkiIIKw,
            PIT19A_OdliczonaKwotaSkladkiIIIKw, PIT19A_OdliczonaKwotaSkladkiIVKw};
}

bool TPIT19A::IsKorekta() {
    // Gives false while the purpose field or its correction box does not exist yet.
    return CelZlozenia && CelZlozenia->KorektaZeznania && CelZlozenia->KorektaZeznania->Value();
}

// The base class goes first, then the saved annex nodes are collected from the form's own node and
// offered one by one to the function below.
void TPIT19A::RecreateZalaczniki() {
    TFormularzKogoData::RecreateZalaczniki();
    const std::vector<pugi::xml_node> saved = SavedZalacznikNodes(pugi::xml_node(FNode));
    // The list takes one ORD-ZU: a second saved one is refused and left out.
    LoadSavedAnnexes(saved, [this](const pugi::xml_node& el) -> TFormNode* {
        // Only ORD-ZU elements are turned into annexes; for other names the nullptr means that
        // nothing was created.
        return std::string_view(el.name()) == "TORDZU" ? ORDZUy->AddORDZU() : nullptr;
    });
}

} // namespace vimo
