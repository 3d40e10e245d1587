#include "engine/forms/pitskala/BuildMarks.h"

#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/GlobalSettings.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pitskala/PITSkala.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <typeinfo>
#include <utility>
#include <vector>

namespace vimo::build_marks {

namespace {

// What a node of a new return looked like before its first choice.
struct TNodeBefore {
    TFormNode* node;
    uint16_t bits;
    bool field;
    bool resultField;
    TEnumLastUpdateBy lastUpdateBy;
    bool initialValue;
};

// A node the first choice changed, found by its child indexes from the return.
struct TMark {
    uint32_t pathBegin; // into TBuildMarks::paths
    uint32_t pathLength;
    const char16_t* className; // the class's own name text, compared by address
    bool enabled;              // its state after the choice, the same with or without the chain
    bool resultField;          // became a result field
    bool calculated;           // last written by the calculation
    bool holdsValue;           // holds its (zero) value instead of nothing
    bool emptied;              // an amount that held 0 and holds nothing now
};

enum class TChoice : uint8_t { First, CreatorsPit36, CreatorsPit37 };

struct TBuildKey {
    const std::type_info* type;
    TKogoDane person;
    TEnumRodzajRozliczenia settlement;
    // Made whole, or as a PIT-37 with its PIT-36-only parts left for later: the two are recorded
    // apart, so that the marks of a whole return never come from one without those parts.
    bool whole;
    // Which choice: the first one, or the creator's right after the return was built.
    TChoice choice;
    bool operator==(const TBuildKey&) const = default;
};

struct TBuildMarks {
    TBuildKey key;
    bool usable = false;
    std::vector<uint32_t> paths;
    std::vector<TMark> marks;
};

thread_local std::vector<TBuildMarks> tRecords;
thread_local const TPITSkala* tByState = nullptr;
thread_local bool tCreatorChoosesNext = false;

// The bits of a node's state the chain may leave different from a return that was not
// calculated: the return is made stale as a whole once it is built.
constexpr uint16_t kCalculationBits =
    TFormulDataStates{s_ToCalculate, s_Calculating, s_ToCheckErrors, s_Checking}.Bits();

TNodeBefore Snapshot(TFormNode* ANode) {
    TNodeBefore b{ANode, ANode->States().Bits(), false, false, lubUndefined, false};
    if (auto* field = NodeCast<TPoleFormularza>(ANode)) {
        b.field = true;
        b.resultField = field->IsResultField();
        b.lastUpdateBy = field->LastUpdateBy();
        b.initialValue = field->IsInitialValue();
    }
    return b;
}

void SnapshotBranch(TFormNode* ANode, std::vector<TNodeBefore>& AOut) {
    AOut.push_back(Snapshot(ANode));
    const int32_t count = ANode->ChildCount();
    for (int32_t i = 0; i < count; ++i)
        SnapshotBranch(ANode->GetChilds(i), AOut);
}

std::vector<TNodeBefore> SnapshotOf(TPITSkala* AForm) {
    std::vector<TNodeBefore> nodes;
    nodes.reserve(4096);
    SnapshotBranch(AForm, nodes);
    return nodes;
}

// Compares the return after its first choice with the nodes before it, in the order they were
// taken, and records what changed, or leaves the record unusable when a change is not one the
// marks can repeat.
class TRecorder {
public:
    TRecorder(TPITSkala* AForm, const std::vector<TNodeBefore>& ABefore, TBuildMarks& AOut)
        : FChoice(AForm->PITSkala_CzymJestem), FBefore(ABefore), FOut(AOut) {}

    // Walks ANode's branch; AInChoice below the choice, whose own writes are the same with or
    // without the chain.
    void Walk(TFormNode* ANode, bool AInChoice) {
        if (!FRepeatable)
            return;
        if (FAt >= FBefore.size() || FBefore[FAt].node != ANode) {
            FRepeatable = false; // the tree changed
            return;
        }
        const TNodeBefore& before = FBefore[FAt++];
        AInChoice = AInChoice || ANode == FChoice;
        if (!AInChoice)
            Compare(ANode, before);
        const int32_t count = ANode->ChildCount();
        for (int32_t i = 0; i < count && FRepeatable; ++i) {
            FPath.push_back(static_cast<uint32_t>(i));
            Walk(ANode->GetChilds(i), AInChoice);
            FPath.pop_back();
        }
    }

