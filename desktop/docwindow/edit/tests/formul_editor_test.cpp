/*
 * Exercises an editor through its manager without a page view: typing, committing, the pick list,
 * the calendar, the tool bar and remembered texts. The fixture gives the manager its own document;
 * each test makes fields there, binds the editor with SetField, then acts on the memo or through
 * manager calls such as FieldSelectListExec and CalendarExec. Lambdas in the manager's callbacks
 * answer in place of dialogs. Changes reported by OnChangeValue are logged, which tells a real
 * change from a repeated value. The remembered texts and the settings are global, so the test that
 * uses them clears the texts and switches AutoSave off at its end.
 */
#include "desktop/docwindow/edit/FormulEditManager.h"

#include "base/settings/ApliParams.h"
#include "base/text/DateText.h"
#include "desktop/formdoc/model/SourceElement.h"

#include "desktop/docwindow/edit/tests/EditTestApp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vimo;
using namespace vimo::docwindow;
using namespace vimo::formdoc;

namespace {

QApplication& editorApp() {
    return test::editTestApp();
}

// An editor of a manager without a page view: what it shows and what it commits.
class Editor : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before the first widget is made.
        editorApp();
        manager.SetFormulData(&doc);
        manager.OnChangeValue = [this](TFormulEditManager* m) {
            changed.push_back(m->ChangeField);
        };
    }
    // Makes a field in the document with a source element of its own. The field holds only a raw
    // pointer, so the fixture keeps the element in a vector of unique_ptr, whose growth does not
    // move the element itself. UpdateFormat runs last, once the type and the source are set.
    TFormulField* Field(std::u16string_view symbol, TDataType type, int32_t lines = 1) {
        auto e = std::make_unique<TSourceElement>(TSourceKind::Field);
        e->LineCount = lines;
        e->DecSeparator = u',';
        TFormulField* f = doc.GetField(symbol, u"", true, nullptr);
        f->DataType = type;
        f->Source = e.get();
        f->UpdateFormat();
        elements.push_back(std::move(e));
        return f;
    }
    // The key code is 0, so the widget can go only by the text of the event. sendEvent delivers at
    // once, and the result can be checked right after the call.
    static void typeKey(QWidget* w, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
    }
    // Members are destroyed in reverse order, so the manager goes before the document it points
    // to.
    TFormulData doc;
    std::vector<std::unique_ptr<TSourceElement>> elements;
    TFormulEditManager manager;
    // Fields in the order they were reported; a field reported twice stands here twice.
    std::vector<TFormulField*> changed;
};

} // namespace

TEST_F(Editor, APercentFieldTurnsATypedPointIntoTheLayoutsComma) {
    TFormulField* f = Field(u"P1", dt_Percent);
    TFormulEditor editor(&manager);
    editor.SetField(f);
    TFormulMemo* memo = editor.Memo();
    ASSERT_EQ(editor.Control(), memo);
    memo->show();
    // The keys 1, 2, point, 5 must show "12,5", because Field sets the decimal separator of the
    // source to a comma.
    for (QString c : {u"1"_qs, u"2"_qs, u"."_qs, u"5"_qs})
        typeKey(memo, c);
    EXPECT_EQ(memo->toPlainText(), u"12,5"_qs);
    EXPECT_TRUE(editor.Modified());
    memo->setParent(nullptr);
    QWidget panel;
    memo->setParent(&panel);
    EXPECT_TRUE(editor.UpdateData());
    EXPECT_NEAR(static_cast<double>(f->AsFloat()), 12.5, 1e-12);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], f);
    // The panel was declared after the editor and is destroyed first. It would delete the memo as
    // its child, so the memo is taken out.
    memo->setParent(nullptr);
}

