/*
 * Checks how the annexes in a return's list are numbered and how a child entered twice is
 * reported. The tests fill fields through the Zeznanie fixture, call run() to bring numbers and
 * messages up to date, and then read the messages on single fields. A change made after run()
 * needs another run() before it can be judged.
 */
#include "pito_fixture.h"

#include "platform/PolishError.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::test;

namespace {

const std::u16string kDuplikat =
    u"Wystąpiło powtórzenie danych - Podane dane identyfikacyjne dziecka powielają się z danymi "
    u"wykazanymi w innej sekcji(-ach) na PIT/O. Popraw wprowadzone dane!";

TEST(AnnexNumberingTest, NumbersFollowThePlaceInTheListAndCloseUpOnRemoval) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    TPITO* second = z.form->Lista->AddPITO();
    TPITO* third = z.form->Lista->AddPITO();
    z.run();
    EXPECT_EQ(z.annex->NrZalacznika->Value(), 1);
    EXPECT_EQ(second->NrZalacznika->Value(), 2);
    EXPECT_EQ(third->NrZalacznika->Value(), 3);

    // The fixture's own annex is the first item, so it is not read after this removal. The other
    // two move from 2 and 3 to 1 and 2.
    ASSERT_TRUE(z.form->Lista->RemoveItem(0));
    z.run();
    EXPECT_EQ(second->NrZalacznika->Value(), 1);
    EXPECT_EQ(third->NrZalacznika->Value(), 2);
    // The 3 stored by the first run must not linger as a number that differs from the new place.
    EXPECT_EQ(third->NrZalacznika->ErrorCount(), 0);
}

TEST(AnnexNumberingTest, TypedNumberThatDiffersDrawsTheMismatchMessage) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    // The only annex has place 1, so a typed 5 cannot match.
    z.annex->NrZalacznika->SetValue(5);
    z.run();
    EXPECT_TRUE(HasMessage(*z.annex->NrZalacznika,
                           u"Zawartość pola jest niezgodna z obliczonym numerem.", errMid));
}

TEST(AnnexNumberingTest, NamesOnALaterAnnexDrawTheLaterAnnexMessage) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    TPITO* second = z.form->Lista->AddPITO();
    auto* spouse = second->DaneIdentyfikacyjne->Kolumna2;
    spouse->Nazwisko->SetValue(u"Kowalska");
    z.run();
    // The whole list is compared, so a second message on the field would fail the test. The first
    // name stays empty and must draw nothing.
    EXPECT_EQ(Texts(*spouse->Nazwisko),
              std::vector<std::u16string>{u"W kolejnych załącznikach PIT/O nie należy wypełniać "
                                          u"poz. " +
                                          spouse->Nazwisko->NumerPola() + u"."});
    EXPECT_EQ(spouse->PierwszeImie->ErrorCount(), 0);
}

struct ChildCase {
    // Used as the test name suffix, so it must be unique and made of letters and digits.
    const char* name;
    // Fills section E.k of an annex.
    void (*fill)(TPITO_DaneIdentyfikacyjneDziecka*);
    // The field of the second occurrence that gets the message (0 PESEL, 1 first name,
    // 2 surname).
    int target;
};

class DuplicateChildTest : public testing::TestWithParam<ChildCase> {};

// The same data goes into section 0 of the first annex and section 2 of the second, so the search
// has to cross annexes and cannot rely on equal positions.
TEST_P(DuplicateChildTest, SecondOccurrenceOfTheSamePersonsChildGetsTheMessage) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    TPITO* second = z.form->Lista->AddPITO();
    GetParam().fill(z.annex->Dzieci[0]);
    GetParam().fill(second->Dzieci[2]);
    z.run();

    auto fields = [](TPITO_DaneIdentyfikacyjneDziecka* s) {
        // The order of this array gives ChildCase::target its meaning; index 3, the birth date, is
        // expected to stay without the message.
        return std::array<TFormNode*, 4>{s->PESEL, s->Imie, s->Nazwisko, s->DataUr};
    };
    for (TFormNode* f : fields(z.annex->Dzieci[0]))
        EXPECT_FALSE(HasMessage(*f, kDuplikat, errHigh2));
    const auto dup = fields(second->Dzieci[2]);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(HasMessage(*dup[static_cast<size_t>(i)], kDuplikat, errHigh2),
                  i == GetParam().target)
            << i;
}

