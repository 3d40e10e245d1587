/*
 * Runs PIT-28/A annexes inside a whole settlement: a form set gets a PIT-28, the return gets its
 * annexes, and fields are filled before PerformCalculations carries the amounts up. The tests then
 * read messages, row totals and the return's own fields, so nothing calculated may be checked
 * before a run.
 */
#include "engine/core/ZestawFormularzy.h"
#include "engine/core/tests/test_tree.h"
#include "engine/forms/pit28/PIT28.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace vimo;
using vimo::test::HasMessage;

namespace {

// The two annexes differ on purpose. One holds rental revenue alone and must be asked for the kind
// of business but not for its place; the other holds business revenue and must be asked for both.
TEST(PIT28AAnnexTest, KindAndPlaceOfBusinessAreAskedForWithAllErrors) {
    auto set = NewRoot<TZestawFormularzy>(TEnumRodzajRozliczenia::rroPodatnika);
    TPIT28* pit = set->AddForm<TPIT28>(kdPod);
    TPIT28A* najem = pit->PIT28_Vimo28A->AddPIT28A();
    najem->PIT28A_PrzychNajem85.czesci[0]->SetValue(Amount::fromUnits(1000));
    TPIT28A* dg = pit->PIT28_Vimo28A->AddPIT28A();
    dg->PIT28A_PrzychDG[3].czesci[0]->SetValue(Amount::fromUnits(100));
    dg->PIT28A_PrzychDG[3].czesci[3]->SetValue(Amount::fromUnits(50));
    const std::u16string rodzaj = u16("Nie podano rodzaju prowadzonej działalności.");
    const std::u16string miejsce = u16("Nie podano miejsca prowadzenia działalności.");
    set->GlobalSettings()->PerformCalculations();
    EXPECT_FALSE(HasMessage(*dg->PIT28A_Rodzaj, rodzaj, errLow));
    EXPECT_EQ(dg->PIT28A_PrzychDG[3].wiersz->Value(), Amount::fromUnits(150));

    // The switch takes effect in the next calculation, so a second run is needed before the
    // missing-data messages can appear.
    set->SetCheckAllErrors(true);
    set->GlobalSettings()->PerformCalculations();
    EXPECT_TRUE(HasMessage(*najem->PIT28A_Rodzaj, rodzaj, errLow));
    EXPECT_FALSE(HasMessage(*najem->PIT28A_MiejsceProwadzenia, miejsce, errLow));
    EXPECT_TRUE(HasMessage(*dg->PIT28A_Rodzaj, rodzaj, errLow));
    EXPECT_TRUE(HasMessage(*dg->PIT28A_MiejsceProwadzenia, miejsce, errLow));
    // The return takes each part into its own part of the same rate.
    EXPECT_EQ(pit->PIT28_PrzychDG[st100].czesci[czPp1Polska]->Value(), Amount::fromUnits(100));
    EXPECT_EQ(pit->PIT28_PrzychDG[st100].czesci[czPp2Zagranica]->Value(), Amount::fromUnits(50));
    EXPECT_EQ(pit->PIT28_PrzychNajem85.czesci[0]->Value(), Amount::fromUnits(1000));
}

TEST(PIT28AAnnexTest, AnAnnexWithNothingFilledHasEmptyRows) {
    auto set = NewRoot<TZestawFormularzy>(TEnumRodzajRozliczenia::rroPodatnika);
    TPIT28* pit = set->AddForm<TPIT28>(kdPod);
    TPIT28A* a = pit->PIT28_Vimo28A->AddPIT28A();
    EXPECT_EQ(a->Caption(), u"PIT-28/A");
    EXPECT_EQ(a->Version, u"16");
    EXPECT_EQ(a->PIT28A_Przychart17[3].czesci[2]->ClassName(),
              u"TPIT28A_ppPrzych85art17NajemPolska");
    set->GlobalSettings()->PerformCalculations();
    // Empty is stricter than zero here: a calculated 0 in an untouched row would fail.
    for (const TPIT28AWiersz& w : a->PIT28A_PrzychDG)
        EXPECT_TRUE(w.wiersz->Empty());
    EXPECT_TRUE(pit->PIT28_RazemOgolemPrzychody->Empty());
}

} // namespace
