// The window's open road is all or nothing: a set with a value typed into it (one undo step
// recorded) stays as it was - the same documents with the same values, its tabs, its file and
// caption, its unsaved change and its undo steps - when any road that would replace it meets
// input the reading refuses. Each road is driven as a person drives it (the menu, the catalogue
// of saved sets and its "Dowolny plik", the recent files, the clipboard, a host's text),
// and the box names the refusal.

#include "base/containers/VariantList.h"
#include "base/formats/W7QFile.h"
#include "base/formula/FormulaValue.h"
#include "base/settings/ApliParams.h"
#include "desktop/app/catalogue/ReturnCatalogue.h"
#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/SavedReturnDialog.h"
#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/MenuClicks.h"
#include "desktop/app/window/tests/SavedSampleSet.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "engine/core/NodeMessages.h"
#include "engine/core/Variant.h"
#include "engine/transfer/TransferValue.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <link.h>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define VIMO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VIMO_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(VIMO_ADDRESS_SANITIZER)
// The sanitizer's own word on the size of a block it handed out.
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* p);
#endif

using namespace vimo;
using namespace vimo::app;

// A memory limit for the window's open road: while armed, operator new fails with
// std::bad_alloc once the bytes it hands out, less those given back, would pass the limit, as a
// process under a limit of its address space finds its memory gone. It fails for the program's
// own code, the engine and the standard library; an allocation Qt's libraries make themselves
// is counted but never failed, since Qt does not survive one (a widget whose construction fails
// half-way leaves an event posted to it). The allocations go to the allocator the program has
// without the limit (the sanitizer's, with its checks).
namespace memory_limit {

std::atomic<bool> armed{false};
std::atomic<long long> room{0};
// While counting, the most the road held at once.
std::atomic<long long> held{0};
std::atomic<long long> peak{0};

// The allocator's own operator new and delete, of a single object and of an array (so that the
// sanitizer still tells one from the other).
using TNew = void* (*)(std::size_t);
using TDelete = void (*)(void*);
TNew nextNew(bool array) {
    static const auto one = reinterpret_cast<TNew>(dlsym(RTLD_NEXT, "_Znwm"));
    static const auto many = reinterpret_cast<TNew>(dlsym(RTLD_NEXT, "_Znam"));
    return array ? many : one;
}
TDelete nextDelete(bool array) {
    static const auto one = reinterpret_cast<TDelete>(dlsym(RTLD_NEXT, "_ZdlPv"));
    static const auto many = reinterpret_cast<TDelete>(dlsym(RTLD_NEXT, "_ZdaPv"));
    return array ? many : one;
}

std::size_t sizeOf(void* p) {
#if defined(VIMO_ADDRESS_SANITIZER)
    return __sanitizer_get_allocated_size(p);
#else
    return malloc_usable_size(p);
#endif
}

// The code of Qt's libraries, as address ranges.
std::vector<std::pair<uintptr_t, uintptr_t>>& qtCode() {
    static std::vector<std::pair<uintptr_t, uintptr_t>> ranges;
    return ranges;
}

void findQtCode() {
    qtCode().clear();
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (!info->dlpi_name || !std::strstr(info->dlpi_name, "libQt6"))
                return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i)
                if (info->dlpi_phdr[i].p_type == PT_LOAD) {
                    const uintptr_t from = info->dlpi_addr + info->dlpi_phdr[i].p_vaddr;
                    qtCode().emplace_back(from, from + info->dlpi_phdr[i].p_memsz);
                }
            return 0;
        },
        nullptr);
}

bool fromQt(const void* caller) {
    const auto at = reinterpret_cast<uintptr_t>(caller);
    return std::any_of(qtCode().begin(), qtCode().end(),
                       [at](const auto& r) { return r.first <= at && at < r.second; });
}

void* allocate(std::size_t n, const void* caller, bool array) {
    void* p = nextNew(array)(n);
    if (armed.load(std::memory_order_relaxed)) {
        const auto size = static_cast<long long>(sizeOf(p));
        if (room.fetch_sub(size) < size && !fromQt(caller)) {
            room.fetch_add(size);
            nextDelete(array)(p);
            throw std::bad_alloc();
        }
        peak.store(std::max(peak.load(), held.fetch_add(size) + size));
    }
    return p;
}

void release(void* p, bool array) noexcept {
    if (p && armed.load(std::memory_order_relaxed)) {
        const auto size = static_cast<long long>(sizeOf(p));
        room.fetch_add(size);
        held.fetch_sub(size);
    }
    nextDelete(array)(p);
}

// Armed with room for `bytes` more than the program holds now.
struct Limit {
    explicit Limit(long long bytes) {
        findQtCode();
        room = bytes;
        held = 0;
        peak = 0;
        armed = true;
    }
    ~Limit() { armed = false; }
    Limit(const Limit&) = delete;
    Limit& operator=(const Limit&) = delete;
};

} // namespace memory_limit

