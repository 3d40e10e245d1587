// The host's callback to the print module: where stored data goes and where the print
// definitions of a form come from.
#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/calc/calculators/PITUnitManager.h"
#include "desktop/docwindow/print/FormZOQFeedBack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vimo::docwindow {
namespace {

// A module that only records the texts it is given and answers a fixed count.
class RecordingModule final : public IMain_ver1_0 {
public:
    HRESULT QueryInterface(const TGUID&, void** obj) override {
        *obj = nullptr;
        return E_NOINTERFACE;
    }
    // Fixed counts: the recorder is a plain member of the fixture, so smart pointers to it must
    // never delete it.
    int32_t _AddRef() override { return 1; }
    int32_t _Release() override { return 1; }
    HRESULT GetTypeInfoCount(int32_t*) override { return S_OK; }
    HRESULT GetTypeInfo(int32_t, int32_t, void**) override { return S_OK; }
    HRESULT GetIDsOfNames(const TGUID*, void*, int32_t, int32_t, void*) override { return S_OK; }
    HRESULT Invoke(int32_t, const TGUID*, int32_t, uint16_t, void*, void*, void*, void*) override {
        return S_OK;
    }
    formzoq::ISetForms_ver1_0* NewSetForms() override { return nullptr; }
    int32_t RegisterFormsDefinitionsFromFile(const TOleVariant*) override { return 0; }
    // Keeps a copy of each text in call order, then returns the answer the test has chosen as the
    // number of registered definitions.
    int32_t RegisterFormsDefinitionsFromData(const TOleVariant* Data) override {
        texts.emplace_back(OleVariantText(*Data));
        return answer;
    }
    int32_t FormDefinitionCount() override { return 0; }
    HRESULT Get_FormDefinitionSymbols(int32_t, const char16_t**) override { return S_OK; }
    HRESULT Get_ApplicationHandle(uint64_t*) override { return S_OK; }
    HRESULT Set_ApplicationHandle(uint64_t) override { return S_OK; }
    HRESULT Get_FormsFooter(IFormsFooter**) override { return S_OK; }

