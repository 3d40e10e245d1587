#pragma once

// The USP/W payment form ("Wpłata gotówkowa / Polecenie przelewu na rachunek organu
// podatkowego") with which the tax of a return is paid into the tax office's account, and its
// three printed variants TUSP1, TUSP2, TUSP4. The set generator fills the amount, the symbol,
// the office and the payer from the return; the form finds the office's account in the tax-office
// directory, writes the amount in words and proposes the period.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/YearBases.h"

namespace vimo {

// A text field whose value is one the set generator writes from the return: a typed value that
// differs from it is reported naming the return.
class TUSPW_PoleZZeznania : public TPFTekst {
public:
    using TPFTekst::TPFTekst;
    std::unique_ptr<TError> ValueNotEqualMessage() override;

protected:
    // errLow AMessage (a catalogue number) when the field is empty and every error is asked for.
    void SprawdzWypelnienie(int AMessage);
};

class TUSPW_US2 : public TUSPW_PoleZZeznania {
    VIMO_CLASS_NAME(TUSPW_US2)
    using TUSPW_PoleZZeznania::TUSPW_PoleZZeznania;
};

class TUSPW_US1 : public TUSPW_PoleZZeznania {
    VIMO_CLASS_NAME(TUSPW_US1)
    using TUSPW_PoleZZeznania::TUSPW_PoleZZeznania;
    // Emptying the authority's name empties its continuation too.
    void SetEmpty(bool Value) override;
    void CheckErrors() override;
};

// A bank account: dashes and spaces are dropped when a value is stored.
class TUSPW_PoleRachunku : public TUSPW_PoleZZeznania {
public:
    using TUSPW_PoleZZeznania::TUSPW_PoleZZeznania;
    int32_t MaxLen() const override { return 26; }
    void SetValue(const std::u16string& Value) override;

protected:
    void SprawdzRachunek();
};

class TUSPW_NrRachunku : public TUSPW_PoleRachunku {
    VIMO_CLASS_NAME(TUSPW_NrRachunku)
    using TUSPW_PoleRachunku::TUSPW_PoleRachunku;
    void DoCalculate() override;
    void CheckErrors() override;
};

class TPrzelewKwotyDoOrganuPodatk : public TEnumItem {
    VIMO_CLASS_NAME(TPrzelewKwotyDoOrganuPodatk)
    using TEnumItem::TEnumItem;
};
class TWplataKwotyDoOrganuPodatk : public TEnumItem {
    VIMO_CLASS_NAME(TWplataKwotyDoOrganuPodatk)
    using TEnumItem::TEnumItem;
};
class TTrzyliterowaKwotaSlownie : public TEnumItem {
    VIMO_CLASS_NAME(TTrzyliterowaKwotaSlownie)
    using TEnumItem::TEnumItem;
};
class TPelnaKwotaSlownie : public TEnumItem {
    VIMO_CLASS_NAME(TPelnaKwotaSlownie)
    using TEnumItem::TEnumItem;
};

class TUSPW_ppFormaPlatnosci : public TPFEnum {
    VIMO_CLASS_NAME(TUSPW_ppFormaPlatnosci)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    void CheckErrors() override;
    TPrzelewKwotyDoOrganuPodatk* PrzelewKwotyDoOrganuPodatk = nullptr;
    TWplataKwotyDoOrganuPodatk* WplataKwotyDoOrganuPodatk = nullptr;
};

class TUSPW_ppZapisKwotySlownie : public TPFEnum {
    VIMO_CLASS_NAME(TUSPW_ppZapisKwotySlownie)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    void CheckErrors() override;
    TTrzyliterowaKwotaSlownie* TrzyliterowaKwotaSlownie = nullptr;
    TPelnaKwotaSlownie* PelnaKwotaSlownie = nullptr;
};

class TUSPW_Kwota : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TUSPW_Kwota)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void CheckErrors() override;
    TUSPW_ppFormaPlatnosci* USPW_ppFormaPlatnosci = nullptr;
    TUSPW_ppZapisKwotySlownie* USPW_ppZapisKwotySlownie = nullptr;
};

class TUSPW_ppNrRachunkuZobowiazanego : public TUSPW_PoleRachunku {
    VIMO_CLASS_NAME(TUSPW_ppNrRachunkuZobowiazanego)
    using TUSPW_PoleRachunku::TUSPW_PoleRachunku;
    // The payer's own account is typed; nothing generates it.
    std::unique_ptr<TError> ValueNotEqualMessage() override {
        return TPFTekst::ValueNotEqualMessage();
    }
    void CheckErrors() override;
};

class TUSPW_ppKwotaSlownie : public TPFTekst {
    VIMO_CLASS_NAME(TUSPW_ppKwotaSlownie)
    using TPFTekst::TPFTekst;
    void DoCalculate() override;
    void CheckErrors() override;
};

