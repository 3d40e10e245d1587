/*
 * Checks the Qt message boxes and file filters behind the UiServices calls. A message box blocks
 * its caller until it is answered, so each box test first starts a polling timer and then makes
 * the call; the timer fires inside the box's own event loop, notes what the box shows and clicks a
 * button. The call then returns, and the test compares the notes and the answer with its table.
 * The filter test needs no box and only compares strings.
 */
#include "desktop/lib/widgets/QtUiServices.h"
#include "desktop/lib/widgets/tests/QtTestMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace vimo;
using namespace vimo::widgets;

// The input is caption and pattern in turn, parted by "|". Qt wants the patterns in brackets after
// the caption, blanks instead of ";" between them and ";;" between filters. A caption that already
// ends with its pattern in brackets does not get it twice, and a caption without a pattern gives
// an empty filter.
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
    // Captions without their "&" shortcut marks, in sorted order.
    QStringList buttons;
    QString text;
};

// Must be called before the box is opened, since the opening call does not return until the box is
// closed. The timer keeps a reference to seen, so seen has to live until then. The caption in
// press must match a button, or nothing is clicked and the box stays open.
void pressInNextBox(const QString& press, BoxSeen& seen) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, press, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The box is not up yet, or another kind of window is active; the next tick looks again.
        if (!box)
            return;
        // Stopped first, so that no further tick handles the same box. deleteLater is used because
        // this function object belongs to the timer's connection and is still running.
        poll->stop();
        poll->deleteLater();
        seen.text = box->text();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text().remove(QLatin1Char('&'));
        // The order of buttons in a box depends on the platform's style, so only a sorted list can
        // be compared.
        seen.buttons.sort();
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove(QLatin1Char('&')) == press)
                b->click();
    });
    poll->start();
}

} // namespace

TEST(QtUiServicesTest, QuestionsOfferPolishButtonsAndAnswerWhatWasPressed) {
    testApp();
    QtUiServices ui;
    using Answer = UiServices::Answer;
    struct Case {
        int kind; // 0 question, 1 questionYesNo, 2 questionYesNoCancel
        const char* press;
        QStringList buttons;
        int answer; // bool for kinds 0 and 1, Answer for kind 2
    };
    // Written in sorted order, to match the lists that the helper collects.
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
        pressInNextBox(QString::fromUtf8(c.press), seen);
        // No yes-or-no answer converts to -1, so a leftover start value cannot pass as one.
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

// Polls like pressInNextBox, under the same rules for call order and the life of seen, but picks
// the button by its default role instead of its caption.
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
        // The default button is clicked directly, with no key event. A box without a default
        // button gets no click and stays open.
        if (QPushButton* d = box->defaultButton()) {
            seen.defaultButton = d->text().remove(QLatin1Char('&'));
            d->click();
        }
    });
    poll->start();
}

} // namespace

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
    // In an OkCancel box the OK button stands for Answer::Yes, so Yes as the default there expects
    // "OK".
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
        SCOPED_TRACE(c.defaultButton);
        AskedBox seen;
        returnInNextBox(seen);
        const Answer answer =
            ui.ask({u"UWAGA!", u"Czy na pewno?", c.buttons, c.defaultAnswer, c.icon});
        EXPECT_EQ(seen.buttons, c.shown);
        EXPECT_EQ(seen.defaultButton.toStdString(), c.defaultButton);
        EXPECT_EQ(seen.icon, c.boxIcon);
        // The default button was the one clicked, so the answer must be the default asked for.
        // This checks both directions: from answer to button and from button back to answer.
        EXPECT_EQ(answer, c.defaultAnswer);
    }
}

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
        // A message has only its OK button, which must also be the default, or the helper would
        // have nothing to click.
        returnInNextBox(seen);
        // The form without an icon must show the same icon as an explicit Information.
        if (c.icon)
            ui.message(u"UWAGA!", u"Nie udało się zapisać danych formularzy.", *c.icon);
        else
            ui.message(u"Informacja", u"Import został zakończony!");
        EXPECT_EQ(seen.icon, c.boxIcon);
        EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
        EXPECT_EQ(seen.defaultButton.toStdString(), "OK");
    }
}
