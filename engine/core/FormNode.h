#pragma once

// TFormNode: the node of the form tree that every return, annex, section and field derives
// from. It holds the node's state set, its links to the nodes it reads, writes and reports
// on, its messages, and runs the demand-driven calculation and the check of one node.
//
// Building a tree: nodes are created with NewNode<T>(parent, ...) (or CreateChild<T>(...)
// inside InitializeChilds), roots with NewRoot<T>(...). The parent owns its children; the root
// owns the TGlobalSettings context. Every class names itself with VIMO_CLASS_NAME.

#include "engine/core/ChildList.h"
#include "engine/core/GlobalSettings.h"
#include "engine/core/LinkList.h"
#include "engine/core/NodeCast.h"
#include "engine/core/NodeLife.h"
#include "engine/core/NodeMessages.h"
#include "engine/core/Variant.h"
#include "platform/Guid.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace pugi {
class xml_node;
class xml_document;
} // namespace pugi

namespace vimo {

class TFormNode;
class TFormularz;
class TZalacznik;
class TCustomZestawFormularzy;
class TCustomObjectList;

// The class name a node answers (placeholders in messages, saved element names, class paths).
// Put it first in the class body; it leaves the access public.
#define VIMO_CLASS_NAME(Name)                                                                      \
public:                                                                                            \
    static constexpr std::u16string_view StaticClassName = u"" #Name;                              \
    std::u16string_view ClassName() const override {                                               \
        return StaticClassName;                                                                    \
    }

enum class TFormulDataState : uint8_t {
    s_Enabled,
    s_ToCalculate,
    s_Calculating,
    s_ToCheckErrors,
    s_Checking,
    s_CalcLockByUser,
    s_CalcLock,
    s_Required,
    s_IsEmpty,
    s_IsVisibleValue,
    s_LockSetToCalculate,
    s_LockErrorsClear,
    s_LockFreeChilds,
    s_Initialization
};
using enum TFormulDataState;

class TFormulDataStates {
public:
    constexpr TFormulDataStates() = default;
    constexpr TFormulDataStates(std::initializer_list<TFormulDataState> s) {
        for (auto x : s)
            Include(x);
    }
    constexpr bool Contains(TFormulDataState s) const noexcept { return bits_ & bit(s); }
    constexpr void Include(TFormulDataState s) noexcept { bits_ |= bit(s); }
    constexpr void Exclude(TFormulDataState s) noexcept { bits_ &= static_cast<uint16_t>(~bit(s)); }
    constexpr void Set(TFormulDataState s, bool on) noexcept { on ? Include(s) : Exclude(s); }
    constexpr uint16_t Bits() const noexcept { return bits_; }
    friend constexpr bool operator==(TFormulDataStates, TFormulDataStates) = default;

private:
    static constexpr uint16_t bit(TFormulDataState s) {
        return static_cast<uint16_t>(1u << static_cast<unsigned>(s));
    }
    uint16_t bits_ = 0;
};

// OnChange(pSetEmpty, pSetValue).
using TNotifyChangeEvent = std::function<void(bool, const TVariant&)>;

enum class TWriteKind : uint8_t { wkValue, wkLock, wkRequired };

// What a node is for the searches up the tree: only forms, annexes and sets of forms collect
// the changes of their nodes, and the constructors of those classes say which one a node is.
enum class TNodeKind : uint8_t { nkNode, nkForm, nkAnnex, nkFormSet };

class TFormNode : public TMainInterfacedObject {
public:
    static constexpr std::u16string_view StaticClassName = u"TFormNode";
    virtual std::u16string_view ClassName() const { return StaticClassName; }

    // A node under AParent (the factory NewNode hands it to the parent), or a root with its own
    // context when AParent is nullptr.
    explicit TFormNode(TFormNode* AParent, bool AEnabled = true, std::u16string ACaption = {});
    ~TFormNode() override;

    // A node below a root takes its memory from its tree's pool (NewNode passes it); any other
    // comes from the general allocator. Either goes back where it came from.
    struct TNodeMemory {
        TNodePool* Pool;
    };
    static void* operator new(size_t ASize) { return TNodePool::Allocate(nullptr, ASize); }
    static void* operator new(size_t ASize, TNodeMemory AFrom) {
        return TNodePool::Allocate(AFrom.Pool, ASize);
    }
    static void operator delete(void* AObject) noexcept { TNodePool::Release(AObject); }
    static void operator delete(void* AObject, TNodeMemory) noexcept {
        TNodePool::Release(AObject);
    }

