#pragma once

// What the transfer layer needs of the calculation tree, seen through one narrow port: an
// item is bound to a CalcField, a form to a CalcForm. The engine's own fields and forms stand
// behind them (CoreBinding); the tests drive the layer through small in-memory ones.

#include "engine/core/FormFields.h"
#include "engine/core/KogoDane.h"
#include "engine/core/NodeMessages.h"
#include "engine/transfer/InterfaceNames.h"
#include "engine/transfer/TransferValue.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vimo::transfer {

// The engine's fifteen-value message weight.
using EngineWeight = vimo::TErrorWeight;

// One engine message: the main text, the assistant's wording (empty = the main text) and the
// weight.
struct EngineMessage {
    std::u16string text;
    std::u16string assistantText;
    EngineWeight weight = EngineWeight::errUndef;
};

enum class CalcFieldKind : uint8_t { Text, Integer, Float, Amount, Date, Choice, YesNo, Other };

// Who last set a field's value.
using LastUpdateBy = vimo::TEnumLastUpdateBy;

// A person of the engine: undefined, taxpayer, spouse.
using CalcPerson = vimo::TKogoDane;

// The class name and node number of a node of the calculation tree. The name is a view of the
// node's own: ask it while the node lives.
struct CalcNodeKey {
    std::u16string_view className;
    int32_t id = 0;
};

class CalcField {
public:
    virtual ~CalcField() = default;

    // Two views of the same field answer the same identity.
    virtual const void* identity() const noexcept = 0;
    // Another view of the same field.
    virtual std::unique_ptr<CalcField> clone() const = 0;
    virtual CalcFieldKind kind() const = 0;
    virtual CalcNodeKey key() const = 0;
    // The ancestors' keys, the parent first, up to the root.
    virtual std::vector<CalcNodeKey> ancestorKeys() const = 0;
    // The same keys handed one by one to AVisit until it answers false. Registration asks this
    // of every item and mostly stops at the parent, so a binding that can walks its tree here
    // instead of copying every class name up to the root.
    using AncestorVisit = bool (*)(void* AContext, std::u16string_view AClassName, int32_t AId);
    virtual void visitAncestorKeys(AncestorVisit AVisit, void* AContext) const {
        for (const CalcNodeKey& k : ancestorKeys())
            if (!AVisit(AContext, k.className, k.id))
                return;
    }
    // True when other lies below this field: a direct child, or with allLevels anywhere
    // below.
    virtual bool hasBelow(const CalcField& other, bool allLevels) const = 0;

    virtual std::u16string asText() = 0;
    virtual void setAsText(std::u16string_view text) = 0;
    virtual bool empty() = 0;
    virtual void setEmpty(bool value) = 0;
    virtual TransferValue asVariant() = 0;
    virtual void setAsVariant(const TransferValue& value) = 0;

    // Typed values; a kind answers its own pair only.
    virtual std::u16string textValue() = 0;
    virtual void setTextValue(std::u16string_view value) = 0;
    virtual int32_t intValue() = 0;
    virtual void setIntValue(int32_t value) = 0;
    virtual long double floatValue() = 0;
    virtual void setFloatValue(long double value) = 0;
    virtual int64_t amountValue() = 0;
    virtual void setAmountValue(int64_t value) = 0;
    virtual double dateValue() = 0;
    virtual void setDateValue(double value) = 0;
    virtual bool boolValue() = 0;
    virtual void setBoolValue(bool value) = 0;
    virtual int32_t choiceValue() = 0;
    virtual void setChoiceValue(int32_t value) = 0;

    // Digits, output format and rounding of real and amount fields.
    virtual double digit() = 0;
    virtual std::u16string outputFormat() = 0;
    virtual TRoundType roundType() = 0;

    virtual bool calcLock() = 0;
    virtual void setCalcLock(bool value) = 0;
    virtual bool calcLockByUser() = 0;
    virtual void setCalcLockByUser(bool value) = 0;
    virtual std::u16string imputValue() = 0;
    virtual void setImputValue(std::u16string_view value) = 0;
    virtual std::u16string note() = 0;
    virtual void setNote(std::u16string_view value) = 0;
    virtual CalcPerson kogoDane() = 0;
    virtual std::u16string caption() = 0;
    virtual bool isResultField() = 0;
    virtual bool enabled() = 0;
    virtual std::u16string sumatorText() = 0;
    virtual void setSumatorText(std::u16string_view value) = 0;
    virtual LastUpdateBy lastUpdateBy() = 0;
    virtual void setLastUpdateBy(LastUpdateBy value) = 0;
    virtual bool excludeValue() = 0;
    virtual void setExcludeValue(bool value) = 0;
    virtual void setIsInitialValue(bool value) = 0;

    virtual int32_t errorCount() = 0;
    virtual EngineMessage error(int32_t index) = 0;

    // A choice field's items, in creation order.
    virtual int32_t choiceItemCount() = 0;
    virtual std::unique_ptr<CalcField> choiceItem(int32_t index) = 0;
    // The identity of the item at index (null when there is none), without a view of it.
    virtual const void* choiceItemIdentity(int32_t index) {
        const std::unique_ptr<CalcField> item = choiceItem(index);
        return item ? item->identity() : nullptr;
    }
    // For a yes/no field: chooses it in its choice field, clearing the others.
    virtual void check() = 0;
    virtual std::u16string itemCaption() = 0;

    // The choice field directly above a yes/no field; null when the parent is no choice field.
    virtual std::unique_ptr<CalcField> parentChoice() = 0;
    // Creates, under this field's parent node, a choice field without items that groups
    // independent yes/no fields (enabled, empty caption).
    virtual std::unique_ptr<CalcField> createGroupBesideThis() = 0;
};

// One object a calculation changed: a form or annex (which holds changes of its own), or any
// other node, known by its number.
struct ModifiedObject {
    enum class Kind : uint8_t { None, Form, Node };
    Kind kind = Kind::None;
    const void* form = nullptr; // identity of the form, for Kind::Form
    int32_t nodeId = 0;         // for Kind::Node
};

// Something that hands out the objects a calculation changed, one by one (the calc form set,
// a form, an annex); it brings the calculation up to date first.
class CalcChangeSource {
public:
    virtual ~CalcChangeSource() = default;
    virtual ModifiedObject nextModifiedObject() = 0;
};

// The calculation form under a transfer form.
class CalcForm : public CalcChangeSource {
public:
    // Two views of the same form share its identity.
    virtual const void* identity() const noexcept = 0;
    virtual bool calcEnabled() = 0;
    virtual CalcPerson kogoForm() = 0;
    virtual std::u16string upoData() = 0;
    virtual void setUpoData(std::u16string_view value) = 0;
    virtual bool isKorekta() = 0;
    virtual int32_t errorCount() = 0;
    virtual EngineMessage error(int32_t index) = 0;
    // Takes the form out of its set's list of calculation forms and frees it.
    virtual void removeFromSet() = 0;
};

} // namespace vimo::transfer
