/*
 * Checks how the chosen method of the child relief passes between the copies that hold it: Pod and
 * Mal on one return, and the annexes of two spouses who file separately within one
 * TZestawFormularzy. A single return is calculated by run(), a set by Drain(), and copies are
 * compared after that. Three readings matter: a copy's own Metoda(), the Metoda() of the node
 * above both copies, and MetodaUlgiNaDzieci() for the annex. The last tests also fix where the
 * synchronising node stands among the set's children.
 */
#include "pito_fixture.h"

#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pito/PitoSetTotals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::test;

namespace {

using M = TMetodaUlgiNaDzieci;

// A joint return needs both settings here: Wspolne is a field of the form, RozliczenieWspolne a
// plain member beside it. The first calculation is done before a test types a method.
struct Wspolny : Zeznanie {
    Wspolny() : Zeznanie(TPITORodzajZeznania::PIT36) {
        form->Wspolne->SetValue(true);
        form->RozliczenieWspolne = true;
        run();
    }
    // The node above the Pod and Mal copies; its own Metoda() gives the choice that counts for the
    // return.
    TPITO_pp1UlgaNaDzieci* metoda() const { return annex->OdliczeniaOdPodatku->pp1UlgaNaDzieci; }
};

const std::u16string kNiezgodny =
    u"Wybór w poz. %1 nie jest zgodny z wyborem w poz. %2 - popraw wprowadzone dane. Program do "
    u"obliczeń przyjmuje, że w tych dwóch pozycjach wybrano to samo (uwzględnia wybór z poz. %2).";

// Replaces each occurrence, since %2 stands in the text twice. The search starts again from the
// beginning after each replacement, so a value must not contain its own placeholder or the loop
// would not end.
std::u16string Niezgodny(const std::u16string& AOther, const std::u16string& AOwn) {
    std::u16string text = kNiezgodny;
    for (auto [key, value] : {std::pair{u"%1", AOther}, std::pair{u"%2", AOwn}})
        for (size_t at = text.find(key); at != std::u16string::npos; at = text.find(key))
            text.replace(at, 2, value);
    return text;
}

// The spouse's copy is the one typed; the taxpayer's takes over its method, so no mismatch is
// reported.
TEST(ChildReliefChoicesTest, JointReturnFollowsTheSpousesCopy) {
    Wspolny z;
    z.metoda()->Mal->UstawMetode(M::PrzezProgram);
    z.run();
    EXPECT_EQ(z.metoda()->Pod->Metoda(), M::PrzezProgram);
    EXPECT_EQ(z.metoda()->Metoda(), M::PrzezProgram);
    EXPECT_EQ(MetodaUlgiNaDzieci(z.annex), M::PrzezProgram);
    EXPECT_EQ(z.metoda()->Pod->ErrorCount(), 0);
}

TEST(ChildReliefChoicesTest, CopiesTypedDifferentlyKeepTheirItemsAndTheTaxpayersCounts) {
    Wspolny z;
    z.metoda()->Pod->UstawMetode(M::PrzezProgram);
    z.run();
    // Both typed before the same calculation.
    z.form->SetAutoClearShortLock(false);
    z.metoda()->Pod->UstawMetode(M::Samodzielnie);
    z.metoda()->Mal->UstawMetode(M::WszystkiePITZnane);
    z.run();
    // Neither copy is overwritten when both were typed. The common answer is the taxpayer's, and
    // the message on Pod names Mal's position as %1 and its own as %2.
    EXPECT_EQ(z.metoda()->Pod->Metoda(), M::Samodzielnie);
    EXPECT_EQ(z.metoda()->Mal->Metoda(), M::WszystkiePITZnane);
    EXPECT_EQ(z.metoda()->Metoda(), M::Samodzielnie);
    EXPECT_TRUE(HasMessage(*z.metoda()->Pod,
                           Niezgodny(z.metoda()->Mal->NumerPola(), z.metoda()->Pod->NumerPola()),
                           errHigh));
}

TEST(ChildReliefChoicesTest, IndividualReturnTakesTheTaxpayersCopy) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    auto* method = z.annex->OdliczeniaOdPodatku->pp1UlgaNaDzieci;
    method->Pod->UstawMetode(M::Samodzielnie);
    z.run();
    EXPECT_EQ(method->Metoda(), M::Samodzielnie);
    // The automatic flag is off while the user enters the amounts and comes back when the method
    // is reset to Brak, so having no method counts as automatic.
    EXPECT_FALSE(z.annex->UlgaNaDzieciObliczanaAutomatycznie->Value());
    method->Pod->UstawMetode(M::Brak);
    z.run();
    EXPECT_EQ(method->Metoda(), M::Brak);
    EXPECT_TRUE(z.annex->UlgaNaDzieciObliczanaAutomatycznie->Value());
}

