// Part C and the child relief of PIT/O on the real PIT-36/PIT-37 in a set of forms.

#include "scale_return_fixture.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::scale_test;

namespace {

// The amounts in the row messages separate thousands with a no-break space, which looks like a
// plain space in source; the name keeps the difference visible. The income-limit texts further
// down have no separator.
const std::u16string kNbsp = u"\u00A0";

// The room is the tax less the health contribution, 10000 - 500 = 9500, and both spouses draw on
// it in row order. The first takes 6000 in full, so 5000 typed by the second is cut to the 3500
// left.
TEST(ScaleReturnChildReliefTest, RowsOfBothSpousesShareTheRoomOfTheJointReturn) {
    Skala z(Rodzaj::Razem);
    z.podatek(10000, 500);
    EXPECT_EQ(z.annex->OdliczeniaOdPodatku->MaxKwOdliczeniaOdPodatku->NullableValue(), Zl(9500));
    auto* a36 = z.kol(1)->UlgaZaWyszkolenieUczniow;
    auto* a37 = z.kol(2)->UlgaZaWyszkolenieUczniow;
    Type(a36->Kwota(), 6000);
    Type(a37->Kwota(), 5000);
    z.run();
    EXPECT_EQ(a36->NullableValue(), Zl(6000));
    EXPECT_EQ(a37->NullableValue(), Zl(3500));
    // The whole list of texts is compared, so an additional message would fail the test as well.
    // The text quotes the 5000 as typed, not the corrected amount, and points to the first
    // spouse's row as the reason for the smaller room.
    EXPECT_EQ(Texts(*a37->Kwota()),
              std::vector<std::u16string>{
                  u"Skorygowano kwotę odliczenia małżonka z tytułu ulgi za wyszkolenie uczniów "
                  u"(tj. kwotę 5" +
                  kNbsp +
                  u"000,00 zł) do wysokości podatku po odjęciu składek na ubezpieczenie zdrowotne "
                  u"wykazanych w zeznaniu PIT-37 pomniejszonego o inne odliczenia z poz. " +
                  a36->NumerPola() + u"."});

    // With the first row empty the second has the full 9500, so 12000 is cut to that and the
    // message loses its clause about other deductions.
    a36->Kwota()->SetEmpty(true);
    Type(a37->Kwota(), 12000);
    z.run();
    EXPECT_EQ(a37->NullableValue(), Zl(9500));
    EXPECT_EQ(Texts(*a37->Kwota()),
              std::vector<std::u16string>{
                  u"Skorygowano kwotę odliczenia małżonka z tytułu ulgi za wyszkolenie uczniów "
                  u"(tj. kwotę 12" +
                  kNbsp +
                  u"000,00 zł) do wysokości podatku po odjęciu składek na ubezpieczenie zdrowotne "
                  u"wykazanych w zeznaniu PIT-37."});
}

TEST(ScaleReturnChildReliefTest, AmountsOfChildrenOfASingleTaxpayer) {
    Skala z;
    // A tax this high leaves enough room that the relief is not cut by it, and the amounts below
    // come from the children alone.
    z.podatek(50000);
    z.dochod(40000);
    z.caly(1);
    z.run();
    auto* max = z.kol(1)->UlgaNaDzieci->ppUlgaNaDzieci;
    EXPECT_EQ(z.claim(1)->PrzyslugOdliczenie->NullableValue(), gr(111204));
    EXPECT_EQ(max->NullableValue(), gr(111204));
    EXPECT_EQ(z.kol(1)->UlgaNaDzieci->NullableValue(), gr(111204));
    EXPECT_EQ(z.annex->OdliczeniaOdPodatku->LiczbaDzieci->Value(), 1);

    // The part typed is in złoty and the expected rest in grosze: 1112,04 - 500 = 612,04. A part
    // above the full amount, 1200, gives zero and not a negative relief.
    for (const auto& [part, expected] : {std::pair{500, 61204}, std::pair{1200, 0}}) {
        SCOPED_TRACE(part);
        Type(z.claim(1)->PrzyslugOdliczenie->ppPrzyslug, part);
        z.run();
        EXPECT_EQ(z.claim(1)->PrzyslugOdliczenie->NullableValue(), gr(expected));
    }
    // Clearing the typed part restores the first child's full amount, which the sum below counts.
    z.claim(1)->PrzyslugOdliczenie->ppPrzyslug->SetEmpty(true);
    for (int32_t k = 2; k <= 4; ++k)
        z.caly(k);
    z.run();
    EXPECT_EQ(z.claim(3)->PrzyslugOdliczenie->NullableValue(), gr(200004));
    EXPECT_EQ(z.claim(4)->PrzyslugOdliczenie->NullableValue(), gr(270000));
    // The first two children give 1112,04 each, the third 2000,04 and the fourth 2700,00, together
    // 6924,12.
    EXPECT_EQ(max->NullableValue(), gr(2 * 111204 + 200004 + 270000));
    // The return deducts the relief the annex allows.
    EXPECT_EQ(z.kol(1)->UlgaNaDzieci->NullableValue(), max->NullableValue());
}

TEST(ScaleReturnChildReliefTest, ChildrensDataAreCheckedOnTheReturn) {
    Skala z;
    z.set->SetCheckAllErrors(true);
    z.podatek(50000);
    auto* s = z.annex->Dzieci[0];
    s->Imie->SetValue(u"Anna");
    s->Nazwisko->SetValue(u"Nowak");
    // Born in May with all twelve months ticked, so January to April precede the birth. The four
    // months yield a single message, expected on January.
    s->DataUr->SetValue(EncodeDate(2016, 5, 15));
    auto* months = z.claim(1)->OdliczenieMiesiacami;
    for (int32_t m = 1; m <= 12; ++m)
        months->GetMiesiac(m)->SetValue(true);
    z.run();
    const std::u16string before = u"Zaznaczono miesiąc(-e) wcześniejsze od dnia urodzenia dziecka.";
    EXPECT_EQ(MessagesStartingWith(z.annex, before).size(), 1u);
    EXPECT_TRUE(HasMessage(*months->GetMiesiac(1), before, errMid));

    // The date moves past the tax year, which brings a different message, now on the date field
    // itself.
    s->DataUr->SetValue(EncodeDate(2017, 2, 1));
    z.run();
    EXPECT_TRUE(HasMessage(*s->DataUr,
                           u"Rok urodzenia dziecka jest późniejszy od roku podatkowego, za który "
                           u"dokonywane jest rozliczenie; odliczenie przysługuje na dzieci "
                           u"urodzone \"przed rokiem podatkowym\" lub \"w trakcie roku "
                           u"podatkowego\".",
                           errMid));

    // The name and birth date are still filled in, so the number is redundant. That is reported
    // with errLow, below the errMid of the two contradictions above.
    s->PESEL->SetValue(u"12271402999");
    z.run();
    EXPECT_TRUE(HasMessage(*s->PESEL,
                           u"W części E wystarczy wpisać numer PESEL dziecka albo imię, nazwisko "
                           u"i datę urodzenia.",
                           errLow));
}

// One row of the income test. An empty criterion means that no box is ticked; message is then just
// the tail of the text, because the position number in front is known only at run time. An empty
// message means that the row is judged by its amounts, and weight is not used.
struct KryteriumCase {
    const char* name;
    std::optional<int32_t> criterion;
    int64_t grosze; // the taxpayer's income
    int64_t relief; // 41d in grosze
    const char16_t* message;
    TErrorWeight weight;
};

// Carries no state; it exists so that the parameters can be attached to the test.
class ScaleReturnIncomeTest : public testing::TestWithParam<KryteriumCase> {};

TEST_P(ScaleReturnIncomeTest, OneChildIsTestedAgainstTheLimitOfTheCriterion) {
    const KryteriumCase& c = GetParam();
    Skala z;
    z.set->SetCheckAllErrors(true);
    z.podatek(50000);
    // Splits grosze into the two arguments of dochod: 5600001 becomes 56000 zł and 1 gr.
    z.dochod(c.grosze / 100, c.grosze % 100);
    z.caly(1);
    z.run();
    // The criterion is ticked in the taxpayer's copy, while the check below reads it from the node
    // above, so the test also covers the way from the copy to the common value.
    auto* copy = z.annex->OdliczeniaOdPodatku->pp3UlgaNaDzieci->Pod;
    if (c.criterion)
        copy->SetValue(static_cast<uint8_t>(*c.criterion));
    // The criterion was set after the previous run, so the relief has to be calculated again
    // before it is read.
    z.run();
    EXPECT_EQ(z.annex->OdliczeniaOdPodatku->pp3UlgaNaDzieci->Kryterium(), c.criterion);
    EXPECT_EQ(z.kol(1)->UlgaNaDzieci->ppUlgaNaDzieci->NullableValue(), gr(c.relief));
    std::u16string text = c.message;
    if (!c.criterion)
        text = u"Nie zaznaczono kwadratu w poz. " + copy->NumerPola() + text;
    // With a criterion ticked the message belongs to the relief row; without one it sits on the
    // box that was left empty. The cast gives both branches of the conditional one pointer type.
    TFormNode* on = c.criterion ? static_cast<TFormNode*>(z.kol(1)->UlgaNaDzieci) : copy;
    if (!text.empty()) {
        EXPECT_TRUE(HasMessage(*on, text, c.weight)) << Utf8(text);
    }
}

const char16_t kNiezamezny[] =
    u"Ponieważ kwota dochodów wykazana na PIT i pomniejszona o składki ZUS przekracza limit "
    u"56000,00 zł odliczenie ulgi na dziecko nie przysługuje.";
const char16_t kMalzonkowie[] =
    u"Ponieważ kwota dochodów rodziców/opiekunów wykazana na PIT i pomniejszona o składki ZUS "
    u"przekracza limit 112000,00 zł odliczenie ulgi na dziecko nie przysługuje.";
// Begins with a comma because the test puts the opening words and the position number before it.
const char16_t kBrakKryterium[] =
    u", program przyjął, że spełnione jest kryterium dochodowe warunkujące prawo do ulgi w "
    u"przypadku wychowywania jednego dziecka.";

// The limits are inclusive: at exactly 56000,00 or 112000,00 the relief stays, and one grosz more
// takes it to zero. With no criterion even 500000 zł keeps the relief, and a message says that the
// condition was assumed to be met.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleReturnIncomeTest,
    testing::Values(KryteriumCase{"notMarriedAbove", 2, 5600001, 0, kNiezamezny, errInfo},
                    KryteriumCase{"notMarriedAtTheLimit", 2, 5600000, 111204, u"", errInfo},
                    KryteriumCase{"marriedAtTheLimit", 0, 11200000, 111204, u"", errInfo},
                    KryteriumCase{"marriedAbove", 0, 11200001, 0, kMalzonkowie, errInfo},
                    KryteriumCase{"noCriterion", std::nullopt, 50000000, 111204, kBrakKryterium,
                                  errLow}),
    [](const testing::TestParamInfo<KryteriumCase>& info) { return info.param.name; });

