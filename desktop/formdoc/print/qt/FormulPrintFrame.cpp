#include "desktop/formdoc/print/qt/FormulPrintFrame.h"

#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulTypes.h"
#include "desktop/formdoc/print/qt/FormulPrinterSheet.h"
#include "desktop/formdoc/print/qt/PrintSheets.h"
#include "desktop/formdoc/print/qt/PrinterSelectDialog.h"
#include "desktop/formdoc/print/qt/SelectPagesForm.h"
#include "desktop/formdoc/print/qt/WindowFont.h"
#include "desktop/printers/PDFPrinter.h"
#include "desktop/printers/PDFPrinterSetupForm.h"
#include "desktop/printers/SystemPrinter.h"
#include "desktop/widgets/ControlBarManager.h"
#include "desktop/widgets/QtText.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vimo::formdoc {

namespace {

QToolButton* button(QToolBar* bar, const char* name, const QString& caption,
                    bool checkable = false) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setCheckable(checkable);
    bar->addWidget(b);
    return b;
}

QSpinBox* spin(QToolBar* bar, const char* name, int lo, int hi, int value) {
    auto* e = new QSpinBox(bar);
    e->setObjectName(QString::fromLatin1(name));
    e->setRange(lo, hi);
    e->setValue(value);
    bar->addWidget(e);
    return e;
}

// Reports each page of a sheet of several pages in the status window as it is drawn.
class TStatusTarget final : public TSheetPrintTarget {
public:
    TStatusTarget(TSheetPrintTarget& target, TSheetLayout& layout, TPrintInfo& info)
        : target_(target), layout_(layout), info_(info) {}
    void BeginDoc() override { target_.BeginDoc(); }
    void EndDoc() override { target_.EndDoc(); }
    void NewPage() override { target_.NewPage(); }
    void DrawPage(const TLogPagesRec& ASheet, const TPagesRec& APage) override {
        if (ASheet.IdPages.size() > 1)
            info_.AddText(u"Tworzenie stron(y) " + layout_.MakePagesString(ASheet) +
                          u" - rysowanie podstrony " + IntToText(APage.Num));
        target_.DrawPage(ASheet, APage);
    }

private:
    TSheetPrintTarget& target_;
    TSheetLayout& layout_;
    TPrintInfo& info_;
};

// A printer that can print: a system printer the system knows, with a sheet of paper.
bool printerReady(print::TKUVOLIBCustomPrinter& printer) {
    if (auto* system = dynamic_cast<print::TKUVOLIBPrinter*>(&printer);
        system && !system->Printer().isValid())
        return false;
    return !printer.GetPrinterMargins().IsZero();
}

std::unique_ptr<print::TKUVOLIBCustomPrinter> defaultPrinter(std::u16string_view name) {
    if (name == u"PDF")
        return std::make_unique<print::TKUVOLIBPDFPrinter>();
    auto p = std::make_unique<print::TKUVOLIBPrinter>();
    p->SetID(name);
    return p;
}

} // namespace

TFrame_FormulPrint::TFrame_FormulPrint(QWidget* AOwner) : QWidget(AOwner) {
    CreatePrinter = defaultPrinter;
    PrinterSetup = [this](print::TKUVOLIBCustomPrinter& printer) {
        if (auto* pdf = dynamic_cast<print::TKUVOLIBPDFPrinter*>(&printer))
            return print::PDFPrinterSetupExecute(*pdf, this);
        if (auto* system = dynamic_cast<print::TKUVOLIBPrinter*>(&printer))
            return QPageSetupDialog(&system->Printer(), this).exec() == QDialog::Accepted;
        return false;
    };
    SelectPrinter = [this](const std::vector<std::u16string>& names, std::u16string& printer) {
        return SelectPrinterDialog(names, printer, this);
    };
    PrintInfo.AutoBR = true;
    PrintInfo.OnBreak = [this] { PrintThreadList.Stop(); };
    PrintThreadList.RunJob = [this](const std::u16string& c) { runJob(c); };
    PrintThreadList.OpenStatus = [this] { PrintInfo.Open(); };
    PrintThreadList.CloseStatus = [this] { PrintInfo.Close(); };
    PrintThreadList.StatusOpen = [this] {
        return PrintInfo.Form() && PrintInfo.Form()->isVisible();
    };
    PrintThreadList.ClearStatus = [this] { PrintInfo.Clear(); };
    PrintThreadList.SetBreak = [this](bool stop) { FormulPrinterSheet1->BreakPrint = stop; };
    buildControls();
    TimerScale.OnTimer = [this] {
        TimerScale.Stop();
        if (FScaleAllPages)
            FormulPrinterSheet1->SetScale(e_Scale->value());
        else
            FormulPrinterSheet1->SetScaleLogPage(FormulPrinterSheet1->CurrentLogPage(),
                                                 e_Scale->value());
    };
    TimerScaleHeight.OnTimer = [this] {
        TimerScaleHeight.Stop();
        if (FScaleAllPages)
            FormulPrinterSheet1->SetScaleHeight(e_ScaleHeight->value());
        else
            FormulPrinterSheet1->SetScaleHeightLogPage(FormulPrinterSheet1->CurrentLogPage(),
                                                       e_ScaleHeight->value());
    };
    std::vector<std::u16string> names;
    for (const QString& n : QPrinterInfo::availablePrinterNames())
        names.push_back(FromQString(n));
    names.push_back(u"PDF");
    SetPrinterNames(names);

    ControlBarManager = std::make_unique<widgets::TControlBarManager>();
    ControlBarManager->ParentForm = AOwner ? AOwner->window() : this;
    ControlBarManager->Caption = u"Narzędzia do wydruku";
    ControlBarManager->OnSaveParams = [this](widgets::TControlBarManager*) { SaveWindowParam(); };
    ControlBarManager->SetParentMenu(m_Toolbars);
    ControlBarManager->SetControlBar(ControlBar);
}

