// Rules of the 2015 forms that differ from the current ones: the question of PIT-28's 118a, the
// 2,0 % positions of PIT-28 and rows of PIT-28/A, and the PIT/D without a separation ruling.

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

// Writes an amount into the first part of the PIT-28/A row for one rate. The rows of the annex are
// indexed from st30, so the rate is shifted by it and st30 itself lands at index 0. A rate
// numbered below st30 would wrap round in size_t and index far outside the array, so the 2 % rows
// have to be reached by their own members.
void DG(TPIT28A* A, size_t ARate, Amount AKwota) {
    A->PIT28A_PrzychDG[ARate - st30].czesci[0]->SetValue(AKwota);
}

// Revenue at st200, the refusal of the exemption and an advance of 100 together set up the case in
// which the form asks for the choice.
TEST(PreviousYearRules, Pit28AsksForTheChoiceOf118aIn2015Words) {
    Zestaw z;
    z.All();
    DG(z.A(), st200, Zl(5000));
    z.pit->PIT28_CzyZwolnienie->NieKorzystZwolnieniePrzychPrzyRyczal->SetValue(true);
    z.pit->PIT28_Zaliczka[0]->SetValue(Zl(100));
    z.Run();
    auto* choice = z.pit->PIT28_SumaZaliczekWplaconych_DodatkDzialan;
    // Both wordings are looked for on the same node and at the same level. The second must be
    // absent, otherwise a form that printed both texts would pass.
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
        // V gives an optional, and value_or turns an empty total into zero. The check therefore
        // accepts an empty total as well as a zero one, but not the 1000 typed above.
        EXPECT_FALSE(V(z.pit->PIT28_RazemOgolemPrzychody).value_or(Amount()) > Amount());
        EXPECT_FALSE(V(z.pit->PIT28_Art17PrzychodyOgolem).value_or(Amount()) > Amount());
        // The row is emptied before the loop moves on, so the amount of the first row cannot
        // influence the checks of the second. The same step shows that the message goes away with
        // the amount.
        row->wiersz->SetEmpty(true);
        z.Run();
        EXPECT_FALSE(MaKomunikat(row->wiersz, kNieWypelniaja, errHigh));
    }
    // The other rates keep their parts and count.
    DG(a, st30, Zl(500));
    // Both 2 % rows are empty by now, so the total must be exactly these 500. Without this
    // control, the totals above would also pass if the annex never reached the return at all.
    z.Run();
    EXPECT_EQ(V(z.pit->PIT28_RazemOgolemPrzychody), Zl(500));
}

// Takes a snapshot of a return with 10000 at st30 and contributions of 1000, then fills the 2 %
// positions one at a time. After each of them the totals, the share, the base and the tax must
// equal the snapshot.
TEST(PreviousYearRules, Pit28PositionsAtTwoPerCentAreReportedAndCountNowhere) {
    const std::u16string_view kNieWypelniaja =
        u"Pozycji dotyczącej 2% stawki ryczałtu nie wypełniają podatnicy składający zeznanie za "
        u"2015 r. Pozycja ta nie jest uwzględniona w dalszych obliczeniach.";
    Zestaw z;
    DG(z.A(), st30, Zl(10000));
    z.pit->PIT28_ppSkladkiZUS->SetValue(Zl(1000));
    z.Run();
    // The second run comes before the snapshot so that the form has settled. A result that still
    // moved between two runs would otherwise look like an effect of the position under test.
    z.Run();
    TPIT28* f = z.pit;
    const auto razem = V(f->PIT28_RazemOgolemPrzychody);
    const auto art17 = V(f->PIT28_Art17PrzychodyOgolem);
    const auto podstawy = V(f->PIT28_PrzychodPoOdliczeniachLacznie);
    const auto ryczalt = V(f->PIT28_Ryczalt);
    TPFProcent* udzial30 = f->PIT28_UdzialProcentowyPrzychRazem[st30];
    const Extended udzial30Przed = udzial30->Value();
    // The snapshot must hold real values: two empty optionals compare equal, so an uncalculated
    // return would pass the comparisons below. ASSERT stops the test here in that case.
    ASSERT_EQ(razem, Zl(10000));
    ASSERT_TRUE(ryczalt.has_value());
    // Types a value into the position, checks it is kept and reported and that nothing else
    // moved, then empties it again.
    auto sprawdz = [&](TPoleFormularza* position, auto wpisz, auto zachowana) {
        SCOPED_TRACE(utf16ToUtf8(position->ClassName()));
        // The message must be absent first, or finding it after the typing would prove nothing.
        EXPECT_FALSE(MaKomunikat(position, kNieWypelniaja, errHigh));
        wpisz();
        z.Run();
        // Asked after the run, so it shows that the calculation did not overwrite or clear the
        // typed value.
        EXPECT_TRUE(zachowana());
        EXPECT_TRUE(MaKomunikat(position, kNieWypelniaja, errHigh));
        EXPECT_EQ(V(f->PIT28_RazemOgolemPrzychody), razem);
        EXPECT_EQ(V(f->PIT28_Art17PrzychodyOgolem), art17);
        EXPECT_EQ(udzial30->Value(), udzial30Przed);
        EXPECT_EQ(V(f->PIT28_PrzychodPoOdliczeniachLacznie), podstawy);
        EXPECT_EQ(V(f->PIT28_Ryczalt), ryczalt);
        // Brings the form back to the snapshot, which the next position relies on.
        position->SetEmpty(true);
        z.Run();
        EXPECT_FALSE(MaKomunikat(position, kNieWypelniaja, errHigh));
    };
    // The casts give the braced list a single element type, which the range loop needs to deduce
    // it. The typed 4000 differs from the 10000 and 1000 of the snapshot.
    for (TPFKwotowe* kwota :
         {static_cast<TPFKwotowe*>(f->PIT28_PrzychSprzedProdRosliZwierz20.wiersz),
          static_cast<TPFKwotowe*>(f->PIT28_OgolemPrzychodSprzedProdRosliZwierz),
          static_cast<TPFKwotowe*>(f->PIT28_PrzychRazem[st20].wiersz),
          static_cast<TPFKwotowe*>(f->PIT28_Przychart17[st20].wiersz),
          static_cast<TPFKwotowe*>(f->PIT28_OdliczenieOd[st20]),
          static_cast<TPFKwotowe*>(f->PIT28_PodstawaOpodatkowania[st20]),
          static_cast<TPFKwotowe*>(f->PIT28_RyczaltStawki[st20])})
        sprawdz(
            kwota, [kwota] { kwota->SetValue(Zl(4000)); },
            [kwota] { return V(kwota) == Zl(4000); });
    // The shares are percentages and not amounts, so they need a loop with their own typed value
    // and their own test of whether it was kept.
    for (TPFProcent* udzial :
         {f->PIT28_UdzialProcentowyPrzychRazem[st20], f->PIT28_UdzialProcentowyPrzychart17[st20]})
        sprawdz(
            udzial, [udzial] { udzial->SetValue(40); },
            [udzial] { return !udzial->Empty() && udzial->Value() == 40; });
}

