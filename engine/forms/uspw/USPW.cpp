/*
 * Builds the payment form's tree of fields, fills the fields that can be worked out and reports
 * what is lacking or malformed. InitializeChilds creates the children and keeps pointers to them;
 * DoCalculate and CheckErrors then climb to the form and read sibling fields through those
 * pointers. The chosen way of payment steers much of this: a transfer calls for the payer's
 * account, a cash payment for the amount in words, and one combined field takes its text from
 * whichever applies. Fields left empty raise low errors only while CheckAllErrors holds, whereas
 * malformed numbers are reported regardless of it.
 */
#include "engine/forms/uspw/USPW.h"

#include "engine/core/IdentifierChecks.h"
#include "engine/core/TaxLimits.h"
#include "engine/forms/uspw/AmountInWords.h"
#include "engine/forms/uspw/TaxOfficeAccount.h"
#include "engine/forms/uspw/USPWMessages.h"

namespace vimo {

using namespace uspw;

namespace {

TUSPW* PlatnoscOf(const TFormNode* ANode) {
    return ANode->FindParent<TUSPW>();
}

// The caption of the return the payment form belongs to; empty outside a return.
std::u16string ZeznanieOf(const TFormNode* ANode) {
    // Climbs from form to form and passes over those that are a TZalacznik, so the first enclosing
    // form that is not an annex gives the caption.
    for (auto* f = ANode->FindParent<TFormularz>(); f; f = f->FindParent<TFormularz>())
        if (!dynamic_cast<TZalacznik*>(f))
            return f->Caption();
    return {};
}

// A value the calculation stored earlier goes; a typed one stays.
void UsunWynik(TPoleFormularza* AField) {
    if (!AField->IsResultField())
        return;
    // The flag is cleared together with the value, so a second call stops at the test above and
    // leaves alone whatever the field holds by then.
    AField->SetEmpty(true);
    AField->SetIsResultField(false);
}

// A missing item counts as not chosen.
bool Wybrano(TEnumItem* AItem) {
    return AItem && AItem->Value();
}

} // namespace

// ---- fields written from the return ----

std::unique_ptr<TError> TUSPW_PoleZZeznania::ValueNotEqualMessage() {
    // The payment forms of the previous year take a typed value without a check against the
    // return.
    if (TaxYear() < 2016)
        return nullptr;
    // The message names the field's number and the caption of the return, which is an empty text
    // when the form stands outside a return.
    const TFormatArgs args{NumerPola(), ZeznanieOf(this)};
    return std::make_unique<TError>(errHigh, args, TUserMsg{kWpisNiezgodnyZZeznaniem, {}});
}

// Shared by the fields that must be filled: AMessage is the number of the catalogue message to
// raise. It does nothing unless CheckAllErrors holds.
void TUSPW_PoleZZeznania::SprawdzWypelnienie(int AMessage) {
    if (CheckAllErrors() && Empty())
        AddErr(errLow, Komunikat(AMessage));
}

void TUSPW_US1::SetEmpty(bool Value) {
    // The office's name runs over two fields, so emptying or un-emptying the first does the same
    // to the second. The pointer is tested because the form creates USPW_US1 before USPW_US2.
    TUSPW_PoleZZeznania::SetEmpty(Value);
    if (TUSPW* p = PlatnoscOf(this); p && p->USPW_US2)
        p->USPW_US2->SetEmpty(Value);
}

void TUSPW_US1::CheckErrors() {
    TUSPW_PoleZZeznania::CheckErrors();
    SprawdzWypelnienie(komunikat::NiePodanoNazwyOrganuPodatkowego);
}

// The number is stored without spaces and dashes, so "12 3456-78" becomes "12345678"; the number
// check and the combined field then work on the bare form.
void TUSPW_PoleRachunku::SetValue(const std::u16string& Value) {
    TUSPW_PoleZZeznania::SetValue(RemoveSpaces(RemoveDashes(Value)));
}

// An empty field passes here, so a missing account is reported once, by the check for filling, and
// not also as a wrong number.
void TUSPW_PoleRachunku::SprawdzRachunek() {
    if (!Empty() && !CheckAccountNumber(Value()))
        AddErr(errMid, KomunikatOgolny(komunikat_ogolny::BlednyNumerRachunku));
}

void TUSPW_NrRachunku::DoCalculate() {
    TUSPW* p = PlatnoscOf(this);
    // Without a directory nothing can be looked up, so the field keeps what it has, even a result
    // calculated earlier.
    if (!p || !KatalogUrzedowDostepny())
        return;
    std::u16string rachunek;
    if (!p->USPW_US1->Empty())
        rachunek = RachunekPITUrzedu(p->USPW_US1->Value());
    // An empty office name and an office without an account end the same way: the earlier result
    // goes, so it cannot stay beside a changed office name, while a typed account is kept.
    if (rachunek.empty()) {
        UsunWynik(this);
        return;
    }
    SetValue(rachunek);
}

void TUSPW_NrRachunku::CheckErrors() {
    TUSPW_PoleRachunku::CheckErrors();
    SprawdzRachunek();
    SprawdzWypelnienie(komunikat::NiePodanoNumeruRachunkuOrganu);
}

// ---- amount and the way it is paid ----

void TUSPW_ppFormaPlatnosci::InitializeChilds() {
    TPFEnum::InitializeChilds();
    PrzelewKwotyDoOrganuPodatk = AddEnum<TPrzelewKwotyDoOrganuPodatk>();
    PrzelewKwotyDoOrganuPodatk->SetCaption(u"przelew");
    WplataKwotyDoOrganuPodatk = AddEnum<TWplataKwotyDoOrganuPodatk>();
    WplataKwotyDoOrganuPodatk->SetCaption(u"wpłata");
}

void TUSPW_ppFormaPlatnosci::CheckErrors() {
    TPFEnum::CheckErrors();
    // The choice hangs under the amount field, so the parent supplies the amount; under any other
    // parent the check is skipped.
    auto* kwota = dynamic_cast<TUSPW_Kwota*>(Parent());
    if (!CheckAllErrors() || !kwota)
        return;
    // A way of payment is demanded only once the amount exceeds a default Amount, so a form with
    // nothing to pay raises no message here.
    if (kwota->Value() > Amount() && !Wybrano(PrzelewKwotyDoOrganuPodatk) &&
        !Wybrano(WplataKwotyDoOrganuPodatk))
        AddErr(errLow, Komunikat(komunikat::NieOkreslonoFormyPlatnosci));
}

void TUSPW_ppZapisKwotySlownie::InitializeChilds() {
    TPFEnum::InitializeChilds();
    TrzyliterowaKwotaSlownie = AddEnum<TTrzyliterowaKwotaSlownie>();
    TrzyliterowaKwotaSlownie->SetCaption(u"trzyliterowe skróty");
    PelnaKwotaSlownie = AddEnum<TPelnaKwotaSlownie>();
    PelnaKwotaSlownie->SetCaption(u"pełna kwota słownie");
}

void TUSPW_ppZapisKwotySlownie::CheckErrors() {
    TPFEnum::CheckErrors();
    TUSPW* p = PlatnoscOf(this);
    if (!CheckAllErrors() || !p)
        return;
    TUSPW_ppFormaPlatnosci* forma = p->USPW_Kwota->USPW_ppFormaPlatnosci;
    // Either style of writing counts. A transfer with a style chosen and a cash payment without
    // one are the two errors; when no way of payment is chosen, this check says nothing, as the
    // check of the way of payment covers that.
    const bool zapis = Wybrano(TrzyliterowaKwotaSlownie) || Wybrano(PelnaKwotaSlownie);
    if (Wybrano(forma->PrzelewKwotyDoOrganuPodatk) && zapis)
        AddErr(errLow, Komunikat(komunikat::OkreslonoFormeZapisuAPrzelew));
    else if (Wybrano(forma->WplataKwotyDoOrganuPodatk) && !zapis)
        AddErr(errLow, Komunikat(komunikat::NieOkreslonoFormyZapisuKwotySlownie));
}

void TUSPW_Kwota::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    USPW_ppFormaPlatnosci =
        CreateChild<TUSPW_ppFormaPlatnosci>(true, std::u16string(u"forma płatności"));
    USPW_ppZapisKwotySlownie =
        CreateChild<TUSPW_ppZapisKwotySlownie>(true, std::u16string(u"zapis kwoty słownie"));
}

