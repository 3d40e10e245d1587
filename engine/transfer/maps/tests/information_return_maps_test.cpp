// The maps of PIT-11, PIT-R, PIT-40A/11A and PIT-8C registered on the real forms.

#include "MappedForm.h"

#include "engine/core/ZestawFormularzy.h"
#include "engine/core/tests/test_tree.h"
#include "engine/forms/pit11/PIT11.h"
#include "engine/forms/pit40a11a/PIT40A11A.h"
#include "engine/forms/pit8c/PIT8C.h"
#include "engine/forms/pitr/PITR.h"
#include "platform/TextCodec.h"

namespace vimo::transfer::maps::test {
namespace {

struct InfoReturns : ::testing::Test {
    // GoogleTest builds a new fixture object for each test, so forms added to this set in one test
    // do not show up in another.
    NodePtr<TZestawFormularzy> calcSet = NewRoot<TZestawFormularzy>(rroPodatnika);
};

// Works in two passes per form: first it asks which rows find no node, then it registers the map
// and counts the items, so a row that resolves but adds a wrong number of items is caught too.
TEST_F(InfoReturns, EveryEntryOfEachMapFindsItsNodeOnTheRealForm) {
    struct Case {
        const char* name;
        // Holds the function and not the map, so the same map can be fetched for both the check
        // and the registration.
        const FieldMap& (*map)();
        TFormularz* form;
        int items; // entries and subfields, and the bit sets made by the first bit of a group
    };
    const Case cases[] = {
        {"PIT-11", PIT11FieldMap, calcSet->AddForm<TPIT11>(kdPod), 108 + 4},
        {"PIT-R", PITRFieldMap, calcSet->AddForm<TPITR>(kdPod), 57 + 2},
        {"PIT-40A/11A", PIT40A11AFieldMap, calcSet->AddForm<TPIT40A11A>(kdPod), 25 + 5},
        {"PIT-8C", PIT8CFieldMap, calcSet->AddForm<TPIT8C>(kdPod), 45 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing with an empty list, instead of testing for emptiness, makes a failure print
        // the rows that were not found.
        EXPECT_EQ(UnresolvedRows(c.map(), *c.form), std::vector<std::u16string>{});
        MappedForm m(c.form);
        m.registerWith([&](TDataTransferForm& f) { RunFieldMap(c.map(), *c.form, f, {}); });
        EXPECT_EQ(m.form->itemCount(), c.items);
    }
}

TEST_F(InfoReturns, PITRMonthsFollowEachOtherAndTheCrossingOutBoxesAreTwoSets) {
    auto* pitr = calcSet->AddForm<TPITR>(kdPod);
    MappedForm m(pitr);
    m.registerWith([&](TDataTransferForm& f) { RegisterPITRItems(*pitr, f); });

    // Each month takes four numbers, so month index i starts at 12 + 4 * i: index 0 covers 12 to
    // 15 and index 11 covers 56 to 59, with the total following at 60.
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

TEST_F(InfoReturns, PIT40A11AIdentifierBoxesShareOneSetAndTheFormBoxesHaveOneEach) {
    auto* pit = calcSet->AddForm<TPIT40A11A>(kdPod);
    MappedForm m(pit);
    m.registerWith([&](TDataTransferForm& f) { RegisterPIT40A11AItems(*pit, f); });
    // Unlike on PIT-R, both boxes here have the same digits before the "_", so 121_1 and 121_2 end
    // up in one set.
    auto* s121 = dynamic_cast<TDataTransferBits*>(m.item(u"121"));
    ASSERT_NE(s121, nullptr);
    EXPECT_EQ(m.item(u"121_1")->getUserSymbol(), u"(skr.21/1)");
    EXPECT_EQ(m.nodeOf(m.item(u"121_2")), pit->DaneIdentOsFiz->SkresleniePESEL);
    for (const char16_t* set : {u"102", u"103", u"104", u"105"}) {
        SCOPED_TRACE(utf16ToUtf8(set));
        EXPECT_NE(dynamic_cast<TDataTransferBits*>(m.item(set)), nullptr);
    }
    // 25 entries and the five bit sets their boxes made.
    EXPECT_EQ(m.form->itemCount(), 30);
}

TEST_F(InfoReturns, PIT8CChoiceSubfieldIsTheChoiceFieldAndItsBitsItsItems) {
    auto* pit8c = calcSet->AddForm<TPIT8C>(kdPod);
    MappedForm m(pit8c);
    m.registerWith([&](TDataTransferForm& f) { RegisterPIT8CItems(*pit8c, f); });

    auto* choice = pit8c->PIT8C_InformPrzychodPapierWartoscAOpodatk;
    // 1049 is subfield a of entry 49. It is bound to the choice as a whole, while its bits are
    // bound to the single items of that choice.
    TDataTransferItem* sub = m.item(1049);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->getUserSymbol(), u"49a");
    EXPECT_EQ(m.nodeOf(sub), choice);
    EXPECT_EQ(sub->ParentItem(), m.item(49));
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Bits count from 1 and items from 0, so k = 0 gives 1049_1 for GetItems(0) and k = 2
        // gives 1049_3. Adding k to one character works for single digits.
        const std::u16string sym = u"1049_" + std::u16string(1, char16_t(u'1' + k));
        ASSERT_NE(m.item(sym), nullptr);
        EXPECT_EQ(m.nodeOf(m.item(sym)), choice->GetItems(k));
    }
    EXPECT_EQ(m.item(u"410_1")->getUserSymbol(), u"(skr. 10/1)");
    // Entry 26 belongs to the second element of a repeated group, so this also checks that the map
    // uses the right index.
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
    // The class of the node is compared, not its position among the items, because bit 1 is not
    // the first item of this choice.
    EXPECT_EQ(
        std::u16string(static_cast<const TFormNode*>(m.nodeOf(m.item(u"3030_1")))->ClassName()),
        u"TBezDodatku");
    EXPECT_EQ(
        std::u16string(static_cast<const TFormNode*>(m.nodeOf(m.item(u"5050_1")))->ClassName()),
        u"TIloscStosPrawnychJeden");
    // The list is compared as a whole, so a missing, extra or reordered subfield of 50 fails.
    EXPECT_EQ(m.subSymbols(m.item(50)),
              (std::vector<std::u16string>{u"1050", u"2050", u"3050", u"4050", u"5050"}));

    // A value typed by number reaches the form's field.
    m.item(29)->setAsText(u"60000");
    // The text goes in through the transfer item and the amount is read back from the calc form,
    // which proves the binding works for writing and not just for lookup.
    EXPECT_EQ(pit11->SPKraj->PrzychodSP->Value(), Amount::fromUnits(60000));
    EXPECT_EQ(m.item(7)->getUserSymbol(), u"7-9");
}

} // namespace
} // namespace vimo::transfer::maps::test

