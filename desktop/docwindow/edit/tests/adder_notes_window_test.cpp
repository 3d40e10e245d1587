/*
 * Drives the adder and notes windows offscreen against a real document model. The fixture supplies
 * the document, fields with their source elements, and a UI service that records messages and
 * answers questions from a prepared list. Tests set cells or text directly, call the handlers a
 * user would trigger, and then check the model, the dialog result and the recorded messages.
 */
#include "desktop/docwindow/edit/AdderGrid.h"
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/docwindow/edit/NotesForm.h"

#include "base/program/UiServices.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/SourceElement.h"
#include "desktop/widgets/QtText.h"

#include "desktop/docwindow/edit/tests/EditTestApp.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

using namespace vimo;
using namespace vimo::docwindow;
using namespace vimo::formdoc;

namespace {

QApplication& windowsApp() {
    return test::editTestApp();
}

class Windows : public ::testing::Test {
protected:
    // Qt widgets need the application object, so it must exist before a test body builds a window.
    void SetUp() override { windowsApp(); }
    // Makes a visible, editable field of the given type with a comma as its decimal mark. The
    // field holds only a plain pointer to its source element; `elements` owns the element and
    // keeps it alive during the test.
    TFormulField* Field(std::u16string_view symbol, TDataType type) {
        auto e = std::make_unique<TSourceElement>(TSourceKind::Field);
        e->DecSeparator = u',';
        TFormulField* f = doc.GetField(symbol, u"", true, nullptr);
        f->DataType = type;
        f->Hidden = false;
        f->SetNoEdit(false);
        f->Source = e.get();
        // Called once the type and the source are both in place.
        f->UpdateFormat();
        elements.push_back(std::move(e));
        return f;
    }
    // Changes the cell's item directly, without opening an editor.
    static void setAmount(TForm_AdderGrid& adder, int row, const char16_t* text) {
        adder.tabela->item(row, TForm_AdderGrid::colKwota)->setText(QString::fromUtf16(text));
    }
    // What the amount column paints for a row: its text and its colour.
    static std::pair<QString, QColor> painted(TForm_AdderGrid& adder, int row) {
        auto* delegate = dynamic_cast<TAdderAmountDelegate*>(
            adder.tabela->itemDelegateForColumn(TForm_AdderGrid::colKwota));
        // With another delegate the result is an empty pair, so the comparison fails instead of
        // the test crashing.
        if (!delegate)
            return {};
        QStyleOptionViewItem option;
        option.initFrom(adder.tabela);
        // The delegate fills in the option as it would for drawing, so text and colour can be
        // checked without rendering anything.
        delegate->StyleOption(&option,
                              adder.tabela->model()->index(row, TForm_AdderGrid::colKwota));
        return {option.text, option.palette.color(QPalette::Text)};
    }
    TFormulData doc;
    std::vector<std::unique_ptr<TSourceElement>> elements;
    RecordingUiServices ui;
};

// The cell keeps the typed "2*3" while the column paints 6,00, and the sum uses the evaluated
// values.
TEST_F(Windows, AdderSumsTypedAmountsAndPaintsThemEvaluated) {
    TFormulField* f = Field(u"P45", dt_Currency);
    TForm_AdderGrid adder;
    adder.SetField(f);
    EXPECT_TRUE(adder.windowTitle().startsWith(QStringLiteral("Sumator kwot dla pola ")));
    setAmount(adder, 0, u"1 000,50");
    setAmount(adder, 1, u"2*3");
    EXPECT_EQ(adder.Sum(), 1006.5L);
    // The thousands separator in the label is a no-break space, which an ordinary blank in the
    // expected text would not match.
    EXPECT_EQ(adder.l_suma->text(), QString::fromUtf16(u"1\u00A0006,50"));
    EXPECT_EQ(painted(adder, 1).first, QStringLiteral("6,00"));
    EXPECT_EQ(painted(adder, 5).first, QString()) << "an empty row paints nothing";

    setAmount(adder, 2, u"-10");
    // 1006.5 - 10 = 996.5.
    EXPECT_EQ(adder.Sum(), 996.5L) << "a negative amount lowers the sum";
    EXPECT_EQ(painted(adder, 2).second, QColor(Qt::red));
    EXPECT_NE(painted(adder, 1).second, QColor(Qt::red));
}

TEST_F(Windows, AdderRefusesToLeaveAnAmountThatIsNoNumberUntilCleared) {
    TFormulField* f = Field(u"P45", dt_Currency);
    TForm_AdderGrid adder;
    adder.SetField(f);
    // The amount is checked on leaving a cell, so the cell must be current before the bad text
    // goes in.
    adder.tabela->setCurrentCell(0, TForm_AdderGrid::colKwota);
    setAmount(adder, 0, u"abc");
    adder.tabela->setCurrentCell(1, TForm_AdderGrid::colKwota);
    EXPECT_EQ(adder.tabela->currentRow(), 0) << "the cell cannot be left";
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"UWAGA !");
    EXPECT_EQ(ui.entries[0].text, u"Kwota: abc jest nieprawidłowa. Należy poprawić lub usunąć !");