void* operator new(std::size_t n) {
    return memory_limit::allocate(n, __builtin_return_address(0), false);
}
void* operator new[](std::size_t n) {
    return memory_limit::allocate(n, __builtin_return_address(0), true);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return memory_limit::allocate(n, __builtin_return_address(0), false);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return memory_limit::allocate(n, __builtin_return_address(0), true);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    memory_limit::release(p, false);
}
void operator delete[](void* p) noexcept {
    memory_limit::release(p, true);
}
void operator delete(void* p, std::size_t) noexcept {
    memory_limit::release(p, false);
}
void operator delete[](void* p, std::size_t) noexcept {
    memory_limit::release(p, true);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    memory_limit::release(p, false);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    memory_limit::release(p, true);
}

// Named, not anonymous: the tests of this folder are compiled together.
namespace open_road {

namespace fs = std::filesystem;
using formdoc::TStrings;

// A data text's lines with the first line that starts with `from` replaced by `to` (each of its
// documents' blocks searched in order, the first match only).
TStrings replaced(TStrings text, std::u16string_view from, std::u16string_view to) {
    const auto at = std::find_if(text.begin(), text.end(),
                                 [&](const std::u16string& l) { return l.starts_with(from); });
    EXPECT_NE(at, text.end()) << utf16ToUtf8(from);
    if (at != text.end())
        *at = std::u16string(to);
    return text;
}

// The documents of a data text, each the lines between its "[BEGINDATA]" and "[ENDDATA]".
std::vector<TStrings> blocksOf(const TStrings& text) {
    std::vector<TStrings> blocks;
    for (const std::u16string& l : text) {
        if (l == u"[BEGINDATA]")
            blocks.emplace_back();
        else if (l != u"[ENDDATA]" && !blocks.empty())
            blocks.back().push_back(l);
    }
    return blocks;
}

// The data text as a saved set: one block per document, each dedicated to the program as it
// writes them.
void writeSet(const TStrings& text, const fs::path& file) {
    TW7QFile w(utf8ToUtf16(file.string()), true);
    w.Clear();
    for (TStrings block : blocksOf(text)) {
        const auto files = std::find(block.begin(), block.end(), u"[Files]");
        if (files != block.end())
            block.insert(files + 1, u"DedicationId=" + std::u16string(docwindow::kDedicationId));
        w.AddBlock(block, true, u"", false);
    }
    w.Save();
}

void writeText(const TStrings& text, const fs::path& file) {
    std::ofstream out(file, std::ios::binary);
    out << utf16ToCp1250(joinLinesCrLf(text)) << "\r\n";
}

// A document of PIT-38 in display values (no "SysValues=1") with one field line.
TStrings pit38With(std::u16string_view line) {
    return {u"[BEGINDATA]",
            u"[Files]",
            u"ProjectSymbol=PIT38_11A",
            u"ProjectFileName=P38_11A.ZrDEF",
            u"[PARAM]",
            u"ID=ZYSKI-PIT38",
            u"ALIAS=PIT38_11A",
            u"[FormulData]",
            u"65535=1",
            std::u16string(line),
            u"[ENDDATA]"};
}

// The sample with its PIT/O's values in display form, the taxpayer's birth date given.
TStrings pitoBirthDate(std::u16string_view date) {
    TStrings text = app::test::SampleDataText();
    // The second "SysValues=1" is the PIT/O's.
    auto first = std::find(text.begin(), text.end(), u"SysValues=1");
    auto second = std::find(first + 1, text.end(), u"SysValues=1");
    EXPECT_NE(second, text.end());
    text.erase(second);
    return replaced(text, u"7=25600", u"7=" + std::u16string(date));
}

// The forms an input comes in: a data text file, a saved set's file, or a data text handed to
// the window (the clipboard, a host), whose values the window shows on their fields.
enum Form : unsigned { TextFile = 1, SetFile = 2, WindowText = 4 };
constexpr unsigned kEveryForm = TextFile | SetFile | WindowText;

// What input the road meets and how it is refused.
struct Refusal {
    const char* name;
    // The data text; a saved set holds the same documents.
    std::function<TStrings()> text;
    // What the box says (a part of it).
    std::u16string says;
    // The forms in which the input is refused.
    unsigned forms = kEveryForm;
    // What the box says of a data text file besides: the batch road's words, with the line.
    std::u16string textSays = {};
    // The data text file's bytes, where the lines alone cannot give them.
    std::function<std::string()> bytes = nullptr;
};

// The line of the text that starts with `prefix`, counted from 1 (the first one).
int32_t lineStarting(const TStrings& text, std::u16string_view prefix) {
    const auto at = std::find_if(text.begin(), text.end(),
                                 [&](const std::u16string& l) { return l.starts_with(prefix); });
    return static_cast<int32_t>(at - text.begin()) + 1;
}

// A data text's lines with `line` put after the first line that starts with `after`.
TStrings inserted(TStrings text, std::u16string_view after, std::u16string_view line) {
    const auto at = std::find_if(text.begin(), text.end(),
                                 [&](const std::u16string& l) { return l.starts_with(after); });
    EXPECT_NE(at, text.end()) << utf16ToUtf8(after);
    if (at != text.end())
        text.insert(at + 1, std::u16string(line));
    return text;
}

// The sample's PIT-37 in display values (no "SysValues=1", amounts as the window shows them)
// with one more line before its advance.
TStrings sampleInDisplayValues(std::u16string_view line) {
    TStrings text = app::test::SampleDataText();
    text.erase(std::find(text.begin(), text.end(), u"SysValues=1"));
    for (const auto& [from, to] : {std::pair{u"37=", u"37=\"60 000,00\""},
                                   {u"1038=", u"1038=\"1 335,00\""},
                                   {u"41=", u"41=\"6 000,00\""},
                                   {u"1099=", u"1099=\"8 226,00\""},
                                   {u"1116=", u"1116=\"4 000,00\""}})
        text = replaced(text, from, to);
    return inserted(text, u"1038=", line);
}

// The sample as a UTF-8 text with its byte-order mark, and the line where a second such text
// joined after it begins.
std::string utf8Sample() {
    return "\xEF\xBB\xBF" + utf16ToUtf8(joinLinesCrLf(app::test::SampleDataText())) + "\r\n";
}
int32_t joinedAt() {
    const std::string one = utf8Sample();
    return static_cast<int32_t>(std::count(one.begin(), one.end(), '\n')) + 1;
}

// What the batch road says of a value of the sample's PIT-37 it refuses.
std::u16string batchWords(const TStrings& text, std::u16string_view field,
                          std::u16string_view why) {
    return u16("Błędne dane: dokument PIT37_23 (ID=PRZYKLAD-PIT37), pole ") +
           std::u16string(field) + u16(", wiersz ") +
           utf8ToUtf16(std::to_string(lineStarting(text, std::u16string(field) + u"="))) + u": " +
           std::u16string(why);
}

std::vector<Refusal> refusals() {
    return {
        {"an amount that is no number",
         [] { return replaced(app::test::SampleDataText(), u"37=", u"37=abc"); }, u"abc",
         TextFile | SetFile},
        {"a PIT-38 amount written with a point in display values",
         [] { return pit38With(u"20=12.3"); }, u"12.3", TextFile},
        {"a PIT/O birth date that does not exist", [] { return pitoBirthDate(u"29-02-2015"); },
         u"29-02-2015", TextFile},
        {"two documents of one ID",
         [] {
             TStrings text = app::test::SampleDataText();
             const std::vector<TStrings> blocks = blocksOf(text);
             text.push_back(u"[BEGINDATA]");
             text.insert(text.end(), blocks[1].begin(), blocks[1].end());
             text.push_back(u"[ENDDATA]");
             return text;
         },
         u"ID=PRZYKLAD-PITO"},
        {"a project of another form",
         [] {
             return replaced(app::test::SampleDataText(), u"ProjectFileName=PIT37_23",
                             u"ProjectFileName=PITO_22.ZrDEF");
         },
         u"nie zgadzają się"},
        {"a form whose project is not found (its choice cancelled)",
         [] {
             return TStrings{u"[BEGINDATA]",
                             u"[Files]",
                             u"ProjectSymbol=PIT99_1",
                             u"ProjectFileName=PIT99_1.ZrDEF",
                             u"[PARAM]",
                             u"ID=NIEZNANY",
                             u"[FormulData]",
                             u"1=\"70020112359\"",
                             u"[ENDDATA]"};
         },
         u"PIT99_1"},
        {"more fields than a form has",
         [] {
             TStrings text = app::test::SampleDataText();
             auto at = std::find_if(text.begin(), text.end(),
                                    [](const std::u16string& l) { return l.starts_with(u"37="); });
             TStrings names;
             for (int32_t i = 0; i <= formdoc::kUndefinedFieldLimit; ++i)
                 names.push_back(u"OBCE" + utf8ToUtf16(std::to_string(i)) + u"=1");
             text.insert(at + 1, names.begin(), names.end());
             return text;
         },
         u"pól, których nie ma w formularzu"},
        // What the batch road refuses once the set is calculated, which the window opened with
        // a line of its list, or (a settlement box against the way) calculated one way and
        // showed the other.
        {"a negative advance",
         [] { return replaced(app::test::SampleDataText(), u"41=", u"41=-6000.00"); },
         u16("Kwota nie może być ujemna."), kEveryForm,
         batchWords(replaced(app::test::SampleDataText(), u"41=", u"41=-6000.00"), u"41",
                    u16("Kwota nie może być ujemna."))},
        {"an amount past its field's range",
         [] { return replaced(app::test::SampleDataText(), u"41=", u"41=100000000000.00"); },
         u16("Przekroczenie zakresu ilości znaków. Kwoty 100 000 000 000,00 nie przyjęto"),
         kEveryForm,
         batchWords(replaced(app::test::SampleDataText(), u"41=", u"41=100000000000.00"), u"41",
                    u16("Przekroczenie zakresu ilości znaków."))},
        {"grosze in a computed position of whole złoty among display values",
         [] { return sampleInDisplayValues(u"126=\"1 234,50\""); },
         u16("nie mieści się w polu: W tym polu kwotę podaje się w pełnych złotych."), kEveryForm,
         batchWords(sampleInDisplayValues(u"126=\"1 234,50\""), u"126",
                    u16("wartość \"1 234,50\" nie mieści się w polu"))},
        {"a settlement box against the set's way",
         [] { return inserted(app::test::SampleDataText(), u"65535=", u"6=001"); },
         u16("wartość \"001\" nie zgadza się ze sposobem rozliczenia, który podaje pole 65535"),
         kEveryForm,
         batchWords(inserted(app::test::SampleDataText(), u"65535=", u"6=001"), u"6",
                    u16("wartość \"001\" nie zgadza się ze sposobem rozliczenia, który podaje "
                        "pole 65535 w wierszu 10"))},
        {"two UTF-8 texts joined", [] { return app::test::SampleDataText(); },
         u16("nie jest tekstem danych: w wierszu ") + utf8ToUtf16(std::to_string(joinedAt())) +
             u16(" zaczyna się drugi tekst"),
         TextFile, u"",
         [] {
             const std::string one = utf8Sample();
             std::string other = one;
             for (size_t at = 0; (at = other.find("PRZYKLAD", at)) != std::string::npos;)
                 other.replace(at, 8, "DRUGI");
             return one + other;
         }},
        {"a NUL in a value",
         [] {
             return replaced(app::test::SampleDataText(), u"37=",
                             std::u16string(u"37=6\0"
                                            u"00",
                                            6));
         },
         u""},
    };
}

// Notes with each error box the documents the window showed behind it, and passes everything on
// to the test's recording services (which answer the questions).
class TBoxWatch final : public ForwardingUiServices {
public:
    TBoxWatch(RecordingUiServices& ui, docwindow::TFrame_FormulWindow& frame)
        : ForwardingUiServices(ui), FFrame(frame), FPrevious(setUiServices(this)) {}
    ~TBoxWatch() override { setUiServices(FPrevious); }
    TBoxWatch(const TBoxWatch&) = delete;
    TBoxWatch& operator=(const TBoxWatch&) = delete;

