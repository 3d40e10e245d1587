#include "engine/transfer/CoreBinding.h"

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/FormStructure.h"
#include "engine/core/SumList.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"

namespace vimo::transfer {
namespace {

template <class T> T& as(TPoleFormularza* f) {
    if (auto* t = dynamic_cast<T*>(f))
        return *t;
    throw PolishError(u16("Pole ") + std::u16string(f->ClassName()) +
                      u16(" nie jest polem tego rodzaju."));
}

TRoundType hostRound(vimo::TRoundType r) {
    return static_cast<TRoundType>(static_cast<uint8_t>(r));
}

class CoreField final : public CalcField {
public:
    explicit CoreField(TPoleFormularza* field) : f_(field) {
        if (!f_)
            throw PolishError(u16("Brak pola formularza dla pozycji."));
    }

    const void* identity() const noexcept override { return f_; }
    std::unique_ptr<CalcField> clone() const override { return std::make_unique<CoreField>(f_); }
    CalcFieldKind kind() const override {
        // The order matters: a choice item is a yes/no field too.
        if (dynamic_cast<TPFTekst*>(f_))
            return CalcFieldKind::Text;
        if (dynamic_cast<TPFNumeryczne*>(f_))
            return CalcFieldKind::Integer;
        if (dynamic_cast<TPFDouble*>(f_))
            return CalcFieldKind::Float;
        if (dynamic_cast<TPFKwotowe*>(f_))
            return CalcFieldKind::Amount;
        if (dynamic_cast<TPFData*>(f_))
            return CalcFieldKind::Date;
        if (dynamic_cast<TPFEnum*>(f_))
            return CalcFieldKind::Choice;
        if (dynamic_cast<TPFLogiczne*>(f_))
            return CalcFieldKind::YesNo;
        return CalcFieldKind::Other;
    }
    CalcNodeKey key() const override { return {std::u16string(f_->ClassName()), f_->ID()}; }
    std::vector<CalcNodeKey> ancestorKeys() const override {
        std::vector<CalcNodeKey> r;
        for (TFormNode* p = f_->Parent(); p; p = p->Parent())
            r.push_back({std::u16string(p->ClassName()), p->ID()});
        return r;
    }
    bool hasBelow(const CalcField& other, bool allLevels) const override {
        auto* node = static_cast<const TFormNode*>(other.identity());
        for (TFormNode* p = node->Parent(); p; p = p->Parent()) {
            if (p == f_)
                return true;
            if (!allLevels)
                return false;
        }
        return false;
    }

    std::u16string asText() override { return f_->GetAsText(); }
    void setAsText(std::u16string_view text) override { f_->SetAsText(std::u16string(text)); }
    bool empty() override { return f_->Empty(); }
    void setEmpty(bool value) override { f_->SetEmpty(value); }
    TransferValue asVariant() override { return toTransferValue(f_->GetAsVariant()); }
    void setAsVariant(const TransferValue& value) override {
        // A text goes through the field's own text rules: a text it cannot take raises the
        // field's format flags instead of failing the write.
        const auto* text = std::get_if<std::u16string>(&value.v);
        if (text && !dynamic_cast<TPFTekst*>(f_)) {
            f_->SetAsText(*text);
            return;
        }
        f_->SetAsVariant(toVariant(value));
    }

