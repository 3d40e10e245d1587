#pragma once

// The whole print dialog of a print window: the preview of the set's forms, one tab per form,
// the print profile, the pages to print and their order, rotation, size and shift of the
// printed page, the printed layers, copies, the correction set of the form, and the three
// actions (print, PDF file, PDF by e-mail). Every choice is stored and read back through
// OnDataTransfer; the frame keeps no file of its own.

#include "desktop/printlayout/dialog/FieldsCorrectStore.h"
#include "desktop/printlayout/dialog/PagesToPrint.h"
#include "desktop/printlayout/dialog/PrintProfiles.h"
#include "desktop/printlayout/dialog/PrintSettingsTransfer.h"

#include <QWidget>

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabBar;
class QTimer;
class QToolButton;

namespace vimo::print {
class TKUVOLIBCustomPrinter;
class TKUVOLIBPDFPrinter;
} // namespace vimo::print

namespace vimo::zerf2 {

class TZerf2VCLFormuls;
class TZerf2FormulData;
class TZerf2FormulDefinition;
class TZerf2VCLPrintDocumentViewer;
class TPagesSetup;
class TZerf2VCLCustomFieldsCorrectFrame;

enum TDefaultPrintAction : uint8_t { dpa_Print, dpa_CreatePDF, dpa_CreatePDFAndEmail };

// The correction window the host gives: its frame and the window that holds it.
using TZerf2GetFieldsCorrectEditorFrameEvent =
    std::function<void(TZerf2VCLCustomFieldsCorrectFrame*& frame, QWidget*& form)>;

class TZerf2VCLCustomPrinterFrame : public QWidget {
public:
    explicit TZerf2VCLCustomPrinterFrame(QWidget* parent = nullptr);
    ~TZerf2VCLCustomPrinterFrame() override;

    // What the controls need in their font, at least 695 by 538.
    QSize minimumSizeHint() const override;

    // The storage door, the host's correction window and the settings-stored notice.
    TDataTransferEvent OnDataTransfer;
    TZerf2GetFieldsCorrectEditorFrameEvent OnGetFieldsCorrectEditorFrame;
    std::function<void()> OnApply;
    // The printers of the system and the default one; tests give their own.
    std::function<void(std::vector<std::u16string>& printers, std::u16string& defaultPrinter)>
        OnListPrinters;
    // The time a proposed PDF name is made of.
    std::function<std::tm()> Clock;
    // Makes the printer object of a profile's kind; tests give their own devices.
    std::function<print::TKUVOLIBCustomPrinter*(std::u16string_view printerClass)> OnNewPrinter;

    TZerf2VCLFormuls* Formuls() const;
    // Binds the forms: corrections, profiles, tabs, pages and layers.
    void SetFormuls(TZerf2VCLFormuls* formuls);
    int32_t FormulDataIndex() const;
    void SetFormulDataIndex(int32_t index);
    // With all forms shown and one form in the set: that form.
    TZerf2FormulData* FormulData() const;
    void SetFormulData(TZerf2FormulData* data);
    bool DualPageMode() const;
    void SetDualPageMode(bool on);

    int32_t PageIndex() const noexcept { return FPageVisible.PageIndex; }
    void SetPageIndex(int32_t pageIndex);
    const TRPagesToPrint& PageVisible() const noexcept { return FPageVisible; }
    const TPagesToPrint& PagesToPrint();
    TPagesToPrintList& PagesList() noexcept { return FPages; }

    TDefaultPrintAction DefaultPrintAction() const noexcept { return FDefaultPrintAction; }
    void SetDefaultPrintAction(TDefaultPrintAction action);
    std::u16string PrintTitle;
    std::u16string PDFDir;
    bool IsCancel() const noexcept { return FIsCancel; }
    // Settings a profile carries (copies, order, separation, PDF options).
    TProfileSettings& Settings() noexcept { return FSettings; }

