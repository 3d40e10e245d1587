/*
 * Checks the PIT/ZG annex through whole calculations: a test builds a return with its annexes,
 * types amounts, runs the calculation and reads back values and messages. Most cases use Fixture,
 * a PIT-36 inside a set; those that need another kind of return use TZeznanieZG as a root of its
 * own. The cases go from the amounts taken from PIT/B, through the incomes, totals and checks of
 * the parts, to the question that the scale return asks about foreign income. Values and messages
 * are current only after a run, so typing has to be followed by one before anything is expected.
 */
#include "engine/core/MessageCatalog.h"
#include "engine/core/NodeMessages.h"
#include "engine/core/PITGlobalSettings.h"
#include "engine/core/tests/test_tree.h"
#include "engine/forms/pitb/PITB.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/TaxComputation.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/pitskala/tests/TaxTestHelpers.h"
#include "engine/forms/pitzg/PITZG.h"
#include "engine/forms/pitzg/PitzgMainReturn.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// A return of a chosen kind holding one PIT/ZG list and one PIT/B list: the scale return keeps
// its annex lists disabled while it is a PIT-37, so the annex's own PIT-37 rules are seen here.
class TZeznanieZG : public TFormularzKogoData, public pitzg::TPITZGZeznanieGlowne {
    VIMO_CLASS_NAME(TZeznanieZG)
    TZeznanieZG(TFormNode* AParent, pitzg::TPITZGRodzajZeznania ARodzaj)
        : TFormularzKogoData(AParent, nullptr, true, u"Zeznanie", kdPod), FRodzaj(ARodzaj) {
        // As a root it has no set above it to supply tax settings, so it brings its own.
        if (!AParent)
            ReplaceGlobalSettings(std::make_unique<TPITGlobalSettings>());
    }
    void InitializeChilds() override {
        TFormularzKogoData::InitializeChilds();
        // Both lists are created for the return's own person, kdPod, so the annex and the PIT/B it
        // reads belong to the same person.
        ZG = CreateChild<TVimoZG>(true, std::u16string(u"PIT/ZG"), true, KogoDane());
        B = CreateChild<TVimoB>(true, std::u16string(u"PIT/B"), true, KogoDane());
    }
    pitzg::TPITZGRodzajZeznania PITZGRodzajZeznania() override { return FRodzaj; }
    // The person asked for is ignored, because this return holds a single PIT/B list.
    TVimoB* PITZGListaPITB(TKogoDane) override { return B; }
    TVimoZG* ZG = nullptr;
    TVimoB* B = nullptr;

private:
    pitzg::TPITZGRodzajZeznania FRodzaj;
};

// A PIT-36 with PIT/ZG and PIT/B annexes of both spouses (joint settlement).
struct Fixture {
    // Must stay declared before form: members are initialised in this order, and form is created
    // from the set.
    TestSet set;
    TPITSkala* form;

    // Ends with a run, so a test starts from a form that has already been calculated. AWspolnie
    // builds the set for both spouses and switches the form to joint settlement, which the tests
    // with a kdMal annex need.
    explicit Fixture(bool AWspolnie = false)
        : set(NewSet(AWspolnie ? Rodzaj::Razem : Rodzaj::Podatnika)), form(set.AddPITSkala(kdPod)) {
        if (AWspolnie)
            SetWspolnie(form);
        Run();
    }
    // Adds an annex to the list of the given person. An empty APanstwo leaves the country
    // untouched, so the annex has none.
    TPITZG* ZG(TKogoDane AKogo = kdPod, const std::u16string& APanstwo = {}) {
        TPITZG* zg = form->VimoZG->VimoZGOsoby(AKogo)->AddPITZG();
        EXPECT_NE(zg, nullptr);
        // EXPECT_NE lets the test go on after a failure, so the pointer is tested again before
        // use.
        if (zg && !APanstwo.empty())
            zg->Panstwo->SetValue(APanstwo);
        return zg;
    }
    TPITB* B(TKogoDane AKogo = kdPod) {
        TPITB* b = form->VimoB->VimoBOsoby(AKogo)->AddPITB();
        EXPECT_NE(b, nullptr);
        return b;
    }
    void Run() { Calculate(set.get()); }
    // The switch stays on in the set, so later plain runs of the same fixture also give the
    // additional messages.
    void RunAll() {
        set->SetCheckAllErrors(true);
        Run();
    }
};

