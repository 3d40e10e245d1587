#pragma once

// The income-tax scale of the tax years the program knows, for the form modules.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vimo::calc {

// Status of a scale calculation.
inline constexpr int32_t kTaxComputed = 0;
inline constexpr int32_t kTaxNoScaleForYear = 1;
inline constexpr int32_t kTaxEmptyScale = 2;

class TTaxManager {
public:
    TTaxManager();
    // A manager over another scale text (comma-separated name=value entries).
    explicit TTaxManager(std::u16string_view scaleText);

    // The scale tax in złoty, not rounded. Curr is in 1/10,000 zł.
    long double PITTax(int64_t curr, uint16_t year, int32_t& status) const;
    const std::vector<std::u16string>& TaxList() const noexcept { return FTaxList; }

private:
    long double value(const std::u16string& name) const;

    std::vector<std::u16string> FTaxList;
};

// The built-in scale text.
std::u16string DefaultTaxScaleText();

// The shared manager (made on first use) and the status of the last CalcPITTax.
TTaxManager& EnsureTaxManager();
long double CalcPITTax(int64_t curr, uint16_t year);
int32_t PITTaxStatus();

// A scale value (point as decimal separator, at most 255 characters; empty gives 0).
long double ScaleValue(std::u16string_view text);

// Identifier texts (NIP, PESEL). Mode 0 trims and drops "-"; mode 10 keeps a country prefix
// and the number; 1 and 2 group ten digits 3-3-2-2 and 3-2-2-3; others keep the digits.
std::u16string FormatIdentifierText(std::u16string_view text, bool& ok, int32_t mode);
std::u16string FormatIdentifier(std::u16string_view text, int32_t mode);
std::u16string StripIdentifierSeparators(std::u16string_view text, bool& ok);

// Tells a PESEL-shaped from a NIP-shaped identifier by its shape alone (no check digits): eleven
// digits are a PESEL; ten digits, or ten digits in 3-3-2-2 or 3-2-2-3 groups, with or without a
// two-character country prefix, are a NIP. The modules get the same answer as the engine, whose
// copy of this test they cannot link.
enum class TIdentifierKind : uint8_t { Empty = 0, Other = 1, NipShape = 2, PeselShape = 3 };
TIdentifierKind IdentifierKind(std::u16string_view text);

} // namespace vimo::calc
