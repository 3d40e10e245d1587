// The module table as the registry holds it after start-up.

#include "desktop/calc/calculators/PITUnitManager.h"
#include "desktop/calc/modules/FormModules.h"
#include "desktop/calc/modules/ModuleProtocol.h"
#include "desktop/formdoc/model/DocumentWindowSeams.h"

#include <gtest/gtest.h>

namespace vimo::calc::modules {
namespace {

// Checks the registered form modules against expected values written out by hand. The fixture
// rebuilds the global unit manager for each test and gives the registration a window-procedure
// list of its own to fill. The tests then reach a module by symbol or by index through
// PITUnitManager() and compare its properties and its Ask answers, while window procedures are
// looked up in the fixture's list. The manager and the list pointer are process-wide state, so
// set-up and tear-down both reset them.
class Registry : public ::testing::Test {
protected:
    // The order matters: the old manager goes first so that entries of an earlier test cannot add
    // to the count, and the list is set before the modules register so that their window
    // procedures land in it.
    void SetUp() override {
        FreePITUnitManager();
        SetFormulInfoProcList(&windowProcs);
        InstallFormModules();
        RegisterFormModules();
    }
    // Clears the global pointer while windowProcs still exists; the member dies with the fixture
    // right afterwards and would leave the pointer dangling.
    void TearDown() override {
        SetFormulInfoProcList(nullptr);
        FreePITUnitManager();
    }
    // googletest builds a new fixture object for each test, so every test starts with a fresh
    // list.
    formdoc::TFormulInfoProcList windowProcs;
};

// One expected registry entry. The strings are zero-terminated literals and must not be null: the
// test dereferences shortCaption to see whether it is empty.
struct Row {
    const char16_t* symbol;
    const char16_t* fileName;
    const char16_t* shortCaption; // empty: none
    const char16_t* family;
    int64_t rank;
    const char16_t* topic;
    bool autoWchodzenie;
    bool odstep;
};

// Kept apart from ModuleTable() so that an accidental edit there fails here. File name and rank
// cannot be derived from the symbol: PIT16A_9 has the file P16A_9, and the rank is 111 for
// PIT38_11A but 10 for SSEA_2. A new module needs a row here and a higher count in the tests.
const Row kRows[] = {
    {u"USP1_3", u"USP1_3", u"USPW", u"USPW", 20, u"Przelewy;Dowody wplaty", false, false},
    {u"USP5_3", u"USP5_3", u"USPW", u"USPW", 20, u"Przelewy;Dowody wplaty", false, false},
    {u"PIT16A_9", u"P16A_9", u"PIT-16A", u"PIT16A", 90, u"Podatek dochodowy - PIT\\Deklaracje",
     true, true},
    {u"PIT19A_8", u"P19A_8", u"PIT-19A", u"PIT19A", 80, u"Podatek dochodowy - PIT\\Deklaracje",
     true, true},
    {u"P28_19A", u"P28_19A", u"PIT-28", u"PIT28", 191, u"Podatek dochodowy - PIT\\Deklaracje", true,
     false},
    {u"P28A_16A", u"P28A_16A", u"PIT-28/A", u"PIT28A", 161, u"Podatek dochodowy - PIT\\Załączniki",
     true, false},
    {u"P28B_14", u"P28B_14", u"PIT-28/B", u"PIT28B", 140, u"Podatek dochodowy - PIT\\Załączniki",
     true, false},
    {u"PITD_26", u"PITD_26", u"PIT/D", u"PITD", 260, u"Podatek dochodowy - PIT\\Załączniki", true,
     false},
    {u"PIT2K_8B", u"PIT2K_8B", u"", u"PIT2K", 82, u"Podatek dochodowy - PIT\\Oświadczenia", false,
     false},
    {u"PITO_22", u"PITO_22", u"", u"PITO", 220, u"Podatek dochodowy - PIT\\Załączniki", true,
     false},
    {u"PIT36_23", u"PIT36_23", u"PIT-36", u"PIT36", 230, u"Podatek dochodowy - PIT\\Deklaracje",
     false, false},
    {u"P36L_12", u"P36L_12", u"PIT-36L", u"PIT36L", 120, u"Podatek dochodowy - PIT\\Deklaracje",
     true, false},
    {u"PIT37_23", u"PIT37_23", u"PIT-37", u"PIT37", 230, u"Podatek dochodowy - PIT\\Deklaracje",
     false, false},
    {u"PIT38_11A", u"P38_11A", u"", u"PIT38", 111, u"Podatek dochodowy - PIT\\Deklaracje", true,
     false},
    {u"PIT39_7A", u"PIT39_7A", u"PIT-39", u"PIT39", 71, u"Podatek dochodowy - PIT\\Deklaracje",
     false, false},
    {u"PCFC_2", u"Pcfc_2", u"PIT-CFC", u"PCFC", 20, u"Podatek dochodowy - PIT\\Deklaracje", true,
     false},
    {u"PITZG_5B", u"PITZG_5B", u"PIT/ZG", u"PITZG", 52, u"Podatek dochodowy - PIT\\Załączniki",
     false, false},
    {u"PITB_14A", u"PITB_14A", u"PIT/B", u"PITB", 141, u"Podatek dochodowy - PIT\\Załączniki", true,
     false},
    {u"PITZ_6A", u"PITZ_6A", u"", u"PITZ", 61, u"Podatek dochodowy - PIT\\Załączniki", true, false},
    {u"SSER_5", u"SSER_5", u"SSE-R", u"SSER", 50, u"Podatek dochodowy - PIT\\Załączniki", true,
     false},
    {u"SSEA_2", u"SSEA_2", u"SSE/A", u"SSEA", 10, u"Podatek dochodowy - PIT\\Załączniki", true,
     false},
    {u"SERA_3", u"SERA_3", u"SSE/RA", u"SERA", 10, u"Podatek dochodowy - PIT\\Załączniki", true,
     false},
    {u"PITM_7A", u"PITM_7A", u"", u"PITM", 71, u"Podatek dochodowy - PIT\\Załączniki", true, false},
    {u"PITDS_1", u"PITDS_1", u"PIT/DS", u"PITDS", 10, u"Podatek dochodowy - PIT\\Załączniki", true,
     false},
    {u"PITBR_1", u"PITBR_1", u"", u"PITBR", 10, u"Podatek dochodowy - PIT\\Załączniki", true,
     false},
    {u"ZAP3_3", u"ZAP3_3", u"ZAP-3", u"ZAP3", 30, u"Zgłoszenie ZAP", true, false},
    {u"ORZU_2B", u"Orzu_2B", u"ORD-ZU", u"ORZU", 22, u"Pozostałe", true, false},
    {u"UPOA_4", u"UPOA_4", u"UPO-A", u"UPO", 10, u"Pozostałe", false, false},
    {u"UPOB_4", u"UPOB_4", u"UPO-B", u"UPO", 10, u"Pozostałe", false, false},
    {u"SPROF_1", u"SPROF_1", u"SPR/MT OF", u"SPROF", 10, u"Pozostałe", true, false},
};

TEST_F(Registry, ThirtyEntriesAnswerAsTheTableRowForRow) {
    TPITUnitManager* m = PITUnitManager();
    ASSERT_NE(m, nullptr);
    // Together with the lookup of 30 distinct symbols below, this count rules out both missing and
    // surplus entries.
    ASSERT_EQ(m->Count(), 30);
    for (const Row& r : kRows) {
        // Narrows the symbol one character at a time, which works because the symbols are plain
        // ASCII.
        SCOPED_TRACE(
            std::string(r.symbol, r.symbol + std::char_traits<char16_t>::length(r.symbol)));
        TRPITUnitManager* e = m->GetRPIT(r.symbol);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->ProjectSymbol(), r.symbol);
        EXPECT_EQ(e->FileName(), r.fileName);
        const TInfoAnswer shortCaption = e->Ask(info::ShortCaption2);
        // A module without a short caption must answer nil, not an empty text; PITO_22 is such a
        // row.
        if (*r.shortCaption)
            EXPECT_EQ(shortCaption.AsText(), r.shortCaption);
        else
            EXPECT_TRUE(shortCaption.IsNil());
        EXPECT_EQ(e->Name(), r.family);
        EXPECT_EQ(e->Aktualnosc(), r.rank);
        EXPECT_EQ(e->Ask(info::TopicSubgroup).AsText(), r.topic);
        EXPECT_EQ(e->AutoWchodzenieWPodpola, r.autoWchodzenie);
        EXPECT_EQ(e->OdstepPrzedGroszami, r.odstep);
        EXPECT_EQ(e->Ask(info::ValidTo).AsNumber(), 0);
    }
}

// The year sits above bit 16, the month in the second byte and the day in the lowest, so 2016, 1,
// 1 packs to 132120833. Packed this way, values compare in calendar order, and 0 means that no
// date is given.
TEST_F(Registry, ValidityDatesArePackedForThreeModulesOnly) {
    TPITUnitManager* m = PITUnitManager();
    int answered = 0;
    // Goes by index instead of by kRows, so an entry that the expected rows lack is checked as
    // well.
    for (int32_t i = 0; i < m->Count(); ++i) {
        TRPITUnitManager* e = m->GetRPIT(i);
        const std::u16string s = e->ProjectSymbol();
        const int64_t packed = e->DataWaznocciOd();
        if (s == u"PCFC_2")
            EXPECT_EQ(packed, (2016 << 16) + (1 << 8) + 1);
        else if (s == u"PITBR_1")
            EXPECT_EQ(packed, (2016 << 16) + (4 << 8) + 2);
        else if (s == u"ZAP3_3")
            EXPECT_EQ(packed, (2014 << 16) + (12 << 8) + 1);
        else
            EXPECT_EQ(packed, 0) << std::string(s.begin(), s.end());
        answered += packed != 0;
    }
    // Without this count, a missing PCFC_2, PITBR_1 or ZAP3_3 would go unnoticed, as its branch
    // would simply not run.
    EXPECT_EQ(answered, 3);
}

// Blanks belong to the texts: the double one before "ustawy" and the trailing ones of SSEA_2 and
// SERA_3 must stay. Adjacent literals join without a separator, so a blank at the end of a
// fragment counts too.
TEST_F(Registry, CaptionsAreTheTableTextsByteForByte) {
    TPITUnitManager* m = PITUnitManager();
    EXPECT_EQ(m->GetRPIT(u"PITZ_6A")->Ask(info::DocCaption).AsText(),
              u"PIT/Z(6)(za 2016) Informacja o wysokości dochodu (straty) z pozarolniczej "
              u"działalności gospodarczej, prowadzonej przez podatników korzystających ze "
              u"zwolnienia na podstawie art.44 ust.7a  ustawy");
    EXPECT_EQ(m->GetRPIT(u"SSEA_2")->Ask(info::DocCaption).AsText(), u"SSE/A(2)(za 2016) ");
    EXPECT_EQ(m->GetRPIT(u"SERA_3")->Ask(info::DocCaption).AsText(), u"SSE/RA(3)(za 2016) ");
    EXPECT_EQ(m->GetRPIT(u"USP5_3")->Ask(info::DocCaption).AsText(),
              u"USPW(1 odc.)Polecenie przelewu/wpłaty na rachunek organu podatkowego (dla "
              u"drukarek igłowych)");
    // Two topic groups come as one text parted by a semicolon; PIT37_23 below has a single group
    // and no semicolon.
    EXPECT_EQ(m->GetRPIT(u"USP1_3")->Ask(info::TopicGroup).AsText(),
              u"01. US - Urząd skarbowy;05. Przelewy, przekazy, dowody wpłaty");
    EXPECT_EQ(m->GetRPIT(u"PIT37_23")->Ask(info::TopicGroup).AsText(), u"01. US - Urząd skarbowy");
    // Every module answers a caption of its own table row.
    for (const TModuleRow& row : ModuleTable())
        EXPECT_EQ(m->GetRPIT(row.code1)->Ask(info::DocCaption).AsText(), row.code4);
}

TEST_F(Registry, TheSecondReceiptHasNeitherCalculatorNorWindowProcedure) {
    TRPITUnitManager* upob = PITUnitManager()->GetRPIT(u"UPOB_4");
    ASSERT_NE(upob, nullptr);
    EXPECT_FALSE(upob->FormulCalcClass);
    EXPECT_FALSE(windowProcs.GetProc(u"UPOB_4"));
    // The first receipt has both, which shows that the empty results above belong to UPOB_4 and
    // not to a registry that was never filled.
    EXPECT_TRUE(PITUnitManager()->GetRPIT(u"UPOA_4")->FormulCalcClass);
    EXPECT_TRUE(windowProcs.GetProc(u"UPOA_4"));
    // The 30 modules less UPOB_4.
    EXPECT_EQ(windowProcs.Count(), 29);
}

} // namespace
} // namespace vimo::calc::modules
