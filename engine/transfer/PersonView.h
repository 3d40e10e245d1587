#pragma once

// The person view: the identification data, the tax office and the input-form totals of one
// person of a set, as items bound to the person's fields.

#include "engine/core/FormNode.h"
#include "engine/transfer/DataTransferItem.h"

#include <array>

namespace vimo {
class TPoleFormularza;
} // namespace vimo

namespace vimo::transfer {

class TDataTransferSet;

class TPodatnik final : public TMainInterfacedObject, public InterfaceFace<IPodatnik, TPodatnik> {
public:
    static constexpr int kItemCount = 29;

    TPodatnik(TDataTransferSet* zestaw, TKogoDanePIT kogo, bool autoFree);

    // Binds the items anew to the persons of the set's current form set; items handed out
    // before stay valid objects but no longer reach a person. The new items are made when one
    // of them is first asked for, all together, and stay the same objects until the next
    // rebinding.
    void Rebuild();

    IDataTransferString* GetNrIdent() override {
        return give<IDataTransferString>(0, IID_IDataTransferString);
    }
    IDataTransferString* GetNazwisko() override {
        return give<IDataTransferString>(1, IID_IDataTransferString);
    }
    IDataTransferString* GetImie() override {
        return give<IDataTransferString>(2, IID_IDataTransferString);
    }
    IDataTransferDate* GetDataUrodzenia() override {
        return give<IDataTransferDate>(3, IID_IDataTransferDate);
    }
    IDataTransferString* GetKraj() override {
        return give<IDataTransferString>(4, IID_IDataTransferString);
    }
    IDataTransferString* GetWojewodztwo() override {
        return give<IDataTransferString>(5, IID_IDataTransferString);
    }
    IDataTransferString* GetPowiat() override {
        return give<IDataTransferString>(6, IID_IDataTransferString);
    }
    IDataTransferString* GetGmina() override {
        return give<IDataTransferString>(7, IID_IDataTransferString);
    }
    IDataTransferString* GetUlica() override {
        return give<IDataTransferString>(8, IID_IDataTransferString);
    }
    IDataTransferString* GetNrDomu() override {
        return give<IDataTransferString>(9, IID_IDataTransferString);
    }
    IDataTransferString* GetNrLokalu() override {
        return give<IDataTransferString>(10, IID_IDataTransferString);
    }
    IDataTransferString* GetMiescowosc() override {
        return give<IDataTransferString>(11, IID_IDataTransferString);
    }
    IDataTransferString* GetKodPocztowy() override {
        return give<IDataTransferString>(12, IID_IDataTransferString);
    }
    IDataTransferString* GetPoczta() override {
        return give<IDataTransferString>(13, IID_IDataTransferString);
    }
    IDataTransferString* GetUrzadSkarbowy() override {
        return give<IDataTransferString>(14, IID_IDataTransferString);
    }
    IDataTransferBool* GetTen_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków() override {
        return give<IDataTransferBool>(15, IID_IDataTransferBool);
    }
    IDataTransferCurr* GetRazemKwOdliczenOdDochPrzychPITWejsc() override {
        return give<IDataTransferCurr>(16, IID_IDataTransferCurr);
    }
    IDataTransferCurr* GetKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37() override {
        return give<IDataTransferCurr>(17, IID_IDataTransferCurr);
    }
    IDataTransferCurr* GetKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28() override {
        return give<IDataTransferCurr>(18, IID_IDataTransferCurr);
    }
    IDataTransferBool* GetPodzialKwOdliczenOdDochPrzychPITWejscObliczAuto() override {
        return give<IDataTransferBool>(19, IID_IDataTransferBool);
    }
    IDataTransferCurr* GetRazemKwSkladekZUSPITWejsc() override {
        return give<IDataTransferCurr>(20, IID_IDataTransferCurr);
    }
    IDataTransferCurr* GetKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37() override {
        return give<IDataTransferCurr>(21, IID_IDataTransferCurr);
    }
    IDataTransferCurr* GetKwSkladekZUSPITWejscZTegoOdliczNaPIT28() override {
        return give<IDataTransferCurr>(22, IID_IDataTransferCurr);
    }
    IDataTransferBool* GetPodzialKwSkladekZUSPITWejscObliczAuto() override {
        return give<IDataTransferBool>(23, IID_IDataTransferBool);
    }
    IDataTransferCurr* GetRazemKwSkladekZdrowotnychPITWejsc() override {
        return give<IDataTransferCurr>(24, IID_IDataTransferCurr);
    }
    IDataTransferCurr* GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37() override {
        return give<IDataTransferCurr>(25, IID_IDataTransferCurr);
    }
    IDataTransferCurr* GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L() override {
        return give<IDataTransferCurr>(26, IID_IDataTransferCurr);
    }
    IDataTransferCurr* GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28() override {
        return give<IDataTransferCurr>(27, IID_IDataTransferCurr);
    }
    IDataTransferBool* GetPodzialKwSkladekZdrowotnychPITWejscObliczAuto() override {
        return give<IDataTransferBool>(28, IID_IDataTransferBool);
    }

    void* findInterface(const TGUID& iid) noexcept override;

protected:
    ~TPodatnik() override;
    void beforeDestruction() noexcept override;

private:
    template <class I> I* give(int index, const TGUID& iid) noexcept {
        if (FUnbound && !bind())
            return nullptr;
        IDataTransferItem* item = FItems[static_cast<size_t>(index)].get();
        void* p = nullptr;
        if (!item || item->QueryInterface(iid, &p) != S_OK)
            return nullptr;
        return static_cast<I*>(p);
    }

    // Makes the items of the persons of the current form set; false (and none) when that
    // fails.
    bool bind() noexcept;
    void makeItems();

    TDataTransferSet* FZestaw;
    TKogoDanePIT FKogo;
    // The items are still to be made for the current form set.
    bool FUnbound = true;

    std::array<ComPtr<IDataTransferItem>, kItemCount> FItems;
};

} // namespace vimo::transfer
