/*
 * Asks for the name of a print profile and its printer in a modal dialog. ExecProfileEditor fills
 * the form from its arguments, runs it and writes the answers back only after acceptance. The
 * accept button leads to the overridden accept(), which lets the dialog close only when
 * TPrintProfileList::CheckProfileEntry returns no error. The printer travels as an index into the
 * list passed in, so the combo box must keep that list's order.
 */
#include "desktop/printlayout/dialog/window/ProfileEditorForm.h"

#include "base/program/UiServices.h"
#include "desktop/widgets/QtText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vimo::zerf2 {

TZerf2VCLProfileEditorForm::TZerf2VCLProfileEditorForm(
    const std::vector<const TRProfileInfo*>& printers, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ProfileEditorForm"));
    setWindowTitle(QStringLiteral("Edycja profilu drukowania"));
    resize(561, 195);
    e_ProfileName = new QLineEdit(this);
    e_ProfileName->setObjectName(QStringLiteral("e_ProfileName"));
    c_Printers = new QComboBox(this);
    c_Printers->setObjectName(QStringLiteral("c_Printers"));
    c_Printers->setMaxVisibleItems(15);
    for (const TRProfileInfo* p : printers)
        c_Printers->addItem(ToQString(p->Name));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Akceptuj"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    // accept is virtual, so naming the base class's slot still reaches the override with its
    // checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* nameLabel = new QLabel(QStringLiteral("Nazwa profilu drukowania:"), this);
    auto* printerLabel = new QLabel(QStringLiteral("Na dru&karce:"), this);
    printerLabel->setBuddy(c_Printers);
    auto* layout = new QGridLayout(this);
    layout->addWidget(nameLabel, 0, 0);
    layout->addWidget(e_ProfileName, 0, 1);
    layout->addWidget(printerLabel, 1, 0);
    layout->addWidget(c_Printers, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
    e_ProfileName->setFocus();
}

void TZerf2VCLProfileEditorForm::accept() {
    // A combo box with no choice reports index -1, which is passed on as a missing printer.
    const std::u16string error = TPrintProfileList::CheckProfileEntry(
        FromQString(e_ProfileName->text()), c_Printers->currentIndex() >= 0);
    if (!error.empty()) {
        uiServices().message(u"UWAGA!", error, UiServices::Icon::Warning);
        // An empty name is the first thing to mend. With a name present the error is taken to
        // concern the printer, so the list is opened for the user.
        if (e_ProfileName->text().isEmpty()) {
            e_ProfileName->setFocus();
        } else {
            c_Printers->setFocus();
            c_Printers->showPopup();
        }
        return;
    }
    QDialog::accept();
}

bool ExecProfileEditor(std::u16string& name, int32_t& printerItem,
                       const std::vector<const TRProfileInfo*>& printers, bool newProfile,
                       QWidget* parent) {
    TZerf2VCLProfileEditorForm form(printers, parent);
    form.setWindowTitle(newProfile ? QStringLiteral("Tworzenie nowego profilu drukowania")
                                   : QStringLiteral("Edycja profilu drukowania"));
    form.e_ProfileName->setText(ToQString(name));
    // An index of -1 leaves the combo box without a choice, which accept() then refuses.
    form.c_Printers->setCurrentIndex(printerItem);
    // Cancelling returns before name and printerItem are written, so the caller's values stay as
    // they were.
    if (form.exec() != QDialog::Accepted)
        return false;
    name = FromQString(form.e_ProfileName->text());
    printerItem = form.c_Printers->currentIndex();
    return true;
}

} // namespace vimo::zerf2
