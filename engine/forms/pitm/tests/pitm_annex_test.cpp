// The PIT/M annex: income and loss per source, the totals, the halves of the income both parents
// are entitled to, the parent's amounts, and the missing-amount checks worded by the return.

#include "engine/forms/pitm/PITM.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

struct ZPITM {
    TestSet set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    TPITM* pitm = nullptr;
    ZPITM() {
        SetIndywidualnie(form);
        set->SetCheckAllErrors(true);
        pitm = form->VimoM->VimoMOsoby(kdPod)->AddPITM();
        Calculate(set.get());
    }
    void Run() const { Calculate(set.get()); }
};

bool Has(TFormNode* ANode, TErrorWeight AWeight, std::u16string_view AText) {
    for (int32_t i = 0; i < ANode->ErrorCount(); ++i) {
        TError* e = ANode->Errors().GetError(i);
        if (e->Weight() == AWeight && e->Text() == AText)
            return true;
    }
    return false;
}

TEST(PitmAnnex, ALossOfARowStaysOutOfTheTotals) {
    ZPITM z;
    ASSERT_NE(z.pitm, nullptr);
    const TPITMWiersz& najem = z.pitm->Wiersze[1];
    Type(najem.przych, 10000);
    Type(najem.koszty, 12000);
    Type(z.pitm->Wiersze[0].przych, 500);
    z.Run();
    EXPECT_TRUE(najem.dochod->Empty());
    EXPECT_EQ(najem.strata->NullableValue(), Zl(2000));
    EXPECT_EQ(z.pitm->Wiersze[0].dochod->NullableValue(), Zl(500));
    EXPECT_EQ(z.pitm->PITM_RazemKwotaPrzych->NullableValue(), Zl(10500));
    EXPECT_EQ(z.pitm->PITM_RazemKwotaKoszty->NullableValue(), Zl(12000));
    EXPECT_EQ(z.pitm->PITM_RazemKwotaDochod->NullableValue(), Zl(500));
}

TEST(PitmAnnex, HalvesOfTheSecondPartAndTheParentsAmounts) {
    ZPITM z;
    // 48 = 1 000,01 and 49 = 101 through the rows of the second part.
    Type(z.pitm->WierszeObojRodz[2].przych, 1000, 1);
    Type(z.pitm->WierszeObojRodz[2].koszty, 0);
    Type(z.pitm->WierszeObojRodz[2].zal, 101);
    Type(z.pitm->Wiersze[3].przych, 2000);
    Type(z.pitm->Wiersze[3].koszty, 0);
    Type(z.pitm->Wiersze[3].zal, 300);
    z.Run();
    EXPECT_EQ(z.pitm->PITM_RazemKwotaDochodCalyPrawObojRodz->NullableValue(), Zl(1000, 1));
    EXPECT_EQ(z.pitm->PITM_RazemKwotaDochodPolPrawObojRodz->NullableValue(), Zl(500, 1));
    EXPECT_EQ(z.pitm->PITM_RazemKwotaZalCalyPrawObojRodz->NullableValue(), Zl(101));
    EXPECT_EQ(z.pitm->PITM_RazemKwotaZalPolPrawObojRodz->NullableValue(), Zl(50, 50));
    EXPECT_EQ(z.pitm->PITM_RazemKwotaDochod->NullableValue(), Zl(2000));
    EXPECT_EQ(z.pitm->PITM_RazemKwotaZal->NullableValue(), Zl(300));
    EXPECT_EQ(z.pitm->PITM_RazemDochod->NullableValue(), Zl(2500, 1));
    EXPECT_EQ(z.pitm->PITM_RazemZal->NullableValue(), Zl(350, 50));
}

TEST(PitmAnnex, NothingFilledComputesNothing) {
    ZPITM z;
    for (TPFKwotowe* pole : std::initializer_list<TPFKwotowe*>{
             z.pitm->Wiersze[1].dochod, z.pitm->Wiersze[1].strata, z.pitm->Wiersze[0].dochod,
             z.pitm->PITM_RazemKwotaPrzych, z.pitm->PITM_RazemKwotaKoszty,
             z.pitm->PITM_RazemKwotaDochod, z.pitm->PITM_RazemKwotaZal,
             z.pitm->PITM_RazemKwotaDochodPolPrawObojRodz,
             z.pitm->PITM_RazemKwotaZalPolPrawObojRodz, z.pitm->PITM_RazemDochod,
             z.pitm->PITM_RazemZal})
        EXPECT_TRUE(pole->Empty()) << Utf8(pole->Caption());
}

TEST(PitmAnnex, AnAdvanceWithoutRevenueIsWordedByTheReturn) {
    ZPITM z;
    const TPITMWiersz& najem = z.pitm->WierszeObojRodz[1];
    Type(najem.zal, 100);
    z.Run();
    const std::u16string pit36 = u"Podano kwotę należnej zaliczki, a nie podano kwoty przychodu. "
                                 u"Jeśli przychodu nie było, wpisz 0,00.";
    const std::u16string pit37 = u"Podano kwotę zaliczki pobranej przez płatnika, a nie podano "
                                 u"kwoty przychodu. Jeśli przychodu nie było, wpisz 0,00.";
    EXPECT_TRUE(Has(najem.przych, errLow, pit36));
    EXPECT_FALSE(z.pitm->ZaliczkaPobranaPrzezPlatnika());
    // Switched to PIT-37 after the annex was added (the list would refuse it there): the
    // advance is the one the payer collected, and the return keeps the annex out of its
    // calculation, so nothing is reported on it.
    SetPIT37(z.form);
    z.Run();
    EXPECT_TRUE(z.pitm->ZaliczkaPobranaPrzezPlatnika());
    EXPECT_FALSE(Has(najem.przych, errLow, pit36));
    EXPECT_FALSE(Has(najem.przych, errLow, pit37));
    EXPECT_EQ(z.form->VimoM->VimoMOsoby(kdPod)->AddPITM(), nullptr);

    // Back on PIT-36 without all errors reported nothing is said.
    z.form->PITSkala_CzymJestem->JestemPIT37->SetValue(false);
    z.form->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
    z.set->SetCheckAllErrors(false);
    z.Run();
    EXPECT_FALSE(Has(najem.przych, errLow, pit36));
    z.set->SetCheckAllErrors(true);
    z.Run();
    EXPECT_TRUE(Has(najem.przych, errLow, pit36));
}

} // namespace
} // namespace vimo
