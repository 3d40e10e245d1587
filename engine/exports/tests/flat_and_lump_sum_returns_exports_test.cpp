// PIT-28 with its annexes, PIT-36L with PIT/B and PIT/Z, PIT-38 and PIT-39 with PIT/ZG through
// the exports: filled by field number, calculated and read back, and the notes that quote
// their positions by number.

#include "EngineSetLib.h"

#include <cstdint>
#include <string>

using namespace vimo;
using namespace vimo::dti;
using namespace vimo::enginetest;

namespace {

// Static helpers read a calculated form by field number or symbol. They report a missing item
// without stopping the test, so the remaining expectations still run.
class FlatAndLumpSumExports : public EngineSetTest {
protected:
    static int64_t amount(IDataTransferForm* form, uint16_t nr) {
        auto item = own(form->FindItem(nr));
        EXPECT_TRUE(item) << nr;
        // A missing item has already failed the test; -1 just keeps the comparison in the caller
        // from matching an expected amount.
        return item ? item->GetAsCurr() : -1;
    }
    static bool empty(IDataTransferForm* form, uint16_t nr) {
        auto item = own(form->FindItem(nr));
        EXPECT_TRUE(item) << nr;
        // A missing item answers false, so it cannot pass for an empty one.
        return item && str(item->GetAsText()).empty();
    }
    static std::u16string text(IDataTransferForm* form, std::u16string_view symbol) {
        // Named so that the string lives through the FindItem call, which gets just a pointer to
        // it.
        const Arg key(symbol);
        // The cast picks the FindItem overload that takes a symbol; the helpers above use the one
        // that takes a number.
        auto item = own(form->FindItem(static_cast<const char16_t*>(key)));
        EXPECT_TRUE(item) << std::string(symbol.begin(), symbol.end());
        // The question mark keeps a missing item apart from one whose text is empty.
        return item ? str(item->GetAsText()) : u"?";
    }
    std::u16string number(std::u16string_view path) {
        return str(engine().analyticToNumber(Arg(path)));
    }
};

// Own business on two PIT-28/A and half of a partnership's revenue abroad on a PIT-28/B, with a
// payment form beside them.
TEST_F(FlatAndLumpSumExports, PIT28TakesItsAnnexes) {
    auto set = engine().newSet(rrPodatnika);
    auto pit28 = own(set->GetPIT28(kogo_podatnika, 1));
    ASSERT_TRUE(pit28);
    auto a1 = own(pit28->GetDataTransferPIT28A(0, 1));
    auto a2 = own(pit28->GetDataTransferPIT28A(1, 1));
    auto b = own(pit28->GetDataTransferPIT28B(0, 1));
    auto usp = own(pit28->GetDataTransferUSP1(0, 1));
    ASSERT_TRUE(a1);
    ASSERT_TRUE(a2);
    ASSERT_TRUE(b);
    ASSERT_TRUE(usp);
    // The same field is filled on both PIT-28/A, so the return has to add them: 100,00 + 50,25 =
    // 150,25.
    type(a1.get(), 1008, u"100,00");
    type(a2.get(), 1008, u"50,25");
    // The share in percent, applied to the partnership's revenue typed next: 50% of 300,00 gives
    // the 150 expected in 4030 and 4042.
    type(b.get(), 9, u"50");
    type(b.get(), 4014, u"300,00");
    set->Calculate();

    EXPECT_EQ(amount(pit28.get(), 1020), zl(150, 25));
    EXPECT_EQ(amount(pit28.get(), 20), zl(150, 25));
    // 20, 1020 and 2020 are separate fields: the sum shows in the first two, while this one must
    // stay blank and not show a zero.
    EXPECT_TRUE(empty(pit28.get(), 2020));
    EXPECT_EQ(amount(pit28.get(), 1039), zl(150, 25));
    EXPECT_EQ(amount(pit28.get(), 4030), zl(150));
    EXPECT_EQ(amount(pit28.get(), 4042), zl(150));
    EXPECT_TRUE(empty(pit28.get(), 23));
    // The counts rely on a1, a2 and b still being held: an annex the host lets go of can leave its
    // return.
    EXPECT_EQ(pit28->PIT28ACount(), 2);
    EXPECT_EQ(pit28->PIT28BCount(), 1);
}

// The five-year flag takes the income of the PIT/Z part C (the same case as the return's own
// test).
TEST_F(FlatAndLumpSumExports, PIT36LTakesPITBAndPITZ) {
    auto set = engine().newSet(rrPodatnika);
    auto pit = own(set->GetPIT36L(kogo_podatnika, 1));
    ASSERT_TRUE(pit);
    auto pitb = own(pit->GetDataTransferPITB(0, 1));
    ASSERT_TRUE(pitb);
    type(pitb.get(), 1010, u"70000,00");
    type(pitb.get(), 1011, u"20000,00");
    type(pitb.get(), 3011, u"NIEMCY");
    // The foreign pair, 10 000 and 4 000, must reach 2013 and 2014 of the return unchanged.
    type(pitb.get(), 2010, u"10000,00");
    type(pitb.get(), 2011, u"4000,00");
    auto zg = own(pit->GetDataTransferPITZG(0, 1));
    ASSERT_TRUE(zg);
    // The same country name as in field 3011 of the PIT/B.
    type(zg.get(), 6, u"NIEMCY");
    auto pitz = own(pit->GetDataTransferPITZ(0, 1));
    ASSERT_TRUE(pitz);
    type(pitz.get(), 34, u"30000,00");
    set->Calculate();

    // Read by symbol, because 11_1 is not a number that the other overload could take.
    EXPECT_EQ(text(pit.get(), u"11_1"), u"1");
    EXPECT_EQ(amount(pit.get(), 2013), zl(10000));
    EXPECT_EQ(amount(pit.get(), 2014), zl(4000));
    // This is the 30 000 typed on the PIT/Z, not the 70 000 − 20 000 = 50 000 that the first pair
    // on the PIT/B would give.
    EXPECT_EQ(amount(pit.get(), 15), zl(30000));
    EXPECT_TRUE(empty(pit.get(), 16));
    EXPECT_EQ(pit->PITZCount(), 1);
}

TEST_F(FlatAndLumpSumExports, PIT38CreditsTheTaxOfItsPITZG) {
    auto set = engine().newSet(rrPodatnika);
    auto pit = own(set->GetPIT38(kogo_podatnika, 1));
    ASSERT_TRUE(pit);
    auto zg = own(pit->GetDataTransferPITZG(0, 1));
    ASSERT_TRUE(zg);
    // Foreign revenue of 1 000 and costs of 200 leave 800 of foreign income; the 200 in field 32
    // is the tax paid abroad.
    type(zg.get(), 1031, u"1000,00");
    type(zg.get(), 2031, u"200,00");
    type(zg.get(), 32, u"200,00");
    type(pit.get(), 20, u"3200,00");
    type(pit.get(), 21, u"0,00");
    type(pit.get(), 30, u"19");
    set->Calculate();

    EXPECT_EQ(amount(pit.get(), 2022), zl(1000));
    // 3 200 + 1 000 of revenue less 0 + 200 of costs; the rate of 19 typed above then makes the
    // tax 760.
    EXPECT_EQ(amount(pit.get(), 26), zl(4000));
    EXPECT_EQ(amount(pit.get(), 31), zl(760));
    EXPECT_EQ(amount(pit.get(), 1032), zl(200));
    // 800 × 760 / 4 000
    EXPECT_EQ(amount(pit.get(), 32), zl(152));
    // The credit is capped at 152 although 200 was paid abroad, so 760 − 152 = 608 remains.
    EXPECT_EQ(amount(pit.get(), 34), zl(608));
    auto count = own(pit->FindItem(uint16_t{62}));
    ASSERT_TRUE(count);
    EXPECT_EQ(count->GetAsInt(), 1);
}

TEST_F(FlatAndLumpSumExports, PIT39CreditsTheTaxOfItsPITZG) {
    auto set = engine().newSet(rrPodatnika);
    auto pit = own(set->GetPIT39(kogo_podatnika, 1));
    ASSERT_TRUE(pit);
    type(pit.get(), 1020, u"50000,00");
    auto zg = own(pit->GetDataTransferPITZG(0, 1));
    ASSERT_TRUE(zg);
    // The return's own 50 000 and these 50 000 make the 100 000 expected in field 20; the costs of
    // 20 000 come from the annex alone.
    type(zg.get(), 1033, u"50000,00");
    type(zg.get(), 2033, u"20000,00");
    type(zg.get(), 34, u"9000,00");
    set->Calculate();

    EXPECT_EQ(amount(pit.get(), 20), zl(100000));
    EXPECT_EQ(amount(pit.get(), 21), zl(20000));
    EXPECT_EQ(amount(pit.get(), 23), zl(80000));
    // 19% of 80 000. Unlike in the PIT-38 test, no rate is typed here.
    EXPECT_EQ(amount(pit.get(), 27), zl(15200));
    // 30 000 of foreign income in 80 000, of a tax of 15 200.
    EXPECT_EQ(amount(pit.get(), 28), zl(5700));
    // 9 000 was paid abroad but just 5 700 may be credited: 15 200 − 5 700 = 9 500.
    EXPECT_EQ(amount(pit.get(), 29), zl(9500));
}

// The paired difference paths hold the same two amounts in opposite order, so swapped numbers
// would be easy to miss without both. The lookup needs a path and no set, and an index such as [2]
// may be part of that path.
TEST_F(FlatAndLumpSumExports, DifferencesOfTheFlatTaxBlocksHaveTheirPrintedNumbers) {
    const struct {
        const char16_t* path;
        // A text, because answers such as 40a, 33b and 23.A are not plain numbers.
        const char16_t* number;
    } cases[] = {
        {u"PIT38.PIT38_RoznicaPomZryczPodAPodZaplZaGranica.Kwota", u"40"},
        {u"PIT38.PIT38_RoznicaPomPodZaplZaGranicaAZryczPod.Kwota", u"41"},
        {u"PIT39.PIT39_RoznicaPomZryczPodAPodZaplZaGranica.Kwota", u"34"},
        {u"PIT39.PIT39_RoznicaPomPodZaplZaGranicaAZryczPod.Kwota", u"35"},
        {u"PIT36L.PIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica.Kwota", u"56"},
        {u"PIT36L.PIT36L_RoznicaPomPodZaplZaGranicaAZryczPodatkiem.Kwota", u"57"},
        {u"PIT28.PIT28_Zaliczka12.Kwota", u"133"},
        {u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_Przych30."
         u"PIT28B_pp1Przych30Polska.Kwota",
         u"40a"},
        {u"PIT36L.PIT36L_StratyZLatUbieglych_zrodla.Tekst", u"23.A"},
        {u"PITZ.PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy.PITZ_"
         u"LaczneKosztyArt44Ust7f.PITZ_ppZagrLaczneKosztyArt44Ust7f.Kwota",
         u"33b"},
    };
    for (const auto& c : cases) {
        // Names the failing path in the test output; copying it char by char works because these
        // paths are plain ASCII.
        SCOPED_TRACE(std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path)));
        EXPECT_EQ(number(c.path), c.number);
    }
}

