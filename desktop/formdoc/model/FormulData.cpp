/*
 * Turns layout lines or ready elements into a document's fields, gives access to their values and
 * errors, and tells observers about changes. Loading empties the document, fills the element list
 * and builds the fields from it, with change notices disabled. Field changes pass through
 * notifyChange, where a disable counter and a hold counter decide whether observers hear at once,
 * later or not at all. Tab movement follows TabsQueue, or the fields' own tab order when that
 * queue is empty. Documents are tied to main, sub and linked documents, so clearing can spread to
 * them and the destructor informs them.
 */
#include "desktop/formdoc/model/FormulData.h"

#include "base/containers/MemFileBuffer.h"
#include "base/containers/UniqueId.h"
#include "base/formats/TextLines.h"
#include "base/program/WaitCursor.h"
#include "desktop/formdoc/model/DigLayout.h"
#include "desktop/formdoc/model/DocumentList.h"
#include "platform/PolishError.h"
#include "platform/ScopeGuard.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vimo::formdoc {

TFormulData::TFormulData() : FID(GetUniqueID()) {}

TFormulData::~TFormulData() {
    // While this is set notifyChange returns at once, so observers hear nothing of the fields
    // being taken down.
    Destroyed = true;
    for (const auto& name : AssociateFileNameList)
        DeleteMemFile(name);
    Clear();
    if (MainDatas) {
        for (int32_t i = 0; i < MainDatas->Count(); ++i)
            MainDatas->FormulData(i)->SubDataDestroyed(this);
        MainDatas.reset();
    }
    MainDataIDs.clear();
    LinkedDataIDs.clear();
    if (LinkedDatas)
        for (int32_t i = 0; i < LinkedDatas->Count(); ++i)
            LinkedDatas->Data(i)->LinkedDataDestroyed(this);
    if (SubDatas)
        for (int32_t i = 0; i < SubDatas->Count(); ++i)
            SubDatas->Data(i)->MainDataDestroyed(this);
    LinkedDatas.reset();
    SubDatas.reset();
    DataLinkList.clear();
    Destroyed = false;
    if (FFormulDataList)
        FFormulDataList->RemoveData(this);
}

void TFormulData::SetID(std::u16string_view id) {
    if (id == FID)
        return;
    const std::u16string old = FID;
    FID = id;
    // FID already holds the new ID, so the list is given the old one to find its entry. If it
    // refuses the new ID, the document no longer counts itself as part of that list.
    if (FFormulDataList && !FFormulDataList->Rekey(this, old))
        FFormulDataList = nullptr;
}

void TFormulData::Clear() {
    FieldList.DestroyFields();
    // The pointer would otherwise name a field that was just destroyed.
    LastChangedField = nullptr;
    // A pending reading is dropped as well; otherwise the next ElementList() call would add the
    // old drawing to the emptied list.
    FDrawingReader = nullptr;
    FElementList.DestroySources();
    CorrectList.clear();
}

void TFormulData::Assign(const TFormulData* source) {
    if (!source)
        Clear();
}

void TFormulData::LoadProject(const TStrings& s, TProjectFileType type, int32_t defPageNum) {
    WaitCursorScope busy;
    DisableChange();
    // The guard enables changes again even when the reading throws. EnableChange ends by clearing
    // the changed mark, so a freshly loaded project counts as unmodified.
    auto enable = ScopeGuard([this] { EnableChange(); });
    FieldList.DestroyFields();
    LastChangedField = nullptr;
    FDrawingReader = nullptr;
    FElementList.DestroySources();
    AddStrings(s, type, defPageNum);
}

void TFormulData::AddStrings(const TStrings& s, TProjectFileType type, int32_t defPageNum) {
    WaitCursorScope busy;
    // Only the DIG type is read; any other leaves the document as it is.
    if (type != fft_DIG)
        return;
    TSourceElementList& elements = ElementList();
    // The count shows whether the reading brought anything. ElementList() has by then carried out
    // a pending drawing reading, so those elements are not taken for new ones.
    const int32_t before = elements.Count();
    ReadDigLayout(&s, &elements, defPageNum, LayoutScope);
    if (elements.Count() == before)
        return;
    BuildFieldsFromLayout(*this, FieldList);
    UpdateLayers();
}

