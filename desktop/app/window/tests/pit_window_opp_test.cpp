// The organisation panel of the tax-return window's start panel over a register of clearly
// fictional organisations: the default organisation at the first tick, the edition with its
// own information panel, and that panel's organisation links.

#include "base/containers/MemFileBuffer.h"
#include "base/program/UiServices.h"
#include "base/resources/HTAFile.h"
#include "base/resources/ResourceMan.h"
#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/PITWindowLinks.h"
#include "desktop/app/window/PITWindowOPP.h"
#include "desktop/calc/engine/OPPDesignation.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/htmlview/HtmlFrame.h"
#include "desktop/widgets/TickTimer.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace vimo;
using namespace vimo::app;

namespace {

// Builds one register line from its number, KRS and quoted name, followed by fixed fields.
// Record(1, u"0000900001", u"Fundacja Testowa Alfa") begins with 1,0000900001,"Fundacja Testowa
// Alfa". The name is not escaped, so it must not contain a quotation mark.
std::u16string Record(int id, std::u16string_view krs, std::u16string_view name) {
    const std::string n = std::to_string(id);
    return std::u16string(n.begin(), n.end()) + u"," + std::u16string(krs) + u",\"" +
           std::u16string(name) + u"\",,,,,,,,,,0,!,,,1,,,";
}

// Each call builds a new register of the same five organisations. The tests rely on their order
// and on the last digit of each KRS being the record's number.
TSpisOPP Register() {
    return TSpisOPP({Record(1, u"0000900001", u"Fundacja Testowa Alfa"),
                     Record(2, u"0000900002", u"Stowarzyszenie Testowe Beta"),
                     Record(3, u"0000900003", u"Towarzystwo Testowe Gamma"),
                     Record(4, u"0000900004", u"Koło Testowe Delta"),
                     Record(5, u"0000900005", u"Klub Testowy Epsilon")},
                    u"", false);
}

// The calculators' register: names of the synthetic register, draws counted.
class TCountingRegister final : public calc::IOPPRegister {
public:
    // A KRS that the register does not hold, such as 0000999999, gives an empty name.
    std::u16string GetOPPNameByKRS(std::u16string_view krs) override {
        const TSpisOPP spis = Register();
        const int i = spis.IndexByKRS(krs);
        return i < 0 ? std::u16string() : spis.TworzNazweOPP(i);
    }
    // Nothing random happens: each draw returns the same preset number, so a test knows the
    // outcome and can count how often it was asked for.
    std::u16string DrawRandomOPPKRS() override {
        ++draws;
        return drawn;
    }
    int draws = 0;
    // Empty: a register that names no organisation (or none at all).
    std::u16string drawn = u"0000900002";
};

// The tests make their windows themselves through MakeWindow, because the default KRS, the drawn
// number or the edition's archive has to be in place first. What the organisation panel wants to
// open is noted in chooser.
class PITWindowOPP : public ::testing::Test {
protected:
    void SetUp() override {
        docwindow::test::testApp();
        docwindow::SetProjectResourceModules({&programResources(), &formResources()});
        InstallPITWindowOPP();
        // The calculators keep a pointer to this member, so TearDown takes it back before the
        // fixture is destroyed.
        calc::SetOPPRegister(&reg);
        calc::ClearOPPDesignation();
    }
    void TearDown() override {
        // Tests that loop over cases have already deleted their windows, and the pointer is then
        // null.
        if (window) {
            window->FormulWindowFrame->SetNoSave(true);
            window->close();
            delete window.data();
        }
        calc::SetOPPRegister(nullptr);
        calc::ClearOPPDesignation();
        // The archive is registered by name outside the fixture and would otherwise still be there
        // for the next test.
        DeleteMemFile(u"infoTop.hta");
        docwindow::SetProjectResourceModules({});
    }
    // Shown, or made only (as at the start with a set, whose window shows later).
    void MakeWindow(bool shown = true) {
        // The former window is not deleted here, so a test that makes several has to close and
        // delete each one first.
        window = new TForm_PITWindow;
        window->resize(900, 700);
        if (shown) {
            window->show();
            QApplication::processEvents();
        }
        panel = window->OPPPanel();
        ASSERT_NE(panel, nullptr);
        // Replaced before the tests advance the clock, so the first tick already finds the
        // fictional register.
        panel->Register = [] { return Register(); };
        // Calls are noted as text: the KRS with " polecana" for the recommended organisation, or
        // with " spis" for the list. A description is noted as "opis " and the KRS.
        panel->ShowChooser = [this](std::u16string_view krs, bool recommended) {
            chooser.push_back(std::u16string(krs) + (recommended ? u" polecana" : u" spis"));
        };
        panel->OpenDescription = [this](std::u16string_view krs) {
            chooser.push_back(u"opis " + std::u16string(krs));
        };
    }
    // A missing widget counts as not shown. isHidden() asks about the widget's own state, so the
    // answer does not depend on whether its parents are on screen.
    bool Shown(const char* name) const {
        QWidget* w = window->StartPanel()->findChild<QWidget*>(QString::fromUtf8(name));
        return w && !w->isHidden();
    }

