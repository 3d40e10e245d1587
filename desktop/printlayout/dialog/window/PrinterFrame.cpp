/*
 * Builds and drives the frame of the print window, with the page preview on the left and the
 * settings on the right. A control's handler writes the change into FSettings, FPages, the pages
 * setup or the printer; UpdateFrame then reads that state back into the controls, and
 * RepaintViewer schedules a delayed refresh of the preview. FNewPagesSetup is a cache built on
 * demand from the page list, so code that changes the list resets it first. IsUpdateFrame is
 * raised while code fills controls, and handlers that test it ignore signals caused by the
 * filling. PrintClick and SaveToPDFClick store the profile and form setups before making a
 * document, and close the window after success.
 */
#include "desktop/printlayout/dialog/window/PrinterFrame.h"

#include "base/program/UiServices.h"
#include "desktop/printers/PDFPrinter.h"
#include "desktop/printers/PDFPrinterSetupForm.h"
#include "desktop/printers/SystemPrinter.h"
#include "desktop/printlayout/Zerf2Design.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/Zerf2GraphicAttributes.h"
#include "desktop/printlayout/dialog/PrintWindowPlacement.h"
#include "desktop/printlayout/dialog/window/ProfileEditorForm.h"
#include "desktop/printlayout/view/PrintDocument.h"
#include "desktop/printlayout/view/PrintDocumentViewer.h"
#include "desktop/widgets/QtText.h"
#include "platform/AppLogFile.h"
#include "platform/PolishError.h"
#include "platform/ScopeGuard.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace vimo::zerf2 {