    // OK runs the check again: a second message appears and the field's stored items stay empty.
    adder.OKBtnClick();
    EXPECT_EQ(ui.entries.size(), 2u) << "nor stored";
    EXPECT_TRUE(f->AddendsString().empty());

    adder.b_zeruj->click();
    adder.tabela->setCurrentCell(1, TForm_AdderGrid::colKwota);
    EXPECT_EQ(adder.tabela->currentRow(), 1);
    // Still two messages, so leaving the cleared cell raised no new one.
    EXPECT_EQ(ui.entries.size(), 2u);
}

// Change is judged by comparing the stored text with what the rows would write. The first window
// drops the empty item and therefore stores; the second loads the shortened text, finds it equal
// and ends as rejected.
TEST_F(Windows, AdderStoresItemsOnlyWhenTheyChanged) {
    TFormulField* f = Field(u"P45", dt_Currency);
    f->SetAddendsString(u"100=Czynsz,,50=Prąd");
    {
        TForm_AdderGrid adder;
        adder.SetField(f);
        EXPECT_EQ(adder.tabela->item(0, TForm_AdderGrid::colOpis)->text(),
                  QStringLiteral("Czynsz"));
        EXPECT_TRUE(adder.tabela->item(1, TForm_AdderGrid::colKwota)->text().isEmpty());
        EXPECT_EQ(adder.tabela->item(2, TForm_AdderGrid::colKwota)->text(), QStringLiteral("50"));
        EXPECT_EQ(adder.Addends(), u"100=Czynsz,50=Prąd");
        adder.OKBtnClick();
        EXPECT_EQ(adder.result(), QDialog::Accepted) << "the dropped empty item is a change";
        EXPECT_EQ(f->AddendsString(), u"100=Czynsz,50=Prąd");
    }
    TForm_AdderGrid again;
    again.SetField(f);
    again.OKBtnClick();
    EXPECT_EQ(again.result(), QDialog::Rejected) << "nothing changed: the opener writes nothing";
    EXPECT_TRUE(ui.entries.empty());
}

// Answers are used in order, so the first attempt to close meets Cancel and the second meets Yes.
// After Yes the result is Accepted although reject() was called, because the items were stored.
TEST_F(Windows, ClosingAnAdderWithChangesAsksWhetherToStoreThem) {
    TFormulField* f = Field(u"P45", dt_Currency);
    TForm_AdderGrid adder;
    adder.SetField(f);
    setAmount(adder, 0, u"7");
    ui.choices = {UiServices::Answer::Cancel, UiServices::Answer::Yes};
    adder.show();
    adder.reject();
    EXPECT_TRUE(adder.isVisible()) << "Cancel keeps the window open";
    adder.reject();
    EXPECT_FALSE(adder.isVisible());
    EXPECT_EQ(adder.result(), QDialog::Accepted);
    // A row without a description still writes its "=".
    EXPECT_EQ(f->AddendsString(), u"7=");
    ASSERT_EQ(ui.entries.size(), 2u);
    EXPECT_EQ(ui.entries[0].text, u"Czy zapamiętać wprowadzone zmiany ?");
}

