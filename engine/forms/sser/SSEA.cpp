/*
 * Builds the field trees of the SSE/A and SSE-R/A attachments and adds new attachments to their
 * lists. InitializeChilds of an annex creates the header fields first and then a fixed array of
 * numbered sections, and each section creates its own fields under itself. Required fields receive
 * the id of their missing-value message at creation, so the checks in the shared field classes
 * know what to report. The child pointers are set here and nowhere earlier, so a check or
 * calculation that follows them has to come after InitializeChilds.
 */
#include "engine/forms/sser/SSEA.h"

#include "engine/forms/sser/SSER.h"
#include "engine/forms/sser/SSERMessages.h"

#include <string>

namespace vimo {

using namespace sser;

namespace {

// Puts the number in brackets after the text: "Dane spółki i adres siedziby" with an AK of 3
// becomes "Dane spółki i adres siedziby (3)". The callers loop from 0 and pass the index plus 1,
// so captions start at 1.
std::u16string Numerowany(std::u16string_view ATekst, int AK) {
    std::u16string t(ATekst);
    t += u" (";
    // std::to_string yields narrow characters; decimal digits are ASCII, so widening each char to
    // one UTF-16 unit keeps the number intact.
    for (char c : std::to_string(AK))
        t += static_cast<char16_t>(c);
    return t + u")";
}

// A view of a literal, valid for the whole run. The field constructor takes an owned
// std::u16string, hence the explicit conversion where it is used.
constexpr std::u16string_view kKodStrefySpolki =
    u"Kod strefy, na której terenie spółka prowadzi działalność gospodarczą na podstawie "
    u"zezwolenia wydanego przed dniem 01.01.2001 r.";

} // namespace

// ---- SSE/A ----

void TSSEA_DaneSpolkiIAdresSiedziby::InitializeChilds() {
    // The five fields get this section as their parent, and the parent is what their missing-value
    // check looks at. A section left blank reports nothing; a share of 50 alone makes the other
    // four fields report their own messages.
    TFormNode::InitializeChilds();
    SSEA_NIPSpolki = CreateChild<TSSEA_NIPSpolki>(true, u"Identyfikator podatkowy NIP spółki",
                                                  komunikat::SSEA_NiePodanoNIPSpolki);
    SSEA_Udzial = CreateChild<TSSEA_Udzial>(true, u"Udział w %", komunikat::SSEA_NiePodanoUdzialu);
    SSEA_NazwaPelnaSpolki = CreateChild<TSSEA_NazwaPelnaSpolki>(
        true, u"Nazwa pełna", komunikat::SSEA_NiePodanoNazwyPelnej);
    SSEA_KodStrefyDGSpolki = CreateChild<TSSEA_KodStrefyDGSpolki>(
        true, std::u16string(kKodStrefySpolki), komunikat::SSEA_NiePodanoKoduStrefySpolki);
    SSEA_AdresSiedzibySpolki = CreateChild<TSSEA_AdresSiedzibySpolki>(
        true, u"Adres siedziby spółki", komunikat::SSEA_NiePodanoAdresuSiedziby);
}

void TSSEA::InitializeChilds() {
    TZalacznikKogoData::InitializeChilds();
    SetCaption(u"SSE/A");
    Version = u"2";
    // The final false leaves the surname caption of the identification block as that block set it;
    // SSE-R/A passes true and changes it.
    SSEA_DaneSkladajacego = CreateChild<TSSEA_DaneSkladajacego>(
        true, u"Nazwa pełna / Nazwisko, pierwsze imię, data urodzenia", false);
    NrDokumentu = CreateChild<TPFTekst>(true, u"Nr dokumentu");
    // Two message ids: the first for an empty number, the second for one that does not have the
    // "NN/MM" shape.
    SSEA_NrZalacznika = CreateChild<TSSEA_NrZalacznika>(true, u"Nr załącznika",
                                                        komunikat::SSEA_NiePodanoNumeruZalacznika,
                                                        komunikat::SSEA_FormatNumeru);
    // Slot k holds the section captioned k + 1, so the seven sections read (1) to (7).
    for (int k = 0; k < kSSEASpolki; ++k)
        SSEA_DaneSpolkiIAdresSiedziby[k] = CreateChild<TSSEA_DaneSpolkiIAdresSiedziby>(
            true, Numerowany(u"Dane spółki i adres siedziby", k + 1));
}

// ---- SSE-R/A ----

void TSSERA_OkresObjeciaPomocaMiesiac::CheckErrors() {
    // The base check covers a missing month. A month that is given is judged even when
    // CheckAllErrors is off: 1 and 12 pass, 0 and 13 are reported.
    TWymaganeWSekcji::CheckErrors();
    if (!Empty() && (Value() < 1 || Value() > 12))
        AddErr(errMid, Komunikat(komunikat::NieprawidlowyMiesiac));
}

void TSSERA_DaneDotyczaceOtrzymanejPomocyPublicznej::InitializeChilds() {
    TFormNode::InitializeChilds();
    SSERA_PodstawaPrawnaUdzieleniaPomocy = CreateChild<TSSERA_PodstawaPrawnaUdzieleniaPomocy>(
        true, u"Podstawa prawna udzielenia pomocy", komunikat::NiePodanoPodstawyPrawnej);
    SSERA_DzienUdzieleniaPomocy = CreateChild<TSSERA_DzienUdzieleniaPomocy>(
        true, u"Dzień udzielenia pomocy", komunikat::NiePodanoDniaUdzielenia);
    SSERA_WartoscUdzielonejPomocy = CreateChild<TSSERA_WartoscUdzielonejPomocy>(
        true, u"Wartość udzielonej pomocy", komunikat::NiePodanoWartosciPomocy);
    SSERA_ZdyskontowanaWartoscPomocy = CreateChild<TSSERA_ZdyskontowanaWartoscPomocy>(
        true, u"Zdyskontowana wartość pomocy na dzień uzyskania zezwolenia",
        komunikat::NiePodanoZdyskontowanejPomocy);
    SSERA_RodzajPodatku =
        CreateChild<TSSERA_RodzajPodatku>(true, u"Rodzaj podatku lub inne wsparcie objęte pomocą",
                                          komunikat::NiePodanoRodzajuPodatku);
}

// Month and year are separate required fields of one section. Entering only month 5 therefore
// makes the year, both amounts and the kind of cost report as missing.
void TSSERA_RozliczenieZdyskontowanejWartosciKosztow::InitializeChilds() {
    TFormNode::InitializeChilds();
    SSERA_OkresObjeciaPomocaMiesiac = CreateChild<TSSERA_OkresObjeciaPomocaMiesiac>(
        true, u"Okres poniesienia kosztu kwalifikującego się do objęcia pomocą - miesiąc",
        komunikat::NiePodanoMiesiaca);
    SSERA_OkresObjeciaPomocaRok = CreateChild<TSSERA_OkresObjeciaPomocaRok>(
        true, u"Okres poniesienia kosztu kwalifikującego się do objęcia pomocą - rok",
        komunikat::NiePodanoRoku);
    SSERA_WartoscKosztu = CreateChild<TSSERA_WartoscKosztu>(true, u"Wartość kosztu",
                                                            komunikat::NiePodanoWartosciKosztu);
    SSERA_ZdyskontowanaWartoscKosztu = CreateChild<TSSERA_ZdyskontowanaWartoscKosztu>(
        true, u"Zdyskontowana wartość kosztu na dzień uzyskania zezwolenia",
        komunikat::NiePodanoZdyskontowanegoKosztu);
    SSERA_RodzajKosztu =
        CreateChild<TSSERA_RodzajKosztu>(true, u"Rodzaj kosztu", komunikat::NiePodanoRodzajuKosztu);
}

void TSSERA::CheckErrors() {
    TZalacznikKogoData::CheckErrors();
    // The size of the enterprise is stated on the SSE-R above, not on the annex. Without a TSSER
    // above there is nothing to compare with, so the check ends.
    TSSER* sser = FindParent<TSSER>();
    if (!sser || !CheckAllErrors())
        return;
    TSSER_InformacjaOPrzedsiebiorcy* wielkosc = sser->SSER_InformacjaOPrzedsiebiorcy;
    // The message goes on the annex itself, not on the size field. A large enterprise, or no size
    // chosen yet, adds none.
    if (wielkosc->Malym->Value() || wielkosc->Srednim->Value())
        AddErr(errLow, Komunikat(komunikat::SSERA_NieDotyczyMSP));
}

void TSSERA::InitializeChilds() {
    TZalacznikKogoData::InitializeChilds();
    SetCaption(u"SSE-R/A");
    Version = u"3";
    SSERA_DaneSkladajacego = CreateChild<TSSERA_DaneSkladajacego>(
        true, u"Nazwa pełna / Nazwisko, pierwsze imię, data urodzenia", true);
    NrDokumentu = CreateChild<TPFTekst>(true, u"Nr dokumentu");
    SSERA_NrZalacznika = CreateChild<TSSERA_NrZalacznika>(
        true, u"Nr załącznika", komunikat::SSERA_NiePodanoNumeruZalacznika,
        komunikat::SSERA_FormatNumeru);
    // Six aid sections and, below, 26 cost sections are created at once, filled or not; the blank
    // ones stay silent in the checks.
    for (int k = 0; k < kSSERAPomoc; ++k)
        SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[k] =
            CreateChild<TSSERA_DaneDotyczaceOtrzymanejPomocyPublicznej>(
                true, Numerowany(u"Dane dotyczące otrzymanej pomocy publicznej", k + 1));
    for (int j = 0; j < kSSERAKoszty; ++j)
        SSERA_RozliczenieZdyskontowanejWartosciKosztow[j] =
            CreateChild<TSSERA_RozliczenieZdyskontowanejWartosciKosztow>(
                true, Numerowany(u"Rozliczenie zdyskontowanej wartości kosztów kwalifikujących "
                                 u"się do objęcia pomocą, poniesionych od dnia uzyskania "
                                 u"zezwolenia",
                                 j + 1));
}

// ---- lists ----

TSSEA* TSSEAy::AddSSEA() {
    // Tested before anything is created, so a refused call leaves the list as it was. With 98
    // items one more is added; with 99 the caller gets nullptr and has to test for it. The number
    // "NN/MM" has room for two digits on each side.
    if (Count() >= kMaksZalacznikowSSE)
        return nullptr;
    TSSEA* annex = CreateItem<TSSEA>(nullptr, true, std::u16string(u"SSE/A"), KogoDane());
    annex->InvalidateBranch();
    return annex;
}

TSSERA* TSSERAy::AddSSERA() {
    // The limit counts this list alone: 99 SSE/A attachments do not stop an SSE-R/A from being
    // added.
    if (Count() >= kMaksZalacznikowSSE)
        return nullptr;
    TSSERA* annex = CreateItem<TSSERA>(nullptr, true, std::u16string(u"SSE-R/A"), KogoDane());
    annex->InvalidateBranch();
    return annex;
}

} // namespace vimo
