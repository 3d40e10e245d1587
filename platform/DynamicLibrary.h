#pragma once

#include <string>

namespace vimo {

// A shared library loaded at run time by file name; unloaded when the object goes.
class DynamicLibrary {
public:
    DynamicLibrary() = default;
    // Loads the file; throws PolishError with the loader's reason when it cannot.
    explicit DynamicLibrary(const std::string& path);
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    DynamicLibrary(DynamicLibrary&& o) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& o) noexcept;
    ~DynamicLibrary();

    // Like the constructor, but answers false (and keeps the reason) instead of throwing.
    bool tryLoad(const std::string& path);
    void unload() noexcept;

    bool isLoaded() const noexcept { return handle_ != nullptr; }
    const std::string& path() const noexcept { return path_; }
    const std::string& lastError() const noexcept { return lastError_; }

    // The address of an export, or nullptr when the library has no such export.
    void* findSymbol(const char* name) const noexcept;
    // The address of an export; throws PolishError when it is missing.
    void* symbol(const char* name) const;

    template <typename F> F find(const char* name) const noexcept {
        return reinterpret_cast<F>(findSymbol(name));
    }
    template <typename F> F get(const char* name) const { return reinterpret_cast<F>(symbol(name)); }

private:
    void* handle_ = nullptr;
    std::string path_;
    std::string lastError_;
};

// The folder holding the module that contains the given address (an executable or a shared
// library), with no trailing slash.
std::string moduleFolderOf(const void* address);

} // namespace vimo
