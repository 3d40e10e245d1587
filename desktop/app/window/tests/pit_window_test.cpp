// The tax-return window offscreen: its logo and edition files, the new-set command from the
// menu and from a posted command, the set calculator it holds, and opening files.

#include "base/formats/W7QFile.h"
#include "base/formats/tests/TempFolder.h"
#include "base/program/UiServices.h"
#include "base/resources/HTAFile.h"
#include "base/resources/ResourceMan.h"
#include "base/settings/ApliParams.h"
#include "desktop/app/StartUp.h"
#include "desktop/app/help/BuiltInHelp.h"
#include "desktop/app/help/InfoWindows.h"
#include "desktop/app/window/HostedWindow.h"
#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/PITWindowLinks.h"
#include "desktop/app/window/PITWindowSets.h"
#include "desktop/app/window/SavedReturnDialog.h"
#include "desktop/app/window/tests/MenuClicks.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/htmlview/HtmlForm.h"
#include "desktop/widgets/MenuHistory.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

using namespace vimo;
using namespace vimo::app;
namespace fs = std::filesystem;

namespace {

class PITWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        docwindow::test::testApp();
        docwindow::SetProjectResourceModules({&programResources(), &formResources()});
        window = new TForm_PITWindow;
        window->resize(900, 700);
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        NewSetWizardRunner() = {};
        if (window) {
            window->FormulWindowFrame->SetNoSave(true);
            window->close();
            delete window.data();
        }
        docwindow::SetProjectResourceModules({});
    }
    void writeLogo(QColor corner) {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.setPixelColor(0, 0, corner);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        const std::string bytes(png.constData(), size_t(png.size()));
        TW7QFile w(utf8ToUtf16((dir / "logo.w7q").string()), true);
        w.Clear();
        w.AddBlock(&bytes, true, u"", true);
        w.Save();
    }

    RecordingUiServices ui;
    QPointer<TForm_PITWindow> window;
    TempFolder folder;
    const fs::path dir = folder.path();
};

} // namespace

TEST_F(PITWindowTest, AWhiteLogoCornerKeepsTheColoursAnyOtherRecolours) {
    const QColor before = window->WindowColour();
    writeLogo(Qt::white);
    ASSERT_TRUE(window->LoadLogo(dir.string()));
    EXPECT_EQ(window->WindowColour(), before);
    EXPECT_TRUE(window->LogoPanel()->isVisible());

    writeLogo(QColor(200, 10, 20));
    ASSERT_TRUE(window->LoadLogo(dir.string()));
    EXPECT_EQ(window->WindowColour(), QColor(200, 10, 20));
    EXPECT_EQ(window->PageAreaColour(), QColor(200, 10, 20));

    fs::remove(dir / "logo.w7q");
    EXPECT_FALSE(window->LoadLogo(dir.string()));
    EXPECT_FALSE(window->LogoPanel()->isVisible());
}

TEST_F(PITWindowTest, AShortWelcomeTextKeepsTheWelcomeWindowItemHidden) {
    for (const auto& [text, shown] : {std::pair{std::string("0123456789"), false},
                                      std::pair{std::string("Dzień dobry!"), true}}) {
        const std::string archive = makeHtaArchive({{u"KRS.htm", "0000123456\r\n"}});
        {
            TW7QFile w(utf8ToUtf16((dir / "vimo2016ng_html.w7q").string()), true);
            w.Clear();
            w.AddBlock(&archive, true, u"", true);
            w.AddBlock(&text, true, u"", true);
            w.Save();
        }
        window->ReadEditionFiles((dir / "vimo2016ng").string());
        EXPECT_EQ(window->m_OdAutora->isVisible(), shown) << text;
    }
    // The edition's information panel replaces the organisation menu.
    EXPECT_TRUE(window->InfoTopShown());
    const QMenu* opp = window->findChild<QMenu*>(QStringLiteral("m_OPP"));
    ASSERT_NE(opp, nullptr);
    EXPECT_FALSE(opp->menuAction()->isVisible());
}

