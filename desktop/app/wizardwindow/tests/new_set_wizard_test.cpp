// The new-set wizard's window offscreen: pages drawn from the choice model, buttons found by
// their object names, the confirmation and the presets of an existing set.

#include "desktop/app/wizardwindow/NewSetWizard.h"

#include "base/containers/MemFileBuffer.h"
#include "base/program/UiServices.h"
#include "base/resources/HTAFile.h"
#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/PITWindowLinks.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/htmlview/HtmlFrame.h"
#include "desktop/imports/office/GravetFiles.h"
#include "desktop/imports/office/GravetFolders.h"
#include "desktop/imports/office/GravetPersonPicker.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::app;

namespace {

// Drives the new-set wizard without a user: a test switches tabs, works buttons found by object
// name, confirms through b_OKClick, then reads the dialog result, the choice model's documents and
// flags, and the messages the recording UI services kept. The fixture's members are built in the
// order declared and destroyed in reverse, so AppInit has to stand before the wizard. The tests
// outside the fixture build the same pieces themselves, because they need a wizard per case or
// have to prepare an archive or a found program before the constructor runs. Hooks and selections
// shared by the whole process are put back at the end of the test that changed them.
class NewSetWizardTest : public ::testing::Test {
protected:
    // A missing widget is recorded as a failure under its name and null is returned, because
    // EXPECT does not stop the test. Callers that dereference the result at once therefore depend
    // on the right tab being current.
    template <class T> T* find(const char* name) {
        T* w = wizard.findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Goes through the button's own click(), which does nothing on a disabled button, so a step
    // the page does not allow leaves the choice as it was.
    void click(const char* name) {
        if (auto* b = find<QToolButton>(name))
            b->click();
    }
    // Keeps the order of the document list, so comparing the result checks the sequence as well as
    // the contents.
    std::vector<std::u16string> aliases() {
        std::vector<std::u16string> out;
        const TDocumentList& d = wizard.Choice().DocumentList();
        for (int32_t i = 0; i < d.Count(); ++i)
            out.push_back(d.GetAliases(i));
        return out;
    }
    docwindow::test::AppInit init;
    RecordingUiServices ui;
    Tform_New2016 wizard;
};

} // namespace

TEST_F(NewSetWizardTest, TheTaxpayerPageGivesItsDocumentsInOrder) {
    wizard.PageControl1->setCurrentIndex(1);
    click("b_PIT36");
    // PIT-37 takes the place of the PIT-36 chosen just before; the two checks below show that the
    // first button was released.
    click("b_PIT37");
    EXPECT_FALSE(find<QToolButton>("b_PIT36")->isChecked());
    EXPECT_TRUE(find<QToolButton>("b_PIT37")->isChecked());
    click("b_PITO36");
    // The count makes that many numbered copies: 2 gives PITO_Z1 and PITO_Z2 in the expected list.
    find<QSpinBox>("e_IlePITO36")->setValue(2);
    click("b_Prz");
    find<QComboBox>("c_prz")->setCurrentIndex(0);
    click("b_PIT28DG");
    // This releases PIT28DG, and the second click further down releases PIT16A itself. Neither is
    // chosen at the end, which is why the expected list has no document for them.
    click("b_PIT16A");
    EXPECT_FALSE(find<QToolButton>("b_PIT28DG")->isChecked());
    click("b_PIT16A");
    wizard.b_OKClick();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(aliases(),
              (std::vector<std::u16string>{u"PIT37_23", u"PITO_Z1", u"PITO_Z2", u"USPW"}));
    // Index 3 is the entry with the alias USPW. Its file name differs from the alias, so it needs
    // a check of its own.
    EXPECT_EQ(wizard.Choice().DocumentList().GetFileNames(3), u"USP1_3");
}

TEST_F(NewSetWizardTest, TheSingleParentPageEnablesFurtherReturnsWithAScaleReturn) {
    wizard.PageControl1->setCurrentIndex(2);
    for (const char* n : {"b_PIT28N", "b_PIT38", "b_PIT39", "b_PITCFC"})
        EXPECT_FALSE(find<QToolButton>(n)->isEnabled()) << n;
    // The same four buttons are checked before and after this single click, so their becoming
    // enabled can only come from the PIT-36.
    click("b_PIT36");
    for (const char* n : {"b_PIT28N", "b_PIT38", "b_PIT39", "b_PITCFC"})
        EXPECT_TRUE(find<QToolButton>(n)->isEnabled()) << n;
    EXPECT_EQ(find<QSpinBox>("e_ilePITZG39")->maximum(), 20);
    EXPECT_EQ(find<QSpinBox>("e_IlePITZG38")->maximum(), 50);
}

TEST_F(NewSetWizardTest, TheFirstTabAsksForAKindAndAnEmptyPageForAReturn) {
    EXPECT_EQ(wizard.PageControl1->currentIndex(), 0);
    wizard.b_OKClick();
    wizard.PageControl1->setCurrentIndex(3);
    wizard.b_OKClick();
    // An assertion that stops the test, because the entries are indexed right after it. The first
    // message comes from OK on tab 0, the second from OK on tab 3 with nothing chosen.
    ASSERT_EQ(ui.entries.size(), 2u);
    EXPECT_EQ(ui.entries[0].text, u"Wybierz sposób rozliczenia !");
    EXPECT_EQ(ui.entries[1].text, u"Nie wybrano zeznania!");
    EXPECT_NE(wizard.result(), QDialog::Accepted);
}

TEST_F(NewSetWizardTest, AJointSetIsShownOnTheJointlyPageAndConfirmedWithTheDeceasedSpouse) {
    TDocumentList set;
    set.Add(u"PIT37_23", u"PIT37_23", TIntegers{});
    // The copies share a file name and differ in alias. Two of them come back as the value 2 in
    // the count field.
    set.Add(u"PITO_Z1", u"PITO_22", {0});
    set.Add(u"PITO_Z2", u"PITO_22", {0});
    wizard.Choice().Preset(&set, true, {.Wspolne = true});
    // Preset is called on the choice model, so the window is drawn again before its tab, buttons
    // and count are read.
    wizard.Render();
    EXPECT_EQ(wizard.PageControl1->currentIndex(), 3);
    EXPECT_TRUE(find<QToolButton>("b_PIT37_w")->isChecked());
    EXPECT_TRUE(find<QToolButton>("b_PITO_w")->isChecked());
    EXPECT_EQ(find<QSpinBox>("e_IlePITO_w")->value(), 2);
    find<QCheckBox>("cb_6a")->setChecked(true);
    wizard.b_OKClick();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    // Compares the flags as a whole: the check box has to add WspolneWdow while the preset Wspolne
    // stays set.
    EXPECT_EQ(wizard.Choice().Flags(), (TSettlementFlags{.Wspolne = true, .WspolneWdow = true}));
}

TEST_F(NewSetWizardTest, SeparationIsRefusedAndEndsOnTheTaxpayerTab) {
    wizard.Choice().Preset(nullptr, false, {.Separacja = true});
    wizard.Render();
    EXPECT_EQ(wizard.PageControl1->currentIndex(), 1);
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text, kSeparationText);
    // Shows that the taxpayer page was really built with its buttons, beyond the tab index having
    // changed.
    EXPECT_NE(find<QToolButton>("b_PIT37"), nullptr);
}

