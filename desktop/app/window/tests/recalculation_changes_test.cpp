// A calculation the person asks for without changing anything leaves an opened set as it was:
// "Przelicz dokument" from the menu and by Ctrl+O, "Przeliczaj i wykrywaj wszystkie błędy"
// switched on and off, "Dołącz / odłącz" closed on the set's own documents and way, and the
// check before printing each calculate the set again, and none of them may make the set ask to
// be saved, or record an undo step, when its values come out as the set held them. Tried on
// the sample's saved set, its data text, a set of five documents the program saved and a data
// text whose values are spelt as other writers spell them.

#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/MenuClicks.h"
#include "desktop/app/window/tests/SavedSampleSet.h"
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using namespace vimo;
using namespace vimo::app;

namespace {

class RecalculationChanges : public app::test::EngineWindowTest {
protected:
    void beforeWindow() override { InstallPITWindow(); }

    docwindow::TFrame_FormulWindow& frame() { return *window->FormulWindowFrame; }

    // The sample opened as a person opens it: its saved set (PIT-37 with its PIT/O) as the
    // program ships it, its data text, or a set of five documents the program saved.
    enum class TSample { SavedSet, DataText, FiveDocuments, OtherSpellings };
    void openSample(TSample sample) {
        namespace fs = std::filesystem;
        static const char* const names[] = {"Kowalski.VIMO2016NG", "PIT37_przyklad.dtx",
                                            "Piec.VIMO2016NG", "Inny.dtx"};
        const fs::path saved = folder.path() / names[static_cast<int>(sample)];
        SCOPED_TRACE(saved.filename().string());
        int32_t documents = 2;
        if (sample == TSample::SavedSet)
            fs::copy_file(utf16ToUtf8(app::test::SampleSetFile()), saved);
        else if (sample == TSample::DataText)
            fs::copy_file(std::string(VIMO_RESOURCES_DIR) + "/samples/PIT37_przyklad.dtx", saved);
        else if (sample == TSample::OtherSpellings)
            writeOtherSpellings(saved);
        else
            documents = app::test::SaveSampleWithThreeMorePITO(utf8ToUtf16(saved.string()));
        window->LoadFormul(utf8ToUtf16(saved.string()));
        driver().settle();
        ASSERT_EQ(frame().FormulDataList.Count(), documents);
        ASSERT_FALSE(frame().Modified());
    }

    // The sample's data text with its values spelt as other writers spell them: amounts
    // without their grosze or with one decimal, a date with a fraction of its day.
    static void writeOtherSpellings(const std::filesystem::path& file) {
        std::string out;
        for (std::u16string line : app::test::SampleDataText()) {
            for (const auto& [from, to] :
                 {std::pair<std::u16string, std::u16string>{u"37=60000.00", u"37=60000"},
                  {u"1038=1335.00", u"1038=1335.0"},
                  {u"41=6000.00", u"41=6000"},
                  {u"13=25600", u"13=25600.0"}})
                if (line == from)
                    line = to;
            out += utf16ToCp1250(line) + "\r\n";
        }
        std::ofstream(file, std::ios::binary) << out;
    }

    static bool askedToSave(const RecordingUiServices& asked) {
        for (const auto& e : asked.entries)
            if (e.question && e.text.find(u"zapisać") != std::u16string::npos)
                return true;
        return false;
    }

    bool chooseFromDocumentMenu(const char* item) {
        QApplication::setActiveWindow(window);
        const bool chosen = app::test::ChooseMenuItem(*frame().MainMenu1, "m_Document", item);
        driver().settle();
        return chosen;
    }

