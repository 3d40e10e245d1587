/*
 * Turns a numbered catalogue entry into a core message with its two texts, built once and handed
 * out by reference.
 */
#include "engine/core/CoreMessages.h"

#include "engine/core/CoreMessageNumbers.h"
#include "engine/core/MessageCatalog.h"

namespace vimo {
namespace {

TUserMsg fromCatalog(const CatalogText& AText) {
    return TUserMsg{std::u16string(AText.Def), std::u16string(AText.Tul)};
}

} // namespace

const TUserMsg& CoreMsg(TCoreMsg AId) {
    static const TUserMsg kUdzial =
        fromCatalog(KomunikatCore(komunikat_ogolny::NieprawidlowyUdzialProcentowy));
    switch (AId) {
    case TCoreMsg::NieprawidlowyUdzialProcentowy:
        return kUdzial;
    }
    // Reached only with a value outside the enum, so that a valid reference is still returned.
    return kUdzial;
}

} // namespace vimo
