/*
 * Provides the PIT/M attachment, which exists only under a PIT-36 return. The alias decides for
 * which person the parent's engine form is asked for the attachment at the given index.
 */
#include "desktop/calc/engine/AliasPatterns.h"
#include "desktop/calc/modules/ModuleClasses.h"

namespace vimo::calc::modules {

using namespace vimo::dti;

// A null parent is refused as well, because dynamic_cast of a null pointer yields null.
ComPtr<IDataTransferForm> TPolaFormulPITM_7A::GetMainForm(IDataTransferSet*, TPITFormulCalc* parent,
                                                          int32_t indexZal) {
    // A parent of another family has no PIT/M: no engine form rather than a failed cast.
    if (indexZal < 0 || !dynamic_cast<TPolaFormulPIT36*>(parent))
        return {};
    auto form = ParentFormAs<IDataTransferPITSkala>(parent, IID_IDataTransferPITSkala);
    if (!form)
        return {};
    // Index 0 pairs with alias number 1. An alias whose number does not fit the index matches
    // neither pattern, and the result is empty rather than another attachment's form.
    if (AliasIs(this, FormatFirstNumberPattern(u"PITM_Z%n", indexZal + 1)))
        return AsForm(form->GetDataTransferPITM(kogo_podatnika, indexZal, 1));
    if (AliasIs(this, FormatFirstNumberPattern(u"PITM_M_Z%n", indexZal + 1)))
        return AsForm(form->GetDataTransferPITM(kogo_malzonka, indexZal, 1));
    return {};
}

void TPolaFormulPITM_7A::DoFieldsOrder(std::vector<std::u16string>& list) {
    list.emplace_back(u"10C76917-B6D1-4d45-AE13-E90921772AFA");
}

void RegisterPITM_7A() {
    TModuleSpec spec;
    spec.unit = u"PITM_7A";
    spec.description = [](TPITFormulCalc* c) {
        return u"PIT/M " + c->GetTekst(3) + u" " + c->GetTekst(4);
    };
    RegisterCalcModule<TPolaFormulPITM_7A>(spec, [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
        if (nr == 1)
            FormatIdentifierWhenNip(c, nr);
    });
}

} // namespace vimo::calc::modules
