// Print profiles in the print frame, over a temporary settings store: new profiles and their
// names, the save question when another profile is chosen after a change, and a window made
// later finding the arrangement kept for the form.

#include "desktop/formdoc/print/qt/FormulPrintForm.h"
#include "desktop/formdoc/print/qt/FormulPrintFrame.h"
#include "desktop/formdoc/print/qt/FormulPrinterSheet.h"
#include "desktop/formdoc/view/FormulPanel.h"

#include "base/formats/tests/TempFolder.h"
#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/widgets/QtText.h"
#include "platform/Registry.h"

#include "QtApp.h"
#include "RecordingPrinter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace vimo::formdoc {
namespace {

using test::app;
using test::RecordingPrinter;

// Each test gets settings folders, a document and a print log of its own, and can open several
// windows over them one after another. The windows share the store, so what one keeps the next can
// find.
class PrintFrameProfiles : public ::testing::Test {
protected:
    // Both settings folders are pointed into the temporary folder before the store gets its
    // product name and before any window is made, so the tests do not touch the user's own
    // settings.
    void SetUp() override {
        app();
        // Copied before setenv replaces the value; it stays empty when the variable was not set,
        // so TearDown knows to unset it.
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            oldConfig_ = old;
        ::setenv("XDG_CONFIG_HOME", (home_ + "/config").c_str(), 1);
        setMachineDataFolder(home_ + "/machine");
        store_.SetProductName(u"VIMO2016NG");
        doc_.LoadProject(test::Pit37Layout(), fft_DIG, 1);
        doc_.SetActive(true);
        // One test lays out "[1,2],S 3", which needs a third page.
        ASSERT_GE(doc_.PageCount(), 3);
    }
    void TearDown() override {
        // The windows go first, while the paths still lead into the temporary folder and the
        // document they show still exists.
        windows_.clear();
        setMachineDataFolder("");
        if (oldConfig_)
            ::setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    // A print window inside the program: the recording printer, profiles in the store.
    TFrame_FormulPrint& open() {
        // The printer factory is set before the printer names and the stored settings are loaded,
        // and the document comes last, so whatever asks for a printer meanwhile gets the recording
        // one.
        auto form = std::make_unique<TForm_FormulPrint>();
        TFrame_FormulPrint& frame = *form->FormulPrint;
        frame.CreatePrinter = [this](std::u16string_view) {
            return std::make_unique<RecordingPrinter>(log_);
        };
        frame.SetPrinterNames({u"Rejestrator"});
        frame.LoadInForm(store_);
        form->SetFormulData(&doc_);
        // The vector owns the window. Moving the pointer does not move the form, so the returned
        // reference stays valid when a second window is added, until TearDown.
        windows_.push_back(std::move(form));
        return frame;
    }
    static std::u16string selected(const TFrame_FormulPrint& frame) {
        return FromQString(frame.c_ProfileList->currentText());
    }

    TempFolder tmp_;
    // Initialised from tmp_, which therefore has to be declared before it.
    const std::string home_ = tmp_.path().string();
    std::optional<std::string> oldConfig_;
    TApliParams store_;
    // Lets a test move time on with Advance instead of waiting for work the frame puts off.
    widgets::TTickSource ticks_;
    RecordingUiServices ui_;
    RecordingPrinter::Log log_;
    TFormulData doc_;
    std::vector<std::unique_ptr<TForm_FormulPrint>> windows_;
};

TEST_F(PrintFrameProfiles, ChoosingAnotherProfileAfterAChangeAsksWhetherToKeepIt) {
    TFrame_FormulPrint& frame = open();
    // An empty name is refused and asked again.
    ui_.textAnswers = {u"", u"Broszura", u"Zwykły"};
    frame.NewProfile();
    frame.NewProfile();
    // Four entries: the question answered with the empty name, the refusal, the question again for
    // "Broszura", and the one for "Zwykły".
    ASSERT_EQ(ui_.entries.size(), 4u);
    EXPECT_EQ(ui_.entries[1].text, u"Musisz wprowadzić nazwę nowego profilu ustawień wydruku!");
    ASSERT_EQ(frame.c_ProfileList->count(), 2);
    EXPECT_EQ(selected(frame), u"Zwykły");
    EXPECT_FALSE(frame.PrintParamModified());

    frame.e_Scale->setValue(80);
    // Time is moved on so that work put off after the edit is done before the flag is read.
    ticks_.Advance(300);
    EXPECT_TRUE(frame.PrintParamModified());
    const int broszura = frame.c_ProfileList->findText(QStringLiteral("Broszura"));
    struct Case {
        UiServices::Answer answer;
        const char16_t* profile;
        long double scale;
    };
    // Cancel keeps the old profile and its change; No drops the change for the chosen one.
    for (const Case c : {Case{UiServices::Answer::Cancel, u"Zwykły", 80},
                         Case{UiServices::Answer::No, u"Broszura", 100}}) {
        // Cancel has to be the first case: it leaves "Zwykły" chosen with its scale of 80, which
        // is the state the No case starts from.
        ui_.entries.clear();
        ui_.choices = {c.answer};
        // A combo box signals only a real change of index; this works in both rounds because
        // Cancel puts the list back on "Zwykły".
        frame.c_ProfileList->setCurrentIndex(broszura);
        ASSERT_EQ(ui_.entries.size(), 1u);
        EXPECT_EQ(ui_.entries[0].caption, u"UWAGA!");
        EXPECT_EQ(ui_.entries[0].text,
                  u"Czy zapisać w profilu \"Zwykły\" zmienione ustawienia wydruku?");
        EXPECT_EQ(selected(frame), c.profile);
        EXPECT_EQ(frame.PrintSet()->Caption(), c.profile);
        // "Broszura" was made before the scale was changed, so it still holds 100.
        EXPECT_EQ(frame.FormulPrinterSheet1->LogPagesList.GetLogPagesRec(0)->Scale, c.scale);
    }
}

TEST_F(PrintFrameProfiles, AWindowMadeLaterFindsTheArrangementKeptForTheForm) {
    {
        TFrame_FormulPrint& frame = open();
        // Nothing stored yet: the simplified view.
        EXPECT_TRUE(frame.EasyPanelMode());
        frame.rb_FitMargins->setChecked(true);
        ui_.textAnswers = {u"Broszura"};
        frame.NewProfile();
        frame.c_Pages->setText(QStringLiteral("[1,2],S 3"));
        frame.ApplyPagesText();
        frame.e_Copies->setValue(2);
        frame.b_Landscape->click();
        frame.b_IndividualPrinterParam->setChecked(true); // printer settings of this form
        ui_.answers = {true}; // the pause before sheet 2: a document each side of it
        frame.Print();        // every print keeps its settings in the profile
        EXPECT_EQ(log_.docs, 2);
    }
    // The braces above end only the reference: windows_ still holds the first window. The second
    // one therefore has to find everything in what was already kept, without the first being
    // closed.
    TFrame_FormulPrint& again = open();
    EXPECT_EQ(selected(again), u"Broszura");
    EXPECT_EQ(again.FormulPrinterSheet1->Pages(), u"[1,2],S 3");
    EXPECT_EQ(again.c_Pages->text(), QStringLiteral("[1,2],S 3"));
    EXPECT_EQ(again.Copies(), 2);
    EXPECT_TRUE(again.b_Landscape->isChecked());
    EXPECT_TRUE(again.b_IndividualPrinterParam->isChecked());
    EXPECT_TRUE(again.PrintSet()->devModeFormul);
    EXPECT_TRUE(again.EasyPanelMode());
    EXPECT_TRUE(again.rb_FitMargins->isChecked());
    // Filling the controls from the store must not count as a change by the user.
    EXPECT_FALSE(again.PrintParamModified());
}

// A refused close leaves the window and its three copies as they were, so the Yes case can follow
// Cancel on the same window and save the change that Cancel kept.
TEST_F(PrintFrameProfiles, ClosingWithChangedSettingsAsksWhetherToKeepThem) {
    TFrame_FormulPrint& frame = open();
    TForm_FormulPrint& form = *windows_.back();
    ui_.textAnswers = {u"Broszura"};
    frame.NewProfile();
    form.show();
    frame.e_Copies->setValue(3);
    struct Case {
        UiServices::Answer answer;
        bool closed;
    };
    for (const Case c :
         {Case{UiServices::Answer::Cancel, false}, Case{UiServices::Answer::Yes, true}}) {
        ui_.entries.clear();
        ui_.choices = {c.answer};
        // close() returns false when the window refuses the close event.
        EXPECT_EQ(form.close(), c.closed);
        ASSERT_EQ(ui_.entries.size(), 1u);
        EXPECT_EQ(ui_.entries[0].text,
                  u"Czy zapisać w profilu \"Broszura\" zmienione ustawienia wydruku?");
    }
    // Kept: the next window has three copies and closes without a question.
    TFrame_FormulPrint& again = open();
    EXPECT_EQ(again.Copies(), 3);
    ui_.entries.clear();
    windows_.back()->show();
    EXPECT_TRUE(windows_.back()->close());
    EXPECT_TRUE(ui_.entries.empty());
}

// No profile is made here: the fitting belongs to the window, is kept without one and raises no
// question on closing.
TEST_F(PrintFrameProfiles, TheWindowsFittingIsKeptForTheNextWindow) {
    {
        TFrame_FormulPrint& frame = open();
        EXPECT_EQ(frame.FAdjWindowType, awt_ToWH); // nothing stored
        frame.b_ToWidth->click();
        frame.b_AdjAllPages->setChecked(true);
        windows_.back()->show();
        EXPECT_TRUE(windows_.back()->close());
    }
    TFrame_FormulPrint& again = open();
    EXPECT_EQ(again.FAdjWindowType, awt_ToWidth);
    EXPECT_TRUE(again.b_ToWidth->isChecked());
    EXPECT_TRUE(again.FAdjustAllPages);
}

// The drag itself may take a page off the printable area; the fitting comes a little later, when
// time moves on. So the sheet is checked twice, before and after Advance.
TEST_F(PrintFrameProfiles, ADraggedPageIsFittedAgainInTheSimplifiedView) {
    TFrame_FormulPrint& frame = open();
    ASSERT_TRUE(frame.EasyPanelMode());
    frame.cb_TwoPages->setChecked(true);
    frame.rb_FitMargins->setChecked(true);
    TFormulPrinterSheet& sheet = *frame.FormulPrinterSheet1;
    // A copy, not a reference, so it keeps the width from before the drag.
    const TRectLog fitted = sheet.Layout.GroupRect(1);
    // Dragged far to the right, out of the printable area.
    TFormulPanel* panel = sheet.PanelList()[1].get();
    // Sends a left-button event at a point inside the panel. held names the buttons still down
    // after the event, so a release passes NoButton.
    const auto mouse = [&panel](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), QPointF(panel->mapToGlobal(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
        QApplication::sendEvent(panel, &e);
    };
    mouse(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    // From x = 5 to x = 205: 200 pixels to the right with no change in height.
    mouse(QEvent::MouseMove, {205, 5}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {205, 5}, Qt::NoButton);
    EXPECT_GT(sheet.Layout.GroupRect(1).right, sheet.Layout.SheetMargRectLog.right);
    ticks_.Advance(200);
    EXPECT_LE(sheet.Layout.GroupRect(1).width(), sheet.Layout.SheetMargRectLog.width());
    // One unit is allowed for rounding.
    EXPECT_LE(sheet.Layout.GroupRect(1).right, sheet.Layout.SheetMargRectLog.right + 1);
    // Fitting must also bring the pages together again. Merely shrinking the stretched group would
    // pass the two checks above, while this one bounds its width by the one before the drag plus
    // 400.
    EXPECT_LT(sheet.Layout.GroupRect(1).width(), fitted.width() + 400);
}

TEST_F(PrintFrameProfiles, AStoreThatCannotBeWrittenIsToldOnceAndThePrintsGoOn) {
    // A plain file where a folder is expected: nothing can be created below it, so saving fails.
    // The temporary stream is closed at the end of this statement, before the paths are used.
    std::ofstream(home_ + "/plik") << "nie folder";
    setMachineDataFolder(home_ + "/plik/machine");
    ::setenv("XDG_CONFIG_HOME", (home_ + "/plik/config").c_str(), 1);
    // Opened only after both paths lead below the file, so the window does not work with the good
    // folders from SetUp.
    TFrame_FormulPrint& frame = open();
    for (int i = 0; i < 2; ++i)
        frame.Print();
    EXPECT_EQ(log_.docs, 2);
    int told = 0;
    for (const auto& e : ui_.entries)
        told += e.text.starts_with(u"Nie udało się zapisać ustawień wydruku:");
    // Both prints ran and had settings to keep, but the message is not repeated for the second.
    EXPECT_EQ(told, 1);
}

// The commands run in a fixed order because the entries are checked by their place in the list.
TEST_F(PrintFrameProfiles, ProfileCommandsExplainWhatIsMissing) {
    TFrame_FormulPrint& frame = open();
    frame.DeleteProfile();
    frame.CopyProfileFrom();
    ui_.textAnswers = {u"Broszura", u"", u"Duża broszura"};
    frame.NewProfile();
    frame.RenameProfile();
    // In order: nothing to delete, nothing to copy from, the name of the new profile, the new name
    // answered with an empty text, its refusal, and the question again.
    ASSERT_EQ(ui_.entries.size(), 6u);
    EXPECT_EQ(ui_.entries[0].text, u"Nie ma profili do usunięcia.");
    EXPECT_EQ(ui_.entries[1].text, u"Nie ma innych profili ustawień wydruku");
    EXPECT_EQ(ui_.entries[4].text, u"Nazwa nie może być pusta!");
    EXPECT_EQ(selected(frame), u"Duża broszura");
    // Deleting asks first; No keeps the profile.
    ui_.entries.clear();
    // One answer for each deletion: the first keeps the profile, the second removes it.
    ui_.answers = {false, true};
    frame.DeleteProfile();
    EXPECT_EQ(frame.c_ProfileList->count(), 1);
    frame.DeleteProfile();
    EXPECT_EQ(frame.c_ProfileList->count(), 0);
    ASSERT_EQ(ui_.entries.size(), 2u);
    EXPECT_EQ(ui_.entries[0].text, u"Czy usunąć profil \"Duża broszura\"?");
    EXPECT_EQ(ui_.entries[0].buttons, UiServices::Buttons::YesNo);
    // No is the default, so confirming without reading does not delete the profile.
    EXPECT_EQ(ui_.entries[0].defaultAnswer, UiServices::Answer::No);
}

} // namespace
} // namespace vimo::formdoc
