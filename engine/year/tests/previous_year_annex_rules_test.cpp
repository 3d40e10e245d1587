// Rules of the 2015 forms that differ from the current ones: the question of PIT-28's 118a, the
// 2,0 % rows of PIT-28/A and the PIT/D without a separation ruling.

#include "engine/forms/pit28/tests/PIT28TestSet.h"
#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/transfer/TransferSet.h"
#include "engine/transfer/tests/TestObjects.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pit28_test;

void DG(TPIT28A* A, size_t ARate, Amount AKwota) {
    A->PIT28A_PrzychDG[ARate - st30].czesci[0]->SetValue(AKwota);
}

TEST(PreviousYearRules, Pit28AsksForTheChoiceOf118aIn2015Words) {
    Zestaw z;
    z.All();
    DG(z.A(), st200, Zl(5000));
    z.pit->PIT28_CzyZwolnienie->NieKorzystZwolnieniePrzychPrzyRyczal->SetValue(true);
    z.pit->PIT28_Zaliczka[0]->SetValue(Zl(100));
    z.Run();
    auto* choice = z.pit->PIT28_SumaZaliczekWplaconych_DodatkDzialan;
    EXPECT_TRUE(MaKomunikat(choice, u"Nie dokonano wyboru w poz. ", errLow));
    EXPECT_FALSE(MaKomunikat(choice, u"Nie zaznaczono żadnego z kwadratów", errLow));
    // Answered, the question goes.
    choice->Tak->SetValue(true);
    z.Run();
    EXPECT_FALSE(MaKomunikat(choice, u"Nie dokonano wyboru w poz. ", errLow));
}

TEST(PreviousYearRules, Pit28ARowsAtTwoPerCentAreReportedAndCountNowhere) {
    const std::u16string_view kNieWypelniaja =
        u"Pozycji dotyczącej 2% stawki ryczałtu nie wypełniają podatnicy składający PIT-28/A wraz "
        u"z zeznaniem PIT-28 za 2015 r. Pozycja ta nie jest uwzględniona w dalszych obliczeniach.";
    Zestaw z;
    TPIT28A* a = z.A();
    // 15 (processed products) and 16 (art. 17) at 2,0 %.
    for (TPIT28AWiersz* row :
         {&a->PIT28A_PrzychSprzedProdRosliZwierz20, &a->PIT28A_Przychart17[0]}) {
        SCOPED_TRACE(utf16ToUtf8(row->wiersz->ClassName()));
        row->wiersz->SetValue(Zl(1000));
        z.Run();
        EXPECT_EQ(row->wiersz->Value(), Zl(1000));
        EXPECT_TRUE(MaKomunikat(row->wiersz, kNieWypelniaja, errHigh));
        EXPECT_FALSE(V(z.pit->PIT28_RazemOgolemPrzychody).value_or(Amount()) > Amount());
        EXPECT_FALSE(V(z.pit->PIT28_Art17PrzychodyOgolem).value_or(Amount()) > Amount());
        row->wiersz->SetEmpty(true);
        z.Run();
        EXPECT_FALSE(MaKomunikat(row->wiersz, kNieWypelniaja, errHigh));
    }
    // The other rates keep their parts and count.
    DG(a, st30, Zl(500));
    z.Run();
    EXPECT_EQ(V(z.pit->PIT28_RazemOgolemPrzychody), Zl(500));
}

TEST(PreviousYearRules, PitDHasNoSeparationRuling) {
    pitskala_test::TestSet calc = pitskala_test::NewSet(pitskala_test::Rodzaj::Razem);
    TPITD* pitd = calc.AddPITSkala(kdPod)->VimoD->AddPITD();
    ASSERT_NE(pitd, nullptr);
    EXPECT_EQ(pitd->PITD_OrzeczenieSeparacji, nullptr);
    EXPECT_FALSE(pitd->Separacja());
    EXPECT_FALSE(pitd->DaneMalzonkaPominiete());
    // The rules that asked for the ruling run without it.
    calc->SetCheckAllErrors(true);
    pitd->PITD_DaneIdentyfikacyjne->Malzonek->Nazwisko->SetValue(u"KOWALSKA");
    pitskala_test::Calculate(calc.get());

    // Through the set: the annex's map has no 7a.
    using namespace transfer;
    ComPtr<IDataTransferSet> transferSet(new TDataTransferSet(rrMalzonkowRazem));
    auto pit36 = ComPtr<IDataTransferPITSkala>::attach(
        transferSet->GetPITSkala(kogo_podatnika, 1, rp_PIT36));
    ASSERT_TRUE(pit36);
    auto annex = ComPtr<IDataTransferPITD>::attach(pit36->GetDataTransferPITD(0, 1));
    ASSERT_TRUE(annex);
    EXPECT_TRUE(ComPtr<IDataTransferItem>::attach(annex->FindItem(static_cast<uint16_t>(7))));
    EXPECT_FALSE(ComPtr<IDataTransferItem>::attach(annex->FindItem(transfer::test::Arg(u"1007"))));
    EXPECT_FALSE(ComPtr<IDataTransferItem>::attach(
        annex->FindItemByAnalytic(transfer::test::Arg(u"PITD.PITD_OrzeczenieSeparacji.Logiczny"))));
}

} // namespace
} // namespace vimo
