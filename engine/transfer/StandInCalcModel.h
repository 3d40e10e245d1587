#pragma once

// STAND-IN, to be replaced: a small in-memory calculation model in place of the form set
// (TZestawFormularzy), the persons and the calculation returns and annexes, which are not
// built yet. It keeps only what the return set and its wrappers reach: forms of each kind per
// person with their annex lists, the refusals of the form set, a handful of fields per form
// with one rule (Suma = KwotaA + KwotaB), the persons' fields and the set-wide switches. When
// the real classes land, the return set binds to them in place of these.

#include "engine/transfer/CalcField.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vimo::transfer::standin {

// Kinds of calculation forms: the members of TVimo, then the kinds TVimo lacks.
enum class FormKind : uint8_t {
    PIT16A,
    PIT19A,
    PIT28,
    PIT36,
    PIT36L,
    PIT37,
    PIT38,
    PIT39,
    PITCFC,
    PIT28A,
    PIT28B,
    PIT2K,
    PITB,
    PITBR,
    PITD,
    PITDS,
    PITM,
    PITO,
    PITZ,
    PITZG,
    ORDZU,
    SPRMT,
    SSER,
    SSERA,
    SSEA,
    PIT11,
    PITR,
    PIT40A11A,
    PIT8C,
    UPOA,
    USP1,
    USP2,
    ZAP3,
    USP4,
    PITOP,
    PITWZ
};
inline constexpr int kFormKindCount = 36;
// The symbol of a kind (TVimo's symbols, then "ZAP3", "USP4", "PITOP", "PITWZ").
std::u16string kindSymbol(FormKind kind);

// The form set's own kinds of settlement.
enum class TEnumRodzajRozliczenia : uint8_t {
    rroPodatnika,
    rroOsobySamotnieWychowujacejDziecko,
    rroMalzonkowRazem,
    rroMalzonkowOsobno
};

class TZestawFormularzy;
struct SForm;

struct SNode {
    std::u16string cls;
    std::u16string name;
    int32_t id = 0;
    CalcFieldKind kind = CalcFieldKind::Other;
    CalcPerson person = CalcPerson::kdUndef;
    std::u16string caption;
    TransferValue value;
    bool empty = true;
    bool calcLock = false, calcLockByUser = false, resultField = false, exclude = false;
    LastUpdateBy lub = LastUpdateBy::lubUndefined;
    std::u16string note, imput, sumator;
    std::vector<EngineMessage> errors;
    SForm* form = nullptr; // the form holding the node; null for the set's own fields
};

// A calculation return or annex.
struct SForm {
    FormKind kind = FormKind::PIT36;
    CalcPerson person = CalcPerson::kdUndef;
    int32_t id = 0;
    TZestawFormularzy* zestaw = nullptr;
    SForm* owner = nullptr; // the return holding an annex
    std::vector<std::shared_ptr<SNode>> fields;
    std::map<std::pair<FormKind, CalcPerson>, std::vector<std::shared_ptr<SForm>>> annexes;
    std::vector<EngineMessage> errors;
    std::u16string upoData;
    // PIT-36/PIT-37 only: 0 none chosen, 1 PIT-37 (JestemPIT37), 2 PIT-36 (JestemPIT36).
    int czymJestem = 2;
    // What the last calculation changed, in order: nodes of this form and annexes.
    std::vector<std::weak_ptr<SNode>> changedNodes;
    std::vector<std::weak_ptr<SForm>> changedAnnexes;
    bool calcEnabled = true;

    SNode* field(std::u16string_view name) const;
    // The annex list of a kind for a person (kdUndef for lists held once per return).
    std::vector<std::shared_ptr<SForm>>& list(FormKind kind, CalcPerson person) {
        return annexes[{kind, person}];
    }
    // Adds an annex of the kind; null (with the set's last error) when the list refuses.
    std::shared_ptr<SForm> addAnnex(FormKind kind, CalcPerson person);
    // Removes the item at index of the list; false when there is none.
    bool removeAnnex(FormKind kind, CalcPerson person, size_t index);
    // The form's rule, then its annexes' rules.
    void calculate();
    void clearValues();
};

// The calculation form set of one settlement.
class TZestawFormularzy {
public:
    explicit TZestawFormularzy(TEnumRodzajRozliczenia rodzaj);

    TEnumRodzajRozliczenia RodzajRozliczenia() const noexcept { return FRodzaj; }

    // Adds a return of the kind for a person; null when the set refuses, with LastError 1 (no
    // person), 2 (not allowed in this settlement) or 3 (a second return of a single kind).
    std::shared_ptr<SForm> AddForm(FormKind kind, CalcPerson person);
    int32_t IndexOf(const SForm* form) const;
    void RemoveItem(int32_t index);
    int32_t Count() const { return static_cast<int32_t>(FForms.size()); }

    int32_t LastError = 0;
    std::u16string LastErrorMessage;

    bool SynchronizationEnabled = true;
    bool AutoClearShortLock = true;
    bool CheckAllErrors = false;
    bool BuforDanychIdentyfikacyjnychAktywny = false;
    bool KomunikatyDanychIdentyfikacyjnychAktywne = true;
    bool KomunikatyNaZakladcePodsumowaniaAktywne = true;
    bool TulmerAktywny = false;
    bool LoadingData = false;
    bool CalcEnabled = true;
    std::u16string OPP_DefaultKRS;
    std::u16string OPP_DefaultName;

    // The person node of the taxpayer (kdPod) or the spouse (anything else).
    SForm& Person(CalcPerson who) { return who == CalcPerson::kdPod ? *FPersons[0] : *FPersons[1]; }
    std::shared_ptr<SNode> PersonField(CalcPerson who, std::u16string_view name);

    // Runs every form's rule; what changed is queued for NextModifedObject.
    void InvalidateBranch();
    void ClearLoadedValueBranch() {}
    void SetLoadedValueBranch() {}
    // The next return changed by the last calculation, null when none is left.
    std::shared_ptr<SForm> NextModifedObject();
    void DeepEmpty();

    std::vector<EngineMessage> Errors;

    // A node number unique in the process.
    static int32_t NextId();
    void noteChanged(SForm* form);

private:
    TEnumRodzajRozliczenia FRodzaj;
    std::vector<std::shared_ptr<SForm>> FForms;
    std::shared_ptr<SForm> FPersons[2];
    std::vector<std::weak_ptr<SForm>> FModified;
};

// A view of a node for the transfer layer; a node that went with its form set leaves the view
// answering empty values and ignoring writes.
std::unique_ptr<CalcField> fieldView(const std::shared_ptr<SNode>& node);

// A view of a calculation form for the transfer layer.
class FormView final : public CalcForm {
public:
    explicit FormView(std::shared_ptr<SForm> form) : FForm(std::move(form)) {}
    std::shared_ptr<SForm> form() const { return FForm.lock(); }

    const void* identity() const noexcept override { return FForm.lock().get(); }
    // Changed annexes first, then changed fields of the form itself.
    ModifiedObject nextModifiedObject() override;

    bool calcEnabled() override;
    CalcPerson kogoForm() override;
    std::u16string upoData() override;
    void setUpoData(std::u16string_view value) override;
    bool isKorekta() override { return false; }
    int32_t errorCount() override;
    EngineMessage error(int32_t index) override;
    void removeFromSet() override;

private:
    std::weak_ptr<SForm> FForm;
};

} // namespace vimo::transfer::standin
