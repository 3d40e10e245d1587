// The print frame's simplified view: a side panel with the few choices most prints need, in
// place of the tool bars.

#include "desktop/formdoc/print/qt/FormulPrintFrame.h"

#include "base/containers/SheetPageList.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/print/qt/FormulPrinterSheet.h"
#include "desktop/widgets/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace vimo::formdoc {

namespace {

// Copies the items and the choice of one list into another.
void copyList(const QComboBox& from, QComboBox& to) {
    to.clear();
    for (int i = 0; i < from.count(); ++i)
        to.addItem(from.itemText(i), from.itemData(i));
    to.setCurrentIndex(from.currentIndex());
    to.setEnabled(from.isEnabled());
}

void copySpin(const QSpinBox& from, QSpinBox& to) {
    to.setRange(from.minimum(), from.maximum());
    to.setValue(from.value());
}

} // namespace

void TFrame_FormulPrint::buildEasyPanel() {
    EasyPanel = new QWidget(this);
    EasyPanel->setObjectName(QStringLiteral("EasyPanel"));
    auto* v = new QVBoxLayout(EasyPanel);
    const auto pushButton = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, EasyPanel);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    const auto check = [this](const char* name, const QString& caption) {
        auto* b = new QCheckBox(caption, EasyPanel);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    b_ResetProfile2 = pushButton("b_ResetProfile2", QStringLiteral("Przywróć do&myślne."));
    b_Advanced = pushButton("b_Advanced", QStringLiteral("Zaawansowane >>"));
    v->addWidget(b_ResetProfile2);
    v->addWidget(b_Advanced);

    c_PrinterList2 = new QComboBox(EasyPanel);
    c_PrinterList2->setObjectName(QStringLiteral("c_PrinterList2"));
    v->addWidget(new QLabel(QStringLiteral("Drukarka:"), EasyPanel));
    auto* printer = new QHBoxLayout;
    printer->addWidget(c_PrinterList2, 1);
    auto* b_PrinterParam2 = new QToolButton(EasyPanel);
    b_PrinterParam2->setObjectName(QStringLiteral("b_PrinterParam2"));
    b_PrinterParam2->setText(QStringLiteral("Ustawienia"));
    printer->addWidget(b_PrinterParam2);
    v->addLayout(printer);
    connect(b_PrinterParam2, &QToolButton::clicked, this, [this] { PrinterParamClick(); });
    auto* orientation = new QHBoxLayout;
    for (auto [button, name, caption] : {std::tuple{&b_Portrait2, "b_Portrait2", "Pionowo"},
                                         std::tuple{&b_Landscape2, "b_Landscape2", "Poziomo"}}) {
        *button = new QToolButton(EasyPanel);
        (*button)->setObjectName(QString::fromLatin1(name));
        (*button)->setText(QString::fromUtf8(caption));
        (*button)->setCheckable(true);
        orientation->addWidget(*button);
    }
    v->addLayout(orientation);

    v->addWidget(new QLabel(QStringLiteral("Drukowane warstwy"), EasyPanel));
    c_Layers2 = new widgets::TZOQCheckedComboBox(EasyPanel);
    c_Layers2->setObjectName(QStringLiteral("c_Layers2"));
    c_Layers2->OnChange = [this](widgets::TCheckedComboBox* box) { layerChecksChanged(box); };
    v->addWidget(c_Layers2);
    c_Corrects2 = new QComboBox(EasyPanel);
    c_Corrects2->setObjectName(QStringLiteral("c_Corrects2"));
    v->addWidget(c_Corrects2);

    rb_ScaleSize = new QRadioButton(QStringLiteral("Rozmiar wg skali:"), EasyPanel);
    rb_ScaleSize->setObjectName(QStringLiteral("rb_ScaleSize"));
    e_Scale2 = new QSpinBox(EasyPanel);
    e_Scale2->setObjectName(QStringLiteral("e_Scale2"));
    e_Scale2->setRange(10, 1000);
    e_Scale2->setValue(100);
    e_Scale2->setSuffix(QStringLiteral(" %"));
    auto* b_100_2 = pushButton("b_100_2", QStringLiteral("100"));
    auto* scale = new QHBoxLayout;
    scale->addWidget(rb_ScaleSize);
    scale->addWidget(e_Scale2);
    scale->addWidget(b_100_2);
    v->addLayout(scale);
    rb_FitMargins = new QRadioButton(QStringLiteral("Dopasuj do marginesów"), EasyPanel);
    rb_FitMargins->setObjectName(QStringLiteral("rb_FitMargins"));
    cb_KeepRatio = check("cb_KeepRatio", QStringLiteral("Zachowaj proporcje"));
    cb_KeepRatio->setChecked(true);
    cb_KeepRatio->setEnabled(false);
    rb_ScaleSize->setChecked(true);
    v->addWidget(rb_FitMargins);
    v->addWidget(cb_KeepRatio);

    auto* form = new QFormLayout;
    for (auto [edit, name] :
         {std::pair{&e_PageLeft2, "e_PageLeft2"}, std::pair{&e_PageTop2, "e_PageTop2"}}) {
        *edit = new QDoubleSpinBox(EasyPanel);
        (*edit)->setObjectName(QString::fromLatin1(name));
        (*edit)->setRange(-10000, 10000);
        (*edit)->setDecimals(1);
        (*edit)->setSingleStep(0.5);
        (*edit)->setEnabled(false);
    }
    form->addRow(QStringLiteral("X:"), e_PageLeft2);
    form->addRow(QStringLiteral("Y:"), e_PageTop2);
    v->addLayout(form);

    cb_TwoPages = check("cb_TwoPages", QStringLiteral("Dwie strony obok siebie"));
    cb_OddFirst = check("cb_OddFirst", QStringLiteral("Najpierw nieparzyste"));
    cb_EvenReversed = check("cb_EvenReversed", QStringLiteral("Parzyste odwrotnie"));
    cb_EvenReversed->setEnabled(false);
    v->addWidget(cb_TwoPages);
    v->addWidget(cb_OddFirst);
    v->addWidget(cb_EvenReversed);

    auto* range = new QFormLayout;
    for (auto [edit, name] : {std::pair{&e_Page2, "e_Page2"}, std::pair{&e_ToPage2, "e_ToPage2"},
                              std::pair{&e_Copies2, "e_Copies2"}}) {
        *edit = new QSpinBox(EasyPanel);
        (*edit)->setObjectName(QString::fromLatin1(name));
    }
    e_Copies2->setRange(1, 1000);
    range->addRow(QStringLiteral("od strony:"), e_Page2);
    range->addRow(QStringLiteral("do strony:"), e_ToPage2);
    range->addRow(QStringLiteral("ile kopii:"), e_Copies2);
    v->addLayout(range);
    b_Print2 = pushButton("b_Print2", QStringLiteral("Drukuj"));
    v->addWidget(b_Print2);
    v->addStretch(1);
    EasyPanel->hide();

    auto* easyBar = ControlBar->findChild<QToolBar*>(QStringLiteral("tb_EasyPanel"));
    b_EasyPanel = new QToolButton(easyBar);
    b_EasyPanel->setObjectName(QStringLiteral("b_EasyPanel"));
    b_EasyPanel->setText(QStringLiteral("Uproszczone >>"));
    easyBar->addWidget(b_EasyPanel);

    connect(b_EasyPanel, &QToolButton::clicked, this, [this] { SetEasyPanelMode(true); });
    connect(b_Advanced, &QPushButton::clicked, this, [this] { SetEasyPanelMode(false); });
    connect(b_ResetProfile2, &QPushButton::clicked, this, [this] { ResetProfile(); });
    connect(c_PrinterList2, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!FUpdating && i >= 0)
            c_PrinterList->setCurrentIndex(i);
    });
    connect(b_Portrait2, &QToolButton::clicked, this, [this] {
        setOrientation(print::poPortrait);
        FitSheetsToMargins();
    });
    connect(b_Landscape2, &QToolButton::clicked, this, [this] {
        setOrientation(print::poLandscape);
        FitSheetsToMargins();
    });
    connect(c_Corrects2, &QComboBox::activated, this, [this](int i) {
        c_Corrects->setCurrentIndex(i);
        ChooseCorrect(i);
    });
    connect(rb_FitMargins, &QRadioButton::toggled, this, [this](bool fit) {
        cb_KeepRatio->setEnabled(fit);
        e_Scale2->setEnabled(!fit);
        if (FUpdating || PrintSetLoadMode)
            return;
        if (fit)
            return FitSheetsToMargins();
        // Sized by the scale: the fitting marks go.
        for (int32_t i = 0; i < FormulPrinterSheet1->LogPageCount(); ++i)
            for (TLogPagesAction a : {lpa_AdjWidth, lpa_AdjHeight, lpa_AdjWH, lpa_AdjWOrH})
                FormulPrinterSheet1->LogPagesList.GetLogPagesRec(i)->Actions.exclude(a);
        b_AdjAllPages->setChecked(false);
        FormulPrinterSheet1->SetScale(e_Scale2->value());
        FormulPrinterSheet1->SetScaleHeight(100);
        showScales();
    });
    connect(cb_KeepRatio, &QCheckBox::toggled, this, [this] {
        if (!FUpdating && !PrintSetLoadMode)
            FitSheetsToMargins();
    });
    connect(e_Scale2, &QSpinBox::valueChanged, this, [this](int value) {
        if (FUpdating || !rb_ScaleSize->isChecked())
            return;
        FormulPrinterSheet1->SetScale(value);
        FormulPrinterSheet1->SetScaleHeight(100);
        showScales();
    });
    connect(b_100_2, &QPushButton::clicked, this, [this] {
        rb_ScaleSize->setChecked(true);
        e_Scale2->setValue(100);
        FormulPrinterSheet1->SetScale(100);
        FormulPrinterSheet1->SetScaleHeight(100);
        showScales();
    });
    for (QDoubleSpinBox* edit : {e_PageLeft2, e_PageTop2})
        connect(edit, &QDoubleSpinBox::valueChanged, this, [this] {
            if (FUpdating)
                return;
            FormulPrinterSheet1->MoveActivePage({int32_t(std::lround(e_PageLeft2->value() * 10)),
                                                 int32_t(std::lround(e_PageTop2->value() * 10))});
            ShowPagePosition();
        });
    connect(cb_TwoPages, &QCheckBox::toggled, this, [this] { ApplyEasyPageOrder(false); });
    connect(cb_OddFirst, &QCheckBox::toggled, this, [this](bool on) {
        cb_EvenReversed->setEnabled(on);
        ApplyEasyPageOrder(true);
    });
    connect(cb_EvenReversed, &QCheckBox::toggled, this, [this] { ApplyEasyPageOrder(true); });
    connect(e_Page2, &QSpinBox::valueChanged, this, [this](int value) {
        if (!FUpdating)
            SetForPage(value);
    });
    connect(e_ToPage2, &QSpinBox::valueChanged, this, [this](int value) {
        if (!FUpdating)
            SetToPage(value);
    });
    connect(e_Copies2, &QSpinBox::valueChanged, this, [this](int value) {
        if (!FUpdating)
            SetCopies(value);
    });
    connect(b_Print2, &QPushButton::clicked, this, [this] { Print(); });
}

