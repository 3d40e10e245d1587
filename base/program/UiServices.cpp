/*
 * Routes what non-visual code says and asks to one implementation, found through a process-wide
 * pointer that falls back to stderr. The base class sends ask to the question function that fits
 * the buttons and leaves the dialogs cancelled, so an implementation overrides what it can show.
 * The recording services turn this round: their question functions lead into ask, which logs the
 * question and answers from a script. They install themselves on construction and put their
 * predecessor back on destruction, so nested ones must end in reverse order.
 */
#include "base/program/UiServices.h"

#include "platform/TextCodec.h"

#include <atomic>
#include <cstdio>

namespace vimo {
namespace {

// Never destroyed, so that units writing files at program end can still report.
StderrUiServices& stderrServices() {
    static StderrUiServices* services = new StderrUiServices;
    return *services;
}

// Null stands for the stderr services. The pointer does not own its target.
std::atomic<UiServices*> gServices{nullptr};

} // namespace

// A false from question must become a button the question has: Cancel for OK/Cancel, No for
// Yes/No. The default answer and the icon are not passed on by this route.
UiServices::Answer UiServices::ask(const Question& q) {
    switch (q.buttons) {
    case Buttons::OkCancel:
        return question(q.caption, q.text) ? Answer::Yes : Answer::Cancel;
    case Buttons::YesNo:
        return questionYesNo(q.caption, q.text) ? Answer::Yes : Answer::No;
    case Buttons::YesNoCancel:
        return questionYesNoCancel(q.caption, q.text);
    }
    return Answer::Cancel;
}

// The stderr services keep this version and answer question with false, so their Yes/No questions
// come out as No.
bool UiServices::questionYesNo(std::u16string_view caption, std::u16string_view text) {
    return question(caption, text);
}

UiServices::Answer UiServices::questionYesNoCancel(std::u16string_view, std::u16string_view) {
    return Answer::Cancel;
}

std::vector<std::u16string> UiServices::openFiles(const FileDialogRequest&) {
    return {};
}

std::optional<std::u16string> UiServices::saveFile(const FileDialogRequest&) {
    return std::nullopt;
}

std::optional<std::u16string> UiServices::selectFolder(std::u16string_view, std::u16string_view) {
    return std::nullopt;
}

std::optional<std::u16string> UiServices::inputBox(std::u16string_view, std::u16string_view,
                                                   std::u16string_view) {
    return std::nullopt;
}

bool AskYesNo(std::u16string_view caption, std::u16string_view text,
              UiServices::Answer defaultAnswer, UiServices::Icon icon) {
    return uiServices().ask({caption, text, UiServices::Buttons::YesNo, defaultAnswer, icon}) ==
           UiServices::Answer::Yes;
}

std::u16string WithDefaultExt(std::u16string_view fileName, std::u16string_view defaultExt) {
    std::u16string name(fileName);
    if (name.empty() || defaultExt.empty())
        return name;
    const size_t slash = name.find_last_of(u'/');
    const size_t dot = name.find_last_of(u'.');
    // The dot must follow the last slash: "a.b/c" with "PDF" becomes "a.b/c.PDF". A name that ends
    // in a dot or starts with its only dot counts as having an extension.
    if (dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash))
        return name;
    if (defaultExt.front() != u'.')
        name += u'.';
    return name + std::u16string(defaultExt);
}

UiServices& uiServices() {
    // The pointer is loaded once, so a switch by another thread between test and use cannot turn
    // it into null.
    UiServices* s = gServices.load();
    return s ? *s : stderrServices();
}

UiServices* setUiServices(UiServices* services) {
    // A null result means the stderr services were in use; passing it back later restores them.
    return gServices.exchange(services);
}

void StderrUiServices::message(std::u16string_view caption, std::u16string_view text, Icon) {
    std::fprintf(stderr, "%s: %s\n", utf16ToUtf8(caption).c_str(), utf16ToUtf8(text).c_str());
}

bool StderrUiServices::question(std::u16string_view caption, std::u16string_view text) {
    message(caption, text);
    return false;
}

UiServices::Answer StderrUiServices::questionYesNoCancel(std::u16string_view caption,
                                                         std::u16string_view text) {
    message(caption, text);
    return Answer::Cancel;
}

// previous_ is declared last, so the mutex and the lists are already built when this line makes
// the object reachable. Moving it up in the class would break that.
RecordingUiServices::RecordingUiServices() : previous_(setUiServices(this)) {}

RecordingUiServices::~RecordingUiServices() {
    setUiServices(previous_);
}

