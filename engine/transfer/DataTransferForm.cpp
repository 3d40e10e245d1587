/*
 * Holds the items of one calculation form and answers lookups by symbol, analytic path and
 * identifier. Registration puts an item in the list, takes a reference, gives it its symbol and
 * path, and then indexes it. A form can also borrow key tables built by another form, which map a
 * key to a position: in replay the items are still made in order, in lazy mode the list starts
 * with empty places filled on demand. Identifiers and drained calculation changes wait until every
 * item is made. Forms are linked in a tree under a set, and calculation requests climb that tree.
 */
#include "engine/transfer/DataTransferForm.h"

#include "engine/core/NodeCast.h"
#include "engine/transfer/BitsItem.h"
#include "engine/transfer/CommaText.h"
#include "engine/transfer/CustomDataTransferSet.h"
#include "engine/transfer/GlobalAnalyticList.h"
#include "engine/transfer/HeldFormItems.h"
#include "engine/transfer/Messages.h"
#include "engine/transfer/TypedItems.h"

#include "platform/TextCodec.h"

#include <algorithm>

namespace vimo::transfer {

// Every numbered registration writes its symbol: no stream, no UTF-8 detour.
std::u16string decimal(int64_t v) {
    // The longest value has 19 digits and a sign, so 24 places are enough.
    char16_t digits[24];
    size_t start = sizeof digits / sizeof digits[0];
    const bool negative = v < 0;
    // The magnitude is negated as unsigned, because negating the smallest int64_t as signed would
    // overflow: 0 - 2^63 wraps to 2^63, which is the right magnitude.
    uint64_t n = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    // Digits are written from the end backwards: 305 puts down 5, 0, 3 and reads 305. The test
    // comes last so that zero still gives one digit.
    do {
        digits[--start] = static_cast<char16_t>(u'0' + n % 10);
        n /= 10;
    } while (n != 0);
    if (negative)
        digits[--start] = u'-';
    return std::u16string(digits + start, sizeof digits / sizeof digits[0] - start);
}

// Callers rely on this not returning: the code after a failed check assumes that the check held.
[[noreturn]] void assertionFailure(const std::u16string& text) {
    throw AssertionFailure(text);
}

namespace {

// Joins class name and identifier, so class "A" with identifier "5" gives "A_id5". This keeps such
// keys apart from the bare identifier, which is indexed as well.
std::u16string idKey(std::u16string_view className, std::u16string_view id) {
    return std::u16string(className) + u"_id" + std::u16string(id);
}

} // namespace

// ---- index ---------------------------------------------------------------------------------

TDataTransferItem* TItemIndex::find(std::u16string_view key) const {
    // Spares the hashing when there is nothing to search.
    if (FMap.empty() && !FShared)
        return nullptr;
    return find(HashedKey(key));
}

// The index's own entries are asked before the shared table, so an entry put in by replace() hides
// a shared key of the same text.
TDataTransferItem* TItemIndex::find(const HashedKey& key) const {
    if (!FMap.empty()) {
        if (const auto* e = FMap.find(key))
            return e->item;
    }
    if (FShared) {
        // A shared position may lie past the end of the list while a replay is still appending
        // items; such a key has no answer yet. On a lazy form the place exists but may be null,
        // and then null is returned as for an unknown key.
        if (auto it = FShared->find(key); it != FShared->end() && it->second < FItems->size())
            return (*FItems)[it->second];
    }
    return nullptr;
}

// Tells whether the key is taken by the shared table, even when its place is still null. That is
// why addKey() asks this and not find().
bool TItemIndex::sharedHolds(const HashedKey& key) const {
    if (!FShared)
        return false;
    auto it = FShared->find(key);
    return it != FShared->end() && it->second < FItems->size();
}

// With copy false the entry keeps a view of the caller's text, so that text must stay unchanged
// and alive until the entry goes or copyHeldKey() gives it a copy. Returns false and changes
// nothing if the key is already held, here or in the shared table.
bool TItemIndex::addKey(const HashedKey& key, TDataTransferItem* item, bool copy) {
    if (sharedHolds(key))
        return false;
    if (!copy)
        return FMap.tryAdd(key, item).second;
    // Looked up before the copy is made, so a refused duplicate leaves no unused text in FOwnKeys.
    if (FMap.find(key))
        return false;
    // The entry views the string just stored, so FOwnKeys must not move its elements when it
    // grows. The hash is carried over because the text is the same.
    FMap.tryAdd(HashedKey(FOwnKeys.emplace_back(key.text), key.hash), item);
    return true;
}

bool TItemIndex::tryAdd(std::u16string_view key, TDataTransferItem* item) {
    return addKey(HashedKey(key), item, true);
}

bool TItemIndex::tryAddHeld(std::u16string_view key, TDataTransferItem* item) {
    return addKey(HashedKey(key), item, false);
}

bool TItemIndex::tryAdd(const HashedKey& key, TDataTransferItem* item) {
    return addKey(key, item, true);
}

bool TItemIndex::tryAddHeld(const HashedKey& key, TDataTransferItem* item) {
    return addKey(key, item, false);
}

// For callers to whom a duplicate is an error: the refusal of tryAdd() becomes an exception that
// names the key.
void TItemIndex::add(std::u16string_view key, TDataTransferItem* item) {
    if (!tryAdd(key, item))
        throw PolishError(u16("Lista nie dopuszcza duplikatów: ") + std::u16string(key));
}

void TItemIndex::replace(std::u16string_view key, TDataTransferItem* item) {
    // A key of the index's own answers before a shared one.
    const HashedKey hashed(key);
    // An existing entry keeps its key and only changes its item, so the lifetime of the viewed
    // text stays as it was.
    if (auto* e = FMap.find(hashed))
        e->item = item;
    else
        FMap.tryAdd(HashedKey(FOwnKeys.emplace_back(key), hashed.hash), item);
}

// Gives the place a shared key stands for, or -1. Unlike find() it also answers for a place whose
// item is not made yet, which is how lookUp() knows what to make.
int64_t TItemIndex::sharedPosition(std::u16string_view key) const {
    return FShared ? sharedPosition(HashedKey(key)) : -1;
}

int64_t TItemIndex::sharedPosition(const HashedKey& key) const {
    if (!FShared)
        return -1;
    if (auto it = FShared->find(key); it != FShared->end() && it->second < FItems->size())
        return it->second;
    return -1;
}

void TItemIndex::copyHeldKey(std::u16string_view text) {
    // The copy is the same text, so the entry keeps its hash and its slot.
    auto* e = FMap.find(HashedKey(text));
    // The address is compared, not the text: an entry with equal text in another buffer does not
    // depend on this one and is left alone.
    if (!e || e->key.data() != text.data())
        return;
    e->key = FOwnKeys.emplace_back(text);
}

// The entries go before the strings they view.
void TItemIndex::clear() {
    FMap.clear();
    FOwnKeys.clear();
    FShared.reset();
    FItems = nullptr;
}

// The list is kept by address, so items added or filled in later answer at once. The vector object
// must therefore outlive the sharing, while its contents may be reallocated freely.
void TItemIndex::share(std::shared_ptr<const TItemKeys> keys,
                       const std::vector<TDataTransferItem*>& items) {
    FMap.clear();
    FOwnKeys.clear();
    FShared = std::move(keys);
    FItems = &items;
}

// Turns item pointers into positions, so that the table can serve another form whose items come in
// the same order. Returns null when the index cannot be expressed that way.
std::shared_ptr<const TItemKeys>
TItemIndex::keys(const std::vector<TDataTransferItem*>& items) const {
    // A borrowed table is passed on as it is, but only if nothing was added beside it; the own
    // entries would be missing from it.
    if (FShared)
        return FMap.empty() ? FShared : nullptr;
    std::unordered_map<const TDataTransferItem*, uint32_t> position;
    position.reserve(items.size());
    // If an item stood in the list twice, its first position would count.
    for (size_t i = 0; i < items.size(); ++i)
        position.try_emplace(items[i], static_cast<uint32_t>(i));
    auto keys = std::make_shared<TItemKeys>();
    keys->reserve(FMap.size());
    for (const auto& e : FMap.entries()) {
        auto it = position.find(e.item);
        // A key whose item is not in the list has no position, so no table is given at all rather
        // than an incomplete one.
        if (it == position.end())
            return nullptr;
        keys->emplace(e.key, it->second);
    }
    return keys;
}

// ---- lifetime ------------------------------------------------------------------------------

TDataTransferForm::TDataTransferForm(TCustomDataTransferSet* parentSet,
                                     std::unique_ptr<CalcForm> form, int32_t index)
    : FForm(std::move(form)), FIndex(index), FParentSet(parentSet) {
    attachToParent();
}

TDataTransferForm::TDataTransferForm(TDataTransferForm* parentForm, std::unique_ptr<CalcForm> form,
                                     int32_t index)
    : FForm(std::move(form)), FIndex(index), FParentForm(parentForm) {
    attachToParent();
}

// A parent form comes first. Its addChildForm() also passes the child on to the set it belongs to,
// if it has one directly.
void TDataTransferForm::attachToParent() {
    if (FParentForm)
        FParentForm->addChildForm(this);
    else if (FParentSet)
        FParentSet->addChildForm(this);
}

TDataTransferForm::~TDataTransferForm() = default;

void TDataTransferForm::beforeDestruction() noexcept {
    TDataTransfer::beforeDestruction();
    // Worked out first, because the steps below cut the links to the parent that it depends on.
    FCalcFormGoesWhole = !FParentForm && FParentSet && !FParentSet->getNoRemoveForms() && FForm;
    // The children are cut loose while this form still has its own parent, so their removal can
    // still be passed on to the set.
    Clear();
    if (FParentForm) {
        FParentForm->removeChildForm(this);
    } else if (TCustomDataTransferSet* set = FParentSet) {
        // The set is used through the local pointer, so the second call does not depend on what
        // the removal does to this form's parent fields.
        set->removeChildForm(this);
        if (!set->getNoRemoveForms())
            set->removeCalcForm(this);
    }
    FCalcSymbolList.Clear();
    ClearItems();
    FChildForms.clear();
}

// Empties the form's state before it lets go of a single item, so code reached from detaching or
// releasing finds no half-cleared list. The indexes must go before the items in any case, since
// their keys view the items' own strings.
void TDataTransferForm::ClearItems() {
    std::vector<TDataTransferItem*> items;
    items.swap(FItems);
    FItemsSort.clear();
    FItemsSortByAnalytic.clear();
    FItemsSortByItemID.clear();
    FMaker.reset();
    FLazy = false;
    FLazyKeys.reset();
    FPendingChanges.clear();
    FDeferredIDs.clear();
    // Places of a lazy form that were not filled are null and have nothing to release.
    std::erase(items, nullptr);
    // Every item is detached before the first is released, so a release that ends one item does
    // not leave another still tied to the form.
    for (TDataTransferItem* item : items)
        item->detachFromForm();
    // Released in reverse order of the list, the latest item first.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        (*it)->release();
}

void TDataTransferForm::Clear() {
    // The loop ends because removeChildForm() takes the child out of FChildForms. Going from the
    // back avoids shifting the rest.
    while (!FChildForms.empty())
        removeChildForm(FChildForms.back());
}

// Climbs the parent forms until one belongs to a set; null if the topmost form has none.
TCustomDataTransferSet* TDataTransferForm::Zestaw() const {
    if (FParentSet)
        return FParentSet;
    if (FParentForm)
        return FParentForm->Zestaw();
    return nullptr;
}

// ---- registration --------------------------------------------------------------------------

void TDataTransferForm::copyKeysOf(const TDataTransferItem* item) {
    // Must be called before the item's symbol or path changes or goes away. Entries that view
    // those strings get their own copies and keep answering under the old text.
    FItemsSort.copyHeldKey(item->Symbol());
    FItemsSortByAnalytic.copyHeldKey(item->getAnalytic());
}

std::u16string_view TDataTransferForm::registeredClassName() const {
    // Fetched once and kept, since each indexed item needs it for the library-wide list. The
    // returned view refers to the kept string.
    if (FClassName.empty())
        FClassName = className();
    return FClassName;
}

// The item's symbol and analytic keys, and its line in the library-wide analytic list.
void TDataTransferForm::indexItem(TDataTransferItem* item, std::u16string_view symbol,
                                  std::u16string_view analyticID) {
    // The symbol and path are the item's own (registration set them), kept while it is
    // indexed: the indexes hold views of them.
    if (!FItemsSort.tryAddHeld(item->Symbol(), item))
        assertionFailure(u16("Powtórzenie symolu: ") + std::u16string(symbol));
    // An item without a parent must have a path no other item answers, and it is listed under that
    // path alone.
    if (!item->ParentItem()) {
        // The item's path is analyticID's text: both take the one hash.
        const HashedKey analytic(item->getAnalytic());
        if (!FItemsSortByAnalytic.tryAddHeld(analytic, item))
            assertionFailure(u16("Powtórzenie klasy analitycznej: ") + std::u16string(analyticID));
        TGlobalAnalyticAndSymbolList::instance().Add(HashedKey(analyticID, analytic.hash), symbol,
                                                     registeredClassName());
        return;
    }
    // A subfield also answers its own path, unless an earlier item holds it.
    FItemsSortByAnalytic.tryAddHeld(item->getAnalytic(), item);
    // The key that must be unique for a subfield is the joined one: parent path "P" and own path
    // "A" give "P/A". The bare "A" above may be refused without harm.
    const std::u16string analyticKey =
        item->ParentItem()->getAnalytic() + u"/" + std::u16string(analyticID);
    const HashedKey hashedKey(analyticKey);
    // The joined text is a local string, so this key has to be copied, unlike the held ones above.
    if (!FItemsSortByAnalytic.tryAdd(hashedKey, item))
        assertionFailure(u16("Powtórzenie klasy analitycznej: ") + analyticKey);
    TGlobalAnalyticAndSymbolList::instance().Add(hashedKey, symbol, registeredClassName());
}

// The common end of the add functions. It stores the item, takes the form's reference, hands over
// symbol and path, and indexes them unless a replayed table already does. A failed uniqueness
// check throws with the item already in the list, so ClearItems() will release it.
void TDataTransferForm::registerItem(TDataTransferItem* item, std::u16string_view symbol,
                                     std::u16string_view userSymbol, std::u16string_view itemID,
                                     std::u16string_view analyticID, bool duplikat) {
    int64_t number = 0;
    // A symbol such as "12" doubles as the field number; one that is not a positive number leaves
    // the field number at 0.
    const uint16_t nrPola =
        tryStrToInt(symbol, number) && number > 0 ? static_cast<uint16_t>(number) : 0;
    // The list's reference is taken as soon as the list holds the item: the item is the form's
    // from there on, also when memory runs out before its registration is complete (the form
    // lets it go with the rest).
    if (FPlaceAt == SIZE_MAX) {
        // SIZE_MAX means that no place was set by beginMaking(), so the item goes to the end.
        FItems.push_back(item);
        item->addRef();
    } else if (FPlaceAt < FItems.size() && !FItems[FPlaceAt]) {
        // The place moves on after each item, so a making step that registers a set and then its
        // box fills two neighbouring places.
        FItems[FPlaceAt++] = item;
        item->addRef();
    } else {
        // The map registered more items than its places: the item is still owned.
        FItems.push_back(item);
        item->addRef();
        assertionFailure(u16("Pozycja poza miejscem mapy: ") + std::u16string(symbol));
        item->addRef();
    }
    // Has to come before indexItem(), which takes views of the symbol and path stored in the item
    // here.
    item->setRegistration(symbol, userSymbol, nrPola, this, analyticID);
    if (!FReplay)
        indexItem(item, symbol, analyticID);
    // Only an unusual registration leaves a record. makeAllItems() reads a missing record as an
    // empty identifier that is not a duplicate.
    if (FLazy) {
        // Identifiers wait until every item is made, so that they are indexed in the order of
        // the items whatever order the items were made in.
        if (!itemID.empty() || duplikat)
            FDeferredIDs.push_back({item, std::u16string(itemID), duplikat});
        return;
    }
    indexItemID(item, itemID, duplikat);
}

// Enters the item under its identifier. An explicit identifier is indexed with the class name and
// on its own; without one, an item bound to a calculation field answers for its node, for
// unclaimed ancestors and for the bare node number. An item marked duplikat claims none of the
// direct keys and so cannot collide.
void TDataTransferForm::indexItemID(TDataTransferItem* item, std::u16string_view itemID,
                                    bool duplikat) {
    // An item with no calculation field has no node, so an explicit identifier is all it can be
    // found by here.
    auto* bound = NodeCast<TDataTransferItemWithPF>(item);
    if (!bound) {
        if (duplikat || itemID.empty())
            return;
        const std::u16string key = idKey(className(), itemID);
        if (!FItemsSortByItemID.tryAdd(key, item))
            assertionFailure(u16("Powtórzenie identyfikatora: ") + key);
        return;
    }

    const CalcNodeKey node = bound->PF().key();
    if (!duplikat) {
        if (itemID.empty()) {
            // The key may be held by an item registered earlier that merely stood in for this node
            // through the ancestor walk below. It gives way if isSubfield() accepts it; any other
            // holder is a real duplicate.
            if (TDataTransferItem* holder = FItemsSortByItemID.findNode(node.className, node.id)) {
                if (!item->isSubfield(holder, true))
                    assertionFailure(u16("Powtórzenie identyfikatora: ") +
                                     TItemIdIndex::nodeKeyText(node.className, node.id));
                FItemsSortByItemID.replaceNode(node.className, node.id, item);
            } else {
                FItemsSortByItemID.tryAddNode(node.className, node.id, item);
            }
        } else {
            const std::u16string key = idKey(className(), itemID);
            if (TDataTransferItem* holder = FItemsSortByItemID.find(key)) {
                if (!item->isSubfield(holder, true))
                    assertionFailure(u16("Powtórzenie identyfikatora: ") + key);
                FItemsSortByItemID.replace(key, item);
            } else {
                FItemsSortByItemID.tryAdd(key, item);
            }
        }
    }
    if (itemID.empty()) {
        // Until an item for an ancestor node itself is registered, the first item below it
        // answers for it. Node keys are only ever added with every ancestor's key, so the
        // first ancestor already held has its own ancestors held as well.
        struct Visit {
            // The walk takes a plain function and a context pointer, so what the lambda needs
            // travels in this struct instead of a capture.
            TItemIdIndex& index;
            TDataTransferItem* item;
        } visit{FItemsSortByItemID, item};
        bound->PF().visitAncestorKeys(
            [](void* AContext, std::u16string_view AClassName, int32_t AId) {
                auto& v = *static_cast<Visit*>(AContext);
                // The result says whether the key was new; false marks an ancestor already held,
                // above which nothing is left to add.
                return v.index.tryAddNode(AClassName, AId, v.item);
            },
            &visit);
    }
    if (duplikat)
        return;
    // The bare number or identifier must be unique within the form. No holder gives way here,
    // unlike with the node keys above.
    if (itemID.empty()) {
        if (!FItemsSortByItemID.tryAddNumber(node.id, item))
            assertionFailure(u16("Powtórzenie identyfikatora: ") + decimal(node.id));
    } else if (!FItemsSortByItemID.tryAdd(itemID, item)) {
        assertionFailure(u16("Powtórzenie identyfikatora: ") + std::u16string(itemID));
    }
}

// The number's text serves as the symbol. Unlike the overload taking a symbol, this one does no
// grouping into sets: the item kind depends on the field alone.
TDataTransferItem* TDataTransferForm::add(uint16_t nrPola, std::u16string_view userSymbol,
                                          std::unique_ptr<CalcField> pf,
                                          std::u16string_view analyticID) {
    TDataTransferItem* item = CreateDataTransferItemByPoleFormularza(std::move(pf));
    registerItem(item, decimal(nrPola), userSymbol, u"", analyticID, false);
    item->setNrPola(nrPola);
    return item;
}

TDataTransferItem* TDataTransferForm::add(uint16_t nrPola, std::unique_ptr<CalcField> pf,
                                          std::u16string_view analyticID) {
    return add(nrPola, decimal(nrPola), std::move(pf), analyticID);
}

// Chooses the kind of item from the field. A yes/no field with an underscore in its symbol, such
// as "10_1", is a box of set "10"; a choice becomes a set itself; the rest get an item of their
// own. The returned item may be one that already existed, in the case of a choice.
TDataTransferItem* TDataTransferForm::add(std::u16string_view symbol,
                                          std::u16string_view userSymbol,
                                          std::unique_ptr<CalcField> pf,
                                          std::u16string_view analyticID) {
    // A null field counts as Other, so addBit() and addChoice(), which use the field without a
    // check, are not reached with null.
    const CalcFieldKind kind = pf ? pf->kind() : CalcFieldKind::Other;
    if (kind == CalcFieldKind::YesNo && symbol.find(u'_') != std::u16string_view::npos)
        return addBit(symbol, userSymbol, std::move(pf), analyticID);
    if (kind == CalcFieldKind::Choice)
        return addChoice(symbol, userSymbol, std::move(pf), analyticID);
    TDataTransferItem* item = CreateDataTransferItemByPoleFormularza(std::move(pf));
    registerItem(item, symbol, userSymbol, u"", analyticID, false);
    return item;
}

TDataTransferItem* TDataTransferForm::add(std::u16string_view symbol, std::unique_ptr<CalcField> pf,
                                          std::u16string_view analyticID) {
    return add(symbol, symbol, std::move(pf), analyticID);
}

TDataTransferItem* TDataTransferForm::add(std::u16string_view symbol, TDataTransferType dataType,
                                          std::u16string_view analyticID) {
    if (dataType != dtt_Text)
        throw AssertionFailure(u16("Pozycja bez pola obliczeń może być tylko tekstem: ") +
                               std::u16string(symbol));
    // Registration takes its reference first, so a failing entry still leaves the item owned.
    auto* item = new TDataTransferStringWithoutPF();
    registerItem(item, symbol, u"", u"", analyticID, false);
    return item;
}

TDataTransferItem* TDataTransferForm::add(uint16_t nrPola, TDataTransferType dataType,
                                          std::u16string_view analyticID) {
    // The temporary text lives until the call returns. The index does not depend on it, as it
    // views the symbol stored in the item.
    return add(std::u16string_view(decimal(nrPola)), dataType, analyticID);
}

TDataTransferItem* TDataTransferForm::addChoice(std::u16string_view symbol,
                                                std::u16string_view userSymbol,
                                                std::unique_ptr<CalcField> pf,
                                                std::u16string_view analyticID) {
    // A choice already bound to the same calculation node is returned as it is: the new field is
    // dropped and the new symbol and path are not registered. Empty places of a lazy form are
    // skipped.
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) {
        if (!*it)
            continue;
        auto* bound = NodeCast<TDataTransferItemWithPF>(*it);
        if (bound && bound->PF().identity() == pf->identity())
            return *it;
    }
    TDataTransferItem* item = new TDataTransferBits(std::move(pf));
    registerItem(item, symbol, userSymbol, u"", analyticID, false);
    return item;
}