// A PIT/B business row abroad.
void Zagranica(TPITB_DaneDotyczaceDzialalnosciGospodarczej* ARow, const std::u16string& AKraj,
               int64_t APrzychod, int64_t AKoszty) {
    // An empty AKraj leaves the field unset, which gives a row with amounts but no country.
    if (!AKraj.empty())
        ARow->PITB_PrzychDG->PITB_ppZagrKraj->SetValue(AKraj);
    Type(ARow->PITB_PrzychDG->PITB_ppZagrPrzychDG, APrzychod);
    Type(ARow->PITB_KosztyDG->PITB_ppZagrKosztyDG, AKoszty);
}

TPITZG_BDochodDG* DG(TPITZG* AZg) {
    return AZg->PIT36->DG->PITZG_BDochodDG;
}

// Builds the expected text from the message catalogue, so a test checks the number of the message
// and its arguments without repeating the wording.
std::u16string Tekst(int ANumer, const TFormatArgs& AArgs) {
    return FormatText(UserMsgObliczen(ANumer).Def, std::span<const TFormatArg>(AArgs));
}

// ---- the amounts taken from PIT/B ----

TEST(PITZG, BusinessAmountsComeFromThePitbRowsOfTheAnnexCountry) {
    // The row says "Niemcy" and the annex "niemcy", so the match must ignore case. The income
    // follows from the amounts taken over: 1000 - 400 = 600.
    Fixture f;
    TPITB* b = f.B();
    Zagranica(b->PITB_DaneDotyczaceDzialalnosciGospodarczej1, u"Niemcy", 1000, 400);
    TPITZG* zg = f.ZG(kdPod, u"niemcy");
    f.Run();
    EXPECT_EQ(DG(zg)->PITZG_ppBPrzychDG->NullableValue(), Zl(1000));
    EXPECT_EQ(DG(zg)->PITZG_ppBKosztyDG->NullableValue(), Zl(400));
    EXPECT_TRUE(DG(zg)->PITZG_ppBPrzychDG->IsResultField());
    EXPECT_EQ(DG(zg)->NullableValue(), Zl(600));
    EXPECT_EQ(DG(zg)->PITZG_ppBPrzychDGObliczenie->NullableValue(), Zl(1000));

    // Another country takes nothing, and says nothing: the annex agrees with PIT/B.
    zg->Panstwo->SetValue(u"Czechy");
    f.RunAll();
    EXPECT_EQ(DG(zg)->PITZG_ppBPrzychDG->NullableValue(), std::nullopt);
    EXPECT_EQ(DG(zg)->PITZG_ppBKosztyDG->NullableValue(), std::nullopt);
    // The run before had all messages switched on, so finding none means that an empty position
    // agrees with an empty sum for Czechy.
    EXPECT_TRUE(MessagesStartingWith(zg, u"Do poz.").empty());
    EXPECT_TRUE(MessagesStartingWith(zg, u"Nie załączono").empty());
}

// With a single filled row that names a country abroad, DoCalculate resets the typed 500 and puts
// 1000 in its place.
TEST(PITZG, TypedRevenueIsReplacedWhenOneRowAbroadNamesIt) {
    Fixture f;
    TPITB* b = f.B();
    Zagranica(b->PITB_DaneDotyczaceDzialalnosciGospodarczej1, u"Niemcy", 1000, 400);
    TPITZG* zg = f.ZG(kdPod, u"Niemcy");
    f.Run();
    TPFKwotowe* przychod = DG(zg)->PITZG_ppBPrzychDG;
    Type(przychod, 500);
    f.Run();
    EXPECT_EQ(przychod->NullableValue(), Zl(1000));

    // Locked by the user it stays; the core reports the difference.
    TypeOver(f.set.get(), przychod, 500);
    EXPECT_EQ(przychod->NullableValue(), Zl(500));
    // This message comes by way of ValueNotEqualMessage, since the annex's CheckErrors stays
    // silent for a single row abroad.
    EXPECT_FALSE(Messages(przychod).empty());
}

