#include "engine/transfer/maps/FieldMap.h"

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormStructure.h"
#include "engine/core/NodeCast.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/transfer/BitsItem.h"
#include "engine/transfer/CoreBinding.h"
#include "engine/transfer/CustomDataTransferSet.h"
#include "engine/transfer/DataTransferForm.h"
#include "engine/transfer/DataTransferItem.h"
#include "engine/transfer/TypedItems.h"
#include "engine/transfer/maps/NodePath.h"
#include "platform/ScopeGuard.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <typeinfo>
#include <unordered_map>

namespace vimo::transfer::maps {
namespace {

std::u16string decimal(int64_t n) {
    return u16(std::to_string(n));
}

bool defaultApplies(DefaultRule rule, const MapContext& c) {
    switch (rule) {
    case DefaultRule::None:
        return false;
    case DefaultRule::Always:
        return true;
    case DefaultRule::JointOnly:
        return c.joint;
    case DefaultRule::NotUnderPIT28:
        return !c.underPIT28;
    case DefaultRule::JointNotUnderPIT28:
        return c.joint && !c.underPIT28;
    case DefaultRule::UnderPIT36:
        return c.underPIT36;
    }
    return false;
}

[[noreturn]] void mapError(const FieldMap& map, size_t index, std::u16string_view what) {
    throw AssertionFailure(u16("Błąd mapy pól ") + std::u16string(map.name) + u16(", wiersz ") +
                           decimal(static_cast<int64_t>(index) + 1) + u16(": ") +
                           std::u16string(what));
}

// Where each row's field (for a bit: its choice item) lies in a calc form of one shape: the
// child indexes from the form down to it, none for a row without a field of its own or whose
// field the form lacks. Found by path once per map and shape of form (its class, number of
// nodes and the make of its tree); every later form of that shape reaches its fields by index,
// the class of each one checked before it is registered.
struct RowPlace {
    std::vector<uint16_t> indexes;
    std::u16string_view className;
    bool found = false;
};

// How the registrations of a shape fall into parts that are made apart. A group is an entry
// row (a number or a yes/no field) with the rows after it up to the next entry; groups one of
// whose rows reaches an item of an earlier group (a bit of a set made before, an alias of an
// earlier item, a choice registered twice) are one part, so that an item is never seen
// without what a later row adds to it. A part whose rows write to the calc form (a default,
// a group node for a bit set) is made with the form. Learnt on the run that gives the keys.
struct LazyPlan {
    // The first row and the first place of each group; a last entry closes each list.
    std::vector<uint32_t> groupRows;
    std::vector<uint32_t> groupItems;
    std::vector<uint32_t> partOfGroup;
    // The groups of each part in the order of the map; parts in the order of their first group.
    std::vector<std::vector<uint32_t>> parts;
    // Per part: whether its rows add group nodes to the calc form, and the rules of the
    // defaults its rows write (a bit per DefaultRule).
    std::vector<uint8_t> writesNodes;
    std::vector<uint8_t> defaults;

    uint32_t partOfPlace(uint32_t position) const {
        auto it = std::upper_bound(groupItems.begin(), groupItems.end() - 1, position);
        return partOfGroup[static_cast<size_t>(it - groupItems.begin()) - 1];
    }
};

// Watches the run that gives a shape's keys and cuts its rows into the parts of a LazyPlan.
class PlanLearner {
public:
    explicit PlanLearner(TDataTransferForm& form) : form_(form) {}