    // Profiles.
    TPrintProfileList& Profiles() noexcept { return FProfiles; }
    void UpdatePrinters();
    void SetProfileIndex(int32_t index);
    void SetProfileID(std::u16string_view id);
    std::string ProfileData();
    void SetProfileData(std::string_view data);
    void LoadProfileData();
    void SaveProfile();
    void SaveFormulPrintSetups();
    void LoadFormulPrintSetups(bool noDataLoad);
    // The new-profile dialog, and the edit of the current one; tests answer the dialog.
    void CreateProfileEditor(bool newProfile);
    std::function<bool(std::u16string& name, int32_t& printerItem,
                       const std::vector<const TRProfileInfo*>& printers, bool newProfile)>
        OnExecProfileEditor;
    void DeleteProfile(int32_t index);
    // "Ustawienia": the printer's own dialog; tests answer it.
    void PrinterSetupClick();
    std::function<bool(print::TKUVOLIBCustomPrinter& printer)> OnPrinterSetupDialog;
    void ResetProfile();

    TZerf2VCLPrintDocumentViewer& Viewer() noexcept { return *FViewer; }
    print::TKUVOLIBCustomPrinter& Printer();
    TPagesSetup& NewPagesSetup(bool noDataLoad);
    TPagesSetup& BasicPagesSetup();

    void UpdateFrame();
    // Opens or closes the panel of the second page of a sheet ("strona obok ->").
    void ShowDuoPagePanel(bool open);
    // Coalesced preview refresh: the first request starts the 50 ms timer, later ones only
    // add the full-repaint wish.
    void RepaintViewer(bool repaint);
    bool RefreshPending() const;
    void TimerRefreshTick();
    void UpdateAndRepaint(bool repaint);

    // Stores the profile and the per-form setups, then tells OnApply.
    void ApplySettings();
    // The actions; each answers whether output was made (the parent window then closes).
    bool PrintClick();
    bool SaveToPDFClick(bool mail);
    // Runs the default action.
    bool ExecuteDefaultAction();
    // The file name a PDF is written under: asked with the proposed name; empty when
    // cancelled.
    std::u16string AskPDFFileName(print::TKUVOLIBPDFPrinter& printer);
    void SetPDFAutoLaunch(bool on);
    void SetPDFOpenFolder(bool on);

    // Choices of the page controls, as the user makes them.
    void ApplyPagesText(const std::u16string& text);
    void ChooseVisiblePageText(const std::u16string& text);
    void SetLayerChecked(int32_t item, bool checked);
    void ApplyScaleText(const std::u16string& text);

    // Correction sets: the list of the shown form, choosing, applying, the commands.
    void Updatecb_CorrectFieldList();
    void ChooseCorrection(int32_t item);
    void UpdateFieldCorrect();
    enum class TCorrectionCommand : uint8_t { New, NewFromSelected, Edit };
    void RunCorrectionCommand(TCorrectionCommand command);
    void DeleteCorrection(TZerf2CustomFieldsCorrect* set);
    void FieldsCorrectSaved(TZerf2VCLCustomFieldsCorrectFrame& frame);
    TUserFieldsCorrects& UserCorrections() noexcept { return FUserCorrects; }
    bool MialBycWyborKorekty = false;
    // How many times the correction menu was asked to open (tests look, users see it).
    int32_t CorrectionMenuRequests = 0;
    QMenu& CorrectionMenu() noexcept { return *CorrectFieldListMenu; }
    // Shows a window modally; tests answer it themselves.
    std::function<void(QWidget& window)> OnExecModal;
    // Problems met while binding the forms (stored texts that did not read).
    const std::vector<std::u16string>& Errors() const noexcept { return FErrors; }

    // Layers of the shown forms as "symbol=caption".
    const std::vector<std::u16string>& Layers() const noexcept { return FLayers; }

    // The mark of a form tab: -1 none, 0 settings changed and not stored, 1 stored settings in
    // use.
    int32_t TabMark(int32_t tab);

