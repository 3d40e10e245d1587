/*
 * Drives the internet settings dialog without showing it: widgets are found by object name,
 * changed as a user would change them, and the outcome is read back through InternetSettings().
 * One test follows which fields are enabled as the mode changes, the other what saving puts into
 * the settings text and the password store. Both call app() first, because Qt widgets need a
 * QApplication.
 */
#include "desktop/netdialog/InternetSettingsForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace vimo;

namespace {

// Made once and not deleted, so it serves both tests. QApplication keeps using argc and argv for
// as long as it lives, which is why they are static too.
QApplication& app() {
    static int argc = 1;
    static char name[] = "vimo_netdialog_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

template <typename W> W* child(QWidget& form, const char* name) {
    // findChild matches type and object name, so renaming a widget in the form breaks these tests.
    W* w = form.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

} // namespace

TEST(InternetSettingsForm, ModesEnableTheirFields) {
    app();
    TKuvoLIBInternetSettingsForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Ustawienia połączenia internetowego"));
    TKuvoLIBInternetSettings s;
    s.FIgnoreProxy = true;
    form.SetInternetSettings(&s);
    EXPECT_TRUE(child<QRadioButton>(form, "RBNoProxy")->isChecked());
    EXPECT_FALSE(child<QLineEdit>(form, "LEAdresHTTP")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(form, "cb_SameSettings")->isChecked());

    // setChecked sends toggled but not clicked, so the form has to follow the change of state, not
    // just clicks. The mode must reach the settings without a save.
    child<QRadioButton>(form, "RBSetProxyApp")->setChecked(true);
    EXPECT_TRUE(form.InternetSettings().UseUserProxy());
    EXPECT_TRUE(child<QLineEdit>(form, "LEAdresHTTP")->isEnabled());
    child<QCheckBox>(form, "cb_SameSettings")->setChecked(false);
    EXPECT_TRUE(child<QLineEdit>(form, "LEAdresHTTPS")->isEnabled());
    child<QCheckBox>(form, "cb_SameSettings")->setChecked(true);
    EXPECT_FALSE(child<QLineEdit>(form, "LEAdresHTTPS")->isEnabled());
}

TEST(InternetSettingsForm, SaveStoresTheOwnProxyWithoutThePasswordInTheText) {
    app();
    // The process id keeps test runs going on at the same time out of one another's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("vimo-form-" + std::to_string(::getpid()));
    TKuvoLIBInternetSettings::setPasswordStoreFile((dir / "store").string());
    TKuvoLIBInternetSettingsForm form;
    form.SetInternetSettings(nullptr);
    EXPECT_TRUE(child<QRadioButton>(form, "RBProxySystem")->isChecked());
    child<QRadioButton>(form, "RBSetProxyApp")->setChecked(true);
    child<QCheckBox>(form, "cb_SameSettings")->setChecked(false);
    child<QLineEdit>(form, "LEAdresHTTP")->setText(QStringLiteral("a"));
    child<QLineEdit>(form, "LEPortHTTP")->setText(QStringLiteral("1"));
    child<QLineEdit>(form, "LEAdresHTTPS")->setText(QStringLiteral("b"));
    child<QLineEdit>(form, "LEPortHTTPS")->setText(QStringLiteral("2"));
    child<QLineEdit>(form, "LEUser")->setText(QStringLiteral("jan"));
    child<QLineEdit>(form, "LEPass")->setText(QStringLiteral("tajne"));
    child<QPushButton>(form, "BZapamietaj")->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const std::u16string text = decodeInternetSettingsText(form.InternetSettings().asString());
    EXPECT_NE(text.find(u"Proxy=http=a:1;https=b:2\r\nUserName=jan\r\nPassword=\r\nUseUserProxy=1"),
              std::u16string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "store"));
    TKuvoLIBInternetSettings::setPasswordStoreFile({});
    std::filesystem::remove_all(dir);
}
