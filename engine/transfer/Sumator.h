#pragma once

#include "engine/transfer/MainInterfacedObject.h"

#include <memory>
#include <string>
#include <vector>

namespace vimo::transfer {

class TDataTransferItem;

// One component of a sum list. The list holds a reference; a component the host still holds
// outlives a clearing of the list.
class TDataTransferSumatorItem final
    : public TMainInterfacedObject,
      public InterfaceFace<IDataTransferSumatorItem, TDataTransferSumatorItem> {
public:
    TDataTransferSumatorItem(std::u16string description, std::u16string value, bool calculated);

    std::u16string FDescription;
    std::u16string FValue;
    bool FCalculated = true;

    void SetDescription(const char16_t* value) override { FDescription = bstrView(value); }
    BSTR GetDescription() override { return allocBstr(FDescription); }
    void SetValue(const char16_t* value) override { FValue = bstrView(value); }
    BSTR GetValue() override { return allocBstr(FValue); }
    void SetCalculated(uint8_t value) override { FCalculated = value != 0; }
    uint8_t GetCalculated() override { return FCalculated ? 1 : 0; }

    void* findInterface(const TGUID& iid) noexcept override;
};

// The sum list of an item. The item holds a reference and cuts the link when it goes, so a
// list the host still holds stays safe to use (it then writes nowhere).
class TDataTransferSumator final
    : public TMainInterfacedObject,
      public InterfaceFace<IDataTransferSumator, TDataTransferSumator> {
public:
    explicit TDataTransferSumator(TDataTransferItem* item);
    void detachItem() noexcept { FDataTransferItem = nullptr; }

    // Empties the components without writing the item.
    void clearList() { FSumatorItemList.clear(); }
    // Refills the components from a sum-list text.
    void loadFromText(std::u16string_view text);
    std::u16string toText() const;
    int32_t count() const { return static_cast<int32_t>(FSumatorItemList.size()); }
    // Raises the list's range error outside 0..count-1.
    TDataTransferSumatorItem* item(int32_t index) const;
    void add(std::u16string description, std::u16string value, bool calculated);
    void saveToItem();

    void Clear() override;
    void Add(const char16_t* description, const char16_t* value, uint8_t calculated) override;
    int32_t Count() override { return count(); }
    IDataTransferSumatorItem* GetItem(int32_t index) override;
    void SaveToItem() override;

    void* findInterface(const TGUID& iid) noexcept override;

private:
    TDataTransferItem* FDataTransferItem;
    std::vector<ComPtr<IDataTransferSumatorItem>> FSumatorItemList;
};

} // namespace vimo::transfer
