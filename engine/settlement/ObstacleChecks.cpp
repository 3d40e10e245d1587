// The check of a conversion: the lines of data the target kind of settlement cannot hold.

#include "engine/settlement/KonwerterZestawu.h"

#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pit16a/PIT16A.h"
#include "engine/forms/pit19a/PIT19A.h"
#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pit36l/PIT36L.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoChildReliefChoices.h"
#include "engine/forms/pito/PitoTaxDeductions.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/transfer/TransferSet.h"
#include "platform/TextTrim.h"

#include <functional>

namespace vimo::settlement {

using namespace dti;

namespace {

// The break is two characters long and CheckConversionTo counts on it: it steps over the second
// one with a single extra increment and writes its own ",\r\n" literal. A change here has to be
// made there as well.
constexpr std::u16string_view kNowaLinia = u"\r\n";

// The phrases finish the sentence that CheckConversionTo opens with "rozliczenie ", and they end
// with the colon that introduces the list. A kind without a case yields an empty phrase.
std::u16string_view HeaderPhrase(TDataTransfer_RodzajRozliczenia AKind) {
    switch (AKind) {
    case rrPodatnika:
        return u"indywidualne:";
    case rrOsobySamotnieWychowujacejDziecko:
        return u"jako osoba samotnie wychowująca dzieci:";
    case rrMalzonkowRazem:
        return u"wspólne małżonków:";
    case rrMalzonkowOsobno:
        return u"osobne małżonków:";
    default:
        return u"";
    }
}

// The cast goes by the runtime class, so a null pointer or a form of another class gives false,
// and a class derived from TPIT36L matches too.
bool IsPIT36L(const TFormNode* f) {
    return dynamic_cast<const TPIT36L*>(f) != nullptr;
}
bool IsPIT16A(const TFormNode* f) {
    return dynamic_cast<const TPIT16A*>(f) != nullptr;
}
bool IsPIT19A(const TFormNode* f) {
    return dynamic_cast<const TPIT19A*>(f) != nullptr;
}
// A PIT-28 by itself is no obstacle; it counts once its PIT-28/B list exists and holds at least
// one annex.
bool IsPIT28WithPIT28B(const TFormNode* f) {
    auto* pit28 = dynamic_cast<const TPIT28*>(f);
    return pit28 && pit28->PIT28_Vimo28B && pit28->PIT28_Vimo28B->Count() > 0;
}

// The source forms that belong to a person, in set order.
std::vector<TFormularzKogoData*> PersonForms(TZestawFormularzy* AZestaw) {
    std::vector<TFormularzKogoData*> forms;
    if (!AZestaw)
        return forms;
    // Null entries and forms with kdUndef are dropped here, so the conditions may call KogoDane()
    // without a null test of their own.
    for (TFormularzKogoData* f : AZestaw->Formularze())
        if (f && f->KogoDane() != kdUndef)
            forms.push_back(f);
    return forms;
}

// One line per condition, however many forms meet it.
struct TWarunek {
    // std::function lets one table mix plain functions that take a const TFormNode*, such as
    // IsPIT36L, with the lambdas of CheckOsobnoToSamotnie.
    std::function<bool(TFormularzKogoData*)> Test;
    // This is a view and not a copy, so the text must outlive the table, as the string literals
    // used below do.
    std::u16string_view Line;
};

// The conditions form the outer loop, so the lines come out in table order and not in the order of
// the forms. With two PIT-16A followed by a PIT-36L, CheckPodatnikaToRazem gets two lines, PIT-36L
// first, because the break ends the walk at the first PIT-16A.
std::u16string Lines(TZestawFormularzy* AZestaw, const std::vector<TWarunek>& AWarunki,
                     void (*AAppend)(std::u16string&, std::u16string_view)) {
    std::u16string text;
    const std::vector<TFormularzKogoData*> forms = PersonForms(AZestaw);
    for (const TWarunek& w : AWarunki)
        for (TFormularzKogoData* f : forms)
            if (w.Test(f)) {
                AAppend(text, w.Line);
                break;
            }
    return text;
}

// Whoever is not the spouse passes. A kdUndef form would pass as well, but PersonForms has already
// removed those.
bool OfTaxpayer(TFormularzKogoData* f) {
    return f->KogoDane() != kdMal;
}
bool OfSpouse(TFormularzKogoData* f) {
    return f->KogoDane() == kdMal;
}

} // namespace

// The break goes in front of a line, so text built by this method alone does not end with one.
// Lines receives the method as a plain function pointer, so it has to stay static.
void TKonwerterZestawu::AppendObstacleLine(std::u16string& pText, std::u16string_view pLine) {
    if (!pText.empty())
        pText.append(kNowaLinia);
    pText.append(pLine);
}

// Returns an empty string when nothing stands in the way, otherwise one complete sentence. An
// individual set with a PIT-36L and a PIT-16A, checked against rrMalzonkowRazem, gives the opening
// words, "wspólne małżonków:", a break, " - formularz PIT-36L," and on the next line " - formularz
// PIT-16A.".
std::u16string TKonwerterZestawu::CheckConversionTo(TDataTransfer_RodzajRozliczenia pRodzaj,
                                                    bool pAbsolute) {
    std::u16string text;
    // FSourceZestaw must be set before the call, because the kind of the source picks the group of
    // checks.
    const TDataTransfer_RodzajRozliczenia source = FSourceZestaw->getRodzajRozliczenia();
    // A pair of kinds without a check, such as a target equal to the source, leaves the text
    // empty.
    switch (source) {
    case rrPodatnika:
        text = pRodzaj == rrOsobySamotnieWychowujacejDziecko ? CheckPodatnikaToSamotnie()
               : pRodzaj == rrMalzonkowRazem                 ? CheckPodatnikaToRazem()
               : pRodzaj == rrMalzonkowOsobno                ? CheckPodatnikaToOsobno()
                                                             : std::u16string();
        break;
    case rrOsobySamotnieWychowujacejDziecko:
        text = pRodzaj == rrPodatnika         ? CheckSamotnieToPodatnika()
               : pRodzaj == rrMalzonkowRazem  ? CheckSamotnieToRazem()
               : pRodzaj == rrMalzonkowOsobno ? CheckSamotnieToOsobno()
                                              : std::u16string();
        break;
    case rrMalzonkowRazem:
        text = pRodzaj == rrPodatnika                          ? CheckRazemToPodatnika(pAbsolute)
               : pRodzaj == rrOsobySamotnieWychowujacejDziecko ? CheckRazemToSamotnie(pAbsolute)
               : pRodzaj == rrMalzonkowOsobno                  ? CheckRazemToOsobno()
                                                               : std::u16string();
        break;
    case rrMalzonkowOsobno:
        text = pRodzaj == rrPodatnika                          ? CheckOsobnoToPodatnika()
               : pRodzaj == rrOsobySamotnieWychowujacejDziecko ? CheckOsobnoToSamotnie()
               : pRodzaj == rrMalzonkowRazem                   ? CheckOsobnoToRazem()
                                                               : std::u16string();
        break;
    default:
        break;
    }
    // A child relief claimed as a single person is reported whatever the target is.
    if (source == rrMalzonkowOsobno) {
        const std::u16string mark = ChildReliefMarkText();
        // The break is added even when the mark turns out to be empty, so the text may end in a
        // bare break; the trimming further down takes care of that.
        if (!text.empty())
            text.append(kNowaLinia);
        text.append(mark);
    }
    if (text.empty())
        return text;

    std::u16string list;
    // Rewrites each break as a comma and a break, so that the lines read as an enumeration. The
    // extra increment steps over the second character of the break, which would otherwise be
    // copied again.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, kNowaLinia.size(), kNowaLinia) == 0) {
            list.append(u",\r\n");
            ++i;
        } else {
            list.push_back(text[i]);
        }
    }
    // Without a mark, " - formularze małżonka" and its trailing break have become " - formularze
    // małżonka,\r\n". Trimming brings the comma to the end, where the next test can remove it
    // before the full stop is added.
    list = trimmed(list);
    if (!list.empty() && list.back() == u',') {
        list.pop_back();
        list = trimmed(list);
    }
    std::u16string result = u"W rozliczeniu występują dane uniemożliwiające rozliczenie ";
    result.append(HeaderPhrase(pRodzaj));
    result.append(kNowaLinia);
    // Gives the first line back the leading blank that the trimming took, so it lines up with the
    // others.
    result.append(u" ");
    result.append(list);
    result.append(u".");
    return result;
}

