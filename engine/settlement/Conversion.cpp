// The conversion of a set: a new set of the target kind, its flags and persons, and the path
// copier of the pair of kinds.

#include "engine/settlement/KonwerterZestawu.h"

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/Persons.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/SpouseIdentification.h"
#include "engine/settlement/NodeCopy.h"
#include "engine/transfer/TransferSet.h"
#include "platform/ScopeGuard.h"

namespace vimo::settlement {

using namespace dti;

namespace {

// Returns the implementation behind the interface, or null for a null set or one that does not
// answer the private identifier. QueryInterface hands over a counted reference, so attach takes it
// without adding another. The returned pointer is bare and lives only as long as AHold, which the
// caller must keep for the whole use.
transfer::TDataTransferSet* OwnSet(IDataTransferSet* pSet, ComPtr<IDataTransferSet>& AHold) {
    if (!pSet)
        return nullptr;
    void* impl = nullptr;
    if (pSet->QueryInterface(transfer::IID_TDataTransferSetImpl, &impl) != S_OK || !impl)
        return nullptr;
    AHold = ComPtr<IDataTransferSet>::attach(static_cast<IDataTransferSet*>(impl));
    return static_cast<transfer::TDataTransferSet*>(AHold.get());
}

// Separate settlement counts as well, since both kinds have a spouse among their persons.
bool SpouseKind(TEnumRodzajRozliczenia AKind) {
    return AKind == rroMalzonkowRazem || AKind == rroMalzonkowOsobno;
}

} // namespace

// Returns true when nothing readable stands in the way. A null set or one of another
// implementation also gives true with empty text, although TransformZestaw returns null for it, so
// true alone does not promise a new set.
bool CheckConversion(IDataTransferSet* pSet, TDataTransfer_RodzajRozliczenia pRodzaj,
                     std::u16string& pObstacles) {
    pObstacles.clear();
    ComPtr<IDataTransferSet> hold;
    transfer::TDataTransferSet* own = OwnSet(pSet, hold);
    if (!own)
        return true;
    TKonwerterZestawu converter(own);
    pObstacles = converter.CheckConversionTo(pRodzaj, true);
    // Blanks, line breaks and other control characters do not count as an obstacle: " \r\n" gives
    // true, while a single letter gives false. The text itself is passed on unchanged in both
    // cases.
    for (char16_t c : pObstacles)
        if (c > u' ')
            return false;
    return true;
}

// Returns a new set whose reference the caller has to release. Null means that no conversion took
// place: the set is not of this implementation, one of the kinds is undefined, or the set is
// already of the requested kind. The hold keeps the source alive while the converter reads it
// through a bare pointer.
IDataTransferSet* TransformZestaw(IDataTransferSet* pSet, TDataTransfer_RodzajRozliczenia pRodzaj) {
    ComPtr<IDataTransferSet> hold;
    transfer::TDataTransferSet* own = OwnSet(pSet, hold);
    if (!own || pRodzaj == rrUndefined)
        return nullptr;
    const TDataTransfer_RodzajRozliczenia source = own->getRodzajRozliczenia();
    if (source == rrUndefined || source == pRodzaj)
        return nullptr;
    TKonwerterZestawu converter(own);
    return converter.KonwertujDo(pRodzaj);
}

TKonwerterZestawu::TKonwerterZestawu(transfer::TDataTransferSet* pSource)
    : FSourceZestaw(pSource) {}

// Only kdMal gives the spouse; every other value falls to the taxpayer.
TKogoDanePIT TKonwerterZestawu::KogoToKogoPIT(TKogoDane pKogo) {
    return pKogo == kdMal ? kogo_malzonka : kogo_podatnika;
}

TKogoDane TKonwerterZestawu::OtherPerson(TKogoDane pKogo) {
    return pKogo == kdPod ? kdMal : kdPod;
}

TZestawFormularzy* TKonwerterZestawu::Source() const {
    return FSourceZestaw ? FSourceZestaw->Zestaw() : nullptr;
}

// Null outside a conversion, because KonwertujDo sets the target at its start and clears it before
// returning.
TZestawFormularzy* TKonwerterZestawu::Target() const {
    return FTargetZestaw ? FTargetZestaw->Zestaw() : nullptr;
}

namespace {

// There is no early exit, so with several scale returns of one person the last in the set's order
// wins. Forms of other types are passed over, and a null set or no match gives null.
TPITSkala* LastScaleReturnOf(TZestawFormularzy* AZestaw, TKogoDane pKogo) {
    TPITSkala* found = nullptr;
    if (AZestaw)
        for (TFormularzKogoData* f : AZestaw->Formularze())
            if (auto* skala = dynamic_cast<TPITSkala*>(f); skala && skala->KogoDane() == pKogo)
                found = skala;
    return found;
}

} // namespace

TPITSkala* TKonwerterZestawu::SourceScaleReturn(TKogoDane pKogo) const {
    return LastScaleReturnOf(Source(), pKogo);
}

TPITSkala* TKonwerterZestawu::TargetScaleReturn(TKogoDane pKogo) const {
    return LastScaleReturnOf(Target(), pKogo);
}

// The returned object is ignored; the call is made for the calculations it sets off in the target.
void TKonwerterZestawu::ProcessTargetCalculations() {
    if (TZestawFormularzy* z = Target())
        z->GetNextModifedObject();
}

// Builds the target in a fixed order: flags first, then the forms with synchronisation off, then
// the persons again and the spouse with synchronisation on. The initialising state covers all of
// it and ends only after the last copy. hold releases the new set if a step throws, and detach
// passes its reference to the caller.
IDataTransferSet* TKonwerterZestawu::KonwertujDo(TDataTransfer_RodzajRozliczenia pRodzaj) {
    auto* target = new transfer::TDataTransferSet(pRodzaj);
    ComPtr<IDataTransferSet> hold(static_cast<IDataTransferSet*>(target));
    FTargetZestaw = target;
    target->setinitializingValues(true);

    TZestawFormularzy* source = Source();
    TZestawFormularzy* dest = Target();
    if (source && dest) {
        dest->SetCheckAllErrors(source->CheckAllErrors());
        // Equal values are compared away first, so the target field gets no needless SetValue.
        if (source->OPP_DefaultKRS && dest->OPP_DefaultKRS &&
            source->OPP_DefaultKRS->Value() != dest->OPP_DefaultKRS->Value())
            dest->OPP_DefaultKRS->SetValue(source->OPP_DefaultKRS->Value());
        if (source->OPP_DefaultName && dest->OPP_DefaultName &&
            source->OPP_DefaultName->Value() != dest->OPP_DefaultName->Value())
            dest->OPP_DefaultName->SetValue(source->OPP_DefaultName->Value());
        dest->SetBuforDanychIdentyfikacyjnychAktywny(
            source->GetBuforDanychIdentyfikacyjnychAktywny());
        dest->SetTulmerAktywny(source->GetTulmerAktywny());

        CopyForms();

        pugi::xml_document doc = NewCopyDocument();
        // CopyForms has already copied single persons, but with synchronisation off. This second
        // copy takes the whole branch after synchronisation is back on, and it must come before
        // the spouse typed into a single return, which would otherwise be followed by the persons'
        // data.
        CopyNodeViaXML(source->Podatnicy, dest->Podatnicy, doc);
        CopySpouseOfSingleReturn();
    }
    target->setinitializingValues(false);
    FTargetZestaw = nullptr;
    return hold.detach();
}

void TKonwerterZestawu::CopyForms() {
    TZestawFormularzy* dest = Target();
    // The guards below run in reverse order of their declaration: the target is calculated first,
    // still without synchronisation, and only then is synchronisation switched on. Swapping them
    // would let the calculation run with the forms already synchronising. Both also run when a
    // copier throws.
    dest->SetSynchronizationEnabled(false);
    auto synchronise = ScopeGuard([dest] { dest->SetSynchronizationEnabled(true); });
    // The new set is left as usable as it got: calculated and synchronising again. After a
    // failed copy the copy's error is the one passed on.
    auto calculate = ScopeGuard([this] { ProcessTargetCalculations(); });
    // The persons go first so that the path copier works on a target that already has them.
    CopyPersons();
    RunPathCopier(FSourceZestaw->getRodzajRozliczenia(), FTargetZestaw->getRodzajRozliczenia());
}

// Copies the spouse only when both kinds have one: joint to separate carries both persons, joint
// to single only the taxpayer. A spouse typed into a single return is not among the persons and is
// left to CopySpouseOfSingleReturn.
void TKonwerterZestawu::CopyPersons() {
    TZestawFormularzy* source = Source();
    TZestawFormularzy* dest = Target();
    if (!source->Podatnicy || !dest->Podatnicy)
        return;
    pugi::xml_document doc = NewCopyDocument();
    CopyNodeViaXML(source->Podatnicy->GetPodatnik(kdPod), dest->Podatnicy->GetPodatnik(kdPod), doc);
    if (SpouseKind(source->_RodzajRozliczenia()) && SpouseKind(dest->_RodzajRozliczenia()))
        CopyNodeViaXML(source->Podatnicy->GetPodatnik(kdMal), dest->Podatnicy->GetPodatnik(kdMal),
                       doc);
}

// A return of the taxpayer alone or of a single parent keeps the spouse's identification and
// address that the user typed into it in its own spouse column, which no other node of the set
// follows. When that return becomes a joint one, what was typed there is the joint return's
// spouse instead of being dropped. It is copied after the persons, with the forms synchronising
// again, so that whatever follows the joint return's spouse takes it as it takes the user's
// typing. A column without typed data changes nothing.
void TKonwerterZestawu::CopySpouseOfSingleReturn() {
    const TDataTransfer_RodzajRozliczenia from = FSourceZestaw->getRodzajRozliczenia();
    if ((from != rrPodatnika && from != rrOsobySamotnieWychowujacejDziecko) ||
        FTargetZestaw->getRodzajRozliczenia() != rrMalzonkowRazem)
        return;
    // Both returns are looked up under the taxpayer, the joint one too, because there the spouse
    // is a column of the same return. If a return or its identification is absent, nothing is
    // copied.
    TPITSkala* single = SourceScaleReturn(kdPod);
    TPITSkala* joint = TargetScaleReturn(kdPod);
    if (!single || !joint || !single->DaneIdentyfikacyjneOsobyFizycznej ||
        !joint->DaneIdentyfikacyjneOsobyFizycznej)
        return;
    TFormNode* typed = single->DaneIdentyfikacyjneOsobyFizycznej->Kolumna(kdMal);
    TFormNode* spouse = joint->DaneIdentyfikacyjneOsobyFizycznej->Kolumna(kdMal);
    if (!typed || !spouse || !BranchHasUserData(typed))
        return;
    pugi::xml_document doc = NewCopyDocument();
    CopyNodeViaXML(typed, spouse, doc);
}

// Each of the four kinds has a copier for the three others, twelve in all, and direction matters:
// single to joint and joint to single are separate methods. A pair that is not listed, such as
// equal kinds, runs no copier and raises no error, so a new kind needs its branches here or its
// forms stay uncopied.
void TKonwerterZestawu::RunPathCopier(TDataTransfer_RodzajRozliczenia pSource,
                                      TDataTransfer_RodzajRozliczenia pTarget) {
    switch (pSource) {
    case rrPodatnika:
        if (pTarget == rrOsobySamotnieWychowujacejDziecko)
            ConvertPodatnikaToSamotnie();
        else if (pTarget == rrMalzonkowRazem)
            ConvertPodatnikaToRazem();
        else if (pTarget == rrMalzonkowOsobno)
            ConvertPodatnikaToOsobno();
        break;
    case rrOsobySamotnieWychowujacejDziecko:
        if (pTarget == rrPodatnika)
            ConvertSamotnieToPodatnika();
        else if (pTarget == rrMalzonkowRazem)
            ConvertSamotnieToRazem();
        else if (pTarget == rrMalzonkowOsobno)
            ConvertSamotnieToOsobno();
        break;
    case rrMalzonkowRazem:
        if (pTarget == rrPodatnika)
            ConvertRazemToPodatnika();
        else if (pTarget == rrOsobySamotnieWychowujacejDziecko)
            ConvertRazemToSamotnie();
        else if (pTarget == rrMalzonkowOsobno)
            ConvertRazemToOsobno();
        break;
    case rrMalzonkowOsobno:
        if (pTarget == rrPodatnika)
            ConvertOsobnoToPodatnika();
        else if (pTarget == rrOsobySamotnieWychowujacejDziecko)
            ConvertOsobnoToSamotnie();
        else if (pTarget == rrMalzonkowRazem)
            ConvertOsobnoToRazem();
        break;
    default:
        break;
    }
}

} // namespace vimo::settlement
