/*
 * Builds the pages text for printing from choices of page arrangement, sorting and print order. A
 * change in a radio button or spin box leads to UpdateResult, which turns the controls into a mode
 * and lets BuildSheetPageList write the text into the result field. That field stays editable, and
 * its content, not the controls, is what ShowSelectPages returns. A later change of a control
 * replaces what was typed there.
 */
#include "desktop/formdoc/print/qt/SelectPagesForm.h"

#include "base/containers/SheetPageList.h"
#include "base/program/UiServices.h"

#include "desktop/widgets/QtText.h"
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vimo::formdoc {
namespace {

// The parent matters beyond ownership: radio buttons with the same parent exclude one another, so
// the sorting and print order boxes each keep a choice of their own. The object name matches the
// member's name.
QRadioButton* Radio(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QSpinBox* Spin(const char* name, int min, int max, QWidget* parent) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(min, max);
    return s;
}

// The spin box can express just a range, so the gaps in it (3, 5, 7, 9) are caught here.
bool AllowedPerSheet(int v) {
    return v == 1 || v == 2 || v == 4 || v == 6 || v == 8 || v == 10;
}

} // namespace

TForm_SelectPages::TForm_SelectPages(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Wybór metody sortowania stron"));
    auto* layout = new QVBoxLayout(this);

    auto* pagesBox = new QGroupBox(QStringLiteral("Układ stron"), this);
    auto* pg = new QGridLayout(pagesBox);
    pg->addWidget(new QLabel(QStringLiteral(" BROSZURA"), pagesBox), 0, 0, 1, 2);
    rb_BookletSingle =
        Radio("rb_BookletSingle", QStringLiteral("Po jednej stonie kartki"), pagesBox);
    rb_bookletDouble = Radio("rb_bookletDouble", QStringLiteral("Po obu stonach kartki"), pagesBox);
    pg->addWidget(rb_BookletSingle, 1, 0, 1, 2);
    pg->addWidget(rb_bookletDouble, 2, 0, 1, 2);
    pg->addWidget(new QLabel(QStringLiteral(" ZWYKŁE UŁOŻENIE"), pagesBox), 3, 0, 1, 2);
    rb_SeqPage = Radio("rb_SeqPage", QStringLiteral("Po kolei"), pagesBox);
    pg->addWidget(rb_SeqPage, 4, 0, 1, 2);
    pg->addWidget(
        new QLabel(QStringLiteral("Ilość stron dokumentu\r\nna stronie kartki:"), pagesBox), 5, 0);
    // 0 lies within the range but is not a usable count; pagesPerSheetEdited leaves the result
    // alone for it.
    e_PagesPerSheet = Spin("e_PagesPerSheet", 0, 10, pagesBox);
    pg->addWidget(e_PagesPerSheet, 5, 1);
    pg->addWidget(new QLabel(QStringLiteral("Strony dokumentu od"), pagesBox), 6, 0);
    // The range 1..1 holds until SetPageMin and SetPageMax supply the document's limits.
    e_PageStart = Spin("e_PageStart", 1, 1, pagesBox);
    pg->addWidget(e_PageStart, 6, 1);
    pg->addWidget(new QLabel(QStringLiteral("do"), pagesBox), 7, 0);
    e_PageStop = Spin("e_PageStop", 1, 1, pagesBox);
    pg->addWidget(e_PageStop, 7, 1);
    auto* layoutGroup = new QButtonGroup(this);
    for (QRadioButton* b : {rb_BookletSingle, rb_bookletDouble, rb_SeqPage})
        layoutGroup->addButton(b);
    layout->addWidget(pagesBox);

    auto* sortBox = new QGroupBox(QStringLiteral("Sortowanie"), this);
    auto* sl = new QVBoxLayout(sortBox);
    rb_Sequential = Radio("rb_Sequential", QStringLiteral("Rosnąco"), sortBox);
    rb_reSequential = Radio("rb_reSequential", QStringLiteral("Malejąco"), sortBox);
    sl->addWidget(rb_Sequential);
    sl->addWidget(rb_reSequential);
    layout->addWidget(sortBox);

    auto* printBox = new QGroupBox(QStringLiteral("Sposób drukowania"), this);
    auto* pl = new QVBoxLayout(printBox);
    rb_SeqPrint = Radio("rb_SeqPrint", QStringLiteral("Po kolei"), printBox);
    rb_SeqPrint->setToolTip(QStringLiteral("Drukowanie od początku do końca"));
    rb_SeqRectoFirst = Radio("rb_SeqRectoFirst", QStringLiteral("Najpierw nieparzyste"), printBox);
    rb_SeqRectoFirst->setToolTip(
        QStringLiteral("Drukowanie najpierw stron nieparzystych,\r\npo przerwie parzystych"));
    rb_SeqRectoFirstRev =
        Radio("rb_SeqRectoFirstRev", QStringLiteral("Najpierw nieparzyste a parzyste odwrotnie"),
              printBox);
    rb_SeqRectoFirstRev->setToolTip(QStringLiteral("Drukowanie najpierw stron nieparzystych,\r\npo "
                                                   "przerwie parzystych w odwrotnej kolejności"));
    for (QRadioButton* b : {rb_SeqPrint, rb_SeqRectoFirst, rb_SeqRectoFirstRev})
        pl->addWidget(b);
    layout->addWidget(printBox);

    auto* resultRow = new QHBoxLayout;
    resultRow->addWidget(new QLabel(QStringLiteral("Wynik:"), this));
    e_Pages = new QLineEdit(this);
    e_Pages->setObjectName(QStringLiteral("e_Pages"));
    e_Pages->setAlignment(Qt::AlignRight);
    resultRow->addWidget(e_Pages);
    layout->addLayout(resultRow);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Zastosuj"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("b_OK"));
    buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("b_Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The defaults are set before the signals are connected, so UpdateResult does not run while
    // the dialog is being built.
    rb_SeqPage->setChecked(true);
    rb_Sequential->setChecked(true);
    rb_SeqPrint->setChecked(true);
    e_PagesPerSheet->setValue(1);
    // Finds the radio buttons inside the group boxes as well; they must all exist by now. A switch
    // toggles two buttons, one off and one on, and reacting to the one going on recomputes once.
    for (QRadioButton* b : findChildren<QRadioButton*>())
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                UpdateResult();
        });
    connect(e_PagesPerSheet, &QSpinBox::valueChanged, this,
            [this](int v) { pagesPerSheetEdited(v); });
    for (QSpinBox* s : {e_PageStart, e_PageStop})
        connect(s, &QSpinBox::valueChanged, this, [this] { UpdateResult(); });
}

