#pragma once

// PIT-11: the payer's annual information on revenue paid and advances withheld. An input form
// of the set: one per payer, as many as needed for each person; PIT-R forms may be attached.

#include "engine/core/YearBases.h"
#include "engine/forms/pit11/PIT11Activity.h"
#include "engine/forms/pit11/PIT11Employment.h"
#include "engine/forms/pitr/PITR.h"

#include <vector>

namespace vimo {

class TZestawFormularzy;

namespace pit11 {

// ---- simple sections: revenue, income and advance ----

VIMO_PIT11_FIELD(TPrzychodNalSpoldzielnia, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TDochodNalSpoldzielnia, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TZaliczkaNalSpoldzielnia, TKwotaCNieujemna)
VIMO_PIT11_FIELD(TPrzychodEmerytRentaZagr, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TDochodEmerytRentaZagr, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TDochodZwolnionyEmerytRentaZagr, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TZaliczkaEmerytRentaZagr, TKwotaCNieujemna)
VIMO_PIT11_FIELD(TPrzychodAreszt, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TDochodAreszt, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TZaliczkaAreszt, TKwotaCNieujemna)
VIMO_PIT11_FIELD(TPrzychodSwZFunduszow, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TDochodSwZFunduszow, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TZaliczkaSwZFunduszow, TKwotaCNieujemna)
VIMO_PIT11_FIELD(TPrzychodUmowaAktywiz, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TKosztyUmowaAktywiz, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TDochodUmowaAktywiz, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TZaliczkaUmowaAktywiz, TKwotaCNieujemna)
VIMO_PIT11_FIELD(TPrzychodInneZrodla, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TPrzychodInneZrodlaKraj, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TDochodInneZrodla, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TDochodZwolnionyInneZrodla, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TZaliczkaInneZrodla, TKwotaCNieujemna)

// A section whose income is its revenue.
class TSekcjaDochodZPrzychodu : public TFormNode {
    using TFormNode::TFormNode;

public:
    void DoCalculate() override;
    TPFKwotowe* Przychod = nullptr;
    TPFKwotowe* Dochod = nullptr;
    TPFKwotowe* ZaliczkaPobranaPrzezPlatnika = nullptr;
};

class TNalSpoldzielnia : public TSekcjaDochodZPrzychodu {
    VIMO_CLASS_NAME(TNalSpoldzielnia)
    using TSekcjaDochodZPrzychodu::TSekcjaDochodZPrzychodu;
    void InitializeChilds() override;
};

class TEmeryturaRentaZagr : public TSekcjaDochodZPrzychodu {
    VIMO_CLASS_NAME(TEmeryturaRentaZagr)
    using TSekcjaDochodZPrzychodu::TSekcjaDochodZPrzychodu;
    void InitializeChilds() override;
    TDochodZwolnionyEmerytRentaZagr* DochodZwolnionyOdPodatku = nullptr;
};

class TNalAreszt : public TSekcjaDochodZPrzychodu {
    VIMO_CLASS_NAME(TNalAreszt)
    using TSekcjaDochodZPrzychodu::TSekcjaDochodZPrzychodu;
    void InitializeChilds() override;
};

class TSwZFunduszow : public TSekcjaDochodZPrzychodu {
    VIMO_CLASS_NAME(TSwZFunduszow)
    using TSekcjaDochodZPrzychodu::TSekcjaDochodZPrzychodu;
    void InitializeChilds() override;
};

class TUmowaAktywiz : public TFormNode {
    VIMO_CLASS_NAME(TUmowaAktywiz)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    void DoCalculate() override;
    TPrzychodUmowaAktywiz* Przychod = nullptr;
    TKosztyUmowaAktywiz* KosztyUzyskaniaPrzychodu = nullptr;
    TDochodUmowaAktywiz* Dochod = nullptr;
    TZaliczkaUmowaAktywiz* ZaliczkaPobranaPrzezPlatnika = nullptr;
};

class TInneZrodla : public TFormNode {
    VIMO_CLASS_NAME(TInneZrodla)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    void DoCalculate() override;
    TPrzychodInneZrodla* Przychod = nullptr;
    TPrzychodInneZrodlaKraj* PrzychodInneZrodlaKraj = nullptr;
    TDochodInneZrodla* Dochod = nullptr;
    TDochodZwolnionyInneZrodla* DochodZwolnionyOdPodatku = nullptr;
    TZaliczkaInneZrodla* ZaliczkaPobranaPrzezPlatnika = nullptr;
};

// ---- contributions, foreign data and the PIT-R answer ----

VIMO_PIT11_FIELD(TSkladkaZUS, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TSkladkaZdrowotna, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TPrzychodZagrArt21Ust1Pkt74, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TPrzychodPomocZagrArt21Pkt46, TKwota2Nieujemna)

class TZagrSkladkaZUS : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TZagrSkladkaZUS)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
};

