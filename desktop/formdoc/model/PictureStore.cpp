/*
 * Keeps one picture per name, compared without regard to case, and counts the users of each.
 * Adding a name already stored raises its count, and each removal lowers it until the last one
 * frees the picture. The free functions work on one shared store: AddPictureFromHex creates it
 * when needed through PictureManager, while lookup and removal do not.
 */
#include "desktop/formdoc/model/PictureStore.h"

#include "base/containers/FreeList.h"

namespace vimo::formdoc {

namespace {

// Not the owner: the store is handed to the free list, and its destructor clears this pointer.
TPictureManager* gStore = nullptr;

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

TPictureManager::~TPictureManager() {
    Clear();
    if (gStore == this)
        gStore = nullptr;
}

int32_t TPictureManager::Add(std::unique_ptr<TPicture> picture, std::u16string_view pictureName) {
    if (!picture || pictureName.empty())
        return -1;
    const std::u16string name(pictureName);
    auto it = FItems.find(name);
    // The picture already stored under the name stays; the one passed in is destroyed on return
    // and only the use is counted.
    if (it != FItems.end()) {
        ++it->second.UserCount;
        return -1;
    }
    TPictureManagerRec rec;
    rec.Picture = std::move(picture);
    rec.UserCount = 1;
    rec.PictureName = name;
    FItems.emplace(name, std::move(rec));
    return -1;
}

int32_t TPictureManager::Add(const std::vector<uint8_t>& data, TPictureType type,
                             std::u16string_view name) {
    if (data.empty() || name.empty())
        return -1;
    if (auto* rec = RecByName(name)) {
        ++rec->UserCount;
        return -1;
    }
    auto picture = std::make_unique<TPicture>();
    picture->Type = type;
    if (type == pt_Metafile)
        picture->Data = data;
    return Add(std::move(picture), name);
}

void TPictureManager::Remove(std::u16string_view pictureName) {
    auto it = FItems.find(std::u16string(pictureName));
    if (it == FItems.end())
        return;
    // A count of 2 drops to 1 and the record stays; 1 drops to 0 and the record goes, leaving
    // pointers from RecByName or PictureByName dangling.
    if (it->second.UserCount > 0)
        --it->second.UserCount;
    if (it->second.UserCount == 0)
        FItems.erase(it);
}

TPictureManagerRec* TPictureManager::RecByName(std::u16string_view pictureName) {
    auto it = FItems.find(std::u16string(pictureName));
    return it == FItems.end() ? nullptr : &it->second;
}

TPicture* TPictureManager::PictureByName(std::u16string_view pictureName) {
    auto* rec = RecByName(pictureName);
    return rec ? rec->Picture.get() : nullptr;
}

TPictureManager& PictureManager() {
    if (!gStore)
        gStore = AddToFreeList(std::make_unique<TPictureManager>());
    return *gStore;
}

bool PictureManagerExists() {
    return gStore != nullptr;
}

void AddPictureFromHex(std::u16string_view hexText, TPictureType type,
                       std::u16string_view pictureName) {
    std::vector<uint8_t> data;
    data.reserve(hexText.size() / 2);
    // Takes whole pairs only: "4D5" gives the one byte 4 * 16 + 13 = 77. If no pair can be read,
    // Add gets empty data and counts no use.
    for (size_t i = 0; i + 1 < hexText.size(); i += 2) {
        const int hi = hexDigit(hexText[i]);
        const int lo = hexDigit(hexText[i + 1]);
        if (hi < 0 || lo < 0)
            break;
        data.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    PictureManager().Add(data, type, pictureName);
}

void RemovePicture(std::u16string_view pictureName) {
    // Creates no store, so an element destroyed after the store was freed can still call this
    // without effect.
    if (gStore)
        gStore->Remove(pictureName);
}

TPicture* PictureByName(std::u16string_view pictureName) {
    return gStore ? gStore->PictureByName(pictureName) : nullptr;
}

} // namespace vimo::formdoc
