// A stand-in for the outside receipt library: names its layouts "UPOA_<n>" and "UPOB_<n>"
// by FAKE_NUMBER and answers every receipt with fixed fields that echo the separator and the
// flag it was given, so a test sees what the program handed over.

#include "engine/settlement/include/KvitlibIntf.h"
#include "platform/Bstr.h"
#include "platform/Export.h"

#include <string>

#define FAKE_TEXT2(x) u"" #x
#define FAKE_TEXT(x) FAKE_TEXT2(x)

VIMO_EXPORT void SymbolUPOA(BSTR* Symbol) {
    *Symbol = vimo::allocBstr(u"UPOA_" FAKE_TEXT(FAKE_NUMBER));
}

VIMO_EXPORT void SymbolUPOB(BSTR* Symbol) {
    *Symbol = vimo::allocBstr(u"UPOB_" FAKE_TEXT(FAKE_NUMBER));
}

VIMO_EXPORT void WypelnijUPO_p2(BSTR* Fields, const char16_t*, const char16_t*, const char16_t*,
                                const char16_t* Separator, int32_t NameAsUtf8) {
    std::u16string text = u"\"1=Z biblioteki\",\"2=";
    text += vimo::bstrView(Separator);
    text += NameAsUtf8 ? u"utf8\"" : u"cp\"";
    *Fields = vimo::allocBstr(text);
}
