/*
 * Supplies the concrete form and set that the transfer layer's abstract classes need, plus small
 * helpers for reference-counted pointers and strings. TestSet::calculate links the calculation
 * tree to the forms: it runs the test's callback, takes the ids the tree queued, finds the items
 * that carry them and adds those to each form's list of calculated items.
 */
#pragma once

// A transfer form and a set for the tests, as the year's wrappers and set would make them.

#include "FakeCalc.h"

#include "engine/transfer/FormFace.h"
#include "engine/transfer/TypedItems.h"

#include "platform/TextCodec.h"

#include <functional>

namespace vimo::transfer::test {

class TestForm final : public TDataTransferForm, public FormFace<IDataTransferForm, TestForm> {
public:
    TestForm(TCustomDataTransferSet* set, std::unique_ptr<CalcForm> form, int32_t index = 0)
        : TDataTransferForm(set, std::move(form), index) {}
    TestForm(TDataTransferForm* parent, std::unique_ptr<CalcForm> form, int32_t index = 0)
        : TDataTransferForm(parent, std::move(form), index) {}

    std::u16string className() const override { return u"TTestForm"; }
    void* findInterface(const TGUID& iid) noexcept override {
        // The cast picks the interface's own subobject. With several bases, turning this straight
        // into void* could give another address, and the caller would use the wrong method table.
        if (iid == IID_IInterface || iid == IID_IDataTransferForm)
            return static_cast<IDataTransferForm*>(this);
        return TDataTransferForm::findInterface(iid);
    }
};

class TestSet final : public TCustomDataTransferSet,
                      public SetFace<ICustomDataTransferSet, TestSet> {
public:
    // Without a tree, calculate still counts and runs the callback but has nothing to sweep. The
    // tree is borrowed and must outlive the set.
    explicit TestSet(fake::Tree* tree = nullptr) : tree_(tree) {}

    // The engine's calculation pass, then the sweep of what it changed.
    std::function<void()> onCalculate;
    bool loading = false;
    int calculations = 0;

    bool getCalcEnabled() override { return calcEnabled_; }
    void setCalcEnabled(bool v) override { calcEnabled_ = v; }
    void calculate() override {
        ++calculations;
        // The callback comes before the sweep so that its results are reported in this pass, not
        // the next one.
        if (onCalculate)
            onCalculate();
        if (!tree_)
            return;
        // Also picks up values computed outside the callback since the last pass. The list is
        // detached first, so anything queued during the loop waits for the next call.
        for (int32_t id : tree_->takeChanged()) {
            const std::u16string key = utf8ToUtf16(std::to_string(id));
            // Ids are matched as decimal text in every form, without stopping at the first match.
            for (int32_t i = 0; i < formCount(); ++i)
                if (TDataTransferItem* item = getForms(i)->FindItemByItemID(key))
                    getForms(i)->AddCalcItem(item);
        }
    }
    bool getLoadingData() override { return loading; }
    bool getCheckAllErrors() override { return checkAll_; }
    void setCheckAllErrors(bool v) override { checkAll_ = v; }
    int32_t errorCount() override { return 0; }
    IDataTransferError* getError(int32_t) override { return nullptr; }
    void removeForm(TDataTransferForm* form, bool) override { removeChildForm(form); }
    void removeFormWithoutDataTransfer() override {}
    void clearSet() override { clear(); }

    void* findInterface(const TGUID& iid) noexcept override {
        if (iid == IID_IInterface || iid == IID_ICustomDataTransferSet)
            return static_cast<ICustomDataTransferSet*>(this);
        return TCustomDataTransferSet::findInterface(iid);
    }

private:
    fake::Tree* tree_;
    bool calcEnabled_ = true;
    bool checkAll_ = false;
};

template <class T> ComPtr<T> hold(T* p) {
    return ComPtr<T>(p);
}

inline ComPtr<IDataTransferForm> holdForm(TDataTransferForm* f) {
    return ComPtr(f->intf());
}
inline ComPtr<IDataTransferItem> holdItem(TDataTransferItem* i) {
    return ComPtr(i->intf());
}

inline std::u16string str(BSTR b) {
    return BstrHolder(b).str();
}

// A caller-owned BSTR argument for the length of one call.
struct Arg {
    explicit Arg(std::u16string_view s) : h(s) {}
    operator const char16_t*() const { return h.get(); }
    BstrHolder h;
};

} // namespace vimo::transfer::test
