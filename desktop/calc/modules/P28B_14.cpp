/*
 * Connects a PIT-28/B attachment to its PIT-28 parent and links its fields. GetMainForm keeps the
 * index and takes the form from the parent, ignoring the data set. CreateLinks uses the attachment
 * number to choose the person's prefix and to number two groups of links.
 */
#include "desktop/calc/engine/AliasPatterns.h"
#include "desktop/calc/modules/ModuleClasses.h"

namespace vimo::calc::modules {

ComPtr<dti::IDataTransferForm>
TPolaformulP28B_14::GetMainForm(dti::IDataTransferSet*, TPITFormulCalc* parent, int32_t indexZal) {
    // A refused call leaves FIndex as it was.
    if (indexZal < 0 || !dynamic_cast<TPolaFormulPIT28*>(parent))
        return {};
    FIndex = indexZal;
    auto form = ParentFormAs<dti::IDataTransferPIT28>(parent, dti::IID_IDataTransferPIT28);
    return form ? AsForm(form->GetDataTransferPIT28B(indexZal, 1))
                : ComPtr<dti::IDataTransferForm>();
}

void TPolaformulP28B_14::CreateLinks() {
    if (Links().Count() != 0)
        return;
    const std::u16string p =
        AliasIs(this, FormatFirstNumberPattern(u"PIT28B_Z%n", nrPIT28B())) ? u"1" : u"2";
    AddLinksEx(std::vector<int32_t>{1}, p, {u"NIP_PESEL"}, true);
    AddLinks(std::vector<int32_t>{2, 3, 4, 5}, p);
    // One attachment takes two consecutive numbers, the odd one here and the even one below.
    // Attachment 6 gets 11 and 12, attachment 7 gets 13 and 14, so neighbours do not share a
    // symbol.
    AddLinks(std::vector<int32_t>{7, 8}, p + u"_SPDG28" + TwoDigits(2 * nrPIT28B() - 1));
    AddLinks(std::vector<int32_t>{36, 37}, p + u"_SPDG28" + TwoDigits(2 * nrPIT28B()));
}

void TPolaformulP28B_14::DoFieldsOrder(std::vector<std::u16string>& list) {
    list.emplace_back(u"B70EDCE1-E22B-4202-A57C-4C8157C576F5");
}

void RegisterP28B_14() {
    TModuleSpec spec;
    spec.unit = u"P28B_14";
    spec.description = [](TPITFormulCalc* c) {
        return u"PIT-28/B - " + YearText(c, 2) + u", " + c->GetTekst(3) + u" " + c->GetTekst(4);
    };
    RegisterCalcModule<TPolaformulP28B_14>(spec, [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
        // Fields 8 and 37 belong to the two numbered groups and are stripped of separators like
        // field 1; 9 and 38 are shown with two decimals.
        if (nr == 1 || nr == 8 || nr == 37)
            c->SetWynikTekst(IdentifierWithoutSeparators(c->GetTekst(nr)));
        else if (nr == 9 || nr == 38)
            FormatTwoDecimals(c, nr);
    });
}

} // namespace vimo::calc::modules
