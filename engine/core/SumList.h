#pragma once

// TSumator: the sum list of a field. The user may give an amount as partial amounts with
// descriptions, and rules add computed entries; while the list holds entries an amount
// field's value is their sum. Saved as one comma text.

#include "engine/core/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vimo {

class TPoleFormularza;

class TSumatorItem {
public:
    std::u16string Value;
    std::u16string Description;
    bool Calculated = false;
    // ID of the node whose calculation added the entry; 0 for entries of the user.
    int32_t FObjectId = 0;
};

// One entry of the comma text: description, value and the computed flag.
struct TSumatorTextEntry {
    std::u16string Description;
    std::u16string Value;
    bool Calculated = false;
};

class TSumator {
public:
    // Asserts (PolishError) when pPole is nullptr.
    explicit TSumator(TPoleFormularza* pPole);
    TSumator(const TSumator&) = delete;
    TSumator& operator=(const TSumator&) = delete;

    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    // nullptr outside 0 .. Count-1.
    TSumatorItem* GetItem(int32_t pIndex) const noexcept;
    // The list holds an entry given by the user.
    bool NotCalculatedExist() const noexcept;
    // Unassigned when no entry converts to an amount.
    TVariant Sum() const;
    TVariant SumNotCalculated() const;
    // The entries given by the user add up past what a field holds (platform/AmountRange.h).
    bool UserSumBeyondFieldRange() const;

    // The list as comma text.
    std::u16string Value() const;
    // Replaces the list by the entries of the text given by the user (computed entries are
    // dropped) and updates the field. A damaged text raises PolishError and changes nothing.
    void SetValue(const std::u16string& AText);

    // Drops the computed entries (or those of pObjectId when not 0) and recomputes the field.
    void ClearCalculated(TPoleFormularza* pSender, int32_t pObjectId);
    // Deletes every entry (the field is not touched).
    void ClearAll();
    TSumatorItem* AddItem(const std::u16string& pValue, const std::u16string& pDescription,
                          int32_t pObjectId, bool pCalculated);
    bool InUpdate() const noexcept { return FInUpdate; }
    bool InClearCalculated() const noexcept { return FInClearCalculated; }
    // True while the field, made stale, drops its computed entries itself.
    bool InWithdrawal() const noexcept { return FInWithdrawal; }

    // The comma-text format of the list.
    static std::u16string EncodeText(const std::vector<TSumatorTextEntry>& AEntries);
    // PolishError on an entry with fewer than three parts or a flag that is not a Boolean.
    static std::vector<TSumatorTextEntry> DecodeText(const std::u16string& AText);

private:
    TVariant SumOf(bool AUserOnly) const;
    void ApplySumToField(const TVariant& ASum);

    std::vector<std::unique_ptr<TSumatorItem>> FItems;
    TPoleFormularza* FPole;
    bool FInUpdate = false;
    bool FInClearCalculated = false;
    bool FInWithdrawal = false;
};

} // namespace vimo
