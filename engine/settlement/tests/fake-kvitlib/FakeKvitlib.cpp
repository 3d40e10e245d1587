// A stand-in for the outside receipt library: it names its receipt layout by FAKE_SYMBOL,
// answers every receipt with two fixed fields and offers the code list of version 4.0 only.
// Every call is counted, so a test sees whether the engine used it.

#include "engine/settlement/include/KvitlibIntf.h"
#include "platform/Bstr.h"
#include "platform/Export.h"

#define FAKE_TEXT2(x) u"" #x
#define FAKE_TEXT(x) FAKE_TEXT2(x)

namespace {
int gCalls = 0;
}

VIMO_EXPORT void SymbolUPOA(BSTR* Symbol) {
    *Symbol = vimo::allocBstr(FAKE_TEXT(FAKE_SYMBOL));
}

VIMO_EXPORT uint8_t WypelnijUPO_p1(BSTR* Fields, const char16_t*, const char16_t*, const char16_t*,
                                   const char16_t*, uint8_t) {
    ++gCalls;
    *Fields = vimo::allocBstr(u"1=Z biblioteki\r\n2=NR-REF-1\r\n");
    return 1;
}

VIMO_EXPORT void DajKodyUrzedowSkarbowych_v4_0(BSTR* Text) {
    ++gCalls;
    *Text = vimo::allocBstr(u"<xsd:enumeration value=\"9999\">\r\n<xsd:documentation>URZĄD "
                            u"Z BIBLIOTEKI</xsd:documentation>\r\n");
}

// How often the engine called the library's work functions.
VIMO_EXPORT int FakeKvitlibCalls() {
    return gCalls;
}
