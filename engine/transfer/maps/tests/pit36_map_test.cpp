// The PIT-36 map registered on the real PIT-36/PIT-37 return.

#include "MappedForm.h"

#include "engine/forms/pitskala/AdditionalInfo.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/LossesDescription.h"
#include "engine/forms/pitskala/MonthlyTables.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/SpouseIdentification.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/transfer/TypedItems.h"

#include <set>

namespace vimo::transfer::maps::test {
namespace {

using namespace vimo::pitskala_test;
using pitskala_nodes::FormPart;

// Puts the PIT-36 map on a real return and compares what registration produced: symbols, subfield
// order, bound nodes, aliases and bits switched on. Every test gets its own fixture, built for the
// settlement kind given as the test parameter, and calc must stay declared above pit because pit's
// initialiser uses it. The tests that read items first wrap the return in a MappedForm and run
// registerStrict on it, since the items exist only after registration. Expected nodes are then
// fetched from the return itself and compared by address.
struct PIT36Map : ::testing::TestWithParam<Rodzaj> {
    pitskala_test::TestSet calc = NewSet(GetParam());
    TPITSkala* pit = calc.AddPITSkala(kdPod);

    // MissingFields::Fail makes a row without a field on the return an error here instead of a
    // silently skipped position.
    void registerStrict(MappedForm& m) {
        m.registerWith([&](TDataTransferForm& f) {
            EXPECT_TRUE(RegisterPITSkalaItems(*pit, f, MissingFields::Fail));
        });
    }
};

TEST_P(PIT36Map, EveryRowResolvesOnTheReturn) {
    // UnresolvedRows gives the paths themselves, so one failing run names every row that needs
    // attention.
    const auto missing = UnresolvedRows(PIT36FieldMap(), *pit);
    std::string list;
    for (const std::u16string& row : missing)
        list += "\n  " + utf16ToUtf8(row);
    EXPECT_TRUE(missing.empty()) << list;
}

TEST_P(PIT36Map, HeaderAndClosingPositions) {
    MappedForm m(pit);
    registerStrict(m);
    // The purpose bits make the bit set 10, which gets no alias on this map.
    ASSERT_NE(m.item(10), nullptr);
    EXPECT_NE(dynamic_cast<TDataTransferBits*>(m.item(10)), nullptr);
    EXPECT_EQ(m.item(u"CelZlozenia"), nullptr);

    for (TKogoDane kogo : {kdPod, kdMal}) {
        SCOPED_TRACE(kogo == kdPod ? "podatnik" : "malzonek");
        auto* id = pit->DaneIdentyfikacyjneOsobyFizycznej->GetDaneIdentyfikacyjne(kogo);
        EXPECT_EQ(m.nodeOf(m.item(kogo == kdPod ? u"411_1" : u"413_1")),
                  id->NrIdent->SkreslenieNIP);
        EXPECT_EQ(m.nodeOf(m.item(kogo == kdPod ? u"412_1" : u"414_1")),
                  id->NrIdent->SkresleniePESEL);
        // The spouse's surname stands 13 positions after the taxpayer's: 11 + 13 = 24.
        EXPECT_EQ(m.nodeOf(m.item(kogo == kdPod ? 11 : 24)), id->Nazwisko);
    }
    // 201_1 is the PIT-37 map's crossing-out flag, so its absence shows that the PIT-36 map was
    // registered.
    EXPECT_EQ(m.item(u"201_1"), nullptr);

    // The additional-information bits of both persons share the taxpayer's bit set.
    auto* info = pit->DodatkoweInformacje;
    EXPECT_EQ(m.item(u"37_1")->getUserSymbol(), u"37");
    EXPECT_EQ(m.item(u"37_2")->getUserSymbol(), u"37a");
    EXPECT_EQ(m.nodeOf(m.item(u"37_1")),
              info->GetDodatkoweInformacje(kdPod)->PIT36_InfDodat_PrzychWylacznieZEmerZagr);
    EXPECT_EQ(m.nodeOf(m.item(u"37_2")),
              info->GetDodatkoweInformacje(kdMal)->PIT36_InfDodat_PrzychWylacznieZEmerZagr);
    auto* set37 = dynamic_cast<TDataTransferBits*>(m.item(37));
    ASSERT_NE(set37, nullptr);
    EXPECT_EQ(set37->bitsCount(), 2);

    // The comparison is order-sensitive: 3085 and 4085 come after 6085, and 85 itself closes its
    // own list.
    EXPECT_EQ(
        m.subSymbols(m.item(85)),
        (std::vector<std::u16string>{u"1085", u"2085", u"5085", u"6085", u"3085", u"4085", u"85"}));
    EXPECT_EQ(m.item(451)->getUserSymbol(), u"151-152");
    EXPECT_EQ(m.subSymbols(m.item(451)), (std::vector<std::u16string>{u"1451", u"2451"}));
    auto* opis = pit->PIT36_StratyZLatUbieglychOpis;
    // The cast reaches the members of the concrete class; the assertion below stops the test
    // before a null result could be dereferenced.
    auto* straty = dynamic_cast<TPIT36_StratyZLatUbieglychOpis*>(opis);
    ASSERT_NE(straty, nullptr);
    EXPECT_EQ(m.nodeOf(m.item(2451)),
              straty->PIT36_StratyZLatUbieglychOpisMalzonkow->GetStratyOpis(kdMal)
                  ->PIT36_ppStratyZLatUbieglychOpis);

    // An alias must lead to the very same item, so pointers are compared and not values.
    EXPECT_EQ(m.item(u"PodatekNalezny"), m.item(206));
    EXPECT_EQ(m.item(u"OPP_KRS"), m.item(329));
    EXPECT_EQ(m.item(u"OPP_Nazwa"), m.item(1329));
    EXPECT_EQ(m.item(u"RazemDochodMalzonka"), m.item(143));
    EXPECT_EQ(m.item(213)->subfieldCount(), 0);
    EXPECT_EQ(m.subSymbols(m.item(212)), (std::vector<std::u16string>{u"1212", u"212"}));
    // 361 is displayed as "348b" but is a position in its own right, which is why 348 has no
    // subfields.
    EXPECT_EQ(m.item(361)->getUserSymbol(), u"348b");
    EXPECT_EQ(m.item(348)->subfieldCount(), 0);
}

TEST_P(PIT36Map, MonthlyTablesRunWithoutGaps) {
    MappedForm m(pit);
    registerStrict(m);
    // Both ends are included: 232 to 327 makes 96 positions, or eight runs of twelve months.
    for (uint16_t nr = 232; nr <= 327; ++nr)
        EXPECT_NE(m.item(nr), nullptr) << nr;
    auto* zaliczkiDG = FormPart<TPIT36_NalezneZalArt44Ust1Malzonkow>(pit);
    auto* zaliczkiInne = FormPart<TPIT36_NalezneZalArt44Ust1a1cI7UstawyMalzonkow>(pit);
    ASSERT_NE(zaliczkiDG, nullptr);
    ASSERT_NE(zaliczkiInne, nullptr);
    // 292 is the spouse's January and 315 the taxpayer's December in the other table; the 24
    // numbers between them, ends included, hold exactly two runs of twelve.
    EXPECT_EQ(m.nodeOf(m.item(292)), zaliczkiDG->GetNalezneZaliczki(kdMal)->GetKwotyWMiesiacach(1));
    EXPECT_EQ(m.nodeOf(m.item(315)),
              zaliczkiInne->GetNalezneZaliczki(kdPod)->GetKwotyWMiesiacach(12));
    EXPECT_EQ(m.item(292)->getAnalytic(), u"PIT36.PIT36PIT37.Malzonek.PIT36_ZaliczkaDG01.Kwota");
}

// Bits of the enumeration subfields that are on after registration (the bits of 6 follow the
// settlement, not the map).
std::set<std::u16string> BitsOn(TDataTransferForm& form) {
    std::set<std::u16string> r;
    for (int32_t i = 0; i < form.itemCount(); ++i) {
        // The underscore must stand at index 4 or later, so "3044_1" is kept while "37_1" (index
        // 2) and "411_1" (index 3) are dropped.
        auto* b = dynamic_cast<TDataTransferBool*>(form.getItem(i));
        if (b && b->Symbol().find(u'_') >= 4 && b->getAsBool())
            r.insert(b->Symbol());
    }
    return r;
}

TEST_P(PIT36Map, DefaultsOfTheSettlement) {
    MappedForm m(pit);
    registerStrict(m);
    std::set<std::u16string> expected = {u"3044_1", u"4044_1", u"5044_1", u"3065_1", u"6065_1",
                                         u"9065_1", u"4175_1", u"1210_1", u"1211_1", u"1212_1"};
    // Joint settlement adds the spouse's counterparts, 51 positions further on (3044 becomes 3095,
    // 6065 becomes 6116), except that 4175 pairs with 4176.
    if (GetParam() == Rodzaj::Razem)
        expected.insert(
            {u"3095_1", u"4095_1", u"5095_1", u"3116_1", u"6116_1", u"9116_1", u"4176_1"});
    // The foreign-income choices start on "computed by the program" by the return's own rule.
    std::set<std::u16string> on = BitsOn(*m.form);
    // Whole subfields are removed by prefix, whichever of their bits is on, so the exact
    // comparison below covers only the map's defaults.
    std::erase_if(on, [](const std::u16string& s) {
        return s.starts_with(u"1188") || s.starts_with(u"1189") || s.starts_with(u"1193") ||
               s.starts_with(u"1194");
    });
    EXPECT_EQ(on, expected);
}

TEST_P(PIT36Map, TypedValuesReachTheirPersonsFields) {
    MappedForm m(pit);
    registerStrict(m);
    auto* sp = pit->DochodyStosunekPracy;
    // 1043 and 1094 are the first subfields of 43 and 94, the same field for each person;
    // different amounts would expose a swapped binding.
    m.item(1043)->setAsText(u"1000");
    m.item(1094)->setAsText(u"2000");
    EXPECT_EQ(sp->GetDochody(kdPod)->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj->Value(),
              Amount::fromUnits(1000));
    EXPECT_EQ(sp->GetDochody(kdMal)->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj->Value(),
              Amount::fromUnits(2000));
}

INSTANTIATE_TEST_SUITE_P(Settlements, PIT36Map,
                         ::testing::Values(Rodzaj::Podatnika, Rodzaj::Razem, Rodzaj::Osobno));

} // namespace
} // namespace vimo::transfer::maps::test
