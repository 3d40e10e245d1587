/*
 * Fills a child section of a PIT-37 return, ticks months or the whole year in its claim, and
 * checks which message lands on which node. Tests about dates start from Dane, which already names
 * the child, while tests about missing identity start from a bare Zeznanie. Input goes in before
 * run(), because messages and derived values are read after it, and a second run() on the same
 * return is expected to drop messages whose cause is gone. The tax year behaves as 2016: a birth
 * in January 2016 is accepted and one in February 2017 is too late. The null test at the end reads
 * the section without any run().
 */
#include "pito_fixture.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::test;

namespace {

// ile() compares this text for equality, so a zero count also results when the wording differs.
// The counts of one in the first test are what tie the constant to the real message.
const std::u16string kPrzedUrodzeniem =
    u"Zaznaczono miesiąc(-e) wcześniejsze od dnia urodzenia dziecka.";
const std::u16string kPoRokuPodatkowym =
    u"Rok urodzenia dziecka jest późniejszy od roku podatkowego, za który dokonywane jest "
    u"rozliczenie; odliczenie przysługuje na dzieci urodzone \"przed rokiem podatkowym\" lub \"w "
    u"trakcie roku podatkowego\".";
const std::u16string kPeselWystarczy = u"W części E wystarczy wpisać numer PESEL dziecka albo "
                                       u"imię, nazwisko i datę urodzenia.";

// A single taxpayer's PIT-37 checking all errors, with child E.1 named.
struct Dane : Zeznanie {
    // Leaves the birth date and the PESEL empty on purpose: each test adds the one it is about. A
    // test that needs the PESEL as the sole identity has to empty both names again.
    Dane() : Zeznanie(TPITORodzajZeznania::PIT37) {
        form->SetCheckAllErrors(true);
        s = dziecko(1);
        s->Imie->SetValue(u"Anna");
        s->Nazwisko->SetValue(u"Nowak");
    }
    TPFLogiczne* miesiac(int32_t m) const { return claim(1)->OdliczenieMiesiacami->GetMiesiac(m); }
    // Walks every node below section E.1 and counts exact matches, so a message repeated on
    // several months shows up as a count above one. A message placed outside the section is not
    // counted.
    int32_t ile(const std::u16string& AText) const {
        int32_t count = 0;
        s->ForEachInBranch([&](TFormNode* n) {
            for (int32_t i = 0; i < n->ErrorCount(); ++i)
                if (n->Errors().GetError(i)->Text() == AText)
                    ++count;
        });
        return count;
    }
    TPITO_DaneIdentyfikacyjneDziecka* s = nullptr;
};

// All twelve months are ticked for a birth on 15 May, so January to April are too early. Four
// months are wrong, yet one message is expected, on January, the first of them.
TEST(ChildrenDataTest, MonthsBeforeTheBirthAreReportedOnceOnTheFirstOfThem) {
    Dane z;
    z.s->DataUr->SetValue(EncodeDate(2016, 5, 15));
    for (int32_t m = 1; m <= 12; ++m)
        z.miesiac(m)->SetValue(true);
    z.run();
    EXPECT_TRUE(HasMessage(*z.miesiac(1), kPrzedUrodzeniem, errMid));
    EXPECT_EQ(z.ile(kPrzedUrodzeniem), 1);
    // Born in May: the relief counts from May.
    EXPECT_EQ(z.claim(1)->PrzyslugOdliczenie->Value(), gr(12 * 9267));

    // May to December stay ticked. The birth month itself is allowed even though the child was
    // born in the middle of it.
    for (int32_t m = 1; m <= 4; ++m)
        z.miesiac(m)->SetValue(false);
    z.run();
    EXPECT_EQ(z.ile(kPrzedUrodzeniem), 0);

    // The whole-year box covers January to April too, so the message returns, this time on that
    // box and again just once.
    z.claim(1)->OdliczenieCalyRok->SetValue(true);
    z.run();
    EXPECT_TRUE(HasMessage(*z.claim(1)->OdliczenieCalyRok, kPrzedUrodzeniem, errMid));
    EXPECT_EQ(z.ile(kPrzedUrodzeniem), 1);
}

// The lower boundary of the rule: 1 to 19 January precede the birth, but the comparison goes by
// month and not by day, so the whole year may be claimed.
TEST(ChildrenDataTest, ChildBornInJanuaryMayBeClaimedForTheWholeYear) {
    Dane z;
    z.s->DataUr->SetValue(EncodeDate(2016, 1, 20));
    z.claim(1)->OdliczenieCalyRok->SetValue(true);
    z.run();
    EXPECT_EQ(z.ile(kPrzedUrodzeniem), 0);
}

// The same message is expected on whichever field supplied the birth date: DataUr when it was
// typed, PESEL when the date is decoded from the number.
TEST(ChildrenDataTest, BirthAfterTheTaxYearIsReportedOnTheDateOrThePesel) {
    {
        Dane z;
        z.s->DataUr->SetValue(EncodeDate(2017, 2, 1));
        z.claim(1)->OdliczenieCalyRok->SetValue(true);
        z.run();
        EXPECT_TRUE(HasMessage(*z.s->DataUr, kPoRokuPodatkowym, errMid));
    }
    {
        Dane z;
        // With the names gone the PESEL identifies the child alone, so the section has no second
        // identity beside it.
        z.s->Imie->SetEmpty(true);
        z.s->Nazwisko->SetEmpty(true);
        // PESEL adds 20 to the month for births from 2000 to 2099, so the digits 17 22 15 read as
        // 2017, month 2, day 15. The last digit is a checksum: the weighted sum of the first ten
        // is 90, which gives 0. An edited number needs a new last digit, or the check for a wrong
        // PESEL below would fail.
        z.s->PESEL->SetValue(u"17221501230"); // born 15 February 2017
        z.claim(1)->OdliczenieCalyRok->SetValue(true);
        z.run();
        EXPECT_TRUE(HasMessage(*z.s->PESEL, kPoRokuPodatkowym, errMid));
        EXPECT_FALSE(HasMessage(*z.s->PESEL, u"Wpisano błędny numer PESEL dziecka.", errMid));
    }
}

// DataUr stays empty here, so DefDataUrodzenia can take its date only from the PESEL. The surplus
// identity brings a low-level message and does not stop the section from counting.
TEST(ChildrenDataTest, PeselTogetherWithNamesIsSuperfluousButTheSectionCounts) {
    Dane z;
    z.s->PESEL->SetValue(u"16251501236");
    z.claim(1)->OdliczenieCalyRok->SetValue(true);
    z.run();
    EXPECT_TRUE(HasMessage(*z.s->PESEL, kPeselWystarczy, errLow));
    EXPECT_TRUE(z.s->Liczy());
    // The PESEL codes 15 May 2016.
    EXPECT_EQ(z.s->DefDataUrodzenia->Value(), EncodeDate(2016, 5, 15));
}

// The PESEL says 15 May and the typed date 1 March. Neither wins: the derived date stays empty, so
// there is no birth month to hold the whole-year claim against. That is why no early-month message
// is expected, although either date alone would put January before the birth.
TEST(ChildrenDataTest, TypedDateDifferingFromThePeselIsNotUsed) {
    Dane z;
    z.s->PESEL->SetValue(u"16251501236");
    z.s->DataUr->SetValue(EncodeDate(2016, 3, 1));
    z.claim(1)->OdliczenieCalyRok->SetValue(true);
    z.run();
    EXPECT_TRUE(z.s->DefDataUrodzenia->Empty());
    EXPECT_EQ(z.ile(kPrzedUrodzeniem), 0);
    EXPECT_TRUE(HasMessage(*z.s->DataUr,
                           u"Data urodzenia dziecka i numer PESEL podany w poz. " +
                               z.s->PESEL->NumerPola() + u" są niezgodne.",
                           errLow));
}

// The first block uses a bare Zeznanie because Dane would already supply a name. The second has
// names but no tick, and shows that the two requests come in turn: first for a tick, then for the
// birth date.
TEST(ChildrenDataTest, IncompleteOrUnclaimedSections) {
    {
        // Months ticked without any identification: the section still counts.
        Zeznanie z(TPITORodzajZeznania::PIT37);
        z.form->SetCheckAllErrors(true);
        auto* box = z.claim(1)->OdliczenieMiesiacami->GetMiesiac(3);
        box->SetValue(true);
        z.run();
        EXPECT_TRUE(z.dziecko(1)->Liczy());
        EXPECT_TRUE(HasMessage(*box,
                               u"W poz. " + box->NumerPola() +
                                   u" zaznaczono miesiąc(-e), za które przysługuje odliczenie a "
                                   u"nie wpisano danych dziecka. Wpisz numer PESEL, a w przypadku "
                                   u"braku tego numeru imię, nazwisko oraz datę urodzenia albo "
                                   u"usuń zaznaczenie(-a).",
                               errLow));
    }
    {
        Dane z;
        z.run();
        EXPECT_TRUE(HasMessage(*z.claim(1)->OdliczenieCalyRok,
                               u"Nie zaznaczono kwadratu(-ów) w części E.1.", errMid));
        EXPECT_FALSE(HasMessage(*z.s->DataUr, u"Nie podano daty urodzenia dziecka.", errLow));
        // Once the child is claimed, the missing date matters and is asked for, while the message
        // about unticked boxes must disappear from this node.
        z.claim(1)->OdliczenieCalyRok->SetValue(true);
        z.run();
        EXPECT_TRUE(HasMessage(*z.s->DataUr, u"Nie podano daty urodzenia dziecka.", errLow));
        EXPECT_EQ(z.claim(1)->OdliczenieCalyRok->ErrorCount(), 0);
    }
}

// A child claimed with nothing that identifies it still counts and gives its relief, so the
// missing identity is reported in the default checking as in the check of every message, and
// whatever way of taxation the return chose (none chosen counts the taxpayer's column, as the
// counting does).
TEST(ChildrenDataTest, AClaimedChildWithoutIdentityIsReportedInEveryChecking) {
    enum class Way { Individual, NoneChosen, Joint };
    const struct {
        const char* name;
        Way way;
        int32_t column;
    } cases[] = {
        {"individual, the taxpayer's month", Way::Individual, 1},
        {"no way chosen, the taxpayer's month", Way::NoneChosen, 1},
        {"joint, the taxpayer's month", Way::Joint, 1},
        {"joint, the spouse's month", Way::Joint, 2},
    };
    // Four cases in two checking modes make eight returns, each built anew so that no tick or
    // message carries over.
    for (const auto& c : cases)
        for (bool checkAll : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (checkAll ? ", every message" : ", default"));
            Zeznanie z(TPITORodzajZeznania::PIT37);
            // Both flags are written in every case. NoneChosen leaves both false, so it differs
            // from Individual only in Indywidualne.
            z.form->Indywidualne = c.way == Way::Individual;
            z.form->Wspolne->SetValue(c.way == Way::Joint);
            z.form->SetCheckAllErrors(checkAll);
            auto* box = z.claim(1, c.column)->OdliczenieMiesiacami->GetMiesiac(3);
            box->SetValue(true);
            z.run();
            EXPECT_TRUE(z.dziecko(1)->Liczy());
            EXPECT_TRUE(HasMessage(*box,
                                   u"W poz. " + box->NumerPola() +
                                       u" zaznaczono miesiąc(-e), za które przysługuje "
                                       u"odliczenie a nie wpisano danych dziecka. Wpisz numer "
                                       u"PESEL, a w przypadku braku tego numeru imię, nazwisko "
                                       u"oraz datę urodzenia albo usuń zaznaczenie(-a).",
                                   errLow));
        }
    // Only a first name: the surname and the date of birth are asked in the default checking.
    Zeznanie z(TPITORodzajZeznania::PIT37);
    // SetCheckAllErrors is not called on this return, so the messages below come from the default
    // checking.
    z.dziecko(1)->Imie->SetValue(u"Anna");
    z.claim(1)->OdliczenieCalyRok->SetValue(true);
    z.run();
    EXPECT_TRUE(z.dziecko(1)->Liczy());
    EXPECT_TRUE(HasMessage(*z.dziecko(1)->Nazwisko, u"Nie podano nazwiska dziecka.", errLow));
    EXPECT_TRUE(HasMessage(*z.dziecko(1)->DataUr, u"Nie podano daty urodzenia dziecka.", errLow));
    // A child identified by its PESEL alone is asked nothing more.
    z.dziecko(1)->Imie->SetEmpty(true);
    // The same return is reused with its whole-year tick in place. The PESEL replaces the first
    // name, so the requests for surname and date raised by the previous run() must be gone.
    z.dziecko(1)->PESEL->SetValue(u"10231501232");
    z.run();
    EXPECT_EQ(z.dziecko(1)->Nazwisko->ErrorCount(), 0);
    EXPECT_EQ(z.dziecko(1)->DataUr->ErrorCount(), 0);
    EXPECT_EQ(z.claim(1)->OdliczenieCalyRok->ErrorCount(), 0);
}

} // namespace

namespace {

// Whether a child section is null answers from its branch (asking used to recurse without end).
TEST(ChildSectionNull, AnyValueInTheBranchMakesTheSectionNotNull) {
    // No run() is called: Null and DeepNull have to answer from the current field values, without
    // waiting for a calculation.
    Zeznanie z(TPITORodzajZeznania::PIT37);
    TPITO_DaneIdentyfikacyjneDziecka* s = z.dziecko(2);
    EXPECT_TRUE(s->Null());
    EXPECT_TRUE(s->DeepNull());
    s->DataUr->SetAsText(u"2010-05-04");
    EXPECT_FALSE(s->Null());
    EXPECT_FALSE(s->DeepNull());
    // Emptying the field must undo the effect of typing into it, so the answer cannot be a flag
    // that stays set after the first write.
    s->DataUr->SetEmpty(true);
    EXPECT_TRUE(s->Null());
    // A tick in the claim counts as content even with all identity fields empty. Only DeepNull is
    // asserted for it.
    z.claim(2)->OdliczenieCalyRok->SetValue(true);
    EXPECT_FALSE(s->DeepNull());
}

} // namespace
