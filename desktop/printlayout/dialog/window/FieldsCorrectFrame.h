#pragma once

// The window in which one field-position correction set is edited: the form's page, the list
// of its fields, the place and size of the chosen field in 0.1 mm, restoring a field's designed
// place, and storing or dropping the changes.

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

namespace vimo::zerf2 {

class TZerf2VCLFormuls;
class TZerf2FieldDefinition;
class TZerf2VCLPrintDocumentViewer;
class TPagesSetup;

class TZerf2VCLCustomFieldsCorrectFrame : public QWidget {
public:
    explicit TZerf2VCLCustomFieldsCorrectFrame(QWidget* parent = nullptr);
    ~TZerf2VCLCustomFieldsCorrectFrame() override;

    // The forms shown: the empty document of the corrected form.
    TZerf2VCLFormuls& Formuls() noexcept { return *FFormuls; }
    // The set edited (one reference held); the name box shows its title.
    TZerf2CustomFieldsCorrect* FieldsCorrect() const noexcept { return FFieldsCorrect; }
    void SetFieldsCorrect(TZerf2CustomFieldsCorrect* set);
    // Raised by "Zapamiętaj".
    std::function<void(TZerf2VCLCustomFieldsCorrectFrame&)> OnSaveCorrect;

    // Fills the field list and the caption once the set and the forms are given.
    void Init();
    // The field being corrected (null: none).
    TZerf2FieldDefinition* EditField() const noexcept { return FEditField; }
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
    // The field's designed rectangle (the union of its elements).
    TRect DesignedRect(TZerf2FieldDefinition& field) const;
    // The page again, with the corrected fields marked on it.
    void RepaintAll();
    TZerf2VCLPrintDocumentViewer& PositionEditor() noexcept { return *FieldsCorrectPositionEditor; }

private:
    void fillFieldCaptions();
    void updateFieldControls();
    void spinChanged();

    std::unique_ptr<TZerf2VCLFormuls> FFormuls;
    std::unique_ptr<TPagesSetup> FPagesSetup;
    TZerf2CustomFieldsCorrect* FFieldsCorrect = nullptr;
    TZerf2FieldDefinition* FEditField = nullptr;
    bool IsUpdateFrame = false;
    bool FModified = false;

    TZerf2VCLPrintDocumentViewer* FieldsCorrectPositionEditor = nullptr;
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
