// Opens the sample PIT-37 set in the program's window and shows one piece of in-place editing,
// then saves a picture of the whole screen; for the pictures in docs/screens (run under Xvfb).
//
//   vimo-edit-screens editor|subfields|picklist|calendar|dictionary|checkcombo SET.VIMO2016NG
//   OUT.png (the set: resources/samples/PIT37_przyklad.VIMO2016NG)

#include "base/program/UiServices.h"
#include "base/resources/ResourceMan.h"
#include "base/settings/ApliParams.h"
#include "desktop/app/FormWindow.h"
#include "desktop/app/window/DocumentWindowForm.h"
#include "desktop/app/window/ScreenFormWindow.h"
#include "desktop/docwindow/edit/AutoComplementDict.h"
#include "desktop/docwindow/edit/AutoFieldFrame.h"
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/docwindow/edit/UniversalListBox.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "desktop/widgets/CheckCombo.h"
#include "desktop/widgets/QtUiServices.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <string>

using namespace vimo;
using namespace vimo::docwindow;

namespace {

// Sends one key press per character, with no key code and no release: the character travels only
// as the event's text. sendEvent returns after the widget has handled the event, so the event may
// live on the stack.
void typeInto(QWidget* w, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// Scrolls the page so that the open editor stands near the top of the view.
void showEditor(TFormulEditManager* manager) {
    formdoc::TFormulScrollBox* view = manager->FormulScrollBox();
    QWidget* control = manager->Editor() ? manager->Editor()->Control() : nullptr;
    if (!view || !control)
        return;
    // Lets the editor get its final place first; mapTo would otherwise measure a position that is
    // still to change.
    QApplication::processEvents();
    const QPoint at = control->mapTo(view->viewport(), QPoint(0, 0));
    // Leaves the control 160 pixels below the top of the view, as far as the page can scroll. With
    // the view at 200 and the control at 500 in it, the new position is 200 + 500 - 160 = 540, and
    // the control moves up by 340 to 160.
    view->SetVPosition(view->VPosition() + at.y() - 160);
    QApplication::processEvents();
}

// Returns false when there is no screen or the picture cannot be written; main turns that into its
// exit code.
bool grab(const std::string& file) {
    // Let pending polishing and painting run first.
    QEventLoop settle;
    // A local event loop of 300 ms, rather than a plain sleep, keeps the windows handling their
    // events while the time passes.
    QTimer::singleShot(300, &settle, &QEventLoop::quit);
    settle.exec();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->grabWindow(0).save(QString::fromStdString(file));
}

// Saves the screen while a pop-up is open, then closes it.
void grabModal(const std::string& file, bool& saved) {
    // The caller arms this timer before it opens the pop-up, so that it fires while the pop-up
    // runs its own event loop. The file name is copied because this function has returned by then;
    // saved is a reference and must outlive the pop-up, as main's variable does. Rejecting the
    // dialog lets the call that opened it return.
    QTimer::singleShot(400, [file, &saved] {
        saved = grab(file);
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
}

} // namespace

// Loads the set, lets one branch prepare a field and open its editor, takes the picture and closes
// the window. The exit code is 2 for wrong arguments or an unknown mode, and 1 when a needed
// object or field is missing or the picture was not saved.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "użycie: vimo-edit-screens editor|subfields|picklist|calendar "
                             "ZESTAW.VIMO2016NG PLIK.png\n");
        return 2;
    }
    const std::string what = argv[1];
    const std::string setFile = argv[2];
    const std::string out = argv[3];
    QApplication app(argc, argv);
    widgets::QtUiServices dialogs;
    setUiServices(&dialogs);
    GetApliParams().AutoSave = false;
    SetProjectResourceModules({&programResources(), &formResources()});
    app::InstallScreenFormWindow();
    app::IFormWindow* window = app::CreateFormWindow();
    // CreateFormWindow gives only the interface, while the geometry, the frame and closing need
    // the concrete form, so any other kind of window ends the run here.
    auto* form = dynamic_cast<app::TForm_FormWindow*>(window);
    if (!form)
        return 1;
    form->FormStorage1.Active = false;
    form->setGeometry(0, 0, 1000, 740);
    form->show();
    window->LoadFormul(utf8ToUtf16(setFile));
    TFrame_FormulWindow* frame = form->FormulWindowFrame;
    TFormulEditManager* manager = frame->FormulEditManager();
    formdoc::TFormulData* doc = frame->FormulData();
    if (!manager || !doc)
        return 1;
    QApplication::processEvents();

