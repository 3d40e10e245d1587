/*
 * Provides the PIT/Z attachment of a PIT-36 or PIT-36L return. Under PIT-36 the alias picks the
 * person, under PIT-36L the index is enough, and other parents give an empty form. The parent's
 * type also decides whether the middle section is part of the field order.
 */
#include "desktop/calc/modules/ModuleClasses.h"

namespace vimo::calc::modules {

using namespace vimo::dti;

ComPtr<IDataTransferForm> TPolaFormulPITZ_6A::GetMainForm(IDataTransferSet*, TPITFormulCalc* parent,
                                                          int32_t indexZal) {
    if (indexZal < 0 || !parent)
        return {};
    if (dynamic_cast<TPolaFormulPIT36*>(parent)) {
        auto form = ParentFormAs<IDataTransferPITSkala>(parent, IID_IDataTransferPITSkala);
        if (!form)
            return {};
        // These aliases carry no number, so the index is not checked against them and goes to the
        // engine as it is.
        if (AliasIs(this, u"PITZ"))
            return AsForm(form->GetDataTransferPITZ(kogo_podatnika, indexZal, 1));
        if (AliasIs(this, u"PITZ_M"))
            return AsForm(form->GetDataTransferPITZ(kogo_malzonka, indexZal, 1));
        return {};
    }
    if (dynamic_cast<TPolaFormulPIT36L*>(parent)) {
        auto form = ParentFormAs<IDataTransferPIT36L>(parent, IID_IDataTransferPIT36L);
        return form ? AsForm(form->GetDataTransferPITZ(indexZal, 1)) : ComPtr<IDataTransferForm>();
    }
    return {};
}

void TPolaFormulPITZ_6A::DoFieldsOrder(std::vector<std::u16string>& list) {
    list.emplace_back(u"2A072A36-3D83-416d-BD43-68E68BDBD86D");
    // The middle section is dropped only under PIT-36L. With no parent at all it stays, since the
    // cast of a null pointer gives null.
    if (!dynamic_cast<TPolaFormulPIT36L*>(ParentCalc()))
        list.emplace_back(u"EFA45FD4-F5EC-43da-84EB-0828B2949C1E");
    list.emplace_back(u"E13F72A2-411F-4588-92A8-5057297EA0B8");
}

void RegisterPITZ_6A() {
    TModuleSpec spec;
    spec.unit = u"PITZ_6A";
    spec.description = [](TPITFormulCalc* c) {
        return u"PIT/Z " + c->GetTekst(3) + u" " + c->GetTekst(4);
    };
    RegisterCalcModule<TPolaFormulPITZ_6A>(spec, [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
        if (nr == 1)
            FormatIdentifierWhenFilled(c, nr);
    });
}

} // namespace vimo::calc::modules
