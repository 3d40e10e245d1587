// A current-year set written as the desktop program's data text.

#include "importer/tests/EngineFixture.h"
#include "platform/TextLines.h"

#include <fstream>

#include <algorithm>

using namespace vimo;
using namespace vimo::importer;
using namespace vimo::importer::test;

namespace {

// Adds to the importer fixture what the text tests need: a fresh 2016 set, its text cut into
// lines, and a way to fill one field by its path.
class DataTextTest : public ImporterTest {
protected:
    ComPtr<dti::IDataTransferSet> newSet(dti::TDataTransfer_RodzajRozliczenia kind) {
        return own(Engines::get().create2016(kind));
    }
    // The result flag is optional because many tests look only at the lines. The line end that
    // closes the text gives no extra empty line, so the last element is the last written line.
    static std::vector<std::u16string> lines(dti::IDataTransferSet* set, bool swap,
                                             bool* ok = nullptr) {
        std::u16string t;
        const bool r = TransferZestawToText(set, swap, t);
        if (ok)
            *ok = r;
        return splitLines(t);
    }
    // A failed ASSERT leaves only this helper. The calling test goes on, with the failure already
    // recorded.
    static void setText(IDataTransferForm* form, const char16_t* path, const char16_t* value) {
        auto item = own(form->FindItemByAnalytic(BstrHolder(path).get()));
        ASSERT_TRUE(item);
        item->SetAsString(BstrHolder(value).get());
    }
    static bool contains(const std::vector<std::u16string>& l, const std::u16string& line) {
        return std::find(l.begin(), l.end(), line) != l.end();
    }
};

TEST_F(DataTextTest, AnEmptySetGivesOnlyTheExtraDataMarker) {
    auto set = newSet(dti::rrPodatnika);
    std::u16string t;
    // The result tells whether any document was written, not whether there is text: the marker is
    // there although the answer is false.
    EXPECT_FALSE(TransferZestawToText(set.get(), false, t));
    EXPECT_EQ(t, u"[EXTDATA]\r\n");
    // The variable still holds the marker from the call before, so the empty text shows that the
    // output is cleared even when there is no set.
    EXPECT_FALSE(TransferZestawToText(nullptr, false, t));
    EXPECT_EQ(t, u"");
}

TEST_F(DataTextTest, EveryDocumentCarriesTheSettlementKindAndAnnexesTheirAlias) {
    auto set = newSet(dti::rrMalzonkowOsobno);
    // The last argument 1 has the engine create the form, as the set starts out empty.
    auto spouse37 = own(set->GetPIT(dti::PIT37, dti::kogo_malzonka, 0, 1));
    ASSERT_TRUE(spouse37);
    auto skala = query<dti::IDataTransferPITSkala>(spouse37.get(), dti::IID_IDataTransferPITSkala);
    ASSERT_TRUE(skala);
    // The annexes are numbered from 0 in the engine and from 1 in the alias, so the one with index
    // 1 becomes Z2, with M for the spouse.
    auto first = own(skala->GetDataTransferPITO(0, 1));
    auto second = own(skala->GetDataTransferPITO(1, 1));
    ASSERT_TRUE(second);
    // The aliases and form symbols checked next are put on the forms here. The text repeats the
    // alias, so the stamping has to come before the text is made.
    MakeObject<TZestawNew>(set, false)->StampForms();
    EXPECT_EQ(str(second->GetAlias()), u"PITO_M_Z2");
    EXPECT_EQ(str(spouse37->GetFormSymbol()), u"PIT37_23");

    bool ok = false;
    const auto l = lines(set.get(), false, &ok);
    EXPECT_TRUE(ok);
    const auto docs = std::count(l.begin(), l.end(), u"[BEGINDATA]");
    // One PIT-37 and its two PIT/O annexes make three documents.
    EXPECT_EQ(docs, 3);
    // Field 65535 carries the settlement kind, here 4 for spouses filing separately. Having as
    // many such lines as documents means that annexes repeat it and do not rely on their main
    // form.
    EXPECT_EQ(std::count_if(l.begin(), l.end(),
                            [](const std::u16string& s) {
                                return s.starts_with(u"65535=") &&
                                       s.find(u'4') != std::u16string::npos;
                            }),
              docs);
    EXPECT_TRUE(contains(l, u"ALIAS=PITO_M_Z2"));
    EXPECT_EQ(l.back(), u"[EXTDATA]");
}

// The same field of the same kind of form is written under the prefix 1_ or 2_ depending on whose
// form it is.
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
    // Collects what stands before the equals sign in lines beginning with a digit, which leaves
    // out section markers and ALIAS lines. It writes the text anew on every call, so it reflects
    // the set as it is at that moment.
    const auto keys = [&] {
        std::vector<std::u16string> r;
        for (const auto& line : lines(set.get(), false))
            if (!line.empty() && line[0] >= u'0' && line[0] <= u'9')
                r.push_back(line.substr(0, line.find(u'=')));
        return r;
    };
    // Taken before anything is answered, as the measure for the growth checked at the end.
    const auto before = keys();
    int bools = 0;
    for (int32_t i = 0; i < form->ItemCount(); ++i) {
        auto item = own(form->GetItem(i));
        if (item->DataType() == dti::dtt_Bool) {
            item->SetAsBool(1);
            ++bools;
        }
    }
    // Without this the test would pass on a form that has no yes/no items at all.
    ASSERT_GT(bools, 0);
    // A yes/no answer shows only through the bit set it belongs to, never as a line of its own
    // (yes/no items carry no field number).
    for (const auto& key : keys())
        EXPECT_NE(key, u"0");
    // The answers must still leave a trace: the bit sets they belong to are now filled and appear
    // as new lines.
    EXPECT_GT(keys().size(), before.size());
}

