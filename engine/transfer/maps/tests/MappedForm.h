#pragma once

// A transfer form over a real calc form with one field map run on it, as a wrapper does when
// it makes a new form: initial values on, the map registered once.

#include "engine/core/FormStructure.h"
#include "engine/transfer/BitsItem.h"
#include "engine/transfer/CoreBinding.h"
#include "engine/transfer/maps/FormMaps.h"
#include "engine/transfer/tests/TestObjects.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vimo::transfer::maps::test {

using transfer::test::TestForm;
using transfer::test::TestSet;

inline std::u16string decimal(int n) {
    return utf8ToUtf16(std::to_string(n));
}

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

// A form with its kind's own map registered, every row required to find its field.
struct Mapped : MappedForm {
    explicit Mapped(TFormularz* calcForm) : MappedForm(calcForm) {
        registerWith([&](TDataTransferForm& f) {
            EXPECT_TRUE(RegisterFormItemsOf(*calcForm, f, MissingFields::Fail));
        });
    }
    int32_t place(TDataTransferItem* i) const {
        for (int32_t k = 0; k < form->itemCount(); ++k)
            if (form->getItem(k) == i)
                return k;
        return -1;
    }
    // Symbol, user symbol, path and calc node of every item, in registration order.
    struct Line {
        std::u16string symbol, user, path;
        const void* node;
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> lines() const {
        std::vector<Line> out;
        for (int32_t k = 0; k < form->itemCount(); ++k) {
            TDataTransferItem* i = form->getItem(k);
            out.push_back({i->Symbol(), i->getUserSymbol(), i->getAnalytic(), nodeOf(i)});
        }
        return out;
    }
};

} // namespace vimo::transfer::maps::test
