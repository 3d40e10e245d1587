/*
 * Checks the employment section on a real return, where costs, answers, income and messages meet.
 * A test fills the fields through the Employment fixture, calculates the set and reads back the
 * costs, the income and the messages raised on the form. The rules for limits are the same as
 * those tested on plain amounts; here it is their wiring to the fields that is checked. Values are
 * read after a calculation, since typing alone is not relied on to bring the results up to date.
 */
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// Each member is initialised from those above it, from the set down to the answers, so their order
// must be kept.
struct Employment {
    NodePtr<TTestZestaw> set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set->AddPITSkala(kdPod);
    TDochodyStosunekPracy* sp = form->DochodyStosunekPracy->GetDochody(kdPod);
    TPIT36PIT37_KosztySP* koszty = sp->PIT36PIT37_KosztySP;
    TPIT36PIT37_ppKosztySPBezAutorskDodatkInf* answers =
        koszty->PIT36PIT37_ppKosztySPBezAutorskDodatkInf;

    // Gives the section a domestic revenue of 50000 and an advance of 4000, so that costs have
    // something to be deducted from.
    explicit Employment(bool pit37 = true) {
        if (pit37)
            SetPIT37(form);
        set->SetCheckAllErrors(true);
        Type(sp->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj, 50000);
        Type(sp->PIT36PIT37_ZalSP, 4000);
    }
    // The entered costs after the limit but before tickets and author's costs are taken into
    // account.
    std::optional<Amount> capped() {
        return koszty->PIT36PIT37_ppKosztySPKwPoLimicie->NullableValue();
    }
};

