/*
 * Wraps the engine's fields, forms and changed-node source in the transfer layer's own interfaces
 * and converts values between the two variant types. A field or form view keeps a raw pointer
 * together with the node's life token and reaches the node through live(), so a view whose node is
 * gone answers a fallback and drops writes. Typed getters and setters pass through get() or put()
 * and then as(), which throws when the live field is of another kind. Changed nodes come out as
 * plain records, a form by the address of its node and any other node by its number.
 */
#include "engine/transfer/CoreBinding.h"

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/FormStructure.h"
#include "engine/core/NodeCast.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/SumList.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"

namespace vimo::transfer {
namespace {

// Turns a failed cast into an exception with the field's class name, so a caller may dereference
// the result at once. f must not be null; the callers get theirs from live() and leave before this
// when the view is dead.
template <class T> T& as(TPoleFormularza* f) {
    if (auto* t = NodeCast<T>(f))
        return *t;
    throw PolishError(u16("Pole ") + std::u16string(f->ClassName()) +
                      u16(" nie jest polem tego rodzaju."));
}

// Carries the ordinal across two separate enumerations, so it holds only while both list their
// members with the same numbers.
TRoundType hostRound(vimo::TRoundType r) {
    return static_cast<TRoundType>(static_cast<uint8_t>(r));
}

// The view does not own the node: it holds a plain pointer and copies the kind and number at
// construction, so these two still answer after the node is gone.
class CoreField final : public CalcField {
public:
    explicit CoreField(TPoleFormularza* field) : f_(field) {
        if (!f_)
            throw PolishError(u16("Brak pola formularza dla pozycji."));
        life_ = f_->LifeToken();
        kind_ = kindOf(f_);
        id_ = f_->ID();
    }

    // A field that went with its form answers empty values and takes no writes.
    const void* identity() const noexcept override { return live(); }
    std::unique_ptr<CalcField> clone() const override {
        auto* f = live();
        // A dead field's pointer must not go through the main constructor, which reads the node,
        // so the members are copied instead. That copy constructor is private, out of
        // std::make_unique's reach, hence the plain new.
        if (!f)
            return std::unique_ptr<CalcField>(new CoreField(*this));
        return std::make_unique<CoreField>(f);
    }
    CalcFieldKind kind() const override { return kind_; }
    // The class name is the node's own (most are static, some a member of the node), so a
    // field that went answers only its number.
    CalcNodeKey key() const override {
        auto* f = live();
        return {f ? f->ClassName() : std::u16string_view(), id_};
    }
    std::vector<CalcNodeKey> ancestorKeys() const override {
        std::vector<CalcNodeKey> r;
        if (auto* f = live())
            for (TFormNode* p = f->Parent(); p; p = p->Parent())
                r.push_back({p->ClassName(), p->ID()});
        return r;
    }
    // Same walk as ancestorKeys() without building a vector; a visitor that answers false ends it
    // early, for instance once it has met the key it wanted.
    void visitAncestorKeys(AncestorVisit AVisit, void* AContext) const override {
        if (auto* f = live())
            for (TFormNode* p = f->Parent(); p; p = p->Parent())
                if (!AVisit(AContext, p->ClassName(), p->ID()))
                    return;
    }
    // Walks up from other rather than down from this field. With allLevels false only the direct
    // parent is tested: for a grandchild the first step misses and the answer is false, while with
    // allLevels true the second step finds this field. A field is not below itself.
    bool hasBelow(const CalcField& other, bool allLevels) const override {
        auto* f = live();
        auto* node = static_cast<const TFormNode*>(other.identity());
        if (!f || !node)
            return false;
        for (TFormNode* p = node->Parent(); p; p = p->Parent()) {
            if (p == f)
                return true;
            if (!allLevels)
                return false;
        }
        return false;
    }

