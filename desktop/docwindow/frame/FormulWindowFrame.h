#pragma once

// The document-window frame: one set of open form documents, each with its page view and tab,
// the documents' calculators, the error panel, the tree, the status bar, the tool bars and the
// window's menu. The plain document window and the tax-return window embed it; it needs no
// host.

#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/calc/calculators/ShellSeams.h"
#include "desktop/docwindow/data/OpenDocuments.h"
#include "desktop/docwindow/edit/FieldToolbar.h"
#include "desktop/formdoc/model/DocumentList.h"
#include "desktop/formdoc/model/DocumentWindowSeams.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulUtils.h"
#include "desktop/widgets/TickTimer.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QPoint;
class QEvent;
class QShowEvent;
class QMenu;
class QMenuBar;
class QSplitter;
class QStatusBar;
class QTabBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace vimo {
class TApliParams;
class TForm_HTML;
class TListVersions;
} // namespace vimo

namespace vimo::formdoc {
class TForm_FormulPrint;
class TFormulErrPanel;
class TFormulScrollBox;
class TPageNumLabel;
} // namespace vimo::formdoc

namespace vimo::formdoc {
struct IRTabPomocyEx;
}
namespace vimo::widgets {
class TBalloonHint;
class TControlBarManager;
class TMenuHistory;
class TUniversalForm;
class TZOQToolBar;
} // namespace vimo::widgets

namespace vimo::docwindow {

class TFrame_FormulWindow;
class TFormulEditManager;
class TForm_SelectMainData;
class TPytanieOAktualizacje;

// What the frame's file commands reach of the units that load and save documents: the
// form-project loader and the data-file reader and writer of one window. The window that holds
// the frame connects them; without them a project loads nothing, nothing loads or is saved, and
// there is never anything to ask about.
class TFormulWindowData;

class IFrameFileCommands {
public:
    virtual formdoc::TFormulData* LoadProject(std::u16string_view alias,
                                              std::u16string_view fileName,
                                              formdoc::TFormulData* formulData, bool add,
                                              bool calculate, bool userInterface) = 0;
    virtual bool LoadData(std::u16string_view fileName, bool add, const formdoc::TStrings* source,
                          bool commaStrings, bool userInterface, bool calculate,
                          bool formatMode) = 0;
    virtual bool SaveData(formdoc::TStrings* dest, bool withNull, bool sysValues, bool extSymbols,
                          bool noClearModify) = 0;
    // Asks about unsaved data: false for Cancel (the caller stops), true once the data was
    // saved or the user declined.
    virtual bool SaveQuery() = 0;
    // The loading and saving that serve these commands; null when they are not the frame's
    // own kind.
    virtual TFormulWindowData* FileData() { return nullptr; }
    // The name given to the window for its set ("DN" of the command line); empty: the frame's
    // own proposal (MakeFileName).
    virtual std::u16string ProposedFileName() { return {}; }
    // "e-mail z plikiem danych".
    virtual void MailDataCommand() {}
    // The file commands of the menu ("&Otwórz", "&Zapisz", "Zapisz jako", "Dołącz").
    virtual void OpenCommand() {}
    virtual void SaveCommand() {}
    virtual void SaveAsCommand() {}
    virtual void AddCommand() {}

protected:
    ~IFrameFileCommands() = default;
};

// Every frame of the program, in creation order.
std::vector<TFrame_FormulWindow*>& FormulWindowList();
// The first frame whose documents include one with the calculator's alias; null when none.
TFrame_FormulWindow* FindFormulWindowByCalc(const calc::TCustomFormulCalc* calc);

// The document of an open window whose error-panel entry the user activated becomes the shown
// tab; the entry names a document or one of its fields. Entries of documents no window holds any
// more are ignored. Installed as the document model's error hook by the first frame.
void JumpToErrorSource(std::u16string_view entryId, bool flag, const formdoc::TVariant& data);
// Selects the tab of the document in the window that holds it; false when none does.
bool ShowDocumentInWindow(const formdoc::TFormulData* Data);

// The zoom of a new page view from the settings "BeginDocScaleId", "BeginDocScale",
// "LastScale", "BeginScaleId" and "BeginScale": -1 fits the width, else 10 to 1000 percent.
double InitialDocScale(const TApliParams& params);

// The record of the window's deferred command 2: its Code is called with its Data and the
// record itself.
struct TFrameEventRecord {
    void (*Code)(void* Data, TFrameEventRecord* Record) = nullptr;
    void* Data = nullptr;
};

class TFrame_FormulWindow : public QWidget, public IOpenDocuments, public calc::IFormulWindowFrame {
public:
    explicit TFrame_FormulWindow(QWidget* AOwner = nullptr);
    // The button bar's pictures as tall as a line of pictureLineFont instead of one of the
    // bar's own font: a window that takes its own font before it makes its frame (so that no
    // widget is told of a new font and laid out again) keeps the pictures the size the font
    // it had before gives them.
    TFrame_FormulWindow(QWidget* AOwner, const QFont& pictureLineFont);
    ~TFrame_FormulWindow() override;

