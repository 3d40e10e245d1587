#pragma once

// The printed position number of a field named by its analytic path (such as
// "PITBR.PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG"). The table of paths belongs to the
// data-transfer layer, which stands above the forms: it registers its lookup here, so that the
// rules of a form can name positions of other forms in captions and messages without depending
// on that layer.

#include <string>
#include <string_view>

namespace vimo {

using TNumerPolaWgSciezki = std::u16string (*)(std::u16string_view AAnalytic);

// Replaces the lookup; nullptr removes it.
void RejestrujNumeryPolWgSciezki(TNumerPolaWgSciezki ALookup) noexcept;

// The lookup registered now (nullptr when none): a caller that keeps numbers it was given keeps
// them for this lookup.
TNumerPolaWgSciezki ZarejestrowaneNumeryPolWgSciezki() noexcept;

// The number text of the path. Empty when no lookup is registered, when the path is unknown or
// the lookup fails, and when the lookup is asked again while it answers: building its table
// makes forms whose rules ask it in turn.
std::u16string NumerPolaWgSciezki(std::u16string_view AAnalytic);

} // namespace vimo