TEST_F(Windows, AReadOnlyAdderCannotBeCleared) {
    TFormulField* f = Field(u"P45", dt_Currency);
    f->SetAddendsString(u"5=a");
    TForm_AdderGrid adder;
    adder.SetField(f);
    adder.SetReadOnly(true);
    EXPECT_FALSE(adder.b_zeruj->isEnabled());
    // Called directly, past the disabled button, to show that the handler itself also respects
    // read-only mode.
    adder.b_zerujClick();
    EXPECT_EQ(adder.Addends(), u"5=a");
    EXPECT_EQ(adder.tabela->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// The page is handed to the OnShowHTML callback, so the test catches it there. The title's path is
// reduced to the bare file name, and 10 + 20 prints as 30,00.
TEST_F(Windows, AdderPrintsTheFilledRowsUnderTheDocumentName) {
    TFormulField* f = Field(u"P45", dt_Currency);
    f->SetAddendsString(u"10=a,20=b");
    TForm_AdderGrid adder;
    adder.SetField(f);
    adder.FormulName = u"PIT-37 z: /dane/kowalski.VIMO2016NG";
    std::u16string shown;
    adder.OnShowHTML = [&](const std::u16string& html) { shown = html; };
    adder.b_PrintClick();
    EXPECT_NE(shown.find(u"\"kowalski\"<br>poz. "), std::u16string::npos);
    EXPECT_NE(shown.find(u"Suma: 30,00"), std::u16string::npos);
}

// Field 11 has no note and must not appear. The document's note comes first even though it is set
// after the field's.
TEST(AllNotes, JoinTheDocumentsNoteAndTheFieldsNotes) {
    TFormulData doc;
    EXPECT_EQ(AllNotesText(doc), u"");
    TFormulField* a = doc.GetField(u"10", u"", true, nullptr);
    TFormulField* b = doc.GetField(u"11", u"", true, nullptr);
    for (TFormulField* f : {a, b}) {
        f->Hidden = false;
        f->SetNoEdit(false);
    }
    a->Note = u"sprawdzić";
    EXPECT_EQ(AllNotesText(doc), u"Do poz. " + a->LongSymbol() + u": sprawdzić");
    doc.SetNote(u"korekta");
    EXPECT_EQ(AllNotesText(doc),
              u"Do dokumentu: korekta\r\nDo poz. " + a->LongSymbol() + u": sprawdzić");
}

// Follows one editing session: a note typed for a field, then one for the document, then the view
// of all notes. Each switch must store the text in the target it was typed for before the next
// target is shown.
TEST_F(Windows, NotesListTheDocumentAndItsFieldsAndStoreAnEditWhereItWasTyped) {
    TFormulField* a = Field(u"10", dt_Text);
    Field(u"11", dt_Text);
    TForm_Notes notes;
    notes.SetFormulData(&doc);
    notes.SetAllNote(false);
    notes.SetField(a);
    // Two fixed rows and two fields; the first field is therefore row 2.
    ASSERT_EQ(notes.l_Fields->count(), 4);
    EXPECT_EQ(notes.l_Fields->itemText(0), QStringLiteral("Wszystkie notatki"));
    EXPECT_EQ(notes.l_Fields->itemText(1), QStringLiteral("Do dokumentu"));
    EXPECT_EQ(notes.l_Fields->currentIndex(), 2);
    EXPECT_FALSE(notes.b_zeruj->isEnabled()) << "nothing to clear";

    notes.Memo->setPlainText(QStringLiteral("linia 1\nlinia 2"));
    // setPlainText leaves the document marked as unmodified, so the flag is set by hand to stand
    // for typing.
    notes.Memo->document()->setModified(true);
    EXPECT_TRUE(notes.b_zeruj->isEnabled());
    notes.l_FieldsChange(1);
    EXPECT_EQ(a->Note, u"linia 1\r\nlinia 2") << "stored in the field before the switch";
    // The pending text must not land in the document's note, the target being switched to.
    EXPECT_TRUE(doc.Note().empty());
    EXPECT_EQ(notes.l_Fields->currentIndex(), 1);
    // Row 2 now has a note, and rows with notes are shown in bold.
    EXPECT_TRUE(notes.l_Fields->itemData(2, Qt::FontRole).value<QFont>().bold());

    notes.Memo->setPlainText(QStringLiteral("do całości"));
    notes.Memo->document()->setModified(true);
    notes.l_FieldsChange(0);
    EXPECT_EQ(doc.Note(), u"do całości") << "kept when every note is shown next";
    EXPECT_TRUE(notes.Memo->isReadOnly());
    EXPECT_FALSE(notes.b_zeruj->isEnabled());
    // Notes are stored with CR LF, but the editor gives its lines back with LF alone.
    EXPECT_EQ(FromQString(notes.Memo->toPlainText()),
              u"Do dokumentu: do całości\nDo poz. " + a->LongSymbol() + u": linia 1\nlinia 2");

    // Typing into the view of all notes has no single target, so the key brings up a hint to
    // choose one.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(notes.Memo, &key);
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text,
              u"Aby edytować notatkę w \"Notatka do\" wybierz konkretne pole lub cały formularz.");
}

TEST_F(Windows, ClosingNotesWithAnEditAsksAndYesStoresIt) {
    TForm_Notes notes;
    notes.SetFormulData(&doc);
    // No field means that the document's own note is edited.
    notes.SetField(nullptr);
    notes.show();
    notes.Memo->setPlainText(QStringLiteral("x"));
    notes.Memo->document()->setModified(true);
    // Cancel keeps the window and the edit; Yes on the second attempt stores the text and closes.
    ui.choices = {UiServices::Answer::Cancel, UiServices::Answer::Yes};
    notes.reject();
    EXPECT_TRUE(notes.isVisible());
    notes.reject();
    EXPECT_FALSE(notes.isVisible());
    EXPECT_EQ(doc.Note(), u"x");
    EXPECT_EQ(notes.result(), QDialog::Accepted) << "the opener sees the stored note";
    ASSERT_EQ(ui.entries.size(), 2u);
    EXPECT_EQ(ui.entries[0].caption, u"Uwaga !");
    EXPECT_EQ(ui.entries[0].text, u"Czy zapisać zmienioną notatkę ?");

    // The document's note is "x" by now, so the clear button is disabled because of read-only mode
    // and not because there is nothing to clear.
    TForm_Notes readOnly;
    readOnly.SetFormulData(&doc);
    readOnly.SetReadOnly(true);
    readOnly.SetField(nullptr);
    EXPECT_TRUE(readOnly.Memo->isReadOnly());
    EXPECT_FALSE(readOnly.b_zeruj->isEnabled());
}

} // namespace
