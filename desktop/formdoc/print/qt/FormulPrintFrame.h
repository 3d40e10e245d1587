#pragma once

// The print preview and set-up of one form document printed from its screen layout: one sheet
// at a time, the tool bars of the arrangement, and the queue of print jobs with its status
// window.

#include "desktop/formdoc/print/PrintQueue.h"
#include "desktop/formdoc/print/qt/PrintInfo.h"
#include "desktop/lib/print/CustomPrinter.h"
#include "desktop/lib/widgets/TickTimer.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QComboBox;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QToolBar;
class QToolButton;

namespace vimo::formdoc {

class TFormulData;
class TFormulPrinterSheet;

enum TAdjWindowType : uint8_t { awt_none, awt_ToWidth, awt_ToHeight, awt_ToWH, awt_ToWindow };

class TFrame_FormulPrint : public QWidget {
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
    int32_t Copies() const noexcept { return FCopies; }
    void SetCopies(int32_t AValue);
    bool BreakPrint() const;
    bool StayPrint() const noexcept { return FStayPrint; }

    // Makes the printer of a name from the printer list; a system printer by default, the PDF
    // printer for "PDF".
    std::function<std::unique_ptr<print::TKUVOLIBCustomPrinter>(std::u16string_view AName)>
        CreatePrinter;
    // The printer names offered; the system's printers and "PDF" by default.
    void SetPrinterNames(const std::vector<std::u16string>& ANames);
    std::u16string PrinterName() const;

    TFormulPrinterSheet* FormulPrinterSheet1 = nullptr;
    TPrintInfo PrintInfo;
    TPrintQueue PrintThreadList;
    bool FAdjustAllPages = false;
    bool FScaleAllPages = false;
    TAdjWindowType FAdjWindowType = awt_ToWH;

    // Controls, by their names.
    QToolBar* ControlBar = nullptr;
    QComboBox* c_PrinterList = nullptr;
    QToolButton* b_Print = nullptr;
    QToolButton* b_Portrait = nullptr;
    QToolButton* b_Landscape = nullptr;
    QSpinBox* l_Page = nullptr;
    QSpinBox* l_ToPage = nullptr;
    QComboBox* c_PagesList = nullptr;
    QToolButton* b_WaitPrint = nullptr;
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
    QToolButton* b_AllCalcPos = nullptr;
    QToolButton* b_RotateLeft = nullptr;
    QComboBox* l_PageAngle = nullptr;
    QScrollArea* ScrollBox = nullptr;
    // Apply the typed scales once typing stops.
    widgets::TTickTimer TimerScale{300};
    widgets::TTickTimer TimerScaleHeight{300};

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
    // Gives the pages of the current sheet the angle.
    void SetPagesAngle(double AAngle);
    // Shows a sheet (from 1) and its settings.
    void ShowLogPage(int32_t ALogNum);

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void buildControls();
    void runJob(const std::u16string& ACaption);
    void pagesChanged();
    void fitSheetIntoWindow();
    void showScales();
    void setOrientation(print::TPrinterOrientation AValue);

    print::TPrinterOrientation FOrientation = print::poPortrait;
    int32_t FCopies = 1;
    bool FStayPrint = false;
    int32_t FUpdating = 0;
};

} // namespace vimo::formdoc
