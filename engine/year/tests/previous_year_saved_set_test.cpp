// The set of 2015 makes its own children in the order of 2016, its carrying node for both
// persons beside the choice synchronisers, and reads sets saved in the earlier order.

#include "engine/core/NodeXml.h"
#include "engine/core/Persons.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/exports/EngineRegistration.h"
#include "engine/settlement/tests/SavedSetValues.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace savedset_test;

TEST(PreviousYearSavedSet, OwnChildrenComeInTheOrderOf2016WithTheCarryingNode) {
    RejestrujRozszerzeniaSilnika();
    NodePtr<TZestawFormularzy> set = NewRoot<TZestawFormularzy>(rroMalzonkowRazem);
    const std::vector<std::u16string_view> expected = {
        u"TMiniGenerator",
        u"TMiniGenerator2",
        u"TRodzajRozliczenia",
        u"TWplatyNaIKZEOgolemMalzonkow",
        u"TUlgaInternetowaDoOdliczeniaOgolemMalzonkow",
        u"TPITO_KwWspolnaUlgaNaDzieci",
        u"TIndywidualnaKwUlgiNaDzieciMalzonkow",
        u"TSynchronizacjaSposobuObliczaniaUlgiNaDzieciPrzyRozliczeniuOsobnym",
        u"TSynchronizacjaPITO_pp2UlgaNaDzieci",
        u"TSynchroContainer",
        u"TPrzenoszenieDanychZestawu",
        u"TPFTekst",
        u"TPFTekst",
        u"TPodatnicy",
    };
    EXPECT_EQ(ownChildClasses(*set), expected);
}

// A set saved by the 2015 engine while the set made the generators after its totals and the
// carrying node last: every field of the set's own children and of a spouse's PIT-28 filled
// with a value of its kind (every third one locked), with a PIT-37 of the taxpayer; beside it
// the values a set made from that file found then.
TEST(PreviousYearSavedSet, ASetSavedInTheEarlierOrderLoadsEveryValue) {
    RejestrujRozszerzeniaSilnika();
    const std::vector<std::string> expected =
        readLines(fixturePath("saved_set_2015_earlier_numbering_values.txt"));
    ASSERT_FALSE(expected.empty());
    NodePtr<TZestawFormularzy> loaded = NewRoot<TZestawFormularzy>(
        rroPodatnika, true, std::u16string(), fixturePath("saved_set_2015_earlier_numbering.xml"));
    EXPECT_EQ(onlyInOne(savedValues(loaded.get()), expected), std::vector<std::string>{});
    EXPECT_EQ(loaded->_RodzajRozliczenia(), rroMalzonkowOsobno);
    EXPECT_EQ(loaded->OPP_DefaultName->Value(), u"w28");
    EXPECT_EQ(loaded->Podatnicy->GetPodatnik(kdMal)
                  ->LacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj->Value(),
              Amount::fromRaw(552500));
}

} // namespace
} // namespace vimo
