/*
 * Pins the table of yearly tax limits: lookups by kind and year as a value and as text, and the
 * mapping from names to kinds. A known kind in a year without a limit gets an answer, while an
 * unknown kind raises an error. One table of rows drives the checks at 2016 and at both edges of
 * each kind's years; separate tests cover values that change between years and the optional last
 * argument, which ends the table at an earlier year.
 */
#include "engine/core/TaxLimits.h"
#include "platform/PolishError.h"

#include <gtest/gtest.h>

using namespace vimo;

namespace {

struct KindRow {
    int32_t kind;
    int32_t firstYear;
    // Compared for exact equality, so the rows need the L suffix: 2002.05 as a double is a
    // different number where long double is wider.
    long double value2016;
    // Amounts show two decimals and the currency; kinds 20, 21 and 25 are bare numbers.
    const char16_t* text2016;
};

// Every kind: the first year it covers and its 2016 value and text.
const KindRow kKinds[] = {
    {1, 2014, 1335.00L, u"1335,00 zł"},
    {2, 2014, 2002.05L, u"2002,05 zł"},
    {3, 2014, 4866.00L, u"4866,00 zł"},
    {4, 2002, 325990.00L, u"325990,00 zł"},
    {5, 2014, 42764.00L, u"42764,00 zł"},
    {6, 2014, 2502.56L, u"2502,56 zł"},
    {7, 2014, 1668.72L, u"1668,72 zł"},
    {8, 2014, 2002.05L, u"2002,05 zł"},
    {9, 2014, 1335.00L, u"1335,00 zł"},
    {10, 2014, 100.00L, u"100,00 zł"},
    {11, 2014, 2280.00L, u"2280,00 zł"},
    {12, 2014, 2280.00L, u"2280,00 zł"},
    {13, 2014, 2280.00L, u"2280,00 zł"},
    {14, 2014, 760.00L, u"760,00 zł"},
    {15, 2014, 112000.00L, u"112000,00 zł"},
    {16, 2014, 56000.00L, u"56000,00 zł"},
    {17, 2014, 92.67L, u"92,67 zł"},
    {18, 2014, 166.67L, u"166,67 zł"},
    {19, 2014, 225.00L, u"225,00 zł"},
    {20, 2014, 18.0L, u"18"},
    {21, 2014, 32.0L, u"32"},
    {22, 2014, 85528.00L, u"85528,00 zł"},
    {23, 2014, 556.02L, u"556,02 zł"},
    {24, 2009, 3091.00L, u"3091,00 zł"},
    {25, 2015, 9.0L, u"9"},
    {26, 2015, 9120.00L, u"9120,00 zł"},
    {27, 2015, 111.25L, u"111,25 zł"},
    {28, 2015, 139.06L, u"139,06 zł"},
    {29, 2015, 111.25L, u"111,25 zł"},
    {30, 2015, 2280.00L, u"2280,00 zł"},
    {31, 2011, 3800.00L, u"3800,00 zł"},
};

TEST(TaxLimits, EveryKindIn2016AndAtTheEdgesOfItsYears) {
    // A kind added to the engine without a row here fails at this line instead of going unchecked.
    ASSERT_EQ(std::size(kKinds), static_cast<size_t>(kTaxLimitKindCount));
    for (const KindRow& row : kKinds) {
        SCOPED_TRACE(::testing::Message() << "kind " << row.kind);
        EXPECT_EQ(TaxLimitValue(row.kind, 2016), row.value2016);
        EXPECT_EQ(TaxLimitText(row.kind, 2016), row.text2016);
        EXPECT_NE(TaxLimitValue(row.kind, row.firstYear), kTaxLimitNone);
        // Kind 4 answers 0 outside its years, where the others answer kTaxLimitNone. For example,
        // kind 24 starts in 2009 and has no limit in 2008, while kind 4 starts in 2002 and gives 0
        // for 2001.
        const long double outside = row.kind == 4 ? 0.0L : kTaxLimitNone;
        EXPECT_EQ(TaxLimitValue(row.kind, row.firstYear - 1), outside);
        EXPECT_EQ(TaxLimitValue(row.kind, 2017), outside);
    }
}

TEST(TaxLimits, YearDependentValues) {
    EXPECT_EQ(TaxLimitValue(3, 2014), 4495.20L);
    EXPECT_EQ(TaxLimitValue(3, 2015), 4750.80L);
    // The years 2002 and 2007 are the two ends of the 189000 stretch, and 2008 is the first year
    // after it.
    EXPECT_EQ(TaxLimitValue(4, 2002), 189000.00L);
    EXPECT_EQ(TaxLimitValue(4, 2007), 189000.00L);
    EXPECT_EQ(TaxLimitValue(4, 2008), 212870.00L);
    EXPECT_EQ(TaxLimitValue(4, 2009), 243460.00L);
    EXPECT_EQ(TaxLimitValue(4, 2010), 264810.00L);
    EXPECT_EQ(TaxLimitValue(4, 2011), 325990.00L);
}

TEST(TaxLimits, TextOutsideTheYears) {
    // The wording follows the sort of limit: bare numbers such as 20 and 25 lack a limit, an
    // amount such as 23 lacks a limit amount.
    EXPECT_EQ(TaxLimitText(20, 2013), u"<BRAK LIMITU>");
    EXPECT_EQ(TaxLimitText(25, 2014), u"<BRAK LIMITU>");
    EXPECT_EQ(TaxLimitText(23, 2013), u"<BRAK KWOTY LIMITU>");
    // The interest relief has no "no limit" answer: outside its years it is an amount of 0.
    EXPECT_EQ(TaxLimitText(4, 2001), u"0,00 zł");
}

TEST(TaxLimits, UnknownKindRaises) {
    // 0 and 32 lie just outside the valid range of 1 to 31. The year 2016 is covered, so the kind
    // alone causes the error.
    for (int32_t kind : {0, 32, -1, 255}) {
        SCOPED_TRACE(kind);
        try {
            TaxLimitValue(kind, 2016);
            // Without this, a call that returned normally would skip the catch block and the test
            // would pass.
            FAIL() << "no exception";
        } catch (const PolishError& e) {
            EXPECT_EQ(e.text(), u"Nierozpoznany rodzaj limitu");
        }
        EXPECT_THROW(TaxLimitText(kind, 2016), PolishError);
    }
}

TEST(TaxLimits, NamesMapToKinds) {
    for (int32_t kind = 1; kind <= kTaxLimitKindCount; ++kind) {
        const std::string_view name = TaxLimitName(kind);
        // Widens the name char by char, which is right only for ASCII names.
        EXPECT_EQ(TaxLimitKindByName(std::u16string(name.begin(), name.end())), kind) << name;
    }
    // Letter case is ignored, but spaces are not trimmed. The answer for an unknown name is 0,
    // which is never a valid kind.
    EXPECT_EQ(TaxLimitKindByName(u"kwotazmniejszajacapodatek"), 23);
    EXPECT_EQ(TaxLimitKindByName(u" KwotaZmniejszajacaPodatek"), 0);
    EXPECT_EQ(TaxLimitKindByName(u"KwotaZmniejszajacaPodatek "), 0);
    EXPECT_EQ(TaxLimitKindByName(u""), 0);
    // A Polish letter is not the ASCII letter it resembles.
    EXPECT_EQ(TaxLimitKindByName(u"KwotaZmniejszającaPodatek"), 0);
}

} // namespace

namespace {

// The previous year's engine knows the table up to 2015.
TEST(TaxLimits, TableOfThePreviousYearsEngine) {
    // Kind 3 does have a 2016 value, 4866, but a table ending in 2015 must not give it out.
    EXPECT_EQ(TaxLimitValue(3, 2016, 2015), kTaxLimitNone);
    EXPECT_EQ(TaxLimitValue(3, 2015, 2015), 4750.80L);
    EXPECT_EQ(TaxLimitValue(4, 2016, 2015), 0.0L);
    EXPECT_EQ(TaxLimitValue(4, 2015, 2015), 325990.00L);
    // These kinds begin in 2015, so in this table it is their only year.
    for (int32_t kind = 25; kind <= 30; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_NE(TaxLimitValue(kind, 2015, 2015), kTaxLimitNone);
        EXPECT_EQ(TaxLimitValue(kind, 2016, 2015), kTaxLimitNone);
    }
    EXPECT_EQ(TaxLimitValue(23, 2014, 2015), 556.02L);
    EXPECT_EQ(TaxLimitText(20, 2016, 2015), u"<BRAK LIMITU>");
    EXPECT_EQ(TaxLimitText(9, 2015, 2015), u"1335,00 zł");
}

} // namespace
