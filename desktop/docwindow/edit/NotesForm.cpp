/*
 * Edits the text notes of one form document: the document's own note and the note of each field in
 * its list. A combo box picks the target and a memo shows it; row 0 shows all the notes joined
 * together, locked against typing. The target is held in two members, FField and FAllNote, with
 * the document's note meant when neither is set. The memo's modified flag decides whether
 * storeNote writes and whether done asks before closing. So typed text has to be stored before the
 * target changes, and loading a text clears the flag.
 */
#include "desktop/docwindow/edit/NotesForm.h"

#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/widgets/DialogRoutines.h"
#include "desktop/widgets/FormPlacement.h"
#include "desktop/widgets/QtText.h"
#include "platform/TextLines.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vimo::docwindow {
namespace {

using FieldRows = std::vector<std::pair<std::u16string, formdoc::TFormulField*>>;

// Rows 0 and 1 are the fixed entries for all notes and for the document, so the field at index 0
// of the field list sits in row 2.
constexpr int kFirstFieldRow = 2;

FieldRows fieldRows(const formdoc::TFormulData& data) {
    FieldRows rows;
    data.GetFieldList(&rows);
    return rows;
}

// Notes keep CR LF line ends; the memo works with line feeds.
QString memoText(std::u16string_view note) {
    QStringList lines;
    for (const std::u16string& line : splitLines(note))
        lines.push_back(ToQString(line));
    return lines.join(QLatin1Char('\n'));
}

// The parts joined by CR LF, with none after the last.
std::u16string joinCrLf(const std::vector<std::u16string>& parts) {
    // The parts "a" and "b" give "a", CR LF, "b"; no parts give an empty text.
    std::u16string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i ? u"\r\n" : u"") + parts[i];
    return text;
}

// Reverses memoText, so the stored note has CR LF between its lines again.
std::u16string noteText(const QString& memo) {
    return joinCrLf(splitLines(FromQString(memo)));
}

// Fields travel in the item data as untyped pointers. Rows 0 and 1 carry no data, so they give
// null.
formdoc::TFormulField* rowField(const QComboBox* list, int row) {
    return static_cast<formdoc::TFormulField*>(list->itemData(row).value<void*>());
}

} // namespace

// Empty notes are left out, so a document with no notes gives an empty text. Field notes follow
// the document's note in the order of the field list.
std::u16string AllNotesText(const formdoc::TFormulData& data) {
    std::vector<std::u16string> parts;
    if (!data.Note().empty())
        parts.push_back(u"Do dokumentu: " + data.Note());
    for (const auto& [label, field] : fieldRows(data))
        if (!field->Note.empty())
            parts.push_back(u"Do poz. " + field->LongSymbol() + u": " + field->Note);
    return joinCrLf(parts);
}