// Two filled rows rule out the replacement, so the typed 700 stays although the Niemcy row gives
// 1000, and CheckErrors reports the plain difference.
TEST(PITZG, TypedRevenueAgainstSeveralRowsIsExplained) {
    Fixture f;
    TPITB* b = f.B();
    Zagranica(b->PITB_DaneDotyczaceDzialalnosciGospodarczej1, u"Niemcy", 1000, 400);
    Zagranica(b->PITB_DaneDotyczaceDzialalnosciGospodarczej2, u"Czechy", 300, 100);
    TPITZG* zg = f.ZG(kdPod, u"Niemcy");
    f.Run();
    TPFKwotowe* przychod = DG(zg)->PITZG_ppBPrzychDG;
    Type(przychod, 700);
    f.Run();
    EXPECT_EQ(przychod->NullableValue(), Zl(700));
    const auto msgs = MessagesStartingWith(zg, u"Do poz.");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].node, przychod);
    EXPECT_EQ(msgs[0].weight, errHigh);
    // The person appears twice because the message takes the suffix as its second and third
    // argument.
    EXPECT_EQ(msgs[0].text, Tekst(852, {przychod->NumerPola(), u" podatnika", u" podatnika"}));
}

// The joint fixture gives the spouse a PIT/ZG but no PIT/B. The computed costs are therefore
// empty, the typed 200 differs from them, and the case of a missing PIT/B is the first to apply.
TEST(PITZG, TypedCostsWithoutPitbOfTheSpouseAskForIt) {
    Fixture f(true);
    TPITZG* zg = f.ZG(kdMal, u"Niemcy");
    f.Run();
    TPFKwotowe* koszty = DG(zg)->PITZG_ppBKosztyDG;
    Type(koszty, 200);
    f.Run();
    const auto msgs = MessagesStartingWith(zg, u"Nie załączono załącznika(-ów) PIT/B");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].node, koszty);
    EXPECT_EQ(msgs[0].weight, errHigh);
    EXPECT_EQ(msgs[0].text,
              Tekst(853, {u" małżonka", koszty->NumerPola(), u" małżonka", u" małżonka"}));
}

// A mirror copy of the set keeps 12a and 12b as they were copied into it, even against PIT/B,
// and explains nothing.
TEST(PITZG, MirrorSetKeepsTheCopiedBusinessAmounts) {
    Fixture f;
    TPITB* b = f.B();
    Zagranica(b->PITB_DaneDotyczaceDzialalnosciGospodarczej1, u"Niemcy", 1000, 400);
    // The second row is for the same country, so the sum is 1000 + 100 = 1100. It also makes two
    // filled rows, which keeps the typed 700 from being replaced once the set is real again.
    Zagranica(b->PITB_DaneDotyczaceDzialalnosciGospodarczej2, u"Niemcy", 100, 0);
    TPITZG* zg = f.ZG(kdPod, u"Niemcy");
    f.Run();
    TPFKwotowe* przychod = DG(zg)->PITZG_ppBPrzychDG;
    TPFKwotowe* koszty = DG(zg)->PITZG_ppBKosztyDG;
    ASSERT_EQ(przychod->NullableValue(), Zl(1100));
    f.set->Mirror = true;
    Type(przychod, 700);
    Type(koszty, 300);
    // Cleared by hand so that the test can see whether the calculation sets it again; in a mirror
    // copy DoCalculate returns before that step.
    przychod->SetIsResultField(false);
    f.RunAll();
    EXPECT_EQ(przychod->NullableValue(), Zl(700));
    EXPECT_EQ(koszty->NullableValue(), Zl(300));
    EXPECT_FALSE(przychod->IsResultField());
    // The income is still computed in a mirror copy, from the copied amounts: 700 - 300 = 400.
    EXPECT_EQ(DG(zg)->NullableValue(), Zl(400));
    EXPECT_TRUE(Messages(przychod).empty());
    EXPECT_TRUE(Messages(koszty).empty());

    // Back in the real set, the rows of PIT/B decide again.
    f.set->Mirror = false;
    Type(przychod, 700);
    f.RunAll();
    // Now 700 is compared with 1100 from PIT/B, and the difference is reported once.
    EXPECT_EQ(MessagesStartingWith(przychod, u"Do poz.").size(), 1u);
    EXPECT_TRUE(przychod->IsResultField());
}

