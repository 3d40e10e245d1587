#pragma once

// What a road that opens a set decides about the values its input gave: the batch road (a data
// text or a saved set) and the tax-return window (a data text, a saved set, a text handed to it)
// refuse the same values in the same words, and tell the same ones with a warning. Each road
// says where a value stands (its document, field and line); the decisions are made here once.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::formdoc {
class TFormulData;
class TFormulField;
} // namespace vimo::formdoc

namespace vimo::app {

// The engine's range checks of a field's own value, as their messages begin: the amount,
// number and quantity fields of every form say these and nothing else of their range. A
// refusing one speaks of a value its field cannot hold (a negative income or advance, a figure
// past what an amount field holds, which would count as nothing in the calculation); the others
// (a value past a position's own least or greatest) are taken with a warning.
struct TRangeCheckText {
    std::u16string_view begins;
    bool refuses;
};
// The range check the message is, or null when it is none.
const TRangeCheckText* InputRangeCheck(std::u16string_view text);

// What a road says of one value of its input once the set is calculated.
struct TInputVerdict {
    // The document among those judged, and its field.
    size_t Document = 0;
    const formdoc::TFormulField* Field = nullptr;
    // The input's line that gave the value (the road's own numbering); 0 for an input without
    // lines (a saved set).
    int32_t Line = 0;
    bool Refused = false;
    // The words after the document, field and line ("Kwota nie może być ujemna.").
    std::u16string Text;
};

// Where the values of a road's input stand. An input without lines (a saved set) leaves both
// empty: then every value of a position the form does not compute is taken for the input's.
struct TInputPlaces {
    // The line that gave the field of the document (the last one: the last value counts); 0
    // when no line did (a value the calculation made).
    std::function<int32_t(size_t document, const formdoc::TFormulField& field)> LineOf;
    // The value as that line wrote it (its first item).
    std::function<std::u16string(size_t document, int32_t line)> WrittenAt;
};

// The calculated documents' word on the values of their input, by document and field: a range
// check of the value (refused or warned as TRangeCheckText says; an amount past its field's
// range is refused naming the range) and an amount the calculation took rounded (grosze in a
// position of whole złoty, a computed position too): among display values it is refused as one
// with more places than its field keeps, among system values warned naming both amounts. The
// list ends with the first refusal.
std::vector<TInputVerdict> JudgeCalculatedInput(const std::vector<formdoc::TFormulData*>& docs,
                                                const TInputPlaces& places);

// The settlement way's box of a PIT-36 or PIT-37 (field 6) and the way its set is settled
// (field 65535, else 1005), both as the document read them, before any calculation puts its own
// figure in either. A set calculated with the two disagreeing would be settled one way and
// written back the other.
struct TSettlementBoxRead {
    const formdoc::TFormulData* Document = nullptr;
    std::u16string Box;      // field 6 as read ("001")
    std::u16string WayField; // "65535" or "1005"
    std::u16string Way;      // its value as read ("1")
};
// What the document read of both; nothing (Document null) unless it is a scale return that
// gives both.
TSettlementBoxRead ReadSettlementBox(formdoc::TFormulData& document);
// Why the box and the way disagree, naming the way's field with its line (0: no line; of a set
// file's block: "w wierszu 9 bloku"), or empty when they agree.
std::u16string SettlementBoxDisagreement(const TSettlementBoxRead& read, int32_t wayLine,
                                         bool lineOfBlock = false);
inline constexpr std::u16string_view kSettlementBoxField = u"6";

// The tax-return window's word on a set it opened and checked, before the set open in it goes:
// the first settlement box that disagrees with its way (boxes: those its load read), else the
// first value of its input that JudgeCalculatedInput refuses, in the batch road's words: a text's
// value by its document, field and line ("Błędne dane: dokument ..., pole ..., wiersz ...:
// ..."), a saved set's by its file ("Błędne dane w pliku ...: dokument ..., pole ...: ...").
// Empty when the set may stay. text: the data text the window was given (null for a file).
std::u16string RefusedOpenedSet(const std::vector<formdoc::TFormulData*>& docs,
                                std::u16string_view fileName,
                                const std::vector<std::u16string>* text,
                                const std::vector<TSettlementBoxRead>& boxes);

// The line of a set file's block that gave a field of a document read from one, as the ledger
// and the loading's refusals count it (the last one: the last value counts); 0 for a document
// read from a text or a field no line gave.
int32_t SetFileBlockLine(const formdoc::TFormulData& document, std::u16string_view symbol,
                         std::u16string_view subSymbol = {});

// Whether the reading's line of a field the form does not have is warned of: not before the
// document's tables are made (without them, no settlement way binding the form, it cannot tell
// its sub-fields from strangers), nor of a field the program keeps itself (a sub-field the
// tables made after the reading, the settlement way, a hidden field).
bool StrangerFieldWarned(formdoc::TFormulData& document, std::u16string_view symbol);

// The line of a data text's block that gives a field ("37=..." in its "[FormulData]"), counted
// from 1 at the block's first line; the last one when given twice, 0 when none does.
int32_t DataTextFieldLine(std::span<const std::u16string> block, std::u16string_view symbol);
// The value part of a field line as written: its first item ("6000.50" of "41=6000.50,nc=1").
std::u16string DataTextFieldValue(std::u16string_view line);

} // namespace vimo::app
