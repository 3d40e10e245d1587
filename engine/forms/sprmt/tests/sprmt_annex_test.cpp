/*
 * Exercises the SPR/MT rules through complete returns instead of isolated fields. The SprMt
 * fixture builds a return with one annex, turns the full check on and calculates; a test then
 * changes fields, calculates again and compares the exact message texts of single nodes. Setting a
 * value alone is not enough, as the errors are read only after a new Calculate().
 */
#include "engine/core/IdentifierChecks.h"
#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pit36l/PIT36L.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/sprmt/SPRMT.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// Collects the messages in order, so a comparison with a one-element vector also proves that
// nothing else was reported.
std::vector<std::u16string> Texts(TFormNode* ANode) {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < ANode->ErrorCount(); ++i)
        out.push_back(ANode->Errors().GetError(i)->Text());
    return out;
}

const std::u16string kBezRoku =
    u"Podane daty \"Od\" - \"Do\" nie zawierają roku podatkowego, za który składane jest "
    u"zeznanie.";
const std::u16string kDoPrzedOd =
    u"Data \"Do\" jest wcześniejsza od daty \"Od\" - popraw wprowadzone dane.";

enum class Zeznanie { PIT36, PIT36L, PIT28 };

struct SprMt {
    explicit SprMt(Zeznanie AZeznanie = Zeznanie::PIT36) : set(NewSet(Rodzaj::Podatnika)) {
        // Most rules under test are silent without this switch, so it is set before the first
        // calculation.
        set->SetCheckAllErrors(true);
        switch (AZeznanie) {
        case Zeznanie::PIT36: {
            TPITSkala* pit = set.AddPITSkala(kdPod);
            // The tax-year rule covers a scale return only when PIT-36 is chosen; without this
            // line the PIT36 case would get no such message.
            pit->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
            annex = pit->SPRMTy->SPRMTyOsoby(kdPod)->AddSPRMT();
            break;
        }
        case Zeznanie::PIT36L: {
            // The PIT-36L of the set gets its SPR/MT list with its own family.
            auto* pit = set->AddForm<TPIT36L>(kdPod);
            annex = pit->CreateChild<TSPRMTy>(true, std::u16string())->AddSPRMT();
            break;
        }
        case Zeznanie::PIT28:
            annex = set->AddForm<TPIT28>(kdPod)->PIT28_SPRMTy->AddSPRMT();
            break;
        }
        Calculate(set.get());
    }
    // Sets both dates before calculating, so the rules never see a new start paired with an old
    // end.
    void Okres(TDateTime AOd, TDateTime ADo) {
        annex->SPRMT_DataOd->SetValue(AOd);
        annex->SPRMT_DataDo->SetValue(ADo);
        Calculate(set.get());
    }
    TestSet set;
    TSPRMT* annex = nullptr;
};

TDateTime D(int y, int m, int d) {
    return EncodeDateSerial(y, m, d);
}

// The expected dates rest on the test set's tax year being 2016. The empty message lists show that
// the preset period passes its own checks.
TEST(SprMtPeriod, NewAnnexCoversTheTaxYear) {
    SprMt s;
    ASSERT_NE(s.annex, nullptr);
    EXPECT_EQ(s.annex->Caption(), u"SPR/MT");
    EXPECT_EQ(s.annex->GetVersion(), u"1");
    EXPECT_EQ(s.annex->SPRMT_DataOd->Value(), D(2016, 1, 1));
    EXPECT_EQ(s.annex->SPRMT_DataDo->Value(), D(2016, 12, 31));
    EXPECT_TRUE(Texts(s.annex->SPRMT_DataOd).empty());
    EXPECT_TRUE(Texts(s.annex->SPRMT_DataDo).empty());
}

TEST(SprMtPeriod, PeriodMustCoverTheTaxYearOnBusinessReturns) {
    for (Zeznanie z : {Zeznanie::PIT36, Zeznanie::PIT36L, Zeznanie::PIT28}) {
        SCOPED_TRACE(static_cast<int>(z));
        SprMt s(z);
        s.Okres(D(2017, 1, 1), D(2017, 12, 31));
        EXPECT_EQ(Texts(s.annex->SPRMT_DataDo), std::vector<std::u16string>{kBezRoku});
        // Only half of 2016 is inside this period, yet it passes: the rule compares years, and
        // 2015 <= 2016 <= 2016 holds.
        s.Okres(D(2015, 7, 1), D(2016, 6, 30));
        EXPECT_TRUE(Texts(s.annex->SPRMT_DataDo).empty());
    }
}

