// Every help link and help context the program offers opens a page of the program's own, on
// the roads the program takes (no recording hooks): the wizard's links and the help buttons of
// its pages, the tax-return window's "O podatkach" and help menus, the help contexts of the
// windows (F1), F1 in the wizard; and every link inside the built-in help pages leads to a page
// that is there. The "not available" notice fails each of them.

#include "desktop/app/wizardwindow/NewSetWizard.h"

#include "base/containers/MemFileBuffer.h"
#include "base/program/UiServices.h"
#include "base/resources/HTAFile.h"
#include "base/resources/ResourceMan.h"
#include "desktop/app/help/BuiltInHelp.h"
#include "desktop/app/help/HelpManager.h"
#include "desktop/app/help/ProgramHelp.h"
#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/PITWindowLinks.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/htmlview/HtmlForm.h"
#include "desktop/htmlview/HtmlFrame.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace vimo;
using namespace vimo::app;

namespace {

// The archives the program builds in; every link of the help leads into one of them.
constexpr const char16_t* kBuiltInArchives[] = {
    u"Vimo2016NG.hta", u"teksty.hta",       u"czyWiesz.hta",    u"pdof2016.hta",
    u"zpd2016.hta",    u"UmowyUPO2016.hta", u"UmowyOWI2016.hta"};

tHTAFile builtInArchive(std::u16string_view name) {
    tHTAFile archive;
    if (TMemFileStream* mem = GetMemFile(name)) {
        const std::string bytes(mem->Data.begin(), mem->Data.end());
        archive.LoadFromStream(&bytes);
    }
    return archive;
}

// The names of the archive's documents (its index lines are "name=offset,size").
std::vector<std::u16string> pageNames(const tHTAFile& archive) {
    std::vector<std::u16string> names;
    for (const std::u16string& line : archive.index())
        names.push_back(line.substr(0, line.find(u'=')));
    return names;
}

bool hasPage(const tHTAFile& archive, std::u16string_view page) {
    const std::vector<std::u16string> names = pageNames(archive);
    return std::find(names.begin(), names.end(), page) != names.end();
}

class HelpPages : public ::testing::Test {
protected:
    void SetUp() override {
        docwindow::SetProjectResourceModules({&programResources(), &formResources()});
        InstallPITWindow();
        RegisterBuiltInHelpArchives();
        window = new TForm_PITWindow;
        InstallProgramHelp(window->FormulWindowFrame);
    }
    void TearDown() override {
        closeHelpWindows();
        window->FormulWindowFrame->SetNoSave(true);
        delete window;
        PITWindowHooks() = {};
        docwindow::SetProjectResourceModules({});
    }
    static void closeHelpWindows() {
        for (TForm_HTML* form : std::vector<TForm_HTML*>(TForm_HTML::OpenForms()))
            delete form;
    }
    // The text of the help window the last action opened ("-" for none); the windows close.
    std::string shown() {
        QApplication::processEvents();
        std::string text = "-";
        if (!TForm_HTML::OpenForms().empty())
            text = TForm_HTML::OpenForms().back()->HTML->Viewer1->toPlainText().toStdString();
        closeHelpWindows();
        return text;
    }
    // A help road: the page it opens has text, and the program told no notice.
    void expectPage(const std::string& what, const std::string& text) {
        SCOPED_TRACE(what);
        EXPECT_NE(text, "-") << "no help window";
        EXPECT_GT(text.size(), 40u) << text;
        EXPECT_EQ(text.find("niedostępn"), std::string::npos) << text;
        for (const RecordingUiServices::Entry& e : ui.entries)
            ADD_FAILURE() << utf16ToUtf8(e.caption) << ": " << utf16ToUtf8(e.text);
        ui.entries.clear();
    }
    docwindow::test::AppInit init;
    RecordingUiServices ui;
    TForm_PITWindow* window = nullptr;
};

} // namespace

TEST_F(HelpPages, EveryLinkAndHelpButtonOfTheWizardOpensItsPage) {
    Tform_New2016 wizard;
    // The help links of the first tab.
    for (const char* name :
         {"Label22", "Label12", "Label16", "Label3", "Label9", "Label4", "Label17", "Label18"}) {
        auto* link = wizard.findChild<QPushButton*>(QString::fromUtf8(name));
        ASSERT_NE(link, nullptr) << name;
        link->click();
        expectPage("link " + link->text().toStdString(), shown());
    }
    // The help buttons of the settlement pages: each form's own page, and ZAP-3's.
    std::set<std::string> buttons;
    for (int tab = 1; tab < wizard.PageControl1->count(); ++tab) {
        wizard.PageControl1->setCurrentIndex(tab);
        QApplication::processEvents();
        for (QToolButton* help : wizard.PageControl1->widget(tab)->findChildren<QToolButton*>(
                 QRegularExpression("^h_"))) {
            // Those of the folded sections too (the annexes, ZAP-3).
            buttons.insert(help->objectName().toStdString());
            help->click();
            expectPage("tab " + std::to_string(tab) + " " + help->objectName().toStdString(),
                       shown());
        }
    }
    for (const char* b : {"h_pit37", "h_pit36", "h_pit36L", "h_pit38", "h_PIT39", "h_pito_w",
                          "h_PITO36", "h_PITD", "h_PITZG", "h_ZAP3"})
        EXPECT_TRUE(buttons.count(b)) << b << " among " << [&] {
            std::string all;
            for (const std::string& n : buttons)
                all += n + " ";
            return all;
        }();
}

