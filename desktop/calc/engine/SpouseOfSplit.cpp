/*
 * Answers what a change between joint and separate filing would give, by having the engine convert
 * the set and reading the return that comes out. Both directions check the set's present kind
 * before converting. The spouse column is the exception: FormHoldsData reads it from the joint
 * return as it stands, not from the converted set.
 */
#include "desktop/calc/engine/SpouseOfSplit.h"

#include "desktop/calc/engine/EngineBinding.h"

namespace vimo::calc {

using namespace dti;

namespace {

ComPtr<IDataTransferPITSkala> scaleReturnOf(IDataTransferSet* set, TKogoDanePIT kogo) {
    return ComPtr<IDataTransferPITSkala>::attach(set->GetPITSkala(kogo, 0, rp_Default));
}

} // namespace

bool FormHoldsData(IDataTransferForm* form, TGivenWhere where) {
    if (!form)
        return false;
    for (int32_t i = 0; i < form->ItemCount(); ++i) {
        auto item = ComPtr<IDataTransferItem>::attach(form->GetItem(i));
        if (!item || item->IsResultField() || item->GetIsEmpty())
            continue;
        // A spouse-column item counts by its owner alone, whatever its type. A sub-field must be a
        // currency item with a parent and a non-zero amount: under a parent 12.50 counts and 0
        // does not.
        const bool given =
            where == TGivenWhere::SpouseColumn
                ? item->KogoDane() == kdtMal
                : item->DataType() == dtt_Currency && item->GetAsCurr() != 0 &&
                      ComPtr<IDataTransferItem>::attach(item->GetParentItem()) != nullptr;
        if (given)
            return true;
    }
    return false;
}

std::optional<TSpouseOfSplit> SpouseOfSplit(IDataTransferSet* joint) {
    if (!joint || joint->GetRodzajRozliczenia() != rrMalzonkowRazem)
        return std::nullopt;
    ComPtr<IDataTransferPITSkala> jointReturn = scaleReturnOf(joint, kogo_podatnika);
    if (!jointReturn)
        return std::nullopt;
    ComPtr<IDataTransferSet> split =
        EngineTransformZestawToRodzajRozliczenia(joint, rrMalzonkowOsobno);
    if (!split)
        return std::nullopt;
    TSpouseOfSplit out;
    out.columnHoldsData = FormHoldsData(jointReturn.get(), TGivenWhere::SpouseColumn);
    // When the split has no return for the spouse, a result is still given, with pit36 false and
    // the counts 0; those fields alone do not tell this case from a PIT-37 without annexes.
    if (ComPtr<IDataTransferPITSkala> spouse = scaleReturnOf(split.get(), kogo_malzonka)) {
        out.pit36 = spouse->GetCzyJestem() == jestem_PIT36;
        out.pito = spouse->PITOCount();
        out.pitd = spouse->PITDCount();
        out.pit2k = spouse->PIT2KCount();
        out.ordzu = spouse->ORDZUCount();
    }
    return out;
}

std::optional<TJointOfSeparate> JointOfSeparate(IDataTransferSet* separate) {
    if (!separate || separate->GetRodzajRozliczenia() != rrMalzonkowOsobno)
        return std::nullopt;
    ComPtr<IDataTransferSet> joint =
        EngineTransformZestawToRodzajRozliczenia(separate, rrMalzonkowRazem);
    if (!joint)
        return std::nullopt;
    ComPtr<IDataTransferPITSkala> jointReturn = scaleReturnOf(joint.get(), kogo_podatnika);
    if (!jointReturn)
        return std::nullopt;
    return TJointOfSeparate{jointReturn->GetCzyJestem() == jestem_PIT36, jointReturn->PITOCount(),
                            jointReturn->ORDZUCount()};
}

} // namespace vimo::calc
