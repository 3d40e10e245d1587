// Reading hand-made previous-year files into a set of the 2015 engine.

#include "importer/tests/EngineFixture.h"

#include "base/formats/tests/TempFolder.h"
#include "base/setdocs/tests/PreviousYearFiles.h"

#include <algorithm>

using namespace vimo;
using namespace vimo::importer;
using namespace vimo::importer::test;

namespace {

bool hasMessage(const std::vector<std::u16string>& messages, const std::u16string& m) {
    return std::find(messages.begin(), messages.end(), m) != messages.end();
}

ComPtr<IDataTransferForm> firstForm(dti2015::IDataTransferSet* set, dti2015::TVimo kind,
                                    dti::TKogoDanePIT who = dti::kogo_podatnika) {
    return own(set->GetPIT(kind, who, 0, 0));
}

using ReaderTest = ImporterTest;

TEST_F(ReaderTest, TheFirstDocumentWithASettlementKindMakesTheSet) {
    std::vector<std::u16string> messages;
    bool ok = false;
    auto set = read({pit37(u"A", false, u"", {u"11=\"Nowak\""}),
                     pit37(u"B", false, u"3", {u"11=\"Kowalski\""})},
                    &messages, &ok);
    ASSERT_TRUE(set);
    EXPECT_TRUE(ok);
    EXPECT_EQ(set->GetRodzajRozliczenia(), dti::rrMalzonkowRazem);
    EXPECT_TRUE(hasMessage(messages, u"Błąd w danych formularza o symbolu: PIT37_22"));
    auto form = firstForm(set.get(), dti2015::PIT37);
    ASSERT_TRUE(form);
    EXPECT_EQ(text(form.get(), kSurname37), u"Kowalski");
}

TEST_F(ReaderTest, AnAnnexBeforeItsMainDocumentIsRejected) {
    std::vector<std::u16string> messages;
    auto set = read({pit37(u"M1", false, u"1", {}), Doc{u"PITO_Z1", u"PITO_21", u"O1", u"M2", {}},
                     Doc{u"PIT36_22", u"PIT36_22", u"M2", u"", {}}},
                    &messages);
    ASSERT_TRUE(set);
    EXPECT_TRUE(hasMessage(messages, u"Błąd danych - nie odnaleziono formularza o ID: M2"));
    EXPECT_TRUE(firstForm(set.get(), dti2015::PIT36));
}

TEST_F(ReaderTest, AnnexNumbersInAliasesChooseTheIndexAndPerson) {
    std::vector<std::u16string> messages;
    auto set = read({Doc{u"PIT36_22", u"PIT36_22", u"M", u"", {u"1005=3"}},
                     Doc{u"PITO_Z12", u"PITO_21", u"O12", u"M", {}},
                     Doc{u"PITO_M_Z3", u"PITO_21", u"O3", u"M", {}},
                     Doc{u"PITX_Z1", u"PITO_21", u"X", u"M", {}}},
                    &messages);
    ASSERT_TRUE(set);
    auto pit36 = firstForm(set.get(), dti2015::PIT36);
    ASSERT_TRUE(pit36);
    auto annexes =
        query<dti2015::IDataTransferPITForm>(pit36.get(), dti2015::IID_IDataTransferPITForm);
    ASSERT_TRUE(annexes);
    auto taxpayers = own(annexes->GetPIT(dti2015::PITO, dti::kogo_podatnika, 11, 0));
    auto spouses = own(annexes->GetPIT(dti2015::PITO, dti::kogo_malzonka, 2, 0));
    ASSERT_TRUE(taxpayers);
    ASSERT_TRUE(spouses);
    EXPECT_EQ(taxpayers->KogoForm(), dti::kdtPod);
    // The 2015 PIT/O is kept per return, not per person: both documents made a PIT/O of it.
    int pito = 0;
    for (int32_t i = 0; i < pit36->ChildFormCount(); ++i) {
        uint8_t kind = 0;
        auto child = own(pit36->GetChildFormIntf(i));
        pito += FormKind(Year2015(), child.get(), kind) && kind == dti2015::PITO;
    }
    EXPECT_GE(pito, 2);
    EXPECT_TRUE(hasMessage(messages, u"Błąd inicjalizacji formularza o symbolu: PITX_Z1"));
}

TEST_F(ReaderTest, AmountsReadWithoutBlanksAndAnExactValueSetsThemAgain) {
    struct Case {
        const char16_t* line;
        int64_t amount; // scaled by 10,000
    } cases[] = {
        {u"37=\"1 234,56\"", 12345600},
        {u"37=\"1 234,56\",\"F=2345,67\"", 23456700},
        {u"37=\"nic\"", 0},
    };
    for (const auto& c : cases) {
        auto set = read({pit37(u"A", false, u"1", {c.line})});
        ASSERT_TRUE(set);
        auto item = own(firstForm(set.get(), dti2015::PIT37)->FindItem(37));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->GetAsCurr(), c.amount) << utf16ToUtf8(c.line);
    }
}

