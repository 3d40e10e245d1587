#pragma once

// Reading returns the accounting-office program keeps for a client into the previous-year
// import's mapping, and building the PIT-5 data file the TaxPro/Puzzle reading takes.

#include "desktop/imports/office/GravetFiles.h"
#include "desktop/imports/previous/PreviousYearData.h"

namespace vimo::imports {

// Reads the chosen 2015 return (or the whole set it belongs to) from the client folders under
// dataDir and maps every member; false without a choice.
bool ReadGravetReturn(TPreviousYearReader& reader, const TResultWyborFormularzaGV* rec,
                      const std::u16string& dataDir);

// The lines of one Gravet form as the mapping takes them: "P<n>=<value>" lines become
// "<n>=\"<value>\"" (other lines are left out).
TFormulDataList GravetFieldList(const TLines& lines);

// The in-memory data file of a person's December and November PIT-5 (sections "Form_1",
// "Form_2", "Formularze" and "podatnik"); empty without the December form.
TLines MakePIT5DataFile(const TResultWyborFormularzaGV* december,
                        const TResultWyborFormularzaGV* november);

} // namespace vimo::imports
