/*
 * Lets a host process drive a tax-return window through a reference-counted object. Init, Show and
 * CreateWindow begin with init, which stores the host's events and prepares the process once; Show
 * and CreateWindow go on to attach, which makes the window and hooks its events. The data,
 * calculation and modal calls work on that window and have nothing to act on while there is none.
 * The objects share one EmbeddingState, and the last one released tears it down if the application
 * object was made here.
 */
#include "desktop/app/program/VimoNG.h"

#include "base/program/UiServices.h"
#include "base/setdocs/DataTextReader.h"
#include "base/text/CompressedText.h"
#include "desktop/app/FormWindow.h"
#include "desktop/app/StartUp.h"
#include "desktop/app/help/InfoWindows.h"
#include "desktop/app/screen/QtTranslations.h"
#include "desktop/app/screen/ScreenRoad.h"
#include "desktop/app/window/DocumentWindowForm.h"
#include "desktop/app/window/HostedWindow.h"
#include "desktop/app/window/PITWindow.h"
#include "desktop/app/wizardwindow/NewSetWizard.h"
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/calc/engine/ZestawVimoCalc.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/imports/URVADLoad.h"
#include "desktop/widgets/QtUiServices.h"
#include "desktop/widgets/WorkArea.h"
#include "platform/Export.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWindow>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <vector>

namespace vimo::app {

namespace {

// Asks the loader which file holds this very function, so the answer is the library and not the
// host's executable. Empty when the loader cannot tell.
std::string libraryFile() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&libraryFile), &info) && info.dli_fname)
        return std::filesystem::absolute(info.dli_fname).string();
    return {};
}

// What the embedding made for the process: the application object when the host had none, and
// the windows of the living objects.
struct EmbeddingState {
    // Stays null when the host already had a QApplication; the destructor takes that as the sign
    // to leave the application alone.
    std::unique_ptr<QApplication> app;
    std::vector<TForm_PITWindow*> windows;
    int32_t objects = 0;
    bool initialised = false;
};

EmbeddingState& state() {
    static EmbeddingState s;
    return s;
}

// Declared ahead because the watcher keeps a pointer to its owner; eventFilter calls into TVimoNG
// and so is defined after that class.
class TVimoNG;

// Tells the host when its window is shown or hidden (closing only hides it, PITWindow.h).
class WindowWatcher : public QObject {
public:
    explicit WindowWatcher(TVimoNG* owner) : FOwner(owner) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TVimoNG* FOwner;
};

class TVimoNG final : public IVimoNG {
public:
    TVimoNG() { ++state().objects; }

    HRESULT QueryInterface(const TGUID& iid, void** obj) override {
        if (!obj)
            return E_POINTER;
        // Both ids give the same pointer, and the caller receives a reference of its own. For an
        // unknown id the output is nulled.
        if (iid == IID_IVimoNG || iid == IID_IInterface) {
            *obj = static_cast<IVimoNG*>(this);
            _AddRef();
            return S_OK;
        }
        *obj = nullptr;
        return E_NOINTERFACE;
    }
    int32_t _AddRef() override { return ++FRefCount; }
    int32_t _Release() override {
        const int32_t n = --FRefCount;
        // The destructor is private, so an object ends only here. The count is returned from the
        // local n, since FRefCount is gone after the delete.
        if (n == 0)
            guardExportVoid([this] { delete this; });
        return n;
    }

    int32_t VersionIntf() override { return 1; }

    // A whole program run with its own message loop, using neither this object's window nor its
    // events. The argument count of 1 means that nothing from the host's command line is passed
    // on.
    void Run() override {
        guardExportVoid([] {
            static char name[] = "vimo2016ng";
            char* argv[] = {name, nullptr};
            const std::string library = libraryFile();
            InstallScreenRoad();
            RunProgram(1, argv, library,
                       std::filesystem::path(library).parent_path().string() + "/");
        });
    }

    void Init(TVimoWindowHandle, IVimoNGEventsIntf* Events) override {
        guardExportVoid([&] { init(Events); });
    }

    TVimoWindowHandle Show(TVimoWindowHandle AppHandle, TVimoWindowHandle ParentWindow,
                           int32_t OpenNew, int32_t AsChild, const TVimoRect* R,
                           IVimoNGEventsIntf* Events) override {
        return guardExport(TVimoWindowHandle{0}, [&] {
            // A null Events keeps the ones given earlier, whereas Init with null drops them.
            init(Events ? Events : FEvents.get());
            // Once the window exists attach returns at once, so ParentWindow and AsChild count
            // only in the call that makes it.
            attach(ParentWindow, AsChild != 0);
            if (!FFormWindow)
                return TVimoWindowHandle{0};
            place(R);
            FFormWindow->show();
            // show() alone leaves a minimized window minimized.
            if (FFormWindow->isMinimized())
                FFormWindow->showNormal();
            FFormWindow->raise();
            if (OpenNew)
                FFormWindow->NewFunction();
            return static_cast<TVimoWindowHandle>(FFormWindow->winId());
        });
    }

