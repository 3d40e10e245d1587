// An FMX layout text (the sub-field panels' layouts) read into description objects, whose tab
// order is then repaired as the layout cache does. Only PolishError may come out of a text
// the reader refuses.
#include "base/fmx/FMXReader.h"
#include "fuzz/FuzzSupport.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

using namespace vimo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::bytesOf(data, size);
    try {
        auto root = fmx::ReadFMXLayoutText(cp1250ToUtf16(bytes));
        root->RepareTabOrder();
    } catch (const PolishError&) {
    }
    return 0;
}
