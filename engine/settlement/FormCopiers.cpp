// The per-person copiers (every form of one kind of one person, with its annexes) and the path
// copiers that carry a taxpayer's own PIT-36/PIT-37.

#include "engine/settlement/KonwerterZestawu.h"

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pit11/PIT11.h"
#include "engine/forms/pit16a/PIT16A.h"
#include "engine/forms/pit19a/PIT19A.h"
#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pit36l/PIT36L.h"
#include "engine/forms/pit38/PIT38.h"
#include "engine/forms/pit39/PIT39.h"
#include "engine/forms/pit40a11a/PIT40A11A.h"
#include "engine/forms/pit8c/PIT8C.h"
#include "engine/forms/pitcfc/PITCFC.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoIncomeDeductions.h"
#include "engine/forms/pito/PitoTaxDeductions.h"
#include "engine/forms/pitr/PITR.h"
#include "engine/forms/pitskala/AdditionalInfo.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitskala/SpouseIdentification.h"
#include "engine/forms/sser/SSER.h"
#include "engine/forms/zap3/ZAP3.h"
#include "engine/settlement/NodeCopy.h"
#include "engine/settlement/ScaleReturnParts.h"
#include "engine/transfer/CalcForms.h"
#include "engine/transfer/TransferSet.h"

#include <vector>

