/*
 * Checks how amounts from the PIT/B, PIT/Z, PIT/ZG and PIT/DS annexes reach the income sections of
 * a PIT-36, and which messages appear when an annex is missing or disagrees with the return. Each
 * test types entries into a return of the taxpayer and calculates the set before it reads computed
 * fields or messages. Several tests then change the same return and calculate again, so their
 * later steps depend on what the earlier ones left. Messages are found by the start of their text,
 * then checked for number and often for weight and the field they stand on.
 */
#include "engine/forms/pitskala/AdditionalInfo.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PensionBusinessSections.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// The members are initialised in the order they are declared: the form comes from the set, and the
// two sections come from the form.
struct Business {
    TestSet set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    TPIT36_DG* dg = form->DochodyDG->GetDochody(kdPod);
    TDodatkoweInformacjePodatnika* info = form->DodatkoweInformacje->GetDodatkoweInformacje(kdPod);
};

// The PIT/Z income is 3000 - 0 = 3000 and the foreign balance of the PIT/B is 1000 - 400 = 600,
// which leaves 2400. The exempt income is kept apart as 700 - 0 = 700.
TEST(BusinessAnnexAmounts, ExemptionTakesThePitzIncomeLessTheForeignBalance) {
    Business b;
    TPITB* pitb = b.form->VimoB->GetVimoB(kdPod)->AddPITB();
    ASSERT_NE(pitb, nullptr);
    TPITZ* pitz = b.form->VimoZ->GetVimoZ(kdPod)->AddPITZ();
    ASSERT_NE(pitz, nullptr);
    Type(pitb->PITB_DaneDotyczaceDzialalnosciGospodarczej1->PITB_PrzychDG->PITB_ppKrajPrzychDG,
         9000);
    // The foreign amounts are typed on the PIT/B, while the income they are taken from is typed on
    // the PIT/Z.
    Type(pitb->PITB_DaneDotyczaceDzialalnosciGospodarczej1->PITB_PrzychDG->PITB_ppZagrPrzychDG,
         1000);
    Type(pitb->PITB_DaneDotyczaceDzialalnosciGospodarczej1->PITB_KosztyDG->PITB_ppZagrKosztyDG,
         400);
    Type(pitz->PITZ_PrzychodyNiezwolnione, 3000);
    Type(pitz->PITZ_KosztyNiezwolnione, 0);
    // The domestic revenue of the annex differs from the PIT/B's: the user keeps it.
    Type(pitz->PITZ_ppKrajWszystkiePrzychody, 8000);
    pitz->PITZ_ppKrajWszystkiePrzychody->SetCalcLockByUser(true);
    Type(pitz->PITZ_PrzychodyZwolnione, 700);
    Type(pitz->PITZ_KosztyZwolnione, 0);
    b.info->PIT36_InfDodat_RokZwolnienieArt44Ust7a->SetValue(true);
    Calculate(b.set.get());
    EXPECT_EQ(b.dg->PIT36_PrzychDG->PIT36_DochodPITZArt44Ust7A->NullableValue(), Zl(2400));
    // The result is a gain, so the matching loss field must stay empty, not hold zero.
    EXPECT_EQ(b.dg->PIT36_KosztyDG->PIT36_StrataPITZArt44Ust7A->NullableValue(), std::nullopt);
    // with the exemption the domestic revenue comes from PIT/Z, not PIT/B
    EXPECT_EQ(b.dg->PIT36_PrzychDG->PIT36_pp1PrzychDG->NullableValue(), Zl(8000));
    EXPECT_EQ(b.dg->PIT36_DochodDG->NullableValue(), Zl(2400));
    EXPECT_EQ(b.dg->PIT36_DochodDGZwol->NullableValue(), Zl(700));
}

// The box is ticked but no PIT/Z is attached. The first calculation shows that nothing is filled
// in; the second, after 100 is typed by hand, shows that the typed amount is reported.
TEST(BusinessAnnexAmounts, ExemptionWithoutPitzLeavesTheDomesticAmountsEmpty) {
    Business b;
    b.info->PIT36_InfDodat_RokZwolnienieArt44Ust7a->SetValue(true);
    Calculate(b.set.get());
    EXPECT_EQ(b.dg->PIT36_PrzychDG->PIT36_pp1PrzychDG->NullableValue(), std::nullopt);
    EXPECT_EQ(b.dg->PIT36_DochodDGZwol->NullableValue(), std::nullopt);

    Type(b.dg->PIT36_PrzychDG->PIT36_pp1PrzychDG, 100);
    Calculate(b.set.get());
    const auto msgs = MessagesStartingWith(b.form, u"Nie załączono załącznika PIT/Z podatnika.");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].node, b.dg->PIT36_PrzychDG->PIT36_pp1PrzychDG);
    EXPECT_EQ(msgs[0].weight, errHigh);
    // the box without a PIT/Z is reported on the box as well
    EXPECT_EQ(MessagesStartingWith(b.form, u"Zaznaczono kwadrat w poz. ").size(), 1u);
}

