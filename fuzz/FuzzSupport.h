#pragma once

// Shared by the fuzz targets: the input as bytes and a private scratch folder for the readers
// that only read from files.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::fuzz {

inline std::string_view bytesOf(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The built engines and the previous-year importer's definitions, for the targets that load
// them. The build generates their places into a source of its own: a compile command naming them
// would miss the compiler cache in every clone in another folder.
const char* engineLibrary();
const char* engine2015Library();
const char* importerDefinitions();

// A folder of this process under /dev/shm (else the temporary folder), made on first use and
// removed with everything in it when the process ends.
const std::string& scratchFolder();

// The input cut into at most count parts at every line "--8<--" (the targets whose reader takes
// several files or texts at once); missing parts are empty.
std::vector<std::string_view> partsOf(std::string_view bytes, size_t count);

// Replaces the file's content (plain write: the readers under test never see a half file).
void putFile(const std::string& path, std::string_view bytes);

} // namespace vimo::fuzz
