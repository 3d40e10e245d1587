/*
 * Edits a list of amounts with descriptions in a table and keeps a running sum under it. SetField
 * loads the field's stored text into the cells, a change in the amount column leads to recalc, and
 * OKBtnClick writes the text back to the field. Cells hold the text as typed; evaluation happens
 * when a cell is drawn, summed, checked or printed. Closing turns on two shared members:
 * oryginalValue, the text as loaded, tells whether anything changed, and noQuery lets a decided
 * close pass without a question.
 */
#include "desktop/docwindow/edit/AdderGrid.h"

#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/formdoc/model/FormulTypes.h"
#include "desktop/widgets/DialogRoutines.h"
#include "desktop/widgets/FormPlacement.h"
#include "desktop/widgets/QtText.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <cstdlib>

namespace vimo::docwindow {
namespace {

constexpr const char16_t* kCaption = u"Sumator kwot dla pola";
constexpr const char16_t* kWarning = u"UWAGA !";

// The grid, able to hand the text of an open cell editor to its cell.
class TAdderTable : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    // Does nothing unless the table is in editing state and the focus is inside it. The data is
    // committed before the editor closes, and NoHint keeps the view from opening another editor or
    // moving on.
    void CommitEditor() {
        QWidget* editor = QApplication::focusWidget();
        if (state() != EditingState || !editor || !isAncestorOf(editor))
            return;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
};

// Runs modally, so the window, the view and the lambda's references to them stay alive until
// exec() returns.
void showHtmlWindow(QWidget* owner, const std::u16string& html) {
    QDialog window(owner);
    window.setWindowTitle(QStringLiteral("Wydruk sumatora"));
    auto* layout = new QVBoxLayout(&window);
    auto* view = new QTextBrowser(&window);
    view->setHtml(ToQString(html));
    layout->addWidget(view);
    auto* print = new QPushButton(QStringLiteral("&Drukuj"), &window);
    layout->addWidget(print, 0, Qt::AlignRight);
    QObject::connect(print, &QPushButton::clicked, &window, [&window, view] {
        QPrinter printer;
        QPrintDialog dialog(&printer, &window);
        if (dialog.exec() == QDialog::Accepted)
            view->document()->print(&printer);
    });
    window.resize(500, 600);
    window.exec();
}

} // namespace

TAdderAmountDelegate::TAdderAmountDelegate(QObject* parent, std::function<int()> decimals)
    : QStyledItemDelegate(parent), FDecimals(std::move(decimals)) {}

// Works from the edit text, not from the displayed one, so the typed expression stays in the cell
// while its value is drawn. A text that does not evaluate is drawn as zero; only a truly empty
// cell stays blank, so a typed 0 is still visible.
void TAdderAmountDelegate::initStyleOption(QStyleOptionViewItem* option,
                                           const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const std::u16string text = FromQString(index.data(Qt::EditRole).toString());
    bool error = false;
    const long double amount = AdderAmount(text, error);
    option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    if (amount == 0 && text.empty()) {
        option->text.clear();
        return;
    }
    option->text = ToQString(AdderAmountText(amount, FDecimals()));
    if (amount < 0) {
        // Both roles are set so that a negative amount stays red when its cell is selected.
        option->palette.setColor(QPalette::Text, Qt::red);
        option->palette.setColor(QPalette::HighlightedText, Qt::red);
    }
}

// Builds the table, the button panel and the placement storage. The cells are filled before
// itemChanged is connected, because recalc reads the items of all rows and writes to l_suma, which
// is created further down.
TForm_AdderGrid::TForm_AdderGrid(QWidget* parent)
    : widgets::TZOQForm(parent), memCaption(kCaption) {
    setObjectName(QStringLiteral("Form_AdderGrid"));
    setWindowTitle(ToQString(memCaption));
    setWindowFlag(Qt::Tool);
    setSizeGripEnabled(true);

    tabela = new TAdderTable(kAdderRows, 3, this);
    tabela->setObjectName(QStringLiteral("tabela"));
    tabela->setHorizontalHeaderLabels(
        {QStringLiteral("Lp."), QStringLiteral("Opis"), QStringLiteral("Kwota")});
    tabela->verticalHeader()->hide();
    tabela->setColumnWidth(colLp, 34);
    tabela->setColumnWidth(colOpis, 204);
    tabela->setColumnWidth(colKwota, 100);
    tabela->horizontalHeader()->setSectionResizeMode(colOpis, QHeaderView::Stretch);
    tabela->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The number of decimals is asked for at each drawing, so a field set later takes effect. A
    // view does not own its column delegates, hence the table as parent.
    tabela->setItemDelegateForColumn(
        colKwota, new TAdderAmountDelegate(tabela, [this] { return decimals(); }));
    // Each cell gets an item here, and the rest of the class relies on it: item(r, c) is used
    // without a null check.
    for (int r = 0; r < kAdderRows; ++r) {
        auto* lp = new QTableWidgetItem(QString::number(r + 1));
        // Enabled only: the row number can be neither selected nor edited.
        lp->setFlags(Qt::ItemIsEnabled);
        tabela->setItem(r, colLp, lp);
        tabela->setItem(r, colOpis, new QTableWidgetItem);
        tabela->setItem(r, colKwota, new QTableWidgetItem);
    }
    tabela->installEventFilter(this);
    connect(tabela, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == colKwota)
            recalc();
    });
    connect(tabela, &QTableWidget::currentCellChanged, this,
            [this](int r, int c, int pr, int pc) { currentCellChanged(r, c, pr, pc); });

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* bottom = new QHBoxLayout(Panel1);
    const auto button = [this](const char* name, const char* caption) {
        return widgets::NewDialogButton(Panel1, name, caption);
    };
    OKBtn = button("OKBtn", "&Zapamiętaj");
    CancelBtn = button("CancelBtn", "&Anuluj");
    b_zeruj = button("b_zeruj", "&Wyczyść");
    b_Print = button("b_Print", "&Drukuj");
    HelpBtn = button("HelpBtn", "Pomoc");
    HelpBtn->hide();
    l = new QLabel(QStringLiteral("Suma:"), Panel1);
    l->setObjectName(QStringLiteral("l"));
    l_suma = new QLabel(QStringLiteral("0"), Panel1);
    l_suma->setObjectName(QStringLiteral("l_suma"));
    l_suma->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QPushButton* b : {OKBtn, CancelBtn, b_zeruj, b_Print, HelpBtn})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(l);
    bottom->addWidget(l_suma);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    // Cancel is a decision already made, so it drops the changes without the question that done()
    // would ask.
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        noQuery = true;
        closeWith(Rejected);
    });
    connect(b_zeruj, &QPushButton::clicked, this, [this] { b_zerujClick(); });
    connect(b_Print, &QPushButton::clicked, this, [this] { b_PrintClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabela, 1);
    layout->addWidget(Panel1);
    resize(380, 420);

    FormPlacement1 = widgets::NewProgramFormStorage(this, widgets::kAdderGridSection);
}