TEST_F(PITWindowTest, TheStartPanelIsMadeReadyWhenItsWindowIsFirstShown) {
    // A window is made and given its set before it is shown (the start with a set): the start
    // panel it would hide again must cost nothing before the window shows.
    QPointer<TForm_PITWindow> fresh = new TForm_PITWindow;
    fresh->resize(900, 700);
    EXPECT_EQ(fresh->MadeStartPanel(), nullptr);
    fresh->show();
    QApplication::processEvents();
    ASSERT_NE(fresh->MadeStartPanel(), nullptr);
    EXPECT_TRUE(fresh->StartPanel()->isVisible());
    EXPECT_EQ(fresh->StartPanel()->width(), fresh->width());
    fresh->FormulWindowFrame->SetNoSave(true);
    fresh->close();
    delete fresh.data();
}

TEST_F(PITWindowTest, ALogoReadBeforeTheStartPanelIsMadeShowsOnIt) {
    QPointer<TForm_PITWindow> fresh = new TForm_PITWindow;
    fresh->resize(900, 700);
    writeLogo(QColor(200, 10, 20));
    ASSERT_TRUE(fresh->LoadLogo(dir.string()));
    EXPECT_EQ(fresh->WindowColour(), QColor(200, 10, 20));
    EXPECT_EQ(fresh->MadeStartPanel(), nullptr);
    fresh->show();
    QApplication::processEvents();
    ASSERT_NE(fresh->MadeStartPanel(), nullptr);
    EXPECT_TRUE(fresh->LogoPanel()->isVisible());
    EXPECT_EQ(fresh->LogoPanel()->size(), QSize(8, 6));
    const QLabel* logo = fresh->LogoPanel()->findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->pixmap().toImage().pixelColor(0, 0), QColor(200, 10, 20));
    // The panel takes the window's colours as the children made with the window do.
    EXPECT_EQ(fresh->StartPanel()->palette().color(QPalette::Window), QColor(200, 10, 20));
    fresh->FormulWindowFrame->SetNoSave(true);
    fresh->close();
    delete fresh.data();
}

TEST_F(PITWindowTest, TheNewSetCommandRunsTheSameFromTheMenuAndFromAPostedCommand) {
    int runs = 0;
    NewSetWizardRunner() = [&](TForm_PITWindow* owner, TDocumentList& documents, bool modify,
                               TSettlementFlags& flags, formdoc::TStrings&) {
        EXPECT_EQ(owner, window.data());
        EXPECT_FALSE(modify);
        ++runs;
        documents.Add(u"PIT37_23", u"PIT37_23", TIntegers{});
        documents.Add(u"PITO_Z1", u"PITO_22", {0});
        flags.Samotne = true;
        return true;
    };
    int stale = 0;
    window->OnGetDaneStale = [&](TForm_PITWindow*) { ++stale; };
    EXPECT_TRUE(window->StartPanel()->isVisible());
    window->FormulWindowFrame->UndoList = {u"1Zmiana pola", u"2Zmiana pola"};
    window->FormulWindowFrame->UndoPos = 1;
    window->FormulWindowFrame->Action(u"menu_New")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(stale, 1);
    ASSERT_EQ(window->FormulDataList().Count(), 2);
    ASSERT_NE(window->ZestawVimoCalc(), nullptr);
    formdoc::TFormulData* pit37 = window->FormulDataList().DataByAlias(u"PIT37_23");
    ASSERT_NE(pit37, nullptr);
    EXPECT_EQ(pit37->FieldList.FieldBySymbol(u"6", u"", true, false, false)->ValueText(), u"00001");
    // The frame's own proposal of a name is the window's.
    EXPECT_FALSE(window->MakeFileNameFromSet().empty());
    EXPECT_EQ(window->FormulWindowFrame->MakeFileName(), window->MakeFileNameFromSet());
    EXPECT_FALSE(window->StartPanel()->isVisible());
    EXPECT_TRUE(window->FormulWindowFrame->UndoList.empty());
    EXPECT_EQ(window->FormulWindowFrame->UndoPos, 0);

    window->FormulWindowFrame->SetModified(false);
    window->PostWindowCommand(pwNewSet);
    EXPECT_EQ(runs, 1);
    QApplication::processEvents();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(stale, 2);
}