    std::u16string textValue() override { return as<TPFTekst>(f_).GetValue(); }
    void setTextValue(std::u16string_view v) override {
        as<TPFTekst>(f_).SetValue(std::u16string(v));
    }
    int32_t intValue() override { return as<TPFNumeryczne>(f_).GetValue(); }
    void setIntValue(int32_t v) override { as<TPFNumeryczne>(f_).SetValue(v); }
    long double floatValue() override { return as<TPFDouble>(f_).GetValue(); }
    void setFloatValue(long double v) override { as<TPFDouble>(f_).SetValue(v); }
    int64_t amountValue() override { return as<TPFKwotowe>(f_).GetValue().raw; }
    void setAmountValue(int64_t v) override { as<TPFKwotowe>(f_).SetValue(Amount::fromRaw(v)); }
    double dateValue() override { return as<TPFData>(f_).GetValue(); }
    void setDateValue(double v) override { as<TPFData>(f_).SetValue(v); }
    bool boolValue() override { return as<TPFLogiczne>(f_).GetValue(); }
    void setBoolValue(bool v) override { as<TPFLogiczne>(f_).SetValue(v); }
    int32_t choiceValue() override { return as<TPFEnum>(f_).GetValue(); }
    void setChoiceValue(int32_t v) override { as<TPFEnum>(f_).SetValue(static_cast<uint8_t>(v)); }

    double digit() override {
        if (auto* d = dynamic_cast<TPFDouble*>(f_))
            return d->Digit();
        return as<TPFKwotowe>(f_).Digit();
    }
    std::u16string outputFormat() override {
        if (auto* d = dynamic_cast<TPFDouble*>(f_))
            return d->OutputFormat();
        return as<TPFKwotowe>(f_).OutputFormat();
    }
    TRoundType roundType() override {
        if (auto* d = dynamic_cast<TPFDouble*>(f_))
            return hostRound(d->RoundType());
        return hostRound(as<TPFKwotowe>(f_).RoundType());
    }

    bool calcLock() override { return f_->CalcLock(); }
    void setCalcLock(bool v) override { f_->SetCalcLock(v); }
    bool calcLockByUser() override { return f_->CalcLockByUser(); }
    void setCalcLockByUser(bool v) override { f_->SetCalcLockByUser(v); }
    std::u16string imputValue() override { return f_->ImputValue(); }
    void setImputValue(std::u16string_view v) override { f_->SetImputValue(std::u16string(v)); }
    std::u16string note() override { return f_->Note; }
    void setNote(std::u16string_view v) override { f_->Note = v; }
    CalcPerson kogoDane() override { return f_->KogoDane(); }
    std::u16string caption() override { return f_->Caption(); }
    bool isResultField() override { return f_->IsResultField(); }
    bool enabled() override { return f_->Enabled(); }
    std::u16string sumatorText() override { return f_->Sumator().Value(); }
    void setSumatorText(std::u16string_view v) override {
        f_->Sumator().SetValue(std::u16string(v));
    }
    LastUpdateBy lastUpdateBy() override { return f_->LastUpdateBy(); }
    void setLastUpdateBy(LastUpdateBy v) override { f_->SetLastUpdateBy(v); }
    bool excludeValue() override { return f_->IsExcludeValue(); }
    void setExcludeValue(bool v) override { f_->SetIsExcludeValue(v); }
    void setIsInitialValue(bool v) override { f_->SetIsInitialValue(v); }

    int32_t errorCount() override { return f_->ErrorCount(); }
    EngineMessage error(int32_t index) override {
        TError* e = f_->Errors().GetError(index);
        if (!e)
            return {};
        return {e->Text(), e->UserMessage().Tul, e->Weight()};
    }