    // Runs once the whole object exists (the factories call it): fresh state, InitializeChilds,
    // then the branch is made stale and registered as changed.
    virtual void AfterConstruction();

    // ---- virtual operations, in their documented order ----
    virtual void SetToCalculate(bool Value);
    virtual void InvalidateValueLinks();
    virtual void InvalidateCheckLinks();
    virtual std::u16string GetAsText();
    virtual void SetAsText(const std::u16string& Value);
    virtual void SetCalcLock(bool Value);
    virtual void SetCalcLockByUser(bool Value);
    virtual void SetEnabled(bool Value);
    virtual void Calculate(bool AForce);
    virtual void CalculateStep();
    // The rule of the node.
    virtual void DoCalculate() {}
    virtual void AfterCalculate() {}
    virtual std::unique_ptr<TError> CreateRequiredError() { return nullptr; }
    virtual std::unique_ptr<TError> ValueNotEqualMessage();
    virtual void CheckErrors();
    virtual std::u16string GetCaption() const { return HeldCaption(); }
    virtual bool GetEmpty();
    virtual void SetEmpty(bool Value);
    virtual void ResetToNullValue() {}
    virtual void SetDeepEmpty(bool Value);
    virtual bool GetNull();
    virtual void SetNull(bool Value) {}
    virtual bool GetInitializing();
    virtual void SetInitializing(bool Value);
    virtual TFormNode* AddChild(NodePtr<TFormNode> AItem);
    // Adds a node made for this parent (NewNode): it cannot be a child already.
    TFormNode* AdoptChild(NodePtr<TFormNode> AItem);
    // Takes a child out and frees it: one whose construction failed (memory ran out while it
    // made its own children) goes whole, so no half-made node stays in the tree.
    void DropChild(TFormNode* AChild) noexcept;
    // Rule classes create their children here.
    virtual void InitializeChilds() {}
    virtual TFormNode* GetNextModifedObject();
    virtual void SetSynchronization(bool Value);
    virtual bool Wypelniono() { return !Empty(); }
    virtual bool Niewypelniono() { return Empty(); }
    virtual bool BrakDanychUzytkownika();
    virtual bool ShouldRegisterAsValueProvider(TFormNode* AClient) { return true; }
    virtual void NotifyProviderInvalidation(TFormNode* AProvider, bool ACalculation);
    virtual void AddErr(std::unique_ptr<TError> AError);
    virtual void AppUpdatedObject(TFormNode* AObject);
    virtual void UnregisterModifiedObject(TFormNode* AObject);
    virtual std::u16string GetContextData() { return {}; }
    virtual std::u16string SynchroTypes() { return {}; }
    virtual void PerformSynchro(TFormNode* AObject) {}
    // Saving and loading (XML form of a branch).
    virtual pugi::xml_node CreateNode(pugi::xml_document& pDocument, pugi::xml_node* pNode);
    virtual void SaveValue(pugi::xml_node& pNode);
    virtual void SaveChilds(pugi::xml_document& pDocument, pugi::xml_node& pNode,
                            bool pSaveAttachments);
    virtual void LoadFromNode(const pugi::xml_node& pNode, int32_t pOfset);
    virtual void LoadChilds(const pugi::xml_node& pNode, int32_t pOfset);
    virtual bool SetLoadedValue();
    // Throws PolishError when LoadFromNode(pNode, pOfset) could not load the element completely;
    // changes nothing. Overridden together with LoadFromNode.
    virtual void CheckLoadFromNode(const pugi::xml_node& pNode, int32_t pOfset);
    virtual void CheckLoadChilds(const pugi::xml_node& pNode, int32_t pOfset);
    // Converted (reduced) form used by the conversion of a set.
    virtual void SaveValueConvert(pugi::xml_node& pNode);

