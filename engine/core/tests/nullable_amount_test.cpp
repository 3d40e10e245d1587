// A rule's nullable read of an amount answers "nothing" for an empty or disabled field and the
// value otherwise, in one read that links the rule to the field once in each pass, so that a
// change of the field (a value, emptied, disabled) reaches the rule.
#include "test_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace vimo;
using namespace vimo::test;

namespace {

// Writes the nullable read into two fields: whether it was there, and the value + 1.
class TNullableRegula : public TFormNode {
    VIMO_CLASS_NAME(TNullableRegula)
    TNullableRegula(TFormNode* AParent, TKwota2* ASource, TKwota2* AHas, TKwota2* AValue)
        : TFormNode(AParent), FSource(ASource), FHas(AHas), FValue(AValue) {}
    void DoCalculate() override {
        const std::optional<Amount> v = FSource->NullableValue();
        FHas->SetValue(v ? zl(1) : zl(0));
        FValue->SetNullableValue(v ? std::optional<Amount>(*v + zl(1)) : std::nullopt);
    }

private:
    TKwota2* FSource;
    TKwota2* FHas;
    TKwota2* FValue;
};

class TFormularzNullable : public TFormularz {
    VIMO_CLASS_NAME(TFormularzNullable)
    using TFormularz::TFormularz;
    TKwota2* Zrodlo = nullptr;
    TKwota2* Jest = nullptr;
    TKwota2* Wartosc = nullptr;
    TFormNode* Regula = nullptr;
    void InitializeChilds() override {
        Zrodlo = CreateChild<TKwota2>(true, u"Źródło");
        Jest = CreateChild<TKwota2>(true, u"Jest");
        Wartosc = CreateChild<TKwota2>(true, u"Wartość");
        Regula = CreateChild<TNullableRegula>(Zrodlo, Jest, Wartosc);
    }
};

size_t Count(const TCalcLinks& AList, const TFormNode* ANode) {
    return static_cast<size_t>(std::count(AList.begin(), AList.end(), ANode));
}

TEST(NullableAmount, ReadsNothingForEmptyOrDisabledAndFollowsEveryChange) {
    auto form = NewRoot<TFormularzNullable>();
    Drain(*form);
    struct Step {
        const char* name;
        void (*apply)(TKwota2&);
        std::optional<Amount> expected;
    };
    const Step steps[] = {
        {"new field", [](TKwota2&) {}, std::nullopt},
        {"value typed", [](TKwota2& f) { f.SetValue(zl(5)); }, zl(5)},
        {"zero typed", [](TKwota2& f) { f.SetValue(zl(0)); }, zl(0)},
        {"negative typed", [](TKwota2& f) { f.SetValue(zl(-7)); }, zl(-7)},
        {"emptied", [](TKwota2& f) { f.SetEmpty(true); }, std::nullopt},
        {"typed again", [](TKwota2& f) { f.SetValue(zl(12)); }, zl(12)},
        {"disabled", [](TKwota2& f) { f.SetEnabled(false); }, std::nullopt},
        {"enabled again", [](TKwota2& f) { f.SetEnabled(true); }, zl(12)},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.apply(*form->Zrodlo);
        Drain(*form);
        // The same read outside a calculation, and the reference it must agree with.
        const std::optional<Amount> reference =
            form->Zrodlo->Empty() ? std::nullopt : std::optional<Amount>(form->Zrodlo->Value());
        EXPECT_EQ(form->Zrodlo->NullableValue(), reference);
        EXPECT_EQ(reference, s.expected);
        EXPECT_EQ(form->Jest->Value(), s.expected ? zl(1) : zl(0));
        if (s.expected) {
            EXPECT_EQ(form->Wartosc->NullableValue(), *s.expected + zl(1));
        } else {
            EXPECT_TRUE(form->Wartosc->Empty());
        }
        // One read link in each pass, however many times the rule ran.
        EXPECT_EQ(Count(form->Zrodlo->ParamForCalcClients(), form->Regula), 1u);
        EXPECT_EQ(Count(form->Zrodlo->ParamForCheckClients(), form->Regula), 1u);
    }
}

} // namespace
