#pragma once

#include "engine/transfer/CalcField.h"
#include "engine/transfer/CalcSymbolList.h"
#include "engine/transfer/CaseFoldKey.h"
#include "engine/transfer/DataTransfer.h"
#include "engine/transfer/ItemIdIndex.h"
#include "engine/transfer/ItemKeyTable.h"
#include "platform/PolishError.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vimo::transfer {

class TCustomDataTransferSet;
class TDataTransferItem;
class TDataTransferBits;

// The registration of a field map found a key twice (or an entry without a number): the map
// is wrong, and the map procedure stops here.
class AssertionFailure : public PolishError {
public:
    using PolishError::PolishError;
};
[[noreturn]] void assertionFailure(const std::u16string& text);

// The number in decimal digits.
std::u16string decimal(int64_t v);

// The keys of an index, each with the position of its item in the form's list of items: what
// a field map registers on every form of one kind and shape, shared by those forms.
// A key whose hash was worked out already is looked up by that hash.
struct SharedKeyHash : CaseFoldHash {
    using CaseFoldHash::operator();
    size_t operator()(const HashedKey& key) const noexcept { return key.hash; }
};
struct SharedKeyEqual : CaseFoldEqual {
    using CaseFoldEqual::operator();
    bool operator()(const HashedKey& a, std::u16string_view b) const noexcept {
        return CaseFoldEqual::operator()(a.text, b);
    }
    bool operator()(std::u16string_view a, const HashedKey& b) const noexcept {
        return CaseFoldEqual::operator()(a, b.text);
    }
};
using TItemKeys = std::unordered_map<std::u16string, uint32_t, SharedKeyHash, SharedKeyEqual>;

// An index of items by text key, ignoring letter case: a look-up hashes and compares the
// key's own characters, so it makes no upper-cased copy. Besides its own keys it may answer
// shared keys through the form's list of items (a key whose item the list does not hold yet
// is not held).
class TItemIndex {
public:
    TDataTransferItem* find(std::u16string_view key) const;
    // The same with the key's hash worked out by the caller: the index's own keys and the
    // shared ones are asked by the one hash.
    TDataTransferItem* find(const HashedKey& key) const;
    bool contains(std::u16string_view key) const { return find(key) != nullptr; }
    // Rejects a key that is already present with the list's duplicate error.
    void add(std::u16string_view key, TDataTransferItem* item);
    // Adds the key unless it is held; false (and nothing changed) when it is.
    bool tryAdd(std::u16string_view key, TDataTransferItem* item);
    // The same for a key that stays put while the index holds it (an item's own symbol or
    // path, which the form's items keep until the indexes are emptied): held as a view.
    bool tryAddHeld(std::u16string_view key, TDataTransferItem* item);
    // The same with the key's hash worked out by the caller (who hands it on).
    bool tryAdd(const HashedKey& key, TDataTransferItem* item);
    bool tryAddHeld(const HashedKey& key, TDataTransferItem* item);
    void replace(std::u16string_view key, TDataTransferItem* item);
    // A key held as a view of text that is about to change is copied first (a key that is not
    // a view of text is left alone).
    void copyHeldKey(std::u16string_view text);
    void clear();
    size_t size() const { return FMap.size() + (FShared ? FShared->size() : 0); }

    // The position a shared key gives its item in the form's list of items, or -1 (a key of
    // the index's own answers through find alone).
    int64_t sharedPosition(std::u16string_view key) const;
    int64_t sharedPosition(const HashedKey& key) const;

    // Answers the shared keys through items from now on; the index holds no keys of its own.
    void share(std::shared_ptr<const TItemKeys> keys, const std::vector<TDataTransferItem*>& items);
    // The keys as shared keys over items; null when an item of the index is not in the list.
    std::shared_ptr<const TItemKeys> keys(const std::vector<TDataTransferItem*>& items) const;

private:
    bool sharedHolds(const HashedKey& key) const;
    bool addKey(const HashedKey& key, TDataTransferItem* item, bool copy);

    // Keys as views: of the items' own texts, or of the copies below.
    TItemKeyTable FMap;
    // The keys the index copied (a deque, so that they stay put as it grows).
    std::deque<std::u16string> FOwnKeys;
    std::shared_ptr<const TItemKeys> FShared;
    const std::vector<TDataTransferItem*>* FItems = nullptr;
};

