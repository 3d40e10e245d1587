/*
 * Converts between typed settings and the texts kept in the store behind GetApliParams(). The
 * reads that return a value share lookup(), which picks the text first; each one then converts
 * that text in its own way. The writers turn a value into text and hand it to SetParam(), so both
 * directions meet in the text format.
 */
#include "desktop/app/settings/SettingsValues.h"

#include "base/fastini/FastMemIniFile.h"
#include "base/settings/ApliParams.h"
#include "base/text/StringRoutines.h"
#include "platform/TextCodec.h"

namespace vimo::settings {

namespace {

// An empty text counts as absent at both stages, so writing "" to a key brings its default back:
// stored "" with default "8" yields "8".
TParamValue lookup(std::u16string_view key) {
    TParamValue v = GetApliParams().GetParam(key);
    if (!v || v->empty())
        v = GetApliParams().GetDefault(key);
    if (v && v->empty())
        v.reset();
    return v;
}

} // namespace

bool ParamStored(std::u16string_view key) {
    const TParamValue v = GetApliParams().GetParam(key);
    return v && !v->empty();
}

std::u16string ParamText(std::u16string_view key, std::u16string_view fallback) {
    const TParamValue v = lookup(key);
    return v ? *v : std::u16string(fallback);
}

int32_t ParamInt(std::u16string_view key, int32_t fallback) {
    const TParamValue v = lookup(key);
    // The fallback covers an absent text only; one that is present goes to StrToIntVal() whatever
    // it holds.
    return v ? StrToIntVal(*v) : fallback;
}

bool ParamBool(std::u16string_view key, bool fallback) {
    const TParamValue v = lookup(key);
    if (!v)
        return fallback;
    const std::u16string upper = toUpperPl(*v);
    return upper == u"TRUE" || upper == u"-1" || StrToIntVal(upper) != 0;
}

// Numbers are kept in the INI files' own format, "." whatever the user's locale; one that an
// earlier version wrote with a decimal comma still reads.
double ParamNumber(std::u16string_view key, double fallback) {
    const TParamValue v = lookup(key);
    if (!v)
        return fallback;
    const auto number = fastini::ReadFloatTextOrComma(*v);
    // Unlike ParamInt(), a text that is no number also gives the fallback.
    return number ? static_cast<double>(*number) : fallback;
}

void SetParamText(std::u16string_view key, std::u16string_view value) {
    GetApliParams().SetParam(key, value);
}

void SetParamInt(std::u16string_view key, int64_t value) {
    GetApliParams().SetParam(key, utf8ToUtf16(std::to_string(value)));
}

void SetParamBool(std::u16string_view key, bool value) {
    GetApliParams().SetParam(key, value ? u"1" : u"0");
}

void SetParamNumber(std::u16string_view key, double value) {
    GetApliParams().SetParam(key, fastini::FloatText(value));
}

} // namespace vimo::settings