TFrame_FormulPrint::~TFrame_FormulPrint() = default;

void TFrame_FormulPrint::UpdateFont() {
    const TApliParams& params = FParams ? *FParams : GetApliParams();
    // A frame showing its window's font sets that window's font.
    QWidget* target = parentWidget() && !testAttribute(Qt::WA_SetFont) ? parentWidget() : this;
    const QFont font = WindowFontFromParams(target->font(), params);
    target->setFont(font);
    // Tool bars floating in windows of their own do not inherit it.
    ControlBar->setFont(font);
    if (!ControlBarManager)
        return;
    for (const auto& host : ControlBarManager->Hosts())
        if (QWidget* child = host->ChildControl())
            child->setFont(font);
}

namespace {

// The tool bars of the control bar in their standard places: row, object name, caption.
struct TToolBarPlace {
    int row;
    const char* name;
    const char* caption;
};
constexpr TToolBarPlace kToolBars[] = {
    {0, "tb_Menu", "Menu"},
    {0, "tb_Print", "Drukuj"},
    {0, "tb_minmax", "Drukuj od .. do"},
    {0, "tb_Page", "Strona widoczna"},
    {0, "tb_Copies", "Ilość kopii"},
    {0, "tb_PagePos", "Pozycja"},
    {1, "tb_Apply", "Profile wydruku"},
    {1, "tb_Pages", "Strony dokumentu"},
    {1, "tb_Layers", "Warstwy"},
    {1, "tb_Corrects", "Korekty"},
    {1, "tb_EasyPanel", "Widok uproszczony"},
    {2, "tb_Adjust", "Wyrównywanie"},
    {2, "tb_Scale", "Skalowanie"},
    {3, "tb_PageAngle", "Obracanie"},
    {3, "tb_Arrange", "Układanie"},
};

} // namespace

