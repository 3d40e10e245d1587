/*
 * Checks the block through which a taxpayer passes one percent of the tax due to a public benefit
 * organisation: its limit, the amount asked for, the organisation's number and name, and the
 * messages. The fixture builds a set with a small form whose tax due is typed directly, and swaps
 * the process-wide register of organisations for a sample file. A test types into fields,
 * recalculates the set and only then reads values and messages. A separate test repeats the limit
 * check on real returns.
 */
#include "IdentTestSet.h"

#include "engine/core/OppRegister.h"
#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pit36l/PIT36L.h"
#include "engine/forms/pit39/PIT39.h"
#include "engine/forms/pitcfc/PITCFC.h"
#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoIdentification.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/ReturnFilingFields.h"
#include "engine/forms/pitskala/SpouseIdentification.h"
#include "engine/forms/pitskala/TaxDue.h"
#include "engine/forms/zap3/ZAP3.h"

#include <gtest/gtest.h>

namespace vimo::testkit {
namespace {

// Takes whole grosze; the raw unit is a hundredth of a grosz, so 1230 becomes 123000 raw, which is
// 12,30 zł.
Amount Zl(int64_t grosze) {
    return Amount::fromRaw(grosze * 100);
}

const std::u16string kBrak =
    u"Podano dane dotyczące wniosku o przekazanie 1% podatku należnego na rzecz OPP pomimo "
    u"niewystąpienia 1% podatku należnego.";

// A return whose tax due keeps its grosze, so that the block's own rounding shows.
class TZeznanieZPodatkiem : public TFormularzKogoData {
    VIMO_CLASS_NAME(TZeznanieZPodatkiem)
    using TFormularzKogoData::TFormularzKogoData;
    void InitializeChilds() override {
        TFormularzKogoData::InitializeChilds();
        PodatekNalezny = CreateChild<TKwota2>(true, u"Podatek należny");
        OPP = CreateChild<TOPP>(true, std::u16string());
    }
    // The block gets its tax due through this virtual method, so typing into the field steers the
    // limit after a recalculation.
    Amount PodatekNaleznyOPP() override { return PodatekNalezny->Value(); }
    TKwota2* PodatekNalezny = nullptr;
    TOPP* OPP = nullptr;
};

class OppBlock : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Assigning through the returned reference replaces the shared register itself, so the
        // block's rules look numbers up in the sample.
        DajBazeKRS() = TBazaKRS(std::string(VIMO_RESOURCES_DIR) + "/opp/WYKAZ_OPP_PROBNY.csv");
    }
    // The engine's register is shared by the process: leave it as the other tests expect.
    static void TearDownTestSuite() { DajBazeKRS() = TBazaKRS(); }
    void SetUp() override {
        set = NewSet();
        form = set->Add<TZeznanieZPodatkiem>(kdPod);
        opp = form->OPP;
        set->Calculate();
    }
    // Takes grosze and recalculates at once. After typing into another field a test has to call
    // Calculate itself before reading results.
    void TaxDue(int64_t grosze) {
        form->PodatekNalezny->SetValue(Zl(grosze));
        set->Calculate();
    }
    TppWnioskowanaKwotaOPPmax* Max() { return opp->WnioskowanaKwotaOPP->ppWnioskowanaKwotaOPPmax; }

    NodePtr<TTestZestaw> set;
    TZeznanieZPodatkiem* form = nullptr;
    TOPP* opp = nullptr;
};

TEST_F(OppBlock, LimitIsOnePercentCutToTenGrosze) {
    // 1234,56 gives 12,3456, and cutting to ten grosze leaves 12,30; rounding to the nearest grosz
    // would give 12,35.
    TaxDue(123456);
    EXPECT_EQ(opp->PodatekNalezny(), Zl(123456));
    EXPECT_EQ(opp->MaxKwotaOPP(), Zl(1230));
}

