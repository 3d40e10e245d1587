#pragma once

// The notes window ("Notatka"): edits the free-text note of one field or of the whole document,
// or shows every note of the document at once. Notes belong to the document model and are saved
// with the document's data.

#include "desktop/widgets/ZOQForm.h"

#include <memory>
#include <string>

class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vimo::formdoc {
class TFormulData;
class TFormulField;
} // namespace vimo::formdoc
namespace vimo::widgets {
class TFormStorage;
}

namespace vimo::docwindow {

class TFormulEditor;

// Every note of a document, as the all-notes view shows it: "Do dokumentu: " and the document's
// note, then "Do poz. <long symbol>: " and the note of each listed field that has one, joined by
// CR LF; empty without notes.
std::u16string AllNotesText(const formdoc::TFormulData& data);

class TForm_Notes : public widgets::TZOQForm {
public:
    explicit TForm_Notes(QWidget* parent = nullptr);
    ~TForm_Notes() override;

    formdoc::TFormulData* FormulData() const noexcept { return FFormulData; }
    // A new document forgets the field and refills the list.
    void SetFormulData(formdoc::TFormulData* data);
    formdoc::TFormulField* Field() const noexcept { return FField; }
    // Stores the pending text, then shows the field's note (the document's without a field).
    void SetField(formdoc::TFormulField* field);
    TFormulEditor* Editor() const noexcept { return FEditor; }
    void SetEditor(TFormulEditor* editor) { FEditor = editor; }
    bool AllNote() const noexcept { return FAllNote; }
    void SetAllNote(bool value);
    bool ReadOnly() const noexcept { return FReadOnly; }
    void SetReadOnly(bool value);

    // A row of the list chosen: 0 every note, 1 the document, then the fields.
    void l_FieldsChange(int row);
    void OKBtnClick();
    void CancelBtnClick();
    void b_zerujClick();

    QFrame* p_Top = nullptr;
    QLabel* l_Field = nullptr;
    QComboBox* l_Fields = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QFrame* p_Bottom = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* b_zeruj = nullptr;
    std::unique_ptr<widgets::TFormStorage> FormPlacement1;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fillList();
    void markRows();
    void showTarget();
    void storeNote();
    void updateControls();
    void closeWith(int result);

    formdoc::TFormulData* FFormulData = nullptr;
    formdoc::TFormulField* FField = nullptr;
    TFormulEditor* FEditor = nullptr;
    bool First = false;
    bool FAllNote = false;
    bool FReadOnly = false;
};

} // namespace vimo::docwindow
