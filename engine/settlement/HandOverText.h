#pragma once

// The texts that cross between the e-filing sender and the e-filing library: the field lines
// of the hand-over text, the comma lists of a form's result, and the hexadecimal form in which
// a host may store that result.

#include "engine/core/NumberFormat.h"
#include "engine/transfer/include/DataTransferIntf.h"
#include "platform/CommaText.h" // the comma lists: SplitCommaList, JoinCommaList

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::efiling {

// What the hand-over text needs of one data-transfer item.
struct TFieldValue {
    std::u16string Symbol;
    dti::TDataTransferType Type = dti::dtt_Text;
    std::u16string AsString;
    TDateTime AsDate = 0;
    std::u16string Formatted;
};

// The line of one item ("p" + symbol + "=" + the values as a comma list); none for a yes/no item.
// Amounts and numbers have the engine's decimal separator replaced by ".".
std::optional<std::u16string> FieldLine(const TFieldValue& pField, char16_t pDecimalSeparator);
TFieldValue FieldValueOf(dti::IDataTransferItem* pItem);

// The value of the first "name=value" line with that name (case-insensitive), or nothing.
std::optional<std::u16string> ValueOfLine(std::u16string_view pText, std::u16string_view pName);

// Two hexadecimal digits per byte (either case): the first length div 2 bytes, up to the first
// pair that is not hexadecimal.
std::string DecodeHex(std::u16string_view pText);
// The bytes up to the first zero byte.
std::string UpToZero(std::string pBytes);

// A stored form result as text: as it is when it starts with "Type=", else decoded from
// hexadecimal in Windows-1250.
std::u16string StoredResultText(std::u16string_view pStored);

} // namespace vimo::efiling
