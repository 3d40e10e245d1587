/*
 * Builds and runs the document window: its menus, tool bars, tabs, page views and error panel, and
 * the life of the documents shown there. CreateNewFormul makes a document owned by FDocuments,
 * enters it in FormulDataList and, if asked, gives it a page view, a tab and an edit manager;
 * RemoveFormul takes them away, the view before the document. A tab change passes through
 * TabControlChange, which sets FormulWindow0 and FormulData0, the pair the commands work on. Edits
 * return through the edit manager's events, recalculate the set and start the undo timer. Menu
 * state, control refresh and the error panel follow restarted timers, so a burst of requests ends
 * in one pass.
 */
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/docwindow/frame/ToolButtonIcons.h"
#include "desktop/widgets/DialogRoutines.h"
#include "desktop/widgets/UniversalForm.h"

#include "desktop/formdoc/print/qt/PrintSheets.h"
#include "desktop/printers/PDFPrinter.h"

#include "desktop/calc/calculators/PITUnitManager.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/docwindow/edit/AutoFieldFrame.h"
#include "desktop/docwindow/edit/FormulEditManager.h"

#include "base/program/UiServices.h"
#include "base/program/WaitCursor.h"
#include "base/settings/ApliParams.h"
#include "desktop/calc/calculators/PITFormulCalc.h"
#include "desktop/formdoc/model/FormulFolders.h"
#include "desktop/formdoc/view/FormulErrPanel.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "desktop/widgets/BalloonHint.h"
#include "desktop/widgets/ControlBarManager.h"
#include "desktop/widgets/DialogRoutines.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/ZOQToolBar.h"
#include "platform/ScopeGuard.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <vector>

namespace vimo::docwindow {

using formdoc::TFormulData;
using formdoc::TFormulScrollBox;

namespace {

// Reads a number kept as text. A missing or unreadable setting gives 0, which callers treat as
// "not set". Parsing stops at the first character that does not fit and the fraction is cut off,
// so "87.5", "87,5" and "87%" all give 87.
int32_t paramInt(const TApliParams& params, std::u16string_view key) {
    const TParamValue v = params.GetParam(key);
    if (!v)
        return 0;
    const std::string text = utf16ToUtf8(*v);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return static_cast<int32_t>(value);
}

// Pads with zeros so that numbers sort correctly as text in the tab keys of UpdateCaptions: 2 and
// 10 become "002" and "010", while 1234 stays as it is.
std::u16string threeDigits(int32_t n) {
    std::u16string s = u16(std::to_string(n));
    while (s.size() < 3)
        s.insert(s.begin(), u'0');
    return s;
}

// Holds the change notices of every document of the list while it lives (see
// TFormulData::HoldChangeNotices); Release gives them out, to the documents still in the list.
class TChangeNoticesHeld {
public:
    // The list is kept by reference and has to outlive this object, since Release looks each
    // document up in it again.
    explicit TChangeNoticesHeld(const formdoc::TFormulDataList& list) : FList(list) {
        for (int32_t i = 0; i < list.Count(); ++i) {
            FHeld.push_back(list.FormulData(i));
            FHeld.back()->HoldChangeNotices();
        }
    }
    // A copy would carry the same pointers and give out the notices of each document twice.
    TChangeNoticesHeld(const TChangeNoticesHeld&) = delete;
    TChangeNoticesHeld& operator=(const TChangeNoticesHeld&) = delete;
    ~TChangeNoticesHeld() {
        // Left by an error: the error goes on, the pages are brought up to date as they can.
        try {
            // Does nothing after an explicit Release, which leaves FHeld empty. Destructors are
            // noexcept by default, so an exception leaving this one would end the program.
            Release();
        } catch (...) {
        }
    }
    void Release() {
        std::vector<TFormulData*> held;
        // The list is emptied before the first notice goes out, so a second call, or the
        // destructor after a throw in the loop, does not release a document again.
        held.swap(FHeld);
        for (TFormulData* d : held)
            if (FList.IndexOf(d) >= 0)
                d->ReleaseChangeNotices();
    }

private:
    const formdoc::TFormulDataList& FList;
    std::vector<TFormulData*> FHeld;
};

} // namespace

// The windows are not owned here: the constructor adds a frame and the destructor takes it out.
// The function-local static is made at the first call, so it does not depend on the start order of
// other globals.
std::vector<TFrame_FormulWindow*>& FormulWindowList() {
    static std::vector<TFrame_FormulWindow*> list;
    return list;
}

// The match is by alias, not by calculator object: the first window, in order of creation, that
// holds a document with the calculator's alias is returned.
TFrame_FormulWindow* FindFormulWindowByCalc(const calc::TCustomFormulCalc* calc) {
    if (!calc)
        return nullptr;
    for (TFrame_FormulWindow* f : FormulWindowList())
        if (f->FormulDataList.DataByAlias(calc->AliasSymbol()))
            return f;
    return nullptr;
}

// False means that no open window has a page view of the document, which is the case for one
// created without a user interface.
bool ShowDocumentInWindow(const TFormulData* Data) {
    for (TFrame_FormulWindow* f : FormulWindowList()) {
        TFormulScrollBox* view = f->FindWindowByFormulData(Data);
        if (view)
            return f->SelectTabOfPageView(view);
    }
    return false;
}

void JumpToErrorSource(std::u16string_view entryId, bool flag, const formdoc::TVariant& data) {
    if (flag)
        return;
    // An entry whose data is of another type, or is zero, names no object and is ignored.
    const auto* number = std::get_if<int64_t>(&data);
    if (!number || *number == 0)
        return;
    // The entry carries the object as a number: it is only compared with the objects the open
    // windows hold, never followed, so an entry left over from a closed document does nothing.
    const auto address = static_cast<intptr_t>(*number);
    // The id tells what kind of object the number is: with a slash it is sought among the fields
    // of the open documents, without one among the documents themselves.
    const bool isField = entryId.find(u'/') != std::u16string_view::npos;
    for (TFrame_FormulWindow* f : FormulWindowList()) {
        for (int32_t i = 0; i < f->FormulDataList.Count(); ++i) {
            TFormulData* d = f->FormulDataList.FormulData(i);
            if (!isField) {
                if (reinterpret_cast<intptr_t>(d) == address)
                    ShowDocumentInWindow(d);
                continue;
            }
            for (int32_t k = 0; k < d->FieldList.Count(); ++k) {
                TFormulField* field = d->FieldList.FormulField(k);
                if (reinterpret_cast<intptr_t>(field) != address)
                    continue;
                // The document comes forward and its field opens in the editor, ready to mend.
                if (ShowDocumentInWindow(d))
                    if (TFormulEditManager* em = f->FormulEditManager();
                        em && em->FormulData() == d) {
                        // The edit manager is the one of the view on top, so the document had to
                        // be shown first. The comparison with d before this line covers the case
                        // where another window brought it forward. The field is addressed by its
                        // symbols, and focus moves only if an editor really opened.
                        em->EditToField(field->Symbol(), field->SubSymbol(), false);
                        if (em->IsEdit() && em->Editor()->Control())
                            em->Editor()->Control()->setFocus();
                    }
                return;
            }
        }
    }
}

// Gives the scale of a new page view; a negative result is handed on as it is for the view to
// interpret. With no settings stored, BeginDocScaleId reads as 0 and the result is -1. With
// BeginDocScaleId 1 and BeginDocScale 5 the result is 10, and with 1500 it is 1000.
double InitialDocScale(const TApliParams& params) {
    double scale = 0;
    switch (paramInt(params, u"BeginDocScaleId")) {
    case 0:
        scale = -1;
        break;
    case 1:
        scale = paramInt(params, u"BeginDocScale");
        break;
    case 2:
        scale = paramInt(params, u"LastScale");
        break;
    default:
        break;
    }
    // A zero means that the first choice gave no usable scale: its value was missing, or its id
    // was not one of 0, 1 and 2. The general BeginScaleId settings then decide.
    if (scale == 0) {
        const int32_t id = paramInt(params, u"BeginScaleId");
        if (id == 0)
            scale = -1;
        else if (id == 1)
            scale = paramInt(params, u"BeginScale");
    }
    // The -1 must miss this clamp, which would turn it into 10. A scale still at zero here does
    // become 10.
    if (scale >= 0)
        scale = std::clamp(scale, 10.0, 1000.0);
    return scale;
}

// With no picture height given, the main constructor takes it from the tool bar's own font once
// the bar exists.
TFrame_FormulWindow::TFrame_FormulWindow(QWidget* AOwner)
    : TFrame_FormulWindow(AOwner, std::optional<int>()) {}

TFrame_FormulWindow::TFrame_FormulWindow(QWidget* AOwner, const QFont& pictureLineFont)
    : TFrame_FormulWindow(AOwner, std::optional<int>(QFontMetrics(pictureLineFont).height())) {}

// The order of the steps matters: widgets come first, then the menus that fill FActions, then the
// connections that look actions up by name, then the calculation manager and settings. The tool
// bar manager comes last, when the bars it looks after are complete.
TFrame_FormulWindow::TFrame_FormulWindow(QWidget* AOwner, std::optional<int> pictureSide)
    : QWidget(AOwner), FormulData1(std::make_unique<TFormulData>()) {
    setObjectName(QStringLiteral("FormulWindowFrame"));
    // F1 here is the help of the field being edited, else of the document (AppMessageHook).
    setProperty(widgets::kOwnHelpKeyProperty, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The tool-bar area places its bars by position, in rows: the menu bar, the buttons, then
    // the page, field and zoom boxes (placeToolBars).
    auto* area = new widgets::TControlBar(this);
    ControlBar = area;
    area->PopupMenu = new QMenu(area);
    MainMenu1 = new QMenuBar(ControlBar);
    MainMenu1->setObjectName(QStringLiteral("tb_Menu"));
    tb_Buttons = new widgets::TZOQToolBar(ControlBar);
    tb_Buttons->setObjectName(QStringLiteral("tb_Buttons"));
    tb_Buttons->setWindowTitle(QStringLiteral("Przyciski"));
    layout->addWidget(ControlBar);

    TabControl = new QTabBar(this);
    TabControl->setObjectName(QStringLiteral("TabControl"));
    TabControl->setFixedHeight(22);
    TabControl->setExpanding(false);
    // The strip starts hidden; UpdateTabControlVisible shows it once there is something to choose
    // between.
    TabControl->hide();
    layout->addWidget(TabControl);

    auto* body = new QSplitter(Qt::Horizontal, this);
    p_Pages = new QWidget(body);
    p_Pages->setObjectName(QStringLiteral("p_Pages"));
    auto* pagesColumn = new QVBoxLayout(p_Pages);
    pagesColumn->setContentsMargins(0, 0, 0, 0);
    // The error panel lies under the pages alone, not under the tree or the thumbnails: opening
    // or closing it takes or gives back room at the bottom of the page view only, so the pages
    // keep their scale and their place under the pointer.
    Splitter1 = new QSplitter(Qt::Vertical, p_Pages);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    auto* pagesHost = new QWidget(Splitter1);
    FPagesLayout = new QVBoxLayout(pagesHost);
    FPagesLayout->setContentsMargins(0, 0, 0, 0);
    ErrPanel = new formdoc::TFormulErrPanel(Splitter1);
    ErrPanel->setObjectName(QStringLiteral("ErrPanel"));
    pagesColumn->addWidget(Splitter1);
    body->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setCollapsible(1, false);
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] {
        // The height the user drags to is remembered while the panel is open.
        // giveErrPanelItsHeight uses it when the panel next appears, and the destructor stores it
        // for later windows.
        if (ErrPanel->isVisible() && ErrPanel->height() > 0)
            FErrPanelHeight = ErrPanel->height();
    });
    layout->addWidget(body, 1);
    ErrPanel->hide();

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    layout->addWidget(StatusBar);

