#pragma once

// The print preview and set-up of one form document printed from its screen layout: one sheet
// at a time, the tool bars of the arrangement, and the queue of print jobs with its status
// window.

#include "desktop/formdoc/print/PrintQueue.h"
#include "desktop/formdoc/print/PrintSettingMan.h"
#include "desktop/formdoc/print/qt/PrintInfo.h"
#include "desktop/formdoc/view/Layers.h"
#include "desktop/printers/CustomPrinter.h"
#include "desktop/widgets/CheckCombo.h"
#include "desktop/widgets/TickTimer.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace vimo {
class TApliParams;
}

class QCheckBox;
class QComboBox;
class QRadioButton;
class QDoubleSpinBox;
class QPushButton;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QToolBar;
class QToolButton;
class QMenu;

namespace vimo::widgets {
class TControlBarManager;
}

namespace vimo::formdoc {

class TFormulData;
class TFormulPrinterSheet;

enum TAdjWindowType : uint8_t { awt_none, awt_ToWidth, awt_ToHeight, awt_ToWH, awt_ToWindow };

// The answer of the question whether to keep changed settings in the current profile.
enum TSaveQuery : uint8_t { sq_none, sq_Cancel, sq_Save };

class TFrame_FormulPrint : public QWidget, private IPrintProfileFrame {
public:
    explicit TFrame_FormulPrint(QWidget* AOwner = nullptr);
    ~TFrame_FormulPrint() override;

    TFormulData* FormulData() const;
    void SetFormulData(TFormulData* AData);

    // Queues a print of the document; the jobs run one after another.
    void Print();
    // May the window close while printing? Asks "Czy przerwać wydruk?".
    bool PrintThreadCloseQuery() { return PrintThreadList.CloseQuery(); }
    // Re-reads the chosen printer's paper and lays the sheet out again.
    void RefreshFormulPrinter();
    // Applies the pages text typed into c_Pages when it differs from the sheet's.
    void ApplyPagesText();

    // The sheets printed, from 1.
    int32_t ForPage() const;
    int32_t ToPage() const;
    void SetForPage(int32_t AValue);
    void SetToPage(int32_t AValue);
    int32_t Copies() const noexcept override { return FCopies; }
    void SetCopies(int32_t AValue) override;
    bool BreakPrint() const;
    bool StayPrint() const noexcept { return FStayPrint; }

    // Makes the printer of a name from the printer list; a system printer by default, the PDF
    // printer for "PDF".
    std::function<std::unique_ptr<print::TKUVOLIBCustomPrinter>(std::u16string_view AName)>
        CreatePrinter;
    // Checks the chosen printer until one can print: a printer that cannot be made or is not
    // ready is reported and another is asked for; false when the user gave up (Cancel).
    bool CheckPrinter();
    // The printer choice of CheckPrinter: true with the chosen name in APrinter; the dialog
    // "Wybór drukarki" by default.
    std::function<bool(const std::vector<std::u16string>& ANames, std::u16string& APrinter)>
        SelectPrinter;
    // The chosen printer's own set-up (b_PrinterParam); true after OK. The page set-up of a
    // system printer or the PDF printer's dialog by default.
    std::function<bool(print::TKUVOLIBCustomPrinter& APrinter)> PrinterSetup;
    // Runs the set-up and lays the sheet out for what it changed.
    void PrinterParamClick();
    // How the sheet is fitted into the window.
    void SetAdjWindowType(TAdjWindowType AValue);
    // Moves the current sheet's pages to the left (or right) and top margins; with
    // b_AllCalcPos every other sheet is marked to be moved so when it is shown or printed.
    void MoveToLeftTop();
    void MoveToRightTop();
    // The printer names offered; the system's printers and "PDF" by default.
    void SetPrinterNames(const std::vector<std::u16string>& ANames);
    std::u16string PrinterName() const;