TEST(EmploymentSection, EnteredCostsAreCappedByTheAnswers) {
    struct Case {
        const char* name;
        int ilosc;  // -1 not answered, 0 one, 1 several
        int dojazd; // -1 not answered, 0 without, 1 with
        std::optional<Amount> capped;
        size_t missingAnswers;
    };
    // The 3000 typed below is above all four limits, so each case is capped and raises one note.
    // With no answers the limit is 1335 and both questions are reported as missing.
    const Case cases[] = {
        {"several with commuting", 1, 1, Zl(2502, 56), 0},
        {"one with commuting", 0, 1, Zl(1668, 72), 0},
        {"several without commuting", 1, 0, Zl(2002, 5), 0},
        {"one without commuting", 0, 0, Zl(1335), 0},
        {"no answers", -1, -1, Zl(1335), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Employment e;
        Type(e.koszty->PIT36PIT37_ppKosztySPKw->PIT36PIT37_ppKosztySPKwKraj, 3000);
        // The numbers in the cases are the indexes of the items to tick; -1 leaves the question
        // unanswered.
        if (c.ilosc >= 0)
            e.answers->PIT36PIT37_ppKosztySPIloscSP->GetItems(c.ilosc)->SetValue(true);
        if (c.dojazd >= 0)
            e.answers->PIT36PIT37_ppKosztySPInfoDojazd->GetItems(c.dojazd)->SetValue(true);
        // With commuting, the question about the separation allowance is answered "not paid",
        // because commuting together with a paid allowance is refused, as a later test shows.
        if (c.dojazd == 1)
            e.answers->PIT36PIT37_ppKosztySPDodatekZaRozlake->NieBylWyplDodatekZaRozlake->SetValue(
                true);
        Calculate(e.set.get());
        EXPECT_EQ(e.capped(), c.capped);
        // No tickets or author's costs are typed, so the total equals the capped amount.
        EXPECT_EQ(e.koszty->NullableValue(), c.capped);
        const auto info = MessagesStartingWith(
            e.form, u"Kwotę kosztów uzyskania przychodu ograniczono do przysługującego limitu");
        ASSERT_EQ(info.size(), 1u);
        EXPECT_EQ(info[0].weight, errInfo);
        EXPECT_TRUE(info[0].text.ends_with(u" zł."));
        const auto missing = MessagesStartingWith(e.form, u"Nie określono, czy");
        EXPECT_EQ(missing.size(), c.missingAnswers);
        for (const Message& m : missing)
            EXPECT_EQ(m.weight, errMid);
    }
}

// The entered 3000 is cut to 1335, the tickets of 2000 are larger and replace it, and the author's
// 100 is added: 2100. The income is 50000 - 2100 = 47900.
TEST(EmploymentSection, TicketsAboveTheCapReplaceIt) {
    Employment e;
    Type(e.koszty->PIT36PIT37_ppKosztySPKw->PIT36PIT37_ppKosztySPKwKraj, 3000);
    e.answers->PIT36PIT37_ppKosztySPIloscSP->ZJednegoSP->SetValue(true);
    e.answers->PIT36PIT37_ppKosztySPInfoDojazd->BezDojazdu->SetValue(true);
    Type(e.koszty->PIT36PIT37_ppKosztySPBilety->PIT36PIT37_ppKosztySPKrajBilety, 2000);
    Type(e.koszty->PIT36PIT37_ppKosztySPAutorskie->PIT36PIT37_ppKosztySPAutorskieKraj, 100);
    Calculate(e.set.get());
    EXPECT_EQ(e.koszty->NullableValue(), Zl(2100));
    // The cap did not decide the costs in the end, so the note about it must not appear.
    EXPECT_TRUE(
        MessagesStartingWith(e.form, u"Kwotę kosztów uzyskania przychodu ograniczono").empty());
    EXPECT_EQ(e.sp->PIT36PIT37_DochodSP->NullableValue(), Zl(47900));
    // With a positive income the loss stays empty, not zero.
    EXPECT_EQ(e.sp->PIT36PIT37_StrataSP->NullableValue(), std::nullopt);
}

TEST(EmploymentSection, CommutingWithSeparationAllowanceIsRefused) {
    Employment e;
    Type(e.koszty->PIT36PIT37_ppKosztySPKw->PIT36PIT37_ppKosztySPKwKraj, 1000);
    e.answers->PIT36PIT37_ppKosztySPIloscSP->ZJednegoSP->SetValue(true);
    e.answers->PIT36PIT37_ppKosztySPInfoDojazd->ZDojazdem->SetValue(true);
    e.answers->PIT36PIT37_ppKosztySPDodatekZaRozlake->BylWyplDodatekZaRozlake->SetValue(true);
    Calculate(e.set.get());
    const auto msgs = MessagesStartingWith(e.form, u"Ponieważ był wypłacany dodatek za rozłąkę");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].weight, errHigh);
    // The error is attached to the commuting question, not to the allowance answer that
    // contradicts it.
    EXPECT_EQ(msgs[0].node, e.answers->PIT36PIT37_ppKosztySPInfoDojazd);
}

TEST(EmploymentSection, Pit37IgnoresTheForeignPart) {
    Employment e;
    // The foreign 700 is put into its field directly. The total must stay 50000 and not become
    // 50700.
    e.sp->PIT36PIT37_PrzychSP->PIT36_ppPrzychSPZagr->SetValue(Amount::fromUnits(700));
    Calculate(e.set.get());
    EXPECT_EQ(e.sp->PIT36PIT37_PrzychSP->NullableValue(), Zl(50000));
}

// Builds its own return because the Employment fixture would already type a revenue and an
// advance.
TEST(EmploymentSection, NothingTypedGivesNoIncomeAndNoLoss) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set->AddPITSkala(kdPod);
    auto* sp = form->DochodyStosunekPracy->GetDochody(kdPod);
    Calculate(set.get());
    EXPECT_EQ(sp->PIT36PIT37_DochodSP->NullableValue(), std::nullopt);
    EXPECT_EQ(sp->PIT36PIT37_StrataSP->NullableValue(), std::nullopt);
    // A typed zero counts as an entry: income and loss change from empty to zero.
    Type(sp->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj, 0);
    Type(sp->PIT36PIT37_KosztySP50Proc->PIT36PIT37_ppKosztySP50ProcKraj, 0);
    Calculate(set.get());
    EXPECT_EQ(sp->PIT36PIT37_DochodSP->NullableValue(), Zl(0));
    EXPECT_EQ(sp->PIT36PIT37_StrataSP->NullableValue(), Zl(0));
}

} // namespace
} // namespace vimo
