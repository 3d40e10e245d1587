// The tax-return window as a user meets it, in one process with the engine library bound and
// the form modules registered as at start-up (offscreen):
//   BM_OpenSampleSetToFirstPaint    a new window opens the sample set (PIT-37 with PIT/O) and
//                                   draws itself once
//   BM_TypeAmountRecalculateRedraw  an amount typed into the sample's PIT-37 and confirmed with
//                                   Enter: the set recalculated and the window drawn again
//                                   whole
//   BM_ShownAfterTypedAmount        the same, the window drawing only what the change asks to
//                                   be drawn again, as it does on the screen
//   BM_OpenSavedSetFromCatalogue    a saved set of five documents (the sample's PIT-37 and PIT/O
//                                   with three more PIT/O) chosen in the catalogue of saved sets
//                                   and opened into the window showing its start panel, to the
//                                   first drawn page
//   BM_OpenSavedSetOverTheSampleSet the same while the window shows the sample set
#include "base/formats/tests/TempFolder.h"
#include "base/program/UiServices.h"
#include "base/resources/ResourceMan.h"
#include "base/settings/ApliParams.h"
#include "base/tests/TestSettingsHome.h"
#include "desktop/app/catalogue/ReturnCatalogue.h"
#include "desktop/app/catalogue/SavedReturnChoice.h"
#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/tests/SavedSampleSet.h"
#include "desktop/calc/calculators/PITUnitManager.h"
#include "desktop/calc/engine/EngineBinding.h"
#include "desktop/calc/modules/FormModules.h"
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/widgets/TickTimer.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace vimo;

// What start-up does once per process: the application, the engine, the form modules.
struct WindowBenchProgram {
    WindowBenchProgram() {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        TestSettingsHome();
        static int argc = 1;
        static char name[] = "vimo_window_bench";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        // No update question in a modal window in the middle of a measurement.
        GetApliParams().SetParam(u"AutoUpdate", u"1");
        const std::string engineFolder =
            std::filesystem::path(VIMO_ENGINE_LIB).parent_path().string() + "/";
        calc::StartVimoUtils(engineFolder, calc::ProgramOwnExport);
        calc::FreePITUnitManager();
        calc::SetFormulInfoProcList(&procedures);
        calc::modules::InstallFormModules();
        calc::RegisterFormModules();
        docwindow::SetProjectResourceModules({&programResources(), &formResources()});
    }
    std::unique_ptr<QApplication> app;
    formdoc::TFormulInfoProcList procedures;
    RecordingUiServices ui;
    // The windows' timers (deferred activation, the frame's checks) move on when told to, as
    // the first moments after a command would move them, instead of waiting on the clock.
    widgets::TTickSource ticks;
};

WindowBenchProgram& windowBenchProgram() {
    static WindowBenchProgram* program = new WindowBenchProgram;
    return *program;
}

const std::u16string& windowBenchSample() {
    static const std::u16string file =
        utf8ToUtf16(std::string(VIMO_RESOURCES_DIR) + "/samples/PIT37_przyklad.VIMO2016NG");
    return file;
}

[[gnu::noinline]] QPointer<app::TForm_PITWindow> windowBenchOpen() {
    QPointer<app::TForm_PITWindow> window = new app::TForm_PITWindow;
    window->resize(1000, 800);
    window->show();
    window->LoadFormul(windowBenchSample());
    QApplication::processEvents();
    windowBenchProgram().ticks.Advance(10);
    window->repaint();
    return window;
}

// A function of its own as well, so that closing a window can be counted alone
// (--toggle-collect='*windowBenchClose*'): a person waits for it too.
[[gnu::noinline]] void windowBenchClose(QPointer<app::TForm_PITWindow>& window) {
    if (!window)
        return;
    window->FormulWindowFrame->SetNoSave(true);
    window->close();
    delete window.data();
    QApplication::processEvents();
}