    bool saved = false;
    // Both fields are looked up before the mode is known, so a set without 37 or 41 is refused for
    // each mode, also for those that use neither.
    formdoc::TFormulField* income = doc->GetField_(u"37", u"");
    formdoc::TFormulField* costs = doc->GetField_(u"41", u"");
    if (!income || !costs)
        return 1;
    if (what == "editor") {
        // The note is put on the field before its editor opens, so that it is already there when
        // the editor is built.
        income->Note = u"Umowa z pracodawcą";
        manager->EditToField(u"37", u"", false);
        if (QWidget* memo = manager->Editor() ? manager->Editor()->Control() : nullptr) {
            // Selecting everything makes the typed text replace the value of the field. The
            // expression is still in the open editor when the picture is taken, as nothing here
            // closes the editor first.
            if (auto* m = dynamic_cast<TFormulMemo*>(memo))
                m->selectAll();
            typeInto(memo, QStringLiteral("70000+5000"));
        }
        showEditor(manager);
        saved = grab(out);
    } else if (what == "subfields") {
        // CreateSubField gets the address of each row; being static, the rows stay valid after
        // this block, until the program ends.
        static const formdoc::TRTabPodpol rows[] = {
            {41, 4101, u"41a", u"Koszty z umowy o pracę", 1, formdoc::tp_kwota, 0, nullptr, 0, 0},
            {41, 4102, u"41b", u"Koszty podwyższone", 1, formdoc::tp_kwota, 0, nullptr, 0, 0},
            {41, 4103, u"41c", u"Rodzaj kosztów", 1, formdoc::tp_przelZalezne, 1,
             u"\"jeden zakład\",\"kilka zakładów\",dojazd", 0, 0},
            {41, 4104, u"41d", u"Koszty innej umowy", 1, formdoc::tp_kwota, 0, nullptr, 0, 0},
        };
        for (const formdoc::TRTabPodpol& r : rows)
            doc->CreateSubField(r.nrTx, u"", costs, r.nrTx, r.o, &r);
        // The third row offers three choices, and 41c_1 to 41c_3 are looked up for them. Those
        // found are put on the page of field 41; a missing one is passed over.
        for (const char16_t* box : {u"41c_1", u"41c_2", u"41c_3"})
            if (formdoc::TFormulField* f = doc->GetField_(box, u""))
                f->SetPageNum(costs->PageNum());
        manager->EditToField(u"41", u"", false);
        showEditor(manager);
        saved = grab(out);
    } else if (what == "picklist") {
        manager->EditToField(u"37", u"", false);
        showEditor(manager);
        // The handler must be set before FieldSelectListExec is called. It ignores which field
        // asks and gives the same four lines, each with a readable text before the '=' and the
        // bare number after it.
        manager->OnGetFieldSelectList = [](TFormulEditManager*, formdoc::TFormulField*,
                                           formdoc::TSelectList& list) {
            list.SetCaption(u"Kwoty z poprzednich lat");
            const formdoc::TStrings lines = {u"2013: 61 200,00=61200", u"2014: 64 850,00=64850",
                                             u"2015: 68 300,00=68300", u"2016: 75 000,00=75000"};
            list.SetList(&lines);
        };
        grabModal(out, saved);
        manager->FieldSelectListExec(manager->Editor());
    } else if (what == "calendar") {
        formdoc::TFormulField* date = nullptr;
        std::vector<std::pair<std::u16string, formdoc::TFormulField*>> all;
        doc->GetFieldList(&all);
        // Takes the first field in list order that can be edited, has a source and lies on a page.
        // Text fields count as well as date fields, so the calendar may open on either.
        for (auto& [key, f] : all)
            if (f && (f->DataType == formdoc::dt_Text || f->DataType == formdoc::dt_Date) &&
                f->Source && !f->NoEdit() && f->PageNum() > 0) {
                date = f;
                break;
            }
        if (!date)
            return 1;
        manager->EditToField(date->Symbol(), date->SubSymbol(), false);
        showEditor(manager);
        grabModal(out, saved);
        manager->CalendarExec(manager->Editor());
    } else if (what == "dictionary") {
        // The key given to the list is the same word that goes into the field's LinkSymbols below,
        // before the editor is opened; change both together.
        TAutoComplementList names;
        names.SetKey(u"nazwisko");
        for (const char16_t* n : {u"KOWALSKI", u"KOWALCZYK", u"KOWALEWSKA", u"NOWAK"})
            names.Add(n);
        names.SetLastUse(0);
        formdoc::TFormulField* surname = nullptr;
        std::vector<std::pair<std::u16string, formdoc::TFormulField*>> all;
        doc->GetFieldList(&all);
        // The loop does not stop at a match, so with several fields of this symbol the last one is
        // taken.
        for (auto& [key, f] : all)
            if (f && f->Source && f->ExtSymbol() == u"11")
                surname = f;
        if (!surname)
            return 1;
        surname->LinkSymbols = u"nazwisko";
        manager->EditToField(surname->Symbol(), surname->SubSymbol(), false);
        showEditor(manager);
        if (auto* memo = manager->Editor() ? manager->Editor()->Memo() : nullptr) {
            memo->selectAll();
            // Events are handled after each letter, so that the editor reacts as it does to live
            // typing. Apart from letter case, "kow" begins three of the four names and not NOWAK.
            for (QChar c : QStringLiteral("kow")) {
                typeInto(memo, QString(c));
                QApplication::processEvents();
            }
        }
        saved = grab(out);
    } else if (what == "checkcombo") {
        // The host is declared before the combo box, so the combo is destroyed first and leaves
        // its parent. In the reverse order the host would delete a child that lives on the stack.
        QWidget host;
        host.setGeometry(300, 200, 320, 80);
        host.setWindowTitle(QStringLiteral("Zaznacz formularze"));
        widgets::TZOQCheckedComboBox combo(&host);
        combo.setGeometry(20, 20, 260, 24);
        combo.SetItems({QStringLiteral("PIT-37"), QStringLiteral("PIT/O"), QStringLiteral("PIT/D"),
                        QStringLiteral("PIT-2K"), QStringLiteral("PIT/BR")});
        // Indexes count from 0, so the ticked items are PIT-37 and PIT/D.
        combo.SetChecked(0, true);
        combo.SetChecked(2, true);
        host.show();
        combo.DropDown();
        saved = grab(out);
        // The dropped list is hidden while the combo box still exists; both local widgets go at
        // the end of this block.
        combo.FPrivForm->hide();
    } else {
        return 2;
    }
    // Must precede close(): the branches may have changed the loaded set, and those changes are
    // meant for the picture only.
    frame->SetNoSave(true);
    form->close();
    return saved ? 0 : 1;
}