// Defined here because the header only declares TFormStorage, and the unique_ptr needs the full
// type to delete it.
TForm_AdderGrid::~TForm_AdderGrid() = default;

int TForm_AdderGrid::decimals() const {
    return FField ? FField->Decimal : 2;
}

// The caption is rebuilt from memCaption each time, so symbols of earlier fields do not pile up. A
// null field gives the bare caption and empty text.
void TForm_AdderGrid::SetField(formdoc::TFormulField* field) {
    FField = field;
    std::u16string caption = memCaption;
    if (field)
        caption += u" " + field->ExtSymbol();
    setWindowTitle(ToQString(caption));
    SetAddends(field ? field->AddendsString() : std::u16string());
}

std::vector<TAdderRow> TForm_AdderGrid::rows() const {
    std::vector<TAdderRow> result(kAdderRows);
    for (int r = 0; r < kAdderRows; ++r) {
        result[size_t(r)].Description = FromQString(tabela->item(r, colOpis)->text());
        result[size_t(r)].Amount = FromQString(tabela->item(r, colKwota)->text());
    }
    return result;
}

std::u16string TForm_AdderGrid::Addends() const {
    return AddendsText(rows());
}

void TForm_AdderGrid::SetAddends(std::u16string_view text) {
    oryginalValue.clear();
    if (text.empty())
        return;
    // Parsed and written again so that the text has the same quoting as Addends() produces; the
    // two are later compared as plain strings.
    oryginalValue = formdoc::MakeCommaText(formdoc::ParseCommaText(text));
    const std::vector<TAdderRow> loaded = LoadAddends(text);
    // Without the blocker each amount set here would start a recalc over all rows; one at the end
    // is enough.
    const QSignalBlocker block(tabela);
    for (int r = 0; r < kAdderRows; ++r) {
        tabela->item(r, colOpis)->setText(ToQString(loaded[size_t(r)].Description));
        tabela->item(r, colKwota)->setText(ToQString(loaded[size_t(r)].Amount));
    }
    recalc();
}

// The manager's state is read only at this moment, so SetEditor must come first; setting an editor
// later does not update the flag or the triggers.
void TForm_AdderGrid::SetReadOnly(bool value) {
    FReadOnly = value || (FEditor && FEditor->Manager() && FEditor->Manager()->ReadOnly());
    b_zeruj->setEnabled(!FReadOnly);
    tabela->setEditTriggers(FReadOnly ? QAbstractItemView::NoEditTriggers
                                      : QAbstractItemView::AllEditTriggers);
}

// A row outside the grid, such as the -1 Qt reports when there is no current cell, counts as no
// error.
bool TForm_AdderGrid::amountError(int row) const {
    if (row < 0 || row >= kAdderRows)
        return false;
    const std::u16string text = FromQString(tabela->item(row, colKwota)->text());
    bool error = false;
    AdderAmount(text, error);
    return !text.empty() && error;
}