    PageNumberCaption = new formdoc::TPageNumLabel(this);
    PageNumberCaption->hide();
    FormulMenu = new QMenu(this);
    FormulMenu->setObjectName(QStringLiteral("FormulMenu"));

    // Goes first among the builders, since it fills the FActions map that the later steps search.
    buildMenus();
    buildStateActions();
    buildBoxes();
    buildThumbnails();
    watchResize(p_Icon);
    watchResize(IconWindow);
    // The items of the state refresh exist by now.
    connectUndo();
    connectStructure();
    connectStatus();
    connectCommands();
    connectUpdate();

    // The hook belongs to no single window: it searches the whole window list, so installing it
    // once, while the list is still empty, serves the windows opened afterwards. The test
    // therefore has to come before this frame is added.
    if (FormulWindowList().empty())
        formdoc::SetFormulErrorHook(
            [](void*, const std::u16string& id, bool flag, const formdoc::TVariant& data) {
                JumpToErrorSource(id, flag, data);
            });
    FormulWindowList().push_back(this);
    FormulCalcManager1 = makeCalcManager();
    // FormulData1 is a pattern, not a document of the set: CreateNewFormul copies these handlers
    // into each new document, so they must be in place before the first one is made.
    FormulData1->OnAfterActivate = [this](TFormulData*) { MenuUpdate(false); };
    FormulData1->OnAfterDeactivate = [this](TFormulData*) { MenuUpdate(false); };

    // Code that moves the current tab blocks this signal and calls TabControlChange itself; the
    // connection is there for tabs chosen by the user.
    connect(TabControl, &QTabBar::currentChanged, this, [this](int) { TabControlChange(); });
    ErrPanel->OnErrChange = [this](widgets::TErrPanel*) { ErrPanelErrChange(); };
    Timer1.OnTimer = [this] { Timer1Timer(); };
    TimerMenuUpdate.OnTimer = [this] {
        // Stopping the timer first makes it fire once for each request, however many calls of
        // MenuUpdate restarted it.
        TimerMenuUpdate.Stop();
        UpdateMenuState();
    };
    ErrPanel->SetShowInfo(true);
    applySettings();

    ControlBarManager = std::make_unique<widgets::TControlBarManager>();
    ControlBarManager->ParentForm = this;
    // The settings store and section name are given before the manager is attached to the bars and
    // activated, and the same section is read below for the stored box widths.
    ControlBarManager->ApliParams = &GetApliParams();
    ControlBarManager->SectionName = u"WindowParam\\";
    ControlBarManager->Caption = u"Narzędzia edytora";
    ControlBarManager->SetParentMenu(MainMenu1->findChild<QMenu*>(QStringLiteral("m_Toolbars")));
    // The pictures are as tall as a line of the bar's text, so the buttons stay as tall as they
    // were with their captions and the rows of the tool-bar area keep their height.
    ShowButtonsAsPictures(tb_Buttons, pictureSide.value_or(tb_Buttons->fontMetrics().height()));
    placeToolBars();
    forgetOldToolBarLayout();
    // A stored layout keeps the widths it gives, whatever the font, unless it says the box bars
    // still had their designed widths (every window stores its layout when it closes). A layout
    // of an older version does not say: its widths stand.
    if (const auto designed =
            GetApliParams().GetValues(ControlBarManager->SectionName, kBoxBarsDesignedKey))
        FBoxBarsDesigned = *designed == u"1";
    else
        for (const char16_t* key : {u"tb_GoToPage_W", u"tb_GoToField_W", u"tb_Scale_W"})
            if (GetApliParams().GetValues(ControlBarManager->SectionName, key))
                FBoxBarsDesigned = false;
    // FBoxBarsDesigned is settled by now. If the layout does not say whether the widths are the
    // designed ones, a single stored box width is enough to make it false.
    ControlBarManager->SetControlBar(ControlBar);
    ControlBarManager->SetActive(true);
    // Designed bars stored by an earlier window were measured in its font.
    fitBoxBarsToFont();
    rememberToolBarWidths();
    fitMenuBar();
}

void TFrame_FormulWindow::applySettings() {
    const TApliParams& params = GetApliParams();
    // A missing or unreadable height reads as 0 and leaves the present one alone.
    if (const int32_t h = paramInt(params, u"ErrPanelH"); h > 0) {
        FErrPanelHeight = h;
        if (ErrPanel->isVisible())
            giveErrPanelItsHeight();
    }
    const TParamValue hide = params.GetParam(u"StatBarHide");
    // The bar is hidden for exactly three stored texts: "1", "True" and "-1". With no setting, or
    // another spelling such as "true", it is shown.
    StatusBar->setVisible(!hide || (*hide != u"1" && *hide != u"True" && *hide != u"-1"));
    // A missing setting gives 0, which SetColCount raises to one column.
    SetColCount(paramInt(params, u"ColCount"));
}

// The handlers capture this frame, which also owns the manager. FileCommands and its data are
// looked up at each call, not when the handler is set, because either may be absent at that
// moment.
std::unique_ptr<calc::TFormulCalcManager> TFrame_FormulWindow::makeCalcManager() {
    auto manager = std::make_unique<calc::TFormulCalcManager>();
    manager->OwnerFrame = this;
    manager->ControlWindow = this;
    manager->OnGetFormulWindow = [this](calc::TCustomFormulCalc*) -> void* { return this; };
    manager->OnAfterCalc = [this](calc::TFormulCalcManager*) {
        if (OnAfterCalc)
            OnAfterCalc(this);
    };
    // A loaded set's first calculation is checked against what its load read.
    manager->OnBeforeCalculation = [this](calc::TFormulCalcManager*) {
        if (TFormulWindowData* data = FileCommands ? FileCommands->FileData() : nullptr)
            data->CalculationBegins();
    };
    manager->OnCalculated = [this](calc::TFormulCalcManager*, bool completed) {
        if (TFormulWindowData* data = FileCommands ? FileCommands->FileData() : nullptr)
            data->CalculationEnded(completed);
    };
    // Carries over a handler that was set earlier, so a newly made manager behaves like the one
    // before it.
    manager->OnCreateTabPodpol = FOnCreateTabPodpol;
    return manager;
}

void TFrame_FormulWindow::SetOnCreateTabPodpol(std::function<void(TFormulData*)> handler) {
    // The frame keeps its own copy for makeCalcManager; the line after it brings the present
    // manager up to date as well.
    FOnCreateTabPodpol = std::move(handler);
    FormulCalcManager1->OnCreateTabPodpol = FOnCreateTabPodpol;
}

// Covers the documents without a tab too, then has the page views show their values in the new
// format.
void TFrame_FormulWindow::UpdateFormats() {
    for (int32_t i = 0; i < FormulDataList.Count(); ++i)
        FormulDataList.FormulData(i)->UpdateFormatFloat();
    UpdateFieldsValue();
}

TFrame_FormulWindow::~TFrame_FormulWindow() {
    // Set before anything is taken apart: from here TabControlChange returns at once and the
    // removal of documents starts no new refresh.
    FDestroying = true;
    // No event reaches the frame's hook while its parts are being freed.
    widgets::UnregisterAppEvent(this, FrameAppMessageHook);
    // The tool bar layout is stored while the bars still exist.
    if (ControlBarManager)
        ControlBarManager->SaveParams();
    if (FIconForm)
        FIconForm->SetActive(false);
    // The timers stop before the documents go, since their handlers reach the error panel, the
    // menus and the tabs.
    Timer1.Stop();
    TimerMenuUpdate.Stop();
    FRefreshTimer.reset();
    DropDocumentsAside();
    RemoveFormuls();
    // The panel can still be measured here, because clearAfterDocuments does not show or hide it
    // while FDestroying is set.
    if (ErrPanel->height() > 0 && ErrPanel->isVisible())
        FErrPanelHeight = ErrPanel->height();
    if (FErrPanelHeight > 0)
        GetApliParams().SetParam(u"ErrPanelH", u16(std::to_string(FErrPanelHeight)));
    auto& list = FormulWindowList();
    // Once out of the list, the frame can no longer be reached by the error hook or by the
    // searches over open windows.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Tool bars, or the whole area, floating in windows of their own go with those windows:
    // the window holding the frame may be going already, and nothing can be docked into it.
    if (ControlBarManager)
        for (const auto& uf : ControlBarManager->Hosts())
            if (uf->Active())
                delete uf->ChildControl();
}

