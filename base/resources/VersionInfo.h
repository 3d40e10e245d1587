#pragma once

#include "platform/Bstr.h"
#include "platform/Interface.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vimo {

// A file version as two 32-bit halves; as text "%d.%d.%d.%d" of the 16-bit parts.
struct TLongVersion {
    uint32_t MS = 0;
    uint32_t LS = 0;

    uint64_t All() const noexcept { return (uint64_t(MS) << 32) | LS; }
    std::u16string text() const;
};

enum class TVersionLanguage : uint8_t {
    vlArabic,
    vlBulgarian,
    vlCatalan,
    vlTraditionalChinese,
    vlCzech,
    vlDanish,
    vlGerman,
    vlGreek,
    vlUSEnglish,
    vlCastilianSpanish,
    vlFinnish,
    vlFrench,
    vlHebrew,
    vlHungarian,
    vlIcelandic,
    vlItalian,
    vlJapanese,
    vlKorean,
    vlDutch,
    vlNorwegianBokmel,
    vlPolish,
    vlBrazilianPortuguese,
    vlRhaetoRomanic,
    vlRomanian,
    vlRussian,
    vlCroatoSerbian,
    vlSlovak,
    vlAlbanian,
    vlSwedish,
    vlThai,
    vlTurkish,
    vlUrdu,
    vlBahasa,
    vlSimplifiedChinese,
    vlSwissGerman,
    vlUKEnglish,
    vlMexicanSpanish,
    vlBelgianFrench,
    vlSwissItalian,
    vlBelgianDutch,
    vlNorwegianNynorsk,
    vlPortuguese,
    vlSerboCroatian,
    vlCanadianFrench,
    vlSwissFrench,
    vlUnknown
};

enum class TVersionCharSet : uint8_t {
    vcsASCII,
    vcsJapan,
    vcsKorea,
    vcsTaiwan,
    vcsUnicode,
    vcsEasternEuropean,
    vcsCyrillic,
    vcsMultilingual,
    vcsGreek,
    vcsTurkish,
    vcsHebrew,
    vcsArabic,
    vcsUnknown
};

TVersionLanguage versionLanguageOf(uint16_t languageId) noexcept;
TVersionCharSet versionCharSetOf(uint16_t codePage) noexcept;

struct TTranslation {
    uint16_t Language = 0;
    uint16_t CodePage = 0;
};

// The fixed part of version data, laid out as the platform's fixed file information.
struct TVSFixedFileInfo {
    uint32_t dwSignature = 0xFEEF04BDu;
    uint32_t dwStrucVersion = 0x00010000u;
    uint32_t dwFileVersionMS = 0;
    uint32_t dwFileVersionLS = 0;
    uint32_t dwProductVersionMS = 0;
    uint32_t dwProductVersionLS = 0;
    uint32_t dwFileFlagsMask = 0x3F;
    uint32_t dwFileFlags = 0;
    uint32_t dwFileOS = 0x40004;
    uint32_t dwFileType = 1;
    uint32_t dwFileSubtype = 0;
    uint32_t dwFileDateMS = 0;
    uint32_t dwFileDateLS = 0;
};

// Version data of a module: the fixed part, the translations and the string values of the
// first translation. There are no version resources on this platform; the program's own data
// are compiled in.
struct VersionResource {
    TVSFixedFileInfo fixed;
    std::vector<TTranslation> translations;
    std::vector<std::pair<std::u16string, std::u16string>> strings;
};

// The version data compiled into this program.
const VersionResource& programVersionResource();

inline constexpr TGUID IID_IVersionInfo = {
    0x6F1B2C47, 0x3D0E, 0x4A8B, {0x9E, 0x52, 0x1C, 0x7A, 0x40, 0xD3, 0x85, 0x16}};

// The values of a file's version data; strings are new BSTRs the caller frees.
struct IVersionInfo : IInterface {
    virtual BSTR GetFileName() = 0;
    virtual void SetFileName(const char16_t* value) = 0;
    // Null when there is none.
    virtual const TTranslation* GetTranslation() = 0;
    virtual const TVSFixedFileInfo* GetFixedFileInfo() = 0;
    virtual TLongVersion GetFileLongVersion() = 0;
    virtual TLongVersion GetProductLongVersion() = 0;
    // The first translation as 8 hexadecimal digits, language first ("041504E2").
    virtual BSTR GetTranslationString() = 0;
    virtual BSTR GetComments() = 0;
    virtual BSTR GetCompanyName() = 0;
    virtual BSTR GetFileDescription() = 0;
    virtual BSTR GetFileVersion() = 0;
    virtual uint32_t GetVersionNum() = 0;
    virtual BSTR GetInternalName() = 0;
    virtual BSTR GetLegalCopyright() = 0;
    virtual BSTR GetLegalTrademarks() = 0;
    virtual BSTR GetOriginalFilename() = 0;
    virtual BSTR GetProductVersion() = 0;
    virtual BSTR GetProductName() = 0;
    virtual BSTR GetSpecialBuild() = 0;
    virtual BSTR GetPrivateBuild() = 0;
    virtual uint8_t GetVersionLanguage() = 0;
    virtual uint8_t GetVersionCharSet() = 0;
    // Last-write date and time as days from 30 December 1899; 0 when the file is missing.
    virtual double GetVerFileDate() = 0;
    virtual uint8_t GetValid() = 0;

protected:
    ~IVersionInfo() = default;
};

// The version data of a file; an empty name means the running module. Only the running
// module has version data; any other file gives Valid false.
ComPtr<IVersionInfo> GetVersionInfo(std::u16string_view fileName);
// Version data of a file from the given data (null: none), for readers of other sources.
ComPtr<IVersionInfo> makeVersionInfo(std::u16string_view fileName, const VersionResource* resource);

} // namespace vimo
