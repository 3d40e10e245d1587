#include "desktop/app/BatchRoad.h"

#include "base/program/UiServices.h"
#include "base/setdocs/DataTextReader.h"
#include "base/text/StringRoutines.h"
#include "desktop/app/BatchWindow.h"
#include "desktop/app/DataTextFile.h"
#include "desktop/app/InputRefusals.h"
#include "desktop/app/ReturnSetBuilding.h"
#include "desktop/app/StartUp.h"
#include "desktop/calc/calculators/FormulCalc.h"
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/calc/calculators/ReadLedgerCheck.h"
#include "desktop/docwindow/data/DocumentCaptions.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/formdoc/model/DocumentMessages.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/formdoc/model/FormulTypes.h"
#include "desktop/formdoc/model/ReadRoundingNotes.h"
#include "platform/AtomicFile.h"
#include "platform/FileErrorText.h"
#include "platform/PolishError.h"
#include "platform/ScopeGuard.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace vimo::app {

namespace {

const char16_t* const kBatchCaption = u"UWAGA!";

// One "[BEGINDATA]" ... "[ENDDATA]" block as read, with what ties it to the others of its set.
struct BatchBlock {
    std::vector<std::u16string> lines;
    int32_t firstLine = 0;
    std::u16string id;
    std::u16string symbol;
    std::vector<std::u16string> refs;  // the main and linked documents it names
    std::vector<std::u16string> mains; // the main documents alone ("MDID")
    std::u16string lastField;          // the last field line's symbol and its line
    int32_t lastFieldLine = 0;
    // The lines of its "ProjectSymbol=" and "ID=" (the first and the last when given twice),
    // and the ID the first one gave.
    int32_t symbolLine = 0, symbolAgainLine = 0;
    int32_t idLine = 0, idAgainLine = 0;
    std::u16string firstId;
    // The block repeated the ID of a document of the set before it while naming a main
    // document of that set: the line of that document (0 when not).
    int32_t repeatsLine = 0;
    // The ID and the main documents as written (blanks and quotes kept), with their lines.
    std::u16string writtenId;
    std::vector<std::u16string> writtenMains;
    std::vector<int32_t> mainLines;
    // The other keys of "[PARAM]" that decide how the document is read or tied to others
    // ("SysValues=", "MDIDn=", "LDIDn="): each with its first line, and those given again.
    struct Repeat {
        std::u16string key;
        int32_t first = 0, later = 0;
    };
    std::vector<Repeat> paramKeys;
};

// "SysValues", else the key as the reader takes it ("MDID1").
std::u16string repeatedKeyName(const std::u16string& key) {
    return key == u"SYSVALUES" ? std::u16string(u"SysValues") : key;
}

void noteParamKey(BatchBlock& b, const std::u16string& key, int32_t lineNo) {
    if (key != u"SYSVALUES" && !key.starts_with(u"MDID") && !key.starts_with(u"LDID"))
        return;
    for (BatchBlock::Repeat& r : b.paramKeys)
        if (r.key == key) {
            r.later = lineNo;
            return;
        }
    b.paramKeys.push_back({key, lineNo, 0});
}

void batchScanLine(BatchBlock& b, const std::u16string& line, std::u16string& section,
                   int32_t lineNo) {
    if (IsDataTextSection(line)) {
        section = DataTextSectionOf(line);
        return;
    }
    if (line.empty())
        return;
    const auto [key, value] = DataTextEntryOf(line);
    // A key given twice: the last line wins, as for a field given twice.
    auto again = [lineNo](int32_t& first, int32_t& later) {
        (first == 0 ? first : later) = lineNo;
    };
    if (section == u"[FILES]" && key == u"PROJECTSYMBOL") {
        b.symbol = DataTextKeyUpper(value);
        again(b.symbolLine, b.symbolAgainLine);
    } else if (section == u"[PARAM]") {
        if (key == u"ID") {
            b.id = DataTextKeyUpper(value);
            b.writtenId = value;
            if (b.idLine == 0)
                b.firstId = b.id;
            again(b.idLine, b.idAgainLine);
        } else if (key.starts_with(u"MDID") || key.starts_with(u"LDID"))
            b.refs.push_back(DataTextKeyUpper(value));
        if (key.starts_with(u"MDID")) {
            b.mains.push_back(DataTextKeyUpper(value));
            b.writtenMains.push_back(value);
            b.mainLines.push_back(lineNo);
        }
        noteParamKey(b, key, lineNo);
    } else if (section == u"[FORMULDATA]" && !key.empty()) {
        b.lastField = key;
        b.lastFieldLine = lineNo;
    }
}

// A line of a document read from a set file's block, as the block counts its own lines: the
// loading counts those it put before a damaged block's own (TextFirstLine), as the window does.
int32_t ownBlockLine(const formdoc::TFormulData& d, int32_t line) {
    return d.TextFirstLine <= 0 ? line + d.TextFirstLine : line;
}

// The line of a set file's block that gave a value (", wiersz 12 bloku"), where one did.
std::u16string blockLineText(int32_t line) {
    return line > 0 ? u16(", wiersz ") + formdoc::IntToText(line) + u16(" bloku")
                    : std::u16string();
}

std::u16string batchDocumentName(const BatchBlock& b) {
    return DataTextDocumentName({b.firstLine, b.symbol, b.id});
}

// The line of the block that gave the field (the last one: the last value counts); 0 when the
// block does not give it.
int32_t batchFieldLine(const BatchBlock& b, const std::u16string& symbol) {
    const int32_t at = DataTextFieldLine(b.lines, symbol);
    return at == 0 ? 0 : b.firstLine + at - 1;
}

// The value part of a field line as written: its first item ("6000.50" of "41=6000.50,nc=1").
std::u16string batchFieldValue(const BatchBlock& b, int32_t line) {
    const size_t at = static_cast<size_t>(line - b.firstLine);
    if (line < b.firstLine || at >= b.lines.size())
        return {};
    return DataTextFieldValue(b.lines[at]);
}

// The note of an amount the calculation took rounded, which its own line says (a warning
// among system values, else the refusal), and of one the reading rounded, which the reading's
// warning says.
bool saidAsRounded(const formdoc::TListedMessage& m) {
    if (!m.Field)
        return false;
    for (const formdoc::TErrorRec& e : m.Field->ExtErrors.List)
        if ((formdoc::SameText(e.SenderID, calc::kRoundedAmountSender) ||
             formdoc::SameText(e.SenderID, formdoc::kReadRoundingSender)) &&
            m.Text.ends_with(e.errTx))
            return true;
    return false;
}

// A set loaded as the tax-return window opens it and, asked to, calculated as its "Przelicz"
// calculates it: the documents and their engine set are read whole first, checked, and only then
// calculated from scratch. Calculated while loading, a value the input gives a position that an
// annex of the set fills (the PIT/O's deductions carried into the return) stood as typed, and the
// run said what the window, which fills that position from the annex, does not.
bool loadAsTheWindow(TBatchFormWindow& window, std::u16string_view fileName,
                     const formdoc::TStrings* source, bool calculate) {
    // A data text goes through the format-only pass, a saved set is read as it is.
    if (!window.Data().LoadData(fileName, false, source, source == nullptr, false, false,
                                source != nullptr))
        return false;
    if (!calculate)
        return true;
    calc::TFormulCalcManager& manager = window.CalcManager();
    formdoc::TFormulDataList& list = window.Documents();
    for (int32_t i = 0; i < list.Count(); ++i)
        list.FormulData(i)->ReduceLinkedData();
    // Known before the loading's first calculation, which then leaves the set's figures to
    // the calculation anew instead of entering a sub-field again.
    manager.PrzeliczOdNowa = true;
    manager.OdNowaPoOtwarciu = true;
    auto end = ScopeGuard([&manager] {
        manager.PrzeliczOdNowa = false;
        manager.OdNowaPoOtwarciu = false;
    });
    if (list.Count() > 0)
        manager.TestAll(list.FormulData(0), false);
    manager.CalcAll(nullptr, false, false, nullptr, true, false);
    return true;
}

// What the window's list shows for the calculated documents at its default checking, its notes
// left out: one "Błąd" line each, the list's own text (the document's caption in brackets, the
// position, the words) after the document as the input names it. The run goes on and its exit
// code stays: the window, too, keeps and saves a set with such errors.
void reportListedErrors(TBatchFormWindow& window, const std::vector<formdoc::TFormulData*>& docs,
                        const std::function<std::u16string(size_t)>& documentName) {
    // The captions the tax-return window gives the documents of a set once it is open.
    RecoverCaptions(window);
    docwindow::UpdateUserCaptions(window.Documents(), window.CalcManager(), true);
    for (size_t i = 0; i < docs.size(); ++i) {
        std::vector<formdoc::TListedMessage> listed;
        formdoc::ListDocumentMessages(*docs[i], docs[i]->GetShortCaption(true), listed);
        // The list takes a text of one place and weight once.
        std::set<std::tuple<const void*, std::u16string, formdoc::TErrorMsgType>> said;
        for (const formdoc::TListedMessage& m : listed) {
            const void* place = m.Field ? static_cast<const void*>(m.Field) : m.Document;
            if (m.Weight != formdoc::emt_Info && !saidAsRounded(m) &&
                said.emplace(place, m.Text, m.Weight).second)
                uiServices().message(u16("Błąd"), documentName(i) + u": " + m.Text);
        }
    }
}

// The documents of one set: blocks that name one another through ID, MDID and LDID. A set
// never holds two documents of one ID: a block that repeats an ID of the set starts the next.
class BatchSet {
public:
    bool Empty() const noexcept { return FBlocks.empty(); }
    bool Takes(const BatchBlock& b) const {
        if (FBlocks.empty())
            return true;
        if (!b.id.empty() && FIds.count(b.id))
            return false;
        if (!b.id.empty() && FRefs.count(b.id))
            return true;
        for (const auto& r : b.refs)
            if (FIds.count(r))
                return true;
        return false;
    }
    // The line of the set's document that the block's ID repeats while the block names one of
    // the set's documents as its main one: the block could be a second copy of an annex of this
    // set as well as an annex of the next; 0 when the block is no such case.
    int32_t AmbiguousRepeat(const BatchBlock& b) const {
        if (b.id.empty())
            return 0;
        const auto it = FIds.find(b.id);
        if (it == FIds.end())
            return 0;
        for (const auto& m : b.mains)
            if (FIds.count(m))
                return it->second;
        return 0;
    }
    void Add(BatchBlock b) {
        if (!b.id.empty())
            FIds.emplace(b.id, b.firstLine);
        for (const auto& r : b.refs)
            FRefs.insert(r);
        FBlocks.push_back(std::move(b));
    }
    // The first block that repeated an ID of the set before while none of its main documents
    // came into its own set: which return it belongs to cannot be told.
    const BatchBlock* Undecided() const {
        for (const BatchBlock& b : FBlocks) {
            if (b.repeatsLine == 0)
                continue;
            bool found = false;
            for (const auto& m : b.mains)
                found = found || FIds.count(m) > 0;
            if (!found)
                return &b;
        }
        return nullptr;
    }
    const std::vector<BatchBlock>& Blocks() const noexcept { return FBlocks; }
    void Clear() {
        FBlocks.clear();
        FIds.clear();
        FRefs.clear();
    }

private:
    std::vector<BatchBlock> FBlocks;
    std::map<std::u16string, int32_t> FIds; // ID -> the first line of its block
    std::set<std::u16string> FRefs;
};

// The output: the sets' blocks go out as they are written, so that a full disk is found before
// the input is read in vain, and the file header ("[FileInfo]" and "UseSymbols=" of every
// document), known only at the end, is put before them then. A file is replaced at once when the
// whole is there: the sets are written into its unnamed temporary file beside it (its disk,
// nothing left after a kill), the header put before them within that file, so the output never
// needs its room twice. A target written straight through (a device, a FIFO, a descriptor) takes
// nothing before the end: there the sets wait in a scratch file of the system's temporary
// folder. The first failure's reason is kept for the message.
class BatchOutput {
public:
    explicit BatchOutput(const std::u16string& output)
        : FPath(utf16ToUtf8(output)), FWanted(!output.empty()) {
        if (!FWanted)
            return;
        // A protected file is refused at the end, as the data-file writer refuses it, once the
        // input was checked: nothing is written for it meanwhile.
        if (protectedOutput(FPath)) {
            FProtected = true;
            return;
        }
        // A descriptor the caller closed or never gave is no output: its number may be the
        // scratch file's below, which would then get the output.
        if (std::string why = descriptorOutputRefusal(FPath); !why.empty()) {
            FError = std::move(why);
            return;
        }
        if (!writesStraightThrough(FPath)) {
            FDirect = FWriter.OpenUnnamed(FPath, &FError);
            return;
        }
        const int fd = openScratchFileBeside(FPath, &FError);
        if (fd >= 0)
            FBody.reset(::fdopen(fd, "w+b"));
        if (fd >= 0 && !FBody) {
            noteFailure();
            ::close(fd);
        }
    }
    bool Wanted() const noexcept { return FWanted; }
    bool Broken() const noexcept {
        return FWanted && !FProtected && ((!FDirect && !FBody) || !FError.empty());
    }
    // The file that failed and why ("/dane/wynik.txt: brak miejsca na dysku").
    const std::string& Error() const noexcept { return FError; }

