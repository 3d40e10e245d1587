/*
 * Builds the Polish captions and messages whose wording depends on the tax year, on the number of
 * another position or on an amount. The year is read from the engine at each call and nothing is
 * stored, so a text built earlier keeps the year it was built with. Position numbers come from the
 * caller and are inserted as given. Numbers pass through std::to_string and are widened to UTF-16
 * character by character, which works because its output for integers is plain ASCII.
 */
#include "engine/forms/pitd/PITDTexts.h"

#include "engine/core/TaxLimits.h"

namespace vimo::pitd {

namespace {

std::u16string Rok() {
    return RokTekst(TaxYear());
}

// The last year before the tax year: 2015 when the tax year is 2016.
std::u16string RokPoprzedni() {
    return RokTekst(TaxYear() - 1);
}

} // namespace

std::u16string RokTekst(int32_t ARok) {
    const std::string digits = std::to_string(ARok);
    return std::u16string(digits.begin(), digits.end());
}

// Splits the raw value into whole złoty and a fraction by kScale, and puts the sign back at the
// end. For 1234.50 the fraction starts as "5000", loses its zeros and leaves "1234,5".
std::u16string ZlotyOgolnie(Amount AKwota) {
    const bool ujemna = AKwota.raw < 0;
    const uint64_t raw =
        ujemna ? static_cast<uint64_t>(-AKwota.raw) : static_cast<uint64_t>(AKwota.raw);
    const std::string zlote = std::to_string(raw / Amount::kScale);
    std::u16string text(zlote.begin(), zlote.end());
    // Adding kScale before the conversion keeps the leading zeros of the fraction, and substr
    // drops the extra 1. For 0.01 the result is "0100", later "01"; without this step it would
    // read as 0,1.
    std::string ulamek = std::to_string(raw % Amount::kScale + Amount::kScale).substr(1);
    while (!ulamek.empty() && ulamek.back() == '0')
        ulamek.pop_back();
    // A whole amount has lost all its fraction digits by now, so no comma is written.
    if (!ulamek.empty()) {
        text += u',';
        text.append(ulamek.begin(), ulamek.end());
    }
    return ujemna ? u"-" + text : text;
}

// The wording around the position number is matched by a test that looks for the phrase with 18c
// in the caption.
std::u16string PodpisPoz27c(std::u16string_view ANumer18c) {
    return u"Kwota spłaconych w " + Rok() +
           u" r. odsetek od kredytu bankowego lub pożyczki z zakładu pracy " +
           u"otrzymanych w latach 1992-1993 na cele mieszkaniowe (zawierająca się w kwocie z "
           u"poz. " +
           std::u16string(ANumer18c) + u") - w celu ustalenia przysługującego limitu odliczeń";
}

std::u16string BrakLacznejKwotyWydatkow() {
    return u"Podano kwotę wydatków niepodlegających odliczeniu sfinansowaną częścią kredytu "
           u"(pożyczki). Aby program mógł poprawnie obliczyć kwotę odsetek od kredytu (pożyczki) "
           u"przypadającą do odliczenia w " +
           Rok() + u" r., należy podać łączną kwotę wydatków poniesionych w związku z inwestycją.";
}

std::u16string LimitWydatkowPrzekroczony() {
    return u"Pełna kwota wydatków mieszkaniowych poniesionych w " + Rok() +
           u" roku (na zasadzie praw nabytych) przekracza przysługujący limit. Kwota wydatków "
           u"mieszkaniowych poniesionych w " +
           Rok() + u" roku została ograniczona do przysługującego limitu.";
}

std::u16string BrakRodzajuWydatkow() {
    return u"Nie wpisano rodzaju wydatków poniesionych w " + Rok() +
           u" r. pomimo wpisania kwoty wydatków.";
}

std::u16string Poz18BezPelnejKwoty() {
    return u"Kwota przysługującego odliczenia z tytułu wydatków mieszkaniowych poniesionych w " +
           Rok() +
           u" r. zostanie obliczona przez program po podaniu pełnej kwoty wydatków mieszkaniowych "
           u"poniesionych w " +
           Rok() + u" roku (na zasadzie praw nabytych).";
}

std::u16string Poz18BezKwoty() {
    return u"Nie wpisano kwot wydatków mieszkaniowych poniesionych w " + Rok() +
           u" r. pomimo wpisania rodzaju wydatku mieszkaniowego (na zasadzie praw nabytych).";
}

std::u16string BrakLimitu18a() {
    return u"Wpisano kwotę wydatków poniesionych w " + Rok() +
           u" r. pomimo niepodania limitu przysługującego w latach 1992-" + Rok() + u".";
}

// The two periods end in different years: for 2016 the used limit covers 1992-2015 and the granted
// one 1992-2016.
std::u16string WykorzystanyPonadLimit() {
    return u"Kwota limitu odliczeń wykorzystanego w latach 1992-" + RokPoprzedni() +
           u" przekracza przysługujący limit odliczeń w latach 1992-" + Rok() + u".";
}

std::u16string Poz27BezDalszychWydatkow() {
    return u"Kwota przysługującego odliczenia z tytułu systematycznego gromadzenia w " + Rok() +
           u" r. oszczędności zostanie obliczona przez program po podaniu kwoty dalszych wydatków "
           u"poniesionych w " +
           Rok() +
           u" r. na kontynuację systematycznego gromadzenia oszczędności w kasie mieszkaniowej.";
}

// ANadwyzka is the difference, not the interest itself: 8 500 of interest against 8 000 of
// expenses is worded as "o 500 zł". A negative amount would be printed with its minus, so the
// caller should pass a positive one.
std::u16string OdsetkiPonadWydatki(std::u16string_view ANumer18c, Amount ANadwyzka) {
    return u"Kwota spłaconych w " + Rok() +
           u" r. odsetek od kredytu bankowego lub pożyczki z zakładu pracy otrzymanych w latach "
           u"1992-1993 na cele " +
           u"mieszkaniowe jest większa od pełnej kwoty wydatków mieszkaniowych poniesionych w " +
           Rok() + u" r. (na zasadzie praw nabytych) wykazanych w poz. " +
           std::u16string(ANumer18c) + u" o " + ZlotyOgolnie(ANadwyzka) + u" zł.";
}

} // namespace vimo::pitd
