#pragma once

// The fields of a document in the order made, with four case-insensitive indexes.

#include "desktop/formdoc/model/FormulField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vimo::formdoc {

// A sorted index: among equal keys the field added last comes first.
class TFieldIndex {
public:
    TFieldIndex() = default;
    ~TFieldIndex() { Clear(); }
    TFieldIndex(const TFieldIndex&) = delete;
    TFieldIndex& operator=(const TFieldIndex&) = delete;

    void Add(std::u16string key, TFormulField* field);
    void Remove(TFormulField* field);
    void RemoveEntry(std::u16string_view key, TFormulField* field);
    bool Find(std::u16string_view key, int32_t& index) const;
    void Clear();
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    const std::u16string& Key(int32_t i) const { return FItems[static_cast<size_t>(i)]->key; }
    TFormulField* Field(int32_t i) const { return FItems[static_cast<size_t>(i)]->field; }
    int32_t IndexOfField(const TFormulField* field) const;

private:
    struct Entry {
        std::u16string key;
        std::u16string folded; // the key upper-cased once, compared as it is
        TFormulField* field;
    };
    // Owned entries by address: a document's sub-field tables add thousands of keys in no
    // order, and an insert shifts pointers instead of strings.
    std::vector<Entry*> FItems;
};

class TSubSymbolList : public TFieldIndex {
public:
    bool Find(std::u16string_view symbol, std::u16string_view subSymbol, int32_t& i) const;
    std::u16string GetSymbol(int32_t index) const;
};

bool SplitLongSymbol(std::u16string_view lSymbol, std::u16string& symbol,
                     std::u16string& subSymbol);
std::u16string JoinLongSymbol(std::u16string_view symbol, std::u16string_view subSymbol);
std::u16string SubSymbolKey(std::u16string_view symbol, std::u16string_view subSymbol);
std::u16string TabKey(int32_t tabIndex, int32_t subTabIndex);

// Does not own its fields, except through DestroyFields.
class TFormulFieldList {
public:
    TFormulFieldList() = default;
    ~TFormulFieldList() = default;
    TFormulFieldList(const TFormulFieldList&) = delete;
    TFormulFieldList& operator=(const TFormulFieldList&) = delete;

    int32_t Add(TFormulField* field);
    void Delete(int32_t index);
    void Remove(TFormulField* field);
    void Clear();
    void DestroyFields();
    void DataClear();
    void ChangedClear();
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    TFormulField* FormulField(int32_t i) const { return FItems.at(static_cast<size_t>(i)); }
    int32_t IndexOf(const TFormulField* f) const;

    TFormulField* FieldBySymbol(std::u16string_view symbol, std::u16string_view subSymbol = {},
                                bool useSubSymbol = false, bool first = false,
                                bool toEdit = false) const;
    bool FieldsBySymbol(std::u16string_view symbol, std::u16string_view subSymbol,
                        TFormulFieldList* fields) const;
    TFormulField* FieldByExtSymbol(std::u16string_view extSymbol) const;
    TFormulField* FieldByLongSymbol(std::u16string_view lSymbol) const;
    TFormulField* NextFieldByTab(const TFormulField* field) const;
    TFormulField* PrevFieldByTab(const TFormulField* field) const;

    // Re-keys a field whose external symbol changed from oldKey.
    void ExtSymbolChanged(TFormulField* field, std::u16string_view oldKey);

private:
    std::vector<TFormulField*> FItems;
    TFieldIndex SymbolList;
    TSubSymbolList SubSymbolList;
    TFieldIndex ExtSymbolList;
    TFieldIndex IndexList;
};

} // namespace vimo::formdoc