namespace {

// Default for OnListPrinters. Names are appended without clearing the list, so the caller passes
// an empty vector, as UpdatePrinters does. When the system has no default printer, defaultPrinter
// comes back empty.
void systemPrinters(std::vector<std::u16string>& printers, std::u16string& defaultPrinter) {
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        printers.push_back(FromQString(name));
    defaultPrinter = FromQString(QPrinterInfo::defaultPrinterName());
}

// Default for Clock. localtime_r fills the local struct rather than the static buffer that
// localtime shares. The fields stay in C form, years from 1900 and months from 0; AskPDFFileName
// converts them.
std::tm localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

// Default for OnNewPrinter. A class name other than the PDF one, an empty name included, gives a
// paper printer. The raw pointer goes on to the viewer in usePrinterOfProfile.
print::TKUVOLIBCustomPrinter* newPrinterOf(std::u16string_view printerClass) {
    if (printerClass == kPDFPrinterClassName)
        return new print::TKUVOLIBPDFPrinter;
    return new print::TKUVOLIBPrinter;
}

// The reverse of newPrinterOf, by the object's real type, so that usePrinterOfProfile can compare
// the printer in use with the class named in a profile. What is not a PDF printer counts as a
// paper printer.
std::u16string printerClassOf(print::TKUVOLIBCustomPrinter& printer) {
    return dynamic_cast<print::TKUVOLIBPDFPrinter*>(&printer) ? std::u16string(kPDFPrinterClassName)
                                                              : std::u16string(kPrinterClassName);
}

// A label before a control, as the form lays them out; its "&" letter focuses the control.
QLabel* label(const char* text, QWidget* parent, QWidget* buddy = nullptr) {
    // The literals are plain char text holding Polish letters, as in "góra", so they are read as
    // UTF-8.
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

} // namespace

// Gives the replaceable hooks (printer list, clock, printer factory, the two dialogs) their
// default functions, then builds the controls. The rest of the frame calls through the hooks, so
// another function can be put in their place after construction.
TZerf2VCLCustomPrinterFrame::TZerf2VCLCustomPrinterFrame(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PrinterFrame"));
    OnListPrinters = systemPrinters;
    Clock = localNow;
    OnNewPrinter = newPrinterOf;
    // The name and the item go in and come out: they hold the proposal on entry and the user's
    // choice on return, which CreateProfileEditor checks again before using it.
    OnExecProfileEditor = [this](std::u16string& name, int32_t& item,
                                 const std::vector<const TRProfileInfo*>& printers,
                                 bool newProfile) {
        return ExecProfileEditor(name, item, printers, newProfile, this);
    };
    // The dialog is picked by the printer's real type. A printer of neither type gives false,
    // which PrinterSetupClick treats like a cancelled dialog.
    OnPrinterSetupDialog = [this](print::TKUVOLIBCustomPrinter& printer) {
        if (auto* pdf = dynamic_cast<print::TKUVOLIBPDFPrinter*>(&printer))
            return print::PDFPrinterSetupExecute(*pdf, this);
        if (auto* paper = dynamic_cast<print::TKUVOLIBPrinter*>(&printer)) {
            // The dialog works directly on the QPrinter inside the paper printer, so accepted
            // choices are already in it when exec returns and nothing has to be copied back.
            QPrintDialog dialog(&paper->Printer(), this);
            return dialog.exec() == QDialog::Accepted;
        }
        return false;
    };
    buildControls();
}

TZerf2VCLCustomPrinterFrame::~TZerf2VCLCustomPrinterFrame() = default;

void TZerf2VCLCustomPrinterFrame::buildControls() {
    FViewer = new TZerf2VCLPrintDocumentViewer(this);
    FViewer->setObjectName(QStringLiteral("PrintDocumentViewer"));
    // The viewer asks the frame which page to show instead of keeping its own copy. PageIndex
    // counts from 0 and the page number given here from 1, so index 0 goes out as page 1; the
    // second value is the entry in the pages setup, not a page.
    FViewer->OnGetPageToPrint = [this](int32_t& pageNum, int32_t& pageIndex) {
        pageNum = FPageVisible.PageIndex + 1;
        pageIndex = FPageVisible.PageSetupIndex;
    };
    // Going through NewPagesSetup rebuilds the setup when a change of the page list has dropped
    // it, so the viewer does not draw from a stale one.
    FViewer->OnGetPagesSetup = [this](TPagesSetup*& setup) { setup = &NewPagesSetup(false); };

    tc_Document = new QTabBar(this);
    tc_Document->setObjectName(QStringLiteral("tc_Document"));
    tc_Document->hide();
    // QTabBar also emits this while code adds or removes tabs, and with -1 when the last tab goes,
    // so both cases are turned away before the tab's data is read.
    connect(tc_Document, &QTabBar::currentChanged, this, [this](int tab) {
        if (IsUpdateFrame || tab < 0)
            return;
        // The tab data is the document's pointer. The tab for all documents holds null, which
        // SetFormulData turns into index -1.
        auto* data = static_cast<TZerf2FormulData*>(tc_Document->tabData(tab).value<void*>());
        SetFormulData(data);
    });
    l_Info1 = new QLabel(this);
    l_Info1->setObjectName(QStringLiteral("l_Info1"));
    // This label shares the column with the viewer; UpdateFrame shows one of the two, the label
    // when the visible page is not among the printed ones.
    l_Info1->setAlignment(Qt::AlignCenter);
    l_Info1->hide();

    auto* left = new QVBoxLayout;
    left->addWidget(tc_Document);
    left->addWidget(FViewer, 1);
    left->addWidget(l_Info1, 1);

    // Profile.
    c_Printers = new QComboBox(this);
    c_Printers->setObjectName(QStringLiteral("c_Printers"));
    c_Printers->setMaxVisibleItems(15);
    // QComboBox emits activated for a user's choice and not for setCurrentIndex, so no
    // IsUpdateFrame test is needed here. The item's data is the profile's index, turned into its
    // ID before the switch.
    connect(c_Printers, &QComboBox::activated, this, [this](int item) {
        const int32_t index = c_Printers->itemData(item).toInt();
        if (const TRProfileInfo* p = FProfiles.GetRProfileInfo(index))
            SetProfileID(p->ID);
        UpdateFrame();
        RepaintViewer(true);
    });
    b_ProfileMenu = new QToolButton(this);
    b_ProfileMenu->setObjectName(QStringLiteral("b_ProfileMenu"));
    b_ProfileMenu->setText(QStringLiteral("..."));
    ProfileMenu = new QMenu(this);
    ProfileMenu->addAction(QStringLiteral("Nowy profil drukowania"), this,
                           [this] { CreateProfileEditor(true); });
    m_EditProfile = ProfileMenu->addAction(QStringLiteral("Edytuj aktualny profil"), this,
                                           [this] { CreateProfileEditor(false); });
    ProfileMenu->addAction(QStringLiteral("Resetuj ustawienia aktualnego profilu i formularzy"),
                           this, [this] { ResetProfile(); });
    m_DeleteProfile = ProfileMenu->addMenu(QStringLiteral("Usuń profil"));
    // The submenu is rebuilt whenever it is about to open, which keeps the index i captured by its
    // actions in step with the profiles at that moment.
    connect(m_DeleteProfile, &QMenu::aboutToShow, this, [this] {
        m_DeleteProfile->clear();
        bool any = false;
        for (int32_t i = 0; i < FProfiles.Count(); ++i) {
            // Simple profiles are the ones CreateProfileEditor offers as printers; they cannot be
            // deleted from this menu.
            if (FProfiles.Profiles[static_cast<size_t>(i)].Simple)
                continue;
            any = true;
            QAction* a = m_DeleteProfile->addAction(
                ToQString(FProfiles.Profiles[static_cast<size_t>(i)].Name), this,
                [this, i] { DeleteProfile(i); });
            a->setCheckable(true);
            a->setChecked(i == FProfiles.ProfileIndex);
        }
        // A text in place of an empty submenu; it has no handler, so choosing it does nothing.
        if (!any)
            m_DeleteProfile->addAction(QStringLiteral("- Brak profili do usunięcia -"));
    });
    connect(b_ProfileMenu, &QToolButton::clicked, this, [this] {
        ProfileMenu->popup(b_ProfileMenu->mapToGlobal(QPoint(-100, b_ProfileMenu->height())));
    });
    auto* printerSetup = new QPushButton(QStringLiteral("Ustawienia"), this);
    printerSetup->setObjectName(QStringLiteral("b_printerSetup"));
    // Push buttons in a QDialog are auto-default, so with focus on this one Enter would press it
    // instead of b_Print. The same setting on b_Apply and b_Cancel keeps the default action with
    // b_Print.
    printerSetup->setAutoDefault(false);
    connect(printerSetup, &QPushButton::clicked, this, [this] { PrinterSetupClick(); });

    // Pages.
    e_Pages = new QLineEdit(this);
    e_Pages->setObjectName(QStringLiteral("e_Pages"));
    e_Pages->setPlaceholderText(QStringLiteral("np. 1..3,4,5"));
    // editingFinished also comes when the field just loses focus. isModified is true only after
    // typing, since setText clears it, so passing through the field does not apply the list again.
    connect(e_Pages, &QLineEdit::editingFinished, this, [this] {
        if (e_Pages->isModified())
            ApplyPagesText(FromQString(e_Pages->text()));
    });
    // Enter applies the list and goes no further: it must not run the default action.
    e_Pages->installEventFilter(this);
    c_StopPages = new QCheckBox(QStringLiteral("Stop po stronie"), this);
    c_DocsSeparate = new QCheckBox(QStringLiteral("Separuj formularze"), this);
    c_DualModePage = new QCheckBox(QStringLiteral("Dwie strony razem"), this);
    c_OddFirst = new QCheckBox(QStringLiteral("Najpierw nieparzyste"), this);
    c_EvenInReverseOrder = new QCheckBox(QStringLiteral("Parzyste w odwrotnej kolejności"), this);
    c_StopPages->setObjectName(QStringLiteral("c_StopPages"));
    c_DocsSeparate->setObjectName(QStringLiteral("c_DocsSeparate"));
    c_DualModePage->setObjectName(QStringLiteral("c_DualModePage"));
    c_OddFirst->setObjectName(QStringLiteral("c_OddFirst"));
    c_EvenInReverseOrder->setObjectName(QStringLiteral("c_EvenInReverseOrder"));
    // The three order boxes write their flag twice: FPages arranges the page list by it, and
    // FSettings is what ProfileData stores. Leaving out one of the two would let the list and the
    // saved profile disagree.
    connect(c_StopPages, &QCheckBox::clicked, this, [this](bool on) {
        if (IsUpdateFrame)
            return;
        FPages.SetStopAllPages(on);
        FSettings.StopAllPages = on;
        pagesChanged();
    });
    connect(c_OddFirst, &QCheckBox::clicked, this, [this](bool on) {
        if (IsUpdateFrame)
            return;
        FPages.SetOddFirstPrint(on);
        FSettings.OddFirstPrint = on;
        pagesChanged();
    });
    connect(c_EvenInReverseOrder, &QCheckBox::clicked, this, [this](bool on) {
        if (IsUpdateFrame)
            return;
        FPages.SetEvenInReverseOrderPrint(on);
        FSettings.EvenInReverseOrderPrint = on;
        pagesChanged();
    });
    // This choice is read when the document is printed and changes neither the page list nor the
    // preview, so nothing is refreshed.
    connect(c_DocsSeparate, &QCheckBox::clicked, this, [this](bool on) {
        if (!IsUpdateFrame)
            FSettings.FormulsSeparate = on;
    });
    connect(c_DualModePage, &QCheckBox::clicked, this, [this](bool on) {
        if (IsUpdateFrame)
            return;
        SetDualPageMode(on);
        UpdateFrame();
        RepaintViewer(true);
    });

    e_VisiblePage = new QComboBox(this);
    e_VisiblePage->setObjectName(QStringLiteral("e_VisiblePage"));
    e_VisiblePage->setEditable(true);
    e_VisiblePage->setMaxVisibleItems(15);
    connect(e_VisiblePage, &QComboBox::activated, this, [this](int item) {
        if (IsUpdateFrame)
            return;
        // The item carries the page index as data, since the text shown is the page number and the
        // two are different values.
        SetPageIndex(e_VisiblePage->itemData(item).toInt());
        UpdateFrame();
        RepaintViewer(false);
    });
    connect(e_VisiblePage->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!IsUpdateFrame)
            ChooseVisiblePageText(FromQString(e_VisiblePage->currentText()));
    });

    // Layers.
    cb_Layers = new QListWidget(this);
    cb_Layers->setObjectName(QStringLiteral("cb_Layers"));
    cb_Layers->setMaximumHeight(70);
    // itemChanged also comes when code sets a check mark, so SetLayerChecked takes this same path.
    // While the list is being filled the guard stops it, and the filling method calls applyLayers
    // once at the end.
    connect(cb_Layers, &QListWidget::itemChanged, this, [this](QListWidgetItem*) {
        if (IsUpdateFrame)
            return;
        applyLayers();
        UpdateFieldCorrect();
        RepaintViewer(true);
        UpdateFrame();
    });

    // Orientation, rotation, shift.
    r_Portrait = new QRadioButton(QStringLiteral("Pionowa"), this);
    r_Landscape = new QRadioButton(QStringLiteral("Pozioma"), this);
    r_Portrait->setObjectName(QStringLiteral("r_Portrait"));
    // Orientation and size are two separate choices.
    auto* orientationGroup = new QButtonGroup(this);
    // Qt makes radio buttons of one parent exclusive together. Without groups, choosing a size
    // would uncheck the orientation.
    orientationGroup->addButton(r_Portrait);
    orientationGroup->addButton(r_Landscape);
    r_Landscape->setObjectName(QStringLiteral("r_Landscape"));
    for (QRadioButton* r : {r_Portrait, r_Landscape}) {
        connect(r, &QRadioButton::clicked, this, [this, r] {
            if (IsUpdateFrame || !r->isChecked())
                return;
            // The orientation belongs to the printer and not to a sheet, so it holds for the whole
            // printout and has no box to apply it to all.
            Printer().SetOrientation(r == r_Portrait ? print::poPortrait : print::poLandscape);
            RepaintViewer(false);
            UpdateFrame();
        });
    }
    cb_PageAngle = new QComboBox(this);
    cb_PageAngle->setObjectName(QStringLiteral("cb_PageAngle"));
    cb_PageAngle->addItems(
        {QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")});
    cb_AnglePageForAll = new QCheckBox(QStringLiteral("Zastosuj do wszystkich"), this);
    auto applyAngle = [this] {
        if (IsUpdateFrame)
            return;
        // Angles are kept in tenths of a degree and the list runs in steps of 90 degrees: item 1,
        // shown as 90, gives 900. UpdateFrame divides by 900 to find the item again.
        const int32_t angle = cb_PageAngle->currentIndex() * 900;
        forEachEntry(cb_AnglePageForAll->isChecked(),
                     [&](TPagesSetup& s, int32_t i) { s.SetLargePageAngle(i, angle); });
        RepaintViewer(false);
    };
    connect(cb_PageAngle, &QComboBox::activated, this, applyAngle);
    // Checking the box spreads the angle now shown to all sheets at once. Clearing it changes no
    // sheet; later changes then go to the visible sheet alone.
    connect(cb_AnglePageForAll, &QCheckBox::clicked, this, [this, applyAngle](bool on) {
        if (on)
            applyAngle();
        UpdateFrame();
    });
    e_MoveHorz = new QSpinBox(this);
    e_MoveVert = new QSpinBox(this);
    e_MoveHorz->setObjectName(QStringLiteral("e_MoveHorz"));
    e_MoveVert->setObjectName(QStringLiteral("e_MoveVert"));
    cb_PositionPageForAll = new QCheckBox(QStringLiteral("Zastosuj do wszystkich"), this);
    // The box shows whole millimetres and the setup keeps hundredths, so 5 becomes 500.
    // UpdateFrame sets these boxes too, and valueChanged fires for that as well: without the guard
    // a stored 250 would be shown as 2 and written back as 200, and with the box for all sheets
    // checked it would spread to the others.
    auto applyShift = [this] {
        if (IsUpdateFrame)
            return;
        const TPoint shift{e_MoveHorz->value() * 100, e_MoveVert->value() * 100};
        forEachEntry(cb_PositionPageForAll->isChecked(),
                     [&](TPagesSetup& s, int32_t i) { s.SetPagePosCorrect(i, 0, shift); });
        RepaintViewer(false);
        // This handler does not call UpdateFrame, so the tab marks are redrawn here to show the
        // change.
        drawTabMarks();
    };
    for (QSpinBox* e : {e_MoveHorz, e_MoveVert}) {
        e->setRange(-500, 500);
        connect(e, &QSpinBox::valueChanged, this, applyShift);
    }
    connect(cb_PositionPageForAll, &QCheckBox::clicked, this, [this, applyShift](bool on) {
        if (on)
            applyShift();
        UpdateFrame();
    });

    // The second page of a sheet in two-pages mode.
    b_DuoPageMarg = new QPushButton(QStringLiteral("strona obok ->"), this);
    b_DuoPageMarg->setObjectName(QStringLiteral("b_DuoPageMarg"));
    b_DuoPageMarg->setAutoDefault(false);
    p_DuoPageParams = new QWidget(this);
    p_DuoPageParams->setObjectName(QStringLiteral("p_DuoPageParams"));
    e_MoveHorzDuoPage = new QSpinBox(p_DuoPageParams);
    e_MoveVertDuoPage = new QSpinBox(p_DuoPageParams);
    e_MoveHorzDuoPage->setObjectName(QStringLiteral("e_MoveHorzDuoPage"));
    e_MoveVertDuoPage->setObjectName(QStringLiteral("e_MoveVertDuoPage"));
    auto applyDuoShift = [this] {
        if (IsUpdateFrame)
            return;
        TPagesSetup& setup = NewPagesSetup(false);
        const int32_t entry = FPageVisible.PageSetupIndex;
        // Starts at 1 because page 0 is moved by e_MoveHorz and e_MoveVert. On a sheet with a
        // single page the loop does nothing.
        for (int32_t k = 1; k < setup.PageCount(entry); ++k)
            setup.SetPagePosCorrect(
                entry, k, {e_MoveHorzDuoPage->value() * 100, e_MoveVertDuoPage->value() * 100});
        RepaintViewer(false);
    };
    for (QSpinBox* e : {e_MoveHorzDuoPage, e_MoveVertDuoPage}) {
        e->setRange(-500, 500);
        connect(e, &QSpinBox::valueChanged, this, applyDuoShift);
    }
    auto* duo = new QGridLayout(p_DuoPageParams);
    duo->addWidget(label("Korekta strony obok:", p_DuoPageParams), 0, 0, 1, 3);
    duo->addWidget(label("(-) lewo, (+) prawo:", p_DuoPageParams), 1, 0);
    duo->addWidget(e_MoveHorzDuoPage, 1, 1);
    duo->addWidget(label("mm", p_DuoPageParams), 1, 2);
    duo->addWidget(label("(-) góra, (+) dół:", p_DuoPageParams), 2, 0);
    duo->addWidget(e_MoveVertDuoPage, 2, 1);
    duo->addWidget(label("mm", p_DuoPageParams), 2, 2);
    p_DuoPageParams->hide();
    // isVisibleTo tells whether the panel would show if the frame were shown, so the toggle also
    // works while the window itself is still hidden.
    connect(b_DuoPageMarg, &QPushButton::clicked, this,
            [this] { ShowDuoPagePanel(!p_DuoPageParams->isVisibleTo(this)); });

    // Size.
    rb_AutoAdjust = new QRadioButton(QStringLiteral("Automatyczny"), this);
    rb_OrginalSize = new QRadioButton(QStringLiteral("Oryginalny rozmiar"), this);
    rb_InScale = new QRadioButton(QStringLiteral("Według skali:"), this);
    rb_fitToPages = new QRadioButton(QStringLiteral("Dopasowany"), this);
    rb_AutoAdjust->setObjectName(QStringLiteral("rb_AutoAdjust"));
    rb_OrginalSize->setObjectName(QStringLiteral("rb_OrginalSize"));
    rb_InScale->setObjectName(QStringLiteral("rb_InScale"));
    rb_fitToPages->setObjectName(QStringLiteral("rb_fitToPages"));
    auto* sizeGroup = new QButtonGroup(this);
    for (QRadioButton* r : {rb_AutoAdjust, rb_OrginalSize, rb_InScale, rb_fitToPages})
        sizeGroup->addButton(r);
    rb_AutoAdjust->setChecked(true);
    e_Scale = new QComboBox(this);
    e_Scale->setObjectName(QStringLiteral("e_Scale"));
    e_Scale->setEditable(true);
    e_Scale->addItems({QStringLiteral("200"), QStringLiteral("150"), QStringLiteral("100"),
                       QStringLiteral("90"), QStringLiteral("50"), QStringLiteral("30")});
    // Adding items to an empty combo box selects the first one, which would show 200 while the
    // automatic size is chosen.
    e_Scale->setCurrentText({});
    c_proportional = new QCheckBox(QStringLiteral("Zachowaj proporcje"), this);
    c_proportional->setChecked(true);
    cb_SizePageForAll = new QCheckBox(QStringLiteral("Zastosuj do wszystkich"), this);
    // One handler serves the four buttons, because applySize finds the method by looking at which
    // one is checked.
    for (QRadioButton* r : {rb_AutoAdjust, rb_OrginalSize, rb_InScale, rb_fitToPages})
        connect(r, &QRadioButton::clicked, this, [this] {
            if (!IsUpdateFrame)
                applySize();
        });
    // Picking a percentage implies sizing by scale. setChecked does not emit clicked, so applySize
    // has to be called here.
    connect(e_Scale, &QComboBox::activated, this, [this] {
        if (IsUpdateFrame)
            return;
        rb_InScale->setChecked(true);
        applySize();
    });
    // Leaving the field counts only while the scale is the chosen method; moving the focus through
    // it must not rewrite the sheet's size.
    connect(e_Scale->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!IsUpdateFrame && rb_InScale->isChecked())
            applySize();
    });
    // Keeping the proportions has a meaning only for the fitted size, so a click on the box also
    // selects that size.
    connect(c_proportional, &QCheckBox::clicked, this, [this] {
        if (IsUpdateFrame)
            return;
        rb_fitToPages->setChecked(true);
        applySize();
    });
    connect(cb_SizePageForAll, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            applySize();
        UpdateFrame();
    });

    // Copies.
    e_CopiesCount = new QSpinBox(this);
    e_CopiesCount->setObjectName(QStringLiteral("e_CopiesCount"));
    // A new spin box holds 0, so this range moves it to 1. The signal is connected further down,
    // which keeps that first move from being taken as the user's number of copies.
    e_CopiesCount->setRange(1, 10);
    l_CopiesCount = label("Ile egz.", this);
    c_Collate = new QCheckBox(QStringLiteral("Sortuj"), this);
    c_Collate->setObjectName(QStringLiteral("c_Collate"));
    // Puts the box to the right of its text.
    c_Collate->setLayoutDirection(Qt::RightToLeft);
    connect(e_CopiesCount, &QSpinBox::valueChanged, this, [this](int value) {
        if (IsUpdateFrame)
            return;
        FSettings.CopiesNum = value;
        // The refresh is needed because sorting copies is enabled only when there is more than
        // one.
        UpdateFrame();
    });
    connect(c_Collate, &QCheckBox::clicked, this, [this](bool on) {
        if (IsUpdateFrame)
            return;
        FSettings.CopiesCollate = on;
        UpdateFrame();
    });

    // Buttons.
    b_Apply = new QPushButton(QStringLiteral("Akceptuj"), this);
    b_Apply->setObjectName(QStringLiteral("b_Apply"));
    b_Apply->setToolTip(QStringLiteral("Zapisuje dokonane ustawienia"));
    b_Apply->setAutoDefault(false);
    connect(b_Apply, &QPushButton::clicked, this, [this] { ApplySettings(); });
    b_Cancel = new QPushButton(QStringLiteral("Zamknij"), this);
    b_Cancel->setObjectName(QStringLiteral("b_Cancel"));
    b_Cancel->setAutoDefault(false);
    connect(b_Cancel, &QPushButton::clicked, this, [this] {
        // Set before the window closes, so that code run by the closing can already tell a cancel
        // from a finished print. PrintClick and SaveToPDFClick clear it when they start.
        FIsCancel = true;
        closeParent();
    });
    b_Print = new QPushButton(QStringLiteral("Wykonaj.."), this);
    b_Print->setObjectName(QStringLiteral("b_Print"));
    // As the dialog's default button it is pressed by Enter from other fields too; e_Pages is kept
    // out of that by the event filter.
    b_Print->setDefault(true);
    connect(b_Print, &QPushButton::clicked, this, [this] { ExecuteDefaultAction(); });
    PrintMenu = new QMenu(this);
    m_Print = PrintMenu->addAction(QStringLiteral("Drukowanie"), this, [this] { PrintClick(); });
    m_SendMailPDF = PrintMenu->addAction(QStringLiteral("Wysłanie e-mail z plikiem PDF"), this,
                                         [this] { SaveToPDFClick(true); });
    m_SaveToPDF = PrintMenu->addAction(QStringLiteral("Tworzenie pliku PDF"), this,
                                       [this] { SaveToPDFClick(false); });
    // The two options under the PDF command exclude each other. Their setters change FSettings,
    // and UpdateFrame puts the check marks in line with it.
    m_PDFAutoLaunch = PrintMenu->addAction(QStringLiteral("- w domyślnej przeglądarce"), this,
                                           [this] { SetPDFAutoLaunch(!FSettings.PDFAutoLaunch); });
    m_PDFOpenFolder = PrintMenu->addAction(QStringLiteral("- pokazuj w folderze "), this,
                                           [this] { SetPDFOpenFolder(!FSettings.PDFOpenFolder); });
    m_PDFAutoLaunch->setCheckable(true);
    m_PDFOpenFolder->setCheckable(true);
    b_PrintMenu = new QToolButton(this);
    b_PrintMenu->setObjectName(QStringLiteral("b_PrintMenu"));
    b_PrintMenu->setArrowType(Qt::DownArrow);
    connect(b_PrintMenu, &QToolButton::clicked, this,
            [this] { PrintMenu->popup(b_Print->mapToGlobal(QPoint(0, b_Print->height()))); });

    // The filter catches the wheel and the double click on the preview, and Alt+Down on the print
    // button; eventFilter handles them.
    FViewer->installEventFilter(this);
    b_Print->installEventFilter(this);

    // Gathers a burst of changes into one refresh of the preview. RepaintViewer starts it, and as
    // a single shot it then waits for the next request.
    TimerRefresh = new QTimer(this);
    TimerRefresh->setSingleShot(true);
    TimerRefresh->setInterval(50);
    connect(TimerRefresh, &QTimer::timeout, this, [this] { TimerRefreshTick(); });

    // Layout: the preview on the left, the settings on the right.
    auto* right = new QVBoxLayout;
    auto* profileRow = new QHBoxLayout;
    profileRow->addWidget(label("Pro&fil:", this, c_Printers));
    profileRow->addWidget(c_Printers, 1);
    profileRow->addWidget(b_ProfileMenu);
    profileRow->addWidget(printerSetup);
    profileRow->addWidget(helpMark("Image9"));
    right->addLayout(profileRow);
    auto* pagesRow = new QHBoxLayout;
    pagesRow->addWidget(label("Strony do druku:", this));
    pagesRow->addWidget(e_Pages, 1);
    pagesRow->addWidget(helpMark("Image11"));
    right->addLayout(pagesRow);
    auto* order = new QGridLayout;
    order->addWidget(c_StopPages, 0, 0);
    order->addWidget(c_DocsSeparate, 0, 1);
    order->addWidget(c_DualModePage, 1, 0);
    order->addWidget(c_OddFirst, 1, 1);
    order->addWidget(c_EvenInReverseOrder, 2, 0);
    auto* orderHelp = new QHBoxLayout;
    orderHelp->addWidget(helpMark("Image5"));
    orderHelp->addWidget(helpMark("Image2"));
    orderHelp->addStretch();
    order->addLayout(orderHelp, 2, 1);
    right->addLayout(order);
    auto* visibleRow = new QHBoxLayout;
    visibleRow->addWidget(label("Widoczna stron&a:", this, e_VisiblePage));
    visibleRow->addWidget(e_VisiblePage);
    visibleRow->addStretch();
    right->addLayout(visibleRow);
    auto* layersRow = new QHBoxLayout;
    layersRow->addWidget(label("Drukowane warstwy:", this));
    layersRow->addWidget(helpMark("Image6"));
    layersRow->addStretch();
    right->addLayout(layersRow);
    right->addWidget(cb_Layers);
    right->addWidget(label("Korekta rozmieszczenia pól formularza:", this));
    CorrectionsRow = new QHBoxLayout;
    right->addLayout(CorrectionsRow);
    buildCorrectionControls();
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(label("Orientacja wydruku:", this));
    orientation->addWidget(r_Portrait);
    orientation->addWidget(r_Landscape);
    orientation->addWidget(helpMark("Image10"));
    right->addLayout(orientation);
    auto* angle = new QHBoxLayout;
    angle->addWidget(label("Obrót rysunku strony:", this));
    angle->addWidget(cb_PageAngle);
    angle->addWidget(label("st.", this));
    angle->addWidget(cb_AnglePageForAll);
    right->addLayout(angle);
    auto* shift = new QGridLayout;
    shift->addWidget(label("Przesunięcie: (-) lewo, (+) prawo:", this), 0, 0);
    shift->addWidget(e_MoveHorz, 0, 1);
    shift->addWidget(label("mm", this), 0, 2);
    shift->addWidget(helpMark("Image7"), 0, 3);
    shift->addWidget(label("Przesunięcie: (-) góra, (+) dół:", this), 1, 0);
    shift->addWidget(e_MoveVert, 1, 1);
    shift->addWidget(label("mm", this), 1, 2);
    shift->addWidget(cb_PositionPageForAll, 2, 0);
    shift->addWidget(b_DuoPageMarg, 2, 1, 1, 2);
    right->addLayout(shift);
    right->addWidget(p_DuoPageParams);
    auto* size = new QGridLayout;
    size->addWidget(rb_AutoAdjust, 0, 0);
    size->addWidget(rb_OrginalSize, 0, 1);
    size->addWidget(helpMark("Image8"), 0, 2);
    size->addWidget(rb_InScale, 1, 0);
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(e_Scale);
    scaleRow->addWidget(label("%", this));
    size->addLayout(scaleRow, 1, 1);
    size->addWidget(rb_fitToPages, 2, 0);
    size->addWidget(c_proportional, 2, 1);
    size->addWidget(cb_SizePageForAll, 3, 0);
    right->addLayout(size);
    auto* copies = new QHBoxLayout;
    copies->addWidget(l_CopiesCount);
    copies->addWidget(e_CopiesCount);
    copies->addWidget(c_Collate);
    copies->addStretch();
    right->addLayout(copies);
    right->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(b_Apply);
    buttons->addWidget(b_Cancel);
    buttons->addStretch();
    buttons->addWidget(b_Print);
    buttons->addWidget(b_PrintMenu);
    buttons->setSpacing(2);
    right->addLayout(buttons);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 4);
    layout->addWidget(buildMainMenu());
    layout->addLayout(columns, 1);
    // Runs last because it writes to the print button and the menu actions made above.
    updateDefaultPrintAction();
}

