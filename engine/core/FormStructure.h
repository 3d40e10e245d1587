#pragma once

// Structural nodes above the fields: the list node whose items are created at run time
// (TFormulDataList), and the form and annex (TFormularz, TZalacznik) that collect the changes
// of their fields for the host.

#include "engine/core/FormNode.h"
#include "engine/core/KogoDane.h"

namespace vimo {

class TFormulDataList : public TFormNode {
    VIMO_CLASS_NAME(TFormulDataList)
    using TFormNode::TFormNode;

    // The typed add of a concrete list; the base has none (a programming fault to call it).
    virtual TFormNode* AddItem();
    // False for a negative index; frees the item when the index is valid.
    virtual bool RemoveItem(int32_t Index);
    // The list holds ORD-ZU annexes (the filing purpose asks whether a return has one).
    virtual bool JestListaORDZU() const { return false; }

    // Appends an item created with this list as its parent; the list becomes stale.
    TFormNode* AddItem(TFormNode* AItem);
    // Creates an item of class T under the list and appends it.
    template <class T, class... A> T* CreateItem(A&&... args) {
        T* item = CreateChild<T>(std::forward<A>(args)...);
        AddItem(item);
        return item;
    }
    int32_t Count();
    int32_t CountEnabled();
    int32_t ItemIndex(const TFormNode* AItem);
    // Without bringing the list up to date.
    TFormNode* GetItem(int32_t Index) const noexcept;

protected:
    std::vector<TFormNode*> FList;
};

class TFormularz : public TFormNode {
    VIMO_CLASS_NAME(TFormularz)
    explicit TFormularz(TFormNode* AParent, bool AEnabled = true, std::u16string ACaption = {});
    void AfterConstruction() override;

    virtual std::u16string GetVersion() const { return Version; }
    virtual std::u16string Description() { return Caption(); }
    virtual bool IsKorekta() { return false; }
    // Whether the form calculates its field pPole at present; an annex that follows the first
    // annex of its list (PIT/O) answers by its own rules.
    virtual bool CzyWykonacObliczenia(TFormNode* /*pPole*/) { return true; }

    bool GetInitializing() override { return FStates.Contains(s_Initialization); }
    TKogoDane GetKogoForm();
    // 2 when the form or a node of it (not inside another form) has a message heavier than
    // errInfo; else 0.
    int32_t ErrorStatus();

    bool CreatedByTulmer = false;
    std::u16string Version;
    std::u16string UPOData;
};

// Only forms and annexes carry a form's tag, so any other node is answered at once; a form goes
// on to the cast (forms are few classes).
template <> struct node_cast_detail::KindAnswer<TFormularz> {
    static constexpr bool kKnown = true;
    using Root = TFormNode;
    static int answer(const TFormNode* node) noexcept { return node->IsFormularz() ? -1 : 0; }
};

class TZalacznik : public TFormularz {
    VIMO_CLASS_NAME(TZalacznik)
    explicit TZalacznik(TFormNode* AParent, bool AEnabled = true, std::u16string ACaption = {});
    TFormularz* FormularzGlowny() const { return RootForm(); }
};

} // namespace vimo
