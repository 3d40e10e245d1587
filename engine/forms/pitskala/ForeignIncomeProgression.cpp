#include "engine/forms/pitskala/ForeignIncomeProgression.h"

#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/EmploymentCosts.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/TaxComputation.h"

#include <algorithm>

namespace pitskala {

KwotaOpt foreignSourceIncome(KwotaOpt revenue, KwotaOpt costs) {
    if (!revenue && !costs)
        return std::nullopt;
    if (plain(costs) <= plain(revenue))
        return plain(revenue) - plain(costs);
    return 0;
}

KwotaOpt foreignRightsIncome(KwotaOpt revenue, KwotaOpt costs, KwotaOpt costs50) {
    if (!revenue && !costs && !costs50)
        return std::nullopt;
    const Kwota c = plain(costs) + plain(costs50);
    return c > plain(revenue) ? 0 : plain(revenue) - c;
}

KwotaOpt foreignEmploymentIncome(KwotaOpt revenue, KwotaOpt revenue50, KwotaOpt authors,
                                 KwotaOpt capped, KwotaOpt tickets, KwotaOpt costs50,
                                 KwotaOpt summedCosts) {
    if (!revenue && !revenue50 && !authors && !tickets && !costs50 && !summedCosts)
        return std::nullopt;
    const Kwota greater = plain(tickets) <= plain(capped) ? plain(capped) : plain(tickets);
    const Kwota r = plain(revenue) + plain(revenue50);
    const Kwota c = plain(authors) + greater + plain(costs50);
    return r >= c ? r - c : 0;
}

} // namespace pitskala

