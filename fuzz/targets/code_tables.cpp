// The code-table reader: the text of the built-in tables file (UTF-8).
#include "base/text/CodeTables.h"
#include "fuzz/FuzzSupport.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

using namespace vimo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        for (const auto& [kind, rows] : parseCodeTables(utf8ToUtf16(fuzz::bytesOf(data, size))))
            for (const auto& row : rows)
                (void)codeRowLine(row);
    } catch (const PolishError&) {
    }
    return 0;
}
