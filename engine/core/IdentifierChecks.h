#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vimo {

// Checks of tax identifiers, account numbers, postal codes and e-mail addresses. They never
// raise and never add messages: the calling rule decides the message and its weight.

// Removes leading and trailing space characters (tabs stay).
void TrimSpaces(std::u16string& text);
// True when some character is not a digit; false for the empty text.
bool HasNonDigit(std::u16string_view text);

bool CheckPESEL(std::u16string_view text);
// Accepts ten digits, or 13 characters with dashes in the layouts 3-3-2-2, 3-2-2-3, 3-3-1-3
// and 3-2-3-2.
bool CheckNIP(std::u16string_view text);
// The date of birth coded in a PESEL as a date serial (days since 30 Dec 1899); 0 when no
// date can be read. Six digits are enough: the check digits are not looked at.
double PESELToBirthDate(std::u16string_view text);
// True when the text is no valid PESEL (nothing to compare) or its date is the given day.
bool CheckPESELBirthDate(std::u16string_view pesel, double date);
bool CheckREGON(std::u16string_view text);

enum class TIdentifierKind : uint8_t { Empty = 0, Other = 1, NipShape = 2, PeselShape = 3 };
// Tells a PESEL-shaped from a NIP-shaped identifier; no check digits are computed.
TIdentifierKind IdentifierKind(std::u16string_view text);

// Empty, "NNNNN", "NN-NNN" or "NN NNN".
bool CheckPostalCode(std::u16string_view text);
bool CheckEmail(std::u16string_view text);

// 0 valid, -1 wrong check digits, -2 not shaped like an account number (domestic 26 digits,
// grouped or not, or an IBAN).
int8_t ValidateAccountNumber(std::u16string_view text);
// False only for an account number with wrong check digits: texts that are no account number
// at all (the empty one included) pass, the caller checks for a missing value itself.
bool CheckAccountNumber(std::u16string_view text);
// IBAN check digits (2..98) of an account for a country ("PL" when empty); -1 for a country
// code of other than two characters.
int32_t IBANCheckDigits(std::u16string_view country, std::u16string_view account);
// The Polish IBAN check digits of an account as two characters ("07").
std::u16string IBANCheckDigitsText(std::u16string_view account);

// The suffix a tax office adds to its base account for a tax ("PIT-37" -> "3000000" in full
// form, "-3" in short form); empty for taxes without one.
std::u16string TaxAccountSuffix(std::u16string_view taxSymbol, bool fullForm);
// The account of a tax office for one tax: the base with the tax's suffix; in IBAN form the
// domestic number with its two check digits in front.
std::u16string TaxAccountNumber(std::u16string_view baseAccount, std::u16string_view taxSymbol,
                                bool ibanForm);

// Date serial of a calendar day (days since 30 Dec 1899); 0 for an impossible date.
double EncodeDateSerial(int32_t year, int32_t month, int32_t day);

} // namespace vimo
