#pragma once

#include "engine/transfer/ItemFace.h"
#include "engine/transfer/TypedItems.h"

namespace vimo::transfer {

template <class Self> class BitsFace : public ItemFace<IDataTransferBits, Self> {
public:
    BSTR GetBitsCaption(int32_t index) override {
        return this->text([&] { return this->self().getBitsCaption(index); });
    }
    BSTR GetBitsAnalytic(int32_t index) override {
        return this->text([&] { return this->self().getBitsAnalytic(index); });
    }
    int32_t BitsCount() override {
        return guardExport(int32_t{0}, [&] { return this->self().bitsCount(); });
    }
    BSTR GetBitsUserSymbol(int32_t index) override {
        return this->text([&] { return this->self().getBitsUserSymbol(index); });
    }
};

// Yes/no fields gathered into one value of up to 256 bits. Over a choice field with items the
// bits are its items (positions in item order); over a choice field without items, made by the
// form to group independent yes/no fields, the bits are the registered fields in order.
class TDataTransferBits final : public TDataTransferItemWithPF, public BitsFace<TDataTransferBits> {
public:
    explicit TDataTransferBits(std::unique_ptr<CalcField> pf);

    TSetOfByte getAsBits() override;
    void setAsBits(const TSetOfByte& v) override;
    std::u16string getAsString() override;
    void setAsString(std::u16string_view t) override;
    std::u16string getAsText() override { return getAsString(); }
    void setAsText(std::u16string_view t) override { setAsString(t); }
    bool getIsEmpty() override;
    bool getModified() override;
    void clearModified() override;
    void restoreValueFromBuffer() override;
    void setIsEmpty(bool value) override;
    void setValueState(TDataTransferValueState value) override;
    void setExcludeValue(bool value) override;
    TDataTransferType dataType() override { return dtt_Bits; }
    std::u16string className() const override { return u"TDataTransferBits"; }
    void* findInterface(const TGUID& iid) noexcept override;

    using TDataTransferItem::addSubfield;
    // A yes/no field becomes a bit (the form registers its item itself, so the result is
    // null); any other field is an ordinary subfield.
    TDataTransferItem* addSubfield(std::u16string_view symbol, std::u16string_view userSymbol,
                                   std::unique_ptr<CalcField> pf,
                                   std::u16string_view analyticID) override;

    int32_t bitsCount();
    std::u16string getBitsCaption(int32_t index);
    std::u16string getBitsAnalytic(int32_t index);
    std::u16string getBitsUserSymbol(int32_t index);
    // The position whose recorded field is pf; -1 when none.
    int32_t positionOf(const CalcField& pf) const;

private:
    bool shapeA();
    // Each recorded bit's field, by position; null where no bit is registered.
    template <class F> void forEachBit(F&& f) {
        for (auto& bit : FBits)
            if (bit)
                f(*bit);
    }

    std::vector<std::u16string> FBitSymbols;
    std::vector<std::unique_ptr<CalcField>> FBits;
    std::vector<std::u16string> FAnalytics;
    std::vector<std::u16string> FUserSymbols;
    TSetOfByte FBuffValue;
};

template <class Self> IDataTransferBits* BoolFace<Self>::Bits() {
    auto* bits = this->self().BitsItem();
    return referenced(bits ? static_cast<IDataTransferBits*>(bits) : nullptr);
}

} // namespace vimo::transfer
