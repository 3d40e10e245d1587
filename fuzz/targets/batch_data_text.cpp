// The batch road's own reading of a data text: the file read line by line
// (`TDataTextFileReader`: byte-order mark, Windows-1250, UTF-8 or UTF-16) and followed by the
// scan of its documents (`TDataTextScan`), through `ReadCheckedDataText` as the start-up reads
// a data text. What was read is written back as UTF-8 and read again: the same lines and
// documents, so the reader decodes every text one way only.
//
// Then what documents take of it, on the program's own form projects: the lines loaded as a data
// text into a window without a screen (a value read without a refusal or a word of rounding
// reads back as given from the system values the batch road writes, and the ledger of the
// reading finds no value changed without a word, fuzz/ReadBack.h), and the
// same documents packed into a set file (one
// compressed block each, its checksum right) opened without a window, as the saved-set road
// opens one. The blocks carry the UTF-8 byte-order mark, as the program writes them, when the
// text had a mark of its own, and go without one (as a container's update copies such a block)
// when it had none: the block's kind makes it UTF-8. No document holds a NUL; a field left
// keeping a value as its error ("60.000" in an amount, a date that does not exist) has its
// refusal among the document's load issues, so that the batch road does not write it as nothing;
// and a set file opened without a window holds no such field at all. Packed blocks give the
// documents what the text gives them: a set file of a text whose values were all taken opens
// with the same documents and values, field by field, and one of a text with a refused value
// does not open. A text the reading refuses (a NUL, a byte Windows-1250 leaves undefined, a
// damaged document) is packed as well, its bytes decoded as far as they go, NULs kept, so that
// what the reading never lets through reaches the packed blocks too.
//
// An input that begins as a W7Q container is a set file, as the program takes one named alone on
// its command line, and goes that road alone.
#include "base/formats/W7QFile.h"
#include "base/program/UiServices.h"
#include "base/resources/ResourceMan.h"
#include "base/resources/TextResources.h"
#include "base/setdocs/DataTextReader.h"
#include "desktop/app/DataTextFile.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/docwindow/data/PlainDocuments.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ReadBack.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::app;

