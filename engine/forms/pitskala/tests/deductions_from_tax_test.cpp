// Deductions from tax carried from the PIT/O numbered 1 into the return, capped at the tax left
// after the health contributions (and, for the spouse, after the taxpayer's deductions).

#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoTaxDeductions.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/TaxComputation.h"
#include "engine/forms/pitskala/TaxDeductions.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/pitskala/tests/TaxTestHelpers.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// The return's own column of deductions for one person. RazemPITO below reads the matching column
// in the annex, so a test that changes one of them expects the other to follow only through a
// calculation.
TPIT36_OdliczeniaOdPodatkuOsoby* KolumnaOdliczen(TPITSkala* AForm, TKogoDane AKolumna) {
    return AForm->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(AKolumna);
}

// The annex total for one person: the source amount that the return is expected to carry over and
// cap.
TPFKwotowe* RazemPITO(pito::TPITO* AAnnex, TKogoDane AKolumna) {
    return AAnnex->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(AKolumna)
        ->RazemOdliczeniaOdPodatku;
}

// A PIT-37 with tax T and health contributions H1 (and H2 on a joint return).
struct Zwrot {
    // Declared before form because members are initialised in declaration order and form is
    // obtained from set.
    TestSet set;
    TPITSkala* form;
    // With the defaults a joint return has 1000 - 300 - 200 = 500 of tax left for deductions. An
    // individual one has 1000 - 300 = 700, since AH2 is typed only when AJoint is true.
    explicit Zwrot(bool AJoint, int64_t ATax = 1000, int64_t AH1 = 300, int64_t AH2 = 200)
        : set(NewSet(AJoint ? Rodzaj::Razem : Rodzaj::Podatnika)), form(set.AddPITSkala(kdPod)) {
        SetPIT37(form);
        if (AJoint)
            SetWspolnie(form);
        else
            SetIndywidualnie(form);
        Calculate(set.get());
        // The tax is a calculated amount, so it is typed over rather than typed: the later
        // calculations must leave ATax standing, or the limits worked out in the cases would no
        // longer hold.
        TypeOver(set.get(), form->ObliczeniePodatku->PIT36PIT37_Podatek, ATax);
        Type(KolumnaOdliczen(form, kdPod)
                 ->PIT36PIT37_SkladkaZdrowotna->PIT36PIT37_ppSkladkaZdrowotna,
             AH1);
        if (AJoint)
            Type(KolumnaOdliczen(form, kdMal)
                     ->PIT36PIT37_SkladkaZdrowotna->PIT36PIT37_ppSkladkaZdrowotna,
                 AH2);
        Calculate(set.get());
    }
    // The deduction as the return shows it, after the cap. Tests compare its NullableValue, which
    // keeps an empty field apart from a zero.
    TPFKwotowe* D(TKogoDane AKolumna) const {
        return KolumnaOdliczen(form, AKolumna)->PIT36PIT37_OdliczeniaOdPodatku;
    }
    // The whole contribution of one person. The constructor types the partial field beneath it, so
    // its value is there after a calculation.
    TPFKwotowe* H(TKogoDane AKolumna) const {
        return KolumnaOdliczen(form, AKolumna)->PIT36PIT37_SkladkaZdrowotna;
    }
    TPFKwotowe* T() const { return form->ObliczeniePodatku->PIT36PIT37_Podatek; }
    // A PIT/O whose deductions from tax are typed over (the annex itself keeps them within the
    // tax, so only a value locked by the user can exceed it).
    pito::TPITO* AddPITO(std::optional<int64_t> APod, std::optional<int64_t> AMal = {}) {
        // The set is calculated with the new annex in place before its totals are typed over. An
        // argument left empty leaves that person's total as calculated.
        pito::TPITO* annex = form->VimoO->AddPITO();
        Calculate(set.get());
        if (APod)
            TypeOver(set.get(), RazemPITO(annex, kdPod), *APod);
        if (AMal)
            TypeOver(set.get(), RazemPITO(annex, kdMal), *AMal);
        return annex;
    }
};

