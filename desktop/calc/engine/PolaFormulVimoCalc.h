#pragma once

// The calculator of one form document computed by the engine: it binds the document to its
// engine form in the return's engine set, writes what the user typed into the engine items,
// lets the engine calculate, copies back what the engine changed and turns the engine's
// messages into field and document errors.

#include "base/resources/ResourceMan.h"
#include "desktop/calc/calculators/PITFormulCalc.h"
#include "desktop/calc/engine/EngineErrorList.h"
#include "desktop/calc/engine/HelpLists.h"
#include "desktop/calc/engine/ZestawVimoCalc.h"
#include "desktop/formdoc/model/FieldHelpProvider.h"
#include "engine/transfer/include/DataTransferIntf.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vimo::calc {

class TPolaFormulVimoCalc;

// The help texts of one field as the engine's help library gives them.
class TRTabPomocyExImpl : public formdoc::TRTabPomocyEx {
public:
    bool PodstawaPrawnaExists() override { return FPodstawaPrawnaExists; }
    std::u16string PodstawaPrawna() override;
    bool PomocExExists() override { return FPomocExExists; }
    std::u16string PomocEx() override;

    bool FPodstawaPrawnaExists = false;
    bool FPomocExExists = false;
    TPolaFormulVimoCalc* FPolaFormulVimoCalc = nullptr;
    std::u16string FAnalytic;

protected:
    ~TRTabPomocyExImpl() override;
};

// A range of field numbers; the smaller end is the lower bound whatever the order.
struct TRangeWord {
    uint16_t a = 0;
    uint16_t b = 0;
    uint16_t Lo() const noexcept { return a < b ? a : b; }
    uint16_t Hi() const noexcept { return a < b ? b : a; }
};

// Flags of TworzTabNumerowPol.
inline constexpr uint8_t tnp_OtherPersonOnlyIncluded = 1;
inline constexpr uint8_t tnp_WithSubfields = 2;

struct TRFormValue {
    std::u16string analitics;
    uint16_t nrPola = 0;
    std::u16string AsString;
    int32_t AsInt = 0;
    int64_t AsCurr = 0;
    long double AsFloat = 0;
    double AsDate = 0;
    dti::TSetOfByte AsBits;
    bool AsBool = false;
    bool IsEmpty = true;
    dti::TDataTransferType DataType = dti::dtt_Text;
};
using TFormValues = std::vector<TRFormValue>;

// Makes the editor frame of a field from its editor layout; installed by the sub-field panel.
using TEditFrameFactory =
    std::function<void*(TPolaFormulVimoCalc* calc, TFormulField* field, void* formulWindow,
                        void* editManager, void* frameExisting, std::u16string_view resName)>;
void SetEditFrameFactory(TEditFrameFactory factory);
const TEditFrameFactory& CurrentEditFrameFactory();

// Document bit i (1 to 21) is engine bit i - 1; other bits are dropped.
dti::TSetOfByte DocumentBitsToEngine(const TBits& bits);
TBits EngineBitsToDocument(const dti::TSetOfByte& bits);

// The annex index of a document: the digits at the end of its alias minus 1 when a "Z" stands
// before them, else 0.
int32_t AnnexIndexOfAlias(std::u16string_view alias);
// The name of a form resource: "MD5" and the upper-case hex MD5 of the UTF-8 upper-cased key.
std::u16string FormResourceName(std::u16string_view key);

class TPolaFormulVimoCalc : public TPITFormulCalc {
public:
    TPolaFormulVimoCalc();
    ~TPolaFormulVimoCalc() override;

    void SetFormulData(TFormulData* value) override;
    void CalcLinkedField(TFormulField*) override {}
    bool Init() override;
    void ZmianaKolPoruszania() override { TPITFormulCalc::ZmianaKolPoruszania(); }
    bool IsEngineBacked() const override { return true; }
    void BindEngineForm() override { MainForm(); }

    // The engine form of this document in the set; each form class implements it.
    virtual ComPtr<dti::IDataTransferForm>
    GetMainForm(dti::IDataTransferSet* zestaw, TPITFormulCalc* parentCalc, int32_t indexZal) = 0;
    // All engine work of a calculation happens in the call with field number 0.
    virtual void Obliczenia(uint16_t nrPola, uint16_t nrPolaZmienianego);

