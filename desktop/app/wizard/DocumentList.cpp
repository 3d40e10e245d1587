/*
 * Builds and reads the ordered list of documents for a set. The Add overloads end in the one that
 * appends and returns the new item's position, which later items can then name as a main position.
 * Lookups by alias and position report a miss as -1 or null, while an item index out of range
 * throws from at().
 */
#include "desktop/app/wizard/DocumentList.h"

namespace vimo::app {

int32_t TDocumentList::Add(std::u16string alias, std::u16string fileName, TIntegers mainFormuls) {
    FItems.push_back(std::make_unique<TRDocumentList>(std::move(alias), std::move(fileName),
                                                      std::move(mainFormuls)));
    return Count() - 1;
}

int32_t TDocumentList::Add(std::u16string alias, std::u16string fileName,
                           std::initializer_list<int32_t> mains) {
    return Add(std::move(alias), std::move(fileName), TIntegers(mains));
}

int32_t TDocumentList::Add(const TRDocumentList* rec) {
    if (rec == nullptr) {
        return -1;
    }
    return Add(rec->Alias, rec->FileName, rec->MainFormuls);
}

void TDocumentList::Assign(const TDocumentList* source) {
    // Clearing would empty the source as well, so assigning the list to itself only drops the
    // MainData pointers, as a copy would.
    if (source == this) {
        for (auto& item : FItems) {
            item->MainData = nullptr;
        }
        return;
    }
    Clear();
    if (source == nullptr) {
        return;
    }
    for (const auto& item : source->FItems) {
        Add(item.get());
    }
}

int32_t TDocumentList::AliasMainCount(int32_t index) const {
    return int32_t(FItems.at(index)->MainFormuls.size());
}

int32_t TDocumentList::GetIdMains(int32_t index, int32_t index2) const {
    const auto& mains = FItems.at(index)->MainFormuls;
    // Only index2 is checked softly; a bad index still throws.
    if (index2 < 0 || size_t(index2) >= mains.size()) {
        return -1;
    }
    return mains[size_t(index2)];
}

int32_t TDocumentList::IndexOfAlias(std::u16string_view alias, int32_t at) const {
    for (int32_t i = at < 0 ? 0 : at; i < Count(); ++i) {
        if (FItems[size_t(i)]->Alias == alias) {
            return i;
        }
    }
    return -1;
}

formdoc::TFormulData* TDocumentList::MainDataById(int32_t id) const {
    // Accepts the -1 that GetIdMains gives past the last main.
    if (id < 0 || id >= Count()) {
        return nullptr;
    }
    return FItems[size_t(id)]->MainData;
}

} // namespace vimo::app
