/*
 * Pins down the text of an amount on a payment form, both in full Polish words and as three-letter
 * codes. Each test builds an Amount and compares the entire returned string, so word endings,
 * separators and the two-digit grosz part are all fixed by the expectations.
 */
#include "engine/forms/uspw/AmountInWords.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::uspw;

namespace {

// One grosz is kScale / 100 raw units, so Gr(5) stands for 0,05 zł.
Amount Gr(int64_t AGrosze) {
    return Amount::fromRaw(AGrosze * (Amount::kScale / 100));
}

TEST(AmountInWordsTest, FullFormNamesEveryGroupWithItsGrammaticalForm) {
    struct Case {
        int64_t grosze;
        const char* words;
    };
    // The noun follows the last two digits of its group: 22 thousand gives "tysiące", but 12
    // thousand gives "tysięcy", because the teens take the plural used from five up.
    const Case cases[] = {
        {123450, "jeden tysiąc dwieście trzydzieści cztery 50/100"},
        {5, "zero 05/100"},
        {100000000, "jeden milion 00/100"},
        {200000000, "dwa miliony 00/100"},
        {500000000, "pięć milionów 00/100"},
        {100100101, "jeden milion jeden tysiąc jeden 01/100"},
        {2200000, "dwadzieścia dwa tysiące 00/100"},
        {1200000, "dwanaście tysięcy 00/100"},
        {500000, "pięć tysięcy 00/100"},
        {11200, "sto dwanaście 00/100"},
        {21400, "dwieście czternaście 00/100"},
        {1400000, "czternaście tysięcy 00/100"},
        {11200000000, "sto dwanaście milionów 00/100"},
        {99999, "dziewięćset dziewięćdziesiąt dziewięć 99/100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        EXPECT_EQ(KwotaSlownie(Gr(c.grosze)), u16(c.words));
    }
}

TEST(AmountInWordsTest, ThreeLetterFormCodesEachCharacter) {
    EXPECT_EQ(KwotaTrzyliterowo(Gr(123450)), u16("jed*dwa*trz*czt*zł*pie*zer*gr"));
    EXPECT_EQ(KwotaTrzyliterowo(Gr(5)), u16("zer*zł*zer*pie*gr"));
    EXPECT_EQ(KwotaTrzyliterowo(Gr(6789)), u16("sze*sie*zł*osi*dzi*gr"));
}

TEST(AmountInWordsTest, AmountIsTakenToTheGroszFirst) {
    // 0,005 zł rounds half away from zero to one grosz.
    EXPECT_EQ(KwotaSlownie(Amount::fromRaw(50)), u16("zero 01/100"));
}

} // namespace
