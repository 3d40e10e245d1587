/*
 * Keeps a tree of nodes in memory and presents each one through the CalcField port, with the state
 * in the node and the port object only a thin handle on it. Values arrive by two paths:
 * Tree::compute stores a result and queues the node's id as changed, while Field::write stores a
 * value as entered from outside and queues nothing. A caller therefore runs its computations first
 * and then drains the queue with takeChanged. Form plays the surrounding form with plain data that
 * a test sets directly. The tree has to outlive its Fields, which hold a reference to it and a raw
 * node pointer.
 */
#pragma once

// A small in-memory calculation tree behind the transfer layer's port, so the layer's own
// rules can be driven without the engine's forms.

#include "engine/transfer/CalcField.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vimo::transfer::fake {

// A node owns its children, while parent is a plain back pointer that stays null for the root.
// Walks towards the top rely on that null to stop.
struct Node {
    std::u16string cls;
    int32_t id = 0;
    CalcFieldKind kind = CalcFieldKind::Other;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;

    TransferValue value;
    // Emptiness is a flag beside the value, not derived from it on reading, so code that changes
    // the value has to update both.
    bool empty = true;
    bool calcLock = false, calcLockByUser = false, resultField = false, exclude = false,
         initial = false, enabled = true;
    LastUpdateBy lub = LastUpdateBy::lubUndefined;
    CalcPerson person = CalcPerson::kdUndef;
    std::u16string caption, note, imput, sumator;
    std::vector<EngineMessage> errors;
};

class Tree {
public:
    // The root takes id 1, so the first added node gets 2. Both members already have their initial
    // values when this body runs.
    Tree() { root_.cls = u"TFakeForm", root_.id = ++lastId_; }

    Node* root() { return &root_; }
    // The parent must not be null. The returned pointer stays valid while the tree lives and the
    // node is not removed: growing the children vector moves the owning pointers, not the nodes.
    Node* add(Node* parent, CalcFieldKind kind, std::u16string cls = {}) {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->cls = cls.empty() ? defaultClass(kind) : std::move(cls);
        n->id = ++lastId_;
        n->parent = parent;
        Node* raw = n.get();
        parent->children.push_back(std::move(n));
        return raw;
    }
    // A rule of the engine writes a value: it counts as computed.
    void compute(Node* n, TransferValue v) {
        n->value = std::move(v);
        n->empty = n->value.isEmpty();
        n->lub = LastUpdateBy::lubCalculations;
        n->resultField = true;
        // The id is queued even if the value is the same as before, and duplicates stay: computing
        // y, x, y queues three ids. Whoever drains the list has to cope with repeats.
        changed_.push_back(n->id);
    }
    // Hands over the queued ids in order and leaves an empty list behind, so each entry is
    // delivered to one caller only.
    std::vector<int32_t> takeChanged() { return std::exchange(changed_, {}); }
    int32_t lastId() const { return lastId_; }
    // Uses up an id without making a node, so a later add skips that number.
    int32_t nextId() { return ++lastId_; }

private:
    static std::u16string defaultClass(CalcFieldKind k) {
        switch (k) {
        case CalcFieldKind::Text:
            return u"TPFTekst";
        case CalcFieldKind::Integer:
            return u"TPFNumeryczne";
        case CalcFieldKind::Float:
            return u"TPFDouble";
        case CalcFieldKind::Amount:
            return u"TKwota2";
        case CalcFieldKind::Date:
            return u"TPFData";
        case CalcFieldKind::Choice:
            return u"TPFEnum";
        case CalcFieldKind::YesNo:
            return u"TPFLogiczne";
        // Other leaves the switch and takes the generic class name below.
        case CalcFieldKind::Other:
            break;
        }
        return u"TFormNode";
    }

    Node root_;
    int32_t lastId_ = 0;
    std::vector<int32_t> changed_;
};

class Field final : public CalcField {
public:
    Field(Tree& tree, Node* node) : tree_(tree), n_(node) {}

