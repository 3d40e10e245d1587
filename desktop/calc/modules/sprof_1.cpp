/*
 * Finds the engine form of an SPR/MT annex through its parent return and registers the module with
 * its title, country lists and identifier formatting. The parent's class decides which engine
 * interface is asked: PIT-36, PIT-36L or PIT-28. In each case the annex index is passed on, and an
 * empty pointer comes back when the parent is of another class or its form is not available.
 */
#include "desktop/calc/modules/ModuleClasses.h"

namespace vimo::calc::modules {

using namespace vimo::dti;

ComPtr<IDataTransferForm> TPolaFormulSPROF_1::GetMainForm(IDataTransferSet*, TPITFormulCalc* parent,
                                                          int32_t indexZal) {
    if (indexZal < 0 || !parent)
        return {};
    if (dynamic_cast<TPolaFormulPIT36*>(parent)) {
        auto form = ParentFormAs<IDataTransferPITSkala>(parent, IID_IDataTransferPITSkala);
        // Among the three parents, PIT-36 alone needs to be told whose annex is wanted. An alias
        // other than SPROFPIT36_M_Z1 means the taxpayer.
        const auto kogo = AliasIs(this, u"SPROFPIT36_M_Z1") ? kogo_malzonka : kogo_podatnika;
        return form ? AsForm(form->GetDataTransferSPRMT(kogo, indexZal, 1))
                    : ComPtr<IDataTransferForm>();
    }
    if (dynamic_cast<TPolaFormulPIT36L*>(parent)) {
        auto form = ParentFormAs<IDataTransferPIT36L>(parent, IID_IDataTransferPIT36L);
        return form ? AsForm(form->GetDataTransferSPRMT(indexZal, 1)) : ComPtr<IDataTransferForm>();
    }
    if (dynamic_cast<TPolaFormulPIT28*>(parent)) {
        auto form = ParentFormAs<IDataTransferPIT28>(parent, IID_IDataTransferPIT28);
        return form ? AsForm(form->GetDataTransferSPRMT(indexZal, 1)) : ComPtr<IDataTransferForm>();
    }
    return {};
}

void TPolaFormulSPROF_1::DoFieldsOrder(std::vector<std::u16string>& list) {
    list.emplace_back(u"DCBF8356-3163-4fb7-8B89-84FCD2AEC1E9");
}

void RegisterSprof_1() {
    TModuleSpec spec;
    spec.unit = u"sprof_1";
    spec.description = [](TPITFormulCalc* c) {
        return u"SPR/MT - " + c->GetTekst(6) + u",  " + c->GetTekst(12);
    };
    spec.selectList = [](TPITFormulCalc* c, uint16_t nr) -> TInfoAnswer {
        if (nr == 16)
            return c->TworzTabWyboru(CountryDictionary(true));
        if (nr == 17)
            return c->TworzTabWyboru(CountryDictionary(false));
        return {};
    };
    RegisterCalcModule<TPolaFormulSPROF_1>(spec, [](uint16_t nr, uint16_t zm, TPITFormulCalc* c) {
        c->SetOrgValue(true);
        // An identifier is rewritten on its own change or when zm is 0, so a change elsewhere
        // leaves it as typed.
        if ((nr == 1 || nr == 14) && (zm == 0 || zm == nr))
            c->SetWynikTekst(IdentifierWithoutSeparators(c->GetTekst(nr)));
    });
}

} // namespace vimo::calc::modules
