#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// What a file dialog is asked: the filter in the program's own form, pairs of description and
// patterns separated by "|" ("Zeznania PIT za 2016 r.|*.VIMO2016NG|Wszystkie|*.*"), the
// extension added to a typed name without one (no dot), the starting folder and name.
struct FileDialogRequest {
    std::u16string caption;
    std::u16string filter;
    std::u16string defaultExt;
    std::u16string initialDir;
    std::u16string fileName;
    // Open dialogs only: several files may be chosen.
    bool multiple = false;
};

// How non-visual units speak to the user: an information or error box, a question with the
// buttons, default button and icon its caller names (ask), file and folder dialogs and an input
// box. The program installs the
// dialogs; batch runs write to stderr and answer Cancel; tests record what was said and answer from
// a script. The dialogs answer Cancel unless an implementation opens them, so that no headless run
// can block on one.
class UiServices {
public:
    // Yes stands for OK too: the button that agrees.
    enum class Answer : uint8_t { Yes, No, Cancel };
    // The buttons of a question: "OK"/"Anuluj", "Tak"/"Nie", "Tak"/"Nie"/"Anuluj".
    enum class Buttons : uint8_t { OkCancel, YesNo, YesNoCancel };
    enum class Icon : uint8_t { Question, Warning, Information, Error };
    // A question as its caller wants it asked. The default button is the one Return presses;
    // Escape and the close box answer Cancel, or No where there is no Cancel.
    struct Question {
        std::u16string_view caption;
        std::u16string_view text;
        Buttons buttons = Buttons::YesNo;
        Answer defaultAnswer = Answer::Yes;
        Icon icon = Icon::Question;
    };

    virtual ~UiServices() = default;
    // A box with OK only and the information icon.
    void message(std::u16string_view caption, std::u16string_view text) {
        message(caption, text, Icon::Information);
    }
    // A box with OK only and the given icon: Error for failures, Warning for refusals.
    virtual void message(std::u16string_view caption, std::u16string_view text, Icon icon) = 0;
    // Asks with the question's buttons; the answer is one of its buttons. Unless an implementation
    // asks otherwise, OK/Cancel goes to question, Yes/No to questionYesNo and Yes/No/Cancel to
    // questionYesNoCancel.
    virtual Answer ask(const Question& q);
    // OK and Cancel (the default button); true for OK.
    virtual bool question(std::u16string_view caption, std::u16string_view text) = 0;
    // A warning that asks Yes ("Tak") or No ("Nie"); true for Yes (the default button; Escape
    // answers No). Answered as question unless an implementation asks otherwise.
    virtual bool questionYesNo(std::u16string_view caption, std::u16string_view text);
    // A question with Yes, No and Cancel (Cancel is the default button); Cancel unless an
    // implementation asks.
    virtual Answer questionYesNoCancel(std::u16string_view caption, std::u16string_view text);
    // The chosen files (one unless multiple), empty for Cancel.
    virtual std::vector<std::u16string> openFiles(const FileDialogRequest& request);
    // The chosen name, with defaultExt added when typed without an extension; nullopt for
    // Cancel. The implementation asks before a file is overwritten.
    virtual std::optional<std::u16string> saveFile(const FileDialogRequest& request);
    virtual std::optional<std::u16string> selectFolder(std::u16string_view caption,
                                                       std::u16string_view initialDir);
    // The edited text; nullopt for Cancel.
    virtual std::optional<std::u16string> inputBox(std::u16string_view caption,
                                                   std::u16string_view prompt,
                                                   std::u16string_view defaultText);
};

// A question with "Tak" and "Nie" through the services in use; true for Tak.
bool AskYesNo(std::u16string_view caption, std::u16string_view text,
              UiServices::Answer defaultAnswer = UiServices::Answer::Yes,
              UiServices::Icon icon = UiServices::Icon::Question);

// A file name with the default extension added when its last part has none.
std::u16string WithDefaultExt(std::u16string_view fileName, std::u16string_view defaultExt);

// The services in use; the stderr ones until setUiServices installs others.
UiServices& uiServices();
// Installs services the caller keeps alive (null restores the stderr ones); returns the
// previous ones.
UiServices* setUiServices(UiServices* services);

