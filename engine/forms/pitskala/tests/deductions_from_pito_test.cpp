/*
 * Tests how the deductions from tax computed in a PIT/O annex arrive in the taxpayer's and the
 * spouse's columns of the main form. The fixture prepares a joint PIT-37 with a fixed tax and
 * health contributions; the tests then type over the annex totals and check the amounts taken and
 * the notices of a cut. The taxpayer's column is served first and the spouse's gets what remains,
 * so a change to one can alter the other. A separate test without the fixture covers individual
 * taxation.
 */
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoTaxDeductions.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/TaxComputation.h"
#include "engine/forms/pitskala/TaxDeductions.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/pitskala/tests/TaxTestHelpers.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

TPIT36_OdliczeniaOdPodatkuOsoby* Column(TPITSkala* AForm, TKogoDane AKolumna) {
    return AForm->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(AKolumna);
}

// The deductions from tax of each column come from the total of the PIT/O annex numbered 1,
// no more than what is left of the tax after both health contributions (and, for the spouse,
// after the taxpayer's deductions).
struct DeductionsFromPito : ::testing::Test {
    TestSet set = NewSet(Rodzaj::Razem);
    TPITSkala* form = nullptr;

    void SetUp() override {
        form = set.AddPITSkala(kdPod);
        Calculate(set.get());
        SetPIT37(form);
        SetWspolnie(form);
        Calculate(set.get());
        TypeOver(set.get(), form->ObliczeniePodatku->PIT36PIT37_Podatek, 1000);
        // Of the tax of 1000, contributions of 300 and 200 leave 500 for the deductions of both
        // columns together. The tests rely on this figure.
        Type(Column(form, kdPod)->PIT36PIT37_SkladkaZdrowotna->PIT36PIT37_ppSkladkaZdrowotna, 300);
        Type(Column(form, kdMal)->PIT36PIT37_SkladkaZdrowotna->PIT36PIT37_ppSkladkaZdrowotna, 200);
        Calculate(set.get());
    }
    // The annex's total deductions from tax of a column, typed over.
    void PitoTotal(pito::TPITO* AAnnex, bool AFirstColumn, int64_t AZloty) {
        // Kolumna1 feeds the taxpayer's column of the main form and Kolumna2 the spouse's.
        pito::TOdliczeniaOdPodatkuMalzonkow* c = AAnnex->OdliczeniaOdPodatkuMalzonkow;
        TypeOver(set.get(), (AFirstColumn ? c->Kolumna1 : c->Kolumna2)->RazemOdliczeniaOdPodatku,
                 AZloty);
    }
    TPIT36PIT37_OdliczeniaOdPodatku* D(TKogoDane AKolumna) {
        return Column(form, AKolumna)->PIT36PIT37_OdliczeniaOdPodatku;
    }
};

TEST_F(DeductionsFromPito, CappedAtTheTaxLessHealthWithTheNoticeOfTheFourPositions) {
    pito::TPITO* annex = form->VimoO->AddPITO();
    Calculate(set.get());
    PitoTotal(annex, true, 700);
    PitoTotal(annex, false, 100);
    Calculate(set.get());
    // The taxpayer's 700 is cut to the 500 available. That uses up the room, so the spouse's 100
    // becomes 0, not empty, because the annex did supply an amount.
    EXPECT_EQ(D(kdPod)->NullableValue(), Zl(500));
    EXPECT_EQ(D(kdMal)->NullableValue(), Zl(0));
    const auto own = MessagesStartingWith(D(kdPod), u"Skorygowano kwotę w poz. ");
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].weight, errInfo);
    EXPECT_EQ(own[0].text,
              u"Skorygowano kwotę w poz. " + D(kdPod)->NumerPola() +
                  u" do wysokości kwoty podatku z poz. " +
                  form->ObliczeniePodatku->PIT36PIT37_Podatek->NumerPola() +
                  u" pomniejszonej o kwoty z poz. " +
                  Column(form, kdPod)->PIT36PIT37_SkladkaZdrowotna->NumerPola() + u" i " +
                  Column(form, kdMal)->PIT36PIT37_SkladkaZdrowotna->NumerPola() + u".");
    const auto spouse = MessagesStartingWith(D(kdMal), u"Skorygowano kwotę w poz. ");
    ASSERT_EQ(spouse.size(), 1u);
    // The spouse's notice has to end with the position of the taxpayer's deductions, as they are
    // what lowered the spouse's limit.
    EXPECT_NE(spouse[0].text.find(D(kdPod)->NumerPola() + u"."), std::u16string::npos);

    // Room enough: the annex's totals as they are, without a notice.
    PitoTotal(annex, true, 200);
    // 200 + 100 fits within 500. The earlier notice must disappear too, not just the cut.
    PitoTotal(annex, false, 100);
    Calculate(set.get());
    EXPECT_EQ(D(kdPod)->NullableValue(), Zl(200));
    EXPECT_EQ(D(kdMal)->NullableValue(), Zl(100));
    EXPECT_TRUE(MessagesStartingWith(D(kdPod), u"Skorygowano kwotę w poz. ").empty());
}

TEST_F(DeductionsFromPito, WithoutAnAnnexBothColumnsAreEmpty) {
    Calculate(set.get());
    // Tax is left to deduct from, yet without an annex there is no source amount, so the result is
    // empty and not 0.
    EXPECT_EQ(D(kdPod)->NullableValue(), std::nullopt);
    EXPECT_EQ(D(kdMal)->NullableValue(), std::nullopt);
}

TEST(DeductionsFromPitoAlone, IndividualTaxationLeavesTheSpouseColumnAlone) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    Calculate(set.get());
    SetPIT37(form);
    SetIndywidualnie(form);
    pito::TPITO* annex = form->VimoO->AddPITO();
    Calculate(set.get());
    TypeOver(set.get(), form->ObliczeniePodatku->PIT36PIT37_Podatek, 1000);
    TypeOver(set.get(), annex->OdliczeniaOdPodatkuMalzonkow->Kolumna1->RazemOdliczeniaOdPodatku,
             300);
    // The annex holds 100 for the spouse and the tax of 1000 would cover it after the taxpayer's
    // 300. It is left out solely because the return is taxed individually, and the column stays
    // empty.
    TypeOver(set.get(), annex->OdliczeniaOdPodatkuMalzonkow->Kolumna2->RazemOdliczeniaOdPodatku,
             100);
    EXPECT_EQ(Column(form, kdPod)->PIT36PIT37_OdliczeniaOdPodatku->NullableValue(), Zl(300));
    EXPECT_EQ(Column(form, kdMal)->PIT36PIT37_OdliczeniaOdPodatku->NullableValue(), std::nullopt);
}

} // namespace
} // namespace vimo
