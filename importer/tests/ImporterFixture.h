#pragma once

// The importer library as the desktop program uses it, loaded from a folder of the test's own:
// a copy of the library with the definitions the test writes, and the engines linked beside it
// when asked. Hand-made previous-year data files are written with the container writer.

#include "base/formats/W7QFile.h"
#include "importer/include/ImportVimo15_16Intf.h"
#include "platform/DynamicLibrary.h"
#include "platform/TextCodec.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace vimo::importer::test {

namespace fs = std::filesystem;

template <class T> ComPtr<T> own(T* p) {
    return ComPtr<T>::attach(p);
}

template <class T> ComPtr<T> query(IInterface* obj, const TGUID& iid) {
    void* p = nullptr;
    if (!obj || obj->QueryInterface(iid, &p) != S_OK)
        return {};
    return ComPtr<T>::attach(static_cast<T*>(p));
}

inline std::u16string str(BSTR b) {
    return BstrHolder(b).str();
}

class ImporterFolder {
public:
    ImporterFolder(const std::string& defsUtf8, bool withEngines) {
        static int counter = 0;
        dir = fs::temp_directory_path() /
              ("vimo_importer_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::create_directories(dir);
        const fs::path lib = fs::path(VIMO_LIB_DIR) / "libImportVimoZOQ15_16.so";
        fs::copy_file(lib, dir / lib.filename());
        if (!defsUtf8.empty())
            std::ofstream(dir / "libImportVimoZOQ15_16.ini", std::ios::binary)
                << utf16ToCp1250(utf8ToUtf16(defsUtf8));
        if (withEngines)
            for (const char* e : {"libVimoCalc2015ZOQ.so", "libVimoCalc2016ZOQ.so"})
                fs::create_symlink(fs::path(VIMO_LIB_DIR) / e, dir / e);
    }
    ~ImporterFolder() {
        library.unload();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    bool load() {
        if (!library.tryLoad((dir / "libImportVimoZOQ15_16.so").string()))
            return false;
        importOld = library.find<TImportOldVimoZOQ>("ImportOldVimoZOQ");
        createNew = library.find<TCreateNewVimoZOQ>("CreateNewVimoZOQ");
        transfer =
            library.find<TTransferZestawNewToVimoZOQString>("TransferZestawNewToVimoZOQString");
        return importOld && createNew && transfer;
    }
    // ImportOldVimoZOQ; the error text into error.
    ComPtr<IImportZestawPITOld> import(const std::string& file, std::u16string& error) {
        IImportZestawPITOld* tree = nullptr;
        BSTR text = nullptr;
        importOld(&tree, BstrHolder(utf8ToUtf16(file)).get(), &text);
        error = str(text);
        return own(tree);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
    DynamicLibrary library;
    TImportOldVimoZOQ importOld = nullptr;
    TCreateNewVimoZOQ createNew = nullptr;
    TTransferZestawNewToVimoZOQString transfer = nullptr;
};

// One document of a previous-year file: keys and field lines.
struct Doc {
    std::u16string alias, symbol, id, mainId;
    std::vector<std::u16string> fields; // "<nr>=<values>"
};

inline void writeDataFile(const std::string& path, const std::vector<Doc>& docs) {
    TW7QFile file(utf8ToUtf16(path), true);
    for (const auto& d : docs) {
        std::vector<std::u16string> lines{u"alias=" + d.alias, u"ProjectSymbol=" + d.symbol,
                                          u"ID=" + d.id, u"MDID1=" + d.mainId};
        lines.insert(lines.end(), d.fields.begin(), d.fields.end());
        file.AddBlock(lines, false, u"", false);
    }
    file.Save();
}

} // namespace vimo::importer::test
