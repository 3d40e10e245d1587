/*
 * Declares the tree of nodes for one person: the section holds the rows for revenue, costs, income
 * and loss, and the cost row holds four cost groups. The groups share one base class, and the
 * types that differ only in their item number are made by a macro. Child pointers start as null
 * and are filled by InitializeChilds, so a node can be calculated only after that call. The cost
 * row then writes the result of each group as well as its own, and income and loss are worked out
 * from revenue and costs.
 */
#pragma once

// Income of activity performed in person (art. 13): costs in four groups, of which items 5, 7
// and 9 are capped each on its own by the yearly limit of one or of several legal relationships.

#include "engine/forms/pitskala/AdvancesBySource.h"
#include "engine/forms/pitskala/ReturnAnnexes.h"
#include "engine/forms/pitskala/ForeignSubFields.h"
#include "engine/forms/pitskala/PersonContainers.h"
#include "engine/forms/pitskala/SectionFields.h"

namespace vimo {

VIMO_PITSKALA_TYPED(TPIT36PIT37_ppKrajPrzychDzialOsob, TKwota2Nieujemna)

class TPIT36PIT37_PrzychDzialOsob : public TKwotaKrajZagr {
    VIMO_CLASS_NAME(TPIT36PIT37_PrzychDzialOsob)
    using TKwotaKrajZagr::TKwotaKrajZagr;
    // InitializeChilds stores both children a second time in the inherited FKraj and FZagr, so a
    // change of one pointer has to be made in both places.
    TPIT36PIT37_ppKrajPrzychDzialOsob* PIT36PIT37_ppKrajPrzychDzialOsob = nullptr;
    TPIT36_ppZagrPrzychDzialOsob* PIT36_ppZagrPrzychDzialOsob = nullptr;
    void InitializeChilds() override;
};

// Number of legal relationships of one capped group.
class TIloscPodmArt13 : public TPFEnum {
public:
    using TPFEnum::TPFEnum;
    // The calculation looks only at ZKilkuStosunkowPrawnych. ZJednegoStosunkuPrawnego matters to
    // CheckErrors, which compares the answer "one" with the PIT/ZG annexes.
    TZJednegoStosunkuPrawnego* ZJednegoStosunkuPrawnego = nullptr;
    TZKilkuStosunkowPrawnych* ZKilkuStosunkowPrawnych = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;

protected:
    // The item of art. 13 that the group stands for. DoCalculate prints it as a single digit, and
    // the checks treat every number other than 5 and 7 as 9, so a new item means changing those
    // places too.
    virtual int Item() const = 0;
};

// A capped group: domestic costs, number of relationships, foreign costs, capped costs.
class TKosztyArt13Grupa : public TFormNode {
public:
    using TFormNode::TFormNode;
    // These four repeat pointers to children that the derived class creates under longer names, so
    // that the calculation can treat the groups alike. KwKraj, KwZagr and IloscPodm are inputs.
    TPFKwotowe* KwKraj = nullptr;
    // Null in the group of items 2, 4, 6 and 8, so it must be tested before use.
    TIloscPodmArt13* IloscPodm = nullptr;
    TPFKwotowe* KwZagr = nullptr;
    // The result, written by the parent cost row and not by the group itself.
    TPFKwotowe* Kw = nullptr;
    // Whether the group holds costs (domestic on a PIT-37; domestic or foreign on a PIT-36).
    bool HoldsCosts();
};

// Declares the types of one capped group. Pkt is pasted into the class names and also returned by
// Item(), so it must be a bare number: VIMO_ART13_GROUP(5) gives
// TPIT36_ppKosztyDzialOsob_Art13Pkt5 and an Item() of 5. The type of the foreign amount, ending in
// KwZagr, is only used here and has to be declared before the macro is expanded.
#define VIMO_ART13_GROUP(Pkt)                                                                      \
    VIMO_PITSKALA_TYPED(TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt##Pkt##KwKraj, TKwota2Nieujemna)     \
    class TPIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt##Pkt##Kw : public TKwota2Nieujemna {            \
        VIMO_CLASS_NAME(TPIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt##Pkt##Kw)                         \
        using TKwota2Nieujemna::TKwota2Nieujemna;                                                  \
        bool ZmiennaFormularza() const override { return true; }                                   \
    };                                                                                             \
    class TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt##Pkt##IloscPodm : public TIloscPodmArt13 {        \
        VIMO_CLASS_NAME(TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt##Pkt##IloscPodm)                    \
        using TIloscPodmArt13::TIloscPodmArt13;                                                    \
                                                                                                   \
    protected:                                                                                     \
        int Item() const override { return Pkt; }                                                  \
    };                                                                                             \
    class TPIT36_ppKosztyDzialOsob_Art13Pkt##Pkt : public TKosztyArt13Grupa {                      \
        VIMO_CLASS_NAME(TPIT36_ppKosztyDzialOsob_Art13Pkt##Pkt)                                    \
        using TKosztyArt13Grupa::TKosztyArt13Grupa;                                                \
        TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt##Pkt##KwKraj*                                       \
            PIT36PIT37_ppKosztyDzialOsob_Art13Pkt##Pkt##KwKraj = nullptr;                          \
        TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt##Pkt##IloscPodm*                                    \
            PIT36PIT37_ppKosztyDzialOsob_Art13Pkt##Pkt##IloscPodm = nullptr;                       \
        TPIT36_ppKosztyDzialOsob_Art13Pkt##Pkt##KwZagr*                                            \
            PIT36_ppKosztyDzialOsob_Art13Pkt##Pkt##KwZagr = nullptr;                               \
        TPIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt##Pkt##Kw*                                         \
            PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt##Pkt##Kw = nullptr;                            \
        void InitializeChilds() override;                                                          \
    };
// A number added here also needs its InitializeChilds from VIMO_ART13_GROUP_INIT and a place in
// the cost row, which lists the groups one by one.
VIMO_ART13_GROUP(5)
VIMO_ART13_GROUP(7)
VIMO_ART13_GROUP(9)
#undef VIMO_ART13_GROUP

VIMO_PITSKALA_TYPED(TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwKraj, TKwota2Nieujemna)

class TPIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt2i4i6i8Kw : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt2i4i6i8Kw)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // The five amounts that the cost row's DoCalculate writes, its own and the Kw of the four
    // groups, all answer true here.
    bool ZmiennaFormularza() const override { return true; }
};

