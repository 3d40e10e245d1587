// A node read while it is itself being calculated hands out the value it had before; when that
// calculation then changes the value, the reader must calculate again, so the result does not
// depend on which node the pass (or the host) reaches first.
#include "test_tree.h"

#include "platform/PolishError.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vimo;
using namespace vimo::test;

namespace {

// Takes the typed input as its own value and, on the way, copies the doubled field into a
// third field: it reads the doubled field before it writes itself.
class TWejscie : public TKwota2 {
    VIMO_CLASS_NAME(TWejscie)
    using TKwota2::TKwota2;
    TKwota2* Wpisane = nullptr;
    TKwota2* Podwojone = nullptr;
    TKwota2* Kopia = nullptr;
    void DoCalculate() override {
        Kopia->SetValue(Podwojone->Value());
        SetValue(Wpisane->Value());
    }
};

// Twice the value of the other field.
class TPodwojone : public TKwota2 {
    VIMO_CLASS_NAME(TPodwojone)
    using TKwota2::TKwota2;
    TKwota2* Zrodlo = nullptr;
    void DoCalculate() override { SetValue(Zrodlo->Value() + Zrodlo->Value()); }
};

class TFormularzKolowy : public TFormularz {
    VIMO_CLASS_NAME(TFormularzKolowy)
    using TFormularz::TFormularz;
    TKwota2* Wpisane = nullptr;
    TWejscie* A = nullptr;
    TPodwojone* B = nullptr;
    TKwota2* Kopia = nullptr;
    void InitializeChilds() override {
        Wpisane = CreateChild<TKwota2>(true, u"Wpisane");
        A = CreateChild<TWejscie>(true, u"A");
        B = CreateChild<TPodwojone>(true, u"B");
        Kopia = CreateChild<TKwota2>(true, u"Kopia");
        A->Wpisane = Wpisane;
        A->Podwojone = B;
        A->Kopia = Kopia;
        B->Zrodlo = A;
    }
};

struct TOrder {
    const char* name;
    std::function<void(TFormularzKolowy&)> reach;
};

TEST(ReadWhileCalculatingTest, ResultDoesNotDependOnWhichNodeIsReachedFirst) {
    const TOrder orders[] = {
        {"A first", [](TFormularzKolowy& f) { f.A->Value(); }},
        {"B first", [](TFormularzKolowy& f) { f.B->Value(); }},
        {"copy first", [](TFormularzKolowy& f) { f.Kopia->Value(); }},
        {"the pass", [](TFormularzKolowy& f) { Drain(f); }},
    };
    for (const TOrder& order : orders) {
        SCOPED_TRACE(order.name);
        auto form = NewRoot<TFormularzKolowy>(true, u"F");
        Drain(*form);
        for (int64_t typed : {10, 25, 0}) {
            SCOPED_TRACE(typed);
            form->Wpisane->SetValue(zl(typed));
            order.reach(*form);
            // Read before any further pass: the first reach alone has to leave them settled.
            EXPECT_TRUE(form->B->Calculated());
            EXPECT_EQ(form->A->Value(), zl(typed));
            EXPECT_EQ(form->B->Value(), zl(2 * typed));
            EXPECT_EQ(form->Kopia->Value(), zl(2 * typed));
            Drain(*form);
            EXPECT_EQ(form->B->Value(), zl(2 * typed));
            EXPECT_EQ(form->Kopia->Value(), zl(2 * typed));
            EXPECT_EQ(form->GetNextModifedObject(), nullptr);
        }
    }
}

// One more than the other field: two of them never agree.
class TWiecej : public TKwota2 {
    VIMO_CLASS_NAME(TWiecej)
    using TKwota2::TKwota2;
    TKwota2* Inne = nullptr;
    void DoCalculate() override { SetValue(Inne->Value() + zl(1)); }
};

TEST(ReadWhileCalculatingTest, FieldsThatNeverAgreeEndInAnErrorAndLeaveTheTreeUsable) {
    auto form = NewRoot<TFormularz>(true, u"F");
    auto* a = NewNode<TWiecej>(form.get());
    auto* b = NewNode<TWiecej>(form.get());
    a->Inne = b;
    b->Inne = a;
    try {
        Drain(*form);
        ADD_FAILURE() << "a calculation that never settles ended quietly";
    } catch (const PolishError& e) {
        EXPECT_NE(e.text().find(u"nie kończy się"), std::u16string::npos);
    }
    EXPECT_TRUE(form->GlobalSettings()->Calculation());
    EXPECT_EQ(form->GlobalSettings()->TopCalculating(), nullptr);
    EXPECT_FALSE(a->Calculating());
    EXPECT_FALSE(b->Calculating());
    // Broken out of the circle by a lock, the pair settles.
    a->SetCalcLockByUser(true);
    a->SetValue(zl(3));
    EXPECT_NO_THROW(Drain(*form));
    EXPECT_EQ(b->Value(), zl(4));
}

} // namespace