TEST(DeductionsFromTax, TakenFromThePitoAndCappedAtTheTaxLeft) {
    // Here p1 and p2 are the annex totals, d1 and d2 the deductions expected in the return. An
    // empty d2 means a field without a value, which differs from Zl(0).
    struct Case {
        const char* name;
        bool joint;
        int64_t p1;
        std::optional<int64_t> p2;
        std::optional<Amount> d1, d2;
        bool note1, note2;
    };
    // On the joint cases 500 is left. A taxpayer's 700 is cut to 500 with a note, and a spouse's
    // 100 after it is cut to 0 with a note of its own. A taxpayer's 300 leaves 200, so the
    // spouse's 100 passes whole. Exactly 500 fits and gives no note.
    const Case cases[] = {
        {"fits the tax", false, 400, {}, Zl(400), {}, false, false},
        {"equal to the tax left", true, 500, {}, Zl(500), {}, false, false},
        {"taxpayer above the tax left", true, 700, {}, Zl(500), {}, true, false},
        {"spouse takes what the taxpayer leaves", true, 300, 100, Zl(300), Zl(100), false, false},
        {"spouse finds nothing left", true, 700, 100, Zl(500), Zl(0), true, true},
        // Taxed individually the spouse's column is not the return's.
        {"individual return ignores the spouse", false, 100, 900, Zl(100), {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zwrot z(c.joint);
        z.AddPITO(c.p1, c.p2);
        // Full checking is switched on before the calculation whose messages are read below.
        z.set->SetCheckAllErrors(true);
        Calculate(z.set.get());
        EXPECT_EQ(z.D(kdPod)->NullableValue(), c.d1);
        EXPECT_EQ(z.D(kdMal)->NullableValue(), c.d2);
        const auto n1 = MessagesStartingWith(z.D(kdPod), u"Skorygowano kwotę w poz.");
        // The assertion on the count ends the test before n1[0] could be read from an empty list.
        ASSERT_EQ(n1.size(), c.note1 ? 1u : 0u);
        if (c.note1) {
            EXPECT_EQ(n1[0].weight, errInfo);
            EXPECT_EQ(Utf8(n1[0].text),
                      Utf8(u"Skorygowano kwotę w poz. " + z.D(kdPod)->NumerPola() +
                           u" do wysokości kwoty podatku z poz. " + z.T()->NumerPola() +
                           u" pomniejszonej o kwoty z poz. " + z.H(kdPod)->NumerPola() + u" i " +
                           z.H(kdMal)->NumerPola() + u"."));
        }
        const auto n2 = MessagesStartingWith(z.D(kdMal), u"Skorygowano kwotę w poz.");
        ASSERT_EQ(n2.size(), c.note2 ? 1u : 0u);
        // The spouse's limit also depends on the taxpayer's deduction, so this text names three
        // reducing fields where the taxpayer's names two.
        if (c.note2) {
            EXPECT_EQ(Utf8(n2[0].text),
                      Utf8(u"Skorygowano kwotę w poz. " + z.D(kdMal)->NumerPola() +
                           u" do wysokości kwoty podatku z poz. " + z.T()->NumerPola() +
                           u" pomniejszonej o kwoty z poz. " + z.H(kdPod)->NumerPola() + u", " +
                           z.H(kdMal)->NumerPola() + u" i " + z.D(kdPod)->NumerPola() + u"."));
        }
        // The tax after deductions follows: 1000 less both contributions and deductions.
        const Amount left = Amount::fromUnits(1000) - z.H(kdPod)->Value() - z.H(kdMal)->Value() -
                            z.D(kdPod)->Value() - z.D(kdMal)->Value();
        // For the fourth case this is 1000 - 300 - 200 - 300 - 100 = 100. On the individual return
        // the spouse's fields are empty and must count as zero here: 1000 - 300 - 100 = 600.
        EXPECT_EQ(z.form->OdliczeniaOdPodatku->PIT37_PodatekPoOdliczeniach->Value(), left);
    }
}

TEST(DeductionsFromTax, WithoutPitoBothColumnsAreEmptyAndATypedAmountAsksForIt) {
    Zwrot z(true);
    EXPECT_EQ(z.D(kdPod)->NullableValue(), std::nullopt);
    EXPECT_EQ(z.D(kdMal)->NullableValue(), std::nullopt);
    z.set->SetCheckAllErrors(true);
    // Typed without a lock, unlike the amounts set with TypeOver: it lasts through the next
    // calculation, long enough to raise the message, and can be emptied by a later one.
    Type(z.D(kdPod), 100);
    Calculate(z.set.get());
    const auto msgs = MessagesStartingWith(z.D(kdPod), u"Nie załączono załącznika(-ów) PIT/O.");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].weight, errHigh);
    EXPECT_EQ(Utf8(msgs[0].text),
              Utf8(u"Nie załączono załącznika(-ów) PIT/O. Do poz. " + z.D(kdPod)->NumerPola() +
                   u" zostanie przeniesiona kwota z załącznika PIT/O - proszę załączyć PIT/O i "
                   u"wypełnić na nim odpowiednie pozycje."));
    // Once the user moves on, the rule empties the typed amount again.
    Type(KolumnaOdliczen(z.form, kdPod)->PIT36PIT37_SkladkaZdrowotna->PIT36PIT37_ppSkladkaZdrowotna,
         310);
    // Changing another field, here the contribution from 300 to 310, is what stands for the user
    // moving on. With the amount gone the request for the annex must go too.
    Calculate(z.set.get());
    EXPECT_EQ(z.D(kdPod)->NullableValue(), std::nullopt);
    EXPECT_TRUE(MessagesStartingWith(z.D(kdPod), u"Nie załączono").empty());
}

TEST(DeductionsFromTax, TheAnnexNumberedOneIsTheSourceWhereverItStands) {
    Zwrot z(false);
    // The variable names follow the numbers given below, not the order of adding: this annex is
    // added first and becomes number 2.
    pito::TPITO* second = z.AddPITO(200);
    pito::TPITO* first = z.AddPITO(300);
    // The numbers typed over: the list's second annex is number 1.
    for (auto [annex, nr] : {std::pair{second, 2}, std::pair{first, 1}}) {
        // The value is set and then locked, so that the numbers 2 and 1 stand through the
        // calculation that follows.
        annex->NrZalacznika->SetValue(nr);
        annex->NrZalacznika->SetCalcLockByUser(true);
    }
    Calculate(z.set.get());
    // The amount of number 1 alone, neither the 200 of the annex standing first nor the sum of
    // 500.
    EXPECT_EQ(z.D(kdPod)->NullableValue(), Zl(300));

    // With no annex numbered 1 the deduction keeps what it had.
    first->NrZalacznika->SetValue(3);
    // The annexes are now numbered 2 and 3, so there is no source to read from; the earlier 300 is
    // neither emptied nor replaced by the 200.
    Calculate(z.set.get());
    EXPECT_EQ(z.D(kdPod)->NullableValue(), Zl(300));
    // A new total in an annex that is no longer number 1 must not reach the return.
    TypeOver(z.set.get(), RazemPITO(first, kdPod), 50);
    EXPECT_EQ(z.D(kdPod)->NullableValue(), Zl(300));
}

} // namespace
} // namespace vimo
