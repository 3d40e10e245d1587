#pragma once

// Stand-in of the PIT-36/PIT-37 return until the return is built: which of the two it is, the
// way of taxation, both persons' identification, the tax office and purpose, the tax due with
// the 1 % block, and the PIT/O, PIT/D and ORD-ZU lists.

#include "engine/core/YearBases.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/Opp.h"
#include "engine/forms/ordzu/ORDZU.h"
#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pito/PITO.h"

namespace vimo {

class TJestemPIT37 : public TEnumItem {
    VIMO_CLASS_NAME(TJestemPIT37)
    using TEnumItem::TEnumItem;
};
class TJestemPIT36 : public TEnumItem {
    VIMO_CLASS_NAME(TJestemPIT36)
    using TEnumItem::TEnumItem;
};

class TPITSkala_CzymJestem : public TPFEnum {
    VIMO_CLASS_NAME(TPITSkala_CzymJestem)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override {
        TPFEnum::InitializeChilds();
        JestemPIT37 = AddEnum<TJestemPIT37>();
        JestemPIT36 = AddEnum<TJestemPIT36>();
    }
    TJestemPIT37* JestemPIT37 = nullptr;
    TJestemPIT36* JestemPIT36 = nullptr;
};

class TPIT36PIT37_SposOpodatkowania : public TPFEnum {
    VIMO_CLASS_NAME(TPIT36PIT37_SposOpodatkowania)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override {
        TPFEnum::InitializeChilds();
        OpodatkowIndywidualne = AddEnum<TEnumItem>();
        OpodatkowWspolnieZMalzonkiemZyjacym = AddEnum<TEnumItem>();
        OpodatkowWspolnieZMalzonkiemZmarlym = AddEnum<TEnumItem>();
        OpodatkowJakoOsSamotnieWychowDzieci = AddEnum<TEnumItem>();
    }
    TEnumItem* OpodatkowIndywidualne = nullptr;
    TEnumItem* OpodatkowWspolnieZMalzonkiemZyjacym = nullptr;
    TEnumItem* OpodatkowWspolnieZMalzonkiemZmarlym = nullptr;
    TEnumItem* OpodatkowJakoOsSamotnieWychowDzieci = nullptr;
};

// The identification of both persons: the filer's part and the spouse's.
class TPITSkala_DaneIdentyfikacyjneMalzonkowZAdresemZamieszkania : public TFormNode {
    VIMO_CLASS_NAME(TPITSkala_DaneIdentyfikacyjneMalzonkowZAdresemZamieszkania)
    using TFormNode::TFormNode;
    void InitializeChilds() override {
        TFormNode::InitializeChilds();
        auto* form = dynamic_cast<IKogoDane*>(FindSupportingParent(this, IID_IKogoDane));
        const TKogoDane kogo = form ? form->GetKogoDane() : kdPod;
        Podatnik = CreateChild<TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania>(
            true, u"Dane podatnika", true, kogo);
        Malzonek = CreateChild<TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania>(
            true, u"Dane małżonka", false, kogo == kdMal ? kdPod : kdMal);
        for (auto* block : {Podatnik, Malzonek}) {
            block->NrIdent->SetNIPEnabled(true);
            block->NrIdent->SetPESELEnabled(true);
        }
    }
    TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania*
    GetDaneIdentyfikacyjne(TKogoDane AKolumna) {
        return AKolumna == kdMal ? Malzonek : Podatnik;
    }
    TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* Podatnik = nullptr;
    TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* Malzonek = nullptr;
};

class TPITSkala_ObliczenieZobowiazaniaPodatkowego : public TFormNode {
    VIMO_CLASS_NAME(TPITSkala_ObliczenieZobowiazaniaPodatkowego)
    using TFormNode::TFormNode;
    void InitializeChilds() override {
        TFormNode::InitializeChilds();
        PIT36PIT37_PodatekNalezny = CreateChild<TKwota2>(true, u"Podatek należny");
    }
    TKwota2* PIT36PIT37_PodatekNalezny = nullptr;
};

class TPITSkala : public TFormularzKogoData {
    VIMO_CLASS_NAME(TPITSkala)
    using TFormularzKogoData::TFormularzKogoData;

    void InitializeChilds() override {
        TFormularzKogoData::InitializeChilds();
        PITSkala_CzymJestem = CreateChild<TPITSkala_CzymJestem>(true, u"Czym jestem");
        DaneIdentyfikacyjneOsobyFizycznej =
            CreateChild<TPITSkala_DaneIdentyfikacyjneMalzonkowZAdresemZamieszkania>(
                true, u"Dane identyfikacyjne małżonków");
        PIT36PIT37_SposOpodatkowania =
            CreateChild<TPIT36PIT37_SposOpodatkowania>(true, u"Sposób opodatkowania");
        UrzadSkarbowy = CreateChild<TUrzadSkarbowy>(true, std::u16string());
        CelZlozenia = CreateChild<TCelZlozeniaFormularza>(true, std::u16string());
        ObliczenieZobowiazaniaPodatkowego =
            CreateChild<TPITSkala_ObliczenieZobowiazaniaPodatkowego>(true, std::u16string());
        OPP = CreateChild<TOPP>(true, std::u16string());
        VimoO = CreateChild<TVimoO>(true, std::u16string());
        VimoD = CreateChild<TVimoD>(true, std::u16string());
        ORDZUy = CreateChild<TORDZUy>(true, std::u16string());
    }
    std::u16string GetCaption() const override { return SymbolText(); }
    std::u16string SymbolFormularza() override { return SymbolText(); }

    TFormulDataList* ListaPITD() override { return VimoD; }
    TFormulDataList* ListaPITO() override { return VimoO; }
    TPFEnum* PoleSposobuOpodatkowania() override { return PIT36PIT37_SposOpodatkowania; }

    bool WypelnianiePolMalzonkaDozwolone() {
        auto* s = PIT36PIT37_SposOpodatkowania;
        return !s->Empty() && (s->OpodatkowWspolnieZMalzonkiemZyjacym->Value() ||
                               s->OpodatkowWspolnieZMalzonkiemZmarlym->Value());
    }

    TPITSkala_CzymJestem* PITSkala_CzymJestem = nullptr;
    TPITSkala_DaneIdentyfikacyjneMalzonkowZAdresemZamieszkania* DaneIdentyfikacyjneOsobyFizycznej =
        nullptr;
    TPIT36PIT37_SposOpodatkowania* PIT36PIT37_SposOpodatkowania = nullptr;
    TUrzadSkarbowy* UrzadSkarbowy = nullptr;
    TCelZlozeniaFormularza* CelZlozenia = nullptr;
    TPITSkala_ObliczenieZobowiazaniaPodatkowego* ObliczenieZobowiazaniaPodatkowego = nullptr;
    TOPP* OPP = nullptr;
    TVimoO* VimoO = nullptr;
    TVimoD* VimoD = nullptr;
    TORDZUy* ORDZUy = nullptr;

private:
    std::u16string SymbolText() const {
        const auto* item = PITSkala_CzymJestem ? PITSkala_CzymJestem->JestemPIT36 : nullptr;
        return item && item->StoredAsVariant() == TVariant(true) ? u"PIT-36" : u"PIT-37";
    }
};

} // namespace vimo
