// The field maps of the 2015 forms: what each registers, that every row finds its field on the
// real forms, and what a host reads through the set and the position-number lookup.

#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pit11/PIT11.h"
#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pit28a/PIT28A.h"
#include "engine/forms/pit28b/PIT28B.h"
#include "engine/forms/pit36l/PIT36L.h"
#include "engine/forms/pit38/PIT38.h"
#include "engine/forms/pit8c/PIT8C.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/sser/SSEA.h"
#include "engine/forms/sser/SSER.h"
#include "engine/forms/uspw/USPW.h"
#include "engine/forms/uspw/USPWLists.h"
#include "engine/tests/InterfaceHelpers.h"
#include "engine/transfer/AnalyticPaths.h"
#include "engine/transfer/TransferSet.h"
#include "engine/transfer/maps/FormMaps.h"
#include "engine/transfer/tests/TestObjects.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vimo::transfer {
namespace {

using test::str;

using vimo::years_test::own;

// Expected row counts of one field map. Aliases stand outside the total: for PIT-28 it is 145 + 13
// + 128 + 2 = 288, and the 18 aliases are not added. An added or removed row therefore has to be
// entered both in its own column and in the total.
struct Counts {
    const char* name;
    const maps::FieldMap& (*map)();
    int numbers, yesNo, subfields, selfEntries, aliases, total;
};

TEST(PreviousYearMaps, EachMapRegistersThePositionsOfThe2015Form) {
    // numbers with and without a user symbol; yes/no entries and bits; lettered or symbol
    // subfields; self entries; aliases; registrations in all.
    const Counts cases[] = {
        // No split of the 2 % rates and of 68c, 106a-l, "117" for the exemption, no bits of 118a.
        {"PIT-28", maps::PIT28FieldMap, 145, 13, 128, 2, 18, 288},
        {"PIT-28/A", maps::PIT28AFieldMap, 22, 2, 40, 0, 0, 64},
        {"PIT-28/B", maps::PIT28BFieldMap, 76, 0, 180, 0, 0, 256},
        {"PIT-36L", maps::PIT36LFieldMap, 100, 5, 26, 2, 8, 133},
        {"PIT-38", maps::PIT38FieldMap, 61, 5, 15, 1, 18, 82},
        {"PIT-11", maps::PIT11FieldMap, 53, 8, 36, 0, 0, 97},
        {"PIT-8C", maps::PIT8CFieldMap, 32, 2, 10, 0, 0, 44},
        {"SSE-R", maps::SSERFieldMap, 71, 7, 11, 0, 0, 89},
        {"USPW", maps::USPWFieldMap, 14, 0, 4, 0, 0, 18},
    };
    for (const Counts& c : cases) {
        SCOPED_TRACE(c.name);
        const maps::MapCounts m = maps::CountRows(c.map());
        // Rows with and without a user symbol are added together, so a row that only moves from
        // one kind to the other does not change the result.
        EXPECT_EQ(m.numbers + m.numbersWithUserSymbol, c.numbers);
        EXPECT_EQ(m.yesNo + m.yesNoWithUserSymbol + m.bits, c.yesNo);
        EXPECT_EQ(m.subfields, c.subfields);
        EXPECT_EQ(m.selfEntries, c.selfEntries);
        EXPECT_EQ(m.aliases, c.aliases);
        EXPECT_EQ(m.total(), c.total);
    }
    // Neither PIT-36L nor any other map of the year computes a bit: the choices are subfields.
    using MapOf = const maps::FieldMap& (*)();
    // The count above adds bits to the yes/no entries and would hide one among them, so here the
    // bits are counted alone.
    for (const MapOf map : {&maps::PIT28FieldMap, &maps::PIT36LFieldMap, &maps::PIT11FieldMap,
                            &maps::PIT8CFieldMap, &maps::SSERFieldMap, &maps::USPWFieldMap})
        EXPECT_EQ(maps::CountRows((*map)()).bits, 0) << utf16ToUtf8((*map)().name);
}

// Some kinds must have no field map and others an empty text map. UPOA is the control: its text
// map is filled and the set returns the form, so the lookups themselves work.
TEST(PreviousYearMaps, TheFormsOfOtherYearsHaveNoMapHere) {
    for (const FormKind kind : {FormKind::PITDS, FormKind::PITBR}) {
        EXPECT_FALSE(maps::HasOwnFieldMap(kind));
        EXPECT_EQ(maps::OwnFieldMapOf(kind), nullptr);
    }
    EXPECT_TRUE(maps::TextMapOf(FormKind::PITOP).empty());
    EXPECT_TRUE(maps::TextMapOf(FormKind::PITWZ).empty());
    EXPECT_FALSE(maps::TextMapOf(FormKind::UPOA).empty());

    ComPtr<IDataTransferSet> set(new TDataTransferSet(rrPodatnika));
    // The same absence as a host sees it: the set returns nothing even when asked with the
    // arguments that give a UPOA.
    EXPECT_FALSE(own(set->GetPITOP(0, 1)));
    EXPECT_FALSE(own(set->GetPITWZ(0, 1)));
    EXPECT_TRUE(own(set->GetUPOA(0, 1)));
}

// Builds real calculation forms for the map rows to be resolved against. Members are initialised
// in the order they are declared and each line uses pointers set above it, so the order must be
// kept. The annexes hang under their returns, which is why the returns come first. Use the raw
// pointers only while the struct is alive.
struct CalcForms {
    pitskala_test::TestSet calc = pitskala_test::NewSet(pitskala_test::Rodzaj::Razem);
    TPITSkala* pit = calc.AddPITSkala(kdPod);
    TSSER* sser = pit->SSERy->SSERyOsoby(kdPod)->AddSSER();
    TSSERA* ssera = sser->SSERAy->AddSSERA();
    TSSEA* ssea = sser->SSEAy->AddSSEA();
    TUSP1* usp1 = pit->USPW1y->AddUSPW();
    // The flat-rate and lump-sum returns in a set of one taxpayer.
    NodePtr<TZestawFormularzy> single = NewRoot<TZestawFormularzy>(rroPodatnika);
    TPIT28* pit28 = single->AddForm<TPIT28>(kdPod);
    TPIT28A* pit28a = pit28->PIT28_Vimo28A->AddPIT28A();
    TPIT28B* pit28b = pit28->PIT28_Vimo28B->AddPIT28B();
    TPIT36L* pit36l = single->AddForm<TPIT36L>(kdPod);
    TPIT38* pit38 = single->AddForm<TPIT38>(kdPod);
    TPIT11* pit11 = single->AddForm<TPIT11>(kdPod);
    TPIT8C* pit8c = single->AddForm<TPIT8C>(kdPod);
};

// Pairs each map with a form of its kind and asks for the rows whose path leads to no field there.
// A renamed or moved field shows up here by its path.
TEST(PreviousYearMaps, EveryRowFindsItsFieldOnTheForms) {
    CalcForms f;
    const struct {
        const maps::FieldMap& map;
        TFormNode* calc;
    } cases[] = {
        {maps::PIT28FieldMap(), f.pit28},   {maps::PIT28AFieldMap(), f.pit28a},
        {maps::PIT28BFieldMap(), f.pit28b}, {maps::PIT36LFieldMap(), f.pit36l},
        {maps::PIT38FieldMap(), f.pit38},   {maps::PIT11FieldMap(), f.pit11},
        {maps::PIT8CFieldMap(), f.pit8c},   {maps::SSERFieldMap(), f.sser},
        {maps::SSERAFieldMap(), f.ssera},   {maps::SSEAFieldMap(), f.ssea},
        {maps::USPWFieldMap(), f.usp1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.map.name));
        // The form is dereferenced in the next call, so a null must stop the test first.
        ASSERT_NE(c.calc, nullptr);
        // ADD_FAILURE does not stop the test, so one run names every unresolved path of every map.
        for (const std::u16string& path : maps::UnresolvedRows(c.map, *c.calc))
            ADD_FAILURE() << utf16ToUtf8(path);
    }
}

