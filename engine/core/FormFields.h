#pragma once

// TPoleFormularza: the base of every field (a leaf node holding a value): who set the value
// last, the result/initial/exclude flags, the sum list, the person of the field, the write
// protocol shared by the field kinds and their common checks. The kinds are in
// FormFieldsBasic.h (yes/no, choice, text, whole number, date) and FormFieldsNumeric.h
// (decimal, percentage, amounts).

#include "engine/core/FormNode.h"
#include "engine/core/KogoDane.h"

#include <functional>
#include <memory>

namespace vimo {

class TSumator;
class TSumatorItem;

enum class TEnumLastUpdateBy : uint8_t { lubUndefined, lubExternal, lubCalculations };
using enum TEnumLastUpdateBy;

using TNotifyEvent = std::function<void(TFormNode*)>;

// The field kinds a rule asks a field about most (FieldKind()); fkOther for any other field.
enum class TFieldKind : uint8_t {
    fkOther,
    fkLogiczne,
    fkEnum,
    fkTekst,
    fkNumeryczne,
    fkData,
    fkDouble,
    fkKwotowe
};

class TPoleFormularza : public TFormNode {
    VIMO_CLASS_NAME(TPoleFormularza)

    explicit TPoleFormularza(TFormNode* AParent, bool AEnabled = true,
                             std::u16string ACaption = {});
    ~TPoleFormularza() override;
    void AfterConstruction() override;

    // ---- virtual operations added, in their documented order ----
    virtual void SetIsResultField(bool Value);
    virtual bool GetIsResultField() const { return FIsResultField; }
    virtual void SetLastUpdateBy(TEnumLastUpdateBy Value);
    virtual TEnumLastUpdateBy GetLastUpdateBy() const { return FLastUpdateBy; }
    virtual void SetIsInitialValue(bool Value);
    virtual void SetIsExcludeValue(bool Value);
    virtual bool HasValueNotEqualError();
    virtual TVariant GetAsVariant() = 0;
    virtual void SetAsVariant(const TVariant& Value) = 0;
    virtual void ApplySumator() {}
    virtual bool IsEnum() const { return false; }
    // Which of the kinds the field is (each kind answers for its own classes).
    virtual TFieldKind FieldKind() const noexcept { return TFieldKind::fkOther; }
    // Adds a computed entry to the sum list; only in the calculation pass (else nullptr).
    virtual TSumatorItem* SumatorAdd(const TVariant& pValue, const std::u16string& pDescription,
                                     bool pCalculated = true);
    virtual bool ZmiennaFormularza() const { return false; }
    virtual void SetInitialValueAndSetLastUpdateToUndef();

    // ---- overrides ----
    void SetToCalculate(bool Value) override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;
    void CheckErrors() override;
    bool GetEmpty() override;
    void SetEmpty(bool Value) override;
    bool BrakDanychUzytkownika() override;
    void PerformSynchro(TFormNode* AObject) override;
    std::u16string GetAsText() override;
    void SaveValue(pugi::xml_node& pNode) override;
    void SaveValueConvert(pugi::xml_node& pNode) override;
    void LoadFromNode(const pugi::xml_node& pNode, int32_t pOfset) override;
    void CheckLoadFromNode(const pugi::xml_node& pNode, int32_t pOfset) override;
    bool SetLoadedValue() override;
    bool HasUserSumatorItems() const override;
    bool SuppressShortLock() const override;
    bool WriteOfNoNode() const override;

    // ---- properties ----
    bool IsResultField() const { return GetIsResultField(); }
    TEnumLastUpdateBy LastUpdateBy() const { return GetLastUpdateBy(); }
    bool IsInitialValue() const noexcept { return FIsInitialValue; }
    bool IsExcludeValue() const noexcept { return FIsExcludeValue; }
    const std::u16string& VisibleValue() const noexcept { return FVisibleValue; }
    void SetVisibleValue(std::u16string Value);
    bool IsVisibleValue() const noexcept { return FStates.Contains(s_IsVisibleValue); }
    TNotifyEvent OnSetValue;
    // Made when first asked: most fields never hold a sum list.
    TSumator& Sumator() const;
    std::u16string Note;
    TKogoDane KogoDane() const;
    TVariant AsVariant() { return GetAsVariant(); }
    // The stored value counts as written (not empty) without a write: a new node taking the
    // marks a calculation left on its like in a tree built the same way.
    void HoldStoredValue() noexcept { FStates.Exclude(s_IsEmpty); }

