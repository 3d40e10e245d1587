/*
 * Checks the foreign-income messages of a tax return for both ways of treating foreign income,
 * progression and proportional, with each test body run once for each. Method turns the
 * progression flag into the matching fields of the return and of an annex, so one test body serves
 * both. Fixture builds a calculated, individually taxed return with the requested number of
 * annexes. The tests then type amounts or answers, call Calculate and read the messages back from
 * the node that should carry them. A change shows in the messages only after the next Calculate,
 * so each group of checks follows one.
 */
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/TaxComputation.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/pitskala/tests/TaxTestHelpers.h"

#include <gtest/gtest.h>

// The warnings of the two foreign-income choices when several PIT/ZG annexes claim the raised
// limits of a single employment or legal relationship, and the questions on the foreign
// employments that must be answered.
namespace vimo {
namespace {

using namespace pitskala_test;

// Cut off before the field numbers, so a match does not depend on how the fields are numbered.
constexpr std::u16string_view kJedenStosunekPrawny =
    u"Utworzono więcej niż jeden PIT/ZG dla danej osoby fizycznej z dokonanym wyborem \"Z JEDNEGO "
    u"stosunku prawnego\" w poz. ";
constexpr std::u16string_view kJedenStosunekPracy =
    u"Utworzono więcej niż jeden PIT/ZG dla danej osoby fizycznej z dokonanym wyborem \"jeden\" "
    u"stosunek pracy w poz. ";

// One method of the foreign income seen through the fields a test needs.
struct Method {
    // True selects the PIT36_DochodyOsiagnieteZaGranica branch on the return and the A fields on
    // the annex; false selects PIT36_PodatekZaplaconyZaGranica and the B fields. The two sides
    // must stay paired, or a test would type into one method and read the messages of the other.
    bool progression;
    TPITSkala* form;

    // The node to which the warnings about several annexes are attached, so the tests search for
    // messages here and not on the annex that caused them. It reads the taxpayer column only.
    TPFEnum* Choice() const {
        auto* person = form->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(kdPod);
        if (progression)
            return person->PIT36_DochodyOsiagnieteZaGranica->PIT36_ppDochodyOsiagnieteZaGranica;
        return person->PIT36_PodatekZaplaconyZaGranica->PIT36_pp1aPodatekZaplaconyZaGranica;
    }
    // An item inside the node returned by Choice(). Its member name differs between the methods,
    // which is why it has an accessor of its own.
    TEnumItem* Samodzielnie() const {
        auto* person = form->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(kdPod);
        if (progression)
            return person->PIT36_DochodyOsiagnieteZaGranica->PIT36_ppDochodyOsiagnieteZaGranica
                ->DochodyOsiagnieteZaGranicaSamodzielnie;
        return person->PIT36_PodatekZaplaconyZaGranica->PIT36_pp1aPodatekZaplaconyZaGranica
            ->DochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie;
    }
    // Employment group on the return itself, holding the costs and the two questions, Ilosc and
    // Dojazd. The column is a parameter because one test looks at the spouse column; the other
    // accessors on the return are fixed to kdPod.
    TZagrSPGrupa* Group(TKogoDane AKolumna = kdPod) const {
        auto* person = form->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(AKolumna);
        if (progression)
            return person->PIT36_DochodyOsiagnieteZaGranica->PIT36_ZagranicaDochodSPMetProgres
                ->PIT36_ZagranicaSPBezAutors50ProcMetProgres;
        return person->PIT36_PodatekZaplaconyZaGranica->PIT36_ZagranicaDochodSPMetProporcjon
            ->PIT36_ZagranicaSPBezAutors50ProcProporcjon;
    }
    // The "one or many" choice that belongs to the costs from Pkt5Costs. Both must be filled on
    // the same annex for it to count as claiming one legal relationship.
    TPITZG_IloscPodm* Pkt5Choice(TPITZG* AZg) const {
        auto* d = AZg->PIT36->DzialOsob;
        return progression ? d->PITZG_ADochodDzialOsob->PITZG_ppAKosztyDzialOsob_Art13Pkt5IloscPodm
                           : d->PITZG_BDochodDzialOsob->PITZG_ppBKosztyDzialOsob_Art13Pkt5IloscPodm;
    }
    TKwota2Nieujemna* Pkt5Costs(TPITZG* AZg) const {
        auto* d = AZg->PIT36->DzialOsob;
        return progression ? d->PITZG_ADochodDzialOsob->PITZG_ppAKosztyDzialOsob_Art13Pkt5Kw
                           : d->PITZG_BDochodDzialOsob->PITZG_ppBKosztyDzialOsob_Art13Pkt5Kw;
    }
    // The "one or many employments" choice of an annex. It sits one level deeper than the costs,
    // in the additional information block, while EmploymentCosts reads the costs directly from the
    // parent block.
    TPITZG_IloscSP* EmploymentCount(TPITZG* AZg) const {
        auto* sp = AZg->PIT36->StosunekPracy;
        return progression ? sp->PITZG_ADochodSP->PITZG_ppASPBezAutors50Proc
                                 ->PITZG_ppAKosztySPBezAutorskDodatkInf->KosztySPIloscSP
                           : sp->PITZG_BDochodSP->PITZG_ppBSPBezAutors50Proc
                                 ->PITZG_ppBKosztySPBezAutorskDodatkInf->KosztySPIloscSP;
    }
    TKwota2Nieujemna* EmploymentCosts(TPITZG* AZg) const {
        auto* sp = AZg->PIT36->StosunekPracy;
        return progression ? sp->PITZG_ADochodSP->PITZG_ppASPBezAutors50Proc->KosztySPKw
                           : sp->PITZG_BDochodSP->PITZG_ppBSPBezAutors50Proc->KosztySPKw;
    }
};

// Common starting state. The form and annex pointers come from the set and are not released here,
// so they are used only while the Fixture lives.
struct Fixture {
    TestSet set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = nullptr;
    std::vector<TPITZG*> zg;

