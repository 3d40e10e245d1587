/*
 * Reads a data text line by line, checks that it consists of whole documents, and words the
 * messages for what is wrong with it. TDataTextFileReader finds the encoding and yields decoded
 * lines, TDataTextScan follows the sections and records each document's symbol, ID and first line,
 * and ReadCheckedDataText drives both and gives out lines only when the whole file passed. The
 * document records are used again after loading, to turn a line number within a document into a
 * line of the file. Separate routines find text that Windows-1250 cannot hold and tell a data text
 * by its beginning.
 */
#include "desktop/app/DataTextFile.h"

#include "base/text/StringRoutines.h"
#include "desktop/formdoc/model/DocumentList.h"
#include "desktop/formdoc/model/FormulData.h"
#include "platform/FileErrorText.h"
#include "platform/TextCodec.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace vimo::app {

namespace {

constexpr size_t kDataTextChunk = 1 << 16;
constexpr char16_t kByteOrderMark = u'\uFEFF';
// How much of a file's beginning tells whether it is a data text.
constexpr size_t kDataTextHead = 4096;

// Joins bytes in pairs into UTF-16 units, so surrogates pass through as they are. An odd last byte
// is left out, and fewer than two bytes give an empty text.
std::u16string utf16OfBytes(std::string_view bytes, bool littleEndian) {
    std::u16string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        text += static_cast<char16_t>(littleEndian ? (a | (b << 8)) : ((a << 8) | b));
    }
    return text;
}

// Replaces the first occurrence only and does not look at the text put in, so a file name that
// itself contains "%s" is shown unchanged.
std::u16string dataTextFileReplace(std::u16string text, std::u16string_view what,
                                   std::u16string_view with) {
    const size_t at = text.find(what);
    if (at != std::u16string::npos)
        text.replace(at, what.size(), with);
    return text;
}

} // namespace

std::u16string DataTextDocumentName(const TDataTextDocument& document) {
    std::u16string name =
        u"dokument " +
        (document.Symbol.empty() ? std::u16string(u"?") : ShortenedForMessage(document.Symbol));
    if (!document.Id.empty())
        name += u" (ID=" + ShortenedForMessage(document.Id) + u")";
    return name;
}

std::u16string RefusedDataTextValueMessage(const TDataTextDocument& document,
                                           std::u16string_view field, int32_t line,
                                           std::u16string_view why) {
    return u16("Błędne dane: ") + DataTextDocumentName(document) + u16(", pole ") +
           ShortenedForMessage(field) + u16(", wiersz ") +
           formdoc::IntToText(int64_t(document.FirstLine) + line - 1) + u": " + std::u16string(why);
}

// An empty result means that the line can be written. The whole line is tested first, so the
// search for the offending character runs only for a line already known to fail.
std::u16string UnwritableDataTextReason(std::u16string_view line) {
    if (isCp1250Representable(line))
        return {};
    if (line.find(u'\uFFFD') != std::u16string_view::npos)
        return u16("tekst zawiera bajty, które nie są poprawnym zapisem UTF-8 (np. znaki "
                   "Windows-1250 w pliku oznaczonym jako UTF-8); popraw kodowanie pliku.");
    for (size_t i = 0; i < line.size(); ++i) {
        // A high surrogate is taken together with the unit after it, so that a character outside
        // the basic plane is tested and quoted whole and not as half a pair.
        const size_t n = i + 1 < line.size() && line[i] >= 0xD800 && line[i] <= 0xDBFF ? 2 : 1;
        const std::u16string_view c = line.substr(i, n);
        if (!isCp1250Representable(c))
            return u16("znaku \"") + std::u16string(c) +
                   u16("\" nie da się zapisać w stronie kodowej Windows-1250 pliku wynikowego.");
        // The loop adds one itself, so a pair moves on by two units in all and a single unit by
        // one.
        i += n - 1;
    }
    return {};
}

