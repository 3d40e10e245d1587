// Print profiles in a temporary settings store: names made unique, printer sections, what a
// settings list restores of the frame, and change detection.

#include "desktop/formdoc/print/PrintSettingMan.h"

#include "base/formats/tests/TempFolder.h"
#include "base/settings/ApliParams.h"
#include "desktop/formdoc/model/FormulTypes.h"
#include "platform/Registry.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace vimo::formdoc {
namespace {

// Keeps everything a profile reads or writes in plain public fields, so a test can set the frame's
// state directly and check what a load put there. One printer is installed at a time, the one
// named in "printer".
class FakeFrame final : public IPrintProfileFrame {
public:
    // Three pages here match the defaults of pageCount and stop, so a new frame agrees with
    // itself.
    FakeFrame() { sheets.SetPageCount(3); }
    bool HasDocument() const override { return true; }
    std::u16string CurrentPrinterName() const override { return printer; }
    // Renaming "printer" is thus enough to make a stored printer count as gone: with "Nowa" set,
    // "Biurowa" is no longer installed.
    bool PrinterInstalled(std::u16string_view n) const override { return n == printer; }
    std::u16string CurrentDevModeText() const override { return devMode; }
    void ApplyDevModeText(std::u16string_view t) override { devMode = t; }
    TLogPagesList& Sheets() override { return sheets; }
    // An empty text gives one sheet to each of pageCount pages, so a count of 5 reads back as
    // "1,2,3,4,5".
    void SetPagesText(std::u16string_view t) override {
        if (t.empty())
            sheets.SetPageCount(pageCount);
        else
            sheets.SetText(t);
    }
    int32_t Orientation() const override { return orientation; }
    void SetOrientation(int32_t v) override { orientation = v; }
    int32_t RangeStart() const override { return start; }
    int32_t RangeStop() const override { return stop; }
    void SetRange(int32_t a, int32_t b) override {
        start = a;
        stop = b;
    }
    int32_t Copies() const override { return copies; }
    void SetCopies(int32_t v) override { copies = v; }
    std::u16string LayersText() const override { return layers; }
    void SetLayersText(std::u16string_view t) override { layers = t; }
    bool SimpleView() const override { return simple; }
    void SetSimpleView(bool v) override { simple = v; }
    // A choice that was never set reads as false; count() comes first because at() throws for a
    // missing key.
    bool SimpleChoice(TSimpleChoice c) const override { return choices.count(c) && choices.at(c); }
    void SetSimpleChoice(TSimpleChoice c, bool v) override { choices[c] = v; }

    TLogPagesList sheets;
    int32_t pageCount = 3;
    std::u16string printer = u"Biurowa";
    std::u16string devMode = u"AA";
    int32_t orientation = 0, start = 1, stop = 3, copies = 1;
    std::u16string layers;
    bool simple = false;
    std::map<TSimpleChoice, bool> choices;
};

// Points the user and machine settings folders into a temporary folder before each test, so saved
// profiles neither reach the user's settings nor carry over into another test.
class PrintProfiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The old value is copied into a string because the pointer from getenv need not survive
        // the setenv below.
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            oldConfig_ = old;
        ::setenv("XDG_CONFIG_HOME", (home_ + "/config").c_str(), 1);
        setMachineDataFolder(home_ + "/machine");
        store_.SetProductName(u"VIMO2016NG");
    }
    void TearDown() override {
        setMachineDataFolder("");
        // A variable that did not exist before is removed again instead of being left empty, so
        // later tests find the environment as it was.
        if (oldConfig_)
            ::setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }

    // Must stay above home_, whose initialiser calls tmp_.path(): members are initialised in the
    // order of declaration.
    TempFolder tmp_;
    const std::string home_ = tmp_.path().string();
    std::optional<std::string> oldConfig_;
    TApliParams store_;
};

