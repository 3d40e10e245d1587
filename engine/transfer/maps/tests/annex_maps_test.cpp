// The maps of the annexes registered on the real annexes of a joint PIT-36.

#include "MappedForm.h"

#include "engine/forms/ordzu/ORDZU.h"
#include "engine/forms/pit2k/PIT2K.h"
#include "engine/forms/pitb/PITB.h"
#include "engine/forms/pitbr/PITBR.h"
#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pitds/PITDS.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/pitzg/PITZG.h"
#include "engine/forms/sser/SSEA.h"
#include "engine/forms/sser/SSER.h"
#include "engine/transfer/TypedItems.h"
#include "engine/transfer/maps/SubfieldRows.h"

#include <optional>

namespace vimo::transfer::maps::test {
namespace {

using namespace vimo::pitskala_test;

// One joint return with one annex of each kind. Members are initialised in the order of
// declaration, and each initialiser uses a pointer set above it: the return comes from the set,
// the annexes from the return, and the two SSE annexes from the SSE-R. Moving a line above its
// source would read an unset pointer. The set comes first, so it is also destroyed last.
struct Annexes {
    pitskala_test::TestSet calc = NewSet(Rodzaj::Razem);
    TPITSkala* pit = calc.AddPITSkala(kdPod);
    TPITB* pitb = pit->VimoB->GetVimoB(kdPod)->AddPITB();
    TPITD* pitd = pit->VimoD->AddPITD();
    TPIT2K* pit2k = pit->Vimo2K->AddPIT2K();
    TORDZU* ordzu = pit->ORDZUy->AddORDZU();
    TSSER* sser = pit->SSERy->SSERyOsoby(kdPod)->AddSSER();
    TSSERA* ssera = sser->SSERAy->AddSSERA();
    TSSEA* ssea = sser->SSEAy->AddSSEA();
    TPITZG* pitzg = pit->VimoZG->GetVimoZG(kdPod)->AddPITZG();
    TPITDS* pitds = pit->VimoDS->GetVimoDS(kdPod)->AddPITDS();
    TPITBR* pitbr = pit->VimoBR->GetVimoBR(kdPod)->AddPITBR();
};

// The annex with its map registered as a wrapper does it.
// The symbol a row's item is registered under ("10a" under 10 is 1010; a bit behind 38a is
// "1038_1"); nothing for the rows that register no item.
std::optional<std::u16string> SymbolOfRow(const FieldMapRow& r, uint16_t entry, int lastSub) {
    // This works out the expected symbol apart from the interpreter, so that the test compares two
    // separate derivations. The caller supplies the running state: the number of the latest entry
    // and the full number of the latest subfield.
    switch (r.kind) {
    case EntryKind::Number:
        return decimal(r.number);
    case EntryKind::YesNo:
        return std::u16string(r.symbol);
    case EntryKind::Subfield: {
        const char16_t last = r.symbol.back();
        // The letter gives the thousands: "7a" is 7 + 1000 = 1007, and "10f" is 10 + 6000 = 6010.
        // A symbol that ends in a digit, such as the "106" of an SU row, is already the full
        // number and stays as it is.
        if (last >= u'a' && last <= u'z')
            return decimal(entry + 1000 * (last - u'a' + 1));
        return std::u16string(r.symbol);
    }
    case EntryKind::Bit:
        // The bit's own symbol is only its place in the set, so the prefix has to come from the
        // subfield row before it.
        return decimal(lastSub) + u"_" + std::u16string(r.symbol);
    default:
        return std::nullopt;
    }
}

// Walks each annex's table beside the form registered from it, and checks that every row with an
// item of its own is found by symbol, carries the row's path and stands after the item of the row
// before.
TEST(AnnexMaps, EveryRowIsRegisteredUnderItsSymbolAndPathInTheOrderOfTheTable) {
    Annexes a;
    const struct {
        const char* name;
        const FieldMap& map;
        TFormularz* annex;
    } cases[] = {
        {"PIT/B", PITBFieldMap(), a.pitb},    {"PIT/D", PITDFieldMap(), a.pitd},
        {"PIT-2K", PIT2KFieldMap(), a.pit2k}, {"ORD-ZU", ORDZUFieldMap(), a.ordzu},
        {"SSE-R", SSERFieldMap(), a.sser},    {"SSE-R/A", SSERAFieldMap(), a.ssera},
        {"SSE/A", SSEAFieldMap(), a.ssea},    {"PIT/ZG", PITZGFieldMap(), a.pitzg},
        {"PIT/DS", PITDSFieldMap(), a.pitds}, {"PIT/BR", PITBRFieldMap(), a.pitbr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Unresolved rows are gathered into one text before the comparison, so a failure lists all
        // of them at once and not just the first.
        std::string unresolved;
        for (const std::u16string& r : UnresolvedRows(c.map, *c.annex))
            unresolved += "\n  " + utf16ToUtf8(r);
        EXPECT_EQ(unresolved, "");

        // This registration is strict as well: a row without its field would make the run fail
        // here, before the items are looked at.
        Mapped m(c.annex);
        uint16_t entry = 0;
        int lastSub = 0;
        int32_t previous = -1;
        for (const FieldMapRow& r : c.map.rows) {
            // Only numbered rows move the entry on, since subfield numbers are built from the
            // entry's number.
            if (r.kind == EntryKind::Number)
                entry = r.number;
            const auto symbol = SymbolOfRow(r, entry, lastSub);
            // Rows without an item of their own leave the previous place as it was, so the order
            // check spans them.
            if (!symbol)
                continue;
            SCOPED_TRACE(utf16ToUtf8(*symbol));
            TDataTransferItem* item = m.item(*symbol);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->getAnalytic(), r.path);
            if (r.kind == EntryKind::Subfield) {
                // The full number is kept, 1038 for "38a" and not 38, because the bits that follow
                // are registered under it.
                lastSub = item->nrPola();
                EXPECT_EQ(item->ParentItem(), m.item(entry));
            }
            // Bit sets come before their first bit; every item after the row before it.
            const int32_t at = m.place(item);
            // The place must grow, but not by exactly one, as a bit set takes a place without
            // having a row. Starting from -1 lets the first item stand at 0, and an item not found
            // on the form gives -1 and fails.
            EXPECT_GT(at, previous);
            previous = at;
        }
    }
}

// ---- PIT/B ----

TEST(PITBMap, CostCountryOfABusinessActivityDuplicatesTheRevenueCountry) {
    Annexes a;
    Mapped m(a.pitb);
    // 3010 is "10c", the country under the revenue in position 10; 3011 is "11c", the same country
    // shown again under the costs in position 11.
    TDataTransferItem* revenueCountry = m.item(3010);
    TDataTransferItem* costCountry = m.item(3011);
    ASSERT_NE(revenueCountry, nullptr);
    ASSERT_NE(costCountry, nullptr);
    EXPECT_EQ(costCountry->getUserSymbol(), u"11c");
    EXPECT_TRUE(costCountry->getAnalytic().ends_with(u"PITB_ppZagrKraj_koszty.Tekst"));
    EXPECT_TRUE(costCountry->IsDuplikat());
    // The source is held as an interface, so the comparison needs the item's interface and not the
    // item pointer.
    EXPECT_EQ(costCountry->SourceItem(), revenueCountry->intf());
    EXPECT_FALSE(revenueCountry->IsDuplikat());
    const auto* dg1 = a.pitb->PITB_DaneDotyczaceDzialalnosciGospodarczej1;
    // Both items are bound to the one country node of the revenue. The costs have no country node
    // of their own in this check, although the duplicate's path speaks of costs.
    EXPECT_EQ(m.nodeOf(revenueCountry), dg1->PITB_PrzychDG->PITB_ppZagrKraj);
    EXPECT_EQ(m.nodeOf(costCountry), dg1->PITB_PrzychDG->PITB_ppZagrKraj);
    EXPECT_EQ(m.subSymbols(m.item(11)), (std::vector<std::u16string>{u"1011", u"2011", u"3011"}));
    // The duplicate must directly follow 2011, which shows that the split run put it in its place
    // and not at the end of the form.
    EXPECT_EQ(m.place(costCountry), m.place(m.item(2011)) + 1);

    // Text written through the duplicate must be readable from its source, as they share a node.
    costCountry->setAsText(u"Niemcy");
    EXPECT_EQ(revenueCountry->getAsText(), u"Niemcy");
    // The second activity has its own pair, 3016 and 3017. Writing "Czechy" there must leave
    // "Niemcy" in the first pair, so a duplicate tied to the wrong source would show up here.
    m.item(3016)->setAsText(u"Czechy");
    EXPECT_EQ(m.item(3017)->getAsText(), u"Czechy");
    EXPECT_EQ(revenueCountry->getAsText(), u"Niemcy");
}

TEST(PITBMap, PartnershipCountryLiesUnderTheTaxpayersRevenueAndIsShownFourTimes) {
    Annexes a;
    Mapped m(a.pitb);
    const TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce* rows[] = {
        a.pitb->PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce1,
        a.pitb->PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce2,
        a.pitb->PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce3};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k + 1);
        // Each partnership takes eleven positions, so the revenue stands at 24, 35 and 46 and its
        // country at 3024, 3035 and 3046.
        const int first = 24 + 11 * k;
        TDataTransferItem* country = m.item(3000 + first);
        ASSERT_NE(country, nullptr);
        EXPECT_EQ(country->getUserSymbol(), decimal(first) + u"c");
        EXPECT_EQ(m.nodeOf(country),
                  rows[k]->PITB_PrzychPodatnika->PITB_ppZagrPrzychIKosztPodatnikaKraj);
        EXPECT_TRUE(country->getAnalytic().ends_with(
            u"PITB_PrzychPodatnika.PITB_ppZagrPrzychIKosztPodatnikaKraj_SP.Tekst"));
        EXPECT_EQ(country->ParentItem(), m.item(first));
        // The next three positions repeat the country. For the first partnership these are 3025,
        // 3026 and 3027, each under its own position but all with 3024 as the source.
        for (int d = 1; d <= 3; ++d) {
            TDataTransferItem* dup = m.item(3000 + first + d);
            ASSERT_NE(dup, nullptr);
            EXPECT_TRUE(dup->IsDuplikat());
            EXPECT_EQ(dup->SourceItem(), country->intf());
            EXPECT_EQ(m.nodeOf(dup), m.nodeOf(country));
            EXPECT_EQ(dup->ParentItem(), m.item(first + d));
        }
        // The share stands four positions before the revenue: 20, 31 and 42.
        EXPECT_EQ(m.nodeOf(m.item(first - 4)), rows[k]->PITB_Udzial);
    }
    // Position 51 is the third partnership's income, five after its revenue at 46, which checks
    // the far end of the last block.
    EXPECT_EQ(m.nodeOf(m.item(51)), rows[2]->PITB_DochodPodatnika);
    EXPECT_EQ(m.item(56), nullptr);
    EXPECT_EQ(m.subSymbols(m.item(52)), (std::vector<std::u16string>{u"1052", u"2052"}));
    EXPECT_EQ(m.nodeOf(m.item(2052)),
              a.pitb->PITB_LaczneKwoty->PITB_LacznyPrzych->PITB_ppZagrLacznyPrzych);
    EXPECT_EQ(m.nodeOf(m.item(2)), a.pitb->Rok);
    EXPECT_EQ(m.nodeOf(m.item(1)),
              a.pitb->DaneIdentyfikacyjne->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej);
}

