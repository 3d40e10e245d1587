#pragma once

// TVariant: the loosely typed value that fields answer as AsVariant and that sum lists and
// synchronisation pass between fields of different kinds. Unassigned stands for an empty field.

#include "engine/core/Amount.h"
#include "engine/core/NumberFormat.h"
#include "platform/MayBeValueless.h"

#include <cstdint>
#include <string>
#include <variant>

namespace vimo {

struct VDate {
    TDateTime days = 0;
    friend bool operator==(const VDate&, const VDate&) = default;
};

} // namespace vimo

VIMO_VARIANT_ALTERNATIVE_MAY_BE_VALUELESS(vimo::VDate);

namespace vimo {

class TVariant {
public:
    using Storage =
        std::variant<std::monostate, bool, int32_t, uint8_t, double, Amount, std::u16string, VDate>;

    TVariant() = default;
    TVariant(bool v) : v_(v) {}
    TVariant(int32_t v) : v_(v) {}
    TVariant(uint8_t v) : v_(v) {}
    TVariant(double v) : v_(v) {}
    TVariant(Amount v) : v_(v) {}
    TVariant(std::u16string v) : v_(std::move(v)) {}
    TVariant(const char16_t* v) : v_(std::u16string(v)) {}
    TVariant(VDate v) : v_(v) {}

    static TVariant Unassigned() { return {}; }

    bool IsUnassigned() const noexcept { return v_.index() == 0; }
    bool IsBool() const noexcept { return std::holds_alternative<bool>(v_); }
    bool IsString() const noexcept { return std::holds_alternative<std::u16string>(v_); }
    bool IsAmount() const noexcept { return std::holds_alternative<Amount>(v_); }
    bool IsNumber() const noexcept;
    const Storage& storage() const noexcept { return v_; }

    // Conversions to the kinds' types; a text is parsed with the engine's number format. They
    // throw PolishError when the value cannot be converted.
    bool ToBool() const;
    int32_t ToInt() const;
    Extended ToExtended() const;
    Amount ToAmount() const;
    TDateTime ToDate() const;
    std::u16string ToText() const;

    // Equality as the rules compare two values: numbers by value, whatever their kinds.
    friend bool operator==(const TVariant& a, const TVariant& b);

private:
    Storage v_;
};

} // namespace vimo
