// The deductions from income of PIT/O on the real PIT-36/PIT-37 in a set of forms.

#include "scale_return_fixture.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::scale_test;

namespace {

// Expected where a deduction is typed on an annex other than the first.
const std::u16string kKwotaWNr1 = u"Kwotę odliczenia należy wpisać w załączniku PIT/O nr 1.";

// Types a donation into column 1 of a recipient block counted from 0. In the first test kind 0
// feeds the public benefit row and kind 1 the religious worship row. It does not recalculate, so
// several donations can be entered before one run.
void Daruj(TPITO* AAnnex, size_t ABlock, int32_t AKind, int64_t AZloty) {
    auto* column = AAnnex->Obdarowani[ABlock]->KwotaDarowiznyMalzonkow->Kolumna1;
    Type(column->KwotaDarowizny->Rodzaj(AKind), AZloty);
}

// Looks for a fragment in the node's messages, for checks that depend on one clause and not on the
// complete wording.
bool Zawiera(TFormNode& ANode, std::u16string_view APart) {
    for (const std::u16string& text : Texts(ANode))
        if (text.find(APart) != std::u16string::npos)
            return true;
    return false;
}

// The limit is 6% of 10000, that is 600, shared by the rows in order. The first donation of 1000
// takes it whole, so the second of 100 gets zero. Only the second row's message mentions the rows
// above, because the first has none before it that used the limit.
TEST(ScaleReturnDeductionsTest, DonationsAreCutToSixPerCentOfTheReturnsIncome) {
    Skala z;
    z.dochod(10000);
    Daruj(z.annex, 0, 0, 1000);
    Daruj(z.annex, 1, 1, 100);
    z.run();
    auto* col = z.col(1);
    EXPECT_EQ(col->Limit6ProcDarowizn->NullableValue(), Zl(600));
    EXPECT_EQ(col->DarowiznaLimitowanaPozytekPubliczny->NullableValue(), Zl(600));
    EXPECT_EQ(col->DarowiznaLimitowanaKultReligijny->NullableValue(), Zl(0));
    auto* pp = col->DarowiznaLimitowanaPozytekPubliczny->Kwota();
    auto* kult = col->DarowiznaLimitowanaKultReligijny->Kwota();
    EXPECT_TRUE(Zawiera(*pp, u"do wysokości 6% dochodu podatnika"));
    EXPECT_FALSE(Zawiera(*pp, u"pomniejszonego o odliczenia z wierszy"));
    EXPECT_TRUE(Zawiera(*kult, u"pomniejszonego o odliczenia z wierszy powyższych części B."));
}

TEST(ScaleReturnDeductionsTest, InternetAndIkzeKeepTheirYearlyCaps) {
    Skala z;
    // High enough that the yearly caps, not the income, cut the two amounts.
    z.dochod(20000);
    Type(z.col(1)->UlgaInternetowa->Kwota(), 900);
    Type(z.col(1)->WplatyNaIKZE->Kwota(), 5000);
    z.run();
    EXPECT_EQ(z.col(1)->UlgaInternetowa->NullableValue(), Zl(760));
    EXPECT_TRUE(HasMessage(*z.col(1)->UlgaInternetowa->Kwota(),
                           u"Skorygowano kwotę wydatków poniesionych z tytułu użytkowania sieci "
                           u"Internet podatnika do 760,00 zł.",
                           errInfo));
    EXPECT_EQ(z.col(1)->WplatyNaIKZE->NullableValue(), Zl(4866));
    // Rows 9 and 11 make the total; the set's totals of the person follow.
    EXPECT_EQ(z.col(1)->RazemOdliczeniaOdDochodu->NullableValue(), Zl(760 + 4866));
    // The set's totals must carry the corrected amounts, 4866 and 760, and not the 5000 and 900
    // that were typed.
    auto* set = z.set.get();
    EXPECT_EQ(WplatyNaIKZEOgolem(*set)->Podatnik->WplatyNaIKZEOgolem->NullableValue(), Zl(4866));
    EXPECT_EQ(UlgaInternetowaDoOdliczeniaOgolem(*set)
                  ->Podatnik->UlgaInternetowaDoOdliczeniaOgolem->NullableValue(),
              Zl(760));
}

TEST(ScaleReturnDeductionsTest, DeductionTypedOnTheSecondAnnexBelongsOnAnnexOne) {
    Skala z;
    z.dochod(10000);
    TPITO* second = z.form->VimoO->AddPITO();
    z.run();
    EXPECT_EQ(second->Numer(), 2);
    auto* internet = z.col(1, second)->UlgaInternetowa;
    Type(internet, 500);
    z.run();
    // The amount stays as typed, so the user can see what to move; it is kept out of the annex's
    // total, which remains empty.
    EXPECT_EQ(internet->NullableValue(), Zl(500));
    EXPECT_TRUE(HasMessage(*internet, kKwotaWNr1, errMid));
    EXPECT_TRUE(z.col(1, second)->RazemOdliczeniaOdDochodu->Empty());
}

// The number stands in the first section of one annex and the second section of the other, so the
// comparison cannot rely on equal positions. The earlier entry stays without the message and the
// later one gets it.
TEST(ScaleReturnDeductionsTest, SameChildOnTwoAnnexesOfOnePersonIsADuplicateOnTheSecond) {
    Skala z;
    TPITO* second = z.form->VimoO->AddPITO();
    z.annex->Dzieci[0]->PESEL->SetValue(u"12271402999");
    second->Dzieci[1]->PESEL->SetValue(u"12271402999");
    z.run();
    const std::u16string duplicate =
        u"Wystąpiło powtórzenie danych - Podane dane identyfikacyjne dziecka powielają się z "
        u"danymi wykazanymi w innej sekcji(-ach) na PIT/O. Popraw wprowadzone dane!";
    EXPECT_FALSE(HasMessage(*z.annex->Dzieci[0]->PESEL, duplicate, errHigh2));
    EXPECT_TRUE(HasMessage(*second->Dzieci[1]->PESEL, duplicate, errHigh2));
}

TEST(ScaleReturnDeductionsTest, SpouseSwitchEmptiesTheSpousesIdentification) {
    Skala z;
    auto* spouse = z.annex->DaneIdentyfikacyjne->Kolumna2;
    spouse->Nazwisko->SetValue(u"Kowalska");
    // Settles the surname before the switch is set, so that there is an existing value for it to
    // clear.
    z.run();
    z.annex->NieWypelniamDanychMalzonka->SetValue(true);
    z.run();
    EXPECT_TRUE(spouse->Nazwisko->Empty());
}

} // namespace
