/*
 * Reads and writes INI files through one shared copy in memory for each file name. Opening a
 * TIniFile fetches that copy from the registry, which loads the file at the first opening and
 * counts further ones; closing the last one saves it if it was changed. Content is held as
 * sections sorted by upper-cased name, each with its lines and an index from key to line. Changes
 * mark the copy and reach the disk at closing, or earlier through Flush, Zapisz or SaveChange.
 * Objects open on the same file therefore see each other's changes at once.
 */
#include "base/ini/IniFile.h"

#include "base/formats/AnsiCodePage.h"
#include "base/formats/TextLines.h"
#include "base/program/UiServices.h"
#include "base/settings/Folders.h"
#include "platform/AtomicFile.h"
#include "platform/CNumbers.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vimo::zoq {
namespace {

using namespace std::chrono_literals;

// How long a file in use is tried again: after the read limit the user is asked, after the write
// limit the text goes to a temporary file.
constexpr auto kReadWait = 30s;
constexpr auto kWriteWait = 10s;
// Short enough not to be noticed, long enough not to keep a core busy while another
// program holds the file.
constexpr auto kRetryPause = 100ms;
constexpr size_t kMaxFileLine = 65500;

std::u16string upper(std::u16string_view s) {
    return toUpperPl(s);
}

// A line without "=" is all name: find gives npos and substr then takes the whole line.
std::u16string namePart(std::u16string_view line) {
    return std::u16string(line.substr(0, line.find(u'=')));
}

// Split at the first "=", so "a=b=c" has the value "b=c".
std::u16string valuePart(std::u16string_view line) {
    const size_t eq = line.find(u'=');
    return eq == std::u16string_view::npos ? std::u16string() : std::u16string(line.substr(eq + 1));
}

std::string pathOf(std::u16string_view name) {
    return utf16ToUtf8(name);
}

bool isSystemIni(const std::u16string& upperName) {
    return upperName.find(u"WIN.INI") != std::u16string::npos ||
           upperName.find(u"SYSTEM.INI") != std::u16string::npos;
}

std::string programFileName() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("vimo2016ng") : exe.filename().string();
}

// Text with a byte order mark is taken through the ANSI code page and back, so it ends up with the
// same set of characters as a plain file, which is also what saving writes.
std::u16string decodeFileText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return ansiToUnicode(unicodeToAnsi(utf8ToUtf16(bytes.substr(3))));
    const bool le = bytes.starts_with("\xFF\xFE");
    if (le || bytes.starts_with("\xFE\xFF")) {
        std::u16string text;
        // Starts after the two mark bytes and takes whole pairs; a single byte left at the end is
        // dropped.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const auto a = static_cast<unsigned char>(bytes[i]);
            const auto b = static_cast<unsigned char>(bytes[i + 1]);
            text += static_cast<char16_t>(le ? (a | (b << 8)) : ((a << 8) | b));
        }
        return ansiToUnicode(unicodeToAnsi(text));
    }
    return ansiToUnicode(bytes);
}

// On failure out keeps its value, which ReadRecord relies on to get 0. The whole text must be a
// number, so "12a" and "12 " fail.
bool parseInt(std::u16string_view text, int base, int32_t& out) {
    std::string narrow(text.begin(), text.end());
    // Narrowing keeps the low byte, so U+0131 has become "1" in narrow; the wide text is checked
    // to refuse such characters.
    for (char16_t c : text)
        if (c > 0x7F)
            return false;
    const char* b = narrow.data();
    const char* e = b + narrow.size();
    if (b != e && *b == '+')
        ++b;
    int64_t v = 0;
    const auto r = std::from_chars(b, e, v, base);
    if (r.ec != std::errc() || r.ptr != e || b == e)
        return false;
    // Hexadecimal covers 32 bits: 0xFFFFFFFF passes and becomes -1 through the casts below,
    // 0x100000000 is refused.
    if (base == 16 && v > 0xFFFFFFFFLL)
        return false;
    if (base == 10 && (v < INT32_MIN || v > INT32_MAX))
        return false;
    out = static_cast<int32_t>(static_cast<uint32_t>(v));
    return true;
}