    // The form is calculated once before individual taxation is chosen, and again after the
    // annexes are added, so a test starts from settled values. With AAnnexes equal to 0 the vector
    // stays empty and zg must not be indexed.
    explicit Fixture(int AAnnexes) {
        form = set.AddPITSkala(kdPod);
        PrzygotujDomyslneDochodyZagraniczne(form);
        Calculate(set.get());
        SetIndywidualnie(form);
        // Some messages are reported only in this mode. ForeignEmploymentAnswersMustBeGiven
        // switches it off and sees its message disappear.
        set->SetCheckAllErrors(true);
        for (int i = 0; i < AAnnexes; ++i) {
            zg.push_back(form->VimoZG->GetVimoZG(kdPod)->AddPITZG());
            // The proportional method checks only with tax paid abroad.
            Type(zg.back()->PIT36->StosunekPracy->PITZG_PodatekSP, 10);
        }
        Calculate(set.get());
    }
};

// The costs of the annexes are added up and compared with the limit for one relationship, 1335.
// Three times 500 gives 1500 and warns, three times 445 gives exactly 1335 and does not, and 446 +
// 445 + 445 = 1336 warns again.
TEST(ForeignIncomeWarnings, SecondAnnexClaimingOneLegalRelationship) {
    for (bool progression : {true, false}) {
        SCOPED_TRACE(progression ? "progression" : "proportional");
        Fixture f(3);
        const Method m{progression, f.form};
        for (TPITZG* zg : f.zg) {
            m.Pkt5Choice(zg)->ZJednegoStosunkuPrawnego->SetValue(true);
            Type(m.Pkt5Costs(zg), 500);
        }
        Calculate(f.set.get());
        // The second annex is named, never the third.
        EXPECT_EQ(SecondZGWithOneRelation(m.Choice(), 5, progression), m.Pkt5Choice(f.zg[1]));
        auto found = MessagesStartingWith(m.Choice(), kJedenStosunekPrawny);
        // An assertion and not an expectation, because found[0] is read next and would be out of
        // range on an empty result. It also proves that three claiming annexes give one warning,
        // not one for each extra annex.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].weight, errLow);
        EXPECT_EQ(found[0].node, m.Choice());

        // 3 x 445.00 is exactly the limit for one relationship: within it.
        for (TPITZG* zg : f.zg)
            Type(m.Pkt5Costs(zg), 445);
        Calculate(f.set.get());
        EXPECT_TRUE(MessagesStartingWith(m.Choice(), kJedenStosunekPrawny).empty());

        // One zloty more on a single annex brings the total to 1336, which pins the comparison as
        // "greater than" and not "greater or equal".
        Type(m.Pkt5Costs(f.zg[0]), 446);
        Calculate(f.set.get());
        EXPECT_EQ(MessagesStartingWith(m.Choice(), kJedenStosunekPrawny).size(), 1u);

        // Computing the amount oneself silences the warning.
        m.Samodzielnie()->SetValue(true);
        Calculate(f.set.get());
        EXPECT_TRUE(MessagesStartingWith(m.Choice(), kJedenStosunekPrawny).empty());
    }
}

// Two conditions must meet before the warning appears: a second annex marked with one employment,
// and a total above the limit. The steps add them one at a time, so a failure shows which
// condition was misjudged.
TEST(ForeignIncomeWarnings, TwoAnnexesEachWithOneEmployment) {
    for (bool progression : {true, false}) {
        SCOPED_TRACE(progression ? "progression" : "proportional");
        Fixture f(2);
        const Method m{progression, f.form};
        m.EmploymentCount(f.zg[0])->ZJednegoSP->SetValue(true);
        Type(m.EmploymentCosts(f.zg[0]), 1000);
        Calculate(f.set.get());
        // 1000 on a single annex stays silent, so the check needs a second claim.
        EXPECT_TRUE(MessagesStartingWith(m.Choice(), kJedenStosunekPracy).empty())
            << "one annex claims one employment";

        m.EmploymentCount(f.zg[1])->ZJednegoSP->SetValue(true);
        Type(m.EmploymentCosts(f.zg[1]), 1000);
        Calculate(f.set.get());
        EXPECT_EQ(SecondZGWithOneEmployment(m.Choice(), progression), m.EmploymentCount(f.zg[1]));
        auto found = MessagesStartingWith(m.Choice(), kJedenStosunekPracy);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].weight, errLow);

