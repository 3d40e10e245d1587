/*
 * Mails a document's data as an attachment: the data is saved to a file in the run's temporary
 * folder and that path is handed to the mail program. During this the window's data file name and
 * a clipboard entry of the template document are changed, and both are set back before the menus
 * are updated.
 */
#include "desktop/docwindow/data/DataFileMail.h"

#include "base/program/MailProgram.h"
#include "base/resources/AppConstants.h"
#include "base/settings/PathNames.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/docwindow/data/OpenDocuments.h"
#include "desktop/formdoc/model/FormulData.h"
#include "platform/ScopeGuard.h"

namespace vimo::docwindow {

std::u16string MailDataFileName(std::u16string_view dataFileName, std::u16string_view proposed) {
    std::u16string_view name = !dataFileName.empty() ? FileNameOf(dataFileName) : proposed;
    // Reached when there is neither a data file nor a proposed name.
    if (name.empty())
        name = u"Formularz";
    return std::u16string(WithoutFileExtension(name)) + std::u16string(kDataFileExt);
}

bool MailWithDataFile(TFormulWindowData& data, IOpenDocuments& docs, std::u16string_view proposed,
                      std::u16string_view applicationTitle) {
    const std::u16string folder = RunTempFolder();
    // Leaving here is harmless to the window, as nothing has been changed yet.
    if (folder.empty())
        return false;
    const std::u16string remembered = data.DataFileName();
    const std::u16string attachment = folder + MailDataFileName(remembered, proposed);
    formdoc::TFormulData& t = docs.TemplateDocument();
    t.SetClipboard(u"dowysylki", formdoc::TextVar(u"1"));
    data.SetDataFileName(attachment);
    bool mailed = false;
    {
        // The guard also runs after a failed save or an exception, so the window never keeps the
        // temporary path as its file name.
        auto restore = ScopeGuard([&] {
            data.SetDataFileName(remembered);
            t.SetClipboard(u"dowysylki", formdoc::TextVar(u""));
        });
        if (data.SaveData(nullptr, false, false, false, true))
            mailed = RunMailProgram(u"Formularz(e)",
                                    u"To jest list zawierający plik z danymi formularza, który "
                                    u"może być otwarty przy pomocy programu \"" +
                                        std::u16string(applicationTitle) + u"\"",
                                    attachment);
    }
    docs.MenuUpdate();
    return mailed;
}

} // namespace vimo::docwindow