    using UiServices::message;
    void message(std::u16string_view caption, std::u16string_view text, Icon icon) override {
        if (icon == Icon::Error) {
            std::vector<const formdoc::TFormulData*> shown;
            for (int32_t i = 0; i < FFrame.FormulDataList.Count(); ++i)
                shown.push_back(FFrame.FormulDataList.FormulData(i));
            documentsBehindLastBox = shown;
        }
        ForwardingUiServices::message(caption, text, icon);
    }

    std::vector<const formdoc::TFormulData*> documentsBehindLastBox;

private:
    docwindow::TFrame_FormulWindow& FFrame;
    UiServices* FPrevious;
};

// What the window holds, as a person finds it again.
struct WindowState {
    TStrings text;
    std::vector<const formdoc::TFormulData*> documents;
    std::u16string file, caption, windowTitle;
    bool modified = false;
    std::vector<std::u16string> undo;
    int32_t undoPos = -1;
    int32_t tabs = 0;
    int32_t currentTab = -1;
    bool onlyViewer = false;

    bool operator==(const WindowState&) const = default;
};

std::string describe(const WindowState& s) {
    std::string out = "file " + utf16ToUtf8(s.file) + ", caption " + utf16ToUtf8(s.caption) +
                      ", title " + utf16ToUtf8(s.windowTitle) + ", modified " +
                      std::to_string(s.modified) + ", undo " + std::to_string(s.undo.size()) + "/" +
                      std::to_string(s.undoPos) + ", tabs " + std::to_string(s.tabs) + "/" +
                      std::to_string(s.currentTab) + ", viewer " + std::to_string(s.onlyViewer) +
                      ", documents " + std::to_string(s.documents.size()) + ", lines " +
                      std::to_string(s.text.size());
    return out;
}

class OpenRoad : public app::test::EngineWindowTest {
public:
    docwindow::TFrame_FormulWindow& frame() { return *window->FormulWindowFrame; }
    TForm_PITWindow& mainWindow() { return *window; }