void TFrame_FormulPrint::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ControlBar = new QWidget(this);
    ControlBar->setObjectName(QStringLiteral("ControlBar"));
    ControlBar->setWindowTitle(QStringLiteral("Narzędzia do wydruku"));
    auto* rows = new QVBoxLayout(ControlBar);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    layout->addWidget(ControlBar);
    // The tool bars are children of the control bar itself (the tool-bar manager finds them
    // there); each row is a box of its own, closed by a stretch.
    QHBoxLayout* row = nullptr;
    int rowNo = -1;
    for (const TToolBarPlace& place : kToolBars) {
        if (place.row != rowNo) {
            if (row)
                row->addStretch(1);
            row = new QHBoxLayout;
            row->setSpacing(2);
            rows->addLayout(row);
            rowNo = place.row;
        }
        auto* bar = new QToolBar(ControlBar);
        bar->setObjectName(QString::fromLatin1(place.name));
        bar->setWindowTitle(QString::fromUtf8(place.caption));
        row->addWidget(bar);
    }
    row->addStretch(1);
    const auto bar = [this](const char* name) {
        return ControlBar->findChild<QToolBar*>(QString::fromLatin1(name),
                                                Qt::FindDirectChildrenOnly);
    };

    QToolBar* print = bar("tb_Print");
    c_PrinterList = new QComboBox(print);
    c_PrinterList->setObjectName(QStringLiteral("c_PrinterList"));
    print->addWidget(c_PrinterList);
    b_IndividualPrinterParam =
        button(print, "b_IndividualPrinterParam", QStringLiteral("Tylko dla formularza"), true);
    b_IndividualPrinterParam->setToolTip(
        QStringLiteral("Ustawienia drukarki tylko dla formularza"));
    b_PrinterParam = button(print, "b_PrinterParam", QStringLiteral("Ustawienia"));
    b_Print = button(print, "b_Print", QStringLiteral("Drukuj"));
    b_Portrait = button(print, "b_Portrait", QStringLiteral("Pionowo"), true);
    b_Landscape = button(print, "b_Landscape", QStringLiteral("Poziomo"), true);
    b_Portrait->setChecked(true);

    QToolBar* range = bar("tb_minmax");
    range->addWidget(new QLabel(QStringLiteral(" od "), range));
    l_Page = spin(range, "l_Page", 1, 1, 1);
    range->addWidget(new QLabel(QStringLiteral(" do "), range));
    l_ToPage = spin(range, "l_ToPage", 1, 1, 1);

    QToolBar* shown = bar("tb_Page");
    c_PagesList = new QComboBox(shown);
    c_PagesList->setObjectName(QStringLiteral("c_PagesList"));
    shown->addWidget(c_PagesList);
    b_WaitPrint = button(shown, "b_WaitPrint", QStringLiteral("Czekaj"), true);

    QToolBar* adjust = bar("tb_Adjust");
    b_ToWidth = button(adjust, "b_ToWidth", QStringLiteral("Do szerokości okna"), true);
    b_ToHeight = button(adjust, "b_ToHeight", QStringLiteral("Do wysokości okna"), true);
    b_SizeToWindow = button(adjust, "b_SizeToWindow", QStringLiteral("Całość w oknie"), true);
    b_SizeToWindow->setChecked(true);
    adjust->addSeparator();
    b_WidthToMarg = button(adjust, "b_WidthToMarg", QStringLiteral("Szerokość"));
    b_HeightToMarg = button(adjust, "b_HeightToMarg", QStringLiteral("Wysokość"));
    b_WHToMarg = button(adjust, "b_WHToMarg", QStringLiteral("Cała strona"));
    b_AdjAllPages =
        button(adjust, "b_AdjAllPages", QStringLiteral("Dopasuj na wszystkich stronach"), true);

    QToolBar* scale = bar("tb_Scale");
    e_Scale = spin(scale, "e_Scale", 10, 1000, 100);
    e_Scale->setSuffix(QStringLiteral(" %"));
    e_ScaleHeight = spin(scale, "e_ScaleHeight", 10, 1000, 100);
    e_ScaleHeight->setSuffix(QStringLiteral(" %"));
    b_100 = button(scale, "b_100", QStringLiteral("100"));
    b_ScaleAllPages = button(scale, "b_ScaleAllPages", QStringLiteral("Wszystkie"), true);

    QToolBar* pages = bar("tb_Pages");
    c_Pages = new QLineEdit(pages);
    c_Pages->setObjectName(QStringLiteral("c_Pages"));
    c_Pages->setMinimumWidth(160);
    pages->addWidget(c_Pages);
    b_PagesApply = button(pages, "b_PagesApply", QStringLiteral("Zastosuj"));
    b_MakePages = button(pages, "b_MakePages", QStringLiteral("Generuj"));

    QToolBar* arrange = bar("tb_Arrange");
    e_ColsRows = spin(arrange, "e_ColsRows", 2, 128, 2);
    b_LeftToRight = button(arrange, "b_LeftToRight", QStringLiteral("Obok siebie"));
    b_UpToDown = button(arrange, "b_UpToDown", QStringLiteral("Pod sobą"));
    b_ToLeftTop = button(arrange, "b_ToLeftTop", QStringLiteral("Do lewego i górnego marginesu"));
    b_ToRightTop =
        button(arrange, "b_ToRightTop", QStringLiteral("Do prawego i górnego marginesu"));
    b_AllCalcPos = button(arrange, "b_AllCalcPos", QStringLiteral("Układaj wszystkie"), true);

    QToolBar* angle = bar("tb_PageAngle");
    b_RotateLeft = button(angle, "b_RotateLeft", QStringLiteral("Obróć"));
    l_PageAngle = new QComboBox(angle);
    l_PageAngle->setObjectName(QStringLiteral("l_PageAngle"));
    l_PageAngle->addItems(
        {QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")});
    angle->addWidget(l_PageAngle);
    b_AllPagesAngle = button(angle, "b_AllPagesAngle", QStringLiteral("Obracaj wszystkie"), true);

    QToolBar* position = bar("tb_PagePos");
    for (QDoubleSpinBox** edit : {&e_PageLeft, &e_PageTop}) {
        *edit = new QDoubleSpinBox(position);
        (*edit)->setRange(-10000, 10000);
        (*edit)->setDecimals(1);
        (*edit)->setSingleStep(0.5);
        (*edit)->setSuffix(QStringLiteral(" mm"));
        (*edit)->setEnabled(false);
        position->addWidget(*edit);
    }
    e_PageLeft->setObjectName(QStringLiteral("e_PageLeft"));
    e_PageTop->setObjectName(QStringLiteral("e_PageTop"));
    e_PageLeft->setToolTip(QStringLiteral("Pozycja strony od lewego marginesu"));
    e_PageTop->setToolTip(QStringLiteral("Pozycja strony od górnego marginesu"));

    QToolBar* copies = bar("tb_Copies");
    copies->addWidget(new QLabel(QStringLiteral(" kopii: "), copies));
    e_Copies = spin(copies, "e_Copies", 1, 1000, 1);
    buildLayerControls(bar("tb_Layers"), bar("tb_Corrects"));
    buildProfileControls(bar("tb_Apply"));

    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setAlignment(Qt::AlignCenter);
    FormulPrinterSheet1 = new TFormulPrinterSheet;
    FormulPrinterSheet1->setObjectName(QStringLiteral("FormulPrinterSheet1"));
    ScrollBox->setWidget(FormulPrinterSheet1);
    ScrollBox->setWidgetResizable(false);
    auto* body = new QHBoxLayout;
    body->addWidget(ScrollBox, 1);
    layout->addLayout(body, 1);
    buildEasyPanel();
    buildMenu();
    body->addWidget(EasyPanel);

    connect(b_Print, &QToolButton::clicked, this, [this] { Print(); });
    connect(b_PrinterParam, &QToolButton::clicked, this, [this] { PrinterParamClick(); });
    connect(b_ToWidth, &QToolButton::clicked, this, [this] { SetAdjWindowType(awt_ToWidth); });
    connect(b_ToHeight, &QToolButton::clicked, this, [this] { SetAdjWindowType(awt_ToHeight); });
    connect(b_SizeToWindow, &QToolButton::clicked, this, [this] { SetAdjWindowType(awt_ToWH); });
    connect(b_ToLeftTop, &QToolButton::clicked, this, [this] { MoveToLeftTop(); });
    connect(b_ToRightTop, &QToolButton::clicked, this, [this] { MoveToRightTop(); });
    connect(b_Portrait, &QToolButton::clicked, this, [this] { setOrientation(print::poPortrait); });
    connect(b_Landscape, &QToolButton::clicked, this,
            [this] { setOrientation(print::poLandscape); });
    connect(c_PrinterList, &QComboBox::currentIndexChanged, this, [this] {
        if (!FUpdating)
            printerChosen();
    });
    connect(b_IndividualPrinterParam, &QToolButton::toggled, this, [this](bool on) {
        if (FUpdating || !FPrintSet)
            return;
        FPrintSet->devModeFormul = on;
        FPrintSet->LoadDevMode();
        if (!FPrintSet->DevHex().empty())
            ApplyDevModeText(FPrintSet->DevHex());
        FormulPrinterSheet1->UpdateSheet();
    });
    connect(l_Page, &QSpinBox::valueChanged, this, [this](int v) {
        if (v > l_ToPage->value())
            l_ToPage->setValue(v);
        if (!FUpdating)
            syncEasyPanel();
    });
    connect(l_ToPage, &QSpinBox::valueChanged, this, [this](int v) {
        if (v < l_Page->value())
            l_Page->setValue(v);
        if (!FUpdating)
            syncEasyPanel();
    });
    connect(c_PagesList, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!FUpdating && i >= 0)
            ShowLogPage(i + 1);
    });
    connect(b_WaitPrint, &QToolButton::toggled, this, [this](bool on) {
        if (TLogPagesRec* s = FormulPrinterSheet1->LogPagesList.FindLogPageRec(
                FormulPrinterSheet1->CurrentLogPage());
            s && !FUpdating) {
            s->Wait = on;
            c_Pages->setText(ToQString(FormulPrinterSheet1->Pages()));
        }
    });
    connect(b_WidthToMarg, &QToolButton::clicked, this, [this] { AdjustWidth(); });
    connect(b_HeightToMarg, &QToolButton::clicked, this, [this] { AdjustHeight(); });
    connect(b_WHToMarg, &QToolButton::clicked, this, [this] { AdjustWidthHeight(); });
    connect(b_AdjAllPages, &QToolButton::toggled, this, [this](bool on) {
        FAdjustAllPages = on;
        if (on)
            deselectPages();
    });
    connect(b_AllCalcPos, &QToolButton::toggled, this, [this](bool on) {
        if (on)
            deselectPages();
    });
    connect(e_Scale, &QSpinBox::valueChanged, this, [this] {
        if (!FUpdating)
            TimerScale.Start();
    });
    connect(e_ScaleHeight, &QSpinBox::valueChanged, this, [this] {
        if (!FUpdating)
            TimerScaleHeight.Start();
    });
    connect(b_100, &QToolButton::clicked, this, [this] {
        e_Scale->setValue(100);
        e_ScaleHeight->setValue(100);
        TimerScale.Start();
        TimerScaleHeight.Start();
    });
    connect(b_ScaleAllPages, &QToolButton::toggled, this, [this](bool on) {
        FScaleAllPages = on;
        showScales();
    });
    connect(c_Pages, &QLineEdit::returnPressed, this, [this] { ApplyPagesText(); });
    connect(b_PagesApply, &QToolButton::clicked, this, [this] { ApplyPagesText(); });
    connect(b_MakePages, &QToolButton::clicked, this, [this] {
        TFormulData* d = FormulData();
        std::u16string pages = FromQString(c_Pages->text());
        if (d && ShowSelectPages(1, std::max(1, d->PageCount()), pages, this)) {
            c_Pages->setText(ToQString(pages));
            FormulPrinterSheet1->SetPages(pages);
            pagesChanged();
        }
    });
    connect(e_Copies, &QSpinBox::valueChanged, this, [this](int v) { SetCopies(v); });
    connect(b_LeftToRight, &QToolButton::clicked, this, [this] { ArrangeLeftToRight(); });
    connect(b_UpToDown, &QToolButton::clicked, this, [this] { ArrangeTopToDown(); });
    connect(b_RotateLeft, &QToolButton::clicked, this, [this] { RotateLeft(); });
    connect(l_PageAngle, &QComboBox::activated, this, [this](int i) { SetPagesAngle(90.0 * i); });
    connect(b_AllPagesAngle, &QToolButton::toggled, this, [this](bool on) {
        FAngleAllPages = on;
        if (FUpdating || !on)
            return ShowPagePosition();
        deselectPages();
        SetPagesAngle(90.0 * l_PageAngle->currentIndex());
    });
    for (QDoubleSpinBox* edit : {e_PageLeft, e_PageTop})
        connect(edit, &QDoubleSpinBox::valueChanged, this, [this] {
            if (!FUpdating)
                FormulPrinterSheet1->MoveActivePage(
                    {int32_t(std::lround(e_PageLeft->value() * 10)),
                     int32_t(std::lround(e_PageTop->value() * 10))});
        });
    FormulPrinterSheet1->OnPageMoved = [this] {
        ShowPagePosition();
        if (EasyPanelMode() && rb_FitMargins->isChecked())
            TimerEasyFit.Start();
    };
    TimerEasyFit.OnTimer = [this] {
        TimerEasyFit.Stop();
        FitSheetsToMargins();
    };
    FormulPrinterSheet1->OnPageSelected = [this] {
        if (FDeselecting)
            return ShowPagePosition();
        ++FUpdating;
        b_ScaleAllPages->setChecked(false);
        FScaleAllPages = false;
        b_AllPagesAngle->setChecked(false);
        FAngleAllPages = false;
        --FUpdating;
        showScales();
        ShowPagePosition();
    };
}