    // The value as text: numbers with the engine's decimal separator, dates in its date format.
    std::u16string asText() override {
        auto* f = live();
        if (!f || f->Empty())
            return {};
        // A date is picked out first, because variantToText is given only a decimal separator
        // while a date needs its own format.
        const TransferValue v = toTransferValue(f->GetAsVariant());
        if (const auto* d = std::get_if<TransferValue::Date>(&v.v))
            return DateToText(d->days);
        return variantToText(v, EngineFormatSettings().DecimalSeparator);
    }
    // The field's own text rules: a text it cannot take raises its format flags.
    void setAsText(std::u16string_view text) override {
        put([&](auto* f) { f->SetAsText(std::u16string(text)); });
    }
    bool empty() override {
        return get(true, [](auto* f) { return f->Empty(); });
    }
    void setEmpty(bool value) override {
        put([&](auto* f) { f->SetEmpty(value); });
    }
    TransferValue asVariant() override {
        auto* f = live();
        if (!f)
            return {};
        return toTransferValue(f->GetAsVariant());
    }
    void setAsVariant(const TransferValue& value) override {
        // A text goes through the kind's own reading of texts.
        const auto* text = std::get_if<std::u16string>(&value.v);
        // Only a text meant for a non-text field is diverted, so "12" written to an integer field
        // is read by SetAsText and not passed as a string variant. Numbers, dates and an empty
        // value go to SetAsVariant whatever the kind.
        if (text && kind_ != CalcFieldKind::Text) {
            setAsText(*text);
            return;
        }
        put([&](auto* f) { f->SetAsVariant(toVariant(value)); });
    }

    // The typed accessors from here on check the kind inside the lambda, so the exception for a
    // wrong kind comes only from a live field; a dead one gives the fallback without a check.
    std::u16string textValue() override {
        return get(std::u16string(), [](auto* f) { return as<TPFTekst>(f).GetValue(); });
    }
    void setTextValue(std::u16string_view v) override {
        put([&](auto* f) { as<TPFTekst>(f).SetValue(std::u16string(v)); });
    }
    int32_t intValue() override {
        return get(int32_t{0}, [](auto* f) { return as<TPFNumeryczne>(f).GetValue(); });
    }
    void setIntValue(int32_t v) override {
        put([&](auto* f) { as<TPFNumeryczne>(f).SetValue(v); });
    }
    long double floatValue() override {
        return get(0.0L,
                   [](auto* f) { return static_cast<long double>(as<TPFDouble>(f).GetValue()); });
    }
    void setFloatValue(long double v) override {
        put([&](auto* f) { as<TPFDouble>(f).SetValue(v); });
    }
    int64_t amountValue() override {
        return get(int64_t{0}, [](auto* f) { return as<TPFKwotowe>(f).GetValue().raw; });
    }
    void setAmountValue(int64_t v) override {
        put([&](auto* f) { as<TPFKwotowe>(f).SetValue(Amount::fromRaw(v)); });
    }
    double dateValue() override {
        return get(0.0, [](auto* f) { return static_cast<double>(as<TPFData>(f).GetValue()); });
    }
    void setDateValue(double v) override {
        put([&](auto* f) { as<TPFData>(f).SetValue(v); });
    }
    bool boolValue() override {
        return get(false, [](auto* f) { return static_cast<bool>(as<TPFLogiczne>(f).GetValue()); });
    }
    void setBoolValue(bool v) override {
        put([&](auto* f) { as<TPFLogiczne>(f).SetValue(v); });
    }
    int32_t choiceValue() override {
        return get(int32_t{0},
                   [](auto* f) { return static_cast<int32_t>(as<TPFEnum>(f).GetValue()); });
    }
    void setChoiceValue(int32_t v) override {
        put([&](auto* f) { as<TPFEnum>(f).SetValue(static_cast<uint8_t>(v)); });
    }

    // Two field kinds have digits: TPFDouble is tried quietly first, then as() takes TPFKwotowe or
    // throws for anything else. outputFormat() and roundType() choose in the same way.
    double digit() override {
        return get(0.0, [](auto* f) -> double {
            if (auto* d = NodeCast<TPFDouble>(f))
                return d->Digit();
            return as<TPFKwotowe>(f).Digit();
        });
    }
    std::u16string outputFormat() override {
        return get(std::u16string(), [](auto* f) -> std::u16string {
            if (auto* d = NodeCast<TPFDouble>(f))
                return d->OutputFormat();
            return as<TPFKwotowe>(f).OutputFormat();
        });
    }
    TRoundType roundType() override {
        return get(TRoundType{}, [](auto* f) {
            if (auto* d = NodeCast<TPFDouble>(f))
                return hostRound(d->RoundType());
            return hostRound(as<TPFKwotowe>(f).RoundType());
        });
    }

