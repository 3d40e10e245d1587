#pragma once

// Two small person sections near the head of the return: the declaration of taxation in the way
// of art. 29 ust. 4, and the additional information of a person (foreign pension only, the
// documentation of art. 25a ust. 1, the exemption of art. 44 ust. 7a with its year).

#include "engine/forms/pitskala/PersonContainers.h"
#include "engine/forms/pitskala/SectionFields.h"

namespace vimo {

class TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyPodatnika : public TFormulKogoData {
    VIMO_CLASS_NAME(TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyPodatnika)
    using TFormulKogoData::TFormulKogoData;
    TPFLogiczne* PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy = nullptr;
    void InitializeChilds() override;
    void CheckErrors() override;
};

class TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyMalzonkow
    : public TDwieKolumny<TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyPodatnika> {
    VIMO_CLASS_NAME(TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyMalzonkow)
    using TDwieKolumny::TDwieKolumny;
    TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyPodatnika*
    GetPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy(TKogoDane K) const noexcept {
        return Kolumna(K);
    }
    TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyPodatnika*
    PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyOsoby(TKogoDane K) const noexcept {
        return Osoby(K);
    }
};

// The four boxes share the spouse-data rule of the second column.
class TInfDodatBox : public TPFLogiczne {
public:
    using TPFLogiczne::TPFLogiczne;
    void CheckErrors() override;
};

class TPIT36_InfDodat_PrzychWylacznieZEmerZagr : public TInfDodatBox {
    VIMO_CLASS_NAME(TPIT36_InfDodat_PrzychWylacznieZEmerZagr)
    using TInfDodatBox::TInfDodatBox;
    void CheckErrors() override;
};

class TPIT36_InfDodat_ObowiazekSporzadzDokumArt25aUst1 : public TInfDodatBox {
    VIMO_CLASS_NAME(TPIT36_InfDodat_ObowiazekSporzadzDokumArt25aUst1)
    using TInfDodatBox::TInfDodatBox;
};

class TPIT36_InfDodat_RokZwolnienieArt44Ust7a : public TInfDodatBox {
    VIMO_CLASS_NAME(TPIT36_InfDodat_RokZwolnienieArt44Ust7a)
    using TInfDodatBox::TInfDodatBox;
};

class TPIT36_InfDodat_5LatZwolnienieArt44Ust7a : public TInfDodatBox {
    VIMO_CLASS_NAME(TPIT36_InfDodat_5LatZwolnienieArt44Ust7a)
    using TInfDodatBox::TInfDodatBox;
    void CheckErrors() override;
};

// The year of the exemption; always counts as typed.
class TPIT36_RokZwolnieniaArt44Ust7a : public TPFNumeryczne {
    VIMO_CLASS_NAME(TPIT36_RokZwolnieniaArt44Ust7a)
    using TPFNumeryczne::TPFNumeryczne;
    int32_t Min() const override { return 0; }
    void AfterCalculate() override;
    void CheckErrors() override;
};

class TDodatkoweInformacjePodatnika : public TFormulKogoData {
    VIMO_CLASS_NAME(TDodatkoweInformacjePodatnika)
    using TFormulKogoData::TFormulKogoData;
    TPIT36_InfDodat_PrzychWylacznieZEmerZagr* PIT36_InfDodat_PrzychWylacznieZEmerZagr = nullptr;
    TPIT36_InfDodat_ObowiazekSporzadzDokumArt25aUst1*
        PIT36_InfDodat_ObowiazekSporzadzDokumArt25aUst1 = nullptr;
    TPIT36_InfDodat_RokZwolnienieArt44Ust7a* PIT36_InfDodat_RokZwolnienieArt44Ust7a = nullptr;
    TPIT36_InfDodat_5LatZwolnienieArt44Ust7a* PIT36_InfDodat_5LatZwolnienieArt44Ust7a = nullptr;
    TPIT36_RokZwolnieniaArt44Ust7a* PIT36_RokZwolnieniaArt44Ust7a = nullptr;
    void InitializeChilds() override;
};

class TDodatkoweInformacjeMalzonkow : public TSekcjaMalzonkow<TDodatkoweInformacjePodatnika> {
    VIMO_CLASS_NAME(TDodatkoweInformacjeMalzonkow)
    using TSekcjaMalzonkow::TSekcjaMalzonkow;
    TDodatkoweInformacjePodatnika* GetDodatkoweInformacje(TKogoDane K) const noexcept {
        return Kolumna(K);
    }
    TDodatkoweInformacjePodatnika* DodatkoweInformacjeOsoby(TKogoDane K) const noexcept {
        return Osoby(K);
    }
};

// The information of art. 44 ust. 7a of one column against its PIT/Z annexes, run by the
// return's check on a PIT-36.
void CheckExemptionArt44Ust7a(TFormNode* AForm, TKogoDane AColumn);

} // namespace vimo
