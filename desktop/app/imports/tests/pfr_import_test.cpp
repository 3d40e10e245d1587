/*
 * Runs the pre-filled return import against a window that merely keeps the data texts it is given,
 * in three cases: no importer library in the searched folder, a return that is read and loaded,
 * and a return whose read fails. A RecordingUiServices stands ready before each run and collects
 * what the person would be told. The module folders, the remote setting and the calc module's
 * Create outlive a single test, so a test that replaces them puts them back or clears them before
 * its first check.
 */
#include "desktop/app/imports/PFRImport.h"

#include "base/program/UiServices.h"
#include "desktop/imports/prefilled/Core.h"
#include "desktop/imports/prefilled/ImportPFR.h"
#include "platform/DynamicLibrary.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vimo::app {
namespace test {
const char* importerFolder();
const char* fakePFRFolder();
} // namespace test

namespace {

// A window that only takes data texts.
struct TextWindow : IImportTarget {
    // One entry for each data text loaded, in order. HasDocuments reads it, so the window counts
    // as empty until the first load.
    std::vector<TImportLines> loaded;
    bool jointCaptions = false;
    bool StopEditAndSaveQuery() override { return true; }
    bool HasDocuments() override { return !loaded.empty(); }
    int32_t SettlementWay() override { return 0; }
    void SetLoadFlags(bool) override {}
    void RecalculateAll() override {}
    bool LoadDataText(const TImportLines& text) override {
        loaded.push_back(text);
        return true;
    }
    IImportTarget* OpenInNewWindow(const TImportLines&) override { return nullptr; }
    void SetCaptions(bool jointly, bool) override { jointCaptions = jointly; }
    std::vector<std::u16string> TabCaptions() override { return {}; }
    void LoadLinkData(const TImportLines&) override {}
    bool HasCalculator(std::u16string_view) override { return false; }
    void SetAmount(std::u16string_view, uint16_t, int64_t) override {}
    void MergeDataText(const TImportLines&) override {}
    std::u16string ImportMenuCaption() override { return {}; }
    void RecordUndoStep(std::u16string_view) override {}
    void UpdateMenus() override {}
    void UpdateAllWindowCaptions() override {}
};

TEST(PFRImport, WithoutTheImporterTheCommandSaysSo) {
    RecordingUiServices ui;
    TextWindow w;
    RunPFRImport(w, true, nullptr, {"/nonexistent"});
    // An assertion that stops the test, since entries[0] is read next.
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"Wczytanie PFR");
    EXPECT_EQ(ui.entries[0].text, u"Nie znalazłem modułu importu libImportVimoZOQ15_16.so");
    EXPECT_TRUE(w.loaded.empty());
}

TEST(PFRImport, TheFetchedReturnBecomesTheWindowsDocuments) {
    RecordingUiServices ui;
    // Create points into this library, so it is set to null again while engine is still in scope.
    DynamicLibrary engine(VIMO_ENGINE_LIB);
    imports::CoreInstance().CalcModule().Create =
        engine.get<dti::CreateDataTransferSetFn>("CreateDataTransferSet");
    imports::CoreInstance().DictionaryModule().ReadUrzedySkarbowe = [] {
        return std::vector<imports::TUrzedySkarboweRecord>{};
    };
    // Plain auto makes copies here; with auto& the saved values would change along with the
    // replacements and restoring them would do nothing.
    auto savedFolders = imports::TImportPFR::ModuleFolders();
    auto savedRemote = imports::TImportPFR::RemoteSetting();
    imports::TImportPFR::ModuleFolders() = {test::fakePFRFolder()};
    imports::TImportPFR::RemoteSetting() = [](std::u16string_view s, std::u16string_view,
                                              std::u16string_view d) {
        // One setting is answered with an address; for any other the caller gets back its own
        // default, the third argument.
        return s == u"PFR_2016" ? std::u16string(u"https://127.0.0.1/pfr") : std::u16string(d);
    };
    TextWindow w;
    RunPFRImport(w, true, nullptr, {test::importerFolder()});
    // Restored ahead of the checks, because a failed ASSERT leaves the test at once and the
    // replacements would stay for the tests after it.
    imports::TImportPFR::ModuleFolders() = savedFolders;
    imports::TImportPFR::RemoteSetting() = savedRemote;
    imports::CoreInstance().CalcModule().Create = nullptr;
    // Each recorded message fails the test and its text goes into the report, so the reason is
    // seen even when the next assertion stops the test.
    for (const auto& e : ui.entries)
        ADD_FAILURE() << utf16ToUtf8(e.caption + u": " + e.text);
    ASSERT_EQ(w.loaded.size(), 1u);
    const TImportLines& text = w.loaded[0];
    EXPECT_EQ(text.front(), u"[BEGINDATA]");
    EXPECT_NE(std::find(text.begin(), text.end(), u"[ENDDATA]"), text.end());
    EXPECT_TRUE(std::any_of(text.begin(), text.end(),
                            [](const std::u16string& l) { return l.find(u"Kowalski") != l.npos; }));
    EXPECT_FALSE(w.jointCaptions);
}

TEST(PFRImport, AReturnWithoutHeaderIsReported) {
    RecordingUiServices ui;
    auto savedFolders = imports::TImportPFR::ModuleFolders();
    auto savedRemote = imports::TImportPFR::RemoteSetting();
    imports::TImportPFR::ModuleFolders() = {test::fakePFRFolder()};
    // Here every setting gets this one address, whatever its name or default.
    imports::TImportPFR::RemoteSetting() = [](std::u16string_view, std::u16string_view,
                                              std::u16string_view) {
        return std::u16string(u"https://127.0.0.1/zle");
    };
    TextWindow w;
    RunPFRImport(w, false, nullptr, {test::importerFolder()});
    imports::TImportPFR::ModuleFolders() = savedFolders;
    imports::TImportPFR::RemoteSetting() = savedRemote;
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"Odczyt PFR");
    EXPECT_EQ(ui.entries[0].text, u"Wystąpił błąd podczas odczytu zeznania.");
    EXPECT_TRUE(w.loaded.empty());
}

} // namespace
} // namespace vimo::app