TEST_F(PrintProfiles, NamesAreMadeUniqueAndPrintersGetSectionsOfTheirOwn) {
    FakeFrame frame;
    frame.printer = u"\\\\serwer\\drukarka";
    TPrintSettingMan man(store_, frame);
    man.SetFormulSymbol(u"PIT37_23");
    man.SetPrinterName(frame.printer);
    // A backslash separates the levels of a settings path, so those in the printer name
    // \\serwer\drukarka are turned into slashes. The one backslash left in the expected ending is
    // the separator before the name.
    EXPECT_TRUE(man.PrinterSection().ends_with(u"\\//serwer/drukarka"));
    // Each pass asks for the same name: the first profile keeps it, the next two get (1) and (2).
    for (const char16_t* expected : {u"Mój", u"Mój(1)", u"Mój(2)"}) {
        man.New(u"Mój");
        man.Save();
        EXPECT_EQ(man.Caption(), expected);
    }
    // A second manager on the same store finds the three profiles there, so the list does not live
    // in the first manager.
    TPrintSettingMan again(store_, frame);
    ASSERT_EQ(again.ProfileCount(), 3);
    // The last saved profile is the one a new manager loads.
    again.SetFormulSymbol(u"PIT37_23");
    EXPECT_TRUE(again.Load());
    EXPECT_EQ(again.Caption(), u"Mój(2)");
    again.Delete();
    EXPECT_EQ(again.ProfileCount(), 2);
    // Two profiles remain, but none of them is selected in place of the deleted one.
    EXPECT_EQ(again.IdProfile(), u"");
}

TEST_F(PrintProfiles, ASavedArrangementComesBack) {
    FakeFrame frame;
    // Two sheets: the first holds pages 1 and 2, the second holds page 3 and carries the "S" mark.
    frame.sheets.SetText(u"[1,2],S 3");
    frame.sheets.GetLogPagesRec(0)->Scale = 95.5;
    frame.sheets.GetLogPagesRec(0)->ScaleHeight = 100;
    frame.sheets.GetLogPagesRec(0)->AddAction(lpa_AdjWidth);
    // GetPagesRec counts from 0, so index 1 is page 2, looked up after loading with
    // GetItemsById(2).
    TPagesRec* second = frame.sheets.PagesList().GetPagesRec(1);
    second->SetAngle(90);
    // The two positions differ in both coordinates, so a load that swapped or merged them would be
    // noticed.
    second->PositionLog = {250, 400};
    second->OrgPositionLog = {260, 410};
    frame.copies = 2;
    frame.orientation = 1;
    frame.layers = u"1=0";
    TPrintSettingMan man(store_, frame);
    man.SetFormulSymbol(u"PIT37_23");
    man.New(u"Broszura");
    man.AddCorrectName(u"korekta A", u"1,2");
    // As the frame's save command does: the printer and its settings of now.
    man.SetPrinterName(frame.printer);
    man.SetDevHex(frame.devMode);
    man.Save();
    EXPECT_FALSE(man.Modified());
    // Only the frame changes here, with no call to the manager: Modified compares the saved
    // profile with what the frame holds at that moment.
    frame.copies = 3;
    EXPECT_TRUE(man.Modified());

    // A new frame has three single sheets, one copy and orientation 0, so the values expected
    // below can come only from the store.
    FakeFrame other;
    TPrintSettingMan loader(store_, other);
    loader.SetFormulSymbol(u"PIT37_23");
    ASSERT_TRUE(loader.Load());
    EXPECT_EQ(other.sheets.Text(), u"[1,2],S 3");
    EXPECT_EQ(other.copies, 2);
    EXPECT_EQ(other.orientation, 1);
    EXPECT_EQ(other.layers, u"1=0");
    EXPECT_EQ(loader.GetCorrectForLayers(u"1,2"), u"korekta A");
    const TLogPagesRec* sheet = other.sheets.GetLogPagesRec(0);
    EXPECT_EQ(double(sheet->Scale), 95.5);
    EXPECT_TRUE(sheet->Actions.contains(lpa_AdjWidth));
    const TPagesRec* page = other.sheets.PagesList().GetItemsById(2);
    EXPECT_EQ(page->Angle(), 90);
    EXPECT_EQ(page->PositionLog, (TPointLog{250, 400}));
    EXPECT_EQ(page->OrgPositionLog, (TPointLog{260, 410}));
    // Set because the profile gave this page a full position, which a later layout is to keep
    // instead of working out a new one.
    EXPECT_TRUE(page->NoCalcPanelPos);
    EXPECT_FALSE(loader.Modified());
    // A printer that is gone is replaced by the current one, which has no settings yet.
    FakeFrame moved;
    moved.printer = u"Nowa";
    TPrintSettingMan elsewhere(store_, moved);
    elsewhere.SetFormulSymbol(u"PIT37_23");
    // False although the profile itself is found, as its caption below shows: the result tells
    // whether settings were loaded, not whether a profile exists.
    EXPECT_FALSE(elsewhere.Load());
    EXPECT_EQ(elsewhere.PrinterName(), u"Nowa");
    EXPECT_EQ(elsewhere.Caption(), u"Broszura");
}

