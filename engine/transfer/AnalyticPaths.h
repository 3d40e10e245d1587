#pragma once

// Texts the engine serves to hosts: the printed number of a position named by its analytic
// path, messages with their position placeholders expanded, and the engine's date format.

#include "engine/transfer/CaseFoldKey.h"
#include "engine/transfer/FormKinds.h"
#include "engine/transfer/InterfaceNames.h"
#include "engine/transfer/maps/PathLines.h"

#include <bitset>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vimo::transfer {

class TDataTransferForm;
class TDataTransferItem;

// The process-wide list from analytic path to number text, names compared without regard to
// letter case. A path's first word names its kind of form; a kind is listed the first time a
// path of that kind is asked. A kind with a field map of its own is listed from the map's rows
// without making anything; a kind with a text map only (the receipt) is listed from forms made
// in a throw-away set of its own (an annex beside the return that holds it), and only for paths
// that end in a value word, so other paths of such a kind are answered without making
// anything. A failed listing is tried again on the next question.
class AnalyticNumberList {
public:
    static AnalyticNumberList& instance();

    // The number text listed for the path; empty when the path is not listed.
    std::u16string numberOf(std::u16string_view analytic);
    bool empty() const { return FList.empty() && FPending.empty(); }
    // Appends the lines of a form's items (the first line of a path is kept).
    void addForm(TDataTransferForm& form);

private:
    void listKind(FormKind kind);
    // The number text of the first line listed for the path; empty when none is.
    std::u16string find(std::u16string_view analytic);
    // Moves the pending lines into the hashed list, in the order they were listed.
    void mergePending();

    std::unordered_map<std::u16string, std::u16string, CaseFoldHash, CaseFoldEqual> FList;
    // The lines of the kinds listed from their map rows after everything in FList, kind by kind
    // in the order listed, each kind's lines ordered by the length of their paths (a listing
    // in the same order otherwise): a path is compared only with the paths of its length, from
    // their ends, where paths of one form differ. A process asks a few dozen numbers of lists
    // of hundreds of paths, which would cost more to hash.
    struct TRowListing {
        maps::PathLines lines;
    };
    std::vector<TRowListing> FPending;
    std::bitset<kFormKindCount> FListed;
    bool FListing = false;
};

// The kind of form whose paths begin with the path's first word (compared without regard to
// letter case); none when no kind's symbol is that word.
std::optional<FormKind> KindOfAnalyticPath(std::u16string_view analytic);

// Whether a path's last word is a value kind ("Kwota", "Tekst", ...).
bool EndsInValueWord(std::u16string_view analytic);

// The number text a host sees for an item: its user symbol (for a bit of a bit set, the bit
// set's), else its symbol, else its field number.
std::u16string AnalyticNumberText(TDataTransferItem& item);

// AText with every "<poz_…>" placeholder expanded against the set (symbol, " w " and the
// return's short caption). A set object this engine did not make leaves the text unchanged.
std::u16string ConvertErrorTextOf(IDataTransferSet* set, std::u16string text);

// Sets the engine's date separator and short date format for every date text from now on.
void SetEngineDateFormat(char16_t separator, std::u16string_view shortDateFormat);

} // namespace vimo::transfer
