// The import command in a real tax-return window with the engine bound: a previous year's
// joint return imported into an empty window, and again into the window then holding
// documents, which opens a second window.

#include "desktop/app/imports/ImportCommand.h"
#include "desktop/app/imports/WindowImports.h"
#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/calc/modules/FormModules.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/imports/previous/Import2015Window.h"
#include "desktop/imports/previous/PreviousYearData.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace vimo;
using namespace vimo::app;

namespace {

// The previous year's dialog, "read" from a joint PIT-37 with a PIT/D and housing amounts.
struct JointReturnDialog : calc::modules::TForm_Import2015 {
    bool ImportujZVimo2015() override {
        imports::TPreviousYearReader reader(*this);
        reader.Begin();
        auto fields = [](std::initializer_list<const char16_t*> lines) {
            imports::TFormulDataList l;
            for (const char16_t* s : lines)
                l.Add(s);
            return l;
        };
        reader.MapImportedData(fields({u"6=001", u"1=44051401359", u"2=44051401458", u"11=Kowalski",
                                       u"24=Kowalska", u"110=100", u"125=10", u"110=0"}),
                               u"PIT37_22", u"PIT37_22");
        reader.MapImportedData(fields({}), u"PITD_25", u"PITD");
        reader.Finish();
        RKwoty.P37_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych_M = 50'000;
        RKwoty.Suma += 50'000;
        return true;
    }
};

class WindowImport : public app::test::EngineWindowTest {
protected:
    void beforeWindow() override { InstallPITWindow(); }
    void TearDown() override {
        if (second) {
            second->FormulWindowFrame->SetNoSave(true);
            second->close();
            delete second.data();
        }
        EngineWindowTest::TearDown();
    }

    QPointer<TForm_PITWindow> second;
};

} // namespace

TEST_F(WindowImport, JointReturnIntoAnEmptyWindowThenIntoANewOne) {
    TWindowImports& imports = *window->Imports();
    ASSERT_NE(imports.menu_ImpFormulZOQ, nullptr);
    EXPECT_EQ(imports.menu_ImpFormulZOQ->text(), QStringLiteral("Z Vimo2015"));
    TImportCommand command([](TImportDialogClass) { return std::make_unique<JointReturnDialog>(); },
                           {});
    command.RunImport(imports.Target, TImportDialogClass::Import2015, false);
    QApplication::processEvents();

    docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;
    formdoc::TFormulData* pit37 = frame.FormulDataList.DataByAlias(u"PIT37_23");
    ASSERT_NE(pit37, nullptr);
    formdoc::TFormulData* pitd = frame.FormulDataList.DataByAlias(u"PITD");
    ASSERT_NE(pitd, nullptr);
    // The joint sums of expenses go to position 19 of the PIT/D.
    EXPECT_EQ(pitd->GetField_(u"19", u"")->AsCurrency(), 1'050'000);
    const TImportLines& report = command.Report();
    EXPECT_NE(std::find(report.begin(), report.end(),
                        u"Przeniesiono kwoty ze wspólnego rozliczenia małżonków do PIT/D do poz. "
                        u"19 i 28."),
              report.end());
    EXPECT_NE(std::find(report.begin(), report.end(), u"Kowalska"), report.end());
    ASSERT_FALSE(frame.UndoList.empty());
    EXPECT_EQ(docwindow::TFrame_FormulWindow::UndoEntryCaption(frame.UndoList.back()),
              u"Import Z Vimo2015");

    // Into the open set: the fields of a document go to the document of the same alias.
    imports.Target.MergeDataText({u"[BEGINDATA]", u"[PARAM]", u"ALIAS=PIT37_23", u"[FormulData]",
                                  u"37=1234.56", u"[ENDDATA]"});
    EXPECT_EQ(pit37->GetField_(u"37", u"")->AsCurrency(), 12'345'600);

    // The window now holds documents: the next import opens a second window (nothing to save).
    frame.SetNoSave(true);
    const QWidgetList before = QApplication::topLevelWidgets();
    command.RunImport(imports.Target, TImportDialogClass::Import2015, false);
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* pw = dynamic_cast<TForm_PITWindow*>(w); pw && pw != window && !before.contains(w))
            second = pw;
    ASSERT_TRUE(second);
    EXPECT_NE(second->FormulWindowFrame->FormulDataList.DataByAlias(u"PIT37_23"), nullptr);
    EXPECT_EQ(frame.FormulDataList.Count(), 2);
}

namespace {

// The previous year's dialog with the 2016 sample chosen, read as the program reads it.
struct SampleOf2016Dialog : calc::modules::TForm_Import2015 {
    bool ImportujZVimo2015() override {
        DanePath =
            utf8ToUtf16(std::string(VIMO_RESOURCES_DIR) + "/samples/PIT37_przyklad.VIMO2016NG");
        return imports::ReadPreviousYearFile(*this);
    }
};

} // namespace

// A 2016 set chosen in the import of a previous year's return builds nothing and says that the
// file is no 2015 set; nothing is reported made.
TEST_F(WindowImport, A2016SetChosenBuildsNothingAndSaysWhy) {
    TWindowImports& imports = *window->Imports();
    TImportCommand command(
        [](TImportDialogClass) { return std::make_unique<SampleOf2016Dialog>(); }, {});
    ui.entries.clear();
    command.RunImport(imports.Target, TImportDialogClass::Import2015, false);
    QApplication::processEvents();
    EXPECT_EQ(window->FormulWindowFrame->FormulDataList.Count(), 0);
    EXPECT_TRUE(command.Report().empty());
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"UWAGA!");
    EXPECT_NE(ui.entries[0].text.find(u"nie jest zestawem formularzy za 2015 rok, lecz za 2016 "
                                      u"rok"),
              std::u16string::npos)
        << utf16ToUtf8(ui.entries[0].text);
}
