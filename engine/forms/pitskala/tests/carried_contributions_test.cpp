// The contributions that cap the extra child-relief refund, carried per person from the other
// returns of the set.

#include "engine/forms/pit28/PIT28.h"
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
    TestSet set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    TPIT28* pit28 = nullptr;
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
    const Case cases[] = {
        {"shown less deducted", 1000, 400, Zl(600)},
        {"deducted above shown", 900, 1000, Zl(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zestaw z;
        Type(z.pit28->PIT28_ppSkladkiZUS, c.shown);
        Type(z.pit28->PIT28_SkladkiZUS, c.deducted);
        z.pit28->PIT28_SkladkiZUS->SetCalcLockByUser(true);
        Type(z.pit28->PIT28_ppSkladkaZdrowotna, 300);
        Type(z.pit28->PIT28_SkladkaZdrowotna, 100);
        z.pit28->PIT28_SkladkaZdrowotna->SetCalcLockByUser(true);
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
        EXPECT_EQ(total->NullableValue(), *c.part + Amount::fromUnits(250));
        // The entitled difference is capped at the contributions.
        EXPECT_EQ(z.form->DodatkowyZwrotZTytuluUlgiNaDzieci->PIT36PIT37_PrzyslugKwRoznicy
                      ->NullableValue(),
                  std::min(Amount::fromUnits(500), *c.part + Amount::fromUnits(250)));
    }
}

TEST(CarriedContributions, NoDifferenceLeavesTheTotalEmpty) {
    Zestaw z(false);
    Type(z.pit28->PIT28_ppSkladkiZUS, 1000);
    Calculate(z.set.get());
    EXPECT_EQ(Skladki(z.form, kdPod)->PIT36PIT37_ppSkladNaUbezpSpoleczPIT28->NullableValue(),
              Zl(1000));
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
    EXPECT_EQ(asked[0].node, total->PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37);
    EXPECT_EQ(asked[0].weight, errLow);

    Type(total->PIT36PIT37_ppSkladNaUbezpZdrowPIT28, 120);
    Calculate(z.set.get());
    EXPECT_EQ(total->NullableValue(), Zl(120));
    EXPECT_TRUE(MessagesStartingWith(total, u"Nie podano kwoty składek").empty());
}

TEST(CarriedContributions, TheQuestionIsAskedWhenThereIsADifference) {
    Zestaw z;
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