    void beforeRow(size_t row, EntryKind kind) {
        if (kind == EntryKind::Number || kind == EntryKind::YesNo || groupRows_.empty()) {
            groupRows_.push_back(static_cast<uint32_t>(row));
            groupItems_.push_back(count());
            root_.push_back(static_cast<uint32_t>(root_.size()));
            writesNodes_.push_back(0);
            defaults_.push_back(0);
        }
        itemsBefore_ = count();
        nodesBefore_ = form_.groupNodesMade();
    }
    void touched(TDataTransferItem* item) {
        if (item)
            touched_.push_back(item);
    }
    void afterRow(const FieldMapRow& row) {
        const uint32_t group = static_cast<uint32_t>(groupRows_.size() - 1);
        for (uint32_t p = itemsBefore_; p < count(); ++p) {
            TDataTransferItem* item = form_.getItem(static_cast<int32_t>(p));
            place_[item] = p;
            touched(item->ParentItem());
            if (auto* b = NodeCast<TDataTransferBool>(item))
                touched(b->BitsItem());
        }
        if (row.init != DefaultRule::None)
            defaults_[group] |= static_cast<uint8_t>(1u << static_cast<unsigned>(row.init));
        if (form_.groupNodesMade() != nodesBefore_)
            writesNodes_[group] = 1;
        for (TDataTransferItem* item : touched_) {
            auto it = place_.find(item);
            if (it != place_.end() && it->second < groupItems_[group])
                unite(group, groupOfPlace(it->second));
        }
        touched_.clear();
    }

    std::shared_ptr<const LazyPlan> plan(size_t rowCount) {
        auto plan = std::make_shared<LazyPlan>();
        const size_t groups = groupRows_.size();
        plan->partOfGroup.assign(groups, 0);
        std::vector<uint32_t> partOfRoot(groups, UINT32_MAX);
        for (uint32_t g = 0; g < groups; ++g) {
            const uint32_t r = find(g);
            if (partOfRoot[r] == UINT32_MAX) {
                partOfRoot[r] = static_cast<uint32_t>(plan->parts.size());
                plan->parts.emplace_back();
                plan->writesNodes.push_back(0);
                plan->defaults.push_back(0);
            }
            const uint32_t part = partOfRoot[r];
            plan->partOfGroup[g] = part;
            plan->parts[part].push_back(g);
            plan->writesNodes[part] |= writesNodes_[g];
            plan->defaults[part] |= defaults_[g];
        }
        plan->groupRows = std::move(groupRows_);
        plan->groupRows.push_back(static_cast<uint32_t>(rowCount));
        plan->groupItems = std::move(groupItems_);
        plan->groupItems.push_back(count());
        return plan;
    }

private:
    uint32_t count() const { return static_cast<uint32_t>(form_.itemCount()); }
    uint32_t groupOfPlace(uint32_t position) const {
        auto it = std::upper_bound(groupItems_.begin(), groupItems_.end(), position);
        return static_cast<uint32_t>(it - groupItems_.begin()) - 1;
    }
    uint32_t find(uint32_t g) {
        while (root_[g] != g)
            g = root_[g] = root_[root_[g]];
        return g;
    }
    void unite(uint32_t a, uint32_t b) {
        a = find(a);
        b = find(b);
        if (a != b)
            root_[std::max(a, b)] = std::min(a, b);
    }

