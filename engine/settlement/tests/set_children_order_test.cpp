// The children of a set in the order they are made, and sets saved in the earlier order.

#include "SettlementFixture.h"

#include "engine/core/Persons.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace vimo::settlement::test {
namespace {

// Every field of a branch with a value or a user lock, as "path=value|lock|who" lines, sorted.
// A path names each level by class (and person, for a form) and by its place among the
// siblings of that class, so it does not depend on node numbers or on the order of siblings.
void childrenOrderListValues(TFormNode* ANode, const std::string& APath,
                             std::vector<std::string>& AOut) {
    std::map<std::u16string, int> seen;
    for (int32_t i = 0; i < ANode->ChildCount(); ++i) {
        TFormNode* child = ANode->GetChilds(i);
        std::u16string name(child->ClassName());
        if (auto* form = NodeCast<TFormularzKogoData>(child))
            name += u"(" + KogoDaneToStr(form->KogoDane()) + u")";
        const int place = seen[name]++;
        const std::string path = APath + "/" + utf16ToUtf8(name) + "#" + std::to_string(place);
        if (auto* field = NodeCast<TPoleFormularza>(child);
            field && (!field->Empty() || field->CalcLockByUser()))
            AOut.push_back(path + "=" + utf16ToUtf8(field->StoredValueText()) + "|" +
                           (field->CalcLockByUser() ? "1" : "0") + "|" +
                           std::to_string(static_cast<int>(field->LastUpdateBy())));
        childrenOrderListValues(child, path, AOut);
    }
}

std::vector<std::string> childrenOrderValues(TFormNode* ARoot) {
    std::vector<std::string> out;
    childrenOrderListValues(ARoot, "", out);
    std::sort(out.begin(), out.end());
    return out;
}

// Gives every field of a branch a value of its kind, different from field to field, and locks
// every third one as the user would.
void childrenOrderFill(TFormNode* ANode, bool AIntoForms) {
    for (int32_t i = 0; i < ANode->ChildCount(); ++i) {
        TFormNode* child = ANode->GetChilds(i);
        if (child->IsFormularz() && !AIntoForms)
            continue;
        const int32_t id = child->ID();
        if (auto* field = NodeCast<TPoleFormularza>(child); field && child->Enabled()) {
            try {
                switch (field->FieldKind()) {
                case TFieldKind::fkTekst:
                    NodeCast<TPFTekst>(child)->SetValue(u"w" + utf8ToUtf16(std::to_string(id)));
                    break;
                case TFieldKind::fkKwotowe:
                    NodeCast<TPFKwotowe>(child)->SetValue(Amount::fromUnits(id) +
                                                          Amount::fromRaw(2500));
                    break;
                case TFieldKind::fkNumeryczne:
                    NodeCast<TPFNumeryczne>(child)->SetValue(id % 7 + 1);
                    break;
                case TFieldKind::fkData:
                    NodeCast<TPFData>(child)->SetValue(TDateTime(42000 + id));
                    break;
                case TFieldKind::fkDouble:
                    NodeCast<TPFDouble>(child)->SetValue(Extended(id) / 4);
                    break;
                case TFieldKind::fkEnum:
                    if (child->ChildCount() > 0)
                        NodeCast<TPFEnum>(child)->SetValue(
                            static_cast<uint8_t>(id % child->ChildCount()));
                    break;
                case TFieldKind::fkLogiczne:
                    if (!NodeCast<TPFEnum>(ANode))
                        NodeCast<TPFLogiczne>(child)->SetValue(id % 2 == 0);
                    break;
                case TFieldKind::fkOther:
                    break;
                }
                if (id % 3 == 0)
                    child->SetCalcLockByUser(true);
            } catch (const std::exception&) {
                // A value the field refuses is left out.
            }
        }
        childrenOrderFill(child, AIntoForms);
    }
}

std::string childrenOrderFixture(const char* AName) {
    return std::string(test_paths::testDataDir()) + "/" + AName;
}

std::vector<std::string> childrenOrderReadLines(const std::string& APath) {
    std::ifstream in(APath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::u16string_view> childrenOrderOwnClasses(const TZestawFormularzy& ASet) {
    std::vector<std::u16string_view> names;
    for (int32_t i = 0; i < ASet.ChildCount(); ++i)
        if (!ASet.GetChilds(i)->IsFormularz())
            names.push_back(ASet.GetChilds(i)->ClassName());
    return names;
}

int32_t childrenOrderBranchSize(const TFormNode* ANode) {
    int32_t size = 1;
    for (int32_t i = 0; i < ANode->ChildCount(); ++i)
        size += childrenOrderBranchSize(ANode->GetChilds(i));
    return size;
}

// The lines only one of the two lists holds, each marked by the list that holds it.
std::vector<std::string> childrenOrderDifference(const std::vector<std::string>& AFound,
                                                 const std::vector<std::string>& AExpected) {
    std::vector<std::string> onlyFound, onlyExpected, out;
    std::set_difference(AFound.begin(), AFound.end(), AExpected.begin(), AExpected.end(),
                        std::back_inserter(onlyFound));
    std::set_difference(AExpected.begin(), AExpected.end(), AFound.begin(), AFound.end(),
                        std::back_inserter(onlyExpected));
    for (const std::string& line : onlyFound)
        out.push_back("found only: " + line);
    for (const std::string& line : onlyExpected)
        out.push_back("expected only: " + line);
    return out;
}

// A set saved by the engine while the set made the generators after its totals: every field of
// the set's own children and of a spouse's PIT-11 filled with a value of its kind (every third
// one locked), with a PIT-37 of the taxpayer. Beside it, the values a set made from that file
// found then (childrenOrderValues, one line each).
const std::string kEarlierSet = "saved_set_earlier_numbering.xml";

std::string childrenOrderReadFile(const std::string& APath) {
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
    EXPECT_EQ(childrenOrderOwnClasses(*set), expected);
    EXPECT_EQ(set->GetChilds(2), set->RodzajRozliczenia);
    EXPECT_EQ(set->GetChilds(10), set->OPP_DefaultKRS);
    EXPECT_EQ(set->GetChilds(11), set->OPP_DefaultName);
    EXPECT_EQ(set->GetChilds(12), set->Podatnicy);
    // Saved sets refer to these numbers: each child's branch is numbered right after the
    // branch before it, the generators right after the set.
    int32_t number = set->ID() + 1;
    for (int32_t i = 0; i < set->ChildCount(); ++i) {
        EXPECT_EQ(set->GetChilds(i)->ID(), number) << i;
        number += childrenOrderBranchSize(set->GetChilds(i));
    }
    EXPECT_EQ(set->_RodzajRozliczenia(), rroMalzonkowRazem);
}

TEST(SetChildrenOrder, ASetSavedInTheEarlierOrderLoadsEveryValue) {
    RejestrujRozszerzeniaSilnika();
    const std::vector<std::string> expected =
        childrenOrderReadLines(childrenOrderFixture("saved_set_earlier_numbering_values.txt"));
    ASSERT_FALSE(expected.empty());
    // The set names spouses filing separately; the new set is made for a taxpayer alone.
    NodePtr<TZestawFormularzy> loaded = NewRoot<TZestawFormularzy>(
        rroPodatnika, true, std::u16string(), childrenOrderFixture(kEarlierSet.c_str()));
    EXPECT_EQ(childrenOrderDifference(childrenOrderValues(loaded.get()), expected),
              std::vector<std::string>{});
    EXPECT_EQ(loaded->_RodzajRozliczenia(), rroMalzonkowOsobno);
    EXPECT_EQ(Text(loaded->OPP_DefaultKRS), u"w27");
    EXPECT_EQ(Text(loaded->Podatnicy->GetPodatnik(kdMal)->DaneIdentyfikacyjne->Nazwisko), u"w80");

    // The loader that checks the whole text first finds the same elements (nothing calculated
    // meanwhile, as with a set made from a file).
    NodePtr<TZestawFormularzy> checked = NewRoot<TZestawFormularzy>(rroPodatnika);
    checked->GlobalSettings()->CalcEnabled = false;
    LoadBranchFromXmlText(*checked,
                          childrenOrderReadFile(childrenOrderFixture(kEarlierSet.c_str())));
    EXPECT_EQ(childrenOrderDifference(childrenOrderValues(checked.get()), expected),
              std::vector<std::string>{});
}

TEST(SetChildrenOrder, ADamagedValueOfAnEarlierSetIsFoundUnderItsEarlierNumber) {
    RejestrujRozszerzeniaSilnika();
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(
        childrenOrderReadFile(childrenOrderFixture(kEarlierSet.c_str())).c_str()));
    // The taxpayer's birth date in the earlier numbering.
    pugi::xml_node date = document.find_node(
        [](const pugi::xml_node& n) { return std::string(n.name()) == "node33"; });
    ASSERT_TRUE(date);
    date.attribute("value") = "nie data";
    std::ostringstream damaged;
    document.save(damaged);

    NodePtr<TZestawFormularzy> set = NewRoot<TZestawFormularzy>(rroPodatnika);
    const std::vector<std::string> before = childrenOrderValues(set.get());
    EXPECT_THROW(LoadBranchFromXmlText(*set, damaged.str()), PolishError);
    EXPECT_EQ(childrenOrderValues(set.get()), before);
}

TEST(SetChildrenOrder, ASetSavedNowLoadsEveryValueBack) {
    RejestrujRozszerzeniaSilnika();
    NodePtr<TZestawFormularzy> set = NewRoot<TZestawFormularzy>(rroMalzonkowRazem);
    childrenOrderFill(set.get(), false);
    set->RodzajRozliczenia->SetValue(uint8_t{3});
    TFormularzKogoData* pit11 = set->AddForm(*FindFormularzClass(u"TPIT11"), kdMal);
    ASSERT_NE(pit11, nullptr);
    childrenOrderFill(pit11, true);
    const std::string xml = SaveBranchToXmlText(*set, true);

    NodePtr<TZestawFormularzy> first = NewRoot<TZestawFormularzy>(rroPodatnika);
    LoadBranchFromXmlText(*first, xml);
    NodePtr<TZestawFormularzy> second = NewRoot<TZestawFormularzy>(rroPodatnika);
    LoadBranchFromXmlText(*second, SaveBranchToXmlText(*first, true));
    const std::vector<std::string> values = childrenOrderValues(first.get());
    EXPECT_EQ(childrenOrderDifference(childrenOrderValues(second.get()), values),
              std::vector<std::string>{});
    // What was typed into the persons and the defaults came back.
    EXPECT_EQ(Text(first->OPP_DefaultKRS), Text(set->OPP_DefaultKRS));
    EXPECT_EQ(Text(first->Podatnicy->GetPodatnik(kdPod)->DaneIdentyfikacyjne->Nazwisko),
              Text(set->Podatnicy->GetPodatnik(kdPod)->DaneIdentyfikacyjne->Nazwisko));
    EXPECT_FALSE(Text(first->OPP_DefaultKRS).empty());
}

} // namespace
} // namespace vimo::settlement::test
