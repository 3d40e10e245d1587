// Splitting a joint PIT-36/PIT-37 into the returns of the persons.

#include "engine/settlement/KonwerterZestawu.h"

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/NodeCast.h"
#include "engine/core/Persons.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/ordzu/ORDZU.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoChildren.h"
#include "engine/forms/pito/PitoDonationRecipients.h"
#include "engine/forms/pito/PitoIncomeDeductions.h"
#include "engine/forms/pito/PitoTaxDeductions.h"
#include "engine/forms/pitskala/AdditionalInfo.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/SpouseIdentification.h"
#include "engine/settlement/NodeCopy.h"
#include "engine/settlement/PitoSections.h"
#include "engine/settlement/ScaleReturnParts.h"
#include "engine/transfer/CalcForms.h"
#include "engine/transfer/TransferSet.h"

namespace vimo::settlement {

using namespace dti;
using transfer::FormKind;
using transfer::TDataTransferPITForm;

// Splits the joint return: the taxpayer gets a return only when one of the two tests holds, while
// the spouse gets one whenever a joint return exists, PIT-37 being the fallback. Example: a joint
// PIT-36 with both types undefined and a spouse who does not need PIT-36 gives the taxpayer PIT-36
// and the spouse PIT-37.
void TKonwerterZestawu::SplitJointScaleReturn() {
    TPITSkala* joint = SourceScaleReturn(kdPod);
    if (!joint)
        return;
    const bool pit36 = IsPIT36(joint);
    const bool bothUndef = joint->PopFormPod == pfUndef && joint->PopFormMal == pfUndef;
    // PIT-36 must be tested before PIT-37, since a person with scale return data would also pass
    // the second test. With neither type chosen, the taxpayer takes over the joint form's own
    // kind.
    if (pit36 && (joint->PopFormPod == pfPIT36 || PersonNeedsPIT36(joint, kdPod) || bothUndef))
        CopyJointPIT36ForPerson(joint, kdPod);
    else if (joint->PopFormPod == pfPIT37 || PersonHasScaleReturnData(joint, kdPod) || bothUndef)
        CopyJointPIT37ForPerson(joint, kdPod);
    if (pit36 && (joint->PopFormMal == pfPIT36 || PersonNeedsPIT36(joint, kdMal)))
        CopyJointPIT36ForPerson(joint, kdMal);
    else
        CopyJointPIT37ForPerson(joint, kdMal);
}

void TKonwerterZestawu::CopyJointPIT36ForPerson(TPITSkala* pJoint, TKogoDane pKogo) {
    CopyJointReturnForPerson(pJoint, pKogo, true);
}

void TKonwerterZestawu::CopyJointPIT37ForPerson(TPITSkala* pJoint, TKogoDane pKogo) {
    CopyJointReturnForPerson(pJoint, pKogo, false);
}

// Builds one person's return in the target set from the joint return J. The person's data is read
// from column P but written to the kdPod column, because each new return has its person as the
// taxpayer. Annexes go first, then the sections of the form, then the calculation. Without a
// target form the method leaves before anything is copied or calculated.
void TKonwerterZestawu::CopyJointReturnForPerson(TPITSkala* J, TKogoDane P, bool pit36) {
    const int kogo = P == kdMal ? 1 : 0;
    pugi::xml_document doc = NewCopyDocument();
    auto* w = dynamic_cast<TDataTransferPITForm*>(
        FTargetZestaw->getPITSkala(kogo, true, pit36 ? rp_PIT36 : rp_PIT37));
    auto* N = w ? dynamic_cast<TPITSkala*>(w->calc()) : nullptr;
    if (!N)
        return;

    CopyAnnexList(J, FormKind::PITB, P, w, kogo, doc);
    CopyAnnexList(J, FormKind::PITZ, P, w, kogo, doc);
    // These two annex kinds are carried over only when the person's new return is a PIT-36.
    if (pit36) {
        CopyAnnexList(J, FormKind::PITDS, P, w, kogo, doc);
        CopyAnnexList(J, FormKind::PITBR, P, w, kogo, doc);
    }
    // The person's PIT/D and PIT-2K follow one another from the first place: the other
    // person's annexes leave no empty ones behind them.
    CopyOwnAnnexesAtPosition(J, FormKind::PITD, P, w, doc, true);
    CopyOwnAnnexesAtPosition(J, FormKind::PIT2K, P, w, doc, true);
    CopyAnnexList(J, FormKind::PITM, P, w, kogo, doc);
    CopyJointPITOForPerson(J, w, P, doc);
    CopyAnnexList(J, FormKind::PITZG, P, w, kogo, doc);
    CopyAnnexList(J, FormKind::SPRMT, P, w, kogo, doc);
    CopySSERList(J, P, w, kogo, doc);
    // The joint list is read once for both persons, and entry i goes to place i of the new return.
    // Each person gets just their own column of the declarants but the whole text of the reasons.
    if (TFormulDataList* ordzu = transfer::CalcAnnexList(J, FormKind::ORDZU, kdUndef))
        for (int32_t i = 0; i < ordzu->Count(); ++i) {
            auto* from = dynamic_cast<TORDZU*>(ordzu->GetItem(i));
            transfer::TDataTransferForm_* a = w->annex(FormKind::ORDZU, -1, i, true);
            auto* to = a ? dynamic_cast<TORDZU*>(a->calc()) : nullptr;
            // An entry that cannot be read or created is skipped on its own; the ones after it
            // keep their positions.
            if (!from || !to)
                continue;
            CopyNodeViaXML(Kolumna(from->ORDZU_Podmioty, P), Kolumna(to->ORDZU_Podmioty, kdPod),
                           doc);
            CopyNodeViaXML(from->ORDZU_UzasadnPrzyczynZlozeniaKorekty,
                           to->ORDZU_UzasadnPrzyczynZlozeniaKorekty, doc);
        }
    // kdUndef and -1 stand in for the person and the index, so these annexes are requested the
    // same way for both returns.
    for (FormKind k : {FormKind::USP1, FormKind::USP2, FormKind::USP4})
        CopyAnnexList(J, k, kdUndef, w, -1, doc);

    CopyPersonColumn(J->DaneIdentyfikacyjneOsobyFizycznej, P, N->DaneIdentyfikacyjneOsobyFizycznej,
                     kdPod, doc);
    CopyNodeViaXML(Part(J, u"TPITSkala_Rok"), Part(N, u"TPITSkala_Rok"), doc);
    CopyNodeViaXML(J->PIT36PIT37_SposOpodatkowania, N->PIT36PIT37_SposOpodatkowania, doc);
    CopyPersonColumn(J->PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy, P,
                     N->PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy, kdPod, doc);
    // With the identification kept in the set's buffer, the person's own tax office is the one
    // of the person's record; the joint return names only the taxpayer's.
    auto* office = NodeCast<TPoleFormularza>(Part(N, u"TPITSkalaUrzadSkarbowy"));
    TPoleFormularza* personOffice =
        Source()->Podatnicy ? Source()->Podatnicy->GetPodatnik(P)->UrzadSkarbowy : nullptr;
    // The person's office is used only when the buffer is active and both fields exist. An empty
    // office in the record then empties the target field, rather than letting the joint return's
    // office appear there. In the other cases the joint office is copied.
    if (FSourceZestaw->GetBuforDanychIdentyfikacyjnychAktywny() && office && personOffice) {
        if (personOffice->Empty())
            office->SetEmpty(true);
        else
            office->SetAsVariant(personOffice->AsVariant());
    } else {
        CopyNodeViaXML(Part(J, u"TPITSkalaUrzadSkarbowy"), office, doc);
    }
    CopyNodeViaXML(Part(J, u"TPITSkala_CelZlozenia"), Part(N, u"TPITSkala_CelZlozenia"), doc);
    for (std::u16string_view cls : JoinedPersonSections())
        CopyPersonColumn(Part(J, cls), P, Part(N, cls), kdPod, doc);
    // The contributions of the child-relief refund keep the other spouse's column too.
    CopyNodeViaXML(
        FindByClass(Kolumna(Part(J, u"TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow"),
                            OtherPerson(P)),
                    u"TPIT36PIT37_SkladNaUbezpSpoleczIZdrow"),
        FindByClass(
            Kolumna(Part(N, u"TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow"), kdMal),
            u"TPIT36PIT37_SkladNaUbezpSpoleczIZdrow"),
        doc);
    CopyNodeViaXML(Part(J, u"TOPP"), Part(N, u"TOPP"), doc);
    // An empty amount is not copied, so the target field then stays as the new return has it.
    if (pit36)
        if (TFormNode* extra = FindByClass(Part(J, u"TPIT36_KwDoZaplaty"),
                                           u"TPIT36_SumaWplaconychZaliczek_DodatkDzialan");
            extra && !extra->Empty())
            CopyNodeViaXML(extra,
                           FindByClass(Part(N, u"TPIT36_KwDoZaplaty"),
                                       u"TPIT36_SumaWplaconychZaliczek_DodatkDzialan"),
                           doc);

    // The single-column amounts are the joint filers' together: the taxpayer keeps them.
    if (P == kdPod)
        for (const TSingleColumnField& f : SingleColumnFields()) {
            // Each table entry tells which form kinds have the field; one not meant for the kind
            // being built is passed over.
            if (!(pit36 ? f.PIT36 : f.PIT37))
                continue;
            TPoleFormularza* from = SingleColumnField(J, f);
            TPoleFormularza* to = SingleColumnField(N, f);
            if (!from || !to)
                continue;
            // On a PIT-37 the additions to tax are merged instead of copied as a node, so the
            // user's lock has to be brought over by a separate step.
            if (!pit36 && f.Field == u"TPIT36PIT37_DoliczeniaDoPodatku") {
                MergeTaxAdditions(from, to);
                if (to->CalcLockByUser() != from->CalcLockByUser())
                    to->SetCalcLockByUser(from->CalcLockByUser());
            } else if (!from->IsResultField() || from->CalcLockByUser()) {
                // Entered values are copied, and calculated ones only when the user has locked
                // them. An unlocked result is left to the target's own calculation.
                CopyNodeViaXML(from, to, doc);
            }
        }
    // Has to come last, so that the calculation sees the copied annexes, sections and locks.
    ProcessTargetCalculations();
}

// Distributes the joint PIT/O annexes: each donation and child that concerns P goes into the first
// empty row of P's new return, and an annex is added only when no such row is left. Rows are
// thereby packed together, whichever joint annex they come from.
void TKonwerterZestawu::CopyJointPITOForPerson(TPITSkala* J, TDataTransferPITForm* w, TKogoDane P,
                                               pugi::xml_document& doc) {
    const int32_t count = J->VimoO->Count();
    if (count == 0)
        return;
    // Decides who gets a first annex regardless of rows. With data of both persons both get it,
    // with the spouse's alone only the spouse does, and with nobody's the taxpayer does. A person
    // left out here can still get an annex from the loops below.
    const bool first =
        (P == kdPod && (J->VimoOZawierajaDaneOsoby(kdPod) || !J->VimoOZawierajaDaneOsoby(kdMal))) ||
        (P == kdMal && J->VimoOZawierajaDaneOsoby(kdMal));
    auto* N = dynamic_cast<TPITSkala*>(w->calc());
    // Appends an annex after the existing ones, so the current count is its position, and fills
    // its header from the given joint annex. The header copy is told whether this is the person's
    // first annex. The result is null when no annex could be made.
    auto newAnnex = [&](pito::TPITO* jointAnnex) -> pito::TPITO* {
        const int32_t position = N->VimoO->Count();
        transfer::TDataTransferForm_* a = w->annex(FormKind::PITO, -1, position, true);
        auto* annex = a ? dynamic_cast<pito::TPITO*>(a->calc()) : nullptr;
        if (annex)
            CopyPITOHeaderForPerson(annex, jointAnnex, P, position == 0, doc);
        return annex;
    };
    if (first)
        newAnnex(J->VimoO->PITO(0));
    for (int32_t i = 0; i < count; ++i) {
        pito::TPITO* jointAnnex = J->VimoO->PITO(i);
        if (!jointAnnex)
            continue;
        for (TDonation* s : jointAnnex->Obdarowani) {
            if (!DonationConcernsPerson(s, P))
                continue;
            // The search starts again from the first annex for each donation. The inner break
            // leaves one annex's rows, and the test of free in the outer loop ends the search.
            TDonation* free = nullptr;
            for (int32_t k = 0; k < N->VimoO->Count() && !free; ++k)
                for (TDonation* t : N->VimoO->PITO(k)->Obdarowani)
                    if (t->DeepNull()) {
                        free = t;
                        break;
                    }
            // A new annex takes its header from the joint annex being read, and its first row
            // receives the donation. If it cannot be created, the donation is skipped.
            if (!free)
                if (pito::TPITO* added = newAnnex(jointAnnex))
                    free = added->Obdarowani[0];
            if (free)
                CopyDonationForPerson(s, free, P, doc);
        }
        for (TChild* c : jointAnnex->Dzieci) {
            if (!ChildConcernsPerson(c, P))
                continue;
            // Children are placed like donations but in their own rows, so an annex added above
            // for a donation can take children before another one is created.
            TChild* free = nullptr;
            for (int32_t k = 0; k < N->VimoO->Count() && !free; ++k)
                for (TChild* t : N->VimoO->PITO(k)->Dzieci)
                    if (t->DeepNull()) {
                        free = t;
                        break;
                    }
            if (!free)
                if (pito::TPITO* added = newAnnex(jointAnnex))
                    free = added->Dzieci[0];
            if (free)
                CopyChildForPerson(c, free, P, doc);
        }
    }
}

} // namespace vimo::settlement
