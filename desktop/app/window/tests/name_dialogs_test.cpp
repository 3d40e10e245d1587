// The dialogs that ask the name of a file to write, met as a person meets them in the
// tax-return window: each opens with the keyboard in its name box and the proposed name
// selected, so that the name typed replaces it and Enter writes under that name.

#include "base/program/UiServices.h"
#include "desktop/app/SetFiles.h"
#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/SaveSetDialog.h"
#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/docwindow/export/ExportDialogs.h"
#include "desktop/widgets/QtUiServices.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::app;
namespace fs = std::filesystem;

namespace {

// What a dialog showed a person as it opened: where the keyboard was and what of the name box
// was selected.
struct TDialogMet {
    QString dialog;
    bool nameBoxFocused = false;
    QString selected;
    QString shown;
    // A message box's text.
    QString text;
};

// Answers the modal dialogs in the order they open: the keys of each text are typed where the
// keyboard is, then Enter. A dialog beyond the texts is recorded and closed with Escape.
class TKeyedDialogs {
public:
    explicit TKeyedDialogs(std::deque<QString> typed) : FTyped(std::move(typed)) {
        FPoll.setInterval(10);
        QObject::connect(&FPoll, &QTimer::timeout, [this] { poll(); });
        FPoll.start();
    }
    std::vector<TDialogMet> met;

private:
    void poll() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog != FLast)
            FLast = nullptr;
        if (!dialog || dialog == FLast || !dialog->isVisible())
            return;
        FLast = dialog;
        QWidget* focus = dialog->focusWidget();
        TDialogMet m;
        m.dialog = dialog->objectName().isEmpty()
                       ? QString::fromUtf8(dialog->metaObject()->className())
                       : dialog->objectName();
        if (auto* box = qobject_cast<QLineEdit*>(focus)) {
            m.nameBoxFocused = true;
            m.selected = box->selectedText();
            m.shown = box->text();
        }
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            m.text = box->text();
        met.push_back(m);
        QWidget* target = focus ? focus : dialog;
        const bool answered = !FTyped.empty();
        const QString text = answered ? FTyped.front() : QString();
        if (answered)
            FTyped.pop_front();
        const auto key = [target](int k, const QString& t) {
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, t);
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, t);
            QApplication::sendEvent(target, &release);
        };
        for (QChar c : text)
            key(0, QString(c));
        if (answered)
            key(Qt::Key_Return, QStringLiteral("\r"));
        else
            key(Qt::Key_Escape, QString());
    }

    std::deque<QString> FTyped;
    QPointer<QWidget> FLast;
    QTimer FPoll;
};

class NameDialogs : public vimo::app::test::EngineWindowTest {
protected:
    void SetUp() override {
        EngineWindowTest::SetUp();
        InstallSaveSetDialog();
        recording = setUiServices(&qtUi);
        window->Files.DocumentsFolder = utf8ToUtf16(folder.path().string());
        ASSERT_TRUE(driver().newSet({{u"PIT37_23", u"PIT37_23"}}, podatnik()));
    }
    void TearDown() override {
        setUiServices(recording);
        SaveSetDialog() = {};
        EngineWindowTest::TearDown();
    }
    static TSettlementFlags podatnik() {
        TSettlementFlags flags;
        flags.Podatnika = true;
        return flags;
    }
    // A menu command of the window, run as its item runs it.
    void run(const char16_t* name) {
        QAction* action = window->MenuAction(name);
        ASSERT_NE(action, nullptr);
        window->FormulWindowFrame->MenuUpdate(false);
        driver().settle();
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        QApplication::processEvents();
    }

    widgets::QtUiServices qtUi;
    UiServices* recording = nullptr;
};

} // namespace

// The save-name dialog opened with the keyboard on "Zmień folder": the name typed went nowhere
// and Enter saved under the proposed "PIT-37".
TEST_F(NameDialogs, ASetIsSavedUnderTheNameTypedOverTheProposal) {
    const fs::path dir = folder.path();
    const struct {
        const char* road;
        const char16_t* command;
        const char* typed;
        bool staysOnFile; // "Do pliku" saves a copy: the set keeps its file
    } roads[] = {
        {"Zapisz, a new set", u"menu_Save", "Kowalski", false},
        {"Zapisz jako", u"menu_SaveAs", "Kowalski 2016", false},
        {"Do pliku", u"menu_SaveToFile", "Kopia", true},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        const std::u16string before = window->Data().DataFileName();
        const std::u16string proposal =
            before.empty() ? window->MakeFileNameFromSet()
                           : utf8ToUtf16(fs::path(utf16ToUtf8(before)).stem().string());
        const fs::path proposed = dir / (utf16ToUtf8(proposal) + ".VIMO2016NG");
        const bool proposedThere = fs::exists(proposed);
        TKeyedDialogs keys({QString::fromUtf8(r.typed)});
        run(r.command);
        ASSERT_EQ(keys.met.size(), 1u);
        EXPECT_EQ(keys.met[0].dialog, QStringLiteral("Form_ZapisFormularza"));
        EXPECT_TRUE(keys.met[0].nameBoxFocused);
        EXPECT_EQ(keys.met[0].selected.toStdU16String(), proposal);
        const fs::path typed = dir / (std::string(r.typed) + ".VIMO2016NG");
        EXPECT_TRUE(fs::exists(typed));
        EXPECT_EQ(fs::exists(proposed), proposedThere) << "saved under the proposal";
        EXPECT_EQ(window->Data().DataFileName(),
                  r.staysOnFile ? before : utf8ToUtf16(typed.string()));
    }
}

