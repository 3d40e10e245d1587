/*
 * Translates form kinds into the numbers, display names and interface identifiers that the engine
 * of the current tax year uses, and numbers back into kinds. One constant table holds a row per
 * kind, and the lookups of numbers and names choose its 2015 or 2016 column through a single
 * selector that reads TaxYear() on each call. A kind is used directly as an index into the table,
 * so the rows must stand in the order of the enum.
 */
#include "engine/transfer/FormKinds.h"

#include "engine/core/EngineYear.h"
#include "engine/transfer/include/DataTransferIntf2015.h"

namespace vimo::transfer {

namespace {

using K = FormKind;
// Stands for a kind the year does not list; the lookups recognise it by the negative value or the
// null name.
constexpr VimoMember kNone{-1, nullptr};

} // namespace

// The 2016 column comes first. PITD is 14 there but 12 in 2015, because PITCFC and PITBR, which
// stand before it, have no 2015 member. A row left out at the end would still compile: it would be
// filled with zeros and so claim TVimo value 0.
const FormKindRow kFormKindRows[kFormKindCount] = {
    {K::PIT16A, u"PIT16A", {0, u"PIT-16A"}, {0, u"PIT-16A"}},
    {K::PIT19A, u"PIT19A", {1, u"PIT-19A"}, {1, u"PIT-19A"}},
    {K::PIT28, u"PIT28", {2, u"PIT-28"}, {2, u"PIT-28"}},
    {K::PIT36, u"PIT36", {3, u"PIT-36"}, {3, u"PIT-36"}},
    {K::PIT36L, u"PIT36L", {4, u"PIT-36L"}, {4, u"PIT-36L"}},
    {K::PIT37, u"PIT37", {5, u"PIT-37"}, {5, u"PIT-37"}},
    {K::PIT38, u"PIT38", {6, u"PIT-38"}, {6, u"PIT-38"}},
    {K::PIT39, u"PIT39", {7, u"PIT-39"}, {7, u"PIT-39"}},
    {K::PITCFC, u"PITCFC", {8, u"PIT-CFC"}, kNone},
    {K::PIT28A, u"PIT28A", {9, u"PIT-28/A"}, {8, u"PIT-28/A"}},
    {K::PIT28B, u"PIT28B", {10, u"PIT-28/B"}, {9, u"PIT-28/B"}},
    {K::PIT2K, u"PIT2K", {11, u"PIT-2/K"}, {10, u"PIT-2K"}},
    {K::PITB, u"PITB", {12, u"PIT/B"}, {11, u"PIT/B"}},
    {K::PITBR, u"PITBR", {13, u"PIT/BR"}, kNone},
    {K::PITD, u"PITD", {14, u"PIT/D"}, {12, u"PIT/D"}},
    {K::PITDS, u"PITDS", {15, u"PIT/DS"}, kNone},
    {K::PITM, u"PITM", {16, u"PIT/M"}, {13, u"PIT/M"}},
    {K::PITO, u"PITO", {17, u"PIT/O"}, {14, u"PIT/O"}},
    {K::PITZ, u"PITZ", {18, u"PIT/Z"}, {15, u"PIT/Z"}},
    {K::PITZG, u"PITZG", {19, u"PIT/ZG"}, {16, u"PIT/ZG"}},
    {K::ORDZU, u"ORDZU", {20, u"ORD/ZU"}, {17, u"ORD-ZU"}},
    {K::SPRMT, u"SPRMT", {21, u"SPR/MT"}, {18, u"SPR-MT"}},
    {K::SSER, u"SSER", {22, u"SSE-R"}, {19, u"SSE-R"}},
    {K::SSERA, u"SSERA", {23, u"SSE-R/A"}, {20, u"SSE-R/A"}},
    {K::SSEA, u"SSEA", {24, u"SSE/A"}, {21, u"SSE-A"}},
    {K::PIT11, u"PIT11", {25, u"PIT-11"}, kNone},
    {K::PITR, u"PITR", {26, u"PIT-R"}, kNone},
    {K::PIT40A11A, u"PIT40A11A", {27, u"PIT-40A/11A"}, kNone},
    {K::PIT8C, u"PIT8C", {28, u"PIT-8C"}, kNone},
    {K::UPOA, u"UPOA", {29, u"UPOA"}, {22, u"UPO-A"}},
    {K::USP1, u"USP1", {30, u"USP1"}, {23, u"USP 1 odcinek"}},
    {K::USP2, u"USP2", {31, u"USP2"}, {24, u"USP 2 odcinki"}},
    {K::ZAP3, u"ZAP3", kNone, kNone},
    {K::USP4, u"USP4", kNone, kNone},
    {K::PITOP, u"PITOP", kNone, kNone},
    {K::PITWZ, u"PITWZ", kNone, kNone},
};

namespace {

// Each year other than 2015 reads the 2016 column.
const VimoMember& memberOf(const FormKindRow& row) {
    return TaxYear() == 2015 ? row.of2015 : row.of2016;
}

} // namespace

std::u16string kindSymbol(FormKind kind) {
    const auto k = static_cast<size_t>(kind);
    return k < static_cast<size_t>(kFormKindCount) ? kFormKindRows[k].symbol : u"";
}

// Gives 32 for the 2016 column and 25 for the 2015 one. In both, the values run from 0 without a
// gap, so a caller can scan from 0 up to this count.
int VimoCount() {
    int count = 0;
    for (const FormKindRow& row : kFormKindRows)
        count += memberOf(row).value >= 0 ? 1 : 0;
    return count;
}

std::optional<FormKind> FormKindOfVimo(int vimo) {
    for (const FormKindRow& row : kFormKindRows) {
        // Without the test of vimo itself, asking for -1 would match the first row with no member:
        // ZAP3 in 2016, PITCFC in 2015.
        if (memberOf(row).value == vimo && vimo >= 0)
            return row.kind;
    }
    return std::nullopt;
}

std::optional<uint8_t> VimoOfFormKind(FormKind kind) {
    const auto k = static_cast<size_t>(kind);
    // The range test has to stand first, as it guards the table access to its right.
    if (k >= static_cast<size_t>(kFormKindCount) || memberOf(kFormKindRows[k]).value < 0)
        return std::nullopt;
    return static_cast<uint8_t>(memberOf(kFormKindRows[k]).value);
}

std::u16string_view VimoName(FormKind kind) {
    const auto k = static_cast<size_t>(kind);
    if (k >= static_cast<size_t>(kFormKindCount) || !memberOf(kFormKindRows[k]).name)
        return {};
    return memberOf(kFormKindRows[k]).name;
}

// True does not mean that the year's TVimo lists the kind: PIT11 has no 2015 value and still
// passes.
bool KindInEngineYear(FormKind kind) {
    if (kind == K::PITBR || kind == K::PITDS)
        return EngineYear().hasPitBrAndPitDs;
    if (kind == K::PITOP || kind == K::PITWZ)
        return EngineYear().hasPitOpAndPitWz;
    return true;
}

const TGUID& YearFormIID() {
    return TaxYear() == 2015 ? dti2015::IID_IDataTransferForm_ : dti::IID_IDataTransferForm_;
}

const TGUID& YearPITFormIID() {
    return TaxYear() == 2015 ? dti2015::IID_IDataTransferPITForm : dti::IID_IDataTransferPITForm;
}

const TGUID& YearSetIID() {
    return TaxYear() == 2015 ? dti2015::IID_IDataTransferSet : dti::IID_IDataTransferSet;
}

} // namespace vimo::transfer