TEST(PITBMap, EveryPITBOfEitherPersonHasTheSameItems) {
    Annexes a;
    // A second annex of the same person and one of the spouse cover both ways in which a further
    // PIT/B can arise.
    TPITB* second = a.pit->VimoB->GetVimoB(kdPod)->AddPITB();
    TPITB* spouses = a.pit->VimoB->GetVimoB(kdMal)->AddPITB();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(spouses, nullptr);
    // The listing leaves out the calc nodes on purpose: each annex has nodes of its own, so their
    // addresses would differ even when the items agree.
    auto listing = [](TFormularz* annex) {
        Mapped m(annex);
        std::vector<std::u16string> out;
        for (int32_t i = 0; i < m.form->itemCount(); ++i) {
            TDataTransferItem* item = m.form->getItem(i);
            out.push_back(item->Symbol() + u"|" + item->getUserSymbol() + u"|" +
                          item->getAnalytic());
        }
        return out;
    };
    const auto first = listing(a.pitb);
    // The fixed count guards against a row lost from all three listings alike, which the
    // comparisons below could not see.
    EXPECT_EQ(first.size(), 107u);
    EXPECT_EQ(listing(second), first);
    EXPECT_EQ(listing(spouses), first);
}

// A position the annex does not hold is left out with its parts, its duplicate included; a
// strict run stops at it.
TEST(PITBMap, DuplicateOfAMissingPositionIsLeftOutWithIt) {
    // The rows are static because the map refers to them and the split map refers to the map.
    // Position 11 is the missing one, with a duplicate and an SU row behind it; 10 and 12 show
    // that its neighbours are still registered.
    static constexpr FieldMapRow kRows[] = {
        N(10, u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[1].PITB_PrzychDG.Kwota"),
        S(u"10c", u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[1].PITB_PrzychDG.PITB_"
                  u"ppZagrKraj.Tekst"),
        N(11, u"PITB.PITB_Brak.Kwota"),
        DUP(u"11c", 3010, u"PITB.PITB_Brak.Kraj.Tekst",
            u"PITB_DaneDotyczaceDzialalnosciGospodarczej[1].PITB_PrzychDG.PITB_ppZagrKraj"),
        SU(u"112", u"11d", u"PITB.PITB_Brak.Inne.Tekst", u"PITB_Rok"),
        N(12, u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[1].PITB_DochodDG.Kwota"),
    };
    static const FieldMap map{u"PIT/B (próba)", u"PITB", kRows};
    // The split gives three pieces: positions 10 to 11 closed by the duplicate, an empty piece
    // closed by the SU row, and position 12 alone.
    static const SplitFieldMap split(map);
    Annexes a;
    MappedForm lenient(a.pitb);
    lenient.registerWith(
        [&](TDataTransferForm& f) { split.run(*a.pitb, f, {}, MissingFields::Skip); });
    // The three items are 10, 3010 and 12.
    EXPECT_EQ(lenient.form->itemCount(), 3);
    EXPECT_NE(lenient.item(3010), nullptr);
    // The duplicate's source 3010 is on the form, so it is the missing entry 11 alone that keeps
    // the duplicate out.
    EXPECT_EQ(lenient.item(3011), nullptr);
    EXPECT_EQ(lenient.item(112), nullptr);
    EXPECT_NE(lenient.item(12), nullptr);

    // The strict run gets a form of its own, as the first one already holds items from the same
    // map.
    MappedForm strict(a.pitb);
    EXPECT_THROW(strict.registerWith(
                     [&](TDataTransferForm& f) { split.run(*a.pitb, f, {}, MissingFields::Fail); }),
                 AssertionFailure);
}

// ---- PIT/D, PIT-2K, ORD-ZU ----

TEST(PITDMap, SeparationFlagYearAndPersonColumns) {
    Annexes a;
    Mapped m(a.pitd);
    TDataTransferItem* separation = m.item(1007);
    ASSERT_NE(separation, nullptr);
    EXPECT_EQ(separation->getUserSymbol(), u"7a");
    EXPECT_EQ(separation->ParentItem(), m.item(7));
    EXPECT_EQ(m.nodeOf(separation), a.pitd->PITD_OrzeczenieSeparacji);
    // A subfield may hold a flag: the separation is a yes or no value although it hangs under a
    // numbered position.
    EXPECT_EQ(separation->dataType(), dtt_Bool);

    // The letter "f" is the sixth, hence 6010, the highest letter checked in this test.
    EXPECT_EQ(m.item(6010)->getUserSymbol(), u"10f");
    EXPECT_EQ(m.nodeOf(m.item(6010)),
              a.pitd->PITD_OdliczOdDoch_Odsetki->PITD_ppKwotaUlgiObliczonaSamodzielnie);
    // This year belongs to the end of the investment and must not be confused with the tax year,
    // which is position 3.
    EXPECT_TRUE(m.item(1010)->getAnalytic().ends_with(u".Rok"));
    EXPECT_EQ(m.nodeOf(m.item(1010)),
              a.pitd->PITD_OdliczOdDoch_Odsetki->PITD_ppRokZakonczeniaInwestycji);
    EXPECT_EQ(m.nodeOf(m.item(3)), a.pitd->PITD_Rok);

    // The person's columns are not a fixed distance apart: the identifiers are 1 and 2, the
    // surnames 4 and 7, the amounts 13 and 14. Each pair is therefore written out, and swapped
    // columns would bind to the other person's node.
    for (TKogoDane kogo : {kdPod, kdMal}) {
        SCOPED_TRACE(kogo == kdPod ? "podatnik" : "malzonek");
        const bool pod = kogo == kdPod;
        auto* id = a.pitd->PITD_DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(kogo);
        EXPECT_EQ(m.nodeOf(m.item(pod ? u"101_1" : u"103_1")), id->NrIdent->SkreslenieNIP);
        EXPECT_EQ(m.nodeOf(m.item(pod ? u"102_1" : u"104_1")), id->NrIdent->SkresleniePESEL);
        EXPECT_EQ(m.nodeOf(m.item(pod ? 1 : 2)), id->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej);
        EXPECT_EQ(m.nodeOf(m.item(pod ? 4 : 7)), id->Nazwisko);
        EXPECT_EQ(m.nodeOf(m.item(pod ? 6 : 9)), id->DataUrodzenia);
        auto* amounts = a.pitd->PITD_DaneMalzonkow->GetDaneOsobyFizycznej(kogo);
        EXPECT_EQ(m.nodeOf(m.item(pod ? 13 : 14)), amounts->PITD_KwotaOdliczOdDoch_Odsetki_PIT28);
        EXPECT_EQ(m.nodeOf(m.item(pod ? 34 : 35)), amounts->PITD_KwotaOdliczOdPod_PIT36PIT37);
    }
    // The printed symbol counts flags within a position: 101 is the first flag of position 1,
    // while 104 is the second flag of position 2.
    EXPECT_EQ(m.item(u"101_1")->getUserSymbol(), u"skr.1/1");
    EXPECT_EQ(m.item(u"104_1")->getUserSymbol(), u"skr.2/2");
}

TEST(PIT2KMap, KindOfInvestmentIsABitSetAndNoTaxYearIsRegistered) {
    Annexes a;
    Mapped m(a.pit2k);
    // The number alone finds the bit set, and "9_1" to "9_4" find its bits.
    auto* kinds = dynamic_cast<TDataTransferBits*>(m.item(9));
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->bitsCount(), 4);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        TDataTransferItem* bit = m.item(u"9_" + decimal(k));
        ASSERT_NE(bit, nullptr);
        // Bit symbols count from 1 but the calc form's items from 0, so "9_1" is item 0.
        EXPECT_EQ(m.nodeOf(bit), a.pit2k->PIT2K_RodzajInwestycji->GetItems(k - 1));
    }
    // Positions 12 to 14 are the only ones whose path may end in ".Rok"; a tax year registered
    // anywhere else would break this check.
    for (int32_t i = 0; i < m.form->itemCount(); ++i) {
        TDataTransferItem* item = m.form->getItem(i);
        if (item->getAnalytic().ends_with(u".Rok")) {
            EXPECT_TRUE(item->nrPola() >= 12 && item->nrPola() <= 14) << item->nrPola();
        }
    }
    for (TKogoDane kogo : {kdPod, kdMal}) {
        const bool pod = kogo == kdPod;
        EXPECT_EQ(m.nodeOf(m.item(pod ? 16 : 17)),
                  a.pit2k->PIT2K_PodpisyMalzonkow->GetPodpis(kogo)->PIT2K_Podpis);
        EXPECT_EQ(m.nodeOf(m.item(pod ? 3 : 6)),
                  a.pit2k->DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(kogo)->Nazwisko);
    }
}

