/*
 * Covers the checks on the blocks that describe who received a donation. A block with something
 * filled in has to name the country, town, house number, postal code and an amount, while an
 * untouched block draws no message. The format of the postal code is judged by the country typed
 * in the same block. Messages are read from the individual fields after run().
 */
#include "pito_fixture.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::test;

namespace {

struct PostalCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores, as GoogleTest demands.
    const char* name;
    const char16_t* country;
    const char16_t* code;
    bool reported;
};

class PostalCodeTest : public testing::TestWithParam<PostalCase> {};

TEST_P(PostalCodeTest, CheckedOnlyForPoland) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.form->SetCheckAllErrors(true);
    auto* block = z.annex->Obdarowani[1];
    block->KrajObdarowanego->SetValue(GetParam().country);
    block->KodPocztObdarowanego->SetValue(GetParam().code);
    z.run();
    // Comparing with the flag lets one body prove both that the message appears and that it stays
    // away.
    EXPECT_EQ(
        HasMessage(*block->KodPocztObdarowanego, u"Wpisano niepoprawny kod pocztowy.", errLow),
        GetParam().reported);
}

// The first and last cases share the code 001-00, so the country alone decides the outcome. The
// lower-case "polska" shows that letter case does not matter in the country.
INSTANTIATE_TEST_SUITE_P(
    Cases, PostalCodeTest,
    testing::Values(PostalCase{"lowerCasePolandMisplacedDash", u"polska", u"001-00", true},
                    PostalCase{"polandGoodCode", u"Polska", u"00-950", false},
                    PostalCase{"otherCountry", u"Niemcy", u"001-00", false}),
    [](const testing::TestParamInfo<PostalCase>& info) { return info.param.name; });

TEST(DonationRecipientsTest, BlockWithOnlyTheNameListsWhatIsMissing) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.form->SetCheckAllErrors(true);
    auto* block = z.annex->Obdarowani[0];
    block->NazwaObdarowanego->SetValue(u"Fundacja");
    z.run();
    EXPECT_EQ(block->NazwaObdarowanego->ErrorCount(), 0);
    EXPECT_TRUE(HasMessage(*block->KrajObdarowanego, u"Nie podano kraju.", errLow));
    EXPECT_TRUE(HasMessage(*block->MiejscObdarowanego, u"Nie podano miejscowości.", errLow));
    EXPECT_TRUE(HasMessage(*block->NrDomuObdarowanego, u"Nie podano numeru domu.", errLow));
    EXPECT_TRUE(HasMessage(*block->KodPocztObdarowanego, u"Nie podano kodu pocztowego.", errLow));
    // Post office and street are also empty here, yet they are not demanded.
    EXPECT_EQ(block->PocztaObdarowanego->ErrorCount(), 0);
    EXPECT_EQ(block->UlicaObdarowanego->ErrorCount(), 0);
    auto* own = block->KwotaDarowiznyMalzonkow->Kolumna1->KwotaDarowizny;
    // The message hangs on the first kind's field but quotes the number of the position that
    // encloses it.
    EXPECT_TRUE(HasMessage(*own->Rodzaj(0),
                           u"Nie podano kwoty darowizny w odpowiednim podpolu do poz. " +
                               own->NumerPola() + u".",
                           errLow));
}

TEST(DonationRecipientsTest, EmptyBlockAndJointSpouseAmountDrawNothing) {
    Zeznanie z(TPITORodzajZeznania::PIT36);
    z.form->SetCheckAllErrors(true);
    z.form->Wspolne->SetValue(true);
    auto* block = z.annex->Obdarowani[0];
    block->NazwaObdarowanego->SetValue(u"Fundacja");
    // On a joint return the spouse's 40 meets the block's need for an amount, so the taxpayer's
    // empty field draws nothing. The kind does not matter either: this is kind 1, while a missing
    // amount is reported on kind 0.
    block->KwotaDarowiznyMalzonkow->Kolumna2->KwotaDarowizny->Rodzaj(1)->SetValue(zl(40));
    z.run();
    auto* own = block->KwotaDarowiznyMalzonkow->Kolumna1->KwotaDarowizny;
    EXPECT_EQ(own->Rodzaj(0)->ErrorCount(), 0);
    EXPECT_EQ(block->KwotaDarowiznyMalzonkow->Kolumna2->KwotaDarowizny->Value(), zl(40));
    // Block 3 was left untouched. The casts give the braced list the single element type that the
    // loop needs.
    for (TFormNode* f : {static_cast<TFormNode*>(z.annex->Obdarowani[3]->NazwaObdarowanego),
                         static_cast<TFormNode*>(z.annex->Obdarowani[3]->KodPocztObdarowanego)})
        EXPECT_EQ(f->ErrorCount(), 0);
}

} // namespace
