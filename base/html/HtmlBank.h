#pragma once

// A text of named HTML sections ("#Name" header lines; "#END" only ends a section) that labels
// show one section of; the labels are told when the text changes.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

class THTMLBank;

// A change event: the handler and the object it belongs to (what RemoveChangeEvent compares).
struct TChangeRec {
    const void* Owner = nullptr;
    std::function<void(THTMLBank* Sender)> ChangeEvent;
    // Called when the bank goes away, so that the owner forgets it.
    std::function<void(THTMLBank* Sender)> FreeEvent;
};

class THTMLBank {
public:
    THTMLBank() = default;
    THTMLBank(const THTMLBank&) = delete;
    THTMLBank& operator=(const THTMLBank&) = delete;
    ~THTMLBank();

    // The section's lines joined with line feeds; empty for an unknown name (any case).
    std::u16string GetSection(std::u16string_view SectionName) const;
    std::u16string Section(std::u16string_view name) const { return GetSection(name); }

    const std::vector<std::u16string>& Text() const noexcept { return FText; }
    // Null empties a non-empty bank; the same text again changes nothing and tells no one.
    void SetText(const std::vector<std::u16string>* lines);
    void SetText(const std::vector<std::u16string>& lines) { SetText(&lines); }

    void AddChangeEvent(const void* owner, std::function<void(THTMLBank*)> event,
                        std::function<void(THTMLBank*)> freeEvent = {});
    // Removes the first event of that owner.
    void RemoveChangeEvent(const void* owner);

private:
    void reindex();
    void changed();

    std::vector<std::u16string> FText;
    std::map<std::u16string, size_t> FSections; // upper-cased name -> header line
    std::vector<TChangeRec> ChangeList;
};

} // namespace vimo
