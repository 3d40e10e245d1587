#include "engine/exports/EngineRegistration.h"

#include "engine/forms/carry/InputTransfer.h"
#include "engine/forms/pit11/PIT11.h"
#include "engine/forms/pito/PitoSetTotals.h"
#include "engine/forms/pitskala/FieldNumbers.h"
#include "engine/forms/pitskala/MiniGenerator.h"
#include "engine/transfer/AnalyticPaths.h"

#include <mutex>

namespace vimo {

void RejestrujRozszerzeniaSilnika() {
    static std::once_flag once;
    std::call_once(once, [] {
        RejestrujFormularzeInformacyjne();
        RejestrujPrzenoszenieDanych();
        pito::RejestrujSumyZestawuPITO();
        RejestrujGeneratorZestawu();
        UstawNumeracjePolAnalitycznych([](std::u16string_view AAnalytic) {
            return transfer::AnalyticNumberList::instance().numberOf(AAnalytic);
        });
    });
}

} // namespace vimo
