#pragma once

// TPITSkala: the calculation form of both tax-scale returns, PIT-36 and PIT-37. The choice
// PITSkala_CzymJestem says which of the two an instance is; the form belongs to one person of the
// set and holds a taxpayer column and a spouse column in every section that joint taxation needs.

#include "engine/core/YearBases.h"
#include "engine/forms/pitb/PitbMainReturn.h"
#include "engine/forms/pito/PitoMainReturn.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitz/PitzMainReturn.h"
#include "engine/forms/pitzg/PitzgMainReturn.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vimo {

class TPITSkala;
class TPoleFormularza;
class TZestawFormularzy;
class TPITSkala_DaneIdentyfikacyjneMalzonkowZAdresemZamieszkania;
class TPITSkala_Rok;
class TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyMalzonkow;
class TPITSkalaUrzadSkarbowy;
class TPITSkala_CelZlozenia;
class TDodatkoweInformacjeMalzonkow;
class TDochodyStosunekPracyMalzonkow;
class TPIT36PIT37_EmerMalzonkow;
class TPIT36_DGMalzonkow;
class TPIT36_DSPRMalzonkow;
class TPIT36PIT37_DzialOsobMalzonkow;
class TPIT36_NajemMalzonkow;
class TPIT36PIT37_PrawaMalzonkow;
class TPIT36_OdplatZbycInnychRzeczyMalzonkow;
class TPIT36PIT37_InneZrodlaMalzonkow;
class TPIT36PIT37_RazemDochodyMalzonkow;
class TPIT36_DochodMaloletnichDzieciMalzonkow;
class TPIT36_VimoBMalzonkow;
class TPIT36_VimoZMalzonkow;
class TPIT36_VimoD;
class TPIT36_Vimo2K;
class TPIT36_VimoMMalzonkow;
class TPIT36_TVimoO;
class TPIT36_VimoZG;
class TPIT36_VimoZGMalzonkow;
class TPIT36_SPRMTyMalzonkow;
class TSSERyMalzonkow;
class TORDZUy;
class TOPP;
class TPIT36_ObliczenieZobowiazaniaPodatkowego;
class TObliczeniePodatku;
class TObliczeniePodatkuMalzonkow;
class TPIT36_OdliczeniaOdPodatku;
class TPIT36_OdliczeniaOdPodatkuMalzonkow;
class TPIT36_KwDoZaplaty;
class TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci;
class TPIT36_KwotaDoZaplatyMalzonkow;
class TUSPW1y;
class TUSPW2y;
class TUSPW4y;
class TPIT36_VimoDSMalzonkow;
class TPIT36_VimoBRMalzonkow;
class TPFTekst;
class TKwota2;
class TABSLiczba;

enum class TPopForm : uint8_t { pfUndef, pfPIT36, pfPIT37 };
using enum TPopForm;

// Keeps the PIT-36-only and PIT-37-only parts of the return enabled for the chosen return.
class TPITSkala_AktualizacjaPolPIT36PIT37 : public TFormNode {
    VIMO_CLASS_NAME(TPITSkala_AktualizacjaPolPIT36PIT37)
    using TFormNode::TFormNode;
    void DoCalculate() override;
    void AktualizacjaPolPIT36PIT37();
};

class TPIT36PIT37_SkladNaUbezpSpoleczIZdrow;
class TPIT36PIT37_ppSkladNaUbezpSpoleczIZdrow;
class TPIT36PIT37_ppSkladNaUbezpSpoleczPIT28;
class TPIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37;
class TPIT36PIT37_ppSkladNaUbezpSpoleczPIT36L;
class TPIT36PIT37_ppSkladNaUbezpZdrowPIT16A;
class TPIT36PIT37_ppSkladNaUbezpZdrowPIT19A;
class TPIT36PIT37_ppSkladNaUbezpZdrowPIT28;
class TPIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37;
class TPIT36PIT37_ppSkladNaUbezpZdrowPIT36L;
class TPIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod;
class TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci;
class TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby;

