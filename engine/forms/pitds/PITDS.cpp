#include "engine/forms/pitds/PITDS.h"

#include "engine/core/MessageCatalog.h"
#include "engine/core/Rounding.h"

#include <cmath>
#include <initializer_list>

namespace vimo {

namespace {

namespace komunikat {
// clang-format off
inline constexpr int NiePodanoPrzychoduIKosztow = 11;
inline constexpr int WpisanyProcentUdzialuPrzekracza100 = 16;
inline constexpr int WpisanyProcentUdzialuNieMozeBycUjemny = 17;
inline constexpr int PodanoLiczbeZalacznikowNiezgodna = 577;
inline constexpr int NiePodanoLacznejLiczbyZalacznikow = 578;
inline constexpr int NiePodanoMiejscaProwadzeniaDzialu = 579;
inline constexpr int NiePodanoRodzajuProdukcji = 580;
inline constexpr int NiePodanoNumeruDzialu = 581;
inline constexpr int NiePodanoRozmiaru = 582;
inline constexpr int WpisanoUjemnyRozmiar = 583;
inline constexpr int PodanoKosztyANiePodanoPrzychodu = 584;
inline constexpr int PodanoPrzychodANiePodanoKosztow = 585;
inline constexpr int NiePodanoPrzychoduIKosztowWspolnych = 586;
inline constexpr int NiePodanoUdzialu = 587;
inline constexpr int PodanoKosztyWspolneANiePodanoPrzychodu = 588;
inline constexpr int PodanoPrzychodWspolnyANiePodanoKosztow = 589;
inline constexpr int PozWypelniaSieTylkoNaPierwszym = 590;
inline constexpr int UdzialZaokraglanyPrzyWysylce = 829;
// clang-format on
} // namespace komunikat

const TUserMsg& Komunikat(int ANumer) {
    return UserMsgObliczen(ANumer);
}

bool Wypelnione(std::initializer_list<TFormNode*> ANodes) {
    for (TFormNode* n : ANodes)
        if (!n->Empty())
            return true;
    return false;
}

// Each entered field of a row that is missing while another one is given (a field without a
// message of its own only counts as given).
void SprawdzBraki(std::initializer_list<std::pair<TFormNode*, int>> APola) {
    for (const auto& [pole, komunikat] : APola) {
        if (komunikat == 0 || !pole->Empty())
            continue;
        for (const auto& [inne, unused] : APola) {
            if (inne != pole && !inne->Empty()) {
                pole->AddErr(errLow, Komunikat(komunikat));
                break;
            }
        }
    }
}

void SprawdzPare(TPFKwotowe* APrzychod, TPFKwotowe* AKoszty, int AKosztyBezPrzychodu,
                 int APrzychodBezKosztow) {
    if (APrzychod->Empty() && !AKoszty->Empty())
        APrzychod->AddErr(errLow, Komunikat(AKosztyBezPrzychodu),
                          {AKoszty->NumerPola(), APrzychod->NumerPola()});
    if (AKoszty->Empty() && !APrzychod->Empty())
        AKoszty->AddErr(errLow, Komunikat(APrzychodBezKosztow),
                        {APrzychod->NumerPola(), AKoszty->NumerPola()});
}

} // namespace

// ---- rows ----

void TPITDS_Rozmiar::CheckErrors() {
    TPFNumeryczne::CheckErrors();
    if (CheckAllErrors() && !Empty() && Value() < 0)
        AddErr(errLow, Komunikat(komunikat::WpisanoUjemnyRozmiar), {NumerPola()});
}

void TPITDS_Roznica::DoCalculate() {
    TKwota2::DoCalculate();
    if (!Przychod || !Koszty)
        return;
    if (Przychod->Empty() && Koszty->Empty()) {
        SetEmpty(true);
        return;
    }
    SetValue(Przychod->Value() - Koszty->Value());
}

void TPITDS_UdzialDSPRWspolLubSp::CheckErrors() {
    TPFDouble::CheckErrors();
    if (Empty())
        return;
    if (Value() < 0)
        AddErr(errMid, Komunikat(komunikat::WpisanyProcentUdzialuNieMozeBycUjemny));
    if (Value() > 100)
        AddErr(errMid, Komunikat(komunikat::WpisanyProcentUdzialuPrzekracza100));
    if (DecimalCount(Value()) > 2)
        AddErr(errInfo, Komunikat(komunikat::UdzialZaokraglanyPrzyWysylce), {NumerPola()});
}

void TPITDS_Czesc::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Zrodlo || !Udzial)
        return;
    if (Udzial->Empty() || Zrodlo->Empty()) {
        SetEmpty(true);
        return;
    }
    // To four decimals ties to even, as every four-decimal product and as PIT/B's share;
    // storing rounds to the grosz, halves away from zero.
    const Extended units = static_cast<Extended>(Zrodlo->Value().raw) * Udzial->Value() / 100;
    SetValue(Amount::fromRaw(static_cast<int64_t>(std::nearbyint(units))));
}

