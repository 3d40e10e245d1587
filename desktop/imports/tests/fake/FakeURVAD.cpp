// A directory library of an older build: the office-code list is exported only as
// "ListaKodowUS", and it counts how often it is asked.

#include "platform/Export.h"
#include "taxoffices/StringListObject.h"

namespace {
int32_t calls = 0;
} // namespace

VIMO_EXPORT vimo::taxoffices::IStringList* ListaKodowUS() {
    ++calls;
    auto* list = new vimo::taxoffices::TStringList_;
    list->Lines().Add(u"URZĄD SKARBOWY W TEŚCIE=9999");
    list->_AddRef();
    return list;
}

VIMO_EXPORT int32_t FakeListCalls() {
    return calls;
}
