// Copying a value into a synchronised field from its partners (fields that hold the same
// datum in several forms of a set).
#include "engine/core/FormFields.h"

#include <array>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

namespace vimo {

void TPoleFormularza::PerformSynchro(TFormNode* AObject) {
    TGlobalSettings* ctx = FGlobalSettings;
    if (!ctx->SynchronizationEnabled() || ctx->HasShortLockField(this))
        return;
    const std::u16string myContext = GetContextData();
    TFormNode* source = AObject;
    if (!source) {
        const std::u16string myType = SynchroTypes();
        // A node's synchronisation types are those of its class: the registry holds every
        // synchronised field of the set, so each class's text is kept (asking makes a new
        // one) and each class is matched once per search.
        thread_local std::unordered_map<const std::type_info*, std::u16string> typesOfClass;
        struct TypeMatch {
            const std::type_info* type = nullptr;
            bool match = false;
        };
        std::array<TypeMatch, 64> typeMatches{};
        auto sharesType = [&](TFormNode* n) {
            const std::type_info* t = &typeid(*n);
            TypeMatch& slot =
                typeMatches[(reinterpret_cast<uintptr_t>(t) >> 4) % typeMatches.size()];
            if (slot.type != t) {
                auto [it, made] = typesOfClass.try_emplace(t);
                if (made)
                    it->second = n->SynchroTypes();
                slot = {t, it->second.find(myType) != std::u16string::npos};
            }
            return slot.match;
        };
        std::vector<TPoleFormularza*> candidates;
        for (TFormNode* n : ctx->SychroRegistry()) {
            if (n == this || !sharesType(n) || n->GetContextData() != myContext)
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