    // ---- tree ----
    int32_t ID() const noexcept { return FID; }
    TFormNode* Obj() noexcept { return this; }
    TFormNode* Parent() const noexcept { return FParent; }
    // Set by the constructors of TFormularz, TZalacznik and TCustomZestawFormularzy; never
    // changes afterwards.
    TNodeKind NodeKind() const noexcept { return FNodeKind; }
    // A form or an annex (a TFormularz).
    bool IsFormularz() const noexcept {
        return FNodeKind == TNodeKind::nkForm || FNodeKind == TNodeKind::nkAnnex;
    }
    bool IsFormSet() const noexcept { return FNodeKind == TNodeKind::nkFormSet; }
    // A field (a TPoleFormularza): set by its constructor and cleared by its destructor, so that
    // NodeCast tells fields from other nodes without a cast.
    bool IsPoleFormularza() const noexcept { return FIsField; }
    // The nearest proper ancestor that collects changes (a form, an annex or a set of forms),
    // taken from the parent when the node is made; nullptr above the outermost one. A node
    // keeps its parent for life, so this never goes stale.
    TFormNode* CollectorAbove() const noexcept { return FCollector; }
    int32_t ChildCount() const noexcept { return static_cast<int32_t>(FChilds.size()); }
    TFormNode* GetChilds(int32_t Index) const noexcept;
    void FreeChilds();
    std::u16string ClassPath() const;
    bool IsMyChild(const TFormNode* ANode) const noexcept;
    bool ZawieraObiekt(const TFormNode* AObject) const noexcept;
    bool IsInContextOf(const TFormNode* AObject) const noexcept;
    template <class T> std::u16string GetDescription(int32_t AId) const;
    template <class T> T* FindParent() const noexcept;
    TFormularz* OwnerForm() const noexcept;
    // Throws PolishError when there is no main form above the node.
    TFormularz* RootForm() const;
    TFormNode* RootNode() noexcept;
    // The node with that number in the branch (the node itself included); nullptr when none.
    TFormNode* FindNodeById(int32_t AId) noexcept;
    // Applies AFn to every node of the branch, the node first, depth first.
    void ForEachInBranch(const std::function<void(TFormNode*)>& AFn);

    // Creates a child of class T under this node (inside InitializeChilds or a list's add).
    template <class T, class... A> T* CreateChild(A&&... args);

    // ---- state ----
    TFormulDataStates States() const noexcept { return FStates; }
    bool ToCalculate() const noexcept { return FStates.Contains(s_ToCalculate); }
    bool ToCheckErrors() const noexcept { return FStates.Contains(s_ToCheckErrors); }
    void SetToCheckErrors(bool Value);
    bool Calculating() const noexcept { return FStates.Contains(s_Calculating); }
    bool Calculated() const noexcept { return !ToCalculate() && !Calculating(); }
    bool Checked() const noexcept { return !ToCheckErrors() && !FStates.Contains(s_Checking); }
    bool CalcLock() const noexcept {
        return FStates.Contains(s_CalcLock) || FStates.Contains(s_CalcLockByUser);
    }
    bool CalcLockByUser() const noexcept { return FStates.Contains(s_CalcLockByUser); }
    bool Enabled();
    bool Required();
    void SetRequired(bool Value);
    bool Empty() { return GetEmpty(); }
    bool DeepEmpty();
    bool Null() { return GetNull(); }
    bool DeepNull();
    void SetDeepNull(bool Value);
    bool Initializing() { return GetInitializing(); }
    bool ShortLock() const noexcept { return FShortLock; }
    bool DeepShortLock() const noexcept;
    bool DeepUserLock() const noexcept;
    bool ToRecalculate() const noexcept { return FAddErrorValueNotEqual; }
    bool Synchronization() const noexcept { return FSynchronization; }
    bool Synchronized() const noexcept { return FSynchronized; }
    bool SysObject() const noexcept { return FSysObject; }
    void SetSysObject(bool Value) noexcept { FSysObject = Value; }
    bool HasRegisterChanges() const noexcept { return FHasRegisterChanges; }
    bool BadFormat() const noexcept { return FAddErrorBadFormat; }
    bool OutOfRange() const noexcept { return FAddErrorOutOfRange; }

