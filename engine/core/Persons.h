#pragma once

// The two persons of a set of forms (TPodatnicy, TPodatnik): their own identification copy
// and tax office, the choice of whose office a joint return shows, and the questions the rules
// ask about the person's forms.

#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/InputSplits.h"
#include "engine/core/PersonIdentification.h"
#include "engine/core/PersonNodes.h"
#include "engine/core/PersonTotals.h"
#include "engine/core/TransferContainer.h"

#include <array>
#include <string_view>
#include <vector>

namespace vimo {

class TCustomZestawFormularzy;
class TCustomFormularzKogoData;
class TFormularzKogoData;
class TPodatnicy;

class TPodatnik : public TFormulKogoData {
    VIMO_CLASS_NAME(TPodatnik)
    using TFormulKogoData::TFormulKogoData;

    void InitializeChilds() override;

    // Whose set, and who the other person is.
    TCustomZestawFormularzy* Zestaw() const;
    TPodatnik* MalzonekPodatnika() const;
    // The person in a grammatical case, for message arguments.
    std::u16string Opis(TDeklinacja ADeklinacja) const;

    // Finders over the forms of the set, in the set's order.
    TCustomFormularzKogoData* PITSkala();
    TCustomFormularzKogoData* PIT28();
    TCustomFormularzKogoData* PIT36L();
    bool PIT36Istnieje();
    bool PIT37Istnieje();
    bool PIT11Istnieje();
    bool PIT11AIstnieje();
    bool PIT40AIstnieje();
    bool PIT40A11AIstnieje();
    bool PITRGlownyIstnieje();

    // Collectors: with nullptr they answer at the first hit; with a list they append every hit
    // in the set's order and answer whether they appended anything.
    using TObjectList = std::vector<TFormNode*>;
    bool PIT11Exists(TObjectList* AList = nullptr);
    bool PIT38Exists(TObjectList* AList = nullptr);
    bool PIT8CExists(TObjectList* AList = nullptr);
    bool PIT40A11AExists(TObjectList* AList = nullptr);
    bool PITRGlownyExists(TObjectList* AList = nullptr);
    bool PITRZalacznikExists(TObjectList* AList = nullptr);
    bool PITRGlownyZalacznikExists(TObjectList* AList = nullptr);

    // Turns the three automatic splits of input-form amounts on, each as the user's own answer:
    // a new person and the person's first input form do so.
    void WlaczPodzialAutomatyczny();

    // Switches the synchronisation of the person's identification copy and tax office.
    void UstawSynchronizacjeDanychIdentyfikacyjnych(bool Value);

    TDaneIdentyfikacyjnePodatnika* DaneIdentyfikacyjne = nullptr;
    TUrzadSkarbowyPodatnika* UrzadSkarbowy = nullptr;
    TPFLogiczne* Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków = nullptr;
    TKwota2Nieujemna* LacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj = nullptr;
    TLaczneKoszty50ProcPrAutorKraj* LaczneKoszty50ProcPrAutorKraj = nullptr;
    TLaczne50ProcSPKraj* Laczne50ProcSPKraj = nullptr;
    TLacznaKwWyplStypendiumArt21Ust1Pkt40b* LacznaKwWyplStypendiumArt21Ust1Pkt40b = nullptr;
    TIloscPlatnikowStypendiumArt21Ust1Pkt40b* IloscPlatnikowStypendiumArt21Ust1Pkt40b = nullptr;
    TPodzialOdliczOdDochPrzychRazemPITWejsc* PodzialOdliczOdDochPrzychRazemPITWejsc = nullptr;
    TPodzialSkladekZUSRazemPITWejsc* PodzialSkladekZUSRazemPITWejsc = nullptr;
    TPodzialSkladekZdrowotnychRazemPITWejsc* PodzialSkladekZdrowotnychRazemPITWejsc = nullptr;
    // The person's transfer container; nullptr where the set carries for both persons.
    TFormNode* FPrzenoszenieDanych = nullptr;

private:
    // Forms of the set in order.
    std::vector<TFormNode*> Formularze() const;
    bool IsMine(const TFormNode* AForm) const;
    // The first form of the class that is the person's (any person's when AJoint).
    TFormularzKogoData* PierwszyFormularz(std::u16string_view AClass, bool AJoint) const;
    bool IstniejeFormularz(std::u16string_view AClass, bool AJoint,
                           bool (*AWarunek)(TFormularzKogoData*)) const;
    bool Collect(std::u16string_view AClass, TObjectList* AList);
};

class TPodatnicy : public TFormNode {
    VIMO_CLASS_NAME(TPodatnicy)
    using TFormNode::TFormNode;

    void InitializeChilds() override;
    void DoCalculate() override;

    // kdPod: the taxpayer, kdMal: the spouse.
    TPodatnik* GetPodatnik(TKogoDane AKogoDane) const;

private:
    std::array<TPodatnik*, 2> FPodatnicy{};
};

// The persons node of a set (a child of the set); nullptr when the set has none.
TPodatnicy* PodatnicyZestawu(const TCustomZestawFormularzy* AZestaw);

} // namespace vimo