TEST_F(Editor, AnAmountShowsItsFormulaAWholeNumberItsValue) {
    TFormulField* amount = Field(u"P1", dt_Currency);
    TFormulField* whole = Field(u"P2", dt_Number);
    TFormulEditor editor(&manager);
    // Both fields get the same expression, so what the memo shows depends on the data type alone:
    // the currency field keeps "100*3", the number field shows the computed 300.
    ASSERT_TRUE(editor.UpdateField(amount, TextVar(u"100*3")));
    ASSERT_TRUE(editor.UpdateField(whole, TextVar(u"100*3")));
    editor.SetField(amount);
    EXPECT_EQ(editor.Memo()->toPlainText(), u"100*3"_qs);
    editor.SetField(whole);
    EXPECT_EQ(editor.Memo()->toPlainText(), u"300"_qs);
    EXPECT_EQ(whole->AsNumber(), 300);
}

TEST_F(Editor, AYesNoFieldGetsTheSmallCheckBox) {
    TFormulField* f = Field(u"P1", dt_Boolean);
    TFormulEditor editor(&manager);
    editor.SetField(f);
    ASSERT_EQ(editor.Control(), editor.CheckBox());
    editor.SetBoundsRect(QRect(10, 10, 30, 20));
    // The box is centred in the given rectangle: the centre is x 10 + 15 = 25 and y 10 + 10 = 20,
    // and taking off 13 / 2 = 6 gives 19 and 14.
    EXPECT_EQ(editor.CheckBox()->geometry(), QRect(19, 14, 13, 13));
}

// The pick list shows the names of its name=value lines and writes the chosen line's value;
// choosing what the field already holds changes nothing.
TEST_F(Editor, APickListWritesTheChosenValueAndReportsOnlyAChange) {
    TFormulField* f = Field(u"P1", dt_Text);
    manager.OnGetFieldSelectList = [](TFormulEditManager*, TFormulField*, TSelectList& list) {
        list.SetCaption(u"Województwo");
        list.SetDefaultIndex(1);
        const TStrings lines = {u"mazowieckie=14", u"małopolskie=12", u"bez wartości"};
        list.SetList(&lines);
    };
    QStringList shown;
    QString caption;
    // Neither a line index nor the -1 of "no line", so the later check for 1 proves that the value
    // was passed.
    int preselect = -2;
    int choice = 1;
    // Stands in for the list window. It captures by reference, so the test changes the answer
    // between calls by assigning choice.
    manager.SelectFromList = [&](QWidget*, const QString& c, const QStringList& items, int pre) {
        shown = items;
        caption = c;
        preselect = pre;
        return choice;
    };
    TFormulEditor editor(&manager);
    editor.SetField(f);
    manager.FieldSelectListExec(&editor);
    EXPECT_EQ(shown, (QStringList{u"mazowieckie"_qs, u"małopolskie"_qs, u"bez wartości"_qs}));
    EXPECT_EQ(caption, u"Województwo"_qs);
    EXPECT_EQ(preselect, 1);
    // Choice 1 is the line "małopolskie=12": its name was shown, its value 12 is written.
    EXPECT_EQ(f->ValueText(), u"12");
    EXPECT_EQ(editor.Memo()->toPlainText(), u"12"_qs);
    ASSERT_EQ(changed, (std::vector<TFormulField*>{f}));

    manager.FieldSelectListExec(&editor);
    EXPECT_EQ(changed.size(), 1u) << "the same value again is no change";
    choice = -1;
    manager.FieldSelectListExec(&editor);
    EXPECT_EQ(f->ValueText(), u"12") << "a cancelled list writes nothing";
    choice = 2;
    manager.FieldSelectListExec(&editor);
    EXPECT_EQ(f->ValueText(), u"bez wartości") << "a line without \"=\" is its own value";

    // A host that runs the list itself keeps the program's list closed.
    manager.OnFieldSelectListExec = [](TFormulEditManager*, TFormulField*, bool& handled) {
        handled = true;
    };
    // Emptied first, so that a list still empty after the call proves SelectFromList was not run.
    shown.clear();
    manager.FieldSelectListExec(&editor);
    EXPECT_TRUE(shown.isEmpty());

    // Without lines there is no list at all.
    manager.OnGetFieldSelectList = nullptr;
    EXPECT_EQ(manager.GetFieldSelectList(f), nullptr);
    EXPECT_FALSE(manager.IsSelectList());
}