// What a host finds on a form of the set: by number or symbol, with the user symbol it shows.
struct Lookup {
    const char16_t* symbol;
    const char16_t* userSymbol; // null: the item is not there
    // The numeric key of the position. A lettered one is the letter's place in the alphabet times
    // 1000 plus the position: 42b is 2 × 1000 + 42 = 2042. Items without a number of their own,
    // such as 97_1, give 0.
    uint16_t number;
};

// Looks up each symbol on the form and compares what the host would show. The assertions return
// from this helper only, so after a failure the calling test goes on with its next form.
void ExpectItems(IDataTransferForm* form, std::initializer_list<Lookup> lookups) {
    ASSERT_NE(form, nullptr);
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(utf16ToUtf8(l.symbol));
        auto item = own(form->FindItem(test::Arg(l.symbol)));
        // For a row without a user symbol only the absence is checked. Its number is not read and
        // stands as 0.
        if (!l.userSymbol) {
            EXPECT_FALSE(item);
            continue;
        }
        ASSERT_TRUE(item);
        EXPECT_EQ(str(item->GetUserSymbol()), l.userSymbol);
        EXPECT_EQ(item->GetnrPola(), l.number);
    }
}

TEST(PreviousYearMaps, TheSetsFormsCarryThe2015Positions) {
    ComPtr<IDataTransferSet> set(new TDataTransferSet(rrPodatnika));
    auto pit28 = own(set->GetPIT28(kogo_podatnika, 1));
    // 12106 is 12 × 1000 + 106, the twelfth letter, hence 106l, while 14106 would be 106n and is
    // not found. 1118 is there as 118a, but 1118_1 is not, because that choice has no separate
    // parts.
    ExpectItems(pit28.get(), {{u"12106", u"106l", 12106},
                              {u"14106", nullptr, 0},
                              {u"1036", nullptr, 0},
                              {u"3068", nullptr, 0},
                              {u"117_1", u"117", 0},
                              {u"1118_1", nullptr, 0},
                              {u"1118", u"118a", 1118}});
    // 106a is the tax paid abroad at the rate of 3 %, not at 2 %.
    auto a106 = own(pit28->FindItemByAnalytic(test::Arg(
        u"PIT28.PIT28_PodatekZaplaconyZaGranica.PIT28_ppPodatekZaplaconyZaGranicaPrzych30.Kwota")));
    ASSERT_TRUE(a106);
    EXPECT_EQ(str(a106->GetUserSymbol()), u"106a");

    auto pit36l = own(set->GetPIT36L(kogo_podatnika, 1));
    // A position can be registered under a word: PodatekNalezny is the symbol to search by, while
    // 44 is what the host shows and gets as the number. The pairs 1042 with 1042_1 and 1048 with
    // 1048_1 check that these positions exist without parts.
    ExpectItems(pit36l.get(), {{u"PodatekNalezny", u"44", 44},
                               {u"1042", u"42a", 1042},
                               {u"2042", u"42b", 2042},
                               {u"1042_1", nullptr, 0},
                               {u"1048", u"48a", 1048},
                               {u"1048_1", nullptr, 0},
                               {u"OPP_KRS", u"94", 94},
                               {u"97_1", u"97_1", 0},
                               {u"1018", nullptr, 0},
                               {u"104", u"104", 104},
                               {u"105", nullptr, 0}});

    auto pit38 = own(set->GetPIT38(kogo_podatnika, 1));
    ExpectItems(pit38.get(), {{u"CelZlozenia", nullptr, 0}, {u"6_1", u"6_1", 0}});

    auto pit11 = own(set->GetPIT11(kogo_podatnika, 0, 1));
    // 3030 would be 30c as a numbered position. It is absent although its choice 30c_1 is found,
    // so the choices are registered directly and not under an item for 30c.
    ExpectItems(pit11.get(), {{u"30c_1", u"30c_1", 0},
                              {u"35d_1", u"35d_1", 0},
                              {u"50a_6", u"50a_6", 0},
                              {u"3030", nullptr, 0},
                              {u"3030_1", nullptr, 0}});
    // A choice item is a plain subfield of its position, no bit of a set.
    auto costs = own(pit11->FindItem(static_cast<uint16_t>(30)));
    ASSERT_TRUE(costs);
    std::vector<std::u16string> subs;
    // There is no count to loop by: the first null subfield marks the end of the list.
    for (int32_t i = 0;; ++i) {
        auto sub = own(costs->GetSubField(i));
        if (!sub)
            break;
        subs.push_back(str(sub->GetSymbol()));
    }
    // The comparison includes the order: 30a and 30b by number first, then the two choices of 30c.
    EXPECT_EQ(subs, (std::vector<std::u16string>{u"1030", u"2030", u"30c_1", u"30c_2"}));
    auto firstKind = own(pit11->FindItemByAnalytic(test::Arg(
        u"PIT11.PIT11_SPKraj.PIT11_KosztySPIloscStosPracyKraj.RodzajKosztow.Jeden.Logiczny")));
    ASSERT_TRUE(firstKind);
    // The analytic path and the symbol must lead to the same item: the first kind of costs is
    // 28_1.
    EXPECT_EQ(str(firstKind->GetSymbol()), u"28_1");

    auto pit8c = own(set->GetPIT8C(kogo_podatnika, 0, 1));
    // The user symbol need not resemble the symbol, as 410_1 shows. Position 49a has no item 1049,
    // only choices such as 49a_3, while 49b is an ordinary numbered item, 2 × 1000 + 49.
    ExpectItems(pit8c.get(), {{u"410_1", u"(skr.11/1)", 0},
                              {u"49a_3", u"49a_3", 0},
                              {u"1049", nullptr, 0},
                              {u"2049", u"49b", 2049}});
}

