/*
 * Builds help archives in memory, loads them into tHTAFile and compares the documents fetched by
 * name. The tests cover the byte layout, the lookup of names, the conversion of text, archives
 * wrapped in a W7Q container and damaged input. Some damage is reported while loading and some
 * only when a document is fetched, so the tests check the step at which the error appears.
 */
#include "base/resources/HTAFile.h"

#include "base/formats/W7QFile.h"
#include "base/formats/tests/TempFolder.h"
#include "base/formats/tests/W7QTestFiles.h"
#include "platform/PolishError.h"

#include <gtest/gtest.h>

using namespace vimo;

namespace {

// Turns the expected exception into its text. "(none)" shows that nothing was thrown, and
// exceptions of other types pass through and fail the test.
std::u16string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const PolishError& e) {
        return e.text();
    }
    return u"(none)";
}

std::string fetch(const tHTAFile& hta, std::u16string_view name) {
    std::string out;
    hta.CopyToStream(&out, name);
    return out;
}

} // namespace

TEST(HtaArchive, OneDocumentArchiveIsByteExactAndReadsBack) {
    const std::string archive = makeHtaArchive({{u"a.htm", "0123456789"}});
    // The archive is a five-byte mark, the documents, the index and a six-digit index length. The
    // document starts at offset 5, right after the mark, and has 10 bytes. The index line has 12
    // characters with its line end, hence 000012.
    EXPECT_EQ(archive, "HTA01"
                       "0123456789"
                       "a.htm=5,10\r\n"
                       "000012");
    tHTAFile hta;
    hta.LoadFromStream(&archive);
    EXPECT_EQ(fetch(hta, u"A.HTM"), "0123456789");
}

TEST(HtaArchive, NameLookupNormalisesAndTriesVariants) {
    const std::string archive = makeHtaArchive({{u"PAGES\\index a.htm", "index"},
                                                {u"b_.htm", "underscore"},
                                                {u16("zażółć.htm"), "utf8 name"},
                                                {u"dup.htm", "first"},
                                                {u"DUP.htm", "second"}});
    tHTAFile hta;
    hta.LoadFromStream(&archive);
    struct Case {
        std::u16string request;
        std::string document;
    };
    // The requests differ from the stored names in slash direction, letter case and the %20 for a
    // space. "b.htm" also finds "b_.htm", and of two names that differ only in case the first one
    // stored wins.
    const Case cases[] = {
        {u"pages/Index%20A.HTM", "index"},
        {u"b.htm", "underscore"},
        // The name as it comes from a view that passed UTF-8 bytes one per character.
        {u"za\u00C5\u00BC\u00C3\u00B3\u00C5\u0082\u00C4\u0087.htm", "utf8 name"},
        {u"dup.htm", "first"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.request));
        EXPECT_EQ(fetch(hta, c.request), c.document);
    }
    EXPECT_EQ(errorOf([&] { fetch(hta, u"missing/x.htm"); }),
              u16("Nie odnaleziono danych missing\\x.htm."));
}

TEST(HtaArchive, Utf8DocumentsComeOutAsCp1250WithoutTheMark) {
    const std::string archive = makeHtaArchive({{u"u.htm", "\xEF\xBB\xBF"
                                                           "Zaż\xC3\xB3\xC5\x82\xC4\x87"},
                                                {u"p.htm", "Za\xBF\xF3"}});
    tHTAFile hta;
    hta.LoadFromStream(&archive);
    // The three mark bytes are gone, and the UTF-8 letters become one byte each: ż is BF, ó is F3,
    // ł is B3 and ć is E6.
    EXPECT_EQ(fetch(hta, u"u.htm"), "Za\xBF\xF3\xB3\xE6");
    // Without the mark the bytes come out unchanged.
    EXPECT_EQ(fetch(hta, u"p.htm"), "Za\xBF\xF3");
}

TEST(HtaArchive, W7QContainerGivesTheSameArchive) {
    const std::string archive = makeHtaArchive({{u"a.htm", "A"}, {u"b.htm", "BB"}});
    TempFolder dir;
    const std::string path = dir.file("help.w7q");
    {
        // The inner block destroys the writer before the container is read back.
        TW7QFile w(wide(path), true);
        w.AddBlock(&archive, true, u"", true);
    }
    tHTAFile fromContainer;
    fromContainer.LoadFromFile(wide(path));
    tHTAFile direct;
    direct.LoadFromStream(&archive);
    EXPECT_EQ(fromContainer.index(), direct.index());
    EXPECT_EQ(fetch(fromContainer, u"b.htm"), "BB");
    EXPECT_EQ(fromContainer.FileName, wide(path));
}

