#pragma once

// A data text file read line by line, so that a file of any size is never held whole: a
// byte-order mark selects UTF-8 or UTF-16; without one a text that is well-formed UTF-8 through
// and through, with letters beyond ASCII, is UTF-8 (what most editors write today), and any
// other is Windows-1250. Lines end at LF, the CR characters before it belonging to the line's
// end. A NUL, in any of the codes, a byte Windows-1250 gives no character and a CR inside a line
// stop the reading: no data text holds them, and read on they would cut a value, stand for
// another letter, or (a CR dropped) join two numbers into one ("600" CR "00.00" read as 60000.00).

#include "base/setdocs/DataTextReader.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::formdoc {
class TFormulDataList;
}

namespace vimo::app {

// Why a file named as the batch input cannot be a data text at all; the message says it in
// the program's words ("Nie znalazłem pliku: %s " for a missing one).
enum class TDataTextFileProblem : uint8_t { None, Missing, Folder, Unreadable, Empty, TooLong };
TDataTextFileProblem CheckDataTextFile(const std::string& path);
std::u16string DataTextFileProblemMessage(TDataTextFileProblem problem, std::u16string_view name);
// "Plik %s nie jest tekstem danych ..." with what is missing.
std::u16string NotADataTextMessage(std::u16string_view name, std::u16string_view why);
// A file that holds a data text (what "DTX" names), not a set's data file or a form project:
// its first line that is not empty, within the file's first few kilobytes, is "[BEGINDATA]"
// (in the text's code page or marked encoding, NULs aside: the reading refuses them with their
// line). Only the beginning is read.
bool IsDataTextFile(const std::string& path);

class TDataTextFileReader {
public:
    bool Open(const std::string& path);
    // The next line; false at the end of the file (or when it can no longer be read).
    bool NextLine(std::u16string& line);
    // The 1-based number of the line NextLine gave last.
    int32_t LineNumber() const noexcept { return FLineNumber; }
    // The line NextLine gave last holds what no data text holds: a NUL, a byte of a
    // Windows-1250 text that the code page gives no character, or a CR that does not end the
    // line. The reading goes no further.
    // A byte-order mark past the file's beginning (two texts joined into one, "cat a.dtx
    // b.dtx") is refused too: read on, it would stand in the key of the second text's first line.
    bool Refused() const noexcept {
        return FSawBinary || FUndefinedByte != 0 || FLoneCr || FInnerMark;
    }
    // Why, with the line: "zawiera znaki binarne (wiersz 3)." (for NotADataTextMessage).
    std::u16string RefusalText() const;
    bool ReadFailed() const noexcept { return FReadFailed; }

private:
    enum class Encoding : uint8_t { Ansi, Utf8, Utf16LE, Utf16BE };
    bool fill();
    // Without a byte-order mark: the whole file is well-formed UTF-8 with a letter beyond ASCII.
    static bool isUtf8WithoutMark(const std::string& path);

    std::ifstream FIn;
    Encoding FEncoding = Encoding::Ansi;
    std::string FPending;
    size_t FPos = 0;
    bool FEof = false;
    bool FSawBinary = false;
    unsigned char FUndefinedByte = 0;
    bool FLoneCr = false;
    bool FInnerMark = false;
    bool FReadFailed = false;
    int32_t FLineNumber = 0;
};

// One document of a data text, as the messages that point into the text name it: its
// symbol and ID (upper case) and the number of its first line (the one after the previous
// document's [ENDDATA]).
struct TDataTextDocument {
    int32_t FirstLine = 0;
    std::u16string Symbol;
    std::u16string Id;
};
// "dokument PIT37_23 (ID=...)".
std::u16string DataTextDocumentName(const TDataTextDocument& document);
// "Błędne dane: dokument ..., pole ..., wiersz ...: ..." for a value the document's field
// refused; line counts from the document's first line (1 is that line).
std::u16string RefusedDataTextValueMessage(const TDataTextDocument& document,
                                           std::u16string_view field, int32_t line,
                                           std::u16string_view why);

// Why a line of data cannot be written into a data text of Windows-1250, the code page of the
// program's output: bytes that were no UTF-8 in a text marked as UTF-8, or a letter the code
// page has no byte for. Empty when it can be written as it is.
std::u16string UnwritableDataTextReason(std::u16string_view line);
// The first line of a set's data text that cannot be written in Windows-1250, as "Błędne dane:
// dokument ..., pole ...: ..." (the line's key names the field); empty when every line can.
std::u16string FirstUnwritableDataTextLine(const std::vector<std::u16string>& lines);

// The text's document of each loaded one, in the order of the list: found by its ID, else by
// its place among those left; null where the text has none left.
std::vector<const TDataTextDocument*>
DataTextDocumentsOf(const formdoc::TFormulDataList& loaded,
                    const std::vector<TDataTextDocument>& documents);

// The first value the documents of a data text refused as they were loaded (a value its field
// cannot hold), in RefusedDataTextValueMessage's words; empty when none was. Each document is
// found among the text's documents by its ID, else by its place among those left.
std::u16string FirstRefusedDataTextValue(const formdoc::TFormulDataList& loaded,
                                         const std::vector<TDataTextDocument>& documents);

// Follows a data text line by line: the documents in it and the first damage, a document
// without its form symbol, a text cut off inside a document or one without any document.
class TDataTextScan {
public:
    // name: the file as the messages name it.
    explicit TDataTextScan(std::u16string_view name) : FName(name) {}
    // The next line and its 1-based number; false once the text is damaged.
    bool Line(const std::u16string& line, int32_t number);
    // The end of the text after its last line; false when the text is damaged.
    bool End(int32_t lastLine);
    // Why the text is damaged (empty while it is not).
    const std::u16string& Damage() const noexcept { return FDamage; }
    const std::vector<TDataTextDocument>& Documents() const noexcept { return FDocuments; }

private:
    bool damaged(std::u16string text) {
        FDamage = std::move(text);
        return false;
    }

    // A line of data outside every document (FirstLineOutsideDocuments): refused.
    bool outside(const std::u16string& line, int32_t number, std::u16string_view heading);

    std::u16string FName;
    std::u16string FDamage;
    std::vector<TDataTextDocument> FDocuments;
    TDataTextDocument FCurrent;
    // The block's "[BEGINDATA]" was read; before it, its first line of data and the heading
    // it stood under (a document's lines only when the block has no "[BEGINDATA]").
    bool FBegun = false;
    std::u16string FLooseLine, FLooseHeading, FHeading;
    int32_t FLooseNumber = 0;
    std::u16string FSection;
    std::u16string FLastField;
    int32_t FLastFieldLine = 0;
    bool FStarted = false;
    bool FAnyText = false;
};

// Reads a whole data text file into lines through the reader and the scan; false with the
// message (the file's problem, binary bytes, or the scan's damage) when it may not be opened.
bool ReadCheckedDataText(const std::string& path, std::u16string_view name,
                         std::vector<std::u16string>& lines,
                         std::vector<TDataTextDocument>& documents, std::u16string& damage);

} // namespace vimo::app
