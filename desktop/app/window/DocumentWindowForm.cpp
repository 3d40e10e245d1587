#include "desktop/app/window/DocumentWindowForm.h"

#include "desktop/app/help/ProgramHelp.h"
#include "desktop/app/settings/SettingsInstall.h"

#include "base/resources/VersionInfo.h"
#include "base/settings/ApliParams.h"
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/formdoc/view/FormulErrPanel.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/ZOQForm.h"
#include "platform/ScopeGuard.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace vimo::app {
namespace {

bool endsWithNoCase(std::u16string_view text, std::u16string_view tail) {
    if (tail.empty() || text.size() < tail.size())
        return false;
    return ToQString(text.substr(text.size() - tail.size()))
               .compare(ToQString(tail), Qt::CaseInsensitive) == 0;
}

} // namespace

QWidget* PendingParentWindow = nullptr;
bool PendingAsChild = false;

std::vector<TForm_FormWindow*>& FormWindows() {
    static std::vector<TForm_FormWindow*> list;
    return list;
}

void UpdateAllCaptions() {
    for (docwindow::TFrame_FormulWindow* frame : docwindow::FormulWindowList())
        if (auto* form = dynamic_cast<TForm_FormWindow*>(frame->window()))
            form->UpdateCaption();
}

std::u16string ProgramProductName() {
    for (const auto& [name, value] : programVersionResource().strings)
        if (name == u"ProductName")
            return value;
    return {};
}

void PlaceBesideWindow(QWidget* window, const QWidget* other) {
    if (!window || !other || other == window)
        return;
    const QRect frame = other->frameGeometry();
    window->move(frame.left() + (frame.width() - other->width()),
                 frame.top() + (frame.height() - other->height()));
}

TForm_FormWindow::TForm_FormWindow(QWidget* AOwner) : QWidget(AOwner, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    if (PendingParentWindow) {
        MemParentWindow = PendingParentWindow;
        PendingParentWindow = nullptr;
        setParent(MemParentWindow, PendingAsChild ? Qt::Widget : Qt::Window);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window's own font, the settings' font of document windows (8 points unless they say
    // otherwise), is set before its frame is made, so that every widget is made in it rather
    // than told of a new font and laid out again; the button bar's pictures keep the height of
    // a line of the font the window had before. Applying the settings gives it the same font.
    const QFont surroundings = font();
    QFont own = surroundings;
    own.setPointSize(8);
    setFont(DocumentWindowFont(own));
    FormulWindowFrame = new docwindow::TFrame_FormulWindow(this, surroundings);
    // Help, field help and the program-properties dialog of the window's menu.
    InstallProgramHelp(FormulWindowFrame);
    InstallApliParams(FormulWindowFrame);
    layout->addWidget(FormulWindowFrame);
    setWindowTitle(ToQString(DefFormCaption));
    resize(1000, 750);

    // The program asks about a newer version once, in the window it starts with; a window
    // opened beside it does not ask again.
    if (!FormWindows().empty())
        FormulWindowFrame->SetAutoUpdateActive(false);
    FormWindows().push_back(this);
    FormStorage1.SetUseRegistry(true);
    FormStorage1.SetIniSection(widgets::kMainFormSection);
    FormStorage1.SetIniFileName(GetApliParams().RootName());
    FormStorage1.Loaded();
    FormStorage1.RestoreFormPlacement();

    FormulWindowFrame->OnChangeFormuls = [this](docwindow::TFrame_FormulWindow*) {
        ChangeFormuls();
    };
    // A load's boxes show over the caption the window keeps, its documents' captions by the
    // settlement way among them.
    FormulWindowFrame->OnLoadEnded = [this](docwindow::TFrame_FormulWindow*) { UpdateCaption(); };
    // A save names the file at once, also when the command that asked for it goes on (the
    // wizard of "Dołącz / odłącz" is shown under the new name).
    FormulWindowFrame->OnDataSaved = [this](docwindow::TFrame_FormulWindow*) { UpdateCaption(); };
    FormulWindowFrame->OnExit = [this](docwindow::TFrame_FormulWindow*) { close(); };
    FormulWindowFrame->OnParamsUse = [this](docwindow::TFrame_FormulWindow*) { followFrameFont(); };
    FormulWindowFrame->OnCreateFormWindow = [this](docwindow::TFrame_FormulWindow*) -> QWidget* {
        TForm_FormWindow* made = NewWindowOfClass();
        PlaceBesideWindow(made, this);
        return made;
    };
    FormulWindowFrame->OnSaveCommand = [this](bool saveAs) {
        if (NoSaveQuery) {
            if (OnSaveData)
                OnSaveData(this, saveAs);
            return;
        }
        if (saveAs)
            FormulWindowFrame->menu_SaveAsClick();
        else
            FormulWindowFrame->menu_SaveClick();
        UpdateCaption();
    };
    // The frame runs its own handlers first; the caption follows what they changed.
    for (const char16_t* name :
         {u"menu_New", u"btn_New", u"menu_Open", u"btn_Open", u"menu_Add", u"btn_Add",
          u"menu_CloseDoc", u"menu_DocDelete", u"menu_ImportClipboard"})
        if (QAction* a = FormulWindowFrame->Action(name))
            connect(a, &QAction::triggered, this, [this] { UpdateCaption(); });

    const auto shortcut = [this](QKeySequence keys, const char16_t* action) {
        auto* s = new QShortcut(keys, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, [this, action] {
            if (QAction* a = FormulWindowFrame->Action(action); a && a->isEnabled())
                a->trigger();
        });
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_A), u"menu_OpenAdder");
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_N), u"menu_Notes");
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_O), u"menu_CalcDoc");
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_P), u"menu_Print");
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), u"menu_Save");
    shortcut(QKeySequence(Qt::Key_F12), u"menu_ScriptEdit");
    UpdateAllCaptions();
}