// Stops at the first line that cannot be written and names its document by what was read up to and
// including that line. A failing line that stands before "ProjectSymbol=" is therefore reported
// with "?" as the symbol.
std::u16string FirstUnwritableDataTextLine(const std::vector<std::u16string>& lines) {
    TDataTextDocument document;
    std::u16string section;
    for (const std::u16string& line : lines) {
        if (IsDataTextSection(line)) {
            section = DataTextSectionOf(line);
            // Forgets the symbol and ID of the document before, which would otherwise name a
            // failing line at the start of this one.
            if (IsDataTextBegin(line))
                document = TDataTextDocument{};
        }
        const auto [key, value] = DataTextEntryOf(line);
        if (section == u"[FILES]" && key == u"PROJECTSYMBOL")
            document.Symbol = DataTextKeyUpper(value);
        else if (section == u"[PARAM]" && key == u"ID")
            document.Id = DataTextKeyUpper(value);
        const std::u16string why = UnwritableDataTextReason(line);
        if (!why.empty())
            return u16("Błędne dane: ") + DataTextDocumentName(document) + u16(", pole ") +
                   ShortenedForMessage(key) + u": " + why;
    }
    return {};
}

// Pairs each loaded document with its block of the text, first by ID and then by order. The result
// has one entry for each loaded document, null when the blocks ran out. The pointers lead into the
// documents argument, which must outlive them and stay unchanged.
std::vector<const TDataTextDocument*>
DataTextDocumentsOf(const formdoc::TFormulDataList& loaded,
                    const std::vector<TDataTextDocument>& documents) {
    std::vector<const TDataTextDocument*> blockOf(size_t(loaded.Count()), nullptr);
    std::vector<bool> taken(documents.size(), false);
    for (int32_t i = 0; i < loaded.Count(); ++i)
        for (size_t k = 0; k < documents.size(); ++k)
            if (!taken[k] && !documents[k].Id.empty() &&
                documents[k].Id == DataTextKeyUpper(loaded.FormulData(i)->ID())) {
                // A block is given out once, so two loaded documents with the same ID get two
                // different blocks when the text has them.
                blockOf[size_t(i)] = &documents[k];
                taken[k] = true;
                break;
            }
    // What has no match by ID takes the free blocks in the order of the text. With blocks A, B, C
    // and loaded documents C, X, Y, the first pass gives C the third block, then X gets the first
    // and Y the second.
    size_t next = 0;
    for (int32_t i = 0; i < loaded.Count(); ++i) {
        if (blockOf[size_t(i)] != nullptr)
            continue;
        while (next < documents.size() && taken[next])
            ++next;
        if (next < documents.size()) {
            blockOf[size_t(i)] = &documents[next];
            taken[next] = true;
        }
    }
    return blockOf;
}

// Goes through the documents in the order of the loaded list and stops at the first fatal issue;
// issues that are not fatal are passed over. An empty result means that no value was refused.
std::u16string FirstRefusedDataTextValue(const formdoc::TFormulDataList& loaded,
                                         const std::vector<TDataTextDocument>& documents) {
    const std::vector<const TDataTextDocument*> blockOf = DataTextDocumentsOf(loaded, documents);
    for (int32_t i = 0; i < loaded.Count(); ++i) {
        const formdoc::TFormulData& d = *loaded.FormulData(i);
        for (const auto& issue : d.LoadIssues) {
            if (!issue.Fatal)
                continue;
            TDataTextDocument where;
            if (blockOf[size_t(i)] != nullptr)
                where = *blockOf[size_t(i)];
            else
                where = {1, DataTextKeyUpper(d.ProjectSymbol()), DataTextKeyUpper(d.ID())};
            // An issue of a setting is reported by its line alone, without a field name. The line
            // number is shifted by the document's first line, as in RefusedDataTextValueMessage.
            if (issue.Setting)
                return u16("Błędne dane: ") + DataTextDocumentName(where) + u16(", wiersz ") +
                       formdoc::IntToText(int64_t(where.FirstLine) + issue.Line - 1) + u": " +
                       issue.TextFrom(where.FirstLine);
            return RefusedDataTextValueMessage(where, issue.Symbol, issue.Line,
                                               issue.TextFrom(where.FirstLine));
        }
    }
    return {};
}

