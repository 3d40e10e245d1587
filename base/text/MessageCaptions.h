#pragma once

#include <cstdint>
#include <string>

namespace vimo {

// Icon bits of message-box flags.
inline constexpr uint32_t MB_ICONERROR = 0x10;
inline constexpr uint32_t MB_ICONQUESTION = 0x20;
inline constexpr uint32_t MB_ICONWARNING = 0x30;
inline constexpr uint32_t MB_ICONINFORMATION = 0x40;
inline constexpr uint32_t MB_ICONMASK = 0xF0;

// The caption ShowMessageBox puts over a box with the icon of the flags.
std::u16string MessageBoxCaption(uint32_t flags);

} // namespace vimo
