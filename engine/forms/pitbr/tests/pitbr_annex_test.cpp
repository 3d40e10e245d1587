/*
 * Drives the annex the way a user would: a test types amounts or answers into the fields, runs a
 * calculation over the whole filing set, then reads values and messages back. Messages are picked
 * by the opening words of their text and then compared in full with the catalogue entry. The
 * fixture supplies a PIT/B up front because the return's list will not create a PIT/BR without
 * one. Several tests calculate more than once on the same set, so the later steps start from the
 * state the earlier ones left.
 */
#include "engine/core/MessageCatalog.h"
#include "engine/forms/pitb/PITB.h"
#include "engine/forms/pitbr/PITBR.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// A PIT-36 of the taxpayer with a PIT/B and the taxpayer's PIT/BR annexes.
struct Fixture {
    // Members are initialised in the order they are declared, and each one here uses those above
    // it. The PIT/B must also come before the first Add(), or the list would refuse the annex.
    TestSet set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    TPITB* pitb = form->VimoB->VimoBOsoby(kdPod)->AddPITB();
    TVimoBR* list = form->VimoBR->VimoBROsoby(kdPod);

    TPITBR* Add() {
        TPITBR* br = list->AddPITBR();
        // EXPECT_NE is used because the fatal ASSERT_ macros of GoogleTest cannot stand in a
        // function that returns a value.
        EXPECT_NE(br, nullptr);
        return br;
    }
    // Costs are typed as 0 so that the income equals the revenue: Dochod(5000) yields a business
    // income of 5000.
    void Dochod(int64_t AZloty) {
        Type(pitb->PITB_DaneDotyczaceDzialalnosciGospodarczej1->PITB_PrzychDG->PITB_ppKrajPrzychDG,
             AZloty);
        Type(pitb->PITB_DaneDotyczaceDzialalnosciGospodarczej1->PITB_KosztyDG->PITB_ppKrajKosztyDG,
             0);
    }
    void Run() { Calculate(set.get()); }
    void RunAll() {
        // The switch stays on for the rest of the test, as nothing in the fixture clears it. A
        // plain Run() after RunAll() is still a full check.
        set->SetCheckAllErrors(true);
        Run();
    }
};

// Builds the expected text from the catalogue entry with the same kind of arguments, so position
// numbers are not written into the tests. Formatting also turns a doubled percent sign into a
// single one.
std::u16string Tekst(int ANumer, const TFormatArgs& AArgs) {
    return FormatText(UserMsgObliczen(ANumer).Def, std::span<const TFormatArg>(AArgs));
}

TEST(PITBR, ThirtyPercentOfTheSocialSecurityCosts) {
    Fixture f;
    TPITBR* br = f.Add();
    auto* k8 = br->PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1;
    auto* p9 = br->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1;
    Type(k8, 10000);
    p9->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1_DodatkDzialan->Tak->SetValue(true);
    f.Run();
    EXPECT_EQ(p9->NullableValue(), Zl(3000));

    // The limit is 3000, so this entry exceeds it by the smallest step. The typed amount is then
    // checked against the limit even though the question is still answered yes.
    Type(p9, 3000, 1);
    f.Run();
    const auto msgs = MessagesStartingWith(p9, u"Kwota odliczenia nie może przekroczyć 30%");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].weight, errHigh);
    EXPECT_EQ(msgs[0].text, Tekst(598, {k8->NumerPola(), Amount::fromUnits(3000)}));
    // The stored text escapes the percent sign.
    EXPECT_NE(UserMsgObliczen(598).Def.find(u"30%% kwoty"), std::u16string::npos);
}

