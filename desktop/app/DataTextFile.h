#pragma once

// A data text file read line by line, so that a file of any size is never held whole: a
// byte-order mark selects UTF-8 or UTF-16, otherwise the text is Windows-1250. Lines end at
// LF; CR characters are dropped, as the whole-file reading does.

#include <cstdint>
#include <fstream>
#include <string>

namespace vimo::app {

// Why a file named as the batch input cannot be a data text at all; the message says it in
// the program's words ("Nie znalazłem pliku: %s " for a missing one).
enum class TDataTextFileProblem : uint8_t { None, Missing, Folder, Unreadable, Empty };
TDataTextFileProblem CheckDataTextFile(const std::string& path);
std::u16string DataTextFileProblemMessage(TDataTextFileProblem problem, std::u16string_view name);
// "Plik %s nie jest tekstem danych ..." with what is missing.
std::u16string NotADataTextMessage(std::u16string_view name, std::u16string_view why);

class TDataTextFileReader {
public:
    bool Open(const std::string& path);
    // The next line; false at the end of the file (or when it can no longer be read).
    bool NextLine(std::u16string& line);
    // The 1-based number of the line NextLine gave last.
    int32_t LineNumber() const noexcept { return FLineNumber; }
    // A NUL byte in a text of single bytes: no data text holds one.
    bool SawBinary() const noexcept { return FSawBinary; }
    bool ReadFailed() const noexcept { return FReadFailed; }

private:
    enum class Encoding : uint8_t { Ansi, Utf8, Utf16LE, Utf16BE };
    bool fill();

    std::ifstream FIn;
    Encoding FEncoding = Encoding::Ansi;
    std::string FPending;
    size_t FPos = 0;
    bool FEof = false;
    bool FSawBinary = false;
    bool FReadFailed = false;
    int32_t FLineNumber = 0;
};

} // namespace vimo::app
