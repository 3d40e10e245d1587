// PIT/CFC, PIT-16A, ZAP-3 and the payment orders through the exports: filled by field number,
// calculated and read back; the receipt, PIT/OP and PIT/WZ carry text only.

#include "EngineSetLib.h"

#include <cstdint>
#include <string>

using namespace vimo;
using namespace vimo::dti;
using namespace vimo::enginetest;

namespace {

// The static readers fetch a field afresh on each call. When the field is missing they record a
// failure naming it and return a fallback, so a test goes on to its other checks instead of
// calling through a null item.
class SmallFormMapsExports : public EngineSetTest {
protected:
    // The fallback -1 equals none of the amounts expected in these tests, so a missing field also
    // fails the comparison.
    static int64_t amount(IDataTransferForm* form, uint16_t nr) {
        auto item = own(form->FindItem(nr));
        EXPECT_TRUE(item) << nr;
        return item ? item->GetAsCurr() : -1;
    }
    static std::u16string text(IDataTransferForm* form, uint16_t nr) {
        auto item = own(form->FindItem(nr));
        EXPECT_TRUE(item) << nr;
        return item ? str(item->GetAsText()) : u"";
    }
    // Boxes are looked up by symbol, since a name such as 101_1 cannot be passed as a field
    // number. A missing box reads as false and would satisfy EXPECT_FALSE; the check on the item
    // is what fails the test then.
    static bool flag(IDataTransferForm* form, std::u16string_view symbol) {
        auto item = own(form->FindItem(Arg(symbol)));
        EXPECT_TRUE(item) << std::string(symbol.begin(), symbol.end());
        return item && item->GetAsBool() != 0;
    }
    // A missing field gives -1, which matches neither of the expected counts 0 and 1.
    static int32_t errors(IDataTransferForm* form, uint16_t nr) {
        auto item = own(form->FindItem(nr));
        EXPECT_TRUE(item) << nr;
        return item ? item->ErrorCount() : -1;
    }
};

// The company's income shared by the taxpayer and taxed at 19 %, with and without the tax the
// company paid deducted up to its limit.
TEST_F(SmallFormMapsExports, PITCFCByFieldNumber) {
    // A null paid means that 1043 and 2043 are left untouched, and a negative p43 means that field
    // 43 is expected empty.
    struct Case {
        const char* name;
        const char16_t* paid; // 43a
        int64_t p43, p44;
    };
    // The tax before the deduction is 4845 each time, and field 44 is what remains of it: 4845 -
    // 1500 = 3345. The 1500 equals 3000 x 50000 / 100000; the same share of 20000 would be 10000,
    // so the deduction stops at 4845 and leaves 0.
    const Case cases[] = {
        {"nothing paid by the company", nullptr, -1, zl(4845)},
        {"within the tax", u"3000,00", zl(1500), zl(3345)},
        {"above the tax", u"20000,00", zl(4845), zl(0)},
    };
    // Each case gets a new set, so amounts typed for one case cannot reach the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = engine().newSet(rrPodatnika);
        auto cfc = own(set->GetPITCFC(kogo_podatnika, 0, 1));
        ASSERT_TRUE(cfc);
        type(cfc.get(), 32, u"1000000,00");
        type(cfc.get(), 33, u"400000,00");
        type(cfc.get(), 35, u"100000,00");
        type(cfc.get(), 31, u"25,5");
        if (c.paid) {
            type(cfc.get(), 1043, c.paid);
            type(cfc.get(), 2043, u"50000,00");
        }
        set->Calculate();
        // Costs as a percentage of revenue: 400000 / 1000000 = 40. The braces keep the literal a
        // uint16_t, for the lookup by number.
        EXPECT_DOUBLE_EQ(own(cfc->FindItem(uint16_t{34}))->GetAsFloat(), 40.0);
        // The taxpayer's share is 25,5 % of 100000 = 25500, and 19 % of that is the 4845 expected
        // in field 42.
        EXPECT_EQ(amount(cfc.get(), 36), zl(25500));
        EXPECT_EQ(amount(cfc.get(), 41), zl(25500));
        EXPECT_EQ(amount(cfc.get(), 42), zl(4845));
        // With nothing paid the field has to stay empty, which is asked through GetIsEmpty and not
        // compared with an amount of zero.
        if (c.p43 < 0)
            EXPECT_EQ(own(cfc->FindItem(uint16_t{43}))->GetIsEmpty(), 1);
        else
            EXPECT_EQ(amount(cfc.get(), 43), c.p43);
        EXPECT_EQ(amount(cfc.get(), 44), c.p44);
        // Compares pointers, not values: the symbol and the number must lead to the very same
        // item.
        EXPECT_EQ(own(cfc->FindItem(Arg(u"PodatekNalezny"))).get(),
                  own(cfc->FindItem(uint16_t{44})).get());
    }
}

