/*
 * Reads and changes INI files through a parsed copy in memory. Instances opened under the same
 * file name share one Cache of loaded sections, while each keeps its own changes in FSectionsNew
 * and FSectionsToDelete. A read goes through effective, which prefers a pending section, then
 * honours an erasure, then falls back to the cache; a write first takes a copy with pendingCopy.
 * UpdateFile merges both sides, replaces the file and puts the result into the cache. The
 * destructor calls it too, as a last attempt to save what is still pending.
 */
#include "base/fastini/FastMemIniFile.h"

#include "base/text/DateText.h"
#include "platform/AppLogFile.h"
#include "platform/AtomicFile.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace vimo::fastini {

namespace {

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

std::u16string_view trimmedWhitespace(std::u16string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::u16string utf16LeToUtf16(std::string_view bytes) {
    std::u16string r;
    r.reserve(bytes.size() / 2);
    // Pairs come low byte first: 05 01 gives 0x0105. A last byte without a partner is dropped.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        r.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return r;
}

struct DecodedText {
    std::u16string text;
    std::optional<TIniEncoding> marked; // the encoding its byte-order mark named
};

// A byte-order mark decides; text without one is read in the given encoding.
DecodedText decodeFile(std::string_view bytes, TIniEncoding unmarked) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // The marks are tested before the given encoding and cut from the text. Left in, a mark would
    // stand before the first "[", and Parse would not recognise that line as a section header.
    if (bytes.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF)
        return {utf8ToUtf16(bytes.substr(3)), TIniEncoding::Utf8};
    if (bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE)
        return {utf16LeToUtf16(bytes.substr(2)), TIniEncoding::Utf16LE};
    switch (unmarked) {
    case TIniEncoding::Utf8:
        return {utf8ToUtf16(bytes), std::nullopt};
    case TIniEncoding::Utf16LE:
        return {utf16LeToUtf16(bytes), std::nullopt};
    case TIniEncoding::Cp1250:
        break;
    }
    return {cp1250ToUtf16(bytes), std::nullopt};
}

std::string readWholeFile(int fd) {
    std::string bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal can interrupt read before any data arrives; that is not the end of the file, so
        // the call is repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

} // namespace

namespace fastinitypes {

// Takes exactly count digits, with no sign or blank allowed: two characters "05" give 5, while
// "5-" gives nothing.
std::optional<int32_t> digitsAt(std::u16string_view text, size_t from, size_t count) {
    if (from + count > text.size())
        return std::nullopt;
    int32_t v = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        v = v * 10 + (text[i] - u'0');
    }
    return v;
}

// The order of day, month and year in a short date format: the first letter of each run.
std::u16string dateOrder(std::u16string_view format) {
    std::u16string order;
    char16_t last = 0;
    for (const char16_t c : format) {
        // Upper-case D and Y count as d and y, but a lower-case m is no month. "yyyy-MM-dd" gives
        // "yMd", while "dd/mm/yyyy" yields only two fields and falls back to "dMy".
        const char16_t f = c == u'D' ? u'd' : c == u'Y' ? u'y' : c;
        if ((f == u'd' || f == u'M' || f == u'y') && f != last &&
            order.find(f) == std::u16string::npos)
            order.push_back(f);
        last = f;
    }
    return order.size() == 3 ? order : std::u16string(u"dMy");
}

size_t fieldWidth(char16_t field) {
    return field == u'y' ? 4 : 2;
}

// A date in the settings' order and separator ("dd-MM-yyyy" by default) as a day count.
std::optional<double> readDate(std::u16string_view text, const TIniFormatSettings& format) {
    // Fields of 2, 2 and 4 digits with two separators make 10 characters in whatever order they
    // stand, so the indexing below cannot run past the end.
    if (text.size() != 10)
        return std::nullopt;
    int32_t parts[3] = {};
    size_t at = 0;
    const std::u16string order = dateOrder(format.ShortDateFormat);
    for (size_t k = 0; k < 3; ++k) {
        if (k > 0 && text[at++] != format.DateSeparator)
            return std::nullopt;
        // With "05-03-2024" and the order "dMy" the fields start at 0, 3 and 6, and parts becomes
        // 5, 3, 2024.
        const auto v = digitsAt(text, at, fieldWidth(order[k]));
        if (!v)
            return std::nullopt;
        parts[k] = *v;
        at += fieldWidth(order[k]);
    }
    const auto part = [&](char16_t field) { return parts[order.find(field)]; };
    // The digits alone do not make a real date. When EncodeDate refuses them by throwing, the
    // result is "no date", and the callers fall back to their default.
    try {
        return EncodeDate(part(u'y'), part(u'M'), part(u'd'));
    } catch (...) {
        return std::nullopt;
    }
}

// "hh:mm:ss" (with the settings' separator) as a fraction of a day.
std::optional<double> readTime(std::u16string_view text, const TIniFormatSettings& format) {
    const char16_t sep = format.TimeSeparator;
    if (text.size() != 8 || text[2] != sep || text[5] != sep)
        return std::nullopt;
    const auto h = digitsAt(text, 0, 2), m = digitsAt(text, 3, 2), s = digitsAt(text, 6, 2);
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59)
        return std::nullopt;
    // Example: "06:00:00" is 21600 seconds, which gives 0.25.
    return (*h * 3600 + *m * 60 + *s) / 86400.0;
}