TFormulData* TFrame_FormulPrint::FormulData() const {
    return FormulPrinterSheet1->FormulData();
}

void TFrame_FormulPrint::SetFormulData(TFormulData* AData) {
    if (AData == FormulData())
        return;
    FormulPrinterSheet1->SetFormulData(AData);
    if (AData) {
        const std::u16string own = AData->Pages();
        if (!own.empty())
            FormulPrinterSheet1->SetPages(own);
    }
    RefreshFormulPrinter();
    pagesChanged();
    FLayersText.clear();
    FLayerList.SetFormulData(AData);
    FLayerList.Refresh();
    LoadCorrects();
    if (AData && FPrintSet)
        ReloadPrintParams();
    refreshLayers();
}

void TFrame_FormulPrint::printerChosen() {
    const std::u16string name = PrinterName();
    if (FPrintSet && FormulData() && !FPrintSet->PrinterName().empty() &&
        name != FPrintSet->PrinterName()) {
        // The settings of now belong to the printer chosen before.
        switch (ProfileSaveQuery()) {
        case sq_Cancel:
            ++FUpdating;
            c_PrinterList->setCurrentIndex(
                c_PrinterList->findText(ToQString(FPrintSet->PrinterName())));
            --FUpdating;
            return;
        case sq_Save:
            ApplyParams();
            break;
        case sq_none:
            break;
        }
    }
    CheckPrinter();
    if (FPrintSet && PrinterName() != FPrintSet->PrinterName()) {
        FPrintSet->SetPrinterName(PrinterName());
        if (FormulData())
            ReloadPrintParams();
    }
    syncEasyPanel();
    FitSheetsToMargins();
}

