/*
 * Checks that number formatting and parsing keep the decimal point while the process locale writes
 * a comma, and that the locale still holds afterwards.
 */
#include "platform/CNumbers.h"
#include "platform/tests/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace vimo;

TEST(CNumbers, KeepTheDecimalPointUnderACommaLocale) {
    CommaDecimalLocale polish;
    if (!polish.active())
        GTEST_SKIP() << "no Polish locale and no localedef on this system";

    char plain[32];
    std::snprintf(plain, sizeof plain, "%.2f", 1.5);
    // Without this proof the checks below could pass under a plain locale and show nothing.
    ASSERT_EQ(std::string(plain), "1,50") << "the locale is not in force";

    char buf[32];
    FormatC(buf, sizeof buf, "%.2f|%.15Lg|%.3Le", 1.5, 1234.25L, -0.5L);
    EXPECT_EQ(std::string(buf), "1.50|1234.25|-5.000e-01");

    char* end = nullptr;
    const char* text = "1.25";
    EXPECT_EQ(StrToLongDoubleC(text, &end), 1.25L);
    EXPECT_EQ(end, text + 4);
    const char* comma = "1,25";
    // The comma ends the number, so "1,25" gives 1.0 and end stops one character in.
    EXPECT_EQ(StrToDoubleC(comma, &end), 1.0);
    EXPECT_EQ(end, comma + 1);
}

TEST(CNumbers, LeaveTheProcessLocaleAsItWas) {
    CommaDecimalLocale polish;
    if (!polish.active())
        GTEST_SKIP() << "no Polish locale and no localedef on this system";
    char buf[16];
    FormatC(buf, sizeof buf, "%.1f", 0.5);
    // Plain snprintf overwrites the buffer and must still write a comma.
    std::snprintf(buf, sizeof buf, "%.1f", 0.5);
    EXPECT_EQ(std::string(buf), "0,5");
}