// In both cases the row does not match Niemcy, so the computed amount is empty while the sum of
// all rows is 1000. The typed 1000 equals that sum, which selects the message about the missing
// country instead of the general one.
TEST(PITZG, RowWithoutCountryOrInPolandNamesNoCountryAbroad) {
    struct Case {
        const char* name;
        std::u16string kraj;
    };
    // "POLSKA" in capitals also shows that Poland is recognised regardless of case.
    for (const Case& c : {Case{"no country", u""}, Case{"Poland", u"POLSKA"}}) {
        SCOPED_TRACE(c.name);
        Fixture f;
        TPITB* b = f.B();
        Zagranica(b->PITB_DaneDotyczaceDzialalnosciGospodarczej1, c.kraj, 1000, 400);
        TPITZG* zg = f.ZG(kdPod, u"Niemcy");
        f.Run();
        TPFKwotowe* przychod = DG(zg)->PITZG_ppBPrzychDG;
        // Typed as the row's revenue: the country is missing on PIT/B, and the typed value
        // stays, since the row names no country abroad.
        Type(przychod, 1000);
        f.Run();
        EXPECT_EQ(przychod->NullableValue(), Zl(1000));
        const auto msgs = MessagesStartingWith(zg, u"Nie podano nazwy państwa");
        ASSERT_EQ(msgs.size(), 1u);
        EXPECT_EQ(msgs[0].text, Tekst(856, {przychod->NumerPola()}));
    }
}

// Neither the row nor the annex has a country, and two empty countries match, so the revenue of
// 1000 is taken over. Costs are computed for PIT-36 alone, so here they are emptied although the
// row holds 400.
TEST(PITZG, OnPit37RevenueIsComputedAndCostsEmptied) {
    auto form = NewRoot<TZeznanieZG>(pitzg::TPITZGRodzajZeznania::PIT37);
    TPITB* b = form->B->AddPITB();
    Zagranica(b->PITB_DaneDotyczaceDzialalnosciGospodarczej1, u"", 1000, 400);
    TPITZG* zg = form->ZG->AddPITZG();
    // This return is its own root and has no set to calculate, so the tree is drained directly.
    test::Drain(*form);
    EXPECT_EQ(DG(zg)->PITZG_ppBPrzychDG->NullableValue(), Zl(1000));
    EXPECT_TRUE(DG(zg)->PITZG_ppBPrzychDG->IsResultField());
    EXPECT_EQ(DG(zg)->PITZG_ppBKosztyDG->NullableValue(), std::nullopt);
}

// Under PIT-36L the same PIT/B row feeds the linear pair of part C.2 instead of the business pair
// of part C.1.
TEST(PITZG, OnPit36LThePartC2TakesTheAmountsFromPitb) {
    auto form = NewRoot<TZeznanieZG>(pitzg::TPITZGRodzajZeznania::PIT36L);
    TPITB* b = form->B->AddPITB();
    Zagranica(b->PITB_DaneDotyczaceDzialalnosciGospodarczej1, u"Niemcy", 80, 100);
    TPITZG* zg = form->ZG->AddPITZG();
    zg->Panstwo->SetValue(u"Niemcy");
    test::Drain(*form);
    auto* c2 = zg->PIT36L->PITZG_DochodDGLin;
    EXPECT_EQ(c2->PITZG_ppBPrzychDGLin->NullableValue(), Zl(80));
    EXPECT_EQ(c2->PITZG_ppBKosztyDGLin->NullableValue(), Zl(100));
    EXPECT_EQ(c2->NullableValue(), Zl(0)) << "costs above the revenue: 0,00, not a loss";
    // The part C.1 position is emptied, because its revenue is computed only under PIT-36 and
    // PIT-37.
    EXPECT_EQ(DG(zg)->PITZG_ppBPrzychDG->NullableValue(), std::nullopt);

    // A typed amount against two rows is explained without a person.
    Zagranica(b->PITB_DaneDotyczaceDzialalnosciGospodarczej2, u"Czechy", 10, 5);
    // The second filled row keeps this 50 from being replaced by 80, so the difference is left for
    // CheckErrors to explain.
    Type(c2->PITZG_ppBPrzychDGLin, 50);
    test::Drain(*form);
    const auto msgs = MessagesStartingWith(zg, u"Do poz.");
    ASSERT_EQ(msgs.size(), 1u);
    // The two empty arguments are the person suffixes, which linear positions leave out.
    EXPECT_EQ(msgs[0].text, Tekst(852, {c2->PITZG_ppBPrzychDGLin->NumerPola(), u"", u""}));
}