    TVimoWindowHandle CreateWindow(TVimoWindowHandle AppHandle, TVimoWindowHandle ParentWindow,
                                   const TVimoRect* R, IVimoNGEventsIntf* Events) override {
        return guardExport(TVimoWindowHandle{0}, [&] {
            init(Events ? Events : FEvents.get());
            attach(ParentWindow, false);
            if (!FFormWindow)
                return TVimoWindowHandle{0};
            place(R);
            // Asking for the id creates the native window, so the host gets a handle although
            // nothing is shown yet.
            return static_cast<TVimoWindowHandle>(FFormWindow->winId());
        });
    }

    // Needs a window made by Show or CreateWindow. It returns at once: modality blocks input to
    // the application's other windows but runs no nested loop.
    void ShowModal(int32_t OpenNew) override {
        guardExportVoid([&] {
            if (!FFormWindow)
                return;
            FFormWindow->setWindowModality(Qt::ApplicationModal);
            FFormWindow->show();
            if (OpenNew)
                FFormWindow->NewFunction();
        });
    }

    void Hide() override {
        guardExportVoid([&] {
            if (FFormWindow)
                FFormWindow->hide();
        });
    }

    dti::IDataTransferSet* GetZestaw() override {
        return guardExport(static_cast<dti::IDataTransferSet*>(nullptr), [&] {
            dti::IDataTransferSet* set = zestaw();
            if (set)
                set->_AddRef();
            return set;
        });
    }

    bool SetMsg(TVimoMsg) override {
        // Qt reads the host's window-system events itself; nothing is left to hand over.
        return false;
    }

    void SetDataAsString(BSTR Value) override {
        guardExportVoid([&] { setData(bstrView(Value)); });
    }

    BSTR GetDataAsString() override {
        return guardExport(BSTR{nullptr}, [&] { return allocBstr(dataText()); });
    }

    BSTR GetDataAsBase64() override {
        return guardExport(BSTR{nullptr}, [&] {
            return allocBstr(u"ZIP_" + utf8ToUtf16(CompressStrToBase64(dataText())));
        });
    }

    void SetDataAsBase64(BSTR Value) override {
        guardExportVoid([&] {
            const std::u16string_view text = bstrView(Value);
            // Text without the marker is ignored and the documents stay. From "ZIP_abc" the four
            // marker characters are cut and "abc" is unpacked.
            if (!text.starts_with(u"ZIP_"))
                return;
            setData(DecompressStrFromBase64(utf16ToUtf8(text.substr(4))));
        });
    }

    void Calc() override {
        guardExportVoid([&] {
            if (FFormWindow)
                FFormWindow->FormulWindowFrame->CalcManager().CalcAll(nullptr, false, false,
                                                                      nullptr, true, false);
        });
    }

    void WindowShown(bool visible) {
        if (FEvents)
            FEvents->ShowChanged(visible ? 1 : 0);
    }

private:
    ~TVimoNG() {
        // The window goes first: its callbacks and event filter point into this object, and its
        // native window may be a child of FForeignParent, which is destroyed after this body. With
        // the filter removed, the deletion sends no ShowChanged.
        if (TForm_PITWindow* w = FFormWindow.data()) {
            std::erase(state().windows, w);
            w->removeEventFilter(&FWatcher);
            delete w;
        }
        FEvents.reset();
        // Under a host's own application app is null, so this is skipped and initialised stays
        // true for later objects. Otherwise clearing it lets the next object build a new
        // application.
        if (--state().objects == 0 && state().app) {
            // The last object takes the program's windows and the application object with it.
            for (TForm_FormWindow* w : std::vector<TForm_FormWindow*>(FormWindows()))
                delete w;
            delete OdAutoraForm();
            state().app.reset();
            state().initialised = false;
        }
    }

    void init(IVimoNGEventsIntf* Events) {
        // Done on each call, before the once-only part, so a later call can change the receiver.
        FEvents = ComPtr<IVimoNGEventsIntf>(Events);
        EmbeddingState& s = state();
        if (s.initialised)
            return;
        if (!qApp) {
            // QApplication keeps referring to argc and argv for its whole life, so they are
            // static.
            static int argc = 1;
            static char name[] = "vimo2016ng";
            static char* argv[] = {name, nullptr};
            s.app = std::make_unique<QApplication>(argc, argv);
            // The library's own application: its windows fit the screen (a host's application
            // and its windows are the host's).
            widgets::InstallWorkAreaFit(*s.app);
        }
        s.initialised = true;
        InstallQtPolishTranslations(*qApp);
        QApplication::setApplicationDisplayName(
            QStringLiteral("Vimo2016 ZOQ - Rozliczenia PIT za 2016 rok"));
        static widgets::QtUiServices dialogs;
        setUiServices(&dialogs);
        SkipCommandLine = true;
        // Makes the main form ignore a close; an accepted one would quit the message loop, which
        // here may be the host's.
        MainFormCannotClose = true;
        PITWindowHideOnClose = true;
        const std::string library = libraryFile();
        InstallScreenRoad();
        StartProgramUnits(library, std::filesystem::path(library).parent_path().string() + "/");
        InstallPITWindow();
        InstallNewSetWizard();
        imports::InstallTaxOfficeDirectory();
        CreateOdAutora();
    }

