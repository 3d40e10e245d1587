#include "desktop/docwindow/data/FormulWindowData.h"

#include "base/containers/MemFileBuffer.h"
#include "base/formats/W7QFile.h"
#include "base/program/UiServices.h"
#include "base/resources/DocFormats.h"
#include "base/resources/ResourceMan.h"
#include "base/resources/TextResources.h"
#include "base/setdocs/DataTextReader.h"
#include "base/settings/ApliParams.h"
#include "base/settings/Folders.h"
#include "base/text/NumberFormat.h"
#include "base/text/StringRoutines.h"
#include "base/text/VersionCompare.h"
#include "desktop/calc/calculators/FormulCalc.h"
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/calc/calculators/PITFormulCalc.h"
#include "desktop/calc/calculators/ReadLedgerCheck.h"
#include "desktop/docwindow/data/ReadLayouts.h"
#include "desktop/formdoc/model/DocumentList.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/formdoc/model/ReadRoundingNotes.h"
#include "platform/AtomicFile.h"
#include "platform/FileErrorText.h"
#include "platform/PolishError.h"
#include "platform/ScopeGuard.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <span>
#include <utility>

namespace vimo::docwindow {

namespace fs = std::filesystem;
using formdoc::TFormulDataList;

namespace {

const char16_t* const kCaption = u"UWAGA!";

std::mutex gResourcesMutex;
std::vector<const ResourceModule*>& resourceModules() {
    static std::vector<const ResourceModule*> modules{&programResources()};
    return modules;
}

std::string path8(std::u16string_view s) {
    return utf16ToUtf8(s);
}

bool fileExists(std::u16string_view name) {
    std::error_code ec;
    return !name.empty() && fs::is_regular_file(fs::path(path8(name)), ec);
}

// The file name without its folder; a name taken from data may carry either kind of slash.
std::u16string fileNameOnly(std::u16string_view path) {
    const size_t slash = path.find_last_of(u"/\\");
    return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

std::u16string folderOf(std::u16string_view path) {
    const size_t slash = path.find_last_of(u'/');
    return slash == std::u16string_view::npos ? std::u16string()
                                              : std::u16string(path.substr(0, slash + 1));
}

std::u16string upper(std::u16string_view s) {
    return toUpperPl(s);
}

bool startsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() && upper(text.substr(0, prefix.size())) == upper(prefix);
}

std::u16string replaceAll(std::u16string text, std::u16string_view what, std::u16string_view with) {
    const size_t at = text.find(what);
    if (at != std::u16string::npos)
        text.replace(at, what.size(), with);
    return text;
}

// Whether the lines hold a "key=" line, the key in either case.
bool hasKey(const TStrings& lines, std::u16string_view key) {
    bool found = false;
    app::DataTextValue(lines, key, &found);
    return found;
}

// The lines of a block's bytes as the container reads a block's lines: UTF-8 when the block's
// kind says so (utf8) or after a byte-order mark, else Windows-1250.
TStrings bytesToLines(std::string_view bytes, bool utf8) {
    const bool bom = bytes.starts_with("\xEF\xBB\xBF");
    const std::u16string text =
        utf8 || bom ? utf8ToUtf16(bytes.substr(bom ? 3 : 0)) : cp1250ToUtf16(bytes);
    return splitAtLineFeeds(text);
}

int32_t settingInt(std::u16string_view key) {
    const auto v = GetApliParams().GetParam(key);
    if (!v || v->empty())
        return 0;
    try {
        return std::stoi(utf16ToUtf8(*v));
    } catch (...) {
        return 0;
    }
}

std::u16string settingText(std::u16string_view key) {
    const auto v = GetApliParams().GetParam(key);
    return v ? *v : std::u16string();
}

bool settingBool(std::u16string_view key) {
    const std::u16string v = upper(settingText(key));
    return v == u"1" || v == u"TRUE" || v == u"-1";
}

// The whole number at the start of a text ("12ab" gives 12).
int32_t leadingNumber(std::u16string_view text) {
    int32_t n = 0;
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == u'-';
    if (negative)
        ++i;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && n < 100000000; ++i)
        n = n * 10 + (text[i] - u'0');
    return negative ? -n : n;
}

std::u16string numberText(long long n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

bool isDate(std::u16string_view d) {
    if (d.size() != 10 || d[4] != u'-' || d[7] != u'-')
        return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (d[i] < u'0' || d[i] > u'9')
            return false;
    const int month = (d[5] - u'0') * 10 + (d[6] - u'0');
    const int day = (d[8] - u'0') * 10 + (d[9] - u'0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// A host block id: "#", three digits, "_", the name.
bool parseHostBlockId(std::u16string_view id, int32_t& index, std::u16string& name) {
    if (id.size() < 5 || id[0] != u'#' || id[4] != u'_')
        return false;
    int32_t n = 0;
    for (size_t i = 1; i <= 3; ++i) {
        if (id[i] < u'0' || id[i] > u'9')
            return false;
        n = n * 10 + (id[i] - u'0');
    }
    index = n;
    name = std::u16string(id.substr(5));
    return true;
}

// A line the document's reading counts, as its file counts it: the line of the whole text
// (TextFirstLine), or within its block for a block of a set file (less the lines the loading
// put before the block's own).
std::u16string readLineText(const TFormulData& d, int32_t line) {
    if (d.TextFirstLine <= 0)
        return u16("wiersz ") + numberText(int64_t(line) + d.TextFirstLine) + u16(" bloku");
    return u16("wiersz ") + numberText(int64_t(d.TextFirstLine) + line - 1);
}

// System values that the reading rounded to what their fields keep, told as the editor tells
// an amount it rounds: the field's position and line, the words of the position and both
// amounts (the one given and the one the field keeps once the load is done), one line a field.
// Not for a load with a refused value, which the caller may still refuse whole.
void tellRoundedValues(const std::vector<TFormulData*>& loaded) {
    std::u16string text;
    for (const TFormulData* d : loaded)
        for (const auto& issue : d->LoadIssues)
            if (issue.Fatal)
                return;
    for (TFormulData* d : loaded)
        for (const auto& issue : d->LoadIssues)
            if (issue.Rounded)
                text += (text.empty() ? u"" : u"\n") + upper(d->ProjectSymbol()) + u16(", poz. ") +
                        ShortenedForMessage(issue.Symbol) + u", " + readLineText(*d, issue.Line) +
                        u": " + formdoc::RoundedValueLine(*d, issue) + u".";
    if (!text.empty())
        uiServices().message(u"UWAGA !", text, UiServices::Icon::Information);
}

// What the ledger's check finds once a load is done: a box names each value the documents hold
// otherwise than read (a position the form computes given another figure, or a value changed
// without a word), and each stays in its document's error list. After the load's first
// calculation a computed position's figure is only a note in the list (boxComputed false).
void tellReadDifferences(const std::vector<TFormulData*>& loaded,
                         const calc::TFormulCalcManager& manager, bool boxComputed = true) {
    const std::vector<formdoc::TReadDifference> differences =
        calc::CheckReadDocuments(loaded, manager);
    std::u16string text;
    bool typed = false;
    for (const formdoc::TReadDifference& r : differences) {
        // The line as the loading's own refusals name it.
        const std::u16string said = u16("poz. ") + ShortenedForMessage(r.Field) + u", " +
                                    readLineText(*r.Document, r.Line) + u": " +
                                    formdoc::ReadDifferenceText(r) + u".";
        if (boxComputed || !r.Computed)
            text +=
                (text.empty() ? u"" : u"\n") + upper(r.Document->ProjectSymbol()) + u", " + said;
        typed = typed || !r.Computed;
        TFormulData& d = *const_cast<TFormulData*>(r.Document);
        d.Err.Add(u16("Wczytane dane, ") + said,
                  r.Computed ? formdoc::fe_UserTextError1 : formdoc::fe_UserTextError3,
                  formdoc::kReadLedgerSender);
    }
    if (!text.empty())
        uiServices().message(u"UWAGA !", text,
                             typed ? UiServices::Icon::Warning : UiServices::Icon::Information);
}

// The reading's warnings of a load (the batch road's "Ostrzeżenie" lines: a field or a group of
// boxes given again, a field the form does not have, a line of no field's symbol), each kept in
// its document's error list in the reading's words, naming the line as the load's check does.
// The amounts rounded on reading have a box of their own and stay on their fields.
void listReadWarnings(
    const std::vector<TFormulData*>& loaded,
    const std::function<bool(TFormulData&, std::u16string_view)>& strangerWarned) {
    for (TFormulData* d : loaded) {
        // The earlier line a text names, counted as readLineText counts the line.
        const int64_t firstLine =
            d->TextFirstLine <= 0 ? int64_t(d->TextFirstLine) + 1 : d->TextFirstLine;
        for (const auto& issue : d->LoadIssues) {
            if (issue.Fatal || issue.Rounded ||
                (issue.UndefinedField && strangerWarned && !strangerWarned(*d, issue.Symbol)))
                continue;
            d->Err.Add(u16("Wczytane dane, ") +
                           (issue.Setting
                                ? std::u16string()
                                : u16("poz. ") + ShortenedForMessage(issue.Symbol) + u", ") +
                           readLineText(*d, issue.Line) + u": " + issue.TextFrom(firstLine) + u".",
                       formdoc::fe_UserTextError2, kReadWarningSender);
        }
    }
}

// The ledger's entry of a difference the check found, taken as said: it is not found again.
void takeAsSaid(const formdoc::TReadDifference& r) {
    for (formdoc::TReadEntry& e : const_cast<TFormulData*>(r.Document)->ReadLedger)
        if (e.Line == r.Line && e.Key == r.Key)
            e.Said = true;
}

// Every field's value in its own terms, with its symbol, in the document's order.
std::vector<std::pair<std::u16string, std::u16string>> fieldValuesOf(TFormulData& d) {
    std::vector<std::pair<std::u16string, std::u16string>> out;
    out.reserve(static_cast<size_t>(d.FieldList.Count()));
    for (int32_t i = 0; i < d.FieldList.Count(); ++i) {
        formdoc::TFormulField& f = *d.FieldList.FormulField(i);
        out.emplace_back(f.LongSymbol(), formdoc::ReadLedgerValue(f));
    }
    return out;
}

// The positions the forms compute, among what the documents' loads read: once a person has
// changed a value, their figures follow that change and are no longer the load's to judge.
void takeComputedAsSaid(std::span<TFormulData* const> documents) {
    for (TFormulData* d : documents)
        for (formdoc::TReadEntry& e : d->ReadLedger)
            if (const formdoc::TFormulField* f = formdoc::ReadEntryField(*d, e))
                if (f->IsResultField() || (f->BitsField() && f->BitsField()->IsResultField()))
                    e.Said = true;
}

// The boxes a load shows: held, and shown once the window holds the set it keeps and shows it as
// it stays (a refused load's box over the set it gave back, not over the documents that go; a
// kept load's over its documents' own captions). Questions and file choices are asked at once.
class THeldMessages final : public ForwardingUiServices {
public:
    THeldMessages() : ForwardingUiServices(uiServices()), FPrevious(setUiServices(this)) {}
    ~THeldMessages() override { setUiServices(FPrevious); }
    THeldMessages(const THeldMessages&) = delete;
    THeldMessages& operator=(const THeldMessages&) = delete;

    using UiServices::message;
    void message(std::u16string_view caption, std::u16string_view text, Icon icon) override {
        FHeld.push_back({std::u16string(caption), std::u16string(text), icon});
    }
    // The services in use again, and the boxes held shown in their order.
    void Release() {
        setUiServices(FPrevious);
        std::vector<THeld> held;
        held.swap(FHeld);
        for (const THeld& m : held)
            Next().message(m.caption, m.text, m.icon);
    }

private:
    struct THeld {
        std::u16string caption, text;
        Icon icon;
    };
    UiServices* FPrevious;
    std::vector<THeld> FHeld;
};

} // namespace

void SetProjectResourceModules(std::vector<const ResourceModule*> modules) {
    std::lock_guard lock(gResourcesMutex);
    resourceModules() = std::move(modules);
}

bool ProjectResourceExists(std::u16string_view fileName) {
    std::lock_guard lock(gResourcesMutex);
    const std::u16string name = fileNameOnly(fileName);
    for (const ResourceModule* m : resourceModules())
        if (ResourceExists(name, m))
            return true;
    return false;
}

bool IsSetDataFile(std::u16string_view fileName) {
    try {
        TW7QFile file(std::u16string(fileName), false);
        file.First();
        while (!file.Eof()) {
            std::string stream;
            const std::u16string id = file.LoadBlock(stream);
            int32_t index = 0;
            std::u16string host;
            if (!parseHostBlockId(id, index, host))
                return hasKey(bytesToLines(stream, file.InfoBlock().IsUTF8), u"ProjectSymbol");
        }
    } catch (const EW7QError&) {
    } catch (const PolishError&) {
    }
    return false;
}

static bool loadProjectResource(std::u16string_view fileName, std::string& stream) {
    std::lock_guard lock(gResourcesMutex);
    const std::u16string name = fileNameOnly(fileName);
    for (const ResourceModule* m : resourceModules())
        if (LoadResourceToStream(name, stream, m))
            return true;
    return false;
}

TFormulWindowData::TFormulWindowData(IOpenDocuments& window) : FWindow(window) {}

std::u16string TFormulWindowData::DataFileName() {
    return formdoc::VarToText(FWindow.TemplateDocument().GetClipboard(u"DataFileName"));
}

void TFormulWindowData::SetDataFileName(std::u16string_view fileName) {
    FWindow.TemplateDocument().SetClipboard(u"DataFileName", formdoc::TextVar(fileName));
}

bool TFormulWindowData::Modified() {
    if (FModified)
        return true;
    TFormulDataList& list = FWindow.Documents();
    for (int32_t i = 0; i < list.Count(); ++i)
        if (list.FormulData(i)->Changed())
            return true;
    return false;
}

void TFormulWindowData::SetModified(bool value) {
    FModified = value;
    TFormulDataList& list = FWindow.Documents();
    for (int32_t i = 0; i < list.Count(); ++i)
        list.FormulData(i)->SetChanged(false);
}

// ---------------------------------------------------------------------------------------------
// Form projects

void TFormulWindowData::reportDamagedProject(std::u16string_view fileName,
                                             std::u16string_view why) {
    FProjectDamaged = true;
    uiServices().message(kCaption,
                         u16("Plik definicji dokumentu ") + std::u16string(fileName) +
                             u16(" jest uszkodzony: ") + std::u16string(why) +
                             u16("; dokument nie został wczytany."),
                         UiServices::Icon::Error);
}

TFormulData* TFormulWindowData::LoadProject(std::u16string_view alias, std::u16string_view fileName,
                                            TFormulData* target, bool add, bool calculate,
                                            bool userInterface) {
    FProjectDamaged = false;
    FWindow.BeginBusy();
    if (userInterface)
        FWindow.BeginPageBoxUpdate();
    auto end = ScopeGuard([this, userInterface] {
        if (userInterface)
            FWindow.EndPageBoxUpdate();
        FWindow.EndBusy();
    });

    std::unique_ptr<TW7QFile> container;
    // A project of the resources is unpacked once; the blocks of a file are read every time.
    std::string resource;
    bool fromResource = false;
    std::shared_ptr<const TProjectBlocks> unpacked;
    try {
        if (!FProjectFromResource && fileExists(fileName)) {
            container = std::make_unique<TW7QFile>(std::u16string(fileName), false);
        } else {
            if (!loadProjectResource(fileName, resource))
                return nullptr;
            fromResource = true;
            unpacked = KeptProjectBlocks(resource);
            if (!unpacked)
                container = std::make_unique<TW7QFile>(&resource, false);
        }
    } catch (const EW7QError& e) {
        reportDamagedProject(fileName, e.Reason);
        return nullptr;
    } catch (const PolishError& e) {
        reportDamagedProject(fileName, e.text());
        return nullptr;
    }

    TFormulData* result = nullptr;
    // Why the container stopped giving blocks, when it did.
    std::u16string unreadable;
    bool layoutFound = false;
    std::vector<TFormulData*> built;
    std::vector<std::pair<std::u16string, formdoc::TFormulError>> pending;
    bool removed = false;
    struct HeldBlock {
        std::u16string id;
        std::string stream;
        bool damaged = false;
    };
    std::vector<HeldBlock> held;

    auto errorTarget = [&]() -> TFormulData* {
        if (!built.empty())
            return built.back();
        return target;
    };
    auto addError = [&](std::u16string_view text, formdoc::TFormulError kind) {
        if (TFormulData* d = errorTarget())
            d->Err.Add(text, kind, u"");
        else
            pending.emplace_back(text, kind);
    };
    auto documentOfSymbol = [&](std::u16string_view symbol) -> TFormulData* {
        if (target && sameTextPl(target->ProjectSymbol(), symbol))
            return target;
        for (TFormulData* d : built)
            if (sameTextPl(d->ProjectSymbol(), symbol))
                return d;
        return nullptr;
    };

    // One block; pass 2 drops a help block whose documents are still missing.
    auto handleBlock = [&](const std::u16string& id, const std::string& stream, bool damaged,
                           bool secondPass) {
        if (damaged)
            addError(u16("Blok danych w definicji dokumentu jest uszkodzony! Wielkość "
                         "uszkodzenia i jego skutki nie są do przewidzenia."),
                     formdoc::fe_UserTextError2);
        const size_t lf = stream.find('\n');
        std::string headerBytes = stream.substr(0, std::min<size_t>(lf, 255));
        if (!headerBytes.empty() && headerBytes.back() == '\r')
            headerBytes.pop_back();
        std::u16string header = cp1250ToUtf16(headerBytes);
        const std::u16string kindText = upper(header.substr(0, 5));
        int kind = 0;
        if (kindText == u".INF_")
            kind = 1;
        else if (kindText == u".DIG_")
            kind = 2;
        else if (kindText == u".DAF_")
            kind = 3;
        else if (kindText == u".SCR_")
            kind = 4;
        else if (kindText == u".HTA_")
            kind = 5;
        else if (kindText == u".HTM_")
            kind = 6;
        // What follows the header line, read where it lies.
        std::string_view payload = stream;
        if (kind && lf != std::string::npos)
            payload.remove_prefix(lf + 1);
        const size_t end = header.find(u"##");
        if (end == std::u16string::npos) {
            addError(u16("Nagłówek bloku danych jest niewłaściwy!"), formdoc::fe_UserTextError2);
            if (!kind)
                return;
        } else {
            header.resize(end);
        }
        std::vector<std::u16string> items;
        for (size_t from = 0;;) {
            const size_t hash = header.find(u'#', from);
            items.push_back(header.substr(from, hash - from));
            if (hash == std::u16string::npos)
                break;
            from = hash + 1;
        }
        auto item = [&](std::u16string_view name) {
            const std::u16string prefix = std::u16string(name) + u"=";
            for (size_t i = 1; i < items.size(); ++i)
                if (startsWithNoCase(items[i], prefix))
                    return items[i].substr(prefix.size());
            return std::u16string();
        };
        const std::u16string version = items[0].size() > 5 ? items[0].substr(5) : std::u16string();
        const int32_t cmp = CompareVersionText(u"V_1.0.0", version);

        if (kind == 2) {
            layoutFound = true;
            std::u16string versionText;
            if (cmp == -2)
                versionText = u16("Nagłówek wersji projektu dokumentu jest uszkodzony! Dokument "
                                  "może być źle lub nie być wcale wyświetlany!");
            else if (cmp < 0)
                versionText = replaceAll(
                    u16("Ta wersja programu nie zna wersji \"%s\" formatu danych projektu "
                        "dokumentu. Dokument może być źle lub nie być wcale wyświetlany!. "
                        "Zalecane jest zaktualizowanie programu!"),
                    u"%s", version);
            TFormulData* doc = target;
            if (!doc) {
                if (!add && !removed) {
                    FWindow.RemoveFormuls();
                    removed = true;
                }
                doc = FWindow.CreateNewFormul(userInterface);
                built.push_back(doc);
            }
            for (const auto& [text, k] : pending)
                doc->Err.Add(text, k, u"");
            pending.clear();
            if (!versionText.empty())
                doc->Err.Add(versionText, formdoc::fe_UserTextError2, u"");
            const std::u16string date = item(u"D");
            if (!isDate(date))
                doc->Err.Add(u16("Nagłówek wersji projektu dokumentu jest uszkodzony! Dokument "
                                 "może być źle lub nie być wcale wyświetlany!"),
                             formdoc::fe_UserTextError2, u"");
            if (damaged) {
                doc->Err.Add(u16("W danych z definicją dokumentu stwierdzono uszkodzenia lub "
                                 "celowe zmiany!"),
                             formdoc::fe_UserTextError3, u"");
                result = nullptr;
            } else {
                result = doc;
            }
            doc->SetActive(false);
            doc->SetClipboard(u"ProjectFileName", formdoc::TextVar(fileName));
            doc->SetClipboard(u"DataFileName", formdoc::TextVar(u""));
            if (!add)
                SetDataFileName(u"");
            {
                // Resources read without fault (damage was told above) and are read whole
                // again the same way when the drawing is asked for.
                const bool drawingWaits = FDrawingMayWait && fromResource && !damaged &&
                                          doc->LayoutScope == formdoc::TDigReadScope::Whole &&
                                          !WholeLayoutKept(payload);
                formdoc::TSourceElementList elements;
                ReadLayoutElements(payload, elements,
                                   drawingWaits ? formdoc::TDigReadScope::FieldsOnly
                                                : doc->LayoutScope);
                doc->LoadProjectElements(elements);
                if (drawingWaits && unpacked) {
                    // The bytes lie in the kept unpacking, held as long as the reader is.
                    doc->SetDrawingReader(
                        [blocks = unpacked, payload](formdoc::TSourceElementList& into) {
                            ReadLayoutElements(payload, into, formdoc::TDigReadScope::Whole);
                        });
                } else if (drawingWaits) {
                    doc->SetDrawingReader([bytes = std::make_shared<const std::string>(payload)](
                                              formdoc::TSourceElementList& into) {
                        ReadLayoutElements(*bytes, into, formdoc::TDigReadScope::Whole);
                    });
                }
            }
            if (item(u"U") == u"1") {
                doc->SetClipboard(u"ProjectId", formdoc::TextVar(id));
                doc->SetClipboard(u"ProjectDate", formdoc::TextVar(date));
            } else {
                doc->SetClipboard(u"UserProjectId", formdoc::TextVar(id));
                doc->SetClipboard(u"UserProjectDate", formdoc::TextVar(date));
            }
        } else if (kind == 5 || kind == 6) {
            if (TFormulData* d = errorTarget()) {
                if (cmp == -2)
                    d->Err.Add(u16("Nagłówek wersji pliku pomocy jest uszkodzony! Tekst pomocy "
                                   "może być źle lub nie być wcale wyświetlany!"),
                               formdoc::fe_UserTextError1, u"");
                else if (cmp < 0)
                    d->Err.Add(replaceAll(u16("Ta wersja programu nie zna wersji \"%s\" formatu "
                                              "danych załączonego pliku pomocy. Tekst pomocy może "
                                              "być źle lub nie być wcale wyświetlany! Zalecane "
                                              "jest zaktualizowanie programu!"),
                                          u"%s", version),
                               formdoc::fe_UserTextError1, u"");
            }
            std::vector<TFormulData*> owners;
            bool all = true;
            for (const std::u16string& symbol : formdoc::ParseCommaText(item(u"S"))) {
                if (symbol.empty())
                    continue;
                TFormulData* d = documentOfSymbol(symbol);
                if (!d) {
                    all = false;
                    break;
                }
                owners.push_back(d);
            }
            if (all && !owners.empty()) {
                const std::u16string date = item(u"D");
                const std::u16string name = item(u"N");
                for (TFormulData* d : owners) {
                    if (!isDate(date))
                        d->Err.Add(u16("Nagłówek wersji pliku pomocy jest uszkodzony! Tekst "
                                       "pomocy może być źle lub nie być wcale wyświetlany!"),
                                   formdoc::fe_UserTextError2, u"");
                    d->SetClipboard(u"HelpDate", formdoc::TextVar(date));
                    d->SetClipboard(u"HelpId", formdoc::TextVar(id));
                    TMemFileStream s;
                    s.Data.assign(payload.begin(), payload.end());
                    AddMemFile(name, &s);
                    d->AddAssociateFileName(name);
                }
            } else if (!secondPass) {
                held.push_back({id, stream, damaged});
            }
        }
    };

    // Pass 1, then the help blocks held back for documents that came later.
    if (unpacked) {
        for (const TProjectBlock& b : *unpacked)
            handleBlock(b.Id, b.Bytes, false, false);
    } else {
        TProjectBlocks sound; // kept when every block of a resource reads without fault
        bool keep = fromResource;
        container->First();
        while (!container->Eof()) {
            std::string stream;
            std::u16string id;
            bool damaged = false;
            try {
                id = container->LoadBlock(stream);
                damaged = container->Err() == w7qDamagedData;
            } catch (const EW7QError& e) {
                keep = false;
                unreadable = e.Reason;
                handleBlock(u"", std::string(), true, false);
                break;
            }
            keep = keep && !damaged;
            if (keep)
                sound.push_back({id, stream});
            handleBlock(id, stream, damaged, false);
        }
        if (keep)
            KeepProjectBlocks(resource, std::move(sound));
    }
    for (const HeldBlock& b : held)
        handleBlock(b.id, b.stream, b.damaged, true);
    // Without its layout no document is made: the file is named with what is wrong with it,
    // where it used to fail without a word.
    if (!layoutFound)
        reportDamagedProject(
            fileName, !unreadable.empty() ? unreadable : u16("brak opisu formularza (bloku .DIG)"));

    if (target)
        finishLoadedDocument(target, alias, userInterface);
    else
        for (TFormulData* d : built)
            finishLoadedDocument(d, alias, userInterface);

    // Every document with an alias gets its calculator.
    calc::TFormulCalcManager& manager = FWindow.CalcManager();
    TFormulDataList& list = FWindow.Documents();
    for (int32_t i = 0; i < list.Count(); ++i) {
        TFormulData* d = list.FormulData(i);
        if (d->AliasSymbol().empty())
            continue;
        if (auto* c = manager.CreateFormulCalc(d, true))
            c->SetAliasSymbol(d->AliasSymbol());
    }
    if (calculate) {
        manager.BeginCalc();
        auto end = ScopeGuard([&manager] { manager.EndCalc(); });
        std::vector<calc::TCustomFormulCalc*> calcs;
        for (TFormulData* d : built)
            if (auto* c = manager.FormulCalcByData(d))
                calcs.push_back(c);
        if (!calcs.empty())
            manager.CalcAll(nullptr, false, FWindow.CalcAllErrors(), &calcs, true, false);
    }
    for (TFormulData* d : built)
        d->SetChanged(false);
    if (userInterface)
        FWindow.FocusCurrentView();
    FWindow.UpdateCaptions();
    return result;
}

void TFormulWindowData::finishLoadedDocument(TFormulData* d, std::u16string_view alias,
                                             bool userInterface) {
    d->SetChanged(false);
    if (userInterface) {
        FWindow.RefreshControls();
        if (settingInt(u"BeginDocScaleId") == 3) {
            const std::u16string key = u"LDS_" + d->ProjectSymbol();
            const int32_t stored = settingInt(key);
            if (stored != 0)
                FWindow.SetViewScale(d, stored);
            else
                GetApliParams().SetParam(key,
                                         numberText(static_cast<long long>(FWindow.ViewScale(d))));
        }
        std::u16string font = settingText(u"FontNameDoc");
        d->FontNameDoc = font.empty() ? u"Arial" : font;
        d->FontStyleDoc = settingInt(u"FontStyleDoc");
        d->UpperCaseDoc = settingBool(u"UpperCaseDef");
        const auto params = GetApliParams().GetValues(u"DocParams", d->ProjectSymbol());
        if (params) {
            const TStrings items = formdoc::ParseCommaText(*params);
            bool found = false;
            const std::u16string uc = app::DataTextValue(items, u"UC", &found);
            if (settingBool(u"UpperCaseDoc") && found)
                d->UpperCaseDoc = uc == u"1";
            if (settingBool(u"FontDoc")) {
                const std::u16string fn = app::DataTextValue(items, u"FN", &found);
                if (found)
                    d->FontNameDoc = fn;
                const std::u16string fsText = app::DataTextValue(items, u"FS", &found);
                if (found)
                    d->FontStyleDoc = leadingNumber(fsText);
            }
        }
    }
    d->SetActive(true);
    if (!alias.empty())
        d->SetAliasSymbol(alias);
    if (OnBeforeCreateFormulCalc)
        OnBeforeCreateFormulCalc(d);
    FWindow.CalcManager().CreateFormulCalc(d, true);
    FWindow.UpdateErrorPanel();
}

// ---------------------------------------------------------------------------------------------
// Data file: writing

void TFormulWindowData::writeDocumentLines(TFormulData* d, bool first,
                                           const std::vector<TFormulData*>& docs, TStrings& out,
                                           bool withNull, bool sysValues, bool extSymbols) {
    if (first) {
        out.emplace_back(u"[FileInfo]");
        std::vector<std::u16string> symbols;
        for (TFormulData* x : docs)
            symbols.push_back(x->ProjectSymbol());
        out.push_back(u"UseSymbols=" + formdoc::MakeCommaText(symbols));
    }
    out.emplace_back(u"[Files]");
    out.push_back(u"ProjectSymbol=" + d->ProjectSymbol());
    const std::u16string project = formdoc::VarToText(d->GetClipboard(u"ProjectFileName"));
    out.push_back(project.empty() ? std::u16string() : u"ProjectFileName=" + project);
    out.push_back(u"DedicationId=" + std::u16string(kDedicationId));
    out.push_back(u"DedicationName=" + GetVersionLaterText());
    d->DataSave(&out, withNull, sysValues, extSymbols, true);
}

void TFormulWindowData::storeDocParams(TFormulData* d) {
    // Kept with the user's settings: the machine-wide store is not writable by a user.
    try {
        const std::vector<std::u16string> items{d->UpperCaseDoc ? u"UC=1" : u"UC=0",
                                                u"FN=" + d->FontNameDoc,
                                                u"FS=" + numberText(d->FontStyleDoc)};
        GetApliParams().SetValues(u"DocParams", d->ProjectSymbol(), formdoc::MakeCommaText(items));
    } catch (...) {
    }
}

bool TFormulWindowData::SaveData(TStrings* dest, bool withNull, bool sysValues, bool extSymbols,
                                 bool noClearModify) {
    if (FSaveDataTime)
        return false;
    FSaveDataTime = true;
    auto guard = ScopeGuard([this] { FSaveDataTime = false; });

    bool result = false;
    if (dest) {
        const std::vector<TFormulData*> docs = FWindow.DocumentsInSaveOrder();
        for (size_t i = 0; i < docs.size(); ++i) {
            dest->emplace_back(u"[BEGINDATA]");
            writeDocumentLines(docs[i], i == 0, docs, *dest, withNull, sysValues, extSymbols);
            dest->emplace_back(u"[ENDDATA]");
        }
        result = true;
    } else {
        bool handled = false, save = true;
        if (OnSaveForm)
            OnSaveForm(handled, save);
        if (!save)
            return false;
        if (DataFileName().empty()) {
            if (!handled) {
                FSaveDataTime = false;
                SaveForm();
                FSaveDataTime = true;
            }
            if (DataFileName().empty())
                return false;
        }
        result = saveToFile(DataFileName(), withNull, sysValues, extSymbols);
    }
    if (result && !noClearModify) {
        // What a save question gave up is saved now.
        FUnsavedAnswer.reset();
        FModified = false;
        for (TFormulData* d : FWindow.DocumentsInSaveOrder())
            d->SetChanged(false);
        FWindow.DataSaved();
    }
    if (result) {
        FWindow.MenuUpdate();
        // What follows a save to a file (the recent files, the catalogue, the last folder) does
        // not follow the set written into lines: a set without a file would be listed as "".
        if (OnAfterSave && !dest)
            OnAfterSave();
    }
    if (!FileNameToDeleteAfterSave.empty()) {
        if (result && fileExists(FileNameToDeleteAfterSave)) {
            std::error_code ec;
            fs::remove(fs::path(path8(FileNameToDeleteAfterSave)), ec);
        }
        FileNameToDeleteAfterSave.clear();
    }
    return result;
}

bool TFormulWindowData::saveToFile(const std::u16string& fileName, bool withNull, bool sysValues,
                                   bool extSymbols) {
    FWindow.BeginBusy();
    auto end = ScopeGuard([this] { FWindow.EndBusy(); });
    const std::string path = path8(fileName);
    // A protected file is refused before anything, the backup included, is touched.
    if (isReadOnlyFile(path)) {
        uiServices().message(kCaption,
                             u16("Plik istniejący na dysku jest zabezpieczony przed zapisem lub "
                                 "używany przez inną aplikację.\nUsuń zabezpieczenie i ponów "
                                 "zapis lub zapisz dane do pliku o innej nazwie."),
                             UiServices::Icon::Error);
        return false;
    }
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    // On a first start not even the documents folder's parent may exist yet.
    if (!folder.empty() && !fs::exists(folder, ec))
        fs::create_directories(folder, ec);
    if (BackupD7Q && fileExists(fileName)) {
        std::u16string backup = fileName;
        const size_t dot = backup.find_last_of(u'.');
        const size_t slash = backup.find_last_of(u'/');
        if (dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash))
            backup.resize(dot);
        backup += kDataBackupExt;
        std::string old;
        if (readWholeFile(path, old))
            writeFileAtomically(path8(backup), old);
    }
    TW7QFile file(fileName, true);
    if (file.FileReadOnly()) {
        file.NoSave = true;
        uiServices().message(kCaption,
                             u16("Plik istniejący na dysku jest zabezpieczony przed zapisem lub "
                                 "używany przez inną aplikację.\nUsuń zabezpieczenie i ponów "
                                 "zapis lub zapisz dane do pliku o innej nazwie."),
                             UiServices::Icon::Error);
        return false;
    }
    const bool compress = !NoZip;
    auto discard = ScopeGuard([&file] {
        file.Clear();
        file.NoSave = true;
    });
    file.Clear();
    if (OnGetExtraDataBlock) {
        for (int32_t index = 0;; ++index) {
            std::string stream;
            std::u16string name;
            if (!OnGetExtraDataBlock(index, stream, name))
                break;
            std::u16string id = numberText(index);
            while (id.size() < 3)
                id.insert(id.begin(), u'0');
            file.AddBlock(&stream, compress, u"", true, u"#" + id + u"_" + name);
        }
    }
    const std::vector<TFormulData*> docs = FWindow.DocumentsInSaveOrder();
    for (size_t i = 0; i < docs.size(); ++i) {
        TStrings lines;
        writeDocumentLines(docs[i], i == 0, docs, lines, withNull, sysValues, extSymbols);
        file.AddBlock(lines, compress, u"", false);
        storeDocParams(docs[i]);
    }
    file.Save();
    discard.Dismiss();
    return true;
}

int32_t TFormulWindowData::SaveQuery() {
    if (NoSave)
        return 7;
    int32_t answer = 7;
    if (Modified()) {
        int32_t result = 0;
        if (OnBeforeSaveData)
            OnBeforeSaveData(false, result);
        if (result == 1)
            return 7;
        const std::u16string caption = u16("UWAGA! Zamykanie dokumentów!");
        const std::u16string text = u16("Czy zapisać zmienione dane w formularzach?");
        if (AskYesNoCancel) {
            answer = AskYesNoCancel(caption, text);
        } else {
            // "Tak" saves, "Nie" closes without saving, "Anuluj" keeps the documents open.
            switch (uiServices().questionYesNoCancel(caption, text)) {
            case UiServices::Answer::Yes:
                answer = 6;
                break;
            case UiServices::Answer::No:
                answer = 7;
                break;
            case UiServices::Answer::Cancel:
                answer = 2;
                break;
            }
        }
        if (answer == 6 && !SaveDataOrTell())
            answer = 2;
        // Given up, unless the set stays open after all (TUnsavedKept, a load refused).
        if (answer == 7) {
            TUnsavedAnswer given{FModified, {}, FSetGeneration};
            TFormulDataList& list = FWindow.Documents();
            for (int32_t i = 0; i < list.Count(); ++i)
                if (list.FormulData(i)->Changed())
                    given.changed.push_back(list.FormulData(i));
            FUnsavedAnswer = std::move(given);
        }
    }
    if (answer == 2)
        return 2;
    SetModified(false);
    return answer;
}

void TFormulWindowData::restoreUnsavedAnswer() noexcept {
    if (!FUnsavedAnswer)
        return;
    const TUnsavedAnswer given = std::move(*FUnsavedAnswer);
    FUnsavedAnswer.reset();
    if (given.generation != FSetGeneration)
        return;
    FModified = FModified || given.modified;
    TFormulDataList& list = FWindow.Documents();
    for (TFormulData* d : given.changed)
        if (list.IndexOf(d) >= 0)
            d->SetChanged(true);
}

TUnsavedKept::TUnsavedKept(TFormulWindowData* data) : FData(data) {
    if (FData && FData->FUnsavedKeptDepth++ == 0)
        FData->FUnsavedAnswer.reset();
}

TUnsavedKept::~TUnsavedKept() {
    if (FData && --FData->FUnsavedKeptDepth == 0)
        FData->restoreUnsavedAnswer();
}

bool TFormulWindowData::SaveDataOrTell(bool noClearModify) {
    const std::u16string previous = DataFileName();
    std::u16string why;
    try {
        return SaveData(nullptr, false, false, false, noClearModify);
    } catch (const PolishError& e) {
        why = e.text();
    } catch (const std::exception& e) {
        why = utf8ToUtf16(e.what());
    }
    // The documents stay open and modified: nothing typed is lost.
    std::u16string text = u16("Nie udało się zapisać danych do pliku:\n") + DataFileName();
    if (!why.empty())
        text += u"\n\n" + why;
    uiServices().message(kCaption, text, UiServices::Icon::Error);
    SetDataFileName(previous);
    return false;
}

bool TFormulWindowData::CloseQuery(bool readOnly) {
    if (readOnly)
        return true;
    const int32_t answer = SaveQuery();
    return answer == 6 || answer == 7;
}

bool TFormulWindowData::SaveForm() {
    std::u16string name = DataFileName();
    if (name.empty())
        name = DefaultDataFileName;
    if (!FWindow.ChooseDataFileToSave(name) || name.empty())
        return false;
    if (upper(name).ends_with(u".ZRDEF")) {
        const std::u16string q =
            replaceAll(u16("Czy na pewno chcesz zastąpić plik %s zawierający wzór formularza?"),
                       u"%s", fileNameOnly(name));
        if (!AskYesNo(kCaption, q, UiServices::Answer::No))
            return false;
    }
    SetDataFileName(name);
    GetApliParams().AddHistory(name);
    return SaveDataOrTell();
}

// ---------------------------------------------------------------------------------------------
// Data file: reading

bool TFormulWindowData::readDataFile(std::u16string_view fileName, std::vector<HostBlock>& hosts,
                                     std::vector<Block>& blocks, bool& isProject, bool& hasLines,
                                     BlockTally& tally, std::u16string& damage) {
    isProject = false;
    hasLines = false;
    tally = BlockTally{};
    damage.clear();
    // A container damaged at its end or in its heading is told with what is wrong; a file that
    // is no container at all keeps the message of a file of an unknown format.
    const auto damagedContainer = [&](const EW7QError& e) {
        damage = u16("Plik ") + std::u16string(fileName) +
                 (e.Code == w7qNewerVersion ? u16(" został zapisany nowszą wersją programu: ")
                                            : u16(" jest uszkodzony: ")) +
                 e.Reason + u16("; dane nie zostały wczytane.");
        return false;
    };
    std::unique_ptr<TW7QFile> file;
    try {
        file = std::make_unique<TW7QFile>(std::u16string(fileName), false);
    } catch (const EW7QError& e) {
        if (e.AtFileEnd || e.Code == w7qBadFileHeader || e.Code == w7qNewerVersion)
            return damagedContainer(e);
        return false;
    } catch (const PolishError&) {
        return false;
    }
    TStrings first;
    bool firstDamaged = false;
    try {
        file->First();
        while (!file->Eof()) {
            std::string stream;
            const std::u16string id = file->LoadBlock(stream);
            HostBlock h;
            if (parseHostBlockId(id, h.index, h.name)) {
                h.stream = std::move(stream);
                hosts.push_back(std::move(h));
                continue;
            }
            firstDamaged = file->Err() == w7qDamagedData;
            first = bytesToLines(stream, file->InfoBlock().IsUTF8);
            break;
        }
    } catch (const EW7QError& e) {
        if (e.AtFileEnd)
            return damagedContainer(e);
        // Bytes that are no block at all keep the message of a file of an unknown format.
        if (e.Code != w7qDamagedData)
            return false;
        damage = u16("Plik ") + std::u16string(fileName) + u16(" jest uszkodzony: blok ") +
                 numberText(static_cast<long long>(hosts.size() + 1)) +
                 u16(" nie daje się odczytać (") + e.Reason + u16("); dane nie zostały wczytane.");
        return false;
    } catch (const PolishError&) {
        return false;
    }
    hasLines = !first.empty();
    if (!hasKey(first, u"ProjectSymbol")) {
        isProject = !first.empty() && first[0].starts_with(u".INF_V");
        return false;
    }
    blocks.push_back({std::move(first), firstDamaged, {}});
    bool toTheEnd = true;
    try {
        while (!file->Eof()) {
            if (!blocks.back().lines.empty() && blocks.back().lines[0] == u"[D7Q]") {
                toTheEnd = false;
                break;
            }
            TStrings lines;
            file->LoadBlock(lines);
            blocks.push_back({std::move(lines), file->Err() == w7qDamagedData, {}});
        }
    } catch (const EW7QError& e) {
        if (e.AtFileEnd)
            return damagedContainer(e);
        // A packed block that fails its check cannot be read at all: it is kept as damaged,
        // with the reason, and nothing after it is read.
        blocks.push_back({{}, true, e.Reason.empty() ? std::u16string(u"?") : e.Reason});
        toTheEnd = false;
    }
    // The trailer counts every block written; a block cut out of the file, or a trailer that
    // says more, is found only here.
    if (toTheEnd)
        tally = {file->BlockCount(), static_cast<int32_t>(hosts.size() + blocks.size())};
    return true;
}

std::u16string TFormulWindowData::findProjectFile(std::u16string_view projectFileName,
                                                  std::u16string_view symbol, bool& cancelled,
                                                  bool& resource) {
    cancelled = false;
    resource = false;
    // A name taken from data is looked up by its file name alone, in the data's folder and the
    // program's, never where a path in it points; only a form project is opened by it. Without
    // such a file the symbol's own project is looked up the same way.
    std::vector<std::u16string> names;
    const std::u16string given = fileNameOnly(projectFileName);
    if (upper(given).ends_with(u".ZRDEF") && given.size() > 6)
        names.push_back(given);
    if (!symbol.empty()) {
        const std::u16string own = std::u16string(symbol) + u".ZrDEF";
        if (names.empty() || upper(names.front()) != upper(own))
            names.push_back(own);
    }
    std::vector<std::u16string> folders;
    if (!FDataFolder.empty())
        folders.push_back(FDataFolder);
    folders.push_back(utf8ToUtf16(GetProgramDir()));
    for (const std::u16string& name : names) {
        for (const std::u16string& folder : folders)
            if (fileExists(folder + name))
                return folder + name;
        if (ProjectResourceExists(name)) {
            resource = true;
            return name;
        }
    }
    std::u16string chosen = names.empty() ? given : names.front();
    const std::u16string title = replaceAll(u16("Wybierz plik z definicją dokumentu o symbolu %s."),
                                            u"%s", ShortenedForMessage(symbol));
    if (!FWindow.ChooseProjectFile(title, chosen) || chosen.empty()) {
        cancelled = true;
        return {};
    }
    return chosen;
}

int32_t TFormulWindowData::LoadDocumentBlock(TFormulData*& document, const TStrings& lines,
                                             std::u16string_view fileName, bool userInterface) {
    FBlockProblem = TBlockProblem::None;
    // File names keep their case: the file system tells letters apart. Symbols do not.
    const std::u16string projectFileName = app::DataTextValue(lines, u"ProjectFileName");
    const std::u16string symbol = upper(app::DataTextValue(lines, u"ProjectSymbol"));
    auto readData = [&]() {
        FWindow.CalcManager().CreateFormulCalc(document, true);
        const int32_t n = document->DataLoad(&lines, true, false, false);
        if (auto* c = FWindow.CalcManager().FormulCalcByData(document))
            c->SetAliasSymbol(document->AliasSymbol());
        return n;
    };
    if (!document->IsEmpty() && sameTextPl(document->ProjectSymbol(), symbol)) {
        const int32_t n = readData();
        document->SetClipboard(u"DataFileName", formdoc::TextVar(fileName));
        document->SetChanged(false);
        document->SetActive(true);
        FWindow.MenuUpdate();
        return n;
    }
    document->SetActive(false);
    bool cancelled = false, resource = false;
    const std::u16string project = findProjectFile(projectFileName, symbol, cancelled, resource);
    if (cancelled) {
        FBlockProblem = TBlockProblem::NoProject;
        return 0;
    }
    if (TFormulData* kept = resource ? FWindow.KeptDocument(project, document) : nullptr) {
        document = kept;
        SetDataFileName(u"");
    } else {
        FProjectFromResource = resource;
        auto reset = ScopeGuard([this] { FProjectFromResource = false; });
        LoadProject(u"", project, document, false, false, userInterface);
        if (resource && !FProjectDamaged && !document->IsEmpty())
            FWindow.DocumentBuilt(project, document);
    }
    if (document->IsEmpty()) {
        FBlockProblem = FProjectDamaged ? TBlockProblem::DamagedProject : TBlockProblem::NoProject;
        return 0;
    }
    // The symbol decides the form: a project of another form never takes the data.
    if (!symbol.empty() && !sameTextPl(document->ProjectSymbol(), symbol)) {
        uiServices().message(
            kCaption,
            u16("Symbol wzoru formularza i symbol danych nie zgadzają się! Plik ") +
                fileNameOnly(project) + u16(" zawiera formularz ") + document->ProjectSymbol() +
                u16(", dane są formularza ") + ShortenedForMessage(symbol) +
                u16("; dokument nie został wczytany."),
            UiServices::Icon::Error);
        FBlockProblem = TBlockProblem::OtherForm;
        return 0;
    }
    const int32_t n = readData();
    FWindow.UpdateFieldsValue();
    document->SetChanged(false);
    return n;
}

std::u16string OutOfMemoryMessage(std::u16string_view fileName) {
    if (fileName.empty())
        return u16("Za mało pamięci, aby wczytać dane; dane nie zostały wczytane.");
    return u16("Za mało pamięci, aby wczytać dane z pliku ") + std::u16string(fileName) +
           u16("; dane nie zostały wczytane.");
}

bool TFormulWindowData::LoadData(std::u16string_view fileName, bool add, const TStrings* source,
                                 bool commaStrings, bool userInterface, bool calculate,
                                 bool formatMode) {
    // All or nothing: the set open in the window goes aside while the new one is read, loaded,
    // calculated and checked, and comes back as it was when any of that refuses the input or
    // runs out of memory; only a load that is kept lets it go.
    const std::u16string setFileBefore = DataFileName();
    const bool modifiedBefore = FModified;
    FLoadCreated.clear();
    FLoadRead.clear();
    FLoadReplaced = false;
    FRoundedToTell.clear();
    // The input as given, for the window's checks of what it loaded; given back as it was.
    const std::u16string fileBefore = std::exchange(FLoadingFile, std::u16string(fileName));
    const TStrings* const sourceBefore = std::exchange(FLoadingSource, source);
    auto loading = ScopeGuard([&] {
        FLoadingFile = fileBefore;
        FLoadingSource = sourceBefore;
    });
    FSetAside = false;
    FLoadBegan = false;
    // The boxes the load tells are held until the window shows the set it keeps, whatever the
    // load's end: with the captions its documents keep (not the names they have half-way), or
    // the set given back.
    THeldMessages held;
    FWindow.BeginLoad();
    bool ended = false;
    const auto showHeld = [&] {
        // Memory running out here leaves the captions to the window's refresh that follows
        // (RefreshControls), and the boxes are still shown.
        try {
            if (!std::exchange(ended, true))
                FWindow.EndLoad();
        } catch (const std::bad_alloc&) {
        }
        held.Release();
    };
    try {
        bool loaded =
            loadData(fileName, add, source, commaStrings, userInterface, calculate, formatMode);
        if (loaded && FLoadReplaced) {
            const std::u16string refusal = FWindow.CheckLoaded();
            if (!refusal.empty()) {
                uiServices().message(kCaption, refusal, UiServices::Icon::Error);
                FLastLoadProblem = TLoadProblem::RefusedData;
                loaded = false;
            }
        }
        if (const std::vector<TFormulData*> rounded = std::exchange(FRoundedToTell, {}); loaded)
            tellRoundedValues(rounded);
        if (loaded && OnAfterLoadData)
            OnAfterLoadData();
        // The load is done: what it read is checked against what the documents hold.
        if (loaded && (userInterface || calculate)) {
            if (userInterface)
                listReadWarnings(FLoadRead, IsStrangerFieldWarned);
            tellReadDifferences(FLoadRead, FWindow.CalcManager());
            FWindow.UpdateErrorPanel();
        }
        if (loaded) {
            keepLoad();
            // A load that did not calculate is checked again once its first calculation is
            // done; a set that replaced the open one takes the place of theirs.
            if (!add) {
                FAwaitingCalculation.clear();
                FValuesAtLoad.clear();
            }
            if (userInterface && !calculate) {
                FAwaitingCalculation.insert(FAwaitingCalculation.end(), FLoadRead.begin(),
                                            FLoadRead.end());
                for (TFormulData* d : FLoadRead)
                    FValuesAtLoad[d] = fieldValuesOf(*d);
            }
        } else
            undoLoad(fileName, setFileBefore, modifiedBefore, false);
        if (FLoadBegan) {
            FWindow.MenuUpdate();
            FWindow.RefreshControls();
        }
        showHeld();
        return loaded;
    } catch (const std::bad_alloc&) {
    } catch (...) {
        undoLoad(fileName, setFileBefore, modifiedBefore, true);
        showHeld();
        throw;
    }
    // Memory ran out: what the load made goes, which gives the memory back for the rest.
    undoLoad(fileName, setFileBefore, modifiedBefore, true);
    showHeld();
    uiServices().message(kCaption, OutOfMemoryMessage(fileName), UiServices::Icon::Error);
    FLastLoadProblem = TLoadProblem::OutOfMemory;
    return false;
}

void TFormulWindowData::CalculationBegins() {
    if (FCalculationDepth++ > 0 || FAwaitingCalculation.empty())
        return;
    // The documents of the load still open: a set closed or replaced since is not checked.
    std::set<TFormulData*> open;
    const TFormulDataList& list = FWindow.Documents();
    for (int32_t i = 0; i < list.Count(); ++i)
        open.insert(list.FormulData(i));
    std::erase_if(FAwaitingCalculation, [&open](TFormulData* d) { return !open.count(d); });
    // What differs before the calculation is what the person changed since the load (a misread
    // line was said at the load itself): the person's, and so are the figures computed from it,
    // whether the change was to a field a line read or to any other (a position the set left
    // empty, a sub-field typed in its panel).
    const std::vector<formdoc::TReadDifference> changed =
        calc::CheckReadDocuments(FAwaitingCalculation, FWindow.CalcManager());
    for (const formdoc::TReadDifference& r : changed)
        takeAsSaid(r);
    bool touched = !changed.empty();
    for (TFormulData* d : FAwaitingCalculation)
        if (!touched) {
            const auto at = FValuesAtLoad.find(d);
            touched = at == FValuesAtLoad.end() || at->second != fieldValuesOf(*d);
        }
    if (touched)
        takeComputedAsSaid(FAwaitingCalculation);
}

void TFormulWindowData::CalculationEnded(bool completed) {
    if (FCalculationDepth > 0)
        --FCalculationDepth;
    // A calculation that threw leaves the check to the next one.
    if (FCalculationDepth > 0 || !completed || FAwaitingCalculation.empty())
        return;
    const std::vector<TFormulData*> calculated = std::exchange(FAwaitingCalculation, {});
    FValuesAtLoad.clear();
    tellReadDifferences(calculated, FWindow.CalcManager(), false);
    FWindow.UpdateErrorPanel();
}

void TFormulWindowData::keepLoad() {
    if (FSetAside) {
        FSetAside = false;
        FWindow.DropDocumentsAside();
    }
    if (FLoadReplaced) {
        ++FSetGeneration;
        FUnsavedAnswer.reset();
    }
}

void TFormulWindowData::undoLoad(std::u16string_view fileName, const std::u16string& setFileBefore,
                                 bool modifiedBefore, bool dropMade) {
    if (FSetAside) {
        // The load's documents go and the set put aside comes back, its file name with it.
        FSetAside = false;
        FLoadCreated.clear();
        FWindow.GiveDocumentsBack();
        FModified = modifiedBefore;
        restoreUnsavedAnswer();
        return;
    }
    if (dropMade) {
        std::vector<TFormulData*> made;
        made.swap(FLoadCreated);
        TFormulDataList& list = FWindow.Documents();
        for (TFormulData* d : made)
            for (int32_t i = 0; i < list.Count(); ++i)
                if (list.FormulData(i) == d) {
                    FWindow.RemoveFormul(d, false);
                    break;
                }
    }
    // A refused load leaves the window no file it does not hold: once the open set has gone
    // the window is named after no file, or the next save would write what is left over the
    // refused file (or the set it replaced); a set kept open keeps its own file.
    if (FLoadReplaced)
        SetDataFileName(u"");
    else if (dropMade ||
             (!fileName.empty() && DataFileName() == fileName && fileName != setFileBefore))
        SetDataFileName(setFileBefore);
    if (!FLoadReplaced)
        restoreUnsavedAnswer();
}

bool TFormulWindowData::loadData(std::u16string_view fileName, bool add, const TStrings* source,
                                 bool commaStrings, bool userInterface, bool calculate,
                                 bool formatMode) {
    FLastLoadProblem = TLoadProblem::None;
    if (!fileName.empty() && !source && !fileExists(fileName)) {
        const std::string path = path8(fileName);
        uiServices().message(kCaption,
                             PathTooLong(path)
                                 ? utf8ToUtf16(TooLongPathMessage(path))
                                 : replaceAll(u16("Nie znalazłem pliku: %s "), u"%s", fileName),
                             UiServices::Icon::Error);
        FLastLoadProblem = TLoadProblem::MissingFile;
        return false;
    }
    FWindow.BeginBusy();
    if (userInterface)
        FWindow.BeginPageBoxUpdate();
    FLoadBegan = true;
    // The handler and the window's refresh run once the load is kept or refused (LoadData),
    // where memory running out in them is told as well.
    auto end = ScopeGuard([this, userInterface] {
        if (userInterface)
            FWindow.EndPageBoxUpdate();
        FWindow.EndBusy();
    });

    const int32_t tabsBefore = FWindow.TabCount();
    const std::u16string setFileBefore = DataFileName();
    const bool hadDocuments = FWindow.Documents().Count() > 0;

    // Read and check everything first; the open documents stay until the input is good.
    std::vector<HostBlock> hosts;
    std::vector<Block> blocks;
    // Where each block starts, as messages name it: its first line in a text, its number in a
    // file.
    std::vector<std::u16string> places;
    // The number of each block's first line in a text (0 in a file).
    std::vector<int32_t> firstLines;
    {
        const std::u16string data =
            fileName.empty() ? FWindow.OpenDataDialogFileName() : std::u16string(fileName);
        FDataFolder = folderOf(data);
        if (FDataFolder.empty() && !data.empty())
            FDataFolder = u"./";
    }
    if (source) {
        // A NUL cuts a value where it stands, or hides what follows it: no data text holds one.
        for (size_t i = 0; i < source->size(); ++i)
            if ((*source)[i].find(u'\0') != std::u16string::npos) {
                uiServices().message(kCaption,
                                     u16("Tekst danych zawiera znaki binarne (wiersz ") +
                                         numberText(static_cast<long long>(i + 1)) +
                                         u16("); dane nie zostały wczytane."),
                                     UiServices::Icon::Error);
                FLastLoadProblem = TLoadProblem::RefusedData;
                return false;
            }
        int32_t lineNo = 0;
        // A line of data outside every document would be read by none.
        std::u16string outside;
        auto splitInto = [&](const TStrings& lines) {
            std::vector<app::TDataTextBlock> split = app::SplitDataTextBlocks(lines, lineNo + 1);
            for (size_t i = 0; i < split.size(); ++i) {
                app::TDataTextBlock& b = split[i];
                std::u16string heading;
                const int32_t at = app::FirstLineOutsideDocuments(
                    b.Lines, i > 0 && i + 1 == split.size() && !b.Ended, &heading);
                if (at >= 0 && outside.empty())
                    outside = formdoc::LineOutsideDocumentsText(b.Lines[size_t(at)],
                                                                int64_t(b.FirstLine) + at, heading);
                blocks.push_back({std::move(b.Lines), false, {}});
                places.push_back(
                    commaStrings ? u16("blok ") + numberText(static_cast<long long>(blocks.size()))
                                 : u16("wiersz ") + numberText(b.FirstLine));
                firstLines.push_back(b.FirstLine);
            }
            lineNo += static_cast<int32_t>(lines.size());
        };
        if (commaStrings)
            for (const auto& line : *source)
                splitInto(formdoc::ParseCommaText(line));
        else
            splitInto(*source);
        if (!outside.empty()) {
            uiServices().message(
                kCaption, u16("Błędne dane: ") + outside + u16(" Dane nie zostały wczytane."),
                UiServices::Icon::Error);
            FLastLoadProblem = TLoadProblem::RefusedData;
            return false;
        }
    } else {
        bool isProject = false, hasLines = false;
        BlockTally tally;
        std::u16string damage;
        if (!readDataFile(fileName, hosts, blocks, isProject, hasLines, tally, damage)) {
            if (!damage.empty()) {
                uiServices().message(kCaption, damage, UiServices::Icon::Error);
                FLastLoadProblem = TLoadProblem::RefusedData;
                return false;
            }
            if (isProject) {
                bool a = add;
                if (OnBeforeLoadData)
                    OnBeforeLoadData(a);
                // The project is added to nothing: the open documents are aside already.
                if (!a) {
                    FSetAside = FWindow.PutDocumentsAside();
                    FLoadReplaced = true;
                }
                return LoadProject(u"?", fileName, nullptr, FSetAside || a, false, userInterface) !=
                       nullptr;
            }
            uiServices().message(kCaption,
                                 replaceAll(u16("Plik %s jest używany przez inną aplikację, ma "
                                                "nieznany format lub jest uszkodzony"),
                                            u"%s", fileName),
                                 UiServices::Icon::Error);
            FLastLoadProblem = TLoadProblem::UnknownFormat;
            return false;
        }
        std::u16string dedicationId = app::DataTextValue(blocks.front().lines, u"DedicationId");
        if (!IsKnownDocFormat(dedicationId)) {
            std::u16string dedicationName =
                app::DataTextValue(blocks.front().lines, u"DedicationName");
            int32_t answer = 0;
            if (OnDedication)
                OnDedication(fileName, dedicationId, dedicationName, blocks.front().lines, answer);
            if (answer != 2) {
                if (answer == 0) {
                    std::u16string text;
                    if (dedicationId.empty()) {
                        text = u16("Dane z pliku ") + std::u16string(fileName) +
                               u16(" nie są przeznaczone dla programu \"") + GetVersionLaterText() +
                               u"\"!";
                    } else {
                        text = u16("Dane z pliku %0:s są przeznaczone dla programu \"%1:s\". "
                                   "\n\nAby otworzyć plik uruchom program \"%1:s\".");
                        text = replaceAll(text, u"%0:s", fileName);
                        const std::u16string named = ShortenedForMessage(dedicationName);
                        text = replaceAll(text, u"%1:s", named);
                        text = replaceAll(text, u"%1:s", named);
                    }
                    uiServices().message(kCaption, text, UiServices::Icon::Error);
                }
                FLastLoadProblem = TLoadProblem::ForeignDedication;
                return false;
            }
        }
        // Every block after the host blocks is a document: one that names no form is damage
        // (a packed block that failed its check, or bytes that are no data text), and a file
        // that drops it would be saved without it.
        for (size_t k = 0; k < blocks.size(); ++k) {
            places.push_back(u16("blok ") + numberText(static_cast<long long>(k + 1)));
            firstLines.push_back(0);
            if (!blocks[k].unreadable.empty()) {
                uiServices().message(kCaption,
                                     u16("Plik ") + std::u16string(fileName) +
                                         u16(" jest uszkodzony: blok ") + numberText(k + 1) +
                                         u16(" nie daje się odczytać (") + blocks[k].unreadable +
                                         u16("); dane nie zostały wczytane."),
                                     UiServices::Icon::Error);
                FLastLoadProblem = TLoadProblem::RefusedData;
                return false;
            }
            // A block whose checksum is right may still hold a NUL: its document would lose the
            // rest of the value (or a key) the NUL stands in.
            for (size_t i = 0; i < blocks[k].lines.size(); ++i)
                if (blocks[k].lines[i].find(u'\0') != std::u16string::npos) {
                    uiServices().message(kCaption,
                                         u16("Plik ") + std::u16string(fileName) +
                                             u16(" jest uszkodzony: blok ") + numberText(k + 1) +
                                             u16(" zawiera znaki binarne (wiersz ") +
                                             numberText(static_cast<long long>(i + 1)) +
                                             u16(" bloku); dane nie zostały wczytane."),
                                         UiServices::Icon::Error);
                    FLastLoadProblem = TLoadProblem::RefusedData;
                    return false;
                }
            // A field name beyond its limit is refused before the open documents go, as
            // the reading of the block would refuse it after.
            std::u16string name;
            if (const int32_t line = formdoc::FirstTooLongFieldName(blocks[k].lines, &name)) {
                std::u16string document = ShortenedForMessage(
                    upper(app::DataTextValue(blocks[k].lines, u"ProjectSymbol")));
                if (const std::u16string id = app::DataTextValue(blocks[k].lines, u"ID");
                    !id.empty())
                    document += u" (ID=" + ShortenedForMessage(id) + u")";
                uiServices().message(
                    kCaption,
                    u16("Błędne dane w pliku ") + std::u16string(fileName) + u16(": dokument ") +
                        document + u16(", blok ") + numberText(k + 1) + u16(", pole ") +
                        ShortenedForMessage(name) + u16(", wiersz ") + numberText(line) +
                        u16(" bloku: ") + formdoc::FieldNameTooLongText(name.size()),
                    UiServices::Icon::Error);
                FLastLoadProblem = TLoadProblem::RefusedData;
                return false;
            }
            if (!hasKey(blocks[k].lines, u"ProjectSymbol")) {
                uiServices().message(
                    kCaption,
                    u16("Plik ") + std::u16string(fileName) + u16(" jest uszkodzony: blok ") +
                        numberText(k + 1) +
                        u16(" nie jest dokumentem (brak wiersza \"ProjectSymbol=\"); dane nie "
                            "zostały wczytane."),
                    UiServices::Icon::Error);
                FLastLoadProblem = TLoadProblem::RefusedData;
                return false;
            }
        }
        if (tally.announced >= 0 && tally.announced != tally.read) {
            // A set without one of its documents would be calculated and saved as if whole.
            const std::u16string what =
                u16("Plik ") + std::u16string(fileName) +
                u16(" jest niekompletny: zakończenie pliku podaje liczbę bloków ") +
                numberText(static_cast<long long>(tally.announced)) +
                u16(", a odczytano bloków: ") + numberText(static_cast<long long>(tally.read));
            if (!userInterface) {
                uiServices().message(kCaption, what + u16("; dane nie zostały wczytane."),
                                     UiServices::Icon::Error);
                FLastLoadProblem = TLoadProblem::MissingBlocks;
                return false;
            }
            uiServices().message(kCaption,
                                 what + u16(". Wczytano tylko odczytane dokumenty; zapisanie "
                                            "zestawu usunie brakujące z pliku."),
                                 UiServices::Icon::Warning);
            FLastLoadProblem = TLoadProblem::MissingBlocks;
        }
    }

    bool a = add;
    if (OnBeforeLoadData)
        OnBeforeLoadData(a);
    add = a;
    if (!add) {
        FSetAside = FWindow.PutDocumentsAside();
        FLoadReplaced = true;
    }
    for (const HostBlock& h : hosts)
        if (OnSetExtraDataBlock)
            OnSetExtraDataBlock(h.index, h.stream, h.name);

    std::vector<TFormulData*> loaded;
    std::vector<std::u16string> loadedIds;
    std::vector<std::u16string> loadedPlaces;
    std::vector<int32_t> addedLines; // lines put before a damaged block's own
    std::vector<int32_t> loadedFirstLines;
    // The documents of a data file left out because the person chose no project for them.
    std::vector<std::u16string> leftOut;
    bool stopped = false;
    for (size_t k = 0; k < blocks.size(); ++k) {
        Block& b = blocks[k];
        const int32_t added = b.damaged ? 2 : 0;
        if (b.damaged)
            b.lines.insert(b.lines.begin(),
                           {u"[PARAM]", u"Err3=" + u16("W odczytanych danych dokumentu "
                                                       "stwierdzono uszkodzenia lub celowe "
                                                       "zmiany!")});
        TFormulData* d = FWindow.CreateNewFormul(userInterface);
        FLoadCreated.push_back(d);
        // The first document's tab is the one shown when the load ends (chosen below).
        FDrawingMayWait = k > 0;
        auto shown = ScopeGuard([this] { FDrawingMayWait = false; });
        int32_t n = 0;
        // No scope guard: taking the document away again can fail with an error of its own,
        // which is passed on in place of the reading's.
        try {
            n = LoadDocumentBlock(d, b.lines, fileName, userInterface);
        } catch (...) {
            FLoadCreated.pop_back();
            FWindow.RemoveFormul(d, false);
            throw;
        }
        if (n == 0) {
            FWindow.RemoveFormul(d, false);
            FLastLoadProblem = FBlockProblem == TBlockProblem::OtherForm ? TLoadProblem::RefusedData
                               : FBlockProblem == TBlockProblem::DamagedProject
                                   ? TLoadProblem::DamagedProject
                                   : TLoadProblem::MissingProject;
            const std::u16string symbol =
                ShortenedForMessage(upper(app::DataTextValue(b.lines, u"ProjectSymbol")));
            if (source && !commaStrings) {
                // The person who cancelled the choice learns that nothing was opened.
                if (FBlockProblem == TBlockProblem::NoProject && userInterface)
                    uiServices().message(kCaption,
                                         u16("Dokument ") + symbol + u" (" + places[k] +
                                             u16(") nie został wczytany: nie wybrano pliku z "
                                                 "definicją dokumentu; dane nie zostały "
                                                 "wczytane."),
                                         UiServices::Icon::Error);
                stopped = true;
                break;
            }
            if (!source) {
                // A project of another form, or none where nobody could be asked for it: the
                // file does not load. A person who cancelled the choice is told what is left
                // out, once the rest has loaded.
                if (FBlockProblem != TBlockProblem::NoProject || !userInterface) {
                    stopped = true;
                    break;
                }
                leftOut.push_back(symbol + u" (" + places[k]);
            }
            continue;
        }
        // A block of a set file (no line of a text) counts its lines in the block.
        d->TextFirstLine = source ? std::max(firstLines[k], 1) : -added;
        loaded.push_back(d);
        loadedIds.push_back(app::DataTextValue(b.lines, u"ID"));
        loadedPlaces.push_back(places[k]);
        loadedFirstLines.push_back(firstLines[k]);
        addedLines.push_back(added);
    }
    if (stopped && !source) {
        for (TFormulData* x : loaded)
            FWindow.RemoveFormul(x, false);
        loaded.clear();
    }
    if (!stopped && loaded.empty() && !leftOut.empty()) {
        // Nothing of the file would be open: the set stays as it was.
        uiServices().message(kCaption,
                             u16("Z pliku ") + std::u16string(fileName) +
                                 u16(" nie wczytano żadnego dokumentu: nie wybrano pliku z "
                                     "definicją dokumentu ") +
                                 leftOut.front() + u16(" pliku); dane nie zostały wczytane."),
                             UiServices::Icon::Error);
        return false;
    }
    for (const std::u16string& document : leftOut)
        uiServices().message(kCaption,
                             u16("Dokument ") + document + u16(" pliku ") +
                                 std::u16string(fileName) +
                                 u16(") nie został wczytany: nie wybrano pliku z definicją "
                                     "dokumentu. Zapisanie zestawu usunie go z pliku."),
                             UiServices::Icon::Warning);
    SetDataFileName(add && hadDocuments ? setFileBefore : std::u16string(fileName));

    // The tab of the first added document, or the first tab.
    if (FWindow.TabCount() > 0) {
        if (!add)
            FWindow.SelectTab(0);
        else if (!source && blocks.size() > 1)
            FWindow.SelectTab(std::min(tabsBefore, FWindow.TabCount() - 1));
    }
    if (stopped)
        return false;
    // A document whose reading stopped early (more fields its form does not have than a form's
    // data names) holds only part of its text: no road keeps it.
    for (size_t k = 0; k < loaded.size(); ++k)
        for (const auto& issue : loaded[k]->LoadIssues) {
            if (!issue.EndsReading)
                continue;
            std::u16string name = ShortenedForMessage(upper(loaded[k]->ProjectSymbol()));
            if (!loadedIds[k].empty())
                name += u" (ID=" + ShortenedForMessage(app::DataTextKeyUpper(loadedIds[k])) + u")";
            const std::u16string field = u16(", pole ") + ShortenedForMessage(issue.Symbol);
            if (source)
                return refuseLoaded(
                    loaded, u16("Błędne dane: dokument ") + name + field + u16(", wiersz ") +
                                numberText(int64_t(loadedFirstLines[k]) + issue.Line - 1) + u": " +
                                issue.TextFrom(loadedFirstLines[k]));
            return refuseLoaded(loaded, u16("Błędne dane w pliku ") + std::u16string(fileName) +
                                            u16(": dokument ") + name + u", " + loadedPlaces[k] +
                                            field + u16(", wiersz ") +
                                            numberText(issue.Line - addedLines[k]) +
                                            u16(" bloku: ") + issue.Text);
        }
    if (source && userInterface) {
        // A text a window loads (the clipboard's, a transfer's, an import's) is refused as a
        // data file is; the batch road names the lines of its own file.
        for (size_t k = 0; k < loaded.size(); ++k)
            for (const auto& issue : loaded[k]->LoadIssues) {
                if (!issue.Fatal || issue.ShownByField)
                    continue;
                std::u16string text = u16("Błędne dane: dokument ") +
                                      ShortenedForMessage(upper(loaded[k]->ProjectSymbol()));
                if (!loadedIds[k].empty())
                    text +=
                        u" (ID=" + ShortenedForMessage(app::DataTextKeyUpper(loadedIds[k])) + u")";
                if (!issue.Setting)
                    text += u16(", pole ") + ShortenedForMessage(issue.Symbol);
                return refuseLoaded(loaded,
                                    text + u16(", wiersz ") +
                                        numberText(int64_t(loadedFirstLines[k]) + issue.Line - 1) +
                                        u": " + issue.TextFrom(loadedFirstLines[k]));
            }
    }
    if (!source) {
        // A value its field cannot hold would be saved as something else: a data file is
        // refused as a data text is. A window shows a value its field keeps as written with
        // the field's error, for the person to mend; without one it would go as nothing.
        for (size_t k = 0; k < loaded.size(); ++k)
            for (const auto& issue : loaded[k]->LoadIssues) {
                if (!issue.Fatal || (issue.ShownByField && userInterface))
                    continue;
                std::u16string name = upper(loaded[k]->ProjectSymbol());
                if (!loadedIds[k].empty())
                    name += u" (ID=" + ShortenedForMessage(loadedIds[k]) + u")";
                return refuseLoaded(
                    loaded,
                    u16("Błędne dane w pliku ") + std::u16string(fileName) + u16(": dokument ") +
                        name + u", " + loadedPlaces[k] +
                        (issue.Setting ? u"" : u16(", pole ") + ShortenedForMessage(issue.Symbol)) +
                        u16(", wiersz ") + numberText(issue.Line - addedLines[k]) +
                        u16(" bloku: ") + issue.Text);
            }
    }
    return finishLoad(loaded, loadedIds, loadedPlaces, add, userInterface, calculate, formatMode);
}

bool TFormulWindowData::refuseLoaded(const std::vector<TFormulData*>& loaded,
                                     std::u16string_view text) {
    for (TFormulData* x : loaded)
        FWindow.RemoveFormul(x, false);
    uiServices().message(kCaption, text, UiServices::Icon::Error);
    FLastLoadProblem = TLoadProblem::RefusedData;
    return false;
}

bool TFormulWindowData::finishLoad(const std::vector<TFormulData*>& loaded,
                                   const std::vector<std::u16string>& ids,
                                   const std::vector<std::u16string>& places, bool add,
                                   bool userInterface, bool calculate, bool formatMode) {
    TFormulDataList& list = FWindow.Documents();
    // The reader gives a document whose ID is taken a new one, so the IDs as read decide.
    // The open documents' IDs are gathered once: a set of many annexes compared each of its
    // documents with every other.
    bool duplicate = false;
    {
        const std::set<const TFormulData*> fresh(loaded.begin(), loaded.end());
        std::set<std::u16string> open;
        for (int32_t i = 0; i < list.Count(); ++i)
            if (TFormulData* other = list.FormulData(i); !fresh.count(other))
                open.insert(upper(other->ID()));
        for (size_t k = 0; k < loaded.size() && !open.empty(); ++k)
            duplicate = duplicate || (!ids[k].empty() && open.count(upper(ids[k])) > 0);
    }
    {
        if (duplicate) {
            for (TFormulData* x : loaded)
                FWindow.RemoveFormul(x, false);
            uiServices().message(kCaption,
                                 u16("Dokumenty nie mogą zostać wczytane ponieważ "
                                     "niektóre z nich są już otwarte!"),
                                 UiServices::Icon::Warning);
            FLastLoadProblem = TLoadProblem::DuplicateDocuments;
            return false;
        }
    }
    // Nor may one load hold two documents of one ID: the second would live on under a made-up
    // one, with the annexes of the first joined to either.
    std::map<std::u16string, size_t> firstOfId;
    for (size_t k = 0; k < loaded.size(); ++k) {
        if (ids[k].empty())
            continue;
        const auto [at, fresh] = firstOfId.emplace(upper(ids[k]), k);
        const size_t j = at->second;
        if (!fresh)
            return refuseLoaded(
                loaded, u16("Dokumenty nie mogą zostać wczytane: dwa dokumenty mają ten sam "
                            "identyfikator ID=") +
                            ShortenedForMessage(ids[k]) + u" (" + places[j] + u16(" i ") +
                            places[k] +
                            u16("). Każdy zestaw musi mieć własne identyfikatory "
                                "dokumentów."));
    }
    // Annexes join the main documents their "MDID" lines name.
    for (TFormulData* d : loaded)
        for (int32_t k = 0; k < d->MainDataIDCount(); ++k) {
            TFormulData* main = list.DataByID(d->MainDataID(k));
            if (main && main != d && d->IndexOfMainData(main) < 0) {
                d->AddMainData(main);
                if (main->IndexOfSubData(d) < 0)
                    main->AddSubData(d);
            }
        }
    if (OnDocumentsLoaded)
        OnDocumentsLoaded(loaded);
    calc::TFormulCalcManager& manager = FWindow.CalcManager();
    for (int32_t i = 0; i < list.Count(); ++i) {
        TFormulData* d = list.FormulData(i);
        if (d->AliasSymbol().empty())
            continue;
        if (auto* c = manager.CreateFormulCalc(d, true))
            c->SetAliasSymbol(d->AliasSymbol());
    }
    if (calculate) {
        std::vector<calc::TCustomFormulCalc*> calcs;
        for (TFormulData* d : loaded) {
            d->ReduceLinkedData();
            if (auto* c = manager.FormulCalcByData(d))
                calcs.push_back(c);
        }
        if (!calcs.empty())
            manager.CalcAll(nullptr, false, FWindow.CalcAllErrors(), &calcs, true, formatMode);
    }
    FModified = add;
    FLoadRead = loaded;
    for (TFormulData* d : loaded)
        d->SetChanged(false);
    if (userInterface) {
        FWindow.FocusCurrentView();
        // Told once the load is checked and kept: the values as the window shows them.
        FRoundedToTell = loaded;
    }
    FWindow.UpdateErrorPanel();
    return true;
}

} // namespace vimo::docwindow
