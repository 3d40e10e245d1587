// The official receipt (UPO) read by the program's built-in reader, as the receipt's print
// asks for it (`TKvitlibBinding::FillUPOPrintFields` without the outside library): the parts
// of the input are the receipt, the filed declaration and the tax-office code schema; the
// first byte chooses the name's reading (UTF-8 through the wrong code page) and the line
// separator of the wrapped receipt text. The comma text given back reads back item by item.
#include "desktop/imports/receipt/ReceiptFields.h"
#include "engine/settlement/UPOReader.h"
#include "engine/transfer/CommaText.h"
#include "fuzz/FuzzSupport.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

using namespace vimo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const uint8_t switches = data[0];
    const auto parts = fuzz::partsOf(fuzz::bytesOf(data + 1, size - 1), 3);
    const std::u16string receipt = utf8ToUtf16(parts[0]);
    const std::u16string declaration = utf8ToUtf16(parts[1]);
    const std::u16string codes = utf8ToUtf16(parts[2]);
    const bool nameAsUtf8 = (switches & 1) != 0;
    const std::u16string_view separator = (switches & 2) ? u"|" : u"";

    // Never searched: the built-in reader answers.
    static imports::TKvitlibBinding binding("/nonexistent-folder");
    const std::u16string fields =
        binding.FillUPOPrintFields(declaration, receipt, codes, nameAsUtf8, separator);
    std::vector<std::u16string> lines;
    const bool any =
        efiling::ReadUPOFields(lines, declaration, receipt, codes, separator, nameAsUtf8);
    if (any != !lines.empty() || fields.empty() != lines.empty())
        __builtin_trap();
    // Every line is "number=value" and comes back whole out of the comma text.
    const auto items = transfer::fromCommaText(fields);
    if (items != lines)
        __builtin_trap();
    for (const auto& l : lines)
        if (l.find(u'=') == std::u16string::npos)
            __builtin_trap();
    return 0;
}
