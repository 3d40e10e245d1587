/*
 * Checks how a TUniversalForm lifts a child widget out of its home window into a form of its own
 * and puts it back. Activating the host moves the child under the form, with its size and place
 * taken from the child or from stored values; deactivating the host or closing the form returns
 * the child to its parent, layout slot and visibility. The tests share one fixture and drive the
 * host through SetActive, and the last one follows key presses from the form to the home window.
 */
#include "QtTestMain.h"
#include "desktop/widgets/UniversalForm.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace vimo::widgets;

namespace {

// Members are destroyed in reverse order, so the host goes while the home window still exists.
struct FloatingHost : AppInit, ::testing::Test {
    FloatingHost() {
        home.resize(400, 300);
        child = new QWidget(&home);
        child->setGeometry(10, 20, 120, 60);
        host.SetChildControl(child);
        host.SetParent(&home);
        host.SetUsePosition(true);
    }
    QWidget home;
    QWidget* child;
    TUniversalForm host;
};

} // namespace

TEST_F(FloatingHost, OpensFittedToTheChildAtTheStoredPlace) {
    host.SetFormLeft(30);
    host.SetFormTop(40);
    host.SetActive(true);
    ASSERT_NE(host.Form(), nullptr);
    EXPECT_EQ(child->parentWidget(), host.Form());
    EXPECT_EQ(host.Form()->pos(), QPoint(30, 40));
    EXPECT_EQ(host.Form()->size(), QSize(120, 60));
    // The rectangle holds the child's place in its home, with edges one past the last pixel: 10 +
    // 120 = 130 and 20 + 60 = 80, where QRect::right() would give 129.
    EXPECT_EQ(host.BoundRectOrg.Right, 130);
    EXPECT_EQ(host.BoundRectOrg.Bottom, 80);
}

TEST_F(FloatingHost, ASmallStoredSizeStillGivesTheChildItsMinimum) {
    child->setMinimumSize(150, 70);
    host.SetFormWidth(50);
    host.SetFormHeight(20);
    host.SetActive(true);
    EXPECT_EQ(host.Form()->size(), QSize(150, 70));
    EXPECT_EQ(child->size(), QSize(150, 70));
}

TEST_F(FloatingHost, StaysOnTheScreen) {
    // Only the size is used, so the expected places assume a primary screen that starts at 0,0. A
    // top of height - 10 with a form 60 high runs 50 pixels over and is pulled up to height - 60.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    struct Case {
        int left, top;
        QPoint expected;
    } cases[] = {
        {30, screen.height() - 10, {30, screen.height() - 60}},
        {-25, 15, {0, 15}},
        {screen.width() - 5, -3, {screen.width() - 120, 0}},
    };
    for (const Case& c : cases) {
        host.SetFormLeft(c.left);
        host.SetFormTop(c.top);
        host.SetActive(true);
        EXPECT_EQ(host.Form()->pos(), c.expected) << c.left << "," << c.top;
        // Closing here makes the next round open again from its own stored place.
        host.SetActive(false);
    }
}

TEST_F(FloatingHost, AChildOfANestedRowGoesBackIntoThatRow) {
    auto* rows = new QVBoxLayout(&home);
    auto* top = new QHBoxLayout;
    auto* bottom = new QHBoxLayout;
    rows->addLayout(top);
    rows->addLayout(bottom);
    top->addWidget(new QWidget(&home));
    bottom->addWidget(new QWidget(&home));
    bottom->addWidget(child);
    bottom->addStretch(1);
    host.SetActive(true);
    EXPECT_EQ(bottom->indexOf(child), -1);
    host.SetActive(false);
    EXPECT_EQ(child->parentWidget(), &home);
    // The row belongs to a layout nested in the home's own, so looking only at the top-level
    // layout would not find the child's slot, index 1 between the plain widget and the stretch.
    EXPECT_EQ(bottom->indexOf(child), 1);
    EXPECT_EQ(rows->indexOf(child), -1);
    EXPECT_EQ(top->indexOf(child), -1);
}

TEST_F(FloatingHost, ClosingGivesTheChildBackWithItsPlaceAndVisibility) {
    auto* layout = new QVBoxLayout(&home);
    auto* before = new QWidget;
    auto* after = new QWidget;
    layout->addWidget(before);
    layout->addWidget(child);
    layout->addWidget(after);
    child->hide();
    int destroyed = 0;
    host.OnDestroyForm = [&](TUniversalForm*) { ++destroyed; };
    host.SetActive(true);
    EXPECT_EQ(layout->indexOf(child), -1);
    EXPECT_TRUE(host.Form()->close());
    EXPECT_FALSE(host.Active());
    EXPECT_EQ(host.Form(), nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(child->parentWidget(), &home);
    EXPECT_EQ(layout->indexOf(child), 1);
    // The home window is never shown, so isVisible() would be false either way; isHidden() tells
    // whether the child itself was hidden.
    EXPECT_TRUE(child->isHidden());

    // Another child for an active host: the old one goes home, the new one into a window.
    child->show();
    host.SetActive(true);
    auto* other = new QWidget(&home);
    other->resize(80, 30);
    host.SetChildControl(other);
    EXPECT_EQ(child->parentWidget(), &home);
    EXPECT_FALSE(child->isHidden());
    ASSERT_NE(host.Form(), nullptr);
    EXPECT_EQ(other->parentWidget(), host.Form());
    host.SetActive(false);
    EXPECT_EQ(other->parentWidget(), &home);
}

namespace {

// Records the keys that reach a widget.
struct KeyRecorder : QObject {
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            keys.emplace_back(k->key(), k->modifiers());
        }
        // False lets the event go on to the widget, so recording does not alter its delivery.
        return false;
    }
};

} // namespace

TEST_F(FloatingHost, AltKeysOfTheFloatingWindowReachTheOwnerWindow) {
    host.SetActive(true);
    ASSERT_NE(host.Form(), nullptr);
    KeyRecorder recorder;
    home.installEventFilter(&recorder);
    const auto press = [&](int key, Qt::KeyboardModifiers mods) {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        // sendEvent delivers before it returns, so the event can live on the stack and the
        // recorder is up to date after each press.
        QApplication::sendEvent(host.Form(), &e);
    };
    press(Qt::Key_P, Qt::AltModifier);
    press(Qt::Key_Alt, Qt::AltModifier);
    press(Qt::Key_P, Qt::NoModifier);
    press(Qt::Key_Escape, Qt::NoModifier);
    ASSERT_EQ(recorder.keys.size(), 2u) << "only Alt and the keys held with it go on";
    EXPECT_EQ(recorder.keys[0].first, Qt::Key_P);
    EXPECT_EQ(recorder.keys[0].second, Qt::AltModifier);
    EXPECT_EQ(recorder.keys[1].first, Qt::Key_Alt);

    // A window embedded in its parent hands its keys up by itself: nothing is sent twice.
    host.SetActive(false);
    host.Popup = false;
    host.SetActive(true);
    ASSERT_NE(host.Form(), nullptr);
    ASSERT_FALSE(host.Form()->isWindow());
    recorder.keys.clear();
    press(Qt::Key_P, Qt::AltModifier);
    // Qt passes an unaccepted key from a non-window widget to its parent; forwarding it as well
    // would record two.
    EXPECT_EQ(recorder.keys.size(), 1u);
    host.SetActive(false);
}
