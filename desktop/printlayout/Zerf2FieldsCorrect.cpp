/*
 * Joins a print definition's own correction sets with the user's sets of the same symbol and
 * version, and turns a chosen set into moves and scales of graphic elements. Both sources are
 * reached through one index, own sets first, and the user's list is not made by merely asking
 * about it. MakeCorrectPositions matches fields to corrections by symbol and to elements by ID,
 * and yields entries that ApplyCorrectPosition carries out on single elements.
 */
#include "desktop/printlayout/Zerf2FieldsCorrect.h"

#include <memory>

namespace vimo::zerf2 {

namespace {

// The pointer stays null until FieldsCorrectList fills it, which is what FieldsCorrectListMade
// tests.
std::unique_ptr<TZerf2FieldsCorrectList>& userSets() {
    static std::unique_ptr<TZerf2FieldsCorrectList> list;
    return list;
}

} // namespace

double CorrectionScale(int32_t newLow, int32_t newHigh, int32_t oldLow, int32_t oldHigh) {
    // Widened to 64 bits before subtracting, as the difference of two int32 bounds can overflow.
    // Old bounds 10 and 19 with new bounds 10 and 29 give 20 / 10 = 2.0.
    const int64_t divisor = static_cast<int64_t>(oldHigh) - oldLow + 1;
    // Reached when high lies one below low, such as 5 and 4.
    if (divisor == 0)
        return 1.0;
    return static_cast<double>(static_cast<int64_t>(newHigh) - newLow + 1) /
           static_cast<double>(divisor);
}

int32_t TZerf2FieldsCorrectList::Count(const std::u16string& formulSymbol,
                                       const std::u16string& formulVersion) const {
    int32_t n = 0;
    for (int32_t i = 0; i < Count(); ++i)
        if (GetFieldsCorrect(i)->FormulSymbol() == formulSymbol &&
            GetFieldsCorrect(i)->FormulVersion() == formulVersion)
            ++n;
    return n;
}

TZerf2CustomFieldsCorrect*
TZerf2FieldsCorrectList::FieldsCorrectByID(const std::u16string& id) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (GetFieldsCorrect(i)->CorrectionID() == id)
            return GetFieldsCorrect(i);
    return nullptr;
}

TZerf2FieldsCorrectList& FieldsCorrectList() {
    if (!userSets())
        userSets() = std::make_unique<TZerf2FieldsCorrectList>();
    return *userSets();
}

bool FieldsCorrectListMade() {
    return userSets() != nullptr;
}

const TZerf2Class& TCorrectPositionElement::StaticClass() {
    static const TZerf2Class c{u"TCorrectPositionElement", &TZerf2IDBasic::StaticClass(), {}};
    return c;
}

// ---- the graphics' sets

int32_t TZerf2FormulDesign::FieldsCorrectCount() const {
    int32_t n = FCorrectionSets.Count();
    if (FieldsCorrectListMade())
        n += FieldsCorrectList().Count(Symbol, Version);
    return n;
}

TZerf2CustomFieldsCorrect* TZerf2FormulDesign::GetFieldsCorrect(int32_t index) const {
    if (index < 0)
        return nullptr;
    if (index < FCorrectionSets.Count())
        return static_cast<TZerf2CustomFieldsCorrect*>(FCorrectionSets.GetItems(index));
    if (!FieldsCorrectListMade())
        return nullptr;
    // Position among the matching user sets. With 2 own sets, index 3 gives k = 1; k drops only on
    // a set matching both symbol and version, so the second match is returned.
    int32_t k = index - FCorrectionSets.Count();
    const TZerf2FieldsCorrectList& user = FieldsCorrectList();
    for (int32_t i = 0; i < user.Count(); ++i) {
        TZerf2CustomFieldsCorrect* set = user.GetFieldsCorrect(i);
        if (set->FormulSymbol() == Symbol && set->FormulVersion() == Version && k-- == 0)
            return set;
    }
    return nullptr;
}

// On equal IDs the definition's own set wins, because the combined index puts it first.
TZerf2CustomFieldsCorrect* TZerf2FormulDesign::FieldsCorrectByID(const std::u16string& id) const {
    for (int32_t i = 0; i < FieldsCorrectCount(); ++i)
        if (TZerf2CustomFieldsCorrect* set = GetFieldsCorrect(i); set && set->CorrectionID() == id)
            return set;
    return nullptr;
}

TZerf2BasicGraph* TZerf2FormulDesign::GraphicElementByID(int32_t id) const {
    for (const TZerf2BasicGraphList* list : {&FFigures, &FPages})
        for (int32_t i = 0; i < list->Count(); ++i)
            if (TZerf2BasicGraph* e = list->GetItems(i)->ElementByID(id))
                return e;
    return nullptr;
}

// ---- corrections of elements

void MakeCorrectPositions(TZerf2FormulDesign& design, const TZerf2CustomFieldsCorrect& set,
                          TZerf2IDBasicList& list) {
    TZerf2DataFieldsDefinitions* fieldsDef = design.FieldsDef();
    if (!fieldsDef)
        return;
    TPaintParams params;
    for (int32_t i = 0; i < fieldsDef->Fields().Count(); ++i) {
        auto* field = static_cast<TZerf2FieldDefinition*>(fieldsDef->Fields().GetItems(i));
        const TZerf2CustomFieldCorrect* fc = set.FieldCorrectByFieldSymbol(field->Symbol());
        if (!fc)
            continue;
        std::vector<TZerf2BasicGraph*> elements;
        TRect area{};
        // The union of all the field's elements must be complete before any entry is made, since
        // each entry carries the same corner and factors. IDs without an element are passed over.
        for (int32_t id : field->GraphicIDs()) {
            TZerf2BasicGraph* e = design.GraphicElementByID(id);
            if (!e)
                continue;
            TRect r;
            e->GetRect(params, false, r);
            // The first rectangle is taken as it is; uniting it with the zeroed area would drag
            // the corner towards 0,0.
            area = elements.empty()
                       ? r
                       : TRect{std::min(area.Left, r.Left), std::min(area.Top, r.Top),
                               std::max(area.Right, r.Right), std::max(area.Bottom, r.Bottom)};
            elements.push_back(e);
        }
        const TRect& n = fc->Rect;
        for (TZerf2BasicGraph* e : elements) {
            auto* c = new TCorrectPositionElement;
            c->SetID(e->ID());
            c->ScaleWidth = CorrectionScale(n.Left, n.Right, area.Left, area.Right);
            c->ScaleHeight = CorrectionScale(n.Top, n.Bottom, area.Top, area.Bottom);
            c->OrgPosition = {area.Left, area.Top};
            c->NewPosition = {n.Left, n.Top};
            list.Add(c);
        }
    }
}

void ApplyCorrectPosition(TZerf2BasicGraph& element, const TCorrectPositionElement& c) {
    if (c.ScaleWidth != 1.0 || c.ScaleHeight != 1.0) {
        // Bringing the field's corner to the origin first keeps it fixed while scaling. With old
        // corner 100, factor 2 and new corner 50, an x of 110 goes to 10, 20 and then 70.
        element.MovePosition({-c.OrgPosition.X, -c.OrgPosition.Y});
        element.ScaleSize(TZerf2Scaler(c.ScaleWidth, c.ScaleHeight));
        element.MovePosition(c.NewPosition);
        return;
    }
    element.MovePosition({c.NewPosition.X - c.OrgPosition.X, c.NewPosition.Y - c.OrgPosition.Y});
}

} // namespace vimo::zerf2
