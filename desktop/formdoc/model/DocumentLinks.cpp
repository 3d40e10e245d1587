// Links between the documents of a set, alias symbols, captions and printed marks.

#include "base/containers/UniqueId.h"
#include "desktop/formdoc/model/DocumentList.h"
#include "desktop/formdoc/model/FormulData.h"

#include <algorithm>
#include <functional>

namespace vimo::formdoc {

namespace {

// Sets a flag for the length of a walk.
class Guard {
public:
    // The flag is a plain bool, not a counter, and the destructor sets it to false whatever it
    // held before. The methods below therefore test their flag and return before they construct a
    // Guard; a nested Guard on the same flag would clear it while the outer walk is still running.
    explicit Guard(bool& flag) : flag_(flag) { flag_ = true; }
    // Runs on early returns and exceptions too, so a walk that stops at its first match leaves the
    // document usable for the next one.
    ~Guard() { flag_ = false; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    bool& flag_;
};

} // namespace

// Main and sub links are kept in pairs, and either side may start. A.AddMainData(B) stores B in A,
// B.AddSubData(A) stores A in B and calls back, and the second round ends in AddSubData because A
// is already listed.
void TFormulData::AddMainData(TFormulData* mainData) {
    if (!mainData)
        return;
    if (!MainDatas)
        MainDatas = std::make_unique<TMainDatas>();
    if (MainDatas->IndexOf(mainData) < 0)
        MainDatas->Add(mainData);
    // Called even when mainData was already listed, so a missing opposite entry is filled in.
    mainData->AddSubData(this);
}

// Undoes both sides of the link. Once Destroyed is set it does nothing.
void TFormulData::RemoveMainData(TFormulData* mainData) {
    if (Destroyed || !mainData || !MainDatas)
        return;
    const int32_t i = MainDatas->IndexOf(mainData);
    if (i < 0)
        return;
    // The entry must go before the call to the other side: RemoveSubData calls back here, and the
    // recursion ends because the index is then -1.
    MainDatas->Delete(i);
    mainData->RemoveSubData(this);
    if (MainDatas && MainDatas->Count() == 0)
        MainDatas.reset();
}

int32_t TFormulData::MainDataCount() const {
    return MainDatas ? MainDatas->Count() : 0;
}

TFormulData* TFormulData::MainData(int32_t i) const {
    if (!MainDatas || i < 0 || i >= MainDatas->Count())
        return nullptr;
    return MainDatas->FormulData(i);
}

int32_t TFormulData::IndexOfMainData(const TFormulData* d) const {
    return MainDatas ? MainDatas->IndexOf(d) : -1;
}

// The sub document is filed under its alias as it reads now. The key is a copy, so a later change
// of alias needs UpdateSubData or the detaching and attaching done in SetAliasSymbol.
void TFormulData::AddSubData(TFormulData* subData) {
    if (!subData || IndexOfSubData(subData) >= 0)
        return;
    if (!SubDatas)
        SubDatas = std::make_unique<TKeyedDatas>();
    SubDatas->Add(subData->AliasSymbol(), subData);
    subData->AddMainData(this);
}

void TFormulData::RemoveSubData(TFormulData* subData) {
    if (Destroyed || !subData || !SubDatas)
        return;
    if (!SubDatas->Remove(subData))
        return;
    // An emptied list is dropped, so a null pointer and a count of zero mean the same to the
    // readers.
    if (SubDatas->Count() == 0)
        SubDatas.reset();
    subData->RemoveMainData(this);
}

TFormulData* TFormulData::SubData(int32_t i) const {
    if (!SubDatas || i < 0 || i >= SubDatas->Count())
        return nullptr;
    return SubDatas->Data(i);
}

int32_t TFormulData::IndexOfSubData(const TFormulData* d) const {
    return SubDatas ? SubDatas->IndexOf(d) : -1;
}

// Files the sub document again under its current alias. The link back from the sub document is
// left alone, so its order of mains does not change. A document that is not listed is not added.
void TFormulData::UpdateSubData(TFormulData* subData) {
    if (!SubDatas || !SubDatas->Remove(subData))
        return;
    SubDatas->Add(subData->AliasSymbol(), subData);
}

// Looks among the direct sub documents first. With withOtherMainData it goes on through the other
// mains they share: if S belongs to A and B, and T only to B, a search from A for T misses in A,
// passes S to B and finds T there. A document already being searched answers null, which ends
// cycles.
TFormulData* TFormulData::SubDataByAlias(std::u16string_view alias, bool withOtherMainData) {
    if (StaySubDataByAlias || !SubDatas)
        return nullptr;
    Guard guard(StaySubDataByAlias);
    if (TFormulData* found = SubDatas->Find(alias))
        return found;
    if (!withOtherMainData)
        return nullptr;
    for (int32_t i = 0; i < SubDatas->Count(); ++i) {
        TFormulData* sub = SubDatas->Data(i);
        // Since links are paired, a single main is this document itself, and there is nowhere
        // further to go.
        if (sub->MainDataCount() <= 1)
            continue;
        for (int32_t k = 0; k < sub->MainDataCount(); ++k) {
            TFormulData* m = sub->MainData(k);
            if (m == this)
                continue;
            // The other main may itself carry the alias; its sub documents are searched only when
            // it does not.
            TFormulData* r = SameText(m->AliasSymbol(), alias) ? m : m->SubDataByAlias(alias, true);
            if (r)
                return r;
        }
    }
    return nullptr;
}

// Links are mutual, and both documents hold an entry for the other.
void TFormulData::AddLinkedData(TFormulData* linkedData) {
    if (StayAddLinkedData || !linkedData || IndexOfLinkedData(linkedData) >= 0)
        return;
    Guard guard(StayAddLinkedData);
    // The other side is linked first, while this list does not yet hold linkedData. Its call back
    // would pass the IndexOfLinkedData test, so the flag is what stops the recursion.
    linkedData->AddLinkedData(this);
    if (!LinkedDatas)
        LinkedDatas = std::make_unique<TKeyedDatas>();
    LinkedDatas->Add(linkedData->AliasSymbol(), linkedData);
}

void TFormulData::RemoveLinkedData(TFormulData* linkedData) {
    if (Destroyed || !linkedData || !LinkedDatas)
        return;
    // The call back from the other side ends here, because the entry is already gone and Remove
    // returns false.
    if (!LinkedDatas->Remove(linkedData))
        return;
    if (LinkedDatas->Count() == 0)
        LinkedDatas.reset();
    linkedData->RemoveLinkedData(this);
}

TFormulData* TFormulData::LinkedData(int32_t i) const {
    if (!LinkedDatas || i < 0 || i >= LinkedDatas->Count())
        return nullptr;
    return LinkedDatas->Data(i);
}

int32_t TFormulData::IndexOfLinkedData(const TFormulData* d) const {
    return LinkedDatas ? LinkedDatas->IndexOf(d) : -1;
}

// Searches the direct links, then the links of those links, and so on along the chain. The flag
// keeps a search from passing through the same document twice on one path.
TFormulData* TFormulData::LinkedDataByAlias(std::u16string_view alias) {
    if (StayLinkedDataByAlias || !LinkedDatas)
        return nullptr;
    Guard guard(StayLinkedDataByAlias);
    if (TFormulData* found = LinkedDatas->Find(alias))
        return found;
    for (int32_t i = 0; i < LinkedDatas->Count(); ++i) {
        TFormulData* linked = LinkedDatas->Data(i);
        // One link can only be the one back to this document.
        if (linked->LinkedDataCount() <= 1)
            continue;
        for (int32_t k = 0; k < linked->LinkedDataCount(); ++k) {
            TFormulData* x = linked->LinkedData(k);
            if (x == this)
                continue;
            TFormulData* r = SameText(x->AliasSymbol(), alias) ? x : x->LinkedDataByAlias(alias);
            if (r)
                return r;
        }
    }
    return nullptr;
}

// Replaces the links of a connected group by a simple chain. If A, B and C are all linked to each
// other, the visit order A, B, C leaves just A-B and B-C, two links instead of three;
// LinkedDataByAlias still reaches C from A through B.
void TFormulData::ReduceLinkedData() {
    TTempFormulList all;
    // Depth first, each document once, in the order of first visit.
    std::function<void(TFormulData*)> visit = [&](TFormulData* d) {
        // A negative result means the document was visited before, which ends the recursion on
        // cycles.
        if (all.Add(d) < 0)
            return;
        for (int32_t i = 0; i < d->LinkedDataCount(); ++i)
            visit(d->LinkedData(i));
    };
    visit(this);
    // The lists are cleared only after the whole walk, which reads them, and before relinking,
    // since AddLinkedData skips a pair that is still listed.
    for (int32_t i = 0; i < all.Count(); ++i)
        all.FormulData(i)->LinkedDatas.reset();
    for (int32_t i = 0; i + 1 < all.Count(); ++i)
        all.FormulData(i)->AddLinkedData(all.FormulData(i + 1));
}

// Drops this side of the link without calling d back. The lookup compares pointers, so d is not
// read.
void TFormulData::MainDataDestroyed(TFormulData* d) {
    if (!MainDatas)
        return;
    const int32_t i = MainDatas->IndexOf(d);
    if (i >= 0)
        MainDatas->Delete(i);
    if (MainDatas->Count() == 0)
        MainDatas.reset();
}

void TFormulData::SubDataDestroyed(TFormulData* d) {
    if (SubDatas && SubDatas->Remove(d) && SubDatas->Count() == 0)
        SubDatas.reset();
}

void TFormulData::LinkedDataDestroyed(TFormulData* d) {
    if (LinkedDatas && LinkedDatas->Remove(d) && LinkedDatas->Count() == 0)
        LinkedDatas.reset();
}

std::u16string TFormulData::MainDataID(int32_t i) const {
    if (i < 0 || i >= MainDataIDCount())
        return {};
    return MainDataIDs[static_cast<size_t>(i)];
}

std::u16string TFormulData::LinkedDataID(int32_t i) const {
    if (i < 0 || i >= LinkedDataIDCount())
        return {};
    return LinkedDataIDs[static_cast<size_t>(i)];
}

std::u16string TFormulData::AliasSymbol() const {
    return FAliasSymbol.empty() ? FProjectSymbol : FAliasSymbol;
}

// The mains file this document under its alias, so it is detached from them and attached again
// under the new key.
void TFormulData::SetAliasSymbol(std::u16string_view alias) {
    if (alias == FAliasSymbol)
        return;
    // A copy is needed because RemoveMainData shrinks, and at the end frees, the list being
    // walked. Attaching in the copied order restores the order of mains.
    std::vector<TFormulData*> mains;
    for (int32_t i = 0; i < MainDataCount(); ++i)
        mains.push_back(MainData(i));
    for (auto it = mains.rbegin(); it != mains.rend(); ++it)
        RemoveMainData(*it);
    FAliasSymbol = alias;
    for (TFormulData* m : mains)
        m->AddSubData(this);
}

TAliases& TFormulData::Aliases() {
    if (!FAliases)
        FAliases = std::make_unique<TAliases>();
    return *FAliases;
}

// Null leaves the present table as it is.
void TFormulData::SetAliases(const TAliases* aliases) {
    if (aliases)
        Aliases().Assign(aliases);
}

// Tests the pointer directly, so asking does not create an empty table as Aliases() would.
bool TFormulData::IsAliases() {
    return FAliases && FAliases->Count() > 0;
}

std::u16string TFormulData::AliasCaption() {
    return Aliases().GetCaption(AliasSymbol());
}

std::u16string TFormulData::GetCaption(bool useUserCaption) const {
    if (useUserCaption && !UserCaption.empty())
        return UserCaption;
    return Caption;
}

// A user caption wins and is returned without the suffix. Otherwise the text comes from the alias
// tables of the mains, or from the document's own table when it has no main, and falls back to
// ShortCaption.
std::u16string TFormulData::GetShortCaption(bool useUserCaption) {
    if (useUserCaption && !UserShortCaption.empty())
        return UserShortCaption;
    std::u16string result;
    const std::u16string alias = AliasSymbol();
    if (MainDataCount() > 0 && !alias.empty()) {
        std::vector<std::u16string> captions;
        for (int32_t i = 0; i < MainDataCount(); ++i) {
            const std::u16string c = MainData(i)->Aliases().GetCaption(alias);
            // Equal captions are joined once: mains giving "X", "X" and "Y" yield "X, Y".
            if (!c.empty() && std::find(captions.begin(), captions.end(), c) == captions.end())
                captions.push_back(c);
        }
        for (size_t i = 0; i < captions.size(); ++i)
            result += (i ? u", " : u"") + captions[i];
    } else if (MainDataCount() == 0) {
        result = Aliases().GetCaption(alias);
    }
    if (result.empty())
        result = ShortCaption;
    const std::u16string mains = GetMainFormsCaptionsTx();
    if (!mains.empty())
        result += u" do: " + mains;
    return result;
}

// Names the mains only when the list holds more than one document with a project symbol and no
// main; with a single one the suffix would tell nothing apart.
std::u16string TFormulData::GetMainFormsCaptionsTx() {
    if (MainDataCount() == 0 || !FFormulDataList)
        return {};
    int32_t returns = 0;
    for (int32_t i = 0; i < FFormulDataList->Count(); ++i) {
        TFormulData* d = FFormulDataList->FormulData(i);
        if (!d->ProjectSymbol().empty() && d->MainDataCount() == 0)
            ++returns;
    }
    if (returns <= 1)
        return {};
    std::u16string out;
    // GetShortCaption calls back here for the main, so captions nest upwards, as in "X do: Y do:
    // Z". No flag guards this climb; it ends at a document without mains.
    for (int32_t i = 0; i < MainDataCount(); ++i)
        out += (i ? u", " : u"") + MainData(i)->GetShortCaption(true);
    return out;
}

// Reads false while a GetPrintedAll or SetPrintedAll walk is inside this document.
bool TFormulData::Printed() const {
    return !TimePrintedAll && PrintedDateTime != 0;
}

void TFormulData::SetPrinted(bool v) {
    if (TimePrintedAll)
        return;
    if (!v) {
        PrintedDateTime = 0;
        PrintedDateTimeLast = 0;
        return;
    }
    const TDateTime now = NowAsDateTime();
    // The first printing time is kept until the mark is cleared; later printings move only
    // PrintedDateTimeLast.
    if (PrintedDateTime == 0)
        PrintedDateTime = now;
    PrintedDateTimeLast = now;
}

// True when some document reachable through mains and subs is printed. With includeSelf false this
// document does not count, even when a neighbour leads back to it.
bool TFormulData::GetPrintedAll(bool includeSelf) {
    if (TimePrintedAll)
        return false;
    // Must come before the Guard, because Printed() answers false once the flag is set.
    bool result = includeSelf && Printed();
    Guard guard(TimePrintedAll);
    for (int32_t i = 0; !result && i < MainDataCount(); ++i)
        result = MainData(i)->GetPrintedAll(true);
    for (int32_t i = 0; !result && i < SubDataCount(); ++i)
        result = SubData(i)->GetPrintedAll(true);
    return result;
}

void TFormulData::SetPrintedAll(bool includeSelf, bool value) {
    if (TimePrintedAll)
        return;
    // Also before the Guard, since SetPrinted does nothing while the flag is set.
    if (includeSelf)
        SetPrinted(value);
    Guard guard(TimePrintedAll);
    // The flag marks the current path, not visited documents, so one reachable by two paths may be
    // stamped twice; that keeps its first printing time.
    for (int32_t i = 0; i < MainDataCount(); ++i)
        MainData(i)->SetPrintedAll(true, value);
    for (int32_t i = 0; i < SubDataCount(); ++i)
        SubData(i)->SetPrintedAll(true, value);
}

} // namespace vimo::formdoc