TDataTransferItem* TDataTransferForm::addBit(std::u16string_view symbol,
                                             std::u16string_view userSymbol,
                                             std::unique_ptr<CalcField> pf,
                                             std::u16string_view analyticID) {
    // The part before the first underscore names the set: "10_2" belongs to "10".
    const std::u16string_view prefix = symbol.substr(0, symbol.find(u'_'));
    TDataTransferItem* found = findItem(prefix);
    auto* bits = NodeCast<TDataTransferBits>(found);
    if (found && !bits)
        throw PolishError(u16("Nieprawidłowe rzutowanie typu: pozycja ") + std::u16string(prefix) +
                          u16(" nie jest zbiorem bitów."));
    // Whether the box is an item of a choice of the calculation is asked only where it decides
    // something: when the group is made, or when the group answers the box's own path. A group
    // holds most boxes of a form, and each ask binds the choice anew.
    std::unique_ptr<CalcField> choice;
    if (!bits || bits->getAnalytic() == analyticID)
        choice = pf->parentChoice();
    const bool underRealChoice = choice != nullptr;
    if (!bits) {
        // The set gets a path of its own, so the box can answer the plain one: box path "A" gives
        // the set "A_parent".
        const std::u16string parentPath = std::u16string(analyticID) + u"_parent";
        if (underRealChoice) {
            bits = new TDataTransferBits(std::move(choice));
            registerItem(bits, prefix, prefix, u"", parentPath, false);
        } else {
            // The calculation has no choice above this box, so a group node is made beside it to
            // carry the set.
            std::unique_ptr<CalcField> group = pf->createGroupBesideThis();
            ++FGroupNodesMade;
            // An explicit identifier keeps the made group out of the node keys and the ancestor
            // walk: a group node with id 7 is entered as "7_parent" instead.
            const std::u16string id = decimal(group->key().id) + u"_parent";
            bits = new TDataTransferBits(std::move(group));
            registerItem(bits, prefix, prefix, id, parentPath, false);
        }
    }
    // Cloned before the field is moved into the set, because the set's subfield and the separate
    // box item each need a field of their own.
    std::unique_ptr<CalcField> own = pf->clone();
    bits->addSubfield(symbol, userSymbol, std::move(pf), analyticID);

    // The bit answers its own path, unless the set holds it (then with "_bit").
    std::u16string sharedPath;
    std::u16string_view bitPath = analyticID;
    // Happens when the choice was registered earlier under the box's path. For path "A" the box
    // then takes "A_bit", while "A" stays with the set.
    if (underRealChoice && bits->getAnalytic() == analyticID) {
        sharedPath = std::u16string(analyticID) + u"_bit";
        bitPath = sharedPath;
    }
    auto* item = new TDataTransferBool(std::move(own));
    // Linked to its set before registration, which asks the item for its parent when it builds the
    // keys.
    item->setBitsItem(bits);
    registerItem(item, symbol, userSymbol, u"", bitPath, false);
    return item;
}

