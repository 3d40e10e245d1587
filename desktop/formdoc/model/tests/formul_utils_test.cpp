/*
 * Checks the small helpers around the form document: number lists, text and word functions, shared
 * pictures, selection lists, the first line of a layout, window procedures by symbol, help
 * providers and the notification relay. Pictures live in a store shared by the process, so the
 * test removes each one as often as it added it. The last two tests depend on object lifetime and
 * use inner scopes to fix the moment of destruction.
 */
#include "desktop/formdoc/model/DocumentWindowSeams.h"
#include "desktop/formdoc/model/FieldHelpProvider.h"
#include "desktop/formdoc/model/FormulUtils.h"
#include "desktop/formdoc/model/PictureStore.h"
#include "platform/PolishError.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::formdoc;

TEST(FormulUtils, NumberLists) {
    // A range may run downwards, but zero is no valid number: 3..0 gives nothing at all and 0,7
    // gives only 7. Spaces are dropped before reading, so 1 2 becomes 12, and a longer number
    // keeps its first five digits.
    struct Case {
        const char16_t* text;
        TStrings numbers;
    } cases[] = {{u"1,3..5, 9", {u"1", u"3", u"4", u"5", u"9"}},
                 {u"5..3", {u"5", u"4", u"3"}},
                 {u"3..0", {}},
                 {u"1 2", {u"12"}},
                 {u"0,7", {u"7"}},
                 {u"1234567", {u"12345"}}};
    for (const auto& c : cases) {
        TStrings list;
        ParseNumberList(c.text, list);
        EXPECT_EQ(list, c.numbers)
            << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    }
}

TEST(FormulUtils, TextHelpers) {
    // Replaced text is not searched again, otherwise putting aa for a would never end. An empty
    // search text leaves the input as it is.
    EXPECT_EQ(ReplaceAllText(u"aaa", u"a", u"aa"), u"aaaaaa");
    EXPECT_EQ(ReplaceAllText(u"abc", u"", u"x"), u"abc");
    // The year fills the high word and the low word is month * 256 + day, here 3 * 256 + 31 = 799.
    EXPECT_EQ(PackDate(2016, 3, 31), 2016 * 65536 + 799);
    EXPECT_EQ(PadLeftWithZeros(u"7", 3), u"007");
    EXPECT_EQ(LoWordOf(0x12345678u), 0x5678);
    EXPECT_EQ(HiWordOf(0x12345678u), 0x1234);
    EXPECT_EQ(LastDocScaleKey(u"PIT37_23"), u"LDS_PIT37_23");
    EXPECT_EQ(FirstExistingFile({u"/nonexistent/x", u""}), u"");
}

TEST(FormulUtils, PicturesAreSharedByName) {
    AddPictureFromHex(u"0102FF", pt_Metafile, u"logo");
    // The name matches in any case, so this adds a second reference to the same picture. The first
    // removal therefore leaves it in place and the second deletes it.
    AddPictureFromHex(u"0102FF", pt_Metafile, u"LOGO");
    TPicture* p = PictureByName(u"logo");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Data, (std::vector<uint8_t>{1, 2, 255}));
    RemovePicture(u"logo");
    EXPECT_NE(PictureByName(u"logo"), nullptr);
    RemovePicture(u"logo");
    EXPECT_EQ(PictureByName(u"logo"), nullptr);
    // Empty data registers no picture, so there is nothing to remove afterwards.
    AddPictureFromHex(u"", pt_Metafile, u"empty");
    EXPECT_EQ(PictureByName(u"empty"), nullptr);
}

TEST(FormulUtils, SelectList) {
    TSelectList s;
    s.SetCaption(u"Wybierz");
    TStrings items{u"a", u"b"};
    s.SetList(&items);
    s.SetDefaultIndex(1);
    EXPECT_EQ(s.List().size(), 2u);
    s.SetList(nullptr);
    EXPECT_TRUE(s.List().empty());
    s.Clear();
    EXPECT_EQ(s.DefaultIndex(), 0);
    EXPECT_EQ(s.Caption(), u"");
}

