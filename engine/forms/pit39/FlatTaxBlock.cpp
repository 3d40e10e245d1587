/*
 * Calculates the two-row flat tax block for forms that describe it through TZryczFormularz. A
 * calculated field climbs to its form, takes the block of fields and the variant of rules from it,
 * passes nullable amounts to the plain functions in zrycz and writes the results back. The signed
 * results and the differences floored at zero are stored in fields, and TekstZNotaBloku reads them
 * there, so the differences must be calculated before the text with the note. An empty amount
 * stays distinct from 0 until a row has some filled member.
 */
#include "engine/forms/pit39/FlatTaxBlock.h"

#include "engine/core/MessageCatalog.h"
#include "engine/core/PositionNumbers.h"
#include "engine/core/Rounding.h"
#include "engine/core/YearBases.h"

namespace vimo {

namespace zrycz {

namespace {

// The first amount added turns an empty sum into a filled one, even when that amount is 0.
OptAmount Dodaj(OptAmount ASuma, Amount AKwota) {
    return ASuma.value_or(Amount()) + AKwota;
}

// One row's part of the two differences, before rounding: d1 = Z - (C + U10) and d2 its
// opposite, where C is the tax paid abroad cut to the flat tax. Nothing when the row is empty.
std::optional<Amount> CzescWiersza(OptAmount AZ, OptAmount AU9, OptAmount AU10) {
    if (!AZ && !AU9 && !AU10)
        return std::nullopt;
    const Amount z = AZ.value_or(Amount());
    const Amount u9 = AU9.value_or(Amount());
    const Amount c = u9 <= z ? u9 : z;
    return z - (c + AU10.value_or(Amount()));
}

// The signed result of both rows: row a to the grosz, row b to the złoty; nothing when neither
// row has a member.
OptAmount Wynik(std::optional<Amount> AWierszA, std::optional<Amount> AWierszB, bool AOdwrotna) {
    // Each row is rounded by itself before the sum, and the sign is turned before rounding. Row a
    // of 100,55 and row b of 70,40 give 100,55 + 70 = 170,55.
    OptAmount w;
    if (AWierszA)
        w = Dodaj(w, RoundCurrency(rtNearest, AOdwrotna ? -*AWierszA : *AWierszA, 0.01));
    if (AWierszB)
        w = Dodaj(w, RoundCurrency(rtNearest, AOdwrotna ? -*AWierszB : *AWierszB, 1));
    return w;
}

// Removes every exact occurrence of the note, with the blank that joined it to the text before,
// so that a calculation repeated on an unchanged return leaves the text as it was.
void UsunWszystkie(std::u16string& ATekst, const std::u16string& ANota) {
    // An empty note would be found at the same place again and again, and the loop would not end.
    if (ANota.empty())
        return;
    for (size_t at = ATekst.find(ANota); at != std::u16string::npos; at = ATekst.find(ANota, at)) {
        const bool odstep = at > 0 && ATekst[at - 1] == u' ';
        ATekst.erase(odstep ? at - 1 : at, ANota.size() + (odstep ? 1 : 0));
        // The blank before the note is gone too, so the rest of the text now starts one place
        // earlier and the search has to resume there.
        if (odstep)
            --at;
    }
}

} // namespace

// A row without tax paid abroad adds nothing and sets no flag. With a tax of 100 and 150 paid, the
// row adds 100 and its flag reports the cut; an empty tax counts as 0, so the whole payment is
// cut.
TWynikU9 ObliczU9(OptAmount AZa, OptAmount AU9a, OptAmount AZb, OptAmount AU9b) {
    TWynikU9 w;
    auto wiersz = [&w](OptAmount AZ, OptAmount AU9, bool& AKorekta) {
        if (!AU9)
            return;
        const Amount z = AZ.value_or(Amount());
        AKorekta = *AU9 > z;
        w.U9 = Dodaj(w.U9, AKorekta ? z : *AU9);
    };
    wiersz(AZa, AU9a, w.KorektaA);
    wiersz(AZb, AU9b, w.KorektaB);
    return w;
}

// W1 and W2 keep the sign and may be empty, while D1 and D2 are filled and not below 0. A single
// row worth -5 gives W1 = -5, W2 = 5, D1 = 0 and D2 = 5.
TRoznice ObliczRoznice(OptAmount AZa, OptAmount AU9a, OptAmount AU10a, OptAmount AZb,
                       OptAmount AU9b, OptAmount AU10b) {
    TRoznice r;
    const auto a = CzescWiersza(AZa, AU9a, AU10a);
    const auto b = CzescWiersza(AZb, AU9b, AU10b);
    r.W1 = Wynik(a, b, false);
    r.W2 = Wynik(a, b, true);
    r.D1 = r.W1 && *r.W1 > Amount() ? *r.W1 : Amount();
    r.D2 = r.W2 && *r.W2 > Amount() ? *r.W2 : Amount();
    return r;
}

// An amount has grosze when rounding to whole złoty changes it: 100,55 becomes 101, while 70 stays
// 70.
bool MaGrosze(Amount AKwota) {
    return RoundCurrency(rtNearest, AKwota, 1) != AKwota;
}

std::u16string TekstInnychInformacji(std::u16string ATekst, const std::u16string& ANota1,
                                     const std::u16string& ANota2, OptAmount AW1, Amount AD1,
                                     OptAmount AW2, Amount AD2) {
    // Both notes are removed before one is added, so a note that no longer applies disappears and
    // a repeated calculation does not double the other.
    UsunWszystkie(ATekst, ANota1);
    UsunWszystkie(ATekst, ANota2);
    // Joins with one blank only when there is text before it, the same blank that UsunWszystkie
    // later removes.
    auto dopisz = [&ATekst](const std::u16string& ANota) {
        ATekst = ATekst.empty() ? ANota : ATekst + u" " + ANota;
    };
    // The second note is considered only when the first result is not above zero, so at most one
    // is written.
    if (AW1 && *AW1 > Amount()) {
        if (MaGrosze(AD1))
            dopisz(ANota1);
    } else if (AW2 && *AW2 > Amount()) {
        if (MaGrosze(AD2))
            dopisz(ANota2);
    }
    return ATekst;
}

} // namespace zrycz

using zrycz::OptAmount;

namespace {

// A position the form does not have is passed as null and then reads like an empty one.
OptAmount O(TPFKwotowe* AField) {
    return AField ? AField->NullableValue() : std::nullopt;
}

// The footnote number is written as one character, so it must lie between 0 and 9. Old notes are
// found by their exact text, so after a change of wording the ones already saved are no longer
// recognised.
std::u16string Nota(int APrzypis, std::u16string_view ASciezka) {
    const std::u16string numer = NumerPolaWgSciezki(ASciezka);
    return u"Kwotę w poz. " + numer + u" obliczono z zastosowaniem przypisu " +
           std::u16string(1, static_cast<char16_t>(u'0' + APrzypis)) + u").";
}

} // namespace

// The search starts at the parent, so a form passed in does not find itself. Without such a form
// above, the result is null and the callers leave their values alone.
TZryczFormularz* ZryczFormularzOf(const TFormNode* ANode) {
    for (TFormNode* p = ANode ? ANode->Parent() : nullptr; p; p = p->Parent())
        if (auto* f = dynamic_cast<TZryczFormularz*>(p))
            return f;
    return nullptr;
}

// Adds the filled amounts among the direct children. With none filled the sum stays empty, not 0.
void TZryczSumaWierszy::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    OptAmount suma;
    for (int32_t i = 0; i < ChildCount(); ++i)
        if (auto* czesc = dynamic_cast<TPFKwotowe*>(GetChilds(i)))
            if (auto v = czesc->NullableValue())
                suma = suma.value_or(Amount()) + *v;
    SetNullableValue(suma);
}

