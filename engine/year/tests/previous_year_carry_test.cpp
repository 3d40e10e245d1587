// The carrying of information returns in a 2015 set: the persons hold no transfer container,
// and one transfer node of the set does for each person what a person's container does in the
// current year's set, with the same amounts.

#include "engine/forms/carry/tests/carry_test_set.h"

#include "engine/forms/pit38/PIT38.h"
#include "engine/forms/pit8c/PIT8C.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/IncomeDeductions.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/TaxDeductions.h"

using namespace vimo;
using namespace vimo::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The nodes of a branch whose class is AClass.
std::vector<TFormNode*> Wezly(TFormNode* ANode, std::u16string_view AClass) {
    // Walks the branch depth first, the node itself before its children and the children in index
    // order. Class names are compared whole, so a longer name with the same beginning does not
    // match.
    std::vector<TFormNode*> out;
    if (ANode->ClassName() == AClass)
        out.push_back(ANode);
    for (int32_t i = 0; i < ANode->ChildCount(); ++i) {
        std::vector<TFormNode*> sub = Wezly(ANode->GetChilds(i), AClass);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

// Starts each test with a fresh joint set of a married couple, so that both persons have a column
// in the return. Pit11 fills an input form for one of them, and the static helpers return the
// fields in that person's column where the carried items are expected.
class PreviousYearCarry : public CarrySet {
protected:
    void SetUp() override { Nowy(rroMalzonkowRazem); }
    // The advance is not a parameter: it is a tenth of the revenue, so 60000 gives 6000. The form
    // is returned so that a test can change its amounts later or remove it.
    TPIT11* Pit11(TKogoDane AKogo, Amount APrzychod, Amount AZus, Amount AZdrow) {
        auto* f = Add<TPIT11>(AKogo);
        f->SPKraj->PrzychodSP->SetValue(APrzychod);
        f->SP->ZaliczkaSP->SetValue(Amount::fromRaw(APrzychod.raw / 10));
        f->SkladkaZUS->SetValue(AZus);
        f->SkladkaZdrowotna->SetValue(AZdrow);
        return f;
    }
    static TPFKwotowe* PrzychodSP(TPITSkala* S, TKogoDane AKogo) {
        return S->DochodyStosunekPracy->DochodyOsoby(AKogo)
            ->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj;
    }
    static TPFKwotowe* ZalSP(TPITSkala* S, TKogoDane AKogo) {
        return S->DochodyStosunekPracy->DochodyOsoby(AKogo)->PIT36PIT37_ZalSP;
    }
    // This helper and Zdrow return the base field type, which is enough to list the items. The two
    // above return TPFKwotowe because tests also read the value or the sum list.
    static TPoleFormularza* Zus(TPITSkala* S, TKogoDane AKogo) {
        return pitskala_nodes::FormPart<TOdliczeniaOdDochoduStratMalzonkow>(S)
            ->DochodyOsoby(AKogo)
            ->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS;
    }
    static TPoleFormularza* Zdrow(TPITSkala* S, TKogoDane AKogo) {
        return S->OdliczeniaOdPodatkuMalzonkow->OdliczeniaOdPodatkuOsoby(AKogo)
            ->PIT36PIT37_SkladkaZdrowotna->PIT36PIT37_ppSkladkaZdrowotna;
    }
};

TEST_F(PreviousYearCarry, TheSetHoldsOneTransferNodeAndThePersonsNone) {
    for (TKogoDane kogo : {kdPod, kdMal}) {
        SCOPED_TRACE(static_cast<int>(kogo));
        TPodatnik* p = set->Podatnicy->GetPodatnik(kogo);
        EXPECT_EQ(p->FPrzenoszenieDanych, nullptr);
        // The pointer alone would not show a container that was added as a child without being
        // stored there, so the number of children is pinned too.
        EXPECT_EQ(p->ChildCount(), 8);
    }
    // Searches the whole set, not only the persons. TPrzenoszenieDanych does not catch the set's
    // own TPrzenoszenieDanychZestawu, because Wezly compares complete names.
    for (std::u16string_view cls : {u"TCzapa", u"TPrzenoszenieDanych", u"TPrzenSkladkiZus",
                                    u"TPrzenOdlicz", u"TPrzenSkladkiZdrow"})
        EXPECT_THAT(Wezly(set.get(), cls), IsEmpty()) << utf16ToUtf8(cls);
    const std::vector<TFormNode*> wezel = Wezly(set.get(), u"TPrzenoszenieDanychZestawu");
    ASSERT_EQ(wezel.size(), 1u);
    EXPECT_EQ(wezel[0]->Parent(), set.get());
}

// The spouse's amounts are half of the taxpayer's, so an item that landed in the wrong column
// would show by its number.
TEST_F(PreviousYearCarry, EachPersonsFormsReachItsOwnColumnWithTheSameAmounts) {
    TPITSkala* s = Skala();
    Pit11(kdPod, zl(60000), zl(8226), zl(4000));
    Pit11(kdMal, zl(30000), zl(4113), zl(2000));
    Calc();
    struct Case {
        TKogoDane kogo;
        const char* przychod;
        const char* zaliczka;
        const char* zus;
        const char* zdrow;
    };
    for (const Case& c :
         {Case{kdPod, "Dane z PIT-11=60000", "Dane z PIT-11=6000",
               "kwota z formularzy wejściowych=8226", "kwota z formularzy wejściowych=4000"},
          Case{kdMal, "Dane z PIT-11=30000", "Dane z PIT-11=3000",
               "kwota z formularzy wejściowych=4113", "kwota z formularzy wejściowych=2000"}}) {
        SCOPED_TRACE(static_cast<int>(c.kogo));
        // ElementsAre accepts exactly the one listed item, so an item carried twice or taken from
        // the other person fails as well.
        EXPECT_THAT(Items(PrzychodSP(s, c.kogo)), ElementsAre(c.przychod));
        EXPECT_THAT(Items(ZalSP(s, c.kogo)), ElementsAre(c.zaliczka));
        EXPECT_THAT(Items(Zus(s, c.kogo)), ElementsAre(c.zus));
        EXPECT_THAT(Items(Zdrow(s, c.kogo)), ElementsAre(c.zdrow));
    }
    EXPECT_EQ(PrzychodSP(s, kdPod)->Value(), zl(60000));
    EXPECT_EQ(PrzychodSP(s, kdMal)->Value(), zl(30000));
}

// The carrying has to recognise its own items among those of a field: it replaces them on every
// run and leaves what the user typed.
TEST_F(PreviousYearCarry, RepeatedRunsWithdrawTheirOwnItemsAndKeepTheUsers) {
    TPITSkala* s = Skala();
    // The user's item is entered before any form exists, so it stands first in the list and the
    // carried item follows it.
    PrzychodSP(s, kdMal)->Sumator().SetValue(TSumator::EncodeText({{u"premia", u"200", false}}));
    TPIT11* pod = Pit11(kdPod, zl(60000), zl(8226), zl(4000));
    TPIT11* mal = Pit11(kdMal, zl(30000), zl(4113), zl(2000));
    Calc();
    // Every change runs the set's node again for both persons.
    for (int64_t przychod : {50000, 40000, 60000}) {
        // Each round changes one amount per person: the taxpayer's revenue and the spouse's
        // contributions. The last round sets 60000 and 60000 / 10 = 6000, which are the amounts
        // expected below, and nothing of 50000 or 40000 may remain.
        pod->SPKraj->PrzychodSP->SetValue(zl(przychod));
        mal->SkladkaZUS->SetValue(zl(przychod / 10));
        Calc();
    }
    // Checking for errors, even twice in a row, must not add the items again.
    CheckAll();
    CheckAll();
    EXPECT_THAT(Items(PrzychodSP(s, kdPod)), ElementsAre("Dane z PIT-11=60000"));
    EXPECT_THAT(Items(PrzychodSP(s, kdMal)), ElementsAre("premia=200", "Dane z PIT-11=30000"));
    EXPECT_THAT(Items(Zus(s, kdMal)), ElementsAre("kwota z formularzy wejściowych=6000"));
    // The field's value is the sum of its list: the user's 200 and the carried 30000.
    EXPECT_EQ(PrzychodSP(s, kdMal)->Value(), zl(30200));

    // A removed form takes its items away; the other person's stay.
    Remove(mal);
    Calc();
    // Only the user's item is left in the spouse's revenue, which shows that the withdrawal does
    // not simply clear the list.
    EXPECT_THAT(Items(PrzychodSP(s, kdMal)), ElementsAre("premia=200"));
    EXPECT_THAT(Items(Zus(s, kdMal)), IsEmpty());
    EXPECT_THAT(Items(PrzychodSP(s, kdPod)), ElementsAre("Dane z PIT-11=60000"));
    EXPECT_THAT(Items(Zdrow(s, kdPod)), ElementsAre("kwota z formularzy wejściowych=4000"));
}

// Both persons have a PIT-38, so the empty list expected for the taxpayer comes from the choice of
// person and not from the lack of a form to carry to.
TEST_F(PreviousYearCarry, TheSpousesPit8CReachesOnlyTheSpousesPit38) {
    auto* pit38Pod = Add<TPIT38>(kdPod);
    auto* pit38Mal = Add<TPIT38>(kdMal);
    auto* f = Add<TPIT8C>(kdMal);
    f->PIT8C_PrzychodZbyciePapierWartoscArt19->SetValue(zl(900));
    f->PIT8C_KosztZbyciePapierWartoscArt19->SetValue(zl(100));
    f->PIT8C_InformPrzychodPapierWartoscAOpodatk->PodlegaOpodatkCalosc->SetValue(true);
    Calc();
    auto przychod = [](TPIT38* F) {
        return F->InnePrzychody->PIT38_InnePrzychody_Przych->PIT38_ppInnePrzychody_Przych;
    };
    EXPECT_THAT(Items(przychod(pit38Mal)), ElementsAre("Dane z PIT-8C=900"));
    EXPECT_THAT(
        Items(pit38Mal->InnePrzychody->PIT38_InnePrzychody_Koszty->PIT38_ppInnePrzychody_Koszty),
        ElementsAre("Dane z PIT-8C=100"));
    EXPECT_THAT(Items(przychod(pit38Pod)), IsEmpty());
}

// Each person has a PIT-8C with a scholarship of 100. The second check pass must replace the
// messages of the first, otherwise four would be found and not two.
TEST_F(PreviousYearCarry, TheCheckPassNamesEachPersonOnce) {
    for (TKogoDane kogo : {kdPod, kdMal})
        Add<TPIT8C>(kogo)->PIT8C_Stypendium->PIT8C_WyplaconaKwStypendium->SetValue(zl(100));
    CheckAll();
    CheckAll();
    const auto info = Teksty(set.get(), errInfo);
    // Stops the test before info is indexed. The order is part of the expectation: the taxpayer's
    // message first, then the spouse's.
    ASSERT_EQ(info.size(), 2u);
    EXPECT_NE(info[0].find(u"PIT-8C podatnika ;"), std::u16string::npos);
    EXPECT_NE(info[1].find(u"PIT-8C małżonka ;"), std::u16string::npos);
}

} // namespace
