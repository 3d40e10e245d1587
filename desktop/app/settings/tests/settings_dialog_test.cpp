/*
 * Tests the settings dialog, its pages and their effect on open windows, using real widgets: a
 * test sets controls or clicks buttons, then looks at the parameter store, the event log or the
 * recorded messages. Hooks such as SaveStore, FontDialogExec, ExecDialog and ScaleDialogExec take
 * the place of the disk write and the modal dialogs. Pages have to be registered before a dialog
 * is created, because the dialog has its tabs from construction. Store, registrations and effects
 * are shared by the whole process, so the fixtures clear state around each test.
 */
#include "base/net/InternetSettings.h"
#include "base/program/OlderRoutines.h"
#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/app/settings/ApliParamsForm.h"
#include "desktop/app/settings/FormFontManager.h"
#include "desktop/app/settings/SettingsInstall.h"
#include "desktop/app/settings/SettingsPages.h"
#include "desktop/docwindow/edit/AutoComplementDict.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/imports/office/FoldersParams.h"
#include "desktop/netdialog/InternetSettingsForm.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/SpinFloatEdit.h"
#include "desktop/widgets/tests/QtTestMain.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHelpEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace vimo {
namespace {

namespace fs = std::filesystem;

// Shared log of "apply <page>", "save" and "OnUse" in the order they happen, which lets a test
// compare the whole sequence at once. The SettingsTest constructor empties it.
std::vector<std::string> events;

// A page that records its apply, or fails it.
class RecordingPage : public TParamsFrame {
public:
    RecordingPage(QWidget* owner, std::u16string title, bool fail)
        : TParamsFrame(owner), name_(utf16ToUtf8(title)), fail_(fail) {
        AddToDialog(owner, title);
    }
    bool OnUse() override {
        // Logged before the throw, so a failing page still shows in the log that it was reached.
        events.push_back("apply " + name_);
        if (fail_)
            throw PolishError(u"Nie można zapisać ustawień.");
        return true;
    }
    const char* ClassName() const override { return "RecordingPage"; }

private:
    std::string name_;
    bool fail_;
};

// Keys blanked before each SettingsTest. An empty text reads as not stored, so the pages start
// from their defaults. The font keys of the general page are not among them; tests that depend on
// those blank them themselves.
const std::vector<std::u16string> kKeys = {
    u"ScaleDefs",     u"BeginScaleId", u"BeginScale",      u"BeginDocScaleId",
    u"BeginDocScale", u"AutoUpdate",   u"AutoUpdateQuery", u"Internet_Settings",
    u"FontDoc",       u"FontColorDoc", u"AspectRatio",     u"AspectRatioPrinter"};

// Gives each test a private configuration directory, blank parameters and no registered pages, and
// undoes the process-wide parts afterwards.
struct SettingsTest : AppInit, ::testing::Test {
    SettingsTest() {
        // The process id keeps test programs that run at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("vimo_settings_" + std::to_string(getpid()));
        fs::create_directories(dir);
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            previousConfig = old;
        // Tests look for "ZOQKT-registry" under this directory, so the variable has to point here
        // before a page writes its settings.
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        TKuvoLIBInternetSettings::setPasswordStoreFile((dir / "passwords").string());
        // Pages left registered by an earlier test would otherwise turn up as extra tabs.
        ClearParamsFrames();
        events.clear();
        for (const auto& key : kKeys)
            GetApliParams().SetParam(key, u"");
    }
    ~SettingsTest() override {
        // Tests do not delete the form that dialog() gives them; it is reached here through
        // ApliParamsForm(). After ShowApliParams() that is null, and deleting null does nothing.
        delete ApliParamsForm();
        ClearParamsFrames();
        // An effect may capture locals of the test that set it, as the colour list of the data
        // font test is captured, and must not outlive that test.
        SettingsEffects() = {};
        // Whatever the process writes later goes where it went before.
        if (previousConfig)
            setenv("XDG_CONFIG_HOME", previousConfig->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(dir);
    }
    // A dialog whose store is not written to disk.
    static TForm_ApliParams* dialog() {
        auto* form = new TForm_ApliParams();
        // The log entry stands where the write would be, so a test can see both that a save took
        // place and when.
        form->SaveStore = [] { events.push_back("save"); };
        return form;
    }
    // Finds the first page of the given type by its dynamic type; null when the dialog has none,
    // so callers assert before they use it.
    template <typename Page> static Page* page(TForm_ApliParams* form) {
        for (TParamsFrame* f : form->FrameList())
            if (auto* p = dynamic_cast<Page*>(f))
                return p;
        return nullptr;
    }
    fs::path dir;
    // Empty when the variable was not set at all, which the destructor answers with unsetenv()
    // rather than with an empty value.
    std::optional<std::string> previousConfig;
    // Collects captions and texts of messages in `entries`, so tests can read them or check that
    // there were none.
    RecordingUiServices ui;
};

TEST_F(SettingsTest, PagesAppearInRegistrationOrder) {
    RegisterSettingsPages();
    // Registering again adds nothing.
    RegisterSettingsPages();
    TForm_ApliParams* form = dialog();
    std::vector<std::u16string> tabs;
    for (int i = 0; i < form->PageControl->count(); ++i)
        tabs.push_back(FromQString(form->PageControl->tabText(i)));
    // Comparing the full list also proves that the second registration was ignored: seven tabs,
    // not fourteen.
    EXPECT_EQ(tabs,
              (std::vector<std::u16string>{u"Foldery", u"Ogólne", u"Jakość grafiki", u"Skalowanie",
                                           u"Słownik", u"Internet", u"Dokumenty"}));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Właściwości programu"));
    // The start page is named by its class, not its tab text. "Skalowanie" is the fourth tab,
    // hence index 3.
    form->SetStartFrame("TFrame_ScaleParams");
    EXPECT_EQ(form->PageControl->currentIndex(), 3);
    form->SetStartFrame("TFrame_FoldersParams");
    EXPECT_EQ(form->PageControl->currentIndex(), 0);
}

TEST_F(SettingsTest, TheFoldersPageWritesItsFoldersWhenTheDialogApplies) {
    RegisterSettingsPages();
    TForm_ApliParams* form = dialog();
    auto* page = SettingsTest::page<TFrame_FoldersParamsPage>(form);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(form->FrameList().front(), page);
    const std::u16string documents = utf8ToUtf16((dir / "dokumenty").string());
    const std::u16string gravetData = utf8ToUtf16((dir / "gravet").string());
    page->Folders->e_DocDir->setText(ToQString(documents));
    page->Folders->e_GVDataDir->setText(ToQString(gravetData));
    form->b_Use->click();
    // The folders go to sections of their own, "UserFolders" and "Folders", so they are read with
    // GetValues() and not GetParam().
    EXPECT_EQ(GetApliParams().GetValues(u"UserFolders", u"DocumentsDir_def"), documents);
    EXPECT_EQ(GetApliParams().GetValues(u"Folders", u"GVDataDir"), gravetData);
    EXPECT_EQ(events, (std::vector<std::string>{"save"}));
    // The fixture blanks parameters only, so these two keys must be deleted here or later tests
    // would find folders in a removed directory.
    GetApliParams().DeleteKey(u"UserFolders", u"DocumentsDir_def");
    GetApliParams().DeleteKey(u"Folders", u"GVDataDir");
}

TEST_F(SettingsTest, TheDialogGrowsWithItsFontAndPagesSoThatFoldersStayReadable) {
    RegisterSettingsPages();
    TForm_ApliParams* form = dialog();
    auto* folders = page<TFrame_FoldersParamsPage>(form);
    ASSERT_NE(folders, nullptr);
    const QString path = QStringLiteral("/home/jan/Dokumenty/Dokumenty Zerf/");
    QLineEdit* edit = folders->Folders->e_PopDocDir; // the row with the longest label
    edit->setText(path);
    form->show();
    int lastWidth = 0;
    // The sizes rise, so each width can be compared with the one before; `lastWidth` starts at 0
    // and lets the first pass.
    for (const int points : {8, 10, 12, 14}) {
        SCOPED_TRACE(points);
        // The font comes while another page is shown, as from the page "Ogólne".
        form->PageControl->setCurrentIndex(1);
        form->setFont(QFont(QStringLiteral("Liberation Sans"), points));
        // Lets pending layout and font events run before the widths are measured; the same holds
        // after the page switch below.
        QApplication::processEvents();
        form->PageControl->setCurrentIndex(0);
        QApplication::processEvents();
        // The whole path within the edit's frame and margins.
        EXPECT_GE(edit->width() - 12, edit->fontMetrics().horizontalAdvance(path));
        EXPECT_GE(form->width(), lastWidth);
        lastWidth = form->width();
    }
    EXPECT_GT(lastWidth, 492) << "the design width is for the smallest font";
    // The advanced part of the folders page makes the dialog higher, not its rows lower.
    folders->Folders->b_advenced->click();
    QApplication::processEvents();
    // Hidden widgets are skipped. For the visible edits and buttons, a height below the minimum
    // hint would mean that the rows were squeezed.
    for (const QWidget* w : folders->findChildren<QWidget*>()) {
        const bool row = qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPushButton*>(w);
        if (w->isVisible() && row) {
            EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
        }
    }
}

TEST_F(SettingsTest, TheProposedFontsAreInstalledFaces) {
    RegisterSettingsPages();
    // These keys are outside kKeys, so a font stored earlier would hide the proposed one.
    for (const char16_t* key : {u"FontName", u"FontName2"})
        GetApliParams().SetParam(key, u"");
    TForm_ApliParams* form = dialog();
    auto* general = page<TFrame_UniversalParams>(form);
    ASSERT_NE(general, nullptr);
    const QStringList installed = QFontDatabase::families();
    for (const QLineEdit* box : {general->c_Fonts, general->c_Fonts2}) {
        EXPECT_TRUE(installed.contains(box->text())) << box->text().toStdString();
        // The field must be drawn in the face it names, not merely hold the name.
        EXPECT_EQ(box->font().family(), box->text());
    }
    // The manager has to end on an installed family too when both names are blank.
    GetFormFontManager().Update();
    EXPECT_TRUE(installed.contains(GetFormFontManager().Font.family()));
}

TEST_F(SettingsTest, TheFontDialogShowsTheFontsOwnStyleAndKeepsItForAnotherFamily) {
    // Qt's texts in Polish, as the program shows them: the weight of a plain font is then
    // "Normalny", the name of no face.
    QTranslator polish;
    ASSERT_TRUE(polish.load(QStringLiteral("qtbase_pl"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&polish);
    // Picks a family in the dialog's list of families, as a click does.
    const auto pickFamily = [](QFontDialog& dialog, const QString& family) {
        // The dialog has several list views, so each is searched; an exact match on the family
        // name decides which one is used.
        for (QListView* list : dialog.findChildren<QListView*>()) {
            const QModelIndexList found = list->model()->match(
                list->model()->index(0, 0), Qt::DisplayRole, family, 1, Qt::MatchExactly);
            if (!found.isEmpty()) {
                list->setCurrentIndex(found.first());
                return true;
            }
        }
        return false;
    };
    // Each case gives the name and style put on the page, the family the dialog should show, and
    // an optional family to pick. "MS Sans Serif" is expected to appear as "Liberation Sans".
    const struct {
        const char* name;
        int32_t style; // bit 0 bold, bit 1 italic
        const char* family;
        const char* picked; // the family chosen in the dialog before OK, if any
    } cases[] = {
        {"Liberation Sans", 0, "Liberation Sans", nullptr},
        {"MS Sans Serif", 0, "Liberation Sans", nullptr},
        {"Liberation Sans", 2, "Liberation Sans", nullptr},
        {"DejaVu Sans", 0, "DejaVu Sans", nullptr},
        {"DejaVu Sans", 1, "DejaVu Sans", nullptr},
        {"DejaVu Sans", 3, "DejaVu Sans", nullptr},
        {"DejaVu Serif", 0, "DejaVu Serif", nullptr},
        {"DejaVu Serif", 2, "DejaVu Serif", nullptr},
        {"Liberation Sans", 0, "Liberation Sans", "DejaVu Sans"},
        {"Liberation Sans", 1, "Liberation Sans", "DejaVu Serif"},
        {"DejaVu Sans", 2, "DejaVu Sans", "Liberation Serif"},
    };
    // Without an owner there is no dialog to apply, so ChooseFont() changes the page's controls
    // and writes no parameters between the cases.
    TFrame_UniversalParams page(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.style) + " " +
                     (c.picked ? c.picked : "-"));
        page.c_Fonts->setText(QString::fromUtf8(c.name));
        page.SetFontsSize(1, 10);
        page.SetFontsStyle(1, c.style);
        QFont shown;
        page.FontDialogExec = [&](QFontDialog& dialog) {
            // Taken before a family is picked, because this is the font the dialog opened with.
            shown = dialog.currentFont();
            if (c.picked) {
                EXPECT_TRUE(pickFamily(dialog, QString::fromUtf8(c.picked)));
            }
            // accept() sets the result without an event loop running, so the hook returns
            // QDialog::Accepted at once.
            dialog.accept();
            return dialog.result();
        };
        page.ChooseFont(1);
        EXPECT_EQ(shown.family(), QString::fromUtf8(c.family));
        EXPECT_EQ(shown.pointSize(), 10);
        EXPECT_EQ(shown.bold(), bool(c.style & 1));
        EXPECT_EQ(shown.italic(), bool(c.style & 2));
        // OK keeps the style, in the family shown or in the one chosen.
        EXPECT_EQ(page.GetFontsStyle(1), c.style);
        // For the case "Liberation Sans", style 1, picked "DejaVu Serif", the page must end with
        // "DejaVu Serif", still bold and still size 10.
        EXPECT_EQ(page.c_Fonts->text(), QString::fromUtf8(c.picked ? c.picked : c.family));
        EXPECT_EQ(page.GetFontsSize(1), 10);
    }
    // The translator is installed for the whole application, and later tests expect texts without
    // it.
    QCoreApplication::removeTranslator(&polish);
}

TEST_F(SettingsTest, ShowApliParamsIsTrueOnlyAfterOkAndTheDialogIsGoneAfterwards) {
    const auto run = [](std::function<void(TForm_ApliParams*)> close) {
        // ShowApliParams() does not return until the dialog is closed, so the closing step is
        // queued first and runs inside the dialog's event loop. The form exists only by then,
        // which is why SaveStore is replaced there as well.
        QTimer::singleShot(0, [close] {
            ApliParamsForm()->SaveStore = [] { events.push_back("save"); };
            close(ApliParamsForm());
        });
        int used = 0;
        const bool ok = ShowApliParams("", [&](QObject*) { ++used; });
        // The global pointer must be null again, or the next run would meet a form that is gone.
        EXPECT_EQ(ApliParamsForm(), nullptr);
        return std::pair{ok, used};
    };
    // Cancel and closing the window both give false and leave the callback uncalled; OK gives true
    // and calls it once.
    EXPECT_EQ(run([](TForm_ApliParams* f) { f->b_Cancel->click(); }), (std::pair{false, 0}));
    EXPECT_EQ(run([](TForm_ApliParams* f) { f->close(); }), (std::pair{false, 0}));
    EXPECT_EQ(run([](TForm_ApliParams* f) { f->b_OK->click(); }), (std::pair{true, 1}));
}

TEST_F(SettingsTest, OnUseRunsOnceAfterEveryPageAppliedAndTheStoreWasSaved) {
    // Both registrations use the same class name and still give two pages. `title` is captured by
    // value and points to a literal, so it stays valid when the page is created later.
    for (const char16_t* title : {u"A", u"B"})
        RegisterParamsFrame({"RecordingPage", [title](TForm_ApliParams* o) {
                                 return new RecordingPage(o, title, false);
                             }});
    TForm_ApliParams* form = dialog();
    form->OnUse = [](QObject* sender) {
        EXPECT_EQ(sender, ApliParamsForm());
        events.push_back("OnUse");
    };
    form->b_Use->click();
    // The order is the point: the callback comes last, when every page has applied and the store
    // is saved, so it can rely on the stored values.
    EXPECT_EQ(events, (std::vector<std::string>{"apply A", "apply B", "save", "OnUse"}));
    EXPECT_TRUE(ui.entries.empty());
}

TEST_F(SettingsTest, AFailingPageKeepsTheDialogOpenWithTheErrorAndNothingSaved) {
    RegisterParamsFrame(
        {"RecordingPage", [](TForm_ApliParams* o) { return new RecordingPage(o, u"Zły", true); }});
    TForm_ApliParams* form = dialog();
    form->OnUse = [](QObject*) { events.push_back("OnUse"); };
    // The dialog must be shown first, or the visibility check at the end would say nothing about
    // staying open.
    form->show();
    form->b_OK->click();
    // The exception stops the sequence after the page's own entry: neither "save" nor "OnUse"
    // follows.
    EXPECT_EQ(events, (std::vector<std::string>{"apply Zły"}));
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"UWAGA!");
    EXPECT_EQ(ui.entries[0].text, u"Nie można zapisać ustawień.");
    EXPECT_TRUE(form->isVisible());
    // QDialog::Rejected is 0 as well, so this shows only that the dialog was not accepted; the
    // visibility check above shows that it was not closed.
    EXPECT_EQ(form->result(), 0);
}

TEST_F(SettingsTest, ScaleListShowsTheDecimalCommaAndIsWrittenOnlyWhenChanged) {
    ProcessFormatSettings().DecimalSeparator = u',';
    // In the stored list the comma separates the entries and the point marks decimals, so this is
    // three scales: 50, 12.5 and 100.
    GetApliParams().SetParam(u"ScaleDefs", u"50,12.5,100");
    TFrame_ScaleParams page(nullptr);
    ASSERT_EQ(page.l_Scale->count(), 3);
    EXPECT_EQ(page.l_Scale->item(1)->text(), QStringLiteral("12,5"));
    // Nothing was changed, so OnUse() reports false and the stored text keeps its exact form.
    EXPECT_FALSE(page.OnUse());
    EXPECT_EQ(GetApliParams().GetParam(u"ScaleDefs"), u"50,12.5,100");

    page.AddScale(12.5); // already listed: chosen, nothing added
    EXPECT_EQ(page.l_Scale->count(), 3);
    EXPECT_EQ(page.l_Scale->currentRow(), 1);
    // Reset so that the check after AddScale(0) sees the effect of that call alone.
    page.modify = false;
    page.AddScale(0);
    EXPECT_EQ(page.l_Scale->count(), 3);
    EXPECT_FALSE(page.modify);
    page.AddScale(75);
    EXPECT_EQ(page.l_Scale->count(), 4);
    // The added 75 is the chosen last row; moved up by one it stands before 100, which gives the
    // order 50, 12,5, 75, 100.
    page.MoveScale(-1);
    EXPECT_TRUE(page.OnUse());
    // With a decimal comma, 12,5 contains the list separator, so that entry is written in quotes.
    EXPECT_EQ(GetApliParams().GetParam(u"ScaleDefs"), u"50,\"12,5\",75,100");
}

TEST_F(SettingsTest, AnOtherScaleBelowTenIsStoredAndShownAsTen) {
    TFrame_ScaleParams page(nullptr);
    page.bs_other->setChecked(true);
    // 5 is below the lowest allowed scale of 10, and OnUse() must raise it in the store and in the
    // field alike.
    page.bs_eOther->SetValue(5);
    page.sd_Adjust->setChecked(true);
    page.OnUse();
    EXPECT_EQ(GetApliParams().GetParam(u"BeginScaleId"), u"1");
    EXPECT_EQ(GetApliParams().GetParam(u"BeginScale"), u"10");
    EXPECT_EQ(page.bs_eOther->Value(), 10);
    EXPECT_EQ(GetApliParams().GetParam(u"BeginDocScaleId"), u"0");

    // Called directly, since setChecked() emits no clicked() signal.
    page.UpdateEnabling();
    EXPECT_FALSE(page.Panel1->isEnabled()); // only with a remembered zoom
    page.sd_LastUse->setChecked(true);
    page.UpdateEnabling();
    EXPECT_TRUE(page.Panel1->isEnabled());
}

TEST_F(SettingsTest, AspectRatiosKeepTheirFractionsWhateverTheUsersNumberFormat) {
    // A Polish desktop's decimal comma, where that locale is installed.
    const std::string oldNumbers = std::setlocale(LC_NUMERIC, nullptr);
    // When the locale is not installed, setlocale() returns null and changes nothing; the test
    // then runs under the former number format.
    std::setlocale(LC_NUMERIC, "pl_PL.UTF-8");
    {
        // The block destroys this page before the next one is created, so the values read below
        // can come only from the store.
        TFrame_ScaleParams page(nullptr);
        page.e_AspectRatio->SetValue(99.5);
        page.e_AspectRatioPrint->SetValue(102.5);
        page.OnUse();
    }
    EXPECT_EQ(GetApliParams().GetParam(u"AspectRatio"), u"99.5");
    {
        TFrame_ScaleParams again(nullptr);
        EXPECT_EQ(again.e_AspectRatio->Value(), 99.5);
        EXPECT_EQ(again.e_AspectRatioPrint->Value(), 102.5);
    }
    // As settings written in the user's number format hold them; a text that is no number gives
    // the default.
    GetApliParams().SetParam(u"AspectRatio", u"97,5");
    // "sto" is no number, so the page must show 100, while "97,5" is read as 97.5.
    GetApliParams().SetParam(u"AspectRatioPrinter", u"sto");
    TFrame_ScaleParams older(nullptr);
    EXPECT_EQ(older.e_AspectRatio->Value(), 97.5);
    EXPECT_EQ(older.e_AspectRatioPrint->Value(), 100);
    // The numeric locale belongs to the whole process and would affect every test that follows.
    std::setlocale(LC_NUMERIC, oldNumbers.c_str());
}

TEST_F(SettingsTest, OpenDocumentsFollowTheDataFontUnlessEachFormKeepsItsOwn) {
    std::vector<int32_t> colours;
    // Stands in for the update of open documents and keeps just the colour, so the size of the
    // list is the number of updates.
    SettingsEffects().UpdateOpenDocuments = [&](const std::u16string&, int32_t, int32_t colour) {
        colours.push_back(colour);
    };
    GetApliParams().SetParam(u"FontColorDoc", u"255"); // neither black nor blue
    TFrame_DocParams page(nullptr);
    EXPECT_FALSE(page.r_Black->isChecked());
    EXPECT_FALSE(page.r_Blue->isChecked());
    page.OnUse();
    // With neither radio button checked, the stored colour 255 is passed on unchanged instead of
    // being replaced by black or blue.
    EXPECT_EQ(colours, (std::vector<int32_t>{255}));
    page.c_FontsDocDoc->setChecked(true);
    page.r_Blue->setChecked(true);
    page.OnUse();
    // Still one entry: once each form keeps its own font, OnUse() leaves open documents alone.
    EXPECT_EQ(colours.size(), 1u);
    // 16711680 is 255 * 65536, so blue is kept in the third byte.
    EXPECT_EQ(GetApliParams().GetParam(u"FontColorDoc"), u"16711680");
}

TEST_F(SettingsTest, AFirstRunLeavesTheUpdateChoiceOpenAndWritesNothing) {
    TFrame_InternetParams page(nullptr);
    // The grey state stands for a choice not yet made, and it must be left unsaved until the user
    // clicks.
    EXPECT_EQ(page.c_AutoUpdate->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(page.c_NoQuery->checkState(), Qt::Checked);
    EXPECT_FALSE(page.c_NoQuery->isEnabled());
    page.ExecDialog = [](QDialog*) { return int(QDialog::Accepted); }; // OK, nothing changed
    page.EditConnection();
    page.OnUse();
    // value_or() makes a missing key and an empty one count the same, since the fixture has
    // already written empty texts.
    for (const char16_t* key : {u"AutoUpdate", u"AutoUpdateQuery", u"Internet_Settings"})
        EXPECT_EQ(GetApliParams().GetParam(key).value_or(u""), u"") << utf16ToUtf8(key);
    // Accepting the connection dialog without a change must not even create the directory.
    EXPECT_FALSE(fs::exists(dir / "ZOQKT-registry"));

    page.c_AutoUpdate->click(); // grey -> ticked
    EXPECT_TRUE(page.c_NoQuery->isEnabled());
    page.OnUse();
    EXPECT_EQ(GetApliParams().GetParam(u"AutoUpdate"), u"2");
    EXPECT_EQ(GetApliParams().GetParam(u"AutoUpdateQuery"), u"2");
}

TEST_F(SettingsTest, TheProxyPasswordReachesNoSettingsFile) {
    TFrame_InternetParams page(nullptr);
    // The hook plays the user: it puts changed settings into the form and accepts. The cast relies
    // on EditConnection() opening this type of dialog.
    page.ExecDialog = [](QDialog* d) {
        TKuvoLIBInternetSettings changed;
        changed.FUseUserProxy = true;
        changed.UserName = u"jan";
        changed.Password = u"tajne-haslo";
        static_cast<TKuvoLIBInternetSettingsForm*>(d)->SetInternetSettings(&changed);
        return int(QDialog::Accepted);
    };
    page.EditConnection();
    EXPECT_TRUE(page.FInternetModify);
    page.OnUse();
    const auto stored = GetApliParams().GetParam(u"Internet_Settings");
    // The text must not be empty, because an empty one would be found in each file and the search
    // below would prove nothing.
    ASSERT_TRUE(stored && !stored->empty());
    TKuvoLIBInternetSettings back;
    back.setAsString(*stored);
    EXPECT_EQ(back.UserName, u"jan");
    ASSERT_TRUE(fs::exists(dir / "ZOQKT-registry"));
    bool shared = false; // the same text in the key shared with the other programs
    // The search covers the registry directory alone; the password store file set by the fixture
    // lies beside it, not in it.
    for (const auto& entry : fs::recursive_directory_iterator(dir / "ZOQKT-registry")) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // A part of the password is enough to fail the test, so a password embedded in a longer
        // text is caught too.
        EXPECT_EQ(text.str().find("tajne"), std::string::npos) << entry.path();
        shared = shared || text.str().find(utf16ToUtf8(*stored)) != std::string::npos;
    }
    EXPECT_TRUE(shared);
}

} // namespace
} // namespace vimo

