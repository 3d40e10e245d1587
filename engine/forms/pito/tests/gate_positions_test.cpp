// The calculation gate keeps what it learnt of each position: a position made where a freed one
// was must be answered as itself, and every answer must match an annex that never asked before.
#include "pito_fixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::test;

namespace {

// The gate of AGate over every node of AAnnex, in walk order.
std::vector<bool> Odpowiedzi(TPITO* AGate, TPITO* AAnnex) {
    std::vector<bool> out;
    for (TFormNode* n : Wezly(AAnnex))
        out.push_back(AGate->CzyWykonacObliczenia(n));
    return out;
}

struct Ustawienie {
    const char* name;
    TPITORodzajZeznania rodzaj;
    bool wspolne;
};

const Ustawienie kUstawienia[] = {
    {"PIT-37 alone", TPITORodzajZeznania::PIT37, false},
    {"PIT-36 joint", TPITORodzajZeznania::PIT36, true},
    {"PIT-28", TPITORodzajZeznania::PIT28, false},
    {"no main return kind", TPITORodzajZeznania::Inne, false},
};

TEST(GatePositionsTest, AnswersMatchAnAnnexThatNeverAskedAfterAnnexesAreReplaced) {
    for (const Ustawienie& u : kUstawienia) {
        SCOPED_TRACE(u.name);
        // The same return twice: the first asks about every position of two annexes, loses the
        // second and gets a new one; the second only ever sees its own second annex.
        Zeznanie used(u.rodzaj);
        Zeznanie fresh(u.rodzaj);
        for (Zeznanie* z : {&used, &fresh}) {
            z->form->Wspolne->SetValue(u.wspolne);
            z->dochod(zl(20000), 0);
            z->dochod(zl(15000), 1);
            z->run();
        }
        TPITO* old = used.form->Lista->AddPITO();
        used.run();
        const std::vector<bool> ownBefore = Odpowiedzi(used.annex, used.annex);
        const std::vector<bool> oldAnswers = Odpowiedzi(used.annex, old);
        ASSERT_TRUE(used.form->Lista->RemoveItem(1));
        // Nodes of the new annex are likely made where the removed annex's nodes were.
        TPITO* replaced = used.form->Lista->AddPITO();
        used.run();
        TPITO* second = fresh.form->Lista->AddPITO();
        fresh.run();

        EXPECT_EQ(oldAnswers, Odpowiedzi(fresh.annex, second));
        EXPECT_EQ(Odpowiedzi(used.annex, replaced), Odpowiedzi(fresh.annex, second));
        EXPECT_EQ(Odpowiedzi(used.annex, used.annex), ownBefore);
        EXPECT_EQ(Odpowiedzi(used.annex, used.annex), Odpowiedzi(fresh.annex, fresh.annex));
        // A second annex answers for its own positions as a later annex.
        EXPECT_EQ(Odpowiedzi(replaced, replaced), Odpowiedzi(second, second));
    }
}

TEST(GatePositionsTest, AnswerFollowsTheSettingsAPositionReadsNotWhatWasLearnt) {
    Zeznanie z(TPITORodzajZeznania::PIT36);
    z.dochod(zl(20000), 0);
    z.dochod(zl(15000), 1);
    z.run();
    auto* spouse = z.col(2)->Rehabilitacyjne;
    EXPECT_FALSE(z.annex->CzyWykonacObliczenia(spouse));
    z.form->Wspolne->SetValue(true);
    z.run();
    EXPECT_TRUE(z.annex->CzyWykonacObliczenia(spouse));
    z.form->Wspolne->SetValue(false);
    z.run();
    EXPECT_FALSE(z.annex->CzyWykonacObliczenia(spouse));
}

} // namespace
