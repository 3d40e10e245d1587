#include "base/formats/W7QFile.h"

#include "base/formats/AnsiCodePage.h"
#include "base/formats/CRC32.h"
#include "base/formats/TextLines.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <iterator>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace vimo {
namespace {

constexpr std::string_view kFileMagic = "\xFF\xFF\xFFW7Q_";
constexpr std::string_view kBlockMagic = "\xFE\xFE\xFEW7Q_";
constexpr std::string_view kBlockMarker = "\xFE\xFE\xFEW7Q";
constexpr std::string_view kTrailerMarker = "\xFD\xFD\xFDW7Q";
constexpr std::string_view kVersionText = "V_1.0.0";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kReadOnlyText =
    "Nie można zapisać pliku \"%s\" - plik jest tylko do odczytu.";
constexpr size_t kFileHeaderLimit = 72;
constexpr size_t kBlockHeaderLimit = 78;
constexpr size_t kTrailerDigits = 8;
constexpr size_t kInflatePiece = 20000;
// Layouts and data texts pack to about a tenth: the first guess of a block's inflated size.
constexpr uint64_t kInflateGuess = 16;
// How far one compressed block may inflate. A block header carries only the stored size, so the
// bound is tied to it: at most kInflateRatio times the stored bytes (never below kInflateFloor),
// and never above kInflateHardCap whatever the block claims. Real blocks (data text, layouts,
// help archives) inflate some ten times and to a few megabytes; a block made to inflate beyond
// this is refused before any of its output is kept.
constexpr uint64_t kInflateRatio = 256;
constexpr uint64_t kInflateFloor = uint64_t{4} << 20;
constexpr uint64_t kInflateHardCap = uint64_t{32} << 20;
constexpr std::string_view kShortBlock = "blok jest krótszy, niż podaje jego nagłówek";
constexpr std::string_view kWrongChecksum = "suma kontrolna bloku nie zgadza się";
constexpr std::string_view kBytesAfterBlock = "po bloku są dane nieznanego rodzaju";
// The program's own block version 1.0.0 read as AB.
constexpr uint32_t kProgramBlockAB = 1;
// Start of the scramble counter; every container ever written depends on it.
constexpr uint8_t kScrambleStart = 0xA7;

std::atomic<uint32_t> gFileIdCounter{1};
std::atomic<uint32_t> gBlockIdCounter{1};

std::u16string fill(std::string_view utf8Template, std::u16string_view name) {
    std::u16string text = u16(utf8Template);
    const auto at = text.find(u"%s");
    if (at != std::u16string::npos)
        text.replace(at, 2, name);
    return text;
}

// Each code's message (with the file's name for "%s") and, for the place that found it and says
// no more than its code, what is wrong. The last row answers every code not listed.
struct TW7QCodeText {
    int32_t code;
    std::string_view message;
    std::string_view reason;
};

constexpr TW7QCodeText kCodeTexts[] = {
    {w7qBadFileHeader, "Nieznany lub uszkodzony nagłówek pliku \"%s\" .",
     "uszkodzony nagłówek pliku"},
    {w7qUnknownFormat, "Plik: \"%s\" ma nieznany format.", "nieznany format pliku"},
    {w7qBadTrailer, "Uszkodzony plik %s - brak poprawnego zakończenia pliku !",
     "brak poprawnego zakończenia pliku"},
    {w7qBadBlockHeader, "Nieznany lub uszkodzony nagłówek danych w pliku \"%s\" .",
     "uszkodzony nagłówek bloku danych"},
    {w7qBadBlockLine, "Nieznany format danych - uszkodzony plik \"%s\" ?",
     "brak nagłówka bloku danych"},
    {w7qNewerVersion,
     "Plik \"%s\" został zapisany nowszą wersją programu i może być odczytany tylko tamtą lub "
     "nowszą wersją !",
     "blok zapisany nowszą wersją programu"},
    {0, "Dane w pliku \"%s\" są uszkodzone !", "dane bloku są uszkodzone"},
};

const TW7QCodeText& textsOf(int32_t code) {
    for (const TW7QCodeText& row : kCodeTexts)
        if (row.code == code)
            return row;
    return kCodeTexts[std::size(kCodeTexts) - 1];
}

std::u16string messageOf(int32_t code) {
    return u16(textsOf(code).message);
}

std::string_view reasonOf(int32_t code) {
    return textsOf(code).reason;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

template <typename T> bool parseDecimal(std::string_view text, T& value) {
    if (text.empty())
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// "A.B.C " after the first "V_" of the line.
bool parseVersion(std::string_view line, THeaderVersion& v) {
    const auto at = line.find("V_");
    if (at == std::string_view::npos)
        return false;
    std::string_view rest = line.substr(at + 2);
    uint16_t parts[3] = {};
    for (int i = 0; i < 3; ++i) {
        const char end = i < 2 ? '.' : ' ';
        const auto stop = rest.find(end);
        if (stop == std::string_view::npos || !parseDecimal(rest.substr(0, stop), parts[i]))
            return false;
        rest = rest.substr(stop + 1);
    }
    v = {parts[0], parts[1], parts[2]};
    return true;
}

// The text between the n-th and the (n+1)-th space (n from 1); the last field may run to the
// end of the line when `toEnd` allows it.
bool fieldAfterSpace(std::string_view line, int n, bool toEnd, std::string_view& field) {
    size_t at = std::string_view::npos;
    size_t from = 0;
    for (int i = 0; i < n; ++i) {
        at = line.find(' ', from);
        if (at == std::string_view::npos)
            return false;
        from = at + 1;
    }
    const auto stop = line.find(' ', from);
    if (stop == std::string_view::npos && !toEnd)
        return false;
    field =
        line.substr(from, stop == std::string_view::npos ? std::string_view::npos : stop - from);
    return true;
}

// The file's last bytes are the trailer's count: kTrailerDigits decimal digits.
bool trailerDigits(std::string_view bytes) {
    if (bytes.size() < kTrailerDigits)
        return false;
    for (const char c : bytes.substr(bytes.size() - kTrailerDigits))
        if (c < '0' || c > '9')
            return false;
    return true;
}

// "0x00".
std::string byteText(char c) {
    constexpr char kHex[] = "0123456789ABCDEF";
    const auto b = static_cast<unsigned char>(c);
    return std::string("0x") + kHex[b >> 4] + kHex[b & 15];
}

// A header line as a message shows it: after its marker bytes, every byte that is no printable
// ASCII as "\x00".
std::string headingShown(std::string_view line) {
    std::string out;
    for (const char c : line.substr(std::min(line.size(), size_t{3}))) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F)
            out += c;
        else
            out += "\\x" + byteText(c).substr(2);
    }
    return out;
}

void scramble(std::string& bytes, int direction) {
    uint8_t counter = kScrambleStart;
    for (char& ch : bytes) {
        ch = static_cast<char>(static_cast<uint8_t>(ch) + direction * counter);
        ++counter;
    }
}

std::string deflateBest(std::string_view source) {
    uLongf size = compressBound(static_cast<uLong>(source.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(source.data()), static_cast<uLong>(source.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw PolishError("Błąd kompresji danych.");
    out.resize(size);
    return out;
}

uint64_t inflateLimit(uint64_t storedSize) {
    return std::min(kInflateHardCap, std::max(kInflateFloor, storedSize * kInflateRatio));
}

enum class InflateResult { Ok, Damaged, TooLarge };

// Runs the zlib stream through in pieces; `sink` (when given) receives the output and `total`
// counts it. Stops with TooLarge as soon as more than `limit` bytes come out.
InflateResult inflatePieces(std::string_view source, uint64_t limit, std::string* sink,
                            uint64_t& total) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return InflateResult::Damaged;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(source.data()));
    z.avail_in = static_cast<uInt>(source.size());
    char piece[kInflatePiece];
    total = 0;
    int rc = Z_OK;
    InflateResult result = InflateResult::Damaged;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(piece);
        z.avail_out = sizeof piece;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        const size_t produced = sizeof piece - z.avail_out;
        total += produced;
        if (total > limit) {
            result = InflateResult::TooLarge;
            break;
        }
        if (sink)
            sink->append(piece, produced);
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0)
            rc = Z_DATA_ERROR; // the stream ends before its end mark
        if (rc == Z_STREAM_END)
            result = InflateResult::Ok;
    }
    inflateEnd(&z);
    return result;
}