void TFormulData::LoadProjectElements(TSourceElementList& elements) {
    WaitCursorScope busy;
    DisableChange();
    auto enable = ScopeGuard([this] { EnableChange(); });
    FieldList.DestroyFields();
    LastChangedField = nullptr;
    FDrawingReader = nullptr;
    FElementList.DestroySources();
    FElementList.TakeAll(elements);
    if (FElementList.Count() == 0)
        return;
    BuildFieldsFromLayout(*this, FieldList);
    UpdateLayers();
}

TSourceElementList& TFormulData::ElementList() {
    if (!FDrawingReader)
        return FElementList;
    // Taken first: a reading that fails is not tried again at every look.
    const auto read = std::move(FDrawingReader);
    // A moved-from std::function is in an unspecified state, so the member is emptied explicitly.
    // A nested call during the reading then gets the list as it stands instead of starting the
    // reading again.
    FDrawingReader = nullptr;
    TSourceElementList whole;
    // Asked from a paint as well: no error of the reading leaves here. Only a program's own
    // layout, found undamaged when the document was loaded, waits for its drawing, so this is
    // not expected to fail; if it does, the fields stay as loaded, without the drawing.
    try {
        read(whole);
    } catch (...) {
        return FElementList;
    }
    FElementList.AddDrawingOf(whole);
    return FElementList;
}

void TFormulData::SetDrawingReader(std::function<void(TSourceElementList&)> read) {
    FDrawingReader = std::move(read);
}

void TFormulData::AddFromFile(const std::string& fileName, int32_t defPageNum) {
    // Binary mode keeps the bytes as stored, so the decoding from code page 1250 and the splitting
    // into lines see the file unaltered.
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        throw PolishError(u16("Nie można otworzyć pliku: ") + utf8ToUtf16(fileName));
    std::ostringstream bytes;
    bytes << in.rdbuf();
    AddStrings(splitLines(cp1250ToUtf16(bytes.str())), fft_DIG, defPageNum);
}

std::u16string TFormulData::Pages() const {
    std::u16string out;
    for (int32_t p = 1; p <= PageCount(); ++p) {
        if (p > 1)
            out += u',';
        out += IntToText(p);
    }
    return out;
}

// ---- fields ----

TFormulField* TFormulData::GetField_(std::u16string_view symbol,
                                     std::u16string_view subSymbol) const {
    return FieldList.FieldBySymbol(symbol, subSymbol, false, false, false);
}

TVariant TFormulData::GetFieldValue(std::u16string_view symbol,
                                    std::u16string_view subSymbol) const {
    const TFormulField* f = GetField_(symbol, subSymbol);
    return f ? f->Value() : TVariant(std::u16string());
}

void TFormulData::SetFieldValue(std::u16string_view symbol, std::u16string_view subSymbol,
                                const TVariant& value) {
    TFormulField* f = GetField_(symbol, subSymbol);
    if (!f)
        f = GetField(symbol, subSymbol, true, nullptr);
    // If the second lookup gives no field either, the value is dropped without an error.
    if (f)
        f->SetValue(value);
}

// Gives the formula text when the field has one, otherwise its value. An unknown field yields an
// empty text, the same as in GetFieldValue.
TVariant TFormulData::GetFieldFormulaValue(std::u16string_view symbol,
                                           std::u16string_view subSymbol) const {
    const TFormulField* f = GetField_(symbol, subSymbol);
    if (!f)
        return TVariant(std::u16string());
    if (!f->Formula().empty())
        return TVariant(f->Formula());
    return f->Value();
}

