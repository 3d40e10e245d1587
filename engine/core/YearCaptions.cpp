/*
 * Answers the stored caption of a form class from a fixed table that applies in tax year 2015
 * alone. In 2015 "TPIT28" gives "PIT-28 (19)", while a class without a row, such as "TZAP3", gives
 * nullptr; in another year the table is not searched and the answer is nullptr for every class.
 */
#include "engine/core/YearCaptions.h"

#include "engine/core/EngineYear.h"

namespace vimo {

namespace {

struct CaptionRow {
    const char16_t* className;
    const char16_t* previousYear;
};

// The form versions of 2015.
constexpr CaptionRow kCaptions2015[] = {
    {u"TPIT28", u"PIT-28 (19)"},    {u"TPIT28A", u"PIT-28/A (16)"},
    {u"TPIT28B", u"PIT-28/B (13)"}, {u"TPIT36L", u"PIT-36L (11)"},
    {u"TPIT38", u"PIT-38 (11)"},    {u"TPIT39", u"PIT-39 (7)"},
    {u"TPIT11", u"PIT-11 (23)"},    {u"TPIT16A", u"PIT-16A (9)"},
    {u"TPIT19A", u"PIT-19A (8)"},   {u"TPITCFC", u"PIT-CFC (2)"},
    {u"TPITO", u"PIT/O (21)"},      {u"TPIT2K", u"PIT-2K (8)"},
    {u"TPITZ", u"PIT/Z (6)"},       {u"TPITD", u"PIT/D (25)"},
    {u"TPITM", u"PIT/M (7)"},       {u"TPITSkala", u"PIT-36 (22) i PIT-37 (22)"},
};

} // namespace

const char16_t* YearFormCaption(std::u16string_view className) {
    if (TaxYear() != 2015)
        return nullptr;
    for (const CaptionRow& row : kCaptions2015) {
        if (className == row.className)
            return row.previousYear;
    }
    return nullptr;
}

} // namespace vimo
