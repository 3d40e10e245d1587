/*
 * Declares two layers: annex lists that put a check in front of the inherited add or removal, and
 * containers that hold such a list for each of the two spouses. The overrides are virtual, so a
 * caller that holds only the base list type still passes through the rules. PIT/D, PIT-2K and
 * PIT/O have no container here, as the return keeps a single list of each. A check that depends on
 * another annex reaches that annex's list through the parent form.
 */
#pragma once

// Annex lists of the PIT-36/PIT-37 return: each overrides the typed add of its annex's list with
// the rules of this return (which annex on which form and for which person, how many, in which
// order); the PIT/B and PIT/D lists also guard removal. Refusals go to LastError (1: a choice
// is missing, 2: the return refuses) and LastErrorMessage; nothing is raised.

#include "engine/forms/pitb/PITB.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pitskala/ReturnAnnexes.h"
#include "engine/forms/pitskala/PersonContainers.h"

namespace vimo {

// PIT/Z and PIT/BR of the same person rely on this list, so its last entry can go only after
// theirs; while two or more PIT/B are present a removal is free.
class TPIT36_VimoB : public TVimoB {
    VIMO_CLASS_NAME(TPIT36_VimoB)
    using TVimoB::TVimoB;
    TPITB* AddPITB() override;
    bool RemoveItem(int32_t Index) override;
};

// Takes a single PIT/Z, and only on a return that is not a PIT-37 and already has a PIT/B of the
// same person.
class TPIT36_VimoZ : public TVimoZ {
    VIMO_CLASS_NAME(TPIT36_VimoZ)
    using TVimoZ::TVimoZ;
    TPITZ* AddPITZ() override;
};

// Has no limit on number and needs no other annex; only the person rules and the PIT-37 ban apply.
class TPIT36_VimoZG : public TVimoZG {
    VIMO_CLASS_NAME(TPIT36_VimoZG)
    using TVimoZG::TVimoZG;
    TPITZG* AddPITZG() override;
};

// Holds one PIT/M per person at most and, unlike PIT/Z, does not need a PIT/B.
class TPIT36_VimoM : public TVimoM {
    VIMO_CLASS_NAME(TPIT36_VimoM)
    using TVimoM::TVimoM;
    TPITM* AddPITM() override;
};

// One PIT/D is allowed in the whole set, not per return. The last one on a return stays while that
// return has a PIT-2K.
class TPIT36_VimoD : public TVimoD {
    VIMO_CLASS_NAME(TPIT36_VimoD)
    using TVimoD::TVimoD;
    TPITD* AddPITD() override;
    bool RemoveItem(int32_t Index) override;
};

// Removal is not overridden because no other annex depends on a PIT-2K.
class TPIT36_Vimo2K : public TVimo2K {
    VIMO_CLASS_NAME(TPIT36_Vimo2K)
    using TVimo2K::TVimo2K;
    TPIT2K* AddPIT2K() override;
};

class TPIT36_TVimoO : public pito::TVimoO {
    VIMO_CLASS_NAME(TPIT36_TVimoO)
    using pito::TVimoO::TVimoO;
    // A removal starts with a clean refusal state, as every list of the return does.
    bool RemoveItem(int32_t Index) override {
        // Must come before the inherited removal; otherwise a code left by an earlier refusal
        // could be read as the outcome of this call.
        SetLastError(0, {});
        return pito::TVimoO::RemoveItem(Index);
    }
};

class TPIT36_VimoDS : public TVimoDS {
    VIMO_CLASS_NAME(TPIT36_VimoDS)
    using TVimoDS::TVimoDS;
    TPITDS* AddPITDS() override;
};

// The PIT/B is required when adding here and protected by TPIT36_VimoB::RemoveItem afterwards; a
// change to one side needs the other.
class TPIT36_VimoBR : public TVimoBR {
    VIMO_CLASS_NAME(TPIT36_VimoBR)
    using TVimoBR::TVimoBR;
    TPITBR* AddPITBR() override;
};

class TPIT36_SPRMTy : public TSPRMTy {
    VIMO_CLASS_NAME(TPIT36_SPRMTy)
    using TSPRMTy::TSPRMTy;
    TSPRMT* AddSPRMT() override;
};

// ---- containers: one list per column ----
class TPIT36_VimoBMalzonkow : public TListyMalzonkow<TPIT36_VimoB> {
    VIMO_CLASS_NAME(TPIT36_VimoBMalzonkow)
    using TListyMalzonkow::TListyMalzonkow;
    // The column accessor gives the typed list for taxpayer or spouse, the same Kolumna that the
    // annex counts add up for both.
    TPIT36_VimoB* GetVimoB(TKogoDane K) const noexcept { return Kolumna(K); }
    // The checks for PIT/Z and PIT/BR use this accessor with their own KogoDane(), so that they
    // count the PIT/B of the same person.
    TPIT36_VimoB* VimoBOsoby(TKogoDane K) const noexcept { return Osoby(K); }

protected:
    std::u16string FirstCaption() const override { return u"PIT/B podatnik"; }
    std::u16string SecondCaption() const override { return u"PIT/B malzonek"; }
};

class TPIT36_VimoZMalzonkow : public TListyMalzonkow<TPIT36_VimoZ> {
    VIMO_CLASS_NAME(TPIT36_VimoZMalzonkow)
    using TListyMalzonkow::TListyMalzonkow;
    TPIT36_VimoZ* GetVimoZ(TKogoDane K) const noexcept { return Kolumna(K); }
    // Asked by the PIT/B list before a removal, to see whether this person still has a PIT/Z.
    TPIT36_VimoZ* VimoZOsoby(TKogoDane K) const noexcept { return Osoby(K); }

protected:
    std::u16string FirstCaption() const override { return u"PIT/Z podatnik"; }
    std::u16string SecondCaption() const override { return u"PIT/Z malzonek"; }
};

class TPIT36_VimoZGMalzonkow : public TListyMalzonkow<TPIT36_VimoZG> {
    VIMO_CLASS_NAME(TPIT36_VimoZGMalzonkow)
    using TListyMalzonkow::TListyMalzonkow;
    TPIT36_VimoZG* GetVimoZG(TKogoDane K) const noexcept { return Kolumna(K); }
    TPIT36_VimoZG* VimoZGOsoby(TKogoDane K) const noexcept { return Osoby(K); }

protected:
    std::u16string FirstCaption() const override { return u"PIT/ZG podatnik"; }
    std::u16string SecondCaption() const override { return u"PIT/ZG malzonek"; }
};

class TPIT36_VimoMMalzonkow : public TListyMalzonkow<TPIT36_VimoM> {
    VIMO_CLASS_NAME(TPIT36_VimoMMalzonkow)
    using TListyMalzonkow::TListyMalzonkow;
    TPIT36_VimoM* GetVimoM(TKogoDane K) const noexcept { return Kolumna(K); }
    TPIT36_VimoM* VimoMOsoby(TKogoDane K) const noexcept { return Osoby(K); }

protected:
    std::u16string FirstCaption() const override { return u"PIT/M podatnik"; }
    std::u16string SecondCaption() const override { return u"PIT/M malzonek"; }
};

class TPIT36_SPRMTyMalzonkow : public TListyMalzonkow<TPIT36_SPRMTy> {
    VIMO_CLASS_NAME(TPIT36_SPRMTyMalzonkow)
    using TListyMalzonkow::TListyMalzonkow;
    // No captions are overridden in this container, so the column titles are those of
    // TListyMalzonkow.
    TPIT36_SPRMTy* GetSPRMTy(TKogoDane K) const noexcept { return Kolumna(K); }
    TPIT36_SPRMTy* SPRMTyOsoby(TKogoDane K) const noexcept { return Osoby(K); }
};

// Lists of PIT/DS, PIT/BR and SSE-R stay as they are; their rules come with their annexes.
class TPIT36_VimoDSMalzonkow : public TDwieKolumny<TPIT36_VimoDS> {
    VIMO_CLASS_NAME(TPIT36_VimoDSMalzonkow)
    using TDwieKolumny::TDwieKolumny;
    // The columns hold TPIT36_VimoDS, so an add through either of them still runs the check in
    // AddPITDS.
    TPIT36_VimoDS* GetVimoDS(TKogoDane K) const noexcept { return Kolumna(K); }
    TPIT36_VimoDS* VimoDSOsoby(TKogoDane K) const noexcept { return Osoby(K); }
};

class TPIT36_VimoBRMalzonkow : public TDwieKolumny<TPIT36_VimoBR> {
    VIMO_CLASS_NAME(TPIT36_VimoBRMalzonkow)
    using TDwieKolumny::TDwieKolumny;
    TPIT36_VimoBR* GetVimoBR(TKogoDane K) const noexcept { return Kolumna(K); }
    // The PIT/B list reads this person's PIT/BR count here before it lets its last entry go.
    TPIT36_VimoBR* VimoBROsoby(TKogoDane K) const noexcept { return Osoby(K); }
};

// Holds TSSERy directly, with no subclass for this return in between, so none of the add or
// removal checks declared above apply to it.
class TSSERyMalzonkow : public TDwieKolumny<TSSERy> {
    VIMO_CLASS_NAME(TSSERyMalzonkow)
    using TDwieKolumny::TDwieKolumny;
    TSSERy* GetSSERy(TKogoDane K) const noexcept { return Kolumna(K); }
    TSSERy* SSERyOsoby(TKogoDane K) const noexcept { return Osoby(K); }
};

} // namespace vimo