// A field line's key is read whole: "4294967333" and "37abc" used to become 37 (the number
// wrapped round, the reading stopped at the letters) and overwrite field 37. Such lines are
// left out, each with a message naming its key and document; the good lines are read.
TEST_F(ReaderTest, AFieldNumberThatIsNotOneIsRefusedNotWrappedRound) {
    std::vector<std::u16string> messages;
    bool ok = false;
    auto set =
        read({pit37(u"A", false, u"1",
                    {u"37=\"1 000,00\"", u"4294967333=\"5,00\"", u"37abc=\"6,00\"", u"037=\"7,00\"",
                     u"65573=\"8,00\"", u"0=\"9,00\"", u"11=\"Kowalski\""})},
             &messages, &ok);
    ASSERT_TRUE(set);
    EXPECT_TRUE(ok);
    auto form = firstForm(set.get(), dti2015::PIT37);
    auto item = own(form->FindItem(37));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetAsCurr(), 10000000);
    EXPECT_EQ(text(form.get(), kSurname37), u"Kowalski");
    for (const char16_t* key : {u"4294967333", u"37abc", u"037", u"65573", u"0"})
        EXPECT_TRUE(hasMessage(messages, u"Błędny numer pola \"" + std::u16string(key) +
                                             u"\" w danych formularza o symbolu: PIT37_22; "
                                             u"wiersz pominięto."))
            << utf16ToUtf8(key);
    EXPECT_EQ(messages.size(), 5u);
}

TEST(FieldNumber, DigitsOnlyWithinSixteenBits) {
    const struct {
        const char16_t* text;
        int number; // 0: refused
    } cases[] = {
        {u"37", 37},        {u"1", 1},           {u"65535", 65535}, {u"65536", 0},
        {u"4294967333", 0}, {u"-4294967259", 0}, {u"37abc", 0},     {u"+37", 0},
        {u" 37", 0},        {u"037", 0},         {u"0", 0},         {u"", 0},
    };
    for (const auto& c : cases) {
        int n = -1;
        EXPECT_EQ(ParseFieldNumber(c.text, n), c.number != 0) << utf16ToUtf8(c.text);
        if (c.number != 0) {
            EXPECT_EQ(n, c.number) << utf16ToUtf8(c.text);
        }
    }
}

TEST_F(ReaderTest, AYesNoAnswerKeepsTheEngineDefault) {
    // Yes/no answers are bits of their set's field: a file line for the set's number sets the
    // bits, but nothing in a file reaches a yes/no item as such (they carry no field number).
    auto probe = own(Engines::get().create2015(dti::rrPodatnika));
    auto form = own(probe->GetPIT(dti2015::PIT37, dti::kogo_podatnika, 0, 1));
    int bools = 0;
    for (int32_t i = 0; i < form->ItemCount(); ++i) {
        auto item = own(form->GetItem(i));
        if (item->DataType() == dti::dtt_Bool) {
            ++bools;
            EXPECT_EQ(item->GetnrPola(), 0) << utf16ToUtf8(str(item->GetSymbol()));
        }
    }
    EXPECT_GT(bools, 0);
    auto set = read({pit37(u"A", false, u"1", {u"0=1"})});
    ASSERT_TRUE(set);
}

