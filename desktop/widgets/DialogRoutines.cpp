/*
 * Shows message boxes, opens files, folders and mails, sets window owners, and reaches Qt
 * properties and application events by name or by hook. The box functions all end in
 * AppMessageBox, which turns the flags into a request to the user-interface services and turns
 * their answer back into an ID value. The main form and the hook list are the shared state.
 * SetMainForm has to run before AttachToMainForm has an effect, and the application object has to
 * exist before a hook is registered.
 */
#include "desktop/widgets/DialogRoutines.h"

#include "base/containers/SortedList.h"
#include "base/program/UiServices.h"
#include "base/text/StringRoutines.h"
#include "desktop/widgets/QtText.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMetaProperty>
#include <QPoint>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace vimo::widgets {

namespace {

// Becomes null by itself when the main window is destroyed, so MainForm never returns a dangling
// pointer.
QPointer<QWidget>& mainForm() {
    static QPointer<QWidget> form;
    return form;
}

// One application event filter per registered handler.
class HookFilter : public QObject {
public:
    // Owner is deliberately not the Qt parent: the list in hooks() owns the filter, and a parent
    // would free it a second time.
    HookFilter(QObject* owner, TAppMessageHook hook) : Owner(owner), Hook(hook) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        return Owner && Hook(Owner, watched, event);
    }
    // Cleared when the owner goes without unregistering: the hook then sees nothing more.
    QPointer<QObject> Owner;
    TAppMessageHook Hook;
};

// Held by pointer because the application keeps the raw address of each filter. The vector may
// grow or close a gap without moving the filters themselves.
std::vector<std::unique_ptr<HookFilter>>& hooks() {
    static std::vector<std::unique_ptr<HookFilter>> list;
    return list;
}

} // namespace

// Returns IDOK, IDYES, IDNO or IDCANCEL. For example MB_YESNO | MB_DEFBUTTON2 is 0x104: the low
// digit picks the Yes and No buttons, 0x100 makes No the default, and the answer No comes back as
// IDNO (7).
int32_t AppMessageBox(std::u16string_view text, std::u16string_view caption, uint32_t flags) {
    using Answer = UiServices::Answer;
    using Buttons = UiServices::Buttons;
    const bool okOnly = (flags & MB_BUTTONMASK) != MB_OKCANCEL &&
                        (flags & MB_BUTTONMASK) != MB_YESNO &&
                        (flags & MB_BUTTONMASK) != MB_YESNOCANCEL;
    // A box with OK only shows information unless the flags name another icon; a question
    // shows the question mark.
    UiServices::Icon icon = okOnly ? UiServices::Icon::Information : UiServices::Icon::Question;
    // An icon named in the flags replaces the one chosen above; without one, the choice by buttons
    // stands.
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR:
        icon = UiServices::Icon::Error;
        break;
    case MB_ICONWARNING:
        icon = UiServices::Icon::Warning;
        break;
    case MB_ICONINFORMATION:
        icon = UiServices::Icon::Information;
        break;
    case MB_ICONQUESTION:
        icon = UiServices::Icon::Question;
        break;
    default:
        break;
    }
    Buttons buttons = Buttons::OkCancel;
    switch (flags & MB_BUTTONMASK) {
    case MB_OKCANCEL:
        break;
    case MB_YESNO:
        buttons = Buttons::YesNo;
        break;
    case MB_YESNOCANCEL:
        buttons = Buttons::YesNoCancel;
        break;
    // A button value that is none of the three questions gets a plain message, which has nothing
    // to answer and so returns IDOK at once.
    default:
        uiServices().message(caption, text, icon);
        return IDOK;
    }
    // The buttons in their order on the box: OK Cancel, Yes No, Yes No Cancel.
    const Answer second = buttons == Buttons::OkCancel ? Answer::Cancel : Answer::No;
    // The first button is Answer::Yes even on an OK Cancel box, since the request has no separate
    // answer for OK; the switch below turns it back into IDOK. MB_DEFBUTTON3 on a box with two
    // buttons also leaves the first one as the default.
    Answer defaultAnswer = Answer::Yes;
    if ((flags & MB_DEFMASK) == MB_DEFBUTTON2)
        defaultAnswer = second;
    else if ((flags & MB_DEFMASK) == MB_DEFBUTTON3 && buttons == Buttons::YesNoCancel)
        defaultAnswer = Answer::Cancel;
    switch (uiServices().ask({caption, text, buttons, defaultAnswer, icon})) {
    case Answer::Yes:
        return buttons == Buttons::OkCancel ? IDOK : IDYES;
    case Answer::No:
        return IDNO;
    case Answer::Cancel:
        break;
    }
    // Reached for a Cancel answer whatever the buttons were, so a caller of a Yes No box should be
    // ready for IDCANCEL too.
    return IDCANCEL;
}