    std::vector<std::u16string> texts;
    int32_t answer = 1;
};

// Puts the recorder in place of the bound print module, so these tests need no module library.
class TestFeedBack final : public TFormZOQFeedBack {
public:
    explicit TestFeedBack(RecordingModule& m) : module(m) {}
    ComPtr<IMain_ver1_0> Module() override { return ComPtr<IMain_ver1_0>(&module); }
    RecordingModule& module;
};

class FeedBack : public ::testing::Test {
protected:
    // Each test gets its own folder, named after the seed and the test, so files written by one
    // test are not found by another. The two symbols are registered as calculation units because
    // the callback treats an unregistered symbol differently, as the OBCY_9 case shows.
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() /
            ("vimo-feedback-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        feedback = ComPtr<TestFeedBack>(TKuvoLibInterfacedObject::New<TestFeedBack>(module));
        // The slash is needed because the folder is a plain string prefix for file names.
        feedback->ProgramFolder = folder.string() + "/";
        calc::RegisterPITUnitWithSymbol(u"PIT37_23", nullptr, nullptr, nullptr, nullptr, nullptr);
        calc::RegisterPITUnitWithSymbol(u"BRAK_1", nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        calc::FreePITUnitManager();
        // Released while the recorder it refers to still exists, and before the folder it reads
        // from is removed.
        feedback = nullptr;
        std::filesystem::remove_all(folder);
    }
    void writeFile(const std::string& name, const std::string& text) {
        // Binary mode keeps the byte order mark and the CRLF pairs exactly as the test wrote them.
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    HRESULT ask(const std::u16string& symbol) {
        // The temporary text lives until the call returns, so the pointer taken from it stays
        // valid throughout.
        return feedback->RegisterFormDefinition(nullptr, TOleText(symbol).get());
    }

    std::filesystem::path folder;
    // Declared before feedback, which holds a reference to it, so it is also destroyed later.
    RecordingModule module;
    ComPtr<TestFeedBack> feedback;
    RecordingUiServices ui;
};

// The registered text differs from the file in three ways: the byte order mark and the XML
// declaration are gone, CRLF has become LF, and the line break at the end is missing.
TEST_F(FeedBack, AFileBesideTheProgramGoesBeforeTheResource) {
    writeFile("PIT37_23.ZERF2", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><root>\r\n"
                                "<FDEF SYMBOL=\"PIT37_23\" VERSION=\"PLIK\"/>\r\n</root>\r\n");
    EXPECT_EQ(ask(u"PIT37_23"), S_OK);
    EXPECT_EQ(module.texts, std::vector<std::u16string>{
                                u"<root>\n<FDEF SYMBOL=\"PIT37_23\" VERSION=\"PLIK\"/>\n</root>"});
    EXPECT_TRUE(ui.entries.empty());
}

// The blank lines ahead of the declaration go with it, and the encoding name may be in lower case.
// The text then starts directly at the root element.
TEST_F(FeedBack, ADeclarationAloneOnItsLineIsDropped) {
    writeFile("PIT37_23.ZERF2", "\r\n  \r\n<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<ROOT>"
                                "<FDEF SYMBOL=\"PIT37_23\" VERSION=\"PLIK\"/></ROOT>");
    ask(u"PIT37_23");
    EXPECT_EQ(module.texts, std::vector<std::u16string>{
                                u"<ROOT><FDEF SYMBOL=\"PIT37_23\" VERSION=\"PLIK\"/></ROOT>"});
}

// Checks only the start and the symbol, so the resource's content can change without breaking the
// test.
TEST_F(FeedBack, WithoutAFileTheProgramsResourceIsRegistered) {
    ask(u"PIT37_23");
    ASSERT_EQ(module.texts.size(), 1u);
    EXPECT_TRUE(module.texts[0].starts_with(u"<root>")) << "the declaration line is dropped";
    EXPECT_NE(module.texts[0].find(u"SYMBOL=\"PIT37_23\""), std::u16string::npos);
}

// BRAK_1 is a registered unit with neither a file nor a resource, so the user is told. OBCY_9 is
// no registered unit and passes silently. Both calls still return S_OK, so the result code does
// not tell the module that a definition is absent.
TEST_F(FeedBack, NothingRegisteredIsToldAndAnUnknownSymbolIsNot) {
    module.answer = 0;
    EXPECT_EQ(ask(u"BRAK_1"), S_OK);
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, GetApliParams().AppTitle);
    EXPECT_EQ(ui.entries[0].text,
              u"Definicja wydruku formularza o symbolu BRAK_1 w tej wersji programu jest "
              u"niedostępna! Proszę o sprawdzenie czy jest nowsza wersja programu.");
    EXPECT_EQ(ask(u"OBCY_9"), S_OK);
    EXPECT_EQ(ui.entries.size(), 1u);
    // Holds for both symbols: with no definition text found, the module is not called at all.
    EXPECT_TRUE(module.texts.empty());
}

// The kind number becomes the end of the section name and the profile name is the key: kind 2 goes
// to PrinterParams_2, and the same profile under kind 1 stays without a value.
TEST_F(FeedBack, StoredDataLivesInTheSectionOfItsKind) {
    TOleVariant data;
    feedback->SaveData(TOleText(u"Profil A").get(), 2, TOleText(u"SCX=87.5").get());
    EXPECT_EQ(GetApliParams().GetValues(u"PrinterParams_2", u"Profil A"), u"SCX=87.5");
    EXPECT_FALSE(GetApliParams().GetValues(u"PrinterParams_1", u"Profil A"));
    feedback->LoadData(TOleText(u"Profil A").get(), 2, &data);
    EXPECT_EQ(OleVariantText(data), u"SCX=87.5");
    EXPECT_EQ(feedback->DeleteData(TOleText(u"Profil A").get(), 2), S_OK);
    // The variant still holds the earlier text, so this also shows that loading a deleted profile
    // overwrites it with an empty one.
    feedback->LoadData(TOleText(u"Profil A").get(), 2, &data);
    EXPECT_EQ(OleVariantText(data), u"");
    OleVariantClear(data);
}

} // namespace
} // namespace vimo::docwindow
