// The engine's export of the calculation-tree view.

#include "engine/transfer/TransferSet.h"
#include "engine/transfer/VarFieldTree.h"

#include "engine/exports/include/EngineExports.h"
#include "platform/Export.h"

using namespace vimo;
using namespace vimo::dti;

VIMO_EXPORT IVarFieldTree* CreateVarFieldsTree(IDataTransferSet* ASet) {
    return guardExport(static_cast<IVarFieldTree*>(nullptr), [&]() -> IVarFieldTree* {
        // An empty view of a foreign object would look like an empty set to the host.
        void* impl = nullptr;
        if (!ASet || ASet->QueryInterface(transfer::IID_TDataTransferSetImpl, &impl) != S_OK ||
            !impl)
            return nullptr;
        static_cast<IDataTransferSet*>(impl)->_Release();
        return transfer::CreateVarFieldTree(ASet);
    });
}