TEST(PreviousYearRules, YearFieldsProposeAndAskForTheYear2015) {
    Zestaw z;
    z.Run();
    // Nothing was typed into the field, so the year comes from the form itself.
    EXPECT_EQ(z.pit->PIT28_Rok->Value(), 2015);
    z.pit->PIT28_Rok->SetValue(2016);
    z.Run();
    EXPECT_TRUE(MaKomunikat(z.pit->PIT28_Rok,
                            u"Wpisano nieprawidłowy rok podatkowy, za który dokonywane jest "
                            u"rozliczenie. Formularz służy do rozliczenia 2015 roku.",
                            errHigh));
}

// A Polish NIP has 10 digits and a PESEL has 11, so the five digits of 12345 fit neither and a
// check of the kind would have something to report.
TEST(PreviousYearRules, Pit28TakesAnySpouseIdentifierWithoutCheckingItsKind) {
    Zestaw z;
    z.All();
    z.pit->PIT28_ppNumerIDMalzonka->SetValue(u"12345");
    z.Run();
    EXPECT_FALSE(MaKomunikat(z.pit->PIT28_ppNumerIDMalzonka,
                             u"Identyfikator podatkowy wpisany w poz. ", errLow));
}

TEST(PreviousYearRules, PitDHasNoSeparationRuling) {
    pitskala_test::TestSet calc = pitskala_test::NewSet(pitskala_test::Rodzaj::Razem);
    TPITD* pitd = calc.AddPITSkala(kdPod)->VimoD->AddPITD();
    ASSERT_NE(pitd, nullptr);
    EXPECT_EQ(pitd->PITD_OrzeczenieSeparacji, nullptr);
    // Both queries must cope with the null ruling field and answer no.
    EXPECT_FALSE(pitd->Separacja());
    EXPECT_FALSE(pitd->DaneMalzonkaPominiete());
    // The rules that asked for the ruling run without it.
    calc->SetCheckAllErrors(true);
    // The spouse's surname gives the rules on spouse data something to examine while all errors
    // are checked. No expectation follows the calculation: the point is that it completes without
    // the ruling field.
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
    // Position 7 must be found, which shows that the lookup works and gives the two misses below
    // their meaning.
    EXPECT_TRUE(ComPtr<IDataTransferItem>::attach(annex->FindItem(static_cast<uint16_t>(7))));
    // A lettered position is numbered as its letter times 1000 plus the position, so 7a would be 1
    // × 1000 + 7 = 1007. The path lookup after it asks for the same field in a second way.
    EXPECT_FALSE(ComPtr<IDataTransferItem>::attach(annex->FindItem(transfer::test::Arg(u"1007"))));
    EXPECT_FALSE(ComPtr<IDataTransferItem>::attach(
        annex->FindItemByAnalytic(transfer::test::Arg(u"PITD.PITD_OrzeczenieSeparacji.Logiczny"))));
}

} // namespace
} // namespace vimo
