/*
 * Declares the tree of nodes that makes up one person's employment row. The row node holds
 * revenues, costs, income, loss and advance; composite amounts hold a domestic and a foreign
 * child, and the cost total holds the answers, tickets and entered costs it is worked out from.
 * The member pointers start as null and are filled by InitializeChilds, after which calculations
 * and checks follow them from field to field. Values flow from the entered parts through the
 * capped field to the cost total, then to income and loss.
 */
#pragma once

// Employment row of the return (pay from employment, service, co-operative and outwork
// relationships, benefits paid by the employer): revenue and costs from their domestic and
// foreign parts, the answers that choose the capped standard costs, the greater of those costs
// and the commuting tickets, the 50 % costs of authors' rights, income and loss.

#include "engine/forms/pitskala/AdvancesBySource.h"
#include "engine/forms/pitskala/ReturnAnnexes.h"
#include "engine/forms/pitskala/ForeignSubFields.h"
#include "engine/forms/pitskala/PersonContainers.h"
#include "engine/forms/pitskala/SectionFields.h"

namespace vimo {

// The domestic parts need no behaviour of their own, but each gets a distinct type so that a field
// can be told apart by its class. Their captions are given when they are created.
VIMO_PITSKALA_TYPED(TPIT36PIT37_ppPrzychSPKraj, TKwota2Nieujemna)
VIMO_PITSKALA_TYPED(TPIT36PIT37_ppPrzychSP50ProcKosztyKraj, TKwota2Nieujemna)
VIMO_PITSKALA_TYPED(TPIT36PIT37_ppKosztySPAutorskieKraj, TKwota2Nieujemna)
VIMO_PITSKALA_TYPED(TPIT36PIT37_ppKosztySPKrajBilety, TKwota2Nieujemna)
VIMO_PITSKALA_TYPED(TPIT36PIT37_ppKosztySPKwKraj, TKwota2Nieujemna)
VIMO_PITSKALA_TYPED(TPIT36PIT37_ppKosztySP50ProcKraj, TKwota2Nieujemna)

class TPIT36PIT37_PrzychSP : public TKwotaKrajZagr {
    VIMO_CLASS_NAME(TPIT36PIT37_PrzychSP)
    using TKwotaKrajZagr::TKwotaKrajZagr;
    // Messages about a missing revenue are placed on this domestic part, even though the check
    // looks at the whole composite.
    TPIT36PIT37_ppPrzychSPKraj* PIT36PIT37_ppPrzychSPKraj = nullptr;
    TPIT36_ppPrzychSPZagr* PIT36_ppPrzychSPZagr = nullptr;
    void InitializeChilds() override;
    void CheckErrors() override;
};

// Revenue subject to the 50% costs, kept apart from the ordinary revenue. It counts as revenue in
// the row's checks and enters income and loss as a second revenue.
class TPIT36PIT37_PrzychSP50ProcKoszty : public TKwotaKrajZagr {
    VIMO_CLASS_NAME(TPIT36PIT37_PrzychSP50ProcKoszty)
    using TKwotaKrajZagr::TKwotaKrajZagr;
    TPIT36PIT37_ppPrzychSP50ProcKosztyKraj* PIT36PIT37_ppPrzychSP50ProcKosztyKraj = nullptr;
    TPIT36_ppPrzychSP50ProcKosztyZagr* PIT36_ppPrzychSP50ProcKosztyZagr = nullptr;
    void InitializeChilds() override;
};

// Number of employments: one of the two answers that choose the limit. Left empty, it is treated
// as one employment unless the person states that there was no commuting.
class TPIT36PIT37_ppKosztySPIloscSP : public TPFEnum {
    VIMO_CLASS_NAME(TPIT36PIT37_ppKosztySPIloscSP)
    using TPFEnum::TPFEnum;
    TZJednegoSP* ZJednegoSP = nullptr;
    TZWieluSP* ZWieluSP = nullptr;
    void InitializeChilds() override;
    void CheckErrors() override;
};

// Whether the person commutes: the other answer that chooses the limit. It also decides whether
// the separation allowance has to be answered.
class TPIT36PIT37_ppKosztySPInfoDojazd : public TPFEnum {
    VIMO_CLASS_NAME(TPIT36PIT37_ppKosztySPInfoDojazd)
    using TPFEnum::TPFEnum;
    TBezDojazdu* BezDojazdu = nullptr;
    TZDojazdem* ZDojazdem = nullptr;
    void InitializeChilds() override;
    void CheckErrors() override;
};

// Whether a separation allowance was paid. It plays no part in choosing the limit; it is used to
// find answers that contradict commuting.
class TPIT36PIT37_ppKosztySPDodatekZaRozlake : public TPFEnum {
    VIMO_CLASS_NAME(TPIT36PIT37_ppKosztySPDodatekZaRozlake)
    using TPFEnum::TPFEnum;
    TNieBylWyplDodatekZaRozlake* NieBylWyplDodatekZaRozlake = nullptr;
    TBylWyplDodatekZaRozlake* BylWyplDodatekZaRozlake = nullptr;
    void InitializeChilds() override;
    void CheckErrors() override;
};

// Groups the three answers and carries no amount. Its calculation only refreshes the caption.
class TPIT36PIT37_ppKosztySPBezAutorskDodatkInf : public TFormNode {
    VIMO_CLASS_NAME(TPIT36PIT37_ppKosztySPBezAutorskDodatkInf)
    using TFormNode::TFormNode;
    TPIT36PIT37_ppKosztySPIloscSP* PIT36PIT37_ppKosztySPIloscSP = nullptr;
    TPIT36PIT37_ppKosztySPInfoDojazd* PIT36PIT37_ppKosztySPInfoDojazd = nullptr;
    TPIT36PIT37_ppKosztySPDodatekZaRozlake* PIT36PIT37_ppKosztySPDodatekZaRozlake = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
};

// Actual costs of authors' rights, which exclude the 50% costs of the same row: a check reports it
// when both are filled.
class TPIT36PIT37_ppKosztySPAutorskie : public TKwotaKrajZagr {
    VIMO_CLASS_NAME(TPIT36PIT37_ppKosztySPAutorskie)
    using TKwotaKrajZagr::TKwotaKrajZagr;
    TPIT36PIT37_ppKosztySPAutorskieKraj* PIT36PIT37_ppKosztySPAutorskieKraj = nullptr;
    TPIT36_ppKosztySPAutorskieZagr* PIT36_ppKosztySPAutorskieZagr = nullptr;
    void InitializeChilds() override;
};

// Documented commuting tickets, an alternative to the capped costs and not an addition to them.
class TPIT36PIT37_ppKosztySPBilety : public TKwotaKrajZagr {
    VIMO_CLASS_NAME(TPIT36PIT37_ppKosztySPBilety)
    using TKwotaKrajZagr::TKwotaKrajZagr;
    TPIT36PIT37_ppKosztySPKrajBilety* PIT36PIT37_ppKosztySPKrajBilety = nullptr;
    TPIT36PIT37_ppKosztySPZagrBilety* PIT36PIT37_ppKosztySPZagrBilety = nullptr;
    void InitializeChilds() override;
};

// Standard costs as the user entered them. Kept uncapped, so the note about the limit can tell
// whether anything was cut.
class TPIT36PIT37_ppKosztySPKw : public TKwotaKrajZagr {
    VIMO_CLASS_NAME(TPIT36PIT37_ppKosztySPKw)
    using TKwotaKrajZagr::TKwotaKrajZagr;
    TPIT36PIT37_ppKosztySPKwKraj* PIT36PIT37_ppKosztySPKwKraj = nullptr;
    TPIT36_ppKosztySPKwZagr* PIT36_ppKosztySPKwZagr = nullptr;
    void InitializeChilds() override;
};

// The entered costs capped at the limit that the person's answers choose.
class TPIT36PIT37_ppKosztySPKwPoLimicie : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_ppKosztySPKwPoLimicie)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // Gives no value when there is no row, no entered amount or no limit kind.
    void DoCalculate() override;
    bool ZmiennaFormularza() const override { return true; }
};

