#pragma once

// The typed value of one parameter item: what the element texts of a print definition turn
// into. Type codes are the variant codes the key registry stores.

#include <cstdint>
#include <string>
#include <vector>

namespace vimo::zerf2 {

enum TZerf2ValueType : uint16_t {
    vtEmpty = 0,
    vtNull = 1,
    vtInteger = 3,
    vtSingle = 4,
    vtDouble = 5,
    vtCurrency = 6, // Int then holds the amount scaled by 10,000
    vtDate = 7,     // Real holds the day count since 30 December 1899
    vtBoolean = 11,
    vtString = 256,
};

struct TVariant {
    uint16_t Type = vtEmpty;
    int64_t Int = 0;
    double Real = 0;
    std::u16string Str;

    static TVariant Integer(int64_t v) { return {vtInteger, v, 0, {}}; }
    static TVariant Double(double v) { return {vtDouble, 0, v, {}}; }
    static TVariant Boolean(bool v) { return {vtBoolean, v ? 1 : 0, 0, {}}; }
    static TVariant String(std::u16string v) { return {vtString, 0, 0, std::move(v)}; }

    bool IsNumber() const noexcept {
        return Type == vtInteger || Type == vtSingle || Type == vtDouble || Type == vtCurrency ||
               Type == vtBoolean;
    }
    bool IsString() const noexcept { return Type == vtString; }
    // The value as an integer the way the variant conversion does it (a text that is no
    // number gives ok = false and 0).
    int32_t AsInteger(bool* ok = nullptr) const;
    std::u16string AsString() const;
    friend bool operator==(const TVariant&, const TVariant&) = default;
};

using TVariants = std::vector<TVariant>;

} // namespace vimo::zerf2
