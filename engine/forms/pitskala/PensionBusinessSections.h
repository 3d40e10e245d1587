/*
 * Declares the return's rows for pensions, business and special-agriculture income as fields,
 * grouped into one section per person and then into a two-column container for the couple. The
 * container creates both columns and checks the second, while sections and composite rows override
 * InitializeChilds for the fields they point to. Income and loss fields come in pairs that share a
 * base class and are told apart by the virtual Loss(). PersonTotals.cpp reads the section fields
 * by person: pensions on both forms, business and agriculture on a PIT-36 only.
 */
#pragma once

// Pension, business and special-agriculture rows of the return. Business and agriculture are
// PIT-36 rows: their domestic amounts come from the person's PIT/B (or PIT/Z with the exemption
// of art. 44 ust. 7a or the addition of ust. 7f) and PIT/DS annexes.

#include "engine/forms/pitskala/AdvancesBySource.h"
#include "engine/forms/pitskala/ForeignSubFields.h"
#include "engine/forms/pitskala/PersonContainers.h"
#include "engine/forms/pitskala/SectionFields.h"

namespace vimo {

// ---- pensions ----
VIMO_PITSKALA_TYPED(TPIT36PIT37_PrzychEmer, TKwota2Nieujemna)

class TPIT36PIT37_DochodEmer : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_DochodEmer)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

// One person's pension column. It has no costs field, which is why the cost lists in
// PersonTotals.cpp contain no pension entry.
class TPIT36PIT37_Emer : public TFormulKogoData {
    VIMO_CLASS_NAME(TPIT36PIT37_Emer)
    using TFormulKogoData::TFormulKogoData;
    // No public label precedes these fields, yet PersonTotals.cpp reads them, so the access comes
    // from the class-name macro. Keep that macro first in the class.
    TPIT36PIT37_PrzychEmer* PIT36PIT37_PrzychEmer = nullptr;
    TPIT36PIT37_DochodEmer* PIT36PIT37_DochodEmer = nullptr;
    TPIT36PIT37_ZalEmer* PIT36PIT37_ZalEmer = nullptr;
    void InitializeChilds() override;
    void CheckErrors() override;
};

// Columns are ordered by who files, not by person. On the spouse's own return column 0 holds
// kdMal, so GetDochody(kdPod) gives the spouse's section while DochodyOsoby(kdPod) gives the
// taxpayer's from column 1. Code that needs a given person's data must use DochodyOsoby, as the
// totals do.
class TPIT36PIT37_EmerMalzonkow : public TSekcjaMalzonkow<TPIT36PIT37_Emer> {
    VIMO_CLASS_NAME(TPIT36PIT37_EmerMalzonkow)
    using TSekcjaMalzonkow::TSekcjaMalzonkow;
};

// ---- business ----
// Domestic business revenue or costs carried from the first PIT/B, or from the first PIT/Z
// when an exemption box is ticked.
class TKwotaDGZPITBLubPITZ : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;

protected:
    // Tells the shared calculation which side it is filling: true for revenue, false for costs. It
    // is pure virtual, so each concrete field has to choose.
    virtual bool Revenue() const = 0;
};

class TPIT36_pp1PrzychDG : public TKwotaDGZPITBLubPITZ {
    VIMO_CLASS_NAME(TPIT36_pp1PrzychDG)
    using TKwotaDGZPITBLubPITZ::TKwotaDGZPITBLubPITZ;

protected:
    bool Revenue() const override { return true; }
};

class TPIT36_pp1KosztyDG : public TKwotaDGZPITBLubPITZ {
    VIMO_CLASS_NAME(TPIT36_pp1KosztyDG)
    using TKwotaDGZPITBLubPITZ::TKwotaDGZPITBLubPITZ;

protected:
    bool Revenue() const override { return false; }
};

class TPIT36_pp2PrzychDG : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_pp2PrzychDG)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