TEST_F(DataTextTest, YesNoAnswersOfThePreviousYearReachTheDataText) {
    // Question 130a of each person of a joint PIT-37: the taxpayer answered "Nie" (the second
    // box), the spouse "Tak" (the first); the document counts its boxes from 1.
    struct Answer {
        const char16_t* path;
        const char16_t* text; // the bits as the document writes them
        int engineBit;
    };
    // In the text the character at position n stands for box n, and position 0 is unused. The
    // engine counts from 0, so bit 1 is written as 001 and bit 0 as 01.
    const Answer answers[] = {
        {u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_"
         u"ppSkladNaUbezpSpoleczIZdrow.Wyliczeniowy",
         u"001", 1},
        {u"PIT37.PIT36PIT37.Malzonek.PIT36PIT37_SkladNaUbezpSpoleczIZdrow.PIT36PIT37_"
         u"ppSkladNaUbezpSpoleczIZdrow.Wyliczeniowy",
         u"01", 0},
    };
    std::string definitions = "[PIT37]\r\n";
    for (const Answer& a : answers)
        definitions += utf16ToUtf8(a.path) + "=" + utf16ToUtf8(a.path) + "\r\n";
    const std::string defsFile = dir->path("yes_no.ini");
    std::ofstream(defsFile, std::ios::binary) << definitions;
    TConvertDefFile yesNoDefs(defsFile);

    // Gives 0 when the path does not exist in the form, which the caller rejects before building a
    // document line from it.
    const auto numberOf = [](IDataTransferForm* form, const char16_t* path) -> int {
        auto item = own(form->FindItemByAnalytic(BstrHolder(path).get()));
        return item ? item->GetnrPola() : 0;
    };
    // This 2015 set serves only to look up the field numbers, so the test depends on the paths and
    // not on the numbering of the printed form.
    auto probe = own(Engines::get().create2015(dti::rrMalzonkowRazem));
    auto probeForm = own(probe->GetPIT(dti2015::PIT37, dti::kogo_podatnika, 0, 1));
    std::vector<std::u16string> fileLines;
    for (const Answer& a : answers) {
        const int nr = numberOf(probeForm.get(), a.path);
        ASSERT_GT(nr, 0) << utf16ToUtf8(a.path);
        fileLines.push_back(utf8ToUtf16(std::to_string(nr)) + u"=" + a.text);
    }
    auto old = read({pit37(u"A", false, u"3", fileLines)});
    ASSERT_TRUE(old);
    auto oldForm = own(old->GetPIT(dti2015::PIT37, dti::kogo_podatnika, 0, 0));
    ASSERT_TRUE(oldForm);
    // Checks the reading on its own first, including that the opposite box stayed clear. A failure
    // after the copy then points to the conversion.
    for (const Answer& a : answers) {
        auto item = own(oldForm->FindItemByAnalytic(BstrHolder(a.path).get()));
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->GetAsBits().contains(a.engineBit)) << utf16ToUtf8(a.path);
        EXPECT_FALSE(item->GetAsBits().contains(1 - a.engineBit)) << utf16ToUtf8(a.path);
    }

    // The tree is built directly here because it has to use the test's own definitions and not
    // those of the fixture.
    auto root = BuildImportTree(Year2015(), old.get(), old->GetRodzajRozliczenia(), yesNoDefs);
    ASSERT_TRUE(root);
    tickAll(*root);
    auto target = newSet(dti::rrMalzonkowRazem);
    auto zestaw = MakeObject<TZestawNew>(target, false);
    zestaw->SaveImportDataToZestaw(*root);
    zestaw->StampForms();
    auto newForm = own(target->GetPIT(dti::PIT37, dti::kogo_podatnika, 0, 0));
    ASSERT_TRUE(newForm);
    const auto l = lines(target.get(), false);
    for (const Answer& a : answers) {
        SCOPED_TRACE(utf16ToUtf8(a.path));
        auto item = own(newForm->FindItemByAnalytic(BstrHolder(a.path).get()));
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->GetAsBits().contains(a.engineBit));
        EXPECT_FALSE(item->GetAsBits().contains(1 - a.engineBit));
        // The number is asked for again from the 2016 form: the path is shared by both years, but
        // the field number need not be.
        const int nr = numberOf(newForm.get(), a.path);
        EXPECT_TRUE(contains(l, utf8ToUtf16(std::to_string(nr)) + u"=" + a.text));
    }
}

