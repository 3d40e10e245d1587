/*
 * Declares the simple field classes, each of which keeps its value in a typed FValue and plugs it
 * into the common interface of TPoleFormularza. Callers use the typed GetValue and SetValue, or
 * reach the same value as text or as a variant. The Stored... and SavedValueText methods are const
 * and, where their bodies stand here, read FValue directly, so they skip what GetValue does on a
 * read. A choice also holds pointers to its items, which are yes/no fields and find their way back
 * to it through Owner. Every kind returned by FieldKind is repeated in a KindAnswer
 * specialization, and the two must agree.
 */
#pragma once

// Field kinds with plain stored values: yes/no (TPFLogiczne), choice items and choice fields
// (TEnumItem, TPFEnum), texts (TPFTekst, TPFTekst240, TPFTekst3500), whole numbers
// (TPFNumeryczne, TABSLiczba) and dates (TPFData).

#include "engine/core/FormFields.h"

#include <vector>

namespace vimo {

// Needed ahead of its definition because TEnumItem names the choice class in its members while
// TPFEnum in turn holds pointers to items.
class TPFEnum;

class TPFLogiczne : public TPoleFormularza {
    VIMO_CLASS_NAME(TPFLogiczne)
    using TPoleFormularza::TPoleFormularza;
    // Final, so TEnumItem also answers fkLogiczne: the kind alone does not tell an item of a
    // choice from a standalone yes/no field.
    TFieldKind FieldKind() const noexcept final { return TFieldKind::fkLogiczne; }

    // Virtual because TEnumItem replaces both the write and the read; code holding a TPFLogiczne
    // pointer to an item still reaches the item's versions.
    virtual void SetValue(bool Value);
    // False when not enabled.
    virtual bool GetValue();
    // Not virtual itself: it forwards to GetValue, so a derived class changes both by overriding
    // GetValue alone.
    bool Value() { return GetValue(); }
    bool CompareValue(bool Value1, bool Value2) const noexcept { return Value1 == Value2; }
    bool GetNullValue() const noexcept { return false; }

    void SetEmpty(bool Value) override;
    bool GetNull() override;
    void SetNull(bool Value) override;
    // This and Niewypelniono go through GetValue, so a field that is not enabled counts as not
    // filled in even when FValue is true.
    bool Wypelniono() override { return Value(); }
    bool Niewypelniono() override { return !Value(); }
    std::unique_ptr<TError> ValueNotEqualMessage() override;
    void SetAsText(const std::u16string& Value) override;
    TVariant GetAsVariant() override;
    void SetAsVariant(const TVariant& Value) override;
    void LoadFromNode(const pugi::xml_node& pNode, int32_t pOfset) override;

    // Shows the raw flag even when the field is not enabled, where GetValue would answer false.
    std::u16string StoredValueText() const override { return FValue ? u"1" : u"0"; }
    // False is saved as an empty text, not as "0" or "false", so a loader must take an empty text
    // to mean false here. StoredValueText differs: it gives "0" for the same state.
    std::u16string SavedValueText() const override { return FValue ? u"true" : u""; }
    void LoadSavedValueText(const std::u16string& AText) override;
    bool IsSavedValueTextValid(const std::u16string& AText) const override;
    TVariant StoredAsVariant() const override { return FValue; }

protected:
    // Stores without notifications (used by a choice field resetting its items).
    void StoreRaw(bool Value) noexcept { FValue = Value; }
    // TPFEnum derives from TPoleFormularza and not from this class, so without friendship it could
    // not call the protected StoreRaw on its items.
    friend class TPFEnum;
    bool FValue = false;
};

// Ties the class to the kind its FieldKind returns. A new field kind needs both, with the same
// constant.
template <>
struct node_cast_detail::KindAnswer<TPFLogiczne> : FieldKindAnswer<TFieldKind::fkLogiczne> {};

// One box of a choice. It has its own bool from TPFLogiczne, separate from the number its TPFEnum
// holds, so code that changes one side has to keep the other in step.
class TEnumItem : public TPFLogiczne {
    VIMO_CLASS_NAME(TEnumItem)
    using TPFLogiczne::TPFLogiczne;

    void SetValue(bool Value) override;
    bool GetValue() override;
    virtual void Check();

    // The choice field the item belongs to (its parent), nullptr when there is none.
    TPFEnum* Owner() const noexcept;
    void SetIsResultField(bool Value) override;
    void SetIsInitialValue(bool Value) override;
    void SetLastUpdateBy(TEnumLastUpdateBy Value) override;
    void NotifyProviderInvalidation(TFormNode* AProvider, bool ACalculation) override;
    bool ValueNotEqualFlag() const noexcept { return FAddErrorValueNotEqual; }

private:
    // The choice above, kept once found: every read of an item asks for it, and a node keeps
    // its parent for life.
    mutable TPFEnum* FOwner = nullptr;
};

// A choice stored as one byte next to a list of item nodes. 0 is the null value, which leaves 1 to
// 255 for actual choices; a wider number would be cut when converted to uint8_t.
class TPFEnum : public TPoleFormularza {
    VIMO_CLASS_NAME(TPFEnum)
    using TPoleFormularza::TPoleFormularza;
    TFieldKind FieldKind() const noexcept final { return TFieldKind::fkEnum; }

