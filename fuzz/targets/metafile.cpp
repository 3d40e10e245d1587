// The metafile reader: the pictures embedded in form layouts (Windows or enhanced metafiles).
#include "desktop/lib/MetaFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/PolishError.h"

using namespace vimo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const TMetaPicture pic = ReadMetaFile(data, size);
        size_t points = 0;
        for (const TMetaCommand& c : pic.Commands)
            points += c.Points.size() + c.Text.size();
        (void)points;
    } catch (const PolishError&) {
    }
    return 0;
}
