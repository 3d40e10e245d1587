/*
 * Drives the manager that restores the places and visibility of tool bars in an area and offers
 * the bars in a menu. A window is built with its designed places, then gets the settings, and the
 * stored layout is applied only when the manager is made active. Several windows sharing one
 * settings object act as successive starts of a program: what one run leaves there, the next one
 * reads.
 */
#include "QtTestMain.h"
#include "base/settings/ApliParams.h"
#include "desktop/widgets/ControlBarManager.h"
#include "desktop/widgets/ZOQToolBar.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::widgets;

namespace {

constexpr char16_t kSection[] = u"ToolBars\\";

// A window with an area of two tool bars at their designed places.
struct Window {
    Window() {
        form.resize(600, 200);
        bar = new TControlBar(&form);
        bar->setGeometry(0, 0, 600, 60);
        tb1 = new TZOQToolBar(bar);
        // The object names matter: the settings keys (tb_One_L) and the names of the hosts
        // (uf_tb_One) are built from them.
        tb1->setObjectName(QStringLiteral("tb_One"));
        tb1->setWindowTitle(QStringLiteral("Pierwszy"));
        tb1->addAction(QStringLiteral("a"));
        tb1->setGeometry(0, 2, 150, 26);
        tb2 = new TZOQToolBar(bar);
        tb2->setObjectName(QStringLiteral("tb_Two"));
        tb2->setWindowTitle(QStringLiteral("Drugi"));
        tb2->addAction(QStringLiteral("b"));
        tb2->setGeometry(160, 2, 120, 26);
        manager.ParentForm = &form;
        manager.SetParentMenu(&menu);
        manager.Caption = u"Paski";
    }
    // Hands over the settings and section before the area. The menu entries exist from here on,
    // without waiting for SetActive. The manager keeps a pointer, so params must outlive the
    // window.
    void attach(TApliParams& params) {
        manager.ApliParams = &params;
        manager.SectionName = kSection;
        manager.SetControlBar(bar);
    }
    // Members go in reverse order: the manager is destroyed first, while the menu and the form
    // still exist. The area and its bars are raw pointers because their Qt parents delete them.
    QWidget form;
    TControlBar* bar;
    TZOQToolBar* tb1;
    TZOQToolBar* tb2;
    QMenu menu;
    TControlBarManager manager;
};

struct ToolBars : AppInit, ::testing::Test {
    TApliParams params;
    // Writes a value as if an earlier run had saved it. The key is an object name with a suffix,
    // such as _L for the x place, _V for visibility and _A for whether the area floats.
    void store(std::u16string_view key, std::u16string_view value) {
        params.SetValues(kSection, key, value);
    }
};

} // namespace

