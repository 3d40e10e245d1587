/*
 * Answers the panel's questions by passing them to the document's engine calculator and turning
 * the engine's interfaces into plain values. The calculator may be null: items, order and numbers
 * then come back empty and resources come from the program. Limit texts do not go through the
 * calculator at all.
 */
#include "desktop/docwindow/fmxpanel/FMXPanelHost.h"

#include "desktop/calc/engine/EngineBinding.h"
#include "desktop/calc/engine/PolaFormulVimoCalc.h"

namespace vimo::widgets {

using namespace dti;

// The KRS item is recognised by its field number. Number 0 is excluded, or items without a number
// would all match one another and be held to ten digits.
std::optional<TFMXItemInfo> TVimoCalcPanelHost::FindItemByAnalytic(std::u16string_view analytic) {
    if (!FCalc)
        return std::nullopt;
    auto item = FCalc->FindItemByAnalytic(analytic, false);
    if (!item)
        return std::nullopt;
    TFMXItemInfo info;
    info.nrPola = item->GetnrPola();
    info.Symbol = BstrHolder(item->GetSymbol()).str();
    // The organisation's KRS number has ten digits.
    if (auto krs = FCalc->FindItemByAnalytic(u"OPP_KRS", false);
        krs && krs->GetnrPola() == info.nrPola && info.nrPola != 0)
        info.Digits = 10;
    // Only an item that belongs to an existing group is marked as a member; otherwise Index keeps
    // its -1.
    if (auto b = item.query<IDataTransferBool>(IID_IDataTransferBool)) {
        auto group = ComPtr<IDataTransferBits>::attach(b->Bits());
        if (group) {
            info.BitMember = true;
            info.GroupNrPola = group->GetnrPola();
            info.Index = b->Index();
        }
    }
    return info;
}

std::vector<std::u16string> TVimoCalcPanelHost::LastKolPor() {
    return FCalc ? FCalc->LastKolPor() : std::vector<std::u16string>{};
}

std::u16string TVimoCalcPanelHost::FieldNumberOfAnalytic(std::u16string_view analytic) {
    return FCalc ? FCalc->ConvertAnalyticToFieldNumber(analytic) : std::u16string();
}

bool TVimoCalcPanelHost::LimitTextBound() {
    return calc::VimoUtilsGlobalRec().LimitPodatkowyAsText != nullptr;
}

std::u16string TVimoCalcPanelHost::LimitText(std::u16string_view name) {
    return calc::EngineLimitPodatkowyAsText(name);
}

// A negative bitIndex asks about the item itself. From 0 on, the number is that of a group, whose
// member is found through the analytic path the group gives for that index. A lookup that fails
// gives nothing, so callers can tell a missing item from a disabled one.
std::optional<bool> TVimoCalcPanelHost::ItemEnabled(uint16_t nrPola, int32_t bitIndex) {
    IDataTransferForm* form = FCalc ? FCalc->MainForm() : nullptr;
    if (!form)
        return std::nullopt;
    auto item = ComPtr<IDataTransferItem>::attach(form->FindItem(nrPola));
    if (!item)
        return std::nullopt;
    if (bitIndex >= 0) {
        auto bits = item.query<IDataTransferBits>(IID_IDataTransferBits);
        if (!bits)
            return std::nullopt;
        BstrHolder path(bits->GetBitsAnalytic(bitIndex));
        item = ComPtr<IDataTransferItem>::attach(form->FindItemByAnalytic(path.get()));
        if (!item)
            return std::nullopt;
    }
    return item->GetEnabled() != 0;
}

const ResourceModule* TVimoCalcPanelHost::Resources() {
    return FCalc && FCalc->FormResources ? FCalc->FormResources : &programResources();
}

std::u16string TVimoCalcPanelHost::LegalBasis(std::u16string_view code) {
    return calc::EngineGetPodstawaPrawna(code, FCalc ? FCalc->MainForm() : nullptr);
}

} // namespace vimo::widgets
