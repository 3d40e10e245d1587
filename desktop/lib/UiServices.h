#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// How non-visual units speak to the user: an information or error box, and a question with
// OK and Cancel. The program installs the dialogs; batch runs write to stderr and answer
// Cancel; tests record what was said and answer from a script.
class UiServices {
public:
    virtual ~UiServices() = default;
    virtual void message(std::u16string_view caption, std::u16string_view text) = 0;
    // True for OK.
    virtual bool question(std::u16string_view caption, std::u16string_view text) = 0;
};

// The services in use; the stderr ones until setUiServices installs others.
UiServices& uiServices();
// Installs services the caller keeps alive (null restores the stderr ones); returns the
// previous ones.
UiServices* setUiServices(UiServices* services);

// Batch mode: every text goes to stderr as UTF-8, every question is answered Cancel.
class StderrUiServices : public UiServices {
public:
    void message(std::u16string_view caption, std::u16string_view text) override;
    bool question(std::u16string_view caption, std::u16string_view text) override;
};

// Keeps every message and question; questions take the scripted answers in turn, Cancel
// when the script has run out. Installs itself for its lifetime.
class RecordingUiServices : public UiServices {
public:
    struct Entry {
        bool question = false;
        std::u16string caption;
        std::u16string text;
    };

    RecordingUiServices();
    ~RecordingUiServices() override;
    RecordingUiServices(const RecordingUiServices&) = delete;
    RecordingUiServices& operator=(const RecordingUiServices&) = delete;

    void message(std::u16string_view caption, std::u16string_view text) override;
    bool question(std::u16string_view caption, std::u16string_view text) override;

    // Set before use; entries read after the work that speaks has ended.
    std::deque<bool> answers;
    std::vector<Entry> entries;

private:
    std::mutex mutex_;
    UiServices* previous_;
};

} // namespace vimo