TDataTransferItem* TDataTransferForm::AddAliasSymbolField(std::u16string_view symbol,
                                                          TDataTransferItem* item) {
    // A replayed table already contains the aliases, so adding one again would fail as a
    // duplicate. Otherwise a symbol in use throws here, before the item is given the alias.
    if (!FReplay)
        FItemsSort.add(symbol, item);
    item->AddAlias(symbol);
    return item;
}

// ---- shared registrations ------------------------------------------------------------------

std::shared_ptr<const TRegisteredKeys> TDataTransferForm::registeredKeys() const {
    // A lazy form may have unfilled places and runs on borrowed keys itself, so it offers none.
    if (FLazy)
        return nullptr;
    auto keys = std::make_shared<TRegisteredKeys>();
    keys->symbols = FItemsSort.keys(FItems);
    keys->analytics = FItemsSortByAnalytic.keys(FItems);
    keys->itemCount = static_cast<uint32_t>(FItems.size());
    // Both tables are needed; with one missing, the next form has to index its items itself.
    if (!keys->symbols || !keys->analytics)
        return nullptr;
    return keys;
}

void TDataTransferForm::beginReplay(std::shared_ptr<const TRegisteredKeys> keys) {
    // Shared positions count from the first item, so a form that already has items cannot take
    // them over.
    if (!keys || !FItems.empty())
        return;
    // The list is still empty here. Each position starts to answer when the item for it is
    // appended.
    FItemsSort.share(keys->symbols, FItems);
    FItemsSortByAnalytic.share(keys->analytics, FItems);
    FReplay = std::move(keys);
}