    void AddSet(const std::vector<std::u16string>& lines,
                const std::vector<std::u16string>& symbols) {
        if (Broken() || FProtected)
            return;
        FSymbols.insert(FSymbols.end(), symbols.begin(), symbols.end());
        // The set's lines go out in one write, from a buffer kept between sets.
        FSetBytes.clear();
        bool skippedInfo = false, skippedSymbols = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::u16string& l = lines[i];
            if (!skippedInfo && l == u"[FileInfo]") {
                skippedInfo = true;
                continue;
            }
            if (skippedInfo && !skippedSymbols && l.starts_with(u"UseSymbols=")) {
                skippedSymbols = true;
                continue;
            }
            // The file's own "[BEGINDATA]" comes with the header.
            if (FFirst && i == 0 && IsDataTextBegin(l))
                continue;
            FSetBytes += utf16ToCp1250(l);
            FSetBytes += "\r\n";
        }
        FFirst = false;
        if (FDirect) {
            // A failed write is said by the commit, with its reason.
            if (!FWriter.Write(FSetBytes))
                FError = commitError();
            return;
        }
        if (std::fwrite(FSetBytes.data(), 1, FSetBytes.size(), FBody.get()) != FSetBytes.size())
            noteFailure();
    }

    bool Commit() {
        if (Broken() || FProtected)
            return false;
        std::u16string header = u"[BEGINDATA]\r\n";
        if (!FFirst)
            header += u"[FileInfo]\r\nUseSymbols=" + formdoc::MakeCommaText(FSymbols) + u"\r\n";
        if (FDirect) {
            FWriter.Prepend(utf16ToCp1250(header));
            return FWriter.Commit(&FError);
        }
        if (std::fflush(FBody.get()) != 0) {
            noteFailure();
            return false;
        }
        AtomicFileWriter out;
        if (!out.Open(FPath, &FError))
            return false;
        // A failed write is said by the commit, with its reason.
        bool writing = out.Write(utf16ToCp1250(header));
        std::rewind(FBody.get());
        char buf[1 << 16];
        size_t n = 0;
        while (writing && (n = std::fread(buf, 1, sizeof buf, FBody.get())) > 0)
            writing = out.Write(std::string_view(buf, n));
        if (std::ferror(FBody.get())) {
            noteFailure();
            return false;
        }
        return out.Commit(&FError);
    }

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    void noteFailure() {
        if (FError.empty())
            FError = FPath + ": " + FileErrorText(errno);
    }
    // The reason of a write that failed: the writer gives it with its commit, and drops the
    // temporary file then.
    std::string commitError() {
        std::string why;
        FWriter.Commit(&why);
        return why.empty() ? FPath + ": " + FileErrorText(EIO) : why;
    }