// The return takes its foreign revenue from the PIT/ZG, so 1000 there against 900 on the PIT/B
// must be reported. Raising the PIT/B to 1000 makes the two agree and the message must go.
TEST(BusinessAnnexAmounts, ForeignBusinessTotalsMustAgreeWithPitb) {
    Business b;
    b.set->SetCheckAllErrors(true);
    TPITB* pitb = b.form->VimoB->GetVimoB(kdPod)->AddPITB();
    TPITZG* zg = b.form->VimoZG->GetVimoZG(kdPod)->AddPITZG();
    ASSERT_NE(pitb, nullptr);
    ASSERT_NE(zg, nullptr);
    // The annex takes its revenue from PIT/B; locked by the user it keeps its own.
    Type(zg->PIT36->DG->PITZG_BDochodDG->PITZG_ppBPrzychDG, 1000);
    zg->PIT36->DG->PITZG_BDochodDG->PITZG_ppBPrzychDG->SetCalcLockByUser(true);
    Type(pitb->PITB_DaneDotyczaceDzialalnosciGospodarczej1->PITB_PrzychDG->PITB_ppZagrPrzychDG,
         900);
    Calculate(b.set.get());
    // Shows which annex the field follows: 1000 is the amount of the PIT/ZG, not the 900 of the
    // PIT/B.
    EXPECT_EQ(b.dg->PIT36_PrzychDG->PIT36_pp3PrzychDG->NullableValue(), Zl(1000));
    const auto msgs = MessagesStartingWith(b.form, u"Sumy przychodów uzyskanych z zagranicy");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].weight, errHigh);
    EXPECT_EQ(msgs[0].node, b.dg->PIT36_PrzychDG->PIT36_pp3PrzychDG);
    // the costs are absent on both: they agree
    EXPECT_TRUE(MessagesStartingWith(b.form, u"Sumy kosztów uzyskania").empty());

    Type(pitb->PITB_DaneDotyczaceDzialalnosciGospodarczej1->PITB_PrzychDG->PITB_ppZagrPrzychDG,
         1000);
    Calculate(b.set.get());
    EXPECT_TRUE(MessagesStartingWith(b.form, u"Sumy przychodów uzyskanych z zagranicy").empty());
}

// Revenue and costs are typed directly on the return; the message must stand on the costs field.
TEST(BusinessAnnexAmounts, AgricultureCostsWithoutBooksAreReported) {
    Business b;
    auto* dspr = b.form->DochodyDSPR->GetDochody(kdPod);
    Type(dspr->PIT36_PrzychDSPR->PIT36_pp1PrzychDSPR, 5000);
    Type(dspr->PIT36_KosztyDSPR, 100);
    Calculate(b.set.get());
    const auto msgs = MessagesStartingWith(b.form, u"Podatnicy nieprowadzący ksiąg");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].weight, errMid);
    EXPECT_EQ(msgs[0].node, dspr->PIT36_KosztyDSPR);
}