void TDataTransferForm::endReplay() {
    if (!FReplay)
        return;
    // The item count is what is compared. If it differs, positions and items no longer match, and
    // the keys are rebuilt from the items.
    const bool same = FItems.size() == FReplay->itemCount;
    FReplay.reset();
    if (!same)
        reindexFromItems();
}

void TDataTransferForm::beginLazy(std::shared_ptr<const TRegisteredKeys> keys) {
    if (!keys || !FItems.empty())
        return;
    // Every item gets an empty place at once, so itemCount() style range checks and shared
    // positions hold before anything is made.
    FItems.assign(keys->itemCount, nullptr);
    FItemsSort.share(keys->symbols, FItems);
    FItemsSortByAnalytic.share(keys->analytics, FItems);
    FLazyKeys = std::move(keys);
    FLazy = true;
}

// Directs the next registrations to this place and on from it. Setting FReplay keeps them from
// being indexed, since the shared keys answer for them already. Must be paired with endMaking().
void TDataTransferForm::beginMaking(uint32_t position) {
    FPlaceAt = position;
    FReplay = FLazyKeys;
}

void TDataTransferForm::endMaking() {
    // Back to appending at the end, and to indexing new items normally.
    FPlaceAt = SIZE_MAX;
    FReplay.reset();
}

