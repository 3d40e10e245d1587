/*
 * Checks the sentence that the return keeps in its other-information text, naming the positions of
 * certain tax differences. The wording is first tested alone, through otherInformationText with a
 * text and a list of numbers. The fixture tests then run it through a calculated return, with a
 * registered function supplying the position numbers. On a PIT-36 the calculation adds, replaces
 * or removes its own sentence while the user's words stay; on a PIT-37 the text is not touched.
 */
#include "engine/core/PositionNumbers.h"
#include "engine/forms/pitskala/FlatTaxes.h"
#include "engine/forms/pitskala/OtherInformation.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/TaxComputation.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// Doubles as the marker by which an earlier sentence is recognised, so it has to match the
// engine's wording to the letter, leading space included.
const std::u16string kKoniec = u" obliczono z zastosowaniem przypisu 8).";

// The old sentence, from its opening to the end marker, is cut out, the rest is trimmed, and a new
// one is appended for one or two numbers. That is why repeating a call changes nothing and why a
// sentence that stood first moves behind the user's text. With no number, or with three, none is
// added. Spaces inside the text are not merged, hence the double space between B and C.
TEST(OtherInformation, SentenceForTheNumbersOfTheDifferences) {
    struct Case {
        const char* name;
        std::u16string current;
        std::vector<std::u16string> numbers;
        std::u16string expected;
    };
    const Case cases[] = {
        {"one", u"tel. 500", {u"224"}, u"tel. 500 Kwotę w poz. 224" + kKoniec},
        {"one on an empty text", u"", {u"224"}, u"Kwotę w poz. 224" + kKoniec},
        {"two", u"tel. 500 ", {u"224", u"227"}, u"tel. 500 Kwoty w poz. 224 i 227" + kKoniec},
        {"again",
         u"tel. 500 Kwotę w poz. 224" + kKoniec,
         {u"224"},
         u"tel. 500 Kwotę w poz. 224" + kKoniec},
        {"one becomes two",
         u"Kwotę w poz. 224" + kKoniec + u" tel. 500",
         {u"224", u"225"},
         u"tel. 500 Kwoty w poz. 224 i 225" + kKoniec},
        {"none left", u" tel. 500 Kwoty w poz. 224 i 225" + kKoniec, {}, u"tel. 500"},
        {"three keep only the user's text",
         u"tel. 500 Kwotę w poz. 224" + kKoniec,
         {u"224", u"225", u"226"},
         u"tel. 500"},
        // An end marker before any start marker is the user's own text.
        {"end before start",
         u"A" + kKoniec + u" B Kwotę w poz. 224" + kKoniec + u" C",
         {},
         u"A" + kKoniec + u" B  C"},
        {"start without end",
         u"Kwotę w poz. 224 do sprawdzenia",
         {},
         u"Kwotę w poz. 224 do sprawdzenia"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8(pitskala::otherInformationText(c.current, c.numbers)), Utf8(c.expected));
    }
}

// Stands in for the lookup of position numbers by path. 224 and 225 are the same difference for
// the taxpayer and the spouse, 226 is the taxpayer's difference the other way round; any other
// path has no number.
std::u16string FakeNumbers(std::u16string_view AAnalytic) {
    if (AAnalytic == u"PIT36.PIT36PIT37.Podatnik.PIT36_RoznicaPomZryczPodAPodZaplZaGranica.Kwota")
        return u"224";
    if (AAnalytic == u"PIT36.PIT36PIT37.Malzonek.PIT36_RoznicaPomZryczPodAPodZaplZaGranica.Kwota")
        return u"225";
    if (AAnalytic == u"PIT36.PIT36PIT37.Podatnik.PIT36_RoznicaPomPodZaplZaGranicaAZryczPod.Kwota")
        return u"226";
    return {};
}

