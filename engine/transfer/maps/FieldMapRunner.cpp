#include "engine/transfer/maps/FieldMap.h"

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormStructure.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/transfer/CoreBinding.h"
#include "engine/transfer/DataTransferForm.h"
#include "engine/transfer/DataTransferItem.h"
#include "engine/transfer/maps/NodePath.h"
#include "platform/TextCodec.h"

#include <string>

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
    }
    return false;
}

[[noreturn]] void mapError(const FieldMap& map, size_t index, std::u16string_view what) {
    throw AssertionFailure(u16("Błąd mapy pól ") + std::u16string(map.name) + u16(", wiersz ") +
                           decimal(static_cast<int64_t>(index) + 1) + u16(": ") +
                           std::u16string(what));
}

class Runner {
public:
    Runner(const FieldMap& map, TFormNode& calcForm, TDataTransferForm& form,
           const MapContext& context, MissingFields missing)
        : map_(map), resolver_(calcForm, map.formPrefix), form_(form), context_(context),
          skipMissing_(missing == MissingFields::Skip) {}

    void run() {
        for (size_t i = 0; i < map_.rows.size(); ++i) {
            index_ = i;
            if (skipMissing_ && skipped(map_.rows[i]))
                continue;
            step(map_.rows[i]);
        }
    }

private:
    bool resolves(const FieldMapRow& row) const {
        return resolver_.field(row.node.empty() ? row.path : row.node) != nullptr;
    }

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
            skip = subGone_ || !dynamic_cast<TPFEnum*>(lastSubNode_);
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
        const std::u16string_view path = row.node.empty() ? row.path : row.node;
        TPoleFormularza* f = resolver_.field(path);
        if (!f)
            mapError(map_, index_, u16("brak pola ") + std::u16string(path));
        return f;
    }

    void finish(const FieldMapRow& row, TDataTransferItem* item) {
        last_ = item;
        if (row.excludeValue)
            item->setExcludeValueProperty(true);
        if (row.init != DefaultRule::None && item->InitValue() &&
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
            finish(row, entry_);
            return;
        }
        case EntryKind::YesNo: {
            entryNode_ = nodeOf(row);
            entry_ = row.userSymbol.empty()
                         ? form_.add(row.symbol, bindField(entryNode_), row.path)
                         : form_.add(row.symbol, row.userSymbol, bindField(entryNode_), row.path);
            lastSubNode_ = nullptr;
            finish(row, entry_);
            return;
        }
        case EntryKind::Subfield: {
            needEntry();
            lastSubNode_ = nodeOf(row);
            lastSub_ = entry_->addSubfield(row.symbol, bindField(lastSubNode_), row.path);
            finish(row, lastSub_);
            return;
        }
        case EntryKind::Self: {
            needEntry();
            const std::u16string user =
                row.userSymbol.empty() ? decimal(entry_->nrPola()) : std::u16string(row.userSymbol);
            finish(row, entry_->addSubfield(static_cast<int32_t>(entry_->nrPola()), user,
                                            bindField(entryNode_), entry_->getAnalytic()));
            return;
        }
        case EntryKind::Bit: {
            auto* choice = dynamic_cast<TPFEnum*>(lastSubNode_);
            if (!choice)
                mapError(map_, index_, u16("bit bez pola wyboru"));
            TPoleFormularza* item = choiceItem(*choice, row);
            const std::u16string symbol =
                decimal(lastSub_->nrPola()) + u"_" + std::u16string(row.symbol);
            finish(row, form_.add(symbol, bindField(item), row.path));
            return;
        }
        case EntryKind::Alias:
            if (!last_)
                mapError(map_, index_, u16("alias bez pozycji"));
            form_.AA(row.symbol, last_);
            return;
        case EntryKind::GroupAlias: {
            TDataTransferItem* item = form_.findItem(row.number);
            if (!item)
                mapError(map_, index_, u16("brak pozycji ") + decimal(row.number));
            form_.AA(row.symbol, item);
            return;
        }
        }
    }

    const FieldMap& map_;
    NodePathResolver resolver_;
    TDataTransferForm& form_;
    MapContext context_;
    size_t index_ = 0;
    TDataTransferItem* entry_ = nullptr;
    TPoleFormularza* entryNode_ = nullptr;
    TDataTransferItem* lastSub_ = nullptr;
    TPoleFormularza* lastSubNode_ = nullptr;
    TDataTransferItem* last_ = nullptr;
    bool skipMissing_ = false;
    bool entryGone_ = false;
    bool subGone_ = false;
};

} // namespace

MapContext ContextOf(TFormNode& calcForm) {
    MapContext c;
    if (auto* set = calcForm.FindParent<TZestawFormularzy>())
        c.joint = set->_IsRodzajRozliczenia(TEnumRodzajRozliczenia::rroMalzonkowRazem);
    // An annex's main return is the form above it; a return is its own.
    for (TFormNode* p = calcForm.Parent(); p; p = p->Parent()) {
        if (dynamic_cast<TFormularz*>(p)) {
            c.underPIT28 = p->ClassName() == u"TPIT28";
            break;
        }
    }
    return c;
}

void RunFieldMap(const FieldMap& map, TFormNode& calcForm, TDataTransferForm& form,
                 const MapContext& context, MissingFields missing) {
    Runner(map, calcForm, form, context, missing).run();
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
