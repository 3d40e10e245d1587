#pragma once

// The three lists of payment forms every payable return keeps, one per printed variant.

#include "engine/forms/uspw/USPW.h"

namespace vimo {

class TUSPWy : public TFormulDataListKogoData {
public:
    using TFormulDataList::AddItem;
    using TFormulDataListKogoData::TFormulDataListKogoData;

protected:
    // Creates the payment form of class T under the list, for the list's person.
    template <class T> T* DodajUSPW() {
        T* item = CreateItem<T>(nullptr, true, std::u16string(kPodpis), KogoDane());
        item->InvalidateBranch();
        return item;
    }

private:
    static constexpr char16_t kPodpis[] =
        u"Wpłata gotówkowa / Polecenie przelewu na rachunek organu podatkowego";
};

class TUSPW1y : public TUSPWy {
    VIMO_CLASS_NAME(TUSPW1y)
    using TUSPWy::TUSPWy;
    virtual TUSP1* AddUSPW() { return DodajUSPW<TUSP1>(); }
    TFormNode* AddItem() override { return AddUSPW(); }
};

class TUSPW2y : public TUSPWy {
    VIMO_CLASS_NAME(TUSPW2y)
    using TUSPWy::TUSPWy;
    virtual TUSP2* AddUSPW() { return DodajUSPW<TUSP2>(); }
    TFormNode* AddItem() override { return AddUSPW(); }
};

class TUSPW4y : public TUSPWy {
    VIMO_CLASS_NAME(TUSPW4y)
    using TUSPWy::TUSPWy;
    virtual TUSP4* AddUSPW() { return DodajUSPW<TUSP4>(); }
    TFormNode* AddItem() override { return AddUSPW(); }
};

} // namespace vimo
