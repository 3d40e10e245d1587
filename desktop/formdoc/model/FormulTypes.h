#pragma once

// Enumerations, the value type and the small text helpers shared by the form document model.

#include "base/containers/VariantList.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::formdoc {

using TVariant = zoq::TVariant;
using TStrings = std::vector<std::u16string>;
using TDateTime = double;

enum TDataType : uint8_t {
    dt_Text,
    dt_Currency,
    dt_Percent,
    dt_Number,
    dt_Date,
    dt_Float,
    dt_Bits,
    dt_Boolean
};

enum TDataSubType : uint8_t { dst_BoolInd, dst_BoolDepend };

enum TFormulError : uint8_t {
    fe_none,
    fe_TextNotValid,
    fe_DateNotValid,
    fe_FloatNotValid,
    fe_CurrNotValid,
    fe_ValueNoComp,
    fe_UserTextError0,
    fe_UserTextError1,
    fe_UserTextError2,
    fe_UserTextError3,
    de_NotEqSymbols,
    de_FieldNotFound,
    fe_TextToLong
};

enum TStrikeOutField : uint8_t { sof_None, sof_Ever, sof_OnlyNull, sof_ByChar, sof_ByNullAndChar };
enum TStrikeOutType : uint8_t { sot_None, sot_Cross, sot_UpLeftDownRightLine, sot_HorzLine };

enum TErrorMsgType : uint8_t { emt_Info, emt_Low, emt_Mid, emt_High };

using TBits = std::bitset<256>;

// Text of a value as the user sees it: empty for no value, "True"/"False" for Booleans.
std::u16string VarToText(const TVariant& v);
bool VarIsEmpty(const TVariant& v);
// Same value: equal as values when both hold the same kind, else equal as texts.
bool VarSame(const TVariant& a, const TVariant& b);
TVariant TextVar(std::u16string_view text);

// Case-insensitive comparison over the Polish letters of code page 1250.
int CompareNoCase(std::u16string_view a, std::u16string_view b);
bool SameText(std::u16string_view a, std::u16string_view b);
std::u16string UpperText(std::u16string_view text);

// Decimal integer texts without locale.
std::u16string IntToText(int64_t value);
bool TryTextToInt(std::u16string_view text, int32_t& value);
// A strict decimal integer, or a PolishError naming the text (the layout's conversion error).
int32_t TextToIntStrict(std::u16string_view text);

// Comma text by the shared rule (platform/CommaText.h): SplitCommaText reads; an item that holds a
// space, comma, double quote or control character is written quoted.
std::vector<std::u16string> ParseCommaText(std::u16string_view text);
std::u16string MakeCommaText(const std::vector<std::u16string>& items);

// Line breaks inside one-line values.
inline constexpr char16_t kLineBreakMark = u'\u02D9';
std::u16string CrLfToMark(std::u16string_view text);
// The same, appended to out (a buffer kept between calls makes no allocation).
void AppendCrLfAsMark(std::u16string& out, std::u16string_view text);
std::u16string MarkToCrLf(std::u16string_view text);

} // namespace vimo::formdoc
