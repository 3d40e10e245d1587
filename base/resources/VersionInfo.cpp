/*
 * Answers questions about a file's version data through a reference-counted interface. A name is
 * first resolved: if it denotes the module this code runs in, the object points at the compiled-in
 * version data, otherwise it has none and answers with empty strings, zeros or nulls. String
 * values are searched by name, and the two version texts fall back to the numbers of the fixed
 * part. The file's date is read from disk at each call, whether or not there is version data.
 */
#include "base/resources/VersionInfo.h"

#include "platform/TextCodec.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <dlfcn.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace vimo {
namespace {

namespace fs = std::filesystem;

// Windows language identifiers: the low 10 bits are the language, the bits above them the regional
// variant, so 0x0407 and 0x0807 are both German (7) with variants 1 and 2. Only whole identifiers
// match; one not listed, such as 0x0C07, is vlUnknown and does not fall back to its main language.
constexpr std::pair<uint16_t, TVersionLanguage> kLanguages[] = {
    {0x0401, TVersionLanguage::vlArabic},
    {0x0402, TVersionLanguage::vlBulgarian},
    {0x0403, TVersionLanguage::vlCatalan},
    {0x0404, TVersionLanguage::vlTraditionalChinese},
    {0x0405, TVersionLanguage::vlCzech},
    {0x0406, TVersionLanguage::vlDanish},
    {0x0407, TVersionLanguage::vlGerman},
    {0x0408, TVersionLanguage::vlGreek},
    {0x0409, TVersionLanguage::vlUSEnglish},
    {0x040A, TVersionLanguage::vlCastilianSpanish},
    {0x040B, TVersionLanguage::vlFinnish},
    {0x040C, TVersionLanguage::vlFrench},
    {0x040D, TVersionLanguage::vlHebrew},
    {0x040E, TVersionLanguage::vlHungarian},
    {0x040F, TVersionLanguage::vlIcelandic},
    {0x0410, TVersionLanguage::vlItalian},
    {0x0411, TVersionLanguage::vlJapanese},
    {0x0412, TVersionLanguage::vlKorean},
    {0x0413, TVersionLanguage::vlDutch},
    {0x0414, TVersionLanguage::vlNorwegianBokmel},
    {0x0415, TVersionLanguage::vlPolish},
    {0x0416, TVersionLanguage::vlBrazilianPortuguese},
    {0x0417, TVersionLanguage::vlRhaetoRomanic},
    {0x0418, TVersionLanguage::vlRomanian},
    {0x0419, TVersionLanguage::vlRussian},
    {0x041A, TVersionLanguage::vlCroatoSerbian},
    {0x041B, TVersionLanguage::vlSlovak},
    {0x041C, TVersionLanguage::vlAlbanian},
    {0x041D, TVersionLanguage::vlSwedish},
    {0x041E, TVersionLanguage::vlThai},
    {0x041F, TVersionLanguage::vlTurkish},
    {0x0420, TVersionLanguage::vlUrdu},
    {0x0421, TVersionLanguage::vlBahasa},
    {0x0804, TVersionLanguage::vlSimplifiedChinese},
    {0x0807, TVersionLanguage::vlSwissGerman},
    {0x0809, TVersionLanguage::vlUKEnglish},
    {0x080A, TVersionLanguage::vlMexicanSpanish},
    {0x080C, TVersionLanguage::vlBelgianFrench},
    {0x0810, TVersionLanguage::vlSwissItalian},
    {0x0813, TVersionLanguage::vlBelgianDutch},
    {0x0814, TVersionLanguage::vlNorwegianNynorsk},
    {0x0816, TVersionLanguage::vlPortuguese},
    {0x081A, TVersionLanguage::vlSerboCroatian},
    {0x0C0C, TVersionLanguage::vlCanadianFrench},
    {0x100C, TVersionLanguage::vlSwissFrench},
};

// Windows code page numbers, again matched exactly: 1250 is vcsEasternEuropean, while 1257 is not
// listed and gives vcsUnknown.
constexpr std::pair<uint16_t, TVersionCharSet> kCharSets[] = {
    {0, TVersionCharSet::vcsASCII},       {932, TVersionCharSet::vcsJapan},
    {949, TVersionCharSet::vcsKorea},     {950, TVersionCharSet::vcsTaiwan},
    {1200, TVersionCharSet::vcsUnicode},  {1250, TVersionCharSet::vcsEasternEuropean},
    {1251, TVersionCharSet::vcsCyrillic}, {1252, TVersionCharSet::vcsMultilingual},
    {1253, TVersionCharSet::vcsGreek},    {1254, TVersionCharSet::vcsTurkish},
    {1255, TVersionCharSet::vcsHebrew},   {1256, TVersionCharSet::vcsArabic},
};

// The file of the module this code was linked into (the program, or a library).
std::string runningModuleFile() {
    // The loader may report a relative path, which canonical resolves against the current
    // directory of the moment. If that fails, the link below gives the program's file, even when
    // this code sits in a library; if the link cannot be read either, the result is empty.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&runningModuleFile), &info) && info.dli_fname) {
        std::error_code ec;
        const fs::path path = fs::canonical(info.dli_fname, ec);
        if (!ec)
            return path.string();
    }
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).string();
}

