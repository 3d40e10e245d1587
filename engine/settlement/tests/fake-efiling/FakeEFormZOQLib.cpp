// A stand-in for the outside e-filing library: it accepts the definitions and the hand-over
// text, runs no window, answers every form's result with one set text and can report a form
// back during its "wizard", as the real one does.

#include "FakeEFormZOQLib.h"

#include "engine/settlement/include/SendToEDeklaracjeIntf.h"
#include "platform/Bstr.h"

#include <string>
#include <utility>
#include <vector>

using namespace vimo;
using namespace vimo::efiling;

namespace {

// One instance serves every FakeLib object and all the exported functions, so a test can read what
// was recorded after the library object is gone. Held and LiveObjects are running counts, not
// recordings: they go up and down with references and objects.
struct State {
    std::u16string Result;
    std::u16string ReportFormID;
    bool Report = false;
    uint16_t Wizard = 1;
    std::u16string Data;
    std::vector<std::pair<std::u16string, std::u16string>> DIGX;
    int32_t CallbacksInWizard = 0;
    int32_t LiveObjects = 0;
    int32_t Held = 0;
};

State& state() {
    static State s;
    return s;
}

class FakeLib final : public IEFormZOQLibMainExIntf {
public:
    FakeLib() { ++state().LiveObjects; }
    HRESULT QueryInterface(const TGUID& iid, void** obj) override {
        // The three accepted ids all get the same pointer, and its reference is counted before it
        // is handed out.
        if (iid == IID_IInterface || iid == IID_IEFormZOQLibMainIntf ||
            iid == IID_IEFormZOQLibMainExIntf) {
            *obj = static_cast<IEFormZOQLibMainExIntf*>(this);
            _AddRef();
            return S_OK;
        }
        *obj = nullptr;
        return E_NOINTERFACE;
    }
    int32_t _AddRef() override { return ++refs_; }
    int32_t _Release() override {
        // The count is copied because refs_ no longer exists once the object has deleted itself.
        const int32_t left = --refs_;
        if (left == 0) {
            // Callbacks go back before the object dies, otherwise Held would never return to zero.
            clearCallbacks();
            --state().LiveObjects;
            delete this;
        }
        return left;
    }
    void Reserved1() override {}
    void AddData(const char16_t* Data) override { state().Data = bstrView(Data); }
    void AddDIGX(const char16_t* DIGXName, const char16_t* DIGX) override {
        state().DIGX.emplace_back(bstrView(DIGXName), bstrView(DIGX));
    }
    void Reserved4() override {}
    void Reserved5() override {}
    uint16_t ShowWizard(uint64_t, int32_t, int32_t, int32_t) override {
        // Taken before the report and kept apart from Held, so the number is still readable after
        // the sender has withdrawn its callbacks.
        state().CallbacksInWizard = state().Held;
        // The report needs both a form ID from the setup and a registered save callback. It runs
        // synchronously, so the sender is called back before ShowWizard returns.
        if (state().Report && save_) {
            BstrHolder id(state().ReportFormID);
            save_->OnSaveData(id.get(), nullptr);
        }
        return state().Wizard;
    }
    void Reserved7() override {}
    uint16_t GetFormResult(const char16_t*, BSTR* Data, int32_t) override {
        // Without a set result the answer is 0 and Data is not written. Otherwise each call
        // allocates a new BSTR.
        if (state().Result.empty())
            return 0;
        *Data = allocBstr(state().Result);
        return 1;
    }
    void Reserved9() override {}
    void SetUPOPrint(IEFormZOQLibUPOPrint* Value) override { hold(print_, Value); }
    void SetGetKwotaPop(IEFormZOQLibGetKwotaPop* Value) override { hold(kwota_, Value); }
    void SetOnSaveData(IEFormZOQLibOnSaveData* Value) override { hold(save_, Value); }

private:
    ~FakeLib() = default;
    // The new callback is referenced before the old one is released, so setting the same pointer
    // twice cannot drop its last reference. In that case Held goes from 1 to 2 and back to 1. A
    // null value just empties the slot.
    template <class T> static void hold(T*& slot, T* value) {
        if (value) {
            value->_AddRef();
            ++state().Held;
        }
        if (slot) {
            slot->_Release();
            --state().Held;
        }
        slot = value;
    }
    void clearCallbacks() {
        // The casts are needed because T cannot be deduced from a bare nullptr.
        hold(print_, static_cast<IEFormZOQLibUPOPrint*>(nullptr));
        hold(kwota_, static_cast<IEFormZOQLibGetKwotaPop*>(nullptr));
        hold(save_, static_cast<IEFormZOQLibOnSaveData*>(nullptr));
    }

    // Starts at zero, so whoever creates the object must add the first reference.
    int32_t refs_ = 0;
    IEFormZOQLibUPOPrint* print_ = nullptr;
    IEFormZOQLibGetKwotaPop* kwota_ = nullptr;
    IEFormZOQLibOnSaveData* save_ = nullptr;
};

} // namespace

extern "C" __attribute__((visibility("default"))) IEFormZOQLibMainExIntf*
GetEFormZOQLibMainExIntf() {
    auto* lib = new FakeLib;
    lib->_AddRef();
    return lib;
}

extern "C" __attribute__((visibility("default"))) uint16_t
ReadStatus(uint64_t, const char16_t*, BSTR*, int32_t*, BSTR*, uint16_t, uint16_t) {
    return 0;
}

extern "C" {

__attribute__((visibility("default"))) void
FakeEForm_Setup(const char16_t* AResult, const char16_t* AReportFormID, uint16_t AWizard) {
    // Held and LiveObjects are left alone here: resetting them while an object is alive would make
    // its later releases count below zero.
    State& s = state();
    s.Result = bstrView(AResult);
    // Null means no report, while an empty string still reports, with an empty ID.
    s.Report = AReportFormID != nullptr;
    s.ReportFormID = bstrView(AReportFormID);
    s.Wizard = AWizard;
    s.Data.clear();
    s.DIGX.clear();
    s.CallbacksInWizard = 0;
}

__attribute__((visibility("default"))) char16_t* FakeEForm_Data() {
    return allocBstr(state().Data);
}

__attribute__((visibility("default"))) int32_t FakeEForm_DIGXCount() {
    return static_cast<int32_t>(state().DIGX.size());
}

// An index outside the list makes at() throw. A negative one becomes a huge size_t and is caught
// the same way.
__attribute__((visibility("default"))) char16_t* FakeEForm_DIGXName(int32_t AIndex) {
    return allocBstr(state().DIGX.at(size_t(AIndex)).first);
}

__attribute__((visibility("default"))) char16_t* FakeEForm_DIGXText(int32_t AIndex) {
    return allocBstr(state().DIGX.at(size_t(AIndex)).second);
}

__attribute__((visibility("default"))) int32_t FakeEForm_HeldCallbacks() {
    return state().Held;
}

__attribute__((visibility("default"))) int32_t FakeEForm_CallbacksInWizard() {
    return state().CallbacksInWizard;
}

__attribute__((visibility("default"))) int32_t FakeEForm_LiveObjects() {
    return state().LiveObjects;
}
}