TEST(ChildReliefChoicesTest, MethodThreeProposesTheCriterionOfTheSettlement) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.caly(1);
    z.annex->OdliczeniaOdPodatku->pp1UlgaNaDzieci->Pod->UstawMetode(M::WszystkiePITZnane);
    z.run();
    // A single taxpayer: "not married".
    EXPECT_EQ(z.annex->OdliczeniaOdPodatku->pp3UlgaNaDzieci->Pod->Kryterium(), 2);
    EXPECT_EQ(z.annex->OdliczeniaOdPodatku->pp3UlgaNaDzieci->Kryterium(), 2);
    // Only one person has PIT/O: the other carer's part is 0,00 under method 3.
    auto* part = z.claim(1)->PrzyslugOdliczenie->ppPrzyslug;
    // Value() alone would not tell a filled-in zero from a blank field, so both are checked.
    EXPECT_FALSE(part->Empty());
    EXPECT_EQ(part->Value(), zl(0));
}

// A PIT-37 as the set of forms knows it (by its class name).
class TPITSkalaTestowy : public TZeznanieTestowe {
public:
    static constexpr std::u16string_view StaticClassName = u"TPITSkala";
    std::u16string_view ClassName() const override { return StaticClassName; }
    // The unnamed arguments are accepted and ignored. The parent and the person go on to the base
    // class, with the kind of return fixed as PIT37.
    TPITSkalaTestowy(TFormNode* AParent, const pugi::xml_node*, bool, std::u16string,
                     TKogoDane AKogo)
        : TZeznanieTestowe(AParent, TPITORodzajZeznania::PIT37, AKogo) {}
};

TEST(ChildReliefChoicesTest, SpousesFilingSeparatelyKeepMethodThreeInStep) {
    // The set keeps the methods in step through a node of its own.
    RejestrujSumyZestawuPITO();
    auto set = NewRoot<TZestawFormularzy>(rroMalzonkowOsobno);
    auto* pod = set->AddForm<TPITSkalaTestowy>(kdPod);
    auto* mal = set->AddForm<TPITSkalaTestowy>(kdMal);
    ASSERT_NE(pod, nullptr);
    ASSERT_NE(mal, nullptr);
    TPITO* own = pod->Lista->AddPITO();
    TPITO* other = mal->Lista->AddPITO();
    Drain(*set);
    auto* ownCopy = own->OdliczeniaOdPodatku->pp1UlgaNaDzieci->Pod;
    auto* otherCopy = other->OdliczeniaOdPodatku->pp1UlgaNaDzieci->Pod;
    ownCopy->UstawMetode(M::WszystkiePITZnane);
    Drain(*set);
    EXPECT_EQ(otherCopy->Metoda(), M::WszystkiePITZnane);
    EXPECT_EQ(MetodaUlgiNaDzieci(other), M::WszystkiePITZnane);
    // Leaving method three must carry over as well, otherwise the other return would stay on it
    // alone.
    ownCopy->UstawMetode(M::PrzezProgram);
    Drain(*set);
    EXPECT_EQ(otherCopy->Metoda(), M::PrzezProgram);
    EXPECT_EQ(MetodaUlgiNaDzieci(other), M::PrzezProgram);
}

// The spouses' returns as a set sees them: the method of the taxpayer's and of the spouse's first
// PIT/O, and the synchronisation among the set's children.
struct Osobno {
    // Member initialisers run before this body, so set already exists when the two returns are
    // added to it.
    Osobno() {
        pod = set->AddForm<TPITSkalaTestowy>(kdPod)->Lista->AddPITO();
        mal = set->AddForm<TPITSkalaTestowy>(kdMal)->Lista->AddPITO();
        Drain(*set);
    }
    // Each of the separate returns has its choice read from its own Pod copy, the spouse's return
    // included.
    static TPITO_pp1UlgaNaDzieci_pod* kopia(TPITO* AAnnex) {
        return AAnnex->OdliczeniaOdPodatku->pp1UlgaNaDzieci->Pod;
    }
    NodePtr<TZestawFormularzy> set = [] {
        RejestrujSumyZestawuPITO();
        return NewRoot<TZestawFormularzy>(rroMalzonkowOsobno);
    }();
    TPITO* pod = nullptr;
    TPITO* mal = nullptr;
};

