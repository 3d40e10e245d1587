// The engine's exports of the return set and its texts.

#include "engine/exports/EngineRegistration.h"
#include "engine/transfer/AnalyticPaths.h"
#include "engine/transfer/TransferSet.h"

#include "engine/exports/include/EngineExports.h"
#include "platform/Export.h"

using namespace vimo;
using namespace vimo::transfer;
using namespace vimo::dti;

// The range check takes rrMalzonkowOsobno as the highest kind, so a kind added above it ends up as
// rrUndefined until the bound is moved.
VIMO_EXPORT IDataTransferSet* CreateDataTransferSet(uint8_t ARodzajRozliczenia) {
    return guardExport(static_cast<IDataTransferSet*>(nullptr), [&] {
        // Unknown kinds make a taxpayer-alone form set, as rrUndefined does.
        const auto kind = ARodzajRozliczenia <= uint8_t{rrMalzonkowOsobno}
                              ? static_cast<TDataTransfer_RodzajRozliczenia>(ARodzajRozliczenia)
                              : rrUndefined;
        // Runs on each call, before the set is constructed.
        RejestrujRozszerzeniaSilnika();
        auto* set = new TDataTransferSet(kind);
        return referenced(static_cast<IDataTransferSet*>(set));
    });
}

VIMO_EXPORT uint32_t ExportsOutOfMemory() {
    // A relaxed read is enough for a lone counter; it orders no other memory access.
    return gExportsOutOfMemory.load(std::memory_order_relaxed);
}

// The returned BSTR belongs to the caller, who frees it.
VIMO_EXPORT BSTR ConvertAnalyticToFieldNumber(const char16_t* AAnalytic) {
    return guardExport(BSTR(nullptr), [&] {
        return allocBstr(AnalyticNumberList::instance().numberOf(bstrView(AAnalytic)));
    });
}

// The set may be null, and the text then comes back unexpanded. The unnamed last parameter is
// ignored.
VIMO_EXPORT BSTR ConvertErrorText(IDataTransferSet* ASet, const char16_t* AText, int32_t) {
    return guardExport(BSTR(nullptr), [&] {
        return allocBstr(ConvertErrorTextOf(ASet, std::u16string(bstrView(AText))));
    });
}

// Takes no set: the format applies across the engine, including dates that existing items already
// hold.
VIMO_EXPORT void SetDateFormatSettings(char16_t ADateSeparator, const char16_t* AShortDateFormat) {
    guardExportVoid([&] { SetEngineDateFormat(ADateSeparator, bstrView(AShortDateFormat)); });
}