void TFrame_FormulPrint::syncEasyPanel() {
    if (!EasyPanel)
        return;
    ++FUpdating;
    copyList(*c_PrinterList, *c_PrinterList2);
    copyList(*c_Corrects, *c_Corrects2);
    b_Portrait2->setChecked(FOrientation == print::poPortrait);
    b_Landscape2->setChecked(FOrientation == print::poLandscape);
    const TPagesRec* page = FormulPrinterSheet1->ActivePage();
    for (QDoubleSpinBox* edit : {e_PageLeft2, e_PageTop2})
        edit->setEnabled(page != nullptr);
    if (page) {
        e_PageLeft2->setValue(page->PositionLog.x / 10.0);
        e_PageTop2->setValue(page->PositionLog.y / 10.0);
    }
    copySpin(*l_Page, *e_Page2);
    copySpin(*l_ToPage, *e_ToPage2);
    e_Copies2->setValue(FCopies);
    --FUpdating;
}

void TFrame_FormulPrint::SetEasyPanelMode(bool AValue) {
    FEasyPanelMode = AValue;
    const bool easy = EasyPanelMode();
    EasyPanel->setVisible(easy);
    ControlBar->setVisible(!easy);
    b_Advanced->setEnabled(!FOnlyEasyMode);
    if (!easy)
        return fitSheetIntoWindow();
    syncEasyPanel();
    if (!PrintSetLoadMode)
        FitSheetsToMargins();
    fitSheetIntoWindow();
}

