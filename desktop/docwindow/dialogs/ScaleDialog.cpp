/*
 * Builds the small zoom window and runs it for two callers, one changing a zoom and one adding a
 * new one. Both go through runScale, which makes a fresh form, fills in the starting value, places
 * it, and runs either the given exec function or the real modal loop. The caller's variable is
 * written only after acceptance, so a cancelled dialog leaves it as it was.
 */
#include "desktop/docwindow/dialogs/ScaleDialog.h"

#include "desktop/widgets/QtText.h"
#include "desktop/widgets/SpinFloatEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vimo::docwindow {

TForm_Scale::TForm_Scale(QWidget* owner) : widgets::TZOQForm(owner) {
    setObjectName(QStringLiteral("Form_Scale"));
    setWindowTitle(QString::fromUtf8("Zmień skalę..."));
    setWindowFlag(Qt::Tool);
    auto* grid = new QGridLayout(this);
    Label1 = new QLabel(QString::fromUtf8("Skala:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    e_Scale = new widgets::TSpinFloatEdit(this);
    e_Scale->setObjectName(QStringLiteral("e_Scale"));
    e_Scale->SetMin(10);
    e_Scale->SetMax(1000);
    e_Scale->Increment = 10;
    e_Scale->SetDecimal(1);
    e_Scale->SetThousandSep(false);
    e_Scale->SetSuffix(u" %");
    Label1->setBuddy(e_Scale);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Anuluj"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(e_Scale, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    grid->addLayout(buttons, 1, 0, 1, 2);
}

double TForm_Scale::Scale() const {
    return static_cast<double>(e_Scale->Value());
}

void TForm_Scale::SetScale(double v) {
    e_Scale->SetValue(v);
}

namespace {

bool runScale(double& scale, double start, QWidget* anchor, const QString* caption,
              const TScaleDialogExec& exec) {
    TForm_Scale form;
    if (caption)
        form.setWindowTitle(*caption);
    // The start may lie outside the editor's limits: InputScale passes 0 although the minimum is
    // 10.
    form.SetScale(start);
    // The form has no owner, so its position is in screen coordinates; the point (0, height) of
    // the anchor is its lower left corner. Without an anchor that has a parent no move is made
    // here.
    if (anchor && anchor->parentWidget())
        form.move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    const int result = exec ? exec(form) : form.exec();
    if (result != QDialog::Accepted)
        return false;
    scale = form.Scale();
    return true;
}

} // namespace

bool ChangeScale(double& scale, QWidget* box, const TScaleDialogExec& exec) {
    return runScale(scale, scale, box, nullptr, exec);
}

bool InputScale(double& scale, QWidget* button, const TScaleDialogExec& exec) {
    const QString caption = QString::fromUtf8("Dodaj skalę");
    return runScale(scale, 0, button, &caption, exec);
}

} // namespace vimo::docwindow
