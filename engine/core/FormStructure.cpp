/*
 * Keeps lists of nodes that calculations can depend on, and makes forms and annexes collectors of
 * changes that report a status from their messages. Adding or removing an item makes the list
 * stale, which sends back the nodes that read it through its counting and searching methods. FList
 * holds plain pointers in list order while FChilds owns nodes, so a removal has to deal with both.
 */
#include "engine/core/FormStructure.h"

#include "engine/core/NodeCast.h"
#include "engine/core/PersonNodes.h"
#include "engine/core/YearCaptions.h"
#include "platform/PolishError.h"

#include <algorithm>

namespace vimo {

// ---- TFormulDataList ----

TFormNode* TFormulDataList::AddItem() {
    throw PolishError(u"Lista " + std::u16string(ClassName()) +
                      u" nie ma własnej operacji dodawania pozycji.");
}

TFormNode* TFormulDataList::AddItem(TFormNode* AItem) {
    FGlobalSettings->SetShortLockField(nullptr);
    FList.push_back(AItem);
    SetToCalculate(true);
    return AItem;
}

// A negative index changes nothing and gives false. An index past the end removes no item, yet
// still makes the list stale and gives true.
bool TFormulDataList::RemoveItem(int32_t Index) {
    if (Index < 0)
        return false;
    FGlobalSettings->SetShortLockField(nullptr);
    if (Index < static_cast<int32_t>(FList.size())) {
        TFormNode* item = FList[static_cast<size_t>(Index)];
        FList.erase(FList.begin() + Index);
        auto it = std::find_if(FChilds.begin(), FChilds.end(),
                               [item](const NodePtr<TFormNode>& c) { return c.get() == item; });
        if (it != FChilds.end()) {
            // Ownership is moved out first, so the node is destroyed only when neither FList nor
            // FChilds holds it.
            NodePtr<TFormNode> owned = std::move(*it);
            FChilds.erase(it);
            owned.reset();
        }
    }
    SetToCalculate(true);
    return true;
}

int32_t TFormulDataList::Count() {
    // Links the calculating node as a reader and calculates a stale list before its size is taken.
    PrepareRead();
    return static_cast<int32_t>(FList.size());
}

int32_t TFormulDataList::CountEnabled() {
    PrepareRead();
    int32_t n = 0;
    for (TFormNode* item : FList)
        if (item->Enabled())
            ++n;
    return n;
}

int32_t TFormulDataList::ItemIndex(const TFormNode* AItem) {
    PrepareRead();
    for (size_t i = 0; i < FList.size(); ++i)
        if (FList[i] == AItem)
            return static_cast<int32_t>(i);
    return -1;
}

// Makes no read link: a node calling only this is not sent back when the list changes.
TFormNode* TFormulDataList::GetItem(int32_t Index) const noexcept {
    if (Index < 0 || Index >= static_cast<int32_t>(FList.size()))
        return nullptr;
    return FList[static_cast<size_t>(Index)];
}

// ---- TFormularz ----

TFormularz::TFormularz(TFormNode* AParent, bool AEnabled, std::u16string ACaption)
    : TFormNode(AParent, AEnabled, std::move(ACaption)) {
    // Changes of nodes below are now queued here; the form's own change goes to the collector
    // above, if there is one.
    FHasRegisterChanges = true;
    FNodeKind = TNodeKind::nkForm;
    CreatedByTulmer = FGlobalSettings->TulmerControl;
}

TZalacznik::TZalacznik(TFormNode* AParent, bool AEnabled, std::u16string ACaption)
    : TFormularz(AParent, AEnabled, std::move(ACaption)) {
    // Runs after the base constructor and so replaces nkForm.
    FNodeKind = TNodeKind::nkAnnex;
}

void TFormularz::AfterConstruction() {
    // Leaves the whole branch stale; the caption of the year calculates nothing.
    TFormNode::AfterConstruction();
    if (const char16_t* caption = YearFormCaption(ClassName())) {
        SetCaption(caption);
        Version.clear();
    }
}

TKogoDane TFormularz::GetKogoForm() {
    if (auto* f = NodeCast<TCustomFormularzKogoData>(this))
        return f->KogoDane();
    if (auto* a = NodeCast<TCustomZalacznikKogoData>(this))
        return a->KogoDane();
    return kdUndef;
}

namespace {
bool heavyMessageIn(TFormNode* ANode) {
    for (int32_t i = 0; i < ANode->ErrorCount(); ++i)
        if (ANode->Errors().GetError(i)->Weight() > errInfo)
            return true;
    for (int32_t i = 0; i < ANode->ChildCount(); ++i) {
        TFormNode* c = ANode->GetChilds(i);
        if (c->IsFormularz())
            continue; // a form or annex keeps its own status
        if (heavyMessageIn(c))
            return true;
    }
    return false;
}
} // namespace

// With an error only inside a nested annex, the outer form gives 0 and the annex 2.
int32_t TFormularz::ErrorStatus() {
    return heavyMessageIn(this) ? 2 : 0;
}

} // namespace vimo