void TFrame_FormulPrint::SetOnlyEasyMode(bool AValue) {
    FOnlyEasyMode = AValue;
    SetEasyPanelMode(FEasyPanelMode);
}

void TFrame_FormulPrint::FitSheetsToMargins() {
    if (!rb_FitMargins->isChecked() || !FormulData())
        return;
    ++FUpdating;
    b_AdjAllPages->setChecked(true);
    FAdjustAllPages = true;
    --FUpdating;
    const bool keep = cb_KeepRatio->isChecked();
    TFormulPrinterSheet& sheet = *FormulPrinterSheet1;
    for (int32_t i = 0; i < sheet.LogPageCount(); ++i) {
        TLogPagesActions& actions = sheet.LogPagesList.GetLogPagesRec(i)->Actions;
        for (TLogPagesAction a : {lpa_AdjWidth, lpa_AdjHeight, lpa_AdjWH, lpa_AdjWOrH})
            actions.exclude(a);
        actions.include(keep ? lpa_AdjWOrH : lpa_AdjWH);
    }
    if (keep)
        sheet.Layout.AdjustWidthOrHeight(0);
    else
        sheet.Layout.AdjustWidthHeight(0);
    sheet.UpdateSheet();
    showScales();
}

void TFrame_FormulPrint::ApplyEasyPageOrder(bool AFromOddEven) {
    TFormulData* d = FormulData();
    if (PrintSetLoadMode || FUpdating || !d)
        return;
    const int32_t count = std::max(1, d->PageCount());
    int32_t cols = 1;
    int32_t mode = spl_InOrder;
    if (cb_TwoPages->isChecked()) {
        cols = 2;
        mode = count <= 2 ? spl_BookletOneSide : spl_BookletTwoSides;
        e_ColsRows->setValue(2);
    }
    if (cb_OddFirst->isChecked())
        mode |= cb_EvenReversed->isChecked() ? spl_OddFirstEvenReversed : spl_OddFirst;
    std::u16string pages = BuildSheetPageList(cols, mode, 1, count);
    if (pages.starts_with(u"-"))
        pages.clear(); // no such order for this document: a page a sheet
    SetPagesText(pages);
    SetForPage(1);
    TFormulPrinterSheet& sheet = *FormulPrinterSheet1;
    if (!AFromOddEven) {
        sheet.LogPagesSetAction(lpa_LeftToRight);
        sheet.Layout.Cols = cols;
        sheet.Layout.ArrangeLeftToRight(0);
        sheet.UpdateSheet();
    }
    FitSheetsToMargins();
    syncEasyPanel();
}

