// Joining the spouses' own PIT-36/PIT-37 into the one return of a joint set.

#include "engine/settlement/KonwerterZestawu.h"

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/NodeCast.h"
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

namespace {

// Null for a missing wrapper as well as for one that holds another form, so callers have a single
// pointer to test.
TPITSkala* JointOf(TDataTransferPITForm* AWrapper) {
    return AWrapper ? dynamic_cast<TPITSkala*>(AWrapper->calc()) : nullptr;
}

// The spouse's single-column amount added to the joint return's (an empty value counts as
// absent), for the fields the user may give.
void AddSingleColumnAmount(TPoleFormularza* AJoint, TPoleFormularza* ASpouse) {
    auto* joint = NodeCast<TPFKwotowe>(static_cast<TFormNode*>(AJoint));
    auto* spouse = NodeCast<TPFKwotowe>(static_cast<TFormNode*>(ASpouse));
    if (!joint || !spouse || spouse->Empty())
        return;
    // An empty joint amount takes the spouse's value as it is; otherwise 100 and 50 give 150. An
    // empty spouse amount has already returned above, so it cannot turn an empty joint field into
    // a zero.
    joint->SetValue(joint->Empty() ? spouse->Value() : joint->Value() + spouse->Value());
}

// Annexes of a list held once per return: the spouse's annex i onto the joint annex i, its
// two persons exchanged unless it is the taxpayer's own.
void JoinAnnexesOfBothPersons(TPITSkala* ASpouse, FormKind AKind, TDataTransferPITForm* AJoint,
                              pugi::xml_document& ADoc) {
    TFormulDataList* list = transfer::CalcAnnexList(ASpouse, AKind, kdUndef);
    if (!list)
        return;
    // The list is read with kdUndef because it mixes annexes of both persons; the person is taken
    // from each annex instead. A skipped entry does not shift the ones after it.
    for (int32_t i = 0; i < list->Count(); ++i) {
        auto* annex = dynamic_cast<TCustomZalacznikKogoData*>(list->GetItem(i));
        transfer::TDataTransferForm_* target = AJoint->annex(AKind, -1, i, true);
        if (!annex || !target || !target->calc())
            continue;
        if (annex->KogoDane() == kdPod)
            CopyNodeViaXML(annex, target->calc(), ADoc);
        else
            CopyWithPersonsExchanged(annex, target->calc(), ADoc);
    }
}

} // namespace

