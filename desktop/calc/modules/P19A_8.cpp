/*
 * Binds the PIT-19A return to its data form, links its identity and address fields and registers
 * its formatting. One alias, PIT19A_8, decides whose form is fetched and which link prefix is
 * used, so a change to it must be made in both methods.
 */
#include "desktop/calc/modules/ModuleClasses.h"

namespace vimo::calc::modules {

ComPtr<dti::IDataTransferForm> TPolaFormulPIT19A_8::GetMainForm(dti::IDataTransferSet* zestaw,
                                                                TPITFormulCalc*, int32_t) {
    return zestaw ? AsForm(zestaw->GetPIT19A(KogoOfAlias(this, u"PIT19A_8"), 1))
                  : ComPtr<dti::IDataTransferForm>();
}

void TPolaFormulPIT19A_8::CreateLinks() {
    // Existing links mean the set-up has run; going on would add them a second time.
    if (Links().Count() != 0)
        return;
    const std::u16string p = AliasIs(this, u"PIT19A_8") ? u"1" : u"2";
    AddLinksEx(std::vector<int32_t>{1}, p, {u"NIP_PESEL"}, true);
    // Field 6 is left out of the run from 5 to 19, so it gets no link here.
    AddLinks(std::vector<int32_t>{5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, p);
    if (TFormulField* f = GetDajPole(600))
        f->NoUpperCase = true;
}

void TPolaFormulPIT19A_8::DoFieldsOrder(std::vector<std::u16string>& list) {
    list.emplace_back(u"18EE18C6-82CF-446f-85BE-768274314301");
}

void RegisterP19A_8() {
    TModuleSpec spec;
    spec.unit = u"P19A_8";
    spec.description = [](TPITFormulCalc* c) {
        return u"PIT-19A - " + c->GetTekst(7) + u" " + c->GetTekst(8);
    };
    spec.selectList = [](TPITFormulCalc* c, uint16_t nr) {
        // Field 5 alone offers a list, that of the tax offices; other numbers get a default
        // answer.
        return nr == 5 ? TaxOfficeList(c) : TInfoAnswer();
    };
    RegisterCalcModule<TPolaFormulPIT19A_8>(spec, [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
        // Field 31 is emptied on each formatting, while field 1 loses its separators.
        if (nr == 1)
            c->SetWynikTekst(IdentifierWithoutSeparators(c->GetTekst(1)));
        else if (nr == 31)
            c->SetWynikTekst(u"");
        else if (nr == 600)
            FormatTextWithBreak(c, nr);
    });
}

} // namespace vimo::calc::modules
