/*
 * Turns key and value lines into hex text and back, and reads and writes the numbers and comma
 * lists inside them. LoadStored, SaveStored and DeleteStored pass such texts through the one
 * transfer event and keep no state themselves.
 */
#include "desktop/printlayout/dialog/PrintSettingsTransfer.h"

#include "base/text/HexText.h"
#include "desktop/printlayout/Zerf2Params.h"

#include <charconv>

namespace vimo::zerf2 {

// Nothing is escaped: a key must hold no "=" and neither part a line break. DM with 1 becomes
// 444D3D310D0A.
std::string KeyValueLinesToHex(const TKeyValueLines& lines) {
    std::u16string text;
    for (const auto& [key, value] : lines) {
        text += key;
        text += u'=';
        text += value;
        text += u"\r\n";
    }
    return StrToUTF8Hex(text);
}

TKeyValueLines HexToKeyValueLines(std::string_view hex) {
    const std::u16string text = UTF8HexToStr(hex);
    TKeyValueLines lines;
    size_t start = 0;
    while (start < text.size()) {
        // CR and LF each end a line, so a CR LF pair leaves an empty piece between them, which is
        // skipped.
        size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string::npos)
            end = text.size();
        const std::u16string_view line(text.data() + start, end - start);
        if (!line.empty()) {
            // Splits at the first "=", so a value may hold more of them: X=HD=1 gives X and HD=1.
            const size_t eq = line.find(u'=');
            if (eq == std::u16string_view::npos)
                lines.emplace_back(std::u16string(line), std::u16string());
            else
                lines.emplace_back(std::u16string(line.substr(0, eq)),
                                   std::u16string(line.substr(eq + 1)));
        }
        start = end + 1;
    }
    return lines;
}

// Without a match value keeps what it held, so a default set beforehand survives.
bool FindKeyValue(const TKeyValueLines& lines, std::u16string_view key, std::u16string& value) {
    for (const auto& [k, v] : lines) {
        if (k == key) {
            value = v;
            return true;
        }
    }
    return false;
}

bool ReadInt32(std::u16string_view text, int32_t& value) {
    std::string narrow;
    for (char16_t c : text) {
        // Narrowing would otherwise turn U+0131 into 0x31, the digit 1.
        if (c > 0x7F)
            return false;
        narrow += static_cast<char>(c);
    }
    const char* end = narrow.data() + narrow.size();
    auto [ptr, ec] = std::from_chars(narrow.data(), end, value);
    // Requiring ptr at the end refuses "12x"; 2147483648 fails through ec as out of range.
    return ec == std::errc() && ptr == end && !narrow.empty();
}

std::u16string Int32Text(int32_t value) {
    const std::string s = std::to_string(value);
    return std::u16string(s.begin(), s.end());
}

std::u16string JoinCommaItems(const std::vector<std::u16string>& items) {
    std::u16string text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += u',';
        text += QuoteCommaItem(items[i]);
    }
    return text;
}

std::string LoadStored(const TDataTransferEvent& event, const std::u16string& dataID,
                       TDataTransferType type) {
    // Starts empty, so a handler that stores nothing in it gives the same answer as no handler.
    std::string data;
    if (event)
        event(dataID, data, type, dta_Load);
    return data;
}

// The data is taken by value because the event wants a string it may change.
void SaveStored(const TDataTransferEvent& event, const std::u16string& dataID,
                TDataTransferType type, std::string data) {
    if (event)
        event(dataID, data, type, dta_Save);
}

void DeleteStored(const TDataTransferEvent& event, const std::u16string& dataID,
                  TDataTransferType type) {
    // The event needs a string to refer to; its content is not used afterwards.
    std::string none;
    if (event)
        event(dataID, none, type, dta_Delete);
}

} // namespace vimo::zerf2