void TFormulData::GetFieldList(std::vector<std::pair<std::u16string, TFormulField*>>* list) const {
    if (!list)
        return;
    list->clear();
    std::vector<std::pair<std::u16string, TFormulField*>> taken;
    size_t longest = 0;
    for (int32_t i = 0; i < FieldList.Count(); ++i) {
        TFormulField* f = FieldList.FormulField(i);
        // Sub-fields are left out, but a field that is its own main field stays in.
        if (f->NoEdit() || f->Hidden || (f->MainField() && f->MainField() != f))
            continue;
        const std::u16string base = f->OwnExtSymbol().empty() ? f->Symbol() : f->OwnExtSymbol();
        longest = std::max(longest, base.size());
        std::u16string label = base;
        if (f->DataType == dt_Boolean && !f->SubSymbol().empty()) {
            // The label shows the sub-symbol after a backslash. "12_a" has an underscore next to
            // last and becomes "12\a"; "12" with sub-symbol "a" has no separator there and gets
            // "\a" appended. A label already holding a slash or backslash at that place stays as
            // it is.
            const char16_t c = label.size() >= 2 ? label[label.size() - 2] : u'\0';
            if (c == u'_')
                label[label.size() - 2] = u'\\';
            else if (c != u'\\' && c != u'/')
                label += u"\\" + f->SubSymbol();
        }
        taken.emplace_back(label, f);
    }
    // Leading digits are padded with spaces to the longest symbol so that numbers sort by size:
    // with a longest symbol of three characters "5" becomes "  5" and "12" becomes " 12", which
    // puts 5 before 12.
    auto sortKey = [longest](const std::u16string& label) {
        size_t digits = 0;
        while (digits < label.size() && label[digits] >= u'0' && label[digits] <= u'9')
            ++digits;
        std::u16string key = label.substr(0, digits);
        if (key.size() < longest)
            key.insert(0, longest - key.size(), u' ');
        return key + label.substr(digits);
    };
    std::stable_sort(taken.begin(), taken.end(), [&](const auto& a, const auto& b) {
        return CompareNoCase(sortKey(a.first), sortKey(b.first)) < 0;
    });
    *list = std::move(taken);
}

// ---- formats ----

void TFormulData::UpdateFormatFloat() {
    for (int32_t i = 0; i < FieldList.Count(); ++i)
        FieldList.FormulField(i)->UpdateFormat();
}

void TFormulData::UpdateVisibleFormat() {
    for (int32_t i = 0; i < FieldList.Count(); ++i)
        FieldList.FormulField(i)->UpdateVisibleFormat();
}

void TFormulData::SetStrikeOutDoc(TStrikeOutField v) {
    // Setting the same value again does not reach the fields, so a field given its own setting in
    // the meantime keeps it.
    if (v == FStrikeOutDoc)
        return;
    FStrikeOutDoc = v;
    for (int32_t i = 0; i < FieldList.Count(); ++i)
        FieldList.FormulField(i)->SetStrikeOut(v);
}

void TFormulData::SetStrikeOutTypeDoc(TStrikeOutType v) {
    if (v == FStrikeOutTypeDoc)
        return;
    FStrikeOutTypeDoc = v;
    for (int32_t i = 0; i < FieldList.Count(); ++i)
        FieldList.FormulField(i)->SetStrikeOutType(v);
}

void TFormulData::SetNote(std::u16string_view note) {
    if (note == FNote)
        return;
    FNote = note;
    // This marks the document as changed without calling the data links, unlike notifyChange.
    SetChanged(true);
}

void TFormulData::SetFormulDataList(TFormulDataList* list) {
    if (list == FFormulDataList)
        return;
    TFormulDataList* old = FFormulDataList;
    // The pointer is emptied before the old list is called, so during RemoveData this document
    // already counts as belonging to no list.
    FFormulDataList = nullptr;
    if (old)
        old->RemoveData(this);
    FFormulDataList = list;
    // FFormulDataList is set before Add, so the list sees the document as its own while adding it,
    // and is taken back if Add gives a negative result.
    if (list && list->Add(this) < 0)
        FFormulDataList = nullptr;
    // A list that keeps another document under this ID does not hold this one.
    if (list && list->DataByID(FID) != this)
        FFormulDataList = nullptr;
}

// ---- observers and change notification ----

void TFormulData::AddDataLink(TDataLink* link) {
    if (!link || std::find(DataLinkList.begin(), DataLinkList.end(), link) != DataLinkList.end())
        return;
    DataLinkList.push_back(link);
    // A new link is told the present state at once, so an observer joining late need not ask
    // whether the document is active.
    if (FActive) {
        if (link->OnDataActivate)
            link->OnDataActivate(link);
    } else if (link->OnDataDeactivate) {
        link->OnDataDeactivate(link);
    }
}

void TFormulData::RemoveDataLink(TDataLink* link) {
    std::erase(DataLinkList, link);
}

