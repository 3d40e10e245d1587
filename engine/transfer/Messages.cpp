/*
 * Turns engine messages into host messages. ConvertError picks the text, has its placeholders
 * replaced by the symbols of the items they name, and stores it with the host's weight. The two
 * weight functions map between the scales, and the engine's finer grades are lost on the way to
 * the host.
 */
#include "engine/transfer/Messages.h"

#include "engine/transfer/BitsItem.h"
#include "engine/transfer/CustomDataTransferSet.h"
#include "engine/transfer/DataTransferForm.h"
#include "engine/transfer/TypedItems.h"

namespace vimo::transfer {

std::optional<TErrorWeight> hostWeight(EngineWeight weight) {
    using W = EngineWeight;
    switch (weight) {
    case W::errInfo:
    case W::errInfoForNullChild:
    case W::errInfoForNotNullChild:
        return err_Info;
    case W::errLow:
    case W::errLowForNullChild:
    case W::errLowForNotNullChild:
        return err_Low;
    case W::errMid:
    case W::errMidForNullChild:
    case W::errMidForNotNullChild:
        return err_Mid;
    case W::errHigh:
    case W::errHigh2:
    case W::errHighForNullChild:
    case W::errHighForNotNullChild:
        return err_High;
    case W::errUndef:
    case W::errSys:
        break;
    }
    return std::nullopt;
}

// Not an exact inverse of hostWeight: errHigh2 becomes err_High there and comes back as errHigh.
EngineWeight engineWeight(TErrorWeight weight) {
    switch (weight) {
    case err_Low:
        return EngineWeight::errLow;
    case err_Mid:
        return EngineWeight::errMid;
    case err_High:
        return EngineWeight::errHigh;
    case err_Info:
        break;
    }
    return EngineWeight::errInfo;
}

std::u16string ExpandPozPlaceholders(TCustomDataTransferSet* set, TDataTransferForm*,
                                     TDataTransferItem*, bool withForm, std::u16string text) {
    static constexpr std::u16string_view kOpen = u"<poz_";
    if (!set)
        return text;
    // Each replacement changes the text's length, so the search starts again from the front. The
    // form for an unknown ID begins "<poz:", which does not match kOpen, so it is not taken up
    // again.
    for (size_t start = text.find(kOpen); start != std::u16string::npos; start = text.find(kOpen)) {
        const size_t close = text.find(u'>', start + 1);
        if (close == std::u16string::npos)
            break;
        const size_t idStart = start + kOpen.size();
        // In "<poz_12>" at place 0 the ID starts at 5 and ">" is at 7, which gives "12". "<poz_>"
        // gives an empty ID.
        const std::u16string id = close > idStart ? text.substr(idStart, close - idStart) : u"";
        TDataTransferItem* found = set->findItemByItemID(id);
        // A yes/no bit named like "7_1" is shown on the form as its whole bit set.
        if (auto* b = dynamic_cast<TDataTransferBool*>(found)) {
            // Both conditions matter: a bit without a bit set, or one whose symbol has no "_", is
            // shown under its own symbol.
            if (b->BitsItem() && b->getUserSymbol().find(u'_') != std::u16string::npos)
                found = b->BitsItem();
        }
        std::u16string replacement;
        if (!found) {
            replacement = u"<poz: " + id + u">";
        } else {
            replacement = found->getUserSymbol();
            if (withForm && found->MainForm())
                replacement += u" w " + found->MainForm()->getShortCaption();
        }
        // The count includes the ">", so "<poz_12>" loses all 8 characters.
        text.replace(start, close - start + 1, replacement);
    }
    return text;
}

TDataTransferError* ConvertError(TCustomDataTransferSet* set, TDataTransferForm* form,
                                 TDataTransferItem* item, bool withForm, bool assistantText,
                                 const EngineMessage& engineError) {
    auto* error = new TDataTransferError();
    // Without a set the message is returned as constructed, with neither text nor weight set here.
    if (!set)
        return error;
    // An empty assistant text falls back to the ordinary one.
    std::u16string text = assistantText && !engineError.assistantText.empty()
                              ? engineError.assistantText
                              : engineError.text;
    text = ExpandPozPlaceholders(set, form, item, withForm, std::move(text));
    error->SetError(std::move(text), hostWeight(engineError.weight).value_or(err_Info));
    return error;
}

} // namespace vimo::transfer