TForm_Notes::TForm_Notes(QWidget* parent) : widgets::TZOQForm(parent) {
    setObjectName(QStringLiteral("Form_Notes"));
    setWindowTitle(QStringLiteral("Notatka"));
    setWindowFlag(Qt::Tool);
    setSizeGripEnabled(true);

    p_Top = new QFrame(this);
    p_Top->setObjectName(QStringLiteral("p_Top"));
    auto* top = new QHBoxLayout(p_Top);
    l_Field = new QLabel(QStringLiteral("Notatka do:"), p_Top);
    l_Field->setObjectName(QStringLiteral("l_Field"));
    l_Fields = new QComboBox(p_Top);
    l_Fields->setObjectName(QStringLiteral("l_Fields"));
    l_Fields->setMaxVisibleItems(20);
    l_Field->setBuddy(l_Fields);
    top->addWidget(l_Field);
    top->addWidget(l_Fields, 1);
    // activated fires on the user's choice only, so the setCurrentIndex call in showTarget does
    // not come back into l_FieldsChange.
    connect(l_Fields, &QComboBox::activated, this, [this](int row) { l_FieldsChange(row); });

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->installEventFilter(this);
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] { updateControls(); });

    p_Bottom = new QFrame(this);
    p_Bottom->setObjectName(QStringLiteral("p_Bottom"));
    auto* bottom = new QHBoxLayout(p_Bottom);
    const auto button = [this](const char* name, const char* caption) {
        return widgets::NewDialogButton(p_Bottom, name, caption);
    };
    OKBtn = button("OKBtn", "&Zapamiętaj");
    CancelBtn = button("CancelBtn", "&Anuluj");
    b_zeruj = button("b_zeruj", "&Wyczyść");
    bottom->addWidget(OKBtn);
    bottom->addWidget(CancelBtn);
    bottom->addWidget(b_zeruj);
    bottom->addStretch(1);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(b_zeruj, &QPushButton::clicked, this, [this] { b_zerujClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(p_Top);
    layout->addWidget(Memo, 1);
    layout->addWidget(p_Bottom);
    resize(420, 300);

    FormPlacement1 = widgets::NewProgramFormStorage(this, widgets::kNotesFormSection);
    updateControls();
}

TForm_Notes::~TForm_Notes() = default;

// The same document again leaves the list as it is. For another one FField is dropped first,
// because it points to a field of the previous document.
void TForm_Notes::SetFormulData(formdoc::TFormulData* data) {
    if (data == FFormulData)
        return;
    FFormulData = data;
    FField = nullptr;
    fillList();
}

void TForm_Notes::fillList() {
    const QSignalBlocker block(l_Fields);
    l_Fields->clear();
    l_Fields->addItem(QStringLiteral("Wszystkie notatki"));
    l_Fields->addItem(QStringLiteral("Do dokumentu"));
    if (FFormulData)
        for (const auto& [label, field] : fieldRows(*FFormulData))
            l_Fields->addItem(ToQString(label), QVariant::fromValue(static_cast<void*>(field)));
    markRows();
}

// Rows that lead to a note are bold and underlined.
void TForm_Notes::markRows() {
    // The plain font is set as well as the marked one, so a row loses its mark once its note has
    // been emptied.
    QFont plain = l_Fields->font();
    QFont marked = plain;
    marked.setBold(true);
    marked.setUnderline(true);
    for (int row = 1; row < l_Fields->count(); ++row) {
        bool hasNote = false;
        if (row == 1)
            hasNote = FFormulData && !FFormulData->Note().empty();
        else if (const formdoc::TFormulField* f = rowField(l_Fields, row))
            hasNote = !f->Note.empty();
        l_Fields->setItemData(row, hasNote ? marked : plain, Qt::FontRole);
    }
}

// A chosen field comes before FAllNote, and the document's note is what remains.
void TForm_Notes::showTarget() {
    if (FField)
        Memo->setPlainText(memoText(FField->Note));
    else if (FAllNote)
        Memo->setPlainText(FFormulData ? memoText(AllNotesText(*FFormulData)) : QString());
    else
        Memo->setPlainText(FFormulData ? memoText(FFormulData->Note()) : QString());
    // Freshly loaded text counts as unmodified, so storeNote writes only what was changed
    // afterwards.
    Memo->document()->setModified(false);
    int row = FAllNote ? 0 : 1;
    if (FField) {
        // findData gives -1 for a field that is not in the list; the row chosen above then stays
        // selected.
        const int found = l_Fields->findData(QVariant::fromValue(static_cast<void*>(FField)));
        if (found >= kFirstFieldRow)
            row = found;
    }
    const QSignalBlocker block(l_Fields);
    l_Fields->setCurrentIndex(row);
    updateControls();
}

// Writes the memo to the current target, so it must run before FField or FAllNote changes. An
// unmodified memo writes nothing, and the joined view of all notes is never written back.
void TForm_Notes::storeNote() {
    if (!Memo->document()->isModified())
        return;
    const std::u16string text = noteText(Memo->toPlainText());
    if (FField) {
        // The note is assigned directly, so the field's document has to be told of the change
        // separately.
        FField->Note = text;
        if (FField->FormulData)
            FField->FormulData->SetChanged(true);
    } else if (FFormulData && !FAllNote) {
        FFormulData->SetNote(text);
    }
    Memo->document()->setModified(false);
    markRows();
}

// Until First is set even a null field goes through, so the first call always loads the memo.
void TForm_Notes::SetField(formdoc::TFormulField* field) {
    if (field == FField && First)
        return;
    storeNote();
    FField = field;
    showTarget();
    First = true;
}

void TForm_Notes::SetAllNote(bool value) {
    FAllNote = value;
    showTarget();
}

void TForm_Notes::SetReadOnly(bool value) {
    FReadOnly = value;
    updateControls();
}

// Runs on every text change too, because the clear button depends on whether the memo is empty.
void TForm_Notes::updateControls() {
    const bool memoLocked = FAllNote || FReadOnly;
    Memo->setReadOnly(memoLocked);
    b_zeruj->setEnabled(!Memo->document()->isEmpty() && !FReadOnly && !FAllNote);
}

void TForm_Notes::l_FieldsChange(int row) {
    // Pending text goes to the note it was typed for before the target changes; switching to
    // every note from the document's own note would otherwise drop it.
    storeNote();
    // Set before SetField, since showTarget reads it to choose the text and the row.
    FAllNote = row == 0;
    formdoc::TFormulField* field = row >= kFirstFieldRow ? rowField(l_Fields, row) : nullptr;
    SetField(field);
    // Going from row 0 to row 1 leaves FField null, so SetField returns early and the memo has to
    // be loaded here.
    if (!field)
        showTarget();
}

void TForm_Notes::b_zerujClick() {
    if (!b_zeruj->isEnabled())
        return;
    Memo->clear();
    // Marked by hand so that emptying counts as an edit; with the flag off storeNote would skip it
    // and the old note would stay.
    Memo->document()->setModified(true);
    updateControls();
}

void TForm_Notes::OKBtnClick() {
    storeNote();
    closeWith(Accepted);
}

void TForm_Notes::CancelBtnClick() {
    // Dropping the flag gives the typing up, so nothing later stores it.
    Memo->document()->setModified(false);
    closeWith(Rejected);
}

void TForm_Notes::closeWith(int result) {
    FormPlacement1->SaveFormPlacement();
    // The base class is named on purpose: the overridden done calls closeWith for an unmodified
    // memo, and the two would call each other without end.
    QDialog::done(result);
}

// Asks only when there is unsaved text. Cancel leaves the window open with the text intact, and No
// closes it without storing.
void TForm_Notes::done(int result) {
    if (!Memo->document()->isModified()) {
        closeWith(result);
        return;
    }
    switch (uiServices().questionYesNoCancel(u"Uwaga !", u"Czy zapisać zmienioną notatkę ?")) {
    case UiServices::Answer::Cancel:
        return;
    case UiServices::Answer::Yes:
        // A stored note is a change the opener must see, however the window was closed.
        OKBtnClick();
        return;
    case UiServices::Answer::No:
        Memo->document()->setModified(false);
        closeWith(Rejected);
        return;
    }
}

bool TForm_Notes::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Memo || event->type() != QEvent::KeyPress)
        return widgets::TZOQForm::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
        // Escape pressed in the memo goes through done, so changed text is still asked about.
        done(Rejected);
        return true;
    }
    // A locked memo without FReadOnly means all notes are shown. Keys other than Enter are then
    // answered with a hint to pick one target and go no further.
    if (Memo->isReadOnly() && !FReadOnly && key != Qt::Key_Return && key != Qt::Key_Enter) {
        uiServices().message(u"UWAGA !", u"Aby edytować notatkę w \"Notatka do\" wybierz "
                                         u"konkretne pole lub cały formularz.");
        return true;
    }
    return widgets::TZOQForm::eventFilter(watched, event);
}

void TForm_Notes::showEvent(QShowEvent* event) {
    // Counterpart of the save in closeWith; the placement is restored before the base class
    // handles the showing.
    FormPlacement1->RestoreFormPlacement();
    widgets::TZOQForm::showEvent(event);
}

} // namespace vimo::docwindow