void TPITDS_DaneDotyczaceDSPRIndywid::InitializeChilds() {
    TFormNode::InitializeChilds();
    PITDS_MiejsceProwadzeniaDSPRIndywid = CreateChild<TPITDS_MiejsceProwadzeniaDSPRIndywid>(
        true, u"Miejsce prowadzenia działu (adres)");
    PITDS_RodzajDSPRIndywid = CreateChild<TPITDS_RodzajDSPRIndywid>(true, u"Rodzaj produkcji");
    PITDS_NrDSPRIndywid = CreateChild<TPITDS_NrDSPRIndywid>(true, u"Numer działu");
    PITDS_RozmiarDSPRIndywid = CreateChild<TPITDS_RozmiarDSPRIndywid>(true, u"Rozmiar");
    PITDS_PrzychDSPRIndywid = CreateChild<TPITDS_PrzychDSPRIndywid>(true, u"Przychód");
    PITDS_KosztyDSPRIndywid =
        CreateChild<TPITDS_KosztyDSPRIndywid>(true, u"Koszty uzyskania przychodu");
    PITDS_DochodStrataDSPRIndywid =
        CreateChild<TPITDS_DochodStrataDSPRIndywid>(true, u"Dochód / strata");
    PITDS_DochodStrataDSPRIndywid->Przychod = PITDS_PrzychDSPRIndywid;
    PITDS_DochodStrataDSPRIndywid->Koszty = PITDS_KosztyDSPRIndywid;
}

void TPITDS_DaneDotyczaceDSPRIndywid::CheckErrors() {
    TFormNode::CheckErrors();
    if (!CheckAllErrors())
        return;
    TFormNode* miejsce = PITDS_MiejsceProwadzeniaDSPRIndywid;
    TFormNode* rodzaj = PITDS_RodzajDSPRIndywid;
    TFormNode* nr = PITDS_NrDSPRIndywid;
    TFormNode* rozmiar = PITDS_RozmiarDSPRIndywid;
    TFormNode* przychod = PITDS_PrzychDSPRIndywid;
    TFormNode* koszty = PITDS_KosztyDSPRIndywid;
    if (przychod->Empty() && koszty->Empty() && Wypelnione({miejsce, rodzaj, nr, rozmiar}))
        przychod->AddErr(errLow, Komunikat(komunikat::NiePodanoPrzychoduIKosztow));
    SprawdzBraki({{miejsce, komunikat::NiePodanoMiejscaProwadzeniaDzialu},
                  {rodzaj, komunikat::NiePodanoRodzajuProdukcji},
                  {nr, komunikat::NiePodanoNumeruDzialu},
                  {rozmiar, komunikat::NiePodanoRozmiaru},
                  {przychod, 0},
                  {koszty, 0}});
    SprawdzPare(PITDS_PrzychDSPRIndywid, PITDS_KosztyDSPRIndywid,
                komunikat::PodanoKosztyANiePodanoPrzychodu,
                komunikat::PodanoPrzychodANiePodanoKosztow);
}

