#pragma once

// One filled-in form document: its layout, its fields and its own state.

#include "base/containers/VariantList.h"
#include "desktop/formdoc/model/Aliases.h"
#include "desktop/formdoc/model/DigLayout.h"
#include "desktop/formdoc/model/DocumentWindowSeams.h"
#include "desktop/formdoc/model/ErrorList.h"
#include "desktop/formdoc/model/FormulFieldList.h"
#include "desktop/formdoc/model/ReadLedger.h"
#include "desktop/formdoc/model/SourceElement.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vimo::formdoc {

class TFormulData;
class TFormulDataList;
class TMainDatas;

enum TProjectFileType : uint8_t {
    fft_Unknown,
    fft_INFO,
    fft_DIG,
    fft_DAF,
    fft_SCR,
    fft_HTA,
    fft_HTM
};

// The longest field name (symbol and sub-symbol, as a data line gives it) a data text may hold.
// The forms' own names have a few characters; a longer one is refused with its line, since every
// field's name is kept, indexed and written again.
inline constexpr size_t kFieldNameLimit = 255;
// Why a field name is refused: "nazwa pola ma N znaków, a może mieć najwyżej 255."
std::u16string FieldNameTooLongText(size_t length);
// Why a line of a set's text that stands outside every document (app::FirstLineOutsideDocuments)
// is refused: "wiersz 31 ("37=60000.00") stoi poza blokami dokumentów …"; number is the line's
// in the text, section the heading it stands under (empty for none).
std::u16string LineOutsideDocumentsText(std::u16string_view line, int64_t number,
                                        std::u16string_view section);
// The first field line of a document's data text (its lines as DataLoad reads them) whose name
// passes kFieldNameLimit: its 1-based number, with the name; 0 when there is none.
int32_t FirstTooLongFieldName(const std::vector<std::u16string>& lines, std::u16string* name);
// The most fields a document's data text may name that its form does not have (kept as
// undefined fields, sub-fields of the tables among them): real data of a form names a few
// hundred at most, and each costs some kilobytes, so a text past this is no data of the form
// and is refused where it passes, before it costs what 100 000 such names would (some 700 MB).
inline constexpr int32_t kUndefinedFieldLimit = 10000;
// Why a document is refused there.
std::u16string TooManyUndefinedFieldsText();

struct TRecTabsQueue {
    std::u16string Symbol;
    std::u16string SubSymbol;
};
using TTabsQueue = std::vector<TRecTabsQueue>;

// An observer of a document; the Sender of its events is the link itself.
class TDataLink {
public:
    std::function<void(TDataLink*)> OnDataActivate;
    std::function<void(TDataLink*)> OnDataDeactivate;
    std::function<void(TDataLink*)> OnDataChange;
};

// A sorted list of documents keyed by alias symbol, equal keys allowed.
class TKeyedDatas {
public:
    void Add(std::u16string key, TFormulData* data);
    bool Remove(TFormulData* data);
    int32_t IndexOf(const TFormulData* data) const;
    TFormulData* Find(std::u16string_view key) const;
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    TFormulData* Data(int32_t i) const { return FItems.at(static_cast<size_t>(i)).second; }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::pair<std::u16string, TFormulData*>> FItems;
};

// Parameters of one field registered by a form module: HIDE, NOEDIT, NOTAB, DATATYPE,
// DECIMAL, ROUND, DATEFORMAT, DATEFORMATVISIBLE.
struct TParamRec {
    std::u16string name;
    TVariant param;
};

class TParamsRec {
public:
    int32_t Count() const noexcept { return static_cast<int32_t>(FParams.size()); }
    const TParamRec& GetParam(int32_t i) const { return FParams.at(static_cast<size_t>(i)); }
    void SetParams(const std::vector<TParamRec>& params) { FParams = params; }

private:
    std::vector<TParamRec> FParams;
};

