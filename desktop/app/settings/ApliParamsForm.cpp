#include "desktop/app/settings/ApliParamsForm.h"

#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/widgets/DialogRoutines.h"
#include "desktop/widgets/FormPlacement.h"
#include "desktop/widgets/QtText.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

namespace vimo {

namespace {

std::vector<TParamsFrameClass>& registry() {
    static std::vector<TParamsFrameClass> classes;
    return classes;
}

TForm_ApliParams*& theDialog() {
    static TForm_ApliParams* dialog = nullptr;
    return dialog;
}

// The tab last active, kept for the next opening.
int& rememberedTab() {
    static int tab = -1;
    return tab;
}

// Drops the size hints a layout and the layouts inside it keep.
void forgetMeasures(QLayoutItem* item) {
    item->invalidate();
    if (QLayout* inner = item->layout())
        for (int i = 0; QLayoutItem* child = inner->itemAt(i); ++i)
            forgetMeasures(child);
}

std::u16string errorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const PolishError& e) {
        return e.text();
    } catch (const std::exception& e) {
        return utf8ToUtf16(e.what());
    } catch (...) {
        return u"Nieznany błąd.";
    }
}

} // namespace

void RegisterParamsFrame(TParamsFrameClass frameClass) {
    registry().push_back(std::move(frameClass));
}

const std::vector<TParamsFrameClass>& ParamsFrameClasses() {
    return registry();
}

void ClearParamsFrames() {
    registry().clear();
}

void TParamsFrame::AddToDialog(QWidget* owner, std::u16string_view caption) {
    if (auto* dialog = dynamic_cast<TForm_ApliParams*>(owner))
        dialog->AddPage(this, caption);
}

TForm_ApliParams::TForm_ApliParams(QWidget* owner) : widgets::TZOQForm(owner) {
    setObjectName(QStringLiteral("Form_ApliParams"));
    setWindowTitle(QStringLiteral("Właściwości programu"));
    // The least size is what the pages need (their layout's minimum, far above 200 x 150):
    // below it their rows would be squeezed, also when the folders page shows its advanced part.
    resize(492, 330 + 41);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    box->addWidget(PageControl, 1);
    p_bottom = new QWidget(this);
    p_bottom->setObjectName(QStringLiteral("p_bottom"));
    p_bottom->setFixedHeight(41);
    auto* row = new QHBoxLayout(p_bottom);
    row->addStretch(1);
    b_OK = widgets::NewDialogButton(p_bottom, "b_OK", "OK");
    b_OK->setDefault(true);
    b_Use = widgets::NewDialogButton(p_bottom, "b_Use", "Zastosuj");
    b_Cancel = widgets::NewDialogButton(p_bottom, "b_Cancel", "Anuluj");
    for (QPushButton* b : {b_OK, b_Use, b_Cancel})
        row->addWidget(b);
    box->addWidget(p_bottom);
    connect(b_OK, &QPushButton::clicked, this, [this] { okClick(); });
    connect(b_Use, &QPushButton::clicked, this, [this] { Apply(); });
    connect(b_Cancel, &QPushButton::clicked, this, [this] { reject(); });
    SaveStore = [] { GetApliParams().Save(false); };

    theDialog() = this;
    for (const TParamsFrameClass& c : registry())
        if (c.Create)
            c.Create(this);
    if (rememberedTab() >= 0 && rememberedTab() < PageControl->count())
        PageControl->setCurrentIndex(rememberedTab());
    FormStorage1 = widgets::NewProgramFormStorage(this, u"ParamsForm");
    FormStorage1->RestoreFormPlacement();
}

TForm_ApliParams::~TForm_ApliParams() {
    FormStorage1->SaveFormPlacement();
    rememberedTab() = PageControl->currentIndex();
    if (theDialog() == this)
        theDialog() = nullptr;
}

void TForm_ApliParams::showEvent(QShowEvent* event) {
    growToContents();
    widgets::TZOQForm::showEvent(event);
}

void TForm_ApliParams::changeEvent(QEvent* event) {
    widgets::TZOQForm::changeEvent(event);
    // Measured once the font change has gone through to every page.
    if (event->type() == QEvent::FontChange)
        QMetaObject::invokeMethod(
            this, [this] { growToContents(); }, Qt::QueuedConnection);
}

void TForm_ApliParams::growToContents() {
    if (!layout())
        return;
    // The pages of the other tabs are hidden: Qt measures them afresh only when they are shown,
    // so every measure remembered of them and of their widgets is dropped here.
    for (QWidget* w : findChildren<QWidget*>()) {
        w->updateGeometry();
        if (w->layout())
            forgetMeasures(w->layout());
    }
    forgetMeasures(layout());
    QSize wanted = size().expandedTo(sizeHint());
    const QScreen* screen = this->screen();
    if (screen)
        wanted = wanted.boundedTo(screen->availableGeometry().size()).expandedTo(size());
    if (wanted != size())
        resize(wanted);
    // Grown while shown, it stays whole on the screen.
    if (isVisible())
        widgets::KeepFormOnMonitor(this);
}

void TForm_ApliParams::AddPage(TParamsFrame* frame, std::u16string_view caption) {
    FFrameList.push_back(frame);
    PageControl->addTab(frame, ToQString(caption));
}

void TForm_ApliParams::SetStartFrame(std::string_view className) {
    for (TParamsFrame* frame : FFrameList) {
        if (className != frame->ClassName())
            continue;
        if (const int tab = PageControl->indexOf(frame); tab >= 0)
            PageControl->setCurrentIndex(tab);
        return;
    }
}

bool TForm_ApliParams::Apply() {
    // The store is saved only when every page applied: a failing page leaves the saved
    // settings as they were and the dialog open.
    try {
        for (TParamsFrame* frame : FFrameList)
            if (frame)
                frame->OnUse();
        if (SaveStore)
            SaveStore();
    } catch (...) {
        uiServices().message(u"UWAGA!", errorText(std::current_exception()),
                             UiServices::Icon::Error);
        return false;
    }
    if (OnUse)
        OnUse(this);
    return true;
}

void TForm_ApliParams::okClick() {
    if (Apply())
        accept();
}

TForm_ApliParams* ApliParamsForm() {
    return theDialog();
}

bool ShowApliParams(std::string_view StartFrame, TApliParamsEvent OnUse) {
    TForm_ApliParams* form = theDialog();
    if (!form)
        form = new TForm_ApliParams(QApplication::activeWindow());
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->OnUse = std::move(OnUse);
    form->SetStartFrame(StartFrame);
    const bool ok = form->exec() == QDialog::Accepted;
    delete form;
    return ok;
}

TForm_ApliParams* ShowApliParamsModeless(TApliParamsEvent OnUse) {
    TForm_ApliParams* form = theDialog();
    if (!form)
        form = new TForm_ApliParams(QApplication::activeWindow());
    form->setAttribute(Qt::WA_DeleteOnClose, true);
    form->OnUse = std::move(OnUse);
    form->show();
    form->raise();
    return form;
}

} // namespace vimo
