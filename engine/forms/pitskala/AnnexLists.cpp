/*
 * Connects the annex lists of the return to the rules in AnnexAdmission. An add resets the error
 * state, finds the set, gathers the choices and counts its rule needs, and calls the base list's
 * add only when the rule accepts. A refusal is stored on the list through ReportRefusal and the
 * caller gets nullptr, or false from a removal. The PIT/D and PIT-2K lists also call
 * PrzeliczGeneratorZestawu between the check and the change.
 */
#include "engine/forms/pitskala/AnnexLists.h"

#include "engine/core/SetGenerators.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pitskala/AnnexAdmission.h"
#include "engine/forms/pitskala/PITSkala.h"

namespace vimo {

namespace {

using pitskala::Admission;

pitskala::PersonListContext ContextOf(TPITSkalaAnnexList* AList, TZestawFormularzy* ASet) {
    pitskala::PersonListContext ctx;
    TPITSkala* form = AList->FindParent<TPITSkala>();
    // Emptiness is tested first because Pit37 alone cannot tell a PIT-36 from a form not chosen
    // yet. With no form or no choice the type stays NotChosen, which personRules refuses.
    if (form && !form->PITSkala_CzymJestem->Empty()) {
        ctx.formType =
            pitskala_nodes::Pit37(form) ? pitskala::FormType::PIT37 : pitskala::FormType::PIT36;
    }
    ctx.spouseList = !AList->PodatnikOnForm();
    // An undefined settlement stays NotChosen, so a spouse's list is told that the choice is
    // missing; anything but the joint kind becomes Other and is refused there outright.
    switch (ASet->_RodzajRozliczenia()) {
    case TEnumRodzajRozliczenia::rroUndefined:
        break;
    case TEnumRodzajRozliczenia::rroMalzonkowRazem:
        ctx.settlement = pitskala::Settlement::Joint;
        break;
    default:
        ctx.settlement = pitskala::Settlement::Other;
        break;
    }
    return ctx;
}

// Resets the error state and answers the set, or nullptr when the list is not in one.
TZestawFormularzy* Start(TPITSkalaAnnexList* AList) {
    AList->ResetLastError();
    return AList->FindParent<TZestawFormularzy>();
}

// True means the caller must stop; by then the code and the text are already on the list.
bool Refused(TPITSkalaAnnexList* AList, const Admission& A) {
    if (A.accepted())
        return false;
    AList->ReportRefusal(A.code, A.message);
    return true;
}

} // namespace

TPITB* TPIT36_VimoB::AddPITB() {
    TZestawFormularzy* set = Start(this);
    // Outside a set nothing is added, and LastError stays as Start reset it, so this nullptr comes
    // without a refusal text.
    if (!set)
        return nullptr;
    if (Refused(this, pitskala::admitPITBOrZG(ContextOf(this, set),
                                              pitskala::ForeignOrPartnershipAnnex::PITB)))
        return nullptr;
    return TVimoB::AddPITB();
}

bool TPIT36_VimoB::RemoveItem(int32_t Index) {
    // The removal rule needs no settlement, so no set is looked up and the check also works for a
    // list outside one.
    ResetLastError();
    TPITSkala* form = FindParent<TPITSkala>();
    // Only the annexes of the person this list belongs to count: a spouse's PIT/Z does not hold
    // back the taxpayer's last PIT/B. A missing form or container counts as 0.
    const int pitz = form && form->VimoZ ? form->VimoZ->VimoZOsoby(KogoDane())->Count() : 0;
    const int pitbr = form && form->VimoBR ? form->VimoBR->VimoBROsoby(KogoDane())->Count() : 0;
    if (Refused(this, pitskala::admitRemovePITB(Count(), pitz, pitbr)))
        return false;
    return TVimoB::RemoveItem(Index);
}

TPITZ* TPIT36_VimoZ::AddPITZ() {
    TZestawFormularzy* set = Start(this);
    if (!set)
        return nullptr;
    TPITSkala* form = FindParent<TPITSkala>();
    const int pitb = form && form->VimoB ? form->VimoB->VimoBOsoby(KogoDane())->Count() : 0;
    // Count() is this person's own list, so the limit of one PIT/Z holds per person, and the PIT/B
    // count comes from the same person's column.
    if (Refused(this, pitskala::admitPITZ(ContextOf(this, set), pitb, Count())))
        return nullptr;
    return TVimoZ::AddPITZ();
}

TPITZG* TPIT36_VimoZG::AddPITZG() {
    TZestawFormularzy* set = Start(this);
    if (!set)
        return nullptr;
    if (Refused(this, pitskala::admitPITBOrZG(ContextOf(this, set),
                                              pitskala::ForeignOrPartnershipAnnex::PITZG)))
        return nullptr;
    return TVimoZG::AddPITZG();
}

TPITM* TPIT36_VimoM::AddPITM() {
    TZestawFormularzy* set = Start(this);
    if (!set)
        return nullptr;
    if (Refused(this, pitskala::admitPITM(ContextOf(this, set), Count())))
        return nullptr;
    return TVimoM::AddPITM();
}

TPITD* TPIT36_VimoD::AddPITD() {
    TZestawFormularzy* set = Start(this);
    if (!set)
        return nullptr;
    // The question goes to the whole set, so a PIT/D on another return of the settlement also
    // blocks this one. No person context is passed, so the form and settlement choices play no
    // part.
    if (Refused(this, pitskala::admitPITD(set->PITDExist())))
        return nullptr;
    // The set carries the annex's amounts and counts the annexes.
    PrzeliczGeneratorZestawu(this);
    return TVimoD::AddPITD();
}

bool TPIT36_VimoD::RemoveItem(int32_t Index) {
    ResetLastError();
    TPITSkala* form = FindParent<TPITSkala>();
    const int pit2k = form && form->Vimo2K ? form->Vimo2K->Count() : 0;
    if (Refused(this, pitskala::admitRemovePITD(Count(), pit2k)))
        return false;
    // Placed after the check, so a refused removal does not touch the set's generator.
    PrzeliczGeneratorZestawu(this);
    return TVimoD::RemoveItem(Index);
}

TPIT2K* TPIT36_Vimo2K::AddPIT2K() {
    TZestawFormularzy* set = Start(this);
    if (!set)
        return nullptr;
    TPITSkala* form = FindParent<TPITSkala>();
    const int ownPITD = form && form->VimoD ? form->VimoD->Count() : 0;
    // Two different scopes on purpose: PIT-2K must be unique in the set, yet its PIT/D must be on
    // this very return. With ownPITD 0, a true PITDExist() therefore points to another return.
    if (Refused(this, pitskala::admitPIT2K(set->PIT2KExist(), ownPITD, set->PITDExist())))
        return nullptr;
    PrzeliczGeneratorZestawu(this);
    return TVimo2K::AddPIT2K();
}

TPITDS* TPIT36_VimoDS::AddPITDS() {
    TZestawFormularzy* set = Start(this);
    if (!set)
        return nullptr;
    if (Refused(this, pitskala::admitPIT36OnlyAnnex(ContextOf(this, set),
                                                    pitskala::PIT36OnlyAnnex::PITDS)))
        return nullptr;
    return TVimoDS::AddPITDS();
}

TPITBR* TPIT36_VimoBR::AddPITBR() {
    TZestawFormularzy* set = Start(this);
    if (!set)
        return nullptr;
    TPITSkala* form = FindParent<TPITSkala>();
    // As for PIT/Z, the prerequisite is counted in the same person's PIT/B list; the spouse's
    // PIT/B does not help.
    const int pitb = form && form->VimoB ? form->VimoB->VimoBOsoby(KogoDane())->Count() : 0;
    if (Refused(this, pitskala::admitPITBR(ContextOf(this, set), pitb)))
        return nullptr;
    return TVimoBR::AddPITBR();
}

TSPRMT* TPIT36_SPRMTy::AddSPRMT() {
    TZestawFormularzy* set = Start(this);
    if (!set)
        return nullptr;
    if (Refused(this, pitskala::admitPIT36OnlyAnnex(ContextOf(this, set),
                                                    pitskala::PIT36OnlyAnnex::SPRMT)))
        return nullptr;
    return TSPRMTy::AddSPRMT();
}

} // namespace vimo