    bool calcLock() override {
        return get(false, [](auto* f) { return f->CalcLock(); });
    }
    void setCalcLock(bool v) override {
        put([&](auto* f) { f->SetCalcLock(v); });
    }
    bool calcLockByUser() override {
        return get(false, [](auto* f) { return f->CalcLockByUser(); });
    }
    void setCalcLockByUser(bool v) override {
        put([&](auto* f) { f->SetCalcLockByUser(v); });
    }
    std::u16string imputValue() override {
        return get(std::u16string(), [](auto* f) { return f->ImputValue(); });
    }
    void setImputValue(std::u16string_view v) override {
        put([&](auto* f) { f->SetImputValue(std::u16string(v)); });
    }
    std::u16string note() override {
        return get(std::u16string(), [](auto* f) { return f->Note; });
    }
    void setNote(std::u16string_view v) override {
        put([&](auto* f) { f->Note = v; });
    }
    CalcPerson kogoDane() override {
        return get(CalcPerson::kdUndef, [](auto* f) { return f->KogoDane(); });
    }
    std::u16string caption() override {
        return get(std::u16string(), [](auto* f) { return f->Caption(); });
    }
    bool isResultField() override {
        return get(false, [](auto* f) { return f->IsResultField(); });
    }
    bool enabled() override {
        return get(false, [](auto* f) { return f->Enabled(); });
    }
    std::u16string sumatorText() override {
        return get(std::u16string(), [](auto* f) { return f->Sumator().Value(); });
    }
    void setSumatorText(std::u16string_view v) override {
        put([&](auto* f) { f->Sumator().SetValue(std::u16string(v)); });
    }
    LastUpdateBy lastUpdateBy() override {
        return get(LastUpdateBy{}, [](auto* f) { return f->LastUpdateBy(); });
    }
    void setLastUpdateBy(LastUpdateBy v) override {
        put([&](auto* f) { f->SetLastUpdateBy(v); });
    }
    bool excludeValue() override {
        return get(false, [](auto* f) { return f->IsExcludeValue(); });
    }
    void setExcludeValue(bool v) override {
        put([&](auto* f) { f->SetIsExcludeValue(v); });
    }
    void setIsInitialValue(bool v) override {
        put([&](auto* f) { f->SetIsInitialValue(v); });
    }

    int32_t errorCount() override {
        return get(int32_t{0}, [](auto* f) { return f->ErrorCount(); });
    }
    // An index with no error yields an empty message instead of a failure, so a caller that needs
    // to tell the two apart should stay below errorCount().
    EngineMessage error(int32_t index) override {
        return get(EngineMessage{}, [&](auto* f) -> EngineMessage {
            TError* e = f->Errors().GetError(index);
            if (!e)
                return {};
            return {e->Text(), e->UserMessage().Tul, e->Weight()};
        });
    }