    // ---- calculation ----
    void CalculateBranch();
    void InvalidateBranch();
    void CalculateValueProviders();
    void CalculateCheckProviders();
    const TCalcLinks& ParamForCalcProviders() const noexcept { return FParamForCalcProviders; }
    const TCalcLinks& ParamForCalcClients() const noexcept { return FParamForCalcClients; }
    const TCalcLinks& ParamForCheckProviders() const noexcept { return FParamForCheckProviders; }
    const TCalcLinks& ParamForCheckClients() const noexcept { return FParamForCheckClients; }
    const TCalcLinks& ValueProviders() const noexcept { return FValueProviders; }
    const TCalcLinks& ValueClients() const noexcept { return FValueClients; }
    const TCalcLinks& CheckProviders() const noexcept { return FCheckProviders; }
    const TCalcLinks& CheckClients() const noexcept { return FCheckClients; }

    // ---- context ----
    TGlobalSettings* GlobalSettings() const noexcept { return FGlobalSettings; }
    bool CalcEnabled() const noexcept { return FGlobalSettings->CalcEnabled; }
    void SetCalcEnabled(bool Value);
    bool AutoClearShortLock() const noexcept { return FGlobalSettings->AutoClearShortLock; }
    void SetAutoClearShortLock(bool Value) noexcept { FGlobalSettings->AutoClearShortLock = Value; }
    bool CheckAllErrors() const noexcept { return FGlobalSettings->CheckAllErrors; }
    // Stores the flag and makes every node of the tree stale.
    void SetCheckAllErrors(bool Value);
    bool SynchronizationEnabled() const noexcept {
        return FGlobalSettings->SynchronizationEnabled();
    }
    void SetSynchronizationEnabled(bool Value) {
        FGlobalSettings->SetSynchronizationEnabled(Value);
    }
    bool IdentDataMessagesActive();
    void ClearLogs() { FGlobalSettings->ClearLogs(); }
    // Replaces the base context by a derived one (the year's context); only a root, only in its
    // constructor, before any child exists.
    void ReplaceGlobalSettings(std::unique_ptr<TGlobalSettings> AContext);

    // ---- messages ----
    void AddErr(TErrorWeight AWeight, const TUserMsg& AMessage);
    // Adds nothing when AMessage.Def is empty.
    void AddErr(TErrorWeight AWeight, const TUserMsg& AMessage, const TFormatArgs& AArgs);
    // A message given by its text alone (no wizard-view text).
    void AddErrText(TErrorWeight AWeight, std::u16string_view AText);
    TErrors& Errors();
    int32_t ErrorCount() const noexcept { return FErrors ? FErrors->Count() : 0; }

    // ---- other properties ----
    std::u16string Caption() const { return GetCaption(); }
    // The caption SetCaption or ShareCaption gave last (the constructor's before either),
    // without the class's own caption logic or a copy.
    const std::u16string& HeldCaption() const noexcept {
        return FSharedCaption ? *FSharedCaption : FCaption;
    }
    void SetCaption(std::u16string Value) {
        FSharedCaption = nullptr;
        FCaption = std::move(Value);
    }
    // A caption that every form of a kind gives the node at its place, built once and kept by
    // the process (a static table of the kind's captions): the node holds it without a copy.
    // AText must outlive every node it is given to.
    void ShareCaption(const std::u16string& AText) noexcept {
        FCaption.clear();
        FSharedCaption = &AText;
    }
    const std::u16string& ImputValue() const noexcept { return FImputValue; }
    void SetImputValue(const std::u16string& Value);
    // Drawn when first asked: most nodes are never asked.
    const TGUID& ObjGuid() const {
        if (!FObjGuidDrawn)
            DrawObjGuid();
        return FObjGuid;
    }
    // Expires when the node goes: views held outside the tree (the data-transfer items of a
    // host) test it before they reach the node. Asking allocates nothing but, once per tree,
    // the root's table of slots.
    TNodeLifeToken LifeToken() const;
    int32_t LastError() const noexcept { return FLastError; }
    const std::u16string& LastErrorMessage() const noexcept { return FLastErrorMessage; }
    // OnChange: declared with the members below.

    // ---- change registration (the data-transfer layer drains it) ----
    // The change-registering node that collects this node's changes on behalf of ASender.
    TFormNode* ChangeRegisteringNode(const TFormNode* ASender) noexcept;
    // Registers the node as changed with its change-registering node.
    void RegisterAsChanged();
    std::vector<TFormNode*> UpdatedObjectSet() const { return FUpdatedObjectSet.ToVector(); }

