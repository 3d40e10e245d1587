#pragma once

// The tax office's account for a payment form, looked up in the directory the host handed to
// the engine.

#include <string>
#include <string_view>

namespace vimo::uspw {

// The engine holds a tax-office directory.
bool KatalogUrzedowDostepny();

// The PIT account of the first office whose address, or else name, equals the text with the
// case of the letters A to Z ignored (every other character, Polish letters too, compared
// unchanged): the IBAN form of the office's base account with the PIT symbol, or the office's
// PIT account as stored when it has no base account. Empty without a directory or a match.
std::u16string RachunekPITUrzedu(std::u16string_view ANazwa);

// Equality of two texts ignoring only the case of A to Z.
bool RowneBezWielkosciLiterLacinskich(std::u16string_view A, std::u16string_view B);

} // namespace vimo::uspw