namespace {

// A field that read a value of the text and kept it, as written, with its error.
bool keepsValueAsError(formdoc::TFormulField& f) {
    if (f.DataType == formdoc::dt_Text || f.ErrorSender() != &f)
        return false;
    switch (f.Error()) {
    case formdoc::fe_TextNotValid:
    case formdoc::fe_DateNotValid:
    case formdoc::fe_FloatNotValid:
    case formdoc::fe_CurrNotValid:
        return true;
    default:
        return false;
    }
}

// Every document of the window: no NUL anywhere; a field keeping a value as its error only with
// a refusal among its document's issues (or, refusals: none at all); no value changed without a
// word since its line was read.
void checkDocuments(docwindow::TPlainDocuments& docs, bool refusals) {
    for (formdoc::TFormulData* d : docs.DocumentsInSaveOrder()) {
        bool refused = false;
        for (const auto& issue : d->LoadIssues)
            refused = refused || issue.Fatal;
        for (int32_t i = 0; i < d->FieldList.Count(); ++i) {
            formdoc::TFormulField& f = *d->FieldList.FormulField(i);
            if (f.ValueText().find(u'\0') != std::u16string::npos ||
                f.LongSymbol().find(u'\0') != std::u16string::npos)
                __builtin_trap();
            if (keepsValueAsError(f) && (!refusals || !refused))
                __builtin_trap();
        }
        fuzz::checkLedger(*d, nullptr);
    }
}

// What a load left in the window: every document's symbol, then each of its fields' names and
// values, in save order; and whether a document refused a value.
struct Held {
    bool loaded = false;
    bool refused = false;
    std::vector<std::u16string> fields;
};

Held heldBy(docwindow::TPlainDocuments& docs) {
    Held held;
    held.loaded = true;
    for (formdoc::TFormulData* d : docs.DocumentsInSaveOrder()) {
        for (const auto& issue : d->LoadIssues)
            held.refused = held.refused || issue.Fatal;
        held.fields.push_back(u"[" + d->ProjectSymbol() + u"]");
        for (int32_t i = 0; i < d->FieldList.Count(); ++i) {
            formdoc::TFormulField& f = *d->FieldList.FormulField(i);
            held.fields.push_back(f.LongSymbol() + u"=" + f.ValueText());
        }
    }
    return held;
}

void useProgramsProjects() {
    static const bool projects = [] {
        docwindow::SetProjectResourceModules({&programResources(), &formResources()});
        return true;
    }();
    (void)projects;
}

// Whether a text block of the set file holds a NUL (the comma text of a value ends at one).
bool blockHoldsNul(const std::string& file) {
    try {
        TW7QFile set(utf8ToUtf16(file), false);
        set.First();
        while (!set.Eof()) {
            std::vector<std::u16string> lines;
            set.LoadBlock(lines);
            for (const auto& l : lines)
                if (l.find(u'\0') != std::u16string::npos)
                    return true;
        }
    } catch (const PolishError&) {
    }
    return false;
}

// A set file opened as the saved-set road opens it: without a window. One whose blocks hold a
// NUL does not open.
Held openedWithoutWindow(const std::string& file) {
    useProgramsProjects();
    RecordingUiServices ui;
    try {
        docwindow::TPlainDocuments docs;
        docwindow::TFormulWindowData data{docs};
        if (data.LoadData(utf8ToUtf16(file), false, nullptr, true, false, false, false)) {
            checkDocuments(docs, false);
            if (blockHoldsNul(file))
                __builtin_trap();
            return heldBy(docs);
        }
    } catch (const PolishError&) {
    }
    return {};
}

// What was read without a word reads back as given from what the batch road would write: the
// documents written with system values and loaded again into a window of their own.
void readBack(docwindow::TPlainDocuments& docs, docwindow::TFormulWindowData& data) {
    std::vector<std::u16string> written;
    data.SaveData(&written, true, true, false, true);
    docwindow::TPlainDocuments again;
    docwindow::TFormulWindowData back{again};
    if (!back.LoadData(u"", false, &written, false, false, false, false))
        return; // a refusal of what was written is the set-file check's to find
    for (formdoc::TFormulData* d : docs.DocumentsInSaveOrder())
        if (formdoc::TFormulData* b = again.Documents().DataByID(d->ID())) {
            fuzz::checkReadBack(*d, *b);
            fuzz::checkLedger(*d, b);
        }
}

// The lines loaded as a data text into a window without a screen.
Held takenFromText(const std::vector<std::u16string>& lines) {
    useProgramsProjects();
    RecordingUiServices ui;
    try {
        docwindow::TPlainDocuments docs;
        docwindow::TFormulWindowData data{docs};
        if (data.LoadData(u"", false, &lines, false, false, false, false)) {
            checkDocuments(docs, true);
            readBack(docs, data);
            return heldBy(docs);
        }
    } catch (const PolishError&) {
    }
    return {};
}

// The documents of the lines as the blocks of a set file, the first with the set's dedication;
// marked: each block with the UTF-8 byte-order mark. False when there is no document to pack.
bool packed(const std::vector<std::u16string>& lines, bool marked, const std::string& file) {
    std::vector<TDataTextBlock> blocks = SplitDataTextBlocks(lines);
    if (blocks.empty())
        return false;
    // Where the program writes it: in the first document's "[Files]" section.
    std::vector<std::u16string>& first = blocks.front().Lines;
    auto files = std::find(first.begin(), first.end(), u"[Files]");
    first.insert(files == first.end() ? first.begin() : files + 1, u"DedicationId=VIMO2016NG_2_0");
    try {
        TW7QFile set(utf8ToUtf16(file), true);
        set.Clear();
        for (const TDataTextBlock& b : blocks) {
            if (marked) {
                set.AddBlock(b.Lines, true, u"", false);
                continue;
            }
            std::string bytes;
            for (const auto& l : b.Lines)
                bytes += utf16ToUtf8(l) + "\r\n";
            set.AddBlock(&bytes, true, u"", false);
        }
        set.Save();
    } catch (const PolishError&) {
        return false;
    }
    return true;
}

// Where two holdings part, for whoever looks at the finding.
void tellWhereTheyPart(const Held& text, const Held& set) {
    size_t i = 0;
    while (i < text.fields.size() && i < set.fields.size() && text.fields[i] == set.fields[i])
        ++i;
    std::fprintf(stderr, "text:     %s\nset file: %s\n",
                 i < text.fields.size() ? utf16ToUtf8(text.fields[i]).c_str() : "(end)",
                 i < set.fields.size() ? utf16ToUtf8(set.fields[i]).c_str() : "(end)");
}

// A set file's road stops after a block whose first line is "[D7Q]"; a text's does not.
bool stopsEarlyInASetFile(const std::vector<std::u16string>& lines) {
    const std::vector<TDataTextBlock> blocks = SplitDataTextBlocks(lines);
    for (size_t k = 1; k + 1 < blocks.size(); ++k)
        if (!blocks[k].Lines.empty() && blocks[k].Lines[0] == u"[D7Q]")
            return true;
    return false;
}

// comparable: the lines go into UTF-8 as they are (no lone surrogate) and the set file's road
// reads all of their documents.
void takenByDocuments(const std::vector<std::u16string>& lines, const std::string& folder,
                      bool marked, bool comparable) {
    const Held text = takenFromText(lines);
    const std::string file = folder + "/zestaw.VIMO2016NG";
    if (!packed(lines, marked, file))
        return;
    const Held set = openedWithoutWindow(file);
    if (!comparable || !text.loaded)
        return;
    // A value the text refuses is refused in the set file too; what both take, they take alike.
    if (text.refused ? set.loaded : !set.loaded || set.fields != text.fields) {
        tellWhereTheyPart(text, set);
        __builtin_trap();
    }
}

struct Reading {
    bool ok = false;
    std::vector<std::u16string> lines;
    std::vector<TDataTextDocument> documents;
    std::u16string damage;
};

Reading read(const std::string& path) {
    Reading r;
    r.ok = ReadCheckedDataText(path, u"dane.txt", r.lines, r.documents, r.damage);
    // A reading either gives documents or says why not, never both or neither.
    if (r.ok != r.damage.empty() || r.ok != !r.documents.empty())
        __builtin_trap();
    int32_t previous = 0;
    for (const auto& d : r.documents) {
        if (d.Symbol.empty() || d.FirstLine <= previous ||
            d.FirstLine > static_cast<int32_t>(r.lines.size()))
            __builtin_trap();
        previous = d.FirstLine;
    }
    return r;
}

// A text that UTF-8 holds as it is: no NUL (a NUL byte is binary) and no lone surrogate.
bool plainText(const std::vector<std::u16string>& lines) {
    for (const auto& l : lines)
        for (size_t i = 0; i < l.size(); ++i) {
            const char16_t c = l[i];
            if (c == 0)
                return false;
            if (c >= 0xD800 && c <= 0xDBFF) {
                if (i + 1 == l.size() || l[i + 1] < 0xDC00 || l[i + 1] > 0xDFFF)
                    return false;
                ++i;
            } else if (c >= 0xDC00 && c <= 0xDFFF) {
                return false;
            }
        }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A set file, as the program takes one named alone on its command line.
    if (fuzz::bytesOf(data, size).starts_with("\xFF\xFF\xFFW7Q_")) {
        const std::string file = fuzz::scratchFolder() + "/dane.VIMO2016NG";
        fuzz::putFile(file, fuzz::bytesOf(data, size));
        openedWithoutWindow(file);
        return 0;
    }
    const std::string path = fuzz::scratchFolder() + "/dane.txt";
    fuzz::putFile(path, fuzz::bytesOf(data, size));
    const Reading first = read(path);
    if (!first.ok) {
        // What the reading refused still reaches a set file's packed blocks.
        const std::string file = fuzz::scratchFolder() + "/zestaw.VIMO2016NG";
        if (packed(splitAtLineFeeds(decodeTextBytes(fuzz::bytesOf(data, size))), true, file))
            openedWithoutWindow(file);
        return 0;
    }
    // A reading never gives a NUL: it refuses the text.
    for (const auto& l : first.lines)
        if (l.find(u'\0') != std::u16string::npos)
            __builtin_trap();
    const std::string_view bytes = fuzz::bytesOf(data, size);
    const bool marked = bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") ||
                        bytes.starts_with("\xFE\xFF");
    const bool plain = plainText(first.lines);
    takenByDocuments(first.lines, fuzz::scratchFolder(), marked,
                     plain && !stopsEarlyInASetFile(first.lines));
    if (!plain)
        return 0;

    // The scan alone, fed the lines as the batch road feeds them, finds the same documents.
    TDataTextScan scan(u"dane.txt");
    for (size_t i = 0; i < first.lines.size(); ++i)
        if (!scan.Line(first.lines[i], static_cast<int32_t>(i + 1)))
            __builtin_trap();
    if (!scan.End(static_cast<int32_t>(first.lines.size())) ||
        scan.Documents().size() != first.documents.size())
        __builtin_trap();

    std::string again = "\xEF\xBB\xBF";
    for (const auto& l : first.lines)
        again += utf16ToUtf8(l) + "\n";
    fuzz::putFile(path, again);
    const Reading second = read(path);
    if (!second.ok || second.lines != first.lines ||
        second.documents.size() != first.documents.size())
        __builtin_trap();
    for (size_t i = 0; i < first.documents.size(); ++i)
        if (second.documents[i].Symbol != first.documents[i].Symbol ||
            second.documents[i].Id != first.documents[i].Id ||
            second.documents[i].FirstLine != first.documents[i].FirstLine)
            __builtin_trap();
    return 0;
}
