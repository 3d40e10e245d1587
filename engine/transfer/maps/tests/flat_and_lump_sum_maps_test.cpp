// The maps of PIT-28 with PIT-28/A and PIT-28/B, PIT-36L with its PIT/Z, PIT-38 and PIT-39 on
// the real forms of a set.

#include "MappedForm.h"

#include "engine/core/ZestawFormularzy.h"
#include "engine/core/tests/test_tree.h"
#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pit28a/PIT28A.h"
#include "engine/forms/pit28b/PIT28B.h"
#include "engine/forms/pit36l/PIT36L.h"
#include "engine/forms/pit38/PIT38.h"
#include "engine/forms/pit39/PIT39.h"
#include "engine/forms/pitb/PITB.h"
#include "engine/forms/pitz/PITZ.h"
#include "engine/forms/pitzg/PITZG.h"
#include "engine/transfer/AnalyticPaths.h"
#include "engine/transfer/BitsItem.h"
#include "engine/transfer/maps/NodePath.h"
#include "platform/TextCodec.h"

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vimo::transfer::maps::test {
namespace {

// Test traces and failure messages stream narrow text, while map names, paths and symbols are
// UTF-16.
std::string Utf8(std::u16string_view s) {
    return utf16ToUtf8(s);
}

// One set with the returns and annexes that the tests map. Members are initialised in the order
// they are declared, so the set must come first, then the returns, then the annexes, which are
// added through pit28 and pit36l. The raw pointers lead into the tree of the set, so use them only
// while this object lives.
struct Forms {
    NodePtr<TZestawFormularzy> set = NewRoot<TZestawFormularzy>(rroPodatnika);
    TPIT28* pit28 = set->AddForm<TPIT28>(kdPod);
    TPIT36L* pit36l = set->AddForm<TPIT36L>(kdPod);
    TPIT38* pit38 = set->AddForm<TPIT38>(kdPod);
    TPIT39* pit39 = set->AddForm<TPIT39>(kdPod);
    TPIT28A* pit28a = pit28->PIT28_Vimo28A->AddPIT28A();
    TPIT28B* pit28b = pit28->PIT28_Vimo28B->AddPIT28B();
    TPITB* pitb = pit36l->PIT36L_VimoB->AddPITB();
    TPITZ* pitz = pit36l->PIT36L_VimoZ->AddPITZ();
};

// Resolves the rows of each map against a real form. A path that finds no node becomes a failure
// of its own, so one run lists the broken rows of all seven maps instead of stopping at the first.
TEST(FlatAndLumpSumMaps, EveryRowFindsItsField) {
    Forms f;
    const struct {
        const FieldMap& map;
        TFormularz* calc;
    } cases[] = {
        {PIT28FieldMap(), f.pit28},   {PIT28AFieldMap(), f.pit28a}, {PIT28BFieldMap(), f.pit28b},
        {PIT36LFieldMap(), f.pit36l}, {PIT38FieldMap(), f.pit38},   {PIT39FieldMap(), f.pit39},
        {PITZFieldMap(), f.pitz},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.map.name));
        // The form is dereferenced just below, so a null one has to end the test here.
        ASSERT_NE(c.calc, nullptr);
        for (const std::u16string& path : UnresolvedRows(c.map, *c.calc))
            ADD_FAILURE() << Utf8(path);
    }
}

