#pragma once

// Every kind of file a person may pick in a previous-year import, made in a folder of the
// test's own, with what it is and what the import says of it: the reader of either import road
// is given each and must refuse it with these words, taking nothing.

#include "base/formats/W7QFile.h"
#include "base/setdocs/PreviousYearFile.h"
#include "platform/TextCodec.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vimo::app::test {

struct TPreviousYearFileCase {
    const char* name;
    std::string path;
    TPreviousYearFileKind kind;
    TSetYear year;
    // What the import says of it: the words of what the file is, or for a set the words of its
    // reading (a 2016 set, a set cut short).
    std::u16string says;
};

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<TPreviousYearFileCase>
MakePreviousYearFiles(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const std::string samples = std::string(VIMO_RESOURCES_DIR) + "/samples/";
    const auto at = [&](const char* name) { return (folder / name).string(); };
    const auto notASet = [](const std::string& path, TPreviousYearFileKind kind, TSetYear year) {
        return NotASetFileMessage(utf8ToUtf16(path), {kind, year});
    };
    std::vector<TPreviousYearFileCase> cases;
    const auto add = [&](const char* name, const std::string& path, TPreviousYearFileKind kind,
                         TSetYear year, std::u16string says = {}) {
        if (says.empty())
            says = notASet(path, kind, year);
        cases.push_back({name, path, kind, year, std::move(says)});
    };

    add("the sample's 2016 data text", samples + "PIT37_przyklad.dtx",
        TPreviousYearFileKind::DataText, TSetYear::Year2016);
    // The same text in UTF-16 after its byte-order mark, as the batch road reads it too.
    {
        const std::u16string text = cp1250ToUtf16(readBytes(samples + "PIT37_przyklad.dtx"));
        std::string bytes = "\xFF\xFE";
        for (char16_t c : text) {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>(c >> 8);
        }
        writeBytes(at("utf16.dtx"), bytes);
        add("a 2016 data text in UTF-16", at("utf16.dtx"), TPreviousYearFileKind::DataText,
            TSetYear::Year2016);
    }
    writeBytes(at("2015.dtx"), "\r\n[BEGINDATA]\r\n[Files]\r\nProjectSymbol=PIT37_22\r\n[PARAM]\r\n"
                               "ALIAS=PIT37_22\r\n[FormulData]\r\n65535=1\r\n[ENDDATA]\r\n");
    add("a 2015 data text", at("2015.dtx"), TPreviousYearFileKind::DataText, TSetYear::Year2015);
    writeBytes(at("2014.dtx"), "[BEGINDATA]\r\n[Files]\r\nProjectSymbol=PIT37_21\r\n[ENDDATA]\r\n");
    add("a data text of another year", at("2014.dtx"), TPreviousYearFileKind::DataText,
        TSetYear::Unknown);
    writeBytes(at("empty.Vimo2015NG"), "");
    add("an empty file", at("empty.Vimo2015NG"), TPreviousYearFileKind::Empty, TSetYear::Unknown);
    fs::create_directory(folder / "folder.Vimo2015NG");
    add("a folder", at("folder.Vimo2015NG"), TPreviousYearFileKind::Folder, TSetYear::Unknown);
    {
        std::string bytes;
        for (int i = 0; i < 4096; ++i)
            bytes += static_cast<char>((i * 7919 + 13) % 251);
        writeBytes(at("random.Vimo2015NG"), bytes);
        add("random bytes", at("random.Vimo2015NG"), TPreviousYearFileKind::Other,
            TSetYear::Unknown);
    }
    add("a missing file", at("none.Vimo2015NG"), TPreviousYearFileKind::Missing, TSetYear::Unknown);
    add("a 2016 set", samples + "PIT37_przyklad.VIMO2016NG", TPreviousYearFileKind::Set,
        TSetYear::Unknown,
        NotA2015SetMessage(utf8ToUtf16(samples + "PIT37_przyklad.VIMO2016NG"), TSetYear::Year2016));
    {
        const std::string whole = at("whole.Vimo2015NG");
        {
            TW7QFile file(utf8ToUtf16(whole), true);
            file.AddBlock(std::vector<std::u16string>{u"alias=PIT37_22", u"ProjectSymbol=PIT37_22",
                                                      u"ID=A", u"1005=1", u"11=\"KOWALSKI\""},
                          false, u"", false);
            file.Save();
        }
        const std::string bytes = readBytes(whole);
        writeBytes(at("cut.Vimo2015NG"), bytes.substr(0, bytes.size() - 12));
        add("a 2015 set cut short", at("cut.Vimo2015NG"), TPreviousYearFileKind::Set,
            TSetYear::Unknown,
            u"Uszkodzony plik " + utf8ToUtf16(at("cut.Vimo2015NG")) +
                u" - brak poprawnego zakończenia pliku !");
    }
    return cases;
}

} // namespace vimo::app::test
