// Texts of a PIT-36 that quote positions by their analytic paths get the numbers the PIT-36 and
// PIT-37 maps give, as a host reads them through the exports.

#include "EngineSetLib.h"

#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::dti;
using namespace vimo::enginetest;

namespace {

const std::u16string kKoniec = u" obliczono z zastosowaniem przypisu 8).";

class Pit36PositionNumbers : public EngineSetTest {
protected:
    std::u16string number(std::u16string_view path) {
        return str(engine().analyticToNumber(Arg(path)));
    }
    static std::u16string text(IDataTransferForm* form, uint16_t nr) {
        auto item = own(form->FindItem(nr));
        return item ? str(item->GetAsString()) : u"?";
    }
};

TEST_F(Pit36PositionNumbers, QuotedPathsGiveThePrintedNumbers) {
    const struct {
        const char16_t* path;
        const char16_t* number;
    } cases[] = {
        {u"PIT36.PIT36PIT37.Podatnik.PIT36_RoznicaPomZryczPodAPodZaplZaGranica.Kwota", u"224"},
        {u"PIT36.PIT36PIT37.Malzonek.PIT36_RoznicaPomZryczPodAPodZaplZaGranica.Kwota", u"225"},
        {u"PIT36.PIT36PIT37.PIT36PIT37_PrzyslugKwRoznicy.Kwota", u"214"},
        {u"PIT36.PIT36PIT37.Podatnik.PIT36_OdliczZTytKosztKwalifikWRokuPodatk.Kwota", u"163"},
        {u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota", u"37"},
        {u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladkaZUS.Kwota", u"99"},
        {u"PIT37.PIT36PIT37.PIT36PIT37_PodatekNalezny.Kwota", u"126"},
        // The joint-cap note of the child relief quotes these two.
        {u"PIT37.PIT36PIT37.PIT36PIT37_PrzyslugKwRoznicy.Kwota", u"134"},
        // The section a position is printed in is no part of its path.
        {u"PIT37.PIT36PIT37.DodatkowyZwrotZTytuluUlgiNaDzieci.PIT36PIT37_PrzyslugKwRoznicy.Kwota",
         u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path)));
        EXPECT_EQ(number(c.path), c.number);
    }
}

TEST_F(Pit36PositionNumbers, FootnoteSentenceNamesTheTaxpayersDifference) {
    auto set = engine().newSet(rrPodatnika);
    auto pit36 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT36));
    ASSERT_TRUE(pit36);
    type(pit36.get(), 333, u"tel. 500 600 700");
    type(pit36.get(), 1218, u"12,50");
    set->Calculate();
    const std::u16string expected = u"tel. 500 600 700 Kwotę w poz. 224" + kKoniec;
    EXPECT_EQ(text(pit36.get(), 333), expected);
    // Once, whatever the number of calculations.
    set->Calculate();
    type(pit36.get(), 192, u"10,00");
    set->Calculate();
    EXPECT_EQ(text(pit36.get(), 333), expected);
    // A whole difference needs no sentence; the user's text stays.
    type(pit36.get(), 1218, u"12,00");
    set->Calculate();
    EXPECT_EQ(text(pit36.get(), 333), u"tel. 500 600 700");
}

TEST_F(Pit36PositionNumbers, FootnoteSentenceNamesBothSpousesDifferences) {
    auto set = engine().newSet(rrMalzonkowRazem);
    auto pit36 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT36));
    ASSERT_TRUE(pit36);
    type(pit36.get(), 1218, u"12,50");
    type(pit36.get(), 1219, u"7,10");
    set->Calculate();
    EXPECT_EQ(text(pit36.get(), 333), u"Kwoty w poz. 224 i 225" + kKoniec);
}

} // namespace

namespace {

// The messages of one position, as a host reads them.
std::vector<std::u16string> messages(IDataTransferForm* form, uint16_t nr) {
    std::vector<std::u16string> out;
    auto item = own(form->FindItem(nr));
    for (int32_t i = 0; item && i < item->ErrorCount(); ++i)
        if (auto e = own(item->GetError(i)))
            out.push_back(str(e->GetText()));
    return out;
}

TEST_F(Pit36PositionNumbers, JointCapNoteNamesThePositionsOfBothReturns) {
    auto set = engine().newSet(rrPodatnika);
    auto pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
    ASSERT_TRUE(pit37);
    // The difference is the host's own: it stays as typed.
    type(pit37.get(), 132, u"500,00");
    own(pit37->FindItem(132))->SetCalcLockByUser(1);
    type(pit37.get(), 1099, u"100,00");
    type(pit37.get(), 1134, u"2000,00");
    set->Calculate();
    bool found = false;
    for (const std::u16string& m : messages(pit37.get(), 134))
        found = found || m.starts_with(u"W poz. 134 skorygowano kwotę do 0,00 - suma kwot z poz. "
                                       u"214 PIT-36 i poz. 134 PIT-37 każdego z małżonków");
    EXPECT_TRUE(found);
}

} // namespace