// The last word of a path before its value kind.
std::u16string lastWord(std::u16string_view path) {
    // The closing words of a path that tell the kind of value and not a node. A kind missing from
    // this list would be taken for the node's own word and then compared with a class name.
    static constexpr std::u16string_view kinds[] = {
        u"Kwota", u"Tekst", u"Logiczny", u"Data", u"Liczba", u"Rok", u"Procent", u"Wyliczeniowy"};
    // Without a kind at the end the word runs to the end of the path. With one it ends at the last
    // dot: in "PIT11.KwotaDruga.Kwota" that dot is at 16, so end becomes 16.
    size_t end = path.size();
    const size_t dot = path.rfind(u'.');
    for (auto k : kinds)
        if (path.substr(dot + 1) == k)
            end = dot;
    // Searching from end - 1 steps over the dot at end itself. In the example it finds the dot at
    // 5, and the 16 - 5 - 1 = 10 characters from 6 on are "KwotaDruga". For a path without a dot
    // rfind gives npos, and npos + 1 wraps to 0, so the whole path is the word.
    const size_t start = path.rfind(u'.', end - 1);
    return std::u16string(path.substr(start + 1, end - start - 1));
}

// Gives null for an item of another type and for a null item. The loop over the items below relies
// on this to pass over those bound to no field.
const TDataTransferItemWithPF* bound(TDataTransferItem* item) {
    return dynamic_cast<TDataTransferItemWithPF*>(item);
}

// A path's last word names the class of its node, except for the shared identification and
// header nodes, the items of choices, the months of the tables and the few nodes whose class
// reads otherwise.
TEST(FlatAndLumpSumMaps, PathsNameTheClassesOfTheirNodes) {
    // Matched against the whole last word, in all seven forms, so an entry added for one form
    // lifts the check for the same word in the others. The entry for Rok serves dotted paths where
    // a kind follows that word, since a closing ".Rok" is itself cut off as a kind.
    const std::set<std::u16string> otherNames = {u"NumerID",
                                                 u"Imie",
                                                 u"DataUr",
                                                 u"NrDokumentu",
                                                 u"Rok",
                                                 u"UrzadAdresowaniaZeznRocznPIT",
                                                 u"Tak",
                                                 u"Nie",
                                                 u"PIT28",
                                                 u"PIT36",
                                                 u"PIT37",
                                                 u"SposobObliczeniaUlgi",
                                                 u"PIT38_DochPrzychWykazNaPodstArt45Ust3c"};
    Forms f;
    // The casts give the braced list one element type, which the loop needs to deduce it from
    // pointers to different classes.
    for (TFormularz* calc : {static_cast<TFormularz*>(f.pit28), static_cast<TFormularz*>(f.pit28a),
                             static_cast<TFormularz*>(f.pit28b), static_cast<TFormularz*>(f.pit36l),
                             static_cast<TFormularz*>(f.pit38), static_cast<TFormularz*>(f.pit39),
                             static_cast<TFormularz*>(f.pitz)}) {
        SCOPED_TRACE(Utf8(calc->ClassName()));
        Mapped m(calc);
        // Counts the names really compared. If the exemptions or the skipped items grew to cover
        // nearly everything, the loop would pass without checking much, so more than 10
        // comparisons are required of each form.
        int named = 0;
        for (int32_t i = 0; i < m.form->itemCount(); ++i) {
            TDataTransferItem* item = m.form->getItem(i);
            // Bit-set items stand for their bits, which are checked themselves.
            if (dynamic_cast<TDataTransferBits*>(item) || !bound(item))
                continue;
            const std::u16string word = lastWord(item->getAnalytic());
            // A month is a word with two closing digits and one of three prefixes. PIT38_Podatek07
            // would count as one; PIT38_Podatek7 would not, because the character before its 7 is
            // a letter. The length test comes first so that the index size() - 2 stays in range.
            // Words of other forms that end in two digits are still compared.
            const bool month =
                word.size() > 2 && std::isdigit(word.back()) &&
                std::isdigit(word[word.size() - 2]) &&
                (word.starts_with(u"PIT36L_") || word.starts_with(u"PIT38_Podatek") ||
                 word.starts_with(u"PIT39_Ryczalt"));
            if (otherNames.contains(word) || month)
                continue;
            // Class names and path words are spelled differently, as TKwotaDruga and KwotaDruga,
            // so both are normalised first. The flag is true for the class name and false for the
            // word.
            EXPECT_EQ(NormalisedName(bound(item)->PF().key().className, true),
                      NormalisedName(word, false))
                << Utf8(item->getAnalytic());
            ++named;
        }
        EXPECT_GT(named, 10);
    }
}