// Runs the steps in the order they depend on each other: read, build the tree, tick, copy, stamp,
// calculate, write.
TEST_F(DataTextTest, APreviousYearJointReturnGoesThroughTheWholeRoad) {
    auto old =
        read({pit37(u"A", false, u"3",
                    {u"11=\"Kowalski\"", u"12=\"Jan\"", u"24=\"Kowalska\"", u"41=\"120,00\""}),
              Doc{u"PITO_Z1", u"PITO_21", u"O1", u"A", {u"21=\"100,00\""}}});
    auto root = tree(old);
    tickAll(*root);
    auto target = newSet(dti::rrMalzonkowRazem);
    auto zestaw = MakeObject<TZestawNew>(target, false);
    zestaw->SaveImportDataToZestaw(*root);
    zestaw->StampForms();
    // Calculation comes after the copy, so that computed fields rest on the imported values, and
    // before the text, which shows the set as it stands.
    target->Calculate();
    const auto l = lines(target.get(), false);
    EXPECT_TRUE(contains(l, u"1_nazwisko=Kowalski"));
    EXPECT_TRUE(contains(l, u"2_nazwisko=Kowalska"));
    // The main form has its symbol as alias, while the annex has its kind with a running number.
    EXPECT_TRUE(contains(l, u"ALIAS=PIT37_23"));
    EXPECT_TRUE(contains(l, u"ALIAS=PITO_Z1"));
}

} // namespace
