/*
 * Serves the SSE-R annex of a PIT-36 return. Its main form comes straight from the parent's engine
 * form, once for the taxpayer and once for the spouse, with the calculator's own alias telling
 * which. Registration adds the description and the formatting of identifiers and blank fields.
 */
#include "desktop/calc/modules/ModuleClasses.h"

namespace vimo::calc::modules {

using namespace vimo::dti;

ComPtr<IDataTransferForm> TPolaFormulSSER_5::GetMainForm(IDataTransferSet*, TPITFormulCalc* parent,
                                                         int32_t indexZal) {
    if (indexZal < 0 || !dynamic_cast<TPolaFormulPIT36*>(parent))
        return {};
    auto form = ParentFormAs<IDataTransferPITSkala>(parent, IID_IDataTransferPITSkala);
    if (!form)
        return {};
    // These two aliases are also the names by which the SSE/A and SSE/RA modules look this
    // calculator up, so a rename has to cover all three.
    if (AliasIs(this, u"SSER"))
        return AsForm(form->GetDataTransferSSER(kogo_podatnika, indexZal, 1));
    if (AliasIs(this, u"SSER_MAL"))
        return AsForm(form->GetDataTransferSSER(kogo_malzonka, indexZal, 1));
    return {};
}

void TPolaFormulSSER_5::DoFieldsOrder(std::vector<std::u16string>& list) {
    list.emplace_back(u"E8DE4242-3503-4f61-A8AC-B10F51ED1DE4");
}

void RegisterSSER_5() {
    TModuleSpec spec;
    spec.unit = u"SSER_5";
    spec.description = [](TPITFormulCalc* c) {
        return u"SSE-R - liczba zał. " + c->GetTekst(3) + u" " + c->GetTekst(4) + u" " +
               c->GetTekst(5);
    };
    RegisterCalcModule<TPolaFormulSSER_5>(spec, [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
        if (nr == 1)
            FormatIdentifierWhenFilled(c, nr);
        else if (nr == 63 || nr == 68)
            c->SetWynikTekst(IdentifierWithoutSeparators(c->GetTekst(nr)));
        else if (nr >= 106 && nr <= 108)
            c->SetWynikTekst(u"");
    });
}

} // namespace vimo::calc::modules