// Pins how many rows of each sort a map holds, so a row lost, doubled or moved to another sort
// shows up even when its path resolves. A deliberate change to a map has to change these numbers
// too.
TEST(FlatAndLumpSumMaps, CountsOfTheirRegistrations) {
    const struct {
        const FieldMap& map;
        int formLevel, lettered, self, aliases;
    } cases[] = {
        {PIT28FieldMap(), 160, 139, 2, 18}, {PIT28AFieldMap(), 24, 44, 0, 0},
        {PIT28BFieldMap(), 76, 180, 0, 0},  {PIT36LFieldMap(), 118, 30, 2, 8},
        {PIT38FieldMap(), 66, 15, 1, 19},   {PIT39FieldMap(), 60, 18, 2, 18},
        {PITZFieldMap(), 35, 16, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.map.name));
        const MapCounts n = CountRows(c.map);
        // For PIT-28 the parts checked further down add up to this total: 141 + 4 + 13 + 2 = 160.
        // For PIT-36L they are 103 + 2 + 5 + 8 = 118.
        EXPECT_EQ(n.formLevel(), c.formLevel);
        EXPECT_EQ(n.subfields, c.lettered);
        EXPECT_EQ(n.selfEntries, c.self);
        EXPECT_EQ(n.aliases, c.aliases);
        EXPECT_EQ(n.defaults, 0);
    }
    // PIT-28: 141 numbers, 4 with a user symbol, 13 single symbols (two of them the computed
    // bits of 118a), 2 with a user symbol.
    const MapCounts p28 = CountRows(PIT28FieldMap());
    EXPECT_EQ(p28.numbers, 141);
    EXPECT_EQ(p28.numbersWithUserSymbol, 4);
    // Of these 13 the 2 computed bits are counted apart, which leaves 11 plain symbols.
    EXPECT_EQ(p28.yesNo + p28.bits, 13);
    EXPECT_EQ(p28.bits, 2);
    EXPECT_EQ(p28.yesNoWithUserSymbol, 2);
    // PIT-36L: 103 numbers, 2 with a user symbol, 5 symbols and 8 computed bits.
    const MapCounts p36l = CountRows(PIT36LFieldMap());
    EXPECT_EQ(p36l.numbers, 103);
    EXPECT_EQ(p36l.numbersWithUserSymbol, 2);
    EXPECT_EQ(p36l.yesNo, 5);
    EXPECT_EQ(p36l.bits, 8);
}

// The numbers a host reads for the paths, listed from the rows alone, are the items' own.
TEST(FlatAndLumpSumMaps, RowsListTheNumbersOfTheItems) {
    Forms f;
    const struct {
        FormKind kind;
        TFormularz* calc;
    } cases[] = {{FormKind::PIT28, f.pit28},   {FormKind::PIT28A, f.pit28a},
                 {FormKind::PIT28B, f.pit28b}, {FormKind::PIT36L, f.pit36l},
                 {FormKind::PIT38, f.pit38},   {FormKind::PIT39, f.pit39},
                 {FormKind::PITZ, f.pitz}};
    for (const auto& c : cases) {
        ASSERT_TRUE(HasOwnFieldMap(c.kind));
        const FieldMap* map = OwnFieldMapOf(c.kind);
        ASSERT_NE(map, nullptr);
        SCOPED_TRACE(Utf8(map->name));
        // try_emplace keeps the first number met for a path, here and for the items below, so a
        // path that occurs twice is compared by its first occurrence on both sides. Comparing the
        // whole maps catches a path missing from either side as well as a differing number.
        std::map<std::u16string, std::u16string> rows;
        for (const PathNumber& line : PathNumbersOf(*map))
            rows.try_emplace(line.path, line.text);
        Mapped m(c.calc);
        std::map<std::u16string, std::u16string> items;
        for (int32_t i = 0; i < m.form->itemCount(); ++i) {
            TDataTransferItem* item = m.form->getItem(i);
            // An item with an empty path has nothing a host could look it up by, so it is left
            // out.
            if (!item->getAnalytic().empty())
                items.try_emplace(item->getAnalytic(), AnalyticNumberText(*item));
        }
        EXPECT_EQ(rows, items);
    }
}

