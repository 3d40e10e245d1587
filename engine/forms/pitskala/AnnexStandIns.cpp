#include "engine/forms/pitskala/AnnexStandIns.h"

namespace vimo {

TKwota2Nieujemna* TZalacznikStandIn::Kwota(TFormNode* AParent, std::u16string ACaption) {
    return AParent->CreateChild<TKwota2Nieujemna>(true, std::move(ACaption));
}

TSekcjaZalacznika* TZalacznikStandIn::Sekcja(TFormNode* AParent, std::u16string ACaption) {
    return AParent->CreateChild<TSekcjaZalacznika>(true, std::move(ACaption));
}

} // namespace vimo
