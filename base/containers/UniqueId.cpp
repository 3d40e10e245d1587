/*
 * Builds text identifiers from the process id, the local time as a day count and a counter that
 * grows with each call, so two ids one function makes within a single clock reading still differ.
 */
#include "base/containers/UniqueId.h"

#include "platform/CNumbers.h"
#include "platform/TextCodec.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include <unistd.h>

namespace vimo {
namespace {

std::string dayCount() {
    char buf[64];
    FormatC(buf, sizeof buf, "%10.10f", NowAsDateTime());
    return buf;
}

std::u16string build(bool withDashes, uint64_t& counter) {
    const std::string sep = withDashes ? "-" : "";
    const std::string id =
        std::to_string(::getpid()) + sep + dayCount() + sep + std::to_string(counter);
    ++counter;
    return utf8ToUtf16(id);
}

} // namespace

double NowAsDateTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Adding tm_gmtoff shifts the UTC seconds to local time before the division; the microseconds
    // of the current second add the finer fraction.
    const double unixDays =
        static_cast<double>(t + local.tm_gmtoff) / 86400.0 +
        static_cast<double>(
            std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() %
            1000000) /
            86400e6;
    // 25569 days lie between 30 December 1899 and 1 January 1970.
    return unixDays + 25569.0;
}

std::u16string CreateUniqueID(bool withDashes) {
    static uint64_t counter = 0;
    return build(withDashes, counter);
}

std::u16string GetUniqueID() {
    static uint64_t counter = 0;
    return build(true, counter);
}

} // namespace vimo
