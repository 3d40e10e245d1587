// Texts handed to the print module: definition texts registered by a host (every element's
// symbol and version read, each registered definition cut out and read) and the stored setup
// data text of a sheet (read, written, and read again to the same text). Nothing may be thrown.
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/module/FormDefinitionRegistry.h"
#include "desktop/printlayout/view/PagesSetup.h"
#include "fuzz/FuzzSupport.h"
#include "platform/TextCodec.h"

using namespace vimo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 16)
        return 0;
    const std::u16string text = utf8ToUtf16(fuzz::bytesOf(data, size));
    formzoq::TFormDefinitionRegistry registry;
    const int32_t added = registry.RegisterFromData(text);
    if (added != registry.Count() || registry.RegisterFromData(text) != 0)
        __builtin_trap();
    for (int32_t i = 0; i < registry.Count(); ++i) {
        const formzoq::TRFormsDefs* d = registry.At(i);
        if (!d || !registry.Find(d->Symbol, d->Version))
            __builtin_trap();
        delete formzoq::LoadDefinitionFromData(text, d->Symbol, d->Version);
    }
    zerf2::TRLargePages sheet;
    sheet.SetSetupData(text);
    const std::u16string first = sheet.SetupData();
    zerf2::TRLargePages again;
    again.SetSetupData(first);
    if (again.SetupData() != first)
        __builtin_trap();
    return 0;
}