// Takes the lines in order, with their numbers in the file. Once damage is recorded, this and End
// return false, so the first damage found is the one reported.
bool TDataTextScan::Line(const std::u16string& line, int32_t number) {
    if (!FDamage.empty())
        return false;
    if (!FStarted) {
        // The first line after the previous document's end starts the count, even when it is
        // blank. Numbers within a document are relative to this line, so the blank ones must be
        // counted in.
        FCurrent.FirstLine = number;
        FStarted = true;
    }
    FAnyText = FAnyText || !line.empty();
    if (line.empty())
        return true;
    // Only the first such line is kept, with the heading it stood under. It cannot be refused yet:
    // whether it lies outside a document is known when a begin line follows it or when the text
    // ends.
    if (!FBegun && !IsDataTextSection(line) && FLooseNumber == 0) {
        FLooseLine = line;
        FLooseHeading = FHeading;
        FLooseNumber = number;
    }
    if (IsDataTextSection(line)) {
        FSection = DataTextSectionOf(line);
        if (!FBegun)
            FHeading = DataTextLine(line);
        if (IsDataTextBegin(line) && !FBegun) {
            FBegun = true;
            // A begin line after loose data shows that the data belonged to no document, so the
            // reading stops and names the loose line, not this one.
            if (FLooseNumber != 0)
                return outside(FLooseLine, FLooseNumber, FLooseHeading);
        }
        if (!IsDataTextEnd(line))
            return true;
        // A document must have its symbol by its end line. If no document was completed before,
        // the file is said to be no data text at all; otherwise the message gives the lines the
        // document covers, from its first to this one.
        if (FCurrent.Symbol.empty())
            return damaged(
                FDocuments.empty()
                    ? NotADataTextMessage(FName, u16("brak wiersza \"ProjectSymbol=\" przed "
                                                     "wierszem [ENDDATA] (wiersz ") +
                                                     formdoc::IntToText(number) + u").")
                    : u16("Dokument bez symbolu formularza (wiersz \"ProjectSymbol=\"), "
                          "wiersze ") +
                          formdoc::IntToText(FCurrent.FirstLine) + u"-" +
                          formdoc::IntToText(number) + u".");
        FDocuments.push_back(std::move(FCurrent));
        // The moved-from record is replaced by a fresh one, and the state below is cleared with
        // it, so that no symbol, ID, heading or last field passes over to the next document.
        FCurrent = TDataTextDocument{};
        FSection.clear();
        FLastField.clear();
        FLastFieldLine = 0;
        FStarted = false;
        FAnyText = false;
        FBegun = false;
        FLooseLine.clear();
        FLooseHeading.clear();
        FHeading.clear();
        FLooseNumber = 0;
        return true;
    }
    const auto [key, value] = DataTextEntryOf(line);
    if (FSection == u"[FILES]" && key == u"PROJECTSYMBOL") {
        FCurrent.Symbol = DataTextKeyUpper(value);
    } else if (FSection == u"[PARAM]" && key == u"ID") {
        FCurrent.Id = DataTextKeyUpper(value);
    } else if (FSection == u"[FORMULDATA]" && !key.empty()) {
        // Kept for End, which names the last field read when the text breaks off inside a
        // document.
        FLastField = key;
        FLastFieldLine = number;
    }
    return true;
}

bool TDataTextScan::outside(const std::u16string& line, int32_t number,
                            std::u16string_view heading) {
    return damaged(u16("Błędne dane w pliku ") + FName + u": " +
                   formdoc::LineOutsideDocumentsText(line, number, heading) +
                   u16(" Dane nie zostały wczytane."));
}

// Must be called after the last line, since only then is a document without its end line known.
// Blank lines after the last document are accepted, because they leave FAnyText false.
bool TDataTextScan::End(int32_t lastLine) {
    if (!FDamage.empty())
        return false;
    // After the last document: a line of data belongs to none, other writers' sections alone
    // are nothing of a document.
    if (FAnyText && !FBegun && !FDocuments.empty()) {
        if (FLooseNumber != 0)
            return outside(FLooseLine, FLooseNumber, FLooseHeading);
        return true;
    }
    if (FAnyText) {
        // Without a completed document or a symbol there is no sign of a data text, so the message
        // says that instead of speaking of a document cut off.
        if (FDocuments.empty() && FCurrent.Symbol.empty())
            return damaged(
                NotADataTextMessage(FName, u16("brak wierszy \"ProjectSymbol=\" i [ENDDATA].")));
        // Cut off inside a document: what follows the last complete line is missing.
        std::u16string text = u16("Dane kończą się wewnątrz dokumentu: ") +
                              DataTextDocumentName(FCurrent) + u16(", brak wiersza [ENDDATA]");
        if (!FLastField.empty())
            text += u16("; ostatnie pole ") + ShortenedForMessage(FLastField) + u16(" w wierszu ") +
                    formdoc::IntToText(FLastFieldLine);
        text += u16("; plik kończy się w wierszu ") + formdoc::IntToText(lastLine) + u".";
        return damaged(std::move(text));
    }
    if (FDocuments.empty())
        return damaged(NotADataTextMessage(FName, u16("brak wiersza [ENDDATA].")));
    return true;
}

