#pragma once

// Part G of a PIT-36: amounts to be added back after a lost investment relief or exemption.
// They first reduce the loss of business activity or of special agriculture; only what is left
// of them increases the tax base.

#include "engine/core/FilingFields.h"
#include "engine/forms/pitskala/PersonContainers.h"
#include "engine/forms/pitskala/SectionFields.h"

namespace vimo {

VIMO_PITSKALA_TYPED(TPIT36_pp1UtrataPrawDoOdliczen, TKwota2Nieujemna)
VIMO_PITSKALA_TYPED(TPIT36_pp2UtrataPrawDoOdliczen, TKwota2Nieujemna)
VIMO_PITSKALA_TYPED(TPIT36_pp3UtrataPrawDoOdliczen, TKwota2Nieujemna)

// The user confirms that the amounts concern wholly business or special-agriculture revenue;
// only then does the program split them.
// Unless it is "Tak", the results of part G count as typed.
class TPIT36_UtrataPrawDoOdliczen_DodatkDzialan : public TPoleLogiczneTakNie {
    VIMO_CLASS_NAME(TPIT36_UtrataPrawDoOdliczen_DodatkDzialan)
    using TPoleLogiczneTakNie::TPoleLogiczneTakNie;
    void DoCalculate() override;
};

class TPIT36_UtrataPrawDoOdliczen : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_UtrataPrawDoOdliczen)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TPIT36_pp1UtrataPrawDoOdliczen* PIT36_pp1UtrataPrawDoOdliczen = nullptr;
    TPIT36_pp2UtrataPrawDoOdliczen* PIT36_pp2UtrataPrawDoOdliczen = nullptr;
    TPIT36_pp3UtrataPrawDoOdliczen* PIT36_pp3UtrataPrawDoOdliczen = nullptr;
    TPIT36_UtrataPrawDoOdliczen_DodatkDzialan* PIT36_UtrataPrawDoOdliczen_DodatkDzialan = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;
};

// Which activity a result of part G belongs to, and what it holds.
enum class TDzialalnoscG : uint8_t { dgBusiness, dgAgriculture };
enum class TWynikG : uint8_t { wgZwiekszenie, wgZmniejszenie, wgStrataPo };

// One result of part G: computed by the program while the confirmation is "Tak".
class TWynikCzesciG : public TKwota2Nieujemna {
public:
    TWynikCzesciG(TFormNode* AParent, bool AEnabled, std::u16string ACaption,
                  TDzialalnoscG ADzialalnosc, TWynikG AWynik)
        : TKwota2Nieujemna(AParent, AEnabled, std::move(ACaption)), FDzialalnosc(ADzialalnosc),
          FWynik(AWynik) {}
    void DoCalculate() override;
    // The two parts of the base increase have no position of their own: they are form
    // variables of a PIT-36; the other results are printed.
    bool ZmiennaFormularza() const override;

private:
    TDzialalnoscG FDzialalnosc;
    TWynikG FWynik;
};

#define VIMO_PITSKALA_RESULT_G(Name)                                                               \
    class Name : public TWynikCzesciG {                                                            \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TWynikCzesciG::TWynikCzesciG;                                                        \
    };
VIMO_PITSKALA_RESULT_G(TPIT36_ppKwotyWplywNaZwiekszeniePodstOpodDG)
VIMO_PITSKALA_RESULT_G(TPIT36_ppKwotyWplywNaZwiekszeniePodstOpodDSPR)
VIMO_PITSKALA_RESULT_G(TPIT36_KwotyWplywNaZmniejszenieStratyDG)
VIMO_PITSKALA_RESULT_G(TPIT36_KwotyWplywNaZmniejszenieStratyDSPR)
VIMO_PITSKALA_RESULT_G(TPIT36_StrataDGPoZmniejszeniach)
VIMO_PITSKALA_RESULT_G(TPIT36_StrataDSPRPoZmniejszeniach)
#undef VIMO_PITSKALA_RESULT_G

class TPIT36_KwotyWplywNaZwiekszeniePodstOpod : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_KwotyWplywNaZwiekszeniePodstOpod)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TPIT36_ppKwotyWplywNaZwiekszeniePodstOpodDG* PIT36_ppKwotyWplywNaZwiekszeniePodstOpodDG =
        nullptr;
    TPIT36_ppKwotyWplywNaZwiekszeniePodstOpodDSPR* PIT36_ppKwotyWplywNaZwiekszeniePodstOpodDSPR =
        nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;
};

class TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby : public TFormulKogoData {
    VIMO_CLASS_NAME(TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby)
    using TFormulKogoData::TFormulKogoData;
    TPIT36_UtrataPrawDoOdliczen* PIT36_UtrataPrawDoOdliczen = nullptr;
    TPIT36_KwotyWplywNaZwiekszeniePodstOpod* PIT36_KwotyWplywNaZwiekszeniePodstOpod = nullptr;
    TPIT36_KwotyWplywNaZmniejszenieStratyDG* PIT36_KwotyWplywNaZmniejszenieStratyDG = nullptr;
    TPIT36_KwotyWplywNaZmniejszenieStratyDSPR* PIT36_KwotyWplywNaZmniejszenieStratyDSPR = nullptr;
    TPIT36_StrataDGPoZmniejszeniach* PIT36_StrataDGPoZmniejszeniach = nullptr;
    TPIT36_StrataDSPRPoZmniejszeniach* PIT36_StrataDSPRPoZmniejszeniach = nullptr;
    void InitializeChilds() override;
    // The confirmation of this section answers "Tak" / "Nie".
    bool Tak() const;
    bool Nie() const;
};

class TKwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow
    : public TSekcjaMalzonkow<TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby> {
    VIMO_CLASS_NAME(TKwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow)
    using TSekcjaMalzonkow::TSekcjaMalzonkow;
};

} // namespace vimo

namespace pitskala {

// Split of the amounts of one activity against its loss (plain values; an absent amount is
// absent in every result).
struct CzescG {
    KwotaOpt zwiekszenie;  // increase of the base
    KwotaOpt zmniejszenie; // reduction of the loss
    KwotaOpt strataPo;     // loss left after the reduction
};
CzescG splitPartG(KwotaOpt AKwoty, Kwota AStrata);

} // namespace pitskala
