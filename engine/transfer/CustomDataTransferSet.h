#pragma once

#include "engine/transfer/MainInterfacedObject.h"

#include <string>
#include <vector>

namespace vimo::transfer {

class CalcChangeSource;
class TDataTransferForm;
class TDataTransferItem;

// The year-independent base of a set of transfer forms: the list of attached forms and the
// lookups that run over all of them. The set of the year implements the rest.
class TCustomDataTransferSet : public TMainInterfacedObjectWithEvents {
public:
    virtual bool getCalcEnabled() = 0;
    virtual void setCalcEnabled(bool value) = 0;
    virtual void addChildForm(TDataTransferForm* value);
    virtual void removeChildForm(TDataTransferForm* child);
    virtual void calculate() = 0;
    virtual bool getLoadingData() = 0;
    virtual bool getCheckAllErrors() = 0;
    virtual void setCheckAllErrors(bool value) = 0;
    virtual int32_t errorCount() = 0;
    // The set's message at index for the host (referenced), null outside the range.
    virtual IDataTransferError* getError(int32_t index) = 0;
    virtual void removeForm(TDataTransferForm* form, bool onlyTransfer) = 0;
    virtual void removeFormWithoutDataTransfer() = 0;
    // The set's own clearing; calls Clear of this base.
    virtual void clearSet() = 0;
    // Takes a top-level form's calc form out of the calc set (used when the form goes).
    virtual void removeCalcForm(TDataTransferForm* form);

    int32_t formCount() const { return static_cast<int32_t>(FForms.size()); }
    TDataTransferForm* getForms(int32_t index) const;

    void setinitializingValues(bool v) noexcept { FinitializingValues = v; }
    bool getinitializingValues() const noexcept { return FinitializingValues; }
    void setNoRemoveForms(bool v) noexcept { FNoRemoveForms = v; }
    bool getNoRemoveForms() const noexcept { return FNoRemoveForms; }

    TDataTransferItem* findItemByItemID(std::u16string_view id) const;
    TDataTransferItem* findItemByAnalytic(std::u16string_view cn) const;
    std::vector<TDataTransferItem*> findAllItemsByAnalytic(std::u16string_view cn) const;
    static bool findByAnalytic(std::u16string_view cn, std::u16string& fieldSymbol,
                               std::u16string& formClassName);

    // The attached form whose interface is form; null when none.
    TDataTransferForm* formOf(IDataTransferForm* form) const;

    // Hands every field a calculation changed to its form's changed-field list: the changed
    // forms of the calc form set with a form in this set are swept in turn.
    void SweepModifiedForms(CalcChangeSource& formSet);
    // Sweeps one calc form (or annex) for its transfer form: nested forms go to their own
    // transfer forms, fields to the item known by their number.
    void CollectCalcChanges(CalcChangeSource& calcForm, TDataTransferForm* form);

    // Detaches the forms this set holds, freeing those nobody else holds.
    void clear();

protected:
    ~TCustomDataTransferSet() override;
    void beforeDestruction() noexcept override;

private:
    bool FinitializingValues = false;
    bool FNoRemoveForms = false;
    std::vector<TDataTransferForm*> FForms;
};

} // namespace vimo::transfer