std::u16string dateText(double value, const TIniFormatSettings& format) {
    int32_t y = 0, m = 0, d = 0;
    // The day is split off with floor here and in timeText, so the time part is never negative:
    // -1.25 is day -2 with 0.75 left, shown as 18:00:00.
    DecodeDate(std::floor(value), y, m, d);
    std::u16string text;
    for (const char16_t field : dateOrder(format.ShortDateFormat)) {
        if (!text.empty())
            text.push_back(format.DateSeparator);
        char buf[16];
        if (field == u'y')
            std::snprintf(buf, sizeof buf, "%04d", y);
        else
            std::snprintf(buf, sizeof buf, "%02d", field == u'M' ? m : d);
        text += utf8ToUtf16(buf);
    }
    return text;
}

std::u16string timeText(double value, const TIniFormatSettings& format) {
    const double fraction = value - std::floor(value);
    long seconds = std::lround(fraction * 86400.0);
    // Rounding can reach the next midnight: 0.999999 of a day rounds to 86400 seconds, which would
    // print as "24:00:00", a text readTime refuses. The date is written separately for the old
    // day, so the time is held at 23:59:59.
    if (seconds >= 86400)
        seconds = 86399;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    std::u16string text = utf8ToUtf16(buf);
    text[2] = text[5] = format.TimeSeparator;
    return text;
}

// A number with the settings' decimal separator; a "." is no separator then.
std::optional<long double> readFloat(std::u16string_view value, const TIniFormatSettings& format) {
    if (format.DecimalSeparator == u'.')
        return ReadFloatText(value);
    std::u16string text(value);
    if (text.find(u'.') != std::u16string::npos)
        return std::nullopt;
    // Only the first separator becomes a point. With a comma as separator "1,5" parses as 1.5,
    // while "1,2,3" turns into "1.2,3" and is refused by ReadFloatText for the comma left in it.
    if (const size_t sep = text.find(format.DecimalSeparator); sep != std::u16string::npos)
        text[sep] = u'.';
    return ReadFloatText(text);
}

std::u16string floatText(long double value, const TIniFormatSettings& format) {
    std::u16string text = FloatText(value);
    if (const size_t dot = text.find(u'.'); dot != std::u16string::npos)
        text[dot] = format.DecimalSeparator;
    return text;
}

} // namespace fastinitypes

// The loaded sections of one file, shared by its open instances.
struct TFastMemIniFile::Cache {
    TFastStringList names; // section names; the object is the index into bodies
    std::vector<std::unique_ptr<TFastStringList>> bodies;
    bool loaded = false;
    std::optional<TIniEncoding> marked; // the encoding the file's byte-order mark named

    // names goes together with bodies because its entries point into them. marked is left
    // standing; load sets it anew once it has read a file.
    void clear() {
        names.Clear();
        bodies.clear();
        loaded = false;
    }
    TFastStringList& add(std::u16string_view name) {
        bodies.push_back(std::make_unique<TFastStringList>());
        // The name carries a pointer to its list. That pointer stays good while bodies grows,
        // because each list lives behind a unique_ptr and only those pointers move.
        names.AddObject(name, bodies.back().get());
        return *bodies.back();
    }
    const TFastStringList* find(std::u16string_view name) const {
        const auto i = names.IndexOfName(name);
        return i < 0 ? nullptr : static_cast<const TFastStringList*>(names.GetObjects(i));
    }
};

