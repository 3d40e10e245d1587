/*
 * Drives a payment form through a real set and return, the way the program does: a test writes
 * fields, recalculates the whole set and reads back values or messages. The fixture builds a set
 * with one return and one payment form from the return's first list. Most rules take effect only
 * during a recalculation, so a check placed before Run sees the previous state; dropping
 * separators from an account and emptying the authority's continuation happen at once, on writing.
 */
#include "engine/core/IdentifierChecks.h"
#include "engine/core/TaxOfficeTable.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/core/tests/FakeQelmar.h"
#include "engine/core/tests/test_tree.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/uspw/USPWLists.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace vimo;
using vimo::test::HasMessage;

namespace {

class PaymentFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        set = NewRoot<TZestawFormularzy>(TEnumRodzajRozliczenia::rroPodatnika);
        pit = set->AddForm<TPITSkala>(kdPod);
        // The variant ticked here is the name the period message has to quote, "PIT-37".
        pit->PITSkala_CzymJestem->JestemPIT37->SetValue(true);
        usp = pit->USPW1y->AddUSPW();
    }
    // The office directory outlives the set, so it is released after each test; otherwise accounts
    // handed over in one test could be found in the next, and the test without a directory would
    // depend on the order of running.
    void TearDown() override { ReleaseTaxOfficeTable(); }

    void Run() { set->GlobalSettings()->PerformCalculations(); }
    void Wplata(bool ATrzyliterowo) {
        usp->USPW_Kwota->USPW_ppFormaPlatnosci->WplataKwotyDoOrganuPodatk->SetValue(true);
        auto* zapis = usp->USPW_Kwota->USPW_ppZapisKwotySlownie;
        (ATrzyliterowo ? static_cast<TEnumItem*>(zapis->TrzyliterowaKwotaSlownie)
                       : static_cast<TEnumItem*>(zapis->PelnaKwotaSlownie))
            ->SetValue(true);
    }
    void HandOver(std::vector<vimo::testkit::FakeOffice> ARows) {
        ComPtr<vimo::testkit::FakeDictionary> dictionary(new vimo::testkit::FakeDictionary(
            std::move(ARows), std::make_shared<vimo::testkit::FakeQelmarLog>()));
        SetExternalTables(dictionary.get());
    }

    NodePtr<TZestawFormularzy> set;
    TPITSkala* pit = nullptr;
    TUSP1* usp = nullptr;
};

TEST_F(PaymentFormTest, ListsCreateTheirVariantUnderTheListsPerson) {
    EXPECT_EQ(usp->ClassName(), u"TUSP1");
    EXPECT_EQ(usp->KogoDane(), kdPod);
    EXPECT_EQ(usp->Caption(),
              u16("Wpłata gotówkowa / Polecenie przelewu na rachunek organu podatkowego"));
    EXPECT_EQ(pit->USPW2y->AddUSPW()->ClassName(), u"TUSP2");
    EXPECT_EQ(pit->USPW4y->AddItem()->ClassName(), u"TUSP4");
    // SetUp has already added one form to this list, and the forms added above went to the other
    // two lists.
    EXPECT_EQ(pit->USPW1y->Count(), 1);
}

TEST_F(PaymentFormTest, AmountInWordsFollowsTheWayOfPaying) {
    // Raw 12345000 is 1234,50 zł, at 10000 raw units to the złoty.
    usp->USPW_Kwota->SetValue(Amount::fromRaw(12345000));
    Wplata(false);
    Run();
    auto* slownie = usp->USPW_NrRachunkuLubKwotaSlownie->USPW_ppKwotaSlownie;
    EXPECT_EQ(slownie->Value(), u16("jeden tysiąc dwieście trzydzieści cztery 50/100"));
    EXPECT_EQ(usp->USPW_NrRachunkuLubKwotaSlownie->Value(), slownie->Value());

    usp->USPW_Kwota->USPW_ppZapisKwotySlownie->TrzyliterowaKwotaSlownie->SetValue(true);
    Run();
    EXPECT_EQ(slownie->Value(), u16("jed*dwa*trz*czt*zł*pie*zer*gr"));

    // A transfer: the computed words go and position 06 shows the payer's account.
    auto* konto = usp->USPW_NrRachunkuLubKwotaSlownie->USPW_ppNrRachunkuZobowiazanego;
    // The dash and the spaces go when the value is stored, which leaves exactly the 26 characters
    // the field can hold.
    konto->SetValue(u"12 1020-1026 0000 0102 0005 0007");
    usp->USPW_Kwota->USPW_ppFormaPlatnosci->PrzelewKwotyDoOrganuPodatk->SetValue(true);
    Run();
    EXPECT_TRUE(slownie->Empty());
    EXPECT_EQ(konto->Value(), u"12102010260000010200050007");
    EXPECT_EQ(usp->USPW_NrRachunkuLubKwotaSlownie->Value(), konto->Value());
}

TEST_F(PaymentFormTest, TypedWordsStayWhenTheWayOfPayingChanges) {
    auto* slownie = usp->USPW_NrRachunkuLubKwotaSlownie->USPW_ppKwotaSlownie;
    // Words set by hand are not the form's own result, so the switch to a transfer must leave
    // them, unlike the computed words in the test above.
    slownie->SetValue(u"sto");
    usp->USPW_Kwota->USPW_ppFormaPlatnosci->PrzelewKwotyDoOrganuPodatk->SetValue(true);
    Run();
    EXPECT_EQ(slownie->Value(), u"sto");
}