    TDataTransferForm& form_;
    std::vector<uint32_t> groupRows_;
    std::vector<uint32_t> groupItems_;
    std::vector<uint32_t> root_;
    std::vector<uint8_t> writesNodes_;
    std::vector<uint8_t> defaults_;
    std::unordered_map<const TDataTransferItem*, uint32_t> place_;
    std::vector<TDataTransferItem*> touched_;
    uint32_t itemsBefore_ = 0;
    uint32_t nodesBefore_ = 0;
};

// The make of a calc form's tree: its number of nodes and a hash of each node's class and
// number of children in tree order. Two forms alike in both hold a node of the same class at
// every place.
struct BranchShape {
    size_t nodes = 0;
    uint64_t hash = 0xcbf29ce484222325u;
    bool operator==(const BranchShape&) const = default;
};

void addShape(TFormNode& node, BranchShape& shape) {
    constexpr uint64_t kPrime = 0x100000001b3u;
    const int32_t children = node.ChildCount();
    ++shape.nodes;
    shape.hash = (shape.hash ^ reinterpret_cast<uintptr_t>(&typeid(node))) * kPrime;
    shape.hash = (shape.hash ^ static_cast<uint32_t>(children)) * kPrime;
    for (int32_t i = 0; i < children; ++i)
        addShape(*node.GetChilds(i), shape);
}

struct MapPlaces {
    const FieldMap* map = nullptr;
    std::u16string_view formClass;
    BranchShape shape;
    MissingFields missing = MissingFields::Fail;
    std::vector<RowPlace> rows;
    // The symbol and analytic keys the map registered on the second form of the shape (one
    // without items before; a process that makes one form of a kind pays nothing for them):
    // every later form of the shape registers the same items in the same order, so it shares
    // them. Set once, under the cache's lock.
    mutable std::shared_ptr<const TRegisteredKeys> keys;
    // The parts of the registrations, learnt with the keys when the map's items are made when
    // first asked.
    mutable std::shared_ptr<const LazyPlan> plan;
};

std::vector<uint16_t> indexesOf(TFormNode& root, TFormNode* node) {
    std::vector<uint16_t> out;
    for (TFormNode* n = node; n != &root; n = n->Parent()) {
        TFormNode* parent = n->Parent();
        for (int32_t i = 0; i < parent->ChildCount(); ++i)
            if (parent->GetChilds(i) == n) {
                out.push_back(static_cast<uint16_t>(i));
                break;
            }
    }
    return {out.rbegin(), out.rend()};
}

class PlaceCache {
public:
    static PlaceCache& instance() {
        static PlaceCache cache;
        return cache;
    }
    std::shared_ptr<const MapPlaces> find(const FieldMap& map, TFormNode& calcForm,
                                          const BranchShape& shape, MissingFields missing) {
        std::lock_guard lock(mutex_);
        for (const auto& p : places_)
            if (p->map == &map && p->shape == shape && p->formClass == calcForm.ClassName() &&
                p->missing == missing)
                return p;
        return nullptr;
    }
    std::pair<std::shared_ptr<const TRegisteredKeys>, std::shared_ptr<const LazyPlan>>
    keysOf(const MapPlaces& places) {
        std::lock_guard lock(mutex_);
        return {places.keys, places.plan};
    }
    void setKeys(const MapPlaces& places, std::shared_ptr<const TRegisteredKeys> keys,
                 std::shared_ptr<const LazyPlan> plan) {
        std::lock_guard lock(mutex_);
        if (!places.keys) {
            places.keys = std::move(keys);
            places.plan = places.keys ? std::move(plan) : nullptr;
        }
    }
    void setPlan(const MapPlaces& places, std::shared_ptr<const LazyPlan> plan) {
        std::lock_guard lock(mutex_);
        if (places.keys && !places.plan)
            places.plan = std::move(plan);
    }
    void add(std::shared_ptr<const MapPlaces> places) {
        std::lock_guard lock(mutex_);
        places_.push_back(std::move(places));
    }

private:
    std::mutex mutex_;
    std::vector<std::shared_ptr<const MapPlaces>> places_;
};

class Runner final : public TItemMaker {
public:
    Runner(const FieldMap& map, TFormNode& calcForm, TDataTransferForm& form,
           const MapContext& context, MissingFields missing, ItemsMade made)
        : map_(map), calcForm_(calcForm), form_(form), context_(context),
          skipMissing_(missing == MissingFields::Skip), whenAsked_(made == ItemsMade::WhenAsked) {
        BranchShape shape;
        addShape(calcForm, shape);
        places_ = PlaceCache::instance().find(map, calcForm, shape, missing);
        if (!places_) {
            auto fresh = std::make_shared<MapPlaces>();
            fresh->map = &map;
            fresh->formClass = calcForm.ClassName();
            fresh->shape = shape;
            fresh->missing = missing;
            fresh->rows.resize(map.rows.size());
            learning_ = std::move(fresh);
        }
    }

