/*
 * Checks the remembered entries that an edit field offers while a person types.
 * TAutoComplementList works on one section of a store shared by the process, AutoComplementIni():
 * SetKey turns a field symbol into a section key, Add writes through, and Update rereads after the
 * store was replaced. The whole store travels as one comma text, which is also the form kept in
 * the settings. Filter returns indexes into Entries(), and Complete uses them to finish the word
 * being typed. Since the store is shared, tests have to empty it around themselves.
 */
#include "base/settings/ApliParams.h"
#include "base/tests/TestSettingsHome.h"
#include "desktop/docwindow/edit/AutoComplementDict.h"
#include "desktop/formdoc/model/FormulTypes.h"

#include <cstdlib>

#include <gtest/gtest.h>

using namespace vimo::docwindow;

namespace {

class Dictionary : public ::testing::Test {
protected:
    // Cleared before as well as after, because a test outside this fixture uses the same store.
    void SetUp() override { AutoComplementIni().Clear(); }
    void TearDown() override { AutoComplementIni().Clear(); }
    // Filter answers with indexes, so they are turned into texts here, in the order given.
    std::vector<std::u16string> entries(const TAutoComplementList& list,
                                        const std::vector<int32_t>& at) {
        std::vector<std::u16string> out;
        for (int32_t i : at)
            out.push_back(list.Entries()[static_cast<size_t>(i)]);
        return out;
    }
};

} // namespace

TEST(CommaText, QuotesWhatNeedsItAndKeepsEmptyItems) {
    struct Case {
        std::vector<std::u16string> items;
        std::u16string text;
    } cases[] = {
        {{}, u""},
        {{u"[tel]", u"22 333=", u""}, u"[tel],\"22 333=\","},
        {{u"a", u"", u"b"}, u"a,,b"},
        {{u"say \"hi\"", u"x,y"}, u"\"say \"\"hi\"\"\",\"x,y\""},
        {{u"tab\there"}, u"\"tab\there\""},
    };
    // Both directions must agree: an empty text gives no items rather than one empty item, and a
    // trailing comma stands for a last empty item.
    for (const Case& c : cases) {
        EXPECT_EQ(vimo::formdoc::MakeCommaText(c.items), c.text);
        EXPECT_EQ(vimo::formdoc::ParseCommaText(c.text), c.items);
    }
    // Blanks between unquoted items separate nothing and are skipped.
    EXPECT_EQ(vimo::formdoc::ParseCommaText(u"  a ,  b"),
              (std::vector<std::u16string>{u"a", u"b"}));
}

TEST_F(Dictionary, TheStoreKeepsItsFormatThroughTheSettings) {
    EXPECT_EQ(GetAutoComplementText(), u"");
    TAutoComplementList tel;
    // The symbol is not the key: telRepr is filed under tel.
    tel.SetKey(u"telRepr");
    EXPECT_EQ(tel.Key(), u"tel");
    tel.Add(u"22 333");
    // A section is its bracketed key, its entries as name=value and a closing empty item. The
    // blank in 22 333= forces the quotes.
    EXPECT_EQ(GetAutoComplementText(), u"[tel],\"22 333=\",");

    // The settings format keeps neither the blanks around a text nor anything from its first
    // "=": they do not survive a round trip.
    TAutoComplementList names;
    names.SetKey(u"nazwisko");
    names.Add(u"  Kowalski  ");
    names.Add(u"Nowak=Kowalska");
    const std::u16string stored = GetAutoComplementText();
    // Emptied first, so whatever the lists read afterwards can only come from the stored text.
    SetAutoComplementText(u"");
    EXPECT_EQ(GetAutoComplementText(), u"");
    SetAutoComplementText(stored);
    names.Update();
    EXPECT_EQ(names.Entries(), (std::vector<std::u16string>{u"Kowalski", u"Nowak"}));
    tel.Update();
    EXPECT_EQ(tel.Entries(), (std::vector<std::u16string>{u"22 333"}));
}

TEST_F(Dictionary, FieldsOfOneKindShareADictionaryAndLockedOnesHaveNone) {
    TAutoComplementList first;
    first.SetKey(u"imie");
    first.Add(u"Jan");
    // Entries are compared without regard to case, so this replaces Jan instead of adding a second
    // one.
    first.Add(u"JAN");
    EXPECT_EQ(first.Entries(), (std::vector<std::u16string>{u"JAN"})) << "one entry, new spelling";
    TAutoComplementList father;
    father.SetKey(u"imie_ojca");
    EXPECT_EQ(father.Key(), u"imie1");
    EXPECT_EQ(father.Entries(), (std::vector<std::u16string>{u"JAN"}));
    // A symbol with no shared kind is its own key.
    EXPECT_EQ(AutoComplementKey(u"NIP_podatnika"), u"NIP_podatnika");

    for (std::u16string_view locked : {u"DATA_WYPELN", u"-", u""}) {
        TAutoComplementList none;
        none.SetKey(locked);
        EXPECT_TRUE(none.Key().empty());
    }
    // The lock is filed under the field's symbol, not the shared key, so imie keeps using imie1.
    // The lock shows after the next SetKey.
    AutoComplementIni().WriteString(u"KeyLock", u"imie_ojca", u"1");
    father.SetKey(u"imie_ojca");
    EXPECT_TRUE(father.Key().empty()) << "locked by its own symbol";
    first.SetKey(u"imie");
    EXPECT_EQ(first.Key(), u"imie1");
}