// An amount that does not evaluate adds 0, so the sum stays usable while a row is still wrong.
void TForm_AdderGrid::recalc() {
    suma = AdderSum(rows());
    l_suma->setText(ToQString(AdderAmountText(suma, decimals())));
    tabela->viewport()->update();
}

void TForm_AdderGrid::showAmountMessage(int row) {
    uiServices().message(kWarning,
                         AdderAmountMessage(FromQString(tabela->item(row, colKwota)->text())),
                         UiServices::Icon::Error);
}

// Looks only at the current cell, since currentCellChanged checks an amount as the user leaves it.
// A true result tells the caller to stop.
bool TForm_AdderGrid::refuseCurrentAmount() {
    const int row = tabela->currentRow();
    if (tabela->currentColumn() != colKwota || !amountError(row))
        return false;
    showAmountMessage(row);
    tabela->setFocus();
    return true;
}

void TForm_AdderGrid::currentCellChanged(int row, int column, int previousRow, int previousColumn) {
    if (FRefusing || previousColumn != colKwota || !amountError(previousRow))
        return;
    if (row == previousRow && column == previousColumn)
        return;
    // Moving back emits currentCellChanged again, now with the new cell as the previous one. Going
    // from a wrong amount in row 3 to another wrong one in row 5 would then complain about row 5
    // as well and move there; the flag stops that.
    FRefusing = true;
    showAmountMessage(previousRow);
    tabela->setCurrentCell(previousRow, previousColumn);
    FRefusing = false;
}

// Clears the cells but not oryginalValue, so an emptied list still counts as a change when the
// dialog closes.
void TForm_AdderGrid::b_zerujClick() {
    if (FReadOnly)
        return;
    {
        // The inner block ends the blocking before recalc, which runs once instead of once per
        // cleared amount.
        const QSignalBlocker block(tabela);
        for (int r = 0; r < kAdderRows; ++r) {
            tabela->item(r, colOpis)->setText({});
            tabela->item(r, colKwota)->setText({});
        }
    }
    recalc();
}

// Also serves the "Yes" answer in done(); when the current amount is refused, the dialog simply
// stays open.
void TForm_AdderGrid::OKBtnClick() {
    if (refuseCurrentAmount())
        return;
    const std::u16string text = Addends();
    noQuery = true;
    // Unchanged text closes as Rejected, so the opener sees Accepted only when there is a new
    // list.
    if (text == oryginalValue) {
        closeWith(Rejected);
        return;
    }
    if (FField)
        FField->SetAddendsString(text);
    closeWith(Accepted);
}

// Calls QDialog::done by its qualified name: the override below would ask its question again. The
// placement is saved on this way out, whatever the result.
void TForm_AdderGrid::closeWith(int result) {
    FormPlacement1->SaveFormPlacement();
    QDialog::done(result);
}

// QDialog sends Escape and the window's close button here through reject(), so unsaved changes are
// asked about on those ways too. Cancel returns without closing.
void TForm_AdderGrid::done(int result) {
    if (noQuery || Addends() == oryginalValue) {
        closeWith(result);
        return;
    }
    switch (uiServices().questionYesNoCancel(kWarning, u"Czy zapamiętać wprowadzone zmiany ?")) {
    case UiServices::Answer::Cancel:
        return;
    case UiServices::Answer::Yes:
        OKBtnClick();
        return;
    case UiServices::Answer::No:
        noQuery = true;
        closeWith(Rejected);
        return;
    }
}

void TForm_AdderGrid::b_PrintClick() {
    if (refuseCurrentAmount())
        return;
    // A cell still being edited gives its text to the grid first.
    static_cast<TAdderTable*>(tabela)->CommitEditor();
    recalc();
    const std::u16string html =
        AdderPrintHtml(rows(), decimals(), FField ? FField->ExtSymbol() : u"", FormulName);
    if (OnShowHTML)
        OnShowHTML(html);
    else
        showHtmlWindow(this, html);
    tabela->setFocus();
}

// Escape goes to done() and so may ask about changes. Delete is swallowed in any mode. When the
// manager is read-only, only Tab and Backtab go on to the table; its state is read afresh for each
// key, unlike FReadOnly.
bool TForm_AdderGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched != tabela || event->type() != QEvent::KeyPress)
        return widgets::TZOQForm::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        done(Rejected);
        return true;
    }
    if (key->key() == Qt::Key_Delete)
        return true;
    const bool managerReadOnly = FEditor && FEditor->Manager() && FEditor->Manager()->ReadOnly();
    if (managerReadOnly && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        return true;
    return widgets::TZOQForm::eventFilter(watched, event);
}

void TForm_AdderGrid::showEvent(QShowEvent* event) {
    // Row height is one and a half text heights plus 2 pixels, in whole numbers: a height of 15
    // gives 15 + 7 + 2 = 24.
    const int h = std::abs(fontMetrics().height());
    if (h != 0)
        tabela->verticalHeader()->setDefaultSectionSize(h + h / 2 + 2);
    FormPlacement1->RestoreFormPlacement();
    widgets::TZOQForm::showEvent(event);
}

} // namespace vimo::docwindow