// The cases fix which field is chosen: PESEL if it repeats, the first name if both names repeat,
// and the surname if it stands alone.
INSTANTIATE_TEST_SUITE_P(Cases, DuplicateChildTest,
                         testing::Values(ChildCase{"samePesel",
                                                   [](TPITO_DaneIdentyfikacyjneDziecka* s) {
                                                       s->PESEL->SetValue(u"12271402999");
                                                       s->Imie->SetValue(u"Jan");
                                                   },
                                                   0},
                                         ChildCase{"sameSurnameOnly",
                                                   [](TPITO_DaneIdentyfikacyjneDziecka* s) {
                                                       s->Nazwisko->SetValue(u"Nowak");
                                                   },
                                                   2},
                                         ChildCase{"sameNames",
                                                   [](TPITO_DaneIdentyfikacyjneDziecka* s) {
                                                       s->Imie->SetValue(u"Ala");
                                                       s->Nazwisko->SetValue(u"Nowak");
                                                   },
                                                   1}),
                         [](const testing::TestParamInfo<ChildCase>& info) {
                             return info.param.name;
                         });

TEST(DuplicateChildTest, DifferentChildrenAndOtherPersonsListsAreNotDuplicates) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    // ErrorCount() is expected to be 0 below, so these numbers must raise no other message either.
    z.annex->Dzieci[0]->PESEL->SetValue(u"12271402999");
    z.annex->Dzieci[1]->PESEL->SetValue(u"12271402111");
    // The spouse's own return with its own list.
    Zeznanie spouse(TPITORodzajZeznania::PIT37, kdMal);
    spouse.annex->Dzieci[0]->PESEL->SetValue(u"12271402999");
    z.run();
    spouse.run();
    EXPECT_EQ(z.annex->Dzieci[1]->PESEL->ErrorCount(), 0);
    EXPECT_EQ(spouse.annex->Dzieci[0]->PESEL->ErrorCount(), 0);
}

TEST(DuplicateChildTest, ClearingTheChildrenRemovesTheDuplicate) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.annex->Dzieci[0]->Nazwisko->SetValue(u"Nowak");
    // The repeat lies within one annex here. It is confirmed before the clearing, so that the
    // later zero count proves something.
    z.annex->Dzieci[4]->Nazwisko->SetValue(u"Nowak");
    z.run();
    EXPECT_TRUE(HasMessage(*z.annex->Dzieci[4]->Nazwisko, kDuplikat, errHigh2));
    z.annex->ClearFields();
    z.run();
    EXPECT_TRUE(z.annex->Dzieci[0]->Nazwisko->Empty());
    EXPECT_EQ(z.annex->Dzieci[4]->Nazwisko->ErrorCount(), 0);
}

// The two accessors count differently: the section getter takes 0 to 5 and throws at 6, while the
// PESEL getter starts at 1 and returns null for 0.
TEST(DuplicateChildTest, ChildSectionIndexOutsideTheAnnexIsRefused) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    EXPECT_EQ(z.annex->GetPITO_DaneIdentyfikacyjneDziecka(5), z.annex->Dzieci[5]);
    EXPECT_THROW(z.annex->GetPITO_DaneIdentyfikacyjneDziecka(6), PolishError);
    EXPECT_EQ(z.annex->PITO_PESELDziecka(0), nullptr);
    EXPECT_EQ(z.annex->PITO_PESELDziecka(1), z.annex->Dzieci[0]->PESEL);
}

} // namespace
