#pragma once

// The embedding interface of the program library: a host loads libVimo2016NG.so, asks
// GetVimoNgIntf for an IVimoNG and drives a tax-return window inside its own process, told of
// the window's events through its IVimoNGEventsIntf. C calling convention, Booleans as 32-bit
// values in and one byte out, strings as BSTRs (an argument stays the caller's, a result is
// the caller's to free), window handles as the platform's window ids.

#include "platform/Bstr.h"
#include "platform/Guid.h"
#include "platform/Interface.h"

#include <cstdint>

namespace vimo::dti {
struct IDataTransferSet;
}

namespace vimo::app {

inline constexpr TGUID IID_IVimoNG = {
    0x6A970856, 0x9820, 0x4200, {0x86, 0x10, 0x7F, 0xA4, 0x46, 0x50, 0x8D, 0xD9}};

using TVimoWindowHandle = uintptr_t;

struct TVimoRect {
    int32_t Left, Top, Right, Bottom;
};

// The host loop's message as the program takes it.
struct TVimoMsg {
    TVimoWindowHandle hwnd;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    uint32_t time;
    int32_t ptX, ptY;
};

struct IVimoNGEventsIntf : IInterface {
    virtual void AfterCalc(dti::IDataTransferSet* Zestaw) = 0;
    virtual void ShowChanged(int32_t Visible) = 0;
    virtual bool BeforeSaveData(int32_t SaveAs) = 0;
    virtual void GetDaneStale(dti::IDataTransferSet* Zestaw) = 0;

protected:
    ~IVimoNGEventsIntf() = default;
};

struct IVimoNG : IInterface {
    virtual int32_t VersionIntf() = 0;
    virtual void Run() = 0;
    virtual void Init(TVimoWindowHandle AppHandle, IVimoNGEventsIntf* Events) = 0;
    virtual TVimoWindowHandle Show(TVimoWindowHandle AppHandle, TVimoWindowHandle ParentWindow,
                                   int32_t OpenNew, int32_t AsChild, const TVimoRect* R,
                                   IVimoNGEventsIntf* Events) = 0;
    virtual TVimoWindowHandle CreateWindow(TVimoWindowHandle AppHandle,
                                           TVimoWindowHandle ParentWindow, const TVimoRect* R,
                                           IVimoNGEventsIntf* Events) = 0;
    virtual void ShowModal(int32_t OpenNew) = 0;
    virtual void Hide() = 0;
    // A new reference, or null.
    virtual dti::IDataTransferSet* GetZestaw() = 0;
    virtual bool SetMsg(TVimoMsg Msg) = 0;
    virtual void SetDataAsString(BSTR Value) = 0;
    virtual BSTR GetDataAsString() = 0;
    virtual BSTR GetDataAsBase64() = 0;
    virtual void SetDataAsBase64(BSTR Value) = 0;
    virtual void Calc() = 0;

protected:
    ~IVimoNG() = default;
};

// A new object behind IVimoNG (a reference the caller releases).
IVimoNG* NewVimoNG();

} // namespace vimo::app
