/*
 * Computes Polish income tax from a bracket scale held as name=value text, and groups or
 * classifies NIP and PESEL texts. CalcPITTax goes through one shared TTaxManager, whose PITTax
 * looks up rate, limit and base amount bracket by bracket until the amount fits. The outcome code
 * lands in a shared status, so PITTaxStatus must be read before the next CalcPITTax overwrites it.
 * The identifier functions share no state with the tax part.
 */
#include "desktop/calc/calculators/PITTax.h"

#include "base/text/TextHelpers.h"
#include "desktop/formdoc/model/FormulTypes.h"
#include "platform/CNumbers.h"
#include "platform/TextTrim.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace vimo::calc {

namespace {

// Years 2010 to 2016 share the same two brackets.
std::u16string buildScaleText() {
    std::u16string text;
    for (int year = 2010; year <= 2016; ++year) {
        const std::u16string y = formdoc::IntToText(year);
        for (const char16_t* entry :
             {u"doKwoty_1_%=85528.00", u"kwota_1_%=-556.02", u"proc_1_%=18.00", u"doKwoty_2_%=0",
              u"kwota_2_%=14839.02", u"proc_2_%=32.00"}) {
            std::u16string e(entry);
            // The '%' marks the place of the year: "proc_1_%=18.00" becomes "proc_1_2010=18.00",
            // the key form that PITTax builds for its lookups.
            e.replace(e.find(u'%'), 1, y);
            if (!text.empty())
                text += u',';
            text += e;
        }
    }
    return text;
}

std::unique_ptr<TTaxManager>& sharedManager() {
    static std::unique_ptr<TTaxManager> manager;
    return manager;
}

int32_t& lastStatus() {
    static int32_t status = 0;
    return status;
}

} // namespace

std::u16string DefaultTaxScaleText() {
    return buildScaleText();
}

TTaxManager::TTaxManager() : TTaxManager(buildScaleText()) {}

// Empty items are dropped, so a text without entries leaves FTaxList empty and PITTax answers
// kTaxEmptyScale.
TTaxManager::TTaxManager(std::u16string_view scaleText) {
    for (std::u16string& item : formdoc::ParseCommaText(scaleText))
        if (!item.empty())
            FTaxList.push_back(std::move(item));
}

long double ScaleValue(std::u16string_view text) {
    if (text.size() > 255)
        text = text.substr(0, 255);
    std::string ascii;
    // Characters beyond ASCII become '?' rather than being cut to their low byte, which could turn
    // one into a digit.
    for (char16_t c : text)
        ascii += c < 128 ? static_cast<char>(c) : '?';
    if (ascii.empty())
        return 0;
    return StrToLongDoubleC(ascii.c_str(), nullptr);
}

// The first entry with the name wins. A missing name gives 0, the same as a stored 0, and PITTax
// relies on that to recognise a year without a scale.
long double TTaxManager::value(const std::u16string& name) const {
    for (const std::u16string& line : FTaxList) {
        const size_t eq = line.find(u'=');
        if (eq != std::u16string::npos && formdoc::SameText(line.substr(0, eq), name))
            return ScaleValue(std::u16string_view(line).substr(eq + 1));
    }
    return 0;
}

long double TTaxManager::PITTax(int64_t curr, uint16_t year, int32_t& status) const {
    status = kTaxComputed;
    if (FTaxList.empty()) {
        status = kTaxEmptyScale;
        return 0;
    }
    const std::u16string y = u"_" + formdoc::IntToText(year);
    // Whole ten-thousandths, so bracket edges compare exactly.
    int64_t limit = 0;
    for (int n = 1; n <= 20; ++n) {
        const std::u16string nn = formdoc::IntToText(n);
        const int64_t previous = limit;
        const long double rate = value(u"proc_" + nn + y);
        const long double limitZl = value(u"doKwoty_" + nn + y);
        // The cast cuts towards zero, so half a unit is added away from zero first: 85528.00
        // becomes 855280000.
        limit = static_cast<int64_t>(limitZl * 10000 + (limitZl < 0 ? -0.5L : 0.5L));
        // The last bracket has no upper limit: its formula holds for any amount.
        const bool open = limit == 0 && rate > 0;
        if (limit == 0 && !open) {
            if (n == 1)
                status = kTaxNoScaleForYear;
            return 0;
        }
        if (!open && curr >= limit)
            continue;
        // 100,000 zł in 2010 falls in bracket 2: (100000 - 85528) * 32 / 100 + 14839.02 =
        // 19470.06. Bracket 1 has the base -556.02, so 3,000 zł gives 540 - 556.02, which is
        // raised to 0.
        const long double base = value(u"kwota_" + nn + y);
        const long double tax =
            static_cast<long double>(curr - previous) * rate / 100 / 10000 + base;
        return tax < 0 ? 0 : tax;
    }
    return 0;
}

