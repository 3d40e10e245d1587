/*
 * Supplies the calculation module of one PIT-38 version: which engine form backs it, which fields
 * are linked to personal data, and how fields are formatted. The alias of the instance decides
 * whose data it works on, both for the form and for the links. Registration bundles the
 * description, choice list and field function into a spec.
 */
#include "desktop/calc/modules/ModuleClasses.h"

namespace vimo::calc::modules {

namespace {
// The same numbers feed the field function and the TOPPFields passed at registration, so a changed
// number reaches both.
const TOPPFieldNumbers kOPP38{57, 58, 59, 1057, 1058};
}

ComPtr<dti::IDataTransferForm> TPolaFormulPIT38_11A::GetMainForm(dti::IDataTransferSet* zestaw,
                                                                 TPITFormulCalc*, int32_t) {
    return zestaw ? AsForm(zestaw->GetPIT38(KogoOfAlias(this, u"PIT38_11A"), 1))
                  : ComPtr<dti::IDataTransferForm>();
}

void TPolaFormulPIT38_11A::CreateLinks() {
    if (Links().Count() != 0)
        return;
    // Alias PIT38_11A takes the links of prefix 1, and any other alias those of prefix 2.
    const std::u16string p = AliasIs(this, u"PIT38_11A") ? u"1" : u"2";
    AddLinksEx(std::vector<int32_t>{1}, p, {u"NIP_PESEL"}, true);
    AddLinks(std::vector<int32_t>{4, 5}, p);
    AddLinks(std::vector<int32_t>{7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, p);
    if (TFormulField* f = GetDajPole(600))
        f->NoUpperCase = true;
}

void TPolaFormulPIT38_11A::DoFieldsOrder(std::vector<std::u16string>& list) {
    list.emplace_back(u"20A359A3-1F02-4046-9755-E4F0EC550218");
}

void RegisterPIT38_11A() {
    TModuleSpec spec;
    spec.unit = u"PIT38_11A";
    spec.description = [](TPITFormulCalc* c) {
        return u"PIT-38 - " + c->GetTekst(7) + u" " + c->GetTekst(8) + u" za rok " + c->GetTekst(4);
    };
    spec.selectList = [](TPITFormulCalc* c, uint16_t nr) {
        return nr == 5 ? TaxOfficeList(c) : TInfoAnswer();
    };
    spec.fieldFunction = [](TPITFormulCalc* c, uint16_t nr) {
        return OPPFieldFunction(c, nr, kOPP38);
    };
    RegisterCalcModule<TPolaFormulPIT38_11A>(
        spec,
        [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
            // Fields not named here pass through without special formatting; field 63 always ends
            // up as a single blank.
            if (nr == 1)
                FormatIdentifierWhenNip(c, nr);
            else if (nr == 63)
                c->SetWynikTekst(u" ");
            else if (nr == 600)
                FormatTextUnchanged(c, nr);
        },
        TOPPFields{kOPP38.krs, kOPP38.name});
}

} // namespace vimo::calc::modules
