// Checks of the set that no single form can make: cost limits over domestic and foreign costs,
// forms of a deceased spouse, PIT-28/A revenue in a settlement that excludes it, and the research
// relief next to a special-economic-zone permit.

#include "engine/forms/generator/GeneratorMessages.h"
#include "engine/forms/generator/tests/GeneratorTestSet.h"
#include "engine/forms/pit28a/PIT28A.h"
#include "engine/forms/pit38/PIT38.h"
#include "engine/forms/pitb/PITB.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/ForeignIncomeProgression.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitskala/PersonalActivitySection.h"
#include "engine/forms/pitskala/TaxComputation.h"
#include "engine/forms/sser/SSER.h"

namespace vimo {
namespace {

using namespace generator_test;
namespace komunikat = generator::komunikat;

// Stops just before the amount, so it serves both as the prefix to search messages by and as the
// start of the full text expected in the first test.
constexpr char16_t kLimitPkt7[] =
    u"Łączna (tj. z Polski i z zagranicy dla źródeł przychodów z metodą proporcjonalną i metodą "
    u"wyłączenia z progresją) kwota kosztów uzyskania przychodu z kilku stosunków prawnych art. 13 "
    u"pkt 7 ustawy przekracza przysługujący limit kosztów w wysokości ";

// Enters 1500 of domestic and 600 of foreign costs under art. 13 pkt 7: each is within the limit
// of 2 002,05, but together they make 2100. The constructor arguments choose the form and whether
// every message is asked for, the two conditions the tests vary. `set` has to stay declared before
// `form`, whose initialiser uses it.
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
        // The search may find no such field, and then just the domestic 1500 is entered, which is
        // within the limit. On a PIT-36 that would show up as a missing message in the first test.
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
    // The message hangs on the whole return and not on either cost field, because the sum belongs
    // to both.
    EXPECT_EQ(msgs[0].node, c.form);
    EXPECT_EQ(msgs[0].weight, errHigh2);
    // The amount is read from the settings, so the expected text follows the limit stored there
    // instead of repeating it.
    const std::u16string limit = c.form->GlobalSettings()->LimitPodatkowyAsText(2, 2016);
    EXPECT_EQ(Utf8(msgs[0].text),
              Utf8(kLimitPkt7 + limit + u" - popraw wprowadzone dane dla podatnika."));
}

// Each line changes one argument of the `Costs(false)` that does bring the message, so an empty
// result is due to that change alone.
TEST(CostLimits, OnlyPit36AndOnlyWhenEveryMessageIsAskedFor) {
    EXPECT_TRUE(Costs(true).pkt7().empty());
    EXPECT_TRUE(Costs(false, false).pkt7().empty());
}

// A PIT-36 of the taxpayer alone, every message asked for.
struct Pit36 {
    TestSet set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    Pit36() {
        form->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
        SetIndywidualnie(form);
        set->SetCheckAllErrors(true);
        Calculate(set.get());
    }
    // Root of the taxpayer's foreign income; the tests search below it for single cost fields and
    // assert that each was found before typing into it.
    TFormNode* zagranica() const {
        return form->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(kdPod)
            ->PIT36_DochodyOsiagnieteZaGranica;
    }
    std::u16string limit(int32_t AKind) const {
        return form->GlobalSettings()->LimitPodatkowyAsText(AKind, 2016);
    }
    // The arguments must come in the order of the placeholders in the catalogue text. The art. 13
    // and employee cost texts take the limit first and then the person, the text on 50% costs the
    // person first.
    std::u16string tekst(int ANumer, const TFormatArgs& AArgs) const {
        return FormatText(UserMsgObliczen(ANumer).Def, std::span<const TFormatArg>(AArgs));
    }
    // The messages on the return with the catalogue text of a number.
    std::vector<Message> messages(int ANumer) const {
        // The filled-in values differ from case to case, so the search uses the catalogue text up
        // to its first placeholder. Without a % `find` gives npos and `substr` keeps the whole
        // text.
        const std::u16string def = UserMsgObliczen(ANumer).Def;
        const std::u16string head = def.substr(0, def.find(u'%'));
        return MessagesStartingWith(form, head);
    }
};

TEST(CostLimits, EachPointOfArt13AddsItsDomesticAndForeignCosts) {
    using generator::Potomek;
    const struct {
        int point;
        int message;
    } cases[] = {{5, komunikat::LimitArt13Pkt5},
                 {7, komunikat::LimitArt13Pkt7},
                 {9, komunikat::LimitArt13Pkt9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        // A new return for each point, so that amounts typed for one point cannot bring up the
        // message of another.
        Pit36 r;
        auto* koszty = r.form->DochodyDzialOsob->GetDochody(kdPod)->PIT36PIT37_KosztyDzialOsob;
        TPFKwotowe* kraj = nullptr;
        TPFKwotowe* zagr = nullptr;
        switch (c.point) {
        case 5:
            kraj = koszty->PIT36_ppKosztyDzialOsob_Art13Pkt5
                       ->PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt5Kw;
            zagr =
                Potomek<TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres>(r.zagranica());
            break;
        case 7:
            kraj = koszty->PIT36_ppKosztyDzialOsob_Art13Pkt7
                       ->PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt7Kw;
            zagr =
                Potomek<TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProgres>(r.zagranica());
            break;
        default:
            kraj = koszty->PIT36_ppKosztyDzialOsob_Art13Pkt9
                       ->PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt9Kw;
            zagr =
                Potomek<TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProgres>(r.zagranica());
            break;
        }
        // A failed ASSERT leaves the whole test function, so the remaining points are not run
        // either.
        ASSERT_NE(kraj, nullptr);
        ASSERT_NE(zagr, nullptr);
        // Each alone stays within the limit of 2 002,05.
        TypeOver(r.set.get(), kraj, 1500);
        TypeOver(r.set.get(), zagr, 500);
        EXPECT_TRUE(r.messages(c.message).empty());
        // The domestic 1500 stays in place: with 500 the sum was 2000, with 600 it is 2100 and
        // passes the limit.
        TypeOver(r.set.get(), zagr, 600);
        const auto msgs = r.messages(c.message);
        ASSERT_EQ(msgs.size(), 1u);
        EXPECT_EQ(msgs[0].weight, errHigh2);
        EXPECT_EQ(msgs[0].text, r.tekst(c.message, {r.limit(2), u"podatnika"}));
        // The other points see nothing.
        for (const auto& other : cases) {
            // The message of the point under test was counted above; the other two must be absent,
            // which shows that the costs of different points are not added together.
            if (other.point != c.point) {
                EXPECT_TRUE(r.messages(other.message).empty());
            }
        }
    }
}

TEST(CostLimits, FiftyPercentCostsOfRightsAndEmploymentShareOneLimit) {
    using generator::Potomek;
    Pit36 r;
    TPFKwotowe* prawa = r.form->DochodyPrawa->GetDochody(kdPod)->PIT36PIT37_KosztyPrawa50Proc;
    auto* zagr = Potomek<TPIT36_Zagranica50ProcKosztyPrawaAutorskieMetProgres>(r.zagranica());
    ASSERT_NE(zagr, nullptr);
    TypeOver(r.set.get(), prawa, 30000);
    TypeOver(r.set.get(), zagr, 12764);
    // 42 764,00 is the limit itself.
    EXPECT_TRUE(r.messages(komunikat::LimitKosztowAutorskich).empty());
    // Adding 1 to the employment costs makes 42 765. This shows two things at once: the limit
    // itself is still allowed, and employment costs enter the same sum as domestic and foreign
    // costs of rights.
    TypeOver(r.set.get(),
             r.form->DochodyStosunekPracy->GetDochody(kdPod)->PIT36PIT37_KosztySP50Proc, 1);
    const auto msgs = r.messages(komunikat::LimitKosztowAutorskich);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].weight, errLow);
    EXPECT_EQ(msgs[0].text, r.tekst(komunikat::LimitKosztowAutorskich, {u"podatnika", r.limit(5)}));
}

