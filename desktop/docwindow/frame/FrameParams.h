#pragma once

// The window's program parameters read and written as numbers and switches: a parameter that
// is missing or empty falls back to the program's default, then to the caller's.

#include "base/settings/ApliParams.h"
#include "platform/TextCodec.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vimo::docwindow {

inline int32_t paramInt(std::u16string_view key, int32_t def) {
    const TParamValue v = GetApliParams().GetParam(key);
    if (!v || v->empty()) {
        const TParamValue d = GetApliParams().GetDefault(key);
        if (!d || d->empty())
            return def;
        return std::stoi(utf16ToUtf8(*d));
    }
    try {
        return std::stoi(utf16ToUtf8(*v));
    } catch (...) {
        return def;
    }
}

inline bool paramBool(std::u16string_view key, bool def) {
    TParamValue v = GetApliParams().GetParam(key);
    if (!v || v->empty())
        v = GetApliParams().GetDefault(key);
    if (!v || v->empty())
        return def;
    return *v == u"1" || *v == u"-1" || *v == u"True" || *v == u"true";
}

inline void storeInt(std::u16string_view key, int32_t v) {
    GetApliParams().SetParam(key, u16(std::to_string(v)));
}

inline void storeBool(std::u16string_view key, bool v) {
    GetApliParams().SetParam(key, v ? u"1" : u"0");
}

} // namespace vimo::docwindow