    std::string FPath;
    AtomicFileWriter FWriter;                     // the output's own temporary file (FDirect)
    std::unique_ptr<std::FILE, FileCloser> FBody; // the sets of a target written through
    std::vector<std::u16string> FSymbols;
    std::string FSetBytes;
    std::string FError;
    bool FWanted = false;
    bool FDirect = false;
    bool FProtected = false;
    bool FFirst = true;
};

class BatchRun {
public:
    BatchRun(TBatchFormWindow& window, const TBatchRoadRequest& request)
        : FWindow(window), FRequest(request), FOutput(request.Output) {}

    int32_t Run();

private:
    bool fail(std::u16string_view text) {
        uiServices().message(kBatchCaption, text);
        return false;
    }
    // anotherFollows: a set of the data waits after this one.
    bool processSet(bool anotherFollows);
    bool reportIssues(const std::vector<formdoc::TFormulData*>& docs);
    // "ProjectSymbol=" or "ID=" given twice in a block: a warning line each.
    void warnRepeatedKeys(const BatchBlock& block);
    // A set that cannot be calculated because an annex names its return by an ID that the
    // return gave first and then replaced: the refusal says so; empty for any other set.
    std::u16string replacedIdNamed() const;
    // A set that cannot be calculated because an annex names a main document (MDID) that none
    // of the set's documents is: the refusal names the annex and the line, and a document whose
    // ID differs from the name only by blanks or quotes; empty for any other set.
    std::u16string missingMainNamed() const;
    bool reportChecks(const std::vector<formdoc::TFormulData*>& docs);
    // The ledger's check of the set: a value a person types that the documents hold otherwise
    // than read, without a word, ends the run (the earlier output stays); a position the form
    // computes given another figure is a warning.
    bool reportReadDifferences(const std::vector<formdoc::TFormulData*>& docs);
    // A scale return's settlement box against the way its set is settled, as read: disagreeing
    // they end the run naming both lines; false then.
    bool refuseSettlementBoxes(const std::vector<formdoc::TFormulData*>& docs);
    const BatchBlock& blockOf(const formdoc::TFormulData& d, size_t i) const;
    // A line of data outside every document of the block (FirstLineOutsideDocuments) ends the
    // run naming it; false then.
    bool refuseOutsideDocuments(const BatchBlock& b, bool lastAfterOthers);
    // A section heading of another writer, which the reading skips: remembered for the warning
    // at the end.
    void noteSection(const std::u16string& line, int32_t lineNo);
    void warnSkippedSections();

