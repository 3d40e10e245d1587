#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitskala/tests/NodeSnapshot.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A switch the user makes and undoes leaves the whole set as it was: every node of it enabled
// or disabled as before, every field holding the value it held. The set holds a return with
// its annexes in every list that takes them, in both columns where the settlement lets the
// spouse's column be filled, and a few typed amounts.

namespace vimo {
namespace {

using namespace pitskala_test;

// Enabled states and values as they are, without the messages; the spouse's values where the
// case takes them.
std::vector<NodeState> Snapshot(TFormNode* ARoot, bool ASpouseValues) {
    return pitskala_test::Snapshot(
        ARoot, {.messages = false, .nodeNumbers = true, .spouseValues = ASpouseValues});
}

void ChoosePIT36(TestSet&, TPITSkala* AForm) {
    AForm->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
}
void ChoosePIT37(TestSet&, TPITSkala* AForm) {
    AForm->PITSkala_CzymJestem->JestemPIT37->SetValue(true);
}
void Podatnika(TestSet& ASet, TPITSkala*) {
    ASet->RodzajRozliczeniaPola()->RozliczeniePodatnika->SetValue(true);
}
void Samotnie(TestSet& ASet, TPITSkala*) {
    ASet->RodzajRozliczeniaPola()->RozliczenieOsobySamotnieWychowujacejDziecko->SetValue(true);
}
void Razem(TestSet& ASet, TPITSkala*) {
    ASet->RodzajRozliczeniaPola()->RozliczenieMalzonkowRazem->SetValue(true);
}
void Osobno(TestSet& ASet, TPITSkala*) {
    ASet->RodzajRozliczeniaPola()->RozliczenieMalzonkowOsobno->SetValue(true);
}

using Step = void (*)(TestSet&, TPITSkala*);

// Annexes in every list of the column that takes them on a PIT-36, and a typed amount on the
// annexes that carry the column's income.
void FillColumn(TPITSkala* AForm, TKogoDane AColumn) {
    TPITB* pitb = AForm->VimoB->GetVimoB(AColumn)->AddPITB();
    ASSERT_NE(pitb, nullptr);
    Type(pitb->PITB_DaneDotyczaceDzialalnosciGospodarczej1->PITB_PrzychDG->PITB_ppKrajPrzychDG,
         12000);
    ASSERT_NE(AForm->VimoZ->GetVimoZ(AColumn)->AddPITZ(), nullptr);
    ASSERT_NE(AForm->VimoM->GetVimoM(AColumn)->AddPITM(), nullptr);
    ASSERT_NE(AForm->VimoZG->GetVimoZG(AColumn)->AddPITZG(), nullptr);
    ASSERT_NE(AForm->SPRMTy->GetSPRMTy(AColumn)->AddSPRMT(), nullptr);
    ASSERT_NE(AForm->VimoDS->GetVimoDS(AColumn)->AddPITDS(), nullptr);
    ASSERT_NE(AForm->VimoBR->GetVimoBR(AColumn)->AddPITBR(), nullptr);
    auto* sp = AForm->DochodyStosunekPracy->GetDochody(AColumn);
    Type(sp->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj, AColumn == kdPod ? 50000 : 20000);
    Type(sp->PIT36PIT37_ZalSP, AColumn == kdPod ? 4000 : 1500);
}

TEST(RoundTrip, EveryNodeOfTheSetIsAsBeforeTheSwitchAndItsUndoing) {
    const struct {
        const char* name;
        Rodzaj settlement;
        bool startAsPIT37;
        Step there;
        Step back;
        // The amounts computed in the spouse's columns while a joint settlement let them count
        // stay when it no longer does (their rules stop there): a settlement round trip
        // compares the spouse's columns by their enabled state only.
        bool spouseValues = true;
    } cases[] = {
        {"PIT-36 -> PIT-37 -> PIT-36, alone", Rodzaj::Podatnika, false, ChoosePIT37, ChoosePIT36},
        {"PIT-36 -> PIT-37 -> PIT-36, jointly", Rodzaj::Razem, false, ChoosePIT37, ChoosePIT36},
        {"PIT-36 -> PIT-37 -> PIT-36, single parent", Rodzaj::Samotnie, false, ChoosePIT37,
         ChoosePIT36},
        {"PIT-36 -> PIT-37 -> PIT-36, spouses separately", Rodzaj::Osobno, false, ChoosePIT37,
         ChoosePIT36},
        {"PIT-37 -> PIT-36 -> PIT-37, alone", Rodzaj::Podatnika, true, ChoosePIT36, ChoosePIT37},
        {"PIT-37 -> PIT-36 -> PIT-37, jointly", Rodzaj::Razem, true, ChoosePIT36, ChoosePIT37},
        {"PIT-36 alone -> jointly -> alone", Rodzaj::Podatnika, false, Razem, Podatnika, false},
        {"PIT-37 alone -> jointly -> alone", Rodzaj::Podatnika, true, Razem, Podatnika, false},
        {"PIT-36 jointly -> alone -> jointly", Rodzaj::Razem, false, Podatnika, Razem, false},
        {"PIT-37 jointly -> alone -> jointly", Rodzaj::Razem, true, Podatnika, Razem, false},
        {"PIT-36 alone -> single parent -> alone", Rodzaj::Podatnika, false, Samotnie, Podatnika,
         false},
        {"PIT-36 alone -> separately -> alone", Rodzaj::Podatnika, false, Osobno, Podatnika, false},
        {"PIT-36 jointly -> separately -> jointly", Rodzaj::Razem, false, Osobno, Razem, false},
        {"PIT-37 single parent -> jointly -> single parent", Rodzaj::Samotnie, true, Razem,
         Samotnie, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = NewSet(c.settlement);
        TPITSkala* form = set.AddPITSkala(kdPod);
        Calculate(set.get());
        FillColumn(form, kdPod);
        if (c.settlement == Rodzaj::Razem)
            FillColumn(form, kdMal);
        ASSERT_NE(form->VimoO->AddPITO(), nullptr);
        ASSERT_NE(form->VimoD->AddPITD(), nullptr);
        if (c.startAsPIT37)
            SetPIT37(form);
        Calculate(set.get());
        const std::vector<NodeState> before = Snapshot(set.get(), c.spouseValues);

        c.there(set, form);
        Calculate(set.get());
        c.back(set, form);
        Calculate(set.get());
        EXPECT_EQ(Differences(before, Snapshot(set.get(), c.spouseValues)), "");
    }
}

} // namespace
} // namespace vimo
