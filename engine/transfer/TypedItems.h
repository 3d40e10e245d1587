/*
 * Declares the items through which a host reads and writes single form fields. Where there is a
 * calculation field, getters read it directly, while setters also record what was written, for
 * getModified and restoreValueFromBuffer. The face templates supply the interface side and reach
 * the item through self(), which leaves the value handling to the item classes. Yes/no items may
 * also be linked to a bit set, which then takes over part of their behaviour.
 */
#pragma once

// One item class per kind of calc field, each with its value buffer behind Modified, plus the
// text item without a calc field.

#include "engine/transfer/ItemFace.h"

namespace vimo::transfer {

class TDataTransferBits;

class TDataTransferString final : public TDataTransferItemWithPF,
                                  public ItemFace<IDataTransferString, TDataTransferString> {
public:
    explicit TDataTransferString(std::unique_ptr<CalcField> pf);

    std::u16string getAsString() override { return FPF->textValue(); }
    void setAsString(std::u16string_view v) override;
    bool getModified() override;
    void clearModified() override;
    void restoreValueFromBuffer() override;
    void setIsEmpty(bool value) override;
    TDataTransferType dataType() override { return dtt_Text; }
    std::u16string className() const override { return u"TDataTransferString"; }
    void* findInterface(const TGUID& iid) noexcept override;

private:
    // The reference copy for getModified, not the value handed out: getAsString reads the field.
    std::u16string FBuffValue;
};

class TDataTransferInt final : public TDataTransferItemWithPF,
                               public ItemFace<IDataTransferInt, TDataTransferInt> {
public:
    explicit TDataTransferInt(std::unique_ptr<CalcField> pf);

    int32_t getAsInt() override { return FPF->intValue(); }
    void setAsInt(int32_t v) override;
    std::u16string getAsString() override { return variantToText(FPF->asVariant()); }
    void setAsString(std::u16string_view v) override;
    bool getModified() override;
    void clearModified() override;
    void restoreValueFromBuffer() override;
    void setIsEmpty(bool value) override;
    TDataTransferType dataType() override { return dtt_Integer; }
    std::u16string className() const override { return u"TDataTransferInt"; }
    void* findInterface(const TGUID& iid) noexcept override;

private:
    // Starts at 0 without looking at the field, so before the first write or clearModified a field
    // holding 5 reads as modified.
    int32_t FBuffValue = 0;
};

// Digits, output format and rounding of real and amount items.
template <class Intf, class Self> class NumberFace : public ItemFace<Intf, Self> {
public:
    // 0.0 is the fallback answer given to guardExport. The this-> is required, because self()
    // comes from a base class that depends on the template parameters.
    double GetDigit() override {
        return guardExport(0.0, [&] { return this->self().PF().digit(); });
    }
    BSTR GetOutputFormat() override {
        return this->text([&] { return this->self().PF().outputFormat(); });
    }
    TRoundType GetRoundType() override {
        return guardExport(rtNone, [&] { return this->self().PF().roundType(); });
    }
};

class TDataTransferFloat final : public TDataTransferItemWithPF,
                                 public NumberFace<IDataTransferFloat, TDataTransferFloat> {
public:
    explicit TDataTransferFloat(std::unique_ptr<CalcField> pf);

    long double getAsFloat() override { return FPF->floatValue(); }
    void setAsFloat(long double v) override;
    // Uses the comma that variantToText defaults to, whatever separator the engine is set to: 12.5
    // reads "12,5".
    std::u16string getAsString() override { return variantToText(FPF->asVariant()); }
    void setAsString(std::u16string_view v) override;
    bool getModified() override;
    void clearModified() override;
    void restoreValueFromBuffer() override;
    void setIsEmpty(bool value) override;
    TDataTransferType dataType() override { return dtt_Float; }
    std::u16string className() const override { return u"TDataTransferFloat"; }
    void* findInterface(const TGUID& iid) noexcept override;

private:
    long double FBuffValue = 0;
};

// Amounts travel as whole 1/10,000 zł in an int64_t, so 12.50 zł is 125000, and as an amount
// variant it reads "12,5" with the trailing zero dropped.
class TDataTransferCurr final : public TDataTransferItemWithPF,
                                public NumberFace<IDataTransferCurr, TDataTransferCurr> {
public:
    explicit TDataTransferCurr(std::unique_ptr<CalcField> pf);

    int64_t getAsCurr() override { return FPF->amountValue(); }
    void setAsCurr(int64_t v) override;
    std::u16string getAsString() override { return variantToText(FPF->asVariant()); }
    void setAsString(std::u16string_view v) override;
    bool getModified() override;
    void clearModified() override;
    void restoreValueFromBuffer() override;
    void setIsEmpty(bool value) override;
    TDataTransferType dataType() override { return dtt_Currency; }
    std::u16string className() const override { return u"TDataTransferCurr"; }
    void* findInterface(const TGUID& iid) noexcept override;

private:
    int64_t FBuffValue = 0;
};

class TDataTransferDate final : public TDataTransferItemWithPF,
                                public ItemFace<IDataTransferDate, TDataTransferDate> {
public:
    explicit TDataTransferDate(std::unique_ptr<CalcField> pf);

    double getAsDate() override { return FPF->dateValue(); }
    void setAsDate(double v) override;
    bool getModified() override;
    void clearModified() override;
    void restoreValueFromBuffer() override;
    void setIsEmpty(bool value) override;
    TDataTransferType dataType() override { return dtt_DateTime; }
    std::u16string className() const override { return u"TDataTransferDate"; }
    void* findInterface(const TGUID& iid) noexcept override;

private:
    double FBuffValue = 0;
};

// Bits and position of a yes/no item in its bit set.
template <class Self> class BoolFace : public ItemFace<IDataTransferBool, Self> {
public:
    IDataTransferBits* Bits() override;
    // The fallback -1 matches the answer for an item without a bit set, so a failed call reads as
    // having no position.
    int32_t Index() override {
        return guardExport(int32_t{-1}, [&] { return this->self().index(); });
    }
};

// The default a yes/no item writes into its field when the form is made: a choice's item is
// ticked, any other field takes the value; either counts as an initial value nobody typed.
void WriteYesNoDefault(CalcField& pf, const TransferValue& value);

// Works alone or as one bit of a set. Once linked through setBitsItem, it sends value state and
// exclusion to the set, adds the set's errors after its own and takes its position from there; the
// yes or no itself stays in its own field.
class TDataTransferBool final : public TDataTransferItemWithPF, public BoolFace<TDataTransferBool> {
public:
    explicit TDataTransferBool(std::unique_ptr<CalcField> pf);