TEST_F(ReaderTest, ADamagedBlockKeepsTheDocumentsBeforeItAndSaysWhichBlock) {
    const auto file = dir->path("damaged.Vimo2015NG");
    writeDataFile(file, {Doc{u"PIT36_22", u"PIT36_22", u"M", u"", {u"1005=1"}},
                         Doc{u"PITO_Z1", u"PITO_21", u"O1", u"M", {u"5=\"Pierwszy\""}},
                         Doc{u"PITO_Z2", u"PITO_21", u"O2", u"M", {u"5=\"ZEPSUTY\""}}});
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto at = bytes.find("ZEPSUTY");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'X';
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    TZestawOldVimoZOQ reader(Engines::get().create2015);
    ComPtr<dti2015::IDataTransferSet> set;
    EXPECT_TRUE(reader.LoadZestaw(utf8ToUtf16(file), set));
    ASSERT_TRUE(set);
    EXPECT_TRUE(reader.Truncated());
    ASSERT_FALSE(reader.ErrorList().empty());
    EXPECT_NE(reader.ErrorList().back().find(u"Uszkodzony blok nr 3"), std::u16string::npos);
    auto pit36 = firstForm(set.get(), dti2015::PIT36);
    auto annexes =
        query<dti2015::IDataTransferPITForm>(pit36.get(), dti2015::IID_IDataTransferPITForm);
    auto first = own(annexes->GetPIT(dti2015::PITO, dti::kogo_podatnika, 0, 0));
    ASSERT_TRUE(first);
    EXPECT_EQ(text(first.get(), u"PITO.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
              u"Pierwszy");
    EXPECT_FALSE(own(annexes->GetPIT(dti2015::PITO, dti::kogo_podatnika, 1, 0)));
}

// A file that is not a 2015 set is refused whole with one message, and nothing is built from
// it: a 2016 set (whose PIT-16A has the 2015 version, and whose payment form gives a 1005 that
// once made a set of the 2015 engine), another year's set, a file of no form at all.
TEST_F(ReaderTest, AFileThatIsNotA2015SetIsRefusedWithNothingBuilt) {
    const struct {
        const char* name;
        std::vector<Doc> docs;
        const char16_t* says;
    } cases[] = {
        {"a 2016 set",
         {Doc{u"PIT37_23", u"PIT37_23", u"A", u"", {u"65535=1", u"11=\"Kowalski\""}},
          Doc{u"PIT16A_9", u"PIT16A_9", u"B", u"", {u"65535=1"}},
          Doc{u"USP1", u"USP1_3", u"C", u"A", {u"1005=1"}}},
         u"\" nie jest zestawem formularzy za 2015 rok, lecz za 2016 rok: otwórz go poleceniem "
         u"\"Otwórz zapisane zeznanie\". Nic nie zaimportowano."},
        {"a 2014 set",
         {Doc{u"PIT37_21", u"PIT37_21", u"A", u"", {u"1005=1"}}},
         u"\" nie jest zestawem formularzy za 2015 rok. Nic nie zaimportowano."},
        {"no form at all",
         {Doc{u"", u"", u"A", u"", {u"1005=1"}}},
         u"\" nie jest zestawem formularzy za 2015 rok. Nic nie zaimportowano."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir->path("set.Vimo2015NG");
        writeDataFile(file, c.docs);
        TZestawOldVimoZOQ reader(Engines::get().create2015);
        ComPtr<dti2015::IDataTransferSet> set;
        EXPECT_FALSE(reader.LoadZestaw(utf8ToUtf16(file), set));
        EXPECT_FALSE(set);
        EXPECT_TRUE(reader.Forms().empty());
        EXPECT_EQ(reader.ErrorList(),
                  std::vector<std::u16string>{u"Plik \"" + utf8ToUtf16(file) + c.says});
    }
}

// Every kind of file a person may pick there that is no 2015 set is refused with words of its
// own (a data text of either year, an empty file, a folder, other bytes, a 2016 set, a 2015 set
// cut short), and nothing is built from it. A missing file keeps the reader's own words.
TEST_F(ReaderTest, EveryFileThatIsNoSetIsToldForWhatItIs) {
    TempFolder folder;
    for (const app::test::TPreviousYearFileCase& c :
         app::test::MakePreviousYearFiles(folder.path())) {
        SCOPED_TRACE(c.name);
        TZestawOldVimoZOQ reader(Engines::get().create2015);
        ComPtr<dti2015::IDataTransferSet> set;
        EXPECT_FALSE(reader.LoadZestaw(utf8ToUtf16(c.path), set));
        EXPECT_FALSE(set);
        EXPECT_TRUE(reader.Forms().empty());
        const std::u16string says = c.kind == app::TPreviousYearFileKind::Missing
                                        ? u"Brak bliku: " + utf8ToUtf16(c.path)
                                        : c.says;
        EXPECT_EQ(reader.ErrorList(), std::vector<std::u16string>{says});
    }
}

TEST(AliasPattern, MatchesNumbersOnlyAfterZ) {
    struct Case {
        const char16_t* alias;
        const char16_t* pattern;
        bool match;
        int number;
    } cases[] = {
        {u"PITO_Z12", u"PITO_Z%n", true, 12},
        {u"pito_m_z3", u"PITO_M_Z%n", true, 3},
        {u"PITO_M_Z3", u"PITO_Z%n", false, 1},
        {u"PIT2K", u"PIT2K", true, 1},
        {u"PITO_Z", u"PITO_Z%n", false, 1},
        {u"", u"PIT2K", false, 1},
        // A number no annex has used to wrap round to a small one (here 1).
        {u"PITO_Z4294967297", u"PITO_Z%n", false, 1},
    };
    for (const auto& c : cases) {
        int n = 0;
        EXPECT_EQ(MatchAliasPattern(c.alias, c.pattern, n), c.match) << utf16ToUtf8(c.alias);
        if (c.match) {
            EXPECT_EQ(n, c.number) << utf16ToUtf8(c.alias);
        }
    }
}

} // namespace
