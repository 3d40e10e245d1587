/*
 * Tells the year of a set by looking its documents' form symbols up in two fixed lists, and words
 * the refusal of a set of another year. A single form found only in the 2016 list decides for
 * 2016, whatever else the set holds. Symbols in neither list have no say.
 */
#include "base/setdocs/SetYear.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <array>

namespace vimo::app {

namespace {

// The form versions of the sets of each year; PIT-16A, PIT-19A, ORD-ZU, SPR/MT and the
// receipt kept their versions from 2015 to 2016.
constexpr std::array<std::u16string_view, 22> kForms2015 = {
    u"PIT16A_9", u"PIT19A_8", u"P28_19",  u"PIT36_22", u"P36L_11",  u"PIT37_22",
    u"PIT38_11", u"PIT39_7",  u"P28A_16", u"P28B_13A", u"PIT2K_8A", u"PITB_14",
    u"PITD_25",  u"PITM_7",   u"PITO_21", u"PITZ_6",   u"PITZG_5A", u"ORZU_2B",
    u"SPROF_1",  u"UPOA_4",   u"USP1_2",  u"USP5_2"};
constexpr std::array<std::u16string_view, 28> kForms2016 = {
    u"PIT16A_9", u"PIT19A_8", u"P28_19A",  u"PIT36_23", u"P36L_12",  u"PIT37_23", u"PIT38_11A",
    u"PIT39_7A", u"PCFC_2",   u"P28A_16A", u"P28B_14",  u"PIT2K_8B", u"PITB_14A", u"PITBR_1",
    u"PITD_26",  u"PITDS_1",  u"PITM_7A",  u"PITO_22",  u"PITZ_6A",  u"PITZG_5B", u"ORZU_2B",
    u"SPROF_1",  u"SSER_5",   u"SERA_3",   u"SSEA_2",   u"UPOA_4",   u"USP1_3",   u"USP5_3"};

template <size_t N>
bool listed(const std::array<std::u16string_view, N>& forms, std::u16string_view symbol) {
    return std::any_of(forms.begin(), forms.end(),
                       [symbol](std::u16string_view f) { return sameTextAscii(f, symbol); });
}

} // namespace

TSetYear SetYearOfForms(const std::vector<std::u16string>& projectSymbols) {
    bool of2015 = false;
    for (const std::u16string& s : projectSymbols) {
        // The 2015 list must be asked first: versions kept in both years stand in both lists and
        // would otherwise make a 2015 set look like 2016. PIT16A_9 alone gives 2015, PIT16A_9 with
        // PIT37_23 gives 2016, and PIT37_21 alone gives Unknown.
        if (listed(kForms2015, s))
            of2015 = true;
        else if (listed(kForms2016, s))
            return TSetYear::Year2016;
    }
    return of2015 ? TSetYear::Year2015 : TSetYear::Unknown;
}

std::u16string NotA2015SetMessage(std::u16string_view fileName, TSetYear year) {
    std::u16string text =
        u"Plik \"" + std::u16string(fileName) + u"\" nie jest zestawem formularzy za 2015 rok";
    // Only 2016 adds a hint on how to open the file; other values get the plain refusal.
    if (year == TSetYear::Year2016)
        text += u", lecz za 2016 rok: otwórz go poleceniem \"Otwórz zapisane zeznanie\"";
    return text + u". Nic nie zaimportowano.";
}

} // namespace vimo::app