    // Documents.
    formdoc::TFormulData* CreateNewFormul(bool UserInterface) override;
    void CreateCalcFormuls();
    bool RemoveFormul(formdoc::TFormulData* FormulData, bool AllKit) override;
    void RemoveFormuls() override;
    // A load that replaces the set takes the open one out of the window whole (its documents
    // with their page views, tabs and calculators, the set-wide values, the caption, the
    // modified flag and the undo steps) and either gives it back as it was or lets it go.
    bool PutDocumentsAside() override;
    void GiveDocumentsBack() override;
    void DropDocumentsAside() override;
    // The check OpenDoc gives the load it runs: the caller's OpenedCheck, then the first test
    // of the loaded set and its undo start, before the set it replaces goes.
    std::u16string CheckLoaded() override;
    // Asked by the next OpenDoc once its documents are loaded, before the set they replace
    // goes: why they may not stay (shown in a box, the set kept), empty to keep them. Used once.
    std::function<std::u16string()> OpenedCheck;
    // Asked of every load that replaces the set, after OpenDoc's check: the host window's own
    // word (it may throw std::bad_alloc for memory that ran out beside the documents).
    std::function<std::u16string(TFrame_FormulWindow*)> OnCheckLoaded;
    void BeginLoad() override;
    void EndLoad() override;
    // At the end of a load, first: the host window's own captions of the set and its documents.
    std::function<void(TFrame_FormulWindow*)> OnLoadEnded;
    // Stops in-place editing in every view; false when an editor refused to close.
    bool StopEdit();
    // The in-place edit manager of the current view; null without one.
    TFormulEditManager* FormulEditManager() const;
    // The loading and saving of the window's documents (null: none connected).
    IFrameFileCommands* FileCommands = nullptr;
    formdoc::TFormulData* LoadProject(std::u16string_view AAlias, std::u16string_view FileName,
                                      formdoc::TFormulData* AFormulData, bool Add, bool Calculate,
                                      bool UserInterface);
    bool LoadData(std::u16string_view FileName, bool Add, const formdoc::TStrings* Source,
                  bool CommaStrings, bool UserInterface, bool Calculate, bool AFormatMode);
    bool SaveData(formdoc::TStrings* Dest, bool WithNull, bool SysValues, bool ExtSymbols,
                  bool NoClearModify);
    bool SaveQuery();
    // Stops editing and asks about unsaved data; true when the window may close (always for a
    // read-only window).
    bool CloseQuery();

    // The open documents as the loaders see them.
    formdoc::TFormulData& TemplateDocument() override { return *FormulData1; }
    formdoc::TFormulDataList& Documents() override { return FormulDataList; }
    std::vector<formdoc::TFormulData*> DocumentsInSaveOrder() override;
    formdoc::TFormulData* CurrentDocument() override { return FormulData0; }
    calc::TFormulCalcManager& CalcManager() override { return *FormulCalcManager1; }
    bool ChooseProjectFile(std::u16string_view title, std::u16string& fileName) override;
    bool ChooseDataFileToSave(std::u16string& fileName) override;
    std::u16string OpenDataDialogFileName() override { return FOpenDataFileName; }
    std::u16string OpenProjectDialogFileName() override { return FOpenProjectFileName; }
    int32_t TabCount() override;
    void SelectTab(int32_t index) override;
    double ViewScale(formdoc::TFormulData* document) override;
    void SetViewScale(formdoc::TFormulData* document, double scale) override;
    void BeginBusy() override;
    void EndBusy() override;
    // Calculates every document of the window under the busy cursor (see
    // TFormulCalcManager::CalcAll); the run is ended also when a calculation throws.
    void CalcAllBusy(formdoc::TFormulField* sender, bool checkAllErrors, bool clearAttributed);
    void MenuUpdate() override { MenuUpdate(false); }
    void DataSaved() override;
    void UpdateFieldsValue() override;
    void UpdateErrorPanel() override;
    void FocusCurrentView() override;
    // The open and save dialogs of data files.
    std::u16string DataDialogDefaultExt = u"VIMO2016NG";
    std::u16string DataDialogFilter = u"Zeznania PIT za 2016 r.|*.VIMO2016NG";

    // Tabs and views.
    void TabControlChange();
    void UpdateCaptions() override;
    void UpdateTabControlVisible();
    void UpdateTree();
    bool SelectTabOfPageView(formdoc::TFormulScrollBox* View);
    formdoc::TFormulScrollBox* FindWindowByFormulData(const formdoc::TFormulData* Data) const;
    // Shows the tab of the document; false when no tab shows it.
    bool GoFormulWindow(formdoc::TFormulData* Data);
    // The page view of a tab; null for another object.
    formdoc::TFormulScrollBox* TabView(int32_t index) const;
    QWidget* TabObject(int32_t index) const;

    // Delayed refreshes.
    void MenuUpdate(bool AllWindow);
    virtual void UpdateMenuState();
    void RefreshControls() override;
    void RefreshTimerOnTimer();
    void ErrPanelErrChange();
    void Timer1Timer();
    void ShowHideErrPanel();
    virtual void UpdateStatus(bool numered);
    virtual void DoChangeFormuls();

    // Re-applies the number formats of every document after the locale changed.
    void UpdateFormats();

    // Commands.
    void menu_NewClick();
    void menu_OpenClick();
    void menu_SaveClick();
    void menu_SaveAsClick();
    void menu_AddClick();
    // "Do PDF": through the print module's window, else the PDF export of the page views.
    void menu_exportPDFClick();
    // "Do metapliku (EMF)": the pages of the page views as enhanced metafiles.
    void menu_ExportEMFClick();
    // "e-mail z plikiem danych": the window mails a copy of the set's data file.
    void m_mailWithDataClick();
    // "e-mail z PDF": through the print module's window, else the send dialog writes a PDF in
    // the run's private folder and the mail program gets it.
    void m_mailPDFClick();
    // "Drukuj": through the form print module, or the screen-layout print window when there is
    // no module or UseNewPrint is off.
    void menu_PrintClick();
    // The current document and its annexes through the print module; 1 when its print window
    // was opened. DefaultAction: 0 print, 1 PDF, 2 PDF by mail.
    int32_t OpenFormZOQPrint(bool hide, bool CheckErrors, int32_t DefaultAction);
    // The screen-layout print window for the current document: Form again unless it is busy
    // printing (then a new one); Form when nothing was opened.
    formdoc::TForm_FormulPrint* OpenFormulPrint(formdoc::TForm_FormulPrint* Form, bool hide,
                                                bool CheckErrors);
    // Why a document should not be printed yet (empty: it may be); with AShowMessage the
    // reason is shown and false answered.
    virtual bool CanOpenPrint(formdoc::TFormulData* fd, bool AShowMessage,
                              std::u16string& errorText);
    // Asked before both kinds of print; false stops it.
    std::function<void(TFrame_FormulWindow*, bool& printed)> OnPrint;
    std::function<void(TFrame_FormulWindow*, formdoc::TForm_FormulPrint*)> OnBeforeFormulPrintShow;
    // Where a new screen-layout print window keeps its print profiles: the program's settings
    // store unless set; a store of null keeps none.
    std::function<TApliParams*()> PrintProfileStore;
    void menu_ExitClick();