TEST_F(PITWindowTest, AMissingFileIsToldAndAFileOfAnotherKindOpensReadOnly) {
    window->LoadFormul(utf8ToUtf16((dir / "brak.VIMO2016NG").string()));
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"UWAGA!");
    EXPECT_EQ(ui.entries[0].text,
              u"Nie znaleziono pliku: " + utf8ToUtf16((dir / "brak.VIMO2016NG").string()) + u"!");

    const fs::path sample = fs::path(VIMO_RESOURCES_DIR) / "samples" / "PIT37_przyklad.VIMO2016NG";
    const fs::path other = dir / "PIT37_przyklad.VIMO2015NG";
    fs::copy_file(sample, other);
    window->LoadFormul(utf8ToUtf16(other.string()));
    // Shown read-only in the single window; this window keeps its own set.
    QPointer<TForm_PITWindow> viewer = SinglePITWindow();
    ASSERT_NE(viewer, nullptr);
    EXPECT_NE(viewer, window);
    EXPECT_TRUE(viewer->OnlyViewer());
    EXPECT_TRUE(viewer->ReadOnly());
    EXPECT_GT(viewer->FormulDataList().Count(), 0);
    EXPECT_EQ(window->FormulDataList().Count(), 0);
    EXPECT_FALSE(window->OnlyViewer());
    viewer->FormulWindowFrame->SetNoSave(true);
    delete viewer.data();

    // A name shortened to "VIMO" opens the data file of the whole extension, editable; the
    // file heads the recent files and the old undo steps are gone.
    fs::copy_file(sample, dir / "Kowalski.VIMO2016NG");
    window->FormulWindowFrame->UndoList = {u"Zmiana pola=x"};
    window->FormulWindowFrame->UndoPos = 0;
    window->LoadFormul(utf8ToUtf16((dir / "Kowalski.vimo").string()));
    EXPECT_GT(window->FormulDataList().Count(), 0);
    EXPECT_EQ(window->Data().DataFileName(), utf8ToUtf16((dir / "Kowalski.VIMO2016NG").string()));
    ASSERT_GT(GetApliParams().HistoryCount(), 0u);
    EXPECT_EQ(GetApliParams().GetHistoryItem(0), window->Data().DataFileName());
    ASSERT_EQ(window->FormulWindowFrame->UndoList.size(), 1u);
    EXPECT_NE(window->FormulWindowFrame->UndoList[0], u"Zmiana pola=x");
    // Without form modules the set is only shown, and an empty window is there to work in.
    EXPECT_TRUE(window->OnlyViewer());
    std::vector<TForm_FormWindow*> others;
    for (TForm_FormWindow* w : FormWindows())
        if (w != window.data())
            others.push_back(w);
    ASSERT_EQ(others.size(), 1u);
    EXPECT_FALSE(others[0]->ReadOnly());
    EXPECT_EQ(others[0]->FormulDataList().Count(), 0);
    delete others[0];
}

TEST_F(PITWindowTest, TheChoiceDialogListsTheCataloguedPersonsAndAcceptsAnExistingFile) {
    const fs::path sample = fs::path(VIMO_RESOURCES_DIR) / "samples" / "PIT37_przyklad.VIMO2016NG";
    fs::copy_file(sample, dir / "Kowalski.VIMO2016NG");
    TForm_WyborFormularza dialog(window, utf8ToUtf16(dir.string()), 2016);
    ASSERT_EQ(dialog.ListBox->count(), 1);
    // The display name: surname, first name and the identifier.
    EXPECT_EQ(dialog.ListBox->item(0)->text(), QString::fromUtf8("Kowalski Jan 70020112359"));
    dialog.ListBox->setCurrentRow(0);
    ASSERT_EQ(dialog.ListBox2->count(), 1);
    EXPECT_EQ(dialog.ListBox2->item(0)->text(), QStringLiteral("Kowalski"));
    dialog.b_OK2Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Choice().FileName(), utf8ToUtf16((dir / "Kowalski.VIMO2016NG").string()));
}