namespace vimo {

using namespace pitskala_nodes;

namespace {

TPIT36_DochodyOsiagnieteZaGranica* Total(const TFormNode* ANode) {
    if (auto* self =
            dynamic_cast<TPIT36_DochodyOsiagnieteZaGranica*>(const_cast<TFormNode*>(ANode)))
        return self;
    return ANode->FindParent<TPIT36_DochodyOsiagnieteZaGranica>();
}

bool ComputedByProgram(const TFormNode* ANode) {
    TPIT36_DochodyOsiagnieteZaGranica* total = Total(ANode);
    return total && total->PIT36_ppDochodyOsiagnieteZaGranica->PrzezProgram();
}

// The first PIT/ZG of the person with the total of art. 27 ust. 8 filled.
TPITZG* FirstZGWithArt27Ust8Total(const TFormNode* ANode) {
    TPIT36_VimoZG* list = PersonZG(ANode);
    if (!list)
        return nullptr;
    for (int32_t i = 0; i < list->Count(); ++i) {
        auto* zg = dynamic_cast<TPITZG*>(list->GetItem(i));
        if (zg && !zg->PITZG_RazemPrzychArt27Ust8->Empty())
            return zg;
    }
    return nullptr;
}

} // namespace

std::unique_ptr<TError> ForeignTotalDiffers(TPoleFormularza* AField, int AWithAnnex) {
    TPITSkala* form = Form(AField);
    TFormulKogoData* column = Column(AField);
    if (!form || !column)
        return nullptr;
    if (!column->PodatnikOnForm() && !form->WypelnianiePolMalzonkaDozwolone())
        return nullptr;
    const std::u16string w = PersonWord(AField);
    TPIT36_VimoZG* list = PersonZG(AField);
    if (!list || list->Count() == 0)
        return MakeError(errHigh, komunikat::NieZalaczonoZalacznikaOwPIT,
                         {w, AField->NumerPola(), w, w});
    return MakeError(errHigh, AWithAnnex, {AField->NumerPola(), w, w});
}

bool TKwotaMetProgres::ZmiennaFormularza() const {
    return Pit36(this);
}

void TSumaZGMetProgres::DoCalculate() {
    TKwotaMetProgres::DoCalculate();
    if (!GlobalSettings()->Calculation())
        return;
    switch (PozaPIT36()) {
    case TPozaPIT36::Pit37Zachowuje:
        if (Pit37(this))
            return;
        break;
    case TPozaPIT36::Pit37Oproznia:
        if (Pit37(this)) {
            SetEmpty(true);
            return;
        }
        break;
    case TPozaPIT36::TylkoPIT36:
        if (!Pit36(this))
            return;
        break;
    }
    TPIT36_VimoZG* list = PersonZG(this);
    if (!list)
        return;
    std::optional<Amount> sum;
    std::vector<TKwota2Nieujemna*> amounts;
    for (int32_t i = 0; i < list->Count(); ++i) {
        Zrodla(*list->Item(i)->PIT36, amounts);
        for (TKwota2Nieujemna* a : amounts)
            if (auto v = a->NullableValue())
                sum = sum.value_or(Amount{}) + *v;
    }
    SetNullableValue(sum);
}

// ---- choices ----

void TPIT36_IloscStosunkowPracy::InitializeChilds() {
    TPFEnum::InitializeChilds();
    ZJednegoSP = AddEnum<TZJednegoSP>();
    ZJednegoSP->SetCaption(u"Z jednego stosunku pracy");
    ZWieluSP = AddEnum<TZWieluSP>();
    ZWieluSP->SetCaption(u"Z wielu stosunków pracy");
}

void TPIT36_InfoDojazd::InitializeChilds() {
    TPFEnum::InitializeChilds();
    BezDojazdu = AddEnum<TBezDojazdu>();
    BezDojazdu->SetCaption(u"Bez dojazdu z innej miejscowości");
    ZDojazdem = AddEnum<TZDojazdem>();
    ZDojazdem->SetCaption(u"Dojazd z innej miejscowości");
}

void TPIT36_DodatekZaRozlake::InitializeChilds() {
    TPFEnum::InitializeChilds();
    BylWyplDodatekZaRozlake = AddEnum<TBylWyplDodatekZaRozlake>();
    BylWyplDodatekZaRozlake->SetCaption(u"Był wypłacany dodatek za rozłąkę");
    NieBylWyplDodatekZaRozlake = AddEnum<TNieBylWyplDodatekZaRozlake>();
    NieBylWyplDodatekZaRozlake->SetCaption(u"Nie był wypłacany dodatek za rozłąkę");
}

void TPIT36_IloscStosunkowPrawnych::InitializeChilds() {
    TPFEnum::InitializeChilds();
    ZJednegoSP = AddEnum<TZJednegoSP>();
    ZJednegoSP->SetCaption(u"Z JEDNEGO stosunku prawnego");
    ZWieluSP = AddEnum<TZWieluSP>();
    ZWieluSP->SetCaption(u"Od więcej niż jednego podmiotu albo od tego samego podmiotu, ale z "
                         u"tytułu KILKU stosunków prawnych");
}

void TPIT36_ppDochodyOsiagnieteZaGranica::InitializeChilds() {
    TPFEnum::InitializeChilds();
    DochodyOsiagnieteZaGranicaSamodzielnie = AddEnum<TDochodyOsiagnieteZaGranicaSamodzielnie>();
    DochodyOsiagnieteZaGranicaSamodzielnie->SetCaption(u"Kwota będzie obliczona samodzielnie.");
    DochodyOsiagnieteZaGranicaPrzezProgram = AddEnum<TDochodyOsiagnieteZaGranicaPrzezProgram>();
    DochodyOsiagnieteZaGranicaPrzezProgram->SetCaption(
        u"Kwota zostanie obliczona przez program na podstawie załączników PIT/ZG.");
}

// With PIT/ZG annexes of the person the return must say who computes the foreign income: with
// neither way chosen the amount would silently stay as typed.
void TPIT36_ppDochodyOsiagnieteZaGranica::CheckErrors() {
    TPFEnum::CheckErrors();
    if (!CheckAllErrors() || !Empty() || Pit37(this))
        return;
    TPIT36_VimoZG* list = PersonZG(this);
    if (list && list->Count() > 0)
        AddErr(errMid, Msg(komunikat::NieDokonanoWyboruWPoz), {NumerPola()});
}

bool TPIT36_ppDochodyOsiagnieteZaGranica::PrzezProgram() {
    return !Empty() && DochodyOsiagnieteZaGranicaPrzezProgram->Value();
}

// ---- employment ----

void TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres::InitializeChilds() {
    TFormNode::InitializeChilds();
    PIT36_ZagranicaKosztySPIloscSPMetProgres =
        Child<TPIT36_ZagranicaKosztySPIloscSPMetProgres>(this);
    PIT36_ZagranicaKosztySPInfoDojazdMetProgres =
        Child<TPIT36_ZagranicaKosztySPInfoDojazdMetProgres>(this);
    PIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres =
        Child<TPIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres>(this);
}

namespace {

std::optional<pitskala::IloscSP> IloscOf(TPIT36_IloscStosunkowPracy* AChoice) {
    if (AChoice->Empty())
        return std::nullopt;
    return AChoice->ZWieluSP->Value() ? pitskala::IloscSP::ZWieluSP : pitskala::IloscSP::ZJednegoSP;
}

std::optional<pitskala::InfoDojazd> DojazdOf(TPIT36_InfoDojazd* AChoice) {
    if (AChoice->Empty())
        return std::nullopt;
    return AChoice->ZDojazdem->Value() ? pitskala::InfoDojazd::ZDojazdem
                                       : pitskala::InfoDojazd::BezDojazdu;
}

} // namespace

namespace {

TPITZG_IloscSP* ZGIloscSP(TPITZG* AZalacznik, bool APartA) {
    auto* sp = AZalacznik->PIT36->StosunekPracy;
    return APartA ? sp->PITZG_ADochodSP->PITZG_ppASPBezAutors50Proc
                        ->PITZG_ppAKosztySPBezAutorskDodatkInf->KosztySPIloscSP
                  : sp->PITZG_BDochodSP->PITZG_ppBSPBezAutors50Proc
                        ->PITZG_ppBKosztySPBezAutorskDodatkInf->KosztySPIloscSP;
}

TPITZG_InfoDojazd* ZGInfoDojazd(TPITZG* AZalacznik, bool APartA) {
    auto* sp = AZalacznik->PIT36->StosunekPracy;
    return APartA ? sp->PITZG_ADochodSP->PITZG_ppASPBezAutors50Proc
                        ->PITZG_ppAKosztySPBezAutorskDodatkInf->KosztySPInfoDojazd
                  : sp->PITZG_BDochodSP->PITZG_ppBSPBezAutors50Proc
                        ->PITZG_ppBKosztySPBezAutorskDodatkInf->KosztySPInfoDojazd;
}

// Whether the choice is derived now; it is emptied while the section has no costs.
bool DeriveEmploymentChoice(TPFEnum* AChoice, TPFKwotowe* ACosts) {
    if (!AChoice->GlobalSettings()->Calculation() || Pit37(AChoice) || !ColumnAllowed(AChoice))
        return false;
    if (!ACosts || ACosts->Empty()) {
        AChoice->SetEmpty(true);
        return false;
    }
    return true;
}

TPFKwotowe* ProgresCosts(const TFormNode* AChoice) {
    auto* group = AChoice->FindParent<TPIT36_ZagranicaSPBezAutors50ProcMetProgres>();
    return group ? group->PIT36_ZagranicaKosztySPKwMetProgres : nullptr;
}

} // namespace

bool AnyZGWithSeveralEmployments(const TFormNode* ANode, bool APartA) {
    TPIT36_VimoZG* list = PersonZG(ANode);
    for (int32_t i = 0; list && i < list->Count(); ++i)
        if (ZGIloscSP(list->Item(i), APartA)->ZWieluSP->Value())
            return true;
    return false;
}

bool AnyZGWithCommuting(const TFormNode* ANode, bool APartA) {
    TPIT36_VimoZG* list = PersonZG(ANode);
    for (int32_t i = 0; list && i < list->Count(); ++i)
        if (ZGInfoDojazd(list->Item(i), APartA)->ZDojazdem->Value())
            return true;
    return false;
}

void TPIT36_ZagranicaKosztySPIloscSPMetProgres::DoCalculate() {
    TPIT36_IloscStosunkowPracy::DoCalculate();
    if (!DeriveEmploymentChoice(this, ProgresCosts(this)))
        return;
    if (AnyZGWithSeveralEmployments(this, true))
        ZWieluSP->Check();
    else
        ZJednegoSP->Check();
}

void TPIT36_ZagranicaKosztySPInfoDojazdMetProgres::DoCalculate() {
    TPIT36_InfoDojazd::DoCalculate();
    if (!DeriveEmploymentChoice(this, ProgresCosts(this)))
        return;
    if (AnyZGWithCommuting(this, true))
        ZDojazdem->Check();
    else
        BezDojazdu->Check();
}

void TPIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres::DoCalculate() {
    TPIT36_DodatekZaRozlake::DoCalculate();
    if (!DeriveEmploymentChoice(this, ProgresCosts(this)))
        return;
    auto* answers = FindParent<TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres>();
    if (answers && answers->PIT36_ZagranicaKosztySPInfoDojazdMetProgres->ZDojazdem->Value())
        NieBylWyplDodatekZaRozlake->Check();
}

void TPIT36_ZagranicaKosztySPKwPoLimicieMetProgres::DoCalculate() {
    TKwotaMetProgres::DoCalculate();
    if (Pit37(this))
        return;
    auto* s = static_cast<TPIT36_ZagranicaSPBezAutors50ProcMetProgres*>(Parent());
    auto* answers = s->PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres;
    const auto kind = pitskala::employmentCostLimitKind(
        IloscOf(answers->PIT36_ZagranicaKosztySPIloscSPMetProgres),
        DojazdOf(answers->PIT36_ZagranicaKosztySPInfoDojazdMetProgres));
    std::optional<pitskala::Kwota> limit;
    if (kind)
        limit = Limit(this, *kind);
    SetNullableValue(
        A(pitskala::limitEmploymentCosts(K(s->PIT36_ZagranicaKosztySPKwMetProgres), limit)));
}

void TPIT36_ZagranicaSPBezAutors50ProcMetProgres::InitializeChilds() {
    TFormNode::InitializeChilds();
    PIT36_ZagranicaPrzychodSPMetProgres = Child<TPIT36_ZagranicaPrzychodSPMetProgres>(this);
    PIT36_ZagranicaKosztySPKwMetProgres = Child<TPIT36_ZagranicaKosztySPKwMetProgres>(this);
    PIT36_ZagranicaKosztySPKwPoLimicieMetProgres =
        Child<TPIT36_ZagranicaKosztySPKwPoLimicieMetProgres>(this);
    PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres =
        Child<TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres>(this);
    PIT36_ZagranicaKosztySPBiletyMetProgres = Child<TPIT36_ZagranicaKosztySPBiletyMetProgres>(this);
    PIT36_ZagranicaKosztySPAutorskieMetProgres =
        Child<TPIT36_ZagranicaKosztySPAutorskieMetProgres>(this);
}

void TPIT36_ZagranicaSPZAutors50ProcMetProgres::InitializeChilds() {
    TFormNode::InitializeChilds();
    PIT36_ZagranicaPrzychodSP50ProcMetProgres =
        Child<TPIT36_ZagranicaPrzychodSP50ProcMetProgres>(this);
    PIT36_Zagranica50ProcKosztySPMetProgres = Child<TPIT36_Zagranica50ProcKosztySPMetProgres>(this);
}

void TPIT36_ZagranicaDochodSPMetProgres::InitializeChilds() {
    TKwotaMetProgres::InitializeChilds();
    PIT36_ZagranicaSPBezAutors50ProcMetProgres =
        Child<TPIT36_ZagranicaSPBezAutors50ProcMetProgres>(this);
    PIT36_ZagranicaSPZAutors50ProcMetProgres =
        Child<TPIT36_ZagranicaSPZAutors50ProcMetProgres>(this);
}

void TPIT36_ZagranicaDochodSPMetProgres::DoCalculate() {
    TKwotaMetProgres::DoCalculate();
    if (Pit37(this))
        return;
    if (!ComputedByProgram(this)) {
        SetEmpty(true);
        return;
    }
    auto* a = PIT36_ZagranicaSPBezAutors50ProcMetProgres;
    auto* b = PIT36_ZagranicaSPZAutors50ProcMetProgres;
    SetNullableValue(A(pitskala::foreignEmploymentIncome(
        K(a->PIT36_ZagranicaPrzychodSPMetProgres), K(b->PIT36_ZagranicaPrzychodSP50ProcMetProgres),
        K(a->PIT36_ZagranicaKosztySPAutorskieMetProgres),
        K(a->PIT36_ZagranicaKosztySPKwPoLimicieMetProgres),
        K(a->PIT36_ZagranicaKosztySPBiletyMetProgres),
        K(b->PIT36_Zagranica50ProcKosztySPMetProgres), K(a->PIT36_ZagranicaKosztySPKwMetProgres))));
}

void TPIT36_ZagranicaDochodSPMetProgres::CheckErrors() {
    TKwotaMetProgres::CheckErrors();
    if (!Pit36(this) || !ComputedByProgram(this))
        return;
    auto* a = PIT36_ZagranicaSPBezAutors50ProcMetProgres;
    TPFKwotowe* summed = a->PIT36_ZagranicaKosztySPKwMetProgres;
    TPFKwotowe* capped = a->PIT36_ZagranicaKosztySPKwPoLimicieMetProgres;
    if (summed->Empty() || a->PIT36_ZagranicaKosztySPBiletyMetProgres->Value() > capped->Value())
        return;
    auto* answers = a->PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres;
    const auto kind = pitskala::employmentCostLimitKind(
        IloscOf(answers->PIT36_ZagranicaKosztySPIloscSPMetProgres),
        DojazdOf(answers->PIT36_ZagranicaKosztySPInfoDojazdMetProgres));
    if (!kind || summed->Value().raw <= Limit(this, *kind))
        return;
    Total(this)->AddErrText(errInfo, pitskala::employmentCapInfoPrefix(*kind) +
                                         LimitText(this, *kind) + u".");
}

// ---- sources ----

void TDochodZagrMetProgres::DoCalculate() {
    TKwotaMetProgres::DoCalculate();
    if (Pit37(this)) {
        SetEmpty(true);
        return;
    }
    SetNullableValue(A(pitskala::foreignSourceIncome(K(FPrzychod), K(FKoszty))));
}

void TPIT36_ZagranicaDochodDGMetProgres::InitializeChilds() {
    TDochodZagrMetProgres::InitializeChilds();
    PIT36_ZagranicaPrzychodDGMetProgres = Child<TPIT36_ZagranicaPrzychodDGMetProgres>(this);
    PIT36_ZagranicaKosztyDGMetProgres = Child<TPIT36_ZagranicaKosztyDGMetProgres>(this);
    FPrzychod = PIT36_ZagranicaPrzychodDGMetProgres;
    FKoszty = PIT36_ZagranicaKosztyDGMetProgres;
}

void TPIT36_ZagranicaDochodDzialOsobMetProgres::InitializeChilds() {
    TDochodZagrMetProgres::InitializeChilds();
    PIT36_ZagranicaPrzychodDzialOsobMetProgres =
        Child<TPIT36_ZagranicaPrzychodDzialOsobMetProgres>(this);
    PIT36_ZagranicaKosztyDzialOsobMetProgres =
        Child<TPIT36_ZagranicaKosztyDzialOsobMetProgres>(this);
    FPrzychod = PIT36_ZagranicaPrzychodDzialOsobMetProgres;
    FKoszty = PIT36_ZagranicaKosztyDzialOsobMetProgres;
}

void TPIT36_ZagranicaDochodNajemMetProgres::InitializeChilds() {
    TDochodZagrMetProgres::InitializeChilds();
    PIT36_ZagranicaPrzychodNajemMetProgres = Child<TPIT36_ZagranicaPrzychodNajemMetProgres>(this);
    PIT36_ZagranicaKosztyNajemMetProgres = Child<TPIT36_ZagranicaKosztyNajemMetProgres>(this);
    FPrzychod = PIT36_ZagranicaPrzychodNajemMetProgres;
    FKoszty = PIT36_ZagranicaKosztyNajemMetProgres;
}

void TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProgres::InitializeChilds() {
    TDochodZagrMetProgres::InitializeChilds();
    PIT36_ZagranicaPrzychodPozostaleInneZrodlaMetProgres =
        Child<TPIT36_ZagranicaPrzychodPozostaleInneZrodlaMetProgres>(this);
    PIT36_ZagranicaKosztyPozostaleInneZrodlaMetProgres =
        Child<TPIT36_ZagranicaKosztyPozostaleInneZrodlaMetProgres>(this);
    FPrzychod = PIT36_ZagranicaPrzychodPozostaleInneZrodlaMetProgres;
    FKoszty = PIT36_ZagranicaKosztyPozostaleInneZrodlaMetProgres;
}

void TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres::InitializeChilds() {
    TDochodZagrMetProgres::InitializeChilds();
    PIT36_ZagranicaPrzychodOdplatZbycInnychRzeczyMetProgres =
        Child<TPIT36_ZagranicaPrzychodOdplatZbycInnychRzeczyMetProgres>(this);
    PIT36_ZagranicaKosztyOdplatZbycInnychRzeczyMetProgres =
        Child<TPIT36_ZagranicaKosztyOdplatZbycInnychRzeczyMetProgres>(this);
    FPrzychod = PIT36_ZagranicaPrzychodOdplatZbycInnychRzeczyMetProgres;
    FKoszty = PIT36_ZagranicaKosztyOdplatZbycInnychRzeczyMetProgres;
}

void TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres::DoCalculate() {
    if (!Pit37(this) && !ColumnAllowed(this)) {
        TKwotaMetProgres::DoCalculate();
        SetEmpty(true);
        return;
    }
    TDochodZagrMetProgres::DoCalculate();
}

void TPIT36_ZagranicaDochodPrawaAutorskieMetProgres::InitializeChilds() {
    TKwotaMetProgres::InitializeChilds();
    PIT36_ZagranicaPrzychodPrawaAutorskieMetProgres =
        Child<TPIT36_ZagranicaPrzychodPrawaAutorskieMetProgres>(this);
    PIT36_ZagranicaKosztyPrawaAutorskieMetProgres =
        Child<TPIT36_ZagranicaKosztyPrawaAutorskieMetProgres>(this);
    PIT36_Zagranica50ProcKosztyPrawaAutorskieMetProgres =
        Child<TPIT36_Zagranica50ProcKosztyPrawaAutorskieMetProgres>(this);
}

void TPIT36_ZagranicaDochodPrawaAutorskieMetProgres::DoCalculate() {
    TKwotaMetProgres::DoCalculate();
    if (Pit37(this)) {
        SetEmpty(true);
        return;
    }
    SetNullableValue(
        A(pitskala::foreignRightsIncome(K(PIT36_ZagranicaPrzychodPrawaAutorskieMetProgres),
                                        K(PIT36_ZagranicaKosztyPrawaAutorskieMetProgres),
                                        K(PIT36_Zagranica50ProcKosztyPrawaAutorskieMetProgres))));
}

// ---- personal-activity costs ----

void TPIT36_ZagranicaKosztyDzialOsobMetProgres::InitializeChilds() {
    TKwotaMetProgres::InitializeChilds();
    PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt5KwMetProgres =
        Child<TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt5KwMetProgres>(this);
    PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres =
        Child<TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres>(this);
    PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt7KwMetProgres =
        Child<TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt7KwMetProgres>(this);
    PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProgres =
        Child<TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProgres>(this);
    PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt9KwMetProgres =
        Child<TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt9KwMetProgres>(this);
    PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProgres =
        Child<TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProgres>(this);
    PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt2i4i6i8KwMetProgres =
        Child<TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt2i4i6i8KwMetProgres>(this);
    PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProgres =
        Child<TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProgres>(this);
}

TPFKwotowe* TPIT36_ZagranicaKosztyDzialOsobMetProgres::Zsumowane(int APunkt) const {
    switch (APunkt) {
    case 5:
        return PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt5KwMetProgres;
    case 7:
        return PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt7KwMetProgres;
    case 9:
        return PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt9KwMetProgres;
    default:
        return PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt2i4i6i8KwMetProgres;
    }
}

bool TPIT36_ZagranicaKosztyDzialOsobMetProgres::WszystkieZsumowanePuste() const {
    for (int p : {5, 7, 9, 0})
        if (!Zsumowane(p)->Empty())
            return false;
    return true;
}

void TDopuszczoneKosztyDzialOsobMetProgres::DoCalculate() {
    TKwotaMetProgres::DoCalculate();
    auto* costs = dynamic_cast<TPIT36_ZagranicaKosztyDzialOsobMetProgres*>(Parent());
    if (!costs)
        return;
    TPFKwotowe* summed = costs->Zsumowane(Punkt());
    if (!Pit36(this) || costs->WszystkieZsumowanePuste() || summed->Empty()) {
        SetEmpty(true);
        return;
    }
    if (Punkt() == 0) {
        SetValue(summed->Value());
        return;
    }
    TPIT36_DochodyOsiagnieteZaGranica* total = Total(this);
    TPIT36_IloscStosunkowPrawnych* choice = nullptr;
    if (total) {
        if (Punkt() == 5)
            choice = total->PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres;
        else if (Punkt() == 7)
            choice = total->PIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProgres;
        else
            choice = total->PIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProgres;
    }
    constexpr int32_t kJedenPodmiot = 1;
    constexpr int32_t kKilkaPodmiotow = 2;
    const bool several = choice && !choice->Empty() && choice->ZWieluSP->Value();
    const int32_t kind = several ? kKilkaPodmiotow : kJedenPodmiot;
    const pitskala::Kwota limit = Limit(this, kind);
    const Amount cost = summed->Value();
    if (cost.raw <= limit) {
        SetValue(cost);
        return;
    }
    SetValue(Amount::fromRaw(limit));
    if (GlobalSettings()->Calculation() || !ComputedByProgram(this) || !total)
        return;
    total->AddErr(errInfo, Msg(KosztyArt13Ograniczone(Punkt(), several)),
                  {cost, LimitText(this, kind)});
}

void TPIT36_ZagranicaKosztyDzialOsobMetProgres::DoCalculate() {
    TKwotaMetProgres::DoCalculate();
    if (!Pit36(this))
        return;
    if (WszystkieZsumowanePuste()) {
        SetEmpty(true);
        return;
    }
    SetNullableValue(A(
        pitskala::variantSum({K(PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres),
                              K(PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProgres),
                              K(PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProgres),
                              K(PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProgres)})));
}

// ---- number of payers of art. 13 ----

TPITZG_IloscPodm* FirstZGWithSeveralPayers(const TFormNode* ANode, int APunkt, bool APartA) {
    TPIT36_VimoZG* list = PersonZG(ANode);
    for (int32_t i = 0; list && i < list->Count(); ++i) {
        TDochodyZG_PIT36* zg = list->Item(i)->PIT36;
        TPITZG_IloscPodm* choice = nullptr;
        if (APartA) {
            auto* a = zg->DzialOsob->PITZG_ADochodDzialOsob;
            choice = APunkt == 5   ? a->PITZG_ppAKosztyDzialOsob_Art13Pkt5IloscPodm
                     : APunkt == 7 ? a->PITZG_ppAKosztyDzialOsob_Art13Pkt7IloscPodm
                                   : a->PITZG_ppAKosztyDzialOsob_Art13Pkt9IloscPodm;
        } else {
            auto* b = zg->DzialOsob->PITZG_BDochodDzialOsob;
            choice = APunkt == 5   ? b->PITZG_ppBKosztyDzialOsob_Art13Pkt5IloscPodm
                     : APunkt == 7 ? b->PITZG_ppBKosztyDzialOsob_Art13Pkt7IloscPodm
                                   : b->PITZG_ppBKosztyDzialOsob_Art13Pkt9IloscPodm;
        }
        if (choice->ZKilkuStosunkowPrawnych->Value())
            return choice;
    }
    return nullptr;
}

int KosztyArt13Ograniczone(int APunkt, bool AKilka) {
    if (APunkt == 5)
        return AKilka ? komunikat::KosztyArt13Pkt5KilkaOgraniczone
                      : komunikat::KosztyArt13Pkt5JedenOgraniczone;
    if (APunkt == 7)
        return AKilka ? komunikat::KosztyArt13Pkt7KilkaOgraniczone
                      : komunikat::KosztyArt13Pkt7JedenOgraniczone;
    return AKilka ? komunikat::KosztyArt13Pkt9KilkaOgraniczone
                  : komunikat::KosztyArt13Pkt9JedenOgraniczone;
}

int BrakIlosciStosunkowArt13(int APunkt) {
    return APunkt == 5   ? komunikat::NieOkreslonoIlosciStosunkowArt13Pkt5
           : APunkt == 7 ? komunikat::NieOkreslonoIlosciStosunkowArt13Pkt7
                         : komunikat::NieOkreslonoIlosciStosunkowArt13Pkt9;
}

bool TIloscPodmArt13MetProgres::ZmiennaFormularza() const {
    return Pit36(this);
}

TPFKwotowe* TIloscPodmArt13MetProgres::KosztyPunktu() const {
    TPIT36_DochodyOsiagnieteZaGranica* total = Total(this);
    if (!total)
        return nullptr;
    return total->PIT36_ZagranicaDochodDzialOsobMetProgres->PIT36_ZagranicaKosztyDzialOsobMetProgres
        ->Zsumowane(Punkt());
}

void TIloscPodmArt13MetProgres::DoCalculate() {
    TPIT36_IloscStosunkowPrawnych::DoCalculate();
    if (!GlobalSettings()->Calculation() || Pit37(this) || !ColumnAllowed(this))
        return;
    TPFKwotowe* costs = KosztyPunktu();
    if (!costs || costs->Empty()) {
        SetEmpty(true);
        return;
    }
    if (FirstZGWithSeveralPayers(this, Punkt(), true))
        ZWieluSP->Check();
    else
        ZJednegoSP->Check();
}

void TIloscPodmArt13MetProgres::CheckErrors() {
    TPIT36_IloscStosunkowPrawnych::CheckErrors();
    TPFKwotowe* costs = KosztyPunktu();
    if (!Pit36(this) || !costs || costs->Empty())
        return;
    if (Empty()) {
        if (CheckAllErrors())
            Total(this)->AddErr(errLow, Msg(BrakIlosciStosunkowArt13(Punkt())));
        return;
    }
    if (!ZJednegoSP->Value())
        return;
    if (TPITZG_IloscPodm* zg = FirstZGWithSeveralPayers(this, Punkt(), true))
        AddErr(errMid, Msg(komunikat::PrzynajmniejNaJednymZalacznikuPITZGWPozZaznaczonoOd),
               {zg->NumerPola(), NumerPola()});
}

// ---- the total ----

void TPIT36_DochodyOsiagnieteZaGranica::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PIT36_ZagranicaDochodSPMetProgres = Child<TPIT36_ZagranicaDochodSPMetProgres>(this);
    PIT36_ppDochodyOsiagnieteZaGranica = Child<TPIT36_ppDochodyOsiagnieteZaGranica>(this);
    PIT36_ZagranicaDochodDGMetProgres = Child<TPIT36_ZagranicaDochodDGMetProgres>(this);
    PIT36_ZagranicaDochodDzialOsobMetProgres =
        Child<TPIT36_ZagranicaDochodDzialOsobMetProgres>(this);
    PIT36_ZagranicaDochodNajemMetProgres = Child<TPIT36_ZagranicaDochodNajemMetProgres>(this);
    PIT36_ZagranicaDochodPrawaAutorskieMetProgres =
        Child<TPIT36_ZagranicaDochodPrawaAutorskieMetProgres>(this);
    PIT36_ZagranicaDochodEmerytRentMetProgres =
        Child<TPIT36_ZagranicaDochodEmerytRentMetProgres>(this);
    PIT36_ZagranicaDochodPozostaleInneZrodlaMetProgres =
        Child<TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProgres>(this);
    const std::u16string podm = u"Ilość podmiotów dotyczących kosztów uzyskania przychodu z "
                                u"tytułu źródeł przychodów wymienionych w art. 13 pkt ";
    PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres =
        Child<TPIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres>(this,
                                                                            podm + u"5 ustawy");
    PIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProgres =
        Child<TPIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProgres>(this,
                                                                            podm + u"7 ustawy");
    PIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProgres =
        Child<TPIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProgres>(this,
                                                                            podm + u"9 ustawy");
    PIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres =
        Child<TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres>(this);
}

