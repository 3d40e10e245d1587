#include "engine/core/MessageCatalog.h"
#include "engine/forms/pitds/PITDS.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// A PIT-36 of the taxpayer with the taxpayer's PIT/DS annexes.
struct Fixture {
    TestSet set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    TVimoDS* list = form->VimoDS->VimoDSOsoby(kdPod);

    TPITDS* Add() {
        TPITDS* ds = list->AddPITDS();
        EXPECT_NE(ds, nullptr);
        return ds;
    }
    void Run() { Calculate(set.get()); }
    void RunAll() {
        set->SetCheckAllErrors(true);
        Run();
    }
};

std::u16string Tekst(int ANumer, const TFormatArgs& AArgs) {
    return FormatText(UserMsgObliczen(ANumer).Def, std::span<const TFormatArg>(AArgs));
}

TEST(PITDS, PersonsPartOfAJointBranch) {
    Fixture f;
    TPITDS* ds = f.Add();
    auto* c = ds->PITDS_DaneDotyczaceDSPRWspolLubSp_1;
    Type(c->PITDS_PrzychDSPRWspolLubSp, 10000);
    c->PITDS_UdzialDSPRWspolLubSp->SetValue(12.5L);
    f.Run();
    EXPECT_EQ(c->PITDS_PrzychDSPRPodatnika->NullableValue(), Zl(1250));
    EXPECT_TRUE(Messages(c->PITDS_UdzialDSPRWspolLubSp).empty());

    // More than two decimals are kept, and the user is told that e-filing rounds them.
    c->PITDS_UdzialDSPRWspolLubSp->SetValue(12.345L);
    f.Run();
    EXPECT_EQ(c->PITDS_PrzychDSPRPodatnika->NullableValue(), Zl(1234, 50));
    const auto info = Messages(c->PITDS_UdzialDSPRWspolLubSp);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].weight, errInfo);
    EXPECT_EQ(info[0].text, Tekst(829, {c->PITDS_UdzialDSPRWspolLubSp->NumerPola()}));

    // No share: no part, and with every message on the share is asked for.
    c->PITDS_UdzialDSPRWspolLubSp->SetEmpty(true);
    f.RunAll();
    EXPECT_EQ(c->PITDS_PrzychDSPRPodatnika->NullableValue(), std::nullopt);
    EXPECT_EQ(
        MessagesStartingWith(c->PITDS_UdzialDSPRWspolLubSp, u"Nie podano udziału podatnika (w %).")
            .size(),
        1u);
}

TEST(PITDS, NegativeSizeOnlyWithEveryMessage) {
    Fixture f;
    TPITDS* ds = f.Add();
    auto* b = ds->PITDS_DaneDotyczaceDSPRIndywid_1;
    b->PITDS_RozmiarDSPRIndywid->SetValue(-3);
    f.Run();
    EXPECT_TRUE(MessagesStartingWith(ds, u"W poz. ").empty());
    f.RunAll();
    const auto msgs = MessagesStartingWith(b->PITDS_RozmiarDSPRIndywid, u"W poz. ");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].weight, errLow);
    EXPECT_EQ(msgs[0].text, Tekst(583, {b->PITDS_RozmiarDSPRIndywid->NumerPola()}));
}

TEST(PITDS, RowWithOnlyItsAddress) {
    Fixture f;
    TPITDS* ds = f.Add();
    auto* b = ds->PITDS_DaneDotyczaceDSPRIndywid_2;
    b->PITDS_MiejsceProwadzeniaDSPRIndywid->SetValue(u"Wieś 1");
    f.RunAll();
    for (const char16_t* text :
         {u"Nie podano przychodu i kosztów uzyskania przychodu.", u"Nie podano rodzaju produkcji.",
          u"Nie podano numeru działu.", u"Nie podano rozmiaru."})
        EXPECT_EQ(MessagesStartingWith(b, text).size(), 1u) << Utf8(text);
    EXPECT_TRUE(MessagesStartingWith(b, u"Nie podano miejsca").empty());
}

TEST(PITDS, TotalsOnTheFirstAnnexAndResultsOnEvery) {
    Fixture f;
    TPITDS* first = f.Add();
    TPITDS* second = f.Add();
    Type(first->PITDS_DaneDotyczaceDSPRIndywid_1->PITDS_PrzychDSPRIndywid, 1000);
    Type(first->PITDS_DaneDotyczaceDSPRIndywid_1->PITDS_KosztyDSPRIndywid, 1500);
    auto* c = second->PITDS_DaneDotyczaceDSPRWspolLubSp_3;
    Type(c->PITDS_PrzychDSPRWspolLubSp, 1000);
    c->PITDS_UdzialDSPRWspolLubSp->SetValue(50);
    f.Run();
    EXPECT_EQ(first->PITDS_LacznyPrzych->NullableValue(), Zl(1500));
    EXPECT_EQ(first->PITDS_LaczneKoszty->NullableValue(), Zl(1500));
    EXPECT_EQ(first->PITDS_LacznyDochod->NullableValue(), Zl(0));
    EXPECT_EQ(first->PITDS_LacznaStrata->NullableValue(), Zl(0));
    EXPECT_EQ(first->PITDS_LacznaLiczbaPITDS->Value(), 2);
    EXPECT_EQ(second->PITDS_LacznyPrzych->NullableValue(), std::nullopt);
    EXPECT_EQ(second->PITDS_LacznyDochod->NullableValue(), std::nullopt);
    EXPECT_EQ(second->PITDS_LacznaStrata->NullableValue(), std::nullopt);

    // A total typed on the second annex is reported there.
    Type(second->PITDS_LacznyPrzych, 10);
    f.Run();
    const auto msgs = MessagesStartingWith(second, u"Poz. ");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].node, second->PITDS_LacznyPrzych);
    EXPECT_EQ(msgs[0].weight, errLow);
    EXPECT_EQ(msgs[0].text, Tekst(590, {second->PITDS_LacznyPrzych->NumerPola()}));
    // The results follow the annex's own totals.
    EXPECT_EQ(second->PITDS_LacznyDochod->NullableValue(), Zl(10));
}

TEST(PITDS, CountOfAnnexes) {
    Fixture f;
    TPITDS* ds = f.Add();
    f.Run();
    TPITDS_LacznaLiczbaPITDS* count = ds->PITDS_LacznaLiczbaPITDS;
    count->SetValue(99);
    f.Run();
    EXPECT_TRUE(MessagesStartingWith(ds, u"W poz. ").empty());
    EXPECT_EQ(MessagesStartingWith(ds, u"Podano liczbę").size(), 1u);
    count->SetValue(100);
    f.Run();
    const auto msgs = MessagesStartingWith(ds, u"W poz. ");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].text, u"W poz. " + count->NumerPola() +
                                u" tekst jest zbyt długi. Maksymalna długość tekstu to 2 zn.");
}

} // namespace
} // namespace vimo
