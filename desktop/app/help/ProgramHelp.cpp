/*
 * Locates the program's help archive and opens it at its start page or at the page mapped to a
 * context number, and shows the update history. A file beside the program comes before the archive
 * in the in-memory store, and a base set with SetProgramHelpBase replaces the path and turns the
 * built-in fallback off. InstallProgramHelp starts the F1 manager and ties these functions to a
 * document frame.
 */
#include "desktop/app/help/ProgramHelp.h"

#include "desktop/app/help/BuiltInHelp.h"
#include "desktop/app/help/HelpManager.h"

#include "base/containers/MemFileBuffer.h"
#include "base/html/HtmlSources.h"
#include "base/program/UiServices.h"
#include "base/resources/HTAFile.h"
#include "base/settings/Folders.h"
#include "base/settings/PathNames.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/formdoc/view/FieldHelpPopup.h"
#include "desktop/htmlview/HtmlForm.h"
#include "desktop/htmlview/HtmlFrame.h"
#include "platform/TextCodec.h"

#include <QAction>

#include <filesystem>
#include <optional>

namespace vimo {

namespace {

constexpr char16_t kProgramName[] = u"Vimo2016NG";

// An optional, so that a base set to an empty string still differs from no base set at all.
std::optional<std::u16string>& baseOverride() {
    static std::optional<std::u16string> base;
    return base;
}

bool fileExists(const std::u16string& name) {
    std::error_code ec;
    // The error_code form does not throw on a file system error; such a path counts as not
    // existing.
    return std::filesystem::is_regular_file(utf16ToUtf8(name), ec);
}

} // namespace

void SetProgramHelpBase(std::u16string_view base) {
    baseOverride() = std::u16string(base);
}

std::u16string ProgramHelpBase() {
    if (baseOverride())
        return *baseOverride();
    // Joined without a separator, so the program directory has to end with one.
    return utf8ToUtf16(GetProgramDir()) + kProgramName;
}

namespace {

// The program's help archive: the file beside the program, else the built-in one; empty when
// there is none.
std::u16string programHelpFile() {
    std::u16string file = ProgramHelpBase() + u".hta";
    if (fileExists(file))
        return file;
    const std::u16string builtIn = std::u16string(kProgramName) + u".hta";
    RegisterBuiltInHelpArchives();
    // With a base set by the caller only the file at that base counts, even though the built-in
    // archive is in the store.
    if (baseOverride() || !GetMemFile(builtIn))
        return {};
    return builtIn;
}

} // namespace

// Returns the page for a number, or an empty string when there is no archive, no entry or a read
// error.
std::u16string ProgramHelpContextPage(int32_t context) {
    const std::u16string file = programHelpFile();
    if (file.empty())
        return {};
    try {
        tHTAFile archive;
        // The name may mean a disk file or an entry of the store; the disk is tried first, as in
        // programHelpFile.
        if (fileExists(file)) {
            archive.LoadFromFile(file);
        } else if (TMemFileStream* mem = GetMemFile(file)) {
            const std::string bytes(mem->Data.begin(), mem->Data.end());
            archive.LoadFromStream(&bytes);
        }
        std::string table;
        archive.CopyToStream(&table, u"contexts.txt");
        THtmlLinkTable contexts;
        contexts.LoadFromText(utf8ToUtf16(table));
        const std::u16string number = utf8ToUtf16(std::to_string(context));
        // A result equal to the number itself counts as "no entry", because Map is given the
        // number as its key.
        if (const std::u16string mapped = contexts.Map(number); mapped != number)
            return mapped;
    } catch (...) {
        // A damaged archive maps nothing.
    }
    return {};
}

bool ShowProgramHelpContext(int32_t context, QWidget* Window) {
    const std::u16string file = programHelpFile();
    if (file.empty())
        return false;
    std::u16string page = ProgramHelpContextPage(context);
    // A number without a page still opens the help, at its start page.
    if (page.empty())
        page = u"index.htm";
    return ShowHTMLForm(Window, file, page, u"", false, false, false, u"") != nullptr;
}

bool ShowProgramHelp(bool, QWidget* Window, bool Quiet) {
    // Repeats the search of programHelpFile because the message below needs the name of the file
    // that was looked for.
    std::u16string file = ProgramHelpBase() + u".hta";
    if (!fileExists(file)) {
        // The help built into the program, served to the window by its resource name.
        const std::u16string builtIn = std::u16string(kProgramName) + u".hta";
        RegisterBuiltInHelpArchives();
        if (baseOverride() || !GetMemFile(builtIn)) {
            // Quiet drops only the message; the result is false either way, so the caller can
            // report it.
            if (!Quiet)
                uiServices().message(u"Uwaga !", u"Nie odnalazłem pliku \"" + file +
                                                     u"\", który zawiera tekst pomocy !");
            return false;
        }
        file = builtIn;
    }
    return ShowHTMLForm(Window, file, u"index.htm", u"", false, false, false, u"") != nullptr;
}

bool ShowUpdateHistory(QWidget* Window) {
    const std::u16string base = ProgramHelpBase();
    // The archive is preferred to the single page. Inside it the page is named after the base's
    // file name: a base ending in "Vimo2016NG" gives "Vimo2016NGhist.htm".
    if (fileExists(base + u"hist.hta"))
        return ShowHTMLForm(Window, base + u"hist.hta",
                            std::u16string(FileNameOf(base)) + u"hist.htm", u"", false, false,
                            false, u"") != nullptr;
    if (fileExists(base + u"hist.htm"))
        return ShowHTMLForm(Window, base + u"hist.htm", u"", u"", false, false, false, u"") !=
               nullptr;
    uiServices().message(u"Informacja", u"Nie ma dostępnej historii aktualizacji.");
    return false;
}

void InstallProgramHelp(docwindow::TFrame_FormulWindow* frame) {
    // Called for its effect: the first call creates the manager and its event filter, so F1 works
    // even when no frame is given.
    HelpManager();
    RegisterBuiltInHelpArchives();
    if (!frame)
        return;
    // "Pomoc do programu": the window tells the user when there is no help to show.
    frame->OnProgramHelp = [](docwindow::TFrame_FormulWindow* window) {
        return ShowProgramHelp(true, window->window(), true);
    };
    // The frame may have no such action. Passing it as context ends the connection when it is
    // destroyed, so the captured pointer is not used afterwards.
    if (QAction* history = frame->Action(u"menu_HistAppl"))
        QObject::connect(history, &QAction::triggered, frame,
                         [frame] { ShowUpdateHistory(frame->window()); });
    // Captures the frame it is stored in, so that the popup gets that frame's top-level window at
    // the time of the call.
    frame->OnShowFieldHelp = [frame](QWidget* control, formdoc::TFormulField* field,
                                     formdoc::IRTabPomocyEx* table) {
        return formdoc::ShowFieldHelp(frame->window(), control, field, table);
    };
}

} // namespace vimo