namespace {

// Guards both the map of caches and the register of open objects. It is not recursive, so code
// that holds it must not call another function that takes it, such as OpenIniFilesReport.
std::mutex gCachesLock;
// Destroyed with the library: nothing of it outlives an unload.
std::map<std::string, std::weak_ptr<TFastMemIniFile::Cache>>& caches() {
    static std::map<std::string, std::weak_ptr<TFastMemIniFile::Cache>> m;
    return m;
}

// The objects alive, by file name. When the library unloads, any still registered are reported
// in the diagnostic log: an INI object left open there lost its pending writes.
struct OpenObjects {
    std::multimap<std::string, const TFastMemIniFile*> byName;
    ~OpenObjects() {
        // byName is destroyed only after this body has run, so the report can still read it.
        if (!byName.empty())
            AppendAppLogLine(OpenIniFilesReport());
    }
};

OpenObjects& openObjects() {
    static OpenObjects objects;
    return objects;
}

void registerObject(const TFastMemIniFile* object) {
    std::lock_guard lock(gCachesLock);
    openObjects().byName.emplace(object->GetFileName(), object);
}

void unregisterObject(const TFastMemIniFile* object) {
    std::lock_guard lock(gCachesLock);
    auto& byName = openObjects().byName;
    const auto [first, last] = byName.equal_range(object->GetFileName());
    // Several instances can be open under one name, so the entry is picked by the object's address
    // and not by the name alone.
    const auto it = std::find_if(first, last, [&](const auto& e) { return e.second == object; });
    if (it != last)
        byName.erase(it);
    else
        AppendAppLogLine(u"Objekt IniFile \"" + utf8ToUtf16(object->GetFileName()) +
                         u"\" został już usunięty z listy!");
}

std::shared_ptr<TFastMemIniFile::Cache> sharedCache(const std::string& fileName) {
    // An object without a file name gets a cache of its own; through the map, all such objects
    // would share one another's sections.
    if (fileName.empty())
        return std::make_shared<TFastMemIniFile::Cache>();
    std::lock_guard lock(gCachesLock);
    // The key is the name exactly as given, so "a.ini" and "./a.ini" have separate caches. The
    // slot holds a weak pointer, which lets the cache die with its last instance; an expired slot
    // is simply filled again.
    auto& slot = caches()[fileName];
    if (auto c = slot.lock())
        return c;
    auto c = std::make_shared<TFastMemIniFile::Cache>();
    slot = c;
    return c;
}

} // namespace

TFastMemIniFile::TFastMemIniFile(std::string fileName, TFileWaitPolicy wait)
    : TFastMemIniFile(std::move(fileName), std::nullopt, false, std::move(wait)) {}

TFastMemIniFile::TFastMemIniFile(std::string fileName, std::optional<TIniEncoding> encoding,
                                 bool noWriteBOM, TFileWaitPolicy wait)
    : FFileName(std::move(fileName)), FSections(sharedCache(FFileName)),
      FMemoryMode(FFileName.empty()), FWait(std::move(wait)), FNoWriteBOM(noWriteBOM) {
    // Asking for no mark without naming an encoding selects UTF-8. It then counts as given, so a
    // mark found in the file no longer changes the encoding used for writing.
    if (!encoding && noWriteBOM)
        encoding = TIniEncoding::Utf8;
    FGivenEncoding = encoding;
    FInternalEncoding = encoding.value_or(TIniEncoding::Cp1250);
    registerObject(this);
    load();
    // The mark is taken from the cache because load reads nothing when another instance has
    // already filled it.
    if (!FGivenEncoding && FSections->marked)
        FInternalEncoding = *FSections->marked;
    recordFileState();
}

// A file opened by several objects is listed once for each of them; with none open the text is
// empty.
std::u16string OpenIniFilesReport() {
    std::lock_guard lock(gCachesLock);
    const auto& byName = openObjects().byName;
    if (byName.empty())
        return {};
    std::u16string text = u"Pozostały otwarte pliki INI !\n";
    for (const auto& [name, object] : byName)
        text += utf8ToUtf16(name) + u"\n";
    return text;
}

// A file that cannot be queried is recorded with a zero date and size 0. fileStateChanged falls
// back to the same values, so a file still missing counts as unchanged and one that has appeared
// since counts as changed.
void TFastMemIniFile::recordFileState() {
    std::error_code ec;
    FFileDate = FMemoryMode ? std::filesystem::file_time_type{}
                            : std::filesystem::last_write_time(FFileName, ec);
    if (ec)
        FFileDate = {};
    FFileSize = FMemoryMode ? 0 : std::filesystem::file_size(FFileName, ec);
    if (ec)
        FFileSize = 0;
}

bool TFastMemIniFile::fileStateChanged() const {
    if (FMemoryMode)
        return false;
    std::error_code ec;
    auto date = std::filesystem::last_write_time(FFileName, ec);
    if (ec)
        date = {};
    auto size = std::filesystem::file_size(FFileName, ec);
    if (ec)
        size = 0;
    return date != FFileDate || size != FFileSize;
}

// Returns whether the date or size differs from the last record. The cache is read again only when
// no other instance shares it. Pending changes are kept and still cover the reloaded sections.
bool TFastMemIniFile::Refresh() {
    if (!fileStateChanged())
        return false;
    if (FSections.use_count() == 1) {
        // This also resets loaded; otherwise load would return at once.
        FSections->clear();
        load();
    }
    recordFileState();
    return true;
}