namespace vimo::settlement {

using namespace dti;
using transfer::FormKind;
using transfer::TDataTransferForm_;
using transfer::TDataTransferPITForm;

namespace {

// The casts also accept derived classes and give false for a null node. A kind without a case here
// matches no form, so CopyPersonForms would copy nothing for it.
bool IsFormOfKind(const TFormNode* f, FormKind k) {
    switch (k) {
    case FormKind::PIT28:
        return dynamic_cast<const TPIT28*>(f);
    case FormKind::PIT36L:
        return dynamic_cast<const TPIT36L*>(f);
    case FormKind::PIT38:
        return dynamic_cast<const TPIT38*>(f);
    case FormKind::PIT39:
        return dynamic_cast<const TPIT39*>(f);
    case FormKind::PITCFC:
        return dynamic_cast<const TPITCFC*>(f);
    case FormKind::PIT16A:
        return dynamic_cast<const TPIT16A*>(f);
    case FormKind::PIT19A:
        return dynamic_cast<const TPIT19A*>(f);
    case FormKind::ZAP3:
        return dynamic_cast<const TZAP3*>(f);
    case FormKind::PIT11:
        return dynamic_cast<const TPIT11*>(f);
    case FormKind::PITR:
        return dynamic_cast<const TPITR*>(f);
    case FormKind::PIT40A11A:
        return dynamic_cast<const TPIT40A11A*>(f);
    case FormKind::PIT8C:
        return dynamic_cast<const TPIT8C*>(f);
    default:
        return false;
    }
}

// The annex lists each kind carries, in the order they are copied.
std::vector<FormKind> AnnexKindsOf(FormKind k) {
    using K = FormKind;
    // A kind that reaches the default, such as ZAP3 or PIT8C, has its form copied without annexes
    // from this table.
    switch (k) {
    case K::PIT28:
        return {K::PIT28A, K::PIT28B, K::PITD, K::PIT2K, K::PITO,
                K::SPRMT,  K::ORDZU,  K::USP1, K::USP2,  K::USP4};
    case K::PIT36L:
        return {K::PITB,  K::PITZ,  K::PITDS, K::PITBR, K::PITZG,
                K::SPRMT, K::ORDZU, K::USP1,  K::USP2,  K::USP4};
    case K::PIT38:
    case K::PIT39:
        return {K::PITZG, K::ORDZU, K::USP1, K::USP2, K::USP4};
    case K::PITCFC:
        return {K::ORDZU, K::USP1, K::USP2, K::USP4};
    case K::PIT16A:
    case K::PIT19A:
        return {K::ORDZU};
    case K::PIT11:
        return {K::PITR};
    default:
        return {};
    }
}

// For these kinds CopyPersonForms also carries over UPOData and asks the target for as many UPOA
// annexes as the source has.
bool HasReceipts(FormKind k) {
    using K = FormKind;
    return k == K::PIT28 || k == K::PIT36L || k == K::PIT38 || k == K::PIT39 || k == K::PITCFC ||
           k == K::PIT16A || k == K::PIT19A || k == K::ZAP3;
}

// Forms of these kinds are addressed by a running index through getListed; the others are fetched
// through getSingle, which takes no index.
bool KeptAsList(FormKind k) {
    using K = FormKind;
    return k == K::PITCFC || k == K::PIT11 || k == K::PITR || k == K::PIT40A11A || k == K::PIT8C;
}

// Anything other than kdMal gives 0, kdUndef included.
int KogoIndex(TKogoDane AKogo) {
    return AKogo == kdMal ? 1 : 0;
}

// The lists of the PIT/CFC that the set's own look-up does not serve.
TFormulDataList* PITCFCList(TFormularz* AForm, FormKind AKind) {
    // A null form ends here as well, because dynamic_cast of null is null.
    auto* cfc = dynamic_cast<TPITCFC*>(AForm);
    if (!cfc)
        return nullptr;
    switch (AKind) {
    case FormKind::USP1:
        return cfc->USPW1y;
    case FormKind::USP2:
        return cfc->USPW2y;
    case FormKind::USP4:
        return cfc->USPW4y;
    default:
        return nullptr;
    }
}

TFormulDataList* AnnexList(TFormularz* AForm, FormKind AKind, TKogoDane AKogo) {
    // Null when neither look-up has a list for the kind; CopyAnnexList and CopySSERList take that
    // as nothing to copy.
    if (TFormulDataList* l = transfer::CalcAnnexList(AForm, AKind, AKogo))
        return l;
    return PITCFCList(AForm, AKind);
}

} // namespace

// ---- annex copies shared by the copiers ----

void CopyAnnexList(TFormularz* ASource, FormKind AKind, TKogoDane ASourcePerson,
                   TDataTransferPITForm* ATarget, int ATargetKogo, pugi::xml_document& ADoc) {
    // Source annex j goes to target annex j. A second call with the same kind and target index
    // therefore addresses the same annexes again instead of appending, which is why two persons
    // need different values of ATargetKogo.
    TFormulDataList* list = ASource ? AnnexList(ASource, AKind, ASourcePerson) : nullptr;
    if (!list || !ATarget)
        return;
    for (int32_t j = 0; j < list->Count(); ++j) {
        TDataTransferForm_* annex = ATarget->annex(AKind, ATargetKogo, j, true);
        if (annex && annex->calc())
            CopyNodeViaXML(list->GetItem(j), annex->calc(), ADoc);
    }
}

void CopySSERList(TFormularz* ASource, TKogoDane ASourcePerson, TDataTransferPITForm* ATarget,
                  int ATargetKogo, pugi::xml_document& ADoc) {
    TFormulDataList* list = ASource ? AnnexList(ASource, FormKind::SSER, ASourcePerson) : nullptr;
    if (!list || !ATarget)
        return;
    for (int32_t j = 0; j < list->Count(); ++j) {
        // An SSER carries annexes of its own, so its wrapper is needed as a TDataTransferPITForm
        // that the nested copies can use as their target.
        auto* annex = dynamic_cast<TDataTransferPITForm*>(
            ATarget->annex(FormKind::SSER, ATargetKogo, j, true));
        auto* source = dynamic_cast<TFormularz*>(list->GetItem(j));
        // Skipping an entry still moves j on, so the entries after it keep their positions.
        if (!annex || !annex->calc() || !source)
            continue;
        CopyNodeViaXML(source, annex->calc(), ADoc);
        // Inside an SSER the two nested lists are addressed without a person, hence kdUndef for
        // the source and -1 for the target. They come after the SSER's own node.
        CopyAnnexList(source, FormKind::SSEA, kdUndef, annex, -1, ADoc);
        CopyAnnexList(source, FormKind::SSERA, kdUndef, annex, -1, ADoc);
    }
}

// ---- per-person copiers ----

void TKonwerterZestawu::CopyPersonForms(FormKind pKind, TKogoDane pKogo) {
    // Walks the source forms, picks those of the given person and kind, and for each one copies
    // the node, then its annexes, then the receipt annexes. One document made here serves all the
    // copies of the call.
    pugi::xml_document doc = NewCopyDocument();
    const int kogo = KogoIndex(pKogo);
    int32_t index = 0;
    for (TFormularzKogoData* form : Source()->Formularze()) {
        if (!form || form->KogoDane() != pKogo || !IsFormOfKind(form, pKind))
            continue;
        // Counted before the target is checked, so k stays the form's position among the matching
        // ones even when a form is skipped: a person's second PIT-11 has k = 1. The source wrapper
        // is looked up with the same k further down.
        const int32_t k = index++;
        TDataTransferForm_* target = KeptAsList(pKind)
                                         ? FTargetZestaw->getListed(pKind, kogo, k, true)
                                         : FTargetZestaw->getSingle(pKind, kogo, true);
        if (!target || !target->calc())
            continue;
        if (HasReceipts(pKind))
            target->calc()->UPOData = form->UPOData;
        CopyNodeViaXML(form, target->calc(), doc);
        // Null when the target cannot hold annexes. CopyAnnexList returns at once for a null
        // target, so the loop below needs no test of its own.
        auto* withAnnexes = dynamic_cast<TDataTransferPITForm*>(target);
        for (FormKind annexKind : AnnexKindsOf(pKind))
            CopyAnnexList(form, annexKind, pKogo, withAnnexes, -1, doc);
        if (HasReceipts(pKind) && withAnnexes) {
            // The source wrapper is needed because the UPOA annexes are counted through it, not
            // through the form node. It is looked up with false where the target look-ups pass
            // true.
            TDataTransferForm_* sourceWrapper =
                KeptAsList(pKind) ? FSourceZestaw->getListed(pKind, kogo, k, false)
                                  : FSourceZestaw->returnOf(pKind, kogo);
            auto* sourceWithAnnexes = dynamic_cast<TDataTransferPITForm*>(sourceWrapper);
            const int32_t receipts =
                sourceWithAnnexes ? sourceWithAnnexes->annexCount(FormKind::UPOA, -1) : 0;
            // Only the number of receipt annexes is carried over here: the target is asked for
            // each one and no node is copied into it.
            for (int32_t j = 0; j < receipts; ++j)
                withAnnexes->annex(FormKind::UPOA, -1, j, true);
        }
    }
    // Runs once per call, after the last form and its annexes, and also when no form matched.
    ProcessTargetCalculations();
}

void TKonwerterZestawu::CopyPIT28(TKogoDane pKogo) {
    CopyPersonForms(FormKind::PIT28, pKogo);
}
void TKonwerterZestawu::CopyPIT36L(TKogoDane pKogo) {
    CopyPersonForms(FormKind::PIT36L, pKogo);
}
void TKonwerterZestawu::CopyPIT38(TKogoDane pKogo) {
    CopyPersonForms(FormKind::PIT38, pKogo);
}
void TKonwerterZestawu::CopyPIT39(TKogoDane pKogo) {
    CopyPersonForms(FormKind::PIT39, pKogo);
}
void TKonwerterZestawu::CopyPITCFC(TKogoDane pKogo) {
    CopyPersonForms(FormKind::PITCFC, pKogo);
}
void TKonwerterZestawu::CopyPIT16A(TKogoDane pKogo) {
    CopyPersonForms(FormKind::PIT16A, pKogo);
}
void TKonwerterZestawu::CopyPIT19A(TKogoDane pKogo) {
    CopyPersonForms(FormKind::PIT19A, pKogo);
}
void TKonwerterZestawu::CopyZAP3ForPerson(TKogoDane pKogo) {
    CopyPersonForms(FormKind::ZAP3, pKogo);
}
void TKonwerterZestawu::CopyPIT11(TKogoDane pKogo) {
    CopyPersonForms(FormKind::PIT11, pKogo);
}
void TKonwerterZestawu::CopyPITR(TKogoDane pKogo) {
    CopyPersonForms(FormKind::PITR, pKogo);
}
void TKonwerterZestawu::CopyPIT40A11A(TKogoDane pKogo) {
    CopyPersonForms(FormKind::PIT40A11A, pKogo);
}
void TKonwerterZestawu::CopyPIT8C(TKogoDane pKogo) {
    CopyPersonForms(FormKind::PIT8C, pKogo);
}

// pLeaveOut is a bit mask, and a kind without a test here is copied for every caller. The mask
// cgPIT36L | cgPIT16A | cgPIT19A leaves nine of the twelve kinds. Each kind is a separate run of
// CopyPersonForms, so the target is recalculated after each of them.
void TKonwerterZestawu::CopyPersonGroup(TKogoDane pKogo, unsigned pLeaveOut) {
    CopyPIT28(pKogo);
    if (!(pLeaveOut & cgPIT36L))
        CopyPIT36L(pKogo);
    CopyPIT38(pKogo);
    CopyPIT39(pKogo);
    CopyPITCFC(pKogo);
    if (!(pLeaveOut & cgPIT16A))
        CopyPIT16A(pKogo);
    if (!(pLeaveOut & cgPIT19A))
        CopyPIT19A(pKogo);
    CopyZAP3ForPerson(pKogo);
    CopyPIT11(pKogo);
    CopyPITR(pKogo);
    CopyPIT40A11A(pKogo);
    CopyPIT8C(pKogo);
}

// ---- the taxpayer's own return ----

void TKonwerterZestawu::ConvertSingleReturn(const TSingleReturnSteps& pSteps) {
    // The person's other forms do not depend on the scale return, so they are copied even when the
    // next check ends the method.
    CopyPersonGroup(kdPod, pSteps.LeaveOut);
    TPITSkala* source = SourceScaleReturn(kdPod);
    if (!source)
        return;
    // The kind of the return is kept: a PIT-36 asks the target for a PIT-36, anything else for a
    // PIT-37.
    const bool pit36 = IsPIT36(source);
    auto* target = dynamic_cast<TDataTransferPITForm*>(
        FTargetZestaw->getPITSkala(0, true, pit36 ? rp_PIT36 : rp_PIT37));
    auto* dest = target ? dynamic_cast<TPITSkala*>(target->calc()) : nullptr;
    if (!dest)
        return;
    pugi::xml_document doc = NewCopyDocument();

    if (pSteps.Receipts) {
        dest->UPOData = source->UPOData;
        // The wrapper is asked for under PIT36 whatever the kind of the source. Comparing its
        // calc() with source makes sure that receipts are counted only on the return being copied;
        // otherwise the count is 0.
        auto* sourceWrapper = FSourceZestaw->returnOf(FormKind::PIT36, 0);
        const int32_t receipts = sourceWrapper && sourceWrapper->calc() == source
                                     ? sourceWrapper->annexCount(FormKind::UPOA, -1)
                                     : 0;
        for (int32_t j = 0; j < receipts; ++j)
            target->annex(FormKind::UPOA, -1, j, true);
    }
    // These annexes belong to one person, so they are read for kdPod and written under index 0,
    // the taxpayer's. The ORDZU and USP lists further down belong to the whole return and use
    // kdUndef and -1.
    for (FormKind k : {FormKind::PITB, FormKind::PITZ, FormKind::PITBR, FormKind::PITDS})
        CopyAnnexList(source, k, kdPod, target, 0, doc);
    // PITD, PIT2K and PITO are lists held once per return that can contain annexes of either
    // person, so they go through CopyOwnAnnexesAtPosition with kdPod instead of the plain list
    // copy.
    for (FormKind k : {FormKind::PITD, FormKind::PIT2K})
        CopyOwnAnnexesAtPosition(source, k, kdPod, target, doc, false);
    CopyAnnexList(source, FormKind::PITM, kdPod, target, 0, doc);
    CopyOwnAnnexesAtPosition(source, FormKind::PITO, kdPod, target, doc, false);
    // Has to follow the PITO copy above, as it goes through the annexes which that copy put into
    // dest.
    if (pSteps.SpouseEmptied)
        for (int32_t j = 0; j < dest->VimoO->Count(); ++j)
            EmptySpouseIdentification(dest->VimoO->PITO(j));
    CopyAnnexList(source, FormKind::PITZG, kdPod, target, 0, doc);
    CopyAnnexList(source, FormKind::SPRMT, kdPod, target, 0, doc);
    CopySSERList(source, kdPod, target, 0, doc);
    for (FormKind k : {FormKind::ORDZU, FormKind::USP1, FormKind::USP2, FormKind::USP4})
        CopyAnnexList(source, k, kdUndef, target, -1, doc);

    // Comes after all annexes; the two flags passed on are the remaining choices of the calling
    // conversion.
    CopyOwnSections(source, dest, doc, pSteps.RefundEmptied, pSteps.Advances);
}

void TKonwerterZestawu::ConvertPodatnikaToSamotnie() {
    // The values fill TSingleReturnSteps by position, the mask first and then four switches, so
    // reordering its fields would change all the conversions below. Among those built on
    // ConvertSingleReturn, the ones to Samotnie and Razem leave out PIT36L, PIT16A and PIT19A,
    // while the ones to Podatnika and Osobno pass cgNone.
    ConvertSingleReturn({cgPIT36L | cgPIT16A | cgPIT19A, false, false, false, false});
}
void TKonwerterZestawu::ConvertPodatnikaToRazem() {
    ConvertSingleReturn({cgPIT36L | cgPIT16A | cgPIT19A, false, false, true, true});
}
void TKonwerterZestawu::ConvertPodatnikaToOsobno() {
    ConvertSingleReturn({cgNone, true, false, false, false});
}
void TKonwerterZestawu::ConvertSamotnieToPodatnika() {
    ConvertSingleReturn({cgNone, false, false, false, false});
}
void TKonwerterZestawu::ConvertSamotnieToRazem() {
    ConvertSingleReturn({cgPIT36L | cgPIT16A | cgPIT19A, false, false, true, false});
}
void TKonwerterZestawu::ConvertSamotnieToOsobno() {
    ConvertSingleReturn({cgNone, true, false, false, false});
}
void TKonwerterZestawu::ConvertOsobnoToPodatnika() {
    ConvertSingleReturn({cgNone, true, true, false, false});
}
void TKonwerterZestawu::ConvertOsobnoToSamotnie() {
    ConvertSingleReturn({cgPIT36L | cgPIT16A | cgPIT19A, true, true, false, false});
}

// Only the forms of kdPod are taken along; the spouse's are not copied. PopFormPod is the kind
// that JoinScaleReturns noted when the returns were joined: a joint PIT-36 with pfPIT37 there goes
// back to a PIT-37, with pfPIT36 to a PIT-36. Without a joint return only the person's other forms
// are copied.
void TKonwerterZestawu::ConvertRazemToPodatnika() {
    CopyPersonGroup(kdPod, cgNone);
    TPITSkala* joint = SourceScaleReturn(kdPod);
    if (!joint)
        return;
    // The taxpayer's earlier kind of return decides, but a joint PIT-37 never turns into a
    // PIT-36: the joint return's own kind is kept then.
    if (joint->PopFormPod == pfPIT37 || !IsPIT36(joint))
        CopyJointPIT37ForPerson(joint, kdPod);
    else
        CopyJointPIT36ForPerson(joint, kdPod);
}

// Takes the same steps as the conversion to Podatnika, so the person's forms are copied with
// cgNone here too.
void TKonwerterZestawu::ConvertRazemToSamotnie() {
    ConvertRazemToPodatnika();
}

// Both persons keep all their other forms; only the joint scale return has to be divided, which is
// left to the last step.
void TKonwerterZestawu::ConvertRazemToOsobno() {
    CopyPersonGroup(kdPod, cgNone);
    CopyPersonGroup(kdMal, cgNone);
    SplitJointScaleReturn();
}

// The masks differ on purpose of the caller's choice of kinds: PIT36L is copied for kdMal but not
// for kdPod, while PIT16A and PIT19A are left out for both. The scale returns are joined after
// both groups.
void TKonwerterZestawu::ConvertOsobnoToRazem() {
    CopyPersonGroup(kdPod, cgPIT36L | cgPIT16A | cgPIT19A);
    CopyPersonGroup(kdMal, cgPIT16A | cgPIT19A);
    JoinScaleReturns();
}

} // namespace vimo::settlement
