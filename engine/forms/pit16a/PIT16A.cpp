/*
 * Builds the field tree of the PIT-16A form, attaches error messages to its fields and brings its
 * ORD-ZU annexes back from saved data. InitializeChilds has to run first, because it fills the
 * member pointers and both month arrays that the rest of the code goes through. The field checks
 * run their base class's check before adding their own message. The check on position 34 climbs to
 * the parent form and adds up the deducted months itself, since the form keeps no total of them.
 */
#include "engine/forms/pit16a/PIT16A.h"

#include "engine/core/AnnexCollector.h"
#include "engine/core/IdentificationSync.h"
#include "engine/forms/pit16a/PIT16AMessages.h"

#include <pugixml.hpp>

namespace vimo {

using namespace pit16a;

namespace {

// The size is tied to the month container. A shorter list would still compile and leave empty
// numerals at the end.
constexpr std::array<std::u16string_view, TMiesiacePIT16A<TPFKwotowe>::kLiczba> kMiesiace = {
    u"I", u"II", u"III", u"IV", u"V", u"VI", u"VII", u"VIII", u"IX", u"X", u"XI", u"XII"};

// AMiesiac counts from 1, so 1 gives "I" and 12 gives "XII". A value outside 1 to 12 makes at()
// throw instead of reading past the table.
std::u16string ZMiesiacem(std::u16string_view APoczatek, int AMiesiac) {
    return std::u16string(APoczatek) +
           std::u16string(kMiesiace.at(static_cast<size_t>(AMiesiac - 1)));
}

} // namespace

void TPIT16A_US::CheckErrors() {
    // The message of a return's tax office does not fit a declaration: the check of the
    // text kind stands in for the tax office's own.
    TPFTekst240::CheckErrors();
    // The message depends on the switch for identification messages, not on CheckAllErrors.
    if (Empty() && IdentificationMessagesOn(this))
        AddErr(errLow, UserMsgCore(komunikat_ogolny::NiePodanoUrzeduDeklaracji));
}

void TPIT16A_Skladka::CheckErrors() {
    TKwota2::CheckErrors();
    // Zero passes and an empty field is skipped. CheckAllErrors is not consulted, so a negative
    // amount is reported in both modes.
    if (!Empty() && Value() < Amount())
        AddErr(errMid, UserMsgCore(komunikat_ogolny::KwotaUjemna));
}

void TPIT16A_SkladkaArt27bUst1Pkt2::CheckErrors() {
    TPIT16A_Skladka::CheckErrors();
    auto* form = FindParent<TPIT16A>();
    // The ceiling needs a parent form to read the months from, and it applies only while all
    // errors are being checked.
    if (!form || Empty() || !CheckAllErrors())
        return;
    // Twelve months of 100 give 1200: a value of 1200.00 passes and 1200.01 is reported. Months
    // may be negative, and such a month lowers the ceiling. The loop dereferences every slot, so
    // all twelve must have been created.
    Amount odliczone;
    for (TPIT16A_OdliczonaKwotaSkladki* miesiac : form->PIT16A_OdliczonaKwotaSkladki)
        odliczone = odliczone + miesiac->Value();
    if (Value() > odliczone)
        AddErr(errLow, UserMsgObliczen(komunikat::SkladkaWiekszaOdOdliczonych), {NumerPola()});
}

void TPIT16A_PodpisPodatnika::CheckErrors() {
    TPFTekst::CheckErrors();
    // The presence of text is what triggers the message; an empty signature field is accepted.
    if (!Empty())
        AddErr(errMid, UserMsgObliczen(komunikat::PodpisPodatnika));
}

void TPIT16A::InitializeChilds() {
    TFormularzKogoData::InitializeChilds();
    SetCaption(u"PIT-16A");
    Version = u"9";
    NrDokumentu = CreateChild<TPFTekst>(true, std::u16string(u"Nr dokumentu"));
    Rok = CreateChild<TPIT16A_Rok>(true, std::u16string(u"Rok"));
    UrzadSkarbowy = CreateChild<TPIT16A_US>(
        true, std::u16string(u"Urząd, do którego adresowana jest deklaracja"));
    // TPIT16A_US does not switch synchronisation off by itself, so this call has to stay with the
    // creation of the field.
    UrzadSkarbowy->SetSynchronization(false);
    CelZlozenia = CreateChild<TPIT16A_CelZlozeniaFormularza>(
        true, std::u16string(u"Cel złożenia formularza"));
    DaneIdentyfikacyjneIAdres = CreateChild<TDaneIdentyfikacyjneOsobyFizycznej>(
        true, u"Dane identyfikacyjne podatnika", true, KogoDane());
    // The taxpayer is identified by NIP alone here, and the caption is set to match.
    DaneIdentyfikacyjneIAdres->NrIdent->SetNIPEnabled(true);
    DaneIdentyfikacyjneIAdres->NrIdent->SetPESELEnabled(false);
    DaneIdentyfikacyjneIAdres->NrIdent->SetCaption(u"Identyfikator podatkowy NIP");
    // Created as the saved data number them: the paid amounts, 34, then the deducted ones.
    for (int m = 1; m <= TMiesiacePIT16A<TPFKwotowe>::kLiczba; ++m)
        PIT16A_ZaplaconaKwotaSkladki[m] = CreateChild<TPIT16A_ZaplaconaKwotaSkladki>(
            true, ZMiesiacem(u"Zapłacona kwota składki ", m));
    PIT16A_SkladkaArt27bUst1Pkt2 = CreateChild<TPIT16A_SkladkaArt27bUst1Pkt2>(
        true, std::u16string(
                  u"w tym składka, o której mowa w art. 27b ust. 1 pkt 2 ustawy z dnia 26 lipca "
                  u"1991 r. o podatku dochodowym od osób fizycznych (Dz. U. z 2012 r. poz. 361, z "
                  u"późn. zm.) w związku z art. 31 ust. 6 ustawy, odliczona od karty podatkowej"));
    for (int m = 1; m <= TMiesiacePIT16A<TPFKwotowe>::kLiczba; ++m)
        PIT16A_OdliczonaKwotaSkladki[m] = CreateChild<TPIT16A_OdliczonaKwotaSkladki>(
            true, ZMiesiacem(u"Odliczona kwota składki ", m));
    PodpisPodatnika =
        CreateChild<TPIT16A_PodpisPodatnika>(true, std::u16string(u"Podpis podatnika"));
    ImieNazwiskoPelnomocnika = CreateChild<TPIT16A_ImieNazwiskoPelnomocnika>(
        true, std::u16string(u"Imię i nazwisko oraz podpis pełnomocnika"));
    ORDZUy = CreateChild<TORDZUy>(true, std::u16string());
}

bool TPIT16A::IsKorekta() {
    // The pointers are tested from the outside in, so the answer is false, not a crash, before
    // InitializeChilds has created the purpose field.
    return CelZlozenia && CelZlozenia->KorektaZeznania && CelZlozenia->KorektaZeznania->Value();
}

void TPIT16A::RecreateZalaczniki() {
    TFormularzKogoData::RecreateZalaczniki();
    const std::vector<pugi::xml_node> saved = SavedZalacznikNodes(pugi::xml_node(FNode));
    // The list takes one ORD-ZU: a second saved one is refused and left out.
    LoadSavedAnnexes(saved, [this](const pugi::xml_node& el) -> TFormNode* {
        // Saved elements with another name yield nullptr and create nothing here.
        return std::string_view(el.name()) == "TORDZU" ? ORDZUy->AddORDZU() : nullptr;
    });
}

} // namespace vimo