// Amounts go into the fields numbered above 1000, while each note must quote the printed position.
// Those positions, 40, 34 and 57, are the ones the path lookup answers for the same differences in
// the test above.
TEST_F(FlatAndLumpSumExports, NotesOfTheFootnotesNameThePrintedPositions) {
    auto set = engine().newSet(rrPodatnika);
    set->SetCheckAllErrors(1);
    auto pit38 = own(set->GetPIT38(kogo_podatnika, 1));
    auto pit39 = own(set->GetPIT39(kogo_podatnika, 1));
    auto pit36l = own(set->GetPIT36L(kogo_podatnika, 1));
    ASSERT_TRUE(pit38);
    ASSERT_TRUE(pit39);
    ASSERT_TRUE(pit36l);
    type(pit38.get(), 1037, u"100,55");
    type(pit39.get(), 1031, u"100,55");
    type(pit36l.get(), 1053, u"100,55");
    // Three different amounts on the PIT-36L show which one reaches position 57: the 10,25 of
    // field 1055, not 100,55, 150,00 or their difference of 49,45.
    type(pit36l.get(), 1054, u"150,00");
    type(pit36l.get(), 1055, u"10,25");
    set->Calculate();

    // Position 40 was not typed, so its amount and the note exist only after Calculate has run.
    EXPECT_EQ(amount(pit38.get(), 40), zl(100, 55));
    EXPECT_EQ(text(pit38.get(), u"61"), u"Kwotę w poz. 40 obliczono z zastosowaniem przypisu 5).");
    EXPECT_EQ(amount(pit39.get(), 34), zl(100, 55));
    EXPECT_EQ(text(pit39.get(), u"55"), u"Kwotę w poz. 34 obliczono z zastosowaniem przypisu 3).");
    EXPECT_EQ(amount(pit36l.get(), 57), zl(10, 25));
    EXPECT_EQ(text(pit36l.get(), u"101"),
              u"Kwotę w poz. 57 obliczono z zastosowaniem przypisu 4).");
}

} // namespace
