#pragma once

// The rules by which the sub-field panel places the controls of a layout, orders their tab
// sequence and expands the tags of label texts; plain text and numbers, no controls.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::fmx {

// Factors of the panel: positions by 10/9, sizes by 12/11, both as single-precision values.
inline constexpr float kPositionScale = 10.0f / 9.0f;
inline constexpr float kSizeScale = 12.0f / 11.0f;

// round(v * scale) to nearest, halves to even.
int32_t ScaleLayoutUnit(float v, float scale);

// The columns of one panel load, in layout units; the number of a control's column is the
// column's start divided by 10, so the tab sequence runs column by column.
class TColumnTable {
public:
    uint8_t ColumnOf(float x, float width);

private:
    std::vector<std::pair<float, float>> FColumns;
};

// Sorted-list keys of the tab sequence.
std::u16string TabKeyByNumber(uint8_t column, float y, uint16_t nrPola);
std::u16string TabKeyByBit(uint8_t column, float y, uint16_t groupNrPola, int32_t memberIndex);

// What the label tags need to know; an empty function is an unbound export.
struct TLabelTagContext {
    std::u16string FieldSymbol;
    // Text of a tax limit for the tax year; empty when the name is unknown.
    std::function<std::u16string(std::u16string_view name)> LimitText;
    // Field number of an analytic path as text; empty when the path is unknown.
    std::function<std::u16string(std::u16string_view analytic)> FieldNumber;
};

// The first "$" of a text replaced by the field symbol.
std::u16string ReplaceFirstDollar(std::u16string_view text, std::u16string_view symbol);
// "<ROK>" expression "</ROK>" tags: the tax year 2016, or the expression evaluated with that
// name standing for 2016; a tag worth 0 or without its end marker stays as written.
std::u16string ExpandYearTags(std::u16string_view text);
// "<LIMIT>" name "</LIMIT>", "zł zł" and "<" name "> zł" / "<" name ">" limits.
std::u16string ExpandLimitTags(std::u16string_view text, const TLabelTagContext& ctx);
// "poz.$", "-$", brace links and field-number tags, then the limit tags once more.
std::u16string ExpandPositionTags(std::u16string_view text, const TLabelTagContext& ctx);
// The whole text of a label: first "$", then year, limit and position tags.
std::u16string LabelText(std::u16string_view text, const TLabelTagContext& ctx);

// The help page of a label description ("title=" first line) before line breaks turn HTML.
std::u16string DescriptionPage(std::u16string_view description);

// The help page a label opens: its description (position tags expanded, a "title=" first
// line made the page's title, line breaks turned into HTML), else the legal-basis text of its
// code titled "Podstawa prawna" and the label's text in quotes; empty when it has neither.
std::u16string LabelHelpPage(std::u16string_view description, std::u16string_view guid,
                             std::u16string_view labelText, const TLabelTagContext& ctx,
                             const std::function<std::u16string(std::u16string_view)>& legalBasis);
// A link "{code}caption" of a help page: the legal-basis page of the code, or nothing (the
// view follows the link itself) when the link is not one or the code has no text.
bool LegalBasisLinkPage(std::u16string_view link,
                        const std::function<std::u16string(std::u16string_view)>& legalBasis,
                        std::u16string& page);

} // namespace vimo::fmx