    // Time moves when a test calls Advance, so the first tick comes without waiting.
    widgets::TTickSource ticks;
    TCountingRegister reg;
    RecordingUiServices ui;
    QPointer<TForm_PITWindow> window;
    // Points to the panel of the window made last; MakeWindow renews it.
    TPITWindowOPPPanel* panel = nullptr;
    std::vector<std::u16string> chooser;
};

} // namespace

TEST_F(PITWindowOPP, TheFirstTickShowsTheDefaultOrganisationWhenTheRegisterNamesIt) {
    // A preset KRS found in the register is shown without a draw. With no preset, one draw
    // supplies 0000900002, which is Beta. A preset the register does not know is not replaced by a
    // draw, and the labels stay hidden.
    const struct {
        const char16_t* preset;
        const char16_t* name; // shown, empty when the labels stay hidden
        int draws;
    } cases[] = {
        {u"0000900003", u"Towarzystwo Testowe Gamma", 0},
        {u"", u"Stowarzyszenie Testowe Beta", 1},
        {u"0000999999", u"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(&c - cases));
        calc::ClearOPPDesignation();
        calc::OPPDesignation().DefaultKRS = c.preset;
        reg.draws = 0;
        MakeWindow();
        // Before the first tick the name is not yet shown, whichever case runs.
        EXPECT_FALSE(Shown("l_NazwaOPP"));
        ticks.Advance(100);
        EXPECT_EQ(reg.draws, c.draws);
        const bool shown = *c.name != 0;
        for (const char* name :
             {"l_NazwaOPP", "s_WybranaOPP", "l_InformacjeOPP", "l_SpisOpp", "s_SpisOpp"})
            EXPECT_EQ(Shown(name), shown) << name;
        EXPECT_EQ(panel->l_NazwaOPP->text().toStdU16String(), c.name);
        // Once only.
        ticks.Advance(1000);
        EXPECT_EQ(reg.draws, c.draws);
        panel->ShowDefaultOPPInfo();
        panel->l_SpisOppClick();
        // Read after the tick, so in the case with a draw it holds the drawn number. The chooser
        // gets this number even when the register does not know it.
        const std::u16string krs = calc::OPPDesignation().DefaultKRS;
        EXPECT_EQ(chooser, (std::vector<std::u16string>{krs + u" polecana", u" spis"}));
        chooser.clear();
        // The next case needs a window of its own, since the default organisation is settled once
        // per window.
        window->FormulWindowFrame->SetNoSave(true);
        window->close();
        delete window.data();
    }
}

TEST_F(PITWindowOPP, AnEditionWithItsOwnPanelDrawsNothingAndListsOrganisationsInItsPages) {
    // The second page is a template: %spisopp% marks where the list goes, and its text already
    // names Beta, which matters for the list made below.
    const std::string archive = makeHtaArchive(
        {{u"index.html", "<html><body><a href=\"cmd:spisopp\">Spis</a></body></html>"},
         {u"x.html", "<html><body><p>Stowarzyszenie Testowe Beta</p><ul>%spisopp%</ul>"
                     "</body></html>"}});
    TMemFileStream stream;
    stream.Data.assign(archive.begin(), archive.end());
    AddMemFile(u"infoTop.hta", &stream);
    MakeWindow();
    // The edition's panel has to be there before the first tick, which would otherwise draw an
    // organisation.
    window->ShowInfoTop();
    ASSERT_NE(panel->l_InfoTop, nullptr);
    ticks.Advance(100);
    EXPECT_EQ(reg.draws, 0);
    EXPECT_TRUE(calc::OPPDesignation().DefaultKRS.empty());
    for (const char* name : {"l_NazwaOPP", "s_WybranaOPP", "l_InformacjeOPP", "l_SpisOpp"})
        EXPECT_FALSE(Shown(name)) << name;
    QMenu* menu = window->findChild<QMenu*>(QStringLiteral("m_OPP"));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->menuAction()->isVisible());

    // The list takes organisations in register order until it has three, leaving out one the page
    // already names. Alfa is taken, Beta is skipped, Gamma and Delta fill the list, and Epsilon is
    // no longer needed.
    EXPECT_TRUE(panel->InfoTopLinkClick(u"cmd:tworzspis?count=3,file=x.html"));
    // Each list item carries its KRS in its link, in the form that the click on
    // cmd:spisopp.krs0000900004 below uses.
    EXPECT_EQ(panel->ListPage(),
              u"<html><body><p>Stowarzyszenie Testowe Beta</p><ul>"
              u"<li><a href=\"cmd:spisopp.krs0000900001\">Fundacja Testowa Alfa</a></li>"
              u"<li><a href=\"cmd:spisopp.krs0000900003\">Towarzystwo Testowe Gamma</a></li>"
              u"<li><a href=\"cmd:spisopp.krs0000900004\">Koło Testowe Delta</a></li>"
              u"</ul></body></html>");
    // The panel shows the page made for it.
    EXPECT_TRUE(
        panel->l_InfoTop->Viewer1->toPlainText().contains(QString::fromUtf8("Koło Testowe Delta")));

    // Commands are recognised in capitals too. Without a KRS the command opens the list, with one
    // it opens that organisation's description.
    EXPECT_TRUE(panel->InfoTopLinkClick(u"CMD:SPISOPP"));
    EXPECT_TRUE(panel->InfoTopLinkClick(u"cmd:spisopp.krs0000900004"));
    EXPECT_EQ(chooser, (std::vector<std::u16string>{u" spis", u"opis 0000900004"}));
    // Web and mail links open on the desktop; no other scheme does; pages and commands are the
    // panel's own.
    std::vector<QString> opened;
    // The lambda refers to a local variable and this fixture's TearDown does not empty the opener,
    // so it is reset right after the clicks.
    LinkOpener() = [&](const QUrl& url) {
        opened.push_back(url.toString());
        return true;
    };
    // The click counts as handled for all four links, including the two that are not opened, so
    // the panel does not try to follow them as pages.
    for (const char16_t* link : {u"http://example.org/", u"file:///etc/passwd",
                                 u"MAILTO:biuro@example.org", u"javascript:alert(1)"})
        EXPECT_TRUE(panel->InfoTopLinkClick(link));
    LinkOpener() = nullptr;
    // The mail link arrives with its scheme in lower case, because QUrl normalises it.
    EXPECT_EQ(opened, (std::vector<QString>{QStringLiteral("http://example.org/"),
                                            QStringLiteral("mailto:biuro@example.org")}));
    // False leaves the link to the panel's own viewer.
    EXPECT_FALSE(panel->InfoTopLinkClick(u"strona2.html"));
    EXPECT_FALSE(panel->InfoTopLinkClick(u"cmd:KwotaPrzychodu?1"));
}