// A PIT-16A, PIT-19A or PIT-36L never reaches a single-parent or joint set, so every path
// into one reports each of them.
std::u16string TKonwerterZestawu::CheckPodatnikaToSamotnie() {
    return Lines(Source(),
                 {{IsPIT36L, u" - formularz PIT-36L"},
                  {IsPIT16A, u" - formularz PIT-16A"},
                  {IsPIT19A, u" - formularz PIT-19A"},
                  {IsPIT28WithPIT28B, u" - formularz PIT-28/B"}},
                 AppendObstacleLine);
}

std::u16string TKonwerterZestawu::CheckPodatnikaToRazem() {
    return Lines(Source(),
                 {{IsPIT36L, u" - formularz PIT-36L"},
                  {IsPIT28WithPIT28B, u" - załącznik(i) PIT-28/B"},
                  {IsPIT16A, u" - formularz PIT-16A"},
                  {IsPIT19A, u" - formularz PIT-19A"}},
                 AppendObstacleLine);
}

std::u16string TKonwerterZestawu::CheckPodatnikaToOsobno() {
    // The empty text makes CheckConversionTo return no message for this pair of kinds.
    return {};
}

std::u16string TKonwerterZestawu::CheckSamotnieToPodatnika() {
    return {};
}

std::u16string TKonwerterZestawu::CheckSamotnieToRazem() {
    return Lines(Source(),
                 {{IsPIT36L, u" - formularze PIT-36L"},
                  {IsPIT28WithPIT28B, u" - załączniki PIT-28/B"},
                  {IsPIT16A, u" - formularz PIT-16A"},
                  {IsPIT19A, u" - formularz PIT-19A"}},
                 AppendObstacleLine);
}

