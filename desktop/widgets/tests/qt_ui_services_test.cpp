/*
 * The tests drive QtUiServices through real modal dialogs with nobody at the screen. A call under
 * test blocks until its dialog closes, so a helper has to be armed before the call: it starts a
 * timer that fires inside the dialog's own event loop, notes what is shown and then answers. The
 * notes go into a struct on the test's stack, which must outlive the timer, and the checks read it
 * once the call has returned. The file dialogs run under a fixture that swaps the home and working
 * folders, so the folder they open in is known.
 */
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/QtUiServices.h"
#include "desktop/widgets/tests/QtTestMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace vimo;
using namespace vimo::widgets;

// The filter comes as name|patterns pairs. Qt wants "name (patterns)" with ";;" between entries
// and spaces instead of semicolons, so "Teksty|*.txt;*.dtx" becomes "Teksty (*.txt *.dtx)". A name
// that already carries its pattern in brackets does not get it twice, and a name without a pattern
// gives an empty filter.
TEST(QtUiServicesTest, FiltersAreWrittenTheQtWay) {
    struct Case {
        std::u16string_view filter;
        const char* expected;
    };
    const Case cases[] = {
        {u"Zeznania PIT za 2016 r.|*.VIMO2016NG", "Zeznania PIT za 2016 r. (*.VIMO2016NG)"},
        {u"Definicja formularza|*.ZrDef|Wszystkie pliki|*.*",
         "Definicja formularza (*.ZrDef);;Wszystkie pliki (*.*)"},
        {u"Teksty|*.txt;*.dtx", "Teksty (*.txt *.dtx)"},
        {u"Obrazy (*.png)|*.png", "Obrazy (*.png)"},
        {u"Bez wzorca", ""},
        {u"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(QtFileFilter(c.filter).toStdString(), c.expected);
    }
}

namespace {

// What a person sees in the next message box and the button they press (by its caption).
struct BoxSeen {
    QStringList buttons;
    QString text;
};

// Returns at once; the work happens later, when the modal box runs its event loop. The caption in
// press must match a button exactly once "&" is removed: polling has ended by then, so nothing
// else would close the box.
void pressInNextBox(const QString& press, BoxSeen& seen) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    // press is copied because this function has returned by the time the timer fires; seen is a
    // reference, so the caller's struct must still exist then.
    QObject::connect(poll, &QTimer::timeout, [poll, press, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No message box is up yet, so the next tick, 10 ms later, looks again.
        if (!box)
            return;
        // Stopped before the click, so that one box is answered once. The timer is the sender of
        // the running signal, hence deleteLater rather than a plain delete.
        poll->stop();
        poll->deleteLater();
        seen.text = box->text();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text().remove(QLatin1Char('&'));
        // The order of the buttons depends on the platform's style. Sorting makes the list
        // comparable with the expected ones, which are written in alphabetical order.
        seen.buttons.sort();
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove(QLatin1Char('&')) == press)
                b->click();
    });
    poll->start();
}

} // namespace

// Runs the three question calls with the buttons they offer. The buttons are compared as well as
// the answer, so a box with a wrong set fails even if the pressed caption exists in it.
TEST(QtUiServicesTest, QuestionsOfferPolishButtonsAndAnswerWhatWasPressed) {
    testApp();
    QtUiServices ui;
    using Answer = UiServices::Answer;
    struct Case {
        int kind; // 0 question, 1 questionYesNo, 2 questionYesNoCancel
        const char* press;
        QStringList buttons;
        // One int serves both result types. Answer values are cast the same way on both sides, so
        // the numbers behind the enum do not matter.
        int answer; // bool for kinds 0 and 1, Answer for kind 2
    };
    const QStringList okCancel = {QStringLiteral("Anuluj"), QStringLiteral("OK")};
    const QStringList yesNo = {QStringLiteral("Nie"), QStringLiteral("Tak")};
    const QStringList yesNoCancel = {QStringLiteral("Anuluj"), QStringLiteral("Nie"),
                                     QStringLiteral("Tak")};
    const Case cases[] = {
        {0, "OK", okCancel, 1},
        {0, "Anuluj", okCancel, 0},
        {1, "Tak", yesNo, 1},
        {1, "Nie", yesNo, 0},
        {2, "Tak", yesNoCancel, int(Answer::Yes)},
        {2, "Nie", yesNoCancel, int(Answer::No)},
        {2, "Anuluj", yesNoCancel, int(Answer::Cancel)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.press);
        BoxSeen seen;
        // Must come before the switch: the question calls do not return until the box is closed.
        pressInNextBox(QString::fromUtf8(c.press), seen);
        // Neither false nor true converts to -1, so for kinds 0 and 1 this start value cannot pass
        // for a real answer.
        int answer = -1;
        switch (c.kind) {
        case 0:
            answer = ui.question(u"Pytanie", u"Czy na pewno?");
            break;
        case 1:
            answer = ui.questionYesNo(u"UWAGA!", u"Czy na pewno?");
            break;
        default:
            answer = int(ui.questionYesNoCancel(u"Pytanie", u"Czy zapisać?"));
        }
        EXPECT_EQ(seen.buttons, c.buttons);
        EXPECT_EQ(answer, c.answer);
    }
}