class OtherInformationOnTheReturn : public ::testing::Test {
protected:
    void SetUp() override { RejestrujNumeryPolWgSciezki(&FakeNumbers); }
    // The registration is made outside the set, so it is withdrawn after each test to keep the
    // fake numbers from reaching others.
    void TearDown() override { RejestrujNumeryPolWgSciezki(nullptr); }

    static TPITSkala_InneInformacje* Text(TPITSkala* AForm) {
        return pitskala_nodes::FormPart<TPITSkala_InneInformacje>(AForm);
    }
    // Amounts are typed into the inner row pp1, not into the position that contains it.
    static TPFKwotowe* FlatTaxA(TPITSkala* AForm, TKogoDane AKolumna) {
        return AForm->KwotaDoZaplatyMalzonkow->GetKwotaDoZaplaty(AKolumna)
            ->PIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5
            ->PIT36_pp1ZryczPodObliczonyOdDochArt30aUst1Pkt1_5;
    }
};

// A flat tax of 12 zł 50 gr leaves a difference with groszy, which calls for the sentence; 12 zł
// even does not, and the sentence is then taken out again, leaving exactly what the user typed.
TEST_F(OtherInformationOnTheReturn, SentenceFollowsTheTaxpayersDifference) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    Calculate(set.get());
    SetIndywidualnie(form);
    Calculate(set.get());
    TPITSkala_InneInformacje* text = Text(form);
    ASSERT_NE(text, nullptr);
    text->SetValue(u"tel. 500 600 700");
    Calculate(set.get());
    Type(FlatTaxA(form, kdPod), 12, 50);
    Calculate(set.get());
    EXPECT_EQ(Utf8(text->Value()), Utf8(u"tel. 500 600 700 Kwotę w poz. 224" + kKoniec));
    // Although the calculation has written to it, the field still counts as the user's own and not
    // as a result.
    EXPECT_FALSE(text->IsResultField());

    // Calculating again does not repeat it.
    Type(form->ObliczeniePodatku->PIT36PIT37_DoliczeniaDoPodatku, 10);
    Calculate(set.get());
    EXPECT_EQ(Utf8(text->Value()), Utf8(u"tel. 500 600 700 Kwotę w poz. 224" + kKoniec));

    // A whole difference needs no sentence.
    Type(FlatTaxA(form, kdPod), 12);
    Calculate(set.get());
    EXPECT_EQ(Utf8(text->Value()), "tel. 500 600 700");
}

// The set is calculated between the two amounts, so what that calculation wrote has to give way to
// one sentence in the plural. The text was empty before, so nothing stands in front of it.
TEST_F(OtherInformationOnTheReturn, BothSpousesDifferencesInOneSentence) {
    auto set = NewSet(Rodzaj::Razem);
    TPITSkala* form = set.AddPITSkala(kdPod);
    Calculate(set.get());
    SetWspolnie(form);
    Calculate(set.get());
    Type(FlatTaxA(form, kdPod), 12, 50);
    Calculate(set.get());
    Type(FlatTaxA(form, kdMal), 7, 10);
    Calculate(set.get());
    EXPECT_EQ(Utf8(Text(form)->Value()), Utf8(u"Kwoty w poz. 224 i 225" + kKoniec));
}

TEST_F(OtherInformationOnTheReturn, Pit37TextIsLeftAsTyped) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    Calculate(set.get());
    SetPIT37(form);
    SetIndywidualnie(form);
    Calculate(set.get());
    // The user's text is the very sentence a PIT-36 would manage, so any cutting or repeating on a
    // PIT-37 would show.
    Text(form)->SetValue(u"Kwotę w poz. 224" + kKoniec);
    Calculate(set.get());
    Type(FlatTaxA(form, kdPod), 12, 50);
    Calculate(set.get());
    EXPECT_EQ(Utf8(Text(form)->Value()), Utf8(u"Kwotę w poz. 224" + kKoniec));
    EXPECT_FALSE(Text(form)->IsResultField());
}

} // namespace
} // namespace vimo