// Ends lazy mode: fills the remaining places, then does the work that waited for them, first the
// identifiers in item order and then the changes. Does nothing on a form that is not lazy.
void TDataTransferForm::makeAllItems() {
    if (!FLazy)
        return;
    // Runs while FLazy is still set, so that registrations go on deferring their identifiers. If
    // it throws, the form stays lazy.
    if (FMaker)
        FMaker->makeAll();
    FLazy = false;
    FMaker.reset();
    FLazyKeys.reset();
    // A place left empty (the calc form went first) is dropped, and the keys follow the items.
    if (std::find(FItems.begin(), FItems.end(), nullptr) != FItems.end()) {
        // Dropping a place shifts those behind it: with places A, empty, C, item C moves from 2 to
        // 1, and the shared positions would point past it.
        std::erase(FItems, nullptr);
        reindexFromItems();
    }
    std::vector<DeferredID> deferred;
    deferred.swap(FDeferredIDs);
    for (TDataTransferItem* item : FItems) {
        // Items without a record were registered with the defaults, so they are indexed with an
        // empty identifier and not as duplicates.
        auto it = std::find_if(deferred.begin(), deferred.end(),
                               [item](const DeferredID& d) { return d.item == item; });
        if (it == deferred.end())
            indexItemID(item, u"", false);
        else
            indexItemID(item, it->itemID, it->duplikat);
    }
    // The changes drained while the items were not made, in the order they came.
    TPendingCalcChanges pending;
    // Taken out of the member first, so that AddCalcItem() handles the entries and does not queue
    // them again.
    std::swap(pending, FPendingChanges);
    for (const TPendingCalcChanges::Entry& e : pending.entries()) {
        // A change that came as a node number can be resolved only now, after the identifiers are
        // indexed. One that matches no item is dropped.
        TDataTransferItem* item = e.item ? e.item : FindItemByNodeNumber(e.nodeId);
        if (item)
            AddCalcItem(item);
    }
}

