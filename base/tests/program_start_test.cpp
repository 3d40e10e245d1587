/*
 * Checks how a parameter text is split into arguments and how a program is started with them,
 * using a real child process.
 */
#include "base/program/ProgramStart.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

namespace vimo {
namespace {

TEST(ProgramStart, SplitsParametersWithoutAShell) {
    // A doubled quote inside quotes yields one quote character, so "a""b" becomes a"b, while ;
    // stays an ordinary parameter.
    EXPECT_EQ(SplitCommandParameters(u"  -D=\"C:\\Moje dane\" /hide \"a\"\"b\" ; rm"),
              (std::vector<std::u16string>{u"-D=C:\\Moje dane", u"/hide", u"a\"b", u";", u"rm"}));
    EXPECT_TRUE(SplitCommandParameters(u"   ").empty());
}

TEST(ProgramStart, StartsAProgramAndReportsFailure) {
    if (!std::filesystem::exists("/bin/sh"))
        GTEST_SKIP() << "no /bin/sh";
    const int64_t pid = StartProgram(u"/bin/sh", u"-c \"exit 3\"");
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(static_cast<pid_t>(pid), &status, 0), pid);
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(StartProgram(u"/nonexistent/program", u""), 0);
    EXPECT_EQ(StartProgram(u"", u""), 0);
}

} // namespace
} // namespace vimo
