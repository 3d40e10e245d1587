/*
 * Checks how annex lists and sets of forms behave: where an annex gets its person, how annexes are
 * found in a saved form, and how a set is rebuilt from its file. The tests build a set, add forms
 * and annexes to it, and look at the nodes or the saved XML.
 */
#include "engine/core/ZestawFormularzy.h"
#include "engine/core/tests/standins/TPIT28.h"
#include "engine/core/tests/standins/TPITSkala.h"
#include "platform/PolishError.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

// Inside the stand-ins' namespace: their forms, not the engine's, are the ones named here.
namespace vimo::standin {
namespace {

TEST(YearBases, AnnexListTakesItsPersonFromTheForm) {
    auto set = NewRoot<TZestawFormularzy>(rroMalzonkowOsobno);
    auto* pit = set->AddForm<TPITSkala>(kdMal);
    ASSERT_NE(pit, nullptr);
    EXPECT_EQ(pit->VimoO->KogoDane(), kdMal);
    TPITO* annex = pit->VimoO->AddPITO();
    EXPECT_EQ(annex->KogoDane(), kdMal);
    EXPECT_EQ(pit->VimoO->Count(), 1);

    // A person passed in takes precedence over the form's own: the list sits under a kdMal form
    // yet reports kdPod.
    auto* explicitList = NewNode<TVimoO>(pit, true, u"PIT/O", true, kdPod);
    EXPECT_EQ(explicitList->KogoDane(), kdPod);
    EXPECT_TRUE(explicitList->PodatnikOnForm());
}

TEST(YearBases, AnnexListWithoutAPersonIsAnError) {
    auto set = NewRoot<TZestawFormularzy>(rroPodatnika);
    try {
        // Placed directly under the set, the list has no form above it to take a person from, so
        // construction itself must throw.
        NewNode<TVimoO>(set.get());
        FAIL() << "no error";
    } catch (const PolishError& e) {
        EXPECT_EQ(e.text(), u"Nie odnaleziono obiektu przeznaczenie IKogoDane");
    }
}

TEST(YearBases, SavedFormGathersItsAnnexes) {
    auto set = NewRoot<TZestawFormularzy>(rroPodatnika);
    auto* pit = set->AddForm<TPITSkala>(kdPod);
    pit->VimoO->AddPITO();
    pit->VimoO->AddPITO();
    pugi::xml_document saved;
    pit->SaveToNode(saved, nullptr, true);
    std::vector<pugi::xml_node> annexes;
    // The search starts at the form's own element and gives back XML nodes, not form objects; the
    // person is stored there by name.
    pit->CollectZalacznikNodes(saved.document_element(), annexes);
    ASSERT_EQ(annexes.size(), 2u);
    EXPECT_STREQ(annexes[0].name(), "TPITO");
    EXPECT_STREQ(annexes[0].attribute("kogodata").value(), "kdPod");
}

// A set re-created from its file: the forms come back, calculation waits for the caller.
TEST(YearBases, SetRecreatedFromAFile) {
    // The class must be registered before the file is read, so that the set can create the form
    // again.
    RegisterFormularzClass(TFormularzKogoDataClass::Of<TPIT28>());
    // The process ID in the name keeps test runs going on at the same time off each other's file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("vimo_zestaw_test_" + std::to_string(::getpid()) + ".xml");
    {
        // The block ends the first set's life, so what is checked below can only have come from
        // the file.
        auto set = NewRoot<TZestawFormularzy>(rroMalzonkowOsobno);
        set->AddForm<TPIT28>(kdMal)->PIT28_Przychod->SetValue(Amount::fromUnits(77));
        set->SaveToFile(file.string());
    }
    auto set =
        NewRoot<TZestawFormularzy>(rroMalzonkowOsobno, true, std::u16string(), file.string());
    EXPECT_FALSE(set->GlobalSettings()->CalcEnabled);
    EXPECT_FALSE(set->Mirror);
    EXPECT_EQ(set->FileName(), file.string());
    ASSERT_EQ(set->Formularze().size(), 1u);
    auto* pit28 = dynamic_cast<TPIT28*>(set->Formularze()[0]);
    ASSERT_NE(pit28, nullptr);
    EXPECT_EQ(pit28->KogoDane(), kdMal);
    EXPECT_EQ(pit28->PIT28_Przychod->Value(), Amount::fromUnits(77));

    // A file that is not XML is an error, not an empty set.
    {
        std::FILE* broken = std::fopen(file.string().c_str(), "w");
        ASSERT_NE(broken, nullptr);
        // Stops in the middle of a tag, so the text cannot be parsed.
        std::fputs("<TZestawFormularzy><node2", broken);
        std::fclose(broken);
    }
    EXPECT_THROW(NewRoot<TZestawFormularzy>(rroPodatnika, true, std::u16string(), file.string()),
                 PolishError);
    // A file that is not there gives a new, empty set.
    std::filesystem::remove(file);
    auto fresh = NewRoot<TZestawFormularzy>(rroPodatnika, true, std::u16string(), file.string());
    EXPECT_TRUE(fresh->Formularze().empty());
    // Takes the class out of the shared registry again, so later tests do not find it there.
    UnregisterFormularzClass(u"TPIT28");
}

} // namespace
} // namespace vimo::standin
