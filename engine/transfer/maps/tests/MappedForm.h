#pragma once

// A transfer form over a real calc form with one field map run on it, as a wrapper does when
// it makes a new form: initial values on, the map registered once.

#include "engine/core/FormStructure.h"
#include "engine/transfer/BitsItem.h"
#include "engine/transfer/CoreBinding.h"
#include "engine/transfer/maps/FormMaps.h"
#include "engine/transfer/tests/TestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vimo::transfer::maps::test {

using transfer::test::TestForm;
using transfer::test::TestSet;

struct MappedForm {
    ComPtr<ICustomDataTransferSet> setRef;
    TestSet* set = nullptr;
    TestForm* form = nullptr;
    ComPtr<IDataTransferForm> formRef;

    explicit MappedForm(TFormularz* calcForm) {
        set = new TestSet();
        setRef = ComPtr<ICustomDataTransferSet>(set);
        // The calc forms belong to the test's own set of forms.
        set->setNoRemoveForms(true);
        form = new TestForm(set, bindForm(calcForm));
        formRef = transfer::test::holdForm(form);
        form->setToInitValues(true);
    }
    void registerWith(const std::function<void(TDataTransferForm&)>& procedure) {
        set->setinitializingValues(true);
        procedure(*form);
        set->setinitializingValues(false);
    }

    TDataTransferItem* item(uint16_t nr) const { return form->findItem(nr); }
    TDataTransferItem* item(std::u16string_view symbol) const { return form->findItem(symbol); }
    // The calc node an item is bound to (null for an item without one).
    const void* nodeOf(TDataTransferItem* i) const {
        auto* bound = dynamic_cast<TDataTransferItemWithPF*>(i);
        return bound ? bound->PF().identity() : nullptr;
    }
    std::vector<std::u16string> subSymbols(TDataTransferItem* i) const {
        std::vector<std::u16string> r;
        for (int32_t k = 0; k < i->subfieldCount(); ++k)
            r.push_back(i->getSubField(k)->Symbol());
        return r;
    }
};

} // namespace vimo::transfer::maps::test
