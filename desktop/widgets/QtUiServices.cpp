/*
 * Shows the program's messages, questions, file dialogs and text prompts through Qt and turns the
 * outcome into the program's own types. Messages and questions all end in askPolish, the questions
 * by way of ask, which translates between the program's buttons and answers and Qt's. The file and
 * folder dialogs get their starting place from startFolder or initialPath and report the choice to
 * rememberChosen. The one state they share is the folder chosen last, which lives as long as the
 * process.
 */
#include "desktop/widgets/QtUiServices.h"

#include "desktop/widgets/QtText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStringList>

namespace vimo::widgets {
namespace {

// A modal window comes first, so that a dialog opened from another dialog stands above it. With no
// active window the result is null and the dialog has no parent.
QWidget* dialogOwner() {
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

// The folder of the last file or folder a person chose in any dialog of this run.
QString& lastChosenFolder() {
    // Created at the first call and handed out by reference, so rememberChosen writes to the same
    // string that defaultStartFolder reads.
    static QString folder;
    return folder;
}

// Where a dialog whose caller names no folder starts: the folder last chosen, else the
// person's documents folder, else the home folder; never the program's working folder, which
// says nothing about the person's files.
QString defaultStartFolder() {
    // The folder is checked again at each use, because it may have been removed since it was
    // chosen.
    if (!lastChosenFolder().isEmpty() && QFileInfo(lastChosenFolder()).isDir())
        return lastChosenFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

// A folder that does not exist (yet) opens at its nearest existing parent below the root.
QString existingFolder(const QString& folder) {
    // The path is made absolute and cleaned first, so that each path() below climbs exactly one
    // level. With only /data existing, /data/a/b is tried as /data/a/b, /data/a and then /data. A
    // climb that reaches the root ends in the default folder.
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    while (!path.isEmpty() && !QDir(path).isRoot()) {
        if (QFileInfo(path).isDir())
            return path;
        const QString parent = QFileInfo(path).path();
        // Stops the loop should the parent be the path itself.
        if (parent == path)
            break;
        path = parent;
    }
    return defaultStartFolder();
}

QString startFolder(std::u16string_view named) {
    return named.empty() ? defaultStartFolder() : existingFolder(ToQString(named));
}

// An empty name gives just the starting folder. An absolute name brings its own folder, which wins
// over initialDir: /data/old/a.txt with /data/old gone becomes /data/a.txt. A relative name is
// placed in the starting folder.
QString initialPath(const FileDialogRequest& request) {
    const QString name = ToQString(request.fileName);
    if (name.isEmpty())
        return startFolder(request.initialDir);
    const QFileInfo file(name);
    if (file.isAbsolute())
        return QDir(existingFolder(file.path())).filePath(file.fileName());
    return QDir(startFolder(request.initialDir)).filePath(name);
}

// A file is remembered by its folder, a folder as it is; an empty path leaves the earlier choice
// in place.
void rememberChosen(const QString& path, bool isFolder) {
    if (!path.isEmpty())
        lastChosenFolder() = isFolder ? path : QFileInfo(path).absolutePath();
}

QMessageBox::Icon qtBoxIcon(UiServices::Icon icon) {
    switch (icon) {
    case UiServices::Icon::Question:
        return QMessageBox::Question;
    case UiServices::Icon::Warning:
        return QMessageBox::Warning;
    case UiServices::Icon::Information:
        return QMessageBox::Information;
    case UiServices::Icon::Error:
        return QMessageBox::Critical;
    }
    // Reached only by a value outside the enumeration.
    return QMessageBox::Information;
}

// Asks with the given buttons, captioned in Polish; the button pressed (the escape button when
// the box is closed).
QMessageBox::StandardButton askPolish(QMessageBox::Icon icon, std::u16string_view caption,
                                      std::u16string_view text,
                                      QMessageBox::StandardButtons buttons,
                                      QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, ToQString(caption), ToQString(text), buttons, dialogOwner());
    struct Caption {
        QMessageBox::StandardButton button;
        const char* text;
    };
    static const Caption captions[] = {{QMessageBox::Ok, "OK"},
                                       {QMessageBox::Yes, "&Tak"},
                                       {QMessageBox::No, "&Nie"},
                                       {QMessageBox::Cancel, "Anuluj"}};
    // The box returns null for a button it does not have, so only the shown ones are captioned.
    for (const Caption& c : captions)
        if (QAbstractButton* b = box.button(c.button))
            b->setText(QString::fromUtf8(c.text));
    box.setDefaultButton(defaultButton);
    // Escape and the window's close button answer Cancel, or No where there is no Cancel.
    const QMessageBox::StandardButton escape = buttons & QMessageBox::Cancel ? QMessageBox::Cancel
                                               : buttons & QMessageBox::No   ? QMessageBox::No
                                                                             : defaultButton;
    box.setEscapeButton(escape);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // Without a clicked button the answer is the same as for Escape.
    return clicked ? box.standardButton(clicked) : escape;
}

} // namespace

QString QtFileFilter(std::u16string_view filter) {
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList out;
    // Descriptions and patterns alternate, so the loop goes by pairs. An empty filter splits into
    // one empty part, makes no pair and gives an empty result.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString& description = parts[i];
        // Qt reads the patterns from the brackets, so for such a description the part after the
        // bar is not used.
        if (description.contains(QLatin1Char('(')) && description.endsWith(QLatin1Char(')')))
            out << description;
        else
            out << description + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

void QtUiServices::message(std::u16string_view caption, std::u16string_view text, Icon icon) {
    askPolish(qtBoxIcon(icon), caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

UiServices::Answer QtUiServices::ask(const Question& q) {
    QMessageBox::StandardButtons buttons = QMessageBox::Ok | QMessageBox::Cancel;
    if (q.buttons == Buttons::YesNo)
        buttons = QMessageBox::Yes | QMessageBox::No;
    else if (q.buttons == Buttons::YesNoCancel)
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    // OK counts as the Yes of an OK and Cancel box, so callers test for Answer::Yes with any set
    // of buttons.
    const QMessageBox::StandardButton yes =
        q.buttons == Buttons::OkCancel ? QMessageBox::Ok : QMessageBox::Yes;
    // The default must be a button the box has: a Cancel default turns into No in a Yes and No
    // box, and a No default turns into Cancel in an OK and Cancel box.
    QMessageBox::StandardButton defaultButton = QMessageBox::Cancel;
    if (q.defaultAnswer == Answer::Yes)
        defaultButton = yes;
    else if (q.defaultAnswer == Answer::No && q.buttons != Buttons::OkCancel)
        defaultButton = QMessageBox::No;
    else if (q.buttons == Buttons::YesNo)
        defaultButton = QMessageBox::No;
    const QMessageBox::StandardButton pressed =
        askPolish(qtBoxIcon(q.icon), q.caption, q.text, buttons, defaultButton);
    if (pressed == yes)
        return Answer::Yes;
    // A Yes and No box never gives Cancel here, since closing it counts as No.
    return pressed == QMessageBox::No ? Answer::No : Answer::Cancel;
}

bool QtUiServices::question(std::u16string_view caption, std::u16string_view text) {
    // Cancel is the default, so pressing Enter at once does not confirm.
    return ask({caption, text, Buttons::OkCancel, Answer::Cancel, Icon::Question}) == Answer::Yes;
}

bool QtUiServices::questionYesNo(std::u16string_view caption, std::u16string_view text) {
    // Yes is the default here, while closing the box gives false.
    return ask({caption, text, Buttons::YesNo, Answer::Yes, Icon::Warning}) == Answer::Yes;
}

UiServices::Answer QtUiServices::questionYesNoCancel(std::u16string_view caption,
                                                     std::u16string_view text) {
    return ask({caption, text, Buttons::YesNoCancel, Answer::Cancel, Icon::Question});
}

// A cancelled dialog gives an empty list. With several files chosen, the folder of the first is
// the one remembered.
std::vector<std::u16string> QtUiServices::openFiles(const FileDialogRequest& request) {
    QFileDialog dialog(dialogOwner(), ToQString(request.caption), initialPath(request),
                       QtFileFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (!request.defaultExt.empty())
        dialog.setDefaultSuffix(ToQString(request.defaultExt));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    std::vector<std::u16string> files;
    for (const QString& f : dialog.selectedFiles())
        files.push_back(FromQString(f));
    if (!dialog.selectedFiles().isEmpty())
        rememberChosen(dialog.selectedFiles().front(), false);
    return files;
}

// Gives no value when the dialog is cancelled. The default extension goes to the dialog and again
// to WithDefaultExt with the chosen path.
std::optional<std::u16string> QtUiServices::saveFile(const FileDialogRequest& request) {
    QFileDialog dialog(dialogOwner(), ToQString(request.caption), initialPath(request),
                       QtFileFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.defaultExt.empty())
        dialog.setDefaultSuffix(ToQString(request.defaultExt));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    rememberChosen(dialog.selectedFiles().front(), false);
    return WithDefaultExt(FromQString(dialog.selectedFiles().front()), request.defaultExt);
}

std::optional<std::u16string> QtUiServices::selectFolder(std::u16string_view caption,
                                                         std::u16string_view initialDir) {
    const QString folder = QFileDialog::getExistingDirectory(dialogOwner(), ToQString(caption),
                                                             startFolder(initialDir));
    // Qt reports a cancelled folder dialog as an empty string.
    if (folder.isEmpty())
        return std::nullopt;
    rememberChosen(folder, true);
    return FromQString(folder);
}

std::optional<std::u16string> QtUiServices::inputBox(std::u16string_view caption,
                                                     std::u16string_view prompt,
                                                     std::u16string_view defaultText) {
    bool ok = false;
    const QString text = QInputDialog::getText(dialogOwner(), ToQString(caption), ToQString(prompt),
                                               QLineEdit::Normal, ToQString(defaultText), &ok);
    // The flag tells a cancelled prompt from an empty text confirmed with OK, which is returned as
    // an empty string.
    if (!ok)
        return std::nullopt;
    return FromQString(text);
}

} // namespace vimo::widgets