    // True when the form's items are left to be made when first asked, by this runner.
    bool run() {
        const bool emptyForm = form_.itemCount() == 0;
        std::shared_ptr<const TRegisteredKeys> keys;
        std::shared_ptr<const LazyPlan> plan;
        if (places_ && emptyForm)
            std::tie(keys, plan) = PlaceCache::instance().keysOf(*places_);
        if (keys && plan && whenAsked_)
            return runLazily(std::move(keys), std::move(plan));
        if (places_ && !reachKnownPlaces()) {
            places_.reset();
            keys.reset();
            plan.reset();
        }
        const bool replaying = keys != nullptr;
        keysCount_ = keys ? keys->itemCount : 0;
        std::unique_ptr<PlanLearner> learner;
        if (places_ && emptyForm && !plan && whenAsked_)
            learner = std::make_unique<PlanLearner>(form_);
        planner_ = learner.get();
        {
            Replay replay(form_, std::move(keys));
            for (size_t i = 0; i < map_.rows.size(); ++i) {
                index_ = i;
                if (learner)
                    learner->beforeRow(i, map_.rows[i].kind);
                if (skipMissing_ && skipped(map_.rows[i]))
                    continue;
                step(map_.rows[i]);
                if (learner)
                    learner->afterRow(map_.rows[i]);
            }
        }
        planner_ = nullptr;
        if (learning_)
            PlaceCache::instance().add(std::move(learning_));
        else if (places_ && emptyForm && !replaying)
            PlaceCache::instance().setKeys(*places_, form_.registeredKeys(),
                                           learner ? learner->plan(map_.rows.size()) : nullptr);
        else if (learner && form_.itemCount() == static_cast<int32_t>(keysCount_))
            // The keys were given by a run that made its items at once.
            PlaceCache::instance().setPlan(*places_, learner->plan(map_.rows.size()));
        return false;
    }

    void makeAt(uint32_t position) override {
        if (plan_ && position < plan_->groupItems.back())
            makePart(plan_->partOfPlace(position));
    }

    void makeAll() override {
        for (uint32_t p = 0; plan_ && p < plan_->parts.size(); ++p)
            makePart(p);
    }

private:
    bool runLazily(std::shared_ptr<const TRegisteredKeys> keys,
                   std::shared_ptr<const LazyPlan> plan) {
        form_.beginLazy(std::move(keys));
        if (!form_.lazy())
            return false;
        plan_ = std::move(plan);
        made_.assign(plan_->parts.size(), 0);
        // Each part reaches its rows' fields when it is made (the shape of the form says
        // where they are).
        fields_.assign(places_->rows.size(), nullptr);
        life_ = calcForm_.LifeToken();
        // Whether a default of a row would be written now (the item being empty aside).
        TCustomDataTransferSet* set = form_.Zestaw();
        const bool initializing = set && set->getinitializingValues() && !set->getLoadingData();
        for (uint32_t p = 0; p < plan_->parts.size(); ++p)
            if (plan_->writesNodes[p] ||
                (initializing && writesDefaults(plan_->defaults[p]) && !writeDefaultsOf(p)))
                makePart(p);
        // A part made later writes no default: a default is written only while the form is
        // made (with the part, or by writeDefaultsOf without it).
        noDefaults_ = true;
        return true;
    }

    // Registers the groups of a part into their places, each group's rows as the whole map's
    // run registers them; the fields are reached at their places again, as they are now.
    void makePart(uint32_t part) {
        if (made_[part] || busy_ || life_.expired())
            return;
        made_[part] = 1;
        busy_ = true;
        auto done = ScopeGuard([this] {
            busy_ = false;
            form_.endMaking();
        });
        for (uint32_t g : plan_->parts[part]) {
            form_.beginMaking(plan_->groupItems[g]);
            entry_ = lastSub_ = last_ = nullptr;
            entryNode_ = lastSubNode_ = nullptr;
            entryGone_ = subGone_ = false;
            for (uint32_t r = plan_->groupRows[g]; r < plan_->groupRows[g + 1]; ++r) {
                index_ = r;
                fields_[r] = reach(r);
                if (skipMissing_ && skipped(map_.rows[r]))
                    continue;
                step(map_.rows[r]);
            }
            form_.endMaking();
        }
    }