// One column of the child-relief refund section: its fields, and emptying them all at once.
class TPITSkalaPodatnik {
public:
    TPITSkalaPodatnik(TPITSkala* APIT, bool APodatnik)
        : FPIT(APIT), FKogoDane(APodatnik ? kdPod : kdMal) {}
    TKogoDane KogoDane() const noexcept { return FKogoDane; }
    void ClearFields();

    TPIT36PIT37_SkladNaUbezpSpoleczIZdrow* PIT36PIT37_SkladNaUbezpSpoleczIZdrow() const;
    TPIT36PIT37_ppSkladNaUbezpSpoleczIZdrow* PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow() const;
    TPIT36PIT37_ppSkladNaUbezpSpoleczPIT28* PIT36PIT37_ppSkladNaUbezpSpoleczPIT28() const;
    TPIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37* PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37() const;
    TPIT36PIT37_ppSkladNaUbezpSpoleczPIT36L* PIT36PIT37_ppSkladNaUbezpSpoleczPIT36L() const;
    TPIT36PIT37_ppSkladNaUbezpZdrowPIT16A* PIT36PIT37_ppSkladNaUbezpZdrowPIT16A() const;
    TPIT36PIT37_ppSkladNaUbezpZdrowPIT19A* PIT36PIT37_ppSkladNaUbezpZdrowPIT19A() const;
    TPIT36PIT37_ppSkladNaUbezpZdrowPIT28* PIT36PIT37_ppSkladNaUbezpZdrowPIT28() const;
    TPIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37* PIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37() const;
    TPIT36PIT37_ppSkladNaUbezpZdrowPIT36L* PIT36PIT37_ppSkladNaUbezpZdrowPIT36L() const;
    TPIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod*
    PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod() const;
    TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci*
    PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci() const;

private:
    TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby* Kolumna() const;
    TPITSkala* FPIT;
    TKogoDane FKogoDane;
};

// While one lives, the next scale return made on this thread is meant as a PIT-37 from the start
// (its creator chooses PIT-37 right after making it): the return leaves the parts only a PIT-36
// has for later (TPITSkala::UtworzOdlozoneCzesci).
class TPITSkalaJakoPIT37 {
public:
    TPITSkalaJakoPIT37() noexcept;
    ~TPITSkalaJakoPIT37();
    TPITSkalaJakoPIT37(const TPITSkalaJakoPIT37&) = delete;
    TPITSkalaJakoPIT37& operator=(const TPITSkalaJakoPIT37&) = delete;
    // True for the first return made while one lives; false afterwards and outside.
    static bool Take() noexcept;

private:
    bool FPrevious;
};

