#pragma once

// The engine as another deliverable sees it: the public interface header, the platform, and
// the exports bound by name from the built library.

#include "engine/transfer/include/DataTransferIntf.h"
#include "platform/Bstr.h"
#include "platform/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vimo::enginetest {

using namespace vimo::dti;

struct EngineSetLib {
    DynamicLibrary lib;
    CreateDataTransferSetFn createSet = nullptr;
    ConvertAnalyticToFieldNumberFn analyticToNumber = nullptr;
    ConvertErrorTextFn errorText = nullptr;
    SetDateFormatSettingsFn dateFormat = nullptr;

    // Loaded once and kept for the whole test program: objects of the engine must never
    // outlive its code.
    static EngineSetLib& get() {
        static EngineSetLib* engine = [] {
            auto* e = new EngineSetLib;
            if (e->lib.tryLoad(VIMO_ENGINE_LIB)) {
                e->createSet = e->lib.find<CreateDataTransferSetFn>("CreateDataTransferSet");
                e->analyticToNumber =
                    e->lib.find<ConvertAnalyticToFieldNumberFn>("ConvertAnalyticToFieldNumber");
                e->errorText = e->lib.find<ConvertErrorTextFn>("ConvertErrorText");
                e->dateFormat = e->lib.find<SetDateFormatSettingsFn>("SetDateFormatSettings");
            }
            return e;
        }();
        return *engine;
    }

    ComPtr<IDataTransferSet> newSet(uint8_t kind) const {
        return ComPtr<IDataTransferSet>::attach(createSet(kind));
    }
};

template <class T> ComPtr<T> own(T* p) {
    return ComPtr<T>::attach(p);
}

inline std::u16string str(BSTR b) {
    return BstrHolder(b).str();
}

// A caller-owned text argument for one call.
struct Arg {
    explicit Arg(std::u16string_view s) : h(s) {}
    operator const char16_t*() const { return h.get(); }
    BstrHolder h;
};

// An amount of złoty and grosze as the exports carry currency (1/10,000 zł).
constexpr int64_t zl(int64_t zloty, int64_t grosze = 0) {
    return (zloty * 100 + grosze) * 100;
}

// Types the text into the form's item of that number, as a host does.
inline void type(IDataTransferForm* form, uint16_t nr, std::u16string_view text) {
    auto item = own(form->FindItem(nr));
    ASSERT_TRUE(item) << nr;
    item->SetAsText(Arg(text));
}

// Whether the object answers the interface identifier.
inline bool answers(IInterface* obj, const TGUID& iid) {
    void* p = nullptr;
    if (obj->QueryInterface(iid, &p) != S_OK)
        return false;
    static_cast<IInterface*>(p)->_Release();
    return true;
}

// The first item of a form whose analytic path holds the given part; null when none does.
inline ComPtr<IDataTransferItem> itemWith(IDataTransferForm* form, std::u16string_view part) {
    for (int32_t i = 0; form && i < form->ItemCount(); ++i) {
        auto item = own(form->GetItem(i));
        if (item && str(item->GetAnalytic()).find(part) != std::u16string::npos)
            return item;
    }
    return {};
}

class EngineSetTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(engine().createSet, nullptr) << engine().lib.lastError(); }
    static EngineSetLib& engine() { return EngineSetLib::get(); }
};

// An interface of another module handed where a set of this engine is expected.
struct ForeignSet : IInterface {
    int32_t QueryInterface(const TGUID&, void** obj) override {
        *obj = nullptr;
        return E_NOINTERFACE;
    }
    int32_t _AddRef() override { return 1; }
    int32_t _Release() override { return 1; }
};

} // namespace vimo::enginetest
