#include "engine/core/CoreMessages.h"

#include "engine/core/MessageCatalog.h"

namespace vimo {
namespace {

TUserMsg fromCatalog(const CatalogText& AText) {
    return TUserMsg{std::u16string(AText.Def), std::u16string(AText.Tul)};
}

} // namespace

const TUserMsg& CoreMsg(TCoreMsg AId) {
    // Number 30 of the general catalogue.
    static const TUserMsg kUdzial = fromCatalog(KomunikatCore(30));
    switch (AId) {
    case TCoreMsg::NieprawidlowyUdzialProcentowy:
        return kUdzial;
    }
    return kUdzial;
}

} // namespace vimo
