// The PIT/O map registered on the real annex.

#include "MappedForm.h"

#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pito/tests/pito_fixture.h"

namespace vimo::transfer::maps::test {
namespace {

using pito::TPITORodzajZeznania;

struct PITOMap : ::testing::Test {
    pito::test::Zeznanie z{TPITORodzajZeznania::PIT37};
    MappedForm m{z.annex};

    // The positions the annex holds today; the others wait for its tax part.
    void SetUp() override {
        m.registerWith([&](TDataTransferForm& f) {
            RunFieldMap(PITOFieldMap(), *z.annex, f, {}, MissingFields::Skip);
        });
    }
};

TEST_F(PITOMap, RehabilitationSubfieldsSkipTheLetterQAndEndWithTheWhole) {
    TDataTransferItem* i19 = m.item(19);
    ASSERT_NE(i19, nullptr);
    std::vector<std::u16string> expected;
    for (int k = 1; k <= 16; ++k)
        expected.push_back(utf8ToUtf16(std::to_string(19 + 1000 * k)));
    expected.push_back(u"18019");
    expected.push_back(u"19");
    EXPECT_EQ(m.subSymbols(i19), expected);
    EXPECT_EQ(m.item(u"17019"), nullptr);
    EXPECT_EQ(m.item(18019)->getUserSymbol(), u"19r");
    EXPECT_EQ(m.nodeOf(m.item(18019)), z.col(1)->Rehabilitacyjne->Kwota());
    EXPECT_EQ(m.nodeOf(m.item(1020)), z.col(2)->Rehabilitacyjne->Kwota()->Leki[0]);
}

TEST_F(PITOMap, DoneesNumberTheirBlocksByTwentyWithoutPositionThree) {
    TDataTransferItem* i81 = m.item(81);
    ASSERT_NE(i81, nullptr);
    EXPECT_EQ(i81->getUserSymbol(), u"D.2.11");
    EXPECT_EQ(m.item(3081)->getUserSymbol(), u"D.2.11c");
    EXPECT_EQ(m.item(3081)->ParentItem(), i81);
    EXPECT_EQ(m.item(95)->getUserSymbol(), u"D.3.05");
    EXPECT_EQ(m.item(4141)->getUserSymbol(), u"D.5.11d");
    for (uint16_t absent : {53, 73, 93, 113, 133}) {
        SCOPED_TRACE(absent);
        EXPECT_EQ(m.item(absent), nullptr);
    }
    // Donee 2's spouse amount is the spouse's column of the second donee.
    auto* donee2 = z.annex->Obdarowani[1];
    EXPECT_EQ(m.nodeOf(i81), donee2->KwotaDarowiznyMalzonkow->Kolumna2->KwotaDarowizny);
}

TEST_F(PITOMap, IdentificationAndSpouseSwitch) {
    EXPECT_EQ(m.item(u"301_1")->getUserSymbol(), u"skr.1/1");
    EXPECT_NE(dynamic_cast<TDataTransferBits*>(m.item(u"301")), nullptr);
    TDataTransferItem* i8 = m.item(8);
    EXPECT_EQ(m.subSymbols(i8), (std::vector<std::u16string>{u"1008"}));
    EXPECT_EQ(m.item(1008)->getUserSymbol(), u"8a");
    // Every amount with parts lists itself last; the totals have none.
    EXPECT_EQ(m.subSymbols(m.item(11)), (std::vector<std::u16string>{u"1011", u"11"}));
    EXPECT_EQ(m.item(34)->subfieldCount(), 0);
    EXPECT_EQ(m.item(3)->getAnalytic(), u"PITO.Rok.Rok");
}

// The map is complete: a row whose field the annex does not hold fails it.
TEST_F(PITOMap, WholeMapOnTheAnnex) {
    EXPECT_EQ(UnresolvedRows(PITOFieldMap(), *z.annex), std::vector<std::u16string>{});
    MappedForm strict{z.annex};
    EXPECT_NO_THROW(strict.registerWith([&](TDataTransferForm& f) {
        RunFieldMap(PITOFieldMap(), *z.annex, f, {}, MissingFields::Fail);
    }));
    EXPECT_EQ(strict.form->itemCount(), m.form->itemCount());
}

// The positions of the deductions from tax and the children's months.
TEST_F(PITOMap, ChildMonthsAndChildReliefDefaults) {
    const auto missing = UnresolvedRows(PITOFieldMap(), *z.annex);
    if (!missing.empty())
        FAIL() << missing.size() << " positions of the map are not on the annex, first "
               << utf16ToUtf8(missing.front());
    for (int k = 1; k <= 12; ++k) {
        TDataTransferItem* bit = m.item(u"177_" + utf8ToUtf16(std::to_string(k)));
        ASSERT_NE(bit, nullptr);
        EXPECT_EQ(bit->getUserSymbol(), u"E.3.5a");
    }
    EXPECT_EQ(m.item(1179)->getUserSymbol(), u"E.3.7a");
    EXPECT_EQ(m.subSymbols(m.item(1041)).size(), 0u);
    EXPECT_NE(m.item(u"1041_3"), nullptr);
    EXPECT_NE(m.item(u"3042_3"), nullptr);
}

} // namespace
} // namespace vimo::transfer::maps::test

namespace vimo::transfer::maps::test {
namespace {

// 1041_2 starts True on a PIT/O of a PIT-36 or PIT-37, 1042_2 only in joint settlement; on a
// PIT/O of a PIT-28 neither does.
TEST(PITOMapDefaults, ChildReliefComputedByTheProgramDependsOnReturnAndSettlement) {
    struct Case {
        MapContext context;
        bool pod, mal;
    };
    const Case cases[] = {
        {{false, false}, true, false}, {{true, false}, true, true}, {{true, true}, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.context.joint << c.context.underPIT28);
        pito::test::Zeznanie z{pito::TPITORodzajZeznania::PIT37};
        if (!UnresolvedRows(PITOFieldMap(), *z.annex).empty())
            FAIL() << "the annex does not hold every position of the map";
        MappedForm m{z.annex};
        m.registerWith(
            [&](TDataTransferForm& f) { RunFieldMap(PITOFieldMap(), *z.annex, f, c.context); });
        EXPECT_EQ(m.item(u"1041_2")->getAsBool(), c.pod);
        EXPECT_EQ(m.item(u"1042_2")->getAsBool(), c.mal);
    }
}

} // namespace
} // namespace vimo::transfer::maps::test