    // Writes the defaults of a part's bit rows as making the part would, in the order of its
    // rows, without making its items (a bit's default is all a part of a choice writes into
    // the calc form). False, with nothing written, for a part whose rows another default or a
    // missing field would take elsewhere: that part is made.
    bool writeDefaultsOf(uint32_t part) {
        std::vector<TPoleFormularza*> writes;
        for (uint32_t g : plan_->parts[part]) {
            entryGone_ = subGone_ = false;
            entryNode_ = lastSubNode_ = nullptr;
            for (uint32_t r = plan_->groupRows[g]; r < plan_->groupRows[g + 1]; ++r) {
                const FieldMapRow& row = map_.rows[r];
                index_ = r;
                fields_[r] = reach(r);
                if (row.kind != EntryKind::Bit && row.init != DefaultRule::None)
                    return false;
                switch (row.kind) {
                case EntryKind::Number:
                case EntryKind::YesNo:
                    if (skipMissing_ && skipped(row))
                        continue;
                    if (!(entryNode_ = fields_[r]))
                        return false;
                    lastSubNode_ = nullptr;
                    break;
                case EntryKind::Subfield:
                    if (skipMissing_ && skipped(row))
                        continue;
                    if (!entryNode_ || !(lastSubNode_ = fields_[r]))
                        return false;
                    break;
                case EntryKind::Bit: {
                    if (skipMissing_ && skipped(row))
                        continue;
                    auto* choice = NodeCast<TPFEnum>(lastSubNode_);
                    if (!choice || !isChoiceItem(*choice, fields_[r]))
                        return false;
                    if (row.init != DefaultRule::None && defaultApplies(row.init, context_))
                        writes.push_back(fields_[r]);
                    break;
                }
                case EntryKind::Self:
                case EntryKind::Alias:
                case EntryKind::GroupAlias:
                    break;
                }
            }
        }
        entryNode_ = lastSubNode_ = nullptr;
        for (TPoleFormularza* field : writes) {
            std::unique_ptr<CalcField> pf = bindField(field);
            if (pf->empty())
                WriteYesNoDefault(*pf, TransferValue(true));
        }
        return true;
    }

    static bool isChoiceItem(TPFEnum& choice, TPoleFormularza* item) {
        for (int32_t i = 0; item && i < choice.EnumCount(); ++i)
            if (choice.GetItems(i) == item)
                return true;
        return false;
    }

    TPoleFormularza* reach(size_t r) const {
        const RowPlace& place = places_->rows[r];
        if (!place.found)
            return nullptr;
        TFormNode* at = &calcForm_;
        for (uint16_t i : place.indexes) {
            if (i >= at->ChildCount())
                return nullptr;
            at = at->GetChilds(i);
            if (!at)
                return nullptr;
        }
        if (at->ClassName() != place.className)
            return nullptr;
        return NodeCast<TPoleFormularza>(at);
    }

    bool writesDefaults(uint8_t rules) const {
        for (uint8_t r = 1; r < 8; ++r)
            if ((rules & (1u << r)) && defaultApplies(static_cast<DefaultRule>(r), context_))
                return true;
        return false;
    }

    void note(TDataTransferItem* item) {
        if (planner_)
            planner_->touched(item);
    }

    // The registrations of a form of a known shape, indexed by the keys learnt on the first.
    class Replay {
    public:
        Replay(TDataTransferForm& form, std::shared_ptr<const TRegisteredKeys> keys)
            : form_(form), on_(keys != nullptr) {
            if (on_)
                form_.beginReplay(std::move(keys));
        }
        ~Replay() {
            if (on_)
                form_.endReplay();
        }
        Replay(const Replay&) = delete;
        Replay& operator=(const Replay&) = delete;

