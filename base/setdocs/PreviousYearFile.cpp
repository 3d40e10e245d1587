/*
 * Tells what a file picked for a previous-year import is, and words the refusal of one that is no
 * saved set. The examination goes from the cheapest question to the dearest: the path's status,
 * then the opening bytes, and only then the bytes decoded to lines and split into documents. The
 * first answer that fits is returned, so each later step may rely on the earlier ones having
 * failed. The result holds a kind, and for a data text also a year, from which the message is
 * chosen.
 */
#include "base/setdocs/PreviousYearFile.h"

#include "base/formats/W7QFile.h"
#include "base/setdocs/DataTextReader.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace vimo::app {

namespace {

namespace fs = std::filesystem;

// A data text is a few kilobytes a document; what lies past this is not looked at.
constexpr uintmax_t kLookedAt = 16u << 20;

bool blank(std::u16string_view line) {
    return line.find_first_not_of(u" \t\r") == std::u16string_view::npos;
}

std::u16string quoted(std::u16string_view fileName) {
    return u"\"" + std::u16string(fileName) + u"\"";
}

} // namespace

TPreviousYearFile ExaminePreviousYearFile(const std::u16string& fileName) {
    const fs::path path(utf16ToUtf8(fileName));
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // The status is asked with an error code, so a path that cannot be looked up gives a result
    // here and not an exception. Symbolic links are followed: a link to a folder counts as a
    // folder.
    if (!fs::exists(status))
        return {TPreviousYearFileKind::Missing};
    if (fs::is_directory(status))
        return {TPreviousYearFileKind::Folder};
    // A device or a pipe is not opened: it may never end.
    if (!fs::is_regular_file(status))
        return {TPreviousYearFileKind::Other};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        // Its reading says why it cannot be opened.
        return {TPreviousYearFileKind::Set};
    const uintmax_t size = fs::file_size(path, ec);
    // The buffer takes the file's size up to the limit, or the whole limit when the size cannot be
    // told. A file of 20 MiB gives 16 MiB, one of 300 bytes gives 300. The count of bytes really
    // read then trims it, so no padding zeros reach the checks below.
    std::string bytes(static_cast<size_t>(std::min(ec ? kLookedAt : size, kLookedAt)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (bytes.empty())
        return {TPreviousYearFileKind::Empty};
    if (StartsAsW7QFile(bytes))
        return {TPreviousYearFileKind::Set};
    const std::vector<std::u16string> lines = splitLines(textOfBytes(bytes));
    auto first = lines.begin();
    // Blank lines may stand before the first marker, but the first line with any text must be
    // "[BEGINDATA]".
    while (first != lines.end() && blank(*first))
        ++first;
    if (first == lines.end() || !IsDataTextBegin(DataTextLine(*first)))
        return {TPreviousYearFileKind::Other};
    std::vector<std::u16string> symbols;
    for (const TDataTextBlock& block : SplitDataTextBlocks(lines)) {
        bool found = false;
        const std::u16string symbol = DataTextValue(block.Lines, u"ProjectSymbol", &found);
        // A block without the key adds nothing, while a key with an empty value is still passed
        // on; the flag tells the two apart.
        if (found)
            symbols.push_back(symbol);
    }
    return {TPreviousYearFileKind::DataText, SetYearOfForms(symbols)};
}

std::u16string NotASetFileMessage(std::u16string_view fileName, const TPreviousYearFile& file) {
    constexpr std::u16string_view kNothing = u" Nic nie zaimportowano.";
    constexpr std::u16string_view kWhatIsRead =
        u"import czyta zestaw formularzy zapisany programem Vimo 2015 (plik *.Vimo2015NG).";
    const std::u16string name = quoted(fileName);
    switch (file.Kind) {
    case TPreviousYearFileKind::Set:
        return {};
    case TPreviousYearFileKind::Missing:
        return u"Nie znaleziono pliku " + name + u"." + std::u16string(kNothing);
    case TPreviousYearFileKind::Folder:
        return name +
               u" jest folderem, a nie plikiem: wskaż w nim zestaw formularzy zapisany "
               u"programem Vimo 2015 (plik *.Vimo2015NG)." +
               std::u16string(kNothing);
    case TPreviousYearFileKind::Empty:
        return u"Plik " + name + u" jest pusty: nie ma w nim zestawu formularzy." +
               std::u16string(kNothing);
    case TPreviousYearFileKind::DataText:
        if (file.Year == TSetYear::Year2016)
            return u"Plik " + name +
                   u" nie jest zestawem formularzy za 2015 rok, lecz tekstem danych formularzy "
                   u"za 2016 rok: otwórz go poleceniem \"Otwórz zapisane zeznanie\" "
                   u"(przycisk \"Dowolny plik\")." +
                   std::u16string(kNothing);
        if (file.Year == TSetYear::Year2015)
            return u"Plik " + name +
                   u" jest tekstem danych formularzy za 2015 rok, a nie zapisanym zestawem "
                   u"formularzy: " +
                   std::u16string(kWhatIsRead) +
                   u" Otwórz ten tekst w programie Vimo 2015, zapisz go tam jako zestaw "
                   u"formularzy i wskaż tu zapisany plik." +
                   std::u16string(kNothing);
        // Reached when the year is Unknown: no symbol is in either year's list.
        return u"Plik " + name + u" jest tekstem danych, lecz nie formularzy za 2015 rok: " +
               std::u16string(kWhatIsRead) + std::u16string(kNothing);
    case TPreviousYearFileKind::Other:
        break;
    }
    return u"Plik " + name + u" nie jest zestawem formularzy ani tekstem danych: " +
           std::u16string(kWhatIsRead) + std::u16string(kNothing);
}

} // namespace vimo::app