// Batch mode: every text goes to stderr as UTF-8, every question is answered Cancel.
class StderrUiServices : public UiServices {
public:
    using UiServices::message;
    void message(std::u16string_view caption, std::u16string_view text, Icon icon) override;
    bool question(std::u16string_view caption, std::u16string_view text) override;
    Answer questionYesNoCancel(std::u16string_view caption, std::u16string_view text) override;
};

// Passes every message, question and dialog on to other services; one that holds or watches
// some of them overrides only those.
class ForwardingUiServices : public UiServices {
public:
    explicit ForwardingUiServices(UiServices& next) : FNext(next) {}

    using UiServices::message;
    void message(std::u16string_view caption, std::u16string_view text, Icon icon) override {
        FNext.message(caption, text, icon);
    }
    Answer ask(const Question& q) override { return FNext.ask(q); }
    bool question(std::u16string_view caption, std::u16string_view text) override {
        return FNext.question(caption, text);
    }
    bool questionYesNo(std::u16string_view caption, std::u16string_view text) override {
        return FNext.questionYesNo(caption, text);
    }
    Answer questionYesNoCancel(std::u16string_view caption, std::u16string_view text) override {
        return FNext.questionYesNoCancel(caption, text);
    }
    std::vector<std::u16string> openFiles(const FileDialogRequest& request) override {
        return FNext.openFiles(request);
    }
    std::optional<std::u16string> saveFile(const FileDialogRequest& request) override {
        return FNext.saveFile(request);
    }
    std::optional<std::u16string> selectFolder(std::u16string_view caption,
                                               std::u16string_view initialDir) override {
        return FNext.selectFolder(caption, initialDir);
    }
    std::optional<std::u16string> inputBox(std::u16string_view caption, std::u16string_view prompt,
                                           std::u16string_view defaultText) override {
        return FNext.inputBox(caption, prompt, defaultText);
    }

protected:
    UiServices& Next() const { return FNext; }

private:
    UiServices& FNext;
};

// Keeps every message and question; questions take the scripted answers in turn, Cancel
// when the script has run out. Installs itself for its lifetime.
class RecordingUiServices : public UiServices {
public:
    enum class Kind : uint8_t { Message, Question, OpenFiles, SaveFile, SelectFolder, InputBox };
    struct Entry {
        bool question = false;
        std::u16string caption;
        // The message, question or prompt; the filter of a file dialog; the starting folder of
        // a folder dialog.
        std::u16string text;
        Kind kind = Kind::Message;
        // How a question was asked; icon is the icon of a message too.
        Buttons buttons = Buttons::OkCancel;
        Answer defaultAnswer = Answer::Cancel;
        Icon icon = Icon::Question;
    };

    RecordingUiServices();
    ~RecordingUiServices() override;
    RecordingUiServices(const RecordingUiServices&) = delete;
    RecordingUiServices& operator=(const RecordingUiServices&) = delete;

    using UiServices::message;
    // Recorded with the icon it was shown with.
    void message(std::u16string_view caption, std::u16string_view text, Icon icon) override;
    // OK/Cancel and Yes/No questions take the next of answers (true for OK or Yes, false for
    // Cancel or No), Yes/No/Cancel ones the next of choices.
    Answer ask(const Question& q) override;
    bool question(std::u16string_view caption, std::u16string_view text) override;
    bool questionYesNo(std::u16string_view caption, std::u16string_view text) override;
    Answer questionYesNoCancel(std::u16string_view caption, std::u16string_view text) override;
    std::vector<std::u16string> openFiles(const FileDialogRequest& request) override;
    std::optional<std::u16string> saveFile(const FileDialogRequest& request) override;
    std::optional<std::u16string> selectFolder(std::u16string_view caption,
                                               std::u16string_view initialDir) override;
    std::optional<std::u16string> inputBox(std::u16string_view caption, std::u16string_view prompt,
                                           std::u16string_view defaultText) override;

    // Set before use; entries read after the work that speaks has ended. Each dialog takes
    // the next answer of its own script; an empty answer (or none left) is Cancel.
    std::deque<bool> answers;
    // The answers of Yes/No/Cancel questions (recorded as questions too).
    std::deque<Answer> choices;
    std::deque<std::vector<std::u16string>> fileAnswers;
    std::deque<std::optional<std::u16string>> textAnswers;
    std::vector<Entry> entries;
    // The requests the file dialogs were given, in order.
    std::vector<FileDialogRequest> fileRequests;

private:
    std::mutex mutex_;
    UiServices* previous_;
};

} // namespace vimo
