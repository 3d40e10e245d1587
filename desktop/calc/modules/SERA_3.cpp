/*
 * Serves the SSE/RA annex, whose data hang on an SSE-R form and not directly on the return. The
 * annex's own alias decides whose SSE-R is meant, the calculator manager finds that calculator,
 * and its main form hands out the annex by index. The SSE-R calculator must therefore exist and
 * have its main form before this one can get any data.
 */
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/calc/engine/AliasPatterns.h"
#include "desktop/calc/modules/ModuleClasses.h"

namespace vimo::calc::modules {

using namespace vimo::dti;

ComPtr<IDataTransferForm> TPolaFormulSERA_3::GetMainForm(IDataTransferSet*, TPITFormulCalc* parent,
                                                         int32_t indexZal) {
    // The parent serves only as a check that the annex belongs to a PIT-36; the data are reached
    // through the manager.
    if (indexZal < 0 || !dynamic_cast<TPolaFormulPIT36*>(parent))
        return {};
    std::u16string_view sserAlias;
    // For indexZal 0 the patterns are filled with 1. The two names chosen here must equal the
    // aliases that the SSE-R module itself answers to.
    if (AliasIs(this, FormatFirstNumberPattern(u"SERA_Z%n", indexZal + 1)))
        sserAlias = u"SSER";
    else if (AliasIs(this, FormatFirstNumberPattern(u"SERA_MAL_Z%n", indexZal + 1)))
        sserAlias = u"SSER_MAL";
    else
        return {};
    TFormulCalcManager* manager = CalcManager();
    auto* sser = manager ? dynamic_cast<TPolaFormulVimoCalc*>(manager->FormulCalcByName(sserAlias))
                         : nullptr;
    // A failed cast also ends here, so a calculator of another type counts as no SSE-R at all.
    if (!sser || !sser->MainForm())
        return {};
    auto form =
        ComPtr<IDataTransferForm>(sser->MainForm()).query<IDataTransferSSER>(IID_IDataTransferSSER);
    return form ? AsForm(form->GetDataTransferSSERA(indexZal, 1)) : ComPtr<IDataTransferForm>();
}

void TPolaFormulSERA_3::DoFieldsOrder(std::vector<std::u16string>& list) {
    list.emplace_back(u"2105DFC7-E052-4dae-979F-5156C59E495B");
}

void RegisterSERA_3() {
    TModuleSpec spec;
    spec.unit = u"SERA_3";
    spec.description = [](TPITFormulCalc* c) {
        return u"SSE/RA - 2016, liczba zał. " + c->GetTekst(3) + u" " + c->GetTekst(4) + u" " +
               c->GetTekst(5);
    };
    RegisterCalcModule<TPolaFormulSERA_3>(spec, [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
        if (nr == 1)
            c->SetWynikTekst(IdentifierWithoutSeparators(c->GetTekst(1)));
        else if (nr >= 173 && nr <= 175)
            c->SetWynikTekst(u"");
    });
}

} // namespace vimo::calc::modules