    // Answers 0 for other kinds through NodeCast, whereas choiceItem() goes through as() and
    // throws, so a loop bounded by this count does not reach that exception.
    int32_t choiceItemCount() override {
        return get(int32_t{0}, [](auto* f) {
            auto* e = NodeCast<TPFEnum>(f);
            return e ? static_cast<int32_t>(e->EnumCount()) : 0;
        });
    }
    std::unique_ptr<CalcField> choiceItem(int32_t index) override {
        auto* f = live();
        if (!f)
            return nullptr;
        return std::make_unique<CoreField>(as<TPFEnum>(f).GetItems(index));
    }
    const void* choiceItemIdentity(int32_t index) override {
        auto* f = live();
        if (!f)
            return nullptr;
        // As identity() of the item's own binding answers: the field as a form field.
        const TPoleFormularza* item = as<TPFEnum>(f).GetItems(index);
        return item;
    }
    void check() override {
        put([](auto* f) { as<TEnumItem>(f).Check(); });
    }
    std::u16string itemCaption() override { return caption(); }
    std::unique_ptr<CalcField> parentChoice() override {
        auto* f = live();
        auto* choice = f ? NodeCast<TPFEnum>(f->Parent()) : nullptr;
        return choice ? std::make_unique<CoreField>(choice) : nullptr;
    }
    // Unlike the setters this throws for a dead field, since there is no view it could return. The
    // new node gets this field's parent, not the field, and the returned view only refers to it.
    std::unique_ptr<CalcField> createGroupBesideThis() override {
        auto* f = live();
        if (!f || !f->Parent())
            throw PolishError(u16("Pole bez węzła nadrzędnego nie może tworzyć grupy."));
        return std::make_unique<CoreField>(NewNode<TPFEnum>(f->Parent(), true, std::u16string()));
    }

private:
    CoreField(const CoreField&) = default;
    // The field's kind tag, which answers as the casts to the field kinds do (a node is of
    // one kind at most; a choice item is a yes/no field): every item of a new form binds one.
    static CalcFieldKind kindOf(TPoleFormularza* f) {
        // Checked before the tag: a node that denies being a form field is Other whatever its
        // FieldKind() says.
        if (!f->IsPoleFormularza())
            return CalcFieldKind::Other;
        switch (f->FieldKind()) {
        case TFieldKind::fkTekst:
            return CalcFieldKind::Text;
        case TFieldKind::fkNumeryczne:
            return CalcFieldKind::Integer;
        case TFieldKind::fkDouble:
            return CalcFieldKind::Float;
        case TFieldKind::fkKwotowe:
            return CalcFieldKind::Amount;
        case TFieldKind::fkData:
            return CalcFieldKind::Date;
        case TFieldKind::fkEnum:
            return CalcFieldKind::Choice;
        case TFieldKind::fkLogiczne:
            return CalcFieldKind::YesNo;
        case TFieldKind::fkOther:
            break;
        }
        return CalcFieldKind::Other;
    }
    // The one gate to f_: once the token has expired the pointer may dangle, so new members should
    // use this, get() or put() rather than f_ itself.
    TPoleFormularza* live() const noexcept { return life_.expired() ? nullptr : f_; }
    // T is deduced from the fallback, which thus fixes the return type: int32_t{0} makes the
    // result int32_t, and the cast converts what the lambda returns.
    template <class T, class F> T get(T otherwise, F&& read) {
        auto* f = live();
        return f ? static_cast<T>(read(f)) : otherwise;
    }
    template <class F> void put(F&& write) {
        if (auto* f = live())
            write(f);
    }

    TPoleFormularza* f_;
    TNodeLifeToken life_;
    CalcFieldKind kind_ = CalcFieldKind::Other;
    int32_t id_ = 0;
};

// Names the next changed node so that a caller can match it: a form by its TFormNode address, the
// pointer type CoreForm::identity() also uses, so the two compare equal as void*; any other node
// by its ID. The default object means nothing is left.
ModifiedObject nextModified(TFormNode* source) {
    TFormNode* n = source->GetNextModifedObject();
    if (!n)
        return {};
    if (NodeCast<TFormularz>(n))
        return {ModifiedObject::Kind::Form, static_cast<TFormNode*>(n), 0};
    return {ModifiedObject::Kind::Node, nullptr, n->ID()};
}

// Holds the node with no life token, so the node must not be null and has to outlive this source.
class CoreChangeSource final : public CalcChangeSource {
public:
    explicit CoreChangeSource(TFormNode* node) : n_(node) {}
    ModifiedObject nextModifiedObject() override { return nextModified(n_); }

private:
    TFormNode* n_;
};

class CoreForm final : public CalcForm {
public:
    // A null form is accepted here, in contrast to CoreField: live() then gives null and each
    // method answers as for a form that went.
    explicit CoreForm(TFormularz* form)
        : f_(form), life_(form ? form->LifeToken() : TNodeLifeToken()) {}

    // The identity of the form node, as a changed object names it; null once the form went.
    const void* identity() const noexcept override { return static_cast<TFormNode*>(live()); }
    TFormularz* form() const noexcept { return live(); }
    ModifiedObject nextModifiedObject() override {
        auto* f = live();
        return f ? nextModified(f) : ModifiedObject{};
    }

