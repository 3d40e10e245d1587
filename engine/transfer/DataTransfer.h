#pragma once

#include "engine/transfer/MainInterfacedObject.h"
#include "platform/Export.h"

#include <string>

namespace vimo::transfer {

// The common part of items and forms: the host's tag, a library-wide object number and the
// object's messages.
class TDataTransfer : public TMainInterfacedObjectWithEvents {
public:
    // Operations are named after the interface methods they serve, in lower camel case: the
    // interface slots themselves live in the faces (DataTransferFace and kin).
    void setTag(uint16_t value) noexcept { FTag = value; }
    uint16_t getTag() const noexcept { return FTag; }

    // The message at index converted for the host (referenced), null outside the range.
    virtual IDataTransferError* getError(int32_t index);
    virtual int32_t errorCount();

    // A number taken from one library-wide counter on first request, then kept.
    int32_t IDObj();

    // Asks for the interface named by its text; CO_E_IIDSTRING when the text is not an
    // interface identifier.
    HRESULT queryInterfaceStr(std::u16string_view iid, void** obj) noexcept;

private:
    uint16_t FTag = 0;
    int32_t FID = 0;
};

// Implements the IInterface and IDataTransfer slots of Intf for Self (a TDataTransfer).
template <class Intf, class Self> class DataTransferFace : public InterfaceFace<Intf, Self> {
public:
    void SetTag(uint16_t value) override { this->self().setTag(value); }
    uint16_t GetTag() override { return this->self().getTag(); }
    HRESULT QueryInterfaceStr(const char16_t* iid, void** obj) override {
        return this->self().queryInterfaceStr(bstrView(iid), obj);
    }
    int32_t ErrorCount() override {
        return guardExport(int32_t{0}, [&] { return this->self().errorCount(); });
    }
    IDataTransferError* GetError(int32_t index) override {
        return guardExport(static_cast<IDataTransferError*>(nullptr),
                           [&] { return this->self().getError(index); });
    }
};

// One message for the host: a text and the four-level weight.
class TDataTransferError final : public TMainInterfacedObject,
                                 public InterfaceFace<IDataTransferError, TDataTransferError> {
public:
    void SetError(std::u16string text, TErrorWeight weight) {
        FText = std::move(text);
        FWeight = weight;
    }
    const std::u16string& Text() const noexcept { return FText; }
    TErrorWeight Weight() const noexcept { return FWeight; }

    BSTR GetText() override { return allocBstr(FText); }
    TErrorWeight GetWeight() override { return FWeight; }

    void* findInterface(const TGUID& iid) noexcept override;

private:
    std::u16string FText;
    TErrorWeight FWeight = err_Info;
};

} // namespace vimo::transfer