// Compares the files themselves, not the spelling of their paths, so a symbolic link or a relative
// path to the module matches too. A path that cannot be examined gives false.
bool isRunningModule(const std::string& path) {
    std::error_code ec;
    return fs::equivalent(path, runningModuleFile(), ec);
}

// Turns the last-write time into local days. 25569 is the number of days from 30 December 1899 to
// 1 January 1970, so noon local time on 2 January 1970 is 129600 / 86400 + 25569 = 25570.5.
double fileDate(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return 0;
    tm local{};
    const time_t secs = st.st_mtim.tv_sec;
    // Gives the offset from UTC in force at the file's time, daylight saving included, not the
    // present one.
    localtime_r(&secs, &local);
    const double seconds = double(secs + local.tm_gmtoff) + st.st_mtim.tv_nsec / 1e9;
    return seconds / 86400.0 + 25569.0;
}

// FBuffer is borrowed and never freed here, so the data must outlive the object. FValid has to
// follow it: every place that sets FBuffer sets FValid next, and the getters test FValid before
// they read through the pointer.
class TVersionInfo final : public IVersionInfo {
public:
    TVersionInfo(std::u16string fileName, const VersionResource* resource)
        : FFileName(std::move(fileName)), FBuffer(resource) {
        FValid = FBuffer != nullptr;
    }

    HRESULT QueryInterface(const TGUID& iid, void** obj) override {
        if (!obj)
            return E_POINTER;
        if (iid == IID_IInterface || iid == IID_IVersionInfo) {
            *obj = static_cast<IVersionInfo*>(this);
            _AddRef();
            return S_OK;
        }
        *obj = nullptr;
        // The out pointer is cleared before a refusal, so the caller is not left with a stale one.
        return E_NOINTERFACE;
    }
    int32_t _AddRef() override { return ++refs_; }
    int32_t _Release() override {
        // The new count is kept in a local because the members are gone once the object deletes
        // itself.
        const int32_t left = --refs_;
        if (left == 0)
            delete this;
        return left;
    }

    BSTR GetFileName() override { return allocBstr(FFileName); }
    // Resolves the new name afresh, so data handed in through makeVersionInfo are replaced by the
    // program's own or by none.
    void SetFileName(const char16_t* value) override {
        FFileName = bstrView(value);
        FBuffer = resolve(FFileName);
        FValid = FBuffer != nullptr;
    }
    // The pointer leads into the version data, not to a copy; the caller must not free it.
    const TTranslation* GetTranslation() override {
        return FValid && !FBuffer->translations.empty() ? &FBuffer->translations.front() : nullptr;
    }
    const TVSFixedFileInfo* GetFixedFileInfo() override {
        return FValid ? &FBuffer->fixed : nullptr;
    }
    TLongVersion GetFileLongVersion() override {
        if (!FValid)
            return {};
        return {FBuffer->fixed.dwFileVersionMS, FBuffer->fixed.dwFileVersionLS};
    }
    TLongVersion GetProductLongVersion() override {
        if (!FValid)
            return {};
        return {FBuffer->fixed.dwProductVersionMS, FBuffer->fixed.dwProductVersionLS};
    }
    BSTR GetTranslationString() override { return allocBstr(translationText()); }
    BSTR GetComments() override { return value(u"Comments"); }
    BSTR GetCompanyName() override { return value(u"CompanyName"); }
    BSTR GetFileDescription() override { return value(u"FileDescription"); }
    BSTR GetFileVersion() override {
        return textOr(u"FileVersion", [&] { return GetFileLongVersion().text(); });
    }
    // Only the upper half of the file version: 2.5 is 0x00020005 whatever the last two parts are.
    uint32_t GetVersionNum() override { return FValid ? FBuffer->fixed.dwFileVersionMS : 0; }
    BSTR GetInternalName() override { return value(u"InternalName"); }
    BSTR GetLegalCopyright() override { return value(u"LegalCopyright"); }
    BSTR GetLegalTrademarks() override { return value(u"LegalTrademarks"); }
    BSTR GetOriginalFilename() override { return value(u"OriginalFilename"); }
    BSTR GetProductVersion() override {
        return textOr(u"ProductVersion", [&] { return GetProductLongVersion().text(); });
    }
    BSTR GetProductName() override { return value(u"ProductName"); }
    BSTR GetSpecialBuild() override { return value(u"SpecialBuild"); }
    BSTR GetPrivateBuild() override { return value(u"PrivateBuild"); }
    uint8_t GetVersionLanguage() override {
        const TTranslation* t = GetTranslation();
        return static_cast<uint8_t>(t ? versionLanguageOf(t->Language)
                                      : TVersionLanguage::vlUnknown);
    }
    uint8_t GetVersionCharSet() override {
        const TTranslation* t = GetTranslation();
        return static_cast<uint8_t>(t ? versionCharSetOf(t->CodePage)
                                      : TVersionCharSet::vcsUnknown);
    }
    double GetVerFileDate() override { return fileDate(path()); }
    uint8_t GetValid() override { return FValid ? 1 : 0; }

