/*
 * Saves a window's geometry through one object and restores it through another, once in the user's
 * registry and once in an ini file, where sections keep the windows apart. The storage and the
 * section are set and Loaded is called before anything is saved or restored. Two smaller tests
 * cover how root paths and hives are derived and how a text selects a font.
 */
#include "desktop/widgets/FormPlacement.h"

#include "base/formats/tests/TempFolder.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/tests/QtTestMain.h"
#include "platform/Registry.h"
#include "platform/TextCodec.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using namespace vimo;
using namespace vimo::widgets;

namespace {

// The user's registry lives in a temporary home for each test.
class FormPlacementTest : public ::testing::Test, public AppInit {
protected:
    void SetUp() override {
        // The value is copied, since setenv may invalidate the pointer from getenv. The optional
        // stays empty only if the variable was not set, which differs from an empty value.
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            oldConfig_ = old;
        ::setenv("XDG_CONFIG_HOME", home_.file("config").c_str(), 1);
    }
    // Runs before the fixture's members are destroyed, so the variable stops pointing to the
    // temporary folder while that still exists.
    void TearDown() override {
        if (oldConfig_)
            ::setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    static void setUp(TFormPlacement& p, std::u16string_view section) {
        p.SetUseRegistry(true);
        p.SetIniSection(section);
        p.Loaded();
        // With the registry in use this is the path of a key. It is set after Loaded, unlike in
        // the ini file test, so a name given that late must still count.
        p.SetIniFileName(u"Software\\ZOQKT\\VIMO2016NG");
    }

    TempFolder home_;
    std::optional<std::string> oldConfig_;
};

TEST_F(FormPlacementTest, AClosedWindowReopensAtItsSizeAndPlaceInItsOwnSection) {
    {
        QWidget form;
        TFormPlacement placement(&form);
        setUp(placement, u"MainForm\\");
        EXPECT_TRUE(placement.UseRegistry());
        // The separator at the end of the section has been dropped.
        EXPECT_EQ(placement.StoragePath(), u"MainForm");
        form.setGeometry(120, 80, 640, 480);
        EXPECT_TRUE(placement.SaveFormPlacement());
    }
    // Looks past the class into the registry itself: the key is the root path joined with the
    // section, and the width is kept as decimal text.
    auto key = RegistryKey::Open(RegistryRoot::CurrentUser,
                                 u"Software\\ZOQKT\\VIMO2016NG\\MainForm", false);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->ReadString(u"Width"), u"640");

    QWidget again;
    // A TFormStorage reads back what a TFormPlacement has written.
    TFormStorage storage(&again);
    setUp(storage, u"MainForm\\");
    EXPECT_TRUE(storage.RestoreFormPlacement());
    EXPECT_EQ(again.geometry(), QRect(120, 80, 640, 480));

    // Another section keeps its own place.
    QWidget other;
    other.setGeometry(1, 2, 300, 200);
    TFormPlacement print(&other);
    setUp(print, u"PrintForm\\");
    // Nothing is stored for this section, so the call reports false and leaves the window where it
    // was.
    EXPECT_FALSE(print.RestoreFormPlacement());
    EXPECT_EQ(other.geometry(), QRect(1, 2, 300, 200));

    // A placement switched off neither stores nor restores.
    print.Active = false;
    EXPECT_FALSE(print.SaveFormPlacement());
    EXPECT_FALSE(RegistryKey::Open(RegistryRoot::CurrentUser,
                                   u"Software\\ZOQKT\\VIMO2016NG\\PrintForm", false));
}

TEST_F(FormPlacementTest, AnIniFileKeepsThePlacementWithoutTheRegistry) {
    const std::u16string ini = u16(home_.file("placement.ini"));
    {
        QWidget form;
        TFormPlacement placement(&form);
        placement.SetIniFileName(ini);
        placement.SetIniSection(u"NotesForm");
        placement.Loaded();
        // The registry must be asked for; otherwise the name set above is that of a file.
        EXPECT_FALSE(placement.UseRegistry());
        form.setGeometry(10, 20, 200, 100);
        EXPECT_TRUE(placement.SaveFormPlacement());
    }
    QWidget form;
    TFormPlacement placement(&form);
    placement.SetIniFileName(ini);
    placement.SetIniSection(u"NotesForm");
    placement.Loaded();
    EXPECT_TRUE(placement.RestoreFormPlacement());
    EXPECT_EQ(form.geometry(), QRect(10, 20, 200, 100));
}

TEST(FormPlacementNames, RegistryRootGetsItsTrailingSeparator) {
    EXPECT_EQ(PlacementRootPath(u"Software\\ZOQKT\\VIMO2016NG"), u"Software\\ZOQKT\\VIMO2016NG\\");
    EXPECT_EQ(PlacementRootPath(u"Software\\ZOQKT\\"), u"Software\\ZOQKT\\");
    // A lone letter gets a colon as well as the separator, while a text that already ends in a
    // colon stays as it is.
    EXPECT_EQ(PlacementRootPath(u"C"), u"C:\\");
    EXPECT_EQ(PlacementRootPath(u"C:"), u"C:");
    EXPECT_EQ(PlacementHive(prLocalMachine), RegistryRoot::LocalMachine);
    // This root has no hive of its own here and falls back to the current user's.
    EXPECT_EQ(PlacementHive(prDynData), RegistryRoot::CurrentUser);
}

TEST(FontComboBoxTest, TextSelectsTheFontOfThatNameOrNone) {
    testApp();
    TFontComboBox box;
    // The test needs at least one installed font, as it looks up the first one by name.
    ASSERT_GT(box.count(), 0);
    const std::u16string first = FromQString(box.itemText(0));
    box.SetText(first);
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(box.Text(), first);
    box.SetText(u"Nie ma takiej czcionki");
    // An unknown name clears the selection and does not keep the previous font.
    EXPECT_EQ(box.currentIndex(), -1);
}

} // namespace