// On success lines holds the whole text and documents one record for each document. On failure
// both are empty and damage holds the message to show, so a caller never gets part of a text.
bool ReadCheckedDataText(const std::string& path, std::u16string_view name,
                         std::vector<std::u16string>& lines,
                         std::vector<TDataTextDocument>& documents, std::u16string& damage) {
    lines.clear();
    documents.clear();
    damage.clear();
    // Asked before the file is opened for reading, so that a missing file, a folder and an empty
    // file each get a message of their own.
    if (const TDataTextFileProblem problem = CheckDataTextFile(path);
        problem != TDataTextFileProblem::None) {
        damage = DataTextFileProblemMessage(problem, name);
        return false;
    }
    TDataTextFileReader reader;
    if (!reader.Open(path)) {
        damage = DataTextFileProblemMessage(TDataTextFileProblem::Unreadable, name);
        return false;
    }
    TDataTextScan scan(name);
    std::u16string line;
    while (reader.NextLine(line)) {
        // The reader's refusal is asked before the scan sees the line, so a text in a wrong
        // encoding is reported as such and not as a damaged document.
        if (reader.Refused()) {
            damage = NotADataTextMessage(name, reader.RefusalText());
            lines.clear();
            return false;
        }
        if (!scan.Line(line, reader.LineNumber())) {
            damage = scan.Damage();
            lines.clear();
            return false;
        }
        lines.push_back(std::move(line));
    }
    // A failed read ends the loop just as the end of the file does. It has to be asked before End,
    // which would report the lines not read as a document cut off.
    if (reader.ReadFailed()) {
        damage = DataTextFileProblemMessage(TDataTextFileProblem::Unreadable, name);
        lines.clear();
        return false;
    }
    if (!scan.End(reader.LineNumber())) {
        damage = scan.Damage();
        lines.clear();
        return false;
    }
    documents = scan.Documents();
    return true;
}

TDataTextFileProblem CheckDataTextFile(const std::string& path) {
    struct stat st {};
    if (path.empty())
        return TDataTextFileProblem::Missing;
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENAMETOOLONG ? TDataTextFileProblem::TooLong
                                     : TDataTextFileProblem::Missing;
    if (S_ISDIR(st.st_mode))
        return TDataTextFileProblem::Folder;
    // Pipes and devices are turned away before the opening below, which could wait without end on
    // a pipe that nobody writes to.
    if (!S_ISREG(st.st_mode))
        return TDataTextFileProblem::Unreadable;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return TDataTextFileProblem::Unreadable;
    // Blank lines (and a byte-order mark) alone are no data either.
    char buf[4096];
    // The last, shorter block makes read fail though it delivered bytes; the count lets that block
    // be examined too, and the next read delivers none and ends the loop.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        const std::streamsize n = in.gcount();
        for (std::streamsize i = 0; i < n; ++i) {
            const auto c = static_cast<unsigned char>(buf[i]);
            // The test works on bytes, before any encoding is known. Counting NUL and the bytes of
            // the marks as blank makes a UTF-16 file of one blank line, FF FE 0D 00 0A 00, empty
            // as well.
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
    case TDataTextFileProblem::TooLong:
        return utf8ToUtf16(TooLongPathMessage(utf16ToUtf8(name)));
    }
    return {};
}

std::u16string NotADataTextMessage(std::u16string_view name, std::u16string_view why) {
    return dataTextFileReplace(u16("Plik %s nie jest tekstem danych: "), u"%s", name) +
           std::u16string(why);
}

