/*
 * Builds and serves a tree over the calculation forms that keeps only the branches leading to
 * variable fields. CreateVarFieldTree makes the root and calls Update, which finds the form set
 * behind the host's interface and copies its structure into nodes recursively. Nodes and message
 * lists point to calculation nodes they do not own, so they reach them through live(), which gives
 * null once the life token has expired. Writing a value or a lock recalculates at once, but the
 * shape waits for the next Update.
 */
#include "engine/transfer/VarFieldTree.h"

#include "engine/transfer/CoreBinding.h"
#include "engine/transfer/TransferSet.h"

#include "engine/core/FormFields.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/ZestawFormularzy.h"

namespace vimo::transfer {
namespace {

TNodeLifeToken lifeOf(TFormNode* node) {
    return node ? node->LifeToken() : TNodeLifeToken();
}

// An empty value sets nothing, so the result keeps the defaults of a fresh TVarValue. Text is
// copied into a new BSTR and does not depend on v.
TVarValue toVarValue(const TransferValue& v) {
    TVarValue r;
    struct Visitor {
        TVarValue& r;
        void operator()(TransferValue::Empty) const {}
        void operator()(bool b) const {
            r.vt = vt_Bool;
            r.asBool = b ? 1 : 0;
        }
        void operator()(int32_t i) const {
            r.vt = vt_Integer;
            r.asInteger = i;
        }
        void operator()(long double f) const {
            r.vt = vt_Float;
            r.asFloat = f;
        }
        void operator()(TransferValue::Amount a) const {
            r.vt = vt_Currency;
            r.asCurrency = a.scaled;
        }
        void operator()(TransferValue::Date d) const {
            r.vt = vt_Date;
            r.asDate = d.days;
        }
        void operator()(const std::u16string& s) const {
            r.vt = vt_Text;
            r.asText = allocBstr(s);
        }
    };
    std::visit(Visitor{r}, v.v);
    return r;
}

// The value as text, the way each field kind reads its own text form.
std::u16string varText(const TVarValue& v) {
    // The engine's separator replaces variantToText's default comma, because setValue hands this
    // text to a form field. Dates likewise become date text below, not the bare day count
    // variantToText would give.
    const char16_t sep = EngineFormatSettings().DecimalSeparator;
    switch (v.vt) {
    case vt_Bool:
        return variantToText(TransferValue(v.asBool != 0), sep);
    case vt_Integer:
        return variantToText(TransferValue(v.asInteger), sep);
    case vt_Float:
        return variantToText(TransferValue(v.asFloat), sep);
    case vt_Currency:
        return variantToText(TransferValue(TransferValue::Amount{v.asCurrency}), sep);
    case vt_Date:
        return DateToText(v.asDate);
    case vt_Text:
        return std::u16string(bstrView(v.asText));
    default:
        return {};
    }
}

} // namespace

// ---- messages ------------------------------------------------------------------------------

TVarFieldMessages::TVarFieldMessages(TFormNode* node) : FFormNode(node), FLife(lifeOf(node)) {}

TFormNode* TVarFieldMessages::live() const noexcept {
    return FLife.expired() ? nullptr : FFormNode;
}

BSTR TVarFieldMessages::GetItem(int32_t pIdx) {
    return guardExport(BSTR(nullptr), [&]() -> BSTR {
        TFormNode* n = live();
        // Bounds are checked before GetError is called; an index out of range or a node that is
        // gone gives null, just as Count gives 0.
        TError* e = n && pIdx >= 0 && pIdx < n->ErrorCount() ? n->Errors().GetError(pIdx) : nullptr;
        return e ? allocBstr(e->Text()) : nullptr;
    });
}

int32_t TVarFieldMessages::Count() {
    TFormNode* n = live();
    return n ? n->ErrorCount() : 0;
}

void* TVarFieldMessages::findInterface(const TGUID& iid) noexcept {
    if (iid == IID_IInterface || iid == IID_IVarFieldMessages)
        return static_cast<IVarFieldMessages*>(this);
    return nullptr;
}

// ---- nodes ---------------------------------------------------------------------------------

TVarFieldTreeNode::TVarFieldTreeNode(TFormNode* calcNode) {
    if (calcNode)
        build(calcNode);
}

// Pointer and token are set as a pair, so the token speaks for the very node the pointer names.
void TVarFieldTreeNode::setCalcNode(TFormNode* calcNode) {
    FCalcNode = calcNode;
    FLife = lifeOf(calcNode);
}

void TVarFieldTreeNode::build(TFormNode* calcNode) {
    // A root updated again starts over, or every update would append the same branches.
    FChilds.clear();
    setCalcNode(calcNode);
    for (int32_t i = 0; i < calcNode->ChildCount(); ++i) {
        auto* child = new TVarFieldTreeNodeImpl(calcNode->GetChilds(i));
        // Held at once, so a child left out is freed by letting go of it.
        ComPtr<IVarFieldTreeNode> held(static_cast<IVarFieldTreeNode*>(child));
        // Children left out close the gap: if only the third of three calculation children leads
        // to a variable field, it becomes item 0 here, so indexes do not carry over between the
        // two trees.
        if (child->HasVarFields())
            FChilds.push_back(std::move(held));
    }
}

TFormNode* TVarFieldTreeNode::live() const noexcept {
    return FLife.expired() ? nullptr : FCalcNode;
}

void TVarFieldTreeNode::beforeDestruction() noexcept {
    FChilds.clear();
}

// A kept child is proof enough, because build keeps only children that pass this test themselves;
// no deeper search is needed.
bool TVarFieldTreeNode::HasVarFields() {
    return isVarField() || !FChilds.empty();
}

BSTR TVarFieldTreeNode::nazwaKlasy() {
    TFormNode* n = live();
    // A node that is gone is named "nil", while nazwaObiektu answers with empty text.
    return allocBstr(n ? std::u16string(n->ClassName()) : std::u16string(u"nil"));
}

BSTR TVarFieldTreeNode::nazwaObiektu() {
    TFormNode* n = live();
    return allocBstr(n ? n->Caption() : std::u16string());
}

bool TVarFieldTreeNode::isField() {
    return dynamic_cast<TPoleFormularza*>(live()) != nullptr;
}

bool TVarFieldTreeNode::isVarField() {
    auto* f = dynamic_cast<TPoleFormularza*>(live());
    return f && f->ZmiennaFormularza();
}

TVarValue TVarFieldTreeNode::value() {
    auto* f = dynamic_cast<TPoleFormularza*>(live());
    return f ? toVarValue(toTransferValue(f->GetAsVariant())) : TVarValue{};
}

void TVarFieldTreeNode::setValue(const TVarValue* value) {
    auto* f = dynamic_cast<TPoleFormularza*>(live());
    if (!f || !value)
        return;
    // Whatever kind the host sends goes in as text, so the field's own parsing decides; an empty
    // value writes empty text.
    f->SetAsText(varText(*value));
    recalculate();
}

bool TVarFieldTreeNode::locked() {
    TFormNode* n = live();
    return n && n->CalcLockByUser();
}

void TVarFieldTreeNode::setLocked(bool value) {
    TFormNode* n = live();
    if (!n)
        return;
    n->SetCalcLockByUser(value);
    recalculate();
}

// Asks live() again instead of taking the caller's pointer, in case the change just made has
// removed the node.
void TVarFieldTreeNode::recalculate() {
    if (TFormNode* n = live())
        n->GlobalSettings()->PerformCalculations();
}

IVarFieldTreeNode* TVarFieldTreeNode::item(int32_t index) {
    // An index outside the list answers nil rather than failing the host's call.
    if (index < 0 || index >= itemCount())
        return nullptr;
    return referenced(FChilds[static_cast<size_t>(index)].get());
}

// Each call makes a new list with its own pointer and token, so it does not rely on this tree node
// staying alive; for a calculation node that is gone it counts 0 messages.
IVarFieldMessages* TVarFieldTreeNode::usrMessages() {
    return referenced(static_cast<IVarFieldMessages*>(new TVarFieldMessages(live())));
}

int32_t TVarFieldTreeNode::fid() {
    TFormNode* n = live();
    return n ? n->ID() : 0;
}

void* TVarFieldTreeNodeImpl::findInterface(const TGUID& iid) noexcept {
    if (iid == IID_IInterface || iid == IID_IVarFieldTreeNode)
        return static_cast<IVarFieldTreeNode*>(this);
    return nullptr;
}

// ---- the root ------------------------------------------------------------------------------

void TVarFieldTree::Update(IDataTransferSet* pZestaw) {
    guardExportVoid([&] {
        void* impl = nullptr;
        // Only a set made by this engine answers this id, which is what makes the static_cast to
        // TDataTransferSet below valid. A null or foreign set leaves the tree as it was.
        if (!pZestaw || pZestaw->QueryInterface(IID_TDataTransferSetImpl, &impl) != S_OK || !impl)
            return;
        // attach takes over the reference QueryInterface added; a plain copy would add a second
        // one that nobody releases.
        ComPtr<IDataTransferSet> hold =
            ComPtr<IDataTransferSet>::attach(static_cast<IDataTransferSet*>(impl));
        auto* set = static_cast<TDataTransferSet*>(hold.get());
        if (TZestawFormularzy* zestaw = set->Zestaw())
            build(zestaw);
    });
}

void* TVarFieldTree::findInterface(const TGUID& iid) noexcept {
    if (iid == IID_IInterface || iid == IID_IVarFieldTreeNode || iid == IID_IVarFieldTree)
        return static_cast<IVarFieldTree*>(this);
    return nullptr;
}

IVarFieldTree* CreateVarFieldTree(IDataTransferSet* set) {
    auto* tree = new TVarFieldTree();
    // Held before Update, so the tree has an owner throughout; detach then passes that reference
    // to the caller. A null or foreign set yields an empty tree, not null.
    ComPtr<IVarFieldTree> held(static_cast<IVarFieldTree*>(tree));
    tree->Update(set);
    return held.detach();
}

} // namespace vimo::transfer