// ---- totals and the checks of the parts ----

TEST(PITZG, IncomesOfTheOtherReturnsParts) {
    // The return is a PIT-36, yet the income of part C.4 is computed all the same: its calculation
    // does not look at the kind of return, only the checks do.
    Fixture f;
    TPITZG* zg = f.ZG();
    auto* c4 = zg->PIT39->PITZG_DochodNieruchomosci;
    Type(c4->PITZG_ppBPrzychNieruchomosci, 100);
    Type(c4->PITZG_ppBKosztyNieruchomosci, 50);
    Type(c4->PITZG_ppBSumaOdpisowAmort, 20);
    f.Run();
    // 100 of revenue plus 20 of depreciation less 50 of costs.
    EXPECT_EQ(c4->NullableValue(), Zl(70));
    Type(c4->PITZG_ppBKosztyNieruchomosci, 150);
    f.Run();
    // 120 less 150 would be negative, so the income stops at zero.
    EXPECT_EQ(c4->NullableValue(), Zl(0));
    // Only the depreciation: the income is the depreciation.
    c4->PITZG_ppBPrzychNieruchomosci->SetEmpty(true);
    c4->PITZG_ppBKosztyNieruchomosci->SetEmpty(true);
    f.Run();
    EXPECT_EQ(c4->NullableValue(), Zl(20));
}

// A total stays empty until one of its sources is filled, and a typed zero counts as filled: it
// turns the tax total into 0,00 while the income total stays empty.
TEST(PITZG, TotalsOfPartC1) {
    Fixture f;
    TPITZG* zg = f.ZG();
    f.Run();
    EXPECT_EQ(zg->PITZG_RazemPrzychArt27Ust8->NullableValue(), std::nullopt);
    EXPECT_EQ(zg->PIT36->PITZG_RazemPrzychArt27Ust9i9a->NullableValue(), std::nullopt);
    EXPECT_EQ(zg->PITZG_RazemPodatekZaplaconyZaGranica->NullableValue(), std::nullopt);

    Type(zg->PIT36->StosunekPracy->PITZG_PodatekSP, 0);
    f.Run();
    EXPECT_EQ(zg->PITZG_RazemPodatekZaplaconyZaGranica->NullableValue(), Zl(0));
    EXPECT_EQ(zg->PITZG_RazemPrzychArt27Ust8->NullableValue(), std::nullopt);

    Type(zg->PIT36->Najem->PITZG_ADochodNajem->PITZG_ppAPrzychNajem, 300);
    Type(zg->PIT36->DG->PITZG_ADochodDG->PITZG_ppAPrzychDG, 200);
    Type(zg->PIT36->DG->PITZG_ADochodDG->PITZG_ppAKosztyDG, 50);
    f.Run();
    // The rental income of 300 and the business income of 200 - 50 = 150 add up to 450.
    EXPECT_EQ(zg->PITZG_RazemPrzychArt27Ust8->NullableValue(), Zl(450));
}

