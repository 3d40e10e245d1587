/*
 * Covers the identification data, the tax year and what happens to a form when it is emptied. An
 * identifier is first recognised by its shape, which decides the word to strike out, and only then
 * checked by its digits; a PESEL also supplies or contradicts the birth date. The remaining tests
 * cover the year's two separate checks, the sharing of a surname between forms of one person, and
 * the range that survives emptying.
 */
#include "engine/core/IdentifierChecks.h"
#include "pit11_test_set.h"

using namespace vimo;
using namespace vimo::test;

namespace {

// The flags name the word that is struck out, thus the kind that was not recognised: a NIP gives
// nipStruck false and peselStruck true.
struct IdentifierCase {
    const char* name;
    std::u16string text;
    bool nipStruck, peselStruck;
    std::u16string message; // empty: none of the identifier messages
};

void PrintTo(const IdentifierCase& c, std::ostream* os) { *os << c.name; }

class Identifier : public PIT11Set, public testing::WithParamInterface<IdentifierCase> {};

// The strike-outs are compared before the message, since a number with a wrong check digit must
// still set them.
TEST_P(Identifier, RecognisedKindSetsTheStrikeOutsAndChecksTheNumber)
{
    const auto& c = GetParam();
    auto& id = *pit11->DaneIdentOsFiz;
    id.IdPESELLubNIP->SetValue(c.text);
    Calc();
    EXPECT_EQ(id.SkreslenieNIP->Value(), c.nipStruck);
    EXPECT_EQ(id.SkresleniePESEL->Value(), c.peselStruck);
    if (c.message.empty()) {
        // Stricter than looking for one text: a correct number may not carry a message of any
        // kind.
        EXPECT_EQ(id.IdPESELLubNIP->ErrorCount(), 0);
        return;
    }
    EXPECT_TRUE(HasMessage(*id.IdPESELLubNIP, c.message, errMid));
}

// The PESEL cases 44051401359 and 44051401358 differ in the last digit only, so the check digit
// alone decides between them. The number with blanks has ten digits like a NIP, but its shape is
// not accepted, and neither word is struck.
const IdentifierCase kIdentifierCases[] = {
    {"nip_bare", u"1234563218", false, true, u""},
    {"nip_3_2_2_3", u"123-45-63-218", false, true, u""},
    {"nip_3_3_2_2", u"123-456-32-18", false, true, u""},
    // Recognised by shape, refused by the check digit.
    {"nip_shape_bad_digit", u"1234567890", false, true, u"Wpisano błędny NIP."},
    {"nip_dashes_bad_digit", u"123-45-67-890", false, true, u"Wpisano błędny NIP."},
    {"nip_other_dashes_bad_digit", u"123-456-78-90", false, true, u"Wpisano błędny NIP."},
    {"pesel", u"44051401359", true, false, u""},
    {"pesel_shape", u"12345678901", true, false, u"Wpisano błędny numer PESEL."},
    {"pesel_bad_digit", u"44051401358", true, false, u"Wpisano błędny numer PESEL."},
    {"blanks", u"123 456 78 90", false, false,
     u"Wpisany identyfikator podatkowy nie został rozpoznany jako NIP lub numer PESEL."},
};

INSTANTIATE_TEST_SUITE_P(PIT11, Identifier, testing::ValuesIn(kIdentifierCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PIT11Set, ValidPeselFillsAnEmptyBirthDate)
{
    auto& id = *pit11->DaneIdentOsFiz;
    id.IdPESELLubNIP->SetValue(u"44051401359");
    Calc();
    // The first six digits 440514 give 14 May 1944.
    EXPECT_EQ(id.DataUrodzenia->Value(), EncodeDateSerial(1944, 5, 14));
    // The date is only proposed, so the user can still correct it.
    EXPECT_FALSE(id.DataUrodzenia->IsResultField());
    EXPECT_EQ(id.DataUrodzenia->ErrorCount(), 0);
}

// The date is typed before the identifier, so the calculation finds it filled. It must keep 1950
// and report the conflict instead of overwriting it with 1944.
TEST_F(PIT11Set, BirthDateThatDisagreesWithThePeselNamesTheIdentifier)
{
    auto& id = *pit11->DaneIdentOsFiz;
    id.DataUrodzenia->SetValue(EncodeDateSerial(1950, 1, 1));
    id.IdPESELLubNIP->SetValue(u"44051401359");
    Calc();
    EXPECT_EQ(id.DataUrodzenia->Value(), EncodeDateSerial(1950, 1, 1));
    EXPECT_TRUE(HasMessage(*id.DataUrodzenia,
                           u"Data urodzenia i numer PESEL podany w poz. " +
                               id.IdPESELLubNIP->NumerPola() + u" są niezgodne.",
                           errMid));
}

TEST_F(PIT11Set, StruckPeselWordGivesTheStrikeOutMessageInsteadOfTheCheckDigit)
{
    auto& id = *pit11->DaneIdentOsFiz;
    id.IdPESELLubNIP->SetValue(u"44051401358");
    id.SkresleniePESEL->SetValue(true);
    // Keeps the calculation from resetting the strike-out, because a number shaped like a PESEL
    // would leave this word unstruck.
    id.SkresleniePESEL->SetCalcLockByUser(true);
    Calc();
    EXPECT_TRUE(HasMessage(*id.IdPESELLubNIP,
                           u"Przekreślono napis \"numer PESEL\" chociaż w poz. " +
                               id.IdPESELLubNIP->NumerPola() + u" wpisano numer PESEL.",
                           errMid));
    // The check digit is wrong as well, yet only the strike-out message may remain.
    EXPECT_EQ(id.IdPESELLubNIP->ErrorCount(), 1);
}

struct YearCase {
    int32_t year;
    bool wrongYear, notFourDigits;
};

// One form goes through all the years, so every step also shows that messages of the previous year
// disappear. The year 16 breaks both rules, 2015 only the first, and 2016 neither.
TEST_F(PIT11Set, TaxYearIsProposedAndChecked)
{
    EXPECT_EQ(pit11->Rok->Value(), 2016);
    const std::u16string wrong = u"Wpisano nieprawidłowy rok podatkowy. Formularz służy do "
                                 u"wykazania danych dotyczących 2016 roku.";
    const std::u16string digits = u"Wprowadzony rok nie jest prawidłowy.";
    const YearCase cases[] = {{2015, true, false}, {16, true, true}, {2016, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        pit11->Rok->SetValue(c.year);
        Calc();
        EXPECT_EQ(HasMessage(*pit11->Rok, wrong, errHigh), c.wrongYear);
        EXPECT_EQ(HasMessage(*pit11->Rok, digits, errMid), c.notFourDigits);
    }
}

// The second form receives the surname because it belongs to the same person. The spouse's form is
// there to show where the sharing stops.
TEST_F(PIT11Set, SurnameReachesTheSamePersonsFormsOnly)
{
    auto* second = set->AddForm<TPIT11>(kdPod);
    auto* spouse = set->AddForm<TPIT11>(kdMal);
    Calc();
    pit11->DaneIdentOsFiz->Nazwisko->SetValue(u"Kowalski");
    Calc();
    EXPECT_EQ(second->DaneIdentOsFiz->Nazwisko->Value(), u"Kowalski");
    EXPECT_TRUE(spouse->DaneIdentOsFiz->Nazwisko->Empty());
}

TEST_F(PIT11Set, EmptyingTheWholeFormKeepsItsRange)
{
    pit11->SkladkaZUS->SetValue(zl(10));
    Calc();
    // Empties the form with everything below it, but the range has to come through with
    // Uproszczony still chosen.
    pit11->SetDeepEmpty(true);
    Calc();
    EXPECT_TRUE(pit11->Zakres->Uproszczony->Value());
    EXPECT_TRUE(pit11->SkladkaZUS->Empty());
}

} // namespace