    // ---- text form and loaded values ----
    std::u16string AsText() { return GetAsText(); }
    void ClearLoadedValue();
    void ClearLoadedValueBranch();
    void SetLoadedValueBranch();

    // ---- saving and loading ----
    void SaveToNode(pugi::xml_document& pDocument, pugi::xml_node* pNode, bool pSaveAttachments);
    void SaveToNodeConvert(pugi::xml_document& pDocument, pugi::xml_node* pNode,
                           bool pSaveAttachments);
    void SaveChildsConvert(pugi::xml_document& pDocument, pugi::xml_node& pNode,
                           bool pSaveAttachments);
    void SaveToFile(const std::string& pFileName);
    // All or nothing: checks the whole element first and throws PolishError (the branch left
    // as it was) when any part of it cannot be loaded.
    void LoadBranchFromNode(const pugi::xml_node& pNode, int32_t pOfset);

    // ---- write protocol (used by the field kinds) ----
    // True while some node is being calculated or checked.
    bool CalculationRunning() const noexcept {
        return FGlobalSettings->TopCalculating() != nullptr;
    }
    // True while a check pass calculation runs: no write may happen.
    bool InCheckCalculation() const noexcept {
        return CalculationRunning() && !FGlobalSettings->Calculation();
    }
    // Brings the node up to date before one of its values is read (links the reader).
    void PrepareRead();
    void RegisterWrite(bool AChanged, TWriteKind AKind);

protected:
    friend class TGlobalSettings;
    friend struct TFormNodeDeleter;

    void SetLastError(int32_t ACode, std::u16string AMessage) {
        FLastError = ACode;
        FLastErrorMessage = std::move(AMessage);
    }
    void SetHasRegisterChanges(bool Value) noexcept { FHasRegisterChanges = Value; }
    // Outside a calculation with no write in progress: the node takes the short lock and
    // becomes the synchronisation short-lock field.
    void TakeShortLockOnOutsideWrite();
    void ClearMessageFlags() noexcept {
        FAddErrorBadFormat = false;
        FAddErrorOutOfRange = false;
    }
    // For a field: its sum list holds an entry given by the user (such a field takes writes
    // through its locks).
    virtual bool HasUserSumatorItems() const { return false; }
    // True while a write is not the user's own (a sum list dropping its computed entries): such
    // a write takes no short lock.
    virtual bool SuppressShortLock() const { return false; }
    // True while a write belongs to no node being calculated (a field made stale dropping its
    // computed entries): it links the field to no writer.
    virtual bool WriteOfNoNode() const { return false; }
    void CollectBranch(TCustomObjectList& AList);
    virtual void BeforeDestruction();
    // The AsText texts of the children, the non-empty ones joined by "\r\n".
    std::u16string ChildsAsText();
    // Opens the visited-node list of an AsText call (the outermost call owns it).
    class TAsTextScope {
    public:
        explicit TAsTextScope(TFormNode& ANode);
        ~TAsTextScope();
        TAsTextScope(const TAsTextScope&) = delete;
        TAsTextScope& operator=(const TAsTextScope&) = delete;
        // False when the node was written already in this call.
        bool FirstVisit() const noexcept { return first_; }

    private:
        TGlobalSettings* ctx_;
        std::unique_ptr<TCustomObjectList> own_;
        bool first_ = true;
    };

