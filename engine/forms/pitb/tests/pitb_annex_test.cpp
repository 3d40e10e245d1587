/*
 * Exercises the annex through a whole return: a test builds a PIT-36 with a list of annexes, types
 * amounts into rows, calculates the set, and then reads fields and messages. Expectations hold
 * only after Run, so a test that changes a value runs again before it looks. Messages are searched
 * by the start of their text under a given node, which also shows which field they are attached
 * to.
 */
#include "engine/forms/pitb/PITB.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/pitskala/tests/TaxTestHelpers.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// A PIT-36 of the taxpayer with the taxpayer's PIT/B annexes.
struct Fixture {
    // The order of these three members matters: they are initialised as declared, form is created
    // from set, and list is looked up in form.
    TestSet set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    TPIT36_VimoB* list = form->VimoB->GetVimoB(kdPod);

    TPITB* Add() {
        TPITB* b = list->AddPITB();
        EXPECT_NE(b, nullptr);
        return b;
    }
    void Run() { Calculate(set.get()); }
};

TPITB_DaneDotyczaceDzialalnosciGospodarczej* DG(TPITB* AB) {
    return AB->PITB_DaneDotyczaceDzialalnosciGospodarczej1;
}
TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce* SP(TPITB* AB) {
    return AB->PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce1;
}

TEST(PITB, BusinessRowAndTotalsOfOneAnnex) {
    Fixture f;
    TPITB* b = f.Add();
    Type(DG(b)->PITB_PrzychDG->PITB_ppKrajPrzychDG, 1000);
    Type(DG(b)->PITB_KosztyDG->PITB_ppKrajKosztyDG, 1200);
    f.Run();
    // The expected -200.00 is built from raw units, -200 times the scale of Amount.
    EXPECT_EQ(DG(b)->PITB_DochodDG->NullableValue(),
              std::optional<Amount>(Amount::fromRaw(-200 * Amount::kScale)));
    auto* t = b->PITB_LaczneKwoty;
    EXPECT_EQ(t->PITB_LacznyPrzych->PITB_ppKrajLacznyPrzych->NullableValue(), Zl(1000));
    EXPECT_EQ(t->PITB_LaczneKoszty->PITB_ppKrajLaczneKoszty->NullableValue(), Zl(1200));
    // With a loss the income is empty, not 0.00; the equal amounts further down are the case where
    // both are 0.00.
    EXPECT_EQ(t->PITB_LacznyDochod->NullableValue(), std::nullopt);
    EXPECT_EQ(t->PITB_LacznaStrata->NullableValue(), Zl(200));
    // The return reads the first annex's totals.
    EXPECT_EQ(b->PITB_LacznaLiczbaPITB->Value(), 1);

    // Revenue equal to costs: both results 0.00; nothing at all: both empty.
    Type(DG(b)->PITB_KosztyDG->PITB_ppKrajKosztyDG, 1000);
    f.Run();
    EXPECT_EQ(t->PITB_LacznyDochod->NullableValue(), Zl(0));
    EXPECT_EQ(t->PITB_LacznaStrata->NullableValue(), Zl(0));
    // Emptied rather than set to 0, since a typed 0.00 counts as given and would again produce two
    // results of 0.00.
    DG(b)->PITB_PrzychDG->PITB_ppKrajPrzychDG->SetEmpty(true);
    DG(b)->PITB_KosztyDG->PITB_ppKrajKosztyDG->SetEmpty(true);
    f.Run();
    EXPECT_EQ(DG(b)->PITB_DochodDG->NullableValue(), std::nullopt);
    EXPECT_EQ(t->PITB_LacznyDochod->NullableValue(), std::nullopt);
    EXPECT_EQ(t->PITB_LacznaStrata->NullableValue(), std::nullopt);
}

