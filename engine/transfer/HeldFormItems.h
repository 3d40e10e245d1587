#pragma once

namespace vimo::transfer {

class TDataTransferForm;

// A form is let go by its return or its set, whose calc form may go with it: when a host still
// holds the form, the items it has not made yet are made now, while their calc fields are there.
void MakeItemsOfHeldForm(TDataTransferForm* form) noexcept;

} // namespace vimo::transfer
