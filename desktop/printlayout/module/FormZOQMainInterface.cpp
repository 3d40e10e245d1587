/*
 * Hands out the module's main object through three exported functions, one per interface version.
 * mainObject keeps one shared TMain per version in gMain; callers' references keep it alive, and
 * its OnDestroy runs forget, so that the next call makes a new one.
 */
#include "desktop/printlayout/module/FormZOQMainInterface.h"

#include "desktop/printlayout/module/FormZOQModule.h"
#include "desktop/printlayout/module/ModuleCalls.h"

namespace vimo::formzoq {
namespace {

// Plain pointers indexed by version, 0 to 2, that hold no reference; without forget a slot would
// go on pointing to a destroyed object.
TMain* gMain[3] = {nullptr, nullptr, nullptr};

void forget(TMain* main) {
    for (TMain*& m : gMain)
        if (m == main)
            m = nullptr;
}

// The export's object, made when there is none; the caller gets one reference.
TMain* mainObject(int32_t version, IFeedBack* events, bool& made) {
    made = false;
    TMain*& slot = gMain[version];
    if (!slot) {
        slot = TKuvoLibInterfacedObject::New<TMain>(version);
        slot->OnDestroy = forget;
        made = true;
    }
    slot->_AddRef();
    // Versions 1 and 2 keep the events given when the object was made and ignore those of later
    // calls; version 0 takes the new ones each time.
    if (made || version == 0)
        slot->SetEvents(ComPtr<IFeedBack>(events));
    return slot;
}

} // namespace

HRESULT MainInterface_ver1_0(IFeedBack* Events, IMain_ver1_0** Main) noexcept {
    return StatusCall([&] {
        IMain_ver1_0*& out = OutParam(Main);
        out = nullptr;
        bool made = false;
        out = static_cast<IMain_ver1_0*>(mainObject(0, Events, made));
    });
}

HRESULT MainInterface_ver1_1(IMainEvents_v1_1* Events, IMain_ver1_1** Main) noexcept {
    return StatusCall([&] {
        IMain_ver1_1*& out = OutParam(Main);
        out = nullptr;
        bool made = false;
        out = mainObject(1, Events, made)->Main_ver1_1();
    });
}

HRESULT MainInterface_ver1_2(IMainEvents_v1_1* Events, IMain_ver1_2** Main) noexcept {
    return StatusCall([&] {
        IMain_ver1_2*& out = OutParam(Main);
        out = nullptr;
        bool made = false;
        out = mainObject(2, Events, made)->Main_ver1_1();
    });
}

} // namespace vimo::formzoq