// "Zapisz jako" with a name holding a folder: a folder missing from the documents folder is
// refused in a box naming it, and the dialog comes back with the name to be mended; a folder
// that is there takes the set, and a box names the file in full. The slash never becomes "_"
// ("nie_ma_abc" used to be saved in the documents folder without a word).
TEST_F(NameDialogs, ANameHoldingAFolderSavesThereOrIsRefusedNamingTheFolder) {
    const fs::path dir = fs::canonical(folder.path());
    fs::create_directory(dir / "podatki");
    {
        TKeyedDialogs named({QStringLiteral("Kowalski")});
        run(u"menu_Save");
    }
    TKeyedDialogs keys(
        {QStringLiteral("nie_ma/abc"), QString(), QStringLiteral("podatki/abc"), QString()});
    run(u"menu_SaveAs");
    ASSERT_EQ(keys.met.size(), 4u);
    EXPECT_EQ(keys.met[0].dialog, QStringLiteral("Form_ZapisFormularza"));
    EXPECT_TRUE(keys.met[1].text.contains(QString::fromStdString((dir / "nie_ma").string()) +
                                          QStringLiteral("\n")))
        << keys.met[1].text.toStdString();
    EXPECT_TRUE(keys.met[1].text.contains(QStringLiteral("którego nie ma na dysku")));
    EXPECT_EQ(keys.met[2].dialog, QStringLiteral("Form_ZapisFormularza"));
    EXPECT_EQ(keys.met[2].shown, QStringLiteral("nie_ma/abc"));
    const fs::path saved = dir / "podatki" / "abc.VIMO2016NG";
    EXPECT_EQ(keys.met[3].text.toStdString(),
              "Nazwa pliku wskazuje folder. Zestaw zostanie zapisany w pliku:\n" + saved.string());
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_EQ(window->Data().DataFileName(), utf8ToUtf16(saved.string()));
    EXPECT_FALSE(fs::exists(dir / "nie_ma_abc.VIMO2016NG"));
    EXPECT_FALSE(fs::exists(dir / "nie_ma"));
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("abc - ")))
        << window->windowTitle().toStdString();
}

// The file dialogs of the exports take the name typed over their proposal, and the export
// dialog, kept for the run, opens again with its name selected instead of with the keyboard
// where it was left.
TEST_F(NameDialogs, AnExportIsWrittenUnderTheNameTypedInItsDialogs) {
    const fs::path dir = folder.path();
    const auto writtenAs = [&dir](const std::string& stem) {
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with(stem))
                return true;
        return false;
    };
    const QString pierwsza = QString::fromStdString((dir / "pierwsza.EMF").string());
    docwindow::ExportEMFDialog().SetFileName(utf8ToUtf16((dir / "strona.EMF").string()));
    {
        // The file dialog proposes the last name; the export dialog shows the name typed there.
        TKeyedDialogs keys({QStringLiteral("pierwsza"), QString()});
        run(u"menu_ExportEMF");
        ASSERT_EQ(keys.met.size(), 2u);
        EXPECT_TRUE(keys.met[0].nameBoxFocused) << keys.met[0].dialog.toStdString();
        EXPECT_EQ(keys.met[0].selected.toStdString(), "strona.EMF");
        EXPECT_EQ(keys.met[1].dialog, QStringLiteral("Form_ExportEMF"));
        EXPECT_TRUE(keys.met[1].nameBoxFocused);
        EXPECT_EQ(keys.met[1].selected.toStdString(), pierwsza.toStdString());
        EXPECT_TRUE(writtenAs("pierwsza"));
    }
    {
        // Again, the name typed in the export dialog itself.
        const QString druga = QString::fromStdString((dir / "druga.EMF").string());
        TKeyedDialogs keys({QString(), druga});
        run(u"menu_ExportEMF");
        ASSERT_EQ(keys.met.size(), 2u);
        EXPECT_EQ(keys.met[0].selected.toStdString(), "pierwsza.EMF");
        EXPECT_TRUE(keys.met[1].nameBoxFocused);
        EXPECT_EQ(keys.met[1].selected.toStdString(), pierwsza.toStdString());
        EXPECT_TRUE(writtenAs("druga"));
    }
    {
        // The transfer file's dialog starts in the folder chosen last; then the word that the
        // export was made.
        TKeyedDialogs keys({QStringLiteral("wymiana"), QString()});
        run(u"menu_ExpFormulZOQ");
        ASSERT_EQ(keys.met.size(), 2u);
        EXPECT_TRUE(keys.met[0].nameBoxFocused) << keys.met[0].dialog.toStdString();
        EXPECT_TRUE(fs::exists(dir / "wymiana.PIT"));
    }
}