    private:
        TDataTransferForm& form_;
        bool on_;
    };

    // The fields at the known places, every one checked before anything is registered (a run
    // that makes every item at once); false (and the rows found by path) when the form is not
    // of the shape they were learnt on.
    bool reachKnownPlaces() {
        fields_.assign(places_->rows.size(), nullptr);
        for (size_t r = 0; r < places_->rows.size(); ++r) {
            const RowPlace& place = places_->rows[r];
            if (!place.found)
                continue;
            TFormNode* at = &calcForm_;
            for (uint16_t i : place.indexes)
                if (!at || !(at = at->GetChilds(i)))
                    return false;
            if (at->ClassName() != place.className)
                return false;
            if (!(fields_[r] = NodeCast<TPoleFormularza>(at)))
                return false;
        }
        return true;
    }

    // The field of the row at index_ (null when the form lacks it).
    TPoleFormularza* fieldOfRow(const FieldMapRow& row) {
        if (places_)
            return fields_[index_];
        // Whether the form holds the row's field is asked before the row registers it: the
        // second ask takes the first one's answer.
        if (askedRow_ == index_)
            return askedField_;
        if (!resolver_)
            resolver_ = std::make_unique<NodePathResolver>(calcForm_, map_.formPrefix);
        TPoleFormularza* field = resolver_->field(row.node.empty() ? row.path : row.node);
        if (learning_)
            learn(field);
        askedRow_ = index_;
        askedField_ = field;
        return field;
    }

    void learn(TPoleFormularza* field) {
        RowPlace& place = learning_->rows[index_];
        place.found = field != nullptr;
        if (field) {
            // The resolver knows every node's place; a node it was not made on is searched.
            if (!resolver_ || !resolver_->indexesOf(field, place.indexes))
                place.indexes = indexesOf(calcForm_, field);
            place.className = field->ClassName();
        }
    }

    bool resolves(const FieldMapRow& row) { return fieldOfRow(row) != nullptr; }

    // A row whose field the form does not hold is left out with everything registered on it:
    // an entry with its subfields, bits, self entry and aliases, a subfield with its bits.
    bool skipped(const FieldMapRow& row) {
        bool skip = false;
        switch (row.kind) {
        case EntryKind::Number:
        case EntryKind::YesNo:
            skip = entryGone_ = subGone_ = !resolves(row);
            break;
        case EntryKind::Subfield:
            skip = subGone_ = entryGone_ || !resolves(row);
            break;
        case EntryKind::Bit:
            skip = subGone_ || !NodeCast<TPFEnum>(lastSubNode_);
            break;
        case EntryKind::Self:
            return entryGone_;
        case EntryKind::Alias:
            return entryGone_ || !last_;
        case EntryKind::GroupAlias:
            return form_.findItem(row.number) == nullptr;
        }
        if (skip)
            last_ = nullptr;
        return skip;
    }

    TPoleFormularza* nodeOf(const FieldMapRow& row) {
        TPoleFormularza* f = fieldOfRow(row);
        if (!f)
            mapError(map_, index_,
                     u16("brak pola ") + std::u16string(row.node.empty() ? row.path : row.node));
        return f;
    }

    void finish(const FieldMapRow& row, TDataTransferItem* item) {
        last_ = item;
        if (row.excludeValue)
            item->setExcludeValueProperty(true);
        if (row.init != DefaultRule::None && !noDefaults_ && item->InitValue() &&
            defaultApplies(row.init, context_))
            item->setInitValue(TransferValue(true));
    }

    void needEntry() {
        if (!entry_)
            mapError(map_, index_, u16("podpole bez pozycji"));
    }

