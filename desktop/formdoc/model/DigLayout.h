#pragma once

// Reader of the DIG layout text of a form version (the text after its first line).

#include "desktop/formdoc/model/SourceElement.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vimo::formdoc {

struct TRKeys {
    const char16_t* Key;
    int32_t ID;
};

// Upper-case key word -> number; section heads are kept with their brackets.
class TKeysMan {
public:
    explicit TKeysMan(const std::vector<TRKeys>& keys);
    int32_t FindID(std::u16string_view key) const;
    // The same for a key of ASCII bytes (every byte below 0x80).
    int32_t FindAsciiID(std::string_view key) const;
    int32_t Count() const noexcept { return FCount; }

private:
    // A word of at most 16 ASCII characters, folded, one byte a character.
    struct Packed {
        uint64_t Lo = 0, Hi = 0;
        uint32_t Length = 0;
        friend bool operator==(const Packed&, const Packed&) = default;
    };
    struct Slot {
        Packed Key;
        int32_t ID = 0;
        bool Used = false;
    };
    static bool pack(std::u16string_view folded, Packed& packed) noexcept;
    size_t slotOf(const Packed& key) const noexcept;
    int32_t findOther(std::u16string_view key) const;
    int32_t findPacked(const Packed& packed) const noexcept;
    // Every line of a layout asks for its key: the key is folded and packed into two words in
    // one pass, and the table, at most a quarter full, finds it in one probe or two. Words that
    // do not pack (longer, or with other letters) are searched one by one.
    std::vector<Slot> FSlots;
    size_t FMask = 0;
    std::vector<std::pair<std::u16string, int32_t>> FOthers;
    size_t FLongest = 0;
    int32_t FCount = 0;
};

// The process-wide keyword table of the layout text.
const TKeysMan& DigKeys();

// What of a layout is read. A document that is never drawn (the batch road's) needs only what
// its fields are made from: the sheets, the fields and check boxes with their marks, the
// colours and the form's own data. The drawing alone (the background and drawing layers:
// areas, lines, rectangles, labels, pictures, comb cells and check-box frames) is about three
// elements in four.
enum class TDigReadScope { Whole, FieldsOnly };

// Appends the elements of the text to the list; elements without a page get defPageNum.
// A number that does not read throws PolishError and leaves the list as it was.
void ReadDigLayout(const TStrings* s, TSourceElementList* list, int32_t defPageNum,
                   TDigReadScope scope = TDigReadScope::Whole);
// The same over one text (lines split at CR LF, LF or CR).
void ReadDigLayoutText(std::u16string_view text, TSourceElementList& list, int32_t defPageNum,
                       TDigReadScope scope = TDigReadScope::Whole);

// The same over the bytes of a layout text: UTF-8 after a byte-order mark, else Windows-1250,
// split at line feeds with every carriage return left out. A line of a section the reading
// passes over is looked at only for the section head that ends it, never converted.
void ReadDigLayoutBytes(std::string_view bytes, TSourceElementList& list, int32_t defPageNum,
                        TDigReadScope scope = TDigReadScope::Whole);

// Colour n of a layout: entry n of the colour table, else the built-in palette.
TColor DigColor(const std::vector<TColor>& table, int32_t n);

// One line per element in drawing order: kind, symbol/sub-symbol, page, p1, p2, type,
// decimals, rounding step, alignment, margins, layer and the mask as 0/1.
std::u16string DumpElementList(const TSourceElementList& list);

} // namespace vimo::formdoc
