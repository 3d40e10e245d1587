#pragma once

// Stand-in of the PIT-28 return until the return is built: identification and address, tax
// office, the lump-sum tax due with the 1 % block, and the PIT/O, PIT/D and ORD-ZU lists; the
// revenue, losses, lump-sum tax and the contributions the input forms are split into (the pp
// fields take the carried items; nothing computes the deducted amounts yet). Its PIT/O annexes
// are the real ones and read the revenue, losses, contributions and lump-sum tax held here.

#include "engine/core/IdentificationFields.h"
#include "engine/core/Opp.h"
#include "engine/core/YearBases.h"
#include "engine/forms/ordzu/ORDZU.h"
#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pito/PitoAnnex.h"

namespace vimo {

class TPIT28 : public TFormularzKogoData, public pito::TPITOZeznanieGlowne {
    VIMO_CLASS_NAME(TPIT28)
    using TFormularzKogoData::TFormularzKogoData;

    void InitializeChilds() override {
        TFormularzKogoData::InitializeChilds();
        UrzadSkarbowy = CreateChild<TUrzadSkarbowy>(true, std::u16string());
        DaneIdentyfikacyjneIAdres =
            CreateChild<TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania>(true, u"Dane");
        DaneIdentyfikacyjneIAdres->NrIdent->SetNIPEnabled(true);
        DaneIdentyfikacyjneIAdres->NrIdent->SetPESELEnabled(true);
        PIT28_KwotaNaleznegoRyczaltu = CreateChild<TKwota2>(true, u"Kwota należnego ryczałtu");
        OPP = CreateChild<TOPP>(true, std::u16string());
        PIT28_VimoO = CreateChild<pito::TVimoO>(true, std::u16string());
        PIT28_VimoD = CreateChild<TVimoD>(true, std::u16string());
        ORDZUy = CreateChild<TORDZUy>(true, std::u16string());
        PIT28_RazemOgolemPrzychody = CreateChild<TKwota2>(true, u"Przychody ogółem");
        PIT28_Art17PrzychodyOgolem = CreateChild<TKwota2>(true, u"Przychody z art. 17");
        PIT28_StratyZLatUbieglych = CreateChild<TKwota2>(true, u"Straty z lat ubiegłych");
        PIT28_SkladkiZUS = CreateChild<TKwota2>(true, u"Składki na ubezpieczenia społeczne");
        PIT28_ppSkladkiZUS = CreateChild<TKwota2>(true, u"Składki na ubezpieczenia społeczne");
        PIT28_RyczaltOdPrzychodowEwidencjonowanych = CreateChild<TKwota2>(true, u"Ryczałt");
        PIT28_SkladkaZdrowotna = CreateChild<TKwota2>(true, u"Składka zdrowotna");
        PIT28_ppSkladkaZdrowotna = CreateChild<TKwota2>(true, u"Składka zdrowotna");
    }
    std::u16string SymbolFormularza() override { return u"PIT-28"; }
    TFormulDataList* ListaPITD() override { return PIT28_VimoD; }
    TFormulDataList* ListaPITO() override { return PIT28_VimoO; }

    pito::TPITORodzajZeznania PITORodzajZeznania() override {
        return pito::TPITORodzajZeznania::PIT28;
    }
    bool PITOOpodatkowanieWspolne() override { return false; }
    std::u16string PITONumerSposobuOpodatkowania() override { return {}; }
    pito::TVimoO* PITOLista() override { return PIT28_VimoO; }
    TPFKwotowe* PITOPozycja(pito::TPITOPozycjaZeznania APozycja, TKogoDane) override {
        using P = pito::TPITOPozycjaZeznania;
        switch (APozycja) {
        case P::PIT28_RazemOgolemPrzychody:
            return PIT28_RazemOgolemPrzychody;
        case P::PIT28_Art17PrzychodyOgolem:
            return PIT28_Art17PrzychodyOgolem;
        case P::PIT28_StratyZLatUbieglych:
            return PIT28_StratyZLatUbieglych;
        case P::PIT28_SkladkiZUS:
            return PIT28_SkladkiZUS;
        case P::PIT28_RyczaltOdPrzychodowEwid:
            return PIT28_RyczaltOdPrzychodowEwidencjonowanych;
        case P::PIT28_SkladkaZdrowotna:
            return PIT28_SkladkaZdrowotna;
        default:
            return nullptr;
        }
    }

    TUrzadSkarbowy* UrzadSkarbowy = nullptr;
    TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* DaneIdentyfikacyjneIAdres = nullptr;
    TKwota2* PIT28_KwotaNaleznegoRyczaltu = nullptr;
    TOPP* OPP = nullptr;
    pito::TVimoO* PIT28_VimoO = nullptr;
    TVimoD* PIT28_VimoD = nullptr;
    TORDZUy* ORDZUy = nullptr;
    TKwota2* PIT28_RazemOgolemPrzychody = nullptr;
    TKwota2* PIT28_Art17PrzychodyOgolem = nullptr;
    TKwota2* PIT28_StratyZLatUbieglych = nullptr;
    TKwota2* PIT28_SkladkiZUS = nullptr;
    TKwota2* PIT28_ppSkladkiZUS = nullptr;
    TKwota2* PIT28_RyczaltOdPrzychodowEwidencjonowanych = nullptr;
    TKwota2* PIT28_SkladkaZdrowotna = nullptr;
    TKwota2* PIT28_ppSkladkaZdrowotna = nullptr;
};

} // namespace vimo