// Two annexes with the same country in one list give two messages, one for each annex. In "WŁOCHY"
// the letter Ł is outside A to Z and keeps its case, so it does not equal "Włochy" and nothing is
// reported.
TEST(PITZG, DuplicateCountryInOneListComparesLettersAToZOnly) {
    struct Case {
        const char* name;
        std::u16string first, second;
        TKogoDane secondKogo;
        size_t messages;
    };
    const Case cases[] = {
        {"same country in other case", u"Niemcy", u"NIEMCY", kdPod, 2},
        {"only A-Z change case", u"Włochy", u"WŁOCHY", kdPod, 0},
        {"the spouse's list is another list", u"Niemcy", u"Niemcy", kdMal, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Joint settlement is needed in every case, as one of them puts the second annex on the
        // spouse's list.
        Fixture f(true);
        TPITZG* a = f.ZG(kdPod, c.first);
        TPITZG* b = f.ZG(c.secondKogo, c.second);
        f.Run();
        auto msgs = MessagesStartingWith(a, u"Istnieje już PIT/ZG");
        const auto more = MessagesStartingWith(b, u"Istnieje już PIT/ZG");
        // The messages of both annexes are put together, so the count covers the pair.
        msgs.insert(msgs.end(), more.begin(), more.end());
        ASSERT_EQ(msgs.size(), c.messages);
        for (const Message& m : msgs) {
            EXPECT_EQ(m.weight, errMid);
            EXPECT_EQ(m.text, Tekst(855, {u" podatnika", u"PIT-36"}));
        }
    }
}

// Revenue and costs come before the tax in the order of the check, but under PIT-36 they are
// empty, so the one message falls on the tax.
TEST(PITZG, PartC2FilledOnPit36IsReportedOnTheTax) {
    Fixture f;
    TPITZG* zg = f.ZG();
    Type(zg->PIT36L->PITZG_PodatekDGLin, 30);
    f.Run();
    const auto msgs = MessagesStartingWith(zg, u"Jeśli wypełniono część C.2");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].node, zg->PIT36L->PITZG_PodatekDGLin);
    EXPECT_EQ(msgs[0].weight, errHigh);
    EXPECT_EQ(msgs[0].text, UserMsgObliczen(44).Def);
    // 29a and 29b are emptied under PIT-36.
    EXPECT_EQ(zg->PIT36L->PITZG_DochodDGLin->PITZG_ppBPrzychDGLin->NullableValue(), std::nullopt);
}

// ---- incomes of part C.1 ----

TEST(PITZG, EmploymentCostsAboveTheLimit) {
    // The typed costs of 5000 are above the limit, so only the limit is deducted from the 10000 of
    // revenue, and an information message is put on the costs.
    Fixture f;
    TPITZG* zg = f.ZG();
    auto* a = zg->PIT36->StosunekPracy->PITZG_ADochodSP;
    auto* g = a->PITZG_ppASPBezAutors50Proc;
    g->PITZG_ppAKosztySPBezAutorskDodatkInf->KosztySPIloscSP->ZJednegoSP->SetValue(true);
    g->PITZG_ppAKosztySPBezAutorskDodatkInf->KosztySPInfoDojazd->BezDojazdu->SetValue(true);
    Type(g->PrzychSP, 10000);
    Type(g->KosztySPKw, 5000);
    f.Run();
    // The limit is read from the settings and turned into a raw amount, with 0.5 added to round to
    // the nearest unit, so the test holds no copy of the figure.
    const Amount limit = Amount::fromRaw(static_cast<int64_t>(
        f.set->GlobalSettings()->LimitPodatkowy(9, 2016) * Amount::kScale + 0.5L));
    EXPECT_EQ(a->NullableValue(), std::optional(Amount::fromUnits(10000) - limit));
    EXPECT_EQ(Messages(g->KosztySPKw).size(), 1u);
    EXPECT_EQ(Messages(g->KosztySPKw)[0].weight, errInfo);

    // Tickets above the limit: they are deducted, and nothing is said.
    Type(g->KosztySPBilety, 4000);
    f.Run();
    EXPECT_EQ(a->NullableValue(), Zl(6000));
    EXPECT_TRUE(Messages(g->KosztySPKw).empty());
}

