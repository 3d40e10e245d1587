// The program's INI engine (zoq::TIniFile): the bytes as an INI file read from disk, and the same
// bytes split into lines as a list handed to the engine. Every section and key is read with
// every typed reading. What the engine writes back must read back to the same content: a file
// opened and saved unchanged loses nothing.
#include "base/formats/AnsiCodePage.h"
#include "base/ini/IniFile.h"
#include "fuzz/FuzzSupport.h"

#include <map>
#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::zoq;

namespace {

std::map<std::string, std::string>& files() {
    static std::map<std::string, std::string> inMemory;
    return inMemory;
}

void readEverything(TIniFile& ini) {
    std::vector<std::u16string> sections;
    ini.ReadSections(sections);
    for (const std::u16string& section : sections) {
        std::vector<std::u16string> keys;
        ini.ReadSection(section, keys);
        std::vector<std::u16string> values;
        ini.ReadValues(section, values);
        (void)ini.SectionCount(section);
        (void)ini.LineSection(section, 0);
        for (const std::u16string& key : keys) {
            (void)ini.ReadString(section, key, u"");
            (void)ini.ReadInteger(section, key, -1);
            (void)ini.ReadBool(section, key, false);
            (void)ini.ReadFloat(section, key, 0);
            const std::vector<IniRecordValue> types{int32_t{0}, false, char16_t{0},
                                                    static_cast<long double>(0), std::u16string()};
            std::vector<IniRecordValue> record = types;
            ini.ReadRecord(section, key, types, record);
        }
    }
}

std::vector<std::u16string> content(TIniFile& ini) {
    std::vector<std::u16string> lines;
    ini.SaveToStrings(lines);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // As the program sets it at start.
    SetAnsiCodePage(kCodePageCentralEurope);
    // The files live in memory: the engine's own file access is a plain whole-file read and
    // write, and the disk would only slow every input down.
    IniFileAccess& io = iniRegistry().access;
    io.read = [](const std::string& path, std::string& bytes) {
        const auto it = files().find(path);
        if (it == files().end())
            return IniFileAccess::ReadResult::missing;
        bytes = it->second;
        return IniFileAccess::ReadResult::ok;
    };
    io.write = [](const std::string& path, std::string_view bytes) {
        files()[path] = std::string(bytes);
        return true;
    };
    io.exists = [](const std::string& path) { return files().contains(path); };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string first = "/fuzz/first.ini";
    const std::string second = "/fuzz/second.ini";
    files()[first] = std::string(fuzz::bytesOf(data, size));
    const std::u16string firstName(first.begin(), first.end());
    const std::u16string secondName(second.begin(), second.end());

    // The file: read, then written whole under another name and read from there.
    std::vector<std::u16string> read;
    {
        TIniFile ini(firstName, kIniNeverWrite);
        readEverything(ini);
        read = content(ini);
        files()[second].clear();
        tListaIni* shared = iniRegistry().ListaIni(firstName);
        shared->bylaZmiana = true;
        shared->Zapisz(secondName, true);
    }
    {
        TIniFile again(secondName, kIniNeverWrite);
        if (content(again) != read)
            __builtin_trap();
    }

    // The list: lines split at LF only, so a CR stays inside a line.
    std::vector<std::u16string> lines(1);
    for (const char16_t c : ansiToUnicode(fuzz::bytesOf(data, size))) {
        if (c == u'\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    auto list = TIniFile::CreateStrings(lines);
    readEverything(*list);
    const std::vector<std::u16string> listed = content(*list);
    list->LoadFromStrings(listed);
    if (content(*list) != listed)
        __builtin_trap();
    return 0;
}