TEST_F(Dictionary, TwoLettersOfAManyEntryListShowNothingThreeShowTheMatches) {
    TAutoComplementList list;
    list.SetKey(u"nazwisko");
    // Gives 40 different entries, Koaa to Konb. Only i = 22 has w as third letter (Kowa), so kow
    // matches few while ko matches all 40.
    for (int i = 0; i < 40; ++i)
        list.Add(u"Ko" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) +
                 std::u16string(1, static_cast<char16_t>(u'a' + i / 26)));
    list.Add(u"Nowak");
    EXPECT_TRUE(list.Filter(u"ko").empty());
    EXPECT_TRUE(list.Filter(u"").empty());
    list.Add(u"kowalczyk");
    EXPECT_EQ(entries(list, list.Filter(u"kow")),
              (std::vector<std::u16string>{u"Kowa", u"kowalczyk"}));
    // Two letters are enough here: what hides a list is the number of matches, not the length of
    // the typed text alone.
    EXPECT_EQ(entries(list, list.Filter(u"no")), (std::vector<std::u16string>{u"Nowak"}));
}

TEST_F(Dictionary, InlineCompletionTakesTheEntryUsedLast) {
    TAutoComplementList list;
    list.SetKey(u"nazwisko");
    list.Add(u"Kowal");
    const int32_t used = list.Add(u"Kowalski");
    list.SetLastUse(used);
    list.Update();
    EXPECT_EQ(list.LastUse(), used) << "kept in the store";

    auto done = list.Complete(u"kow", 0, list.Filter(u"kow"));
    ASSERT_TRUE(done.has_value());
    // The typed letters keep their case and the rest is appended selected: 3 typed, 8 in all, so 5
    // are selected and further typing replaces them.
    EXPECT_EQ(done->text, u"kowalski");
    EXPECT_EQ(done->selectionStart, 3);
    EXPECT_EQ(done->selectionLength, 5);

    // Without a matching last use the alphabetically first match is taken.
    list.SetLastUse(-1);
    done = list.Complete(u"kow", 0, list.Filter(u"kow"));
    ASSERT_TRUE(done.has_value());
    EXPECT_EQ(done->text, u"kowal");
    EXPECT_FALSE(list.Complete(u"x", 0, list.Filter(u"x")).has_value());

    // With true the whole text is the word; with false it begins behind the blank, at 4.
    EXPECT_EQ(AutoComplementWordStart(u"ul. Kow", true), 0);
    EXPECT_EQ(AutoComplementWordStart(u"ul. Kow", false), 4);
}

TEST(DictionarySettings, TheStoreIsReadOnceARunAndWrittenBackIntoTheSettings) {
    // The settings store of this process lives in a home of its own.
    vimo::TestSettingsHome();
    vimo::TApliParams& params = vimo::GetApliParams();
    params.SetValues(u"Dict", u"1", u"[imie1],\"Jan=\",");
    AutoComplementIni().Clear();
    LoadAutoComplementDict();
    EXPECT_EQ(AutoComplementIni().ReadSection(u"imie1"), std::vector<std::u16string>{u"Jan"});

    params.SetValues(u"Dict", u"1", u"[imie1],\"Anna=\",");
    LoadAutoComplementDict();
    EXPECT_EQ(AutoComplementIni().ReadSection(u"imie1"), std::vector<std::u16string>{u"Jan"})
        << "read once a run";

    AutoComplementIni().WriteString(u"tel", u"22 333", u"");
    SaveAutoComplementDict();
    // Jan= needs no quotes and loses them; the double comma is the empty item closing the first
    // section.
    EXPECT_EQ(params.GetValues(u"Dict", u"1"), u"[imie1],Jan=,,[tel],\"22 333=\",");
    EXPECT_EQ(params.GetSectionType(u"Dict"), vimo::TRegSectionType::st_CurrentUser);
    AutoComplementIni().Clear();
    LoadAutoComplementDict();
    EXPECT_EQ(AutoComplementIni().ReadSection(u"tel"), std::vector<std::u16string>{u"22 333"})
        << "after a save the next load reads again";
    // There is no fixture here to empty the store for the tests that follow.
    AutoComplementIni().Clear();
}