void RecordingUiServices::message(std::u16string_view caption, std::u16string_view text,
                                  Icon icon) {
    const std::lock_guard lock(mutex_);
    Entry entry{false, std::u16string(caption), std::u16string(text)};
    entry.icon = icon;
    entries.push_back(std::move(entry));
}

UiServices::Answer RecordingUiServices::ask(const Question& q) {
    const std::lock_guard lock(mutex_);
    // The entry is stored before a script is consulted, so a question that finds no scripted
    // answer is still recorded.
    Entry entry{true, std::u16string(q.caption), std::u16string(q.text), Kind::Question};
    entry.buttons = q.buttons;
    entry.defaultAnswer = q.defaultAnswer;
    entry.icon = q.icon;
    entries.push_back(std::move(entry));
    if (q.buttons == Buttons::YesNoCancel) {
        if (choices.empty())
            return Answer::Cancel;
        const Answer answer = choices.front();
        choices.pop_front();
        return answer;
    }
    // A scripted false becomes the refusing button. With answers holding true and false, three
    // Yes/No questions get Yes, No and, with the script used up, No again.
    const Answer refusal = q.buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    if (answers.empty())
        return refusal;
    const bool yes = answers.front();
    answers.pop_front();
    return yes ? Answer::Yes : refusal;
}

bool RecordingUiServices::question(std::u16string_view caption, std::u16string_view text) {
    // No lock is taken here: ask locks the mutex itself, and a std::mutex must not be locked twice
    // by one thread.
    return ask({caption, text, Buttons::OkCancel, Answer::Cancel, Icon::Question}) == Answer::Yes;
}

bool RecordingUiServices::questionYesNo(std::u16string_view caption, std::u16string_view text) {
    return ask({caption, text, Buttons::YesNo, Answer::Yes, Icon::Warning}) == Answer::Yes;
}

UiServices::Answer RecordingUiServices::questionYesNoCancel(std::u16string_view caption,
                                                            std::u16string_view text) {
    return ask({caption, text, Buttons::YesNoCancel, Answer::Cancel, Icon::Question});
}

std::vector<std::u16string> RecordingUiServices::openFiles(const FileDialogRequest& request) {
    const std::lock_guard lock(mutex_);
    entries.push_back({false, request.caption, request.filter, Kind::OpenFiles});
    fileRequests.push_back(request);
    if (fileAnswers.empty())
        return {};
    std::vector<std::u16string> answer = std::move(fileAnswers.front());
    fileAnswers.pop_front();
    // A longer scripted answer is cut to its first name, as a dialog for a single file could not
    // return more.
    if (!request.multiple && answer.size() > 1)
        answer.resize(1);
    return answer;
}

std::optional<std::u16string> RecordingUiServices::saveFile(const FileDialogRequest& request) {
    const std::lock_guard lock(mutex_);
    entries.push_back({false, request.caption, request.filter, Kind::SaveFile});
    fileRequests.push_back(request);
    if (fileAnswers.empty())
        return std::nullopt;
    // Open and save dialogs draw on the same queue, so a script lists its answers in the order the
    // dialogs appear. Names after the first are ignored here.
    std::vector<std::u16string> answer = std::move(fileAnswers.front());
    fileAnswers.pop_front();
    if (answer.empty())
        return std::nullopt;
    return WithDefaultExt(answer.front(), request.defaultExt);
}

std::optional<std::u16string> RecordingUiServices::selectFolder(std::u16string_view caption,
                                                                std::u16string_view initialDir) {
    const std::lock_guard lock(mutex_);
    entries.push_back(
        {false, std::u16string(caption), std::u16string(initialDir), Kind::SelectFolder});
    if (textAnswers.empty())
        return std::nullopt;
    // Folder dialogs share this queue with input boxes. A scripted nullopt is a Cancel that uses
    // up its turn.
    std::optional<std::u16string> answer = std::move(textAnswers.front());
    textAnswers.pop_front();
    return answer;
}

// The default text is neither recorded nor returned; the result comes from the script alone.
std::optional<std::u16string> RecordingUiServices::inputBox(std::u16string_view caption,
                                                            std::u16string_view prompt,
                                                            std::u16string_view) {
    const std::lock_guard lock(mutex_);
    entries.push_back({false, std::u16string(caption), std::u16string(prompt), Kind::InputBox});
    if (textAnswers.empty())
        return std::nullopt;
    std::optional<std::u16string> answer = std::move(textAnswers.front());
    textAnswers.pop_front();
    return answer;
}

} // namespace vimo