TEST_F(Editor, TheCalendarWritesADateFieldAndTypesIntoATextField) {
    TFormulField* date = Field(u"P1", dt_Date);
    // The date field has its own pattern, while the text field falls back on the document's
    // pattern and separator. The same day therefore reads 03-02-2016 in one and 03.02.2016 in the
    // other.
    date->DateFormat = date->DateFormatVisible = u"dd-mm-yyyy";
    TFormulField* text = Field(u"P2", dt_Text);
    doc.DefDateFormat = u"dd-MM-yyyy";
    doc.DefDateSeparator = u'.';
    // Starts at a value the calendar is not expected to get, so that the 0 checked below must have
    // come from the call.
    TDateTime offered = -1;
    manager.SelectDate = [&](QWidget*, TDateTime& d) {
        offered = d;
        d = EncodeDate(2016, 2, 3);
        return true;
    };
    TFormulEditor editor(&manager);
    editor.SetField(date);
    manager.CalendarExec(&editor);
    EXPECT_EQ(offered, 0) << "an empty date field starts the calendar at today";
    EXPECT_EQ(date->AsDate(), EncodeDate(2016, 2, 3));
    EXPECT_EQ(date->ValueText(), u"03-02-2016");
    EXPECT_EQ(changed, (std::vector<TFormulField*>{date}));

    editor.SetField(text);
    manager.CalendarExec(&editor);
    // Here the date arrives as memo text, marked as modified and left selected.
    EXPECT_EQ(editor.Memo()->toPlainText(), u"03.02.2016"_qs);
    EXPECT_TRUE(editor.Modified());
    EXPECT_EQ(editor.Memo()->textCursor().selectedText(), u"03.02.2016"_qs);

    // A cancelled calendar and a blocked field leave everything alone.
    manager.SelectDate = [](QWidget*, TDateTime&) { return false; };
    editor.SetField(date);
    manager.CalendarExec(&editor);
    EXPECT_EQ(date->AsDate(), EncodeDate(2016, 2, 3));
    // SelectDate now accepts and offers 2017, so only NoCalc can be the reason that the date of
    // 2016 stays.
    date->NoCalc = true;
    manager.SelectDate = [&](QWidget*, TDateTime& d) {
        d = EncodeDate(2017, 1, 1);
        return true;
    };
    manager.CalendarExec(&editor);
    EXPECT_EQ(date->AsDate(), EncodeDate(2016, 2, 3));
}

TEST_F(Editor, ToolBarButtonsRunTheirOperations) {
    TFormulField* f = Field(u"P1", dt_Text);
    std::vector<std::string> ran;
    // Builds one handler that fits all five operations. The name is captured by value because the
    // parameter is gone when the handler runs; the log is captured by reference and outlives the
    // calls.
    auto record = [&](const char* what) {
        return [&ran, what](TFormulEditManager*, TFormulField* field, bool& result) {
            EXPECT_NE(field, nullptr);
            ran.push_back(what);
            result = true;
        };
    };
    manager.OnFieldFunctionExec = record("function");
    manager.OnFieldHelpExec = record("help");
    manager.OnFieldLockExec = record("lock");
    manager.OnAdderFieldExec = record("adder");
    manager.OnNoteFieldExec = record("note");
    // Codes 0 and 8 have no entry in the expected list: they must pass without running a handler.
    for (int button : {1, 2, 5, 6, 7, 0, 8})
        manager.ToolBarClick(nullptr, button, f);
    EXPECT_EQ(ran, (std::vector<std::string>{"function", "help", "lock", "adder", "note"}));

    // The editor's help runs only when its tool bar offers help.
    TFormulEditor editor(&manager);
    editor.SetField(f);
    EXPECT_FALSE(editor.HelpExec());
    manager.OnGetToolbarbuttons = [](TFormulEditManager*, TFormulField*, TToolbarButtons& r) {
        r = ToolbarButtonBit(tb_Help) | ToolbarButtonBit(tb_Note);
    };
    EXPECT_TRUE(editor.HelpExec());
    EXPECT_EQ(ran.back(), "help");

    // The memo gets the bar right under it.
    QWidget panel;
    editor.SetParent(&panel);
    editor.SetBoundsRect(QRect(20, 30, 100, 18));
    editor.UpdateToolbar();
    ASSERT_NE(editor.ToolBar(), nullptr);
    EXPECT_EQ(editor.ToolBar()->parentWidget(), &panel);
    // One pixel below the memo, counted from its actual height and not from the 18 asked for.
    EXPECT_EQ(editor.ToolBar()->pos(), QPoint(20, 30 + editor.Memo()->height() + 1));
    EXPECT_EQ(editor.ToolBar()->Buttons(), ToolbarButtonBit(tb_Help) | ToolbarButtonBit(tb_Note));
    editor.ToolBar()->b_NoteField->click();
    EXPECT_EQ(ran.back(), "note");
    manager.OnGetToolbarbuttons = nullptr;
    editor.UpdateToolbar();
    EXPECT_EQ(editor.ToolBar(), nullptr) << "an empty set frees the bar";
    editor.Memo()->setParent(nullptr);
}

