// The file-backed registry's value files: the bytes as the values of the settings store's keys
// ("Params", "History", "Sections"), read through a key and through the registry view the store
// uses, following the section names the "Sections" key lists. Only reads: the store's own Load
// would follow stored folder names and create folders there.
#include "base/settings/SettingsStorage.h"
#include "fuzz/FuzzSupport.h"
#include "platform/PolishError.h"
#include "platform/Registry.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace vimo;

namespace {

constexpr char16_t kRoot[] = u"Software\\ZOQKT\\FUZZ";

// The value files the input becomes, under the scratch hive.
std::vector<std::string> gRegistryValueFiles;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The user's hive lies under the scratch folder: the real one is never touched.
    setenv("XDG_CONFIG_HOME", fuzz::scratchFolder().c_str(), 1);
    const std::string keys = registryRootFolder(RegistryRoot::CurrentUser) + "/Software/ZOQKT/FUZZ";
    for (const char* key : {"/=values", "/Params/=values", "/History/=values", "/Sections/=values"})
        gRegistryValueFiles.push_back(keys + key);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const std::string& file : gRegistryValueFiles)
        fuzz::putFile(file, fuzz::bytesOf(data, size));

    if (auto key = RegistryKey::Open(RegistryRoot::CurrentUser, kRoot, false)) {
        for (const auto& name : key->ValueNames())
            (void)key->ReadString(name);
        (void)key->SubKeyNames();
    }
    try {
        auto store = openRegistryStorage(RegistryRoot::CurrentUser, kRoot, false, kRoot);
        for (const char16_t* section : {u"Params", u"History"})
            for (const auto& name : store->ReadSection(section))
                (void)store->ReadString(section, name);
        for (const auto& name : store->ReadSection(u"Sections"))
            for (const auto& key : store->ReadSection(name + u"\\"))
                (void)store->ReadString(name + u"\\", key);
    } catch (const PolishError&) {
    }
    return 0;
}