class TParamsFields {
public:
    void Add(std::u16string_view fieldSymbol, std::u16string_view fieldSubSymbol,
             const std::vector<TParamRec>& params);
    int32_t Count() const noexcept { return static_cast<int32_t>(RecList.size()); }
    const std::u16string& GetLongSymbol(int32_t i) const {
        return RecList.at(static_cast<size_t>(i)).first;
    }
    const TParamsRec* GetParams(int32_t i) const {
        return &RecList.at(static_cast<size_t>(i)).second;
    }
    const TParamsRec* GetParamsBySymbol(std::u16string_view fieldSymbol,
                                        std::u16string_view fieldSubSymbol) const;

private:
    std::vector<std::pair<std::u16string, TParamsRec>> RecList; // sorted, no case
};

class TDefFields {
public:
    void Add(std::u16string_view projectSymbol, std::u16string_view fieldSymbol,
             std::u16string_view fieldSubSymbol, const std::vector<TParamRec>& params);
    const TParamsFields* GetParams(std::u16string_view projectSymbol) const;
    void Clear() { ProjectList.clear(); }

private:
    std::vector<std::pair<std::u16string, std::unique_ptr<TParamsFields>>> ProjectList;
};

// The process-wide defaults that form modules register at start.
TDefFields& DefFields();

void ApplyFieldParams(TFormulField* field, const TParamsRec* params);

// Kinds of the sub-fields of a form module's sub-field table.
enum tTypPola : uint8_t {
    tp_tekst,
    tp_kwota,
    tp_procent,
    tp_numer,
    tp_data,
    tp_przelZalezne,
    tp_przelNiezalezne,
    tp_inny
};

struct TRTabPodpol {
    uint16_t p = 0;
    uint16_t pp = 0;
    const char16_t* nrTx = nullptr;
    const char16_t* o = nullptr;
    uint8_t param = 0;
    tTypPola typ = tp_tekst;
    uint8_t typParam = 0;
    const char16_t* bitsTx = nullptr;
    uint16_t nrPolaSource = 0;
    uint16_t zapas = 0;
};
using PRTabPodpol = const TRTabPodpol*;
using TDynTabPodpol = std::vector<TRTabPodpol>;

// Whether a row of a sub-field table is a group of boxes with a list of choices.
bool SubFieldHasBoxes(const TRTabPodpol& row) noexcept;
// The captions of a row's boxes from its comma text of choices, line break marks made breaks.
std::vector<std::u16string> SubFieldBoxCaptions(std::u16string_view choices);

class TFormulData {
public:
    TFormulData();
    ~TFormulData();
    TFormulData(const TFormulData&) = delete;
    TFormulData& operator=(const TFormulData&) = delete;

    // Identity.
    const std::u16string& ID() const noexcept { return FID; }
    void SetID(std::u16string_view id);
    const std::u16string& ProjectSymbol() const noexcept { return FProjectSymbol; }

    // What a document holds when its project was loaded into it, kept so that the document can
    // be emptied back to it and filled again instead of being built anew.
    struct TBuiltState;
    std::unique_ptr<TBuiltState> KeepBuiltState() const;
    // Back to the kept state: the fields made since go, the fields of the layout take their
    // kept members and keys, the links to other documents are dropped without telling them
    // (every document of the set is emptied or let go with this one). id is the new identity.
    void EmptyToBuiltState(const TBuiltState& state, std::u16string_view id);
    // The links to other documents dropped without telling them (every document linked to
    // this one is let go or kept with it), and the hooks of the calculator it had.
    void DropOutsideLinks();
    // Everything the document holds, as text (its ID left out).
    std::u16string DumpState();

    // Lifecycle and layout.
    void Clear();
    void Assign(const TFormulData* source);
    void ClearUsed() {}
    void LoadProject(const TStrings& s, TProjectFileType type, int32_t defPageNum);
    void AddStrings(const TStrings& s, TProjectFileType type, int32_t defPageNum);
    // LoadProject of a layout read before: its elements move into the document.
    void LoadProjectElements(TSourceElementList& elements);
    void AddFromFile(const std::string& fileName, int32_t defPageNum);
    bool IsEmpty() const { return FElementList.Count() == 0; }
    int32_t PageCount() const { return FElementList.PageCount(); }
    // The layout's elements in drawing order, its drawing read first where it waits (below):
    // every road that draws, prints, exports or looks through the layout finds it whole.
    TSourceElementList& ElementList();
    // The drawing of a layout loaded for its fields only (LoadProjectElements of a reading
    // FieldsOnly), read when the elements are first asked for: a document whose page is not
    // shown at its loading. read adds a whole reading of the same layout to the list it gets.
    // A new layout drops it.
    void SetDrawingReader(std::function<void(TSourceElementList&)> read);
    bool DrawingWaits() const noexcept { return static_cast<bool>(FDrawingReader); }
    std::u16string Pages() const;

