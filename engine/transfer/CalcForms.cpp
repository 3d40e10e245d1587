/*
 * Translates form kinds of the transfer layer into classes and lists of the calculation model. A
 * return is first added to the form set; its annex lists are then found from the concrete class
 * behind the plain TFormularz pointer, and an annex is added to the list found. PIT-36 and PIT-37
 * share one class here, so which of the two a scale return stands for is a separate choice, read
 * and written through its PITSkala_CzymJestem part. No state is kept between calls, and null or
 * jestem_niewiem answers whatever has no counterpart.
 */
#include "engine/transfer/CalcForms.h"

#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/ordzu/ORDZU.h"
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
#include "engine/forms/pitr/PITR.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/BuildMarks.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/sser/SSER.h"
#include "engine/forms/zap3/ZAP3.h"

namespace vimo::transfer {

// Kinds map to classes, not one to one: PIT36 and PIT37 both give a TPITSkala, and the kind is not
// passed on, so the caller has to make the PIT-36/PIT-37 choice afterwards. A null by itself does
// not tell a refusal by the form set from a kind without a case here; only the former comes from
// AddForm.
TFormularz* AddCalcReturn(TZestawFormularzy& zestaw, FormKind kind, TKogoDane kogo) {
    switch (kind) {
    case FormKind::PIT36:
    case FormKind::PIT37:
        return zestaw.AddForm<TPITSkala>(kogo);
    case FormKind::PIT36L:
        return zestaw.AddForm<TPIT36L>(kogo);
    case FormKind::PIT38:
        return zestaw.AddForm<TPIT38>(kogo);
    case FormKind::PIT39:
        return zestaw.AddForm<TPIT39>(kogo);
    case FormKind::PIT28:
        return zestaw.AddForm<TPIT28>(kogo);
    case FormKind::PIT16A:
        return zestaw.AddForm<TPIT16A>(kogo);
    case FormKind::PIT19A:
        return zestaw.AddForm<TPIT19A>(kogo);
    case FormKind::PITCFC:
        return zestaw.AddForm<TPITCFC>(kogo);
    case FormKind::ZAP3:
        return zestaw.AddForm<TZAP3>(kogo);
    case FormKind::PIT11:
        return zestaw.AddForm<TPIT11>(kogo);
    case FormKind::PITR:
        return zestaw.AddForm<TPITR>(kogo);
    case FormKind::PIT40A11A:
        return zestaw.AddForm<TPIT40A11A>(kogo);
    case FormKind::PIT8C:
        return zestaw.AddForm<TPIT8C>(kogo);
    default:
        return nullptr;
    }
}

namespace {

// The person counts only for the first eight kinds; from PITD down, one list serves the whole
// return and kogo is ignored. So PITB asked for two persons goes through VimoBOsoby with each,
// while PITO gives the same list both times.
TFormulDataList* skalaList(TPITSkala& r, FormKind kind, TKogoDane kogo) {
    // Lists kept per person are taken by the person, wherever the person's column stands.
    switch (kind) {
    case FormKind::PITB:
        return r.VimoB->VimoBOsoby(kogo);
    case FormKind::PITZ:
        return r.VimoZ->VimoZOsoby(kogo);
    case FormKind::PITZG:
        return r.VimoZG->VimoZGOsoby(kogo);
    case FormKind::PITM:
        return r.VimoM->VimoMOsoby(kogo);
    case FormKind::PITDS:
        return r.VimoDS->VimoDSOsoby(kogo);
    case FormKind::PITBR:
        return r.VimoBR->VimoBROsoby(kogo);
    case FormKind::SPRMT:
        return r.SPRMTy->SPRMTyOsoby(kogo);
    case FormKind::SSER:
        return r.SSERy->SSERyOsoby(kogo);
    case FormKind::PITD:
        return r.VimoD;
    case FormKind::PIT2K:
        return r.Vimo2K;
    case FormKind::PITO:
        return r.VimoO;
    case FormKind::ORDZU:
        return r.ORDZUy;
    case FormKind::USP1:
        return r.USPW1y;
    case FormKind::USP2:
        return r.USPW2y;
    case FormKind::USP4:
        return r.USPW4y;
    default:
        return nullptr;
    }
}

// For returns whose only annex list is ORDZUy. Null means either that f is of another class or
// that the kind is not ORDZU, which lets the caller try one class after another.
template <class T> TFormulDataList* ordzuOnly(TFormularz* f, FormKind kind) {
    auto* r = dynamic_cast<T*>(f);
    return r && kind == FormKind::ORDZU ? r->ORDZUy : nullptr;
}

} // namespace

// The class of the return decides first, the kind second. Each class with a block of its own ends
// the search there, so a kind it doesn't list gives null without trying later classes. Only the
// scale return uses kogo: PITB of a TPIT36L is the same list whoever is asked for. A new return
// class with annexes needs its own branch here.
TFormulDataList* CalcAnnexList(TFormularz* calcReturn, FormKind kind, TKogoDane kogo) {
    if (!calcReturn)
        return nullptr;
    if (auto* skala = dynamic_cast<TPITSkala*>(calcReturn))
        return skalaList(*skala, kind, kogo);
    if (auto* pit28 = dynamic_cast<TPIT28*>(calcReturn)) {
        switch (kind) {
        case FormKind::PITO:
            return pit28->PIT28_VimoO;
        case FormKind::PITD:
            return pit28->PIT28_VimoD;
        case FormKind::ORDZU:
            return pit28->ORDZUy;
        case FormKind::PIT28A:
            return pit28->PIT28_Vimo28A;
        case FormKind::PIT28B:
            return pit28->PIT28_Vimo28B;
        case FormKind::PIT2K:
            return pit28->PIT28_Vimo2K;
        case FormKind::SPRMT:
            return pit28->PIT28_SPRMTy;
        case FormKind::USP1:
            return pit28->USPW1y;
        case FormKind::USP2:
            return pit28->USPW2y;
        case FormKind::USP4:
            return pit28->USPW4y;
        default:
            return nullptr;
        }
    }
    if (auto* sser = dynamic_cast<TSSER*>(calcReturn)) {
        if (kind == FormKind::SSEA)
            return sser->SSEAy;
        return kind == FormKind::SSERA ? sser->SSERAy : nullptr;
    }
    if (auto* pit11 = dynamic_cast<TPIT11*>(calcReturn))
        return kind == FormKind::PITR ? pit11->VimoR : nullptr;
    if (auto* pit36l = dynamic_cast<TPIT36L*>(calcReturn)) {
        switch (kind) {
        case FormKind::PITB:
            return pit36l->PIT36L_VimoB;
        case FormKind::PITZ:
            return pit36l->PIT36L_VimoZ;
        case FormKind::PITZG:
            return pit36l->VimoZG;
        case FormKind::PITDS:
            return pit36l->VimoDS;
        case FormKind::PITBR:
            return pit36l->PIT36L_VimoBR;
        case FormKind::SPRMT:
            return pit36l->SPRMTy;
        case FormKind::ORDZU:
            return pit36l->ORDZUy;
        case FormKind::USP1:
            return pit36l->USPW1y;
        case FormKind::USP2:
            return pit36l->USPW2y;
        case FormKind::USP4:
            return pit36l->USPW4y;
        default:
            return nullptr;
        }
    }
    if (auto* pit38 = dynamic_cast<TPIT38*>(calcReturn)) {
        switch (kind) {
        case FormKind::PITZG:
            return pit38->VimoZG();
        case FormKind::ORDZU:
            return pit38->ORDZUy;
        case FormKind::USP1:
            return pit38->USPW1y;
        case FormKind::USP2:
            return pit38->USPW2y;
        case FormKind::USP4:
            return pit38->USPW4y;
        default:
            return nullptr;
        }
    }
    if (auto* pit39 = dynamic_cast<TPIT39*>(calcReturn)) {
        switch (kind) {
        case FormKind::PITZG:
            return pit39->VimoZG;
        case FormKind::ORDZU:
            return pit39->ORDZUy;
        case FormKind::USP1:
            return pit39->USPW1y;
        case FormKind::USP2:
            return pit39->USPW2y;
        case FormKind::USP4:
            return pit39->USPW4y;
        default:
            return nullptr;
        }
    }
    // A null here doesn't end the search, unlike in the branches above: a TPIT16A asked for PITB
    // fails all three calls and ends with null from the last.
    if (auto* l = ordzuOnly<TPIT16A>(calcReturn, kind))
        return l;
    if (auto* l = ordzuOnly<TPIT19A>(calcReturn, kind))
        return l;
    return ordzuOnly<TPITCFC>(calcReturn, kind);
}

// A refused add needs no check of its own, since dynamic_cast of a null pointer gives null.
TFormularz* AddCalcAnnex(TFormulDataList& list) {
    return dynamic_cast<TFormularz*>(list.AddItem());
}

// Asked only to take the item out: the list is searched without a read, which outside a
// calculation would calculate the stale list (and renew the context's record of read links that
// the last release made stale) just before the removal makes it stale again.
int32_t CalcItemIndex(TFormulDataList& list, const TFormNode* item) {
    if (!item)
        return -1;
    // The walk has no count to go by and ends at the first null from GetItem, so the index must
    // not skip items. Nodes are compared by address, not by content.
    for (int32_t i = 0; const TFormNode* n = list.GetItem(i); ++i)
        if (n == item)
            return i;
    return -1;
}

// JestemPIT36 is asked first and wins; with neither field set the answer is jestem_niewiem, the
// same as for a return that is not a scale return.
TDataTransfer_CzymJestem CalcCzymJestem(TFormularz* calcReturn) {
    auto* skala = dynamic_cast<TPITSkala*>(calcReturn);
    if (!skala || !skala->PITSkala_CzymJestem)
        return jestem_niewiem;
    if (skala->PITSkala_CzymJestem->JestemPIT36->GetValue())
        return jestem_PIT36;
    if (skala->PITSkala_CzymJestem->JestemPIT37->GetValue())
        return jestem_PIT37;
    return jestem_niewiem;
}

// An undecided value is stored as PIT-36, so jestem_niewiem written here does not read back as
// jestem_niewiem. A value outside the three handled, or a return without the choice, changes
// nothing.
void SetCalcCzymJestem(TFormularz* calcReturn, TDataTransfer_CzymJestem value) {
    auto* skala = dynamic_cast<TPITSkala*>(calcReturn);
    if (!skala || !skala->PITSkala_CzymJestem)
        return;
    if (value == jestem_niewiem || value == jestem_PIT36)
        skala->PITSkala_CzymJestem->JestemPIT36->Check();
    else if (value == jestem_PIT37)
        skala->PITSkala_CzymJestem->JestemPIT37->Check();
}

void SetCalcCzymJestemOfNew(TFormularz* calcReturn, TDataTransfer_CzymJestem value) {
    auto* skala = dynamic_cast<TPITSkala*>(calcReturn);
    if (!skala || !skala->PITSkala_CzymJestem)
        return;
    // The flag is true for PIT-37 alone, so jestem_niewiem counts as PIT-36, in step with what
    // SetCalcCzymJestem checks. The lambda holds references to this call's parameters and must not
    // be kept after the call returns.
    build_marks::ChooseRightAfterBuilt(skala, value == jestem_PIT37,
                                       [&] { SetCalcCzymJestem(calcReturn, value); });
}

} // namespace vimo::transfer
