// The business and foreign-income annexes on their generated layouts under a PIT-36: each
// navigation key the module lists has its resource, and the order walks the parts it names.

#include "desktop/calc/modules/ModuleClasses.h"
#include "desktop/calc/modules/tests/ModuleFixture.h"

namespace vimo::calc::test {
namespace {

using namespace vimo::calc::modules;

bool contains(const std::vector<std::u16string>& v, std::u16string_view s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

class AnnexLayouts : public ModulesTest {
protected:
    // The navigation order of a bound annex, with no missing-resource message on the way.
    std::vector<std::u16string> OrderOf(TPolaFormulVimoCalc* c) {
        EXPECT_NE(c->MainForm(), nullptr);
        ui.messages.clear();
        c->ZmianaKolPoruszania();
        for (const std::u16string& m : ui.messages)
            ADD_FAILURE() << utf16ToUtf8(m);
        return c->LastKolPor();
    }
};

TEST_F(AnnexLayouts, PitzgOfAPit36WalksItsIdentificationAndThePit36Part) {
    auto* pit36 = Open("PIT36_23", u"PIT36_23");
    auto* zg = Open<TPolaFormulPITZG_5B>("PITZG_5B", u"PITZG_Z1", pit36);
    ASSERT_NE(zg, nullptr);
    const std::vector<std::u16string> order = OrderOf(zg);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), u"1");
    for (const char16_t* nr : {u"101", u"6", u"8", u"17", u"28"})
        EXPECT_TRUE(contains(order, nr)) << utf16ToUtf8(nr);
    // The parts of the PIT-36L, PIT-38 and PIT-39 belong to other returns' keys.
    for (const char16_t* nr : {u"29", u"31", u"34"})
        EXPECT_FALSE(contains(order, nr)) << utf16ToUtf8(nr);
}

TEST_F(AnnexLayouts, PitdsWalksEveryPositionInReadingOrder) {
    auto* pit36 = Open("PIT36_23", u"PIT36_23");
    auto* ds = Open<TPolaFormulPITDS_1>("PITDS_1", u"PITDS_Z1", pit36);
    ASSERT_NE(ds, nullptr);
    const std::vector<std::u16string> order = OrderOf(ds);
    ASSERT_EQ(order.size(), 64u);
    EXPECT_EQ(order.front(), u"1");
    EXPECT_EQ(order[6], u"7");
    EXPECT_EQ(order.back(), u"108");
}

TEST_F(AnnexLayouts, OnlyThePersonsFirstPitbrWalksTheCostsAndTheKindOfResearch) {
    auto* pit36 = Open("PIT36_23", u"PIT36_23");
    // A return takes a PIT/BR only once it has a PIT/B.
    auto* b = Open<TPolaFormulVimoCalc>("PITB_14A", u"PITB_Z1", pit36);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->MainForm(), nullptr);
    auto* first = Open<TPolaFormulPITBR_1>("PITBR_1", u"PITBR_Z1", pit36);
    auto* second = Open<TPolaFormulPITBR_1>("PITBR_1", u"PITBR_Z2", pit36);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const std::vector<std::u16string> one = OrderOf(first);
    const std::vector<std::u16string> two = OrderOf(second);
    for (const char16_t* nr : {u"1", u"7", u"18", u"21", u"22", u"72"})
        EXPECT_TRUE(contains(one, nr)) << utf16ToUtf8(nr);
    for (const char16_t* nr : {u"1", u"22", u"72"})
        EXPECT_TRUE(contains(two, nr)) << utf16ToUtf8(nr);
    for (const char16_t* nr : {u"7", u"18", u"21"})
        EXPECT_FALSE(contains(two, nr)) << utf16ToUtf8(nr);
}

TEST_F(AnnexLayouts, PitzWalksThePitbAmountsOnlyUnderAPit36) {
    auto* pit36 = Open("PIT36_23", u"PIT36_23");
    auto* z36 = Open<TPolaFormulPITZ_6A>("PITZ_6A", u"PITZ", pit36);
    ASSERT_NE(z36, nullptr);
    const std::vector<std::u16string> under36 = OrderOf(z36);
    for (const char16_t* nr : {u"1", u"6", u"22", u"23", u"26", u"27", u"35"})
        EXPECT_TRUE(contains(under36, nr)) << utf16ToUtf8(nr);
    EXPECT_EQ(under36.size(), 35u);

    // A PIT-36L has no PIT/B: its PIT/Z leaves the amounts taken from one out.
    auto* pit36l = OpenSmall(u"P36L_12", u"P36L_12", {1});
    auto* z36l = Open<TPolaFormulPITZ_6A>("PITZ_6A", u"PITZ_Z1", pit36l);
    ASSERT_NE(z36l, nullptr);
    const std::vector<std::u16string> under36l = OrderOf(z36l);
    for (const char16_t* nr : {u"1", u"22", u"27", u"35"})
        EXPECT_TRUE(contains(under36l, nr)) << utf16ToUtf8(nr);
    for (const char16_t* nr : {u"23", u"24", u"25", u"26"})
        EXPECT_FALSE(contains(under36l, nr)) << utf16ToUtf8(nr);
}

TEST_F(AnnexLayouts, PitmAndPit28AnnexesWalkEveryPositionInReadingOrder) {
    auto* pit36 = Open("PIT36_23", u"PIT36_23");
    auto* m = Open<TPolaFormulPITM_7A>("PITM_7A", u"PITM_Z1", pit36);
    ASSERT_NE(m, nullptr);
    const std::vector<std::u16string> pitm = OrderOf(m);
    ASSERT_EQ(pitm.size(), 55u);
    EXPECT_EQ(pitm.front(), u"1");
    EXPECT_EQ(pitm[1], u"101");
    EXPECT_EQ(pitm.back(), u"53");

    auto* pit28 = OpenSmall(u"P28_19A", u"P28_19A", {1});
    auto* a = Open<TPolaformulP28A_16A>("P28A_16A", u"PIT28A_Z1", pit28);
    ASSERT_NE(a, nullptr);
    const std::vector<std::u16string> p28a = OrderOf(a);
    ASSERT_EQ(p28a.size(), 24u);
    EXPECT_EQ(p28a.back(), u"22");
    auto* b = Open<TPolaformulP28B_14>("P28B_14", u"PIT28B_Z1", pit28);
    ASSERT_NE(b, nullptr);
    const std::vector<std::u16string> p28b = OrderOf(b);
    ASSERT_EQ(p28b.size(), 76u);
    // Position 6, the count of annexes, stands in the heading beside the year.
    EXPECT_EQ(p28b[2], u"6");
    EXPECT_EQ(p28b.back(), u"76");
}

} // namespace
} // namespace vimo::calc::test
