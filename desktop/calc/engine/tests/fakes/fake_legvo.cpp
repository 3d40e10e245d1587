// A legal-basis library with only the legal-basis export; its texts name what was asked.
#include "platform/Bstr.h"
#include "platform/Export.h"
#include "platform/Interface.h"

#include <string>

VIMO_EXPORT BSTR GetPodstawaPrawna(const char16_t* elemId, const char16_t*, vimo::IInterface*) {
    std::u16string_view id = vimo::bstrView(elemId);
    if (id.empty() || id == u"{}")
        return nullptr;
    return vimo::allocBstr(u"Podstawa: " + std::u16string(id));
}
