#pragma once

// TKonwerterZestawu: the conversion of a return set to another kind of settlement. It lists
// what the new kind cannot hold (the obstacle text), and builds a new set of the new kind with
// everything of the old set that fits. The source set is only read; the new set belongs to
// whoever receives it.

#include "engine/core/KogoDane.h"
#include "engine/transfer/FormKinds.h"
#include "engine/transfer/include/DataTransferIntf.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace vimo {
class TFormNode;
class TFormularzKogoData;
class TPITSkala;
class TZestawFormularzy;
} // namespace vimo

namespace vimo::pito {
class TPITO;
class TPITO_InformacjaOObdarowanymIDarowiznie;
class TPITO_DaneIdentyfikacyjneDziecka;
} // namespace vimo::pito

namespace vimo::transfer {
class TDataTransferSet;
class TDataTransferForm_;
class TDataTransferPITForm;
} // namespace vimo::transfer

namespace vimo::settlement {

using dti::TDataTransfer_RodzajRozliczenia;
using dti::TKogoDanePIT;

// The obstacle text of a conversion of pSet to pRodzaj (empty when nothing stands in the way)
// and whether it is empty once trimmed. A set this engine did not make gives "" and True.
bool CheckConversion(dti::IDataTransferSet* pSet, TDataTransfer_RodzajRozliczenia pRodzaj,
                     std::u16string& pObstacles);
// A new set of kind pRodzaj made from pSet (already referenced; the caller owns it), or null
// when either kind is rrUndefined, both are equal, or pSet is no set of this engine.
dti::IDataTransferSet* TransformZestaw(dti::IDataTransferSet* pSet,
                                       TDataTransfer_RodzajRozliczenia pRodzaj);

class TKonwerterZestawu {
public:
    explicit TKonwerterZestawu(transfer::TDataTransferSet* pSource);
    TKonwerterZestawu(const TKonwerterZestawu&) = delete;
    TKonwerterZestawu& operator=(const TKonwerterZestawu&) = delete;

    // The obstacle text; pAbsolute switches on the checks of a joint set.
    std::u16string CheckConversionTo(TDataTransfer_RodzajRozliczenia pRodzajRozliczenia,
                                     bool pAbsolute);
    // A new set of the kind (referenced once, for the caller), filled from the source. It
    // does not run the check.
    dti::IDataTransferSet* KonwertujDo(TDataTransfer_RodzajRozliczenia pRodzajRozliczenia);

    static TKogoDanePIT KogoToKogoPIT(TKogoDane pKogo);
    static TKogoDane OtherPerson(TKogoDane pKogo);
    // The person's part of a joint return holds what only a PIT-36 takes.
    static bool PersonNeedsPIT36(TPITSkala* pJoint, TKogoDane pKogo);
    // The person has anything of his own in the joint return.
    static bool PersonHasScaleReturnData(TPITSkala* pJoint, TKogoDane pKogo);

private:
    // ---- the check ----
    static void AppendObstacleLine(std::u16string& pText, std::u16string_view pLine);
    std::u16string CheckPodatnikaToSamotnie();
    std::u16string CheckPodatnikaToRazem();
    std::u16string CheckPodatnikaToOsobno();
    std::u16string CheckSamotnieToPodatnika();
    std::u16string CheckSamotnieToRazem();
    std::u16string CheckSamotnieToOsobno();
    std::u16string CheckRazemToPodatnika(bool pAbsolute);
    std::u16string CheckRazemToSamotnie(bool pAbsolute);
    std::u16string CheckRazemToOsobno();
    std::u16string CheckOsobnoToPodatnika();
    std::u16string CheckOsobnoToSamotnie();
    std::u16string CheckOsobnoToRazem();
    std::u16string ChildReliefMarkText();

    // ---- the conversion ----
    void CopyForms();
    void CopyPersons();
    void CopySpouseOfSingleReturn();
    void RunPathCopier(TDataTransfer_RodzajRozliczenia pSource,
                       TDataTransfer_RodzajRozliczenia pTarget);
    void ProcessTargetCalculations();

    // Members of the person group a path copier leaves out.
    enum TCzlonekGrupy : unsigned {
        cgNone = 0,
        cgPIT36L = 1u << 0,
        cgPIT16A = 1u << 1,
        cgPIT19A = 1u << 2,
    };
    void CopyPersonGroup(TKogoDane pKogo, unsigned pLeaveOut);
    void CopyPIT28(TKogoDane pKogo);
    void CopyPIT36L(TKogoDane pKogo);
    void CopyPIT38(TKogoDane pKogo);
    void CopyPIT39(TKogoDane pKogo);
    void CopyPITCFC(TKogoDane pKogo);
    void CopyPIT16A(TKogoDane pKogo);
    void CopyPIT19A(TKogoDane pKogo);
    void CopyZAP3ForPerson(TKogoDane pKogo);
    void CopyPIT11(TKogoDane pKogo);
    void CopyPITR(TKogoDane pKogo);
    void CopyPIT40A11A(TKogoDane pKogo);
    void CopyPIT8C(TKogoDane pKogo);
    // Every form of the kind of one person, with its annexes and receipt records.
    void CopyPersonForms(transfer::FormKind pKind, TKogoDane pKogo);

    // The single-return family and the joint-to-single procedure.
    struct TSingleReturnSteps {
        unsigned LeaveOut = cgNone;
        bool Receipts = false;
        bool SpouseEmptied = false;
        bool RefundEmptied = false;
        bool Advances = false;
    };
    void ConvertSingleReturn(const TSingleReturnSteps& pSteps);
    void ConvertPodatnikaToSamotnie();
    void ConvertPodatnikaToRazem();
    void ConvertPodatnikaToOsobno();
    void ConvertSamotnieToPodatnika();
    void ConvertSamotnieToRazem();
    void ConvertSamotnieToOsobno();
    void ConvertOsobnoToPodatnika();
    void ConvertOsobnoToSamotnie();
    void ConvertRazemToPodatnika();
    void ConvertRazemToSamotnie();
    void ConvertRazemToOsobno();
    void ConvertOsobnoToRazem();

    // ---- joining ----
    void JoinScaleReturns();
    void MergeSpouseDonation(pito::TPITO_InformacjaOObdarowanymIDarowiznie* pDonation,
                             transfer::TDataTransferPITForm* pJoint, pugi::xml_document& pDoc);
    void MergeSpouseChild(pito::TPITO_DaneIdentyfikacyjneDziecka* pChild,
                          transfer::TDataTransferPITForm* pJoint, pugi::xml_document& pDoc);

    // ---- splitting ----
    void SplitJointScaleReturn();
    void CopyJointPIT36ForPerson(TPITSkala* pJoint, TKogoDane pKogo);
    void CopyJointPIT37ForPerson(TPITSkala* pJoint, TKogoDane pKogo);
    void CopyJointReturnForPerson(TPITSkala* pJoint, TKogoDane pKogo, bool pPIT36);
    void CopyJointPITOForPerson(TPITSkala* pJoint, transfer::TDataTransferPITForm* pNew,
                                TKogoDane pKogo, pugi::xml_document& pDoc);

    // ---- reaching the sets ----
    TZestawFormularzy* Source() const;
    TZestawFormularzy* Target() const;
    // The last PIT-36/PIT-37 of the person in the source set (nullptr when none).
    TPITSkala* SourceScaleReturn(TKogoDane pKogo) const;
    TPITSkala* TargetScaleReturn(TKogoDane pKogo) const;

    transfer::TDataTransferSet* FSourceZestaw;
    transfer::TDataTransferSet* FTargetZestaw = nullptr;
};

} // namespace vimo::settlement