// Several flags may be set at once, and one reason is given: binary characters come first, then an
// undefined byte, then a CR within a line, and last a second byte-order mark. The line named is
// the last one read, so the text must be asked for before reading on.
std::u16string TDataTextFileReader::RefusalText() const {
    const std::u16string line = formdoc::IntToText(FLineNumber);
    if (FSawBinary)
        return u16("zawiera znaki binarne (wiersz ") + line + u").";
    if (FInnerMark && !FLoneCr && FUndefinedByte == 0)
        return u16("w wierszu ") + line +
               u16(" zaczyna się drugi tekst: znacznik kolejności bajtów (BOM) stoi tylko na "
                   "początku pliku, a ten plik to dwa teksty połączone w jeden; wczytaj każdy "
                   "z nich osobno.");
    if (FLoneCr && FUndefinedByte == 0)
        return u16("zawiera znak CR wewnątrz wiersza (wiersz ") + line +
               u16("): wiersz danych kończy się znakami CR LF albo samym LF.");
    // Zero stands for no undefined byte found, so nothing is left to report here.
    if (FUndefinedByte == 0)
        return {};
    constexpr char kHex[] = "0123456789ABCDEF";
    // The high and low four bits each pick a digit: 0x81 gives 8 and 1, shown as "0x81".
    const std::u16string byte = {u'0', u'x', char16_t(kHex[FUndefinedByte >> 4]),
                                 char16_t(kHex[FUndefinedByte & 15])};
    return u16("zawiera bajt ") + byte +
           u16(", któremu strona kodowa Windows-1250 nie przypisuje znaku (wiersz ") + line +
           u16("): plik nie jest ani tekstem w Windows-1250, ani poprawnym tekstem UTF-8.");
}

// Reads the file through a stream of its own, so the reader's position and pending bytes are not
// touched. It stops at the first block that fails the check; a text that is UTF-8 is read to its
// end.
bool TDataTextFileReader::isUtf8WithoutMark(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    Utf8Check check;
    std::string chunk(kDataTextChunk, '\0');
    // A Windows-1250 text mostly stops being UTF-8 at its first Polish letter; the few whose
    // letters happen to form UTF-8 read as letters Windows-1250 has not.
    while (in && !check.Failed()) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        check.Add(std::string_view(chunk.data(), static_cast<size_t>(in.gcount())));
    }
    return !in.bad() && check.TakenAsUtf8();
}

// Judges by the first line that is not blank, which must be a begin line. Only the head of the
// file is read, so a file whose head holds nothing but blank lines is not taken for a data text.
bool IsDataTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string head(kDataTextHead, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than the head leaves unused bytes in the buffer; they are cut off so as not
    // to be read as text.
    head.resize(in.gcount() > 0 ? static_cast<size_t>(in.gcount()) : 0);
    std::u16string text;
    if (head.starts_with("\xEF\xBB\xBF"))
        text = utf8ToUtf16(std::string_view(head).substr(3));
    else if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF"))
        text = utf16OfBytes(std::string_view(head).substr(2), head[0] == '\xFF');
    else
        text = cp1250ToUtf16(head);
    for (size_t at = 0; at < text.size();) {
        const size_t lf = text.find(u'\n', at);
        const size_t end = lf == std::u16string::npos ? text.size() : lf;
        std::u16string line(DataTextLine(std::u16string_view(text).substr(at, end - at)));
        // A NUL does not make a data text another kind of file: the reading refuses it with
        // its line (a text of UTF-16 without its mark too), where the file's kind would only
        // say that it is none the program knows.
        std::erase(line, u'\0');
        if (!DataTextLine(line).empty())
            return IsDataTextBegin(line);
        at = end + 1;
    }
    return false;
}

// A byte-order mark decides the encoding. Without one the whole file is tested for UTF-8, and if
// that fails FEncoding keeps its initial value.
bool TDataTextFileReader::Open(const std::string& path) {
    FIn.open(path, std::ios::binary);
    if (!FIn)
        return false;
    fill();
    if (FPending.starts_with("\xEF\xBB\xBF")) {
        FEncoding = Encoding::Utf8;
        // The mark is stepped over here; left in place, it would be found in the first line and
        // taken for the start of a second text.
        FPos = 3;
    } else if (FPending.starts_with("\xFF\xFE")) {
        FEncoding = Encoding::Utf16LE;
        FPos = 2;
    } else if (FPending.starts_with("\xFE\xFF")) {
        FEncoding = Encoding::Utf16BE;
        FPos = 2;
    } else if (isUtf8WithoutMark(path)) {
        FEncoding = Encoding::Utf8;
    }
    return true;
}