// One run straight into a buffer of at most `room` bytes, which starts at kInflateGuess times
// the packed size and doubles from there: TooLarge when the stream gives more than `room` - 1.
InflateResult inflateWithin(std::string_view source, uint64_t room, std::string& out) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return InflateResult::Damaged;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(source.data()));
    z.avail_in = static_cast<uInt>(source.size());
    std::string buffer(static_cast<size_t>(std::min<uint64_t>(
                           room, std::max<uint64_t>(kInflatePiece, source.size() * kInflateGuess))),
                       '\0');
    size_t total = 0;
    InflateResult result = InflateResult::Damaged;
    for (;;) {
        if (total == buffer.size())
            buffer.resize(static_cast<size_t>(std::min<uint64_t>(room, buffer.size() * 2)));
        const size_t free = std::min<size_t>(buffer.size() - total, UINT32_MAX);
        z.next_out = reinterpret_cast<Bytef*>(buffer.data() + total);
        z.avail_out = static_cast<uInt>(free);
        const int rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        total += free - z.avail_out;
        if (total >= room) {
            result = InflateResult::TooLarge;
            break;
        }
        if (rc == Z_STREAM_END) {
            result = InflateResult::Ok;
            break;
        }
        if (z.avail_in == 0 && z.avail_out != 0)
            break; // the stream ends before its end mark
    }
    inflateEnd(&z);
    if (result == InflateResult::Ok) {
        buffer.resize(total);
        out = std::move(buffer);
    }
    return result;
}

