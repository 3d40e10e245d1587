// The user's correction sets in a temporary store: the 0.1 mm rectangle, the titles of new
// sets, reading (a text that does not read is reported and skipped), storing, editing on a copy
// and deleting.
#include "desktop/printlayout/dialog/FieldsCorrectStore.h"

#include "base/text/HexText.h"
#include "desktop/printlayout/Zerf2Design.h"
#include "desktop/printlayout/Zerf2Formuls.h"

#include <gtest/gtest.h>

#include <map>

namespace vimo::zerf2 {
namespace {

// Keeps the texts in a map by ID alone, which is enough because the handler expects the type to be
// dtt_FormulFieldsCorrect on each call. The handler holds a pointer to this object, so a Store
// must outlive the sets it is given to.
struct Store {
    std::map<std::u16string, std::string> texts;
    TDataTransferEvent event() {
        return [this](const std::u16string& id, std::string& data, TDataTransferType type,
                      TDataTransferAction action) {
            EXPECT_EQ(type, dtt_FormulFieldsCorrect);
            // Loading an ID that was never stored answers with an empty text and not with a
            // failure, so a form without corrections needs no preparation in a test.
            if (action == dta_Load)
                data = texts.count(id) ? texts[id] : std::string();
            else if (action == dta_Save)
                texts[id] = data;
            else
                texts.erase(id);
        };
    }
    // Indexing adds an empty entry for an unknown ID. An erased text and one stored empty
    // therefore both come back as an empty string.
    std::u16string text(const std::u16string& id) { return UTF8HexToStr(texts[id]); }
};

// Form A, version 1, has one graphic, 101, tied to field f1, so a correction can name that field.
// Form B, version 2, has a page and no fields. Symbol and version make up the store IDs used
// below, such as FieldsCorrects_A_1.
const char16_t kDefinitions[] =
    u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><root>"
    u"<FDEF SYMBOL=\"A\" VERSION=\"1\"><GRAPHICS><PAGEDEF ID=\"1\"><R>0,0,21000,29700</R>"
    u"<LL ID=\"101\"><R>1000,1000,9000,2000</R></LL></PAGEDEF><FIELDSDEF><SF ID=\"1\" S=\"f1\">"
    u"<GID>101</GID></SF></FIELDSDEF></GRAPHICS></FDEF>"
    u"<FDEF SYMBOL=\"B\" VERSION=\"2\"><GRAPHICS><PAGEDEF ID=\"1\"><R>0,0,21000,29700</R>"
    u"</PAGEDEF></GRAPHICS></FDEF></root>";

class UserCorrections : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(formuls.LoadFromText(kDefinitions));
        sets.OnDataTransfer = store.event();
    }
    // FieldsCorrectList() is reached through a free function and outlives the fixture, so sets
    // left in it would be counted by the next test.
    void TearDown() override {
        sets.Clear();
        FieldsCorrectList().Clear();
    }
    static std::string stored(const std::u16string& lines) { return StrToUTF8Hex(lines); }

    Store store;
    TZerf2Formuls formuls;
    TUserFieldsCorrects sets;
    std::vector<std::u16string> errors;
};

TEST(CorrectionRectangle, SpinValuesInTenthsOfAMillimetreMakeTheRectangleAndComeBack) {
    const TCorrectSpins spins{100, 200, 50, 30};
    const TRect r = CorrectRectFromSpins(spins);
    // A tenth of a millimetre is 10 units of the rectangle. The left edge is 100 * 10 = 1000 and
    // the right edge 1000 + 50 * 10 - 10 = 1490; the bottom is likewise 2000 + 300 - 10 = 2290.
    // The way back has to add that last step again.
    EXPECT_EQ(r, (TRect{1000, 2000, 1490, 2290}));
    EXPECT_EQ(SpinsFromCorrectRect(r), spins);
}

TEST(CorrectionRectangle, ASecondNewSetOfAFormGetsANumberBeforeTheClosingDot) {
    std::vector<std::u16string> taken;
    // Captures the list by reference, so titles added later in the test count as taken too.
    auto isTaken = [&](const std::u16string& t) {
        return std::find(taken.begin(), taken.end(), t) != taken.end();
    };
    taken.push_back(NewUserCorrectTitle(u"PIT-37", isTaken));
    EXPECT_EQ(taken.back(), u"PIT-37 - korekta użytkownika.");
    EXPECT_EQ(NewUserCorrectTitle(u"PIT-37", isTaken), u"PIT-37 - korekta użytkownika (2).");
    taken.push_back(u"PIT-37 - korekta użytkownika (2).");
    EXPECT_EQ(NewUserCorrectTitle(u"PIT-37", isTaken), u"PIT-37 - korekta użytkownika (3).");
}