TEST(BusinessAnnexAmounts, TypedAgricultureAmountsThatDifferFromPitdsSayWhatWillBeCarried) {
    struct Case {
        const char* name;
        bool revenue;
        bool annex;
        std::u16string_view expected; // "%s" for the position of the field
    };
    // The four cases cross revenue or costs with the annex attached or not. The wording changes
    // with both: without a PIT/DS the user is told to attach one, with it to fill in the right
    // position.
    const Case cases[] = {
        {"revenue without PIT/DS", true, false,
         u"Nie załączono załącznika(-ów) PIT/DS podatnika. Do poz. %s zostanie przeniesiona "
         u"kwota z załącznika PIT/DS podatnika - proszę załączyć PIT/DS podatnika i wypełnić na "
         u"nim odpowiednie pozycje."},
        {"revenue with PIT/DS", true, true,
         u"Do poz. %s zostanie przeniesiona kwota przychodu z załącznika(-ów) PIT/DS podatnika. "
         u"Proszę wypełnić odpowiednie pozycje w załączniku(-ach) PIT/DS podatnika."},
        {"costs without PIT/DS", false, false,
         u"Nie załączono załącznika(-ów) PIT/DS podatnika. Do poz. %s zostanie przeniesiona "
         u"kwota z załącznika PIT/DS podatnika - proszę załączyć PIT/DS podatnika i wypełnić na "
         u"nim odpowiednie pozycje."},
        {"costs with PIT/DS", false, true,
         u"Do poz. %s zostanie przeniesiona kwota kosztów uzyskania przychodu z "
         u"załącznika(-ów) PIT/DS podatnika. Proszę wpisać kwotę kosztów uzyskania przychodu w "
         u"załączniku(-ach) PIT/DS podatnika."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Business b;
        auto* dspr = b.form->DochodyDSPR->GetDochody(kdPod);
        if (c.annex) {
            ASSERT_NE(b.form->VimoDS->GetVimoDS(kdPod)->AddPITDS(), nullptr);
        }
        // Both arms are cast to the common base so that the conditional expression has a single
        // type.
        TPFKwotowe* field =
            c.revenue ? static_cast<TPFKwotowe*>(dspr->PIT36_PrzychDSPR->PIT36_pp3PrzychDSPR)
                      : static_cast<TPFKwotowe*>(dspr->PIT36_KosztyDSPR);
        Type(field, 700);
        Calculate(b.set.get());
        std::u16string expected(c.expected);
        // The position is read from the field, so the expected text follows the form's numbering.
        // Each expected text must contain "%s": if it were not found, replace would throw.
        expected.replace(expected.find(u"%s"), 2, field->NumerPola());
        const auto msgs = MessagesStartingWith(b.form, expected);
        ASSERT_EQ(msgs.size(), 1u);
        EXPECT_EQ(msgs[0].text, expected);
        EXPECT_EQ(msgs[0].node, field);
        EXPECT_EQ(msgs[0].weight, errHigh);
        // nothing generic beside the message of the annex
        EXPECT_TRUE(MessagesStartingWith(field, u"W poz. ").empty());
    }
}

TEST(BusinessAnnexAmounts, RentalAdvanceAgainstTheBusinessAdvance) {
    // The message about revenue without an advance appears only when all messages are asked for,
    // while the one comparing the two advances must appear in both modes.
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "all messages" : "usual messages");
        Business b;
        b.set->SetCheckAllErrors(all);
        auto* najem = b.form->DochodyNajem->GetDochody(kdPod);
        Type(najem->PIT36_PrzychNajem->PIT36_ppPrzychNajem, 12000);
        Calculate(b.set.get());
        EXPECT_EQ(
            MessagesStartingWith(b.form, u"Podano przychód, a nie podano kwoty należnej").size(),
            all ? 1u : 0u);

        // Filling in the rental advance as well as the business one sets up the second message,
        // which is expected on the rental field.
        Type(najem->PIT36_ZalNajem, 1000);
        Type(b.dg->PIT36_ZalDG->PIT36_pp1ZalDG, 500);
        Calculate(b.set.get());
        const auto msgs = MessagesStartingWith(b.form, u"Kwotę zaliczek z dział. gosp.");
        ASSERT_EQ(msgs.size(), 1u);
        EXPECT_EQ(msgs[0].weight, errMid);
        EXPECT_EQ(msgs[0].node, najem->PIT36_ZalNajem);
    }
}

// The three stages build on one return, and nothing typed or ticked is taken back between them.
TEST(BusinessAnnexAmounts, AdditionalInformationBoxes) {
    Business b;
    b.set->SetCheckAllErrors(true);
    auto* inne = b.form->DochodyInneZrodla->GetDochody(kdPod)->PIT36PIT37_PrzychInneZrodla;
    Type(inne->PIT36_ppE3PrzychInneZrodla, 20000);
    Calculate(b.set.get());
    EXPECT_EQ(MessagesStartingWith(b.form, u"Nie zaznaczono kwadratu w poz. ").size(), 1u);

    // Ticking the box answers the first message, but the pension amount of 100 typed with it makes
    // the tick needless, so the opposite message is expected.
    b.info->PIT36_InfDodat_PrzychWylacznieZEmerZagr->SetValue(true);
    Type(b.form->DochodyEmerytura->GetDochody(kdPod)->PIT36PIT37_PrzychEmer, 100);
    Calculate(b.set.get());
    EXPECT_EQ(MessagesStartingWith(b.form, u"Niepotrzebnie zaznaczono kwadrat w poz. ").size(), 1u);

    // Ticking both exemption boxes together must give exactly one message about the pair. The year
    // is filled in as well, and the missing box message from the first stage must not return.
    b.info->PIT36_InfDodat_RokZwolnienieArt44Ust7a->SetValue(true);
    b.info->PIT36_InfDodat_5LatZwolnienieArt44Ust7a->SetValue(true);
    b.info->PIT36_RokZwolnieniaArt44Ust7a->SetValue(2012);
    Calculate(b.set.get());
    EXPECT_EQ(MessagesStartingWith(b.form, u"Zaznaczono kwadraty w poz. ").size(), 1u);
    EXPECT_TRUE(MessagesStartingWith(b.form, u"Nie zaznaczono kwadratu w poz. ").empty());
}

} // namespace
} // namespace vimo