namespace {

// The default button, icon and buttons of the next message box; the box is answered with
// Return, which presses its default button.
struct AskedBox {
    QStringList buttons;
    QString defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Works as pressInNextBox does, but picks the button the box itself holds as default, so the test
// learns both which one that is and what answer it leads to.
void returnInNextBox(AskedBox& seen) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll->stop();
        poll->deleteLater();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text().remove(QLatin1Char('&'));
        seen.buttons.sort();
        seen.icon = box->icon();
        // The default button is clicked directly instead of sending a Return key, which makes the
        // result independent of where the keyboard focus is. A box without a default button would
        // stay open, since the timer has already stopped.
        if (QPushButton* d = box->defaultButton()) {
            seen.defaultButton = d->text().remove(QLatin1Char('&'));
            d->click();
        }
    });
    poll->start();
}

} // namespace

// Because the default button is the one pressed, the answer returned must equal the default answer
// asked for. This checks the way from Answer to button and back in one go; with OkCancel,
// Answer::Yes stands for "OK".
TEST(QtUiServicesTest, AskShowsTheButtonsIconAndDefaultItIsGiven) {
    testApp();
    QtUiServices ui;
    using Answer = UiServices::Answer;
    using Buttons = UiServices::Buttons;
    using Icon = UiServices::Icon;
    struct Case {
        Buttons buttons;
        Answer defaultAnswer;
        Icon icon;
        QStringList shown;
        const char* defaultButton;
        QMessageBox::Icon boxIcon;
    };
    const QStringList okCancel = {QStringLiteral("Anuluj"), QStringLiteral("OK")};
    const QStringList yesNo = {QStringLiteral("Nie"), QStringLiteral("Tak")};
    const QStringList yesNoCancel = {QStringLiteral("Anuluj"), QStringLiteral("Nie"),
                                     QStringLiteral("Tak")};
    const Case cases[] = {
        {Buttons::YesNo, Answer::No, Icon::Question, yesNo, "Nie", QMessageBox::Question},
        {Buttons::YesNo, Answer::Yes, Icon::Warning, yesNo, "Tak", QMessageBox::Warning},
        {Buttons::YesNo, Answer::Yes, Icon::Information, yesNo, "Tak", QMessageBox::Information},
        {Buttons::YesNoCancel, Answer::No, Icon::Question, yesNoCancel, "Nie",
         QMessageBox::Question},
        {Buttons::YesNoCancel, Answer::Cancel, Icon::Question, yesNoCancel, "Anuluj",
         QMessageBox::Question},
        {Buttons::YesNoCancel, Answer::Yes, Icon::Error, yesNoCancel, "Tak", QMessageBox::Critical},
        {Buttons::OkCancel, Answer::Yes, Icon::Information, okCancel, "OK",
         QMessageBox::Information},
        {Buttons::OkCancel, Answer::Cancel, Icon::Warning, okCancel, "Anuluj",
         QMessageBox::Warning},
    };
    for (const Case& c : cases) {
        // Several cases share a default caption, so the trace narrows a failure down without
        // naming a single row.
        SCOPED_TRACE(c.defaultButton);
        AskedBox seen;
        returnInNextBox(seen);
        const Answer answer =
            ui.ask({u"UWAGA!", u"Czy na pewno?", c.buttons, c.defaultAnswer, c.icon});
        EXPECT_EQ(seen.buttons, c.shown);
        EXPECT_EQ(seen.defaultButton.toStdString(), c.defaultButton);
        EXPECT_EQ(seen.icon, c.boxIcon);
        EXPECT_EQ(answer, c.defaultAnswer);
    }
}

