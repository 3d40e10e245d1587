/*
 * Finds the first input value that a calculated set of documents has to refuse, and words the
 * message. ReadSettlementBox notes the box and the settlement way before the calculation, since
 * that may clear the box. After it, RefusedOpenedSet pairs the documents with their blocks of the
 * data text, compares the noted boxes with their ways, and then has JudgeCalculatedInput go
 * through the errors left on the fields. Lines are counted from 1 within a document's block
 * throughout, and 0 stands for an unknown line.
 */
#include "desktop/app/InputRefusals.h"

#include "base/setdocs/DataTextReader.h"
#include "base/text/StringRoutines.h"
#include "desktop/app/DataTextFile.h"
#include "desktop/app/ReturnSetBuilding.h"
#include "desktop/calc/calculators/FormulCalc.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/formdoc/model/FormulTypes.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace vimo::app {

namespace {

constexpr std::u16string_view kOutOfRangeText = u"Przekroczenie zakresu ilości znaków.";
// The order matters, because InputRangeCheck takes the first entry that the text begins with: the
// full "ujemna" sentences, which refuse, must precede the shorter beginnings, which only warn.
constexpr TRangeCheckText kRangeCheckTexts[] = {
    {u"Kwota nie może być ujemna.", true}, {u"Wartość nie może być ujemna.", true},
    {u"Wpisano ujemną ilość.", true},      {kOutOfRangeText, true},
    {u"Kwota nie może być ", false},       {u"Wartość nie może być ", false},
};

// The engine's word for an amount past the range says nothing of the range: the refusal does.
std::u16string refusalText(const formdoc::TFormulField& f, const std::u16string& check) {
    if (f.DataType != formdoc::dt_Currency || check != kOutOfRangeText)
        return check;
    return check + u16(" Pole kwoty przyjmuje od -99 999 999 999,99 do 99 999 999 999,99 zł.");
}

// An amount the calculation took rounded, refused in the words of the field's position with the
// amount as its note gives it ("Wpisaną kwotę 6 000,50 zł zapisano jako …"): for an input whose
// values have no line.
std::u16string roundedRefusal(const formdoc::TFormulField& f, std::u16string_view note) {
    const std::u16string_view typed = u"Wpisaną kwotę ", kept = u" zł zapisano";
    const size_t from = note.find(typed);
    // Without the first phrase the search is skipped, and a note worded differently is returned
    // whole.
    const size_t to = from == std::u16string_view::npos ? from : note.find(kept, from);
    if (to == std::u16string_view::npos)
        return std::u16string(note);
    return u16("wartość ") +
           std::u16string(note.substr(from + typed.size(), to - from - typed.size())) +
           u16(" zł nie mieści się w polu: ") + f.PrecisionText();
}

// A box string as its boxes say it: the zeros after the last ticked box say nothing.
std::u16string_view ticked(std::u16string_view boxes) {
    // So "0100" and "01" compare equal, and a string of zeros alone becomes empty, that is, no box
    // ticked.
    while (!boxes.empty() && boxes.back() == u'0')
        boxes.remove_suffix(1);
    return boxes;
}

// The way a field gives it: its digits; 0 for anything else.
int32_t wayNumber(std::u16string_view text) {
    // Three digits at most keep the number under 1000, so the sum below cannot overflow. "012"
    // gives 12, while " 2" gives 0 because of the space.
    if (text.empty() || text.size() > 3)
        return 0;
    int32_t n = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            return 0;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// The position 6 group of a scale return itself (a look-up by symbol alone may answer a box).
formdoc::TFormulField* settlementBoxes(formdoc::TFormulData& d) {
    if (formdoc::TFormulField* f =
            d.FieldList.FieldBySymbol(kSettlementBoxField, u"", true, false, false))
        return f;
    return d.GetField_(kSettlementBoxField, u"");
}

} // namespace

// The result points into the constant table and stays valid; null means that the text is no range
// check.
const TRangeCheckText* InputRangeCheck(std::u16string_view text) {
    for (const TRangeCheckText& r : kRangeCheckTexts)
        if (text.starts_with(r.begins))
            return &r;
    return nullptr;
}

// Goes through documents, fields and errors in their order and stops at the first refusal. A
// refusal is therefore always the last verdict, with only warnings before it, and callers need to
// look at back() alone. The verdicts point to the fields, so the documents must outlive them.
std::vector<TInputVerdict> JudgeCalculatedInput(const std::vector<formdoc::TFormulData*>& docs,
                                                const TInputPlaces& places) {
    std::vector<TInputVerdict> out;
    // Whether LineOf is set decides the mode: with it a value counts as input when its line is
    // found, without it when the field is not a computed one.
    const bool lines = static_cast<bool>(places.LineOf);
    for (size_t i = 0; i < docs.size(); ++i) {
        formdoc::TFormulData& d = *docs[i];
        for (int32_t k = 0; k < d.FieldList.Count(); ++k) {
            const formdoc::TFormulField& f = *d.FieldList.FormulField(k);
            // Looked up at the first error that matters and kept for the field's other errors.
            int32_t line = 0;
            for (const formdoc::TErrorRec& e : f.ExtErrors.List) {
                const bool rounded = formdoc::SameText(e.SenderID, calc::kRoundedAmountSender);
                const TRangeCheckText* check = InputRangeCheck(e.errTx);
                if (!check && !rounded)
                    continue;
                if (lines) {
                    if (line == 0)
                        line = places.LineOf(i, f);
                    if (line == 0)
                        break; // a value the calculation made, not one of the input
                } else if (!rounded && (f.IsResultField() || !check->refuses)) {
                    // Without lines a computed position's check speaks of the calculation's
                    // figure; the warnings are the list's.
                    continue;
                }
                TInputVerdict v{i, &f, line, false, {}};
                if (rounded && d.SystemValuesRead()) {
                    // Among system values the amount is taken rounded, both amounts named.
                    v.Text = e.errTx;
                } else if (rounded) {
                    // Among display values grosze in a position of whole złoty are a value with
                    // more places than its field keeps.
                    v.Refused = true;
                    v.Text = lines && places.WrittenAt
                                 ? u16("wartość \"") +
                                       ShortenedForMessage(places.WrittenAt(i, line)) +
                                       u16("\" nie mieści się w polu: ") + f.PrecisionText()
                                 : roundedRefusal(f, e.errTx);
                } else {
                    v.Refused = check->refuses;
                    v.Text = v.Refused ? refusalText(f, e.errTx) : e.errTx;
                }
                const bool refused = v.Refused;
                out.push_back(std::move(v));
                if (refused)
                    return out;
            }
        }
    }
    return out;
}

TSettlementBoxRead ReadSettlementBox(formdoc::TFormulData& document) {
    const std::u16string form = DataTextKeyUpper(document.ProjectSymbol());
    if (form != u"PIT36_23" && form != u"PIT37_23")
        return {};
    const formdoc::TFormulField* box = settlementBoxes(document);
    // A box with nothing ticked makes no claim, so there is nothing to compare later.
    if (!box || ticked(box->ValueText()).empty())
        return {};
    // The first of the two fields that has a value gives the way; 1005 counts only when 65535 is
    // absent or empty.
    for (std::u16string_view symbol : {u"65535", u"1005"}) {
        const formdoc::TFormulField* way = document.GetField_(symbol, u"");
        if (way && !way->ValueText().empty())
            return {&document, box->ValueText(), std::u16string(symbol), way->ValueText()};
    }
    return {};
}

// Returns an empty text when the two agree or nothing was read. A wayLine of 0 leaves the line out
// of the message, and lineOfBlock adds that the line is counted within the block, not within the
// file.
std::u16string SettlementBoxDisagreement(const TSettlementBoxRead& read, int32_t wayLine,
                                         bool lineOfBlock) {
    if (!read.Document)
        return {};
    const std::u16string expected = ReturnKindFieldOfWay(wayNumber(read.Way));
    // A way no box stands for is the way's own refusal, not the box's.
    if (expected.empty() || ticked(expected) == ticked(read.Box))
        return {};
    std::u16string way = u16("pole ") + read.WayField;
    if (wayLine > 0)
        way += u16(" w wierszu ") + formdoc::IntToText(wayLine) +
               (lineOfBlock ? u16(" bloku") : std::u16string());
    return u16("wartość \"") + ShortenedForMessage(read.Box) +
           u16("\" nie zgadza się ze sposobem rozliczenia, który podaje ") + way + u16(" (\"") +
           ShortenedForMessage(read.Way) + u16("\"; temu sposobowi odpowiada w polu ") +
           std::u16string(kSettlementBoxField) + u16(" wartość \"") + expected +
           u16("\"). Popraw jedno z tych pól.");
}

// Gives the message of the first refusal, or an empty text when there are at most warnings. A null
// text means a set file: its lines then come from the documents' own ledgers through
// SetFileBlockLine.
std::u16string RefusedOpenedSet(const std::vector<formdoc::TFormulData*>& docs,
                                std::u16string_view fileName,
                                const std::vector<std::u16string>* text,
                                const std::vector<TSettlementBoxRead>& boxes) {
    // The text's documents with their first lines, each found for its loaded one by its ID,
    // else by its place among those left.
    std::vector<TDataTextDocument> blocks;
    if (text) {
        TDataTextDocument current{1, {}, {}};
        std::u16string section;
        for (size_t i = 0; i < text->size(); ++i) {
            const std::u16string& line = (*text)[i];
            if (IsDataTextSection(line)) {
                section = DataTextSectionOf(line);
                if (IsDataTextEnd(line)) {
                    // A block is recorded only at its end mark, so lines after the last one belong
                    // to no document here.
                    blocks.push_back(std::move(current));
                    current = TDataTextDocument{static_cast<int32_t>(i) + 2, {}, {}};
                }
                continue;
            }
            const auto [key, value] = DataTextEntryOf(line);
            if (section == u"[FILES]" && key == u"PROJECTSYMBOL")
                current.Symbol = DataTextKeyUpper(value);
            else if (section == u"[PARAM]" && key == u"ID")
                current.Id = DataTextKeyUpper(value);
        }
    }
    // These point into blocks, which must not grow from here on.
    std::vector<const TDataTextDocument*> blockOf(docs.size(), nullptr);
    {
        std::vector<bool> taken(blocks.size(), false);
        for (size_t i = 0; i < docs.size(); ++i)
            for (size_t k = 0; k < blocks.size(); ++k)
                if (!taken[k] && !blocks[k].Id.empty() &&
                    blocks[k].Id == DataTextKeyUpper(docs[i]->ID())) {
                    blockOf[i] = &blocks[k];
                    taken[k] = true;
                    break;
                }
        // Places are given out only after all the IDs were matched, or a document without a match
        // could take a block that a later one claims by ID. With blocks X and Y and documents "?"
        // and X, the second document takes block X first and "?" then gets Y.
        size_t next = 0;
        for (size_t i = 0; i < docs.size(); ++i) {
            while (!blockOf[i] && next < blocks.size())
                if (!taken[next]) {
                    blockOf[i] = &blocks[next];
                    taken[next++] = true;
                } else {
                    // The index never goes back, so each block is offered once; when they run out,
                    // the remaining documents stay without one.
                    ++next;
                }
        }
    }
    // Lines are named when every document has its block in the text.
    const bool lines =
        text && std::none_of(blockOf.begin(), blockOf.end(),
                             [](const TDataTextDocument* b) { return b == nullptr; });
    // Call it only when lines is true, since it dereferences both the text and the document's
    // block. The span runs on to the end of the text; DataTextFieldLine stops at the end mark by
    // itself.
    const auto blockLines = [&](size_t i) {
        return std::span<const std::u16string>(*text).subspan(
            std::min(text->size(), static_cast<size_t>(blockOf[i]->FirstLine - 1)));
    };
    // Words the refusal by what is known: with blocks for all documents it names the line in the
    // text, with an unmatched text it gives no line, and for a set file it adds the file's name
    // and the line within the block.
    const auto refusal = [&](size_t i, std::u16string_view field, int32_t line,
                             std::u16string_view why) {
        if (lines)
            return RefusedDataTextValueMessage(*blockOf[i], field, line, why);
        const formdoc::TFormulData& d = *docs[i];
        std::u16string name = u"dokument " + d.ProjectSymbol();
        if (!d.ID().empty())
            name += u" (ID=" + ShortenedForMessage(d.ID()) + u")";
        // A set file's value by the line of its block, as the ledger's lines name it.
        const std::u16string at = line > 0 && !text
                                      ? u16(", wiersz ") + formdoc::IntToText(line) + u16(" bloku")
                                      : std::u16string();
        return (text ? u16("Błędne dane: ")
                     : u16("Błędne dane w pliku ") + std::u16string(fileName) + u": ") +
               name + u16(", pole ") + ShortenedForMessage(field) + at + u": " +
               std::u16string(why);
    };
    // A set file's line of the field, where the document knows it.
    const auto blockLine = [&](size_t i, std::u16string_view symbol,
                               std::u16string_view subSymbol = {}) {
        return text ? 0 : SetFileBlockLine(*docs[i], symbol, subSymbol);
    };
    TInputPlaces places;
    // Left unset otherwise, which puts JudgeCalculatedInput into its mode without lines.
    if (lines) {
        places.LineOf = [&](size_t i, const formdoc::TFormulField& f) {
            return DataTextFieldLine(blockLines(i), f.Symbol());
        };
        places.WrittenAt = [&](size_t i, int32_t line) {
            const auto block = blockLines(i);
            return line >= 1 && static_cast<size_t>(line) <= block.size()
                       ? DataTextFieldValue(block[static_cast<size_t>(line) - 1])
                       : std::u16string();
        };
    }
    // The settlement box first: the calculation clears a box of the other way.
    for (const TSettlementBoxRead& read : boxes)
        for (size_t i = 0; i < docs.size(); ++i) {
            // Matched by address, so a box noted for a document outside this set is passed over.
            if (docs[i] != read.Document)
                continue;
            const int32_t wayLine = lines ? DataTextFieldLine(blockLines(i), read.WayField) : 0;
            const std::u16string why =
                lines ? SettlementBoxDisagreement(
                            read, wayLine == 0 ? 0 : blockOf[i]->FirstLine + wayLine - 1)
                      : SettlementBoxDisagreement(read, blockLine(i, read.WayField), true);
            if (!why.empty())
                return refusal(i, kSettlementBoxField,
                               lines ? DataTextFieldLine(blockLines(i), kSettlementBoxField)
                                     : blockLine(i, kSettlementBoxField),
                               why);
        }
    const std::vector<TInputVerdict> verdicts = JudgeCalculatedInput(docs, places);
    // Warnings alone do not stop the set from opening, so they produce no message here.
    if (!verdicts.empty() && verdicts.back().Refused) {
        const TInputVerdict& v = verdicts.back();
        return refusal(v.Document, v.Field->Symbol(),
                       lines ? v.Line
                             : blockLine(v.Document, v.Field->Symbol(), v.Field->SubSymbol()),
                       v.Text);
    }
    return {};
}

int32_t SetFileBlockLine(const formdoc::TFormulData& document, std::u16string_view symbol,
                         std::u16string_view subSymbol) {
    if (document.TextFirstLine > 0)
        return 0;
    const std::u16string upper = DataTextKeyUpper(symbol), upperSub = DataTextKeyUpper(subSymbol);
    // Searched from the end, so that of several readings of one field the last counts.
    for (auto it = document.ReadLedger.rbegin(); it != document.ReadLedger.rend(); ++it)
        if (DataTextKeyUpper(it->Symbol) == upper && DataTextKeyUpper(it->SubSymbol) == upperSub)
            return it->Line + document.TextFirstLine;
    return 0;
}

bool StrangerFieldWarned(formdoc::TFormulData& document, std::u16string_view symbol) {
    // The settlement way is kept in fields no form project describes.
    constexpr std::u16string_view kSettlementWayFields[] = {u"65535", u"1005"};
    if (!document.PodpolaUtworzone)
        return false;
    for (std::u16string_view s : kSettlementWayFields)
        if (symbol == s)
            return false;
    const formdoc::TFormulField* f = document.GetField_(symbol, u"");
    // Warned about are a field the document does not have and one that is neither a main field nor
    // hidden.
    return !f || (!f->MainField() && !f->Hidden);
}

// Gives the last line of the field under [FORMULDATA], as a repeated key overrides the earlier
// ones, or 0 when there is none.
int32_t DataTextFieldLine(std::span<const std::u16string> block, std::u16string_view symbol) {
    std::u16string section;
    int32_t found = 0;
    const std::u16string key = DataTextKeyUpper(symbol);
    for (size_t i = 0; i < block.size(); ++i) {
        const std::u16string& line = block[i];
        if (IsDataTextSection(line)) {
            section = DataTextSectionOf(line);
            // An end mark on the very first line does not end the search; a later one does, which
            // keeps the next document's fields out.
            if (i > 0 && IsDataTextEnd(line))
                break;
            continue;
        }
        // The "=" must follow right after the symbol: for "P_10" the line "P_10=5" matches and
        // "P_101=5" does not. The length test comes first and keeps the index within the line.
        if (section == u"[FORMULDATA]" && line.size() > symbol.size() &&
            line[symbol.size()] == u'=' &&
            DataTextKeyUpper(std::u16string_view(line).substr(0, symbol.size())) == key)
            found = static_cast<int32_t>(i) + 1;
    }
    return found;
}

// What follows the first "=" is a comma-separated list, and its first item is the value as
// written.
std::u16string DataTextFieldValue(std::u16string_view line) {
    const size_t eq = line.find(u'=');
    const std::vector<std::u16string> items =
        formdoc::ParseCommaText(eq == std::u16string_view::npos ? u"" : line.substr(eq + 1));
    return items.empty() ? std::u16string() : items[0];
}

} // namespace vimo::app
