// The page setup of the sheets: its data text, shared sheets and out-of-range indexes.
#include "desktop/printlayout/view/PagesSetup.h"

#include <gtest/gtest.h>

namespace vimo::zerf2 {
namespace {

// The text written for one sheet is read into another TPagesSetup, which must end up with the same
// scale, method, angle and correction ID.
TEST(PagesSetupData, ScaleRoundTripsAndBadNumbersReadAsZero) {
    TPagesSetup setup;
    const int32_t s = setup.New();
    setup.SetLargePageScale(s, {87.5, 100});
    setup.SetPageScaleMethod(s, psm_scale);
    setup.SetLargePageAngle(s, 900);
    setup.LargePage(s)->FieldCorrectID = u"moje poprawki";
    const std::u16string text = setup.PagesSetupData(s);
    // The FCID item is quoted as a whole, key included, while the plain numbers stand bare. A
    // sheet without small pages still ends with its count, SPC=0.
    EXPECT_EQ(text, u"PA=900,SM=2,SCX=87.5,SCY=100,\"FCID=moje poprawki\",SPC=0");

    TPagesSetup other;
    const int32_t o = other.New();
    other.SetPagesSetupData(o, text);
    EXPECT_EQ(other.LargePageScale(o), (TScaleXY{87.5, 100}));
    EXPECT_EQ(other.PageScaleMethod(o), psm_scale);
    EXPECT_EQ(other.LargePageAngle(o), 900);
    EXPECT_EQ(other.LargePage(o)->FieldCorrectID, u"moje poprawki");
    EXPECT_TRUE(other.LargePage(o)->IsDataLoaded);
    EXPECT_FALSE(other.Modified()) << "a loaded sheet counts as unchanged";

    // A second load replaces the first instead of adding to it: the text has no PA, so the angle
    // falls from 900 back to 0. The unreadable SCX gives 0, while the negative SCY is kept as -1.
    other.SetPagesSetupData(o, u"SCX=abc,SCY=-1");
    EXPECT_EQ(other.LargePageScale(o), (TScaleXY{0, -1}));
    EXPECT_EQ(other.LargePageAngle(o), 0);
}

TEST(PagesSetupData, SmallPagesAreWrittenPageByPageAndResizedOnReading) {
    TPagesSetup setup;
    const int32_t s = setup.New();
    for (int32_t k = 0; k < 3; ++k) {
        setup.SetPageDefID(s, k, 10 + k);
        setup.SetPagePos(s, k, {100 * k, 7});
    }
    setup.SetPagePosCorrect(s, 2, {-5, 6});
    const std::u16string text = setup.PagesSetupData(s);
    EXPECT_NE(text.find(u"SPC=3,SPA_0=0,SPPX_0=0,SPPY_0=7,SPPCX_0=0,SPPCY_0=0,SPA_1=0"),
              std::u16string::npos);
    EXPECT_NE(text.find(u"SPPX_2=200,SPPY_2=7,SPPCX_2=-5,SPPCY_2=6"), std::u16string::npos);
    // Six leading items, PA to SPC, need 5 commas, and each of the 3 small pages adds five items,
    // so 15 more.
    EXPECT_EQ(std::count(text.begin(), text.end(), u','), 5 + 15);

    // Reading SPC=2 drops the third page. The definition IDs 10 and 11 survive because the text
    // does not carry them, but a position is reset before it is read: page 1 goes from {100, 7} to
    // {55, 0}, as its SPPY is missing.
    setup.SetPagesSetupData(s, u"SPC=2,SPPX_1=55");
    EXPECT_EQ(setup.PageCount(s), 2);
    EXPECT_EQ(setup.SmallPage(s, 0).PageDefID, 10);
    EXPECT_EQ(setup.SmallPage(s, 1).PageDefID, 11);
    EXPECT_EQ(setup.SmallPage(s, 1).PagePos, (TPoint{55, 0}));
}

// Counts over 16 are cut to 16 and reported, while negative or unreadable ones become 0 without a
// message. 4294967298 is 2^32 + 2, so a reader that wrapped to 32 bits would take it for a
// harmless 2.
TEST(PagesSetupData, SmallPageCountIsCutToWhatASheetHolds) {
    const int32_t most = TRLargePages::MaxSmallPages;
    const struct {
        const char16_t* count;
        int32_t pages;
        bool accepted;
    } cases[] = {
        {u"16", most, true},
        {u"17", most, false},
        {u"900898", most, false},
        {u"2000000000", most, false},
        {u"4294967298", most, false},
        {u"-3", 0, true},
        {u"x", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::u16string(c.count)));
        TPagesSetup setup;
        const int32_t s = setup.New();
        std::u16string message;
        // With 16 pages the last index is 15, so SPPX_15 must be stored, while SPPX_16 names a
        // place past the end.
        const std::u16string text = u"SPC=" + std::u16string(c.count) + u",SPPX_15=7,SPPX_16=9";
        EXPECT_EQ(setup.SetPagesSetupData(s, text, &message), c.accepted);
        EXPECT_EQ(setup.PageCount(s), c.pages);
        EXPECT_EQ(message.empty(), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(message, u"Ustawienia wydruku arkusza są uszkodzone: liczba stron na "
                               u"arkuszu (" +
                                   std::u16string(c.count) +
                                   u") przekracza 16; odczytano pierwsze 16.");
        }
        if (c.pages == most) {
            EXPECT_EQ(setup.SmallPage(s, 15).PagePos.X, 7);
        }
        // A refused count does not stop the load: the sheet is marked as loaded in every case.
        EXPECT_TRUE(setup.LargePage(s)->IsDataLoaded);
    }
}

// Assign shares the sheet objects instead of cloning them, so an angle set through the copy shows
// in the first setup and marks it as modified too.
TEST(PagesSetup, AssignedSetupsShareTheirSheets) {
    auto first = std::make_unique<TPagesSetup>();
    first->New();
    first->SetFormulDataID(0, u"D1");
    TPagesSetup copy;
    copy.Assign(*first);
    copy.SetLargePageAngle(0, 1800);
    EXPECT_EQ(first->LargePageAngle(0), 1800);
    EXPECT_TRUE(first->Modified());
    EXPECT_EQ(copy.FormulDataID(0), u"D1");
    first.reset(); // the sheet lives on in the copy
    EXPECT_EQ(copy.LargePageAngle(0), 1800);
}

TEST(PagesSetup, IndexesOutsideAnswerEmptyAndChangeNothing) {
    TPagesSetup setup;
    setup.New();
    setup.SetFormulDataID(0, u"D1");
    setup.SetLargePageAngle(5, 900);
    EXPECT_EQ(setup.LargePageAngle(5), 0);
    EXPECT_EQ(setup.LargePage(-1), nullptr);
    EXPECT_EQ(setup.PageCount(3), 0);
    EXPECT_EQ(setup.PagesSetupData(2), u"");
    EXPECT_EQ(setup.Add(nullptr), -1);
    EXPECT_EQ(setup.FieldCorrectID(u"X"), u"");
    // The sheet is looked up by its document ID. No sheet carries X, so sheet 0 must keep its
    // empty correction ID until D1 is named.
    setup.SetFieldCorrectID(u"X", u"k1");
    EXPECT_EQ(setup.LargePage(0)->FieldCorrectID, u"");
    setup.SetFieldCorrectID(u"D1", u"k1");
    EXPECT_EQ(setup.FieldCorrectID(u"D1"), u"k1");
}

} // namespace
} // namespace vimo::zerf2
