#pragma once

// The return and annex wrappers: transfer forms bound to one calculation form, with the
// annex lists of a return and the couplings between annexes.

#include "engine/transfer/FormFace.h"
#include "engine/transfer/FormKinds.h"

#include <map>
#include <memory>
#include <vector>

namespace vimo {
class TFormularz;
} // namespace vimo

namespace vimo::transfer {

class TDataTransferSet;

// The interface identifier of the wrapper of a kind.
const TGUID& kindInterfaceID(FormKind kind);
// Per-person lists take kogo 0 (taxpayer) or 1 (spouse); lists held once per return take -1.
inline int kogoIndex(TKogoDanePIT kogo) {
    return kogo == kogo_podatnika ? 0 : 1;
}

// Every wrapper: its kind and the remembered answer of IPIT.
class TDataTransferForm_ : public TDataTransferForm {
public:
    FormKind kind() const noexcept { return FKind; }
    // What IPIT answers: false when the wrapper is none of TVimo's kinds.
    bool iPIT(TVimo& pit);
    std::u16string getShortCaption() override;
    std::u16string className() const override;
    // The calculation form, null for forms without one (receipt, PIT/OP, PIT/WZ) and after it
    // went with its form set.
    TFormularz* calc() const;

    // The annex this one belongs with (PIT/Z: its PIT/B; PIT-2K: its PIT/D); counted.
    IDataTransferForm* belongsWith() const noexcept { return FBelongsWith.get(); }
    void setBelongsWith(IDataTransferForm* value);

    // The wrapper's interface of its kind (not referenced).
    void* kindInterface() noexcept { return findInterface(kindInterfaceID(FKind)); }

    // The receipt wrapper fills its numbered fields from the receipt stored with its form.
    void calculate() override;

protected:
    TDataTransferForm_(FormKind kind, TCustomDataTransferSet* set, std::unique_ptr<CalcForm> form,
                       int32_t index);
    TDataTransferForm_(FormKind kind, TDataTransferForm* parent, std::unique_ptr<CalcForm> form,
                       int32_t index);
    void beforeDestruction() noexcept override;
    void released(int32_t count) noexcept override;

private:
    friend class TDataTransferPITForm;

    FormKind FKind;
    TVimo FPIT = PIT16A;
    bool FIsPIT = false;
    ComPtr<IDataTransferForm> FBelongsWith;
    // PIT/B only: set while the PIT/Zs let go of it, so their releases do not start again.
    bool FLockMainRelease = false;
    // Receipt only: the status text the fields were last filled from.
    std::u16string FUPOData;

    void refreshReceipt();
};

// Wrappers with annexes: the annex lists and their getters, counts, couplings and removal.
class TDataTransferPITForm : public TDataTransferForm_ {
public:
    // The index-th annex of a kind (kogo as kogoIndex, -1 for lists held once), made on
    // demand with createNew; null when there is none or it was refused.
    TDataTransferForm_* annex(FormKind kind, int kogo, int32_t index, bool createNew);
    int32_t annexCount(FormKind kind, int kogo);
    // The kind lookups: kinds this wrapper does not serve give null.
    virtual TDataTransferForm_* getPIT(TVimo pit, int32_t index, bool createNew);
    virtual TDataTransferForm_* getPIT(TVimo pit, TKogoDanePIT kogo, int32_t index, bool createNew);
    void removeChildForm(TDataTransferForm* child) override;
    // Empties the list of a kind, detaching its wrappers and removing their calculation
    // annexes unless the set keeps calculation forms.
    void dropAnnexes(FormKind kind);
    TDataTransferSet* ownerSet() const;
    // The host let go of a person's first PIT/B while the person has more: when only the
    // PIT/Zs still hold it, they let it go too, and the next PIT/B becomes theirs.
    void releaseFirstPITB(TDataTransferForm_& pitb, int32_t count);

protected:
    using TDataTransferForm_::TDataTransferForm_;

private:
    std::vector<TDataTransferForm*>& list(FormKind kind, int kogo) { return FLists[{kind, kogo}]; }
    bool prepareNewAnnex(FormKind kind, int kogo);
    CalcPerson listPerson(int kogo) const;
    void relinkPITZ(int kogo);

    std::map<std::pair<FormKind, int>, std::vector<TDataTransferForm*>> FLists;
};

// Makes the wrapper of a kind under the set or under a return (not yet referenced).
TDataTransferForm_* CreateWrapper(FormKind kind, TCustomDataTransferSet* set,
                                  std::unique_ptr<CalcForm> form, int32_t index);
TDataTransferForm_* CreateWrapper(FormKind kind, TDataTransferForm* parent,
                                  std::unique_ptr<CalcForm> form, int32_t index);

// The PIT-36/PIT-37 choice of a wrapper's calculation return.
TDataTransfer_CzymJestem CzyJestemOf(TDataTransferForm_& w);
void SetCzyJestemOf(TDataTransferForm_& w, TDataTransfer_CzymJestem value);

// Registers the field map of the wrapper's kind on it.
void RegisterFormItems(TDataTransferForm_& w);

} // namespace vimo::transfer