// Builds the joint return in two passes: the taxpayer's return is copied whole as the base, then
// the spouse's is merged into it column by column and amount by amount. The order matters, because
// the second pass looks at what the first has left in the joint return.
void TKonwerterZestawu::JoinScaleReturns() {
    TPITSkala* pod = SourceScaleReturn(kdPod);
    TPITSkala* mal = SourceScaleReturn(kdMal);
    // One missing return is allowed: each pass below tests its own pointer.
    if (!pod && !mal)
        return;
    // One PIT-36 is enough to make the joint return a PIT-36; only two PIT-37 returns give a
    // PIT-37.
    const bool pit36 = IsPIT36(pod) || IsPIT36(mal);
    auto* jointWrapper = dynamic_cast<TDataTransferPITForm*>(
        FTargetZestaw->getPITSkala(0, true, pit36 ? rp_PIT36 : rp_PIT37));
    TPITSkala* joint = JointOf(jointWrapper);
    if (!joint)
        return;
    // Notes the kind each spouse had before. ConvertRazemToPodatnika reads PopFormPod to choose
    // the kind to go back to.
    if (pod)
        joint->PopFormPod = IsPIT36(pod) ? pfPIT36 : pfPIT37;
    if (mal)
        joint->PopFormMal = IsPIT36(mal) ? pfPIT36 : pfPIT37;
    pugi::xml_document doc = NewCopyDocument();

    if (pod) {
        CopyNodeViaXML(pod, joint, doc);
        // Set after the node copy and from the joint kind, not the taxpayer's: a PIT-37 joined
        // with a spouse's PIT-36 gets jestem_PIT36.
        transfer::SetCalcCzymJestem(joint, pit36 ? jestem_PIT36 : jestem_PIT37);
        CopyAnnexList(pod, FormKind::PITD, kdUndef, jointWrapper, -1, doc);
        CopyAnnexList(pod, FormKind::PIT2K, kdUndef, jointWrapper, -1, doc);
        CopyAnnexList(pod, FormKind::PITO, kdUndef, jointWrapper, -1, doc);
        // Marks the donation and child entries that hold the taxpayer's data. This has to happen
        // before the spouse's entries are merged into the same lists, when the two could no longer
        // be told apart.
        for (int32_t i = 0; i < joint->VimoO->Count(); ++i)
            if (pito::TPITO* annex = joint->VimoO->PITO(i)) {
                for (auto* s : annex->Obdarowani)
                    s->IstnialPrzedKonwersjaDlaPodatnika = !s->DeepEmpty();
                for (auto* c : annex->Dzieci)
                    c->IstnialPrzedKonwersjaDlaPodatnika = !c->DeepEmpty();
            }
        for (FormKind k : {FormKind::USP1, FormKind::USP2, FormKind::USP4, FormKind::ORDZU})
            CopyAnnexList(pod, k, kdUndef, jointWrapper, -1, doc);
        // Lists held per person: the taxpayer's go under index 0 here and the spouse's under index
        // 1 at the end of the next block, so neither lands on the other's.
        for (FormKind k : {FormKind::PITB, FormKind::PITZ, FormKind::PITDS, FormKind::PITBR,
                           FormKind::PITZG, FormKind::PITM})
            CopyAnnexList(pod, k, kdPod, jointWrapper, 0, doc);
        CopySSERList(pod, kdPod, jointWrapper, 0, doc);
        CopyAnnexList(pod, FormKind::SPRMT, kdPod, jointWrapper, 0, doc);
    }

    if (mal) {
        // In these sections the spouse's own return is read from the kdMal column, so the column
        // stays the same. The PITO and ORDZU parts further down are read from kdPod and change
        // column on the way.
        CopyPersonColumn(mal->DaneIdentyfikacyjneOsobyFizycznej, kdMal,
                         joint->DaneIdentyfikacyjneOsobyFizycznej, kdMal, doc);
        CopyPersonColumn(mal->PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy, kdMal,
                         joint->PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy, kdMal, doc);
        for (std::u16string_view cls : JoinedPersonSections())
            CopyPersonColumn(Part(mal, cls), kdMal, Part(joint, cls), kdMal, doc);

        // Fields with one column for the whole return cannot hold the spouses side by side, so
        // their amounts have to be combined. A field that either return lacks is skipped.
        for (const TSingleColumnField& f : SingleColumnFields()) {
            TPoleFormularza* jointField = SingleColumnField(joint, f);
            TPoleFormularza* spouseField = SingleColumnField(mal, f);
            if (!jointField || !spouseField)
                continue;
            TPoleFormularza* podField = pod ? SingleColumnField(pod, f) : nullptr;
            // The joint field ends up locked when either spouse had locked theirs. The taxpayer's
            // lock is read from the source return, not from the joint field.
            const bool lock =
                podField && podField->CalcLockByUser() ? true : spouseField->CalcLockByUser();
            // Tested first, because this field has a merge of its own and must not fall into the
            // plain addition below.
            if (f.Field == u"TPIT36PIT37_DoliczeniaDoPodatku") {
                MergeTaxAdditions(spouseField, jointField);
            } else if (!jointField->IsResultField() || jointField->CalcLockByUser() ||
                       spouseField->CalcLockByUser()) {
                // A typed amount is the user's, result field or not; a computed one is
                // computed again in the joint return.
                AddSingleColumnAmount(jointField, spouseField);
            } else {
                // Reached only for a result field that is locked neither in the joint return nor
                // in the spouse's. The lock update below is skipped too.
                continue;
            }
            // Comes after the amount has been merged, and calls the setter only when the state
            // really changes.
            if (lock != jointField->CalcLockByUser())
                jointField->SetCalcLockByUser(lock);
        }

        // PITD and PIT2K are held once per return, so each annex is placed according to the person
        // it names.
        JoinAnnexesOfBothPersons(mal, FormKind::PITD, jointWrapper, doc);
        JoinAnnexesOfBothPersons(mal, FormKind::PIT2K, jointWrapper, doc);

        if (mal->VimoO->Count() > 0) {
            // Only the first PITO gives its deductions and descriptions to the joint return. The
            // spouse's further ones contribute donations and children alone, in the loop below.
            pito::TPITO* spouseFirst = mal->VimoO->PITO(0);
            // Has to be read before the next line asks for annex 0, after which the count would no
            // longer show whether the taxpayer had a PITO.
            const bool existed = joint->VimoO->Count() > 0;
            transfer::TDataTransferForm_* first = jointWrapper->annex(FormKind::PITO, -1, 0, true);
            auto* jointFirst = first ? dynamic_cast<pito::TPITO*>(first->calc()) : nullptr;
            if (jointFirst && spouseFirst) {
                // With no PITO from the taxpayer the whole section comes from the spouse.
                // Otherwise only the kdMal columns are filled below, which keeps the taxpayer's
                // figures.
                if (!existed)
                    CopyNodeViaXML(spouseFirst->OdliczeniaOdPodatku,
                                   jointFirst->OdliczeniaOdPodatku, doc);
                // In their own PITO the spouse is the first person, so the kdPod column there
                // becomes kdMal in the joint one.
                for (std::u16string_view cls :
                     {u"TPITO_DaneIdentyfikacyjneMalzonkow", u"TOdliczeniaOdDochoduMalzonkow",
                      u"TOdliczeniaOdPodatkuMalzonkow"})
                    CopyNodeViaXML(Kolumna(FindByClass(spouseFirst, cls), kdPod),
                                   Kolumna(FindByClass(jointFirst, cls), kdMal), doc);
                MergeDescriptionField(jointFirst->InneUlgiOdDochodu_opis,
                                      spouseFirst->InneUlgiOdDochodu_opis);
                MergeDescriptionField(jointFirst->OdliczeniaOdPodatku->InneUlgiOdPodatku_opis,
                                      spouseFirst->OdliczeniaOdPodatku->InneUlgiOdPodatku_opis);
            }
            // Starts again at 0, since the donations and children of the first annex have not been
            // handled yet. The merges may add annexes to the joint return, but the loop runs over
            // the spouse's list.
            for (int32_t i = 0; i < mal->VimoO->Count(); ++i)
                if (pito::TPITO* annex = mal->VimoO->PITO(i)) {
                    for (auto* s : annex->Obdarowani)
                        MergeSpouseDonation(s, jointWrapper, doc);
                    for (auto* c : annex->Dzieci)
                        MergeSpouseChild(c, jointWrapper, doc);
                }
        }

        for (FormKind k : {FormKind::USP1, FormKind::USP2, FormKind::USP4})
            CopyAnnexList(mal, k, kdUndef, jointWrapper, -1, doc);
        // The joint ORDZU at position i may already hold the taxpayer's data. Only the spouse's
        // person column is therefore copied, from kdPod to kdMal, and the reasons for the
        // correction are merged rather than replaced.
        if (TFormulDataList* ordzu = transfer::CalcAnnexList(mal, FormKind::ORDZU, kdUndef))
            for (int32_t i = 0; i < ordzu->Count(); ++i) {
                auto* from = dynamic_cast<TORDZU*>(ordzu->GetItem(i));
                transfer::TDataTransferForm_* w = jointWrapper->annex(FormKind::ORDZU, -1, i, true);
                auto* to = w ? dynamic_cast<TORDZU*>(w->calc()) : nullptr;
                if (!from || !to)
                    continue;
                CopyNodeViaXML(Kolumna(from->ORDZU_Podmioty, kdPod),
                               Kolumna(to->ORDZU_Podmioty, kdMal), doc);
                MergeDescriptionField(to->ORDZU_UzasadnPrzyczynZlozeniaKorekty,
                                      from->ORDZU_UzasadnPrzyczynZlozeniaKorekty);
            }
        for (FormKind k : {FormKind::PITB, FormKind::PITZ, FormKind::PITBR, FormKind::PITDS,
                           FormKind::PITZG, FormKind::PITM})
            CopyAnnexList(mal, k, kdMal, jointWrapper, 1, doc);
        CopySSERList(mal, kdMal, jointWrapper, 1, doc);
        CopyAnnexList(mal, FormKind::SPRMT, kdMal, jointWrapper, 1, doc);
    }

    // Emptied after both passes, because copying the taxpayer's whole return may have brought this
    // section along.
    if (TFormNode* refund = Part(joint, u"TPIT36PIT37_ppPrzyslugKwRoznicy"))
        refund->SetDeepEmpty(true);
    // Comes last, so that the result fields passed over in the merge are computed from the joined
    // amounts.
    ProcessTargetCalculations();
}

