// The register of public-benefit organisations: the CSV text, then every record made current
// and looked up again by its KRS number.
#include "engine/core/OppRegister.h"
#include "fuzz/FuzzSupport.h"
#include "platform/PolishError.h"

using namespace vimo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TBazaKRS base;
    try {
        base = TBazaKRS::FromText(fuzz::bytesOf(data, size), "fuzz.csv");
    } catch (const PolishError&) {
        return 0;
    }
    for (int i = 0; i < base.Count() && i < 1000; ++i) {
        base.SetCurrentIndex(i);
        const std::u16string krs = base.KRS();
        (void)base.Nazwa();
        (void)base.Miejscowosc();
        base.FindOPP(krs);
    }
    base.FindOPP(u"0000000000");
    return 0;
}
