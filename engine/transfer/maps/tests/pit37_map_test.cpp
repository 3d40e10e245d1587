// The PIT-37 map registered on the real PIT-36/PIT-37 return.

#include "MappedForm.h"

#include "engine/forms/pitskala/ChildReliefRefund.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/PitdMarksAndSignatures.h"
#include "engine/forms/pitskala/SpouseIdentification.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/transfer/TypedItems.h"

#include <set>

namespace vimo::transfer::maps::test {
namespace {

using namespace vimo::pitskala_test;

// The bits of the enumeration subfields that are on (the return chooses the kind of taxation
// itself from the settlement, so the bits of 6 are not the map's).
std::set<std::u16string> bitsSetTrue(TDataTransferForm& form) {
    std::set<std::u16string> r;
    for (int32_t i = 0; i < form.itemCount(); ++i) {
        auto* b = dynamic_cast<TDataTransferBool*>(form.getItem(i));
        if (b && b->Symbol().find(u'_') >= 4 && b->getAsBool())
            r.insert(b->Symbol());
    }
    return r;
}

struct PIT37Map : ::testing::TestWithParam<Rodzaj> {
    pitskala_test::TestSet calc = NewSet(GetParam());
    TPITSkala* pit = nullptr;

    void SetUp() override {
        pit = calc.AddPITSkala(kdPod);
        SetPIT37(pit);
    }
    // The map's rows that the return holds today, as the wrappers register them.
    void registerBindable(MappedForm& m) {
        m.registerWith([&](TDataTransferForm& f) { EXPECT_TRUE(RegisterFormItemsOf(*pit, f)); });
    }
};

TEST_P(PIT37Map, BothColumnsAreRegisteredAndBoundToTheirPerson) {
    MappedForm m(pit);
    registerBindable(m);
    auto* sp = pit->DochodyStosunekPracy;
    EXPECT_EQ(m.nodeOf(m.item(37)),
              sp->GetDochody(kdPod)->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj);
    EXPECT_EQ(m.nodeOf(m.item(68)),
              sp->GetDochody(kdMal)->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj);
    EXPECT_EQ(m.item(u"RazemDochodMalzonka"), m.item(97));
    EXPECT_EQ(m.item(u"RazemDochodPodatnika"), m.item(66));
    EXPECT_EQ(m.item(u"NazwiskoMalzonka"), m.item(24));
    ASSERT_NE(m.item(10), nullptr);
    EXPECT_EQ(m.item(u"CelZlozenia"), m.item(10));
    EXPECT_NE(dynamic_cast<TDataTransferBits*>(m.item(10)), nullptr);
    EXPECT_EQ(m.subSymbols(m.item(38)),
              (std::vector<std::u16string>{u"1038", u"2038", u"3038", u"4038", u"5038", u"6038"}));
    EXPECT_EQ(m.item(2069)->getUserSymbol(), u"69b");
    EXPECT_EQ(m.item(600)->getUserSymbol(), u"3. Nr dok");
    EXPECT_EQ(m.item(u"OPP_KRS"), m.item(137));
    EXPECT_EQ(m.item(u"OPP_Nazwa"), m.item(1137));
    EXPECT_EQ(m.subSymbols(m.item(137)), (std::vector<std::u16string>{u"137", u"1137"}));
    EXPECT_EQ(m.item(u"UrzadSkarbowy"), m.item(9));

    // The identification positions are the person's own fields.
    for (TKogoDane kogo : {kdPod, kdMal}) {
        SCOPED_TRACE(kogo == kdPod ? "podatnik" : "malzonek");
        auto* id = pit->DaneIdentyfikacyjneOsobyFizycznej->GetDaneIdentyfikacyjne(kogo);
        const uint16_t base = kogo == kdPod ? 0 : 13;
        EXPECT_EQ(m.nodeOf(m.item(kogo == kdPod ? 1 : 2)),
                  id->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej);
        EXPECT_EQ(m.nodeOf(m.item(kogo == kdPod ? u"201_1" : u"203_1")),
                  id->NrIdent->SkreslenieNIP);
        EXPECT_EQ(m.nodeOf(m.item(kogo == kdPod ? u"202_1" : u"204_1")),
                  id->NrIdent->SkresleniePESEL);
        EXPECT_EQ(m.nodeOf(m.item(11 + base)), id->Nazwisko);
        EXPECT_EQ(m.nodeOf(m.item(12 + base)), id->PierwszeImie);
        EXPECT_EQ(m.nodeOf(m.item(13 + base)), id->DataUrodzenia);
        EXPECT_EQ(m.nodeOf(m.item(14 + base)), id->AdresZamieszkania->Kraj);
        EXPECT_EQ(m.nodeOf(m.item(23 + base)), id->AdresZamieszkania->Poczta);
    }

    // Values typed by number reach the return.
    m.item(37)->setAsText(u"60000");
    EXPECT_EQ(sp->GetDochody(kdPod)->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj->Value(),
              Amount::fromUnits(60000));
    m.item(11)->setAsText(u"Kowalski");
    EXPECT_EQ(m.item(u"NazwiskoPodatnika")->getAsString(), u"Kowalski");
    EXPECT_EQ(m.item(12)->getAsString(), u"");
}

// Rows whose path does not name its node the way the tree does: a total refund whose name the
// PIT-36 part shares, choice items named after the persons, signatures without a class.
TEST_P(PIT37Map, RowsWithANodePathOfTheirOwnBindTheRightField) {
    MappedForm m(pit);
    registerBindable(m);
    ASSERT_NE(m.item(135), nullptr);
    EXPECT_EQ(m.nodeOf(m.item(135)), pit->DodatkowyZwrotZTytuluUlgiNaDzieci->PIT37_LacznaKwZwrotu);
    EXPECT_EQ(m.item(135)->getAnalytic(), u"PIT37.PIT36PIT37.PIT37_LacznaKwZwrotu.Kwota");
    auto* pitd = pitskala_nodes::FormPart<TPIT36PIT37_ZalacznikPITDDolacza>(pit);
    ASSERT_NE(pitd, nullptr);
    EXPECT_EQ(m.nodeOf(m.item(u"146_1")), pitd->Podatnik);
    EXPECT_EQ(m.nodeOf(m.item(u"146_2")), pitd->Malzonek);
    auto* bits = dynamic_cast<TDataTransferBits*>(m.item(146));
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits->bitsCount(), 2);
    auto* podpisy = pitskala_nodes::FormPart<TPITSkala_PodpisMalzonkow>(pit);
    ASSERT_NE(podpisy, nullptr);
    EXPECT_EQ(m.nodeOf(m.item(149)), podpisy->GetPodpis(kdPod)->PIT36PIT37_Podpis);
    EXPECT_EQ(m.nodeOf(m.item(150)), podpisy->GetPodpis(kdMal)->PIT36PIT37_Podpis);
}

TEST_P(PIT37Map, PairedRowsBindTheSameFieldOfEachPerson) {
    MappedForm m(pit);
    registerBindable(m);
    // From 99 on a row is taxpayer n and spouse n + 1; before, the spouse's block follows.
    std::vector<std::pair<uint16_t, uint16_t>> rows;
    for (uint16_t n = 11; n <= 36 - 13; ++n)
        rows.push_back({n, uint16_t(n + 13)});
    for (uint16_t n = 37; n <= 67; ++n)
        rows.push_back({n, uint16_t(n + 31)});
    for (uint16_t n : {99, 101, 103, 105, 116, 118, 120, 130, 132, 149})
        rows.push_back({n, uint16_t(n + 1)});
    int checked = 0;
    for (auto [pod, mal] : rows) {
        TDataTransferItem* a = m.item(pod);
        TDataTransferItem* b = m.item(mal);
        if (!a || !b)
            continue; // a position the return does not hold yet
        SCOPED_TRACE(testing::Message() << pod << "/" << mal);
        auto* na = static_cast<const TFormNode*>(m.nodeOf(a));
        auto* nb = static_cast<const TFormNode*>(m.nodeOf(b));
        EXPECT_NE(na, nb);
        EXPECT_EQ(na->ClassName(), nb->ClassName());
        EXPECT_EQ(a->getAnalytic().substr(a->getAnalytic().find(u"Podatnik.") + 9),
                  b->getAnalytic().substr(b->getAnalytic().find(u"Malzonek.") + 9));
        ++checked;
    }
    EXPECT_GE(checked, 13 + 31);
}

TEST_P(PIT37Map, NewReturnGetsTheDefaultsOfItsSettlement) {
    MappedForm m(pit);
    registerBindable(m);
    std::set<std::u16string> expected = {u"2038_1", u"3038_1", u"4038_1", u"2048_1", u"4048_1",
                                         u"6048_1", u"1130_1", u"1131_1", u"1132_1"};
    if (GetParam() == Rodzaj::Razem)
        expected.insert({u"2069_1", u"3069_1", u"4069_1", u"2079_1", u"4079_1", u"6079_1"});
    // Only the defaults of positions the return holds today.
    std::erase_if(expected, [&](const std::u16string& s) { return m.item(s) == nullptr; });
    EXPECT_EQ(bitsSetTrue(*m.form), expected);
}

// The map is complete: a row whose field the return does not hold fails it.
TEST_P(PIT37Map, WholeMapOnTheReturn) {
    const auto missing = UnresolvedRows(PIT37FieldMap(), *pit);
    if (!missing.empty()) {
        std::string list;
        for (const std::u16string& row : missing)
            list += "\n  " + utf16ToUtf8(row);
        FAIL() << missing.size() << " positions of the map are not on the return:" << list;
    }
    MappedForm m(pit);
    m.registerWith([&](TDataTransferForm& f) { EXPECT_TRUE(RegisterPITSkalaItems(*pit, f)); });
    EXPECT_EQ(m.item(u"PodatekNalezny"), m.item(126));
    EXPECT_EQ(m.item(u"OPP_Nazwa"), m.item(1137));
    EXPECT_EQ(m.item(133)->subfieldCount(), 0);
    EXPECT_EQ(m.subSymbols(m.item(132)), (std::vector<std::u16string>{u"1132", u"132"}));
    std::set<std::u16string> expected = {u"2038_1", u"3038_1", u"4038_1", u"2048_1", u"4048_1",
                                         u"6048_1", u"1130_1", u"1131_1", u"1132_1"};
    if (GetParam() == Rodzaj::Razem)
        expected.insert({u"2069_1", u"3069_1", u"4069_1", u"2079_1", u"4079_1", u"6079_1"});
    EXPECT_EQ(bitsSetTrue(*m.form), expected);
}

// A small map over the return naming a position that no form has, with a part and an alias
// hanging on it, between positions the return holds: the complete maps never take this path.
constexpr std::u16string_view kPozycjaBezPola =
    u"PIT37.PIT36PIT37.Podatnik.PozycjaKtorejNieMaZadenFormularz.Kwota";
constexpr FieldMapRow kRowsWithAMissingPosition[] = {
    N(37, u"PIT37.PIT36PIT37.Podatnik.DochodyStosunekPracy.PIT36PIT37_PrzychSP.PIT36PIT37_"
          u"ppPrzychSPKraj.Kwota"),
    N(900, kPozycjaBezPola),
    S(u"1900", u"PIT37.PIT36PIT37.Podatnik.DochodyStosunekPracy.PIT36PIT37_KosztySP.Kwota"),
    AL(u"PozycjaBezPola"),
    N(126, u"PIT37.PIT36PIT37.ObliczenieZobowiazaniaPodatkowego.PIT36PIT37_PodatekNalezny.Kwota"),
    AL(u"PodatekNalezny"),
};
const FieldMap kMapWithAMissingPosition{u"PIT-37 (a position no form has)", u"PIT37.PIT36PIT37",
                                        kRowsWithAMissingPosition};

TEST_P(PIT37Map, APositionTheReturnLacksStopsTheStrictMapAndIsLeftOutWithItsParts) {
    EXPECT_EQ(UnresolvedRows(kMapWithAMissingPosition, *pit),
              std::vector<std::u16string>{std::u16string(kPozycjaBezPola)});
    MappedForm strict(pit);
    EXPECT_THROW(strict.registerWith([&](TDataTransferForm& f) {
        RunFieldMap(kMapWithAMissingPosition, *pit, f, ContextOf(*pit), MissingFields::Fail);
    }),
                 AssertionFailure);

    MappedForm lenient(pit);
    lenient.registerWith([&](TDataTransferForm& f) {
        RunFieldMap(kMapWithAMissingPosition, *pit, f, ContextOf(*pit), MissingFields::Skip);
    });
    // The held positions are there; the missing one is left out with its part and its alias.
    EXPECT_EQ(lenient.form->itemCount(), 2);
    ASSERT_NE(lenient.item(37), nullptr);
    ASSERT_NE(lenient.item(126), nullptr);
    EXPECT_EQ(lenient.item(900), nullptr);
    EXPECT_EQ(lenient.item(u"1900"), nullptr);
    EXPECT_EQ(lenient.item(u"PozycjaBezPola"), nullptr);
    EXPECT_EQ(lenient.item(u"PodatekNalezny"), lenient.item(126));
    for (int32_t i = 0; i < lenient.form->itemCount(); ++i) {
        // Every item registered is bound to a field of this return.
        auto* bound = dynamic_cast<TDataTransferItemWithPF*>(lenient.form->getItem(i));
        ASSERT_NE(bound, nullptr);
        EXPECT_TRUE(pit->ZawieraObiekt(static_cast<const TFormNode*>(bound->PF().identity())));
    }

    // The real map registered leniently, as the wrappers do, binds only fields of this return.
    MappedForm real(pit);
    registerBindable(real);
    for (int32_t i = 0; i < real.form->itemCount(); ++i) {
        auto* bound = dynamic_cast<TDataTransferItemWithPF*>(real.form->getItem(i));
        ASSERT_NE(bound, nullptr);
        EXPECT_TRUE(pit->ZawieraObiekt(static_cast<const TFormNode*>(bound->PF().identity())));
    }
}

INSTANTIATE_TEST_SUITE_P(Settlements, PIT37Map,
                         ::testing::Values(Rodzaj::Podatnika, Rodzaj::Razem, Rodzaj::Osobno));

TEST(PIT37MapChoice, AReturnThatIsNoPIT37GetsThePIT36Map) {
    pitskala_test::TestSet calc = NewSet(Rodzaj::Podatnika);
    TPITSkala* pit = calc.AddPITSkala(kdPod);
    MappedForm m(pit);
    m.registerWith([&](TDataTransferForm& f) { EXPECT_TRUE(RegisterPITSkalaItems(*pit, f)); });
    ASSERT_NE(m.item(u"411_1"), nullptr);
    EXPECT_EQ(m.item(u"201_1"), nullptr);
    EXPECT_EQ(m.item(u"37_1")->getAnalytic(),
              u"PIT36.PIT36PIT37.Podatnik.PIT36_InfDodat_PrzychWylacznieZEmerZagr.Logiczny");
}

} // namespace
} // namespace vimo::transfer::maps::test