    // State.
    formdoc::TFormulScrollBox* FormulWindow() const noexcept { return FormulWindow0; }
    formdoc::TFormulData* FormulData() const noexcept { return FormulData0; }
    bool Modified() const;
    void SetModified(bool v);
    bool ReadOnly() const noexcept { return FReadOnly; }
    void SetReadOnly(bool v);
    bool TabsVisible() const noexcept { return FTabsVisible; }
    void SetTabsVisible(bool v) { FTabsVisible = v; }
    int32_t ColCount() const noexcept { return FColCount; }
    void SetColCount(int32_t v);
    bool CalcAllErrors() override { return FCalcAllErrors; }
    void SetCalcAllErrors(bool v);
    int32_t NoSetFocus() const noexcept { return FNoSetFocus; }
    void SetNoSetFocus(int32_t v) { FNoSetFocus = v; }
    bool NoSave() const noexcept { return FNoSave; }
    void SetNoSave(bool v);
    bool NewTylkoGdyBrakDokumentow = false;
    bool BylZapisZewnetrzny = false;
    bool UseNewPrint = true;
    bool AutoUpdateActive = true;
    bool BackupD7Q = true;
    bool DataLoadToVimoCalc = false;
    bool DataLoadOnlyNoEmpty = false;
    bool NoShortLockVimoCalc = false;

    calc::IPITWindow* PITWindow() override { return OwnerPITWindow; }
    // The tax-return window that holds the frame (null in a plain document window): its set
    // calculator binds the documents' engine-backed calculators.
    calc::IPITWindow* OwnerPITWindow = nullptr;

    // The frame's answers to its edit managers.
    void FormulEditManagerChange(TFormulEditManager* Sender);
    void FormulEditManagerChangeValue(TFormulEditManager* Sender);
    void FormulEditManagerBeforeOpenEditor(TFormulEditManager* Sender, formdoc::TFormulField* Field,
                                           QWidget*& Control, const QRect& R = {});
    // The window procedure of the form of a field's document, with its calculator; empty when
    // the form registered none.
    formdoc::TInfoProc WindowProcOf(formdoc::TFormulField* Field, calc::TCustomFormulCalc*& Calc);
    void FormulEditManagerReadOnlyQuery(TFormulEditManager* Sender, bool& ReadOnly);
    void FormulEditManagerFieldReadOnlyQuery(TFormulEditManager* Sender,
                                             formdoc::TFormulField* Field, bool& ReadOnly,
                                             bool Silent);
    // The form's own pick list (code 22) or the calculator's; cleared when neither has one.
    void FormulEditManagerGetFieldSelectList(TFormulEditManager* Sender,
                                             formdoc::TFormulField* Field,
                                             formdoc::TSelectList& SelectList);
    // Code 122: the form runs the pick list itself when it answers non-zero.
    void FormulEditManagerFieldSelectListExec(TFormulEditManager* Sender,
                                              formdoc::TFormulField* Field, bool& Handled);
    // Asks whether to unlock a field whose calculation is blocked.
    void FormulEditManagerFieldLockExec(TFormulEditManager* Sender, formdoc::TFormulField* Field,
                                        bool& Handled);
    // The buttons of the field tool bar: help, calendar, pick list, unlock and note.
    void FormulEditManagerGetToolbarButtons(TFormulEditManager* Sender,
                                            formdoc::TFormulField* Field, TToolbarButtons& Result);
    // The field's calculation is blocked, or its value comes from the adding machine.
    static bool IsFieldEditLocked(const formdoc::TFormulField* Field);
    // The adding machine of the edited field; its sum becomes the field's value.
    void FormulEditManagerAdderFieldExec(TFormulEditManager* Sender, formdoc::TFormulField* Field,
                                         bool& Handled);
    // The form's field function of a field (for a square of a bit group, of its group), run
    // after the editor event that asked for it.
    void FormulEditManagerGetFieldFunction(TFormulEditManager* Sender, formdoc::TFormulField* Field,
                                           void*& FieldFunction);
    void FormulEditManagerFieldFunctionExec(TFormulEditManager* Sender,
                                            formdoc::TFormulField* Field, bool& Handled);
    // The help table the form gives a field (window-procedure code 322), asked up the chain of
    // main fields; null when none answers.
    formdoc::IRTabPomocyEx* GetFieldHelpTable(formdoc::TFormulField* Field);
    // Shows the help of the field, or else of its main field, for the control; false when
    // neither has a help link or a help table.
    bool ShowFieldHelpFor(QWidget* Control, formdoc::TFormulField* Field);
    // Shows a field's help (its link, the legal basis and the extra text of its table); set by
    // the program's help, nothing is shown without it.
    std::function<bool(QWidget* Control, formdoc::TFormulField* Field,
                       formdoc::IRTabPomocyEx* HelpTable)>
        OnShowFieldHelp;
    // The notes of a field, or every note of the current document without a field.
    void FormulEditManagerNoteFieldExec(TFormulEditManager* Sender, formdoc::TFormulField* Field,
                                        bool& Handled);
    // "<short caption of the field's document> z: <the set's data file>", the adder's heading.
    std::u16string AdderTitleName(formdoc::TFormulField* Field) const;
    // Exchange: the set to and from the clipboard ("Do schowka", "Ze schowka"), the current
    // document's values ("Kopiuj dane", "Wklej dane") and the transfer file of the other forms
    // program ("Do Formularzy ZOQ", "Z Formularzy ZOQ").
    void menu_ExportClipboardClick();
    void menu_ImportClipboardClick();
    void menu_CopyDataClick();
    void menu_PasteDataClick();
    void menu_ExpFormulZOQClick();
    void menu_ImpFormulZOQClick();
    // Loads the documents of a transfer text; the converter's result (0 or -1: not one).
    int32_t ImportFormulsStd(const formdoc::TStrings& StdList, bool UserInterface, bool Calculate);
    // True while "Do schowka" writes the set, so that save handlers can tell it from a save.
    bool SavetoClip = false;
    // Runs the frame's modal windows (adder, notes); tests answer them without a screen.
    std::function<int(QDialog*)> ExecDialog;

