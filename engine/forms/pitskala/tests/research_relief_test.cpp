/*
 * Checks the amounts of the research relief and the texts of the yes/no questions that let the
 * program compute them. Relief builds a return with its annexes, and setUp feeds it the three
 * figures the deduction depends on; the tests then compare amounts and messages. The caption tests
 * register a lookup that turns a field's path into a position number, calculate, and compare the
 * numbers quoted in the questions. That registration is shared by the whole process, so each of
 * these tests ends by registering nullptr, and a test that left its lookup behind would change the
 * captions seen by later ones.
 */
#include "engine/core/PositionNumbers.h"
#include "engine/forms/pitskala/ResearchRelief.h"
#include "engine/forms/pitskala/tests/DeductionsTestSet.h"
#include "engine/forms/pitskala/tests/TaxTestHelpers.h"

#include <gtest/gtest.h>

#include <utility>

namespace vimo {
namespace {

using namespace pitskala_test;

// A PIT-36 whose taxpayer has a PIT/BR, income I and other deductions O.
struct Relief : Deductions {
    // Null on a PIT-37, where AddPITBR gives no annex; check it before typing into the annex.
    TPITBR* br = nullptr;
    explicit Relief(bool APit37 = false) : Deductions(APit37) {
        form->VimoB->GetVimoB(kdPod)->AddPITB();
        br = form->VimoBR->GetVimoBR(kdPod)->AddPITBR();
    }
    TPIT36_KwKosztKwalifikWykazNaPITBR* x() const {
        return odliczenia()->PIT36_KwKosztKwalifikWykazNaPITBR;
    }
    TPIT36_OdliczZTytKosztKwalifikWRokuPodatk* y() const {
        return odliczenia()->PIT36_OdliczZTytKosztKwalifikWRokuPodatk;
    }
    TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8* z() const {
        return odliczenia()->PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8;
    }
    TPIT36PIT37_DochodPoOdliczeniach* i() const {
        return straty()->PIT36PIT37_DochodPoOdliczeniach;
    }
    TPFKwotowe* o() const { return odliczenia()->PIT36PIT37_OdliczeniaOdDochodu; }
    // Ticks only the chosen option and does not clear the other one. A test that changes its
    // answer relies on the question to keep a single option ticked.
    void answer(TPoleLogiczneTakNie* AQuestion, bool AYes) const {
        if (AYes)
            AQuestion->Tak->SetValue(true);
        else
            AQuestion->Nie->SetValue(true);
    }
    // The order matters: X and its lock go in first, then the income is calculated, and O is typed
    // last, over whatever the calculation left in its field. The tests give their answers before
    // this call and read the results straight after it. On a PIT-37 there is no annex, so AX is
    // not used.
    void setUp(int64_t AX, int64_t AI, int64_t AO) {
        // 18 is limited by the PIT/B income, which the return's income must not include here:
        // the user's lock keeps X.
        if (br) {
            Type(br->PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG, AX);
            br->PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG->SetCalcLockByUser(true);
        }
        inneZrodla(AI);
        calculate();
        TypeOver(set.get(), o(), AO);
    }
};

// The three blocks cover the program's two ways of reaching the amount and the case where it does
// not compute it. Each builds a new Relief, so no answer or amount leaks from one block into the
// next.
TEST(ResearchRelief, DeductionWithinTheYearFollowsItsLimit) {
    {
        SCOPED_TRACE("limited");
        Relief r;
        ASSERT_NE(r.br, nullptr);
        r.answer(r.y()->PIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan, true);
        r.setUp(10000, 8000, 1000);
        EXPECT_EQ(r.x()->NullableValue(), Zl(10000));
        EXPECT_EQ(r.i()->NullableValue(), Zl(8000));
        // The limit is 8000 - 1000 = 7000, which is below the costs of 10000, so the limit wins.
        // The message must be the one that names the limit and the deductions taken from it.
        EXPECT_EQ(r.y()->NullableValue(), Zl(7000));
        const auto info = MessagesStartingWith(r.y(), u"Program obliczył");
        ASSERT_EQ(info.size(), 1u);
        EXPECT_EQ(info[0].weight, errInfo);
        EXPECT_EQ(Utf8(info[0].text),
                  Utf8(u"Program obliczył maksymalną kwotę (tj. kwotę z poz. " +
                       r.x()->NumerPola() + u" ograniczył do limitu z poz. " + r.i()->NumerPola() +
                       u" pomniejszonego o kwotę z poz. " + r.o()->NumerPola() + u")."));
    }
    {
        SCOPED_TRACE("whole");
        Relief r;
        r.answer(r.y()->PIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan, true);
        r.setUp(10000, 20000, 1000);
        // Here the limit is 20000 - 1000 = 19000, so the costs of 10000 pass whole and the message
        // speaks only of copying them.
        EXPECT_EQ(r.y()->NullableValue(), Zl(10000));
        const auto info = MessagesStartingWith(r.y(), u"Program obliczył");
        ASSERT_EQ(info.size(), 1u);
        EXPECT_EQ(Utf8(info[0].text),
                  Utf8(u"Program obliczył maksymalną kwotę (tj. przepisał kwotę z poz. " +
                       r.x()->NumerPola() + u")."));
    }
    {
        SCOPED_TRACE("not computed, not given");
        Relief r;
        r.answer(r.y()->PIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan, false);
        r.setUp(10000, 8000, 1000);
        // After "Nie" the amount stays empty, which is not the same as zero: an empty field draws
        // the message, and the message itself asks for 0,00 when nothing is to be deducted.
        EXPECT_FALSE(r.y()->NullableValue());
        // The messages are taken without a prefix filter, so the single one found also proves that
        // the program does not claim to have computed anything.
        const auto all = Messages(r.y());
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].weight, errLow);
        EXPECT_EQ(Utf8(all[0].text),
                  Utf8(u"Nie podano kwoty odliczenia z tytułu kosztów kwalifikowanych w roku "
                       u"podatkowym pomimo wypełnienia poz. " +
                       r.x()->NumerPola() +
                       u". Jeśli kwota nie podlega odliczeniu w roku podatkowym, wpisz 0,00."));
    }
}