    virtual void EnumItemChanged(TFormNode* Sender);
    virtual uint8_t GetValue();
    virtual void SetValue(uint8_t Value);
    uint8_t Value() { return GetValue(); }
    bool CompareValue(uint8_t Value1, uint8_t Value2) const noexcept { return Value1 == Value2; }
    uint8_t GetNullValue() const noexcept { return 0; }

    // Creates an item of class T (TEnumItem or derived) as the next choice.
    template <class T = TEnumItem> T* AddEnum();
    // Asserts (PolishError "Wartość indeksu jest poza zakresem") outside 0 .. EnumCount-1.
    TEnumItem* GetItems(int32_t Index) const;
    // Signed, to match the int32_t index of GetItems; valid indexes run from 0 to one less than
    // this count.
    int32_t EnumCount() const noexcept { return static_cast<int32_t>(FItems.size()); }
    int32_t IndexOfItem(const TEnumItem* AItem) const noexcept;
    // A set of independent boxes instead of one choice.
    bool IsSet = false;

    bool IsEnum() const override { return true; }
    void SetEmpty(bool Value) override;
    bool GetNull() override;
    void SetNull(bool Value) override;
    void CheckErrors() override;
    void SetIsResultField(bool Value) override;
    void SetIsInitialValue(bool Value) override;
    void SetLastUpdateBy(TEnumLastUpdateBy Value) override;
    void SetInitialValueAndSetLastUpdateToUndef() override;
    void SetAsText(const std::u16string& Value) override;
    TVariant GetAsVariant() override;
    void SetAsVariant(const TVariant& Value) override;
    // Clears the number only and sends no notification from here. The items in FItems keep their
    // own flags, so a caller that needs them cleared as well must do that separately.
    void ResetToNullValue() override { FValue = 0; }

    std::u16string StoredValueText() const override;
    std::u16string SavedValueText() const override { return StoredValueText(); }
    void LoadSavedValueText(const std::u16string& AText) override;
    bool IsSavedValueTextValid(const std::u16string& AText) const override;
    TVariant StoredAsVariant() const override { return FValue; }

    // True when the field or one of its items is short-locked or calc-locked.
    bool AnyLocked() const noexcept;

protected:
    void BindItem(TEnumItem* AItem);
    uint8_t FValue = 0;
    // Plain pointers that do not own the items: AddEnum creates them as child nodes of this field.
    // The position in this list is what GetItems and IndexOfItem work with.
    std::vector<TEnumItem*> FItems;
    bool FInItemChanged = false;
};

template <> struct node_cast_detail::KindAnswer<TPFEnum> : FieldKindAnswer<TFieldKind::fkEnum> {};

// The node is created first and bound second, since BindItem needs the finished item. BindItem
// takes a TEnumItem pointer, so a T that does not derive from TEnumItem fails to compile. The body
// stands in the header because each T used elsewhere is instantiated from it.
template <class T> T* TPFEnum::AddEnum() {
    T* item = CreateChild<T>(true, std::u16string());
    BindItem(item);
    return item;
}

class TPFTekst : public TPoleFormularza {
    VIMO_CLASS_NAME(TPFTekst)
    using TPoleFormularza::TPoleFormularza;
    TFieldKind FieldKind() const noexcept final { return TFieldKind::fkTekst; }

    virtual std::u16string Mask() const { return {}; }
    virtual int32_t MaxLen() const { return 0; }
    virtual std::u16string GetValue();
    virtual void SetValue(const std::u16string& Value);
    std::u16string Value() { return GetValue(); }
    bool CompareValue(const std::u16string& V1, const std::u16string& V2) const { return V1 == V2; }
    std::u16string GetNullValue() const { return {}; }
    // Like RemoveSpaces, takes a view and returns a new string, so the caller's text stays as it
    // was.
    static std::u16string RemoveDashes(std::u16string_view AText);
    static std::u16string RemoveSpaces(std::u16string_view AText);

    bool GetNull() override;
    void SetNull(bool Value) override;
    // Empties the text directly, without the path through SetValue.
    void ResetToNullValue() override { FValue.clear(); }
    void SetAsText(const std::u16string& Value) override;
    TVariant GetAsVariant() override;
    void SetAsVariant(const TVariant& Value) override;
    void SaveValueConvert(pugi::xml_node& pNode) override;