    WindowState state() {
        WindowState s;
        window->Data().SaveData(&s.text, true, true, true, true);
        for (int32_t i = 0; i < frame().FormulDataList.Count(); ++i)
            s.documents.push_back(frame().FormulDataList.FormulData(i));
        s.file = window->Data().DataFileName();
        s.caption = frame().FormulData1->Caption;
        s.windowTitle = window->windowTitle().toStdU16String();
        s.modified = window->Data().Modified() || frame().Modified();
        s.undo = frame().UndoList;
        s.undoPos = frame().UndoPos;
        s.tabs = frame().TabCount();
        s.currentTab = frame().TabControl->currentIndex();
        s.onlyViewer = window->OnlyViewer();
        return s;
    }

    // The sample's saved set opened, a value typed into it, the step of the change recorded.
    void openSampleAndChangeIt() {
        fs::copy_file(utf16ToUtf8(app::test::SampleSetFile()), dir() / "Kowalski.VIMO2016NG");
        window->Files.DocumentsFolder = utf8ToUtf16(dir().string());
        window->LoadFormul(utf8ToUtf16((dir() / "Kowalski.VIMO2016NG").string()));
        ASSERT_GT(frame().FormulDataList.Count(), 1);
        ASSERT_TRUE(driver().enter(u"PIT37_23", u"41", QStringLiteral("7000")));
        driver().settle();
        ASSERT_EQ(driver().shown(u"PIT37_23", u"41"), u"7 000,00");
        ASSERT_TRUE(window->Data().Modified());
    }