void TPITDS_DaneDotyczaceDSPRWspolLubSp::InitializeChilds() {
    TFormNode::InitializeChilds();
    PITDS_MiejsceProwadzeniaDSPRWspolLubSp = CreateChild<TPITDS_MiejsceProwadzeniaDSPRWspolLubSp>(
        true, u"Miejsce prowadzenia działu (adres)");
    PITDS_RodzajDSPRWspolLubSp =
        CreateChild<TPITDS_RodzajDSPRWspolLubSp>(true, u"Rodzaj produkcji");
    PITDS_NrDSPRWspolLubSp = CreateChild<TPITDS_NrDSPRWspolLubSp>(true, u"Numer działu");
    PITDS_RozmiarDSPRWspolLubSp = CreateChild<TPITDS_RozmiarDSPRWspolLubSp>(true, u"Rozmiar");
    PITDS_UdzialDSPRWspolLubSp =
        CreateChild<TPITDS_UdzialDSPRWspolLubSp>(true, u"Udział podatnika");
    PITDS_PrzychDSPRWspolLubSp = CreateChild<TPITDS_PrzychDSPRWspolLubSp>(true, u"Przychód łączny");
    PITDS_PrzychDSPRPodatnika =
        CreateChild<TPITDS_PrzychDSPRPodatnika>(true, u"Przychód przypadający na podatnika");
    PITDS_KosztyDSPRWspolLubSp =
        CreateChild<TPITDS_KosztyDSPRWspolLubSp>(true, u"Koszty uzyskania przychodu łączne");
    PITDS_KosztyDSPRPodatnika = CreateChild<TPITDS_KosztyDSPRPodatnika>(
        true, u"Koszty uzyskania przychodu przypadające na podatnika");
    PITDS_DochodStrataDSPRWspolLubSp =
        CreateChild<TPITDS_DochodStrataDSPRWspolLubSp>(true, u"Dochód/strata łączny(-na)");
    PITDS_DochodStrataDSPRPodatnika = CreateChild<TPITDS_DochodStrataDSPRPodatnika>(
        true, u"Dochód/strata przypadający(-ca) na podatnika");
    PITDS_PrzychDSPRPodatnika->Zrodlo = PITDS_PrzychDSPRWspolLubSp;
    PITDS_PrzychDSPRPodatnika->Udzial = PITDS_UdzialDSPRWspolLubSp;
    PITDS_KosztyDSPRPodatnika->Zrodlo = PITDS_KosztyDSPRWspolLubSp;
    PITDS_KosztyDSPRPodatnika->Udzial = PITDS_UdzialDSPRWspolLubSp;
    PITDS_DochodStrataDSPRWspolLubSp->Przychod = PITDS_PrzychDSPRWspolLubSp;
    PITDS_DochodStrataDSPRWspolLubSp->Koszty = PITDS_KosztyDSPRWspolLubSp;
    PITDS_DochodStrataDSPRPodatnika->Przychod = PITDS_PrzychDSPRPodatnika;
    PITDS_DochodStrataDSPRPodatnika->Koszty = PITDS_KosztyDSPRPodatnika;
}

void TPITDS_DaneDotyczaceDSPRWspolLubSp::CheckErrors() {
    TFormNode::CheckErrors();
    if (!CheckAllErrors())
        return;
    TFormNode* miejsce = PITDS_MiejsceProwadzeniaDSPRWspolLubSp;
    TFormNode* rodzaj = PITDS_RodzajDSPRWspolLubSp;
    TFormNode* nr = PITDS_NrDSPRWspolLubSp;
    TFormNode* rozmiar = PITDS_RozmiarDSPRWspolLubSp;
    TFormNode* udzial = PITDS_UdzialDSPRWspolLubSp;
    TFormNode* przychod = PITDS_PrzychDSPRWspolLubSp;
    TFormNode* koszty = PITDS_KosztyDSPRWspolLubSp;
    if (przychod->Empty() && koszty->Empty() && Wypelnione({miejsce, rodzaj, nr, rozmiar, udzial}))
        przychod->AddErr(errLow, Komunikat(komunikat::NiePodanoPrzychoduIKosztowWspolnych));
    SprawdzBraki({{miejsce, komunikat::NiePodanoMiejscaProwadzeniaDzialu},
                  {rodzaj, komunikat::NiePodanoRodzajuProdukcji},
                  {nr, komunikat::NiePodanoNumeruDzialu},
                  {rozmiar, komunikat::NiePodanoRozmiaru},
                  {udzial, komunikat::NiePodanoUdzialu},
                  {przychod, 0},
                  {koszty, 0}});
    SprawdzPare(PITDS_PrzychDSPRWspolLubSp, PITDS_KosztyDSPRWspolLubSp,
                komunikat::PodanoKosztyWspolneANiePodanoPrzychodu,
                komunikat::PodanoPrzychodWspolnyANiePodanoKosztow);
}

// ---- totals ----

void TPITDS_LacznaKwota::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    auto* annex = FindParent<TPITDS>();
    if (!annex || !annex->Pierwszy())
        return;
    TVimoDS* list = annex->Lista();
    std::optional<Amount> sum;
    auto add = [&sum](TPFKwotowe* AField) {
        if (!AField->Empty())
            sum = sum.value_or(Amount()) + AField->Value();
    };
    for (int32_t i = 0; i < list->Count(); ++i) {
        TPITDS* ds = list->Item(i);
        for (TPITDS_DaneDotyczaceDSPRIndywid* b : ds->WierszeB())
            add(Przychod() ? static_cast<TPFKwotowe*>(b->PITDS_PrzychDSPRIndywid)
                           : b->PITDS_KosztyDSPRIndywid);
        for (TPITDS_DaneDotyczaceDSPRWspolLubSp* c : ds->WierszeC())
            add(Przychod() ? static_cast<TPFKwotowe*>(c->PITDS_PrzychDSPRPodatnika)
                           : c->PITDS_KosztyDSPRPodatnika);
    }
    SetNullableValue(sum);
}

void TPITDS_LacznaKwota::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    auto* annex = FindParent<TPITDS>();
    if (!Empty() && (!annex || !annex->Pierwszy()))
        AddErr(errLow, Komunikat(komunikat::PozWypelniaSieTylkoNaPierwszym), {NumerPola()});
}