TFastMemIniFile::~TFastMemIniFile() {
    // UpdateFile throws when the file is locked or cannot be replaced, and an exception leaving a
    // destructor would end the program.
    try {
        UpdateFile();
    } catch (...) {
    }
    // Looked at after UpdateFile, which sets the flag when it has written an empty file. The size
    // is asked for again because the file may have been filled by someone else since then.
    if (FDeleteWhenClosed) {
        std::error_code ec;
        if (std::filesystem::file_size(FFileName, ec) == 0 && !ec)
            std::filesystem::remove(FFileName, ec);
    }
    unregisterObject(this);
    // Must be read before the reset below, which gives up this instance's share.
    const bool last = FSections.use_count() == 1;
    FSections.reset();
    if (last && !FFileName.empty()) {
        std::lock_guard lock(gCachesLock);
        auto it = caches().find(FFileName);
        // Another instance may have opened the same name between the reset and the lock. The slot
        // then holds a live cache and has to stay.
        if (it != caches().end() && it->second.expired())
            caches().erase(it);
    }
}

// Blank lines, lines starting with ";" and lines before the first header are dropped. A header
// must begin with "[" and end with "]" with nothing around them; "[ Main ]" gives the name "Main".
// Body lines keep their spaces as they are.
std::vector<TFastMemIniFile::ParsedSection>
TFastMemIniFile::Parse(const std::vector<std::u16string>& lines) {
    std::vector<ParsedSection> out;
    for (const auto& line : lines) {
        if (trimmedWhitespace(line).empty())
            continue;
        if (line.front() == u';')
            continue;
        if (line.front() == u'[' && line.back() == u']') {
            out.emplace_back(std::u16string(trimmedWhitespace(
                                 std::u16string_view(line).substr(1, line.size() - 2))),
                             std::vector<std::u16string>{});
            continue;
        }
        if (!out.empty())
            out.back().second.push_back(line);
    }
    return out;
}

// Replaces the content of the cache, which the other instances sharing it see at once. Pending
// changes are not touched here.
void TFastMemIniFile::SetStrings(const std::vector<std::u16string>& lines) {
    FSections->clear();
    for (auto& [name, body] : Parse(lines)) {
        auto& list = FSections->add(name);
        for (const auto& l : body)
            list.Add(l);
    }
    FSections->loaded = true;
}

void TFastMemIniFile::load() {
    if (FMemoryMode || FSections->loaded)
        return;
    TLockedFile file;
    if (!file.OpenForReading(FFileName, FWait))
        return; // held by another writer too long: the cache stays empty
    // Success without an open file means there is nothing to read. Marking the cache as loaded
    // spares the next instance another attempt.
    if (!file.IsOpen()) {
        FSections->loaded = true;
        return;
    }
    auto decoded = decodeFile(readWholeFile(file.Fd()), FInternalEncoding);
    SetStrings(splitLines(decoded.text));
    FSections->marked = decoded.marked;
}

// Each line ends with CR LF. UTF-8 and UTF-16 get a mark in front unless FNoWriteBOM is set; code
// page 1250 has none.
std::string TFastMemIniFile::encode(const std::vector<std::u16string>& lines) const {
    if (lines.empty())
        return {}; // an empty file, with no mark either
    std::string bytes;
    switch (FInternalEncoding) {
    case TIniEncoding::Cp1250:
        for (const auto& l : lines)
            bytes += utf16ToCp1250(l) + "\r\n";
        return bytes;
    case TIniEncoding::Utf8:
        if (!FNoWriteBOM)
            bytes = "\xEF\xBB\xBF";
        for (const auto& l : lines)
            bytes += utf16ToUtf8(l) + "\r\n";
        return bytes;
    case TIniEncoding::Utf16LE:
        if (!FNoWriteBOM)
            bytes = "\xFF\xFE";
        for (const auto& l : lines)
            for (const char16_t c : l + u"\r\n") {
                // Low byte first, as the FF FE mark announces: 0x0105 goes out as 05 01.
                bytes.push_back(static_cast<char>(c & 0xFF));
                bytes.push_back(static_cast<char>(c >> 8));
            }
        return bytes;
    }
    return bytes;
}

const TFastStringList* TFastMemIniFile::loaded(std::u16string_view section) const {
    return FSections->find(section);
}

const TFastStringList* TFastMemIniFile::pending(std::u16string_view section) const {
    const auto key = foldKey(section);
    for (const auto& [name, list] : FSectionsNew)
        if (foldKey(name) == key)
            return &list;
    return nullptr;
}

