#include "desktop/app/StartUp.h"

#include "base/program/BaseLibraryStart.h"
#include "base/program/CommandLine.h"
#include "base/program/UiServices.h"
#include "base/resources/ResourceMan.h"
#include "base/settings/ApliParams.h"
#include "desktop/app/BatchRoad.h"
#include "desktop/app/BatchWindow.h"
#include "desktop/app/CommandLineFiles.h"
#include "desktop/app/DataTextFile.h"
#include "desktop/app/FormWindow.h"
#include "desktop/app/ProcessEnd.h"
#include "desktop/calc/calculators/PITUnitManager.h"
#include "desktop/calc/engine/EngineBinding.h"
#include "desktop/calc/modules/FormModules.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/formdoc/model/DocumentWindowSeams.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <utility>

namespace vimo::app {

bool MainFormCreated = false;
bool SkipCommandLine = false;
bool MainFormCannotClose = false;

std::u16string& DefaultDataFileName() {
    static std::u16string name;
    return name;
}

namespace {

// A batch run writes every message as one line on stderr and answers every question Cancel:
// no box may block a run without a screen.
class BatchUiServices final : public UiServices {
public:
    using UiServices::message;
    void message(std::u16string_view caption, std::u16string_view text, Icon) override {
        std::u16string line(text);
        for (char16_t& c : line)
            if (c == u'\n' || c == u'\r')
                c = u' ';
        std::fprintf(stderr, "%s: %s\n", utf16ToUtf8(caption).c_str(), utf16ToUtf8(line).c_str());
        std::fflush(stderr);
    }
    bool question(std::u16string_view caption, std::u16string_view text) override {
        message(caption, text);
        return false;
    }
};

formdoc::TFormulInfoProcList& windowProcedures() {
    static formdoc::TFormulInfoProcList procs;
    return procs;
}

bool fileExists(const std::u16string& name) {
    std::error_code ec;
    return !name.empty() && std::filesystem::is_regular_file(utf16ToUtf8(name), ec);
}

std::u16string upperAscii(std::u16string s) {
    for (char16_t& c : s)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - 32);
    return s;
}

// The names posted for the message loop: each opens in a window of its own.
std::deque<std::u16string>& postedNames() {
    static std::deque<std::u16string> names;
    return names;
}

TScreenRoad& screenRoad() {
    static TScreenRoad road;
    return road;
}

} // namespace

void SetScreenRoad(const TScreenRoad& road) {
    screenRoad() = road;
}

std::deque<std::u16string> TakePostedNames() {
    return std::exchange(postedNames(), {});
}

bool StartProgramUnits(const std::string& programFile, const std::string& programFolder) {
    InitializeBaseLibrary(programFile);
    SetApliProductName(u"VIMO2016NG");
    docwindow::SetProjectResourceModules({&programResources(), &formResources()});
    if (!calc::StartVimoUtilsReporting(programFolder))
        return false;
    calc::SetFormulInfoProcList(&windowProcedures());
    calc::modules::InstallFormModules();
    calc::RegisterFormModules();
    if (screenRoad().StartUnits)
        screenRoad().StartUnits();
    return true;
}

bool LoadCheckedDataText(IFormWindow& window, const std::u16string& input, bool userInterface,
                         bool calculate) {
    const TDataTextFileProblem problem = CheckDataTextFile(utf16ToUtf8(input));
    std::vector<std::u16string> lines;
    std::vector<TDataTextDocument> documents;
    std::u16string damage;
    if (problem != TDataTextFileProblem::None) {
        uiServices().message(u"UWAGA!", DataTextFileProblemMessage(problem, input));
        return false;
    }
    if (!ReadCheckedDataText(utf16ToUtf8(input), input, lines, documents, damage)) {
        // A damaged text opens nothing: the file is left as it is for the user to mend.
        uiServices().message(u"UWAGA!", damage);
        return false;
    }
    // The format-only pass leaves engine-backed returns uncalculated, so a calculating load
    // runs the full calculation.
    if (!window.Data().LoadData(u"", false, &lines, false, userInterface, calculate, !calculate))
        return false;
    damage = FirstRefusedDataTextValue(window.Data().OpenDocuments().Documents(), documents);
    if (damage.empty())
        return true;
    // A value its field cannot hold would be lost with the next save: nothing stays open.
    window.Data().OpenDocuments().RemoveFormuls();
    uiServices().message(u"UWAGA!", damage);
    return false;
}

