// The OPP fields of a return on the sample set, with the engine bound and the form modules
// registered as at start-up: the KRS field takes a click and Shift+Tab, and its chooser (F2)
// opens the register's chooser, or, with no register next to the program, says so once and
// leaves the field as typed.

#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/PITWindowOPP.h"
#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/imports/opp/SpisOPP.h"
#include "desktop/imports/opp/window/SpisOPPForm.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

using namespace vimo;
using namespace vimo::app;

namespace {

class OPPFieldChooser : public vimo::app::test::EngineWindowTest {
protected:
    void beforeWindow() override { InstallPITWindowOPP(); }
    void openSample() {
        window->LoadFormul(
            utf8ToUtf16(std::string(VIMO_RESOURCES_DIR) + "/samples/PIT37_przyklad.VIMO2016NG"));
        QApplication::processEvents();
        ticks.Advance(10);
        frame = window->FormulWindowFrame;
        manager = frame->FormulEditManager();
        ASSERT_NE(manager, nullptr);
        for (int32_t i = 0; i < frame->FormulDataList.Count(); ++i)
            if (frame->FormulDataList.FormulData(i)->ProjectSymbol() == u"PIT37_23")
                pit37 = frame->FormulDataList.FormulData(i);
        ASSERT_NE(pit37, nullptr);
        krs = pit37->GetField_(u"137", u"");
        ASSERT_NE(krs, nullptr);
    }
    static void oppKey(QWidget* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, k, m);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, k, m);
        QApplication::sendEvent(w, &release);
    }
    // A click in the middle of the field's box on its page.
    void clickOn(formdoc::TFormulField* f) {
        ASSERT_TRUE(vimo::app::test::ClickFieldBox(*manager, *f));
    }

    docwindow::TFrame_FormulWindow* frame = nullptr;
    docwindow::TFormulEditManager* manager = nullptr;
    formdoc::TFormulData* pit37 = nullptr;
    formdoc::TFormulField* krs = nullptr;
};

} // namespace

TEST_F(OPPFieldChooser, TheKRSFieldTakesAClickAndShiftTab) {
    openSample();
    clickOn(krs);
    ASSERT_TRUE(manager->IsEdit());
    EXPECT_EQ(manager->EditField(), krs);

    // From the next field in the order, Shift+Tab comes back to it.
    QWidget* control = manager->Editor()->Control();
    ASSERT_NE(control, nullptr);
    oppKey(control, Qt::Key_Tab);
    ASSERT_TRUE(manager->IsEdit());
    ASSERT_NE(manager->EditField(), krs);
    oppKey(manager->Editor()->Control(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(manager->EditField(), krs);
}

TEST_F(OPPFieldChooser, WithoutARegisterTheChooserSaysSoOnceAndTheFieldStaysAsTyped) {
    ASSERT_FALSE(std::filesystem::exists(OPPRegisterPath()));
    openSample();
    manager->EditToField(u"137", u"", false);
    ASSERT_TRUE(manager->IsEdit());
    ASSERT_EQ(manager->EditField(), krs);
    const std::u16string before = krs->ValueText();
    ui.entries.clear();
    oppKey(manager->Editor()->Control(), Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_FALSE(ui.entries[0].question);
    EXPECT_NE(utf16ToUtf8(ui.entries[0].text).find("spisu organizacji"), std::string::npos)
        << utf16ToUtf8(ui.entries[0].text);
    EXPECT_EQ(krs->ValueText(), before);
}

TEST_F(OPPFieldChooser, F1InAFieldShowsThatFieldsHelp) {
    openSample();
    std::vector<std::u16string> shown;
    frame->OnShowFieldHelp = [&](QWidget*, formdoc::TFormulField* f, formdoc::IRTabPomocyEx*) {
        shown.push_back(f->Symbol());
        return true;
    };
    // The frame answers keys of the active window.
    QApplication::setActiveWindow(window);
    for (const char16_t* symbol : {u"37", u"137"}) {
        manager->EditToField(symbol, u"", false);
        ASSERT_TRUE(manager->IsEdit());
        // The field's help: a page of the form's help archive.
        manager->EditField()->SetHelpLink(u"pit37.htm#poz" + std::u16string(symbol));
        QWidget* control = manager->Editor()->Control();
        control->setFocus();
        QApplication::processEvents();
        oppKey(QApplication::focusWidget() ? QApplication::focusWidget() : control, Qt::Key_F1);
    }
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"37", u"137"}));
}

TEST_F(OPPFieldChooser, WithARegisterTheChooserWindowOpensOverTheField) {
    // The register beside the program, for this test only.
    const std::filesystem::path registerFile = OPPRegisterPath();
    ASSERT_FALSE(std::filesystem::exists(registerFile));
    // Only what this test made goes again.
    std::vector<std::filesystem::path> made;
    for (auto folder = registerFile.parent_path(); !std::filesystem::exists(folder);
         folder = folder.parent_path())
        made.push_back(folder);
    std::filesystem::create_directories(registerFile.parent_path());
    std::filesystem::copy_file(std::filesystem::path(VIMO_RESOURCES_DIR).parent_path() /
                                   "desktop/imports/opp/tests/data/LISTA_OPP",
                               registerFile);
    struct RemoveRegister {
        std::filesystem::path file;
        std::vector<std::filesystem::path> folders;
        ~RemoveRegister() {
            std::filesystem::remove(file);
            for (const auto& folder : folders)
                std::filesystem::remove(folder);
        }
    } removed{registerFile, made};

    openSample();
    manager->EditToField(u"137", u"", false);
    ASSERT_TRUE(manager->IsEdit());
    const std::u16string before = krs->ValueText();
    ui.entries.clear();
    // The person looks at the chooser and closes it without choosing.
    QString shownTitle;
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, &shownTitle] {
        auto* chooser = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!chooser || !dynamic_cast<TForm_SpisOPP*>(chooser))
            return;
        poll->stop();
        poll->deleteLater();
        shownTitle = chooser->windowTitle();
        chooser->reject();
    });
    poll->start();
    oppKey(manager->Editor()->Control(), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_FALSE(shownTitle.isEmpty());
    EXPECT_TRUE(ui.entries.empty());
    EXPECT_EQ(krs->ValueText(), before);
}