// The symbol and analytic keys of the items a field map registered on a form, to be shared by
// the later forms of the same kind and shape.
struct TRegisteredKeys {
    std::shared_ptr<const TItemKeys> symbols;
    std::shared_ptr<const TItemKeys> analytics;
    uint32_t itemCount = 0;
};

// One bulk value of GetFormValues.
struct TRFormValue {
    std::u16string analitics;
    uint16_t nrPola = 0;
    std::u16string AsString;
    int32_t AsInt = 0;
    int64_t AsCurr = 0;
    long double AsFloat = 0;
    double AsDate = 0;
    TSetOfByte AsBits;
    bool AsBool = false;
    bool IsEmpty = false;
    TDataTransferType DataType = dtt_Text;
};
using TFormValues = std::vector<TRFormValue>;

// Makes the items of a form's field map when they are first asked for: the form is given the
// keys and the number of its items, and the maker registers the part of the map behind a
// position (with every part it touches) into that position.
class TItemMaker {
public:
    virtual ~TItemMaker() = default;
    // Registers the part holding the item at position, unless it is made or being made.
    virtual void makeAt(uint32_t position) = 0;
    // Registers every part not made yet, in the order of the map.
    virtual void makeAll() = 0;
};

// The node numbers a form's calculation changed while its items were not made yet, with the
// items a host changed after them, in the order they came (repeats too: the changed-field
// list keeps the first of each).
class TPendingCalcChanges {
public:
    // More waiting changes than this make the form's items, which takes them in.
    static constexpr size_t kMostWaiting = size_t{1} << 14;

    bool empty() const noexcept { return FEntries.empty(); }
    size_t size() const noexcept { return FEntries.size(); }
    void addNode(int32_t nodeId) { add({nullptr, nodeId}); }
    void addItem(TDataTransferItem* item) { add({item, 0}); }
    void clear() { FEntries.clear(); }
    struct Entry {
        TDataTransferItem* item; // null for a node number
        int32_t nodeId;
    };
    const std::vector<Entry>& entries() const noexcept { return FEntries; }

private:
    // A return's calculation leaves a couple of thousand changes waiting before its items are
    // made: the first room taken holds them, where doubling from one entry took a dozen steps.
    static constexpr size_t kFirstRoom = 2048;
    void add(Entry AEntry) {
        if (FEntries.capacity() == 0)
            FEntries.reserve(kFirstRoom);
        FEntries.push_back(AEntry);
    }
    std::vector<Entry> FEntries;
};

// The host-facing view of one calc form: owns its items and indexes them by symbol, analytic
// path and item identifier. Operations carry the interface names in lower camel case; the
// slots are in FormFace.
class TDataTransferForm : public TDataTransfer {
public:
    // ---- registration (field-map entries) ----------------------------------------------------
    TDataTransferItem* add(uint16_t nrPola, std::u16string_view userSymbol,
                           std::unique_ptr<CalcField> pf, std::u16string_view analyticID);
    TDataTransferItem* add(uint16_t nrPola, std::unique_ptr<CalcField> pf,
                           std::u16string_view analyticID);
    // A yes/no field (a bit of a bit set when symbol holds "_"), a choice field (a bit set), or
    // any other field under a text symbol.
    TDataTransferItem* add(std::u16string_view symbol, std::u16string_view userSymbol,
                           std::unique_ptr<CalcField> pf, std::u16string_view analyticID);
    TDataTransferItem* add(std::u16string_view symbol, std::unique_ptr<CalcField> pf,
                           std::u16string_view analyticID);
    // An item without a calc field; only text items exist.
    TDataTransferItem* add(std::u16string_view symbol, TDataTransferType dataType,
                           std::u16string_view analyticID);
    TDataTransferItem* add(uint16_t nrPola, TDataTransferType dataType,
                           std::u16string_view analyticID);
    TDataTransferItem* AddAliasSymbolField(std::u16string_view symbol, TDataTransferItem* item);
    TDataTransferItem* AA(std::u16string_view symbol, TDataTransferItem* item) {
        return AddAliasSymbolField(symbol, item);
    }

    // The item's symbol or path is about to change: the keys that view them are copied.
    void copyKeysOf(const TDataTransferItem* item);

    // Registers an item created by an entry: symbol, analytic and identifier indexes.
    void registerItem(TDataTransferItem* item, std::u16string_view symbol,
                      std::u16string_view userSymbol, std::u16string_view itemID,
                      std::u16string_view analyticID, bool duplikat);

