#pragma once

// The official receipt of the last accepted filing, read out of the status record the
// e-filing library gives for a form.

#include <string>
#include <string_view>

namespace vimo::efiling {

// The receipt that belongs to the last state "200" of the record (plain, starting "Type=", or
// hexadecimal); empty when there is none or the record cannot be read. Never throws.
std::u16string ExtractCurrentUPO(std::u16string_view pStatus) noexcept;

// The receipts of a record's "Data" value when stored zipped: inflated, a UTF-8 text with a
// byte-order mark taken into Windows-1250. Throws PolishError on a corrupt stream.
std::string DecompressReceipt(std::string_view pBytes);

} // namespace vimo::efiling
