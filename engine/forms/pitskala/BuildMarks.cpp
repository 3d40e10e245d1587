#include "engine/forms/pitskala/BuildMarks.h"

#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/GlobalSettings.h"
#include "engine/core/Variant.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pitskala/KindCaptions.h"
#include "engine/forms/pitskala/PITSkala.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

namespace vimo::build_marks {

namespace {

// The flags of a node (and of a field) that no choice may change but through the marks.
enum TNodeFlag : uint16_t {
    nfShortLock = 1 << 0,
    nfSynchronization = 1 << 1,
    nfSynchronized = 1 << 2,
    nfToRecalculate = 1 << 3,
    nfBadFormat = 1 << 4,
    nfOutOfRange = 1 << 5,
    nfSysObject = 1 << 6,
    nfResultField = 1 << 7,
    nfInitialValue = 1 << 8,
    nfExcludeValue = 1 << 9,
};

// A span of a snapshot's texts.
struct TTextSpan {
    uint32_t begin;
    uint32_t length;
};

// What a node of a new return looked like before its first choice. Its texts are kept in the
// snapshot's one buffer: the caption (which the rules that word it may change, and the marks
// repeat) and the rest (the input value, the last error, a field's visible value and note).
struct TNodeBefore {
    TFormNode* node;
    uint16_t bits;
    uint16_t flags;
    TEnumLastUpdateBy lastUpdateBy;
    int32_t errors;
    int32_t lastError;
    TTextSpan caption;
    TTextSpan texts;
    uint8_t valueKind; // a field's stored value: the kind (TVariant's index) and
    uint64_t value;    // its bits, or for a text the span of the snapshot's texts
};

struct TSnapshot {
    std::vector<TNodeBefore> nodes;
    std::u16string texts;
};

// A mark's caption: none.
constexpr uint32_t kNoCaption = UINT32_MAX;

// A node the first choice changed, found by its child indexes from the return.
struct TMark {
    uint32_t pathBegin; // into TBuildMarks::paths
    uint32_t pathLength;
    const char16_t* className; // the class's own name text, compared by address
    uint32_t caption;          // into TBuildMarks::captions: the caption the reads worded
    bool enabled;              // its state after the choice, the same with or without the chain
    bool resultField;          // became a result field
    bool calculated;           // last written by the calculation
    bool holdsValue;           // holds its (zero) value instead of nothing
    bool emptied;              // an amount that held 0 and holds nothing now
    bool shortLockEnded;       // a short lock that outlived its place ended on the reads' read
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
    std::vector<std::u16string> captions;
};

thread_local std::vector<TBuildMarks> tRecords;
thread_local const TPITSkala* tByState = nullptr;
thread_local bool tCreatorChoosesNext = false;

// The bits of a node's state the chain may leave different from a return that was not
// calculated: the return is made stale as a whole once it is built.
constexpr uint16_t kCalculationBits =
    TFormulDataStates{s_ToCalculate, s_Calculating, s_ToCheckErrors, s_Checking}.Bits();

uint16_t FlagsOf(const TFormNode* ANode, const TPoleFormularza* AField) {
    uint16_t f = 0;
    auto set = [&f](bool AOn, TNodeFlag AFlag) {
        if (AOn)
            f |= AFlag;
    };
    set(ANode->ShortLock(), nfShortLock);
    set(ANode->Synchronization(), nfSynchronization);
    set(ANode->Synchronized(), nfSynchronized);
    set(ANode->ToRecalculate(), nfToRecalculate);
    set(ANode->BadFormat(), nfBadFormat);
    set(ANode->OutOfRange(), nfOutOfRange);
    set(ANode->SysObject(), nfSysObject);
    if (AField) {
        set(AField->IsResultField(), nfResultField);
        set(AField->IsInitialValue(), nfInitialValue);
        set(AField->IsExcludeValue(), nfExcludeValue);
    }
    return f;
}

// As bytes: the comparison of char16_t texts goes a character at a time.
bool SameText(std::u16string_view A, std::u16string_view B) noexcept {
    return A.size() == B.size() &&
           (A.empty() || std::memcmp(A.data(), B.data(), A.size() * sizeof(char16_t)) == 0);
}

void AppendText(std::u16string& AOut, std::u16string_view AText) {
    const auto size = static_cast<uint32_t>(AText.size());
    AOut += static_cast<char16_t>(size >> 16);
    AOut += static_cast<char16_t>(size & 0xFFFF);
    AOut += AText;
}

// The texts of a node other than its caption, appended to AOut; nothing when all are empty (as
// they are on nearly every node of a new return).
void AppendOtherTexts(std::u16string& AOut, TFormNode* ANode, const TPoleFormularza* AField) {
    if (ANode->ImputValue().empty() && ANode->LastErrorMessage().empty() &&
        (!AField || (AField->VisibleValue().empty() && AField->Note.empty())))
        return;
    AppendText(AOut, ANode->ImputValue());
    AppendText(AOut, ANode->LastErrorMessage());
    if (AField) {
        AppendText(AOut, AField->VisibleValue());
        AppendText(AOut, AField->Note);
    }
}

// A scalar stored value as bits; a text is compared as text.
struct TValueBits {
    uint64_t operator()(std::monostate) const noexcept { return 0; }
    uint64_t operator()(bool AValue) const noexcept { return AValue ? 1 : 0; }
    uint64_t operator()(int32_t AValue) const noexcept { return static_cast<uint32_t>(AValue); }
    uint64_t operator()(uint8_t AValue) const noexcept { return AValue; }
    uint64_t operator()(double AValue) const noexcept { return std::bit_cast<uint64_t>(AValue); }
    uint64_t operator()(Amount AValue) const noexcept { return static_cast<uint64_t>(AValue.raw); }
    uint64_t operator()(const std::u16string&) const noexcept { return 0; }
    uint64_t operator()(VDate AValue) const noexcept {
        return std::bit_cast<uint64_t>(AValue.days);
    }
};

// Takes AField's stored value into ABefore (a text into ATexts).
void TakeValue(const TPoleFormularza* AField, TNodeBefore& ABefore, std::u16string& ATexts) {
    const TVariant value = AField->StoredAsVariant();
    const TVariant::Storage& stored = value.storage();
    ABefore.valueKind = static_cast<uint8_t>(stored.index());
    if (const auto* text = std::get_if<std::u16string>(&stored)) {
        ABefore.value = (static_cast<uint64_t>(ATexts.size()) << 32) | text->size();
        ATexts += *text;
    } else {
        ABefore.value = std::visit(TValueBits{}, stored);
    }
}

TNodeBefore Snapshot(TFormNode* ANode, std::u16string& ATexts) {
    auto* field = NodeCast<TPoleFormularza>(ANode);
    TNodeBefore b{ANode,
                  ANode->States().Bits(),
                  FlagsOf(ANode, field),
                  field ? field->LastUpdateBy() : lubUndefined,
                  ANode->ErrorCount(),
                  ANode->LastError(),
                  {},
                  {},
                  0,
                  0};
    const std::u16string& caption = ANode->HeldCaption();
    b.caption = {static_cast<uint32_t>(ATexts.size()), static_cast<uint32_t>(caption.size())};
    ATexts += caption;
    const size_t textsBegin = ATexts.size();
    AppendOtherTexts(ATexts, ANode, field);
    b.texts = {static_cast<uint32_t>(textsBegin),
               static_cast<uint32_t>(ATexts.size() - textsBegin)};
    if (field)
        TakeValue(field, b, ATexts);
    return b;
}

void SnapshotBranch(TFormNode* ANode, TSnapshot& AOut) {
    AOut.nodes.push_back(Snapshot(ANode, AOut.texts));
    const int32_t count = ANode->ChildCount();
    for (int32_t i = 0; i < count; ++i)
        SnapshotBranch(ANode->GetChilds(i), AOut);
}

TSnapshot SnapshotOf(TPITSkala* AForm) {
    TSnapshot s;
    s.nodes.reserve(4096);
    s.texts.reserve(1 << 17);
    SnapshotBranch(AForm, s);
    return s;
}

// Compares the return after its first choice with the nodes before it, in the order they were
// taken, and records what changed, or leaves the record unusable when a change is not one the
// marks can repeat.
class TRecorder {
public:
    TRecorder(TPITSkala* AForm, const TSnapshot& ABefore, TBuildMarks& AOut)
        : FChoice(AForm->PITSkala_CzymJestem), FBefore(ABefore), FOut(AOut) {}

