/*
 * Follows the tax from its computation through deductions and advances to the amount to pay or the
 * overpayment, on both kinds of return. Most tests overwrite a computed field in the middle of
 * that chain and lock it, so the later fields can be checked without entering the income that
 * would lead there. The kind and the way of taxation are chosen before amounts are typed, and a
 * pass must run before results are read. Loops build a new set for each case, so locks and answers
 * do not carry over.
 */
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/FlatTaxes.h"
#include "engine/forms/pitskala/TaxComputation.h"
#include "engine/forms/pitskala/TaxDeductions.h"
#include "engine/forms/pitskala/TaxDue.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/pitskala/tests/TaxTestHelpers.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// The tax due is fixed at 5000. Paying 4200 leaves 800 to pay, paying 5300 gives 300 back, and
// with 5000 paid a flat tax of 150 is all that remains. The side that does not apply is expected
// to be 0, not empty.
TEST(AmountToPay, Pit36TaxDueAgainstPaidAdvances) {
    struct Case {
        const char* name;
        int64_t paid;
        std::optional<std::pair<int64_t, int64_t>> flat, flatMinusAbroadSource;
        std::optional<Amount> toPay, overpayment;
    };
    const Case cases[] = {
        {"advances below the tax", 4200, {}, {}, Zl(800), Zl(0)},
        {"advances above the tax", 5300, {}, {}, Zl(0), Zl(300)},
        {"flat tax added", 5000, {{150, 0}}, {}, Zl(150), Zl(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = NewSet(Rodzaj::Podatnika);
        TPITSkala* form = set.AddPITSkala(kdPod);
        Calculate(set.get());
        SetIndywidualnie(form);
        Calculate(set.get());
        // The form has no income, so without the lock set by TypeOver the next pass would compute
        // this field anew and lose the 5000.
        TypeOver(set.get(), form->ObliczenieZobowiazaniaPodatkowego->PIT36PIT37_PodatekNalezny,
                 5000);
        // Locked as well, since the question about paid advances is left unanswered and the field
        // would otherwise take over the advances due.
        TypeOver(set.get(), form->KwDoZaplaty->PIT36_SumaWplaconychZaliczek, c.paid);
        if (c.flat)
            Type(form->KwotaDoZaplatyMalzonkow->GetKwotaDoZaplaty(kdPod)
                     ->PIT36_ZryczPodDochArt29_30_30a->PIT36_pp1ZryczPodDochArt29_30_30a,
                 c.flat->first, c.flat->second);
        // The flat tax went in through Type(), which runs no calculation, so this pass is what
        // brings it into the amount to pay.
        Calculate(set.get());
        EXPECT_EQ(form->KwDoZaplaty->PIT36_KwotaDoZaplaty->NullableValue(), c.toPay);
        EXPECT_EQ(form->KwDoZaplaty->PIT36_Nadplata->NullableValue(), c.overpayment);
    }
}

// Runs the three possible answers against the same advances due of 4321.60: none, "Tak" and "Nie".
TEST(AmountToPay, PaidAdvancesFollowTheAdvancesDue) {
    enum class Wybor { Brak, Tak, Nie };
    for (Wybor w : {Wybor::Brak, Wybor::Tak, Wybor::Nie}) {
        SCOPED_TRACE(static_cast<int>(w));
        auto set = NewSet(Rodzaj::Podatnika);
        TPITSkala* form = set.AddPITSkala(kdPod);
        Calculate(set.get());
        SetIndywidualnie(form);
        Calculate(set.get());
        set->SetCheckAllErrors(true);
        // The sum of advances due is computed from the columns: the typed value is locked.
        Type(form->ObliczenieZobowiazaniaPodatkowego->PIT36PIT37_SumaNaleznychZaliczek, 4321, 60);
        // Locked before any pass runs, so the typed sum is never recomputed from the empty
        // columns.
        form->ObliczenieZobowiazaniaPodatkowego->PIT36PIT37_SumaNaleznychZaliczek
            ->SetCalcLockByUser(true);
        auto* paid = form->KwDoZaplaty->PIT36_SumaWplaconychZaliczek;
        if (w == Wybor::Tak)
            paid->PIT36_SumaWplaconychZaliczek_DodatkDzialan->Tak->SetValue(true);
        if (w == Wybor::Nie)
            paid->PIT36_SumaWplaconychZaliczek_DodatkDzialan->Nie->SetValue(true);
        Calculate(set.get());
        // "Tak" and no answer both carry the sum over, and 4321.60 becomes 4322 because this field
        // holds whole złoty. "Nie" leaves it empty for the user to fill in.
        EXPECT_EQ(paid->NullableValue(), w == Wybor::Nie ? std::nullopt : Zl(4322));
        // The search covers the question under this field too, but the message for a missing
        // answer opens with other words and so is not counted here.
        EXPECT_EQ(MessagesStartingWith(paid, u"Przeniesiono kwotę z poz.").size(),
                  w == Wybor::Tak ? 1u : 0u);
        EXPECT_EQ(MessagesStartingWith(paid, u"Nie podano sumy wpłaconych zaliczek").size(),
                  w == Wybor::Nie ? 1u : 0u);
    }
}

// The first row meets all the conditions for the message: a PIT-36, advances due above 0 and no
// answer. Each later row changes one of them, and the message must go.
TEST(AmountToPay, UnansweredPaidAdvancesQuestionSaysTheAdvancesDueWereCarried) {
    enum class Wybor { Brak, Tak, Nie };
    struct Case {
        const char* name;
        bool pit37;
        int64_t due;
        Wybor wybor;
        bool message;
    };
    const Case cases[] = {
        {"PIT-36, advances due, no answer", false, 4321, Wybor::Brak, true},
        {"PIT-36, advances due, yes", false, 4321, Wybor::Tak, false},
        {"PIT-36, advances due, no", false, 4321, Wybor::Nie, false},
        {"PIT-36, no advances due, no answer", false, 0, Wybor::Brak, false},
        {"PIT-37, advances due, no answer", true, 4321, Wybor::Brak, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = NewSet(Rodzaj::Podatnika);
        TPITSkala* form = set.AddPITSkala(kdPod);
        Calculate(set.get());
        if (c.pit37)
            SetPIT37(form);
        SetIndywidualnie(form);
        Calculate(set.get());
        set->SetCheckAllErrors(true);
        auto* due = form->ObliczenieZobowiazaniaPodatkowego->PIT36PIT37_SumaNaleznychZaliczek;
        Type(due, c.due);
        due->SetCalcLockByUser(true);
        auto* paid = form->KwDoZaplaty->PIT36_SumaWplaconychZaliczek;
        auto* question = paid->PIT36_SumaWplaconychZaliczek_DodatkDzialan;
        if (c.wybor == Wybor::Tak)
            question->Tak->SetValue(true);
        if (c.wybor == Wybor::Nie)
            question->Nie->SetValue(true);
        Calculate(set.get());
        const auto found = MessagesStartingWith(question, u"Nie dokonano wyboru w poz.");
        // Stops the test on a wrong count, so that found[0] below exists whenever a message is
        // expected.
        ASSERT_EQ(found.size(), c.message ? 1u : 0u);
        if (!c.message)
            continue;
        EXPECT_EQ(found[0].node, question);
        EXPECT_EQ(found[0].weight, errLow);
        // The position numbers are read from the nodes, so the expected text stays right if the
        // numbering of the form changes.
        const std::u16string q = question->NumerPola();
        EXPECT_EQ(found[0].text, u"Nie dokonano wyboru w poz. " + q + u". Kwotę z poz. " +
                                     due->NumerPola() + u" przeniesiono do poz. " +
                                     paid->NumerPola() + u". Aby usunąć komunikat ustaw w poz. " +
                                     q +
                                     u" \"Tak\" lub \"Nie\" i wpisz kwotę zaliczek "
                                     u"wpłaconych.");
        // The amount is carried over even though the question is open, which is what the message
        // tells the user.
        EXPECT_EQ(paid->NullableValue(), Zl(4321));
    }
}

// Enters advances for both spouses in a joint settlement and expects the same sum on both returns;
// only its format and caption depend on the kind.
TEST(AmountToPay, AdvancesDueSumBothPersonsAndReachTheOverpayment) {
    for (bool pit37 : {true, false}) {
        SCOPED_TRACE(pit37 ? "PIT-37" : "PIT-36");
        auto set = NewSet(Rodzaj::Razem);
        TPITSkala* form = set.AddPITSkala(kdPod);
        Calculate(set.get());
        if (pit37)
            SetPIT37(form);
        Calculate(set.get());
        auto* sum = form->ObliczenieZobowiazaniaPodatkowego->PIT36PIT37_SumaNaleznychZaliczek;
        // Empty, not 0, while neither person has an advance.
        EXPECT_EQ(sum->NullableValue(), std::nullopt);
        Type(form->DochodyStosunekPracy->GetDochody(kdPod)->PIT36PIT37_ZalSP, 4000);
        // Each person's total of advances is in whole złoty.
        Type(form->DochodyStosunekPracy->GetDochody(kdMal)->PIT36PIT37_ZalSP, 500, 40);
        Calculate(set.get());
        // 4000 and 500.40 give 4500. The sum field itself can hold grosze, so the missing 40 gr
        // were dropped earlier, in the second person's total.
        EXPECT_EQ(sum->NullableValue(), Zl(4500));
        EXPECT_EQ(sum->OutputFormat(), pit37 ? u"0" : u"0.00");
        EXPECT_EQ(sum->Caption(), pit37 ? u"Suma zaliczek pobranych przez płatników"
                                        : u"Suma należnych zaliczek za rok podatkowy, w tym "
                                          u"zaliczek pobranych przez płatników");
        if (pit37) { // no tax: the advances come back whole
            EXPECT_EQ(form->ObliczenieZobowiazaniaPodatkowego->PIT37_Nadplata->NullableValue(),
                      Zl(4500));
        }
    }
}

// The tax is typed over and nothing is deducted from it. A tax of 150.40 gives 150 due; 1000
// against advances of 1000 leaves 0 on both sides; 1000 against 1300 gives 300 back.
TEST(AmountToPay, Pit37TaxDueAdvancesAndOverpayment) {
    struct Case {
        const char* name;
        int64_t taxZl, taxGr;
        std::optional<int64_t> advances;
        std::optional<Amount> due, toPay, overpayment;
    };
    const Case cases[] = {
        {"tax due rounded to zloty", 150, 40, std::nullopt, Zl(150), Zl(150), Zl(0)},
        {"equal amounts", 1000, 0, 1000, Zl(1000), Zl(0), Zl(0)},
        {"overpayment", 1000, 0, 1300, Zl(1000), Zl(0), Zl(300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = NewSet(Rodzaj::Podatnika);
        TPITSkala* form = set.AddPITSkala(kdPod);
        Calculate(set.get());
        SetPIT37(form);
        SetIndywidualnie(form);
        Calculate(set.get());
        TypeOver(set.get(), form->ObliczeniePodatku->PIT36PIT37_Podatek, c.taxZl, c.taxGr);
        // Without advances in the case the sum stays computed from empty columns, and the whole
        // tax due is to be paid.
        if (c.advances)
            TypeOver(set.get(),
                     form->ObliczenieZobowiazaniaPodatkowego->PIT36PIT37_SumaNaleznychZaliczek,
                     *c.advances);
        Calculate(set.get());
        auto* z = form->ObliczenieZobowiazaniaPodatkowego;
        // Grosze survive up to this field, so 150.40 is still expected here; the rounding to 150
        // comes one step later, in the tax due.
        EXPECT_EQ(form->OdliczeniaOdPodatku->PIT37_PodatekPoOdliczeniach->NullableValue(),
                  Zl(c.taxZl, c.taxGr));
        EXPECT_EQ(z->PIT36PIT37_PodatekNalezny->NullableValue(), c.due);
        EXPECT_EQ(z->PIT37_KwotaDoZaplaty->NullableValue(), c.toPay);
        EXPECT_EQ(z->PIT37_Nadplata->NullableValue(), c.overpayment);
    }
}

// Contributions of 700 and deductions of 500 exceed the tax of 1000 by 200; the result stops at 0
// instead of turning negative, and the tax due follows it.
TEST(AmountToPay, DeductionsAboveTheTaxLeaveZero) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    Calculate(set.get());
    SetPIT37(form);
    SetIndywidualnie(form);
    Calculate(set.get());
    TypeOver(set.get(), form->ObliczeniePodatku->PIT36PIT37_Podatek, 1000);
    auto* osoba = form->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(kdPod);
    Type(osoba->PIT36PIT37_SkladkaZdrowotna->PIT36PIT37_ppSkladkaZdrowotna, 700);
    // The person's deductions are a computed total, so the 500 has to be locked in, while the
    // contribution above is typed into its component field.
    TypeOver(set.get(), osoba->PIT36PIT37_OdliczeniaOdPodatku, 500);
    Calculate(set.get());
    EXPECT_EQ(form->OdliczeniaOdPodatku->PIT37_PodatekPoOdliczeniach->NullableValue(), Zl(0));
    EXPECT_EQ(form->ObliczenieZobowiazaniaPodatkowego->PIT36PIT37_PodatekNalezny->NullableValue(),
              Zl(0));
}

// After the contribution of 300, a tax of 1000 leaves room for 700 of relief. Of the 900 entered,
// 700 is used this year and 200 passes to the following years, so the two parts add up to what was
// entered.
TEST(AmountToPay, HousingReliefLimitedByTheTaxLeft) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    Calculate(set.get());
    SetIndywidualnie(form);
    Calculate(set.get());
    TypeOver(set.get(), form->ObliczeniePodatku->PIT36PIT37_Podatek, 1000);
    Type(form->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(kdPod)
             ->PIT36PIT37_SkladkaZdrowotna->PIT36PIT37_ppSkladkaZdrowotna,
         300);
    Type(form->OdliczeniaOdPodatku->PIT36PIT37_OdliczeniaMieszkanioweOdPodatku, 900);
    Calculate(set.get());
    EXPECT_EQ(form->OdliczeniaOdPodatku->PIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat
                  ->NullableValue(),
              Zl(700));
    EXPECT_EQ(form->OdliczeniaOdPodatku->PIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych
                  ->NullableValue(),
              Zl(200));
    // 1000 - 300 - 700 = 0: the tax is reduced by the limited relief, not by the 900 entered.
    EXPECT_EQ(form->ObliczenieZobowiazaniaPodatkowego->PIT36_PodatekPoOdliczeniach->NullableValue(),
              Zl(0));
}

} // namespace
} // namespace vimo