    fs::path dir() { return folder.path(); }

    // Runs the work once the modal window the command opens is up (looked for a few hundred
    // times while events run, then given up).
    void whenModal(std::function<void(QWidget*)> work) {
        FModalWork = std::move(work);
        FModalAttempts = 500;
        QTimer::singleShot(0, window, [this] { pollModal(); });
    }
    void pollModal() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            if (--FModalAttempts > 0)
                QTimer::singleShot(0, window, [this] { pollModal(); });
            return;
        }
        std::function<void(QWidget*)> work = std::move(FModalWork);
        FModalWork = nullptr;
        if (work)
            work(modal);
    }
    std::function<void(QWidget*)> FModalWork;
    int FModalAttempts = 0;

    // "Plik" > "Otwórz", the catalogue's "Dowolny plik", then the file in the open dialog.
    void openAnyFile(const fs::path& file) {
        ui.fileAnswers.push_back({utf8ToUtf16(file.string())});
        whenModal([](QWidget* modal) {
            auto* any = modal->findChild<QPushButton*>(QStringLiteral("Button2"));
            ASSERT_NE(any, nullptr);
            QTest::mouseClick(any, Qt::LeftButton);
        });
        ASSERT_TRUE(app::test::ChooseMenuItem(*frame().MainMenu1, "m_File", "menu_Open"));
        driver().settle();
    }

    // "Plik" > "Otwórz" and the file chosen in the catalogue by its name; false when the
    // catalogue does not list it (a set of no form it files).
    bool openFromCatalogue(const fs::path& file) {
        const QString name = QString::fromStdString(file.stem().string());
        bool chosen = false;
        whenModal([&chosen, name](QWidget* modal) {
            auto* dialog = dynamic_cast<TForm_WyborFormularza*>(modal);
            ASSERT_NE(dialog, nullptr);
            for (int p = 0; p < dialog->ListBox->count() && !chosen; ++p) {
                dialog->ListBox->setCurrentRow(p);
                for (int i = 0; i < dialog->ListBox2->count(); ++i)
                    if (dialog->ListBox2->item(i)->text() == name)
                        dialog->ListBox2->setCurrentRow(i);
                chosen = dialog->ListBox2->currentItem() &&
                         dialog->ListBox2->currentItem()->text() == name;
            }
            auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("b_OK2"));
            ASSERT_NE(ok, nullptr);
            if (chosen)
                QTest::mouseClick(ok, Qt::LeftButton);
            if (dialog->isVisible())
                dialog->reject();
        });
        EXPECT_TRUE(app::test::ChooseMenuItem(*frame().MainMenu1, "m_File", "menu_Open"));
        driver().settle();
        return chosen;
    }

    // The file's entry of "Ostatnio otwierane".
    void openRecent(const fs::path& file) {
        GetApliParams().AddHistory(utf8ToUtf16(file.string()));
        QMenu* fileMenu = frame().MainMenu1->findChild<QMenu*>(QStringLiteral("m_File"));
        auto* recent = window->findChild<QMenu*>(QStringLiteral("MenuHistory1"));
        ASSERT_NE(fileMenu, nullptr);
        ASSERT_NE(recent, nullptr);
        emit recent->aboutToShow();
        QAction* entry = nullptr;
        for (QAction* a : recent->actions())
            if (a->toolTip().toStdString() == file.string())
                entry = a;
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        driver().settle();
    }

    // "Plik" > "Importuj" > item, as the mouse gives it.
    void importMenu(const char* item) {
        QAction* action = frame().Action(utf8ToUtf16(item));
        ASSERT_NE(action, nullptr);
        QMenu* menu = nullptr;
        for (QMenu* m : frame().findChildren<QMenu*>())
            if (m->actions().contains(action))
                menu = m;
        ASSERT_NE(menu, nullptr);
        menu->popup(window->mapToGlobal(QPoint(40, 40)));
        QApplication::processEvents();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        menu->hide();
        driver().settle();
    }

    void fromClipboard(const TStrings& text) {
        TStrings lines = text;
        lines.insert(lines.begin(), std::u16string(docwindow::kDedicationId));
        QGuiApplication::clipboard()->setText(QString::fromStdU16String(joinLinesCrLf(lines)));
        importMenu("menu_ImportClipboard");
    }

    // The last box the window showed, with its text; none when it showed none.
    std::u16string lastBox(size_t since) {
        for (size_t i = ui.entries.size(); i > since; --i)
            if (ui.entries[i - 1].kind == RecordingUiServices::Kind::Message &&
                ui.entries[i - 1].icon == UiServices::Icon::Error)
                return ui.entries[i - 1].text;
        return u"<no box>";
    }
};