    // Field-hint balloons: the edited field's hint beside its editor, 300 ms after it changed.
    bool FieldsHints() const noexcept { return FFieldsHints; }
    void SetFieldsHints(bool value);
    void UpdateFieldBalloon();
    void HideFieldBalloon();
    void ResetFieldBalloon();
    void FieldBalloonForControl(formdoc::TFormulField* Field, QWidget* Control);
    widgets::TBalloonHint* FieldBalloon = nullptr;
    widgets::TBalloonHint* ErrBalloon = nullptr;
    widgets::TTickTimer FieldBalloonTimer{300};
    QPointer<QWidget> LastFieldBalloonControl;
    std::u16string LastFieldBalloonText;
    bool ControlBalloonLock = false;
    // Counts the recalculations after a typed value.
    int32_t EditRecalcCount = 0;

    // Status and deferred work: the documents' captions with "[n] " before equal ones and the
    // status line, the error check before printing, the error panel kept on the screen, the
    // window's deferred commands and changed settings.
    bool CanOpenPrint(formdoc::TFormulData* fd, bool AShowMessage);
    void OpenErrPanel();
    void ShowErrPanelOnScreen();
    // Runs a deferred command once the current event has ended: 1 refresh the controls, 2 the
    // event of a TFrameEventRecord, 3 the error check of the current document, 4 the field
    // function of a field, 5 "Otwórz sumator", 7 the thumbnail buttons follow the state, 8 the
    // thumbnails fit their pages, 10 the editor's tool bar, 11 the typed field.
    void PostFrameCommand(int32_t Command, void* Param = nullptr);
    void WMFrameCommand(int32_t Command, void* Param);
    // Changed settings: this window, or every window (the shared print window's font too).
    void ApliParamsUse();
    void ApliParamsUseAll();
    // The shared screen-layout print window, when one is open, takes the font settings again.
    static void UpdatePrintWindowFont();
    // Automatic checking was on when the settings dialog opened.
    bool jestautoUpdate = false;
    std::function<void(TFrame_FormulWindow*)> OnParamsUse;
    void PlaceStatusBar();
    void m_HideStatusbarClick(bool hidden);

    // File, edit, document, view and help commands: opening a data file or form definition
    // in place of the open documents, the recent files of "&Plik", new windows, the edit menu
    // of the focused text control, the field lock, the full recalculation, upper case and the
    // document's properties.
    bool OpenDoc(std::u16string_view FileName, bool noSaveQuery,
                 const formdoc::TStrings* SourceStrings, bool CommaStrings, bool UserInterface,
                 bool Calculate, bool AFormatMode);
    bool OpenFunction();
    // The proposed data-file name: the captions of the main documents.
    virtual std::u16string MakeFileName();
    std::function<void(TFrame_FormulWindow*, std::u16string& Name)> OnMakeFileName;
    // A file that did not load.
    std::function<void(TFrame_FormulWindow*, const std::u16string& FileName)> OnLoadFileError;
    // "Nowe okno": the host makes another window of its kind; null without a host form.
    QWidget* CreateNewFormulWindow();
    std::function<QWidget*(TFrame_FormulWindow*)> OnCreateFormWindow;
    std::function<void(TFrame_FormulWindow*, QWidget* NewForm)> OnOpenNewWindow;
    // Gives the focus back to the editor or the page view.
    void Activated();
    // The window's font from the settings "FontName", "FontSize" and "FontStyle".
    void UpdateFont();
    void UpdateMenu_Files();
    void menu_EditClick();
    // The page view's pop-up menu: the edit items while a text control has the focus, then
    // the items of "&Dokument".
    void FormulMenuPopup();
    // False when no field is edited (nothing changes then).
    bool menu_SetNoCalcClick(bool checked);
    void menu_CalcDocClick(bool checked);
    void menu_UpperCaseClick(bool checked);
    void menu_FontDocClick();
    // The help of a form: its help file at its help index (at a bookmark), shown by the
    // program's help; a form not open is read into a temporary document for it. The second
    // form takes its help index and, with CreateFormulData, always reads the form and hides
    // the help window's link to the document's help.
    void OpenHelpToDoc(std::u16string_view Symbol, QWidget* Parent, std::u16string_view bookmark);
    void OpenHelpToDoc2(std::u16string_view Symbol, std::u16string_view HelpIndexFileName,
                        QWidget* Parent, bool CreateFormulData);
    // "Pomoc do dokumentu": the edited field's help, else the current document's.
    void menu_HelpToDocClick();
    std::function<bool(QWidget* Parent, const std::u16string& HelpFile,
                       const std::u16string& HelpIndex, std::u16string_view Bookmark,
                       bool NoHelpDoc)>
        OnOpenDocumentHelp;
    // The program's help; false when it cannot be opened.
    std::function<bool(TFrame_FormulWindow*)> OnProgramHelp;
    widgets::TMenuHistory* MenuHistory1 = nullptr;