// The part of the contributions paid abroad may not pass the deducted ones of the year.
TEST_F(SmallFormMapsExports, PIT16AByFieldNumber) {
    struct Case {
        const char* name;
        const char16_t* p34;
        int32_t errors;
    };
    // The twelve months typed below deduct 12 x 100,00 = 1200,00. The cases sit on both sides of
    // that limit: the equal amount passes and one grosz more gives a single error.
    const Case cases[] = {
        {"equal to the deducted", u"1200,00", 0},
        {"above the deducted", u"1200,01", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = engine().newSet(rrPodatnika);
        set->SetCheckAllErrors(1);
        auto pit16a = own(set->GetPIT16A(kogo_podatnika, 1));
        ASSERT_TRUE(pit16a);
        // Each month takes two neighbouring fields: 100,00 goes into the odd ones 11, 13 ... 33
        // and 150,00 into the even ones 10, 12 ... 32. Month 12 gives 9 + 24 = 33 and 8 + 24 = 32,
        // just below field 34.
        for (uint16_t m = 1; m <= 12; ++m) {
            type(pit16a.get(), static_cast<uint16_t>(9 + 2 * m), u"100,00");
            type(pit16a.get(), static_cast<uint16_t>(8 + 2 * m), u"150,00");
        }
        type(pit16a.get(), 34, c.p34);
        set->Calculate();
        // The first and last monthly fields must still hold the typed amounts after the
        // calculation, so a shift in the numbering shows at either end.
        EXPECT_EQ(amount(pit16a.get(), 11), zl(100));
        EXPECT_EQ(amount(pit16a.get(), 32), zl(150));
        EXPECT_EQ(amount(pit16a.get(), 33), zl(100));
        EXPECT_EQ(errors(pit16a.get(), 34), c.errors);
    }
}

// Types the fields as a host would, calculates once, then checks what the form made of them: a
// normalised account, a box it set itself, and a field whose printed position differs from its
// number.
TEST_F(SmallFormMapsExports, ZAP3ByFieldNumber) {
    auto set = engine().newSet(rrPodatnika);
    auto zap3 = own(set->GetZAP3(kogo_podatnika, 1));
    ASSERT_TRUE(zap3);
    // A valid account loses its blanks and dashes.
    type(zap3.get(), 35, u"61 1090-1014 0000 0712 1981 2874");
    // A representative's NIP strikes out "PESEL".
    own(zap3->FindItem(Arg(u"110_1")))->SetAsBool(1);
    // The check digit of this NIP fits: the weighted sum 6+10+21+8+15+24+15+12+7 is 118, and 118
    // mod 11 is 8, the last digit. Field 39 is therefore expected without errors.
    type(zap3.get(), 39, u"1234563218");
    type(zap3.get(), 99, u"BPKOPLPW");
    set->Calculate();
    EXPECT_EQ(text(zap3.get(), 35), u"61109010140000071219812874");
    // The test writes neither 101_1 nor 100_1; it only ticks 110_1 and types the NIP, so the form
    // must have chosen between the two.
    EXPECT_TRUE(flag(zap3.get(), u"101_1"));
    EXPECT_FALSE(flag(zap3.get(), u"100_1"));
    EXPECT_EQ(errors(zap3.get(), 39), 0);
    EXPECT_EQ(text(zap3.get(), 99), u"BPKOPLPW");
    EXPECT_EQ(str(own(zap3->FindItem(uint16_t{99}))->GetUserSymbol()), u"35a");
}

// A payment order of a PIT-36 made while the host fills in defaults chooses the full amount in
// words, one made while the set loads data does not; the host reads its fields by the numbers
// the map gives them.
TEST_F(SmallFormMapsExports, PaymentOrderOfAPIT36) {
    auto set = engine().newSet(rrPodatnika);
    auto pit36 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT36));
    ASSERT_TRUE(pit36);
    set->SetinitializingValues(1);
    // Loading is switched on inside the initializing bracket, so both states hold while the first
    // order is made. The unticked 2005_2 shows that loading wins over the defaults.
    set->SetLoadingData(1);
    auto loaded = own(pit36->GetDataTransferUSP1(0, 1));
    set->SetLoadingData(0);
    // Index 1 asks for a second order, made with loading off but initializing still on.
    auto usp = own(pit36->GetDataTransferUSP1(1, 1));
    set->SetinitializingValues(0);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(usp);
    EXPECT_FALSE(flag(loaded.get(), u"2005_2"));
    EXPECT_TRUE(flag(usp.get(), u"2005_2"));
    EXPECT_FALSE(flag(usp.get(), u"2005_1"));
    // Number 6 finds nothing: the position printed as 06 is held under 26, and its amount box
    // under 2026. Code that takes the printed position for the field number would miss them.
    EXPECT_FALSE(own(usp->FindItem(uint16_t{6})));
    auto p06 = own(usp->FindItem(uint16_t{26}));
    ASSERT_TRUE(p06);
    EXPECT_EQ(str(p06->GetUserSymbol()), u"06");
    EXPECT_EQ(str(own(usp->FindItem(uint16_t{2026}))->GetUserSymbol()), u"06b kwota");
    EXPECT_EQ(str(own(usp->FindItem(uint16_t{15}))->GetUserSymbol()), u"14b");
    type(usp.get(), 5, u"123,45");
    set->Calculate();
    EXPECT_EQ(amount(usp.get(), 5), zl(123, 45));
    // Initializing ended before the amount was typed, so this checks that the default choice
    // survives a calculation.
    EXPECT_TRUE(flag(usp.get(), u"2005_2"));
}