    // Fields.
    TFormulField* GetField_(std::u16string_view symbol, std::u16string_view subSymbol) const;
    TFormulField* GetField(std::u16string_view symbol, std::u16string_view subSymbol, bool create,
                           const TFormulField* fieldSource);
    TFormulField* GetField(std::u16string_view symbol, std::u16string_view subSymbol,
                           int32_t tabIndex, bool create, const TFormulField* fieldSource);
    TFormulField* GetField(std::u16string_view symbol, std::u16string_view subSymbol,
                           int32_t tabIndex, TDataType fieldType, bool create);
    TFormulField* CreateSubField(std::u16string_view symbol, std::u16string_view subSymbol,
                                 TFormulField* mainField, std::u16string_view extSymbol,
                                 std::u16string_view caption, PRTabPodpol rTabPodpol);
    // The same with the captions of the row's boxes read already (SubFieldBoxCaptions of its
    // list of choices): a table whose rows share a list reads it once.
    TFormulField* CreateSubField(std::u16string_view symbol, std::u16string_view subSymbol,
                                 TFormulField* mainField, std::u16string_view extSymbol,
                                 std::u16string_view caption, PRTabPodpol rTabPodpol,
                                 std::span<const std::u16string> boxCaptions);
    TVariant GetFieldValue(std::u16string_view symbol, std::u16string_view subSymbol) const;
    void SetFieldValue(std::u16string_view symbol, std::u16string_view subSymbol,
                       const TVariant& value);
    TVariant GetFieldFormulaValue(std::u16string_view symbol, std::u16string_view subSymbol) const;
    void GetFieldList(std::vector<std::pair<std::u16string, TFormulField*>>* list) const;