void TZryczPodatekUst9::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TZryczFormularz* form = ZryczFormularzOf(this);
    if (!form)
        return;
    const TZryczBlok& b = form->ZryczBlok();
    const TZryczWariant& w = form->ZryczWariant();
    const zrycz::TWynikU9 u9 = zrycz::ObliczU9(O(b.Za), O(b.U9a), O(b.Zb), O(b.U9b));
    SetNullableValue(u9.U9);
    // The value is already set here, so switching off the full check drops only the messages.
    if (!CheckAllErrors())
        return;
    auto zglos = [&](bool AKorekta, TPFKwotowe* AU9r, TPFKwotowe* AZr, int AKomunikat) {
        if (!AKorekta)
            return;
        // The variant decides whether the user sees the cut on this sum or on the typed part.
        TPFKwotowe* cel = w.KorektaNaU9 ? static_cast<TPFKwotowe*>(this) : AU9r;
        cel->AddInfo(UserMsgObliczen(AKomunikat), {NumerPola(), AU9r->NumerPola(), AU9r->Value(),
                                                   AZr->NumerPola(), AZr->Value()});
    };
    zglos(u9.KorektaA, b.U9a, b.Za, w.KomunikatKorektyU9a);
    zglos(u9.KorektaB, b.U9b, b.Zb, w.KomunikatKorektyU9b);
}

