// The tree of a 2015 PIT-28 and PIT-28/A holds only what the forms of that year have: the 2,0 %
// rows without parts, no losses of processed products and no tax paid abroad at 2,0 %; a saved
// set comes back whole.

#include "engine/core/NodeXml.h"
#include "engine/forms/pit28/tests/PIT28TestSet.h"

#include <gtest/gtest.h>

#include <regex>

namespace vimo {
namespace {

using namespace pit28_test;

bool MaWezel(TFormNode* ANode, std::u16string_view AClass) {
    if (ANode->ClassName() == AClass)
        return true;
    for (int32_t i = 0; i < ANode->ChildCount(); ++i)
        if (MaWezel(ANode->GetChilds(i), AClass))
            return true;
    return false;
}

// The elements of a saved tree without their values.
std::string Wezly(const std::string& AXml) {
    static const std::regex kAtrybuty(R"(<(\w+)[^>]*?(/?)>)");
    return std::regex_replace(AXml, kAtrybuty, "<$1$2>");
}

TEST(PreviousYearPit28Tree, HoldsNoPartsTheFormOf2015LacksAndKeepsTheOthers) {
    Zestaw z;
    TPIT28* f = z.pit;
    struct Case {
        std::u16string_view wezel;
        bool jest;
    };
    for (const Case& c : {
             // 36a-36c, 38a-38b, 46a-46c
             Case{u"TPIT28_pp1PrzychSprzedProdRosliZwierz20Polska", false},
             Case{u"TPIT28_pp1PrzychSprzedProdRosliZwierz20Zagranica", false},
             Case{u"TPIT28_pp2PrzychSprzedProdRosliZwierz20", false},
             Case{u"TPIT28_pp1PrzychRazem20Polska", false},
             Case{u"TPIT28_pp1PrzychRazem20Zagranica", false},
             Case{u"TPIT28_pp1Przych20art17Polska", false},
             Case{u"TPIT28_pp1Przych20art17Zagranica", false},
             Case{u"TPIT28_pp2Przych20art17", false},
             // 68c and the working field beside it
             Case{u"TPIT28_pp1StratyZLatUbieglychSPPRiZ", false},
             Case{u"TPIT28_pp2StratyZLatUbieglychSPPRiZ", false},
             // tax paid abroad at 2,0 %
             Case{u"TPIT28_ppPodatekZaplaconyZaGranicaPrzych20", false},
             Case{u"TPIT28_ppPodatekZaplaconyZaGranicaPrzych20art17", false},
             // the positions themselves and the other rates stay
             Case{u"TPIT28_PrzychSprzedProdRosliZwierz20", true},
             Case{u"TPIT28_PrzychRazem20", true},
             Case{u"TPIT28_Przych20art17", true},
             Case{u"TPIT28_pp1PrzychRazem30Polska", true},
             Case{u"TPIT28_pp2Przych30art17", true},
             Case{u"TPIT28_pp2StratyZLatUbieglychDG", true},
             Case{u"TPIT28_pp2StratyZLatUbieglychNajem", true},
             Case{u"TPIT28_ppPodatekZaplaconyZaGranicaPrzych30", true},
             Case{u"TPIT28_ppPodatekZaplaconyZaGranicaPrzych200art17", true},
         })
        EXPECT_EQ(MaWezel(f, c.wezel), c.jest) << utf16ToUtf8(c.wezel);

    for (TFormNode* wiersz :
         {static_cast<TFormNode*>(f->PIT28_PrzychSprzedProdRosliZwierz20.wiersz),
          static_cast<TFormNode*>(f->PIT28_PrzychRazem[st20].wiersz),
          static_cast<TFormNode*>(f->PIT28_Przychart17[st20].wiersz)})
        EXPECT_EQ(wiersz->ChildCount(), 0) << utf16ToUtf8(wiersz->ClassName());

    // 106: twelve inputs, the rates 3,0 % to 20 % and the art. 17 rates of the same, then the
    // total within the limits.
    TFormNode* p106 = f->PIT28_PodatekZaplaconyZaGranica;
    ASSERT_EQ(p106->ChildCount(), 13);
    const std::u16string_view stawki[] = {u"30", u"55", u"85", u"100", u"170", u"200"};
    for (int32_t i = 0; i < 12; ++i)
        EXPECT_EQ(p106->GetChilds(i)->ClassName(), u"TPIT28_ppPodatekZaplaconyZaGranicaPrzych" +
                                                       std::u16string(stawki[i % 6]) +
                                                       (i >= 6 ? u"art17" : u""));
    EXPECT_EQ(p106->GetChilds(12), f->PIT28_ppPodatekZaplaconyZaGranica);
}

TEST(PreviousYearPit28Tree, Pit28AHasNoPartsOfItsTwoPerCentRows) {
    Zestaw z;
    TPIT28A* a = z.A();
    for (TPIT28AWiersz* row :
         {&a->PIT28A_PrzychSprzedProdRosliZwierz20, &a->PIT28A_Przychart17[0]}) {
        EXPECT_EQ(row->wiersz->ChildCount(), 0) << utf16ToUtf8(row->wiersz->ClassName());
        EXPECT_EQ(row->czesci[0], nullptr);
        EXPECT_EQ(row->czesci[1], nullptr);
    }
    // The other rows keep their parts, and what they carry reaches the return.
    EXPECT_EQ(a->PIT28A_Przychart17[1].wiersz->ChildCount(), 2);
    a->PIT28A_Przychart17[1].czesci[1]->SetValue(Zl(800));
    z.Run();
    EXPECT_EQ(V(z.pit->PIT28_Art17PrzychodyOgolem), Zl(800));
}

TEST(PreviousYearPit28Tree, TaxPaidAbroadAndLossesCountWithoutThe2PerCentParts) {
    Zestaw z;
    TPIT28* f = z.pit;
    TPIT28A* a = z.A();
    a->PIT28A_PrzychDG[st85 - st30].czesci[czPp1Zagranica]->SetValue(Zl(10000));
    f->PIT28_pp2StratyZLatUbieglychDG->SetValue(Zl(1000));
    // 8,5 % of 9000 is 765: a foreign tax of 500 is within the limit of the whole lump sum.
    f->PIT28_ppPodatekZaplaconyZaGranicaPrzych[st85]->SetValue(Zl(500));
    z.Run();
    z.Run();
    EXPECT_EQ(V(f->PIT28_StratyZLatUbieglych), Zl(1000));
    EXPECT_EQ(V(f->PIT28_PodatekZaplaconyZaGranica), Zl(500));
}

TEST(PreviousYearPit28Tree, ASavedSetComesBackWithEveryTypedValue) {
    RejestrujPIT28();
    Zestaw z;
    TPIT28* f = z.pit;
    f->PIT28_PrzychSprzedProdRosliZwierz20.wiersz->SetValue(Zl(300));
    f->PIT28_pp2StratyZLatUbieglychNajem->SetValue(Zl(200));
    f->PIT28_ppSkladkiZUS->SetValue(Zl(150));
    f->PIT28_ppPodatekZaplaconyZaGranicaPrzych[kPIT28Stawki + st200]->SetValue(Zl(40));
    f->PIT28_CzyZwolnienie->NieKorzystZwolnieniePrzychPrzyRyczal->SetValue(true);
    f->PIT28_Zaliczka[10]->SetValue(Zl(70));
    f->PIT28_ImieNazwiskoPelnomocnika->SetValue(u"Jan Nowak");
    z.Run();
    const std::string xml = SaveBranchToXmlText(*z.set);

    NodePtr<TZestawFormularzy> wczytany =
        NewRoot<TZestawFormularzy>(TEnumRodzajRozliczenia::rroPodatnika);
    LoadBranchFromXmlText(*wczytany, xml);
    ASSERT_EQ(wczytany->Formularze().size(), 1u);
    auto* g = dynamic_cast<TPIT28*>(wczytany->Formularze()[0]);
    ASSERT_NE(g, nullptr);
    wczytany->GlobalSettings()->PerformCalculations();
    EXPECT_EQ(V(g->PIT28_PrzychSprzedProdRosliZwierz20.wiersz), Zl(300));
    EXPECT_EQ(V(g->PIT28_pp2StratyZLatUbieglychNajem), Zl(200));
    EXPECT_EQ(V(g->PIT28_ppSkladkiZUS), Zl(150));
    EXPECT_EQ(V(g->PIT28_ppPodatekZaplaconyZaGranicaPrzych[kPIT28Stawki + st200]), Zl(40));
    EXPECT_TRUE(g->PIT28_CzyZwolnienie->NieKorzystZwolnieniePrzychPrzyRyczal->Value());
    EXPECT_EQ(V(g->PIT28_Zaliczka[10]), Zl(70));
    EXPECT_EQ(g->PIT28_ImieNazwiskoPelnomocnika->Value(), u"Jan Nowak");
    // Saved again, the set neither gains nor loses a node.
    EXPECT_EQ(Wezly(SaveBranchToXmlText(*wczytany)), Wezly(xml));
}

} // namespace
} // namespace vimo