    // Data text.
    bool DataSave(TStrings* s, bool withNull, bool sysValues, bool extSymbols, bool saveParams);
    bool DataSave(TStrings* s, const std::vector<std::u16string>& fields, bool withNull,
                  bool sysValues, bool extSymbols, bool saveParams);
    int32_t DataLoad(const TStrings* s, bool noDefault, bool clearFields, bool add);
    // What the last DataLoad could not take as written, by line of its list (1 = the first
    // line): a value its field cannot hold or a field name beyond kFieldNameLimit (Fatal), a
    // field given twice (the last line wins), a field the form does not have (kept as an
    // undefined field) and a system value rounded to what its field keeps.
    struct TDataLoadIssue {
        int32_t Line = 0;
        std::u16string Symbol;
        std::u16string Text;
        bool Fatal = false;
        bool UndefinedField = false;
        // Of a Fatal value: the field keeps the text as written with its error ("60.000" in an
        // amount field, a date that does not exist), which a window shows on the field; no
        // other figure stands in its place until the person mends it. Saved or calculated
        // without a window it would be written as nothing (0.00, an empty date).
        bool ShownByField = false;
        // Of a field the form does not have: its value was written in the system form
        // ("SysValues=1"), which a reading by the field's kind, once a table gives it one,
        // follows.
        bool SystemForm = false;
        // The line is a setting of the document's "[PARAM]" (Symbol holds its key as written),
        // not a field's: the messages name the line without a field.
        bool Setting = false;
        // A system value with digits below the last place its field keeps, taken rounded as
        // the field's rounding says ("600.001" kept as 600.00); the text names both.
        bool Rounded = false;
        // The reading stopped at this line (kUndefinedFieldLimit): the document holds only
        // what came before it, so no road keeps it.
        bool EndsReading = false;
        // An earlier line the text names (a field given again names where it was first), counted
        // as Line is, and where its number stands in Text; 0 when the text names none.
        int32_t EarlierLine = 0;
        size_t EarlierLineAt = 0;
        // Text with the earlier line it names counted as the file counts its lines, the block's
        // first line being firstLine there (Line itself is firstLine + Line - 1).
        std::u16string TextFrom(int64_t firstLine) const;
    };
    std::vector<TDataLoadIssue> LoadIssues;
    // What the last DataLoad read into a field, one entry a field line in the order of the
    // lines, with the value the field took and whether a line of LoadIssues says what became of
    // it; CheckReadLedger compares it with the fields once the document is loaded and
    // calculated (ReadLedger.h).
    std::vector<TReadEntry> ReadLedger;
    // The line of the whole text its block began at, where the loading knows it (1: the
    // document's lines are the text's; 0 or less: a block of a set file, whose lines are counted
    // in the block, less the lines the loading put before the block's own): LoadIssues and
    // ReadLedger count from that line.
    int32_t TextFirstLine = 1;
    // The rounding of the field's position in the calculation (its step, whether it rounds up
    // or cuts down),
    // where the position keeps fewer places than the field's layout, taken before anything is
    // written into the position: when it leaves the amount the field holds as it is, or the
    // amount is a system value the reading rounded, which is then taken again from the amount as
    // given and rounded once. True when taken; an amount the position rounds otherwise is told
    // by the calculation as it writes it.
    bool TakePositionRounding(TFormulField& f, double step, bool roundUp, bool cutDown);
    void LinkSymbolsDataSaveToStrings(TStrings& s, bool withNull) const;
    void LinkSymbolsDataLoadFromStrings(const TStrings& s);
    std::function<void(TFormulData*, TStrings&)> OnSaveParams;
    std::function<void(TFormulData*, std::u16string&, std::u16string&)> OnLoadParam;

    // Formats.
    void UpdateFormatFloat();
    void UpdateVisibleFormat();
    TStrikeOutField StrikeOutDoc() const noexcept { return FStrikeOutDoc; }
    void SetStrikeOutDoc(TStrikeOutField v);
    TStrikeOutType StrikeOutTypeDoc() const noexcept { return FStrikeOutTypeDoc; }
    void SetStrikeOutTypeDoc(TStrikeOutType v);
    int32_t DefCharSet() const noexcept { return FDefCharSet ? FDefCharSet : 238; }
    void SetDefCharSet(int32_t v) { FDefCharSet = v; }
    const std::u16string& Note() const noexcept { return FNote; }
    void SetNote(std::u16string_view note);
    TFormulDataList* FormulDataList() const noexcept { return FFormulDataList; }
    void SetFormulDataList(TFormulDataList* list);
    // Plain values.
    std::u16string Caption, ShortCaption, ShortCaption2, UserCaption, UserShortCaption;
    std::u16string TestVersion, HelpFileName, HelpIndexFileName, HelpHomeLink;
    std::u16string DefDateFormat = u"dd-MM-yyyy";
    char16_t DefDateSeparator = u'-';
    std::u16string DefTimeFormat = u"hh:mm:ss";
    char16_t DefTimeSeparator = u':';
    char16_t DefThSeparator = u' ';
    char16_t DefDecSeparator = u',';
    int32_t DefCurrformat = 3;
    int32_t DefNegCurrformat = 8;
    int32_t DefCurrDecimal = 2;
    bool ReadOnlyData = false;
    bool UpperCaseDoc = false;
    bool FontDocDefault = true;
    std::u16string FontNameDoc;
    int32_t FontStyleDoc = 0;
    int32_t FontColorDoc = 0;
    bool FontColorDocSelect = false;
    void* MainWindow = nullptr;
    bool NoCalc = false;
    bool NoEdit = false;
    bool NoSubfields = false;
    TDateTime PrintedDateTime = 0;
    TDateTime PrintedDateTimeLast = 0;
    bool AcceptUndefinedField = true;
    THelpIndex HelpIndex;
    TStrings CorrectList;
    void SetCorrectList(const TStrings* list) { CorrectList = list ? *list : TStrings{}; }

