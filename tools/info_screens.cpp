// Shows the about window "O programie" and the program-properties dialog on a display and
// saves one screenshot of each, for the pictures in docs/screens.
//
//   vimo-info-screens OUTPUT_FOLDER

#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/app/help/InfoWindows.h"
#include "desktop/app/settings/ApliParamsForm.h"
#include "desktop/app/settings/SettingsPages.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cstdio>
#include <string>

using namespace vimo;

namespace {

// Pumps events by hand for about half a second (20 rounds of 25 ms), since exec() is not run in
// this tool. A new window needs several rounds to be mapped and painted, so a single pass could
// leave the screenshot blank or half drawn.
void settle() {
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(25);
    }
}

// Grabs the screen area under the frame rather than the widget, so the title bar is in the
// picture, and so is anything lying over the window. The window must therefore still be shown when
// grabbed and is hidden only afterwards, leaving the screen free for the next one.
bool save(QWidget& window, const std::string& file) {
    window.move(0, 0);
    window.show();
    settle();
    const QRect r = window.frameGeometry();
    const QPixmap shot =
        QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
    window.hide();
    if (shot.save(QString::fromStdString(file)))
        return true;
    std::fprintf(stderr, "Nie zapisano %s\n", file.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "użycie: vimo-info-screens FOLDER\n");
        return 2;
    }
    QApplication app(argc, argv);
    // Registered by address, so it is declared ahead of the windows and outlives them.
    StderrUiServices quiet;
    setUiServices(&quiet);
    GetApliParams().AutoSave = false;
    const std::string folder = argv[1];
    Tform_info about;
    if (!save(about, folder + "/about-window.png"))
        return 1;
    RegisterSettingsPages();
    TForm_ApliParams settings;
    // An empty callback, so running it stores nothing.
    settings.SaveStore = [] {};
    settings.SetStartFrame("TFrame_ScaleParams");
    return save(settings, folder + "/settings-dialog.png") ? 0 : 1;
}
