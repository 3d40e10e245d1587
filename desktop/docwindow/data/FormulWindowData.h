#pragma once

// Form projects and data files of one document window, without a screen: LoadProject reads a
// form project into documents, SaveData and LoadData write and read the set's data file or its
// text form. The window's documents are reached only through IOpenDocuments; every message
// goes through uiServices(), so a batch run writes them to stderr and a test records them.

#include "desktop/docwindow/data/OpenDocuments.h"
#include "desktop/formdoc/model/FormulTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vimo {
struct ResourceModule;
}

namespace vimo::docwindow {

using formdoc::TStrings;

// The data-file extensions (with the dot) and the accepted dedication written into every file.
inline constexpr std::u16string_view kDataFileExt = u".VIMO2016NG";
inline constexpr std::u16string_view kDataBackupExt = u".~VIMO2016NG";
inline constexpr std::u16string_view kDedicationId = u"VIMO2016NG_2_0";

// The sender of the lines a window puts among a document's errors (TFormulData::Err) for the
// warnings of its reading (a field or a group of boxes given again, a field the form does not
// have, a line of no field's symbol), as the batch road's "Ostrzeżenie" lines say them.
inline constexpr std::u16string_view kReadWarningSender = u"ReadWarning";

// The resource modules searched for a form project that no file holds ("PIT37_23.ZrDEF" is the
// resource "PIT37_23_ZrDEF"); the program's own resources until the program sets its list.
void SetProjectResourceModules(std::vector<const ResourceModule*> modules);
bool ProjectResourceExists(std::u16string_view fileName);

// A set's data file by its content: a container whose first block after the host blocks is a
// document's ("ProjectSymbol="), not a form project's. Only that block is read.
bool IsSetDataFile(std::u16string_view fileName);

// Why the last LoadData did not load everything, for callers that must tell it apart (the
// batch road's exit code).
enum class TLoadProblem : uint8_t {
    None,
    MissingFile,   // "Nie znalazłem pliku: %s "
    UnknownFormat, // no container, an empty one, or no data and no project
    ForeignDedication,
    DuplicateDocuments,
    MissingProject, // a document left out because its form project was not found
    RefusedData,    // a block that is no document, a form project of another form, a value
                    // its field cannot hold, or two documents of one ID
    MissingBlocks,  // a data file whose trailer announces other blocks than it holds
    DamagedProject, // a form project file that could not be read
    OutOfMemory,    // memory ran out while the data were read or loaded
};

// "Za mało pamięci, aby wczytać dane z pliku %s; ..." (without a file: of a text).
std::u16string OutOfMemoryMessage(std::u16string_view fileName);

class TFormulWindowData;

// Held by a command that asks the save question before it replaces the set: when the command
// ends with that set still open (a choice cancelled, an input refused), the changes the answer
// "Nie" gave up are the set's again, so that closing it still asks about them.
class TUnsavedKept {
public:
    explicit TUnsavedKept(TFormulWindowData* data);
    ~TUnsavedKept();
    TUnsavedKept(const TUnsavedKept&) = delete;
    TUnsavedKept& operator=(const TUnsavedKept&) = delete;

private:
    TFormulWindowData* FData;
};

class TFormulWindowData {
public:
    explicit TFormulWindowData(IOpenDocuments& window);
    TFormulWindowData(const TFormulWindowData&) = delete;
    TFormulWindowData& operator=(const TFormulWindowData&) = delete;

    // Reads the form project (file, else resource) into target or into new documents; the
    // document of its layout block, or null (no project, damaged layout block). A layout reader
    // failure throws after the documents built so far were kept.
    TFormulData* LoadProject(std::u16string_view alias, std::u16string_view fileName,
                             TFormulData* target, bool add, bool calculate, bool userInterface);

