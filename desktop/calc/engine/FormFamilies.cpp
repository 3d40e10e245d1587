/*
 * Looks up calculators in a borrowed list and supplies two field functions that the program finds
 * by name once RegisterFormFamilyFunctions has run. PytanieOPP opens its page through the handler
 * given to SetOpenWebPage; until one is installed, a yes does nothing.
 */
#include "desktop/calc/engine/FormFamilies.h"

#include "base/program/UiServices.h"
#include "desktop/calc/engine/OPPDesignation.h"

namespace vimo::calc {

namespace {
// Being local to the function, the handler exists from its first use, even during the start of
// other units.
std::function<void(std::u16string_view)>& openWebPage() {
    static std::function<void(std::u16string_view)> open;
    return open;
}
} // namespace

TPolaFormulVimoCalc* TFormulCollection::GetFormulItem(int32_t index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return FList[static_cast<size_t>(index)];
}

TPolaFormulPITBR* TPITBRCollection_Impl::GetPITBR(int32_t index) const {
    // dynamic_cast passes null through, so a bad index and a calculator of another family both
    // answer null.
    return dynamic_cast<TPolaFormulPITBR*>(GetFormulItem(index));
}

void SetOpenWebPage(std::function<void(std::u16string_view url)> open) {
    openWebPage() = std::move(open);
}

void PytanieOPP(TFieldFunctionAsk ask, int32_t id, int32_t, TPITFormulCalc* method, int32_t) {
    if (ask)
        ask(id, u"GFWH", method); // the owner of the box; the services choose it themselves
    const bool yes = AskYesNo(
        u"UWAGA!", u"Pamiętaj, że masz prawo wskazać Organizację, której Urząd Skarbowy przekaże "
                   u"1% podatku należnego!\n\nCzy chcesz zobaczyć w internecie stronę o "
                   u"ORGANIZACJACH POŻYTKU PUBLICZNEGO?");
    if (yes && openWebPage())
        openWebPage()(kOPPInfoPage);
}

void InfoCelSzczegolowyProc(TFieldFunctionAsk ask, int32_t id, int32_t, TPITFormulCalc* method,
                            int32_t) {
    // ask is optional; the message is shown with or without it.
    if (ask)
        ask(id, u"GFWH", method);
    uiServices().message(u"Informacja!", OPPDesignation().CelSzczegolowy);
}

void RegisterFormFamilyFunctions() {
    RegisterProgramFunction(u"PytanieOPP", &PytanieOPP);
    RegisterProgramFunction(u"InfoCelSzczegolowyProc", &InfoCelSzczegolowyProc);
}

} // namespace vimo::calc