// The frame owns the action and files it under its name, which is how the rest of the window finds
// it. A null menu makes an action that lives on the tool bar alone.
QAction* TFrame_FormulWindow::addAction(QMenu* menu, const char* name, const char* caption) {
    auto* a = new QAction(ToQString(u16(caption)), this);
    a->setObjectName(QString::fromLatin1(name));
    if (menu)
        menu->addAction(a);
    FActions[u16(name)] = a;
    return a;
}

// Gives null for an unknown name. Callers that use the result directly rely on buildMenus having
// created that action.
QAction* TFrame_FormulWindow::Action(std::u16string_view name) const {
    const auto it = FActions.find(std::u16string(name));
    return it == FActions.end() ? nullptr : it->second;
}

// Names matter more than captions here: actions are found through FActions and the submenus
// through their object names, so renaming one breaks its lookup elsewhere in the window. The
// connections are made at the end, when every name they ask for has been added.
void TFrame_FormulWindow::buildMenus() {
    QMenu* file = MainMenu1->addMenu(QString::fromUtf8("&Plik"));
    file->setObjectName(QStringLiteral("m_File"));
    addAction(file, "menu_New", "&Nowy");
    addAction(file, "menu_Open", "&Otwórz...");
    addAction(file, "menu_Add", "Dołącz");
    file->addSeparator();
    addAction(file, "menu_Save", "&Zapisz");
    addAction(file, "menu_SaveAs", "Zapisz jako");
    addAction(file, "menu_CloseDoc", "Zamknij dokumenty");
    file->addSeparator();
    addAction(file, "menu_Print", "Drukuj");
    QMenu* exportMenu = file->addMenu(QStringLiteral("Eksportuj"));
    exportMenu->setObjectName(QStringLiteral("menu_Export"));
    addAction(exportMenu, "menu_ExportClipboard", "Do schowka");
    addAction(exportMenu, "menu_ExpFormulZOQ", "Do Formularzy ZOQ");
    addAction(exportMenu, "menu_exportPDF", "Do PDF");
    addAction(exportMenu, "menu_ExportEMF", "Do metapliku (EMF)");
    QMenu* importMenu = file->addMenu(QStringLiteral("Importuj"));
    importMenu->setObjectName(QStringLiteral("menu_Import"));
    addAction(importMenu, "menu_ImportClipboard", "Ze schowka");
    addAction(importMenu, "menu_ImpFormulZOQ", "Z Formularzy ZOQ");
    QMenu* send = file->addMenu(QString::fromUtf8("Wyślij >>"));
    send->setObjectName(QStringLiteral("menu_Send"));
    send->menuAction()->setObjectName(QStringLiteral("menu_Send"));
    // QMenu::addMenu does not pass through addAction, so the submenu's own action is entered by
    // hand to be found like the others.
    FActions[u"menu_Send"] = send->menuAction();
    addAction(send, "m_mailWithData", "e-mail z plikiem danych");
    addAction(send, "m_mailPDF", "e-mail z PDF");
    addAction(file, "menu_Files", "Pliki");
    addAction(file, "menu_HistAppl", "Historia zmian programu");
    file->addSeparator();
    addAction(file, "menu_Exit", "Koniec");

    QMenu* edit = MainMenu1->addMenu(QString::fromUtf8("&Edycja"));
    edit->setObjectName(QStringLiteral("m_Edit"));
    addAction(edit, "menu_UndoData", "Cofnij dane");
    addAction(edit, "menu_RedoData", "Przywróć dane");
    edit->addSeparator();
    addAction(edit, "menu_CopyData", "Kopiuj dane");
    addAction(edit, "menu_PasteData", "Wklej dane");
    edit->addSeparator();
    addAction(edit, "menu_OpenAdder", "Otwórz sumator");
    addAction(edit, "menu_ScriptEdit", "Edycja skryptów");

    QMenu* doc = MainMenu1->addMenu(QString::fromUtf8("&Dokument"));
    doc->setObjectName(QStringLiteral("m_Document"));
    addAction(doc, "menu_CalcDoc", "Przelicz dokument");
    QAction* allErrors =
        addAction(doc, "menu_CalcAllErrors", "Przeliczaj i wykrywaj wszystkie błędy");
    allErrors->setCheckable(true);
    addAction(doc, "menu_SetNoCalc", "Zablokuj obliczanie pola");
    addAction(doc, "menu_Notes", "Notatka");
    addAction(doc, "menu_DocDelete", "Usuń");

    QMenu* view = MainMenu1->addMenu(QString::fromUtf8("&Widok"));
    view->setObjectName(QStringLiteral("m_View"));
    addAction(view, "menu_ZoomIn", "Powiększ");
    addAction(view, "menu_ZoomOut", "Pomniejsz");
    addAction(view, "menu_AdjustW", "Dopasuj szerokość");
    addAction(view, "m_Scale", "Skala");
    addAction(view, "m_GotoPage", "Pokaż stronę");
    view->addSeparator();
    addAction(view, "menu_NewWindow", "Nowe okno");
    QMenu* toolbars = view->addMenu(QString::fromUtf8("Paski narzędzi"));
    toolbars->setObjectName(QStringLiteral("m_Toolbars"));

    QMenu* help = MainMenu1->addMenu(QString::fromUtf8("Pomo&c"));
    help->setObjectName(QStringLiteral("m_Help"));
    addAction(help, "menu_Help", "Pomoc do programu");
    addAction(help, "menu_HelpDoc", "Pomoc do dokumentu");
    help->addSeparator();
    addAction(help, "menu_Params", "Właściwości programu");

    const char* const buttons[][2] = {
        {"btn_New", "&Nowy formularz"},
        {"btn_Open", "&Wczytaj dane"},
        {"btn_Add", "Dołączenie nowego lub zapisanego dokumentu"},
        {"btn_Save", "&Zapisz dane"},
        {"btn_Print", "Drukuj"},
        {"btn_mail", "Wyślij"},
    };
    for (const auto& b : buttons)
        tb_Buttons->addAction(addAction(nullptr, b[0], b[1]));

    connect(Action(u"menu_New"), &QAction::triggered, this, [this] { menu_NewClick(); });
    connect(Action(u"btn_New"), &QAction::triggered, this, [this] { menu_NewClick(); });
    connect(Action(u"menu_Exit"), &QAction::triggered, this, [this] { menu_ExitClick(); });
    connect(Action(u"menu_Open"), &QAction::triggered, this, [this] { menu_OpenClick(); });
    connect(Action(u"btn_Open"), &QAction::triggered, this, [this] { menu_OpenClick(); });
    // One handler, OnSaveCommand, replaces both save commands when it is set, and its argument
    // tells them apart. The connections hold copies of this lambda, because the local one ends
    // with the method.
    const auto save = [this](bool saveAs) {
        if (OnSaveCommand)
            OnSaveCommand(saveAs);
        else if (saveAs)
            menu_SaveAsClick();
        else
            menu_SaveClick();
    };
    connect(Action(u"menu_Save"), &QAction::triggered, this, [save] { save(false); });
    connect(Action(u"btn_Save"), &QAction::triggered, this, [save] { save(false); });
    connect(Action(u"menu_SaveAs"), &QAction::triggered, this, [save] { save(true); });
    connect(Action(u"menu_Add"), &QAction::triggered, this, [this] { menu_AddClick(); });
    connect(Action(u"btn_Add"), &QAction::triggered, this, [this] { menu_AddClick(); });
    connect(Action(u"menu_Print"), &QAction::triggered, this, [this] { menu_PrintClick(); });
    connect(Action(u"btn_Print"), &QAction::triggered, this, [this] { menu_PrintClick(); });
    // The field follows the tick whoever changes it, the user or SetCalcAllErrors.
    connect(allErrors, &QAction::toggled, this, [this](bool on) { FCalcAllErrors = on; });
    connectAdderAndNotes();
    connectFieldHints();
    connectExchange();
    connectExports();
}