TEST(ORDZUMap, NoPositionsThreeAndFourAndTheSpousesFlagsAreBitSets201And202) {
    Annexes a;
    Mapped m(a.ordzu);
    // The numbering has a gap here, so a row added under 3 or 4 by analogy with other annexes
    // would be wrong.
    EXPECT_EQ(m.item(3), nullptr);
    EXPECT_EQ(m.item(4), nullptr);
    // PIT/D keeps the spouse's flags under 103 and 104; here they are the two bits of set 201, so
    // the PIT/D symbols must find nothing.
    EXPECT_EQ(m.item(u"103_1"), nullptr);
    EXPECT_EQ(m.item(u"104_1"), nullptr);
    for (TKogoDane kogo : {kdPod, kdMal}) {
        SCOPED_TRACE(kogo == kdPod ? "podatnik" : "malzonek");
        const bool pod = kogo == kdPod;
        // The first column is the taxpayer's, the second the spouse's.
        auto* who = dynamic_cast<TORDZU_Podmiot*>(a.ordzu->ORDZU_Podmioty->GetChilds(pod ? 0 : 1));
        // The child comes back under a general type, so the cast also proves that the column is a
        // person's before its fields are read.
        ASSERT_NE(who, nullptr);
        TDataTransferItem* nip = m.item(pod ? u"101_1" : u"201_1");
        ASSERT_NE(nip, nullptr);
        EXPECT_EQ(nip->getUserSymbol(), pod ? u"skr.1/1" : u"skr.2/1");
        EXPECT_EQ(m.nodeOf(nip), who->ORDZU_SkreslenieNIP);
        EXPECT_EQ(m.nodeOf(m.item(pod ? u"102_1" : u"202_1")), who->ORDZU_SkresleniePESEL);
        // The flags of one person share a set: "101_1" and "102_1" would be two sets, and the
        // check asks only that 101 and 201 are sets themselves.
        EXPECT_NE(dynamic_cast<TDataTransferBits*>(m.item(pod ? 101 : 201)), nullptr);
        EXPECT_EQ(m.nodeOf(m.item(pod ? 1 : 2)), who->ORDZU_NumerID);
        EXPECT_EQ(m.nodeOf(m.item(pod ? 8 : 12)), who->ORDZU_REGON);
    }
    EXPECT_EQ(m.nodeOf(m.item(13)), a.ordzu->ORDZU_UzasadnPrzyczynZlozeniaKorekty);
}

