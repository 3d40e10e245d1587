/*
 * Wraps the platform's run-time loader so that one object holds at most one open library. The
 * throwing constructor and the quiet load share one path, which stores the loader's reason for
 * either to report. Addresses looked up here are good only while the object still holds that
 * library.
 */
#include "platform/DynamicLibrary.h"

#include "platform/PolishError.h"

#include <dlfcn.h>
#include <utility>

namespace vimo {

DynamicLibrary::DynamicLibrary(const std::string& path) {
    if (!tryLoad(path))
        throw PolishError("Nie można załadować biblioteki \"" + path + "\": " + lastError_);
}

// The source gives up its handle, so its destructor closes nothing and the library is closed once.
DynamicLibrary::DynamicLibrary(DynamicLibrary&& o) noexcept
    : handle_(std::exchange(o.handle_, nullptr)), path_(std::move(o.path_)),
      lastError_(std::move(o.lastError_)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& o) noexcept {
    if (this != &o) {
        unload();
        handle_ = std::exchange(o.handle_, nullptr);
        path_ = std::move(o.path_);
        lastError_ = std::move(o.lastError_);
    }
    return *this;
}

DynamicLibrary::~DynamicLibrary() { unload(); }

// What was loaded before is closed first, so a failed load leaves the object with no library.
bool DynamicLibrary::tryLoad(const std::string& path) {
    unload();
    path_ = path;
    // Clears an older pending error, so that the text read below belongs to this load.
    dlerror();
    // RTLD_NOW makes an unresolved function fail here, not at its first call; RTLD_LOCAL keeps the
    // library's symbols out of the lookups of libraries loaded later.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* reason = dlerror();
        lastError_ = reason ? reason : "nieznany błąd";
        return false;
    }
    lastError_.clear();
    return true;
}

void DynamicLibrary::unload() noexcept {
    if (handle_)
        dlclose(handle_);
    handle_ = nullptr;
}

void* DynamicLibrary::findSymbol(const char* name) const noexcept {
    if (!handle_)
        return nullptr;
    return dlsym(handle_, name);
}

void* DynamicLibrary::symbol(const char* name) const {
    if (!handle_)
        throw PolishError("Biblioteka \"" + path_ + "\" nie została załadowana.");
    void* p = dlsym(handle_, name);
    if (!p)
        throw PolishError("W bibliotece \"" + path_ + "\" nie znaleziono funkcji \"" +
                          std::string(name) + "\".");
    return p;
}

// For a module loaded as "/opt/a/b.so" the answer is "/opt/a"; an unknown address or a bare file
// name gives the current folder.
std::string moduleFolderOf(const void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname)
        return ".";
    std::string file = info.dli_fname;
    const auto slash = file.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return file.substr(0, slash);
}

} // namespace vimo