int32_t ShowMessageBox(std::u16string_view text, uint32_t flags) {
    return AppMessageBox(text, MessageBoxCaption(flags), flags);
}

void InfoBox(std::u16string_view text) {
    AppMessageBox(text, FromQString(QApplication::applicationDisplayName()),
                  MB_OK | MB_ICONINFORMATION);
}

int32_t ActiveFormMessageBox(std::u16string_view text, std::u16string_view caption,
                             uint32_t flags) {
    // The services place the box over the active window themselves.
    return AppMessageBox(text, caption, flags);
}

void SetMainForm(QWidget* form) {
    mainForm() = form;
}

QWidget* MainForm() {
    return mainForm().data();
}

// Does nothing without a main form, for the main form itself, or for a window that already has a
// parent, so an owner set earlier is kept.
void AttachToMainForm(QWidget* form) {
    QWidget* main = MainForm();
    if (!form || !main || form == main || form->parentWidget())
        return;
    // Qt::Window keeps the form a separate window; without it setParent would embed the form
    // inside the main one. setParent also hides the widget, so the form has to be shown
    // afterwards.
    form->setParent(main, form->windowFlags() | Qt::Window);
}

// The owner is the top-level window that holds the control, not the control itself. A null control
// leaves the form without an owner. As in AttachToMainForm, the form is hidden by the change.
void SetWindowOwner(QWidget* form, QWidget* control) {
    if (!form)
        return;
    form->setParent(control ? control->window() : nullptr, form->windowFlags() | Qt::Window);
}

QPushButton* NewDialogButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Qt makes the push buttons of a QDialog auto-default, which would let Enter press this one
    // once it has the focus.
    b->setAutoDefault(false);
    return b;
}

bool GetMouseCursorPos(QPoint& pos) {
    pos = QCursor::pos();
    return true;
}

// True means that the opening was accepted or the process was started, not that the program then
// succeeded.
bool ShellOpen(std::u16string_view fileName, std::u16string_view parameters) {
    if (fileName.empty())
        return false;
    // Override cursors form a stack, so this call must be matched by the restore below on the way
    // out.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = false;
    // Without parameters the desktop picks the program, and fromUserInput accepts both paths and
    // links typed without a scheme. With parameters the file itself is run: the text a "b c"
    // becomes the two arguments a and b c.
    if (parameters.empty())
        ok = QDesktopServices::openUrl(QUrl::fromUserInput(ToQString(fileName)));
    else
        ok = QProcess::startDetached(ToQString(fileName),
                                     QProcess::splitCommand(ToQString(parameters)));
    QApplication::restoreOverrideCursor();
    return ok;
}

bool ShowInExplorer(std::u16string_view path) {
    const QFileInfo info(ToQString(path));
    if (path.empty() || !info.exists())
        return false;
    // absolutePath is the folder that contains the entry, so for /home/docs, itself a folder,
    // /home is opened.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath()));
}

bool IsWebOrMailLink(const QUrl& url, bool allowFtp) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
            scheme == QLatin1String("mailto") || (allowFtp && scheme == QLatin1String("ftp")));
}

QString MailToUrl(std::u16string_view address, std::u16string_view subject,
                  std::u16string_view body) {
    return ToQString(MailToLink(address, subject, body));
}

// The whole mail travels as one mailto link in a single argument. The result tells only whether
// the mail program could be started; it is not waited for.
bool SendMailTo(std::u16string_view address, std::u16string_view subject,
                std::u16string_view body) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok =
        QProcess::startDetached(QStringLiteral("xdg-email"), {MailToUrl(address, subject, body)});
    QApplication::restoreOverrideCursor();
    return ok;
}

