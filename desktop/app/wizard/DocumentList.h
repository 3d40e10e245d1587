#pragma once

// The documents a new or changed set is to hold, as the new-set wizard hands them to the
// tax-return window: one item per document, in the order the documents are created.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::formdoc {
class TFormulData;
}

namespace vimo::app {

using TIntegers = std::vector<int32_t>;

// One document: its alias in the set, the project symbol of its form and the positions (in
// the same list) of the main documents it is attached to, none for a main document.
struct TRDocumentList {
    TRDocumentList(std::u16string alias, std::u16string fileName, TIntegers mainFormuls)
        : Alias(std::move(alias)), FileName(std::move(fileName)),
          MainFormuls(std::move(mainFormuls)) {}

    std::u16string Alias;
    std::u16string FileName;
    TIntegers MainFormuls;
    // Set only while the window builds the set: the document made for a main item.
    formdoc::TFormulData* MainData = nullptr;
};

// A position in the list is an item's identity: the MainFormuls values are positions.
class TDocumentList {
public:
    int32_t Add(std::u16string alias, std::u16string fileName, TIntegers mainFormuls);
    int32_t Add(std::u16string alias, std::u16string fileName,
                std::initializer_list<int32_t> mains);
    // A copy of the item's alias, file name and main positions; -1 without an item.
    int32_t Add(const TRDocumentList* rec);
    // Alias, file name and main positions of every item of source; MainData is not copied.
    void Assign(const TDocumentList* source);
    void Clear() { FItems.clear(); }

    int32_t Count() const noexcept { return int32_t(FItems.size()); }
    int32_t AliasMainCount(int32_t index) const;
    // Element index2 of the item's main positions, -1 past the last one.
    int32_t GetIdMains(int32_t index, int32_t index2) const;
    // The first item at or after At with exactly this alias (letter case counts), else -1.
    int32_t IndexOfAlias(std::u16string_view alias, int32_t at = 0) const;
    formdoc::TFormulData* MainDataById(int32_t id) const;

    const std::u16string& GetAliases(int32_t index) const { return FItems.at(index)->Alias; }
    const std::u16string& GetFileNames(int32_t index) const { return FItems.at(index)->FileName; }
    formdoc::TFormulData* GetMainDatas(int32_t index) const { return FItems.at(index)->MainData; }
    void SetMainDatas(int32_t index, formdoc::TFormulData* value) {
        FItems.at(index)->MainData = value;
    }
    TRDocumentList& GetItems(int32_t index) const { return *FItems.at(index); }

private:
    std::vector<std::unique_ptr<TRDocumentList>> FItems;
};

} // namespace vimo::app