    // The node's address is the identity, so separate Field objects and clones over one node
    // compare as the same field.
    const void* identity() const noexcept override { return n_; }
    std::unique_ptr<CalcField> clone() const override { return std::make_unique<Field>(tree_, n_); }
    CalcFieldKind kind() const override { return n_->kind; }
    CalcNodeKey key() const override { return {n_->cls, n_->id}; }
    std::vector<CalcNodeKey> ancestorKeys() const override {
        std::vector<CalcNodeKey> r;
        for (Node* p = n_->parent; p; p = p->parent)
            r.push_back({p->cls, p->id});
        return r;
    }
    // The walk starts at the other node's parent, so a field is not below itself. With allLevels
    // false only the direct parent is tested: a grandchild gives false.
    bool hasBelow(const CalcField& other, bool allLevels) const override {
        // The cast holds only when other is also a Field of this fake, because identity() returns
        // an untyped pointer.
        const Node* o = static_cast<const Node*>(other.identity());
        for (const Node* p = o->parent; p; p = p->parent) {
            if (p == n_)
                return true;
            if (!allLevels)
                return false;
        }
        return false;
    }

    // The user (or the host) writes: outside a calculation the value counts as typed.
    void write(TransferValue v) {
        n_->value = std::move(v);
        n_->empty = n_->value.isEmpty();
        n_->lub = LastUpdateBy::lubExternal;
        n_->resultField = false;
    }

    std::u16string asText() override { return variantToText(n_->value); }
    void setAsText(std::u16string_view text) override { setAsVariant(std::u16string(text)); }
    bool empty() override { return n_->empty; }
    // Clearing the flag leaves the value as it was, and neither direction touches lastUpdateBy,
    // the result mark or the queue of changes.
    void setEmpty(bool value) override {
        n_->empty = value;
        if (value)
            n_->value = {};
    }
    TransferValue asVariant() override { return n_->empty ? TransferValue() : n_->value; }
    // Typed values and text for Text fields are stored directly. Other strings are parsed by kind:
    // "12,5" becomes 12.5, which an Amount stores as 125000 and a Float as 12.5.
    void setAsVariant(const TransferValue& v) override {
        const auto* s = std::get_if<std::u16string>(&v.v);
        if (!s || n_->kind == CalcFieldKind::Text)
            return write(v);
        // For kinds other than Text an empty string means no value; passed on to the number
        // parsers it would throw and be recorded as an error.
        if (s->empty())
            return setEmpty(true);
        // The fields' own parsers: digits with an optional decimal comma.
        std::string ascii;
        for (char16_t c : *s)
            ascii.push_back(c == u',' ? '.' : static_cast<char>(c));
        try {
            switch (n_->kind) {
            case CalcFieldKind::Integer:
                return write(static_cast<int32_t>(std::stol(ascii)));
            case CalcFieldKind::Float:
                return write(static_cast<long double>(std::stold(ascii)));
            case CalcFieldKind::Amount:
                // Amounts are whole ten-thousandths, so 10000 stands for 1. Rounding, not
                // truncating, keeps a product that lands just under a whole number from losing a
                // unit.
                return write(TransferValue::Amount{std::llround(std::stold(ascii) * 10000)});
            case CalcFieldKind::YesNo:
                return write(ascii == "1");
            default:
                return write(v);
            }
        } catch (...) {
            // The parser throws before write is reached, so a text such as "abc" for an Integer
            // adds an error and leaves the old value in place.
            n_->errors.push_back({u"Nieprawidłowa wartość", {}, EngineWeight::errHigh});
        }
    }

    std::u16string textValue() override { return get<std::u16string>(); }
    void setTextValue(std::u16string_view v) override { write(std::u16string(v)); }
    int32_t intValue() override { return get<int32_t>(); }
    void setIntValue(int32_t v) override { write(v); }
    long double floatValue() override { return get<long double>(); }
    void setFloatValue(long double v) override { write(v); }
    int64_t amountValue() override { return get<TransferValue::Amount>().scaled; }
    void setAmountValue(int64_t v) override { write(TransferValue::Amount{v}); }
    double dateValue() override { return get<TransferValue::Date>().days; }
    void setDateValue(double v) override { write(TransferValue::Date{v}); }
    bool boolValue() override { return get<bool>(); }
    void setBoolValue(bool v) override { write(v); }
    int32_t choiceValue() override { return get<int32_t>(); }
    void setChoiceValue(int32_t v) override { write(v); }

    double digit() override { return 0.01; }
    std::u16string outputFormat() override { return u"0.00"; }
    TRoundType roundType() override { return rtNearest; }

