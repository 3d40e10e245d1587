#pragma once

// Printed position numbers of fields of other returns, by their analytic path. The return does
// not depend on the field maps; the engine hands it the lookup when it starts.

#include <string>
#include <string_view>

namespace vimo {

using TNumerPolaAnalitycznego = std::u16string (*)(std::u16string_view AAnalytic);

void UstawNumeracjePolAnalitycznych(TNumerPolaAnalitycznego ANumeracja);
// The number listed for the path; empty when the path is not listed or no lookup is set.
std::u16string NumerPolaAnalitycznego(std::u16string_view AAnalytic);

} // namespace vimo