    // Observers and change notification.
    void AddDataLink(TDataLink* link);
    void RemoveDataLink(TDataLink* link);
    bool Active() const noexcept { return FActive; }
    void SetActive(bool v);
    void BeginLoading() { FLoading = true; }
    void EndLoading();
    std::function<void(TFormulData*)> OnAfterActivate;
    std::function<void(TFormulData*)> OnAfterDeactivate;
    void DisableChange() { ++ChangeDisableCount; }
    void EnableChange();
    bool IsDisableChange() const noexcept { return ChangeDisableCount > 0; }
    // While held, changes mark the document changed as always but reach its data links once,
    // when the last hold is released (a recalculation writes many fields); unlike
    // DisableChange and EnableChange they leave the changed flags as the changes set them.
    void HoldChangeNotices() { ++ChangeNoticeHold; }
    void ReleaseChangeNotices();
    bool Changed() const noexcept { return FChanged; }
    void SetChanged(bool v);
    std::function<void(TFormulField*, bool)> OnJestZapisDoPola;
    // Called by a field after every accepted write of its value.
    void JestZapisDoPola(TFormulField* field, bool changedValue);
    // Called by a field that reports a change (its OnChange).
    void FieldChanged(TFormulField* field);
    TFormulField* LastChangedField = nullptr;

    // Errors.
    TErrorList Err;
    void ClearErrors();
    void ClearExtErrors(std::u16string_view idSender);
    void ClearFieldCalculated();
    void ClearFieldResult();
    void ClearAttribField(bool allData, bool noResultField, bool noErrors,
                          std::u16string_view idSender);

    // Links between documents.
    void AddMainData(TFormulData* mainData);
    void RemoveMainData(TFormulData* mainData);
    int32_t MainDataCount() const;
    TFormulData* MainData(int32_t i) const;
    int32_t IndexOfMainData(const TFormulData* d) const;
    void AddSubData(TFormulData* subData);
    void RemoveSubData(TFormulData* subData);
    int32_t SubDataCount() const { return SubDatas ? SubDatas->Count() : 0; }
    TFormulData* SubData(int32_t i) const;
    int32_t IndexOfSubData(const TFormulData* d) const;
    void UpdateSubData(TFormulData* subData);
    TFormulData* SubDataByAlias(std::u16string_view alias, bool withOtherMainData);
    void AddLinkedData(TFormulData* linkedData);
    void RemoveLinkedData(TFormulData* linkedData);
    int32_t LinkedDataCount() const { return LinkedDatas ? LinkedDatas->Count() : 0; }
    TFormulData* LinkedData(int32_t i) const;
    int32_t IndexOfLinkedData(const TFormulData* d) const;
    TFormulData* LinkedDataByAlias(std::u16string_view alias);
    void ReduceLinkedData();
    void MainDataDestroyed(TFormulData* d);
    void SubDataDestroyed(TFormulData* d);
    void LinkedDataDestroyed(TFormulData* d);
    void AddMainDataID(std::u16string_view id) { MainDataIDs.emplace_back(id); }
    void AddLinkedDataID(std::u16string_view id) { LinkedDataIDs.emplace_back(id); }
    int32_t MainDataIDCount() const { return static_cast<int32_t>(MainDataIDs.size()); }
    int32_t LinkedDataIDCount() const { return static_cast<int32_t>(LinkedDataIDs.size()); }
    std::u16string MainDataID(int32_t i) const;
    std::u16string LinkedDataID(int32_t i) const;
    std::u16string AliasSymbol() const;
    void SetAliasSymbol(std::u16string_view alias);
    TAliases& Aliases();
    void SetAliases(const TAliases* aliases);
    bool IsAliases();
    std::u16string AliasCaption();

    // Captions and printed marks.
    std::u16string GetCaption(bool useUserCaption) const;
    std::u16string GetShortCaption(bool useUserCaption);
    std::u16string GetMainFormsCaptionsTx();
    bool Printed() const;
    void SetPrinted(bool v);
    bool GetPrintedAll(bool includeSelf);
    void SetPrintedAll(bool includeSelf, bool value);
    bool IsReadOnly() { return GetPrintedAll(true) || ReadOnlyData; }