std::u16string TKonwerterZestawu::CheckSamotnieToOsobno() {
    return {};
}

std::u16string TKonwerterZestawu::CheckRazemToPodatnika(bool pAbsolute) {
    std::u16string text;
    // Without pAbsolute the spouse's data is not reported and the conversion counts as free of
    // obstacles.
    if (!pAbsolute)
        return text;
    // Reports at most one line, decided by the first form in set order that meets either
    // condition. If a scale return with the spouse's data precedes the spouse's own form, the line
    // speaks of the data; in the reverse order it speaks of the spouse's forms.
    for (TFormularzKogoData* f : PersonForms(Source())) {
        if (f->KogoDane() == kdMal) {
            AppendObstacleLine(text, u" - formularze małżonka");
            break;
        }
        if (auto* skala = dynamic_cast<TPITSkala*>(f);
            skala && skala->VimoOZawierajaDaneOsoby(kdMal)) {
            AppendObstacleLine(text, u" - formularze z danymi małżonka");
            break;
        }
    }
    return text;
}

std::u16string TKonwerterZestawu::CheckRazemToSamotnie(bool pAbsolute) {
    // The spouse is the obstacle for both targets, so a change to the check for an individual
    // settlement also changes this one.
    return CheckRazemToPodatnika(pAbsolute);
}

std::u16string TKonwerterZestawu::CheckRazemToOsobno() {
    return {};
}

std::u16string TKonwerterZestawu::CheckOsobnoToPodatnika() {
    return Lines(Source(), {{OfSpouse, u" - formularze małżonka"}}, AppendObstacleLine);
}

