#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace vimo {

// A tagged value of the expression evaluator. The alternatives are, in order: empty,
// Boolean, 32-bit integer, 64-bit integer, extended float, text.
struct TValue {
    using Storage =
        std::variant<std::monostate, bool, int32_t, int64_t, long double, std::u16string>;
    Storage v;

    TValue() = default;
    TValue(bool b) : v(b) {}
    TValue(int32_t i) : v(i) {}
    TValue(int64_t i) : v(i) {}
    TValue(long double f) : v(f) {}
    TValue(std::u16string s) : v(std::move(s)) {}
    // Copied alternative by alternative: with libstdc++ a copy of the variant itself whose text
    // cannot be allocated unwinds through an alternative never made (platform/MayBeValueless.h);
    // this one throws std::bad_alloc and leaves the target as it was.
    TValue(const TValue& o) : v(copyOf(o.v)) {}
    TValue(TValue&&) noexcept = default;
    TValue& operator=(const TValue& o) {
        v = copyOf(o.v);
        return *this;
    }
    TValue& operator=(TValue&&) noexcept = default;
    ~TValue() = default;

    bool isEmpty() const noexcept { return v.index() == 0; }
    bool isBoolean() const noexcept { return v.index() == 1; }
    bool isInteger() const noexcept { return v.index() == 2 || v.index() == 3; }
    bool isFloat() const noexcept { return v.index() == 4; }
    bool isNumber() const noexcept { return isInteger() || isFloat(); }
    bool isText() const noexcept { return v.index() == 5; }

    // Integer value of an integer kind (0 for any other kind).
    int64_t asInt64() const noexcept;
    // Numeric value of an integer or float kind; throws for any other kind.
    long double asFloat() const;
    bool asBoolean() const noexcept { return isBoolean() && std::get<bool>(v); }
    const std::u16string& asText() const;
    // The value written as text: empty for an empty value, "True"/"False", decimal numbers.
    std::u16string toText() const;

    // Integers stay integers, floats stay floats; other kinds are returned unchanged.
    TValue timesSign(int sign) const;

private:
    static Storage copyOf(const Storage& s) {
        return std::visit(
            [](const auto& x) { return Storage(std::in_place_type<std::decay_t<decltype(x)>>, x); },
            s);
    }
};

using TValueDynArray = std::vector<TValue>;

} // namespace vimo