    // ---- print profiles ----
    // Makes the profile manager over the settings store and fills the profile list; the print
    // window does so once it stands inside the program. Without it nothing is stored.
    void LoadInForm(TApliParams& AStore);
    TPrintSettingMan* PrintSet() const noexcept { return FPrintSet.get(); }
    bool PrintParamModified() const { return FPrintSet && FPrintSet->Modified(); }
    // Asks whether to keep changed settings in the current profile (Yes/No/Cancel).
    TSaveQuery ProfileSaveQuery();
    // "Zapisz": keeps the settings of now in the current profile (a new one without it).
    void ApplyParams();
    // Applies the profile stored for the document and the printer; true when one was found.
    bool LoadPrintParam();
    // Loads the profile again after a printer or profile change and shows the result.
    void ReloadPrintParams();
    // The commands of the profile menu.
    void NewProfile();
    void RenameProfile();
    void DeleteProfile();
    void CopyProfileFrom();
    void ResetProfile();
    // Choosing a profile of the list (by its index in the list).
    void SelectProfile(int32_t AIndex);
    // The profile the settings are copied from ("Kopiuj z..."): the index of the names
    // offered, -1 for Cancel; a pick list "Wybór danych do skopiowania" by default.
    std::function<int32_t(const std::vector<std::u16string>& ANames)> PickProfile;

    TFormulPrinterSheet* FormulPrinterSheet1 = nullptr;
    TPrintInfo PrintInfo;
    TPrintQueue PrintThreadList;
    bool FAdjustAllPages = false;
    bool FScaleAllPages = false;
    bool FAngleAllPages = false;
    TAdjWindowType FAdjWindowType = awt_ToWH;

    // The frame's font (its window's while it shows that) from the settings "FontName",
    // "FontSize", "FontStyle"; the tool bars floating on their own get it too.
    void UpdateFont();

    // Controls, by their names. The control bar holds the tool bars tb_Print, tb_minmax,
    // tb_Page, tb_Adjust, tb_PagePos, tb_Scale, tb_Apply, tb_Arrange, tb_Layers, tb_Corrects,
    // tb_Pages, tb_PageAngle, tb_Menu, tb_Copies and tb_EasyPanel.
    QWidget* ControlBar = nullptr;
    // Shows, floats and keeps the tool bars (section "PrintParam\" of the user's settings,
    // with the window's fitting); active once the window is shown inside the program.
    std::unique_ptr<widgets::TControlBarManager> ControlBarManager;
    // "Paski narzędzi" of the frame's menu: the manager's entries.
    QMenu* m_Toolbars = nullptr;
    QComboBox* c_PrinterList = nullptr;
    QToolButton* b_IndividualPrinterParam = nullptr;
    QComboBox* c_ProfileList = nullptr;
    // The layers, a check box each in the drop-down; the edit shows the printed ones.
    widgets::TZOQCheckedComboBox* c_Layers = nullptr;
    QComboBox* c_Corrects = nullptr;
    QToolButton* b_Apply = nullptr;
    QToolButton* b_PrinterParam = nullptr;
    QToolButton* b_Print = nullptr;
    QToolButton* b_Portrait = nullptr;
    QToolButton* b_Landscape = nullptr;
    QSpinBox* l_Page = nullptr;
    QSpinBox* l_ToPage = nullptr;
    QComboBox* c_PagesList = nullptr;
    QToolButton* b_WaitPrint = nullptr;
    QToolButton* b_ToWidth = nullptr;
    QToolButton* b_ToHeight = nullptr;
    QToolButton* b_SizeToWindow = nullptr;
    QToolButton* b_WidthToMarg = nullptr;
    QToolButton* b_HeightToMarg = nullptr;
    QToolButton* b_WHToMarg = nullptr;
    QToolButton* b_AdjAllPages = nullptr;
    QSpinBox* e_Scale = nullptr;
    QSpinBox* e_ScaleHeight = nullptr;
    QToolButton* b_100 = nullptr;
    QToolButton* b_ScaleAllPages = nullptr;
    QLineEdit* c_Pages = nullptr;
    QToolButton* b_PagesApply = nullptr;
    QToolButton* b_MakePages = nullptr;
    QSpinBox* e_Copies = nullptr;
    QSpinBox* e_ColsRows = nullptr;
    QToolButton* b_LeftToRight = nullptr;
    QToolButton* b_UpToDown = nullptr;
    QToolButton* b_ToLeftTop = nullptr;
    QToolButton* b_ToRightTop = nullptr;
    QToolButton* b_AllCalcPos = nullptr;
    QToolButton* b_RotateLeft = nullptr;
    QComboBox* l_PageAngle = nullptr;
    QToolButton* b_AllPagesAngle = nullptr;
    QDoubleSpinBox* e_PageLeft = nullptr;
    QDoubleSpinBox* e_PageTop = nullptr;
    QScrollArea* ScrollBox = nullptr;
    // Apply the typed scales once typing stops.
    widgets::TTickTimer TimerScale{300};
    widgets::TTickTimer TimerScaleHeight{300};
    // Fits the simplified view again once a page has been dragged.
    widgets::TTickTimer TimerEasyFit{200};
    // The window's fitting ("AdjustViewType", "AdjustAllPages") in the tool-bar manager's
    // section of the user's settings; read in LoadInForm and with the tool-bar layout, kept
    // with the layout.
    void LoadWindowParam();
    void SaveWindowParam();