        // Costs within the limit of one employment raise nothing.
        Type(m.EmploymentCosts(f.zg[1]), 335);
        // 1000 + 335 = 1335, the same total that 3 x 445 reaches in the test above, so the limit
        // itself is still allowed.
        Calculate(f.set.get());
        EXPECT_TRUE(MessagesStartingWith(m.Choice(), kJedenStosunekPracy).empty());

        // Back to a total of 2000, which warned before. Without this step the silence below could
        // come from the low costs and not from the Samodzielnie mark.
        Type(m.EmploymentCosts(f.zg[1]), 1000);
        m.Samodzielnie()->SetValue(true);
        Calculate(f.set.get());
        EXPECT_TRUE(MessagesStartingWith(m.Choice(), kJedenStosunekPracy).empty());
    }
}

TEST(ForeignIncomeWarnings, NoWarningOnPit37) {
    for (bool progression : {true, false}) {
        SCOPED_TRACE(progression ? "progression" : "proportional");
        Fixture f(2);
        const Method m{progression, f.form};
        for (TPITZG* zg : f.zg) {
            m.EmploymentCount(zg)->ZJednegoSP->SetValue(true);
            Type(m.EmploymentCosts(zg), 1000);
        }
        Calculate(f.set.get());
        // Proves the warning is there before the form type changes; otherwise its absence
        // afterwards would show nothing.
        ASSERT_EQ(MessagesStartingWith(m.Choice(), kJedenStosunekPracy).size(), 1u);
        SetPIT37(f.form);
        Calculate(f.set.get());
        EXPECT_TRUE(MessagesStartingWith(m.Choice(), kJedenStosunekPracy).empty());
    }
}

constexpr std::u16string_view kBrakIlosci =
    u"Nie określono, czy koszty uzyskania przychodów dotyczyły jednego lub wielu stosunków pracy.";
constexpr std::u16string_view kBrakDojazdu = u"Nie określono, czy był dojazd z innej miejscowości.";

// Answers the user cleared and locked stay empty, so the check asks for them.
void ClearAndLock(TPFEnum* AChoice) {
    AChoice->SetEmpty(true);
    AChoice->SetCalcLockByUser(true);
}

