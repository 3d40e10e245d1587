#pragma once

// Part E of the PIT/O annex: the child sections E.1 to E.6. A child is identified by its PESEL
// or by first name, surname and date of birth; each person's column ticks the months (or the
// whole year) the relief is claimed for, and the program numbers the children month by month
// to give each month the monthly amount of the law.

#include "engine/core/FilingFields.h"
#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/PersonNodes.h"

#include <array>
#include <optional>

namespace vimo::pito {

class TPITO;
class TPITO_DaneIdentyfikacyjneDziecka;
class TPITO_OdliczeniePITOsoby;

// A child's identification field; reports a duplicate child on itself.
template <class Base> class TPITO_PoleDziecka : public Base {
public:
    using Base::Base;
    void CheckErrors() override;
    TPITO_DaneIdentyfikacyjneDziecka* Sekcja() const noexcept;
};

class TPITO_PESELDziecka : public TPITO_PoleDziecka<TPesel> {
    VIMO_CLASS_NAME(TPITO_PESELDziecka)
    using TPITO_PoleDziecka::TPITO_PoleDziecka;
    std::u16string GetCaption() const override { return HeldCaption(); }
    void CheckErrors() override;
};
class TPITO_ImieDziecka : public TPITO_PoleDziecka<TPFTekst240> {
    VIMO_CLASS_NAME(TPITO_ImieDziecka)
    using TPITO_PoleDziecka::TPITO_PoleDziecka;
};
class TPITO_NazwiskoDziecka : public TPITO_PoleDziecka<TPFTekst240> {
    VIMO_CLASS_NAME(TPITO_NazwiskoDziecka)
    using TPITO_PoleDziecka::TPITO_PoleDziecka;
};
class TPITO_DataUrDziecka : public TPITO_PoleDziecka<TPFData> {
    VIMO_CLASS_NAME(TPITO_DataUrDziecka)
    using TPITO_PoleDziecka::TPITO_PoleDziecka;
    void CheckErrors() override;
};

// The date of birth the program goes by: the typed one, or the one coded in the PESEL.
class TPITO_DefDataUrodzeniaDziecka : public TPFData {
    VIMO_CLASS_NAME(TPITO_DefDataUrodzeniaDziecka)
    using TPFData::TPFData;
    bool ZmiennaFormularza() const override { return true; }
    void DoCalculate() override;
};

// Whether the section counts as a child of the relief.
class TPITO_WymaganeDaneDziecka : public TPFLogiczne {
    VIMO_CLASS_NAME(TPITO_WymaganeDaneDziecka)
    using TPFLogiczne::TPFLogiczne;
    bool ZmiennaFormularza() const override { return true; }
    void DoCalculate() override;
};

// The part of the child's amount both parents claim for the same months.
class TPITO_MaxKwUlgiNaDzieckoWspolna : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITO_MaxKwUlgiNaDzieckoWspolna)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    bool ZmiennaFormularza() const override { return true; }
    void DoCalculate() override;
};

class TPITO_OdliczenieCalyRok : public TPFLogiczne {
    VIMO_CLASS_NAME(TPITO_OdliczenieCalyRok)
    using TPFLogiczne::TPFLogiczne;
};

class TPITO_OdliczenieMiesiacami : public TFormNode {
    VIMO_CLASS_NAME(TPITO_OdliczenieMiesiacami)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    // Month 1..12.
    TPFLogiczne* GetMiesiac(int32_t n) const;
    bool AtLestOneChecked();
    TPFLogiczne* FirstCheckedMounth();
    std::array<TPFLogiczne*, 12> Miesiace{};
};