void TForm_SelectPages::pagesPerSheetEdited(int v) {
    if (FUpdating || v == 0)
        return;
    if (!AllowedPerSheet(v)) {
        uiServices().message(
            u"Uwaga !",
            u"Na stronie kartki może być jedna strona dokumentu lub 2, 4, 6, 8 lub 10.");
        // setValue calls this method again through valueChanged; the flag makes that inner call
        // return. Entering 3 thus shows the message once, goes back to 1 and recomputes once
        // below.
        FUpdating = true;
        e_PagesPerSheet->setValue(1);
        FUpdating = false;
    }
    UpdateResult();
}

int TForm_SelectPages::PageMin() const {
    return e_PageStart->minimum();
}
void TForm_SelectPages::SetPageMin(int v) {
    // QSpinBox shifts the maximum up when the minimum passes it. From 1..1, SetPageMin(3) gives
    // 3..3 and SetPageMax(8) then gives 3..8, with the start at 3 and the stop at 8.
    e_PageStart->setMinimum(v);
    e_PageStop->setMinimum(v);
    SetPageStart(v);
}
int TForm_SelectPages::PageMax() const {
    return e_PageStop->maximum();
}
void TForm_SelectPages::SetPageMax(int v) {
    e_PageStart->setMaximum(v);
    e_PageStop->setMaximum(v);
    // Moves the end of the selection to the new limit, so the whole document is chosen until the
    // user narrows it.
    SetPageStop(v);
}
int TForm_SelectPages::PageStart() const {
    return e_PageStart->value();
}
void TForm_SelectPages::SetPageStart(int v) {
    e_PageStart->setValue(v);
}
int TForm_SelectPages::PageStop() const {
    return e_PageStop->value();
}
void TForm_SelectPages::SetPageStop(int v) {
    e_PageStop->setValue(v);
}
int TForm_SelectPages::PagePerSheet() const {
    return e_PagesPerSheet->value();
}
void TForm_SelectPages::SetPagePerSheet(int v) {
    e_PagesPerSheet->setValue(v);
}

std::u16string TForm_SelectPages::Pages() const {
    return FromQString(e_Pages->text());
}

void TForm_SelectPages::SetPages(std::u16string_view v) {
    // The texts "-1" and "-2" are shown as an empty field, and Pages then returns an empty text
    // for them.
    e_Pages->setText(v == u"-1" || v == u"-2" ? QString() : ToQString(v));
}

void TForm_SelectPages::UpdateResult() {
    // One arrangement is the base, and the sorting and print order are added as flags. A two-sided
    // booklet, descending, odd pages first, gives spl_BookletTwoSides | spl_Descending |
    // spl_OddFirst. Ascending order and plain printing add no flag.
    int32_t mode = spl_InOrder;
    if (rb_bookletDouble->isChecked())
        mode = spl_BookletTwoSides;
    else if (rb_BookletSingle->isChecked())
        mode = spl_BookletOneSide;
    if (rb_reSequential->isChecked())
        mode |= spl_Descending;
    if (rb_SeqRectoFirst->isChecked())
        mode |= spl_OddFirst;
    else if (rb_SeqRectoFirstRev->isChecked())
        mode |= spl_OddFirstEvenReversed;
    SetPages(BuildSheetPageList(PagePerSheet(), mode, PageStart(), PageStop()));
}

bool ShowSelectPages(int AFirst, int ALast, std::u16string& APages, QWidget* parent) {
    TForm_SelectPages dialog(parent);
    dialog.SetPageMin(AFirst);
    dialog.SetPageMax(ALast);
    // The text has to come last: setting the limits changes the spin boxes, and UpdateResult would
    // overwrite it. Accepting without touching a control therefore returns the text that was
    // passed in.
    dialog.SetPages(APages);
    // On cancel APages is left unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    APages = dialog.Pages();
    return true;
}

} // namespace vimo::formdoc
