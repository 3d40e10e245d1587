/*
 * Checks how the amounts that increase the tax base are first set against a business loss, with
 * only the rest becoming an increase. The rule is tested through the form, where a PIT/B produces
 * the loss and the answer "Tak" turns the computation on, and directly on splitPartG with plain
 * amounts. The last two tests cover the answer "Nie": given from the start it leaves the fields
 * empty with a message, given after a calculation it hands the computed amounts over to the user.
 */
#include "engine/forms/pitskala/PensionBusinessSections.h"
#include "engine/forms/pitskala/tests/DeductionsTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// The members are initialised in the order they are declared: g is taken from d and typed from g,
// so they must stay in this order.
struct PartG {
    Deductions d{false};
    TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* g = d.czescG();
    TPIT36_UtrataPrawDoOdliczen* typed = g->PIT36_UtrataPrawDoOdliczen;

    // A business loss of the person: costs above revenue on the domestic PIT/B amounts.
    void businessLoss(int64_t AZloty) {
        // Revenue is fixed at 1000 and costs exceed it by the loss wanted: for 10000 the costs are
        // 11000. Each call adds another PIT/B.
        TPITB* b = d.form->VimoB->GetVimoB(kdPod)->AddPITB();
        Type(b->PITB_DaneDotyczaceDzialalnosciGospodarczej1->PITB_PrzychDG->PITB_ppKrajPrzychDG,
             1000);
        Type(b->PITB_DaneDotyczaceDzialalnosciGospodarczej1->PITB_KosztyDG->PITB_ppKrajKosztyDG,
             1000 + AZloty);
    }
};

TEST(PartG, BusinessAmountsReduceTheLossFirst) {
    struct Case {
        const char* name;
        // An empty value means the field is not typed at all, which is different from typing zero.
        std::optional<int> loss, pp1, pp3;
        std::optional<Amount> reduction, lossAfter, increase;
    };
    // In the second case 2000 + 2500 = 4500 meets a loss of 3000: the reduction is 3000, no loss
    // remains, and 4500 - 3000 = 1500 increases the base. A loss used up is expected as an empty
    // field, while an increase fully absorbed by the loss is expected as zero.
    const Case cases[] = {
        {"loss above the amounts", 10000, 4000, {}, Zl(4000), Zl(6000), Zl(0)},
        {"amounts above the loss", 3000, 2000, 2500, Zl(3000), std::nullopt, Zl(1500)},
        {"no loss", {}, {}, 700, std::nullopt, std::nullopt, Zl(700)},
        {"nothing typed", 3000, {}, {}, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PartG t;
        if (c.loss)
            t.businessLoss(*c.loss);
        if (c.pp1)
            Type(t.typed->PIT36_pp1UtrataPrawDoOdliczen, *c.pp1);
        if (c.pp3)
            Type(t.typed->PIT36_pp3UtrataPrawDoOdliczen, *c.pp3);
        t.typed->PIT36_UtrataPrawDoOdliczen_DodatkDzialan->Tak->SetValue(true);
        t.d.calculate();
        // Confirms that the PIT/B really gave the loss before part G is judged, so a failure there
        // is not mistaken for a wrong split.
        if (c.loss) {
            ASSERT_EQ(t.d.form->DochodyDG->DochodyOsoby(kdPod)->PIT36_StrataDG->NullableValue(),
                      Zl(*c.loss));
        }
        EXPECT_EQ(t.g->PIT36_KwotyWplywNaZmniejszenieStratyDG->NullableValue(), c.reduction);
        EXPECT_EQ(t.g->PIT36_StrataDGPoZmniejszeniach->NullableValue(), c.lossAfter);
        EXPECT_EQ(t.g->PIT36_KwotyWplywNaZwiekszeniePodstOpod->NullableValue(), c.increase);
    }
}

TEST(PartG, SplitOfTheAmountsAgainstALoss) {
    using pitskala::zl;
    struct Case {
        const char* name;
        pitskala::KwotaOpt amounts;
        pitskala::Kwota loss;
        pitskala::KwotaOpt increase, reduction, lossAfter;
    };
    // Here the amounts are already one sum and a loss of 0 stands for no loss. For 900 against 800
    // the loss takes 800 and 100 is left as the increase. Without amounts all three results are
    // empty, even though there is a loss.
    const Case cases[] = {
        {"amounts equal to the loss", zl(800), zl(800), zl(0), zl(800), std::nullopt},
        {"amounts below the loss", zl(300), zl(800), zl(0), zl(300), zl(500)},
        {"amounts above the loss", zl(900), zl(800), zl(100), zl(800), std::nullopt},
        {"no loss", zl(900), 0, zl(900), std::nullopt, std::nullopt},
        {"no amounts", std::nullopt, zl(800), std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const pitskala::CzescG g = pitskala::splitPartG(c.amounts, c.loss);
        EXPECT_EQ(g.zwiekszenie, c.increase);
        EXPECT_EQ(g.zmniejszenie, c.reduction);
        EXPECT_EQ(g.strataPo, c.lossAfter);
    }
}

TEST(PartG, AnswerNieLeavesTheFieldsToTheUser) {
    PartG t;
    t.businessLoss(10000);
    Type(t.typed->PIT36_pp1UtrataPrawDoOdliczen, 4000);
    t.typed->PIT36_UtrataPrawDoOdliczen_DodatkDzialan->Nie->SetValue(true);
    // With "Tak" the same entries would give a reduction of 4000 and a remaining loss of 6000.
    t.d.calculate();
    EXPECT_EQ(t.g->PIT36_KwotyWplywNaZmniejszenieStratyDG->NullableValue(), std::nullopt);
    EXPECT_EQ(t.g->PIT36_StrataDGPoZmniejszeniach->NullableValue(), std::nullopt);
    EXPECT_EQ(t.g->PIT36_KwotyWplywNaZwiekszeniePodstOpod->NullableValue(), std::nullopt);
    const auto msgs = MessagesOn(t.g->PIT36_KwotyWplywNaZwiekszeniePodstOpod);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].weight, errLow);
    EXPECT_EQ(Utf8(msgs[0].text),
              Utf8(u"W poz. " + t.typed->PIT36_UtrataPrawDoOdliczen_DodatkDzialan->NumerPola() +
                   u" wybrano \"Nie\" - w takim przypadku należy samodzielnie obliczyć kwoty w "
                   u"polach podatnika w części G."));
}