    bool getAsBool() override { return FPF->boolValue(); }
    void setAsBool(bool v) override;
    // The pair that setAsText reads back correctly; the "-1" that variantToText gives for yes
    // would be taken there as no.
    std::u16string getAsText() override { return FPF->boolValue() ? u"1" : u"0"; }
    void setAsText(std::u16string_view t) override;
    bool getModified() override;
    void clearModified() override;
    void restoreValueFromBuffer() override;
    void setIsEmpty(bool value) override;
    void setValueState(TDataTransferValueState value) override;
    void setExcludeValue(bool value) override;
    // Writes a default, not a host's value: the buffer is left alone, so a yes default on a new
    // item shows as modified until clearModified.
    void setInitValue(const TransferValue& value) override;
    int32_t errorCount() override;
    IDataTransferError* getError(int32_t index) override;
    TDataTransferType dataType() override { return dtt_Bool; }
    std::u16string className() const override { return u"TDataTransferBool"; }
    void* findInterface(const TGUID& iid) noexcept override;

    TDataTransferBits* BitsItem() const noexcept { return FBits; }
    void setBitsItem(TDataTransferBits* bits) noexcept { FBits = bits; }
    // The link is dropped along with the form, so later calls to index, errorCount or
    // setValueState do not reach a bit set that may be gone.
    void detachFromForm() override {
        TDataTransferItemWithPF::detachFromForm();
        FBits = nullptr;
    }
    // The item's position in its bit set; -1 when it has none.
    int32_t index();

private:
    // Not owned and not freed here; null for an item that stands alone.
    TDataTransferBits* FBits = nullptr;
    bool FBuffValue = false;
};

// With no field behind it, the item is the only store of its text, and Modified is a flag rather
// than a comparison. setAsString raises it on a change, SetResult when it takes over a new value.
class TDataTransferStringWithoutPF final
    : public TDataTransferItemWithoutPF,
      public ItemFace<IDataTransferString, TDataTransferStringWithoutPF> {
public:
    TDataTransferStringWithoutPF() = default;

    std::u16string getAsString() override { return FValue; }
    void setAsString(std::u16string_view v) override;
    std::u16string getAsText() override { return FValue; }
    void setAsText(std::u16string_view v) override { setAsString(v); }
    bool getModified() override { return FModified; }
    void clearModified() override { FModified = false; }
    // Nothing to do: there is no second copy that could differ from the text.
    void restoreValueFromBuffer() override {}
    void setIsEmpty(bool value) override;
    TDataTransferType dataType() override { return dtt_Text; }
    std::u16string className() const override { return u"TDataTransferStringWithoutPF"; }
    void* findInterface(const TGUID& iid) noexcept override;

    // How a wrapper sets a computed value: a locked item keeps its value and records a
    // value-not-equal message.
    bool SetResult(std::u16string_view value) override;

private:
    std::u16string FValue;
    // Lowered only by clearModified, so it stays set even if a later write brings the first text
    // back, whereas a field that returns to its buffered state reads as unmodified.
    bool FModified = false;
};

} // namespace vimo::transfer