TEST(DocumentWindowSeams, LayoutFirstLine) {
    TDigHeader h;
    EXPECT_TRUE(ParseDigHeader(u".DIG_V_1.0.0#D=2017-01-05#S=PIT37_23##", h));
    EXPECT_EQ(h.Date, u"2017-01-05");
    EXPECT_EQ(h.Symbol, u"PIT37_23");
    EXPECT_FALSE(h.UserLayout);
    EXPECT_TRUE(ParseDigHeader(u".DIG_V_1.0.0#D=2017-01-05#S=X#U=1##", h));
    EXPECT_TRUE(h.UserLayout);
    // These fail in turn for a different version, a missing closing ##, another file kind, a
    // missing date and an empty line.
    for (const char16_t* bad : {u".DIG_V_2.0.0#D=1#S=X##", u".DIG_V_1.0.0#D=1#S=X",
                                u".DAF_V_1.0.0#D=1#S=X##", u".DIG_V_1.0.0#S=X##", u""})
        EXPECT_FALSE(ParseDigHeader(bad, h));
}

TEST(DocumentWindowSeams, WindowProceduresBySymbol) {
    TFormulInfoProcList procs;
    int called = 0;
    procs.Add(u"PIT37_23", [&](int32_t, void*, void*, void*, TFormulField*) -> void* {
        ++called;
        return nullptr;
    });
    // Symbols are compared without case, so this is a duplicate and is refused even though it
    // brings no procedure.
    EXPECT_THROW(procs.Add(u"pit37_23", nullptr), PolishError);
    ASSERT_TRUE(procs.GetProc(u"Pit37_23"));
    procs.GetProc(u"PIT37_23")(1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(called, 1);
    // An unknown symbol gives an empty function, which the caller has to test before calling.
    EXPECT_FALSE(procs.GetProc(u"PITO_22"));
}

namespace {

// Reports its own destruction through a flag owned by the test, so the flag must outlive the
// object.
class TestHelp : public TRTabPomocyEx {
public:
    explicit TestHelp(bool* freed) : freed_(freed) {}
    ~TestHelp() override { *freed_ = true; }
    bool PodstawaPrawnaExists() override { return true; }
    std::u16string PodstawaPrawna() override { return u"art. 27"; }
    bool PomocExExists() override { return false; }
    std::u16string PomocEx() override { return {}; }

private:
    bool* freed_;
};

} // namespace

TEST(FormulUtils, HelpProviderIsFreedWithItsLastReference) {
    bool freed = false;
    {
        ComPtr<IRTabPomocyEx> help(new TestHelp(&freed));
        EXPECT_EQ(help->PodstawaPrawna(), u"art. 27");
        void* base = nullptr;
        ASSERT_EQ(help->QueryInterface(IID_IInterface, &base), S_OK);
        // QueryInterface hands out a reference of its own. Without this release the count would
        // not reach zero when the ComPtr goes, and freed would stay false.
        static_cast<IInterface*>(base)->_Release();
        EXPECT_FALSE(freed);
    }
    EXPECT_TRUE(freed);
}

TEST(FormulUtils, NotificationRelayTellsOfItsOwnRemoval) {
    std::vector<int> ops;
    const void* removed = nullptr;
    {
        // The relay is declared after ops and removed, in an inner scope, because its destructor
        // calls the handler once more and both must still exist then. That last call names
        // something other than &ops as the removed component.
        TNotificationMan man;
        man.OnNotification = [&](const void* c, TNotificationMan::TOperation op) {
            ops.push_back(op);
            removed = c;
        };
        man.Notification(&ops, TNotificationMan::opInsert);
    }
    EXPECT_EQ(ops, (std::vector<int>{TNotificationMan::opInsert, TNotificationMan::opRemove}));
    EXPECT_NE(removed, &ops);
}