    // The update check: asked about once the window's form is active and quiet (Timer2, a second
    // after the window was made), the version list over HTTPS and the "Co nowego?" page, whose
    // installer link opens its https address in the browser; nothing downloaded is ever run.
    widgets::TTickTimer Timer2{1000};
    void SetAutoUpdateActive(bool v);
    void Timer2Timer();
    // True while the user is at work in the window: a field editor or pop-up is open, or keys
    // or clicks reached the window since the last tick; the question waits for a quiet tick.
    bool updateQuestionWouldInterrupt();
    // userAsked also reports that there is no newer version. A server that cannot be reached
    // is told to a user who asked and to one who said "Tak" to the question (agreed); the
    // program's own check stays quiet.
    void CheckForUpdates(bool userAsked, bool agreed = false);
    void PostCheckForUpdates(bool userAsked, bool agreed = false);
    // A link of the news page; true when it was the installer's.
    bool DownloadSetup(std::u16string_view link);
    // The shared HTML window last given the news page (null once it is closed).
    TForm_HTML* WhatsNewWindow() const;
    static std::u16string BuildWhatsNewPage(const TListVersions& list);
    void showWhatsNewPage(const std::u16string& html);
    // "Aktualizuj program przez internet" and "Właściwości programu": the program's settings
    // dialog (OnShowApliParams, shown without waiting) calls ApliParamsUseAll when used.
    void m_ActualAppClick();
    void menu_ApliParamsClick();
    std::function<void(TFrame_FormulWindow*)> OnShowApliParams;
    // The update server's address ("https://host[:port]"); empty switches the check off.
    std::function<void(TFrame_FormulWindow*, std::u16string& url)> OnGetInfoactURL;
    std::u16string UpdateProductId = u"VIMO2016NG";
    // The version newer ones are looked for above; empty: this program file's version.
    std::u16string RunningVersion;
    // Seams: the question window, the page, the browser and the fetch (tests answer there).
    std::function<int(TPytanieOAktualizacje&)> UpdateQuestionExec;
    std::function<void(const std::u16string& html)> ShowWhatsNew;
    std::function<bool(std::u16string_view url)> OpenUrl;
    std::function<bool(std::u16string_view productId, std::u16string_view server,
                       TListVersions& list)>
        FetchVersions;

    // Events; the Sender is this frame.
    std::function<void(TFrame_FormulWindow*)> OnChangeFormuls;
    std::function<void(TFrame_FormulWindow*)> OnAfterCreateNewFormul;
    std::function<void(TFrame_FormulWindow*)> OnAfterRemoveFormuls;
    std::function<void(TFrame_FormulWindow*, bool& Handled)> OnUpdateControls;
    std::function<void(TFrame_FormulWindow*, bool& Modified)> OnGetModified;
    std::function<void(TFrame_FormulWindow*, formdoc::TFormulData*)> OnBeforeCreateFormulCalc;
    std::function<void(TFrame_FormulWindow*)> OnAfterCalc;
    std::function<void(TFrame_FormulWindow*)> OnCloseAllDoc;
    // The set was written to its data file, maybe under a name it did not have before (the
    // save question of a command that goes on to change the set).
    std::function<void(TFrame_FormulWindow*)> OnDataSaved;
    // Builds a document's subfield tables; the calculator manager asks it too.
    const std::function<void(formdoc::TFormulData*)>& OnCreateTabPodpol() const noexcept {
        return FOnCreateTabPodpol;
    }
    void SetOnCreateTabPodpol(std::function<void(formdoc::TFormulData*)> handler);
    // Replaces the frame's own handling of "&Zapisz" (false) and "Zapisz jako" (true).
    std::function<void(bool SaveAs)> OnSaveCommand;
    // Asked when the exit command closes the frame's window.
    std::function<void(TFrame_FormulWindow*)> OnExit;

    // Components the logic uses, by their names.
    std::unique_ptr<formdoc::TFormulData> FormulData1;
    formdoc::TFormulDataList FormulDataList;
    std::unique_ptr<calc::TFormulCalcManager> FormulCalcManager1;
    QMenuBar* MainMenu1 = nullptr;
    QToolBar* tb_Buttons = nullptr;
    QWidget* ControlBar = nullptr;
    // Shows, floats and keeps the tool bars of ControlBar (menu "Paski narzędzi", settings
    // section "WindowParam\"); the layout is restored when the frame is made and stored when
    // it goes.
    std::unique_ptr<widgets::TControlBarManager> ControlBarManager;
    QTabBar* TabControl = nullptr;
    // The panel of the tree of documents, above the thumbnails in their panel; hidden while the
    // window has no tab.
    QWidget* p_tree = nullptr;
    QWidget* p_Pages = nullptr;
    formdoc::TFormulErrPanel* ErrPanel = nullptr;
    QSplitter* Splitter1 = nullptr;
    QStatusBar* StatusBar = nullptr;
    QMenu* FormulMenu = nullptr;
    widgets::TTickTimer Timer1{100};
    widgets::TTickTimer TimerMenuUpdate{10};
    std::unique_ptr<widgets::TTickTimer> FRefreshTimer;
    // The menu item or tool button of a component name ("menu_New", "btn_Print").
    QAction* Action(std::u16string_view name) const;
    // Counts the refreshes UpdateMenuState has run.
    int32_t MenuStateCount = 0;