    int32_t choiceItemCount() override {
        auto* e = dynamic_cast<TPFEnum*>(f_);
        return e ? e->EnumCount() : 0;
    }
    std::unique_ptr<CalcField> choiceItem(int32_t index) override {
        return std::make_unique<CoreField>(as<TPFEnum>(f_).GetItems(index));
    }
    void check() override { as<TEnumItem>(f_).Check(); }
    std::u16string itemCaption() override { return f_->Caption(); }
    std::unique_ptr<CalcField> parentChoice() override {
        auto* choice = dynamic_cast<TPFEnum*>(f_->Parent());
        return choice ? std::make_unique<CoreField>(choice) : nullptr;
    }
    std::unique_ptr<CalcField> createGroupBesideThis() override {
        if (!f_->Parent())
            throw PolishError(u16("Pole bez węzła nadrzędnego nie może tworzyć grupy."));
        return std::make_unique<CoreField>(NewNode<TPFEnum>(f_->Parent(), true, std::u16string()));
    }

private:
    TPoleFormularza* f_;
};

ModifiedObject nextModified(TFormNode* source) {
    TFormNode* n = source->GetNextModifedObject();
    if (!n)
        return {};
    if (dynamic_cast<TFormularz*>(n))
        return {ModifiedObject::Kind::Form, static_cast<TFormNode*>(n), 0};
    return {ModifiedObject::Kind::Node, nullptr, n->ID()};
}

class CoreChangeSource final : public CalcChangeSource {
public:
    explicit CoreChangeSource(TFormNode* node) : n_(node) {}
    ModifiedObject nextModifiedObject() override { return nextModified(n_); }

private:
    TFormNode* n_;
};

class CoreForm final : public CalcForm {
public:
    explicit CoreForm(TFormularz* form) : f_(form) {}

    // The identity of the form node, as a changed object names it.
    const void* identity() const noexcept override { return static_cast<TFormNode*>(f_); }
    ModifiedObject nextModifiedObject() override { return nextModified(f_); }

    bool calcEnabled() override { return f_->CalcEnabled(); }
    CalcPerson kogoForm() override { return f_->GetKogoForm(); }
    std::u16string upoData() override { return f_->UPOData; }
    void setUpoData(std::u16string_view v) override { f_->UPOData = v; }
    bool isKorekta() override { return f_->IsKorekta(); }
    int32_t errorCount() override { return f_->ErrorCount(); }
    EngineMessage error(int32_t index) override {
        TError* e = f_->Errors().GetError(index);
        if (!e)
            return {};
        return {e->Text(), e->UserMessage().Tul, e->Weight()};
    }
    void removeFromSet() override {
        auto* list = dynamic_cast<TFormulDataList*>(f_->Parent());
        if (!list)
            return;
        const int32_t index = list->ItemIndex(f_);
        if (index >= 0)
            list->RemoveItem(index);
    }

private:
    TFormularz* f_;
};

} // namespace

std::unique_ptr<CalcField> bindField(TPoleFormularza* field) {
    return std::make_unique<CoreField>(field);
}

std::unique_ptr<CalcForm> bindForm(TFormularz* form) {
    return std::make_unique<CoreForm>(form);
}

std::unique_ptr<CalcChangeSource> bindChangeSource(TFormNode* node) {
    return std::make_unique<CoreChangeSource>(node);
}

TransferValue toTransferValue(const TVariant& value) {
    struct Visitor {
        TransferValue operator()(std::monostate) const { return {}; }
        TransferValue operator()(bool b) const { return b; }
        TransferValue operator()(int32_t i) const { return i; }
        TransferValue operator()(uint8_t i) const { return static_cast<int32_t>(i); }
        TransferValue operator()(double d) const { return static_cast<long double>(d); }
        TransferValue operator()(Amount a) const { return TransferValue::Amount{a.raw}; }
        TransferValue operator()(const std::u16string& s) const { return s; }
        TransferValue operator()(VDate d) const { return TransferValue::Date{d.days}; }
    };
    return std::visit(Visitor{}, value.storage());
}

TVariant toVariant(const TransferValue& value) {
    struct Visitor {
        TVariant operator()(TransferValue::Empty) const { return {}; }
        TVariant operator()(bool b) const { return b; }
        TVariant operator()(int32_t i) const { return i; }
        TVariant operator()(long double d) const { return static_cast<double>(d); }
        TVariant operator()(TransferValue::Amount a) const { return Amount::fromRaw(a.scaled); }
        TVariant operator()(const std::u16string& s) const { return s; }
        TVariant operator()(TransferValue::Date d) const { return VDate{d.days}; }
    };
    return std::visit(Visitor{}, value.v);
}

} // namespace vimo::transfer
