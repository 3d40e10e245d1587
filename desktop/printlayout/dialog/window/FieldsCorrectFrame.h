#pragma once

// The window in which one field-position correction set is edited: the form's pages with the
// field being corrected under a blinking marker, the list of its fields, the place and size of
// the chosen field in 0.1 mm, restoring a field's designed place, and storing or dropping the
// changes.

#include "desktop/printlayout/dialog/FieldsCorrectStore.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vimo::widgets {
class TTickTimer;
}

namespace vimo::zerf2 {

class TZerf2VCLFormuls;
class TZerf2FieldDefinition;
class TZerf2VCLFieldsCorrectPositionEditor;
class TZerf2VCLCustomPagePanel;

class TZerf2VCLCustomFieldsCorrectFrame : public QWidget {
public:
    explicit TZerf2VCLCustomFieldsCorrectFrame(QWidget* parent = nullptr);
    ~TZerf2VCLCustomFieldsCorrectFrame() override;

    // The forms shown: the empty document of the corrected form.
    TZerf2VCLFormuls& Formuls() noexcept { return *FFormuls; }
    // The editor's set (one reference held); the name box shows its title.
    TZerf2CustomFieldsCorrect* FieldsCorrect() const;
    void SetFieldsCorrect(TZerf2CustomFieldsCorrect* set);
    // Raised by "Zapamiętaj".
    std::function<void(TZerf2VCLCustomFieldsCorrectFrame&)> OnSaveCorrect;

    // Fills the field list and the caption once the set and the forms are given.
    void Init();
    // The field being corrected (null: none).
    TZerf2FieldDefinition* EditField() const;
    // Opens the editor on a field and scrolls it into view.
    void OpenEdit(TZerf2FieldDefinition* field);
    void CloseEdit();
    // The set's correction of the field being corrected; made with create.
    TZerf2CustomFieldCorrect* GetFieldCorrect(bool create);
    // The four boxes, as the user types them.
    void SetSpins(const TCorrectSpins& spins);
    TCorrectSpins Spins() const;
    void RestoreOriginal();
    // "Zapamiętaj"; and whether the window may close otherwise (asks when changed).
    void SaveCorrect();
    bool CanClose();
    bool Modified() const noexcept { return FModified; }
    // The pages again, with the corrected fields marked on them.
    void RepaintAll();
    // The delayed redraw after a change of the four boxes (on the tick clock).
    void Timer1Tick();
    bool RedrawPending() const;
    TZerf2VCLFieldsCorrectPositionEditor& PositionEditor() noexcept {
        return *FieldsCorrectPositionEditor;
    }

private:
    void fillFieldCaptions();
    void updateFieldControls();
    void spinChanged();
    void scrollToEditor();

    std::unique_ptr<TZerf2VCLFormuls> FFormuls;
    bool IsUpdateFrame = false;
    bool FModified = false;

    TZerf2VCLFieldsCorrectPositionEditor* FieldsCorrectPositionEditor = nullptr;
    std::unique_ptr<widgets::TTickTimer> Timer1;
    QLabel* l_FormulName = nullptr;
    QLineEdit* e_CorrectName = nullptr;
    QComboBox* cb_FieldCaption = nullptr;
    QSpinBox* e_LeftPosition = nullptr;
    QSpinBox* e_TopPosition = nullptr;
    QSpinBox* e_Width = nullptr;
    QSpinBox* e_Height = nullptr;
    QPushButton* b_Restore = nullptr;
    QPushButton* b_FieldOK = nullptr;
    QPushButton* b_ok = nullptr;
    QPushButton* b_Cancel = nullptr;
};

class TZerf2VCLFieldsCorrectFrame : public TZerf2VCLCustomFieldsCorrectFrame {
public:
    using TZerf2VCLCustomFieldsCorrectFrame::TZerf2VCLCustomFieldsCorrectFrame;
};

// "Korekcja pozycji pól formularza": the window holding the frame.
class TFieldsCorrectPositionForm : public QDialog {
public:
    explicit TFieldsCorrectPositionForm(QWidget* parent = nullptr);
    TZerf2VCLFieldsCorrectFrame* FieldsCorrectFrame = nullptr;
    void done(int result) override;
};

} // namespace vimo::zerf2