    // ---- operations ----
    void AddInfo(const TUserMsg& AMessage);
    void AddInfo(const TUserMsg& AMessage, const TFormatArgs& AArgs);
    // "<poz_" + class name + "_id" + ID + ">": stands for the printed position number.
    std::u16string NumerPola() const;
    // Drops the short lock and the format flags; the field takes its computed value again.
    void ResetValue();
    bool EmptyForTulmer();

    // ---- hooks of the kinds (text and saved forms of the stored value) ----
    // The stored value as text for AsText.
    virtual std::u16string StoredValueText() const = 0;
    // The "value" attribute of the saved form; empty optional: no attribute.
    virtual std::u16string SavedValueText() const = 0;
    // Writes a non-empty saved "value" text; PolishError when it does not convert.
    virtual void LoadSavedValueText(const std::u16string& AText) = 0;
    virtual bool IsSavedValueTextValid(const std::u16string& AText) const = 0;
    // True for amount kinds: their sum list sums into the value.
    virtual bool IsAmountKind() const { return false; }
    // The stored value (raw), whatever the enabled state; kinds answer their own.
    virtual TVariant StoredAsVariant() const = 0;

protected:
    friend class TSumator;
    // Steps of the write pattern shared by the typed setters.
    // Step 3: answers whether the value is stored now; store() puts it in.
    bool WriteStore(bool AChanged, bool ABlocked, const std::function<void()>& AStore);
    // Steps 4 to 8: short lock, callbacks, who wrote it, registration, initial-value mark.
    void WriteFinish(bool AChanged, const TVariant& ANewValue,
                     const std::function<void()>& ACallbacks,
                     const std::function<void()>& AAfterWho = {});
    // SetNull of every kind: AReset puts the null value in when ADiffers (the stored value is
    // not the null value).
    void SetNullCommon(bool Value, bool ADiffers, const std::function<void()>& AReset);
    // Step 8 alone (also when the write was refused in the check pass).
    void MarkInitialIfInitializing();
    bool CommonBlocked() const noexcept { return ShortLock() || CalcLock() || !CalcEnabled(); }
    // s_IsEmpty or disabled, without bringing the node up to date.
    bool RawEmpty() const noexcept {
        return !FStates.Contains(s_Enabled) || FStates.Contains(s_IsEmpty);
    }
    void StoreLastUpdateByDirect(TEnumLastUpdateBy Value) noexcept { FLastUpdateBy = Value; }
    void RememberLoadedEmpty();
    // Step of SetLoadedValue: a loaded value the calculation gives again becomes its result.
    void TakeCalculatedLoadedValue();

    // The members the writes and the drain read come last, next to the stored value of the
    // kind that derives from the field.
    std::u16string FVisibleValue;
    TVariant FLoadedValue;
    TEnumLastUpdateBy FLastUpdateBy = lubUndefined;
    bool FIsResultField = false;
    bool FIsInitialValue = false;
    bool FIsExcludeValue = false;
    // Empty until the sum list is first asked for (Sumator()); an absent list holds no entry.
    mutable std::unique_ptr<TSumator> FSumator;
};

// A node tells by its tag whether it is a field, and a field by FieldKind() which kind it is.
template <> struct node_cast_detail::KindAnswer<TPoleFormularza> {
    static constexpr bool kKnown = true;
    using Root = TFormNode;
    static int answer(const TFormNode* node) noexcept { return node->IsPoleFormularza() ? 1 : 0; }
};

template <TFieldKind K> struct FieldKindAnswer {
    static constexpr bool kKnown = true;
    using Root = TFormNode;
    static int answer(const TFormNode* node) noexcept {
        return node->IsPoleFormularza() &&
                       static_cast<const TPoleFormularza*>(node)->FieldKind() == K
                   ? 1
                   : 0;
    }
};

} // namespace vimo