    // Fitting to the printable area on the current sheet (and, with FAdjustAllPages, marks on
    // every sheet).
    void AdjustWidth();
    void AdjustHeight();
    void AdjustWidthHeight();
    // Lays the current sheet's pages out in e_ColsRows columns (or rows); with b_AllCalcPos
    // every other sheet is marked to be laid out so when it is shown or printed.
    void ArrangeLeftToRight();
    void ArrangeTopToDown();
    // Turns every page of the current sheet by 90 degrees.
    void RotateLeft();
    // Gives the chosen page of the current sheet the angle (every page with b_AllPagesAngle).
    void SetPagesAngle(double AAngle);
    // ---- the simplified view ----
    // The side panel in place of the tool bars.
    bool EasyPanelMode() const noexcept { return FOnlyEasyMode || FEasyPanelMode; }
    void SetEasyPanelMode(bool AValue);
    bool OnlyEasyMode() const noexcept { return FOnlyEasyMode; }
    void SetOnlyEasyMode(bool AValue);
    // "Dopasuj do marginesów": every sheet fitted into the printable area, keeping the
    // proportions with "Zachowaj proporcje"; nothing with "Rozmiar wg skali:".
    void FitSheetsToMargins();
    // "Dwie strony obok siebie", "Najpierw nieparzyste", "Parzyste odwrotnie": the order of
    // the pages made anew for the document.
    void ApplyEasyPageOrder(bool AFromOddEven);

    QWidget* EasyPanel = nullptr;
    QToolButton* b_EasyPanel = nullptr;
    // The frame's menu ("Drukowanie", "Widok"): the tool bars' commands once more.
    QToolButton* b_Menu = nullptr;
    QPushButton* b_Advanced = nullptr;
    QPushButton* b_ResetProfile2 = nullptr;
    QComboBox* c_PrinterList2 = nullptr;
    QToolButton* b_Portrait2 = nullptr;
    QToolButton* b_Landscape2 = nullptr;
    widgets::TZOQCheckedComboBox* c_Layers2 = nullptr; // the same checks as c_Layers
    QComboBox* c_Corrects2 = nullptr;
    QRadioButton* rb_ScaleSize = nullptr;
    QSpinBox* e_Scale2 = nullptr;
    QRadioButton* rb_FitMargins = nullptr;
    QCheckBox* cb_KeepRatio = nullptr;
    QDoubleSpinBox* e_PageLeft2 = nullptr;
    QDoubleSpinBox* e_PageTop2 = nullptr;
    QCheckBox* cb_TwoPages = nullptr;
    QCheckBox* cb_OddFirst = nullptr;
    QCheckBox* cb_EvenReversed = nullptr;
    QSpinBox* e_Page2 = nullptr;
    QSpinBox* e_ToPage2 = nullptr;
    QSpinBox* e_Copies2 = nullptr;
    QPushButton* b_Print2 = nullptr;