TEST_F(NewSetWizardTest, TheHelpLinksOfTheFirstTabOpenTheirPagesOrTellTheNotice) {
    std::vector<std::u16string> pages;
    // The hook is shared by the process and captures a local vector by reference, so it must be
    // replaced before this test returns.
    PITWindowHooks().ShowHTMLForm = [&](QWidget* owner, std::u16string_view archive,
                                        std::u16string_view page) {
        EXPECT_EQ(owner, &wizard);
        pages.push_back(std::u16string(archive) + u"|" + std::u16string(page));
        return true;
    };
    for (const char* name :
         {"Label22", "Label12", "Label16", "Label3", "Label9", "Label4", "Label17", "Label18"})
        if (auto* b = find<QPushButton>(name))
            b->click();
    EXPECT_EQ(pages, (std::vector<std::u16string>{
                         u"teksty.hta|jakiform.htm", u"teksty.hta|samotnie.htm",
                         u"teksty.hta|razem.htm", u"teksty.hta|zagranica.html",
                         u"UmowyUPO2016.hta|indexUPO.html", u"UmowyOWI2016.hta|index.html",
                         u"pdof2016.hta|index.html", u"zpd2016.hta|index.html"}));

    // A hook that returns false stands for a page that could not be shown. Each of the two
    // requests below then has to leave one notice.
    PITWindowHooks().ShowHTMLForm = [](QWidget*, std::u16string_view, std::u16string_view) {
        return false;
    };
    find<QPushButton>("Label16")->click();
    EXPECT_FALSE(ShowTaxTreatiesTable(&wizard, 2014));
    PITWindowHooks().ShowHTMLForm = {};
    // Exactly two entries also proves that the eight links that opened their pages gave no notice.
    ASSERT_EQ(ui.entries.size(), 2u);
    EXPECT_EQ(ui.entries[0].caption, u"UWAGA !");
    EXPECT_EQ(ui.entries[0].text, kTextNotAvailable);
    EXPECT_EQ(ui.entries[1].text, kTextNotAvailable);
}