    // The members are laid out by use. The first two cache lines hold what every walk of the
    // tree reads (the drain, the invalidation, the release, the casts): a tree of a few
    // thousand nodes does not fit the core's nearer caches, and a walk pays for each line of a
    // node it touches. The link lists follow; what only some nodes or some operations use
    // (texts, loaded values, a collector's queue, the root's context) comes last.
private:
    int32_t FID = 0;

protected:
    TFormNode* FParent = nullptr;
    TGlobalSettings* FGlobalSettings = nullptr;

private:
    // The nearest proper ancestor that collects changes (CollectorAbove).
    TFormNode* FCollector = nullptr;

protected:
    TFormulDataStates FStates;
    bool FShortLock = false;
    // Only the constructors of the classes it names set it (friends below), so a node of a
    // form kind is that class and may be cast statically.
    TNodeKind FNodeKind = TNodeKind::nkNode;
    bool FAddErrorValueNotEqual = false;
    bool FAddErrorBadFormat = false;
    bool FAddErrorOutOfRange = false;
    bool FHasRegisterChanges = false;
    bool FSynchronized = true;
    bool FSysObject = false;
    bool FSynchronization = false;
    // Set when the node is linked with a node collected by another collector (an annex of its
    // form, the set, a partner form): a form or an annex that goes alone unpicks only such nodes'
    // links. FHoldsLinkedAcross is set on every ancestor of such a node, so that the walk of a
    // branch that goes enters only the parts holding one.
    bool FLinkedAcross = false;
    bool FHoldsLinkedAcross = false;

private:
    bool FIsField = false;
    uint8_t FClassTraits = 0;

protected:
    std::unique_ptr<TErrors> FErrors;

private:
    // The node's place in its collector's and its context's changed-node queues.
    TNodeQueueMarks FQueueMarks;

protected:
    // From the tree's pool (the root's from the general allocator: see TChildList).
    TChildList FChilds;

private:
    // Readers that took the node's value while it was being calculated (a cycle of reads hands
    // out the value from before the calculation); emptied when its calculation ends.
    TCalcLinks FEarlyReaders;

protected:
    TCalcLinks FParamForCalcProviders, FParamForCalcClients;
    TCalcLinks FParamForCheckProviders, FParamForCheckClients;
    TCalcLinks FValueProviders, FValueClients;
    TCalcLinks FCheckProviders, FCheckClients;

public:
    TNotifyChangeEvent OnChange;

private:
    // Set by ShareCaption: the caption then, instead of FCaption.
    const std::u16string* FSharedCaption = nullptr;

protected:
    std::u16string FCaption;
    std::u16string FImputValue;
    std::u16string FLoadedImputValue;
    std::u16string FLoadedTextValue;
    std::u16string FLastErrorMessage;
    mutable TGUID FObjGuid;
    int32_t FLastError = 0;
    // The node's slot in its root's table of token slots plus one (0: never asked).
    mutable uint32_t FLifeSlot = 0;
    mutable bool FObjGuidDrawn = false;
    bool FLoadedImputAssigned = false;
    bool FLoadedVarAssigned = false;
    bool FLoadedEmptyAssigned = false;
    bool FLoadedEmpty = false;
    bool FLoadedTextVarAssigned = false;
    // While the closing of a loading keeps who last set each value as loaded, the last write
    // into this field was a calculation's (a field's own bookkeeping; see SetLoadedValue).
    bool FLoadedLastWriteCalculated = false;
    TNodeQueue FUpdatedObjectSet{TNodeQueue::kCollectorMark};

private:
    std::unique_ptr<TGlobalSettings> FOwnedContext;
    // The root's table of the tree's token slots (made when a token is first asked).
    mutable std::shared_ptr<TNodeLifeTable> FLifeTable;

private:
    friend class TFormularz;
    friend class TZalacznik;
    friend class TPoleFormularza;
    friend class TCustomZestawFormularzy;
    friend class TNodeQueue;
    template <class T, class... A> friend T* NewNode(TFormNode* AParent, A&&... args);
    template <class T, class... A> friend NodePtr<T> NewRoot(A&&... args);

    void CheckErrorsCommon();
    void DrawObjGuid() const;
    void AddLink(TCalcLinks& AList, TFormNode* ANode);
    static bool HasLink(const TCalcLinks& AList, const TFormNode* ANode) noexcept;
    static void RemoveLink(TCalcLinks& AList, const TFormNode* ANode) noexcept;
    void RemoveAllLinks() noexcept;
    void MoveReadLinkToWrite(TFormNode* T);
    // Notes a new link between A and B (every place that links a pair calls it).
    static void NoteLinkedPair(TFormNode* A, TFormNode* B) noexcept {
        if (A->FCollector != B->FCollector)
            NoteLinkedAcross(A, B);
    }
    static void NoteLinkedAcross(TFormNode* A, TFormNode* B) noexcept;
    // A changed write while the node calculates: readers that took its value meanwhile hold a
    // value it no longer has, so they calculate again.
    void InvalidateEarlyReaders();