    // Clipboard.
    TVariant GetClipboard(std::u16string_view key) { return ClipList.GetVariantByName(key); }
    void SetClipboard(std::u16string_view key, const TVariant& v) {
        ClipList.SetVariantByName(key, v);
    }
    void ClipboardClear() { ClipList.Clear(); }
    // The last DataLoad read system values ("SysValues=1"): kept among the clipboard's names, so
    // that a document emptied for the next set drops it with the rest.
    bool SystemValuesRead() { return VarToText(GetClipboard(kSystemValuesRead)) == u"1"; }
    static constexpr std::u16string_view kSystemValuesRead = u"SystemValuesRead";
    // Every name of the clipboard with its value.
    std::vector<std::pair<std::u16string, TVariant>> ClipboardItems() {
        std::vector<std::pair<std::u16string, TVariant>> items;
        for (int32_t i = 0; i < ClipList.Count(); ++i)
            items.emplace_back(ClipList.Names(i), ClipList.GetVariants(i));
        return items;
    }

    // Tab queue.
    void SetTabsQueue(const TTabsQueue& tabs) { TabsQueue = tabs; }
    int32_t TabsQueueCount() const { return static_cast<int32_t>(TabsQueue.size()); }
    int32_t FindIndexTabsQueue(std::u16string_view symbol, std::u16string_view subSymbol,
                               int32_t startIndex, int32_t stopIndex) const;
    TFormulField* GetNextField(std::u16string_view symbol, std::u16string_view subSymbol,
                               bool onlyTabStop, bool onlyEdit,
                               const std::vector<TFormulField*>* excludeFields, bool loop);
    TFormulField* GetPrevField(std::u16string_view symbol, std::u16string_view subSymbol,
                               bool onlyTabStop, bool onlyEdit,
                               const std::vector<TFormulField*>* excludeFields, bool loop);

    void AddAssociateFileName(std::u16string_view fileName);
    void UpdateLayers() {}

    TFormulFieldList FieldList;
    // What of the project's layout is read: a document that is never drawn (the batch road's)
    // reads only what its fields are made from. Set before the project is loaded.
    TDigReadScope LayoutScope = TDigReadScope::Whole;
    int32_t TempMark1 = 0, TempMark2 = 0, TempMark3 = 0;
    bool PodpolaUtworzone = false;
    bool DataLoadToVimoCalc = false;
    bool DataLoadOnlyNoEmpty = false;
    bool NoShortLockVimoCalc = false;
    TStrings AssociateFileNameList;

