// The document window's page exports and mail: "Do PDF", "Do metapliku (EMF)", "e-mail z
// plikiem danych" and "e-mail z PDF".

#include "base/program/MailProgram.h"
#include "base/program/UiServices.h"
#include "base/resources/AppConstants.h"
#include "desktop/docwindow/export/ExportPages.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/docwindow/print/PrintModule.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "platform/PolishError.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>

namespace vimo::docwindow {

using formdoc::TFormulData;

namespace {

// The module print window's default actions.
constexpr int32_t kActionPDF = 1;
constexpr int32_t kActionMailPDF = 2;

} // namespace

// Called at the end of buildMenus, because each action and the menu_Send menu are looked up by
// name and have to exist by then.
void TFrame_FormulWindow::connectExports() {
    connect(Action(u"menu_exportPDF"), &QAction::triggered, this,
            [this] { menu_exportPDFClick(); });
    connect(Action(u"menu_ExportEMF"), &QAction::triggered, this,
            [this] { menu_ExportEMFClick(); });
    connect(Action(u"m_mailWithData"), &QAction::triggered, this,
            [this] { m_mailWithDataClick(); });
    connect(Action(u"m_mailPDF"), &QAction::triggered, this, [this] { m_mailPDFClick(); });
    // The submenu's own action carries the same object name; asking for a QMenu keeps that action
    // from being found instead. The tool bar button then drops down the very menu of the File
    // menu, so both places share one set of mail actions.
    if (QMenu* send = MainMenu1->findChild<QMenu*>(QStringLiteral("menu_Send")))
        Action(u"btn_mail")->setMenu(send);
}

// Gives the documents in tab order, as borrowed pointers. A tab holding some other widget makes
// TabView return null and is passed over, and a document created without a user interface has no
// tab and so is not exported.
std::vector<TFormulData*> TFrame_FormulWindow::pageViewDocuments() const {
    std::vector<TFormulData*> docs;
    for (int32_t i = 0; i < TabControl->count(); ++i)
        if (formdoc::TFormulScrollBox* view = TabView(i); view && view->FormulData())
            docs.push_back(view->FormulData());
    return docs;
}

namespace {

// The dialogs of an export run through the callback given here; the commands below pass
// execDialog, so a replaced ExecDialog handler also governs them.
TExportSettings exportSettings(const std::function<int(QDialog*)>& exec) {
    TExportSettings settings;
    settings.Producer = std::u16string(kProductName);
    settings.ExecDialog = exec;
    return settings;
}

// Errors of a writer reach the user as the command's message; nothing else is changed.
template <class F> void reportErrors(F run) {
    try {
        // Just PolishError is turned into a message; an exception of another type passes on to the
        // caller.
        run();
    } catch (const PolishError& e) {
        uiServices().message(u"UWAGA!", e.text(), UiServices::Icon::Error);
    }
}

} // namespace

void TFrame_FormulWindow::menu_exportPDFClick() {
    if (UseNewPrint && GetPrintModule()) {
        OpenFormZOQPrint(false, true, kActionPDF);
        return;
    }
    if (!FormulData0 || FormulData0->PageCount() < 1)
        return;
    reportErrors([this] {
        ExportToPDF(FormulData0, FormulWindow0, pageViewDocuments(),
                    exportSettings([this](QDialog* d) { return execDialog(d); }));
    });
}

void TFrame_FormulWindow::menu_ExportEMFClick() {
    // Unlike the PDF commands, this one does not look at UseNewPrint: metafiles are written from
    // the page views even when a print module is present.
    if (!FormulData0 || FormulData0->PageCount() < 1)
        return;
    reportErrors([this] {
        ExportToEMF(FormulData0, FormulWindow0, pageViewDocuments(),
                    exportSettings([this](QDialog* d) { return execDialog(d); }));
    });
}

void TFrame_FormulWindow::m_mailWithDataClick() {
    if (FileCommands)
        FileCommands->MailDataCommand();
}

void TFrame_FormulWindow::m_mailPDFClick() {
    if (UseNewPrint && GetPrintModule()) {
        OpenFormZOQPrint(false, true, kActionMailPDF);
        return;
    }
    if (!FormulData0 || FormulData0->PageCount() < 1)
        return;
    const std::u16string folder = RunTempFolder();
    if (folder.empty())
        return;
    // The name comes from the file commands, then from MakeFileName, then from a fixed word, so
    // the path built below never ends in a bare extension.
    std::u16string name = FileCommands ? FileCommands->ProposedFileName() : std::u16string();
    if (name.empty())
        name = MakeFileName();
    if (name.empty())
        name = u"Formularz";
    // The replacement is one for one: "A,B;C" becomes "A B C", with the length unchanged.
    for (char16_t& c : name)
        if (c == u',' || c == u';')
            c = u' ';
    std::u16string fileName = folder + name + u".PDF";
    reportErrors([&] {
        // A false result ends the command before any mail is prepared.
        if (!SendAsPDF(FormulData0, FormulWindow0, pageViewDocuments(), fileName,
                       exportSettings([this](QDialog* d) { return execDialog(d); })))
            return;
        // The file stays in the run's folder until the program ends: the mail client reads it
        // after the mail program has returned.
        MailFileOrOfferToKeep(
            u"Formularz(e) w PDF",
            u"To jest list wysłany przez użytkownika programu \"" +
                std::u16string(kApplicationTitle) +
                u"\" z plikiem PDF zawierającym formularze, który może być otwarty "
                u"m.in. przy pomocy programu Acrobat Reader.",
            fileName, u"Wysłanie e-mail z plikiem PDF");
    });
}

} // namespace vimo::docwindow
