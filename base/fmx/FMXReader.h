#pragma once

// The reader of FMX layout texts (the component text of the layout designer) into description
// objects, and the process-wide cache of the layouts read from resources.

#include "base/fmx/FMXComponents.h"
#include "base/resources/ResourceMan.h"

#include <memory>
#include <string_view>

namespace vimo::fmx {

// Reads one layout text: nested "object" [name ":"] class ... "end" blocks of dotted property
// paths and values. Properties the classes lack are skipped; any other fault raises
// PolishError with the line it was found on.
std::unique_ptr<TFMXComponent> ReadFMXLayoutText(std::u16string_view text);

class TComponentsCreatorFromFMX {
public:
    // The root of the layout resource of that name, read once per process (names compared
    // without regard to case) and kept until FreeLayoutCache; the caller never frees it.
    static TFMXComponent* CreateComponentsFromResource(const ResourceModule* instance,
                                                       std::u16string_view resName);
    // How often a resource was actually read (the cache missed).
    static int32_t ResourceReadCount();
    static void FreeLayoutCache();
};

} // namespace vimo::fmx
