#pragma once

// Person-level totals of the information returns: the 50 % costs over all PIT-11 forms of the
// person, the yearly scholarship above the free limit and the number of its payers.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"

namespace vimo {

class TPodatnik;

class TLaczneKoszty50ProcPrAutorKraj : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TLaczneKoszty50ProcPrAutorKraj)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};
class TLaczne50ProcSPKraj : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TLaczne50ProcSPKraj)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};
// Set by the input-form transfer only.
class TLacznaKwWyplStypendiumArt21Ust1Pkt40b : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TLacznaKwWyplStypendiumArt21Ust1Pkt40b)
    using TKwota2Nieujemna::TKwota2Nieujemna;
};

class TJedenPlatnik : public TEnumItem {
    VIMO_CLASS_NAME(TJedenPlatnik)
    using TEnumItem::TEnumItem;
};
class TKilkuPlatnikow : public TEnumItem {
    VIMO_CLASS_NAME(TKilkuPlatnikow)
    using TEnumItem::TEnumItem;
};
class TIloscPlatnikow : public TPFEnum {
    VIMO_CLASS_NAME(TIloscPlatnikow)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    std::u16string GetCaption() const override { return u"Ilość płatników"; }
    TJedenPlatnik* JedenPlatnik = nullptr;
    TKilkuPlatnikow* KilkuPlatnikow = nullptr;
};
// Chosen by the input-form transfer from the number of the person's PIT-8C forms with
// scholarship data (a choice cannot write itself inside its own calculation).
class TIloscPlatnikowStypendiumArt21Ust1Pkt40b : public TIloscPlatnikow {
    VIMO_CLASS_NAME(TIloscPlatnikowStypendiumArt21Ust1Pkt40b)
    using TIloscPlatnikow::TIloscPlatnikow;
};

} // namespace vimo
