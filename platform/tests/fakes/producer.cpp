// A module that hands out strings it allocated itself.
#include "platform/Bstr.h"
#include "platform/Export.h"

VIMO_EXPORT BSTR MakeGreeting() {
    return vimo::guardExport<BSTR>(nullptr, [] { return vimo::allocBstr(u"Zażółć gęślą jaźń"); });
}
