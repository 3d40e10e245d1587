/*
 * Finds the position of the last "200" in the States list and takes the receipt at the same
 * position of the Data list, after undoing the hexadecimal form, the optional zlib packing and the
 * code page. ExtractCurrentUPO drives these steps and turns an exception from any of them into an
 * empty result, while DecompressReceipt lets its own through.
 */
#include "engine/settlement/CurrentReceipt.h"

#include "engine/settlement/DIGXResources.h"
#include "engine/settlement/HandOverText.h"
#include "platform/TextCodec.h"

namespace vimo::efiling {

std::string DecompressReceipt(std::string_view pBytes) {
    if (pBytes.empty())
        return {};
    std::string text = Inflate(pBytes);
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        return utf16ToCp1250(utf8ToUtf16(std::string_view(text).substr(3)));
    return text;
}

std::u16string ExtractCurrentUPO(std::u16string_view pStatus) noexcept {
    try {
        // The record is 8-bit text; anything outside Windows-1250 cannot be part of it.
        std::u16string record = cp1250ToUtf16(utf16ToCp1250(pStatus));
        if (record.compare(0, 5, u"Type=") != 0)
            record = cp1250ToUtf16(UpToZero(DecodeHex(record)));
        const auto states = SplitCommaList(ValueOfLine(record, u"States").value_or(u""));
        size_t found = states.size();
        // Scans from the end: States=200,301,200 stops at found = 3, so index is 2. Staying one
        // above the index leaves 0 free to mean no match.
        while (found > 0 && states[found - 1] != u"200")
            --found;
        if (found == 0)
            return {};
        const size_t index = found - 1;
        const std::string data = DecodeHex(ValueOfLine(record, u"Data").value_or(u""));
        const std::string text = ValueOfLine(record, u"zip").value_or(u"") == u"1"
                                     ? DecompressReceipt(data)
                                     : UpToZero(data);
        const auto receipts = SplitCommaList(cp1250ToUtf16(text));
        return index < receipts.size() ? receipts[index] : std::u16string();
    } catch (...) {
        return {};
    }
}

} // namespace vimo::efiling
