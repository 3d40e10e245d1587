/*
 * Exercises the zoom dialog, the document properties dialog and the update question without a
 * person at the screen. The zoom dialog is driven through a lambda that stands in for the modal
 * loop, the properties dialog by setting its controls directly, and the update question by sending
 * key events while a tick source moves the time. Some checks reach program-wide settings, so what
 * one test sets there can be seen by the next.
 */
#include "base/settings/ApliParams.h"
#include "desktop/docwindow/dialogs/FontDocDialog.h"
#include "desktop/docwindow/dialogs/ScaleDialog.h"
#include "desktop/docwindow/dialogs/UpdateQuestion.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/view/FormulElements.h"
#include "desktop/widgets/FormPlacement.h"
#include "desktop/widgets/SpinFloatEdit.h"
#include "desktop/widgets/TickTimer.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::docwindow;

namespace {

struct Dialogs : test::AppInit, ::testing::Test {};

} // namespace

TEST_F(Dialogs, ScaleDialogAnswersOnlyOnOk) {
    double scale = 77;
    QString caption;
    EXPECT_FALSE(InputScale(scale, nullptr, [&](TForm_Scale& f) {
        caption = f.windowTitle();
        // The opening 0 is below the editor's minimum of 10 and is not raised to it.
        EXPECT_EQ(f.Scale(), 0.0);
        f.SetScale(250);
        return int(QDialog::Rejected);
    }));
    // The lambda had already put 250 into the form, so 77 shows that a refused dialog writes
    // nothing back.
    EXPECT_EQ(scale, 77.0);
    EXPECT_EQ(caption, QString::fromUtf8("Dodaj skalę"));

    EXPECT_TRUE(InputScale(scale, nullptr, [](TForm_Scale& f) {
        f.SetScale(250);
        return int(QDialog::Accepted);
    }));
    EXPECT_EQ(scale, 250.0);

    scale = 120;
    EXPECT_TRUE(ChangeScale(scale, nullptr, [&](TForm_Scale& f) {
        caption = f.windowTitle();
        // The text carries one decimal, a decimal comma and the suffix, without a thousands
        // separator.
        EXPECT_EQ(f.e_Scale->Text(), u"120,0 %");
        // Stepping stays within 10 to 1000 by tens.
        f.e_Scale->Step(1000);
        return int(QDialog::Accepted);
    }));
    EXPECT_EQ(scale, 1000.0);
    EXPECT_EQ(caption, QString::fromUtf8("Zmień skalę..."));
}

TEST_F(Dialogs, DocumentPropertiesKeepAndChangeTheDocument) {
    formdoc::TFormulData doc;
    doc.FontDocDefault = false;
    doc.FontColorDocSelect = true;
    // 16711680 is 0xFF0000, and the form is expected to show it as the blue row, so blue sits in
    // the high byte of the stored colour.
    doc.FontColorDoc = 16711680;
    doc.SetStrikeOutDoc(formdoc::sof_ByNullAndChar);
    doc.SetStrikeOutTypeDoc(formdoc::sot_HorzLine);
    // Style 2 must check b_FontsIDoc and leave b_FontsBDoc clear; in the next test style 1 does
    // the reverse.
    doc.FontStyleDoc = 2;
    TForm_FontDoc form;
    form.SetFormulData(&doc);
    EXPECT_EQ(form.ColorRow(), TForm_FontDoc::cr_Blue);
    EXPECT_TRUE(form.c_StrikeOutDoc->isChecked());
    EXPECT_TRUE(form.c_Line->isChecked());
    EXPECT_TRUE(form.b_FontsIDoc->isChecked());
    EXPECT_FALSE(form.b_FontsBDoc->isChecked());
    EXPECT_TRUE(form.e_FontsDoc->isEnabled());

    // Accepting with nothing touched must be a round trip: each value loaded into the controls
    // comes back unchanged.
    form.BitBtn1->click();
    EXPECT_EQ(doc.FontColorDoc, 16711680);
    EXPECT_TRUE(doc.FontColorDocSelect);
    EXPECT_EQ(doc.StrikeOutDoc(), formdoc::sof_ByNullAndChar);
    EXPECT_EQ(doc.StrikeOutTypeDoc(), formdoc::sot_HorzLine);
    EXPECT_EQ(doc.FontStyleDoc, 2);

    // Clearing "Przekreślone" strikes by character only; black and the cross are chosen.
    form.c_StrikeOutDoc->setChecked(false);
    form.SetColorRow(TForm_FontDoc::cr_Black);
    form.c_Cross->setChecked(true);
    form.c_StrikeOutNoScreen->setChecked(true);
    form.Apply();
    EXPECT_EQ(doc.StrikeOutDoc(), formdoc::sof_ByChar);
    EXPECT_EQ(doc.FontColorDoc, 0);
    EXPECT_EQ(doc.StrikeOutTypeDoc(), formdoc::sot_Cross);
    // The screen option belongs to the program, not to the document: it lands in a global flag and
    // in the program parameters as the text "1".
    EXPECT_TRUE(formdoc::StrikeoutNoScreenFlag);
    EXPECT_EQ(GetApliParams().GetParam(u"StrikeoutNoScreen"), std::u16string(u"1"));
    // The flag outlives this test, so it is put back for the code that runs later.
    formdoc::StrikeoutNoScreenFlag = false;

    // Another colour leaves no row chosen and is kept.
    doc.FontColorDoc = 255;
    form.SetFormulData(&doc);
    // 255 is neither 0, written by the black row above, nor 16711680, shown as the blue row.
    EXPECT_EQ(form.ColorRow(), TForm_FontDoc::cr_None);
    form.Apply();
    EXPECT_EQ(doc.FontColorDoc, 255);
}