void TFrame_FormulPrint::SetPrinterNames(const std::vector<std::u16string>& ANames) {
    ++FUpdating;
    const QString old = c_PrinterList->currentText();
    c_PrinterList->clear();
    for (const auto& n : ANames)
        c_PrinterList->addItem(ToQString(n));
    const int at = c_PrinterList->findText(old);
    c_PrinterList->setCurrentIndex(at >= 0 ? at : 0);
    --FUpdating;
    FPrinter.reset(); // the list may come with another way of making printers
    RefreshFormulPrinter();
    syncEasyPanel();
}

bool TFrame_FormulPrint::CheckPrinter() {
    for (;;) {
        RefreshFormulPrinter();
        std::u16string_view problem;
        if (!FPrinter)
            problem = u"Wystapił nieznany problem z inicjalizacją sterownika drukarki ! \n"
                      u"Wybierz inną drukarkę.";
        else if (!printerReady(*FPrinter))
            problem = u"Wybrana drukarka jest nieaktywna !\nWybierz inną drukarkę.";
        else
            return true;
        uiServices().message(u"Uwaga !", problem, UiServices::Icon::Error);
        std::vector<std::u16string> names;
        for (int i = 0; i < c_PrinterList->count(); ++i)
            names.push_back(FromQString(c_PrinterList->itemText(i)));
        std::u16string chosen = PrinterName();
        if (!SelectPrinter || !SelectPrinter(names, chosen))
            return false;
        ++FUpdating;
        c_PrinterList->setCurrentIndex(c_PrinterList->findText(ToQString(chosen)));
        --FUpdating;
    }
}

