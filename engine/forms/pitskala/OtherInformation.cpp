#include "engine/forms/pitskala/OtherInformation.h"

#include "engine/core/PositionNumbers.h"
#include "engine/forms/pitskala/FlatTaxes.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "platform/TextTrim.h"

namespace pitskala {

namespace {

using vimo::trimmed;

constexpr std::u16string_view kKoniec = u"obliczono z zastosowaniem przypisu 8).";

void CutStretches(std::u16string& AText, std::u16string_view AStart) {
    for (std::size_t from = 0;;) {
        const std::size_t start = AText.find(AStart, from);
        if (start == std::u16string::npos)
            return;
        const std::size_t end = AText.find(kKoniec, start);
        if (end == std::u16string::npos)
            return;
        AText.erase(start, end + kKoniec.size() - start);
        from = start;
    }
}

} // namespace

std::u16string withoutFootnoteSentences(std::u16string AText) {
    CutStretches(AText, u"Kwotę w poz.");
    CutStretches(AText, u"Kwoty w poz.");
    return AText;
}

std::u16string otherInformationText(const std::u16string& ACurrent,
                                    const std::vector<std::u16string>& ANumbers) {
    // The user's text is trimmed before the sentence goes behind it in both cases, so that a
    // calculation repeated on an unchanged return leaves the text exactly as it was instead of
    // adding one more blank before the sentence each time.
    const std::u16string cleaned = trimmed(withoutFootnoteSentences(ACurrent));
    const std::u16string koniec(kKoniec);
    if (ANumbers.size() == 1)
        return trimmed(cleaned + u" " + u"Kwotę w poz. " + ANumbers[0] + u" " + koniec);
    if (ANumbers.size() == 2)
        return trimmed(cleaned + u" " + u"Kwoty w poz. " + ANumbers[0] + u" i " + ANumbers[1] +
                       u" " + koniec);
    return cleaned;
}

} // namespace pitskala

namespace vimo {

using namespace pitskala_nodes;

namespace {

using vimo::trimmed;

bool IsWholeZloty(Amount AValue) {
    return AValue.raw % Amount::kScale == 0;
}

// The printed numbers of the flat-tax differences computed under the footnote, first difference
// of both columns, then the second.
std::vector<std::u16string> FootnoteNumbers(TPITSkala* AForm) {
    std::vector<std::u16string> numbers;
    auto* kwoty = AForm->KwotaDoZaplatyMalzonkow;
    auto take = [&numbers](TRoznicaZryczZagr* ARoznica, std::u16string_view APath) {
        if (ARoznica->Wynik->Value() > Amount() && !IsWholeZloty(ARoznica->Value()))
            numbers.push_back(NumerPolaWgSciezki(APath));
    };
    take(kwoty->GetKwotaDoZaplaty(kdPod)->PIT36_RoznicaPomZryczPodAPodZaplZaGranica,
         u"PIT36.PIT36PIT37.Podatnik.PIT36_RoznicaPomZryczPodAPodZaplZaGranica.Kwota");
    take(kwoty->GetKwotaDoZaplaty(kdMal)->PIT36_RoznicaPomZryczPodAPodZaplZaGranica,
         u"PIT36.PIT36PIT37.Malzonek.PIT36_RoznicaPomZryczPodAPodZaplZaGranica.Kwota");
    take(kwoty->GetKwotaDoZaplaty(kdPod)->PIT36_RoznicaPomPodZaplZaGranicaAZryczPod,
         u"PIT36.PIT36PIT37.Podatnik.PIT36_RoznicaPomPodZaplZaGranicaAZryczPod.Kwota");
    take(kwoty->GetKwotaDoZaplaty(kdMal)->PIT36_RoznicaPomPodZaplZaGranicaAZryczPod,
         u"PIT36.PIT36PIT37.Malzonek.PIT36_RoznicaPomPodZaplZaGranicaAZryczPod.Kwota");
    return numbers;
}

} // namespace

void TPITSkala_InneInformacje::DoCalculate() {
    TPFTekst::DoCalculate();
    if (!GlobalSettings()->Calculation() || CalcLock() || ShortLock())
        return;
    TPITSkala* form = Form(this);
    if (!form)
        return;
    if (Pit36(this) && form->KwotaDoZaplatyMalzonkow) {
        const std::u16string text = pitskala::otherInformationText(Value(), FootnoteNumbers(form));
        if (text != Value())
            SetValue(text);
    }
    // The text stays the user's: typing over it never draws a value-differs message.
    SetIsResultField(false);
    FAddErrorValueNotEqual = false;
}

} // namespace vimo
