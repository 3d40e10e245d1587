/*
 * Checks the PIT-28/B annex through a complete form set: data is typed into a partnership block,
 * the whole set is calculated, and the result is read from the block, from the annex totals or
 * from the PIT-28 above. Covered are the rounding of shares, empty input, the limits of the share,
 * who may add an annex, the annex count and the messages for missing data. Rules with several
 * cases run from tables, with a fresh set for each case so that no value carries over.
 */
#include "engine/core/ZestawFormularzy.h"
#include "engine/core/tests/test_tree.h"
#include "engine/forms/pit28/PIT28.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace vimo;
using vimo::test::HasMessage;

namespace {

// Turns whole grosze into an Amount without floating point, so expected values are exact: 3 is
// 0.03, or raw 300 in units of 0.0001.
Amount Gr(int64_t AGrosze) {
    return Amount::fromRaw(AGrosze * (Amount::kScale / 100));
}

// Owns a form set with one PIT-28 in it. pit is a plain pointer into that set, so it and all nodes
// reached from it are valid only while this object lives.
struct Zestaw {
    explicit Zestaw(TEnumRodzajRozliczenia AKind = TEnumRodzajRozliczenia::rroPodatnika)
        : set(NewRoot<TZestawFormularzy>(AKind)) {
        pit = set->AddForm<TPIT28>(kdPod);
    }
    void Run() { set->GlobalSettings()->PerformCalculations(); }
    NodePtr<TZestawFormularzy> set;
    TPIT28* pit = nullptr;
};

using Blok = TPIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki;

// Rounding happens twice, first to 0.0001 and then to the grosz, and the first step can decide the
// second. A share of 0.004995 becomes 0.0050 and ends as 0.01, but when cut it becomes 0.0049 and
// ends as 0.00.
TEST(PIT28BAnnexTest, TaxpayersPartRoundsToTheUnitThenToTheGrosz) {
    struct Case {
        const char* name;
        Extended share;
        size_t rate; // 0 = 3,0 % ... 3 = 10 %
        size_t part;
        int64_t grosze;
        std::optional<int64_t> expected;
    };
    // The three cases with 16.65 % use the same amount and rate and differ only in the part, which
    // shows that the cut belongs to a single part of the 10 % row.
    const Case cases[] = {
        {"50 % of 1000,01 -> 500,005 -> 500,01", 50, 0, pp1Polska, 100001, 50001},
        {"10 % abroad: 0,004995 rounds to 0,0050", 16.65L, 3, pp1Zagranica, 3, 1},
        {"10 % Poland not exempt: cut to 0,0049", 16.65L, 3, pp1Polska, 3, 0},
        {"10 % Poland exempt rounds", 16.65L, 3, pp2Polska, 3, 1},
        {"a negative share stores 0", -10, 1, pp1Polska, 10000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zestaw z;
        TPIT28B* b = z.pit->PIT28_Vimo28B->AddPIT28B();
        Blok* blok = b->PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki1;
        blok->PIT28B_Udzial->SetValue(c.share);
        blok->PIT28B_Przych[c.rate].czesci[c.part]->SetValue(Gr(c.grosze));
        z.Run();
        TKwota2Nieujemna* mine = blok->PIT28B_PrzychPodatnikaStawki[c.rate].czesci[c.part];
        // Comes before the comparison because some cases expect 0, and a stored 0 must be told
        // apart from a field that was never calculated.
        ASSERT_FALSE(mine->Empty());
        EXPECT_EQ(mine->Value(), Gr(*c.expected));
        auto* total = b->PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki
                          ->PIT28B_RazemPrzychPodatnika[c.rate]
                          .czesci[c.part];
        // The second block is empty, so the total over both must equal the share of the first.
        EXPECT_EQ(total->Value(), Gr(*c.expected));
    }
}

TEST(PIT28BAnnexTest, PartnershipRevenueAndTheTaxpayersShareOfIt) {
    Zestaw z;
    TPIT28B* b = z.pit->PIT28_Vimo28B->AddPIT28B();
    Blok* blok = b->PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki1;
    blok->PIT28B_Udzial->SetValue(50);
    blok->PIT28B_Przych[0].czesci[pp1Polska]->SetValue(Gr(100001));
    z.Run();
    EXPECT_EQ(blok->PIT28B_PrzychSP->Value(), Gr(100001));
    // Half of 1000.01 is 500.005, which is stored as 500.01.
    EXPECT_EQ(blok->PIT28B_PrzychPodatnika->Value(), Gr(50001));
}

// Guards the difference between no data and zero: with nothing typed, neither the annex totals nor
// the return's partnership revenue may turn into 0.
TEST(PIT28BAnnexTest, EmptyBlocksLeaveEveryTotalEmpty) {
    Zestaw z;
    TPIT28B* b = z.pit->PIT28_Vimo28B->AddPIT28B();
    z.Run();
    auto* razem = b->PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki;
    for (size_t r = 0; r < kPIT28BStawki; ++r) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(razem->PIT28B_RazemPrzychPodatnika[r].wiersz->Empty());
        EXPECT_TRUE(razem->PIT28B_RazemPrzychPodatnikaart17[r].wiersz->Empty());
    }
    EXPECT_TRUE(z.pit->PIT28_OgolemPrzychodSP->Empty());
}

TEST(PIT28BAnnexTest, ShareAboveOneHundredIsReported) {
    const std::u16string text = u16("Wpisany procent udziału przekracza 100.");
    // The pair sits on the limit itself: exactly 100 passes, and one ten-thousandth more must
    // survive storage and be reported.
    for (const Extended share : {100.0L, 100.0001L}) {
        SCOPED_TRACE(static_cast<double>(share));
        Zestaw z;
        Blok* blok = z.pit->PIT28_Vimo28B->AddPIT28B()
                         ->PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki1;
        blok->PIT28B_Udzial->SetValue(share);
        z.Run();
        EXPECT_EQ(HasMessage(*blok->PIT28B_Udzial, text, errMid), share > 100);
    }
}

TEST(PIT28BAnnexTest, OnlyATaxpayerAloneOrSpousesSeparatelyMayAddIt) {
    struct Case {
        TEnumRodzajRozliczenia kind;
        bool added;
    };
    const Case cases[] = {
        {TEnumRodzajRozliczenia::rroPodatnika, true},
        {TEnumRodzajRozliczenia::rroMalzonkowOsobno, true},
        {TEnumRodzajRozliczenia::rroOsobySamotnieWychowujacejDziecko, false},
        {TEnumRodzajRozliczenia::rroMalzonkowRazem, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Zestaw z(c.kind);
        TVimo28B* list = z.pit->PIT28_Vimo28B;
        TPIT28B* b = list->AddPIT28B();
        EXPECT_EQ(b != nullptr, c.added);
        // A refusal has to show in three ways at once: a null result, error 2 with its text, and a
        // list that has not grown.
        EXPECT_EQ(list->LastError(), c.added ? 0 : 2);
        EXPECT_EQ(list->LastErrorMessage(),
                  c.added ? u"" : u"Niedozwolone przy danym rodzaju rozliczenia");
        EXPECT_EQ(list->Count(), c.added ? 1 : 0);
    }
}

TEST(PIT28BAnnexTest, EachAnnexCountsTheEnabledAnnexesOfItsList) {
    Zestaw z;
    TVimo28B* list = z.pit->PIT28_Vimo28B;
    TPIT28B* a = list->AddPIT28B();
    TPIT28B* b = list->AddPIT28B();
    TPIT28B* c = list->AddPIT28B();
    // The disabled annex stays in the list but must drop out of the count, so three annexes give
    // 2, in the annexes and in the return alike.
    c->SetEnabled(false);
    z.Run();
    EXPECT_EQ(a->PIT28B_LiczbaSklZalacznikowPIT28B->Value(), 2);
    EXPECT_EQ(b->PIT28B_LiczbaSklZalacznikowPIT28B->Value(), 2);
    EXPECT_EQ(z.pit->PIT28_IloscPIT28B->Value(), 2);

    // A typed 3 now disagrees with the two enabled annexes, and the next run must report the
    // difference.
    a->PIT28B_LiczbaSklZalacznikowPIT28B->SetValue(3);
    z.Run();
    EXPECT_TRUE(HasMessage(*a->PIT28B_LiczbaSklZalacznikowPIT28B,
                           u16("Podano liczbę składanych załączników PIT-28/B niezgodną z "
                               "ilością faktycznie załączonych."),
                           errHigh));
}

// A name alone marks the partnership as used, so NIP, share and revenue are all missing. The first
// run shows that the NIP is not asked for until all errors are switched on.
TEST(PIT28BAnnexTest, ABlockWithOnlyTheNameAsksForTheRestWithAllErrors) {
    Zestaw z;
    Blok* blok = z.pit->PIT28_Vimo28B->AddPIT28B()
                     ->PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki1;
    blok->PIT28B_NazwaSpolki->SetValue(u"Spółka");
    z.Run();
    EXPECT_EQ(blok->PIT28B_NIPSP->ErrorCount(), 0);
    z.set->SetCheckAllErrors(true);
    z.Run();
    EXPECT_TRUE(HasMessage(*blok->PIT28B_NIPSP,
                           u16("Nie podano identyfikatora podatkowego NIP spółki."), errLow));
    EXPECT_TRUE(HasMessage(*blok->PIT28B_Udzial,
                           u16("Nie podano udziału podatnika w przychodach spółki."), errLow));
    // Revenue has no single input field, so its message is expected on the first part of the first
    // rate.
    EXPECT_TRUE(HasMessage(*blok->PIT28B_Przych[0].czesci[pp1Polska],
                           u16("Nie podano przychodu spółki opodatkowanego wg poszczególnych "
                               "stawek."),
                           errLow));
}

} // namespace
