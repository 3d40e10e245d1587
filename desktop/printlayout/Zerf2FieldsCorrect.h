#pragma once

// The user's correction sets of every print definition, and the per-element corrections that
// a chosen set gives a page's recording.

#include "desktop/printlayout/Zerf2Design.h"

namespace vimo::zerf2 {

// A list of correction sets; holds one reference on each.
class TZerf2FieldsCorrectList {
public:
    int32_t Add(TZerf2CustomFieldsCorrect* set) { return FList.Add(set); }
    int32_t Remove(TZerf2CustomFieldsCorrect* set) { return FList.Remove(set); }
    void Clear() { FList.Clear(); }
    int32_t Count() const noexcept { return FList.Count(); }
    // The sets of one print definition (symbol and version compared exactly).
    int32_t Count(const std::u16string& formulSymbol, const std::u16string& formulVersion) const;
    int32_t IndexOf(const TZerf2CustomFieldsCorrect* set) const { return FList.IndexOf(set); }
    TZerf2CustomFieldsCorrect* GetFieldsCorrect(int32_t index) const {
        return static_cast<TZerf2CustomFieldsCorrect*>(FList.GetItems(index));
    }
    TZerf2CustomFieldsCorrect* FieldsCorrectByID(const std::u16string& id) const;

private:
    TZerf2BasicGraphList FList;
};

// The user's own sets, made empty on the first call.
TZerf2FieldsCorrectList& FieldsCorrectList();
// Whether the user's list was made (asking must not make it).
bool FieldsCorrectListMade();

// The correction of one graphic element while a page is recorded; its ID is the element's.
class TCorrectPositionElement : public TZerf2IDBasic {
public:
    static const TZerf2Class& StaticClass();
    const TZerf2Class& ClassType() const override { return StaticClass(); }
    TPoint NewPosition{};
    TPoint OrgPosition{};
    double ScaleHeight = 1.0;
    double ScaleWidth = 1.0;
};

// The factor from an old extent to a new one, both measured high - low + 1; an old extent of
// zero gives 1.0.
double CorrectionScale(int32_t newLow, int32_t newHigh, int32_t oldLow, int32_t oldHigh);

// One entry per existing element of every field the set corrects: the field's elements move
// and scale together about the left-top corner of the field's whole area. An unchanged area
// keeps the factors at exactly 1.0.
void MakeCorrectPositions(TZerf2FormulDesign& design, const TZerf2CustomFieldsCorrect& set,
                          TZerf2IDBasicList& list);

// Applies a correction to a copy of an element: scaled about the field's corner when either
// factor differs from 1.0, otherwise only moved.
void ApplyCorrectPosition(TZerf2BasicGraph& element, const TCorrectPositionElement& correction);

} // namespace vimo::zerf2