// Inflates one whole zlib stream within `limit` bytes. Blocks of up to kInflateFloor bytes (all
// real ones) inflate in one run; a longer stream is first run through without keeping anything,
// so a refused block never holds more than that and an accepted one is allocated once.
InflateResult inflateAll(std::string_view source, uint64_t limit, std::string& out) {
    const uint64_t room = std::min(limit + 1, kInflateFloor);
    const InflateResult first = inflateWithin(source, room, out);
    if (first != InflateResult::TooLarge || room > limit)
        return first;
    uint64_t total = 0;
    const InflateResult result = inflatePieces(source, limit, nullptr, total);
    if (result != InflateResult::Ok)
        return result;
    out.clear();
    out.reserve(static_cast<size_t>(total));
    return inflatePieces(source, limit, &out, total);
}

std::u16string moduleAddressText() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&moduleAddressText), &info) && info.dli_fbase)
        return u16(std::to_string(reinterpret_cast<uintptr_t>(info.dli_fbase)));
    return u"0";
}

// Local date-time as days from 30 December 1899 with the fraction, times 10^10.
std::u16string scaledNowText() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    const time_t secs = ts.tv_sec;
    localtime_r(&secs, &local);
    const long double seconds =
        static_cast<long double>(ts.tv_sec + local.tm_gmtoff) + ts.tv_nsec / 1e9L;
    const long double days = seconds / 86400.0L + 25569.0L;
    return u16(std::to_string(std::llround(days * 1e10L)));
}

std::u16string makeId(std::atomic<uint32_t>& counter) {
    return moduleAddressText() + scaledNowText() + u16(std::to_string(counter.fetch_add(1)));
}

std::string countText(int32_t count) {
    std::string digits = std::to_string(count);
    if (digits.size() < kTrailerDigits)
        digits.insert(0, kTrailerDigits - digits.size(), '0');
    return digits;
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// The writer's reason names the file it failed on and why ("/dev/full: brak miejsca na dysku").
std::u16string notSavedText(const std::u16string& fileName, const std::string& reason) {
    std::u16string text = fill("Nie można zapisać pliku \"%s\"", fileName);
    if (!reason.empty())
        text += u" (" + utf8ToUtf16(reason) + u")";
    return text + u".";
}

bool cannotWrite(const std::string& path) {
    return isReadOnlyFile(path) || ::access(path.c_str(), W_OK) != 0;
}

} // namespace

std::u16string makeW7QFileId() {
    return makeId(gFileIdCounter);
}
std::u16string makeW7QBlockId() {
    return makeId(gBlockIdCounter);
}

bool StartsAsW7QFile(std::string_view bytes) noexcept {
    return startsWith(bytes, kFileMagic);
}

TW7QFile::TW7QFile(std::u16string fileName, bool toSave) : FFileName(std::move(fileName)) {
    Cp1250Scope cp;
    const std::string path = utf16ToUtf8(FFileName);
    if (toSave) {
        mode_ = Mode::WriteFile;
        NoSave = false;
        if (fileExists(path))
            FFileReadOnly = cannotWrite(path);
        Clear();
        return;
    }
    mode_ = Mode::ReadFile;
    NoSave = true;
    if (!fileExists(path))
        return;
    FFileReadOnly = cannotWrite(path);
    if (!readWholeFile(path, data_))
        throw PolishError(fill("Nie można otworzyć pliku \"%s\".", FFileName));
    hasStream_ = true;
    readTrailer();
    readFileHeader();
}