// Income (or loss) of a PIT/Z business less the foreign balance of PIT/B.
class TPIT36_DochodPITZArt44Ust7A : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_DochodPITZArt44Ust7A)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    bool ZmiennaFormularza() const override;

protected:
    // The loss field below derives from this class and overrides only this hook, so a change to
    // the calculation here affects both fields.
    virtual bool Loss() const { return false; }
};

class TPIT36_StrataPITZArt44Ust7A : public TPIT36_DochodPITZArt44Ust7A {
    VIMO_CLASS_NAME(TPIT36_StrataPITZArt44Ust7A)
    using TPIT36_DochodPITZArt44Ust7A::TPIT36_DochodPITZArt44Ust7A;

protected:
    bool Loss() const override { return true; }
};

// Business revenue built from up to four child fields. The totals read this field and none of its
// parts, so an amount that is to count as revenue has to reach this value.
class TPIT36_PrzychDG : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_PrzychDG)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TPIT36_pp1PrzychDG* PIT36_pp1PrzychDG = nullptr;
    TPIT36_pp2PrzychDG* PIT36_pp2PrzychDG = nullptr;
    TPIT36_pp3PrzychDG* PIT36_pp3PrzychDG = nullptr;
    // The PIT/Z income sits among the revenue parts, while its counterpart for a loss sits among
    // the parts of TPIT36_KosztyDG.
    TPIT36_DochodPITZArt44Ust7A* PIT36_DochodPITZArt44Ust7A = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
    bool ZmiennaFormularza() const override;
};

// Counterpart of TPIT36_PrzychDG for costs. It has no third part, and the field it holds from the
// PIT/Z is the loss.
class TPIT36_KosztyDG : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_KosztyDG)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TPIT36_pp1KosztyDG* PIT36_pp1KosztyDG = nullptr;
    TPIT36_pp2KosztyDG* PIT36_pp2KosztyDG = nullptr;
    TPIT36_StrataPITZArt44Ust7A* PIT36_StrataPITZArt44Ust7A = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
    bool ZmiennaFormularza() const override;
};

// Only this field enters the person's total income. The loss field derived from it is absent from
// that list, so a business loss does not lower income from other sources.
class TPIT36_DochodDG : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_DochodDG)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;

protected:
    virtual bool Loss() const { return false; }
};

class TPIT36_StrataDG : public TPIT36_DochodDG {
    VIMO_CLASS_NAME(TPIT36_StrataDG)
    using TPIT36_DochodDG::TPIT36_DochodDG;

protected:
    bool Loss() const override { return true; }
};

// This income is not among the rows that PersonTotals.cpp adds up, so its value does not enter the
// person's total income directly.
class TPIT36_DochodDGZwol : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_DochodDGZwol)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    void CheckErrors() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;
};

VIMO_PITSKALA_TYPED(TPIT36_pp1ZalDG, TKwotaCNieujemna)
VIMO_PITSKALA_TYPED(TPIT36_pp2ZalDG, TKwotaCNieujemna)

class TPIT36_ZalDG : public TKwotaCNieujemna {
    VIMO_CLASS_NAME(TPIT36_ZalDG)
    using TKwotaCNieujemna::TKwotaCNieujemna;
    // Both parts are typed fields of the same base as the row. The advances total takes the row
    // itself, never these parts, and only when the return is not a PIT-37.
    TPIT36_pp1ZalDG* PIT36_pp1ZalDG = nullptr;
    TPIT36_pp2ZalDG* PIT36_pp2ZalDG = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;
    bool ZmiennaFormularza() const override;
};