class TPITO_NrDziecka : public TABSLiczba {
    VIMO_CLASS_NAME(TPITO_NrDziecka)
    TPITO_NrDziecka(TFormNode* AParent, bool AEnabled, std::u16string ACaption, int32_t AMiesiac);
    // Given no caption, the month's ("Miesiac 1" ..), made when asked: a PIT/O holds some
    // hundred rows of months, and their captions are seldom read.
    std::u16string GetCaption() const override;
    bool ZmiennaFormularza() const override { return true; }
    void DoCalculate() override;

private:
    friend class TPITO_NrDzieckaMiesiacami;
    int32_t FMiesiac;
    // The column the row belongs to, given by the column's rows that made it.
    TPITO_OdliczeniePITOsoby* FKolumna = nullptr;
};

class TPITO_NrDzieckaMiesiacami : public TFormNode {
    VIMO_CLASS_NAME(TPITO_NrDzieckaMiesiacami)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    std::array<TPITO_NrDziecka*, 12> Miesiace{};
};

class TPITO_MaxKwUlgiNaDziecko : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITO_MaxKwUlgiNaDziecko)
    TPITO_MaxKwUlgiNaDziecko(TFormNode* AParent, bool AEnabled, std::u16string ACaption,
                             int32_t AMiesiac);
    // As TPITO_NrDziecka's.
    std::u16string GetCaption() const override;
    bool ZmiennaFormularza() const override { return true; }
    void DoCalculate() override;

private:
    friend class TPITO_MaxKwUlgiNaDzieckoMiesiacami;
    int32_t FMiesiac;
    TPITO_OdliczeniePITOsoby* FKolumna = nullptr;
};

class TPITO_MaxKwUlgiNaDzieckoMiesiacami : public TFormNode {
    VIMO_CLASS_NAME(TPITO_MaxKwUlgiNaDzieckoMiesiacami)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    std::array<TPITO_MaxKwUlgiNaDziecko*, 12> Miesiace{};
};

// The person's amount from the section: the sum of the monthly amounts.
class TPITO_MaxKwUlgiNaDzieckoZSekcji : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITO_MaxKwUlgiNaDzieckoZSekcji)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    bool ZmiennaFormularza() const override { return true; }
    void DoCalculate() override;
};

// What the other parent or carer deducts for the same child and time.
class TPITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    void CheckErrors() override;
};

// The person's entitled amount for the child (E.k.7 / E.k.8).
class TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;
    TPITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci* ppPrzyslug = nullptr;
};

// One person's claim of the child (one column of the section).
class TPITO_OdliczeniePITOsoby : public TFormulKogoData {
    VIMO_CLASS_NAME(TPITO_OdliczeniePITOsoby)
    using TFormulKogoData::TFormulKogoData;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;

    // The whole-year box when ticked, else the first ticked month (nullptr: none).
    TPFLogiczne* FirstCheckedYearOrMonth();
    // The whole-year box or the box of month m (1..12) is ticked.
    bool Zaznaczono(int32_t m);
    bool ZaznaczonoCokolwiek();
    // 1 or 2.
    int32_t NrKolumny() const { return PodatnikOnForm() ? 1 : 2; }

    TPITO_OdliczenieCalyRok* OdliczenieCalyRok = nullptr;
    TPITO_OdliczenieMiesiacami* OdliczenieMiesiacami = nullptr;
    TPITO_MaxKwUlgiNaDzieckoZSekcji* MaxKwUlgiNaDzieckoZSekcji = nullptr;
    TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci* PrzyslugOdliczenie = nullptr;
    TPITO_MaxKwUlgiNaDzieckoMiesiacami* MaxKwUlgiNaDzieckoMiesiacami = nullptr;
    TPITO_NrDzieckaMiesiacami* NrDzieckaMiesiacami = nullptr;

    // The child section and the annex above the column, found once when it is made (a tree
    // never moves a node to another parent).
    TPITO_DaneIdentyfikacyjneDziecka* Sekcja() const noexcept { return FSekcja; }
    TPITO* Zalacznik() const noexcept { return FZalacznik; }

private:
    TPITO_DaneIdentyfikacyjneDziecka* FSekcja = nullptr;
    TPITO* FZalacznik = nullptr;
};

