/*
 * Checks a frame that edits the sub-fields of one main field, here a text and a yes/no box. The
 * fixture makes the sub-fields, then the frame, then the controls, and AttachControl connects
 * them. LoadControls brings values into the controls; typing and clicking write them back unless
 * the edit manager is read only. That manager is a recording one, so a test can see whether
 * closing the frame stopped the editing.
 */
#include "desktop/docwindow/edit/FormulFieldFrame.h"

#include "desktop/docwindow/edit/tests/EditTestApp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::docwindow;

namespace {

// Records that the frame asked editing to stop.
class RecordingEditManager : public TFormulEditManager {
public:
    // Notes the call, then leaves the work and the result to the base class.
    bool StopEdit() override {
        editing = false;
        return TFormulEditManager::StopEdit();
    }
    bool editing = true;
};

QApplication& app() {
    return test::editTestApp();
}

class FieldFrame : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        main = doc.GetField(u"10", u"", true, nullptr);
        ASSERT_NE(main, nullptr);
        formdoc::TRTabPodpol text{10, 1010,    u"10a", u"Nazwa", 1, formdoc::tp_tekst,
                                  0,  nullptr, 0,      0};
        formdoc::TRTabPodpol box{10, 1011,     u"10b", u"Zgoda", 1, formdoc::tp_przelNiezalezne,
                                 1,  u"Zgoda", 0,      0};
        name = doc.CreateSubField(u"1010", u"", main, u"10a", u"Nazwa", &text);
        consent = doc.CreateSubField(u"1011", u"", main, u"10b", u"Zgoda", &box);
        ASSERT_NE(name, nullptr);
        ASSERT_NE(consent, nullptr);
        frame = std::make_unique<TFrame_FormulField>(nullptr, nullptr, main, QRect(0, 0, 200, 80),
                                                     &edit);
        // The frame is the parent and deletes the control. AttachControl gets no symbol, so the
        // object name, "S_" and the symbol "1010", must be set before it is called.
        nameEdit = new QLineEdit(frame.get());
        nameEdit->setObjectName(u"S_1010"_qs);
        consentBox = new TFormulFieldCheckBox(frame.get());
        consentBox->setObjectName(u"S_1011"_qs);
        frame->AttachControl(nameEdit);
        frame->AttachControl(consentBox);
    }

    formdoc::TFormulData doc;
    TFormulField* main = nullptr;
    TFormulField* name = nullptr;
    TFormulField* consent = nullptr;
    // Declared before the frame, so that it outlives the frame that holds its address.
    RecordingEditManager edit;
    std::unique_ptr<TFrame_FormulField> frame;
    QLineEdit* nameEdit = nullptr;
    TFormulFieldCheckBox* consentBox = nullptr;
};

} // namespace

TEST_F(FieldFrame, ControlsShowTheSubFieldsAndClicksWriteThemBack) {
    name->SetValueText(u"Fundacja");
    frame->LoadControls();
    EXPECT_EQ(nameEdit->text(), u"Fundacja"_qs);
    EXPECT_FALSE(consentBox->isChecked());

    // Typed over the loaded text: only what the person typed is written back.
    nameEdit->selectAll();
    for (QChar c : u"Stowarzyszenie"_qs) {
        // Real key events are needed: QLineEdit emits textEdited for typing but not for setText.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(nameEdit, &press);
    }
    consentBox->click();
    EXPECT_TRUE(frame->Modified());
    EXPECT_EQ(name->ValueText(), u"Stowarzyszenie");
    EXPECT_TRUE(consent->GetAsBoolean());
}

TEST_F(FieldFrame, ReadOnlyEditingRefusesTypingAndFlipsBoxesBack) {
    edit.SetReadOnly(true);
    // A click flips the box before its handlers run, so refusing it means setting it back.
    consentBox->click();
    EXPECT_FALSE(consentBox->isChecked());
    EXPECT_FALSE(consent->GetAsBoolean());
    EXPECT_FALSE(frame->Modified());
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, u"a"_qs);
    QApplication::sendEvent(nameEdit, &key);
    EXPECT_TRUE(nameEdit->text().isEmpty());
}

TEST_F(FieldFrame, CloseIsPostedAndStopsEditing) {
    bool closed = false;
    frame->OnClose = [&](TFrame_FormulField*) { closed = true; };
    frame->b_CloseClick();
    // The click only posts the closing. OnClose comes from the event loop, after the click handler
    // has returned.
    EXPECT_FALSE(closed);
    QApplication::processEvents();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(edit.editing);
}
