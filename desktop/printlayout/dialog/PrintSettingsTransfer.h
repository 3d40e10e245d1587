#pragma once

// The door of the printer frame to the stored print settings: every profile, per-form page
// setup, correction set and window placement is loaded, saved and deleted through one event,
// which the print window binds to the host. The texts are lines of key "=" value, written as
// UTF-8 in upper-case hexadecimal digits.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vimo::zerf2 {

enum TDataTransferType : uint8_t {
    dtt_PrinterProfile,
    dtt_FormulPrintSetup,
    dtt_FormulFieldsCorrect,
    dtt_WindowParam
};

enum TDataTransferAction : uint8_t { dta_Load, dta_Save, dta_Delete };

// Load fills data (empty when nothing is stored); save keeps it under the ID and type; delete
// removes that entry.
using TDataTransferEvent = std::function<void(const std::u16string& dataID, std::string& data,
                                              TDataTransferType type, TDataTransferAction action)>;

// Key and value lines of a stored text.
using TKeyValueLines = std::vector<std::pair<std::u16string, std::u16string>>;

// Each line followed by CR LF, hex-coded.
std::string KeyValueLinesToHex(const TKeyValueLines& lines);
// Lines without "=" are kept with an empty value.
TKeyValueLines HexToKeyValueLines(std::string_view hex);
// The value of the first line of that key; false when there is none.
bool FindKeyValue(const TKeyValueLines& lines, std::u16string_view key, std::u16string& value);

// A whole decimal number of the stored texts: optional "-", digits only; false for anything
// else (value then unchanged).
bool ReadInt32(std::u16string_view text, int32_t& value);
// The decimal text of a number, as ReadInt32 reads it back.
std::u16string Int32Text(int32_t value);

// Items joined by ",", each as QuoteCommaItem writes it (quoted when it holds a blank, a ","
// or a double quote, or is empty; inner quotes doubled).
std::u16string JoinCommaItems(const std::vector<std::u16string>& items);

// Event helpers: nothing happens without a handler (load then answers empty).
std::string LoadStored(const TDataTransferEvent& event, const std::u16string& dataID,
                       TDataTransferType type);
void SaveStored(const TDataTransferEvent& event, const std::u16string& dataID,
                TDataTransferType type, std::string data);
void DeleteStored(const TDataTransferEvent& event, const std::u16string& dataID,
                  TDataTransferType type);

} // namespace vimo::zerf2