TEST_F(PITWindowOPP, WhatTheWindowLearnedBeforeItsStartPanelWasMadeShowsOnIt) {
    // The first tick, and an edition's own information panel, come before the window shows
    // and makes its start panel.
    const std::string archive =
        makeHtaArchive({{u"index.html", "<html><body><p>Panel wydania</p></body></html>"}});
    TMemFileStream stream;
    stream.Data.assign(archive.begin(), archive.end());
    AddMemFile(u"infoTop.hta", &stream);
    // The archive is registered in both rounds; the call of ShowInfoTop makes the difference.
    for (const bool infoTop : {false, true}) {
        SCOPED_TRACE(infoTop ? "the edition's panel" : "the default organisation");
        calc::ClearOPPDesignation();
        calc::OPPDesignation().DefaultKRS = u"0000900003";
        MakeWindow(false);
        if (infoTop)
            window->ShowInfoTop();
        // The tick comes while there are no labels to fill, so its result has to be kept until the
        // start panel is made.
        ticks.Advance(100);
        EXPECT_EQ(window->MadeStartPanel(), nullptr);
        EXPECT_EQ(panel->l_NazwaOPP, nullptr);
        window->show();
        QApplication::processEvents();
        ASSERT_NE(window->MadeStartPanel(), nullptr);
        EXPECT_TRUE(window->StartPanel()->isVisible());
        // With the edition's panel the labels stay hidden, although the preset KRS is one that the
        // register knows.
        for (const char* name : {"l_NazwaOPP", "s_WybranaOPP", "l_InformacjeOPP", "l_SpisOpp"})
            EXPECT_EQ(Shown(name), !infoTop) << name;
        // The label is made in both rounds; with the edition's panel its text stays empty.
        ASSERT_NE(panel->l_NazwaOPP, nullptr);
        EXPECT_EQ(panel->l_NazwaOPP->text().toStdU16String(),
                  infoTop ? u"" : u"Towarzystwo Testowe Gamma");
        ASSERT_EQ(panel->l_InfoTop != nullptr, infoTop);
        if (infoTop) {
            EXPECT_TRUE(panel->l_InfoTop->isVisible());
            EXPECT_TRUE(
                panel->l_InfoTop->Viewer1->toPlainText().contains(QStringLiteral("Panel wydania")));
        }
        window->FormulWindowFrame->SetNoSave(true);
        window->close();
        delete window.data();
    }
}