TEST(PreviousYearMaps, PaymentOrderAndSseRShowTheirPartsBySymbol) {
    ComPtr<IDataTransferSet> set(new TDataTransferSet(rrPodatnika));
    auto pit36 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT36));
    ASSERT_TRUE(pit36);
    auto usp = own(pit36->GetDataTransferUSP1(0, 1));
    // On the payment order number and user symbol follow separate rules. 1005 is shown as 05.a,
    // with two digits and a dot, and the neighbouring numbers 14 and 15 are both parts of 14,
    // shown as 14.a and 14.b. One cannot be computed from the other, so both are checked.
    ExpectItems(usp.get(), {{u"1005", u"05.a", 1005},
                            {u"2005", u"05.b", 2005},
                            {u"1005_1", nullptr, 0},
                            {u"2005_2", nullptr, 0},
                            {u"6", u"06", 6},
                            {u"1006", u"06.a", 1006},
                            {u"26", nullptr, 0},
                            {u"14", u"14.a", 14},
                            {u"15", u"14.b", 15}});
    auto sser = own(pit36->GetDataTransferSSER(kogo_podatnika, 0, 1));
    // SSE-R uses plain lettered symbols: 3006 is 3 × 1000 + 6 and shows 6c.
    ExpectItems(sser.get(), {{u"1006", u"6a", 1006},
                             {u"3006", u"6c", 3006},
                             {u"106", nullptr, 0},
                             {u"1038", u"38a", 1038},
                             {u"1038_1", nullptr, 0}});
}