// Both differences run this same method and compute the whole block; Odwrotna only picks which
// side is kept.
void TZryczRoznica::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TZryczFormularz* form = ZryczFormularzOf(this);
    if (!form)
        return;
    const TZryczBlok& b = form->ZryczBlok();
    const TZryczWariant& w = form->ZryczWariant();
    const zrycz::TRoznice r =
        zrycz::ObliczRoznice(O(b.Za), O(b.U9a), O(b.U10a), O(b.Zb), O(b.U9b), O(b.U10b));
    OptAmount wynik = Odwrotna() ? r.W2 : r.W1;
    const Amount d = Odwrotna() ? r.D2 : r.D1;
    // In variants with this option the signed result is stored only when above zero; the shown
    // difference d is not affected.
    if (w.CzyscWynik && wynik && *wynik <= Amount())
        wynik.reset();
    if (TPFKwotowe* pole = Odwrotna() ? b.W2 : b.W1)
        pole->SetNullableValue(wynik);
    // Must come before DodajPrzypis, which looks for grosze in the value of this field.
    SetValue(d);
    if (w.PrzypisWObliczeniu && wynik)
        DodajPrzypis(*form, *wynik);
}

// Adds the footnote message for variants that do not add it during calculation, so it is not given
// twice. The result is read from its stored field, and a form without that field gets no message
// from here.
void TZryczRoznica::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TZryczFormularz* form = ZryczFormularzOf(this);
    if (!form || form->ZryczWariant().PrzypisWObliczeniu)
        return;
    const TZryczBlok& b = form->ZryczBlok();
    TPFKwotowe* wynik = Odwrotna() ? b.W2 : b.W1;
    if (wynik && !wynik->Empty())
        DodajPrzypis(*form, wynik->Value());
}

void TZryczRoznica::DodajPrzypis(TZryczFormularz& AForm, Amount AWynik) {
    if (CheckAllErrors() && AWynik > Amount() && zrycz::MaGrosze(Value()))
        AddInfo(UserMsgObliczen(AForm.ZryczWariant().KomunikatPrzypisu));
}

// An empty optional tells the caller to leave the text alone: no such form above, calculation
// switched off, or a locked field in a variant that respects locks.
std::optional<std::u16string> TekstZNotaBloku(TPFTekst& AN) {
    TZryczFormularz* form = ZryczFormularzOf(&AN);
    if (!form || !AN.GlobalSettings()->Calculation())
        return std::nullopt;
    const TZryczWariant& w = form->ZryczWariant();
    if (!w.NotaMimoBlokady && (AN.ShortLock() || AN.CalcLock()))
        return std::nullopt;
    const TZryczBlok& b = form->ZryczBlok();
    // D1 and D2 must be present in the block, as they are read directly, while W1 and W2 may be
    // null.
    return zrycz::TekstInnychInformacji(AN.Value(), Nota(w.Przypis, w.SciezkaD1),
                                        Nota(w.Przypis, w.SciezkaD2), O(b.W1), b.D1->Value(),
                                        O(b.W2), b.D2->Value());
}

} // namespace vimo