// A return taxed as a single parent has one criterion open, the single parent's: under either
// program method it is ticked for the person, the person is not asked for it, and the relief is
// tested against that parent's limit. A taxpayer alone is still asked under method 2.
TEST(ScaleReturnChildReliefTest, ASingleParentsOnlyCriterionIsTickedUnderEitherProgramMethod) {
    using M = TMetodaUlgiNaDzieci;
    // The income here is in whole złoty, unlike in KryteriumCase, while the relief is again in
    // grosze.
    struct Case {
        const char* name;
        bool singleParent;
        M method;
        int64_t income;
        std::optional<int32_t> criterion;
        int64_t relief; // 41d in grosze
    };
    // An income of 60000 exceeds the 56000 limit of the unmarried yet keeps the relief, which
    // shows that the single parent's limit of 112000 was applied; 112001 is over it. The taxpayer
    // alone keeps the relief at 60000 because no criterion is chosen.
    const Case cases[] = {
        {"single parent, method 2", true, M::PrzezProgram, 60000, 1, 111204},
        {"single parent, method 3", true, M::WszystkiePITZnane, 60000, 1, 111204},
        {"single parent above the limit", true, M::PrzezProgram, 112001, 1, 0},
        {"taxpayer alone, method 2", false, M::PrzezProgram, 60000, std::nullopt, 111204},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Skala z(c.singleParent ? Rodzaj::Samotnie : Rodzaj::Podatnika);
        // Skala marks a return outside a joint set as taxed individually whatever the kind of set,
        // so the single parent's box has to be ticked here as well.
        if (c.singleParent)
            z.form->PIT36PIT37_SposOpodatkowania->OpodatkowJakoOsSamotnieWychowDzieci->SetValue(
                true);
        z.podatek(50000);
        z.dochod(c.income);
        z.caly(1);
        z.annex->OdliczeniaOdPodatku->pp1UlgaNaDzieci->Pod->UstawMetode(c.method);
        z.run();
        auto* copy = z.annex->OdliczeniaOdPodatku->pp3UlgaNaDzieci->Pod;
        EXPECT_EQ(copy->Kryterium(), c.criterion);
        EXPECT_EQ(z.annex->OdliczeniaOdPodatku->pp3UlgaNaDzieci->Kryterium(), c.criterion);
        EXPECT_EQ(z.kol(1)->UlgaNaDzieci->ppUlgaNaDzieci->NullableValue(), gr(c.relief));
        // The default checking asks for the box only where more than one applies.
        z.set->SetCheckAllErrors(false);
        z.run();
        const std::u16string asked = u"Nie zaznaczono kwadratu w poz. " + copy->NumerPola() +
                                     u", program przyjął, że spełnione jest kryterium dochodowe "
                                     u"warunkujące prawo do ulgi w przypadku wychowywania "
                                     u"jednego dziecka.";
        // Works in both directions: the question must appear when no criterion is held and must be
        // absent when one was ticked automatically.
        EXPECT_EQ(HasMessage(*copy, asked, errLow), !c.criterion.has_value());
    }
}

