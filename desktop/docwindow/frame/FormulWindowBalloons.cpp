// The document window's field-hint balloons: the hint of the edited field shown beside its
// editor once the editor has stayed 300 ms, switched by "Opisy pól".

#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/docwindow/frame/FrameParams.h"

#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/formdoc/model/SourceElement.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "desktop/widgets/BalloonHint.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QToolBar>

namespace vimo::docwindow {

using formdoc::TFormulField;

void TFrame_FormulWindow::connectFieldHints() {
    FieldBalloon =
        new widgets::TBalloonHint(widgets::TBalloonHint::Placement::UpRight, false, this);
    ErrBalloon = new widgets::TBalloonHint(widgets::TBalloonHint::Placement::DownLeft, true, this);
    FieldBalloonTimer.OnTimer = [this] {
        FieldBalloonTimer.Stop();
        if (LastFieldBalloonControl)
            FieldBalloon->ShowHint(LastFieldBalloonControl, LastFieldBalloonText);
        ControlBalloonLock = false;
    };

    QAction* item = addAction(MainMenu1->findChild<QMenu*>(QStringLiteral("m_View")), "m_FieldHint",
                              "Opisy pól");
    item->setCheckable(true);
    QAction* button = addAction(nullptr, "b_FieldHint", "Opisy pól");
    button->setCheckable(true);
    tb_Buttons->addAction(button);
    connect(item, &QAction::triggered, this, [this](bool on) { SetFieldsHints(on); });
    connect(button, &QAction::triggered, this, [this](bool on) {
        SetFieldsHints(on);
        storeBool(u"FieldsHints", on);
    });
    SetFieldsHints(paramBool(u"FieldsHints", true));
}

void TFrame_FormulWindow::SetFieldsHints(bool value) {
    FFieldsHints = value;
    for (const char16_t* name : {u"m_FieldHint", u"b_FieldHint"})
        if (QAction* a = Action(name)) {
            const QSignalBlocker block(a);
            a->setChecked(value);
        }
    UpdateFieldBalloon();
}

// The control is forgotten too, so that the balloon comes back, after its pause, when the
// editor is in sight again or the hints are switched on again.
void TFrame_FormulWindow::HideFieldBalloon() {
    if (FieldBalloon)
        FieldBalloon->CancelHint();
    FieldBalloonTimer.Stop();
    LastFieldBalloonControl = nullptr;
}

void TFrame_FormulWindow::ResetFieldBalloon() {
    HideFieldBalloon();
    LastFieldBalloonControl = nullptr;
    UpdateFieldBalloon();
}

void TFrame_FormulWindow::UpdateFieldBalloon() {
    TFormulEditManager* em = FormulEditManager();
    if (!em)
        return;
    if (!FFieldsHints || !em->IsEdit() || !em->Editor() || !em->Editor()->Control()) {
        HideFieldBalloon();
        return;
    }
    FieldBalloonForControl(em->EditField(), em->Editor()->Control());
}

void TFrame_FormulWindow::FieldBalloonForControl(TFormulField* Field, QWidget* Control) {
    if (!Field || !Control || !FormulWindow0) {
        HideFieldBalloon();
        return;
    }
    // Only the part of the editor inside the page view counts.
    const QRect control(Control->mapToGlobal(QPoint(0, 0)), Control->size());
    const QRect view(FormulWindow0->mapToGlobal(QPoint(0, 0)), FormulWindow0->size());
    if (!control.intersects(view)) {
        HideFieldBalloon();
        return;
    }
    // A layout element of another field speaks for that field.
    if (const formdoc::TSourceElement* e = Field->Source;
        e && Field->FormulData && e->Symbol() != Field->Symbol())
        if (TFormulField* owner = Field->FormulData->GetField_(e->Symbol(), Field->SubSymbol()))
            Field = owner;
    const std::u16string hint = Field->Hint();
    if (hint.empty()) {
        HideFieldBalloon();
        return;
    }
    if (Control != LastFieldBalloonControl || hint != LastFieldBalloonText) {
        FieldBalloon->CancelHint();
        FieldBalloonTimer.Stop();
        FieldBalloonTimer.Start();
    }
    LastFieldBalloonControl = Control;
    LastFieldBalloonText = hint;
}

} // namespace vimo::docwindow