bool parseFloat(std::u16string_view text, long double& out) {
    std::string narrow;
    for (char16_t c : text) {
        if (c > 0x7F)
            return false;
        narrow += static_cast<char>(c);
    }
    if (narrow.empty())
        return false;
    char* end = nullptr;
    // Only "." is a decimal point here, whatever the locale of the process.
    const long double v = StrToLongDoubleC(narrow.c_str(), &end);
    if (end != narrow.c_str() + narrow.size())
        return false;
    out = v;
    return true;
}

// Writes at most 60 decimals and cuts the text at 40 characters, the length ReadFloat looks at.
std::u16string fixedText(int32_t decimals, long double value) {
    char buf[512];
    FormatC(buf, sizeof buf, "%.*Lf", std::min(decimals, 60), value);
    std::string s(buf);
    return std::u16string(s.begin(), s.end()).substr(0, 40);
}

} // namespace

// Builds a fixed layout: a blank or minus, 14 decimals and a four-digit exponent. -1234.5 is first
// printed as 1.23450000000000e+03 and comes out as "-1.23450000000000E+0003"; 1234.5 gets a
// leading blank, which ReadFloat removes.
std::u16string iniScientificText(long double value) {
    char buf[64];
    FormatC(buf, sizeof buf, "%.14Le", value < 0 ? -value : value);
    std::string s(buf);
    const size_t e = s.find('e');
    const std::string mantissa = s.substr(0, e);
    const char sign = s[e + 1];
    int exponent = std::atoi(s.c_str() + e + 2);
    char out[64];
    std::snprintf(out, sizeof out, "%c%sE%c%04d", value < 0 ? '-' : ' ', mantissa.c_str(), sign,
                  exponent);
    std::string r(out);
    return std::u16string(r.begin(), r.end());
}

IniFileAccess IniFileAccess::standard() {
    IniFileAccess a;
    a.now = [] { return std::chrono::steady_clock::now(); };
    a.sleep = [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); };
    a.read = [](const std::string& path, std::string& bytes) {
        // The open tells a missing file from one that can't be opened, which the result of
        // readWholeFile does not show. Errors other than ENOENT count as locked, so that the
        // caller tries again.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return errno == ENOENT ? ReadResult::missing : ReadResult::locked;
        ::close(fd);
        return readWholeFile(path, bytes) ? ReadResult::ok : ReadResult::locked;
    };
    a.write = [](const std::string& path, std::string_view bytes) {
        return writeFileAtomically(path, bytes);
    };
    a.exists = [](const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0;
    };
    return a;
}

// ---- sections -------------------------------------------------------------------------

void tDaneSekcji::addLine(std::u16string line) {
    const std::u16string key = upper(namePart(line));
    const auto it = klucze.find(key);
    // A repeated key replaces the earlier line at its place: "a=1", "b=2", "A=3" leaves "A=3",
    // "b=2". A line without "=" is its own key.
    if (it != klucze.end()) {
        lines[it->second] = std::move(line);
        return;
    }
    // klucze stores positions in lines, so entries of lines may be replaced or emptied but not
    // removed, or later positions would be wrong.
    klucze.emplace(key, lines.size());
    lines.push_back(std::move(line));
}

// ---- shared content -------------------------------------------------------------------

tListaIni::tListaIni(std::u16string fileName) : FNPl(std::move(fileName)) {}

// Gives the place of up if present, else the place to insert it; this holds only while sekcje
// stays sorted by upper-cased name.
size_t tListaIni::lowerBound(const std::u16string& up) const {
    const auto it =
        std::lower_bound(sekcje.begin(), sekcje.end(), up,
                         [](const auto& e, const std::u16string& k) { return e.first < k; });
    return static_cast<size_t>(it - sekcje.begin());
}

tDaneSekcji* tListaIni::find(std::u16string_view section) {
    const std::u16string up = upper(section);
    const size_t i = lowerBound(up);
    return i < sekcje.size() && sekcje[i].first == up ? sekcje[i].second.get() : nullptr;
}

tDaneSekcji& tListaIni::findOrAdd(std::u16string_view section) {
    if (tDaneSekcji* s = find(section))
        return *s;
    // The new heading keeps the caller's spelling, while the sort key is upper-cased. Sections
    // live behind unique_ptr, so the returned reference survives later insertions.
    auto s = std::make_unique<tDaneSekcji>();
    s->nazwa = u"[" + std::u16string(section) + u"]";
    const std::u16string up = upper(section);
    tDaneSekcji& ref = *s;
    sekcje.insert(sekcje.begin() + static_cast<ptrdiff_t>(lowerBound(up)), {up, std::move(s)});
    return ref;
}