    // The boxes of the tool bars (page, field, zoom), the zoom commands and the window's
    // keyboard shortcuts. Each box has a tool bar of its own on the tool-bar area: "Strona",
    // "Pole" and "Skala".
    widgets::TZOQToolBar* tb_GoToPage = nullptr;
    widgets::TZOQToolBar* tb_GoToField = nullptr;
    widgets::TZOQToolBar* tb_Scale = nullptr;
    // A box takes what its tool bar's width leaves after the bar's other visible controls.
    void tb_GoToPageResize();
    void tb_GoToFieldResize();
    void tb_ScaleResize();
    QComboBox* l_Pages = nullptr;
    QComboBox* l_Fields = nullptr;
    QComboBox* l_Scale = nullptr;
    bool NoClick_l_Pages = false;
    bool NoClick_L_Scale = false;
    std::u16string l_FieldsMemText;
    bool isKeyDown = false;
    void FillPagesBox();
    void SyncPagesBox();
    void l_PagesClick();
    // The field box of the shown document: emptied, and filled a moment later or when it is
    // first used (focused, clicked, scrolled or asked for a field), whichever comes first: its
    // list of hundreds of fields is not needed to show a document.
    void FillFieldsBox();
    // Fills the field box if it waits to be filled, keeping the text typed into it.
    void ensureFieldsBox();
    bool FFieldsBoxWaiting = false;
    std::unique_ptr<QObject> FFieldsBoxWatch;
    widgets::TTickTimer FFieldsBoxTimer{100};
    void SyncFieldsBox();
    void l_FieldsClick();
    void l_FieldsCloseUp() { isKeyDown = false; }
    void l_FieldsKeyPress(char16_t& Key);
    void l_FieldsEnter();
    // Opens the field named in the field box.
    void GoToTypedField();
    // The field a text of the field box names: an entry of its list, a position's number as
    // the form writes it or as the page shows it; nullptr when it names none.
    formdoc::TFormulField* FieldNamedInBox(const QString& text);
    std::unique_ptr<QObject> FFieldsBoxKeys;
    void l_ScaleClick();
    void SyncScaleBox();
    void FillScaleList();
    void SyncThumbnails();
    void FormulWindow1Scroll();
    void FormulWindow1Resize();
    // Every event of the application passes here while the frame lives; true: handled.
    bool AppMessageHook(QObject* Watched, QEvent* Event);
    // The frame's entry in the application's hook list.
    static bool FrameAppMessageHook(QObject* owner, QObject* watched, QEvent* event);
    // A menu closed with Esc, or Alt pressed alone, leaves the keyboard with the menu bar. A
    // key of a command (with Ctrl, or a function key) sent there goes back, before it is
    // matched, to the control that had the keyboard before the menu bar took it (else the
    // editor or the page view), and is matched there as if no menu had been opened. At the
    // menu bar the items that only show the window's keys would answer it beside the window,
    // and a key answered twice runs nothing. True when the key was taken back.
    bool menuBarGivesBackKey(QObject* Watched, QKeyEvent* Key);
    QPointer<QWidget> FFocusBeforeMenuBar;
    void b_AdjustWClick();
    void b_ZoomInClick();
    void b_ZoomOutClick();
    double UserScale() const noexcept { return FUserScale; }
    void SetUserScale(double x);
    // The zoom value dialog of "Dowolna"; null runs the program's dialog.
    std::function<bool(double& scale, QWidget* box)> ChangeScaleDialog;

    // The thumbnails of the current document: at an edge of the window or in a tool window.
    QSplitter* sp_Icon = nullptr;
    QWidget* p_Icon = nullptr;
    formdoc::TFormulScrollBox* IconWindow = nullptr;
    // 1 left, 2 top, 3 right, 4 bottom.
    int32_t IconsPos() const noexcept { return FIconsPos; }
    void SetIconsPos(int32_t Value);
    bool IconsVisible() const;
    void SetIconsVisible(bool Value);
    bool IconsToWindow() const noexcept { return FIconsToWindow; }
    void SetIconsToWindow(bool Value);
    void SetIconFormCaption(std::u16string_view Caption);
    void UpdateIconFormCaption();
    // The host of the thumbnails' own window; null before it was first wanted.
    widgets::TUniversalForm* IconForm() const noexcept { return FIconForm.get(); }
    void IconFormDestroy();
    // A click on a thumbnail at a screen point: the page view shows that place, marked by the
    // balloon "Tutaj" for a second.
    void IconWindowMouseUp(const QPoint& GlobalPos);
    // The thumbnail of the page the pages show, scrolled into view when it is not (wholly when
    // the view has room for it); after the view changed size or was made anew.
    void ShowCurrentThumbnail();
    // The thumbnail view resized: when its thumbnails stand in less than its width and need no
    // scrolling down, the panel narrows to them, never below what the tree of documents above
    // them needs for its names nor, beside the pages, below the width the person gave it. A
    // move of the divider between the tree and the thumbnails changes no width.
    void IconWindowResize();
    // The width the column of the tree of documents needs to show every name whole (with its
    // indentation), within the panel's limit (200 without one); 0 while no tree is shown.
    int32_t TreeNamesWidth();
    QPointer<QLabel> TutajBalloon;
    // "Dwie kolumny" and its button.
    void m_2ColsClick();
    // Reads the stored thumbnail layout; the frame's first show runs it.
    void AfterShowForm();
    int32_t OrgIconWidth = 105;
    int32_t OrgIconHeight = 421;
    int32_t OrgFormulTreeHeight = kTreeHeight;
    // The thumbnails' pop-up menu while they sit at an edge of the window, and while they sit
    // in their own window; the button "b_Icons" drops down the same one.
    QMenu* PopupIconMenu = nullptr;
    QMenu* PopupIconWindowMenu = nullptr;
    // The panel's size limits while it sits in the window (0: none).
    int32_t IconMaxWidth = 200;
    int32_t IconMaxHeight = 0;

    // The undo steps: snapshots of the documents' data text, oldest first; UndoPos is the entry
    // of the present state (-1: none). An entry is its marker (none for values, 1 before and 2
    // after a change of the set's structure), its caption, "=" and the snapshot.
    std::vector<std::u16string> UndoList;
    int32_t UndoPos = -1;
    // The entry of the state last opened or saved (-1: none the list holds): a step back or
    // forward to it leaves nothing to save.
    int32_t UndoSavedPos = -1;
    std::u16string orgCaption_MenuUndoData;
    std::u16string orgCaption_menuRedoData;
    // The caption of an undo entry: its name part without the leading marker.
    static std::u16string UndoEntryCaption(std::u16string_view Entry);
    // While set nothing is recorded (a snapshot is being loaded back).
    bool NoUndoAdd = false;
    // Restarted by every value change; when it runs out one step records them all.
    widgets::TTickTimer UndoTimer{10};
    // SaveDoc 0: the values of every document; 1 and 2: the whole set before and after a change
    // of its structure.
    void AddUndo(std::u16string_view Caption, uint8_t SaveDoc);
    void ClearUndo();
    // No step at all, not even the present state's (the documents they were taken of are gone).
    void DropUndo();
    void Undo();
    void Redo();
    // Loads the entry at UndoPos back; false when the editor refused to stop.
    bool RestoreUndoStep();
    void UndoTimerTimer();
    // Fired when the documents of the set go aside for a load, when they come back (the load was
    // refused) and when they go for good (the load's documents stay): whatever the window keeps
    // beside the documents (the tax-return window's set calculator) goes aside and back with them.
    std::function<void(TFrame_FormulWindow*)> OnDocumentsPutAside;
    std::function<void(TFrame_FormulWindow*)> OnDocumentsGivenBack;
    std::function<void(TFrame_FormulWindow*)> OnDocumentsAsideDropped;
    // Fired when an undo or redo step has loaded the values of an earlier state into the open
    // documents, before they are calculated: whatever calculates them beside the documents
    // starts again from their data, as when the set is opened.
    std::function<void(TFrame_FormulWindow*)> OnUndoDataLoaded;