// ---- PIT-28 and its annexes ----

TEST(PIT28Map, AdvancesUserSymbolsSubfieldsAndBits) {
    Forms f;
    Mapped m(f.pit28);
    // The advances do not fill one unbroken run of numbers. 131 is index 10 of the array, 132 is
    // the sum, and the twelfth advance follows at 133 as a member of its own. Counting straight on
    // through the array would bind 132 to an advance.
    EXPECT_EQ(m.nodeOf(m.item(131)), f.pit28->PIT28_Zaliczka[10]);
    EXPECT_EQ(m.nodeOf(m.item(132)), f.pit28->PIT28_SumaZaliczek);
    EXPECT_EQ(m.nodeOf(m.item(133)), f.pit28->PIT28_Zaliczka12);

    // A letter in the user symbol does not make an item a subfield: these three stand at form
    // level without a parent, and 146b and 146c have the unrelated numbers 440 and 441.
    const struct {
        uint16_t nr;
        const char16_t* user;
    } spouse[] = {{146, u"146a"}, {440, u"146b"}, {441, u"146c"}};
    for (const auto& s : spouse) {
        TDataTransferItem* item = m.item(s.nr);
        ASSERT_NE(item, nullptr) << s.nr;
        EXPECT_EQ(item->getUserSymbol(), s.user);
        EXPECT_EQ(item->ParentItem(), nullptr);
    }

    // Subfield numbers are the letter's place times 1000 plus the field's number. The letter n is
    // the 14th, so 106n is 14 * 1000 + 106 = 14106, and 106a is 1106. The letters a to n make the
    // 14 subfields counted below.
    TDataTransferItem* n106 = m.item(u"14106");
    ASSERT_NE(n106, nullptr);
    EXPECT_EQ(n106->nrPola(), 14106);
    EXPECT_EQ(n106->getUserSymbol(), u"106n");
    EXPECT_EQ(n106->ParentItem(), m.item(106));
    EXPECT_EQ(m.item(1106)->getUserSymbol(), u"106a");
    EXPECT_EQ(m.item(106)->subfieldCount(), 14);

    EXPECT_NE(dynamic_cast<TDataTransferBits*>(m.item(6)), nullptr);
    // Bit symbols count from 1 and GetItems from 0, so bit 6_2 is item 1 of the choice. The same
    // shift holds for 1118_1, 1118_2 and 145_2.
    EXPECT_EQ(m.nodeOf(m.item(u"6_2")), f.pit28->CelZlozenia->GetItems(1));
    EXPECT_NE(dynamic_cast<TDataTransferBits*>(m.item(117)), nullptr);
    for (const char16_t* bit : {u"117_1", u"117_2", u"117_3"})
        EXPECT_NE(m.item(bit), nullptr);
    // 118a is a choice; its two answers are the bits of 1118, then 118 lists itself.
    EXPECT_NE(dynamic_cast<TDataTransferBits*>(m.item(1118)), nullptr);
    auto* choice = dynamic_cast<TPFEnum*>(f.pit28->PIT28_SumaZaliczekWplaconych->GetChilds(0));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(m.nodeOf(m.item(u"1118_1")), choice->GetItems(0));
    EXPECT_EQ(m.nodeOf(m.item(u"1118_2")), choice->GetItems(1));
    EXPECT_EQ(m.subSymbols(m.item(118)), (std::vector<std::u16string>{u"1118", u"118"}));

    // The comparison is of pointers: an alias must lead to the very item that its number gives,
    // not to another item bound to the same field.
    EXPECT_EQ(m.item(u"OPP_KRS"), m.item(134));
    EXPECT_EQ(m.item(u"OPP_Nazwa"), m.item(1134));
    EXPECT_EQ(m.subSymbols(m.item(134)), (std::vector<std::u16string>{u"134", u"1134"}));
    EXPECT_EQ(m.nodeOf(m.item(134)), f.pit28->OPP->KRSOPP);
    EXPECT_EQ(m.item(u"PodatekNalezny"), m.item(114));
    EXPECT_EQ(m.item(u"PocPodatnika"), m.item(19));
    EXPECT_EQ(m.nodeOf(m.item(1)),
              f.pit28->DaneIdentyfikacyjneIAdres->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej);
    EXPECT_EQ(m.nodeOf(m.item(u"201_1")),
              f.pit28->DaneIdentyfikacyjneIAdres->NrIdent->SkreslenieNIP);
    EXPECT_EQ(m.nodeOf(m.item(600)), f.pit28->NrDokumentu);
    // The number 600 belongs to the map; what the user sees for this field is the user symbol.
    EXPECT_EQ(m.item(600)->getUserSymbol(), u"2. Nr dok");
    EXPECT_EQ(m.nodeOf(m.item(u"145_2")), f.pit28->PIT28_KodFormularzaDlaPITD->GetItems(1));
}

