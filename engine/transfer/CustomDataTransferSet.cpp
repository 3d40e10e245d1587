/*
 * Keeps the list of attached transfer forms in the order they were added, searches it for items,
 * and routes calculated changes to the right form. The list's pointers carry no references;
 * clear() destroys a form only when its count is zero. A sweep starts from the calc set's changed
 * forms, finds the transfer form with the same identity and collects its changed field numbers,
 * going down into nested forms. When a form leaves the set, MakeItemsOfHeldForm runs first, while
 * the parent link still stands, and clearParent cuts it afterwards.
 */
#include "engine/transfer/CustomDataTransferSet.h"

#include "engine/transfer/DataTransferForm.h"
#include "engine/transfer/DataTransferItem.h"
#include "engine/transfer/GlobalAnalyticList.h"
#include "engine/transfer/HeldFormItems.h"

#include "platform/TextCodec.h"

#include <algorithm>

namespace vimo::transfer {

TCustomDataTransferSet::~TCustomDataTransferSet() = default;

void TCustomDataTransferSet::beforeDestruction() noexcept {
    TMainInterfacedObjectWithEvents::beforeDestruction();
    // The forms outlive the set only as detached views; they are not freed here.
    for (TDataTransferForm* form : FForms) {
        MakeItemsOfHeldForm(form);
        form->clearParent();
    }
    FForms.clear();
}

void TCustomDataTransferSet::addChildForm(TDataTransferForm* value) {
    // Erasing first keeps each form in the list once; adding A again to A, B gives B, A.
    std::erase(FForms, value);
    FForms.push_back(value);
}

void TCustomDataTransferSet::removeChildForm(TDataTransferForm* child) {
    MakeItemsOfHeldForm(child);
    std::erase(FForms, child);
    child->clearParent();
}

void TCustomDataTransferSet::removeCalcForm(TDataTransferForm* form) {
    if (CalcForm* calc = form->Form())
        calc->removeFromSet();
}

TDataTransferForm* TCustomDataTransferSet::getForms(int32_t index) const {
    if (index < 0 || index >= formCount())
        return nullptr;
    return FForms[static_cast<size_t>(index)];
}

TDataTransferForm* TCustomDataTransferSet::formOf(IDataTransferForm* form) const {
    for (TDataTransferForm* f : FForms)
        if (form && f->intf() == form)
            return f;
    return nullptr;
}

TDataTransferItem* TCustomDataTransferSet::findItemByItemID(std::u16string_view id) const {
    for (TDataTransferForm* form : FForms)
        if (TDataTransferItem* item = form->FindItemByItemID(id))
            return item;
    return nullptr;
}

TDataTransferItem* TCustomDataTransferSet::findItemByAnalytic(std::u16string_view cn) const {
    for (TDataTransferForm* form : FForms)
        if (TDataTransferItem* item = form->findItemByAnalytic(cn))
            return item;
    return nullptr;
}

std::vector<TDataTransferItem*>
TCustomDataTransferSet::findAllItemsByAnalytic(std::u16string_view cn) const {
    std::vector<TDataTransferItem*> found;
    // At most one item per form, the one its findItemByAnalytic() gives, in list order.
    for (TDataTransferForm* form : FForms)
        if (TDataTransferItem* item = form->findItemByAnalytic(cn))
            found.push_back(item);
    return found;
}

bool TCustomDataTransferSet::findByAnalytic(std::u16string_view cn, std::u16string& fieldSymbol,
                                            std::u16string& formClassName) {
    return TGlobalAnalyticAndSymbolList::instance().FindByAnalytic(cn, fieldSymbol, formClassName);
}

namespace {
TDataTransferForm* formOfCalc(const std::vector<TDataTransferForm*>& forms, const void* calc) {
    // Forms without a calc form are passed over, so callers may use Form() of the result without a
    // null test.
    for (TDataTransferForm* f : forms)
        if (f->Form() && f->Form()->identity() == calc)
            return f;
    return nullptr;
}
} // namespace

void TCustomDataTransferSet::SweepModifiedForms(CalcChangeSource& formSet) {
    // Runs until the source answers None, so changes of forms not in this set are taken and
    // dropped too.
    for (ModifiedObject m = formSet.nextModifiedObject(); m.kind != ModifiedObject::Kind::None;
         m = formSet.nextModifiedObject()) {
        if (m.kind != ModifiedObject::Kind::Form)
            continue;
        if (TDataTransferForm* form = formOfCalc(FForms, m.form))
            CollectCalcChanges(*form->Form(), form);
    }
}

void TCustomDataTransferSet::CollectCalcChanges(CalcChangeSource& calcForm,
                                                TDataTransferForm* form) {
    for (ModifiedObject m = calcForm.nextModifiedObject(); m.kind != ModifiedObject::Kind::None;
         m = calcForm.nextModifiedObject()) {
        if (m.kind == ModifiedObject::Kind::Form) {
            // Forms of the set are tried before the child forms of form, and the test against form
            // itself keeps a form that reports itself from recursing into itself.
            TDataTransferForm* inner = formOfCalc(FForms, m.form);
            if (!inner) {
                std::vector<TDataTransferForm*> children;
                for (int32_t i = 0; i < form->childFormCount(); ++i)
                    children.push_back(form->GetChildForm(i));
                inner = formOfCalc(children, m.form);
            }
            if (inner && inner != form)
                CollectCalcChanges(*inner->Form(), inner);
            continue;
        }
        form->AddCalcNode(m.nodeId);
    }
}

void TCustomDataTransferSet::clear() {
    // Works on a copy because removeChildForm() erases from FForms. Forms whose ParentSet() is
    // another set are neither detached nor destroyed.
    std::vector<TDataTransferForm*> own;
    for (TDataTransferForm* form : FForms)
        if (form->ParentSet() == this)
            own.push_back(form);
    for (auto it = own.rbegin(); it != own.rend(); ++it) {
        TDataTransferForm* form = *it;
        while (form->childFormCount() > 0)
            form->removeChildForm(form->GetChildForm(form->childFormCount() - 1));
        removeChildForm(form);
        // Tested after the detaching: a form with a count above 0 lives on without a parent for
        // whoever still holds it.
        if (!form->IsDestroyed() && form->_RefCount() == 0)
            form->destroy();
    }
}

} // namespace vimo::transfer