// The open command's chooser offers the year box: 2015 lists the previous year's catalogue of
// the same folder, and a set chosen there is not opened as this year's.
TEST_F(PITWindowTest, TheOpenCommandsChooserSwitchesToThePreviousYearsCatalogue) {
    const fs::path sample = fs::path(VIMO_RESOURCES_DIR) / "samples" / "PIT37_przyklad.VIMO2016NG";
    fs::copy_file(sample, dir / "Kowalski.VIMO2016NG");
    fs::create_directories(dir / "2015");
    TW7QFile w(utf8ToUtf16((dir / "2015" / "Nowak.VIMO2015NG").string()), true);
    w.Clear();
    w.AddBlock(std::vector<std::u16string>{u"[BEGINDATA]", u"[Files]", u"ProjectSymbol=PIT38_11A",
                                           u"[FormulData]", u"1=90010112345", u"7=\"NOWAK\"",
                                           u"8=\"ANNA\"", u"[ENDDATA]"},
               true, u"", false);
    w.Save();
    window->Files.DocumentsFolder = utf8ToUtf16(dir.string());
    QStringList persons2016, persons2015;
    bool boxShown = false;
    // The chooser may first rebuild its catalogue (events are processed meanwhile): the work
    // waits for the dialog's own modal loop.
    std::function<void(int)> onChooser = [&](int attempts) {
        auto* d = dynamic_cast<TForm_WyborFormularza*>(QApplication::activeModalWidget());
        if (!d) {
            if (attempts > 0)
                QTimer::singleShot(0, [&onChooser, attempts] { onChooser(attempts - 1); });
            return;
        }
        boxShown = d->c_Rok->isVisibleTo(d) && d->l_Rok->isVisibleTo(d);
        for (int i = 0; i < d->ListBox->count(); ++i)
            persons2016 << d->ListBox->item(i)->text();
        d->c_Rok->setCurrentText(QStringLiteral("2015"));
        for (int i = 0; i < d->ListBox->count(); ++i)
            persons2015 << d->ListBox->item(i)->text();
        d->ListBox->setCurrentRow(0);
        d->b_OK2Click();
        if (d->isVisible())
            d->reject();
    };
    QTimer::singleShot(0, [&onChooser] { onChooser(500); });
    QAction* open = window->FormulWindowFrame->Action(u"menu_Open");
    ASSERT_NE(open, nullptr);
    open->trigger();
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(persons2016, QStringList{QString::fromUtf8("Kowalski Jan 70020112359")});
    EXPECT_EQ(persons2015, QStringList{QString::fromUtf8("Nowak Anna 90010112345")});
    EXPECT_TRUE(fs::exists(dir / "VIMO2015NG.index"));
    // The previous year's set is named, not opened.
    EXPECT_EQ(window->FormulDataList().Count(), 0);
    ASSERT_FALSE(ui.entries.empty());
    EXPECT_NE(ui.entries.back().text.find(u"Z Vimo2015"), std::u16string::npos);
}

