/*
 * Checks how switches and NAME=value parameters are found in the command line. Each test replaces
 * the process-wide parameter list through SetCmdLineParams and then queries it.
 */
#include "base/program/CommandLine.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

class CommandLineTest : public ::testing::Test {
protected:
    // Empties the shared list so that later tests do not see these parameters.
    void TearDown() override { SetCmdLineParams({}); }
};

TEST_F(CommandLineTest, SwitchesMatchInEveryWriting) {
    for (const char16_t* p : {u"/hide", u"-HIDE", u"hide", u"Hide=1"}) {
        SetCmdLineParams({u"plik.w7q", p});
        EXPECT_TRUE(HasCmdLineSwitch(u"HIDE")) << std::u16string(p).size();
    }
    // A longer word, a second dash and a shortened name must all fail to match.
    SetCmdLineParams({u"hidden", u"--hide", u"/hid"});
    EXPECT_FALSE(HasCmdLineSwitch(u"HIDE"));
}

TEST_F(CommandLineTest, ValueOfAParameter) {
    SetCmdLineParams({u"-D=/data/x", u"-E"});
    EXPECT_EQ(GetCmdLineParamValue(u"D"), u"/data/x");
    EXPECT_EQ(GetCmdLineParamValue(u"d"), u"/data/x");
    // A parameter without a value and an absent one both give empty text; only HasCmdLineParam or
    // the index -1 tells them apart.
    EXPECT_EQ(GetCmdLineParamValue(u"E"), u"");
    EXPECT_TRUE(HasCmdLineParam(u"E"));
    EXPECT_EQ(GetCmdLineParamValue(u"F"), u"");
    EXPECT_EQ(FindCmdLineParam(u"F"), -1);
}

TEST_F(CommandLineTest, NameValueFormsComeFirst) {
    SetCmdLineParams({u"/D", u"D=a=b"});
    // The bare /D stands first, yet the form with a value at index 1 is chosen. Its value starts
    // after the first equals sign, so "a=b" stays whole.
    EXPECT_EQ(FindCmdLineParam(u"D"), 1);
    EXPECT_EQ(GetCmdLineParamValue(u"D"), u"a=b");
}

} // namespace
} // namespace vimo
