#include "engine/core/Persons.h"

#include "engine/core/CustomFormSet.h"
#include "engine/core/IdentificationSync.h"
#include "engine/forms/pit11/PIT11.h"
#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pit36l/PIT36L.h"
#include "engine/forms/pit38/PIT38.h"
#include "engine/forms/pit40a11a/PIT40A11A.h"
#include "engine/forms/pit8c/PIT8C.h"
#include "engine/forms/pitr/PITR.h"
#include "engine/forms/pitskala/PITSkala.h"

namespace vimo {

// ---- person ----

void TPodatnik::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    DaneIdentyfikacyjne = CreateChild<TDaneIdentyfikacyjnePodatnika>(true, std::u16string());
    UrzadSkarbowy = CreateChild<TUrzadSkarbowyPodatnika>(true, std::u16string());
    Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków =
        CreateChild<TPFLogiczne>(true, std::u16string());
    LacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj =
        CreateChild<TKwota2Nieujemna>(true, std::u16string());
    LaczneKoszty50ProcPrAutorKraj =
        CreateChild<TLaczneKoszty50ProcPrAutorKraj>(true, std::u16string());
    Laczne50ProcSPKraj = CreateChild<TLaczne50ProcSPKraj>(true, std::u16string());
    LacznaKwWyplStypendiumArt21Ust1Pkt40b = CreateChild<TLacznaKwWyplStypendiumArt21Ust1Pkt40b>(
        true, u"Łączna kwota wypłaconego stypendium");
    IloscPlatnikowStypendiumArt21Ust1Pkt40b =
        CreateChild<TIloscPlatnikowStypendiumArt21Ust1Pkt40b>(true, std::u16string());
    PodzialOdliczOdDochPrzychRazemPITWejsc =
        CreateChild<TPodzialOdliczOdDochPrzychRazemPITWejsc>(true, std::u16string());
    PodzialSkladekZUSRazemPITWejsc =
        CreateChild<TPodzialSkladekZUSRazemPITWejsc>(true, std::u16string());
    PodzialSkladekZdrowotnychRazemPITWejsc =
        CreateChild<TPodzialSkladekZdrowotnychRazemPITWejsc>(true, std::u16string());
    FPrzenoszenieDanych = CreateChild<TCzapa>(true, std::u16string());

    // A new person splits automatically, and the switch counts as the user's own answer.
    for (TPodzialPITWejsc* podzial :
         {static_cast<TPodzialPITWejsc*>(PodzialOdliczOdDochPrzychRazemPITWejsc),
          static_cast<TPodzialPITWejsc*>(PodzialSkladekZUSRazemPITWejsc),
          static_cast<TPodzialPITWejsc*>(PodzialSkladekZdrowotnychRazemPITWejsc)}) {
        podzial->ObliczAuto->SetValue(true);
        podzial->ObliczAuto->SetIsResultField(false);
    }
}

TCustomZestawFormularzy* TPodatnik::Zestaw() const {
    return FindParent<TCustomZestawFormularzy>();
}

TPodatnik* TPodatnik::MalzonekPodatnika() const {
    auto* podatnicy = FindParent<TPodatnicy>();
    if (!podatnicy)
        return nullptr;
    return podatnicy->GetPodatnik(KogoDane() == kdPod ? kdMal : kdPod);
}

std::u16string TPodatnik::Opis(TDeklinacja ADeklinacja) const {
    const bool pod = KogoDane() == kdPod;
    switch (ADeklinacja) {
    case dekMianKtoCo:
        return pod ? u"podatnik" : u"małżonka";
    case dekDopKogoCzego:
    case dekBierKogoCo:
        return pod ? u"podatnika" : u"małżonka";
    case dekCelKomuCzemu:
        return pod ? u"podatnikowi" : u"małżonkowi";
    case dekNarzZKimZCzym:
        return pod ? u"podatnikiem" : u"małżonkiem";
    case dekMiejOKimOCzym:
    case dekWolacz:
        return pod ? u"podatniku" : u"małżonku";
    }
    return {};
}