TEST(CostLimits, EmployeeCostsTakeTheLimitOfTheirPayersAndCommuting) {
    // One row for each combination of payers and commuting. `kind` is the number handed to
    // `limit()` and also labels the case in a failure. The weight depends on the payers alone:
    // errHigh for several, errLow for one.
    const struct {
        bool several;
        bool commuting;
        int32_t kind;
        TErrorWeight weight;
        int message;
    } cases[] = {
        {true, true, 6, errHigh, komunikat::LimitWieleSPZDojazdem},
        {true, false, 8, errHigh, komunikat::LimitWieleSP},
        {false, true, 7, errLow, komunikat::LimitJedenSPZDojazdem},
        {false, false, 9, errLow, komunikat::LimitJedenSP},
    };
    // All four messages are searched for in each case, so a wrongly chosen text is noticed as well
    // as a missing one.
    const int all[] = {komunikat::LimitWieleSPZDojazdem, komunikat::LimitWieleSP,
                       komunikat::LimitJedenSPZDojazdem, komunikat::LimitJedenSP};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Pit36 r;
        TPIT36PIT37_KosztySP* koszty =
            r.form->DochodyStosunekPracy->GetDochody(kdPod)->PIT36PIT37_KosztySP;
        // The casts below give both arms of each conditional the type TEnumItem*, whatever the
        // class of the chosen option.
        auto* info = koszty->PIT36PIT37_ppKosztySPBezAutorskDodatkInf;
        (c.several ? static_cast<TEnumItem*>(info->PIT36PIT37_ppKosztySPIloscSP->ZWieluSP)
                   : info->PIT36PIT37_ppKosztySPIloscSP->ZJednegoSP)
            ->SetValue(true);
        (c.commuting ? static_cast<TEnumItem*>(info->PIT36PIT37_ppKosztySPInfoDojazd->ZDojazdem)
                     : info->PIT36PIT37_ppKosztySPInfoDojazd->BezDojazdu)
            ->SetValue(true);
        // Costs no higher than the tickets: the capped amount is not looked at.
        TypeOver(r.set.get(), koszty->PIT36PIT37_ppKosztySPBilety, 5000);
        TypeOver(r.set.get(), koszty->PIT36PIT37_ppKosztySPKw, 5000);
        // The capped amount is typed over as well, so that it holds the full 5000 when the tickets
        // are taken away below.
        TypeOver(r.set.get(), koszty->PIT36PIT37_ppKosztySPKwPoLimicie, 5000);
        for (int m : all)
            EXPECT_TRUE(r.messages(m).empty());

        // With the tickets at 0 they no longer cover the costs, so the same 5000 now counts
        // against the limit and just the message of this case may appear.
        TypeOver(r.set.get(), koszty->PIT36PIT37_ppKosztySPBilety, 0);
        for (int m : all) {
            const auto msgs = r.messages(m);
            if (m != c.message) {
                EXPECT_TRUE(msgs.empty());
                continue;
            }
            ASSERT_EQ(msgs.size(), 1u);
            EXPECT_EQ(msgs[0].weight, c.weight);
            EXPECT_EQ(msgs[0].text, r.tekst(m, {r.limit(c.kind), u"podatnika"}));
        }
    }
}