int32_t InitFormuls(const std::string& programFolder, TBatchRunEnd end) {
    if (SkipCommandLine)
        return -1;
    const bool hide = HasCmdLineParam(u"HIDE");
    const std::u16string folder = utf8ToUtf16(programFolder);

    std::unique_ptr<TBatchFormWindow> batchWindow;
    IFormWindow* first = nullptr;
    if (hide) {
        batchWindow = std::make_unique<TBatchFormWindow>();
        first = batchWindow.get();
    } else {
        first = CreateFormWindow();
        if (!first) {
            uiServices().message(u"UWAGA!", u16("Program nie ma okna dokumentów; dane można "
                                                "przeliczyć tylko z przełącznikiem HIDE."));
            return beInputFailed;
        }
    }
    first->Data().DefaultDataFileName = DefaultDataFileName();

    int32_t exitCode = beOk;
    const bool calculate = HasCmdLineParam(u"CALC");
    // The files of the command line that are no data text (saved sets, form projects): a data
    // text written over one of them would leave a file that no longer opens.
    struct OtherInput {
        std::u16string name;
        const char* kind; // "zestawu", "definicji dokumentu"
    };
    std::vector<OtherInput> otherInputs;
    // Positional arguments: data files, then form projects.
    bool dataOpened = false;
    for (const std::u16string& arg : GetCmdLineParams()) {
        if (IsSwitchArgument(arg))
            continue;
        const std::u16string up = upperAscii(arg);
        if (!arg.empty() && arg[0] != u'-') {
            const std::u16string name = ResolveInputName(arg, folder);
            if (!fileExists(name)) {
                // Without a screen nobody sees that nothing opened: the run fails, and an
                // earlier output is kept.
                if (hide && !dataOpened) {
                    first->Data().LoadData(name, false, nullptr, true, false, false, false);
                    exitCode = beInputFailed;
                    dataOpened = true;
                }
                continue;
            }
            first->SetAutoUpdateActive(false);
            // On the window road a data text named alone opens as a data text.
            const bool dataText = !hide && IsDataTextFile(utf16ToUtf8(name));
            if (!dataText)
                otherInputs.push_back({name, dataOpened && !docwindow::IsSetDataFile(name)
                                                 ? "definicji dokumentu"
                                                 : "zestawu"});
            if (!dataOpened) {
                if (batchWindow) {
                    // The saved-set road of a batch: checked as the data-text road is, and
                    // calculated when asked.
                    batchWindow->InputFileName = name;
                    if (!LoadBatchDataFile(*batchWindow, name, calculate))
                        exitCode = beInputFailed;
                } else {
                    // As "Open with" or a script names it: the window's own open road, which
                    // takes a data text as a data text and tells why anything else is refused.
                    first->LoadFormul(name);
                    if (first->Data().OpenDocuments().Documents().Count() == 0)
                        exitCode = beInputFailed;
                }
                dataOpened = true;
                continue;
            }
            // A data text or a set is no form project: it opens in a window of its own, as
            // "-D=" does.
            if (!hide && (dataText || docwindow::IsSetDataFile(name))) {
                postedNames().push_back(name);
                break;
            }
            if (!first->Data().LoadProject(u"", name, nullptr, false, false, !hide))
                exitCode = beInputFailed;
            break;
        }
        auto valueAfter = [&](std::u16string_view prefix) {
            return up.starts_with(prefix) ? arg.substr(prefix.size()) : std::u16string();
        };
        if (up.starts_with(u"-D=")) {
            const std::u16string name = ResolveInputName(valueAfter(u"-D="), folder);
            if (!fileExists(name))
                continue;
            first->SetAutoUpdateActive(false);
            if (hide || !IsDataTextFile(utf16ToUtf8(name)))
                otherInputs.push_back({name, "zestawu"});
            if (dataOpened && !hide)
                postedNames().push_back(name);
            else if (!hide)
                // The first data file of the command line opens in the first window.
                first->LoadFormul(name);
            dataOpened = true;
        } else if (up.starts_with(u"-FN=") || up.starts_with(u"-F=")) {
            const std::u16string name =
                ResolveInputName(valueAfter(up.starts_with(u"-FN=") ? u"-FN=" : u"-F="), folder);
            if (!fileExists(name))
                continue;
            first->SetAutoUpdateActive(false);
            otherInputs.push_back({name, "definicji dokumentu"});
            if (up.starts_with(u"-FN=") && !hide)
                CreateFormWindow();
            first->Data().LoadProject(u"", name, nullptr, false, false, !hide);
        }
    }

    DefaultDataFileName() = HasCmdLineParam(u"DN") ? GetCmdLineParamValue(u"DN") : std::u16string();
    first->Data().DefaultDataFileName = DefaultDataFileName();

    const bool hasInput = HasCmdLineParam(u"DTX");
    const bool hasOutput = HasCmdLineParam(u"DTXOUT");
    const std::u16string output =
        hasOutput ? ResolveOutputName(GetCmdLineParamValue(u"DTXOUT")) : std::u16string();
    // The output may not take the place of a file the run read that is of another kind: it is
    // refused before anything is written, the file untouched.
    for (const OtherInput& input : otherInputs) {
        if (output.empty() || !outputReaches(utf16ToUtf8(output), utf16ToUtf8(input.name)))
            continue;
        std::string why = input.name == output
                              ? "to wczytany plik " + std::string(input.kind)
                              : "prowadzi do wczytanego pliku " + std::string(input.kind) + " " +
                                    utf16ToUtf8(input.name);
        why += "; tekst danych zastąpiłby go, podaj inny plik wynikowy";
        uiServices().message(u"Uwaga !", OutputFailedMessage(output, why), UiServices::Icon::Error);
        if (hide)
            return beOutputFailed;
        exitCode = beOutputFailed;
        break;
    }
    if (hasInput && batchWindow) {
        // Without a screen the data text goes set by set, whatever its size.
        TBatchRoadRequest request;
        request.Input = ResolveInputName(GetCmdLineParamValue(u"DTX"), folder);
        request.Calculate = HasCmdLineParam(u"CALC");
        if (exitCode == beOk)
            request.Output = output;
        if (hasOutput && output.empty()) {
            uiServices().message(u"Uwaga !", u16("Wystąpił błąd w zapisie pliku:  ."),
                                 UiServices::Icon::Error);
            return beOutputFailed;
        }
        request.ProcessEndsAfter = end == TBatchRunEnd::EndsProcess;
        const int32_t code = RunBatchRoad(*batchWindow, request);
        if (request.ProcessEndsAfter)
            EndProcessNow(code != beOk ? code : exitCode);
        return code != beOk ? code : exitCode;
    }
    if (hasInput &&
        !LoadCheckedDataText(*first, ResolveInputName(GetCmdLineParamValue(u"DTX"), folder), !hide,
                             calculate))
        exitCode = beInputFailed;
    // An input that did not load leaves an earlier output as it was.
    if (hasOutput && exitCode == beOk) {
        std::vector<std::u16string> lines;
        bool written = false;
        std::string reason;
        const std::string path = utf16ToUtf8(output);
        if (protectedOutput(path)) {
            uiServices().message(u"UWAGA!", ProtectedOutputMessage());
            exitCode = beOutputFailed;
        } else {
            std::u16string refused;
            try {
                // A value a set file's field keeps as written, with its error (the window shows
                // it), would be written as nothing.
                refused = FirstRefusedDataTextValue(first->Data().OpenDocuments().Documents(), {});
                first->Data().SaveData(&lines, true, true, false, false);
                // Nothing is written half right: a letter the code page cannot hold refuses
                // the whole output.
                if (refused.empty())
                    refused = FirstUnwritableDataTextLine(lines);
                std::u16string text;
                for (const auto& l : lines)
                    text += l + u"\r\n";
                written = refused.empty() && !output.empty() &&
                          writeFileAtomically(path, utf16ToCp1250(text), &reason);
            } catch (...) {
                written = false;
            }
            if (!refused.empty()) {
                uiServices().message(u"UWAGA!", refused);
                exitCode = beInputFailed;
            } else if (!written) {
                uiServices().message(u"Uwaga !", OutputFailedMessage(output, reason));
                exitCode = beOutputFailed;
            }
        }
    }
    if (hide)
        return exitCode;
    first->Show();
    return -1;
}