class TPITSkala : public TFormularzKogoData,
                  public pito::TPITOZeznanieGlowne,
                  public pitb::TPITBZeznanieGlowne,
                  public pitzg::TPITZGZeznanieGlowne,
                  public pitz::TPITZZeznanieGlowne {
    VIMO_CLASS_NAME(TPITSkala)
    TPITSkala(TFormNode* AParent, bool AEnabled = true, std::u16string ACaption = {});
    TPITSkala(TFormNode* AParent, const pugi::xml_node* ANode, bool AEnable,
              std::u16string ACaption, TKogoDane AKogoDane);
    ~TPITSkala() override;

    void AfterConstruction() override;
    void InitializeChilds() override;
    std::u16string SymbolFormularza() override;
    std::u16string GetCaption() const override;
    bool IsKorekta() override;
    bool BrakDanychUzytkownika() override { return TFormNode::BrakDanychUzytkownika(); }
    void RecreateZalaczniki() override;
    void CheckErrors() override;
    TFormulDataList* ListaPITD() override;
    TFormulDataList* ListaPIT2K() override;
    TFormulDataList* ListaPITO() override;
    TPFEnum* PoleSposobuOpodatkowania() override;

    // Joint taxation with a living or a deceased spouse is chosen: every section asks it
    // before it computes or checks a spouse column.
    bool WypelnianiePolMalzonkaDozwolone() override;
    bool JestemPIT36();
    bool WybranoPIT36() override;
    bool WybranoPIT37() override;
    Amount PodatekNaleznyOPP() override;
    // The spouse-data message on every field of a branch (check pass only).
    void AddMessages(TFormNode* pFormNode);
    void AddSpouseDataMessage(TPoleFormularza* AField);

    TPITSkalaPodatnik* PitPodatnik(TKogoDane pKD) const;
    TPITSkalaPodatnik* Podatnik(TKogoDane pKD) const;
    void ClearFields();
    bool VimoOZawierajaDaneOsoby(TKogoDane pKogo);

    // What the PIT/O annexes of the return read of it.
    pito::TPITORodzajZeznania PITORodzajZeznania() override;
    bool PITOOpodatkowanieWspolne() override;
    bool PITOOpodatkowanieIndywidualne() override;
    bool PITOOpodatkowanieSamotnie() override;
    std::u16string PITONumerSposobuOpodatkowania() override;
    pito::TVimoO* PITOLista() override;
    TPFKwotowe* PITOPozycja(pito::TPITOPozycjaZeznania APozycja, TKogoDane AKogo) override;

    // What the PIT/B annexes of the return read of it.
    pitb::TPITBRodzajZeznania PITBRodzajZeznania() override {
        return pitb::TPITBRodzajZeznania::PIT36;
    }
    TVimoB* PITBLista(TKogoDane AKogo) override;

    // What the PIT/ZG annexes of the return read of it.
    pitzg::TPITZGRodzajZeznania PITZGRodzajZeznania() override;
    TVimoB* PITZGListaPITB(TKogoDane AKogo) override { return PITBLista(AKogo); }

    // What the PIT/Z annexes of the return read of it: the person's additional information.
    pitz::TPITZRodzajZeznania PITZRodzajZeznania() override;
    TPFLogiczne* PITZFlagaRokuZwolnienia(TKogoDane AKogo) override;
    TPFLogiczne* PITZFlagaPieciuLat(TKogoDane AKogo) override;
    TPFNumeryczne* PITZRokZwolnienia(TKogoDane AKogo) override;
    TVimoB* PITZListaPITB(TKogoDane AKogo) override { return PITBLista(AKogo); }

    // The set the return belongs to (nullptr outside a set).
    TZestawFormularzy* Zestaw() const;

    // Makes the PIT-36-only parts a return made as a PIT-37 left for later, each in the place and
    // the node numbers kept for it, switched on or off as the return's kind says; nothing when
    // none is left. Saving, loading, a conversion of the set and switching to a PIT-36 call it,
    // so that what they see is the return as if the parts had been made with it.
    void UtworzOdlozoneCzesci();
    bool MaOdlozoneCzesci() const noexcept { return !FOdlozone.empty(); }
    // The choice says PIT-36 now (or nothing): the parts are made unless the return is still
    // being built (its creator chooses the kind next).
    void WybranoCzesciPIT36();
    pugi::xml_node CreateNode(pugi::xml_document& pDocument, pugi::xml_node* pNode) override;
    void LoadChilds(const pugi::xml_node& pNode, int32_t pOfset) override;
    void CheckLoadChilds(const pugi::xml_node& pNode, int32_t pOfset) override;

    // The named sections only a PIT-36 fills, for a reader outside them. A return made as a
    // PIT-37 leaves them for later with the parts above: while they are absent each answers
    // nullptr, which reads as an empty section, and the reading node is linked to the place kept
    // for them, so that it calculates and checks again once they are made. The sections are
    // made together: a node inside one of them finds the others made. A writer makes them
    // (UtworzOdlozoneCzesci) and takes the members.
    TDodatkoweInformacjeMalzonkow* CzytajDodatkoweInformacje() const {
        return Czytaj(DodatkoweInformacje);
    }
    TPIT36_DGMalzonkow* CzytajDochodyDG() const { return Czytaj(DochodyDG); }
    TPIT36_DSPRMalzonkow* CzytajDochodyDSPR() const { return Czytaj(DochodyDSPR); }
    TPIT36_NajemMalzonkow* CzytajDochodyNajem() const { return Czytaj(DochodyNajem); }
    TPIT36_DochodMaloletnichDzieciMalzonkow* CzytajDochodMaloletnichDzieci() const {
        return Czytaj(DochodMaloletnichDzieciMalzonkow);
    }
    TPFTekst* CzytajStratyZLatUbieglychOpis() const {
        return Czytaj(PIT36_StratyZLatUbieglychOpis);
    }
    TABSLiczba* CzytajIloscPITB() const { return Czytaj(PIT36_IloscPITB); }

    TPopForm PopFormPod = pfUndef;
    TPopForm PopFormMal = pfUndef;

    TPITSkala_CzymJestem* PITSkala_CzymJestem = nullptr;
    TPITSkala_AktualizacjaPolPIT36PIT37* PITSkala_AktualizacjaPolPIT36PIT37 = nullptr;
    TPITSkala_DaneIdentyfikacyjneMalzonkowZAdresemZamieszkania* DaneIdentyfikacyjneOsobyFizycznej =
        nullptr;
    TPFTekst* NrDokumentu = nullptr;
    TPITSkala_Rok* Rok = nullptr;
    TPIT36PIT37_SposOpodatkowania* PIT36PIT37_SposOpodatkowania = nullptr;
    TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyMalzonkow*
        PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy = nullptr;
    TPITSkalaUrzadSkarbowy* UrzadSkarbowy = nullptr;
    TPITSkala_CelZlozenia* CelZlozenia = nullptr;
    TDodatkoweInformacjeMalzonkow* DodatkoweInformacje = nullptr;
    TDochodyStosunekPracyMalzonkow* DochodyStosunekPracy = nullptr;
    TPIT36PIT37_EmerMalzonkow* DochodyEmerytura = nullptr;
    TPIT36_DGMalzonkow* DochodyDG = nullptr;
    TPIT36_DSPRMalzonkow* DochodyDSPR = nullptr;
    TPIT36PIT37_DzialOsobMalzonkow* DochodyDzialOsob = nullptr;
    TPIT36_NajemMalzonkow* DochodyNajem = nullptr;
    TPIT36PIT37_PrawaMalzonkow* DochodyPrawa = nullptr;
    TPIT36_OdplatZbycInnychRzeczyMalzonkow* DochodyOdplatZbycInnychRzeczy = nullptr;
    TPIT36PIT37_InneZrodlaMalzonkow* DochodyInneZrodla = nullptr;
    TPIT36PIT37_RazemDochodyMalzonkow* RazemDochodyMalzonkow = nullptr;
    TPIT36_DochodMaloletnichDzieciMalzonkow* DochodMaloletnichDzieciMalzonkow = nullptr;
    // Sections of the tax computation and the closing parts of the return (children 22-58).
    std::vector<TFormNode*> PozostaleCzesci;
    TObliczeniePodatku* ObliczeniePodatku = nullptr;
    TObliczeniePodatkuMalzonkow* ObliczeniePodatkuMalzonkow = nullptr;
    TPIT36_OdliczeniaOdPodatku* OdliczeniaOdPodatku = nullptr;
    TPIT36_OdliczeniaOdPodatkuMalzonkow* OdliczeniaOdPodatkuMalzonkow = nullptr;
    TPIT36_ObliczenieZobowiazaniaPodatkowego* ObliczenieZobowiazaniaPodatkowego = nullptr;
    TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci* DodatkowyZwrotZTytuluUlgiNaDzieci = nullptr;
    TPIT36_KwDoZaplaty* KwDoZaplaty = nullptr;
    TPIT36_KwotaDoZaplatyMalzonkow* KwotaDoZaplatyMalzonkow = nullptr;
    TOPP* OPP = nullptr;
    TPFTekst* PIT36_StratyZLatUbieglychOpis = nullptr;
    TKwota2* PIT36PIT37_DochPrzychWykazNaPodstArt45Ust3c = nullptr;
    TABSLiczba* PIT36_IloscPITB = nullptr;
    TPIT36_VimoBMalzonkow* VimoB = nullptr;
    TPIT36_VimoZMalzonkow* VimoZ = nullptr;
    TPIT36_VimoD* VimoD = nullptr;
    TPIT36_Vimo2K* Vimo2K = nullptr;
    TPIT36_VimoMMalzonkow* VimoM = nullptr;
    TPIT36_TVimoO* VimoO = nullptr;
    TPIT36_VimoZGMalzonkow* VimoZG = nullptr;
    TPIT36_SPRMTyMalzonkow* SPRMTy = nullptr;
    TSSERyMalzonkow* SSERy = nullptr;
    TORDZUy* ORDZUy = nullptr;
    TUSPW1y* USPW1y = nullptr;
    TUSPW2y* USPW2y = nullptr;
    TUSPW4y* USPW4y = nullptr;
    TPIT36_VimoDSMalzonkow* VimoDS = nullptr;
    TPIT36_VimoBRMalzonkow* VimoBR = nullptr;

private:
    template <class T> T* Czytaj(T* ASekcja) const {
        if (!ASekcja)
            PowiazCzytajacegoZMiejscem();
        return ASekcja;
    }
    // Links the node being calculated or checked to the place kept for the named sections.
    void PowiazCzytajacegoZMiejscem() const;

    // Captions that quote position numbers of other fields, set once every child exists.
    void UstawOpisyZNumeramiPol();

    // The saved element while the form is built from it (the annexes are rebuilt from it).
    pugi::xml_node_struct* FZapisanyElement = nullptr;
    std::unique_ptr<TPITSkalaPodatnik> FPitPodatnik;
    std::unique_ptr<TPITSkalaPodatnik> FPitMalznek;

    // A part left for later: the placeholder that keeps its place among the children and in
    // PozostaleCzesci, which part it is, and the node numbers kept for it.
    struct TOdlozonaCzesc {
        TFormNode* Miejsce = nullptr;
        uint8_t Rodzaj = 0;
        int32_t PierwszyNumer = 0;
        int32_t LiczbaWezlow = 0;
    };
    std::vector<TOdlozonaCzesc> FOdlozone;
    // The placeholder of the first named section left for later (its readers are linked to it).
    TFormNode* FMiejsceSekcji = nullptr;
    // Made as a PIT-37 (TPITSkalaJakoPIT37): the PIT-36-only parts may be left for later.
    bool FOdkladaj = false;
    bool FZbudowany = false;
    // The first choice calculated the new return (calculations on): the parts made later take
    // the result fields it would have left in them.
    bool FOznaczWyniki = false;
};

// Helpers of the sections of the return.
namespace pitskala_nodes {
// The return above a node (nullptr when the node is not inside one).
TPITSkala* Form(const TFormNode* ANode);
// The person section above a node (the column it stands in).
TFormulKogoData* Column(const TFormNode* ANode);
// True on a PIT-36 (also while nothing is chosen).
bool Pit36(const TFormNode* ANode);
// True on a PIT-37.
bool Pit37(const TFormNode* ANode);
// The first column, or a spouse column while the spouse columns are allowed.
bool ColumnAllowed(const TFormNode* ANode);
// "podatnika" in the return's own taxpayer column, "małżonka" otherwise.
std::u16string PersonWord(const TFormNode* ANode);
// The PIT/ZG annexes of the person of the node's column (nullptr outside a return).
TPIT36_VimoZG* PersonZG(const TFormNode* ANode);
// The set's kind of settlement: joint, chosen at all.
bool JointSettlement(const TFormNode* ANode);
bool SettlementChosen(const TFormNode* ANode);
} // namespace pitskala_nodes

} // namespace vimo