    bool calcEnabled() override {
        auto* f = live();
        return f && f->CalcEnabled();
    }
    CalcPerson kogoForm() override {
        auto* f = live();
        return f ? f->GetKogoForm() : CalcPerson::kdUndef;
    }
    std::u16string upoData() override {
        auto* f = live();
        return f ? f->UPOData : std::u16string();
    }
    void setUpoData(std::u16string_view v) override {
        if (auto* f = live())
            f->UPOData = v;
    }
    bool isKorekta() override {
        auto* f = live();
        return f && f->IsKorekta();
    }
    int32_t errorCount() override {
        auto* f = live();
        return f ? f->ErrorCount() : 0;
    }
    EngineMessage error(int32_t index) override {
        auto* f = live();
        TError* e = f ? f->Errors().GetError(index) : nullptr;
        if (!e)
            return {};
        return {e->Text(), e->UserMessage().Tul, e->Weight()};
    }
    void removeFromSet() override {
        auto* f = live();
        // A form under some other kind of parent is left where it is.
        auto* list = f ? NodeCast<TFormulDataList>(f->Parent()) : nullptr;
        if (!list)
            return;
        // Searched without a read of the list (which would calculate it first): the removal
        // makes it stale.
        for (int32_t index = 0; const TFormNode* n = list->GetItem(index); ++index)
            if (n == f) {
                list->RemoveItem(index);
                return;
            }
    }

private:
    TFormularz* live() const noexcept { return life_.expired() ? nullptr : f_; }

    TFormularz* f_;
    TNodeLifeToken life_;
};

} // namespace

std::unique_ptr<CalcField> bindField(TPoleFormularza* field) {
    return std::make_unique<CoreField>(field);
}

std::unique_ptr<CalcForm> bindForm(TFormularz* form) {
    return std::make_unique<CoreForm>(form);
}

TFormularz* calcFormOf(const CalcForm* form) {
    auto* core = NodeCast<const CoreForm>(form);
    return core ? core->form() : nullptr;
}

std::unique_ptr<CalcChangeSource> bindChangeSource(TFormNode* node) {
    return std::make_unique<CoreChangeSource>(node);
}

// The transfer type has fewer number types, so a uint8_t widens to int32_t and a double to long
// double. std::visit wants a fitting overload for each alternative, so a type added to either
// variant needs a line in the visitor concerned.
TransferValue toTransferValue(const TVariant& value) {
    struct Visitor {
        TransferValue operator()(std::monostate) const { return {}; }
        TransferValue operator()(bool b) const { return b; }
        TransferValue operator()(int32_t i) const { return i; }
        // A byte holding 3 leaves as int32_t 3, and toVariant() turns it into an int32_t, not back
        // into a byte.
        TransferValue operator()(uint8_t i) const { return static_cast<int32_t>(i); }
        TransferValue operator()(double d) const { return static_cast<long double>(d); }
        TransferValue operator()(Amount a) const { return TransferValue::Amount{a.raw}; }
        TransferValue operator()(const std::u16string& s) const { return s; }
        // Days stay tagged as a date and not a bare number, which is what lets asText() choose the
        // date format.
        TransferValue operator()(VDate d) const { return TransferValue::Date{d.days}; }
    };
    return std::visit(Visitor{}, value.storage());
}

TVariant toVariant(const TransferValue& value) {
    struct Visitor {
        TVariant operator()(TransferValue::Empty) const { return {}; }
        TVariant operator()(bool b) const { return b; }
        TVariant operator()(int32_t i) const { return i; }
        // Narrowing to double drops the digits a wider long double may hold; a value that came
        // from toTransferValue() was a double and comes back unchanged.
        TVariant operator()(long double d) const { return static_cast<double>(d); }
        // Both sides keep the same scaled integer, so amounts skip floating point altogether.
        TVariant operator()(TransferValue::Amount a) const { return Amount::fromRaw(a.scaled); }
        TVariant operator()(const std::u16string& s) const { return s; }
        TVariant operator()(TransferValue::Date d) const { return VDate{d.days}; }
    };
    return std::visit(Visitor{}, value.v);
}

} // namespace vimo::transfer