TEST_F(PrintProfiles, MissingAndBadValuesLeaveTheFrameAsItIs) {
    FakeFrame frame;
    // The same pages text again leaves the sheets as they are.
    frame.sheets.SetText(u"1,2,3");
    frame.sheets.GetLogPagesRec(0)->ScaleHeight = 80;
    frame.sheets.PagesList().GetPagesRec(0)->NoCalcPanelPos = true;
    frame.copies = 4;
    frame.orientation = 1;
    TPrintSettingMan man(store_, frame);
    // The outer "C" counts the sheets and the "C" within a sheet counts its pages; neither is the
    // number of copies, which is "CC". The page entry is quoted so that its own comma does not
    // split the sheet's list.
    man.LoadFromStrings({u"P=1,2,3", u"C=1", u"P1=N=1,SH=abc,C=1,\"P1=ID=1,X=10\""});
    EXPECT_EQ(frame.copies, 1);                                         // no "CC": one copy
    EXPECT_EQ(frame.orientation, 1);                                    // no "O": kept
    EXPECT_EQ(double(frame.sheets.GetLogPagesRec(0)->ScaleHeight), 80); // "abc" is no number
    // "X" without "Y": the page is laid out again.
    EXPECT_FALSE(frame.sheets.PagesList().GetPagesRec(0)->NoCalcPanelPos);
    // Without a pages text every document page gets a sheet of its own.
    frame.pageCount = 5;
    // With no "P" entry an empty text reaches SetPagesText, and the fake frame then lays out
    // pageCount pages.
    man.LoadFromStrings({u"O=0"});
    EXPECT_EQ(frame.sheets.Text(), u"1,2,3,4,5");
    EXPECT_EQ(frame.orientation, 0);
}

// The number format of a Polish desktop (a decimal comma) for one test, where that locale is
// installed; the C locale's again afterwards.
class PolishNumbers {
public:
    // The name is copied before the locale changes, since a later setlocale call may overwrite the
    // text the pointer refers to.
    PolishNumbers() : old_(std::setlocale(LC_NUMERIC, nullptr)) {
        // Where the locale is missing, setlocale returns null and changes nothing, so the test
        // still runs, with the number format it found.
        std::setlocale(LC_NUMERIC, "pl_PL.UTF-8");
    }
    ~PolishNumbers() { std::setlocale(LC_NUMERIC, old_.c_str()); }

private:
    std::string old_;
};

TEST_F(PrintProfiles, ScalesAndAnglesKeepTheirFractionsWhateverTheUsersNumberFormat) {
    // Declared first so that the comma format covers both saving and loading, and is undone last.
    PolishNumbers polish;
    FakeFrame frame;
    frame.sheets.SetText(u"[1,2],3");
    // 97.5, 99.25 and 12.5 are exact in binary, so the checks below can compare for equality
    // without a tolerance.
    frame.sheets.GetLogPagesRec(0)->Scale = 97.5;
    frame.sheets.GetLogPagesRec(0)->ScaleHeight = 99.25;
    frame.sheets.PagesList().GetPagesRec(1)->SetAngle(12.5);
    TPrintSettingMan man(store_, frame);
    man.SetFormulSymbol(u"PIT37_23");
    man.New(u"Ułamki");
    man.SetPrinterName(frame.printer);
    man.Save();
    // The profile keeps its numbers with "." whatever the locale.
    const std::u16string stored = MakeCommaText(man.SaveToStrings());
    EXPECT_NE(stored.find(u"S=97.5,SH=99.25"), std::u16string::npos) << utf16ToUtf8(stored);

    FakeFrame other;
    TPrintSettingMan loader(store_, other);
    loader.SetFormulSymbol(u"PIT37_23");
    ASSERT_TRUE(loader.Load());
    EXPECT_EQ(double(other.sheets.GetLogPagesRec(0)->Scale), 97.5);
    EXPECT_EQ(double(other.sheets.GetLogPagesRec(0)->ScaleHeight), 99.25);
    EXPECT_EQ(other.sheets.PagesList().GetItemsById(2)->Angle(), 12.5);
    EXPECT_FALSE(loader.Modified());
}