std::u16string TFrame_FormulPrint::PrinterName() const {
    return FromQString(c_PrinterList->currentText());
}

void TFrame_FormulPrint::setOrientation(print::TPrinterOrientation AValue) {
    b_Portrait->setChecked(AValue == print::poPortrait);
    b_Landscape->setChecked(AValue == print::poLandscape);
    if (AValue != FOrientation) {
        FOrientation = AValue;
        RefreshFormulPrinter();
    }
    syncEasyPanel();
}

void TFrame_FormulPrint::RefreshFormulPrinter() {
    if (!FormulPrinterSheet1 || !CreatePrinter)
        return;
    if (!FPrinter || FPrinterOfObject != PrinterName()) {
        FPrinter = CreatePrinter(PrinterName());
        FPrinterOfObject = PrinterName();
    }
    if (FPrinter) {
        FPrinter->SetOrientation(FOrientation);
        FormulPrinterSheet1->SetPaper(FPrinter->GetPrinterMargins());
    }
    fitSheetIntoWindow();
}

void TFrame_FormulPrint::fitSheetIntoWindow() {
    if (!ScrollBox)
        return;
    const print::TPrinterMargins& paper = FormulPrinterSheet1->Paper();
    const QSize area = ScrollBox->viewport()->size() - QSize(8, 8);
    if (paper.sheetWidth <= 0 || paper.sheetHeight <= 0 || area.width() <= 0)
        return;
    const double byWidth = area.width() / double(paper.sheetWidth);
    const double byHeight = area.height() / double(paper.sheetHeight);
    // To the width the sheet may grow taller than the window, to the height wider.
    const double k = FAdjWindowType == awt_ToWidth    ? byWidth
                     : FAdjWindowType == awt_ToHeight ? byHeight
                                                      : std::min(byWidth, byHeight);
    FormulPrinterSheet1->resize(std::max(10, int(paper.sheetWidth * k)),
                                std::max(10, int(paper.sheetHeight * k)));
}

void TFrame_FormulPrint::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    fitSheetIntoWindow();
}

void TFrame_FormulPrint::pagesChanged() {
    ++FUpdating;
    TFormulPrinterSheet& sheet = *FormulPrinterSheet1;
    const int n = std::max(1, sheet.LogPageCount());
    c_Pages->setText(ToQString(sheet.Pages()));
    l_Page->setRange(1, n);
    l_ToPage->setRange(1, n);
    l_Page->setValue(1);
    l_ToPage->setValue(n);
    c_PagesList->clear();
    for (int32_t i = 0; i < sheet.LogPageCount(); ++i) {
        const TLogPagesRec& s = *sheet.LogPagesList.GetLogPagesRec(i);
        c_PagesList->addItem(
            ToQString(IntToText(s.LogNum) + u" - [" + sheet.Layout.MakePagesString(s) + u"]"));
    }
    --FUpdating;
    ShowLogPage(1);
}

void TFrame_FormulPrint::ShowLogPage(int32_t ALogNum) {
    TFormulPrinterSheet& sheet = *FormulPrinterSheet1;
    sheet.SetCurrentLogPage(ALogNum);
    ++FUpdating;
    c_PagesList->setCurrentIndex(sheet.CurrentLogPage() - 1);
    if (const TLogPagesRec* s = sheet.LogPagesList.FindLogPageRec(sheet.CurrentLogPage()))
        b_WaitPrint->setChecked(s->Wait);
    --FUpdating;
    showScales();
    ShowPagePosition();
}

void TFrame_FormulPrint::deselectPages() {
    // Not a choice of the user: the switches for all pages stay as they are.
    ++FDeselecting;
    FormulPrinterSheet1->SelectPage(0);
    --FDeselecting;
}

