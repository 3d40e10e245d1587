#include "engine/forms/pito/PitoIdentification.h"

#include "engine/core/TaxLimits.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoMessages.h"

namespace vimo::pito {
namespace {

// Identification fields follow the person's data only where the gate lets them take part.
void FollowGate(TFormNode* AField) {
    if (TPITO* annex = PITOOf(AField))
        AField->SetSynchronization(annex->CzyWykonacObliczenia(AField) &&
                                   !AField->SynchroTypes().empty());
}

// Empties a field behind the spouse switch unless the user holds it.
void ClearUnlessHeld(TPoleFormularza* AField) {
    if (AField->CalcLockByUser() || AField->ShortLock())
        return;
    AField->SetEmpty(true);
    AField->SetIsResultField(false);
}

} // namespace

void TPITO_NumerIdentyfikacyjny::DoCalculate() {
    TPFTekst240::DoCalculate();
    FollowGate(this);
}
void TPITO_SkreslenieNIP::DoCalculate() {
    TPFLogiczne::DoCalculate();
    FollowGate(this);
}
void TPITO_SkresleniePESEL::DoCalculate() {
    TPFLogiczne::DoCalculate();
    FollowGate(this);
}
void TPITO_Nazwisko::DoCalculate() {
    TPFTekst240::DoCalculate();
    FollowGate(this);
}
void TPITO_PierwszeImie::DoCalculate() {
    TPFTekst240::DoCalculate();
    FollowGate(this);
}
void TPITO_DataUrodzenia::DoCalculate() {
    TPFData::DoCalculate();
    FollowGate(this);
}

void TPITO_DaneIdentyfikacyjneOsobyFizycznej::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    NumerIdentyfikacyjnyOsobyFizycznej = CreateChild<TPITO_NumerIdentyfikacyjny>(
        true, std::u16string(u"Numer identyfikacji podatkowej"));
    SkreslenieNIP = CreateChild<TPITO_SkreslenieNIP>(true, std::u16string());
    SkresleniePESEL = CreateChild<TPITO_SkresleniePESEL>(true, std::u16string());
    Nazwisko = CreateChild<TPITO_Nazwisko>(true, std::u16string(u"Nazwisko"));
    PierwszeImie = CreateChild<TPITO_PierwszeImie>(true, std::u16string(u"Pierwsze imię"));
    DataUrodzenia = CreateChild<TPITO_DataUrodzenia>(true, std::u16string(u"Data urodzenia"));
}

void TPITO_DaneIdentyfikacyjneOsobyFizycznej::DoCalculate() {
    TFormulKogoData::DoCalculate();
    if (PodatnikOnForm())
        return;
    TPITO* annex = PITOOf(this);
    if (!annex || !annex->NieWypelniamDanychMalzonka->Value())
        return;
    for (TPoleFormularza* field : std::initializer_list<TPoleFormularza*>{
             NumerIdentyfikacyjnyOsobyFizycznej, SkreslenieNIP, SkresleniePESEL, Nazwisko,
             PierwszeImie, DataUrodzenia})
        ClearUnlessHeld(field);
}

void TPITO_DaneIdentyfikacyjneMalzonkow::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    const TKogoDane own = KogoDane() == kdPod ? kdPod : kdMal;
    const TKogoDane other = own == kdPod ? kdMal : kdPod;
    Kolumna1 = CreateChild<TPITO_DaneIdentyfikacyjneOsobyFizycznej>(
        true, std::u16string(u"Dane podatnika"), true, own);
    Kolumna2 = CreateChild<TPITO_DaneIdentyfikacyjneOsobyFizycznej>(
        true, std::u16string(u"Dane małżonka"), false, other);
}

TPITO_DaneIdentyfikacyjneOsobyFizycznej*
TPITO_DaneIdentyfikacyjneMalzonkow::GetDaneIdentyfikacyjne(TKogoDane AKogo) const {
    return AKogo == kdPod ? Kolumna1 : Kolumna2;
}

TPITO_DaneIdentyfikacyjneOsobyFizycznej*
TPITO_DaneIdentyfikacyjneMalzonkow::DaneIdentyfikacyjneOsoby(TKogoDane pKogoDane) const {
    return Kolumna1->KogoDane() == pKogoDane ? Kolumna1 : Kolumna2;
}

// ---- switch 8a ----

std::u16string TPITO_NieWypelniamDanychMalzonkaNaPITO::SynchroTypes() {
    return u"{4C2B8E61-7D0A-4F3B-9E15-2A6C8D9B3F70}";
}

std::u16string TPITO_NieWypelniamDanychMalzonkaNaPITO::GetContextData() {
    TPITO* annex = PITOOf(this);
    if (!annex)
        return {};
    const TKogoDane kogo = annex->KogoDane();
    if (kogo != kdPod && kogo != kdMal)
        return {};
    return KogoDaneContext(kogo);
}

void TPITO_NieWypelniamDanychMalzonkaNaPITO::DoCalculate() {
    TPFLogiczne::DoCalculate();
    TPITO* annex = PITOOf(this);
    if (!annex)
        return;
    // The first annexes of one person keep one value of the switch, unless the spouses settle
    // jointly (then the switch has no place at all).
    const bool first = annex->PierwszyZalacznik() == annex;
    SetSynchronization(first && !annex->RozliczenieWspolne());
}

void TPITO_NieWypelniamDanychMalzonkaNaPITO::CheckErrors() {
    TPFLogiczne::CheckErrors();
    TPITO* annex = PITOOf(this);
    if (!annex || !Value() || !annex->CzyWykonacObliczenia(this))
        return;
    if (annex->RozliczenieWspolne()) {
        const bool onScale = annex->MaPITONaPITSkala(kdPod) || annex->MaPITONaPITSkala(kdMal);
        const bool onBoth28 = annex->MaPITONaPIT28(kdPod) && annex->MaPITONaPIT28(kdMal);
        if (onScale || onBoth28)
            AddErr(errMid, Komunikat(komunikat::WybranoRodzajRozliczeniaRozliczenieMalzonkow));
    } else if (annex->RozliczenieOsobne()) {
        auto has = [&](TKogoDane k) {
            return annex->MaPITONaPITSkala(k) || annex->MaPITONaPIT28(k);
        };
        if (has(kdPod) && has(kdMal))
            AddErr(errMid, Komunikat(komunikat::JezeliMalzonkowieRozliczajaSieIndywidualnie));
    }
}

// ---- year ----

void TPITO_Rok::DoCalculate() {
    TPITO* annex = PITOOf(this);
    if (annex && !annex->CzyWykonacObliczenia(this))
        return;
    TRok::DoCalculate();
}

void TPITO_Rok::CheckErrors() {
    TPITO* annex = PITOOf(this);
    if (annex && !annex->CzyWykonacObliczenia(this))
        return;
    TRok::CheckErrors();
}

} // namespace vimo::pito
