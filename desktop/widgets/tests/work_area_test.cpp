// Windows shown whole on a small screen: the test platform's screen (800 pixels wide offscreen)
// is smaller than the windows the program makes or stores.

#include "desktop/widgets/BalloonHint.h"
#include "desktop/widgets/WorkArea.h"
#include "desktop/widgets/ZOQForm.h"
#include "desktop/widgets/tests/QtTestMain.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QRect>
#include <QScreen>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace vimo::widgets;

namespace {

std::string text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

class WorkAreaTest : public ::testing::Test, public AppInit {
protected:
    WorkAreaTest() {
        InstallWorkAreaFit(testApp());
        work = QGuiApplication::primaryScreen()->availableGeometry();
    }
    QRect work;
};

// Whatever kind of window, first shown larger than the screen or off it, it shows whole; one that
// fits keeps its place and size.
TEST_F(WorkAreaTest, EveryWindowIsShownWholeAtItsFirstShow) {
    ASSERT_LT(work.width(), 1000);
    ASSERT_LT(work.height(), 1000);
    struct Case {
        const char* what;
        std::function<QWidget*()> make;
        QRect placed;
        bool keeps; // place and size
    };
    const Case cases[] = {
        {"a window of 1000 x 750",
         [] { return new QWidget(nullptr, Qt::Window); },
         {0, 0, 1000, 750},
         false},
        {"a dialog off the screen", [] { return new QDialog; }, {600, 700, 300, 200}, false},
        {"a tool window higher than the screen",
         [] { return new QWidget(nullptr, Qt::Tool); },
         {10, 10, 200, 900},
         false},
        {"the program's own dialog", [] { return new TZOQForm; }, {-50, 100, 1200, 300}, false},
        {"a dialog that fits", [] { return new QDialog; }, {100, 100, 300, 200}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QWidget> w(c.make());
        w->setGeometry(c.placed);
        w->show();
        QApplication::processEvents();
        EXPECT_TRUE(work.contains(w->frameGeometry())) << text(w->frameGeometry());
        if (c.keeps) {
            EXPECT_EQ(w->geometry(), c.placed);
        }
    }
}

// A window manager frames a window after it is shown: a window as high as the work area, fitted
// then without its title bar, is fitted again once the frame is known, and shows whole.
TEST_F(WorkAreaTest, AWindowFramedAfterItsFirstShowIsFittedAgain) {
    QWidget window(nullptr, Qt::Window);
    window.setGeometry(0, 0, 1000, 750);
    window.show();
    QApplication::processEvents();
    // What the window manager's frame does to a window fitted without it: its client area as
    // large as the work area, its frame running past it.
    window.setProperty(kAwaitingFrameProperty, true);
    window.setGeometry(work);
    QApplication::processEvents();
    ASSERT_NE(window.frameGeometry().size(), window.size()) << "the test's screen gives no frame";
    EXPECT_TRUE(work.contains(window.frameGeometry())) << text(window.frameGeometry());
    // Once fitted with its frame, the window's later places are the person's.
    window.setGeometry(work.adjusted(0, 0, 0, 40));
    QApplication::processEvents();
    EXPECT_EQ(window.geometry(), work.adjusted(0, 0, 0, 40));
}

// A hint balloon beside a control at an edge of the screen is shown wholly on it, in each of its
// placements.
TEST_F(WorkAreaTest, AHintBalloonBesideAControlAtTheEdgeStaysOnTheScreen) {
    QWidget window(nullptr, Qt::Window);
    window.setGeometry(work);
    const struct {
        const char* what;
        QRect control;
        TBalloonHint::Placement placement;
    } cases[] = {
        {"up right of a box at the right edge",
         {work.width() - 60, 40, 60, 20},
         TBalloonHint::Placement::UpRight},
        {"up right of a box at the top", {300, 0, 60, 20}, TBalloonHint::Placement::UpRight},
        {"down left of a box at the left edge",
         {0, 200, 60, 20},
         TBalloonHint::Placement::DownLeft},
        {"down left of a box at the bottom",
         {300, work.height() - 20, 60, 20},
         TBalloonHint::Placement::DownLeft},
    };
    window.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget box(&window);
        box.setGeometry(c.control);
        box.show();
        QApplication::processEvents();
        TBalloonHint balloon(c.placement, false, &window);
        balloon.ShowHint(&box, u"Należności ze stosunku pracy, służbowego i spółdzielczego",
                         u"Poz. 44");
        EXPECT_TRUE(work.contains(balloon.geometry())) << text(balloon.geometry());
        balloon.CancelHint();
    }
}

// Placed by the person afterwards, a window stays where it was put; a pop-up menu and a window
// shown maximised are not the fit's.
TEST_F(WorkAreaTest, LaterPlacesAndPopUpsAreLeftAlone) {
    QWidget window(nullptr, Qt::Window);
    window.setGeometry(0, 0, 300, 200);
    window.show();
    QApplication::processEvents();
    window.setGeometry(700, 500, 300, 200);
    window.hide();
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.geometry(), QRect(700, 500, 300, 200));

    QMenu menu;
    for (int i = 0; i < 3; ++i)
        menu.addAction(QStringLiteral("Pozycja"));
    menu.popup(QPoint(work.right() - 5, work.bottom() - 5));
    QApplication::processEvents();
    EXPECT_EQ(menu.size(), menu.sizeHint());
    menu.close();
}

} // namespace
