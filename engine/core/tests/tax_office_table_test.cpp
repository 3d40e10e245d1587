/*
 * Tests the tax office table read from an external dictionary and the lookup of an office's PIT
 * account by typed text. A fake dictionary supplies the rows and logs what is opened, read and
 * still alive. The table outlives the call that sets it, so each test ends by releasing it.
 */
#include "engine/core/IdentifierChecks.h"
#include "engine/core/TaxOfficeTable.h"
#include "engine/core/tests/FakeQelmar.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::testkit;

namespace {

class TaxOfficeTableTest : public ::testing::Test {
protected:
    void TearDown() override { ReleaseTaxOfficeTable(); }

    void handOver(std::vector<FakeOffice> rows) {
        // This reference ends with the function, so later lookups cannot rely on it.
        ComPtr<FakeDictionary> dictionary(new FakeDictionary(std::move(rows), log_));
        SetExternalTables(dictionary.get());
    }

    std::shared_ptr<FakeQelmarLog> log_ = std::make_shared<FakeQelmarLog>();
};

TEST_F(TaxOfficeTableTest, NoDictionaryLeavesTheTableEmpty) {
    SetExternalTables(nullptr);
    EXPECT_FALSE(TaxOfficeTable());
    EXPECT_EQ(TaxOfficePitAccount(u"Urząd Skarbowy"), std::nullopt);
}

TEST_F(TaxOfficeTableTest, KeepsOneTableAndWalksAnotherOnce) {
    handOver({{u"US A", u"ul. A 1", u"", u"1010101000000000"},
              {u"US B", u"ul. B 2", u"", u"2020202000000000"}});
    // Both opens use the same four arguments, and 24 texts over two rows make 12 per row.
    EXPECT_EQ(log_->opened, 2);
    EXPECT_EQ(log_->arguments, (std::vector<int32_t>{1, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(log_->tablesAlive, 1); // the walked one is released
    EXPECT_EQ(log_->rowsRead, 2);
    EXPECT_EQ(log_->textsRead, 24);
    EXPECT_TRUE(TaxOfficeTable());

    // A second hand-over replaces the kept table.
    handOver({{u"US C", u"", u"", u""}});
    // A count of 2 would mean the first table was still held.
    EXPECT_EQ(log_->tablesAlive, 1);
    ReleaseTaxOfficeTable();
    EXPECT_EQ(log_->tablesAlive, 0);
}

TEST_F(TaxOfficeTableTest, PitAccountOfAnOffice) {
    handOver({
        {u16("Urząd Skarbowy Warszawa-Bielany"), u16("ul. Skaryszewska 1"), u"",
         u"10101010000000000"},
        {u16("Drugi Urząd Skarbowy w Łodzi"), u"", u"99 1010 1010 0000 0000 0000 0001", u" "},
    });
    struct Case {
        std::string typed;
        std::optional<std::u16string> account;
    };
    // 17 digits from the row and 7 fixed ones make 24; two check digits in front give 26.
    const std::u16string pit = u"10101010000000000" + std::u16string(u"3000000");
    // Case and outer spaces are ignored, and the address matches too. Part of a name is not
    // enough, and empty text finds nothing although the second office has an empty address. That
    // office's full account comes back unchanged, spaces included.
    const Case cases[] = {
        {"Urząd Skarbowy Warszawa-Bielany", IBANCheckDigitsText(pit) + pit},
        {"  URZĄD SKARBOWY WARSZAWA-BIELANY ", IBANCheckDigitsText(pit) + pit},
        {"ul. skaryszewska 1", IBANCheckDigitsText(pit) + pit},
        {"drugi urząd skarbowy w łodzi", u"99 1010 1010 0000 0000 0000 0001"},
        {"Urząd Skarbowy", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(TaxOfficePitAccount(u16(c.typed)), c.account);
    }
    const auto account = TaxOfficePitAccount(u16("Urząd Skarbowy Warszawa-Bielany"));
    ASSERT_TRUE(account);
    EXPECT_EQ(account->size(), 26u);
    EXPECT_EQ(ValidateAccountNumber(*account), 0);
}

} // namespace