class TPIT36PIT37_KosztySP : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_KosztySP)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // The children are the inputs of the total; the answers affect it only through the capped
    // field.
    TPIT36PIT37_ppKosztySPBezAutorskDodatkInf* PIT36PIT37_ppKosztySPBezAutorskDodatkInf = nullptr;
    TPIT36PIT37_ppKosztySPAutorskie* PIT36PIT37_ppKosztySPAutorskie = nullptr;
    TPIT36PIT37_ppKosztySPBilety* PIT36PIT37_ppKosztySPBilety = nullptr;
    TPIT36PIT37_ppKosztySPKw* PIT36PIT37_ppKosztySPKw = nullptr;
    TPIT36PIT37_ppKosztySPKwPoLimicie* PIT36PIT37_ppKosztySPKwPoLimicie = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;
    // This total and the capped field answer true although both are calculated; the calculated
    // income and loss fields keep the base class's answer.
    bool ZmiennaFormularza() const override { return true; }
};

// The 50% costs stay outside the cost total and reach income and loss as a second cost. Their
// limit is only checked, not applied to the value.
class TPIT36PIT37_KosztySP50Proc : public TKwotaKrajZagr {
    VIMO_CLASS_NAME(TPIT36PIT37_KosztySP50Proc)
    using TKwotaKrajZagr::TKwotaKrajZagr;
    TPIT36PIT37_ppKosztySP50ProcKraj* PIT36PIT37_ppKosztySP50ProcKraj = nullptr;
    TPIT36_ppKosztySP50ProcZagr* PIT36_ppKosztySP50ProcZagr = nullptr;
    void InitializeChilds() override;
    void CheckErrors() override;
};