TEST_F(OpenRoad, ARefusedInputLeavesTheWindowAsItWasOnEveryRoad) {
    openSampleAndChangeIt();
    WindowState before = state();
    ASSERT_EQ(before.undo.size(), 2u);

    struct Road {
        const char* name;
        // The forms of input it takes.
        unsigned forms;
        // False when the road cannot take the input at all.
        std::function<bool(OpenRoad&, const fs::path& file, const TStrings& text)> run;
    };
    const std::vector<Road> roads = {
        {"Otwórz, any file", TextFile | SetFile,
         [](OpenRoad& t, const fs::path& f, const TStrings&) {
             t.openAnyFile(f);
             return true;
         }},
        {"Otwórz, the catalogue", SetFile,
         [](OpenRoad& t, const fs::path& f, const TStrings&) { return t.openFromCatalogue(f); }},
        {"recent files", TextFile | SetFile,
         [](OpenRoad& t, const fs::path& f, const TStrings&) {
             t.openRecent(f);
             return true;
         }},
        {"Ze schowka", WindowText,
         [](OpenRoad& t, const fs::path&, const TStrings& text) {
             t.fromClipboard(text);
             return true;
         }},
        {"a host's data text", WindowText,
         [](OpenRoad& t, const fs::path&, const TStrings& text) {
             t.frame().OpenDoc(u"", true, &text, false, true, false, true);
             return true;
         }},
    };
    int n = 0;
    for (const Refusal& refusal : refusals())
        for (const Road& road : roads)
            for (const Form form : {TextFile, SetFile, WindowText}) {
                if (!(road.forms & form) || !(refusal.forms & form))
                    continue;
                const char* formName = form == SetFile    ? "saved set"
                                       : form == TextFile ? "data text file"
                                                          : "data text";
                SCOPED_TRACE(std::string(road.name) + ", " + refusal.name + ", " + formName);
                const TStrings text = refusal.text();
                // Every file has a name of its own: the catalogue lists it beside the open set.
                const fs::path file = dir() / ("Kowalski" + std::to_string(++n) +
                                               (form == SetFile ? ".VIMO2016NG" : ".dtx"));
                if (form == SetFile) {
                    writeSet(text, file);
                    ReindexReturnFile(utf8ToUtf16(dir().string()), utf8ToUtf16(file.string()),
                                      EditionNameOfYear(2016));
                } else if (refusal.bytes) {
                    std::ofstream(file, std::ios::binary) << refusal.bytes();
                } else {
                    writeText(text, file);
                }
                const size_t since = ui.entries.size();
                // The person declines to save the change first.
                ui.choices.push_back(UiServices::Answer::No);
                TBoxWatch watch(ui, frame());
                if (!road.run(*this, file, text))
                    continue;
                ui.choices.clear();
                const std::u16string box = lastBox(since);
                EXPECT_NE(box, u"<no box>");
                EXPECT_NE(box.find(refusal.says), std::u16string::npos) << utf16ToUtf8(box);
                if (form == TextFile) {
                    EXPECT_NE(box.find(refusal.textSays), std::u16string::npos) << utf16ToUtf8(box);
                }
                // The box shows over the set given back, not over the documents that go.
                EXPECT_EQ(watch.documentsBehindLastBox, before.documents);
                const WindowState after = state();
                EXPECT_TRUE(after == before)
                    << "before: " << describe(before) << "\nafter:  " << describe(after);
                if (!(after == before)) {
                    // The rest of the table starts from the set again.
                    frame().SetNoSave(true);
                    frame().RemoveFormuls();
                    frame().SetNoSave(false);
                    fs::remove(dir() / "Kowalski.VIMO2016NG");
                    openSampleAndChangeIt();
                    before = state();
                }
            }

    // The change is still the one step back.
    ASSERT_TRUE(driver().menuClick("m_Edit", u"menu_UndoData"));
    EXPECT_EQ(driver().shown(u"PIT37_23", u"41"), u"6 000,00");
}

// A system value rounded twice, to the grosze its layout keeps as it is read and to the whole
// złoty its position keeps as the set is calculated (an advance): the box said the first
// rounding ("zapisano jako 600,01 zł") while the field showed 600,00. It names the amount given
// and the one the field keeps, in the words of the position.
TEST_F(OpenRoad, ARoundedSystemValueIsToldWithTheAmountItsFieldKeeps) {
    const fs::path file = dir() / "Zaliczka.dtx";
    const TStrings text = replaced(app::test::SampleDataText(), u"41=", u"41=600.005");
    writeText(text, file);
    const auto line = std::find(text.begin(), text.end(), u"41=600.005") - text.begin() + 1;
    const size_t since = ui.entries.size();
    openAnyFile(file);
    std::u16string box = u"<no box>";
    for (size_t i = since; i < ui.entries.size(); ++i)
        if (ui.entries[i].kind == RecordingUiServices::Kind::Message &&
            ui.entries[i].icon == UiServices::Icon::Information &&
            ui.entries[i].text.find(u"poz. 41") != std::u16string::npos)
            box = ui.entries[i].text;
    EXPECT_NE(box.find(u16("PIT37_23, poz. 41, wiersz ") + formdoc::IntToText(line) +
                       u16(": W tym polu kwotę podaje się w pełnych złotych. Podaną kwotę 600,005 "
                           "zł zapisano jako 600,00 zł.")),
              std::u16string::npos)
        << utf16ToUtf8(box);
    EXPECT_EQ(box.find(u"600,01"), std::u16string::npos) << utf16ToUtf8(box);
    EXPECT_EQ(driver().shown(u"PIT37_23", u"41"), u"600,00");
}

} // namespace open_road