    TZestawVimoCalc* ZestawVimoCalc();
    dti::IDataTransferForm* MainForm();
    dti::IDataTransferForm* DataTransferForm() { return MainForm(); }
    // The bound form as it is, without binding.
    ComPtr<dti::IDataTransferForm> BoundForm() const { return FMainForm; }
    void ClearMainForm();
    // The document holds a state the engine form never held as a whole (an undo step gave an
    // earlier one back): the form goes with everything read from it, and the next calculation
    // binds a form of the set and fills it from the whole document, as at opening.
    void StartAnewFromDocument();
    // The set was replaced or converted: the form goes, the next use binds again.
    void ReleaseMainForm() {
        FReadBackItems = {};
        FMainForm.reset();
    }
    TPolaFormulVimoCalc* ParentCalc();
    dti::TKogoDane_transfer Kogo();
    dti::TKogoDanePIT KogoDanePIT();
    ComPtr<dti::IDataTransferItem> FindItemByAnalytic(std::u16string_view analitic,
                                                      bool inAllForms);
    void SaveAnyValues();
    std::u16string ConvertAnalyticToFieldNumber(std::u16string_view analitic);
    // Null when neither list knows the field; the caller takes a reference.
    TRTabPomocyExImpl* GetTabPomocyEx(TFormulField* field);

    bool WriteFieldToItem(dti::IDataTransferItem* item, bool compare, bool skipEmpty);
    // Anything written into the engine outside this class's own writing (a module's direct
    // write of an item) lets the set's reading lock go first.
    void LetReadingLockGo();
    void BeginReadingRound() override;
    void EndReadingRound() override;
    // The engine item of the field, as the bound form holds it now (no binding anew), asked
    // whether it is enabled; why: its messages.
    bool PositionEnabled(const TFormulField& field, std::u16string& why) override;
    static void ReadItemToField(TPolaFormulVimoCalc* calc, dti::IDataTransferItem* item);
    bool SetOPPName(std::u16string_view name);
    // The messages of an item (for a bit set also those of its bits) under its field number.
    void ItemErrorsToList(dti::IDataTransferItem* item, uint16_t parentNr);
    // Hands messages to the document: fields by number, form level and set level to the
    // document's own list (set level only for a main document).
    void ErrorsToFields(const TErrorList& list, bool setLevel);
    void RecalculateAll();

    // Field tables and resources.
    std::vector<uint16_t> TworzTabNumerowPol(const std::vector<TRangeWord>& ranges,
                                             const std::vector<uint16_t>& exclude,
                                             const std::vector<uint16_t>& include, uint8_t flags);
    // TworzTabNumerowPol of the given form.
    std::vector<uint16_t> numbersOfForm(dti::IDataTransferForm* form,
                                        const std::vector<TRangeWord>& ranges,
                                        const std::vector<uint16_t>& exclude,
                                        const std::vector<uint16_t>& include, uint8_t flags) const;
    std::vector<uint16_t> TworzTabNumerowPol2(const std::vector<TRangeWord>& ranges,
                                              const std::vector<TRangeWord>& exclude,
                                              const std::vector<TRangeWord>& include,
                                              uint8_t flags);
    static bool NrPolaExistsInTab(uint16_t nrPola, const std::vector<TRangeWord>& ranges);
    static std::vector<uint16_t> RangesToNumbers(const std::vector<TRangeWord>& ranges);
    static std::vector<uint16_t> AppendMissingNumbers(const std::vector<uint16_t>& a,
                                                      const std::vector<uint16_t>& b);
    TInfoAnswer TworzTabKolejnosci(std::u16string_view resName);
    // A return the person files alone (taxed individually or as a single parent) walks only
    // the positions of its own person with Tab; the other column's are left to a joint one.
    void SetNavigationOwnPersonOnly(bool v) noexcept { FNavigationOwnPersonOnly = v; }
    const std::vector<std::u16string>& LastKolPor() const noexcept { return FLastTabKolPor; }
    void TworzKolOblByAnalytic(const std::vector<std::u16string>& paths);
    // The sub-field table of a form with the texts its rows point into, each on one line: the
    // rows are valid while the table lives. The texts are a block of their own, so that a
    // table moved keeps its rows' texts in place (a short string's characters would move with
    // it), and a table cannot be copied away from them.
    struct TSubFieldTable {
        formdoc::TDynTabPodpol rows;
        std::unique_ptr<std::u16string> texts = std::make_unique<std::u16string>();
    };
    static TSubFieldTable BuildTabPodpolFromForm(dti::IDataTransferForm* form,
                                                 const std::vector<uint16_t>& excluded);
    // The sub-field table of the bound form without the excluded fields. While the engine set
    // is as it was made (nothing written into it, read from it or calculated), a form's table
    // follows from what the form was made as: its form version, its return's, the set's kind,
    // the person and the form's symbol. It is then made once a process for each and kept;
    // otherwise it is made into `made`. Null without a bound form.
    const formdoc::TDynTabPodpol* SubFieldTable(const std::vector<uint16_t>& excluded,
                                                TSubFieldTable& made);
    // The tables, navigation symbols and item labels kept for forms of sets as made go: the
    // engine library
    // that made those forms is let go.
    static void ForgetKeptFormTables();
    void* GetEditFrame(TFormulField* field, void* formulWindow, void* editManager,
                       void* frameExisting);
    static bool GetBoolByAnalytic(dti::IDataTransferForm* form, std::u16string_view analytic);
    static TFormValues GetFormValues(dti::IDataTransferForm* form);
    static void SetFormValues(dti::IDataTransferForm* form, const TFormValues& values,
                              bool onlyNotEmpty);

