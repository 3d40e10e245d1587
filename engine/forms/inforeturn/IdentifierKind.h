#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vimo {

// Kind of tax identifier typed on an information return, as recognised from its shape alone.
enum class TRodzajIdentyfikatora : uint8_t { riUndefined, riPesel, riNip };

// Recognises NIP (ten digits, bare or laid out 3-2-2-3 or 3-3-2-2 with dashes) and PESEL (eleven
// digits) without looking at check digits; the identification block checks those separately.
TRodzajIdentyfikatora RozpoznajIdentyfikator(std::u16string_view text);

// The catalogue text the identification block reports on the identifier, given the recognised
// kind, the two strike-outs and the check-digit verdicts; nullopt when nothing is wrong.
// Texts containing %s expect the identifier's position placeholder.
std::optional<std::u16string_view> KomunikatIdentyfikatora(TRodzajIdentyfikatora kind,
                                                           bool nipStruck, bool peselStruck,
                                                           bool peselValid, bool nipValid);

} // namespace vimo
