#pragma once

// The placed form: every element of every page in layout units (0.1 mm), the one model from
// which both the screen layout and the print definition are written, so that the two show the
// same boxes at the same places.

#include "tools/formgen/EngineForm.h"
#include "tools/formgen/FormDescription.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vimo::formgen {

inline constexpr int32_t kPageWidth = 2100;
inline constexpr int32_t kPageHeight = 2970;

struct Rect {
    int32_t page = 1;
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    int32_t right() const noexcept { return x + w - 1; }
    int32_t bottom() const noexcept { return y + h - 1; }
};

enum class Shade : uint8_t { Background, Bar, White };

struct LaidArea {
    Rect r;
    Shade shade = Shade::White;
};

enum class TextRole : uint8_t { Symbol, Title, Footer, Heading, Number, Caption, BoxCaption };

struct LaidText {
    Rect r;
    std::u16string text;
    TextRole role = TextRole::Caption;
    int32_t align = 0; // 0 left, 1 right, 2 centre
};

struct LaidField {
    EngineItem item;
    FieldSpec spec;
    Rect cell;               // the white box with number and caption
    Rect box;                // the value (empty for a bit set)
    std::vector<Rect> boxes; // check boxes of a bit set, in bit order
    std::u16string label;    // printed position label
    std::u16string caption;  // the whole caption
    bool captionCut = false; // the box shows the caption shortened
    bool captionFromEngine = false;
    int32_t cells = 0;       // comb cells, 0 for none
    std::u16string grouping; // comb grouping
    int32_t align = 0;       // 0 left, 1 right, 2 centre
    int32_t lines = 1;       // lines of text the value box holds (a box several rows tall)
};

struct FormLayout {
    int32_t pages = 0;
    std::vector<LaidArea> areas;
    std::vector<LaidText> texts;
    std::vector<Rect> outlines;
    std::vector<LaidField> fields;
    std::vector<std::u16string> aliasLines; // "a_..." and "opis_..." lines of [ZESTAW]
};

// Places the engine's positions as the description orders them. Throws PolishError when a
// position of the map has no place, a place names a number the map and the description's
// document-only list lack, or a number is placed twice.
FormLayout LayOutForm(const FormDescription& d, const std::vector<EngineItem>& items);

// The [ZESTAW] lines of the description's aliases, "%n" expanded up to each maximum.
std::vector<std::u16string> AliasLines(const std::vector<AliasSpec>& aliases);

std::u16string Utf16Number(int64_t n);

} // namespace vimo::formgen
