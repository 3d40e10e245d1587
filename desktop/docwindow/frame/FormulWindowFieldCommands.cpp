// The document window's field commands: the adding machine, the notes and the form's field
// functions, with the edit managers' handlers, the menu commands "Otwórz sumator" and
// "Notatka", and what the frame does with their results.

#include "desktop/docwindow/frame/FormulWindowFrame.h"

#include "base/text/NumberFormat.h"
#include "desktop/calc/calculators/PITFormulCalc.h"
#include "desktop/docwindow/edit/AdderGrid.h"
#include "desktop/docwindow/edit/FieldValueConversion.h"
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/docwindow/edit/NotesForm.h"
#include "desktop/formdoc/model/FieldHelpProvider.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/widgets/QtText.h"
#include "platform/ScopeGuard.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace vimo::docwindow {

using formdoc::TFormulField;

namespace {

// The field tool bar follows the field's new state once the window's event has ended.
void postToolbarRefresh(QObject* frame, const QPointer<TFormulEditManager>& manager) {
    QTimer::singleShot(0, frame, [manager] {
        if (manager && manager->Editor())
            manager->Editor()->UpdateToolbar();
    });
}

} // namespace

int TFrame_FormulWindow::execDialog(QDialog* dialog) {
    return ExecDialog ? ExecDialog(dialog) : dialog->exec();
}

void TFrame_FormulWindow::connectAdderAndNotes() {
    connect(Action(u"menu_OpenAdder"), &QAction::triggered, this, [this] {
        TFormulEditManager* em = FormulEditManager();
        if (!em || !em->EditField())
            return;
        TFormulField* f = em->EditField();
        if (f->DataType != formdoc::dt_Currency && f->DataType != formdoc::dt_Float)
            return;
        bool handled = false;
        FormulEditManagerAdderFieldExec(em, f, handled);
    });
    connect(Action(u"menu_Notes"), &QAction::triggered, this, [this] {
        TFormulEditManager* em = FormulEditManager();
        bool handled = false;
        FormulEditManagerNoteFieldExec(em, em ? em->EditField() : nullptr, handled);
    });
}

std::u16string TFrame_FormulWindow::AdderTitleName(TFormulField* Field) const {
    std::u16string name = formdoc::VarToText(FormulData1->GetClipboard(u"DataFileName"));
    if (name.empty())
        name = FOpenDataFileName;
    std::u16string caption;
    if (Field && Field->FormulData)
        caption = Field->FormulData->GetShortCaption(false);
    return caption + u" z: " + name;
}

void TFrame_FormulWindow::FormulEditManagerAdderFieldExec(TFormulEditManager* Sender,
                                                          TFormulField* Field, bool& Handled) {
    Handled = false;
    if (!Field || !Sender || !Sender->Editor())
        return;
    const QPointer<QWidget> focus = QApplication::focusWidget();
    const QPointer<TFormulEditManager> manager = Sender;
    TForm_AdderGrid adder(window());
    adder.SetEditor(Sender->Editor());
    adder.SetField(Field);
    adder.FormulName = AdderTitleName(Field);
    adder.SetReadOnly(Field->NoCalc || FReadOnly);
    const int result = execDialog(&adder);
    Handled = true;
    if (result != QDialog::Accepted || FReadOnly || !manager || !manager->Editor())
        return;
    TFormulEditor* editor = manager->Editor();
    Field->NoCalc = adder.ReadOnly();
    if (!Field->NoCalc) {
        editor->SetModified(true);
        // The sum goes in as typed text, with the field's separator and decimals; a field
        // with adder items refuses other writes, so its lock is lowered for this one.
        const TNumberFormat format{EditDecSeparator(*Field), 0};
        const bool lowered = !Field->AddendsString().empty();
        auto raise = ScopeGuard([Field, lowered] {
            if (lowered)
                ++Field->DynamicLockValue;
        });
        if (lowered)
            --Field->DynamicLockValue;
        editor->UpdateField(
            Field, formdoc::TextVar(FormatNumberGrouped(adder.Sum(), Field->Decimal, format)));
        editor->UpdateEditorValue();
    }
    editor->ReadOnly = IsFieldEditLocked(Field);
    if (Field->FormulData)
        Field->FormulData->SetChanged(true);
    // The sum is a value change like a typed one: one undo step once the changes settle.
    UndoTimer.Stop();
    UndoTimer.Start();
    postToolbarRefresh(this, manager);
    MenuUpdate(false);
    if (focus)
        focus->setFocus();
}

