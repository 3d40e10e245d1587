// The maps of PIT/M, SPR/MT, PIT-16A, PIT-19A, PIT/CFC, ZAP-3 and the payment orders on their
// real calc forms, and the text maps of the forms without one.

#include "MappedForm.h"

#include "engine/forms/pit16a/PIT16A.h"
#include "engine/forms/pit19a/PIT19A.h"
#include "engine/forms/pit36l/PIT36L.h"
#include "engine/forms/pitcfc/PITCFC.h"
#include "engine/forms/pitm/PITM.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/sprmt/SPRMT.h"
#include "engine/forms/uspw/USPW.h"
#include "engine/forms/uspw/USPWLists.h"
#include "engine/forms/zap3/ZAP3.h"
#include "engine/transfer/BitsItem.h"
#include "engine/transfer/TypedItems.h"
#include "engine/transfer/maps/SubfieldRows.h"
#include "platform/TextCodec.h"

#include <optional>
#include <set>

namespace vimo::transfer::maps::test {
namespace {

using namespace vimo::pitskala_test;

// Registers the maps of seven small forms on real calc forms and checks row counts, symbols,
// paths, order and bound nodes; the maps without a calc form are tested on bare TestForms at the
// end. The members initialise in declaration order, which matters: calc creates pit, and PIT/M,
// SPR/MT and the payment order are added through pit, while the other forms are added straight to
// calc. Most tests build a SmallForms, wrap one form in a Mapped, whose items can be read at once,
// and compare its nodes with the form's own members. A MappedForm is used where something must
// happen before registration.
struct SmallForms {
    pitskala_test::TestSet calc = NewSet(Rodzaj::Osobno);
    TPITSkala* pit = calc.AddPITSkala(kdPod);
    TPITM* pitm = pit->VimoM->VimoMOsoby(kdPod)->AddPITM();
    TSPRMT* sprmt = pit->SPRMTy->SPRMTyOsoby(kdPod)->AddSPRMT();
    TUSP1* usp1 = pit->USPW1y->AddUSPW();
    TPIT16A* pit16a = calc->AddForm<TPIT16A>(kdPod);
    TPIT19A* pit19a = calc->AddForm<TPIT19A>(kdPod);
    TPITCFC* pitcfc = calc->AddForm<TPITCFC>(kdPod);
    TZAP3* zap3 = calc->AddForm<TZAP3>(kdPod);
};

// The form with its map registered as a wrapper does it.
// ---- counts --------------------------------------------------------------------------------

struct Counts {
    const char* name;
    // A function and not a reference, so the table is fetched only when its case runs.
    const FieldMap& (*map)();
    int numbers, numbersWithUser, yesNo, yesNoWithUser, bits;
    // The map's subfields are split in two here: lettered ones and those with a printed symbol of
    // their own.
    int lettered, withUser, self, aliases, defaults;
    // Rows that put a position on the form; aliases and defaults are left out. PIT/CFC: 47 + 1 + 3
    // + 2 + 4 + 1 = 58, without its 3 aliases.
    int total;
};

TEST(SmallFormMaps, TablesHaveTheCountsOfThePrintedForms) {
    // The numbers follow the member order of Counts, so a new member there shifts every row here.
    const Counts cases[] = {
        {"PIT/M", PITMFieldMap, 53, 0, 0, 2, 0, 0, 0, 0, 0, 0, 55},
        {"SPR/MT", SPRMTFieldMap, 33, 2, 3, 0, 0, 0, 0, 0, 0, 0, 38},
        {"PIT-16A", PIT16AFieldMap, 33, 1, 2, 0, 0, 0, 0, 0, 5, 0, 36},
        {"PIT-19A", PIT19AFieldMap, 29, 1, 2, 0, 0, 0, 0, 0, 15, 0, 32},
        {"PIT/CFC", PITCFCFieldMap, 47, 1, 3, 2, 0, 4, 0, 1, 3, 0, 58},
        {"ZAP-3", ZAP3FieldMap, 38, 2, 2, 4, 0, 0, 0, 0, 0, 0, 46},
        // 01-15 as numbers with their printed symbols, 05a and 05b with two bits each, the
        // numbered subfields of 06; the full amount in words is the one default.
        {"USPW", USPWFieldMap, 0, 14, 0, 0, 4, 2, 2, 0, 0, 1, 22},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const MapCounts c = CountRows(k.map());
        EXPECT_EQ(c.numbers, k.numbers);
        EXPECT_EQ(c.numbersWithUserSymbol, k.numbersWithUser);
        EXPECT_EQ(c.yesNo, k.yesNo);
        EXPECT_EQ(c.yesNoWithUserSymbol, k.yesNoWithUser);
        EXPECT_EQ(c.bits, k.bits);
        // CountRows reports both kinds of subfield in one number, so those with a user symbol are
        // counted here and subtracted. For USPW 4 - 2 leaves 2 lettered ones.
        int withUser = 0;
        for (const FieldMapRow& r : k.map().rows)
            withUser += IsSubfieldWithUserSymbol(r);
        EXPECT_EQ(c.subfields - withUser, k.lettered);
        EXPECT_EQ(withUser, k.withUser);
        EXPECT_EQ(c.selfEntries, k.self);
        EXPECT_EQ(c.aliases, k.aliases);
        EXPECT_EQ(c.defaults, k.defaults);
        // Compared with a literal and not with a sum of the fields above, so a row kind left out
        // of the total is noticed.
        EXPECT_EQ(c.total(), k.total);
    }
    EXPECT_EQ(UPOATextMap().size(), 17u);
    EXPECT_EQ(PITOPTextMap().size(), 14u);
    EXPECT_EQ(PITWZTextMap().size(), 1u);
}

// ---- every row on its real form --------------------------------------------------------------

// The symbol a row's item is registered under; nothing for rows that register no item.
std::optional<std::u16string> SymbolOfSmallFormRow(const FieldMapRow& r, uint16_t entry,
                                                   int lastSub) {
    // entry is the number of the latest Number row and lastSub that of the latest subfield; the
    // caller has to keep both current, because subfield and bit rows do not carry their parent's
    // full number.
    switch (r.kind) {
    case EntryKind::Number:
        return decimal(r.number);
    case EntryKind::YesNo:
        // Already complete in the row, for example "101_1".
        return std::u16string(r.symbol);
    case EntryKind::Subfield: {
        const char16_t last = r.symbol.back();
        // A closing letter stands for thousands above the entry: "b" under 43 gives 43 + 1000 * 2
        // = 2043. A symbol that ends in a digit is used as it stands.
        if (last >= u'a' && last <= u'z')
            return decimal(entry + 1000 * (last - u'a' + 1));
        return std::u16string(r.symbol);
    }
    case EntryKind::Bit:
        // Bits belong to the subfield before them: symbol "2" after subfield 1005 gives "1005_2".
        return decimal(lastSub) + u"_" + std::u16string(r.symbol);
    default:
        // Rows such as aliases and defaults add to an item that is already there, so the caller
        // skips them.
        return std::nullopt;
    }
}

TEST(SmallFormMaps, EveryRowIsRegisteredUnderItsSymbolAndPathInTheOrderOfTheTable) {
    SmallForms f;
    const struct {
        const char* name;
        const FieldMap& map;
        TFormularz* form;
    } cases[] = {
        {"PIT/M", PITMFieldMap(), f.pitm},       {"SPR/MT", SPRMTFieldMap(), f.sprmt},
        {"PIT-16A", PIT16AFieldMap(), f.pit16a}, {"PIT-19A", PIT19AFieldMap(), f.pit19a},
        {"PIT/CFC", PITCFCFieldMap(), f.pitcfc}, {"ZAP-3", ZAP3FieldMap(), f.zap3},
        {"USPW", USPWFieldMap(), f.usp1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All unresolved paths are gathered first, so that a failure lists them together under the
        // form's name.
        std::string unresolved;
        for (const std::u16string& r : UnresolvedRows(c.map, *c.form))
            unresolved += "\n  " + utf16ToUtf8(r);
        EXPECT_EQ(unresolved, "");

        Mapped m(c.form);
        // State carried from row to row, which is why the rows have to be walked in table order.
        // previous starts at -1 so that an item at place 0 passes.
        uint16_t entry = 0;
        int lastSub = 0;
        int32_t previous = -1;
        for (const FieldMapRow& r : c.map.rows) {
            // Only Number rows move the entry; the subfields that follow keep it as their parent.
            if (r.kind == EntryKind::Number)
                entry = r.number;
            const auto symbol = SymbolOfSmallFormRow(r, entry, lastSub);
            if (!symbol)
                continue;
            SCOPED_TRACE(utf16ToUtf8(*symbol));
            TDataTransferItem* item = m.item(*symbol);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->getAnalytic(), r.path);
            // Looking the path up must lead back to the same item, which would fail if an earlier
            // item had taken the same path.
            EXPECT_EQ(m.form->findItemByAnalytic(r.path), item);
            if (r.kind == EntryKind::Subfield) {
                // Remembered for the Bit rows that follow, whose symbols start with this number.
                lastSub = item->nrPola();
                EXPECT_EQ(item->ParentItem(), m.item(entry));
            }
            const int32_t at = m.place(item);
            // Places must rise but need not be consecutive, because registration also creates bit
            // sets that have no row of their own.
            EXPECT_GT(at, previous);
            previous = at;
        }
    }
}

// ---- PIT/M and SPR/MT -----------------------------------------------------------------------

TEST(SmallFormMaps, PITMBindsTheRowsOfItsTwoTablesAndHasNoSubfieldsOrAliases) {
    SmallForms f;
    Mapped m(f.pitm);
    // The first table starts at 6 and the one for both parents at 28; the row arrays count from 0.
    EXPECT_EQ(m.nodeOf(m.item(6)), f.pitm->Wiersze[0].przych);
    EXPECT_EQ(m.nodeOf(m.item(28)), f.pitm->WierszeObojRodz[0].przych);
    EXPECT_EQ(m.nodeOf(m.item(50)), f.pitm->PITM_RazemKwotaDochodPolPrawObojRodz);
    EXPECT_EQ(m.nodeOf(m.item(53)), f.pitm->PITM_RazemZal);
    EXPECT_EQ(m.nodeOf(m.item(2)), f.pitm->Rok);
    EXPECT_EQ(m.nodeOf(m.item(4)), f.pitm->DaneIdentyfikacyjne->PierwszeImie);
    EXPECT_EQ(m.item(u"101_1")->getUserSymbol(), u"skr.1/1");
    for (int32_t k = 0; k < m.form->itemCount(); ++k) {
        TDataTransferItem* i = m.form->getItem(k);
        // Walking over every item, and not just sampling some, is what proves that the map has no
        // aliases.
        EXPECT_EQ(i->aliasCount(), 0) << utf16ToUtf8(i->Symbol());
        // Only the bit set of the crossing-out flags has items below it.
        if (i->subfieldCount() > 0) {
            EXPECT_NE(dynamic_cast<TDataTransferBits*>(i), nullptr) << utf16ToUtf8(i->Symbol());
        }
    }
}

TEST(SmallFormMaps, SPRMTLacksTwoAndThreeAndNumbersTheNameBesideTheSurname) {
    SmallForms f;
    Mapped m(f.sprmt);
    EXPECT_EQ(m.item(2), nullptr);
    EXPECT_EQ(m.item(3), nullptr);
    auto* ident = f.sprmt->DaneIdentyfikacyjne;
    EXPECT_EQ(m.nodeOf(m.item(106)), ident->PierwszeImie);
    EXPECT_EQ(m.nodeOf(m.item(107)), ident->DataUrodzenia);
    // "6a" is only the displayed symbol; lookup goes by the registered one, 106.
    EXPECT_EQ(m.item(u"6a"), nullptr);
    EXPECT_EQ(m.item(106)->getUserSymbol(), u"6a");
    EXPECT_EQ(m.item(107)->getUserSymbol(), u"6b");
    // Although shown as "6a", it stands beside the surname and is not a subfield of it.
    EXPECT_EQ(m.item(106)->ParentItem(), nullptr);
    // The kind of agreement: three bits of item 11.
    auto* kinds = dynamic_cast<TDataTransferBits*>(m.item(u"11"));
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(m.nodeOf(m.item(u"11_3")),
              f.sprmt->SPRMT_RodzajPorozumienia->Porozumienie_Wielostronne);
    // Item 28's path holds "ł"; spelt with a plain "l" it names nothing.
    const std::u16string withL = u"SPRMT.SPRMT_WielkSprzedTowIUslugObjetDecyz.Tekst";
    // The escape gives the same letter whatever encoding the compiler assumes for the source.
    const std::u16string withLStroke = u"SPRMT.SPRMT_WielkSprzedTowIUs\u0142ugObjetDecyz.Tekst";
    EXPECT_EQ(m.form->findItemByAnalytic(withLStroke), m.item(28));
    EXPECT_EQ(m.nodeOf(m.item(28)), f.sprmt->SPRMT_WielkSprzedTowIUsługObjetDecyz);
    EXPECT_EQ(m.form->findItemByAnalytic(withL), nullptr);
    EXPECT_EQ(m.nodeOf(m.item(17)), f.sprmt->SPRMT_PodmiotPowiazany->Kraj);
}

TEST(SmallFormMaps, EveryPITMAndSPRMTRegistersTheSameItemsWhateverItsReturn) {
    SmallForms f;
    // A person has one PIT/M: the other is the spouse's, on a joint return.
    pitskala_test::TestSet joint = NewSet(Rodzaj::Razem);
    TPITSkala* jointPIT = joint.AddPITSkala(kdPod);
    TPITM* second = jointPIT->VimoM->VimoMOsoby(kdMal)->AddPITM();
    ASSERT_NE(second, nullptr);
    // A second SPR/MT under a different kind of return, to show that the items do not depend on
    // the owner.
    auto* pit36l = f.calc->AddForm<TPIT36L>(kdPod);
    TSPRMT* ofPIT36L = pit36l->SPRMTy->AddSPRMT();
    ASSERT_NE(ofPIT36L, nullptr);
    // Each form binds its own nodes, so these are cleared in a copy before the lines are compared;
    // symbols and paths must then be equal.
    auto withoutNodes = [](Mapped& m) {
        auto lines = m.lines();
        for (auto& l : lines)
            l.node = nullptr;
        return lines;
    };
    Mapped a(f.pitm), b(second), c(f.sprmt), d(ofPIT36L);
    EXPECT_EQ(withoutNodes(a), withoutNodes(b));
    // The comparison above ignores nodes, so one position of each second form is checked to be
    // bound to that form.
    EXPECT_EQ(b.nodeOf(b.item(53)), second->PITM_RazemZal);
    EXPECT_EQ(withoutNodes(c), withoutNodes(d));
    EXPECT_EQ(d.nodeOf(d.item(36)), ofPIT36L->SPRMT_PodpisOsobySkladajacejSprawozd);
}

// ---- PIT-16A and PIT-19A ---------------------------------------------------------------------

TEST(SmallFormMaps, PIT16AAlternatesPaidAndDeductedMonthByMonth) {
    SmallForms f;
    Mapped m(f.pit16a);
    // Month k has its paid amount at 8 + 2k and the deducted one at 9 + 2k: month 6 is paid at 20,
    // month 12 takes 32 and 33. The arrays are indexed by month, from 1.
    EXPECT_EQ(m.nodeOf(m.item(10)), f.pit16a->PIT16A_ZaplaconaKwotaSkladki[1]);
    EXPECT_EQ(m.nodeOf(m.item(11)), f.pit16a->PIT16A_OdliczonaKwotaSkladki[1]);
    EXPECT_EQ(m.nodeOf(m.item(20)), f.pit16a->PIT16A_ZaplaconaKwotaSkladki[6]);
    EXPECT_EQ(m.nodeOf(m.item(32)), f.pit16a->PIT16A_ZaplaconaKwotaSkladki[12]);
    EXPECT_EQ(m.nodeOf(m.item(33)), f.pit16a->PIT16A_OdliczonaKwotaSkladki[12]);
    // A path is not a symbol: item() does not find it, while findItemByAnalytic does.
    EXPECT_EQ(m.item(u"PIT16A.PIT16A_OdliczonaKwotaSkladki12.Kwota"), nullptr);
    EXPECT_EQ(m.form->findItemByAnalytic(u"PIT16A.PIT16A_OdliczonaKwotaSkladki12.Kwota"),
              m.item(33));
    EXPECT_EQ(m.nodeOf(m.item(600)), f.pit16a->NrDokumentu);
    EXPECT_EQ(m.item(600)->getUserSymbol(), u"2. Nr dok");
    EXPECT_EQ(m.nodeOf(m.item(5)), f.pit16a->UrzadSkarbowy);
    EXPECT_EQ(m.item(u"UrzadSkarbowy"), m.item(5));
    EXPECT_EQ(m.nodeOf(m.item(u"6_2")), f.pit16a->CelZlozenia->KorektaZeznania);
    EXPECT_EQ(m.item(u"NumerIdentPodatnika"), m.item(1));
    EXPECT_EQ(m.nodeOf(m.item(1)),
              f.pit16a->DaneIdentyfikacyjneIAdres->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej);
    EXPECT_EQ(m.item(u"DataUrPodatnika"), m.item(9));
    EXPECT_EQ(m.item(2), nullptr);
    EXPECT_EQ(m.item(3), nullptr);
}

TEST(SmallFormMaps, PIT19ANamesThePastoralAddressWithThePersonsAddressAliases) {
    SmallForms f;
    Mapped m(f.pit19a);
    // The return address aliases lead to the place where the pastoral function is performed, not
    // to a home address.
    auto* address = f.pit19a->PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim;
    // Listed in the order of the positions, because the loop below pairs the entries with the
    // numbers 10 to 19.
    const std::pair<const char16_t*, const void*> aliases[] = {
        {u"KrajPodatnika", address->Kraj},        {u"WojPodatnika", address->Wojewodztwo},
        {u"PowPodatnika", address->Powiat},       {u"GmiPodatnika", address->Gmina},
        {u"UliPodatnika", address->Ulica},        {u"NrDPodatnika", address->NrDomu},
        {u"NrLPodatnika", address->NrLokalu},     {u"MiePodatnika", address->Miejscowosc},
        {u"KodPPodatnika", address->KodPocztowy}, {u"PocPodatnika", address->Poczta},
    };
    uint16_t nr = 10;
    for (const auto& [alias, node] : aliases) {
        SCOPED_TRACE(utf16ToUtf8(alias));
        // The increment is safe inside the macro, since EXPECT_EQ evaluates each argument once.
        EXPECT_EQ(m.item(alias), m.item(nr++));
        EXPECT_EQ(m.nodeOf(m.item(alias)), node);
    }
    EXPECT_EQ(m.nodeOf(m.item(24)), f.pit19a->PIT19A_ZaplaconaKwotaSkladkiRazem);
    EXPECT_EQ(m.nodeOf(m.item(29)), f.pit19a->PIT19A_OdliczonaKwotaSkladkiRazem);
    EXPECT_EQ(m.nodeOf(m.item(600)), f.pit19a->NrDokumentu);
    EXPECT_EQ(m.nodeOf(m.item(4)), f.pit19a->Rok);
    EXPECT_EQ(m.item(2), nullptr);
}

// ---- PIT/CFC and ZAP-3 -----------------------------------------------------------------------

TEST(SmallFormMaps, PITCFCFilesItsPurposeAsItemSevenAndHasNoPersonAliases) {
    SmallForms f;
    Mapped m(f.pitcfc);
    EXPECT_EQ(m.nodeOf(m.item(6)), f.pitcfc->UrzadSkarbowy);
    EXPECT_EQ(m.nodeOf(m.item(4)), f.pitcfc->PITCFC_DataOd);
    // The purpose has number 7 here, with submission as bit 1 and correction as bit 2; on PIT-16A
    // it is 6.
    EXPECT_EQ(m.nodeOf(m.item(u"7_1")), f.pitcfc->CelZlozenia->ZlozenieZeznania);
    EXPECT_EQ(m.nodeOf(m.item(u"7_2")), f.pitcfc->CelZlozenia->KorektaZeznania);
    ASSERT_NE(dynamic_cast<TDataTransferBits*>(m.item(u"7")), nullptr);
    EXPECT_EQ(m.item(u"NumerIdentPodatnika"), nullptr);
    EXPECT_EQ(m.item(u"PodatekNalezny"), m.item(44));
    // The person's address and the company's are told apart.
    auto* ident = f.pitcfc->DaneIdentyfikacyjne;
    // Both addresses have a country field: 11 belongs to the person and 24 to the controlled
    // company.
    EXPECT_EQ(m.nodeOf(m.item(11)), ident->AdresZamieszkania->Kraj);
    EXPECT_EQ(m.nodeOf(m.item(18)), ident->AdresZamieszkania->Miejscowosc);
    EXPECT_EQ(m.nodeOf(m.item(24)), f.pitcfc->PITCFC_ZagrSpolkaKontrolowana->Kraj);
    EXPECT_EQ(m.nodeOf(m.item(30)),
              f.pitcfc->PITCFC_ZagrSpolkaKontrolowana->PITCFC_UdzialPodatnikWZagrSpKontrolow);
    EXPECT_EQ(m.subSymbols(m.item(43)), (std::vector<std::u16string>{u"1043", u"2043"}));
    // 45 is in its own subfield list, then 45a; the aliases name both.
    EXPECT_EQ(m.subSymbols(m.item(45)), (std::vector<std::u16string>{u"45", u"1045"}));
    EXPECT_EQ(m.item(u"OPP_KRS"), m.item(45));
    EXPECT_EQ(m.item(u"OPP_Nazwa"), m.item(1045));
    EXPECT_EQ(m.nodeOf(m.item(1046)),
              f.pitcfc->PITCFC_OPP->WnioskowanaKwotaOPP->ppWnioskowanaKwotaOPPmax);
}

TEST(SmallFormMaps, TwoPITCFCOfOnePersonRegisterIdenticalItems) {
    SmallForms f;
    auto* second = f.calc->AddForm<TPITCFC>(kdPod);
    Mapped a(f.pitcfc), b(second);
    auto la = a.lines(), lb = b.lines();
    // Has to be an assertion that stops the test, because the loop indexes both lists by the
    // length of the first.
    ASSERT_EQ(la.size(), lb.size());
    for (size_t k = 0; k < la.size(); ++k) {
        EXPECT_EQ(la[k].symbol, lb[k].symbol);
        EXPECT_EQ(la[k].user, lb[k].user);
        EXPECT_EQ(la[k].path, lb[k].path);
        // Symbols and paths are equal, yet the nodes must differ; a shared node would let one
        // form's values overwrite the other's.
        EXPECT_NE(la[k].node, lb[k].node);
    }
}

TEST(SmallFormMaps, ZAP3RegistersTheCrossingOutFlagsWhereTheFormPrintsThem) {
    SmallForms f;
    Mapped m(f.zap3);
    // The places are asked for instead of being written as constants, so items added elsewhere in
    // the map do not disturb the check.
    const int32_t at38 = m.place(m.item(38));
    const int32_t at39 = m.place(m.item(39));
    for (const char16_t* flag : {u"100_1", u"101_1"}) {
        const int32_t at = m.place(m.item(flag));
        EXPECT_GT(at, at38);
        EXPECT_LT(at, at39);
    }
    // The last two items are the signatures' flags (each after its bit set).
    const int32_t last = m.form->itemCount() - 1;
    EXPECT_EQ(m.form->getItem(last), m.item(u"111_1"));
    // The signature flag follows 42, the position that its user symbol "skr.42/1" refers to.
    EXPECT_GT(m.place(m.item(u"110_1")), m.place(m.item(42)));
    EXPECT_EQ(m.item(u"110_1")->getUserSymbol(), u"skr.42/1");
    EXPECT_NE(dynamic_cast<TDataTransferBits*>(m.item(u"100")), nullptr);
    // The bank's code is 99, shown as "35a", and no subfield of 35.
    EXPECT_EQ(m.item(99)->getUserSymbol(), u"35a");
    EXPECT_EQ(m.item(99)->ParentItem(), nullptr);
    EXPECT_EQ(m.item(35)->subfieldCount(), 0);
    EXPECT_EQ(m.nodeOf(m.item(99)), f.zap3->ZAP3_KodSWIFT);
    EXPECT_EQ(m.nodeOf(m.item(18)), f.zap3->ZAP3_Fax);
    // A bit can also be a field directly on the form, without a group node above it.
    EXPECT_EQ(m.nodeOf(m.item(u"21_1")), f.zap3->ZAP3_RezygnacjaZAdresElektroniczny);
    EXPECT_EQ(m.nodeOf(m.item(u"100_1")), f.zap3->ZAP3_SkreslenieNIPOsReprezentujacej);
    EXPECT_EQ(m.nodeOf(m.item(600)), f.zap3->NrDokumentu);
    EXPECT_EQ(m.nodeOf(m.item(7)), f.zap3->DaneIdentyfikacyjneIAdres->AdresZamieszkania->Kraj);
    EXPECT_EQ(m.nodeOf(m.item(22)), f.zap3->ZAP3_AdresDoKorespondencji->Kraj);
}

// ---- payment orders ---------------------------------------------------------------------------

TEST(SmallFormMaps, PaymentOrderNumbersItsFieldsAsTheEngineExpects) {
    SmallForms f;
    Mapped m(f.usp1);
    // Printed field 06 is registered as 26, which gives its parts the numbers 1026 and 2026; 6
    // itself stays unused.
    EXPECT_EQ(m.item(6), nullptr);
    EXPECT_EQ(m.item(26)->getUserSymbol(), u"06");
    EXPECT_EQ(m.subSymbols(m.item(26)), (std::vector<std::u16string>{u"1026", u"2026"}));
    EXPECT_EQ(m.item(1026)->getUserSymbol(), u"06a rach.");
    EXPECT_EQ(m.item(2026)->getUserSymbol(), u"06b kwota");
    EXPECT_EQ(m.nodeOf(m.item(2026)), f.usp1->USPW_NrRachunkuLubKwotaSlownie->USPW_ppKwotaSlownie);
    // Displayed as parts of one field, 14a and 14b are separate numbers and not subfields.
    EXPECT_EQ(m.item(14)->getUserSymbol(), u"14a");
    EXPECT_EQ(m.item(15)->getUserSymbol(), u"14b");
    EXPECT_EQ(m.nodeOf(m.item(15)), f.usp1->USPW_PieczecDataPodpisZobowiazanego->USPW_ppPodpis);
    // The amount is 5 shown as "05": its lettered subfields are 1005 and 2005.
    EXPECT_EQ(m.item(5)->getUserSymbol(), u"05");
    EXPECT_EQ(m.subSymbols(m.item(5)), (std::vector<std::u16string>{u"1005", u"2005"}));
    EXPECT_EQ(m.item(1005)->getUserSymbol(), u"05a");
    // The second bit of subfield 1005, the form of payment, is the payment made to the tax office.
    EXPECT_EQ(m.nodeOf(m.item(u"1005_2")),
              f.usp1->USPW_Kwota->USPW_ppFormaPlatnosci->WplataKwotyDoOrganuPodatk);
    EXPECT_EQ(m.item(u"2005_1")->getAnalytic(),
              u"USPW.USPW_Kwota.USPW_ppZapisKwotySlownie.TrzyliterowaKwotaSlownie.Logiczny");
}

TEST(SmallFormMaps, ANewPaymentOrderChoosesTheFullAmountInWordsUnlessTheSetLoads) {
    SmallForms f;
    {
        Mapped m(f.usp1);
        EXPECT_TRUE(m.item(u"2005_2")->getAsBool());
        EXPECT_FALSE(m.item(u"2005_1")->getAsBool());
        // The default must have reached the form's own field, not just the item.
        EXPECT_TRUE(f.usp1->USPW_Kwota->USPW_ppZapisKwotySlownie->PelnaKwotaSlownie->Value());
        // The form of payment has no default, so neither bit may come on by itself.
        EXPECT_FALSE(m.item(u"1005_1")->getAsBool());
        EXPECT_FALSE(m.item(u"1005_2")->getAsBool());
    }
    // While the set loads data, the item may take no initial value: it keeps what it has.
    TUSP1* loaded = f.pit->USPW1y->AddUSPW();
    // The opposite choice is set before registration, so an applied default would show as a
    // change.
    loaded->USPW_Kwota->USPW_ppZapisKwotySlownie->TrzyliterowaKwotaSlownie->SetValue(true);
    // MappedForm leaves registration to the test, which makes room to set the loading flag before
    // it.
    MappedForm m(loaded);
    m.set->loading = true;
    m.registerWith([&](TDataTransferForm& form) { RegisterUSPWItems(*loaded, form); });
    m.set->loading = false;
    EXPECT_FALSE(m.item(u"2005_2")->getAsBool());
    EXPECT_TRUE(m.item(u"2005_1")->getAsBool());
}

// ---- forms without a calc form ----------------------------------------------------------------

TEST(SmallFormMaps, TextMapsRegisterTextItemsFoundBySymbolAndPathOnly) {
    // The set is reference-counted; hold keeps it alive for both forms made below.
    TestSet* set = new TestSet();
    ComPtr<ICustomDataTransferSet> hold(set);
    // With no calc form behind it, an item has only its own text to keep.
    auto* form = new TestForm(set, nullptr);
    ComPtr<IDataTransferForm> formRef = transfer::test::holdForm(form);
    RegisterTextMap(PITOPTextMap(), *form);
    ASSERT_EQ(form->itemCount(), 14);
    // These look like the bit symbols of other maps, but in a text map the underscore has no
    // meaning and each is an ordinary text item.
    for (const char16_t* symbol : {u"101_1", u"102_1", u"11_1"}) {
        SCOPED_TRACE(utf16ToUtf8(symbol));
        TDataTransferItem* item = form->findItem(symbol);
        ASSERT_NE(item, nullptr);
        // A symbol that is not a plain number leaves the field number at 0, so such an item can be
        // found by symbol or path only.
        EXPECT_EQ(item->nrPola(), 0);
        EXPECT_EQ(item->dataType(), dtt_Text);
        EXPECT_EQ(item->subfieldCount(), 0);
        EXPECT_EQ(item->ParentItem(), nullptr);
    }
    // No bit set is made for them.
    EXPECT_EQ(form->findItem(u"101"), nullptr);
    EXPECT_EQ(form->findItem(u"11"), nullptr);
    EXPECT_EQ(form->findItemByAnalytic(u"PITOP.Zgoda"), form->findItem(u"11_1"));
    // The typed braces select the lookup by number.
    EXPECT_EQ(form->findItem(uint16_t{1234})->getAnalytic(), u"PITOP.Data");
    EXPECT_EQ(form->findItem(uint16_t{600})->getAnalytic(), u"PITOP.NrRef");
    // The leading zeros must survive, which they would not if the value passed through a number.
    form->findItem(uint16_t{9})->setAsText(u"0000012345");
    EXPECT_EQ(form->findItem(uint16_t{9})->getAsText(), u"0000012345");

    auto* receipt = new TestForm(set, nullptr);
    ComPtr<IDataTransferForm> receiptRef = transfer::test::holdForm(receipt);
    RegisterTextMap(UPOATextMap(), *receipt);
    EXPECT_EQ(receipt->getItem(0), receipt->findItem(u"UPOData"));
    // "UPOData" is no number either, so its field number is 0 as well.
    EXPECT_EQ(receipt->getItem(0)->nrPola(), 0);
    EXPECT_EQ(receipt->findItem(uint16_t{25})->getAnalytic(), u"UPOA.OkresZeznania");
    EXPECT_EQ(receipt->findItem(uint16_t{14}), nullptr);
    // The size is tested first, so element 0 is read only when it exists.
    EXPECT_TRUE(TextMapOf(FormKind::PITWZ).size() == 1 &&
                TextMapOf(FormKind::PITWZ)[0].number == 1234);
    // A form kind whose map is bound to a calc form gives an empty text map, not an error.
    EXPECT_TRUE(TextMapOf(FormKind::PITCFC).empty());
}

} // namespace
} // namespace vimo::transfer::maps::test