TEST(OppTaxDue, EachReturnGivesItsOwnTaxDue) {
    auto set = NewSet();
    auto* pit28 = set->Add<TPIT28>(kdPod);
    auto* pit36l = set->Add<TPIT36L>(kdPod);
    auto* pit39 = set->Add<TPIT39>(kdPod);
    auto* cfc = set->Add<TPITCFC>(kdPod);
    auto* pit37 = set->Add<TPITSkala>(kdPod);
    pit28->PIT28_KwotaNaleznegoRyczaltu->SetValue(Zl(10000));
    // The short lock set by typing ends when another field is typed into, as happens just below.
    // The user lock keeps this tax against a computed value when the set is calculated.
    pit28->PIT28_KwotaNaleznegoRyczaltu->SetCalcLockByUser(true);
    pit36l->PIT36L_PodatekNalezny->SetValue(Zl(20000));
    pit36l->PIT36L_PodatekNalezny->SetCalcLockByUser(true);
    pit39->PIT39_PodatekNalezny->SetValue(Zl(30000));
    pit39->PIT39_PodatekNalezny->SetCalcLockByUser(true);
    cfc->PITCFC_PodatekNaleznyPoOdliczZaRokPodatk->SetValue(Zl(40000));
    cfc->PITCFC_PodatekNaleznyPoOdliczZaRokPodatk->SetCalcLockByUser(true);
    pit37->ObliczenieZobowiazaniaPodatkowego->PIT36PIT37_PodatekNalezny->SetValue(Zl(50099));
    set->Calculate();
    // The limits are in grosze: 100,00 of tax gives 1,00. They all differ, so a block that read
    // another return's tax would fail.
    const std::pair<TOPP*, int64_t> cases[] = {
        {pit28->OPP, 100},      {pit36l->OPP, 200}, {pit39->OPP, 300},
        {cfc->PITCFC_OPP, 400}, {pit37->OPP, 500}, // 5,0099 cut down to 5,00
    };
    for (const auto& [opp, limitGrosze] : cases) {
        SCOPED_TRACE(limitGrosze);
        EXPECT_EQ(opp->MaxKwotaOPP(), Zl(limitGrosze));
    }
    // A block on any other form has no tax due.
    auto* zap3 = set->Add<TZAP3>(kdPod);
    auto* loose = zap3->CreateChild<TOPP>(true, std::u16string());
    EXPECT_EQ(loose->PodatekNalezny(), Amount{});
    EXPECT_EQ(loose->MaxKwotaOPP(), Amount{});
}

struct MaxCase {
    const char* name;
    int64_t maxGrosze; // -1: empty
    int64_t amountGrosze;
    bool info;
};

// The amount is the smaller of the limit and the typed maximum, and an empty maximum leaves the
// limit. With a limit of 12,30, a maximum of 10,00 gives 10,00 and a notice, while 12,30 gives
// 12,30 and none: the notice needs a maximum strictly below the limit.
TEST_F(OppBlock, AmountAskedForFollowsTheMaximum) {
    TaxDue(123456);
    opp->KRSOPP->SetValue(u"0000054321");
    const MaxCase cases[] = {
        {"no maximum", -1, 1230, false},
        {"maximum below the limit", 1000, 1000, true},
        {"maximum above the limit", 2000, 1230, false},
        {"maximum equal to the limit", 1230, 1230, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.maxGrosze < 0)
            Max()->SetEmpty(true);
        else
            Max()->SetValue(Zl(c.maxGrosze));
        set->Calculate();
        EXPECT_EQ(opp->WnioskowanaKwotaOPP->Value(), Zl(c.amountGrosze));
        const auto messages = Messages(Max());
        // The assertion stops the test here on a wrong count, because the lines below index the
        // first message.
        ASSERT_EQ(messages.size(), c.info ? 1u : 0u);
        if (c.info) {
            EXPECT_EQ(messages[0].weight, errInfo);
            EXPECT_NE(messages[0].text.find(u"12,30"), std::u16string::npos);
            // rfind with position 0 matches only at the start of the text, so this is a prefix
            // test.
            EXPECT_EQ(
                messages[0].text.rfind(u"Możesz przekazać dla organizacji pożytku publicznego "
                                       u"kwotę ",
                                       0),
                0u);
        }
    }
}

TEST_F(OppBlock, NoKrsNoAmount) {
    TaxDue(123456);
    EXPECT_TRUE(opp->WnioskowanaKwotaOPP->Empty());
    const auto messages = Messages(opp->KRSOPP);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].weight, errMid);
    // "%%" comes out as a single percent sign, and the limit as an amount.
    EXPECT_EQ(messages[0].text.rfind(u"Wykorzystaj prawo do wskazania organizacji pożytku "
                                     u"publicznego, której Urząd Skarbowy przekaże 1% podatku! "
                                     u"Dla OPP możesz przeznaczyć 12,30",
                                     0),
              0u);
}

TEST_F(OppBlock, TypedKrsIsPaddedAndNamedFromTheRegister) {
    set->OPP_DefaultKRS->SetValue(u"0000054321");
    set->OPP_DefaultName->SetValue(u"Domyślna organizacja");
    TaxDue(123456);
    // With no number typed the set's default organisation is proposed.
    EXPECT_EQ(opp->KRSOPP->Value(), u"0000054321");
    EXPECT_EQ(opp->KRSOPP->NazwaOPP->Value(), u"Domyślna organizacja");
    EXPECT_FALSE(opp->KRSOPP->IsResultField());

    // Five digits are filled up to 0000012345, which the register knows. The name field then joins
    // the register's name and town with a space, and replaces the default organisation's name.
    opp->KRSOPP->SetValue(u"12345");
    set->Calculate();
    EXPECT_EQ(opp->KRSOPP->Value(), u"0000012345");
    EXPECT_EQ(opp->KRSOPP->NazwaOPP->Value(), u"FUNDACJA POMOCY ZWIERZĘTOM \"ŁAPA\" WARSZAWA");

    opp->KRSOPP->SetValue(u"999");
    set->Calculate();
    EXPECT_EQ(opp->KRSOPP->Value(), u"999");
    EXPECT_TRUE(opp->KRSOPP->NazwaOPP->Empty());
}