// "Dołącz / odłącz" is one undo step (the set before and after) wherever it starts, once the
// wizard agreed on a change; a cancelled wizard, or one agreed on the set as it was, leaves no
// step.
TEST_F(PITWindowTest, AttachingIsOneUndoStepFromTheMenuTheButtonAndTheStartPanel) {
    bool agree = true;
    bool withAnnex = false;
    NewSetWizardRunner() = [&](TForm_PITWindow*, TDocumentList& documents, bool modify,
                               TSettlementFlags& flags, formdoc::TStrings&) {
        if (!modify) {
            documents.Add(u"PIT37_23", u"PIT37_23", TIntegers{});
            flags.Podatnika = true;
            return true;
        }
        if (withAnnex && documents.IndexOfAlias(u"PITO_Z1") < 0)
            documents.Add(u"PITO_Z1", u"PITO_22", {0});
        return agree;
    };
    docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;
    // The start panel's link is there while no document is open.
    auto* link = window->StartPanel()->findChild<QPushButton*>(QStringLiteral("SpeedButton1"));
    ASSERT_NE(link, nullptr);
    frame.Action(u"menu_New")->trigger();
    ASSERT_EQ(window->FormulDataList().Count(), 1);
    const std::u16string caption = frame.Action(u"menu_Add")->text().toStdU16String();

    const std::function<void()> starts[] = {
        [&] { frame.Action(u"menu_Add")->trigger(); },
        [&] { frame.Action(u"btn_Add")->trigger(); },
        [&] { link->click(); },
    };
    for (size_t i = 0; i < std::size(starts); ++i) {
        SCOPED_TRACE(i);
        frame.ClearUndo();
        frame.SetModified(false);
        const std::vector<std::u16string> before = frame.UndoList;
        agree = false;
        starts[i]();
        EXPECT_EQ(frame.UndoList, before);

        // Agreed on the set as it was: nothing is rebuilt, no step recorded.
        agree = true;
        withAnnex = false;
        starts[i]();
        EXPECT_EQ(frame.UndoList, before);
        EXPECT_FALSE(frame.Modified());

        withAnnex = true;
        starts[i]();
        ASSERT_EQ(frame.UndoList.size(), before.size() + 2);
        const std::u16string& first = frame.UndoList[before.size()];
        const std::u16string& second = frame.UndoList[before.size() + 1];
        EXPECT_EQ(first.substr(0, caption.size() + 2), u"\x01" + caption + u"=");
        EXPECT_EQ(second.substr(0, caption.size() + 2), u"\x02" + caption + u"=");
        EXPECT_EQ(window->FormulDataList().Count(), 2);
        frame.Undo();
        EXPECT_EQ(window->FormulDataList().Count(), 1);
    }
}

// Embedded in a host, the close box only hides the window: it stays for the host to show.
TEST_F(PITWindowTest, AnEmbeddedWindowIsHiddenNotClosed) {
    PITWindowHideOnClose = true;
    window->close();
    QApplication::processEvents();
    PITWindowHideOnClose = false;
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_NE(std::find(FormWindows().begin(), FormWindows().end(), window.data()),
              FormWindows().end());
    window->show();
    EXPECT_TRUE(window->isVisible());
}