TTaxManager& EnsureTaxManager() {
    auto& m = sharedManager();
    if (!m)
        m = std::make_unique<TTaxManager>();
    return *m;
}

long double CalcPITTax(int64_t curr, uint16_t year) {
    return EnsureTaxManager().PITTax(curr, year, lastStatus());
}

int32_t PITTaxStatus() {
    return lastStatus();
}

std::u16string StripIdentifierSeparators(std::u16string_view text, bool& ok) {
    ok = true;
    return formatujTekst(5, text);
}

std::u16string FormatIdentifierText(std::u16string_view text, bool& ok, int32_t mode) {
    if (mode == 0) {
        std::u16string r;
        for (char16_t c : trimmedView(text))
            if (c != u'-')
                r += c;
        return r;
    }
    if (mode == 10) {
        std::u16string kept;
        for (char16_t c : formdoc::UpperText(text))
            if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'))
                kept += c;
        if (kept.size() <= 10)
            return kept;
        // The first two characters stay whatever they are, and letters after them go: "PL
        // 123-456-78-90" gives "PL1234567890".
        std::u16string r = kept.substr(0, 2);
        for (char16_t c : kept.substr(2))
            if (c >= u'0' && c <= u'9')
                r += c;
        return r;
    }
    ok = true;
    std::u16string digits = formatujTekst(1, text);
    if (digits.empty())
        return digits;
    // A position beyond the end appends the dash, because insert would throw std::out_of_range
    // there.
    auto insertAt = [&digits](size_t pos) { // 1-based, as the grouping is written
        if (pos - 1 >= digits.size())
            digits += u'-';
        else
            digits.insert(pos - 1, 1, u'-');
    };
    // Positions run from right to left so that a new dash does not shift the places still to come:
    // 1234567890 becomes 12345678-90, 123456-78-90, then 123-456-78-90.
    if (mode == 1)
        for (size_t p : {9, 7, 4})
            insertAt(p);
    else if (mode == 2)
        for (size_t p : {8, 6, 4})
            insertAt(p);
    return digits;
}

std::u16string FormatIdentifier(std::u16string_view text, int32_t mode) {
    bool ok = false;
    return FormatIdentifierText(text, ok, mode);
}

namespace {
// Counts the dashes without looking at where they stand; characters before the start index are not
// checked.
bool digitsWithDashes(std::u16string_view text, size_t from, int dashes) {
    int found = 0;
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == u'-')
            ++found;
        else if (text[i] < u'0' || text[i] > u'9')
            return false;
    }
    return found == dashes;
}
} // namespace

TIdentifierKind IdentifierKind(std::u16string_view text) {
    if (text.empty())
        return TIdentifierKind::Empty;
    if (text.size() == 11 && digitsWithDashes(text, 0, 0))
        return TIdentifierKind::PeselShape;
    // Ten digits, plus three dashes, a two-character prefix or both, make the lengths 10, 13, 12
    // and 15.
    const bool nip = (text.size() == 10 && digitsWithDashes(text, 0, 0)) ||
                     (text.size() == 13 && digitsWithDashes(text, 0, 3)) ||
                     (text.size() == 12 && digitsWithDashes(text, 2, 0)) ||
                     (text.size() == 15 && digitsWithDashes(text, 2, 3));
    return nip ? TIdentifierKind::NipShape : TIdentifierKind::Other;
}

} // namespace vimo::calc