TEST(PIT28Map, AnnexesHaveNoAliasesAndTheSecondPartnershipIsTwentyNineHigher) {
    Forms f;
    // A second annex, not to be confused with the second partnership, which lies inside each annex
    // under the numbers 36 to 64. It is there to show that a repeated annex gets the same symbols
    // and paths as the first.
    TPIT28B* second = f.pit28->PIT28_Vimo28B->AddPIT28B();
    ASSERT_NE(second, nullptr);
    Mapped a(f.pit28a), b(f.pit28b), b2(second);
    for (MappedForm* m : {static_cast<MappedForm*>(&a), static_cast<MappedForm*>(&b)})
        for (int32_t i = 0; i < m->form->itemCount(); ++i)
            EXPECT_EQ(m->form->getItem(i)->aliasCount(), 0);
    EXPECT_EQ(a.item(u"NumerIdentPodatnika"), nullptr);
    // Field 36 answers to field 7 and field 64 to field 35, 29 pairs in all. The expected path is
    // that of the lower field with its first "[1]" turned into "[2]", so the rest of the two paths
    // must agree to the letter. A lower path without "[1]" makes replace throw and ends the test.
    for (int nr = 36; nr <= 64; ++nr) {
        TDataTransferItem* item = b.item(static_cast<uint16_t>(nr));
        ASSERT_NE(item, nullptr) << nr;
        EXPECT_NE(item->getAnalytic().find(u"[2]"), std::u16string::npos) << nr;
        EXPECT_EQ(item->getAnalytic(), [&] {
            std::u16string p = b.item(static_cast<uint16_t>(nr - 29))->getAnalytic();
            p.replace(p.find(u"[1]"), 3, u"[2]");
            return p;
        }());
    }
    EXPECT_EQ(b.subSymbols(b.item(40)),
              (std::vector<std::u16string>{u"1040", u"2040", u"3040", u"4040"}));
    // Subfield a of 40 and of its counterpart 40 - 29 = 11. Their paths differ in the index alone,
    // so a lookup that ignored the index would bind both to the first partnership's node.
    EXPECT_NE(b.nodeOf(b.item(1040)), b.nodeOf(b.item(1011)));
    EXPECT_EQ(b.item(35)->getAnalytic().find(u"[2]"), std::u16string::npos);
    // A second annex registers the same items.
    ASSERT_EQ(b.form->itemCount(), b2.form->itemCount());
    for (int32_t i = 0; i < b.form->itemCount(); ++i) {
        EXPECT_EQ(b.form->getItem(i)->Symbol(), b2.form->getItem(i)->Symbol());
        EXPECT_EQ(b.form->getItem(i)->getAnalytic(), b2.form->getItem(i)->getAnalytic());
    }
}