// The memo offers the texts remembered for the field's kind, completes the typed word and gives
// back exactly what was typed on Escape; committed texts longer than "AutoSaveCount" are kept.
TEST_F(Editor, TheMemoOffersRememberedTextsAndKeepsNewOnes) {
    // Entries left by another test would change the count and the proposal checked below.
    AutoComplementIni().Clear();
    TAutoComplementList names;
    names.SetKey(u"imie");
    names.Add(u"Kowal");
    // "kow" fits both names; the one marked as last used is the one proposed.
    names.SetLastUse(names.Add(u"Kowalski"));
    TFormulField* f = Field(u"P1", dt_Text);
    f->LinkSymbols = u"imie_ojca";
    QWidget panel;
    panel.resize(300, 200);
    TFormulEditor editor(&manager);
    editor.SetField(f);
    TFormulMemo* memo = editor.Memo();
    memo->setParent(&panel);
    memo->setGeometry(10, 10, 120, 20);
    panel.show();
    ASSERT_NE(editor.AutoComplement(), nullptr);
    // The key differs from "imie", yet the editor works with the list filled above: it offers
    // those two names and later adds "Anna" to them.
    EXPECT_EQ(editor.AutoComplement()->Key(), u"imie1");

    // Each typed character is filtered before the next one comes.
    for (QString c : {u"k"_qs, u"o"_qs, u"w"_qs}) {
        typeKey(memo, c);
        QApplication::processEvents();
    }
    ASSERT_TRUE(editor.AutoComplement()->IsShown());
    EXPECT_EQ(editor.AutoComplement()->FrmAutoC()->count(), 2);
    // The typed letters keep their lower case, and the added "alski" is selected, so that the next
    // key would replace it.
    EXPECT_EQ(memo->toPlainText(), u"kowalski"_qs);
    EXPECT_EQ(memo->textCursor().selectedText(), u"alski"_qs);

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The memo takes Escape for itself while the list is open.
    EXPECT_TRUE(QApplication::sendEvent(memo, &escape));
    EXPECT_EQ(memo->toPlainText(), u"kow"_qs) << "exactly what was typed";
    EXPECT_FALSE(editor.AutoComplement()->IsShown());

    // Remembering follows the settings: "Jan" is not longer than three characters.
    GetApliParams().AutoSave = false;
    GetApliParams().SetParam(u"AutoSave", u"1");
    GetApliParams().SetParam(u"AutoSaveCount", u"3");
    for (const QString& typed : {u"Jan"_qs, u"Anna"_qs}) {
        memo->setPlainText(typed);
        // setPlainText resets the modified mark of the document, so it is set by hand to make the
        // text count as typed.
        memo->document()->setModified(true);
        EXPECT_TRUE(editor.UpdateData());
    }
    // Reads the list again, since the editor added to it through its own object. "Anna" has four
    // characters, more than 3, and becomes entry 2 and the last used.
    names.Update();
    EXPECT_EQ(names.Entries(), (std::vector<std::u16string>{u"Kowal", u"Kowalski", u"Anna"}));
    EXPECT_EQ(names.LastUse(), 2);
    GetApliParams().SetParam(u"AutoSave", u"0");
    memo->setParent(nullptr);
    AutoComplementIni().Clear();
}