    // ---- registrations shared by the forms of a kind and shape ----------------------------------
    // The keys of the items registered so far; null when the form's indexes cannot be shared.
    std::shared_ptr<const TRegisteredKeys> registeredKeys() const;
    // On a form without items: the registrations up to endReplay repeat, item for item, those
    // whose keys are given, so the items are indexed by those keys instead of one by one (and
    // the library-wide analytic list, which knows them, is left alone).
    void beginReplay(std::shared_ptr<const TRegisteredKeys> keys);
    // While the keys of an earlier form of the same shape are replayed: every analytic path
    // registered now is in the library-wide list already.
    bool replaying() const noexcept { return FReplay != nullptr; }
    // Ends it; when the items registered are not as many as the keys' items, the symbol and
    // analytic indexes are made again from the items themselves.
    void endReplay();

    // ---- items made when first asked ---------------------------------------------------------
    // On a form without items: the form holds keys->itemCount places, indexed by the shared
    // keys, each empty until its item is registered into it (see placeItemsAt). The maker is
    // given later (setItemMaker); until then an empty place answers nothing.
    void beginLazy(std::shared_ptr<const TRegisteredKeys> keys);
    void setItemMaker(std::unique_ptr<TItemMaker> maker) { FMaker = std::move(maker); }
    // While a maker registers a part: items go into the places from position on, their keys
    // shared, their identifiers left until every item is made.
    void beginMaking(uint32_t position);
    void endMaking();
    // Whether some item of the form is still to be made.
    bool lazy() const noexcept { return FLazy; }
    // How many group nodes the registrations have added to the calc form (a bit set of yes/no
    // fields without a choice of their own makes one).
    uint32_t groupNodesMade() const noexcept { return FGroupNodesMade; }
    // Makes every item still to be made and indexes the identifiers of all of them.
    void makeAllItems();
    // A node of the calc form changed: its item joins the changed-field list.
    void AddCalcNode(int32_t nodeId);

    // ---- lookups -----------------------------------------------------------------------------
    int32_t itemCount() const { return static_cast<int32_t>(FItems.size()); }
    TDataTransferItem* getItem(int32_t index) const;
    TDataTransferItem* findItem(uint16_t nrPola) const;
    TDataTransferItem* findItem(std::u16string_view symbol) const;
    TDataTransferItem* findItemByAnalytic(std::u16string_view cn) const;
    TDataTransferItem* FindItemByItemID(std::u16string_view id) const;
    TDataTransferItem* FindItemByItemIDInSet(std::u16string_view id) const;
    // The item of the item identifier that is the node number AId written in digits.
    TDataTransferItem* FindItemByNodeNumber(int32_t AId) const;

    // ---- changes and bulk values -------------------------------------------------------------
    bool modified() const;
    void clearModified();
    void AddCalcItem(TDataTransferItem* item);
    // Brings the calculation up to date, then hands out and forgets the changed numbers.
    std::vector<uint16_t> getCalcNrPolList();
    TFormValues GetFormValues();
    void SetFormValues(const TFormValues& values, bool onlyNoEmpty, bool calcLockByDifferent);
    int32_t SetCalcLockAllFields(bool lock, bool onlyModifiedValue, bool onlyResultField);
    int32_t RestoreValuesFromBuffer();

    // ---- form state --------------------------------------------------------------------------
    bool getToInitValues() const noexcept { return FToInitValues; }
    void setToInitValues(bool v) noexcept { FToInitValues = v; }
    bool getCalcEnabled() const;
    void setCalcEnabled(bool value);
    void setAlias(std::u16string_view v) { FAlias = v; }
    const std::u16string& getAlias() const noexcept { return FAlias; }
    TKogoDane_transfer kogoForm() const;
    void setUserCaption(std::u16string_view v) { FUserCaption = v; }
    const std::u16string& getUserCaption() const noexcept { return FUserCaption; }
    virtual std::u16string getShortCaption() { return FFormSymbol; }
    const std::u16string& getFormSymbol() const noexcept { return FFormSymbol; }
    void setFormSymbol(std::u16string_view v) { FFormSymbol = v; }
    int32_t getFormIndex() const noexcept { return FIndex; }
    std::u16string getUPOData() const;
    void setUPOData(std::u16string_view value);
    bool isKorekta() const;

    int32_t errorCount() override;
    IDataTransferError* getError(int32_t index) override;

