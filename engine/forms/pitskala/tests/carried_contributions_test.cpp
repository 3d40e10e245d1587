// The contributions that cap the extra child-relief refund, carried per person from the other
// returns of the set.

#include "engine/forms/pit16a/PIT16A.h"
#include "engine/forms/pit19a/PIT19A.h"
#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pit36l/PIT36L.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoChildReliefChoices.h"
#include "engine/forms/pito/PitoTaxDeductions.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/CarriedContributions.h"
#include "engine/forms/pitskala/ChildReliefRefund.h"
#include "engine/forms/pitskala/IncomeDeductions.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/pitskala/tests/TaxTestHelpers.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// Tests how the contributions that limit the extra child-relief refund reach a taxpayer's return
// from a PIT-28, PIT-36L, PIT-16A or PIT-19A in the same set. A test builds a Zestaw, types
// amounts into a source return and runs Calculate on the whole set; the parts, their total and the
// capped refund are then read from the main form. The two lookup functions pick the contributions
// total and the relief difference out of one person's column. Empty and 0 are different results
// throughout: a part stays empty while its source may exist elsewhere, and becomes 0 once it is
// known to bring nothing.
TPIT36PIT37_SkladNaUbezpSpoleczIZdrow* Skladki(TPITSkala* AForm, TKogoDane AKolumna) {
    return AForm->DodatkowyZwrotZTytuluUlgiNaDzieci
        ->PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow
        ->GetDodatkowyZwrotZTytuluUlgiNaDzieci(AKolumna)
        ->PIT36PIT37_SkladNaUbezpSpoleczIZdrow;
}

TPFKwotowe* Roznica(TPITSkala* AForm, TKogoDane AKolumna) {
    return AForm->DodatkowyZwrotZTytuluUlgiNaDzieci
        ->PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow
        ->GetDodatkowyZwrotZTytuluUlgiNaDzieci(AKolumna)
        ->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod;
}

// A PIT-37 of the taxpayer with a relief difference of 500.00 left (typed over), and a PIT-28.
struct Zestaw {
    // Must stay declared before form, whose initializer calls set.AddPITSkala; members are
    // initialized in the order of their declaration.
    TestSet set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    TPIT28* pit28 = nullptr;
    // With ARoznica false the relief difference stays empty, so there is nothing to refund. With
    // APIT28 false the pit28 pointer stays null and must not be used; those tests add the source
    // return they need themselves.
    explicit Zestaw(bool ARoznica = true, bool APIT28 = true) {
        SetPIT37(form);
        SetIndywidualnie(form);
        if (APIT28)
            pit28 = set->AddForm<TPIT28>(kdPod);
        set->SetCheckAllErrors(true);
        Calculate(set.get());
        if (ARoznica)
            TypeOver(set.get(), Roznica(form, kdPod), 500);
    }
};