TEST_F(UserCorrections, StoredSetsReadBackAndAnUnreadableTextIsReportedAndSkipped) {
    store.texts[u"FieldsCorrects_A_1"] =
        stored(u"<FSC ID=\"k1\" T=\"Nadruk\">\r\n<FC S=\"f1\"><XY>1000,2000,1490,2290</XY></FC>"
               u"\r\n</FSC>\r\n");
    // The text breaks off inside a tag, so it cannot be parsed. The set of form A must load in
    // spite of it.
    store.texts[u"FieldsCorrects_B_2"] = stored(u"<FSC ID=\"k2\" T=\"zepsuty\"><FC");
    sets.Load(formuls, errors);
    ASSERT_EQ(errors.size(), 1u);
    // The message has to name the form whose text failed.
    EXPECT_NE(errors[0].find(u"B"), std::u16string::npos);
    ASSERT_EQ(sets.Loaded().Count(), 1);
    TZerf2CustomFieldsCorrect* set = sets.Loaded().GetFieldsCorrect(0);
    EXPECT_EQ(set->Title, u"Nadruk");
    ASSERT_EQ(set->Count(), 1);
    EXPECT_EQ(set->GetFieldCorrect(0)->Rect, (TRect{1000, 2000, 1490, 2290}));
    EXPECT_EQ(set->FormulSymbol(), u"A");
    // Titles are compared without regard to case, the stored one being "Nadruk".
    EXPECT_TRUE(sets.TitleExists(u"NADRUK"));
    // The definition offers the user's set with its own.
    EXPECT_EQ(formuls.Definitions(0)->Graphics()->FieldsCorrectByID(u"k1"), set);

    // Stored again, it reads back the same.
    sets.Save(u"A", u"1");
    const std::u16string written = store.text(u"FieldsCorrects_A_1");
    EXPECT_NE(written.find(u"<FSC ID=\"k1\" T=\"Nadruk\">"), std::u16string::npos);
    EXPECT_NE(written.find(u"<XY>1000,2000,1490,2290</XY>"), std::u16string::npos);
    sets.Load(formuls, errors);
    EXPECT_EQ(sets.Loaded().Count(), 1);
    EXPECT_EQ(FieldsCorrectList().Count(), 1); // the same set read into again
}

TEST_F(UserCorrections, AnEditedCopyChangesNothingUntilItIsStored) {
    store.texts[u"FieldsCorrects_A_1"] =
        stored(u"<FSC ID=\"k1\" T=\"Nadruk\">\r\n<FC S=\"f1\"><XY>1000,2000,1490,2290</XY></FC>"
               u"\r\n</FSC>\r\n");
    sets.Load(formuls, errors);
    TZerf2CustomFieldsCorrect* original = sets.Loaded().GetFieldsCorrect(0);
    // The later comparison is on the stored digits themselves, so saving an unchanged set must
    // reproduce this text exactly, line ends included.
    const std::string before = store.texts[u"FieldsCorrects_A_1"];

    // "Anuluj": the copy goes, the set and its stored text stay as they were.
    TZerf2CustomFieldsCorrect* copy = TUserFieldsCorrects::EditCopy(*original);
    // The test holds its own reference while it works on the copy; the release below pairs with
    // it.
    Zerf2AddRef(copy);
    copy->Title = u"Zmieniona";
    copy->GetFieldCorrect(0)->Rect = CorrectRectFromSpins({1, 2, 3, 4});
    Zerf2ReleaseRef(copy, true);
    EXPECT_EQ(original->Title, u"Nadruk");
    EXPECT_EQ(original->GetFieldCorrect(0)->Rect, (TRect{1000, 2000, 1490, 2290}));
    // Saving after the copy is released shows that the text is written from the loaded set and
    // that nothing of the copy reached it.
    sets.Save(u"A", u"1");
    EXPECT_EQ(store.texts[u"FieldsCorrects_A_1"], before);

    // "Zapamiętaj": the copy's contents become the set's and are stored.
    copy = TUserFieldsCorrects::EditCopy(*original);
    Zerf2AddRef(copy);
    copy->Title = u"Zmieniona";
    copy->RemoveFieldCorect(copy->GetFieldCorrect(0));
    // Commit returns the set already in the list, not the copy. The contents move over while the
    // object stays, so pointers to the original remain valid.
    EXPECT_EQ(sets.Commit(*copy), original);
    Zerf2ReleaseRef(copy, true);
    EXPECT_EQ(original->Title, u"Zmieniona");
    EXPECT_EQ(original->Count(), 0);
    EXPECT_NE(store.text(u"FieldsCorrects_A_1").find(u"T=\"Zmieniona\""), std::u16string::npos);
    EXPECT_EQ(FieldsCorrectList().Count(), 1);
}

TEST_F(UserCorrections, ANewSetJoinsTheListsAndDeletingItStoresTheRest) {
    // A set made from nothing must be given its form's graphics before Commit, since the form
    // decides the ID it is stored under.
    auto* fresh = new TZerf2CustomFieldsCorrect;
    fresh->SetFormulDesign(formuls.Definitions(0)->Graphics());
    fresh->TextID = u"n1";
    fresh->Title = u"Nowa";
    // No loaded set corresponds to this one, so Commit takes the object itself into the lists and
    // returns the same pointer.
    EXPECT_EQ(sets.Commit(*fresh), fresh);
    EXPECT_EQ(sets.Loaded().Count(), 1);
    EXPECT_EQ(FieldsCorrectList().Count(u"A", u"1"), 1);
    EXPECT_NE(store.text(u"FieldsCorrects_A_1").find(u"ID=\"n1\""), std::u16string::npos);
    // The pointer is not used after this call; only the lists and the stored text are looked at.
    sets.Delete(fresh);
    EXPECT_EQ(sets.Loaded().Count(), 0);
    EXPECT_EQ(FieldsCorrectList().Count(), 0);
    EXPECT_EQ(store.text(u"FieldsCorrects_A_1"), u"");
}

} // namespace
} // namespace vimo::zerf2
