/*
 * Lays a value into the cells described by a mask, and derives such a mask from a layout element.
 * ApplyFieldMask walks value and mask together, from the front or from the back, and lets a
 * separator typed in the value merge with the mask's own. CombSeparatorMask yields an empty mask
 * for unsuitable elements, which ApplyFieldMask treats as no change.
 */
#include "desktop/formdoc/model/FieldMask.h"

#include "desktop/formdoc/model/SourceElement.h"

#include <algorithm>
#include <string_view>

namespace vimo::formdoc {

namespace {

constexpr char16_t kTakes = u'\x01';
constexpr char16_t kDrops = u'\0';

// A character a person writes between the groups of a code or a date.
bool separatorOfValue(char16_t c, char16_t cell) {
    return c == cell || std::u16string_view(u" -/.").find(c) != std::u16string_view::npos;
}

char16_t shownSeparator(char16_t cell, char16_t separator) {
    return separator != 0 ? separator : cell;
}

} // namespace

std::u16string ApplyFieldMask(const std::u16string& text, const std::u16string& mask, int32_t align,
                              char16_t separator) {
    if (mask.empty() || align == 2)
        return text;
    std::u16string out;
    if (align == 1) {
        // Right-aligned: text and mask from their last characters backwards.
        size_t t = text.size();
        for (size_t m = mask.size(); m-- > 0 && t > 0;) {
            if (mask[m] == kTakes) {
                out.insert(out.begin(), text[--t]);
            } else if (mask[m] == kDrops) {
                --t;
            } else {
                if (separatorOfValue(text[t - 1], mask[m]))
                    --t;
                out.insert(out.begin(), shownSeparator(mask[m], separator));
            }
        }
        // Whatever the mask did not reach lies at the front here, so it is put before the result.
        return text.substr(0, t) + out;
    }
    size_t t = 0;
    // The loop also ends with the value, so a separator is not added after the last character:
    // "00" under a 2-3 comb stays "00".
    for (size_t m = 0; m < mask.size() && t < text.size(); ++m) {
        if (mask[m] == kTakes) {
            out += text[t++];
        } else if (mask[m] == kDrops) {
            ++t;
        } else {
            if (separatorOfValue(text[t], mask[m]))
                ++t;
            out += shownSeparator(mask[m], separator);
        }
    }
    out += text.substr(t);
    return out;
}

std::u16string CombSeparatorMask(const TSourceElement& element) {
    const std::u16string_view mask = element.Mask.view();
    // A usable mask has one character per cell, drops nothing and holds at least one separator.
    if (!element.EqualSpansChar || element.MaxChars <= 0 ||
        mask.size() != static_cast<size_t>(element.MaxChars) ||
        mask.find(kDrops) != std::u16string_view::npos ||
        std::all_of(mask.begin(), mask.end(), [](char16_t c) { return c == kTakes; }))
        return {};
    return std::u16string(mask);
}

} // namespace vimo::formdoc