// expandedTo takes the larger value in each direction: controls that need 720 x 500 give 720 x
// 538.
QSize TZerf2VCLCustomPrinterFrame::minimumSizeHint() const {
    // Never below the window's classic size, and never below what its controls need in the
    // font they have (a fixed minimum let the lower controls overlap).
    return QWidget::minimumSizeHint().expandedTo(QSize(695, 538));
}

// ---- forms, tabs, pages ----

TZerf2VCLFormuls* TZerf2VCLCustomPrinterFrame::Formuls() const {
    // The viewer holds the set of forms and the frame keeps no pointer of its own. Null means that
    // nothing is loaded, and methods that can run in that state test for it.
    return FViewer->VCLFormuls();
}

// Replaces the whole set of documents. The page list and the cached setup describe the old set, so
// they go first. Null unloads: the viewer's basic setup and the field corrections are cleared and
// the method ends there.
void TZerf2VCLCustomPrinterFrame::SetFormuls(TZerf2VCLFormuls* formuls) {
    FViewer->SetVCLFormuls(formuls);
    FPages = TPagesToPrintList();
    FNewPagesSetup.reset();
    if (!formuls) {
        FViewer->ClearBasicPagesSetup();
        FUserCorrects.Clear();
        return;
    }
    TZerf2Formuls& set = formuls->Formuls();
    // One entry per document in the same order, so FPages.Formuls[d] belongs to Documents(d).
    // TabMark and the methods that load and save form setups index by this.
    for (int32_t d = 0; d < set.DocumentCount(); ++d)
        FPages.Formuls.push_back(FormulPagesInfo(set.Documents(d)->Definition()));
    FErrors.clear();
    FUserCorrects.OnDataTransfer = OnDataTransfer;
    FUserCorrects.Load(set, FErrors);
    // Field corrections that could not be loaded are written to the log and do not stop the forms
    // from opening.
    for (const std::u16string& error : FErrors)
        AppendAppLogLine(error);
    // The order matters. The layer list must exist before LoadProfileData, which checks its boxes
    // from the profile, and UpdatePrinters must come before it too, because the profile's ID is
    // the key the data is read by.
    fillLayers();
    UpdatePrinters();
    LoadProfileData();
    fillDocumentTabs();
    FPages.ClearPagesToPrint();
    NewPagesSetup(false);
    keepVisiblePageInRange();
    Updatecb_CorrectFieldList();
    UpdateFrame();
}

int32_t TZerf2VCLCustomPrinterFrame::FormulDataIndex() const {
    return FViewer->FormulDataIndex;
}