void TFrame_FormulPrint::ShowPagePosition() {
    const TPagesRec* page = FormulPrinterSheet1->ActivePage();
    ++FUpdating;
    for (QDoubleSpinBox* edit : {e_PageLeft, e_PageTop})
        edit->setEnabled(page != nullptr);
    if (page) {
        e_PageLeft->setValue(page->PositionLog.x / 10.0);
        e_PageTop->setValue(page->PositionLog.y / 10.0);
        l_PageAngle->setCurrentIndex(int(std::lround(page->Angle() / 90)) % 4);
    }
    l_PageAngle->setEnabled(page != nullptr || FAngleAllPages);
    --FUpdating;
    syncEasyPanel();
}

void TFrame_FormulPrint::showScales() {
    ++FUpdating;
    TFormulPrinterSheet& sheet = *FormulPrinterSheet1;
    long double s = sheet.Layout.Scale, h = sheet.Layout.ScaleHeight;
    if (!FScaleAllPages)
        if (const TLogPagesRec* r = sheet.LogPagesList.FindLogPageRec(sheet.CurrentLogPage())) {
            s = r->Scale > 0 ? r->Scale : s;
            h = r->ScaleHeight > 0 ? r->ScaleHeight : h;
        }
    e_Scale->setValue(int(s + 0.5L));
    e_ScaleHeight->setValue(int(h + 0.5L));
    --FUpdating;
}

void TFrame_FormulPrint::ApplyPagesText() {
    const std::u16string text = FromQString(c_Pages->text());
    if (text == FormulPrinterSheet1->Pages())
        return;
    FormulPrinterSheet1->SetPages(text);
    pagesChanged();
}

void TFrame_FormulPrint::AdjustWidth() {
    if (FAdjustAllPages)
        FormulPrinterSheet1->LogPagesSetAction(lpa_AdjWidth);
    FormulPrinterSheet1->Layout.AdjustWidth(0);
    FormulPrinterSheet1->UpdateSheet();
    showScales();
}

void TFrame_FormulPrint::AdjustHeight() {
    if (FAdjustAllPages)
        FormulPrinterSheet1->LogPagesSetAction(lpa_AdjHeight);
    FormulPrinterSheet1->Layout.AdjustHeight(0);
    FormulPrinterSheet1->UpdateSheet();
    showScales();
}

void TFrame_FormulPrint::AdjustWidthHeight() {
    if (FAdjustAllPages)
        FormulPrinterSheet1->LogPagesSetAction(lpa_AdjWH);
    FormulPrinterSheet1->Layout.AdjustWidthHeight(0);
    FormulPrinterSheet1->UpdateSheet();
    showScales();
}

void TFrame_FormulPrint::ArrangeLeftToRight() {
    TFormulPrinterSheet& sheet = *FormulPrinterSheet1;
    sheet.Layout.Cols = e_ColsRows->value();
    if (b_AllCalcPos->isChecked())
        sheet.LogPagesSetAction(lpa_LeftToRight);
    sheet.Layout.ArrangeLeftToRight(0);
    sheet.UpdateSheet();
}

void TFrame_FormulPrint::ArrangeTopToDown() {
    TFormulPrinterSheet& sheet = *FormulPrinterSheet1;
    sheet.Layout.Rows = e_ColsRows->value();
    if (b_AllCalcPos->isChecked())
        sheet.LogPagesSetAction(lpa_UpToDown);
    sheet.Layout.ArrangeTopToDown(0);
    sheet.UpdateSheet();
}

void TFrame_FormulPrint::MoveToLeftTop() {
    TFormulPrinterSheet& sheet = *FormulPrinterSheet1;
    if (b_AllCalcPos->isChecked()) {
        sheet.LogPagesSetAction(lpa_ToLeftMarg);
        sheet.LogPagesSetAction(lpa_ToTopMarg);
    }
    sheet.Layout.MovetoLeftMarg(0);
    sheet.Layout.MoveToTopMarg(0);
    sheet.UpdateSheet();
    ShowPagePosition();
}

void TFrame_FormulPrint::MoveToRightTop() {
    TFormulPrinterSheet& sheet = *FormulPrinterSheet1;
    if (b_AllCalcPos->isChecked()) {
        sheet.LogPagesSetAction(lpa_ToRightMarg);
        sheet.LogPagesSetAction(lpa_ToTopMarg);
    }
    sheet.Layout.MoveToRightMarg(0);
    sheet.Layout.MoveToTopMarg(0);
    sheet.UpdateSheet();
    ShowPagePosition();
}

void TFrame_FormulPrint::SetAdjWindowType(TAdjWindowType AValue) {
    FAdjWindowType = AValue;
    b_ToWidth->setChecked(AValue == awt_ToWidth);
    b_ToHeight->setChecked(AValue == awt_ToHeight);
    b_SizeToWindow->setChecked(AValue == awt_ToWH);
    fitSheetIntoWindow();
}

