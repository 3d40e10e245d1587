/*
 * Tests the chooser window by calling its public methods directly and then reading the HTML it
 * built, mostly without showing the window or running an event loop. Most tests build a form over
 * three made-up records, replace its callbacks with lambdas that record calls or return a fixed
 * KRS, and check what comes out. Two tests use a register from an OPP library instead, to cover
 * its pictures, style sheet and random pick. The description handler is shared by the whole
 * process, so the test that installs it also removes it.
 */
#include "desktop/imports/opp/window/SpisOPPForm.h"

#include "desktop/imports/opp/OPPLibrary.h"

#include "desktop/widgets/tests/WebLinkCases.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

const char* fakeOPPLibraryDir();

namespace vimo {
namespace {

// Widgets need a QApplication to exist first, so makeForm and the library tests call this before
// building a form. QApplication keeps references to argc and argv, hence the statics.
QApplication& app() {
    static int argc = 1;
    static char name[] = "spis_opp_form_test";
    static char* argv[] = {name, nullptr};
    static QApplication instance(argc, argv);
    return instance;
}

// Record numbers 4, 9 and 2 are neither in order nor equal to positions, so mixing up a number
// with an index shows. The "!" fixes the second record near the top of the list.
std::vector<std::u16string> fictional() {
    return {
        u16("4,0000900004,\"Fundacja Zielony Żuraw\",\"ul. Leśna 1\",00-001,Mglisko,"
            "\"22 100 20 30\",biuro@zuraw.example,www.zuraw.example,,,,,,,,1,,,"),
        u16("9,0000900009,\"Stowarzyszenie Miłośników Kamieni\",\"ul. Skalna 2\",00-002,Kamieniec,"
            ",,HTTP://kamienie.example,,,,,!,,,1,,,"),
        u16("2,0000900002,\"Klub Sportowy Fikcja\",,00-003,Zmyślin,,,,,,,,,,,1,,,"),
    };
}

std::unique_ptr<TForm_SpisOPP> makeForm(std::vector<std::u16string> lines = fictional()) {
    app();
    return std::make_unique<TForm_SpisOPP>(TSpisOPP(std::move(lines), u"", false));
}

bool has(const std::u16string& page, const char* text) {
    return page.find(u16(text)) != std::u16string::npos;
}

TEST(SpisOPPForm, SearchThenRandomPickThenTheWholeListAgain) {
    auto form = makeForm();
    form->ShowPage(1);
    form->SearchBox()->setText(QStringLiteral("kamien"));
    // Called by hand, as no event loop runs here to fire the 400 ms timer that setText has
    // started.
    form->Timer1Timer();
    EXPECT_EQ(form->Spis().Count(), 1);
    EXPECT_FALSE(has(form->PageHtml(), "Klub Sportowy Fikcja"));

    // The search for "kamien" leaves this organisation out, so it can appear on the page only if
    // the pick drops the filter as well as the text.
    form->DrawKRS = [] { return std::u16string(u"0000900002"); };
    form->b_losowoClick();
    EXPECT_TRUE(form->SearchBox()->text().isEmpty());
    EXPECT_EQ(form->WylosowanyKRS(), u"0000900002");
    EXPECT_EQ(form->RandomButton()->text(), QString::fromUtf8("Pokaż &wszystkie"));
    EXPECT_TRUE(has(form->PageHtml(), "<h1 align=\"center\">Organizacja Pożytku Publicznego</h1>"));
    EXPECT_TRUE(has(form->PageHtml(), "Klub Sportowy Fikcja"));
    EXPECT_FALSE(has(form->PageHtml(), "Kamieni"));

    form->b_losowoClick();
    EXPECT_EQ(form->WylosowanyKRS(), u"");
    EXPECT_EQ(form->RandomButton()->text(), QStringLiteral("&Wybierz losowo"));
    for (const char* name : {"Żuraw", "Kamieni", "Fikcja"})
        EXPECT_TRUE(has(form->PageHtml(), name)) << name;
}

TEST(SpisOPPForm, APickDiffersFromThePreviousOneWhenItCan) {
    auto form = makeForm();
    int draws = 0;
    form->DrawKRS = [&] {
        ++draws;
        return std::u16string(u"0000900004");
    };
    // There is no previous pick yet, so the first draw is taken as it is.
    form->b_losowoClick();
    EXPECT_EQ(form->WylosowanyKRS(), u"0000900004");
    form->b_losowoClick(); // back to the list
    draws = 0;
    form->b_losowoClick(); // always the same draw: four tries, then another entry
    // One draw plus three repeats, all equal to the previous pick. The form then chooses at random
    // between the other two records, so the test can only say which one it is not.
    EXPECT_EQ(draws, 4);
    EXPECT_FALSE(form->WylosowanyKRS().empty());
    EXPECT_NE(form->WylosowanyKRS(), u"0000900004");
}

TEST(SpisOPPForm, LinksChooseOrOpenOnlyWhatTheyMay) {
    auto form = makeForm();
    std::vector<QString> opened;
    form->OpenUrl = [&](const QUrl& url) { opened.push_back(url.toString()); };
    std::u16string archive;
    form->OpenHTA = [&](std::u16string_view krs) { archive = krs; };
    TForm_SpisOPP* selected = nullptr;
    // With this callback set, choosing a record calls it instead of closing the window.
    form->OnSelectOPP = [&](TForm_SpisOPP* f) { selected = f; };

    for (const char* link : {"http://zuraw.example", "HTTPS://x.example", "mailto:a@b.example",
                             "file:///etc/passwd", "javascript:alert(1)", "cmd://nothing"})
        form->LinkClicked(QUrl(QString::fromUtf8(link)));
    // The http, https and mailto links get through in either case; the file, javascript and
    // unknown cmd addresses do nothing.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[2], QStringLiteral("mailto:a@b.example"));

    form->LinkClicked(QUrl(QStringLiteral("CMD://OpenHTA.0000900009")));
    EXPECT_EQ(archive, u"0000900009");

    // Zero is not a record number, so no selection is reported.
    form->LinkClicked(QUrl(QStringLiteral("cmd://idOPP.0")));
    EXPECT_EQ(selected, nullptr);
    form->LinkClicked(QUrl(QStringLiteral("cmd://idOPP.9")));
    EXPECT_EQ(selected, form.get());
    EXPECT_EQ(form->IDOPP(), 9);
    EXPECT_EQ(form->Spis().TworzNazweOPP(form->Spis().IndexById(form->IDOPP())),
              u16("Stowarzyszenie Miłośników Kamieni"));
}

// The chooser opens exactly the links the program's link rule lets out.
TEST(SpisOPPForm, OpensTheLinksTheCommonRuleLetsOut) {
    auto form = makeForm();
    // The cases are shared with the common link rule, so the chooser cannot drift away from it
    // unnoticed.
    for (const auto& c : vimo::widgets::test::kWebLinkCases) {
        bool opened = false;
        form->OpenUrl = [&](const QUrl&) { opened = true; };
        form->LinkClicked(QUrl(QString::fromLatin1(c.link)));
        EXPECT_EQ(opened, c.leaves) << c.link;
    }
}

TEST(SpisOPPForm, DescriptionLinksReachTheProgramsHandlerWithTheChooserAsOwner) {
    QWidget* owner = nullptr;
    std::u16string archive;
    OpenHTAHandler() = [&](QWidget* w, std::u16string_view krs) {
        owner = w;
        archive = krs;
    };
    auto form = makeForm();
    form->LinkClicked(QUrl(QStringLiteral("cmd://OpenHTA.0000900001")));
    // The lambda refers to locals of this test, so it must not stay installed after the test ends.
    // The same form is used again below, which shows that the handler is looked up at each click.
    OpenHTAHandler() = nullptr;
    EXPECT_EQ(owner, form.get());
    EXPECT_EQ(archive, u"0000900001");
    // Without a handler the link does nothing.
    form->LinkClicked(QUrl(QStringLiteral("cmd://OpenHTA.0000900002")));
    EXPECT_EQ(archive, u"0000900001");
}

TEST(SpisOPPForm, PagerLinksAndViewOnly) {
    std::vector<std::u16string> lines;
    // A page holds 50 organisations, so 51 are the fewest that give a second page.
    for (int i = 1; i <= 51; ++i)
        lines.push_back(u16(std::to_string(i) + ",00009" + std::to_string(10000 + i) +
                            ",\"Fikcja " + std::to_string(i) + "\",,,,,,,,,,,,,,1,,,"));
    auto form = makeForm(lines);
    form->SetBezWyboru(true);
    form->LinkClicked(QUrl(QStringLiteral("cmd://page?2")));
    EXPECT_TRUE(has(form->PageHtml(), "<b><big>2</big></b>"));
    EXPECT_FALSE(has(form->PageHtml(), "cmd://idOPP."));
    // Page 0 is refused, so page 2 stays as it was.
    form->LinkClicked(QUrl(QStringLiteral("cmd://page?0")));
    EXPECT_TRUE(has(form->PageHtml(), "<b><big>2</big></b>"));
}

TEST(SpisOPPForm, RecommendedOrganisationAlone) {
    auto form = makeForm();
    form->SetBezWyboru(true);
    form->HideSearchAndRandom();
    form->SetWylosowanyKRS(u"0000900004");
    // Showing the window builds the page from the settings above. It also gives the visibility
    // checks meaning, since no child is visible before its window is shown.
    form->show();
    EXPECT_FALSE(form->SearchBox()->isVisible());
    EXPECT_FALSE(form->RandomButton()->isVisible());
    EXPECT_TRUE(has(form->PageHtml(), "<b>Fundacja Zielony Żuraw</b>"));
    EXPECT_FALSE(has(form->PageHtml(), "Kamieni"));
    EXPECT_FALSE(has(form->PageHtml(), "cmd://idOPP."));
}

TEST(SpisOPPForm, AnOPPLibrarysRegisterBannersAndStyleSheetServeTheViewer) {
    app();
    std::shared_ptr<const TOPPLibrary> lib =
        FindOPPLibrary(std::string(fakeOPPLibraryDir()) + "/ex-ok", "vimo2016ng");
    ASSERT_NE(lib, nullptr);
    // Naming 0000900142 as the main organisation should bring it to the front, which the order of
    // the two names below checks.
    TForm_SpisOPP form(TSpisOPP::FromLibrary(std::move(lib), u"0000900142", false));
    form.ShowPage(1);
    EXPECT_TRUE(has(form.PageHtml(), "Stowarzyszenie Drugie"));
    EXPECT_LT(form.PageHtml().find(u"Stowarzyszenie Drugie"),
              form.PageHtml().find(u"Fundacja Z Biblioteki"));

    // The viewer is private to the form, so it is found by the object name set in the constructor.
    auto* viewer = form.findChild<QTextBrowser*>(QStringLiteral("FrameViewer1"));
    ASSERT_NE(viewer, nullptr);
    struct Case {
        int type;
        const char* address;
        QVariant expected;
    };
    // The first two rows expect the same picture whether the name has an underscore or a dot, in
    // either case. The last asks for the style sheet as HTML and gets nothing, so the requested
    // type counts too.
    const Case cases[] = {
        {QTextDocument::ImageResource, "res://bn41_gif", QByteArray("GIF89a-fake")},
        {QTextDocument::ImageResource, "RES://BN41.GIF", QByteArray("GIF89a-fake")},
        {QTextDocument::ImageResource, "res://none_gif", QVariant()},
        // Only "res://" pictures: no other address reaches the register's module.
        {QTextDocument::ImageResource, "bn41_gif", QVariant()},
        {QTextDocument::StyleSheetResource, "SPISOPP.CSS", QStringLiteral("body { color: black }")},
        {QTextDocument::HtmlResource, "SPISOPP.CSS", QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(viewer->loadResource(c.type, QUrl(QString::fromUtf8(c.address))), c.expected);
    }
}

TEST(SpisOPPForm, ARandomPickOutsideAnOPPLibrarysRegisterTakesOneItLists) {
    app();
    std::shared_ptr<const TOPPLibrary> lib =
        FindOPPLibrary(std::string(fakeOPPLibraryDir()) + "/ex-ok", "vimo2016ng");
    ASSERT_NE(lib, nullptr);
    TForm_SpisOPP form(TSpisOPP::FromLibrary(std::move(lib), u"", false));
    // The program's own draw knows only organisations the library does not list.
    form.DrawKRS = [] { return std::u16string(u"0000900001"); };
    // The drawn KRS is not in this register, so the form picks one of the listed entries at
    // random; either is right.
    form.b_losowoClick();
    const std::u16string first = form.WylosowanyKRS();
    EXPECT_TRUE(first == u"0000900141" || first == u"0000900142") << utf16ToUtf8(first);
    EXPECT_TRUE(has(form.PageHtml(), ("<b>KRS:</b> " + utf16ToUtf8(first)).c_str()));
    form.b_losowoClick();
    EXPECT_EQ(form.WylosowanyKRS(), u"");
    // The earlier pick is now left out, and with two organisations in the register only the other
    // one remains, so the result is certain despite the random choice.
    form.b_losowoClick();
    EXPECT_NE(form.WylosowanyKRS(), first);
    EXPECT_TRUE(has(form.PageHtml(), ("<b>KRS:</b> " + utf16ToUtf8(form.WylosowanyKRS())).c_str()));
}

// Writes the window's picture when VIMO_SCREEN_OUT names a file.
TEST(SpisOPPForm, Screenshot) {
    const char* out = std::getenv("VIMO_SCREEN_OUT");
    if (!out)
        GTEST_SKIP() << "VIMO_SCREEN_OUT not set";
    auto form = makeForm();
    form->show();
    // Lets pending layout and paint events run before the picture is taken.
    app().processEvents();
    EXPECT_TRUE(form->grab().save(QString::fromUtf8(out)));
}

} // namespace
} // namespace vimo