void TPIT36_DochodyOsiagnieteZaGranica::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    const bool byProgram = PIT36_ppDochodyOsiagnieteZaGranica->PrzezProgram();
    if (Pit37(this)) {
        SetEmpty(true);
    } else if (byProgram) {
        TPIT36_VimoZG* list = PersonZG(this);
        if (!list || list->Count() == 0) {
            SetEmpty(true);
        } else {
            SetNullableValue(A(pitskala::variantSum(
                {K(PIT36_ZagranicaDochodSPMetProgres), K(PIT36_ZagranicaDochodDGMetProgres),
                 K(PIT36_ZagranicaDochodDzialOsobMetProgres),
                 K(PIT36_ZagranicaDochodNajemMetProgres),
                 K(PIT36_ZagranicaDochodPrawaAutorskieMetProgres),
                 K(PIT36_ZagranicaDochodEmerytRentMetProgres),
                 K(PIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres),
                 K(PIT36_ZagranicaDochodPozostaleInneZrodlaMetProgres)})));
        }
    } else {
        if (LastUpdateBy() == lubCalculations)
            SetEmpty(true);
        if (!GlobalSettings()->Calculation() && CheckAllErrors() && Empty()) {
            if (TPITZG* zg = FirstZGWithArt27Ust8Total(this))
                AddErr(errLow, Msg(komunikat::NieWypelnionoPozPomimoZalaczenia),
                       {NumerPola(), zg->PITZG_RazemPrzychArt27Ust8->NumerPola()});
        }
    }
    SetIsResultField(byProgram);
}

std::unique_ptr<TError> TPIT36_DochodyOsiagnieteZaGranica::ValueNotEqualMessage() {
    if (Pit37(this))
        return nullptr;
    return ForeignTotalDiffers(this, komunikat::DoPozZostaniePrzeniesionaKwota);
}

} // namespace vimo
