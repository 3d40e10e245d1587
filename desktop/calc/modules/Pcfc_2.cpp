/*
 * Connects the PIT-CFC return to the calculator framework. The class finds its engine form and
 * gives its navigation order, while the registration function supplies the description, pick list,
 * field function and formatting as callbacks. Those callbacks hold no state and work on the
 * calculator passed to them.
 */
#include "desktop/calc/engine/AliasPatterns.h"
#include "desktop/calc/modules/ModuleClasses.h"

namespace vimo::calc::modules {

namespace {
// The field function and the TOPPFields given at registration both take their numbers from here,
// so the two stay in step.
const TOPPFieldNumbers kOPPCFC{45, 46, 0, 1045, 1046};
}

// The alias pattern is built with indexZal + 1, but the engine gets indexZal itself: index 0 goes
// with number 1 in the alias.
ComPtr<dti::IDataTransferForm> TPolaFormulPITCFC_2::GetMainForm(dti::IDataTransferSet* zestaw,
                                                                TPITFormulCalc*, int32_t indexZal) {
    if (!zestaw)
        return {};
    const auto kogo = KogoOfAlias(this, FormatFirstNumberPattern(u"PCFC_2_Z%n", indexZal + 1));
    return AsForm(zestaw->GetPITCFC(kogo, indexZal, 1));
}

void TPolaFormulPITCFC_2::DoFieldsOrder(std::vector<std::u16string>& list) {
    list.emplace_back(u"2A0FAB2E-9891-497f-881F-D8A46272B1A5");
}

void RegisterPcfc_2() {
    TModuleSpec spec;
    spec.unit = u"Pcfc_2";
    spec.description = [](TPITFormulCalc* c) {
        return u"PIT-CFC - " + c->GetTekst(21) + u" od " + c->GetTekst(4) + u" do " +
               c->GetTekst(5);
    };
    spec.selectList = [](TPITFormulCalc* c, uint16_t nr) {
        return nr == 6 ? TaxOfficeList(c) : TInfoAnswer();
    };
    spec.fieldFunction = [](TPITFormulCalc* c, uint16_t nr) {
        return OPPFieldFunction(c, nr, kOPPCFC);
    };
    RegisterCalcModule<TPolaFormulPITCFC_2>(
        spec,
        [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
            // Fields without a branch here keep the result text they already have.
            if (nr == 1)
                c->SetWynikTekst(IdentifierWithoutSeparators(c->GetTekst(1)));
            else if (nr == 30 || nr == 31)
                FormatTwoDecimals(c, nr);
            else if (nr == 50)
                c->SetWynikTekst(u"");
            else if (nr == 600)
                FormatTextUnchanged(c, nr);
        },
        TOPPFields{kOPPCFC.krs, kOPPCFC.name});
}

} // namespace vimo::calc::modules