TW7QFile::TW7QFile(const std::string* stream, bool toSave) {
    Cp1250Scope cp;
    mode_ = Mode::Memory;
    NoSave = true;
    if (toSave || !stream) {
        Clear();
        return;
    }
    data_ = *stream;
    hasStream_ = true;
    readTrailer();
    readFileHeader();
}

TW7QFile::~TW7QFile() {
    if (!dirty_)
        return;
    try {
        Save();
    } catch (...) {
        // Nothing can be reported from here; callers that must know call Save themselves.
    }
}

void TW7QFile::raise(int32_t code, std::string_view reason, bool atFileEnd) {
    FErr = code;
    std::u16string why = u16(reason.empty() ? reasonOf(code) : reason);
    std::u16string text = messageOf(code);
    if (code == w7qBadTrailer && mode_ == Mode::Memory) {
        text = fill("Uszkodzony plik %s - brak poprawnego zakończenia pliku !", u"Dokumentu");
    } else {
        const auto at = text.find(u"%s");
        text.replace(at, 2, FFileName);
    }
    EW7QError error(code, text, std::move(why));
    error.AtFileEnd = atFileEnd;
    throw error;
}

const std::u16string& TW7QFile::IdFile() {
    if (FIdFile.empty())
        FIdFile = makeW7QFileId();
    return FIdFile;
}

void TW7QFile::SetPosition(int64_t pos) noexcept {
    if (!hasStream_)
        return;
    pos_ = std::clamp<int64_t>(pos, 0, static_cast<int64_t>(data_.size()));
}

bool TW7QFile::Eof() const noexcept {
    return !hasStream_ || pos_ >= static_cast<int64_t>(data_.size());
}

void TW7QFile::readTrailer() {
    // The trailer is read before the header; bytes that do not even start as a container are
    // told as what they are, not as a container without its end.
    if (!startsWith(data_, kFileMagic)) {
        if (data_.size() < kTrailerDigits || !trailerDigits(data_))
            raise(w7qBadTrailer, reasonOf(w7qUnknownFormat));
    } else if (data_.size() < kTrailerDigits || !trailerDigits(data_)) {
        // A container's end that is no count: say whether something follows its trailer or the
        // file stops before (or inside) it.
        const std::string_view all(data_);
        const size_t at = all.rfind(std::string(kTrailerMarker) + "_");
        const size_t end = at + kTrailerMarker.size() + 1 + kTrailerDigits;
        if (at == std::string_view::npos)
            raise(w7qBadTrailer, "plik ucięty (brak zakończenia pliku)", true);
        if (all.size() < end)
            raise(w7qBadTrailer, "plik ucięty (niepełne zakończenie pliku)", true);
        if (trailerDigits(all.substr(0, end)))
            raise(w7qBadTrailer,
                  "po zakończeniu pliku następuje jeszcze " + std::to_string(all.size() - end) +
                      " B danych",
                  true);
        raise(w7qBadTrailer, reasonOf(w7qBadTrailer), true);
    }
    parseDecimal(std::string_view(data_).substr(data_.size() - kTrailerDigits), FBlockCount);
}

void TW7QFile::readFileHeader() {
    const std::string_view first = std::string_view(data_).substr(0, kFileHeaderLimit);
    if (!startsWith(first, kFileMagic))
        raise(w7qUnknownFormat);
    const auto lf = first.find('\n');
    if (lf == std::string_view::npos)
        raise(w7qBadFileHeader, "uszkodzony nagłówek pliku (wiersz 1): brak końca wiersza w "
                                "pierwszych 72 bajtach");
    const std::string_view line = first.substr(0, lf);
    // The heading says which container this is: a byte no header holds, or another version,
    // would make the blocks after it read as something they are not.
    const std::string shown = "nagłówek pliku (wiersz 1: \"" + headingShown(line) + "\")";
    for (const char c : line.substr(kFileMagic.size()))
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            raise(w7qBadFileHeader, shown + " zawiera bajt " + byteText(c));
    THeaderVersion version;
    std::string_view id;
    if (!line.substr(kFileMagic.size()).starts_with("V_") || !parseVersion(line, version) ||
        !fieldAfterSpace(line, 1, false, id) || id.empty())
        raise(w7qBadFileHeader, shown + " nie podaje wersji i identyfikatora pliku");
    if (version.A != 1 || version.B != 0)
        raise(version.A > 1 || (version.A == 1 && version.B > 0) ? w7qNewerVersion
                                                                 : w7qBadFileHeader,
              shown + " podaje wersję " + std::to_string(version.A) + "." +
                  std::to_string(version.B) + "." + std::to_string(version.C) +
                  ", a program czyta pliki w wersji 1.0");
    FileHeader_ = std::string(line);
    FIdFile = ansiToUnicode(id);
    pos_ = static_cast<int64_t>(lf + 1);
}

