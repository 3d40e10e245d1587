#include "engine/transfer/PersonView.h"

#include "engine/transfer/TransferSet.h"

namespace vimo::transfer {
namespace {

// The bound field of each item, in the order of the view's properties.
constexpr const char16_t* kBoundFields[TPodatnik::kItemCount] = {
    u"NrIdent",
    u"Nazwisko",
    u"PierwszeImie",
    u"DataUrodzenia",
    u"Kraj",
    u"Wojewodztwo",
    u"Powiat",
    u"Gmina",
    u"Ulica",
    u"NrDomu",
    u"NrLokalu",
    u"Miejscowosc",
    u"KodPocztowy",
    u"Poczta",
    u"UrzadSkarbowy",
    u"Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków",
    u"RazemKwOdliczenOdDochPrzychPITWejsc",
    u"KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37",
    u"KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28",
    u"PodzialKwOdliczenOdDochPrzychPITWejscObliczAuto",
    u"RazemKwSkladekZUSPITWejsc",
    u"KwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37",
    u"KwSkladekZUSPITWejscZTegoOdliczNaPIT28",
    u"PodzialKwSkladekZUSPITWejscObliczAuto",
    u"RazemKwSkladekZdrowotnychPITWejsc",
    u"KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37",
    u"KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L",
    u"KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28",
    u"PodzialKwSkladekZdrowotnychPITWejscObliczAuto",
};

} // namespace

TPodatnik::TPodatnik(TDataTransferSet* zestaw, TKogoDanePIT kogo, bool autoFree)
    : FZestaw(zestaw), FKogo(kogo == kogo_podatnika ? kogo_podatnika : kogo_malzonka) {
    SetAutoFree(autoFree);
    Rebuild();
}

void TPodatnik::Rebuild() {
    for (auto& item : FItems)
        item.reset();
    standin::TZestawFormularzy* zestaw = FZestaw->Zestaw();
    if (!zestaw)
        return;
    const auto who = FKogo == kogo_podatnika ? CalcPerson::kdPod : CalcPerson::kdMal;
    std::array<TDataTransferItem*, kItemCount> made{};
    for (int i = 0; i < kItemCount; ++i) {
        auto node = zestaw->PersonField(who, kBoundFields[i]);
        if (!node)
            continue;
        made[static_cast<size_t>(i)] =
            CreateDataTransferItemByPoleFormularza(standin::fieldView(node));
        FItems[static_cast<size_t>(i)] =
            ComPtr<IDataTransferItem>(made[static_cast<size_t>(i)]->intf());
    }
    for (TDataTransferItem* item : made)
        if (item)
            item->SetZestawInternal(FZestaw);
}

void TPodatnik::beforeDestruction() noexcept {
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
