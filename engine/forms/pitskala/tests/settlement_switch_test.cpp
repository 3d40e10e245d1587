#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/TaxDue.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// An individually filed PIT-37 with its PIT/O and PIT/D, calculated, whose set the user then
// turns into a joint settlement of the spouses (and back): every annex recalculates with the
// return's new way of taxation, and nothing in the calculation throws.
TEST(SettlementSwitch, IndividualPit37WithPitoAndPitdBecomesJointAndBack) {
    auto set = NewSet(Rodzaj::Podatnika);
    set->SetCheckAllErrors(true);
    TPITSkala* form = set.AddPITSkala(kdPod);
    SetPIT37(form);
    pito::TPITO* pito = form->VimoO->AddPITO();
    ASSERT_NE(pito, nullptr);
    ASSERT_NE(form->VimoD->AddPITD(), nullptr);
    auto* sp = form->DochodyStosunekPracy->GetDochody(kdPod);
    Type(sp->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj, 50000);
    Type(sp->PIT36PIT37_ZalSP, 4000);
    ASSERT_NO_THROW(Calculate(set.get()));
    ASSERT_TRUE(form->PIT36PIT37_SposOpodatkowania->OpodatkowIndywidualne->Value());
    EXPECT_FALSE(pito->OpodatkowanieWspolne());

    set->RodzajRozliczeniaPola()->RozliczenieMalzonkowRazem->SetValue(true);
    ASSERT_NO_THROW(Calculate(set.get()));
    EXPECT_TRUE(form->PIT36PIT37_SposOpodatkowania->OpodatkowWspolnieZMalzonkiemZyjacym->Value());
    EXPECT_TRUE(form->WypelnianiePolMalzonkaDozwolone());
    EXPECT_TRUE(pito->OpodatkowanieWspolne());
    EXPECT_EQ(form->SymbolFormularza(), u"PIT-37");
    EXPECT_EQ(form->VimoO->Count(), 1);
    EXPECT_EQ(form->VimoD->Count(), 1);
    EXPECT_FALSE(
        form->ObliczenieZobowiazaniaPodatkowego->PIT36PIT37_SumaNaleznychZaliczek->Empty());

    // the spouse's income now counts on the joint return
    auto* spouse = form->DochodyStosunekPracy->GetDochody(kdMal);
    Type(spouse->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj, 10000);
    Type(spouse->PIT36PIT37_ZalSP, 500);
    ASSERT_NO_THROW(Calculate(set.get()));
    EXPECT_TRUE(MessagesStartingWith(form, u"Wpisano dane małżonka").empty());

    set->RodzajRozliczeniaPola()->RozliczeniePodatnika->SetValue(true);
    ASSERT_NO_THROW(Calculate(set.get()));
    EXPECT_TRUE(form->PIT36PIT37_SposOpodatkowania->OpodatkowIndywidualne->Value());
    EXPECT_FALSE(pito->OpodatkowanieWspolne());
    // the spouse's amounts left on an individual return are reported, not used
    EXPECT_FALSE(MessagesStartingWith(form, u"Wpisano dane małżonka").empty());
}

} // namespace
} // namespace vimo