void TUSPW_Kwota::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    if (CheckAllErrors() && Empty())
        AddErr(errLow, Komunikat(komunikat::NiePodanoKwoty));
}

// ---- the payer's account or the amount in words ----

void TUSPW_ppNrRachunkuZobowiazanego::CheckErrors() {
    TUSPW_PoleRachunku::CheckErrors();
    TUSPW* p = PlatnoscOf(this);
    // The account is demanded only for a transfer, but its number is checked below for any way of
    // payment once something is entered.
    if (CheckAllErrors() && p &&
        Wybrano(p->USPW_Kwota->USPW_ppFormaPlatnosci->PrzelewKwotyDoOrganuPodatk) && !Wypelniono())
        AddErr(errLow, Komunikat(komunikat::NiePodanoNumeruRachunkuZobowiazanego));
    SprawdzRachunek();
}

// For a cash payment of 1234.50 the short style stores "jed*dwa*trz*czt*zł*pie*zer*gr" and the
// full one "jeden tysiąc dwieście trzydzieści cztery 50/100". With a transfer, or with no style
// chosen, a calculated text is removed and a typed one stays.
void TUSPW_ppKwotaSlownie::DoCalculate() {
    TUSPW* p = PlatnoscOf(this);
    if (!p)
        return;
    TUSPW_Kwota* kwota = p->USPW_Kwota;
    const bool wplata = Wybrano(kwota->USPW_ppFormaPlatnosci->WplataKwotyDoOrganuPodatk);
    TUSPW_ppZapisKwotySlownie* zapis = kwota->USPW_ppZapisKwotySlownie;
    if (wplata && Wybrano(zapis->TrzyliterowaKwotaSlownie))
        SetValue(KwotaTrzyliterowo(kwota->Value()));
    else if (wplata && Wybrano(zapis->PelnaKwotaSlownie))
        SetValue(KwotaSlownie(kwota->Value()));
    else
        UsunWynik(this);
}