void TFormulData::SetActive(bool v) {
    // During loading the wish is only remembered; EndLoading carries out the last one.
    if (FLoading) {
        LoadActive = v;
        return;
    }
    if (v == FActive)
        return;
    FActive = v;
    // Handlers may add or remove links, which would invalidate iterators into DataLinkList, so the
    // loops run over a copy. FActive is already set, so handlers see the new state.
    const std::vector<TDataLink*> links = DataLinkList;
    if (v) {
        for (TDataLink* l : links)
            if (l->OnDataActivate)
                l->OnDataActivate(l);
        if (OnAfterActivate)
            OnAfterActivate(this);
        return;
    }
    // Deactivation runs in the reverse order of activation, so the link activated last is released
    // first.
    for (auto it = links.rbegin(); it != links.rend(); ++it)
        if ((*it)->OnDataDeactivate)
            (*it)->OnDataDeactivate(*it);
    if (OnAfterDeactivate)
        OnAfterDeactivate(this);
}

void TFormulData::EndLoading() {
    // The flag must fall first, or SetActive would merely store the value again.
    FLoading = false;
    SetActive(LoadActive);
}

void TFormulData::notifyChange() {
    // A change made while notices are disabled leaves no trace here: neither the changed mark nor
    // a pending notice is set.
    if (Destroyed || ChangeDisableCount > 0)
        return;
    FChanged = true;
    // Under a hold the document is marked changed at once, but the observers wait for
    // ReleaseChangeNotices.
    if (ChangeNoticeHold > 0) {
        ChangeNoticePending = true;
        return;
    }
    const std::vector<TDataLink*> links = DataLinkList;
    for (TDataLink* l : links)
        if (l->OnDataChange)
            l->OnDataChange(l);
}

void TFormulData::FieldChanged(TFormulField* field) {
    // A null field still reports a change but leaves the last changed field as it was.
    if (field)
        LastChangedField = field;
    notifyChange();
}

void TFormulData::EnableChange() {
    if (ChangeDisableCount == 0)
        return;
    const bool last = ChangeDisableCount == 1;
    // The counter must drop before notifyChange is called, since that returns while it is above
    // zero. With two nested disables the first call only lowers 2 to 1, and the second lowers it
    // to 0 and may notify.
    --ChangeDisableCount;
    if (last && FChanged)
        notifyChange();
    // The mark is cleared at every level, not just the last, after any notice has gone out.
    SetChanged(false);
}

void TFormulData::ReleaseChangeNotices() {
    // The steps rely on their order: a counter at zero is not lowered further, an inner release
    // stops while other holds remain, and the outermost goes on only if something changed. Five
    // changes under two holds thus give a single round of notices, at the second release.
    if (ChangeNoticeHold == 0 || --ChangeNoticeHold > 0 || !ChangeNoticePending)
        return;
    // Cleared before notifying, so that a change held back again by a handler can set it anew.
    ChangeNoticePending = false;
    notifyChange();
}

void TFormulData::SetChanged(bool v) {
    if (v == FChanged)
        return;
    FChanged = v;
    // Field marks are cleared only on the step from changed to unchanged; a call with false on an
    // unchanged document returns above.
    if (!v)
        FieldList.ChangedClear();
}

void TFormulData::JestZapisDoPola(TFormulField* field, bool changedValue) {
    if (OnJestZapisDoPola)
        OnJestZapisDoPola(field, changedValue);
}

// ---- errors ----

void TFormulData::ClearErrors() {
    // A value the field's own reading keeps as written with its error ("60.000", a box value
    // that no box shows) is no calculation's to clear: it stays until the value is written
    // anew, so that no calculation takes its place without a word.
    for (int32_t i = 0; i < FieldList.Count(); ++i) {
        TFormulField* f = FieldList.FormulField(i);
        if (f->KeepsReadingError())
            continue;
        f->SetError(fe_none);
    }
}

void TFormulData::ClearExtErrors(std::u16string_view idSender) {
    for (int32_t i = 0; i < FieldList.Count(); ++i)
        FieldList.FormulField(i)->ExtErrors.Clear(u"");
    Err.Clear(idSender);
}

void TFormulData::ClearFieldCalculated() {
    for (int32_t i = 0; i < FieldList.Count(); ++i) {
        TFormulField* f = FieldList.FormulField(i);
        f->SetIsCalculated(false);
        f->SetIsCalculatedFormatMode(false);
    }
}