TEST(ScaleReturnChildReliefTest, JointPit36FollowsTheMethodChosenInTheSpousesCopy) {
    // The second argument turns off the PIT-37 setting, leaving a PIT-36 that both spouses share.
    Skala z(Rodzaj::Razem, false);
    auto* method = z.annex->OdliczeniaOdPodatku->pp1UlgaNaDzieci;
    method->Mal->UstawMetode(TMetodaUlgiNaDzieci::PrzezProgram);
    z.run();
    EXPECT_EQ(method->Pod->Metoda(), TMetodaUlgiNaDzieci::PrzezProgram);
    EXPECT_EQ(method->Metoda(), TMetodaUlgiNaDzieci::PrzezProgram);
    // Taking over the spouse's choice must not leave a complaint on the taxpayer's copy.
    EXPECT_EQ(method->Pod->ErrorCount(), 0);
}

// Spouses filing separately, each with a PIT-37 and a PIT/O claiming the same child.
struct Osobno : Skala {
    // The base constructor has already added the taxpayer's return with its annex. The spouse's
    // return comes from a second dodaj, which adds an annex too, so PITO(0) exists when it is
    // fetched.
    Osobno() : Skala(Rodzaj::Osobno) {
        spouse = dodaj(kdMal);
        second = spouse->VimoO->PITO(0);
        for (TPITO* a : {annex, second}) {
            auto* s = a->Dzieci[0];
            s->Imie->SetValue(u"Jan");
            // The surnames differ in letter case alone, so the two entries count as the same child
            // only if the comparison ignores case.
            s->Nazwisko->SetValue(a == annex ? u"Kowalski" : u"KOWALSKI");
            s->DataUr->SetValue(EncodeDate(2010, 4, 1));
            s->OdliczeniePIT->Kolumna1->OdliczenieCalyRok->SetValue(true);
        }
        run();
    }
    // Both spouses claim in column 1 because each is the person of their own return; column 2 is
    // not used in these cases.
    static TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci* d(TPITO* AAnnex) {
        return AAnnex->Dzieci[0]->OdliczeniePIT->Kolumna1->PrzyslugOdliczenie;
    }
    static TPITO_pp2UlgaNaDzieci* halves(TPITO* AAnnex) {
        return AAnnex->OdliczeniaOdPodatkuMalzonkow->Kolumna1->UlgaNaDzieci->pp2UlgaNaDzieci;
    }
    TPITSkala* spouse = nullptr;
    TPITO* second = nullptr;
};

