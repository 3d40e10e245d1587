#include "engine/core/PositionNumbers.h"
#include "engine/forms/pitskala/tests/DeductionsTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

std::u16string PitbrNumbers(std::u16string_view AAnalytic) {
    return AAnalytic == u"PITBR.PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG.Kwota" ? u"18"
                                                                                           : u"";
}

// The qualified costs name the position of the PIT/BR annex they come from, as the field maps
// number it; without the maps the number is left out.
TEST(PitbrCaption, NamesThePositionOfTheAnnex) {
    RejestrujNumeryPolWgSciezki(&PitbrNumbers);
    {
        Deductions d(false, Rodzaj::Razem);
        d.calculate();
        for (TKogoDane kogo : {kdPod, kdMal}) {
            SCOPED_TRACE(int(kogo));
            EXPECT_EQ(Utf8(d.odliczenia(kogo)->PIT36_KwKosztKwalifikWykazNaPITBR->Caption()),
                      "Kwota kosztów kwalifikowanych wykazana w poz. 18 załącznika PIT/BR");
        }
    }
    RejestrujNumeryPolWgSciezki(nullptr);
    Deductions d(false);
    d.calculate();
    EXPECT_EQ(Utf8(d.odliczenia()->PIT36_KwKosztKwalifikWykazNaPITBR->Caption()),
              "Kwota kosztów kwalifikowanych wykazana w poz.  załącznika PIT/BR");
}

} // namespace
} // namespace vimo
