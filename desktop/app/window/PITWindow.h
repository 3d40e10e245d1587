#pragma once

// The tax-return window: the document window of one return set. It holds the set calculator
// that binds its documents' engine-backed calculators, builds sets from the new-set wizard's
// choice, names, saves, catalogues and mails them, and shows a start panel (with the edition's
// logo) while no document is open.

#include "desktop/app/FormWindow.h"
#include "desktop/app/InputRefusals.h"
#include "desktop/app/ReturnSetBuilding.h"
#include "desktop/app/SetFiles.h"
#include "desktop/app/window/DocumentWindowForm.h"
#include "desktop/calc/calculators/ShellSeams.h"
#include "desktop/calc/engine/ZestawVimoCalc.h"

#include <QColor>
#include <QImage>

#include <functional>
#include <map>
#include <memory>
#include <string>

class QAction;
class QLabel;
class QMenu;

namespace vimo::app {

class TWindowImports;
class TPITWindowOPPPanel;

class TForm_PITWindow;

// Runs the new-set wizard for a window: true with the documents to create and the flags (and
// the accounting-office lines in linkedData). The wizard window installs itself; without it
// the new-set command does nothing.
using TNewSetWizardRunner =
    std::function<bool(TForm_PITWindow* owner, TDocumentList& documents, bool modyfikacja,
                       TSettlementFlags& flags, formdoc::TStrings& linkedData)>;
TNewSetWizardRunner& NewSetWizardRunner();

// The window's own command codes (posted to itself, run after the event that asked).
enum TPITWindowCommand : int32_t {
    pwLayoutStartPanel = 0,
    pwActivate = 1,
    pwShowModal = 100,
    pwNewSet = 101,
};

class TForm_PITWindow : public TForm_FormWindow,
                        public IFormWindow,
                        public calc::IPITWindow,
                        public IReturnSetWindow,
                        private docwindow::IFrameFileCommands {
    // First: the set's files below are wired to it when the window is made.
    docwindow::TFormulWindowData FData;

public:
    TForm_PITWindow();
    ~TForm_PITWindow() override;

    docwindow::TFormulWindowData& Data() override { return FData; }
    void Show() override { show(); }
    void LoadFormul(std::u16string_view fileName) override;
    void SetAutoUpdateActive(bool active) override {
        FormulWindowFrame->SetAutoUpdateActive(active);
    }
    calc::TZestawVimoCalc* ZestawVimoCalc() override { return FZestawVimoCalc.get(); }

    // Set building.
    docwindow::IOpenDocuments& OpenDocuments() override { return *FormulWindowFrame; }
    formdoc::TFormulData* LoadProject(std::u16string_view alias, std::u16string_view fileName,
                                      bool add) override;
    calc::TZestawVimoCalc& EnsureVimoCalc() override;
    void CreateTabPodpol(formdoc::TFormulData* document) override { DoCreateTabPodpol(document); }
    void DocumentsBuilt() override;

    bool NewFunction();
    void FormulWindowmenu_AddClick();
    // Before a change of the set from one way to another with the wizard's choice, the person
    // is asked when data would go: naming the documents that leave holding data the conversion
    // carries into the joint return, and apart from them (with No as the default answer) the
    // data nothing of the new set takes. True when nothing goes or the answer is Yes.
    bool MayChangeTheSet(const TSettlementFlags& from, const TSettlementFlags& to,
                         const TDocumentList& choice);
    // After a change of the set's structure: the engine set is made again from the documents
    // and the set calculated, as when it is opened.
    void SetStructureChanged();
    void RemoveVimoCalc();
    // An undo step gave the documents an earlier state: the engine set is made again and
    // filled from them, as when the set is opened.
    void StartVimoCalcAnew();
    void SetZestawFromDocument(formdoc::TFormulData* document);
    void DoCreateTabPodpol(formdoc::TFormulData* document);
    void RecoverCaptions() override;
    // The documents of a form version without a module make the window read-only.
    void CheckOnlyViewer();
    // The name a new set is proposed: the main documents' captions, then the first names and
    // surnames of the taxpayer and the spouse (PITWindowSets.cpp).
    std::u16string MakeFileNameFromSet();

    bool OnlyViewer() const noexcept { return FOnlyViewer; }
    void SetOnlyViewer(bool value);

    // The logo of "logo.w7q" in the folder: a top-left pixel other than white colours the
    // window and its page area. False without a logo.
    bool LoadLogo(const std::string& programFolder);
    // The edition file beside the program file and the portal archive.
    void ReadEditionFiles(const std::string& programFile);
    QColor WindowColour() const;
    QColor PageAreaColour() const;

    // The frame asks here where the version query goes: the update server of the settings.
    void DoGetInfoactURL(std::u16string& url) const;
    // "Pomoc do dokumentu": the document's help archive at its index page (and bookmark) in the
    // help window; the notice of a missing text when it cannot be opened.
    bool DoOpenDocumentHelp(QWidget* parent, const std::u16string& helpFile,
                            const std::u16string& helpIndex, std::u16string_view bookmark,
                            bool noHelpDoc);

    // Posts one of the window's commands to itself.
    void PostWindowCommand(int32_t code) { PostCommand(code); }

    std::function<void(TForm_PITWindow*)> OnGetDaneStale;
    // Fired after each calculation of the set (a host's handler); none clears the frame's.
    void SetOnAfterCalc(std::function<void(TForm_PITWindow*)> handler);
    TReturnSetFiles Files;
    // The start panel while no document is open, made when it is first shown or asked for
    // here: a window given its set before it shows never needs it.
    QWidget* StartPanel();
    // The start panel once made; null before.
    QWidget* MadeStartPanel() const noexcept { return Panel2; }
    // The logo panel on the start panel (which is made for it).
    QWidget* LogoPanel() {
        StartPanel();
        return Panel1;
    }
    QAction* m_OdAutora = nullptr;
    QAction* m_wiecejOPodatkach = nullptr;
    // The import menu and its commands.
    TWindowImports* Imports() const noexcept { return FImports.get(); }

    // Menus, start-panel links and recent files (PITWindowMenus.cpp).
    // The window's menu entry of that name, else the frame's.
    QAction* MenuAction(std::u16string_view name) const;
    // Runs an entry of the menu table: a page, a web page or one of the window's commands.
    void RunMenuEntry(std::string_view name);
    // The start panel over the page area, below the menu and tool bar.
    void LayoutStartPanel();
    // The recent files of the settings, each opened with LoadFormul.
    void UpdateHistoryMenu();
    QMenu* MenuHistory1 = nullptr;
    // A file of any list of recent files ("Ostatnio otwierane", the numbered entries at the foot
    // of "&Plik" and their whole lists), once editing stopped and the unsaved data was asked
    // about: opened by name as the open command opens it, so a data text opens as a data text
    // and a set as a set, whichever list names it.
    void OpenRecentFile(const std::u16string& fileName);
    // The whole history offered in a list by `choose`; the chosen file opened as above.
    void OpenChosenRecentFile(const std::function<bool(std::u16string&)>& choose);
    // The edition's own information panel takes the place of the organisation menu and links.
    void ShowInfoTop();
    bool InfoTopShown() const noexcept { return FInfoTop; }
    // The organisation panel of the start panel (PITWindowOPP.cpp).
    TPITWindowOPPPanel* OPPPanel() const noexcept { return FOPPPanel.get(); }

protected:
    TForm_FormWindow* NewWindowOfClass() override;
    void HandleCommand(int32_t code) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Embedded in a host, the window is only hidden once it may close.
    void closeEvent(QCloseEvent* event) override;

private:
    formdoc::TFormulData* LoadProject(std::u16string_view alias, std::u16string_view fileName,
                                      formdoc::TFormulData* formulData, bool add, bool calculate,
                                      bool userInterface) override;
    bool LoadData(std::u16string_view fileName, bool add, const formdoc::TStrings* source,
                  bool commaStrings, bool userInterface, bool calculate, bool formatMode) override;
    bool SaveData(formdoc::TStrings* dest, bool withNull, bool sysValues, bool extSymbols,
                  bool noClearModify) override;
    bool SaveQuery() override { return FData.SaveQuery() != 2; }
    docwindow::TFormulWindowData* FileData() override { return &FData; }
    void OpenCommand() override;
    void SaveCommand() override {
        if (FormulWindowFrame->StopEdit())
            Files.Save();
        UpdateCaption();
    }
    void SaveAsCommand() override {
        if (FormulWindowFrame->StopEdit())
            Files.SaveAs();
        UpdateCaption();
    }
    void AddCommand() override { FormulWindowmenu_AddClick(); }
    std::u16string ProposedFileName() override { return FData.DefaultDataFileName; }
    // "e-mail z plikiem danych" of the document window's menu: the set's own mail.
    void MailDataCommand() override;

    // A data text file loaded in place of the window's documents, as the command line's "dtx="
    // loads it: a new set tied to no data file. False (told why) when it is damaged or a value
    // does not fit its field.
    void loadFormul(std::u16string_view fileName);
    bool openDataText(const std::u16string& name);
    void buildStartPanel();
    // The logo read by LoadLogo given to the start panel's logo panel.
    void showLogo();
    // The edition's information panel on the start panel in place of the organisation links.
    void showInfoTopOnPanel();
    void buildMenus();
    void UpdateControls();
    // The start panel waits for the window's first showing: a window given its set before
    // that never shows the panel, and showing it costs the styles of all its links.
    bool FStartPanelMayShow = false;
    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QLabel* Image1 = nullptr;
    QImage FLogo;

    std::unique_ptr<calc::TZestawVimoCalc> FZestawVimoCalc;
    // The set calculator of the documents a running load put aside.
    std::unique_ptr<calc::TZestawVimoCalc> FZestawVimoCalcAside;
    // The engine's count of answers it could not make for lack of memory, as a load began.
    uint32_t FEngineMemoryMark = 0;
    // The settlement boxes and ways of the running load's scale returns as read, before the
    // calculation: the opened set's check compares them as the batch road does.
    std::vector<TSettlementBoxRead> FBoxesRead;
    bool FOnlyViewer = false;
    std::unique_ptr<TWindowImports> FImports;
    void buildImports();
    std::map<std::u16string, QAction*> FMenuActions;
    std::function<void(TForm_PITWindow*)> FOnAfterCalc;
    bool FInfoTop = false;
    std::unique_ptr<TPITWindowOPPPanel> FOPPPanel;
};

// Set by a host that embeds the program: closing a tax-return window hides it and keeps it for
// the host to show again.
extern bool PITWindowHideOnClose;

// Makes the tax-return window the program's document window.
void InstallPITWindow();
// The list of all recent files; true with the chosen one.
bool OpenAllHistory(QWidget* owner, std::u16string& fileName);

} // namespace vimo::app
