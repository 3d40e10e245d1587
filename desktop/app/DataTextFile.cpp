#include "desktop/app/DataTextFile.h"

#include "platform/TextCodec.h"

#include <sys/stat.h>

#include <cstring>

namespace vimo::app {

namespace {

constexpr size_t kDataTextChunk = 1 << 16;

std::u16string dataTextFileReplace(std::u16string text, std::u16string_view what,
                                   std::u16string_view with) {
    const size_t at = text.find(what);
    if (at != std::u16string::npos)
        text.replace(at, what.size(), with);
    return text;
}

} // namespace

TDataTextFileProblem CheckDataTextFile(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return TDataTextFileProblem::Missing;
    if (S_ISDIR(st.st_mode))
        return TDataTextFileProblem::Folder;
    if (!S_ISREG(st.st_mode))
        return TDataTextFileProblem::Unreadable;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return TDataTextFileProblem::Unreadable;
    // Blank lines (and a byte-order mark) alone are no data either.
    char buf[4096];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        const std::streamsize n = in.gcount();
        for (std::streamsize i = 0; i < n; ++i) {
            const auto c = static_cast<unsigned char>(buf[i]);
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != 0 && c != 0xEF &&
                c != 0xBB && c != 0xBF && c != 0xFF && c != 0xFE)
                return TDataTextFileProblem::None;
        }
    }
    return TDataTextFileProblem::Empty;
}

std::u16string DataTextFileProblemMessage(TDataTextFileProblem problem, std::u16string_view name) {
    switch (problem) {
    case TDataTextFileProblem::None:
        return {};
    case TDataTextFileProblem::Missing:
        return dataTextFileReplace(u16("Nie znalazłem pliku: %s "), u"%s", name);
    case TDataTextFileProblem::Folder:
        return dataTextFileReplace(u16("%s jest folderem, a nie plikiem z danymi."), u"%s", name);
    case TDataTextFileProblem::Unreadable:
        return dataTextFileReplace(u16("Nie można odczytać pliku: %s "), u"%s", name);
    case TDataTextFileProblem::Empty:
        return dataTextFileReplace(u16("Plik %s jest pusty: nie ma w nim danych."), u"%s", name);
    }
    return {};
}

std::u16string NotADataTextMessage(std::u16string_view name, std::u16string_view why) {
    return dataTextFileReplace(u16("Plik %s nie jest tekstem danych: "), u"%s", name) +
           std::u16string(why);
}

bool TDataTextFileReader::Open(const std::string& path) {
    FIn.open(path, std::ios::binary);
    if (!FIn)
        return false;
    fill();
    if (FPending.starts_with("\xEF\xBB\xBF")) {
        FEncoding = Encoding::Utf8;
        FPos = 3;
    } else if (FPending.starts_with("\xFF\xFE")) {
        FEncoding = Encoding::Utf16LE;
        FPos = 2;
    } else if (FPending.starts_with("\xFE\xFF")) {
        FEncoding = Encoding::Utf16BE;
        FPos = 2;
    }
    return true;
}

bool TDataTextFileReader::fill() {
    if (FEof)
        return false;
    if (FPos > 0) {
        FPending.erase(0, FPos);
        FPos = 0;
    }
    const size_t had = FPending.size();
    FPending.resize(had + kDataTextChunk);
    FIn.read(FPending.data() + had, static_cast<std::streamsize>(kDataTextChunk));
    const auto n = static_cast<size_t>(FIn.gcount());
    FPending.resize(had + n);
    if (FIn.bad())
        FReadFailed = true;
    if (n == 0 || !FIn)
        FEof = true;
    return n > 0;
}

bool TDataTextFileReader::NextLine(std::u16string& line) {
    line.clear();
    if (FEncoding == Encoding::Utf16LE || FEncoding == Encoding::Utf16BE) {
        const bool le = FEncoding == Encoding::Utf16LE;
        bool any = false;
        for (;;) {
            if (FPending.size() - FPos < 2 && !fill() && FPending.size() - FPos < 2)
                break;
            const auto a = static_cast<unsigned char>(FPending[FPos]);
            const auto b = static_cast<unsigned char>(FPending[FPos + 1]);
            FPos += 2;
            any = true;
            const auto c = static_cast<char16_t>(le ? (a | (b << 8)) : ((a << 8) | b));
            if (c == u'\n') {
                ++FLineNumber;
                return true;
            }
            if (c != u'\r')
                line += c;
        }
        if (!any || line.empty())
            return false;
        ++FLineNumber;
        return true;
    }
    std::string bytes;
    for (;;) {
        const size_t lf = FPending.find('\n', FPos);
        if (lf != std::string::npos) {
            bytes.append(FPending, FPos, lf - FPos);
            FPos = lf + 1;
            break;
        }
        bytes.append(FPending, FPos, std::string::npos);
        FPos = FPending.size();
        if (!fill()) {
            if (bytes.find_first_not_of('\r') == std::string::npos)
                return false;
            break;
        }
    }
    std::erase(bytes, '\r');
    if (bytes.find('\0') != std::string::npos)
        FSawBinary = true;
    line = FEncoding == Encoding::Utf8 ? utf8ToUtf16(bytes) : cp1250ToUtf16(bytes);
    ++FLineNumber;
    return true;
}

} // namespace vimo::app