    // ---- tree of forms -----------------------------------------------------------------------
    int32_t childFormCount() const { return static_cast<int32_t>(FChildForms.size()); }
    TDataTransferForm* GetChildForm(int32_t index) const;
    void SetChildForm(int32_t index, TDataTransferForm* value);
    virtual void addChildForm(TDataTransferForm* child);
    virtual void removeChildForm(TDataTransferForm* child);
    // Removes the entry at index from a wrapper's annex array and frees it unless held.
    virtual void RemoveFormFromArray(std::vector<TDataTransferForm*>& forms, size_t index);
    virtual void calculate();
    void Clear();
    // Releases every item, the last first, and empties the indexes.
    void ClearItems();

    CalcForm* Form() const noexcept { return FForm.get(); }
    TCustomDataTransferSet* Zestaw() const;
    TDataTransferForm* ParentForm() const noexcept { return FParentForm; }
    TCustomDataTransferSet* ParentSet() const noexcept { return FParentSet; }
    // Called by a parent that lets the form go.
    void clearParent() noexcept {
        FParentForm = nullptr;
        FParentSet = nullptr;
    }
    // The class name that keys explicit identifiers and the global analytic list.
    virtual std::u16string className() const { return u"TDataTransferForm"; }
    // className() made once: every registration names the form's class in the analytic list.
    std::u16string_view registeredClassName() const;

    IDataTransferForm* intf() noexcept {
        return static_cast<IDataTransferForm*>(findInterface(IID_IDataTransferForm));
    }

protected:
    TDataTransferForm(TCustomDataTransferSet* parentSet, std::unique_ptr<CalcForm> form,
                      int32_t index);
    TDataTransferForm(TDataTransferForm* parentForm, std::unique_ptr<CalcForm> form, int32_t index);
    ~TDataTransferForm() override;
    void beforeDestruction() noexcept override;
    // True while the form goes and its calculation form leaves the set after its annexes: they
    // go with it, so they are not taken out of it one by one first.
    bool calcFormGoesWhole() const noexcept { return FCalcFormGoesWhole; }

private:
    void attachToParent();
    TDataTransferItem* addBit(std::u16string_view symbol, std::u16string_view userSymbol,
                              std::unique_ptr<CalcField> pf, std::u16string_view analyticID);
    TDataTransferItem* addChoice(std::u16string_view symbol, std::u16string_view userSymbol,
                                 std::unique_ptr<CalcField> pf, std::u16string_view analyticID);
    void appendFormValues(TDataTransferItem* item, TFormValues& out);
    void indexItem(TDataTransferItem* item, std::u16string_view symbol,
                   std::u16string_view analyticID);
    void indexItemID(TDataTransferItem* item, std::u16string_view itemID, bool duplikat);
    void reindexFromItems();
    // The item of a key of index, made first when its place is still empty.
    TDataTransferItem* lookUp(const TItemIndex& index, const HashedKey& key) const;
    TDataTransferItem* itemAt(size_t position) const;
    void ensureAllItems() const {
        if (FLazy)
            const_cast<TDataTransferForm*>(this)->makeAllItems();
    }

    std::vector<TDataTransferItem*> FItems;
    bool FToInitValues = false;
    TItemIndex FItemsSort;
    TItemIndex FItemsSortByAnalytic;
    TItemIdIndex FItemsSortByItemID;
    mutable std::u16string FClassName;
    // The keys being replayed (see beginReplay).
    std::shared_ptr<const TRegisteredKeys> FReplay;
    // Items made when first asked (see beginLazy).
    std::shared_ptr<const TRegisteredKeys> FLazyKeys;
    std::unique_ptr<TItemMaker> FMaker;
    TPendingCalcChanges FPendingChanges;
    // Identifiers other than the plain node keys, of items registered while lazy.
    struct DeferredID {
        TDataTransferItem* item;
        std::u16string itemID;
        bool duplikat;
    };
    std::vector<DeferredID> FDeferredIDs;
    size_t FPlaceAt = SIZE_MAX;
    uint32_t FGroupNodesMade = 0;
    bool FLazy = false;
    std::unique_ptr<CalcForm> FForm;
    TCalcSymbolList FCalcSymbolList;
    std::vector<TDataTransferForm*> FChildForms;
    std::u16string FUserCaption;
    std::u16string FFormSymbol;
    std::u16string FAlias;
    int32_t FIndex = 0;
    TCustomDataTransferSet* FParentSet = nullptr;
    TDataTransferForm* FParentForm = nullptr;
    bool FCalcFormGoesWhole = false;
};

} // namespace vimo::transfer
