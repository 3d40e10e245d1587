/*
 * Holds the process-wide choice of who speaks to the user, and implements the stderr and recording
 * variants. Callers reach the current one through uiServices(), which falls back to stderr when
 * none is installed. A recorder swaps itself in on construction and puts the former services back
 * on destruction, so nested recorders must end in reverse order.
 */
#include "desktop/lib/UiServices.h"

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

// Protects the pointer alone; the installed object must outlive its use by other threads.
std::atomic<UiServices*> gServices{nullptr};

} // namespace

UiServices& uiServices() {
    // Loaded once, so a change between the test and the use cannot yield a null reference.
    UiServices* s = gServices.load();
    return s ? *s : stderrServices();
}

UiServices* setUiServices(UiServices* services) {
    return gServices.exchange(services);
}

void StderrUiServices::message(std::u16string_view caption, std::u16string_view text) {
    std::fprintf(stderr, "%s: %s\n", utf16ToUtf8(caption).c_str(), utf16ToUtf8(text).c_str());
}

bool StderrUiServices::question(std::u16string_view caption, std::u16string_view text) {
    message(caption, text);
    return false;
}

// previous_ is declared last, so the mutex and the lists are ready before other threads can reach
// this object.
RecordingUiServices::RecordingUiServices() : previous_(setUiServices(this)) {}

RecordingUiServices::~RecordingUiServices() {
    setUiServices(previous_);
}

void RecordingUiServices::message(std::u16string_view caption, std::u16string_view text) {
    const std::lock_guard lock(mutex_);
    entries.push_back({false, std::u16string(caption), std::u16string(text)});
}

bool RecordingUiServices::question(std::u16string_view caption, std::u16string_view text) {
    // One lock covers both the entry and its answer, so scripted answers follow the order of the
    // recorded questions.
    const std::lock_guard lock(mutex_);
    entries.push_back({true, std::u16string(caption), std::u16string(text)});
    if (answers.empty())
        return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace vimo