TEST_F(HelpPages, TheWindowsTaxAndHelpMenusOpenTheirPages) {
    std::set<std::string> opened;
    for (const char* name : {"m_Podatki", "m_Help"}) {
        auto* menu = window->findChild<QMenu*>(QString::fromUtf8(name));
        ASSERT_NE(menu, nullptr) << name;
        for (QAction* a : menu->actions()) {
            const std::string item = a->objectName().toStdString();
            // Commands that open no page of text: a form's help (with no document open, off),
            // the other windows, the web, the updates, the settings.
            if (a->isSeparator() || a->menu() || !a->isVisible() || !a->isEnabled() ||
                item == "menu_Abaut" || item == "m_OdAutora" || item == "m_homepage" ||
                item.starts_with("m_Forum") || item.starts_with("m_forum") ||
                item.starts_with("m_ActualApp") || item == "menu_Params" ||
                item == "menu_HistAppl" || item == "menu_HelpToPIT" || item == "menu_HelpDoc" ||
                item.empty())
                continue;
            a->trigger();
            expectPage(std::string(name) + " " + item, shown());
            opened.insert(item);
        }
    }
    for (const char* item :
         {"Jakiewybraformularzepodatkowe1", "menu_PDOF", "menu_ZPD", "UmowyUPO", "UmowyOWI",
          "menu_DochZagr", "m_qaa", "m_WarunkiLic", "m_DlaFirm", "menu_Help"})
        EXPECT_TRUE(opened.count(item)) << item;
}

TEST_F(HelpPages, EveryHelpContextMapsToAPageThatOpens) {
    const tHTAFile help = builtInArchive(u"Vimo2016NG.hta");
    ASSERT_FALSE(KnownHelpContexts().empty());
    for (const int32_t context : KnownHelpContexts()) {
        SCOPED_TRACE(context);
        const std::u16string page = ProgramHelpContextPage(context);
        ASSERT_FALSE(page.empty()) << "contexts.txt does not map it";
        EXPECT_TRUE(hasPage(help, page)) << utf16ToUtf8(page);
        ASSERT_TRUE(ShowProgramHelpContext(context, window));
        expectPage("context " + std::to_string(context), shown());
    }
}

TEST_F(HelpPages, EveryLinkInsideTheHelpLeadsToAPageOfItsArchive) {
    const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    for (const char16_t* name : kBuiltInArchives) {
        SCOPED_TRACE(utf16ToUtf8(name));
        const tHTAFile archive = builtInArchive(name);
        ASSERT_FALSE(archive.index().empty());
        for (const std::u16string& page : pageNames(archive)) {
            if (!page.ends_with(u".htm") && !page.ends_with(u".html"))
                continue;
            std::string bytes;
            archive.CopyToStream(&bytes, page);
            const QString text = QString::fromUtf8(bytes);
            EXPECT_TRUE(text.contains(QStringLiteral("charset=utf-8"))) << utf16ToUtf8(page);
            for (auto m = href.globalMatch(text); m.hasNext();) {
                const QString target = m.next().captured(1);
                if (target.startsWith(QStringLiteral("http")) ||
                    target.startsWith(QStringLiteral("mailto:")) ||
                    target.startsWith(QStringLiteral("cmd:")))
                    continue;
                const QString file = target.section(u'#', 0, 0);
                EXPECT_TRUE(hasPage(archive, file.toStdU16String()))
                    << utf16ToUtf8(page) << " -> " << target.toStdString();
            }
        }
    }
}

TEST_F(HelpPages, F1InTheWizardOpensItsPage) {
    Tform_New2016 wizard;
    wizard.show();
    QApplication::setActiveWindow(&wizard);
    QApplication::processEvents();
    HelpManager().HandleForm(&wizard);
    QWidget* focus = QApplication::focusWidget();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(focus && wizard.isAncestorOf(focus) ? focus : &wizard, &f1);
    const std::string text = shown();
    expectPage("F1 in the wizard", text);
    EXPECT_NE(text.find("Nowy zestaw zeznań"), std::string::npos) << text;
    wizard.hide();
}