TEST_F(PrintProfiles, AProfileSavedByAnEarlierVersionStillReads) {
    // As an earlier version left it in the settings: fixed decimals, with a decimal comma where
    // the user's locale had one.
    const std::u16string profile = u"PrintProfiles\\{stary}";
    store_.SetValues(u"PrintProfiles", u"Select", u"{stary}");
    store_.SetValues(u"PrintProfiles\\List", u"{stary}", u"Z zeszłego roku");
    store_.SetValues(profile, u"SelectPrinter", u"Biurowa");
    // Each level goes through MakeCommaText again, so a comma inside a value such as "S=97,50000"
    // stays part of that value. Commas and points are mixed within one sheet to show that each
    // number is read by itself.
    const std::u16string firstSheet = MakeCommaText(
        {u"N=1", u"W=0", u"S=97,50000", u"SH=99.25000", u"C=2", u"ACT=0",
         u"P1=" + MakeCommaText({u"ID=1", u"N=1", u"A=0,00", u"XO=0", u"YO=0", u"X=0", u"Y=0"}),
         u"P2=" + MakeCommaText({u"ID=2", u"N=2", u"A=12,50", u"XO=0", u"YO=0", u"X=0", u"Y=0"})});
    const std::u16string secondSheet = MakeCommaText(
        {u"N=2", u"W=0", u"S=88.00000", u"SH=100,00000", u"C=1", u"ACT=0",
         u"P1=" + MakeCommaText({u"ID=3", u"N=3", u"A=0.00", u"XO=0", u"YO=0", u"X=0", u"Y=0"})});
    store_.SetValues(
        profile + u"\\Biurowa", u"PIT37_23",
        MakeCommaText({u"FPP=0", u"EP=0", u"O=0", u"P=[1,2],3", u"PS=1", u"PE=3", u"LC=", u"CN=",
                       u"C=2", u"P1=" + firstSheet, u"P2=" + secondSheet}));
    store_.Save(store_.ToIniFile);

    // A store of its own that reads the saved file, so the profile passes through the disk as it
    // would after a restart.
    TApliParams restarted;
    restarted.SetProductName(u"VIMO2016NG");
    restarted.Load(false);
    FakeFrame frame;
    TPrintSettingMan loader(restarted, frame);
    loader.SetFormulSymbol(u"PIT37_23");
    ASSERT_TRUE(loader.Load());
    EXPECT_EQ(loader.Caption(), u"Z zeszłego roku");
    EXPECT_EQ(frame.sheets.Text(), u"[1,2],3");
    EXPECT_EQ(double(frame.sheets.GetLogPagesRec(0)->Scale), 97.5);
    EXPECT_EQ(double(frame.sheets.GetLogPagesRec(0)->ScaleHeight), 99.25);
    EXPECT_EQ(double(frame.sheets.GetLogPagesRec(1)->Scale), 88);
    EXPECT_EQ(double(frame.sheets.GetLogPagesRec(1)->ScaleHeight), 100);
    EXPECT_EQ(frame.sheets.PagesList().GetItemsById(2)->Angle(), 12.5);
    // Only the number format differs: nothing asks to save the profile.
    EXPECT_FALSE(loader.Modified());
    // The counterpart of the check above: 88 to 90 is a real change, so ignoring the number format
    // must not hide it.
    frame.sheets.GetLogPagesRec(1)->Scale = 90;
    EXPECT_TRUE(loader.Modified());
    // Saved again, the profile takes this version's format.
    EXPECT_NE(MakeCommaText(loader.SaveToStrings()).find(u"S=97.5,SH=99.25"), std::u16string::npos);
}

TEST_F(PrintProfiles, WithoutAProfileTheSimplifiedViewIsShown) {
    FakeFrame frame;
    TPrintSettingMan man(store_, frame);
    // Nothing was saved in this store, and "simple" starts as false, so the true below is set by
    // Load.
    EXPECT_FALSE(man.Load());
    EXPECT_TRUE(frame.simple);
}

} // namespace
} // namespace vimo::formdoc
