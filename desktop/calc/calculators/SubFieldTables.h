#pragma once

// The sub-field tables of a loaded document, built by its form module before the first
// calculation: the sub-fields the data did not name are made, those a data text gave without
// their kind are read by it, and the navigation order follows. Every window that loads
// documents (the tax-return window, the batch road's) builds them the same way.

namespace vimo::formdoc {
class TFormulData;
}

namespace vimo::calc {

class TFormulCalcManager;

// Nothing without registered form modules, for a document whose tables exist, or without
// the document's module calculator in the manager.
void BuildSubFieldTables(TFormulCalcManager& manager, formdoc::TFormulData& document);

} // namespace vimo::calc