TEST(ResearchRelief, CostsCarriedToTheFollowingYears) {
    Relief r;
    Type(r.br->PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8, 10000);
    r.answer(r.y()->PIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan, true);
    r.answer(r.z()->PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan, true);
    r.setUp(10000, 8000, 1000);
    // Y is limited to 8000 - 1000 = 7000, and the remaining 10000 - 7000 = 3000 is carried
    // forward.
    EXPECT_EQ(r.y()->NullableValue(), Zl(7000));
    EXPECT_EQ(r.z()->NullableValue(), Zl(3000));

    // Typed above the difference with the program not asked.
    r.answer(r.z()->PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan, false);
    // The typed 3500 is above the 3000 that remains. With the answer at "Nie" the program does not
    // replace it and reports it with the high weight instead.
    TypeOver(r.set.get(), r.z(), 3500);
    const auto limit = MessagesStartingWith(r.z(), u"Kwota kosztów kwalifikowanych");
    ASSERT_EQ(limit.size(), 1u);
    EXPECT_EQ(limit[0].weight, errHigh);
}

// "Tak" makes the program write the amount; "Nie" afterwards leaves it to the person, who types
// over what the program wrote.
TEST(ResearchRelief, AnAnswerChangedToNieLeavesTheAmountToThePerson) {
    // The amount and its question are given as functions of a Relief because each case builds its
    // own return inside the loop, so no node exists yet when the table is filled.
    struct Case {
        const char* name;
        TPFKwotowe* (*amount)(const Relief&);
        TPoleLogiczneTakNie* (*question)(const Relief&);
    };
    const Case cases[] = {
        {"Y", [](const Relief& r) -> TPFKwotowe* { return r.y(); },
         [](const Relief& r) -> TPoleLogiczneTakNie* {
             return r.y()->PIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan;
         }},
        {"Z", [](const Relief& r) -> TPFKwotowe* { return r.z(); },
         [](const Relief& r) -> TPoleLogiczneTakNie* {
             return r.z()->PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relief r;
        // The carried amount needs these costs in the annex. They are typed for both cases so that
        // the setup stays the same.
        Type(r.br->PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8, 10000);
        r.answer(c.question(r), true);
        r.setUp(10000, 8000, 1000);
        ASSERT_TRUE(c.amount(r)->NullableValue());
        // While the program computes the amount, the field is a result field and not one for
        // typing.
        EXPECT_TRUE(c.amount(r)->IsResultField());
        r.answer(c.question(r), false);
        // The calculation after the changed answer is what the test relies on to release the
        // field; only then is 500 typed.
        r.calculate();
        EXPECT_FALSE(c.amount(r)->IsResultField());
        Type(c.amount(r), 500);
        r.calculate();
        // A second calculation must leave the typed 500 alone, although the program itself had
        // computed 7000 or 3000 from the same figures.
        EXPECT_EQ(c.amount(r)->NullableValue(), Zl(500));
        EXPECT_FALSE(c.amount(r)->IsResultField());
    }
}

TEST(ResearchRelief, QuestionCaptionsNameThePositionsOfTheirOwnColumn) {
    // The taxpayer's positions are odd and the spouse's even, so a caption that quoted a field of
    // the other column would show at once. A path outside the table gets an empty string.
    RejestrujNumeryPolWgSciezki([](std::u16string_view AAnalytic) -> std::u16string {
        const std::pair<std::u16string_view, std::u16string_view> numbers[] = {
            {u"PIT36.PIT36PIT37.Malzonek.PIT36_OdliczZTytKosztKwalifikWRokuPodatk.Kwota", u"164"},
            {u"PIT36.PIT36PIT37.Malzonek.PIT36_KwKosztKwalifikWykazNaPITBR.Kwota", u"162"},
            {u"PIT36.PIT36PIT37.Malzonek.PIT36PIT37_DochodPoOdliczeniach.Kwota", u"158"},
            {u"PIT36.PIT36PIT37.Malzonek.PIT36PIT37_OdliczeniaOdDochodu.Kwota", u"160"},
            {u"PIT36.PIT36PIT37.Podatnik.PIT36_OdliczZTytKosztKwalifikWRokuPodatk.Kwota", u"163"},
            {u"PIT36.PIT36PIT37.Podatnik.PIT36_KwKosztKwalifikWykazNaPITBR.Kwota", u"161"},
            {u"PIT36.PIT36PIT37.Podatnik.PIT36PIT37_DochodPoOdliczeniach.Kwota", u"157"},
            {u"PIT36.PIT36PIT37.Podatnik.PIT36PIT37_OdliczeniaOdDochodu.Kwota", u"159"},
        };
        for (auto [path, nr] : numbers)
            if (path == AAnalytic)
                return std::u16string(nr);
        return {};
    });
    Deductions d(false, Rodzaj::Razem);
    SetWspolnie(d.form);
    d.calculate();
    // The lookup is withdrawn before the captions are read, so the numbers expected below must
    // already have been written into the texts by the calculation.
    RejestrujNumeryPolWgSciezki(nullptr);
    const std::u16string uwaga = u"\r\nUwaga: zweryfikuj stan faktyczny z warunkami wymienionymi w "
                                 u"art. 26e ustawy możliwości zastosowania tego sposobu obliczeń.";
    // In the order of the text the numbers belong to the deduction itself (163), the costs from
    // PIT/BR (161), the income (157) and the other deductions (159).
    EXPECT_EQ(Utf8(d.odliczenia(kdPod)
                       ->PIT36_OdliczZTytKosztKwalifikWRokuPodatk
                       ->PIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan->Caption()),
              Utf8(u"Czy program ma obliczyć kwotę w poz. 163 (tj. przepisać kwotę z poz. 161 "
                   u"ewentualnie przyciętą do limitu z poz. 157 pomniejszonego o kwotę z poz. "
                   u"159)?" +
                   uwaga));
    EXPECT_EQ(Utf8(d.odliczenia(kdMal)
                       ->PIT36_OdliczZTytKosztKwalifikWRokuPodatk
                       ->PIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan->Caption()),
              Utf8(u"Czy program ma obliczyć kwotę w poz. 164 (tj. przepisać kwotę z poz. 162 "
                   u"ewentualnie przyciętą do limitu z poz. 158 pomniejszonego o kwotę z poz. "
                   u"160)?" +
                   uwaga));
}

// Every path of the taxpayer's column numbered "1" and the spouse's "2", after the table's own
// digit: the captions built after each registration must show the table then in place.
std::u16string Numbered(std::u16string_view AAnalytic, char16_t ATable) {
    // A path without the spouse's segment counts as the taxpayer's. With the digit 5 the answers
    // are "51" for the taxpayer and "52" for the spouse.
    const bool spouse = AAnalytic.find(u".Malzonek.") != std::u16string_view::npos;
    return std::u16string{ATable, spouse ? u'2' : u'1'};
}
// The two tables differ only in their first digit, so a number kept from the wrong table can be
// recognised in a caption.
std::u16string TableA(std::u16string_view AAnalytic) {
    return Numbered(AAnalytic, u'5');
}
std::u16string TableB(std::u16string_view AAnalytic) {
    return Numbered(AAnalytic, u'7');
}

TEST(ResearchRelief, QuestionCaptionsFollowTheLookupInPlace) {
    Deductions d(false, Rodzaj::Razem);
    SetWspolnie(d.form);
    const std::u16string uwaga = u"\r\nUwaga: zweryfikuj stan faktyczny z warunkami wymienionymi w "
                                 u"art. 26e ustawy możliwości zastosowania tego sposobu obliczeń.";
    // The tables answer by column and not by field, so one number stands in all four places of the
    // expected text.
    auto caption = [&](std::u16string_view ANr) {
        const std::u16string nr(ANr);
        return Utf8(u"Czy program ma obliczyć kwotę w poz. " + nr +
                    u" (tj. przepisać kwotę z poz. " + nr +
                    u" ewentualnie przyciętą do limitu z poz. " + nr +
                    u" pomniejszonego o kwotę z poz. " + nr + u")?" + uwaga);
    };
    // The sequence goes from no lookup to A, to B, back to none and to A again. The last steps
    // catch numbers that survive the removal of a lookup as well as ones that do not return with
    // it.
    const struct {
        TNumerPolaWgSciezki lookup;
        std::u16string_view pod, mal;
    } cases[] = {
        {nullptr, u"", u""}, {&TableA, u"51", u"52"}, {&TableB, u"71", u"72"},
        {nullptr, u"", u""}, {&TableA, u"51", u"52"},
    };
    // Raised before each use, so the five steps run with 8001 to 8005 and no step repeats the
    // income of the one before.
    int64_t income = 8000;
    for (const auto& c : cases) {
        RejestrujNumeryPolWgSciezki(c.lookup);
        // New incomes in both columns calculate both questions again.
        ++income;
        d.inneZrodla(income, 0, kdPod);
        d.inneZrodla(income, 0, kdMal);
        d.calculate();
        EXPECT_EQ(Utf8(d.odliczenia(kdPod)
                           ->PIT36_OdliczZTytKosztKwalifikWRokuPodatk
                           ->PIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan->Caption()),
                  caption(c.pod))
            << Utf8(std::u16string(c.pod));
        EXPECT_EQ(Utf8(d.odliczenia(kdMal)
                           ->PIT36_OdliczZTytKosztKwalifikWRokuPodatk
                           ->PIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan->Caption()),
                  caption(c.mal))
            << Utf8(std::u16string(c.mal));
    }
    RejestrujNumeryPolWgSciezki(nullptr);
}

// A lookup that calculates a return while it answers, as listing a kind of form does: the
// captions written meanwhile get no numbers, the ones kept from before included.
Deductions* gCalculatedInside = nullptr;
// Keeps the text as it was during the lookup, since a later calculation writes the caption anew.
std::u16string gCaptionInside;
std::u16string CalculatesWhileAnswering(std::u16string_view AAnalytic) {
    // The pointer is cleared before the calculation starts. The calculation may ask the lookup
    // again, and those inner calls then find null and simply answer; without this the lookup could
    // calculate within itself without end. One setting of the pointer therefore causes one
    // calculation.
    if (Deductions* d = std::exchange(gCalculatedInside, nullptr)) {
        d->inneZrodla(9100, 0, kdPod);
        d->calculate();
        gCaptionInside = d->odliczenia(kdPod)
                             ->PIT36_OdliczZTytKosztKwalifikWRokuPodatk
                             ->PIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan->Caption();
    }
    // The path that started it all still gets its usual number, whatever was calculated meanwhile.
    return TableA(AAnalytic);
}

TEST(ResearchRelief, QuestionCaptionsWrittenWhileTheLookupAnswersHaveNoNumbers) {
    Deductions d(false, Rodzaj::Razem);
    SetWspolnie(d.form);
    RejestrujNumeryPolWgSciezki(&CalculatesWhileAnswering);
    auto question = [&] {
        return d.odliczenia(kdPod)
            ->PIT36_OdliczZTytKosztKwalifikWRokuPodatk
            ->PIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan->Caption();
    };
    // Leaves out the warning that follows the question, so the comparisons below look only at the
    // start of the caption: rfind with position 0 returns 0 just when the text begins with the
    // given one.
    auto withNumber = [](std::u16string_view ANr) {
        const std::u16string nr(ANr);
        return u"Czy program ma obliczyć kwotę w poz. " + nr + u" (tj. przepisać kwotę z poz. " +
               nr + u" ewentualnie przyciętą do limitu z poz. " + nr +
               u" pomniejszonego o kwotę z poz. " + nr + u")?";
    };
    // The pointer is still null here, so this is an ordinary calculation that puts "51" into the
    // caption. It gives the later steps earlier numbers that could wrongly be reused.
    d.inneZrodla(8000, 0, kdPod);
    d.calculate();
    EXPECT_EQ(Utf8(question()).rfind(Utf8(withNumber(u"51")), 0), 0u) << Utf8(question());
    // A path not asked before reaches the lookup, which calculates the return.
    gCalculatedInside = &d;
    EXPECT_EQ(NumerPolaWgSciezki(u"PIT36.PIT36PIT37.Podatnik.Inne.Kwota"), u"51");
    // A null pointer proves that the lookup was really called and ran its calculation; had the
    // answer come from elsewhere, the next check would compare an empty text.
    EXPECT_EQ(gCalculatedInside, nullptr);
    EXPECT_EQ(Utf8(gCaptionInside).rfind(Utf8(withNumber(u"")), 0), 0u) << Utf8(gCaptionInside);
    // Another income makes the question be calculated again, now outside the lookup, and the
    // numbers must come back: the captions without numbers must not last.
    d.inneZrodla(8200, 0, kdPod);
    d.calculate();
    EXPECT_EQ(Utf8(question()).rfind(Utf8(withNumber(u"51")), 0), 0u) << Utf8(question());
    RejestrujNumeryPolWgSciezki(nullptr);
}

// Without a PIT/BR there are no costs to deduct, and the three amounts must be empty rather than
// zero, even though the return has an income of 8000 and other deductions of 1000.
TEST(ResearchRelief, Pit37LeavesTheAmountsEmpty) {
    Relief r(true);
    EXPECT_EQ(r.br, nullptr);
    r.setUp(0, 8000, 1000);
    EXPECT_FALSE(r.x()->NullableValue());
    EXPECT_FALSE(r.y()->NullableValue());
    EXPECT_FALSE(r.z()->NullableValue());
}

// The numbers the questions quote are kept only for the lookup that gave them: after another
// lookup is registered, or none, the next calculation quotes what that one answers.
TEST(ResearchRelief, QuestionCaptionsFollowTheRegisteredNumbers) {
    struct Step {
        TNumerPolaWgSciezki lookup;
        const char16_t* y; // the start of the deduction's question
        const char16_t* z; // the part of the carried costs' question with the PIT/BR position
    };
    // Each lookup gives one number for any path, so a single stale number in a caption is enough
    // to fail. Without a lookup the number is simply missing, which leaves two spaces in the
    // expected text. The first number returns at the end to show that it can be used again after a
    // removal.
    const Step steps[] = {
        {[](std::u16string_view) { return std::u16string(u"11"); },
         u"Czy program ma obliczyć kwotę w poz. 11 (tj. przepisać kwotę z poz. 11 ",
         u" jako różnicę kwot z poz. 11 z PIT/BR "},
        {[](std::u16string_view) { return std::u16string(u"22"); },
         u"Czy program ma obliczyć kwotę w poz. 22 (tj. przepisać kwotę z poz. 22 ",
         u" jako różnicę kwot z poz. 22 z PIT/BR "},
        {nullptr, u"Czy program ma obliczyć kwotę w poz.  (tj. przepisać kwotę z poz.  ",
         u" jako różnicę kwot z poz.  z PIT/BR "},
        {[](std::u16string_view) { return std::u16string(u"11"); },
         u"Czy program ma obliczyć kwotę w poz. 11 (tj. przepisać kwotę z poz. 11 ",
         u" jako różnicę kwot z poz. 11 z PIT/BR "},
    };
    Relief r;
    for (const Step& step : steps) {
        RejestrujNumeryPolWgSciezki(step.lookup);
        // Nothing typed changes between the steps, so both amounts are marked for calculation by
        // hand; the new captions are expected to come from that calculation.
        r.y()->SetToCalculate(true);
        r.z()->SetToCalculate(true);
        r.calculate();
        const std::u16string y =
            r.y()->PIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan->Caption();
        const std::u16string z =
            r.z()->PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan->Caption();
        // The deduction's question is compared from its start, while the carried costs' question
        // is only searched for the fragment that names the position from PIT/BR.
        EXPECT_TRUE(y.starts_with(step.y)) << Utf8(y);
        EXPECT_NE(z.find(step.z), std::u16string::npos) << Utf8(z);
    }
    RejestrujNumeryPolWgSciezki(nullptr);
}

} // namespace
} // namespace vimo
