/*
 * Binds the PIT-16A return to its data form, links its identity fields and registers its
 * formatting. The calculator's alias is compared with PIT16A_9 both when the form is fetched and
 * when the links are built, so the two places must keep the same text.
 */
#include "desktop/calc/modules/ModuleClasses.h"

namespace vimo::calc::modules {

ComPtr<dti::IDataTransferForm> TPolaFormulPIT16A_9::GetMainForm(dti::IDataTransferSet* zestaw,
                                                                TPITFormulCalc*, int32_t) {
    return zestaw ? AsForm(zestaw->GetPIT16A(KogoOfAlias(this, u"PIT16A_9"), 1))
                  : ComPtr<dti::IDataTransferForm>();
}

void TPolaFormulPIT16A_9::CreateLinks() {
    // Links are built once; a later call leaves here, before the setting of field 600 as well.
    if (Links().Count() != 0)
        return;
    // The prefix tells the two persons' links apart: 1 when the alias matches, 2 otherwise.
    const std::u16string p = AliasIs(this, u"PIT16A_9") ? u"1" : u"2";
    AddLinksEx(std::vector<int32_t>{1}, p, {u"NIP_PESEL"}, true);
    AddLinks(std::vector<int32_t>{4, 5, 7, 8, 9}, p);
    if (TFormulField* f = GetDajPole(600))
        f->NoUpperCase = true;
}

void TPolaFormulPIT16A_9::DoFieldsOrder(std::vector<std::u16string>& list) {
    list.emplace_back(u"F767EC0A-2DF5-4f90-9285-49B3F24F1FE5");
}

void RegisterP16A_9() {
    TModuleSpec spec;
    spec.unit = u"P16A_9";
    spec.description = [](TPITFormulCalc* c) {
        return u"PIT-16A - " + c->GetTekst(7) + u" " + c->GetTekst(8);
    };
    spec.selectList = [](TPITFormulCalc* c, uint16_t nr) {
        return nr == 5 ? TaxOfficeList(c) : TInfoAnswer();
    };
    RegisterCalcModule<TPolaFormulPIT16A_9>(spec, [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
        // Field 35 is blanked whenever it is formatted, whatever it held. Numbers not named here
        // keep their text.
        if (nr == 1)
            c->SetWynikTekst(IdentifierWithoutSeparators(c->GetTekst(1)));
        else if (nr == 35)
            c->SetWynikTekst(u"");
        else if (nr == 600)
            FormatTextWithBreak(c, nr);
    });
}

} // namespace vimo::calc::modules
