/*
 * Builds the program's version data from the build's macros on the first call and returns the same
 * object afterwards. File and product version are equal, both as numbers and as text.
 */
#include "base/resources/VersionInfo.h"

#include "platform/TextCodec.h"

// The build passes the version of the project; a lone compile of this file gets 0.0.0.
#ifndef VIMO_VERSION_MAJOR
#define VIMO_VERSION_MAJOR 0
// Minor and patch fall back only together with major, so a build that defines VIMO_VERSION_MAJOR
// must define them too.
#define VIMO_VERSION_MINOR 0
#define VIMO_VERSION_PATCH 0
#endif
#ifndef VIMO_VERSION_BUILD
#define VIMO_VERSION_BUILD 0
#endif

namespace vimo {

const VersionResource& programVersionResource() {
    static const VersionResource resource = [] {
        VersionResource r;
        // Each word packs two 16-bit parts: major 1 and minor 2 give 0x00010002. A lower part
        // above 65535 would spill into the upper one.
        r.fixed.dwFileVersionMS = (VIMO_VERSION_MAJOR << 16) | VIMO_VERSION_MINOR;
        r.fixed.dwFileVersionLS = (VIMO_VERSION_PATCH << 16) | VIMO_VERSION_BUILD;
        r.fixed.dwProductVersionMS = r.fixed.dwFileVersionMS;
        r.fixed.dwProductVersionLS = r.fixed.dwFileVersionLS;
        r.translations.push_back({0x0415, 1250});
        // Made from the packed words, so the text follows the numeric version.
        const std::u16string version =
            TLongVersion{r.fixed.dwFileVersionMS, r.fixed.dwFileVersionLS}.text();
        r.strings = {
            {u"CompanyName", u"ZOQKT"},
            {u"FileDescription", u16("Vimo2016 ZOQ - Rozliczenia PIT za 2016 rok")},
            {u"FileVersion", version},
            {u"InternalName", u"vimo2016ng"},
            {u"LegalCopyright", u16("© ZOQKT")},
            {u"OriginalFilename", u"vimo2016ng"},
            {u"ProductName", u"Vimo2016 ZOQ"},
            {u"ProductVersion", version},
        };
        return r;
    }();
    return resource;
}

} // namespace vimo
