/*
 * Connects a PIT-28/A attachment to its PIT-28 parent and links its fields. GetMainForm stores the
 * attachment's index and fetches the form from the parent; CreateLinks then relies on the
 * attachment number for both the alias test and the link names.
 */
#include "desktop/calc/engine/AliasPatterns.h"
#include "desktop/calc/modules/ModuleClasses.h"

namespace vimo::calc::modules {

ComPtr<dti::IDataTransferForm>
TPolaformulP28A_16A::GetMainForm(dti::IDataTransferSet*, TPITFormulCalc* parent, int32_t indexZal) {
    // The cast also gives null for a null parent, so this one test refuses both a missing parent
    // and one of another type.
    if (indexZal < 0 || !dynamic_cast<TPolaFormulPIT28*>(parent))
        return {};
    // Stored before the form is looked up, so the index is kept even when the parent has no form.
    FIndex = indexZal;
    auto form = ParentFormAs<dti::IDataTransferPIT28>(parent, dti::IID_IDataTransferPIT28);
    return form ? AsForm(form->GetDataTransferPIT28A(indexZal, 1))
                : ComPtr<dti::IDataTransferForm>();
}

void TPolaformulP28A_16A::CreateLinks() {
    if (Links().Count() != 0)
        return;
    const std::u16string p =
        AliasIs(this, FormatFirstNumberPattern(u"PIT28A_Z%n", nrPIT28A())) ? u"1" : u"2";
    AddLinksEx(std::vector<int32_t>{1}, p, {u"NIP_PESEL"}, true);
    AddLinks(std::vector<int32_t>{2, 3, 4, 5}, p);
    // These two fields are linked per attachment: number 12 with prefix 1 gives the symbol prefix
    // 1_DG2812.
    AddLinks(std::vector<int32_t>{6, 7}, p + u"_DG28" + TwoDigits(nrPIT28A()));
}

void TPolaformulP28A_16A::DoFieldsOrder(std::vector<std::u16string>& list) {
    list.emplace_back(u"757A07C3-DABE-48bf-9A1C-C5226D46C701");
}

void RegisterP28A_16A() {
    TModuleSpec spec;
    spec.unit = u"P28A_16A";
    spec.description = [](TPITFormulCalc* c) {
        return u"PIT-28/A - " + YearText(c, 2) + u", " + c->GetTekst(3) + u" " + c->GetTekst(4);
    };
    RegisterCalcModule<TPolaformulP28A_16A>(spec, [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
        if (nr == 1)
            FormatIdentifierWhenNip(c, nr);
    });
}

} // namespace vimo::calc::modules