    // The next or previous page to print becomes visible (the wheel over the preview).
    void StepVisiblePage(int32_t step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QMenuBar* buildMainMenu();
    // A "?" whose hint is the help text of that name.
    QLabel* helpMark(const char* name);
    void fillDocumentTabs();
    void drawTabMarks();
    void keepPrintedPositions(TPagesSetup& setup, int32_t entry, TZerf2FormulDefinition& def);
    void fillLayers();
    void applyLayers();
    void updateVisiblePageList();
    void keepVisiblePageInRange();
    void pagesChanged();
    void fillProfileCombo();
    void selectProfileInCombo();
    void usePrinterOfProfile();
    std::vector<std::u16string> formulSymbols() const;
    void closeParent();
    void updateDefaultPrintAction();
    template <class F> void forEachEntry(bool forAll, F&& write);
    void applySize();
    bool runPdf(print::TKUVOLIBPDFPrinter& pdf, bool mail, bool own);

    TZerf2VCLPrintDocumentViewer* FViewer = nullptr;
    TPrintProfileList FProfiles;
    print::TKUVOLIBCustomPrinter* FPrinterMade = nullptr;
    TProfileSettings FSettings;
    TPagesToPrintList FPages;
    TRPagesToPrint FPageVisible{};
    std::unique_ptr<TPagesSetup> FNewPagesSetup;
    std::vector<std::u16string> FLayers;
    std::u16string FLastLoadProfileID;
    TDefaultPrintAction FDefaultPrintAction = dpa_Print;
    bool FIsCancel = true;
    bool FRepaintFull = false;
    bool IsUpdateFrame = false;

    QTabBar* tc_Document = nullptr;
    QComboBox* c_Printers = nullptr;
    QToolButton* b_ProfileMenu = nullptr;
    QMenu* ProfileMenu = nullptr;
    QAction* m_EditProfile = nullptr;
    QMenu* m_DeleteProfile = nullptr;
    QLineEdit* e_Pages = nullptr;
    QCheckBox* c_StopPages = nullptr;
    QCheckBox* c_DocsSeparate = nullptr;
    QCheckBox* c_DualModePage = nullptr;
    QCheckBox* c_OddFirst = nullptr;
    QCheckBox* c_EvenInReverseOrder = nullptr;
    QComboBox* e_VisiblePage = nullptr;
    QListWidget* cb_Layers = nullptr;
    QLabel* l_Info1 = nullptr;
    QRadioButton* r_Portrait = nullptr;
    QRadioButton* r_Landscape = nullptr;
    QComboBox* cb_PageAngle = nullptr;
    QCheckBox* cb_AnglePageForAll = nullptr;
    QSpinBox* e_MoveHorz = nullptr;
    QSpinBox* e_MoveVert = nullptr;
    QPushButton* b_DuoPageMarg = nullptr;
    QWidget* p_DuoPageParams = nullptr;
    QSpinBox* e_MoveHorzDuoPage = nullptr;
    QSpinBox* e_MoveVertDuoPage = nullptr;
    QCheckBox* cb_PositionPageForAll = nullptr;
    QRadioButton* rb_AutoAdjust = nullptr;
    QRadioButton* rb_OrginalSize = nullptr;
    QRadioButton* rb_InScale = nullptr;
    QComboBox* e_Scale = nullptr;
    QRadioButton* rb_fitToPages = nullptr;
    QCheckBox* c_proportional = nullptr;
    QCheckBox* cb_SizePageForAll = nullptr;
    QSpinBox* e_CopiesCount = nullptr;
    QLabel* l_CopiesCount = nullptr;
    QCheckBox* c_Collate = nullptr;
    QPushButton* b_Apply = nullptr;
    QPushButton* b_Cancel = nullptr;
    QPushButton* b_Print = nullptr;
    QToolButton* b_PrintMenu = nullptr;
    QMenu* PrintMenu = nullptr;
    QAction* m_Print = nullptr;
    QAction* m_SendMailPDF = nullptr;
    QAction* m_SaveToPDF = nullptr;
    QAction* m_PDFAutoLaunch = nullptr;
    QAction* m_PDFOpenFolder = nullptr;
    QTimer* TimerRefresh = nullptr;
    QHBoxLayout* CorrectionsRow = nullptr;
    TUserFieldsCorrects FUserCorrects;
    std::vector<std::u16string> FErrors;
    QComboBox* cb_CorrectFieldList = nullptr;
    QToolButton* b_CorrectFieldListMenu = nullptr;
    QMenu* CorrectFieldListMenu = nullptr;
    QMenu* m_PointFormul = nullptr;
    QAction* m_PointFormulAction = nullptr;
    QAction* m_NewCorrect = nullptr;
    QAction* m_NewFromSelected = nullptr;
    QAction* m_EditCorrect = nullptr;
    QMenu* m_DeleteCorrect = nullptr;
    void buildCorrectionControls();
    void updateCorrectionMenus();
    void popupCorrectionMenu();
    TZerf2FormulData* correctionForm() const;
};

class TZerf2VCLPrinterFrame : public TZerf2VCLCustomPrinterFrame {
public:
    using TZerf2VCLCustomPrinterFrame::TZerf2VCLCustomPrinterFrame;
};

} // namespace vimo::zerf2