    // The class name the messages of the form tables name.
    virtual std::u16string ClassName() const { return u"TPolaFormulVimoCalc"; }

    const TErrorList& ErrorList() const noexcept { return FErrorList; }
    bool FirstFillDone() const noexcept { return FByloPierwszeWypelnienieVimoCalc; }
    TPITFormulCalc* ParentCalcRaw() const noexcept { return FParentCalc; }
    const TKolejkaSymboliPol& ChangedFields() const noexcept {
        return FKolejkaZmienionychFormulField;
    }

    // Where form resources are looked up (the program's own by default).
    const ResourceModule* FormResources = nullptr;
    std::vector<uint16_t> FTablicaWykluczenDef{600};

private:
    friend class TRTabPomocyExImpl;
    static void onZestawChange(void* self, TZestawVimoCalc*);
    static void onZestawDestroy(void* self, TZestawVimoCalc*);
    TNotifyEvent changeHandler() { return {this, &onZestawChange}; }
    TNotifyEvent destroyHandler() { return {this, &onZestawDestroy}; }
    void hookWrites();
    void unhookWrites();
    TFormulField* fieldOfSymbol(std::u16string_view symbol) const;
    // The item of the bound form that the field reads (a box of a group: the box's own item,
    // else the group's); null when none.
    ComPtr<dti::IDataTransferItem> itemOfField(const TFormulField& field) const;
    // What the bound form was made as, while the engine set is as it was made (nothing
    // written into it, read from it or calculated): its form version, its return's, the set's
    // kind, the person, its place and size. A form's items, their sub-fields and symbols follow
    // from it then. Empty otherwise.
    std::u16string asMadeFormKey(dti::IDataTransferForm* form);
    static void forgetKeptItemLabels();
    void bindFieldSymbols();
    // Amount positions that keep fewer places than their fields' layout give the fields their
    // rounding as the form is bound, before anything is written into them.
    void takePositionRoundings();
    std::vector<TPolaFormulVimoCalc*> engineCalcs() const;
    void writeDocument(bool loadRequested);
    // WriteFieldToItem with the item's symbol read already.
    bool writeFieldIntoItem(dti::IDataTransferItem* item, std::u16string_view symbol, bool compare,
                            bool skipEmpty);
    // Whether the sub-field is an amount part of the item filled in the document (not one the
    // calculation makes of the amount).
    bool isFilledAmountPart(dti::IDataTransferItem* item, dti::IDataTransferItem* sub) const;
    // An amount item with at least one amount sub-field (other than itself) filled in the
    // document.
    bool madeOfFilledAmounts(dti::IDataTransferItem* item) const;
    // The sum of the amount sub-fields madeOfFilledAmounts counts (none filled: nullopt).
    std::optional<int64_t> sumOfFilledAmounts(dti::IDataTransferItem* item) const;
    // After the loading's calculation: an amount it left to the engine that the engine did not
    // compute is written as the sum of its filled parts.
    void sumAmountsLeftAsData();
    // After the loading's calculation: a loaded amount that disagrees with its sub-fields.
    // recalculatedNext: the set is calculated anew right after, which settles them all.
    void settleStaleLoadedAmounts(bool recalculatedNext);
    // The amounts a loading left to the engine to compute from their sub-fields.
    std::vector<ComPtr<dti::IDataTransferItem>> FComputedAtLoad;
    bool FillEngine();
    void oppStep(uint16_t nrPolaZmienianego);
    void copyBack();
    void readMessages();
    // The item of a number as the form's lookup gives it, from the last full read-back's items
    // where they are the form's.
    ComPtr<dti::IDataTransferItem> itemOfNumberRead(dti::IDataTransferForm* form, uint16_t nr);
    // The last full read-back's items, when they are what the form's numbered items are now.
    bool readBackItemsValid(dti::IDataTransferForm* form) const;
    // Locks every item of every engine form of the window (sub-fields too), into `locked`.
    void lockForReading(std::vector<ComPtr<dti::IDataTransferItem>>& locked);
    // Takes the engine's messages of the previous check off the document and its fields.
    void clearEngineMessages();
    // Reads one item back into its field; when that replaces a value the person was told
    // differs from the computed one, the message is kept for the coming check.
    void readBackKeepingNotice(dti::IDataTransferItem* item);
    // ReadItemToField once the item's field is found.
    static void readItemIntoField(dti::IDataTransferItem* item, TFormulField* field);
    void restoreReplacedNotices();
    void FillPomocExistsLists();
    void dropWriteError(TFormulField* field, std::u16string_view what);
    bool ownsTextResource(std::u16string_view key) const;