    std::u16string StoredValueText() const override { return FValue; }
    std::u16string SavedValueText() const override { return FValue; }
    // Any text is accepted, which is why IsSavedValueTextValid below is always true. If this ever
    // starts refusing texts, the check must change with it.
    void LoadSavedValueText(const std::u16string& AText) override { SetValue(AText); }
    bool IsSavedValueTextValid(const std::u16string&) const override { return true; }
    TVariant StoredAsVariant() const override { return FValue; }

protected:
    std::u16string FValue;
};

template <> struct node_cast_detail::KindAnswer<TPFTekst> : FieldKindAnswer<TFieldKind::fkTekst> {};

// Differs from TPFTekst only in the limit reported by MaxLen; reading, writing and saving are
// inherited, and so is the kind fkTekst.
class TPFTekst240 : public TPFTekst {
    VIMO_CLASS_NAME(TPFTekst240)
    using TPFTekst::TPFTekst;
    int32_t MaxLen() const override { return 240; }
};

class TPFTekst3500 : public TPFTekst {
    VIMO_CLASS_NAME(TPFTekst3500)
    using TPFTekst::TPFTekst;
    int32_t MaxLen() const override { return 3500; }
};

class TPFNumeryczne : public TPoleFormularza {
    VIMO_CLASS_NAME(TPFNumeryczne)
    using TPoleFormularza::TPoleFormularza;
    TFieldKind FieldKind() const noexcept final { return TFieldKind::fkNumeryczne; }

    virtual void SetValue(int32_t Value);
    virtual int32_t Max() const { return 2147483647; }
    // Written as a subtraction because 2147483648 does not fit a 32-bit int: the literal would get
    // a wider type before the minus applied. The result is -2147483648, the lowest int32_t.
    virtual int32_t Min() const { return -2147483647 - 1; }
    virtual std::u16string OutputFormat() const { return u"0"; }
    int32_t GetValue();
    int32_t Value() { return GetValue(); }
    bool CompareValue(int32_t V1, int32_t V2) const noexcept { return V1 == V2; }
    int32_t GetNullValue() const noexcept { return 0; }
    // Writes only when the value differs, a calculation runs and the field is not protected.
    void SetCalculatedValue(int32_t Value);

    void CheckErrors() override;
    bool GetNull() override;
    void SetNull(bool Value) override;
    void ResetToNullValue() override { FValue = 0; }
    void SetAsText(const std::u16string& Value) override;
    TVariant GetAsVariant() override;
    void SetAsVariant(const TVariant& Value) override;

    std::u16string StoredValueText() const override;
    // One text serves both uses, so a change to the format of StoredValueText also changes what is
    // saved.
    std::u16string SavedValueText() const override { return StoredValueText(); }
    void LoadSavedValueText(const std::u16string& AText) override;
    bool IsSavedValueTextValid(const std::u16string& AText) const override;
    TVariant StoredAsVariant() const override { return FValue; }

protected:
    int32_t FValue = 0;
};

template <>
struct node_cast_detail::KindAnswer<TPFNumeryczne> : FieldKindAnswer<TFieldKind::fkNumeryczne> {};

// Replaces only the error check; the value, its limits and its text forms come from TPFNumeryczne.
class TABSLiczba : public TPFNumeryczne {
    VIMO_CLASS_NAME(TABSLiczba)
    using TPFNumeryczne::TPFNumeryczne;
    void CheckErrors() override;
};

class TPFData : public TPoleFormularza {
    VIMO_CLASS_NAME(TPFData)
    using TPoleFormularza::TPoleFormularza;
    TFieldKind FieldKind() const noexcept final { return TFieldKind::fkData; }

    virtual void SetValue(TDateTime Value);
    virtual double Max() const { return 1.7976931348623157e+308; }
    // The smallest positive double, not the most negative one. Zero, the null value, and every
    // negative number therefore lie below this limit.
    virtual double Min() const { return 4.9406564584124654e-324; }
    TDateTime GetValue();
    TDateTime Value() { return GetValue(); }
    // Exact comparison without a tolerance, so two values differing by a tiny fraction count as
    // different.
    bool CompareValue(TDateTime V1, TDateTime V2) const noexcept { return V1 == V2; }
    TDateTime GetNullValue() const noexcept { return 0; }

    bool GetNull() override;
    void SetNull(bool Value) override;
    void ResetToNullValue() override { FValue = 0; }
    void SetAsText(const std::u16string& Value) override;
    TVariant GetAsVariant() override;
    void SetAsVariant(const TVariant& Value) override;

    std::u16string StoredValueText() const override;
    // Separate from StoredValueText, unlike in whole numbers and choices, where the saved text is
    // the stored one.
    std::u16string SavedValueText() const override;
    void LoadSavedValueText(const std::u16string& AText) override;
    bool IsSavedValueTextValid(const std::u16string& AText) const override;
    // The wrapper marks the number as a date in the variant; the other kinds pass FValue as it is.
    TVariant StoredAsVariant() const override { return VDate{FValue}; }

protected:
    TDateTime FValue = 0;
};

template <> struct node_cast_detail::KindAnswer<TPFData> : FieldKindAnswer<TFieldKind::fkData> {};

} // namespace vimo