    // The node's class calculates nothing of its own: Calculate, CalculateStep, DoCalculate and
    // AfterCalculate are this class's (NewNode and NewRoot set it from the class made).
    static constexpr uint8_t kPlainCalculation = 1;
};

namespace node_class_detail {
// A class that takes every step of a node's calculation from TFormNode (an input field, a plain
// section): its own calculation only brings its writers up to date. An override the factory
// cannot see (not public) counts as one of its own.
template <class T>
concept KeepsBaseCalculation = requires {
    requires std::is_same_v<decltype(&T::Calculate), void (TFormNode::*)(bool)>;
    requires std::is_same_v<decltype(&T::CalculateStep), void (TFormNode::*)()>;
    requires std::is_same_v<decltype(&T::DoCalculate), void (TFormNode::*)()>;
    requires std::is_same_v<decltype(&T::AfterCalculate), void (TFormNode::*)()>;
};
} // namespace node_class_detail

// Creates a node under AParent (which owns it) and completes its construction.
template <class T, class... A> T* NewNode(TFormNode* AParent, A&&... args) {
    NodePtr<T> p(new (TFormNode::TNodeMemory{&AParent->GlobalSettings()->NodePool()})
                     T(AParent, std::forward<A>(args)...));
    T* raw = p.get();
    if constexpr (node_class_detail::KeepsBaseCalculation<T>)
        static_cast<TFormNode*>(raw)->FClassTraits |= TFormNode::kPlainCalculation;
    AParent->AdoptChild(NodePtr<TFormNode>(p.release()));
    try {
        raw->AfterConstruction();
    } catch (...) {
        AParent->DropChild(raw);
        throw;
    }
    return raw;
}

// Creates the root of a new tree (with its context).
template <class T, class... A> NodePtr<T> NewRoot(A&&... args) {
    NodePtr<T> p(new T(nullptr, std::forward<A>(args)...));
    if constexpr (node_class_detail::KeepsBaseCalculation<T>)
        static_cast<TFormNode*>(p.get())->FClassTraits |= TFormNode::kPlainCalculation;
    p->AfterConstruction();
    return p;
}

template <class T, class... A> T* TFormNode::CreateChild(A&&... args) {
    return NewNode<T>(this, std::forward<A>(args)...);
}

// A form or set class is only ever one of the collectors above the node, so only they are
// cast; any other class is asked of every level. The casts are answered as by NodeCast.
template <class T> T* TFormNode::FindParent() const noexcept {
    using C = std::remove_cv_t<T>;
    if constexpr (std::is_base_of_v<TFormularz, C> ||
                  std::is_base_of_v<TCustomZestawFormularzy, C>) {
        for (TFormNode* p = FCollector; p; p = p->FCollector)
            if (auto* t = NodeCast<T>(p))
                return t;
    } else {
        for (TFormNode* p = FParent; p; p = p->FParent)
            if (auto* t = NodeCast<T>(p))
                return t;
    }
    return nullptr;
}

template <class T> std::u16string TFormNode::GetDescription(int32_t AId) const {
    for (const auto& c : FChilds) {
        if (c->ID() == AId && dynamic_cast<const T*>(c.get()))
            return c->Caption();
        auto d = c->GetDescription<T>(AId);
        if (!d.empty())
            return d;
    }
    return {};
}

// The nearest proper ancestor of ANode that implements the interface AIID; nullptr when none.
TFormNode* FindSupportingParent(const TFormNode* ANode, const TGUID& AIID);

// Nodes in insertion order with an index by node number; a number is held once.
class TCustomObjectList : public TMainInterfacedObject {
public:
    // -1 when a node with that number is held already.
    int32_t Add(TFormNode* AObject);
    TFormNode* Find(std::u16string_view AIdText) const;
    TFormNode* FindId(int32_t AId) const;
    int32_t Count() const noexcept { return static_cast<int32_t>(items_.size()); }
    void Clear();
    TFormNode* GetItems(int32_t Index) const noexcept;

private:
    std::vector<TFormNode*> items_;
    std::vector<std::pair<int32_t, TFormNode*>> index_; // sorted by number
};

} // namespace vimo
