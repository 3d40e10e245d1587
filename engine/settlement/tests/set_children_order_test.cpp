// The children of a set in the order they are made, and sets saved in the earlier order.

#include "SavedSetValues.h"
#include "SettlementFixture.h"

#include "engine/core/Persons.h"

#include <fstream>
#include <sstream>

namespace vimo::settlement::test {
namespace {

using namespace savedset_test;

// A set saved by the engine while the set made the generators after its totals: every field of
// the set's own children and of a spouse's PIT-11 filled with a value of its kind (every third
// one locked), with a PIT-37 of the taxpayer. Beside it, the values a set made from that file
// found then (savedValues, one line each).
const std::string kEarlierSet = "saved_set_earlier_numbering.xml";

std::string readFile(const std::string& APath) {
    std::ifstream in(APath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SetChildrenOrder, GeneratorsFirstThenTheKindTotalsSynchronisersDefaultsAndPersons) {
    ComPtr<IDataTransferSet> wrapped = NewSet(rrMalzonkowRazem);
    TZestawFormularzy* set = Forms(wrapped);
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
        u"TPFTekst",
        u"TPFTekst",
        u"TPodatnicy",
    };
    EXPECT_EQ(ownChildClasses(*set), expected);
    EXPECT_EQ(set->GetChilds(2), set->RodzajRozliczenia);
    EXPECT_EQ(set->GetChilds(10), set->OPP_DefaultKRS);
    EXPECT_EQ(set->GetChilds(11), set->OPP_DefaultName);
    EXPECT_EQ(set->GetChilds(12), set->Podatnicy);
    // Saved sets refer to these numbers: each child's branch is numbered right after the
    // branch before it, the generators right after the set.
    int32_t number = set->ID() + 1;
    for (int32_t i = 0; i < set->ChildCount(); ++i) {
        EXPECT_EQ(set->GetChilds(i)->ID(), number) << i;
        number += branchSize(set->GetChilds(i));
    }
    EXPECT_EQ(set->_RodzajRozliczenia(), rroMalzonkowRazem);
}

TEST(SetChildrenOrder, ASetSavedInTheEarlierOrderLoadsEveryValue) {
    RejestrujRozszerzeniaSilnika();
    const std::vector<std::string> expected =
        readLines(fixturePath("saved_set_earlier_numbering_values.txt"));
    ASSERT_FALSE(expected.empty());
    // The set names spouses filing separately; the new set is made for a taxpayer alone.
    NodePtr<TZestawFormularzy> loaded = NewRoot<TZestawFormularzy>(
        rroPodatnika, true, std::u16string(), fixturePath(kEarlierSet.c_str()));
    EXPECT_EQ(onlyInOne(savedValues(loaded.get()), expected), std::vector<std::string>{});
    EXPECT_EQ(loaded->_RodzajRozliczenia(), rroMalzonkowOsobno);
    EXPECT_EQ(Text(loaded->OPP_DefaultKRS), u"w27");
    EXPECT_EQ(Text(loaded->Podatnicy->GetPodatnik(kdMal)->DaneIdentyfikacyjne->Nazwisko), u"w80");

    // The loader that checks the whole text first finds the same elements (nothing calculated
    // meanwhile, as with a set made from a file).
    NodePtr<TZestawFormularzy> checked = NewRoot<TZestawFormularzy>(rroPodatnika);
    checked->GlobalSettings()->CalcEnabled = false;
    LoadBranchFromXmlText(*checked, readFile(fixturePath(kEarlierSet.c_str())));
    EXPECT_EQ(onlyInOne(savedValues(checked.get()), expected), std::vector<std::string>{});
}

TEST(SetChildrenOrder, ADamagedValueOfAnEarlierSetIsFoundUnderItsEarlierNumber) {
    RejestrujRozszerzeniaSilnika();
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(readFile(fixturePath(kEarlierSet.c_str())).c_str()));
    // The taxpayer's birth date in the earlier numbering.
    pugi::xml_node date = document.find_node(
        [](const pugi::xml_node& n) { return std::string(n.name()) == "node33"; });
    ASSERT_TRUE(date);
    date.attribute("value") = "nie data";
    std::ostringstream damaged;
    document.save(damaged);

    NodePtr<TZestawFormularzy> set = NewRoot<TZestawFormularzy>(rroPodatnika);
    const std::vector<std::string> before = savedValues(set.get());
    EXPECT_THROW(LoadBranchFromXmlText(*set, damaged.str()), PolishError);
    EXPECT_EQ(savedValues(set.get()), before);
}

TEST(SetChildrenOrder, ASetSavedNowLoadsEveryValueBack) {
    RejestrujRozszerzeniaSilnika();
    NodePtr<TZestawFormularzy> set = NewRoot<TZestawFormularzy>(rroMalzonkowRazem);
    fillEveryField(set.get(), false);
    set->RodzajRozliczenia->SetValue(uint8_t{3});
    TFormularzKogoData* pit11 = set->AddForm(*FindFormularzClass(u"TPIT11"), kdMal);
    ASSERT_NE(pit11, nullptr);
    fillEveryField(pit11, true);
    const std::string xml = SaveBranchToXmlText(*set, true);

    NodePtr<TZestawFormularzy> first = NewRoot<TZestawFormularzy>(rroPodatnika);
    LoadBranchFromXmlText(*first, xml);
    NodePtr<TZestawFormularzy> second = NewRoot<TZestawFormularzy>(rroPodatnika);
    LoadBranchFromXmlText(*second, SaveBranchToXmlText(*first, true));
    const std::vector<std::string> values = savedValues(first.get());
    EXPECT_EQ(onlyInOne(savedValues(second.get()), values), std::vector<std::string>{});
    // What was typed into the persons and the defaults came back.
    EXPECT_EQ(Text(first->OPP_DefaultKRS), Text(set->OPP_DefaultKRS));
    EXPECT_EQ(Text(first->Podatnicy->GetPodatnik(kdPod)->DaneIdentyfikacyjne->Nazwisko),
              Text(set->Podatnicy->GetPodatnik(kdPod)->DaneIdentyfikacyjne->Nazwisko));
    EXPECT_FALSE(Text(first->OPP_DefaultKRS).empty());
}

} // namespace
} // namespace vimo::settlement::test
