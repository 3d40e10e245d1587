/*
 * Keeps a field's list of partial amounts and writes their total back into the field. A saved text
 * goes through DecodeText into SetValue, which rebuilds the list, while AddItem appends single
 * entries and ClearCalculated withdraws computed ones. Both SetValue and ClearCalculated end in
 * ApplySumToField, and FInUpdate is set while they run, so a call that comes back from the field
 * into SetValue, ClearCalculated or ClearAll returns at once.
 */
#include "engine/core/SumList.h"

#include "engine/core/FormFieldsNumeric.h"
#include "platform/CommaText.h"
#include "platform/PolishError.h"
#include "platform/ScopeGuard.h"

namespace vimo {
namespace {

// Resets the flag to false, not to its earlier value, so two guards on the same flag must not
// nest; the callers test FInUpdate before creating one. The reset also happens when a field write
// throws.
struct UpdateGuard {
    bool& flag;
    explicit UpdateGuard(bool& f) : flag(f) { flag = true; }
    ~UpdateGuard() { flag = false; }
};

} // namespace

std::u16string TSumator::EncodeText(const std::vector<TSumatorTextEntry>& AEntries) {
    std::vector<std::u16string> outer;
    outer.reserve(AEntries.size());
    // Two levels of comma text: the three parts form one text, and that text becomes a single item
    // of the outer list. DecodeText splits in the reverse order, so both must change together.
    for (const auto& e : AEntries)
        outer.push_back(MakeCommaText({e.Description, e.Value, BoolToText(e.Calculated)}));
    return MakeCommaText(outer);
}

std::vector<TSumatorTextEntry> TSumator::DecodeText(const std::u16string& AText) {
    std::vector<TSumatorTextEntry> entries;
    for (const std::u16string& entry : SplitCommaText(AText)) {
        std::vector<std::u16string> parts = SplitCommaText(entry);
        // Parts after the third are ignored, so a longer entry still loads.
        if (parts.size() < 3)
            throw PolishError(u"Uszkodzony zapis sumatora: pozycja \"" + entry +
                              u"\" nie ma opisu, kwoty i znacznika obliczenia.");
        auto calculated = TextToBool(parts[2]);
        if (!calculated)
            throw PolishError(u"Uszkodzony zapis sumatora: \"" + parts[2] +
                              u"\" nie jest wartością logiczną.");
        entries.push_back({parts[0], parts[1], *calculated});
    }
    return entries;
}

TSumator::TSumator(TPoleFormularza* pPole) : FPole(pPole) {
    if (!pPole)
        throw PolishError(u"precondition: nie wskazano pola dla sumatora");
}

// The list keeps ownership. The pointer survives later additions, because the items are allocated
// one by one, but not the removal of its entry.
TSumatorItem* TSumator::GetItem(int32_t pIndex) const noexcept {
    if (pIndex < 0 || pIndex >= Count())
        return nullptr;
    return FItems[static_cast<size_t>(pIndex)].get();
}

bool TSumator::NotCalculatedExist() const noexcept {
    for (const auto& i : FItems)
        if (!i->Calculated)
            return true;
    return false;
}

// Entries whose text is not an amount are skipped, so "10", "abc" and "5" give 15. Unassigned
// means that nothing converted, which differs from a zero total such as "5" and "-5".
TVariant TSumator::SumOf(bool AUserOnly) const {
    bool any = false;
    Amount sum;
    for (const auto& i : FItems) {
        if (AUserOnly && i->Calculated)
            continue;
        if (auto a = TextToAmount(i->Value)) {
            sum += *a;
            any = true;
        }
    }
    return any ? TVariant(sum) : TVariant();
}

// Computed entries are left out of the check, and a list in which no user entry converts to an
// amount counts as within range.
bool TSumator::UserSumBeyondFieldRange() const {
    if (!NotCalculatedExist())
        return false;
    const TVariant sum = SumOf(true);
    return !sum.IsUnassigned() && !FieldAmountFits(sum.ToAmount().raw);
}

TVariant TSumator::Sum() const {
    return SumOf(false);
}

// With an empty list the whole value of an amount field counts as given by the user, and a field
// of another kind answers 0. A list holding only computed entries answers Unassigned instead.
TVariant TSumator::SumNotCalculated() const {
    if (!FItems.empty())
        return SumOf(true);
    if (auto* amount = dynamic_cast<TPFKwotowe*>(FPole))
        return amount->Value();
    return TVariant(int32_t{0});
}

std::u16string TSumator::Value() const {
    std::vector<TSumatorTextEntry> entries;
    for (const auto& i : FItems)
        entries.push_back({i->Description, i->Value, i->Calculated});
    return EncodeText(entries);
}

void TSumator::ApplySumToField(const TVariant& ASum) {
    if (ASum.IsUnassigned())
        FPole->SetEmpty(true);
    else
        FPole->SetAsVariant(ASum);
}

void TSumator::SetValue(const std::u16string& AText) {
    if (FInUpdate)
        return;
    // Read the whole text before touching the list: a damaged text changes nothing.
    std::vector<TSumatorTextEntry> entries = DecodeText(AText);
    UpdateGuard guard(FInUpdate);
    FItems.clear();
    for (auto& e : entries) {
        // The items built below keep the defaults Calculated = false and FObjectId = 0, which
        // marks them as entries of the user.
        if (e.Calculated)
            continue;
        auto item = std::make_unique<TSumatorItem>();
        item->Description = std::move(e.Description);
        item->Value = std::move(e.Value);
        FItems.push_back(std::move(item));
    }
    // For a field that holds no amount the sum stays unassigned, so the writes below empty it.
    const TVariant sum = FPole->IsAmountKind() ? Sum() : TVariant();
    // Outside loading the field follows the list even when the text is empty. During loading an
    // empty text leaves the field's value alone, and the result and recalculation marks are not
    // touched.
    if (!FPole->GlobalSettings()->LoadingData) {
        ApplySumToField(sum);
        FPole->FImputValue.clear();
        FPole->SetIsResultField(false);
        FPole->SetToCalculate(true);
    } else if (!AText.empty()) {
        // A text whose entries were all computed leaves the list empty, and the field is then
        // emptied too.
        ApplySumToField(FItems.empty() ? TVariant() : sum);
        FPole->FImputValue.clear();
    }
}

void TSumator::ClearCalculated(TPoleFormularza* pSender, int32_t pObjectId) {
    if (FItems.empty() || FInUpdate)
        return;
    // Set before the field is written, since that write may lead back into this list.
    UpdateGuard guard(FInUpdate);
    UpdateGuard clearing(FInClearCalculated);
    // The field itself dropping its entries when made stale: a write of no node.
    FInWithdrawal = pSender == FPole;
    auto endWithdrawal = ScopeGuard([this] { FInWithdrawal = false; });
    // Another node withdrew its entries, so a calculated field has to be calculated again; when
    // the field itself is the sender this mark is not set here.
    if (pSender != FPole && FPole->Calculated())
        FPole->SetToCalculate(true);
    // Backwards, so that erasing an entry does not shift the ones still to be visited.
    for (size_t i = FItems.size(); i-- > 0;) {
        // With an ID given only the ID decides, whatever the Calculated flag says.
        const bool drop =
            pObjectId != 0 ? FItems[i]->FObjectId == pObjectId : FItems[i]->Calculated;
        if (drop)
            FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Once no entry is left the sum is unassigned and an amount field becomes empty; other fields
    // keep their value.
    if (FPole->IsAmountKind())
        ApplySumToField(Sum());
    FPole->SetIsResultField(false);
}

void TSumator::ClearAll() {
    if (FInUpdate || FPole->GlobalSettings()->LockUpdateLastMofifiedBy)
        return;
    FItems.clear();
}

TSumatorItem* TSumator::AddItem(const std::u16string& pValue, const std::u16string& pDescription,
                                int32_t pObjectId, bool pCalculated) {
    if (pValue.empty())
        return nullptr;
    // Only the first entry may do this: later on the field already holds the sum of the list, and
    // adding it as an entry would count it twice. A field with a typed 100 that receives 50 gets
    // two entries and the value 150.
    if (!FPole->GlobalSettings()->LoadingData && FItems.empty() && !FPole->RawEmpty()) {
        // A typed value survives as an entry of the user.
        const TVariant current = FPole->StoredAsVariant();
        // A stored zero adds nothing to the sum and gets no entry.
        if (!(current == TVariant(int32_t{0}))) {
            auto typed = std::make_unique<TSumatorItem>();
            typed->Value = current.ToText();
            FItems.push_back(std::move(typed));
        }
    }
    auto item = std::make_unique<TSumatorItem>();
    item->Value = pValue;
    item->Description = pDescription;
    item->Calculated = pCalculated;
    item->FObjectId = pObjectId;
    TSumatorItem* raw = item.get();
    FItems.push_back(std::move(item));
    FPole->SetAsVariant(Sum());
    FPole->FAddErrorValueNotEqual = false;
    FPole->SetIsResultField(false);
    return raw;
}

} // namespace vimo