// Calculated from its sibling fields, so it must be placed under an employment row.
class TPIT36PIT37_DochodSP : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_DochodSP)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

// Counterpart of the income field, fed with the same four amounts.
class TPIT36PIT37_StrataSP : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_StrataSP)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};


// The row for one person and the meeting point of its fields: a field searches upwards for this
// type and then reads the others through the members below, so renaming or moving a member affects
// the checks and calculations of its siblings.
class TDochodyStosunekPracy : public TFormulKogoData {
    VIMO_CLASS_NAME(TDochodyStosunekPracy)
    using TFormulKogoData::TFormulKogoData;
    TPIT36PIT37_PrzychSP* PIT36PIT37_PrzychSP = nullptr;
    TPIT36PIT37_PrzychSP50ProcKoszty* PIT36PIT37_PrzychSP50ProcKoszty = nullptr;
    TPIT36PIT37_KosztySP* PIT36PIT37_KosztySP = nullptr;
    TPIT36PIT37_KosztySP50Proc* PIT36PIT37_KosztySP50Proc = nullptr;
    TPIT36PIT37_DochodSP* PIT36PIT37_DochodSP = nullptr;
    TPIT36PIT37_StrataSP* PIT36PIT37_StrataSP = nullptr;
    // The advance is part of the row because it is checked against the revenues in both
    // directions; it does not enter income or loss.
    TPIT36PIT37_ZalSP* PIT36PIT37_ZalSP = nullptr;
    void InitializeChilds() override;
    void CheckErrors() override;
};

// Instantiates the shared spouses' section for this row type and adds no behaviour of its own.
class TDochodyStosunekPracyMalzonkow : public TSekcjaMalzonkow<TDochodyStosunekPracy> {
    VIMO_CLASS_NAME(TDochodyStosunekPracyMalzonkow)
    using TSekcjaMalzonkow::TSekcjaMalzonkow;
};

} // namespace vimo