// Leaving "Tak" turns the program's results into the user's own amounts; the parts of the
// base increase, which have no position, are the form variables of a PIT-36.
TEST(PartG, AnswerOtherThanTakMakesTheResultsTyped) {
    PartG t;
    t.businessLoss(10000);
    Type(t.typed->PIT36_pp1UtrataPrawDoOdliczen, 4000);
    t.typed->PIT36_UtrataPrawDoOdliczen_DodatkDzialan->Tak->SetValue(true);
    t.d.calculate();
    // The same three fields are looked at before and after the answer changes, so the flag is seen
    // to switch and not just to be off.
    TPoleFormularza* results[] = {t.g->PIT36_KwotyWplywNaZwiekszeniePodstOpod,
                                  t.g->PIT36_KwotyWplywNaZmniejszenieStratyDG,
                                  t.g->PIT36_StrataDGPoZmniejszeniach};
    for (TPoleFormularza* f : results)
        EXPECT_TRUE(f->IsResultField()) << Utf8(f->Caption());
    t.typed->PIT36_UtrataPrawDoOdliczen_DodatkDzialan->Nie->SetValue(true);
    t.d.calculate();
    for (TPoleFormularza* f : results)
        EXPECT_FALSE(f->IsResultField()) << Utf8(f->Caption());
    // What the program computed stays for the user to change.
    EXPECT_EQ(t.g->PIT36_KwotyWplywNaZmniejszenieStratyDG->NullableValue(), Zl(4000));

    auto* increase = t.g->PIT36_KwotyWplywNaZwiekszeniePodstOpod;
    EXPECT_TRUE(increase->PIT36_ppKwotyWplywNaZwiekszeniePodstOpodDG->ZmiennaFormularza());
    EXPECT_TRUE(increase->PIT36_ppKwotyWplywNaZwiekszeniePodstOpodDSPR->ZmiennaFormularza());
    EXPECT_FALSE(t.g->PIT36_KwotyWplywNaZmniejszenieStratyDG->ZmiennaFormularza());
    EXPECT_FALSE(t.g->PIT36_StrataDSPRPoZmniejszeniach->ZmiennaFormularza());
}

} // namespace
} // namespace vimo