// FSectionsToDelete holds names already passed through foldKey, so only the name asked for is
// folded. FSectionsNew keeps names as written, and pending folds both sides.
bool TFastMemIniFile::erased(std::u16string_view section) const {
    return std::find(FSectionsToDelete.begin(), FSectionsToDelete.end(), foldKey(section)) !=
           FSectionsToDelete.end();
}

const TFastStringList* TFastMemIniFile::effective(std::u16string_view section) const {
    // The order matters: a section erased and then written again stands in both lists, and its new
    // content has to win over the erasure.
    if (auto* p = pending(section))
        return p;
    if (erased(section))
        return nullptr;
    return loaded(section);
}

// Gives this instance a list of its own to change, so the shared cache stays untouched until
// UpdateFile. The copy starts with all loaded lines because a pending section replaces the loaded
// one whole. After an erasure it starts empty, or the erased keys would come back.
TFastStringList& TFastMemIniFile::pendingCopy(std::u16string_view section) {
    if (auto* p = pending(section))
        return const_cast<TFastStringList&>(*p);
    FSectionsNew.emplace_back(std::u16string(section), TFastStringList{});
    auto& list = FSectionsNew.back().second;
    if (!erased(section))
        if (auto* l = loaded(section))
            list.Assign(*l);
    return list;
}

std::u16string TFastMemIniFile::ReadString(std::u16string_view section, std::u16string_view key,
                                           std::u16string_view def) const {
    const auto* list = effective(section);
    if (!list)
        return std::u16string(def);
    const auto i = list->IndexOfName(key);
    // A line without "=" carries no value, so it counts as missing and gives the default.
    if (i < 0 || list->GetStrings(i).find(u'=') == std::u16string::npos)
        return std::u16string(def);
    return list->GetValueFromIndex(i);
}

int32_t TFastMemIniFile::ReadInteger(std::u16string_view section, std::u16string_view key,
                                     int32_t def) const {
    const std::string text = utf16ToUtf8(trimmedWhitespace(ReadString(section, key, u"")));
    int32_t v = 0;
    const char* b = text.data();
    // from_chars accepts a minus sign but no plus, so a leading plus is stepped over: "+12" gives
    // 12.
    if (!text.empty() && text.front() == '+')
        ++b;
    auto [end, ec] = std::from_chars(b, text.data() + text.size(), v);
    // The whole text has to be a number: "12x" and "12.5" give the default, and so does a value
    // that does not fit 32 bits.
    return text.empty() || ec != std::errc() || end != text.data() + text.size() ? def : v;
}

bool TFastMemIniFile::ReadBool(std::u16string_view section, std::u16string_view key,
                               bool def) const {
    // Whole numbers other than 0 are true; a word such as "true" fails to parse and gives the
    // default.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

std::optional<long double> ReadFloatText(std::u16string_view value) {
    const std::string text = utf16ToUtf8(trimmedWhitespace(value));
    if (text.empty() || text.find(',') != std::string::npos)
        return std::nullopt;
    long double v = 0;
    const char* b = text.data();
    if (text.front() == '+')
        ++b;
    auto [end, ec] = std::from_chars(b, text.data() + text.size(), v);
    // from_chars also takes "inf" and "nan", which isfinite turns away. Text left over, as in "1.5
    // kg", is refused as well.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<long double> ReadFloatTextOrComma(std::u16string_view value) {
    if (const auto v = ReadFloatText(value))
        return v;
    std::u16string text(value);
    const size_t comma = text.find(u',');
    if (comma == std::u16string::npos)
        return std::nullopt;
    // "1,5" is read as 1.5. "1.234,5" becomes "1.234.5" and is refused, so grouped thousands are
    // not accepted.
    text[comma] = u'.';
    return ReadFloatText(text);
}

std::u16string FloatText(long double value) {
    char buf[64];
    // Without a precision to_chars writes the shortest digits that read back to the same double,
    // so 0.1 stays "0.1". The cast drops the digits a long double may hold beyond that.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value));
    return utf8ToUtf16(std::string(buf, ec == std::errc() ? end : buf));
}

long double TFastMemIniFile::ReadFloat(std::u16string_view section, std::u16string_view key,
                                       long double def) const {
    // A missing key reads as empty text, which does not parse, so missing and malformed values
    // both end in def.
    return fastinitypes::readFloat(ReadString(section, key, u""), FFormatSettings).value_or(def);
}

// Uses default settings, whatever an open instance has in FFormatSettings. The text is not
// trimmed, so a blank at either end makes it fail.
std::optional<double> ReadDateText(std::u16string_view text) {
    return fastinitypes::readDate(text, TIniFormatSettings{});
}

double TFastMemIniFile::ReadDate(std::u16string_view section, std::u16string_view key,
                                 double def) const {
    return fastinitypes::readDate(trimmedWhitespace(ReadString(section, key, u"")), FFormatSettings)
        .value_or(def);
}

double TFastMemIniFile::ReadTime(std::u16string_view section, std::u16string_view key,
                                 double def) const {
    return fastinitypes::readTime(trimmedWhitespace(ReadString(section, key, u"")), FFormatSettings)
        .value_or(def);
}

double TFastMemIniFile::ReadDateTime(std::u16string_view section, std::u16string_view key,
                                     double def) const {
    // Copied into a string of its own: the trimmed view points into the temporary that ReadString
    // returned, which is gone after this statement.
    const std::u16string text(trimmedWhitespace(ReadString(section, key, u"")));
    const auto date =
        fastinitypes::readDate(std::u16string_view(text).substr(0, 10), FFormatSettings);
    if (!date)
        return def;
    if (text.size() == 10)
        return *date;
    // Ten characters of date, a blank and eight of time make 19. A good date followed by a bad
    // time gives def, not the date alone.
    if (text.size() != 19 || text[10] != u' ')
        return def;
    const auto time = fastinitypes::readTime(std::u16string_view(text).substr(11), FFormatSettings);
    return time ? *date + *time : def;
}

std::vector<std::u16string> TFastMemIniFile::ReadSection(std::u16string_view section) const {
    std::vector<std::u16string> keys;
    if (const auto* list = effective(section))
        for (int32_t i = 0; i < list->Count(); ++i)
            keys.push_back(list->GetName(i));
    return keys;
}

std::vector<std::u16string> TFastMemIniFile::ReadSectionValues(std::u16string_view section) const {
    const auto* list = effective(section);
    return list ? list->AsStrings() : std::vector<std::u16string>{};
}

std::vector<std::u16string> TFastMemIniFile::ReadSections() const {
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < FSections->names.Count(); ++i)
        if (!erased(FSections->names.GetStrings(i)))
            names.push_back(FSections->names.GetStrings(i));
    // Adds what the first loop left out: sections the cache does not know, and those erased and
    // then written again.
    for (const auto& [name, list] : FSectionsNew)
        if (!loaded(name) || erased(name))
            names.push_back(name);
    return names;
}

