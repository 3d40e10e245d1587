// The packed register of organisations the chooser shows (the program's file or an OPP
// library's "LISTA_OPP"): unpacked, ordered, filtered, every record's fields read and the
// first page built.
#include "desktop/imports/opp/SpisOPP.h"
#include "fuzz/FuzzSupport.h"
#include "platform/PolishError.h"

using namespace vimo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::u16string> lines;
    try {
        lines = UnpackOPPRegister(fuzz::bytesOf(data, size));
    } catch (const PolishError&) {
        return 0;
    }
    if (lines.size() > 500)
        lines.resize(500);
    TSpisOPP spis(std::move(lines), u"0000900001", true, {}, [](size_t n) { return n - 1; });
    spis.SetFilter(u"fundacja \"klub sportowy\",a");
    spis.SetFilter(u"");
    for (int i = 0; i < spis.Count(); ++i) {
        (void)spis.DajIloscUdzialow(i);
        (void)spis.DajNazweHTA(i);
        (void)spis.IndexById(i);
        (void)spis.IndexByKRS(spis.DajKRSOPP(i));
    }
    (void)spis.BuildOPPListPage(1, u"", false);
    (void)spis.BuildOPPListPage(2, spis.Count() ? spis.DajKRSOPP(0) : u"", true);
    return 0;
}