TEST_F(PaymentFormTest, TransferWithAFormOfWritingIsReportedWithAllErrors) {
    usp->USPW_Kwota->SetValue(Amount::fromUnits(10));
    usp->USPW_Kwota->USPW_ppFormaPlatnosci->PrzelewKwotyDoOrganuPodatk->SetValue(true);
    usp->USPW_Kwota->USPW_ppZapisKwotySlownie->TrzyliterowaKwotaSlownie->SetValue(true);
    const std::u16string text =
        u16("Określono formę zapisu kwoty słownie a jednocześnie określono, że będzie przelew "
            "kwoty do organu podatkowego.");
    auto* zapis = usp->USPW_Kwota->USPW_ppZapisKwotySlownie;
    // The first pass runs without the request for all errors and must stay silent; the same state
    // is then recalculated with it, so only that switch can explain the message.
    Run();
    EXPECT_FALSE(HasMessage(*zapis, text, errLow));
    set->SetCheckAllErrors(true);
    Run();
    EXPECT_TRUE(HasMessage(*zapis, text, errLow));
}

TEST_F(PaymentFormTest, PeriodIsTheYearAndATypedOneNamesTheReturn) {
    Run();
    EXPECT_EQ(usp->USPW_Okres->Value(), u"16R");
    // A typed period is kept and reported, not overwritten by the proposed 16R.
    usp->USPW_Okres->SetValue(u"16M01");
    Run();
    EXPECT_TRUE(HasMessage(*usp->USPW_Okres,
                           u16("Wpis w poz. ") + usp->USPW_Okres->NumerPola() +
                               u16(" jest niezgodny z danymi pochodzącymi z zeznania PIT-37."),
                           errHigh));
}

TEST_F(PaymentFormTest, IdentifierIsCheckedOnlyForAnExactTypeLetter) {
    // The number has the ten digits of a NIP but fails its checksum: the weighted sum is 230,
    // which leaves 10 modulo 11, and no single check digit can equal 10.
    usp->USPW_Identyfikator->SetValue(u"1234567890");
    usp->USPW_TypIdentyfikatora->SetValue(u"n");
    Run();
    const std::u16string nip = u16("Wpisano błędny NIP.");
    EXPECT_FALSE(HasMessage(*usp->USPW_Identyfikator, nip, errMid));
    usp->USPW_TypIdentyfikatora->SetValue(u"N");
    Run();
    EXPECT_TRUE(HasMessage(*usp->USPW_Identyfikator, nip, errMid));
}

TEST_F(PaymentFormTest, OfficeAccountComesFromTheDirectoryIgnoringOnlyLatinCase) {
    const std::u16string base = u"10101010000000000";
    HandOver({{u16("Urząd Skarbowy w Łodzi"), u16("ul. Żeromskiego 1"), u"", base},
              {u16("Drugi Urząd Skarbowy"), u"", u"99 1010 1010 0000 0000 0000 0001", u" "}});
    struct Case {
        const char* typed;
        std::u16string account;
    };
    // The 17 characters of the base and the 7 added here make 24; the two check digits in front
    // bring the account to 26.
    const std::u16string pit = base + u"3000000";
    // One form serves all the cases in turn, so the rows expecting an empty account also prove
    // that an account found for the previous name is cleared. The fourth row shows that an office
    // with a blank base gets its ready account, without the spaces.
    const Case cases[] = {
        {"URZąD SKARBOWY W ŁODZI", IBANCheckDigitsText(pit) + pit},
        {"ul. żeromskiego 1", u""}, // the case of a Polish letter differs
        {"UL. Żeromskiego 1", IBANCheckDigitsText(pit) + pit},
        {"drugi urząd skarbowy", u"99101010100000000000000001"},
        {"urząd skarbowy w łodzi", u""}, // ł against Ł
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        usp->USPW_US1->SetValue(u16(c.typed));
        Run();
        EXPECT_EQ(usp->USPW_NrRachunku->Value(), c.account);
    }
}

TEST_F(PaymentFormTest, WithoutADirectoryTheAccountStaysAsTyped) {
    usp->USPW_US1->SetValue(u16("Urząd Skarbowy"));
    Run();
    EXPECT_TRUE(usp->USPW_NrRachunku->Empty());
    // Five digits cannot be a full account; the value still survives the recalculation and is only
    // reported.
    usp->USPW_NrRachunku->SetValue(u"12345");
    Run();
    EXPECT_EQ(usp->USPW_NrRachunku->Value(), u"12345");
    EXPECT_TRUE(HasMessage(*usp->USPW_NrRachunku, u16("Błędny numer rachunku."), errMid));
}

TEST_F(PaymentFormTest, EmptyingTheAuthorityEmptiesItsContinuation) {
    usp->USPW_US1->SetValue(u"US");
    usp->USPW_US2->SetValue(u"cd.");
    usp->USPW_US1->SetEmpty(true);
    EXPECT_TRUE(usp->USPW_US2->Empty());
}

} // namespace