void TFormulData::ClearFieldResult() {
    for (int32_t i = 0; i < FieldList.Count(); ++i)
        FieldList.FormulField(i)->SetIsResultField(false);
}

void TFormulData::ClearAttribField(bool allData, bool noResultField, bool noErrors,
                                   std::u16string_view idSender) {
    // Related documents can lead back to this one, so the flag ends the recursion when the round
    // arrives here again. It is lowered only after all the related documents have been visited.
    if (ClearAttribFieldTime)
        return;
    ClearAttribFieldTime = true;
    // noErrors spares the fields' own errors only; the external ones are cleared in either case.
    if (!noErrors)
        ClearErrors();
    ClearExtErrors(idSender);
    ClearFieldCalculated();
    if (!noResultField)
        ClearFieldResult();
    if (allData) {
        for (int32_t i = 0; i < SubDataCount(); ++i)
            SubData(i)->ClearAttribField(true, noResultField, noErrors, idSender);
        for (int32_t i = 0; i < MainDataCount(); ++i)
            MainData(i)->ClearAttribField(true, noResultField, noErrors, idSender);
        for (int32_t i = 0; i < LinkedDataCount(); ++i)
            LinkedData(i)->ClearAttribField(true, noResultField, noErrors, idSender);
    }
    ClearAttribFieldTime = false;
}

// ---- Tab queue ----

int32_t TFormulData::FindIndexTabsQueue(std::u16string_view symbol, std::u16string_view subSymbol,
                                        int32_t startIndex, int32_t stopIndex) const {
    // A negative stopIndex means up to the end of the queue. Both ends are inclusive and are
    // brought into range, so an empty queue gives -1 without touching an entry.
    if (stopIndex < 0)
        stopIndex = TabsQueueCount() - 1;
    stopIndex = std::min(stopIndex, TabsQueueCount() - 1);
    for (int32_t i = std::max(startIndex, 0); i <= stopIndex; ++i) {
        const auto& e = TabsQueue[static_cast<size_t>(i)];
        if (SameText(e.Symbol, symbol) && SameText(e.SubSymbol, subSymbol))
            return i;
    }
    return -1;
}

int32_t TFormulData::nearestEntry(std::u16string_view symbol, bool forward) const {
    int32_t target = 0;
    // A symbol that is not a number becomes -1, so the forward search picks the lowest-numbered
    // entry, while the backward one passes over all positive numbers.
    if (!TryTextToInt(symbol, target))
        target = -1;
    int32_t best = -1;
    int64_t bestDiff = INT64_MAX;
    for (int32_t i = 0; i < TabsQueueCount(); ++i) {
        const std::u16string& s = TabsQueue[static_cast<size_t>(i)].Symbol;
        int32_t n = 0;
        if (forward) {
            // Forward, only the part before an underscore has to be a number; backward, the whole
            // symbol must be. For symbol 10 and entries "8", "12_1" and "15", forward finds "12_1"
            // at distance 2 and backward finds "8".
            const size_t us = s.find(u'_');
            if (!TryTextToInt(std::u16string_view(s).substr(0, us), n) || n == 0 || n < target)
                continue;
        } else if (!TryTextToInt(s, n) || n == 0 || n > target) {
            continue;
        }
        // Widened to 64 bits because the difference of two 32-bit numbers may not fit into 32. On
        // equal distance the earlier entry stays.
        const int64_t diff =
            forward ? static_cast<int64_t>(n) - target : static_cast<int64_t>(target) - n;
        if (diff < bestDiff) {
            bestDiff = diff;
            best = i;
            if (diff == 0)
                break;
        }
    }
    return best;
}

TFormulField* TFormulData::firstOfEntry(const TRecTabsQueue& entry) const {
    TFormulFieldList fields;
    if (!FieldList.FieldsBySymbol(entry.Symbol, entry.SubSymbol, &fields) || fields.Count() == 0)
        return nullptr;
    TFormulField* first = fields.NextFieldByTab(nullptr);
    // One entry can match several fields. When tab order gives none of them, the first one found
    // stands for the entry.
    return first ? first : fields.FormulField(0);
}