class TZagrSkladkaZdrowotna : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TZagrSkladkaZdrowotna)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
};

class TInformODolaczeniuPITR : public upit::TInformODolaczForm {
    VIMO_CLASS_NAME(TInformODolaczeniuPITR)
    using upit::TInformODolaczForm::TInformODolaczForm;
    void CheckErrors() override;
    // "Tak" when a PIT-R is attached, else "Nie", unless the user has just answered.
    void Uzgodnij(bool AZalaczono);
};

// Keeps the payer's name equal on the PIT-11 and its first PIT-R.
class TSynchro_PIT11_NazwaOpisPlatnika_PITR_NazwaOpisPlatnika : public TFormNode {
    VIMO_CLASS_NAME(TSynchro_PIT11_NazwaOpisPlatnika_PITR_NazwaOpisPlatnika)
    using TFormNode::TFormNode;
    void DoCalculate() override;
};

} // namespace pit11

class TPIT11 : public TFormularzKogoData, public upit::TFormularzWejsciowy {
    VIMO_CLASS_NAME(TPIT11)
    TPIT11(TFormNode* AParent, const pugi::xml_node* ANode, bool AEnable, std::u16string ACaption,
           TKogoDane AKogoDane);
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;

    bool Uproszczony();
    bool LiczySieDoPodzialuAutomatycznego() override { return Uproszczony(); }
    bool ZakresUproszczony() override { return Uproszczony(); }
    TFormulDataList* ListaPITR() override;
    // Every PIT-11 of this form's person in the order of the set (this one alone outside a set).
    std::vector<TPIT11*> PIT11Osoby();
    // The form was the person's first input form when it was added: it switched the person's
    // automatic split of input-form amounts on.
    bool PierwszyFormularzWejsciowyOsoby() const noexcept { return FPierwszyFormularzWejsciowy; }

    upit::TZakresPIT* Zakres = nullptr;
    upit::TRokPodatkowy* Rok = nullptr;
    upit::TNazwaOpisPlatnika* NazwaOpisPlatnika = nullptr;
    upit::TDaneIdentOsFiz* DaneIdentOsFiz = nullptr;
    pit11::TSP* SP = nullptr;
    pit11::TSPKraj* SPKraj = nullptr;
    pit11::TNalSpoldzielnia* NalSpoldzielnia = nullptr;
    pit11::TEmeryturaRentaZagr* EmeryturaRentaZagr = nullptr;
    pit11::TNalAreszt* NalAreszt = nullptr;
    pit11::TSwZFunduszow* SwZFunduszow = nullptr;
    pit11::TDzialOs* DzialOs = nullptr;
    pit11::TCzynSpol* CzynSpol = nullptr;
    pit11::TPrAutor* PrAutor = nullptr;
    pit11::TUmowaAktywiz* UmowaAktywiz = nullptr;
    pit11::TInneZrodla* InneZrodla = nullptr;
    pit11::TSkladkaZUS* SkladkaZUS = nullptr;
    pit11::TZagrSkladkaZUS* ZagrSkladkaZUS = nullptr;
    pit11::TSkladkaZdrowotna* SkladkaZdrowotna = nullptr;
    pit11::TZagrSkladkaZdrowotna* ZagrSkladkaZdrowotna = nullptr;
    pit11::TPrzychodZagrArt21Ust1Pkt74* PrzychodZagrArt21Ust1Pkt74 = nullptr;
    pit11::TPrzychodPomocZagrArt21Pkt46* PrzychodPomocZagrArt21Pkt46 = nullptr;
    pit11::TInformODolaczeniuPITR* InformODolaczeniuPITR = nullptr;
    TVimoR* VimoR = nullptr;

private:
    bool FPierwszyFormularzWejsciowy = false;
};

// Makes the information returns known to sets that load them by class name.
void RejestrujFormularzeInformacyjne();

} // namespace vimo