    TBatchFormWindow& FWindow;
    const TBatchRoadRequest& FRequest;
    BatchOutput FOutput;
    BatchSet FSet;
    // An ID a block gave first and then replaced with another -> that block.
    struct ReplacedId {
        std::u16string documentName;
        int32_t line = 0, laterLine = 0;
    };
    std::map<std::u16string, ReplacedId> FReplacedIds;
    // The documents of the set before this one and the block after it, where an annex's main
    // document written otherwise may stand.
    struct SeenDocument {
        std::u16string name, writtenId;
        int32_t idLine = 0;
    };
    std::vector<SeenDocument> FPreviousSet;
    const BatchBlock* FNextBlock = nullptr;
    // Other writers' sections skipped: each heading once (upper case), the first few as written
    // with their first line for the warning, and how many more.
    std::set<std::u16string> FSectionsSeen;
    std::vector<std::pair<std::u16string, int32_t>> FSectionsSkipped;
    size_t FSectionsMore = 0;
};

// Blanks and double quotes around an ID, which the documents compare as written.
std::u16string_view bareId(std::u16string_view id) {
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\u00A0'; };
    for (int pass = 0; pass < 2; ++pass) {
        while (!id.empty() && blank(id.front()))
            id.remove_prefix(1);
        while (!id.empty() && blank(id.back()))
            id.remove_suffix(1);
        if (pass == 0 && id.size() >= 2 && id.front() == u'"' && id.back() == u'"')
            id = id.substr(1, id.size() - 2);
    }
    return id;
}

// What an ID as written holds around itself ("z odstępem na końcu, w cudzysłowie"); empty when
// nothing.
std::u16string idDecoration(std::u16string_view id) {
    std::vector<std::u16string> what;
    const std::u16string_view bare = bareId(id);
    if (bare.size() == id.size())
        return {};
    const size_t at = id.find(bare);
    std::u16string_view before = id.substr(0, at), after = id.substr(at + bare.size());
    if (before.find(u'"') != std::u16string_view::npos)
        what.push_back(u16("w cudzysłowie"));
    if (before.find_first_not_of(u'"') != std::u16string_view::npos)
        what.push_back(u16("z odstępem na początku"));
    if (after.find_first_not_of(u'"') != std::u16string_view::npos)
        what.push_back(u16("z odstępem na końcu"));
    std::u16string text;
    for (const auto& w : what)
        text += (text.empty() ? u"" : u", ") + w;
    return text;
}

int32_t BatchRun::Run() {
    const std::string path = utf16ToUtf8(FRequest.Input);
    const TDataTextFileProblem problem = CheckDataTextFile(path);
    if (problem != TDataTextFileProblem::None) {
        fail(DataTextFileProblemMessage(problem, FRequest.Input));
        return beInputFailed;
    }
    if (FOutput.Broken()) {
        // No room for the sets on their way to the output: nothing is read in vain.
        uiServices().message(u"Uwaga !", OutputFailedMessage(FRequest.Output, FOutput.Error()));
        return beOutputFailed;
    }
    FWindow.InputFileName = FRequest.Input;
    TDataTextFileReader reader;
    if (!reader.Open(path)) {
        fail(DataTextFileProblemMessage(TDataTextFileProblem::Unreadable, FRequest.Input));
        return beInputFailed;
    }
    BatchBlock block;
    std::u16string section;
    bool anyText = false;
    bool anyBlock = false;
    std::u16string line;
    while (reader.NextLine(line)) {
        if (reader.Refused()) {
            fail(NotADataTextMessage(FRequest.Input, reader.RefusalText()));
            return beInputFailed;
        }
        if (block.lines.empty())
            block.firstLine = reader.LineNumber();
        anyText = anyText || !line.empty();
        batchScanLine(block, line, section, reader.LineNumber());
        noteSection(line, reader.LineNumber());
        // What the output's code page cannot hold would be written with "?" in its place.
        if (FOutput.Wanted()) {
            if (const std::u16string why = UnwritableDataTextReason(line); !why.empty()) {
                fail(u16("Błędne dane: ") + batchDocumentName(block) + u16(", pole ") +
                     ShortenedForMessage(DataTextEntryOf(line).Key) + u16(", wiersz ") +
                     formdoc::IntToText(reader.LineNumber()) + u": " + why);
                return beInputFailed;
            }
        }
        const bool end = IsDataTextEnd(line);
        block.lines.push_back(std::move(line));
        if (!end)
            continue;
        if (!refuseOutsideDocuments(block, false))
            return beInputFailed;
        if (block.symbol.empty()) {
            fail(anyBlock
                     ? u16("Dokument bez symbolu formularza (wiersz \"ProjectSymbol=\"), "
                           "wiersze ") +
                           formdoc::IntToText(block.firstLine) + u"-" +
                           formdoc::IntToText(reader.LineNumber()) + u"."
                     : NotADataTextMessage(FRequest.Input,
                                           u16("brak wiersza \"ProjectSymbol=\" przed "
                                               "wierszem [ENDDATA] (wiersz ") +
                                               formdoc::IntToText(reader.LineNumber()) + u")."));
            return beInputFailed;
        }
        anyBlock = true;
        warnRepeatedKeys(block);
        if (!FSet.Takes(block)) {
            block.repeatsLine = FSet.AmbiguousRepeat(block);
            FNextBlock = &block;
            if (!processSet(true))
                return beInputFailed;
            FNextBlock = nullptr;
            FPreviousSet.clear();
            for (const BatchBlock& b : FSet.Blocks())
                FPreviousSet.push_back({batchDocumentName(b), b.writtenId,
                                        b.idAgainLine != 0 ? b.idAgainLine : b.idLine});
            FSet.Clear();
        }
        FSet.Add(std::move(block));
        block = BatchBlock{};
        section.clear();
        anyText = false;
    }
    if (reader.ReadFailed()) {
        fail(DataTextFileProblemMessage(TDataTextFileProblem::Unreadable, FRequest.Input));
        return beInputFailed;
    }
    if (anyText) {
        if (!refuseOutsideDocuments(block, anyBlock))
            return beInputFailed;
        // After the last document only other writers' sections: nothing of a document.
        anyText =
            !anyBlock || std::any_of(block.lines.begin(), block.lines.end(),
                                     [](const std::u16string& l) { return IsDataTextBegin(l); });
    }
    if (anyText) {
        // Cut off inside a document: what follows the last complete line is missing.
        if (!anyBlock && block.symbol.empty()) {
            fail(NotADataTextMessage(FRequest.Input, u16("brak wierszy \"ProjectSymbol=\" i "
                                                         "[ENDDATA].")));
            return beInputFailed;
        }
        std::u16string text = u16("Dane kończą się wewnątrz dokumentu: ") +
                              batchDocumentName(block) + u16(", brak wiersza [ENDDATA]");
        if (!block.lastField.empty())
            text += u16("; ostatnie pole ") + ShortenedForMessage(block.lastField) +
                    u16(" w wierszu ") + formdoc::IntToText(block.lastFieldLine);
        text +=
            u16("; plik kończy się w wierszu ") + formdoc::IntToText(reader.LineNumber()) + u".";
        fail(text);
        return beInputFailed;
    }
    if (!anyBlock) {
        fail(NotADataTextMessage(FRequest.Input, u16("brak wiersza [ENDDATA].")));
        return beInputFailed;
    }
    if (!processSet(false))
        return beInputFailed;
    warnSkippedSections();
    if (!FRequest.ProcessEndsAfter)
        FWindow.ClearSet();
    if (!FOutput.Wanted())
        return beOk;
    if (protectedOutput(utf16ToUtf8(FRequest.Output))) {
        uiServices().message(kBatchCaption, ProtectedOutputMessage());
        return beOutputFailed;
    }
    if (!FOutput.Commit()) {
        uiServices().message(u"Uwaga !", OutputFailedMessage(FRequest.Output, FOutput.Error()));
        return beOutputFailed;
    }
    return beOk;
}

