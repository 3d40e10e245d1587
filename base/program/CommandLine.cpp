/*
 * Looks up parameters in one list kept for the whole process. The list is filled on first use from
 * /proc/self/cmdline, or beforehand by SetCmdLineParams, and the lookups of an index, a switch and
 * a value share one search. Replacing the list invalidates references to its old elements.
 */
#include "base/program/CommandLine.h"

#include "platform/TextCodec.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace vimo {
namespace {

// An empty optional means "not read yet"; a list without parameters still counts as read.
std::optional<std::vector<std::u16string>>& storedParams() {
    static std::optional<std::vector<std::u16string>> params;
    return params;
}

std::vector<std::u16string> readProcessParams() {
    std::ifstream f("/proc/self/cmdline", std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<std::u16string> out;
    size_t start = 0;
    bool first = true;
    while (start < raw.size()) {
        size_t end = raw.find('\0', start);
        if (end == std::string::npos)
            end = raw.size();
        // Arguments end with NUL bytes. The first is the program path and is dropped.
        if (!first)
            out.push_back(utf8ToUtf16(std::string_view(raw).substr(start, end - start)));
        first = false;
        start = end + 1;
    }
    return out;
}

bool namesParam(std::u16string_view candidate, std::u16string_view name) {
    if (sameTextPl(candidate, name))
        return true;
    // Just one leading character is dropped: "-pit" and "/pit" match "pit", "--pit" does not.
    if (candidate.empty() || (candidate[0] != u'-' && candidate[0] != u'/'))
        return false;
    return sameTextPl(candidate.substr(1), name);
}

} // namespace

const std::vector<std::u16string>& GetCmdLineParams() {
    auto& params = storedParams();
    if (!params)
        params = readProcessParams();
    return *params;
}

void SetCmdLineParams(std::vector<std::u16string> params) {
    storedParams() = std::move(params);
}

int32_t FindCmdLineParam(std::u16string_view name) {
    const auto& params = GetCmdLineParams();
    // With the parameters "/log" and "log=a", a search for "log" gives 1, because this pass runs
    // over the whole list first.
    for (size_t i = 0; i < params.size(); ++i) {
        const size_t eq = params[i].find(u'=');
        if (eq != std::u16string::npos &&
            namesParam(std::u16string_view(params[i]).substr(0, eq), name))
            return static_cast<int32_t>(i);
    }
    for (size_t i = 0; i < params.size(); ++i)
        if (namesParam(params[i], name))
            return static_cast<int32_t>(i);
    return -1;
}

bool HasCmdLineSwitch(std::u16string_view name) {
    return FindCmdLineParam(name) >= 0;
}

std::u16string GetCmdLineParamValue(std::u16string_view name) {
    const int32_t i = FindCmdLineParam(name);
    if (i < 0)
        return {};
    const std::u16string& p = GetCmdLineParams()[static_cast<size_t>(i)];
    const size_t eq = p.find(u'=');
    // Later equals signs belong to the value: "a=b=c" gives "b=c".
    return eq == std::u16string::npos ? std::u16string() : p.substr(eq + 1);
}

} // namespace vimo