    // The item of the choice that the bit's path names (its last word before the value kind),
    // else the item at the bit's digit.
    TPoleFormularza* choiceItem(TPFEnum& choice, const FieldMapRow& row) {
        if (places_) {
            // The item learnt for the bit, which is one of the choice's items on a form of
            // this shape.
            TPoleFormularza* item = fields_[index_];
            for (int32_t i = 0; item && i < choice.EnumCount(); ++i)
                if (choice.GetItems(i) == item)
                    return item;
            mapError(map_, index_, u16("brak elementu wyboru ") + std::u16string(row.symbol));
        }
        TPoleFormularza* item = findChoiceItem(choice, row);
        if (learning_)
            learn(item);
        return item;
    }

    TPoleFormularza* findChoiceItem(TPFEnum& choice, const FieldMapRow& row) {
        std::u16string_view path = row.path;
        if (path.ends_with(u".Logiczny"))
            path.remove_suffix(9);
        const std::u16string name = NormalisedName(path.substr(path.rfind(u'.') + 1), false);
        for (int32_t i = 0; i < choice.EnumCount(); ++i)
            if (NormalisedName(choice.GetItems(i)->ClassName(), true) == name)
                return choice.GetItems(i);
        for (int32_t i = 0; i < choice.EnumCount(); ++i)
            if (NormalisedName(choice.GetItems(i)->ClassName(), true).ends_with(name))
                return choice.GetItems(i);
        const int32_t digit = std::stoi(utf16ToUtf8(row.symbol));
        if (digit < 1 || digit > choice.EnumCount())
            mapError(map_, index_, u16("brak elementu wyboru ") + std::u16string(row.symbol));
        return choice.GetItems(digit - 1);
    }

    void step(const FieldMapRow& row) {
        switch (row.kind) {
        case EntryKind::Number: {
            entryNode_ = nodeOf(row);
            entry_ = row.userSymbol.empty()
                         ? form_.add(row.number, bindField(entryNode_), row.path)
                         : form_.add(row.number, row.userSymbol, bindField(entryNode_), row.path);
            lastSubNode_ = nullptr;
            note(entry_);
            finish(row, entry_);
            return;
        }
        case EntryKind::YesNo: {
            entryNode_ = nodeOf(row);
            entry_ = row.userSymbol.empty()
                         ? form_.add(row.symbol, bindField(entryNode_), row.path)
                         : form_.add(row.symbol, row.userSymbol, bindField(entryNode_), row.path);
            lastSubNode_ = nullptr;
            note(entry_);
            finish(row, entry_);
            return;
        }
        case EntryKind::Subfield: {
            needEntry();
            lastSubNode_ = nodeOf(row);
            note(entry_);
            lastSub_ = entry_->addSubfield(row.symbol, bindField(lastSubNode_), row.path);
            finish(row, lastSub_);
            return;
        }
        case EntryKind::Self: {
            needEntry();
            note(entry_);
            const std::u16string user =
                row.userSymbol.empty() ? decimal(entry_->nrPola()) : std::u16string(row.userSymbol);
            finish(row, entry_->addSubfield(static_cast<int32_t>(entry_->nrPola()), user,
                                            bindField(entryNode_), entry_->getAnalytic()));
            return;
        }
        case EntryKind::Bit: {
            auto* choice = NodeCast<TPFEnum>(lastSubNode_);
            if (!choice)
                mapError(map_, index_, u16("bit bez pola wyboru"));
            TPoleFormularza* item = choiceItem(*choice, row);
            const std::u16string symbol =
                decimal(lastSub_->nrPola()) + u"_" + std::u16string(row.symbol);
            note(lastSub_);
            TDataTransferItem* bit = form_.add(symbol, bindField(item), row.path);
            note(bit);
            finish(row, bit);
            return;
        }
        case EntryKind::Alias:
            if (!last_)
                mapError(map_, index_, u16("alias bez pozycji"));
            note(last_);
            form_.AA(row.symbol, last_);
            return;
        case EntryKind::GroupAlias: {
            TDataTransferItem* item = form_.findItem(row.number);
            if (!item)
                mapError(map_, index_, u16("brak pozycji ") + decimal(row.number));
            note(item);
            form_.AA(row.symbol, item);
            return;
        }
        }
    }