bool tListaIni::erase(std::u16string_view section) {
    const std::u16string up = upper(section);
    const size_t i = lowerBound(up);
    if (i >= sekcje.size() || sekcje[i].first != up)
        return false;
    sekcje.erase(sekcje.begin() + static_cast<ptrdiff_t>(i));
    return true;
}

// The section is taken out and put in again, since a new name changes its place in the order; its
// lines and keys stay as they are. The new name must not be in use, which RenameSection checks
// beforehand.
void tListaIni::rename(std::u16string_view oldName, std::u16string_view newName) {
    const std::u16string up = upper(oldName);
    const size_t i = lowerBound(up);
    if (i >= sekcje.size() || sekcje[i].first != up)
        return;
    auto s = std::move(sekcje[i].second);
    sekcje.erase(sekcje.begin() + static_cast<ptrdiff_t>(i));
    s->nazwa = u"[" + std::u16string(newName) + u"]";
    const std::u16string newUp = upper(newName);
    sekcje.insert(sekcje.begin() + static_cast<ptrdiff_t>(lowerBound(newUp)),
                  {newUp, std::move(s)});
}

void tListaIni::clearAll() {
    // Clearing an empty list is no change, so it causes no save.
    if (!sekcje.empty())
        bylaZmiana = true;
    sekcje.clear();
}

// Returns the bytes of the file, or nothing with noFile set when it does not exist. A locked file
// is tried until it can be read or the user gives up, which throws TIniAbort.
std::string tListaIni::readText() {
    IniFileAccess& io = iniRegistry().access;
    std::string path = pathOf(FNPl);
    if (isSystemIni(upper(FNPl))) {
        // There is no system profile here: only a copy beside the program counts.
        path = GetProgramDir() + std::filesystem::path(path).filename().string();
    }
    std::optional<std::chrono::steady_clock::time_point> firstFailure;
    for (;;) {
        noFile = true;
        if (!io.exists(path))
            return {};
        std::string bytes;
        const auto r = io.read(path, bytes);
        if (r == IniFileAccess::ReadResult::ok) {
            noFile = false;
            return bytes;
        }
        if (r == IniFileAccess::ReadResult::missing)
            return {};
        const auto now = io.now();
        // The limit runs from the first failed attempt, not from the start of the call.
        if (!firstFailure)
            firstFailure = now;
        if (now - *firstFailure < kReadWait) {
            io.sleep(std::chrono::duration_cast<std::chrono::milliseconds>(kRetryPause));
            continue;
        }
        // Agreeing goes round the loop again. The time of the first failure stays, so a file still
        // locked brings the question back at once, without another 30 seconds.
        if (!uiServices().question(utf8ToUtf16(programFileName()),
                                   u"Zbiór " + FNPl +
                                       u16(" jest chwilowo zablokowany.\nNależy czekać ...")))
            throw TIniAbort();
    }
}

// The old sections are dropped first, so an aborted read leaves the list empty. Without a name
// there is no file to read, and the list stays empty too.
void tListaIni::Wczytaj() {
    sekcje.clear();
    if (FNPl.empty())
        return;
    std::vector<std::u16string> lines = splitLines(decodeFileText(readText()));
    for (std::u16string& line : lines)
        if (line.size() > kMaxFileLine)
            line.resize(kMaxFileLine);
    addLines(std::move(lines), true);
}

void tListaIni::LoadLines(const std::vector<std::u16string>& lines) {
    sekcje.clear();
    addLines(lines, false);
}

void tListaIni::addLines(std::vector<std::u16string> lines, bool indentedSections) {
    tDaneSekcji* current = nullptr;
    bool skipping = false;
    for (std::u16string& line : lines) {
        const size_t first = indentedSections ? line.find_first_not_of(u' ') : 0;
        if (first < line.size() && line[first] == u'[') {
            const std::u16string name =
                line.size() >= 2 ? line.substr(1, line.size() - 2) : std::u16string();
            // The first occurrence of a section wins; the lines of a repeat are dropped.
            skipping = find(name) != nullptr;
            if (skipping)
                continue;
            current = &findOrAdd(name);
            current->nazwa = line;
            continue;
        }
        if (line.empty() || skipping)
            continue;
        // Lines before the first heading go to a section with an empty name and heading. Its key
        // sorts before the others, so text() writes them first again.
        if (!current) {
            current = &findOrAdd(u"");
            current->nazwa.clear();
        }
        current->addLine(std::move(line));
    }
}