TEST(PITBR, TenOrTwentyPercentOfTheOtherCosts) {
    Fixture f;
    TPITBR* br = f.Add();
    Type(br->PITBR_KosztKwalifikNabycMaterialowSurowcowArt26eUst2Pkt2, 600);
    Type(br->PITBR_KosztKwalifikOdpisowAmortyzArt26eUst3, 400);
    auto* p15 = br->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2;
    p15->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2_DodatkDzialan->Tak->SetValue(true);
    f.RunAll();
    EXPECT_EQ(br->PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3->NullableValue(), Zl(1000));
    // The small-business question is unanswered at this point, so 10 % of 1000 applies.
    EXPECT_EQ(p15->NullableValue(), Zl(100));
    const auto info = MessagesStartingWith(p15, u"Program obliczył");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].weight, errInfo);
    EXPECT_EQ(info[0].text,
              Tekst(602, {br->PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3->NumerPola(),
                          br->PITBR_PodatnikMikroprzedsiebiorMalySredni->NumerPola()}));

    // The same costs with a yes give 20 %, which shows that the earlier result is replaced on
    // recalculation.
    br->PITBR_PodatnikMikroprzedsiebiorMalySredni->Tak->SetValue(true);
    f.Run();
    EXPECT_EQ(p15->NullableValue(), Zl(200));

    // Answered no and left empty: asked for 0,00, with no cap check.
    p15->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2_DodatkDzialan->Nie->SetValue(true);
    f.RunAll();
    EXPECT_EQ(p15->NullableValue(), std::nullopt);
    EXPECT_EQ(MessagesStartingWith(p15, u"Nie podano kwoty podlegającej").size(), 1u);
    EXPECT_TRUE(MessagesStartingWith(p15, u"Kwota odliczenia").empty());
}

TEST(PITBR, DeductionLimitedToTheBusinessIncome) {
    struct Case {
        int64_t income;
        int64_t expected;
    };
    // One income lies below the 8000 of costs and one above, so each side of the minimum is taken
    // once. A new fixture per case keeps the incomes apart.
    for (const Case& c : {Case{5000, 5000}, Case{9000, 8000}}) {
        SCOPED_TRACE(c.income);
        Fixture f;
        f.Dochod(c.income);
        TPITBR* br = f.Add();
        Type(br->PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8, 8000);
        f.Run();
        EXPECT_EQ(br->PITBR_KwKosztKwalifikPodlegOdlicz->NullableValue(), Zl(8000));
        EXPECT_EQ(br->PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG->NullableValue(),
                  Zl(c.expected));
    }
}

TEST(PITBR, WithoutPitbThePitbIsAskedFor) {
    TestSet set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    Calculate(set.get());
    // The return's list refuses a PIT/BR without PIT/B; the base list's own add does not.
    TVimoBR* list = form->VimoBR->VimoBROsoby(kdPod);
    // The call is virtual and reaches the return's own list, which refuses. The qualified call
    // below bypasses that override, the only way here to get an annex without a PIT/B.
    EXPECT_EQ(list->AddPITBR(), nullptr);
    TPITBR* br = list->TVimoBR::AddPITBR();
    ASSERT_NE(br, nullptr);
    Type(br->PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8, 100);
    Calculate(set.get());
    // The missing income stops the chain only at the last step: 17 is computed, while 18 has no
    // value at all.
    EXPECT_EQ(br->PITBR_KwKosztKwalifikPodlegOdlicz->NullableValue(), Zl(100));
    EXPECT_EQ(br->PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG->NullableValue(),
              std::nullopt);
    const auto msgs = MessagesStartingWith(br, u"Nie załączono załącznika(-ów) PIT/B");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].weight, errHigh);
    EXPECT_EQ(msgs[0].text, UserMsgObliczen(607).Def);
}

TEST(PITBR, LaterAnnexAddsResearchUnitsOnly) {
    Fixture f;
    TPITBR* first = f.Add();
    TPITBR* second = f.Add();
    auto* k10 = second->PITBR_KosztKwalifikNabycMaterialowSurowcowArt26eUst2Pkt2;
    Type(k10, 500);
    f.Run();
    EXPECT_EQ(second->PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3->NullableValue(),
              std::nullopt);
    const auto msgs = MessagesStartingWith(second, u"W kolejnych załącznikach PIT/BR");
    ASSERT_EQ(msgs.size(), 1u);
    // The message sits on the filled field itself, not on the annex.
    EXPECT_EQ(msgs[0].node, k10);
    EXPECT_EQ(msgs[0].weight, errLow);
    EXPECT_EQ(msgs[0].text, Tekst(591, {k10->NumerPola()}));
    EXPECT_TRUE(MessagesStartingWith(first, u"W kolejnych").empty());

    // A unit of the second annex is checked against the first annex's kind of research.
    first->PITBR_RodzajBadanNaukowych->BadaniaStosowane->SetValue(true);
    // The first annex chooses applied research, so basic research counts as not chosen. The second
    // annex's own answer is never set, so the message has to come from the first one's.
    auto* unit = second->PITBR_DaneJednostkiNaukowej_1;
    unit->PITBR_NazwaPelnaJednostkiNaukowej->SetValue(u"Instytut");
    f.Run();
    EXPECT_EQ(MessagesStartingWith(unit->PITBR_NazwaPelnaJednostkiNaukowej,
                                   u"Nie wybrano \"badań podstawowych\"")
                  .size(),
              1u);
}

