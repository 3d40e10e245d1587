/*
 * Checks the registry of form modules: lookup by symbol, file names, one-time flags, window
 * procedures, the choice of the current version and the start-up list. The registry is one global
 * object that comes into being with the first registration and goes with FreePITUnitManager, so
 * the fixture frees it around each test. Modules describe themselves through an info procedure
 * that is asked for numbered codes.
 */
#include "desktop/calc/calculators/PITUnitManager.h"
#include "desktop/calc/calculators/ShellSeams.h"
#include "platform/PolishError.h"

#include <gtest/gtest.h>

#include <map>

using namespace vimo::calc;

namespace {

// An info procedure answering from a table of codes.
TInfoProcOld answers(std::map<int, TInfoAnswer> table) {
    // The table is captured by value, as the procedure is used after this function has returned. A
    // code missing from the table gets a default answer.
    return [table](uint8_t nr, TPITFormulCalc*, uint16_t) {
        auto at = table.find(nr);
        return at == table.end() ? TInfoAnswer{} : at->second;
    };
}

// Modules with the same name are versions of one form, and RefreshActual compares their ranks.
TInfoProcOld version(const char16_t* symbol, const char16_t* name, int64_t rank) {
    return answers({{info::ProjectSymbol, TInfoAnswer::FromText(symbol)},
                    {info::Name, TInfoAnswer::FromText(name)},
                    {info::Aktualnosc, TInfoAnswer::FromNumber(rank)}});
}

class UnitRegistry : public ::testing::Test {
protected:
    void SetUp() override { FreePITUnitManager(); }
    void TearDown() override {
        FreePITUnitManager();
        // A test may set a list that lives on its own stack, so the pointer must not carry over
        // into the next test.
        SetFormulInfoProcList(nullptr);
    }
};

} // namespace