class TPITO_OdliczeniePITMalzonkow : public TFormulKogoData {
    VIMO_CLASS_NAME(TPITO_OdliczeniePITMalzonkow)
    using TFormulKogoData::TFormulKogoData;
    void InitializeChilds() override;
    TPITO_OdliczeniePITOsoby* GetOdliczeniePIT(TKogoDane AKogo) const;
    TPITO_OdliczeniePITOsoby* OdliczeniePITOsoby(TKogoDane pKogoDane) const;
    // Column 1 or 2.
    TPITO_OdliczeniePITOsoby* Kolumna(int32_t ANr) const { return ANr == 2 ? Kolumna2 : Kolumna1; }
    TPITO_OdliczeniePITOsoby* Kolumna1 = nullptr;
    TPITO_OdliczeniePITOsoby* Kolumna2 = nullptr;
};

class TPITO_DaneIdentyfikacyjneDziecka : public TPoleFormularza {
    VIMO_CLASS_NAME(TPITO_DaneIdentyfikacyjneDziecka)
    using TPoleFormularza::TPoleFormularza;
    void InitializeChilds() override;
    void CheckErrors() override;

    // Whether the section is empty; writing does nothing.
    TVariant GetAsVariant() override;
    void SetAsVariant(const TVariant&) override {}
    std::u16string StoredValueText() const override { return {}; }
    std::u16string SavedValueText() const override { return {}; }
    void LoadSavedValueText(const std::u16string&) override {}
    bool IsSavedValueTextValid(const std::u16string&) const override { return true; }
    TVariant StoredAsVariant() const override { return TVariant(); }
    bool GetNull() override;

    // PESEL, surname, first name or date of birth is filled.
    bool PodanoDaneDziecka();
    // 0: column 1's box, else column 2's; 1 or 2: only that column.
    TPITO_OdliczenieCalyRok* FirstCheckedYearOrMountIdxCalyRok(int32_t AKolumna);
    TPFLogiczne* FirstCheckedYearOrMountIdx(int32_t AKolumna);
    // The section counts (the child is identified, or claimed without full data).
    bool Liczy();
    // Column 1 claims, or under joint taxation either column claims.
    bool Zgloszone();

    TPITO_MaxKwUlgiNaDzieckoWspolna* MaxKwUlgiNaDzieckoWspolna = nullptr;
    TPITO_WymaganeDaneDziecka* WymaganeDaneDziecka = nullptr;
    TPITO_NazwiskoDziecka* Nazwisko = nullptr;
    TPITO_PESELDziecka* PESEL = nullptr;
    TPITO_DataUrDziecka* DataUr = nullptr;
    TPITO_ImieDziecka* Imie = nullptr;
    TPITO_DefDataUrodzeniaDziecka* DefDataUrodzenia = nullptr;
    TPITO_OdliczeniePITMalzonkow* OdliczeniePIT = nullptr;

    // Set by the conversion of a set: the entry held the taxpayer's (the spouse's) child when
    // the returns were joined. Not a position of the form and never saved.
    bool IstnialPrzedKonwersjaDlaPodatnika = false;
    bool IstnialPrzedKonwersjaDlaMalzonka = false;
};

// The child relief is computed by the program (method 2 or 3, or no method chosen).
class TPITO_UlgaNaDzieciObliczanaAutomatycznie : public TPFLogiczne {
    VIMO_CLASS_NAME(TPITO_UlgaNaDzieciObliczanaAutomatycznie)
    using TPFLogiczne::TPFLogiczne;
    bool ZmiennaFormularza() const override { return true; }
    void DoCalculate() override;
};

// Every child section of the main return's annexes in list order (E.1 to E.6 in each).
std::vector<TPITO_DaneIdentyfikacyjneDziecka*> SekcjeDzieci(TPITO* AAnnex);

} // namespace vimo::pito