    // The set's structure: "Załącz do głównego" and "Odłącz od głównego" with their printed-mark
    // questions, the links of loaded documents, each main document followed by its annexes in
    // its set table's order, the tree of documents, the window list of "Widok", "Usuń" and
    // "Zamknij dokumenty".
    void menu_ConnectToMainFormClick();
    void menu_DisconnectSubFormClick();
    // Fired when an annex has been attached to a main document or detached from it, before
    // the step is recorded: whatever calculates the documents beside them starts again from
    // their data, so that the set holds no link the documents no longer have.
    std::function<void(TFrame_FormulWindow*)> OnStructureChanged;
    void FormulKitMerge();
    void SortTabs();
    void SelectTree(formdoc::TFormulScrollBox* fs);
    // Shows the document of the tree's current node and gives the keyboard to its pages.
    void tree_formulClick();
    // The tree of documents ("tree_formul"), made when first asked for; UpdateTree fills it
    // (and makes it) once the window has a tab.
    QTreeWidget* DocumentTree();
    // The splitter under the tree (beside it while the thumbnails run left to right); its move
    // keeps the tree's height as the setting "TreeHeight".
    QSplitter* Splitter2 = nullptr;
    void Splitter2Moved();
    // The tree's designed height, and the least height a stored one gets.
    static constexpr int32_t kTreeHeight = 118;
    static constexpr int32_t kTreeLeast = 30;
    // The widest the tree's column grows for its names where the panel sets no limit.
    static constexpr int32_t kTreeWidthLimit = 200;
    void BuildWindowMenu();
    void ClearWindowMenu();
    // A tag below 10000 selects tab tag - 1; a larger one brings window tag - 10000 forward.
    void WindowMenuItemClick(int32_t tag);
    void menu_DocDeleteClick();
    void menu_CloseDocClick();
    // Runs the main-document choice; tests answer in place of the modal window.
    std::function<int(TForm_SelectMainData&)> SelectMainDataExec;
    // The items the window list added to "Widok".
    std::vector<QAction*> ViewMenuList;

protected:
    // The template the page views copy.
    formdoc::TPageNumLabel* PageNumberCaption = nullptr;
    std::u16string PageNumberTemplate = u"Strona %s / %s";
    int32_t PageTopMarg = 30;
    void showEvent(QShowEvent* e) override;
    // F1 that no control inside took ends here (AppMessageHook answered it), so that it does
    // not travel on to the window's own help.
    void keyPressEvent(QKeyEvent* e) override;
    // A new font (the window's, or the settings' through UpdateFont) measures the boxes' bars
    // anew.
    void changeEvent(QEvent* e) override;

private:
    // pictureSide: the side of the button bar's pictures; none takes a line of the bar's font.
    TFrame_FormulWindow(QWidget* AOwner, std::optional<int> pictureSide);
    // The pop-up menu of the thumbnails' present place.
    void switchIconMenus();
    // A resized page view or thumbnail panel brings the page box and the thumbnails in step
    // once the resize is over (`FResizeTimer`).
    void watchResize(QWidget* w);
    bool FShownOnce = false;
    bool FViewResized = false;
    void buildMenus();
    // The tool bars of the boxes and the menu items whose state the refresh keeps.
    void buildBoxes();
    // The designed places of the tool bars on the area, before a stored layout is read.
    void placeToolBars();
    // The page, field and zoom bars side by side from x at row y, each as wide as its captions,
    // buttons and the box's least width need in the font they are drawn in.
    void placeBoxBars(int x, int y);
    // The boxes' bars measured in a new font, while they keep their designed places: neither
    // a stored layout nor the user gave them other widths or places.
    void fitBoxBarsToFont();
    bool FBoxBarsDesigned = false;
    // The stored layout's word on it: "1" while the box bars keep their designed widths.
    static constexpr char16_t kBoxBarsDesignedKey[] = u"BoxBarsDesigned";
    // The menu bar reaches to the next control on its row, or to the area's right edge.
    void fitMenuBar();
    // Bars reaching past the area's right edge are cut there (their overflow buttons take the
    // rest) and get their width back when the area widens.
    void fitToolBarsToArea();
    void rememberToolBarWidths();
    // A layout stored before the boxes had tool bars of their own keeps only its visibility.
    void forgetOldToolBarLayout();
    bool FFittingBars = false;
    void buildThumbnails();
    void applyIconLimits();
    // The tree above the thumbnails when they run top to bottom, at their left otherwise.
    void arrangeTree(bool vertical);
    // The tree panel gets its height ("TreeHeight"), or its width beside the thumbnails.
    void applyTreeSize();
    // The tree's names changed: its column widens to show them whole, within reason.
    void fitColumnToTree();
    // Shows the document of a node; focusPages also gives the keyboard to its pages.
    void showTreeNode(QTreeWidgetItem* item, bool focusPages);
    void buildStateActions();
    void updateEditMenuState();
    void connectEditManager(TFormulEditManager* manager);
    void connectAdderAndNotes();
    void connectFieldHints();
    void connectExchange();
    void connectExports();
    // The documents of the tabs that are page views, in tab order.
    std::vector<formdoc::TFormulData*> pageViewDocuments() const;
    void connectUndo();
    void connectStructure();
    void connectStatus();
    // The notice "W formularzu ... wykryto błędy" of fd with the errors of fd and its annexes
    // that no earlier notice of the same question named (`named` lists the documents named
    // so far); empty when fd has no errors beyond information or all of them were named.
    std::u16string errorNotice(formdoc::TFormulData* fd,
                               std::vector<const formdoc::TFormulData*>& named);
    void connectCommands();
    void connectUpdate();
    bool showDocumentHelp(QWidget* Parent, const formdoc::TFormulData& Data,
                          std::u16string_view HelpIndexFileName, std::u16string_view bookmark,
                          bool NoHelpDoc);
    void openHelpOfSymbol(std::u16string_view Symbol, std::u16string_view HelpIndexFileName,
                          QWidget* Parent, std::u16string_view bookmark, bool temporary,
                          bool NoHelpDoc);
    bool restoreUndoEntry(int32_t pos);
    // A change not yet in the list (its timer still runs, or the editor holds it) becomes its
    // own step; false when the editor refuses to stop.
    bool recordPendingStep();
    // Calculates what a restored entry loaded; restored tells that the entry at UndoPos is
    // the state the documents now hold.
    void recalcAfterRestore(bool restored);
    void stepZoom(double step);
    int execDialog(QDialog* dialog);
    // The stored layout values: error-panel height, status bar, page columns.
    void applySettings();
    void giveErrPanelItsHeight();
    QAction* addAction(QMenu* menu, const char* name, const char* caption);
    void removeOneDocument(formdoc::TFormulData* FormulData, bool AllKit);
    void removeTabsOf(const formdoc::TFormulData* FormulData);
    void clearCurrent();
    void selectTab(int32_t index);

