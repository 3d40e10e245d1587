/*
 * Checks the bank label and the explanatory label through their links and setters. Each
 * HtmlLabelTest starts with a small in-memory bank and a shown label, and attaches the bank
 * itself, so that the order of bank and section can vary. The history tests follow the list
 * together with its index, where -1 means that there is nothing to go back to. The explanatory
 * label gets a replaced OpenUrl, so no outside program is started.
 */
#include "base/html/HtmlBank.h"
#include "desktop/htmlview/HtmlLabel.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/tests/QtTestMain.h"

#include <QScrollBar>

#include <gtest/gtest.h>

namespace vimo {
namespace {

std::u16string shown(const THtmlLabel& label) {
    return FromQString(label.toPlainText());
}

struct HtmlLabelTest : AppInit, ::testing::Test {
    HtmlLabelTest() {
        // Sixty paragraphs are far taller than the label's 120 pixels, which gives the Intro
        // section a scroll range for the history test.
        std::vector<std::u16string> text = {u"#Intro"};
        for (int i = 0; i < 60; ++i)
            text.push_back(u"<p>wiersz " + std::u16string(1, char16_t(u'a' + i % 26)) + u"</p>");
        text.push_back(u"<a href=\"#:Next\">dalej</a>");
        for (const char16_t* line :
             {u"#END", u"#Next", u"<p>c</p><a href=\"back\">wstecz</a>", u"#A", u"<p>A</p>", u"#B",
              u"<p>B</p>", u"#C", u"<p>C</p>", u"#D", u"<p>D</p>"})
            text.emplace_back(line);
        bank.SetText(text);
        label.resize(200, 120);
        label.show();
    }
    THTMLBank bank;
    THtmlLabel label;
};

TEST_F(HtmlLabelTest, ASectionLinkMakesOneHistoryEntryAndBackRestoresTheScroll) {
    label.SetHTMLBank(&bank);
    label.SetSectionName(u"Intro");
    EXPECT_EQ(label.HistoryListIndex(), -1);
    // setValue clamps to the maximum, so with a shorter range 40 would not be stored and the later
    // check would mean nothing.
    ASSERT_GT(label.verticalScrollBar()->maximum(), 40);
    label.verticalScrollBar()->setValue(40);

    emit label.anchorClicked(QUrl(QStringLiteral("#:Next")));
    EXPECT_EQ(shown(label).substr(0, 1), u"c");
    ASSERT_EQ(label.History().size(), 1u);
    EXPECT_EQ(label.History()[0].SectionName, u"Intro");
    EXPECT_EQ(label.HistoryListIndex(), 0);

    emit label.anchorClicked(QUrl(QStringLiteral("back")));
    EXPECT_EQ(label.SectionName(), u"Intro");
    EXPECT_NE(shown(label).find(u"wiersz a"), std::u16string::npos);
    EXPECT_EQ(label.verticalScrollBar()->value(), 40);
    EXPECT_EQ(label.HistoryListIndex(), -1);
}

// Showing A, B and C leaves the entries A, B with index 1. Going back shows B with index 0, and
// the link to D cuts the list after A and adds B, the section being left. Without the cut the list
// would be A, B, B.
TEST_F(HtmlLabelTest, FollowingALinkAfterGoingBackDropsTheLaterEntries) {
    label.SetHTMLBank(&bank);
    for (const char16_t* s : {u"A", u"B", u"C"})
        label.SetSectionName(s);
    label.GoBack(); // shows B, the entry of B is current no more
    label.LinkClick(u"#:D");
    std::vector<std::u16string> names;
    for (const THistoryRec& r : label.History())
        names.push_back(r.SectionName);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"A", u"B"}));
    EXPECT_EQ(shown(label), u"D");
}

TEST_F(HtmlLabelTest, AMissingSectionSaysTheTextIsUnavailable) {
    label.SetHTMLBank(&bank);
    label.SetSectionName(u"Brak");
    EXPECT_NE(shown(label).find(u"Text jest niedostępny"), std::u16string::npos);
}

TEST_F(HtmlLabelTest, TheLabelFollowsItsBankAndForgetsABankThatGoesAway) {
    auto other = std::make_unique<THTMLBank>();
    other->SetText({u"#X", u"<p>pierwszy</p>"});
    // The section is named before there is a bank, and its text must appear once the bank arrives.
    label.SetSectionName(u"X");
    label.SetHTMLBank(other.get());
    EXPECT_EQ(shown(label), u"pierwszy");
    other->SetText({u"#X", u"<p>drugi</p>"});
    EXPECT_EQ(shown(label), u"drugi");
    // The label outlives this bank, so its pointer must be cleared or the next use would reach
    // freed memory.
    other.reset();
    EXPECT_EQ(label.HTMLBank(), nullptr);
}

TEST_F(HtmlLabelTest, HelpLinksOpenTheSharedWindowOnTheSection) {
    label.SetHTMLBank(&bank);
    label.SetSectionName(u"A");
    EXPECT_TRUE(label.LinkClick(u"help:Next"));
    // Passing false makes no window, so a non-null result proves that the link made it.
    TForm_HTMLWindow* window = HTMLWindow(false);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->HTMLBank(), &bank);
    // The link said "Next", but the window holds the section name in lower case.
    EXPECT_EQ(window->SectionName(), u"next");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Pomoc ..."));
    EXPECT_TRUE(window->isVisible());
    // The window still points to the fixture's bank, so it is deleted before the test ends; the
    // shared pointer must then read as null.
    delete window;
    EXPECT_EQ(HTMLWindow(false), nullptr);
    EXPECT_FALSE(label.LinkClick(u"page.htm"));
}

TEST(ZOQHTLabel, OnlyWebAndMailLinksAreOpenedEveryLinkIsReported) {
    // There is no fixture here, so the application is made before the label, which is a widget.
    testApp();
    TZOQHTLabel label;
    std::vector<QString> opened;
    std::vector<std::u16string> reported;
    label.OpenUrl = [&](const QUrl& url) {
        opened.push_back(url.toString());
        return true;
    };
    label.OnHyperLinkClick = [&](const std::u16string& link) { reported.push_back(link); };
    // All six links are reported, while only the mail and https ones are opened. "osoba" has no
    // scheme and serves only as a name for the handler.
    for (const char* link : {"file:///etc/passwd", "MAILTO:pomoc@example.org", "osoba",
                             "https://example.org/a", "javascript://x", "smb://host/share"})
        label.LinkClick(QString::fromLatin1(link));
    EXPECT_EQ(opened, (std::vector<QString>{QStringLiteral("mailto:pomoc@example.org"),
                                            QStringLiteral("https://example.org/a")}));
    EXPECT_EQ(reported.size(), 6u);
    EXPECT_EQ(reported[2], u"osoba");
}

} // namespace
} // namespace vimo
