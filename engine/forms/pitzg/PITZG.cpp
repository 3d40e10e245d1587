#include "engine/forms/pitzg/PITZG.h"

#include "engine/core/RuleFieldHelpers.h"
#include "engine/forms/pitzg/PITZGMessages.h"
#include "engine/forms/pitzg/PitzgCommon.h"

namespace vimo {

using namespace pitzg;

// ---- choices ----

void TPITZG_IloscSP::InitializeChilds() {
    TPFEnum::InitializeChilds();
    ZJednegoSP = AddEnum<TZJednegoSP>();
    ZJednegoSP->SetCaption(u"Z jednego stosunku pracy");
    ZWieluSP = AddEnum<TZWieluSP>();
    ZWieluSP->SetCaption(u"Z wielu stosunków pracy");
}

void TPITZG_InfoDojazd::InitializeChilds() {
    TPFEnum::InitializeChilds();
    BezDojazdu = AddEnum<TBezDojazdu>();
    BezDojazdu->SetCaption(u"Bez dojazdu z innej miejscowości");
    ZDojazdem = AddEnum<TZDojazdem>();
    ZDojazdem->SetCaption(u"Dojazd z innej miejscowości");
}

void TPITZG_DodatekZaRozlake::InitializeChilds() {
    TPFEnum::InitializeChilds();
    NieBylWyplDodatekZaRozlake = AddEnum<TNieBylWyplDodatekZaRozlake>();
    NieBylWyplDodatekZaRozlake->SetCaption(u"Nie był wypłacany dodatek za rozłąkę");
    BylWyplDodatekZaRozlake = AddEnum<TBylWyplDodatekZaRozlake>();
    BylWyplDodatekZaRozlake->SetCaption(u"Był wypłacany dodatek za rozłąkę");
}

void TPITZG_IloscPodm::InitializeChilds() {
    TPFEnum::InitializeChilds();
    ZJednegoStosunkuPrawnego = AddEnum<TZJednegoStosunkuPrawnego>();
    ZJednegoStosunkuPrawnego->SetCaption(u"Z JEDNEGO stosunku prawnego");
    ZKilkuStosunkowPrawnych = AddEnum<TZKilkuStosunkowPrawnych>();
    ZKilkuStosunkowPrawnych->SetCaption(u"Od więcej niż jednego podmiotu albo od tego samego "
                                        u"podmiotu, ale z tytułu KILKU stosunków prawnych");
}

void TPITZG_IloscPodm::CheckErrors() {
    TPFEnum::CheckErrors();
    if (CheckAllErrors() && Empty() && Koszty && !Koszty->Empty() && BrakOdpowiedzi)
        AddErr(errLow, Komunikat(BrakOdpowiedzi));
}

// ---- the annex ----

void TPITZG_Panstwo::CheckErrors() {
    TPFTekst240::CheckErrors();
    auto* annex = FindParent<TPITZG>();
    TVimoZG* list = annex ? annex->Lista() : nullptr;
    if (Empty()) {
        if (CheckAllErrors())
            AddErr(errLow, Komunikat(komunikat::NiePodanoPanstwa));
        return;
    }
    if (!list)
        return;
    const std::u16string own = MaleLitery(Value());
    for (int32_t i = 0; i < list->Count(); ++i) {
        TPITZG* other = list->Item(i);
        if (other == annex || other->Panstwo->Empty() || MaleLitery(other->Panstwo->Value()) != own)
            continue;
        const std::optional<TPITZGRodzajZeznania> kind = Rodzaj(this);
        std::u16string whose;
        std::u16string form;
        if (kind == TPITZGRodzajZeznania::PIT36 || kind == TPITZGRodzajZeznania::PIT37) {
            whose = other->KogoDane() == kdPod ? u" podatnika" : u" małżonka";
            form = u"PIT-36";
        } else if (kind == TPITZGRodzajZeznania::PIT36L) {
            form = u"PIT-36L";
        } else if (kind == TPITZGRodzajZeznania::PIT38) {
            form = u"PIT-38";
        } else if (kind == TPITZGRodzajZeznania::PIT39) {
            form = u"PIT-39";
        }
        AddErr(errMid, Komunikat(komunikat::DuplikatPanstwa), {whose, form});
        return;
    }
}

void TPITZG::InitializeChilds() {
    TZalacznikKogoData::InitializeChilds();
    SetCaption(u"PIT/ZG");
    Version = u"5b";
    DaneIdentyfikacyjne = CreateChild<TDaneIdentyfikacyjneOsobyFizycznej>(
        true, u"Dane identyfikacyjne osoby fizycznej", true, KogoDane());
    DaneIdentyfikacyjne->NrIdent->SetNIPEnabled(true);
    DaneIdentyfikacyjne->NrIdent->SetPESELEnabled(true);
    RokPodatkowy = CreateChild<TPITZG_Rok>(true, u"Rok");
    Panstwo = CreateChild<TPITZG_Panstwo>(true, u"Państwo uzyskania dochodu");
    PIT36 = CreateChild<TDochodyZG_PIT36>(
        true, u"Dochody i podatek rozliczane w zeznaniu podatkowym PIT-36");
    PIT36L = CreateChild<TDochodyZG_PIT36L>(
        true, u"Dochody i podatek rozliczane w zeznaniu podatkowym PIT-36L");
    PIT38 = CreateChild<TDochodyZG_PIT38>(
        true, u"Dochody i podatek rozliczane w zeznaniu podatkowym PIT-38");
    PIT39 = CreateChild<TDochodyZG_PIT39>(
        true, u"Dochody i podatek rozliczane w zeznaniu podatkowym PIT-39");
    PITZG_RazemPrzychArt27Ust8 = PIT36->PITZG_RazemPrzychArt27Ust8;
    PITZG_RazemPodatekZaplaconyZaGranica = PIT36->PITZG_RazemPodatekZaplaconyZaGranica;
}

TVimoZG* TPITZG::Lista() const {
    return dynamic_cast<TVimoZG*>(Parent());
}

TPITZG* TVimoZG::AddPITZG() {
    return CreateItem<TPITZG>(true, std::u16string(u"PIT/ZG"));
}

} // namespace vimo
