#pragma once

// The built-in reader of the official receipt (UPO): turns the filed declaration and the
// receipt the gateway gave for it into the numbered fields of the receipt print forms.

#include <string>
#include <string_view>
#include <vector>

namespace vimo::efiling {

// Appends one "number=value" line per receipt field to List (never clears it) and answers
// whether List holds a line afterwards. XML is the filed declaration, UPO the receipt,
// KodyUS the text of the tax-office code schemas (office code -> office name); Extra, when not
// empty, replaces the line breaks of the wrapped receipt text (field 22); Flag reads the
// taxpayer's name (field 23) as UTF-8 that went through the wrong code page.
bool ReadUPOFields(std::vector<std::u16string>& List, std::u16string_view XML,
                   std::u16string_view UPO, std::u16string_view KodyUS, std::u16string_view Extra,
                   bool Flag);

// The pieces the reader is made of, open for the tests.
namespace upo {

// "&nbsp;", "&amp;", "&quot;", "&lt;", "&gt;" in this order, then "&#x" with exactly two
// hexadecimal digits and ";".
std::u16string DecodeReceiptText(std::u16string_view pText);
// The text between the first "<NAME>" and the first "</NAME>" (names compared in upper case).
std::u16string ReceiptElement(std::u16string_view pText, std::u16string_view pName);
// Text that was UTF-8 read through the wrong code page comes back; other text is unchanged
// (as far as Windows-1250 holds it).
std::u16string RepairUtf8(std::u16string_view pValue);
// Lines of at most 160 characters, cut after 150 where a word of ASCII letters and digits
// ends within ten more; every line ended by CR LF, or by pSeparator when it is not empty.
std::u16string WrapReceiptText(std::u16string_view pText, std::u16string_view pSeparator);
// The office's name for a code, from the text of a code schema; the code when not listed.
std::u16string OfficeName(std::u16string_view pSchema, std::u16string_view pCode);

} // namespace upo

} // namespace vimo::efiling
