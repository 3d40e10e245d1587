#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vimo {

// A help-text archive: "HTA01", the documents back to back, an index of name=offset,size lines
// (CR LF) and the index length in six digits. Usually the first block of a W7Q container.
class tHTAFile {
public:
    // Fails with "Nie odnaleziono danych %s." when the file does not exist; a loaded archive
    // stays as it was.
    void LoadFromFile(const std::u16string& fileName);
    // An archive, or a W7Q container whose first block is one; null does nothing. Fails with
    // "Wystapił błąd odczytu tekstu pomocy." on a damaged archive, keeping the loaded one.
    void LoadFromStream(const std::string* stream);
    // Appends the named document to stream. A document stored with a UTF-8 byte-order mark comes
    // out as Windows-1250 text without the mark, any other byte for byte.
    void CopyToStream(std::string* stream, std::u16string_view fileName) const;
    // Appends a document to the archive in memory unless the name is there already.
    void AddFromStream(const std::string* stream, std::u16string_view fileName);
    void Clear();

    std::u16string FileName;
    const std::vector<std::u16string>& index() const noexcept { return HTAList; }
    bool isLoaded() const noexcept { return loaded_; }

private:
    const std::u16string* findEntry(std::u16string_view name) const;

    std::vector<std::u16string> HTAList;
    std::string HTAStream;
    bool loaded_ = false;
};

// Builds an archive from named documents, in the layout tHTAFile reads (for tools and tests;
// the archives the program ships are made outside it).
std::string makeHtaArchive(const std::vector<std::pair<std::u16string, std::string>>& documents);

} // namespace vimo
