#pragma once

// The program-wide store of pictures embedded in form layouts, shared by name. Pictures are
// kept as their bytes; the page view draws them.

#include "desktop/formdoc/model/SourceElement.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vimo::formdoc {

struct TPicture {
    TPictureType Type = pt_Unknown;
    std::vector<uint8_t> Data;
};

struct TPictureManagerRec {
    std::unique_ptr<TPicture> Picture;
    int32_t UserCount = 0;
    std::u16string PictureName;
};

struct NoCaseLess {
    bool operator()(const std::u16string& a, const std::u16string& b) const {
        return CompareNoCase(a, b) < 0;
    }
};

class TPictureManager {
public:
    // The program's store, once freed, is no longer reached by the functions below.
    ~TPictureManager();
    int32_t Add(std::unique_ptr<TPicture> picture, std::u16string_view pictureName);
    int32_t Add(const std::vector<uint8_t>& data, TPictureType type, std::u16string_view name);
    void Remove(std::u16string_view pictureName);
    TPictureManagerRec* RecByName(std::u16string_view pictureName);
    TPicture* PictureByName(std::u16string_view pictureName);
    void Clear() { FItems.clear(); }
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }

private:
    std::map<std::u16string, TPictureManagerRec, NoCaseLess> FItems;
};

// The shared store; made on first use and freed at program end.
TPictureManager& PictureManager();
bool PictureManagerExists();

// Two hexadecimal digits a byte; a text with an odd or non-hex digit stops at that point.
void AddPictureFromHex(std::u16string_view hexText, TPictureType type,
                       std::u16string_view pictureName);
void RemovePicture(std::u16string_view pictureName);
TPicture* PictureByName(std::u16string_view pictureName);

} // namespace vimo::formdoc