    void attach(TVimoWindowHandle parent, bool asChild) {
        if (FFormWindow)
            return;
        // A host window of this process becomes the window's parent or owner; a foreign one
        // is wrapped where the platform can (X11) and given to the window's native window.
        QWidget* host = parent ? QWidget::find(static_cast<WId>(parent)) : nullptr;
        if (parent && !host && QGuiApplication::platformName() == QLatin1String("xcb"))
            FForeignParent.reset(QWindow::fromWinId(static_cast<WId>(parent)));
        // These globals hand the parent to the window while CreateFormWindow makes it, and are
        // cleared so that later windows do not inherit it. A foreign parent leaves both unset and
        // is applied below.
        PendingParentWindow = host;
        PendingAsChild = host && asChild;
        IFormWindow* window = CreateFormWindow();
        PendingParentWindow = nullptr;
        PendingAsChild = false;
        FFormWindow = dynamic_cast<TForm_PITWindow*>(window);
        if (!FFormWindow)
            return;
        // A close must not destroy the window; it belongs to this object, whose destructor deletes
        // it.
        FFormWindow->setAttribute(Qt::WA_DeleteOnClose, false);
        if (FForeignParent) {
            // windowHandle() is null until the native window exists, and winId() forces its
            // creation. As a child the window is embedded in the host's; otherwise it stays
            // top-level, with the host's window as its transient parent.
            FFormWindow->winId();
            if (asChild)
                FFormWindow->windowHandle()->setParent(FForeignParent.get());
            else
                FFormWindow->windowHandle()->setTransientParent(FForeignParent.get());
        }
        FFormWindow->installEventFilter(&FWatcher);
        FFormWindow->OnGetDaneStale = [this](TForm_PITWindow*) {
            if (FEvents)
                if (dti::IDataTransferSet* set = zestaw())
                    FEvents->GetDaneStale(set);
        };
        FFormWindow->Data().OnBeforeSaveData = [this](bool saveAs, int32_t& result) {
            // The host's answer becomes 1 or 0; without events result keeps the value it came
            // with.
            if (FEvents)
                result = FEvents->BeforeSaveData(saveAs ? 1 : 0) ? 1 : 0;
        };
        PrepareHostedWindow(*FFormWindow);
        state().windows.push_back(FFormWindow);
    }

    // Right and Bottom are exclusive: 100, 50, 900, 650 gives an 800 by 600 window at (100, 50). A
    // null R leaves the geometry alone.
    void place(const TVimoRect* R) {
        if (R && FFormWindow)
            FFormWindow->setGeometry(R->Left, R->Top, R->Right - R->Left, R->Bottom - R->Top);
    }

    // The pointer is borrowed; GetZestaw adds a reference before handing it out.
    dti::IDataTransferSet* zestaw() const {
        if (!FFormWindow)
            return nullptr;
        calc::TZestawVimoCalc* calc = FFormWindow->ZestawVimoCalc();
        return calc ? calc->zestaw.get() : nullptr;
    }

    std::u16string dataText() {
        if (!FFormWindow)
            return {};
        formdoc::TStrings lines;
        FFormWindow->Data().SaveData(&lines, false, false, false, false);
        return joinLinesCrLf(lines);
    }

    void setData(std::u16string_view text) {
        // Only the first line is tested, with its carriage return if the text uses CRLF; text with
        // no line break is tested whole. If it fails, the open documents stay untouched.
        if (!FFormWindow || !IsDataTextBegin(text.substr(0, text.find(u'\n'))))
            return;
        const formdoc::TStrings lines = splitLines(text);
        // Replaces the window's documents without asking, as opening a file does.
        FFormWindow->FormulWindowFrame->OpenDoc(u"", true, &lines, false, true, false, true);
    }

    std::atomic<int32_t> FRefCount{0};
    // Becomes null by itself if the window is destroyed elsewhere, hence the test before each use.
    QPointer<TForm_PITWindow> FFormWindow;
    ComPtr<IVimoNGEventsIntf> FEvents;
    WindowWatcher FWatcher{this};
    std::unique_ptr<QWindow> FForeignParent;
};

bool WindowWatcher::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        FOwner->WindowShown(true);
        break;
    case QEvent::Hide:
        FOwner->WindowShown(false);
        break;
    default:
        break;
    }
    // The base filter returns false, so the window still handles the event itself.
    return QObject::eventFilter(watched, event);
}

} // namespace

// The count starts at zero; GetVimoNgIntf adds the first reference.
IVimoNG* NewVimoNG() {
    return new TVimoNG();
}

} // namespace vimo::app
