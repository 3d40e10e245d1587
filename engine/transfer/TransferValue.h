#pragma once

#include "platform/MayBeValueless.h"

#include <cstdint>
#include <string>
#include <variant>

namespace vimo::transfer {

struct TransferEmpty {
    friend bool operator==(TransferEmpty, TransferEmpty) = default;
};

} // namespace vimo::transfer

VIMO_VARIANT_ALTERNATIVE_MAY_BE_VALUELESS(vimo::transfer::TransferEmpty);

namespace vimo::transfer {

// A small tagged value where the engine's interfaces used an OLE variant: a field's value as
// a variant, default values of the field maps, values of the calculation-tree view.
struct TransferValue {
    using Empty = TransferEmpty;
    // An amount in 1/10,000 zł.
    struct Amount {
        int64_t scaled = 0;
        friend bool operator==(Amount, Amount) = default;
    };
    // A date as days since 1899-12-30.
    struct Date {
        double days = 0;
        friend bool operator==(Date, Date) = default;
    };
    using Value = std::variant<Empty, bool, int32_t, long double, Amount, Date, std::u16string>;

    Value v;

    TransferValue() = default;
    TransferValue(bool b) : v(b) {}
    TransferValue(int32_t i) : v(i) {}
    TransferValue(long double f) : v(f) {}
    TransferValue(Amount a) : v(a) {}
    TransferValue(Date d) : v(d) {}
    TransferValue(std::u16string s) : v(std::move(s)) {}
    TransferValue(const char16_t* s) : v(std::u16string(s)) {}

    bool isEmpty() const noexcept { return std::holds_alternative<Empty>(v); }
    friend bool operator==(const TransferValue&, const TransferValue&) = default;
};

// The standard text of a variant value: decimal digits for whole numbers, up to 15
// significant digits for real numbers and amounts with the given decimal separator, "-1"/"0"
// for yes/no, the empty text for an empty value.
std::u16string variantToText(const TransferValue& value, char16_t decimalSeparator = u',');

} // namespace vimo::transfer