// Tries three places in turn: a section with the same donee whose kdMal amount is free, the first
// empty section, and the first section of an added PITO annex. An empty donation is dropped.
void TKonwerterZestawu::MergeSpouseDonation(pito::TPITO_InformacjaOObdarowanymIDarowiznie* d,
                                            TDataTransferPITForm* pJoint,
                                            pugi::xml_document& pDoc) {
    TPITSkala* joint = JointOf(pJoint);
    if (!d || !joint || d->DeepEmpty())
        return;
    // Gathers the sections of all joint annexes first, so a match in a later annex wins over an
    // empty section in an earlier one.
    std::vector<TDonation*> sections;
    for (int32_t i = 0; i < joint->VimoO->Count(); ++i)
        if (pito::TPITO* annex = joint->VimoO->PITO(i))
            for (auto* s : annex->Obdarowani)
                sections.push_back(s);
    // The kdMal amount must still be empty. If the spouse gave twice to one donee, the first
    // donation joins the taxpayer's section and the second goes on to a section of its own.
    if (!IsDonationEmpty(d))
        for (TDonation* s : sections)
            if (IsSameDonee(s, d) &&
                s->KwotaDarowiznyMalzonkow->GetKwotaDarowizny(kdMal)->DeepEmpty()) {
                // The flag is false for a section that already names the donee and true for an
                // unused one, as in the two calls below.
                CopyDonation(d, s, false, pDoc);
                return;
            }
    for (TDonation* s : sections)
        if (s->DeepEmpty()) {
            CopyDonation(d, s, true, pDoc);
            return;
        }
    // The index is one past the last annex: with two annexes present it asks for number 2, which
    // adds a third.
    transfer::TDataTransferForm_* w =
        pJoint->annex(FormKind::PITO, -1, joint->VimoO->Count(), true);
    auto* added = w ? dynamic_cast<pito::TPITO*>(w->calc()) : nullptr;
    if (!added)
        return;
    // Set only for an annex added here, where the entry comes from the spouse alone. It is the
    // counterpart of the taxpayer's flag set in JoinScaleReturns.
    added->Obdarowani[0]->IstnialPrzedKonwersjaDlaMalzonka = true;
    CopyDonation(d, added->Obdarowani[0], true, pDoc);
}