// The form without an icon must show the information icon. "OK" has to be the default as well as
// the only button, or the helper would find nothing to click.
TEST(QtUiServicesTest, MessagesShowTheIconTheyAreGivenWithOkOnly) {
    testApp();
    QtUiServices ui;
    using Icon = UiServices::Icon;
    struct Case {
        std::optional<Icon> icon; // none: the two-argument form
        QMessageBox::Icon boxIcon;
    };
    const Case cases[] = {
        {std::nullopt, QMessageBox::Information}, {Icon::Information, QMessageBox::Information},
        {Icon::Warning, QMessageBox::Warning},    {Icon::Error, QMessageBox::Critical},
        {Icon::Question, QMessageBox::Question},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.boxIcon));
        AskedBox seen;
        returnInNextBox(seen);
        if (c.icon)
            ui.message(u"UWAGA!", u"Nie udało się zapisać danych formularzy.", *c.icon);
        else
            ui.message(u"Informacja", u"Import został zakończony!");
        EXPECT_EQ(seen.icon, c.boxIcon);
        EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
        EXPECT_EQ(seen.defaultButton.toStdString(), "OK");
    }
}

namespace {

// The folder and file name the next file dialog opens with, as a person sees them; the
// dialog is then given a file name typed into it and accepted, or cancelled when there is none.
struct DialogSeen {
    QString folder;
    QString name;
};

// An empty type cancels the dialog; other text is taken as the file name, with or without a
// folder. The folder and name are noted first, before anything is typed over them.
void answerNextFileDialog(DialogSeen& seen, const QString& type) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, &seen, type] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        seen.folder = dialog->directory().absolutePath();
        // This is the object name of the name box in Qt's own file dialog. If no such child is
        // found, the name stays empty and the text is handed over through selectFile instead.
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        seen.name = edit ? edit->text() : QString();
        if (type.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typed into the file name box and confirmed, as the dialog's button does.
        if (edit)
            edit->setText(type);
        else
            dialog->selectFile(type);
        // QFileDialog declares accept as protected, so it is called by name through the
        // meta-object. The direct connection runs it here, before the handler returns.
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
    poll->start();
}

// A home folder of its own with a documents folder, and a working folder elsewhere.
class DialogFolders : public ::testing::Test {
protected:
    void SetUp() override {
        testApp();
        ASSERT_TRUE(home.isValid() && work.isValid());
        // The old values are kept before they are overwritten, so that TearDown can put them back
        // for the tests that follow in the same process.
        savedHome = qgetenv("HOME");
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        savedWork = QDir::currentPath();
        // On Linux, Qt finds the documents folder from the home folder and the user directory
        // settings under XDG_CONFIG_HOME. Pointing both into the temporary home keeps the settings
        // of whoever runs the tests out of the result.
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Documents")));
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("PDF")));
        documents = QDir(home.path() + QStringLiteral("/Documents")).absolutePath();
        // The working folder lies outside the temporary home, so a dialog that falls back to it
        // shows a different path from the expected one.
        QDir::setCurrent(work.path());
    }
    void TearDown() override {
        // Leaves the temporary working folder before it is removed, which happens when the
        // fixture's members are destroyed after TearDown.
        QDir::setCurrent(savedWork);
        qputenv("HOME", savedHome);
        // qgetenv gives an empty array for an unset variable, so an empty value is restored by
        // unsetting it.
        if (savedConfig.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfig);
    }
    QTemporaryDir home;
    QTemporaryDir work;
    QString documents;
    QByteArray savedHome;
    QByteArray savedConfig;
    QString savedWork;
};

} // namespace

// The PDF's name is proposed without a folder; "Zapisz" names a documents folder that may not
// exist yet: neither dialog opens in the program's working folder.
TEST_F(DialogFolders, DialogsStartInTheDocumentsFolderThenInTheFolderLastChosen) {
    // The dialogs below depend on their order: the first two are cancelled and the third is
    // accepted, which changes where the fourth starts.
    QtUiServices ui;
    FileDialogRequest pdf;
    pdf.caption = u"Ustal nazwę tworzonego pliku PDF";
    pdf.filter = u"Plik PDF|*.pdf|Wszystkie pliki|*.*";
    pdf.defaultExt = u"PDF";
    pdf.fileName = u"PDF_12-12-2026g09m41";

    DialogSeen first;
    answerNextFileDialog(first, {});
    EXPECT_FALSE(ui.saveFile(pdf));
    EXPECT_EQ(first.folder.toStdString(), documents.toStdString());
    EXPECT_EQ(first.name.toStdString(), "PDF_12-12-2026g09m41");

    // A folder named but missing opens at its nearest existing parent.
    FileDialogRequest missing;
    missing.filter = u"Zeznania PIT za 2016 r.|*.VIMO2016NG";
    // Neither "Vimo" nor "2016" exists, so the dialog has to climb two levels to reach the
    // documents folder.
    missing.initialDir = FromQString(documents + QStringLiteral("/Vimo/2016"));
    DialogSeen second;
    answerNextFileDialog(second, {});
    EXPECT_TRUE(ui.openFiles(missing).empty());
    EXPECT_EQ(second.folder.toStdString(), documents.toStdString());

    // Once a person has chosen a folder, a dialog without one starts there.
    const QString chosen = home.path() + QStringLiteral("/PDF/zeznanie.pdf");
    DialogSeen third;
    // A full path typed into the name box chooses the folder too. The file does not exist, so no
    // question about overwriting comes up.
    answerNextFileDialog(third, chosen);
    const std::optional<std::u16string> written = ui.saveFile(pdf);
    ASSERT_TRUE(written);
    EXPECT_EQ(QFileInfo(ToQString(*written)).absolutePath(), QFileInfo(chosen).absolutePath());

    DialogSeen fourth;
    answerNextFileDialog(fourth, {});
    EXPECT_FALSE(ui.saveFile(pdf));
    // The request is the same one the first dialog got; only the choice made in the third moves
    // the start from the documents folder to "PDF".
    EXPECT_EQ(fourth.folder.toStdString(), QFileInfo(chosen).absolutePath().toStdString());
    EXPECT_NE(fourth.folder, QDir::currentPath());
}