// A section whose header stands without any lines below it counts as absent.
bool TFastMemIniFile::SectionExists(std::u16string_view section) const {
    return !ReadSection(section).empty();
}

void TFastMemIniFile::WriteString(std::u16string_view section, std::u16string_view key,
                                  std::u16string_view value) {
    auto& list = pendingCopy(section);
    std::u16string line(key);
    line += u'=';
    line += value;
    // A key already there keeps its place in the section and a new one goes to the end. The line
    // is replaced whole, so the key takes on the spelling of this call.
    const auto i = list.IndexOfName(key);
    if (i >= 0)
        list.SetStrings(i, line);
    else
        list.Add(line);
}

void TFastMemIniFile::WriteInteger(std::u16string_view section, std::u16string_view key,
                                   int32_t value) {
    WriteString(section, key, utf8ToUtf16(std::to_string(value)));
}

void TFastMemIniFile::WriteBool(std::u16string_view section, std::u16string_view key, bool value) {
    WriteString(section, key, value ? u"1" : u"0");
}

void TFastMemIniFile::WriteFloat(std::u16string_view section, std::u16string_view key,
                                 long double value) {
    WriteString(section, key, fastinitypes::floatText(value, FFormatSettings));
}

void TFastMemIniFile::WriteDate(std::u16string_view section, std::u16string_view key,
                                double value) {
    WriteString(section, key, fastinitypes::dateText(value, FFormatSettings));
}

void TFastMemIniFile::WriteTime(std::u16string_view section, std::u16string_view key,
                                double value) {
    WriteString(section, key, fastinitypes::timeText(value, FFormatSettings));
}

// For a four-digit year this gives the 19 characters ReadDateTime expects, such as "05-03-2024
// 06:00:00" with dashes and colons as separators.
void TFastMemIniFile::WriteDateTime(std::u16string_view section, std::u16string_view key,
                                    double value) {
    WriteString(section, key,
                fastinitypes::dateText(value, FFormatSettings) + u" " +
                    fastinitypes::timeText(value, FFormatSettings));
}

// Merges the lines into the section: keys they do not name keep their values, and when a key is
// repeated the last line wins. A line without "=" is looked up by its whole text.
void TFastMemIniFile::WriteSectionValues(std::u16string_view section,
                                         const std::vector<std::u16string>& lines) {
    auto& list = pendingCopy(section);
    for (const auto& line : lines) {
        const auto eq = line.find(u'=');
        const std::u16string_view key = eq == std::u16string::npos
                                            ? std::u16string_view(line)
                                            : std::u16string_view(line).substr(0, eq);
        const auto i = list.IndexOfName(key);
        if (i >= 0)
            list.SetStrings(i, line);
        else
            list.Add(line);
    }
}