void TUSPW_ppKwotaSlownie::CheckErrors() {
    TPFTekst::CheckErrors();
    TUSPW* p = PlatnoscOf(this);
    if (CheckAllErrors() && p &&
        Wybrano(p->USPW_Kwota->USPW_ppFormaPlatnosci->WplataKwotyDoOrganuPodatk) && !Wypelniono())
        AddErr(errLow, Komunikat(komunikat::NiePodanoKwotySlownie));
}

void TUSPW_NrRachunkuLubKwotaSlownie::InitializeChilds() {
    TPFTekst::InitializeChilds();
    USPW_ppNrRachunkuZobowiazanego = CreateChild<TUSPW_ppNrRachunkuZobowiazanego>(
        true, std::u16string(u"nr rachunku bankowego zobowiązanego (przelew)"));
    USPW_ppKwotaSlownie =
        CreateChild<TUSPW_ppKwotaSlownie>(true, std::u16string(u"kwota słownie (wpłata)"));
}

void TUSPW_NrRachunkuLubKwotaSlownie::DoCalculate() {
    TUSPW* p = PlatnoscOf(this);
    if (!p)
        return;
    // Anything but a transfer, including no choice yet, takes the amount in words. That text is
    // itself calculated, so this field is up to date only if it is calculated after
    // USPW_ppKwotaSlownie. The casts give both branches one pointer type, which the conditional
    // operator needs.
    TPFTekst* zrodlo = Wybrano(p->USPW_Kwota->USPW_ppFormaPlatnosci->PrzelewKwotyDoOrganuPodatk)
                           ? static_cast<TPFTekst*>(USPW_ppNrRachunkuZobowiazanego)
                           : static_cast<TPFTekst*>(USPW_ppKwotaSlownie);
    // This field mirrors its source, so an empty source empties it outright, without the regard
    // for typed values that UsunWynik has.
    if (zrodlo->Empty())
        SetEmpty(true);
    else
        SetValue(zrodlo->Value());
}

// ---- payer, period, symbol ----

void TUSPW_Nazwa1::CheckErrors() {
    TUSPW_PoleZZeznania::CheckErrors();
    SprawdzWypelnienie(komunikat::NiePodanoNazwyIAdresuZobowiazanego);
}

void TUSPW_Identyfikator::CheckErrors() {
    TUSPW_PoleZZeznania::CheckErrors();
    TUSPW* p = PlatnoscOf(this);
    // The type field selects the check: "N", "R" and "P" lead to NIP, REGON and PESEL. Any other
    // type, an empty one too, leaves the identifier unchecked.
    if (!Empty() && p) {
        // Only the exact upper-case type letters are validated.
        const std::u16string typ = p->USPW_TypIdentyfikatora->Value();
        const std::u16string id = Value();
        if (typ == u"N" && !CheckNIP(id))
            AddErr(errMid, KomunikatOgolny(komunikat_ogolny::WpisanoBlednyNIP));
        else if (typ == u"R" && !CheckREGON(id))
            AddErr(errMid, KomunikatOgolny(komunikat_ogolny::WpisanoBlednyREGON));
        else if (typ == u"P" && !CheckPESEL(id))
            AddErr(errMid, KomunikatOgolny(komunikat_ogolny::WpisanoBlednyPESEL));
    }
    SprawdzWypelnienie(komunikat::NiePodanoIdentyfikatoraZobowiazanego);
}

