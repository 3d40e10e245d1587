/*
 * Tests how the relief for one child is shared between two parents, both for spouses filing
 * separately in one set and for a joint return. The annexes state who claims the child and for
 * which months, the set works out the shared amount, and the split comes back to each parent's
 * claim and relief row. Because the result depends on both parents, the whole set is drained after
 * a change. Amounts are in grosze: a full year is 111204, or 12 months of 9267.
 */
#include "pito_fixture.h"

#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pito/PitoJointChildRelief.h"
#include "engine/forms/pito/PitoSetTotals.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::test;

namespace {

// A test return that goes by the class name TPITSkala and is fixed to the PIT-37 kind. The unnamed
// constructor arguments are ignored.
class TPITSkalaWZestawie : public TZeznanieTestowe {
public:
    static constexpr std::u16string_view StaticClassName = u"TPITSkala";
    std::u16string_view ClassName() const override { return StaticClassName; }
    TPITSkalaWZestawie(TFormNode* AParent, const pugi::xml_node*, bool, std::u16string,
                       TKogoDane AKogo)
        : TZeznanieTestowe(AParent, TPITORodzajZeznania::PIT37, AKogo) {}
};

// Spouses filing separately, each with a PIT-37 and a PIT/O claiming the same child for the
// whole year.
struct OsobnoZDzieckiem {
    OsobnoZDzieckiem() {
        // Done before the set is created, here and in the joint test below.
        RejestrujSumyZestawuPITO();
        set = NewRoot<TZestawFormularzy>(rroMalzonkowOsobno);
        for (TKogoDane kogo : {kdPod, kdMal}) {
            auto* form = set->AddForm<TPITSkalaWZestawie>(kogo);
            form->Podatek->SetValue(zl(10000));
            form->DochodPoOdliczeniach[0]->SetValue(zl(40000));
            TPITO* annex = form->Lista->AddPITO();
            TPITO_DaneIdentyfikacyjneDziecka* s = annex->Dzieci[0];
            s->Imie->SetValue(u"Jan");
            // The surnames differ in letter case and no PESEL is given, yet both entries must
            // count as the same child.
            s->Nazwisko->SetValue(kogo == kdPod ? u"Kowalski" : u"KOWALSKI");
            s->DataUr->SetValue(EncodeDate(2010, 4, 1));
            s->OdliczeniePIT->Kolumna1->OdliczenieCalyRok->SetValue(true);
            (kogo == kdPod ? pod : mal) = form;
            (kogo == kdPod ? aPod : aMal) = annex;
        }
        // Tests start from a calculated set; after changing a field they have to call run() again.
        run();
    }
    void run() { Drain(*set); }
    // The share granted for the first child, as opposed to row(), which is the relief row of the
    // whole column.
    static TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci* d(TPITO* AAnnex) {
        return AAnnex->Dzieci[0]->OdliczeniePIT->Kolumna1->PrzyslugOdliczenie;
    }
    static TPITO_UlgaNaDzieci* row(TPITO* AAnnex) {
        return AAnnex->OdliczeniaOdPodatkuMalzonkow->Kolumna1->UlgaNaDzieci;
    }
    NodePtr<TZestawFormularzy> set;
    // These four point into the tree held by set and are usable only while it lives.
    TPITSkalaWZestawie* pod = nullptr;
    TPITSkalaWZestawie* mal = nullptr;
    TPITO* aPod = nullptr;
    TPITO* aMal = nullptr;
};

TEST(JointChildReliefTest, SameChildOfSpousesFilingSeparatelyIsSplitInHalves) {
    OsobnoZDzieckiem z;
    EXPECT_EQ(z.aPod->Dzieci[0]->MaxKwUlgiNaDzieckoWspolna->Value(), gr(111204));
    EXPECT_EQ(KwWspolnaUlgaNaDzieci(*z.set)->Value(), gr(111204));
    // Both spouses ask for halves, so 111204 is divided into 55602 each.
    for (TPITO* annex : {z.aPod, z.aMal})
        OsobnoZDzieckiem::row(annex)->pp2UlgaNaDzieci->SetValue(true);
    z.run();
    for (TPITO* annex : {z.aPod, z.aMal}) {
        EXPECT_EQ(OsobnoZDzieckiem::d(annex)->Value(), gr(55602));
        EXPECT_EQ(OsobnoZDzieckiem::row(annex)->ppUlgaNaDzieci->Value(), gr(55602));
        EXPECT_EQ(OsobnoZDzieckiem::row(annex)->Value(), gr(55602));
    }
}

TEST(JointChildReliefTest, WithoutHalvesTheSplitFollowsTheRooms) {
    OsobnoZDzieckiem z;
    // Taxes of 3000 and 1000 leave room in the ratio 3 to 1. Three quarters of 111204 is 83403 and
    // the spouse gets the remaining 27801.
    z.pod->Podatek->SetValue(zl(3000));
    z.mal->Podatek->SetValue(zl(1000));
    z.run();
    EXPECT_EQ(OsobnoZDzieckiem::d(z.aPod)->Value(), gr(83403));
    EXPECT_EQ(OsobnoZDzieckiem::d(z.aMal)->Value(), gr(111204 - 83403));
    EXPECT_EQ(OsobnoZDzieckiem::row(z.aPod)->ppUlgaNaDzieci->Value(), gr(83403));
    auto* own = IndywidualnaKwUlgiNaDzieci(*z.set)->Podatnik->IndywidualnaKwUlgiNaDzieci;
    EXPECT_EQ(own->Value(), gr(83403));
}

TEST(JointChildReliefTest, DifferentHalvesAnswersStopTheSplit) {
    OsobnoZDzieckiem z;
    // The set hands a typed answer to the other spouse unless the user locked that one.
    OsobnoZDzieckiem::row(z.aMal)->pp2UlgaNaDzieci->SetCalcLockByUser(true);
    OsobnoZDzieckiem::row(z.aPod)->pp2UlgaNaDzieci->SetValue(true);
    z.run();
    EXPECT_FALSE(OsobnoZDzieckiem::row(z.aMal)->pp2UlgaNaDzieci->Value());
    // The conflict is reported once, on the set itself and not on either annex, and no share is
    // granted.
    EXPECT_EQ(z.set->ErrorCount(), 1);
    EXPECT_TRUE(OsobnoZDzieckiem::d(z.aPod)->Empty());
}

TEST(JointChildReliefTest, JointReturnSharesTheMonthsBothParentsClaim) {
    RejestrujSumyZestawuPITO();
    auto set = NewRoot<TZestawFormularzy>(rroMalzonkowRazem);
    auto* form = set->AddForm<TPITSkalaWZestawie>(kdPod);
    // An assertion that stops the test, because form is dereferenced right after it.
    ASSERT_NE(form, nullptr);
    form->Wspolne->SetValue(true);
    form->Podatek->SetValue(zl(10000));
    TPITO* annex = form->Lista->AddPITO();
    TPITO_DaneIdentyfikacyjneDziecka* s = annex->Dzieci[0];
    s->PESEL->SetValue(u"16210101235");
    s->OdliczeniePIT->Kolumna1->OdliczenieCalyRok->SetValue(true);
    // The spouse claims the first half of the year only.
    for (int32_t m = 1; m <= 6; ++m)
        s->OdliczeniePIT->Kolumna2->OdliczenieMiesiacami->GetMiesiac(m)->SetValue(true);
    Drain(*set);
    // The months claimed by both parents are the first six: 6 * 9267 = 55602.
    EXPECT_EQ(s->MaxKwUlgiNaDzieckoWspolna->Value(), gr(6 * 9267));
    EXPECT_EQ(KwWspolnaUlgaNaDzieci(*set)->Value(), gr(6 * 9267));
    // The taxpayer: the own half-year plus half of the shared one; the spouse: the other half.
    auto* both = annex->OdliczeniaOdPodatkuMalzonkow;
    // The taxpayer alone has 111204 - 55602 = 55602, and half of the shared 55602 adds 27801,
    // which makes 83403. The spouse gets the other 27801, so the two shares add up to the full
    // year.
    EXPECT_EQ(s->OdliczeniePIT->Kolumna1->PrzyslugOdliczenie->Value(),
              gr(111204 - 6 * 9267 + 27801));
    EXPECT_EQ(s->OdliczeniePIT->Kolumna2->PrzyslugOdliczenie->Value(), gr(6 * 9267 - 27801));
    EXPECT_EQ(both->Kolumna1->UlgaNaDzieci->ppUlgaNaDzieci->Value(),
              s->OdliczeniePIT->Kolumna1->PrzyslugOdliczenie->Value());
    EXPECT_EQ(both->Kolumna2->UlgaNaDzieci->ppUlgaNaDzieci->Value(), gr(27801));
}

} // namespace