    // Without dest: saves the set to its data file (asking for a name when it has none);
    // with dest: appends the set's text form. True when written.
    bool SaveData(TStrings* dest, bool withNull, bool sysValues, bool extSymbols,
                  bool noClearModify);
    // SaveData to the set's data file for a command of the user: a failed write is told in a
    // message and answers False, the documents staying open and modified under the file name
    // they had before.
    bool SaveDataOrTell(bool noClearModify = false);
    // The save-as choice, then SaveData to the chosen file.
    bool SaveForm();
    // Loads a data file (source null) or a text form (commaStrings: each source line is a
    // comma text of lines). All or nothing: the open documents go aside (IOpenDocuments) while
    // the new ones are read, loaded, calculated and checked, and come back as they were when
    // anything refuses the input or memory runs out ("Za mało pamięci, ..."); no exception
    // leaves it without the open set given back.
    bool LoadData(std::u16string_view fileName, bool add, const TStrings* source, bool commaStrings,
                  bool userInterface, bool calculate, bool formatMode);
    TLoadProblem LastLoadProblem() const noexcept { return FLastLoadProblem; }
    // While LoadData runs (for its window's checks of what it loaded): the file it reads and the
    // text it was given (null for a file), as LoadData was called.
    std::u16string_view LoadingFileName() const noexcept { return FLoadingFile; }
    const TStrings* LoadingSource() const noexcept { return FLoadingSource; }
    // The window whose documents this loads and saves.
    IOpenDocuments& OpenDocuments() noexcept { return FWindow; }
    // Before unsaved data is dropped: 6 saved (or saving was not needed), 7 not saved, 2 cancel.
    int32_t SaveQuery();
    // True when the window may close (a read-only window always may).
    bool CloseQuery(bool readOnly);
    // The question "Czy zapisać zmienione dane w formularzach?" with Yes (6), No (7) and Cancel
    // (2); the window may set its own box. Without one the UI services ask it with the buttons
    // Tak, Nie and Anuluj.
    std::function<int32_t(std::u16string_view caption, std::u16string_view text)> AskYesNoCancel;
    // Before the save question: 1 skips it (the host saves by itself).
    std::function<void(bool saveAs, int32_t& result)> OnBeforeSaveData;

    // The window's own modified flag joined with the documents' (Modified of the frame, without
    // OnGetModified). Writing sets the flag and clears every document's Changed.
    bool Modified();
    void SetModified(bool value);

    // The set's data file ("DataFileName" of the template document).
    std::u16string DataFileName();
    void SetDataFileName(std::u16string_view fileName);

    // Data blocks are stored uncompressed (switch or setting "NOZIP").
    bool NoZip = false;
    bool BackupD7Q = true;
    bool NoSave = false;
    bool IsSaveAs = false;
    std::u16string FileNameToDeleteAfterSave;
    // The name proposed to the save-as choice when the set has none ("DN" of the command line).
    std::u16string DefaultDataFileName;
    // True only while SaveData runs.
    bool SaveDataTime() const noexcept { return FSaveDataTime; }

    // Events of the window (Sender is the window, so they carry no sender here).
    std::function<void(bool& handled, bool& save)> OnSaveForm;
    std::function<void()> OnAfterSave;
    // Host blocks of the data file: return true with the block's bytes and name for Index.
    std::function<bool(int32_t index, std::string& stream, std::u16string& blockName)>
        OnGetExtraDataBlock;
    std::function<void(int32_t index, const std::string& stream, const std::u16string& blockName)>
        OnSetExtraDataBlock;
    // A data file of another program: result 0 shows the message, 1 ends quietly, 2 loads it.
    std::function<void(std::u16string_view fileName, std::u16string& dedicationId,
                       std::u16string& dedicationName, const TStrings& lines, int32_t& result)>
        OnDedication;
    std::function<void(bool& add)> OnBeforeLoadData;
    std::function<void()> OnAfterLoadData;
    std::function<void(TFormulData*)> OnBeforeCreateFormulCalc;
    // After the documents of a load were linked and before they are calculated (the tax-return
    // window builds its set calculator from them here).
    std::function<void(const std::vector<TFormulData*>&)> OnDocumentsLoaded;
    // Whether the reading's line of a field the form does not have is warned of (not one the
    // program keeps itself, which the road reading the set knows); null: every one is.
    std::function<bool(TFormulData&, std::u16string_view symbol)> IsStrangerFieldWarned;

    // A load that did not calculate leaves the ledger's check of its first calculation to
    // come: before that calculation a value the documents hold otherwise than read already (told
    // by the load's own check, or the person's typing) is the person's and not checked again;
    // once it completed, each other value it replaced or changed stays in its document's error
    // list, and a typed position's is also said in a box. Once per load: later calculations
    // are not checked. Runs nested in a calculation are part of it.
    void CalculationBegins();
    void CalculationEnded(bool completed);

