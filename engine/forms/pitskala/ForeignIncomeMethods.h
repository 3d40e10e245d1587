#pragma once

// Foreign income of a PIT-36 by the two methods, progression (part A of the person's PIT/ZG
// annexes) and proportional (part B and the foreign parts of the return): the members the two
// methods share, written once. Each method's section answers what differs between them.

#include "engine/core/RuleFieldHelpers.h"
#include "engine/forms/pitskala/ReturnAnnexes.h"
#include "engine/forms/pitskala/SectionFields.h"

#include <initializer_list>
#include <optional>

namespace vimo {

// ---- choices shared with the proportional method ----
class TPIT36_IloscStosunkowPracy : public TPFEnum {
    VIMO_CLASS_NAME(TPIT36_IloscStosunkowPracy)
    using TPFEnum::TPFEnum;
    TZJednegoSP* ZJednegoSP = nullptr;
    TZWieluSP* ZWieluSP = nullptr;
    void InitializeChilds() override;
};

class TPIT36_InfoDojazd : public TPFEnum {
    VIMO_CLASS_NAME(TPIT36_InfoDojazd)
    using TPFEnum::TPFEnum;
    TBezDojazdu* BezDojazdu = nullptr;
    TZDojazdem* ZDojazdem = nullptr;
    void InitializeChilds() override;
};

class TPIT36_DodatekZaRozlake : public TPFEnum {
    VIMO_CLASS_NAME(TPIT36_DodatekZaRozlake)
    using TPFEnum::TPFEnum;
    TBylWyplDodatekZaRozlake* BylWyplDodatekZaRozlake = nullptr;
    TNieBylWyplDodatekZaRozlake* NieBylWyplDodatekZaRozlake = nullptr;
    void InitializeChilds() override;
};

class TPIT36_IloscStosunkowPrawnych : public TPFEnum {
    VIMO_CLASS_NAME(TPIT36_IloscStosunkowPrawnych)
    using TPFEnum::TPFEnum;
    TZJednegoSP* ZJednegoSP = nullptr;
    TZWieluSP* ZWieluSP = nullptr;
    void InitializeChilds() override;
};

// An amount of either foreign-income tree: a working variable of a PIT-36, no printed position.
class TKwotaZagr : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    bool ZmiennaFormularza() const override;
};

// ---- what the two methods share ----
// The progression method works on part A of the person's PIT/ZG annexes, the proportional one on
// part B and on the foreign parts of the return; their rules are one family, and each method's
// section (`TPIT36_DochodyOsiagnieteZaGranica`, `TPIT36_PodatekZaplaconyZaGranica`) answers what
// differs between them.
class IMetodaZagr {
public:
    virtual ~IMetodaZagr() = default;
    // Part A of PIT/ZG (progression) or part B (proportional).
    virtual bool CzescA() const = 0;
    // The section's number of payers of a point of art. 13 (5, 7 or 9).
    virtual TPIT36_IloscStosunkowPrawnych* WyborArt13(int APunkt) const = 0;
    // The costs of a point of art. 13 before their cap (5, 7, 9; 0 for points 2, 4, 6 and 8).
    virtual TPFKwotowe* KosztyArt13(int APunkt) const = 0;
    // Whether the program computes the method's total.
    virtual bool PrzezProgram() = 0;
    // Where the information on capped costs goes.
    virtual TPoleFormularza* PoleInformacji() = 0;
    // Whether the number of payers of a point is checked at all.
    virtual bool SprawdzacWyborArt13(int APunkt) const = 0;
    // Where the missing number of payers of a point is reported.
    virtual TFormNode* PoleBrakuWyboruArt13(TPFEnum* AWybor) = 0;
};

// The method whose section holds the node; nullptr outside both sections.
IMetodaZagr* Metoda(const TFormNode* ANode);

