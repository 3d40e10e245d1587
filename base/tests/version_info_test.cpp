/*
 * Checks how version data is read from a program file and offered through IVersionInfo. One test
 * reads the running program, one reads files that lack such data, one builds the object from a
 * hand-made VersionResource, and the last calls the lookup tables directly. The first test depends
 * on the version resource built into the test program itself, and on /proc/self/exe, so it needs
 * Linux.
 */
#include "base/resources/VersionInfo.h"

#include "base/formats/tests/TempFolder.h"
#include "base/formats/tests/W7QTestFiles.h"

#include <gtest/gtest.h>

using namespace vimo;

namespace {

// Copies the text out through a temporary BstrHolder that ends with this statement, so the tests
// compare ordinary strings.
std::u16string take(BSTR text) {
    return BstrHolder(text).str();
}

} // namespace

TEST(VersionInfo, RunningProgramReportsItsProductAndVersion) {
    // An empty name stands for the running program.
    ComPtr<IVersionInfo> info = GetVersionInfo(u"");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GetValid(), 1);
    EXPECT_EQ(take(info->GetProductName()), u"Vimo2016 ZOQ");
    EXPECT_EQ(take(info->GetFileVersion()), u"16.0.0.0");
    EXPECT_EQ(take(info->GetProductVersion()), u"16.0.0.0");
    // The major version sits in the upper 16 bits and the minor in the lower, so 16.0 is 16 << 16.
    EXPECT_EQ(info->GetVersionNum(), 16u << 16);
    // Language and code page as four hex digits each: 0x0415, then 0x04E2, which is 1250.
    EXPECT_EQ(take(info->GetTranslationString()), u"041504E2");
    EXPECT_EQ(static_cast<TVersionLanguage>(info->GetVersionLanguage()),
              TVersionLanguage::vlPolish);
    EXPECT_EQ(static_cast<TVersionCharSet>(info->GetVersionCharSet()),
              TVersionCharSet::vcsEasternEuropean);
    EXPECT_GT(info->GetVerFileDate(), 42000.0);
    ASSERT_NE(info->GetFixedFileInfo(), nullptr);
    EXPECT_EQ(info->GetFixedFileInfo()->dwSignature, 0xFEEF04BDu);

    // The program's own file named explicitly gives the same data.
    const std::u16string self = take(info->GetFileName());
    // The object reports the name it was given, not the file it found, so the name stays empty
    // here.
    EXPECT_TRUE(self.empty());
    ComPtr<IVersionInfo> byName = GetVersionInfo(u"/proc/self/exe");
    EXPECT_EQ(byName->GetValid(), 1);
    ComPtr<IVersionInfo> same = info.query<IVersionInfo>(IID_IVersionInfo);
    EXPECT_EQ(same.get(), info.get());
}

TEST(VersionInfo, FileWithoutVersionDataIsInvalidAndEmpty) {
    TempFolder dir;
    const std::string path = dir.file("other.so");
    writeBytes(path, "no version data");
    // An existing file without version data and a file that does not exist must look the same to
    // callers, apart from the file date checked after the loop.
    for (const std::string& file : {path, dir.file("missing.so")}) {
        SCOPED_TRACE(file);
        ComPtr<IVersionInfo> info = GetVersionInfo(wide(file));
        EXPECT_EQ(info->GetValid(), 0);
        EXPECT_EQ(take(info->GetProductName()), u"");
        EXPECT_EQ(take(info->GetFileVersion()), u"");
        EXPECT_EQ(take(info->GetProductVersion()), u"");
        EXPECT_EQ(take(info->GetTranslationString()), u"");
        EXPECT_EQ(info->GetVersionNum(), 0u);
        EXPECT_EQ(info->GetTranslation(), nullptr);
        EXPECT_EQ(static_cast<TVersionLanguage>(info->GetVersionLanguage()),
                  TVersionLanguage::vlUnknown);
        EXPECT_EQ(take(info->GetFileName()), wide(file));
    }
    // The date comes from the file and not from its version data, so it is present even when
    // GetValid is 0; a missing file gives 0.
    EXPECT_GT(GetVersionInfo(wide(path))->GetVerFileDate(), 0.0);
    EXPECT_EQ(GetVersionInfo(wide(dir.file("missing.so")))->GetVerFileDate(), 0.0);

    // Renaming to the program's file reads its data.
    ComPtr<IVersionInfo> info = GetVersionInfo(wide(path));
    BstrHolder self(std::u16string_view(u"/proc/self/exe"));
    // The same object goes from invalid to valid, so setting a name must read the data anew.
    info->SetFileName(self.get());
    EXPECT_EQ(info->GetValid(), 1);
}

TEST(VersionInfo, FixedVersionStandsInForMissingVersionStrings) {
    VersionResource data;
    data.fixed.dwFileVersionMS = (2u << 16) | 3u;
    data.fixed.dwFileVersionLS = (4u << 16) | 5u;
    data.translations = {{0x0C0A, 1252}};
    // FileVersion is left out on purpose, so its text has to be built from the fixed numbers.
    data.strings = {{u"ProductName", u"Inny"}};
    ComPtr<IVersionInfo> info = makeVersionInfo(u"inny.so", &data);
    EXPECT_EQ(take(info->GetFileVersion()), u"2.3.4.5");
    EXPECT_EQ(info->GetVersionNum(), (2u << 16) | 3u);
    EXPECT_EQ(take(info->GetProductName()), u"Inny");
    // 1252 is 0x04E4. The raw language id is shown here even though the language table has no
    // entry for it and answers vlUnknown.
    EXPECT_EQ(take(info->GetTranslationString()), u"0C0A04E4");
    EXPECT_EQ(static_cast<TVersionLanguage>(info->GetVersionLanguage()),
              TVersionLanguage::vlUnknown);
    EXPECT_EQ(static_cast<TVersionCharSet>(info->GetVersionCharSet()),
              TVersionCharSet::vcsMultilingual);
}

TEST(VersionInfo, LanguageAndCharSetTables) {
    const std::pair<uint16_t, TVersionLanguage> languages[] = {
        {0x0415, TVersionLanguage::vlPolish},      {0x0409, TVersionLanguage::vlUSEnglish},
        {0x100C, TVersionLanguage::vlSwissFrench}, {0x0C0A, TVersionLanguage::vlUnknown},
        {0, TVersionLanguage::vlUnknown},
    };
    // A failure prints the id in decimal, so 0x0415 appears as 1045.
    for (const auto& [id, language] : languages)
        EXPECT_EQ(versionLanguageOf(id), language) << id;
    EXPECT_EQ(versionCharSetOf(1250), TVersionCharSet::vcsEasternEuropean);
    // Zero is a real character set here, while language 0 counts as unknown.
    EXPECT_EQ(versionCharSetOf(0), TVersionCharSet::vcsASCII);
    EXPECT_EQ(versionCharSetOf(65001), TVersionCharSet::vcsUnknown);
    EXPECT_EQ((TLongVersion{(1u << 16) | 2u, (3u << 16) | 4u}).text(), u"1.2.3.4");
}