bool BatchRun::processSet(bool anotherFollows) {
    FWindow.ClearSet();
    // The documents of this set's forms are emptied for the next set instead of built again.
    FWindow.KeepBuiltDocuments = anotherFollows;
    if (const BatchBlock* b = FSet.Undecided())
        return fail(u16("Nie wiadomo, do którego zeznania należy ") + batchDocumentName(*b) +
                    u16(" z wiersza ") + formdoc::IntToText(b->firstLine) +
                    u16(": jego ID ma już dokument z wiersza ") +
                    formdoc::IntToText(b->repeatsLine) +
                    u16(", a zeznania, które wskazuje (MDID), nie ma po nim w danych. Dane nie "
                        "zostały wczytane."));
    std::vector<std::u16string> lines;
    for (const BatchBlock& b : FSet.Blocks())
        lines.insert(lines.end(), b.lines.begin(), b.lines.end());
    const bool calculate = FRequest.Calculate;
    std::vector<std::u16string> out;
    try {
        // The format-only pass leaves engine-backed returns uncalculated, so a calculating
        // load runs the full calculation.
        if (!loadAsTheWindow(FWindow, u"", &lines, calculate))
            return false;
        lines.clear();
        std::vector<formdoc::TFormulData*> docs;
        for (int32_t i = 0; i < FWindow.Documents().Count(); ++i)
            docs.push_back(FWindow.Documents().FormulData(i));
        // What the reading refused names its line before anything blames what it took away
        // (a settlement way in a misspelled section).
        if (!reportIssues(docs))
            return false;
        if (!refuseSettlementBoxes(docs))
            return false;
        if (calculate && !FWindow.LoadedSettlementWay()) {
            if (const std::u16string why = replacedIdNamed(); !why.empty())
                return fail(why);
            if (const std::u16string why = missingMainNamed(); !why.empty())
                return fail(why);
            return fail(u16("Żaden dokument nie podaje sposobu rozliczenia (pole 65535 lub "
                            "1005): dane nie zostały przeliczone (") +
                        batchDocumentName(FSet.Blocks().front()) + u16(", wiersz ") +
                        formdoc::IntToText(FSet.Blocks().front().firstLine) + u").");
        }
        if (calculate && !reportChecks(docs))
            return false;
        if (!reportReadDifferences(docs))
            return false;
        if (FOutput.Wanted()) {
            FWindow.Data().SaveData(&out, true, true, false, false);
            std::vector<std::u16string> symbols;
            for (formdoc::TFormulData* d : FWindow.DocumentsInSaveOrder())
                symbols.push_back(d->ProjectSymbol());
            FOutput.AddSet(out, symbols);
        }
        if (calculate)
            reportListedErrors(FWindow, docs, [this, &docs](size_t i) {
                const BatchBlock& b = blockOf(*docs[i], i);
                return batchDocumentName(b) + u16(" z wiersza ") + formdoc::IntToText(b.firstLine);
            });
    } catch (const PolishError& e) {
        return fail(e.text());
    } catch (const std::bad_alloc&) {
        return fail(docwindow::OutOfMemoryMessage(FRequest.Input));
    } catch (const std::exception& e) {
        return fail(utf8ToUtf16(e.what()));
    }
    return true;
}

// The window keeps its documents in the order of their IDs, the text in its own: a document is
// named by the block that gave its ID.
const BatchBlock& BatchRun::blockOf(const formdoc::TFormulData& d, size_t i) const {
    const auto& blocks = FSet.Blocks();
    const std::u16string id = DataTextKeyUpper(d.ID());
    for (const BatchBlock& b : blocks)
        if (!b.id.empty() && b.id == id)
            return b;
    return blocks[i];
}

void BatchRun::warnRepeatedKeys(const BatchBlock& block) {
    const struct {
        const char16_t* key;
        int32_t first, later;
    } keys[] = {{u"ProjectSymbol=", block.symbolLine, block.symbolAgainLine},
                {u"ID=", block.idLine, block.idAgainLine}};
    for (const auto& k : keys)
        if (k.later != 0)
            uiServices().message(u16("Ostrzeżenie"),
                                 batchDocumentName(block) + u16(", wiersz ") +
                                     formdoc::IntToText(k.later) + u16(": wiersz \"") + k.key +
                                     u16("\" podano ponownie (pierwszy raz w wierszu ") +
                                     formdoc::IntToText(k.first) +
                                     u16("); obowiązuje ostatnia wartość."));
    for (const BatchBlock::Repeat& k : block.paramKeys) {
        if (k.later == 0)
            continue;
        // Every "MDIDn=" and "LDIDn=" line names a document, the repeated one too.
        const bool each = k.key != u"SYSVALUES";
        uiServices().message(
            u16("Ostrzeżenie"),
            batchDocumentName(block) + u16(", wiersz ") + formdoc::IntToText(k.later) +
                u16(": wiersz \"") + repeatedKeyName(k.key) +
                u16("=\" podano ponownie (pierwszy raz w wierszu ") + formdoc::IntToText(k.first) +
                (each ? u16("); dokument wskazuje każdy z podanych dokumentów.")
                      : u16("); obowiązuje ostatnia wartość.")));
    }
    if (block.idAgainLine != 0 && block.firstId != block.id)
        FReplacedIds[block.firstId] = {batchDocumentName(block), block.idLine, block.idAgainLine};
}

