#pragma once

// Which open documents may take a document as an annex, and the places (aliases) a main
// document offers it: plain rules under the main-document choice window.

#include "desktop/formdoc/model/FormulData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vimo::docwindow {

// The documents whose set table names the annex's form, in the order given.
std::vector<formdoc::TFormulData*>
MainDataCandidates(const std::vector<formdoc::TFormulData*>& candidates,
                   const formdoc::TFormulData* subData);

// One place of a main document's set table for the annex's form. A place taken already is
// shown disabled as "JUŻ ZAŁĄCZONY -> " + its caption; a free one carries its position + 1 in
// the list of places.
struct TAliasRow {
    std::u16string Text;
    bool Enabled = false;
    int32_t Position = 0;
};

struct TAliasChoice {
    // The aliases of the places, in table order.
    std::vector<std::u16string> Aliases;
    std::vector<TAliasRow> Rows;
    // The row ticked at the start: the only free one, else -1.
    int32_t Ticked = -1;
};

TAliasChoice AliasChoice(formdoc::TFormulData& mainData, const formdoc::TFormulData& subData);

} // namespace vimo::docwindow
