/*
 * Checks how a PIT/O reads its surroundings when its return sits in a real set of forms. A small
 * test return takes the class name the set looks for, and Set adds one for the taxpayer and one
 * for the spouse under a chosen kind of settlement. The tests add annexes, type values, let Drain
 * carry the changes through the set, and then read messages, the synchronisation of the spouse
 * switch and a limited amount.
 */
#include "pito_fixture.h"

#include "engine/core/ZestawFormularzy.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::test;

namespace {

// A PIT-37 as the set of forms knows it (by its class name).
class TPITSkalaTestowy : public TZeznanieTestowe {
public:
    static constexpr std::u16string_view StaticClassName = u"TPITSkala";
    std::u16string_view ClassName() const override { return StaticClassName; }
    TPITSkalaTestowy(TFormNode* AParent, const pugi::xml_node*, bool, std::u16string,
                     TKogoDane AKogo)
        : TZeznanieTestowe(AParent, TPITORodzajZeznania::PIT37, AKogo) {}
};

// The pointers refer to forms held by the set, so they may be used only while it lives. AddForm
// can give null for a person, which is why the tests assert the pointers they go on to use.
struct Set {
    explicit Set(TEnumRodzajRozliczenia AKind) : set(NewRoot<TZestawFormularzy>(AKind)) {
        pod = set->AddForm<TPITSkalaTestowy>(kdPod);
        mal = set->AddForm<TPITSkalaTestowy>(kdMal);
    }
    NodePtr<TZestawFormularzy> set;
    TPITSkalaTestowy* pod = nullptr;
    TPITSkalaTestowy* mal = nullptr;
};

const std::u16string kOdznacz =
    u"Jeżeli małżonkowie rozliczają się indywidualnie i każdy z nich korzysta z odliczeń, "
    u"załącznik PIT/O wypełnia i dołącza do swojego zeznania każdy z małżonków, podając w nim "
    u"dane identyfikacyjne obojga małżonków - odznacz przełącznik \"Nie wypełniam danych "
    u"małżonka\".";

TEST(SetOfFormsTest, SeparateSettlementWithAnnexesOfBothSpousesAsksToUntickTheSwitch) {
    Set s(rroMalzonkowOsobno);
    ASSERT_NE(s.pod, nullptr);
    ASSERT_NE(s.mal, nullptr);
    TPITO* own = s.pod->Lista->AddPITO();
    Drain(*s.set);
    own->NieWypelniamDanychMalzonka->SetValue(true);
    Drain(*s.set);
    // Only the taxpayer has an annex so far.
    EXPECT_FALSE(HasMessage(*own->NieWypelniamDanychMalzonka, kOdznacz, errMid));

    s.mal->Lista->AddPITO();
    // The spouse's annex appears after the switch was last checked. Invalidating the switch's
    // branch makes the next Drain evaluate it again against the new state of the set.
    own->NieWypelniamDanychMalzonka->InvalidateBranch();
    Drain(*s.set);
    EXPECT_TRUE(HasMessage(*own->NieWypelniamDanychMalzonka, kOdznacz, errMid));
    // Synchronisation goes with separate settlement. The joint settlement in the next test turns
    // it off for the same switch.
    EXPECT_TRUE(own->NieWypelniamDanychMalzonka->Synchronization());
}

TEST(SetOfFormsTest, JointSettlementKeepsTheSwitchOutOfSynchronisation) {
    Set s(rroMalzonkowRazem);
    ASSERT_NE(s.pod, nullptr);
    // No annex is added for the spouse here: the joint kind of settlement and the taxpayer's
    // ticked switch are enough to raise the message.
    TPITO* own = s.pod->Lista->AddPITO();
    own->NieWypelniamDanychMalzonka->SetValue(true);
    Drain(*s.set);
    EXPECT_FALSE(own->NieWypelniamDanychMalzonka->Synchronization());
    EXPECT_TRUE(
        HasMessage(*own->NieWypelniamDanychMalzonka,
                   u"Wybrano rodzaj rozliczenia \"Rozliczenie małżonków RAZEM\" gdzie PIT/O "
                   u"dołączono do PIT-36/PIT-37 lub/i odrębne PIT/O dołączono do dwóch "
                   u"PIT-28 - w takim przypadku nie zaznacza się przełącznika \"Nie "
                   u"wypełniam danych małżonka\".",
                   errMid));
}

TEST(SetOfFormsTest, LimitsComeFromTheSetsYear) {
    Set s(rroPodatnika);
    ASSERT_NE(s.pod, nullptr);
    TPITO* own = s.pod->Lista->AddPITO();
    // An income of 20000 is well above the payment, so the yearly limit is what cuts the amount:
    // 5000 becomes 4866.
    s.pod->DochodPoOdliczeniach[0]->SetValue(zl(20000));
    own->OdliczeniaOdDochodu->Kolumna1->WplatyNaIKZE->Kwota()->SetValue(zl(5000));
    Drain(*s.set);
    EXPECT_EQ(own->OdliczeniaOdDochodu->Kolumna1->WplatyNaIKZE->Value(), zl(4866));
}

} // namespace
