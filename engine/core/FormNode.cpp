#include "engine/core/FormNode.h"

#include "engine/core/CheckRunRecord.h"
#include "engine/core/CustomFormSet.h"
#include "engine/core/FormStructure.h"
#include "engine/core/NodeCast.h"
#include "engine/core/TreeShape.h"
#include "platform/PolishError.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <limits>
#include <random>

namespace vimo {
namespace {

// Every node made draws a new identifier: a SplitMix64 stream seeded once per thread from the
// system's entropy is enough for identifiers that need only differ (a Mersenne twister cost more
// than the rest of a small node's construction).
uint64_t nextRandom() noexcept {
    static thread_local uint64_t state = [] {
        std::random_device rd;
        return (static_cast<uint64_t>(rd()) << 32) ^ rd();
    }();
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

TGUID newGuid() {
    uint64_t a = nextRandom(), b = nextRandom();
    TGUID g;
    g.D1 = static_cast<uint32_t>(a);
    g.D2 = static_cast<uint16_t>(a >> 32);
    g.D3 = static_cast<uint16_t>(((a >> 48) & 0x0FFF) | 0x4000);
    for (int i = 0; i < 8; ++i)
        g.D4[i] = static_cast<uint8_t>(b >> (8 * i));
    g.D4[0] = static_cast<uint8_t>((g.D4[0] & 0x3F) | 0x80);
    return g;
}

// The lists a branch that goes is unpicked with, one set per thread. Reached through a call:
// a thread-local object named in the loops is looked up again at every use.
struct TUnlinkScratch {
    std::vector<TFormNode*> linked, partners;
    std::vector<int32_t> ids, partnerIds;
};

[[gnu::noinline]] TUnlinkScratch& UnlinkScratch() noexcept {
    static thread_local TUnlinkScratch scratch;
    return scratch;
}

} // namespace

void TFormNodeDeleter::operator()(TFormNode* ANode) const noexcept {
    if (!ANode)
        return;
    TGlobalSettings* ctx = ANode->FGlobalSettings;
    // Links go with the branch: the pairs known to be linked are forgotten.
    ctx->FReadLinksStale = true;
    // A branch that goes while the rest of its tree stays (a form released before its set)
    // drops its links with the rest in one pass: each node of the rest that it is linked with
    // loses every node of the branch from its lists at once, instead of one search of each list
    // per link (a field read by every row of a form has hundreds of readers). Links within the
    // branch go with it: its nodes unpick none of their own (FBranchUnlinked).
    auto listsOf = [](TFormNode* n) {
        return std::array<TCalcLinks*, 9>{
            &n->FParamForCalcProviders, &n->FParamForCalcClients, &n->FParamForCheckProviders,
            &n->FParamForCheckClients,  &n->FValueProviders,      &n->FValueClients,
            &n->FCheckProviders,        &n->FCheckClients,        &n->FEarlyReaders};
    };
    auto unlinkBranch = [&listsOf](TFormNode* ARoot) {
        // Lists kept from one branch to the next, so that a branch that goes allocates nothing;
        // nothing here frees a node or calls out, so no second branch starts meanwhile.
        TUnlinkScratch& lists = UnlinkScratch();
        std::vector<TFormNode*>& linked = lists.linked;
        std::vector<TFormNode*>& partners = lists.partners;
        std::vector<int32_t>& ids = lists.ids;
        std::vector<int32_t>& partnerIds = lists.partnerIds;
        // A branch under a collector of its own (a form, an annex) is linked with the rest only
        // through nodes marked when they were linked across collectors: each such link joins a
        // collector inside the branch and one outside. (A mark only for links that leave the
        // node's form is not enough for an annex: its node that reads its own form is linked
        // outside the annex, not outside the form.) Such a node's ancestors say so
        // (FHoldsLinkedAcross, see NoteLinkedAcross), so the walk enters only the parts of the
        // branch that hold one. Any other branch is looked at whole, as is its root.
        const bool byMarks = ARoot->FHasRegisterChanges && ARoot->FCollector;
        linked.assign(1, ARoot);
        auto walk = [&listsOf, byMarks, ARoot](auto& self, const TFormNode* AParent,
                                               std::vector<TFormNode*>& AOut) -> void {
            for (const auto& c : AParent->FChilds) {
                TFormNode* n = c.get();
                if (!byMarks || n->FLinkedAcross)
                    AOut.push_back(n);
#ifndef NDEBUG
                // A debug build checks the marks: a node left out is linked within the branch,
                // and a marked node lies in a part of the branch the walk enters.
                else
                    for (const TCalcLinks* list : listsOf(n))
                        for (const TFormNode* p : *list)
                            assert(p == ARoot || ARoot->IsMyChild(p));
                assert(!n->FLinkedAcross || AParent->FHoldsLinkedAcross);
                self(self, n, AOut);
#else
                (void)listsOf;
                if (!byMarks || n->FHoldsLinkedAcross)
                    self(self, n, AOut);
#endif
            }
        };
        walk(walk, ARoot, linked);
        // The nodes looked at, and then the nodes of the rest found in their lists, are marked
        // while the links are unpicked: each takes a number no node is given (a tree's numbers
        // count up from 1, and the few nodes numbered outside it start far above these two) and
        // gets its own back afterwards, so an entry is tested by its number and each node of the
        // rest is found once. A node of the rest holds only nodes of the branch that were looked
        // at.
        constexpr int32_t kUnlinking = std::numeric_limits<int32_t>::min();
        constexpr int32_t kPartner = kUnlinking + 1;
        ids.clear();
        for (TFormNode* n : linked) {
            ids.push_back(n->FID);
            n->FID = kUnlinking;
        }
        // A node looked at by its mark is also linked with nodes of its own branch that were not
        // looked at (a form's kind read by hundreds of its rules): they go with it and keep
        // whatever they hold, so they are no partners. Every node of a branch under a collector
        // has that collector above it; no node of the rest has.
        auto inBranch = [ARoot](const TFormNode* p) noexcept {
            for (const TFormNode* c = p->FCollector; c; c = c->FCollector)
                if (c == ARoot)
                    return true;
            return false;
        };
        partners.clear();
        partnerIds.clear();
        for (TFormNode* n : linked)
            for (TCalcLinks* list : listsOf(n)) {
                if (list->empty())
                    continue;
                for (TFormNode* p : *list)
                    if (p->FID != kUnlinking && p->FID != kPartner && // neither marked yet
                        !(byMarks && inBranch(p))) {
                        partners.push_back(p);
                        partnerIds.push_back(p->FID);
                        p->FID = kPartner;
                    }
            }
        auto marked = [](const TFormNode* n) { return n->FID == kUnlinking; };
        for (TFormNode* p : partners)
            for (TCalcLinks* list : listsOf(p))
                if (!list->empty())
                    list->erase(std::remove_if(list->begin(), list->end(), marked), list->end());
        for (size_t i = 0; i < partners.size(); ++i)
            partners[i]->FID = partnerIds[i];
        for (size_t i = 0; i < linked.size(); ++i)
            linked[i]->FID = ids[i];
    };
    auto destroy = [ANode, ctx] {
        ANode->BeforeDestruction();
        // In a tree that goes whole the changed-node queues go with their nodes: a collector's
        // queue is dropped before its nodes go, and they leave no queue one by one. So does the
        // queue of a collector in a branch that goes whole while the tree stays: it holds only
        // nodes below it. The context's queue stays and is told of each node.
        if (ctx->FTreeDestroying || (ctx->FBranchUnlinked && ANode->FHasRegisterChanges))
            ANode->FUpdatedObjectSet.Abandon();
        ANode->FreeChilds();
        delete ANode;
    };
    // The whole tree goes: links between its nodes need not be unpicked one by one, nor its
    // nodes taken out of the context's queue.
    // Its nodes leave the tree shape's serial alone as they go (a serial moved thousands of
    // times over, by an atomic step each, while no rule runs): it moves once, when the last
    // node went. So does a branch that goes whole (below).
    if (!ANode->FParent) {
        ctx->FTreeDestroying = true;
        ctx->FUpdatedObjectSet.Abandon();
        destroy();
        TreeShapeChanged();
        return;
    }
    // A node freed by its parent goes as part of the parent's branch.
    if (ctx->FTreeDestroying || ANode->FParent->FStates.Contains(s_LockFreeChilds))
        return destroy();
    // A node freed by a destructor while a branch whose links were not unpicked among its nodes
    // goes: below a node freeing its children it is part of that branch, and its lists may hold
    // nodes of it that went already.
    const bool outer = ctx->FBranchUnlinked;
    if (outer)
        for (const TFormNode* p = ANode->FParent; p; p = p->FParent)
            if (p->FStates.Contains(s_LockFreeChilds))
                return destroy();
    // Any other node starts a branch of its own. Its nodes that hold the short lock leave
    // the context's list at once, so that none of its nodes searches the list as it goes.
    const bool wholesale = !ANode->FChilds.empty();
    if (wholesale) {
        unlinkBranch(ANode);
        std::erase_if(ctx->FObiektyZKrotkimiBlokadami,
                      [ANode](const TFormNode* n) { return n == ANode || ANode->IsMyChild(n); });
    }
    ctx->FBranchUnlinked = wholesale;
    destroy();
    ctx->FBranchUnlinked = outer;
    // The nodes of a branch that went whole left the tree shape's serial to this step.
    if (wholesale)
        TreeShapeChanged();
}

// One mark serves every branch that goes alone. A node marked the first time tells its
// ancestors, up to the first that knows already (whose own ancestors know too), so that a
// branch that goes walks only the parts holding marked nodes.
void TFormNode::NoteLinkedAcross(TFormNode* A, TFormNode* B) noexcept {
    for (TFormNode* n : {A, B}) {
        if (n->FLinkedAcross)
            continue;
        n->FLinkedAcross = true;
        for (TFormNode* p = n->FParent; p && !p->FHoldsLinkedAcross; p = p->FParent)
            p->FHoldsLinkedAcross = true;
    }
}

TFormNode::TFormNode(TFormNode* AParent, bool AEnabled, std::u16string ACaption) {
    // Most nodes have no caption or a short one: a short text moved is copied, so an empty one
    // is not moved at all.
    if (!ACaption.empty())
        FCaption = std::move(ACaption);
    if (AParent) {
        FGlobalSettings = AParent->FGlobalSettings;
        FParent = AParent;
        FCollector = AParent->FHasRegisterChanges ? AParent : AParent->FCollector;
    } else {
        FOwnedContext = std::make_unique<TGlobalSettings>();
        FOwnedContext->FParent = this;
        FGlobalSettings = FOwnedContext.get();
    }
    FID = FGlobalSettings->GenerateId();
    FStates.Set(s_Enabled, AEnabled);
}

TNodeLifeToken TFormNode::LifeToken() const {
    // The context's parent is the tree's root, the same node for the tree's whole life.
    TFormNode* root = FGlobalSettings->Parent();
    if (!root->FLifeTable)
        root->FLifeTable = std::make_shared<TNodeLifeTable>();
    if (FLifeSlot == 0)
        FLifeSlot = root->FLifeTable->Take() + 1;
    return TNodeLifeToken(root->FLifeTable, FLifeSlot - 1);
}

TFormNode::~TFormNode() {
    // A tree or a branch that goes whole moves the serial once, after its last node
    // (TFormNodeDeleter).
    if (!FGlobalSettings->FTreeDestroying && !FGlobalSettings->FBranchUnlinked)
        TreeShapeChanged();
    FGlobalSettings->FReadLinksStale = true;
    if (FLifeSlot != 0)
        FGlobalSettings->Parent()->FLifeTable->Give(FLifeSlot - 1);
    // Only a node that synchronises is in the registry (SetSynchronization keeps the two
    // together); a branch that goes holds thousands of nodes that never were.
    if (FSynchronization)
        FGlobalSettings->UngegisterSynchro(this);
    if (!FGlobalSettings->FTreeDestroying && !FGlobalSettings->FBranchUnlinked)
        RemoveAllLinks();
    FreeChilds();
    FErrors.reset();
    // The node's own queue is emptied by its destructor (its nodes, all below it, went first).
    if (!FGlobalSettings->FTreeDestroying) {
        // An empty queue holds no node: most nodes go with nothing waiting in their collector's.
        if (TFormNode* r = ChangeRegisteringNode(this);
            r && r != this && !r->FUpdatedObjectSet.Empty())
            r->FUpdatedObjectSet.Remove(this);
        // The context holds a node in its queue, its short-lock list or its synchronising field;
        // most nodes go while all three are empty, and the registry was left above. A branch
        // that goes whole left the short-lock list before its first node went.
        TGlobalSettings* ctx = FGlobalSettings;
        if (ctx->FBranchUnlinked) {
            assert(!ctx->HasShortLockField(this));
            if (!ctx->FUpdatedObjectSet.Empty())
                ctx->FUpdatedObjectSet.Remove(this);
            if (ctx->FSynchroShortLockField == this)
                ctx->FSynchroShortLockField = nullptr;
        } else if (!ctx->FUpdatedObjectSet.Empty() || !ctx->FObiektyZKrotkimiBlokadami.empty() ||
                   ctx->FSynchroShortLockField == this || FSynchronization) {
            ctx->ForgetNode(this);
        }
    } else {
        FGlobalSettings->ForgetNodeOfTree(this);
    }
}

void TFormNode::BeforeDestruction() {
    // A branch that goes whole took its nodes out of the short-lock list before they went.
    assert(!FGlobalSettings->FBranchUnlinked || !FGlobalSettings->HasShortLockField(this));
    if (FGlobalSettings->ShortLockFieldCount() != 0 && !FGlobalSettings->FBranchUnlinked)
        FGlobalSettings->RemoveShortLockField(this);
    if (FGlobalSettings->SynchroShortLockField() == this)
        FGlobalSettings->SetSynchroShortLockField(nullptr);
}

void TFormNode::DrawObjGuid() const {
    FObjGuid = newGuid();
    FObjGuidDrawn = true;
}

void TFormNode::AfterConstruction() {
    // A node made anew has a new identifier: the one drawn at the next ask.
    FObjGuidDrawn = false;
    FAddErrorValueNotEqual = false;
    FAddErrorBadFormat = false;
    FAddErrorOutOfRange = false;
    FStates = TFormulDataStates{s_Enabled, s_ToCalculate, s_IsEmpty};
    FSynchronized = true;
    // Every child made here was made stale by its own construction, its branch wholly, as the
    // last thing it did; unless some node stopped being stale meanwhile, the branch below is
    // stale still and only this node is to be told (a walk would find nothing to do below it,
    // and a node is visited once for each level above it while a tree is built).
    const bool childless = FChilds.empty();
    const uint64_t cleared = FGlobalSettings->FStaleCleared;
    InitializeChilds();
    if (childless && FGlobalSettings->FStaleCleared == cleared)
        NotifyProviderInvalidation(nullptr, true);
    else
        InvalidateBranch();
}

void TFormNode::ReplaceGlobalSettings(std::unique_ptr<TGlobalSettings> AContext) {
    if (!FOwnedContext || !FChilds.empty() || !AContext)
        throw PolishError(u"Kontekst obliczeń można zastąpić tylko w korzeniu, przed utworzeniem "
                          u"węzłów podrzędnych.");
    AContext->FObjID = FOwnedContext->FObjID;
    AContext->FParent = this;
    FOwnedContext = std::move(AContext);
    FGlobalSettings = FOwnedContext.get();
}

// ---- tree ----

TFormNode* TFormNode::AddChild(NodePtr<TFormNode> AItem) {
    if (!AItem)
        return nullptr;
    TFormNode* raw = AItem.get();
    for (const auto& c : FChilds)
        if (c.get() == raw) {
            (void)AItem.release();
            return raw;
        }
    return AdoptChild(std::move(AItem));
}

TFormNode* TFormNode::AdoptChild(NodePtr<TFormNode> AItem) {
    TFormNode* raw = AItem.get();
    // Most nodes with children have two to four: the list makes room for four at the first.
    // The root's list takes no block of the pool its own context holds (the context goes
    // before the list does).
    FChilds.push_back(std::move(AItem), FOwnedContext ? nullptr : &FGlobalSettings->NodePool());
    TreeShapeChanged();
    return raw;
}

void TFormNode::DropChild(TFormNode* AChild) noexcept {
    for (size_t i = FChilds.size(); i-- > 0;)
        if (FChilds[i].get() == AChild) {
            NodePtr<TFormNode> child = std::move(FChilds[i]);
            FChilds.erase(FChilds.begin() + i);
            TreeShapeChanged();
            child.reset();
            return;
        }
}

TFormNode* TFormNode::GetChilds(int32_t Index) const noexcept {
    if (Index < 0 || Index >= ChildCount())
        return nullptr;
    return FChilds[static_cast<size_t>(Index)].get();
}

void TFormNode::FreeChilds() {
    if (FStates.Contains(s_LockFreeChilds))
        return;
    FStates.Include(s_LockFreeChilds);
    while (!FChilds.empty()) {
        NodePtr<TFormNode> c = std::move(FChilds.back());
        FChilds.pop_back();
        c.reset();
    }
    FStates.Exclude(s_LockFreeChilds);
}

std::u16string TFormNode::ClassPath() const {
    std::u16string path(ClassName());
    for (const TFormNode* p = FParent; p; p = p->FParent)
        path = std::u16string(p->ClassName()) + u"." + path;
    return path;
}

bool TFormNode::IsMyChild(const TFormNode* ANode) const noexcept {
    if (!ANode || ANode == this)
        return false;
    for (const TFormNode* p = ANode->FParent; p; p = p->FParent)
        if (p == this)
            return true;
    return false;
}

bool TFormNode::ZawieraObiekt(const TFormNode* AObject) const noexcept {
    return AObject == this || IsMyChild(AObject);
}

bool TFormNode::IsInContextOf(const TFormNode* AObject) const noexcept {
    return AObject && AObject->IsMyChild(this);
}

TFormularz* TFormNode::OwnerForm() const noexcept {
    for (TFormNode* c = FCollector; c; c = c->FCollector)
        if (c->IsFormularz())
            return static_cast<TFormularz*>(c);
    return nullptr;
}

TFormularz* TFormNode::RootForm() const {
    for (TFormNode* c = FCollector; c; c = c->FCollector)
        if (c->FNodeKind == TNodeKind::nkForm)
            return static_cast<TFormularz*>(c);
    throw PolishError(
        u"Nie odnaleziono głównego formularza, prawdopodobnie nie określono FNodeKind "
        u"dla formularza");
}

TFormNode* TFormNode::FindNodeById(int32_t AId) noexcept {
    if (FID == AId)
        return this;
    for (const auto& c : FChilds)
        if (TFormNode* n = c->FindNodeById(AId))
            return n;
    return nullptr;
}

TFormNode* TFormNode::RootNode() noexcept {
    TFormNode* n = this;
    while (n->FParent)
        n = n->FParent;
    return n;
}

void TFormNode::ForEachInBranch(const std::function<void(TFormNode*)>& AFn) {
    AFn(this);
    for (size_t i = 0; i < FChilds.size(); ++i)
        FChilds[i]->ForEachInBranch(AFn);
}

TFormNode* FindSupportingParent(const TFormNode* ANode, const TGUID& AIID) {
    if (!ANode)
        return nullptr;
    for (TFormNode* p = ANode->Parent(); p; p = p->Parent()) {
        void* obj = nullptr;
        if (p->QueryInterface(AIID, &obj) == S_OK) {
            p->_Release();
            return p;
        }
    }
    return nullptr;
}

// ---- state ----

bool TFormNode::Enabled() {
    PrepareRead();
    return FStates.Contains(s_Enabled);
}

bool TFormNode::Required() {
    PrepareRead();
    return FStates.Contains(s_Required);
}

void TFormNode::SetRequired(bool Value) {
    if (InCheckCalculation())
        return;
    const bool changed = Value != FStates.Contains(s_Required);
    RegisterWrite(changed, TWriteKind::wkRequired);
    if (!changed)
        return;
    FStates.Set(s_Required, Value);
    for (size_t i = 0; i < FChilds.size(); ++i)
        FChilds[i]->SetRequired(Value);
}

bool TFormNode::GetEmpty() {
    PrepareRead();
    return !FStates.Contains(s_Enabled) || FStates.Contains(s_IsEmpty);
}

bool TFormNode::GetNull() {
    PrepareRead();
    return true;
}

bool TFormNode::DeepEmpty() {
    if (!Empty())
        return false;
    for (size_t i = 0; i < FChilds.size(); ++i)
        if (!FChilds[i]->DeepEmpty())
            return false;
    return true;
}

bool TFormNode::DeepNull() {
    if (!Null())
        return false;
    for (size_t i = 0; i < FChilds.size(); ++i)
        if (!FChilds[i]->DeepNull())
            return false;
    return true;
}

void TFormNode::SetDeepEmpty(bool Value) {
    for (size_t i = 0; i < FChilds.size(); ++i)
        FChilds[i]->SetDeepEmpty(Value);
    SetEmpty(Value);
}

void TFormNode::SetDeepNull(bool Value) {
    for (size_t i = 0; i < FChilds.size(); ++i)
        FChilds[i]->SetDeepNull(Value);
    SetNull(Value);
}

bool TFormNode::GetInitializing() {
    // The form above answers first, then the set above, wherever each lies in the chain of
    // collectors (asked on every write).
    TFormNode* form = nullptr;
    TFormNode* set = nullptr;
    for (TFormNode* c = FCollector; c && !(form && set); c = c->FCollector) {
        if (!form && c->IsFormularz())
            form = c;
        else if (!set && c->IsFormSet())
            set = c;
    }
    if (form && static_cast<TFormularz*>(form)->GetInitializing())
        return true;
    return set && static_cast<TCustomZestawFormularzy*>(set)->GetInitializing();
}

void TFormNode::SetInitializing(bool Value) {
    FStates.Set(s_Initialization, Value);
}

bool TFormNode::DeepShortLock() const noexcept {
    if (FShortLock)
        return true;
    for (const auto& c : FChilds)
        if (c->DeepShortLock())
            return true;
    return false;
}

bool TFormNode::DeepUserLock() const noexcept {
    if (CalcLockByUser())
        return true;
    for (const auto& c : FChilds)
        if (c->DeepUserLock())
            return true;
    return false;
}

void TFormNode::SetCalcLock(bool Value) {
    FStates.Set(s_CalcLock, Value);
}

void TFormNode::SetCalcLockByUser(bool Value) {
    if (InCheckCalculation())
        return;
    RegisterWrite(Value != FStates.Contains(s_CalcLockByUser), TWriteKind::wkLock);
    FStates.Set(s_CalcLockByUser, Value);
    if (!CalculationRunning() && !SynchroTypes().empty())
        PerformSynchro(nullptr);
}

bool TFormNode::BrakDanychUzytkownika() {
    for (size_t i = 0; i < FChilds.size(); ++i)
        if (!FChilds[i]->BrakDanychUzytkownika())
            return false;
    return true;
}

void TFormNode::SetSynchronization(bool Value) {
    if (Value == FSynchronization)
        return;
    FSynchronization = Value;
    if (Value) {
        FGlobalSettings->RegisterSynchro(this);
        PerformSynchro(nullptr);
    } else {
        FGlobalSettings->UngegisterSynchro(this);
    }
}

// ---- context ----

void TFormNode::SetCalcEnabled(bool Value) {
    if (FGlobalSettings->CalcEnabled == Value)
        return;
    FGlobalSettings->CalcEnabled = Value;
    RootNode()->InvalidateBranch();
}

void TFormNode::SetCheckAllErrors(bool Value) {
    FGlobalSettings->CheckAllErrors = Value;
    // Every node of the tree, node first (a plain walk: a set holds thousands of nodes).
    auto mark = [](auto& self, TFormNode* n) -> void {
        n->SetToCalculate(true);
        for (size_t i = 0; i < n->FChilds.size(); ++i)
            self(self, n->FChilds[i].get());
    };
    mark(mark, RootNode());
}

bool TFormNode::IdentDataMessagesActive() {
    auto* set = IsFormSet() ? static_cast<TCustomZestawFormularzy*>(this)
                            : FindParent<TCustomZestawFormularzy>();
    return set && set->GetKomunikatyDanychIdentyfikacyjnychAktywne();
}

void TFormNode::SetImputValue(const std::u16string& Value) {
    FImputValue = Value;
    if (FGlobalSettings->LoadingData && !CalculationRunning()) {
        FLoadedImputAssigned = true;
        FLoadedImputValue = Value;
    }
}

// ---- messages ----

TErrors& TFormNode::Errors() {
    if (!FErrors)
        FErrors = std::make_unique<TErrors>();
    return *FErrors;
}

void TFormNode::AddErr(std::unique_ptr<TError> AError) {
    if (!AError || FGlobalSettings->Calculation())
        return; // messages exist only as results of the check pass
    TFormNode* T = FGlobalSettings->TopCalculating();
    if (T != this) {
        RegisterAsChanged();
        if (T && !HasLink(FCheckProviders, T)) {
            // Both sides or neither, should memory run out between them.
            T->FCheckClients.push_back(this);
            try {
                FCheckProviders.push_back(T);
            } catch (...) {
                T->FCheckClients.erase(T->FCheckClients.end() - 1);
                throw;
            }
            NoteLinkedPair(this, T);
        }
    }
    AError->NormalizeWeight();
    if (T)
        TCheckRunRecord::NoteMessage(T, this, *AError);
    Errors().Add(std::move(AError));
}

void TFormNode::AddErr(TErrorWeight AWeight, const TUserMsg& AMessage) {
    if (FGlobalSettings->Calculation())
        return;
    AddErr(std::make_unique<TError>(AWeight, AMessage));
}

void TFormNode::AddErr(TErrorWeight AWeight, const TUserMsg& AMessage, const TFormatArgs& AArgs) {
    if (AMessage.Def.empty() || FGlobalSettings->Calculation())
        return;
    AddErr(std::make_unique<TError>(AWeight, std::span<const TFormatArg>(AArgs), AMessage));
}

void TFormNode::AddErrText(TErrorWeight AWeight, std::u16string_view AText) {
    if (AText.empty() || FGlobalSettings->Calculation())
        return;
    AddErr(std::make_unique<TError>(AWeight, TUserMsg{std::u16string(AText), {}}));
}

std::unique_ptr<TError> TFormNode::ValueNotEqualMessage() {
    return std::make_unique<TErrValueNotEqual>(Caption());
}

void TFormNode::CheckErrorsCommon() {
    if (CheckAllErrors() && Required() && Empty()) {
        std::unique_ptr<TError> e = CreateRequiredError();
        if (!e)
            e = std::make_unique<TErrDataRequired>(Caption());
        AddErr(std::move(e));
    } else if (FAddErrorBadFormat) {
        AddErr(errHigh, TUserMsg{u"Niepoprawny format danych.", {}});
    } else if (FAddErrorOutOfRange) {
        AddErr(errHigh, TUserMsg{u"Przekroczenie zakresu ilości znaków.", {}});
    }
    if (!FSynchronized)
        AddErr(errLow, TUserMsg{u"Wartość niezgodna z pozostałymi.", {}});
}

void TFormNode::CheckErrors() {
    CheckErrorsCommon();
}

// ---- links ----

bool TFormNode::HasLink(const TCalcLinks& AList, const TFormNode* ANode) noexcept {
    return std::find(AList.begin(), AList.end(), ANode) != AList.end();
}

void TFormNode::AddLink(TCalcLinks& AList, TFormNode* ANode) {
    if (!HasLink(AList, ANode))
        AList.push_back(ANode);
}

void TFormNode::RemoveLink(TCalcLinks& AList, const TFormNode* ANode) noexcept {
    auto it = std::find(AList.begin(), AList.end(), ANode);
    if (it != AList.end())
        AList.erase(it);
}

void TFormNode::RemoveAllLinks() noexcept {
    for (TFormNode* n : FParamForCalcProviders) {
        RemoveLink(n->FParamForCalcClients, this);
        RemoveLink(n->FEarlyReaders, this);
    }
    for (TFormNode* n : FParamForCalcClients)
        RemoveLink(n->FParamForCalcProviders, this);
    for (TFormNode* n : FParamForCheckProviders)
        RemoveLink(n->FParamForCheckClients, this);
    for (TFormNode* n : FParamForCheckClients)
        RemoveLink(n->FParamForCheckProviders, this);
    for (TFormNode* n : FValueProviders)
        RemoveLink(n->FValueClients, this);
    for (TFormNode* n : FValueClients)
        RemoveLink(n->FValueProviders, this);
    for (TFormNode* n : FCheckProviders)
        RemoveLink(n->FCheckClients, this);
    for (TFormNode* n : FCheckClients)
        RemoveLink(n->FCheckProviders, this);
    FParamForCalcProviders.clear();
    FParamForCalcClients.clear();
    FParamForCheckProviders.clear();
    FParamForCheckClients.clear();
    FValueProviders.clear();
    FValueClients.clear();
    FCheckProviders.clear();
    FCheckClients.clear();
    FEarlyReaders.clear();
}

void TFormNode::MoveReadLinkToWrite(TFormNode* T) {
    RemoveLink(FParamForCalcClients, T);
    RemoveLink(FEarlyReaders, T);
    RemoveLink(T->FParamForCalcProviders, this);
    if (HasLink(FValueProviders, T))
        return;
    FValueProviders.push_back(T);
    try {
        T->FValueClients.push_back(this);
    } catch (...) {
        FValueProviders.erase(FValueProviders.end() - 1);
        throw;
    }
    NoteLinkedPair(this, T);
}

// ---- TCustomObjectList ----

int32_t TCustomObjectList::Add(TFormNode* AObject) {
    if (!AObject)
        throw PolishError(u"precondition: nie wskazano obiektu");
    auto it = std::lower_bound(index_.begin(), index_.end(), AObject->ID(),
                               [](const auto& e, int32_t id) { return e.first < id; });
    if (it != index_.end() && it->first == AObject->ID())
        return -1;
    index_.insert(it, {AObject->ID(), AObject});
    items_.push_back(AObject);
    return Count() - 1;
}

TFormNode* TCustomObjectList::FindId(int32_t AId) const {
    auto it = std::lower_bound(index_.begin(), index_.end(), AId,
                               [](const auto& e, int32_t id) { return e.first < id; });
    return (it != index_.end() && it->first == AId) ? it->second : nullptr;
}

TFormNode* TCustomObjectList::Find(std::u16string_view AIdText) const {
    if (AIdText.empty() || AIdText.size() > 10)
        return nullptr;
    int64_t id = 0;
    for (char16_t c : AIdText) {
        if (c < u'0' || c > u'9')
            return nullptr;
        id = id * 10 + (c - u'0');
    }
    if (id > INT32_MAX)
        return nullptr;
    return FindId(static_cast<int32_t>(id));
}

void TCustomObjectList::Clear() {
    items_.clear();
    index_.clear();
}

TFormNode* TCustomObjectList::GetItems(int32_t Index) const noexcept {
    if (Index < 0 || Index >= Count())
        return nullptr;
    return items_[static_cast<size_t>(Index)];
}

} // namespace vimo
