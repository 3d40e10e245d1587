// The maps of PIT-11, PIT-R, PIT-40A/11A and PIT-8C registered on the real forms.

#include "MappedForm.h"

#include "engine/core/ZestawFormularzy.h"
#include "engine/core/tests/test_tree.h"
#include "engine/forms/pit11/PIT11.h"
#include "engine/forms/pit40a11a/PIT40A11A.h"
#include "engine/forms/pit8c/PIT8C.h"
#include "engine/forms/pitr/PITR.h"

namespace vimo::transfer::maps::test {
namespace {

struct InfoReturns : ::testing::Test {
    NodePtr<TZestawFormularzy> calcSet = NewRoot<TZestawFormularzy>(rroPodatnika);
};

TEST_F(InfoReturns, EveryEntryOfEachMapFindsItsNodeOnTheRealForm) {
    struct Case {
        const char* name;
        const FieldMap& (*map)();
        TFormularz* form;
        int items; // entries and subfields; a bit set made by a bit is one item more
    };
    const Case cases[] = {
        {"PIT-11", PIT11FieldMap, calcSet->AddForm<TPIT11>(kdPod), 108},
        {"PIT-R", PITRFieldMap, calcSet->AddForm<TPITR>(kdPod), 57},
        {"PIT-40A/11A", PIT40A11AFieldMap, calcSet->AddForm<TPIT40A11A>(kdPod), 25},
        {"PIT-8C", PIT8CFieldMap, calcSet->AddForm<TPIT8C>(kdPod), 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UnresolvedRows(c.map(), *c.form), std::vector<std::u16string>{});
        MappedForm m(c.form);
        m.registerWith([&](TDataTransferForm& f) { RunFieldMap(c.map(), *c.form, f, {}); });
        // Each map's crossing-out boxes and other bits without a choice of their own make
        // bit-set items besides the entries.
        EXPECT_GE(m.form->itemCount(), c.items);
    }
}

TEST_F(InfoReturns, PITRMonthsFollowEachOtherAndTheCrossingOutBoxesAreTwoSets) {
    auto* pitr = calcSet->AddForm<TPITR>(kdPod);
    MappedForm m(pitr);
    m.registerWith([&](TDataTransferForm& f) { RegisterPITRItems(*pitr, f); });

    EXPECT_EQ(m.nodeOf(m.item(12)), pitr->InforKwWyplMiesiacami[0]->KwWyplaconaKraj);
    EXPECT_EQ(m.nodeOf(m.item(15)), pitr->InforKwWyplMiesiacami[0]->KwPoOdliczKwWolnychKraj);
    EXPECT_EQ(m.nodeOf(m.item(56)), pitr->InforKwWyplMiesiacami[11]->KwWyplaconaKraj);
    EXPECT_EQ(m.nodeOf(m.item(59)), pitr->InforKwWyplMiesiacami[11]->KwPoOdliczKwWolnychKraj);
    EXPECT_EQ(m.nodeOf(m.item(60)), pitr->RazemKwPoOdliczKwWolnychKraj);

    // "201_1" and "202_2": the digits after "_" do not count, so two sets of one bit each.
    auto* s201 = dynamic_cast<TDataTransferBits*>(m.item(u"201"));
    auto* s202 = dynamic_cast<TDataTransferBits*>(m.item(u"202"));
    ASSERT_NE(s201, nullptr);
    ASSERT_NE(s202, nullptr);
    EXPECT_EQ(m.item(u"201_1")->getUserSymbol(), u"(skr.8/1)");
    EXPECT_EQ(m.item(u"202_2")->getUserSymbol(), u"(skr.8/2)");
    EXPECT_EQ(m.nodeOf(m.item(u"202_2")), pitr->DaneIdentOsFiz->SkresleniePESEL);
    // 7 has no user symbol of its own on PIT-R.
    EXPECT_EQ(m.item(7)->getUserSymbol(), u"7");
}

TEST_F(InfoReturns, PIT8CChoiceSubfieldIsTheChoiceFieldAndItsBitsItsItems) {
    auto* pit8c = calcSet->AddForm<TPIT8C>(kdPod);
    MappedForm m(pit8c);
    m.registerWith([&](TDataTransferForm& f) { RegisterPIT8CItems(*pit8c, f); });

    auto* choice = pit8c->PIT8C_InformPrzychodPapierWartoscAOpodatk;
    TDataTransferItem* sub = m.item(1049);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->getUserSymbol(), u"49a");
    EXPECT_EQ(m.nodeOf(sub), choice);
    EXPECT_EQ(sub->ParentItem(), m.item(49));
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const std::u16string sym = u"1049_" + std::u16string(1, char16_t(u'1' + k));
        ASSERT_NE(m.item(sym), nullptr);
        EXPECT_EQ(m.nodeOf(m.item(sym)), choice->GetItems(k));
    }
    EXPECT_EQ(m.item(u"410_1")->getUserSymbol(), u"(skr. 10/1)");
    EXPECT_EQ(m.nodeOf(m.item(26)), pit8c->PIT8C_InforPrzychodArt20Ust1[1]->PIT8C_RodzajPrzychod);
}

TEST_F(InfoReturns, PIT11BitsBindTheItemTheyNameWhateverTheItemsOrder) {
    auto* pit11 = calcSet->AddForm<TPIT11>(kdPod);
    MappedForm m(pit11);
    m.registerWith([&](TDataTransferForm& f) { RegisterPIT11Items(*pit11, f); });

    // The choice of 30c lists ZDodatkiem first; 3030_1 is still BezDodatku.
    auto* choice = pit11->SPKraj->KosztDodatekRozlakaSP;
    ASSERT_NE(m.item(3030), nullptr);
    EXPECT_EQ(m.nodeOf(m.item(3030)), choice);
    EXPECT_EQ(
        std::u16string(static_cast<const TFormNode*>(m.nodeOf(m.item(u"3030_1")))->ClassName()),
        u"TBezDodatku");
    EXPECT_EQ(
        std::u16string(static_cast<const TFormNode*>(m.nodeOf(m.item(u"5050_1")))->ClassName()),
        u"TIloscStosPrawnychJeden");
    EXPECT_EQ(m.subSymbols(m.item(50)),
              (std::vector<std::u16string>{u"1050", u"2050", u"3050", u"4050", u"5050"}));

    // A value typed by number reaches the form's field.
    m.item(29)->setAsText(u"60000");
    EXPECT_EQ(pit11->SPKraj->PrzychodSP->Value(), Amount::fromUnits(60000));
    EXPECT_EQ(m.item(7)->getUserSymbol(), u"7-9");
}

} // namespace
} // namespace vimo::transfer::maps::test
