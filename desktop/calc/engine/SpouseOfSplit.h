#pragma once

// What making a joint set separate gives the spouse, read from the engine: whether the joint
// return's spouse column holds what a person typed, and the spouse's own return that the
// engine's conversion to separate returns makes (its kind and the annexes filed once per return)
// — tried on a converted copy, so the set itself is not changed. And the other way: the joint
// return that making a separate set joint gives.

#include "engine/transfer/include/DataTransferIntf.h"

#include <cstdint>
#include <optional>

namespace vimo::calc {

struct TSpouseOfSplit {
    // A value the person typed (not computed) in the joint return's spouse column.
    bool columnHoldsData = false;
    // The conversion gives the spouse a PIT-36; else a PIT-37.
    bool pit36 = false;
    // The spouse's PIT/O, PIT/D, PIT-2/K and ORD-ZU annexes after the conversion (each ORD-ZU of
    // the joint return gives the spouse's return one).
    int32_t pito = 0;
    int32_t pitd = 0;
    int32_t pit2k = 0;
    int32_t ordzu = 0;
};

// A value of the form that the person gave and the calculation did not make: in the spouse's
// column, or an amount in a sub-field (a document shows only the sub-fields' total until their
// panel is used).
enum class TGivenWhere : uint8_t { SpouseColumn, SubFields };
bool FormHoldsData(dti::IDataTransferForm* form, TGivenWhere where);

// None when the set is not one of spouses filing jointly, or the engine does not convert it.
std::optional<TSpouseOfSplit> SpouseOfSplit(dti::IDataTransferSet* joint);

// What making a separate set joint gives: the joint return the engine's conversion makes of the
// spouses' own returns (a PIT-36 when either files one), its PIT/O annexes and its ORD-ZU
// annexes (the spouses' explanations of their own returns joined).
struct TJointOfSeparate {
    bool pit36 = false;
    int32_t pito = 0;
    int32_t ordzu = 0;
};

// None when the set is not one of spouses filing separately, or the conversion gives no joint
// return (neither spouse files a PIT-36 or PIT-37).
std::optional<TJointOfSeparate> JointOfSeparate(dti::IDataTransferSet* separate);

} // namespace vimo::calc
