#pragma once

// A form field of none of the named kinds (not an amount, text, date, choice...): what the
// kind tags and casts must answer "other" for. Its value is always empty.

#include "engine/core/FormFields.h"

#include <string>

namespace vimo::test {

class TPoleBezRodzaju : public TPoleFormularza {
    VIMO_CLASS_NAME(TPoleBezRodzaju)
    using TPoleFormularza::TPoleFormularza;
    TVariant GetAsVariant() override { return {}; }
    void SetAsVariant(const TVariant&) override {}
    std::u16string StoredValueText() const override { return {}; }
    std::u16string SavedValueText() const override { return {}; }
    void LoadSavedValueText(const std::u16string&) override {}
    bool IsSavedValueTextValid(const std::u16string&) const override { return true; }
    TVariant StoredAsVariant() const override { return {}; }
};

} // namespace vimo::test