TEST(DeceasedSpouse, FormsOfTheDeceasedSpouseAreListedOnTheSet) {
    TestSet set = NewSet(Rodzaj::Razem);
    TPITSkala* form = set.AddPITSkala(kdPod);
    form->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
    form->PIT36PIT37_SposOpodatkowania->OpodatkowWspolnieZMalzonkiemZmarlym->SetValue(true);
    // Both persons get a PIT-38, yet a single message is expected, and it concerns the deceased.
    ASSERT_NE(set->AddForm<TPIT38>(kdMal), nullptr);
    ASSERT_NE(set->AddForm<TPIT38>(kdPod), nullptr);
    Calculate(set.get());
    // Searched on the set, because the message joins a choice made on one form with the presence
    // of another.
    const auto msgs = MessagesStartingWith(set.get(), u"Na PIT-36 / PIT-37 wybrano");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].node, set.get());
    EXPECT_EQ(msgs[0].weight, errMid);
    // Just the part naming the form is compared, so the rest of the wording may change without
    // breaking this test.
    EXPECT_NE(msgs[0].text.find(u"wypełniono formularze PIT-38 dla osoby zmarłej"),
              std::u16string::npos);
}

TEST(Pit28aInJointSettlement, OnlyRentalRevenueIsAllowed) {
    constexpr char16_t kSamotnie[] =
        u"Wybrano rozliczenie osoby samotnie wychowującej dziecko i jednocześnie na PIT-28/A "
        u"wykazano inne przychody niż z najmu, podnajmu, dzierżawy, poddzierżawy - w takim "
        u"przypadku nie można skorzystać z rozliczenia osoby samotnie wychowującej dziecko.";
    // The first run is the control: rental revenue alone must bring no message, so in the second
    // run it can come only from the added business row.
    for (bool business : {false, true}) {
        SCOPED_TRACE(business ? "business at 8,5 %" : "rental only");
        TestSet set = NewSet(Rodzaj::Samotnie);
        TPIT28* r = AddPIT28(set, kdPod);
        TPIT28A* a = r->PIT28_Vimo28A->AddPIT28A();
        ASSERT_NE(a, nullptr);
        // Entered in both runs, which leaves the business row as their one difference.
        Type(a->PIT28A_PrzychNajem85.czesci[0], 1000);
        if (business)
            Type(a->PIT28A_PrzychDG[2].czesci[0], 1000);
        Calculate(set.get());
        // The prefix is short on purpose of the empty check: in the rental run it rules out any
        // message on the set that starts this way, not just the full text above.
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
    // The attached SSE-R is what the expected message gives as the ground for refusing the relief.
    ASSERT_NE(form->SSERy->GetSSERy(kdPod)->AddSSER(), nullptr);
    Type(br->PITBR_KwKosztKwalifikPodlegOdlicz, 100);
    // The zone check needs no request for every message.
    set->SetCheckAllErrors(false);
    Calculate(set.get());
    // This message sits on the deduction field itself, unlike those on the deceased spouse and on
    // PIT-28/A revenue, which sit on the set.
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