std::vector<TFormNode*> TPodatnik::Formularze() const {
    std::vector<TFormNode*> forms;
    TCustomZestawFormularzy* set = Zestaw();
    if (!set)
        return forms;
    const int32_t n = set->Count();
    for (int32_t i = 0; i < n; ++i)
        forms.push_back(set->GetItem(i));
    return forms;
}

bool TPodatnik::IsMine(const TFormNode* AForm) const {
    auto* form = dynamic_cast<const TCustomFormularzKogoData*>(AForm);
    return form && form->KogoDane() == KogoDane();
}

TCustomFormularzKogoData* TPodatnik::PITSkala() {
    const bool joint = JointSettlement(this);
    for (TFormNode* f : Formularze())
        if (auto* p = dynamic_cast<TPITSkala*>(f); p && (joint || IsMine(p)))
            return p;
    return nullptr;
}

TCustomFormularzKogoData* TPodatnik::PIT28() {
    for (TFormNode* f : Formularze())
        if (auto* p = dynamic_cast<TPIT28*>(f); p && IsMine(p))
            return p;
    return nullptr;
}

TCustomFormularzKogoData* TPodatnik::PIT36L() {
    for (TFormNode* f : Formularze())
        if (auto* p = dynamic_cast<TPIT36L*>(f); p && IsMine(p))
            return p;
    return nullptr;
}

bool TPodatnik::PIT36Istnieje() {
    const bool joint = JointSettlement(this);
    for (TFormNode* f : Formularze())
        if (auto* p = dynamic_cast<TPITSkala*>(f);
            p && p->PITSkala_CzymJestem->JestemPIT36->Value() && (joint || IsMine(p)))
            return true;
    return false;
}

bool TPodatnik::PIT37Istnieje() {
    const bool joint = JointSettlement(this);
    for (TFormNode* f : Formularze())
        if (auto* p = dynamic_cast<TPITSkala*>(f);
            p && p->PITSkala_CzymJestem->JestemPIT37->Value() && (joint || IsMine(p)))
            return true;
    return false;
}

bool TPodatnik::PIT11Istnieje() {
    for (TFormNode* f : Formularze())
        if (auto* p = dynamic_cast<TPIT11*>(f); p && IsMine(p) && p->Zakres->Uproszczony->Value())
            return true;
    return false;
}

bool TPodatnik::PITRGlownyIstnieje() {
    for (TFormNode* f : Formularze())
        if (auto* p = FormOfClass<TPITR>(f); p && IsMine(p) && p->Zakres->Uproszczony->Value())
            return true;
    return false;
}

bool TPodatnik::PIT40A11AIstnieje() {
    return PIT40A11AExists(nullptr);
}

bool TPodatnik::PIT40AIstnieje() {
    for (TFormNode* f : Formularze())
        if (auto* p = FormOfClass<TPIT40A11A>(f);
            p && IsMine(p) && p->SkresleniePIT11A->Value() && !p->SkresleniePIT40A->Value())
            return true;
    return false;
}

bool TPodatnik::PIT11AIstnieje() {
    for (TFormNode* f : Formularze())
        if (auto* p = FormOfClass<TPIT40A11A>(f);
            p && IsMine(p) && p->SkresleniePIT40A->Value() && !p->SkresleniePIT11A->Value())
            return true;
    return false;
}

template <class T> bool TPodatnik::Collect(TObjectList* AList) {
    bool found = false;
    for (TFormNode* f : Formularze()) {
        if (!FormOfClass<T>(f) || !IsMine(f))
            continue;
        if (!AList)
            return true;
        AList->push_back(f);
        found = true;
    }
    return found;
}

