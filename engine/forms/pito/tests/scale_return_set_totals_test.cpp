// The set's person totals of PIT/O over the real returns: the scale return, the PIT-28 and the
// PIT-36L as the set holds them.

#include "scale_return_fixture.h"

#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pit36l/PIT36L.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::scale_test;

namespace {

// The set holds a PIT-36L and no PIT/O, so the person's total has to come from that return alone.
TEST(ScaleReturnSetTotalsTest, IkzeOnlyOnPIT36LIsCappedForThePerson) {
    // The limit itself is allowed: 5000 exceeds 4866 and is reported, 4866 is not.
    for (const auto& [payments, message] : {std::pair{5000, true}, std::pair{4866, false}}) {
        SCOPED_TRACE(payments);
        // This test builds its set directly instead of through Skala, so it registers the set
        // totals itself, before the set is created.
        RejestrujSumyZestawuPITO();
        auto set = NewSet(Rodzaj::Podatnika);
        auto* pit36l = set->AddForm<TPIT36L>(kdPod);
        ASSERT_NE(pit36l, nullptr);
        Type(pit36l->PIT36L_WplatyNaKontoIKZE, payments);
        Calculate(set.get());
        EXPECT_EQ(WplatyNaIKZEOgolem(*set.get())->Podatnik->WplatyNaIKZEOgolem->NullableValue(),
                  Zl(payments));
        // Start and end of the message are compared separately, which leaves the person's name
        // between the brackets out of the check.
        const auto found = MessagesStartingWith(
            set.get(), u"Suma wpłat na indywidualne konto zabezpieczenia emerytalnego (IKZE) danej "
                       u"osoby fizycznej (");
        ASSERT_EQ(found.size(), message ? 1u : 0u);
        if (message) {
            // The excess belongs to the person and not to one form, so the message sits on the
            // set.
            EXPECT_EQ(found[0].node, set.get());
            EXPECT_EQ(found[0].weight, errMid);
            EXPECT_TRUE(found[0].text.ends_with(
                u") wykazanych w PIT-36L i/lub PIT/O przekracza limit 4866,00 zł. Popraw "
                u"wprowadzone dane."));
        }
    }
}

TEST(ScaleReturnSetTotalsTest, InternetReliefOfPIT37AndPIT28AnnexesIsOneTotal) {
    Skala z;
    z.dochod(50000);
    auto* pit28 = z.set->AddForm<TPIT28>(kdPod);
    ASSERT_NE(pit28, nullptr);
    TPITO* annex28 = pit28->PIT28_VimoO->AddPITO();
    Type(pit28->PIT28_RazemOgolemPrzychody, 50000);
    // The lock keeps the typed 50000 through the calculation, although the PIT-28 lines it would
    // be summed from are blank.
    pit28->PIT28_RazemOgolemPrzychody->SetCalcLockByUser(true);
    Type(z.col(1)->UlgaInternetowa->Kwota(), 500);
    Type(annex28->OdliczeniaOdDochodu->Kolumna1->UlgaInternetowa->Kwota(), 400);
    z.run();
    // Neither annex breaks the 760 limit alone, so the 400 stays uncut. Together 500 + 400 = 900
    // goes over it, and a single message reports that for both.
    EXPECT_EQ(annex28->OdliczeniaOdDochodu->Kolumna1->UlgaInternetowa->NullableValue(), Zl(400));
    EXPECT_EQ(UlgaInternetowaDoOdliczeniaOgolem(*z.set.get())
                  ->Podatnik->UlgaInternetowaDoOdliczeniaOgolem->NullableValue(),
              Zl(900));
    const auto found = MessagesStartingWith(
        z.set.get(), u"Suma kwot do odliczenia wydatków z tytułu użytkowania sieci Internet danej "
                     u"osoby fizycznej (");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].node, z.set.get());
    EXPECT_EQ(found[0].weight, errMid);
    EXPECT_TRUE(found[0].text.ends_with(u") wykazanych w PIT/O przekracza limit 760,00 zł. Popraw "
                                        u"wprowadzone dane."));
}

} // namespace
