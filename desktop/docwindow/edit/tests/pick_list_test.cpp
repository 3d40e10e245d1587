/*
 * Tests the pick list and the calendar, both as windows handled directly and through the calls
 * that open them modally and return the choice. A modal call blocks, so whenModal is given the
 * person's action beforehand and runs it from the window's own event loop. The search delay is
 * driven by a TTickSource instead of real time, and messages are read from RecordingUiServices.
 * Line numbers returned always refer to the full list, whatever the search has hidden.
 */
#include "desktop/docwindow/edit/UniversalListBox.h"

#include "base/program/UiServices.h"
#include "desktop/widgets/TickTimer.h"

#include "desktop/docwindow/edit/tests/EditTestApp.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace vimo;
using namespace vimo::docwindow;

namespace {

void popupApp() {
    test::editTestApp();
}

// The event carries no text, so this suits command keys such as Return, not typing.
void key(QWidget* w, int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Acts on the modal window once it is shown, and records where it stood.
void whenModal(std::function<void(QWidget*)> act) {
    // Must be called before the call that opens the window: the timer fires once that window runs
    // its event loop. The action is copied, but what it captures by reference has to live until
    // the modal call returns.
    QTimer::singleShot(0, [act] {
        if (QWidget* w = QApplication::activeModalWidget())
            act(w);
    });
}

// The tests expect positions in this list, so the order of the lines matters.
const QStringList streets = {u"Jan Nowak"_qs, u"UL KOWALSKIEGO 5"_qs, u"PL. KOWALA 2"_qs,
                             u"Aleje Jerozolimskie"_qs};

} // namespace

TEST(PickList, TypingNarrowsTheListHalfASecondLaterAndReturnsTheFullListsPosition) {
    popupApp();
    // The clock stands still except for Advance, which makes the half second exact: 499 changes
    // nothing, one more filters.
    widgets::TTickSource clock;
    TForm_UniversalListBox box;
    box.SetStrings(&streets);
    EXPECT_EQ(box.ListBox->count(), 4);
    EXPECT_EQ(box.SelectIndex(), -1);

    box.e_Szukaj->setText(u"ul. Kowal"_qs);
    clock.Advance(499);
    EXPECT_EQ(box.ListBox->count(), 4) << "the list waits for the typing to pause";
    clock.Advance(1);
    // Without case, blanks and points the search is ULKOWAL. It is found in ULKOWALSKIEGO5 but not
    // in PLKOWALA2.
    ASSERT_EQ(box.ListBox->count(), 1);
    EXPECT_EQ(box.ListBox->item(0)->text(), u"UL KOWALSKIEGO 5"_qs);

    // Down is sent to the search box and still selects in the list, so the person need not leave
    // the typing. The line is row 0 of those shown and 1 of all.
    key(box.e_Szukaj, Qt::Key_Down);
    EXPECT_EQ(box.SelectIndex(), 1) << "the position in the full list, not in the shown one";
    EXPECT_EQ(box.SelectString(), u"UL KOWALSKIEGO 5"_qs);
    EXPECT_TRUE(box.e_Szukaj->hasFocus() || !box.isVisible());
    key(box.e_Szukaj, Qt::Key_Return);
    EXPECT_EQ(box.result(), QDialog::Accepted);

    // Nothing left to choose: "Wybierz" closes as a cancel.
    box.e_Szukaj->setText(u"Kraków"_qs);
    clock.Advance(500);
    EXPECT_EQ(box.ListBox->count(), 0);
    // Set to the opposite first, so that the Rejected below can only come from the click.
    box.setResult(QDialog::Accepted);
    box.BitBtn1->click();
    EXPECT_EQ(box.result(), QDialog::Rejected);
    EXPECT_EQ(box.SelectIndex(), -1);
}

TEST(PickList, TheCallsReturnTheChosenLineOrMinusOne) {
    popupApp();
    // With no lines the call returns at once; a window opened here would wait with nobody to close
    // it.
    EXPECT_EQ(SelectFromListAtCursor(u"Ulice"_qs, nullptr), -1);
    QString text = u"old"_qs;
    EXPECT_EQ(SelectStringFromListUnderControl(nullptr, u"Ulice"_qs, nullptr, 2, text), -1);
    EXPECT_TRUE(text.isEmpty());

    QWidget host;
    host.setGeometry(100, 100, 300, 200);
    host.show();
    QString caption;
    whenModal([&](QWidget* w) {
        auto* box = static_cast<TForm_UniversalListBox*>(w);
        caption = box->windowTitle();
        // Nothing is clicked in the list, so the result 2 comes from the preselection.
        box->BitBtn1->click();
    });
    EXPECT_EQ(SelectStringFromListUnderControl(&host, u"Ulice"_qs, &streets, 2, text), 2);
    EXPECT_EQ(text, u"PL. KOWALA 2"_qs);
    EXPECT_EQ(caption, u"Ulice"_qs);

    // Without a control the preselection is not used: nothing is chosen, and "Wybierz" says
    // what to do instead of closing.
    RecordingUiServices ui;
    whenModal([](QWidget* w) {
        auto* box = static_cast<TForm_UniversalListBox*>(w);
        box->BitBtn1->click();
        // The refused click leaves the window open, and without this cancel the modal call would
        // not return.
        if (box->isVisible())
            box->BitBtn2->click();
    });
    EXPECT_EQ(SelectStringFromListUnderControl(nullptr, u"Ulice"_qs, &streets, 2, text), -1);
    EXPECT_TRUE(text.isEmpty());
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_NE(ui.entries[0].text.find(u"Nie zaznaczono żadnej pozycji listy."),
              std::u16string::npos);

    whenModal([](QWidget* w) { static_cast<TForm_UniversalListBox*>(w)->BitBtn2->click(); });
    EXPECT_EQ(SelectFromListUnderControl(&host, u"Ulice"_qs, &streets, 1), -1);
}

// The search leaves one line and the person presses "Wybierz" (or Enter) without clicking it:
// that line is chosen, also when the list has not caught up with the typing yet.
TEST(PickList, TheOnlyLineTheSearchLeavesIsChosenWithoutAClick) {
    popupApp();
    widgets::TTickSource clock;
    RecordingUiServices ui;
    QWidget host;
    host.setGeometry(100, 100, 300, 200);
    host.show();
    const QStringList offices = {u"Urząd Skarbowy w Bochni"_qs, u"Urząd Skarbowy w Bolesławcu"_qs,
                                 u"Urząd Skarbowy Warszawa-Bemowo"_qs};
    // Each typed word fits one office only, and chosen is its position in the full list. The field
    // wait tells whether the half second passes before the button or Enter.
    const struct {
        const char* name;
        QString typed;
        bool wait;
        bool byEnter;
        int chosen;
    } cases[] = {
        {"button after the pause", u"bochni"_qs, true, false, 0},
        {"button at once", u"bemowo"_qs, false, false, 2},
        {"Enter at once", u"bolesław"_qs, false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        whenModal([&](QWidget* w) {
            auto* box = static_cast<TForm_UniversalListBox*>(w);
            for (QChar ch : c.typed) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(box->e_Szukaj, &press);
            }
            // Without the wait the clock has not moved and the list still shows all three lines,
            // so the choice has to apply the typed text itself.
            if (c.wait)
                clock.Advance(500);
            if (c.byEnter)
                key(box->e_Szukaj, Qt::Key_Return);
            else
                box->BitBtn1->click();
            // Ends the modal call when the choice was refused, so that a failure is reported
            // instead of hanging the test.
            if (box->isVisible())
                box->reject();
        });
        QString text;
        EXPECT_EQ(SelectStringFromListUnderControl(&host, u"Urzędy"_qs, &offices, -1, text),
                  c.chosen);
        EXPECT_EQ(text, offices[c.chosen]);
    }
    // The message about nothing being selected must not appear in these cases.
    EXPECT_TRUE(ui.entries.empty());
}

TEST(PickList, UnderAFieldNearTheBottomOfTheScreenItOpensAbove) {
    popupApp();
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect work = screen->availableGeometry();
    QWidget field;
    // Leaves only about 20 pixels below the field, too few for the list.
    field.setGeometry(work.left() + 50, work.bottom() - 40, 120, 20);
    field.show();
    QRect opened;
    whenModal([&](QWidget* w) {
        opened = w->geometry();
        static_cast<TForm_UniversalListBox*>(w)->BitBtn2->click();
    });
    SelectFromListUnderControl(&field, u"Lista"_qs, &streets, -1);
    const QPoint fieldTop = field.mapToGlobal(QPoint(0, 0));
    // The window system may add a pixel of frame; the list stands above the field, not on it.
    EXPECT_LE(opened.bottom(), fieldTop.y() + 1);
    // The top lies more than 200 pixels higher, so the window was really opened upwards.
    EXPECT_LT(opened.top(), fieldTop.y() - 200);
}

TEST(Calendar, TheTwoControlsFollowEachOtherAndTheEditsDateIsChosen) {
    popupApp();
    TForm_Calendar calendar;
    EXPECT_EQ(calendar.windowTitle(), u"Kalendarz"_qs);
    EXPECT_EQ(calendar.e_DateEdit->date(), QDate::currentDate()) << "zero shows today";
    // The date is set from three sides in turn, by SetDate, in the calendar and in the edit, and
    // the other side must follow each time.
    calendar.SetDate(EncodeDate(2016, 2, 3));
    EXPECT_EQ(calendar.Calendar->selectedDate(), QDate(2016, 2, 3));
    calendar.Calendar->setSelectedDate(QDate(2016, 4, 30));
    EXPECT_EQ(calendar.Date(), EncodeDate(2016, 4, 30));
    calendar.e_DateEdit->setDate(QDate(2015, 12, 1));
    EXPECT_EQ(calendar.Calendar->selectedDate(), QDate(2015, 12, 1));

    // Both keys are sent to the edit, and must still end the window from there.
    key(calendar.e_DateEdit, Qt::Key_Escape);
    EXPECT_EQ(calendar.result(), QDialog::Rejected);
    key(calendar.e_DateEdit, Qt::Key_Return);
    EXPECT_EQ(calendar.result(), QDialog::Accepted);
}

TEST(Calendar, UnderAControlGivesTheChosenDateOnOkOnly) {
    popupApp();
    TDateTime date = EncodeDate(2016, 2, 3);
    // Without a control there is nothing to open under, so the call refuses at once.
    EXPECT_FALSE(SelectDateUnderControl(nullptr, date));

    QWidget field;
    field.setGeometry(100, 100, 120, 20);
    field.show();
    whenModal([](QWidget* w) {
        auto* c = static_cast<TForm_Calendar*>(w);
        EXPECT_EQ(c->Date(), EncodeDate(2016, 2, 3));
        c->Calendar->setSelectedDate(QDate(2016, 5, 17));
        c->b_OK->click();
    });
    ASSERT_TRUE(SelectDateUnderControl(&field, date));
    EXPECT_EQ(date, EncodeDate(2016, 5, 17));

    whenModal([](QWidget* w) {
        auto* c = static_cast<TForm_Calendar*>(w);
        // Another day is selected before the cancel, so the unchanged 17 May shows that the
        // caller's date is written on OK only.
        c->Calendar->setSelectedDate(QDate(2016, 6, 1));
        c->b_Cancel->click();
    });
    EXPECT_FALSE(SelectDateUnderControl(&field, date));
    EXPECT_EQ(date, EncodeDate(2016, 5, 17));
}