    // The commands that calculate the set again without a change of the person's.
    struct TCommand {
        const char* name;
        std::function<bool(RecalculationChanges&)> run;
    };
    static std::vector<TCommand> commands() {
        return {
            {"Przelicz dokument",
             [](RecalculationChanges& t) { return t.chooseFromDocumentMenu("menu_CalcDoc"); }},
            {"Ctrl+O",
             [](RecalculationChanges& t) {
                 QApplication::setActiveWindow(t.window);
                 QTest::keyClick(t.window, Qt::Key_O, Qt::ControlModifier);
                 t.driver().settle();
                 return true;
             }},
            {"Przeliczaj i wykrywaj wszystkie błędy, switched on",
             [](RecalculationChanges& t) {
                 return t.chooseFromDocumentMenu("menu_CalcAllErrors") && t.frame().CalcAllErrors();
             }},
            {"Przelicz dokument with all errors",
             [](RecalculationChanges& t) { return t.chooseFromDocumentMenu("menu_CalcDoc"); }},
            {"Przeliczaj i wykrywaj wszystkie błędy, switched off",
             [](RecalculationChanges& t) {
                 return t.chooseFromDocumentMenu("menu_CalcAllErrors") &&
                        !t.frame().CalcAllErrors();
             }},
            {"Dołącz / odłącz with the set's own documents and way",
             [](RecalculationChanges& t) {
                 // The wizard closed with "Twórz" on what it was given, which it answers
                 // with each annex attached to the return.
                 NewSetWizardRunner() = [](TForm_PITWindow*, TDocumentList& documents, bool,
                                           TSettlementFlags&, formdoc::TStrings&) {
                     for (int32_t i = 1; i < documents.Count(); ++i)
                         documents.GetItems(i).MainFormuls = {0};
                     return true;
                 };
                 QApplication::setActiveWindow(t.window);
                 const bool chosen =
                     app::test::ChooseMenuItem(*t.frame().MainMenu1, "m_File", "menu_Add");
                 t.driver().settle();
                 return chosen;
             }},
            {"the check before printing",
             [](RecalculationChanges& t) {
                 t.frame().OpenFormZOQPrint(true, true, 0);
                 t.driver().settle();
                 return true;
             }},
        };
    }
};

} // namespace

TEST_F(RecalculationChanges, ACalculationThatConfirmsTheFiguresLeavesTheSetUnchanged) {
    for (TSample sample :
         {TSample::SavedSet, TSample::DataText, TSample::FiveDocuments, TSample::OtherSpellings}) {
        openSample(sample);
        if (HasFatalFailure())
            return;
        const size_t steps = frame().UndoList.size();
        const int32_t position = frame().UndoPos;
        const QString caption = window->windowTitle();
        SCOPED_TRACE(caption.toStdString());
        for (const TCommand& c : commands()) {
            SCOPED_TRACE(c.name);
            RecordingUiServices asked;
            ASSERT_TRUE(c.run(*this));
            EXPECT_FALSE(frame().Modified());
            EXPECT_FALSE(window->Data().Modified());
            EXPECT_FALSE(askedToSave(asked));
            EXPECT_EQ(frame().UndoList.size(), steps);
            EXPECT_EQ(frame().UndoPos, position);
            EXPECT_EQ(window->windowTitle(), caption);
        }
    }
    // "Koniec" closes the window without a question.
    RecordingUiServices asked;
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(app::test::ChooseMenuItem(*frame().MainMenu1, "m_File", "menu_Exit"));
    driver().settle();
    EXPECT_FALSE(askedToSave(asked));
    EXPECT_TRUE(!window || !window->isVisible());
}

// What the wizard of "Dołącz / odłącz" does change is a change: an annex joined is one step to
// take back, and the set asks to be saved.
TEST_F(RecalculationChanges, AnAnnexJoinedByTheWizardChangesTheSet) {
    openSample(TSample::SavedSet);
    if (HasFatalFailure())
        return;
    const size_t steps = frame().UndoList.size();
    NewSetWizardRunner() = [](TForm_PITWindow*, TDocumentList& documents, bool, TSettlementFlags&,
                              formdoc::TStrings&) {
        documents.Add(u"PITO_Z2", u"PITO_22", {0});
        return true;
    };
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(app::test::ChooseMenuItem(*frame().MainMenu1, "m_File", "menu_Add"));
    driver().settle();
    EXPECT_EQ(frame().FormulDataList.Count(), 3);
    EXPECT_TRUE(window->Data().Modified());
    EXPECT_EQ(frame().UndoList.size(), steps + 2);
}