void TFastMemIniFile::RenameSection(std::u16string_view oldName, std::u16string_view newName) {
    // Names equal under foldKey mean the same section, so the erasure below would take the renamed
    // one with it.
    if (foldKey(oldName) == foldKey(newName))
        return;
    // The lines are copied before the old section goes. If newName already exists the two are
    // merged, and the old section's values win on shared keys. An empty newName makes this a plain
    // erasure.
    if (!newName.empty())
        WriteSectionValues(newName, ReadSectionValues(oldName));
    EraseSection(oldName);
}

// False throws the pending changes away. True turns the loaded sections into pending ones; a
// section erased before gets an empty list, which UpdateFile leaves out, so it stays gone.
void TFastMemIniFile::SetModified(bool modified) {
    if (!modified) {
        ClearNew();
        return;
    }
    for (int32_t i = 0; i < FSections->names.Count(); ++i)
        pendingCopy(FSections->names.GetStrings(i));
}

void TFastMemIniFile::EraseSection(std::u16string_view section) {
    const auto key = foldKey(section);
    // Pending lines must go too, or effective would go on finding the section. The cache keeps its
    // copy; merged skips it later.
    std::erase_if(FSectionsNew, [&](const auto& s) { return foldKey(s.first) == key; });
    if (!erased(section))
        FSectionsToDelete.push_back(key);
}

void TFastMemIniFile::DeleteKey(std::u16string_view section, std::u16string_view key) {
    auto& list = pendingCopy(section);
    // The index is looked up afresh after each Delete, because later lines move up. The loop goes
    // on until no line with that key is left, so repeated keys go too.
    for (auto i = list.IndexOfName(key); i >= 0; i = list.IndexOfName(key))
        list.Delete(i);
}

// Shows the cached sections alone. Pending changes are in GetStringsNew, and GetText gives both
// merged.
std::vector<std::u16string> TFastMemIniFile::GetStrings() const {
    std::vector<std::u16string> lines;
    for (int32_t i = 0; i < FSections->names.Count(); ++i) {
        const auto* body = static_cast<const TFastStringList*>(FSections->names.GetObjects(i));
        if (body->Count() == 0)
            continue;
        lines.push_back(u"[" + FSections->names.GetStrings(i) + u"]");
        for (int32_t j = 0; j < body->Count(); ++j)
            lines.push_back(body->GetStrings(j));
        lines.emplace_back();
    }
    return lines;
}

// Erasures and emptied sections leave no trace here. The layout is the one Parse reads, so a file
// made by UpdateFileNew can be taken in by LoadValuesNew.
std::vector<std::u16string> TFastMemIniFile::GetStringsNew() const {
    std::vector<std::u16string> lines;
    for (const auto& [name, body] : FSectionsNew) {
        if (body.Count() == 0)
            continue;
        lines.push_back(u"[" + name + u"]");
        for (int32_t j = 0; j < body.Count(); ++j)
            lines.push_back(body.GetStrings(j));
        lines.emplace_back();
    }
    return lines;
}

void TFastMemIniFile::addPending(const std::vector<std::u16string>& lines) {
    for (const auto& [name, body] : Parse(lines))
        WriteSectionValues(name, body);
}

void TFastMemIniFile::SetStringsNew(const std::vector<std::u16string>& lines, bool clearCache) {
    // Empties the cache that other instances of the file share. Sections first written after this
    // start empty instead of from their loaded copy; changes already pending remain and are merged
    // with the new lines.
    if (clearCache)
        Clear();
    addPending(lines);
}

bool TFastMemIniFile::LoadValuesNew(const std::string& fileName) {
    TLockedFile file;
    if (!file.OpenForReading(fileName, FWait))
        return false;
    if (!file.IsOpen())
        return true; // nothing to add
    // A mark in that file decides for this read only; FInternalEncoding, used for writing, stays
    // as it is.
    const auto decoded = decodeFile(readWholeFile(file.Fd()), FInternalEncoding);
    // The lines become pending changes, so they win over values already held under the same keys.
    addPending(splitLines(decoded.text));
    return true;
}

bool TFastMemIniFile::UpdateFileNew(const std::string& fileName) {
    std::string error;
    // The written sections stay pending and the cache is not changed, so a later UpdateFile still
    // has them to save.
    if (writeFileAtomically(fileName, encode(GetStringsNew()), &error))
        return true;
    FErrNum = -3;
    FErrText = u"Błąd utworzenia pliku: \r\n\r\n \"" + utf8ToUtf16(fileName) + u"\" !";
    return false;
}

void TFastMemIniFile::Clear() {
    FSections->clear();
    FSections->loaded = true; // emptied, not to be read again
}