namespace open_road {

// Memory running out anywhere on the open road (reading the file, decoding it, loading the
// documents, building their calculators and the set calculator, calculating, laying out the
// first page, the first check and undo step) is told in a box, and the set the window held
// stays as it was; with memory enough the input opens. Each road first opens its input without
// a limit, which gives the most it holds at once; then it meets limits spread below that, the
// lowest of which it cannot open under.
TEST_F(OpenRoad, MemoryRunningOutOnTheOpenRoadIsToldAndTheSetStays) {
    const fs::path set = dir() / "Piec.VIMO2016NG";
    ASSERT_EQ(app::test::SaveSampleWithThreeMorePITO(utf8ToUtf16(set.string())), 5);
    const fs::path text = dir() / "Przyklad.dtx";
    writeText(app::test::SampleDataText(), text);
    openSampleAndChangeIt();
    WindowState before = state();

    struct Road {
        const char* name;
        // What the road needs before it starts (outside the limit), then the road itself.
        std::function<void(OpenRoad&)> prepare;
        std::function<void(OpenRoad&)> run;
    };
    QAction* recent = nullptr;
    const auto recentEntry = [&recent](OpenRoad& t, const fs::path& file) {
        GetApliParams().AddHistory(utf8ToUtf16(file.string()));
        auto* menu = t.mainWindow().findChild<QMenu*>(QStringLiteral("MenuHistory1"));
        ASSERT_NE(menu, nullptr);
        emit menu->aboutToShow();
        recent = menu->actions().value(0);
        ASSERT_NE(recent, nullptr);
    };
    const std::vector<Road> roads = {
        {"a saved set of five documents from the recent files",
         [&](OpenRoad& t) { recentEntry(t, set); }, [&](OpenRoad&) { recent->trigger(); }},
        {"a data text from the recent files", [&](OpenRoad& t) { recentEntry(t, text); },
         [&](OpenRoad&) { recent->trigger(); }},
        {"Ze schowka",
         [](OpenRoad&) {
             TStrings lines = app::test::SampleDataText();
             lines.insert(lines.begin(), std::u16string(docwindow::kDedicationId));
             QGuiApplication::clipboard()->setText(QString::fromStdU16String(joinLinesCrLf(lines)));
         },
         [](OpenRoad& t) { t.frame().Action(u"menu_ImportClipboard")->trigger(); }},
    };
    // VIMO_OPEN_ROAD_MEMORY_STEPS=331 runs a dense sweep (some twenty minutes under the
    // sanitizers), which is how a copy of a field's value that memory ran out in was found.
    const char* const steps = std::getenv("VIMO_OPEN_ROAD_MEMORY_STEPS");
    const int kSteps = steps && std::atoi(steps) > 1 ? std::atoi(steps) : 24;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        road.prepare(*this);
        long long need = 0;
        {
            ui.choices.push_back(UiServices::Answer::No);
            const memory_limit::Limit counting(1LL << 50);
            road.run(*this);
            driver().settle();
            need = memory_limit::peak;
        }
        const WindowState opened = state();
        ASSERT_FALSE(opened == before) << "the road opened nothing with memory enough";
        frame().SetNoSave(true);
        frame().RemoveFormuls();
        frame().SetNoSave(false);
        fs::remove(dir() / "Kowalski.VIMO2016NG");
        openSampleAndChangeIt();
        before = state();
        int refused = 0;
        for (int step = 1; step < kSteps; ++step) {
            const long long limit = need * step / kSteps;
            SCOPED_TRACE("a limit of " + std::to_string(limit) + " of " + std::to_string(need) +
                         " bytes");
            road.prepare(*this);
            const size_t since = ui.entries.size();
            ui.choices.push_back(UiServices::Answer::No);
            {
                const memory_limit::Limit limited(limit);
                road.run(*this);
            }
            driver().settle();
            ui.choices.clear();
            const std::u16string box = lastBox(since);
            const WindowState after = state();
            if (box.find(u"Za mało pamięci") != std::u16string::npos) {
                ++refused;
                EXPECT_TRUE(after == before)
                    << "before: " << describe(before) << "\nafter:  " << describe(after);
            } else {
                // Opened whole, as without a limit.
                EXPECT_EQ(box, u"<no box>");
                EXPECT_TRUE(after.text == opened.text)
                    << "opened: " << describe(opened) << "\nafter:  " << describe(after);
            }
            if (!(after == before)) {
                frame().SetNoSave(true);
                frame().RemoveFormuls();
                frame().SetNoSave(false);
                fs::remove(dir() / "Kowalski.VIMO2016NG");
                openSampleAndChangeIt();
                before = state();
            }
        }
        EXPECT_GT(refused, 0) << "no limit was too low to open the input";
    }
}

} // namespace open_road

