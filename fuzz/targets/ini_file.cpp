// The settings store's INI reading: the bytes as the user INI file, read through the INI view
// and through the store's Load from file (history, parameters and every listed section).
#include "base/settings/ApliParams.h"
#include "base/settings/SettingsStorage.h"
#include "fuzz/FuzzSupport.h"
#include "platform/TextCodec.h"

#include <cstdlib>

using namespace vimo;

namespace {

std::string iniFolder() {
    return fuzz::scratchFolder() + "/ini";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Nothing of the real user's settings is read or written.
    setenv("XDG_CONFIG_HOME", fuzz::scratchFolder().c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = iniFolder() + "/FUZZ.user.ini";
    fuzz::putFile(path, fuzz::bytesOf(data, size));

    auto ini = openIniStorage(path);
    for (const char16_t* section : {u"Params", u"History", u"Sections", u"DocParams\\"})
        for (const auto& key : ini->ReadSection(section))
            (void)ini->ReadString(section, key);

    TApliParams params;
    params.SetProductName(u"FUZZ");
    params.IniFileInUserAppDataFolder = false;
    params.UserIniFileDir = utf8ToUtf16(iniFolder());
    params.Load(true);
    for (size_t i = 0; i < params.HistoryCount(); ++i)
        (void)params.GetHistoryItem(i);
    for (const auto& [name, section] : params.Sections()) {
        std::vector<std::u16string> lines;
        params.ReadSectionValues(name, lines);
    }
    return 0;
}
