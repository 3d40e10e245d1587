// The annex reads its main return's kind and joint taxation once for all its positions: the
// answers must follow the return whenever they are asked, and the nodes that read them must
// leave the numbers and the saved form of the tree as they were.
#include "pito_fixture.h"

#include "engine/forms/pito/PitoMainReturnReads.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::test;

namespace {

bool Skala(TPITORodzajZeznania ARodzaj) {
    return ARodzaj == TPITORodzajZeznania::PIT36 || ARodzaj == TPITORodzajZeznania::PIT37;
}

size_t Elementy(const pugi::xml_node& ANode) {
    size_t n = 1;
    for (const pugi::xml_node& c : ANode.children())
        n += Elementy(c);
    return n;
}

const TPITORodzajZeznania kRodzaje[] = {TPITORodzajZeznania::PIT37, TPITORodzajZeznania::PIT36,
                                        TPITORodzajZeznania::PIT28, TPITORodzajZeznania::Inne};

TEST(MainReturnReadsTest, AnswersFollowTheReturnWithAndWithoutACalculationBetween) {
    for (TPITORodzajZeznania rodzaj : kRodzaje) {
        SCOPED_TRACE(static_cast<int>(rodzaj));
        Zeznanie z(rodzaj);
        TPITO* second = z.form->Lista->AddPITO();
        // Joint taxation switched on, off and on again; asked after a calculation and right
        // after the switch, of both annexes and of a spouse position's gate.
        for (bool wspolne : {true, false, true, false}) {
            z.form->Wspolne->SetValue(wspolne);
            for (bool calculated : {false, true}) {
                if (calculated)
                    z.run();
                for (TPITO* annex : {z.annex, second}) {
                    EXPECT_EQ(annex->RodzajZeznania(), rodzaj);
                    EXPECT_EQ(annex->JestPITSkala(), Skala(rodzaj));
                    EXPECT_EQ(annex->OpodatkowanieWspolne(), Skala(rodzaj) && wspolne);
                }
                // A spouse's relief of the first annex is calculated only with joint taxation.
                TFormNode* spouse = z.annex->OdliczeniaOdDochodu->Kolumna2->Rehabilitacyjne;
                EXPECT_EQ(z.annex->CzyWykonacObliczenia(spouse), Skala(rodzaj) && wspolne);
            }
        }
    }
}

TEST(MainReturnReadsTest, TheReadingNodesTakeNoNumberOfTheTreeAndAreNotSaved) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    TGlobalSettings* context = z.form->GlobalSettings();
    const int32_t before = context->ObjID();
    TPITO* annex = z.form->Lista->AddPITO();
    const int32_t after = context->ObjID();
    z.run();

    // Every position of the annex has one of the numbers handed out while it was made, and
    // those numbers went to its positions alone; the reading nodes have numbers of their own.
    const std::vector<TFormNode*> nodes = Wezly(annex);
    size_t numbered = 0;
    std::vector<TFormNode*> readers;
    for (TFormNode* n : nodes) {
        if (NodeCast<TPITO_OdczytZeznaniaGlownego>(n)) {
            readers.push_back(n);
            EXPECT_TRUE(n->ID() < 0) << n->ID();
            continue;
        }
        EXPECT_GT(n->ID(), before) << std::string(n->ClassName().begin(), n->ClassName().end());
        EXPECT_LE(n->ID(), after);
        ++numbered;
    }
    ASSERT_EQ(readers.size(), 2u);
    // At the places the annex asks them at, the kind's reader first.
    ASSERT_GT(annex->ChildCount(), kMiejsceOdczytuRodzaju + 1);
    EXPECT_EQ(annex->GetChilds(kMiejsceOdczytuRodzaju), readers[0]);
    EXPECT_EQ(annex->GetChilds(kMiejsceOdczytuRodzaju + 1), readers[1]);
    EXPECT_NE(readers[0]->ID(), readers[1]->ID());
    EXPECT_EQ(numbered, static_cast<size_t>(after - before));

    // The node made next takes the number after the annex's last.
    TPITO* third = z.form->Lista->AddPITO();
    EXPECT_EQ(third->ID(), after + 1);

    // Saved, the annex holds an element for each of its positions and none for the readers.
    pugi::xml_document doc;
    annex->SaveToNode(doc, nullptr, true);
    const pugi::xml_node saved = doc.first_child();
    ASSERT_TRUE(saved);
    EXPECT_EQ(Elementy(saved), numbered);
}

} // namespace
