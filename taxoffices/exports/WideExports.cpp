// The wide-string family: lists, choice tables and look-ups of the tax-office directory. The
// model is built on the first call that needs it and lives until the library is unloaded.

#include "platform/Bstr.h"
#include "platform/Export.h"
#include "taxoffices/WideDirectory.h"

using vimo::bstrView;
using vimo::guardExport;
using vimo::taxoffices::IStringList;
using vimo::taxoffices::TRTabWyboruWS;
using vimo::taxoffices::TWideDirectory;

namespace {

// One directory serves all the wide exports. If building it throws, the static stays unbuilt and
// the next call starts again, so an early failure is not remembered.
TWideDirectory& wide() {
    static TWideDirectory directory(vimo::taxoffices::EmbeddedChunk);
    return directory;
}

// Gives the caller a reference of its own, to be ended with _Release. Without the _AddRef that
// release would use up the reference the directory holds.
IStringList* handOut(IStringList* list) {
    list->_AddRef();
    return list;
}

// An empty argument answers empty text without building anything.
template <typename F> BSTR lookup(const char16_t* arg, F&& body) noexcept {
    // The view borrows the caller's argument, so it is valid for the length of this call and no
    // longer. wide() comes after the test for empty text, which is what keeps an empty argument
    // from building the directory.
    return guardExport<BSTR>(nullptr, [&]() -> BSTR {
        const std::u16string_view text = bstrView(arg);
        if (text.empty())
            return nullptr;
        const std::u16string found = body(wide(), text);
        // A null BSTR stands for empty text, so the caller cannot tell an unknown key from an
        // empty argument or a failure. Found text goes out as a BSTR that the caller owns and
        // frees.
        return found.empty() ? nullptr : vimo::allocBstr(found);
    });
}

} // namespace

VIMO_EXPORT IStringList* listaUS() {
    return guardExport<IStringList*>(nullptr, [] { return handOut(wide().DirectoryList()); });
}

VIMO_EXPORT IStringList* listaKodowUS() {
    return guardExport<IStringList*>(nullptr, [] { return handOut(wide().CodeList()); });
}

VIMO_EXPORT IStringList* listaKodowNaczelnikowUS() {
    return guardExport<IStringList*>(nullptr, [] { return handOut(wide().HeadCodeList()); });
}

// The records belong to the directory and the caller must not free them. The table's length comes
// from ileRek_USNazwaWS; null means that the call failed.
VIMO_EXPORT const TRTabWyboruWS* TabWyboru_USNazwaWS() {
    return guardExport<const TRTabWyboruWS*>(nullptr, [] { return wide().NameTable().Data(); });
}

VIMO_EXPORT const TRTabWyboruWS* TabWyboru_USNaczelnikWS() {
    return guardExport<const TRTabWyboruWS*>(nullptr, [] { return wide().HeadTable().Data(); });
}

VIMO_EXPORT const TRTabWyboruWS* TabWyboru_USKontoWS() {
    return guardExport<const TRTabWyboruWS*>(nullptr, [] { return wide().AccountTable().Data(); });
}

// Counts the header record too, so valid indexes run from 0 to the count less one, and offices
// start at 1.
VIMO_EXPORT int32_t ileRek_USNazwaWS() {
    return guardExport<int32_t>(0, [] { return wide().NameTable().Count(); });
}

VIMO_EXPORT int32_t ileRek_USKontoWS() {
    return guardExport<int32_t>(0, [] { return wide().AccountTable().Count(); });
}

VIMO_EXPORT int32_t ileRek_USNaczelnikWS() {
    return guardExport<int32_t>(0, [] { return wide().HeadTable().Count(); });
}

VIMO_EXPORT int32_t ileRek_USKontoNaczelnikaWS() {
    return guardExport<int32_t>(0, [] { return wide().HeadAccountTable().Count(); });
}

VIMO_EXPORT BSTR DajNazweUSWgKontaWS(const char16_t* konto) {
    return lookup(konto, [](TWideDirectory& d, auto k) { return d.NameByAccount(k); });
}

// Look-ups from or to an office code exist in this family alone; the 8-bit exports have none.
VIMO_EXPORT BSTR DajNazweUSWgKoduWS(const char16_t* kod) {
    return lookup(kod, [](TWideDirectory& d, auto k) { return d.NameByCode(k); });
}

VIMO_EXPORT BSTR DajNaczelnikaUSWgKontaWS(const char16_t* konto) {
    return lookup(konto, [](TWideDirectory& d, auto k) { return d.HeadByAccount(k); });
}

VIMO_EXPORT BSTR DajNaczelnikaUSWgKoduWS(const char16_t* kod) {
    return lookup(kod, [](TWideDirectory& d, auto k) { return d.HeadByCode(k); });
}

VIMO_EXPORT BSTR DajKontoUSWgNazwyWS(const char16_t* nazwa) {
    return lookup(nazwa, [](TWideDirectory& d, auto k) { return d.AccountByName(k); });
}

// Answers lines of the form label=account for the office, where DajKontoUSWgNazwyWS answers a
// single bare account.
VIMO_EXPORT BSTR DajKontaUSWgNazwyWS(const char16_t* nazwa) {
    return lookup(nazwa, [](TWideDirectory& d, auto k) { return d.AccountsByName(k); });
}

VIMO_EXPORT BSTR DajKontoUSWgNaczelnikaWS(const char16_t* nazwa) {
    return lookup(nazwa, [](TWideDirectory& d, auto k) { return d.AccountByHead(k); });
}

VIMO_EXPORT BSTR DajKodUSWgNazwyUSWS(const char16_t* nazwa) {
    return lookup(nazwa, [](TWideDirectory& d, auto k) { return d.CodeByName(k); });
}

VIMO_EXPORT BSTR DajKodUSWgNazwyNaczelnikaUSWS(const char16_t* nazwa) {
    return lookup(nazwa, [](TWideDirectory& d, auto k) { return d.CodeByHeadName(k); });
}