TEST_F(SmallFormMapsExports, ReceiptDesignationAndPITWZCarryTextOnly) {
    auto set = engine().newSet(rrPodatnika);
    auto pitop = own(set->GetPITOP(0, 1));
    ASSERT_TRUE(pitop);
    EXPECT_EQ(pitop->ItemCount(), 14);
    // The consent box has field number 0, so it is reached by its symbol. It is a text item, and
    // its mark is the text "1", not a boolean.
    auto consent = own(pitop->FindItem(Arg(u"11_1")));
    ASSERT_TRUE(consent);
    EXPECT_EQ(consent->GetnrPola(), 0);
    EXPECT_EQ(consent->DataType(), dtt_Text);
    consent->SetAsText(Arg(u"1"));
    EXPECT_EQ(str(consent->GetAsText()), u"1");
    EXPECT_EQ(str(own(pitop->FindItem(uint16_t{9}))->GetAnalytic()), u"PITOP.KRS");

    auto receipt = own(set->GetUPOA(0, 1));
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->ItemCount(), 17);
    EXPECT_EQ(str(own(receipt->GetItem(0))->GetSymbol()), u"UPOData");
    auto pitwz = own(set->GetPITWZ(0, 1));
    ASSERT_TRUE(pitwz);
    EXPECT_EQ(pitwz->ItemCount(), 1);
    EXPECT_EQ(str(own(pitwz->FindItem(uint16_t{1234}))->GetAnalytic()), u"PITWZ.Data");

    // No form the position-number listing makes holds these paths.
    for (const char16_t* path :
         {u"UPOA.NazwaPodmiotu", u"UPOA.UpoData", u"PITOP.KRS", u"PITOP.Zgoda", u"PITWZ.Data"}) {
        SCOPED_TRACE(std::string(path, path + std::char_traits<char16_t>::length(path)));
        // An empty result means an unknown path. PITOP.KRS and PITWZ.Data belong to items with
        // numbers, 9 and 1234, yet they must not resolve, because the listing leaves these forms
        // out.
        EXPECT_EQ(str(engine().analyticToNumber(Arg(path))), u"");
    }
}

} // namespace