    TZestawVimoCalc* FZestawVimoCalc = nullptr;
    TErrorList FErrorList;
    bool FWypelnijFormulData = false;
    bool FOdczytajBledy = true;
    // After a full recalculation every field is read back, not only those the engine reports
    // as changed: a value whose change was seen before without reaching its field is shown.
    bool FCopyBackAll = false;
    // The items of the last full read-back by number: the check that follows it reads the
    // same items for their messages and their marks. A form's lookup by number gives the same
    // item for as long as the form lives, once every item is made (the list's walk makes
    // them); the form is held so that no other form can take its place.
    struct TReadBackItems {
        ComPtr<dti::IDataTransferForm> form;
        int32_t itemCount = 0;
        std::vector<uint16_t> excluded;
        // The item of each number of the list, in the list's order.
        std::vector<ComPtr<dti::IDataTransferItem>> items;
        // The number in the high half, its place in `items` in the low half, sorted: the
        // first place of a number comes first.
        std::vector<uint32_t> byNumber;
    };
    TReadBackItems FReadBackItems;
    bool FByloPierwszeWypelnienieVimoCalc = false;
    // The place among its return's annexes the bound form was asked for.
    int32_t FAnnexIndex = 0;
    TPITFormulCalc* FParentCalc = nullptr;
    TPomocExistsList FPomocPrawnaExists;
    TPomocExistsList FPomocExExists;
    // Providers handed out; each takes itself off when its last user lets go.
    std::vector<TRTabPomocyExImpl*> FRTabPomocyList;
    std::vector<uint16_t> FCalcNrPolList_last;
    // Messages of values a calculation replaced since the last check: the check that follows
    // no longer sees the difference, so it shows them once more (symbol, message).
    std::vector<std::pair<std::u16string, formdoc::TErrorRec>> FReplacedNotices;
    // Amounts past a field's range that the engine was given and refused, by field (long
    // symbol): the field then shows the engine's 0,00, and its message names the figure.
    std::vector<std::pair<std::u16string, int64_t>> FRefusedAmounts;
    // Amounts the engine took rounded (grosze in a position of whole złoty), by field (long
    // symbol) with the note that says so: kept on the field through every run's clearing of
    // messages until the field is written anew.
    std::vector<std::pair<std::u16string, std::u16string>> FRoundedNotes;
    void noteRoundedAmount(dti::IDataTransferItem* item, formdoc::TFormulField& field,
                           int64_t amount);
    void restoreRoundedNotes();
    std::vector<uint16_t> FCalcNrPolList0;
    TKolejkaSymboliPol FKolejkaZmienionychFormulField;
    std::u16string FLastTabKolPorName;
    std::vector<std::u16string> FLastTabKolPor;
    bool FNavigationOwnPersonOnly = false;
    bool FLastTabKolPorOwnPersonOnly = false;
    std::vector<std::u16string> FLastKolOblAnalyticList;
    ComPtr<dti::IDataTransferForm> FMainForm;
    bool FRegistered = false;
    bool FBinding = false;
    bool FWriteHooked = false;
};

} // namespace vimo::calc