std::u16string BatchRun::missingMainNamed() const {
    const auto& blocks = FSet.Blocks();
    auto inSet = [&blocks](const std::u16string& id) {
        return std::any_of(blocks.begin(), blocks.end(),
                           [&id](const BatchBlock& b) { return !b.id.empty() && b.id == id; });
    };
    // The documents a main document written otherwise may be: this set's, the one before and
    // the block after it.
    std::vector<SeenDocument> around = FPreviousSet;
    for (const BatchBlock& b : blocks)
        around.push_back(
            {batchDocumentName(b), b.writtenId, b.idAgainLine != 0 ? b.idAgainLine : b.idLine});
    if (FNextBlock)
        around.push_back(
            {batchDocumentName(*FNextBlock), FNextBlock->writtenId,
             FNextBlock->idAgainLine != 0 ? FNextBlock->idAgainLine : FNextBlock->idLine});
    for (const BatchBlock& b : blocks)
        for (size_t k = 0; k < b.mains.size(); ++k) {
            if (b.mains[k].empty() || inSet(b.mains[k]))
                continue;
            std::u16string text = u16("Błędne dane: ") + batchDocumentName(b) + u16(" z wiersza ") +
                                  formdoc::IntToText(b.firstLine) + u16(" wskazuje w wierszu ") +
                                  formdoc::IntToText(b.mainLines[k]) +
                                  u16(" (MDID) dokument główny ID=") +
                                  ShortenedForMessage(b.writtenMains[k]) +
                                  u16(", którego nie ma wśród dokumentów zestawu");
            const std::u16string bare = DataTextKeyUpper(bareId(b.writtenMains[k]));
            for (const SeenDocument& d : around) {
                if (d.writtenId.empty() || DataTextKeyUpper(bareId(d.writtenId)) != bare)
                    continue;
                const std::u16string idIs = idDecoration(d.writtenId);
                const std::u16string mainIs = idDecoration(b.writtenMains[k]);
                text += u16("; ") + d.name + u16(" podaje w wierszu ") +
                        formdoc::IntToText(d.idLine) + u16(" to ID zapisane inaczej (");
                if (!idIs.empty())
                    text += u"ID " + idIs;
                if (!mainIs.empty())
                    text += (idIs.empty() ? u"" : u", ") + std::u16string(u"MDID ") + mainIs;
                text += u16("), a identyfikatory porównuje się dokładnie tak, jak je zapisano");
                break;
            }
            return text + u16(": dane nie zostały przeliczone.");
        }
    return {};
}

bool BatchRun::refuseOutsideDocuments(const BatchBlock& b, bool lastAfterOthers) {
    std::u16string heading;
    const int32_t at = FirstLineOutsideDocuments(b.lines, lastAfterOthers, &heading);
    if (at < 0)
        return true;
    return fail(
        u16("Błędne dane: ") +
        formdoc::LineOutsideDocumentsText(b.lines[size_t(at)], int64_t(b.firstLine) + at, heading) +
        u16(" Dane nie zostały wczytane."));
}

void BatchRun::noteSection(const std::u16string& line, int32_t lineNo) {
    if (!IsDataTextSection(line))
        return;
    std::u16string upper = DataTextSectionOf(line);
    if (IsKnownDataTextSection(upper))
        return;
    // A heading is kept cut, so that a text of many long ones costs no more than a few lines.
    constexpr size_t kHeadingKept = 64, kHeadingsKept = 64, kHeadingsNamed = 8;
    upper.resize(std::min(upper.size(), kHeadingKept));
    if (FSectionsSeen.count(upper))
        return;
    if (FSectionsSeen.size() >= kHeadingsKept) {
        ++FSectionsMore;
        return;
    }
    FSectionsSeen.insert(std::move(upper));
    if (FSectionsSkipped.size() < kHeadingsNamed)
        FSectionsSkipped.emplace_back(ShortenedForMessage(DataTextLine(line)), lineNo);
    else
        ++FSectionsMore;
}

void BatchRun::warnSkippedSections() {
    if (FSectionsSkipped.empty())
        return;
    std::u16string list;
    for (const auto& [heading, line] : FSectionsSkipped)
        list += (list.empty() ? u"" : u", ") + heading + u16(" (wiersz ") +
                formdoc::IntToText(line) + u")";
    if (FSectionsMore > 0)
        list += u16(" i inne (") + formdoc::IntToText(int64_t(FSectionsMore)) + u")";
    uiServices().message(u16("Ostrzeżenie"),
                         u16("pominięto sekcje, których program nie zna (innych programów): ") +
                             list + u".");
}

std::u16string BatchRun::replacedIdNamed() const {
    for (const BatchBlock& b : FSet.Blocks())
        for (const std::u16string& main : b.mains) {
            const auto it = FReplacedIds.find(main);
            if (it == FReplacedIds.end())
                continue;
            return u16("Błędne dane: ") + batchDocumentName(b) + u16(" z wiersza ") +
                   formdoc::IntToText(b.firstLine) + u16(" wskazuje zeznanie ID=") +
                   ShortenedForMessage(main) + u16(", a ") + it->second.documentName +
                   u16(" podaje to ID w wierszu ") + formdoc::IntToText(it->second.line) +
                   u16(" i drugie, które obowiązuje, w wierszu ") +
                   formdoc::IntToText(it->second.laterLine) +
                   u16(": dane nie zostały przeliczone.");
        }
    return {};
}

bool BatchRun::reportIssues(const std::vector<formdoc::TFormulData*>& docs) {
    const auto& blocks = FSet.Blocks();
    for (size_t i = 0; i < docs.size() && i < blocks.size(); ++i) {
        const formdoc::TFormulData& d = *docs[i];
        const BatchBlock& block = blockOf(d, i);
        for (const auto& issue : d.LoadIssues) {
            const std::u16string where =
                batchDocumentName(block) +
                (issue.Setting ? u"" : u16(", pole ") + ShortenedForMessage(issue.Symbol)) +
                u16(", wiersz ") + formdoc::IntToText(block.firstLine + issue.Line - 1);
            // The lines the text names are the file's, as the place's line is.
            const std::u16string text = issue.TextFrom(block.firstLine);
            if (issue.Fatal)
                return fail(u16("Błędne dane: ") + where + u": " + text);
            if (issue.UndefinedField && !StrangerFieldWarned(*docs[i], issue.Symbol))
                continue;
            uiServices().message(u16("Ostrzeżenie"), where + u": " + text + u".");
        }
    }
    return true;
}

