/*
 * Checks how help for a form field is chosen and shown. The first tests cover the plain decisions,
 * from a FieldHelpFacts to the candidate pages and to the menu items; the fixture tests then run
 * ShowFieldHelp with real forms. FakeHelp supplies the legal and extra texts, and the last test
 * writes its own help archive. Open forms and the archive path outlive a single test, so the
 * fixture clears them when it is destroyed.
 */
#include "base/html/HtmlSources.h"
#include "base/resources/HTAFile.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/formdoc/view/FieldHelpPopup.h"
#include "desktop/formdoc/view/tests/ViewTestSupport.h"
#include "desktop/htmlview/HtmlForm.h"
#include "desktop/htmlview/HtmlFrame.h"
#include "desktop/widgets/QtText.h"

#include <QAction>
#include <QMenu>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace vimo::formdoc {
namespace {

namespace fs = std::filesystem;
using test::AppInit;

// The two flags alone decide what is on offer: the texts are returned whatever the flags say.
class FakeHelp : public TRTabPomocyEx {
public:
    FakeHelp(bool legal, bool extra) : legal_(legal), extra_(extra) {}
    bool PodstawaPrawnaExists() override { return legal_; }
    std::u16string PodstawaPrawna() override { return u"<p>Art. 26 ust. 1</p>"; }
    bool PomocExExists() override { return extra_; }
    std::u16string PomocEx() override { return u"<p>Więcej</p>"; }

private:
    bool legal_, extra_;
};

std::vector<std::u16string> captions(const QMenu* menu) {
    std::vector<std::u16string> out;
    for (const QAction* a : menu->actions())
        out.push_back(FromQString(a->text()));
    return out;
}

TEST(FieldHelpPages, WithoutAHelpLinkOnlyTheSymbolPagesAreTriedNeverTheBrochure) {
    THtmlLinkTable index;
    index.LoadFromText(u"PIT37=PIT37_25\r\nPIT37_25.htm=pit37.htm\r\n");
    // The index turns PIT37 into PIT37_25, so the field's own page is PIT37_25_P_29.htm.
    // PIT37_25.htm leads to pit37.htm, where P_29 and the suffix a form the anchor P_29_a.
    FieldHelpFacts facts{u"PIT37", u"P_29", u"a", u"", u"broszura.hta", u"index.htm"};
    const auto pages = FieldHelpPages(facts, u"HELP.HTA", index);
    EXPECT_EQ(pages, (std::vector<FieldHelpPage>{{u"HELP.HTA", u"PIT37_25_P_29.htm", u""},
                                                 {u"HELP.HTA", u"pit37.htm", u"P_29_a"}}));

    // A link adds candidates ahead of the symbol pages' fallback order: its own page is first, the
    // shared page with the link as anchor third, and the brochure last.
    facts.HelpLink = u"poz29";
    const auto linked = FieldHelpPages(facts, u"HELP.HTA", index);
    ASSERT_EQ(linked.size(), 5u);
    EXPECT_EQ(linked[0].Page, u"PIT37_25_poz29.htm");
    EXPECT_EQ(linked[2], (FieldHelpPage{u"HELP.HTA", u"pit37.htm", u"poz29"}));
    EXPECT_EQ(linked[4], (FieldHelpPage{u"broszura.hta", u"index.htm", u"poz29"}));
}

TEST(FieldHelpMenu, ItemsFollowTheProviderAndTheBrochureComesFirst) {
    ComPtr<IRTabPomocyEx> legal(new FakeHelp(true, false));
    ComPtr<IRTabPomocyEx> both(new FakeHelp(true, true));
    FieldHelpFacts facts;
    auto names = [](const auto& items) {
        std::vector<std::u16string> out;
        for (const auto& [caption, id] : items)
            out.push_back(caption);
        return out;
    };
    EXPECT_EQ(names(FieldHelpMenuItems(facts, legal.get())),
              (std::vector<std::u16string>{u"Podstawa prawna"}));
    // The brochure item needs both a link and a file name; the link alone still leaves one item.
    facts.HelpLink = u"poz1";
    EXPECT_EQ(names(FieldHelpMenuItems(facts, legal.get())).size(), 1u); // no brochure file
    facts.HelpFileName = u"broszura.hta";
    EXPECT_EQ(names(FieldHelpMenuItems(facts, both.get())),
              (std::vector<std::u16string>{u"\"Broszura informacyjna\"", u"Dodatkowe informacje",
                                           u"Podstawa prawna"}));
}

// AppInit is the first base, so the application object exists before the members are built.
struct FieldHelpTest : AppInit, ::testing::Test {
    FieldHelpTest() {
        field.FormulData = &doc;
        field.SetSymbol(u"P_29");
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("vimo_field_help_" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    ~FieldHelpTest() override {
        // The loop relies on a deleted form leaving OpenForms, so front() is read again each
        // round.
        while (!TForm_HTML::OpenForms().empty())
            delete TForm_HTML::OpenForms().front();
        SetFieldHelpArchive(u"");
        fs::remove_all(dir);
    }
    // Declared before the field that points to it, so it is destroyed after it.
    TFormulData doc;
    TFormulField field;
    fs::path dir;
};

TEST_F(FieldHelpTest, ALegalBasisOnlyProviderGivesOneItemThatShowsTheText) {
    ComPtr<IRTabPomocyEx> legal(new FakeHelp(true, false));
    EXPECT_TRUE(ShowFieldHelp(nullptr, nullptr, &field, legal.get()));
    ASSERT_NE(FieldHelpPopup(), nullptr);
    EXPECT_EQ(captions(FieldHelpPopup()->Menu()),
              (std::vector<std::u16string>{u"Podstawa prawna"}));
    // Offering the menu opens no form by itself; the choice does.
    FieldHelpPopup()->Choose(kHelpLegalBasis);
    ASSERT_EQ(TForm_HTML::OpenForms().size(), 1u);
    TForm_HTML* form = TForm_HTML::OpenForms().front();
    // Only the first 29 characters, exactly the expected text, are compared, so the title may go
    // on after them.
    EXPECT_EQ(FromQString(form->windowTitle()).substr(0, 29), u"Podstawa prawna dla poz. P_29");
    EXPECT_EQ(FromQString(form->HTML->Viewer1->toPlainText()), u"Art. 26 ust. 1");
}

TEST_F(FieldHelpTest, WithoutAProviderTheIndexedPageOfTheHelpArchiveOpens) {
    // The document has no form symbol here, so the index key starts with the bare underscore:
    // _P_29.htm leads to inna.htm.
    const std::string archive = makeHtaArchive(
        {{u"helpindex.txt", "_P_29.htm=inna.htm\r\n"}, {u"inna.htm", "<p>Pole 29</p>"}});
    // The temporary stream closes at the end of this statement, so the archive is complete on disk
    // before its path is set.
    std::ofstream((dir / "HELP.HTA").string(), std::ios::binary) << archive;
    SetFieldHelpArchive(utf8ToUtf16((dir / "HELP.HTA").string()));
    EXPECT_TRUE(ShowFieldHelp(nullptr, nullptr, &field, nullptr));
    ASSERT_EQ(TForm_HTML::OpenForms().size(), 1u);
    EXPECT_EQ(FromQString(TForm_HTML::OpenForms().front()->HTML->Viewer1->toPlainText()),
              u"Pole 29");

    // No page for the field and no brochure: nothing is shown.
    field.SetSymbol(u"P_30");
    EXPECT_FALSE(ShowFieldHelp(nullptr, nullptr, &field, nullptr));
    EXPECT_FALSE(ShowFieldHelp(nullptr, nullptr, nullptr, nullptr));
}

} // namespace
} // namespace vimo::formdoc