TEST_F(ToolBars, FirstStartKeepsTheDesignedLayoutAndMenu) {
    Window w;
    w.attach(params);
    const QRect one = w.tb1->geometry(), two = w.tb2->geometry();
    w.manager.SetActive(true);
    // True although nothing was stored; a start that skips the stored layout on request leaves it
    // false.
    EXPECT_TRUE(w.manager.ParamLoaded);
    EXPECT_EQ(w.tb1->pos(), one.topLeft());
    EXPECT_EQ(w.tb2->pos(), two.topLeft());
    // One host for each of the two tool bars, then one for the area itself, which other tests
    // reach with back().
    ASSERT_EQ(w.manager.Hosts().size(), 3u);
    for (const auto& uf : w.manager.Hosts())
        EXPECT_FALSE(uf->Active());
    EXPECT_EQ(w.manager.Hosts()[0]->objectName(), QStringLiteral("uf_tb_One"));
    EXPECT_EQ(w.manager.Hosts()[2]->objectName(), QStringLiteral("uf_ControlBar"));

    QStringList captions;
    for (QAction* a : w.menu.actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // The position of each entry counts: the entry that floats the area is number 3, and the test
    // of the floating area takes it by that index.
    EXPECT_EQ(captions, (QStringList{"Pierwszy", "Drugi", "-", QString::fromUtf8("W osobnym oknie"),
                                     "-", QString::fromUtf8("Przywróć ustawienia standardowe")}));
    // Unchecking a tool bar's entry hides it.
    EXPECT_TRUE(w.menu.actions()[1]->isChecked());
    w.menu.actions()[1]->trigger();
    EXPECT_TRUE(w.tb2->isHidden());
}

TEST_F(ToolBars, TheAreasOwnMenuCarriesTheSameEntries) {
    Window w;
    QMenu popup;
    w.bar->PopupMenu = &popup;
    w.attach(params);
    // The lists hold pointers, so equality means that both menus carry the very same QAction
    // objects.
    EXPECT_EQ(popup.actions(), w.menu.actions());
    // Its twin of a tool bar's entry hides the bar, and the menu's entry follows.
    popup.actions()[0]->trigger();
    EXPECT_TRUE(w.tb1->isHidden());
    EXPECT_FALSE(w.menu.actions()[0]->isChecked());
    // Another area takes the entries away with it.
    w.manager.SetControlBar(nullptr);
    EXPECT_TRUE(popup.actions().isEmpty());
    EXPECT_TRUE(w.menu.actions().isEmpty());
}

TEST_F(ToolBars, RestoreStandardSkipsTheStoredLayoutOnce) {
    store(u"tb_One_L", u"300");
    {
        Window w;
        w.attach(params);
        // The click only records the request as "1"; the stored 300 stays in the settings.
        w.manager.RestoreItem()->trigger();
        EXPECT_EQ(params.GetValues(kSection, u"RestoreSTD"), std::u16string(u"1"));
    }
    Window second;
    second.attach(params);
    // Activation uses up the request: the bar keeps its designed x of 0 and the flag goes back to
    // "0".
    second.manager.SetActive(true);
    EXPECT_EQ(second.tb1->x(), 0);
    EXPECT_FALSE(second.manager.ParamLoaded);
    EXPECT_EQ(params.GetValues(kSection, u"RestoreSTD"), std::u16string(u"0"));
    // With the flag at "0" again, the untouched 300 is applied.
    Window third;
    third.attach(params);
    third.manager.SetActive(true);
    EXPECT_EQ(third.tb1->x(), 300);
}

TEST_F(ToolBars, AnAreaWithALayoutKeepsItsPlacesAndGetsBackOnlyVisibility) {
    QWidget form;
    auto* area = new QWidget(&form);
    area->setObjectName(QStringLiteral("Area"));
    auto* layout = new QVBoxLayout(area);
    auto* one = new QToolBar(area);
    one->setObjectName(QStringLiteral("tb_One"));
    one->addAction(QStringLiteral("a"));
    auto* two = new QToolBar(area);
    two->setObjectName(QStringLiteral("tb_Two"));
    two->addAction(QStringLiteral("b"));
    layout->addWidget(one);
    layout->addWidget(two);
    // Here a layout places the bars, so the stored x and _H must have no effect on them; only the
    // _V of the second bar may work.
    store(u"tb_One_L", u"300");
    store(u"tb_One_H", u"3");
    store(u"tb_Two_V", u"0");
    TControlBarManager manager;
    manager.ApliParams = &params;
    manager.SectionName = kSection;
    manager.SetControlBar(area);
    const QRect before = one->geometry();
    manager.SetActive(true);
    EXPECT_TRUE(manager.ParamLoaded);
    EXPECT_EQ(one->geometry(), before);
    EXPECT_EQ(one->maximumHeight(), QWIDGETSIZE_MAX) << "not packed into rows by hand";
    EXPECT_TRUE(two->isHidden());
    // A bar not on the screen yet is not shown by the manager.
    EXPECT_FALSE(area->testAttribute(Qt::WA_WState_ExplicitShowHide));
    // Qt sets this attribute once show or hide has been called on a widget, so it tells such a
    // call apart from a bar that is merely not on the screen.
    EXPECT_FALSE(one->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

TEST_F(ToolBars, StoredPlacesAreOrderedAndKeptOnTheArea) {
    for (auto name : {u"tb_One", u"tb_Two"}) {
        store(std::u16string(name) + u"_L", u"40");
        store(std::u16string(name) + u"_T", u"2");
    }
    Window w;
    w.attach(params);
    w.manager.SetActive(true);
    // Both bars ask for 40; tb_Two gets it and tb_One is moved to its right.
    EXPECT_EQ(w.tb2->x(), 40);
    EXPECT_GT(w.tb1->x(), w.tb2->x()) << "equal places go in the reverse of the area's order";

    Window negative;
    negative.tb1->AutoSize = true;
    // A place left of the area is moved to its edge, so -25 becomes 0.
    store(u"tb_One_L", u"-25");
    store(u"tb_Two_L", u"200");
    negative.attach(params);
    negative.manager.SetActive(true);
    EXPECT_EQ(negative.tb1->x(), 0);
}

TEST_F(ToolBars, LayoutSurvivesSaveAndLoadWithAFloatingArea) {
    {
        Window w;
        w.attach(params);
        w.tb1->setGeometry(200, 2, 150, 26);
        w.tb2->hide();
        TUniversalForm* own = w.manager.Hosts().back().get();
        own->SetUsePosition(true);
        own->SetFormLeft(50);
        own->SetFormTop(60);
        w.manager.SaveParams();
        EXPECT_EQ(params.GetValues(kSection, u"tb_Two_V"), std::u16string(u"0"));
        // The position of the floating form is saved even though the area is docked, so its flag
        // is "0".
        EXPECT_EQ(params.GetValues(kSection, u"uf_ControlBar_A"), std::u16string(u"0"));
    }
    // Only the flag is changed by hand; the 50 and 60 saved above then place the floating form.
    store(u"uf_ControlBar_A", u"1");
    Window w;
    w.attach(params);
    w.manager.SetActive(true);
    EXPECT_EQ(w.tb1->x(), 200);
    EXPECT_TRUE(w.tb2->isHidden());
    TUniversalForm* own = w.manager.Hosts().back().get();
    ASSERT_TRUE(own->Active());
    EXPECT_EQ(own->Form()->pos(), QPoint(50, 60));
    EXPECT_EQ(w.bar->parentWidget(), own->Form());
    // While the area floats, its form is the host's form and no longer the window it was designed
    // in.
    EXPECT_EQ(w.manager.GetForm(w.bar), own->Form());
    // The area's entry is checked while it floats; unchecking docks it.
    QAction* entry = w.menu.actions()[3];
    EXPECT_TRUE(entry->isChecked());
    entry->trigger();
    EXPECT_FALSE(own->Active());
    EXPECT_EQ(w.bar->parentWidget(), &w.form);
}

TEST_F(ToolBars, DraggingTheBottomEdgeMakesTheBarTaller) {
    Window w;
    w.tb1->MouseHeightSize = true;
    // Builds events as Qt reports them: a move names no button of its own, only those held down.
    const auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
        QMouseEvent e(type, local, w.tb1->mapToGlobal(local),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(w.tb1, &e);
    };
    const int height = w.tb1->height();
    for (int width : {150, 90}) {
        // Puts the height back, since the previous round left the bar 20 taller.
        w.tb1->setFixedSize(width, height);
        // The last row of the bar, with x = 20 well away from the right edge, so that only the
        // bottom edge is caught.
        const QPoint press(20, height - 1);
        send(QEvent::MouseButtonPress, press, Qt::LeftButton);
        EXPECT_TRUE(w.tb1->IsMouseDownBottom);
        EXPECT_FALSE(w.tb1->IsMouseDownRight);
        send(QEvent::MouseMove, press + QPoint(0, 20), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, press + QPoint(0, 20), Qt::NoButton);
        EXPECT_EQ(w.tb1->height(), height + 20);
        EXPECT_EQ(w.tb1->width(), width);
        EXPECT_FALSE(w.tb1->IsMouseDownBottom);
    }
    // The right edge widens it; without MouseSize nothing is dragged.
    w.tb1->setFixedSize(150, height);
    // x = 149 is the last column of a bar 150 wide; dragging it to 179 adds 30 and gives 180.
    send(QEvent::MouseButtonPress, QPoint(149, 5), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(179, 5), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(179, 5), Qt::NoButton);
    EXPECT_EQ(w.tb1->width(), 180);
    w.tb1->SetMouseSize(false);
    send(QEvent::MouseButtonPress, QPoint(179, 5), Qt::LeftButton);
    EXPECT_FALSE(w.tb1->IsMouseDownRight);
}