// Asks the lookup by path directly, without creating a set or a form. An empty answer means that
// the path has no position number in this year, as for the PIT/DS and PIT/BR paths.
TEST(PreviousYearMaps, PositionNumbersFollowThe2015Forms) {
    struct Case {
        const char16_t* path;
        const char16_t* number;
    };
    const Case cases[] = {
        {u"PIT36L.PIT36L_PodatekNalezny.Kwota", u"44"},
        {u"PIT36L.PIT36L_ZaliczkaDG12.Kwota", u"92"},
        {u"PIT36L.PIT36L_IloscPITBR.Liczba", u""},
        {u"PIT28.PIT28_CzyZwolnienie.NieKorzystZwolnieniePrzychPrzyRyczal.Logiczny", u"117"},
        {u"PIT28.PIT28_PodatekZaplaconyZaGranica.PIT28_ppPodatekZaplaconyZaGranicaPrzych30art17."
         u"Kwota",
         u"106g"},
        {u"PIT8C.DaneIdentOsFiz.SkreslenieNIP.Logiczny", u"(skr.11/1)"},
        {u"USPW.USPW_PieczecDataPodpisZobowiazanego.USPW_ppData.Data", u"14.a"},
        {u"PITDS.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst", u""},
        {u"PITBR.PITBR_KosztKwalifikOdpisowAmortyzArt26eUst3.Kwota", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.path));
        // The list is one shared instance, so the cases depend only on the path passed in and not
        // on any form.
        EXPECT_EQ(AnalyticNumberList::instance().numberOf(c.path), c.number);
    }
}

} // namespace
} // namespace vimo::transfer
