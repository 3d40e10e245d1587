#pragma once

// Routines of the dialogs and the shell: message boxes (through the user-interface services),
// window owners, the mouse position, opening files and folders, mail, properties by name and
// application-wide message hooks.

#include "base/text/MessageCaptions.h"

#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <string>
#include <string_view>

class QEvent;
class QObject;
class QPoint;
class QPushButton;
class QUrl;
class QWidget;

namespace vimo::widgets {

// Set (true) on a widget that answers F1 itself for what lies inside it (the document window's
// frame: the help of the field being edited): the program's help leaves the key to it.
inline constexpr char kOwnHelpKeyProperty[] = "ownHelpKey";

// Button flags and answers of the message boxes.
inline constexpr uint32_t MB_OK = 0x0;
inline constexpr uint32_t MB_OKCANCEL = 0x1;
inline constexpr uint32_t MB_YESNOCANCEL = 0x3;
inline constexpr uint32_t MB_YESNO = 0x4;
inline constexpr uint32_t MB_BUTTONMASK = 0xF;
// The second or third button is the default one (else the first).
inline constexpr uint32_t MB_DEFBUTTON2 = 0x100;
inline constexpr uint32_t MB_DEFBUTTON3 = 0x200;
inline constexpr uint32_t MB_DEFMASK = 0xF00;
inline constexpr int32_t IDOK = 1;
inline constexpr int32_t IDCANCEL = 2;
inline constexpr int32_t IDYES = 6;
inline constexpr int32_t IDNO = 7;

int32_t AppMessageBox(std::u16string_view text, std::u16string_view caption, uint32_t flags);
// The caption follows the icon of the flags.
int32_t ShowMessageBox(std::u16string_view text, uint32_t flags);
// Captioned with the application's title.
void InfoBox(std::u16string_view text);
int32_t ActiveFormMessageBox(std::u16string_view text, std::u16string_view caption, uint32_t flags);

// The program's main window, which AttachToMainForm makes the owner of other windows.
void SetMainForm(QWidget* form);
QWidget* MainForm();
void AttachToMainForm(QWidget* form);
void SetWindowOwner(QWidget* form, QWidget* control);
bool GetMouseCursorPos(QPoint& pos);
// A push button of a dialog's button row, named after its component, that Enter does not
// press by itself.
QPushButton* NewDialogButton(QWidget* parent, const char* name, const char* caption);

// Opens a file or link with its program; the parameters, when given, go to the file started
// as a program, each as one argument (never through a shell). False for an empty name.
bool ShellOpen(std::u16string_view fileName, std::u16string_view parameters = {});
// A link the program may hand to the desktop: a valid address whose scheme is http, https or
// mailto (any letter case), and ftp where the caller allows it. Files, programs and other
// schemes stay inside.
bool IsWebOrMailLink(const QUrl& url, bool allowFtp = false);
// Opens the folder of an existing file; false when it cannot be resolved.
bool ShowInExplorer(std::u16string_view path);
// "mailto:" + address with the encoded subject and body.
QString MailToUrl(std::u16string_view address, std::u16string_view subject,
                  std::u16string_view body);
bool SendMailTo(std::u16string_view address, std::u16string_view subject, std::u16string_view body);
// The arguments of the mail program for a mail with attachments (a comma text of files).
QStringList MailArguments(std::u16string_view address, std::u16string_view subject,
                          std::u16string_view body, std::u16string_view attachments);
// Every failure is swallowed; the recipient name and the parent window are not used.
void SendMailMAPI(std::u16string_view address, std::u16string_view recipientName,
                  std::u16string_view subject, std::u16string_view body,
                  std::u16string_view attachments, bool showDialog, QWidget* parent);

// A property of an object by name (enumerations as their names); false, and nothing changes,
// when the object has no such property.
bool GetPublishedProp(const QObject* object, const char* name, QVariant& value);
bool SetPublishedProp(QObject* object, const char* name, const QVariant& value);

// A handler of every event of the application; returns true when it has handled the event.
using TAppMessageHook = bool (*)(QObject* owner, QObject* watched, QEvent* event);
// The same handler for the same owner is kept once; a null handler is ignored. The hook holds
// its owner weakly: once the owner is gone it sees no event, but an owner should unregister as
// it goes, before its own parts are freed.
void RegisterAppMessageHook(QObject* owner, TAppMessageHook hook);
// Removes the hook of that handler and owner; nothing when there is none.
void UnregisterAppEvent(QObject* owner, TAppMessageHook hook);
int32_t AppMessageHookCount();

} // namespace vimo::widgets