    // ---- layers and corrections ----
    // Lists the document's layers with a check mark on each one shown.
    void FillLayers();
    // Shows or hides a layer of the list (by its index in the list).
    void SetLayerShown(int32_t AIndex, bool AShown);
    // The checks of one layer list changed: the other list follows, the sheet prints them.
    void layerChecksChanged(widgets::TCheckedComboBox* ASource);
    bool FFillingLayers = false;
    // Reads the corrections: the form's ".ZrCOR" file beside its project file, else the
    // program's resource of that name, then the document's own ones the file lacks.
    void LoadCorrects();
    // Offers "- bez korekty -" and every correction made for all the layers shown.
    void FillCorrects();
    // Uses a correction of the list (by its index in the list) and keeps it in the profile.
    void ChooseCorrect(int32_t AIndex);
    TLayerList FLayerList;

    // Shows where the chosen page stands (mm) and its angle; the edits are grey without one.
    void ShowPagePosition();
    // Shows a sheet (from 1) and its settings.
    void ShowLogPage(int32_t ALogNum);

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    // What the profiles store of the frame.
    bool HasDocument() const override { return FormulData() != nullptr; }
    std::u16string CurrentPrinterName() const override { return PrinterName(); }
    bool PrinterInstalled(std::u16string_view AName) const override;
    std::u16string CurrentDevModeText() const override;
    void ApplyDevModeText(std::u16string_view AText) override;
    TLogPagesList& Sheets() override;
    void SetPagesText(std::u16string_view AText) override;
    int32_t Orientation() const override { return FOrientation == print::poLandscape ? 1 : 0; }
    void SetOrientation(int32_t AValue) override;
    int32_t RangeStart() const override { return ForPage(); }
    int32_t RangeStop() const override { return ToPage(); }
    void SetRange(int32_t AStart, int32_t AStop) override;
    std::u16string LayersText() const override { return FLayersText; }
    void SetLayersText(std::u16string_view AText) override;
    bool SimpleView() const override { return FEasyPanelMode; }
    void SetSimpleView(bool AValue) override { SetEasyPanelMode(AValue); }
    bool SimpleChoice(TSimpleChoice AChoice) const override;
    void SetSimpleChoice(TSimpleChoice AChoice, bool AValue) override;

    void buildProfileControls(QToolBar* ABar);
    void buildLayerControls(QToolBar* ALayersBar, QToolBar* ACorrectsBar);
    void buildEasyPanel();
    void buildMenu();
    void syncEasyPanel();
    void applyLayers();
    std::vector<int32_t> shownLayerIds() const;
    void refreshLayers();
    void fillProfileList();
    void printerChosen();
    void buildControls();
    void runJob(const std::u16string& ACaption);
    void pagesChanged();
    void fitSheetIntoWindow();
    void showScales();
    void deselectPages();
    void setOrientation(print::TPrinterOrientation AValue);

    print::TPrinterOrientation FOrientation = print::poPortrait;
    std::unique_ptr<TPrintSettingMan> FPrintSet;
    TApliParams* FParams = nullptr;
    bool FSaveFailureShown = false;
    // The chosen printer, made once per choice; its settings are what profiles keep.
    std::unique_ptr<print::TKUVOLIBCustomPrinter> FPrinter;
    std::u16string FPrinterOfObject;
    std::u16string FLayersText;
    bool FEasyPanelMode = false;
    bool FOnlyEasyMode = false;
    // A profile is being applied: control events that would write settings are ignored.
    int32_t PrintSetLoadMode = 0;
    int32_t FCopies = 1;
    bool FStayPrint = false;
    int32_t FUpdating = 0;
    int32_t FDeselecting = 0;
};

} // namespace vimo::formdoc