// Sections come out in the order of their upper-cased names, not in the order of the file read.
// Each ends with an empty line, which addLines drops on reading.
std::u16string tListaIni::text() const {
    std::u16string out;
    for (const auto& [name, s] : sekcje) {
        out += s->nazwa + u"\r\n";
        for (const std::u16string& line : s->lines)
            out += line + u"\r\n";
        out += u"\r\n";
    }
    return out;
}

void tListaIni::Zapisz(const std::u16string& name, bool ignoreNeverWrite) {
    IniFileAccess& io = iniRegistry().access;
    const std::string path = pathOf(name);
    // Worked out before the flag is cleared, since it depends on it. An empty list writes over an
    // existing file, but does not create a new one.
    const bool skip = !bylaZmiana || ((param & kIniNeverWrite) && !ignoreNeverWrite) ||
                      name.empty() || (sekcje.empty() && !io.exists(path));
    bylaZmiana = false;
    if (skip)
        return;
    // Encoded once before the loop, so each attempt and the temporary copy write the same bytes.
    const std::string bytes = unicodeToAnsi(text());
    std::optional<std::chrono::steady_clock::time_point> firstFailure;
    for (;;) {
        if (io.write(path, bytes))
            return;
        const auto now = io.now();
        if (!firstFailure)
            firstFailure = now;
        if (now - *firstFailure >= kWriteWait)
            break;
        io.sleep(std::chrono::duration_cast<std::chrono::milliseconds>(kRetryPause));
    }
    // The target stays locked: keep the text in a file of its own and tell the user where.
    std::string temp = GetTempDir() + "friXXXXXX";
    // mkstemp replaces the six X in temp with a free name and creates the file, so the messages
    // can show the name before the text is written.
    const int fd = ::mkstemp(temp.data());
    if (fd >= 0)
        ::close(fd);
    const std::u16string tempName = utf8ToUtf16(temp);
    uiServices().message(utf8ToUtf16(programFileName()),
                         u16("Program nie może zapisać pliku: ") + name + u" ! \n" +
                             u16("Plik zostanie zapisany po inną nazwą w katalogu tymczasowym. "));
    uiServices().message(u16("Proszę zanotować: "),
                         u"Nowa nazwa pliku: " + tempName + u" .\n" +
                             u16("Właściwa nazwa pliku: ") + name + u" .\n" +
                             u16("Po usunięciu przyczyny blokady pliku należy zapamiętany plik "
                                 "skopiować pod właściwą nazwą."));
    if (fd < 0 || !writeFileAtomically(temp, bytes))
        uiServices().message(utf8ToUtf16(programFileName()),
                             u16("Nie udało się zapisać pliku ") + tempName + u".");
}

// ---- registry -------------------------------------------------------------------------

tPlikiIni::tPlikiIni() : access(IniFileAccess::standard()) {}

tPlikiIni::~tPlikiIni() {
    try {
        closeAll();
    } catch (...) {
        // The program is ending; nobody is left to tell.
    }
}

tPlikiIni& iniRegistry() {
    static tPlikiIni registry;
    return registry;
}

tListaIni* tPlikiIni::OtworzPlik(std::u16string_view name,
                                 const std::vector<std::u16string>* strings, uint32_t flags) {
    const std::u16string key = upper(name);
    const auto it = files_.find(key);
    if (it != files_.end()) {
        tListaIni& c = *it->second;
        // The flags of the latest opening replace the earlier ones for all users of the file.
        c.param = flags;
        ++c.ileOtwarc;
        if (flags & kIniDiscardContent)
            c.clearAll();
        if (strings)
            c.LoadLines(*strings);
        return &c;
    }
    // Registered only after loading: when the user aborts the wait, the exception leaves no
    // half-loaded entry behind.
    auto c = std::make_unique<tListaIni>(std::u16string(name));
    c->param = flags;
    if (strings)
        c->LoadLines(*strings);
    else
        c->Wczytaj();
    c->ileOtwarc = 1;
    tListaIni* r = c.get();
    files_.emplace(key, std::move(c));
    return r;
}