// The annex supplies costs of 1000 while both questions on the return are left unanswered. Each
// question must then give its own message on its own node, with weight errMid, where the warnings
// about several annexes have errLow.
TEST(ForeignIncomeWarnings, ForeignEmploymentAnswersMustBeGiven) {
    for (bool progression : {true, false}) {
        SCOPED_TRACE(progression ? "progression" : "proportional");
        Fixture f(1);
        const Method m{progression, f.form};
        Type(m.EmploymentCosts(f.zg[0]), 1000);
        TZagrSPGrupa* group = m.Group();
        ClearAndLock(group->Ilosc());
        ClearAndLock(group->Dojazd());
        Calculate(f.set.get());
        // If the calculation had filled the answer in again, the missing message would be blamed
        // on the check and not on the setup.
        ASSERT_TRUE(group->Ilosc()->Empty());
        auto ilosc = MessagesStartingWith(group->Ilosc(), kBrakIlosci);
        ASSERT_EQ(ilosc.size(), 1u);
        EXPECT_EQ(ilosc[0].weight, errMid);
        auto dojazd = MessagesStartingWith(group->Dojazd(), kBrakDojazdu);
        ASSERT_EQ(dojazd.size(), 1u);
        EXPECT_EQ(dojazd[0].weight, errMid);

        // Only when all messages are reported.
        f.set->SetCheckAllErrors(false);
        Calculate(f.set.get());
        EXPECT_TRUE(MessagesStartingWith(group->Ilosc(), kBrakIlosci).empty());
        // Full reporting comes back before the switch to PIT-37, so that the silence below is due
        // to the form type and not to this flag.
        f.set->SetCheckAllErrors(true);

        SetPIT37(f.form);
        Calculate(f.set.get());
        EXPECT_TRUE(MessagesStartingWith(group->Ilosc(), kBrakIlosci).empty());
        EXPECT_TRUE(MessagesStartingWith(group->Dojazd(), kBrakDojazdu).empty());
    }
}

// Repeats the unanswered questions in the spouse column of an individually taxed return and
// expects no message. There are no annexes, so the costs are typed straight into the group.
TEST(ForeignIncomeWarnings, SpouseColumnOfASeparateReturnIsNotChecked) {
    for (bool progression : {true, false}) {
        SCOPED_TRACE(progression ? "progression" : "proportional");
        Fixture f(0);
        const Method m{progression, f.form};
        TZagrSPGrupa* group = m.Group(kdMal);
        TypeOver(f.set.get(), group->Koszty(), 1000);
        ClearAndLock(group->Ilosc());
        ClearAndLock(group->Dojazd());
        Calculate(f.set.get());
        // Costs present and answers empty is the state that draws messages in the taxpayer column,
        // so the silence below comes from the column and not from an empty group.
        ASSERT_FALSE(group->Koszty()->Empty());
        EXPECT_TRUE(MessagesStartingWith(group->Ilosc(), kBrakIlosci).empty());
        EXPECT_TRUE(MessagesStartingWith(group->Dojazd(), kBrakDojazdu).empty());
    }
}

// Answers on the return that an annex of the same method contradicts.
TEST(ForeignIncomeWarnings, AnswersContradictedByAnAnnex) {
    for (bool progression : {true, false}) {
        SCOPED_TRACE(progression ? "progression" : "proportional");
        Fixture f(2);
        const Method m{progression, f.form};
        // The costs are on the first annex and the contradicting answer on the second, so an annex
        // is asked for its answer even when it has no costs of its own.
        Type(m.EmploymentCosts(f.zg[0]), 1000);
        m.EmploymentCount(f.zg[1])->ZWieluSP->SetValue(true);
        TZagrSPGrupa* group = m.Group();
        // The return says "one" while the second annex says "many". The answer is locked as the
        // user's own, so that the calculation meets the contradiction instead of settling it.
        group->Ilosc()->ZJednegoSP->SetValue(true);
        group->Ilosc()->SetCalcLockByUser(true);
        Calculate(f.set.get());
        const auto found = MessagesStartingWith(
            group->Ilosc(), u"Przynajmniej na jednym załączniku PIT/ZG w poz. ");
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].weight, errMid);
        EXPECT_EQ(found[0].text, u"Przynajmniej na jednym załączniku PIT/ZG w poz. " +
                                     m.EmploymentCount(f.zg[1])->NumerPola() +
                                     u" zaznaczono \"wiele\" stosunków pracy a w poz. " +
                                     group->Ilosc()->NumerPola() +
                                     u" zaznaczono \"jeden\" stosunek pracy - popraw zaznaczenia.");
        // The annex of the other method is not asked.
        m.EmploymentCount(f.zg[1])->SetEmpty(true);
        // Same annex and same form, but the opposite set of fields. The "many" answer moves to the
        // other method after being cleared in this one, so only a check that mixes the two methods
        // would still complain.
        Method other{!progression, f.form};
        other.EmploymentCount(f.zg[1])->ZWieluSP->SetValue(true);
        Calculate(f.set.get());
        EXPECT_TRUE(
            MessagesStartingWith(group->Ilosc(), u"Przynajmniej na jednym załączniku PIT/ZG")
                .empty());
    }
}

} // namespace
} // namespace vimo