void TFastMemIniFile::ClearNew() {
    FSectionsNew.clear();
    FSectionsToDelete.clear();
}

std::vector<std::pair<std::u16string, std::vector<std::u16string>>>
TFastMemIniFile::merged() const {
    // Erased sections go, pending ones replace their loaded copy or are appended.
    std::vector<std::pair<std::u16string, std::vector<std::u16string>>> merged;
    for (int32_t i = 0; i < FSections->names.Count(); ++i) {
        const auto& name = FSections->names.GetStrings(i);
        // An erased section that was written again is kept and takes its old place. With A, B, C
        // loaded and B erased, writing D gives A, C, D; writing B again as well gives A, B, C, D.
        if (erased(name) && !pending(name))
            continue;
        const auto* body = pending(name);
        if (!body)
            body = static_cast<const TFastStringList*>(FSections->names.GetObjects(i));
        merged.emplace_back(name, body->AsStrings());
    }
    for (const auto& [name, list] : FSectionsNew)
        if (!loaded(name))
            merged.emplace_back(name, list.AsStrings());
    return merged;
}

// Has the section layout UpdateFile writes, pending changes included, without saving anything.
std::u16string TFastMemIniFile::GetText() const {
    std::u16string text;
    for (const auto& [name, body] : merged()) {
        if (body.empty())
            continue;
        text += u"[" + name + u"]\r\n";
        for (const auto& line : body)
            text += line + u"\r\n";
        text += u"\r\n";
    }
    return text;
}

void TFastMemIniFile::SetText(std::u16string_view text) {
    // The pending changes belong to the old text; kept, they would cover or hide sections of the
    // new one.
    FSectionsNew.clear();
    FSectionsToDelete.clear();
    SetStrings(splitLines(text));
}

void TFastMemIniFile::Rename(std::string fileName) {
    FFileName = std::move(fileName);
    FMemoryMode = FFileName.empty();
}

void TFastMemIniFile::Lock() {
    // Calls nest: the first one opens the file and the further ones only count. Without a file
    // there is nothing to hold, yet the count still moves, so Unlock pairs up the same way.
    if (FLockCount++ > 0 || FMemoryMode)
        return;
    auto file = std::make_unique<TLockedFile>();
    if (!file->OpenForWriting(FFileName, FWait)) {
        // Takes back the step made in the test above, so a failed Lock needs no Unlock and the
        // next attempt opens the file again.
        --FLockCount;
        FErrNum = file->ErrNum();
        FErrText = file->ErrText();
        throw PolishError(u"Nie można zapisać pliku \"" + utf8ToUtf16(FFileName) +
                          u"\" ponieważ jest zablokowany!");
    }
    FLock = std::move(file);
}

void TFastMemIniFile::Unlock() {
    // After two calls of Lock the first Unlock only lowers the count and the second releases the
    // file. A call with the count at zero is ignored.
    if (FLockCount == 0 || --FLockCount > 0)
        return;
    FLock.reset();
}

void TFastMemIniFile::UpdateFile() {
    if (!GetModified() || FMemoryMode)
        return;
    std::vector<std::u16string> lines;
    for (auto& [name, body] : merged()) {
        // A section left without lines is not written, so deleting its last key removes the header
        // too.
        if (body.empty())
            continue;
        lines.push_back(u"[" + name + u"]");
        lines.insert(lines.end(), body.begin(), body.end());
        lines.emplace_back();
    }
    // Encoded before the lock is taken, so others wait for the write alone.
    const std::string bytes = encode(lines);
    const std::u16string blocked =
        u"Nie można zapisać pliku \"" + utf8ToUtf16(FFileName) + u"\" ponieważ jest zablokowany!";
    // Held alone while it is replaced: readers and writers of other instances wait. A file
    // this object holds locked is held already.
    TLockedFile file;
    if (!FLock && !file.OpenForWriting(FFileName, FWait)) {
        FErrNum = file.ErrNum();
        FErrText = file.ErrText();
        throw PolishError(blocked);
    }
    std::string error;
    // Throwing here leaves the cache and the pending lists as they were, so the call can be
    // repeated.
    if (!writeFileAtomically(FFileName, bytes, &error))
        throw PolishError(blocked);
    file.Close();
    // The written lines become the shared cache, so the other instances see them without reading
    // the file.
    SetStrings(lines);
    FSectionsNew.clear();
    FSectionsToDelete.clear();
    // No bytes means no section had any lines. The empty file stays until the destructor removes
    // it, and a later save with content clears the flag.
    FDeleteWhenClosed = bytes.empty();
    // Records this object's own write, so that the next Refresh does not take it for a change from
    // outside.
    recordFileState();
}

} // namespace vimo::fastini