TEST_F(NewSetWizardTest, HelpButtonsOfThePageOpenTheFormsHelpThroughADocumentWindow) {
    std::vector<std::u16string> opened;
    PITWindowHooks().OpenHelpToDoc = [&](QWidget* owner, std::u16string_view file) {
        EXPECT_EQ(owner, &wizard);
        opened.emplace_back(file);
        // The file is recorded before the refusal, so the PIT-38 help appears in the expected list
        // and is also the one that leads to the notice.
        return file != u"P38_11A.ZrDEF";
    };
    PITWindowHooks().ShowHTMLForm = [&](QWidget*, std::u16string_view archive,
                                        std::u16string_view page) {
        opened.push_back(std::u16string(archive) + u"|" + std::u16string(page));
        return true;
    };
    wizard.PageControl1->setCurrentIndex(1);
    // Without a document window the form's help has nowhere to open.
    find<QToolButton>("h_pit37")->click();
    EXPECT_TRUE(opened.empty());

    // Constructing the window is enough for the same help button to work; it is never shown.
    TForm_PITWindow window;
    find<QToolButton>("h_pit37")->click();
    find<QToolButton>("h_pit38")->click();
    find<QToolButton>("h_ZAP3")->click();
    PITWindowHooks() = {};
    EXPECT_EQ(opened, (std::vector<std::u16string>{u"PIT37_23.ZrDEF", u"P38_11A.ZrDEF",
                                                   u"teksty.hta|ZAP-3.htm"}));
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text, kTextNotAvailable);
}

