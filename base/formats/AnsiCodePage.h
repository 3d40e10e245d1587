#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vimo {

// The process's single-byte ("ANSI") code page: what every conversion between single-byte text
// (text files, resources, container headers) and wide text of this program uses. The unit
// switches it to Windows-1250 when the program starts, so files read and write the same bytes
// whatever the machine's locale says.
inline constexpr uint32_t kCodePageCentralEurope = 1250;
inline constexpr uint32_t kCodePageWestEurope = 1252;
inline constexpr uint32_t kCodePageUtf8 = 65001;

// The code page the machine itself would use for single-byte text (UTF-8 on Linux).
uint32_t systemAnsiCodePage() noexcept;

uint32_t GetAnsiCodePage() noexcept;
// Sets the process's single-byte code page. Known: 1250, 1252 and 65001; any other value
// throws PolishError and leaves the code page as it was.
void SetAnsiCodePage(uint32_t codePage);
// What the unit does at start: switch to 1250 unless the system already uses it.
void switchAnsiCodePageAtStart(uint32_t systemCodePage);

// Conversions through the current single-byte code page; characters it cannot hold become '?'.
std::u16string ansiToUnicode(std::string_view bytes);
std::string unicodeToAnsi(std::u16string_view text);

// Holds Windows-1250 as the process code page for its lifetime and restores the previous one
// on every exit path.
class Cp1250Scope {
public:
    Cp1250Scope();
    ~Cp1250Scope();
    Cp1250Scope(const Cp1250Scope&) = delete;
    Cp1250Scope& operator=(const Cp1250Scope&) = delete;

private:
    uint32_t previous_;
};

} // namespace vimo
