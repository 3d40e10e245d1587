// A current-year set written as the desktop program's data text.

#include "importer/tests/EngineFixture.h"
#include "platform/TextLines.h"

#include <algorithm>

using namespace vimo;
using namespace vimo::importer;
using namespace vimo::importer::test;

namespace {

class DataTextTest : public ImporterTest {
protected:
    ComPtr<dti::IDataTransferSet> newSet(dti::TDataTransfer_RodzajRozliczenia kind) {
        return own(Engines::get().create2016(kind));
    }
    static std::vector<std::u16string> lines(dti::IDataTransferSet* set, bool swap,
                                             bool* ok = nullptr) {
        std::u16string t;
        const bool r = TransferZestawToText(set, swap, t);
        if (ok)
            *ok = r;
        return splitLines(t);
    }
    static void setText(IDataTransferForm* form, const char16_t* path, const char16_t* value) {
        auto item = own(form->FindItemByAnalytic(path));
        ASSERT_TRUE(item);
        item->SetAsString(value);
    }
    static bool contains(const std::vector<std::u16string>& l, const std::u16string& line) {
        return std::find(l.begin(), l.end(), line) != l.end();
    }
};

TEST_F(DataTextTest, AnEmptySetGivesOnlyTheExtraDataMarker) {
    auto set = newSet(dti::rrPodatnika);
    std::u16string t;
    EXPECT_FALSE(TransferZestawToText(set.get(), false, t));
    EXPECT_EQ(t, u"[EXTDATA]\r\n");
    EXPECT_FALSE(TransferZestawToText(nullptr, false, t));
    EXPECT_EQ(t, u"");
}

TEST_F(DataTextTest, EveryDocumentCarriesTheSettlementKindAndAnnexesTheirAlias) {
    auto set = newSet(dti::rrMalzonkowOsobno);
    auto spouse37 = own(set->GetPIT(dti::PIT37, dti::kogo_malzonka, 0, 1));
    ASSERT_TRUE(spouse37);
    auto skala = query<dti::IDataTransferPITSkala>(spouse37.get(), dti::IID_IDataTransferPITSkala);
    ASSERT_TRUE(skala);
    own(skala->GetDataTransferPITO(0, 1));
    auto second = own(skala->GetDataTransferPITO(1, 1));
    ASSERT_TRUE(second);
    MakeObject<TZestawNew>(set, false)->StampForms();
    EXPECT_EQ(str(second->GetAlias()), u"PITO_M_Z2");
    EXPECT_EQ(str(spouse37->GetFormSymbol()), u"PIT37_23");

    bool ok = false;
    const auto l = lines(set.get(), false, &ok);
    EXPECT_TRUE(ok);
    const auto docs = std::count(l.begin(), l.end(), u"[BEGINDATA]");
    EXPECT_EQ(docs, 3);
    EXPECT_EQ(std::count_if(l.begin(), l.end(),
                            [](const std::u16string& s) {
                                return s.starts_with(u"65535=") &&
                                       s.find(u'4') != std::u16string::npos;
                            }),
              docs);
    EXPECT_TRUE(contains(l, u"alias=PITO_M_Z2") || contains(l, u"Alias=PITO_M_Z2"));
    EXPECT_EQ(l.back(), u"[EXTDATA]");
}

TEST_F(DataTextTest, IdentificationDataFollowThePersonOfTheForm) {
    auto set = newSet(dti::rrMalzonkowOsobno);
    auto taxpayer = own(set->GetPIT(dti::PIT37, dti::kogo_podatnika, 0, 1));
    auto spouse = own(set->GetPIT(dti::PIT37, dti::kogo_malzonka, 0, 1));
    setText(taxpayer.get(), kSurname37, u"Kowalski");
    setText(spouse.get(), kSurname37, u"Kowalska");
    const auto l = lines(set.get(), false);
    EXPECT_TRUE(contains(l, u"1_nazwisko=Kowalski"));
    EXPECT_TRUE(contains(l, u"2_nazwisko=Kowalska"));
    // Swapped, the spouse's form still gives the spouse's key.
    const auto swapped = lines(set.get(), true);
    EXPECT_TRUE(contains(swapped, u"2_nazwisko=Kowalska"));
}

TEST_F(DataTextTest, YesNoFieldsAreNotWritten) {
    auto set = newSet(dti::rrPodatnika);
    auto form = own(set->GetPIT(dti::PIT37, dti::kogo_podatnika, 0, 1));
    std::vector<uint16_t> bools, others;
    for (int32_t i = 0; i < form->ItemCount(); ++i) {
        auto item = own(form->GetItem(i));
        (item->DataType() == dti::dtt_Bool ? bools : others).push_back(item->GetnrPola());
    }
    uint16_t nr = 0;
    for (auto b : bools)
        if (b > 0 && std::find(others.begin(), others.end(), b) == others.end())
            nr = b;
    ASSERT_GT(nr, 0);
    for (int32_t i = 0; i < form->ItemCount(); ++i) {
        auto item = own(form->GetItem(i));
        if (item->GetnrPola() == nr)
            item->SetAsBool(1);
    }
    const auto prefix = utf8ToUtf16(std::to_string(nr)) + u"=";
    for (const auto& line : lines(set.get(), false))
        EXPECT_FALSE(line.starts_with(prefix)) << utf16ToUtf8(line);
}

TEST_F(DataTextTest, APreviousYearJointReturnGoesThroughTheWholeRoad) {
    auto old =
        read({pit37(u"A", false, u"3",
                    {u"11=\"Kowalski\"", u"12=\"Jan\"", u"24=\"Kowalska\"", u"41=\"120,00\""}),
              Doc{u"PITO_Z1", u"PITO_21", u"O1", u"A", {u"11=\"100,00\""}}});
    auto root = tree(old);
    tickAll(*root);
    auto target = newSet(dti::rrMalzonkowRazem);
    auto zestaw = MakeObject<TZestawNew>(target, false);
    zestaw->SaveImportDataToZestaw(*root);
    zestaw->StampForms();
    target->Calculate();
    const auto l = lines(target.get(), false);
    EXPECT_TRUE(contains(l, u"1_nazwisko=Kowalski"));
    EXPECT_TRUE(contains(l, u"2_nazwisko=Kowalska"));
    EXPECT_TRUE(contains(l, u"alias=PIT37_23") || contains(l, u"Alias=PIT37_23"));
    EXPECT_TRUE(contains(l, u"alias=PITO_Z1") || contains(l, u"Alias=PITO_Z1"));
}

} // namespace