void TW7QFile::First() {
    if (!hasStream_)
        return;
    Cp1250Scope cp;
    pos_ = 0;
    readFileHeader();
}

void TW7QFile::Clear() {
    Cp1250Scope cp;
    data_ =
        std::string(kFileMagic) + std::string(kVersionText) + " " + unicodeToAnsi(IdFile()) + " \n";
    hasStream_ = true;
    pos_ = static_cast<int64_t>(data_.size());
    FBlockCount = 0;
    dirty_ = true;
    if (mode_ == Mode::ReadFile)
        writeFileNow();
}

void TW7QFile::GetInfoBlock(std::string_view header, TInfoBlock& info) {
    Cp1250Scope cp;
    if (!startsWith(header, kBlockMagic))
        raise(w7qBadBlockLine);
    TInfoBlock parsed;
    if (!parseVersion(header, parsed.Version))
        raise(w7qBadBlockHeader);
    if (parsed.Version.AB() > kProgramBlockAB)
        raise(w7qNewerVersion);

    std::string_view kind = header.substr(kBlockMagic.size());
    kind = kind.substr(0, kind.find('_'));
    size_t baseLength = 0;
    if (startsWith(kind, "Text")) {
        parsed.IsText = true;
        baseLength = 4;
    } else if (startsWith(kind, "UTF8")) {
        parsed.IsText = parsed.IsUTF8 = true;
        baseLength = 4;
    } else if (startsWith(kind, "Bin")) {
        parsed.IsBin = true;
        baseLength = 3;
    } else {
        raise(w7qBadBlockHeader);
    }
    for (const char flag : kind.substr(baseLength)) {
        parsed.isCrypt = parsed.isCrypt || flag == 'C';
        parsed.isCompress = parsed.isCompress || flag == 'Z';
    }

    std::string_view id;
    std::string_view size;
    std::string_view crc;
    uint64_t crcValue = 0;
    if (!fieldAfterSpace(header, 1, false, id) || id.empty())
        raise(w7qBadBlockHeader);
    if (!fieldAfterSpace(header, 2, true, size) || !parseDecimal(size, parsed.blockSize) ||
        parsed.blockSize < 0)
        raise(w7qBadBlockHeader);
    if (!fieldAfterSpace(header, 3, true, crc) || !parseDecimal(crc, crcValue))
        raise(w7qBadBlockHeader);
    parsed.blockCRC = static_cast<uint32_t>(crcValue);
    parsed.idBlock = ansiToUnicode(id);
    parsed.Passwd.clear();
    info = std::move(parsed);
}

std::string TW7QFile::readHeaderLine() {
    const size_t at = static_cast<size_t>(pos_);
    std::string_view chunk = std::string_view(data_).substr(at, kBlockHeaderLimit);
    chunk = chunk.substr(0, chunk.find('\0'));
    const auto lf = chunk.find('\n');
    if (lf == std::string_view::npos)
        raise(w7qBadBlockLine);
    pos_ += static_cast<int64_t>(lf + 1);
    return std::string(chunk.substr(0, lf));
}

