// The payment forms of a return filled from it: the amount, the form symbol, the tax office,
// the payer's name and address in one line and the payer's identifier with its type.

#include "engine/core/AddressFields.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/IdentifierChecks.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/generator/MiniGenerator.h"
#include "engine/forms/generator/Returns.h"
#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pit36l/PIT36L.h"
#include "engine/forms/pit38/PIT38.h"
#include "engine/forms/pit39/PIT39.h"
#include "engine/forms/pitcfc/PITCFC.h"
#include "engine/forms/pitskala/ChildReliefRefund.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitskala/SpouseIdentification.h"
#include "engine/forms/pitskala/TaxDue.h"
#include "engine/forms/uspw/USPWLists.h"
#include "platform/TextCodec.h"
#include "platform/TextTrim.h"

#include <array>
#include <optional>

namespace vimo {

using namespace generator;

namespace {

// What a payment form takes from its return.
struct DaneZeznania {
    // Without a value the amount on the payment form is left empty, which differs from an amount
    // of zero.
    std::optional<Amount> kwota;
    std::u16string symbol;
    // The pointers here and below are borrowed from the forms of the set; the struct lives only as
    // long as one run of WypelnijPoleceniaZaplaty.
    TUrzadSkarbowy* urzad = nullptr;
    // Dane fills this or samaNazwa, not both, and the choice decides how the name and address line
    // is built.
    TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* dane = nullptr;
    // PIT-36L states a name without an address; the address comes from another form of the
    // same person.
    TCustomDaneIdentyfikacyjneOsobyFizycznej* samaNazwa = nullptr;
    // The return's three lists of transfer forms, in the order they are filled.
    std::array<TUSPWy*, 3> listy{};
};

// The return classes need no common base for this, only members with these three names.
template <class TZeznanie> std::array<TUSPWy*, 3> ListyPolecen(TZeznanie* AForm) {
    return {AForm->USPW1y, AForm->USPW2y, AForm->USPW4y};
}

// Recognises the return by its class and gives nullopt for a form of any other class, which the
// callers then pass over. The braced lists follow the order of the fields in DaneZeznania, so a
// change to the struct has to be repeated in each of them.
std::optional<DaneZeznania> Dane(TFormularzKogoData* AForm) {
    if (auto* p28 = NodeCast<TPIT28>(AForm))
        return DaneZeznania{p28->PIT28_KwotaDoZaplaty->NullableValue(),
                            u"PIT-28",
                            p28->UrzadSkarbowy,
                            p28->DaneIdentyfikacyjneIAdres,
                            nullptr,
                            ListyPolecen(p28)};
    // The block goes into samaNazwa and dane stays nullptr, which later sends this return to
    // LiniaPIT36L for its address.
    if (auto* p36l = NodeCast<TPIT36L>(AForm))
        return DaneZeznania{p36l->PIT36L_KwotaDoZaplaty->NullableValue(),
                            u"PIT-36L",
                            p36l->UrzadSkarbowy,
                            nullptr,
                            p36l->DaneIdentyfikacyjne,
                            ListyPolecen(p36l)};
    if (auto* p38 = NodeCast<TPIT38>(AForm))
        return DaneZeznania{p38->PIT38_KwotaDoZaplaty->NullableValue(),
                            u"PIT-38",
                            p38->UrzadSkarbowy,
                            p38->DaneIdentyfikacyjneIAdres,
                            nullptr,
                            ListyPolecen(p38)};
    if (auto* p39 = NodeCast<TPIT39>(AForm))
        return DaneZeznania{p39->PIT39_KwotaDoZaplaty->NullableValue(),
                            u"PIT-39",
                            p39->UrzadSkarbowy,
                            p39->DaneIdentyfikacyjneIAdres,
                            nullptr,
                            ListyPolecen(p39)};
    // The block has the same member name as on PIT-36L, but here it goes into dane, because it
    // comes with an address.
    if (auto* cfc = NodeCast<TPITCFC>(AForm))
        return DaneZeznania{cfc->PITCFC_PodatekNaleznyPoOdliczZaRokPodatk->NullableValue(),
                            u"PIT-CFC",
                            cfc->UrzadSkarbowy,
                            cfc->DaneIdentyfikacyjne,
                            nullptr,
                            ListyPolecen(cfc)};
    auto* skala = NodeCast<TPITSkala>(AForm);
    if (!skala)
        return std::nullopt;
    DaneZeznania d;
    d.listy = ListyPolecen(skala);
    d.urzad = skala->UrzadSkarbowy;
    // The payer is the person in the kdPod column, on a joint return too.
    d.dane = skala->DaneIdentyfikacyjneOsobyFizycznej->GetDaneIdentyfikacyjne(kdPod);
    if (skala->PITSkala_CzymJestem->JestemPIT37->Value()) {
        d.symbol = u"PIT-37";
        // The child-relief refund is paid out against what the return asks to pay.
        const Amount toPay =
            skala->ObliczenieZobowiazaniaPodatkowego->PIT37_KwotaDoZaplaty->Value();
        const Amount refund =
            skala->DodatkowyZwrotZTytuluUlgiNaDzieci->PIT37_LacznaKwZwrotu->Value();
        // The amount does not go below zero: 1500 to pay against a refund of 1200 gives 300, and
        // 500 against 1200 gives 0. Unlike the other returns, a PIT-37 always hands over a value
        // here, never an empty amount.
        d.kwota = toPay - refund > Amount{} ? toPay - refund : Amount{};
    } else if (skala->PITSkala_CzymJestem->JestemPIT36->Value()) {
        d.symbol = u"PIT-36";
        d.kwota = skala->KwDoZaplaty->PIT36_KwDoZaplatyPomnOPrzyslugKwRoznicy->NullableValue();
    } else {
        // A PIT-36/PIT-37 form with neither kind selected has no symbol to print, so it fills no
        // payment form.
        return std::nullopt;
    }
    return d;
}

// The name and address in one line, as the bank form prints it.
std::u16string
LiniaNazwyIAdresu(TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* ADane) {
    // A full address comes out as "Surname Name, City, Street 5/7, Code Post"; without a street
    // and a flat it shortens to "Surname Name, City 5, Code Post". Each separator is added only
    // when the part it belongs to is there, so gaps leave no doubled commas.
    TAdresZKrajem* a = ADane->AdresZamieszkania;
    std::u16string t =
        trimmedSpaces(ADane->Nazwisko->Value() + u" " + ADane->PierwszeImie->Value());
    if (!t.empty())
        t += u", ";
    // The country is printed only for an address abroad.
    if (a->Kraj->Wypelniono() && !sameTextAscii(a->Kraj->Value(), u"POLSKA"))
        t += a->Kraj->Value() + u", ";
    const std::u16string miejscowosc = a->Miejscowosc->Value();
    const std::u16string ulica = trimmedSpaces(a->Ulica->Value());
    t += miejscowosc;
    // The comma needs both neighbours: a street without a town follows the name or country
    // directly.
    if (!ulica.empty() && !trimmedSpaces(miejscowosc).empty())
        t += u", ";
    t += ulica;
    // The space sets off the house number, which follows the town when there is no street.
    if (!trimmedSpaces(a->Ulica->Value() + miejscowosc).empty())
        t += u" ";
    t += a->NrDomu->Value();
    if (!trimmedSpaces(a->NrLokalu->Value()).empty())
        t += u"/" + a->NrLokalu->Value();
    if (!trimmedSpaces(a->NrDomu->Value() + a->NrLokalu->Value()).empty())
        t += u", ";
    t += a->KodPocztowy->Value();
    if (!trimmedSpaces(a->KodPocztowy->Value()).empty())
        t += u" ";
    // Returns an empty text only when no part is filled; the caller then empties the field instead
    // of writing to it.
    if (!t.empty() || a->Poczta->Wypelniono())
        return t + a->Poczta->Value();
    return {};
}

bool WybranoRozliczenie(TEnumItem* AItem) {
    return AItem && AItem->Value();
}

// The identification and address block of the first form of the kind (by its symbol) in set
// order that gives one for the person.
TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania*
ZnajdzDaneAdresoweOsoby(TZestawFormularzy* ASet, TKogoDane AKogo, std::u16string_view ARodzaj) {
    TCustomRodzajRozliczenia* rodzaj = ASet->RodzajRozliczeniaPola();
    // Both flags stay false when the set has no filing choice or nothing is selected in it. A
    // search for PIT-36/37 then finds nothing, while the other kinds do not depend on the flags.
    const bool razem = rodzaj && WybranoRozliczenie(rodzaj->RozliczenieMalzonkowRazem);
    const bool osobno =
        rodzaj && (WybranoRozliczenie(rodzaj->RozliczeniePodatnika) ||
                   WybranoRozliczenie(rodzaj->RozliczenieOsobySamotnieWychowujacejDziecko) ||
                   WybranoRozliczenie(rodzaj->RozliczenieMalzonkowOsobno));
    for (TFormularzKogoData* f : ASet->KazdyFormularz()) {
        // This key stands for two kinds at once. Dane reports PIT-36 or PIT-37 and never this
        // text, so the symbol comparison further down could not match it.
        if (ARodzaj == u"PIT-36/37") {
            auto* skala = NodeCast<TPITSkala>(f);
            if (!skala)
                continue;
            // A joint return covers both people, so its owner is not compared; the block is chosen
            // by person, and the first such form ends the search.
            if (razem)
                return skala->DaneIdentyfikacyjneOsobyFizycznej->DaneIdentyfikacyjneOsoby(AKogo);
            // Filed separately, each person has a form of their own and stands in its kdPod
            // column.
            if (osobno && f->KogoDane() == AKogo)
                return skala->DaneIdentyfikacyjneOsobyFizycznej->GetDaneIdentyfikacyjne(kdPod);
            continue;
        }
        if (f->KogoDane() != AKogo)
            continue;
        const std::optional<DaneZeznania> d = Dane(f);
        // A PIT-36L has no address block and is passed over by the last condition.
        if (d && d->symbol == ARodzaj && d->dane)
            return d->dane;
    }
    return nullptr;
}

// PIT-36L: the name as typed, then the address of the person's first other return that has
// one.
std::u16string LiniaPIT36L(TZestawFormularzy* ASet, TKogoDane AKogo,
                           TCustomDaneIdentyfikacyjneOsobyFizycznej* ANazwa) {
    std::u16string t;
    // The name is used only when both parts are there; a surname alone is left out.
    if (!trimmedSpaces(ANazwa->Nazwisko->Value()).empty() &&
        !trimmedSpaces(ANazwa->PierwszeImie->Value()).empty())
        t = ANazwa->Nazwisko->Value() + u" " + ANazwa->PierwszeImie->Value() + u", ";
    // The order is the priority: the address comes from the first kind in this list that yields a
    // block, whatever the order of the forms in the set.
    static constexpr std::u16string_view kZrodla[] = {u"PIT-38", u"PIT-39", u"PIT-CFC",
                                                      u"PIT-36/37", u"PIT-28"};
    TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* dane = nullptr;
    // The assignment inside the condition is intended: it keeps the block that ended the loop, and
    // dane is nullptr when no kind gave one.
    for (std::u16string_view rodzaj : kZrodla)
        if ((dane = ZnajdzDaneAdresoweOsoby(ASet, AKogo, rodzaj)) != nullptr)
            break;
    if (!dane)
        return t;
    TAdresZKrajem* a = dane->AdresZamieszkania;
    if (a->Kraj->Wypelniono() && a->Kraj->Value() != u"Polska")
        t += a->Kraj->Value() + u", ";
    t += a->Miejscowosc->Value();
    // The separators here go in front of their parts, so a missing street, house or flat number
    // takes its own separator with it.
    if (!a->Ulica->Empty())
        t += u", " + a->Ulica->Value();
    if (a->NrDomu->Wypelniono())
        t += u" " + a->NrDomu->Value();
    if (!a->NrLokalu->Empty())
        t += u"/" + a->NrLokalu->Value();
    // Without this test an address with nothing in it would come out as a lone comma and spaces,
    // and the caller would write that to the form.
    if (t.empty() && !a->KodPocztowy->Wypelniono() && !a->Poczta->Wypelniono())
        return {};
    return t + u", " + a->KodPocztowy->Value() + u" " + a->Poczta->Value();
}

// Fills one payment form from what its return gives.
void WypelnijPolecenieZaplaty(TZestawFormularzy* ASet, TFormularzKogoData* AForm,
                              const DaneZeznania& d, TUSPW* APolecenie) {
    APolecenie->USPW_Kwota->SetNullableValue(d.kwota);
    APolecenie->USPW_SymbolFormularza->SetValue(d.symbol);
    // A return without an office field is treated like one whose office is empty: the old office
    // is removed from the payment form.
    const std::u16string office = d.urzad ? d.urzad->Value() : std::u16string();
    if (office.empty())
        APolecenie->USPW_US1->SetEmpty(true);
    else
        APolecenie->USPW_US1->SetValue(office);
    // Both office fields lose the result mark, although only the first one is given a value here.
    APolecenie->USPW_US1->SetIsResultField(false);
    APolecenie->USPW_US2->SetIsResultField(false);
    // The address block also serves as a plain identification block, so the identifier below is
    // read the same way for each return.
    TCustomDaneIdentyfikacyjneOsobyFizycznej* osoba = d.dane ? d.dane : d.samaNazwa;
    // The amount, symbol and office are already written at this point; only the name and the
    // identifier are skipped.
    if (!osoba)
        return;
    const std::u16string line =
        d.dane ? LiniaNazwyIAdresu(d.dane) : LiniaPIT36L(ASet, AForm->KogoDane(), d.samaNazwa);
    if (line.empty())
        APolecenie->USPW_Nazwa1->SetEmpty(true);
    else
        APolecenie->USPW_Nazwa1->SetValue(line);
    APolecenie->USPW_Nazwa1->SetIsResultField(false);
    APolecenie->USPW_Identyfikator->SetValue(
        osoba->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->Value());
    // Read back from the field, so the type describes the identifier the payment form really
    // holds, even if the field did not take the value as given.
    const std::u16string id = APolecenie->USPW_Identyfikator->Value();
    // The two checks do not compete: a NIP has ten digits and a PESEL eleven.
    if (CheckNIP(id))
        APolecenie->USPW_TypIdentyfikatora->SetValue(u"N");
    else if (CheckPESEL(id))
        APolecenie->USPW_TypIdentyfikatora->SetValue(u"P");
    else if (d.dane) // PIT-36L keeps the type it had when neither check accepts the identifier
        APolecenie->USPW_TypIdentyfikatora->SetEmpty(true);
}

} // namespace

void TMiniGenerator2::WypelnijPoleceniaZaplaty() {
    TZestawFormularzy* set = Zestaw();
    // By kind in this order, then in set order. What a form gives is read once, when the first
    // kind's turn reaches it: the later kinds only compare its symbol.
    static constexpr std::u16string_view kKinds[] = {u"PIT-28", u"PIT-36L", u"PIT-37", u"PIT-36",
                                                     u"PIT-38", u"PIT-39",  u"PIT-CFC"};
    const std::vector<TFormularzKogoData*> forms = set->Formularze();
    // Runs parallel to forms: dane[i] belongs to forms[i]. Its size is fixed here, so the
    // references and the borrowed pointers taken below stay valid through all the rounds.
    std::vector<std::optional<DaneZeznania>> dane(forms.size());
    bool first = true;
    // Each symbol Dane can give has to appear in kKinds, since a return whose symbol is missing
    // there would never reach the filling step. A new kind of return needs an entry in both
    // places.
    for (std::u16string_view kind : kKinds) {
        for (size_t i = 0; i < forms.size(); ++i) {
            if (first)
                dane[i] = Dane(forms[i]);
            const std::optional<DaneZeznania>& d = dane[i];
            if (!d || d->symbol != kind)
                continue;
            for (TUSPWy* list : d->listy) {
                // A return may lack one of its three lists; the remaining ones are still filled.
                if (!list)
                    continue;
                // Every payment form in the list gets the same data, the full amount included;
                // nothing is divided between them.
                for (int32_t j = 0; j < list->Count(); ++j)
                    if (auto* uspw = NodeCast<TUSPW>(list->GetItem(j)))
                        WypelnijPolecenieZaplaty(set, forms[i], *d, uspw);
            }
        }
        first = false;
    }
}

} // namespace vimo
