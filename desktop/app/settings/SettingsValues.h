#pragma once

// The settings pages' reads and writes of the store's section "Params": a stored value, else
// the registered default, else the given fallback.

#include <cstdint>
#include <string>
#include <string_view>

namespace vimo::settings {

std::u16string ParamText(std::u16string_view key, std::u16string_view fallback = {});
int32_t ParamInt(std::u16string_view key, int32_t fallback = 0);
bool ParamBool(std::u16string_view key, bool fallback = false);
double ParamNumber(std::u16string_view key, double fallback = 0);
bool ParamStored(std::u16string_view key);

void SetParamText(std::u16string_view key, std::u16string_view value);
void SetParamInt(std::u16string_view key, int64_t value);
void SetParamBool(std::u16string_view key, bool value);
// Written with "." as the decimal point and without needless digits.
void SetParamNumber(std::u16string_view key, double value);

} // namespace vimo::settings