bool BatchRun::refuseSettlementBoxes(const std::vector<formdoc::TFormulData*>& docs) {
    for (const TSettlementBoxRead& read : FWindow.SettlementBoxesRead())
        for (size_t i = 0; i < docs.size() && i < FSet.Blocks().size(); ++i) {
            if (docs[i] != read.Document)
                continue;
            const BatchBlock& block = blockOf(*docs[i], i);
            const std::u16string why =
                SettlementBoxDisagreement(read, batchFieldLine(block, read.WayField));
            if (why.empty())
                continue;
            return fail(
                u16("Błędne dane: ") + batchDocumentName(block) + u16(", pole ") +
                std::u16string(kSettlementBoxField) + u16(", wiersz ") +
                formdoc::IntToText(batchFieldLine(block, std::u16string(kSettlementBoxField))) +
                u": " + why);
        }
    return true;
}

// A value of the input that its field's own range check speaks of is said as the window's error
// list says it, naming the document, the field and the line of the value: a refusing check ends
// the run (the earlier output stays), the others give a warning line and the run goes on.
bool BatchRun::reportChecks(const std::vector<formdoc::TFormulData*>& docs) {
    const size_t judged = std::min(docs.size(), FSet.Blocks().size());
    const std::vector<formdoc::TFormulData*> some(docs.begin(),
                                                  docs.begin() + static_cast<ptrdiff_t>(judged));
    TInputPlaces places;
    places.LineOf = [this, &docs](size_t i, const formdoc::TFormulField& f) {
        return batchFieldLine(blockOf(*docs[i], i), f.Symbol());
    };
    places.WrittenAt = [this, &docs](size_t i, int32_t line) {
        return batchFieldValue(blockOf(*docs[i], i), line);
    };
    for (const TInputVerdict& v : JudgeCalculatedInput(some, places)) {
        const std::u16string where = batchDocumentName(blockOf(*docs[v.Document], v.Document)) +
                                     u16(", pole ") + ShortenedForMessage(v.Field->Symbol()) +
                                     u16(", wiersz ") + formdoc::IntToText(v.Line) + u": ";
        if (v.Refused)
            return fail(u16("Błędne dane: ") + where + v.Text);
        uiServices().message(u16("Ostrzeżenie"), where + v.Text);
    }
    return true;
}

bool BatchRun::reportReadDifferences(const std::vector<formdoc::TFormulData*>& docs) {
    const std::vector<formdoc::TReadDifference> differences =
        calc::CheckReadDocuments(docs, FWindow.CalcManager());
    auto where = [&](const formdoc::TReadDifference& r) {
        const size_t i =
            static_cast<size_t>(std::find(docs.begin(), docs.end(), r.Document) - docs.begin());
        const BatchBlock& block = blockOf(*r.Document, std::min(i, FSet.Blocks().size() - 1));
        return batchDocumentName(block) + u16(", pole ") + ShortenedForMessage(r.Field) +
               u16(", wiersz ") + formdoc::IntToText(block.firstLine + r.Line - 1) + u": ";
    };
    for (const formdoc::TReadDifference& r : differences)
        if (!r.Computed)
            return fail(u16("Błędne dane: ") + where(r) + formdoc::ReadDifferenceText(r) +
                        u16(". Dane nie zostały zapisane."));
    for (const formdoc::TReadDifference& r : differences)
        uiServices().message(u16("Ostrzeżenie"), where(r) + formdoc::ReadDifferenceText(r) + u".");
    return true;
}

} // namespace

std::u16string OutputFailedMessage(std::u16string_view output, std::string_view reason) {
    // The reason beside the name, in the message's own place for it: the output is named once
    // (the reason's file only when it is another, as a link's target or the temporary folder).
    std::u16string named(output);
    std::u16string why = utf8ToUtf16(reason);
    const std::u16string own = named + u": ";
    if (why.starts_with(own))
        why.erase(0, own.size());
    if (!why.empty())
        named += u" (" + why + u")";
    return u16("Wystąpił błąd w zapisie pliku: ") + named + u" .";
}

bool protectedOutput(const std::string& output) {
    // A descriptor the process was given open for writing is no file to protect.
    return !output.empty() && isReadOnlyFile(output) && ownDescriptorOf(output) < 0;
}

std::u16string ProtectedOutputMessage() {
    return u16("Plik istniejący na dysku jest zabezpieczony przed zapisem lub używany przez "
               "inną aplikację.\nUsuń zabezpieczenie i ponów zapis lub zapisz dane do pliku o "
               "innej nazwie.");
}

