#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// One named raw-data resource compiled into a module.
struct RcDataEntry {
    const char* name;
    const unsigned char* data;
    size_t size;
};

struct ResourceNameIndex;
struct ResourceNameIndexDeleter {
    void operator()(ResourceNameIndex* index) const noexcept;
};

// The resources of one module (what an instance handle stands for in the lookups below);
// the table ends with an entry whose name is null. The table must not change once looked up in:
// the first look-up indexes its names for the ones after it.
struct ResourceModule {
    const RcDataEntry* entries;
    mutable std::once_flag indexed{};
    mutable std::unique_ptr<ResourceNameIndex, ResourceNameIndexDeleter> index{};
};

// The program's own resources (resources/rcdata) and its built-in data files (resources/data).
const ResourceModule& programResources();
const ResourceModule& builtinDataFiles();

// Resource names are matched without regard to ASCII case, with every "." read as "_"
// ("TEKSTY.HTA" is the resource TEKSTY_HTA). A null instance means the program.
bool ResourceExists(std::u16string_view name, const ResourceModule* instance = nullptr);
// Appends the resource to stream; false (and nothing written) when it is missing or empty.
bool LoadResourceToStream(std::u16string_view name, std::string& stream,
                          const ResourceModule* instance = nullptr);
// Fills list with the resource's lines: Windows-1250 text unless it starts with a byte-order
// mark (UTF-8 or UTF-16); the text ends at a zero character. False as above.
bool LoadResourceToStrings(std::u16string_view name, std::vector<std::u16string>& list,
                           const ResourceModule* instance = nullptr);

} // namespace vimo