TEST(PITZG, IncomesByRowRules) {
    Fixture f;
    TPITZG* zg = f.ZG();
    auto* sp = zg->PIT36->StosunekPracy->PITZG_ADochodSP;
    Type(sp->PITZG_ppASPBezAutors50Proc->KosztySPAutorskie, 100);
    auto* prawa = zg->PIT36->Prawa->PITZG_ADochodPrawa;
    Type(prawa->PITZG_ppAPrzychPrawa, 100);
    Type(prawa->PITZG_ppAPrzychPrawa50ProcKoszty, 50);
    Type(prawa->PITZG_ppAKosztyPrawa, 30);
    Type(prawa->PITZG_ppAKosztyPrawa50Proc, 200);
    auto* inne = zg->PIT36->InneZrodla->PITZG_ADochodInneZrodlaIEmer;
    Type(inne->PITZG_pp4AInneZrodla, 50);
    Type(inne->PITZG_pp5AInneZrodla, 80);
    f.Run();
    EXPECT_EQ(sp->NullableValue(), Zl(0)) << "authors' costs alone: 0,00, not empty";
    // The costs of the rights count together: 30 + 200 exceeds the revenue, so the income is 0,00.
    // Taken row by row, the first pair alone would leave 100 - 30 = 70.
    EXPECT_EQ(prawa->NullableValue(), Zl(0));
    EXPECT_EQ(inne->NullableValue(), Zl(0));
    // The loss of one row does not reduce the others.
    Type(inne->PITZG_pp1APrzychEmer, 10);
    f.Run();
    // The 50 against 80 typed above is a loss of 30; set off against this 10 it would leave
    // nothing, so a result of 10 shows that each row stops at zero on its own.
    EXPECT_EQ(inne->NullableValue(), Zl(10));
}

// The limit applies to the sum: 22000 twice is too much, while 22000 with 100 passes. The message
// is placed on the second position and names both.
TEST(PITZG, FiftyPercentCostsOfBothEmploymentsShareOneLimit) {
    Fixture f;
    TPITZG* zg = f.ZG();
    auto* sp = zg->PIT36->StosunekPracy;
    TPFKwotowe* a8i = sp->PITZG_ADochodSP->PITZG_ppASPZAutors50Proc->KosztySP50Proc;
    TPFKwotowe* b9i = sp->PITZG_BDochodSP->PITZG_ppBSPZAutors50Proc->KosztySP50Proc;
    Type(a8i, 22000);
    Type(b9i, 22000);
    f.Run();
    auto msgs = MessagesStartingWith(zg, u"Przekroczono limit ");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].node, b9i);
    EXPECT_EQ(msgs[0].weight, errLow);
    // The limit is taken from the settings as text, in the form in which the message shows it.
    const std::u16string limit = f.set->GlobalSettings()->LimitPodatkowyAsText(5, 2016);
    EXPECT_EQ(msgs[0].text,
              u"Przekroczono limit " + limit +
                  u" dla kosztów uzyskania przychodów, dla których można zastosować 50% koszty "
                  u"uzyskania przychodów na podstawie art. 22 ust. 9 pkt 3 ustawy - wpisane "
                  u"kwoty mogą pozostać w poz. " +
                  a8i->NumerPola() + u" i " + b9i->NumerPola() +
                  u", jeśli są to koszty uzyskania przychodów faktycznie poniesione.");
    // Within the limit together: nothing.
    Type(b9i, 100);
    f.Run();
    EXPECT_TRUE(MessagesStartingWith(zg, u"Przekroczono limit ").empty());
}

// The box has an income half and a tax half that act as one: ticking the first also ticks the
// second, and unticking the second clears the copies made for both.
TEST(PITZG, TickingTheReliefBoxCopiesTheAmountsAndUntickingTakesThemBack) {
    Fixture f;
    TPITZG* zg = f.ZG();
    TPITZG_Prawa* prawa = zg->PIT36->Prawa;
    TPITZG_BDochodPrawa* b = prawa->PITZG_BDochodPrawa;
    Type(b->PITZG_ppBPrzychPrawa, 1000);
    Type(b->PITZG_ppBKosztyPrawa, 200);
    Type(prawa->PITZG_BPodatekPrawa, 90);
    auto* box = prawa->PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn;
    box->PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod->SetValue(true);
    f.Run();
    EXPECT_TRUE(box->Zaznaczone());
    EXPECT_TRUE(box->PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_podatek->GetValue());
    EXPECT_EQ(b->PITZG_ppBPrzychPrawa->WTym->NullableValue(), Zl(1000));
    EXPECT_EQ(b->PITZG_ppBKosztyPrawa->WTym->NullableValue(), Zl(200));
    EXPECT_EQ(prawa->PITZG_BPodatekPrawa->PITZG_BPodatekPrawaWTymDoUlgiAbolicyjn->NullableValue(),
              Zl(90));

    // Cleared through the other half than the one ticked above, to show that either of them can
    // undo the copying.
    box->PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_podatek->SetValue(false);
    f.Run();
    EXPECT_FALSE(box->Zaznaczone());
    EXPECT_EQ(b->PITZG_ppBPrzychPrawa->WTym->NullableValue(), std::nullopt);
    // A typed amount stays, and may not exceed its source.
    Type(b->PITZG_ppBKosztyPrawa->WTym, 300);
    f.Run();
    EXPECT_EQ(b->PITZG_ppBKosztyPrawa->WTym->NullableValue(), Zl(300));
    const auto msgs = MessagesStartingWith(zg, u"Kwota z poz.");
    ASSERT_EQ(msgs.size(), 1u);
    // The typed 300 is above its source of 200, which gives a warning but leaves the amount as
    // typed.
    EXPECT_EQ(msgs[0].weight, errMid);
}

