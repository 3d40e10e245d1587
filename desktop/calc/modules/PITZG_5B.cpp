/*
 * Provides the PIT/ZG attachment, which can hang under several kinds of return. The dynamic type
 * of the parent steers both main steps: GetMainForm picks the engine interface to ask, and
 * DoFieldsOrder picks the section that follows the common one. Since the order depends on the
 * current state, it is rebuilt at the start of a whole calculation.
 */
#include "desktop/calc/engine/AliasPatterns.h"
#include "desktop/calc/modules/ModuleClasses.h"

namespace vimo::calc::modules {

using namespace vimo::dti;

ComPtr<IDataTransferForm>
TPolaFormulPITZG_5B::GetMainForm(IDataTransferSet*, TPITFormulCalc* parent, int32_t indexZal) {
    if (indexZal < 0 || !parent)
        return {};
    // PIT-36 is the one parent here with attachments for two persons, so the alias must match
    // before a form is requested. The other parents are asked by index alone, whatever the alias
    // says.
    if (dynamic_cast<TPolaFormulPIT36*>(parent)) {
        auto form = ParentFormAs<IDataTransferPITSkala>(parent, IID_IDataTransferPITSkala);
        if (!form)
            return {};
        // The alias number is the index plus one, so index 1 is compared with the pattern filled
        // with 2.
        if (AliasIs(this, FormatFirstNumberPattern(u"PITZG_Z%n", indexZal + 1)))
            return AsForm(form->GetDataTransferPITZG(kogo_podatnika, indexZal, 1));
        if (AliasIs(this, FormatFirstNumberPattern(u"PITZG_M_Z%n", indexZal + 1)))
            return AsForm(form->GetDataTransferPITZG(kogo_malzonka, indexZal, 1));
        return {};
    }
    if (dynamic_cast<TPolaFormulPIT38*>(parent)) {
        auto form = ParentFormAs<IDataTransferPIT38>(parent, IID_IDataTransferPIT38);
        return form ? AsForm(form->GetDataTransferPITZG(indexZal, 1)) : ComPtr<IDataTransferForm>();
    }
    if (dynamic_cast<TPolaFormulPIT39*>(parent)) {
        auto form = ParentFormAs<IDataTransferPIT39>(parent, IID_IDataTransferPIT39);
        return form ? AsForm(form->GetDataTransferPITZG(indexZal, 1)) : ComPtr<IDataTransferForm>();
    }
    if (dynamic_cast<TPolaFormulPIT36L*>(parent)) {
        auto form = ParentFormAs<IDataTransferPIT36L>(parent, IID_IDataTransferPIT36L);
        return form ? AsForm(form->GetDataTransferPITZG(indexZal, 1)) : ComPtr<IDataTransferForm>();
    }
    return {};
}

void TPolaFormulPITZG_5B::DoFieldsOrder(std::vector<std::u16string>& list) {
    list.emplace_back(u"BAAC3EDE-E06D-4034-B0D5-92EE7F04CD52");
    // The common section always comes first and at most one more is added. A null parent, or one
    // of another type, leaves the list with the common section alone.
    auto* parent = ParentCalc();
    if (dynamic_cast<TPolaFormulPIT36*>(parent) || dynamic_cast<TPolaFormulPIT37*>(parent))
        list.emplace_back(u"55176962-1761-48ca-8D40-049AA4233A0F");
    else if (dynamic_cast<TPolaFormulPIT36L*>(parent))
        list.emplace_back(u"5F43AD2A-2233-42e2-9993-202045091186");
    else if (dynamic_cast<TPolaFormulPIT38*>(parent))
        list.emplace_back(u"DB62BAE3-6349-4f20-B837-8DD94B83D47F");
    else if (dynamic_cast<TPolaFormulPIT39*>(parent))
        list.emplace_back(u"B81A7AFA-8A3E-4123-BE70-5AC09AAAE14C");
}

void RegisterPITZG_5B() {
    TModuleSpec spec;
    spec.unit = u"PITZG_5B";
    spec.description = [](TPITFormulCalc* c) {
        return u"PIT/ZG - " + c->GetTekst(3) + u" " + c->GetTekst(4);
    };
    spec.selectList = [](TPITFormulCalc* c, uint16_t nr) {
        // Only field 6 offers countries; other fields get an empty answer.
        return nr == 6 ? CountryList(c, true) : TInfoAnswer();
    };
    // The empty braces fill the place of the TOPPFields argument, which is needed to pass the
    // calculation function after it.
    RegisterCalcModule<TPolaFormulPITZG_5B>(
        spec,
        [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
            if (nr == 1)
                FormatIdentifierWhenNip(c, nr);
        },
        {},
        [](uint16_t nr, uint16_t zm, TPITFormulCalc* c) {
            // The order follows the answers: rebuilt before a whole calculation.
            if (nr == 0)
                c->ZmianaKolPoruszania();
            // The common calculation runs for each field number, 0 included, and after the
            // rebuild, so it works with the new order.
            CommonObliczenia(nr, zm, c);
        });
}

} // namespace vimo::calc::modules
