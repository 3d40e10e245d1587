#pragma once

// The printed number of a position named by its analytic path (for example
// "PIT36.PIT36PIT37.Podatnik.PIT36_RoznicaPomZryczPodAPodZaplZaGranica.Kwota"). Only the
// data-transfer layer knows the field maps, and the forms may not depend on it, so that layer's
// owner installs the lookup when the engine starts. Until then, and for a path that is not
// listed, the number is empty.

#include <string>
#include <string_view>

namespace vimo {

using TAnalyticNumberLookup = std::u16string (*)(std::u16string_view AAnalytic);

// Installs the lookup for the whole process (nullptr removes it).
void SetAnalyticNumberLookup(TAnalyticNumberLookup ALookup) noexcept;

std::u16string AnalyticFieldNumber(std::u16string_view AAnalytic);

} // namespace vimo