TForm_FormWindow::~TForm_FormWindow() {
    formDestroy();
}

void TForm_FormWindow::formDestroy() {
    if (FDestroying)
        return;
    FDestroying = true;
    FormulWindowFrame->StopEdit();
    // A window placed inside another keeps no place of its own.
    if (parentWidget() && !isWindow())
        FormStorage1.Active = false;
    FormStorage1.SaveFormPlacement();
    auto& frames = docwindow::FormulWindowList();
    frames.erase(std::remove(frames.begin(), frames.end(), FormulWindowFrame), frames.end());
    auto& forms = FormWindows();
    const bool last = forms.size() == 1 && forms.front() == this;
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    UpdateAllCaptions();
    if (QWidget* main = MainForm(); last && main && !main->isVisible())
        main->close();
}

void TForm_FormWindow::followFrameFont() {
    // Given to each part rather than to the window: a new font of the window would reach the
    // frame again and make it measure its bars a second time.
    const QFont font = FormulWindowFrame->font();
    for (QWidget* part : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (part != FormulWindowFrame && !part->isWindow())
            part->setFont(font);
}

void TForm_FormWindow::SetReadOnly(bool Value) {
    FReadOnly = Value;
    FormulWindowFrame->SetReadOnly(Value);
    UpdateCaption();
}

void TForm_FormWindow::ChangeFormuls() {
    UpdateCaption();
}

void TForm_FormWindow::UpdateCaption() {
    if (FDestroying)
        return;
    formdoc::TFormulData& templ = *FormulWindowFrame->FormulData1;
    std::u16string caption = formdoc::VarToText(templ.GetClipboard(u"DataFileName"));
    if (caption.empty())
        caption = templ.Caption;
    const std::u16string ext = u"." + FormulWindowFrame->DataDialogDefaultExt;
    if (endsWithNoCase(caption, ext))
        caption.resize(caption.size() - ext.size());
    if (!caption.empty())
        caption += u" - ";
    caption += ProgramProductName();
    if (FormWindows().size() >= 2) {
        const auto& frames = docwindow::FormulWindowList();
        const auto at = std::find(frames.begin(), frames.end(), FormulWindowFrame);
        if (at != frames.end())
            caption += u" (" + u16(std::to_string(at - frames.begin() + 1)) + u")";
    }
    if (FReadOnly)
        caption += u" (Tylko do przeglądania)";
    setWindowTitle(ToQString(caption));
    if (OnGetCaption) {
        OnGetCaption(this, caption);
        setWindowTitle(ToQString(caption));
    }
    RecoverCaptions();
}

TForm_FormWindow* TForm_FormWindow::NewWindowOfClass() {
    return new TForm_FormWindow;
}

bool TForm_FormWindow::FormCloseQuery() {
    return NoSaveQuery || FormulWindowFrame->CloseQuery();
}

void TForm_FormWindow::PostCommand(int32_t code) {
    QPointer<TForm_FormWindow> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, code] {
            if (self)
                self->HandleCommand(code);
        },
        Qt::QueuedConnection);
}

void TForm_FormWindow::HandleCommand(int32_t code) {
    if (code == 0)
        FormulWindowFrame->TabControlChange();
}

void TForm_FormWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!NextShow) {
        widgets::KeepFormOnMonitor(this);
        firstShow();
    }
    NextShow = true;
}

void TForm_FormWindow::firstShow() {
    PostCommand(0);
    docwindow::TFrame_FormulWindow& frame = *FormulWindowFrame;
    frame.DoChangeFormuls();
    // The first check marks the documents' errors without counting as a change of the data.
    calc::TFormulCalcManager& manager = *frame.FormulCalcManager1;
    manager.FormulStates = calc::fs_CreateFormul;
    {
        auto states = ScopeGuard([&] { manager.FormulStates = 0; });
        manager.TestAll(false);
    }
    frame.UpdateErrorPanel();
    frame.SetModified(false);
    UpdateAllCaptions();
}

void TForm_FormWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LocaleChange)
        FormulWindowFrame->UpdateFormats();
}

void TForm_FormWindow::closeEvent(QCloseEvent* e) {
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    e->accept();
}

} // namespace vimo::app
