#pragma once

// The PIT/O annex of reliefs (TPITO), the list a main return keeps them in (TVimoO), the
// annex number and the gate that decides which positions of an annex are calculated.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/PersonNodes.h"
#include "engine/core/RuleHelpers.h"
#include "engine/core/YearBases.h"
#include "engine/forms/pito/PitoMainReturn.h"
#include "engine/forms/pito/PitoPodatnik.h"

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vimo::pito {

class TPITO;
class TPITO_DaneIdentyfikacyjneMalzonkow;
class TPITO_NieWypelniamDanychMalzonkaNaPITO;
class TPITO_Rok;
class TPITO_NrZalacznika;
class TOdliczeniaOdDochoduMalzonkow;
class TPITO_InneUlgiOdDochodu_opis;
class TOdliczeniaOdPodatkuMalzonkow;
class TPITO_OdliczeniaOdPodatku;
class TPITO_ppSposobObliczeniaUlgaArt27g;
class TPITO_InformacjaOObdarowanymIDarowiznie;
class TPITO_DaneIdentyfikacyjneDziecka;
class TPITO_UlgaNaDzieciObliczanaAutomatycznie;
class TPITO_PESELDziecka;
class TPITO_ImieDziecka;
class TPITO_NazwiskoDziecka;
class TPITO_DataUrDziecka;
class TPITO_OdczytZeznaniaGlownego;

// The list of PIT/O annexes of one main return (person-bound: the person whose return it is).
class TVimoO : public TFormulDataListKogoData {
    VIMO_CLASS_NAME(TVimoO)
    using TFormulDataListKogoData::TFormulDataListKogoData;

    TFormNode* AddItem() override;
    using TFormulDataList::AddItem;
    bool RemoveItem(int32_t Index) override;
    TPITO* AddPITO();
    // The annex at Index; nullptr outside the list.
    TPITO* PITO(int32_t Index) const noexcept;
};

class TPITO : public TZalacznikKogoData {
    VIMO_CLASS_NAME(TPITO)
    TPITO(TFormNode* AParent, bool AEnable, std::u16string ACaption, TKogoDane AKogoDane);

    void AfterConstruction() override;
    void BeforeDestruction() override;
    void InitializeChilds() override;
    void DoCalculate() override;

    // Whether the position pPole of this annex takes part in calculation and checking; adds
    // its messages to pPole (they stay only when asked in the check pass).
    bool CzyWykonacObliczenia(TFormNode* pPole) override;
    bool DaneMalzonkaPominiete() override;
    TCustomDaneIdentyfikacyjneOsobyFizycznej* GetDaneIdentyfikacyjne(TKogoDane AKolumna) override;
    int32_t NumerZalacznika() override;
    // False when the person has no data in the annex's columns, donations and child reliefs.
    bool ZawieraDaneOsoby(TKogoDane pKogoDane);

    // Empties the PESEL, names and date of birth of the six child sections and both columns'
    // child relief.
    void ClearFields();
    // The column-1 accessor for kdPod, the column-2 one otherwise.
    TPITOPodatnik* PitPodatnik(TKogoDane pKD) const noexcept;
    // The accessor of person pKD (the columns swap on an annex of the spouse's return).
    TPITOPodatnik* Podatnik(TKogoDane pKD) const noexcept;

    TPITO_PESELDziecka* PITO_PESELDziecka(int32_t pIndex) const noexcept;
    TPITO_ImieDziecka* PITO_ImieDziecka(int32_t pIndex) const noexcept;
    TPITO_NazwiskoDziecka* PITO_NazwiskoDziecka(int32_t pIndex) const noexcept;
    TPITO_DataUrDziecka* PITO_DataUrDziecka(int32_t pIndex) const noexcept;
    // Child section 0..5; PolishError outside.
    TPITO_DaneIdentyfikacyjneDziecka* GetPITO_DaneIdentyfikacyjneDziecka(int32_t Index) const;
    static constexpr int32_t PITO_DaneIdentyfikacyjneDziecka_Max() { return 5; }

    // ---- what the positions of the annex share ----
    TPITOZeznanieGlowne* ZeznanieGlowne() const noexcept;
    TPITORodzajZeznania RodzajZeznania() const;
    // PIT-36/PIT-37 taxed jointly with a living or a deceased spouse.
    bool OpodatkowanieWspolne() const;
    bool JestPITSkala() const;
    // The list holding the annex (nullptr for a free-standing annex) and its first annex.
    TVimoO* Lista() const noexcept;
    TPITO* PierwszyZalacznik() const;
    // The computed annex number (reads the number position).
    int32_t Numer() const;
    // Gate passes, there is a main return and the annex is no. 1: the deductions are computed.
    bool WarunkiObliczen(TFormNode* pPole);
    // Word of the note messages for the main return.
    DeductionMainForm FormaNoty() const;
    // The set around the annex, as the annex asks it (TPITOZestaw).
    TPITOZestaw* Zestaw() const noexcept;
    // The kind of settlement of the set, and which person holds a PIT/O on a PIT-36/PIT-37
    // or on a PIT-28 (asked of the set of forms, or of a main return standing alone).
    bool RozliczenieWspolne() const;
    bool RozliczenieOsobne() const;
    bool MaPITONaPITSkala(TKogoDane AKogo) const;
    bool MaPITONaPIT28(TKogoDane AKogo) const;

    // Duplicate test of child section E.k (annex no. 1 of a PIT-36/PIT-37): the field that
    // gets the duplicate message, nullptr when the section is not a duplicate.
    TFormNode* DuplikatDziecka(const TPITO_DaneIdentyfikacyjneDziecka* ASekcja);

    TPITO_DaneIdentyfikacyjneMalzonkow* DaneIdentyfikacyjne = nullptr;
    TPITO_NieWypelniamDanychMalzonkaNaPITO* NieWypelniamDanychMalzonka = nullptr;
    TPITO_Rok* Rok = nullptr;
    TPITO_NrZalacznika* NrZalacznika = nullptr;
    TOdliczeniaOdDochoduMalzonkow* OdliczeniaOdDochodu = nullptr;
    TPITO_InneUlgiOdDochodu_opis* InneUlgiOdDochodu_opis = nullptr;
    TOdliczeniaOdPodatkuMalzonkow* OdliczeniaOdPodatkuMalzonkow = nullptr;
    TPITO_OdliczeniaOdPodatku* OdliczeniaOdPodatku = nullptr;
    TPITO_ppSposobObliczeniaUlgaArt27g* SposobObliczeniaUlgaArt27g = nullptr;
    std::array<TPITO_InformacjaOObdarowanymIDarowiznie*, 5> Obdarowani{};
    std::array<TPITO_DaneIdentyfikacyjneDziecka*, 6> Dzieci{};
    TPITO_UlgaNaDzieciObliczanaAutomatycznie* UlgaNaDzieciObliczanaAutomatycznie = nullptr;

private:
    // The readers of the main return's kind and joint taxation (PitoMainReturnReads.h); nullptr
    // until the annex made them and again once it is being torn down.
    TPITO_OdczytZeznaniaGlownego* FOdczytRodzaju = nullptr;
    TPITO_OdczytZeznaniaGlownego* FOdczytWspolnego = nullptr;

    std::unique_ptr<TPITOPodatnik> FPitPodatnik;
    std::unique_ptr<TPITOPodatnik> FPitMalzonek;

    // What the gate asks of a position that stays as long as the position lives: where its
    // class name stands in the gate's lists, its column and the sections above it. Kept by the
    // position's number, which no other node of the tree is ever given.
    struct TPozycjaBramki {
        uint32_t cechy = 0;
        int32_t kolumna = 0;
        bool znana = false;
    };
    const TPozycjaBramki& PozycjaBramki(TFormNode* P) const;
    // The positions the annex made itself took the numbers from its own on, one after another:
    // they are kept in place by number; any other node (one added to the annex later) by the map.
    int32_t FPierwszyNumer = 0;
    mutable std::vector<TPozycjaBramki> FPozycjeWlasne;
    mutable std::unordered_map<int32_t, TPozycjaBramki> FPozycjeBramki;
    // The list holding the annex, kept once found (a node never changes its parent).
    mutable TVimoO* FLista = nullptr;

    // Annex-wide findings of the check pass: the spouse's part E without joint taxation, and
    // part E and the child relief on a PIT-28.
    void SpouseChildReliefMessages();
    void CzescENaPIT28();
    void UlgaNaDzieciNaPIT28();
};

// The annex found above a node (nullptr when the node is not inside a PIT/O).
TPITO* PITOOf(const TFormNode* ANode) noexcept;
// Column of a position: 1 the return owner's, 2 the other person's, 0 outside the columns.
int32_t KolumnaPozycji(const TFormNode* ANode) noexcept;
// A yes/no position is filled when ticked, any other when not empty.
bool Wypelnione(TFormNode* ANode);

class TPITO_NrZalacznika : public TABSLiczba {
    VIMO_CLASS_NAME(TPITO_NrZalacznika)
    using TABSLiczba::TABSLiczba;
    int32_t Max() const override { return 99; }
    int32_t Min() const override { return 0; }
    void DoCalculate() override;
    void CheckErrors() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;
    // The place of the annex in its main return's list, 0 without one.
    int32_t ObliczonyNumer() const;
};

} // namespace vimo::pito