    // Either lock makes the field locked, so setCalcLock(false) does not release a field that the
    // user's lock still holds.
    bool calcLock() override { return n_->calcLock || n_->calcLockByUser; }
    void setCalcLock(bool v) override { n_->calcLock = v; }
    bool calcLockByUser() override { return n_->calcLockByUser; }
    void setCalcLockByUser(bool v) override { n_->calcLockByUser = v; }
    std::u16string imputValue() override { return n_->imput; }
    void setImputValue(std::u16string_view v) override { n_->imput = v; }
    std::u16string note() override { return n_->note; }
    void setNote(std::u16string_view v) override { n_->note = v; }
    CalcPerson kogoDane() override { return n_->person; }
    std::u16string caption() override { return n_->caption; }
    bool isResultField() override { return n_->resultField; }
    bool enabled() override { return n_->enabled; }
    std::u16string sumatorText() override { return n_->sumator; }
    void setSumatorText(std::u16string_view v) override {
        n_->sumator = v;
        // Counts calls, not differences: writing the same text again adds one too.
        ++sumatorWrites;
    }
    LastUpdateBy lastUpdateBy() override { return n_->lub; }
    void setLastUpdateBy(LastUpdateBy v) override { n_->lub = v; }
    bool excludeValue() override { return n_->exclude; }
    void setExcludeValue(bool v) override { n_->exclude = v; }
    void setIsInitialValue(bool v) override { n_->initial = v; }

    int32_t errorCount() override { return static_cast<int32_t>(n_->errors.size()); }
    EngineMessage error(int32_t i) override { return n_->errors.at(static_cast<size_t>(i)); }

    int32_t choiceItemCount() override {
        int32_t c = 0;
        for (auto& ch : n_->children)
            c += ch->kind == CalcFieldKind::YesNo;
        return c;
    }
    std::unique_ptr<CalcField> choiceItem(int32_t index) override {
        for (auto& ch : n_->children)
            if (ch->kind == CalcFieldKind::YesNo && index-- == 0)
                return std::make_unique<Field>(tree_, ch.get());
        return nullptr;
    }
    // Acts as a radio button: this node becomes true and its yes/no siblings false. The node must
    // have a parent, so it cannot be called on the root.
    void check() override {
        for (auto& sibling : n_->parent->children)
            if (sibling->kind == CalcFieldKind::YesNo)
                Field(tree_, sibling.get()).write(sibling.get() == n_);
    }
    std::u16string itemCaption() override { return n_->caption; }
    std::unique_ptr<CalcField> parentChoice() override {
        if (n_->parent && n_->parent->kind == CalcFieldKind::Choice)
            return std::make_unique<Field>(tree_, n_->parent);
        return nullptr;
    }
    // The new group goes last among this node's siblings and belongs to the tree; the returned
    // handle may be dropped without removing it. The root has no parent to take it.
    std::unique_ptr<CalcField> createGroupBesideThis() override {
        return std::make_unique<Field>(tree_, tree_.add(n_->parent, CalcFieldKind::Choice));
    }

    // Shared by all Field objects in the process and not reset here, so a test should compare it
    // with a count taken beforehand.
    static inline int sumatorWrites = 0;

private:
    // Gives a zero value when the node is empty, disabled or holds another type, so reading never
    // throws for a mismatch. asVariant, by contrast, ignores the enabled flag.
    template <class T> T get() {
        if (n_->empty || !n_->enabled)
            return T{};
        if (auto* v = std::get_if<T>(&n_->value.v))
            return *v;
        return T{};
    }

    Tree& tree_;
    Node* n_;
};

inline std::unique_ptr<CalcField> field(Tree& t, Node* n) {
    return std::make_unique<Field>(t, n);
}

class Form final : public CalcForm {
public:
    const void* identity() const noexcept override { return this; }
    ModifiedObject nextModifiedObject() override { return {}; }
    bool calcEnabled() override { return true; }
    CalcPerson kogoForm() override { return person; }
    std::u16string upoData() override { return upo; }
    void setUpoData(std::u16string_view v) override { upo = v; }
    bool isKorekta() override { return false; }
    int32_t errorCount() override { return static_cast<int32_t>(errors.size()); }
    EngineMessage error(int32_t i) override { return errors.at(static_cast<size_t>(i)); }
    void removeFromSet() override {
        if (removed)
            ++*removed;
    }

    CalcPerson person = CalcPerson::kdPod;
    std::u16string upo;
    std::vector<EngineMessage> errors;
    // Borrowed from the test, so the count can still be read after the form is destroyed. Null
    // turns counting off.
    int* removed = nullptr;
};

} // namespace vimo::transfer::fake