// ---- PIT-36L ----

TEST(PIT36LMap, SourcesOfLossesMonthsBitsAndTheOrganisation) {
    Forms f;
    Mapped m(f.pit36l);
    TDataTransferItem* sources = m.item(223);
    ASSERT_NE(sources, nullptr);
    EXPECT_EQ(sources->getUserSymbol(), u"23.A");
    // Positions in the order of registration, where 23.A must stand before 23. If 23 is not found,
    // at23 stays -1 and the comparison below fails, as no position is lower.
    int32_t at223 = -1, at23 = -1;
    for (int32_t i = 0; i < m.form->itemCount(); ++i) {
        if (m.form->getItem(i) == sources)
            at223 = i;
        if (m.form->getItem(i) == m.item(23))
            at23 = i;
    }
    EXPECT_LT(at223, at23);
    EXPECT_EQ(m.subSymbols(m.item(23)), (std::vector<std::u16string>{u"1023", u"2023"}));

    // Three tables of twelve months lie side by side: 60 to 71, 72 to 83 and 84 to 95. A base that
    // is off by one would bind a table's edge month to the neighbouring table. GetKwotyWMiesiacach
    // is asked for months from 1, not from 0.
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_EQ(m.nodeOf(m.item(static_cast<uint16_t>(59 + month))),
                  f.pit36l->PIT36L_ZryczPodDochArt44Ust1b->GetKwotyWMiesiacach(month));
        EXPECT_EQ(m.nodeOf(m.item(static_cast<uint16_t>(71 + month))),
                  f.pit36l->PIT36L_OdsetkiArt22eUst1Pkt4IUst2->GetKwotyWMiesiacach(month));
        EXPECT_EQ(m.nodeOf(m.item(static_cast<uint16_t>(83 + month))),
                  f.pit36l->PIT36L_ZalArt44Ust1Pkt1->GetKwotyWMiesiacach(month));
    }

    TDataTransferItem* s29a = m.item(1029);
    ASSERT_NE(s29a, nullptr);
    EXPECT_EQ(s29a->getAnalytic(), u"PIT36L.PIT36L_OdliczZTytKosztKwalifikWRokuPodatk.PIT36L_"
                                   u"OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan");
    EXPECT_NE(dynamic_cast<TDataTransferBits*>(s29a), nullptr);
    // The order of the two bits carries the answer: _1 is yes and _2 is no. Swapped rows would
    // still resolve, so the classes are checked.
    EXPECT_EQ(bound(m.item(u"1029_1"))->PF().key().className, u"TItemTak");
    EXPECT_EQ(bound(m.item(u"1029_2"))->PF().key().className, u"TItemNie");
    EXPECT_NE(m.item(u"1030_1"), nullptr);

    // 45a (the way the relief was computed, with its two bits), then 45b (the relief).
    EXPECT_EQ(m.subSymbols(m.item(45)), (std::vector<std::u16string>{u"1045", u"2045"}));
    auto* way = f.pit36l->PIT36L_UlgaArt27g->GetChilds(1);
    EXPECT_EQ(m.nodeOf(m.item(1045)), way);
    EXPECT_EQ(bound(m.item(u"1045_1"))->PF().key().className,
              u"TUlgaAbolicyjnaObliczonaPrzezProgram");
    EXPECT_EQ(bound(m.item(u"1045_2"))->PF().key().className,
              u"TUlgaAbolicyjnaObliczonaSamodzielnie");
    // Collects the four symbols in the order of registration. Comparing the whole list also shows
    // a bit that is missing, doubled or placed after the relief.
    std::vector<std::u16string> order;
    for (int32_t i = 0; i < m.form->itemCount(); ++i) {
        const std::u16string& sym = m.form->getItem(i)->Symbol();
        if (sym == u"1045" || sym == u"1045_1" || sym == u"1045_2" || sym == u"2045")
            order.push_back(sym);
    }
    EXPECT_EQ(order, (std::vector<std::u16string>{u"1045", u"1045_1", u"1045_2", u"2045"}));
    EXPECT_EQ(m.subSymbols(m.item(51)), (std::vector<std::u16string>{u"1051", u"51"}));

    EXPECT_EQ(m.item(u"OPP_KRS"), m.item(97));
    EXPECT_EQ(m.item(u"OPP_Nazwa"), m.item(1097));
    EXPECT_EQ(m.item(u"PodatekNalezny"), m.item(47));
    // Numbers and bits that this map does not have must answer null. PIT-38, by contrast, does
    // have a bit 101_1.
    EXPECT_EQ(m.item(2), nullptr);
    EXPECT_EQ(m.item(u"101_1"), nullptr);
    EXPECT_EQ(m.nodeOf(m.item(4)), f.pit36l->PIT36L_Rok);
}