TEST(HtaArchive, DamagedArchivesFailWithTheReadError) {
    const std::u16string readError = u16("Wystapił błąd odczytu tekstu pomocy.");
    const std::string good = makeHtaArchive({{u"a.htm", "0123456789"}});
    std::string badLength = good;
    // Overwrites the last six characters, the index length, with something that is not a number.
    // The next variant has a valid number that is larger than the whole archive.
    badLength.replace(badLength.size() - 6, 6, "0000x2");
    std::string tooLong = good;
    tooLong.replace(tooLong.size() - 6, 6, "999999");
    const std::string cases[] = {"HTA", "XYZ01abcdef000000", badLength, tooLong};
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes);
        tHTAFile hta;
        EXPECT_EQ(errorOf([&] { hta.LoadFromStream(&bytes); }), readError);
    }
    // Offsets pointing outside the archive, or a value that is not offset,size.
    for (const char* line : {"a.htm=5,99\r\n", "a.htm=99,1\r\n", "a.htm=5\r\n"}) {
        SCOPED_TRACE(line);
        std::string index = line;
        std::string length = std::to_string(index.size());
        // The length is padded with zeros to six digits: "a.htm=5,99" with its line end has 12
        // characters and gives 000012. The index itself is therefore well formed, so loading
        // succeeds and the error waits until the document is fetched.
        std::string bytes = "HTA01abc" + index + std::string(6 - length.size(), '0') + length;
        tHTAFile hta;
        hta.LoadFromStream(&bytes);
        EXPECT_EQ(errorOf([&] { fetch(hta, u"a.htm"); }), readError);
    }
}

TEST(HtaArchive, MissingFileKeepsTheLoadedArchiveAndAddKeepsFirstContent) {
    const std::string archive = makeHtaArchive({{u"a.htm", "A"}});
    tHTAFile hta;
    hta.LoadFromStream(&archive);
    // A failed lookup of the file must not drop what was loaded before.
    EXPECT_EQ(errorOf([&] { hta.LoadFromFile(u"/nonexistent/x.hta"); }),
              u16("Nie odnaleziono danych /nonexistent/x.hta."));
    EXPECT_EQ(fetch(hta, u"a.htm"), "A");

    const std::string first = "first";
    const std::string second = "second";
    hta.AddFromStream(&first, u"n.htm");
    // Names are matched without regard to case, so this second add does not replace the first
    // content.
    hta.AddFromStream(&second, u"N.HTM");
    EXPECT_EQ(fetch(hta, u"n.htm"), "first");
    hta.Clear();
    // After Clear a fetch gives an empty text, whereas a loaded archive throws for an unknown
    // name.
    EXPECT_EQ(fetch(hta, u"a.htm"), "");
}

TEST(HtaArchive, DamagedContainerBlockFailsTheLoadWithTheReadError) {
    const std::u16string readError = u16("Wystapił błąd odczytu tekstu pomocy.");
    const std::string archive = makeHtaArchive({{u"a.htm", "A"}, {u"b.htm", "BB"}});
    // 33 MiB of zeros, which shrink to very little when compressed. Its checksum is left intact
    // below, so the failure comes from the inflated size and not from the checksum.
    const std::string huge(33 << 20, '\0');
    struct Case {
        const char* name;
        const std::string* payload;
        bool compress;
        bool binary;
    } cases[] = {{"BinZ", &archive, true, true},
                 {"Bin", &archive, false, true},
                 {"UTF8", &archive, false, false},
                 {"inflates beyond the bound", &huge, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The container as the writer makes it, then its checksum field changed.
        TempFolder dir;
        const std::string path = dir.file("help.w7q");
        {
            TW7QFile f(wide(path), true);
            f.AddBlock(c.payload, c.compress, u"", c.binary, u"HELP");
        }
        std::string bytes = readBytes(path);
        if (c.payload == &archive) {
            // Finds the line of the HELP block and the last space in it. The character after that
            // space is swapped for a different one, 1 becoming 2 and others becoming 1, so the
            // checksum never stays the same by chance.
            const auto lineEnd = bytes.find('\n', bytes.find("HELP "));
            const auto crcAt = bytes.rfind(' ', lineEnd - 2) + 1;
            bytes[crcAt] = bytes[crcAt] == '1' ? '2' : '1';
        }
        tHTAFile hta;
        EXPECT_EQ(errorOf([&] { hta.LoadFromStream(&bytes); }), readError);
        // A failed load must not leave the object looking loaded.
        EXPECT_FALSE(hta.isLoaded());
    }
}