void MakeItemsOfHeldForm(TDataTransferForm* form) noexcept {
    // A form that nobody holds, or that is already being destroyed, gets no new items.
    if (!form || !form->lazy() || form->IsDestroyed() || form->_RefCount() == 0)
        return;
    try {
        form->makeAllItems();
    } catch (...) {
        // The places it could not fill answer nothing, as an item of a map that failed.
    }
}

// A changed node cannot be matched to an item while the form is lazy, so its number is queued.
void TDataTransferForm::AddCalcNode(int32_t nodeId) {
    if (FLazy) {
        FPendingChanges.addNode(nodeId);
        // The queue is bounded: past kMostWaiting entries the items are made after all, which also
        // drains it.
        if (FPendingChanges.size() > TPendingCalcChanges::kMostWaiting)
            makeAllItems();
        return;
    }
    if (TDataTransferItem* item = FindItemByNodeNumber(nodeId))
        AddCalcItem(item);
}

// Rebuilds both indexes on the form's own keys and drops the shared tables. Keys already held are
// passed over without an error, so the earlier item in the list wins.
void TDataTransferForm::reindexFromItems() {
    FItemsSort.clear();
    FItemsSortByAnalytic.clear();
    for (TDataTransferItem* item : FItems) {
        FItemsSort.tryAddHeld(item->Symbol(), item);
        const std::u16string& analytic = item->getAnalytic();
        FItemsSortByAnalytic.tryAddHeld(analytic, item);
        // Restores the joined "parent/own" path that indexItem() gives a subfield.
        if (TDataTransferItem* parent = item->ParentItem())
            FItemsSortByAnalytic.tryAdd(parent->getAnalytic() + u"/" + analytic, item);
    }
    // Aliases come in a second pass, so that an alias cannot take a key that is the symbol of a
    // later item.
    for (TDataTransferItem* item : FItems)
        for (int32_t i = 0; i < item->aliasCount(); ++i)
            FItemsSort.tryAdd(item->getAlias(i), item);
}

// ---- lookups -------------------------------------------------------------------------------

TDataTransferItem* TDataTransferForm::itemAt(size_t position) const {
    if (position >= FItems.size())
        return nullptr;
    // The maker fills the place in FItems, which is why the list is read again below. The result
    // is still null if the place could not be filled.
    if (!FItems[position] && FLazy && FMaker)
        FMaker->makeAt(static_cast<uint32_t>(position));
    return FItems[position];
}

// Null from the index can mean an unknown key or an item not made yet. On a lazy form the shared
// position tells them apart, and the item is made for the second case.
TDataTransferItem* TDataTransferForm::lookUp(const TItemIndex& index, const HashedKey& key) const {
    if (TDataTransferItem* item = index.find(key))
        return item;
    if (!FLazy || !FMaker)
        return nullptr;
    const int64_t position = index.sharedPosition(key);
    return position < 0 ? nullptr : itemAt(static_cast<size_t>(position));
}

TDataTransferItem* TDataTransferForm::getItem(int32_t index) const {
    if (index < 0 || index >= itemCount())
        return nullptr;
    return itemAt(static_cast<size_t>(index));
}

TDataTransferItem* TDataTransferForm::findItem(uint16_t nrPola) const {
    // The number's text on the stack: a host asks by number for every value it types.
    char16_t digits[5];
    // Five places are enough, as the largest field number is 65535.
    size_t start = sizeof digits / sizeof digits[0];
    unsigned n = nrPola;
    do {
        digits[--start] = static_cast<char16_t>(u'0' + n % 10);
        n /= 10;
    } while (n != 0);
    return lookUp(FItemsSort, HashedKey(std::u16string_view(digits + start, 5 - start)));
}

TDataTransferItem* TDataTransferForm::findItem(std::u16string_view symbol) const {
    return lookUp(FItemsSort, HashedKey(symbol));
}

TDataTransferItem* TDataTransferForm::findItemByAnalytic(std::u16string_view cn) const {
    // One hash for both indexes.
    const HashedKey key(cn);
    // A path comes before a symbol of the same text; the symbol is the fallback.
    if (TDataTransferItem* item = lookUp(FItemsSortByAnalytic, key))
        return item;
    return lookUp(FItemsSort, key);
}

TDataTransferItem* TDataTransferForm::FindItemByItemID(std::u16string_view id) const {
    // Identifiers of a lazy form are indexed when all items are made, so this lookup cannot be
    // answered by making just one.
    ensureAllItems();
    return FItemsSortByItemID.find(id);
}

TDataTransferItem* TDataTransferForm::FindItemByNodeNumber(int32_t AId) const {
    ensureAllItems();
    return FItemsSortByItemID.findNumber(AId);
}

// Searches outwards: this form, then its parent forms, then the set. The nearest form that knows
// the identifier wins.
TDataTransferItem* TDataTransferForm::FindItemByItemIDInSet(std::u16string_view id) const {
    if (TDataTransferItem* item = FindItemByItemID(id))
        return item;
    if (FParentForm)
        return FParentForm->FindItemByItemIDInSet(id);
    if (FParentSet)
        return FParentSet->findItemByItemID(id);
    return nullptr;
}