std::u16string TW7QFile::loadPayload(std::string& payload) {
    Cp1250Scope cp;
    FErr = w7qOk;
    if (Eof())
        raise(w7qBadBlockLine);
    GetInfoBlock(readHeaderLine(), InfoBlock_);
    const TInfoBlock& info = InfoBlock_;
    const std::string_view all(data_);
    const auto remaining = [&] { return all.size() - static_cast<size_t>(pos_); };
    const auto size = static_cast<uint64_t>(info.blockSize);
    // The trailer at `at` ends the container: the position goes to the end. Nothing may follow
    // it: bytes after it (a second container, anything appended) would otherwise be dropped
    // without a word, the blocks read so far passing for the whole file.
    const auto endAtTrailer = [&](size_t at) {
        const size_t end = at + kTrailerMarker.size() + 1 + kTrailerDigits;
        if (all.size() > end)
            raise(w7qDamagedData,
                  "po zakończeniu pliku następuje jeszcze " + std::to_string(all.size() - end) +
                      " B danych",
                  true);
        if (all.size() < end)
            raise(w7qDamagedData, reasonOf(w7qBadTrailer), true);
        pos_ = static_cast<int64_t>(all.size());
    };

    if (info.isCompress || info.isCrypt) {
        if (remaining() < size)
            raise(w7qDamagedData, kShortBlock);
        std::string buffer(all.substr(static_cast<size_t>(pos_), size));
        pos_ += info.blockSize;
        // Nobody edits a packed block by hand: a wrong checksum is damage, and damaged data is
        // never handed on.
        if (blockCrc(buffer) != info.blockCRC)
            raise(w7qDamagedData, kWrongChecksum);
        bool atTrailer = false;
        if (remaining() >= 6) {
            const std::string_view next = all.substr(static_cast<size_t>(pos_), 6);
            atTrailer = next == kTrailerMarker;
            if (!atTrailer && next != kBlockMarker)
                raise(w7qDamagedData, kBytesAfterBlock);
        }
        // Checked before anything is delivered; the position moves once the payload is out.
        if (atTrailer) {
            const int64_t trailerAt = pos_;
            endAtTrailer(static_cast<size_t>(trailerAt));
            pos_ = trailerAt;
        }
        if (info.isCrypt)
            scramble(buffer, -1);
        if (info.isCompress) {
            std::string inflated;
            InflateResult result = InflateResult::TooLarge;
            try {
                result = inflateAll(buffer, inflateLimit(size), inflated);
            } catch (const std::bad_alloc&) {
            }
            if (result == InflateResult::TooLarge) {
                FErr = w7qDamagedData;
                throw EW7QError(w7qDamagedData,
                                fill("Dane w pliku \"%s\" są uszkodzone: blok danych po "
                                     "rozpakowaniu jest zbyt duży !",
                                     FFileName),
                                u16("blok danych po rozpakowaniu jest zbyt duży"));
            }
            if (result != InflateResult::Ok)
                raise(w7qDamagedData, "danych bloku nie można rozpakować");
            buffer = std::move(inflated);
        }
        payload = std::move(buffer);
        if (atTrailer)
            pos_ = static_cast<int64_t>(all.size());
        return info.idBlock;
    }

    const bool shortPayload = remaining() < size;
    payload.assign(all.substr(static_cast<size_t>(pos_), size));
    pos_ += static_cast<int64_t>(payload.size());
    // A text block may have been edited by hand: a wrong checksum only marks it as changed
    // (Err 30) and the reader resynchronises below. A binary block has nothing to go by.
    if (blockCrc(payload) != info.blockCRC) {
        if (info.IsBin)
            raise(w7qDamagedData, kWrongChecksum);
        FErr = w7qDamagedData;
    }

    const std::string_view next = all.substr(static_cast<size_t>(pos_), 6);
    if (next == kTrailerMarker) {
        endAtTrailer(static_cast<size_t>(pos_));
        return info.idBlock;
    }
    if (next == kBlockMarker)
        return info.idBlock;
    if (info.IsBin) {
        // A binary block cannot be resynchronised: its size field is all we have.
        if (!next.empty() || shortPayload)
            raise(w7qDamagedData, shortPayload ? kShortBlock : kBytesAfterBlock);
        return info.idBlock;
    }

    // A text block edited by hand: find where the next block (or the trailer) really starts.
    const auto firstMarker = [](std::string_view text, size_t from, bool& isTrailer) {
        const auto block = text.find(kBlockMarker, from);
        const auto trailer = text.find(kTrailerMarker, from);
        isTrailer = trailer < block;
        return std::min(block, trailer);
    };
    bool isTrailer = false;
    const auto cut = firstMarker(payload, 0, isTrailer);
    if (cut != std::string::npos) {
        FErr = w7qDamagedData;
        pos_ -= static_cast<int64_t>(payload.size() - cut);
        payload.resize(cut);
        if (isTrailer)
            endAtTrailer(static_cast<size_t>(pos_));
        return info.idBlock;
    }
    if (next.empty())
        return info.idBlock;
    FErr = w7qDamagedData;
    const auto found = firstMarker(all, static_cast<size_t>(pos_), isTrailer);
    const size_t stop = found == std::string_view::npos ? all.size() : found;
    payload.append(all.substr(static_cast<size_t>(pos_), stop - static_cast<size_t>(pos_)));
    pos_ = static_cast<int64_t>(found == std::string_view::npos ? all.size() : stop);
    if (isTrailer)
        endAtTrailer(stop);
    return info.idBlock;
}