    // What the document window reads from the data text and the set loader resolves.
    TStrings MainDataIDs;
    TStrings LinkedDataIDs;

private:
    friend void BuildFieldsFromLayout(TFormulData& document, TFormulFieldList& fieldList);
    // The fields are built from the elements as loaded, the drawing left waiting.
    TSourceElementList FElementList;
    std::function<void(TSourceElementList&)> FDrawingReader;
    void notifyChange();
    void applyFieldDefaults(TFormulField* f) const;
    // A hidden field of the kind, not listed yet.
    std::unique_ptr<TFormulField> newTypedField(std::u16string_view symbol,
                                                std::u16string_view subSymbol, int32_t tabIndex,
                                                TDataType fieldType);
    bool acceptTabField(TFormulField* f, bool onlyTabStop, bool onlyEdit,
                        const std::vector<TFormulField*>* excludeFields) const;
    TFormulField* firstOfEntry(const TRecTabsQueue& entry) const;
    int32_t nearestEntry(std::u16string_view symbol, bool forward) const;
    TFormulField* stepTabField(std::u16string_view symbol, std::u16string_view subSymbol,
                               bool onlyTabStop, bool onlyEdit,
                               const std::vector<TFormulField*>* excludeFields, bool loop,
                               bool forward);
    void setupNewField(TFormulField* f);
    TFormulField* undefinedField(std::u16string_view key, bool extSymbols);
    // The field the line was read into (null when refused) and whether the reader made it.
    // ukey is the line's key in capitals, items the comma text after its "=".
    // refused: why a yes/no field did not take the value (it keeps the text, as the field
    // keeps it).
    TFormulField* readFieldLine(const std::u16string& ukey,
                                const std::vector<std::u16string>& items, bool sysValues,
                                bool extSymbols, bool clearFields, bool* undefined = nullptr,
                                std::u16string* refused = nullptr);
    // A field the reading made as text, read again by the kind a table of sub-fields has given
    // it since, in the form its line was written in; a value it keeps as its error joins the
    // reading's refusals (with the line that gave it). text: the value the line gave it, as
    // the field held it before the tables (a group's boxes write into it since).
    void readMadeFieldAgain(TFormulField& f, const std::u16string& text);
    // The line of the reading that made the field (0: none made it).
    int32_t madeFieldLine(const TFormulField& f) const;
    // The group's fields the reading made as text, read again in the order of their lines (the
    // group and its boxes): an earlier line whose value the last changed says so, as a group
    // given again at the reading does.
    void noteGroupReadAgain(TFormulField& group,
                            std::span<const std::pair<TFormulField*, std::u16string>> readAgain);
    // The ledger's entry of the field line lineNo (null when none: the line went into no field).
    TReadEntry* readEntryOfLine(int32_t lineNo);
    // A line of a group of boxes or of one of its boxes (f) that changes what an earlier line
    // gave the group or another of its boxes: the group is given again and the last line wins,
    // as a field given twice; the reading says so, and the earlier lines are said.
    void noteGroupGivenAgain(int32_t lineNo, std::u16string_view symbol, TFormulField& f,
                             const std::vector<std::pair<const TFormulField*, int32_t>>& readAt);
    // An issue of the line whose text names an earlier line between before and after.
    void noteIssueNamingEarlier(int32_t lineNo, std::u16string symbol, std::u16string before,
                                int32_t earlier, std::u16string_view after);
    // readAt holds each field read so far with its line, sorted by field; undefinedRead counts
    // the fields made that the form does not have. False: the reading stops here
    // (kUndefinedFieldLimit).
    bool noteFieldLine(int32_t lineNo, std::u16string_view key, std::u16string_view value,
                       bool sysValues, bool extSymbols, bool clearFields,
                       std::vector<std::pair<const TFormulField*, int32_t>>& readAt,
                       int32_t& undefinedRead);
    // A key of a sub-field in its numbered form, as the writer writes sub-field "38a" of field
    // 38: 1038, its field's number and 1000 for each letter (a = 1). The tables make
    // sub-fields after the reading; the form's own field (of its layout or its defaults) tells
    // such a key is the form's while it reads; so is a box of such a sub-field's group, its
    // number after the sub-field's ("1118_1"). Upper-case keys, numbered ones only.
    bool namesSubFieldByNumber(std::u16string_view symbol, bool extSymbols) const;
    // Why a key that names no field of the form is refused: with the blanks around it or
    // around its "=", a no-break space, a sign or zeros before its digits left out it would
    // name one ("037", " 37", "+37"). Kept as a field of its own it would leave the field the
    // person meant empty; read as that field it might move another writer's value into it.
    // Empty for any other key.
    std::u16string keyResemblingAField(std::u16string_view key, const std::u16string& symbol,
                                       bool extSymbols) const;
    // A line outside "[FormulData]" (in "[PARAM]" after its own keys, in "[Files]", before a
    // document's first section or in another writer's section) whose key names a field of the
    // document: a field meant and never read, refused with its line and section.
    void noteFieldOutsideFields(int32_t lineNo, std::u16string_view key, std::u16string_view value,
                                std::u16string_view section);
    void writeFieldLines(TStrings& s, const std::vector<std::u16string>* fields, bool withNull,
                         bool sysValues, bool extSymbols, bool saveParams);