// Switches between one document and all of them (-1). The viewer and FPages each keep the index
// and must agree, so both are written here.
void TZerf2VCLCustomPrinterFrame::SetFormulDataIndex(int32_t index) {
    if (index == FViewer->FormulDataIndex)
        return;
    // Text typed for the previous document is dropped; otherwise UpdateFrame could keep it in the
    // field and it could be applied to the new one.
    e_Pages->setModified(false);
    FViewer->FormulDataIndex = index;
    FPages.FormulDataIndex = index;
    // The cached setup covers the pages of the previous choice. UpdateFrame below builds the new
    // one through NewPagesSetup.
    FNewPagesSetup.reset();
    FPages.ClearPagesToPrint();
    FPages.ArrangeOrderPages(false);
    const TPagesToPrint& pages = PagesToPrint();
    if (!pages.empty())
        FPageVisible = pages.front();
    updateVisiblePageList();
    Updatecb_CorrectFieldList();
    UpdateFrame();
    RepaintViewer(false);
}

// The document shown alone, or null when the view covers several. Index -1 stands for all
// documents, but with exactly one loaded it gives that one; an index past the end gives null.
TZerf2FormulData* TZerf2VCLCustomPrinterFrame::FormulData() const {
    TZerf2VCLFormuls* formuls = Formuls();
    if (!formuls)
        return nullptr;
    TZerf2Formuls& set = formuls->Formuls();
    const int32_t index = FormulDataIndex();
    if (index == -1)
        return set.DocumentCount() == 1 ? set.Documents(0) : nullptr;
    return index < set.DocumentCount() ? set.Documents(index) : nullptr;
}

// The reverse of FormulData: finds the index of a pointer. Null selects all documents, and a
// pointer that is not in the set changes nothing.
void TZerf2VCLCustomPrinterFrame::SetFormulData(TZerf2FormulData* data) {
    TZerf2VCLFormuls* formuls = Formuls();
    if (!formuls)
        return;
    TZerf2Formuls& set = formuls->Formuls();
    if (!data)
        return SetFormulDataIndex(-1);
    for (int32_t d = 0; d < set.DocumentCount(); ++d)
        if (set.Documents(d) == data)
            return SetFormulDataIndex(set.DocumentCount() == 1 ? -1 : d);
}

bool TZerf2VCLCustomPrinterFrame::DualPageMode() const {
    return FViewer->DualPagesMode();
}

// The mode is held by the viewer, by the settings to be stored and by the page list. They are
// changed together here, and then what depends on the list is rebuilt.
void TZerf2VCLCustomPrinterFrame::SetDualPageMode(bool on) {
    FViewer->SetDualPagesMode(on);
    FSettings.DualPageMode = on;
    FPages.SetDualPageMode(on);
    pagesChanged();
}

// Needs a loaded set. The guard is up throughout because adding, removing and selecting tabs emits
// currentChanged, which would otherwise switch documents halfway through the filling.
void TZerf2VCLCustomPrinterFrame::fillDocumentTabs() {
    IsUpdateFrame = true;
    while (tc_Document->count() > 0)
        tc_Document->removeTab(0);
    TZerf2Formuls& set = Formuls()->Formuls();
    // The tab for all documents appears from two documents up, so three documents give four tabs.
    // A single document without a definition gets no tab.
    if (set.DocumentCount() >= 2) {
        tc_Document->addTab(QStringLiteral("Wszystkie"));
        tc_Document->setTabData(0, QVariant::fromValue<void*>(nullptr));
    }
    for (int32_t d = 0; d < set.DocumentCount(); ++d) {
        TZerf2FormulData* doc = set.Documents(d);
        if (set.DocumentCount() == 1 && !doc->Definition())
            break;
        const int tab = tc_Document->addTab(ToQString(doc->TitleShort));
        tc_Document->setTabData(tab, QVariant::fromValue<void*>(doc));
    }
    tc_Document->setCurrentIndex(0);
    IsUpdateFrame = false;
}

// Gives the state behind a tab's dot: -1 for none, 0 for changed and not stored, 1 for stored
// settings in use. It reads the basic setup, where the load and save methods keep the flags.
int32_t TZerf2VCLCustomPrinterFrame::TabMark(int32_t tab) {
    if (!Formuls() || tab < 0 || tab >= tc_Document->count())
        return -1;
    TZerf2Formuls& set = Formuls()->Formuls();
    auto* doc = static_cast<TZerf2FormulData*>(tc_Document->tabData(tab).value<void*>());
    TPagesSetup& basic = BasicPagesSetup();
    const std::u16string symbol = doc && doc->Definition() ? doc->Definition()->Symbol : u"";
    int32_t mark = -1;
    bool all = true;
    for (int32_t i = 0; i < basic.Count(); ++i) {
        const TRLargePages* sheet = basic.LargePage(i);
        // A document's sheets are found by its definition's symbol; the tab for all documents has
        // none and takes every sheet.
        if (doc && sheet->FormulDefSymbol != symbol)
            continue;
        all = all && (sheet->LastModified() || sheet->IsDataLoaded);
        if (sheet->LastModified()) {
            mark = 0;
            break;
        }
        if (sheet->IsDataLoaded)
            mark = 1;
    }
    // On the tab for all documents, stored settings must cover each sheet: with one sheet loaded
    // and another neither loaded nor changed, the mark drops from 1 to 0.
    if (!doc && mark == 1 && !all)
        mark = 0;
    if (doc) {
        const int mode = DualPageMode() ? 1 : 0;
        for (int32_t d = 0; d < set.DocumentCount(); ++d)
            if (set.Documents(d) == doc) {
                // A page list that differs from the stored text also counts as a change. One-page
                // and two-page modes have separate texts, at index 0 and 1.
                const TFormulPagesInfo& pages = FPages.Formuls[static_cast<size_t>(d)];
                if (pages.PagesToPrint[mode] != pages.PagesToPrintOld[mode])
                    mark = 0;
            }
    }
    return mark;
}

void TZerf2VCLCustomPrinterFrame::drawTabMarks() {
    // Red: changed and not stored; green: stored settings in use.
    static const QColor colours[] = {QColor(220, 40, 40), QColor(40, 160, 60)};
    for (int tab = 0; tab < tc_Document->count(); ++tab) {
        const int32_t mark = TabMark(tab);
        // The mark is used below as an index into the colours, so -1 has to be dealt with first,
        // by removing the icon.
        if (mark < 0) {
            tc_Document->setTabIcon(tab, {});
            continue;
        }
        QPixmap dot(10, 10);
        dot.fill(Qt::transparent);
        QPainter p(&dot);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(colours[mark]);
        p.setPen(Qt::NoPen);
        p.drawEllipse(1, 1, 8, 8);
        // Painting is ended before the pixmap is copied into the icon.
        p.end();
        tc_Document->setTabIcon(tab, QIcon(dot));
    }
}

const TPagesToPrint& TZerf2VCLCustomPrinterFrame::PagesToPrint() {
    return FPages.PagesToPrint();
}

// The common end of changes to the page list. The old setup is dropped first, then the visible
// page is moved onto the new list, and UpdateFrame builds the setup that matches it.
void TZerf2VCLCustomPrinterFrame::pagesChanged() {
    FNewPagesSetup.reset();
    keepVisiblePageInRange();
    UpdateFrame();
    RepaintViewer(true);
}

// A list that cannot be read makes FPages throw. The user gets the message, and the modified mark
// stays, so the typed text can be corrected instead of being replaced by the current list.
void TZerf2VCLCustomPrinterFrame::ApplyPagesText(const std::u16string& text) {
    try {
        FPages.ApplyPagesText(text);
    } catch (const PolishError& e) {
        uiServices().message(u"Strony do druku", e.text());
        return;
    }
    e_Pages->setModified(false);
    pagesChanged();
}

// Keeps the visible page on the list. A page is recognised by number and index together; if page 3
// was visible and the list is now 1, 2, the view goes to 1. An empty list resets it to an empty
// value.
void TZerf2VCLCustomPrinterFrame::keepVisiblePageInRange() {
    const TPagesToPrint& pages = PagesToPrint();
    const bool listed = std::any_of(pages.begin(), pages.end(), [&](const TRPagesToPrint& p) {
        return p.PageNo == FPageVisible.PageNo && p.PageIndex == FPageVisible.PageIndex;
    });
    if (!listed && !pages.empty())
        FPageVisible = pages.front();
    if (pages.empty())
        FPageVisible = {};
    updateVisiblePageList();
}

// Rebuilds the combo from the page list. The former state of the guard is put back rather than
// false, because a caller may have raised it already.
void TZerf2VCLCustomPrinterFrame::updateVisiblePageList() {
    const bool was = IsUpdateFrame;
    IsUpdateFrame = true;
    e_VisiblePage->clear();
    for (const TRPagesToPrint& p : PagesToPrint())
        e_VisiblePage->addItem(QString::number(p.PageNo), p.PageIndex);
    // findData gives -1 for a page that is not listed, which leaves no item selected; the page
    // number is then still written as text.
    const int item = e_VisiblePage->findData(FPageVisible.PageIndex);
    e_VisiblePage->setCurrentIndex(item);
    e_VisiblePage->setCurrentText(QString::number(FPageVisible.PageNo));
    IsUpdateFrame = was;
}

// Takes an index from 0, not a page number. One that is not on the list leaves the visible page as
// it was. PrintClick uses this to let the preview follow the printing.
void TZerf2VCLCustomPrinterFrame::SetPageIndex(int32_t pageIndex) {
    for (const TRPagesToPrint& p : PagesToPrint()) {
        if (p.PageIndex == pageIndex) {
            FPageVisible = p;
            break;
        }
    }
    updateVisiblePageList();
}

// Accepts a typed number. With pages 1, 2, 5 and 5 as MaxPageNum, 2 shows page 2, 9 goes to the
// last page and 3 to the first; text that is no number goes to the first as well. An empty list
// leaves all as it is.
void TZerf2VCLCustomPrinterFrame::ChooseVisiblePageText(const std::u16string& text) {
    const TPagesToPrint& pages = PagesToPrint();
    if (pages.empty())
        return;
    bool ok = false;
    const int number = ToQString(text).trimmed().toInt(&ok);
    const TRPagesToPrint* chosen = nullptr;
    for (const TRPagesToPrint& p : pages)
        if (ok && p.PageNo == number && !chosen)
            chosen = &p;
    // A number that names no listed page: the last page when above the last, else the first.
    if (!chosen)
        chosen = ok && number > FPages.MaxPageNum() ? &pages.back() : &pages.front();
    FPageVisible = *chosen;
    updateVisiblePageList();
    UpdateFrame();
    RepaintViewer(false);
}

TPagesSetup& TZerf2VCLCustomPrinterFrame::BasicPagesSetup() {
    return FViewer->BasicPagesSetup();
}

// Gives the setup of the pages to print, built once and kept until something resets
// FNewPagesSetup; the returned reference lasts no longer than that. An empty setup does not count
// as built, so the next call tries again. With noDataLoad the stored form setups are not read,
// which ResetProfile needs.
TPagesSetup& TZerf2VCLCustomPrinterFrame::NewPagesSetup(bool noDataLoad) {
    if (FNewPagesSetup && FNewPagesSetup->Count() > 0)
        return *FNewPagesSetup;
    std::vector<int32_t> pages;
    // Empty pages get no sheet setup. The viewer counts pages from 1 here, so index 0 is passed as
    // 1.
    for (const TRPagesToPrint& p : PagesToPrint())
        if (!p.EmptyPage)
            pages.push_back(p.PageIndex + 1);
    FNewPagesSetup = FViewer->CreateOrgPagesSetup(pages);
    // The viewer may give no setup; an empty one takes its place so that there is something to
    // return a reference to.
    if (!FNewPagesSetup)
        FNewPagesSetup = std::make_unique<TPagesSetup>();
    LoadFormulPrintSetups(noDataLoad);
    UpdateFieldCorrect();
    return *FNewPagesSetup;
}

// Runs write on each entry of the setup, or just on the one of the visible page. If the visible
// page's entry is not in the setup, nothing is written.
template <class F> void TZerf2VCLCustomPrinterFrame::forEachEntry(bool forAll, F&& write) {
    TPagesSetup& setup = NewPagesSetup(false);
    for (int32_t i = 0; i < setup.Count(); ++i)
        if (forAll || i == FPageVisible.PageSetupIndex)
            write(setup, i);
}