namespace vimo {
namespace {

TEST(FormFontManager, NewWindowsGetTheOtherWindowsFontDocumentWindowsKeepTheirs) {
    testApp();
    // The parameters are texts: size "11" and style "1", which is bold without italic.
    GetApliParams().SetParam(u"FontName2", u"DejaVu Serif");
    GetApliParams().SetParam(u"FontSize2", u"11");
    GetApliParams().SetParam(u"FontStyle2", u"1");
    TFormFontManager& manager = GetFormFontManager();
    // An earlier test of this program may have made the manager: it reads the settings again
    // as the settings dialog makes it do after a change.
    manager.Update();
    QDialog plain;
    plain.show();
    EXPECT_EQ(plain.font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(plain.font().pointSize(), 11);
    EXPECT_TRUE(plain.font().bold());

    QWidget documentWindow;
    // The frame inside is what makes this a document window here; the parent owns and deletes it.
    new docwindow::TFrame_FormulWindow(&documentWindow);
    const QFont before = documentWindow.font();
    documentWindow.show();
    // Compared with the font from before show(), because showing is the moment at which the plain
    // dialog got the settings' font.
    EXPECT_EQ(documentWindow.font(), before);

    GetApliParams().SetParam(u"FontName2", u"MS Sans Serif");
    GetApliParams().SetParam(u"FontStyle2", u"0");
    // Update() must reach windows that are already open: `plain` changes without being shown
    // again, and "MS Sans Serif" again becomes "Liberation Sans".
    manager.Update();
    EXPECT_EQ(plain.font().family(), QStringLiteral("Liberation Sans"));
    EXPECT_FALSE(plain.font().bold());
    // This test has no fixture and the keys are not in kKeys, so it blanks them itself for the
    // tests that follow.
    for (const char16_t* key : {u"FontName2", u"FontSize2", u"FontStyle2"})
        GetApliParams().SetParam(key, u"");
}

} // namespace
} // namespace vimo

namespace vimo {
namespace {

// Counts the tool-tip events that get as far as the widget, then handles them as usual. A filter
// that swallows the event leaves the count unchanged.
struct ToolTipCounter : QWidget {
    int tips = 0;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip)
            ++tips;
        return QWidget::event(e);
    }
};

TEST(Hints, SwitchedOffNoWidgetGetsAToolTip) {
    testApp();
    // Needed before ShowHints is called: the SettingsTest destructor empties the effects, and an
    // empty std::function throws when called.
    InstallApliParams(nullptr);
    ToolTipCounter w;
    QHelpEvent tip(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    SettingsEffects().ShowHints(false);
    // Sent directly, so the test needs neither a mouse nor the hover delay.
    QApplication::sendEvent(&w, &tip);
    EXPECT_EQ(w.tips, 0);
    // Shows that the switch works in both directions, and leaves hints on for later tests.
    SettingsEffects().ShowHints(true);
    QApplication::sendEvent(&w, &tip);
    EXPECT_EQ(w.tips, 1);
    ClearParamsFrames();
}

} // namespace
} // namespace vimo

