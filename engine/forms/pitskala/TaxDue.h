#pragma once

// Tax due and the final amounts of the return: the tax after deductions, the tax due, its
// differences with the advances due, the amount to pay and the overpayment of a PIT-37 and, on a
// PIT-36, the advances paid, the amount to pay with the flat taxes and the overpayment.

#include "engine/core/FilingFields.h"
#include "engine/forms/pitskala/KindCaptions.h"
#include "engine/forms/pitskala/ReturnFilingFields.h"
#include "engine/forms/pitskala/SectionFields.h"

namespace vimo {

// The sum of advances due of both persons (on a PIT-36 with their minor children's advances);
// a PIT-37 shows it in whole złoty, the stored value keeps the grosze.
class TPIT36PIT37_SumaNaleznychZaliczek : public TKwota2Nieujemna,
                                          public pitskala_nodes::TOpisWgRodzaju {
    VIMO_CLASS_NAME(TPIT36PIT37_SumaNaleznychZaliczek)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    void UstawOpisRodzaju(bool APit37) override;
    std::u16string OutputFormat() const override;
};

// PIT-36: the tax less both persons' health contributions and deductions from tax and the
// housing relief of the year.
class TPIT36_PodatekPoOdliczeniach : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_PodatekPoOdliczeniach)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

class TPIT36PIT37_PodatekNalezny : public TKwotaCNieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_PodatekNalezny)
    using TKwotaCNieujemna::TKwotaCNieujemna;
    void DoCalculate() override;
    bool BrakDanychUzytkownika() override { return TPoleFormularza::BrakDanychUzytkownika(); }
};

// A difference of the tax due and the advances due (or the other way round) when positive.
class TRoznicaPodatekZaliczki : public TKwota2Nieujemna {
public:
    TRoznicaPodatekZaliczki(TFormNode* AParent, bool AEnabled, std::u16string ACaption,
                            bool AOdwrotna)
        : TKwota2Nieujemna(AParent, AEnabled, std::move(ACaption)), FOdwrotna(AOdwrotna) {}
    void DoCalculate() override;

private:
    bool FOdwrotna;
};

class TPIT36_RoznicaPomPodatkiemASumaZalNal : public TRoznicaPodatekZaliczki {
    VIMO_CLASS_NAME(TPIT36_RoznicaPomPodatkiemASumaZalNal)
    TPIT36_RoznicaPomPodatkiemASumaZalNal(TFormNode* AParent, bool AEnabled = true,
                                          std::u16string ACaption = {})
        : TRoznicaPodatekZaliczki(AParent, AEnabled, std::move(ACaption), false) {}
};

class TPIT36_RoznicaPomSumaZalNalAPodatkiem : public TRoznicaPodatekZaliczki {
    VIMO_CLASS_NAME(TPIT36_RoznicaPomSumaZalNalAPodatkiem)
    TPIT36_RoznicaPomSumaZalNalAPodatkiem(TFormNode* AParent, bool AEnabled = true,
                                          std::u16string ACaption = {})
        : TRoznicaPodatekZaliczki(AParent, AEnabled, std::move(ACaption), true) {}
};

// PIT-37: the tax due less the advances when the advances are smaller, else 0.
class TPIT37_KwotaDoZaplaty : public TKwotaCNieujemna {
    VIMO_CLASS_NAME(TPIT37_KwotaDoZaplaty)
    using TKwotaCNieujemna::TKwotaCNieujemna;
    void DoCalculate() override;
};

// PIT-37: the advances less the tax due when the tax due is smaller, else 0.
class TPIT37_Nadplata : public TKwotaCNieujemna {
    VIMO_CLASS_NAME(TPIT37_Nadplata)
    using TKwotaCNieujemna::TKwotaCNieujemna;
    void DoCalculate() override;
};

// The tax computation keeps the tax due: the 1 % block reads it.
class TPIT36_ObliczenieZobowiazaniaPodatkowego : public TFormNode {
    VIMO_CLASS_NAME(TPIT36_ObliczenieZobowiazaniaPodatkowego)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    TPIT36_PodatekPoOdliczeniach* PIT36_PodatekPoOdliczeniach = nullptr;
    TPIT36PIT37_PodatekNalezny* PIT36PIT37_PodatekNalezny = nullptr;
    TPIT36PIT37_SumaNaleznychZaliczek* PIT36PIT37_SumaNaleznychZaliczek = nullptr;
    TPIT36_RoznicaPomPodatkiemASumaZalNal* PIT36_RoznicaPomPodatkiemASumaZalNal = nullptr;
    TPIT36_RoznicaPomSumaZalNalAPodatkiem* PIT36_RoznicaPomSumaZalNalAPodatkiem = nullptr;
    TPIT37_KwotaDoZaplaty* PIT37_KwotaDoZaplaty = nullptr;
    TPIT37_Nadplata* PIT37_Nadplata = nullptr;
};

// Whether the advances paid equal the advances due and are taken over; left unanswered while
// advances are due, it says that the advances due were carried over anyway.
class TPIT36_SumaWplaconychZaliczek_DodatkDzialan : public TPoleLogiczneTakNie {
    VIMO_CLASS_NAME(TPIT36_SumaWplaconychZaliczek_DodatkDzialan)
    using TPoleLogiczneTakNie::TPoleLogiczneTakNie;
    void CheckErrors() override;
};

// Advances paid: taken over from the advances due ("Tak" or no answer) or typed ("Nie").
class TPIT36_SumaWplaconychZaliczek : public TKwotaCNieujemna {
    VIMO_CLASS_NAME(TPIT36_SumaWplaconychZaliczek)
    using TKwotaCNieujemna::TKwotaCNieujemna;
    TPIT36_SumaWplaconychZaliczek_DodatkDzialan* PIT36_SumaWplaconychZaliczek_DodatkDzialan =
        nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;
};

// PIT-36: the tax due with the flat taxes, less the advances paid and the tax paid abroad.
class TPIT36_KwotaDoZaplaty : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_KwotaDoZaplaty)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

// PIT-36: the amount to pay less the entitled child-relief difference, 0 when that is larger.
class TPIT36_KwDoZaplatyPomnOPrzyslugKwRoznicy : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_KwDoZaplatyPomnOPrzyslugKwRoznicy)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

// PIT-36: the overpayment and the entitled difference less the amount to pay, when positive.
class TPIT36_LacznaKwZwrotu : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_LacznaKwZwrotu)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    void CheckErrors() override;
};

// PIT-36: the opposite of the amount to pay, when positive; never empty.
class TPIT36_Nadplata : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_Nadplata)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

class TPIT36_KwDoZaplaty : public TFormNode {
    VIMO_CLASS_NAME(TPIT36_KwDoZaplaty)
    using TFormNode::TFormNode;
    TPIT36_SumaWplaconychZaliczek* PIT36_SumaWplaconychZaliczek = nullptr;
    TPIT36_KwotaDoZaplaty* PIT36_KwotaDoZaplaty = nullptr;
    TPIT36_KwDoZaplatyPomnOPrzyslugKwRoznicy* PIT36_KwDoZaplatyPomnOPrzyslugKwRoznicy = nullptr;
    TPIT36_Nadplata* PIT36_Nadplata = nullptr;
    TPIT36_LacznaKwZwrotu* PIT36_LacznaKwZwrotu = nullptr;
    void InitializeChilds() override;
};

class TPITSkala;
// Enables the tax-due fields of the chosen return and disables those of the other one.
void PrzelaczPolaPodatkuPIT36PIT37(TPITSkala* AForm, bool APIT36);

} // namespace vimo