// A later annex reports a typed total itself.
std::unique_ptr<TError> TPITDS_LacznaKwota::ValueNotEqualMessage() {
    auto* annex = FindParent<TPITDS>();
    if (annex && annex->Pierwszy())
        return TKwota2Nieujemna::ValueNotEqualMessage();
    return nullptr;
}

void TPITDS_LacznyWynik::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    auto* annex = dynamic_cast<TPITDS*>(Parent());
    if (!annex)
        return;
    TPFKwotowe* p = annex->PITDS_LacznyPrzych;
    TPFKwotowe* k = annex->PITDS_LaczneKoszty;
    if (p->Empty() && k->Empty()) {
        SetEmpty(true);
        return;
    }
    const Amount a = Dochod() ? p->Value() : k->Value();
    const Amount b = Dochod() ? k->Value() : p->Value();
    if (b <= a)
        SetValue(a - b);
    else
        SetEmpty(true);
}

// ---- the count ----

void TPITDS_LacznaLiczbaPITDS::DoCalculate() {
    TABSLiczba::DoCalculate();
    auto* annex = FindParent<TPITDS>();
    if (TVimoDS* list = annex ? annex->Lista() : nullptr)
        SetValue(list->Count());
}

TUserMsg TPITDS_LacznaLiczbaPITDS::NiePodano() const {
    return Komunikat(komunikat::NiePodanoLacznejLiczbyZalacznikow);
}

TUserMsg TPITDS_LacznaLiczbaPITDS::Niezgodna() const {
    return Komunikat(komunikat::PodanoLiczbeZalacznikowNiezgodna);
}

// ---- the annex ----

void TPITDS::InitializeChilds() {
    TZalacznikKogoData::InitializeChilds();
    SetCaption(u"PIT/DS");
    Version = u"1";
    PITDS_DaneIdentyfikacyjne =
        CreateChild<TDaneIdentyfikacyjneOsobyFizycznej>(true, u"", true, KogoDane());
    PITDS_DaneIdentyfikacyjne->NrIdent->SetCaption(u"Identyfikator podatkowy NIP podatnika");
    PITDS_DaneIdentyfikacyjne->NrIdent->SetNIPEnabled(true);
    PITDS_DaneIdentyfikacyjne->NrIdent->SetPESELEnabled(false);
    PITDS_Rok = CreateChild<TPITDS_Rok>(true, u"Rok");
    PITDS_LacznaLiczbaPITDS =
        CreateChild<TPITDS_LacznaLiczbaPITDS>(true, u"Łączna liczba składanych załączników PIT/DS");
    const std::u16string wiersz = u"Dane dotyczące działu specjalnego produkcji rolnej";
    PITDS_DaneDotyczaceDSPRIndywid_1 = CreateChild<TPITDS_DaneDotyczaceDSPRIndywid>(true, wiersz);
    PITDS_DaneDotyczaceDSPRIndywid_2 = CreateChild<TPITDS_DaneDotyczaceDSPRIndywid>(true, wiersz);
    PITDS_DaneDotyczaceDSPRIndywid_3 = CreateChild<TPITDS_DaneDotyczaceDSPRIndywid>(true, wiersz);
    PITDS_DaneDotyczaceDSPRWspolLubSp_1 =
        CreateChild<TPITDS_DaneDotyczaceDSPRWspolLubSp>(true, wiersz);
    PITDS_DaneDotyczaceDSPRWspolLubSp_2 =
        CreateChild<TPITDS_DaneDotyczaceDSPRWspolLubSp>(true, wiersz);
    PITDS_DaneDotyczaceDSPRWspolLubSp_3 =
        CreateChild<TPITDS_DaneDotyczaceDSPRWspolLubSp>(true, wiersz);
    PITDS_LacznyPrzych = CreateChild<TPITDS_LacznyPrzych>(true, u"Przychody");
    PITDS_LaczneKoszty = CreateChild<TPITDS_LaczneKoszty>(true, u"Koszty uzyskania przychodów");
    PITDS_LacznyDochod = CreateChild<TPITDS_LacznyDochod>(true, u"Dochód");
    PITDS_LacznaStrata = CreateChild<TPITDS_LacznaStrata>(true, u"Strata");
}

TVimoDS* TPITDS::Lista() const {
    return dynamic_cast<TVimoDS*>(Parent());
}

bool TPITDS::Pierwszy() const {
    TVimoDS* list = Lista();
    return list && list->Count() > 0 && list->GetItem(0) == this;
}

TPITDS* TVimoDS::AddPITDS() {
    return CreateItem<TPITDS>(true, std::u16string(u"PIT/DS"));
}

} // namespace vimo
