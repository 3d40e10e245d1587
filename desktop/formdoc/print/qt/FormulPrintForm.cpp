#include "desktop/formdoc/print/qt/FormulPrintForm.h"

#include "desktop/formdoc/print/qt/FormulPrintFrame.h"
#include "desktop/lib/widgets/QtText.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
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
    resize(1000, 760);
}

TForm_FormulPrint::~TForm_FormulPrint() = default;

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
    FormulPrint->Print();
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
    FormulPrint->SaveWindowParam();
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
