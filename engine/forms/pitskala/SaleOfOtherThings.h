#pragma once

// The paid sale of the things of art. 10 ust. 1 pkt 8 lit. d on a PIT-36, per person: revenue and
// costs split into the part earned in Poland and the part from abroad shown on PIT/ZG, the
// income or loss, and the foreign income of this source under the proportional method. On a
// PIT-37 the section exists but stays empty.

#include "engine/forms/pitskala/PersonContainers.h"
#include "engine/forms/pitskala/SectionFields.h"

#include <memory>

namespace vimo {

// The part earned in Poland: typed; in a spouse column that may not be filled it reports the
// spouse data.
class TKwotaKrajOdplatZbycia : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
};

// The part from abroad: the sum of one amount of part B over the person's PIT/ZG annexes.
class TKwotaZagrOdplatZbycia : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;
    bool ZmiennaFormularza() const override;

protected:
    virtual bool Koszty() const = 0;
};

class TPIT36_ppKrajPrzychOdplatZbycInnychRzeczy : public TKwotaKrajOdplatZbycia {
    VIMO_CLASS_NAME(TPIT36_ppKrajPrzychOdplatZbycInnychRzeczy)
    using TKwotaKrajOdplatZbycia::TKwotaKrajOdplatZbycia;
};

class TPIT36_ppKrajKosztyOdplatZbycInnychRzeczy : public TKwotaKrajOdplatZbycia {
    VIMO_CLASS_NAME(TPIT36_ppKrajKosztyOdplatZbycInnychRzeczy)
    using TKwotaKrajOdplatZbycia::TKwotaKrajOdplatZbycia;
};

class TPIT36_ppZagrPrzychOdplatZbycInnychRzeczy : public TKwotaZagrOdplatZbycia {
    VIMO_CLASS_NAME(TPIT36_ppZagrPrzychOdplatZbycInnychRzeczy)
    using TKwotaZagrOdplatZbycia::TKwotaZagrOdplatZbycia;

protected:
    bool Koszty() const override { return false; }
};

class TPIT36_ppZagrKosztyOdplatZbycInnychRzeczy : public TKwotaZagrOdplatZbycia {
    VIMO_CLASS_NAME(TPIT36_ppZagrKosztyOdplatZbycInnychRzeczy)
    using TKwotaZagrOdplatZbycia::TKwotaZagrOdplatZbycia;

protected:
    bool Koszty() const override { return true; }
};

// Revenue or costs: the domestic part plus the part from abroad, on a PIT-36 only.
class TKwotaOdplatZbycia : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    bool ZmiennaFormularza() const override;
    TKwotaKrajOdplatZbycia* Kraj = nullptr;
    TKwotaZagrOdplatZbycia* Zagr = nullptr;
};

class TPIT36_PrzychOdplatZbycInnychRzeczy : public TKwotaOdplatZbycia {
    VIMO_CLASS_NAME(TPIT36_PrzychOdplatZbycInnychRzeczy)
    using TKwotaOdplatZbycia::TKwotaOdplatZbycia;
    void InitializeChilds() override;
    TPIT36_ppKrajPrzychOdplatZbycInnychRzeczy* PIT36_ppKrajPrzychOdplatZbycInnychRzeczy = nullptr;
    TPIT36_ppZagrPrzychOdplatZbycInnychRzeczy* PIT36_ppZagrPrzychOdplatZbycInnychRzeczy = nullptr;
};

class TPIT36_KosztyOdplatZbycInnychRzeczy : public TKwotaOdplatZbycia {
    VIMO_CLASS_NAME(TPIT36_KosztyOdplatZbycInnychRzeczy)
    using TKwotaOdplatZbycia::TKwotaOdplatZbycia;
    void InitializeChilds() override;
    TPIT36_ppKrajKosztyOdplatZbycInnychRzeczy* PIT36_ppKrajKosztyOdplatZbycInnychRzeczy = nullptr;
    TPIT36_ppZagrKosztyOdplatZbycInnychRzeczy* PIT36_ppZagrKosztyOdplatZbycInnychRzeczy = nullptr;
};

class TPIT36_DochodOdplatZbycInnychRzeczy : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_DochodOdplatZbycInnychRzeczy)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

class TPIT36_StrataOdplatZbycInnychRzeczy : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_StrataOdplatZbycInnychRzeczy)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

class TPIT36_OdplatZbycInnychRzeczy : public TFormulKogoData {
    VIMO_CLASS_NAME(TPIT36_OdplatZbycInnychRzeczy)
    using TFormulKogoData::TFormulKogoData;
    TPIT36_PrzychOdplatZbycInnychRzeczy* PIT36_PrzychOdplatZbycInnychRzeczy = nullptr;
    TPIT36_KosztyOdplatZbycInnychRzeczy* PIT36_KosztyOdplatZbycInnychRzeczy = nullptr;
    TPIT36_DochodOdplatZbycInnychRzeczy* PIT36_DochodOdplatZbycInnychRzeczy = nullptr;
    TPIT36_StrataOdplatZbycInnychRzeczy* PIT36_StrataOdplatZbycInnychRzeczy = nullptr;
    void InitializeChilds() override;
};

class TPIT36_OdplatZbycInnychRzeczyMalzonkow
    : public TSekcjaMalzonkow<TPIT36_OdplatZbycInnychRzeczy> {
    VIMO_CLASS_NAME(TPIT36_OdplatZbycInnychRzeczyMalzonkow)
    using TSekcjaMalzonkow::TSekcjaMalzonkow;
};

} // namespace vimo
