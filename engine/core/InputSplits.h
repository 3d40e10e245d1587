#pragma once

// The three person sections that split the totals of the information returns between the
// returns the person files: deductions from income or revenue (PIT-40A/11A), social-insurance
// and health contributions. Each holds the total, one "of which" part per return and the switch
// of the automatic split; the parts are filled by the transfer or by the user.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/InputFormAmounts.h"

#include <array>
#include <string_view>

namespace vimo {

class TPodatnik;

// A part of a split: emptied when there is nothing to split and the switch is off; a result
// exactly while the switch is on.
class TCzescPodzialuPITWejsc : public TPFKwotowe {
    VIMO_CLASS_NAME(TCzescPodzialuPITWejsc)
    using TPFKwotowe::TPFKwotowe;
    void DoCalculate() override;
    void AfterCalculate() override;
};

#define VIMO_SPLIT_CLASS(Name, Base)                                                               \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
    };

VIMO_SPLIT_CLASS(TRazemKwOdliczenOdDochPrzychPITWejsc, TPFKwotowe)
VIMO_SPLIT_CLASS(TKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37, TCzescPodzialuPITWejsc)
VIMO_SPLIT_CLASS(TKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28, TCzescPodzialuPITWejsc)
VIMO_SPLIT_CLASS(TPodzialKwOdliczenOdDochPrzychPITWejscObliczAuto, TPFLogiczne)
VIMO_SPLIT_CLASS(TRazemKwSkladekZUSPITWejsc, TPFKwotowe)
VIMO_SPLIT_CLASS(TKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37, TCzescPodzialuPITWejsc)
VIMO_SPLIT_CLASS(TKwSkladekZUSPITWejscZTegoOdliczNaPIT28, TCzescPodzialuPITWejsc)
VIMO_SPLIT_CLASS(TPodzialKwSkladekZUSPITWejscObliczAuto, TPFLogiczne)
VIMO_SPLIT_CLASS(TRazemKwSkladekZdrowotnychPITWejsc, TPFKwotowe)
VIMO_SPLIT_CLASS(TKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37, TCzescPodzialuPITWejsc)
VIMO_SPLIT_CLASS(TKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L, TCzescPodzialuPITWejsc)
VIMO_SPLIT_CLASS(TKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28, TCzescPodzialuPITWejsc)
VIMO_SPLIT_CLASS(TPodzialKwSkladekZdrowotnychPITWejscObliczAuto, TPFLogiczne)

#undef VIMO_SPLIT_CLASS

// The texts of the three checks of a section.
struct TKomunikatyPodzialu {
    std::u16string_view A; // parts without a total
    std::u16string_view B; // a total without parts (all-errors mode, switch off)
    std::u16string_view C; // the parts exceed the total
};

// A split section: its total is summed from the person's information returns.
class TPodzialPITWejsc : public TFormNode {
    VIMO_CLASS_NAME(TPodzialPITWejsc)
    using TFormNode::TFormNode;
    void DoCalculate() override;
    void CheckErrors() override;

    TPodatnik* Podatnik() const;
    // The parts in the order of preference of the messages (PIT-36/37, PIT-36L, PIT-28).
    std::array<TPFKwotowe*, 3> Czesci() const { return {NaPIT36PIT37, NaPIT36L, NaPIT28}; }

    TPFKwotowe* Razem = nullptr;
    TPFKwotowe* NaPIT36PIT37 = nullptr;
    TPFKwotowe* NaPIT36L = nullptr; // health contributions only
    TPFKwotowe* NaPIT28 = nullptr;
    TPFLogiczne* ObliczAuto = nullptr;

protected:
    virtual TKwotaWejsciowa RodzajKwoty() const = 0;
    virtual TKomunikatyPodzialu Komunikaty() const = 0;
};

class TPodzialOdliczOdDochPrzychRazemPITWejsc : public TPodzialPITWejsc {
    VIMO_CLASS_NAME(TPodzialOdliczOdDochPrzychRazemPITWejsc)
    using TPodzialPITWejsc::TPodzialPITWejsc;
    void InitializeChilds() override;

    TRazemKwOdliczenOdDochPrzychPITWejsc* RazemKwOdliczenOdDochPrzychPITWejsc = nullptr;
    TKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37*
        KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37 = nullptr;
    TKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28*
        KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28 = nullptr;
    TPodzialKwOdliczenOdDochPrzychPITWejscObliczAuto*
        PodzialKwOdliczenOdDochPrzychPITWejscObliczAuto = nullptr;

protected:
    TKwotaWejsciowa RodzajKwoty() const override {
        return TKwotaWejsciowa::kwOdliczeniaOdDochPrzych;
    }
    TKomunikatyPodzialu Komunikaty() const override;
};

class TPodzialSkladekZUSRazemPITWejsc : public TPodzialPITWejsc {
    VIMO_CLASS_NAME(TPodzialSkladekZUSRazemPITWejsc)
    using TPodzialPITWejsc::TPodzialPITWejsc;
    void InitializeChilds() override;

    TRazemKwSkladekZUSPITWejsc* RazemKwSkladekZUSPITWejsc = nullptr;
    TKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37* KwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37 =
        nullptr;
    TKwSkladekZUSPITWejscZTegoOdliczNaPIT28* KwSkladekZUSPITWejscZTegoOdliczNaPIT28 = nullptr;
    TPodzialKwSkladekZUSPITWejscObliczAuto* PodzialKwSkladekZUSPITWejscObliczAuto = nullptr;

protected:
    TKwotaWejsciowa RodzajKwoty() const override { return TKwotaWejsciowa::kwSkladkaZUS; }
    TKomunikatyPodzialu Komunikaty() const override;
};

class TPodzialSkladekZdrowotnychRazemPITWejsc : public TPodzialPITWejsc {
    VIMO_CLASS_NAME(TPodzialSkladekZdrowotnychRazemPITWejsc)
    using TPodzialPITWejsc::TPodzialPITWejsc;
    void InitializeChilds() override;

    TRazemKwSkladekZdrowotnychPITWejsc* RazemKwSkladekZdrowotnychPITWejsc = nullptr;
    TKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37*
        KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37 = nullptr;
    TKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L*
        KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L = nullptr;
    TKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28*
        KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28 = nullptr;
    TPodzialKwSkladekZdrowotnychPITWejscObliczAuto* PodzialKwSkladekZdrowotnychPITWejscObliczAuto =
        nullptr;

protected:
    TKwotaWejsciowa RodzajKwoty() const override { return TKwotaWejsciowa::kwSkladkaZdrowotna; }
    TKomunikatyPodzialu Komunikaty() const override;
};

} // namespace vimo