bool tPlikiIni::ZamknijPlik(std::u16string_view name) {
    const auto it = files_.find(upper(name));
    if (it == files_.end())
        return false;
    // Other objects still use the content, so it is neither saved nor freed yet.
    if (it->second->ileOtwarc >= 2) {
        --it->second->ileOtwarc;
        return true;
    }
    // Leaves the registry before it is saved, so an exception from saving cannot leave a closed
    // file listed as open.
    std::unique_ptr<tListaIni> c = std::move(it->second);
    files_.erase(it);
    c->Zapisz(c->FNPl, false);
    return true;
}

void tPlikiIni::Zapisz(std::u16string_view name) {
    if (tListaIni* c = ListaIni(name))
        c->Zapisz(std::u16string(name), false);
}

// Unlike Zapisz, this writes even with kIniNeverWrite set; an unchanged file is still skipped.
void tPlikiIni::Flush(std::u16string_view name) {
    if (tListaIni* c = ListaIni(name))
        c->Zapisz(std::u16string(name), true);
}

tListaIni* tPlikiIni::ListaIni(std::u16string_view name) {
    const auto it = files_.find(upper(name));
    return it == files_.end() ? nullptr : it->second.get();
}

void tPlikiIni::closeAll() {
    // The loop works on a map of its own, so it is not disturbed if saving leads to a file being
    // opened or closed.
    auto files = std::move(files_);
    files_.clear();
    for (auto& [key, c] : files)
        c->Zapisz(c->FNPl, false);
}

// ---- TIniFile -------------------------------------------------------------------------

TIniFile::TIniFile(std::u16string_view fileName, uint32_t param)
    : FFileName(fileName), listaIni(iniRegistry().OtworzPlik(fileName, nullptr, param)) {}

std::unique_ptr<TIniFile> TIniFile::CreateStrings(const std::vector<std::u16string>& strings,
                                                  uint32_t param) {
    std::unique_ptr<TIniFile> f(new TIniFile);
    // Saving skips an empty name, so this content does not reach the disk.
    f->listaIni = iniRegistry().OtworzPlik(u"", &strings, param | kIniDiscardContent);
    return f;
}

TIniFile::~TIniFile() {
    try {
        iniRegistry().ZamknijPlik(FFileName);
    } catch (...) {
        // A cancelled wait or a failed report must not escape a destructor.
    }
}

void TIniFile::Flush() {
    iniRegistry().Flush(FFileName);
}

void TIniFile::changed() {
    if (SaveChange)
        Flush();
}

// Sub-files are a naming scheme within one file: with sub-file "X" selected, section "A" is stored
// as "[X]A".
std::u16string TIniFile::full(std::u16string_view section) const {
    return FSubFileName + std::u16string(section);
}

void TIniFile::SelectSubFile(std::u16string_view name) {
    // Upper-cased because ReadSections compares it with the upper-cased names in sekcje by
    // starts_with.
    FSubFileName = name.empty() ? std::u16string() : u"[" + upper(name) + u"]";
}

std::u16string TIniFile::SubFileName() const {
    return FSubFileName.empty() ? std::u16string()
                                : FSubFileName.substr(1, FSubFileName.size() - 2);
}

std::u16string TIniFile::ReadString(std::u16string_view section, std::u16string_view ident,
                                    std::u16string_view defaultValue) {
    listaIni->noKey = true;
    if (ident.empty())
        return std::u16string(defaultValue);
    tDaneSekcji* s = listaIni->find(full(section));
    listaIni->noSection = s == nullptr;
    if (!s)
        return std::u16string(defaultValue);
    const auto it = s->klucze.find(upper(ident));
    if (it == s->klucze.end())
        return std::u16string(defaultValue);
    listaIni->noKey = false;
    return valuePart(s->lines[it->second]);
}