TEST_F(UnitRegistry, SymbolsFileNamesAndFlags) {
    EXPECT_EQ(PITUnitManager(), nullptr);
    RegisterPITUnit(nullptr, nullptr,
                    answers({{info::ProjectSymbol, TInfoAnswer::FromText(u"PIT37_23")}}), nullptr,
                    nullptr);
    ASSERT_NE(PITUnitManager(), nullptr);
    TRPITUnitManager* u = PITUnitManager()->GetRPIT(u"pit37_23");
    ASSERT_NE(u, nullptr);
    // Code 201 answered with nothing: the project symbol is the file name.
    EXPECT_EQ(u->FileName(), u"PIT37_23");
    EXPECT_EQ(ModuleFileName(u"Pit37_23"), u"PIT37_23");
    EXPECT_EQ(ModuleFileName(u"UNKNOWN_1"), u"UNKNOWN_1");
    EXPECT_FALSE(u->OdstepPrzedGroszami);

    RegisterPITUnit(nullptr, nullptr,
                    answers({{info::ProjectSymbol, TInfoAnswer::FromText(u"PITD_26")},
                             {info::FileName, TInfoAnswer::FromText(u"PITD_26_F")}}),
                    nullptr, nullptr);
    EXPECT_EQ(PITUnitManager()->GetRPIT(u"PITD_26")->FileName(), u"PITD_26_F");

    // The flag holds for the next registration only, which takes it over and clears it: WPL_1 gets
    // it, WPL_2 does not.
    RegOdstepPrzedGroszami = true;
    RegisterPITUnitWithSymbol(u"WPL_1", nullptr, nullptr, nullptr, nullptr, nullptr);
    RegisterPITUnitWithSymbol(u"WPL_2", nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(PITUnitManager()->GetRPIT(u"WPL_1")->OdstepPrzedGroszami);
    EXPECT_FALSE(PITUnitManager()->GetRPIT(u"WPL_2")->OdstepPrzedGroszami);
    EXPECT_FALSE(RegOdstepPrzedGroszami);
    EXPECT_EQ(PITUnitManager()->GetRPIT(u"WPL_1")->FileName(), u"WPL_1");

    // A repeated symbol keeps the first registration.
    EXPECT_EQ(
        PITUnitManager()->Add(u"pit37_23", u"x", nullptr, nullptr, nullptr, nullptr, false, false),
        -1);
    // PIT37_23, PITD_26, WPL_1 and WPL_2; the refused repeat adds nothing.
    EXPECT_EQ(PITUnitManager()->Count(), 4);
    EXPECT_EQ(PITUnitManager()->GetRPIT(u"PIT37_23"), u);
}

TEST_F(UnitRegistry, WindowProceduresAndInfoUnits) {
    vimo::formdoc::TFormulInfoProcList procs;
    // Set before registering, since registration puts the window procedure into this list.
    SetFormulInfoProcList(&procs);
    auto windowProc = [](int32_t, void*, void*, void*, vimo::formdoc::TFormulField*) -> void* {
        return nullptr;
    };
    RegisterPITUnit(nullptr, nullptr, version(u"PIT37_23", u"PIT37", 10), windowProc, nullptr);
    EXPECT_TRUE(procs.GetProc(u"PIT37_23"));
    RegisterPITInfoUnit(nullptr, nullptr, version(u"UPOA_1", u"UPOA", 10));
    // The info unit enters the registry but adds no window procedure, so the count stays at 1.
    EXPECT_EQ(procs.Count(), 1);
    EXPECT_NE(PITUnitManager()->GetRPIT(u"UPOA_1"), nullptr);
}

TEST_F(UnitRegistry, RefreshActualKeepsTheHighestRankBelowTheLimit) {
    RegisterPITUnit(nullptr, nullptr, version(u"PIT37_22", u"PIT37", 90), nullptr, nullptr);
    RegisterPITUnit(nullptr, nullptr, version(u"PIT37_23", u"PIT37", 230), nullptr, nullptr);
    // Rank 230 first takes the place of 90, then 10000 takes the place of 230 but is itself too
    // high to be current, so no PIT37 version is left marked.
    RegisterPITUnit(nullptr, nullptr, version(u"PIT37_24", u"PIT37", 10000), nullptr, nullptr);
    RegisterPITUnit(nullptr, nullptr, version(u"PITX_1", u"PITX", 20000), nullptr, nullptr);
    TPITUnitManager& r = *PITUnitManager();
    r.RefreshActual();
    EXPECT_FALSE(r.GetRPIT(u"PIT37_22")->Actual);
    EXPECT_FALSE(r.GetRPIT(u"PIT37_24")->Actual);
    // The rank of 10000 replaced the current version without becoming it.
    EXPECT_FALSE(r.GetRPIT(u"PIT37_23")->Actual);
    // Alone under its name it is the current version whatever its rank.
    EXPECT_TRUE(r.GetRPIT(u"PITX_1")->Actual);

    // Ends the life of the manager that r refers to, so the lines below ask PITUnitManager again.
    FreePITUnitManager();
    RegisterPITUnit(nullptr, nullptr, version(u"PIT37_22", u"PIT37", 90), nullptr, nullptr);
    RegisterPITUnit(nullptr, nullptr, version(u"PIT37_23", u"PIT37", 230), nullptr, nullptr);
    PITUnitManager()->RefreshActual();
    EXPECT_FALSE(PITUnitManager()->GetRPIT(u"PIT37_22")->Actual);
    EXPECT_TRUE(PITUnitManager()->GetRPIT(u"PIT37_23")->Actual);
}

TEST_F(UnitRegistry, StartUpRegistrationRunsTheListInOrder) {
    // Static, so that the lambdas can reach it without capturing. It outlives the test body, hence
    // the clear before use.
    static std::vector<int> order;
    order.clear();
    SetModuleRegistrations({[] { order.push_back(1); }, [] { order.push_back(2); }});
    RegisterFormModules();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // The list of registrations is global too and would otherwise stay set for later tests.
    SetModuleRegistrations({});
}
