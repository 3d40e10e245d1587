// A module that takes ownership of strings another module allocated.
#include "platform/Bstr.h"
#include "platform/Export.h"

#include <cstdint>

// Answers the length of the text and frees it.
VIMO_EXPORT int32_t ConsumeGreeting(BSTR text) {
    const auto length = static_cast<int32_t>(SysStringLen(text));
    SysFreeString(text);
    return length;
}