void windowBenchKey(QWidget* w, int k, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void BM_OpenSampleSetToFirstPaint(benchmark::State& state) {
    windowBenchProgram();
    for (auto _ : state) {
        QPointer<app::TForm_PITWindow> window = windowBenchOpen();
        state.PauseTiming();
        windowBenchClose(window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSampleSetToFirstPaint)->Unit(benchmark::kMillisecond);

// Enter on the typed amount: the set recalculated and the window drawn again. A function of its
// own, so that callgrind can count it alone:
//   valgrind --tool=callgrind --toggle-collect='*windowBenchConfirmAmount*' ...
[[gnu::noinline]] void windowBenchConfirmAmount(app::TForm_PITWindow& window, QWidget* memo) {
    windowBenchKey(memo, Qt::Key_Return);
    QApplication::processEvents();
    windowBenchProgram().ticks.Advance(10);
    window.repaint();
}

// The same without the whole window's repaint: after Enter the window draws what the change
// and the frame's timers ask to be drawn again, and nothing else, as on the screen
// (--toggle-collect='*windowBenchShowTypedAmount*').
[[gnu::noinline]] void windowBenchShowTypedAmount(app::TForm_PITWindow&, QWidget* memo) {
    windowBenchKey(memo, Qt::Key_Return);
    QApplication::processEvents();
    windowBenchProgram().ticks.Advance(10);
    QApplication::processEvents();
}

// What the window does before Enter is not the typed amount's: placing the editor in field 37
// brings the page view there (a scroll: the visible pages and the thumbnails drawn again), and
// each digit shows in the editor. Those paints wait for the next events, which would otherwise
// be counted as Enter's. A function of its own, so that it can be counted alone
// (--toggle-collect='*windowBenchSettle*').
[[gnu::noinline]] void windowBenchSettle() {
    QApplication::processEvents();
    windowBenchProgram().ticks.Advance(10);
    QApplication::processEvents();
}

template <void (*Confirm)(app::TForm_PITWindow&, QWidget*)>
void windowBenchTypeAmount(benchmark::State& state) {
    windowBenchProgram();
    QPointer<app::TForm_PITWindow> window = windowBenchOpen();
    docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;
    docwindow::TFormulEditManager* editor = frame.FormulEditManager();
    if (!editor) {
        state.SkipWithError("no field editor");
        return;
    }
    // Two revenues in turn, so that every round really changes the set.
    const char* const typed[] = {"70000", "60000"};
    size_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor->EditToField(u"37", u"", false);
        if (!editor->IsEdit() || !editor->Editor()) {
            state.SkipWithError("field 37 not editable");
            break;
        }
        QWidget* memo = editor->Editor()->Control();
        QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(memo, &selectAll);
        for (QChar c : QString::fromLatin1(typed[round++ % 2]))
            windowBenchKey(memo, 0, QString(c));
        windowBenchSettle();
        state.ResumeTiming();
        Confirm(*window, memo);
    }
    windowBenchClose(window);
}

void BM_TypeAmountRecalculateRedraw(benchmark::State& state) {
    windowBenchTypeAmount<windowBenchConfirmAmount>(state);
}
BENCHMARK(BM_TypeAmountRecalculateRedraw)->Unit(benchmark::kMillisecond);

void BM_ShownAfterTypedAmount(benchmark::State& state) {
    windowBenchTypeAmount<windowBenchShowTypedAmount>(state);
}
BENCHMARK(BM_ShownAfterTypedAmount)->Unit(benchmark::kMillisecond);

// The saved set of the catalogue benchmark, made once through the program's own loading and
// saving: the sample's data text with three more PIT/O annexes of its PIT-37, saved as a data
// file in a folder of its own and filed in that folder's catalogue.
struct WindowBenchSavedSet {
    WindowBenchSavedSet() {
        Folder = utf8ToUtf16(folder.path().string() + "/");
        const std::u16string file = Folder + u"Kowalski.VIMO2016NG";
        Documents = app::test::SaveSampleWithThreeMorePITO(file);
        if (Documents > 0)
            app::ReindexReturnFile(Folder, file, app::EditionNameOfYear(2016));
    }
    TempFolder folder;
    std::u16string Folder;
    int32_t Documents = 0;
};

// "Otwórz": the person and the file chosen in the catalogue, then the set opened and drawn.
// A function of its own, so that callgrind can count it alone:
//   valgrind --tool=callgrind --toggle-collect='*windowBenchOpenFromCatalogue*' ...
[[gnu::noinline]] bool windowBenchOpenFromCatalogue(app::TForm_PITWindow& window,
                                                    const std::u16string& folder) {
    app::TSavedReturnChoice choice(folder, 2016);
    choice.SelectPerson(0);
    choice.SelectFile(0);
    if (!choice.Accept())
        return false;
    window.LoadFormul(choice.FileName());
    QApplication::processEvents();
    windowBenchProgram().ticks.Advance(10);
    window.repaint();
    return true;
}

void BM_OpenSavedSetFromCatalogue(benchmark::State& state) {
    windowBenchProgram();
    static WindowBenchSavedSet* saved = new WindowBenchSavedSet;
    if (saved->Documents != 5) {
        state.SkipWithError("the saved set was not made");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The program as the user finds it: the window with its start panel drawn.
        QPointer<app::TForm_PITWindow> window = new app::TForm_PITWindow;
        window->resize(1000, 800);
        window->show();
        QApplication::processEvents();
        windowBenchProgram().ticks.Advance(10);
        window->repaint();
        state.ResumeTiming();
        const bool opened = windowBenchOpenFromCatalogue(*window, saved->Folder);
        state.PauseTiming();
        if (!opened) {
            state.SkipWithError("the catalogue did not offer the saved set");
            break;
        }
        if (window->FormulWindowFrame->DocumentsInSaveOrder().size() != 5) {
            state.SkipWithError("the saved set did not open whole");
            break;
        }
        windowBenchClose(window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSavedSetFromCatalogue)->Unit(benchmark::kMillisecond);

// The same, chosen while the window shows the sample set: its documents go first.
void BM_OpenSavedSetOverTheSampleSet(benchmark::State& state) {
    windowBenchProgram();
    static WindowBenchSavedSet* saved = new WindowBenchSavedSet;
    if (saved->Documents != 5) {
        state.SkipWithError("the saved set was not made");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QPointer<app::TForm_PITWindow> window = windowBenchOpen();
        window->FormulWindowFrame->SetModified(false);
        state.ResumeTiming();
        const bool opened = windowBenchOpenFromCatalogue(*window, saved->Folder);
        state.PauseTiming();
        if (!opened || window->FormulWindowFrame->DocumentsInSaveOrder().size() != 5) {
            state.SkipWithError("the saved set did not open whole");
            break;
        }
        windowBenchClose(window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSavedSetOverTheSampleSet)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