// Drops the bytes already used and appends the next chunk behind the rest. FPos goes back to 0, so
// a position in FPending taken before the call no longer holds after it. True means that bytes
// were added.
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
    // A chunk that is not full fails the stream, so the end is noted together with the last bytes;
    // the call still returns true for them and the next one returns false without reading.
    if (n == 0 || !FIn)
        FEof = true;
    return n > 0;
}

// Gives the next line without its end and counts it; false when no line is left. Bad content does
// not stop it: the flags are set and the line is still returned, so the caller has to ask for a
// refusal after each line.
bool TDataTextFileReader::NextLine(std::u16string& line) {
    line.clear();
    if (FEncoding == Encoding::Utf16LE || FEncoding == Encoding::Utf16BE) {
        const bool le = FEncoding == Encoding::Utf16LE;
        bool any = false;
        bool ended = false;
        for (;;) {
            if (FPending.size() - FPos < 2 && !fill() && FPending.size() - FPos < 2)
                break;
            const auto a = static_cast<unsigned char>(FPending[FPos]);
            const auto b = static_cast<unsigned char>(FPending[FPos + 1]);
            FPos += 2;
            any = true;
            const auto c = static_cast<char16_t>(le ? (a | (b << 8)) : ((a << 8) | b));
            if (c == 0)
                FSawBinary = true;
            if (c == u'\n') {
                ended = true;
                break;
            }
            line += c;
        }
        // CR characters before the line's end belong to it; one within the line is no data
        // text's.
        while (!line.empty() && line.back() == u'\r')
            line.pop_back();
        FLoneCr = FLoneCr || line.find(u'\r') != std::u16string::npos;
        // At the end of the file, nothing or CR characters alone make no line, while an empty line
        // closed by LF counts: "a", LF, LF is two lines and not three.
        if (!ended && (!any || line.empty()))
            return false;
        FInnerMark = FInnerMark || line.find(kByteOrderMark) != std::u16string::npos;
        ++FLineNumber;
        return true;
    }
    std::string bytes;
    for (;;) {
        // The byte of LF never occurs inside a longer UTF-8 sequence, so cutting the raw bytes
        // here and decoding each line by itself splits no character.
        const size_t lf = FPending.find('\n', FPos);
        if (lf != std::string::npos) {
            bytes.append(FPending, FPos, lf - FPos);
            FPos = lf + 1;
            break;
        }
        // The line goes on past the pending bytes. They are set aside first, because the refill
        // drops them, and so a line may be longer than a chunk.
        bytes.append(FPending, FPos, std::string::npos);
        FPos = FPending.size();
        if (!fill()) {
            // The same rule as for UTF-16: a last line without LF is given, but not when it is
            // empty or holds only CR.
            if (bytes.find_first_not_of('\r') == std::string::npos)
                return false;
            break;
        }
    }
    while (!bytes.empty() && bytes.back() == '\r')
        bytes.pop_back();
    if (bytes.find('\r') != std::string::npos)
        FLoneCr = true;
    if (bytes.find('\0') != std::string::npos)
        FSawBinary = true;
    // Only the first undefined byte is kept, as the one to name in the refusal. The other
    // encodings are not tested, since these byte values are ordinary parts of their characters.
    if (FEncoding == Encoding::Ansi && FUndefinedByte == 0)
        for (const char b : bytes)
            if (isCp1250UndefinedByte(static_cast<unsigned char>(b))) {
                FUndefinedByte = static_cast<unsigned char>(b);
                break;
            }
    // The mark of a UTF-8 text joined after this one, in whatever code this one is read.
    if (bytes.find("\xEF\xBB\xBF") != std::string::npos)
        FInnerMark = true;
    line = FEncoding == Encoding::Utf8 ? utf8ToUtf16(bytes) : cp1250ToUtf16(bytes);
    FInnerMark = FInnerMark || line.find(kByteOrderMark) != std::u16string::npos;
    ++FLineNumber;
    return true;
}

} // namespace vimo::app