void TFrame_FormulWindow::FormulEditManagerNoteFieldExec(TFormulEditManager* Sender,
                                                         TFormulField* Field, bool& Handled) {
    Handled = true;
    formdoc::TFormulData* data = Field && Field->FormulData ? Field->FormulData : FormulData0;
    if (!data)
        return;
    const QPointer<QWidget> focus = QApplication::focusWidget();
    const QPointer<TFormulEditManager> manager = Sender;
    TForm_Notes notes(window());
    notes.SetFormulData(data);
    notes.SetEditor(Sender ? Sender->Editor() : nullptr);
    notes.SetReadOnly(FReadOnly);
    notes.SetAllNote(Field == nullptr);
    notes.SetField(Field);
    if (execDialog(&notes) != QDialog::Accepted || FReadOnly)
        return;
    if (manager && manager->Editor()) {
        manager->Editor()->SetModified(true);
        postToolbarRefresh(this, manager);
    }
    AddUndo(FromQString(Action(u"menu_Notes")->text()), 0);
    MenuUpdate(false);
    if (focus)
        focus->setFocus();
}

formdoc::IRTabPomocyEx* TFrame_FormulWindow::GetFieldHelpTable(TFormulField* Field) {
    TFormulEditManager* em = FormulEditManager();
    for (TFormulField* f = Field; f;) {
        calc::TCustomFormulCalc* fc = nullptr;
        const formdoc::TInfoProc proc = WindowProcOf(f, fc);
        if (!proc)
            return nullptr;
        // The form modules answer with their help table, whose interface starts the object.
        if (void* table = proc(322, this, fc, em, f))
            return static_cast<formdoc::IRTabPomocyEx*>(table);
        TFormulField* main = f->MainField();
        if (!main || main == f)
            return nullptr;
        f = main;
    }
    return nullptr;
}

bool TFrame_FormulWindow::ShowFieldHelpFor(QWidget* Control, TFormulField* Field) {
    if (!Field)
        return false;
    const auto show = [&](TFormulField* f, formdoc::IRTabPomocyEx* table) {
        return OnShowFieldHelp ? OnShowFieldHelp(Control, f, table) : false;
    };
    if (formdoc::IRTabPomocyEx* table = GetFieldHelpTable(Field);
        table || !Field->HelpLink().empty())
        return show(Field, table);
    TFormulField* main = Field->MainField();
    if (!main || main == Field)
        return false;
    if (formdoc::IRTabPomocyEx* table = GetFieldHelpTable(main); table || !main->HelpLink().empty())
        return show(main, table);
    return false;
}

void TFrame_FormulWindow::FormulEditManagerGetFieldFunction(TFormulEditManager*,
                                                            TFormulField* Field,
                                                            void*& FieldFunction) {
    FieldFunction = nullptr;
    if (!Field)
        return;
    // A square of a bit group asks for its group's field.
    TFormulField* asked =
        Field->DataType == formdoc::dt_Boolean && Field->BitsField() ? Field->BitsField() : Field;
    auto* calc = dynamic_cast<calc::TPITFormulCalc*>(FormulCalcManager1->FormulCalcByField(asked));
    if (!calc)
        return;
    FieldFunction =
        reinterpret_cast<void*>(calc->GetFieldFunction(asked->Symbol(), asked->SubSymbol()));
}

void TFrame_FormulWindow::FormulEditManagerFieldFunctionExec(TFormulEditManager*,
                                                             TFormulField* Field, bool& Handled) {
    Handled = false;
    if (!Field || !Field->FormulData)
        return;
    // The function runs once the editor event has ended; the field is found again by its
    // document and symbols, in case the editor's work removed it meanwhile.
    const QPointer<TFrame_FormulWindow> self = this;
    formdoc::TFormulData* data = Field->FormulData;
    const std::u16string symbol = Field->Symbol(), subSymbol = Field->SubSymbol();
    QTimer::singleShot(0, this, [self, data, symbol, subSymbol] {
        if (!self || self->FormulDataList.IndexOf(data) < 0)
            return;
        if (calc::TCustomFormulCalc* fc = self->FormulCalcManager1->FormulCalcByData(data))
            fc->FieldFunctionExec(symbol, subSymbol);
    });
}

} // namespace vimo::docwindow