class TUSPW_NrRachunkuLubKwotaSlownie : public TPFTekst {
    VIMO_CLASS_NAME(TUSPW_NrRachunkuLubKwotaSlownie)
    using TPFTekst::TPFTekst;
    void InitializeChilds() override;
    void DoCalculate() override;
    TUSPW_ppNrRachunkuZobowiazanego* USPW_ppNrRachunkuZobowiazanego = nullptr;
    TUSPW_ppKwotaSlownie* USPW_ppKwotaSlownie = nullptr;
};

class TUSPW_Nazwa1 : public TUSPW_PoleZZeznania {
    VIMO_CLASS_NAME(TUSPW_Nazwa1)
    using TUSPW_PoleZZeznania::TUSPW_PoleZZeznania;
    void CheckErrors() override;
};

class TUSPW_Nazwa2 : public TPFTekst {
    VIMO_CLASS_NAME(TUSPW_Nazwa2)
    using TPFTekst::TPFTekst;
};

class TUSPW_Identyfikator : public TUSPW_PoleZZeznania {
    VIMO_CLASS_NAME(TUSPW_Identyfikator)
    using TUSPW_PoleZZeznania::TUSPW_PoleZZeznania;
    int32_t MaxLen() const override { return 14; }
    void CheckErrors() override;
};

class TUSPW_TypIdentyfikatora : public TUSPW_PoleZZeznania {
    VIMO_CLASS_NAME(TUSPW_TypIdentyfikatora)
    using TUSPW_PoleZZeznania::TUSPW_PoleZZeznania;
    int32_t MaxLen() const override { return 1; }
    void CheckErrors() override;
};

class TUSPW_Okres : public TUSPW_PoleZZeznania {
    VIMO_CLASS_NAME(TUSPW_Okres)
    using TUSPW_PoleZZeznania::TUSPW_PoleZZeznania;
    int32_t MaxLen() const override { return 7; }
    void DoCalculate() override;
    void CheckErrors() override;
};

class TUSPW_SymbolFormularza : public TUSPW_PoleZZeznania {
    VIMO_CLASS_NAME(TUSPW_SymbolFormularza)
    using TUSPW_PoleZZeznania::TUSPW_PoleZZeznania;
    int32_t MaxLen() const override { return 7; }
    void CheckErrors() override;
};

class TUSPW_IdentyfikacjaZobowiazania : public TPFTekst {
    VIMO_CLASS_NAME(TUSPW_IdentyfikacjaZobowiazania)
    using TPFTekst::TPFTekst;
};

class TUSPW_ppData : public TPFData {
    VIMO_CLASS_NAME(TUSPW_ppData)
    using TPFData::TPFData;
};

class TUSPW_ppPodpis : public TPFTekst {
    VIMO_CLASS_NAME(TUSPW_ppPodpis)
    using TPFTekst::TPFTekst;
};

class TUSPW_PieczecDataPodpisZobowiazanego : public TFormNode {
    VIMO_CLASS_NAME(TUSPW_PieczecDataPodpisZobowiazanego)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    TUSPW_ppData* USPW_ppData = nullptr;
    TUSPW_ppPodpis* USPW_ppPodpis = nullptr;
};

class TUSPW : public TZalacznikKogoData {
    VIMO_CLASS_NAME(TUSPW)
    using TZalacznikKogoData::TZalacznikKogoData;
    void InitializeChilds() override;

    TUSPW_US1* USPW_US1 = nullptr;
    TUSPW_US2* USPW_US2 = nullptr;
    TUSPW_NrRachunku* USPW_NrRachunku = nullptr;
    TUSPW_Kwota* USPW_Kwota = nullptr;
    TUSPW_NrRachunkuLubKwotaSlownie* USPW_NrRachunkuLubKwotaSlownie = nullptr;
    TUSPW_Nazwa1* USPW_Nazwa1 = nullptr;
    TUSPW_Nazwa2* USPW_Nazwa2 = nullptr;
    TUSPW_Identyfikator* USPW_Identyfikator = nullptr;
    TUSPW_TypIdentyfikatora* USPW_TypIdentyfikatora = nullptr;
    TUSPW_Okres* USPW_Okres = nullptr;
    TUSPW_SymbolFormularza* USPW_SymbolFormularza = nullptr;
    TUSPW_IdentyfikacjaZobowiazania* USPW_IdentyfikacjaZobowiazania = nullptr;
    TUSPW_PieczecDataPodpisZobowiazanego* USPW_PieczecDataPodpisZobowiazanego = nullptr;
};

// The printed variants: the same content, told apart by class.
class TUSP1 : public TUSPW {
    VIMO_CLASS_NAME(TUSP1)
    using TUSPW::TUSPW;
};
class TUSP2 : public TUSPW {
    VIMO_CLASS_NAME(TUSP2)
    using TUSPW::TUSPW;
};
class TUSP4 : public TUSPW {
    VIMO_CLASS_NAME(TUSP4)
    using TUSPW::TUSPW;
};

} // namespace vimo
