// Every generated layout of a form module, opened in a set of its own with the documents it
// needs, gets its calculator, its engine form and a navigation order from resources: no key of
// its module lacks its table.

#include "desktop/calc/modules/tests/ModuleFixture.h"

#include <filesystem>
#include <map>

namespace vimo::calc::test {

// The form descriptions from which the layouts are generated.
const char* formsSourceDir();

namespace {

// A document to open: its layout, its alias and the document before it in the chain that owns
// it (an index into the chain; -1 for none).
struct ChainDoc {
    const char* layout;
    const char16_t* alias;
    int parent;
};

// The documents each layout needs, itself last. A layout of a module that builds its navigation
// order from resources must have its chain here.
const std::map<std::string, std::vector<ChainDoc>>& chains() {
    static const std::map<std::string, std::vector<ChainDoc>> c{
        {"PIT37_23", {{"PIT37_23", u"PIT37_23", -1}}},
        {"PIT36_23", {{"PIT36_23", u"PIT36_23", -1}}},
        {"P36L_12", {{"P36L_12", u"P36L_12", -1}}},
        {"P28_19A", {{"P28_19A", u"P28_19A", -1}}},
        {"PIT16A_9", {{"PIT16A_9", u"PIT16A_9", -1}}},
        {"PIT19A_8", {{"PIT19A_8", u"PIT19A_8", -1}}},
        {"PIT38_11A", {{"PIT38_11A", u"PIT38_11A", -1}}},
        {"PIT39_7A", {{"PIT39_7A", u"PIT39_7A", -1}}},
        {"PITO_22", {{"PIT37_23", u"PIT37_23", -1}, {"PITO_22", u"PITO_Z1", 0}}},
        {"PITD_26", {{"PIT37_23", u"PIT37_23", -1}, {"PITD_26", u"PITD", 0}}},
        {"PIT2K_8B", {{"PIT37_23", u"PIT37_23", -1}, {"PIT2K_8B", u"PIT2K_Z1", 0}}},
        {"ORZU_2B", {{"PIT37_23", u"PIT37_23", -1}, {"ORZU_2B", u"ORDZU_Z1", 0}}},
        {"PITB_14A", {{"PIT36_23", u"PIT36_23", -1}, {"PITB_14A", u"PITB_Z1", 0}}},
        {"SSER_5", {{"PIT36_23", u"PIT36_23", -1}, {"SSER_5", u"SSER", 0}}},
        {"SSEA_2",
         {{"PIT36_23", u"PIT36_23", -1}, {"SSER_5", u"SSER", 0}, {"SSEA_2", u"SSEA_Z1", 0}}},
        {"SERA_3",
         {{"PIT36_23", u"PIT36_23", -1}, {"SSER_5", u"SSER", 0}, {"SERA_3", u"SERA_Z1", 0}}},
        {"PITZG_5B", {{"PIT36_23", u"PIT36_23", -1}, {"PITZG_5B", u"PITZG_Z1", 0}}},
        {"PITDS_1", {{"PIT36_23", u"PIT36_23", -1}, {"PITDS_1", u"PITDS_Z1", 0}}},
        // A return takes a PIT/BR only beside a PIT/B of the same person.
        {"PITBR_1",
         {{"PIT36_23", u"PIT36_23", -1}, {"PITB_14A", u"PITB_Z1", 0}, {"PITBR_1", u"PITBR_Z1", 0}}},
        {"PITZ_6A", {{"PIT36_23", u"PIT36_23", -1}, {"PITZ_6A", u"PITZ", 0}}},
        {"PITM_7A", {{"PIT36_23", u"PIT36_23", -1}, {"PITM_7A", u"PITM_Z1", 0}}},
        {"P28A_16A", {{"P28_19A", u"P28_19A", -1}, {"P28A_16A", u"PIT28A_Z1", 0}}},
        {"P28B_14", {{"P28_19A", u"P28_19A", -1}, {"P28B_14", u"PIT28B_Z1", 0}}},
        {"ZAP3_3", {{"ZAP3_3", u"ZAP3", -1}}},
        {"PCFC_2", {{"PCFC_2", u"PCFC_2_Z1", -1}}},
        {"SPROF_1", {{"PIT36_23", u"PIT36_23", -1}, {"SPROF_1", u"SPROFPIT36_Z1", 0}}},
        {"USP1_3", {{"PIT37_23", u"PIT37_23", -1}, {"USP1_3", u"USP1_Z1", 0}}},
        {"USP5_3", {{"PIT37_23", u"PIT37_23", -1}, {"USP5_3", u"USP5_Z1", 0}}},
        {"UPOA_4", {{"PIT37_23", u"PIT37_23", -1}, {"UPOA_4", u"UPOA", 0}}},
    };
    return c;
}

using Layouts = ModulesTest;

TEST_F(Layouts, EveryLayoutLoadsWithItsCalculatorAndFindsItsNavigationTables) {
    // The descriptions name the layouts: a layout left in the build tree by a removed
    // description does not count.
    const std::filesystem::path text = std::filesystem::path(formsOutDir()) / "text";
    std::vector<std::string> layouts;
    for (const auto& e : std::filesystem::directory_iterator(formsSourceDir()))
        if (e.path().extension() == ".xml" &&
            std::filesystem::exists(text / (e.path().stem().string() + ".dig")))
            layouts.push_back(e.path().stem().string());
    std::sort(layouts.begin(), layouts.end());
    ASSERT_FALSE(layouts.empty());

    size_t opened = 0;
    for (const std::string& layout : layouts) {
        SCOPED_TRACE(layout);
        const std::u16string symbol = utf8ToUtf16(layout);
        TRPITUnitManager* module = PITUnitManager()->GetRPIT(symbol);
        // Layouts of no module (print-only forms) have no calculator of their own.
        if (!module || !module->FormulCalcClass)
            continue;
        auto chain = chains().find(layout);
        ASSERT_NE(chain, chains().end()) << "no documents listed for the layout " << layout;

        NewSet();
        ui.messages.clear();
        std::vector<TPITFormulCalc*> calcs;
        for (const ChainDoc& d : chain->second) {
            TPITFormulCalc* parent = d.parent >= 0 ? calcs[size_t(d.parent)] : nullptr;
            // A return whose layout is not generated yet stands in as a small layout of its
            // symbol: its annexes need only its engine form.
            const bool generated = std::filesystem::exists(
                std::filesystem::path(formsOutDir()) / "text" / (std::string(d.layout) + ".dig"));
            calcs.push_back(generated ? Open(d.layout, d.alias, parent)
                                      : OpenSmall(utf8ToUtf16(d.layout), d.alias, {1}, parent));
            ASSERT_NE(calcs.back(), nullptr) << d.layout;
        }
        auto* c = dynamic_cast<TPolaFormulVimoCalc*>(calcs.back());
        ASSERT_NE(c, nullptr);
        EXPECT_NE(c->MainForm(), nullptr);
        c->ZmianaKolPoruszania();
        // The receipt's module answers no navigation order: its document walks none.
        EXPECT_EQ(c->LastKolPor().empty(), layout == "UPOA_4");
        for (const std::u16string& m : ui.messages)
            ADD_FAILURE() << utf16ToUtf8(m);
        ++opened;
    }
    EXPECT_GE(opened, 10u);
}

} // namespace
} // namespace vimo::calc::test
