/*
 * Checks the yearly tax scale, and the formatting and sorting of identifiers by their shape.
 * Amounts go in as integers of ten-thousandths and the tax comes back as a long double, with a
 * status telling a computed zero from a missing scale. The free functions share one manager, and
 * PITTaxStatus reports on the latest CalcPITTax call, so it has to be read before the next one.
 */
#include "desktop/calc/calculators/PITTax.h"

#include <gtest/gtest.h>

using namespace vimo::calc;

namespace {

// Half a unit is added away from zero before the cast cuts the fraction off, so 85527.99 becomes
// 855279900 even if the product falls slightly short of it.
int64_t zl(long double v) {
    return static_cast<int64_t>(v * 10000 + (v < 0 ? -0.5L : 0.5L));
}

} // namespace

TEST(TaxScale, BracketsOfTheYear) {
    struct Case {
        long double amount;
        uint16_t year;
        long double tax;
        int32_t status;
    };
    // The 2016 rows follow 18% less 556.02 up to 85528, and 32% of the excess above it. For 100000
    // that is 14839.02 + 14472 * 0.32 = 19470.06. For 3000 the 540 is less than 556.02, so the tax
    // stops at zero.
    const Case cases[] = {
        {50000.00L, 2016, 8443.98L, kTaxComputed},
        {100000.00L, 2016, 19470.06L, kTaxComputed},
        {85528.00L, 2016, 14839.02L, kTaxComputed},
        {85527.99L, 2016, 14839.0182L, kTaxComputed},
        {3000.00L, 2016, 0, kTaxComputed},
        {3089.01L, 2016, 0.0018L, kTaxComputed},
        {50000.00L, 2009, 0, kTaxNoScaleForYear},
        // The top bracket has no upper limit.
        {999999999.00L, 2016, 319987469.74L, kTaxComputed},
        {1000000000.00L, 2016, 319987470.06L, kTaxComputed},
    };
    TTaxManager manager;
    for (const Case& c : cases) {
        // No expected status is -1, so a call that left the status unset would fail.
        int32_t status = -1;
        const long double tax = manager.PITTax(zl(c.amount), c.year, status);
        EXPECT_NEAR(static_cast<double>(tax), static_cast<double>(c.tax), 1e-6)
            << static_cast<double>(c.amount) << " in " << c.year;
        EXPECT_EQ(status, c.status) << static_cast<double>(c.amount);
    }
}

TEST(TaxScale, EmptyScaleAndSharedManager) {
    int32_t status = -1;
    EXPECT_EQ(TTaxManager(u"").PITTax(zl(50000), 2016, status), 0);
    EXPECT_EQ(status, kTaxEmptyScale);
    EXPECT_NEAR(static_cast<double>(CalcPITTax(zl(50000), 2016)), 8443.98, 1e-6);
    EXPECT_EQ(PITTaxStatus(), kTaxComputed);
    CalcPITTax(zl(50000), 2009);
    EXPECT_EQ(PITTaxStatus(), kTaxNoScaleForYear);
    // Seven years, 2010 to 2016, with six entries each, in order of year.
    EXPECT_EQ(EnsureTaxManager().TaxList().size(), 7u * 6u);
    EXPECT_EQ(EnsureTaxManager().TaxList().front(), u"doKwoty_1_2010=85528.00");
    EXPECT_EQ(EnsureTaxManager().TaxList().back(), u"proc_2_2016=32.00");
}

TEST(IdentifierText, Modes) {
    struct Case {
        const char16_t* text;
        int32_t mode;
        const char16_t* result;
    };
    // Mode 1 groups digits as 3-3-2-2 and mode 2 as 3-2-2-3. The groups are cut without asking for
    // ten digits, so 12345 keeps the dashes of its missing groups. Mode 10 drops separators but
    // keeps a country prefix, in capitals.
    const Case cases[] = {
        {u"PL 1234567890", 1, u"123-456-78-90"},
        {u"PL 1234567890", 2, u"123-45-67-890"},
        {u"pl-123-456-78-90", 10, u"PL1234567890"},
        {u" 123-45 ", 0, u"12345"},
        {u"12345", 1, u"123-45--"},
        {u"ab12", 3, u"12"},
        {u"abc", 1, u""},
        {u"12-34", 10, u"1234"},
    };
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_EQ(FormatIdentifierText(c.text, ok, c.mode), c.result) << "mode " << c.mode;
    }
    bool ok = false;
    EXPECT_EQ(StripIdentifierSeparators(u" 12-3.4/5 ", ok), u"12345");
    EXPECT_EQ(FormatIdentifier(u"1234567890", 1), u"123-456-78-90");
}

TEST(IdentifierText, KindByShape) {
    struct Case {
        const char16_t* text;
        TIdentifierKind kind;
    };
    // Only the shape counts: eleven bare digits, or ten that are bare or grouped in one of the two
    // known ways. The PL prefix is accepted before the ten-digit shapes only.
    const Case cases[] = {
        {u"", TIdentifierKind::Empty},
        {u"85010112345", TIdentifierKind::PeselShape},
        {u"8501011234", TIdentifierKind::NipShape},
        {u"123-456-78-90", TIdentifierKind::NipShape},
        {u"123-45-67-890", TIdentifierKind::NipShape},
        {u"PL1234567890", TIdentifierKind::NipShape},
        {u"PL123-456-78-90", TIdentifierKind::NipShape},
        {u"123-456-7890", TIdentifierKind::Other},
        {u"850101-12345", TIdentifierKind::Other},
        {u"8501011234a", TIdentifierKind::Other},
        {u"PL85010112345", TIdentifierKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IdentifierKind(c.text), c.kind)
            << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
}