// ---- SSE-R, SSE-R/A, SSE/A ----

TEST(SSEMaps, DocumentNumberComesSecondAndThePersonsPartsHaveNumbersOfTheirOwn) {
    Annexes a;
    // The number of the first part is given for each annex because no one rule yields it: 6 goes
    // with 106 and 5 with 105, but 3 goes with 173. In SSE-R/A, 103 falls among the cost rows,
    // which run from 34 to 163.
    const struct {
        const char* name;
        TFormularz* annex;
        TPFTekst* document;
        uint16_t person;
        uint16_t firstPart;
        sser::TDaneSkladajacego* data;
    } cases[] = {
        {"SSE-R", a.sser, a.sser->NrDokumentu, 6, 106, a.sser->SSER_DaneSkladajacego},
        {"SSE-R/A", a.ssera, a.ssera->NrDokumentu, 3, 173, a.ssera->SSERA_DaneSkladajacego},
        {"SSE/A", a.ssea, a.ssea->NrDokumentu, 5, 105, a.ssea->SSEA_DaneSkladajacego},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mapped m(c.annex);
        TDataTransferItem* document = m.item(600);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->getUserSymbol(), u"2. Nr dok");
        // Items are counted from 0, so this is second place: the number 600 has no effect on the
        // order.
        EXPECT_EQ(m.form->getItem(1), document);
        EXPECT_EQ(m.nodeOf(document), c.document);

        TDataTransferItem* person = m.item(c.person);
        ASSERT_NE(person, nullptr);
        EXPECT_EQ(person->getUserSymbol(), decimal(c.person));
        // The labels are built from the person's number, which gives "6a nazwisko" for SSE-R,
        // while the item itself is found under 106.
        const std::u16string p = decimal(c.person);
        const std::vector<std::u16string> users = {p + u"a nazwisko", p + u"b pierwsze imię",
                                                   p + u"c data urodzenia"};
        auto* id = c.data->DaneIdentyfikacyjneOsobyFizycznej;
        const void* nodes[] = {id->Nazwisko, id->PierwszeImie, id->DataUrodzenia};
        for (int k = 0; k < 3; ++k) {
            TDataTransferItem* part = m.item(static_cast<uint16_t>(c.firstPart + k));
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part->getUserSymbol(), users[k]);
            EXPECT_EQ(part->ParentItem(), person);
            EXPECT_EQ(m.nodeOf(part), nodes[k]);
        }
        // The parts keep the numbers of their SU rows. Had they been registered by letter, the
        // list would read 1006, 2006 and 3006.
        EXPECT_EQ(m.subSymbols(person),
                  (std::vector<std::u16string>{decimal(c.firstPart), decimal(c.firstPart + 1),
                                               decimal(c.firstPart + 2)}));
    }
}

