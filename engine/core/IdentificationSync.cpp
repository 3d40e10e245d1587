/*
 * Decides, for a field of a tax form, whether its value takes part in the synchronisation between
 * forms, and finds the person and the set of forms the field belongs to. Each of the four switches
 * starts from the field's owner form and tries the special forms in turn; the first match answers.
 * Addresses, identifiers and tax offices take part unless a rule excludes them, while names stay
 * out unless a rule admits them. Nothing is stored here, so an answer holds only as long as the
 * form contents it was read from.
 */
#include "engine/core/IdentificationSync.h"
#include "engine/core/NodeCast.h"

#include "engine/core/CustomFormSet.h"
#include "engine/core/FormFieldsBasic.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/MessageCatalog.h"
#include "engine/core/ZestawFormularzy.h"

#include <algorithm>
#include <array>

namespace vimo {

namespace {

// Forms and annexes on which the names and the birth date always take part in the
// synchronisation.
constexpr std::array<std::u16string_view, 20> kNameSyncForms = {
    u"TPIT28",  u"TPIT28A", u"TPIT28B", u"TPITM",   u"TPIT38", u"TPIT36L", u"TPIT16A",
    u"TPIT19A", u"TZAP3",   u"TPIT39",  u"TPITCFC", u"TPIT2K", u"TPITB",   u"TPITZ",
    u"TPITZG",  u"TSPRMT",  u"TSSER",   u"TSSERA",  u"TSSEA",  u"TPITDS"};

bool IsNameSyncForm(const TFormNode* AForm) {
    return std::find(kNameSyncForms.begin(), kNameSyncForms.end(), AForm->ClassName()) !=
           kNameSyncForms.end();
}

// A field outside a TFormulKogoData block answers false, so the callers handle it like a field
// that is not the taxpayer's.
bool TaxpayerOnForm(const TFormNode* AField) {
    const auto* block = NodeParent<TFormulKogoData>(AField);
    return block && block->PodatnikOnForm();
}

// PIT/D: the spouse's data leave the synchronisation while a separation ruling is ticked.
bool PitdSyncOn(TZalacznikKogoData* APitd, const TFormNode* AField) {
    return TaxpayerOnForm(AField) || !APitd->DaneMalzonkaPominiete();
}

TZalacznikKogoData* AnnexOf(TFormNode* AForm, std::u16string_view AClass) {
    return IsFormOfClass(AForm, AClass) ? NodeCast<TZalacznikKogoData>(AForm) : nullptr;
}

TFormularzKogoData* PitSkalaOf(TFormNode* AForm) {
    return IsFormOfClass(AForm, u"TPITSkala") ? NodeCast<TFormularzKogoData>(AForm) : nullptr;
}

// Fields that are not the taxpayer's join only under joint settlement; the taxpayer's own do so in
// either case.
bool PitSkalaSyncOn(const TFormNode* AField) {
    return JointSettlement(AField) || TaxpayerOnForm(AField);
}

} // namespace

std::u16string PersonContextKey(const TFormNode* ANode) {
    auto* holder = NodeCast<IKogoDane>(FindSupportingParent(ANode, IID_IKogoDane));
    return holder ? KogoDaneContext(holder->GetKogoDane()) : std::u16string();
}

bool IdentificationMessagesOn(TFormNode* ANode) {
    return ANode->CheckAllErrors() && ANode->IdentDataMessagesActive();
}

TCustomZestawFormularzy* EnclosingSet(const TFormNode* ANode) {
    // The node itself is tried first, so a call on the set answers that same set. The const_cast
    // is needed because callers get a pointer they may change.
    if (auto* self = NodeCast<TCustomZestawFormularzy>(const_cast<TFormNode*>(ANode)))
        return self;
    return FormParent<TCustomZestawFormularzy>(ANode);
}

bool JointSettlement(const TFormNode* ANode) {
    // A set without a settlement choice, or a node outside a set, counts as having no joint
    // settlement.
    auto* set = EnclosingSet(ANode);
    return set && set->RodzajRozliczenia && set->RodzajRozliczenia->RozliczenieMalzonkowRazem &&
           set->RodzajRozliczenia->RozliczenieMalzonkowRazem->Value();
}

bool AddressSyncOn(TFormNode* AField, bool APitCfcRule) {
    TFormularz* form = AField->OwnerForm();
    if (!form)
        return true;
    if (form->ClassName() == u"TPIT19A")
        return false;
    if (PitSkalaOf(form))
        return PitSkalaSyncOn(AField);
    auto* own = NodeCast<TFormularzKogoData>(form);
    if (!own)
        return true;
    // A form that names one synchronised address keeps all its other address blocks out, and this
    // takes precedence over the APitCfcRule case below.
    if (TFormNode* only = own->JedynyAdresSynchronizowany())
        return AField->Parent() == only;
    // A form that keeps another address its own (PIT/CFC's company): only the address block of
    // its identification follows the person's.
    if (APitCfcRule && own->TylkoAdresIdentyfikacjiSynchronizowany())
        return NodeCast<const TAdres>(AField->Parent()) != nullptr;
    return true;
}

bool NameSyncOn(TFormNode* AField, bool AOnPit11) {
    TFormularz* form = AField->OwnerForm();
    // Without a form the name stays out, whereas the other three switches answer true here.
    if (!form)
        return false;
    if (IsNameSyncForm(form) || (AOnPit11 && form->ClassName() == u"TPIT11"))
        return true;
    // PIT/O and PIT/BR follow the person on the first annex of a list only.
    if (IsFormOfClass(form, u"TPITO") || form->ClassName() == u"TPITBR")
        return form->CzyWykonacObliczenia(AField);
    if (auto* pitd = AnnexOf(form, u"TPITD"))
        return PitdSyncOn(pitd, AField);
    if (PitSkalaOf(form))
        return PitSkalaSyncOn(AField);
    return false;
}

bool IdentifierSyncOn(TFormNode* AField) {
    TFormularz* form = AField->OwnerForm();
    if (!form)
        return true;
    if (IsNameSyncForm(form) || form->ClassName() == u"TORDZU" || form->ClassName() == u"TPITBR")
        return true;
    // The condition for the spouse's fields differs from PitSkalaSyncOn: it is whether the form
    // lets them be filled in, not the joint settlement.
    if (auto* pitSkala = PitSkalaOf(form))
        return TaxpayerOnForm(AField) || pitSkala->WypelnianiePolMalzonkaDozwolone();
    if (auto* pito = AnnexOf(form, u"TPITO")) {
        TFormNode* main = pito->FormularzGlowny();
        // For other main forms the field's present flag is handed back unchanged.
        if (!PitSkalaOf(main) && !IsFormOfClass(main, u"TPIT28"))
            return AField->Synchronization();
        // The static_cast is valid only because the test above let through just the two form
        // families that have this list; a family added there must derive from TFormularzKogoData
        // too.
        TFormulDataList* list = static_cast<TFormularzKogoData*>(main)->ListaPITO();
        // The first annex of the list speaks for all of them: its omission flag also decides for a
        // spouse's field on a later annex. With no first annex nothing is omitted and the field
        // takes part.
        auto* first =
            list && list->Count() > 0 ? NodeCast<TZalacznikKogoData>(list->GetItem(0)) : nullptr;
        if (!first)
            return true;
        return TaxpayerOnForm(AField) || !first->DaneMalzonkaPominiete();
    }
    if (auto* pitd = AnnexOf(form, u"TPITD"))
        return PitdSyncOn(pitd, AField);
    return true;
}

bool TaxOfficeSyncOn(TFormNode* AField) {
    TFormularz* form = AField->OwnerForm();
    if (!form)
        return true;
    if (form->ClassName() == u"TPIT16A")
        return false;
    if (auto* pitSkala = PitSkalaOf(form)) {
        // The method of taxation lists joint taxation with a living spouse second.
        TPFEnum* method = pitSkala->PoleSposobuOpodatkowania();
        // Items count from 0, so item 1 is the second choice, and the count is tested first to
        // keep the index in range.
        return !(method && method->EnumCount() > 1 && method->GetItems(1)->Value());
    }
    return true;
}

} // namespace vimo