// In a host the set stays with the host: "&Zapisz" asks its before-save handler, the opening
// command moves to the import menu, and "Do pliku Vimo2016" saves a file without asking the host,
// whose rules are back afterwards.
TEST_F(PITWindowTest, AHostedWindowKeepsTheSetWithTheHostAndExportsItToAFile) {
    NewSetWizardRunner() = [](TForm_PITWindow*, TDocumentList& documents, bool,
                              TSettlementFlags& flags, formdoc::TStrings&) {
        documents.Add(u"PIT37_23", u"PIT37_23", TIntegers{});
        flags.Podatnika = true;
        return true;
    };
    docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;
    frame.Action(u"menu_New")->trigger();
    ASSERT_EQ(window->FormulDataList().Count(), 1);
    int hostAsked = 0;
    window->Data().OnBeforeSaveData = [&](bool, int32_t& result) {
        ++hostAsked;
        result = 1;
    };
    PrepareHostedWindow(*window);

    EXPECT_TRUE(frame.NoSave());
    EXPECT_TRUE(frame.NewTylkoGdyBrakDokumentow);
    EXPECT_TRUE(frame.Action(u"menu_Save")->isVisible());
    EXPECT_FALSE(frame.Action(u"menu_SaveAs")->isVisible());
    auto* import = frame.findChild<QMenu*>(QStringLiteral("menu_Import"));
    auto* exportMenu = frame.findChild<QMenu*>(QStringLiteral("menu_Export"));
    ASSERT_TRUE(import && exportMenu);
    ASSERT_FALSE(import->actions().isEmpty());
    EXPECT_EQ(import->actions().front(), frame.Action(u"menu_Open"));
    EXPECT_EQ(frame.Action(u"menu_Open")->text(), QString::fromUtf8("Z pliku Vimo2016"));
    QAction* exportSet = exportMenu->actions().front();
    EXPECT_EQ(exportSet->objectName(), QStringLiteral("menu_eksportVIMO"));
    EXPECT_EQ(exportSet->text(), QString::fromUtf8("Do pliku Vimo2016"));
    EXPECT_FALSE(window->MenuHistory1->menuAction()->isVisible());
    // Nor are the numbered recent files at the foot of "&Plik" offered, however many there are.
    for (int i = 0; i < 7; ++i)
        GetApliParams().AddHistory(utf8ToUtf16((dir / ("zestaw" + std::to_string(i))).string()));
    frame.UpdateMenu_Files();
    for (const widgets::TRMiList& item : frame.MenuHistory1->MiList.Items)
        EXPECT_FALSE(item.MenuItem->isVisible()) << item.MenuItem->objectName().toStdString();
    EXPECT_FALSE(frame.MenuHistory1->AllMi->isVisible());

    std::vector<std::u16string> proposals;
    SaveSetDialog() = [&](std::u16string_view proposal, bool) {
        proposals.emplace_back(proposal);
        return std::optional<TSaveSetAnswer>(TSaveSetAnswer{u"Kowalski", false, {}});
    };
    window->Files.DocumentsFolder = utf8ToUtf16(dir.string());
    frame.SetModified(true);
    frame.MenuUpdate(false);
    ASSERT_TRUE(frame.Action(u"menu_Save")->isEnabled());
    frame.Action(u"menu_Save")->trigger();
    EXPECT_EQ(hostAsked, 1);
    EXPECT_TRUE(proposals.empty());
    EXPECT_FALSE(fs::exists(dir / "Kowalski.VIMO2016NG"));

    exportSet->trigger();
    SaveSetDialog() = {};
    EXPECT_EQ(hostAsked, 1);
    EXPECT_EQ(proposals.size(), 1u);
    EXPECT_TRUE(fs::exists(dir / "Kowalski.VIMO2016NG"));
    EXPECT_TRUE(frame.NoSave());
    EXPECT_TRUE(frame.Action(u"menu_Save")->isVisible());
    frame.Action(u"menu_Save")->trigger();
    EXPECT_EQ(hostAsked, 2);
}

// "Nowe okno" opens another tax-return window, empty, with its start panel; the window it was
// chosen in keeps its set.
TEST_F(PITWindowTest, NewWindowOpensAnotherEmptyTaxReturnWindow) {
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(app::test::ChooseMenuItem(*window->FormulWindowFrame->MainMenu1, "m_View",
                                          "menu_NewWindow"));
    ASSERT_EQ(FormWindows().size(), 2u);
    QPointer<TForm_PITWindow> other = dynamic_cast<TForm_PITWindow*>(FormWindows().back());
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->isVisible());
    EXPECT_EQ(other->FormulDataList().Count(), 0);
    ASSERT_NE(other->MadeStartPanel(), nullptr);
    EXPECT_TRUE(other->MadeStartPanel()->isVisible());
    EXPECT_FALSE(other->FormulWindowFrame->AutoUpdateActive);
    other->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(FormWindows().size(), 1u);
}