    // Walks ANode's branch; AInChoice below the choice, whose own writes are the same with or
    // without the chain.
    void Walk(TFormNode* ANode, bool AInChoice) {
        if (!FRepeatable)
            return;
        if (FAt >= FBefore.nodes.size() || FBefore.nodes[FAt].node != ANode) {
            FRepeatable = false; // the tree changed
            return;
        }
        const TNodeBefore& before = FBefore.nodes[FAt++];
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

    bool Usable() const noexcept { return FRepeatable && FAt == FBefore.nodes.size(); }

private:
    std::u16string_view TextOf(TTextSpan ASpan) const {
        return std::u16string_view(FBefore.texts).substr(ASpan.begin, ASpan.length);
    }

    bool SameValue(const TPoleFormularza* AField, const TNodeBefore& ABefore) const {
        const TVariant value = AField->StoredAsVariant();
        const TVariant::Storage& stored = value.storage();
        if (stored.index() != ABefore.valueKind)
            return false;
        if (const auto* text = std::get_if<std::u16string>(&stored))
            return SameText(*text, TextOf({static_cast<uint32_t>(ABefore.value >> 32),
                                           static_cast<uint32_t>(ABefore.value)}));
        return std::visit(TValueBits{}, stored) == ABefore.value;
    }

    void Compare(TFormNode* n, const TNodeBefore& before) {
        auto* field = NodeCast<TPoleFormularza>(n);
        const uint16_t flags = FlagsOf(n, field);
        // What the marks do not repeat must be as it was: the node's messages, locks and
        // synchronisation, its texts but the caption, a field's stored value. A short lock that
        // outlived its place ends on the first read of the node, with its format flags; the
        // marks read the node again.
        const bool shortLockEnded = (before.flags & nfShortLock) && !(flags & nfShortLock);
        const uint16_t marked =
            nfResultField | (shortLockEnded ? nfShortLock | nfBadFormat | nfOutOfRange : 0);
        FOtherTexts.clear();
        AppendOtherTexts(FOtherTexts, n, field);
        if (((flags ^ before.flags) & ~marked) != 0 ||
            (flags & (nfBadFormat | nfOutOfRange) & ~before.flags) != 0 ||
            n->ErrorCount() != before.errors || n->LastError() != before.lastError ||
            !SameText(FOtherTexts, TextOf(before.texts)) || (field && !SameValue(field, before))) {
            FRepeatable = false;
            return;
        }
        const uint16_t changed = (before.bits ^ n->States().Bits()) & ~kCalculationBits;
        const TEnumLastUpdateBy lastUpdateBy = field ? field->LastUpdateBy() : lubUndefined;
        const bool captionChanged = !SameText(n->HeldCaption(), TextOf(before.caption));
        if (changed == 0 && flags == before.flags && before.lastUpdateBy == lastUpdateBy &&
            !captionChanged)
            return;
        TMark mark{static_cast<uint32_t>(FOut.paths.size()),
                   static_cast<uint32_t>(FPath.size()),
                   n->ClassName().data(),
                   kNoCaption,
                   n->States().Contains(s_Enabled),
                   false,
                   false,
                   false,
                   false,
                   shortLockEnded};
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
        const bool wasResult = (before.flags & nfResultField) != 0;
        const bool isResult = (flags & nfResultField) != 0;
        if (wasResult && !isResult) {
            FRepeatable = false;
            return;
        }
        mark.resultField = isResult && !wasResult;
        if (before.lastUpdateBy != lastUpdateBy) {
            if (lastUpdateBy != lubCalculations) {
                FRepeatable = false;
                return;
            }
            mark.calculated = true;
        }
        if (captionChanged) {
            mark.caption = static_cast<uint32_t>(FOut.captions.size());
            FOut.captions.push_back(n->HeldCaption());
        }
        FOut.paths.insert(FOut.paths.end(), FPath.begin(), FPath.end());
        FOut.marks.push_back(mark);
    }

    const TFormNode* FChoice;
    const TSnapshot& FBefore;
    TBuildMarks& FOut;
    size_t FAt = 0;
    bool FRepeatable = true;
    std::vector<uint32_t> FPath;
    std::u16string FOtherTexts;
};

void Record(TPITSkala* AForm, const TSnapshot& ABefore, TBuildMarks& AOut) {
    AOut.usable = false;
    TRecorder recorder(AForm, ABefore, AOut);
    recorder.Walk(AForm, false);
    AOut.usable = recorder.Usable();
    if (!AOut.usable) {
        AOut.paths.clear();
        AOut.marks.clear();
        AOut.captions.clear();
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
    // A node whose short lock the reads ended is read as they read it, once every mark is put.
    std::vector<TFormNode*> read;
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
        // The caption the reads worded (the advance of an income row after the kind of return).
        if (mark.caption != kNoCaption &&
            !SameText(n->HeldCaption(), AMarks.captions[mark.caption]))
            n->SetCaption(AMarks.captions[mark.caption]);
        if (mark.shortLockEnded)
            read.push_back(n);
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
    for (TFormNode* n : read)
        if (n->ShortLock())
            n->PrepareRead();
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
        // The choice by state left the captions of the kind to the marks: a tree they do not fit
        // is switched and worded as the choice itself would have.
        if (!Apply(AForm, known, undone)) {
            if (AForm->PITSkala_AktualizacjaPolPIT36PIT37)
                AForm->PITSkala_AktualizacjaPolPIT36PIT37->AktualizacjaPolPIT36PIT37();
            pitskala_nodes::UstawOpisyRodzaju(AForm, AForm->WybranoPIT37());
        }
        return;
    }
    const TSnapshot before = SnapshotOf(AForm);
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
