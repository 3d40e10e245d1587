// An import opened and given up leaves the open set calculating: every import command of the
// tax-return window is run over a typed PIT-37, each window it opens is cancelled as a person
// does ("Anuluj" in the file dialog, then in the import window, or "Nie" to its question), and
// the amount typed afterwards must give the figures it gives in a set nobody imported into.

#include "desktop/app/imports/WindowImports.h"
#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/widgets/QtText.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>

using namespace vimo;
using namespace vimo::app;

namespace {

// Clicks "Anuluj" (or "Zamknij") of every modal window that comes up while it lives, the way a
// person does: a press and a release of the left button in the middle of the button.
class TCancelEveryWindow {
public:
    TCancelEveryWindow() {
        FTimer.setInterval(20);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            for (QPushButton* b : modal->findChildren<QPushButton*>()) {
                if ((b->text() != QStringLiteral("Anuluj") &&
                     b->text() != QStringLiteral("Zamknij")) ||
                    !b->isVisible())
                    continue;
                Cancelled.push_back(FromQString(modal->windowTitle()));
                const QPoint at = b->rect().center();
                QMouseEvent press(QEvent::MouseButtonPress, at, b->mapToGlobal(at), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(b, &press);
                QMouseEvent release(QEvent::MouseButtonRelease, at, b->mapToGlobal(at),
                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(b, &release);
                return;
            }
        });
        FTimer.start();
    }
    std::vector<std::u16string> Cancelled;

private:
    QTimer FTimer;
};

class CancelledImport : public app::test::EngineWindowTest {
protected:
    void beforeWindow() override { InstallPITWindow(); }

    // Every amount and text the return shows, by position.
    std::map<std::u16string, std::u16string> shown() {
        std::map<std::u16string, std::u16string> out;
        formdoc::TFormulData* d =
            window->FormulWindowFrame->FormulDataList.DataByAlias(u"PIT37_23");
        for (int32_t i = 0; d && i < d->FieldList.Count(); ++i) {
            formdoc::TFormulField* f = d->FieldList.FormulField(i);
            out[f->Symbol() + u"/" + f->SubSymbol()] = f->ValueText();
        }
        return out;
    }
};

// The positions whose values differ, "symbol: shown / expected" a line.
std::string differences(const std::map<std::u16string, std::u16string>& shown,
                        const std::map<std::u16string, std::u16string>& expected) {
    std::string out;
    for (const auto& [symbol, value] : expected) {
        const auto at = shown.find(symbol);
        const std::u16string now = at == shown.end() ? u"<none>" : at->second;
        if (now != value)
            out +=
                utf16ToUtf8(symbol) + ": " + utf16ToUtf8(now) + " / " + utf16ToUtf8(value) + "\n";
    }
    return out;
}

} // namespace

TEST_F(CancelledImport, EveryImportCommandGivenUpLeavesTheSetCalculating) {
    app::test::TWindowDriver drive(*window, ticks);
    ASSERT_TRUE(drive.newSet({{u"PIT37_23", u"PIT37_23"}}, {.Podatnika = true}));
    ASSERT_TRUE(drive.enter(u"PIT37_23", u"37", QStringLiteral("60000")));
    ASSERT_TRUE(drive.enter(u"PIT37_23", u"41", QStringLiteral("6400")));
    const auto withAdvances = shown();
    ASSERT_TRUE(drive.enter(u"PIT37_23", u"41", QStringLiteral("6000")));
    const auto before = shown();
    ASSERT_NE(before, withAdvances);

    TWindowImports& imports = *window->Imports();
    // The accounting-office program counts as found, so that its import windows open.
    imports.EnsureGravetFolder = [] { return true; };
    // Each command with the number of its windows given up (the file dialogs aside): the
    // TaxPro/Puzzle import finds no exported data and says so, the pre-filled return finds no
    // importer library here.
    const struct {
        const char16_t* action;
        size_t windows;
    } commands[] = {{u"menu_ImportNew", 1},  {u"menu_ImpFormulZOQ", 2},
                    {u"m_ImportVimoGV", 1},  {u"m_ImportPuzzle", 0},
                    {u"m_ImportPIT5zGV", 1}, {u"menu_ImportPFR_PIT37", 0}};
    for (const auto& c : commands) {
        SCOPED_TRACE(utf16ToUtf8(c.action));
        QAction* command = window->FormulWindowFrame->findChild<QAction*>(ToQString(c.action));
        ASSERT_NE(command, nullptr);
        {
            // File dialogs are cancelled, questions answered "Nie", windows closed by "Anuluj".
            RecordingUiServices ui;
            // "Nie" to saving the changed set first.
            ui.choices = {UiServices::Answer::No};
            TCancelEveryWindow cancel;
            command->trigger();
            QApplication::processEvents();
            EXPECT_EQ(cancel.Cancelled.size(), c.windows);
        }
        // The window manager gives the activation back to the window when its modal one went.
        QApplication::setActiveWindow(window);
        EXPECT_EQ(differences(shown(), before), "");
        EXPECT_EQ(window->FormulWindowFrame->FormulDataList.Count(), 1);

        ASSERT_TRUE(drive.enter(u"PIT37_23", u"41", QStringLiteral("6400")));
        EXPECT_EQ(differences(shown(), withAdvances), "");
        const std::u16string messages = app::test::AllMessagesOf(*drive.document(u"PIT37_23"));
        EXPECT_EQ(messages.find(u"niezgodna z obliczoną"), std::u16string::npos)
            << utf16ToUtf8(messages);
        ASSERT_TRUE(drive.enter(u"PIT37_23", u"41", QStringLiteral("6000")));
        EXPECT_EQ(differences(shown(), before), "");
    }
}