TEST_F(Dialogs, DefaultFontLocksTheFontChoice) {
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    // The program gets the first installed family and the document the last. Should only one be
    // installed, the styles 1 and 2 still tell the two sources apart.
    const std::u16string programFont = families.front().toStdU16String();
    GetApliParams().SetParam(u"FontNameDoc", programFont);
    GetApliParams().SetParam(u"FontStyleDoc", u"1");
    formdoc::TFormulData doc;
    doc.FontDocDefault = true;
    doc.FontNameDoc = families.back().toStdU16String();
    doc.FontStyleDoc = 2;
    TForm_FontDoc form;
    form.SetFormulData(&doc);
    EXPECT_FALSE(form.e_FontsDoc->isEnabled());
    EXPECT_FALSE(form.b_FontsIDoc->isEnabled());
    EXPECT_FALSE(form.b_FontsBDoc->isEnabled());
    EXPECT_EQ(form.e_FontsDoc->Text(), programFont);
    EXPECT_TRUE(form.b_FontsBDoc->isChecked());
    EXPECT_FALSE(form.b_FontsIDoc->isChecked());

    // click() is used because setChecked() would not emit clicked().
    form.c_FontDefault->click();
    EXPECT_TRUE(form.e_FontsDoc->isEnabled());
    EXPECT_TRUE(form.b_FontsIDoc->isEnabled());
    form.Apply();
    EXPECT_FALSE(doc.FontDocDefault);
}

// The update question shows up by itself while a person may be typing: Enter or Space pressed
// just as it appears answers nothing, the same keys a moment later answer it.
TEST_F(Dialogs, UpdateQuestionTakesNoKeysTypedAsItAppears) {
    // Sends a whole keystroke straight to the widget; Space needs the release as well, since a
    // button is clicked by it only then.
    const auto press = [](QWidget* w, int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(w, &up);
    };
    // A pointer to member names the button to focus, so one loop covers both answers. Space on
    // b_Nie shows that the focused button answers, not the default one.
    const struct {
        int key;
        QPushButton* TPytanieOAktualizacje::*focus;
        int answer;
    } cases[] = {{Qt::Key_Return, &TPytanieOAktualizacje::b_Tak, QDialog::Accepted},
                 {Qt::Key_Space, &TPytanieOAktualizacje::b_Nie, QDialog::Rejected}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Declared before the question so that it outlives the question's timer.
        widgets::TTickSource ticks;
        TPytanieOAktualizacje question;
        // -1 is neither Rejected (0) nor Accepted (1), so it means that finished() has not been
        // emitted.
        int answered = -1;
        QObject::connect(&question, &QDialog::finished, [&](int r) { answered = r; });
        question.show();
        QPushButton* button = question.*c.focus;
        button->setFocus();
        press(button, c.key);
        // The form itself is tried too, because a dialog that receives Enter clicks its default
        // button.
        press(&question, Qt::Key_Return);
        EXPECT_EQ(answered, -1) << "a key typed as the question appeared answered it";
        EXPECT_TRUE(question.isVisible());
        // Moves the time by exactly the ignored period, without a real wait.
        ticks.Advance(TPytanieOAktualizacje::kKeysIgnoredMs);
        press(button, c.key);
        EXPECT_EQ(answered, c.answer);
    }
}