namespace vimo::transfer::maps::test {
namespace {

TEST(MapChoice, EachFormKindGetsItsOwnMapAndOtherFormsNone) {
    auto calcSet = NewRoot<TZestawFormularzy>(rroPodatnika);
    struct Case {
        TFormularz* form;
        bool mapped;
        // An entry number expected in the map of that form; finding it shows that items were
        // really registered, beyond the returned flag.
        uint16_t someNumber;
    };
    const Case cases[] = {{calcSet->AddForm<TPIT11>(kdPod), true, 76},
                          {calcSet->AddForm<TPITR>(kdPod), true, 60},
                          {calcSet->AddForm<TPIT40A11A>(kdPod), true, 50},
                          {calcSet->AddForm<TPIT8C>(kdPod), true, 49}};
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(std::u16string(c.form->ClassName())));
        MappedForm m(c.form);
        // The result is checked inside the callback because registerWith runs the registration
        // itself and the flag is not passed on.
        m.registerWith(
            [&](TDataTransferForm& f) { EXPECT_EQ(RegisterFormItemsOf(*c.form, f), c.mapped); });
        EXPECT_NE(m.item(c.someNumber), nullptr);
    }
    // A plain TFormularz stands for a form kind without a map: the call must return false and
    // leave the transfer form with no items, and it must not throw.
    auto root = NewRoot<TFormularz>(true, std::u16string(u"Inny"));
    TFormularz* form = root.get();
    MappedForm other(form);
    other.registerWith([&](TDataTransferForm& f) { EXPECT_FALSE(RegisterFormItemsOf(*form, f)); });
    EXPECT_EQ(other.form->itemCount(), 0);
}

} // namespace
} // namespace vimo::transfer::maps::test