// The method is typed on the taxpayer's annex and read from the spouse's, which lies on another
// return of the same set, so the value has to travel between the returns.
TEST(ScaleReturnChildReliefTest, SpousesFilingSeparatelyKeepMethodThreeInStep) {
    Osobno z;
    auto* own = z.annex->OdliczeniaOdPodatku->pp1UlgaNaDzieci->Pod;
    auto* other = z.second->OdliczeniaOdPodatku->pp1UlgaNaDzieci->Pod;
    own->UstawMetode(TMetodaUlgiNaDzieci::WszystkiePITZnane);
    z.run();
    EXPECT_EQ(other->Metoda(), TMetodaUlgiNaDzieci::WszystkiePITZnane);
    own->UstawMetode(TMetodaUlgiNaDzieci::PrzezProgram);
    z.run();
    EXPECT_EQ(other->Metoda(), TMetodaUlgiNaDzieci::PrzezProgram);
}

// Whichever spouse types the method, the other's follows it to method 3 and back.
TEST(ScaleReturnChildReliefTest, EitherSpouseTypingTheMethodBringsTheOtherInStep) {
    for (bool spouseTypes : {false, true}) {
        SCOPED_TRACE(spouseTypes ? "the spouse types" : "the taxpayer types");
        // A fresh set for each direction, so that the method left by the previous round cannot
        // make the check pass.
        Osobno z;
        TPITO* typing = spouseTypes ? z.second : z.annex;
        TPITO* other = spouseTypes ? z.annex : z.second;
        auto* typed = typing->OdliczeniaOdPodatku->pp1UlgaNaDzieci->Pod;
        auto* follows = other->OdliczeniaOdPodatku->pp1UlgaNaDzieci->Pod;
        for (TMetodaUlgiNaDzieci m :
             {TMetodaUlgiNaDzieci::WszystkiePITZnane, TMetodaUlgiNaDzieci::PrzezProgram,
              TMetodaUlgiNaDzieci::WszystkiePITZnane}) {
            typed->UstawMetode(m);
            z.run();
            EXPECT_EQ(follows->Metoda(), m);
            // Asks for the method through the annex as well, which must agree with the copy that
            // followed.
            EXPECT_EQ(MetodaUlgiNaDzieci(other), m);
        }
    }
}