void TUSPW_TypIdentyfikatora::CheckErrors() {
    TUSPW_PoleZZeznania::CheckErrors();
    SprawdzWypelnienie(komunikat::NiePodanoTypuIdentyfikatora);
}

void TUSPW_Okres::DoCalculate() {
    // The last two digits of the tax year are written separately to keep a leading zero: 2015
    // gives "15R" and 2009 gives "09R".
    const int32_t rok = TaxYear() % 100;
    std::u16string okres{static_cast<char16_t>(u'0' + rok / 10),
                         static_cast<char16_t>(u'0' + rok % 10), u'R'};
    SetValue(okres);
}

void TUSPW_Okres::CheckErrors() {
    TUSPW_PoleZZeznania::CheckErrors();
    SprawdzWypelnienie(komunikat::NiePodanoOkresu);
}

void TUSPW_SymbolFormularza::CheckErrors() {
    TUSPW_PoleZZeznania::CheckErrors();
    SprawdzWypelnienie(komunikat::NiePodanoSymboluFormularza);
}

void TUSPW_PieczecDataPodpisZobowiazanego::InitializeChilds() {
    TFormNode::InitializeChilds();
    USPW_ppData = CreateChild<TUSPW_ppData>(true, std::u16string(u"data"));
    USPW_ppPodpis = CreateChild<TUSPW_ppPodpis>(true, std::u16string(u"podpis zobowiązanego"));
}

// ---- the form ----

void TUSPW::InitializeChilds() {
    // The base class sets up its part first. The pointers stored below are what the fields' own
    // methods follow to reach one another, mostly without a null test, so a child dropped from
    // here would break the calculations and checks that read it.
    TZalacznikKogoData::InitializeChilds();
    auto text = [](const char16_t* ACaption) { return std::u16string(ACaption); };
    USPW_US1 = CreateChild<TUSPW_US1>(true, text(u"nazwa organu podatkowego"));
    USPW_US2 = CreateChild<TUSPW_US2>(true, text(u"nazwa organu podatkowego cd."));
    USPW_NrRachunku =
        CreateChild<TUSPW_NrRachunku>(true, text(u"nr rachunku bankowego organu podatkowego"));
    USPW_Kwota = CreateChild<TUSPW_Kwota>(true, text(u"kwota"));
    USPW_NrRachunkuLubKwotaSlownie = CreateChild<TUSPW_NrRachunkuLubKwotaSlownie>(
        true, text(u"nr rachunku bankowego zobowiązanego (przelew) / kwota słownie (wpłata)"));
    USPW_Nazwa1 = CreateChild<TUSPW_Nazwa1>(true, text(u"nazwa i adres zobowiązanego"));
    USPW_Nazwa2 = CreateChild<TUSPW_Nazwa2>(true, text(u"nazwa i adres zobowiązanego cd."));
    USPW_Identyfikator = CreateChild<TUSPW_Identyfikator>(
        true, text(u"NIP lub identyfikator uzupełniający zobowiązanego"));
    USPW_TypIdentyfikatora =
        CreateChild<TUSPW_TypIdentyfikatora>(true, text(u"typ identyfikatora"));
    USPW_Okres = CreateChild<TUSPW_Okres>(true, text(u"okres (rok, typ okresu, nr okresu)"));
    USPW_SymbolFormularza =
        CreateChild<TUSPW_SymbolFormularza>(true, text(u"symbol formularza lub płatności"));
    USPW_IdentyfikacjaZobowiazania = CreateChild<TUSPW_IdentyfikacjaZobowiazania>(
        true, text(u"identyfikacja zobowiązania (rodzaj dokumentu np. decyzja, tytuł "
                   u"wykonawczy, postanowienie)"));
    USPW_PieczecDataPodpisZobowiazanego = CreateChild<TUSPW_PieczecDataPodpisZobowiazanego>(
        true, text(u"pieczęć, data i podpis zobowiązanego"));
}

} // namespace vimo