// Shares the base class with the capped groups but declares no relationship choice, and its costs
// come back from the calculation as the uncapped amount.
class TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8 : public TKosztyArt13Grupa {
    VIMO_CLASS_NAME(TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8)
    using TKosztyArt13Grupa::TKosztyArt13Grupa;
    TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwKraj*
        PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwKraj = nullptr;
    TPIT36_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwZagr* PIT36_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwZagr =
        nullptr;
    TPIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt2i4i6i8Kw*
        PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt2i4i6i8Kw = nullptr;
    void InitializeChilds() override;
};

// Both an amount and the parent of the four groups. One DoCalculate fills the row and the groups'
// Kw fields from a single result, so the parts and the total always come from the same inputs.
class TPIT36PIT37_KosztyDzialOsob : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_KosztyDzialOsob)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TPIT36_ppKosztyDzialOsob_Art13Pkt5* PIT36_ppKosztyDzialOsob_Art13Pkt5 = nullptr;
    TPIT36_ppKosztyDzialOsob_Art13Pkt7* PIT36_ppKosztyDzialOsob_Art13Pkt7 = nullptr;
    TPIT36_ppKosztyDzialOsob_Art13Pkt9* PIT36_ppKosztyDzialOsob_Art13Pkt9 = nullptr;
    TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8* PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8 =
        nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;
    bool ZmiennaFormularza() const override { return true; }
};

// Calculates the income, and through the Loss() hook also serves as the base of the loss field. It
// has to be a direct child of TPIT36PIT37_DzialOsob, because it reaches the revenue and cost rows
// through its parent.
class TPIT36PIT37_DochodDzialOsob : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_DochodDzialOsob)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;

protected:
    // Chooses which half of the shared income and loss result the field keeps.
    virtual bool Loss() const { return false; }
};

// Changes nothing but the answer of Loss(), so a change to the base calculation reaches the loss
// as well.
class TPIT36PIT37_StrataDzialOsob : public TPIT36PIT37_DochodDzialOsob {
    VIMO_CLASS_NAME(TPIT36PIT37_StrataDzialOsob)
    using TPIT36PIT37_DochodDzialOsob::TPIT36PIT37_DochodDzialOsob;

protected:
    bool Loss() const override { return true; }
};


class TPIT36PIT37_DzialOsob : public TFormulKogoData {
    VIMO_CLASS_NAME(TPIT36PIT37_DzialOsob)
    using TFormulKogoData::TFormulKogoData;
    // Read by the income and loss fields through their parent, so both rows must exist before
    // either field is calculated.
    TPIT36PIT37_PrzychDzialOsob* PIT36PIT37_PrzychDzialOsob = nullptr;
    TPIT36PIT37_KosztyDzialOsob* PIT36PIT37_KosztyDzialOsob = nullptr;
    TPIT36PIT37_DochodDzialOsob* PIT36PIT37_DochodDzialOsob = nullptr;
    TPIT36PIT37_StrataDzialOsob* PIT36PIT37_StrataDzialOsob = nullptr;
    TPIT36PIT37_ZalDzialOsob* PIT36PIT37_ZalDzialOsob = nullptr;
    void InitializeChilds() override;
};

// Puts the one-person section into the TSekcjaMalzonkow template and adds no behaviour of its own.
class TPIT36PIT37_DzialOsobMalzonkow : public TSekcjaMalzonkow<TPIT36PIT37_DzialOsob> {
    VIMO_CLASS_NAME(TPIT36PIT37_DzialOsobMalzonkow)
    using TSekcjaMalzonkow::TSekcjaMalzonkow;
};

} // namespace vimo