TEST_F(PITWindowOPP, EveryEntryOfTheOrganisationMenuShowsSomethingOrSaysWhyNot) {
    // Without a register nothing is drawn, so there is no organisation to recommend.
    const struct {
        // With nothing drawn, m_OPPInfo says that no organisation is recommended; with 0000900002
        // drawn it opens the chooser on it. m_OPPPrzelew answers with a message about the KRS
        // number in both cases.
        const char16_t* drawn;
        const char16_t* entry;
        const char* chooserShown; // empty: a message instead
        const char* messageHas;
    } cases[] = {
        {u"", u"m_OPPInfo", "", "nie poleca"},
        {u"0000900002", u"m_OPPInfo", "0000900002 polecana", ""},
        {u"", u"m_OPPPrzelew", "", "numer KRS"},
        {u"0000900002", u"m_OPPPrzelew", "", "numer KRS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(std::u16string(c.entry) + u" " + c.drawn));
        calc::ClearOPPDesignation();
        // Set before the first tick, which makes the draw because the default KRS has just been
        // cleared.
        reg.drawn = c.drawn;
        MakeWindow();
        ticks.Advance(100);
        // Drops whatever came up while the window was made, so the checks below concern the menu
        // entry alone.
        ui.entries.clear();
        chooser.clear();
        QAction* entry = window->MenuAction(c.entry);
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        if (*c.chooserShown) {
            EXPECT_EQ(chooser, std::vector<std::u16string>{utf8ToUtf16(c.chooserShown)});
            EXPECT_TRUE(ui.entries.empty());
        } else {
            EXPECT_TRUE(chooser.empty());
            ASSERT_EQ(ui.entries.size(), 1u);
            EXPECT_FALSE(ui.entries[0].question);
            // A fragment is enough here, so the rest of the wording may change without breaking
            // the test.
            EXPECT_NE(utf16ToUtf8(ui.entries[0].text).find(c.messageHas), std::string::npos)
                << utf16ToUtf8(ui.entries[0].text);
        }
        window->FormulWindowFrame->SetNoSave(true);
        window->close();
        delete window.data();
    }
}

// Writes the start panel's picture with the default organisation when VIMO_SCREEN_OUT names a
// file.
TEST_F(PITWindowOPP, Screenshot) {
    const char* out = std::getenv("VIMO_SCREEN_OUT");
    // Skipped before a window is made, so ordinary runs write no file.
    if (!out)
        GTEST_SKIP() << "VIMO_SCREEN_OUT not set";
    // A preset organisation keeps the picture the same on each run, independent of a draw.
    calc::OPPDesignation().DefaultKRS = u"0000900003";
    MakeWindow();
    ticks.Advance(100);
    // Lets the changes made by the tick be laid out and painted before the window is grabbed.
    QApplication::processEvents();
    // Qt takes the picture format from the file name's extension; an unknown one, or a path that
    // cannot be written, makes save() return false and fails the test.
    EXPECT_TRUE(window->grab().save(QString::fromUtf8(out)));
}
