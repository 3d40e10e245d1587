#include "desktop/app/screen/ScreenRoad.h"

#include "desktop/app/FormWindow.h"
#include "desktop/app/StartUp.h"
#include "desktop/app/screen/FirstPaintExit.h"
#include "desktop/app/screen/MainForm.h"
#include "desktop/app/screen/QtTranslations.h"
#include "desktop/docwindow/edit/AutoComplementDict.h"
#include "desktop/docwindow/fmxpanel/FormulFieldFromFMXFrame.h"
#include "desktop/docwindow/fmxpanel/childrelief/ChildReliefFrame.h"
#include "desktop/widgets/ToolBarExtensionStyle.h"
#include "desktop/widgets/WorkArea.h"

#include "base/program/UiServices.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <new>

namespace vimo::app {

namespace {

// The program's application: memory running out in an event handler that did not tell it
// itself (a paint, a command no road covers) is told in a box, and the run goes on, instead of
// Qt's "Qt has caught an exception thrown from an event handler" and the end of the program
// with whatever was open.
class TProgramApplication final : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::bad_alloc&) {
            uiServices().message(u"UWAGA!", u16("Za mało pamięci, aby dokończyć polecenie."),
                                 UiServices::Icon::Error);
            return false;
        }
    }
};

void startScreenUnits() {
    // Fields with subfields are edited in panels made from their editor layouts.
    widgets::InstallFMXEditFrames();
    calc::modules::InstallChildReliefFrame();
}

int32_t runWindowRoad(int argc, char** argv, const std::string& programFile,
                      const std::string& programFolder) {
    // Without a screen the program still runs, on Qt's offscreen platform.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TProgramApplication application(argc, argv);
    QApplication::setApplicationName(
        QString::fromUtf8("Vimo2016 ZOQ - Rozliczenia PIT za 2016 rok"));
    QApplication::setQuitOnLastWindowClosed(true);
    widgets::InstallToolBarExtensionStyle();
    // No window runs off a small screen.
    widgets::InstallWorkAreaFit(application);
    InstallFirstPaintExit(application);
    InstallQtPolishTranslations(application);
    if (!StartProgramUnits(programFile, programFolder))
        return beInputFailed;
    // Made before the first window, and closed by the last one.
    TForm_MainFormFormul mainForm;
    SetMainForm(&mainForm);
    MainFormCreated = true;
    const int32_t code = InitFormuls(programFolder);
    if (code >= 0)
        return code;
    for (const std::u16string& name : TakePostedNames())
        QTimer::singleShot(0, [name] {
            if (IFormWindow* w = CreateFormWindow()) {
                w->Show();
                w->LoadFormul(name);
            }
        });
    const int result = QApplication::exec();
    // The windows closed with the run go before the settings are saved.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The remembered texts go back into the settings before the settings store is saved.
    docwindow::SaveAutoComplementDict();
    return result;
}

} // namespace

void InstallScreenRoad() {
    TScreenRoad road;
    road.StartUnits = &startScreenUnits;
    road.Run = &runWindowRoad;
    SetScreenRoad(road);
}

} // namespace vimo::app