// Runs the reversed-date rule on both pairs of dates, the report period and the decision's
// validity, which share one message.
TEST(SprMtPeriod, EndBeforeStartIsTheOnlyDateMessage) {
    SprMt s;
    s.Okres(D(2016, 6, 1), D(2016, 5, 1));
    EXPECT_EQ(Texts(s.annex->SPRMT_DataDo), std::vector<std::u16string>{kDoPrzedOd});

    s.annex->SPRMT_OkrObowDecyzOd->SetValue(D(2016, 6, 1));
    s.annex->SPRMT_OkrObowDecyzDo->SetValue(D(2016, 5, 1));
    Calculate(s.set.get());
    EXPECT_EQ(Texts(s.annex->SPRMT_OkrObowDecyzDo), std::vector<std::u16string>{kDoPrzedOd});

    // Date checks are part of the full check only.
    s.set->SetCheckAllErrors(false);
    Calculate(s.set.get());
    EXPECT_TRUE(Texts(s.annex->SPRMT_DataDo).empty());
}

TEST(SprMtEntity, AddressChecksFollowTheCountry) {
    SprMt s;
    TSPRMT_PodmiotPowiazany* p = s.annex->SPRMT_PodmiotPowiazany;
    // Written in lower case on purpose: the rules for Poland must apply all the same.
    p->Kraj->SetValue(u"polska");
    p->KodPocztowy->SetValue(u"00-950");
    Calculate(s.set.get());
    EXPECT_EQ(Texts(p->Powiat), std::vector<std::u16string>{u"Nie podano powiatu."});
    EXPECT_EQ(Texts(p->Wojewodztwo), std::vector<std::u16string>{u"Nie podano województwa."});
    EXPECT_EQ(Texts(p->Gmina), std::vector<std::u16string>{u"Nie podano gminy."});
    EXPECT_TRUE(Texts(p->KodPocztowy).empty());

    p->KodPocztowy->SetValue(u"0095");
    Calculate(s.set.get());
    EXPECT_EQ(Texts(p->KodPocztowy),
              std::vector<std::u16string>{u"Wpisano niepoprawny kod pocztowy."});

    // The postal code is still the malformed "0095" and the other four fields are still empty, so
    // the silence below comes from the country alone.
    p->Kraj->SetValue(u"Niemcy");
    Calculate(s.set.get());
    for (TFormNode* pole :
         {static_cast<TFormNode*>(p->Wojewodztwo), static_cast<TFormNode*>(p->Powiat),
          static_cast<TFormNode*>(p->Gmina), static_cast<TFormNode*>(p->Poczta),
          static_cast<TFormNode*>(p->KodPocztowy)})
        EXPECT_TRUE(Texts(pole).empty()) << Utf8(pole->ClassName());
    // The related entity's address never takes the person's address.
    EXPECT_FALSE(p->Kraj->Synchronization());
}

TEST(SprMtEntity, ForeignTaxNumberWithoutCountryCode) {
    SprMt s;
    TSPRMT_PodmiotPowiazany* p = s.annex->SPRMT_PodmiotPowiazany;
    // No Calculate() is needed first, because the fixture has already calculated the new annex
    // while all three identifiers were empty.
    EXPECT_EQ(Texts(p->SPRMT_IdPodatkNIPPodmPowiaz),
              std::vector<std::u16string>{
                  u"Nie podano danych w poz. " + p->SPRMT_IdPodatkNIPPodmPowiaz->NumerPola() +
                  u" i/lub " + p->SPRMT_NrIdentPodatkPodmZagrPodmPowiaz->NumerPola() + u"."});
    p->SPRMT_NrIdentPodatkPodmZagrPodmPowiaz->SetValue(u"DE123456789");
    Calculate(s.set.get());
    EXPECT_EQ(Texts(p->SPRMT_KodKrajuIdentPodatPodmPowiaz),
              std::vector<std::u16string>{
                  u"Nie podano kodu kraju pomimo podania numeru identyfikacji podatkowej podmiotu "
                  u"zagranicznego w poz. " +
                  p->SPRMT_NrIdentPodatkPodmZagrPodmPowiaz->NumerPola() + u"."});
    // The foreign number alone withdraws the message from the NIP field; the gap is now reported
    // at the country code.
    EXPECT_TRUE(Texts(p->SPRMT_IdPodatkNIPPodmPowiaz).empty());
    EXPECT_EQ(p->SPRMT_KodKrajuIdentPodatPodmPowiaz->Caption(),
              u"Kod kraju, o którym mowa w poz. " +
                  p->SPRMT_NrIdentPodatkPodmZagrPodmPowiaz->NumerPola());
}

TEST(SprMtSignature, FilledSignatureIsAlwaysReported) {
    for (bool checkAll : {true, false}) {
        // Each pass builds a fresh fixture. Its constructor turns the full check on, so the next
        // line has to come after it to test the other setting.
        SprMt s;
        s.set->SetCheckAllErrors(checkAll);
        s.annex->SPRMT_PodpisOsobySkladajacejSprawozd->SetValue(u"Jan Kowalski");
        Calculate(s.set.get());
        EXPECT_EQ(Texts(s.annex->SPRMT_PodpisOsobySkladajacejSprawozd),
                  std::vector<std::u16string>{u"Na formularzu papierowym osoba składająca "
                                              u"sprawozdanie powinna złożyć własnoręczny "
                                              u"podpis."});
    }
}

} // namespace
} // namespace vimo