// ---- PIT-38 and PIT-39 ----

TEST(PIT38AndPIT39Maps, PurposeMonthsAndTheOrganisation) {
    Forms f;
    Mapped p38(f.pit38), p39(f.pit39);
    // Two nulls would be equal as well, so the next line makes sure that field 6 exists. PIT-39
    // has the field too, but not the alias.
    EXPECT_EQ(p38.item(u"CelZlozenia"), p38.item(6));
    EXPECT_NE(p38.item(6), nullptr);
    EXPECT_EQ(p39.item(u"CelZlozenia"), nullptr);
    EXPECT_NE(p39.item(6), nullptr);
    // The months are 44 to 55 in PIT-38 and 38 to 49 in PIT-39.
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_EQ(p38.nodeOf(p38.item(static_cast<uint16_t>(43 + month))),
                  f.pit38->PIT38_ZryczPodDochodArt44ust1b->GetKwotyWMiesiacach(month));
        EXPECT_EQ(p39.nodeOf(p39.item(static_cast<uint16_t>(37 + month))),
                  f.pit39->PIT39_ZryczPodDochArt44Ust1b->GetKwotyWMiesiacach(month));
    }
    // 52 lists itself after its subfield, while 58 lists its subfield alone.
    EXPECT_EQ(p39.subSymbols(p39.item(52)), (std::vector<std::u16string>{u"1052", u"52"}));
    EXPECT_EQ(p38.subSymbols(p38.item(58)), (std::vector<std::u16string>{u"1058"}));
    EXPECT_EQ(p38.item(u"OPP_Nazwa"), p38.item(1057));
    EXPECT_EQ(p39.item(u"OPP_Nazwa"), p39.item(1051));
    EXPECT_EQ(p38.item(u"OPP_KRS"), p38.item(57));
    EXPECT_EQ(p39.item(u"OPP_KRS"), p39.item(51));
    EXPECT_EQ(p38.subSymbols(p38.item(57)), (std::vector<std::u16string>{u"57", u"1057"}));
    EXPECT_EQ(p38.item(u"PodatekNalezny"), p38.item(34));
    EXPECT_EQ(p39.item(u"PodatekNalezny"), p39.item(29));
    EXPECT_EQ(p38.nodeOf(p38.item(20)), f.pit38->PrzychodyPIT8C->PIT38_PrzychPIT8C);
    EXPECT_EQ(p38.nodeOf(p38.item(56)), f.pit38->PIT38_DochodyArt45Ust3c);
    EXPECT_EQ(bound(p38.item(30))->PF().key().className, u"TPIT38_StawkaPodatku");
    EXPECT_EQ(p38.item(u"102_1")->getUserSymbol(), u"skr.1/2");
    EXPECT_EQ(p39.item(u"UrzadSkarbowy"), p39.item(5));
}

