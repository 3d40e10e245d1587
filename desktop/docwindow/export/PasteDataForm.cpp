/*
 * Builds a dialog that lists text lines for the user to mark, with an optional start field for
 * pasting without field numbers. A caller fills the list through SetText and the combo box through
 * SetFieldList, runs the dialog, then reads Text, NoNum and SelField back. The widgets hold all
 * the state, so each getter reports what they show at that moment. SetNoNum keeps the check box
 * and the field combo in step, whether the change comes from the user or from code.
 */
#include "desktop/docwindow/export/PasteDataForm.h"

#include "base/program/UiServices.h"
#include "desktop/widgets/QtText.h"
#include "platform/TextLines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vimo::docwindow {

TForm_PasteData::TForm_PasteData(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form_PasteData"));
    setWindowTitle(QStringLiteral("Wklej dane"));

    Label1 =
        new QLabel(QString::fromUtf8("Lista danych do wklejenia - zaznacz zakres danych"), this);
    lb_Text = new QListWidget(this);
    lb_Text->setObjectName(QStringLiteral("lb_Text"));
    lb_Text->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lb_Text->setWordWrap(true);
    lb_Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    b_SelAll = new QToolButton(this);
    b_SelAll->setObjectName(QStringLiteral("b_SelAll"));
    b_SelAll->setText(QStringLiteral("&Wszystko"));
    c_NoNumFields = new QCheckBox(QString::fromUtf8("Wklej &bez numerów pól."), this);
    c_NoNumFields->setObjectName(QStringLiteral("c_NoNumFields"));
    l_Field = new QLabel(QStringLiteral("Od pozycji:"), this);
    lb_Field = new QComboBox(this);
    lb_Field->setObjectName(QStringLiteral("lb_Field"));
    lb_Field->setEditable(false);
    l_Field->setBuddy(lb_Field);
    OKBtn = new QPushButton(QStringLiteral("Wklej"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Anuluj"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lb_Text, 1);
    auto* options = new QHBoxLayout;
    options->addWidget(b_SelAll);
    options->addWidget(c_NoNumFields);
    options->addStretch(1);
    options->addWidget(l_Field);
    options->addWidget(lb_Field);
    layout->addLayout(options);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    resize(480, 360);

    connect(b_SelAll, &QToolButton::clicked, lb_Text, &QListWidget::selectAll);
    connect(c_NoNumFields, &QCheckBox::toggled, this, [this](bool on) { SetNoNum(on); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The box starts unchecked, so no toggled signal comes by itself; this call is what disables
    // the combo and its label at the start.
    SetNoNum(false);
}

std::u16string TForm_PasteData::Text() const {
    std::vector<std::u16string> lines;
    // Goes through the rows by index because selectedItems() does not promise list order.
    for (int row = 0; row < lb_Text->count(); ++row)
        if (lb_Text->item(row)->isSelected())
            lines.push_back(FromQString(lb_Text->item(row)->text()));
    return lines.empty() ? std::u16string() : joinLinesCrLf(lines);
}

void TForm_PasteData::SetText(std::u16string_view text) {
    // Clearing drops the selection too, so after new text OKBtnClick refuses until rows are marked
    // again.
    lb_Text->clear();
    for (const std::u16string& line : splitLines(text))
        lb_Text->addItem(ToQString(line));
}

void TForm_PasteData::SetFieldList(std::u16string_view lines) {
    // Call this before SetSelField, since clearing loses the current choice.
    lb_Field->clear();
    for (const std::u16string& line : splitLines(lines))
        lb_Field->addItem(ToQString(line));
}

std::u16string TForm_PasteData::SelField() const {
    return lb_Field->currentIndex() < 0 ? std::u16string() : FromQString(lb_Field->currentText());
}

void TForm_PasteData::SetSelField(std::u16string_view field) {
    // findText gives -1 for an unknown field, and setCurrentIndex(-1) leaves nothing chosen, which
    // SelField returns as empty text.
    lb_Field->setCurrentIndex(lb_Field->findText(ToQString(field), Qt::MatchExactly));
}

bool TForm_PasteData::NoNum() const {
    return c_NoNumFields->isChecked();
}

void TForm_PasteData::SetNoNum(bool value) {
    // A real change makes setChecked emit toggled, which calls this method again; the nested call
    // finds the box already equal and goes no deeper.
    if (c_NoNumFields->isChecked() != value)
        c_NoNumFields->setChecked(value);
    lb_Field->setEnabled(value);
    l_Field->setEnabled(value);
}

void TForm_PasteData::OKBtnClick() {
    if (lb_Text->selectedItems().isEmpty()) {
        uiServices().message(u"Wklej dane ...", u"Nie zaznaczono tekstu do wklejenia",
                             UiServices::Icon::Error);
        // Leaving without accept() keeps the dialog open for another try.
        return;
    }
    accept();
}

} // namespace vimo::docwindow
