// The engine's exports of the e-filing hand-over.

#include "engine/settlement/CurrentReceipt.h"
#include "engine/settlement/SendToEDeklaracje.h"
#include "engine/transfer/TransferSet.h"

#include "engine/exports/include/EngineExports.h"
#include "platform/Bstr.h"
#include "platform/Export.h"

using namespace vimo;
using namespace vimo::dti;
using namespace vimo::efiling;

// Null and objects that do not answer the engine's private identifier are refused before a
// hand-over object is made.
VIMO_EXPORT ISendToEDeklaracje* GetSendToEDeklaracje(IDataTransferSet* ASet) {
    return guardExport(static_cast<ISendToEDeklaracje*>(nullptr), [&]() -> ISendToEDeklaracje* {
        void* impl = nullptr;
        if (!ASet || ASet->QueryInterface(transfer::IID_TDataTransferSetImpl, &impl) != S_OK ||
            !impl)
            return nullptr;
        // The successful query left one reference to give back. attach takes it over without
        // adding another, so it is released on every way out of the lambda, also when the
        // constructor throws.
        ComPtr<IDataTransferSet> set =
            ComPtr<IDataTransferSet>::attach(static_cast<IDataTransferSet*>(impl));
        return transfer::referenced(static_cast<ISendToEDeklaracje*>(new TEFormZOQ(set.get())));
    });
}

// Needs no set, so there is nothing to check first.
VIMO_EXPORT ISendToEDeklaracje* GetSendToEDeklaracjeInt() {
    return guardExport(static_cast<ISendToEDeklaracje*>(nullptr), [] {
        return transfer::referenced(
            static_cast<ISendToEDeklaracje*>(new TEFormZOQ(std::u16string())));
    });
}