    // Static, so that GetVersionInfo can find the data before there is an object.
    static const VersionResource* resolve(const std::u16string& fileName) {
        const std::string file = fileName.empty() ? runningModuleFile() : utf16ToUtf8(fileName);
        return isRunningModule(file) ? &programVersionResource() : nullptr;
    }

private:
    // Private, so that outside code cannot delete the object or put it on the stack; it goes
    // through _Release.
    ~TVersionInfo() = default;

    std::string path() const {
        return FFileName.empty() ? runningModuleFile() : utf16ToUtf8(FFileName);
    }
    std::u16string translationText() const {
        if (!FValid || FBuffer->translations.empty())
            return {};
        // Eight digits and the closing zero. Language 0x0415 with code page 1250 (0x04E2) gives
        // "041504E2".
        char text[9];
        std::snprintf(text, sizeof text, "%04X%04X", FBuffer->translations.front().Language,
                      FBuffer->translations.front().CodePage);
        return utf8ToUtf16(text);
    }
    // The string value at "\StringFileInfo\<translation>\<name>".
    std::optional<std::u16string> stringValue(std::u16string_view name) const {
        // String values belong to a translation, so without one none is found, even if strings has
        // entries. Names compare exactly, case included, and the first match wins.
        if (!FValid || translationText().empty())
            return std::nullopt;
        for (const auto& [n, v] : FBuffer->strings)
            if (n == name)
                return v;
        return std::nullopt;
    }
    BSTR value(std::u16string_view name) const {
        return allocBstr(stringValue(name).value_or(u""));
    }
    template <typename F> BSTR textOr(std::u16string_view name, F fallback) const {
        if (!FValid)
            return allocBstr(u"");
        const auto text = stringValue(name);
        return allocBstr(text && !text->empty() ? *text : fallback());
    }

    std::u16string FFileName;
    bool FValid = false;
    const VersionResource* FBuffer = nullptr;
    // Starts at zero: whoever first holds the object must take a reference, and the last release
    // deletes it.
    std::atomic<int32_t> refs_{0};
};

} // namespace

std::u16string TLongVersion::text() const {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%u.%u.%u.%u", MS >> 16, MS & 0xFFFF, LS >> 16, LS & 0xFFFF);
    return utf8ToUtf16(buf);
}

TVersionLanguage versionLanguageOf(uint16_t languageId) noexcept {
    for (const auto& [id, language] : kLanguages)
        if (id == languageId)
            return language;
    return TVersionLanguage::vlUnknown;
}

TVersionCharSet versionCharSetOf(uint16_t codePage) noexcept {
    for (const auto& [id, charSet] : kCharSets)
        if (id == codePage)
            return charSet;
    return TVersionCharSet::vcsUnknown;
}

ComPtr<IVersionInfo> GetVersionInfo(std::u16string_view fileName) {
    const std::u16string name(fileName);
    return makeVersionInfo(name, TVersionInfo::resolve(name));
}

// The data are not copied; the caller keeps them alive for as long as the object is used.
ComPtr<IVersionInfo> makeVersionInfo(std::u16string_view fileName,
                                     const VersionResource* resource) {
    return ComPtr<IVersionInfo>(new TVersionInfo(std::u16string(fileName), resource));
}

} // namespace vimo