std::u16string TKonwerterZestawu::CheckOsobnoToSamotnie() {
    // The form conditions look at the taxpayer's forms alone, since a spouse's form is an obstacle
    // whatever its class. A taxpayer's PIT-36L and a spouse's PIT-16A give the PIT-36L line and
    // "formularze małżonka", but no PIT-16A line.
    return Lines(Source(),
                 {{[](TFormularzKogoData* f) { return OfTaxpayer(f) && IsPIT36L(f); },
                   u" - formularz PIT-36L"},
                  {[](TFormularzKogoData* f) { return OfTaxpayer(f) && IsPIT28WithPIT28B(f); },
                   u" - formularz PIT-28/B"},
                  {[](TFormularzKogoData* f) { return OfTaxpayer(f) && IsPIT16A(f); },
                   u" - formularz PIT-16A"},
                  {[](TFormularzKogoData* f) { return OfTaxpayer(f) && IsPIT19A(f); },
                   u" - formularz PIT-19A"},
                  {OfSpouse, u" - formularze małżonka"}},
                 AppendObstacleLine);
}

std::u16string TKonwerterZestawu::CheckOsobnoToRazem() {
    // Forms of both persons count here, because both would enter the joint set; the same form held
    // by both still gives one line.
    return Lines(Source(),
                 {{IsPIT36L, u" - formularz(-e) PIT-36L"},
                  {IsPIT28WithPIT28B, u" - załącznik(-i) PIT-28/B"},
                  {IsPIT16A, u" - formularz PIT-16A"},
                  {IsPIT19A, u" - formularz PIT-19A"}},
                 AppendObstacleLine);
}

// Yields at most one line for the whole set, or an empty string. The inner break leaves the
// annexes of one return and not the loop over the forms, so a mark found in a later return
// replaces an earlier one.
std::u16string TKonwerterZestawu::ChildReliefMarkText() {
    static constexpr std::u16string_view kSamotnie =
        u"os. samotnie wychowującej dziecko nie przekracza 112 tys. zł.";
    static constexpr std::u16string_view kNiePozostajacej =
        u"os. niebędącej w związku małż., (także przez część roku) nie przekracza kwoty 56 tys. zł";
    std::u16string line;
    for (TFormularzKogoData* f : PersonForms(Source())) {
        auto* skala = dynamic_cast<TPITSkala*>(f);
        if (!skala || !skala->VimoO)
            continue;
        for (int32_t i = 0; i < skala->VimoO->Count(); ++i) {
            pito::TPITO* annex = skala->VimoO->PITO(i);
            if (!annex || !annex->OdliczeniaOdPodatku ||
                !annex->OdliczeniaOdPodatku->pp3UlgaNaDzieci)
                continue;
            pito::TPITO_pp3UlgaNaDzieci* choice = annex->OdliczeniaOdPodatku->pp3UlgaNaDzieci;
            std::u16string_view caption;
            // The casts give both columns one pointer type, which the braced list needs. The
            // taxpayer's column comes first and so has precedence.
            for (pito::TPITO_WyborKryteriumDochodowego* sub :
                 {static_cast<pito::TPITO_WyborKryteriumDochodowego*>(choice->Pod),
                  static_cast<pito::TPITO_WyborKryteriumDochodowego*>(choice->Mal)}) {
                // Once a caption is chosen the other column is passed over.
                if (!sub || !caption.empty())
                    continue;
                // If both boxes are ticked in one column, the single-parent one decides.
                if (sub->DochodOsSamotnieWychowujacejDziecko->Value())
                    caption = kSamotnie;
                else if (sub->DochodOsNiePozostajacejWZwiazku->Value())
                    caption = kNiePozostajacej;
            }
            if (!caption.empty()) {
                line = u" - zaznaczono poz. ";
                line.append(caption);
                break;
            }
        }
    }
    return line;
}

} // namespace vimo::settlement
