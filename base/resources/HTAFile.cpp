/*
 * Serves named documents out of one archive string held in memory, with its index kept apart as
 * text lines. LoadFromFile reads the bytes and passes them to LoadFromStream, which unpacks a
 * container if needed and checks the layout before it replaces the loaded archive. CopyToStream
 * looks a name up in the index and appends the bytes it points to, and AddFromStream extends both
 * index and bytes. makeHtaArchive writes the same layout from a list of documents.
 */
#include "base/resources/HTAFile.h"

#include "base/formats/AnsiCodePage.h"
#include "base/formats/TextLines.h"
#include "base/formats/W7QFile.h"
#include "platform/AtomicFile.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <charconv>
#include <sys/stat.h>

namespace vimo {
namespace {

constexpr std::string_view kMagic = "HTA01";
constexpr size_t kLengthDigits = 6;
constexpr size_t kValueLimit = 40;

[[noreturn]] void readError() {
    throw PolishError("Wystapił błąd odczytu tekstu pomocy.");
}

[[noreturn]] void notFound(std::u16string_view name) {
    std::u16string text = u16("Nie odnaleziono danych %s.");
    text.replace(text.find(u"%s"), 2, name);
    throw PolishError(text);
}

bool parseNumber(std::u16string_view text, size_t& value) {
    // Eighteen digits stay below 10^18, so the sum cannot overflow a 64-bit size_t.
    if (text.empty() || text.size() > 18)
        return false;
    value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    return true;
}

// The request read as UTF-8 bytes that came in one character each.
std::u16string decodedAsUtf8(std::u16string_view name) {
    // The characters U+00C4 U+0085 become the bytes C4 85, which read as "ą". The upper half of a
    // wider character is dropped.
    std::string bytes;
    for (const char16_t c : name)
        bytes += static_cast<char>(c & 0xFF);
    return utf8ToUtf16(bytes);
}

// Turns "a.htm" into "a_.htm". Only the first dot counts, and a name without one comes back
// unchanged.
std::u16string withUnderscoreBeforeDot(std::u16string name) {
    const auto dot = name.find(u'.');
    if (dot != std::u16string::npos)
        name.insert(dot, 1, u'_');
    return name;
}

} // namespace

void tHTAFile::LoadFromFile(const std::u16string& fileName) {
    const std::string path = utf16ToUtf8(fileName);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        notFound(fileName);
    std::string bytes;
    if (!readWholeFile(path, bytes))
        notFound(fileName);
    LoadFromStream(&bytes);
    // Set last, so a load that throws leaves the former name together with the former archive.
    FileName = fileName;
}

void tHTAFile::LoadFromStream(const std::string* stream) {
    if (!stream)
        return;
    if (stream->size() < 6)
        readError();
    std::string archive;
    if (stream->compare(0, 6, "\xFF\xFF\xFFW7Q") == 0) {
        // A damaged block, also one that only fails its checksum, is a damaged archive: its
        // documents are not served.
        try {
            TW7QFile container(stream, false);
            container.LoadBlock(archive);
            if (container.Err() != w7qOk)
                readError();
        } catch (const EW7QError&) {
            readError();
        }
    } else {
        archive = *stream;
    }
    if (archive.size() < kMagic.size() + kLengthDigits || archive.compare(0, 5, kMagic) != 0)
        readError();
    size_t length = 0;
    const std::string_view digits = std::string_view(archive).substr(archive.size() - 6);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    // The number must use up all six characters. The subtraction cannot wrap because the size was
    // checked above; an archive of 100 bytes allows an index of at most 89.
    if (ec != std::errc() || end != digits.data() + digits.size() ||
        length > archive.size() - kMagic.size() - kLengthDigits)
        readError();
    Cp1250Scope cp;
    // Members change only from here on, after the last format check. With 100 bytes and an index
    // length of 20, the index covers bytes 74 to 93, just before the six digits.
    HTAList = splitLines(ansiToUnicode(
        std::string_view(archive).substr(archive.size() - kLengthDigits - length, length)));
    // The whole archive is kept, magic and index included, because the offsets count from its
    // first byte.
    HTAStream = std::move(archive);
    loaded_ = true;
}

// The first matching line wins, and lines without "=" are skipped. The result points into HTAList,
// so it holds only until the list changes.
const std::u16string* tHTAFile::findEntry(std::u16string_view name) const {
    for (const auto& line : HTAList) {
        const auto eq = line.find(u'=');
        if (eq != std::u16string::npos && sameTextPl(std::u16string_view(line).substr(0, eq), name))
            return &line;
    }
    return nullptr;
}

void tHTAFile::CopyToStream(std::string* stream, std::u16string_view fileName) const {
    if (!stream || fileName.empty() || !loaded_)
        return;
    std::u16string name(fileName);
    for (auto& c : name)
        if (c == u'/')
            c = u'\\';
    // Only "%20" is decoded; other escapes stay in the name as they are.
    for (auto at = name.find(u"%20"); at != std::u16string::npos; at = name.find(u"%20", at))
        name.replace(at, 3, u" ");

    const std::u16string* entry = findEntry(name);
    // Other spellings, tried in this order when the name itself is not in the index. Once an entry
    // is found the remaining ones are passed over.
    const std::u16string candidates[] = {decodedAsUtf8(name), withUnderscoreBeforeDot(name),
                                         withUnderscoreBeforeDot(decodedAsUtf8(name))};
    for (const auto& candidate : candidates)
        if (!entry)
            entry = findEntry(candidate);
    if (!entry)
        notFound(name);

    // An entry "a.htm=5,120" yields offset 5 and size 120. At most 40 characters after the "=" are
    // looked at.
    const std::u16string value = entry->substr(entry->find(u'=') + 1, kValueLimit);
    const auto comma = value.find(u',');
    size_t offset = 0;
    size_t size = 0;
    if (comma == std::u16string::npos || !parseNumber(value.substr(0, comma), offset) ||
        !parseNumber(value.substr(comma + 1), size))
        readError();
    // An index that points outside the archive is damage, not a reason to read foreign memory.
    if (offset > HTAStream.size() || size > HTAStream.size() - offset)
        readError();
    const std::string_view document = std::string_view(HTAStream).substr(offset, size);
    if (document.substr(0, 3) != "\xEF\xBB\xBF") {
        stream->append(document);
        return;
    }
    Cp1250Scope cp;
    stream->append(unicodeToAnsi(utf8ToUtf16(document.substr(3))));
}

void tHTAFile::AddFromStream(const std::string* stream, std::u16string_view fileName) {
    if (!stream || !loaded_ || findEntry(fileName))
        return;
    // The document will start at the current end of HTAStream, so this line must be built before
    // the bytes are appended. They land behind the stored index and its length, which is why
    // look-ups go by HTAList.
    HTAList.push_back(std::u16string(fileName) + u"=" + u16(std::to_string(HTAStream.size())) +
                      u"," + u16(std::to_string(stream->size())));
    HTAStream += *stream;
}

void tHTAFile::Clear() {
    // Until the next load CopyToStream and AddFromStream return without doing anything.
    HTAList.clear();
    HTAStream.clear();
    FileName.clear();
    loaded_ = false;
}

std::string makeHtaArchive(const std::vector<std::pair<std::u16string, std::string>>& documents) {
    Cp1250Scope cp;
    std::string archive(kMagic);
    std::string index;
    for (const auto& [name, bytes] : documents) {
        // The offset is the archive's size before the document is added. Documents of 10 and 20
        // bytes get "5,10" and "15,20", as the magic takes the first five bytes.
        index += unicodeToAnsi(name) + "=" + std::to_string(archive.size()) + "," +
                 std::to_string(bytes.size()) + "\r\n";
        archive += bytes;
    }
    std::string length = std::to_string(index.size());
    // Pads with zeros, so 42 becomes "000042". The comparison keeps the unsigned subtraction from
    // wrapping.
    length.insert(0, kLengthDigits > length.size() ? kLengthDigits - length.size() : 0, '0');
    return archive + index + length;
}

} // namespace vimo
