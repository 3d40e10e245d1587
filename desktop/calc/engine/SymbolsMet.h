#pragma once

// The symbols a pass over an engine form has met, for writing each symbol's field once: a table
// of open addressing sized for the form when the pass starts, so that a symbol met takes no
// allocation of its own (a symbol of a few characters stays in its string's own room).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::calc {

class TSymbolsMet {
public:
    // Room for about that many symbols before the table grows.
    explicit TSymbolsMet(size_t expected);
    // False when the symbol was met before (letters compared as they are).
    bool Add(std::u16string_view symbol);
    size_t Count() const noexcept { return FCount; }

private:
    struct Slot {
        std::u16string text;
        bool used = false;
    };
    static size_t hashOf(std::u16string_view s) noexcept;
    // The symbol's slot: its own, or the free one where it goes.
    Slot& slotOf(std::u16string_view symbol);
    void grow();

    std::vector<Slot> FSlots;
    size_t FCount = 0;
};

} // namespace vimo::calc