namespace vimo {
namespace {

// Empties the shared dictionary store before and after each test, so that counts start at zero and
// no text is left behind.
struct DictPageTest : AppInit, ::testing::Test {
    DictPageTest() { docwindow::AutoComplementIni().Clear(); }
    ~DictPageTest() override { docwindow::AutoComplementIni().Clear(); }
    // Returns the rows as shown, duplicates included, which can differ from what the dictionary
    // holds.
    static std::vector<std::u16string> listed(const TFrame_DictParams& page) {
        std::vector<std::u16string> out;
        for (int i = 0; i < page.lbSlowa->count(); ++i)
            out.push_back(FromQString(page.lbSlowa->item(i)->text()));
        return out;
    }
    RecordingUiServices ui;
};

TEST_F(DictPageTest, AddingEditingAndDeletingTextsOfADictionary) {
    TFrame_DictParams page(nullptr);
    ASSERT_EQ(page.cbSymbole->currentText(), QStringLiteral("Nazwiska"));
    // The answers are used up in order: one for each AddText() and the last for EditText(), where
    // nullopt means cancel.
    ui.textAnswers = {u"KOWALSKI", u"KOWALSKI", std::nullopt};
    page.AddText();
    page.AddText(); // already held: listed twice, stored once
    EXPECT_EQ(listed(page), (std::vector<std::u16string>{u"KOWALSKI", u"KOWALSKI"}));
    // The text is the key within the section, so adding it twice leaves one entry although the
    // list shows two rows.
    EXPECT_EQ(docwindow::AutoComplementIni().ReadSection(u"nazwisko").size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"Dodawanie tekstu dla \"Nazwiska\"");

    page.ChooseDictionary();
    page.lbSlowa->setCurrentRow(0);
    page.EditText(); // cancelled: the same key written again
    EXPECT_EQ(docwindow::AutoComplementIni().ReadSection(u"nazwisko").size(), 1u);
    EXPECT_EQ(ui.entries.back().caption, u"Edycja \"Nazwiska\"");

    // One delete has to clear the list and the stored section together, and leave no row chosen.
    page.DeleteText();
    EXPECT_TRUE(listed(page).empty());
    EXPECT_EQ(page.lbSlowa->currentRow(), -1);
    EXPECT_TRUE(docwindow::AutoComplementIni().ReadSection(u"nazwisko").empty());
    EXPECT_TRUE(page.Modify);
}

TEST_F(DictPageTest, SwitchingADictionaryOffAndTheEnablingRules) {
    TFrame_DictParams page(nullptr);
    page.cbSymbole->setCurrentIndex(1); // "Imiona"
    page.c_KeyLock->setChecked(true);
    page.KeyLockClick();
    // The lock is kept per dictionary under its own section name, here "imie1" for the second
    // entry of the box.
    EXPECT_EQ(docwindow::AutoComplementIni().ReadString(u"KeyLock", u"imie1", u""), u"1");
    page.c_KeyLock->setChecked(false);
    page.KeyLockClick();
    // The default passed in is empty, so a removed key and an empty one both count as switched
    // off.
    EXPECT_EQ(docwindow::AutoComplementIni().ReadString(u"KeyLock", u"imie1", u""), u"");

    // A typed name that belongs to no dictionary leaves nothing to lock, so the box is disabled.
    page.cbSymbole->setEditText(QStringLiteral("Nieznany"));
    EXPECT_FALSE(page.c_KeyLock->isEnabled());

    page.c_AutoDict->setChecked(false);
    page.UpdateEnabling();
    EXPECT_FALSE(page.c_AutoFill->isEnabled());
    EXPECT_FALSE(page.e_CharCount->isEnabled());
    page.c_AutoDict->setChecked(true);
    // The character count needs more than the dictionary itself: with c_AutoDict on and c_AutoSave
    // off it stays disabled, while c_AutoFill is enabled.
    page.c_AutoSave->setChecked(false);
    page.UpdateEnabling();
    EXPECT_TRUE(page.c_AutoFill->isEnabled());
    EXPECT_FALSE(page.e_CharCount->isEnabled());
}

TEST_F(SettingsTest, AddAsksForTheZoomWithTheZoomDialogUnderTheButton) {
    ProcessFormatSettings().DecimalSeparator = u',';
    GetApliParams().SetParam(u"ScaleDefs", u"50,100");
    QWidget host;
    auto* page = new TFrame_ScaleParams(&host);
    // The window is sized and shown so that the button has a real place on the screen for the
    // position check below.
    host.resize(500, 400);
    host.show();
    struct Case {
        bool accept;
        double typed;
        int count;
        const char* last;
    };
    // A cancelled 80 and an accepted 0 both leave the two scales as they were; an accepted 87.5
    // becomes the third row, shown as "87,5".
    const Case cases[] = {{false, 80, 2, "100"}, {true, 0, 2, "100"}, {true, 87.5, 3, "87,5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QString caption;
        QPoint at;
        // Starts at -1, a value the dialog is not expected to give, so the check for 0 fails if
        // the hook did not run.
        double start = -1;
        page->ScaleDialogExec = [&](docwindow::TForm_Scale& form) {
            caption = form.windowTitle();
            at = form.pos();
            start = form.Scale();
            form.SetScale(c.typed);
            return int(c.accept ? QDialog::Accepted : QDialog::Rejected);
        };
        page->b_Add->click();
        EXPECT_EQ(caption, QString::fromUtf8("Dodaj skalę"));
        EXPECT_EQ(start, 0.0);
        // The dialog opens with its top left corner at the bottom left corner of the button, in
        // screen coordinates.
        EXPECT_EQ(at, page->b_Add->mapToGlobal(QPoint(0, page->b_Add->height())));
        EXPECT_EQ(page->l_Scale->count(), c.count);
        EXPECT_EQ(page->l_Scale->item(page->l_Scale->count() - 1)->text(),
                  QString::fromUtf8(c.last));
    }
    // No generic text box is asked for a zoom.
    EXPECT_TRUE(ui.entries.empty());
}

} // namespace
} // namespace vimo