std::u16string TW7QFile::LoadBlock(std::string& stream) {
    std::string payload;
    const std::u16string id = loadPayload(payload);
    stream += payload;
    return id;
}

std::u16string TW7QFile::LoadBlock(std::vector<std::u16string>& strings) {
    std::string payload;
    const std::u16string id = loadPayload(payload);
    if (InfoBlock_.IsBin)
        return id;
    const bool hasBom = startsWith(payload, kUtf8Bom);
    if (InfoBlock_.IsUTF8 || hasBom) {
        InfoBlock_.IsUTF8 = true;
        strings = splitLines(utf8ToUtf16(std::string_view(payload).substr(hasBom ? 3 : 0)));
        return id;
    }
    Cp1250Scope cp;
    strings = splitLines(ansiToUnicode(payload));
    return id;
}

void TW7QFile::writeAt(std::string_view bytes) {
    const auto at = static_cast<size_t>(pos_);
    if (at + bytes.size() > data_.size())
        data_.resize(at + bytes.size());
    std::memcpy(data_.data() + at, bytes.data(), bytes.size());
    pos_ += static_cast<int64_t>(bytes.size());
}

std::u16string TW7QFile::appendBlock(std::string_view source, bool compress, bool scrambled,
                                     bool binary, std::u16string_view defId) {
    Cp1250Scope cp;
    const std::u16string id = defId.empty() ? makeW7QBlockId() : std::u16string(defId);
    // A space or a line end in the id would make the header unreadable for every reader.
    if (id.find_first_of(std::u16string_view(u" \r\n\0", 4)) != std::u16string::npos)
        throw PolishError(fill("Niepoprawny identyfikator bloku danych \"%s\".", id));

    std::string kind = binary ? "Bin" : "UTF8";
    std::string stored;
    if (compress) {
        kind += 'Z';
        stored = deflateBest(source);
    } else {
        stored = std::string(source);
    }
    if (scrambled) {
        kind += 'C';
        scramble(stored, +1);
    }
    const uint32_t crc = blockCrc(stored);
    const std::string header = std::string(kBlockMagic) + kind + "_" + std::string(kVersionText) +
                               " " + unicodeToAnsi(id) + " " + std::to_string(stored.size()) + " " +
                               std::to_string(crc) + " \n";
    if (header.size() > kBlockHeaderLimit)
        throw PolishError(fill("Niepoprawny identyfikator bloku danych \"%s\".", id));
    if (!hasStream_)
        Clear();

    writeAt(header);
    writeAt(stored);
    ++FBlockCount;
    InfoBlock_ = TInfoBlock{};
    InfoBlock_.Version = {1, 0, 0};
    InfoBlock_.isCompress = compress;
    InfoBlock_.isCrypt = scrambled;
    InfoBlock_.IsBin = binary;
    InfoBlock_.IsText = InfoBlock_.IsUTF8 = !binary;
    InfoBlock_.idBlock = id;
    InfoBlock_.blockSize = static_cast<int64_t>(stored.size());
    InfoBlock_.blockCRC = crc;
    dirty_ = true;
    if (mode_ == Mode::ReadFile)
        writeFileNow();
    return id;
}

std::u16string TW7QFile::AddBlock(const std::string* stream, bool compress,
                                  std::u16string_view passwd, bool binary,
                                  std::u16string_view defId) {
    if (!stream)
        return {};
    return appendBlock(*stream, compress, !passwd.empty(), binary, defId);
}

std::u16string TW7QFile::AddBlock(const std::vector<std::u16string>& strings, bool compress,
                                  std::u16string_view passwd, bool binary,
                                  std::u16string_view defId) {
    const std::string text = std::string(kUtf8Bom) + utf16ToUtf8(joinLinesCrLf(strings));
    return appendBlock(text, compress, !passwd.empty(), binary, defId);
}

std::string TW7QFile::completeFile() const {
    return data_ + std::string(kTrailerMarker) + "_" + countText(FBlockCount);
}

