/*
 * Checks the recently used files shown in a menu. Entries are added to the settings, SetMenu
 * creates the items, Update fills and shows them, and a click hands back the stored entry even
 * where the item shows a shorter text. The whole history can also be offered as a list through a
 * callback, which returns the number of the chosen line.
 */
#include "desktop/widgets/MenuHistory.h"

#include "base/formats/tests/TempFolder.h"
#include "base/settings/ApliParams.h"
#include "desktop/widgets/tests/QtTestMain.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using namespace vimo;
using namespace vimo::widgets;

namespace {

// The history is written to the settings store: it lives in a home of its own meanwhile.
class HomeScope {
public:
    HomeScope() {
        // Copied into a string, because the setenv that follows may invalidate the pointer from
        // getenv.
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            previous_ = old;
        ::setenv("XDG_CONFIG_HOME", home_.file("config").c_str(), 1);
    }
    ~HomeScope() {
        if (previous_)
            ::setenv("XDG_CONFIG_HOME", previous_->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }

private:
    TempFolder home_;
    std::optional<std::string> previous_;
};

struct MenuHistoryTest : AppInit, ::testing::Test {
    MenuHistoryTest() {
        history.setObjectName(QStringLiteral("MenuHistory1"));
        menu.addAction(QStringLiteral("Otwórz"));
        history.SetApliParams(&params);
    }
    // The newest entry is added last.
    void entries(std::initializer_list<const char16_t*> files) {
        for (const char16_t* f : files)
            params.AddHistory(f);
    }
    // Finds an item by its object name, the history's own name plus a suffix: N is the separator,
    // W the entry for more files, and a digit a numbered item. Gives null if there is none.
    QAction* item(const char* suffix) {
        return menu.findChild<QAction*>(QStringLiteral("MenuHistory1") + QLatin1String(suffix));
    }
    // Declared first, so the variable is redirected before the settings are created and put back
    // only after they are destroyed.
    HomeScope home;
    TApliParams params;
    QMenu menu;
    TMenuHistory history;
};

TEST_F(MenuHistoryTest, NumberedItemsTheSeparatorAndMoreFollowTheHistory) {
    history.SetMenu(&menu);
    ASSERT_EQ(menu.actions().size(), 8); // "Otwórz", the separator, five items, "Więcej ..."
    history.Update();
    EXPECT_FALSE(item("N")->isVisible());
    EXPECT_FALSE(item("W")->isVisible());

    entries({u"/d/c.VIMO2016NG", u"/d/b.VIMO2016NG", u"/d/a.VIMO2016NG"});
    history.Update();
    EXPECT_TRUE(item("N")->isVisible());
    // The newest entry comes first: a was added last and gets number 1.
    EXPECT_EQ(item("1")->text().toStdString(), "1. /d/a.VIMO2016NG");
    EXPECT_EQ(item("3")->text().toStdString(), "3. /d/c.VIMO2016NG");
    for (const char* n : {"1", "2", "3"})
        EXPECT_TRUE(item(n)->isVisible()) << n;
    for (const char* n : {"4", "5"})
        EXPECT_FALSE(item(n)->isVisible()) << n;
    EXPECT_FALSE(item("W")->isVisible());
    EXPECT_EQ(item("W")->text().toStdString(), "Więcej ...");

    // Six entries now compete for five items: f, e, d, a and b are shown, and c is the one that
    // makes "Więcej ..." appear.
    entries({u"/d/d", u"/d/e", u"/d/f"});
    history.Update();
    EXPECT_TRUE(item("5")->isVisible());
    EXPECT_TRUE(item("W")->isVisible());
    int all = 0;
    history.OnAllHistClick = [&](QObject*) { ++all; };
    item("W")->trigger();
    EXPECT_EQ(all, 1);

    // Decimal numbers, and a new item count at the next menu.
    history.SetFirstLpChar(0);
    // A new limit does not rebuild the menu; Update still works on the items made before.
    history.SetHistoryMaxMenu(2);
    history.Update();
    EXPECT_EQ(item("2")->text().toStdString(), "2. /d/e");
    history.SetMenu(&menu);
    EXPECT_EQ(item("3"), nullptr);
    // "Otwórz", the separator, two items and "Więcej ..." make 5. The old items are gone, or the
    // count would be higher and item 3 would still be found.
    EXPECT_EQ(menu.actions().size(), 5);
}

TEST_F(MenuHistoryTest, ALabelledEntryShowsItsPathAndIsHandedBackWhole) {
    history.AddDefaultPath(u"/home/jan/");
    // The same folder added twice is kept once.
    history.AddDefaultPath(u"/home/jan/");
    EXPECT_EQ(history.DefaultPathCount(), 1);
    entries({u"Zeznanie Jana=/home/jan/zeznanie.VIMO2016NG"});
    history.SetMenu(&menu);
    history.Update();
    // The label before the "=" is not shown, and the path stays whole although it starts with the
    // default folder. A click gives back both parts.
    EXPECT_EQ(item("1")->text().toStdString(), "1. /home/jan/zeznanie.VIMO2016NG");
    std::u16string clicked;
    history.OnHistClick = [&](QObject*, const std::u16string& f) { clicked = f; };
    item("1")->trigger();
    EXPECT_EQ(clicked, u"Zeznanie Jana=/home/jan/zeznanie.VIMO2016NG");
}

TEST_F(MenuHistoryTest, ADefaultFolderIsCutOffWhateverItsCase) {
    history.AddDefaultPath(u"/HOME/JAN/DOKUMENTY/");
    entries({u"/home/jan/dokumenty/2016/kowalski.VIMO2016NG", u"/inne/a.VIMO2016NG"});
    history.SetMenu(&menu);
    history.Update();
    EXPECT_EQ(item("1")->text().toStdString(), "1. /inne/a.VIMO2016NG");
    // The folder matches in spite of the capitals, and only what follows its last separator is
    // shown.
    EXPECT_EQ(item("2")->text().toStdString(), "2. 2016/kowalski.VIMO2016NG");

    // The whole history in the pick list; the chosen line gives back its stored entry.
    std::vector<std::u16string> offered;
    history.PickFromList = [&](const std::vector<std::u16string>& lines, std::u16string_view t) {
        offered = lines;
        EXPECT_EQ(t, u"Więcej plików...");
        // Lines count from 0, so 1 picks the second one. It was offered in its short form, but the
        // full stored path comes back.
        return 1;
    };
    std::u16string chosen;
    ASSERT_TRUE(history.OpenAllHistory(chosen));
    EXPECT_EQ(offered,
              (std::vector<std::u16string>{u"/inne/a.VIMO2016NG", u"2016/kowalski.VIMO2016NG"}));
    EXPECT_EQ(chosen, u"/home/jan/dokumenty/2016/kowalski.VIMO2016NG");
    history.PickFromList = [](const std::vector<std::u16string>&, std::u16string_view) {
        return -1;
    };
    // A result of -1 means that nothing was picked; chosen is then emptied and does not keep the
    // earlier path.
    EXPECT_FALSE(history.OpenAllHistory(chosen));
    EXPECT_EQ(chosen, u"");
}

} // namespace
