// The metafile reader: the pictures embedded in form layouts (Windows or enhanced metafiles).
#include "base/graphics/MetaFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/PolishError.h"

using namespace vimo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const TMetaPicture pic = ReadMetaFile(data, size);
        // Every point and character comes from bytes of its own record (a point takes at least
        // four, a character one): more of them than bytes means a record was read past its end.
        size_t points = 0;
        for (const TMetaCommand& c : pic.Commands)
            points += c.Points.size() + c.Text.size();
        if (points > size)
            __builtin_trap();
    } catch (const PolishError&) {
    }
    return 0;
}