void TW7QFile::writeFileNow() {
    // A file that could only be opened for reading is never replaced behind the user's back.
    if (FFileReadOnly)
        throw PolishError(fill(kReadOnlyText, FFileName));
    std::string reason;
    if (!writeFileAtomically(utf16ToUtf8(FFileName), completeFile(), &reason))
        throw PolishError(notSavedText(FFileName, reason));
    dirty_ = false;
}

void TW7QFile::Save() {
    if (NoSave || FFileName.empty() || mode_ != Mode::WriteFile) {
        dirty_ = false;
        return;
    }
    const std::string path = utf16ToUtf8(FFileName);
    if (FFileReadOnly && fileExists(path))
        FFileReadOnly = cannotWrite(path);
    // Whatever happens below, the destructor must not try again: after a reported failure
    // nothing is written behind the caller's back.
    dirty_ = false;
    if (FFileReadOnly)
        throw PolishError(fill(kReadOnlyText, FFileName));
    std::string reason;
    if (!writeFileAtomically(path, completeFile(), &reason)) {
        FFileReadOnly = fileExists(path) && cannotWrite(path);
        if (FFileReadOnly)
            throw PolishError(fill(kReadOnlyText, FFileName));
        throw PolishError(notSavedText(FFileName, reason));
    }
}

void TW7QFile::Update(const std::u16string& newName, bool defCompress,
                      TW7QDefaultMode defaultMode) {
    Cp1250Scope cp;
    const bool sameFile = newName == FFileName;
    auto target = sameFile
                      ? std::make_unique<TW7QFile>(static_cast<const std::string*>(nullptr), true)
                      : std::make_unique<TW7QFile>(newName, true);
    // Written only once every block has been copied: a failure on the way leaves newName as it
    // was instead of half a container.
    target->NoSave = true;
    target->SetIdFile(IdFile());
    target->Clear();

    const auto addContent = [&](const std::string& stream,
                                const std::vector<std::u16string>& strings, bool compress,
                                bool binary, std::u16string_view id) {
        if (!stream.empty())
            return target->AddBlock(&stream, compress, {}, binary, id), true;
        if (!strings.empty())
            return target->AddBlock(strings, compress, {}, binary, id), true;
        return false;
    };

    First();
    while (!Eof() &&
           startsWith(std::string_view(data_).substr(static_cast<size_t>(pos_)), kBlockMarker)) {
        const int64_t at = pos_;
        TInfoBlock info;
        GetInfoBlock(readHeaderLine(), info);
        pos_ = at;
        for (;;) {
            std::string stream;
            std::vector<std::u16string> strings;
            bool binary = defaultMode == TW7QDefaultMode::dm_Bin;
            TW7QAction action = TW7QAction::a7q_Copy;
            if (OnGetBlock)
                OnGetBlock(*this, info.idBlock, stream, strings, binary, action);
            if (action == TW7QAction::a7q_Insert &&
                addContent(stream, strings, info.isCompress, binary, {}))
                continue; // the same block is offered again
            std::string payload;
            LoadBlock(payload);
            if (action == TW7QAction::a7q_Update) {
                addContent(stream, strings, info.isCompress, binary, info.idBlock);
            } else if (action != TW7QAction::a7q_Delete) {
                // Copy, and an Insert that gave nothing (which would otherwise never end).
                if (!info.IsBin && !info.IsUTF8 && !startsWith(payload, kUtf8Bom))
                    payload = std::string(kUtf8Bom) + utf16ToUtf8(ansiToUnicode(payload));
                target->AddBlock(&payload, info.isCompress, {}, info.IsBin, info.idBlock);
            }
            break;
        }
    }
    for (;;) {
        if (!OnGetBlock)
            break;
        std::string stream;
        std::vector<std::u16string> strings;
        bool binary = defaultMode == TW7QDefaultMode::dm_Bin;
        TW7QAction action = TW7QAction::a7q_Insert;
        OnGetBlock(*this, std::u16string(), stream, strings, binary, action);
        if (stream.empty() && strings.empty())
            break;
        if (action == TW7QAction::a7q_Copy || action == TW7QAction::a7q_Insert)
            addContent(stream, strings, defCompress, binary, {});
    }

    if (!sameFile) {
        target->NoSave = false;
        target->Save();
        First();
        return;
    }
    data_ = target->data_;
    FBlockCount = target->FBlockCount;
    hasStream_ = true;
    dirty_ = true;
    if (mode_ == Mode::ReadFile)
        writeFileNow();
    First();
}

} // namespace vimo
