#include "desktop/docwindow/print/PrintModule.h"

#include "desktop/lib/Folders.h"
#include "desktop/lib/InterfacedObject.h"
#include "platform/DynamicLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <memory>

namespace vimo::docwindow {
namespace {

// Keeps nothing: stored data reads as empty and every request succeeds.
class TFormZOQFeedBack final : public TKuvoLibInterfacedObject, public IFeedBack {
public:
    HRESULT QueryInterface(const TGUID& iid, void** obj) override {
        return TKuvoLibInterfacedObject::QueryInterface(iid, obj);
    }
    int32_t _AddRef() override { return TKuvoLibInterfacedObject::_AddRef(); }
    int32_t _Release() override { return TKuvoLibInterfacedObject::_Release(); }
    int16_t LoadData(const TOleVariant*, int32_t, TOleVariant* Data) override {
        if (Data)
            *Data = TOleVariant{};
        return VARIANT_FALSE;
    }
    int16_t SaveData(const TOleVariant*, int32_t, const TOleVariant*) override {
        return VARIANT_FALSE;
    }
    HRESULT DeleteData(const TOleVariant*, int32_t) override { return S_OK; }
    HRESULT RegisterFormDefinition(IMain_ver1_0*, const TOleVariant*) override { return S_OK; }

protected:
    void* interfaceFor(const TGUID& iid) override {
        return iid == IID_IFeedBack ? static_cast<IFeedBack*>(this) : nullptr;
    }
};

struct TModuleState {
    std::string folder;
    bool loadTried = false;
    DynamicLibrary library;
    ComPtr<IMain_ver1_0> main;
};

TModuleState& state() {
    static TModuleState s;
    return s;
}

} // namespace

std::function<ComPtr<IFeedBack>()>& FeedBackClass() {
    static std::function<ComPtr<IFeedBack>()> make = [] {
        return ComPtr<IFeedBack>(
            static_cast<IFeedBack*>(TKuvoLibInterfacedObject::New<TFormZOQFeedBack>()));
    };
    return make;
}

ComPtr<IMain_ver1_0> GetPrintModule() {
    TModuleState& s = state();
    if (s.main)
        return s.main;
    if (!s.loadTried) {
        s.loadTried = true;
        const std::string folder = s.folder.empty() ? GetProgramDir() : s.folder;
        // By absolute path only: no search of the loader's paths.
        const auto file = std::filesystem::absolute(folder + "libPrintZOQModule.so").string();
        s.library.tryLoad(file);
    }
    auto entry =
        s.library.isLoaded()
            ? s.library.find<TFormZOQMainInterface>("FormZOQMainInterface")
            : reinterpret_cast<TFormZOQMainInterface>(dlsym(RTLD_DEFAULT, "FormZOQMainInterface"));
    if (!entry)
        return {};
    ComPtr<IFeedBack> events = FeedBackClass()();
    IMain_ver1_0* main = nullptr;
    if (entry(events.get(), &main) != S_OK && main) {
        main->_Release();
        main = nullptr;
    }
    s.main = ComPtr<IMain_ver1_0>::attach(main);
    return s.main;
}

void SetPrintModuleFolder(std::string folder) {
    TModuleState& s = state();
    s.main = nullptr;
    s.library.unload();
    s.loadTried = false;
    s.folder = std::move(folder);
}

} // namespace vimo::docwindow