// The names, the birth date and the year are the first annex's: a later one neither follows the
// person, nor proposes the year, nor asks for them, and reports them only when they are typed.
TEST(PITBR, LaterAnnexLeavesTheIdentificationAndYearToTheFirst) {
    Fixture f;
    TPITBR* first = f.Add();
    TPITBR* second = f.Add();
    f.RunAll();
    auto* id1 = first->PITBR_DaneIdentyfikacyjne;
    auto* id2 = second->PITBR_DaneIdentyfikacyjne;
    // The casts give the braced list a single element type; without them the three different field
    // classes would not form one list.
    for (TFormNode* field :
         {static_cast<TFormNode*>(id1->Nazwisko), static_cast<TFormNode*>(id1->PierwszeImie),
          static_cast<TFormNode*>(id1->DataUrodzenia)})
        EXPECT_TRUE(field->Synchronization());
    for (TFormNode* field :
         {static_cast<TFormNode*>(id2->Nazwisko), static_cast<TFormNode*>(id2->PierwszeImie),
          static_cast<TFormNode*>(id2->DataUrodzenia)})
        EXPECT_FALSE(field->Synchronization());
    EXPECT_EQ(MessagesStartingWith(id1->Nazwisko, u"Nie podano nazwiska").size(), 1u);
    EXPECT_EQ(MessagesStartingWith(id1->PierwszeImie, u"Nie podano pierwszego").size(), 1u);
    EXPECT_EQ(MessagesStartingWith(id1->DataUrodzenia, u"Nie podano daty").size(), 1u);
    // The identifier is every annex's own.
    EXPECT_TRUE(Messages(id2->Nazwisko).empty());
    EXPECT_TRUE(Messages(id2->PierwszeImie).empty());
    EXPECT_TRUE(Messages(id2->DataUrodzenia).empty());
    EXPECT_FALSE(MessagesStartingWith(id2->NrIdent, u"Nie podano identyfikatora").empty());
    EXPECT_EQ(first->PITBR_Rok->Value(), 2016);
    EXPECT_TRUE(second->PITBR_Rok->Empty());
    EXPECT_TRUE(Messages(second->PITBR_Rok).empty());
    EXPECT_TRUE(MessagesStartingWith(second, u"W kolejnych").empty());

    // Typing a surname and a year turns the silence checked above into one message for each field.
    id2->Nazwisko->SetValue(u"Kowalski");
    second->PITBR_Rok->SetValue(2016);
    f.RunAll();
    for (TFormNode* typed :
         {static_cast<TFormNode*>(id2->Nazwisko), static_cast<TFormNode*>(second->PITBR_Rok)}) {
        // The cast down is valid because both nodes in the list are form fields; NumerPola() is
        // called through it.
        auto* field = static_cast<TPoleFormularza*>(typed);
        const auto msgs = MessagesStartingWith(field, u"W kolejnych");
        ASSERT_EQ(msgs.size(), 1u);
        EXPECT_EQ(msgs[0].weight, errLow);
        EXPECT_EQ(msgs[0].text, Tekst(591, {field->NumerPola()}));
    }
    // Reporting does not clear the field: the typed surname survives the calculation.
    EXPECT_EQ(id2->Nazwisko->Value(), u"Kowalski");
}

TEST(PITBR, CountOfAnnexes) {
    Fixture f;
    TPITBR* br = f.Add();
    f.Run();
    auto* count = br->PITBR_LacznaLiczbaPITBR;
    // The limit is on the length of the text, two characters, so 99 is the largest number that
    // passes and 100 is the smallest that fails.
    count->SetValue(99);
    f.Run();
    EXPECT_TRUE(MessagesStartingWith(br, u"W poz. ").empty());
    count->SetValue(100);
    f.Run();
    const auto msgs = MessagesStartingWith(br, u"W poz. ");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].weight, errLow);
    EXPECT_EQ(msgs[0].text, u"W poz. " + count->NumerPola() +
                                u" tekst jest zbyt długi. Maksymalna długość tekstu to 2 zn.");
}

} // namespace
} // namespace vimo