TEST(CarriedContributions, PartsComeFromTheOtherReturnsOfThePerson) {
    struct Case {
        const char* name;
        int64_t shown, deducted;
        std::optional<Amount> part;
    };
    // The first case carries 1000 - 400 = 600. In the second the deduction exceeds the amount
    // shown by 100, and the part stops at 0 instead of becoming -100 and eating into the other
    // parts.
    const Case cases[] = {
        {"shown less deducted", 1000, 400, Zl(600)},
        {"deducted above shown", 900, 1000, Zl(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zestaw z;
        Type(z.pit28->PIT28_ppSkladkiZUS, c.shown);
        Type(z.pit28->PIT28_SkladkiZUS, c.deducted);
        // The deducted amounts are locked after typing, so that Calculate works with the figures
        // of the case and not with a deduction of its own.
        z.pit28->PIT28_SkladkiZUS->SetCalcLockByUser(true);
        Type(z.pit28->PIT28_ppSkladkaZdrowotna, 300);
        Type(z.pit28->PIT28_SkladkaZdrowotna, 100);
        z.pit28->PIT28_SkladkaZdrowotna->SetCalcLockByUser(true);
        // Social contributions typed on the main form itself form one more part, next to those
        // carried from the PIT-28.
        Type(pitskala_nodes::StratyOsoby(z.form, kdPod)
                 ->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS,
             50);
        Calculate(z.set.get());
        auto* total = Skladki(z.form, kdPod);
        EXPECT_EQ(total->PIT36PIT37_ppSkladNaUbezpSpoleczPIT28->NullableValue(), c.part);
        EXPECT_EQ(total->PIT36PIT37_ppSkladNaUbezpZdrowPIT28->NullableValue(), Zl(200));
        EXPECT_EQ(total->PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37->NullableValue(), Zl(50));
        // No PIT-36L in the set and not every return known: that part is left empty.
        EXPECT_EQ(total->PIT36PIT37_ppSkladNaUbezpZdrowPIT36L->NullableValue(), std::nullopt);
        // The 250 is the 200 of health contributions (300 - 100) plus the 50 typed on the form
        // itself. The empty PIT-36L part adds nothing and does not empty the total: 600 + 250 =
        // 850 in the first case, 0 + 250 = 250 in the second, giving refunds of 500 and 250.
        EXPECT_EQ(total->NullableValue(), *c.part + Amount::fromUnits(250));
        // The entitled difference is capped at the contributions.
        EXPECT_EQ(z.form->DodatkowyZwrotZTytuluUlgiNaDzieci->PIT36PIT37_PrzyslugKwRoznicy
                      ->NullableValue(),
                  std::min(Amount::fromUnits(500), *c.part + Amount::fromUnits(250)));
    }
}

// The PIT-36L parts: what the return shows (24a, 43a) less what it deducted (24, 43), the
// deduction being capped by the income and by the tax of the PIT-36L.
TEST(CarriedContributions, PartsOfThePIT36LFollowItsDeductions) {
    struct Case {
        const char* name;
        int64_t przychod, spoleczne, zdrowotne;
        std::optional<Amount> spoleczPart, zdrowPart;
    };
    // In the first case 1000 shown less 600 deducted carries 400, and the whole 300 of health
    // contributions is carried because there is no tax to deduct it from. An income of 10000 has
    // room for both deductions, so the second case carries nothing.
    const Case cases[] = {
        // Income 600: 24 = 600 leaves no base, so no tax and 43 = 0.
        {"capped by income and tax", 600, 1000, 300, Zl(400), Zl(300)},
        {"all deducted", 10000, 500, 300, Zl(0), Zl(0)},
        {"nothing shown", 10000, 0, 0, Zl(0), Zl(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zestaw z(true, false);
        auto* pit36l = z.set->AddForm<TPIT36L>(kdPod);
        TPITB* pitb = pit36l->PIT36L_VimoB->AddPITB();
        Type(pitb->PITB_DaneDotyczaceDzialalnosciGospodarczej1->PITB_PrzychDG->PITB_ppKrajPrzychDG,
             c.przychod);
        // Costs of 0 make the income equal to the revenue of the case, which is what sets the
        // limit on the deductions.
        Type(pitb->PITB_DaneDotyczaceDzialalnosciGospodarczej1->PITB_KosztyDG->PITB_ppKrajKosztyDG,
             0);
        // A 0 in the table means that the field is not typed at all. The parts are still expected
        // to be 0 and not empty, since the PIT-36L is in the set and shows nothing.
        if (c.spoleczne)
            Type(pit36l->PIT36L_pp1SkladkiZUS, c.spoleczne);
        if (c.zdrowotne)
            Type(pit36l->PIT36L_ppSkladkaZdrowotna, c.zdrowotne);
        Calculate(z.set.get());
        auto* total = Skladki(z.form, kdPod);
        EXPECT_EQ(total->PIT36PIT37_ppSkladNaUbezpSpoleczPIT36L->NullableValue(), c.spoleczPart);
        EXPECT_EQ(total->PIT36PIT37_ppSkladNaUbezpZdrowPIT36L->NullableValue(), c.zdrowPart);
    }
}

// The health contributions of a PIT-16A or PIT-19A: of each month or quarter 7,75/9 of the paid
// contribution less the deducted one, the year's sum clamped at 0; the refund is capped at it.
TEST(CarriedContributions, HealthContributionsPaidAndNotDeductedOnTheDeclarations) {
    struct Case {
        const char* name;
        bool pit19a;
        int64_t paid, deducted;
        std::optional<Amount> part;
    };
    // Of 900,00 paid the share is 900 * 7,75 / 9 = 775,00. Less 700,00 this leaves 75,00 a period:
    // 900,00 over twelve months, 300,00 over four quarters. For 100,00 paid the share is 86,1111;
    // less 80,00 it leaves 6,1111, and twelve of these make 73,33, while rounding each month to
    // 6,11 first would give 73,32.
    const Case cases[] = {
        {"PIT-16A, 900,00 paid and 700,00 deducted a month", false, 900, 700, Zl(900)},
        {"PIT-16A, deductions above the share", false, 900, 800, Zl(0)},
        {"PIT-16A, a share of 6,1111 a month summed unrounded", false, 100, 80, Zl(73, 33)},
        {"PIT-19A, 900,00 paid and 700,00 deducted a quarter", true, 900, 700, Zl(300)},
        {"PIT-19A, deductions above the share", true, 900, 800, Zl(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zestaw z(true, false);
        // Pairs of paid and deducted fields, one for each period, let a single loop fill either
        // declaration. The quarters are indexed from 0 to 3, the months from 1 to 12.
        std::vector<std::pair<TPFKwotowe*, TPFKwotowe*>> okresy;
        if (c.pit19a) {
            auto* pit19a = z.set->AddForm<TPIT19A>(kdPod);
            for (size_t q = 0; q < 4; ++q)
                okresy.emplace_back(pit19a->ZaplaconeKwartaly()[q], pit19a->OdliczoneKwartaly()[q]);
        } else {
            auto* pit16a = z.set->AddForm<TPIT16A>(kdPod);
            for (int m = 1; m <= 12; ++m)
                okresy.emplace_back(pit16a->PIT16A_ZaplaconaKwotaSkladki[m],
                                    pit16a->PIT16A_OdliczonaKwotaSkladki[m]);
        }
        for (auto [zaplacona, odliczona] : okresy) {
            Type(zaplacona, c.paid);
            Type(odliczona, c.deducted);
        }
        Calculate(z.set.get());
        auto* total = Skladki(z.form, kdPod);
        // The two fields have different types, so one branch is cast to the common base to give
        // the conditional expression a single type.
        TPFKwotowe* own =
            c.pit19a ? static_cast<TPFKwotowe*>(total->PIT36PIT37_ppSkladNaUbezpZdrowPIT19A)
                     : total->PIT36PIT37_ppSkladNaUbezpZdrowPIT16A;
        TPFKwotowe* other =
            c.pit19a ? static_cast<TPFKwotowe*>(total->PIT36PIT37_ppSkladNaUbezpZdrowPIT16A)
                     : total->PIT36PIT37_ppSkladNaUbezpZdrowPIT19A;
        EXPECT_EQ(own->NullableValue(), c.part);
        // Not every return known: the other declaration, missing, carries nothing.
        EXPECT_EQ(other->NullableValue(), std::nullopt);
        // The PIT-37's own parts are 0: the total is the declaration's part.
        EXPECT_EQ(total->NullableValue(), c.part);
        // The difference of 500 is the limit only where the part is larger: 900 gives 500, while
        // 300, 73,33 and 0 are refunded as they are.
        EXPECT_EQ(z.form->DodatkowyZwrotZTytuluUlgiNaDzieci->PIT36PIT37_PrzyslugKwRoznicy
                      ->NullableValue(),
                  std::min(Amount::fromUnits(500), *c.part));
    }
}

TEST(CarriedContributions, TheDeclarationsSumIsClampedAsAWhole) {
    Zestaw z(true, false);
    auto* pit16a = z.set->AddForm<TPIT16A>(kdPod);
    // January: 775,00 of 900,00 paid; February: 100,00 deducted of nothing paid.
    Type(pit16a->PIT16A_ZaplaconaKwotaSkladki[1], 900);
    // February alone comes to -100,00 and has to reduce January's surplus: 775 - 100 = 675.
    // Clamping each month separately would give 775.
    Type(pit16a->PIT16A_OdliczonaKwotaSkladki[2], 100);
    Calculate(z.set.get());
    auto* part = Skladki(z.form, kdPod)->PIT36PIT37_ppSkladNaUbezpZdrowPIT16A;
    EXPECT_EQ(part->NullableValue(), Zl(675));
    // Deductions above the share of the whole year carry nothing.
    Type(pit16a->PIT16A_OdliczonaKwotaSkladki[1], 5000);
    // Now the year comes to 775 - 5000 - 100, which is below zero. The part is a node of the form,
    // so the same pointer shows the new result after the recalculation.
    Calculate(z.set.get());
    EXPECT_EQ(part->NullableValue(), Zl(0));
}

TEST(CarriedContributions, NoDifferenceLeavesTheTotalEmpty) {
    Zestaw z(false);
    Type(z.pit28->PIT28_ppSkladkiZUS, 1000);
    Calculate(z.set.get());
    EXPECT_EQ(Skladki(z.form, kdPod)->PIT36PIT37_ppSkladNaUbezpSpoleczPIT28->NullableValue(),
              Zl(1000));
    // The part is still carried from the PIT-28, but without a difference the total stays empty
    // and the user is asked neither for amounts nor for a choice.
    EXPECT_EQ(Skladki(z.form, kdPod)->NullableValue(), std::nullopt);
    EXPECT_TRUE(MessagesStartingWith(z.form, u"Nie podano kwoty składek").empty());
    EXPECT_TRUE(MessagesStartingWith(z.form, u"Nie dokonano wyboru").empty());
}

TEST(CarriedContributions, MissingSourcesAreZeroOnlyWhenEveryReturnIsKnown) {
    Zestaw z(true, false);
    auto* total = Skladki(z.form, kdPod);
    EXPECT_EQ(total->PIT36PIT37_ppSkladNaUbezpSpoleczPIT28->NullableValue(), std::nullopt);
    pito::TPITO* annex = z.form->VimoO->AddPITO();
    Calculate(z.set.get());
    // Declaring that all returns are known turns the absence of a PIT-28 and a PIT-36L into a
    // definite 0. Before that an absent return may simply not have been entered, so its parts are
    // empty.
    annex->OdliczeniaOdPodatku->pp1UlgaNaDzieci->Pod->UstawMetode(
        pito::TMetodaUlgiNaDzieci::WszystkiePITZnane);
    Calculate(z.set.get());
    EXPECT_EQ(total->PIT36PIT37_ppSkladNaUbezpSpoleczPIT28->NullableValue(), Zl(0));
    EXPECT_EQ(total->PIT36PIT37_ppSkladNaUbezpZdrowPIT36L->NullableValue(), Zl(0));
}

TEST(CarriedContributions, AnsweredNoTheUserTypesThePartsAndIsAskedForThem) {
    Zestaw z;
    Type(z.pit28->PIT28_ppSkladkiZUS, 1000);
    Calculate(z.set.get());
    auto* total = Skladki(z.form, kdPod);
    EXPECT_EQ(total->PIT36PIT37_ppSkladNaUbezpSpoleczPIT28->NullableValue(), Zl(1000));

    total->PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow->Nie->SetValue(true);
    Calculate(z.set.get());
    // The computed values go: nothing typed, nothing to refund up to.
    EXPECT_EQ(total->PIT36PIT37_ppSkladNaUbezpSpoleczPIT28->NullableValue(), std::nullopt);
    EXPECT_EQ(total->NullableValue(), std::nullopt);
    const auto asked = MessagesStartingWith(total, u"Nie podano kwoty składek");
    ASSERT_EQ(asked.size(), 1u);
    // A single question stands for all the parts and is attached to the first of them, instead of
    // one message on each empty field.
    EXPECT_EQ(asked[0].node, total->PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37);
    EXPECT_EQ(asked[0].weight, errLow);

    // Any one typed part answers the question, even if it is not the field that carried the
    // message. The total then consists of that part alone, without the 1000 still shown on the
    // PIT-28.
    Type(total->PIT36PIT37_ppSkladNaUbezpZdrowPIT28, 120);
    Calculate(z.set.get());
    EXPECT_EQ(total->NullableValue(), Zl(120));
    EXPECT_TRUE(MessagesStartingWith(total, u"Nie podano kwoty składek").empty());
}

TEST(CarriedContributions, TheQuestionIsAskedWhenThereIsADifference) {
    Zestaw z;
    // Zestaw has already typed the difference of 500 and left this choice unanswered, so the
    // message is there without further input.
    auto* y = Skladki(z.form, kdPod)->PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow;
    const auto asked = MessagesStartingWith(y, u"Nie dokonano wyboru");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(Utf8(asked[0].text), Utf8(u"Nie dokonano wyboru w poz. " + y->NumerPola() + u"."));
    // The spouse's question is asked only of spouses.
    EXPECT_TRUE(MessagesStartingWith(Skladki(z.form, kdMal), u"Nie dokonano wyboru").empty());
    y->Tak->SetValue(true);
    Calculate(z.set.get());
    EXPECT_TRUE(MessagesStartingWith(y, u"Nie dokonano wyboru").empty());
}

} // namespace
} // namespace vimo