// The foreign employment group of either method: its answers and amounts.
class TZagrSPGrupa : public TFormNode {
public:
    using TFormNode::TFormNode;
    virtual TPFKwotowe* Koszty() const = 0;
    virtual TPFKwotowe* KosztyPoLimicie() const = 0;
    virtual TPFKwotowe* Bilety() const = 0;
    virtual TPIT36_IloscStosunkowPracy* Ilosc() const = 0;
    virtual TPIT36_InfoDojazd* Dojazd() const = 0;
    virtual TPIT36_DodatekZaRozlake* Rozlaka() const = 0;
    EmploymentCostsChoices Wybory() const;
    // The yearly limit kind (6..9) the answers choose; none while they choose none.
    std::optional<int> RodzajLimitu() const;
};

// The answers on the foreign employments follow the person's PIT/ZG annexes while the group has
// costs: several employments or commuting when any annex says so, and no separation allowance
// with commuting. The check asks for a missing answer and for one the annexes contradict.
class TZagrIloscSP : public TPIT36_IloscStosunkowPracy {
public:
    using TPIT36_IloscStosunkowPracy::TPIT36_IloscStosunkowPracy;
    void DoCalculate() override;
    void CheckErrors() override;
    bool ZmiennaFormularza() const override;
};
class TZagrInfoDojazd : public TPIT36_InfoDojazd {
public:
    using TPIT36_InfoDojazd::TPIT36_InfoDojazd;
    void DoCalculate() override;
    void CheckErrors() override;
    bool ZmiennaFormularza() const override;
};
class TZagrDodatekZaRozlake : public TPIT36_DodatekZaRozlake {
public:
    using TPIT36_DodatekZaRozlake::TPIT36_DodatekZaRozlake;
    void DoCalculate() override;
    void CheckErrors() override;
    bool ZmiennaFormularza() const override;
};

// Summed employee costs capped at the yearly limit that the answers of the group choose.
class TZagrKosztySPPoLimicie : public TKwotaZagr {
public:
    using TKwotaZagr::TKwotaZagr;
    void DoCalculate() override;
};

// Personal-activity costs admitted for one point of art. 13: points 5, 7 and 9 capped at the
// yearly limit for one or several payers, the others as they are.
class TDopuszczoneKosztyArt13 : public TKwotaZagr {
public:
    using TKwotaZagr::TKwotaZagr;
    void DoCalculate() override;
    // 5, 7 or 9; 0 for points 2, 4, 6 and 8.
    virtual int Punkt() const = 0;
};

// Number of payers of one point of art. 13 (5, 7 or 9): derived from the person's PIT/ZG
// annexes while the point has costs, and checked against them.
class TIloscPodmArt13Zagr : public TPIT36_IloscStosunkowPrawnych {
public:
    using TPIT36_IloscStosunkowPrawnych::TPIT36_IloscStosunkowPrawnych;
    void DoCalculate() override;
    void CheckErrors() override;
    bool ZmiennaFormularza() const override;
    virtual int Punkt() const = 0;
};

// A member of the family under the name its method gives it.
#define VIMO_ZAGR_NAMED(Name, Base)                                                                \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
    };
#define VIMO_ZAGR_POINT(Name, Base, Point)                                                         \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
        int Punkt() const override { return Point; }                                               \
    };

// The annex of the person where a second one claims a single relationship: the first annex's
// choice is fine, the second makes the raised limits doubtful (nullptr when fewer claim it).
TPITZG_IloscSP* SecondZGWithOneEmployment(const TFormNode* ANode, bool APartA);
TPITZG_IloscPodm* SecondZGWithOneRelation(const TFormNode* ANode, int APunkt, bool APartA);

// The warnings of a method's choice when several annexes claim the raised limits of a single
// employment or legal relationship. AKolejnosc lists the checks in order: point 0 is the
// employment, 5, 7 and 9 the points of art. 13, each with its catalogue record.
struct TOstrzezenieJednegoStosunku {
    int punkt;
    int komunikat;
};
void WarnSingleRelationClaimedTwice(TPFEnum* AWybor, TZagrSPGrupa* AGrupa,
                                    std::initializer_list<TOstrzezenieJednegoStosunku> AKolejnosc);

// The first of the person's PIT/ZG annexes that marks several legal relationships for a point of
// art. 13 (part A for the progression method, part B for the proportional one); nullptr when
// none does.
TPITZG_IloscPodm* FirstZGWithSeveralPayers(const TFormNode* ANode, int APunkt, bool APartA);

} // namespace vimo