// The start panel's "Dołącz / odłącz zeznanie i załączniki" works while no set is open, as the
// attach command: its wizard (in the mode of changing a set, with nothing chosen yet) builds
// the set chosen in it.
TEST_F(PITWindowTest, TheStartPanelsAttachLinkWithoutASetBuildsTheChosenSet) {
    std::vector<bool> asked;
    NewSetWizardRunner() = [&](TForm_PITWindow*, TDocumentList& documents, bool modify,
                               TSettlementFlags& flags, formdoc::TStrings&) {
        asked.push_back(modify);
        EXPECT_EQ(documents.Count(), 0);
        documents.Add(u"PIT37_23", u"PIT37_23", TIntegers{});
        documents.Add(u"PITO_Z1", u"PITO_22", {0});
        flags.Podatnika = true;
        return true;
    };
    // The menu item is greyed while no set is open.
    window->FormulWindowFrame->UpdateMenuState();
    EXPECT_FALSE(window->FormulWindowFrame->Action(u"menu_Add")->isEnabled());
    auto* link = window->StartPanel()->findChild<QPushButton*>(QStringLiteral("SpeedButton1"));
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(link->isVisible());
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(asked, std::vector<bool>{true});
    EXPECT_EQ(window->FormulDataList().Count(), 2);
    EXPECT_NE(window->ZestawVimoCalc(), nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(window->StartPanel()->isVisible());
}

// "Koniec" in the last window ends the program: the help windows opened from the start panel
// (PDOF, ZPD, the answers, "Czy wiesz, że ... ?") close with it and the message loop ends.
TEST_F(PITWindowTest, TheExitCommandOfTheLastWindowClosesTheHelpWindowsAndEndsTheRun) {
    RegisterBuiltInHelpArchives();
    PITWindowHooks().ShowHTMLForm = [](QWidget* owner, std::u16string_view archive,
                                       std::u16string_view page) {
        return ShowHTMLForm(owner, archive, page, u"", false, false, true, u"") != nullptr;
    };
    PITWindowHooks().ShowTips = [](QWidget*) { ShowTips(); };
    TForm_MainFormFormul main;
    int ends = 0;
    main.EndRun = [&ends] { ++ends; };
    SetMainForm(&main);
    for (const char* link : {"Label20", "Label21", "Label14", "l_porady"}) {
        auto* label = window->StartPanel()->findChild<QPushButton*>(QString::fromUtf8(link));
        ASSERT_NE(label, nullptr) << link;
        QTest::mouseClick(label, Qt::LeftButton);
    }
    std::vector<QPointer<QWidget>> helps(TForm_HTML::OpenForms().begin(),
                                         TForm_HTML::OpenForms().end());
    ASSERT_EQ(helps.size(), 3u);
    helps.emplace_back(TipsForm());
    for (const QPointer<QWidget>& help : helps) {
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
    }
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(
        app::test::ChooseMenuItem(*window->FormulWindowFrame->MainMenu1, "m_File", "menu_Exit"));
    // The window goes, and then the windows it closed as it went.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window, nullptr);
    EXPECT_TRUE(FormWindows().empty());
    for (const QPointer<QWidget>& help : helps)
        EXPECT_TRUE(!help || !help->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget>& help : helps)
        EXPECT_EQ(help, nullptr);
    EXPECT_EQ(ends, 1);
    SetMainForm(nullptr);
    PITWindowHooks() = {};
}

// "Koniec" in one of two windows closes only that window; the program and its help windows
// stay.
TEST_F(PITWindowTest, TheExitCommandOfOneOfTwoWindowsLeavesTheRun) {
    TForm_MainFormFormul main;
    int ends = 0;
    main.EndRun = [&ends] { ++ends; };
    SetMainForm(&main);
    QPointer<TForm_PITWindow> other = CreatePITWindow(nullptr, false);
    QPointer<TForm_HTML> help = ShowHTMLText(window, u"<p>Pomoc</p>", u"", true);
    ASSERT_NE(help, nullptr);
    QApplication::setActiveWindow(other);
    ASSERT_TRUE(
        app::test::ChooseMenuItem(*other->FormulWindowFrame->MainMenu1, "m_File", "menu_Exit"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(other, nullptr);
    EXPECT_NE(window, nullptr);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(ends, 0);
    SetMainForm(nullptr);
    delete help.data();
}
