#pragma once

// The auto-completion dictionaries: one program-wide store of remembered texts grouped by a
// dictionary key derived from a field's link symbol, its comma-text form in the settings
// ("Dict", "1"), and the list logic of the drop-down (filtering, inline completion). Plain
// C++; the drop-down window itself is drawn elsewhere.

#include "desktop/formdoc/model/FormulTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::docwindow {

// An INI document in memory: sections and names matched without regard to case, lines kept in
// the order they were first written.
class TAutoComplementStore {
public:
    // Replaces the store from INI lines: lines are trimmed, empty ones and ";" comments are
    // skipped, "[name]" opens a section, a name and a value are trimmed on both sides of the
    // first "=", lines before the first section are dropped.
    void LoadStrings(const std::vector<std::u16string>& lines);
    // Every section as "[name]", its "name=value" lines and one empty line.
    std::vector<std::u16string> SaveStrings() const;
    void SetText(std::u16string_view commaText) { LoadStrings(formdoc::ParseCommaText(commaText)); }
    std::u16string Text() const { return formdoc::MakeCommaText(SaveStrings()); }

    std::vector<std::u16string> ReadSection(std::u16string_view section) const;
    std::u16string ReadString(std::u16string_view section, std::u16string_view name,
                              std::u16string_view defaultValue) const;
    // An existing name is rewritten in place; a new one goes to the end of its section.
    void WriteString(std::u16string_view section, std::u16string_view name,
                     std::u16string_view value);
    void DeleteKey(std::u16string_view section, std::u16string_view name);
    void Clear() { FSections.clear(); }

private:
    struct Line {
        std::u16string name;
        std::u16string value;
        bool hasValue = true;
    };
    struct Section {
        std::u16string name;
        std::vector<Line> lines;
    };
    Section* find(std::u16string_view section);
    const Section* find(std::u16string_view section) const;
    std::vector<Section> FSections;
};

// The program's dictionary store, made on first use.
TAutoComplementStore& AutoComplementIni();
void LoadAutoComplementStrings(const std::vector<std::u16string>& lines);
std::vector<std::u16string> SaveAutoComplementStrings();
void SetAutoComplementText(std::u16string_view text);
std::u16string GetAutoComplementText();
// The store in the program's settings (section "Dict", value "1", the current user's): read
// once a run, when the first editor is made; written back when the program ends, after which
// a load reads it again.
void LoadAutoComplementDict();
void SaveAutoComplementDict();

// The dictionary key of a link symbol: fields of one kind share a key ("imie_ojca" -> "imie1").
std::u16string AutoComplementKey(std::u16string_view linkSymbol);
// "DATA_WYPELN", "-" and the symbols the settings locked get no dictionary.
bool IsAutoComplementKeyLocked(std::u16string_view linkSymbol);

// Offer the list at all, and complete the word inline while typing; both on at start.
struct TAutoComplementSwitches {
    bool AutoDict = true;
    bool AutoFill = true;
};
TAutoComplementSwitches& AutoComplementSwitches();

// The entries of one dictionary and what the drop-down shows of them.
class TAutoComplementList {
public:
    const std::u16string& Key() const noexcept { return FKey; }
    // An empty or locked link symbol clears the key; the entries are read again.
    void SetKey(std::u16string_view linkSymbol);
    // Reads the key's entries in store order and the entry used last.
    void Update();
    const std::vector<std::u16string>& Entries() const noexcept { return ListaPodpowiedzi; }
    // Remembers a text (the same text in another case takes the new spelling in its place).
    int32_t Add(std::u16string_view text);
    int32_t LastUse() const noexcept { return FLastUse; }
    void SetLastUse(int32_t index);

    // The positions of the entries that start with the typed word (without regard to case),
    // alphabetically; none for an empty word, and none while more than 30 match and fewer than
    // three characters were typed.
    std::vector<int32_t> Filter(std::u16string_view typedWord) const;

    struct TCompletion {
        std::u16string text;
        int32_t selectionStart;
        int32_t selectionLength;
    };
    // The text with the word completed inline from the entry used last (when it matches),
    // else from the first match; the added tail is the selection.
    std::optional<TCompletion> Complete(std::u16string_view text, int32_t wordStart,
                                        const std::vector<int32_t>& matches) const;

private:
    std::u16string FKey;
    std::vector<std::u16string> ListaPodpowiedzi;
    int32_t FLastUse = -1;
};

// The 0-based start of the word completed: 0 for a one-text field, else after the last blank.
int32_t AutoComplementWordStart(std::u16string_view text, bool oneText);

} // namespace vimo::docwindow