namespace {

// What a person meets in a dialog that takes a name: where the keyboard is when it opens and
// what of the box is selected; the keys are then typed where the keyboard is and Enter pressed.
struct NameBoxSeen {
    QString focusClass;
    QString focusName;
    QString selected;
    QString text;
};

// Unlike answerNextFileDialog, this one sends keys to whatever has the focus and sets no text
// itself, so a dialog that opens with the focus or selection elsewhere gives a wrong result.
void typeIntoNextDialog(NameBoxSeen& seen, const QString& typed) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, &seen, typed] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        // Lets pending events run first, so that the focus and selection are read as they stand
        // once the dialog has settled.
        QApplication::processEvents();
        // The dialog's own focus child is asked for, as it is known even when the window system
        // has not made the dialog the active window.
        QWidget* focus = dialog->focusWidget();
        if (focus) {
            seen.focusClass = QString::fromUtf8(focus->metaObject()->className());
            seen.focusName = focus->objectName();
        }
        if (auto* edit = qobject_cast<QLineEdit*>(focus)) {
            seen.selected = edit->selectedText();
            seen.text = edit->text();
        }
        QWidget* target = focus ? focus : dialog;
        const auto key = [target](int k, const QString& text) {
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
            QApplication::sendEvent(target, &release);
        };
        // Key code 0 with a text is enough for a line edit, which inserts the text of the event; a
        // selection is replaced by the first character.
        for (QChar c : typed)
            key(0, QString(c));
        key(Qt::Key_Return, QStringLiteral("\r"));
    });
    poll->start();
}

} // namespace

// Every dialog of the program that asks a name opens with the keyboard in its name box and the
// proposed name selected: what is typed replaces it and Enter takes the typed name.
TEST_F(DialogFolders, ANameDialogOpensWithTheProposedNameSelectedForTyping) {
    QtUiServices ui;
    FileDialogRequest transfer;
    transfer.caption = u"Zapisz plik wymiany danych";
    transfer.filter = u"Plik wymiany|*.PIT";
    transfer.defaultExt = u"PIT";
    transfer.initialDir = FromQString(documents);
    transfer.fileName = u"PIT-37; Jan Kowalski";
    NameBoxSeen file;
    typeIntoNextDialog(file, QStringLiteral("Nowa nazwa"));
    const std::optional<std::u16string> saved = ui.saveFile(transfer);
    EXPECT_EQ(file.focusClass.toStdString(), "QLineEdit") << file.focusName.toStdString();
    EXPECT_EQ(file.selected.toStdString(), "PIT-37; Jan Kowalski");
    ASSERT_TRUE(saved);
    // The typed name has no extension, so the default one is added: "Nowa nazwa" becomes "Nowa
    // nazwa.PIT". Had the proposed name not been selected, its text would still be part of the
    // result.
    EXPECT_EQ(QFileInfo(ToQString(*saved)).fileName().toStdString(), "Nowa nazwa.PIT");

    NameBoxSeen profile;
    typeIntoNextDialog(profile, QStringLiteral("Mój profil"));
    const std::optional<std::u16string> name =
        ui.inputBox(u"Zapisz profil", u"Nazwa profilu:", u"Profil 1");
    EXPECT_EQ(profile.focusClass.toStdString(), "QLineEdit");
    EXPECT_EQ(profile.selected.toStdString(), "Profil 1");
    ASSERT_TRUE(name);
    EXPECT_EQ(*name, u"Mój profil");
}
