#pragma once

// The kinds of forms the return set makes: the members of TVimo in their order, then the kinds
// TVimo lacks (ZAP-3, the third payment order, PIT/OP and PIT/WZ).

#include <cstdint>
#include <string>

namespace vimo::transfer {

enum class FormKind : uint8_t {
    PIT16A,
    PIT19A,
    PIT28,
    PIT36,
    PIT36L,
    PIT37,
    PIT38,
    PIT39,
    PITCFC,
    PIT28A,
    PIT28B,
    PIT2K,
    PITB,
    PITBR,
    PITD,
    PITDS,
    PITM,
    PITO,
    PITZ,
    PITZG,
    ORDZU,
    SPRMT,
    SSER,
    SSERA,
    SSEA,
    PIT11,
    PITR,
    PIT40A11A,
    PIT8C,
    UPOA,
    USP1,
    USP2,
    ZAP3,
    USP4,
    PITOP,
    PITWZ
};
inline constexpr int kFormKindCount = 36;

// The symbol of a kind (TVimo's symbols, then "ZAP3", "USP4", "PITOP", "PITWZ").
std::u16string kindSymbol(FormKind kind);

} // namespace vimo::transfer
