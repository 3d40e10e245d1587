/*
 * Builds the Polish message for digits that were typed into a position and not stored.
 * TypedDigitsNotice opens with one of two sentences chosen by its flag, then asks
 * WhereTypedAmountGoes for a second paragraph. That lookup scans a small constant table and
 * answers with an empty string when no row fits, which leaves the message at its first paragraph.
 */
#include "desktop/calc/calculators/TypedDigitsNotice.h"

#include <array>

namespace vimo::calc {

namespace {

// Holds views only, so each row has to be built from text that outlives the table, as the literals
// below do.
struct TAmountPlace {
    std::u16string_view projectSymbol;
    std::u16string_view position;
    std::u16string_view where;
};

// The positions whose amount the form carries from elsewhere once its question is answered
// "Tak": the lump sum paid of PIT-28 (118, from the months' sum 132) and the advances paid of
// PIT-36L (51, from the advances due 48).
constexpr std::array kAmountPlaces = {
    TAmountPlace{u"P28_19A", u"118",
                 u"Do poz. 118 zostanie przeniesiona suma kwot ryczałtu za miesiące od stycznia "
                 u"do listopada z poz. 121 do 131 (lub kwot kwartalnych z poz. 123, 126 i 129), "
                 u"gdy w poz. 118a zostanie zaznaczone \"Tak\". Kwoty ryczałtu wpisz w tych "
                 u"pozycjach."},
    TAmountPlace{u"P36L_12", u"51",
                 u"Do poz. 51 zostanie przeniesiona suma należnych zaliczek z poz. 48, gdy w poz. "
                 u"51a zostanie zaznaczone \"Tak\". Należne zaliczki wpisz w poz. 17 (a miesiąc "
                 u"po miesiącu w części M) i w poz. 22."},
};

} // namespace

// Both keys must match exactly: P28_19A with 118 finds the first row, with 118a or 51 it finds
// none.
std::u16string WhereTypedAmountGoes(std::u16string_view projectSymbol,
                                    std::u16string_view position) {
    for (const TAmountPlace& p : kAmountPlaces)
        if (p.projectSymbol == projectSymbol && p.position == position)
            return std::u16string(p.where);
    return {};
}

std::u16string TypedDigitsNotice(std::u16string_view projectSymbol, std::u16string_view position,
                                 bool computedByAnswer) {
    std::u16string notice =
        computedByAnswer
            ? u"Kwotę w poz. " + std::u16string(position) +
                  u" oblicza program według odpowiedzi na pytanie w tej pozycji. Wpisane cyfry "
                  u"nie zostały zapisane."
            : u"W poz. " + std::u16string(position) +
                  u" nie wpisuje się kwoty: zaznacza się tylko odpowiedź na pytanie. "
                  u"Wpisane cyfry nie zostały zapisane.";
    // The blank line is added only together with a hint, so a notice without one has no trailing
    // line breaks.
    if (const std::u16string where = WhereTypedAmountGoes(projectSymbol, position); !where.empty())
        notice += u"\n\n" + where;
    return notice;
}

} // namespace vimo::calc
