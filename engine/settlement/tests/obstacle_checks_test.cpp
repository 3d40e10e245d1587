// The obstacle text of a conversion, path by path.

#include "SettlementFixture.h"

#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoChildReliefChoices.h"
#include "engine/forms/pito/PitoTaxDeductions.h"

namespace vimo::settlement::test {
namespace {

// Puts a few forms or one ticked box into a fresh settlement set and compares the obstacle text
// for a target kind character by character. Check returns that text, CheckConversion gives a
// verdict and writes the text to its last argument, and Convert shows that no set is made when
// there is nothing to convert. The text is this header, the target's wording with a colon, then
// one line per condition, opened by CRLF and a dash, with commas between the lines and a full stop
// at the end.
const std::u16string kHeader = u"W rozliczeniu występują dane uniemożliwiające rozliczenie ";

TEST(ObstacleChecks, JointSetWithSpouseFormAgainstTaxpayerAlone) {
    auto set = NewSet(rrMalzonkowRazem);
    ComPtr<IDataTransferPIT11> pit11 =
        ComPtr<IDataTransferPIT11>::attach(set->GetPIT11(kogo_malzonka, 0, 1));
    ASSERT_TRUE(pit11);
    EXPECT_EQ(Check(set, rrPodatnika), kHeader + u"indywidualne:\r\n - formularze małżonka.");
    std::u16string text;
    EXPECT_FALSE(CheckConversion(set.get(), rrPodatnika, text));
    EXPECT_EQ(text, kHeader + u"indywidualne:\r\n - formularze małżonka.");
    // Without the strict checks a joint set may always lose its spouse.
    EXPECT_EQ(Check(set, rrPodatnika, false), u"");
}

TEST(ObstacleChecks, TaxpayerAloneToJointListsEachConditionOnceInOrder) {
    auto set = NewSet(rrPodatnika);
    ASSERT_NE(Impl(set)->getSingle(FormKind::PIT36L, 0, true), nullptr);
    // PIT-16A is made before PIT-28/B, yet the text names it last: the lines follow the order of
    // the conditions, not the order in which the forms were made.
    ASSERT_NE(Impl(set)->getSingle(FormKind::PIT16A, 0, true), nullptr);
    auto* pit28 =
        dynamic_cast<TDataTransferPITForm*>(Impl(set)->getSingle(FormKind::PIT28, 0, true));
    ASSERT_NE(pit28, nullptr);
    // Only the annex counts as an obstacle here; the PIT-28 that carries it gets no line of its
    // own.
    ASSERT_NE(pit28->annex(FormKind::PIT28B, -1, 0, true), nullptr);
    EXPECT_EQ(Check(set, rrMalzonkowRazem),
              kHeader + u"wspólne małżonków:\r\n - formularz PIT-36L,\r\n - załącznik(i) "
                        u"PIT-28/B,\r\n - formularz PIT-16A.");
}

TEST(ObstacleChecks, TwoFlatTaxReturnsOfSeparateSpousesGiveOneLine) {
    auto set = NewSet(rrMalzonkowOsobno);
    ASSERT_NE(Impl(set)->getSingle(FormKind::PIT36L, 0, true), nullptr);
    ASSERT_NE(Impl(set)->getSingle(FormKind::PIT36L, 1, true), nullptr);
    // The forms at 0 and 1 share one line, and the wording changes to "formularz(-e)"; a lone
    // PIT-36L reads "formularz PIT-36L".
    EXPECT_EQ(Check(set, rrMalzonkowRazem),
              kHeader + u"wspólne małżonków:\r\n - formularz(-e) PIT-36L.");
}

TEST(ObstacleChecks, SeparateSetWithSingleParentMarkIsReportedForEveryTarget) {
    auto set = NewSet(rrMalzonkowOsobno);
    TDataTransferPITForm* w = ScaleWrapper(set, 0, false);
    ASSERT_NE(w, nullptr);
    auto* pito = dynamic_cast<pito::TPITO*>(Calc(w->annex(FormKind::PITO, -1, 0, true)));
    ASSERT_NE(pito, nullptr);
    pito->OdliczeniaOdPodatku->pp3UlgaNaDzieci->Pod->DochodOsNiePozostajacejWZwiazku->Check();
    const std::u16string line =
        u"\r\n - zaznaczono poz. os. niebędącej w związku małż., (także przez część roku) nie "
        u"przekracza kwoty 56 tys. zł.";
    EXPECT_EQ(Check(set, rrPodatnika), kHeader + u"indywidualne:" + line);
    // Target equals source here, yet the mark is still reported, whereas a taxpayer-alone set
    // checked against its own kind gives an empty text.
    EXPECT_EQ(Check(set, rrMalzonkowOsobno), kHeader + u"osobne małżonków:" + line);
    std::u16string text;
    EXPECT_FALSE(CheckConversion(set.get(), rrMalzonkowOsobno, text));
}

TEST(ObstacleChecks, NothingToReportAndNoSetForEqualOrUndefinedKinds) {
    auto set = NewSet(rrPodatnika);
    ASSERT_NE(Impl(set)->getSingle(FormKind::PIT36L, 0, true), nullptr);
    // Starts non-empty so that the empty text below proves the check clears its argument.
    std::u16string text = u"x";
    EXPECT_TRUE(CheckConversion(set.get(), rrPodatnika, text));
    EXPECT_EQ(text, u"");
    EXPECT_TRUE(CheckConversion(set.get(), rrUndefined, text));
    EXPECT_EQ(text, u"");
    EXPECT_FALSE(Convert(set, rrPodatnika));
    EXPECT_FALSE(Convert(set, rrUndefined));

    auto undefined = NewSet(rrUndefined);
    Impl(undefined)->setRodzajRozliczenia(rrUndefined);
    // The undefined kind is checked only if the setter kept it; a set that reports another kind
    // skips this block.
    if (Impl(undefined)->getRodzajRozliczenia() == rrUndefined) {
        EXPECT_TRUE(CheckConversion(undefined.get(), rrMalzonkowRazem, text));
        EXPECT_EQ(text, u"");
        EXPECT_FALSE(Convert(undefined, rrMalzonkowRazem));
    }
}

// Forms the target set refuses are reported on every path that leaves them behind.
TEST(ObstacleChecks, FormsRefusedBySingleParentAndJointSetsAreReported) {
    auto alone = NewSet(rrPodatnika);
    ASSERT_NE(Impl(alone)->getSingle(FormKind::PIT16A, 0, true), nullptr);
    EXPECT_EQ(Check(alone, rrOsobySamotnieWychowujacejDziecko),
              kHeader + u"jako osoba samotnie wychowująca dzieci:\r\n - formularz PIT-16A.");

    auto separate = NewSet(rrMalzonkowOsobno);
    ASSERT_NE(Impl(separate)->getSingle(FormKind::PIT16A, 1, true), nullptr);
    EXPECT_EQ(Check(separate, rrMalzonkowRazem),
              kHeader + u"wspólne małżonków:\r\n - formularz PIT-16A.");
    // PIT-16A is still at 1, so with PIT-19A added at 0 the single-parent target names only
    // PIT-19A and covers PIT-16A by the line on the spouse's forms.
    ASSERT_NE(Impl(separate)->getSingle(FormKind::PIT19A, 0, true), nullptr);
    EXPECT_EQ(Check(separate, rrOsobySamotnieWychowujacejDziecko),
              kHeader + u"jako osoba samotnie wychowująca dzieci:\r\n - formularz PIT-19A,\r\n - "
                        u"formularze małżonka.");
}

} // namespace
} // namespace vimo::settlement::test
