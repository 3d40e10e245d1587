// The 8-bit family: the same directory in Windows-1250 over its own model. Plain and "Ansi"
// forms take a zero-terminated argument and write a malloc'ed zero-terminated result into the
// caller's variable (freeing what it held; the caller frees the result with free). "Aktual"
// forms take and give length-prefixed strings of at most 255 characters.

#include "platform/Export.h"
#include "taxoffices/AnsiDirectory.h"

#include <cstdlib>
#include <cstring>

using vimo::guardExportVoid;
using vimo::taxoffices::TAnsiDirectory;
using vimo::taxoffices::TRTabWyboruA;

namespace {

// Built inside the first call that gets here. C++ makes other threads wait for it, and if the
// constructor throws, the next call tries again. The wide exports build a separate directory of
// their own.
TAnsiDirectory& ansi() {
    static TAnsiDirectory directory(vimo::taxoffices::EmbeddedChunk);
    return directory;
}

// The zero is added by hand because a string_view need not end in one. Empty text still gives a
// one-byte block, so null here means that malloc failed.
char* mallocCopy(std::string_view s) {
    auto* out = static_cast<char*>(std::malloc(s.size() + 1));
    if (out) {
        std::memcpy(out, s.data(), s.size());
        out[s.size()] = '\0';
    }
    return out;
}

using Lookup = std::string (TAnsiDirectory::*)(std::string_view) const;

// Clears the result first; an empty argument answers empty text without building anything.
void answer(char** result, const char* arg, Lookup lookup) noexcept {
    if (!result)
        return;
    // The variable must hold null or a malloc'ed block on entry. arg must not point into that
    // block, because it is read after this free.
    std::free(*result);
    *result = nullptr;
    // *result is already null, so a look-up that throws leaves null and no dangling pointer, while
    // one that finds nothing gives "".
    guardExportVoid([&] {
        const std::string_view text = arg ? std::string_view(arg) : std::string_view();
        *result = mallocCopy(text.empty() ? std::string() : (ansi().*lookup)(text));
    });
}

// result needs room for 256 bytes: the length byte and up to 255 characters.
void answerShort(unsigned char* result, const unsigned char* arg, Lookup lookup) noexcept {
    if (!result)
        return;
    // A failure below then leaves a valid empty string. result and arg must be separate buffers,
    // since this zero is written before arg's length is read.
    result[0] = 0;
    guardExportVoid([&] {
        // arg[0] is the length and the text starts at arg + 1, so {3, '1', '2', '3'} becomes
        // "123".
        const std::string text =
            arg ? std::string(reinterpret_cast<const char*>(arg + 1), arg[0]) : std::string();
        vimo::taxoffices::WriteShortString(result,
                                           text.empty() ? std::string() : (ansi().*lookup)(text));
    });
}

} // namespace

VIMO_EXPORT const TRTabWyboruA* DajListeUS_Nazwa() {
    return vimo::guardExport<const TRTabWyboruA*>(nullptr,
                                                  [] { return ansi().NameTable().Data(); });
}

VIMO_EXPORT const TRTabWyboruA* DajListeUS_Naczelnik() {
    return vimo::guardExport<const TRTabWyboruA*>(nullptr,
                                                  [] { return ansi().HeadTable().Data(); });
}

VIMO_EXPORT const TRTabWyboruA* DajListeUS_Konto() {
    return vimo::guardExport<const TRTabWyboruA*>(nullptr,
                                                  [] { return ansi().AccountTable().Data(); });
}

// The count includes the header record at index 0, so 400 offices answer 401; 0 means that the
// call failed.
VIMO_EXPORT int32_t IleRekUS_Nazwa() {
    return vimo::guardExport<int32_t>(0, [] { return ansi().NameTable().Count(); });
}

VIMO_EXPORT int32_t IleRekUS_Konto() {
    return vimo::guardExport<int32_t>(0, [] { return ansi().AccountTable().Count(); });
}

VIMO_EXPORT int32_t IleRekUS_Naczelnik() {
    return vimo::guardExport<int32_t>(0, [] { return ansi().HeadTable().Count(); });
}

VIMO_EXPORT int32_t IleRekUS_KontoNaczelnika() {
    return vimo::guardExport<int32_t>(0, [] { return ansi().HeadAccountTable().Count(); });
}

// Each use defines three exports, the plain and the Ansi one with the same body. The method
// travels as a member pointer, so the five uses below make fifteen exports out of two helpers.
#define VIMO_ANSI_LOOKUP(name, method)                                                             \
    VIMO_EXPORT void name(char** result, const char* arg) {                                        \
        answer(result, arg, &TAnsiDirectory::method);                                              \
    }                                                                                              \
    VIMO_EXPORT void name##Ansi(char** result, const char* arg) {                                  \
        answer(result, arg, &TAnsiDirectory::method);                                              \
    }                                                                                              \
    VIMO_EXPORT void name##Aktual(unsigned char* result, const unsigned char* arg) {               \
        answerShort(result, arg, &TAnsiDirectory::method);                                         \
    }

VIMO_ANSI_LOOKUP(DajNazweUSWgKonta, NameByAccount)
VIMO_ANSI_LOOKUP(DajNaczelnikaUSWgKonta, HeadByAccount)
VIMO_ANSI_LOOKUP(DajKontoUSWgNazwy, AccountByName)
VIMO_ANSI_LOOKUP(DajKontaUSWgNazwy, AccountsByName)
VIMO_ANSI_LOOKUP(DajKontoUSWgNaczelnika, AccountByHead)
