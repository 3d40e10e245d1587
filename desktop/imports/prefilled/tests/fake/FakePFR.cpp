// A stand-in of the service's library: answers an address with a small PIT-37 and no address
// with nothing.
#include "platform/Bstr.h"
#include "platform/Export.h"

#include <cstdint>
#include <string>

VIMO_EXPORT uint8_t OpenFormAndReadXML(void*, const char16_t* address, char16_t** xml) {
    if (!address || !*address)
        return 0;
    // An address ending in "/zle" gets a text without a header.
    const std::u16string a(address);
    if (a.size() >= 4 && a.compare(a.size() - 4, 4, u"/zle") == 0) {
        *xml = SysAllocString(u"<Deklaracja><PozycjeSzczegolowe/></Deklaracja>");
        return 1;
    }
    const std::u16string text =
        u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        u"<Deklaracja><Naglowek><KodFormularza>PIT-37</KodFormularza><Rok>2016</Rok></Naglowek>"
        u"<Podmiot1 rola=\"Podatnik\"><OsobaFizyczna><PESEL>44051401359</PESEL>"
        u"<Nazwisko>Kowalski</Nazwisko></OsobaFizyczna></Podmiot1>"
        u"<PozycjeSzczegolowe><P_6>1</P_6><P_23>1 234,56</P_23></PozycjeSzczegolowe>"
        u"</Deklaracja>";
    *xml = SysAllocString(text.c_str());
    return 1;
}