TEST(PITB, PersonsPartOfAPartnership) {
    struct Case {
        const char* name;
        std::optional<Extended> share;
        // The company's amount in grosze, so 100000 stands for 1000.00 and 3 for 0.03.
        int64_t grosze;
        std::optional<Amount> part;
    };
    const Case cases[] = {
        {"a third", 33.333333333L, 100000, Zl(333, 33)},
        {"half of 0,03 is 0,0150: halves go up at the grosz", 50, 3, Zl(0, 2)},
        {"no share", std::nullopt, 100000, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh return for each case, so that a share from one case cannot reach the case that
        // has none.
        Fixture f;
        TPITB* b = f.Add();
        // Splits the grosze into whole złoty and the rest: 3 becomes 0 and 3, 100000 becomes 1000
        // and 0.
        Type(SP(b)->PITB_PrzychSP->PITB_ppKrajPrzychSP, c.grosze / 100, c.grosze % 100);
        if (c.share)
            SP(b)->PITB_Udzial->SetValue(*c.share);
        f.Run();
        EXPECT_EQ(SP(b)->PITB_PrzychPodatnika->PITB_ppKrajPrzychPodatnika->NullableValue(), c.part);
    }
}

TEST(PITB, TotalsOnTheFirstAnnexOnly) {
    Fixture f;
    TPITB* first = f.Add();
    TPITB* second = f.Add();
    Type(DG(first)->PITB_PrzychDG->PITB_ppKrajPrzychDG, 1000);
    Type(DG(second)->PITB_PrzychDG->PITB_ppKrajPrzychDG, 500);
    Type(SP(second)->PITB_PrzychSP->PITB_ppKrajPrzychSP, 1000);
    SP(second)->PITB_Udzial->SetValue(10);
    f.Run();
    auto* p1 = first->PITB_LaczneKwoty->PITB_LacznyPrzych->PITB_ppKrajLacznyPrzych;
    auto* p2 = second->PITB_LaczneKwoty->PITB_LacznyPrzych->PITB_ppKrajLacznyPrzych;
    // 1000 from the first annex, 500 from the second, and 10 percent of 1000 as the person's part:
    // 1600. The company's full 1000 must not be counted.
    EXPECT_EQ(p1->NullableValue(), Zl(1600));
    EXPECT_EQ(p2->NullableValue(), std::nullopt);
    EXPECT_TRUE(MessagesStartingWith(second, u"Poz. ").empty());

    // A total typed on a later annex stays and is reported with its own position.
    Type(p2, 77);
    f.Run();
    EXPECT_EQ(p2->NullableValue(), Zl(77));
    // Searched on the field itself, so this also proves that the message hangs on the typed total.
    const auto found = MessagesStartingWith(p2, u"Poz. ");
    // An assertion that stops the test, because the lines below index the first element.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].weight, errLow);
    EXPECT_EQ(found[0].text,
              u"Poz. " + p2->NumerPola() + u" wypełnia się tylko na pierwszym PIT/B.");
    EXPECT_EQ(first->PITB_LacznaLiczbaPITB->Value(), 2);
}

TEST(PITB, TypedCountOfAnnexes) {
    Fixture f;
    TPITB* b = f.Add();
    f.Add();
    f.Add();
    f.Run();
    TPITB_LacznaLiczbaPITB* count = b->PITB_LacznaLiczbaPITB;
    EXPECT_EQ(count->Value(), 3);
    count->SetValue(2);
    // The lock marks the value as the user's, so the calculation keeps 2 instead of writing 3 over
    // it.
    count->SetCalcLockByUser(true);
    f.Run();
    const auto differs = MessagesStartingWith(count, u"Podano liczbę składanych załączników PIT/B");
    ASSERT_EQ(differs.size(), 1u);
    EXPECT_EQ(differs[0].weight, errHigh);
    EXPECT_EQ(differs[0].text,
              u"Podano liczbę składanych załączników PIT/B niezgodną z ilością faktycznie "
              u"załączonych.");
    // 2 is a single character, so the length limit is not touched yet.
    EXPECT_TRUE(MessagesStartingWith(count, u"W poz. ").empty());

    // 100 has three characters where two are allowed, and it also differs from the three annexes,
    // so both messages must appear side by side.
    count->SetValue(100);
    f.Run();
    const auto tooLong = MessagesStartingWith(count, u"W poz. ");
    ASSERT_EQ(tooLong.size(), 1u);
    EXPECT_EQ(tooLong[0].weight, errLow);
    EXPECT_EQ(tooLong[0].text, u"W poz. " + count->NumerPola() +
                                   u" tekst jest zbyt długi. Maksymalna długość tekstu to 2 zn.");
    EXPECT_EQ(MessagesStartingWith(count, u"Podano liczbę składanych").size(), 1u);
}

TEST(PITB, CountryAbroadIsNotPoland) {
    Fixture f;
    TPITB* b = f.Add();
    TPITB_ppZagrKraj* kraj = DG(b)->PITB_PrzychDG->PITB_ppZagrKraj;
    // Capitals and surrounding spaces check that the comparison ignores both.
    kraj->SetValue(u" POLSKA ");
    Type(DG(b)->PITB_PrzychDG->PITB_ppZagrPrzychDG, 100);
    f.Run();
    const auto found = MessagesStartingWith(kraj, u"Wpisano \"Polska\"");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].weight, errMid);
    EXPECT_EQ(found[0].text, u"Wpisano \"Polska\" a pole jest na nazwę kraju z zagranicy - popraw "
                             u"wprowadzone dane.");
    kraj->SetValue(u"Niemcy");
    f.Run();
    EXPECT_TRUE(MessagesStartingWith(kraj, u"Wpisano \"Polska\"").empty());
}

