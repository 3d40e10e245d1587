/*
 * Checks that a list of form calculators answers a typed query only for a member of the asked
 * family, and that the designation functions, found by name, reach the user through replaceable
 * hooks. The second test works on global tables: it sets its hook, registers, calls by name, then
 * clears them for the tests that follow.
 */
#include "base/program/UiServices.h"
#include "desktop/calc/engine/FormFamilies.h"
#include "desktop/calc/engine/OPPDesignation.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::calc;

namespace {

// No test here needs a form, so the lookup answers null for either base.
template <class Base> class NoForm : public Base {
public:
    ComPtr<dti::IDataTransferForm> GetMainForm(dti::IDataTransferSet*, TPITFormulCalc*,
                                               int32_t) override {
        return nullptr;
    }
};

} // namespace

TEST(FormFamilies, APITBRCollectionAnswersNoneForAnotherFamily) {
    NoForm<TPolaFormulPITBR> br;
    NoForm<TPolaFormulPIT37> pit37;
    TPITBRCollection_Impl list;
    list.Add(&br);
    list.Add(&pit37);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetPITBR(0), &br);
    EXPECT_EQ(list.GetPITBR(1), nullptr);
    EXPECT_EQ(list.GetFormulItem(1), &pit37);
    EXPECT_EQ(list.GetPITBR(2), nullptr);
    EXPECT_EQ(list.GetPITBR(-1), nullptr);
}

TEST(FormFamilies, FieldFunctionsOfTheDesignation) {
    RecordingUiServices ui;
    // One answer for each of the two calls below: the first, true, opens the page and the second,
    // false, does not, so one address is recorded.
    ui.answers = {true, false};
    std::vector<std::u16string> opened;
    SetOpenWebPage([&](std::u16string_view url) { opened.emplace_back(url); });
    RegisterFormFamilyFunctions();
    TFieldFunction pytanie = FindProgramFunction(u"PytanieOPP");
    ASSERT_EQ(pytanie, &PytanieOPP);
    pytanie(nullptr, 0, 137, nullptr, 0);
    pytanie(nullptr, 0, 137, nullptr, 0);
    ASSERT_EQ(ui.entries.size(), 2u);
    EXPECT_TRUE(ui.entries[0].question);
    EXPECT_EQ(ui.entries[0].caption, u"UWAGA!");
    EXPECT_EQ(ui.entries[0].text,
              u"Pamiętaj, że masz prawo wskazać Organizację, której Urząd Skarbowy przekaże 1% "
              u"podatku należnego!\n\nCzy chcesz zobaczyć w internecie stronę o ORGANIZACJACH "
              u"POŻYTKU PUBLICZNEGO?");
    EXPECT_EQ(opened.size(), 1u);

    OPPDesignation().CelSzczegolowy = u"Na leczenie\r\nJana";
    FindProgramFunction(u"InfoCelSzczegolowyProc")(nullptr, 0, 139, nullptr, 0);
    ASSERT_EQ(ui.entries.size(), 3u);
    EXPECT_EQ(ui.entries[2].caption, u"Informacja!");
    EXPECT_EQ(ui.entries[2].text, u"Na leczenie\r\nJana");
    // The hook captures the local vector by reference, so it is removed before the vector goes.
    SetOpenWebPage(nullptr);
    ClearProgramFunctions();
    ClearOPPDesignation();
}
