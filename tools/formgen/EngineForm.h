#pragma once

// The items of one engine form as a host sees them through the library's exports: what the
// generator places on the layouts and names in the print definitions.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vimo::formgen {

// The value kind of an item: the last word of its analytic path.
enum class ValueKind : uint8_t { Text, Amount, Number, Date, Year, Bool, Bits, Enum };

struct EngineBit {
    std::u16string caption;
    std::u16string userSymbol;
    std::u16string analytic; // the box's own yes/no item
};

// A subfield item of a position, as its editor panel shows it.
struct EngineSubfield {
    uint16_t number = 0;
    std::u16string userSymbol;
    std::u16string analytic;
    std::u16string caption;
    ValueKind kind = ValueKind::Text;
    std::vector<EngineBit> bits; // the boxes of a bit set
};

struct EngineItem {
    uint16_t number = 0;
    std::u16string symbol;
    std::u16string userSymbol;
    std::u16string analytic;
    std::u16string caption;
    ValueKind kind = ValueKind::Text;
    int32_t decimals = 0;
    // The boxes of a bit set, in the engine's bit order (empty for other items).
    std::vector<EngineBit> bits;
    // Subfield numbers (entry + 1000·k) the item carries; they are edited in the subfield frame.
    std::vector<uint16_t> subfields;
    // The same subfields with what their editor panel shows (duplicates of other items
    // included), in the engine's order; an amount whose other rows only answer a question
    // has its own row last: where the engine lists it among them, or beside a yes/no question
    // alone.
    std::vector<EngineSubfield> subfieldItems;
    // An amount (not a text) the engine lists among its own subfields.
    bool listsItself = false;
};

// Which engine form a description reads: the set getter and, for an annex, its return.
struct EngineFormRef {
    std::u16string kind;   // "PIT37", "PIT36", "PITO" ...
    std::u16string parent; // "PIT37" for an annex of the PIT-37, empty for a return
};

class EngineLibrary {
public:
    // Loads the engine library as any host does; throws PolishError when it cannot.
    explicit EngineLibrary(const std::string& path);
    ~EngineLibrary();
    EngineLibrary(const EngineLibrary&) = delete;
    EngineLibrary& operator=(const EngineLibrary&) = delete;

    // The number entries of the form in the engine's order, bit sets gathered under the number
    // of their first bit. Throws PolishError for a form the engine does not give.
    std::vector<EngineItem> FormItems(const EngineFormRef& ref) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

ValueKind ValueKindOfAnalytic(std::u16string_view analytic);
// A panel row that only answers a question: a check box or a set of choices, no typing.
bool IsAnswerRow(const EngineSubfield& f);
// A row that asks a yes/no question: two boxes, "Tak" and "Nie".
bool IsYesNoQuestion(const EngineSubfield& f);

} // namespace vimo::formgen