    bool Usable() const noexcept { return FRepeatable && FAt == FBefore.size(); }

private:
    void Compare(TFormNode* n, const TNodeBefore& before) {
        const TNodeBefore after = Snapshot(n);
        const uint16_t changed = (before.bits ^ after.bits) & ~kCalculationBits;
        if (changed == 0 && before.resultField == after.resultField &&
            before.lastUpdateBy == after.lastUpdateBy && before.initialValue == after.initialValue)
            return;
        TMark mark{static_cast<uint32_t>(FOut.paths.size()),
                   static_cast<uint32_t>(FPath.size()),
                   n->ClassName().data(),
                   n->States().Contains(s_Enabled),
                   false,
                   false,
                   false,
                   false};
        const uint16_t enabledBit = TFormulDataStates{s_Enabled}.Bits();
        const uint16_t emptyBit = TFormulDataStates{s_IsEmpty}.Bits();
        if (changed & ~(enabledBit | emptyBit)) {
            FRepeatable = false;
            return;
        }
        if (changed & emptyBit) {
            // Only a zero amount that stopped being empty (its stored value is the one it had),
            // or one emptied by its rule.
            auto* amount = NodeCast<TPFKwotowe>(n);
            if (!amount || amount->StoredValue() != Amount()) {
                FRepeatable = false;
                return;
            }
            if (n->States().Contains(s_IsEmpty))
                mark.emptied = true;
            else
                mark.holdsValue = true;
        }
        if (before.initialValue != after.initialValue ||
            (before.resultField && !after.resultField)) {
            FRepeatable = false;
            return;
        }
        mark.resultField = after.resultField && !before.resultField;
        if (before.lastUpdateBy != after.lastUpdateBy) {
            if (after.lastUpdateBy != lubCalculations) {
                FRepeatable = false;
                return;
            }
            mark.calculated = true;
        }
        FOut.paths.insert(FOut.paths.end(), FPath.begin(), FPath.end());
        FOut.marks.push_back(mark);
    }

