// The calculation protocol of a node: reading with calculation on demand, the write pattern
// with its link bookkeeping, the calculation and check of one node, invalidation, and the
// collecting of changed nodes for the host.
#include "engine/core/FormNode.h"

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/NodeCast.h"
#include "platform/PolishError.h"

#include <algorithm>

namespace vimo {

namespace {

// A list keeps its first two links in itself and doubles its block from there. The blocks of a
// node below a root come from its tree's node pool, which outlives the node and so its lists;
// a root's come from the general allocator, as its context (and so the pool) goes before the
// root's own lists do.
inline TNodePool* LinkPoolOf(TFormNode* AOwner) noexcept {
    return AOwner->Parent() ? &AOwner->GlobalSettings()->NodePool() : nullptr;
}

void PushLink(TCalcLinks& AList, TFormNode* AOwner, TFormNode* ANode) {
    AList.push_back(ANode, LinkPoolOf(AOwner));
}

// Links are kept in pairs, both sides or neither: a side left alone when memory runs out at the
// other would hold its node after that node went.
void PushLinkPair(TCalcLinks& AMine, TFormNode* ASelf, TCalcLinks& ATheirs, TFormNode* AOther) {
    PushLink(AMine, ASelf, AOther);
    try {
        PushLink(ATheirs, AOther, ASelf);
    } catch (...) {
        AMine.erase(AMine.end() - 1);
        throw;
    }
}

// Whether a list holds a node, searched here rather than through a call: most of the lists a
// read or a write asks are empty or hold a node or two, and a first read asks three pairs.
inline bool Holds(const TCalcLinks& AList, const TFormNode* ANode) noexcept {
    for (const TFormNode* n : AList)
        if (n == ANode)
            return true;
    return false;
}

} // namespace

// ---- reading ----

void TFormNode::PrepareRead() {
    // The whole protocol of a read. The path below answers a repeated read of a pair already
    // linked without it, with no call that is not its last step.
    auto prepareReadFully = [](TFormNode * self) __attribute__((noinline)) {
        TGlobalSettings* ctx = self->FGlobalSettings;
        TFormNode* T = ctx->TopCalculating();
        if (T && T != self) {
            // Links are kept in pairs, so the shorter list of the pair answers (a field read by
            // many nodes has a long list of readers).
            auto linked = [self, T](const TCalcLinks& AMine, const TCalcLinks& ATheirs) {
                return AMine.size() <= ATheirs.size() ? Holds(AMine, T) : Holds(ATheirs, self);
            };
            // The check pass runs a node once for every field it wrote that is checked, and each
            // run reads the same nodes again: it keeps read links of its own.
            const bool calcPass = ctx->Calculation();
            TCalcLinks& mine = calcPass ? self->FParamForCalcClients : self->FParamForCheckClients;
            TCalcLinks& theirs = calcPass ? T->FParamForCalcProviders : T->FParamForCheckProviders;
            // A node mostly reads the same node several times in a row: the last read link of
            // either side answers without a search.
            const bool readJustNow =
                (!mine.empty() && mine.back() == T) || (!theirs.empty() && theirs.back() == self);
            if (!readJustNow) {
                // A pair found linked once stays linked while both nodes live.
                const uintptr_t key = TGlobalSettings::ReadLinkKey(T, !calcPass);
                TGlobalSettings::TReadLink& known = ctx->ReadLinkSlot(self, key);
                if (known.node != self || known.reader != key) {
                    // A repeated read mostly finds its read link: that pair is searched first.
                    if (!linked(mine, theirs) && !linked(self->FValueProviders, T->FValueClients) &&
                        !linked(self->FCheckProviders, T->FCheckClients)) {
                        // Links are kept in pairs: testing this node's side is enough.
                        PushLinkPair(mine, self, theirs, T);
                        NoteLinkedPair(self, T);
                    }
                    known = TGlobalSettings::TReadLink{self, key};
                }
            }
            // A reader nested in this node's own calculation gets the value from before it; a
            // later changed write of this calculation sends it back (InvalidateEarlyReaders).
            if (calcPass && self->Calculating() && Holds(self->FParamForCalcClients, T) &&
                !Holds(self->FEarlyReaders, T))
                PushLink(self->FEarlyReaders, self, T);
        }
        bool force = false;
        if (self->FShortLock && !T && !ctx->HasShortLockField(self) && ctx->AutoClearShortLock) {
            // The short lock outlived its place in the list: it ends on this first read.
            self->FShortLock = false;
            self->ClearMessageFlags();
            self->RegisterAsChanged();
            force = true;
        }
        if (self->ToCalculate() || force)
            self->Calculate(false);
    };

    // A first read of a pair by a node not in calculation: the pair is searched for in the link
    // lists and linked when it is not, and the slot of the record takes it.
    auto linkRead =
        [](TFormNode * self, TFormNode * T, bool ACalcPass, TGlobalSettings::TReadLink* AKnown,
           uintptr_t AKey) __attribute__((noinline)) {
        TCalcLinks& mine = ACalcPass ? self->FParamForCalcClients : self->FParamForCheckClients;
        TCalcLinks& theirs = ACalcPass ? T->FParamForCalcProviders : T->FParamForCheckProviders;
        auto linked = [self, T](const TCalcLinks& AMine, const TCalcLinks& ATheirs) {
            return AMine.size() <= ATheirs.size() ? Holds(AMine, T) : Holds(ATheirs, self);
        };
        if (!linked(mine, theirs) && !linked(self->FValueProviders, T->FValueClients) &&
            !linked(self->FCheckProviders, T->FCheckClients)) {
            PushLinkPair(mine, self, theirs, T);
            NoteLinkedPair(self, T);
        }
        *AKnown = TGlobalSettings::TReadLink{self, AKey};
        if (self->ToCalculate())
            self->Calculate(false);
    };

    TGlobalSettings* ctx = FGlobalSettings;
    if (ctx->LoadingData)
        return;
    TFormNode* T = ctx->TopCalculating();
    if (T && T != this) {
        const bool calcPass = ctx->Calculation();
        if (calcPass && Calculating())
            return prepareReadFully(this);
        const TCalcLinks& mine = calcPass ? FParamForCalcClients : FParamForCheckClients;
        const TCalcLinks& theirs =
            calcPass ? T->FParamForCalcProviders : T->FParamForCheckProviders;
        const bool readJustNow =
            (!mine.empty() && mine.back() == T) || (!theirs.empty() && theirs.back() == this);
        if (!readJustNow) {
            if (ctx->FReadLinksStale)
                return prepareReadFully(this);
            const uintptr_t key = TGlobalSettings::ReadLinkKey(T, !calcPass);
            TGlobalSettings::TReadLink& known = ctx->ReadLinkSlot(this, key);
            if (known.node != this || known.reader != key)
                return linkRead(this, T, calcPass, &known, key);
        }
    } else if (FShortLock && !T) {
        return prepareReadFully(this);
    }
    if (ToCalculate())
        Calculate(false);
}

// ---- writing ----

void TFormNode::TakeShortLockOnOutsideWrite() {
    TGlobalSettings* ctx = FGlobalSettings;
    if (ctx->SynchroShortLockField() || SuppressShortLock())
        return;
    ctx->SetSynchroShortLockField(this);
    FShortLock = true;
    ctx->SetShortLockField(this);
}

void TFormNode::SetEmpty(bool Value) {
    if (InCheckCalculation())
        return;
    const bool changed = Value != FStates.Contains(s_IsEmpty);
    const bool running = CalculationRunning();
    if (changed) {
        bool apply = true;
        if (running) {
            const bool blocked =
                (ShortLock() || CalcLock() || !CalcEnabled()) && !HasUserSumatorItems();
            FAddErrorValueNotEqual = blocked;
            apply = !blocked;
        }
        if (apply) {
            if (Value) {
                FStates.Include(s_IsEmpty);
                ResetToNullValue();
                FImputValue.clear();
            } else {
                FStates.Exclude(s_IsEmpty);
            }
            FAddErrorBadFormat = false;
        }
        if (Value && OnChange)
            OnChange(true, TVariant(int32_t{0}));
    } else if (running) {
        FAddErrorValueNotEqual = false;
    }
    if (!running)
        TakeShortLockOnOutsideWrite();
    RegisterWrite(changed, TWriteKind::wkValue);
}

void TFormNode::RegisterWrite(bool AChanged, TWriteKind AKind) {
    TGlobalSettings* ctx = FGlobalSettings;
    TFormNode* T = ctx->TopCalculating();
    // A field made stale while some node calculates drops its computed entries; that node did
    // not write the field and must not become its writer (it would be run for the field next).
    if (T && T != this && !Calculating() && WriteOfNoNode())
        T = nullptr;
    auto writeAfterRead = [&] {
        ctx->LogWriteAfterRead(u"Obiekt " + std::u16string(T->ClassName()) +
                               u" najpierw odczytuje a później zmienia obiekt " +
                               std::u16string(ClassName()));
        MoveReadLinkToWrite(T);
    };
    auto writeAfterCheck = [&] {
        ctx->LogWriteAfterCheck(u"Obiekt " + std::u16string(T->ClassName()) +
                                u" najpierw dodaje komunikaty na obiekcie " +
                                std::u16string(ClassName()) + u" a później zmienia jego wartość");
    };
    auto enterProvider = [&] {
        if (Holds(FValueProviders, T))
            return;
        PushLinkPair(FValueProviders, this, T->FValueClients, T);
        NoteLinkedPair(this, T);
    };

    if (Calculated()) {
        if (T == this)
            throw PolishError(u"prawdopodobnie, ktoś pominął wykonanie głównej Calculate");
        if (T) {
            if (Holds(FParamForCalcClients, T))
                writeAfterRead();
            else if (Holds(FCheckProviders, T))
                writeAfterCheck();
            else if (!Holds(FValueProviders, T))
                enterProvider();
        }
        if (AChanged)
            SetToCalculate(true);
    } else if (Calculating() && T != this) {
        if (!T)
            throw PolishError(u"prawdopodobnie, na obiekcie nie został przywrócony stan "
                              u"Calculated, lub ToCalculate");
        if (Holds(FParamForCalcClients, T)) {
            writeAfterRead();
            if (AChanged)
                SetToCalculate(true);
        } else if (!Holds(FValueProviders, T)) {
            enterProvider();
            if (AChanged)
                SetToCalculate(true);
        }
    } else if (Calculating() && T == this) {
        // Invalidated by one of its own providers while it calculates (a set-level rule wrote
        // a choice it reads): the calculation loop runs it again, so its write is ordinary.
    } else if (ToCalculate()) {
        if (T == this)
            throw PolishError(u"prawdopodobnie, ktoś pominął wykonanie głównej Calculate");
        if (T) {
            if (Holds(FParamForCalcClients, T)) {
                writeAfterRead();
                if (AChanged)
                    InvalidateValueLinks();
            } else if (Holds(FCheckProviders, T)) {
                writeAfterCheck();
                if (AChanged)
                    InvalidateValueLinks();
            } else if (!Holds(FValueProviders, T)) {
                enterProvider();
                if (AChanged)
                    InvalidateValueLinks();
            }
        }
    }

    // A write a lock kept out changed nothing the early readers could have seen.
    if (AChanged && !FEarlyReaders.empty() &&
        !(AKind == TWriteKind::wkValue && FAddErrorValueNotEqual))
        InvalidateEarlyReaders();

    if (ctx->SynchroShortLockField() == this) {
        if (AKind == TWriteKind::wkValue && AChanged && FSynchronization &&
            SynchroTypes().size() == 38) {
            FSynchronized = true;
            ctx->PerformChange(this);
        }
        ctx->SetSynchroShortLockField(nullptr);
    } else if (AKind == TWriteKind::wkLock && AChanged && CalcLock()) {
        ctx->SetShortLockField(nullptr);
    }
}

void TFormNode::InvalidateEarlyReaders() {
    const TCalcLinks readers = std::move(FEarlyReaders);
    FEarlyReaders.clear();
    for (TFormNode* n : readers)
        n->NotifyProviderInvalidation(this, true);
}

// ---- calculating one node ----

void TFormNode::Calculate(bool AForce) {
    TGlobalSettings* ctx = FGlobalSettings;
    const bool calcPass = ctx->Calculation();
    if (!(AForce || (calcPass && !FStates.Contains(s_Calculating)) ||
          (!calcPass && !FStates.Contains(s_Checking))))
        return;
    // A node whose class calculates nothing of its own (an input field, a plain section) and
    // that has no writer and writes nothing: its round of the calculation pass is only its state.
    // Its check in the check pass runs as ever (below).
    if (calcPass && (FClassTraits & kPlainCalculation) && FValueProviders.empty() &&
        FValueClients.empty()) {
        ++ctx->FStaleCleared;
        FStates.Exclude(s_ToCalculate);
        FAddErrorValueNotEqual = false;
        return;
    }
    FStates.Include(calcPass ? s_Calculating : s_Checking);
    // The stack of calculating nodes is pushed and popped here directly (every calculation of
    // a node does both, and asks whether the node is still on it further out).
    ctx->FCalculationStack.push_back(this);

    // A struct of its own rather than the scope guard: it runs for every node calculated, and
    // the guard asks the runtime for the exceptions in flight when made and when it ends.
    struct PopGuard {
        TFormNode* node;
        TGlobalSettings* ctx;
        ~PopGuard() {
            std::vector<TFormNode*>& stack = ctx->FCalculationStack;
            if (!stack.empty())
                stack.pop_back();
            if (std::find(stack.begin(), stack.end(), node) == stack.end()) {
                node->FStates.Exclude(ctx->Calculation() ? s_Calculating : s_Checking);
                node->FEarlyReaders.clear();
            }
        }
    } guard{this, ctx};

    bool runOwnStep = true;
    int rounds = 0;
    do {
        if (++rounds > 1000)
            throw PolishError(u"Obliczenie obiektu " + std::u16string(ClassName()) +
                              u" nie kończy się: jego wartość zmienia się bez końca." +
                              ctx->CallStackAsString());
        TCalcLinks& clients = calcPass ? FValueClients : FCheckClients;
        const TFormulDataState busy = calcPass ? s_Calculating : s_Checking;
        ++ctx->FStaleCleared;
        if (calcPass) {
            FStates.Exclude(s_ToCalculate);
            FAddErrorValueNotEqual = false;
        } else {
            FStates.Exclude(s_ToCheckErrors);
            FErrors.reset();
        }
        for (size_t i = 0; i < clients.size(); ++i) {
            TFormNode* c = clients[i];
            if (!c->FStates.Contains(busy)) {
                c->Calculate(false);
                runOwnStep = false;
                break;
            }
        }
        if (runOwnStep && (FClassTraits & kPlainCalculation)) {
            // The base's step with its empty rule left out.
            CalculateValueProviders();
            if (!calcPass) {
                CheckErrors();
                CalculateCheckProviders();
            }
        } else if (runOwnStep) {
            CalculateStep();
        }
    } while (calcPass ? ToCalculate() : ToCheckErrors());
}

void TFormNode::CalculateStep() {
    if (FGlobalSettings->Calculation()) {
        DoCalculate();
        CalculateValueProviders();
        AfterCalculate();
        return;
    }
    DoCalculate();
    CalculateValueProviders();
    CheckErrors();
    CalculateCheckProviders();
}

void TFormNode::CalculateValueProviders() {
    for (size_t i = 0; i < FValueProviders.size(); ++i)
        FValueProviders[i]->Calculate(true);
}

void TFormNode::CalculateCheckProviders() {
    for (size_t i = 0; i < FCheckProviders.size(); ++i)
        FCheckProviders[i]->Calculate(true);
}

void TFormNode::CalculateBranch() {
    Calculate(false);
    for (size_t i = 0; i < FChilds.size(); ++i)
        FChilds[i]->CalculateBranch();
}

// ---- invalidation ----

void TFormNode::SetToCalculate(bool Value) {
    if (!Value) {
        ++FGlobalSettings->FStaleCleared;
        FStates.Exclude(s_ToCalculate);
        return;
    }
    if (FStates.Contains(s_ToCalculate))
        return;
    FStates.Include(s_ToCalculate);
    RegisterAsChanged();
    InvalidateValueLinks();
    SetToCheckErrors(true);
    FAddErrorValueNotEqual = false;
}

void TFormNode::SetToCheckErrors(bool Value) {
    if (!Value) {
        ++FGlobalSettings->FStaleCleared;
        FStates.Exclude(s_ToCheckErrors);
        return;
    }
    if (FStates.Contains(s_ToCheckErrors))
        return;
    FStates.Include(s_ToCheckErrors);
    RegisterAsChanged();
    InvalidateCheckLinks();
}

namespace {

// Tells the nodes of a link list, as the list was when called: invalidation adds and removes
// links while it runs. Most lists are short, and a copy on the stack spares an allocation on
// every invalidation (one change invalidates thousands of nodes). ASkip, when given, is left
// out.
void NotifyLinked(const TCalcLinks& AList, TFormNode* AProvider, bool ACalculation,
                  const TFormNode* ASkip = nullptr) {
    constexpr size_t kOnStack = 16;
    const size_t n = AList.size();
    if (n == 0)
        return;
    if (n <= kOnStack) {
        TFormNode* copy[kOnStack];
        std::copy(AList.begin(), AList.end(), copy);
        for (size_t i = 0; i < n; ++i)
            if (copy[i] != ASkip)
                copy[i]->NotifyProviderInvalidation(AProvider, ACalculation);
        return;
    }
    const TCalcLinks copy = AList;
    for (TFormNode* node : copy)
        if (node != ASkip)
            node->NotifyProviderInvalidation(AProvider, ACalculation);
}

// A rule reading an item of a choice is linked to the item alone (TEnumItem::GetValue), yet it
// reads the choice: whatever sends the choice's own readers back sends its items' readers back
// with them, also where no item's answer changes (the choice made stale by its own writer or
// provider, switched off with the item read off already). Most nodes made stale are fields
// without children: the kind is asked only of a field that has some.
TPFEnum* ChoiceOfItems(TFormNode* ANode) noexcept {
    return ANode->ChildCount() != 0 && ANode->IsPoleFormularza() ? NodeCast<TPFEnum>(ANode)
                                                                 : nullptr;
}

void NotifyItemReaders(TPFEnum* AChoice, bool ACalcReaders, bool ACalculation,
                       const TFormNode* ASkip = nullptr) {
    for (int32_t i = 0; i < AChoice->EnumCount(); ++i) {
        const TEnumItem* item = AChoice->GetItems(i);
        NotifyLinked(ACalcReaders ? item->ParamForCalcClients() : item->ParamForCheckClients(),
                     AChoice, ACalculation, ASkip);
    }
}

} // namespace

void TFormNode::SetEnabled(bool Value) {
    if (InCheckCalculation() || FStates.Contains(s_Enabled) == Value)
        return;
    FStates.Set(s_Enabled, Value);
    // A disabled node reads as its null value, so what its readers read has changed: they
    // calculate (or check) again. The node making the change knows it already.
    const TFormNode* changer = FGlobalSettings->TopCalculating();
    if (!FParamForCalcClients.empty() || !FParamForCheckClients.empty()) {
        NotifyLinked(FParamForCalcClients, this, true, changer);
        NotifyLinked(FParamForCheckClients, this, false, changer);
    }
    if (TPFEnum* choice = ChoiceOfItems(this)) {
        NotifyItemReaders(choice, true, true, changer);
        NotifyItemReaders(choice, false, false, changer);
    }
    for (size_t i = 0; i < FChilds.size(); ++i)
        FChilds[i]->SetEnabled(Value);
}

void TFormNode::InvalidateValueLinks() {
    for (const TCalcLinks* list :
         {&FParamForCalcClients, &FParamForCheckClients, &FValueProviders, &FValueClients})
        NotifyLinked(*list, this, true);
    if (TPFEnum* choice = ChoiceOfItems(this)) {
        NotifyItemReaders(choice, true, true);
        NotifyItemReaders(choice, false, true);
    }
}

void TFormNode::InvalidateCheckLinks() {
    for (const TCalcLinks* list : {&FCheckProviders, &FCheckClients})
        NotifyLinked(*list, this, false);
}

void TFormNode::NotifyProviderInvalidation(TFormNode*, bool ACalculation) {
    if (ACalculation && !ToCalculate())
        SetToCalculate(true);
    if (!ToCheckErrors())
        SetToCheckErrors(true);
}

void TFormNode::InvalidateBranch() {
    // Every node made invalidates its whole branch once its children exist, so a node is
    // visited once for each level above it while a tree is built: a plain walk, node first.
    NotifyProviderInvalidation(nullptr, true);
    for (size_t i = 0; i < FChilds.size(); ++i)
        FChilds[i]->InvalidateBranch();
}

// ---- collecting changes ----

TFormNode* TFormNode::ChangeRegisteringNode(const TFormNode* ASender) noexcept {
    TFormNode* n = FHasRegisterChanges ? this : FCollector;
    // A collector does not collect its own change; the one above does, and an outermost one
    // keeps it.
    if (n && n == ASender && n->FParent)
        n = n->FCollector;
    return n;
}

void TFormNode::RegisterAsChanged() {
    // A node is registered again and again while a return is calculated (each time it is made
    // stale for either pass), and mostly its collector's queue and the context's hold it then:
    // registering it again only has its collector register itself with the one above, and so on
    // up. That walk is done here, by the marks of the queues; the first level whose node is not
    // held yet is registered as ever, through its collector's AppUpdatedObject.
    TFormNode* node = this;
    while (TFormNode* r = node->ChangeRegisteringNode(node)) {
        const TNodeQueueMarks& marks = node->FQueueMarks;
        const bool held =
            marks.queue[TNodeQueue::kContextMark] == &r->FGlobalSettings->FUpdatedObjectSet &&
            (node->FSysObject || marks.queue[TNodeQueue::kCollectorMark] == &r->FUpdatedObjectSet);
        if (!held)
            return r->AppUpdatedObject(node);
        if (node->FSysObject || !r->FHasRegisterChanges || !r->FParent)
            return;
        node = r;
    }
}

void TFormNode::AppUpdatedObject(TFormNode* AObject) {
    if (FParent && AObject == this)
        throw PolishError(u"Proba rejestracji zmiany obiektu na samym sobie");
    if (!AObject->FSysObject) {
        if (FHasRegisterChanges && FParent)
            RegisterAsChanged();
        // A node held already (most are, while a return is calculated) is told by its mark.
        if (AObject->FQueueMarks.queue[TNodeQueue::kCollectorMark] != &FUpdatedObjectSet)
            FUpdatedObjectSet.Append(AObject);
    }
    FGlobalSettings->AddUpdatedObject(AObject);
}

void TFormNode::UnregisterModifiedObject(TFormNode* AObject) {
    FUpdatedObjectSet.Remove(AObject);
    FGlobalSettings->RemoveUpdatedObject(AObject);
}

TFormNode* TFormNode::GetNextModifedObject() {
    FGlobalSettings->PerformCalculations();
    return FUpdatedObjectSet.PopFront();
}

} // namespace vimo
