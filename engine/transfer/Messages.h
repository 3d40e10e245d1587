#pragma once

#include "engine/transfer/CalcField.h"
#include "engine/transfer/DataTransfer.h"

#include <optional>
#include <string>

namespace vimo::transfer {

class TCustomDataTransferSet;
class TDataTransferForm;
class TDataTransferItem;

// The host weight of an engine weight; none for errUndef and errSys (the message keeps
// err_Info).
std::optional<TErrorWeight> hostWeight(EngineWeight weight);
// The engine weight a message of an item without a calc field records.
EngineWeight engineWeight(TErrorWeight weight);

// Replaces every "<poz_ID>" of text by the user symbol of the item the set knows under ID
// (with withForm: the symbol, " w " and the short caption of the item's form); an unknown ID
// becomes "<poz: ID>". A placeholder without its ">" ends the expansion.
std::u16string ExpandPozPlaceholders(TCustomDataTransferSet* set, TDataTransferForm* form,
                                     TDataTransferItem* item, bool withForm, std::u16string text);

// An engine message as a new host message (not yet referenced).
TDataTransferError* ConvertError(TCustomDataTransferSet* set, TDataTransferForm* form,
                                 TDataTransferItem* item, bool withForm, bool assistantText,
                                 const EngineMessage& engineError);

} // namespace vimo::transfer
