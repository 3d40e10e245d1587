/*
 * Implements layout elements and the ordered lists that hold them through shared pointers. Several
 * lists may hold the same element, so its use count decides whether a list may change it:
 * OwnSource first replaces a shared element with a clone, and DestroyTempRecs passes shared ones
 * over. An element that registered a picture holds one use of it in the picture store from
 * registration to destruction. FPageCount follows the highest PageNum added, and Delete does not
 * lower it.
 */
#include "desktop/formdoc/model/SourceElement.h"

#include "desktop/formdoc/model/PictureStore.h"

#include <algorithm>

namespace vimo::formdoc {

TSourceElement::~TSourceElement() {
    if (PictureRegistered)
        RemovePicture(PictureName);
}

// Copies the TSourceInstance part alone; whatever TSourceElement itself adds stays as dest had it.
void TSourceElement::AssignTo(TSourceElement& dest) const {
    static_cast<TSourceInstance&>(dest) = static_cast<const TSourceInstance&>(*this);
}

std::unique_ptr<TSourceElement> TSourceElement::Clone() const {
    auto copy = std::make_unique<TSourceElement>(FKind, static_cast<const TSourceInstance&>(*this));
    copy->PictureName = PictureName;
    if (Aliases) {
        copy->Aliases = std::make_unique<TAliases>();
        copy->Aliases->Assign(Aliases.get());
    }
    if (CorrectList)
        copy->CorrectList = std::make_unique<TStrings>(*CorrectList);
    copy->Fields = Fields;
    copy->IdAkapitu = IdAkapitu;
    copy->IdGR = IdGR;
    copy->PustePolaPrzekreslone = PustePolaPrzekreslone;
    copy->DrawingOnly = DrawingOnly;
    if (FTempRec)
        copy->FTempRec = std::make_unique<TDigTempRec>(*FTempRec);
    // The copy holds a use of its own, given back when it goes.
    if (PictureRegistered)
        if (TPictureManagerRec* rec = PictureManager().RecByName(PictureName)) {
            // Raises the count directly, as the picture is already stored. Without a record the
            // copy stays unregistered, so its destructor gives back no use it never took.
            ++rec->UserCount;
            copy->PictureRegistered = true;
        }
    return copy;
}

void TSourceElement::ClearInstance() {
    static_cast<TSourceInstance&>(*this) = TSourceInstance{};
}

// Orders each axis by itself: corners (10, 5) and (3, 8) become (3, 5) and (10, 8).
void TSourceElement::RectCorrect() {
    if (Fp1.X > Fp2.X)
        std::swap(Fp1.X, Fp2.X);
    if (Fp1.Y > Fp2.Y)
        std::swap(Fp1.Y, Fp2.Y);
}

void TSourceElement::SetP1(TPoint p) {
    // OrgP1 keeps the first point set, later moves change Fp1 alone. The point (0, 0) counts as
    // not set yet, so a first call with it leaves the next call to fill OrgP1.
    if (OrgP1 == TPoint{} && Fp1 == TPoint{})
        OrgP1 = p;
    Fp1 = p;
}

void TSourceElement::SetP2(TPoint p) {
    if (OrgP2 == TPoint{} && Fp2 == TPoint{})
        OrgP2 = p;
    Fp2 = p;
}

TDigTempRec& TSourceElement::R() {
    if (!FTempRec)
        FTempRec = std::make_unique<TDigTempRec>();
    return *FTempRec;
}

int32_t TSourceElementList::Add(std::unique_ptr<TSourceElement> element) {
    if (!element)
        return -1;
    // Must read PageNum before the move below empties the pointer. Null was refused above, which
    // lets the loops over FItems dereference without a check.
    FPageCount = std::max(FPageCount, element->PageNum);
    FItems.push_back(std::move(element));
    return static_cast<int32_t>(FItems.size()) - 1;
}

void TSourceElementList::Delete(int32_t index) {
    if (index < 0 || index >= Count())
        return;
    FItems.erase(FItems.begin() + index);
}

void TSourceElementList::DestroySources() {
    FItems.clear();
    FPageCount = 0;
}

void TSourceElementList::DestroyTempRecs() {
    for (auto& e : FItems)
        if (e.use_count() == 1)
            e->DropTempRec();
}

const TSourceElement* TSourceElementList::ElementBySymbol(std::u16string_view symbol) const {
    // Searched from the back, so the last added of several equal symbols is found; elements
    // without a symbol never match.
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if (!(*it)->Symbol().empty() && SameText((*it)->Symbol(), symbol))
            return it->get();
    return nullptr;
}

void TSourceElementList::AddCopiesOf(const TSourceElementList& other) {
    FItems.reserve(FItems.size() + other.FItems.size());
    for (const auto& e : other.FItems)
        Add(e->Clone());
}

void TSourceElementList::AddSharedOf(const TSourceElementList& other) {
    FItems.reserve(FItems.size() + other.FItems.size());
    for (const auto& e : other.FItems) {
        // Kinds a document changes get a copy of their own; the others are shared with the source
        // list and must be changed only through OwnSource.
        if (ChangedByDocument(e->Kind())) {
            Add(e->Clone());
            continue;
        }
        FPageCount = std::max(FPageCount, e->PageNum);
        FItems.push_back(e);
    }
}

// Merges the drawing-only elements of whole into this list at their places: own [A, B] and whole
// [A, x, B], with x drawing-only, give [A, x, B]. The first pass only compares kind, page and
// symbol in order, so a false result leaves the list untouched.
bool TSourceElementList::AddDrawingOf(const TSourceElementList& whole) {
    size_t own = 0;
    for (const auto& e : whole.FItems) {
        if (e->DrawingOnly)
            continue;
        if (own == FItems.size())
            return false;
        const TSourceElement& mine = *FItems[own];
        if (mine.Kind() != e->Kind() || mine.PageNum != e->PageNum || mine.Symbol() != e->Symbol())
            return false;
        ++own;
    }
    if (own != FItems.size())
        return false;
    std::vector<std::shared_ptr<TSourceElement>> items;
    items.reserve(whole.FItems.size());
    own = 0;
    for (const auto& e : whole.FItems) {
        if (!e->DrawingOnly) {
            // The list's own element is kept rather than its match in whole, so the values it
            // holds survive the merge.
            items.push_back(std::move(FItems[own++]));
            continue;
        }
        FPageCount = std::max(FPageCount, e->PageNum);
        items.push_back(e);
    }
    FItems = std::move(items);
    return true;
}

TSourceElement* TSourceElementList::OwnSource(int32_t index) {
    // An index out of range throws, a negative one too, since the cast makes it huge. A pointer
    // fetched before the clone still names the shared element.
    std::shared_ptr<TSourceElement>& e = FItems.at(static_cast<size_t>(index));
    if (e.use_count() > 1)
        e = e->Clone();
    return e.get();
}

void TSourceElementList::TakeAll(TSourceElementList& other) {
    FItems.reserve(FItems.size() + other.FItems.size());
    for (auto& e : other.FItems) {
        FPageCount = std::max(FPageCount, e->PageNum);
        // Moving the pointers leaves the use counts as they were, so an unshared element stays
        // unshared. The other list must not be this one, as it is emptied at the end.
        FItems.push_back(std::move(e));
    }
    other.FItems.clear();
    other.FPageCount = 0;
}

} // namespace vimo::formdoc