QStringList MailArguments(std::u16string_view address, std::u16string_view subject,
                          std::u16string_view body, std::u16string_view attachments) {
    QStringList args;
    if (!subject.empty())
        args << QStringLiteral("--subject") << ToQString(subject);
    if (!body.empty())
        args << QStringLiteral("--body") << ToQString(body);
    for (const std::u16string& file : SplitCommaText(attachments))
        if (!file.empty())
            args << QStringLiteral("--attach") << ToQString(file);
    // The address as a "mailto:" link, every character but "@" percent-encoded: it can never
    // be read as an option ("--attach", "-x") nor add headers ("?", "&") of its own. The mail
    // program takes such a link as its recipient; it refuses a "--" before a bare address.
    args << QStringLiteral("mailto:") +
                QString::fromLatin1(QUrl::toPercentEncoding(ToQString(address), "@"));
    return args;
}

void SendMailMAPI(std::u16string_view address, std::u16string_view, std::u16string_view subject,
                  std::u16string_view body, std::u16string_view attachments, bool, QWidget*) {
    try {
        QProcess::startDetached(QStringLiteral("xdg-email"),
                                MailArguments(address, subject, body, attachments));
    } catch (...) {
        // Mail is offered, never required: a failure leaves the program as it was.
    }
}

// Finds only properties declared in the class, as dynamic ones are not in the meta-object. The
// value is untouched when false is returned.
bool GetPublishedProp(const QObject* object, const char* name, QVariant& value) {
    if (!object || object->metaObject()->indexOfProperty(name) < 0)
        return false;
    const QMetaProperty prop =
        object->metaObject()->property(object->metaObject()->indexOfProperty(name));
    value = prop.read(object);
    // A flag type may have several bits set, and valueToKeys joins their names with "|"; a plain
    // enumeration gives one name. SetPublishedProp reads both forms back.
    if (prop.isEnumType()) {
        const QMetaEnum e = prop.enumerator();
        value = prop.isFlagType() ? QString::fromLatin1(e.valueToKeys(value.toInt()))
                                  : QString::fromLatin1(e.valueToKey(value.toInt()));
    }
    return true;
}

// The reverse of GetPublishedProp. The result also reflects the write itself, so a read-only
// property gives false.
bool SetPublishedProp(QObject* object, const char* name, const QVariant& value) {
    if (!object || object->metaObject()->indexOfProperty(name) < 0)
        return false;
    const QMetaProperty prop =
        object->metaObject()->property(object->metaObject()->indexOfProperty(name));
    // Only text is looked up as a name; a number given for an enumeration goes straight to the
    // write below.
    if (prop.isEnumType() && value.typeId() == QMetaType::QString) {
        const QMetaEnum e = prop.enumerator();
        bool ok = false;
        const QByteArray key = value.toString().toLatin1();
        const int v = prop.isFlagType() ? e.keysToValue(key.constData(), &ok)
                                        : e.keyToValue(key.constData(), &ok);
        // The check of ok comes first so that an unknown name writes nothing.
        return ok && prop.write(object, v);
    }
    return prop.write(object, value);
}

// The pair of owner and handler is the identity of a hook: one handler registered for two owners
// makes two filters, and each is removed on its own. Qt asks the filter installed last first, so a
// newer hook that returns true keeps the event from older ones.
void RegisterAppMessageHook(QObject* owner, TAppMessageHook hook) {
    if (!hook)
        return;
    // Hooks whose owners went without unregistering are dropped first.
    std::erase_if(hooks(), [](const auto& h) { return !h->Owner; });
    for (const auto& h : hooks())
        if (h->Owner == owner && h->Hook == hook)
            return;
    hooks().push_back(std::make_unique<HookFilter>(owner, hook));
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(hooks().back().get());
}

// Needs the same owner and handler that were registered. Erasing the entry destroys its filter,
// and Qt then drops it from the application, so no explicit removeEventFilter is needed.
void UnregisterAppEvent(QObject* owner, TAppMessageHook hook) {
    auto& list = hooks();
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& h) {
        return h->Owner == owner && h->Hook == hook;
    });
    // The filter leaves the application as it is freed.
    if (it != list.end())
        list.erase(it);
}

// Hooks whose owners are gone still count until the next registration drops them.
int32_t AppMessageHookCount() {
    return static_cast<int32_t>(hooks().size());
}

} // namespace vimo::widgets
