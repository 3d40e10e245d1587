// The notice on digits typed into a position whose panel takes no amount, with where the amount
// goes when the form says.

#include "desktop/calc/calculators/TypedDigitsNotice.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace vimo::calc;

TEST(TypedDigitsNotice, SaysThePositionTakesOnlyItsAnswerAndWhereTheAmountGoes) {
    const std::u16string onlyAnswer = u" nie wpisuje się kwoty: zaznacza się tylko odpowiedź na "
                                      u"pytanie. Wpisane cyfry nie zostały zapisane.";
    const std::u16string computed = u" oblicza program według odpowiedzi na pytanie w tej "
                                    u"pozycji. Wpisane cyfry nie zostały zapisane.";
    const struct {
        const char16_t* form;
        const char16_t* position;
        const char16_t* where; // none when the form says nothing
    } cases[] = {
        {u"P28_19A", u"118",
         u"Do poz. 118 zostanie przeniesiona suma kwot ryczałtu za miesiące od stycznia do "
         u"listopada z poz. 121 do 131 (lub kwot kwartalnych z poz. 123, 126 i 129), gdy w poz. "
         u"118a zostanie zaznaczone \"Tak\". Kwoty ryczałtu wpisz w tych pozycjach."},
        {u"P36L_12", u"51",
         u"Do poz. 51 zostanie przeniesiona suma należnych zaliczek z poz. 48, gdy w poz. 51a "
         u"zostanie zaznaczone \"Tak\". Należne zaliczki wpisz w poz. 17 (a miesiąc po miesiącu "
         u"w części M) i w poz. 22."},
        // The same number in another form says nothing of it.
        {u"PIT36_23", u"51", nullptr},
        {u"P28_19A", u"119", nullptr},
    };
    for (const auto& c : cases) {
        const std::u16string position(c.position);
        SCOPED_TRACE(vimo::utf16ToUtf8(std::u16string(c.form) + u" " + position));
        const std::u16string where = c.where ? c.where : u"";
        EXPECT_EQ(WhereTypedAmountGoes(c.form, c.position), where);
        const std::u16string tail = where.empty() ? u"" : u"\n\n" + where;
        EXPECT_EQ(TypedDigitsNotice(c.form, c.position), u"W poz. " + position + onlyAnswer + tail);
        // The amount's own box showing what its answer makes the program compute.
        EXPECT_EQ(TypedDigitsNotice(c.form, c.position, true),
                  u"Kwotę w poz. " + position + computed + tail);
    }
}
