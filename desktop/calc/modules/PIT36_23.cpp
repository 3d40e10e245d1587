/*
 * Sets up the PIT-36 return mostly by handing the work to the shared scale-return functions, with
 * kPIT36Fields telling them which fields to use. That table has to be the same in the links, the
 * main form, the order, the formatting and the window procedure. Only the PIT/BR collection is
 * worked out here, from counts held by the main form.
 */
#include "desktop/calc/modules/PIT36_23.h"

#include "desktop/calc/engine/AliasPatterns.h"
#include "desktop/calc/modules/ScaleReturn.h"

namespace vimo::calc::modules {

void TPolaFormulPIT36_23::CreateLinks() {
    if (Links().Count() == 0)
        ScaleReturnLinks(this, kPIT36Fields);
    // Unlike PIT-37, the free text keeps its letters on every call.
    if (TFormulField* f = GetDajPole(600))
        f->NoUpperCase = true;
}

TPITBRCollectionPtr TPolaFormulPIT36_23::PITBRCollection() {
    auto collection = std::make_shared<TPITBRCollection_Impl>();
    auto form = MainForm() ? ComPtr<dti::IDataTransferForm>(MainForm())
                                 .query<dti::IDataTransferPITSkala>(dti::IID_IDataTransferPITSkala)
                           : ComPtr<dti::IDataTransferPITSkala>();
    // No main form, or one without the scale interface, gives an empty collection, not null.
    if (!form)
        return collection;
    // Both persons are gathered into one collection, in this order. Counts of 2 and 1 give
    // PITBR_Z1, PITBR_Z2 and PITBR_M_Z1.
    const std::pair<dti::TKogoDanePIT, std::u16string_view> people[] = {
        {dti::kogo_podatnika, u"PITBR_Z%n"}, {dti::kogo_malzonka, u"PITBR_M_Z%n"}};
    for (const auto& [kogo, pattern] : people) {
        const int32_t count = form->PITBRCount(kogo);
        for (int32_t n = 1; n <= count; ++n)
            collection->Add(dynamic_cast<TPolaFormulVimoCalc*>(
                GetCalcByAlias(FormatFirstNumberPattern(pattern, n))));
    }
    return collection;
}

ComPtr<dti::IDataTransferForm> TPolaFormulPIT36_23::GetMainForm(dti::IDataTransferSet* zestaw,
                                                                TPITFormulCalc*, int32_t) {
    return ScaleReturnMainForm(this, zestaw, kPIT36Fields);
}

void TPolaFormulPIT36_23::DoFieldsOrder(std::vector<std::u16string>& stringList) {
    ScaleReturnFieldsOrder(this, kPIT36Fields, stringList);
}

void RegisterPIT36_23() {
    const TModuleSpec spec = ScaleReturnSpec(u"PIT36_23", kPIT36Fields);
    // The information callback captures spec by value because the local one is gone when this
    // function returns. The last callback creates a new calculator on each call and gives its
    // ownership to the caller.
    RegisterModule(
        u"PIT36_23", &CommonObliczenia,
        [](uint16_t nr, uint16_t, TPITFormulCalc* c) { ScaleReturnFormat(nr, c, kPIT36Fields); },
        [spec](uint8_t code, TPITFormulCalc* c, uint16_t nr) {
            return AnswerInfo(spec, code, c, nr);
        },
        [](int32_t id, void* w, void* c, void* m, TFormulField* f) {
            return ScaleReturnWindowProc(id, w, c, m, f, kPIT36Fields);
        },
        [] { return std::make_unique<TPolaFormulPIT36_23>(); });
}

} // namespace vimo::calc::modules
