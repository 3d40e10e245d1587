/*
 * Shows one person's fields as items that are made on first use. Rebuild only drops the items and
 * marks the view unbound; the next getter runs bind, which makes them all through makeItems. An
 * item's place in FItems is the number its getter passes to give, so the order in which makeItems
 * fills its list must match the header.
 */
#include "engine/transfer/PersonView.h"

#include "engine/transfer/CoreBinding.h"
#include "engine/transfer/TransferSet.h"
#include "engine/transfer/TypedItems.h"

#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/Persons.h"
#include "engine/core/ZestawFormularzy.h"

namespace vimo::transfer {
namespace {

// The amounts of the person's split sections, by class name, in the order of the view.
constexpr const char16_t* kSplitAmounts[3][4] = {
    {u"TRazemKwOdliczenOdDochPrzychPITWejsc",
     u"TKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37",
     u"TKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28", nullptr},
    {u"TRazemKwSkladekZUSPITWejsc", u"TKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37",
     u"TKwSkladekZUSPITWejscZTegoOdliczNaPIT28", nullptr},
    {u"TRazemKwSkladekZdrowotnychPITWejsc", u"TKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37",
     u"TKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L",
     u"TKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28"},
};

TPoleFormularza* childOfClass(TFormNode* parent, std::u16string_view className) {
    // A null parent gives null, so a missing section needs no check by the caller. The first child
    // of the class decides, even if the cast then fails.
    for (int32_t i = 0; parent && i < parent->ChildCount(); ++i)
        if (parent->GetChilds(i)->ClassName() == className)
            return dynamic_cast<TPoleFormularza*>(parent->GetChilds(i));
    return nullptr;
}

} // namespace

TPodatnik::TPodatnik(TDataTransferSet* zestaw, TKogoDanePIT kogo, bool autoFree)
    : FZestaw(zestaw), FKogo(kogo == kogo_podatnika ? kogo_podatnika : kogo_malzonka) {
    SetAutoFree(autoFree);
    Rebuild();
}

TPodatnik::~TPodatnik() = default;

void TPodatnik::Rebuild() {
    // Items already handed out live on through the references their callers hold.
    for (auto& item : FItems)
        item.reset();
    FUnbound = true;
}

bool TPodatnik::bind() noexcept {
    try {
        makeItems();
        FUnbound = false;
        return true;
    } catch (...) {
        // A failure part way leaves no items behind, and FUnbound stays true, so the next getter
        // tries again. A missing form set or person is no failure: the view then counts as bound,
        // and its getters give null until Rebuild.
        for (auto& item : FItems)
            item.reset();
        return false;
    }
}

void TPodatnik::makeItems() {
    TZestawFormularzy* zestaw = FZestaw->Zestaw();
    if (!zestaw)
        return;
    TPodatnicy* persons = PodatnicyZestawu(zestaw);
    if (!persons)
        return;
    vimo::TPodatnik* p = persons->GetPodatnik(FKogo == kogo_podatnika ? kdPod : kdMal);
    if (!p)
        return;
    // A person of the 2015 set has no identification block: those items stay nil.
    std::array<TPoleFormularza*, kItemCount> fields{};
    if (TDaneIdentyfikacyjnePodatnika* d = p->DaneIdentyfikacyjne)
        fields = {d->NrIdent,       d->Nazwisko,
                  d->PierwszeImie,  d->DataUrodzenia,
                  d->Kraj,          d->Wojewodztwo,
                  d->Powiat,        d->Gmina,
                  d->Ulica,         d->NrDomu,
                  d->NrLokalu,      d->Miejscowosc,
                  d->KodPocztowy,   d->Poczta,
                  p->UrzadSkarbowy, p->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków};
    const std::array<TPodzialPITWejsc*, 3> groups{p->PodzialOdliczOdDochPrzychRazemPITWejsc,
                                                  p->PodzialSkladekZUSRazemPITWejsc,
                                                  p->PodzialSkladekZdrowotnychRazemPITWejsc};
    // The first 16 places are filled above. The groups take 16 to 19, 20 to 23 and 24 to 28, the
    // last of each being its ObliczAuto, which ends exactly at kItemCount.
    size_t next = 16;
    for (size_t g = 0; g < groups.size(); ++g) {
        for (const char16_t* className : kSplitAmounts[g]) {
            if (!className)
                continue;
            // The place advances even when the field is missing, so later fields keep their
            // numbers.
            fields[next++] = childOfClass(groups[g], className);
        }
        fields[next++] = groups[g] ? groups[g]->ObliczAuto : nullptr;
    }
    std::array<TDataTransferItem*, kItemCount> made{};
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!fields[i])
            continue;
        made[i] = CreateDataTransferItemByPoleFormularza(bindField(fields[i]));
        // This reference keeps the item alive; made only borrows it.
        FItems[i] = ComPtr<IDataTransferItem>(made[i]->intf());
    }
    // A second pass, so no item is given the set until all of them have been made.
    for (TDataTransferItem* item : made)
        if (item)
            item->SetZestawInternal(FZestaw);
}

void TPodatnik::beforeDestruction() noexcept {
    // Releases the items in the reverse of the order they were made, while the view itself still
    // exists.
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        it->reset();
    TMainInterfacedObject::beforeDestruction();
}

void* TPodatnik::findInterface(const TGUID& iid) noexcept {
    if (iid == IID_IInterface || iid == IID_IPodatnik)
        return static_cast<IPodatnik*>(this);
    return nullptr;
}

} // namespace vimo::transfer
