#pragma once

// The kinds of forms the return set makes, in one table: the members of this year's TVimo in
// their order, then the kinds TVimo lacks (ZAP-3, the third payment order, PIT/OP and PIT/WZ).
// Each row gives the kind's symbol and, for the engine of each year, its TVimo value and
// display name; the host's numbering of kinds is read only through this table.

#include "platform/Guid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// A kind's place in the TVimo of one year: its value and display name; value -1 (and no name)
// when that year's TVimo has no such member.
struct VimoMember {
    int8_t value;
    const char16_t* name;
};

struct FormKindRow {
    FormKind kind;
    const char16_t* symbol;
    VimoMember of2016;
    VimoMember of2015;
};

// Indexed by FormKind.
extern const FormKindRow kFormKindRows[kFormKindCount];

// The symbol of a kind (TVimo's symbols, then "ZAP3", "USP4", "PITOP", "PITWZ").
std::u16string kindSymbol(FormKind kind);

// The TVimo of the engine's year: how many members it has, the kind of a member, and the
// member and display name of a kind (none for a kind that year does not list).
int VimoCount();
std::optional<FormKind> FormKindOfVimo(int vimo);
std::optional<uint8_t> VimoOfFormKind(FormKind kind);
std::u16string_view VimoName(FormKind kind);

// Whether the engine's year has forms of the kind at all (the previous year has no PIT/BR and
// no PIT/DS: their getters answer nil there).
bool KindInEngineYear(FormKind kind);

// The identifiers of the interfaces that number form kinds by TVimo, as the engine of its year
// answers them: IDataTransferForm_, IDataTransferPITForm and IDataTransferSet. The engine of
// one year refuses the other year's, so no host reads one year's numbers as the other's.
const TGUID& YearFormIID();
const TGUID& YearPITFormIID();
const TGUID& YearSetIID();

} // namespace vimo::transfer
