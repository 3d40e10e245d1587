// Qt's own dialogs speak Polish once the program has loaded Qt's translation at start-up, and
// the question on closing a window with unsaved changes offers "Tak", "Nie" and "Anuluj".

#include "base/resources/ResourceMan.h"
#include "desktop/app/screen/QtTranslations.h"
#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/widgets/QtUiServices.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::app;

namespace {

// Takes the translation out again, so that other tests of the program see Qt as it was.
struct PolishQtTexts {
    PolishQtTexts() { loaded = InstallQtPolishTranslations(*qApp); }
    // Finds the translator by its object name among the children of qApp, so nothing happens when
    // none was installed. It is taken out of the application before it is deleted.
    ~PolishQtTexts() {
        if (auto* t = qApp->findChild<QTranslator*>(QStringLiteral("vimoQtPolish"))) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
    // ASSERT_TRUE cannot be used in a constructor, so the result is kept here for the test to
    // check.
    bool loaded = false;
};

} // namespace

TEST(QtPolishTexts, StandardButtonsAndTheFileDialogSpeakPolish) {
    // Has to come before the struct below, whose constructor dereferences qApp.
    docwindow::test::testApp();
    PolishQtTexts polish;
    ASSERT_TRUE(polish.loaded) << "qtbase_pl from qt6-translations-l10n";
    // The repeated call must return true again and still leave a single translator under qApp,
    // which the next line counts.
    EXPECT_TRUE(InstallQtPolishTranslations(*qApp)) << "a second call keeps the one loaded";
    EXPECT_EQ(qApp->findChildren<QTranslator*>(QStringLiteral("vimoQtPolish")).size(), 1);

    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                             QDialogButtonBox::No | QDialogButtonBox::Close);
    const struct {
        QDialogButtonBox::StandardButton button;
        const char* text;
    } cases[] = {{QDialogButtonBox::Cancel, "Anuluj"},
                 {QDialogButtonBox::Yes, "Tak"},
                 {QDialogButtonBox::No, "Nie"},
                 {QDialogButtonBox::Close, "Zamknij"}};
    // The mnemonic mark is dropped before comparing, so a button reading "&Tak" matches "Tak".
    for (const auto& c : cases)
        EXPECT_EQ(buttons.button(c.button)->text().remove(QLatin1Char('&')),
                  QString::fromUtf8(c.text));

    // The folder dialog drawn by Qt itself, as on a desktop without a dialog service.
    QFileDialog folders(nullptr, QStringLiteral("Wybierz folder"));
    // The label looked up below belongs to Qt's own dialog; a native one would not have it.
    folders.setOption(QFileDialog::DontUseNativeDialog);
    folders.setFileMode(QFileDialog::Directory);
    auto* lookIn = folders.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    // Rules out the English wording only, so a reworded Polish label still passes.
    EXPECT_FALSE(lookIn->text().contains(QStringLiteral("Look in")))
        << lookIn->text().toStdString();
}

class ClosingQuestion : public vimo::app::test::EngineWindowTest {};

TEST_F(ClosingQuestion, UnsavedChangesOfferTakNieAnulujAndNieClosesWithoutSaving) {
    window->LoadFormul(
        utf8ToUtf16(std::string(VIMO_RESOURCES_DIR) + "/samples/PIT37_przyklad.VIMO2016NG"));
    QApplication::processEvents();
    ASSERT_GT(window->FormulDataList().Count(), 0);
    ASSERT_FALSE(window->ReadOnly());
    widgets::QtUiServices dialogs;
    // dialogs is a local object, so the previous services must be back before the test returns.
    // The ASSERT checks, which return early, all stand above this line; below it only EXPECT is
    // used.
    UiServices* previous = setUiServices(&dialogs);
    window->Data().SetModified(true);

    // A person reads the box, then presses what the case says.
    for (const char* press : {"Anuluj", "Nie"}) {
        SCOPED_TRACE(press);
        QStringList seen;
        // CloseQuery blocks while its box is open, so the answer has to come from a timer started
        // beforehand.
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [poll, press, &seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Stopped before the click, so that one box gets one answer; deleteLater because the
            // timer is still emitting its signal.
            poll->stop();
            poll->deleteLater();
            for (QAbstractButton* b : box->buttons())
                seen << b->text().remove(QLatin1Char('&'));
            // Button order differs between platforms, so the texts are sorted to compare as
            // Anuluj, Nie, Tak.
            seen.sort();
            for (QAbstractButton* b : box->buttons())
                if (b->text().remove(QLatin1Char('&')) == QString::fromUtf8(press))
                    b->click();
        });
        poll->start();
        const bool closed = window->FormulWindowFrame->CloseQuery();
        EXPECT_EQ(seen, (QStringList{QStringLiteral("Anuluj"), QStringLiteral("Nie"),
                                     QStringLiteral("Tak")}));
        // "Anuluj" gives false and leaves the set modified; "Nie" gives true and clears the flag.
        EXPECT_EQ(closed, std::string_view(press) == "Nie");
        EXPECT_EQ(window->Data().Modified(), std::string_view(press) != "Nie");
        // Each round has to start from unsaved changes, whatever the last answer did to the flag.
        window->Data().SetModified(true);
    }
    setUiServices(previous);
}