bool TPodatnik::PIT11Exists(TObjectList* AList) {
    return Collect<TPIT11>(AList);
}
bool TPodatnik::PIT38Exists(TObjectList* AList) {
    return Collect<TPIT38>(AList);
}
bool TPodatnik::PIT8CExists(TObjectList* AList) {
    return Collect<TPIT8C>(AList);
}
bool TPodatnik::PIT40A11AExists(TObjectList* AList) {
    return Collect<TPIT40A11A>(AList);
}
bool TPodatnik::PITRGlownyExists(TObjectList* AList) {
    return Collect<TPITR>(AList);
}

namespace {

// Appends the PIT/R annexes of a PIT-11; answers whether it held any.
bool CollectAnnexes(TPIT11* APit11, TPodatnik::TObjectList* AList) {
    const int32_t n = APit11->VimoR->Count();
    if (n == 0)
        return false;
    if (AList)
        for (int32_t i = 0; i < n; ++i)
            AList->push_back(APit11->VimoR->GetItem(i));
    return true;
}

} // namespace

bool TPodatnik::PITRZalacznikExists(TObjectList* AList) {
    bool found = false;
    for (TFormNode* f : Formularze()) {
        auto* pit11 = dynamic_cast<TPIT11*>(f);
        if (!pit11 || !IsMine(pit11) || !CollectAnnexes(pit11, AList))
            continue;
        if (!AList)
            return true;
        found = true;
    }
    return found;
}

bool TPodatnik::PITRGlownyZalacznikExists(TObjectList* AList) {
    bool found = false;
    for (TFormNode* f : Formularze()) {
        if (!IsMine(f))
            continue;
        bool hit = false;
        if (FormOfClass<TPITR>(f)) {
            if (AList)
                AList->push_back(f);
            hit = true;
        } else if (auto* pit11 = dynamic_cast<TPIT11*>(f)) {
            hit = CollectAnnexes(pit11, AList);
        }
        if (hit && !AList)
            return true;
        found = found || hit;
    }
    return found;
}

void TPodatnik::UstawSynchronizacjeDanychIdentyfikacyjnych(bool Value) {
    auto* d = DaneIdentyfikacyjne;
    for (TFormNode* field : std::initializer_list<TFormNode*>{
             d->NrIdent, d->DataUrodzenia, d->Nazwisko, d->PierwszeImie, d->Kraj, d->Wojewodztwo,
             d->Powiat, d->Gmina, d->Ulica, d->NrDomu, d->NrLokalu, d->Miejscowosc, d->KodPocztowy,
             d->Poczta, UrzadSkarbowy})
        field->SetSynchronization(Value);
}

// ---- both persons ----

void TPodatnicy::InitializeChilds() {
    TFormNode::InitializeChilds();
    FPodatnicy[0] = CreateChild<TPodatnik>(true, u"Dane podatnika", true, kdPod);
    FPodatnicy[1] = CreateChild<TPodatnik>(true, u"Dane małżonka", false, kdMal);
}

TPodatnik* TPodatnicy::GetPodatnik(TKogoDane AKogoDane) const {
    return AKogoDane == kdMal ? FPodatnicy[1] : FPodatnicy[0];
}

void TPodatnicy::DoCalculate() {
    TFormNode::DoCalculate();
    // At most one person keeps a True that the user typed; the taxpayer's wins.
    TPFLogiczne* pod = FPodatnicy[0]->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków;
    TPFLogiczne* mal = FPodatnicy[1]->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków;
    TPFLogiczne* loser = nullptr;
    if (pod->Value() && pod->ShortLock())
        loser = mal;
    else if (mal->Value() && mal->ShortLock())
        loser = pod;
    if (!loser)
        return;
    loser->SetEmpty(true);
    loser->SetIsResultField(false);
}

TPodatnicy* PodatnicyZestawu(const TCustomZestawFormularzy* AZestaw) {
    if (!AZestaw)
        return nullptr;
    for (int32_t i = 0; i < AZestaw->ChildCount(); ++i)
        if (auto* p = dynamic_cast<TPodatnicy*>(AZestaw->GetChilds(i)))
            return p;
    return nullptr;
}

} // namespace vimo
