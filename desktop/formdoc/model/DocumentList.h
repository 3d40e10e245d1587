#pragma once

// The documents of one return set and the small document lists of the model.

#include "desktop/formdoc/model/FormulTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vimo::formdoc {

class TFormulData;

// Keyed by document ID (no case); does not own the documents.
class TFormulDataList {
public:
    TFormulDataList() = default;
    ~TFormulDataList();
    TFormulDataList(const TFormulDataList&) = delete;
    TFormulDataList& operator=(const TFormulDataList&) = delete;

    int32_t Add(TFormulData* data);
    void RemoveData(TFormulData* data);
    TFormulData* DataByID(std::u16string_view id) const;
    TFormulData* DataByAlias(std::u16string_view alias) const;
    TFormulData* DataBySymbol(std::u16string_view symbol) const;
    TFormulData* DataBySymbolAlias(std::u16string_view symbol, std::u16string_view alias) const;
    int32_t IndexOf(const TFormulData* data) const;
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    TFormulData* FormulData(int32_t i) const { return FItems.at(static_cast<size_t>(i)).second; }
    // Moves a document's entry to its new ID; false when another document holds that ID
    // (the document then leaves the list).
    bool Rekey(TFormulData* data, std::u16string_view oldId);

private:
    bool find(std::u16string_view id, size_t& index) const;
    std::vector<std::pair<std::u16string, TFormulData*>> FItems;
};

class TMainDatas {
public:
    int32_t Add(TFormulData* data);
    int32_t IndexOf(const TFormulData* data) const;
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    TFormulData* FormulData(int32_t i) const { return FItems.at(static_cast<size_t>(i)); }
    void Delete(int32_t i) { FItems.erase(FItems.begin() + i); }

private:
    std::vector<TFormulData*> FItems;
};

// Documents in insertion order, each once.
class TTempFormulList {
public:
    int32_t Add(TFormulData* item);
    void Clear() { FItems.clear(); }
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    TFormulData* FormulData(int32_t i) const { return FItems.at(static_cast<size_t>(i)); }

private:
    std::vector<TFormulData*> FItems;
};

} // namespace vimo::formdoc
