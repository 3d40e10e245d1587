/*
 * Serves the SSE/A annex by going through the SSE-R calculator that owns its data. The alias of
 * the annex selects the taxpayer's or the spouse's SSE-R, a helper turns that calculator's main
 * form into the engine interface, and the annex form is then fetched by index. If a link of this
 * chain is missing, the result is an empty pointer.
 */
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/calc/engine/AliasPatterns.h"
#include "desktop/calc/modules/ModuleClasses.h"

namespace vimo::calc::modules {

using namespace vimo::dti;

namespace {

// The SSE-R of the window that the annex belongs to, as its engine interface.
ComPtr<IDataTransferSSER> sserOf(TPITFormulCalc* calc, std::u16string_view alias) {
    // The cast accepts a null pointer, so a name the manager answers with null is caught by the
    // same test as a calculator of the wrong type.
    TFormulCalcManager* manager = calc->CalcManager();
    auto* sser =
        manager ? dynamic_cast<TPolaFormulVimoCalc*>(manager->FormulCalcByName(alias)) : nullptr;
    if (!sser || !sser->MainForm())
        return {};
    return ComPtr<IDataTransferForm>(sser->MainForm())
        .query<IDataTransferSSER>(IID_IDataTransferSSER);
}

} // namespace

ComPtr<IDataTransferForm> TPolaFormulSSEA_2::GetMainForm(IDataTransferSet*, TPITFormulCalc* parent,
                                                         int32_t indexZal) {
    if (indexZal < 0 || !dynamic_cast<TPolaFormulPIT36*>(parent))
        return {};
    ComPtr<IDataTransferSSER> sser;
    // The pattern takes the one-based number, while GetDataTransferSSEA below gets the zero-based
    // index.
    if (AliasIs(this, FormatFirstNumberPattern(u"SSEA_Z%n", indexZal + 1)))
        sser = sserOf(this, u"SSER");
    else if (AliasIs(this, FormatFirstNumberPattern(u"SSEA_MAL_Z%n", indexZal + 1)))
        sser = sserOf(this, u"SSER_MAL");
    // When neither alias matched, sser is still empty and no form is returned.
    return sser ? AsForm(sser->GetDataTransferSSEA(indexZal, 1)) : ComPtr<IDataTransferForm>();
}

void TPolaFormulSSEA_2::DoFieldsOrder(std::vector<std::u16string>& list) {
    list.emplace_back(u"8B422216-5378-4664-9C06-A07DB968E341");
}

void RegisterSSEA_2() {
    TModuleSpec spec;
    spec.unit = u"SSEA_2";
    spec.description = [](TPITFormulCalc* c) {
        return u"SSE/A - 2016, liczba zał. " + c->GetTekst(3) + u" " + c->GetTekst(4) + u" " +
               c->GetTekst(5);
    };
    RegisterCalcModule<TPolaFormulSSEA_2>(spec, [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
        // The remainder test picks fields 1, 6, 11, 16, 21, 26, 31 and 36, one identifier in every
        // five fields.
        if (nr <= 36 && nr % 5 == 1)
            c->SetWynikTekst(IdentifierWithoutSeparators(c->GetTekst(nr)));
        else if (nr >= 105 && nr <= 107)
            c->SetWynikTekst(u"");
    });
}

} // namespace vimo::calc::modules