    const FieldMap& map_;
    TFormNode& calcForm_;
    // Known places of the rows' fields, or the places being learnt on this run.
    std::shared_ptr<const MapPlaces> places_;
    std::shared_ptr<MapPlaces> learning_;
    std::vector<TPoleFormularza*> fields_;
    std::unique_ptr<NodePathResolver> resolver_;
    TDataTransferForm& form_;
    MapContext context_;
    size_t index_ = 0;
    // The row whose field was asked last by path, and the answer.
    size_t askedRow_ = SIZE_MAX;
    TPoleFormularza* askedField_ = nullptr;
    TDataTransferItem* entry_ = nullptr;
    TPoleFormularza* entryNode_ = nullptr;
    TDataTransferItem* lastSub_ = nullptr;
    TPoleFormularza* lastSubNode_ = nullptr;
    TDataTransferItem* last_ = nullptr;
    bool skipMissing_ = false;
    bool entryGone_ = false;
    bool subGone_ = false;
    bool whenAsked_ = false;
    // The run that gives the keys: the parts of its rows.
    PlanLearner* planner_ = nullptr;
    // Items made when first asked: the parts and which of them are made.
    std::shared_ptr<const LazyPlan> plan_;
    std::vector<uint8_t> made_;
    TNodeLifeToken life_;
    bool busy_ = false;
    bool noDefaults_ = false;
    uint32_t keysCount_ = 0;
};

} // namespace

MapContext ContextOf(TFormNode& calcForm) {
    MapContext c;
    if (auto* set = calcForm.FindParent<TZestawFormularzy>())
        c.joint = set->_IsRodzajRozliczenia(TEnumRodzajRozliczenia::rroMalzonkowRazem);
    // An annex's main return is the form above it; a return is its own.
    for (TFormNode* p = calcForm.Parent(); p; p = p->Parent()) {
        if (NodeCast<TFormularz>(p)) {
            c.underPIT28 = p->ClassName() == u"TPIT28";
            if (auto* skala = NodeCast<TPITSkala>(p); skala && skala->PITSkala_CzymJestem)
                c.underPIT36 = skala->PITSkala_CzymJestem->JestemPIT36->Value();
            break;
        }
    }
    return c;
}

void RunFieldMap(const FieldMap& map, TFormNode& calcForm, TDataTransferForm& form,
                 const MapContext& context, MissingFields missing, ItemsMade made) {
    auto runner = std::make_unique<Runner>(map, calcForm, form, context, missing, made);
    if (runner->run())
        form.setItemMaker(std::move(runner));
}

std::vector<std::u16string> UnresolvedRows(const FieldMap& map, TFormNode& calcForm) {
    std::vector<std::u16string> out;
    NodePathResolver resolver(calcForm, map.formPrefix);
    for (const FieldMapRow& r : map.rows) {
        if (r.kind != EntryKind::Number && r.kind != EntryKind::YesNo &&
            r.kind != EntryKind::Subfield)
            continue;
        if (!resolver.field(r.node.empty() ? r.path : r.node))
            out.emplace_back(r.path);
    }
    return out;
}

MapCounts CountRows(const FieldMap& map) {
    MapCounts c;
    for (const FieldMapRow& r : map.rows) {
        switch (r.kind) {
        case EntryKind::Number:
            (r.userSymbol.empty() ? c.numbers : c.numbersWithUserSymbol)++;
            break;
        case EntryKind::YesNo:
            (r.userSymbol.empty() ? c.yesNo : c.yesNoWithUserSymbol)++;
            break;
        case EntryKind::Bit:
            c.bits++;
            break;
        case EntryKind::Subfield:
            c.subfields++;
            break;
        case EntryKind::Self:
            c.selfEntries++;
            break;
        case EntryKind::Alias:
        case EntryKind::GroupAlias:
            c.aliases++;
            break;
        }
        if (r.init != DefaultRule::None)
            c.defaults++;
    }
    return c;
}

} // namespace vimo::transfer::maps
