/*
 * Works out which documents can take an annex and what rows the place list shows for one of them.
 * The matching key throughout is the annex's project symbol, looked up in the main document's
 * alias table.
 */
#include "desktop/docwindow/structure/MainDataChoice.h"

namespace vimo::docwindow {

using formdoc::TFormulData;

std::vector<TFormulData*> MainDataCandidates(const std::vector<TFormulData*>& candidates,
                                             const TFormulData* subData) {
    std::vector<TFormulData*> out;
    if (!subData)
        return out;
    for (TFormulData* d : candidates)
        if (d && d != subData && d->IsAliases() &&
            d->Aliases().IsProjectSymbol(subData->ProjectSymbol()))
            out.push_back(d);
    return out;
}

TAliasChoice AliasChoice(TFormulData& mainData, const TFormulData& subData) {
    TAliasChoice choice;
    mainData.Aliases().GetAliases(subData.ProjectSymbol(), &choice.Aliases);
    int32_t enabled = 0;
    for (size_t i = 0; i < choice.Aliases.size(); ++i) {
        const std::u16string& alias = choice.Aliases[i];
        const std::u16string caption = mainData.Aliases().GetCaption(alias);
        TAliasRow row;
        if (mainData.SubDataByAlias(alias, false)) {
            row.Text = u"JUŻ ZAŁĄCZONY -> " + caption;
        } else {
            row.Text = caption;
            row.Enabled = true;
            // Position counts within Aliases from 1, so 0 marks a taken place. With only the third
            // of ten places free, its row gets Position 3 and Ticked becomes 2.
            row.Position = static_cast<int32_t>(i) + 1;
            ++enabled;
            choice.Ticked = static_cast<int32_t>(choice.Rows.size());
        }
        choice.Rows.push_back(std::move(row));
    }
    // Each free row has overwritten Ticked, so the value holds only when exactly one was found.
    if (enabled != 1)
        choice.Ticked = -1;
    return choice;
}

} // namespace vimo::docwindow