// applySize reads the controls, so the scale is put into them first, as if the user had chosen it.
void TZerf2VCLCustomPrinterFrame::ApplyScaleText(const std::u16string& text) {
    rb_InScale->setChecked(true);
    e_Scale->setCurrentText(ToQString(text));
    applySize();
}

// Turns the chosen size button into a scale and a method for the visible sheet, or for all sheets
// when the box is checked. Outside the scale method the percentage field is emptied, so it does
// not show a number that is not in use.
void TZerf2VCLCustomPrinterFrame::applySize() {
    const bool forAll = cb_SizePageForAll->isChecked();
    if (rb_AutoAdjust->isChecked()) {
        e_Scale->setCurrentText({});
        forEachEntry(forAll, [](TPagesSetup& s, int32_t i) { s.SetPageScaleMethod(i, psm_auto); });
    } else if (rb_OrginalSize->isChecked()) {
        e_Scale->setCurrentText({});
        forEachEntry(forAll, [](TPagesSetup& s, int32_t i) {
            s.SetLargePageScale(i, {100, 100});
            s.SetPageScaleMethod(i, psm_orginal);
        });
    } else if (rb_InScale->isChecked()) {
        if (e_Scale->currentText().trimmed().isEmpty())
            e_Scale->setCurrentText(QStringLiteral("100"));
        bool ok = false;
        // The number is read in the user's locale first and then with a decimal point, so with a
        // Polish locale both "87,5" and "87.5" give 87.5. Text that is no number, zero and
        // negative values become 100.
        double scale = QLocale().toDouble(e_Scale->currentText().trimmed(), &ok);
        if (!ok)
            scale = e_Scale->currentText().trimmed().toDouble(&ok);
        if (!ok || scale <= 0)
            scale = 100;
        forEachEntry(forAll, [scale](TPagesSetup& s, int32_t i) {
            s.SetLargePageScale(i, {scale, scale});
            s.SetPageScaleMethod(i, psm_scale);
        });
    } else if (rb_fitToPages->isChecked()) {
        e_Scale->setCurrentText({});
        const bool proportional = c_proportional->isChecked();
        forEachEntry(forAll, [proportional](TPagesSetup& s, int32_t i) {
            // Fitting has no percentage to keep: the scale gets -2 with kept proportions and -1
            // without, next to the matching method. UpdateFrame tells the two apart by the method.
            s.SetLargePageScale(i, proportional ? TScaleXY{-2, -2} : TScaleXY{-1, -1});
            s.SetPageScaleMethod(i, proportional ? psm_ProportionalJustify : psm_Justify);
        });
    }
    UpdateFrame();
    RepaintViewer(false);
}

// Moves by position on the list, not by page number: on a list of 1, 4, 7 a step of 1 from page 4
// shows 7. At either end it stops without wrapping round, and a visible page that is not listed
// does not move.
void TZerf2VCLCustomPrinterFrame::StepVisiblePage(int32_t step) {
    const TPagesToPrint& pages = PagesToPrint();
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].PageNo != FPageVisible.PageNo || pages[i].PageIndex != FPageVisible.PageIndex)
            continue;
        // Signed arithmetic, so a step of -1 from position 0 gives -1 and is caught below instead
        // of wrapping to a huge size_t.
        const auto next = static_cast<int64_t>(i) + step;
        if (next < 0 || next >= static_cast<int64_t>(pages.size()))
            return;
        FPageVisible = pages[static_cast<size_t>(next)];
        updateVisiblePageList();
        UpdateFrame();
        RepaintViewer(false);
        return;
    }
}