// The same 12345 that is padded and named in the test above stays five characters long here and
// gets no name. The only difference is that the set has no default organisation.
TEST_F(OppBlock, WithoutDefaultOrganisationTheNumberStaysAsTyped) {
    TaxDue(123456);
    EXPECT_TRUE(opp->KRSOPP->Empty());
    opp->KRSOPP->SetValue(u"12345");
    set->Calculate();
    EXPECT_EQ(opp->KRSOPP->Value(), u"12345");
    EXPECT_TRUE(opp->KRSOPP->NazwaOPP->Empty());
}

TEST_F(OppBlock, DefaultLeavesWhenTheTaxDueGoes) {
    set->OPP_DefaultKRS->SetValue(u"0000054321");
    set->OPP_DefaultName->SetValue(u"Domyślna organizacja");
    TaxDue(123456);
    // Proves that the default was there, so that the empty fields below result from the tax due
    // going to zero.
    ASSERT_EQ(opp->KRSOPP->Value(), u"0000054321");
    TaxDue(0);
    EXPECT_TRUE(opp->KRSOPP->Empty());
    EXPECT_TRUE(opp->KRSOPP->NazwaOPP->Empty());
}

// The message sits on one field, chosen in the order number, maximum, detailed purpose, consent.
// The test fills them from the last to the first, so each step must move the message to the new
// field and clear it from the one that held it.
TEST_F(OppBlock, DataWithoutTaxDueIsReportedOnceOnTheFirstFilledField) {
    TaxDue(0);
    opp->PrzekazanieOPPDanych->SetValue(true);
    set->Calculate();
    EXPECT_EQ(Messages(opp->PrzekazanieOPPDanych), (std::vector<Msg>{{errLow, kBrak}}));

    opp->CelSzczegolowyOPP->SetValue(u"Na schronisko");
    set->Calculate();
    EXPECT_EQ(Messages(opp->CelSzczegolowyOPP), (std::vector<Msg>{{errLow, kBrak}}));
    EXPECT_EQ(opp->PrzekazanieOPPDanych->ErrorCount(), 0);

    Max()->SetValue(Zl(1000));
    set->Calculate();
    EXPECT_EQ(Messages(Max()), (std::vector<Msg>{{errLow, kBrak}}));
    EXPECT_EQ(opp->CelSzczegolowyOPP->ErrorCount(), 0);
    EXPECT_TRUE(opp->WnioskowanaKwotaOPP->Empty());

    opp->KRSOPP->SetValue(u"0000012345");
    set->Calculate();
    EXPECT_EQ(Messages(opp->KRSOPP), (std::vector<Msg>{{errLow, kBrak}}));
    EXPECT_EQ(Max()->ErrorCount(), 0);
    EXPECT_EQ(opp->PrzekazanieOPPDanych->ErrorCount(), 0);
}

// With a tax due present, each filled field reports for itself, unlike the single message above.
// The maximum of 5,00 is below the limit of 12,30, yet the full comparison shows no notice about
// it, since no number was typed.
TEST_F(OppBlock, EntriesWithoutKrsAreReported) {
    TaxDue(123456);
    Max()->SetValue(Zl(500));
    opp->CelSzczegolowyOPP->SetValue(u"Na schronisko");
    opp->PrzekazanieOPPDanych->SetValue(true);
    set->Calculate();
    EXPECT_EQ(Messages(Max()),
              (std::vector<Msg>{{errLow, u"Wypełniono poz. " + Max()->NumerPola() +
                                             u", a nie wpisano numeru KRS organizacji pożytku "
                                             u"publicznego."}}));
    EXPECT_EQ(Messages(opp->CelSzczegolowyOPP),
              (std::vector<Msg>{{errLow, u"Wpisano cel szczegółowy, a nie wpisano numeru KRS "
                                         u"organizacji pożytku publicznego w poz. " +
                                             opp->KRSOPP->NumerPola() + u"."}}));
    EXPECT_EQ(Messages(opp->PrzekazanieOPPDanych),
              (std::vector<Msg>{{errLow, u"Zaznaczono \"Wyrażam zgodę\" (na przekazanie OPP "
                                         u"danych), a nie wpisano wnioskowanej kwoty dla OPP."}}));
}

} // namespace
} // namespace vimo::testkit
