// A stand-in for an OPP library. FAKE_KIND 1: a register of one fictional organisation with its
// text, banner, description archive and style sheet; 2: the export without a register;
// 3: no export at all.

#include "platform/Bstr.h"
#include "platform/Export.h"

#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>

#if FAKE_KIND != 3

namespace {

// An entry with an empty name ends the table; bytes may hold binary data, so its length is taken
// from the string.
struct FakeResource {
    std::u16string_view name;
    std::string bytes;
};

#if FAKE_KIND == 1
std::string packed(std::string_view text) {
    // compressBound gives the worst-case size, so the buffer is large enough; compress then sets
    // size to the bytes really written and the resize drops the tail.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size,
             reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()));
    out.resize(size);
    return out;
}
#endif

const FakeResource* resources() {
    // Static because OPPGetResource hands out pointers into these strings, which must outlive the
    // call. With kind 2 the ending entry is the only one, so each request is refused.
    static const FakeResource table[] = {
#if FAKE_KIND == 1
        {u"LISTA_OPP",
         packed("41,0000900141,\"Fundacja Z Biblioteki\",\"ul. Testowa 2\",00-002,Bibliotekowo,"
                ",,,tx41_txt,bn41_gif,88,31,,,,1,,,bibl\r\n"
                "42,0000900142,\"Stowarzyszenie Drugie\",,,Drugowo,,,,brak_txt,,,,,,,1,,,\r\n")},
        {u"TX41_TXT", "<p size=\"5\">Opis z biblioteki</p>"},
        {u"BN41_GIF", "GIF89a-fake"},
        {u"BIBL_HTA", "archiwum z biblioteki"},
        {u"SPISOPP_CSS", "body { color: black }"},
#endif
        {u"", {}},
    };
    return table;
}

// Folds only ASCII letters, so bn41_gif finds BN41_GIF.
bool sameName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i], y = b[i];
        if (x >= u'a' && x <= u'z')
            x = static_cast<char16_t>(x - u'a' + u'A');
        if (y >= u'a' && y <= u'z')
            y = static_cast<char16_t>(y - u'a' + u'A');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

// Lends the caller a pointer into the table, with nothing to free; on 0, data and size are left
// untouched.
VIMO_EXPORT uint8_t OPPGetResource(const char16_t* name, const uint8_t** data, int32_t* size) {
    const std::u16string_view asked = vimo::bstrView(name);
    for (const FakeResource* r = resources(); !r->name.empty(); ++r) {
        if (!sameName(r->name, asked))
            continue;
        *data = reinterpret_cast<const uint8_t*>(r->bytes.data());
        *size = static_cast<int32_t>(r->bytes.size());
        return 1;
    }
    return 0;
}

#else

// An export under another name keeps the library loadable while a lookup of OPPGetResource fails.
VIMO_EXPORT int32_t SomethingElse() {
    return 0;
}

#endif
