#include "engine/core/MessageCatalog.h"

#include "platform/PolishError.h"

#include <string>
#include <vector>

namespace vimo {

namespace {

constexpr CatalogText kCore[] = {
#include "engine/core/MessageCatalogCore.inc"
};

constexpr CatalogText kObliczen[] = {
#include "engine/core/MessageCatalogObliczen.inc"
};

static_assert(std::size(kCore) == kKomunikatyCoreCount);
static_assert(std::size(kObliczen) == kKomunikatyObliczenCount);

const CatalogText& at(std::span<const CatalogText> catalogue, int number, const char* name) {
    if (number < 1 || static_cast<size_t>(number) > catalogue.size())
        throw PolishError(std::string("Brak komunikatu nr ") + std::to_string(number) +
                          " w katalogu " + name);
    return catalogue[static_cast<size_t>(number - 1)];
}

std::vector<TUserMsg> records(std::span<const CatalogText> catalogue) {
    std::vector<TUserMsg> result;
    result.reserve(catalogue.size());
    for (const CatalogText& text : catalogue)
        result.push_back({std::u16string(text.Def), std::u16string(text.Tul)});
    return result;
}

} // namespace

std::span<const CatalogText> UKomunikatyCore() {
    return kCore;
}
std::span<const CatalogText> UKomunikatyObliczen() {
    return kObliczen;
}

const CatalogText& KomunikatCore(int number) {
    return at(kCore, number, "UKomunikatyCore");
}

const CatalogText& KomunikatObliczen(int number) {
    return at(kObliczen, number, "uKomunikatyObliczen");
}

const TUserMsg& UserMsgCore(int number) {
    static const std::vector<TUserMsg> kRecords = records(kCore);
    at(kCore, number, "UKomunikatyCore");
    return kRecords[static_cast<size_t>(number - 1)];
}

const TUserMsg& UserMsgObliczen(int number) {
    static const std::vector<TUserMsg> kRecords = records(kObliczen);
    at(kObliczen, number, "uKomunikatyObliczen");
    return kRecords[static_cast<size_t>(number - 1)];
}

const CatalogText* FindKomunikatObliczen(std::u16string_view def) {
    for (const CatalogText& message : kObliczen)
        if (message.Def == def)
            return &message;
    return nullptr;
}

} // namespace vimo
