// The tax-return window's menus, start panel and their commands: the menu table (pages of the
// program's text archives, web pages, the window's own commands), the start panel's links, the
// recent files and the layout of the start panel.

#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/PITWindowLinks.h"
#include "desktop/widgets/QtText.h"

#include "base/program/UiServices.h"
#include "base/resources/AppConstants.h"
#include "base/settings/ApliParams.h"
#include "desktop/app/EditionSettings.h"
#include "desktop/widgets/MenuHistory.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <filesystem>

namespace vimo::app {
namespace {

namespace fs = std::filesystem;

// The kind decides which fields of an entry are read: Page uses archive and page, Web uses page
// alone, and Command uses neither and is told apart by its name.
enum class TEntryKind : uint8_t { Command, Page, Web, None };

// One entry of the window's menus: the menu it goes to ("m_File" and "m_Help" are the frame's),
// its name and caption, and what it opens (a page of an archive, a web path of the maker's
// site) or nothing when the window runs it as a command of its own. The licence archive is the
// edition's (an empty archive below).
struct TMenuEntry {
    // Matched by text in buildMenus, where a name other than "m_File", "m_Podatki" or "m_OPP" puts
    // the entry into the help menu.
    const char* menu;
    // Serves as the action's object name, its key in FMenuActions and the key RunMenuEntry
    // searches by. It must be unique, since a search stops at the first match.
    const char* name;
    const char* caption;
    TEntryKind kind;
    // Null is allowed for Command and Web entries. A Page entry needs a real string, because
    // RunMenuEntry reads its first character to see whether it is empty.
    const char16_t* archive;
    // For a Web entry this is the path joined to the server address, so it starts with a slash.
    const char16_t* page;
};

// The order here is the order inside each menu. The click handlers keep references to these
// entries, which works because the table lives as long as the program.
constexpr TMenuEntry kMenuEntries[] = {
    {"m_File", "menu_SaveToFile", "Do pliku", TEntryKind::Command, nullptr, nullptr},
    {"m_File", "m_mailWithData", "Wyślij pocztą z plikiem danych", TEntryKind::Command, nullptr,
     nullptr},
    {"m_File", "m_DataToUS", "Zeznania do Urzędu", TEntryKind::Command, nullptr, nullptr},
    {"m_Podatki", "menu_HelpToPIT", "Pomoc do otwartego dokumentu", TEntryKind::Command, nullptr,
     nullptr},
    {"m_Podatki", "Jakiewybraformularzepodatkowe1", "Jaki formularz wybrać?", TEntryKind::Page,
     u"teksty.hta", u"jakiform.htm"},
    {"m_Podatki", "menu_PDOF", "O podatku dochodowym od osób fizycznych", TEntryKind::Page,
     u"pdof2016.hta", u"index.html"},
    {"m_Podatki", "menu_ZPD", "O zryczałtowanym podatku dochodowym", TEntryKind::Page,
     u"zpd2016.hta", u"index.html"},
    {"m_Podatki", "UmowyUPO", "Umowy o unikaniu podwójnego opodatkowania", TEntryKind::Page,
     u"UmowyUPO2016.hta", u"indexUPO.html"},
    {"m_Podatki", "UmowyOWI", "Umowy o wymianie informacji w sprawach podatkowych",
     TEntryKind::Page, u"UmowyOWI2016.hta", u"index.html"},
    {"m_Podatki", "menu_DochZagr", "O rozliczaniu dochodów uzyskanych za granicą", TEntryKind::Page,
     u"teksty.hta", u"zagranica.html"},
    {"m_Podatki", "m_qaa", "Odpowiedzi na najczęstsze pytania", TEntryKind::Page, u"teksty.hta",
     u"qaa.html"},
    {"m_Podatki", "m_wiecejOPodatkach", "Więcej >>", TEntryKind::Page, u"portal.hta",
     u"index_menu.html"},
    {"m_OPP", "m_OPPInfo", "Polecana Organizacja Pożytku Publicznego", TEntryKind::Command, nullptr,
     nullptr},
    {"m_OPP", "m_OPPPrzelew", "Przekazanie 1% podatku", TEntryKind::Command, nullptr, nullptr},
    {"m_OPP", "m_OPPStrona", "Strona informacji o O.P.P.", TEntryKind::Web, nullptr, u"/opp/"},
    {"m_Help", "menu_Abaut", "O programie", TEntryKind::Command, nullptr, nullptr},
    {"m_Help", "m_OdAutora", "Okno powitalne", TEntryKind::Command, nullptr, nullptr},
    {"m_Help", "m_WarunkiLic", "Warunki licencji", TEntryKind::Page, u"", u"licencja.htm"},
    {"m_Help", "m_DlaFirm", "Aby używać w firmie", TEntryKind::Page, u"teksty.hta", u"firmy.htm"},
    {"m_Help", "m_homepage", "Strona \"domowa\"", TEntryKind::Web, nullptr, u"/"},
    {"m_Help", "m_Forum1", "Forum o programie i podatkach", TEntryKind::Web, nullptr, u"/forum12/"},
    {"m_Help", "m_forum2", "Forum podatkowe", TEntryKind::Web, nullptr, u"/forum2/"},
    {"m_Help", "m_ActualApp2", "Aktualizuj program", TEntryKind::Command, nullptr, nullptr},
};

// The start panel's links, in two columns (0: the set, 1: texts, the program and its
// organisation); each runs the menu entry (or frame command) it names.
struct TStartLink {
    // Becomes the button's object name, by which LayoutStartPanel and showInfoTopOnPanel find
    // single links again; renaming one here means changing it there too.
    const char* name;
    const char* caption;
    // Tried first as an action of the frame and then given to RunMenuEntry, which also knows names
    // that are not in the menu table, such as "b_porady" and "l_SpisOpp".
    const char* entry;
    // Used directly as an index into an array of two layouts, so it has to be 0 or 1.
    int column;
};

constexpr TStartLink kStartLinks[] = {
    {"Label2", "Twórz nowe PIT-y", "menu_New", 0},
    {"l_Otworz", "Otwórz zapisane ...", "menu_Open", 0},
    {"SpeedButton1", "Dołącz / odłącz zeznanie i załączniki", "menu_Add", 0},
    {"l_porady", "Czy wiesz, że ... ?", "b_porady", 0},
    {"b_porady", "Różne porady", "b_porady", 0},
    {"Label20", "PDOF", "menu_PDOF", 1},
    {"Label21", "ZPD", "menu_ZPD", 1},
    {"Label14", "Odpowiedzi na najczęstsze pytania", "m_qaa", 1},
    {"Label5", "Okno powitalne >>", "m_OdAutora", 1},
    {"Label7", "Strona programu w internecie >>", "m_homepage", 1},
    {"Label9", "Internetowe FORUM programu >>", "m_Forum1", 1},
    {"Label4", "Aktualizowanie programu >>", "m_ActualApp2", 1},
    {"l_InformacjeOPP", "Więcej informacji o Organizacji Pożytku Publicznego >>", "m_OPPInfo", 1},
    {"l_SpisOpp", "Spis wybranych Organizacji Pożytku Publicznego >>", "l_SpisOpp", 1},
};

// The organisation links stay hidden until the organisation panel names one.
bool hiddenAtStart(std::string_view name) {
    // "Label5" is the welcome link, not an organisation link; LayoutStartPanel shows or hides it
    // along with the m_OdAutora action.
    return name == "l_InformacjeOPP" || name == "l_SpisOpp" || name == "Label5";
}

// Ten entries match the ten digit keys, 1 to 9 and then 0.
constexpr int kHistoryShown = 10;

} // namespace

// The window's own entries are searched first, so a name used in both places means the window's
// action. The result is null if the frame does not know the name either.
QAction* TForm_PITWindow::MenuAction(std::u16string_view name) const {
    const auto it = FMenuActions.find(std::u16string(name));
    if (it != FMenuActions.end())
        return it->second;
    return FormulWindowFrame->Action(name);
}

void TForm_PITWindow::buildMenus() {
    docwindow::TFrame_FormulWindow& frame = *FormulWindowFrame;
    // The new-set and attach commands of the frame become this window's.
    // The attach command records its own undo pair once the wizard agreed.
    for (const char16_t* name : {u"menu_New", u"btn_New", u"menu_Add", u"btn_Add"}) {
        if (QAction* a = frame.Action(name)) {
            // Null for receiver and slot removes all connections of this signal. Without it the
            // frame's own command would run along with the window's.
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            // Splits the four names into two commands: "menu_New" and "btn_New" start a new set,
            // the other two attach.
            if (std::u16string_view(name).ends_with(u"_New"))
                QObject::connect(a, &QAction::triggered, this, [this] { NewFunction(); });
            else
                QObject::connect(a, &QAction::triggered, this, [this] {
                    FormulWindowmenu_AddClick();
                    UpdateCaption();
                });
        }
    }
    if (QAction* a = frame.Action(u"menu_New"))
        a->setText(QString::fromUtf8("&Nowe zeznanie"));
    if (QAction* a = frame.Action(u"menu_Open"))
        a->setText(QString::fromUtf8("&Otwórz zapisane zeznanie"));
    if (QAction* a = frame.Action(u"menu_Add"))
        a->setText(QString::fromUtf8("Dołącz / odłącz zeznanie i załączniki"));
    if (QAction* a = frame.Action(u"menu_CloseDoc")) {
        a->setText(QString::fromUtf8("Zamknij formularze"));
        // After the frame has closed the documents.
        QObject::connect(a, &QAction::triggered, this, [this] {
            FormulWindowFrame->RefreshControls();
            UpdateControls();
        });
    }
    if (QAction* a = frame.Action(u"menu_ImportClipboard"))
        QObject::connect(a, &QAction::triggered, this, [this] { CheckOnlyViewer(); });
    if (QAction* a = frame.Action(u"menu_HistAppl")) {
        a->setText(QString::fromUtf8("Historia aktualizacji"));
        // The address is worked out at the click, not while the menus are built.
        QObject::connect(a, &QAction::triggered, this, [] { OpenWebLink(UpdateHistoryPage()); });
    }

    QMenu* file =
        frame.MainMenu1 ? frame.MainMenu1->findChild<QMenu*>(QStringLiteral("m_File")) : nullptr;
    QMenu* help =
        frame.MainMenu1 ? frame.MainMenu1->findChild<QMenu*>(QStringLiteral("m_Help")) : nullptr;
    // Without a menu bar the menu becomes a child of the window, so its actions still exist and
    // can be run by name. The object name matters: ShowInfoTop looks up "m_OPP" by it.
    const auto newMenu = [this, &frame](const char* name, const char* caption) {
        QMenu* menu = frame.MainMenu1 ? frame.MainMenu1->addMenu(QString::fromUtf8(caption))
                                      : new QMenu(QString::fromUtf8(caption), this);
        menu->setObjectName(QString::fromUtf8(name));
        return menu;
    };
    QMenu* taxes = newMenu("m_Podatki", "O podatkach");
    QMenu* opp = newMenu("m_OPP", "O.P.P.");
    // The frame's help menu stays last.
    if (frame.MainMenu1 && help) {
        // The two new menus were appended after the help menu, so it is taken out and added again
        // to come last.
        frame.MainMenu1->removeAction(help->menuAction());
        frame.MainMenu1->addMenu(help);
    }
    // The state is copied from the frame's help action each time the menu opens, so nothing has to
    // update this entry in between.
    QObject::connect(taxes, &QMenu::aboutToShow, this, [this] {
        const QAction* doc = FormulWindowFrame->Action(u"menu_HelpDoc");
        if (QAction* pit = MenuAction(u"menu_HelpToPIT"))
            pit->setEnabled(doc && doc->isEnabled());
    });

    // File entries go in front of the close command. Each one is inserted before the same anchor,
    // so they keep the order of the table.
    QAction* fileAnchor = file ? frame.Action(u"menu_CloseDoc") : nullptr;
    for (const TMenuEntry& e : kMenuEntries) {
        const std::string_view menuName(e.menu);
        QMenu* menu = menuName == "m_File"      ? file
                      : menuName == "m_Podatki" ? taxes
                      : menuName == "m_OPP"     ? opp
                                                : help;
        // Without its menu the action belongs to the window and is in no menu, but it can still be
        // found through FMenuActions.
        auto* action =
            new QAction(QString::fromUtf8(e.caption), menu ? static_cast<QObject*>(menu) : this);
        action->setObjectName(QString::fromUtf8(e.name));
        // When file is null the anchor is null too, so a missing menu can never match here and be
        // used.
        if (menu == file && fileAnchor)
            file->insertAction(fileAnchor, action);
        else if (menu)
            menu->addAction(action);
        FMenuActions[utf8ToUtf16(e.name)] = action;
        // Capturing by reference is right although the loop ends: e refers to an element of the
        // static table, not to a copy.
        QObject::connect(action, &QAction::triggered, this, [this, &e] { RunMenuEntry(e.name); });
    }
    // Has to follow the loop, which registers both actions; they are used without a null check.
    // Removing either entry from the table would break this.
    m_wiecejOPodatkach = MenuAction(u"m_wiecejOPodatkach");
    m_wiecejOPodatkach->setVisible(false);
    m_OdAutora = MenuAction(u"m_OdAutora");
    m_OdAutora->setVisible(false);

    // The frame's numbered recent files at the foot of "&Plik" and its "Więcej ..." open their
    // files as this window's own list does.
    if (widgets::TMenuHistory* numbered = frame.MenuHistory1) {
        numbered->OnHistClick = [this](QObject*, const std::u16string& entry) {
            OpenRecentFile(entry);
        };
        // The choice is passed as a function, so the list opens after the question about unsaved
        // changes and not before it.
        numbered->OnAllHistClick = [this, numbered](QObject*) {
            OpenChosenRecentFile(
                [numbered](std::u16string& entry) { return numbered->OpenAllHistory(entry); });
        };
    }
    if (file) {
        MenuHistory1 = new QMenu(QString::fromUtf8("Ostatnio otwierane"), file);
        MenuHistory1->setObjectName(QStringLiteral("MenuHistory1"));
        // The table's file entries were inserted before the same anchor earlier, so the submenu
        // lands between them and the close command. With a null anchor it goes to the end of the
        // menu.
        file->insertMenu(fileAnchor, MenuHistory1);
        // Filled on opening, so it shows the history as it is at that moment.
        QObject::connect(MenuHistory1, &QMenu::aboutToShow, this, [this] { UpdateHistoryMenu(); });
    }
}

// Works in two stages: the table answers pages and web links at once, and everything else falls
// through to the comparison of names below. A name missing from the table takes the second path as
// well, which is how the start panel's extra commands run. An unknown name or an unset hook does
// nothing.
void TForm_PITWindow::RunMenuEntry(std::string_view name) {
    for (const TMenuEntry& e : kMenuEntries) {
        if (name != e.name)
            continue;
        switch (e.kind) {
        case TEntryKind::Page: {
            // An empty archive name, as in "m_WarunkiLic", is replaced by the licence archive of
            // the edition.
            const std::u16string archive =
                *e.archive ? std::u16string(e.archive) : EditionSettings().LicenceTextArchive;
            ShowPITPage(this, archive, e.page);
            return;
        }
        case TEntryKind::Web:
            OpenWebLink(MakerPage(e.page));
            return;
        case TEntryKind::None:
            return;
        case TEntryKind::Command:
            // Leaves the switch; the break after it leaves the loop, and the name is then compared
            // below.
            break;
        }
        break;
    }
    const TPITWindowHooks& hooks = PITWindowHooks();
    if (name == "menu_SaveToFile") {
        Files.SaveToFile();
        UpdateCaption();
    } else if (name == "m_mailWithData") {
        MailDataCommand();
    } else if (name == "m_DataToUS") {
        if (hooks.DataToUS)
            hooks.DataToUS(this);
    } else if (name == "menu_HelpToPIT") {
        // Triggering a disabled action has no effect, so this does nothing while the frame offers
        // no help for a document.
        if (QAction* doc = FormulWindowFrame->Action(u"menu_HelpDoc"))
            doc->trigger();
    } else if (name == "m_OPPInfo") {
        if (hooks.OPPCommand)
            hooks.OPPCommand(this, u"ShowDefaultOPPInfo");
    } else if (name == "m_OPPPrzelew") {
        if (hooks.OPPCommand)
            hooks.OPPCommand(this, u"ExplainOnePercent");
    } else if (name == "l_SpisOpp") {
        if (hooks.OPPCommand)
            hooks.OPPCommand(this, u"l_SpisOppClick");
    } else if (name == "menu_Abaut") {
        if (hooks.ShowAbout)
            hooks.ShowAbout(this);
    } else if (name == "m_OdAutora") {
        if (hooks.ShowWelcome)
            hooks.ShowWelcome(this);
    } else if (name == "b_porady") {
        if (hooks.ShowTips)
            hooks.ShowTips(this);
    } else if (name == "m_ActualApp2") {
        // The frame's action is "m_ActualApp" without the 2. The differing names keep the window's
        // entry from hiding the frame's action in MenuAction.
        if (QAction* update = FormulWindowFrame->Action(u"m_ActualApp"))
            update->trigger();
    }
}

QWidget* TForm_PITWindow::StartPanel() {
    // Built on the first call; later calls return the same panel.
    if (Panel2)
        return Panel2;
    // Made inside the window, so it takes the window's font and colours as its other children
    // do, and given what the window has learned so far in the order it learned it.
    buildStartPanel();
    // Shown by UpdateControls while no tab is open and the window is on the screen.
    Panel2->hide();
    // The organisation panel adds its widgets first, since showInfoTopOnPanel hides the
    // organisation links afterwards and that has to be the last word.
    if (FOPPPanel)
        FOPPPanel->MakeWidgets(Panel2);
    showLogo();
    if (FInfoTop)
        showInfoTopOnPanel();
    LayoutStartPanel();
    return Panel2;
}

void TForm_PITWindow::buildStartPanel() {
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(Panel2);
    Panel1 = new QWidget(Panel2);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* logoLayout = new QVBoxLayout(Panel1);
    logoLayout->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    logoLayout->addWidget(Image1);
    // The logo's box starts hidden, so without a logo it takes no room in the layout.
    Panel1->hide();
    layout->addWidget(Panel1, 0, Qt::AlignHCenter);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(48);
    QVBoxLayout* column[2] = {new QVBoxLayout, new QVBoxLayout};
    for (QVBoxLayout* c : column) {
        columns->addLayout(c);
        c->setSpacing(6);
    }
    // The stretch takes the spare width, so both columns stay at the left.
    columns->addStretch(1);
    layout->addLayout(columns);
    // The bold style needs both column 0 and an entry starting with "menu_". "menu_New" gets it,
    // "b_porady" fails on the prefix, and "menu_PDOF" fails on the column.
    for (const TStartLink& link : kStartLinks) {
        auto* label = new QPushButton(QString::fromUtf8(link.caption), Panel2);
        label->setObjectName(QString::fromUtf8(link.name));
        label->setFlat(true);
        label->setCursor(Qt::PointingHandCursor);
        // The set's commands stand out; links are underlined while the mouse is over them.
        label->setStyleSheet(
            link.column == 0 && std::string_view(link.entry).rfind("menu_", 0) == 0
                ? QStringLiteral("QPushButton { text-align: left; border: none; color: #0645ad; "
                                 "font-size: 15px; font-weight: bold; padding: 4px 0; }"
                                 "QPushButton:hover { text-decoration: underline; }")
                : QStringLiteral("QPushButton { text-align: left; border: none; color: #0645ad; }"
                                 "QPushButton:hover { text-decoration: underline; }"));
        if (hiddenAtStart(link.name))
            label->hide();
        column[link.column]->addWidget(label, 0, Qt::AlignLeft);
        // A std::string makes the comparison in the handler one of text; a bare pointer would be
        // compared by address.
        const std::string entry = link.entry;
        QObject::connect(label, &QPushButton::clicked, this, [this, entry] {
            // "Dołącz / odłącz" is the attach command itself, also while no set is open and
            // its menu item is greyed: its wizard builds the set chosen in it.
            if (entry == "menu_Add") {
                FormulWindowmenu_AddClick();
                UpdateCaption();
                return;
            }
            // The set's other commands run as their menu items do.
            if (QAction* a = FormulWindowFrame->Action(utf8ToUtf16(entry)))
                a->trigger();
            else
                RunMenuEntry(entry);
        });
    }
    // Takes the spare height below the links, so columns of different length both start at the
    // top.
    for (QVBoxLayout* c : column)
        c->addStretch(1);
    layout->addStretch(1);
}

void TForm_PITWindow::LayoutStartPanel() {
    if (!Panel2)
        return;
    docwindow::TFrame_FormulWindow& frame = *FormulWindowFrame;
    int top = 0;
    // The lower edge of the control bar, turned into the window's coordinates; without a bar the
    // panel starts at 0.
    if (frame.ControlBar)
        top = frame.ControlBar->mapTo(this, QPoint(0, frame.ControlBar->height())).y();
    // With the bar's lower edge at 54 and a window 600 high, the panel gets 600 - 54 - 1 = 545
    // rows, which leaves one row free at the bottom. The max keeps the height from going negative
    // in a very low window.
    Panel2->setGeometry(0, top, width(), std::max(0, height() - top - 1));
    // Label5 starts hidden, and this is where it follows the m_OdAutora action, so a change of
    // that action shows after the next layout.
    if (QWidget* welcome = Panel2->findChild<QWidget*>(QStringLiteral("Label5")))
        welcome->setVisible(m_OdAutora && m_OdAutora->isVisible());
}

void TForm_PITWindow::ShowInfoTop() {
    // Remembered because the panel may not exist yet; StartPanel reads it when it builds one.
    FInfoTop = true;
    if (QMenu* opp = findChild<QMenu*>(QStringLiteral("m_OPP")))
        opp->menuAction()->setVisible(false);
    // A start panel made later shows it when it is made.
    if (Panel2)
        showInfoTopOnPanel();
}

// Needs Panel2 to exist; both callers make sure of that.
void TForm_PITWindow::showInfoTopOnPanel() {
    for (const char* name : {"l_InformacjeOPP", "l_SpisOpp"})
        if (QWidget* link = Panel2->findChild<QWidget*>(QString::fromUtf8(name)))
            link->hide();
    if (PITWindowHooks().ShowInfoTop)
        PITWindowHooks().ShowInfoTop(this);
}

void TForm_PITWindow::UpdateHistoryMenu() {
    if (!MenuHistory1)
        return;
    MenuHistory1->clear();
    const TApliParams& params = GetApliParams();
    int shown = 0;
    // Blank entries are passed over without using up a number, so i and shown can drift apart:
    // with a blank second entry, the third one is still numbered 2.
    for (size_t i = 0; i < params.HistoryCount() && shown < kHistoryShown; ++i) {
        const std::u16string entry = params.GetHistoryItem(i);
        if (entry.empty())
            continue;
        ++shown;
        // The tenth entry gives 10 % 10 = 0, so its shortcut is 0. The file name is put in last,
        // so a "%1" inside a name is not taken for a placeholder.
        QAction* a = MenuHistory1->addAction(
            QStringLiteral("&%1 %2").arg(shown % 10).arg(QFileInfo(ToQString(entry)).fileName()));
        // The caption has just the file name, so the full path goes here to tell apart files of
        // the same name.
        a->setToolTip(ToQString(entry));
        // The entry is copied into the handler, as the loop's variable is gone by the time of the
        // click.
        QObject::connect(a, &QAction::triggered, this, [this, entry] { OpenRecentFile(entry); });
    }
    // Compares with the stored count, blanks included: 12 stored and 10 shown offers the full
    // list, and so does 3 stored with one blank skipped.
    if (params.HistoryCount() > size_t(shown)) {
        MenuHistory1->addSeparator();
        QAction* all = MenuHistory1->addAction(QString::fromUtf8("Wszystkie ..."));
        all->setObjectName(QStringLiteral("MenuHistoryAll"));
        QObject::connect(all, &QAction::triggered, this, [this] {
            OpenChosenRecentFile(
                [this](std::u16string& file) { return OpenAllHistory(this, file); });
        });
    }
    MenuHistory1->setEnabled(shown > 0);
}

void TForm_PITWindow::OpenRecentFile(const std::u16string& fileName) {
    const docwindow::TUnsavedKept unsaved(&FData);
    // The open edit is ended before SaveQuery asks about the set. If either one refuses, the file
    // is not loaded.
    if (FormulWindowFrame->StopEdit() && SaveQuery())
        LoadFormul(fileName);
}

// Both questions come before choose, so no list appears when the person decides to stay with the
// current set. A choose that returns false loads nothing.
void TForm_PITWindow::OpenChosenRecentFile(const std::function<bool(std::u16string&)>& choose) {
    const docwindow::TUnsavedKept unsaved(&FData);
    if (!FormulWindowFrame->StopEdit() || !SaveQuery())
        return;
    std::u16string file;
    if (choose(file))
        LoadFormul(file);
}

// Runs a modal list and writes fileName just when it returns true; after a cancel the caller's
// text is unchanged.
bool OpenAllHistory(QWidget* owner, std::u16string& fileName) {
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("Form_AllHistory"));
    dialog.setWindowTitle(QString::fromUtf8("Ostatnio otwierane pliki"));
    dialog.resize(560, 360);
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("ListBox"));
    const TApliParams& params = GetApliParams();
    // Items carry the complete stored name, not a shortened caption, because the text of the
    // chosen item is the result.
    for (size_t i = 0; i < params.HistoryCount(); ++i)
        if (const std::u16string entry = params.GetHistoryItem(i); !entry.empty())
            list->addItem(ToQString(entry));
    // A row is selected from the start, so Ok has something to return without a click in the list.
    if (list->count() > 0)
        list->setCurrentRow(0);
    layout->addWidget(list, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("Otwórz"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("Anuluj"));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    // The second test covers an empty history, where Ok can be pressed although no item is
    // current.
    if (dialog.exec() != QDialog::Accepted || !list->currentItem())
        return false;
    fileName = list->currentItem()->text().toStdU16String();
    return true;
}

} // namespace vimo::app
