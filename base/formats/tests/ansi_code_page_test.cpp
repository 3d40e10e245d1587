/*
 * Checks conversions under the current code page, state that these tests share: each leaves 1250
 * behind, and the last one relies on finding it.
 */
#include "base/formats/AnsiCodePage.h"

#include "platform/PolishError.h"

#include <gtest/gtest.h>

using namespace vimo;

TEST(AnsiCodePage, ProgramStartsWithCentralEuropeanCodePage) {
    EXPECT_EQ(GetAnsiCodePage(), 1250u);
}

TEST(AnsiCodePage, SwitchAtStartMakesThePolishLettersCp1250Bytes) {
    SetAnsiCodePage(1252);
    // Under the West-European page the Polish letter has no byte of its own.
    EXPECT_EQ(unicodeToAnsi(u"ą"), "?");
    // Passing 1252 still ends in 1250, where ą has the byte B9.
    switchAnsiCodePageAtStart(1252);
    EXPECT_EQ(GetAnsiCodePage(), 1250u);
    EXPECT_EQ(unicodeToAnsi(u"ą"), "\xB9");
    EXPECT_EQ(ansiToUnicode("\xB9\xEA\x9C"), u"ąęś");
}

TEST(AnsiCodePage, ScopeRestoresThePreviousPageAlsoOnException) {
    SetAnsiCodePage(65001);
    try {
        Cp1250Scope scope;
        EXPECT_EQ(unicodeToAnsi(u"ł"), "\xB3");
        // Leaves the block by unwinding, so it is the scope's destructor that has to bring 65001
        // back.
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(GetAnsiCodePage(), 65001u);
    EXPECT_EQ(unicodeToAnsi(u"ł"), "\xC5\x82");
    SetAnsiCodePage(1250);
}

TEST(AnsiCodePage, UnknownCodePageIsRefused) {
    EXPECT_THROW(SetAnsiCodePage(437), PolishError);
    EXPECT_EQ(GetAnsiCodePage(), 1250u);
}
