// The rows of part E the program works out for its rules (the children's numbers and amounts per
// month, whether a section counts) after a history of edits, each one calculated and checked,
// must hold what a return given the final input at once holds; and every column of a child
// section finds its section and annex as a walk up the tree does.
#include "pito_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::test;

namespace {

using Edit = std::function<void(Zeznanie&)>;

void Miesiace(Zeznanie& z, int32_t k, int32_t AColumn, int32_t AFrom, int32_t ATo, bool AOn) {
    for (int32_t m = AFrom; m <= ATo; ++m)
        z.claim(k, AColumn)->OdliczenieMiesiacami->GetMiesiac(m)->SetValue(AOn);
}

void Dziecko(Zeznanie& z, int32_t k, int32_t ADay) {
    auto* s = z.dziecko(k);
    s->Imie->SetValue(u"Anna");
    s->Nazwisko->SetValue(u"Nowak " + std::u16string(1, char16_t(u'0' + k)));
    s->DataUr->SetValue(EncodeDate(2012, 3, ADay));
}

struct Krok {
    const char* what;
    Edit edit;
};

// Each step is applied to the edited return and calculated; the reference is made anew and given
// every step so far before its one calculation. Ticks of the whole year and of months never meet
// in one column, where the order of typing decides.
const std::vector<Krok>& Kroki() {
    static const std::vector<Krok> kroki{
        {"child 1 all year", [](Zeznanie& z) { z.caly(1); }},
        {"child 2 March to July",
         [](Zeznanie& z) {
             Dziecko(z, 2, 4);
             Miesiace(z, 2, 1, 3, 7, true);
         }},
        {"joint taxation, the spouse claims child 2 May to September",
         [](Zeznanie& z) {
             z.form->Wspolne->SetValue(true);
             Miesiace(z, 2, 2, 5, 9, true);
         }},
        {"child 3 January to April in both columns",
         [](Zeznanie& z) {
             Dziecko(z, 3, 9);
             Miesiace(z, 3, 1, 1, 4, true);
             Miesiace(z, 3, 2, 1, 4, true);
         }},
        {"child 1's surname taken away",
         [](Zeznanie& z) { z.dziecko(1)->Nazwisko->SetEmpty(true); }},
        {"child 2 no longer in June and July", [](Zeznanie& z) { Miesiace(z, 2, 1, 6, 7, false); }},
        {"no joint taxation", [](Zeznanie& z) { z.form->Wspolne->SetValue(false); }},
        {"child 1 not claimed",
         [](Zeznanie& z) { z.claim(1)->OdliczenieCalyRok->SetValue(false); }},
        {"child 3's data taken away",
         [](Zeznanie& z) {
             auto* s = z.dziecko(3);
             for (TFormNode* f : std::initializer_list<TFormNode*>{s->Imie, s->Nazwisko, s->DataUr})
                 f->SetEmpty(true);
         }},
    };
    return kroki;
}

std::string Nazwa(const TFormNode* ANode) {
    const std::u16string_view n = ANode->ClassName();
    return std::string(n.begin(), n.end());
}

TEST(ChildRowsTest, RowsAfterEditsHoldWhatTheFinalInputGivesAtOnce) {
    Zeznanie edited(TPITORodzajZeznania::PIT37);
    edited.form->Podatek->SetValue(zl(50000));
    edited.dochod(zl(40000));
    edited.run();
    const std::vector<Krok>& kroki = Kroki();
    for (size_t step = 0; step < kroki.size(); ++step) {
        SCOPED_TRACE(kroki[step].what);
        kroki[step].edit(edited);
        edited.run();

        Zeznanie fresh(TPITORodzajZeznania::PIT37);
        fresh.form->Podatek->SetValue(zl(50000));
        fresh.dochod(zl(40000));
        for (size_t i = 0; i <= step; ++i)
            kroki[i].edit(fresh);
        fresh.run();

        size_t rows = 0;
        for (int32_t k = 1; k <= 6; ++k) {
            const std::vector<TFormNode*> a = Wezly(edited.dziecko(k));
            const std::vector<TFormNode*> b = Wezly(fresh.dziecko(k));
            ASSERT_EQ(a.size(), b.size());
            for (size_t i = 0; i < a.size(); ++i) {
                auto* fa = NodeCast<TPoleFormularza>(a[i]);
                auto* fb = NodeCast<TPoleFormularza>(b[i]);
                if (!fa || !fb)
                    continue;
                ++rows;
                EXPECT_EQ(fa->Empty(), fb->Empty()) << "E." << k << " " << Nazwa(fa);
                EXPECT_EQ(fa->StoredValueText(), fb->StoredValueText())
                    << "E." << k << " " << Nazwa(fa);
            }
        }
        EXPECT_GE(rows, 6u * 80u);
        for (int32_t col : {1, 2})
            EXPECT_EQ(edited.kol(col)->UlgaNaDzieci->ppUlgaNaDzieci->StoredValueText(),
                      fresh.kol(col)->UlgaNaDzieci->ppUlgaNaDzieci->StoredValueText());
    }
}

TEST(ChildRowsTest, EveryColumnFindsItsSectionAndAnnexAsTheWalkUpDoes) {
    Zeznanie z(TPITORodzajZeznania::PIT36);
    TPITO* second = z.form->Lista->AddPITO();
    z.run();
    size_t columns = 0;
    for (TPITO* annex : {z.annex, second})
        for (TFormNode* n : Wezly(annex))
            if (auto* column = NodeCast<TPITO_OdliczeniePITOsoby>(n)) {
                ++columns;
                EXPECT_EQ(column->Sekcja(), NodeParent<TPITO_DaneIdentyfikacyjneDziecka>(column));
                EXPECT_EQ(column->Zalacznik(), annex);
                EXPECT_EQ(column->Zalacznik(), PITOOf(column));
            }
    EXPECT_EQ(columns, 2u * 6u * 2u);
}

} // namespace