TEST(ScaleReturnChildReliefTest, SameChildOfSpousesFilingSeparatelyIsSplit) {
    Osobno z;
    z.podatek(3000, 0, z.form);
    z.podatek(1000, 0, z.spouse);
    // The child is claimed twice, but the common limit stays at one relief of 1112,04.
    EXPECT_EQ(z.annex->Dzieci[0]->MaxKwUlgiNaDzieckoWspolna->NullableValue(), gr(111204));
    // The common amount lets the spouses choose halves.
    ASSERT_TRUE(Osobno::halves(z.annex)->Enabled());
    // Stops the test here if the choice is closed, since the second half depends on it.
    ASSERT_TRUE(Osobno::halves(z.second)->Enabled());
    // Without halves the common amount follows the rooms, 3000 : 1000.
    EXPECT_EQ(Osobno::d(z.annex)->NullableValue(), gr(83403));
    // Rooms of 3000 and 1000 give the first annex three quarters, 1112,04 * 3/4 = 834,03. The
    // second gets the rest, 278,01, so the two parts add up to the common amount.
    EXPECT_EQ(Osobno::d(z.second)->NullableValue(), gr(111204 - 83403));

    // Ticking halves on one annex is enough: the other follows after the run, and both get 1112,04
    // / 2 = 556,02 regardless of the difference in their taxes.
    Osobno::halves(z.annex)->SetValue(true);
    z.run();
    EXPECT_TRUE(Osobno::halves(z.second)->Value());
    EXPECT_EQ(Osobno::d(z.annex)->NullableValue(), gr(55602));
    EXPECT_EQ(Osobno::d(z.second)->NullableValue(), gr(55602));
}

} // namespace