void TIniFile::WriteString(std::u16string_view section, std::u16string_view ident,
                           std::u16string_view value) {
    tDaneSekcji& s = listaIni->findOrAdd(full(section));
    std::u16string line = std::u16string(ident) + u"=" + std::u16string(value);
    const std::u16string key = upper(ident);
    const auto it = s.klucze.find(key);
    if (it != s.klucze.end()) {
        // Writing the same text again is no change. The comparison is exact, so a new spelling of
        // the key counts as one.
        if (s.lines[it->second] != line) {
            s.lines[it->second] = std::move(line);
            listaIni->bylaZmiana = true;
        }
    } else {
        s.klucze.emplace(key, s.lines.size());
        s.lines.push_back(std::move(line));
        listaIni->bylaZmiana = true;
    }
    changed();
}

int32_t TIniFile::ReadInteger(std::u16string_view section, std::u16string_view ident,
                              int32_t defaultValue) {
    const std::u16string text = ReadString(section, ident, u"");
    int32_t v = 0;
    // "0x1F" gives 31; a bare "0x" is too short for this branch, fails as a decimal and gives the
    // default.
    if (text.size() >= 3 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        return parseInt(std::u16string_view(text).substr(2), 16, v) ? v : defaultValue;
    return parseInt(text, 10, v) ? v : defaultValue;
}

void TIniFile::WriteInteger(std::u16string_view section, std::u16string_view ident, int32_t value) {
    const std::string s = std::to_string(value);
    WriteString(section, ident, std::u16string(s.begin(), s.end()));
}

bool TIniFile::ReadBool(std::u16string_view section, std::u16string_view ident, bool defaultValue) {
    // Any number but 0 is true; text such as "yes" is no number and gives the default.
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteBool(std::u16string_view section, std::u16string_view ident, bool value) {
    WriteString(section, ident, value ? u"1" : u"0");
}

long double TIniFile::ReadFloat(std::u16string_view section, std::u16string_view ident,
                                long double defaultValue) {
    std::u16string text = ReadString(section, ident, u"");
    if (NoKey())
        return defaultValue;
    text = text.substr(0, 40);
    // "1 234,5" becomes "1234.5" here and in the next step. Only the first comma is replaced, so a
    // second one makes the text no number.
    if (const size_t comma = text.find(u','); comma != std::u16string::npos)
        text[comma] = u'.';
    std::erase(text, u' ');
    long double v = 0;
    // Not a number: the caller's default, without an error.
    return parseFloat(text, v) ? v : defaultValue;
}

void TIniFile::WriteFloat(std::u16string_view section, std::u16string_view ident, int32_t decimals,
                          long double value) {
    WriteString(section, ident,
                decimals >= 0 ? fixedText(decimals, value) : iniScientificText(value));
}

void TIniFile::ReadSections(std::vector<std::u16string>& strings) {
    for (const auto& [name, s] : listaIni->sekcje) {
        // The names are the upper-cased sort keys. Without a sub-file selected, the sections of
        // sub-files are listed too, with their "[X]" in front.
        if (FSubFileName.empty()) {
            strings.push_back(name);
        } else if (name.starts_with(FSubFileName)) {
            strings.push_back(name.substr(FSubFileName.size()));
        }
    }
}

void TIniFile::FindSections(std::u16string_view ident, std::vector<std::u16string>& strings) {
    const std::u16string key = upper(ident);
    for (const auto& [name, s] : listaIni->sekcje) {
        if (!FSubFileName.empty() && !name.starts_with(FSubFileName))
            continue;
        if (s->klucze.contains(key))
            strings.push_back(name.substr(FSubFileName.size()));
    }
}

void TIniFile::ReadSection(std::u16string_view section, std::vector<std::u16string>& strings) {
    // Empty lines are what DeleteKey leaves behind; they carry no name.
    if (tDaneSekcji* s = listaIni->find(full(section)))
        for (const std::u16string& line : s->lines)
            if (!line.empty())
                strings.push_back(namePart(line));
}

void TIniFile::ReadSectionValues(std::u16string_view section,
                                 std::vector<std::u16string>& strings) {
    if (tDaneSekcji* s = listaIni->find(full(section)))
        for (const std::u16string& line : s->lines)
            if (!line.empty())
                strings.push_back(line);
}

void TIniFile::ReadValues(std::u16string_view section, std::vector<std::u16string>& strings) {
    if (tDaneSekcji* s = listaIni->find(full(section)))
        for (const std::u16string& line : s->lines)
            if (line.find(u'=') != std::u16string::npos)
                strings.push_back(valuePart(line).substr(0, 255));
}

void TIniFile::WriteSectionValues(std::u16string_view section,
                                  const std::vector<std::u16string>& strings) {
    const bool save = SaveChange;
    // With SaveChange on, each changed line would write the whole file; switched off, the block is
    // saved once at the end.
    SaveChange = false;
    for (const std::u16string& line : strings)
        WriteString(section, namePart(line), valuePart(line));
    SaveChange = save;
    changed();
}

void TIniFile::EraseSection(std::u16string_view section) {
    if (listaIni->erase(full(section)))
        listaIni->bylaZmiana = true;
    changed();
}

void TIniFile::ClearSection(std::u16string_view section) {
    // Keeps EraseSection from saving, so the file is not written at the moment when the section is
    // missing.
    const bool save = SaveChange;
    SaveChange = false;
    EraseSection(section);
    SaveChange = save;
    listaIni->findOrAdd(full(section));
    listaIni->bylaZmiana = true;
    changed();
}

void TIniFile::RenameSection(std::u16string_view oldName, std::u16string_view newName) {
    if (oldName == newName)
        return;
    if (!listaIni->find(full(oldName)))
        return;
    if (listaIni->find(full(newName))) {
        std::vector<std::u16string> lines;
        ReadSectionValues(oldName, lines);
        const bool save = SaveChange;
        SaveChange = false;
        WriteSectionValues(newName, lines);
        EraseSection(oldName);
        SaveChange = save;
    } else {
        listaIni->rename(full(oldName), full(newName));
    }
    listaIni->bylaZmiana = true;
    changed();
}

void TIniFile::DeleteKey(std::u16string_view section, std::u16string_view ident) {
    tDaneSekcji* s = listaIni->find(full(section));
    if (!s)
        return;
    const auto it = s->klucze.find(upper(ident));
    if (it == s->klucze.end())
        return;
    // The line is emptied, not removed, because klucze holds positions: after deleting b from a,
    // b, c the key c still points to 2.
    s->lines[it->second].clear();
    s->klucze.erase(it);
    listaIni->bylaZmiana = true;
    changed();
}

bool TIniFile::SectionExists(std::u16string_view section) {
    ReadString(section, u"x", u"");
    return !NoSection();
}

// Counts the emptied lines too, so that 0 to the count less 1 are the indexes LineSection accepts.
int32_t TIniFile::SectionCount(std::u16string_view section) {
    tDaneSekcji* s = listaIni->find(full(section));
    return s ? static_cast<int32_t>(s->lines.size()) : 0;
}

std::u16string TIniFile::LineSection(std::u16string_view section, int32_t index) {
    tDaneSekcji* s = listaIni->find(full(section));
    if (!s || index < 0 || static_cast<size_t>(index) >= s->lines.size())
        return {};
    return s->lines[static_cast<size_t>(index)];
}

void TIniFile::CopySection(std::u16string_view section, TIniFile* from,
                           std::u16string_view sectionFrom) {
    // The lines are collected first, so source and target may lie in the same file. A null from
    // means this object, an empty sectionFrom the same section name.
    std::vector<std::u16string> lines;
    (from ? from : this)->ReadSectionValues(sectionFrom.empty() ? section : sectionFrom, lines);
    WriteSectionValues(section, lines);
}

void TIniFile::Clear() {
    if (FSubFileName.empty()) {
        listaIni->clearAll();
        return;
    }
    // EraseSection changes sekcje, so the names are collected before the loop.
    std::vector<std::u16string> names;
    ReadSections(names);
    for (const std::u16string& n : names)
        EraseSection(n);
}

void TIniFile::Reload() {
    listaIni->Wczytaj();
    listaIni->bylaZmiana = !listaIni->sekcje.empty();
}

void TIniFile::GetStringList(std::vector<std::u16string>& strings) {
    std::vector<std::u16string> names;
    ReadSections(names);
    for (const std::u16string& n : names) {
        if (!strings.empty())
            strings.emplace_back();
        strings.push_back(u"[" + n + u"]");
        ReadSectionValues(n, strings);
    }
}

void TIniFile::LoadSubFile(TIniFile& iniFile, std::u16string_view subName) {
    std::vector<std::u16string> names;
    // Section "A" of iniFile is stored here as "[X]A" when subName is "X".
    iniFile.ReadSections(names);
    for (const std::u16string& n : names)
        CopySection(u"[" + std::u16string(subName) + u"]" + n, &iniFile, n);
}

void TIniFile::SaveSubFile(TIniFile& iniFile, std::u16string_view subName) {
    const std::u16string previous = FSubFileName;
    SelectSubFile(subName);
    std::vector<std::u16string> names;
    ReadSections(names);
    for (const std::u16string& n : names) {
        std::vector<std::u16string> lines;
        ReadSectionValues(n, lines);
        iniFile.WriteSectionValues(n, lines);
    }
    // Set back directly, since SelectSubFile would put a second pair of brackets round the stored
    // name.
    FSubFileName = previous;
}

void TIniFile::LoadFromStrings(const std::vector<std::u16string>& strings) {
    listaIni->LoadLines(strings);
    // LoadLines leaves the flag as it was, so without this the new lines would not be saved at
    // closing.
    listaIni->bylaZmiana = true;
}

void TIniFile::SaveToStrings(std::vector<std::u16string>& strings) {
    // Unlike GetStringList, this takes the whole file, whatever sub-file is selected, and keeps
    // emptied lines.
    for (const auto& [name, s] : listaIni->sekcje) {
        strings.push_back(s->nazwa);
        strings.insert(strings.end(), s->lines.begin(), s->lines.end());
    }
}

void TIniFile::WriteRecord(std::u16string_view section, std::u16string_view ident,
                           const std::vector<IniRecordValue>& values) {
    std::u16string line;
    for (const IniRecordValue& v : values) {
        if (const auto* i = std::get_if<int32_t>(&v)) {
            const std::string s = std::to_string(*i);
            line += std::u16string(s.begin(), s.end());
        } else if (const auto* b = std::get_if<bool>(&v)) {
            line += *b ? u"1" : u"0";
        } else if (const auto* c = std::get_if<char16_t>(&v)) {
            line += *c;
        } else if (const auto* f = std::get_if<long double>(&v)) {
            line += iniScientificText(*f);
        } else {
            line += std::get<std::u16string>(v);
        }
        // Each field ends with a tab: 5, true and "ab" give "5", tab, "1", tab, "ab", tab. What
        // passes 255 characters, tabs counted, is cut off below.
        line += u'\t';
    }
    WriteString(section, ident, line.substr(0, 255));
}

// types chooses how each field is read, and values receives it. An empty or absent entry leaves
// values as it was; a line with too few fields sets the rest to 0, false or empty text.
void TIniFile::ReadRecord(std::u16string_view section, std::u16string_view ident,
                          const std::vector<IniRecordValue>& types,
                          std::vector<IniRecordValue>& values) {
    if (types.size() != values.size())
        throw PolishError(u16("Niezgodna ilość parametrów"));
    const std::u16string line = ReadString(section, ident, u"");
    if (line.empty())
        return;
    size_t pos = 0;
    for (size_t k = 0; k < types.size(); ++k) {
        std::u16string field;
        // The last field takes the rest of the line, so tabs inside a final text survive; only one
        // closing tab, as WriteRecord adds it, is removed.
        if (k + 1 == types.size()) {
            field = line.substr(std::min(pos, line.size()));
            if (!field.empty() && field.back() == u'\t')
                field.pop_back();
        } else {
            const size_t tab = line.find(u'\t', pos);
            field = line.substr(std::min(pos, line.size()),
                                tab == std::u16string::npos ? std::u16string::npos : tab - pos);
            pos = tab == std::u16string::npos ? line.size() : tab + 1;
        }
        int32_t n = 0;
        long double f = 0;
        // The index is the position of the type in the IniRecordValue variant, so its order and
        // these cases must agree.
        switch (types[k].index()) {
        case 0:
            parseInt(field, 10, n);
            values[k] = n;
            break;
        case 1:
            parseInt(field, 10, n);
            // Only the low byte counts, so 256 reads as false.
            values[k] = (n & 0xFF) != 0;
            break;
        case 2:
            values[k] = field.empty() ? char16_t{0} : field[0];
            break;
        case 3:
            std::erase(field, u' ');
            parseFloat(field, f);
            values[k] = f;
            break;
        default:
            values[k] = field.substr(0, 255);
            break;
        }
    }
}

} // namespace vimo::zoq
