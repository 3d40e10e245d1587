/*
 * Implements the fields that the SSE-R shares with its attachments. The filer text and the
 * attachment number are calculated, the first from its identification block and the second from
 * the place in the list. The remaining fields are typed in and only checked, with the rule that a
 * begun section must be complete at their base and further value tests on top.
 */
#include "engine/forms/sser/SSEParts.h"

#include "engine/core/IdentifierChecks.h"
#include "engine/core/NumberFormat.h"
#include "engine/forms/sser/SSERMessages.h"
#include "platform/TextTrim.h"

namespace vimo::sser {

namespace {

// Pads one digit with a zero: 7 gives "07", 12 gives "12". The input is expected to lie in 0 to
// 99, as the lists ensure.
std::u16string DwieCyfry(int32_t ALiczba) {
    std::u16string t;
    for (char c : std::to_string(ALiczba))
        t += static_cast<char16_t>(c);
    return ALiczba < 10 ? u"0" + t : t;
}

} // namespace

std::u16string NumerZalacznika(int32_t AIndex, int32_t ACount) {
    return DwieCyfry(AIndex) + u"/" + DwieCyfry(ACount);
}

bool NumerPoprawny(std::u16string_view ANumer) {
    // The shape alone is tested, not the digits: "ab/cd" passes here and is left to the comparison
    // in TSSER::CheckErrors.
    return ANumer.size() == 5 && ANumer[2] == u'/';
}

void TDaneSkladajacego::InitializeChilds() {
    TPFTekst::InitializeChilds();
    DaneIdentyfikacyjneOsobyFizycznej =
        CreateChild<TDaneIdentyfikacyjneOsobyFizycznej>(true, u"Dane identyfikacyjne");
    auto* nr = DaneIdentyfikacyjneOsobyFizycznej->NrIdent;
    // The filer is identified by NIP and not by PESEL, and the caption below is set to match.
    nr->SetNIPEnabled(true);
    nr->SetPESELEnabled(false);
    nr->NumerIdentyfikacyjnyOsobyFizycznej->SetCaption(u"Identyfikator podatkowy NIP składającego");
    if (FNazwaPelna)
        DaneIdentyfikacyjneOsobyFizycznej->Nazwisko->SetCaption(u"Nazwa pełna / Nazwisko");
}

void TDaneSkladajacego::DoCalculate() {
    TPFTekst::DoCalculate();
    auto* d = DaneIdentyfikacyjneOsobyFizycznej;
    if (d->Nazwisko->Empty() && d->PierwszeImie->Empty() && d->DataUrodzenia->Empty()) {
        SetEmpty(true);
        return;
    }
    // Trimming removes the space left over when one of the two names is missing.
    std::u16string tekst = trimmedSpaces(d->Nazwisko->Value() + u" " + d->PierwszeImie->Value());
    if (!d->DataUrodzenia->Empty()) {
        // With a date alone, no comma is put in front of it.
        if (!tekst.empty())
            tekst += u", ";
        tekst += DateToText(d->DataUrodzenia->Value());
    }
    SetValue(tekst);
}

void TNrZalacznika::DoCalculate() {
    TPFTekst::DoCalculate();
    // The attachment is an item of its list; the SSE-R above the list owns the numbering.
    TFormNode* annex = OwnerForm();
    // An annex outside a list has no place to number, so the current value is left alone.
    auto* lista = annex ? dynamic_cast<TFormulDataList*>(annex->Parent()) : nullptr;
    if (!lista)
        return;
    // ItemIndex counts from 0: the item at index 2 of 12 gets "03/12". The total is part of the
    // text, so adding an annex changes the number of each one.
    SetValue(NumerZalacznika(lista->ItemIndex(annex) + 1, lista->Count()));
}

void TNrZalacznika::CheckErrors() {
    TPFTekst::CheckErrors();
    if (!CheckAllErrors())
        return;
    if (Empty())
        AddErr(errLow, Komunikat(FBrak));
    else if (!NumerPoprawny(Value()))
        AddErr(errMid, Komunikat(FFormat));
}

template <class Base> void TWymaganeWSekcji<Base>::CheckErrors() {
    Base::CheckErrors();
    // DeepEmpty of the parent decides whether the section has been begun.
    if (this->CheckAllErrors() && this->Empty() && this->Parent() && !this->Parent()->DeepEmpty())
        this->AddErr(errLow, Komunikat(FBrak));
}

// The template body is visible in this source file alone, so a new base type needs its own line
// here or the program will not link.
template class TWymaganeWSekcji<TPFTekst>;
template class TWymaganeWSekcji<TPFData>;
template class TWymaganeWSekcji<TPFDouble>;
template class TWymaganeWSekcji<TPFNumeryczne>;
template class TWymaganeWSekcji<TABSRok>;
template class TWymaganeWSekcji<TKwota2Nieujemna>;

void TNIPSpolki::CheckErrors() {
    TWymaganeWSekcji::CheckErrors();
    // A wrong NIP is reported even when CheckAllErrors is off; an empty one is left to the base
    // rule.
    if (!Empty() && !CheckNIP(Value()))
        AddErr(errMid, KomunikatOgolny(komunikat_ogolny::WpisanoBlednyNIP));
}

void TUdzial::CheckErrors() {
    TWymaganeWSekcji::CheckErrors();
    if (Empty())
        return;
    // The bounds themselves are allowed: 0 and 100 pass, -1 and 100.5 do not.
    if (Value() < 0)
        AddErr(errMid, Komunikat(komunikat::ProcentUdzialuUjemny));
    else if (Value() > 100)
        AddErr(errMid, Komunikat(komunikat::ProcentUdzialuPonad100));
}

} // namespace vimo::sser