// Handles the events of the viewer, the page list field and the print button that installed this
// filter. Returning true ends the event there; what is not handled goes on to the base class.
bool TZerf2VCLCustomPrinterFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FViewer && event->type() == QEvent::Wheel) {
        // A negative angle means the wheel was turned towards the user, which goes on to the next
        // page.
        StepVisiblePage(static_cast<QWheelEvent*>(event)->angleDelta().y() < 0 ? 1 : -1);
        return true;
    }
    if (watched == FViewer && event->type() == QEvent::MouseButtonDblClick) {
        // The exclusive or flips the maximized bit and leaves the other state bits alone. A frame
        // without an outer window has nothing to maximize.
        if (QWidget* w = window(); w != this)
            w->setWindowState(w->windowState() ^ Qt::WindowMaximized);
        return true;
    }
    if (watched == e_Pages && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (e_Pages->isModified())
                ApplyPagesText(FromQString(e_Pages->text()));
            return true;
        }
    }
    if (watched == b_Print && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Alt+Down opens the menu as it does in a combo box. Going through click() uses the
        // button's own handler, and the test of isEnabled keeps the menu shut while TBusyPrint has
        // the button off.
        if (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier) &&
            b_PrintMenu->isEnabled()) {
            b_PrintMenu->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- layers ----

void TZerf2VCLCustomPrinterFrame::fillLayers() {
    // Collects the layers of the loaded definitions as "symbol=caption" lines, each distinct line
    // once. Row i of cb_Layers belongs to FLayers[i]; applyLayers, SetProfileData and ProfileData
    // rely on that, so the two must be filled together.
    FLayers.clear();
    TZerf2Formuls& set = Formuls()->Formuls();
    for (int32_t d = 0; d < set.DefinitionCount(); ++d) {
        TZerf2FormulDefinition* def = set.Definitions(d);
        if (!def || !def->Graphics())
            continue;
        TZerf2BasicGraphList& attrs = def->Graphics()->AttributesRead();
        for (int32_t a = 0; a < attrs.Count(); ++a) {
            // The attribute list holds other kinds too, and a layer without a symbol could be
            // neither selected nor stored, so both are passed over.
            auto* layer = dynamic_cast<TZerf2Layer*>(attrs.GetItems(a));
            if (!layer || layer->Symbol.empty())
                continue;
            const std::u16string line = layer->Symbol + u"=" + layer->Caption;
            if (std::find(FLayers.begin(), FLayers.end(), line) == FLayers.end())
                FLayers.push_back(line);
        }
    }
    IsUpdateFrame = true;
    cb_Layers->clear();
    for (const std::u16string& line : FLayers) {
        // Cut at the first "=", so a caption may hold one itself: "a=b=c" gives the symbol "a" and
        // the caption "b=c".
        const std::u16string caption = line.substr(line.find(u'=') + 1);
        auto* item = new QListWidgetItem(ToQString(caption), cb_Layers);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    IsUpdateFrame = false;
    // The guard kept the check marks from reaching the viewer one by one, so the result is handed
    // over once here.
    applyLayers();
}

void TZerf2VCLCustomPrinterFrame::applyLayers() {
    // A comma text of the checked symbols (quoted only where a symbol needs it, so that the
    // data layer alone reads "dt", which the preview and the print document look for).
    std::vector<std::u16string> checked;
    for (int i = 0; i < cb_Layers->count() && i < static_cast<int>(FLayers.size()); ++i) {
        if (cb_Layers->item(i)->checkState() == Qt::Unchecked)
            continue;
        const std::u16string& line = FLayers[static_cast<size_t>(i)];
        checked.push_back(line.substr(0, line.find(u'=')));
    }
    const std::u16string symbols = JoinCommaItems(checked);
    // No layer checked: a symbol that names no layer, so nothing is drawn.
    FViewer->VisibleLayersSymbols = symbols.empty() ? u"x" : symbols;
}

void TZerf2VCLCustomPrinterFrame::SetLayerChecked(int32_t item, bool checked) {
    // A row that does not exist is ignored. A real change emits itemChanged, whose handler updates
    // the viewer, so nothing else is done here.
    if (QListWidgetItem* it = cb_Layers->item(item))
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// ---- refresh ----

void TZerf2VCLCustomPrinterFrame::RepaintViewer(bool repaint) {
    // A request for a full repaint stays noted until the refresh runs, so a lighter request that
    // follows does not weaken it.
    if (repaint)
        FRepaintFull = true;
    // A running timer is not started again: the refresh comes 50 ms after the first change of a
    // burst, and steady changes cannot keep putting it off.
    if (!TimerRefresh->isActive())
        TimerRefresh->start();
}

bool TZerf2VCLCustomPrinterFrame::RefreshPending() const {
    return TimerRefresh->isActive();
}

void TZerf2VCLCustomPrinterFrame::TimerRefreshTick() {
    TimerRefresh->stop();
    FViewer->UpdateAndRepaint(FRepaintFull);
    FRepaintFull = false;
    UpdateFieldCorrect();
}

// Refreshes at once and cancels the delayed refresh. Used where waiting will not do, as when the
// preview follows the pages being printed.
void TZerf2VCLCustomPrinterFrame::UpdateAndRepaint(bool repaint) {
    TimerRefresh->stop();
    FViewer->UpdateAndRepaint(repaint);
    UpdateFieldCorrect();
}

// ---- profiles ----

print::TKUVOLIBCustomPrinter& TZerf2VCLCustomPrinterFrame::Printer() {
    return FViewer->Printer();
}

// Puts the printer of the current profile into the viewer. The object is kept when it is the one
// made here and has the right class; otherwise a new one is made. The ID is set in both cases,
// because two profiles of one class may name different printers.
void TZerf2VCLCustomPrinterFrame::usePrinterOfProfile() {
    const TRProfileInfo* p = FProfiles.Current();
    if (!p)
        return;
    if (&Printer() != FPrinterMade || printerClassOf(Printer()) != p->PrinterClass) {
        FPrinterMade = OnNewPrinter(p->PrinterClass);
        FViewer->SetPrinter(FPrinterMade);
    }
    Printer().SetID(p->PrinterID);
}

// Reads the printers again and passes them to the profiles. The combo is filled after that, since
// its items are the resulting profiles. Without OnListPrinters the list and the default name are
// empty.
void TZerf2VCLCustomPrinterFrame::UpdatePrinters() {
    std::vector<std::u16string> printers;
    std::u16string defaultPrinter;
    if (OnListPrinters)
        OnListPrinters(printers, defaultPrinter);
    // FProfiles has a hook of its own, so the frame's is handed on before the call that may need
    // it.
    FProfiles.OnDataTransfer = OnDataTransfer;
    FProfiles.UpdatePrinters(std::move(printers), defaultPrinter);
    usePrinterOfProfile();
    fillProfileCombo();
    RepaintViewer(false);
}

// Each item carries the profile's index as data, which the combo's handler and
// selectProfileInCombo use to get from item to profile and back.
void TZerf2VCLCustomPrinterFrame::fillProfileCombo() {
    const bool was = IsUpdateFrame;
    IsUpdateFrame = true;
    c_Printers->clear();
    for (int32_t i = 0; i < FProfiles.Count(); ++i)
        c_Printers->addItem(ToQString(FProfiles.Profiles[static_cast<size_t>(i)].Name), i);
    IsUpdateFrame = was;
    selectProfileInCombo();
}

void TZerf2VCLCustomPrinterFrame::selectProfileInCombo() {
    const bool was = IsUpdateFrame;
    IsUpdateFrame = true;
    c_Printers->setCurrentIndex(c_Printers->findData(FProfiles.ProfileIndex));
    IsUpdateFrame = was;
}

// An ID that no profile has leaves the current profile in place.
void TZerf2VCLCustomPrinterFrame::SetProfileID(std::u16string_view id) {
    for (int32_t i = 0; i < FProfiles.Count(); ++i)
        if (FProfiles.Profiles[static_cast<size_t>(i)].ID == id)
            return SetProfileIndex(i);
}

void TZerf2VCLCustomPrinterFrame::SetProfileIndex(int32_t index) {
    // The work below is done only when FProfiles accepts the new index. The stored settings belong
    // to a profile, so the page lists and both setups of the old one are cleared before anything
    // is read.
    if (FProfiles.SetProfileIndex(index)) {
        try {
            FPages.ClearPagesToPrint();
            FNewPagesSetup.reset();
            for (TFormulPagesInfo& f : FPages.Formuls)
                f.PagesToPrint = {};
            FViewer->ClearBasicPagesSetup();
            // The printer comes before the profile data, because SetProfileData compares the
            // stored printer and driver with it. NewPagesSetup comes after, as it reads the form
            // setups under the new profile's ID.
            usePrinterOfProfile();
            LoadProfileData();
            FPages.ArrangeOrderPages(false);
            NewPagesSetup(false);
            keepVisiblePageInRange();
        } catch (const std::exception&) {
            // A profile that does not switch cleanly keeps what was set so far.
        }
    }
    // Runs even if the switch was refused, so that the combo returns to the profile really in use.
    selectProfileInCombo();
}

// Reads the stored settings of the current profile, but not twice in a row for the same ID, so
// changes made in the window are not overwritten. Clearing FLastLoadProfileID forces a new read.
void TZerf2VCLCustomPrinterFrame::LoadProfileData() {
    const std::u16string id = FProfiles.ProfileID();
    if (!OnDataTransfer || id.empty() || id == FLastLoadProfileID)
        return;
    SetProfileData(LoadStored(OnDataTransfer, id, dtt_PrinterProfile));
    FLastLoadProfileID = id;
}

// Spreads one stored profile over the settings, the viewer, the page list, the layers and the
// printer. ResetProfile passes empty data to drop the settings in use.
void TZerf2VCLCustomPrinterFrame::SetProfileData(std::string_view data) {
    const TStoredProfile stored = ReadProfileData(data);
    FSettings = stored.Settings;
    FViewer->SetDualPagesMode(FSettings.DualPageMode);
    FPages.DualPageMode = FSettings.DualPageMode;
    FPages.OddFirstPrint = FSettings.OddFirstPrint;
    FPages.EvenInReverseOrderPrint = FSettings.EvenInReverseOrderPrint;
    FPages.StopAllPages = FSettings.StopAllPages;
    // The flags above decide which pages are listed and in what order, so the list and the setup
    // made with the old flags go.
    FPages.ClearPagesToPrint();
    FNewPagesSetup.reset();
    IsUpdateFrame = true;
    for (int i = 0; i < cb_Layers->count() && i < static_cast<int>(FLayers.size()); ++i) {
        const std::u16string& line = FLayers[static_cast<size_t>(i)];
        const std::u16string symbol = line.substr(0, line.find(u'='));
        // A profile without a layer list shows every layer. Once it has one, a layer missing from
        // it is hidden: with just "dt" stored as on, a layer "a" comes up unchecked.
        bool visible = FSettings.Layers.empty();
        for (const auto& [s, on] : FSettings.Layers)
            if (s == symbol)
                visible = on;
        cb_Layers->item(i)->setCheckState(visible ? Qt::Checked : Qt::Unchecked);
    }
    IsUpdateFrame = false;
    applyLayers();
    if (!stored.HasLines)
        return;
    // The stored printer data only for the same printer with the same driver.
    print::TKUVOLIBCustomPrinter& printer = Printer();
    if (printer.GetID() != stored.PrinterID)
        printer.SetID(stored.PrinterID);
    // The ID is read back because the printer may not have taken it. A different driver also ends
    // the method here, before foreign printer data could be applied.
    if (printer.GetID() != stored.PrinterID || printer.DriverID() != stored.DriverID)
        return;
    if (stored.HasPrinterData)
        printer.SetPrinterData(stored.PrinterData);
}

// Gathers what is to be stored. Clicks on the layers go to the viewer and not to FSettings, so a
// copy takes the layers from the check boxes and the page mode from the viewer.
std::string TZerf2VCLCustomPrinterFrame::ProfileData() {
    TProfileSettings s = FSettings;
    s.DualPageMode = DualPageMode();
    s.Layers.clear();
    for (int i = 0; i < cb_Layers->count() && i < static_cast<int>(FLayers.size()); ++i) {
        const std::u16string& line = FLayers[static_cast<size_t>(i)];
        s.Layers.emplace_back(line.substr(0, line.find(u'=')),
                              cb_Layers->item(i)->checkState() != Qt::Unchecked);
    }
    print::TKUVOLIBCustomPrinter& printer = Printer();
    return WriteProfileData(s, printer.GetID(), printer.DriverID(), printer.GetPrinterData());
}

// Stores the settings under the profile's ID and then the list of profiles. Without a storage hook
// or a profile ID nothing is written.
void TZerf2VCLCustomPrinterFrame::SaveProfile() {
    const std::u16string id = FProfiles.ProfileID();
    if (!OnDataTransfer || id.empty())
        return;
    FProfiles.OnDataTransfer = OnDataTransfer;
    SaveStored(OnDataTransfer, id, dtt_PrinterProfile, ProfileData());
    FProfiles.SaveProfileList();
}

// The symbols of the loaded definitions, each once and in document order: documents A, B, A give
// A, B. A document without a definition adds nothing.
std::vector<std::u16string> TZerf2VCLCustomPrinterFrame::formulSymbols() const {
    std::vector<std::u16string> symbols;
    if (!Formuls())
        return symbols;
    TZerf2Formuls& set = Formuls()->Formuls();
    for (int32_t d = 0; d < set.DocumentCount(); ++d)
        if (TZerf2FormulDefinition* def = set.Documents(d)->Definition())
            if (std::find(symbols.begin(), symbols.end(), def->Symbol) == symbols.end())
                symbols.push_back(def->Symbol);
    return symbols;
}

namespace {

// Decimal digits and the minus sign are ASCII, so widening char by char gives the right text.
std::u16string numberKey(int32_t n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

// The indexes of a document's sheets in the setup, in order. The position in this list, counted
// from 1, is the key a sheet is stored under, so saving and loading must both use this function.
std::vector<int32_t> entriesOf(TPagesSetup& setup, TZerf2FormulData& doc) {
    std::vector<int32_t> entries;
    for (int32_t i = 0; i < setup.Count(); ++i)
        if (setup.FormulDataID(i) == doc.DocID())
            entries.push_back(i);
    return entries;
}

} // namespace

// Stores the sheets of the forms under a key made of the profile, the page mode and the form's
// symbol. With one document chosen only that one is considered, otherwise the whole set.
void TZerf2VCLCustomPrinterFrame::SaveFormulPrintSetups() {
    if (!OnDataTransfer || !Formuls())
        return;
    TZerf2Formuls& set = Formuls()->Formuls();
    TPagesSetup& basic = BasicPagesSetup();
    const bool dual = DualPageMode();
    std::vector<std::u16string> stored;
    for (int32_t d = 0; d < set.DocumentCount(); ++d) {
        if (FormulDataIndex() >= 0 && d != FormulDataIndex())
            continue;
        TZerf2FormulData* doc = set.Documents(d);
        TZerf2FormulDefinition* def = doc->Definition();
        if (!def)
            continue;
        const std::u16string id = FormulSetupDataID(FProfiles.ProfileID(), dual, def->Symbol);
        // Two documents of the same form share one key, so after the first is stored the others
        // are skipped and do not overwrite it.
        if (std::find(stored.begin(), stored.end(), id) != stored.end())
            continue;
        const std::vector<int32_t> entries = entriesOf(basic, *doc);
        bool changed = false;
        for (int32_t e : entries)
            changed = changed || basic.LargePage(e)->LastModified();
        // With all documents in view, unchanged ones are left alone. A document chosen by its tab
        // is written even if none of its sheets changed, as its page list may have.
        if (!changed && FormulDataIndex() < 0)
            continue;
        TKeyValueLines lines = {{u"FS", def->Symbol}, {u"FV", def->Version}};
        for (size_t k = 0; k < entries.size(); ++k) {
            lines.emplace_back(numberKey(static_cast<int32_t>(k) + 1),
                               basic.PagesSetupData(entries[k]));
            // The sheet now equals what is stored, so its flags say loaded and not changed, which
            // TabMark reports as 1.
            basic.LargePage(entries[k])->ClearLastModified();
            basic.LargePage(entries[k])->IsDataLoaded = true;
        }
        TFormulPagesInfo& pages = FPages.Formuls[static_cast<size_t>(d)];
        const std::u16string& text = pages.PagesToPrint[dual ? 1 : 0];
        // The page list goes in after the first sheet, giving FS, FV, 1, PTP, 2 and so on. With no
        // sheets there are two lines and it goes to the end; the minimum keeps the position inside
        // the list.
        if (!text.empty())
            lines.insert(lines.begin() + std::min<size_t>(3, lines.size()), {u"PTP", text});
        // The text just stored becomes the one TabMark compares with.
        pages.PagesToPrintOld[dual ? 1 : 0] = text;
        SaveStored(OnDataTransfer, id, dtt_FormulPrintSetup, KeyValueLinesToHex(lines));
        stored.push_back(id);
    }
}

void TZerf2VCLCustomPrinterFrame::keepPrintedPositions(TPagesSetup& setup, int32_t entry,
                                                       TZerf2FormulDefinition& def) {
    // A stored page keeps the place it printed at while its base place follows the
    // definition's margins as they are now.
    TZerf2FormulDesign* graphics = def.Graphics();
    if (!graphics)
        return;
    const bool dual = DualPageMode();
    const bool firstHasPage = setup.SmallPage(entry, 0).PageDefID != 0;
    for (int32_t j = 0; j < setup.PageCount(entry); ++j) {
        const TRPageSetup small = setup.SmallPage(entry, j);
        auto* page =
            small.PageDefID
                ? dynamic_cast<TZerf2PageDefinition*>(graphics->Pages().ItemByID(small.PageDefID))
                : nullptr;
        // A place without a page, or with a page the definition no longer has, keeps its position
        // as it was read.
        if (!page)
            continue;
        // The printed place is base plus correction, and this sum is kept: a base of 1000 with a
        // correction of 200 prints at 1200, so when the margin is now 700 the correction becomes
        // 500.
        const TPoint printed{small.PagePos.X + small.PagePosCorrect.X,
                             small.PagePos.Y + small.PagePosCorrect.Y};
        const TRect& dualMargins = page->DefaultPrintMarginsForDualMode;
        const TRect& margins = page->DefaultPrintMargins;
        TPoint base{(dual ? dualMargins : margins).Left, (dual ? dualMargins : margins).Top};
        // When the first place of the sheet is empty, the second page gets the difference between
        // the two margins as its base: 1500 for two-page mode and 500 for the normal one give
        // 1000.
        if (dual && j > 0 && !firstHasPage)
            base = {dualMargins.Left - margins.Left, dualMargins.Top - margins.Top};
        setup.SetPagePos(entry, j, base);
        setup.SetPagePosCorrect(entry, j, {printed.X - base.X, printed.Y - base.Y});
    }
}

// Fills the basic setup with the stored sheets. IsDataLoaded marks a sheet as done, so a later
// call neither reads it again nor overwrites changes made since. With noDataLoad each form is
// treated as having nothing stored.
void TZerf2VCLCustomPrinterFrame::LoadFormulPrintSetups(bool noDataLoad) {
    if (!OnDataTransfer || !Formuls())
        return;
    TZerf2Formuls& set = Formuls()->Formuls();
    TPagesSetup& basic = BasicPagesSetup();
    const bool dual = DualPageMode();
    std::vector<std::u16string> done;
    for (int32_t d = 0; d < set.DocumentCount(); ++d) {
        TZerf2FormulData* doc = set.Documents(d);
        TZerf2FormulDefinition* def = doc->Definition();
        if (!def)
            continue;
        const std::u16string id = FormulSetupDataID(FProfiles.ProfileID(), dual, def->Symbol);
        const std::vector<int32_t> entries = entriesOf(basic, *doc);
        // all_of is true for an empty list, so a document without sheets is passed over here as
        // well.
        const bool allLoaded = std::all_of(entries.begin(), entries.end(), [&](int32_t e) {
            return basic.LargePage(e)->IsDataLoaded;
        });
        if (allLoaded || std::find(done.begin(), done.end(), id) != done.end())
            continue;
        done.push_back(id);
        const std::string data =
            noDataLoad ? std::string() : LoadStored(OnDataTransfer, id, dtt_FormulPrintSetup);
        if (data.empty())
            continue;
        const TKeyValueLines lines = HexToKeyValueLines(data);
        std::u16string text;
        FindKeyValue(lines, u"PTP", text);
        TFormulPagesInfo& pages = FPages.Formuls[static_cast<size_t>(d)];
        // The text goes into both fields, so a list just loaded does not look like a change in
        // TabMark.
        pages.PagesToPrint[dual ? 1 : 0] = text;
        pages.PagesToPrintOld[dual ? 1 : 0] = text;
        for (size_t k = 0; k < entries.size(); ++k) {
            TRLargePages* sheet = basic.LargePage(entries[k]);
            std::u16string value;
            if (sheet->IsDataLoaded ||
                !FindKeyValue(lines, numberKey(static_cast<int32_t>(k) + 1), value))
                continue;
            std::u16string message;
            // A line that cannot be read is noted and logged and the remaining sheets still load.
            // The sheet counts as loaded all the same, so it is not tried again at the next
            // rebuild.
            if (!basic.SetPagesSetupData(entries[k], value, &message)) {
                FErrors.push_back(message);
                AppendAppLogLine(message);
            }
            keepPrintedPositions(basic, entries[k], *def);
            // Cleared after the positions are written, so that loading does not count as a change
            // by the user.
            sheet->ClearLastModified();
            sheet->IsDataLoaded = true;
        }
    }
}

// Makes or edits a user profile. The editor works on the simple profiles, one for each printer
// that can be chosen, and returns a name and an index into that list. A cancelled dialog or an
// index outside the list changes nothing.
void TZerf2VCLCustomPrinterFrame::CreateProfileEditor(bool newProfile) {
    if (!newProfile && !FProfiles.CanEdit(FProfiles.ProfileIndex))
        return;
    std::vector<const TRProfileInfo*> printers;
    for (const TRProfileInfo& p : FProfiles.Profiles)
        if (p.Simple)
            printers.push_back(&p);
    int32_t item = -1;
    const TRProfileInfo* current = FProfiles.Current();
    // A new profile never preselects the PDF entry; an edited one takes its own printer.
    for (size_t i = newProfile ? 1 : 0; current && i < printers.size(); ++i)
        if (printers[i]->PrinterID == current->PrinterID && item < 0)
            item = static_cast<int32_t>(i);
    std::u16string name;
    if (newProfile)
        name = FProfiles.ProposeNewProfileName(item >= 0 ? printers[static_cast<size_t>(item)]->Name
                                                         : std::u16string());
    else
        name = current->Name;
    if (!OnExecProfileEditor || !OnExecProfileEditor(name, item, printers, newProfile))
        return;
    if (item < 0 || item >= static_cast<int32_t>(printers.size()))
        return;
    // Copied because the list holds pointers into FProfiles.Profiles, and the calls below change
    // the profiles.
    const TRProfileInfo printer = *printers[static_cast<size_t>(item)];
    if (newProfile)
        FProfiles.AddUserProfile(name, printer);
    else
        FProfiles.EditCurrentProfile(name, printer);
    // The printer is put in place first, since SaveProfile stores its ID, driver and data.
    // UpdatePrinters then refills the combo, which shows the new name.
    usePrinterOfProfile();
    SaveProfile();
    UpdatePrinters();
    UpdateFrame();
}

// Passes the copies set in the window to the printer before its dialog opens and takes them back
// afterwards, so both show the same numbers. Cancelling the dialog leaves the profile and the
// settings unsaved.
void TZerf2VCLCustomPrinterFrame::PrinterSetupClick() {
    print::TKUVOLIBCustomPrinter& printer = Printer();
    printer.SetCopies(e_CopiesCount->value());
    printer.SetCollate(c_Collate->isChecked());
    if (!OnPrinterSetupDialog || !OnPrinterSetupDialog(printer))
        return;
    const TRProfileInfo* p = FProfiles.Current();
    // A printer's own profile has the same ID as its printer, so different IDs mean a user
    // profile. When the printer's own profile is in use, choosing another printer switches to that
    // printer's profile.
    if (p && p->ID != p->PrinterID) {
        // A user profile keeps its name and takes the printer now chosen.
        FProfiles.Profiles[static_cast<size_t>(FProfiles.ProfileIndex)].PrinterID = printer.GetID();
    } else if (p && printer.GetID() != p->ID) {
        const std::u16string id = printer.GetID();
        FLastLoadProfileID = id; // the printer's own settings stay as the dialog left them
        SetProfileID(id);
    }
    selectProfileInCombo();
    FSettings.CopiesNum = Printer().GetCopies();
    FSettings.CopiesCollate = Printer().GetCollate();
    UpdateFrame();
    RepaintViewer(false);
    SaveProfile();
}

void TZerf2VCLCustomPrinterFrame::DeleteProfile(int32_t index) {
    FProfiles.OnDataTransfer = OnDataTransfer;
    if (!FProfiles.DeleteProfile(index, formulSymbols()))
        return;
    usePrinterOfProfile();
    // Makes LoadProfileData read the settings again even if the current profile has the ID that
    // was loaded last.
    FLastLoadProfileID.clear();
    LoadProfileData();
    SaveProfile();
    UpdatePrinters();
    UpdateFrame();
}

// Returns the current profile and the loaded forms to their defaults in both page modes. The
// one-page mode comes second, so the window ends in it.
void TZerf2VCLCustomPrinterFrame::ResetProfile() {
    FProfiles.OnDataTransfer = OnDataTransfer;
    for (bool dual : {true, false}) {
        FViewer->SetDualPagesMode(dual);
        FViewer->ClearBasicPagesSetup();
        FPages.ClearPagesToPrint();
        FNewPagesSetup.reset();
        SetProfileData({});
        // SetProfileData has just set the mode from the empty profile, so the mode of this pass is
        // set again before SaveProfile and the rebuilding of the setup.
        FViewer->SetDualPagesMode(dual);
        FPages.DualPageMode = dual;
        FSettings.DualPageMode = dual;
        SaveProfile();
        for (TFormulPagesInfo& f : FPages.Formuls)
            f.PagesToPrint[dual ? 1 : 0].clear();
        FPages.ClearPagesToPrint();
        // True keeps the stored form setups from being read back; they are still there at this
        // point and are deleted after the loop.
        NewPagesSetup(true);
    }
    FProfiles.DeleteFormulSetups(formulSymbols());
    FPages.ArrangeOrderPages(true);
    keepVisiblePageInRange();
    UpdateFrame();
    RepaintViewer(true);
}

// ---- the state shown ----

void TZerf2VCLCustomPrinterFrame::ShowDuoPagePanel(bool open) {
    // The button's text names what the next click does: hide an open panel or open a hidden one.
    p_DuoPageParams->setVisible(open);
    b_DuoPageMarg->setText(open ? QStringLiteral("<< schowaj") : QStringLiteral("strona obok ->"));
}

// Brings the controls in line with the printer, the pages setup, FPages and FSettings. Setting a
// control emits signals, so the guard stays up until the end and is lowered on every way out; a
// call made meanwhile returns at once. In a few cases it also corrects the state, as for a printer
// that cannot do what is set.
void TZerf2VCLCustomPrinterFrame::UpdateFrame() {
    if (IsUpdateFrame)
        return;
    IsUpdateFrame = true;
    auto release = ScopeGuard([this] { IsUpdateFrame = false; });

    TZerf2VCLFormuls* formuls = Formuls();
    tc_Document->setVisible(formuls && formuls->Formuls().DocumentCount() > 0);
    m_EditProfile->setEnabled(FProfiles.CanEdit(FProfiles.ProfileIndex));
    print::TKUVOLIBCustomPrinter& printer = Printer();
    const bool landscape = printer.GetOrientation() == print::poLandscape;
    r_Landscape->setChecked(landscape);
    r_Portrait->setChecked(!landscape);
    TZerf2FormulData* shown = FormulData();
    // With all documents in view the first tab is selected, otherwise the tab that holds the shown
    // document.
    for (int tab = 0; tab < tc_Document->count(); ++tab)
        if (tc_Document->tabData(tab).value<void*>() == shown ||
            (FormulDataIndex() < 0 && tab == 0))
            tc_Document->setCurrentIndex(tab);

    TPagesSetup& setup = NewPagesSetup(false);
    const int32_t entry = FPageVisible.PageSetupIndex;
    // Without an entry for the visible page, the size, angle and shift controls keep what they
    // showed.
    if (setup.LargePage(entry)) {
        switch (setup.PageScaleMethod(entry)) {
        case psm_auto:
            rb_AutoAdjust->setChecked(true);
            break;
        case psm_orginal:
            rb_OrginalSize->setChecked(true);
            break;
        case psm_scale:
            rb_InScale->setChecked(true);
            // Written in the user's locale, which is the form applySize tries first when it reads
            // the field.
            e_Scale->setCurrentText(QLocale().toString(setup.LargePageScale(entry).scaleX));
            break;
        case psm_Justify:
        case psm_ProportionalJustify:
            rb_fitToPages->setChecked(true);
            c_proportional->setChecked(setup.PageScaleMethod(entry) == psm_ProportionalJustify);
            e_Scale->setCurrentText({});
            break;
        }
        c_proportional->setEnabled(rb_fitToPages->isChecked());
        const int32_t angle = setup.LargePageAngle(entry);
        // The list has just these four angles, 1800 being item 2. Another angle leaves the list
        // unchanged rather than showing a wrong one.
        if (angle == 0 || angle == 900 || angle == 1800 || angle == 2700)
            cb_PageAngle->setCurrentIndex(angle / 900);
        const TPoint shift = setup.SmallPage(entry, 0).PagePosCorrect;
        // The fields hold whole millimetres, so a stored 250 shows as 2. The setup keeps its exact
        // value until the user changes the field.
        e_MoveHorz->setValue(shift.X / 100);
        e_MoveVert->setValue(shift.Y / 100);
        if (DualPageMode()) {
            const TPoint second = setup.SmallPage(entry, 1).PagePosCorrect;
            e_MoveHorzDuoPage->setValue(second.X / 100);
            e_MoveVertDuoPage->setValue(second.Y / 100);
        }
    }
    // Text the user is still typing is left alone. If the field has been emptied, the current page
    // list is put back.
    if (!(e_Pages->hasFocus() && e_Pages->isModified() && !e_Pages->text().trimmed().isEmpty())) {
        e_Pages->setText(ToQString(FPages.PagesText()));
        e_Pages->setModified(false);
    }
    m_PDFAutoLaunch->setChecked(FSettings.PDFAutoLaunch);
    m_PDFOpenFolder->setChecked(FSettings.PDFOpenFolder);
    const bool dual = DualPageMode();
    c_DualModePage->setChecked(dual);
    b_DuoPageMarg->setEnabled(dual);
    if (!dual && p_DuoPageParams->isVisibleTo(this))
        ShowDuoPagePanel(false);
    c_OddFirst->setEnabled(!dual);
    c_EvenInReverseOrder->setEnabled(!dual);
    c_DocsSeparate->setChecked(FSettings.FormulsSeparate);
    const TOrderBoxStates states = FPages.OrderBoxStates();
    const std::pair<QCheckBox*, TOrderBoxState> boxes[] = {
        {c_OddFirst, states.OddFirst},
        {c_EvenInReverseOrder, states.EvenInReverseOrder},
        {c_StopPages, states.StopAllPages},
    };
    for (auto [box, state] : boxes) {
        // Three states are allowed only while the box is grayed; otherwise a click simply switches
        // between on and off.
        box->setTristate(state == TOrderBoxState::Grayed);
        box->setCheckState(state == TOrderBoxState::Checked  ? Qt::Checked
                           : state == TOrderBoxState::Grayed ? Qt::PartiallyChecked
                                                             : Qt::Unchecked);
    }

    const TPagesToPrint& pages = PagesToPrint();
    // The page counts as printed when an entry with its number is not empty. With an empty list
    // the viewer stays visible and no message is shown.
    const bool printed = std::any_of(pages.begin(), pages.end(), [&](const TRPagesToPrint& p) {
        return p.PageNo == FPageVisible.PageNo && !p.EmptyPage;
    });
    FViewer->setVisible(printed || pages.empty());
    l_Info1->setVisible(!FViewer->isVisibleTo(this));
    // isVisibleTo is used because plain isVisible would be false as long as the window has not
    // been shown.
    if (l_Info1->isVisibleTo(this))
        l_Info1->setText(QStringLiteral("Strona %1 nie jest wymieniona\nw stronach do druku.")
                             .arg(FPageVisible.PageNo));
    updateDefaultPrintAction();
    drawTabMarks();

    const uint8_t caps = printer.GetCapabilities();
    r_Landscape->setEnabled(caps & print::pcOrientation);
    // A printer without a choice of orientation is set back to portrait, so that it does not keep
    // a landscape left from earlier settings.
    if (!(caps & print::pcOrientation) && landscape) {
        r_Portrait->setChecked(true);
        printer.SetOrientation(print::poPortrait);
    }
    const bool copies = caps & print::pcCopies;
    // Without support for copies the number goes back to 1 in FSettings as well, so what is shown
    // and what is stored agree.
    if (!copies)
        FSettings.CopiesNum = 1;
    e_CopiesCount->setValue(FSettings.CopiesNum);
    e_CopiesCount->setEnabled(copies);
    l_CopiesCount->setEnabled(copies);
    c_Collate->setChecked(FSettings.CopiesCollate);
    // Sorting needs both a printer that can do it and more than one copy.
    c_Collate->setEnabled((caps & print::pcCollation) && FSettings.CopiesNum > 1);
    updateCorrectionMenus();
}

void TZerf2VCLCustomPrinterFrame::SetDefaultPrintAction(TDefaultPrintAction action) {
    if (action == FDefaultPrintAction)
        return;
    FDefaultPrintAction = action;
    updateDefaultPrintAction();
}

void TZerf2VCLCustomPrinterFrame::updateDefaultPrintAction() {
    // The captions and the menu items are indexed by the action's value, so their order has to
    // follow TDefaultPrintAction. A value past the last action is turned away before it is used as
    // an index.
    static const char* const captions[] = {"Wykonaj..", "Twórz PDF", "Wyślij PDF"};
    QAction* const items[] = {m_Print, m_SaveToPDF, m_SendMailPDF};
    if (FDefaultPrintAction > dpa_CreatePDFAndEmail)
        return;
    b_Print->setText(QString::fromUtf8(captions[FDefaultPrintAction]));
    for (int i = 0; i < 3; ++i) {
        QFont font = items[i]->font();
        font.setBold(i == FDefaultPrintAction);
        items[i]->setFont(font);
    }
    PrintMenu->setDefaultAction(items[FDefaultPrintAction]);
}

// Opening the file and showing its folder exclude each other. Turning one on turns the other off,
// but both may be off.
void TZerf2VCLCustomPrinterFrame::SetPDFAutoLaunch(bool on) {
    FSettings.PDFAutoLaunch = on;
    if (on)
        FSettings.PDFOpenFolder = false;
    UpdateFrame();
}

void TZerf2VCLCustomPrinterFrame::SetPDFOpenFolder(bool on) {
    FSettings.PDFOpenFolder = on;
    if (on)
        FSettings.PDFAutoLaunch = false;
    UpdateFrame();
}

// ---- actions ----

void TZerf2VCLCustomPrinterFrame::ApplySettings() {
    // The profile and the form setups are stored before OnApply is called, so the host finds them
    // in place. The tab marks are drawn afterwards because saving resets the change flags.
    SaveProfile();
    SaveFormulPrintSetups();
    if (OnApply)
        OnApply();
    drawTabMarks();
}

void TZerf2VCLCustomPrinterFrame::closeParent() {
    // A frame that is itself the top window is left open; only a window around it is closed.
    if (QWidget* w = window(); w && w != this)
        w->close();
}

bool TZerf2VCLCustomPrinterFrame::ExecuteDefaultAction() {
    switch (FDefaultPrintAction) {
    case dpa_CreatePDF:
        return SaveToPDFClick(false);
    case dpa_CreatePDFAndEmail:
        return SaveToPDFClick(true);
    default:
        return PrintClick();
    }
}

namespace {

// Buttons off and the busy cursor while a document is made; back on every way out.
class TBusyPrint {
public:
    TBusyPrint(QWidget* a, QWidget* b) : FA(a), FB(b) {
        FA->setEnabled(false);
        FB->setEnabled(false);
        // Qt keeps override cursors on a stack, so the destructor's single restore undoes exactly
        // this call.
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TBusyPrint() {
        QApplication::restoreOverrideCursor();
        FA->setEnabled(true);
        FB->setEnabled(true);
    }
    // A copy would restore the cursor and enable the buttons a second time, so copying is ruled
    // out.
    TBusyPrint(const TBusyPrint&) = delete;
    TBusyPrint& operator=(const TBusyPrint&) = delete;

private:
    QWidget* FA;
    QWidget* FB;
};

} // namespace

// Prints to the profile's printer and closes the window on success; a failure leaves it open and
// returns false. A printer that is already at work is not started again.
bool TZerf2VCLCustomPrinterFrame::PrintClick() {
    FIsCancel = false;
    if (Printer().Printing())
        return false;
    // The PDF printer makes a file: where it goes is asked, and told, as "Twórz PDF" does.
    if (dynamic_cast<print::TKUVOLIBPDFPrinter*>(&Printer()))
        return SaveToPDFClick(false);
    // Saves before printing, so the settings used for this printout are stored even if it fails.
    ApplySettings();
    TBusyPrint busy(b_Print, b_PrintMenu);
    TZerf2VCLCustomPrintDocument document;
    document.SetPrinter(&Printer());
    document.Formuls = Formuls();
    document.DualPagesMode = DualPageMode();
    // Drops the cached setup, so the document gets one built afresh from the current page list.
    FNewPagesSetup.reset();
    document.SetPagesSetup(NewPagesSetup(false));
    document.PagesToPrint = PagesToPrint();
    document.Copies = e_CopiesCount->value();
    document.Collate = c_Collate->isChecked();
    document.VisibleLayersSymbols = FViewer->VisibleLayersSymbols;
    // Lets the preview follow the printing. The refresh is immediate because the delayed one needs
    // the event loop, which this handler has not gone back to.
    document.OnStopBeforePrintPage = [this](const TRPagesToPrint& page, bool&) {
        SetPageIndex(page.PageIndex);
        UpdateFrame();
        UpdateAndRepaint(false);
    };
    document.FormulsSeparate = FSettings.FormulsSeparate;
    document.Title = PrintTitle;
    if (!document.PrintPagesToPrinter())
        return false;
    closeParent();
    return true;
}

// Proposes a name made from the printer's PDF folder and the current time, and returns the full
// path chosen, or an empty string when the user cancels.
std::u16string TZerf2VCLCustomPrinterFrame::AskPDFFileName(print::TKUVOLIBPDFPrinter& printer) {
    const std::tm t = Clock();
    FileDialogRequest request;
    request.caption = u"Ustal nazwę tworzonego pliku PDF";
    request.filter = u"Plik PDF|*.pdf|Wszystkie pliki|*.*";
    request.defaultExt = u"PDF";
    // The C fields are turned into calendar numbers here: 1900 is added to the year, and tm_mon 0
    // becomes month 1.
    request.fileName = ProposedPDFFileName(printer.Config().FolderPDF, t.tm_year + 1900,
                                           t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min);
    const std::optional<std::u16string> chosen = uiServices().saveFile(request);
    if (!chosen || chosen->empty())
        return {};
    const QFileInfo info(ToQString(*chosen));
    // A name without a full path is taken relative to the current directory.
    return FromQString(info.isAbsolute() ? info.filePath() : info.absoluteFilePath());
}

// Makes the PDF on the given printer. There are three ways: for mail, into PDFDir without asking,
// or under a name asked from the user. The settings are written straight into the printer's
// configuration, so a caller that keeps the printer must put them back. own is true when it is the
// frame's printer and false for one made for this file alone.
bool TZerf2VCLCustomPrinterFrame::runPdf(print::TKUVOLIBPDFPrinter& pdf, bool mail, bool own) {
    print::TPDFPrinterConfig& c = pdf.Config();
    // A name the user chose: where the file went is told once it is written.
    const bool asked = !mail && PDFDir.empty();
    if (mail) {
        c.SendEmail = true;
        // The mail way turns off opening the file and its folder, whatever the user's PDF options
        // say.
        c.AutoLaunch = false;
        c.OpenFolderAfterSave = false;
    } else {
        if (!PDFDir.empty()) {
            c.AutoLaunch = false;
            c.OpenFolderAfterSave = false;
            c.TempFolderPDF = false;
            c.FolderPDF = PDFDir;
        } else {
            const std::u16string name = AskPDFFileName(pdf);
            // An empty name means the user cancelled, so no document is made and the window stays
            // open.
            if (name.empty())
                return false;
            pdf.SetPDFFileName(name);
            c.AutoLaunch = FSettings.PDFAutoLaunch;
            c.OpenFolderAfterSave = FSettings.PDFOpenFolder;
        }
        c.SendEmail = false;
    }
    TZerf2VCLCustomPrintDocument document;
    document.SetPrinter(&pdf);
    document.Formuls = Formuls();
    document.DualPagesMode = DualPageMode();
    if (own)
        FNewPagesSetup.reset();
    document.SetPagesSetup(NewPagesSetup(false));
    document.PagesToPrint = PagesToPrint();
    document.VisibleLayersSymbols = FViewer->VisibleLayersSymbols;
    // Copies, sorting and separated forms are passed on only for the frame's own printer; for the
    // separate PDF printer the document keeps its own defaults.
    if (own) {
        document.Copies = e_CopiesCount->value();
        document.Collate = c_Collate->isChecked();
        document.FormulsSeparate = FSettings.FormulsSeparate;
    }
    if (!document.PrintPagesToPrinter())
        return false;
    // Told only when the user was asked for a name and the printer reports a file; the mail and
    // PDFDir ways end without a message.
    if (asked && !pdf.LastFileName().empty())
        uiServices().message(u"Tworzenie pliku PDF", u"Plik PDF zapisano:\n" + pdf.LastFileName());
    return true;
}

// Makes a PDF whatever printer the profile has: a PDF printer is used itself, and for a paper
// printer a separate PDF printer is made for this one job. The result says whether the document
// was made, and only then is the window closed.
bool TZerf2VCLCustomPrinterFrame::SaveToPDFClick(bool mail) {
    FIsCancel = false;
    // If the folder cannot be made, PDFDir is emptied, and runPdf then asks for a file name
    // instead.
    if (!PDFDir.empty() && !QDir().mkpath(ToQString(PDFDir)))
        PDFDir.clear();
    bool made = false;
    if (auto* pdf = dynamic_cast<print::TKUVOLIBPDFPrinter*>(&Printer())) {
        if (pdf->Printing())
            return false;
        // Saved before runPdf changes the configuration, so the settings for this one file do not
        // end up in the profile.
        SaveProfile();
        SaveFormulPrintSetups();
        TBusyPrint busy(b_Print, b_PrintMenu);
        const print::TPDFPrinterConfig kept = pdf->Config();
        const std::u16string keptName = pdf->GetPDFFileName();
        {
            // Puts back the configuration and file name that runPdf overwrites, also when it fails
            // or throws. The inner block makes this happen before the window closes.
            auto restore = ScopeGuard([&] {
                pdf->Config() = kept;
                pdf->SetPDFFileName(keptName);
            });
            made = runPdf(*pdf, mail, true);
        }
    } else {
        TBusyPrint busy(b_Print, b_PrintMenu);
        SaveProfile();
        SaveFormulPrintSetups();
        auto* own = new print::TKUVOLIBPDFPrinter;
        // The frame holds its own reference while the printer is in use, and the guard gives it
        // back on every way out of this branch.
        own->AddRef();
        auto release = ScopeGuard([own] { own->ReleaseRef(); });
        if (OnDataTransfer) {
            // The separate printer starts from the settings stored under its ID and driver, joined
            // by "_". If nothing is stored, it keeps the settings it was made with.
            const std::string data = LoadStored(
                OnDataTransfer, own->GetID() + u"_" + own->DriverID(), dtt_PrinterProfile);
            if (!data.empty())
                own->SetPrinterData(data);
        }
        own->SetSourcePrinter(Printer());
        made = runPdf(*own, mail, false);
    }
    if (made)
        closeParent();
    return made;
}

} // namespace vimo::zerf2