TEST(ChildReliefChoicesTest, SpousesMethodFollowsTheSpouseWhenOnlyTheSpouseTyped) {
    Osobno z;
    Osobno::kopia(z.mal)->UstawMetode(M::WszystkiePITZnane);
    Drain(*z.set);
    EXPECT_EQ(Osobno::kopia(z.pod)->Metoda(), M::WszystkiePITZnane);
    EXPECT_EQ(MetodaUlgiNaDzieci(z.pod), M::WszystkiePITZnane);
    // Leaving method 3 on the spouse's return takes the taxpayer's to method 2.
    Osobno::kopia(z.mal)->UstawMetode(M::Samodzielnie);
    Drain(*z.set);
    EXPECT_EQ(Osobno::kopia(z.pod)->Metoda(), M::PrzezProgram);
    EXPECT_EQ(MetodaUlgiNaDzieci(z.pod), M::PrzezProgram);
    // The return that was typed keeps Samodzielnie; only the other one falls back to PrzezProgram.
    // The typed method itself is copied across just for method three.
    EXPECT_EQ(MetodaUlgiNaDzieci(z.mal), M::Samodzielnie);
}

TEST(ChildReliefChoicesTest, TheTaxpayersTypedMethodTakesTheSpouseOffMethodThree) {
    Osobno z;
    Osobno::kopia(z.mal)->UstawMetode(M::WszystkiePITZnane);
    Drain(*z.set);
    // The taxpayer's return must first have followed the spouse to method three, or the next step
    // would not show a change of direction.
    ASSERT_EQ(MetodaUlgiNaDzieci(z.pod), M::WszystkiePITZnane);
    // Now the taxpayer's return is the one typed: the spouse's leaves method 3.
    Osobno::kopia(z.pod)->UstawMetode(M::Samodzielnie);
    Drain(*z.set);
    EXPECT_EQ(MetodaUlgiNaDzieci(z.pod), M::Samodzielnie);
    EXPECT_EQ(Osobno::kopia(z.mal)->Metoda(), M::PrzezProgram);
    EXPECT_EQ(MetodaUlgiNaDzieci(z.mal), M::PrzezProgram);
}

TEST(ChildReliefChoicesTest, SpousesMethodSynchronisationIsASetChildBeforeTheHalfSplit) {
    Osobno z;
    std::vector<std::u16string_view> names;
    for (int32_t i = 0; i < z.set->ChildCount(); ++i)
        names.push_back(z.set->GetChilds(i)->ClassName());
    // Gives the index of the first child with that class name, or names.size() if there is none,
    // which the ASSERT below rules out for the node under test.
    auto at = [&](std::u16string_view AName) {
        return std::find(names.begin(), names.end(), AName) - names.begin();
    };
    const auto node = at(u"TSynchronizacjaSposobuObliczaniaUlgiNaDzieciPrzyRozliczeniuOsobnym");
    ASSERT_LT(node, static_cast<long>(names.size()));
    // There must be exactly one node even though RejestrujSumyZestawuPITO is called again for each
    // set made in this program.
    EXPECT_EQ(std::count(names.begin(), names.end(),
                         u"TSynchronizacjaSposobuObliczaniaUlgiNaDzieciPrzyRozliczeniuOsobnym"),
              1);
    EXPECT_LT(at(u"TRodzajRozliczenia"), node);
    EXPECT_LT(at(u"TPITO_KwWspolnaUlgaNaDzieci"), node);
    EXPECT_LT(at(u"TIndywidualnaKwUlgiNaDzieciMalzonkow"), node);
    // The pp2 synchronisation must come directly after this node, not merely somewhere later.
    EXPECT_EQ(at(u"TSynchronizacjaPITO_pp2UlgaNaDzieci"), node + 1);
    EXPECT_LT(node, at(u"TPodatnicy"));
}

} // namespace