// Follows the same three steps as MergeSpouseDonation, but tests with DeepNull instead of
// DeepEmpty both whether there is a child to merge and whether an entry is unused.
void TKonwerterZestawu::MergeSpouseChild(pito::TPITO_DaneIdentyfikacyjneDziecka* c,
                                         TDataTransferPITForm* pJoint, pugi::xml_document& pDoc) {
    TPITSkala* joint = JointOf(pJoint);
    if (!c || !joint || c->DeepNull())
        return;
    std::vector<TChild*> entries;
    for (int32_t i = 0; i < joint->VimoO->Count(); ++i)
        if (pito::TPITO* annex = joint->VimoO->PITO(i))
            for (auto* e : annex->Dzieci)
                entries.push_back(e);
    // A child listed by both spouses shares one entry, with the spouse's deduction going into its
    // kdMal part. Once that part is filled, the entry no longer matches, so it is not written
    // twice.
    if (!IsChildEmpty(c))
        for (TChild* e : entries)
            if (IsSameChild(e, c) && e->OdliczeniePIT->GetOdliczeniePIT(kdMal)->DeepEmpty()) {
                CopyChild(c, e, false, pDoc);
                return;
            }
    // Runs only after the search for the same child has failed over all annexes; otherwise a child
    // could end up in two entries.
    for (TChild* e : entries)
        if (e->DeepNull()) {
            CopyChild(c, e, true, pDoc);
            return;
        }
    transfer::TDataTransferForm_* w =
        pJoint->annex(FormKind::PITO, -1, joint->VimoO->Count(), true);
    auto* added = w ? dynamic_cast<pito::TPITO*>(w->calc()) : nullptr;
    if (!added)
        return;
    // As with donations, the flag is set only on the first entry of an annex added for the spouse,
    // ahead of the copy.
    added->Dzieci[0]->IstnialPrzedKonwersjaDlaMalzonka = true;
    CopyChild(c, added->Dzieci[0], true, pDoc);
}

} // namespace vimo::settlement