    // How many lines of a block the document read (0: left out).
    int32_t LoadDocumentBlock(TFormulData*& document, const TStrings& lines,
                              std::u16string_view fileName, bool userInterface);

private:
    friend class TUnsavedKept;
    // The load is kept: the documents put aside go.
    void keepLoad();
    // The load is not kept: the documents put aside come back (or, in a window that does not
    // put them aside, what the load made goes with dropMade and the set's file name follows).
    void undoLoad(std::u16string_view fileName, const std::u16string& setFileBefore,
                  bool modifiedBefore, bool dropMade);
    // The changes a save question's "Nie" gave up are the documents' again when the set it was
    // asked about is still open.
    void restoreUnsavedAnswer() noexcept;
    struct TUnsavedAnswer {
        bool modified = false;
        std::vector<TFormulData*> changed;
        uint64_t generation = 0;
    };
    std::optional<TUnsavedAnswer> FUnsavedAnswer;
    // TUnsavedKept of the commands running, one inside another: the outermost one decides.
    int32_t FUnsavedKeptDepth = 0;
    // Counts the sets the window was given by a load that replaced its documents.
    uint64_t FSetGeneration = 0;
    // The running load put the open documents aside / got past its first checks.
    bool FSetAside = false;
    bool FLoadBegan = false;
    struct Block {
        TStrings lines;
        bool damaged = false;
        std::u16string unreadable; // why the container could not give the block at all
    };
    // The blocks a data file's trailer announces and those read, when reading went to the end.
    struct BlockTally {
        int32_t announced = -1; // -1: not comparable (reading stopped early)
        int32_t read = 0;
    };
    struct HostBlock {
        int32_t index = 0;
        std::string stream;
        std::u16string name;
    };
    bool loadData(std::u16string_view fileName, bool add, const TStrings* source, bool commaStrings,
                  bool userInterface, bool calculate, bool formatMode);
    bool readDataFile(std::u16string_view fileName, std::vector<HostBlock>& hosts,
                      std::vector<Block>& blocks, bool& isProject, bool& hasLines,
                      BlockTally& tally, std::u16string& damage);
    bool saveToFile(const std::u16string& fileName, bool withNull, bool sysValues, bool extSymbols);
    void writeDocumentLines(TFormulData* d, bool first, const std::vector<TFormulData*>& docs,
                            TStrings& out, bool withNull, bool sysValues, bool extSymbols);
    void storeDocParams(TFormulData* d);
    void finishLoadedDocument(TFormulData* d, std::u16string_view alias, bool userInterface);
    bool finishLoad(const std::vector<TFormulData*>& loaded, const std::vector<std::u16string>& ids,
                    const std::vector<std::u16string>& places, bool add, bool userInterface,
                    bool calculate, bool formatMode);
    bool refuseLoaded(const std::vector<TFormulData*>& loaded, std::u16string_view text);
    void reportDamagedProject(std::u16string_view fileName, std::u16string_view why);
    std::u16string findProjectFile(std::u16string_view projectFileName, std::u16string_view symbol,
                                   bool& cancelled, bool& resource);

    IOpenDocuments& FWindow;
    bool FModified = false;
    bool FSaveDataTime = false;
    TLoadProblem FLastLoadProblem = TLoadProblem::None;
    std::u16string FLoadingFile;
    const TStrings* FLoadingSource = nullptr;
    // The documents of the running load whose rounded values are told once it is kept.
    std::vector<TFormulData*> FRoundedToTell;
    // The documents the running load made, and whether it removed the open ones: what goes
    // again when memory runs out.
    std::vector<TFormulData*> FLoadCreated;
    bool FLoadReplaced = false;
    // The documents the running load read and kept, for the ledger's check once it is done.
    std::vector<TFormulData*> FLoadRead;
    // The documents of the last kept load that did not calculate, until their first
    // calculation is checked; how deep the calculations running are.
    std::vector<TFormulData*> FAwaitingCalculation;
    int32_t FCalculationDepth = 0;
    // What each of those documents held when its load was done, field by field (symbol, value):
    // a document that holds anything else at its first calculation was changed by the person.
    std::map<const TFormulData*, std::vector<std::pair<std::u16string, std::u16string>>>
        FValuesAtLoad;
    // Why the last LoadDocumentBlock read nothing.
    enum class TBlockProblem : uint8_t { None, NoProject, OtherForm, DamagedProject };
    TBlockProblem FBlockProblem = TBlockProblem::None;
    // The folder of the data being loaded, searched for the projects its blocks name.
    std::u16string FDataFolder;
    // LoadProject reads the resource of the name, never a file of the current folder.
    bool FProjectFromResource = false;
    // The document LoadProject builds is not shown when the load ends: a layout of the program's
    // resources not read whole before is read for its fields, its drawing when first needed.
    bool FDrawingMayWait = false;
    // The last LoadProject found its file damaged (and said so).
    bool FProjectDamaged = false;
};

} // namespace vimo::docwindow
