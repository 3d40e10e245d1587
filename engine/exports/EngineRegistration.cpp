/*
 * Connects the forms, data carrying, set totals, set generator, receipt reader and position
 * numbers to the engine through one function, which may be called repeatedly.
 */
#include "engine/exports/EngineRegistration.h"

#include "engine/core/PositionNumbers.h"
#include "engine/forms/carry/InputTransfer.h"
#include "engine/forms/generator/MiniGenerator.h"
#include "engine/forms/pit11/PIT11.h"
#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pit36l/PIT36L.h"
#include "engine/forms/pit38/PIT38.h"
#include "engine/forms/pit39/PIT39.h"
#include "engine/forms/pito/PitoSetTotals.h"
#include "engine/forms/zap3/ZAP3.h"
#include "engine/settlement/Kvitlib.h"
#include "engine/transfer/AnalyticPaths.h"
#include "engine/transfer/ReceiptReader.h"

#include <mutex>

namespace vimo {

void RejestrujRozszerzeniaSilnika() {
    // Callers arriving together wait until the first has finished. If a registration throws, the
    // flag stays unset and the next call runs the whole list again.
    static std::once_flag once;
    std::call_once(once, [] {
        RejestrujFormularzeInformacyjne();
        RejestrujPIT28();
        RejestrujPIT39();
        RejestrujPIT36L();
        RejestrujPIT38();
        RejestrujZAP3();
        RejestrujPrzenoszenieDanych();
        pito::RejestrujSumyZestawuPITO();
        RejestrujGeneratorZestawu();
        transfer::RejestrujCzytnikUPO(&efiling::ReceiptFieldsOf);
        // Rules name positions of other forms by the numbers the field maps give them.
        RejestrujNumeryPolWgSciezki([](std::u16string_view AAnalytic) {
            // The list is fetched when a number is asked for, not at registration.
            return transfer::AnalyticNumberList::instance().numberOf(AAnalytic);
        });
    });
}

} // namespace vimo