// Returns a borrowed pointer: the document stays owned by FDocuments until it is removed. Without
// UserInterface it joins the list but gets no view, tab or edit manager, and
// OnAfterCreateNewFormul is not called.
TFormulData* TFrame_FormulWindow::CreateNewFormul(bool UserInterface) {
    auto owned = std::make_unique<TFormulData>();
    TFormulData* data = owned.get();
    data->MainWindow = this;
    data->OnAfterActivate = FormulData1->OnAfterActivate;
    data->OnAfterDeactivate = FormulData1->OnAfterDeactivate;
    data->OnLoadParam = FormulData1->OnLoadParam;
    data->OnSaveParams = FormulData1->OnSaveParams;
    data->DataLoadToVimoCalc = DataLoadToVimoCalc;
    data->DataLoadOnlyNoEmpty = DataLoadOnlyNoEmpty;
    data->NoShortLockVimoCalc = NoShortLockVimoCalc;
    data->ReadOnlyData = FReadOnly;
    // Owned by the window before any list names it: memory running out on the way leaves
    // nothing pointing at a document that went.
    FDocuments.push_back(std::move(owned));
    data->SetFormulDataList(&FormulDataList);
    if (!UserInterface)
        return data;

    auto* view = new TFormulScrollBox(p_Pages);
    // A view that did not get its tab is nobody's to remove: it goes here.
    bool tabbed = false;
    try {
        view->ColCount = FColCount;
        view->SetAutoScroll(true);
        view->OrgAutoScroll = true;
        view->hide();
        view->SetTopMarg(PageTopMarg);
        view->PopupMenu = FormulMenu;
        view->PageNumberCaption = PageNumberCaption;
        view->SetPageNumberTemplate(PageNumberTemplate);
        view->SetScale(InitialDocScale(GetApliParams()));
        // A set opens with one document shown: the pages of the others are made when their tabs
        // are first chosen.
        view->PanelsWhenShown = true;
        // A page is drawn once and shown from its image until it changes: the events after an
        // opening and the window's repaint would otherwise each draw it.
        view->PanelsKeepImage = formdoc::TFormulPanel::TKeptImage::VisiblePart;
        // The document is given after the view's scale, columns and page options, so the pages
        // made from it follow them.
        view->SetFormulData(data);
        // The field balloon follows the editor when the page moves.
        for (QScrollBar* bar : {view->verticalScrollBar(), view->horizontalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this, [this] { UpdateFieldBalloon(); });
        view->OnScroll = [this](TFormulScrollBox*) { FormulWindow1Scroll(); };
        watchResize(view);
        // The manager goes with its view, before the document does.
        auto* editManager = new TFormulEditManager(view);
        editManager->SetFormulScrollBox(view);
        connectEditManager(editManager);
        FPagesLayout->addWidget(view);
        {
            // The first tab added to an empty bar becomes current and would signal a change before
            // its view is stored in the tab data; TabObject would then find nothing.
            const QSignalBlocker block(TabControl);
            // A provisional caption: UpdateCaptions puts the short caption of an active document
            // in its place.
            const int index = TabControl->addTab(QString::number(TabControl->count() + 1));
            TabControl->setTabData(index, QVariant::fromValue(static_cast<void*>(view)));
            tabbed = true;
        }
    } catch (...) {
        if (!tabbed) {
            view->SetFormulData(nullptr);
            delete view;
        }
        throw;
    }
    if (OnAfterCreateNewFormul)
        OnAfterCreateNewFormul(this);
    return data;
}

// A document without an alias gets no calculator here. The alias is copied to the calculator
// because FindFormulWindowByCalc finds the window through it.
void TFrame_FormulWindow::CreateCalcFormuls() {
    for (int32_t i = 0; i < FormulDataList.Count(); ++i) {
        TFormulData* d = FormulDataList.FormulData(i);
        if (d->AliasSymbol().empty())
            continue;
        if (calc::TCustomFormulCalc* fc = FormulCalcManager1->CreateFormulCalc(d, true))
            fc->SetAliasSymbol(d->AliasSymbol());
    }
}

int32_t TFrame_FormulWindow::TabCount() {
    return TabControl->count();
}

void TFrame_FormulWindow::SelectTab(int32_t index) {
    if (index < 0 || index >= TabCount())
        return;
    // selectTab moves the mark silently, so the page views are switched by the explicit call that
    // follows.
    selectTab(index);
    TabControlChange();
}

// The documents with tabs come first, in tab order, then those without one in list order. With
// tabs C, A and a list A, B, C the result is C, A, B.
std::vector<TFormulData*> TFrame_FormulWindow::DocumentsInSaveOrder() {
    std::vector<TFormulData*> out;
    for (int32_t i = 0; i < TabCount(); ++i)
        if (TFormulScrollBox* v = TabView(i); v && v->FormulData())
            out.push_back(v->FormulData());
    for (int32_t i = 0; i < FormulDataList.Count(); ++i) {
        TFormulData* d = FormulDataList.FormulData(i);
        if (std::find(out.begin(), out.end(), d) == out.end())
            out.push_back(d);
    }
    return out;
}

// When the user cancels, fileName and FOpenProjectFileName keep their old values. Multiple choice
// is not requested, so the first name is taken.
bool TFrame_FormulWindow::ChooseProjectFile(std::u16string_view title, std::u16string& fileName) {
    FileDialogRequest request;
    request.caption = title;
    request.filter = u"Definicja formularza|*.ZrDef";
    request.defaultExt = u"ZrDef";
    request.fileName = fileName;
    const std::vector<std::u16string> files = uiServices().openFiles(request);
    if (files.empty())
        return false;
    fileName = files.front();
    FOpenProjectFileName = fileName;
    return true;
}

// fileName serves both ways: it is the name proposed to the user and, unless the dialog is
// cancelled, the name chosen.
bool TFrame_FormulWindow::ChooseDataFileToSave(std::u16string& fileName) {
    FileDialogRequest request;
    request.filter = DataDialogFilter;
    request.defaultExt = DataDialogDefaultExt;
    request.fileName = fileName;
    const std::optional<std::u16string> chosen = uiServices().saveFile(request);
    if (!chosen)
        return false;
    fileName = *chosen;
    return true;
}

// Zero stands for a document that has no page view in this window.
double TFrame_FormulWindow::ViewScale(TFormulData* document) {
    const TFormulScrollBox* v = FindWindowByFormulData(document);
    return v ? v->Scale() : 0;
}

void TFrame_FormulWindow::SetViewScale(TFormulData* document, double scale) {
    if (TFormulScrollBox* v = FindWindowByFormulData(document))
        v->SetScale(scale);
}

void TFrame_FormulWindow::BeginBusy() {
    StartWaitCursor();
}

void TFrame_FormulWindow::EndBusy() {
    StopWaitCursor();
}

void TFrame_FormulWindow::CalcAllBusy(formdoc::TFormulField* sender, bool checkAllErrors,
                                      bool clearAttributed) {
    BeginBusy();
    FormulCalcManager1->BeginCalc();
    // Runs on an error as well, so the calculation and the wait cursor are closed as often as they
    // are opened. Being declared before the held notices, it is left after them: the pages are
    // brought up to date before EndCalc.
    auto end = ScopeGuard([this] {
        FormulCalcManager1->EndCalc();
        EndBusy();
    });
    // The values a recalculation writes reach the pages and the editor once for each
    // document, after it, and not once for each field written.
    TChangeNoticesHeld held(FormulDataList);
    FormulCalcManager1->CalcAll(sender, false, checkAllErrors, nullptr, clearAttributed, false);
    // Released by hand so that an error while the pages update reaches the caller; the destructor
    // would swallow it.
    held.Release();
}

void TFrame_FormulWindow::UpdateFieldsValue() {
    for (int32_t i = 0; i < TabCount(); ++i)
        if (TFormulScrollBox* v = TabView(i))
            v->UpdateFieldValue();
}

void TFrame_FormulWindow::UpdateErrorPanel() {
    ErrPanel->UpdateErrors();
    ShowHideErrPanel();
}

void TFrame_FormulWindow::FocusCurrentView() {
    if (FormulWindow0 && FormulWindow0->isVisible() && FormulWindow0->isEnabled() &&
        window()->isVisible())
        FormulWindow0->setFocus();
}

// Gives whatever widget the tab holds, or null for an index out of range, including the -1 of an
// empty tab bar.
QWidget* TFrame_FormulWindow::TabObject(int32_t index) const {
    if (index < 0 || index >= TabControl->count())
        return nullptr;
    return static_cast<QWidget*>(TabControl->tabData(index).value<void*>());
}

// Null also for a tab whose widget is not a page view, so loops over the tabs have to test the
// result.
TFormulScrollBox* TFrame_FormulWindow::TabView(int32_t index) const {
    return dynamic_cast<TFormulScrollBox*>(TabObject(index));
}

TFormulScrollBox* TFrame_FormulWindow::FindWindowByFormulData(const TFormulData* Data) const {
    for (int32_t i = 0; i < TabControl->count(); ++i)
        if (TFormulScrollBox* v = TabView(i); v && v->FormulData() == Data)
            return v;
    return nullptr;
}

// Changes the mark alone: with the signal blocked, FormulWindow0 and FormulData0 stay as they were
// until the caller runs TabControlChange.
void TFrame_FormulWindow::selectTab(int32_t index) {
    const QSignalBlocker block(TabControl);
    TabControl->setCurrentIndex(index);
}

// True means that the view has a tab here. If that tab is already the current one, nothing is
// refreshed.
bool TFrame_FormulWindow::SelectTabOfPageView(TFormulScrollBox* View) {
    if (!View)
        return false;
    for (int32_t i = 0; i < TabCount(); ++i) {
        if (TabObject(i) != View)
            continue;
        if (TabControl->currentIndex() != i) {
            selectTab(i);
            TabControlChange();
        }
        return true;
    }
    return false;
}

bool TFrame_FormulWindow::GoFormulWindow(TFormulData* Data) {
    return SelectTabOfPageView(FindWindowByFormulData(Data));
}

void TFrame_FormulWindow::clearCurrent() {
    FormulWindow0 = nullptr;
    FormulData0 = nullptr;
}

void TFrame_FormulWindow::removeTabsOf(const TFormulData* FormulData) {
    // Goes from the end, because removing a tab shifts the ones after it: taking out tab 2 of 0 to
    // 4 leaves tabs 1 and 0 in place for the next steps.
    for (int32_t i = TabCount() - 1; i >= 0; --i) {
        TFormulScrollBox* v = TabView(i);
        if (!v || v->FormulData() != FormulData)
            continue;
        {
            const QSignalBlocker block(TabControl);
            TabControl->removeTab(i);
        }
        // The current pair is cleared before the view is freed, so FormulWindow0 never points at a
        // deleted widget.
        if (v == FormulWindow0)
            clearCurrent();
        // The document is taken from the view first, so the two are parted before the view goes.
        v->SetFormulData(nullptr);
        delete v;
    }
}

// Everything that shows or uses the document lets go of it before the last step frees it:
// thumbnails, calculation manager, tabs, error panel, the current pair and the list. With AllKit
// its annexes go first, by recursion. The caller's pointer is dead on return.
void TFrame_FormulWindow::removeOneDocument(TFormulData* FormulData, bool AllKit) {
    if (AllKit)
        for (int32_t i = FormulData->SubDataCount() - 1; i >= 0; --i)
            removeOneDocument(FormulData->SubData(i), AllKit);
    if (IconWindow && IconWindow->FormulData() == FormulData)
        IconWindow->SetFormulData(nullptr);
    FormulData->SetActive(false);
    FormulCalcManager1->DocumentRemoved(FormulData);
    removeTabsOf(FormulData);
    if (ErrPanel->FormulData() == FormulData)
        ErrPanel->SetFormulData(nullptr);
    if (FormulData0 == FormulData)
        clearCurrent();
    FormulData->SetFormulDataList(nullptr);
    // Erasing the owning pointer is what destroys the document, so it has to stay the last step.
    const auto it = std::find_if(FDocuments.begin(), FDocuments.end(),
                                 [FormulData](const auto& d) { return d.get() == FormulData; });
    if (it != FDocuments.end())
        FDocuments.erase(it);
}

// The result tells whether tabs disappeared, not whether the document did: one without a view is
// removed and still gives false. The pattern document FormulData1 is refused.
bool TFrame_FormulWindow::RemoveFormul(TFormulData* FormulData, bool AllKit) {
    if (!FormulData || FormulData == FormulData1.get())
        return false;
    TFormulScrollBox* view = FindWindowByFormulData(FormulData);
    int32_t index = -1;
    bool stripVisible = false;
    if (view) {
        index = TabControl->currentIndex();
        // The first tab is brought forward before the removal, so the view on screen is usually
        // not the one being deleted. The old index is kept to choose the tab shown afterwards.
        if (index > 0 && !FRemovingAll) {
            selectTab(0);
            TabControlChange();
        }
        stripVisible = TabControl->isVisibleTo(this);
    }
    const int32_t tabsBefore = TabCount();
    TFormulData* target = FormulData;
    // With AllKit the whole kit goes, whichever part was named: the climb through first main
    // documents ends at one that has no main document, and the removal starts there.
    if (AllKit)
        while (target->MainDataCount() > 0)
            target = target->MainData(0);
    removeOneDocument(target, AllKit);
    if (!view)
        return false;
    if (TabCount() > 0) {
        // Keeps the old position where it can. With the last of four tabs current, index 3, and
        // one tab removed, min(3, 2) gives 2, the new last tab. An index of -1 becomes 0.
        selectTab(std::min(std::max(index, 0), TabCount() - 1));
        if (stripVisible)
            TabControl->show();
        // While every document goes, the tabs left are not shown one after another.
        if (!FRemovingAll) {
            // A counter, not a flag, so nested removals may each raise and lower it; while it is
            // above zero TabControlChange does not move the focus.
            ++FNoSetFocus;
            TabControlChange();
            --FNoSetFocus;
        }
    } else if (!FDestroying) {
        clearCurrent();
        RefreshControls();
    }
    return TabCount() < tabsBefore;
}

void TFrame_FormulWindow::RemoveFormuls() {
    p_tree->hide();
    // Its nodes name the page views going now.
    if (FDocumentTree) {
        const QSignalBlocker block(FDocumentTree);
        FDocumentTree->clear();
    }
    // The steps belong to the documents going now; a set loaded back by undo keeps them.
    if (!NoUndoAdd)
        DropUndo();
    {
        auto removing = ScopeGuard([this] { FRemovingAll = false; });
        FRemovingAll = true;
        while (FormulDataList.Count() > 0) {
            // The first document is taken each time, since removal shortens the list. RemoveFormul
            // gives false for a document without a view even though it is gone, so the list is
            // asked, by pointer value alone, before it is removed directly.
            TFormulData* d = FormulDataList.FormulData(0);
            if (!RemoveFormul(d, false) && FormulDataList.IndexOf(d) >= 0)
                removeOneDocument(d, false);
        }
    }
    FDocuments.clear();
    clearAfterDocuments();
    if (OnAfterRemoveFormuls)
        OnAfterRemoveFormuls(this);
}

void TFrame_FormulWindow::clearAfterDocuments() {
    // A tab left (of a view that is no document of the list) is shown once, at the end.
    if (TabCount() > 0) {
        ++FNoSetFocus;
        TabControlChange();
        --FNoSetFocus;
    }
    clearCurrent();
    // The names DataFileName and DBFormulName live in this clipboard; clearing it makes the window
    // forget which file the removed set came from.
    FormulData1->ClipboardClear();
    FormulData1->Caption.clear();
    if (!FDestroying) {
        if (TabCount() > 0)
            RefreshControls();
        ErrPanel->UpdateErrors();
        ShowHideErrPanel();
    }
}

// Stops at the first editor that refuses to close; those in earlier tabs are closed by then.
// Callers treat false as a reason to give up the whole command.
bool TFrame_FormulWindow::StopEdit() {
    for (int32_t i = 0; i < TabCount(); ++i)
        if (TFormulScrollBox* v = TabView(i))
            if (TFormulEditManager* m = EditManagerByData(v->FormulData()))
                if (m->FormulScrollBox() == v && !m->StopEdit())
                    return false;
    return true;
}

// Gives the manager of the page view on top, or null when there is none. It changes with the tab,
// so code that runs later should ask again.
TFormulEditManager* TFrame_FormulWindow::FormulEditManager() const {
    for (TFormulEditManager* m : FormulEditManagers())
        if (FormulWindow0 && m->FormulScrollBox() == FormulWindow0)
            return m;
    return nullptr;
}

// Routes the manager's events to the frame's methods. The handlers capture the frame and live in a
// manager that belongs to one of its page views, so they end with the view.
void TFrame_FormulWindow::connectEditManager(TFormulEditManager* m) {
    m->OnChange = [this](TFormulEditManager* s) { FormulEditManagerChange(s); };
    m->OnChangeValue = [this](TFormulEditManager* s) { FormulEditManagerChangeValue(s); };
    m->OnBeforeOpenEditor = [this](TFormulEditManager* s, formdoc::TFormulPanel*, TFormulField* f,
                                   const QRect& r, QWidget*& control) {
        FormulEditManagerBeforeOpenEditor(s, f, control, r);
    };
    m->OnReadOnlyQuery = [this](TFormulEditManager* s, bool& r) {
        FormulEditManagerReadOnlyQuery(s, r);
    };
    m->OnFieldReadOnlyQuery = [this](TFormulEditManager* s, TFormulField* f, bool& r, bool silent) {
        FormulEditManagerFieldReadOnlyQuery(s, f, r, silent);
    };
    m->OnGetFieldSelectList = [this](TFormulEditManager* s, TFormulField* f,
                                     formdoc::TSelectList& list) {
        FormulEditManagerGetFieldSelectList(s, f, list);
    };
    m->OnFieldSelectListExec = [this](TFormulEditManager* s, TFormulField* f, bool& handled) {
        FormulEditManagerFieldSelectListExec(s, f, handled);
    };
    m->OnFieldLockExec = [this](TFormulEditManager* s, TFormulField* f, bool& handled) {
        FormulEditManagerFieldLockExec(s, f, handled);
    };
    m->OnGetToolbarbuttons = [this](TFormulEditManager* s, TFormulField* f, TToolbarButtons& r) {
        FormulEditManagerGetToolbarButtons(s, f, r);
    };
    m->OnGetFieldFunction = [this](TFormulEditManager* s, TFormulField* f, void*& r) {
        FormulEditManagerGetFieldFunction(s, f, r);
    };
    m->OnFieldFunctionExec = [this](TFormulEditManager* s, TFormulField* f, bool& handled) {
        FormulEditManagerFieldFunctionExec(s, f, handled);
    };
    m->OnFieldHelpExec = [this](TFormulEditManager* s, TFormulField* f, bool& handled) {
        // The event counts as handled only if some help was really shown; the editor's control,
        // when there is one, is passed on with the request.
        handled = ShowFieldHelpFor(s && s->Editor() ? s->Editor()->Control() : nullptr, f);
    };
    m->OnAdderFieldExec = [this](TFormulEditManager* s, TFormulField* f, bool& handled) {
        FormulEditManagerAdderFieldExec(s, f, handled);
    };
    m->OnNoteFieldExec = [this](TFormulEditManager* s, TFormulField* f, bool& handled) {
        FormulEditManagerNoteFieldExec(s, f, handled);
    };
}

void TFrame_FormulWindow::FormulEditManagerGetFieldSelectList(TFormulEditManager* Sender,
                                                              TFormulField* Field,
                                                              formdoc::TSelectList& SelectList) {
    if (!Field)
        return;
    calc::TCustomFormulCalc* fc = nullptr;
    const formdoc::TInfoProc proc = WindowProcOf(Field, fc);
    // The form module is asked before the calculator. Its non-null answer to 22 means it has a
    // choice of its own, so a one-line list stands in just to be non-empty; the choice itself is
    // run by FormulEditManagerFieldSelectListExec with 122.
    if (proc && proc(22, this, fc, Sender, Field)) {
        SelectList.Clear();
        const formdoc::TStrings ok = {u"ok"};
        SelectList.SetList(&ok);
        return;
    }
    if (!fc)
        fc = FormulCalcManager1->FormulCalcByField(Field);
    calc::TSelectList list;
    // Without a calculator, or with no list for the field's symbols, the list is emptied, so lines
    // from a previously asked field do not stay.
    if (!fc || !fc->GetFieldSelectList(Field->Symbol(), Field->SubSymbol(), &list)) {
        SelectList.Clear();
        return;
    }
    SelectList.SetCaption(list.Caption);
    SelectList.SetList(&list.Lines);
}

void TFrame_FormulWindow::FormulEditManagerFieldSelectListExec(TFormulEditManager* Sender,
                                                               TFormulField* Field, bool& Handled) {
    Handled = false;
    calc::TCustomFormulCalc* fc = nullptr;
    if (const formdoc::TInfoProc proc = WindowProcOf(Field, fc))
        Handled = proc(122, this, fc, Sender, Field) != nullptr;
}

// A field is closed to typing for two separate reasons: its calculation is locked, or its value is
// the sum of adder items. Lifting one leaves the other in force.
bool TFrame_FormulWindow::IsFieldEditLocked(const TFormulField* Field) {
    return Field && (Field->NoCalc || !Field->AddendsString().empty());
}

void TFrame_FormulWindow::FormulEditManagerFieldLockExec(TFormulEditManager* Sender,
                                                         TFormulField* Field, bool& Handled) {
    Handled = false;
    if (!Field)
        return;
    // The click is dealt with whatever the user answers; a refusal is an answer too.
    Handled = true;
    if (!AskYesNo(u"Pytanie?", u"To pole ma zablokowane obliczenia. Czy odblokować?",
                  UiServices::Answer::No))
        return;
    // The lock is lifted before the recalculation, which starts from this field, so that the
    // calculation sees it as unlocked.
    Field->NoCalc = false;
    FormulCalcManager1->CalcAll(Field, false, FCalcAllErrors, nullptr, false, false);
    // Worked out afresh, not simply set to false, because a field with adder items stays closed to
    // typing after the unlock.
    if (Sender && Sender->Editor())
        Sender->Editor()->ReadOnly = IsFieldEditLocked(Field);
    UpdateFieldsValue();
    AddUndo(FromQString(Action(u"menu_SetNoCalc")->text()) + u" " + Field->ExtSymbol(), 0);
    MenuUpdate(false);
    if (Sender && Sender->Editor())
        Sender->Editor()->UpdateToolbar();
}

// Builds a set of bits, one for each button the field calls for. The calendar and the lock appear
// only where the field can be changed; the adder and note buttons depend on the field's content
// alone, so they appear in a read-only window too.
void TFrame_FormulWindow::FormulEditManagerGetToolbarButtons(TFormulEditManager* Sender,
                                                             TFormulField* Field,
                                                             TToolbarButtons& Result) {
    Result = 0;
    if (!Field || !Sender)
        return;
    const bool readOnlyWindow = FReadOnly || (Field->FormulData && Field->FormulData->ReadOnlyData);
    if (Sender->GetFieldFunction(Field))
        Result |= ToolbarButtonBit(tb_FieldFunction);
    if (Sender->GetFieldSelectList(Field))
        Result |= ToolbarButtonBit(tb_SelectList);
    if (!Field->HelpLink().empty() || GetFieldHelpTable(Field) ||
        (Field->MainField() && !Field->MainField()->HelpLink().empty()))
        Result |= ToolbarButtonBit(tb_Help);
    if (Field->DataType == formdoc::dt_Date && !Field->NoCalc && !readOnlyWindow)
        Result |= ToolbarButtonBit(tb_Calendar);
    if (Field->NoCalc && !readOnlyWindow)
        Result |= ToolbarButtonBit(tb_FieldLock);
    if (!Field->AddendsString().empty())
        Result |= ToolbarButtonBit(tb_Adder);
    if (!Field->Note.empty())
        Result |= ToolbarButtonBit(tb_Note);
}

// Finds the form module's procedure through the project symbol of the calculator's document. The
// field's own calculator is preferred, then that of its document. Calc may be set even when the
// returned procedure is empty, and callers go on to use it, so the two results have to be tested
// separately.
formdoc::TInfoProc TFrame_FormulWindow::WindowProcOf(TFormulField* Field,
                                                     calc::TCustomFormulCalc*& Calc) {
    Calc = nullptr;
    if (!Field)
        return {};
    Calc = FormulCalcManager1->FormulCalcByField(Field);
    if (!Calc && Field->FormulData)
        Calc = FormulCalcManager1->FormulCalcByData(Field->FormulData);
    formdoc::TFormulInfoProcList* procs = calc::FormulInfoProcList();
    if (!Calc || !procs || !Calc->FormulData())
        return {};
    return procs->GetProc(Calc->FormulData()->ProjectSymbol());
}

void TFrame_FormulWindow::FormulEditManagerBeforeOpenEditor(TFormulEditManager* Sender,
                                                            TFormulField* Field, QWidget*& Control,
                                                            const QRect& R) {
    if (!Field)
        return;
    // A subfield opens the editor of its main field, so from here Field may differ from the field
    // clicked.
    if (Field->MainField())
        Field = Field->MainField();
    // A form that fails to build its control leaves the field to the default editor.
    try {
        calc::TCustomFormulCalc* fc = nullptr;
        const formdoc::TInfoProc proc = WindowProcOf(Field, fc);
        const bool subfields = FormulData0 && !FormulData0->NoSubfields;
        if (proc && subfields) {
            void* r = proc(222, this, fc, Sender, Field);
            if (!r)
                r = proc(1, this, fc, Sender, Field);
            // The module's answer has three meanings: null leaves the field alone, the value 1
            // means that no control is to be made, and any other value is the widget to use.
            if (r == reinterpret_cast<void*>(1)) {
                Control = nullptr;
                return;
            }
            if (r) {
                Control = static_cast<QWidget*>(r);
                return;
            }
        }
        // A main field with subfields that the form leaves alone gets the subfield frame.
        if (subfields && Field->SubFieldCount() > 0 &&
            (!proc || !proc(222, this, fc, Sender, Field))) {
            // The cast gives null for a calculator of another kind, and the frame is then built
            // without one.
            Control = new TFrame_AutoField(Sender ? Sender->FormulScrollBox() : nullptr, Sender, R,
                                           Field, dynamic_cast<calc::TPITFormulCalc*>(fc));
            return;
        }
    } catch (...) {
    }
}

void TFrame_FormulWindow::FormulEditManagerChange(TFormulEditManager*) {
    // A set loaded without a first step gets it before its first edit, so that edit can be
    // taken back.
    if (UndoList.empty() && FormulDataList.Count() > 0 && !NoUndoAdd)
        ClearUndo();
    MenuUpdate(false);
    ControlBalloonLock = true;
    UpdateFieldBalloon();
}

void TFrame_FormulWindow::FormulEditManagerChangeValue(TFormulEditManager* Sender) {
    // The recalculation writes fields too: their changes must not start another one.
    if (FEMChangeLock || !FormulData0 || !Sender)
        return;
    // A document without a calculator is left alone: nothing is recalculated and no undo step is
    // started from here.
    calc::TCustomFormulCalc* fc = FormulCalcManager1->FormulCalcByData(FormulData0);
    if (!fc)
        return;
    {
        // The guard lowers the flag when the block is left, by an error as well; a flag left up
        // would silence every later edit.
        FEMChangeLock = true;
        auto unlock = ScopeGuard([this] { FEMChangeLock = false; });
        fc->ClearCalc();
        CalcAllBusy(Sender->ChangeField, FCalcAllErrors, false);
    }
    ++EditRecalcCount;
    UpdateFieldsValue();
    ErrPanel->UpdateErrors();
    UpdateStatus(true);
    if (!NoUndoAdd) {
        // Restarting the timer joins changes that follow closely into one undo step, made when
        // they pause. During undo itself NoUndoAdd keeps this from starting.
        UndoTimer.Stop();
        UndoTimer.Start();
    }
}

// Can only add a refusal: a query that is already read-only is left as it is. The window's state
// comes first, then the document's, and the user is asked only when neither forbids the edit.
void TFrame_FormulWindow::FormulEditManagerReadOnlyQuery(TFormulEditManager*, bool& ReadOnly) {
    if (ReadOnly || !FormulData0)
        return;
    if (FReadOnly) {
        ReadOnly = true;
        return;
    }
    ReadOnly = FormulData0->ReadOnlyData;
    if (ReadOnly)
        return;
    if (FormulData0->GetPrintedAll(false)) {
        ReadOnly = !AskYesNo(
            u"UWAGA!", u"Niektóre dokumenty w zestawie zostały już wydrukowane. Czy edytować ten "
                       u"dokument co może zmienić ich zawartość?");
    } else if (FormulData0->GetPrintedAll(true)) {
        ReadOnly = !AskYesNo(
            u"UWAGA!", u"Ten dokument został już wydrukowany lub wysłany! Czy ma być ponownie "
                       u"edytowany?");
    }
    // A refusal is kept in the document, so the next query returns at the check above without
    // asking again.
    FormulData0->ReadOnlyData = ReadOnly;
    if (!ReadOnly)
        FormulData0->SetPrintedAll(true, false);
}

// The reasons are tried from the widest to the narrowest: window or document, locked calculation,
// adder items. Silent gives the same verdict without messages or questions. A field with none of
// these reasons leaves ReadOnly as it came.
void TFrame_FormulWindow::FormulEditManagerFieldReadOnlyQuery(TFormulEditManager*,
                                                              TFormulField* Field, bool& ReadOnly,
                                                              bool Silent) {
    if (!Field)
        return;
    if (FReadOnly || (Field->FormulData && Field->FormulData->ReadOnlyData)) {
        ReadOnly = true;
        if (!Silent)
            uiServices().message(u"UWAGA!", u"Formularz jest tylko do odczytu.",
                                 UiServices::Icon::Error);
        return;
    }
    if (Field->NoCalc) {
        ReadOnly = true;
        if (QWidget* focused = QApplication::focusWidget(); !Silent && focused && ErrBalloon)
            ErrBalloon->ShowHint(focused,
                                 u"Pole jest zablokowane. Aby edytować to pole usuń odblokuj "
                                 u"obliczenia pola.",
                                 u"UWAGA!", 5000);
        return;
    }
    if (Field->AddendsString().empty())
        return;
    ReadOnly = true;
    if (Silent || !AskYesNo(u"UWAGA!",
                            u"To pole zawiera dane wprowadzone w sumatorze i nie jest dostępne do "
                            u"bezpośredniej edycji. Czy otworzyć sumator?",
                            UiServices::Answer::Yes, UiServices::Icon::Information))
        return;
    // The adder opens once the editor has settled.
    QTimer::singleShot(0, this, [this] {
        // Nothing of the present field is kept for later: the menu handler asks the current edit
        // manager for its field when it runs, so an editor closed meanwhile opens no adder.
        if (QAction* adder = Action(u"menu_OpenAdder"))
            adder->trigger();
    });
}

TFormulData* TFrame_FormulWindow::LoadProject(std::u16string_view AAlias,
                                              std::u16string_view FileName,
                                              TFormulData* AFormulData, bool Add, bool Calculate,
                                              bool UserInterface) {
    if (!FileCommands)
        return nullptr;
    return FileCommands->LoadProject(AAlias, FileName, AFormulData, Add, Calculate, UserInterface);
}

bool TFrame_FormulWindow::LoadData(std::u16string_view FileName, bool Add,
                                   const formdoc::TStrings* Source, bool CommaStrings,
                                   bool UserInterface, bool Calculate, bool AFormatMode) {
    if (!FileCommands)
        return false;
    // Recorded before the load runs and only for a real file: data taken from Source keeps the
    // previous name. The adder's title falls back on this name when the clipboard holds none.
    if (Source == nullptr && !FileName.empty())
        FOpenDataFileName = FileName;
    return FileCommands->LoadData(FileName, Add, Source, CommaStrings, UserInterface, Calculate,
                                  AFormatMode);
}

bool TFrame_FormulWindow::SaveData(formdoc::TStrings* Dest, bool WithNull, bool SysValues,
                                   bool ExtSymbols, bool NoClearModify) {
    return FileCommands &&
           FileCommands->SaveData(Dest, WithNull, SysValues, ExtSymbols, NoClearModify);
}

// True means "go on". A window that does not save, or has no file commands, has nothing to ask.
bool TFrame_FormulWindow::SaveQuery() {
    if (FNoSave)
        return true;
    return !FileCommands || FileCommands->SaveQuery();
}

// The edit is closed first, so that a value still in the editor can count when SaveQuery decides
// whether to ask. A read-only window closes without either step.
bool TFrame_FormulWindow::CloseQuery() {
    return FReadOnly || (StopEdit() && SaveQuery());
}

void TFrame_FormulWindow::menu_OpenClick() {
    if (!FileCommands)
        return;
    // The open road tells memory running out where the loading does not (its own choices,
    // the window's steps after a load); the event loop never meets it.
    try {
        FileCommands->OpenCommand();
    } catch (const std::bad_alloc&) {
        uiServices().message(u"UWAGA!", OutOfMemoryMessage(u""), UiServices::Icon::Error);
    }
}

void TFrame_FormulWindow::menu_SaveClick() {
    if (FileCommands)
        FileCommands->SaveCommand();
}

void TFrame_FormulWindow::menu_SaveAsClick() {
    if (FileCommands)
        FileCommands->SaveAsCommand();
}

void TFrame_FormulWindow::menu_AddClick() {
    if (!FileCommands)
        return;
    // The set before and after the documents joined it, as one undo step; nothing when the
    // user joined nothing.
    const std::u16string caption = FromQString(Action(u"menu_Add")->text());
    // AddUndo changes the list and its positions even if the user then joins nothing, so all three
    // are copied beforehand and put back in that case.
    const std::vector<std::u16string> undoBefore = UndoList;
    const int32_t posBefore = UndoPos;
    const int32_t savedBefore = UndoSavedPos;
    AddUndo(caption, 1);
    const int32_t count = FormulDataList.Count();
    FileCommands->AddCommand();
    // The number of documents is the test: a command that leaves it as it was counts as nothing
    // joined.
    if (FormulDataList.Count() != count) {
        AddUndo(caption, 2);
    } else {
        UndoList = undoBefore;
        UndoPos = posBefore;
        UndoSavedPos = savedBefore;
    }
    MenuUpdate(false);
}

void TFrame_FormulWindow::TabControlChange() {
    if (FDestroying)
        return;
    const WaitCursorScope busy;
    const int32_t current = TabControl->currentIndex();
    QWidget* selected = TabObject(current);
    // The other views are hidden before the chosen one is shown, so two pages never share the
    // layout's space.
    for (int32_t i = 0; i < TabCount(); ++i)
        if (QWidget* o = TabObject(i); o && o != selected)
            o->hide();
    if (selected)
        selected->show();
    auto* view = dynamic_cast<TFormulScrollBox*>(selected);
    if (!view) {
        clearCurrent();
    } else {
        FormulWindow0 = view;
        FormulData0 = view->FormulData();
        // Focus is left where it is when it already lies inside the view, since taking it would
        // pull it out of an open field editor.
        if (FNoSetFocus == 0 && view->isVisible() && view->isEnabled() &&
            !view->isAncestorOf(QApplication::focusWidget()))
            view->setFocus();
        // SetColCount does not touch the views; each one catches up here when its tab is shown.
        if (view->ColCount != FColCount) {
            view->ColCount = FColCount;
            view->UpdatePanelsPosition();
        }
        UpdateStatus(true);
    }
    FillPagesBox();
    FillFieldsBox();
    SyncScaleBox();
    ErrPanel->SetFormulData(FormulData0);
    ErrPanel->Wait();
    // The thumbnails show the document now on screen at once, not at the next resize or
    // scroll of its view (a view shown before has its size and may never get one).
    SyncThumbnails();
    SelectTree(FormulWindow0);
    MenuUpdate(false);
}

// A single page view needs no strip, but a single tab holding some other widget keeps it.
// FTabsVisible set to false hides the strip in either case.
void TFrame_FormulWindow::UpdateTabControlVisible() {
    const bool visible = FTabsVisible && (TabCount() > 1 || (TabCount() == 1 && !TabView(0)));
    TabControl->setVisible(visible);
}

// Example with tabs B, A, C, where C is an annex of A: the first pass gives "B_001" and "A_002",
// the second "A_002_C", and the tabs become A, C, B. A tab without a page view gets a key such as
// "_001".
void TFrame_FormulWindow::UpdateCaptions() {
    // Each main document followed by its annexes in alias order: the tabs are ordered by keys
    // made of the main document's alias and, for an annex, the key of its main document.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QString, QWidget*>> keys;
    const auto addKey = [&](const std::u16string& key, QWidget* object) {
        const QString k = ToQString(key);
        const auto at =
            std::lower_bound(keys.begin(), keys.end(), k, [&](const auto& e, const QString& v) {
                return collator.compare(e.first, v) < 0;
            });
        // An equal key is dropped, not replaced; the count test further down then notices that a
        // tab is missing.
        if (at != keys.end() && collator.compare(at->first, k) == 0)
            return;
        keys.insert(at, {k, object});
    };
    int32_t n = 0;
    for (int32_t i = 0; i < TabCount(); ++i) {
        QWidget* o = TabObject(i);
        TFormulScrollBox* v = TabView(i);
        if (!v) {
            addKey(u"_" + threeDigits(++n), o);
            continue;
        }
        TFormulData* d = v->FormulData();
        if (d && d->MainDataCount() == 0)
            addKey(d->AliasSymbol() + u"_" + threeDigits(++n), o);
    }
    for (int32_t i = 0; i < TabCount(); ++i) {
        TFormulScrollBox* v = TabView(i);
        TFormulData* d = v ? v->FormulData() : nullptr;
        if (!d || d->MainDataCount() == 0)
            continue;
        for (int32_t m = 0; m < d->MainDataCount(); ++m) {
            // Main documents are matched by ID among the keys found so far, so an annex of an
            // annex is placed only if its own main document stands in an earlier tab.
            const std::u16string& mainId = d->MainData(m)->ID();
            for (size_t k = 0; k < keys.size(); ++k) {
                auto* kv = dynamic_cast<TFormulScrollBox*>(keys[k].second);
                if (kv && kv->FormulData() && kv->FormulData()->ID() == mainId) {
                    addKey(FromQString(keys[k].first) + u"_" + d->AliasSymbol(), v);
                    break;
                }
            }
        }
    }
    // Tabs are rearranged only when there are as many keys as tabs. An annex whose main document
    // has no tab lowers the count and one with two keyed main documents raises it; the present
    // order then stands, so no view loses its tab.
    if (static_cast<int32_t>(keys.size()) == TabCount()) {
        // The shown view is noted before the tab data move, and the mark follows it to its new
        // place. With signals blocked, the page on screen does not change.
        QWidget* selected = TabObject(TabControl->currentIndex());
        const QSignalBlocker block(TabControl);
        for (int32_t i = 0; i < TabCount(); ++i) {
            TabControl->setTabData(i, QVariant::fromValue(static_cast<void*>(keys[i].second)));
            if (keys[i].second == selected)
                TabControl->setCurrentIndex(i);
        }
    }
    for (int32_t i = 0; i < TabCount(); ++i) {
        TFormulScrollBox* v = TabView(i);
        if (!v)
            continue;
        TFormulData* d = v->FormulData();
        // A tab without an active document shows its position, counted from 1.
        TabControl->setTabText(i, d && d->Active() ? ToQString(d->GetShortCaption(true))
                                                   : QString::number(i + 1));
    }
    // The tree names the documents by their tabs' captions.
    UpdateTree();
}

void TFrame_FormulWindow::MenuUpdate(bool AllWindow) {
    // The other windows are called with false, so the request does not come back round.
    if (AllWindow)
        for (TFrame_FormulWindow* f : FormulWindowList())
            if (f != this)
                f->MenuUpdate(false);
    TimerMenuUpdate.Stop();
    TimerMenuUpdate.Start();
}

void TFrame_FormulWindow::UpdateMenuState() {
    ++MenuStateCount;
    const bool tabs = TabCount() > 0;
    const auto set = [this](const char16_t* name, bool enabled) {
        if (QAction* a = Action(name))
            a->setEnabled(enabled);
    };
    // "Save as" needs a place the set already has: an earlier outside save, a data file name or a
    // database name. A set that was never saved offers plain "Save" alone.
    const std::u16string dataFile = formdoc::VarToText(FormulData1->GetClipboard(u"DataFileName"));
    const std::u16string dbName = formdoc::VarToText(FormulData1->GetClipboard(u"DBFormulName"));
    set(u"menu_ExportClipboard", tabs);
    set(u"menu_CopyData", tabs);
    set(u"menu_Save", tabs && !FReadOnly);
    set(u"menu_CloseDoc", tabs);
    set(u"menu_SaveAs",
        tabs && !FReadOnly && (BylZapisZewnetrzny || !dataFile.empty() || !dbName.empty()));
    set(u"menu_Print", tabs);
    const bool newEnabled = !NewTylkoGdyBrakDokumentow || !tabs;
    set(u"menu_New", newEnabled);
    set(u"btn_New", newEnabled);
    // Where "New" is hidden, "Add" takes its part and stays enabled with no document open, as long
    // as the window is not read-only. The buttons copy their menu items and so are set after them.
    const bool newVisible = Action(u"menu_New")->isVisible();
    set(u"menu_Add", newVisible ? tabs && !FReadOnly : !FReadOnly);
    set(u"btn_Save", Action(u"menu_Save")->isEnabled());
    set(u"btn_Print", tabs);
    set(u"btn_mail", tabs);
    set(u"btn_Add", Action(u"menu_Add")->isEnabled());
    set(u"menu_DocDelete", tabs && !FReadOnly);
    for (const char16_t* zoom : {u"menu_ZoomIn", u"menu_ZoomOut", u"menu_AdjustW"})
        set(zoom, tabs);
    set(u"menu_Notes", FormulData0 && !FReadOnly);
    set(u"menu_HelpDoc", FormulData0 && !FormulData0->HelpIndexFileName.empty());
    updateEditMenuState();
}

void TFrame_FormulWindow::RefreshControls() {
    // The timer is made at the first request and restarted by later ones, so many calls in a row
    // give one refresh after control returns to the event loop.
    if (!FRefreshTimer) {
        FRefreshTimer = std::make_unique<widgets::TTickTimer>(1);
        FRefreshTimer->OnTimer = [this] { RefreshTimerOnTimer(); };
    }
    FRefreshTimer->Stop();
    FRefreshTimer->Start();
}

void TFrame_FormulWindow::RefreshTimerOnTimer() {
    // One-shot: the timer stays for the next request instead of being freed inside its own tick.
    if (FRefreshTimer)
        FRefreshTimer->Stop();
    // A handler that sets this takes over the whole refresh; none of the steps below run.
    bool handled = false;
    if (OnUpdateControls)
        OnUpdateControls(this, handled);
    if (handled)
        return;
    UpdateStatus(true);
    // Captions come before the tab change, because they may also reorder the tabs and move the
    // current index.
    UpdateCaptions();
    UpdateTree();
    UpdateTabControlVisible();
    if (TabControl->currentIndex() >= 0)
        TabControlChange();
}

void TFrame_FormulWindow::ErrPanelErrChange() {
    // Each change restarts the wait, so the panel is shown, hidden or made to blink once after a
    // series of changes.
    Timer1.Stop();
    Timer1.Start();
}

void TFrame_FormulWindow::Timer1Timer() {
    Timer1.Stop();
    ShowHideErrPanel();
    // The comparison is with the state saved at the previous tick, so it has to come before
    // SaveToOld, which makes the present errors the new base.
    if (ErrPanel->CheckChange())
        ErrPanel->Blink();
    ErrPanel->SaveToOld();
}

void TFrame_FormulWindow::giveErrPanelItsHeight() {
    // With no remembered height the panel asks for its size hint, but at least 120. In an area of
    // 600, a wanted 400 is cut to 300 and the pages get 300; a wanted 120 leaves them 480. Before
    // the first layout the total is 0 and both parts are given the wanted height.
    const int32_t wanted =
        FErrPanelHeight > 0 ? FErrPanelHeight : std::max(ErrPanel->sizeHint().height(), 120);
    const int32_t total = Splitter1->height();
    // The pages keep at least half of the area.
    const int32_t panel = total > 0 ? std::min(wanted, total / 2) : wanted;
    Splitter1->setSizes({std::max(total - panel, panel), panel});
}

void TFrame_FormulWindow::ShowHideErrPanel() {
    QWidget* focused = QApplication::focusWidget();
    const bool show = ErrPanel->ErrListBox()->ItemCount() > 0;
    const bool wasVisible = ErrPanel->isVisible();
    ErrPanel->setVisible(show);
    // A panel that appears gets its height back: the splitter would leave it none.
    if (show && (!wasVisible || Splitter1->sizes().value(1) <= 0))
        giveErrPanelItsHeight();
    // Hiding or showing the panel can move the focus; it goes back to the widget that had it.
    if (focused && focused != QApplication::focusWidget())
        focused->setFocus();
}

void TFrame_FormulWindow::DoChangeFormuls() {
    // The calculators are brought in line with the documents before the handler hears of the
    // change.
    FormulCalcManager1->Update();
    if (OnChangeFormuls)
        OnChangeFormuls(this);
}

bool TFrame_FormulWindow::Modified() const {
    bool modified = FModified;
    for (int32_t i = 0; !modified && i < FormulDataList.Count(); ++i)
        modified = FormulDataList.FormulData(i)->Changed();
    // The handler starts from the answer found so far and may turn it either way, but it is not
    // asked once the window's own flag is set.
    if (!FModified && OnGetModified)
        OnGetModified(const_cast<TFrame_FormulWindow*>(this), modified);
    return modified;
}

void TFrame_FormulWindow::SetModified(bool v) {
    FModified = v;
    // What the documents hold now is the state to come back to; a change still waiting for
    // its step is not in the list.
    if (!v)
        UndoSavedPos = UndoTimer.Enabled() ? -1 : UndoPos;
    // The documents' own flags are cleared for either value, so afterwards FModified alone carries
    // the answer until a document changes again. The -1 used above stands for a saved state that
    // is no step of the undo list.
    for (int32_t i = 0; i < FormulDataList.Count(); ++i)
        FormulDataList.FormulData(i)->SetChanged(false);
}

// Overwrites the state of each document, including a refusal stored by
// FormulEditManagerReadOnlyQuery. The menus are set at once here, not through the timer.
void TFrame_FormulWindow::SetReadOnly(bool v) {
    FReadOnly = v;
    for (int32_t i = 0; i < FormulDataList.Count(); ++i)
        FormulDataList.FormulData(i)->ReadOnlyData = v;
    UpdateMenuState();
}

void TFrame_FormulWindow::SetColCount(int32_t v) {
    // Zero and negative numbers become one column. The view on top takes the new number at the
    // next TabControlChange.
    FColCount = std::max(1, v);
    if (QAction* twoColumns = Action(u"m_2Cols"))
        twoColumns->setChecked(FColCount == 2);
    if (QAction* button = Action(u"b_ColCount"))
        button->setChecked(FColCount == 2);
}

void TFrame_FormulWindow::SetCalcAllErrors(bool v) {
    FCalcAllErrors = v;
    // Ticking the action sends toggled, which writes the same value to the field again; Qt sends
    // it only on a real change, so this does not loop.
    Action(u"menu_CalcAllErrors")->setChecked(v);
}

// Besides hiding the commands, the flag makes SaveQuery answer true without a question, so closing
// does not offer a save.
void TFrame_FormulWindow::SetNoSave(bool v) {
    FNoSave = v;
    Action(u"menu_Save")->setVisible(!v);
    Action(u"menu_SaveAs")->setVisible(!v);
}

void TFrame_FormulWindow::menu_NewClick() {
    // Nothing has been touched yet, so a refused edit or a cancelled save leaves the present set
    // as it was.
    if (!StopEdit() || !SaveQuery())
        return;
    FileDialogRequest request;
    request.caption = u"Wybierz plik ze wzorem formularza";
    request.filter = u"Definicja formularza|*.ZrDef";
    request.defaultExt = u"ZrDef";
    request.initialDir = formdoc::GetDefinitionsDir(true);
    request.multiple = true;
    const std::vector<std::u16string> files = uiServices().openFiles(request);
    if (files.empty())
        return;
    SetCalcAllErrors(false);
    // The calculators present before the load are noted so that the new ones can be told apart
    // afterwards.
    std::vector<const calc::TCustomFormulCalc*> before;
    for (int32_t i = 0; i < FormulCalcManager1->FormulCalcCount(); ++i)
        before.push_back(FormulCalcManager1->GetFormulCalc(i));
    FOpenProjectFileName = files.back();
    for (size_t i = 0; i < files.size(); ++i) {
        // The first file is loaded with Add false and the others with true, so three chosen files
        // end up together in one set.
        LoadProject(u"", files[i], nullptr, i > 0, true, true);
        GetApliParams().AddHistory(files[i]);
    }
    DoChangeFormuls();
    for (int32_t i = 0; i < FormulCalcManager1->FormulCalcCount(); ++i) {
        calc::TCustomFormulCalc* fc = FormulCalcManager1->GetFormulCalc(i);
        // The first calculation marks the new documents as changed; clearing that keeps untouched
        // forms from asking to be saved. Documents that were there before keep their state.
        if (std::find(before.begin(), before.end(), fc) == before.end() && fc->FormulData())
            fc->FormulData()->SetChanged(false);
    }
    ErrPanel->UpdateErrors();
    ShowHideErrPanel();
    FormulData1->Caption = u"Nowy dokument";
    // Last, so that the first undo step holds the finished set.
    ClearUndo();
}

// A handler decides alone what leaving means. Otherwise the enclosing window is closed, but not
// when the frame is itself the top window.
void TFrame_FormulWindow::menu_ExitClick() {
    if (OnExit)
        OnExit(this);
    else if (QWidget* w = window(); w && w != this)
        w->close();
}

} // namespace vimo::docwindow
