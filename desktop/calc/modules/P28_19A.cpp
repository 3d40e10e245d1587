/*
 * Binds the PIT-28 return to its data form, links its fields and decides which parts the cursor
 * visits. DoFieldsOrder reads two answers from the main form, and the calculation registered below
 * asks for a new order when fields tied to those answers change. The OPP field numbers are kept in
 * one constant, used by both the field functions and the registration.
 */
#include "desktop/calc/modules/ModuleClasses.h"

#include "desktop/formdoc/model/FormulData.h"

namespace vimo::calc::modules {

namespace {
const TOPPFieldNumbers kOPP28{134, 135, 136, 1134, 1135};
}

ComPtr<dti::IDataTransferForm> TPolaFormulPIT28_19A::GetMainForm(dti::IDataTransferSet* zestaw,
                                                                 TPITFormulCalc*, int32_t) {
    return zestaw ? AsForm(zestaw->GetPIT28(KogoOfAlias(this, u"P28_19A"), 1))
                  : ComPtr<dti::IDataTransferForm>();
}

void TPolaFormulPIT28_19A::CreateLinks() {
    if (Links().Count() != 0)
        return;
    // The prefix comes from OrgToJestPIT28 here, whereas GetMainForm goes by the alias; the two
    // have to agree on the person.
    const std::u16string p = OrgToJestPIT28() ? u"1" : u"2";
    AddLinksEx(std::vector<int32_t>{1}, p, {u"NIP_PESEL"}, true);
    AddLinks(std::vector<int32_t>{4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, p);
    // This field gets its symbol directly, without the 1 or 2 prefix that the links above carry.
    if (TFormulField* f = GetDajPole(146))
        f->LinkSymbols = u"NIP_PESEL";
    if (TFormulField* f = GetDajPole(600))
        f->NoUpperCase = true;
}

void TPolaFormulPIT28_19A::DoFieldsOrder(std::vector<std::u16string>& list) {
    dti::IDataTransferForm* form = MainForm();
    list.emplace_back(u"72CF7CA6-BF8C-49c3-9752-0343CBA80132");
    list.emplace_back(u"C5CCB77A-2F5A-49a1-B59C-44CCC9932D0C");
    // Four identifiers are fixed and two depend on answers. This one is dropped when its answer is
    // true, the later one is added when its answer is true, so the list has four to six entries.
    if (!GetBoolByAnalytic(
            form,
            u"PIT28.PIT28_CzyZwolnienie.TakKorzystZwolnienieOdCalosciPrzychPrzyRyczal.Logiczny"))
        list.emplace_back(u"EBBCE36A-5DF3-4e25-88FE-D8BA64BE64C5");
    list.emplace_back(u"A3494F08-C402-4ef7-95F3-0503D550E55C");
    if (GetBoolByAnalytic(form, u"PIT28.PIT28_ZalacznikPITDDolacza.Malzonek.Logiczny"))
        list.emplace_back(u"67900106-0FB3-4e9f-A33E-6B24676E6304");
    list.emplace_back(u"7E49306F-5764-4aa9-A55A-F311EB2FD0B1");
}

void RegisterP28_19A() {
    TModuleSpec spec;
    spec.unit = u"P28_19A";
    spec.description = [](TPITFormulCalc* c) {
        return u"PIT-28 - " + YearText(c, 4) + u", " + c->GetTekst(7) + u" " + c->GetTekst(8);
    };
    spec.selectList = [](TPITFormulCalc* c, uint16_t nr) {
        // Two fields, 5 and 441, offer the same list of tax offices.
        return nr == 5 || nr == 441 ? TaxOfficeList(c) : TInfoAnswer();
    };
    spec.fieldFunction = [](TPITFormulCalc* c, uint16_t nr) {
        return OPPFieldFunction(c, nr, kOPP28);
    };
    RegisterCalcModule<TPolaFormulPIT28_19A>(
        spec,
        [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
            if (nr == 1)
                FormatIdentifierWhenNip(c, nr);
            else if (nr == 148)
                c->SetWynikTekst(u" ");
            else if (nr == 600)
                FormatTextWithBreak(c, nr);
        },
        TOPPFields{kOPP28.krs, kOPP28.name},
        [](uint16_t nr, uint16_t zm, TPITFormulCalc* c) {
            // The common calculation goes first, so the order is renewed after it has run. The
            // renewal is limited to the nr 0 call, which keeps it from being repeated for other
            // field numbers.
            CommonObliczenia(nr, zm, c);
            // The order depends on the answers of these two fields.
            if (nr == 0 && (zm == 144 || zm == 117))
                c->ZmianaKolPoruszania();
        });
    // Field 999 is hidden through its default parameters, not by the calculator.
    AddDefaultFieldParams(u"P28_19A", u"999", {{u"HIDE", formdoc::TVariant(true)}});
}

} // namespace vimo::calc::modules