void TFrame_FormulPrint::buildMenu() {
    auto* menuBar = ControlBar->findChild<QToolBar*>(QStringLiteral("tb_Menu"));
    b_Menu = new QToolButton(menuBar);
    b_Menu->setObjectName(QStringLiteral("b_Menu"));
    b_Menu->setText(QStringLiteral("Menu"));
    b_Menu->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(b_Menu);
    // Each item presses the tool bar's button of the same command.
    const auto item = [](QMenu* into, const char* caption, QAbstractButton* button) {
        QAction* a = into->addAction(QString::fromUtf8(caption));
        connect(a, &QAction::triggered, button, &QAbstractButton::click);
    };
    QMenu* printing = menu->addMenu(QStringLiteral("Drukowanie"));
    printing->setObjectName(QStringLiteral("m_Printing"));
    item(printing, "Drukuj", b_Print);
    item(printing, "Ustawienia drukarki", b_PrinterParam);
    item(printing, "Ustawienia drukarki tylko dla formularza", b_IndividualPrinterParam);
    item(printing, "Pionowo", b_Portrait);
    item(printing, "Poziomo", b_Landscape);
    printing->addSeparator();
    printing->addActions(b_Apply->menu()->actions()); // the profile commands
    QMenu* view = menu->addMenu(QStringLiteral("Widok"));
    view->setObjectName(QStringLiteral("m_View"));
    item(view, "Do szerokości okna", b_ToWidth);
    item(view, "Do wysokości okna", b_ToHeight);
    item(view, "Całość w oknie", b_SizeToWindow);
    view->addSeparator();
    item(view, "Obróć", b_RotateLeft);
    item(view, "Do lewego i górnego marginesu", b_ToLeftTop);
    item(view, "Do prawego i górnego marginesu", b_ToRightTop);
    item(view, "Uproszczone >>", b_EasyPanel);
    // The tool bars shown, floating on their own, and their standard layout.
    m_Toolbars = view->addMenu(QStringLiteral("Paski narzędzi"));
    m_Toolbars->setObjectName(QStringLiteral("m_Toolbars"));
    b_Menu->setMenu(menu);
    menuBar->addWidget(b_Menu);
}

bool TFrame_FormulPrint::SimpleChoice(TSimpleChoice AChoice) const {
    switch (AChoice) {
    case scFitMargins:
        return rb_FitMargins->isChecked();
    case scKeepRatio:
        return cb_KeepRatio->isChecked();
    case scTwoPages:
        return cb_TwoPages->isChecked();
    case scOddFirst:
        return cb_OddFirst->isChecked();
    case scEvenReversed:
        return cb_EvenReversed->isChecked();
    }
    return false;
}

void TFrame_FormulPrint::SetSimpleChoice(TSimpleChoice AChoice, bool AValue) {
    // Applied as a profile gives them: the order of the pages comes with the profile too.
    ++PrintSetLoadMode;
    switch (AChoice) {
    case scFitMargins:
        (AValue ? rb_FitMargins : rb_ScaleSize)->setChecked(true);
        break;
    case scKeepRatio:
        cb_KeepRatio->setChecked(AValue);
        break;
    case scTwoPages:
        cb_TwoPages->setChecked(AValue);
        break;
    case scOddFirst:
        cb_OddFirst->setChecked(AValue);
        break;
    case scEvenReversed:
        cb_EvenReversed->setChecked(AValue);
        break;
    }
    --PrintSetLoadMode;
}

} // namespace vimo::formdoc