void TFrame_FormulPrint::PrinterParamClick() {
    if (!FPrinter)
        RefreshFormulPrinter();
    if (!FPrinter || !PrinterSetup || !PrinterSetup(*FPrinter))
        return;
    // The set-up may have turned the paper or changed its size.
    const print::TPrinterOrientation orientation = FPrinter->GetOrientation();
    FormulPrinterSheet1->SetPaper(FPrinter->GetPrinterMargins());
    if (orientation != FOrientation)
        setOrientation(orientation);
    FitSheetsToMargins();
    FormulPrinterSheet1->UpdateSheet();
    fitSheetIntoWindow();
}

void TFrame_FormulPrint::RotateLeft() {
    TFormulPrinterSheet& sheet = *FormulPrinterSheet1;
    sheet.Layout.RotatePage(90, true, sheet.CurrentLogPage());
    sheet.Replace();
    ShowPagePosition();
}

void TFrame_FormulPrint::SetPagesAngle(double AAngle) {
    TFormulPrinterSheet& sheet = *FormulPrinterSheet1;
    sheet.Layout.AnglePage(AAngle, FAngleAllPages, sheet.CurrentLogPage());
    sheet.Replace();
    ShowPagePosition();
}

int32_t TFrame_FormulPrint::ForPage() const {
    return l_Page->value();
}

int32_t TFrame_FormulPrint::ToPage() const {
    return l_ToPage->value();
}

void TFrame_FormulPrint::SetForPage(int32_t AValue) {
    l_Page->setValue(AValue <= 0 ? l_Page->minimum() : AValue);
}

void TFrame_FormulPrint::SetToPage(int32_t AValue) {
    l_ToPage->setValue(AValue <= 0 ? l_ToPage->maximum() : AValue);
}

void TFrame_FormulPrint::SetCopies(int32_t AValue) {
    FCopies = AValue;
    if (e_Copies->value() != AValue)
        e_Copies->setValue(AValue);
    syncEasyPanel();
}

bool TFrame_FormulPrint::BreakPrint() const {
    return FormulPrinterSheet1->BreakPrint;
}

void TFrame_FormulPrint::Print() {
    TFormulData* d = FormulData();
    if (!d || (!PrintThreadList.Running() && !CheckPrinter()))
        return;
    PrintThreadList.Print(d->GetCaption(true));
}

void TFrame_FormulPrint::runJob(const std::u16string& ACaption) {
    TFormulData* d = FormulData();
    if (FStayPrint || !d || !CreatePrinter)
        return;
    FStayPrint = true;
    ApplyParams();
    const int32_t first = ForPage(), last = ToPage();
    const std::u16string title =
        u"\"" + ACaption + u"\" " + u"Strony od: " + IntToText(first) + u" do " + IntToText(last);
    PrintInfo.AddText(u"<b>Rozpoczęcie tworzenia wydruku:</b> " + title);
    PrintInfo.AddText(u"Inicjalizacja sterownika drukarki...");
    std::unique_ptr<print::TKUVOLIBCustomPrinter> printer = CreatePrinter(PrinterName());
    bool completed = false;
    if (printer) {
        if (FPrinter)
            printer->SetPrinterData(FPrinter->GetPrinterData());
        printer->SetOrientation(FOrientation);
        printer->SetCopies(FCopies > 0 ? FCopies : 1);
        printer->Title = title;
        TFormulPrinterSheet& sheet = *FormulPrinterSheet1;
        TSheetLayout& layout = sheet.Layout;
        layout.BreakPrint = [&sheet] { return sheet.BreakPrint; };
        layout.OnSheet = [this, &layout](const TLogPagesRec& s, std::u16string_view message) {
            PrintInfo.AddText(!message.empty()
                                  ? std::u16string(message)
                                  : u"Tworzenie stron(y) " + layout.MakePagesString(s));
        };
        std::vector<int32_t> numbers;
        for (int32_t n = first; n <= last; ++n)
            numbers.push_back(n);
        if (!sheet.BreakPrint && printer->BeginDoc()) {
            TPrinterSheetTarget printerTarget(*printer, *d);
            printerTarget.Layers = sheet.ActiveLayers() ? &*sheet.ActiveLayers() : nullptr;
            printerTarget.CorrectLines = sheet.CorrectLines();
            TStatusTarget target(printerTarget, layout, PrintInfo);
            completed = layout.PrintSheets(target, numbers) && !sheet.BreakPrint;
            printer->EndDoc();
        }
        layout.BreakPrint = nullptr;
        layout.OnSheet = nullptr;
        sheet.UpdateSheet();
    }
    // Only a print that reached its end counts: a printed document locks its set.
    if (completed) {
        d->SetPrinted(true);
        d->SetChanged(true);
        PrintInfo.AddText(u"<b>Koniec tworzenia wydruku.</b>");
    } else {
        PrintInfo.AddText(u"<b>Tworzenie wydruku zostało przerwane!</b>");
    }
    FStayPrint = false;
}

} // namespace vimo::formdoc
