/*
 * Turns lines of "symbol;value" into the document's typed values, and collects the layer names
 * carried by a definition's graphics. FillFromDataText cuts the text into lines, finds the value
 * by its symbol and lets the value's class decide how the given text is converted before SetValue.
 * A line that cannot be converted is passed over and the next one is read.
 */
#include "desktop/printlayout/Zerf2DataText.h"

#include "base/text/DateText.h"
#include "desktop/printlayout/Zerf2DataFieldClasses.h"
#include "desktop/printlayout/Zerf2GraphicAttributes.h"
#include "platform/CNumbers.h"
#include "platform/TextCodec.h"

#include <cmath>

namespace vimo::zerf2 {

namespace {

std::u16string trimmedSpacesTabsAndCR(const std::u16string& s) {
    const size_t b = s.find_first_not_of(u" \t\r");
    if (b == std::u16string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(u" \t\r") - b + 1);
}

// Spaces and no-break spaces are dropped and a comma becomes a point, so "1 234,50" is parsed as
// "1234.50". The parse must reach the end of the text, so "12x" is refused.
bool readNumber(const std::u16string& text, double& value) {
    std::string c;
    for (char16_t ch : text) {
        if (ch == u' ' || ch == u'\u00A0')
            continue;
        if (ch > 127)
            return false;
        c += ch == u',' ? '.' : static_cast<char>(ch);
    }
    if (c.empty())
        return false;
    char* end = nullptr;
    value = StrToDoubleC(c.c_str(), &end);
    return end && *end == 0 && std::isfinite(value);
}

} // namespace

int32_t FillFromDataText(TZerf2FormulData& document, const std::u16string& text) {
    int32_t set = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos)
            end = text.size();
        const std::u16string line = trimmedSpacesTabsAndCR(text.substr(start, end - start));
        // When no line feed is left, end is the text's size, so start lands one past it and the
        // loop ends.
        start = end + 1;
        const size_t semi = line.find(u';');
        if (line.empty() || line[0] == u'#' || semi == std::u16string::npos)
            continue;
        TZerf2CustomFieldData* value =
            document.Values().ItemBySymbol(trimmedSpacesTabsAndCR(line.substr(0, semi)));
        if (!value)
            continue;
        // Blanks right after the semicolon are kept, so a text field receives them.
        const std::u16string given = line.substr(semi + 1);
        double number = 0;
        if (dynamic_cast<TZerf2DateTimeData*>(value)) {
            try {
                value->SetValue(0, TVariant{vtDate, 0, DateTextToDate(given, u"dd-mm-yyyy"), {}});
            } catch (const std::exception&) {
                continue;
            }
        } else if (dynamic_cast<TZerf2OrdinalData*>(value)) {
            if (!readNumber(given, number))
                continue;
            value->SetValue(0, TVariant::Integer(std::llround(number)));
        } else if (dynamic_cast<TZerf2FloatData*>(value)) {
            // Amounts are handled here too, because TZerf2CurrencyData derives from
            // TZerf2FloatData.
            if (!readNumber(given, number))
                continue;
            value->SetValue(0, TVariant::Double(number));
        } else {
            value->SetValue(0, TVariant::String(given));
        }
        ++set;
    }
    return set;
}

std::u16string AllLayerSymbols(TZerf2FormulDesign& design) {
    std::u16string out;
    for (int32_t i = 0; i < design.AttributesRead().Count(); ++i)
        if (auto* layer = dynamic_cast<TZerf2Layer*>(design.AttributesRead().GetItems(i)))
            if (!layer->Symbol.empty())
                out += (out.empty() ? u"\"" : u",\"") + layer->Symbol + u"\"";
    return out;
}

} // namespace vimo::zerf2