// ---- changes and bulk values ---------------------------------------------------------------

bool TDataTransferForm::modified() const {
    ensureAllItems();
    return std::any_of(FItems.begin(), FItems.end(),
                       [](TDataTransferItem* item) { return item->getModified(); });
}

namespace {
void clearModifiedDeep(TDataTransferItem* item) {
    for (int32_t i = 0; i < item->subfieldCount(); ++i) {
        TDataTransferItem* sub = item->getSubField(i);
        // An item may list itself as a subfield; without this check the recursion would not end.
        if (sub != item)
            clearModifiedDeep(sub);
    }
    item->clearModified();
}
} // namespace

void TDataTransferForm::clearModified() {
    ensureAllItems();
    for (TDataTransferItem* item : FItems)
        clearModifiedDeep(item);
}

void TDataTransferForm::AddCalcItem(TDataTransferItem* item) {
    // After changes waiting for the items, in its turn.
    if (FLazy && !FPendingChanges.empty()) {
        FPendingChanges.addItem(item);
        if (FPendingChanges.size() > TPendingCalcChanges::kMostWaiting)
            makeAllItems();
        return;
    }
    // Subfields are reported before the item that contains them.
    for (int32_t i = 0; i < item->subfieldCount(); ++i) {
        TDataTransferItem* sub = item->getSubField(i);
        if (sub != item)
            AddCalcItem(sub);
    }
    uint16_t number = item->nrPola();
    // A box without a number of its own is reported under the number of its set.
    if (auto* b = NodeCast<TDataTransferBool>(item); b && number == 0 && b->BitsItem())
        number = b->BitsItem()->nrPola();
    // Zero means no field number. Leaving here also means that the loop below has at least one
    // digit to write.
    if (number == 0)
        return;
    // Every changed field of a calculation passes here: its digits are written in place.
    char16_t digits[5];
    size_t start = sizeof digits / sizeof digits[0];
    for (unsigned n = number; n != 0; n /= 10)
        digits[--start] = static_cast<char16_t>(u'0' + n % 10);
    FCalcSymbolList.Add(std::u16string_view(digits + start, 5 - start));
}

// Calculates, then hands over the numbers of the changed fields and empties the list, so the next
// call reports just the changes made since.
std::vector<uint16_t> TDataTransferForm::getCalcNrPolList() {
    calculate();
    // Changes queued on a lazy form reach FCalcSymbolList through this call; without it they would
    // be missing from the result.
    ensureAllItems();
    std::vector<uint16_t> result;
    for (const std::u16string& entry : FCalcSymbolList.Entries()) {
        if (entry.empty())
            continue;
        int64_t n = 0;
        // An entry that is not a number is reported as 65535, so it is not lost from the count.
        result.push_back(tryStrToInt(entry, n) ? static_cast<uint16_t>(n) : uint16_t{65535});
    }
    FCalcSymbolList.Clear();
    return result;
}

// Passes the request up to the set. A form with neither set nor parent form does nothing.
void TDataTransferForm::calculate() {
    if (FParentSet) {
        FParentSet->calculate();
        return;
    }
    if (FParentForm)
        FParentForm->calculate();
}

// Appends the subfields first and then the item, so a container follows its parts. Only the value
// member that matches DataType is filled.
void TDataTransferForm::appendFormValues(TDataTransferItem* item, TFormValues& out) {
    for (int32_t i = 0; i < item->subfieldCount(); ++i) {
        TDataTransferItem* sub = item->getSubField(i);
        if (sub != item)
            appendFormValues(sub, out);
    }
    TRFormValue v;
    v.DataType = item->dataType();
    v.analitics = item->getAnalytic();
    v.nrPola = item->nrPola();
    v.IsEmpty = item->getIsEmpty();
    switch (v.DataType) {
    case dtt_Text:
        v.AsString = item->getAsString();
        break;
    case dtt_Integer:
        v.AsInt = item->getAsInt();
        break;
    case dtt_Float:
        v.AsFloat = item->getAsFloat();
        break;
    case dtt_Currency:
        v.AsCurr = item->getAsCurr();
        break;
    case dtt_DateTime:
        v.AsDate = item->getAsDate();
        break;
    case dtt_Bits:
        v.AsBits = item->getAsBits();
        break;
    case dtt_Bool:
        v.AsBool = item->getAsBool();
        break;
    }
    out.push_back(std::move(v));
}

TFormValues TDataTransferForm::GetFormValues() {
    ensureAllItems();
    TFormValues values;
    // An item that is in the list and is also a subfield of another is appended both times.
    for (TDataTransferItem* item : FItems)
        appendFormValues(item, values);
    return values;
}

// Values are matched by path, with the symbol as fallback, and those without an item are skipped.
// With onlyNoEmpty, empty values leave the form's own value in place; without it they clear the
// item.
void TDataTransferForm::SetFormValues(const TFormValues& values, bool onlyNoEmpty,
                                      bool calcLockByDifferent) {
    for (const TRFormValue& v : values) {
        if (onlyNoEmpty && v.IsEmpty)
            continue;
        TDataTransferItem* item = findItemByAnalytic(v.analitics);
        if (!item)
            continue;
        // Must be worked out before each write, as afterwards old and new value would be equal.
        bool different = false;
        if (v.IsEmpty) {
            different = !item->getIsEmpty();
            // A value of another type than the item is passed over without conversion or error,
            // and then different stays false.
            item->setIsEmpty(true);
        } else if (v.DataType == item->dataType()) {
            switch (v.DataType) {
            case dtt_Text:
                different = item->getAsString() != v.AsString;
                item->setAsString(v.AsString);
                break;
            case dtt_Integer:
                different = item->getAsInt() != v.AsInt;
                item->setAsInt(v.AsInt);
                break;
            case dtt_Float:
                different = item->getAsFloat() != v.AsFloat;
                item->setAsFloat(v.AsFloat);
                break;
            case dtt_Currency:
                different = item->getAsCurr() != v.AsCurr;
                item->setAsCurr(v.AsCurr);
                break;
            case dtt_DateTime:
                different = item->getAsDate() != v.AsDate;
                item->setAsDate(v.AsDate);
                break;
            case dtt_Bits:
                different = !(item->getAsBits() == v.AsBits);
                item->setAsBits(v.AsBits);
                break;
            case dtt_Bool:
                different = item->getAsBool() != v.AsBool;
                item->setAsBool(v.AsBool);
                break;
            }
        }
        // Locks just the items whose value really changed, so the rest stay open to calculation.
        if (calcLockByDifferent && different)
            item->setCalcLock(true);
    }
}

