// Copying a value into a synchronised field from its partners (fields that hold the same
// datum in several forms of a set).
#include "engine/core/FormFields.h"

#include <cstdint>
#include <typeinfo>
#include <unordered_map>

namespace vimo {

namespace {

// Whether a node of one class shares a synchronisation type with a node of another. A node's
// synchronisation types are those of its class, so the answer is kept per pair of classes for
// the thread: every search walks the registry of the set's synchronised fields, and a set
// registers them one by one, each searching the ones before it.
class SynchroTypeMatches {
public:
    bool Shares(const std::type_info& AMyClass, TFormNode& AMine, TFormNode& AOther) {
        const std::type_info* other = &typeid(AOther);
        for (size_t i = homeOf(&AMyClass, other);; i = (i + 1) & (FSlots.size() - 1)) {
            const Slot& slot = FSlots[i];
            if (slot.mine == &AMyClass && slot.other == other)
                return slot.match;
            if (!slot.mine)
                break;
        }
        const bool match = typesOf(AOther).find(typesOf(AMine)) != std::u16string::npos;
        insert(Slot{&AMyClass, other, match});
        return match;
    }

private:
    struct Slot {
        const std::type_info* mine = nullptr;
        const std::type_info* other = nullptr;
        bool match = false;
    };
    size_t homeOf(const std::type_info* AMine, const std::type_info* AOther) const {
        const auto key = (reinterpret_cast<uintptr_t>(AMine) >> 3) * 0x9E3779B97F4A7C15ull ^
                         (reinterpret_cast<uintptr_t>(AOther) >> 3);
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (FSlots.size() - 1);
    }
    void insert(const Slot& ASlot) {
        if ((FCount + 1) * 2 > FSlots.size()) {
            std::vector<Slot> old(FSlots.size() * 2);
            old.swap(FSlots);
            FCount = 0;
            for (const Slot& s : old)
                if (s.mine)
                    insert(s);
        }
        size_t i = homeOf(ASlot.mine, ASlot.other);
        while (FSlots[i].mine)
            i = (i + 1) & (FSlots.size() - 1);
        FSlots[i] = ASlot;
        ++FCount;
    }
    // The synchronisation types of a node's class (asking the node makes a new text).
    const std::u16string& typesOf(TFormNode& ANode) {
        auto [it, made] = FTypesOfClass.try_emplace(&typeid(ANode));
        if (made)
            it->second = ANode.SynchroTypes();
        return it->second;
    }

    std::vector<Slot> FSlots = std::vector<Slot>(256);
    size_t FCount = 0;
    std::unordered_map<const std::type_info*, std::u16string> FTypesOfClass;
};

// Out of line, so that a search holds the thread's table by a plain reference instead of asking
// for the thread's storage at every node of the registry.
[[gnu::noinline]] SynchroTypeMatches& synchroTypeMatches() {
    thread_local SynchroTypeMatches matches;
    return matches;
}

} // namespace

void TPoleFormularza::PerformSynchro(TFormNode* AObject) {
    TGlobalSettings* ctx = FGlobalSettings;
    if (!ctx->SynchronizationEnabled() || ctx->HasShortLockField(this))
        return;
    const std::u16string myContext = GetContextData();
    TFormNode* source = AObject;
    if (!source) {
        SynchroTypeMatches& matches = synchroTypeMatches();
        const std::type_info& myClass = typeid(*this);
        std::vector<TPoleFormularza*> candidates;
        for (TFormNode* n : ctx->SychroRegistry()) {
            if (n == this || !matches.Shares(myClass, *this, *n) ||
                n->GetContextData() != myContext)
                continue;
            if (auto* f = NodeCast<TPoleFormularza>(n))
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
    auto* src = NodeCast<TPoleFormularza>(source);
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
