#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// Wide strings that cross module boundaries: a 4-byte byte-length prefix, the UTF-16 payload
// and a terminating NUL, allocated with malloc so that any module may free them. The pointer
// handed around points at the payload. A null BSTR stands for the empty string.
using BSTR = char16_t*;

extern "C" {
BSTR SysAllocStringLen(const char16_t* text, uint32_t length);
BSTR SysAllocString(const char16_t* text);
void SysFreeString(BSTR text);
uint32_t SysStringLen(const char16_t* text);
uint32_t SysStringByteLen(const char16_t* text);
}

namespace vimo {

BSTR allocBstr(std::u16string_view text);
// The text of a BSTR (or of any NUL-terminated wide string passed as a BSTR argument).
std::u16string_view bstrView(const char16_t* text) noexcept;

// Owns one BSTR and frees it on destruction.
class BstrHolder {
public:
    BstrHolder() noexcept = default;
    explicit BstrHolder(BSTR owned) noexcept : p_(owned) {}
    explicit BstrHolder(std::u16string_view text) : p_(allocBstr(text)) {}
    BstrHolder(const BstrHolder&) = delete;
    BstrHolder& operator=(const BstrHolder&) = delete;
    BstrHolder(BstrHolder&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    BstrHolder& operator=(BstrHolder&& o) noexcept {
        if (this != &o)
            reset(std::exchange(o.p_, nullptr));
        return *this;
    }
    ~BstrHolder() { SysFreeString(p_); }

    void reset(BSTR owned = nullptr) noexcept {
        SysFreeString(p_);
        p_ = owned;
    }
    [[nodiscard]] BSTR release() noexcept { return std::exchange(p_, nullptr); }
    BSTR get() const noexcept { return p_; }
    BSTR* put() noexcept {
        reset();
        return &p_;
    }
    std::u16string_view view() const noexcept { return bstrView(p_); }
    std::u16string str() const { return std::u16string(view()); }

private:
    BSTR p_ = nullptr;
};

} // namespace vimo
