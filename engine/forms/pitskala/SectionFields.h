#pragma once

// Field kinds shared by the income sections of the scale returns: typed amounts, composites of a
// domestic and a foreign part, and conversions to the amounts of the rules.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/forms/pitskala/NullableAmount.h"

namespace vimo {

// A plain typed amount of a position (no rule of its own).
#define VIMO_PITSKALA_TYPED(Name, Base)                                                            \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
    };

// Composite of a domestic and a foreign part: a PIT-37 shows the domestic part only (the
// foreign part is ignored), a PIT-36 both; absent when every part counted is absent.
class TKwotaKrajZagr : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    bool ZmiennaFormularza() const override { return true; }

protected:
    TPFKwotowe* FKraj = nullptr;
    TPFKwotowe* FZagr = nullptr;
};

namespace pitskala_nodes {

inline pitskala::KwotaOpt K(TPFKwotowe* AField) {
    if (!AField)
        return std::nullopt;
    auto v = AField->NullableValue();
    if (!v)
        return std::nullopt;
    return v->raw;
}

inline std::optional<Amount> A(pitskala::KwotaOpt AValue) {
    if (!AValue)
        return std::nullopt;
    return Amount::fromRaw(*AValue);
}

// An enabled child section or field of the given caption.
template <class T> T* Child(TFormNode* AParent, std::u16string ACaption = {}) {
    return AParent->CreateChild<T>(true, std::move(ACaption));
}

// A limit of the tax-limits table for 2016, as an amount.
pitskala::Kwota Limit(const TFormNode* ANode, int32_t AKind);
std::u16string LimitText(const TFormNode* ANode, int32_t AKind);

} // namespace pitskala_nodes

} // namespace vimo
