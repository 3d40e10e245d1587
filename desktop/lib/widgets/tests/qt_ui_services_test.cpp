#include "desktop/lib/widgets/QtUiServices.h"
#include "desktop/lib/widgets/tests/QtTestMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::widgets;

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

void pressInNextBox(const QString& press, BoxSeen& seen) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, press, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll->stop();
        poll->deleteLater();
        seen.text = box->text();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text().remove(QLatin1Char('&'));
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
