#include "desktop/formdoc/print/qt/FormulPrintForm.h"

#include "desktop/formdoc/print/qt/FormulPrintFrame.h"
#include "desktop/widgets/ControlBarManager.h"
#include "desktop/widgets/QtText.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vimo::formdoc {

TForm_FormulPrint::TForm_FormulPrint(QWidget* AOwner) : QWidget(AOwner, Qt::Window) {
    setObjectName(QStringLiteral("Form_FormulPrint"));
    setWindowTitle(QStringLiteral("Wydruk"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FormulPrint = new TFrame_FormulPrint(this);
    FormulPrint->setObjectName(QStringLiteral("FormulPrint"));
    layout->addWidget(FormulPrint);
    // The settings font from the start: a window given no settings store (LoadInForm, which
    // reads the font again from that store) shows it too.
    FormulPrint->UpdateFont();
    // The print buttons belong to the window: it goes out of the way before the pages go out.
    const QAbstractButton* buttons[] = {FormulPrint->b_Print, FormulPrint->b_Print2};
    for (const QAbstractButton* b : buttons) {
        disconnect(b, &QAbstractButton::clicked, FormulPrint, nullptr);
        connect(b, &QAbstractButton::clicked, this, [this] { PrintClick(); });
    }
    resize(1000, 760);
}

TForm_FormulPrint::~TForm_FormulPrint() {
    FormulPrint->ControlBarManager->SaveParams();
    // Floating tool bars go back while this window still stands.
    FormulPrint->ControlBarManager.reset();
}

TFormulData* TForm_FormulPrint::FormulData() const {
    return FormulPrint->FormulData();
}

void TForm_FormulPrint::SetFormulData(TFormulData* AData) {
    FormulPrint->SetFormulData(AData);
    UpdateCaption();
}

void TForm_FormulPrint::UpdateCaption() {
    if (!FormulData() || !DocumentWindowCaption)
        return;
    const std::u16string caption = DocumentWindowCaption(FormulData());
    if (!caption.empty())
        setWindowTitle(ToQString(u"Wydruk: " + caption));
}

void TForm_FormulPrint::PrintClick() {
    FormulPrint->ApplyParams();
    hide();
    QCoreApplication::processEvents();
    FormulPrint->Print();
    // The document window's own print window keeps the settings of the print; a window made
    // beside it while that one was busy goes once nothing of it runs any more.
    if (!testAttribute(Qt::WA_DeleteOnClose))
        FormulPrint->ApplyParams();
    else if (isHidden() && !FormulPrint->PrintThreadList.Running())
        deleteLater();
}

void TForm_FormulPrint::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    FormulPrint->ControlBarManager->SetActive(true);
}

void TForm_FormulPrint::closeEvent(QCloseEvent* e) {
    if (!FormulPrint->PrintThreadCloseQuery()) {
        e->ignore();
        return;
    }
    // Changed settings: keep them in the profile, drop them, or stay.
    switch (FormulPrint->ProfileSaveQuery()) {
    case sq_Cancel:
        e->ignore();
        return;
    case sq_Save:
        FormulPrint->ApplyParams();
        break;
    case sq_none:
        if (TPrintSettingMan* profiles = FormulPrint->PrintSet())
            profiles->SetModified(false);
        break;
    }
    FormulPrint->ControlBarManager->SaveParams();
    e->accept();
}

void TForm_FormulPrint::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_P && (e->modifiers() & Qt::ControlModifier)) {
        PrintClick();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace vimo::formdoc
