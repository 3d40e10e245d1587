/*
 * Keeps the numeric values of form fields in two separate families, one floating-point and one of
 * exact amounts, each with a single stored FValue. Reads and writes go through the virtual
 * GetValue and SetValue, while text, variants and saved data have entry points of their own. The
 * amount subclasses hold no data: they differ in small virtual answers such as the lower limit,
 * rounding step, output format and sign rule.
 */
#pragma once

// Field kinds with decimal values: TPFDouble and TPFProcent (floating-point with a rounding
// precision), TPFKwotowe and the amounts TKwota2, TKwotaC and their non-negative variants
// (exact four-decimal amounts, summed from the sum list when it holds entries).

#include "engine/core/FormFields.h"
#include "engine/core/Rounding.h"

#include <optional>

namespace vimo {

class TPFDouble : public TPoleFormularza {
    VIMO_CLASS_NAME(TPFDouble)
    using TPoleFormularza::TPoleFormularza;
    // Being final, this gives every subclass the same kind, so the kind alone cannot tell a
    // TPFProcent from a plain TPFDouble.
    TFieldKind FieldKind() const noexcept final { return TFieldKind::fkDouble; }

    virtual void SetValue(Extended Value);
    // The limits are those of a finite double even though FValue is Extended: StoredAsVariant
    // narrows to double, and a value within them stays finite there.
    virtual Extended MaxInclusive() const { return 1.7976931348623157e+308L; }
    virtual Extended MinInclusive() const { return -1.7976931348623157e+308L; }
    virtual double Digit() const { return 0.01; }
    // Not const, unlike the one in TPFKwotowe; an override in a subclass must match that or it
    // declares a different function.
    virtual std::u16string OutputFormat();
    virtual TRoundType RoundType() const { return rtNearest; }
    Extended GetValue();
    Extended Value() { return GetValue(); }
    bool CompareValue(Extended V1, Extended V2) const;
    Extended GetNullValue() const noexcept { return 0; }

    void CheckErrors() override;
    bool GetNull() override;
    void SetNull(bool Value) override;
    // Assigns the field directly, bypassing SetValue, and touches no state flag. Zero is also a
    // legitimate value, so FValue alone does not show whether the field is null.
    void ResetToNullValue() override { FValue = 0; }
    void SetAsText(const std::u16string& Value) override;
    TVariant GetAsVariant() override;
    void SetAsVariant(const TVariant& Value) override;

    std::u16string StoredValueText() const override;
    std::u16string SavedValueText() const override;
    void LoadSavedValueText(const std::u16string& AText) override;
    bool IsSavedValueTextValid(const std::u16string& AText) const override;
    TVariant StoredAsVariant() const override { return static_cast<double>(FValue); }

protected:
    Extended Rounded(Extended AValue) const;
    Extended FValue = 0;
};

template <>
struct node_cast_detail::KindAnswer<TPFDouble> : FieldKindAnswer<TFieldKind::fkDouble> {};

class TPFProcent : public TPFDouble {
    VIMO_CLASS_NAME(TPFProcent)
    using TPFDouble::TPFDouble;
    void CheckErrors() override;
};

class TPFKwotowe : public TPoleFormularza {
    VIMO_CLASS_NAME(TPFKwotowe)
    using TPoleFormularza::TPoleFormularza;
    TFieldKind FieldKind() const noexcept final { return TFieldKind::fkKwotowe; }

    virtual Amount GetValue();
    virtual void SetValue(Amount Value);
    virtual Amount MaxInclusive() const { return Amount::fromRaw(INT64_MAX); }
    // INT64_MIN is left out to keep the range symmetric: negating either limit cannot overflow.
    virtual Amount MinInclusive() const { return Amount::fromRaw(-INT64_MAX); }
    virtual double Digit() const { return 0.01; }
    virtual std::u16string OutputFormat() const { return u"0.00"; }
    virtual TRoundType RoundType() const { return rtNearest; }
    // A negative value written by a calculation is stored as 0.
    virtual bool NonNegative() const { return false; }
    Amount Value() { return GetValue(); }
    bool CompareValue(Amount V1, Amount V2) const noexcept { return V1 == V2; }
    Amount GetNullValue() const noexcept { return {}; }
    // The value, or with sum-list entries the sum of those the user gave.
    Amount NoInFormsValue();
    // Nullable arithmetic of the rules: nothing when the field is empty or disabled; writing
    // nothing empties the field.
    std::optional<Amount> NullableValue();
    void SetNullableValue(std::optional<Amount> Value);
    // Reads the field as it stands, without GetValue, so nothing is summed or recalculated on the
    // way.
    Amount StoredValue() const noexcept { return FValue; }

    void ApplySumator() override;
    void CheckErrors() override;
    bool GetNull() override;
    // SetDeepNull calls this after it has done the same for the node's children.
    void SetNull(bool Value) override;
    void ResetToNullValue() override { FValue = {}; }
    void SetAsText(const std::u16string& Value) override;
    TVariant GetAsVariant() override;
    void SetAsVariant(const TVariant& Value) override;
    void SaveValue(pugi::xml_node& pNode) override;
    void LoadFromNode(const pugi::xml_node& pNode, int32_t pOfset) override;
    void CheckLoadFromNode(const pugi::xml_node& pNode, int32_t pOfset) override;

    std::u16string StoredValueText() const override;
    std::u16string SavedValueText() const override;
    void LoadSavedValueText(const std::u16string& AText) override;
    bool IsSavedValueTextValid(const std::u16string& AText) const override;
    bool IsAmountKind() const override { return true; }
    TVariant StoredAsVariant() const override { return FValue; }

protected:
    Amount FValue;
};

template <>
struct node_cast_detail::KindAnswer<TPFKwotowe> : FieldKindAnswer<TFieldKind::fkKwotowe> {};

class TKwota2 : public TPFKwotowe {
    VIMO_CLASS_NAME(TKwota2)
    using TPFKwotowe::TPFKwotowe;
};

// The two overrides belong together: the limit states the lowest permitted value, while the flag
// makes a calculated negative become 0.
class TKwota2Nieujemna : public TKwota2 {
    VIMO_CLASS_NAME(TKwota2Nieujemna)
    using TKwota2::TKwota2;
    Amount MinInclusive() const override { return {}; }
    bool NonNegative() const override { return true; }
};

class TKwota1Nieujemna : public TKwota2 {
    VIMO_CLASS_NAME(TKwota1Nieujemna)
    using TKwota2::TKwota2;
    Amount MinInclusive() const override { return {}; }
    bool NonNegative() const override { return true; }
};

class TKwotaC : public TPFKwotowe {
    VIMO_CLASS_NAME(TKwotaC)
    using TPFKwotowe::TPFKwotowe;
    // Step and format must change together: with a step of 0.01 left in place, the format "0"
    // would hide stored decimals.
    double Digit() const override { return 1; }
    std::u16string OutputFormat() const override { return u"0"; }
};

// Combines the whole-unit step of TKwotaC with a floor of zero: a calculated -3 is stored as 0.
class TKwotaCNieujemna : public TKwotaC {
    VIMO_CLASS_NAME(TKwotaCNieujemna)
    using TKwotaC::TKwotaC;
    Amount MinInclusive() const override { return {}; }
    bool NonNegative() const override { return true; }
};

} // namespace vimo
