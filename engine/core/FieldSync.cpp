// Copying a value into a synchronised field from its partners (fields that hold the same
// datum in several forms of a set).
#include "engine/core/FormFields.h"

namespace vimo {

void TPoleFormularza::PerformSynchro(TFormNode* AObject) {
    TGlobalSettings* ctx = FGlobalSettings;
    if (!ctx->SynchronizationEnabled() || ctx->HasShortLockField(this))
        return;
    const std::u16string myContext = GetContextData();
    TFormNode* source = AObject;
    if (!source) {
        const std::u16string myType = SynchroTypes();
        std::vector<TPoleFormularza*> candidates;
        for (TFormNode* n : ctx->SychroRegistry()) {
            if (n == this || n->SynchroTypes().find(myType) == std::u16string::npos ||
                n->GetContextData() != myContext)
                continue;
            if (auto* f = dynamic_cast<TPoleFormularza*>(n))
                candidates.push_back(f);
        }
        // The nearest partner first (one inside the closest ancestor); an unlocked one if any.
        for (bool requireUnlocked : {true, false}) {
            for (TFormNode* level = FParent; level && !source; level = level->Parent())
                for (TPoleFormularza* c : candidates)
                    if (level->IsMyChild(c) && (!requireUnlocked || !c->CalcLock())) {
                        source = c;
                        break;
                    }
            if (source)
                break;
        }
    }
    auto* src = dynamic_cast<TPoleFormularza*>(source);
    if (!src || src->GetContextData() != myContext)
        return;
    if (!CalcLock()) {
        const bool wasResult = FIsResultField;
        // A copy is not the user's typing: it takes no short lock of its own.
        const bool holdWrite = ctx->SynchroShortLockField() == nullptr;
        if (holdWrite)
            ctx->SetSynchroShortLockField(this);
        SetAsVariant(src->AsVariant());
        if (holdWrite && ctx->SynchroShortLockField() == this)
            ctx->SetSynchroShortLockField(nullptr);
        FImputValue = src->FImputValue;
        FAddErrorBadFormat = src->FAddErrorBadFormat;
        if (!wasResult)
            SetIsResultField(false);
        SetLastUpdateBy(src->LastUpdateBy());
    }
    FSynchronized = (AsVariant() == src->AsVariant()) ? true : !CalcLock();
    if (FSynchronized)
        SetToCheckErrors(true);
    else
        SetToCalculate(true);
}

} // namespace vimo