// A work area smaller than the window's design size (804 x 689) gets a window of its width or
// height at its left or top edge, with the content scrolled from its top-left corner.
TEST(NewSetWizardScreen, AWorkAreaSmallerThanTheWindowGetsAScrolledWindowAtItsEdge) {
    docwindow::test::AppInit init;
    RecordingUiServices ui;
    const struct {
        QRect work;
        // A size of 0 means the work area is large enough in that direction, so no exact size is
        // expected there.
        QSize size;
        bool movedX, movedY;       // to the work area's left or top edge
        bool horizontal, vertical; // scroll bars
    } cases[] = {
        {QRect(0, 0, 1280, 1024), QSize(0, 0), false, false, false, false},
        {QRect(0, 0, 800, 600), QSize(800, 600), true, true, true, true},
        {QRect(40, 30, 640, 480), QSize(640, 480), true, true, true, true},
        {QRect(60, 0, 700, 1024), QSize(700, 0), true, false, true, false},
        {QRect(0, 25, 1280, 575), QSize(0, 575), false, true, false, true},
    };
    // For the 700 x 1024 area at x = 60, the width is below 804: the outer width must be 700, the
    // left edge 60, and the horizontal bar visible. The height exceeds 689, so the client height
    // only has to reach the design size and no vertical bar may show. The 800 x 600 case is just 4
    // pixels short in width and must still scroll.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.work.width() << "x" << c.work.height());
        Tform_New2016 wizard;
        // Has to be set before show(), since the size and position are checked right after it with
        // no other call to fit the window.
        wizard.WorkArea = [&c] { return c.work; };
        wizard.show();
        // In a direction the work area lacks, the window with its frame fills it; in the other
        // the window keeps the design size or more (a size of 0).
        const QSize outer = wizard.frameGeometry().size();
        const auto fitted = [](int expected, int outerSize, int clientSize, int design) {
            return expected > 0 ? outerSize == expected : clientSize >= design;
        };
        EXPECT_TRUE(fitted(c.size.width(), outer.width(), wizard.width(), 804)) << outer.width();
        EXPECT_TRUE(fitted(c.size.height(), outer.height(), wizard.height(), 689))
            << outer.height();
        // Covers the directions with an expected size of 0 too, where the check above sets only a
        // lower limit.
        EXPECT_LE(outer.width(), c.work.width());
        EXPECT_LE(outer.height(), c.work.height());
        if (c.movedX) {
            EXPECT_EQ(wizard.frameGeometry().left(), c.work.left());
        }
        if (c.movedY) {
            EXPECT_EQ(wizard.frameGeometry().top(), c.work.top());
        }
        // The content keeps its design size whatever the window's.
        EXPECT_GE(wizard.Scroller->widget()->width(), 804);
        EXPECT_GE(wizard.Scroller->widget()->height(), 689);
        QScrollBar* h = wizard.Scroller->horizontalScrollBar();
        QScrollBar* v = wizard.Scroller->verticalScrollBar();
        // Lets pending layout and show events run before the visibility of the scroll bars is
        // read.
        QApplication::processEvents();
        EXPECT_EQ(h->isVisible(), c.horizontal);
        EXPECT_EQ(v->isVisible(), c.vertical);
        // Scrolled away before the window has settled, it shows its top-left corner all the
        // same.
        h->setValue(h->maximum());
        v->setValue(v->maximum());
        wizard.FitToWorkArea();
        QApplication::processEvents();
        EXPECT_EQ(h->value(), 0);
        EXPECT_EQ(v->value(), 0);
    }
}

// The first tab shows the portal archive's index page below the links and opens its web and
// mail links on the desktop; without the archive the viewer is hidden.
TEST(NewSetWizardHome, ThePortalShowsItsIndexPageAndHandsOutsideLinksToTheDesktop) {
    docwindow::test::AppInit init;
    RecordingUiServices ui;
    const std::string archive =
        makeHtaArchive({{u"index.html", "<html><body><p>Portal podatkowy 2016</p></body></html>"},
                        {u"druga.html", "<html><body><p>Strona druga</p></body></html>"}});
    TMemFileStream stream;
    stream.Data.assign(archive.begin(), archive.end());
    // Registered before the wizard is constructed, as the portal page is expected right after
    // construction. The stream is declared outside the inner block and outlives the registration.
    AddMemFile(u"portal.hta", &stream);
    std::vector<QString> opened;
    // Records the links instead of passing them to the desktop, so the test starts no browser or
    // mail program.
    LinkOpener() = [&](const QUrl& url) {
        opened.push_back(url.toString());
        return true;
    };
    {
        Tform_New2016 wizard;
        ASSERT_NE(wizard.h_portal, nullptr);
        EXPECT_FALSE(wizard.h_portal->isHidden());
        EXPECT_TRUE(wizard.h_portal->Viewer1->toPlainText().contains("Portal podatkowy 2016"));
        EXPECT_TRUE(wizard.PortalLinkClick(u"https://www.zoqkt.pl/", u""));
        // The scheme is given in capitals, but QUrl turns schemes to lower case, so the recorded
        // link begins with a small "mailto".
        EXPECT_TRUE(wizard.PortalLinkClick(u"MAILTO:biuro@zoqkt.pl", u""));
        // A page of the archive is also reported as handled, but it loads in the viewer and must
        // not appear among the opened links.
        EXPECT_TRUE(wizard.PortalLinkClick(u"druga.html", u""));
        EXPECT_TRUE(wizard.h_portal->Viewer1->toPlainText().contains("Strona druga"));
    }
    LinkOpener() = {};
    EXPECT_EQ(opened, (std::vector<QString>{QStringLiteral("https://www.zoqkt.pl/"),
                                            QStringLiteral("mailto:biuro@zoqkt.pl")}));
    DeleteMemFile(u"portal.hta");
    // A second wizard is needed because the first was built while the archive was present. The
    // viewer object still exists here and is only hidden.
    Tform_New2016 without;
    EXPECT_TRUE(without.h_portal->isHidden());
}