TEST(PITB, MissingCountryOnlyWithSeveralForeignRows) {
    Fixture f;
    // The tests of missing data turn this on; the test of "Polska" above runs without it.
    f.set->SetCheckAllErrors(true);
    TPITB* first = f.Add();
    TPITB* second = f.Add();
    Type(DG(first)->PITB_PrzychDG->PITB_ppZagrPrzychDG, 100);
    f.Run();
    const std::u16string_view kBrak = u"Nie podano kraju uzyskania przychodu";
    EXPECT_TRUE(MessagesStartingWith(first, kBrak).empty()) << "a single foreign row";

    // The second foreign row is of the other kind and in another annex, so the count of foreign
    // rows has to span the whole list. At a share of 50 the person's foreign part is 500.00.
    Type(SP(second)->PITB_PrzychSP->PITB_ppZagrPrzychSP, 1000);
    SP(second)->PITB_Udzial->SetValue(50);
    f.Run();
    EXPECT_EQ(MessagesStartingWith(DG(first)->Kraj(), kBrak).size(), 1u);
    EXPECT_EQ(MessagesStartingWith(SP(second)->Kraj(), kBrak).size(), 1u);

    // A country without foreign amounts.
    first->PITB_DaneDotyczaceDzialalnosciGospodarczej2->Kraj()->SetValue(u"Czechy");
    f.Run();
    EXPECT_EQ(MessagesStartingWith(first->PITB_DaneDotyczaceDzialalnosciGospodarczej2->Kraj(),
                                   u"Podano kraj a nie podano kwot")
                  .size(),
              1u);
}

TEST(PITB, RowChecks) {
    Fixture f;
    f.set->SetCheckAllErrors(true);
    TPITB* b = f.Add();
    auto* dg = DG(b);
    // Costs alone put the row in use, which brings up both the missing kind of business and the
    // missing revenue.
    Type(dg->PITB_KosztyDG->PITB_ppKrajKosztyDG, 10);
    // Three digits cannot be a REGON, which has 9 or 14.
    dg->PITB_REGONDG->SetValue(u"123");
    f.Run();
    EXPECT_EQ(MessagesStartingWith(dg->PITB_RodzajDG, u"Nie podano rodzaju działalności.").size(),
              1u);
    EXPECT_EQ(MessagesStartingWith(dg->PITB_REGONDG, u"Wpisano błędny REGON.").size(), 1u);
    // The message sits on the revenue, the field left empty, and names the positions of both
    // fields.
    const auto pair =
        MessagesStartingWith(dg->PITB_PrzychDG->PITB_ppKrajPrzychDG, u"Podano koszty");
    ASSERT_EQ(pair.size(), 1u);
    EXPECT_EQ(pair[0].text, u"Podano koszty uzyskania przychodu w poz. " +
                                dg->PITB_KosztyDG->PITB_ppKrajKosztyDG->NumerPola() +
                                u" a nie podano kwoty przychodu w poz. " +
                                dg->PITB_PrzychDG->PITB_ppKrajPrzychDG->NumerPola() +
                                u". Jeśli przychodu nie było, wpisz 0,00.");

    auto* sp = SP(b);
    sp->PITB_Udzial->SetValue(120);
    // The check sum of the first nine digits is 230, which leaves 10 when divided by 11; no single
    // digit can match that, so the number is wrong whatever its last digit.
    sp->PITB_NIPSP->SetValue(u"1234567890");
    f.Run();
    EXPECT_EQ(
        MessagesStartingWith(sp->PITB_Udzial, u"Wpisany procent udziału przekracza 100.").size(),
        1u);
    EXPECT_EQ(MessagesStartingWith(sp->PITB_NIPSP, u"Wpisano błędny NIP.").size(), 1u);
    EXPECT_EQ(MessagesStartingWith(sp->PITB_NazwaSpolki, u"Nie podano nazwy spółki.").size(), 1u);
    // No amounts were typed for the company, so the share and the NIP alone are enough to make
    // them required.
    EXPECT_EQ(MessagesStartingWith(sp->PITB_PrzychSP->PITB_ppKrajPrzychSP,
                                   u"Nie podano przychodu i kosztów uzyskania przychodu spółki.")
                  .size(),
              1u);
}

} // namespace
} // namespace vimo