namespace open_road {

// Whether the call ran out of memory; nothing else may escape it.
template <class F> bool runsOutOfMemory(F&& f) {
    try {
        f();
    } catch (const std::bad_alloc&) {
        return true;
    }
    return false;
}

// A value holding a text, copied when no more memory is to be had: the copy throws
// std::bad_alloc, and the value copied and the one assigned to stay as they were. The values of
// the fields, of the engine, of its interfaces and of the formulas alike.
TEST(ValueUnderMemoryLimit, ACopyWithoutMemoryThrowsAndLeavesTheValuesAsTheyWere) {
    const std::u16string text(100, u'x');
    const auto check = [&text](const char* name, const auto& value, auto target,
                               const auto& textOf) {
        SCOPED_TRACE(name);
        const auto before = target;
        bool copied = false;
        bool assigned = false;
        {
            const memory_limit::Limit none(0);
            copied = runsOutOfMemory([&value] {
                const auto copy = value;
                (void)copy;
            });
            assigned = runsOutOfMemory([&value, &target] { target = value; });
        }
        EXPECT_TRUE(copied);
        EXPECT_TRUE(assigned);
        EXPECT_EQ(textOf(value), text);
        if constexpr (requires { target.storage(); })
            EXPECT_TRUE(target.storage() == before.storage());
        else if constexpr (requires { target.v; })
            EXPECT_TRUE(target.v == before.v);
        else
            EXPECT_TRUE(target == before);
    };
    check("a field's value", formdoc::TVariant(text), formdoc::TVariant(int64_t{7}),
          [](const formdoc::TVariant& v) { return formdoc::VarToText(v); });
    check("the engine's value", vimo::TVariant(text), vimo::TVariant(int32_t{7}),
          [](const vimo::TVariant& v) { return std::get<std::u16string>(v.storage()); });
    check("a value the engine passes out", transfer::TransferValue(text),
          transfer::TransferValue(int32_t{7}),
          [](const transfer::TransferValue& v) { return std::get<std::u16string>(v.v); });
    check("an argument of a message", TFormatArg(text), TFormatArg(Amount::fromUnits(7)),
          [](const TFormatArg& v) { return std::get<std::u16string>(v); });
    check("a formula's value", TValue(text), TValue(int32_t{7}),
          [](const TValue& v) { return v.asText(); });
}

// A field leaving the field whose record it showed, when its own record cannot be made, still
// shows that field's record, and gets a copy of it when that field goes.
TEST(ValueUnderMemoryLimit, AMirrorThatCannotLeaveItsSourceKeepsItsRecord) {
    const std::u16string text(100, u'x');
    auto source = std::make_unique<formdoc::TFormulField>();
    source->SetValueText(text);
    formdoc::TFormulField mirror;
    mirror.SetSourceField(source.get());
    bool failed = false;
    {
        const memory_limit::Limit none(0);
        failed = runsOutOfMemory([&mirror] { mirror.SetSourceField(nullptr); });
    }
    ASSERT_TRUE(failed);
    EXPECT_EQ(mirror.ValueText(), text);
    source.reset();
    EXPECT_EQ(mirror.ValueText(), text);
}

// A write to a field that memory running out stopped half-way leaves the field's value whole
// (its figures, what is calculated and saved, are those of the value it shows, never of another
// value) and the field taking the next write, at every point of the write where memory can run
// out.
TEST(ValueUnderMemoryLimit, AFieldWriteStoppedHalfWayLeavesTheFieldWholeAndWritable) {
    struct Write {
        const char* name;
        std::function<void(formdoc::TFormulField&, std::u16string_view)> write;
    };
    const std::vector<Write> writes = {
        {"a system value",
         [](formdoc::TFormulField& f, std::u16string_view v) { f.SetValueSys(v); }},
        {"a value", [](formdoc::TFormulField& f, std::u16string_view v) { f.SetValueText(v); }},
    };
    for (const Write& write : writes)
        for (const formdoc::TDataType type :
             {formdoc::dt_Currency, formdoc::dt_Percent, formdoc::dt_Number, formdoc::dt_Text}) {
            const auto made = [type](std::u16string_view value) {
                auto f = std::make_unique<formdoc::TFormulField>();
                f->DataType = type;
                f->SetValueText(value);
                return f;
            };
            std::u16string last;
            int stopped = 0;
            for (long long budget = 0; budget <= 4096; budget += 8) {
                SCOPED_TRACE(std::string(write.name) + " of kind " +
                             std::to_string(static_cast<int>(type)) + " within " +
                             std::to_string(budget) + " bytes");
                const auto field = made(u"1234");
                bool failed = false;
                {
                    const memory_limit::Limit limited(budget);
                    failed = runsOutOfMemory([&] { write.write(*field, u"987654321"); });
                }
                stopped += failed ? 1 : 0;
                // The figures of the value it shows.
                EXPECT_EQ(field->ValueSys(), made(field->ValueText())->ValueSys())
                    << utf16ToUtf8(field->ValueText());
                write.write(*field, u"55");
                EXPECT_EQ(field->ValueSys(), made(u"55")->ValueSys());
            }
            EXPECT_GT(stopped, 0);
        }
}

} // namespace open_road