// The accounting-office frame is there only while that program was found, looked at again on
// every tab change; the persons chosen in it reach the caller whether the wizard was confirmed
// or not.
TEST(NewSetWizardHome, TheAccountingOfficeFrameFollowsTheProgramFoundAndHandsBackItsLines) {
    docwindow::test::AppInit init;
    RecordingUiServices ui;
    // A copy of the shared location, written back at the end so that later tests see the original
    // state.
    const imports::TGravetLocation saved = imports::GravetLocation();
    imports::GravetLocation().GravetFound = true;
    {
        Tform_New2016 wizard;
        EXPECT_FALSE(wizard.s_GV->isHidden());
        EXPECT_FALSE(wizard.p_GV->isHidden());
        EXPECT_EQ(wizard.s_GV->title(), QString::fromUtf8(" Import danych z programu GRAVET"));
        imports::GravetLocation().GravetFound = false;
        // The flag alone changes nothing that is checked; the tab change is what makes the wizard
        // look at it again.
        wizard.PageControl1->setCurrentIndex(1);
        EXPECT_TRUE(wizard.s_GV->isHidden());
    }

    // The persons chosen earlier in the run; the wizard's frame shows them again.
    imports::SelectedTaxpayerData().Caption = u"KOWALSKI JAN";
    imports::SelectedTaxpayerData().DataList = {u"imie1=JAN"};
    imports::SelectedSpouseData().Caption = u"KOWALSKA ANNA";
    imports::SelectedSpouseData().DataList = {u"imie1=ANNA"};
    TDocumentList documents;
    documents.Add(u"PIT37_23", u"PIT37_23", TIntegers{});
    TSettlementFlags flags;
    flags.Podatnika = true;
    formdoc::TStrings linked = {u"stare"};
    // ShowNewSetWizard does not return until the dialog is closed, so the rejection is queued
    // beforehand and runs inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            static_cast<QDialog*>(w)->reject();
    });
    EXPECT_FALSE(ShowNewSetWizard(nullptr, documents, false, flags, &linked));
    // The old line "stare" is replaced, not added to. The taxpayer's lines get the prefix 1_ and
    // the spouse's 2_, so imie1=JAN becomes 1_imie1=JAN.
    EXPECT_EQ(linked, (formdoc::TStrings{u"1_imie1=JAN", u"2_imie1=ANNA"}));
    // After a rejection the caller's documents and flags must be as they were passed in, unlike
    // the linked lines.
    EXPECT_EQ(documents.Count(), 1);
    EXPECT_TRUE(flags.Podatnika);
    imports::SelectedTaxpayerData().Clear();
    imports::SelectedSpouseData().Clear();
    imports::LinkedDataList().clear();
    imports::GravetLocation() = saved;
}
