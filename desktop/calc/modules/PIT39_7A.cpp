/*
 * Supplies the calculation module of one PIT-39 version, from the engine form behind it to its
 * links, field order and formatting. The instance's alias picks the person for both the form and
 * the links. Registration puts the description, the tax office list and the field function into a
 * spec that is handed over with the class.
 */
#include "desktop/calc/modules/ModuleClasses.h"

namespace vimo::calc::modules {

namespace {
// Third and fifth numbers are 0 here, where the PIT-38 table has 59 and 1058.
const TOPPFieldNumbers kOPP39{51, 52, 0, 1051, 0};
}

ComPtr<dti::IDataTransferForm> TPolaFormulPIT39_7A::GetMainForm(dti::IDataTransferSet* zestaw,
                                                                TPITFormulCalc*, int32_t) {
    // Without a data set there is nothing to ask, and the caller gets an empty pointer.
    return zestaw ? AsForm(zestaw->GetPIT39(KogoOfAlias(this, u"PIT39_7A"), 1))
                  : ComPtr<dti::IDataTransferForm>();
}

void TPolaFormulPIT39_7A::CreateLinks() {
    if (Links().Count() != 0)
        return;
    // Alias PIT39_7A selects link prefix 1; any other alias selects 2.
    const std::u16string p = AliasIs(this, u"PIT39_7A") ? u"1" : u"2";
    AddLinksEx(std::vector<int32_t>{1}, p, {u"NIP_PESEL"}, true);
    AddLinks(std::vector<int32_t>{4, 5}, p);
    AddLinks(std::vector<int32_t>{7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, p);
    if (TFormulField* f = GetDajPole(600))
        f->NoUpperCase = true;
}

void TPolaFormulPIT39_7A::DoFieldsOrder(std::vector<std::u16string>& list) {
    list.emplace_back(u"E3D256BD-6431-4387-BBE2-CF74F02A4B2A");
}

void RegisterPIT39_7A() {
    TModuleSpec spec;
    spec.unit = u"PIT39_7A";
    spec.description = [](TPITFormulCalc* c) {
        return u"PIT-39 - " + c->GetTekst(7) + u" " + c->GetTekst(8) + u" za rok " + c->GetTekst(4);
    };
    spec.selectList = [](TPITFormulCalc* c, uint16_t nr) {
        // Only field 5 offers a choice list; the rest get an empty answer.
        return nr == 5 ? TaxOfficeList(c) : TInfoAnswer();
    };
    spec.fieldFunction = [](TPITFormulCalc* c, uint16_t nr) {
        return OPPFieldFunction(c, nr, kOPP39);
    };
    RegisterCalcModule<TPolaFormulPIT39_7A>(
        spec,
        [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
            if (nr == 1)
                FormatIdentifierWhenNip(c, nr);
            else if (nr == 57)
                c->SetWynikTekst(u" ");
            else if (nr == 600)
                FormatTextUnchanged(c, nr);
        },
        TOPPFields{kOPP39.krs, kOPP39.name});
}

} // namespace vimo::calc::modules