int32_t TDataTransferForm::SetCalcLockAllFields(bool lock, bool onlyModifiedValue,
                                                bool onlyResultField) {
    ensureAllItems();
    int32_t count = 0;
    for (TDataTransferItem* item : FItems) {
        // A box belonging to a set is left out and not counted; the set is locked as an item of
        // its own.
        if (auto* b = NodeCast<TDataTransferBool>(item); b && b->BitsItem())
            continue;
        if (onlyResultField && !item->isResultField())
            continue;
        if (onlyModifiedValue && !item->getModified())
            continue;
        item->setCalcLock(lock);
        // Counts the items that passed the filters, including those already in the wanted state.
        ++count;
    }
    return count;
}

// Only modified items are restored, and their number is returned.
int32_t TDataTransferForm::RestoreValuesFromBuffer() {
    ensureAllItems();
    int32_t count = 0;
    for (TDataTransferItem* item : FItems) {
        if (!item->getModified())
            continue;
        item->restoreValueFromBuffer();
        ++count;
    }
    return count;
}

// ---- form state ----------------------------------------------------------------------------

bool TDataTransferForm::getCalcEnabled() const {
    return FForm && FForm->calcEnabled();
}

void TDataTransferForm::setCalcEnabled(bool value) {
    // Switching off at this level drops this form's collected changes and leaves the set as it is.
    if (!value) {
        FCalcSymbolList.Clear();
        FPendingChanges.clear();
        return;
    }
    // The set is switched off before it is switched on, so that the request is a change for it
    // even if it was enabled already.
    if (FParentSet) {
        FParentSet->setCalcEnabled(false);
        FParentSet->setCalcEnabled(true);
    }
}

TKogoDane_transfer TDataTransferForm::kogoForm() const {
    if (!FForm)
        return kdtUndef;
    // There is no default case: a value outside the listed ones falls through to kdtUndef below.
    switch (FForm->kogoForm()) {
    case CalcPerson::kdPod:
        return kdtPod;
    case CalcPerson::kdMal:
        return kdtMal;
    case CalcPerson::kdUndef:
        break;
    }
    return kdtUndef;
}

std::u16string TDataTransferForm::getUPOData() const {
    return FForm ? FForm->upoData() : u"";
}

void TDataTransferForm::setUPOData(std::u16string_view value) {
    if (FForm) {
        FForm->setUpoData(value);
        return;
    }
    // Clearing the data of a form without a calculation form is harmless and accepted; a real
    // value would be lost, so it throws.
    if (!value.empty())
        throw PolishError(u16("Brak formularza do zapisu UPO."));
}

bool TDataTransferForm::isKorekta() const {
    // Without a calculation form there is no right answer, so this throws, where the getters above
    // return a neutral value.
    if (!FForm)
        throw AssertionFailure(u16("Brak formularza obliczeń."));
    return FForm->isKorekta();
}

int32_t TDataTransferForm::errorCount() {
    return FForm ? FForm->errorCount() : 0;
}

IDataTransferError* TDataTransferForm::getError(int32_t index) {
    // The range check also covers a missing calculation form, since errorCount() is then 0 and no
    // index passes.
    if (index < 0 || index >= errorCount())
        return nullptr;
    TDataTransferError* error =
        ConvertError(Zestaw(), this, nullptr, false, false, FForm->error(index));
    return referenced(static_cast<IDataTransferError*>(error));
}

// ---- tree of forms -------------------------------------------------------------------------

TDataTransferForm* TDataTransferForm::GetChildForm(int32_t index) const {
    if (index < 0 || index >= childFormCount())
        throw PolishError(u16("Indeks listy poza zakresem: ") + decimal(index));
    return FChildForms[static_cast<size_t>(index)];
}

void TDataTransferForm::SetChildForm(int32_t index, TDataTransferForm* value) {
    if (index < 0 || index >= childFormCount())
        throw PolishError(u16("Indeks listy poza zakresem: ") + decimal(index));
    // Replaces the pointer alone: the parent links of both forms and the set's own list stay as
    // they are.
    FChildForms[static_cast<size_t>(index)] = value;
}

void TDataTransferForm::addChildForm(TDataTransferForm* child) {
    FChildForms.push_back(child);
    // A form placed directly under a set also announces its children there; removeChildForm()
    // undoes this in the same way.
    if (FParentSet)
        FParentSet->addChildForm(child);
}

void TDataTransferForm::removeChildForm(TDataTransferForm* child) {
    // The items are made while the child still has its parent and set, as the links are cut below.
    MakeItemsOfHeldForm(child);
    if (FParentSet)
        FParentSet->removeChildForm(child);
    // The child may already be missing from the list, as when RemoveFormFromArray() has erased it
    // first.
    auto it = std::find(FChildForms.begin(), FChildForms.end(), child);
    if (it != FChildForms.end())
        FChildForms.erase(it);
    child->clearParent();
}

// Takes a form out of the given array, which may be another list than this form's children. An
// index past the end is ignored.
void TDataTransferForm::RemoveFormFromArray(std::vector<TDataTransferForm*>& forms, size_t index) {
    if (index >= forms.size())
        return;
    TDataTransferForm* form = forms[index];
    forms.erase(forms.begin() + static_cast<std::ptrdiff_t>(index));
    removeChildForm(form);
    form->clearParent();
    // A form that nobody holds would have no owner left once it is out of the tree, so it is
    // destroyed here. One with references lives on without a parent.
    if (!form->IsDestroyed() && form->_RefCount() == 0)
        form->destroy();
}

} // namespace vimo::transfer