    std::u16string FID;
    bool FActive = false;
    bool FLoading = false;
    bool LoadActive = false;
    int32_t ChangeDisableCount = 0;
    std::u16string FProjectSymbol;
    std::u16string FAliasSymbol;
    zoq::TVariantList ClipList;
    std::unique_ptr<TAliases> FAliases;
    std::unique_ptr<TMainDatas> MainDatas;
    std::unique_ptr<TKeyedDatas> SubDatas;
    std::unique_ptr<TKeyedDatas> LinkedDatas;
    bool Destroyed = false;
    bool TimePrintedAll = false;
    bool ClearAttribFieldTime = false;
    int32_t FDefCharSet = 0;
    bool StaySubDataByAlias = false;
    bool StayLinkedDataByAlias = false;
    bool StayAddLinkedData = false;
    std::u16string FNote;
    TFormulDataList* FFormulDataList = nullptr;
    TStrikeOutField FStrikeOutDoc = sof_ByChar;
    TStrikeOutType FStrikeOutTypeDoc = sot_Cross;
    bool FChanged = false;
    int32_t ChangeNoticeHold = 0;
    bool ChangeNoticePending = false;
    TTabsQueue TabsQueue;
    std::vector<TDataLink*> DataLinkList;
};

struct TFormulData::TBuiltState {
    // The fields of the layout in the order they were listed, each with a copy of its state
    // and its links to other fields of the layout.
    struct TField {
        TFormulField* field = nullptr;
        std::unique_ptr<TFormulField> copy;
        TFormulField* bitsField = nullptr;
        TFormulField* mainField = nullptr;
    };
    std::vector<TField> fields;
    TFormulFieldList::TListing listing;
    std::vector<TFormulField*> sortedFields;
    std::u16string Caption, ShortCaption, ShortCaption2, UserCaption, UserShortCaption;
    std::u16string TestVersion, HelpFileName, HelpIndexFileName, HelpHomeLink;
    std::u16string DefDateFormat;
    char16_t DefDateSeparator;
    std::u16string DefTimeFormat;
    char16_t DefTimeSeparator, DefThSeparator, DefDecSeparator;
    int32_t DefCurrformat, DefNegCurrformat, DefCurrDecimal;
    bool ReadOnlyData, UpperCaseDoc, FontDocDefault;
    std::u16string FontNameDoc;
    int32_t FontStyleDoc, FontColorDoc;
    bool FontColorDocSelect;
    void* MainWindow;
    bool NoCalc, NoEdit, NoSubfields;
    TDateTime PrintedDateTime, PrintedDateTimeLast;
    bool AcceptUndefinedField;
    THelpIndex HelpIndex;
    TStrings CorrectList;
    std::vector<TDataLoadIssue> LoadIssues;
    std::vector<TReadEntry> ReadLedger;
    int32_t TextFirstLine = 1;
    TErrorList Err;
    TDigReadScope LayoutScope;
    int32_t TempMark1, TempMark2, TempMark3;
    bool PodpolaUtworzone, DataLoadToVimoCalc, DataLoadOnlyNoEmpty, NoShortLockVimoCalc;
    TStrings AssociateFileNameList, MainDataIDs, LinkedDataIDs;
    bool FActive, FLoading, LoadActive;
    int32_t ChangeDisableCount;
    std::u16string FProjectSymbol, FAliasSymbol;
    std::vector<std::pair<std::u16string, TVariant>> ClipList;
    std::unique_ptr<TAliases> FAliases;
    bool TimePrintedAll, ClearAttribFieldTime;
    int32_t FDefCharSet;
    bool StaySubDataByAlias, StayLinkedDataByAlias, StayAddLinkedData;
    std::u16string FNote;
    TStrikeOutField FStrikeOutDoc;
    TStrikeOutType FStrikeOutTypeDoc;
    bool FChanged;
    int32_t ChangeNoticeHold;
    bool ChangeNoticePending;
    TTabsQueue TabsQueue;
};

// Reads one data text (lines split at CR LF, LF or CR) into the document, as DataLoad.
int32_t DataLoadText(TFormulData& document, std::u16string_view text, bool noDefault,
                     bool clearFields, bool add);

// Builds the fields of a document from its layout elements.
void BuildFieldsFromLayout(TFormulData& document, TFormulFieldList& fieldList);

} // namespace vimo::formdoc