bool LoadBatchDataFile(TBatchFormWindow& window, const std::u16string& fileName, bool calculate) {
    window.ClearSet();
    window.KeepBuiltDocuments = false;
    try {
        if (!loadAsTheWindow(window, fileName, nullptr, calculate))
            return false;
    } catch (const PolishError& e) {
        uiServices().message(kBatchCaption, e.text());
        return false;
    } catch (const std::bad_alloc&) {
        uiServices().message(kBatchCaption, docwindow::OutOfMemoryMessage(fileName));
        return false;
    } catch (const std::exception& e) {
        uiServices().message(kBatchCaption, utf8ToUtf16(e.what()));
        return false;
    }
    // A sub-field's value read again by its kind once the tables made it (a line of a field the
    // form itself does not have) is refused as a field's value is at the reading.
    for (formdoc::TFormulData* d : window.DocumentsInSaveOrder())
        for (const auto& issue : d->LoadIssues) {
            if (!issue.Fatal)
                continue;
            std::u16string name = u"dokument " + d->ProjectSymbol();
            if (!d->ID().empty())
                name += u" (ID=" + ShortenedForMessage(d->ID()) + u")";
            uiServices().message(
                kBatchCaption,
                u16("Błędne dane w pliku ") + fileName + u": " + name +
                    (issue.Setting ? u"" : u16(", pole ") + ShortenedForMessage(issue.Symbol)) +
                    u16(", wiersz ") + formdoc::IntToText(ownBlockLine(*d, issue.Line)) +
                    u16(" bloku: ") + issue.Text);
            return false;
        }
    // A system value rounded to what its field keeps is said as on the data-text road.
    for (formdoc::TFormulData* d : window.DocumentsInSaveOrder())
        for (const auto& issue : d->LoadIssues) {
            if (!issue.Rounded)
                continue;
            std::u16string name = u"dokument " + d->ProjectSymbol();
            if (!d->ID().empty())
                name += u" (ID=" + ShortenedForMessage(d->ID()) + u")";
            uiServices().message(u16("Ostrzeżenie"),
                                 u16("Plik ") + fileName + u", " + name + u16(", pole ") +
                                     ShortenedForMessage(issue.Symbol) + u16(", wiersz ") +
                                     formdoc::IntToText(ownBlockLine(*d, issue.Line)) +
                                     u16(" bloku: ") + issue.Text + u".");
        }
    // A block whose check failed is loaded as the window loads it, with the damage among its
    // document's errors; without a screen that is said here.
    const std::u16string damaged = u16("W odczytanych danych dokumentu stwierdzono uszkodzenia "
                                       "lub celowe zmiany!");
    for (formdoc::TFormulData* d : window.DocumentsInSaveOrder())
        for (int32_t i = 0; i < d->Err.Count(); ++i)
            if (d->Err.ErrorText(i) == damaged) {
                std::u16string name = u"dokument " + d->ProjectSymbol();
                if (!d->ID().empty())
                    name += u" (ID=" + ShortenedForMessage(d->ID()) + u")";
                uiServices().message(u16("Ostrzeżenie"),
                                     u16("Plik ") + fileName + u", " + name + u": " + damaged);
                break;
            }
    // A scale return's settlement box against the set's way, as in a data text.
    for (const TSettlementBoxRead& read : window.SettlementBoxesRead())
        if (const std::u16string why = SettlementBoxDisagreement(
                read, SetFileBlockLine(*read.Document, read.WayField), true);
            !why.empty()) {
            std::u16string name = u"dokument " + read.Document->ProjectSymbol();
            if (!read.Document->ID().empty())
                name += u" (ID=" + ShortenedForMessage(read.Document->ID()) + u")";
            uiServices().message(
                kBatchCaption,
                u16("Błędne dane w pliku ") + fileName + u": " + name + u16(", pole ") +
                    std::u16string(kSettlementBoxField) +
                    blockLineText(SetFileBlockLine(*read.Document, kSettlementBoxField)) + u": " +
                    why);
            return false;
        }
    if (calculate && !window.LoadedSettlementWay()) {
        uiServices().message(kBatchCaption,
                             u16("Żaden dokument nie podaje sposobu rozliczenia (pole 65535 lub "
                                 "1005): dane nie zostały przeliczone (plik ") +
                                 fileName + u").");
        return false;
    }
    // A value of the set that the window refuses (a negative income, an amount past what a
    // field holds, grosze in a position of whole złoty) is refused as in a data text: the
    // calculation tells an input from a total.
    if (calculate) {
        const std::vector<formdoc::TFormulData*> docs = window.DocumentsInSaveOrder();
        for (const TInputVerdict& v : JudgeCalculatedInput(docs, {})) {
            const formdoc::TFormulData& d = *docs[v.Document];
            std::u16string name = u"dokument " + d.ProjectSymbol();
            if (!d.ID().empty())
                name += u" (ID=" + ShortenedForMessage(d.ID()) + u")";
            const std::u16string where =
                name + u16(", pole ") + ShortenedForMessage(v.Field->Symbol()) +
                blockLineText(SetFileBlockLine(d, v.Field->Symbol(), v.Field->SubSymbol())) + u": ";
            if (v.Refused) {
                uiServices().message(kBatchCaption, u16("Błędne dane w pliku ") + fileName + u": " +
                                                        where + v.Text);
                return false;
            }
            uiServices().message(u16("Ostrzeżenie"),
                                 u16("Plik ") + fileName + u", " + where + v.Text);
        }
    }
    // The ledger's check, as on the data-text road.
    {
        const std::vector<formdoc::TFormulData*> docs = window.DocumentsInSaveOrder();
        const std::vector<formdoc::TReadDifference> differences =
            calc::CheckReadDocuments(docs, window.CalcManager());
        auto where = [](const formdoc::TReadDifference& r) {
            std::u16string name = u"dokument " + r.Document->ProjectSymbol();
            if (!r.Document->ID().empty())
                name += u" (ID=" + ShortenedForMessage(r.Document->ID()) + u")";
            return name + u16(", pole ") + ShortenedForMessage(r.Field) + u16(", wiersz ") +
                   formdoc::IntToText(ownBlockLine(*r.Document, r.Line)) + u16(" bloku: ");
        };
        for (const formdoc::TReadDifference& r : differences)
            if (!r.Computed) {
                uiServices().message(kBatchCaption, u16("Błędne dane w pliku ") + fileName + u": " +
                                                        where(r) + formdoc::ReadDifferenceText(r) +
                                                        u".");
                return false;
            }
        for (const formdoc::TReadDifference& r : differences)
            uiServices().message(u16("Ostrzeżenie"), u16("Plik ") + fileName + u", " + where(r) +
                                                         formdoc::ReadDifferenceText(r) + u".");
    }
    if (calculate) {
        const std::vector<formdoc::TFormulData*> docs = window.DocumentsInSaveOrder();
        reportListedErrors(window, docs, [&fileName, &docs](size_t i) {
            std::u16string name =
                u16("plik ") + fileName + u", dokument " + docs[i]->ProjectSymbol();
            if (!docs[i]->ID().empty())
                name += u" (ID=" + ShortenedForMessage(docs[i]->ID()) + u")";
            return name;
        });
    }
    return true;
}

int32_t RunBatchRoad(TBatchFormWindow& window, const TBatchRoadRequest& request) {
    // Memory running out while the text is read is said in the program's words; the earlier
    // output stays.
    try {
        BatchRun run(window, request);
        return run.Run();
    } catch (const std::bad_alloc&) {
        uiServices().message(kBatchCaption, docwindow::OutOfMemoryMessage(request.Input));
        return beInputFailed;
    }
}

} // namespace vimo::app
