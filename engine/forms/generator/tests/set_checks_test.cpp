// Checks of the set that no single form can make: cost limits over domestic and foreign costs,
// forms of a deceased spouse, PIT-28/A revenue in a settlement that excludes it, and the research
// relief next to a special-economic-zone permit.

#include "engine/forms/generator/tests/GeneratorTestSet.h"
#include "engine/forms/pit28a/PIT28A.h"
#include "engine/forms/pit38/PIT38.h"
#include "engine/forms/pitb/PITB.h"
#include "engine/forms/pitskala/ForeignIncomeProgression.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitskala/PersonalActivitySection.h"
#include "engine/forms/pitskala/TaxComputation.h"
#include "engine/forms/sser/SSER.h"

namespace vimo {
namespace {

using namespace generator_test;

constexpr char16_t kLimitPkt7[] =
    u"Łączna (tj. z Polski i z zagranicy dla źródeł przychodów z metodą proporcjonalną i metodą "
    u"wyłączenia z progresją) kwota kosztów uzyskania przychodu z kilku stosunków prawnych art. 13 "
    u"pkt 7 ustawy przekracza przysługujący limit kosztów w wysokości ";

struct Costs {
    TestSet set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    explicit Costs(bool APit37, bool ACheckAll = true) {
        if (APit37)
            SetPIT37(form);
        else
            form->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
        SetIndywidualnie(form);
        set->SetCheckAllErrors(ACheckAll);
        Calculate(set.get());
        TypeOver(set.get(),
                 form->DochodyDzialOsob->GetDochody(kdPod)
                     ->PIT36PIT37_KosztyDzialOsob->PIT36_ppKosztyDzialOsob_Art13Pkt7
                     ->PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt7Kw,
                 1500);
        auto* foreign =
            generator::Potomek<TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProgres>(
                form->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(kdPod));
        if (foreign)
            TypeOver(set.get(), foreign, 600);
    }
    std::vector<Message> pkt7() const { return MessagesStartingWith(form, kLimitPkt7); }
};

TEST(CostLimits, DomesticAndForeignCostsAddUpAgainstOneLimit) {
    Costs c(false);
    const auto msgs = c.pkt7();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].node, c.form);
    EXPECT_EQ(msgs[0].weight, errHigh2);
    const std::u16string limit = c.form->GlobalSettings()->LimitPodatkowyAsText(2, 2016);
    EXPECT_EQ(Utf8(msgs[0].text),
              Utf8(kLimitPkt7 + limit + u" - popraw wprowadzone dane dla podatnika."));
}

TEST(CostLimits, OnlyPit36AndOnlyWhenEveryMessageIsAskedFor) {
    EXPECT_TRUE(Costs(true).pkt7().empty());
    EXPECT_TRUE(Costs(false, false).pkt7().empty());
}

TEST(DeceasedSpouse, FormsOfTheDeceasedSpouseAreListedOnTheSet) {
    TestSet set = NewSet(Rodzaj::Razem);
    TPITSkala* form = set.AddPITSkala(kdPod);
    form->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
    form->PIT36PIT37_SposOpodatkowania->OpodatkowWspolnieZMalzonkiemZmarlym->SetValue(true);
    ASSERT_NE(set->AddForm<TPIT38>(kdMal), nullptr);
    ASSERT_NE(set->AddForm<TPIT38>(kdPod), nullptr);
    Calculate(set.get());
    const auto msgs = MessagesStartingWith(set.get(), u"Na PIT-36 / PIT-37 wybrano");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].node, set.get());
    EXPECT_EQ(msgs[0].weight, errMid);
    EXPECT_NE(msgs[0].text.find(u"wypełniono formularze PIT-38 dla osoby zmarłej"),
              std::u16string::npos);
}

TEST(Pit28aInJointSettlement, OnlyRentalRevenueIsAllowed) {
    constexpr char16_t kSamotnie[] =
        u"Wybrano rozliczenie osoby samotnie wychowującej dziecko i jednocześnie na PIT-28/A "
        u"wykazano inne przychody niż z najmu, podnajmu, dzierżawy, poddzierżawy - w takim "
        u"przypadku nie można skorzystać z rozliczenia osoby samotnie wychowującej dziecko.";
    for (bool business : {false, true}) {
        SCOPED_TRACE(business ? "business at 8,5 %" : "rental only");
        TestSet set = NewSet(Rodzaj::Samotnie);
        TPIT28* r = AddPIT28(set, kdPod);
        TPIT28A* a = r->PIT28_Vimo28A->AddPIT28A();
        ASSERT_NE(a, nullptr);
        Type(a->PIT28A_PrzychNajem85.czesci[0], 1000);
        if (business)
            Type(a->PIT28A_PrzychDG[2].czesci[0], 1000);
        Calculate(set.get());
        const auto msgs = MessagesStartingWith(set.get(), u"Wybrano rozliczenie");
        if (!business) {
            EXPECT_TRUE(msgs.empty());
            continue;
        }
        ASSERT_EQ(msgs.size(), 1u);
        EXPECT_EQ(msgs[0].weight, errHigh);
        EXPECT_EQ(Utf8(msgs[0].text), Utf8(kSamotnie));
    }
}

TEST(SpecialZone, ResearchReliefNextToAPermitIsRefused) {
    TestSet set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    form->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
    // A PIT/BR follows the business annex PIT/B.
    form->VimoB->GetVimoB(kdPod)->AddPITB();
    TPITBR* br = form->VimoBR->GetVimoBR(kdPod)->AddPITBR();
    ASSERT_NE(br, nullptr);
    ASSERT_NE(form->SSERy->GetSSERy(kdPod)->AddSSER(), nullptr);
    Type(br->PITBR_KwKosztKwalifikPodlegOdlicz, 100);
    // The zone check needs no request for every message.
    set->SetCheckAllErrors(false);
    Calculate(set.get());
    const auto msgs = MessagesStartingWith(br->PITBR_KwKosztKwalifikPodlegOdlicz, u"Prawo do");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].weight, errHigh);
    EXPECT_EQ(Utf8(msgs[0].text),
              "Prawo do odliczenia nie przysługuje podatnikowi, jeżeli w roku podatkowym "
              "prowadził działalność na terenie specjalnej strefy ekonomicznej na podstawie "
              "zezwolenia (art. 26e ust. 6 ustawy) - załączono SSE-R; popraw wprowadzone dane.");
}

} // namespace
} // namespace vimo