bool TFormulData::acceptTabField(TFormulField* f, bool onlyTabStop, bool onlyEdit,
                                 const std::vector<TFormulField*>* excludeFields) const {
    if (!f)
        return false;
    if (onlyEdit && f->NoEdit())
        return false;
    if (onlyTabStop && f->NoTab)
        return false;
    // Pages() numbers the pages from 1; a field with page 0 is not a stop for Tab.
    if (f->PageNum() == 0)
        return false;
    if (excludeFields &&
        std::find(excludeFields->begin(), excludeFields->end(), f) != excludeFields->end())
        return false;
    // Sub-fields are stops unless NoSubfields is set.
    return !(f->MainField() && NoSubfields);
}

TFormulField* TFormulData::GetNextField(std::u16string_view symbol, std::u16string_view subSymbol,
                                        bool onlyTabStop, bool onlyEdit,
                                        const std::vector<TFormulField*>* excludeFields,
                                        bool loop) {
    return stepTabField(symbol, subSymbol, onlyTabStop, onlyEdit, excludeFields, loop, true);
}

TFormulField* TFormulData::GetPrevField(std::u16string_view symbol, std::u16string_view subSymbol,
                                        bool onlyTabStop, bool onlyEdit,
                                        const std::vector<TFormulField*>* excludeFields,
                                        bool loop) {
    return stepTabField(symbol, subSymbol, onlyTabStop, onlyEdit, excludeFields, loop, false);
}

TFormulField* TFormulData::stepTabField(std::u16string_view symbol, std::u16string_view subSymbol,
                                        bool onlyTabStop, bool onlyEdit,
                                        const std::vector<TFormulField*>* excludeFields, bool loop,
                                        bool forward) {
    // Without a queue the fields' own tab order decides. On this path the search ends at the last
    // field even with loop set, and excludeFields is not consulted.
    if (TabsQueue.empty()) {
        TFormulField* f = FieldList.FieldBySymbol(symbol);
        if (!f)
            return nullptr;
        auto step = [&](TFormulField* x) {
            return forward ? FieldList.NextFieldByTab(x) : FieldList.PrevFieldByTab(x);
        };
        for (f = step(f); f; f = step(f))
            if (!(onlyEdit && f->NoEdit()) && !(onlyTabStop && f->NoTab))
                return f;
        return nullptr;
    }
    int32_t b = FindIndexTabsQueue(symbol, subSymbol, 0, -1);
    if (loop && b < 0)
        b = nearestEntry(symbol, forward);
    // A sub-symbol without an entry of its own first steps to a neighbour among the fields of the
    // same symbol. When there is none on that side, the search goes on from the entry of the
    // symbol itself.
    if (!subSymbol.empty() && b < 0) {
        TFormulFieldList group;
        FieldList.FieldsBySymbol(symbol, {}, &group);
        if (TFormulField* at = group.FieldBySymbol(symbol, subSymbol, true))
            if (TFormulField* near = forward ? group.NextFieldByTab(at) : group.PrevFieldByTab(at))
                return near;
        b = FindIndexTabsQueue(symbol, u"", 0, -1);
    }
    if (b < 0)
        return nullptr;
    const int32_t n = TabsQueueCount();
    // The first pass runs from the start to the end of the queue and, with loop, the second runs
    // over the whole queue. With five entries and a start at 3, forward tries 4, then 0 to 4, so
    // the starting entry can be returned as well. Two passes are the limit, so a queue without an
    // acceptable field ends in null.
    for (int32_t pass = 0; pass < 2; ++pass) {
        for (;;) {
            b += forward ? 1 : -1;
            if (b < 0 || b >= n) {
                if (!loop)
                    return nullptr;
                break;
            }
            TFormulField* f = firstOfEntry(TabsQueue[static_cast<size_t>(b)]);
            // Going back, the sub-fields of the field we start from are passed over.
            const bool subOfStart =
                !forward && f && f->MainField() && SameText(f->MainField()->Symbol(), symbol);
            if (!subOfStart && acceptTabField(f, onlyTabStop, onlyEdit, excludeFields))
                return f;
        }
        // One place outside the queue, because the inner loop moves before it looks.
        b = forward ? -1 : n;
    }
    return nullptr;
}

void TFormulData::AddAssociateFileName(std::u16string_view fileName) {
    // The destructor deletes the memory file of each name recorded here, so adding a name hands
    // that file over to the document.
    AssociateFileNameList.emplace_back(fileName);
}

} // namespace vimo::formdoc
