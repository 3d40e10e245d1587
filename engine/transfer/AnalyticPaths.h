#pragma once

// Texts the engine serves to hosts: the printed number of a position named by its analytic
// path, messages with their position placeholders expanded, and the engine's date format.

#include "engine/transfer/InterfaceNames.h"

#include <string>
#include <unordered_map>

namespace vimo::transfer {

class TDataTransferForm;
class TDataTransferItem;

// The process-wide list from analytic path to number text, names compared without regard to
// letter case. Filled on first use by building every mapped form once; a failed build leaves
// it empty, so the next use tries again.
class AnalyticNumberList {
public:
    static AnalyticNumberList& instance();

    // The number text listed for the path; empty when the path is not listed.
    std::u16string numberOf(std::u16string_view analytic);
    bool empty() const { return FList.empty(); }
    // Appends the lines of a form's items (the first line of a path is kept).
    void addForm(TDataTransferForm& form);

private:
    void build();

    std::unordered_map<std::u16string, std::u16string> FList;
};

// The number text a host sees for an item: its user symbol (for a bit of a bit set, the bit
// set's), else its symbol, else its field number.
std::u16string AnalyticNumberText(TDataTransferItem& item);

// AText with every "<poz_…>" placeholder expanded against the set (symbol, " w " and the
// return's short caption). A set object this engine did not make leaves the text unchanged.
std::u16string ConvertErrorTextOf(IDataTransferSet* set, std::u16string text);

// Sets the engine's date separator and short date format for every date text from now on.
void SetEngineDateFormat(char16_t separator, std::u16string_view shortDateFormat);

} // namespace vimo::transfer