// A return mapped with an annex already below it, as when a saved set is loaded: the PIT/ZG's
// identification node has the plainer class that the paths' words name.
TEST(PIT38AndPIT39Maps, IdentificationIsTheReturnsOwnWithAPITZGBelowIt) {
    Forms f;
    // The annexes must be in the tree before the returns are mapped below; added later, they could
    // not compete with the return's own identification nodes when the paths are resolved.
    ASSERT_NE(f.pit38->VimoZG()->AddPITZG(), nullptr);
    ASSERT_NE(f.pit39->VimoZG->AddPITZG(), nullptr);
    Mapped p38(f.pit38), p39(f.pit39);
    EXPECT_EQ(p38.nodeOf(p38.item(7)), f.pit38->DaneIdentyfikacyjneIAdres->Nazwisko);
    EXPECT_EQ(p38.nodeOf(p38.item(u"101_1")),
              f.pit38->DaneIdentyfikacyjneIAdres->NrIdent->SkreslenieNIP);
    EXPECT_EQ(p39.nodeOf(p39.item(1)),
              f.pit39->DaneIdentyfikacyjneIAdres->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej);
    EXPECT_EQ(p39.nodeOf(p39.item(9)), f.pit39->DaneIdentyfikacyjneIAdres->DataUrodzenia);
}

// ---- PIT/Z ----

TEST(PITZMap, GroupNodesYearAndTheForeignCostsOfTheAdditions) {
    Forms f;
    Mapped m(f.pitz);
    TDataTransferItem* all = m.item(6);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->getAnalytic(),
              u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_"
              u"WszystkiePrzychody.Kwota");
    EXPECT_EQ(m.nodeOf(all), f.pitz->PITZ_WszystkiePrzychody);
    // The path names the section directly above the field, but the tree has one more group between
    // them. The keys run from the nearest ancestor outwards, so that group is at 0 and the section
    // at 1; the size is checked before either is read.
    const auto above = bound(all)->PF().ancestorKeys();
    ASSERT_GE(above.size(), 2u);
    EXPECT_EQ(above[0].className,
              u"TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejWTymObjetej"
              u"ZwolnieniemNaPodstawieArt44Ust7aUstawy");
    EXPECT_EQ(above[1].className, u"TPITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej");
    EXPECT_EQ(m.subSymbols(all), (std::vector<std::u16string>{u"1006", u"2006"}));
    EXPECT_EQ(m.nodeOf(m.item(1006)), f.pitz->PITZ_ppKrajWszystkiePrzychody);

    TDataTransferItem* year = m.item(27);
    ASSERT_NE(year, nullptr);
    // The year closes with its own kind, where the amount in field 6 closes with ".Kwota".
    EXPECT_TRUE(year->getAnalytic().ends_with(u".Rok"));
    EXPECT_EQ(m.nodeOf(year), f.pitz->PITZ_RokObjetyZwolnieniem);
    // By the numbering of subfields 2033 is 2 * 1000 + 33, the letter b of field 33.
    EXPECT_EQ(m.nodeOf(m.item(2033)), f.pitz->PITZ_ppZagrLaczneKosztyArt44Ust7f);
    EXPECT_EQ(m.item(2033)->getUserSymbol(), u"33b");
    EXPECT_EQ(m.nodeOf(m.item(2)), f.pitz->Rok);
    // The numbers run from 1 to 35 without a gap, and 36 is the first beyond them.
    EXPECT_EQ(m.item(36), nullptr);
    for (int nr = 1; nr <= 35; ++nr)
        EXPECT_NE(m.item(static_cast<uint16_t>(nr)), nullptr) << nr;
}

} // namespace
} // namespace vimo::transfer::maps::test
