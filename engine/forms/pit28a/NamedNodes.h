#pragma once

// The lump-sum forms hold families of positions that differ only by their rate: one row per
// rate, each with the same parts and rules. Such a family is one class whose nodes answer the
// class name of their rate ("TPIT28B_pp1Przych30Polska", "TPIT28B_pp1Przych55Polska", ...),
// given when the node is created; names are kept once per process.

#include "engine/core/FormFieldsNumeric.h"

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace vimo::ryczalt {

// A stable view of the name (kept for the whole process).
inline std::u16string_view NazwaKlasy(std::u16string AName) {
    static std::mutex guard;
    static std::set<std::u16string, std::less<>> names;
    const std::lock_guard lock(guard);
    return *names.insert(std::move(AName)).first;
}

// Name pieces of the rates: the key in class names and the text in captions.
struct Stawka {
    std::u16string_view klucz;
    std::u16string_view tekst;
};
inline constexpr Stawka kStawka20{u"20", u"2,0%"};
inline constexpr Stawka kStawka30{u"30", u"3,0%"};
inline constexpr Stawka kStawka55{u"55", u"5,5%"};
inline constexpr Stawka kStawka85{u"85", u"8,5%"};
inline constexpr Stawka kStawka100{u"100", u"10%"};
inline constexpr Stawka kStawka170{u"170", u"17%"};
inline constexpr Stawka kStawka200{u"200", u"20%"};

// A node of class Base answering the name it was created with.
template <class Base> class TNazwany : public Base {
public:
    template <class... A>
    TNazwany(TFormNode* AParent, std::u16string_view AName, A&&... AArgs)
        : Base(AParent, std::forward<A>(AArgs)...), FName(AName) {}
    std::u16string_view ClassName() const override { return FName; }

private:
    std::u16string_view FName;
};

// The sum of the enabled and filled amounts; empty when none is.
template <class Range> std::optional<Amount> SumaWypelnionych(const Range& AParts) {
    std::optional<Amount> sum;
    for (TPFKwotowe* p : AParts)
        if (p && p->Enabled() && !p->Empty())
            sum = sum.value_or(Amount()) + p->Value();
    return sum;
}
inline std::optional<Amount> SumaWypelnionych(std::initializer_list<TPFKwotowe*> AParts) {
    return SumaWypelnionych<std::initializer_list<TPFKwotowe*>>(AParts);
}

// An amount that is the sum of its child amounts (a row of parts).
class TKwotaSumaCzesci : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override {
        std::optional<Amount> sum;
        for (int32_t i = 0; i < ChildCount(); ++i)
            if (auto* part = dynamic_cast<TPFKwotowe*>(GetChilds(i));
                part && part->Enabled() && !part->Empty())
                sum = sum.value_or(Amount()) + part->Value();
        SetNullableValue(sum);
    }
};

} // namespace vimo::ryczalt
