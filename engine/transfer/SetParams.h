#pragma once

// The engine constants a host may read from a set's parameter list.

namespace vimo {
class TFormNode;
} // namespace vimo

namespace vimo::transfer {

class TCustomDataTransferParams;

// Adds the parameters once, when the set is made, from the limits of the calc set's global
// settings: "LimitDochodNiePowodujacyZaplatyPodatku" (the income that causes no tax due) for
// the engine's tax year. They keep their values; the limits do not follow the set's data.
void AddSetParameters(TCustomDataTransferParams& params, TFormNode& calcSet);

} // namespace vimo::transfer
