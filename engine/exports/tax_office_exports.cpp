// Export through which the host hands over its dictionary library.
#include "engine/core/TaxOfficeTable.h"
#include "engine/exports/include/EngineExports.h"
#include "platform/Export.h"

using namespace vimo;

// A failure of the dictionary cannot travel back as an exception; the engine then works
// without (or with the previously kept) tax-office table.
VIMO_EXPORT void ExternalTables(IQelmarDictionary* dictionary) {
    guardExportVoid([&] { SetExternalTables(dictionary); });
}
