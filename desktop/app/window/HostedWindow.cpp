/*
 * Adapts an already built tax-return window to life inside a host program by adjusting its frame's
 * actions and menus in place. PrepareHostedWindow runs the setup and ties the new export action to
 * ExportHostedSet. That export lifts the host's rules for one run of the ordinary save command,
 * then a scope guard brings them back. Both paths set the rules through keepSetWithHost, so setup
 * and restore cannot drift apart.
 */
#include "desktop/app/window/HostedWindow.h"

#include "desktop/app/window/PITWindow.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/widgets/MenuHistory.h"
#include "platform/ScopeGuard.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <utility>

namespace vimo::app {
namespace {

// A name the frame does not know is skipped, so the lists of names may hold actions a frame lacks.
void hideAction(docwindow::TFrame_FormulWindow& frame, const char16_t* name) {
    if (QAction* a = frame.Action(name))
        a->setVisible(false);
}

// The host's rules: the frame never asks about saving and "Zapisz jako" stays hidden, while
// "&Zapisz" asks the host.
void keepSetWithHost(docwindow::TFrame_FormulWindow& frame) {
    frame.SetNoSave(true);
    // Shown after SetNoSave, so that this visibility has the last word over whatever that call
    // sets.
    if (QAction* save = frame.Action(u"menu_Save"))
        save->setVisible(true);
}

} // namespace

void PrepareHostedWindow(TForm_PITWindow& window) {
    docwindow::TFrame_FormulWindow& frame = *window.FormulWindowFrame;
    keepSetWithHost(frame);
    frame.NewTylkoGdyBrakDokumentow = true;
    for (const char16_t* name :
         {u"menu_NewWindow", u"menu_CloseDoc", u"menu_Exit", u"menu_HistAppl", u"btn_Open"})
        hideAction(frame, name);

    if (QAction* open = frame.Action(u"menu_Open")) {
        if (auto* import = frame.findChild<QMenu*>(QStringLiteral("menu_Import"))) {
            // Taken out of the menus that hold it, or the command would appear twice; removeAction
            // does not delete the action.
            for (QObject* owner : open->associatedObjects())
                if (auto* menu = qobject_cast<QMenu*>(owner))
                    menu->removeAction(open);
            // With an empty menu the null "before" argument makes insertAction append.
            const QList<QAction*> items = import->actions();
            import->insertAction(items.isEmpty() ? nullptr : items.front(), open);
        }
        open->setText(QString::fromUtf8("Z pliku Vimo2016"));
    }
    if (auto* exportMenu = frame.findChild<QMenu*>(QStringLiteral("menu_Export"))) {
        auto* exportSet = new QAction(QString::fromUtf8("Do pliku Vimo2016"), exportMenu);
        exportSet->setObjectName(QStringLiteral("menu_eksportVIMO"));
        const QList<QAction*> items = exportMenu->actions();
        exportMenu->insertAction(items.isEmpty() ? nullptr : items.front(), exportSet);
        // With the window as context object, the connection ends with it and the captured
        // reference is not used afterwards.
        QObject::connect(exportSet, &QAction::triggered, &window,
                         [&window] { ExportHostedSet(window); });
    }
    // The recent files belong to the program's own windows: neither "Ostatnio otwierane" nor
    // the numbered files at the foot of "&Plik" are offered.
    if (window.MenuHistory1)
        window.MenuHistory1->menuAction()->setVisible(false);
    if (widgets::TMenuHistory* numbered = frame.MenuHistory1) {
        numbered->SetActive(false);
        for (const widgets::TRMiList& item : numbered->MiList.Items)
            item.MenuItem->setVisible(false);
        for (QAction* a : {numbered->SeparateMi, numbered->AllMi})
            if (a)
                a->setVisible(false);
    }
    QWidget* startPanel = window.StartPanel();
    for (const char* name : {"l_Otworz", "s_Otworz"})
        if (QWidget* w = startPanel->findChild<QWidget*>(QString::fromUtf8(name)))
            w->hide();
}

void ExportHostedSet(TForm_PITWindow& window) {
    docwindow::TFrame_FormulWindow& frame = *window.FormulWindowFrame;
    docwindow::TFormulWindowData& data = window.Data();
    // Put back when the save ends, also when it ends in an error.
    auto restore = ScopeGuard(
        [&frame, &data, handler = std::exchange(data.OnBeforeSaveData, nullptr)]() mutable {
            data.OnBeforeSaveData = std::move(handler);
            keepSetWithHost(frame);
        });
    // The host's handler is already out here: the exchange in the capture list runs when the guard
    // is made, not when it fires.
    frame.SetNoSave(false);
    if (QAction* save = frame.Action(u"menu_Save"))
        save->trigger();
}

} // namespace vimo::app