    const TFormNode* FChoice;
    const std::vector<TNodeBefore>& FBefore;
    TBuildMarks& FOut;
    size_t FAt = 0;
    bool FRepeatable = true;
    std::vector<uint32_t> FPath;
};

void Record(TPITSkala* AForm, const std::vector<TNodeBefore>& ABefore, TBuildMarks& AOut) {
    AOut.usable = false;
    TRecorder recorder(AForm, ABefore, AOut);
    recorder.Walk(AForm, false);
    AOut.usable = recorder.Usable();
    if (!AOut.usable) {
        AOut.paths.clear();
        AOut.marks.clear();
    }
}

// The path of a mark from the return.
std::span<const uint32_t> PathOf(const TBuildMarks& AMarks, const TMark& AMark) {
    return std::span<const uint32_t>(AMarks.paths).subspan(AMark.pathBegin, AMark.pathLength);
}

// True when AUndone (the marks of the creator's choice that follows) empties the node of AMark
// again: the first choice need not make it hold its value.
bool EmptiedAgain(const TBuildMarks& AMarks, const TMark& AMark, const TBuildMarks* AUndone) {
    if (!AUndone)
        return false;
    const std::span<const uint32_t> path = PathOf(AMarks, AMark);
    for (const TMark& later : AUndone->marks)
        if (later.emptied && later.className == AMark.className &&
            std::ranges::equal(PathOf(*AUndone, later), path))
            return true;
    return false;
}

// Puts the recorded marks on AForm; false when its tree is not the one they were recorded on.
// AUndone: the marks of the creator's choice made right after this one, if it is.
bool Apply(TPITSkala* AForm, const TBuildMarks& AMarks, const TBuildMarks* AUndone) {
    // An amount the reads emptied is read once every mark is put: its rule empties it again
    // (a write only the calculation makes), after the parts were switched as the reads left them.
    // One still empty (the first choice left it so) is as the reads leave it.
    std::vector<TPFKwotowe*> emptied;
    for (const TMark& mark : AMarks.marks) {
        TFormNode* n = AForm;
        for (uint32_t i = 0; i < mark.pathLength; ++i) {
            const uint32_t index = AMarks.paths[mark.pathBegin + i];
            if (index >= static_cast<uint32_t>(n->ChildCount()))
                return false;
            n = n->GetChilds(static_cast<int32_t>(index));
        }
        if (n->ClassName().data() != mark.className ||
            n->States().Contains(s_Enabled) != mark.enabled)
            return false;
        if (mark.emptied) {
            auto* amount = NodeCast<TPFKwotowe>(n);
            if (!amount)
                return false;
            if (!amount->States().Contains(s_IsEmpty))
                emptied.push_back(amount);
        }
        if (!mark.resultField && !mark.calculated && !mark.holdsValue)
            continue;
        auto* field = NodeCast<TPoleFormularza>(n);
        if (!field)
            return false;
        if (mark.resultField)
            field->SetIsResultField(true);
        if (mark.calculated)
            field->SetLastUpdateBy(lubCalculations);
        if (mark.holdsValue && !EmptiedAgain(AMarks, mark, AUndone))
            field->HoldStoredValue();
    }
    for (TPFKwotowe* amount : emptied)
        amount->NullableValue();
    return true;
}

class TByState {
public:
    explicit TByState(const TPITSkala* AForm) : FOuter(tByState) { tByState = AForm; }
    TByState(const TByState&) = delete;
    TByState& operator=(const TByState&) = delete;
    ~TByState() { tByState = FOuter; }

private:
    const TPITSkala* FOuter;
};

} // namespace

bool SwitchesByState(const TPITSkala* AForm) noexcept {
    return tByState && tByState == AForm;
}

void SwitchPart(const TPITSkala* AForm, TFormNode* ANode, bool AValue) {
    if (!ANode)
        return;
    if (SwitchesByState(AForm))
        ANode->SetEnabled(AValue); // leaves an equal state as it is
    else if (ANode->Enabled() != AValue)
        ANode->SetEnabled(AValue);
}

void ForgetBuildMarks() noexcept {
    tRecords.clear();
}

size_t UsableBuildMarks() noexcept {
    size_t n = 0;
    for (const TBuildMarks& known : tRecords)
        n += known.usable ? 1 : 0;
    return n;
}

namespace {

// Makes a choice of a return in the state it was built in (the first choice, or the creator's
// choice right after it): by the reads of its parts for the first return of its kind in the
// thread, which records the marks, or by state with the recorded marks.
void Choose(TPITSkala* AForm, const std::function<void()>& AChoose, TChoice AChoice) {
    // The first choice of the return announced takes the announcement.
    const bool creatorFollows =
        AChoice == TChoice::First && std::exchange(tCreatorChoosesNext, false);
    TGlobalSettings* ctx = AForm->GlobalSettings();
    // The chain runs as it always has where its run depends on more than the new return: inside
    // another calculation (the calculating node reads every part), while data is loaded (no read
    // calculates), while values are initialised or calculations are switched off or their
    // writers are not marked.
    if (ctx->LoadingData || ctx->TopCalculating() || !ctx->CalcEnabled ||
        ctx->LockUpdateLastMofifiedBy || AForm->Initializing()) {
        AChoose();
        return;
    }
    TZestawFormularzy* set = AForm->Zestaw();
    const TBuildKey key{&typeid(*AForm), AForm->KogoDane(),
                        set ? set->_RodzajRozliczenia() : TEnumRodzajRozliczenia::rroUndefined,
                        !AForm->MaOdlozoneCzesci(), AChoice};
    // The marks of the creator's choice that follows, when it will take them (it finds them
    // usable); a return made as a PIT-37 only, the one kind whose creator chooses at once.
    const TBuildMarks* undone = nullptr;
    if (creatorFollows && AForm->MaOdlozoneCzesci()) {
        TBuildKey next = key;
        next.choice = TChoice::CreatorsPit37;
        for (const TBuildMarks& known : tRecords)
            if (known.key == next && known.usable)
                undone = &known;
    }
    for (const TBuildMarks& known : tRecords) {
        if (!(known.key == key))
            continue;
        if (!known.usable) {
            AChoose();
            return;
        }
        {
            TByState byState(AForm);
            AChoose();
        }
        if (!Apply(AForm, known, undone) && AForm->PITSkala_AktualizacjaPolPIT36PIT37)
            AForm->PITSkala_AktualizacjaPolPIT36PIT37->AktualizacjaPolPIT36PIT37();
        return;
    }
    const std::vector<TNodeBefore> before = SnapshotOf(AForm);
    AChoose();
    TBuildMarks& made = tRecords.emplace_back();
    made.key = key;
    Record(AForm, before, made);
}

} // namespace

TCreatorChoosesNext::TCreatorChoosesNext() noexcept : FOuter(tCreatorChoosesNext) {
    tCreatorChoosesNext = true;
}

TCreatorChoosesNext::~TCreatorChoosesNext() {
    tCreatorChoosesNext = FOuter;
}

void ChooseWhileBuilt(TPITSkala* AForm, const std::function<void()>& AChoose) {
    Choose(AForm, AChoose, TChoice::First);
}

void ChooseRightAfterBuilt(TPITSkala* AForm, bool APit37, const std::function<void()>& AChoose) {
    Choose(AForm, AChoose, APit37 ? TChoice::CreatorsPit37 : TChoice::CreatorsPit36);
}

} // namespace vimo::build_marks