// The income of part C.1 is computed under PIT-37 too, but the checks that pair an income with its
// tax belong to PIT-36.
TEST(PITZG, UnderPit37OnlyTheIncomesAreComputed) {
    auto form = NewRoot<TZeznanieZG>(pitzg::TPITZGRodzajZeznania::PIT37);
    TPITZG* zg = form->ZG->AddPITZG();
    // Switched on before the run, since the absence of messages proves something only when all of
    // them are allowed.
    form->SetCheckAllErrors(true);
    TPITZG_Najem* najem = zg->PIT36->Najem;
    // A tax without its income, an income without its tax: PIT-36 messages only.
    Type(najem->PITZG_BPodatekNajem, 10);
    Type(najem->PITZG_ADochodNajem->PITZG_ppAPrzychNajem, 100);
    Type(zg->PIT36->DG->PITZG_BDochodDG->PITZG_ppBKosztyDG, 0);
    test::Drain(*form);
    EXPECT_EQ(najem->PITZG_ADochodNajem->NullableValue(), Zl(100));
    EXPECT_TRUE(MessagesStartingWith(zg, u"Nie podano dochodu").empty());
    EXPECT_TRUE(MessagesStartingWith(zg, u"Nie podano kwoty podatku").empty());

    // The same annex under PIT-36 asks for the income.
    auto pit36 = NewRoot<TZeznanieZG>(pitzg::TPITZGRodzajZeznania::PIT36);
    TPITZG* zg36 = pit36->ZG->AddPITZG();
    pit36->SetCheckAllErrors(true);
    Type(zg36->PIT36->Najem->PITZG_BPodatekNajem, 10);
    test::Drain(*pit36);
    // The same tax without an income is reported here, so the silence above is due to the kind of
    // return and not to the amounts.
    EXPECT_EQ(MessagesStartingWith(zg36, u"Nie podano dochodu").size(), 1u);
}

// ---- the scale return's question on the foreign income ----

TEST(PITZG, Pit36AsksWhoComputesOnlyForAnAnnexWithProgressionIncome) {
    Fixture f;
    auto* choice = f.form->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(kdPod)
                       ->PIT36_DochodyOsiagnieteZaGranica->PIT36_ppDochodyOsiagnieteZaGranica;
    // The choice is emptied so that the question is open; an answer already given would hide the
    // message in both halves of the test.
    choice->SetEmpty(true);
    TPITZG* zg = f.ZG();
    Type(zg->PIT36->Najem->PITZG_BDochodNajem->PITZG_ppBPrzychNajem, 100);
    f.RunAll();
    EXPECT_TRUE(MessagesStartingWith(choice, u"Nie dokonano wyboru w poz.").empty())
        << "only part B is filled";
    Type(zg->PIT36->Najem->PITZG_ADochodNajem->PITZG_ppAPrzychNajem, 100);
    f.RunAll();
    // The only change since the previous run is the amount in part A, so that amount is what makes
    // the return ask.
    EXPECT_EQ(MessagesStartingWith(choice, u"Nie dokonano wyboru w poz.").size(), 1u);
}

} // namespace
} // namespace vimo
