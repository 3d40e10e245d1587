#pragma once

// The reader that turns a form's stored receipt status into the numbered fields of its receipt
// wrapper. It lives with the e-filing code above this layer; the engine library installs it.

#include <string>
#include <string_view>
#include <vector>

namespace vimo::transfer {

// "number=value" lines of the receipt of the status's last accepted state; none when there is
// no receipt.
using TCzytnikUPO = std::vector<std::u16string> (*)(std::u16string_view status);

void RejestrujCzytnikUPO(TCzytnikUPO reader);
// The installed reader; null when none was installed (the receipt fields then stay empty).
TCzytnikUPO CzytnikUPO();

} // namespace vimo::transfer