int32_t RunProgram(int argc, char** argv, const std::string& programFile,
                   const std::string& programFolder, TBatchRunEnd end) {
    std::vector<std::u16string> params;
    for (int i = 1; i < argc; ++i)
        params.push_back(utf8ToUtf16(argv[i]));
    SetCmdLineParams(params);
    const bool hide = HasCmdLineParam(u"HIDE");

    static BatchUiServices batchUi;
    if (hide) {
        setUiServices(&batchUi);
        // "HIDE" alone: nothing to do.
        bool anythingElse = false;
        for (const auto& p : params)
            if (!(IsSwitchArgument(p) && upperAscii(p).find(u"HIDE") != std::u16string::npos))
                anythingElse = true;
        if (!anythingElse)
            return beOk;
        if (!StartProgramUnits(programFile, programFolder))
            return beInputFailed;
        MainFormCreated = true;
        const int32_t code = InitFormuls(programFolder, end);
        calc::SetFormulInfoProcList(nullptr);
        calc::FinishVimoUtils();
        return code;
    }

    if (!screenRoad().Run) {
        uiServices().message(u"UWAGA!", u16("Program nie ma okna dokumentów; dane można "
                                            "przeliczyć tylko z przełącznikiem HIDE."));
        return beInputFailed;
    }
    return screenRoad().Run(argc, argv, programFile, programFolder);
}

} // namespace vimo::app