TEST(SSEMaps, SSERAidDescriptionTaxFormBitsAndPartnerships) {
    Annexes a;
    Mapped m(a.sser);
    TDataTransferItem* other = m.item(120);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getUserSymbol(), u"C.1.r3");
    // Number 120 stands between 19 and 20, so both neighbours are checked; an item added at the
    // end of the form would fail.
    EXPECT_EQ(m.place(other), m.place(m.item(19)) + 1);
    EXPECT_EQ(m.place(m.item(20)), m.place(other) + 1);
    EXPECT_EQ(m.nodeOf(other), a.sser->SSER_InnaPomoc);

    // The two bit groups name the same three forms of taxation under their own choices.
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        // The prefix tells the groups apart: 1038 is the choice "38a" and 1058 is "58a". Bit k is
        // item k - 1 of its own group, so a mix-up of the groups would give a node from the other
        // one.
        EXPECT_EQ(m.nodeOf(m.item(u"1038_" + decimal(k))),
                  a.sser->SSER_pp1PodatekOdDochodu->GetItems(k - 1));
        EXPECT_EQ(m.nodeOf(m.item(u"1058_" + decimal(k))),
                  a.sser->SSER_pp1Podatek->GetItems(k - 1));
    }
    EXPECT_EQ(m.nodeOf(m.item(u"8_2")), a.sser->SSER_InformacjaOPrzedsiebiorcy->Srednim);
    EXPECT_EQ(m.nodeOf(m.item(u"14_1")),
              a.sser->SSER_DzialalnoscSektorMotoryzacyjnyArt5Ust5->GetItems(0));
    EXPECT_EQ(m.nodeOf(m.item(u"14_2")),
              a.sser->SSER_DzialalnoscSektorMotoryzacyjnyArt5Ust5->GetItems(1));
    // 69 and 72 both belong to the second partnership, and 75 must stay free.
    EXPECT_EQ(m.nodeOf(m.item(69)), a.sser->SSER_DaneSpolkiIAdresSiedziby2->SSER_Udzial);
    EXPECT_EQ(m.nodeOf(m.item(72)),
              a.sser->SSER_DaneSpolkiIAdresSiedziby2->SSER_AdresSiedzibySpolki);
    EXPECT_EQ(m.item(75), nullptr);
}