    // The set a running load replaces, until the load is kept or refused.
    struct TDocumentsAside {
        std::vector<std::unique_ptr<formdoc::TFormulData>> documents;
        // The page views' tabs: caption and view, in order, with the places they had among
        // the tabs, and the tab selected.
        std::vector<std::pair<QString, QWidget*>> tabs;
        std::vector<int> tabIndexes;
        int currentTab = -1;
        std::unique_ptr<calc::TFormulCalcManager> manager;
        std::vector<std::pair<std::u16string, formdoc::TVariant>> setValues;
        std::u16string caption;
        bool modified = false;
        std::vector<std::u16string> undoList;
        int32_t undoPos = -1;
        int32_t undoSavedPos = -1;
        bool undoWaiting = false;
    };
    std::unique_ptr<TDocumentsAside> FAside;
    // The check of the OpenDoc running (OpenedCheck and the opening's own).
    std::function<std::u16string()> FLoadedCheck;
    // A calculator manager wired to the frame, for the documents of the window.
    std::unique_ptr<calc::TFormulCalcManager> makeCalcManager();
    // What RemoveFormuls does to the window's panels and set-wide values once its documents are
    // out of it.
    void clearAfterDocuments();

    QTreeWidget* FDocumentTree = nullptr;
    // The tree's width while it stands beside the thumbnails (kept for the run).
    int32_t FTreeWidth = 150;
    formdoc::TFormulScrollBox* FormulWindow0 = nullptr;
    formdoc::TFormulData* FormulData0 = nullptr;
    std::vector<std::unique_ptr<formdoc::TFormulData>> FDocuments;
    std::map<std::u16string, QAction*> FActions;
    QVBoxLayout* FPagesLayout = nullptr;
    bool FModified = false;
    bool FReadOnly = false;
    bool FTabsVisible = true;
    bool FNoSave = false;
    bool FCalcAllErrors = false;
    bool FFieldsHints = true;
    bool FDestroying = false;
    // RemoveFormuls is removing every document: no tab is shown on the way.
    bool FRemovingAll = false;
    bool FEMChangeLock = false;
    int32_t FColCount = 1;
    int32_t FNoSetFocus = 0;
    // Height the error panel gets whenever it appears: the stored or last dragged one.
    int32_t FErrPanelHeight = 0;
    std::function<void(formdoc::TFormulData*)> FOnCreateTabPodpol;
    double FUserScale = 100;
    int32_t FIconsPos = 1;
    bool FIconsToWindow = false;
    int32_t OrgIconMaxWidth = 200;
    int32_t OrgIconMaxHeight = 0;
    std::unique_ptr<widgets::TUniversalForm> FIconForm;
    widgets::TTickTimer FBalloonTimer{1000};
    widgets::TTickTimer FResizeTimer{1};
    bool FIconWindowResized = false;
    // The divider under the tree moved: the thumbnails' resize that follows keeps the width.
    bool FTreeDividerMoved = false;
    // Loads under way: the tree's names are the documents' passing ones, which widen no column;
    // the column fits the names the set keeps once the last load ends.
    int32_t FLoadDepth = 0;
    bool FTreeFitPending = false;
    // Goes before the timer it starts.
    std::unique_ptr<QObject> FResizeWatch;
    // Watches the tool-bar area, its menu bar and the boxes' tool bars.
    std::unique_ptr<QObject> FToolBarWatch;
    bool FCheckingUpdates = false;
    // Notes keys and clicks in the window while the update question waits (FUpdateInputSeen).
    std::unique_ptr<QObject> FUpdateInputWatch;
    bool FUpdateInputSeen = false;
    // Quiet ticks since the last key or click; -1 while none came since the watch began.
    int FUpdateQuietTicks = -1;
    static constexpr int kUpdateQuietTicksAfterInput = 5;
    void watchUpdateInput(bool on);
    std::vector<QAction*> FPopupCopies;
    QPointer<TForm_HTML> FWhatsNew;
    std::u16string FOpenDataFileName;
    std::u16string FOpenProjectFileName;
};

} // namespace vimo::docwindow
