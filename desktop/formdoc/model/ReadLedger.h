#pragma once

// What a document's data text gave its fields, line by line, and the check of it against what the
// fields hold once the document is loaded and calculated: a value the document holds otherwise
// than it was read, with no line said of it, is a difference the road that read it reports.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::formdoc {

class TFormulData;
class TFormulField;

// The sender of the lines a window puts among a document's errors (TFormulData::Err) for what
// the check finds.
inline constexpr std::u16string_view kReadLedgerSender = u"ReadLedger";

// One key=value line that TFormulData::DataLoad read into a field. The field is named by its
// symbol and sub-symbol, so the entry still finds it once the tables have made it a sub-field and
// read its value again by its kind.
struct TReadEntry {
    // The line in the document's lines, as TFormulData::LoadIssues count them (1 = the first).
    int32_t Line = 0;
    // The key as written.
    std::u16string Key;
    std::u16string Symbol;
    std::u16string SubSymbol;
    // The line's value as given (its first item), before any field read it.
    std::u16string Given;
    // The line was read among system values ("SysValues=1").
    bool System = false;
    // ReadLedgerValue of the field right after the line was taken.
    std::u16string Value;
    // A line of the reading tells what became of the value: a refusal, a rounding naming both
    // amounts, a later line of the same field that won.
    bool Said = false;
    // The line gave no value (empty, no box ticked): a default the form puts there is no change.
    bool NoValue = false;
};

// The field's value in its own terms, as the check compares it: an amount to its places, a
// number as a number, a date to its day, a box string to its boxes, a yes/no as 1 or 0, a text
// as stored.
std::u16string ReadLedgerValue(TFormulField& f);
// The field of the entry now: the one of its symbol and sub-symbol (null when there is none).
TFormulField* ReadEntryField(const TFormulData& d, const TReadEntry& entry);
// Whether the value holds nothing a person gave: empty, zero boxes ticked.
bool ReadLedgerNoValue(const TFormulField& f, std::u16string_view value);

// How the value a field took stands to the text its line gave, the text read strictly by the
// field's kind: an amount or number whose whole text is a number in the spellings the field
// accepts, a date a whole day, a box string of 0 and 1; a text or a yes/no is taken as it is.
enum class TReadJudgement : uint8_t {
    AsMeant,    // the value taken is what the text means
    Misread,    // the text means another value ("12ab" is no 12, "6e3" is 6000, not 6)
    Unreadable, // the text is no value of the field's kind at all
};
// The entry's text given against its value taken, in the field's terms. Only a compare where the
// two are written alike.
TReadJudgement JudgeReadValue(const TFormulField& f, const TReadEntry& entry);

// A field whose value is now other than its line gave, and no line said why.
struct TReadDifference {
    const TFormulData* Document = nullptr;
    int32_t Line = 0;
    std::u16string Key;
    // The field's long symbol ("37", "38/1").
    std::u16string Field;
    std::u16string ValueRead;
    // As the field is written now: empty where it holds nothing (an amount the calculation
    // leaves empty), though compared as 0.00.
    std::u16string ValueNow;
    // The position is one the form computes (the calculation marks it its result): its own
    // figure in place of the one given is the form's rule, said as a warning. Else a person
    // types it, and the value written would not be the one given.
    bool Computed = false;
    // The value taken is not what the text given means read strictly by the field's kind
    // ("12ab" taken as 12 by a whole-number field): ValueRead is the text given, ValueNow the
    // value taken. Unreadable: the text given is no value of the kind at all.
    bool Misread = false;
    bool Unreadable = false;
    // The field now (null when there is none).
    TFormulField* Position = nullptr;
    // The calculation disables the position for the data the set gives, and cleared or changed
    // what was given (a road that reaches the calculation says so, see calc::CheckReadDocuments);
    // Why: what the calculation tells of it, if anything. Box: the position is a box or a group
    // of boxes.
    bool Disabled = false;
    bool Box = false;
    std::u16string Why;
};

// Walks the document's ledger (TFormulData::ReadLedger) after its load and calculation: every
// entry not said whose field holds another value now. notingSenders: senders of a field's own
// notes (ExtErrors) that say a change of its value themselves (the calculation's rounding of a
// typed amount); a field with such a note is said.
std::vector<TReadDifference>
CheckReadLedger(TFormulData& d, std::span<const std::u16string_view> notingSenders = {});
// The same for every document of a set, in its order.
std::vector<TReadDifference>
CheckReadLedgers(std::span<TFormulData* const> documents,
                 std::span<const std::u16string_view> notingSenders = {});

// The words of a difference after the place that names the document, field and line: for a
// computed position "pozycję oblicza program: podaną wartość "X" zastąpiono obliczoną "Y"", for a
// position the calculation disables for the data that it cannot be filled (a box ticked) for
// them and why, for any other typed one that the value given was changed without a word. An
// empty value is said as "(puste)" ("zastąpiono obliczoną (puste)": the position is written
// empty).
std::u16string ReadDifferenceText(const TReadDifference& difference);

} // namespace vimo::formdoc