TEST(SSEMaps, AnnexRowsFollowTheirOffsets) {
    Annexes a;
    Mapped ra(a.ssera);
    // Index 25 is the twenty-sixth cost row. With five positions a row from 34 on, it begins at 34
    // + 5 * 25 = 159 and ends at 163, so 164 must not exist.
    auto* lastCost = a.ssera->SSERA_RozliczenieZdyskontowanejWartosciKosztow[25];
    EXPECT_EQ(ra.nodeOf(ra.item(159)), lastCost->SSERA_OkresObjeciaPomocaMiesiac);
    EXPECT_EQ(ra.nodeOf(ra.item(160)), lastCost->SSERA_OkresObjeciaPomocaRok);
    EXPECT_EQ(ra.nodeOf(ra.item(163)), lastCost->SSERA_RodzajKosztu);
    EXPECT_EQ(ra.item(164), nullptr);
    // 33 and 34 are the seam between two tables: the last aid row, index 5, ends where the first
    // cost row begins. An offset wrong by one would show here.
    EXPECT_EQ(ra.nodeOf(ra.item(33)),
              a.ssera->SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[5]->SSERA_RodzajPodatku);
    EXPECT_EQ(ra.nodeOf(ra.item(34)), a.ssera->SSERA_RozliczenieZdyskontowanejWartosciKosztow[0]
                                          ->SSERA_OkresObjeciaPomocaMiesiac);

    Mapped sa(a.ssea);
    // The last partnership row, index 6, holds the share at 37 and the address at 40, the final
    // position checked before the free 41.
    EXPECT_EQ(sa.nodeOf(sa.item(37)), a.ssea->SSEA_DaneSpolkiIAdresSiedziby[6]->SSEA_Udzial);
    EXPECT_EQ(sa.nodeOf(sa.item(40)),
              a.ssea->SSEA_DaneSpolkiIAdresSiedziby[6]->SSEA_AdresSiedzibySpolki);
    EXPECT_EQ(sa.item(41), nullptr);
}

} // namespace
} // namespace vimo::transfer::maps::test