// One person's business column. The pointers start null, and the totals check only that the
// section exists before they read through the column, so the section must be initialised before
// any calculation.
class TPIT36_DG : public TFormulKogoData {
    VIMO_CLASS_NAME(TPIT36_DG)
    using TFormulKogoData::TFormulKogoData;
    TPIT36_PrzychDG* PIT36_PrzychDG = nullptr;
    TPIT36_KosztyDG* PIT36_KosztyDG = nullptr;
    TPIT36_DochodDG* PIT36_DochodDG = nullptr;
    TPIT36_DochodDGZwol* PIT36_DochodDGZwol = nullptr;
    TPIT36_StrataDG* PIT36_StrataDG = nullptr;
    TPIT36_ZalDG* PIT36_ZalDG = nullptr;
    void InitializeChilds() override;
    // The exemption boxes of the person: Y (art. 44 ust. 7a this year), F (the addition).
    bool FlagY();
    bool FlagF();
};

class TPIT36_DGMalzonkow : public TSekcjaMalzonkow<TPIT36_DG> {
    VIMO_CLASS_NAME(TPIT36_DGMalzonkow)
    using TSekcjaMalzonkow::TSekcjaMalzonkow;
};

// ---- special branches of agricultural production ----
VIMO_PITSKALA_TYPED(TPIT36_pp1PrzychDSPR, TKwota2Nieujemna)
VIMO_PITSKALA_TYPED(TPIT36_pp2PrzychDSPR, TKwota2Nieujemna)

// The revenue of a person keeping books, taken from the first PIT/DS of the person.
class TPIT36_pp3PrzychDSPR : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_pp3PrzychDSPR)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;
};

// Agricultural revenue in three parts, of which only the third declares a calculation of its own
// here. As with business, the totals read this field and not the parts.
class TPIT36_PrzychDSPR : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_PrzychDSPR)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TPIT36_pp1PrzychDSPR* PIT36_pp1PrzychDSPR = nullptr;
    TPIT36_pp2PrzychDSPR* PIT36_pp2PrzychDSPR = nullptr;
    TPIT36_pp3PrzychDSPR* PIT36_pp3PrzychDSPR = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
    bool ZmiennaFormularza() const override;
};

// Unlike business costs, this row has no child fields, so its calculation, its error check and its
// mismatch message all belong to the one field.
class TPIT36_KosztyDSPR : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_KosztyDSPR)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    void CheckErrors() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;
};

class TPIT36_DochodDSPR : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_DochodDSPR)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;

protected:
    // Works as in TPIT36_DochodDG: the derived loss field flips this to true and inherits the
    // calculation, and the totals list the income field alone.
    virtual bool Loss() const { return false; }
};

class TPIT36_StrataDSPR : public TPIT36_DochodDSPR {
    VIMO_CLASS_NAME(TPIT36_StrataDSPR)
    using TPIT36_DochodDSPR::TPIT36_DochodDSPR;

protected:
    bool Loss() const override { return true; }
};

// Adds only an error check. No calculation is declared here, in contrast to TPIT36_ZalDG, which
// has parts to work from.
class TPIT36_ZalDSPR : public TKwotaCNieujemna {
    VIMO_CLASS_NAME(TPIT36_ZalDSPR)
    using TKwotaCNieujemna::TKwotaCNieujemna;
    void CheckErrors() override;
};

class TPIT36_DSPR : public TFormulKogoData {
    VIMO_CLASS_NAME(TPIT36_DSPR)
    using TFormulKogoData::TFormulKogoData;
    TPIT36_PrzychDSPR* PIT36_PrzychDSPR = nullptr;
    TPIT36_KosztyDSPR* PIT36_KosztyDSPR = nullptr;
    TPIT36_DochodDSPR* PIT36_DochodDSPR = nullptr;
    TPIT36_StrataDSPR* PIT36_StrataDSPR = nullptr;
    TPIT36_ZalDSPR* PIT36_ZalDSPR = nullptr;
    void InitializeChilds() override;
};

class TPIT36_DSPRMalzonkow : public TSekcjaMalzonkow<TPIT36_DSPR> {
    VIMO_CLASS_NAME(TPIT36_DSPRMalzonkow)
    using TSekcjaMalzonkow::TSekcjaMalzonkow;
};

} // namespace vimo
