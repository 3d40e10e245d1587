#include "engine/forms/pitskala/AnnexLists.h"

#include "engine/core/CustomFormSet.h"
#include "engine/forms/pitskala/AnnexAdmission.h"
#include "engine/forms/pitskala/PITSkala.h"

namespace vimo {

namespace {

using pitskala::Admission;

pitskala::PersonListContext ContextOf(TPITSkalaAnnexList* AList, TCustomZestawFormularzy* ASet) {
    pitskala::PersonListContext ctx;
    TPITSkala* form = AList->FindParent<TPITSkala>();
    if (form && !form->PITSkala_CzymJestem->Empty()) {
        ctx.formType = form->PITSkala_CzymJestem->JestemPIT37->Value() ? pitskala::FormType::PIT37
                                                                       : pitskala::FormType::PIT36;
    }
    ctx.spouseList = !AList->PodatnikOnForm();
    TCustomRodzajRozliczenia* kind = ASet->RodzajRozliczenia;
    if (kind && !kind->Empty()) {
        ctx.settlement = kind->RozliczenieMalzonkowRazem->Value() ? pitskala::Settlement::Joint
                                                                  : pitskala::Settlement::Other;
    }
    return ctx;
}

// Resets the error state and answers the set, or nullptr when the list is not in one.
TCustomZestawFormularzy* Start(TPITSkalaAnnexList* AList) {
    AList->ResetLastError();
    return AList->FindParent<TCustomZestawFormularzy>();
}

bool Refused(TPITSkalaAnnexList* AList, const Admission& A) {
    if (A.accepted())
        return false;
    AList->ReportRefusal(A.code, A.message);
    return true;
}

// Scale returns of the set holding an annex of the kind.
template <class Pick> int ReturnsHolding(TCustomZestawFormularzy* ASet, Pick APick) {
    int n = 0;
    for (int32_t i = 0; i < ASet->Count(); ++i) {
        auto* form = dynamic_cast<TPITSkala*>(ASet->GetItem(i));
        if (form && APick(form) > 0)
            ++n;
    }
    return n;
}

} // namespace

bool PITDExist(TCustomZestawFormularzy* ASet) {
    return ReturnsHolding(ASet, [](TPITSkala* f) { return f->VimoD ? f->VimoD->Count() : 0; }) > 0;
}

bool PIT2KExist(TCustomZestawFormularzy* ASet) {
    return ReturnsHolding(ASet, [](TPITSkala* f) { return f->Vimo2K ? f->Vimo2K->Count() : 0; }) >
           0;
}

TPITB* TPIT36_VimoB::AddPITB() {
    TCustomZestawFormularzy* set = Start(this);
    if (!set)
        return nullptr;
    if (Refused(this, pitskala::admitPITBOrZG(ContextOf(this, set),
                                              pitskala::ForeignOrPartnershipAnnex::PITB)))
        return nullptr;
    return TVimoB::AddPITB();
}

bool TPIT36_VimoB::RemoveItem(int32_t Index) {
    ResetLastError();
    TPITSkala* form = FindParent<TPITSkala>();
    const int pitz = form && form->VimoZ ? form->VimoZ->VimoZOsoby(KogoDane())->Count() : 0;
    const int pitbr = form && form->VimoBR ? form->VimoBR->VimoBROsoby(KogoDane())->Count() : 0;
    if (Refused(this, pitskala::admitRemovePITB(Count(), pitz, pitbr)))
        return false;
    return TVimoB::RemoveItem(Index);
}

TPITZ* TPIT36_VimoZ::AddPITZ() {
    TCustomZestawFormularzy* set = Start(this);
    if (!set)
        return nullptr;
    TPITSkala* form = FindParent<TPITSkala>();
    const int pitb = form && form->VimoB ? form->VimoB->VimoBOsoby(KogoDane())->Count() : 0;
    if (Refused(this, pitskala::admitPITZ(ContextOf(this, set), pitb, Count())))
        return nullptr;
    return TVimoZ::AddPITZ();
}

TPITZG* TPIT36_VimoZG::AddPITZG() {
    TCustomZestawFormularzy* set = Start(this);
    if (!set)
        return nullptr;
    if (Refused(this, pitskala::admitPITBOrZG(ContextOf(this, set),
                                              pitskala::ForeignOrPartnershipAnnex::PITZG)))
        return nullptr;
    return TVimoZG::AddPITZG();
}

TPITM* TPIT36_VimoM::AddPITM() {
    TCustomZestawFormularzy* set = Start(this);
    if (!set)
        return nullptr;
    if (Refused(this, pitskala::admitPITM(ContextOf(this, set), Count())))
        return nullptr;
    return TVimoM::AddPITM();
}

TPITD* TPIT36_VimoD::AddPITD() {
    TCustomZestawFormularzy* set = Start(this);
    if (!set)
        return nullptr;
    if (Refused(this, pitskala::admitPITD(PITDExist(set))))
        return nullptr;
    return TVimoD::AddPITD();
}

bool TPIT36_VimoD::RemoveItem(int32_t Index) {
    ResetLastError();
    TPITSkala* form = FindParent<TPITSkala>();
    const int pit2k = form && form->Vimo2K ? form->Vimo2K->Count() : 0;
    if (Refused(this, pitskala::admitRemovePITD(Count(), pit2k)))
        return false;
    return TVimoD::RemoveItem(Index);
}

TPIT2K* TPIT36_Vimo2K::AddPIT2K() {
    TCustomZestawFormularzy* set = Start(this);
    if (!set)
        return nullptr;
    TPITSkala* form = FindParent<TPITSkala>();
    const int ownPITD = form && form->VimoD ? form->VimoD->Count() : 0;
    if (Refused(this, pitskala::admitPIT2K(PIT2KExist(set), ownPITD, PITDExist(set))))
        return nullptr;
    return TVimo2K::AddPIT2K();
}

} // namespace vimo
