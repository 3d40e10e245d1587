// Shows the tax-return window without a set (its start panel and menus), the save dialog of a
// set and the choice dialog of saved sets on a display, and saves a screenshot of each; for the
// pictures in docs/screens.
//
//   vimo-pit-window-screens OUTPUT_FOLDER

#include "base/formats/W7QFile.h"
#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/SaveSetDialog.h"
#include "desktop/app/window/SavedReturnDialog.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

using namespace vimo;
using namespace vimo::app;
namespace fs = std::filesystem;

namespace {

// Gives the windows about half a second of event handling (20 times 25 ms) so that they are
// painted before the screen is read. It also works inside a modal dialog's own loop, where the
// timer callback below calls it through save.
void settle() {
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(25);
    }
}

// Expects a window that is already shown and leaves it shown; moving, showing and closing are up
// to the caller. The pixels come from the screen, frame included, so the window must lie
// uncovered.
bool save(QWidget& w, const std::string& file) {
    settle();
    const QRect r = w.frameGeometry();
    const QPixmap shot =
        QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
    if (shot.save(QString::fromStdString(file)))
        return true;
    std::fprintf(stderr, "Nie zapisano %s\n", file.c_str());
    return false;
}

// A set of one taxpayer as the catalogue reads it.
void writeSet(const fs::path& file, const char16_t* id, const char16_t* surname,
              const char16_t* first) {
    // The path goes through UTF-8 to UTF-16. The file is written from an emptied state as one
    // block, in which keys 1, 7 and 8 carry the identifier, surname and first name; the two names
    // are put in quotes.
    TW7QFile w(utf8ToUtf16(file.string()), true);
    w.Clear();
    w.AddBlock(std::vector<std::u16string>{u"[BEGINDATA]", u"[Files]", u"ProjectSymbol=PIT38_11A",
                                           u"[FormulData]", u"1=" + std::u16string(id),
                                           u"7=\"" + std::u16string(surname) + u"\"",
                                           u"8=\"" + std::u16string(first) + u"\"", u"[ENDDATA]"},
               true, u"", false);
    w.Save();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "użycie: vimo-pit-window-screens FOLDER\n");
        return 2;
    }
    QApplication app(argc, argv);
    StderrUiServices quiet;
    setUiServices(&quiet);
    GetApliParams().AutoSave = false;
    const std::string folder = argv[1];

    TForm_PITWindow window;
    window.move(0, 0);
    window.resize(900, 640);
    window.show();
    if (!save(window, folder + "/pit-window-start.png"))
        return 1;

    bool saved = false;
    // Has to be set before the dialog is opened: ShowSaveSetDialog holds this function until the
    // dialog closes, so the callback runs from the dialog's event loop. If another window or none
    // is modal by then, the cast gives null and saved stays false.
    QTimer::singleShot(300, [&] {
        if (auto* d = dynamic_cast<TForm_ZapisFormularza*>(QApplication::activeModalWidget())) {
            d->move(40, 40);
            saved = save(*d, folder + "/save-set-dialog.png");
            // Closes the dialog as cancelled, which lets ShowSaveSetDialog return; without it the
            // tool would wait for a user.
            d->reject();
        }
    });
    ShowSaveSetDialog(&window, u"PIT-37; Jan Kowalski", true);
    if (!saved)
        return 1;

    // The process number in the folder name keeps runs going on at the same time out of each
    // other's files.
    const fs::path sets = fs::temp_directory_path() / ("vimo-screens-" + std::to_string(getpid()));
    fs::create_directories(sets);
    writeSet(sets / "Kowalscy.VIMO2016NG", u"80010112345", u"KOWALSKI", u"JAN");
    writeSet(sets / "Nowak 2016.VIMO2016NG", u"75121254321", u"NOWAK", u"ŁUCJA");
    bool chosen = false;
    {
        // The inner block destroys the dialog before the folder it was given is removed. It is
        // opened with show(), which returns at once, so the screenshot needs no timer here.
        TForm_WyborFormularza dialog(&window, utf8ToUtf16(sets.string()), 2016);
        dialog.move(40, 40);
        dialog.resize(600, 440);
        dialog.show();
        dialog.ListBox->setCurrentRow(0);
        chosen = save(dialog, folder + "/saved-sets-choice.png");
    }
    // Runs whether or not the screenshot was saved; the result is kept in chosen so that the
    // sample sets are deleted before returning.
    fs::remove_all(sets);
    return chosen ? 0 : 1;
}
